#pragma once
// A fingerprint of the world: every object's name, flags and transform and every component's
// field values, in hierarchy order. Two runs that did the same thing give the same number.

#include <cstdint>

namespace engine {

class Engine;

std::uint64_t worldHash(const Engine& engine);

} // namespace engine
