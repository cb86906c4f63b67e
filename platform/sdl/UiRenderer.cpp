// Interface drawing: signed-distance shapes with fills and atlas texts in one program.
#include "platform/sdl/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

namespace platform {
namespace {

// One program draws every shape and text without branches, because the software rasteriser
// would run every branch for every pixel anyway: shapes read a solid texel of the atlas, texts
// their glyphs, and all of them are cut by a distance field and the fill's half-planes.
const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aColor2;
layout(location = 5) in vec4 aShape;
uniform vec2 uScreen;
out vec2 vLocal;
out vec2 vUv;
flat out vec4 vColor;
flat out vec4 vColor2;
flat out vec4 vShape;
void main() {
  vLocal = aLocal;
  vUv = aUv;
  vColor = aColor;
  vColor2 = aColor2;
  vShape = aShape;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The shape distance is negative inside and positive outside, in pixels, so coverage falls from 1
// to 0 over the one pixel around the edge. A band width w keeps distances from -w to 0: with w =
// 4, a point at -2 stays at -2, while one at -5 becomes 1 and is cut. The outline is weighted by
// what the glyph leaves uncovered, and the colour is divided by alpha because blending multiplies
// by it again.
const char* kUiFragment = R"(#version 330 core
in vec2 vLocal;
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vColor2;
flat in vec4 vShape;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
  vec2 halfSize = vShape.xy;
  float r = max(vShape.z, 0.0);
  vec2 q = abs(vLocal) - halfSize + r;
  float box = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
  float diamond = (abs(vLocal.x) / halfSize.x + abs(vLocal.y) / halfSize.y - 1.0) * min(halfSize.x, halfSize.y) * 0.7071;
  float d = vShape.z < -0.5 ? diamond : box;
  d = vShape.w > 0.0 ? abs(d + vShape.w * 0.5) - vShape.w * 0.5 : d;
  float coverage = clamp(0.5 - d, 0.0, 1.0);
  vec2 t = texture(uAtlas, vUv).rg;
  float fill = t.r * vColor.a * coverage;
  float edge = t.g * vColor2.a * coverage * (1.0 - fill);
  float alpha = fill + edge;
  if (alpha <= 0.002) discard;
  fragColor = vec4((vColor.rgb * fill + vColor2.rgb * edge) / alpha, alpha);
}
)";

constexpr float kPi = 3.14159265358979f;

// A convex polygon of the rectangle's own frame, small enough to live on the stack.
struct Polygon {
  // Cutting a convex polygon adds at most one point, so four corners, two fill planes and four
  // clip edges reach 10 points at most, within the 16.
  Vector2 points[16];
  int count = 0;
};

// Sutherland-Hodgman against one half-plane.
Polygon Cut(const Polygon& in, float a, float b, float c) {
  // Walks the edges in order, so the result keeps the winding and stays convex. An input wholly
  // outside the plane, or an empty one, gives a count of 0.
  Polygon out;
  for (int i = 0; i < in.count; ++i) {
    const Vector2 p = in.points[i], q = in.points[(i + 1) % in.count];
    const float fp = a * p.x + b * p.y + c, fq = a * q.x + b * q.y + c;
    if (fp >= 0 && out.count < 16) out.points[out.count++] = p;
    // The two signed distances lie on different sides here, so the divisor cannot be zero. With fp
    // = 3 and fq = -1 the new point sits 3 / 4 of the way from p to q.
    if ((fp >= 0) != (fq >= 0) && out.count < 16) out.points[out.count++] = p + (q - p) * (fp / (fp - fq));
  }
  return out;
}

void Copy4(float* out, const Color& c) {
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = c.a;
}

}  // namespace

UiRenderer::~UiRenderer() {
  // The hook captures this renderer, so it must go before the renderer does. The cache is
  // dereferenced here and therefore has to outlive the renderer, and the deletes below need the GL
  // context to be current.
  if (textCache) textCache->beforeWipe = nullptr;
  if (vao) glDeleteVertexArrays(1, &vao);
  if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
  if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
}

