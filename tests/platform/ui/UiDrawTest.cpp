// The draw list the renderer reads, text revisions and the shapes of filled images.
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/SpriteSizes.h"
#include "platform/ui/Text.h"

namespace {

using platform::GameObject;
using platform::Vector2;

// Checks what the UI system hands to the renderer: which graphics are drawn, in what order, and
// with what colour, place and clip. The tests build widgets with the fixture's helpers, then read
// CollectDrawList, often again after a change without running another frame. Two tests leave the
// list mostly aside and ask a Text for its revision and an Image for its fill shape. Expected
// positions are in canvas units around the canvas centre at (540, 960).
class UiDrawTest : public UiFixture {
 protected:
  std::vector<std::string> DrawnNames() {
    std::vector<std::string> names;
    for (const auto& item : ui->CollectDrawList()) names.push_back(item.graphic->gameObject()->name);
    return names;
  }
  // Returns a pointer into the caller's list, so that list must be kept in a variable while the
  // item is used. The result is null for a graphic that is not drawn, and the tests dereference it
  // directly, so ask only for names that are in the list.
  const platform::UiDrawItem* ItemOf(const std::vector<platform::UiDrawItem>& items, const std::string& name) {
    for (const auto& item : items) {
      if (item.graphic->gameObject()->name == name) return &item;
    }
    return nullptr;
  }
};

TEST_F(UiDrawTest, ItemsComeBackToFrontByCanvasOrderThenHierarchy) {
  // Created first but with the higher order, so its image must still come last.
  platform::Canvas* top = MakeCanvas("Top", 5);
  platform::Canvas* hud = MakeCanvas("Hud", 0);
  MakeImage(top->gameObject(), "Toast", {0, 0}, {10, 10});
  platform::Image* panel = MakeImage(hud->gameObject(), "Panel", {0, 0}, {100, 100});
  MakeImage(panel->gameObject(), "Icon", {0, 0}, {10, 10});
  auto* label = MakeBox(panel->gameObject(), "Label", {0, 0}, {50, 20})->AddComponent<platform::Text>();
  label->text = "12/40";
  MakeImage(hud->gameObject(), "Bar", {0, 0}, {10, 10});
  // This text has a colour but no string. Like the inactive object and the disabled image below,
  // it must not reach the list.
  auto* empty = MakeBox(hud->gameObject(), "EmptyText", {0, 0}, {10, 10})->AddComponent<platform::Text>();
  empty->color = platform::Color(1, 0, 0);
  MakeImage(hud->gameObject(), "Hidden", {0, 0}, {10, 10})->gameObject()->SetActive(false);
  MakeImage(hud->gameObject(), "Disabled", {0, 0}, {10, 10})->SetEnabled(false);
  Frame();
  // Within a canvas a parent comes before its children, and a whole branch before the next
  // sibling: Panel, then Icon and Label inside it, then Bar.
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Panel", "Icon", "Label", "Bar", "Toast"}));
  const auto items = ui->CollectDrawList();
  ASSERT_NE(ItemOf(items, "Label")->text, nullptr);
  EXPECT_EQ(ItemOf(items, "Label")->image, nullptr);
  EXPECT_EQ(ItemOf(items, "Toast")->sortingOrder, 5);
}

TEST_F(UiDrawTest, ColourCombinesGroupAlphaAndButtonTint) {
  platform::Canvas* canvas = MakeCanvas("Canvas");
  GameObject* popup = MakeBox(canvas->gameObject(), "Popup", {0, 0}, {600, 600});
  // The two nested groups multiply: 0.5 * 0.5 gives 0.25 for all that is inside the card.
  popup->AddComponent<platform::CanvasGroup>()->alpha = 0.5f;
  GameObject* card = MakeBox(popup, "Card", {0, 0}, {500, 500});
  card->AddComponent<platform::CanvasGroup>()->alpha = 0.5f;
  platform::Button* ok = MakeButton(card, "Ok", {0, 0}, {200, 100}, nullptr);
  auto* okImage = ok->gameObject()->GetComponent<platform::Image>();
  okImage->color = platform::Color(0.5f, 1, 1, 0.8f);
  auto* okLabel = MakeBox(ok->gameObject(), "OkLabel", {0, 0}, {200, 100})->AddComponent<platform::Text>();
  okLabel->text = "OK";
  Frame();
  auto items = ui->CollectDrawList();
  // The image's own alpha of 0.8 is multiplied by the groups' 0.25, giving 0.2; the label starts
  // from 1 and ends at 0.25.
  EXPECT_FLOAT_EQ(ItemOf(items, "Ok")->color.a, 0.8f * 0.25f);
  EXPECT_FLOAT_EQ(ItemOf(items, "Ok")->color.r, 0.5f);
  EXPECT_FLOAT_EQ(ItemOf(items, "OkLabel")->color.a, 0.25f);

  Press({540, 960});
  items = ui->CollectDrawList();
  // The tint multiplies the image's own red of 0.5 instead of replacing it.
  EXPECT_FLOAT_EQ(ItemOf(items, "Ok")->color.r, 0.5f * ok->pressedColor.r);
  EXPECT_FLOAT_EQ(ItemOf(items, "OkLabel")->color.r, 1);  // the tint is for the target graphic only
  Release({540, 960});
  ok->interactable = false;
  items = ui->CollectDrawList();
  // The image's own green is 1, so the product is the disabled colour's green itself.
  EXPECT_FLOAT_EQ(ItemOf(items, "Ok")->color.g, ok->disabledColor.g);

  popup->GetComponent<platform::CanvasGroup>()->alpha = 0;  // faded out: nothing is drawn
  EXPECT_TRUE(DrawnNames().empty());
  // The card now counts only its own alpha of 0.5, so its contents show again although the popup
  // is still at 0. Popup and Card have no graphic and therefore never appear by name.
  card->GetComponent<platform::CanvasGroup>()->ignoreParentGroups = true;
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Ok", "OkLabel"}));
}

TEST_F(UiDrawTest, GeometryIsInCanvasUnitsWithScaleRotationAndClip) {
  // Half of the 1080 x 1920 reference, so one canvas unit is half a pixel and the two kinds of
  // coordinates cannot be mixed up unnoticed.
  engine.input.screenSize = {540, 960};
  platform::Canvas* canvas = MakeCanvas("Canvas");
  platform::Image* window = MakeImage(canvas->gameObject(), "Window", {0, 0}, {400, 400});
  window->gameObject()->AddComponent<platform::RectMask2D>();
  // At half scale the window of 400 is 200 units wide and covers x from 440 to 640, which is the
  // clip expected below.
  window->gameObject()->rectTransform()->localScale = platform::Vector3(0.5f, 0.5f, 1);  // popup tween halfway
  platform::Image* spinner = MakeImage(window->gameObject(), "Spinner", {100, 0}, {100, 100});
  spinner->gameObject()->rectTransform()->SetLocalEulerAngles({0, 0, 30});
  spinner->gameObject()->rectTransform()->localScale = platform::Vector3(-1, 1, 1);
  // The offset of 500 shrinks to 250, so this image is centred at 790 and begins at 765, well past
  // the window's right edge at 640.
  MakeImage(window->gameObject(), "Outside", {500, 0}, {100, 100});
  Frame();
  const auto items = ui->CollectDrawList();
  ASSERT_EQ(items.size(), 2u);  // the outside image is clipped away
  const platform::UiDrawItem& item = *ItemOf(items, "Spinner");
  // The parent's scale applies to the offset as well as the size: 100 becomes 50, and the centre
  // lies at 590. In pixels that is 295.
  EXPECT_NEAR(item.rect.center().x, 540 + 50, 1e-3f);
  EXPECT_NEAR(item.rect.width, 50, 1e-3f);
  EXPECT_NEAR(item.rotation, 30, 1e-3f);
  // The negative x scale is reported as a flag, while the width above stays positive.
  EXPECT_TRUE(item.mirrored);
  EXPECT_NEAR(item.scale.y, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(item.pixelsPerUnit, 0.5f);
  EXPECT_NEAR(item.ScreenRect().center().x, 295, 1e-3f);
  ASSERT_TRUE(item.clipped);
  EXPECT_NEAR(item.clip.x, 440, 1e-3f);
  EXPECT_NEAR(item.clip.width, 200, 1e-3f);
  EXPECT_NEAR(item.ScreenClip().width, 100, 1e-3f);
}

TEST_F(UiDrawTest, TextRevisionChangesOnlyWithWhatIsVisible) {
  platform::Canvas* canvas = MakeCanvas("Canvas");
  GameObject* box = MakeBox(canvas->gameObject(), "Label", {0, 0}, {300, 80});
  auto* label = box->AddComponent<platform::Text>();
  EXPECT_FALSE(label->raycastTarget);
  label->text = "Gold";
  uint64_t seen = label->revision();
  EXPECT_EQ(label->revision(), seen);
  // The changes pile up on one label, so each must differ from the state the earlier ones left.
  // The last one widens the box from 300 to 320 and must count although no field of the text
  // itself changes.
  const std::vector<void (*)(platform::Text&, GameObject&)> changes = {
      [](platform::Text& t, GameObject&) { t.text = "Gold!"; },
      [](platform::Text& t, GameObject&) { t.color.a = 0.5f; },
      [](platform::Text& t, GameObject&) { t.fontSize = 48; },
      [](platform::Text& t, GameObject&) { t.bold = true; },
      [](platform::Text& t, GameObject&) { t.outline = true; },
      [](platform::Text& t, GameObject&) { t.outlineColor = platform::Color(0, 0, 0); },
      [](platform::Text& t, GameObject&) { t.outlineWidth = 5; },
      [](platform::Text& t, GameObject&) { t.alignment = platform::Alignment::LowerRight; },
      [](platform::Text& t, GameObject&) { t.wrap = false; },
      [](platform::Text&, GameObject& o) {
        o.rectTransform()->SetSizeDelta({320, o.rectTransform()->sizeDelta.y});
      },
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    changes[i](*label, *box);
    const uint64_t now = label->revision();
    // Only a difference from the previous number is required, not a step of a certain size.
    EXPECT_NE(now, seen) << "change " << i;
    seen = now;
  }
  box->rectTransform()->SetAnchoredPosition({50, 50});  // moving is not a change of the glyphs
  // Assigning an equal string must not count either: the content decides, not the assignment.
  label->text = std::string("Gold!");
  EXPECT_EQ(label->revision(), seen);
}

// Points are in fractions of the image, with (0, 0) at the bottom left and (1, 1) at the top
// right. Their order matters, because the test compares them one by one.
struct FillCase {
  const char* label;
  platform::Image::FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  std::vector<Vector2> shape;
};

TEST_F(UiDrawTest, FilledImagesGiveTheShapeTheRendererDraws) {
  using Method = platform::Image::FillMethod;
  // Radial shapes start at the pivot and add a point at each corner the sweep passes. A clockwise
  // quarter from the top goes from the centre to the top middle, the corner (1, 1) and the right
  // middle. Radial 90 at half stops on the diagonal, which leaves a triangle.
  const FillCase cases[] = {
      {"horizontal from the left", Method::Horizontal, 0, true, 0.25f, {{0, 0}, {0.25f, 0}, {0.25f, 1}, {0, 1}}},
      {"horizontal from the right", Method::Horizontal, 1, true, 0.25f, {{0.75f, 0}, {1, 0}, {1, 1}, {0.75f, 1}}},
      {"vertical from the bottom", Method::Vertical, 0, true, 0.5f, {{0, 0}, {1, 0}, {1, 0.5f}, {0, 0.5f}}},
      {"radial 360 clockwise from the top",
       Method::Radial360,
       2,
       true,
       0.25f,
       {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0.5f}}},
      {"radial 360 counter-clockwise from the top",
       Method::Radial360,
       2,
       false,
       0.25f,
       {{0.5f, 0.5f}, {0.5f, 1}, {0, 1}, {0, 0.5f}}},
      {"radial 360 half from the bottom",
       Method::Radial360,
       0,
       true,
       0.5f,
       {{0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {0, 1}, {0.5f, 1}}},
      {"radial 90 about the bottom-left", Method::Radial90, 0, true, 0.5f, {{0, 0}, {0, 1}, {1, 1}}},
      {"radial 180 about the bottom", Method::Radial180, 0, true, 0.5f, {{0.5f, 0}, {0, 0}, {0, 1}, {0.5f, 1}}},
  };
  platform::Canvas* canvas = MakeCanvas("Canvas");
  platform::Image* image = MakeImage(canvas->gameObject(), "Fill", {0, 0}, {100, 100});
  image->type = platform::Image::Type::Filled;
  // One image serves all cases, so each case sets all four fill fields and inherits nothing.
  for (const FillCase& c : cases) {
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->fillAmount = c.amount;
    const std::vector<Vector2> shape = image->FillShape();
    // Must stop the test on a mismatch, since the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(shape.size(), c.shape.size()) << c.label;
    for (size_t i = 0; i < shape.size(); ++i) {
      EXPECT_NEAR(shape[i].x, c.shape[i].x, 1e-4f) << c.label << " point " << i;
      EXPECT_NEAR(shape[i].y, c.shape[i].y, 1e-4f) << c.label << " point " << i;
    }
  }
  // Amounts outside 0 to 1 are accepted: 1.5 gives a shape of four points, and -0.1 gives none.
  image->fillAmount = 1.5f;
  EXPECT_EQ(image->FillShape().size(), 4u);
  image->fillAmount = -0.1f;
  EXPECT_TRUE(image->FillShape().empty());
  EXPECT_TRUE(DrawnNames().empty());  // an empty fill is not drawn
}

TEST_F(UiDrawTest, NativeSizeAndPreservedAspectUseTheSpriteTable) {
  // The sprite table is not part of the fixture, so the entry would stay for later tests without
  // the Clear at the end.
  platform::SpriteSizes::Set("icon_gem", {64, 32});
  platform::Canvas* canvas = MakeCanvas("Canvas");
  platform::Image* gem = MakeImage(canvas->gameObject(), "Gem", {0, 0}, {10, 10});
  gem->sprite = "icon_gem";
  // Pulls the anchors apart, which would add part of the canvas to the size. SetNativeSize must
  // still arrive at exactly 64 x 32, and the 200 x 200 set further down relies on the stretch
  // being gone.
  gem->gameObject()->rectTransform()->SetAnchorMax({1, 1});
  gem->SetNativeSize();
  EXPECT_EQ(gem->gameObject()->rectTransform()->rect().width, 64);
  EXPECT_EQ(gem->gameObject()->rectTransform()->rect().height, 32);
  EXPECT_EQ(platform::SpriteSizes::Get("unknown"), Vector2(100, 100));

  gem->gameObject()->rectTransform()->SetSizeDelta({200, 200});
  gem->preserveAspect = true;
  // The sprite is twice as wide as high, so inside the 200 x 200 box it is drawn at 200 x 100 and
  // stays centred.
  const platform::Rect drawn = ui->CollectDrawList().front().rect;
  EXPECT_NEAR(drawn.width, 200, 1e-3f);
  EXPECT_NEAR(drawn.height, 100, 1e-3f);
  EXPECT_NEAR(drawn.center().y, 960, 1e-3f);
  platform::SpriteSizes::Clear();
}

}  // namespace
