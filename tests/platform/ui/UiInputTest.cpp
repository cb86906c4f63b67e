// Hit testing through canvases and groups, button clicks, listener changes and pointer handlers.
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"

namespace {

using platform::GameObject;
using platform::Vector2;

// Drives a pointer over canvases and checks what it hits, which buttons click and which handlers
// are told. Hit order is read directly from RaycastAll; the other tests go through the fixture's
// Press, MoveTo and Release, and then look at counters or recorded events. Most tests are
// sequences in which a later check builds on the state and counts left by earlier steps. Widgets
// are placed around the canvas centre, which is the screen point (540, 960) unless a test changes
// the screen size.
class UiInputTest : public UiFixture {};

std::vector<std::string> HitNames(const std::vector<platform::RaycastHit>& hits) {
  std::vector<std::string> names;
  for (const auto& hit : hits) names.push_back(hit.gameObject->name);
  return names;
}

TEST_F(UiInputTest, HitsRunFrontToBackAcrossCanvasesSiblingsAndChildren) {
  platform::Canvas* hud = MakeCanvas("Hud", 0);
  platform::Canvas* popups = MakeCanvas("Popups", 10);
  // Created first but drawn later: the higher sorting order wins.
  MakeImage(popups->gameObject(), "Dim", {0, 0}, {200, 200});
  platform::Image* back = MakeImage(hud->gameObject(), "Back", {0, 0}, {400, 400});
  MakeImage(back->gameObject(), "BackChild", {0, 0}, {50, 50});
  MakeImage(hud->gameObject(), "Front", {20, 0}, {400, 400});
  auto* label = MakeBox(hud->gameObject(), "Label", {0, 0}, {400, 400})->AddComponent<platform::Text>();
  label->text = "not a target";
  Frame();
  // Label is the last sibling in Hud and covers this point, but a text is no target unless asked
  // to be, so it is missing here. A child comes before its parent, as it is drawn over it.
  EXPECT_EQ(HitNames(ui->RaycastAll({540, 960})), (std::vector<std::string>{"Dim", "Front", "BackChild", "Back"}));
  // At x 690 Dim, which ends at 640, and the small child are out of reach. At x 350 Front is
  // missed too, since it begins at 360, while Back begins at 340.
  EXPECT_EQ(HitNames(ui->RaycastAll({540 + 150, 960})), (std::vector<std::string>{"Front", "Back"}));
  EXPECT_EQ(HitNames(ui->RaycastAll({540 - 190, 960})), (std::vector<std::string>{"Back"}));

  // The new order applies to the next query without a frame in between.
  popups->sortingOrder = -1;
  EXPECT_EQ(HitNames(ui->RaycastAll({540, 960})).front(), "Front");
  label->raycastTarget = true;
  EXPECT_EQ(HitNames(ui->RaycastAll({540, 960})).front(), "Label");
  label->gameObject()->SetActive(false);
  // Moves Back and its child in front of their sibling, so the child becomes the first hit.
  back->gameObject()->SetAsLastSibling();
  EXPECT_EQ(HitNames(ui->RaycastAll({540, 960})).front(), "BackChild");
  // A popup scaled to nothing by its open tween is not hit, nor is anything under it.
  back->gameObject()->rectTransform()->localScale = platform::Vector3(0, 0, 1);
  EXPECT_EQ(HitNames(ui->RaycastAll({540, 960})).front(), "Front");
}

// The click counts are for a single tap at the centre, where the front button lies over the back
// one.
struct GroupCase {
  bool blocksRaycasts;
  bool interactable;
  int frontClicks;
  int backClicks;
};

TEST_F(UiInputTest, CanvasGroupsDecideWhetherAPanelBlocksAndReacts) {
  const GroupCase cases[] = {
      {true, true, 1, 0},
      {false, true, 0, 1},  // clicks fall through to the button behind
      {true, false, 0, 0},  // still blocks, but nothing reacts
      {false, false, 0, 1},
  };
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "blocks " << c.blocksRaycasts << " interactable " << c.interactable);
    platform::Canvas* canvas = MakeCanvas("Canvas");
    int backClicks = 0, frontClicks = 0;
    MakeButton(canvas->gameObject(), "Back", {0, 0}, {300, 300}, &backClicks);
    GameObject* panel = MakeBox(canvas->gameObject(), "Panel", {0, 0}, {600, 600});
    auto* group = panel->AddComponent<platform::CanvasGroup>();
    group->blocksRaycasts = c.blocksRaycasts;
    group->interactable = c.interactable;
    platform::Button* front = MakeButton(panel, "Front", {0, 0}, {200, 200}, &frontClicks);
    Tap({540, 960});
    EXPECT_EQ(frontClicks, c.frontClicks);
    EXPECT_EQ(backClicks, c.backClicks);
    // Depends on the group's interactable flag alone; whether the group blocks makes no
    // difference.
    EXPECT_EQ(front->IsInteractable(), c.interactable);
    // True even when the panel lets the pointer through, because the back button lies under the
    // same point.
    EXPECT_TRUE(ui->IsPointerOverUI());
    // The buttons hold pointers to this round's counters, and the old canvas would compete for the
    // next tap. The frame after it lets the removal take effect before the next round.
    GameObject::Destroy(canvas->gameObject());
    Frame();
  }
}

