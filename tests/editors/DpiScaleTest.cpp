// Scaling of editor lengths from 96 dpi, rounded as MulDiv rounds.
#include <gtest/gtest.h>

#include "editors/DpiScale.h"

namespace varnel {
namespace {

struct ScaleCase {
    int value, numerator, denominator, expected;
};

TEST(DpiScale, RoundsToNearestWithHalvesAwayFromZero) {
    const ScaleCase cases[] = {
        {62, 144, 96, 93}, {14, 144, 96, 21},   {12, 120, 96, 15}, {1, 144, 96, 2},  // 1.5 rounds up
        {-1, 144, 96, -2}, {-14, 144, 96, -21}, {5, 1, 2, 3},      {-5, 1, 2, -3},   // halves away from 0
        {7, 1, 3, 2},      {8, 1, 3, 3},        {0, 144, 96, 0},   {960, 96, 96, 960},
    };
    // The operands are streamed into the message so that a failing case names itself.
    for (const ScaleCase& c : cases)
        EXPECT_EQ(mulDivRounded(c.value, c.numerator, c.denominator), c.expected)
            << c.value << " * " << c.numerator << " / " << c.denominator;
}

TEST(DpiScale, LengthsFollowTheDpiAndLowDpiCountsAs96) {
    // A length is scaled by dpi / 96: 62 × 144 / 96 = 93 and 45 × 192 / 96 = 90.
    EXPECT_EQ(scaleForDpi(62, 144), 93);
    EXPECT_EQ(scaleForDpi(62, 96), 62);
    EXPECT_EQ(scaleForDpi(45, 192), 90);
    // Any dpi below 96, including 0, is raised to 96; higher values pass through unchanged.
    EXPECT_EQ(editorDpi(72), 96);
    EXPECT_EQ(editorDpi(0), 96);
    EXPECT_EQ(editorDpi(144), 144);
}

}  // namespace
}  // namespace varnel
