/*
 * Edits a list of drawings and keeps whole copies of the list as its history. A recorded change
 * calls record() before touching `current`, which pushes a copy onto undoSteps and empties
 * redoSteps. undo and redo then only move lists: the live one goes onto the opposite stack and the
 * newest of their own becomes live. The id counter lies outside those copies, so undoing an add
 * doesn't free its id.
 */
#include "overlays/DrawingSet.h"

#include <algorithm>
#include <utility>

int DrawingSet::add(Drawing drawing) {
    record();
    const int id = nextId++;
    current.push_back({id, std::move(drawing)});
    return id;
}

bool DrawingSet::remove(int id) {
    if (!contains(id)) {
        return false;
    }
    // Recorded only after the id is known to exist, so a failed call adds no step and keeps the
    // redo list.
    record();
    std::erase_if(current, [id](const Entry& e) { return e.id == id; });
    dropStaleSelection();
    return true;
}

bool DrawingSet::replace(int id, Drawing drawing) {
    if (!contains(id)) {
        return false;
    }
    record();
    entry(id)->drawing = std::move(drawing);
    return true;
}

bool DrawingSet::adjust(int id, Drawing drawing) {
    Entry* found = entry(id);
    if (found == nullptr) {
        return false;
    }
    found->drawing = std::move(drawing);
    return true;
}

void DrawingSet::clear() {
    if (current.empty()) {
        return;
    }
    record();
    current.clear();
    selection.reset();
}

std::vector<int> DrawingSet::replaceAll(std::vector<Drawing> drawings) {
    record();
    current.clear();
    std::vector<int> ids;
    for (Drawing& drawing : drawings) {
        ids.push_back(nextId);
        current.push_back({nextId++, std::move(drawing)});
    }
    selection.reset();
    return ids;
}

bool DrawingSet::undo() {
    if (undoSteps.empty()) {
        return false;
    }
    redoSteps.push_back(std::move(current));
    current = std::move(undoSteps.back());
    undoSteps.pop_back();
    // The restored list may lack the selected drawing, for instance after undoing its add.
    dropStaleSelection();
    return true;
}

bool DrawingSet::redo() {
    if (redoSteps.empty()) {
        return false;
    }
    undoSteps.push_back(std::move(current));
    current = std::move(redoSteps.back());
    redoSteps.pop_back();
    dropStaleSelection();
    return true;
}

const Drawing* DrawingSet::find(int id) const {
    const auto found = std::find_if(current.begin(), current.end(), [id](const Entry& e) { return e.id == id; });
    return found == current.end() ? nullptr : &found->drawing;
}

void DrawingSet::select(std::optional<int> id) { selection = id && contains(*id) ? id : std::nullopt; }

void DrawingSet::record() {
    undoSteps.push_back(current);
    // Dropping the oldest copy from the front keeps at most 200: the 201st push removes the first.
    if (undoSteps.size() > kHistoryDepth) {
        undoSteps.erase(undoSteps.begin());
    }
    redoSteps.clear();
}

DrawingSet::Entry* DrawingSet::entry(int id) {
    const auto found = std::find_if(current.begin(), current.end(), [id](const Entry& e) { return e.id == id; });
    return found == current.end() ? nullptr : &*found;
}

void DrawingSet::dropStaleSelection() {
    if (selection && !contains(*selection)) {
        selection.reset();
    }
}
