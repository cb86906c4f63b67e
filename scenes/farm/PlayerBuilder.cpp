// Builder of the farmer (kind "Player") and the camera rig that follows it.
#include <string>

#include "core/GameManager.h"
#include "farm/FarmerPose.h"
#include "farm/Joystick.h"
#include "farm/PlayerController.h"
#include "platform/Animator.h"
#include "platform/Look.h"
#include "platform/WorldLabel.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/SphereCollider.h"
#include "presentation/CameraLookAhead.h"
#include "presentation/CameraOverview.h"
#include "scenes/farm/FarmBuild.h"
#include "scenes/farm/FarmShapes.h"

using platform::Color;
using platform::GameObject;
using platform::Look;
using platform::ShapeKind;
using platform::Vector3;
using platform::VirtualCamera;

namespace {

constexpr unsigned kSkin = 0xFFD9B3;
constexpr unsigned kShirt = 0xD9534F;
constexpr unsigned kOveralls = 0x3E7CB1;
constexpr unsigned kDenim = 0x35628F;
constexpr unsigned kBoot = 0x6B4423;
constexpr unsigned kStraw = 0xE8C547;
constexpr unsigned kWood = 0xC68642;

using FarmShapes::Part;

// The farmer faces +Z: boots and legs, overalls over a red shirt, arms, a head with a nose that
// shows which way it looks, and a straw hat.
FarmerPose* BuildBody(GameObject* player) {
  // The pose is added first and filled with handles as each pivot is made below. It is returned so
  // that BuildPlayer can link it to the controller, which does not exist for this function.
  auto* pose = player->AddComponent<FarmerPose>();
  // Legs hang from hip pivots and arms from shoulder pivots, so the pose turns them about
  // their joints; everything above the hips sways with the torso.
  for (int i = 0; i < 2; ++i) {
    // Index 0 is the left side at negative x and index 1 the right, for legs and arms alike; the
    // pose's arrays keep that order.
    const float side = i == 0 ? -1.0f : 1.0f;
    GameObject* hip = GameObject::Create(i == 0 ? "HipLeft" : "HipRight", player);
    // The hip's height matches the boot's drop: 0.5 - 0.42 puts the boot's centre at 0.08, half
    // its 0.16 height, so the sole rests at the player's origin. Change the two together.
    hip->transform().localPosition = {0.13f * side, 0.5f, 0};
    Part("Leg", hip, ShapeKind::Capsule, kDenim, {0, -0.2f, 0}, {0.2f, 0.17f, 0.2f}, false);
    Part("Boot", hip, ShapeKind::Sphere, kBoot, {0, -0.42f, 0.05f}, {0.22f, 0.16f, 0.3f}, false);
    pose->legs[static_cast<size_t>(i)] = platform::Handle<platform::Transform>(&hip->transform());
  }
  // The torso is given no offset of its own, so the heights of its parts count from the player's
  // feet, not from the hips.
  GameObject* torso = GameObject::Create("Torso", player);
  pose->torso = platform::Handle<platform::Transform>(&torso->transform());
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? -1.0f : 1.0f;
    GameObject* shoulder = GameObject::Create(i == 0 ? "ShoulderLeft" : "ShoulderRight", torso);
    shoulder->transform().localPosition = {0.34f * side, 1.12f, 0};
    // The sign mirrors the tilt, so both arms spread away from the body: a hand 0.46 down the arm
    // ends about 0.1 further out than its shoulder.
    shoulder->transform().SetLocalEulerAngles({0, 0, 12 * side});
    Part("Arm", shoulder, ShapeKind::Capsule, kShirt, {0, -0.19f, 0}, {0.15f, 0.2f, 0.15f}, false);
    Part("HandSkin", shoulder, ShapeKind::Sphere, kSkin, {0, -0.46f, 0}, {0.14f, 0.14f, 0.14f}, false);
    pose->arms[static_cast<size_t>(i)] = platform::Handle<platform::Transform>(&shoulder->transform());
  }
  Part("Shirt", torso, ShapeKind::Capsule, kShirt, {0, 0.95f, 0}, {0.54f, 0.3f, 0.48f}, true);
  Part("Overalls", torso, ShapeKind::Cylinder, kOveralls, {0, 0.66f, 0}, {0.56f, 0.36f, 0.5f}, false);
  Part("Bib", torso, ShapeKind::Box, kOveralls, {0, 0.95f, 0.2f}, {0.3f, 0.28f, 0.1f}, false);
  // Nose and eyes are children of the head and shrink with its 0.46 scale: the nose's z of 0.5
  // comes to 0.23, right on the face's surface.
  GameObject* head = Part("Head", torso, ShapeKind::Sphere, kSkin, {0, 1.45f, 0}, {0.46f, 0.46f, 0.46f}, false);
  Part("Nose", head, ShapeKind::Sphere, 0xF2B28C, {0, -0.05f, 0.5f}, {0.22f, 0.22f, 0.22f}, false);
  for (float side : {-1.0f, 1.0f}) {
    Part("Eye", head, ShapeKind::Sphere, 0x3B2A1A, {0.2f * side, 0.12f, 0.44f}, {0.1f, 0.12f, 0.1f}, false);
  }
  // The hat hangs from the torso rather than the head, so its sizes are not shrunk by the head's
  // scale.
  Part("HatBrim", torso, ShapeKind::Cylinder, kStraw, {0, 1.64f, 0}, {0.78f, 0.04f, 0.78f}, false);
  Part("HatTop", torso, ShapeKind::Cylinder, kStraw, {0, 1.76f, 0}, {0.42f, 0.2f, 0.42f}, false);
  // The same value as kShirt, written out: a new shirt colour does not reach the band.
  Part("HatBand", torso, ShapeKind::Cylinder, 0xD9534F, {0, 1.68f, 0}, {0.43f, 0.05f, 0.43f}, false);
  return pose;
}

