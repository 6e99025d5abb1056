/*
 * Checks the undo and redo history, the ids and the selection of a set of drawings. Most tests use
 * price lines whose price doubles as a label, so comparing a list of prices shows both which
 * drawings are held and in what order. Changes are recorded as steps that undo takes back and redo
 * applies again, while the history keeps only a limited number of them.
 */
#include "overlays/DrawingSet.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

Drawing priceLine(double price) {
    Drawing d;
    d.kind = DrawingKind::PriceLine;
    d.from = {0.0, price};
    return d;
}

// Prices come in the order of the entries, so a drawing restored at the wrong place fails the
// comparison too.
std::vector<double> prices(const DrawingSet& set) {
    std::vector<double> result;
    for (const DrawingSet::Entry& e : set.entries()) {
        result.push_back(e.drawing.from.price);
    }
    return result;
}

// The steps run on the prepared set and may hold expectations of their own; the expected prices
// are compared after them.
struct HistoryCase {
    const char* name;
    std::function<void(DrawingSet&)> steps;
    std::vector<double> expected;
};

class DrawingHistory : public testing::TestWithParam<HistoryCase> {};

// Each case starts from two price lines, 1 (id 1) and 2 (id 2), added as two steps.
TEST_P(DrawingHistory, UndoAndRedoWalkEveryChange) {
    DrawingSet set;
    set.add(priceLine(1.0));
    set.add(priceLine(2.0));
    GetParam().steps(set);
    EXPECT_EQ(prices(set), GetParam().expected);
}

// Undoing the removal of id 1 must give 1, 2 and not 2, 1: the drawing returns to its old place.
// Clearing and replacing the whole set count as one step each, so a single undo restores both
// lines.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawingHistory,
    testing::Values(
        HistoryCase{"UndoAdd", [](DrawingSet& s) { EXPECT_TRUE(s.undo()); }, {1.0}},
        HistoryCase{"UndoBoth", [](DrawingSet& s) { s.undo(), s.undo(); }, {}},
        HistoryCase{"UndoPastTheStart",
                    [](DrawingSet& s) {
                        s.undo(), s.undo();
                        EXPECT_FALSE(s.undo());
                    },
                    {}},
        HistoryCase{"RedoAfterUndo", [](DrawingSet& s) { s.undo(), s.redo(); }, {1.0, 2.0}},
        HistoryCase{"NothingToRedo", [](DrawingSet& s) { EXPECT_FALSE(s.redo()); }, {1.0, 2.0}},
        HistoryCase{"UndoRemove", [](DrawingSet& s) { s.remove(1), s.undo(); }, {1.0, 2.0}},
        HistoryCase{"UndoMove", [](DrawingSet& s) { s.replace(2, priceLine(5.0)), s.undo(); }, {1.0, 2.0}},
        HistoryCase{"RedoMove", [](DrawingSet& s) { s.replace(2, priceLine(5.0)), s.undo(), s.redo(); }, {1.0, 5.0}},
        HistoryCase{"UndoClear", [](DrawingSet& s) { s.clear(), s.undo(); }, {1.0, 2.0}},
        HistoryCase{"NewChangeDropsRedo",
                    [](DrawingSet& s) {
                        s.undo();
                        // A new change after an undo starts another future, so the undone add of 2
                        // can no longer be redone.
                        s.add(priceLine(3.0));
                        EXPECT_FALSE(s.redo());
                    },
                    {1.0, 3.0}},
        HistoryCase{"AdjustIsPartOfTheAdd",
                    [](DrawingSet& s) {
                        // An adjustment records no step of its own. The one undo therefore takes
                        // back the whole add of id 2, not just the change from 2 to 7.
                        s.adjust(2, priceLine(7.0));
                        s.undo();
                    },
                    {1.0}},
        HistoryCase{"ReplaceAllIsOneStep", [](DrawingSet& s) { s.replaceAll({priceLine(9.0)}), s.undo(); }, {1.0, 2.0}},
        HistoryCase{"UnknownIdsChangeNothing",
                    [](DrawingSet& s) {
                        // A refused change returns false and must leave no step behind, or the
                        // undo below would be spent on it.
                        EXPECT_FALSE(s.remove(9));
                        EXPECT_FALSE(s.replace(9, priceLine(0.0)));
                        s.undo();  // undoes the second add, not a refused change
                    },
                    {1.0}}),
    [](const testing::TestParamInfo<HistoryCase>& info) { return std::string(info.param.name); });

TEST(DrawingSet, IdsAreNeverGivenTwiceEvenAfterUndo) {
    DrawingSet set;
    const int first = set.add(priceLine(1.0));
    // The undo frees the first drawing but not its id. If ids were reused, an id kept elsewhere
    // could come to mean another drawing.
    set.undo();
    const int second = set.add(priceLine(2.0));
    EXPECT_NE(first, second);
    set.clear();
    const std::vector<int> loaded = set.replaceAll({priceLine(3.0), priceLine(4.0)});
    // The count goes on past clearing too: the loaded drawings take the next two ids, in list
    // order.
    EXPECT_EQ(loaded, (std::vector<int>{second + 1, second + 2}));
}

TEST(DrawingSet, SelectionGoesWithItsDrawingAndComesBackOnlyIfSelectedAgain) {
    DrawingSet set;
    const int id = set.add(priceLine(1.0));
    set.select(id);
    EXPECT_EQ(set.selected(), id);
    set.remove(id);
    EXPECT_EQ(set.selected(), std::nullopt);
    // Undo brings the drawing back but not its selection.
    set.undo();
    EXPECT_EQ(set.selected(), std::nullopt);
    set.select(42);
    EXPECT_EQ(set.selected(), std::nullopt) << "an id not held";
}

TEST(DrawingSet, ForgetsStepsBeyondItsDepth) {
    DrawingSet set;
    // Five adds more than the history can hold. The five oldest steps are dropped, so their lines
    // can no longer be undone and stay in the set.
    for (std::size_t i = 0; i < DrawingSet::kHistoryDepth + 5; ++i) {
        set.add(priceLine(static_cast<double>(i)));
    }
    std::size_t undone = 0;
    while (set.undo()) {
        ++undone;
    }
    EXPECT_EQ(undone, DrawingSet::kHistoryDepth);
    EXPECT_EQ(set.entries().size(), 5u);
}

}  // namespace
