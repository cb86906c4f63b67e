// Rectangles from anchors and pivots, canvas scaling, layout groups and scroll clamping.
#include <vector>

#include "UiFixture.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace {

using platform::GameObject;
using platform::Rect;
using platform::RectTransform;
using platform::Vector2;

// Compares field by field with a tolerance, as the rectangles come out of float sums and products;
// the label tells which case of a table failed.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& label) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << label;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << label;
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << label;
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << label;
}

class UiLayoutTest : public UiFixture {};

// One row of the anchor table: the inputs of a RectTransform, a uniform scale for x and y, and the
// rectangle they must give.
struct RectCase {
  const char* label;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  float scale;
  Rect expected;  // canvas units
};

// The size is the anchors' span of the parent plus sizeDelta, and the pivot lands at its own
// fraction of that span plus anchoredPosition. For the partial stretch, x 0.25..0.75 of 400 is
// 540..740 and y 0.5..1 of 200 is 1010..1110, so with the offset of 5 the rectangle is 545, 1015,
// 200, 100. For the insets, 400 - 20 = 380 wide about the centre 640 starts at 450.
TEST_F(UiLayoutTest, AnchorsPivotsAndStretchPlaceRectsOnTheCanvas) {
  // The parent covers x 440..840, y 910..1110 on the 1080 x 1920 canvas.
  platform::Canvas* canvas = MakeCanvas("Canvas");
  GameObject* parent = MakeBox(canvas->gameObject(), "Panel", {100, 50}, {400, 200});
  const RectCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, 1, {590, 985, 100, 50}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, 1, {450, 930, 100, 50}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, 1, {730, 1040, 100, 50}},
      {"top-left pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}, 1, {640, 960, 100, 50}},
      {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, 1, {440, 910, 400, 200}},
      {"stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, 1, {450, 930, 380, 160}},
      {"horizontal stretch bar", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 10}, {-40, 60}, 1, {460, 1020, 360, 60}},
      {"partial stretch, corner pivot", {0.25f, 0.5f}, {0.75f, 1}, {0, 0}, {5, 5}, {0, 0}, 1, {545, 1015, 200, 100}},
      {"scaled about the pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, 2, {540, 960, 200, 100}},
      {"scaled about a corner pivot", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 50}, 0.5f, {440, 910, 50, 25}},
  };
  for (const RectCase& c : cases) {
    GameObject* child = GameObject::Create(c.label, parent, true);
    RectTransform& rect = *child->rectTransform();
    // Every input is set for each case, so no expectation leans on what a new rect starts with.
    rect.SetAnchorMin(c.anchorMin);
    rect.SetAnchorMax(c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetAnchoredPosition(c.anchoredPosition);
    rect.SetSizeDelta(c.sizeDelta);
    // The scale works about the pivot: 100 x 50 doubled about the centre 640, 1010 covers 540..740
    // by 960..1060, while a corner pivot keeps that corner in place.
    rect.localScale = platform::Vector3(c.scale, c.scale, 1);
    ExpectRect(rect.CanvasRect(), c.expected, c.label);
    // The UI system's own placement (used for hit testing and drawing) agrees.
    ExpectRect(platform::PlacementOf(rect).UnrotatedRect(), c.expected, std::string(c.label) + " (placement)");
  }
}

TEST_F(UiLayoutTest, ChildrenOfAnEmptyScaledHolderFollowItsScale) {
  // Popups are often an empty holder scaled by a tween; its children must shrink with it.
  platform::Canvas* canvas = MakeCanvas("Canvas");
  // A holder of size 0 has nothing to shrink itself, so the scale must reach the child through the
  // transform and not through the holder's rectangle.
  GameObject* holder = MakeBox(canvas->gameObject(), "Holder", {0, 0}, {0, 0});
  holder->rectTransform()->localScale = platform::Vector3(0.5f, 0.5f, 1);
  GameObject* child = MakeBox(holder, "Child", {100, 0}, {100, 100});
  // The offset of 100 is halved along with the size: the child's centre is at 540 + 50 = 590, and
  // 50 x 50 around it starts at 565, 935.
  ExpectRect(child->rectTransform()->CanvasRect(), {565, 935, 50, 50}, "holder child");
  // Scale 0, where a popup's tween may begin, must give a width of exactly 0.
  holder->rectTransform()->localScale = platform::Vector3(0, 0, 1);
  EXPECT_EQ(child->rectTransform()->CanvasRect().width, 0);
}

