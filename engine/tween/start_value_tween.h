#pragma once
// Builds a value tween, checks its duration and starts it on the current engine's tween module.
// Private to the tween folder: the kinds' sources share it.

#include "engine/core/engine.h"
#include "engine/tween/tweens.h"
#include "engine/tween/value_tween.h"

#include <memory>
#include <optional>

namespace engine {

template <class V>
Tween startValueTween(const Tracked& owner, std::function<V()> get, std::function<void(V)> set,
                      std::optional<V> from, V to, float seconds, typename ValueTween<V>::Mix mix) {
    auto tween = std::make_shared<ValueTween<V>>(owner, std::move(get), std::move(set), from, to,
                                                 checkedSeconds(seconds, "duration"), mix);
    return Tweens::of(Engine::current()).start(std::move(tween));
}

} // namespace engine
