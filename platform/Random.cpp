// The seedable generator behind every random draw of the game.
#include "platform/Random.h"

namespace platform {

std::mt19937_64& Random::Generator() {
  static std::mt19937_64 generator(std::random_device{}());
  return generator;
}

void Random::InitState(uint64_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> draw(minInclusive, maxExclusive - 1);
  return draw(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  // 24 random bits over 2^24 - 1 steps, so both ends can come up.
  const uint64_t bits = Generator()() >> 40;
  const float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
  const float value = minInclusive + (maxInclusive - minInclusive) * t;
  return value > maxInclusive ? maxInclusive : value;
}

float Random::value() { return Range(0.0f, 1.0f); }

}  // namespace platform
