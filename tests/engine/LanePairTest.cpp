// A pair of batches graded as one lane type gives every pixel the bits that
// grading each batch on its own gives: over the three builds' grades and
// hostile settings, straight and premultiplied, and in groups where one
// half leaves the grade early while the other goes on (SSE2 batches, the
// baseline; also run under the sanitizers).
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <string>

#include <xsimd/xsimd.hpp>

#include "HostileSettings.h"
#include "engine/AlphaGrade.h"
#include "engine/HueLayoutPlan.h"
#include "engine/simd/PairLanes.h"

namespace {

using namespace varnel::test;
using varnel::LanePair;
using varnel::RgbaLanes;

using Batch = xsimd::batch<float, xsimd::sse2>;
using Pair = LanePair<Batch>;
constexpr std::size_t kLanes = Batch::size;
constexpr int kSettings = 300;
constexpr int kGroupsPerSettings = 20;

using Channel = std::array<float, 2 * kLanes>;

struct Group {
    Channel r, g, b, a;
};

Batch half(const Channel& c, std::size_t first) { return Batch::load_unaligned(c.data() + first); }

RgbaLanes<Batch> halfOf(const Group& group, std::size_t first) {
    return {half(group.r, first), half(group.g, first), half(group.b, first), half(group.a, first)};
}

std::array<float, kLanes> lanesOf(Batch b) {
    std::array<float, kLanes> values;
    b.store_unaligned(values.data());
    return values;
}

// One half grey (left at once) and one half colourful, or both random.
Group randomGroup(Hostile& h) {
    Group group;
    const int shape = h.pick(3);
    for (std::size_t i = 0; i < 2 * kLanes; ++i) {
        const bool grey = (shape == 0 && i < kLanes) || (shape == 1 && i >= kLanes);
        const varnel::Float3 c = h.pixel();
        const float greyLevel = h.uniform(0.0f, 1.0f);
        group.r[i] = grey ? greyLevel : c.x;
        group.g[i] = grey ? greyLevel : c.y;
        group.b[i] = grey ? greyLevel : c.z;
        group.a[i] = h.chance(0.7) ? 1.0f : h.channel();
    }
    return group;
}

void expectSameBits(Batch fromPair, Batch alone, const std::string& where) {
    const auto p = lanesOf(fromPair);
    const auto a = lanesOf(alone);
    for (std::size_t i = 0; i < kLanes; ++i)
        EXPECT_EQ(std::memcmp(&p[i], &a[i], sizeof(float)), 0)
            << where << ", lane " << i << ": " << p[i] << " not " << a[i];
}

TEST(LanePair, GradesEachHalfAsItsBatchAlone) {
    Hostile h(29);
    for (int s = 0; s < kSettings; ++s) {
        const varnel::Parameters p = s < 3 ? startingPoint(h) : s % 2 == 0 ? everyFieldHostile(h) : fewFieldsHostile(h);
        const varnel::HueLayoutPlan plan = varnel::buildHueLayoutPlan(p);
        for (int n = 0; n < kGroupsPerSettings; ++n) {
            const Group group = randomGroup(h);
            const bool premultiplied = h.chance(0.5);
            const RgbaLanes<Batch> lo = halfOf(group, 0);
            const RgbaLanes<Batch> hi = halfOf(group, kLanes);
            const RgbaLanes<Pair> paired = varnel::gradeRgba(
                RgbaLanes<Pair>{Pair(lo.r, hi.r), Pair(lo.g, hi.g), Pair(lo.b, hi.b), Pair(lo.a, hi.a)}, p, plan,
                premultiplied);
            const RgbaLanes<Batch> loAlone = varnel::gradeRgba(lo, p, plan, premultiplied);
            const RgbaLanes<Batch> hiAlone = varnel::gradeRgba(hi, p, plan, premultiplied);
            const std::string where = "settings " + std::to_string(s) + ", group " + std::to_string(n);
            expectSameBits(paired.r.lo, loAlone.r, where + ", first half, red");
            expectSameBits(paired.g.lo, loAlone.g, where + ", first half, green");
            expectSameBits(paired.b.lo, loAlone.b, where + ", first half, blue");
            expectSameBits(paired.a.lo, loAlone.a, where + ", first half, alpha");
            expectSameBits(paired.r.hi, hiAlone.r, where + ", second half, red");
            expectSameBits(paired.g.hi, hiAlone.g, where + ", second half, green");
            expectSameBits(paired.b.hi, hiAlone.b, where + ", second half, blue");
            expectSameBits(paired.a.hi, hiAlone.a, where + ", second half, alpha");
        }
    }
}

}  // namespace
