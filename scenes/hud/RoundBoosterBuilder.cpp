// The round boosters: the offer that slides in at the left edge with its ring, icon and stars,
// the rotation of three boosters, and each running booster's countdown badge below the offer.
#include "platform/Template.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "presentation/SoundClick.h"
#include "rewards/CustomersBusBooster.h"
#include "rewards/ProfitBooster.h"
#include "rewards/RoundBoosterManager.h"
#include "rewards/RoundBoosterTimer.h"
#include "rewards/ShiningStars.h"
#include "rewards/SpeedBooster.h"
#include "scenes/UiFactory.h"
#include "scenes/hud/HudBuild.h"
#include "scenes/hud/TriggerMotions.h"

using platform::Color;
using platform::GameObject;
using platform::Handle;
namespace ui = UiFactory;
using namespace General::RoundBooster;

namespace {

// Builds the sliding booster offer, a column of countdown badges and a separate RoundBooster root
// for the behaviours. RoundBoosterManager on that root gets the offer's panel, animator, ring and
// icons together with the list of boosters, and each booster gets its icon, duration and badge. A
// tap on the offer goes to the manager's OnClick_WatchVideo. The root is switched on only after
// all of this is wired.
constexpr float kOfferSize = 210;
constexpr float kOfferY = -560;  // under the mission tracker
constexpr float kShownX = 150;
// Half the offer is 105 wide, so here its right edge lies at -55, beyond the left edge of the
// group. At kShownX its left edge stands at 45.
constexpr float kHiddenX = -160;
// The badge column is 315 high and centred at -865, so its top is at -707.5, which is 42.5 below
// the offer's bottom edge at -665.
constexpr float kBadgeY = -760;
constexpr float kBadgeGap = 105;

// One row of the rotation. The name is used for the booster's holder and, with "Timer" added, for
// its badge, so "SpeedBooster" also gives "SpeedBoosterTimer".
struct BoosterLook {
  const char* name;
  const char* icon;
  unsigned colour;
  float duration;
};
// The rotation, in the order the offers come.
const BoosterLook kBoosters[] = {
    {"SpeedBooster", "icon_speed", 0x3E7CB1, 60},
    {"ProfitBooster", "icon_profit", 0xF0AD4E, 60},
    {"CustomersBusBooster", "icon_doublexp", 0x5CB85C, 60},
};

// Handed to the template registry as the maker of a star. The picture ignores raycasts so that
// stars over the offer don't take its taps.
GameObject* BuildStar(GameObject* parent) {
  platform::Image* star = ui::Panel("Star", parent, {0.5f, 0.5f}, {0, 0}, {64, 64}, Color(1, 1, 1, 1), 0, "icon_star");
  star->raycastTarget = false;
  return star->gameObject();
}

// A countdown pill: the booster's icon and the time left.
GameObject* Badge(GameObject* group, const BoosterLook& look, platform::Text** text) {
  platform::Image* pill = ui::Panel(std::string(look.name) + "Timer", group, {0.5f, 0.5f}, {0, 0}, {220, 90},
                                    Color::FromHex(ui::kCream, 0.95f), 45);
  pill->raycastTarget = false;
  ui::Panel("Ring", pill->gameObject(), {0, 0.5f}, {45, 0}, {84, 84}, Color::FromHex(look.colour), 0, "ring")
      ->raycastTarget = false;
  ui::Panel("Icon", pill->gameObject(), {0, 0.5f}, {45, 0}, {70, 70}, Color(1, 1, 1, 1), 0, look.icon)->raycastTarget =
      false;
  *text = ui::Label("Time", pill->gameObject(), {0.5f, 0.5f}, {40, 0}, {130, 70}, "00:00", 42,
                    Color::FromHex(ui::kBrown), true);
  (*text)->wrap = false;
  // Hidden from the start; the booster receives this object as its TimerIndicator and the label as
  // its TimerText.
  pill->gameObject()->SetActive(false);
  return pill->gameObject();
}

}  // namespace