// The three tools held in the right hand: seed bag, sickle, watering can.
void BuildTools(GameObject* player, PlayerController& controller) {
  // In the right hand, so the tool follows the arm's swing.
  GameObject* shoulder = player->FindChild("Torso/ShoulderRight");
  // The path relies on the names BuildBody gives, so the body must be built first. Without that
  // shoulder the hand hangs from the player itself, at a fixed spot of about the same height: 1.12
  // - 0.44 is 0.68, against 0.7.
  GameObject* hand = GameObject::Create("Hand", shoulder ? shoulder : player);
  hand->transform().localPosition = shoulder ? Vector3(0.04f, -0.44f, 0.12f) : Vector3(0.4f, 0.7f, 0.12f);

  GameObject* bag = GameObject::Create("SeedBag", hand);
  Part("Sack", bag, ShapeKind::RoundedBox, 0xD8B98A, {0, 0, 0}, {0.26f, 0.3f, 0.2f}, false);
  Part("Seeds", bag, ShapeKind::Sphere, 0x8B5A2B, {0, 0.16f, 0}, {0.16f, 0.08f, 0.12f}, false);

  GameObject* sickle = GameObject::Create("Sickle", hand);
  Part("Handle", sickle, ShapeKind::Cylinder, kWood, {0, 0, 0}, {0.06f, 0.3f, 0.06f}, false);
  Part("Blade", sickle, ShapeKind::Torus, 0xC9CED6, {0, 0.24f, 0.08f}, {0.3f, 0.3f, 0.3f}, false, {0, 0, 90});

  GameObject* can = GameObject::Create("WateringCan", hand);
  Part("Can", can, ShapeKind::Cylinder, 0x6FA8DC, {0, 0, 0}, {0.26f, 0.28f, 0.26f}, false);
  // Turned 60 degrees about x, the upright cylinder leans forward, away from the farmer.
  Part("Spout", can, ShapeKind::Cylinder, 0x6FA8DC, {0, 0.06f, 0.2f}, {0.06f, 0.3f, 0.06f}, false, {60, 0, 0});

  // Bag 0, sickle 1, can 2: whatever picks a tool by index depends on this order.
  controller.FarmTools = {bag, sickle, can};
}

