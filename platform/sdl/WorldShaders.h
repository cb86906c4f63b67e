// The world's GLSL programs: lit shapes and blob shadows.
#pragma once

#include <string>

namespace platform::WorldShaders {

// The lit shapes' program, lit per vertex, in two variants: both sides lit, or the front only.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
// Soft round shadows on the ground.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;

// A program's sources from a body above: the version line, the variant, and for a vertex program
// the inputs every world vertex program reads.
std::string Vertex(const char* body, bool twoSided = false);
std::string Fragment(const char* body, bool twoSided = false);

}  // namespace platform::WorldShaders