void BuildRoundBoosters(GameObject* canvas) {
  const platform::Template& starTemplate = platform::Templates::Register("BoosterStar", BuildStar);
  // The offer and the badges sit with the farm's buttons: hidden in the decoration house, while
  // loading and while a facility panel is open. The behaviours live apart, so their countdowns
  // keep running meanwhile.
  GameObject* hudRoot = canvas->FindChild("UIMain");
  GameObject* group = hudRoot ? hudRoot->FindChild("FarmButtons") : nullptr;
  // Without FarmButtons the offer and badges go straight onto the canvas: the boosters still work,
  // but no longer hide with the farm's buttons.
  if (!group) group = canvas;

  platform::Button* offer = ui::Button("BoosterOffer", group, {0, 1}, {kHiddenX, kOfferY}, {kOfferSize, kOfferSize},
                                       Color::FromHex(ui::kCream, 0.97f), "", "");
  offer->gameObject()->AddComponent<SoundClick>(2);
  GameObject* panel = offer->gameObject();
  auto* slide = panel->AddComponent<SlideOnTrigger>();
  // The button was placed with the same kHiddenX, so its starting place is also the hidden end of
  // the slide.
  slide->shownX = kShownX;
  slide->hiddenX = kHiddenX;
  platform::Image* ring = ui::Panel("Ring", panel, {0.5f, 0.5f}, {0, 0}, {kOfferSize - 14, kOfferSize - 14},
                                    Color::FromHex(ui::kOrange), 0, "ring");
  ring->raycastTarget = false;
  ring->type = platform::Image::Type::Filled;
  ring->fillMethod = platform::Image::FillMethod::Radial360;
  ring->fillOrigin = 2;
  // Holds the icon and the tag on a node of their own, so the bounce is kept apart from the slide
  // on the panel and from the ring.
  GameObject* pulse = ui::Node("Pulse", panel, {0.5f, 0.5f}, {0, 0}, {kOfferSize, kOfferSize});
  pulse->AddComponent<BounceOnTrigger>();
  platform::Image* icon = ui::Panel("Icon", pulse, {0.5f, 0.5f}, {0, 12}, {120, 120}, Color(1, 1, 1, 1), 0, "");
  icon->raycastTarget = false;
  platform::Image* tag = ui::Panel("Tag", pulse, {0.5f, 0}, {0, 18}, {150, 56}, Color::FromHex(ui::kOrange), 28);
  tag->raycastTarget = false;
  ui::Panel("Video", tag->gameObject(), {0, 0.5f}, {34, 0}, {44, 44}, Color(1, 1, 1, 1), 0, "icon_video")
      ->raycastTarget = false;
  platform::Image* small =
      ui::Panel("Icon2", tag->gameObject(), {1, 0.5f}, {-40, 0}, {46, 46}, Color(1, 1, 1, 1), 0, "");
  small->raycastTarget = false;
  GameObject* stars = ui::Node("Stars", panel, {0.5f, 0.5f}, {0, 0}, {kOfferSize, kOfferSize});

  // The running boosters' badges stack from the top, in the order they were built.
  GameObject* badges = ui::Node("BoosterTimers", group, {0, 1}, {140, kBadgeY - kBadgeGap}, {220, kBadgeGap * 3});
  auto* column = badges->AddComponent<platform::VerticalLayoutGroup>();
  // kBadgeGap counts from one badge to the next, so taking off the pill's height of 90 leaves 15
  // between them. Three badges need 270 + 30 = 300 of the column's 315. A change to the pill's
  // height in Badge must be repeated here.
  column->spacing = kBadgeGap - 90;
  column->childAlignment = platform::Alignment::UpperCenter;

  GameObject* root = ui::Node("RoundBooster", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
  root->SetActive(false);
  auto* shining = root->AddComponent<ShiningStars>();
  shining->star = &starTemplate;
  shining->parent = Handle<GameObject>(stars);
  // 0.45 of 210 is 94.5, a little less than the offer's half size of 105.
  shining->rangeX = kOfferSize * 0.45f;
  shining->rangeY = kOfferSize * 0.45f;
  auto* manager = root->AddComponent<RoundBoosterManager>();
  root->AddComponent<RoundBoosterTimer>();
  manager->parent = Handle<GameObject>(panel);
  // BounceOnTrigger is the only component added to this node here, so the lookup relies on it to
  // supply the Animator.
  manager->pulseControl = Handle<platform::Animator>(pulse->GetComponent<platform::Animator>());
  manager->videoWaitingProgressbar = ring;
  manager->iconImage1 = icon;
  manager->iconImage2 = small;

  // The index picks both the row of kBoosters and the class below, so the two must keep the same
  // order. A fourth booster needs a row, a branch and a higher bound; an index without a branch
  // would leave the pointer null where Duration is set.
  for (int i = 0; i < 3; ++i) {
    const BoosterLook& look = kBoosters[i];
    GameObject* holder = GameObject::Create(look.name, root);
    BoosterBase* booster = nullptr;
    if (i == 0) booster = holder->AddComponent<SpeedBooster>();
    if (i == 1) booster = holder->AddComponent<ProfitBooster>();
    if (i == 2) booster = holder->AddComponent<CustomersBusBooster>();
    booster->Duration = look.duration;
    booster->CircleSprite = "ring";
    booster->IconSprite = look.icon;
    // The call also fills TimerText through its last argument. Badges are made in loop order,
    // which sets their order in the column.
    booster->TimerIndicator = Handle<GameObject>(Badge(badges, look, &booster->TimerText));
    manager->boosters.emplace_back(booster);
  }
  offer->onClick.AddListener([manager] { manager->OnClick_WatchVideo(); });
  root->SetActive(true);
}