TEST_F(UiLayoutTest, RotationAboutZCarriesChildrenAround) {
  platform::Canvas* canvas = MakeCanvas("Canvas");
  GameObject* wheel = MakeBox(canvas->gameObject(), "Wheel", {0, 0}, {400, 400});
  // A quarter turn takes the segment's offset from (100, 0) to (0, 100), which puts its centre at
  // 540, 1060.
  wheel->rectTransform()->SetLocalEulerAngles({0, 0, 90});
  GameObject* segment = MakeBox(wheel, "Segment", {100, 0}, {40, 20});
  const platform::UiPlacement placement = platform::PlacementOf(*segment->rectTransform());
  EXPECT_NEAR(placement.Center().x, 540, 1e-3f);
  EXPECT_NEAR(placement.Center().y, 1060, 1e-3f);
  EXPECT_NEAR(placement.RotationDegrees(), 90, 1e-3f);
  // Turned a quarter, the 40 x 20 segment is 20 wide and 40 tall on the canvas.
  ExpectRect(placement.Bounds(), {530, 1040, 20, 40}, "rotated bounds");
  // The two points are chosen to tell the turned shape from the unturned one. 15 above the centre
  // is inside only when the half height is 20, and 15 to the right is outside only when the half
  // width is 10; ignoring the rotation would swap both answers.
  EXPECT_TRUE(placement.Contains({540, 1075}));
  EXPECT_FALSE(placement.Contains({555, 1060}));
}

// One screen size with the match value and what must follow: the canvas size is the screen size
// divided by the scale factor, for example 1920 / 0.5625 = 3413.333.
struct ScaleCase {
  Vector2 screen;
  float match;
  float scaleFactor;
  Vector2 canvasSize;
};

TEST_F(UiLayoutTest, CanvasScalesTheReferenceResolutionToTheScreen) {
  const ScaleCase cases[] = {
      {{540, 960}, 0, 0.5f, {1080, 1920}},
      {{1080, 1920}, 0, 1, {1080, 1920}},
      {{1920, 1080}, 0, 1920.0f / 1080, {1080, 607.5f}},  // landscape matched by width
      {{1920, 1080}, 1, 1080.0f / 1920, {3413.333f, 1920}},
      {{1920, 1080}, 0.5f, 1, {1920, 1080}},
  };
  platform::Canvas* canvas = MakeCanvas("Canvas");
  // A 100 x 100 button in the top-right corner.
  GameObject* corner = MakeImage(canvas->gameObject(), "Corner", {0, 0}, {100, 100})->gameObject();
  // Anchored and pivoted at the top-right corner, the button has its centre 50 canvas units in
  // from both edges, whatever the canvas size.
  corner->rectTransform()->SetAnchors({1, 1});
  corner->rectTransform()->SetPivot({1, 1});
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
    engine.input.screenSize = c.screen;
    canvas->matchWidthOrHeight = c.match;
    Frame();
    EXPECT_NEAR(canvas->scaleFactor(), c.scaleFactor, 1e-4f);
    const Rect rect = canvas->gameObject()->rectTransform()->CanvasRect();
    EXPECT_NEAR(rect.width, c.canvasSize.x, 1e-2f);
    EXPECT_NEAR(rect.height, c.canvasSize.y, 1e-2f);
    // A point taken to the canvas and back must come out where it began, at every scale.
    EXPECT_NEAR(canvas->CanvasToScreen(canvas->ScreenToCanvas({123, 456})).y, 456, 1e-3f);
    const Vector2 center = CenterOf(corner);
    // The 50 units turn into pixels through the scale: on the 540 x 960 screen the centre is at
    // 540 - 25 = 515, 960 - 25 = 935.
    EXPECT_NEAR(center.x, c.screen.x - 50 * c.scaleFactor, 1e-2f);
    EXPECT_NEAR(center.y, c.screen.y - 50 * c.scaleFactor, 1e-2f);
    const std::vector<platform::RaycastHit> hits = ui->RaycastAll(center);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits.front().gameObject, corner);
    // 60 units to the left is 10 past the button's edge. The step is multiplied by the scale so
    // that the miss is equally narrow on each screen.
    EXPECT_TRUE(ui->RaycastAll(center + Vector2(-60, 0) * c.scaleFactor).empty());
  }
}

