// The interface pass: rounded shapes, fills and texts batched into as few draws as possible.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/RectTransform.h"
#include "platform/sdl/ChangedArea.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/TextCache.h"

namespace platform {

// How a shape is cut into a partial fill (progress bars and rings); the origins follow
// Image::fillOrigin.
enum class UiFill : uint8_t { None, Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Ellipse and Ring are exact circles in square rectangles and pills in long ones. None draws
// nothing (a sprite that is only its glyph).
enum class UiShape : uint8_t { RoundedRect, Ellipse, Ring, Diamond, None };

// One shape in screen pixels (origin bottom-left).
struct UiShapeQuad {
  Rect rect;
  Color color;
  UiShape shape = UiShape::RoundedRect;
  float cornerRadius = 0;  // pixels (RoundedRect)
  float thickness = 0;     // pixels (Ring: width of the band)
  UiFill fill = UiFill::None;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float rotation = 0;  // degrees counter-clockwise about the rectangle's centre
};

// Alignment of a text inside its rectangle.
enum class UiAlign : uint8_t { Start, Centre, End };

struct UiTextQuad {
  Rect rect;
  std::string_view text;
  Color color;
  Color outlineColor{0, 0, 0, 1};
  float pixelSize = 24;
  bool bold = false;
  float outline = 0;  // pixels
  bool wrap = false;
  UiAlign horizontal = UiAlign::Centre;
  UiAlign vertical = UiAlign::Centre;
  // Too wide a text is drawn smaller to fit its rectangle rather than spill over.
  bool shrinkToFit = true;
  float rotation = 0;  // degrees counter-clockwise about the rectangle's centre
};

// Collects quads for a frame and draws them in submission order (later over earlier). All
// shapes and texts share one program and the text atlas, so a frame is usually one draw call.
// Clipping and partial fills cut the geometry on the CPU: the software rasteriser pays for
// every pixel's work, so the pixel program only evaluates the shape's edge and the glyphs.
class UiRenderer {
 public:
  UiRenderer() = default;
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  bool Init(TextCache& texts, std::string* error);
  void Begin(int width, int height);
  // Everything added after this is cut to the rectangle (pixels); SetClip(nullptr) ends it.
  void SetClip(const Rect* clip);
  void AddShape(const UiShapeQuad& quad);
  // Returns false when the text has nothing to draw.
  bool AddText(const UiTextQuad& quad);
  // Pixel size the text takes when drawn (before shrinking to fit); false for nothing to draw.
  bool TextSize(const UiTextQuad& quad, float* width, float* height);
  // Draws what was added since the last flush (the text cache's wipe flushes mid-frame).
  void Flush();
  // Part of this frame has been drawn already, by a flush before End.
  bool flushedThisFrame() const { return flushedEarly; }
  // Adds where this frame's shapes can differ from the last frame's: the boxes of every shape
  // that changed, before and after; the whole screen when shapes came or went.
  void AddChanges(ChangedArea& area) const;
  // Ends the frame: draws what was added, or with `draw` false only keeps it to compare the next
  // frame with (the picture on screen already shows it).
  void End(bool draw = true);
  // After End without drawing: draws the shapes that reach into the part (the caller keeps the
  // drawing inside it with a scissor), in their order.
  void DrawPart(const PixelBox& part);

  int drawCalls() const { return lastDrawCalls; }
  int quadCount() const { return lastQuads; }

 private:
  struct Vertex {
    float position[2];
    float local[2];  // pixels from the rectangle's centre, in its own (unturned) frame
    float uv[2];
    float color[4];
    float color2[4];  // outline of texts
    float shape[4];   // half width, half height, corner radius (-1: diamond), band thickness
  };
  // Keeps the points where a * x + b * y + c >= 0 of the rectangle's own frame.
  struct HalfPlane {
    float a, b, c;
  };
  struct Quad {
    Rect rect;  // the drawn rectangle; `local` is measured from its centre
    Vector2 half;
    float uv[4];  // left, top, right, bottom
    Color color, color2;
    float shape[4];
    float rotation;
    Vector2 pivot;  // rotation centre
  };
  // Cuts the quad by the planes, then by the clip rectangle, and emits what is left.
  void Emit(const Quad& quad, const HalfPlane* planes, int planeCount);
  void EmitFilled(const Quad& quad, const UiShapeQuad& fill);
  const TextImage* AcquireText(const UiTextQuad& quad, TextStyle* style);
  void Draw();
  void UploadVertices();
  // Uploads the indices and draws them.
  void Issue(const std::vector<uint32_t>& drawn);

  TextCache* textCache = nullptr;
  GlProgram program;
  GLint screenUniform = -1, atlasUniform = -1;
  GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
  size_t indexCapacity = 0;
  size_t bufferCapacity = 0;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<uint32_t> polygons;  // first vertex of each emitted polygon
  // The screen box of each emitted polygon and its indices, to draw a part with only what
  // reaches into it.
  struct PolygonBox {
    float x0, y0, x1, y1;
    uint32_t firstIndex, indexCount;
  };
  std::vector<PolygonBox> polygonBoxes;
  std::vector<uint32_t> partIndices;
  bool uploadedThisFrame = false;
  // The last frame's, to tell what changed; not complete when that frame flushed early.
  std::vector<Vertex> previousVertices;
  std::vector<uint32_t> previousPolygons;
  int previousWidth = 0, previousHeight = 0;
  bool previousComplete = false;
  bool flushedEarly = false;
  bool endedFrame = false;
  bool clipping = false;
  Rect clipRect;
  int screenWidth = 1, screenHeight = 1;
  int drawCallsThisFrame = 0, quadsThisFrame = 0;
  int lastDrawCalls = 0, lastQuads = 0;
};

}  // namespace platform
