/*
 * Checks describeDefaults against a default-constructed Parameters. The hue-twist and rollback
 * builds must differ from it in no field, and the spiral build in exactly nine named fields with
 * fixed values. differingFields returns the names of the fields that differ, in the order the
 * macro lines list them. That order lets the spiral test compare against one ordered list, so an
 * extra, missing or reordered override fails.
 */
#include "effect/DescribeDefaults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnel {
namespace {

// Names of the fields in which two records differ, in record order.
std::vector<std::string> differingFields(const Parameters& a, const Parameters& b) {
    std::vector<std::string> names;
    // clang-format off
#define CORVA_COMPARE(field) \
    if (!(a.field == b.field)) names.push_back(#field);
    CORVA_COMPARE(inputSpace) CORVA_COMPARE(mode) CORVA_COMPARE(response) CORVA_COMPARE(hueRange)
    CORVA_COMPARE(hueLayout) CORVA_COMPARE(curveMode) CORVA_COMPARE(interpolation)
    CORVA_COMPARE(twistLow) CORVA_COMPARE(twistHigh) CORVA_COMPARE(fanLow) CORVA_COMPARE(fanHigh)
    CORVA_COMPARE(pivot) CORVA_COMPARE(lowAnchor) CORVA_COMPARE(highAnchor)
    CORVA_COMPARE(lowShape) CORVA_COMPARE(highShape)
    for (int i = 0; i < kCurvePointCount; ++i) {
        CORVA_COMPARE(twistPoints[i]) CORVA_COMPARE(fanPoints[i])
    }
    CORVA_COMPARE(corvaEnabled) CORVA_COMPARE(spiralMode) CORVA_COMPARE(corvaTargetHue)
    CORVA_COMPARE(corvaSaturation) CORVA_COMPARE(corvaOnset) CORVA_COMPARE(corvaCrest)
    CORVA_COMPARE(corvaFold) CORVA_COMPARE(corvaCurl) CORVA_COMPARE(corvaReturn)
    CORVA_COMPARE(spinCohesion) CORVA_COMPARE(spinCohesionHue) CORVA_COMPARE(spinCohesionWidth)
    CORVA_COMPARE(smoothCorvaTurn) CORVA_COMPARE(protectCorvaDisplayGamut)
    CORVA_COMPARE(hueCenter) CORVA_COMPARE(hueWidth) CORVA_COMPARE(hueFeather)
    for (int i = 0; i < kNamedHueRangeCount; ++i) {
        CORVA_COMPARE(namedHueRanges[i].enabled) CORVA_COMPARE(namedHueRanges[i].center)
        CORVA_COMPARE(namedHueRanges[i].halfWidth)
    }
    CORVA_COMPARE(harmonyHalfWidth) CORVA_COMPARE(harmonySpread) CORVA_COMPARE(preserveHueOrder)
    CORVA_COMPARE(saturationGain) CORVA_COMPARE(saturationSensitivity) CORVA_COMPARE(saturationScale)
    CORVA_COMPARE(changeRange) CORVA_COMPARE(neutralFloor) CORVA_COMPARE(neutralFeather)
    CORVA_COMPARE(shadowFloor) CORVA_COMPARE(shadowFeather) CORVA_COMPARE(preserveSkinTones)
    CORVA_COMPARE(skinToneWidth) CORVA_COMPARE(skinToneFeather) CORVA_COMPARE(protectCustomHue)
    CORVA_COMPARE(protectedHueCenter) CORVA_COMPARE(protectedHueWidth)
    CORVA_COMPARE(protectedHueFeather) CORVA_COMPARE(preserveLuminance)
    CORVA_COMPARE(cleanWhites) CORVA_COMPARE(cleanWhitesStart) CORVA_COMPARE(cleanWhitesFeather)
    CORVA_COMPARE(cleanBlacks) CORVA_COMPARE(cleanBlacksEnd) CORVA_COMPARE(cleanBlacksFeather)
    CORVA_COMPARE(rangeDesaturation) CORVA_COMPARE(rangeDesaturationLow)
    CORVA_COMPARE(rangeDesaturationHigh) CORVA_COMPARE(rangeDesaturationFeather)
    CORVA_COMPARE(showAffectedColors) CORVA_COMPARE(rollbackVariant)
    CORVA_COMPARE(lightnessFloor) CORVA_COMPARE(mix)
#undef CORVA_COMPARE
    return names;
}
// clang-format on

TEST(DescribeDefaultsTest, HueTwistAndRollbackUseTheRecordDefaults) {
    // Value-initialized record: the reference every build's describeDefaults is measured against.
    const Parameters constructed;
    EXPECT_TRUE(differingFields(describeDefaults(EffectBuild::HueTwist), constructed).empty());
    EXPECT_TRUE(differingFields(describeDefaults(EffectBuild::Rollback), constructed).empty());
}

TEST(DescribeDefaultsTest, SpiralOverridesExactlyNineFields) {
    const Parameters d = describeDefaults(EffectBuild::Spiral);
    const std::vector<std::string> overridden = {"corvaEnabled", "spiralMode",  "corvaSaturation",
                                                 "corvaOnset",   "corvaCrest",  "corvaFold",
                                                 "corvaCurl",    "corvaReturn", "rollbackVariant"};
    // Vector equality is ordered, so this list must follow the order differingFields checks fields
    // in, with rollbackVariant last.
    EXPECT_EQ(differingFields(d, Parameters()), overridden);
    // The list only says which fields moved; these checks pin the values they moved to.
    EXPECT_TRUE(d.corvaEnabled);
    EXPECT_TRUE(d.spiralMode);
    EXPECT_TRUE(d.rollbackVariant);
    EXPECT_EQ(d.corvaSaturation, HueRelativeRec709);
    // Exact float equality: each default must be the float literal itself, not merely close to it.
    EXPECT_EQ(d.corvaOnset, 0.2f);
    EXPECT_EQ(d.corvaCrest, 0.4f);
    EXPECT_EQ(d.corvaFold, 0.75f);
    EXPECT_EQ(d.corvaCurl, 900.0f);
    EXPECT_EQ(d.corvaReturn, 2.0f);
}

}  // namespace
}  // namespace varnel