TEST_F(UiLayoutTest, VerticalGroupStacksActiveChildrenWithPaddingSpacingAndAlignment) {
  platform::Canvas* canvas = MakeCanvas("Canvas");
  GameObject* list = MakeBox(canvas->gameObject(), "List", {0, 0}, {300, 600});  // x 390..690, y 660..1260
  auto* group = list->AddComponent<platform::VerticalLayoutGroup>();
  // Left 10, right 20, top 30, bottom 40: four different values, so that a mixed-up side shows in
  // the expected numbers.
  group->padding = {10, 20, 30, 40};
  group->spacing = 5;
  group->childAlignment = platform::Alignment::UpperCenter;
  GameObject* a = MakeBox(list, "A", {0, 0}, {100, 50});
  // The inactive child is 500 tall on purpose: if it were counted, B would be pushed far below its
  // expected place and the preferred height would be wrong.
  GameObject* hidden = MakeBox(list, "Hidden", {0, 0}, {100, 500});
  hidden->SetActive(false);
  GameObject* b = MakeBox(list, "B", {0, 0}, {200, 60});
  Frame();
  // Inner width 270 from x 400; a 100 wide child is centred in it.
  ExpectRect(a->rectTransform()->CanvasRect(), {400 + 85, 1260 - 30 - 50, 100, 50}, "A");
  // B's top is one spacing under A's bottom: 1180 - 5 = 1175, less its height of 60 gives y 1115.
  // Being 200 wide it is centred with (270 - 200) / 2 = 35 on each side.
  ExpectRect(b->rectTransform()->CanvasRect(), {400 + 35, 1260 - 30 - 50 - 5 - 60, 200, 60}, "B");
  // The preferred width is that of the widest active child plus the side padding, 10 + 200 + 20,
  // and does not depend on the list's own 300.
  EXPECT_NEAR(group->PreferredSize().x, 230, 1e-3f);
  EXPECT_NEAR(group->PreferredSize().y, 30 + 50 + 5 + 60 + 40, 1e-3f);

  // Once stretched, the children fill the inner 270, so the right alignment has no room to act and
  // x stays 400. The lower alignment moves the block as a whole, and A, the first child, stays on
  // top.
  group->childAlignment = platform::Alignment::LowerRight;
  group->stretchChildren = true;
  Frame();
  ExpectRect(b->rectTransform()->CanvasRect(), {400, 660 + 40, 270, 60}, "B at the bottom, stretched");
  ExpectRect(a->rectTransform()->CanvasRect(), {400, 660 + 40 + 60 + 5, 270, 50}, "A above B");
}

