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

double shownFromField(float field, float displayScale) {
    const float shown = field * displayScale;
    return static_cast<double>(shown);
}

float fieldFromShown(double shown, float displayScale) { return static_cast<float>(shown) / displayScale; }

double shownFromFieldExact(float field, float displayScale) {
    return static_cast<double>(displayScale) * static_cast<double>(field);
}

float fieldFromShownExact(double shown, float displayScale) {
    return static_cast<float>(shown / static_cast<double>(displayScale));
}

double shownValue(const DoubleParamSpec& row, const Parameters& record) {
    return shownFromField(record.*row.field, row.displayScale);
}

void storeShownValue(const DoubleParamSpec& row, double shown, Parameters& record) {
    record.*row.field = fieldFromShown(shown, row.displayScale);
}

double writtenValue(const DoubleParamSpec& row, const Parameters& record) {
    return shownFromFieldExact(record.*row.field, row.displayScale);
}

}  // namespace varnel
