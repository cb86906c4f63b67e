// Particles drawn as pictures: world particles without a shape, and UI particles.
#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiGeometry.h"

namespace platform {
namespace {

// Fades out over the last quarter second of a particle's life.
float Fade(const Particle& particle) { return std::clamp(particle.remainingLifetime / 0.25f, 0.0f, 1.0f); }

// Works channel by channel, alpha included: white leaves a colour as it is, and a tint with alpha
// 0.5 halves its opacity.
Color Multiply(const Color& a, const Color& b) { return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a); }

// Only the topmost ancestor is asked, so a Canvas on an object in between is not found and the
// result can be null.
const Canvas* RootCanvas(const GameObject& object) {
  const GameObject* root = &object;
  while (root->parent()) root = root->parent();
  return root->GetComponent<Canvas>();
}

}  // namespace

// Both particle passes end here with the fade already in the tint's alpha. An empty id gives a
// plain ellipse, a recipe with layers goes to DrawPictureLayers, and any other recipe becomes one
// shape with an optional glyph over it.
void FrameRenderer::DrawSprite(const std::string& sprite, const Rect& rect, const Color& tint, float rotation) {
  if (sprite.empty()) {
    UiShapeQuad dot;
    dot.rect = rect;
    dot.shape = UiShape::Ellipse;
    dot.color = tint;
    uiRenderer.AddShape(dot);
    return;
  }
  const SpriteRecipe& recipe = spriteRecipes.Find(sprite);
  if (!recipe.layers.empty()) {
    DrawPictureLayers(recipe, rect, tint, rotation);
    return;
  }
  const float shortSide = std::min(rect.width, rect.height);
  UiShapeQuad quad;
  quad.rect = rect;
  quad.rotation = rotation;
  quad.shape = recipe.shape;
  quad.color = Multiply(recipe.color, tint);
  // Recipe measures are fractions of the shorter side, so pictures keep their look at any size: a
  // radius of 0.25 in a 40 x 20 rectangle is 5 pixels.
  quad.cornerRadius = recipe.cornerRadius * shortSide;
  quad.thickness = recipe.thickness * shortSide;
  uiRenderer.AddShape(quad);
  if (recipe.glyph.empty()) return;
  UiTextQuad glyph;
  glyph.rect = rect;
  glyph.rotation = rotation;
  glyph.text = recipe.glyph;
  // A glyph standing alone takes the whole tint. Over a shape it keeps its own colour, so it stays
  // distinct from the tinted shape, and takes only the alpha to fade along with it.
  glyph.color = recipe.shape == UiShape::None ? Multiply(recipe.glyphColor, tint)
                                              : Multiply(recipe.glyphColor, Color(1, 1, 1, tint.a));
  glyph.pixelSize = shortSide * recipe.glyphSize;
  glyph.bold = true;
  glyph.shrinkToFit = false;
  uiRenderer.AddText(glyph);
}

void FrameRenderer::DrawPictureLayers(const SpriteRecipe& recipe, const Rect& rect, const Color& tint, float rotation) {
  // Indexed by the layer's PictureShape value, so the order here has to follow that enum, and a
  // new value there needs an entry.
  static const UiShape kShapes[] = {UiShape::RoundedRect, UiShape::Ellipse, UiShape::Ring, UiShape::Diamond,
                                    UiShape::None};
  const float radians = glm::radians(rotation);
  const float cosine = std::cos(radians), sine = std::sin(radians);
  const Vector2 centre(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f);
  for (const PictureLayer& layer : recipe.layers) {
    // The layer's own centre turns with the whole picture about the picture's centre.
    Vector2 offset(rect.x + (layer.x + layer.width * 0.5f) * rect.width - centre.x,
                   rect.y + (layer.y + layer.height * 0.5f) * rect.height - centre.y);
    // In a 100 x 100 picture at the origin, a layer with x, y, width and height all 0.5 has its
    // centre at (75, 75), an offset of (25, 25). A quarter turn makes that (-25, 25), so the
    // layer's box starts at (0, 50).
    offset = Vector2(offset.x * cosine - offset.y * sine, offset.x * sine + offset.y * cosine);
    const float width = layer.width * rect.width, height = layer.height * rect.height;
    const Rect box{centre.x + offset.x - width * 0.5f, centre.y + offset.y - height * 0.5f, width, height};
    const float shortSide = std::min(width, height);
    UiShapeQuad quad;
    quad.rect = box;
    // Moving the centre does not turn the layer itself, so the picture's rotation is added to the
    // layer's own.
    quad.rotation = rotation + layer.rotation;
    quad.shape = kShapes[static_cast<size_t>(layer.shape)];
    quad.color = Multiply(layer.color, tint);
    quad.cornerRadius = 0.3f * shortSide;
    quad.thickness = 0.18f * shortSide;
    uiRenderer.AddShape(quad);
    if (layer.glyph.empty()) continue;
    UiTextQuad glyph;
    glyph.rect = box;
    glyph.rotation = quad.rotation;
    glyph.text = layer.glyph;
    glyph.color = Multiply(layer.glyphColor, Color(1, 1, 1, tint.a));
    glyph.pixelSize = shortSide * (layer.shape == PictureShape::None ? 0.95f : 0.6f);
    glyph.bold = true;
    glyph.shrinkToFit = false;
    uiRenderer.AddText(glyph);
  }
}

