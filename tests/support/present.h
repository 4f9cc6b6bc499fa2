#pragma once
// The target of a pointer or reference a test expects to be there; a missing one ends the test
// with an exception (gtest reports it) instead of crashing it.

#include "engine/core/ref.h"

#include <stdexcept>

namespace testing_support {

template <class T>
T& the(T* target) {
    if (!target) throw std::runtime_error("an expected object is missing");
    return *target;
}

template <class T>
T& the(const engine::Ref<T>& ref) {
    return the(ref.get());
}

} // namespace testing_support
