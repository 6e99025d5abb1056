// Arbitrary bytes as saved drawings: broken JSON, deep nesting, wrong types,
// huge numbers, unknown fields, dates not on the axis. The reader may refuse
// a text with std::invalid_argument (its documented answer); any other
// exception, a crash or a sanitizer report is a failure. What it accepts
// must lie on the canvas (bands in range, finite coordinates) and read back
// the same after being written again.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/SharedXData.h"
#include "overlays/DrawingsJson.h"

namespace {

constexpr int kBands = 3;

const SharedXData& stringDatedAxis() {
    static const std::vector<std::string> dates{"2024-01-01", "2024-01-02", "2024-01-03", "2024-01-04"};
    static SharedXData xData = [] {
        SharedXData data;
        data.handleNewXDataVector(XDates(VectorRef<std::string>(dates)));
        return data;
    }();
    return xData;
}

bool sameAnchor(const DrawingAnchor& a, const DrawingAnchor& b) {
    // Written as a date and the spacings past it, an index comes back within rounding.
    return std::abs(a.index - b.index) <= 1e-6 * std::max(1.0, std::abs(a.index)) && a.price == b.price;
}

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SharedXData& xData = stringDatedAxis();
    std::vector<Drawing> drawings;
    try {
        drawings = utils_drawingsFromJson(text, xData, kBands);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    check(drawings.size() <= kMaxStoredDrawings);
    for (const Drawing& d : drawings) {
        check(d.band >= 0 && d.band < kBands);
        check(std::isfinite(d.from.index) && std::isfinite(d.from.price));
        check(std::isfinite(d.to.index) && std::isfinite(d.to.price));
        check(std::abs(d.from.index) <= kMaxDrawingIndex && std::abs(d.to.index) <= kMaxDrawingIndex);
    }
    const std::vector<Drawing> again = utils_drawingsFromJson(utils_drawingsToJson(drawings, xData), xData, kBands);
    check(again.size() == drawings.size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        check(again[i].kind == drawings[i].kind && again[i].band == drawings[i].band);
        check(sameAnchor(again[i].from, drawings[i].from) && sameAnchor(again[i].to, drawings[i].to));
        check(again[i].text == drawings[i].text && again[i].color == drawings[i].color);
    }
    return 0;
}