// Needs a current GL context. The cache is kept by pointer, and its single beforeWipe hook is
// taken over by this renderer even when the program then fails to build.
bool UiRenderer::Init(TextCache& texts, std::string* error) {
  textCache = &texts;
  // Quads batched against the old atlas must be drawn before it is overwritten.
  textCache->beforeWipe = [this] { Flush(); };
  if (!program.Build(kUiVertex, kUiFragment, error)) return false;
  screenUniform = program.Uniform("uScreen");
  atlasUniform = program.Uniform("uAtlas");
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vertexBuffer);
  glGenBuffers(1, &indexBuffer);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  struct Attribute {
    GLint size;
    size_t offset;
  };
  const Attribute attributes[] = {
      {2, offsetof(Vertex, position)}, {2, offsetof(Vertex, local)},  {2, offsetof(Vertex, uv)},
      {4, offsetof(Vertex, color)},    {4, offsetof(Vertex, color2)}, {4, offsetof(Vertex, shape)},
  };
  // The array's order is the shader's location order, 0 to 5, so a new vertex field needs a change
  // in the struct, this table, the loop's count and the vertex shader together.
  for (GLuint i = 0; i < 6; ++i) {
    glEnableVertexAttribArray(i);
    // The attribute takes the buffer bound to GL_ARRAY_BUFFER at this moment, which is why the
    // vertex buffer is bound before the loop.
    glVertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(attributes[i].offset));
  }
  // The vertex array remembers its index buffer, so this has to happen while the array is still
  // bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  glBindVertexArray(0);
  return true;
}

void UiRenderer::Begin(int width, int height) {
  // Read before both flags are reset below. In the first frame, or after a frame that was not
  // ended, there is nothing complete to compare with and AddChanges reports the whole screen.
  previousComplete = endedFrame && !flushedEarly;
  endedFrame = false;
  // Swapping hands the last frame's geometry over without copying, and the older vectors' memory
  // is reused once they are cleared below.
  previousVertices.swap(vertices);
  previousPolygons.swap(polygons);
  previousWidth = screenWidth;
  previousHeight = screenHeight;
  flushedEarly = false;
  // The vertex shader divides by the screen size, so a minimised window of zero size must not
  // reach it.
  screenWidth = std::max(1, width);
  screenHeight = std::max(1, height);
  vertices.clear();
  indices.clear();
  polygons.clear();
  polygonBoxes.clear();
  uploadedThisFrame = false;
  SetClip(nullptr);
  drawCallsThisFrame = 0;
  quadsThisFrame = 0;
}

// The rectangle is copied, so the caller's may go out of scope. A new clip replaces the earlier
// one rather than intersecting with it, and shapes already added are not affected.
void UiRenderer::SetClip(const Rect* clip) {
  clipping = clip != nullptr;
  if (clip) clipRect = *clip;
}

