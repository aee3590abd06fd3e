// The frame and the closed drop-down list the fit test takes, in pixels at
// 96 and 144 dpi.
#include <gtest/gtest.h>

#include "tests/editors/WindowMetrics.h"

namespace varnel::test {
namespace {

TEST(WindowFrame, IsWindowsDefaultFrameAndCaptionScaledWithTheDpi) {
    const struct {
        int dpi, width, height;
    } cases[] = {{96, 16, 39}, {144, 24, 59}};  // 8 a side and 23; at 144: 12 a side and 35 (34.5 rounds up)
    for (const auto& c : cases) {
        EXPECT_EQ(windowFrameSize(c.dpi).width, c.width) << c.dpi;
        EXPECT_EQ(windowFrameSize(c.dpi).height, c.height) << c.dpi;
    }
    const PixelSize client = clientSizeOfWindow({740, 520}, 96);
    EXPECT_EQ(client.width, 724);
    EXPECT_EQ(client.height, 481);
}

TEST(ClosedDropDownList, IsThirteenEighthsOfTheLineHeightRoundedUp) {
    EXPECT_EQ(closedDropDownHeight(16), 26);
    EXPECT_EQ(closedDropDownHeight(19), 31);  // 30.875: the dialog font's line at 96 dpi
    EXPECT_EQ(closedDropDownHeight(28), 46);  // 45.5: at 144 dpi
}

}  // namespace
}  // namespace varnel::test
