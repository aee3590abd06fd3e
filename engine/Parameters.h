/*
 * Defines the setting enums and the Parameters record that the hue, weight and limit functions
 * read. Enum-valued fields are held as std::int32_t and compared against the enum constants, so
 * each enum has a fixed 32-bit underlying type and explicit values. The named ranges sit inline as
 * a fixed HueBand array, so the record holds no pointers.
 */
#pragma once
// The resolved grade settings of one render time. Plain values only, no
// clamping: every consumer clamps a field where it uses it. The same record is
// passed by value to the CUDA kernel, so host and device share this definition.
#include <cstdint>

#include "ColorSpaceKind.h"

namespace varnel {

// Twist zeroes the fan term and Fan the twist term in computeTurnLimit; TwistAndFan keeps both.
enum HueAdjustment : std::int32_t { Twist = 0, Fan = 1, TwistAndFan = 2 };
enum RespondTo : std::int32_t { InputSaturation = 0, AddedRemovedSaturation = 1 };
// With SelectedHueRange the turn limit weights the twist only by the single range's edge; AllHues
// with a non-Fan mode marks every hue affected in the preview outside rollback builds.
enum ApplyTwistTo : std::int32_t { AllHues = 0, SelectedHueRange = 1 };
// Only SingleHueRange reads hueCenter, hueWidth and hueFeather directly; the others go through the
// plan's targets, with NamedHueRanges taking its widest half width from enabled bands and the rest
// from harmonyHalfWidth.
enum HueLayout : std::int32_t {
    SingleHueRange = 0,
    NamedHueRanges = 1,
    Complementary = 2,
    Analogous = 3,
    SplitComplementary = 4,
    Triad = 5,
};
// NinePoints reads twistPoints and fanPoints; LowAndHigh reads the low and high pairs.
enum CurveType : std::int32_t { LowAndHigh = 0, NinePoints = 1 };
// ninePointCurve treats any value but Linear as Smooth.
enum PointInterpolation : std::int32_t { Linear = 0, Smooth = 1 };
enum SaturationBasis : std::int32_t { ChromaOverLightness = 0, HueRelativeRec709 = 1 };

constexpr int kNamedHueRangeCount = 8;
constexpr int kCurvePointCount = 9;

// One named hue range.
struct HueBand {
    bool enabled;
    float center;     // degrees
    float halfWidth;  // degrees
};

// Display names of the eight named ranges, in order.
constexpr const char* kNamedHueRangeNames[kNamedHueRangeCount] = {"Red",  "Orange", "Yellow", "Green",
                                                                  "Cyan", "Blue",   "Purple", "Magenta"};

struct Parameters {
    std::int32_t inputSpace = DaVinciWideGamutIntermediate;
    std::int32_t mode = TwistAndFan;
    std::int32_t response = InputSaturation;
    std::int32_t hueRange = AllHues;
    std::int32_t hueLayout = SingleHueRange;
    std::int32_t curveMode = LowAndHigh;
    std::int32_t interpolation = Smooth;
    float twistLow = 0.0f;
    float twistHigh = 0.0f;
    float fanLow = 0.0f;
    float fanHigh = 0.0f;
    float pivot = 0.48f;
    float lowAnchor = 0.14f;
    float highAnchor = 0.76f;
    float lowShape = 1.0f;
    float highShape = 1.0f;
    // With centreZero the middle point, index 4, reads as 0 whatever is stored.
    float twistPoints[kCurvePointCount] = {};
    float fanPoints[kCurvePointCount] = {};
    bool corvaEnabled = false;
    bool spiralMode = false;
    bool corvaTargetHue = false;
    std::int32_t corvaSaturation = ChromaOverLightness;
    float corvaOnset = 0.43f;
    float corvaCrest = 0.59f;
    float corvaFold = 0.55f;
    float corvaCurl = 50.0f;
    float corvaReturn = 1.0f;
    float spinCohesion = 0.0f;
    float spinCohesionHue = 45.0f;
    float spinCohesionWidth = 30.0f;
    bool smoothCorvaTurn = true;
    bool protectCorvaDisplayGamut = true;
    float hueCenter = 45.0f;
    float hueWidth = 60.0f;
    float hueFeather = 0.65f;
    // All start disabled, so widestTargetHalfWidth gives 0 until one is enabled, later clamped to
    // 0.1.
    HueBand namedHueRanges[kNamedHueRangeCount] = {
        {false, 29.0f, 18.0f},  {false, 60.0f, 18.0f},  {false, 110.0f, 18.0f}, {false, 143.0f, 18.0f},
        {false, 195.0f, 18.0f}, {false, 264.0f, 18.0f}, {false, 300.0f, 18.0f}, {false, 328.0f, 18.0f}};
    float harmonyHalfWidth = 14.0f;
    float harmonySpread = 18.0f;
    bool preserveHueOrder = true;
    // Any value other than 1 marks every hue affected in the preview, except in rollback builds.
    float saturationGain = 1.0f;
    float saturationSensitivity = 1.0f;
    float saturationScale = 0.2f;
    float changeRange = 0.2f;
    float neutralFloor = 0.002f;
    float neutralFeather = 0.018f;
    float shadowFloor = 0.01f;
    float shadowFeather = 0.06f;
    bool preserveSkinTones = false;
    float skinToneWidth = 25.0f;
    float skinToneFeather = 0.5f;
    bool protectCustomHue = false;
    float protectedHueCenter = 45.0f;
    float protectedHueWidth = 25.0f;
    float protectedHueFeather = 0.5f;
    float preserveLuminance = 0.0f;
    float cleanWhites = 0.0f;
    float cleanWhitesStart = 0.7f;
    float cleanWhitesFeather = 0.2f;
    float cleanBlacks = 0.0f;
    float cleanBlacksEnd = 0.15f;
    float cleanBlacksFeather = 0.1f;
    float rangeDesaturation = 0.0f;
    float rangeDesaturationLow = 0.25f;
    float rangeDesaturationHigh = 0.75f;
    float rangeDesaturationFeather = 0.1f;
    bool showAffectedColors = false;
    bool rollbackVariant = false;
    float lightnessFloor = 0.035f;
    float mix = 1.0f;
};

}  // namespace varnel