void BuildEffects(GameObject* player, PlayerController& controller) {
  GameObject* sleep = GameObject::Create("FxSleep", player);
  auto* label = sleep->AddComponent<platform::WorldLabel>();
  // The height clears the hat, whose top ends at 1.76 + 0.1 = 1.86.
  label->offset = {0.3f, 2.3f, 0};
  label->text = "Zzz";
  label->fontSize = 46;
  label->color = Color::FromHex(0xBFE6FF);
  controller.fxSleep = sleep;

  // A small cloud over the farmer that rains on it.
  GameObject* rain = GameObject::Create("FxRain", player);
  rain->transform().localPosition = {0, 4.2f, 0};
  Part("Cloud", rain, ShapeKind::Sphere, 0xE8EEF4, {0, 0, 0}, {1.4f, 0.8f, 1.1f}, false);
  Part("Cloud", rain, ShapeKind::Sphere, 0xDDE5EE, {-0.7f, -0.1f, 0.1f}, {1.0f, 0.65f, 0.9f}, false);
  Part("Cloud", rain, ShapeKind::Sphere, 0xDDE5EE, {0.75f, -0.1f, -0.1f}, {1.0f, 0.6f, 0.9f}, false);
  GameObject* drops = GameObject::Create("Drops", rain);
  drops->transform().localPosition = {0, -0.3f, 0};
  drops->transform().SetLocalEulerAngles({180, 0, 0});  // the emitter's cone opens downwards
  auto* particles = drops->AddComponent<platform::ParticleSystem>();
  particles->rateOverTime = 50;
  // Speed times lifetime sets the fall, gravity aside: from 3 (6 * 0.5) to 4.55 (7 * 0.65). Drops
  // start 3.9 above the feet, so they vanish between 0.9 above the ground and just below it.
  particles->startLifetime = platform::ParticleValue(0.5f, 0.65f);
  particles->startSpeed = platform::ParticleValue(6, 7);
  particles->startSize = platform::ParticleValue(0.06f, 0.09f);
  particles->startColor = Color::FromHex(0x7FB8FF);
  particles->shape.kind = platform::ParticleShape::Cone;
  particles->shape.radius = 1.0f;
  particles->shape.angle = 4;
  particles->ReserveParticles();  // shown only now and then: its showers then take no heap
  controller.fxRain = rain;
}

// The main view follows the farmer; close-ups and the tutorial glide follow the point the
// camera overview moves about.
void BuildCameraRig(FarmBuildContext& context, const LayoutEntry& entry, GameObject* player) {
  // Camera settings may sit in a "camera" child or directly on the player's entry.
  const LayoutEntry camera = entry.Has("camera") ? entry.Child("camera") : entry;
  const Vector3 followOffset = camera.Position("followOffset", {0, 13, -11});
  // The default pitch fits the default offset: 13 up and 11 back looks down at about 49.8 degrees.
  // The main view never turns towards its target, so changing one without the other moves the
  // farmer off the centre.
  const float pitch = camera.Float("pitch", 10, 89, 50);
  const float blend = camera.Float("blend", 0, 5, 0.8f);
  const Vector3 facilityOffset = camera.Position("facilityOffset", {0, 9, -8});
  const Vector3 customerOffset = camera.Position("customerOffset", {0, 6, -6});

  // The rest of the rig is built even when no main camera is found.
  if (GameObject* mainCamera = context.Lookup("Main Camera")) {
    auto* brain = mainCamera->AddComponent<platform::CameraBrain>();
    brain->defaultBlend = blend;
    // Starts the camera where MainView will hold it, so the scene does not open with a glide.
    mainCamera->transform().SetPosition(player->transform().position() + followOffset);
    mainCamera->transform().SetEulerAngles({pitch, 0, 0});
  }

  // Placed under the root, not the player, so the overview can move it while the farmer stays put.
  GameObject* follow = GameObject::Create("CameraFollow", context.root);
  follow->transform().SetPosition(player->transform().position());

  // Makes one view. An off view is switched off before its camera component is added, so that
  // component never sits on an active object half set up. Only MainView starts on; the others have
  // higher priorities, 20 and 30 against 10, to take over from it while they are on.
  const auto view = [&](const std::string& name, int priority, Vector3 offset, platform::Transform* target,
                        bool lookAtTarget, bool on) {
    GameObject* object = GameObject::Create(name, context.root);
    object->SetActive(on);
    object->transform().SetEulerAngles({pitch, 0, 0});
    auto* virtualCamera = object->AddComponent<VirtualCamera>();
    virtualCamera->priority = priority;
    virtualCamera->followOffset = offset;
    virtualCamera->fieldOfView = 60;
    virtualCamera->SetFollow(target);
    // Views that look at their target aim themselves, so their offsets need not match the pitch.
    if (lookAtTarget) virtualCamera->SetLookAt(target);
    return virtualCamera;
  };

  GameObject* overviewObject = GameObject::Create("CameraOverview", context.root);
  auto* overview = overviewObject->AddComponent<CameraOverview>();
  overview->posCameraFollow = &follow->transform();
  overview->mainCam = view("MainView", 10, followOffset, &player->transform(), false, true);
  overview->mainCam->damping = 0.25f;
  auto* lookAhead = overview->mainCam->gameObject()->AddComponent<CameraLookAhead>();
  lookAhead->view = platform::Handle<VirtualCamera>(overview->mainCam);
  // Must equal the offset MainView was built with, as the look-ahead works from it.
  lookAhead->baseOffset = followOffset;
  overview->virtualCamera = view("FacilityView", 20, facilityOffset, &follow->transform(), true, false);
  overview->virtualCameraCustomer = view("CustomerView", 20, customerOffset, &follow->transform(), true, false);
  // The glide keeps the main view's angle, so it starts exactly where the main view stands.
  overview->tutorialCamera = view("TutorialView", 30, followOffset, &follow->transform(), false, false);

  context.Remember("CameraFollow", follow);
  context.Remember("CameraOverview", overviewObject);
}

}  // namespace

