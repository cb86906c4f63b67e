// The tree panel follows the tapping game: shown with a fade when it starts, hidden when it ends,
// holding the joystick while it is up.
#include "FieldTreeFixture.h"
#include "farm/UITree.h"
#include "presentation/BaseUI.h"

namespace fieldtree {
namespace {

// Each test loads the farm first, then drives the panel through OnShowUITree events, whose bool
// payload says whether to show or hide it.
class UITreeTest : public FieldTreeFixture {};

TEST_F(UITreeTest, ShowsWhileATreeIsBeingHarvested) {
  LoadFarm();
  platform::GameObject* panel = platform::GameObject::Find("UITree");
  ASSERT_NE(panel, nullptr);
  auto* tree = panel->GetComponent<UITree>();
  ASSERT_NE(tree, nullptr);
  ASSERT_EQ(tree->Popup, panel->GetComponent<BaseUI>());
  // Runs longer than a full fade, so the zero alpha below is a settled value.
  Seconds(0.6);
  EXPECT_FALSE(tree->Popup->IsShown());
  EXPECT_FLOAT_EQ(tree->Popup->canvasGroup->alpha, 0);

  const bool start = true;
  Observer::EventDispatcher::Instance().PostEvent(Observer::EventID::OnShowUITree, start);
  // No frame runs after the post, so the shown state and pauseControl must change inside
  // PostEvent; only the alpha takes time.
  EXPECT_TRUE(tree->Popup->IsShown());
  EXPECT_TRUE(GameManager::instance->pauseControl);
  // Samples the fade midway with loose bounds; 0.3 s more makes 0.55 s in total, by when alpha
  // must have reached 1.
  Seconds(0.25);
  EXPECT_GT(tree->Popup->canvasGroup->alpha, 0.05f);
  EXPECT_LT(tree->Popup->canvasGroup->alpha, 0.95f);
  Seconds(0.3);
  EXPECT_FLOAT_EQ(tree->Popup->canvasGroup->alpha, 1);

  const bool end = false;
  Observer::EventDispatcher::Instance().PostEvent(Observer::EventID::OnShowUITree, end);
  EXPECT_FALSE(tree->Popup->IsShown());
  EXPECT_FALSE(GameManager::instance->pauseControl);
  Seconds(0.55);
  EXPECT_FLOAT_EQ(tree->Popup->canvasGroup->alpha, 0);
}

TEST_F(UITreeTest, AnInactivePanelHearsNothing) {
  LoadFarm();
  platform::GameObject* panel = platform::GameObject::Find("UITree");
  auto* popup = panel->GetComponent<BaseUI>();
  panel->SetActive(false);
  const bool start = true;
  Observer::EventDispatcher::Instance().PostEvent(Observer::EventID::OnShowUITree, start);
  EXPECT_FALSE(popup->IsShown());
  // Posting the same event again proves that reactivation restores listening, so the earlier
  // silence came from the inactive state.
  panel->SetActive(true);
  Observer::EventDispatcher::Instance().PostEvent(Observer::EventID::OnShowUITree, start);
  EXPECT_TRUE(popup->IsShown());
}

TEST_F(UITreeTest, TheHintReadsInTheCurrentLanguage) {
  LoadFarm();
  platform::GameObject* title = platform::GameObject::Find("UITree")->FindChild("Hint/Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetComponent<platform::Text>()->text, "Tap anywhere to shake the tree!");
  // The label is read again without running a frame, so the language switch must update existing
  // text immediately.
  LanguageManager::instance->SetLanguage(1);
  EXPECT_EQ(title->GetComponent<platform::Text>()->text, "Chạm vào màn hình để rung cây!");
}

}  // namespace
}  // namespace fieldtree
