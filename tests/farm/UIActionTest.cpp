// The action panel: which button a message shows, how it is filled, wired and clicked.
#include <string>
#include <vector>

#include "core/PlayerPrefSave.h"
#include "farm/PlayerFixture.h"
#include "farm/UIAction.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteSizes.h"
#include "platform/ui/Text.h"
#include "presentation/BaseUI.h"

using Observer::EventID;
using platform::GameObject;

namespace {

// Posts messages to the action panel and reads back which buttons are active, what they display
// and what a click runs. The panel picks the button for the message's kind, fills its label and
// icon, and wires the message's action to the click. A click both runs the action and hides the
// popup, in an order that depends on the kind. It leaves the button's active flag alone, so the
// tests check the popup and the row of buttons separately.
class UIActionTest : public PlayerFixture {
 protected:
  // The panel is looked up by name, so the base fixture must already have built the UI. UIAction
  // and BaseUI sit on the same object.
  UIActionTest() {
    panel = GameObject::Find("UIAction")->GetComponent<UIAction>();
    popup = panel->gameObject()->GetComponent<BaseUI>();
  }
  // Sprite sizes are shared by the whole process; without the clear, a size set in one test would
  // reach the next.
  ~UIActionTest() override { platform::SpriteSizes::Clear(); }

  // The action may stay empty: the button is still shown, and clicking it still hides the panel.
  void Show(AllActionPlayer kind, bool isShowOne, std::function<void()> action = {}, int count = 0,
            const std::string& icon = "", int idProduct = 0) {
    MessageUIAction message;
    message.isShow = true;
    message.isShowOne = isShowOne;
    message.actionPlayer = kind;
    message.action = std::move(action);
    message.count = count;
    message.icon = icon;
    message.idProduct = idProduct;
    Post(EventID::OnShowUIAction, message);
  }
  // A default message serves as the hide request, which relies on isShow being false by default.
  void Hide() { Post(EventID::OnShowUIAction, MessageUIAction{}); }
  // at() throws on a wrong index instead of reading outside the list.
  platform::Button* ButtonAt(int index) const { return panel->listBtnAction.at(index).Get(); }
  bool Active(int index) const { return ButtonAt(index)->gameObject()->activeSelf(); }
  // Returns the indices in ascending order, so expected lists must be written that way. It reads
  // each button's own flag and therefore still reports the row while the popup is hidden.
  std::vector<int> ActiveButtons() const {
    std::vector<int> active;
    for (int i = 0; i < 11; ++i) {
      if (Active(i)) active.push_back(i);
    }
    return active;
  }
  // The label's place differs by button: child 2 for water and the gem prices, child 1 for the
  // feed count. The child must carry a Text.
  std::string Label(int index, int child) const {
    return ButtonAt(index)->gameObject()->GetChild(child)->GetComponent<platform::Text>()->text;
  }
  platform::Image* Icon(int index) const {
    return ButtonAt(index)->gameObject()->GetChild(0)->GetComponent<platform::Image>();
  }

  UIAction* panel = nullptr;
  BaseUI* popup = nullptr;
};

// The panel's button order, and which buttons hide the panel before the facility acts.
struct Row {
  AllActionPlayer kind;
  int index;
  bool hidesFirst;
};
const Row kRows[] = {
    {AllActionPlayer::Seed, 0, false},
    {AllActionPlayer::Water, 1, false},
    {AllActionPlayer::Harvest, 2, false},
    {AllActionPlayer::AnimalEat, 3, true},
    {AllActionPlayer::AnimalHarvest, 4, false},
    {AllActionPlayer::ReduceTimeAnimalGem, 5, false},
    {AllActionPlayer::HarvestTree, 6, false},
    {AllActionPlayer::HarvestAds, 7, false},
    {AllActionPlayer::ReduceTimeAnimalAds, 8, false},
    {AllActionPlayer::ReduceTimeFruitGem, 9, true},
    {AllActionPlayer::ReduceTimeFruitAds, 10, false},
};

TEST_F(UIActionTest, EachKindShowsItsOwnButtonAndClicksInTheTablesOrder) {
  ASSERT_EQ(panel->listBtnAction.size(), 11u);
  EXPECT_FALSE(popup->IsShown());
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.index);
    std::vector<std::string> order;
    // The action notes whether the popup is visible at the moment it runs, which reveals the order
    // of hiding and acting. It holds a reference to this pass's vector, so it must not be clicked
    // after the pass ends.
    Show(row.kind, true, [&] { order.push_back(popup->IsShown() ? "action while shown" : "action after hide"); });
    EXPECT_TRUE(popup->IsShown());
    // The previous row's button was left active by its click; showing this one alone clears it.
    EXPECT_EQ(ActiveButtons(), std::vector<int>{row.index});
    ButtonAt(row.index)->onClick.Invoke();
    EXPECT_EQ(order, std::vector<std::string>{row.hidesFirst ? "action after hide" : "action while shown"});
    // The click hides the panel but leaves the button active.
    EXPECT_FALSE(popup->IsShown());
    EXPECT_TRUE(Active(row.index));
  }
}

