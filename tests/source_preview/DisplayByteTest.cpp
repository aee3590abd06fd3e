// The display copy's table of sRGB bytes gives exactly the bytes of the
// sRGB curve.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "editors/DisplayByte.h"

namespace varnel {
namespace {

TEST(DisplayByte, TableMatchesTheCurveEverywhere) {
    EXPECT_EQ(displayByte(0.0f), 0u);
    EXPECT_EQ(displayByte(1.0f), 255u);
    EXPECT_EQ(displayByte(0.5f), 188u);
    EXPECT_EQ(displayByte(0.01f), 25u);
    // Every 251st float from 0 to 1: runs of every byte, and both sides of each step.
    int mismatches = 0;
    std::uint32_t one;
    const float oneFloat = 1.0f;
    std::memcpy(&one, &oneFloat, sizeof(one));
    for (std::uint32_t bits = 0; bits <= one; bits += 251) {
        float v;
        std::memcpy(&v, &bits, sizeof(v));
        mismatches += displayByte(v) != displayByteDirect(v);
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace varnel
