/*
 * Passes both colours of each legend entry to the shared colour check, stopping when it throws.
 */
#include "api/LegendArgsValidation.h"

#include "settings/ColorUtils.h"

void checkLegendItemColors(const std::vector<LegendItem>& items) {
    for (const LegendItem& item : items) {
        throwExpectionOnInvalidColor(item.leftColor);
        throwExpectionOnInvalidColor(item.rightColor);
    }
}
