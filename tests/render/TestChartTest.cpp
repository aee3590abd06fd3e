// The built-in chart has no edges of its own inside its bands: along every
// row and column, colours change smoothly (no kinks where a gamut limit cuts
// in), and every colour is one sRGB can show.
#include "tools/render/reading/TestChart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace varnel::render {
namespace {

constexpr int kWidth = 1024, kHeight = 576;
constexpr int kBands = 4;

float channel(const RgbaImage& chart, int x, int y, int c) {
    return chart.pixels[(static_cast<std::size_t>(y) * chart.width + x) * 4 + c];
}

// The largest second difference of any channel, three pixels in a row
// along (dx, dy), within one band: large where the slope jumps.
float worstKink(const RgbaImage& chart, int dx, int dy) {
    const int bandRows = (kHeight - kHeight / 8) / kBands;
    float worst = 0.0f;
    for (int band = 0; band < kBands; ++band)
        for (int y = band * bandRows + dy; y < (band + 1) * bandRows - dy; ++y)
            for (int x = dx; x < kWidth - dx; ++x)
                for (int c = 0; c < 3; ++c)
                    worst = std::max(worst, std::abs(channel(chart, x - dx, y - dy, c) - 2 * channel(chart, x, y, c) +
                                                     channel(chart, x + dx, y + dy, c)));
    return worst;
}

TEST(TestChart, BandsChangeSmoothlyInsideTheDisplayRange) {
    const RgbaImage chart = makeTestChart(kWidth, kHeight);
    for (float value : chart.pixels) {
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
    }
    EXPECT_LT(worstKink(chart, 1, 0), 0.01f) << "across the hues";
    EXPECT_LT(worstKink(chart, 0, 1), 0.01f) << "down the chroma";
}

}  // namespace
}  // namespace varnel::render
