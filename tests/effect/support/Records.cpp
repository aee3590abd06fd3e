/*
 * Builds the settings record a test expects for each build, and compares two records field by
 * field. The comparison walks three tables of pointers to members, one table per field type, then
 * the two curve-point arrays and the named hue bands. It appends one "name: expected != actual;"
 * entry for each differing field, so a failure lists them all at once. Floats are compared by
 * their bytes, so 0 and -0 differ, and a NaN equals a NaN with the same bits.
 */
#include "tests/effect/support/Records.h"

#include <cstdint>
#include <cstring>
#include <sstream>

namespace varnel::test {
namespace {

using varnel::Parameters;

// Pairs a printed name with a pointer to member, so one loop serves every field of a type.
template <typename T>
struct Field {
    const char* name;
    T Parameters::*member;
};
// clang-format off
#define F(name) {#name, &Parameters::name}

// Each table holds fields of one type only, and sameRecord compares just the fields listed here
// plus the arrays handled below.
const Field<std::int32_t> kIntFields[] = {
    F(inputSpace), F(mode), F(response), F(hueRange), F(hueLayout), F(curveMode), F(interpolation),
    F(corvaSaturation),
};
const Field<bool> kBoolFields[] = {
    F(corvaEnabled), F(spiralMode), F(corvaTargetHue), F(smoothCorvaTurn),
    F(protectCorvaDisplayGamut), F(preserveHueOrder), F(preserveSkinTones), F(protectCustomHue),
    F(showAffectedColors), F(rollbackVariant),
};
const Field<float> kFloatFields[] = {
    F(twistLow), F(twistHigh), F(fanLow), F(fanHigh), F(pivot), F(lowAnchor), F(highAnchor),
    F(lowShape), F(highShape), F(corvaOnset), F(corvaCrest), F(corvaFold), F(corvaCurl),
    F(corvaReturn), F(spinCohesion), F(spinCohesionHue), F(spinCohesionWidth), F(hueCenter),
    F(hueWidth), F(hueFeather), F(harmonyHalfWidth), F(harmonySpread), F(saturationGain),
    F(saturationSensitivity), F(saturationScale), F(changeRange), F(neutralFloor),
    F(neutralFeather), F(shadowFloor), F(shadowFeather), F(skinToneWidth), F(skinToneFeather),
    F(protectedHueCenter), F(protectedHueWidth), F(protectedHueFeather), F(preserveLuminance),
    F(cleanWhites), F(cleanWhitesStart), F(cleanWhitesFeather), F(cleanBlacks), F(cleanBlacksEnd),
    F(cleanBlacksFeather), F(rangeDesaturation), F(rangeDesaturationLow), F(rangeDesaturationHigh),
    F(rangeDesaturationFeather), F(lightnessFloor), F(mix),
};
#undef F
// clang-format on

bool sameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof(float)) == 0; }

}  // namespace

Parameters resolvedDefaults(varnel::EffectBuild build) {
    Parameters p;
    // The hue-twist build gets the record exactly as constructed. Every other build turns on
    // rollbackVariant and corvaEnabled, and only the spiral build also sets the spiral values.
    if (build == varnel::EffectBuild::HueTwist) return p;
    p.rollbackVariant = true;
    p.corvaEnabled = true;
    if (build == varnel::EffectBuild::Spiral) {
        p.spiralMode = true;
        p.corvaSaturation = varnel::HueRelativeRec709;
        p.corvaOnset = 0.2f;
        p.corvaCrest = 0.4f;
        p.corvaFold = 0.75f;
        p.corvaCurl = 900.0f;
        p.corvaReturn = 2.0f;
    }
    return p;
}

testing::AssertionResult sameRecord(const Parameters& e, const Parameters& a) {
    std::ostringstream diff;
    // Nine significant digits print every float distinctly, so two floats that differ never look
    // alike in the message.
    diff.precision(9);
    for (const auto& f : kIntFields)
        if (e.*f.member != a.*f.member) diff << " " << f.name << ": " << e.*f.member << " != " << a.*f.member << ";";
    for (const auto& f : kBoolFields)
        if (e.*f.member != a.*f.member) diff << " " << f.name << ": " << e.*f.member << " != " << a.*f.member << ";";
    for (const auto& f : kFloatFields)
        if (!sameFloat(e.*f.member, a.*f.member))
            diff << " " << f.name << ": " << e.*f.member << " != " << a.*f.member << ";";
    // The curve-point arrays and hue bands are not in the tables, so they are compared index by
    // index here.
    for (int i = 0; i < varnel::kCurvePointCount; ++i) {
        if (!sameFloat(e.twistPoints[i], a.twistPoints[i]))
            diff << " twistPoints[" << i << "]: " << e.twistPoints[i] << " != " << a.twistPoints[i] << ";";
        if (!sameFloat(e.fanPoints[i], a.fanPoints[i]))
            diff << " fanPoints[" << i << "]: " << e.fanPoints[i] << " != " << a.fanPoints[i] << ";";
    }
    for (int i = 0; i < varnel::kNamedHueRangeCount; ++i) {
        const varnel::HueBand& x = e.namedHueRanges[i];
        const varnel::HueBand& y = a.namedHueRanges[i];
        // A band counts as different if any of its three parts differs, and the whole band is
        // printed for both sides.
        if (x.enabled != y.enabled || !sameFloat(x.center, y.center) || !sameFloat(x.halfWidth, y.halfWidth))
            diff << " namedHueRanges[" << i << "]: {" << x.enabled << ", " << x.center << ", " << x.halfWidth
                 << "} != {" << y.enabled << ", " << y.center << ", " << y.halfWidth << "};";
    }
    // An empty stream means no check above appended anything.
    if (diff.str().empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "expected != actual:" << diff.str();
}

}  // namespace varnel::test
