// The effect operations: pooled bursts, flights, texts, cards, streams and one-shots.
#include "presentation/effects/EffectManager.h"

#include <algorithm>
#include <cstdint>

#include "core/CurrencyManager.h"
#include "core/DataManager.h"
#include "core/SCR_Pool.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/RectTransform.h"
#include "platform/Transform.h"
#include "platform/TweenSystem.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/BaseUI.h"
#include "presentation/CanvasPositioningExtensions.h"
#include "presentation/anim/IconScale.h"
#include "presentation/effects/FxTxtCountFly.h"
#include "presentation/effects/ItemFlyOnUI.h"
#include "presentation/effects/ParticleFlyUI.h"
#include "presentation/effects/ParticleLockAt.h"
#include "presentation/effects/ProductColour.h"

using platform::GameObject;
using platform::Handle;
using platform::Vector3;

// Answers effect requests by taking a copy from SCR_Pool, placing it and leaving a tween, a timer
// or the copy's own component to deactivate it. World bursts have a second stage: ParticleFlyUI
// calls back through EffectService into SpawnFxProductOnUI or SpawnFxGemOnUI, and FlyOnUI then
// sends a picture to the HUD. A pooled copy can still carry the state of its last use, so position
// is set anew and parents are checked where they matter. A missing template, layer or target makes
// the request skip that effect without an error.
EffectManager* EffectManager::instance = nullptr;

namespace {

// Null when there is no data or the id is outside the list. The result points into the list
// itself, so use it at once rather than keeping it.
const ItemProduct* Product(int id) {
  const DataManager* data = DataManager::instance;
  if (!data || id < 0 || id >= static_cast<int>(data->dataProduct.listProduct.size())) return nullptr;
  return &data->dataProduct.listProduct[static_cast<size_t>(id)];
}

}  // namespace

void EffectManager::Awake() {
  instance = this;
  EffectService::instance = this;
}

void EffectManager::Start() { SCR_Pool::Flush(); }

void EffectManager::OnDestroy() {
  // Each pointer is cleared only while it still names this object, so a manager that registered in
  // the meantime keeps its place.
  if (instance == this) instance = nullptr;
  if (EffectService::instance == this) EffectService::instance = nullptr;
}

GameObject* EffectManager::UiLayer() const {
  if (GameObject* layer = layerUI.Get()) return layer;
  return canvas.Get();
}

// Tries the flights layer, then the UI layer, then the canvas; null when none of them exists,
// which FlyOnUI treats as nowhere to draw.
GameObject* EffectManager::FlightsLayer() const {
  if (GameObject* layer = layerFlights.Get()) return layer;
  return UiLayer();
}

const platform::Canvas* EffectManager::MainCanvas() const {
  GameObject* root = canvas.Get();
  return root ? root->GetComponent<platform::Canvas>() : nullptr;
}

namespace {

// Counts the uses of a pooled one-shot, so a timer of an earlier use leaves a later one alone.
class PooledUse : public platform::Component {
 public:
  uint32_t use = 0;
};

}  // namespace

void EffectManager::ReturnLater(GameObject* object, double seconds) {
  auto* uses = object->GetComponent<PooledUse>();
  if (!uses) uses = object->AddComponent<PooledUse>();
  // Each call gets its own number. If use 1 starts a 3 s timer and the copy is freed early and
  // taken again at 2 s as use 2, the timer firing at 3 s finds 2 instead of 1 and does nothing;
  // the later timer returns the copy.
  const uint32_t use = ++uses->use;
  const Handle<GameObject> copy(object);
  // Bound to the manager, not to the copy: a copy whose parent (a customer) goes away meanwhile
  // must still be handed back, or it would stay taken for good.
  platform::Engine::Current().timers.After(
      seconds,
      [copy, use] {
        GameObject* target = copy.Get();
        PooledUse* uses = target ? target->GetComponent<PooledUse>() : nullptr;
        if (uses && uses->use == use) target->SetActive(false);
      },
      gameObject());
}

// An icon with IconScale runs its own punch and returns to its remembered scale. Others get a
// tween pair that ends at scale 1, so it suits icons whose normal scale is 1.
void EffectManager::PunchIcon(GameObject* iconObject) {
  if (!iconObject) return;
  if (auto* punch = iconObject->GetComponent<IconScale>()) {
    punch->Punch();
    return;
  }
  platform::Transform& t = iconObject->transform();
  platform::Sequence* seq = platform::Tweens::NewSequence();
  seq->Append(platform::DOScale(t, 1.1f, 0.1f));
  seq->Append(platform::DOScale(t, 1.0f, 0.1f));
  seq->SetTarget(&t);
}