TEST_F(UIActionTest, NumbersAndIconsAreFilledAsTheMessageArrives) {
  Show(AllActionPlayer::Water, false, {}, 7);
  EXPECT_EQ(Label(1, 2), "7");
  Show(AllActionPlayer::ReduceTimeAnimalGem, false, {}, 12, "gem");
  EXPECT_EQ(Label(5, 2), "12");
  EXPECT_EQ(Icon(5)->sprite, "gem");
  Show(AllActionPlayer::ReduceTimeFruitGem, false, {}, 1000);
  EXPECT_EQ(Label(9, 2), "1000");

  // Feed: stock of the feed over the need, set only when the message arrives.
  Show(AllActionPlayer::AnimalEat, true, {}, 5, "product_0", 0);
  EXPECT_EQ(Label(3, 1), "0/5");
  EXPECT_EQ(Icon(3)->sprite, "product_0");
  // Adding stock sends no message to the panel, so the label keeps 0/5 until the next request
  // makes it 3/5.
  PlayerPrefSave::ChangeTotalProduct(0, 3);
  EXPECT_EQ(Label(3, 1), "0/5");
  Show(AllActionPlayer::AnimalEat, true, {}, 5, "product_0", 0);
  EXPECT_EQ(Label(3, 1), "3/5");

  // The seed icon takes its own pixel size.
  platform::SpriteSizes::Set("crop_4", {120, 90});
  Show(AllActionPlayer::Seed, true, {}, 0, "crop_4");
  EXPECT_EQ(Icon(0)->sprite, "crop_4");
  EXPECT_EQ(Icon(0)->gameObject()->rectTransform()->sizeDelta, platform::Vector2(120, 90));
}

TEST_F(UIActionTest, ShowOneReplacesTheRowAndOtherMessagesAddToIt) {
  int water = 0, ads = 0, waterAgain = 0;
  Show(
      AllActionPlayer::Water, false, [&] { ++water; }, 5);
  Show(AllActionPlayer::HarvestAds, false, [&] { ++ads; });
  EXPECT_EQ(ActiveButtons(), (std::vector<int>{1, 7}));
  // A third message for one of them rewires only that one.
  Show(
      AllActionPlayer::Water, false, [&] { ++waterAgain; }, 6);
  ButtonAt(1)->onClick.Invoke();
  // Invoke calls the listeners directly, so this button still works although the click before it
  // has hidden the popup.
  ButtonAt(7)->onClick.Invoke();
  EXPECT_EQ(water, 0);
  EXPECT_EQ(waterAgain, 1);
  EXPECT_EQ(ads, 1);
  // After two water messages there are two listeners and the first action never ran, so a new
  // message replaces the old wiring instead of adding to it.
  EXPECT_EQ(ButtonAt(1)->onClick.ListenerCount(), 2u);

  Show(AllActionPlayer::Harvest, true);
  EXPECT_EQ(ActiveButtons(), std::vector<int>{2});
}

TEST_F(UIActionTest, HideMessagesClearTheRowAndANoneMessageOnlyShowsThePanel) {
  Show(AllActionPlayer::Water, false);
  Show(AllActionPlayer::HarvestAds, false);
  Hide();
  EXPECT_TRUE(ActiveButtons().empty());
  EXPECT_FALSE(popup->IsShown());
  Hide();  // again while hidden: nothing more happens
  EXPECT_TRUE(ActiveButtons().empty());
  EXPECT_FALSE(popup->IsShown());

  Show(AllActionPlayer::Harvest, true);
  ButtonAt(2)->onClick.Invoke();
  ASSERT_FALSE(popup->IsShown());
  // A message of kind None neither adds nor clears a button, so the harvest button left active by
  // the click is seen again.
  Show(AllActionPlayer::None, false);
  EXPECT_TRUE(popup->IsShown());
  EXPECT_EQ(ActiveButtons(), std::vector<int>{2});
  // A value the panel has no button for still clears the row when it asks to be shown alone, which
  // leaves a visible panel without buttons.
  Show(static_cast<AllActionPlayer>(42), true);
  EXPECT_TRUE(popup->IsShown());
  EXPECT_TRUE(ActiveButtons().empty());
}

// Harvest runs its action before hiding, so the panel opened by the inner message is closed
// straight afterwards. The seed button stays active and appears the next time the panel is shown.
TEST_F(UIActionTest, AnActionThatShowsANewButtonIsHiddenAgainByTheClick) {
  // As a ripe field does after the last harvest: the harvest click offers the seed button.
  Show(AllActionPlayer::Harvest, true, [&] { Show(AllActionPlayer::Seed, true); });
  ButtonAt(2)->onClick.Invoke();
  EXPECT_FALSE(popup->IsShown());
  EXPECT_EQ(ActiveButtons(), std::vector<int>{0});
}

TEST_F(UIActionTest, ATapOnTheScreenButtonRunsTheFacilitysAction) {
  int clicks = 0;
  Show(AllActionPlayer::Seed, true, [&] { ++clicks; });
  Frames(2);  // the row lays itself out
  // Read after the layout frames, because the button's place on screen is not settled before them.
  const platform::Vector2 at = ui->ScreenCenterOf(*ButtonAt(0)->gameObject()->rectTransform());
  EXPECT_GT(at.x, 1080 * 2.0f / 3.0f);  // right of the joystick's area
  // Press and release fall in separate frames so that the input sees both as changes.
  engine.input.SetPointer(true, at);
  Frame();
  engine.input.SetPointer(false, at);
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(popup->IsShown());
}

}  // namespace
