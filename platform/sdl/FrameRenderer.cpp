// Frame drawing order: world, floating labels, screen interface.
#include "platform/sdl/FrameRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/WorldLabel.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"

namespace platform {
namespace {

// Pixels per canvas unit for labels over the world: the 1080 x 1920 reference fitted inside.
float LabelScale(int width, int height) {
  return std::min(static_cast<float>(width) / 1080.0f, static_cast<float>(height) / 1920.0f);
}

// Pixels (at the reference scale) over which a label fades out as it nears the interface.
constexpr float kFadeDistance = 28;
// Pixels (at the reference scale) kept between a label and the screen's edge.
constexpr float kEdgeMargin = 6;

// Gap between two rectangles (0 when they touch or overlap).
float Gap(const Rect& a, const Rect& b) {
  const float dx = std::max({0.0f, b.x - a.xMax(), a.x - b.xMax()});
  const float dy = std::max({0.0f, b.y - a.yMax(), a.y - b.yMax()});
  return std::sqrt(dx * dx + dy * dy);
}

// A plain opaque picture: a colour alone, with no sprite, fill, turn or clip, and rounded corners
// at most (a negative radius draws a diamond, which leaves the corners open). Inside its soft
// edge every pixel comes out in its colour, whatever lies under it.
bool PlainOpaque(const UiDrawItem& item) {
  const Image* image = item.image;
  return image && !item.clipped && item.rotation == 0 && item.color.a >= 1.0f && image->sprite.empty() &&
         image->cornerRadius >= 0 && (image->type != Image::Type::Filled || image->VisibleFraction() >= 1.0f);
}

// A plain opaque rectangle with square corners over the whole screen (a loading screen's backdrop).
bool CoversScreen(const UiDrawItem& item, int width, int height) {
  if (!PlainOpaque(item) || item.image->cornerRadius > 0) return false;
  const Rect rect = item.ScreenRect();
  return rect.x <= 0 && rect.y <= 0 && rect.xMax() >= static_cast<float>(width) &&
         rect.yMax() >= static_cast<float>(height);
}

// Pixels a changed box grows by when it is drawn as a part (its rounding and soft edges).
constexpr int kPartMargin = 2;

// The box inside a plain opaque picture (a popup's card) where a change of the world cannot be
// seen: the picture inside its rounded corners and soft edge, shrunk by what a changed box grows
// by when drawn. False for any other picture.
bool OpaqueInterior(const UiDrawItem& item, ChangedArea::Box& interior) {
  if (!PlainOpaque(item)) return false;
  const Rect rect = item.ScreenRect();
  // The rounded corners and the soft edge a pixel wide, then the part's margin and its rounding.
  const float corner = item.image->cornerRadius * std::min(item.scale.x, item.scale.y) * item.pixelsPerUnit;
  const float inset = corner + 1.0f + kPartMargin + 1.0f;
  interior = ChangedArea::Box{rect.x + inset, rect.y + inset, rect.xMax() - inset, rect.yMax() - inset};
  return interior.x1 > interior.x0 && interior.y1 > interior.y0;
}

// No two of the parts share a pixel.
bool PartsApart(const PixelBox* parts, int count) {
  for (int i = 0; i < count; ++i) {
    for (int j = i + 1; j < count; ++j) {
      const PixelBox& a = parts[i];
      const PixelBox& b = parts[j];
      if (a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height) return false;
    }
  }
  return true;
}

}  // namespace

FrameRenderer::FrameRenderer() = default;

FrameRenderer::~FrameRenderer() {
  if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
  if (colourBuffer) glDeleteRenderbuffers(1, &colourBuffer);
}

bool FrameRenderer::Init(std::string* error) {
  if (!world.Init(error)) return false;
  if (!textCache.Init(error)) return false;
  if (!uiRenderer.Init(textCache, error)) return false;
  // The world is sent after the interface is collected; an atlas wipe in between draws both
  // parts so far, in order and on the whole screen, before the atlas changes.
  textCache.beforeWipe = [this] {
    if (!drawingStarted) StartDrawing(nullptr, false);
    world.Submit(nullptr, 0, worldCovered);
    uiRenderer.Flush();
  };
  // The kept picture takes the window's colour format, so copies both ways are plain copies.
  GLint alpha = 8;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
  glGetError();  // a driver that cannot say leaves the default
  colourFormat = alpha > 0 ? GL_RGBA8 : GL_RGB8;
  return true;
}

bool FrameRenderer::EnsureTarget(int width, int height) {
  if (framebuffer && width == targetWidth && height == targetHeight) return false;
  if (!framebuffer) {
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &colourBuffer);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, colourBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, colourFormat, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourBuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  targetWidth = width;
  targetHeight = height;
  keptValid = false;
  return true;
}

void FrameRenderer::CopyPicture(bool toKept, const PixelBox* box) {
  const int x = box ? box->x : 0, y = box ? box->y : 0;
  const int w = box ? box->width : targetWidth, h = box ? box->height : targetHeight;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, toKept ? 0 : framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, toKept ? framebuffer : 0);
  glBlitFramebuffer(x, y, x + w, y + h, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  lastStats.copiedPixels += w * h;
}

void FrameRenderer::StartDrawing(const PixelBox* scissor, bool restore) {
  drawingStarted = true;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  if (scissor) {
    if (restore) CopyPicture(false, nullptr);
    glEnable(GL_SCISSOR_TEST);
    glScissor(scissor->x, scissor->y, scissor->width, scissor->height);
  }
}

void FrameRenderer::Presented() { presented.Presented(); }

bool FrameRenderer::Render(Engine& engine, int width, int height, bool skipUnchanged) {
  const auto start = std::chrono::steady_clock::now();
  lastStats = Stats{};
  width = std::max(1, width);
  height = std::max(1, height);
  const bool fresh = EnsureTarget(width, height);
  drawingStarted = false;
  spriteRecipes.SetPictures(engine.GetSystem<SpritePictures>());
  world.Prepare(Camera::main(), width, height);
  lastStats.world = world.stats();
  uiRenderer.Begin(width, height);
  const int64_t wipesBefore = textCache.WipeCount();
  drawItems.clear();
  if (UiSystem* system = engine.GetSystem<UiSystem>()) system->CollectDrawList(drawItems);
  // Under an opaque cover of the whole screen nothing drawn before it can be seen: not the
  // interface under it (popups still fading out behind a loading screen), the labels or the world.
  const bool coveredBefore = worldCovered;
  worldCovered = false;
  for (size_t i = drawItems.size(); i-- > 0;) {
    if (!CoversScreen(drawItems[i], width, height)) continue;
    drawItems.erase(drawItems.begin(), drawItems.begin() + static_cast<std::ptrdiff_t>(i));
    worldCovered = true;
    break;
  }
  lastStats.worldCovered = worldCovered;
  if (worldCovered) {
    keepOut.clear();
    drawnLabelRects.clear();
  } else {
    DrawWorldSprites(width, height);
    DrawLabels(width, height, drawItems);
  }
  DrawCanvas(drawItems);
  DrawUiParticles();

  // What must be drawn again. After a wipe of the text atlas the same texture coordinates may
  // show another text, so such a frame is drawn whole.
  ChangedArea changed;
  if (fresh || !skipUnchanged || !shownValid || textCache.WipeCount() != wipesBefore || uiRenderer.flushedThisFrame()) {
    changed.AddAll();
  } else {
    // Changes of a covered world cannot be seen; a cover coming or going changes the whole screen.
    if (worldCovered != coveredBefore) changed.AddAll();
    if (!worldCovered) {
      hiddenWorld.clear();
      ChangedArea::Box interior;
      for (const UiDrawItem& item : drawItems) {
        if (OpaqueInterior(item, interior)) hiddenWorld.push_back(interior);
      }
      world.AddChanges(changed, hiddenWorld);
    }
    if (!changed.whole) uiRenderer.AddChanges(changed);
  }
  // A part is drawn straight over what the back buffer still holds, when the window system
  // says what that is (and what changed in the presents since it was drawn); else over the kept
  // picture, which costs a copy of the whole screen: without a kept picture, or for parts of more
  // than half the screen, the frame is then drawn whole.
  if (!ageDetected) {
    backBufferAge.Detect();
    ageDetected = true;
  }
  const bool ageKnown = useBackBufferAge && skipUnchanged && backBufferAge.known();
  bool direct = false;
  if (!changed.whole && !changed.empty() && ageKnown) direct = presented.Widen(backBufferAge.Query(), changed);
  // The parts in whole pixels: a pixel of margin beyond the changed corners for the rasteriser's
  // rounding, another for the shapes' soft edges.
  PixelBox parts[ChangedArea::kMaxBoxes];
  int partCount = 0;
  int64_t partPixels = 0;
  for (int i = 0; i < changed.boxCount && !changed.whole; ++i) {
    const ChangedArea::Box& changedBox = changed.boxes[i];
    const int x0 = std::max(0, static_cast<int>(std::floor(changedBox.x0)) - kPartMargin);
    const int y0 = std::max(0, static_cast<int>(std::floor(changedBox.y0)) - kPartMargin);
    const int x1 = std::min(width, static_cast<int>(std::ceil(changedBox.x1)) + kPartMargin);
    const int y1 = std::min(height, static_cast<int>(std::ceil(changedBox.y1)) + kPartMargin);
    if (x1 <= x0 || y1 <= y0) continue;
    if (x0 == 0 && y0 == 0 && x1 == width && y1 == height) changed.AddAll();
    parts[partCount++] = PixelBox{x0, y0, x1 - x0, y1 - y0};
    partPixels += static_cast<int64_t>(x1 - x0) * (y1 - y0);
  }
  if (partCount > 0 && !direct && (!keptValid || partPixels * 2 > static_cast<int64_t>(width) * height))
    changed.AddAll();
  if (changed.whole) {
    partCount = 0;
    partPixels = static_cast<int64_t>(width) * height;
  }
  const bool draw = changed.whole || partCount > 0;
  if (draw) {
    if (!drawingStarted) StartDrawing(changed.whole ? nullptr : &parts[0], !direct);
    if (changed.whole) {
      world.Submit(nullptr, 0, worldCovered);
      uiRenderer.End(true);
    }
    // Each part is drawn as the whole frame would be, inside its own scissor: the world into
    // every part and then the interface, when no two parts overlap (a pixel drawn twice would
    // blend twice); else part after part.
    if (partCount > 0) uiRenderer.End(false);
    const bool apart = PartsApart(parts, partCount);
    if (apart && partCount > 0) world.Submit(parts, partCount, worldCovered);
    for (int i = 0; i < partCount; ++i) {
      const PixelBox& part = parts[i];
      if (!apart) world.Submit(&part, 1, worldCovered);
      glScissor(part.x, part.y, part.width, part.height);
      uiRenderer.DrawPart(part);
    }
    lastStats.world = world.stats();
  } else {
    uiRenderer.End(false);
  }
  if (draw) {
    glDisable(GL_SCISSOR_TEST);
    if (!skipUnchanged) {
      // A caller that draws every frame whole keeps no picture.
      keptValid = shownValid = false;
    } else if (direct || (changed.whole && ageKnown)) {
      // The back buffer keeps the picture; the kept copy is left behind.
      keptValid = false;
    } else if (!changed.whole) {
      for (int i = 0; i < partCount; ++i) CopyPicture(true, &parts[i]);
      wholeStreak = 0;
    } else {
      // The picture is kept for the next frame to draw a part over. While frame after frame
      // changes whole (the camera moving) the copy is made only now and then, so a scene in
      // motion pays little for it and a scene coming to rest soon has a picture to start from.
      wholeStreak += 1;
      keptValid = wholeStreak <= 2 || wholeStreak % 8 == 0;
      if (keptValid) CopyPicture(true, nullptr);
    }
    if (skipUnchanged) shownValid = true;
    if (changed.whole) presented.Drawn(PixelBox{0, 0, width, height});
    for (int i = 0; i < partCount; ++i) presented.Drawn(parts[i]);
  }
  textCache.EndFrame();
  if (draw) {
    drawnCount += 1;
  } else {
    skippedCount += 1;
  }
  lastStats.skipped = !draw;
  lastStats.redrawnPixels = draw ? static_cast<int>(partPixels) : 0;
  lastStats.parts = partCount;
  redrawnShareSum += static_cast<double>(lastStats.redrawnPixels) / (static_cast<double>(width) * height);
  lastStats.uiQuads = uiRenderer.quadCount();
  lastStats.uiDrawCalls = uiRenderer.drawCalls();
  lastStats.cpuMilliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return draw;
}

void FrameRenderer::DrawLabels(int width, int height, const std::vector<UiDrawItem>& items) {
  keepOut.clear();
  drawnLabelRects.clear();
  // Every picture of the interface that can be seen: the HUD's cards, pills and buttons, and a
  // popup's dimmed cover, which hides the labels of the whole screen.
  for (const UiDrawItem& item : items) {
    if (!item.image || item.color.a < 0.05f) continue;
    const Rect rect = item.clipped ? item.ScreenClip() : item.ScreenRect();
    if (rect.width <= 0.5f || rect.height <= 0.5f) continue;
    keepOut.push_back(rect);
  }
  const Camera* camera = Camera::main();
  if (!camera) return;
  placedLabels.clear();
  for (const WorldLabel* label : WorldLabel::All()) {
    const GameObject* owner = label->gameObject();
    if (!owner || !owner->activeInHierarchy() || label->opacity <= 0.001f) continue;
    const Vector3 screen = camera->WorldToScreenPoint(label->WorldPoint());
    if (screen.z <= camera->nearClipPlane) continue;
    placedLabels.push_back({screen.z, label, Vector2(screen)});
  }
  // Far labels first, so nearer ones cover them.
  std::sort(placedLabels.begin(), placedLabels.end(),
            [](const PlacedLabel& a, const PlacedLabel& b) { return a.depth > b.depth; });
  const float scale = LabelScale(width, height);
  for (const PlacedLabel& placed : placedLabels) {
    const WorldLabel& label = *placed.label;
    UiTextQuad text;
    text.text = label.text;
    text.pixelSize = label.fontSize * scale;
    text.bold = label.bold;
    text.outline = label.outline ? std::max(1.0f, label.fontSize * scale * 0.09f) : 0;
    text.shrinkToFit = false;
    float textWidth = 0, textHeight = 0;
    const bool hasText = uiRenderer.TextSize(text, &textWidth, &textHeight);
    // The content: the icon, a gap, the text; the bubble pads it.
    const bool hasIcon = !label.icon.empty();
    const float iconSide =
        hasIcon ? (label.iconSize > 0 ? label.iconSize * scale : std::max(textHeight, label.fontSize * scale) * 1.4f)
                : 0;
    const float gap = hasIcon && hasText ? 8 * scale : 0;
    const float contentW = (hasText ? textWidth : 0) + iconSide + gap;
    const float contentH = std::max(hasText ? textHeight : 0.0f, iconSide);
    const bool hasContent = hasText || hasIcon;
    // What the label covers: its bubble or its ring, whichever is larger.
    const float padX = 18 * scale, padY = 10 * scale;
    float halfW = hasContent ? contentW * 0.5f + (label.bubbleColor.a > 0 ? padX : 0) : 0;
    float halfH = hasContent ? contentH * 0.5f + (label.bubbleColor.a > 0 ? padY : 0) : 0;
    if (label.ringFill >= 0) {
      halfW = std::max(halfW, label.ringDiameter * scale * 0.5f);
      halfH = std::max(halfH, label.ringDiameter * scale * 0.5f);
    }
    if (halfW <= 0 || halfH <= 0) continue;
    // A label whose point has left the screen goes with it; one that only reaches over the edge
    // is pushed back inside, so it is never cut.
    const Vector2 point = placed.screen;
    if (point.x < 0 || point.x > width || point.y < 0 || point.y > height) continue;
    const float margin = kEdgeMargin * scale;
    Vector2 centre = point;
    centre.x = std::clamp(centre.x, halfW + margin, std::max(halfW + margin, width - halfW - margin));
    centre.y = std::clamp(centre.y, halfH + margin, std::max(halfH + margin, height - halfH - margin));
    const Rect covered{centre.x - halfW, centre.y - halfH, halfW * 2, halfH * 2};
    float nearest = kFadeDistance * scale;
    for (const Rect& rect : keepOut) nearest = std::min(nearest, Gap(covered, rect));
    const float alpha = label.opacity * std::clamp(nearest / (kFadeDistance * scale), 0.0f, 1.0f);
    if (alpha <= 0.01f) continue;
    const auto faded = [alpha](Color c) {
      c.a *= alpha;
      return c;
    };
    text.color = faded(label.color);
    text.outlineColor = faded(label.outlineColor);
    drawnLabelRects.push_back(covered);

    if (label.bubbleColor.a > 0 && hasContent) {
      UiShapeQuad bubble;
      bubble.rect = Rect{centre.x - contentW * 0.5f - padX, centre.y - contentH * 0.5f - padY, contentW + padX * 2,
                         contentH + padY * 2};
      bubble.color = faded(label.bubbleColor);
      bubble.cornerRadius = bubble.rect.height * 0.5f;
      uiRenderer.AddShape(bubble);
    }
    if (label.ringFill >= 0) {
      const float diameter = label.ringDiameter * scale;
      UiShapeQuad ring;
      ring.rect = Rect{centre.x - diameter * 0.5f, centre.y - diameter * 0.5f, diameter, diameter};
      ring.shape = UiShape::Ring;
      ring.thickness = diameter * 0.16f;
      ring.color = faded(label.ringTrackColor);
      uiRenderer.AddShape(ring);
      ring.color = faded(label.ringColor);
      ring.fill = UiFill::Radial360;
      ring.fillOrigin = 2;  // from the top, like a clock
      ring.fillClockwise = true;
      ring.fillAmount = std::clamp(label.ringFill, 0.0f, 1.0f);
      uiRenderer.AddShape(ring);
    }
    const float left = centre.x - contentW * 0.5f;
    if (hasIcon)
      DrawSprite(label.icon, Rect{left, centre.y - iconSide * 0.5f, iconSide, iconSide}, faded(Color(1, 1, 1, 1)), 0);
    if (hasText) {
      text.rect = Rect{left + iconSide + gap, centre.y - textHeight * 0.5f, textWidth, textHeight};
      uiRenderer.AddText(text);
    }
    lastStats.labels += 1;
  }
}

}  // namespace platform
