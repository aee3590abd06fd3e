// The editor palette: the dark colours, and the high-contrast palette made
// of the system's colours.
#include <gtest/gtest.h>

#include "editors/EditorTheme.h"

namespace varnel {
namespace {

TEST(EditorTheme, DarkPaletteColours) {
    const EditorTheme theme;
    EXPECT_EQ(theme.backgroundColor, 0x1F1918u);  // red 24, green 25, blue 31
    EXPECT_EQ(theme.panelColor, 0x261F1Eu);
    EXPECT_EQ(theme.axisColor, 0x493E3Au);
    EXPECT_EQ(theme.gridColor, 0x39302Du);
    EXPECT_EQ(theme.textColor, 0xF4EDEBu);
    EXPECT_EQ(theme.labelColor, 0xC0B0A8u);
    EXPECT_FALSE(theme.highContrast);
}

TEST(EditorTheme, HighContrastFollowsTheSystemColours) {
    const EditorTheme theme = highContrastTheme({0x000000u, 0xFFFFFFu, 0x00FF00u});
    EXPECT_TRUE(theme.highContrast);
    EXPECT_EQ(theme.backgroundColor, 0x000000u);
    EXPECT_EQ(theme.panelColor, 0x000000u);
    EXPECT_EQ(theme.axisColor, 0xFFFFFFu);
    EXPECT_EQ(theme.textColor, 0xFFFFFFu);
    EXPECT_EQ(theme.labelColor, 0xFFFFFFu);
    EXPECT_EQ(theme.gridColor, 0x00FF00u);
}

}  // namespace
}  // namespace varnel
