// Layout runs only for the canvas under which something that affects it changed, and what it
// then works out is what a full layout would give.
#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/TweenSystem.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace {

using platform::GameObject;
using platform::Rect;
using platform::Vector2;

// Canvas A: a column (a fitted row of icons, a box below it), a scroll list of three rows, a
// free box with a label. Canvas B: a column of two boxes.
class UiLayoutChangeTest : public UiFixture {
 public:
  using UiFixture::engine;

  // Both canvases are built once and then run for three frames, so that a test which reads
  // LayoutRuns() starts from a tree that has settled and not from the first passes.
  void SetUp() override {
    // The two tween cases of the change table need this system to advance them.
    engine.AddSystem(std::make_unique<platform::TweenSystem>());
    a = MakeCanvas("A");
    b = MakeCanvas("B", 1);
    column = MakeBox(a->gameObject(), "Column", {0, 300}, {300, 600});
    column->AddComponent<platform::VerticalLayoutGroup>()->spacing = 10;
    row = MakeBox(column, "Row", {0, 0}, {10, 10});
    row->AddComponent<platform::HorizontalLayoutGroup>()->spacing = 5;
    auto* fitter = row->AddComponent<platform::ContentSizeFitter>();
    fitter->horizontalFit = platform::ContentSizeFitter::FitMode::PreferredSize;
    fitter->verticalFit = platform::ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i) icons.push_back(MakeBox(row, "Icon" + std::to_string(i), {0, 0}, {50, 40}));
    below = MakeBox(column, "Below", {0, 0}, {100, 100});

    GameObject* view = MakeBox(a->gameObject(), "List", {0, -400}, {300, 200});
    scroll = view->AddComponent<platform::ScrollRect>();
    content = GameObject::Create("Content", view, true);
    // The content hangs from the view's top edge and spans its width, so a size delta of 0 makes
    // it 300 wide. Its height comes from the fitter: three entries of 100 give 300 in a view 200
    // tall, which leaves 100 to scroll.
    content->rectTransform()->SetAnchors({0, 1}, {1, 1});
    content->rectTransform()->SetPivot({0.5f, 1});
    content->rectTransform()->SetSizeDelta({0, 0});
    content->AddComponent<platform::VerticalLayoutGroup>()->stretchChildren = true;
    content->AddComponent<platform::ContentSizeFitter>()->verticalFit =
        platform::ContentSizeFitter::FitMode::PreferredSize;
    // Width 0 is enough here, as stretchChildren gives the entries the width of the content.
    for (int i = 0; i < 3; ++i) MakeBox(content, "Entry" + std::to_string(i), {0, 0}, {0, 100});
    scroll->content = content->rectTransform();

    free = MakeBox(a->gameObject(), "Free", {-300, 0}, {200, 80});
    label = GameObject::Create("Label", free, true)->AddComponent<platform::Text>();
    label->text = "Gold";

    GameObject* other = MakeBox(b->gameObject(), "Other", {0, 0}, {200, 400});
    other->AddComponent<platform::VerticalLayoutGroup>();
    for (int i = 0; i < 2; ++i) MakeBox(other, "Box" + std::to_string(i), {0, 0}, {100, 100});
    Frames(3);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Canvas rects of everything under a canvas, in hierarchy order.
  static void Collect(const GameObject& object, std::vector<Rect>& out) {
    out.push_back(object.rectTransform()->CanvasRect());
    for (const GameObject* child : object.Children()) Collect(*child, out);
  }
  std::vector<Rect> Rects(const platform::Canvas* canvas) const {
    std::vector<Rect> out;
    Collect(*canvas->gameObject(), out);
    return out;
  }
  GameObject* Icon(int i) { return icons[static_cast<size_t>(i)]; }

  platform::Canvas* a = nullptr;
  platform::Canvas* b = nullptr;
  GameObject* column = nullptr;
  GameObject* row = nullptr;
  // Raw pointers that are not cleared: once the case that destroys Icon(0) has run, later cases
  // must use another icon.
  std::vector<GameObject*> icons;
  GameObject* below = nullptr;
  platform::ScrollRect* scroll = nullptr;
  GameObject* content = nullptr;
  GameObject* free = nullptr;
  platform::Text* label = nullptr;
};

