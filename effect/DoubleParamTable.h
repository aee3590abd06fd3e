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

// The unit rules of the numeric sliders, by display scale (shown value =
// field value x displayScale). Table rows describe and resolve in single
// precision. The double-precision pair keeps the values the skin-tone feather
// and the curve editor's write-back have always given: in single precision
// about a quarter of the feather values a project stores would resolve to a
// float one bit away, and nearly every value the editor writes would change.
double shownFromField(float field, float displayScale);
float fieldFromShown(double shown, float displayScale);
double shownFromFieldExact(float field, float displayScale);
float fieldFromShownExact(double shown, float displayScale);

// The skin-tone sliders sit outside the table: the width in the degrees it
// feeds (single-precision rule), the feather in percent (double-precision rule).
constexpr float kSkinToneWidthScale = 1.0f;
constexpr float kSkinToneFeatherScale = 100.0f;

// The row's field as the host shows it (single-precision rule). With the
// build's defaults record this is the default the parameter is defined with.
double shownValue(const DoubleParamSpec& row, const Parameters& record);

// Stores a value read from the host (single-precision rule).
void storeShownValue(const DoubleParamSpec& row, double shown, Parameters& record);

// The value the curve editor writes back for the row's field
// (double-precision rule).
double writtenValue(const DoubleParamSpec& row, const Parameters& record);

}  // namespace varnel
