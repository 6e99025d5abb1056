#pragma once

// Where an x position of a band goes when its series grows from oldCount to
// newCount points. x of point i is i / count, so every position moves when
// the count changes. A position that stays keeps its place among the points
// (the same index); one that follows the market moves on by the appended
// points, keeping its distance from the newest point.
double utils_xAfterGrowth(double x, int oldCount, int newCount, bool follow);

// Whether a view whose right edge is at `right` shows the newest of count
// points: the trader is watching the market rather than history.
bool utils_showsNewest(double right, int count);
