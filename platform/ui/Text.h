// Text label widget: UTF-8 string, font size, bold, outline, alignment and wrapping.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Alignment.h"
#include "platform/ui/Graphic.h"

namespace platform {

// A label drawn inside its rect. Fields are plain so game code and tweens write them directly;
// revision() notices any visible change, so the renderer can keep the laid-out glyphs cached
// until then.
class Text : public Graphic {
 public:
  static constexpr uint32_t kComponentKind = kKindText;
  Text();

  std::string text;  // UTF-8
  // Glyph height in the object's local units (canvas units at scale 1).
  float fontSize = 40;
  bool bold = false;
  bool outline = false;
  Color outlineColor = Color::FromHex(0x3B2A1A);
  // Outline thickness in local units.
  float outlineWidth = 3;
  Alignment alignment = Alignment::MiddleCenter;
  // Breaks lines at the rect's width; off: one line per '\n', overflowing the rect.
  bool wrap = true;

  // Changes whenever the string, colour, size, style, alignment, wrapping or the rect's size
  // changed since the last call (starts at 1). Cheap: compares against the state it last saw.
  uint64_t revision() const;

 private:
  struct Seen {
    std::string text;
    Color color, outlineColor;
    float fontSize = 0, outlineWidth = 0, width = 0, height = 0;
    bool bold = false, outline = false, wrap = false;
    Alignment alignment = Alignment::MiddleCenter;
    bool operator==(const Seen&) const = default;
  };
  Seen Current() const;

  mutable Seen seen;
  mutable uint64_t revisionCount = 0;
};

}  // namespace platform