// The counters are read after SetUp's frames, so a single extra pass in the next 30 frames, or in
// collecting the draw list, fails the test.
TEST_F(UiLayoutChangeTest, ASteadyFrameLaysNothingOut) {
  const uint64_t runsA = a->LayoutRuns(), runsB = b->LayoutRuns();
  Frames(30);
  ui->CollectDrawList();  // drawing lays out only what changed, too
  EXPECT_EQ(a->LayoutRuns(), runsA);
  EXPECT_EQ(b->LayoutRuns(), runsB);
  // The first frames did lay both out, into the expected places.
  EXPECT_GT(runsA, 0u);
  // Without these two checks, counters stuck at 0 would pass the comparisons above.
  EXPECT_GT(runsB, 0u);
  EXPECT_NEAR(row->rectTransform()->rect().width, 3 * 50 + 2 * 5, 1e-3f);
  // The column covers y 960..1560. The row takes 40 from the top and the spacing 10, so the box
  // below starts at 1510.
  EXPECT_NEAR(below->rectTransform()->CanvasRect().yMax(), 960 + 300 + 300 - 40 - 10, 1e-3f);
}

struct ChangeCase {
  const char* label;
  std::function<void(UiLayoutChangeTest&)> change;
  // True means that the canvas's run count must rise after the change, by whatever amount; false
  // means that it must not move at all.
  bool laysOutA, laysOutB;
};

class UiLayoutChangeCases : public UiLayoutChangeTest {
 protected:
  // Checks one change in three steps: the right canvases ran, they then stopped running, and a
  // forced full layout gives the same rectangles. The last step catches a change that was noticed
  // too late or only in part, which the counters alone would not show.
  void Run(const ChangeCase& c) {
    SCOPED_TRACE(c.label);
    const uint64_t runsA = a->LayoutRuns(), runsB = b->LayoutRuns();
    c.change(*this);
    // Three frames also have to outlast the 0.01 s tweens, or the settled check below would still
    // see them moving things.
    Frames(3);
    EXPECT_EQ(a->LayoutRuns() > runsA, c.laysOutA);
    EXPECT_EQ(b->LayoutRuns() > runsB, c.laysOutB);
    // It settles: the next frames lay nothing out.
    const uint64_t settledA = a->LayoutRuns(), settledB = b->LayoutRuns();
    Frames(2);
    EXPECT_EQ(a->LayoutRuns(), settledA);
    EXPECT_EQ(b->LayoutRuns(), settledB);
    // Nothing was missed: laying everything out again moves nothing.
    const std::vector<Rect> beforeA = Rects(a), beforeB = Rects(b);
    // Marking the root of each canvas dirty forces the full pass whose result is compared, exactly
    // and without tolerance, with what the partial passes left.
    a->gameObject()->rectTransform()->MarkLayoutDirty();
    b->gameObject()->rectTransform()->MarkLayoutDirty();
    Frame();
    EXPECT_EQ(Rects(a), beforeA);
    EXPECT_EQ(Rects(b), beforeB);
  }
};

