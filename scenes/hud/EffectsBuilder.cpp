// The effect service with its templates, the UI layer its pictures fly in and the three UI
// particle streams drawn into the wallet and experience icons.
#include "platform/Look.h"
#include "platform/WorldLabel.h"
#include "platform/particles/ParticleSystem.h"
#include "presentation/anim/IconScale.h"
#include "presentation/effects/EffectManager.h"
#include "presentation/effects/FxTxtCountFly.h"
#include "presentation/effects/ItemFlyOnUI.h"
#include "presentation/effects/ParticleFlyUI.h"
#include "presentation/effects/ParticleLockAt.h"
#include "progression/UIMain.h"
#include "scenes/UiFactory.h"
#include "scenes/hud/HudBuild.h"

using platform::Color;
using platform::GameObject;
using platform::Handle;
using platform::ParticleShape;
using platform::ParticleSystem;
using platform::ParticleValue;
using platform::Template;
using platform::Vector3;
namespace ui = UiFactory;

namespace {

// Customers' moods are placed 10 units over the customer; they show just over the head.
constexpr float kMoodDrop = 7.5f;

// Registers a template once per name. On a second call the known one is returned and the new
// builder is dropped, so two effects must not share a name. Callers keep the address of the
// result, so it has to stay valid as long as the EffectManager uses it.
const Template& Find(const std::string& name, platform::TemplateBuilder builder) {
  if (const Template* known = platform::Templates::Find(name)) return *known;
  return platform::Templates::Register(name, std::move(builder));
}

// A one-cycle world burst: count particles at once, flying out and falling.
ParticleSystem* Burst(GameObject* object, int count, ParticleValue lifetime, ParticleValue speed, ParticleValue size,
                      float gravity) {
  auto* system = object->AddComponent<ParticleSystem>();
  system->looping = false;
  system->duration = 0.2f;
  // With no steady rate, the single burst at time 0 is the only source of particles.
  system->rateOverTime = 0;
  system->bursts = {{0, count}};
  system->startLifetime = lifetime;
  system->startSpeed = speed;
  system->startSize = size;
  system->startRotation = ParticleValue(0, 360);
  system->gravityModifier = gravity;
  // In world space, particles already in flight don't follow the object if it moves.
  system->simulationSpace = platform::ParticleSpace::World;
  system->shape.kind = ParticleShape::Cone;
  system->shape.angle = 35;
  system->shape.radius = 0.3f;
  // The largest count asked for here is the 28 of FxUnlock, so 64 cuts nothing off. A burst above
  // 64 would need this raised.
  system->maxParticles = 64;
  return system;
}

GameObject* ProductBurst(GameObject* parent) {
  GameObject* object = GameObject::Create("FxProduct", parent);
  ParticleSystem* system = Burst(object, 6, {0.7f, 0.9f}, {3.5f, 5.5f}, {0.35f, 0.5f}, 1.2f);
  system->mesh = platform::ShapeKind::Sphere;
  object->AddComponent<ParticleFlyUI>();
  return object;
}

GameObject* GemBurst(GameObject* parent) {
  GameObject* object = GameObject::Create("FxGem", parent);
  ParticleSystem* system = Burst(object, 6, {0.7f, 0.9f}, {3.5f, 5.5f}, {0.7f, 0.9f}, 1.2f);
  system->sprite = "icon_gem";
  // Undoes the random turn set by Burst, so the gem pictures start upright; the product's spheres
  // can keep it.
  system->startRotation = 0;
  object->AddComponent<ParticleFlyUI>();
  return object;
}

GameObject* FlyingPicture(const std::string& name, GameObject* parent, const std::string& sprite, float size) {
  platform::Image* picture = ui::Panel(name, parent, {0.5f, 0.5f}, {0, 0}, {size, size}, Color(1, 1, 1, 1), 0, sprite);
  picture->raycastTarget = false;
  // The box is square, so a picture of another shape is fitted inside it instead of being
  // stretched.
  picture->preserveAspect = true;
  picture->gameObject()->AddComponent<ItemFlyOnUI>();
  return picture->gameObject();
}

GameObject* CountText(GameObject* parent) {
  GameObject* object = GameObject::Create("FxTxtCount", parent);
  // The label sits on a child while FxTxtCountFly goes on the root, which keeps the effect's own
  // object free of drawing.
  GameObject* text = GameObject::Create("Text", object);
  auto* label = text->AddComponent<platform::WorldLabel>();
  label->offset = Vector3(0);
  label->text = "+1";
  label->fontSize = 64;
  // Rises about a storey over the facility in its second.
  object->AddComponent<FxTxtCountFly>()->posY = 2.5f;
  return object;
}

GameObject* RewardCard(GameObject* parent) {
  // The radius of 65 is half the height of 130, giving the card fully round ends. The icon is
  // anchored to the left edge and covers 25 to 125 from it, which is why the text is shifted 45 to
  // the right of the centre.
  platform::Image* card =
      ui::Panel("FxRewardUI", parent, {0.5f, 0.5f}, {0, 0}, {420, 130}, Color::FromHex(ui::kBrown, 0.8f), 65);
  card->raycastTarget = false;
  platform::Text* text =
      ui::Label("Text", card->gameObject(), {0.5f, 0.5f}, {45, 0}, {300, 110}, "+0", 72, Color(1, 1, 1, 1), true);
  text->outline = true;
  text->raycastTarget = false;
  platform::Image* picture =
      ui::Panel("Icon", card->gameObject(), {0, 0.5f}, {75, 0}, {100, 100}, Color(1, 1, 1, 1), 0, "icon_gold");
  picture->raycastTarget = false;
  return card->gameObject();
}

GameObject* Coin(GameObject* parent) {
  GameObject* object = GameObject::Create("FxGold", parent);
  // The squash and the turn are put on a child, so the root keeps a plain transform for whoever
  // places or moves the coin. The thin axis is y; 90 degrees about x lays it level, so the coin
  // stands on its edge.
  GameObject* body = GameObject::Create("Coin", object);
  body->transform().localScale = {0.7f, 0.12f, 0.7f};
  body->transform().SetLocalEulerAngles({90, 0, 0});
  body->AddComponent<platform::Look>(platform::ShapeKind::Cylinder, Color::FromHex(0xF5C542));
  return object;
}

// A burst of sprites: sparkles, hearts, sad faces. `drop` lowers the burst under the point the
// effect is placed at.
GameObject* SpriteBurst(const std::string& name, GameObject* parent, const std::string& sprite, int count,
                        ParticleValue speed, ParticleValue size, float gravity, float angle, float drop = 0) {
  GameObject* object = GameObject::Create(name, parent);
  GameObject* emitter = object;
  // Placing the effect sets the root's position, so the drop has to live on a child or it would be
  // overwritten. A mood placed 10 over the customer with a drop of 7.5 bursts 2.5 over it. With no
  // drop the system sits on the root itself.
  if (drop != 0) {
    emitter = GameObject::Create("Burst", object);
    emitter->transform().localPosition = {0, -drop, 0};
  }
  ParticleSystem* system = Burst(emitter, count, {1.0f, 1.4f}, speed, size, gravity);
  system->sprite = sprite;
  system->startRotation = 0;
  // Replaces the 35 degrees set by Burst, so it must come after that call.
  system->shape.angle = angle;
  return object;
}

GameObject* FeedBurst(GameObject* parent) {
  GameObject* object = GameObject::Create("FxFeed", parent);
  ParticleSystem* system = Burst(object, 8, {0.8f, 1.0f}, {3, 5}, {0.3f, 0.45f}, 1.5f);
  system->mesh = platform::ShapeKind::Sphere;
  system->shape.angle = 50;
  return object;
}

// A stream emitter over the screen centre whose particles end in target.
ParticleLockAt* Stream(const std::string& name, GameObject* layer, const std::string& sprite,
                       const Handle<GameObject>& target) {
  GameObject* object = ui::Node(name, layer, {0.5f, 0.5f}, {0, 0}, {10, 10});
  auto* system = object->AddComponent<ParticleSystem>();
  // In UI space the speeds and sizes below are in canvas units, hence values in the hundreds where
  // the world bursts use single digits.
  system->uiSpace = true;
  system->playOnAwake = false;
  system->looping = false;
  system->duration = 1;
  // The rate is zero, no burst is added and playOnAwake is off, so a stream shows nothing until
  // other code asks it for particles.
  system->rateOverTime = 0;
  system->startLifetime = ParticleValue(1.6f);
  system->startSpeed = ParticleValue(250, 650);
  system->startSize = ParticleValue(54, 70);
  system->shape.kind = ParticleShape::Circle;
  system->shape.radius = 60;
  // Room for two full loads of kIncomeCap at once, so a second payout can start while the first is
  // still flying.
  system->maxParticles = 2 * EffectManager::kIncomeCap;
  system->sprite = sprite;
  auto* lock = object->AddComponent<ParticleLockAt>();
  lock->particle = system;
  // The target is handed over at build time, so the icon must already be known when the stream is
  // made.
  lock->target = target;
  lock->distanceToKill = 24;
  return lock;
}

// Gives an icon its IconScale once. An empty handle is skipped, and an icon that already has the
// component keeps it, so repeated calls or two handles to one icon don't stack a second.
void Punches(const Handle<GameObject>& target) {
  GameObject* object = target.Get();
  if (object && !object->GetComponent<IconScale>()) object->AddComponent<IconScale>();
}

}  // namespace