// Builds a player from each "Player" entry: motor and controller first, then the body, tools and
// effects that are tied to the controller, and the camera rig last. Run it before
// BuildRainOverFarm, which reads the game manager's player and otherwise hangs its rain on the
// farm's root.
void BuildPlayer(FarmBuildContext& context) {
  for (const LayoutEntry& entry : context.layout.Entries("Player")) {
    GameObject* player = GameObject::Create(entry.name(), context.root);
    // Facility zones take only this collider (the motor's capsule) and the action collider.
    player->tag = "MainPlayer";
    // Set before BuildCameraRig, which reads this position for the camera and its follow point.
    player->transform().SetPosition(entry.Position());

    auto* motor = player->AddComponent<platform::CharacterController>();
    motor->radius = 0.4f;
    motor->height = 1.8f;
    // Half the height, so the capsule spans 0 to 1.8 and the player's origin lies at its feet.
    motor->center = {0, 0.9f, 0};
    auto* animator = player->AddComponent<platform::Animator>();

    GameObject* action = GameObject::Create("ColliderAction", player);
    action->tag = "MainPlayer";
    action->transform().localPosition = {0, 0.3f, 0.2f};
    auto* actionZone = action->AddComponent<platform::SphereCollider>();
    // A trigger, so it notices things without blocking the walk. It reaches 0.2 + 0.45 = 0.65
    // ahead, 0.25 beyond the motor's capsule.
    actionZone->isTrigger = true;
    actionZone->radius = 0.45f;

    auto* controller = player->AddComponent<PlayerController>();
    controller->controller = motor;
    controller->anim = animator;
    controller->colliderAction = action;
    // Numbers after the key are the lowest value, the highest and the default. Gravity is signed
    // and points down when negative, hence its upper bound of 0.
    controller->speed = entry.Float("speed", 0.5, 30, 6);
    controller->gravity = entry.Float("gravity", -100, 0, -9.8f);
    controller->timeSleep = entry.Float("timeSleep", 0, 600, 5);
    // The joystick lives on the start-up scene's canvas, which is loaded before the farm.
    if (GameObject* stick = GameObject::Find("Joystick")) controller->joystick = stick->GetComponent<Joystick>();

    BuildBody(player)->player = controller;
    BuildTools(player, *controller);
    BuildEffects(player, *controller);

    // With several entries, the last one built stays as the game manager's player.
    if (context.gameManager) context.gameManager->player = &player->transform();
    context.Remember(entry.name(), player);
    BuildCameraRig(context, entry, player);
  }
}