// Works in the quad's unturned frame, centred on its rectangle: cut by the fill planes, cut by the
// clip edges, then turn and place what remains. Vertices, indices, polygon starts and boxes are
// appended together and must stay in step.
void UiRenderer::Emit(const Quad& quad, const HalfPlane* planes, int planeCount) {
  const Vector2 centre = quad.rect.center();
  const float hw = quad.rect.width * 0.5f, hh = quad.rect.height * 0.5f;
  Polygon polygon;
  polygon.points[0] = {-hw, -hh};
  polygon.points[1] = {hw, -hh};
  polygon.points[2] = {hw, hh};
  polygon.points[3] = {-hw, hh};
  polygon.count = 4;
  for (int i = 0; i < planeCount && polygon.count >= 3; ++i)
    polygon = Cut(polygon, planes[i].a, planes[i].b, planes[i].c);

  // Screen position of a local point: turned about the pivot, then placed.
  const float radians = glm::radians(quad.rotation);
  const float cs = std::cos(radians), sn = std::sin(radians);
  // A shape's pivot is its own centre, so it stays where it is. A text's image may be centred
  // elsewhere than its label's rectangle, and then its centre moves along an arc about the pivot.
  const Vector2 placed = quad.pivot + Vector2(cs * (centre.x - quad.pivot.x) - sn * (centre.y - quad.pivot.y),
                                              sn * (centre.x - quad.pivot.x) + cs * (centre.y - quad.pivot.y));
  if (clipping && polygon.count >= 3) {
    // The clip edges as half-planes of the local frame (screen = placed + R * local).
    polygon = Cut(polygon, cs, -sn, placed.x - clipRect.x);
    // Screen x is placed.x + cs * x - sn * y, and the plane keeps it at or below the clip's right
    // edge. Unturned, with placed.x = 50 and the edge at 70, this is -x + 20 >= 0, so local x up
    // to 20 stays.
    polygon = Cut(polygon, -cs, sn, clipRect.xMax() - placed.x);
    polygon = Cut(polygon, sn, cs, placed.y - clipRect.y);
    polygon = Cut(polygon, -sn, -cs, clipRect.yMax() - placed.y);
  }
  // A shape that is cut away entirely leaves no record, so one that moves out of the clip changes
  // the polygon list and makes AddChanges report the whole screen.
  if (polygon.count < 3) return;

  const uint32_t base = static_cast<uint32_t>(vertices.size());
  polygons.push_back(base);
  // The box starts inverted so that the first vertex sets all its sides. The first index is noted
  // before the indices are appended, and n points give n - 2 triangles, so a plain quad has 6
  // indices.
  PolygonBox box{std::numeric_limits<float>::max(),     std::numeric_limits<float>::max(),
                 std::numeric_limits<float>::lowest(),  std::numeric_limits<float>::lowest(),
                 static_cast<uint32_t>(indices.size()), static_cast<uint32_t>((polygon.count - 2) * 3)};
  for (int i = 0; i < polygon.count; ++i) {
    const Vector2 p = polygon.points[i];
    Vertex v;
    v.position[0] = placed.x + cs * p.x - sn * p.y;
    v.position[1] = placed.y + sn * p.x + cs * p.y;
    // Local coordinates are still measured from the uncut rectangle's centre, so cutting a polygon
    // does not move the rounded edge that the pixel program works out from them.
    v.local[0] = p.x;
    v.local[1] = p.y;
    // Texture coordinates are affine in the local frame; atlas rows run downwards.
    const float u = quad.rect.width > 0 ? (p.x + hw) / quad.rect.width : 0;
    const float w = quad.rect.height > 0 ? (p.y + hh) / quad.rect.height : 0;
    v.uv[0] = quad.uv[0] + (quad.uv[2] - quad.uv[0]) * u;
    // At the bottom of the rectangle w is 0 and picks the image's bottom row, uv[3]; at the top it
    // is 1 and picks uv[1].
    v.uv[1] = quad.uv[3] + (quad.uv[1] - quad.uv[3]) * w;
    Copy4(v.color, quad.color);
    Copy4(v.color2, quad.color2);
    std::copy(quad.shape, quad.shape + 4, v.shape);
    vertices.push_back(v);
    box.x0 = std::min(box.x0, v.position[0]);
    box.y0 = std::min(box.y0, v.position[1]);
    box.x1 = std::max(box.x1, v.position[0]);
    box.y1 = std::max(box.y1, v.position[1]);
  }
  polygonBoxes.push_back(box);
  // A fan from the first point is valid because the polygon is convex. Five points give (0,1,2),
  // (0,2,3) and (0,3,4).
  for (int i = 1; i + 1 < polygon.count; ++i) {
    indices.insert(indices.end(), {base, base + static_cast<uint32_t>(i), base + static_cast<uint32_t>(i + 1)});
  }
  quadsThisFrame += 1;
}

