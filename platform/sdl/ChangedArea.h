// The part of the screen a frame must draw again: nothing, a rectangle, or the whole screen.
#pragma once

#include <algorithm>
#include <limits>

namespace platform {

// Pixels from the bottom-left, as GL's window coordinates. Besides the box around all of it, the
// area is kept as a few boxes, so that changes far apart (a swaying field, a farmer breathing
// across the path) are drawn as separate parts instead of everything between them too.
struct ChangedArea {
  struct Box {
    float x0, y0, x1, y1;
    float area() const { return (x1 - x0) * (y1 - y0); }
    Box With(const Box& o) const {
      return Box{std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
  };
  static constexpr int kMaxBoxes = 8;
  // Each part drawn costs a pass over the frame's objects besides its pixels; two boxes are kept
  // apart only when that saves more pixels than this.
  static constexpr float kPassPixels = 64.0f * 64.0f;

  bool whole = false;
  float x0 = std::numeric_limits<float>::max(), y0 = std::numeric_limits<float>::max();
  float x1 = std::numeric_limits<float>::lowest(), y1 = std::numeric_limits<float>::lowest();
  Box boxes[kMaxBoxes];
  int boxCount = 0;

  void Add(float left, float bottom, float right, float top) {
    x0 = std::min(x0, left);
    y0 = std::min(y0, bottom);
    x1 = std::max(x1, right);
    y1 = std::max(y1, top);
    Box box{left, bottom, std::max(left, right), std::max(bottom, top)};
    for (;;) {
      // Joined with a box it is cheaper to draw together with, then again with the larger box.
      int join = -1;
      for (int i = 0; i < boxCount && join < 0; ++i) {
        if (box.With(boxes[i]).area() <= box.area() + boxes[i].area() + kPassPixels) join = i;
      }
      // With every box taken, joined with the one that grows least.
      if (join < 0 && boxCount == kMaxBoxes) {
        float least = std::numeric_limits<float>::max();
        for (int i = 0; i < boxCount; ++i) {
          const float grown = box.With(boxes[i]).area() - boxes[i].area();
          if (grown < least) {
            least = grown;
            join = i;
          }
        }
      }
      if (join < 0) break;
      box = box.With(boxes[join]);
      boxes[join] = boxes[--boxCount];
    }
    boxes[boxCount++] = box;
  }
  void AddAll() { whole = true; }
  bool empty() const { return !whole && x0 > x1; }
};

// A pixel box from the bottom-left; one with no width or height is empty.
struct PixelBox {
  int x = 0, y = 0, width = 0, height = 0;

  bool empty() const { return width <= 0 || height <= 0; }
  void Unite(const PixelBox& other) {
    if (other.empty()) return;
    if (empty()) {
      *this = other;
      return;
    }
    const int right = std::max(x + width, other.x + other.width), top = std::max(y + height, other.y + other.height);
    x = std::min(x, other.x);
    y = std::min(y, other.y);
    width = right - x;
    height = top - y;
  }
  friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// What the last presents of a window changed, so that a frame drawn over a back buffer a few
// presents old can draw again what changed since as well.
class PresentedChanges {
 public:
  static constexpr int kKept = 4;

  // A box was drawn into the back buffer.
  void Drawn(const PixelBox& box) {
    if (!drawnSincePresent) pending = PixelBox{};
    pending.Unite(box);
    drawnSincePresent = true;
  }
  // The back buffer was presented.
  void Presented() {
    for (int i = kKept - 1; i > 0; --i) boxes[i] = boxes[i - 1];
    boxes[0] = drawnSincePresent ? pending : PixelBox{};
    count = std::min(kKept, count + 1);
    drawnSincePresent = false;
  }
  // Adds to `area` what changed since the back buffer's contents were drawn, `age` presents ago
  // (1: the last one), each present's box as a box of its own; a buffer drawn into since the last
  // present holds the last frame drawn. False when that is not known (age 0, or older than the
  // changes kept).
  bool Widen(int age, ChangedArea& area) const {
    if (drawnSincePresent) return true;
    if (age < 1 || age - 1 > count) return false;
    for (int i = 0; i < age - 1; ++i) {
      const PixelBox& b = boxes[i];
      if (!b.empty())
        area.Add(static_cast<float>(b.x), static_cast<float>(b.y), static_cast<float>(b.x + b.width),
                 static_cast<float>(b.y + b.height));
    }
    return true;
  }

 private:
  PixelBox boxes[kKept];  // newest first
  int count = 0;
  PixelBox pending;
  bool drawnSincePresent = false;
};

}  // namespace platform
