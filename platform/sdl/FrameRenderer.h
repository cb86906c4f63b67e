// Everything drawn in one frame: the world, the labels over it and the screen interface.
#pragma once

#include <string>
#include <vector>

#include "platform/RectTransform.h"
#include "platform/sdl/SpriteRecipes.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/UiRenderer.h"
#include "platform/sdl/WorldRenderer.h"

namespace platform {

class Engine;
class WorldLabel;
struct UiDrawItem;

// Needs a current OpenGL 3.3 context for its whole life.
class FrameRenderer {
 public:
  struct Stats {
    WorldRenderer::Stats world;
    int uiQuads = 0;
    int uiDrawCalls = 0;
    int labels = 0;
    int spriteParticles = 0;     // world and UI particles drawn as pictures
    double cpuMilliseconds = 0;  // time spent issuing this frame's drawing
  };

  bool Init(std::string* error);
  // Draws a frame of `width` x `height` pixels into the current framebuffer.
  void Render(Engine& engine, int width, int height);
  const Stats& stats() const { return lastStats; }

  TextCache& texts() { return textCache; }
  UiRenderer& ui() { return uiRenderer; }
  SpriteRecipes& sprites() { return spriteRecipes; }
  // The last frame's interface rectangles that world labels keep clear of, and the rectangles of
  // the labels drawn (pixels, from the bottom left).
  const std::vector<Rect>& labelKeepOut() const { return keepOut; }
  const std::vector<Rect>& drawnLabels() const { return drawnLabelRects; }

 private:
  // World labels sit under the whole interface: they are pushed inside the screen's edges and
  // fade out near every visible interface picture.
  void DrawLabels(int width, int height, const std::vector<UiDrawItem>& items);
  // World particles without a shape, as pictures facing the screen under the labels.
  void DrawWorldSprites(int width, int height);
  // UI particles over the whole interface (ParticleDrawer.cpp).
  void DrawUiParticles();
  // A sprite id drawn into a screen rectangle, tinted.
  void DrawSprite(const std::string& sprite, const Rect& rect, const Color& tint, float rotation);
  // The layers of a content picture into a screen rectangle, tinted (ParticleDrawer.cpp).
  void DrawPictureLayers(const SpriteRecipe& recipe, const Rect& rect, const Color& tint, float rotation);
  // The UI system's draw list (CanvasDrawer.cpp).
  void DrawCanvas(const std::vector<UiDrawItem>& items);

  WorldRenderer world;
  TextCache textCache;
  UiRenderer uiRenderer;
  SpriteRecipes spriteRecipes;
  struct PlacedLabel {
    float depth;
    const WorldLabel* label;
    Vector2 screen;
  };
  std::vector<PlacedLabel> placedLabels;
  std::vector<Rect> keepOut;
  std::vector<Rect> drawnLabelRects;
  Stats lastStats;
};

}  // namespace platform