// Turns a partial fill into one or two half-planes, or into two separate polygons when the kept
// part is not convex. Turning and clipping are left to Emit.
void UiRenderer::EmitFilled(const Quad& quad, const UiShapeQuad& fill) {
  const float amount = std::clamp(fill.fillAmount, 0.0f, 1.0f);
  // Brings any origin into 0..3, negative ones included: -1 becomes 3.
  const int origin = ((fill.fillOrigin % 4) + 4) % 4;
  // Fills are defined on the true rectangle (-1..1 across it), which the drawn quad grows by
  // the anti-aliasing margin; a point n of that frame is local / half.
  const float hx = std::max(fill.rect.width * 0.5f, 1e-3f), hy = std::max(fill.rect.height * 0.5f, 1e-3f);
  // The normal points to the side that is kept. Dividing it by the half size lets the plane be
  // tested directly on local pixels.
  const auto plane = [hx, hy](Vector2 pivot, Vector2 normal) {
    return HalfPlane{normal.x / hx, normal.y / hy, -(pivot.x * normal.x + pivot.y * normal.y)};
  };
  if (fill.fill == UiFill::Horizontal || fill.fill == UiFill::Vertical) {
    // Keep the part from the origin edge to the fill line.
    const int axis = fill.fill == UiFill::Horizontal ? 0 : 1;
    Vector2 pivot(0), normal(0);
    // With amount 0.25, origin 1 keeps everything from 0.5 up to the right or top edge, a quarter
    // of the -1..1 span. Other origins keep everything from the opposite edge up to -0.5.
    pivot[axis] = origin == 1 ? 1 - 2 * amount : 2 * amount - 1;
    normal[axis] = origin == 1 ? 1.0f : -1.0f;
    const HalfPlane cut = plane(pivot, normal);
    Emit(quad, &cut, 1);
    return;
  }
  // Radial sweeps about a pivot: where each starts when turning clockwise and how far it goes.
  Vector2 pivot(0, 0);
  // Angles are measured in the -1..1 frame, counter-clockwise from the right, so in a long
  // rectangle 45 degrees points at the corner rather than along a true diagonal.
  float start = 0, range = 2 * kPi;
  if (fill.fill == UiFill::Radial90) {
    // The pivot is a corner: bottom-left, top-left, top-right, bottom-right for origins 0 to 3.
    // From the bottom-left, a clockwise fill starts pointing up and a counter-clockwise one starts
    // pointing right.
    const Vector2 pivots[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    const float starts[4] = {kPi / 2, 0, -kPi / 2, kPi};
    pivot = pivots[origin];
    range = kPi / 2;
    start = fill.fillClockwise ? starts[origin] : starts[origin] - kPi / 2;
  } else if (fill.fill == UiFill::Radial180) {
    // The pivot is the middle of an edge: bottom, left, top, right. From the bottom, a clockwise
    // fill runs from the left over the top to the right.
    const Vector2 pivots[4] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
    const float starts[4] = {kPi, kPi / 2, 0, -kPi / 2};
    pivot = pivots[origin];
    range = kPi;
    start = fill.fillClockwise ? starts[origin] : starts[origin] - kPi;
  } else {
    // The full turn is about the centre and starts at the bottom, right, top or left, the same for
    // both directions.
    const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};
    start = starts[origin];
  }
  const float sweep = amount * range;
  // As a counter-clockwise sweep from `from` to `to`: left of the `from` ray, right of `to`.
  const float from = fill.fillClockwise ? start - sweep : start;
  // A clockwise quarter from the top has start = 90 and sweep = 90 degrees, so it runs from 0 to
  // 90; the planes then keep y >= 0 and x >= 0, the top-right quarter.
  const float to = fill.fillClockwise ? start : start + sweep;
  const HalfPlane afterFrom = plane(pivot, Vector2(-std::sin(from), std::cos(from)));
  const HalfPlane beforeTo = plane(pivot, Vector2(std::sin(to), -std::cos(to)));
  // Up to half a turn, the wedge is where both half-planes overlap, so one convex polygon is
  // enough.
  if (sweep <= kPi) {
    const HalfPlane both[2] = {afterFrom, beforeTo};
    Emit(quad, both, 2);
    return;
  }
  // More than half a turn is the union of the two half-planes, which is not convex: draw the
  // first half-plane, then what the second adds outside it.
  Emit(quad, &afterFrom, 1);
  // Negating the first plane keeps the pieces from overlapping, as a translucent colour would
  // otherwise blend twice. For a clockwise three quarters from the top, the first piece is the
  // lower half and the second the top-right quarter.
  const HalfPlane rest[2] = {beforeTo, HalfPlane{-afterFrom.a, -afterFrom.b, -afterFrom.c}};
  Emit(quad, rest, 2);
  quadsThisFrame -= 1;  // still one shape
}

