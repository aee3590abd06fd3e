#include "effect/DoubleParamTable.h"

#include <cstring>

#include "effect/DoubleParamRows.h"

namespace varnel {

DoubleParamTable doubleParamTable(EffectBuild build) {
    using namespace doubleRows;
    if (build == EffectBuild::Spiral) return {kSpiralRows.data(), kSpiralRowCount};
    return {kTwistRows, kTwistRowCount};
}

int findDoubleParamRow(DoubleParamTable table, const char* paramName) {
    for (int i = 0; i < table.size(); ++i) {
        if (std::strcmp(table[i].paramName, paramName) == 0) return i;
    }
    return -1;
}

double shownValue(const DoubleParamSpec& row, const Parameters& record) {
    const float shown = record.*row.field * row.displayScale;
    return static_cast<double>(shown);
}

void storeShownValue(const DoubleParamSpec& row, double shown, Parameters& record) {
    record.*row.field = static_cast<float>(shown) / row.displayScale;
}

}  // namespace varnel
