#include "engine/core/random.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// PCG32: a 64-bit linear congruential step, output through a permutation of the old state.
constexpr std::uint64_t Multiplier = 6364136223846793005ULL;
// Any odd increment gives a full-period stream; this one is the stream of the published PCG32 test
// vectors, so the generator can be checked against them.
constexpr std::uint64_t Increment = (54u << 1) | 1u;

// value() draws one of ValueSteps + 1 evenly spaced points, so both 0 and 1 come up.
constexpr std::uint32_t ValueSteps = 1u << 24;
constexpr float StepSize = 0x1p-24f;
constexpr double StepSizeDouble = 0x1p-24;
// Lattice points are odd multiples of 2^-24, so a squared length compares against 2^48 exactly.
constexpr std::int64_t LatticeOne = std::int64_t{1} << 48;
// Close to the centre the lattice is too coarse to give evenly spread directions.
constexpr std::int64_t MinDirectionLengthSquared = LatticeOne / 16;

float latticeToFloat(std::int32_t n) {
    return static_cast<float>(n) * StepSize;
}

std::int64_t square(std::int32_t n) {
    return std::int64_t{n} * n;
}

} // namespace

Random::Random(std::uint64_t seed) {
    this->seed(seed);
}

void Random::seed(std::uint64_t seed) {
    state_ = 0;
    next();
    state_ += seed;
    next();
}

std::uint32_t Random::next() {
    const std::uint64_t old = state_;
    state_ = old * Multiplier + Increment;
    const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (shifted >> rotation) | (shifted << ((0u - rotation) & 31u));
}

std::uint32_t Random::below(std::uint32_t bound) {
    // Rejecting the lowest (2^32 mod bound) draws leaves a whole number of copies of [0, bound).
    const std::uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        const std::uint32_t r = next();
        if (r >= threshold) return r % bound;
    }
}

std::int32_t Random::unitLattice() {
    const auto n = static_cast<std::int32_t>(next() >> 8);
    return 2 * n + 1 - static_cast<std::int32_t>(ValueSteps);
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint32_t>(std::int64_t{max} - min);
    return static_cast<int>(min + std::int64_t{below(span)});
}

float Random::range(float min, float max) {
    const std::uint32_t step = below(ValueSteps + 1);
    if (step == ValueSteps) return max;
    const double span = double{max} - double{min};
    // span * step is rounded on its own; scaling it by a power of two is exact, so a compiler that
    // fuses that multiply into the sum cannot change the result.
    const double scaled = span * step;
    const auto r = static_cast<float>(double{min} + scaled * StepSizeDouble);
    return std::clamp(r, std::min(min, max), std::max(min, max));
}

float Random::value() {
    return static_cast<float>(below(ValueSteps + 1)) * StepSize;
}

// The shapes below sample by rejection on an integer lattice: the accept test is exact integer
// arithmetic, and separate statements fix the order of draws, which argument lists would not.
Vec3 Random::insideUnitSphere() {
    for (;;) {
        const std::int32_t x = unitLattice();
        const std::int32_t y = unitLattice();
        const std::int32_t z = unitLattice();
        if (square(x) + square(y) + square(z) < LatticeOne)
            return Vec3(latticeToFloat(x), latticeToFloat(y), latticeToFloat(z));
    }
}

Vec3 Random::onUnitSphere() {
    for (;;) {
        const std::int32_t x = unitLattice();
        const std::int32_t y = unitLattice();
        const std::int32_t z = unitLattice();
        const std::int64_t lengthSquared = square(x) + square(y) + square(z);
        if (lengthSquared >= LatticeOne || lengthSquared < MinDirectionLengthSquared) continue;
        const double length = std::sqrt(static_cast<double>(lengthSquared));
        return Vec3(static_cast<float>(x / length), static_cast<float>(y / length),
                    static_cast<float>(z / length));
    }
}

Vec2 Random::insideUnitCircle() {
    for (;;) {
        const std::int32_t x = unitLattice();
        const std::int32_t y = unitLattice();
        if (square(x) + square(y) < LatticeOne) return Vec2(latticeToFloat(x), latticeToFloat(y));
    }
}

Quat Random::rotationUniform() {
    // Two points in the disc, the second scaled so all four coordinates lie on the unit 3-sphere;
    // a uniform point there is a uniform rotation.
    std::int32_t a, b, c, d;
    std::int64_t first, second;
    do {
        a = unitLattice();
        b = unitLattice();
        first = square(a) + square(b);
    } while (first >= LatticeOne);
    do {
        c = unitLattice();
        d = unitLattice();
        second = square(c) + square(d);
    } while (second >= LatticeOne);
    const double scale = std::sqrt(static_cast<double>(LatticeOne - first) / static_cast<double>(second));
    return Quat(latticeToFloat(a), latticeToFloat(b), static_cast<float>(c * scale * StepSizeDouble),
                static_cast<float>(d * scale * StepSizeDouble));
}

} // namespace engine