void UiRenderer::AddShape(const UiShapeQuad& shapeQuad) {
  if (shapeQuad.shape == UiShape::None || shapeQuad.color.a <= 0.001f || shapeQuad.rect.width <= 0 ||
      shapeQuad.rect.height <= 0) {
    return;
  }
  if (shapeQuad.fill != UiFill::None && shapeQuad.fillAmount <= 0) return;
  const Vector2 solid = textCache ? textCache->SolidTexel() : Vector2(0, 0);
  const Rect& r = shapeQuad.rect;
  Quad quad;
  // One pixel of margin so the anti-aliased edge is not cut off by the quad.
  quad.rect = Rect{r.x - 1, r.y - 1, r.width + 2, r.height + 2};
  // Taken from the true rectangle, not the grown one, so the distance field's edge falls on the
  // shape's real border and the margin holds just the soft pixels.
  quad.half = Vector2(r.width * 0.5f, r.height * 0.5f);
  // The same texel at all four corners makes the lookup constant across the shape. The transparent
  // second colour cancels whatever the outline channel holds there.
  quad.uv[0] = quad.uv[2] = solid.x;
  quad.uv[1] = quad.uv[3] = solid.y;
  quad.color = shapeQuad.color;
  quad.color2 = Color(0, 0, 0, 0);
  const bool round = shapeQuad.shape == UiShape::Ellipse || shapeQuad.shape == UiShape::Ring;
  // The radius may not exceed half the shorter side. A 40 by 20 ellipse gets radius 10 and becomes
  // a pill.
  const float shortHalf = std::min(quad.half.x, quad.half.y);
  quad.shape[0] = quad.half.x;
  quad.shape[1] = quad.half.y;
  quad.shape[2] =
      shapeQuad.shape == UiShape::Diamond ? -1.0f : std::min(round ? shortHalf : shapeQuad.cornerRadius, shortHalf);
  // Zero means a filled shape to the pixel program, so a ring is given a band of at least one
  // pixel.
  quad.shape[3] = shapeQuad.shape == UiShape::Ring ? std::max(shapeQuad.thickness, 1.0f) : 0.0f;
  quad.rotation = shapeQuad.rotation;
  quad.pivot = r.center();
  if (shapeQuad.fill == UiFill::None || shapeQuad.fillAmount >= 1) {
    Emit(quad, nullptr, 0);
  } else {
    EmitFilled(quad, shapeQuad);
  }
}

// Fills in the style as well, so that AddText can change it and ask again. The cache may wipe its
// atlas here and so call Flush, which is why a text is acquired before its quad is emitted.
const TextImage* UiRenderer::AcquireText(const UiTextQuad& quad, TextStyle* style) {
  if (!textCache || quad.text.empty()) return nullptr;
  style->pixelSize = std::max(1, static_cast<int>(std::lround(quad.pixelSize)));
  style->bold = quad.bold;
  // A thin outline such as 0.3 is raised to 1 instead of rounding away to none.
  style->outline = quad.outline > 0 ? std::max(1, static_cast<int>(std::lround(quad.outline))) : 0;
  // A width of 0 would mean no wrapping to the cache, so a wrapped text asks for at least one
  // pixel.
  style->wrapWidth = quad.wrap ? std::max(1, static_cast<int>(quad.rect.width)) : 0;
  style->align = static_cast<int>(quad.horizontal);
  return textCache->Acquire(quad.text, *style);
}

// Measures by rendering into the cache, so it can also set off a wipe and a flush. The size
// includes the outline.
bool UiRenderer::TextSize(const UiTextQuad& quad, float* width, float* height) {
  TextStyle style;
  const TextImage* image = AcquireText(quad, &style);
  if (!image) return false;
  *width = static_cast<float>(image->width);
  *height = static_cast<float>(image->height);
  return true;
}

