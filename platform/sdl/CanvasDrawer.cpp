// The screen interface: the UI system's draw list turned into shapes and texts.
#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace platform {
namespace {

// Turns the interface's collected items into quads for uiRenderer, in list order and after any
// labels over the world. An item with an image becomes a plain shape, a layered picture, or a
// recipe's shape with an optional glyph added after it; an item with text becomes one text quad.
// The clip is state held by uiRenderer, so it is set before an item's quads are added and cleared
// at the end.
UiFill FillOf(Image::FillMethod method) {
  switch (method) {
    case Image::FillMethod::Horizontal: return UiFill::Horizontal;
    case Image::FillMethod::Vertical: return UiFill::Vertical;
    case Image::FillMethod::Radial90: return UiFill::Radial90;
    case Image::FillMethod::Radial180: return UiFill::Radial180;
    case Image::FillMethod::Radial360: return UiFill::Radial360;
  }
  return UiFill::None;
}

// The same fill seen in a mirror: left and right swap, and sweeps turn the other way.
void Mirror(UiShapeQuad& quad) {
  // Radial90 swaps origins 0 with 3 and 1 with 2; the wider sweeps swap 1 with 3 and keep 0 and 2.
  // Vertical fills look the same in a left-right mirror.
  switch (quad.fill) {
    case UiFill::Horizontal: quad.fillOrigin = 1 - quad.fillOrigin; break;
    case UiFill::Radial90: quad.fillOrigin = 3 - quad.fillOrigin; break;
    case UiFill::Radial180:
    case UiFill::Radial360:
      if (quad.fillOrigin % 2 == 1) quad.fillOrigin = 4 - quad.fillOrigin;
      break;
    default: break;
  }
  // The comparison needs UiFill to list its radial kinds from Radial90 on.
  if (quad.fill >= UiFill::Radial90) quad.fillClockwise = !quad.fillClockwise;
}

Color Multiply(const Color& a, const Color& b) { return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a); }

// The alignment's number is row * 3 + column and must be 0 to 8: 5 gives column 2 (End) and row 1
// (Centre).
void Align(Alignment alignment, UiAlign* horizontal, UiAlign* vertical) {
  const int index = static_cast<int>(alignment);
  static const UiAlign kAcross[3] = {UiAlign::Start, UiAlign::Centre, UiAlign::End};
  *horizontal = kAcross[index % 3];
  *vertical = kAcross[index / 3];
}

}  // namespace

void FrameRenderer::DrawCanvas(const std::vector<UiDrawItem>& items) {
  for (const UiDrawItem& item : items) {
    if (item.clipped) {
      const Rect clip = item.ScreenClip();
      // Skipping here may leave the previous clip set, which is harmless because the next item
      // sets its own.
      if (clip.width <= 0 || clip.height <= 0) continue;
      uiRenderer.SetClip(&clip);
    } else {
      uiRenderer.SetClip(nullptr);
    }
    const Rect rect = item.ScreenRect();
    const float unitsToPixels = item.pixelsPerUnit;

    if (const Image* image = item.image) {
      UiShapeQuad quad;
      quad.rect = rect;
      quad.rotation = item.rotation;
      if (image->type == Image::Type::Filled) {
        quad.fill = FillOf(image->fillMethod);
        quad.fillAmount = image->VisibleFraction();
        // Brings any origin into 0..3, negative ones too: -1 becomes 3 and 6 becomes 2. Mirror's
        // subtractions come later and count on this.
        quad.fillOrigin = ((image->fillOrigin % 4) + 4) % 4;
        quad.fillClockwise = image->fillClockwise;
        if (quad.fillAmount <= 0) continue;
        if (quad.fillAmount >= 1) quad.fill = UiFill::None;
      }
      if (item.mirrored) Mirror(quad);
      const float shortSide = std::min(rect.width, rect.height);
      const SpriteRecipe* recipe = image->sprite.empty() ? nullptr : &spriteRecipes.Find(image->sprite);
      if (!recipe) {
        quad.color = item.color;
        // The smaller scale keeps corners round under uneven scaling: radius 10 at scale 2 by 1
        // and 1.5 pixels per unit gives 15.
        quad.cornerRadius = image->cornerRadius * std::min(item.scale.x, item.scale.y) * unitsToPixels;
        uiRenderer.AddShape(quad);
        continue;
      }
      if (!recipe->layers.empty()) {
        // Content pictures keep their own colours; the image's tint still fades them.
        const bool tinted = item.color.r < 0.99f || item.color.g < 0.99f || item.color.b < 0.99f;
        // Layers are drawn from the rectangle, colour and rotation, so a partial fill has no
        // effect on them.
        DrawPictureLayers(*recipe, rect, tinted ? item.color : Color(1, 1, 1, item.color.a), item.rotation);
        continue;
      }
      quad.color = Multiply(recipe->color, item.color);
      quad.shape = recipe->shape;
      // A positive radius on the image wins; otherwise the recipe's is a fraction of the short
      // side, so 0.25 of 80 pixels gives 20.
      quad.cornerRadius = image->cornerRadius > 0
                              ? image->cornerRadius * std::min(item.scale.x, item.scale.y) * unitsToPixels
                              : recipe->cornerRadius * shortSide;
      quad.thickness = recipe->thickness * shortSide;
      uiRenderer.AddShape(quad);
      if (!recipe->glyph.empty()) {
        UiTextQuad glyph;
        glyph.rect = rect;
        glyph.rotation = item.rotation;
        glyph.text = recipe->glyph;
        // A glyph-only sprite takes the image's tint; a glyph on a shape keeps its own colour.
        glyph.color = recipe->shape == UiShape::None ? Multiply(recipe->glyphColor, item.color)
                                                     : Multiply(recipe->glyphColor, Color(1, 1, 1, item.color.a));
        glyph.pixelSize = shortSide * recipe->glyphSize;
        glyph.bold = true;
        glyph.wrap = false;
        uiRenderer.AddText(glyph);
      }
    } else if (const Text* text = item.text) {
      UiTextQuad quad;
      quad.rect = rect;
      quad.rotation = item.rotation;
      quad.text = text->text;
      quad.color = item.color;
      // Text follows the vertical scale alone: size 24 at scale 1.5 and 2 pixels per unit gives
      // 72.
      quad.pixelSize = text->fontSize * item.scale.y * unitsToPixels;
      quad.bold = text->bold;
      if (text->outline) {
        quad.outline = std::max(1.0f, text->outlineWidth * item.scale.y * unitsToPixels);
        quad.outlineColor = text->outlineColor;
        // Fades the outline along with the letters: 0.8 under an item alpha of 0.5 becomes 0.4.
        quad.outlineColor.a *= item.color.a;
      }
      quad.wrap = text->wrap;
      Align(text->alignment, &quad.horizontal, &quad.vertical);
      uiRenderer.AddText(quad);
    }
  }
  // Without this, the interface particles Render draws next would inherit the last item's clip.
  uiRenderer.SetClip(nullptr);
}

}  // namespace platform
