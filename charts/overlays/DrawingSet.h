#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "overlays/Drawing.h"

// The drawings of one canvas, each under an id that is never given twice,
// with the history that undo and redo walk. Every change but `adjust` is one
// step of that history; a new change drops the steps undone before it.
class DrawingSet {
public:
    struct Entry {
        int id;
        Drawing drawing;

        bool operator==(const Entry&) const = default;
    };

    // Older steps than this are forgotten.
    static constexpr std::size_t kHistoryDepth = 200;

    int add(Drawing drawing);
    // False, and nothing changed, for an id not held.
    bool remove(int id);
    bool replace(int id, Drawing drawing);
    // Changes a drawing without a step of its own: the end of a line that
    // follows the mouse belongs to the step that added the line.
    bool adjust(int id, Drawing drawing);
    // Removes every drawing; one step, none when there was nothing.
    void clear();
    // Puts these in place of all drawings as one step, under new ids.
    std::vector<int> replaceAll(std::vector<Drawing> drawings);

    // False when there is no step to undo (redo).
    bool undo();
    bool redo();

    const std::vector<Entry>& entries() const { return current; }
    const Drawing* find(int id) const;
    bool contains(int id) const { return find(id) != nullptr; }

    // The drawing shown as selected; cleared when it goes.
    std::optional<int> selected() const { return selection; }
    void select(std::optional<int> id);

private:
    void record();
    Entry* entry(int id);
    void dropStaleSelection();

    std::vector<Entry> current;
    std::vector<std::vector<Entry>> undoSteps;
    std::vector<std::vector<Entry>> redoSteps;
    int nextId = 1;
    std::optional<int> selection;
};
