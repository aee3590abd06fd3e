/*
 * Builds Grade pairs for the render tests: parameter values to restore on an instance, together
 * with the Parameters record that resolution must produce from them. Each grade starts from the
 * build's resolved defaults, and every setup write has a matching expected write. Percent-shown
 * values are divided by 100 in the record (50 becomes 0.5), while angles are kept as they are.
 * heavyGrade starts from visibleGrade and overrides some of its values, and curve sides are set
 * only for the hue-twist build.
 */
#include "effect/ParamNames.h"
#include "tests/effect/support/Grades.h"

#include "effect/ParamNames.h"
#include "tests/effect/support/Records.h"

namespace varnel::test {

namespace param = varnel::param;

using varnel::EffectBuild;

Grade visibleGrade(const BuildCase& build) {
    // The setup starts empty, so parameters not written here keep their defaults, which matches
    // the copied default record.
    Grade g{{}, resolvedDefaults(build.build)};
    g.setup.values["preserveLuminance"] = 50.0;
    g.expected.preserveLuminance = 0.5f;
    g.setup.values[param::kInputSpace] = varnel::Rec709Gamma24;
    g.expected.inputSpace = varnel::Rec709Gamma24;
    if (build.build == EffectBuild::HueTwist) {
        g.setup.values[param::kTwistHigh] = 60.0;
        g.setup.values[param::kFanLow] = 30.0;
        g.expected.twistHigh = 60.0f;
        g.expected.fanLow = 30.0f;
    }
    return g;
}

Grade heavyGrade(const BuildCase& build) {
    Grade g = visibleGrade(build);
    host::InstanceSetup& s = g.setup;
    varnel::Parameters& e = g.expected;
    s.values[param::kHueLayout] = 1;
    e.hueLayout = varnel::NamedHueRanges;
    // Bands 0, 2 and 5 are enabled with centres 35, 100 and 250, each 40 wide on either side.
    const int bands[] = {0, 2, 5};
    const double centres[] = {35.0, 100.0, 250.0};
    for (int k = 0; k < 3; ++k) {
        s.values[varnel::hueBandParamName(bands[k], param::kHueBandEnabled)] = true;
        s.values[varnel::hueBandParamName(bands[k], param::kHueBandCenter)] = centres[k];
        s.values[varnel::hueBandParamName(bands[k], param::kHueBandHalfWidth)] = 40.0;
        e.namedHueRanges[bands[k]] = {true, static_cast<float>(centres[k]), 40.0f};
    }
    s.values[param::kPreserveSkinTones] = true;
    e.preserveSkinTones = true;
    s.values[param::kProtectCustomHue] = true;
    s.values[param::kProtectedHueCenter] = 160.0;
    e.protectCustomHue = true;
    e.protectedHueCenter = 160.0f;
    // Shown as percentages: 40, 30 and 50 become 0.4, 0.3 and 0.5 in the record.
    s.values["cleanWhites"] = 40.0;
    s.values["cleanBlacks"] = 30.0;
    s.values["rangeDesaturation"] = 50.0;
    e.cleanWhites = 0.4f;
    e.cleanBlacks = 0.3f;
    e.rangeDesaturation = 0.5f;
    // This replaces visibleGrade's 50 in both the setup and the expected record.
    s.values["preserveLuminance"] = 80.0;
    e.preserveLuminance = 0.8f;
    if (build.build == EffectBuild::HueTwist) {
        s.values[param::kTwistLow] = -30.0;
        s.values[param::kFanHigh] = -25.0;
        e.twistLow = -30.0f;
        e.fanHigh = -25.0f;
    }
    return g;
}

}  // namespace varnel::test
