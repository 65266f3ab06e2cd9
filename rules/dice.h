#pragma once

#include <cstdint>
#include <random>

namespace brinemark::rules {

// Where every die of the game comes from. Roll(n) returns a whole number from 1 to n.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual int Roll(int n) = 0;
};

// The run's generator: a uniform number r in [0, 1) gives the die int(n * r) + 1.
class StandardRandom : public RandomSource {
  public:
    explicit StandardRandom(std::uint32_t seed);

    // Seeded from the clock: the sum of two readings of the seconds since midnight.
    static StandardRandom SeededFromClock();

    int Roll(int n) override;

  private:
    std::mt19937 generator_;
    std::uniform_real_distribution<double> unit_{0.0, 1.0};
};

// Seconds since local midnight, to the resolution of the clock.
float SecondsSinceMidnight();

}  // namespace brinemark::rules
