#include "overlays/NewestValueIndex.h"

#include <algorithm>

std::optional<int> NewestValueIndex::find(int count, const std::function<bool(int)>& hasValue) {
    if (count < searchedCount) {
        searchedCount = 0;
        newestBeforeLast.reset();
    }
    if (count <= 0) {
        return std::nullopt;
    }
    // Points from the previously newest one up to the one before the newest
    // are settled now; the newest among them outranks anything older.
    for (int i = count - 2; i >= std::max(searchedCount - 1, 0); --i) {
        if (hasValue(i)) {
            newestBeforeLast = i;
            break;
        }
    }
    searchedCount = count;
    return hasValue(count - 1) ? std::optional<int>(count - 1) : newestBeforeLast;
}