TEST_F(UiLayoutTest, HorizontalGroupAndContentSizeFitter) {
  platform::Canvas* canvas = MakeCanvas("Canvas");
  GameObject* row = MakeBox(canvas->gameObject(), "Row", {0, 0}, {10, 10});
  // A pivot on the left edge keeps x 540 fixed while the fitter widens the row; with a centred
  // pivot the row would grow to both sides.
  row->rectTransform()->SetPivot({0, 0.5f});
  auto* group = row->AddComponent<platform::HorizontalLayoutGroup>();
  group->padding = {10, 10, 5, 5};
  group->spacing = 20;
  group->childAlignment = platform::Alignment::MiddleLeft;
  auto* fitter = row->AddComponent<platform::ContentSizeFitter>();
  fitter->horizontalFit = platform::ContentSizeFitter::FitMode::PreferredSize;
  fitter->verticalFit = platform::ContentSizeFitter::FitMode::PreferredSize;
  std::vector<GameObject*> icons;
  // The heights are 40, 60 and 80, so the row's height has to come from the tallest icon and not
  // from the first or from a sum.
  for (int i = 0; i < 3; ++i) icons.push_back(MakeBox(row, "Icon", {0, 0}, {50, 40 + 20 * i}));
  Frame();
  // 10 + 3 * 50 + 2 * 20 + 10 wide, 5 + 80 + 5 tall, growing right from the pivot at x 540.
  ExpectRect(row->rectTransform()->CanvasRect(), {540, 960 - 45, 210, 90}, "row");
  for (int i = 0; i < 3; ++i) {
    const Rect r = icons[static_cast<size_t>(i)]->rectTransform()->CanvasRect();
    // The first icon starts after the padding, 540 + 10, and each next one is 50 + 20 further on.
    EXPECT_NEAR(r.x, 550 + 70 * i, 1e-3f);
    EXPECT_NEAR(r.center().y, 960, 1e-3f);  // middle aligned
  }
}

// Layout visits the enabled layout components alone: switching one off leaves its children where
// they are, switching it on (or moving it under a canvas) lays them out again, and a fitted
// group nested in another group settles within the frame.
TEST_F(UiLayoutTest, LayoutFollowsWhatIsEnabledAndWhereItHangs) {
  platform::Canvas* canvas = MakeCanvas("Canvas");
  GameObject* column = MakeBox(canvas->gameObject(), "Column", {0, 0}, {300, 600});
  auto* outer = column->AddComponent<platform::VerticalLayoutGroup>();
  GameObject* row = MakeBox(column, "Row", {0, 0}, {10, 10});
  row->AddComponent<platform::HorizontalLayoutGroup>();
  auto* fitter = row->AddComponent<platform::ContentSizeFitter>();
  fitter->horizontalFit = platform::ContentSizeFitter::FitMode::PreferredSize;
  fitter->verticalFit = platform::ContentSizeFitter::FitMode::PreferredSize;
  GameObject* icon = MakeBox(row, "Icon", {0, 0}, {50, 40});
  GameObject* below = MakeBox(column, "Below", {0, 0}, {100, 100});
  // The fitter changes the row's size while the column places the row, and a single frame has to
  // settle both. The box below would otherwise be placed under the row's old height of 10.
  Frame();
  // The fitted row is 50 x 40 at the column's top; the next child starts right under it.
  ExpectRect(row->rectTransform()->CanvasRect(), {390, 1260 - 40, 50, 40}, "row");
  ExpectRect(below->rectTransform()->CanvasRect(), {390, 1260 - 140, 100, 100}, "below");

  // Only the column's group goes off. The row's own group and fitter keep working, so its second
  // icon makes it 2 * 50 wide.
  outer->SetEnabled(false);
  MakeBox(row, "Second icon", {0, 0}, {50, 40});
  Frame();
  EXPECT_NEAR(row->rectTransform()->rect().width, 100, 1e-3f);  // the row still fits
  ExpectRect(below->rectTransform()->CanvasRect(), {390, 1260 - 140, 100, 100}, "below, column off");
  below->rectTransform()->SetAnchoredPosition({0, 0});
  Frame();
  // The position that was just written stays, which shows that the rectangle checked before was
  // merely left in place and not laid out again.
  EXPECT_EQ(below->rectTransform()->anchoredPosition, Vector2(0, 0));  // nothing places it

  // Switching the group on must be enough by itself to take the box back from the middle; nothing
  // else changes before the frame.
  outer->SetEnabled(true);
  Frame();
  ExpectRect(below->rectTransform()->CanvasRect(), {390, 1260 - 140, 100, 100}, "below, column on");

  // Off the canvas nothing is laid out; back under it, it is.
  column->SetParent(nullptr, false);
  // The size is changed while the column hangs under no canvas, so the row keeps its old width of
  // 100.
  icon->rectTransform()->SetSizeDelta({80, 40});
  Frame();
  EXPECT_NEAR(row->rectTransform()->rect().width, 100, 1e-3f);
  column->SetParent(canvas->gameObject(), false);
  Frame();
  // Coming back under the canvas picks up the change made meanwhile: 80 + 50 = 130.
  EXPECT_NEAR(row->rectTransform()->rect().width, 130, 1e-3f);
}

