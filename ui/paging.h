#pragma once
// Paging through a list of `count` pages that wraps at both ends: the page before the first is
// the last, the one after the last the first.

#include <cstddef>

// The page `step` (-1 or 1) from `index`; 0 for an empty list.
inline int PageStep(int index, int step, std::size_t count) {
    const int n = static_cast<int>(count);
    if (n == 0) return 0;
    return ((index + step) % n + n) % n;
}