bool UiRenderer::AddText(const UiTextQuad& textQuad) {
  if (textQuad.color.a <= 0.001f) return false;
  TextStyle style;
  const TextImage* image = AcquireText(textQuad, &style);
  if (!image) return false;
  // The outline may hang over both sides of the rectangle: a width of 100 with an outline of 2 has
  // room for an image of 104.
  const float room = textQuad.rect.width + 2 * image->outline;
  if (textQuad.shrinkToFit && image->width > room && textQuad.rect.width > 0) {
    // Rendered again at the size that fits rather than scaled: glyphs stay sharp, and every
    // text is drawn texel for pixel.
    const float fit = room / static_cast<float>(image->width);
    // Rounded down so that the result tends to fit: an image 208 wide with room for 104 takes a 24
    // pixel text to 12.
    style.pixelSize = std::max(1, static_cast<int>(std::floor(static_cast<float>(style.pixelSize) * fit)));
    style.outline = style.outline > 0 ? std::max(1, static_cast<int>(std::lround(style.outline * fit))) : 0;
    if (const TextImage* smaller = textCache->Acquire(textQuad.text, style)) image = smaller;
  }
  const float w = static_cast<float>(image->width), h = static_cast<float>(image->height);
  float x = textQuad.rect.x, y = textQuad.rect.y;
  switch (textQuad.horizontal) {
    // Moves the image out by its outline, so that the glyphs rather than the outline line up with
    // the rectangle's edge.
    case UiAlign::Start: x = textQuad.rect.x - image->outline; break;
    case UiAlign::Centre: x = textQuad.rect.x + (textQuad.rect.width - w) * 0.5f; break;
    case UiAlign::End: x = textQuad.rect.xMax() - w + image->outline; break;
  }
  switch (textQuad.vertical) {
    // Screen y grows upwards, so the vertical start is the top edge.
    case UiAlign::Start: y = textQuad.rect.yMax() - h; break;
    case UiAlign::Centre: y = textQuad.rect.y + (textQuad.rect.height - h) * 0.5f; break;
    case UiAlign::End: y = textQuad.rect.y; break;
  }
  // Whole pixels: the atlas is sampled texel for pixel.
  x = std::round(x);
  y = std::round(y);
  const float size = static_cast<float>(textCache->atlasSize());
  Quad quad;
  quad.rect = Rect{x, y, w, h};
  quad.half = Vector2(w * 0.5f, h * 0.5f);
  quad.uv[0] = image->x / size;
  quad.uv[1] = image->y / size;
  quad.uv[2] = (image->x + image->width) / size;
  quad.uv[3] = (image->y + image->height) / size;
  quad.color = textQuad.color;
  quad.color2 = textQuad.outline > 0 ? textQuad.outlineColor : Color(0, 0, 0, 0);
  // The distance field's edge sits a pixel outside the quad, so it never dims the glyphs.
  quad.shape[0] = quad.half.x + 1;
  quad.shape[1] = quad.half.y + 1;
  quad.shape[2] = 0;
  quad.shape[3] = 0;
  quad.rotation = textQuad.rotation;
  // Rotation turns about the label's rectangle, where the layout put it.
  quad.pivot = textQuad.rect.center();
  // The clip may still cut the whole text away in here; the caller gets true all the same, because
  // the text had an image.
  Emit(quad, nullptr, 0);
  return true;
}

// With nothing batched the frame still counts as unflushed. Otherwise its record is incomplete
// from here on, so AddChanges reports the whole screen for this frame and for the next. The clip
// stays in force.
void UiRenderer::Flush() {
  if (vertices.empty()) return;
  Draw();
  flushedEarly = true;
  vertices.clear();
  indices.clear();
  polygons.clear();
  polygonBoxes.clear();
}

void UiRenderer::Draw() {
  if (vertices.empty()) return;
  glBindVertexArray(vao);
  UploadVertices();
  Issue(indices);
}

void UiRenderer::UploadVertices() {
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  const size_t bytes = vertices.size() * sizeof(Vertex);
  // Grows to twice the need and does not shrink, so a slowly growing interface does not change the
  // buffer's size every frame.
  if (bytes > bufferCapacity) bufferCapacity = bytes * 2;
  // Passing null gives the buffer new storage, so the driver need not wait for earlier draws that
  // still read the old contents.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
}