TEST_F(UiLayoutChangeCases, EachKindOfChangeLaysOutItsCanvasAlone) {
  using T = UiLayoutChangeTest;
  // The cases run in this order on one fixture, and each starts from what the earlier ones left
  // behind. Moving, adding or removing a case can change what a later one tests.
  const ChangeCase cases[] = {
      {"an icon grows",
       [](T& t) {
         t.Icon(0)->rectTransform()->SetSizeDelta({90, 60});
       },
       true, false},
      {"the same size again",
       [](T& t) { t.Icon(0)->rectTransform()->SetSizeDelta(Vector2(t.Icon(0)->rectTransform()->sizeDelta)); }, false,
       false},
      {"the column's anchors",
       [](T& t) {
         t.column->rectTransform()->SetAnchors({0.5f, 1});
       },
       true, false},
      {"a placed box's pivot",
       [](T& t) {
         t.below->rectTransform()->SetPivot({0, 0});
       },
       true, false},
      {"a placed box moved away is put back",
       [](T& t) {
         // The column owns this position, so the write has to trigger a pass that undoes it. The
         // same write on the free box below has no group to answer it and costs no pass.
         t.below->rectTransform()->SetAnchoredPosition({400, 400});
       },
       true, false},
      {"a free box moved",
       [](T& t) {
         t.free->rectTransform()->SetAnchoredPosition({-200, 100});
       },
       false, false},
      // A size counts wherever it changes: what is stretched inside may hold a group.
      {"a free box resized",
       [](T& t) {
         t.free->rectTransform()->SetSizeDelta({250, 80});
       },
       true, false},
      {"an icon switched off", [](T& t) { t.Icon(1)->SetActive(false); }, true, false},
      {"the free box's label switched off", [](T& t) { t.label->gameObject()->SetActive(false); }, false, false},
      {"the row switched off and its fitter with it", [](T& t) { t.row->SetActive(false); }, true, false},
      {"a label's text", [](T& t) { t.label->text = "A much longer amount of gold"; }, false, false},
      {"an icon added to the row",
       [](T& t) {
         // The row has been inactive since the case that switched it off, so this and the later
         // cases on the row and its icons show that changes under an inactive object count as
         // well.
         t.MakeBox(t.row, "New icon", {0, 0}, {30, 30});
       },
       true, false},
      {"a child added to the free box", [](T& t) { GameObject::Create("Badge", t.free, true); }, false, false},
      {"the icons reordered", [](T& t) { t.Icon(2)->SetAsFirstSibling(); }, true, false},
      {"an icon destroyed", [](T& t) { GameObject::Destroy(t.Icon(0)); }, true, false},
      {"a box moved from B's column into A's",
       [](T& t) { t.b->gameObject()->FindChild("Other/Box0")->SetParent(t.column, false); }, true, true},
      {"the screen size",
       [](T& t) {
         // Both canvases take their size from the one screen, so both must run.
         t.engine.input.screenSize = {720, 1600};
       },
       true, true},
      {"the column's group switched off",
       [](T& t) { t.column->GetComponent<platform::VerticalLayoutGroup>()->SetEnabled(false); }, true, false},
      {"a group's spacing", [](T& t) { t.column->GetComponent<platform::VerticalLayoutGroup>()->spacing = 30; }, true,
       false},
      {"a group's spacing set as it is",
       [](T& t) { t.column->GetComponent<platform::VerticalLayoutGroup>()->spacing = 30; }, false, false},
      {"a fitter's mode",
       [](T& t) {
         // The fitter sits on the inactive row, and a new mode is still expected to lay out canvas
         // A.
         t.row->GetComponent<platform::ContentSizeFitter>()->verticalFit =
             platform::ContentSizeFitter::FitMode::Unconstrained;
       },
       true, false},
      {"a scroll list's axes", [](T& t) { t.scroll->horizontal = true; }, true, false},
      {"the list scrolled",
       [](T& t) {
         // Scrolling moves the content's rectangle, and unlike the move of the free box this is
         // expected to cost a pass.
         t.scroll->ScrollBy({0, 50});
       },
       true, false},
      {"a size tween on an icon",
       [](T& t) {
         // A tween has to be noticed just as a direct call to SetSizeDelta is. The move tween
         // after it is the counterpart of the free box being moved by hand, and costs nothing.
         platform::DOSizeDelta(*t.Icon(2)->rectTransform(), {70, 70}, 0.01f);
       },
       true, false},
      {"a move tween on the free box",
       [](T& t) {
         platform::DOAnchorPos(*t.free->rectTransform(), {0, 0}, 0.01f);
       },
       false, false},
  };
  for (const ChangeCase& c : cases) Run(c);
}

// What each change leads to on screen, for the changes a group has to answer.
TEST_F(UiLayoutChangeTest, ChangedChildrenArePlacedAgain) {
  // The top starts at 1510, under the 40 tall row and the spacing of 10.
  const float top = below->rectTransform()->CanvasRect().yMax();
  icons[0]->rectTransform()->SetSizeDelta({50, 90});
  // One frame must carry the change through two levels: the icon makes the row 90 tall, and the
  // taller row pushes the box below down by 90 - 40 = 50.
  Frame();
  EXPECT_NEAR(row->rectTransform()->rect().height, 90, 1e-3f);
  EXPECT_NEAR(below->rectTransform()->CanvasRect().yMax(), top - 50, 1e-3f);

  below->rectTransform()->SetAnchoredPosition({400, 400});
  Frame();
  EXPECT_NEAR(below->rectTransform()->CanvasRect().yMax(), top - 50, 1e-3f);

  // An inactive child takes neither its height nor a spacing, so the box moves up to the very top
  // of the column, 1560.
  row->SetActive(false);
  Frame();
  EXPECT_NEAR(below->rectTransform()->CanvasRect().yMax(), 960 + 600, 1e-3f);  // the column's top
}

}  // namespace
