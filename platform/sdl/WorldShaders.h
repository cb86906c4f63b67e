// The world's GLSL programs: lit shapes and blob shadows.
#pragma once

#include <string>

namespace platform::WorldShaders {

// The lit shapes' program, lit per vertex; built from its body in two variants.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
// The lit program's source: the version line, the variant (both sides lit, or the front only),
// the body.
std::string Lit(const char* body, bool twoSided);

// Soft round shadows on the ground.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;

}  // namespace platform::WorldShaders