TEST_F(UiLayoutTest, GridFillsRowsWithFixedOrFlexibleColumns) {
  platform::Canvas* canvas = MakeCanvas("Canvas");
  GameObject* panel = MakeBox(canvas->gameObject(), "Grid", {0, 0}, {500, 500});  // x 290..790, y 710..1210
  auto* grid = panel->AddComponent<platform::GridLayoutGroup>();
  grid->cellSize = {100, 80};
  grid->spacing = {10, 20};
  grid->padding = {15, 0, 25, 0};
  grid->constraint = platform::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  std::vector<GameObject*> cells;
  // The cells ask for 1 x 1, so the 100 x 80 checked below can only come from cellSize.
  for (int i = 0; i < 5; ++i) cells.push_back(MakeBox(panel, "Cell", {0, 0}, {1, 1}));
  Frame();
  ExpectRect(cells[0]->rectTransform()->CanvasRect(), {305, 1210 - 25 - 80, 100, 80}, "cell 0");
  ExpectRect(cells[2]->rectTransform()->CanvasRect(), {305 + 220, 1210 - 25 - 80, 100, 80}, "cell 2");
  // With three columns, index 4 is row 1, column 1: one step of 100 + 10 to the right and one of
  // 80 + 20 down. Its bottom edge is 80 + 20 + 80 = 180 under the padded top.
  ExpectRect(cells[4]->rectTransform()->CanvasRect(), {305 + 110, 1210 - 25 - 180, 100, 80}, "cell 4, second row");

  grid->constraint = platform::GridLayoutGroup::Constraint::Flexible;  // 485 inner: four columns fit
  Frame();
  // Four columns need 4 * 100 + 3 * 10 = 430 of the 485, and five would need 540. Cell 3 therefore
  // joins the first row and cell 4 wraps to the left edge.
  EXPECT_EQ(grid->ColumnCount(5), 4);
  EXPECT_NEAR(cells[3]->rectTransform()->CanvasRect().x, 305 + 330, 1e-3f);
  EXPECT_NEAR(cells[4]->rectTransform()->CanvasRect().x, 305, 1e-3f);
}

class ScrollTest : public UiFixture {
 protected:
  // A 400 x 400 viewport at the canvas centre (y 760..1160) with ten 100-tall rows.
  void SetUp() override {
    platform::Canvas* canvas = MakeCanvas("Canvas");
    platform::Image* view = MakeImage(canvas->gameObject(), "List", {0, 0}, {400, 400});
    view->gameObject()->AddComponent<platform::RectMask2D>();
    scroll = view->gameObject()->AddComponent<platform::ScrollRect>();
    content = GameObject::Create("Content", view->gameObject(), true);
    RectTransform& rect = *content->rectTransform();
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({1, 1});
    // With the pivot on the top edge the content grows downwards, so its top stays level with the
    // viewport's until it is scrolled.
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, 0});
    content->AddComponent<platform::VerticalLayoutGroup>()->stretchChildren = true;
    content->AddComponent<platform::ContentSizeFitter>()->verticalFit =
        platform::ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 10; ++i) {
      // A width of 0 leaves the width to stretchChildren; the counter lets a test tell whether
      // this very row was clicked.
      rows.push_back(MakeButton(content, "Row" + std::to_string(i), {0, 0}, {0, 100}, &clicks[i]));
    }
    scroll->content = content->rectTransform();
    // The fitter has to give the content its 1000 units before a test scrolls, since the 600 of
    // travel comes from that height less the 400 of the viewport.
    Frame();
  }

  // 1160 when scrolled to the top and 1760 at the far end; larger values mean further down the
  // list.
  float ContentTop() const { return content->rectTransform()->CanvasRect().yMax(); }

  platform::ScrollRect* scroll = nullptr;
  GameObject* content = nullptr;
  std::vector<platform::Button*> rows;
  // The buttons are handed addresses of these elements, so the array must not move or shrink while
  // they exist.
  int clicks[10] = {};
};

