#pragma once
// The numeric sliders that feed float fields of Parameters. A row's index is
// the same in the definition, the instance's handles, settings resolution,
// visibility and the curve editor's write-back, so every one of them walks
// these rows instead of naming the parameters again.
#include <cstdint>

#include "effect/EffectBuild.h"
#include "effect/TableView.h"
#include "engine/Parameters.h"

namespace varnel {

struct DoubleParamSpec {
    const char* paramName;  // OFX name, also the name of the field it feeds
    const char* label;      // UTF-8
    const char* hint;       // UTF-8
    float Parameters::*field;
    double minimum;  // shown units; slider and display range alike
    double maximum;
    double increment;
    std::int32_t digits;
    float displayScale;  // shown value = field value x displayScale
    std::int32_t group;  // index into groupTable
};

using DoubleParamTable = TableView<DoubleParamSpec>;

// One table for the hue-twist and rollback builds; the spiral build adds its
// cohesion rows (DoubleParamRows.h).
DoubleParamTable doubleParamTable(EffectBuild build);

// Index of the row named paramName, or -1.
int findDoubleParamRow(DoubleParamTable table, const char* paramName);

// The row's field as the host shows it: field x displayScale formed in single
// precision, widened to double. With the build's defaults record this is the
// default the parameter is defined with.
double shownValue(const DoubleParamSpec& row, const Parameters& record);

// Stores a value read from the host: converted to float, then divided by
// displayScale in single precision.
void storeShownValue(const DoubleParamSpec& row, double shown, Parameters& record);

}  // namespace varnel