// The experience picture and the count text start at once, while the product picture follows only
// when the burst hands over.
void EffectManager::SpawnFxProduct(int idProduct, platform::Transform& target) {
  const Vector3 at = target.position();
  if (fxProduct) {
    if (GameObject* burst = SCR_Pool::GetFreeObject(*fxProduct)) {
      burst->transform().SetPosition(at);
      // The id must be set on each use: the burst passes it on at hand-over, and a reused copy
      // still holds the previous product.
      if (auto* fly = burst->GetComponent<ParticleFlyUI>()) fly->SetInfoProduct(idProduct);
    }
  }
  SpawnFxExpOnUI(at);
  SpawnFxTxtCount(at);
}

void EffectManager::SpawnFxGem(platform::Transform& target) {
  const Vector3 at = target.position();
  if (fxGem) {
    if (GameObject* burst = SCR_Pool::GetFreeObject(*fxGem)) {
      burst->transform().SetPosition(at);
      if (auto* fly = burst->GetComponent<ParticleFlyUI>()) fly->SetInfoProduct(kGemProduct);
    }
  }
  SpawnFxExpOnUI(at);
  SpawnFxTxtCount(at);
}

GameObject* EffectManager::FlyOnUI(const platform::Template* source, const Vector3& pos,
                                   const Handle<GameObject>& target) {
  GameObject* layer = FlightsLayer();
  const platform::Canvas* main = MainCanvas();
  GameObject* goal = target.Get();
  // Everything the flight needs is checked before a copy is taken, so a failed request leaves the
  // pool untouched.
  if (!source || !layer || !main || !goal) return nullptr;
  GameObject* copy = SCR_Pool::GetFreeObject(*source);
  if (!copy) return nullptr;
  if (copy->parent() != layer) copy->SetParent(layer, false);
  // The newest flight is drawn over the older ones.
  copy->SetAsLastSibling();
  if (platform::RectTransform* rect = copy->rectTransform()) {
    // With both anchors at the layer's centre, the anchored position is measured from there.
    rect->SetAnchors({0.5f, 0.5f});
    rect->SetAnchoredPosition(platform::Vector2(CanvasPositioningExtensions::WorldToCanvasPosition(*main, pos)));
  }
  // Fly reads the picture's current place as the start of its line, so it has to come after the
  // placement.
  if (auto* fly = copy->GetComponent<ItemFlyOnUI>()) fly->Fly(*goal);
  return copy;
}

void EffectManager::SpawnFxProductOnUI(const Vector3& pos, int idProduct) {
  if (GameObject* storage = storeHouse.Get()) {
    if (auto* pop = storage->GetComponent<BaseUI>()) pop->ShowPopup(false);
  }
  // The flight is already set up when the sprite is chosen below; that is fine because Fly stores
  // only positions and the target, and the picture first moves in a later Update.
  GameObject* copy = FlyOnUI(fxProductOnUi, pos, storeHouse);
  if (copy) {
    auto* fly = copy->GetComponent<ItemFlyOnUI>();
    platform::Image* picture = fly ? fly->Picture() : nullptr;
    if (const ItemProduct* product = Product(idProduct); picture && product) {
      picture->sprite = product->icon;
      picture->SetNativeSize();
    }
  }
  // The sound does not depend on the flight: it plays even when no copy could be sent.
  if (AudioService* audio = AudioService::instance) audio->PlaySound(20);
}

void EffectManager::SpawnFxExpOnUI(const Vector3& pos) { FlyOnUI(fxExpOnUi, pos, iconExp); }

void EffectManager::SpawnFxGemOnUI(const Vector3& pos) { FlyOnUI(fxGemOnUi, pos, iconGem); }

void EffectManager::SpawnFxTxtCount(const Vector3& pos) {
  if (!fxtxtCount) return;
  GameObject* text = SCR_Pool::GetFreeObject(*fxtxtCount);
  if (!text) return;
  if (text->parent() != gameObject()) text->SetParent(gameObject(), false);
  // Only the parent object is placed here, 5 units above the point; the rise itself moves the
  // child label in local space.
  text->transform().SetPosition(pos + Vector3(0, 5, 0));
  if (auto* count = text->GetComponent<FxTxtCountFly>()) count->SetTotal(1);
}

void EffectManager::SpawnGold(platform::Transform& posStart, platform::Transform& posEnd, float timeMove) {
  if (!fxGold) return;
  GameObject* coin = SCR_Pool::GetFreeObject(*fxGold);
  if (!coin) return;
  coin->transform().SetPosition(posStart.position());
  Handle<GameObject> copy(coin);
  // The end point is read once, at the start, so the coin does not follow a target that moves
  // during the jump. The handle lets the completion do nothing if the coin no longer exists.
  platform::DOJump(coin->transform(), posEnd.position(), 3, 1, timeMove)->OnComplete([copy] {
    if (GameObject* object = copy.Get()) object->SetActive(false);
  });
}