void UiRenderer::DrawPart(const PixelBox& part) {
  // A pixel beyond the part for the rasteriser's rounding at its edge.
  const float left = static_cast<float>(part.x) - 1, bottom = static_cast<float>(part.y) - 1;
  const float right = static_cast<float>(part.x + part.width) + 1, top = static_cast<float>(part.y + part.height) + 1;
  partIndices.clear();
  for (const PolygonBox& box : polygonBoxes) {
    // Boxes that merely touch the widened part are kept. A turned shape's box is larger than the
    // shape, which costs some extra triangles but leaves none out.
    if (box.x1 < left || box.x0 > right || box.y1 < bottom || box.y0 > top) continue;
    const auto first = indices.begin() + static_cast<std::ptrdiff_t>(box.firstIndex);
    // Copied in the order of submission, so later shapes still cover earlier ones within the part.
    partIndices.insert(partIndices.end(), first, first + static_cast<std::ptrdiff_t>(box.indexCount));
  }
  if (partIndices.empty()) return;
  glBindVertexArray(vao);
  // Further parts of the same frame reuse the uploaded vertices, which holds as long as no shape
  // is added between these calls.
  if (!uploadedThisFrame) UploadVertices();
  uploadedThisFrame = true;
  Issue(partIndices);
  // End has already taken its count by now, so the reported number is refreshed after each part.
  lastDrawCalls = drawCallsThisFrame;
}

// The caller must have bound the vertex array, because the index buffer binding belongs to it. It
// is unbound again at the end, so each call needs a new bind.
void UiRenderer::Issue(const std::vector<uint32_t>& drawn) {
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  const size_t indexBytes = drawn.size() * sizeof(uint32_t);
  if (indexBytes > indexCapacity) indexCapacity = indexBytes * 2;
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), drawn.data());
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Colour is blended by the source's alpha, while alpha itself adds up as source + destination *
  // (1 - source), so a translucent shape does not lower the alpha of an opaque target.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program.Use();
  glUniform2f(screenUniform, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
  glUniform1i(atlasUniform, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textCache ? textCache->texture() : 0);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(drawn.size()), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  drawCallsThisFrame += 1;
}

// To be called once the frame's shapes are added and before the next Begin, which swaps the two
// frames. Polygons are matched by their position in the list, so equal starts and equal vertex
// totals are required first.
void UiRenderer::AddChanges(ChangedArea& area) const {
  if (!previousComplete || flushedEarly || previousWidth != screenWidth || previousHeight != screenHeight ||
      polygons != previousPolygons || vertices.size() != previousVertices.size()) {
    area.AddAll();
    return;
  }
  const auto addBox = [&area](const Vertex* first, const Vertex* last) {
    float left = first->position[0], right = left, bottom = first->position[1], top = bottom;
    for (const Vertex* v = first + 1; v != last; ++v) {
      left = std::min(left, v->position[0]);
      right = std::max(right, v->position[0]);
      bottom = std::min(bottom, v->position[1]);
      top = std::max(top, v->position[1]);
    }
    area.Add(left, bottom, right, top);
  };
  for (size_t p = 0; p < polygons.size(); ++p) {
    const size_t first = polygons[p];
    // The last polygon has no successor and ends with the vertex list: starts 0, 4, 9 with 13
    // vertices give a last range of 9 to 13.
    const size_t last = p + 1 < polygons.size() ? polygons[p + 1] : vertices.size();
    // A bytewise comparison works because a vertex is made up of floats alone, without padding. A
    // zero that changes its sign counts as a change, which merely costs a redraw.
    if (std::memcmp(&vertices[first], &previousVertices[first], (last - first) * sizeof(Vertex)) == 0) continue;
    // The end is formed by pointer arithmetic because indexing with `last` would run past the
    // vector for the final polygon. Old and new boxes are both added, so the place a shape has
    // left is repainted too.
    addBox(&vertices[first], &vertices[0] + last);
    addBox(&previousVertices[first], &previousVertices[0] + last);
  }
}

// The geometry is kept after drawing, as DrawPart reads it until the next Begin and AddChanges
// then compares against it.
void UiRenderer::End(bool draw) {
  if (draw) Draw();
  endedFrame = true;
  lastDrawCalls = drawCallsThisFrame;
  lastQuads = quadsThisFrame;
}

}  // namespace platform
