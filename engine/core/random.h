#pragma once
// The game's seedable random numbers. Seeded runs and world-state hashes need every platform and
// compiler to draw exactly the same values from the same seed, so the generator is our own PCG32
// and every derived value is built from integer draws and exactly rounded operations only.

#include "engine/core/math.h"

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0);
    void seed(std::uint64_t seed);

    std::uint32_t next(); // raw 32 bits
    // min <= r < max; min when max <= min, without drawing.
    int range(int min, int max);
    // Between min and max with both ends included; the arguments may come in either order.
    float range(float min, float max);
    float value(); // 0..1, both ends included

    Vec3 insideUnitSphere(); // uniform in the ball
    Vec3 onUnitSphere();
    Vec2 insideUnitCircle(); // uniform in the disc
    Quat rotationUniform();  // uniform over all rotations

    // The whole generator state, for hashing world state.
    std::uint64_t state() const { return state_; }

private:
    std::uint32_t below(std::uint32_t bound); // uniform in [0, bound), bound > 0
    std::int32_t unitLattice();               // odd integer in (-2^24, 2^24), standing for n / 2^24

    std::uint64_t state_ = 0;
};

} // namespace engine