void EffectManager::SpawnIncomeUI(int type, int total) {
  // Type 1 is experience and 0 is gold; every other value goes to the gem emitter.
  ParticleLockAt* emitter = type == 1 ? expFxUI : type == 0 ? goldFxUI : gemFxUI;
  // The cap limits only what is drawn: a reward of 5000 asks for 200 particles.
  if (emitter) emitter->Emit(std::min(total, kIncomeCap));
}

// The card grows in the middle of the layer for 0.3 s, rests until 0.5 s, then moves to its wallet
// icon for 1 s. On arrival, 1.5 s after the call, it is deactivated and the icon is punched.
void EffectManager::SpawnIncomeTextUI(int type, double total, bool) {
  if (!fxRewardUI) return;
  GameObject* layer = UiLayer();
  if (!layer) return;
  GameObject* card = SCR_Pool::GetFreeObject(*fxRewardUI);
  if (!card) return;
  if (card->parent() != layer) card->SetParent(layer, false);
  card->SetAsLastSibling();
  platform::RectTransform* rect = card->rectTransform();
  if (rect) {
    rect->SetAnchors({0.5f, 0.5f});
    rect->SetAnchoredPosition({0, 0});
  }
  // Both children are expected in fixed order, so a card with fewer than two is shown as it is.
  if (card->childCount() > 1) {
    if (auto* text = card->GetChild(0)->GetComponent<platform::Text>()) {
      text->text = "+" + CurrencyManager::Convert(total);
    }
    if (auto* picture = card->GetChild(1)->GetComponent<platform::Image>(); picture && type >= 0 && type < 3) {
      picture->sprite = icon[static_cast<size_t>(type)];
    }
  }
  platform::Transform& t = card->transform();
  // This method scales through the transform and moves through the rect, so tweens of an earlier
  // use are ended on both. A leftover move could otherwise drag the new card away or deactivate it
  // early.
  platform::Tweens::Kill(&t);
  if (rect) platform::Tweens::Kill(rect);
  t.localScale = Vector3(0);
  platform::DOScale(t, 1.0f, 0.3f);
  if (type < 0 || type > 2 || !rect) return;

  const Handle<GameObject>& goalHandle = type == 0 ? iconGold : type == 1 ? iconExp : iconGem;
  GameObject* goal = goalHandle.Get();
  if (!goal || !goal->rectTransform()) return;
  // Where the icon is now, as an anchored position of the card in the layer.
  const Vector3 here = CanvasPositioningExtensions::WidgetToCanvasPosition(*rect);
  const Vector3 there = CanvasPositioningExtensions::WidgetToCanvasPosition(*goal->rectTransform());
  // Only the difference of the two measures is used, so their common origin drops out. If the card
  // at anchored (0, 0) measures (10, 0) and the icon (310, 400), the end is (300, 400).
  const platform::Vector2 end = rect->anchoredPosition + platform::Vector2(there - here);
  Handle<GameObject> copy(card);
  Handle<GameObject> iconHandle(goal);
  platform::DOAnchorPos(*rect, end, 1)->SetEase(platform::Ease::Linear)->SetDelay(0.5f)->OnComplete([copy, iconHandle] {
    if (GameObject* object = copy.Get()) object->SetActive(false);
    PunchIcon(iconHandle.Get());
  });
}

// An id outside the list or an empty slot is ignored. Without a parent the effect is put under the
// manager.
void EffectManager::SpawnFx(int id, const Vector3& pos, platform::Transform* parent) {
  if (id < 0 || id >= static_cast<int>(listFx.size()) || !listFx[static_cast<size_t>(id)]) return;
  GameObject* fx = SCR_Pool::GetFreeObject(*listFx[static_cast<size_t>(id)]);
  if (!fx) return;
  GameObject* under = parent ? parent->gameObject() : gameObject();
  if (fx->parent() != under) fx->SetParent(under, false);
  // The world position is set after the parent, because a change of parent could move the effect.
  fx->transform().SetPosition(pos);
  ReturnLater(fx, 3);
}

void EffectManager::SpawnFxAnimalFeed(int idFood, const Vector3& pos, int count) {
  if (listFx.size() < 2 || !listFx[1]) return;
  GameObject* fx = SCR_Pool::GetFreeObject(*listFx[1]);
  if (!fx) return;
  fx->transform().SetPosition(pos);
  if (auto* system = fx->GetComponent<platform::ParticleSystem>()) {
    // Continuous emission is switched off so that the single burst below decides the amount; a
    // negative count becomes 0.
    system->rateOverTime = 0;
    system->bursts.assign(1, platform::ParticleBurst{0, std::max(0, count)});
    if (const ItemProduct* food = Product(idFood)) {
      system->mesh = platform::ShapeKindFromName(food->mesh, platform::ShapeKind::Sphere);
      system->startColor = ColourOf(food->mat_product, system->startColor);
      system->sprite = food->icon;
    }
    // Stopped first, so a copy still playing from an earlier use starts again with the new
    // settings.
    system->Stop(true);
    system->Play();
  }
  ReturnLater(fx, 5);
}
