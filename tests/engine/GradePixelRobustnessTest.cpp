// The per-pixel grade under hostile settings and pixels: random values in
// every field of the settings (out of range, NaN, infinite, denormal, choices
// out of range) and random pixels. A finite pixel must come back finite, a
// non-finite one unchanged, and nothing may crash or read out of bounds (the
// sanitizer build runs this too).
#include <gtest/gtest.h>

#include <cstdint>

#include "HostileSettings.h"

namespace {

using namespace varnel::test;
using varnel::HueLayoutPlan;

// Grades random pixels; returns how many came back changed.
int checkPixels(const Parameters& p, Hostile& h, int pixels) {
    const HueLayoutPlan plan = varnel::buildHueLayoutPlan(p);
    int changed = 0;
    for (int i = 0; i < pixels; ++i) {
        const Float3 in = h.pixel();
        const Float3 out = varnel::gradePixel(in, p, plan);
        if (varnel::isFinite(in)) {
            EXPECT_TRUE(varnel::isFinite(out))
                << "in " << in.x << " " << in.y << " " << in.z << " out " << out.x << " " << out.y << " " << out.z
                << " kind " << p.inputSpace << " layout " << p.hueLayout;
        } else {
            EXPECT_TRUE(sameBits(out, in));
        }
        if (!sameBits(out, in)) ++changed;
    }
    return changed;
}

constexpr int kRounds = 5000;
constexpr int kPixelsPerRound = 32;

class GradePixelRobustness : public testing::TestWithParam<std::uint32_t> {};

TEST_P(GradePixelRobustness, EveryFieldHostile) {
    Hostile h(GetParam());
    int changed = 0;
    for (int round = 0; round < kRounds && !HasFailure(); ++round) {
        const Parameters p = everyFieldHostile(h);
        changed += checkPixels(p, h, kPixelsPerRound);
    }
    // The settings are hostile, not inert: many pixels are still graded.
    EXPECT_GT(changed, kRounds * kPixelsPerRound / 20);
}

TEST_P(GradePixelRobustness, FewFieldsHostile) {
    // One to three fields changed from an acting grade, so most pixels are
    // graded all the way through.
    Hostile h(GetParam() + 1000u);
    int changed = 0;
    for (int round = 0; round < kRounds && !HasFailure(); ++round) {
        const Parameters p = fewFieldsHostile(h);
        changed += checkPixels(p, h, kPixelsPerRound);
    }
    EXPECT_GT(changed, kRounds * kPixelsPerRound / 5);
}

INSTANTIATE_TEST_SUITE_P(Seeds, GradePixelRobustness, testing::Values(1u, 2u, 3u, 4u));

}  // namespace
