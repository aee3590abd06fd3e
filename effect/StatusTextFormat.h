#pragma once
// The wording of the inspector's read-only status texts, built from resolved
// settings. Plain functions of a Parameters record, so every text can be
// checked without a host.
#include <string>

#include "effect/EffectBuild.h"
#include "engine/Parameters.h"

namespace varnel {

constexpr const char* kInputResolvedText = "Output matches the selected input space.";
constexpr const char* kInputBypassedText = "BYPASSED: host color tag missing or unsupported. Choose Input Color Space.";
constexpr const char* kInputResolvedLabel = "Color Space Status";
constexpr const char* kInputBypassedLabel = "Choose Input Color Space";
constexpr const char* kPreviewOnText = "SELECTION PREVIEW ON - included in video output and exports.";
// The spiral build relabels its curve status line on every refresh.
constexpr const char* kSpiralCurveStatusLabel = "Check Curve Settings";

// A number as the texts show it: fixed notation, one decimal ("45.0").
std::string oneDecimal(float value);

// Which hues the grade works on, with the protections appended.
std::string targetStatusText(const Parameters& s, EffectBuild build);
// The grade is limited to some hue range, so the target text matters even in
// the Simple view.
bool targetRangeInUse(const Parameters& s, EffectBuild build);

// Why the curve controls contradict each other; empty when they do not.
std::string curveStatusText(const Parameters& s, EffectBuild build);

// The brightness range that "Reduce Saturation in Range" works on.
std::string brightnessRangeStatusText(const Parameters& s);

}  // namespace varnel
