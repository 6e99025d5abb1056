/*
 * Copies the caller's array on the first change only, and points the view at the copy again after
 * each edit, since growth can move it.
 */
#include "plots/SeriesStorage.h"

void SeriesStorage::takeOwnership() {
    if (isOwned) {
        return;
    }
    owned.assign(view.data, view.data + view.size);
    isOwned = true;
}

void SeriesStorage::append(std::span<const float> more) {
    takeOwnership();
    owned.insert(owned.end(), more.begin(), more.end());
    view = {owned.data(), owned.size()};
}

void SeriesStorage::setNewest(float value) {
    takeOwnership();
    owned.back() = value;
    view = {owned.data(), owned.size()};
}
