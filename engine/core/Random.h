#pragma once
#include <cstdint>
#include <random>

namespace engine {

// Seeded random numbers, so headless runs repeat exactly for a given --seed. The sequence is the
// live engine's: every engine starts from seed 1 until seeded.
class Random {
 public:
  // Restarts the sequence from a seed (--seed).
  static void Seed(uint64_t seed) { gen().seed(seed); }
  // Integer in [minInclusive, maxExclusive); returns min when the range is empty.
  static int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(gen());
  }
  // Float in [min, max].
  static float Range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(gen());
  }

 private:
  static std::mt19937_64& gen();
};

}  // namespace engine
