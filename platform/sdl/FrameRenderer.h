// Everything drawn in one frame: the world, the labels over it and the screen interface.
#pragma once

#include <string>
#include <vector>

#include "platform/RectTransform.h"
#include "platform/sdl/BackBufferAge.h"
#include "platform/sdl/ChangedArea.h"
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
    bool skipped = false;        // the frame was the same as the last one and was not drawn
    int redrawnPixels = 0;       // pixels of the parts drawn again (all of them on a whole frame)
    int parts = 0;               // parts of the screen drawn, each in a scissor (0: drawn whole)
    int copiedPixels = 0;        // pixels copied between the back buffer and the kept picture
    bool worldCovered = false;   // an opaque cover hid the world and everything drawn before it
  };

  FrameRenderer();
  ~FrameRenderer();  // out of line: the draw list's item type is only declared here

  bool Init(std::string* error);
  // Draws a frame of `width` x `height` pixels into the window's back buffer and returns true.
  // With `skipUnchanged`, only the part of the screen where something changed since the last
  // frame is drawn again, over what the back buffer still holds when the window system says so,
  // else over a copy of the picture kept in a framebuffer of the renderer's own; a frame that
  // would draw the same picture is not drawn at all: false is returned, and the picture on
  // screen is already right.
  bool Render(Engine& engine, int width, int height, bool skipUnchanged = false);
  // The window presented the back buffer (after Render, before the next one).
  void Presented();
  // The next frame is drawn even when unchanged (the window's contents were lost or shown again).
  void Invalidate() { keptValid = shownValid = false; }
  // Off: parts are always drawn over the kept picture, even where the back buffer keeps its
  // contents (for tests and benchmarks of that path).
  bool useBackBufferAge = true;
  const Stats& stats() const { return lastStats; }
  // Frames drawn and frames skipped as unchanged since start.
  int64_t framesDrawn() const { return drawnCount; }
  int64_t framesSkipped() const { return skippedCount; }
  // The share of the screen the drawn frames drew again, on average (1: every frame whole).
  double redrawnShare() const { return drawnCount > 0 ? redrawnShareSum / static_cast<double>(drawnCount) : 0; }

  TextCache& texts() { return textCache; }
  WorldRenderer& worldRenderer() { return world; }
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
  // Makes the kept picture's framebuffer for this size; true when it was made anew (empty).
  bool EnsureTarget(int width, int height);
  // Copies the back buffer to the kept picture or back, all of it or a box.
  void CopyPicture(bool toKept, const PixelBox* box);
  // Starts drawing into the back buffer: the whole screen, or only inside the box, first
  // copying the kept picture back when `restore`.
  void StartDrawing(const PixelBox* scissor, bool restore);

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
  std::vector<UiDrawItem> drawItems;
  // Where the world's changes cannot be seen this frame: inside opaque pictures of the interface.
  std::vector<ChangedArea::Box> hiddenWorld;
  // The kept picture: what the window showed after the last frame drawn with skipUnchanged.
  GLuint framebuffer = 0, colourBuffer = 0;
  GLenum colourFormat = GL_RGBA8;
  int targetWidth = 0, targetHeight = 0;
  bool keptValid = false;
  bool shownValid = false;  // the window shows the last prepared frame
  int wholeStreak = 0;      // frames in a row drawn whole
  bool drawingStarted = false;
  bool worldCovered = false;  // the frame prepared last lies under an opaque cover of the screen
  BackBufferAge backBufferAge;
  bool ageDetected = false;
  PresentedChanges presented;
  int64_t drawnCount = 0, skippedCount = 0;
  double redrawnShareSum = 0;
  std::vector<Rect> keepOut;
  std::vector<Rect> drawnLabelRects;
  Stats lastStats;
};

}  // namespace platform
