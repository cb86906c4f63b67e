// Frame drawing order: world, floating labels, screen interface.
#include "platform/sdl/FrameRenderer.h"

#include <algorithm>
#include <chrono>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/WorldLabel.h"

namespace platform {
namespace {

// Pixels per canvas unit for labels over the world: the 1080 x 1920 reference fitted inside.
float LabelScale(int width, int height) {
  return std::min(static_cast<float>(width) / 1080.0f, static_cast<float>(height) / 1920.0f);
}

}  // namespace

bool FrameRenderer::Init(std::string* error) {
  if (!world.Init(error)) return false;
  if (!textCache.Init(error)) return false;
  return uiRenderer.Init(textCache, error);
}

void FrameRenderer::Render(Engine& engine, int width, int height) {
  const auto start = std::chrono::steady_clock::now();
  lastStats = Stats{};
  spriteRecipes.SetPictures(engine.GetSystem<SpritePictures>());
  world.Draw(Camera::main(), width, height);
  lastStats.world = world.stats();
  uiRenderer.Begin(width, height);
  DrawWorldSprites(width, height);
  DrawLabels(width, height);
  DrawCanvas(engine);
  DrawUiParticles();
  uiRenderer.End();
  textCache.EndFrame();
  lastStats.uiQuads = uiRenderer.quadCount();
  lastStats.uiDrawCalls = uiRenderer.drawCalls();
  lastStats.cpuMilliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void FrameRenderer::DrawLabels(int width, int height) {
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
    const float alpha = label.opacity;
    const auto faded = [alpha](Color c) {
      c.a *= alpha;
      return c;
    };
    UiTextQuad text;
    text.text = label.text;
    text.color = faded(label.color);
    text.outlineColor = faded(label.outlineColor);
    text.pixelSize = label.fontSize * scale;
    text.bold = label.bold;
    text.outline = label.outline ? std::max(1.0f, label.fontSize * scale * 0.09f) : 0;
    text.shrinkToFit = false;
    float textWidth = 0, textHeight = 0;
    const bool hasText = uiRenderer.TextSize(text, &textWidth, &textHeight);
    const Vector2 centre = placed.screen;

    if (label.bubbleColor.a > 0 && hasText) {
      const float padX = 18 * scale, padY = 10 * scale;
      UiShapeQuad bubble;
      bubble.rect = Rect{centre.x - textWidth * 0.5f - padX, centre.y - textHeight * 0.5f - padY, textWidth + padX * 2,
                         textHeight + padY * 2};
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
    if (hasText) {
      text.rect = Rect{centre.x - textWidth * 0.5f, centre.y - textHeight * 0.5f, textWidth, textHeight};
      uiRenderer.AddText(text);
    }
    lastStats.labels += 1;
  }
}

}  // namespace platform
