#include "effect/ParamNames.h"

#include <gtest/gtest.h>

namespace varnel {
namespace {

TEST(ParamNamesTest, HueBandNamesJoinPrefixIndexAndSuffix) {
    EXPECT_EQ(hueBandParamName(0, "Enabled"), "hueBand0Enabled");
    EXPECT_EQ(hueBandParamName(3, "Center"), "hueBand3Center");
    EXPECT_EQ(hueBandParamName(5, "Chip"), "hueBand5Chip");
    EXPECT_EQ(hueBandParamName(6, "HalfWidth"), "hueBand6HalfWidth");
    EXPECT_EQ(hueBandParamName(7, "Sample"), "hueBand7Sample");
}

TEST(ParamNamesTest, CurvePointNamesAreNotPadded) {
    EXPECT_EQ(curvePointParamName(false, 0), "twistPoint0");
    EXPECT_EQ(curvePointParamName(false, 8), "twistPoint8");
    EXPECT_EQ(curvePointParamName(true, 0), "fanPoint0");
    EXPECT_EQ(curvePointParamName(true, 4), "fanPoint4");
    EXPECT_EQ(curvePointParamName(true, 8), "fanPoint8");
}

TEST(ParamNamesTest, CurvePointLabelsForBothResponses) {
    const char* inputSaturation[9] = {"0%", "12.5%", "25%", "37.5%", "50%", "62.5%", "75%", "87.5%", "100%"};
    const char* addedRemoved[9] = {"-100% change", "-75% change", "-50% change", "-25% change", "0% change",
                                   "+25% change",  "+50% change", "+75% change", "+100% change"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(curvePointLabel(false, i, false), std::string(inputSaturation[i]) + " Twist (deg)");
        EXPECT_EQ(curvePointLabel(true, i, false), std::string(inputSaturation[i]) + " Fan (%)");
        EXPECT_EQ(curvePointLabel(false, i, true), std::string(addedRemoved[i]) + " Twist (deg)");
        EXPECT_EQ(curvePointLabel(true, i, true), std::string(addedRemoved[i]) + " Fan (%)");
    }
}

TEST(ParamNamesTest, MiddlePointHasNoSignAndExamplesRead) {
    EXPECT_EQ(curvePointLabel(false, 4, true), "0% change Twist (deg)");
    EXPECT_EQ(curvePointLabel(false, 1, false), "12.5% Twist (deg)");
    EXPECT_EQ(curvePointLabel(false, 1, true), "-75% change Twist (deg)");
    EXPECT_EQ(curvePointLabel(true, 8, true), "+100% change Fan (%)");
}

}  // namespace
}  // namespace varnel
