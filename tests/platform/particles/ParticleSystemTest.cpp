// Tests of particle emission, lifetimes, limits, edits and clocks through the frame loop.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/Random.h"
#include "platform/particles/ParticleSystem.h"

using platform::GameObject;
using platform::Particle;
using platform::ParticleBurst;
using platform::ParticleShape;
using platform::ParticleSpace;
using platform::ParticleSystem;
using platform::Vector3;

namespace {

// Runs particle systems through the engine's frame loop and checks how many particles live, where
// they are and how they look. Tests mostly start from a silent system and switch on just the
// source they are about: a direct Emit, a rate or bursts. They then let time pass and read the
// particles back. Start lifetimes of 10 seconds outlast these runs, so a count changes only
// through emission, limits or clearing unless a test shortens them.
class ParticleSystemTest : public EngineFixture {
 protected:
  // A system that emits only what a test asks for: no rate, no auto play, long lifetimes.
  ParticleSystem* Quiet(const Vector3& at = Vector3(0)) {
    GameObject* object = GameObject::Create("fx");
    object->transform().SetPosition(at);
    auto* system = object->AddComponent<ParticleSystem>();
    system->playOnAwake = false;
    system->rateOverTime = 0;
    system->startLifetime = 10;
    return system;
  }
};

TEST_F(ParticleSystemTest, ParticleMovesAndDiesAfterItsStartLifetime) {
  ParticleSystem* system = Quiet();
  system->startLifetime = 1;
  system->startSpeed = 2;
  system->shape.kind = ParticleShape::Cone;
  system->shape.angle = 0;  // straight up
  system->gravityModifier = 0.5f;
  Frames(1);
  system->Emit(1);
  // Emit adds its particles during the call, without waiting for a frame.
  ASSERT_EQ(system->particleCount(), 1);
  EXPECT_FALSE(system->isPlaying());  // Emit does not need a playing system

  Seconds(0.5);
  ASSERT_EQ(system->particleCount(), 1);
  const Particle& particle = system->GetParticles()[0];
  EXPECT_NEAR(particle.remainingLifetime, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(particle.startLifetime, 1);
  // Half gravity is 4.905. After 0.5 s the speed is 2 - 2.45 = -0.45 and the height 1 - 0.61 =
  // 0.39; the tolerances cover stepping by whole frames.
  EXPECT_NEAR(particle.velocity.y, 2 - 9.81f * 0.5f * 0.5f, 0.05f);
  EXPECT_NEAR(particle.position.y, 2 * 0.5f - 0.5f * 9.81f * 0.5f * 0.25f, 0.1f);
  EXPECT_NEAR(particle.position.x, 0, 1e-4f);

  // Brackets the end of life: about 0.95 s old here and still alive, about 1.05 s after the next
  // step and gone.
  Seconds(0.45);
  EXPECT_EQ(system->particleCount(), 1);
  Seconds(0.1);
  EXPECT_EQ(system->particleCount(), 0);
}

struct BurstCase {
  bool looping;
  double seconds;
  int expected;
};

class ParticleBurstTest : public ParticleSystemTest, public testing::WithParamInterface<BurstCase> {};

TEST_P(ParticleBurstTest, BurstsFireOncePerCycle) {
  ParticleSystem* system = Quiet();
  system->duration = 1;
  system->looping = GetParam().looping;
  // Time within the cycle, then count: 5 at the start and 3 at half of the 1 second duration.
  system->bursts = {ParticleBurst{0, 5}, ParticleBurst{0.5f, 3}};
  system->Play();
  Frames(1);
  EXPECT_EQ(system->particleCount(), 5);
  Seconds(GetParam().seconds);
  EXPECT_EQ(system->particleCount(), GetParam().expected);
}

// Without looping the total stays at 5 + 3 = 8 however long it runs. With looping, 2.1 seconds
// hold bursts at 0, 0.5, 1, 1.5 and 2: 5 + 3 + 5 + 3 + 5 = 21.
INSTANTIATE_TEST_SUITE_P(Cycles, ParticleBurstTest,
                         testing::Values(BurstCase{false, 0.6, 8}, BurstCase{false, 2.5, 8}, BurstCase{true, 0.6, 8},
                                         BurstCase{true, 2.1, 21}));

TEST_F(ParticleSystemTest, RateAndBurstsNeverExceedMaxParticles) {
  ParticleSystem* system = Quiet();
  system->rateOverTime = 10;
  system->Play();
  Seconds(1);
  EXPECT_NEAR(system->particleCount(), 10, 1);

  // The rate alone would add 1500 particles in 1.5 seconds, so the limit of 50 is what holds the
  // count. Emit and SetParticles must respect it too: of the 80 handed in, 50 remain.
  system->maxParticles = 50;
  system->rateOverTime = 1000;
  system->bursts = {ParticleBurst{0, 500}};
  Seconds(1.5);
  EXPECT_EQ(system->particleCount(), 50);
  system->Emit(100);
  EXPECT_EQ(system->particleCount(), 50);
  system->SetParticles(std::vector<Particle>(80));
  EXPECT_EQ(system->particleCount(), 50);
}

TEST_F(ParticleSystemTest, EditedParticlesTakeEffect) {
  ParticleSystem* system = Quiet();
  system->startSpeed = 0;
  Frames(1);
  system->Emit(4);
  // This is a copy; edits reach the system only when it is handed back through SetParticles.
  std::vector<Particle> particles = system->GetParticles();
  ASSERT_EQ(particles.size(), 4u);
  particles[0].position = Vector3(5, 5, 5);
  particles[0].velocity = Vector3(1, 0, 0);
  particles[1].remainingLifetime = 0;  // ended by the game, as a coin reaching its target
  particles[2].color = platform::Color(1, 0, 0);
  system->SetParticles(particles);
  Frames(1);

  const auto& now = system->GetParticles();
  // The particle with no lifetime left is removed in this frame and the others keep their order,
  // so the red one moves from index 2 to 1.
  ASSERT_EQ(now.size(), 3u);
  // One frame of 1/60 s at speed 1 along x.
  EXPECT_NEAR(now[0].position.x, 5 + 1.0f / 60, 1e-4f);
  EXPECT_EQ(now[1].color, platform::Color(1, 0, 0));
}

TEST_F(ParticleSystemTest, StopEndsEmissionButNotLiveParticles) {
  ParticleSystem* system = Quiet();
  system->rateOverTime = 20;
  system->Play();
  Seconds(1);
  const int emitted = system->particleCount();
  ASSERT_GT(emitted, 15);
  system->Stop();
  EXPECT_FALSE(system->isPlaying());
  EXPECT_FALSE(system->isEmitting());
  Seconds(1);
  // Particles that live 10 seconds are all still there 1 second after the stop.
  EXPECT_EQ(system->particleCount(), emitted);

  // With true, Stop also removes the live particles at once.
  system->Stop(true);
  EXPECT_EQ(system->particleCount(), 0);
  system->Play();
  Seconds(0.5);
  // Play starts over: the clock counts from 0 again, and half a second at 20 per second gives 10.
  EXPECT_NEAR(system->particleCount(), 10, 1);
  EXPECT_NEAR(system->time(), 0.5f, 0.02f);
}

struct ClockCase {
  bool unscaled;
  int expected;
};

class ParticleClockTest : public ParticleSystemTest, public testing::WithParamInterface<ClockCase> {};

TEST_P(ParticleClockTest, GameTimeStopsParticlesUnlessTheyRunOnRealTime) {
  ParticleSystem* system = Quiet();
  system->useUnscaledTime = GetParam().unscaled;
  system->rateOverTime = 10;
  system->Play();
  engine.time.timeScale = 0;
  Frames(60);
  // 60 frames are 1 second of real time, so a system on the unscaled clock emits 10, while one on
  // the stopped game clock emits none.
  EXPECT_NEAR(system->particleCount(), GetParam().expected, 1);
}

INSTANTIATE_TEST_SUITE_P(Clocks, ParticleClockTest, testing::Values(ClockCase{false, 0}, ClockCase{true, 10}));

TEST_F(ParticleSystemTest, PlayOnAwakeFollowsActivation) {
  GameObject* object = GameObject::Create("fx");
  auto* playing = object->AddComponent<ParticleSystem>();
  // Both systems sit on one object, so the same activation has to start one and leave the other
  // idle.
  auto* idle = object->AddComponent<ParticleSystem>();
  idle->playOnAwake = false;  // written after AddComponent, as scene builders do
  Frames(30);
  EXPECT_TRUE(playing->isPlaying());
  EXPECT_GT(playing->particleCount(), 0);
  EXPECT_FALSE(idle->isPlaying());
  EXPECT_EQ(idle->particleCount(), 0);

  // A pooled effect comes back cleared and plays again.
  object->SetActive(false);
  // Cleared by the deactivation itself, before another frame runs.
  EXPECT_EQ(playing->particleCount(), 0);
  object->SetActive(true);
  EXPECT_TRUE(playing->isPlaying());
  EXPECT_NEAR(playing->time(), 0, 1e-6f);
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheEmitterAndWorldOnesStay) {
  ParticleSystem* local = Quiet({1, 0, 0});
  ParticleSystem* world = Quiet({1, 0, 0});
  world->simulationSpace = ParticleSpace::World;
  for (ParticleSystem* system : {local, world}) {
    // Without speed of their own, the particles can only shift by following the emitter.
    system->startSpeed = 0;
    system->Emit(1);
  }
  // The stored position depends on the space: world particles keep (1, 0, 0), local ones their
  // offset from the emitter, here zero.
  EXPECT_EQ(world->GetParticles()[0].position, Vector3(1, 0, 0));
  EXPECT_EQ(local->GetParticles()[0].position, Vector3(0, 0, 0));

  for (ParticleSystem* system : {local, world}) system->transform().SetPosition({4, 0, 0});
  Frames(1);
  // WorldPosition resolves that difference: the local particle has moved along to x = 4, the world
  // one still reports 1.
  EXPECT_NEAR(local->WorldPosition(local->GetParticles()[0]).x, 4, 1e-5f);
  EXPECT_NEAR(world->WorldPosition(world->GetParticles()[0]).x, 1, 1e-5f);
}

TEST_F(ParticleSystemTest, DrawsComeFromTheSeededGenerator) {
  std::vector<Particle> first, second;
  for (auto* out : {&first, &second}) {
    // Seeding again before each round makes both draw the same numbers. The two systems must also
    // be set up alike, as positions and sizes are compared exactly.
    platform::Random::InitState(7);
    ParticleSystem* system = Quiet();
    system->shape = ParticleShape{ParticleShape::Sphere, 2, 0};
    system->startSize = platform::ParticleValue(0.5f, 1.5f);
    system->Emit(5);
    *out = system->GetParticles();
  }
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].position, second[i].position);
    EXPECT_EQ(first[i].size, second[i].size);
    EXPECT_LE(glm::length(first[i].position), 2.0f);
    EXPECT_GE(first[i].size, 0.5f);
    EXPECT_LE(first[i].size, 1.5f);
  }
}

}  // namespace
