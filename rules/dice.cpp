/*
 * Every die comes from one Mersenne Twister: Roll scales a uniform double in [0, 1) onto 1..n, and
 * the clock seed is built from two readings of local seconds since midnight.
 */
#include "rules/dice.h"

#include <bit>
#include <chrono>
#include <ctime>
#include <stdexcept>

namespace brinemark::rules {

StandardRandom::StandardRandom(std::uint32_t seed) : generator_(seed) {}

StandardRandom StandardRandom::SeededFromClock() {
    const float first = SecondsSinceMidnight();
    const float second = SecondsSinceMidnight();
    // bit_cast takes the bit pattern of the float sum, so fractions of a second also change the
    // seed.
    return StandardRandom(std::bit_cast<std::uint32_t>(first + second));
}

int StandardRandom::Roll(int n) {
    if (n < 1) {
        throw std::invalid_argument("Dice(n) needs n of at least 1, got " + std::to_string(n));
    }
    double r = unit_(generator_);
    if (r >= 1.0) {  // the distribution may round up to its upper bound
        r = 0.0;
    }
    // With n = 6, r = 0.99 gives int(5.94) + 1 = 6, and r = 0 gives 1.
    return static_cast<int>(n * r) + 1;
}

float SecondsSinceMidnight() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const double fraction = duration<double>(now - system_clock::from_time_t(seconds)).count();
    return static_cast<float>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + fraction);
}

}  // namespace brinemark::rules
