#pragma once
// The way a slider or a scroll bar grows from its minimum to its maximum.

#include "engine/core/enum_names.h"

namespace engine {

enum class Direction : int { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
ENUM_NAMES(Direction, LeftToRight, RightToLeft, BottomToTop, TopToBottom);

// 0 for the horizontal directions, 1 for the vertical ones: the index into a Vec2.
inline int directionAxis(Direction d) {
    return d == Direction::BottomToTop || d == Direction::TopToBottom ? 1 : 0;
}
inline bool directionReversed(Direction d) {
    return d == Direction::RightToLeft || d == Direction::TopToBottom;
}

} // namespace engine
