#pragma once
// Sorts a short list in place, keeping equal items in their order, without the heap
// (std::stable_sort takes a buffer each time): for the few cameras or canvases sorted each frame.

#include <cstddef>
#include <vector>

namespace engine {

template <class T, class Less>
void stableSortSmall(std::vector<T>& items, Less less) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        T item = items[i];
        std::size_t at = i;
        for (; at > 0 && less(item, items[at - 1]); --at)
            items[at] = items[at - 1];
        items[at] = item;
    }
}

} // namespace engine
