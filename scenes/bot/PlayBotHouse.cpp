// The whole-game bot in the decoration house and at the booster offer: it buys the decorations
// its gems pay for, watches videos for the ones unlocked by videos, chooses the finest it owns
// for each room, and takes the boosters offered on the farm by video.
#include <vector>

#include "core/DataManager.h"
#include "core/GameServices.h"
#include "core/PlayerPrefSave.h"
#include "decohouse/ItemUIDeco.h"
#include "decohouse/UIDecoController.h"
#include "platform/ui/UiGeometry.h"
#include "rewards/RoundBoosterManager.h"
#include "scenes/bot/BotScreen.h"
#include "scenes/bot/PlayBot.h"

using Tillwick::DecoHouse::ItemUIDeco;
using Tillwick::DecoHouse::UIDecoController;

namespace {

constexpr int kHouseTapsPerVisit = 16;  // buying, video and choosing taps on one visit
constexpr int kVideosPerVisit = 4;
constexpr int kScrollsPerTab = 3;
constexpr float kLeastOfferSeconds = 3;  // an offer about to slide out is let go

platform::GameObject* ShownObject(const platform::Handle<platform::GameObject>& handle) {
  platform::GameObject* object = handle.Get();
  return object && object->activeInHierarchy() ? object : nullptr;
}

}  // namespace

std::optional<PlayBot::Task> PlayBot::TakeBooster() {
  using General::RoundBooster::RoundBoosterManager;
  RoundBoosterManager* offer = RoundBoosterManager::Instance;
  if (!offer || offer->state != RoundBoosterManager::State::VideoWaiting || offer->timer < kLeastOfferSeconds)
    return std::nullopt;
  platform::GameObject* button = ShownObject(offer->parent);
  if (!button || !button->rectTransform()) return std::nullopt;
  // It slides in from beyond the screen's left edge; tapped once it is all in view.
  if (platform::PlacementOf(*button->rectTransform()).Bounds().x < 0 || !VideoDue()) return std::nullopt;
  return TapHud(button->name.c_str(), "take the booster by video");
}

bool PlayBot::ShopInHouse(platform::GameObject** button) {
  UIDecoController* house = UIDecoController::instance;
  platform::GameObject* content = house ? house->tfContent.Get() : nullptr;
  DataManager* data = DataManager::instance;
  if (!content || !data || decoTaps >= kHouseTapsPerVisit) return false;
  if (decoTab >= Tillwick::DecoHouse::kRoomTabs || static_cast<size_t>(decoTab) >= data->DataDeco.listItemDeco.size())
    return false;
  if (decoTabShown != decoTab) {
    // The room's tab first: the list shows one room's cards at a time.
    platform::GameObject* off = house->btnUnSelect[static_cast<size_t>(decoTab)].Get();
    platform::GameObject* tab = off ? off->parent() : nullptr;
    decoTabShown = decoTab;
    decoScrolls = 0;
    if (tab && tab->activeInHierarchy()) {
      *button = tab;
      return true;
    }
  }
  const double gems = PlayerPrefSave::Gem();
  AdService* ads = AdService::instance;
  const int level = PlayerPrefSave::LevelCurrent();
  const int inUse = PlayerPrefSave::GetDecoCurrent(decoTab);
  float usedGems = -1;
  for (platform::GameObject* card : content->Children()) {
    ItemUIDeco* item = card->activeInHierarchy() ? card->GetComponent<ItemUIDeco>() : nullptr;
    if (item && item->number == inUse && PlayerPrefSave::CheckOwnDeco(decoTab, item->number))
      usedGems = item->itemDeco.idleGem;
  }
  // Gems first (the cheapest the wallet pays for), then a video toward one unlocked by videos,
  // then the finest owned one in place of the one in use.
  platform::GameObject* buy = nullptr;
  platform::GameObject* video = nullptr;
  platform::GameObject* choose = nullptr;
  float buyPrice = 0, chooseGems = usedGems;
  for (platform::GameObject* card : content->Children()) {
    ItemUIDeco* item = card->activeInHierarchy() ? card->GetComponent<ItemUIDeco>() : nullptr;
    if (!item || item->idDeco != decoTab || level < item->itemDeco.levelUnlock) continue;
    if (platform::GameObject* gemButton = ShownObject(item->btnBuy);
        gemButton && item->itemDeco.price <= gems && (!buy || item->itemDeco.price < buyPrice)) {
      buy = gemButton;
      buyPrice = item->itemDeco.price;
    }
    // A video only while one can be shown (a player is told so and tries later) and a few a visit.
    if (platform::GameObject* videoButton = ShownObject(item->btnBuybyAds);
        videoButton && !video && decoVideos < kVideosPerVisit && ads && ads->isRewardAvalible())
      video = videoButton;
    if (platform::GameObject* select = ShownObject(item->btnSelect); select && item->itemDeco.idleGem > chooseGems) {
      choose = select;
      chooseGems = item->itemDeco.idleGem;
    }
  }
  platform::GameObject* pick = buy ? buy : video ? video : choose;
  platform::GameObject* viewport = content->parent();
  if (pick && decoScrolls < kScrollsPerTab && ScrollIntoView(pick, viewport, true)) {
    ++decoScrolls;
    *button = nullptr;
    return true;
  }
  if (pick && botscreen::InView(pick, viewport)) {
    ++decoTaps;
    if (pick == video) ++decoVideos;
    *button = pick;
    return true;
  }
  // Nothing more in this room: the next one.
  ++decoTab;
  *button = nullptr;
  return true;
}