void BuildEffects(GameObject* canvas) {
  // The HUD has to be built before this runs, because its icons are looked up here and only here.
  // Without it the effects are still built, but the icon handles stay unset and the streams get no
  // target.
  GameObject* hudRoot = canvas->FindChild("UIMain");
  UIMain* hud = hudRoot ? hudRoot->GetComponent<UIMain>() : nullptr;

  // Over the HUD and the panels; nothing in it takes a touch.
  GameObject* layer = ui::Node("UIEffects", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
  ui::Stretch(layer);
  // Flights to the HUD pass over the HUD, the mission card and the action buttons, under popups.
  GameObject* flights = ui::Node("UIFlights", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
  ui::Stretch(flights);
  // Later siblings are drawn on top. If UIAction is at index 3, the flights move to 4, and what
  // stood after UIAction is pushed behind them in the list and so drawn over them. Without
  // UIAction the layer stays last, above everything built so far.
  if (GameObject* actions = canvas->FindChild("UIAction")) flights->SetSiblingIndex(actions->GetSiblingIndex() + 1);

  // Created without a parent, so it lives outside the canvas and reaches it through the three
  // handles below.
  GameObject* root = GameObject::Create("EffectManager");
  auto* effects = root->AddComponent<EffectManager>();
  effects->canvas = Handle<GameObject>(canvas);
  effects->layerUI = Handle<GameObject>(layer);
  effects->layerFlights = Handle<GameObject>(flights);
  if (hud) {
    effects->storeHouse = hud->storeHouse;
    effects->iconExp = hud->iconExp;
    effects->iconGem = hud->iconGem;
    effects->iconGold = hud->iconGold;
  }
  for (const Handle<GameObject>* target :
       {&effects->storeHouse, &effects->iconExp, &effects->iconGem, &effects->iconGold}) {
    Punches(*target);
  }

  // The name given to Find is the registry key, and each builder gives its object the same name;
  // keep the two alike. The lambdas capture nothing, so the registry can hold them after this
  // function returns.
  effects->fxProduct = &Find("FxProduct", ProductBurst);
  effects->fxGem = &Find("FxGem", GemBurst);
  effects->fxProductOnUi =
      &Find("FxProductOnUi", [](GameObject* parent) { return FlyingPicture("FxProductOnUi", parent, "", 110); });
  effects->fxExpOnUi =
      &Find("FxExpOnUi", [](GameObject* parent) { return FlyingPicture("FxExpOnUi", parent, "icon_star", 90); });
  effects->fxGemOnUi =
      &Find("FxGemOnUi", [](GameObject* parent) { return FlyingPicture("FxGemOnUi", parent, "icon_gem", 90); });
  effects->fxtxtCount = &Find("FxTxtCount", CountText);
  effects->fxRewardUI = &Find("FxRewardUI", RewardCard);
  effects->fxGold = &Find("FxGold", Coin);
  // The entries carry no key, only their place: unlock 0, feed 1, happy 2, sad 3, refuse 4. Add
  // new ones at the end so that these indices don't shift.
  effects->listFx = {
      &Find("FxUnlock",
            [](GameObject* parent) {
              return SpriteBurst("FxUnlock", parent, "icon_star", 28, {6, 10}, {0.7f, 1.1f}, 0.9f, 70);
            }),
      &Find("FxFeed", FeedBurst),
      &Find("FxHappy",
            [](GameObject* parent) {
              // Negative gravity makes the hearts drift upwards instead of falling; the sad and
              // refuse bursts do the same at half the strength.
              return SpriteBurst("FxHappy", parent, "heart", 5, {1.5f, 2.5f}, {1.0f, 1.3f}, -0.1f, 25, kMoodDrop);
            }),
      &Find("FxSad",
            [](GameObject* parent) {
              return SpriteBurst("FxSad", parent, "sad", 3, {1.0f, 1.8f}, {1.1f, 1.4f}, -0.05f, 20, kMoodDrop);
            }),
      &Find("FxRefuse",
            [](GameObject* parent) {
              return SpriteBurst("FxRefuse", parent, "refuse", 3, {1.0f, 1.8f}, {1.1f, 1.4f}, -0.05f, 20, kMoodDrop);
            }),
  };
  // The streams read the icon handles copied from the HUD above, so they must stay below that
  // block.
  effects->goldFxUI = Stream("GoldFxUI", layer, "icon_gold", effects->iconGold);
  effects->expFxUI = Stream("ExpFxUI", layer, "icon_star", effects->iconExp);
  effects->gemFxUI = Stream("GemFxUI", layer, "icon_gem", effects->iconGem);
}