TEST_F(UiInputTest, NestedGroupsCombineUnlessOneIgnoresItsParents) {
  platform::Canvas* canvas = MakeCanvas("Canvas");
  GameObject* outer = MakeBox(canvas->gameObject(), "Outer", {0, 0}, {600, 600});
  auto* outerGroup = outer->AddComponent<platform::CanvasGroup>();
  outerGroup->alpha = 0.5f;
  outerGroup->interactable = false;
  GameObject* inner = MakeBox(outer, "Inner", {0, 0}, {300, 300});
  auto* innerGroup = inner->AddComponent<platform::CanvasGroup>();
  innerGroup->alpha = 0.5f;
  int clicks = 0;
  platform::Button* button = MakeButton(inner, "Button", {0, 0}, {100, 100}, &clicks);
  EXPECT_FLOAT_EQ(platform::CanvasGroup::EffectiveAlpha(*button->gameObject()), 0.25f);
  // The inner group is interactable itself, but one group that is not is enough to switch off
  // everything inside it.
  EXPECT_FALSE(platform::CanvasGroup::EffectiveInteractable(*button->gameObject()));
  Tap({540, 960});
  EXPECT_EQ(clicks, 0);

  // Cuts off the outer group for both values: alpha is now the inner 0.5 alone, and the button
  // reacts again.
  innerGroup->ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(platform::CanvasGroup::EffectiveAlpha(*button->gameObject()), 0.5f);
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputTest, AButtonClicksOnlyWhenPressAndReleaseAreBothOnIt) {
  platform::Canvas* canvas = MakeCanvas("Canvas");
  int aClicks = 0, bClicks = 0;
  platform::Button* a = MakeButton(canvas->gameObject(), "A", {-200, 0}, {150, 150}, &aClicks);
  MakeButton(canvas->gameObject(), "B", {200, 0}, {150, 150}, &bClicks);
  // A covers x from 265 to 415 and B from 665 to 815, both at heights from 885 to 1035, so the
  // third point touches neither.
  const Vector2 onA = CenterOf(a->gameObject()), onB = {740, 960}, empty = {540, 300};

  Press(onA);
  EXPECT_TRUE(a->IsPressed());
  EXPECT_TRUE(ui->PointerPressStartedOnUI());
  EXPECT_EQ(aClicks, 0);  // not on the way down
  Release(onA);
  EXPECT_EQ(aClicks, 1);
  EXPECT_FALSE(a->IsPressed());

  Press(onA);
  MoveTo(onB);
  // Neither button may click: A did not get the release, and B did not get the press.
  Release(onB);  // slid off A onto B
  Press(empty);
  EXPECT_FALSE(ui->PointerPressStartedOnUI());
  EXPECT_FALSE(ui->IsPointerOverUI());
  MoveTo(onA);
  Release(onA);  // began on nothing
  EXPECT_EQ(aClicks, 1);
  EXPECT_EQ(bClicks, 0);
  // This flag describes the latest press and outlasts its release: that press began on empty
  // space, whereas after the tap on the disabled button below it is true. IsPointerOverUI instead
  // follows where the pointer is now.
  EXPECT_FALSE(ui->PointerPressStartedOnUI());
  EXPECT_TRUE(ui->IsPointerOverUI());

  // Sliding off and back before release still clicks, as on phones.
  Press(onA);
  MoveTo(onB);
  MoveTo(onA);
  Release(onA);
  EXPECT_EQ(aClicks, 2);

  a->interactable = false;
  Tap(onA);
  EXPECT_EQ(aClicks, 2);
  EXPECT_TRUE(ui->PointerPressStartedOnUI());  // a disabled button still takes the press
  EXPECT_EQ(a->Tint(), a->disabledColor);
}

