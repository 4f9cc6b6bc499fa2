#pragma once
// Our key names ("space", "left shift", "f", "escape", "f1") and the SDL key codes behind them.

#include <cstdint>
#include <string_view>

namespace engine {

// The SDL key code of a key name, or 0 for a name we do not know.
std::int32_t keyCodeOf(std::string_view name);

} // namespace engine