void FrameRenderer::DrawWorldSprites(int, int) {
  const Camera* camera = Camera::main();
  if (!camera) return;
  const Vector3 up = camera->transform().up();
  for (const ParticleSystem* system : ParticleSystem::All()) {
    // ShapeKind::Count stands for having no shape; systems with a real one are left out here, as
    // are those in UI space.
    if (system->uiSpace || system->mesh != ShapeKind::Count || system->particleCount() == 0) continue;
    const GameObject* owner = system->gameObject();
    if (!owner || !owner->activeInHierarchy()) continue;
    for (const Particle& particle : system->GetParticles()) {
      const Vector3 world = system->WorldPosition(particle);
      const Vector3 centre = camera->WorldToScreenPoint(world);
      // Particles at or before the near plane are dropped, since a point behind the camera has no
      // meaningful place on the screen.
      if (centre.z <= camera->nearClipPlane) continue;
      // The particle's size in the world, measured on the screen where it stands.
      const Vector3 top = camera->WorldToScreenPoint(world + up * particle.size);
      // Measuring along the camera's up direction gives the size after perspective. If the centre
      // lands at y = 300 and the top at 312, the picture is a 12 pixel square from 294 to 306.
      const float pixels = glm::length(Vector2(top) - Vector2(centre));
      if (pixels < 1) continue;
      Color tint = particle.color;
      tint.a *= Fade(particle);
      DrawSprite(system->sprite, Rect{centre.x - pixels * 0.5f, centre.y - pixels * 0.5f, pixels, pixels}, tint,
                 particle.rotation);
      lastStats.spriteParticles += 1;
    }
  }
}

// Positions go from the owner's rectangle to the canvas and then to the screen, while sizes only
// take the canvas scale: size 10 at a scale of 1.5 covers 15 pixels. A system whose owner has no
// RectTransform, or whose root has no Canvas, draws nothing.
void FrameRenderer::DrawUiParticles() {
  for (const ParticleSystem* system : ParticleSystem::All()) {
    if (!system->uiSpace || system->particleCount() == 0) continue;
    const GameObject* owner = system->gameObject();
    if (!owner || !owner->activeInHierarchy()) continue;
    const RectTransform* rect = owner->rectTransform();
    const Canvas* canvas = RootCanvas(*owner);
    if (!rect || !canvas) continue;
    const UiPlacement placement = PlacementOf(*rect);
    const float pixelsPerUnit = canvas->scaleFactor();
    for (const Particle& particle : system->GetParticles()) {
      const Vector2 at = canvas->CanvasToScreen(placement.ToCanvas(Vector2(particle.position)));
      const float pixels = particle.size * pixelsPerUnit;
      Color tint = particle.color;
      tint.a *= Fade(particle);
      DrawSprite(system->sprite, Rect{at.x - pixels * 0.5f, at.y - pixels * 0.5f, pixels, pixels}, tint,
                 particle.rotation);
      lastStats.spriteParticles += 1;
    }
  }
}

}  // namespace platform
