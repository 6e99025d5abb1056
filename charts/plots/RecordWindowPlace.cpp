#include "plots/RecordWindowPlace.h"

#include <algorithm>
#include <climits>

namespace {

// Points of room beside a range, however narrow: a zoomed-in view pans far
// before the window moves.
constexpr int kMinimumRoom = 512;

}  // namespace

WindowWrite utils_coverRange(const WindowPlace& place, int dirtyFrom, IndexRange range, int count) {
    WindowWrite write{place, 0, 0, 0};
    if (range.count <= 0) {
        return write;
    }
    const int end = range.first + range.count;
    if (range.first >= place.first && end <= place.first + place.capacity) {
        // Inside the window or past its end within its room: the stale
        // records and the points up to the range's end are written in place.
        const int from = std::clamp(dirtyFrom, place.first, place.end);
        const int to = std::max(place.end, end);
        if (from < to) {
            write.writeFirst = from;
            write.writeEnd = to;
        }
        write.place.end = to;
        return write;
    }
    const int room = std::max(range.count, kMinimumRoom);
    const int first = std::max(0, range.first - room);
    const int last = static_cast<int>(std::min<long long>(count, static_cast<long long>(end) + room));
    // Room behind the window too, for the newest points of a live series.
    const int capacity = static_cast<int>(std::min<long long>(static_cast<long long>(last - first) + room, INT_MAX));
    write.place = {first, last, capacity};
    write.writeFirst = first;
    write.writeEnd = last;
    // A buffer far larger than needed (a whole series drawn raw once) is given back.
    if (capacity > place.capacity || 4LL * capacity < place.capacity) {
        write.allocate = capacity;
    } else {
        write.place.capacity = place.capacity;
    }
    return write;
}