TEST_F(UiInputTest, ListenersChangedDuringAClickApplyFromTheNextClick) {
  platform::Canvas* canvas = MakeCanvas("Canvas");
  platform::Button* button = MakeButton(canvas->gameObject(), "Button", {0, 0}, {200, 200}, nullptr);
  std::vector<std::string> calls;
  platform::ListenerId idB = 0;
  platform::ListenerId idA = 0;
  // The ids are captured by reference because they are only known once AddListener has returned,
  // after the lambda has been made.
  idA = button->onClick.AddListener([&] {
    calls.push_back("A");
    // A replaces itself with C and drops B, as panels do when they rebind their buttons.
    button->onClick.RemoveListener(idA);
    button->onClick.RemoveListener(idB);
    button->onClick.AddListener([&] { calls.push_back("C"); });
  });
  idB = button->onClick.AddListener([&] { calls.push_back("B"); });
  Tap({540, 960});
  // B still runs although A removed it, and C does not run yet: a click calls the listeners that
  // were there when it began.
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
  calls.clear();
  Tap({540, 960});
  EXPECT_EQ(calls, (std::vector<std::string>{"C"}));
  // A was already removed during the first click, so a second removal reports false.
  EXPECT_FALSE(button->onClick.RemoveListener(idA));

  calls.clear();
  button->onClick.RemoveAllListeners();
  Tap({540, 960});
  EXPECT_TRUE(calls.empty());
  const platform::ListenerId again = button->onClick.AddListener([&] { calls.push_back("again"); });
  // Ids are not handed out again after all listeners are gone, so an old id cannot remove a newer
  // listener by mistake.
  EXPECT_NE(again, idA);
  Tap({540, 960});
  EXPECT_EQ(calls, (std::vector<std::string>{"again"}));
}

// A full-screen area like the game's joystick: it records what the UI system sends.
class PadArea : public platform::Behaviour,
                public platform::IPointerDownHandler,
                public platform::IDragHandler,
                public platform::IPointerUpHandler,
                public platform::IPointerClickHandler {
 public:
  void OnPointerDown(const platform::PointerEventData& event) override { Record("down", event); }
  void OnDrag(const platform::PointerEventData& event) override {
    Record("drag", event);
    // Adds up the movement, so a test can tell whether the drag events together cover the whole
    // way.
    travelled += event.delta;
  }
  void OnPointerUp(const platform::PointerEventData& event) override { Record("up", event); }
  void OnPointerClick(const platform::PointerEventData& event) override { Record("click", event); }
  // Keeps the order of events by name, but only a copy of the latest event's data, which each new
  // event overwrites.
  void Record(const char* what, const platform::PointerEventData& event) {
    log.push_back(what);
    last = event;
  }

  std::vector<std::string> log;
  platform::PointerEventData last;
  Vector2 travelled{0, 0};
};

TEST_F(UiInputTest, HandlersOnParentsGetDownDragAndUpWithScreenAndCanvasPositions) {
  engine.input.screenSize = {540, 960};  // half the reference: one pixel is two canvas units
  platform::Canvas* canvas = MakeCanvas("Canvas");
  GameObject* area = GameObject::Create("JoystickArea", canvas->gameObject(), true);
  // Anchors at opposite corners with no extra size make the area fill the canvas.
  area->rectTransform()->SetAnchorMin({0, 0});
  area->rectTransform()->SetAnchorMax({1, 1});
  area->rectTransform()->SetSizeDelta({0, 0});
  auto* pad = area->AddComponent<PadArea>();
  // The hit lands on a child image; the handler lives on its parent.
  platform::Image* knob = MakeImage(area, "Knob", {0, 0}, {1080, 1920});
  knob->color.a = 0;  // invisible, still a target

  Press({100, 200});
  EXPECT_EQ(pad->log, (std::vector<std::string>{"down"}));
  EXPECT_EQ(pad->last.position, Vector2(100, 200));
  // The same point in canvas units, twice the pixel values on this half-size screen.
  EXPECT_EQ(pad->last.canvasPosition, Vector2(200, 400));
  // The press object is the image that was hit, not the parent whose handler receives the event.
  EXPECT_EQ(pad->last.pressObject, knob->gameObject());
  MoveTo({104, 200});  // inside the drag threshold
  EXPECT_EQ(pad->log.size(), 1u);
  MoveTo({130, 200});
  MoveTo({130, 250});
  Frame();  // held still: no drag event
  Release({130, 250});
  // Up comes before click, and a drag does not cancel the click as long as press and release hit
  // the same object.
  EXPECT_EQ(pad->log, (std::vector<std::string>{"down", "drag", "drag", "up", "click"}));
  // The first drag event includes the 4 pixels held back by the threshold: 30 from x 100 to 130,
  // then 50 upwards.
  EXPECT_EQ(pad->travelled, Vector2(30, 50));
  EXPECT_EQ(pad->last.pressPosition, Vector2(100, 200));
  EXPECT_EQ(ui->RaycastAll({130, 250}).front().canvasPosition, Vector2(260, 500));
}

}  // namespace