TEST_F(ScrollTest, DraggingScrollsTheContentWithinItsEnds) {
  EXPECT_NEAR(ContentTop(), 1160, 1e-3f);
  EXPECT_NEAR(content->rectTransform()->CanvasRect().height, 1000, 1e-3f);
  // The normalized position runs from 1 at the top of the list to 0 at its end.
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  // Drag up by 260: the rows follow the finger.
  Press({540, 800});
  MoveTo({540, 820});
  MoveTo({540, 1060});
  // The whole way from the press point counts, 1060 - 800 = 260, including the first short move of
  // 20.
  EXPECT_NEAR(ContentTop(), 1160 + 260, 1e-3f);
  // Far past the end: clamped so the last row sits at the viewport's bottom.
  MoveTo({540, 1900});
  Release({540, 1900});
  // The pointer has gone up by 1100 but the content stops after 600.
  EXPECT_NEAR(ContentTop(), 1160 + 600, 1e-3f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
  EXPECT_NEAR(rows[9]->gameObject()->rectTransform()->CanvasRect().y, 760, 1e-3f);
  for (int count : clicks) EXPECT_EQ(count, 0);  // the drag took the press from the row

  // Half of the 600 units of travel is 300.
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(ContentTop(), 1160 + 300, 1e-3f);
  // Rows removed: the shorter content is pulled back by the next layout pass.
  for (int i = 3; i < 10; ++i) rows[static_cast<size_t>(i)]->gameObject()->SetActive(false);
  // Three rows of 100 are shorter than the 400 viewport, so there is nothing left to scroll and
  // the content has to return to the top.
  Frame();
  EXPECT_NEAR(ContentTop(), 1160, 1e-3f);
}

TEST_F(ScrollTest, RowsOutsideTheViewportAreClippedAndNotHit) {
  // Row 5 lies below the viewport (y 160..260 canvas units under its top).
  const Vector2 below = CenterOf(rows[5]->gameObject());
  // Confirms that the chosen point is outside the viewport, without which the missing hit would
  // prove nothing.
  EXPECT_LT(below.y, 760);
  for (const platform::RaycastHit& hit : ui->RaycastAll(below)) EXPECT_NE(hit.gameObject, rows[5]->gameObject());
  Tap(CenterOf(rows[1]->gameObject()));
  EXPECT_EQ(clicks[1], 1);
  int drawnRows = 0;
  for (const platform::UiDrawItem& item : ui->CollectDrawList()) {
    // Keeps only the graphics sitting directly on the rows, and so leaves out the list's own
    // background.
    if (item.graphic->gameObject()->parent() != content) continue;
    ++drawnRows;
    EXPECT_TRUE(item.clipped);
    EXPECT_NEAR(item.clip.y, 760, 1e-3f);
    EXPECT_NEAR(item.clip.height, 400, 1e-3f);
  }
  // Rows 0 to 3 fill the 400 units. Row 4 only touches the viewport's bottom edge at 760 and must
  // not be drawn.
  EXPECT_EQ(drawnRows, 4);
}

}  // namespace
