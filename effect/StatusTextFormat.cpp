#include "effect/StatusTextFormat.h"

#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

#include "effect/PluginIdentity.h"

namespace varnel {
namespace {

// x limited to lo..hi; unlike the engine's clamp a NaN stays NaN, so a broken
// value shows as such instead of looking like a bound.
float clampKeepingNaN(float x, float lo, float hi) {
    if (x < lo) return lo;
    if (x > hi) return hi;
    return x;
}

// " (45.0 deg, +/-60.0 deg)": the selected range's centre and width.
std::string selectedRangeText(const Parameters& s) {
    return " (" + oneDecimal(s.hueCenter) + " deg, +/-" + oneDecimal(s.hueWidth) + " deg)";
}

std::string namedRangesText(const Parameters& s) {
    std::string items;
    for (int i = 0; i < kNamedHueRangeCount; ++i) {
        const HueBand& band = s.namedHueRanges[i];
        if (!band.enabled) continue;
        if (!items.empty()) items += ", ";
        items += std::string(kNamedHueRangeNames[i]) + " " + oneDecimal(band.center) + " deg";
    }
    return "Target: " + (items.empty() ? std::string("no named ranges enabled") : items);
}

const char* harmonyName(int layout) {
    switch (layout) {
        case Complementary: return "Complementary";
        case Analogous: return "Analogous";
        case SplitComplementary: return "Split complementary";
        default: return "Triad";
    }
}

std::string twistFanTargetText(const Parameters& s) {
    const bool selected = s.hueRange == SelectedHueRange;
    std::string text;
    if (s.mode != Fan) text += selected ? "Twist: selected range" : "Twist: all hues";
    if (s.mode == TwistAndFan) text += "; Fan: selected range";
    if (s.mode == Fan) text += "Fan: selected range";
    if (selected || s.mode != Twist) text += selectedRangeText(s);
    if (s.corvaEnabled) {
        text += s.corvaTargetHue ? "; Legacy Corva: selected range" : "; Legacy Corva: all hues";
        // Twist on all hues printed no range yet: give the one the legacy rollback uses.
        if (s.corvaTargetHue && !selected && s.mode == Twist) text += selectedRangeText(s);
    }
    return text;
}

}  // namespace

std::string oneDecimal(float value) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::fixed << std::setprecision(1) << value;
    return text.str();
}

std::string targetStatusText(const Parameters& s, EffectBuild build) {
    std::string text;
    if (s.hueLayout == NamedHueRanges) {
        text = namedRangesText(s);
    } else if (s.hueLayout != SingleHueRange) {
        text = std::string(harmonyName(s.hueLayout)) + " around " + oneDecimal(s.hueCenter) + " deg";
    } else if (isRollbackVariant(build)) {
        text = pluginIdentity(build).label;
        if (s.corvaTargetHue)
            text += ": " + oneDecimal(s.hueCenter) + " deg, +/-" + oneDecimal(s.hueWidth) + " deg";
        else
            text += ": all hues";
    } else {
        text = twistFanTargetText(s);
    }

    if (!isRollbackVariant(build) && std::fabs(s.saturationGain - 1.0f) > 1e-6f)
        text += "; global saturation gain active";
    if (s.preserveSkinTones) text += "; skin protected";
    if (s.protectCustomHue) text += "; " + oneDecimal(s.protectedHueCenter) + " deg protected";
    return text;
}

bool targetRangeInUse(const Parameters& s, EffectBuild build) {
    if (s.hueLayout != SingleHueRange) return true;
    if (isRollbackVariant(build)) return s.corvaTargetHue;
    return s.hueRange == SelectedHueRange || s.mode != Twist || (s.corvaEnabled && s.corvaTargetHue);
}

std::string curveStatusText(const Parameters& s, EffectBuild build) {
    const float start = clampKeepingNaN(s.corvaOnset, 0.0f, 0.998f);
    if (isRollbackVariant(build)) {
        const float effectivePeak = start + 0.001f;
        if (effectivePeak > s.corvaCrest)
            return "Peak must follow Start. Effective Peak: " + oneDecimal(effectivePeak * 100.0f) +
                   "%. Raise Peak or lower Start.";
        if (build == EffectBuild::Spiral && std::fabs(s.corvaCurl) <= 180.0f)
            return "The outward return starts beyond 180 degrees of Spiral Sweep. Raise the sweep to reach it.";
        return {};
    }
    if (s.curveMode != LowAndHigh || s.response != InputSaturation) return {};
    const float pivot = clampKeepingNaN(s.pivot, 0.001f, 0.999f);
    const float lo = pivot - 0.001f;
    const float hi = pivot + 0.001f;
    if (s.lowAnchor > lo || hi > s.highAnchor)
        return "Anchors overlap Zero Adjustment. Effective Low: " +
               oneDecimal(clampKeepingNaN(s.lowAnchor, 0.0f, lo) * 100.0f) +
               "%; High: " + oneDecimal(clampKeepingNaN(s.highAnchor, hi, 1.0f) * 100.0f) +
               "%. Reposition the anchors.";
    return {};
}

std::string brightnessRangeStatusText(const Parameters& s) {
    // fminf and fmaxf skip a NaN edge, so the other edge still shows.
    const float lo = clampKeepingNaN(std::fmin(s.rangeDesaturationLow, s.rangeDesaturationHigh), 0.0f, 1.0f);
    const float hi = clampKeepingNaN(std::fmax(s.rangeDesaturationLow, s.rangeDesaturationHigh), 0.0f, 1.0f);
    const float feather = std::fmin(clampKeepingNaN(s.rangeDesaturationFeather, 0.0f, 1.0f), (hi - lo) * 0.5f);
    std::string text = oneDecimal(lo * 100.0f) + " - " + oneDecimal(hi * 100.0f) + "%";
    if (lo >= hi)
        text += " | empty range";
    else
        text += " | feather " + oneDecimal(feather * 100.0f) + "%";
    return text;
}

}  // namespace varnel
