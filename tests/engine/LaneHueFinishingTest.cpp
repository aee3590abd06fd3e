// The hue weights, the hue protections, Oklab back to working RGB, the
// luminance, the colour cleanup, the display-gamut soft clip and the
// brightness-range weight on SIMD batches against the same functions on
// floats: each lane of a batch must give what the float function gives for
// that lane's input, with the same finiteness and within 1e-4 of
// max(1, |float result|). Groups mix lanes that leave early with lanes that
// go on, and ordinary settings and inputs with hostile ones (NaN, infinite,
// negative, huge).
#include <gtest/gtest.h>

#include <xsimd/xsimd.hpp>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "HostileSettings.h"
#include "engine/BrightnessRangeWeight.h"
#include "engine/DesaturateKeepingLuminance.h"
#include "engine/DisplayGamutSoftClip.h"
#include "engine/HueLayoutPlan.h"
#include "engine/HueProtection.h"
#include "engine/HueWeights.h"
#include "engine/Oklab.h"
#include "engine/Rec709Luminance.h"
#include "engine/simd/SimdLanes.h"

namespace varnel {
namespace {

using B = xsimd::batch<float, xsimd::sse2>;
// With SSE2 a float batch holds four lanes, so every group below is four points, and the ordinary
// cleanup group further down lists exactly four points.
constexpr std::size_t kLanes = B::size;
// The tolerance is relative: the allowed gap is 1e-4 times the largest of 1, the float result's
// magnitude and the scale, so a float result of 250 allows a lane within 0.025 of it.
constexpr float kTolerance = 1e-4f;
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
// How many random settings each test runs after its table rows; every one of them runs the full
// list of inputs again.
constexpr int kRandomSettings = 200;

template <std::size_t K>
using Point = std::array<float, K>;

// Spills the whole batch to the stack and reads one lane; i is not checked against kLanes.
float laneOf(B b, std::size_t i) {
    // The 16-byte alignment is required because store_aligned writes a whole SSE2 register to an
    // aligned address.
    alignas(16) float v[kLanes];
    b.store_aligned(v);
    return v[i];
}

// scale: a magnitude the result's rounding follows besides its own.
testing::AssertionResult agrees(float scalar, float lane, float scale = 1.0f) {
    // Finiteness is compared before any distance, and NaN and the infinities all count as
    // non-finite, so a float NaN beside an infinite lane passes, as do two NaNs.
    if (std::isfinite(scalar) != std::isfinite(lane))
        return testing::AssertionFailure() << "float " << scalar << ", lane " << lane << ": finiteness differs";
    if (!std::isfinite(scalar)) return testing::AssertionSuccess();
    // Worked case: float result 0.002 with scale 50 allows a gap of 0.005, far more than the
    // result itself, which lets outputs that carry a large input's rounding through an offset
    // pass.
    const float allowed = kTolerance * std::max({1.0f, std::fabs(scalar), scale});
    if (std::fabs(lane - scalar) <= allowed) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "float " << scalar << ", lane " << lane;
}

template <std::size_t K>
std::string describe(const Point<K>& p) {
    std::ostringstream s;
    // Nine significant digits are enough to print any float so it reads back to the same value, so
    // a failing input can be pasted back into a table exactly.
    s.precision(9);
    s << "input (";
    for (std::size_t k = 0; k < K; ++k) s << (k ? ", " : "") << p[k];
    s << ")";
    return s.str();
}

// Default scale that ignores the point, leaving the tolerance at max(1, |float result|).
float unitScale(const float*) { return 1.0f; }

// Runs the points through batch in groups of kLanes (a last short group is
// padded with its last point) and each point through scalar, and compares
// every output lane by lane, within the tolerance of the result or of
// scale(point), whichever is larger.
template <std::size_t K, class Scalar, class Batch>
void expectLanesMatchFloat(const std::vector<Point<K>>& points, Scalar scalar, Batch batch,
                           float (*scale)(const float*) = unitScale) {
    // On an empty list this loop never runs, so the size() - 1 below is never reached with a zero
    // size.
    for (std::size_t start = 0; start < points.size(); start += kLanes) {
        std::array<Point<K>, kLanes> group;
        // Padding repeats the last point: with 10 points and four lanes the third group takes
        // points 8, 9, 9, 9.
        for (std::size_t i = 0; i < kLanes; ++i) group[i] = points[std::min(start + i, points.size() - 1)];
        std::array<B, K> in;
        // Transposes the group: batch in[k] gathers component k of each of the four points, so
        // lane i of every input batch belongs to point i.
        for (std::size_t k = 0; k < K; ++k) {
            alignas(16) float v[kLanes];
            for (std::size_t i = 0; i < kLanes; ++i) v[i] = group[i][k];
            in[k] = B::load_aligned(v);
        }
        // The batch function returns one batch per output and the float function one float per
        // output; both must list their outputs in the same order, because they are matched by
        // index.
        const std::vector<B> out = batch(in);
        for (std::size_t i = 0; i < kLanes; ++i) {
            const std::vector<float> expected = scalar(group[i]);
            // ASSERT returns from this helper on a count mismatch, so the groups after it go
            // unchecked for that call.
            ASSERT_EQ(expected.size(), out.size());
            // The scale is computed from the lane's own input point, not from the group.
            for (std::size_t m = 0; m < out.size(); ++m)
                EXPECT_TRUE(agrees(expected[m], laneOf(out[m], i), scale(group[i].data())))
                    << describe(group[i]) << " output " << m << " lane " << i;
        }
    }
}

template <class T>
void shuffle(std::vector<T>& v, std::uint32_t seed) {
    // Seeding the generator makes each shuffle repeat from run to run with the same standard
    // library, so a failure can be reproduced from its seed.
    std::mt19937 rng(seed);
    std::shuffle(v.begin(), v.end(), rng);
}

// Hues as the grade measures them (atan2 in degrees, or NaN from a NaN
// colour) and beyond: the seam, signed zeros, the infinities, several turns,
// huge values and denormals. In order, so whole groups fall outside a range,
// and then shuffled, so groups mix lanes inside, outside and NaN.
std::vector<Point<1>> hues(std::uint32_t seed) {
    std::vector<Point<1>> v;
    // 121 hues in order at steps of 3; the 121st, 180, shares a group with the first three mixed
    // points that follow.
    for (int i = -180; i <= 180; i += 3) v.push_back({static_cast<float>(i)});
    const float special[] = {kNaN,     kInf,  -kInf,  180.0f,  -180.0f, 179.99998f, -179.99998f,
                             0.0f,     -0.0f, 1e-40f, -1e-40f, 359.5f,  -359.5f,    725.0f,
                             -1000.0f, 1e6f,  -1e6f,  1e30f,   -1e30f,  FLT_MAX,    -FLT_MAX};
    // The random hues come from a generator seeded the same way as the shuffle, so a whole hue
    // list is fixed by one seed.
    varnel::test::Hostile h(seed);
    std::vector<Point<1>> mixed;
    for (float s : special) mixed.push_back({s});
    for (int i = 0; i < 64; ++i) mixed.push_back({h.uniform(-180.0f, 180.0f)});
    // Only the specials and the random hues are shuffled; the ordered sweep stays at the front.
    shuffle(mixed, seed);
    v.insert(v.end(), mixed.begin(), mixed.end());
    return v;
}

// Runs check(settings, seed) over the settings of each row of a table, then
// over random settings.
template <class Row, std::size_t N, class SettingsOf, class Random, class Check>
void forTableAndRandomSettings(const Row (&table)[N], SettingsOf settingsOf, Random random, Check check) {
    // Each table row and each random setting gets its own seed, counting up from 1, and the
    // settings generator takes the seed that follows the last row.
    std::uint32_t seed = 1;
    for (const Row& row : table) {
        // SCOPED_TRACE attaches the row's name to every failure raised inside check for that row.
        SCOPED_TRACE(row.what);
        check(settingsOf(row), seed++);
    }
    varnel::test::Hostile h(seed);
    for (int i = 0; i < kRandomSettings; ++i) {
        SCOPED_TRACE(testing::Message() << "random settings " << i);
        check(random(h), seed++);
    }
}

// ---- matchSelectedHueRange, hueLayoutWeight, affectedColorWeight

std::vector<float> matchOutputs(const HueRangeMatch& m) { return {m.delta, m.halfWidth, m.featherWidth, m.weight}; }
// The batch overload lists the same four fields in the same order as the float one, since the
// comparison is by position.
std::vector<B> matchOutputs(const HueRangeMatchOf<B>& m) { return {m.delta, m.halfWidth, m.featherWidth, m.weight}; }

void expectMatchAgrees(const Parameters& p, std::uint32_t seed) {
    expectLanesMatchFloat<1>(
        hues(seed), [&](const Point<1>& x) { return matchOutputs(matchSelectedHueRange(x[0], p)); },
        [&](const std::array<B, 1>& x) { return matchOutputs(matchSelectedHueRange(x[0], p)); });
}

// centre, width and feather go to hueCenter, hueWidth and hueFeather; the remaining Parameters
// fields keep their defaults.
struct RangeSettings {
    const char* what;
    float centre, width, feather;
};

const RangeSettings kRanges[] = {
    {"default", 45.0f, 60.0f, 0.65f},
    {"across the seam", 178.0f, 20.0f, 0.5f},
    {"across the seam, below", -179.0f, 35.0f, 0.3f},
    {"narrow, least feather", 30.0f, 0.05f, 0.001f},
    {"narrow", -90.0f, 1.0f, 0.2f},
    {"wide, full feather", 10.0f, 180.0f, 1.0f},
    {"wider than a turn", 0.0f, 400.0f, 2.0f},
    {"centre beyond a turn", 725.0f, 40.0f, 0.5f},
    {"negative centre beyond a turn", -400.0f, 40.0f, 0.5f},
    {"NaN centre", kNaN, 40.0f, 0.5f},
    {"infinite centre", kInf, 40.0f, 0.5f},
    {"NaN width", 45.0f, kNaN, 0.5f},
    {"infinite width", 45.0f, kInf, 0.5f},
    {"NaN feather", 45.0f, 60.0f, kNaN},
    {"negative width and feather", 45.0f, -20.0f, -1.0f},
};

TEST(LaneHueWeightsTest, SelectedRangeMatchOnLanes) {
    forTableAndRandomSettings(
        kRanges,
        [](const RangeSettings& r) {
            // Only the three range fields are set; every other field keeps its default value.
            Parameters p;
            p.hueCenter = r.centre;
            p.hueWidth = r.width;
            p.hueFeather = r.feather;
            return p;
        },
        [](varnel::test::Hostile& h) {
            Parameters p;
            p.hueCenter = h.field(h.uniform(-540.0f, 540.0f));
            p.hueWidth = h.field(h.uniform(0.0f, 200.0f));
            p.hueFeather = h.field(h.uniform(0.0f, 1.2f));
            return p;
        },
        expectMatchAgrees);
}

// The plan is built once from float Parameters and handed to both overloads, so only the per-hue
// weighting is compared, never the plan building.
void expectLayoutAgrees(const HueLayoutPlan& plan, std::uint32_t seed) {
    expectLanesMatchFloat<1>(
        hues(seed),
        [&](const Point<1>& x) {
            const TargetWeight w = hueLayoutWeight(x[0], plan);
            return std::vector<float>{w.weight, w.pull};
        },
        [&](const std::array<B, 1>& x) {
            // Both weight and pull are compared for every lane.
            const TargetWeightOf<B> w = hueLayoutWeight(x[0], plan);
            return std::vector<B>{w.weight, w.pull};
        });
}

// minimumTargets is a lower bound asserted on the plan's target count before the weights are
// compared.
struct LayoutSettings {
    const char* what;
    int layout;
    float centre, halfWidth, spread, feather;
    int minimumTargets;
};

const LayoutSettings kLayouts[] = {
    {"analogous, overlapping", Analogous, 30.0f, 40.0f, 20.0f, 0.65f, 5},
    {"analogous across the seam", Analogous, 175.0f, 25.0f, 15.0f, 1.0f, 5},
    {"triad, overlapping", Triad, 10.0f, 90.0f, 30.0f, 0.5f, 3},
    {"split complementary", SplitComplementary, -60.0f, 50.0f, 25.0f, 0.3f, 3},
    {"complementary at the seam", Complementary, 180.0f, 60.0f, 30.0f, 0.01f, 2},
    {"complementary, half width 180", Complementary, 0.0f, 180.0f, 30.0f, 1.0f, 2},
};

TEST(LaneHueWeightsTest, LayoutWeightOfHarmoniesOnLanes) {
    // Seeds from 100 keep these hue lists apart from the ones the table-driven tests use.
    std::uint32_t seed = 100;
    for (const LayoutSettings& l : kLayouts) {
        SCOPED_TRACE(l.what);
        Parameters p;
        p.hueLayout = l.layout;
        p.hueCenter = l.centre;
        p.harmonyHalfWidth = l.halfWidth;
        p.harmonySpread = l.spread;
        p.hueFeather = l.feather;
        const HueLayoutPlan plan = buildHueLayoutPlan(p);
        // A plan with fewer targets than its layout calls for would test fewer overlaps than the
        // row describes, so the row stops there.
        ASSERT_GE(plan.count, l.minimumTargets);
        expectLayoutAgrees(plan, seed++);
    }
}

TEST(LaneHueWeightsTest, LayoutWeightOfNamedRangesOnLanes) {
    Parameters p;
    p.hueLayout = NamedHueRanges;
    // Every band is enabled, so the plan must hold all of them.
    for (HueBand& band : p.namedHueRanges) band.enabled = true;
    {
        SCOPED_TRACE("all eight named ranges");
        const HueLayoutPlan plan = buildHueLayoutPlan(p);
        ASSERT_EQ(plan.count, kNamedHueRangeCount);
        expectLayoutAgrees(plan, 200);
    }
    {
        SCOPED_TRACE("wide named ranges, one across the seam");
        // Half widths of 50 make neighbouring bands overlap.
        for (HueBand& band : p.namedHueRanges) band.halfWidth = 50.0f;
        // Centre 181 lies past the seam, so band 4 is wrapped across it.
        p.namedHueRanges[4].center = 181.0f;
        p.hueFeather = 1.0f;
        const HueLayoutPlan plan = buildHueLayoutPlan(p);
        ASSERT_EQ(plan.count, kNamedHueRangeCount);
        EXPECT_LT(plan.overlapNorm, 0.5f);  // three or more bands cover some hue
        expectLayoutAgrees(plan, 201);
    }
    varnel::test::Hostile h(21);
    for (int i = 0; i < kRandomSettings; ++i) {
        SCOPED_TRACE(testing::Message() << "hostile settings " << i);
        // Odd iterations make every field hostile and even ones only a few, so both mostly-sane
        // and wholly hostile plans are built.
        Parameters q = i % 2 ? varnel::test::everyFieldHostile(h) : varnel::test::fewFieldsHostile(h);
        // The layout chosen by h.pick replaces whatever layout the hostile generator set, so each
        // random plan is built for one of the layouts that value selects.
        q.hueLayout = 1 + h.pick(5);
        expectLayoutAgrees(buildHueLayoutPlan(q), 300 + static_cast<std::uint32_t>(i));
    }
}

void expectAffectedAgrees(const Parameters& p, std::uint32_t seed) {
    // The plan and the Parameters are shared by both overloads, as in the layout test.
    const HueLayoutPlan plan = buildHueLayoutPlan(p);
    expectLanesMatchFloat<1>(
        hues(seed), [&](const Point<1>& x) { return std::vector<float>{affectedColorWeight(x[0], p, plan)}; },
        [&](const std::array<B, 1>& x) { return std::vector<B>{affectedColorWeight(x[0], p, plan)}; });
}

TEST(LaneHueWeightsTest, AffectedColourWeightOnLanes) {
    Parameters selected;
    selected.hueRange = SelectedHueRange;
    selected.hueCenter = 170.0f;
    // named, gain and rollbackTargeted start as copies and each changes one or two fields, so each
    // case differs from its base in just those fields.
    Parameters named = selected;
    named.hueLayout = NamedHueRanges;
    named.namedHueRanges[0].enabled = true;
    named.namedHueRanges[1].enabled = true;
    Parameters gain = selected;
    gain.saturationGain = 1.5f;
    Parameters rollbackTargeted = varnel::test::rollbackBuild();
    rollbackTargeted.corvaTargetHue = true;
    const std::pair<const char*, Parameters> cases[] = {
        {"selected range", selected},
        {"named ranges", named},
        {"saturation gain", gain},
        {"rollback on every hue", varnel::test::rollbackBuild()},
        {"rollback, targeted", rollbackTargeted},
        {"twist on every hue", Parameters{}},
    };
    // Table cases take seeds 400 to 405, and the random settings continue from 406 while their
    // parameters come from generator 31.
    std::uint32_t seed = 400;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        expectAffectedAgrees(c.second, seed++);
    }
    varnel::test::Hostile h(31);
    for (int i = 0; i < kRandomSettings; ++i) {
        SCOPED_TRACE(testing::Message() << "hostile settings " << i);
        expectAffectedAgrees(i % 2 ? varnel::test::everyFieldHostile(h) : varnel::test::fewFieldsHostile(h), seed++);
    }
}

// ---- hueProtectionFactor, skinToneFactor, protectionHalo

struct Window {
    const char* what;
    float centre, halfWidth, third;  // feather fraction, or the halo's floor
};

const Window kWindows[] = {
    {"skin tones", 45.0f, 25.0f, 0.5f},
    {"across the seam", 170.0f, 25.0f, 0.5f},
    {"across the seam, below", -175.0f, 30.0f, 1.0f},
    {"hard window", 45.0f, 25.0f, 0.0f},
    {"NaN feather", 45.0f, 25.0f, kNaN},
    {"feather above 1", 45.0f, 25.0f, 3.0f},
    {"half the circle", 0.0f, 180.0f, 0.5f},
    {"wider than the circle", 0.0f, 300.0f, 0.5f},
    {"zero width", 0.0f, 0.0f, 0.5f},
    {"negative width", 0.0f, -10.0f, 0.5f},
    {"NaN width", 0.0f, kNaN, 0.5f},
    {"infinite width", 0.0f, kInf, 0.5f},
    {"NaN centre", kNaN, 25.0f, 0.5f},
    {"infinite centre", -kInf, 25.0f, 0.5f},
};

void expectWindowAgrees(const Window& w, std::uint32_t seed) {
    // The same hue list is used for all three functions, so a window's three results can be
    // compared on identical inputs.
    const std::vector<Point<1>> h = hues(seed);
    {
        SCOPED_TRACE("protection factor");
        expectLanesMatchFloat<1>(
            h,
            [&](const Point<1>& x) {
                return std::vector<float>{hueProtectionFactor(x[0], w.centre, w.halfWidth, w.third)};
            },
            [&](const std::array<B, 1>& x) {
                return std::vector<B>{hueProtectionFactor(x[0], w.centre, w.halfWidth, w.third)};
            });
    }
    {
        SCOPED_TRACE("skin tones");
        expectLanesMatchFloat<1>(
            h, [&](const Point<1>& x) { return std::vector<float>{skinToneFactor(x[0], w.halfWidth, w.third)}; },
            [&](const std::array<B, 1>& x) { return std::vector<B>{skinToneFactor(x[0], w.halfWidth, w.third)}; });
    }
    {
        SCOPED_TRACE("halo");
        expectLanesMatchFloat<1>(
            h,
            [&](const Point<1>& x) { return std::vector<float>{protectionHalo(x[0], w.centre, w.halfWidth, w.third)}; },
            [&](const std::array<B, 1>& x) {
                return std::vector<B>{protectionHalo(x[0], w.centre, w.halfWidth, w.third)};
            });
    }
}

TEST(LaneHueProtectionTest, ProtectionsAndHaloOnLanes) {
    forTableAndRandomSettings(
        kWindows, [](const Window& w) { return w; },
        [](varnel::test::Hostile& h) {
            // Each random field is drawn and then passed through h.field before the window is
            // built.
            return Window{"random", h.field(h.uniform(-180.0f, 180.0f)), h.field(h.uniform(0.0f, 180.0f)),
                          h.field(h.uniform(0.0f, 1.0f))};
        },
        expectWindowAgrees);
}

// ---- Colours: ordinary ones and hostile ones.

std::vector<Point<3>> hostileColours(varnel::test::Hostile& h, int count) {
    std::vector<Point<3>> v;
    // Each channel is drawn on its own, so a hostile colour can mix ordinary and extreme channels.
    for (int i = 0; i < count; ++i) v.push_back({h.channel(), h.channel(), h.channel()});
    return v;
}

// Unknown kinds: one below the range, the first value past it, and one far beyond, so the fallback
// for every unknown kind is compared too.
constexpr int kUnknownKinds[] = {-1, kColorSpaceKindCount, 1000};

std::vector<int> everyKind() {
    std::vector<int> kinds;
    // Every known kind from 0 to kColorSpaceKindCount - 1, then the three unknown ones.
    for (int k = 0; k < kColorSpaceKindCount; ++k) kinds.push_back(k);
    kinds.insert(kinds.end(), std::begin(kUnknownKinds), std::end(kUnknownKinds));
    return kinds;
}

std::vector<float> outputs(Float3 c) { return {c.x, c.y, c.z}; }
std::vector<B> outputs(Triple<B> c) { return {c.x, c.y, c.z}; }
// Takes the first three components; for four-component points the fourth, the cleanup amount, is
// passed separately.
template <std::size_t K>
Float3 colourOf(const Point<K>& x) {
    return Float3{x[0], x[1], x[2]};
}
template <std::size_t K>
Triple<B> colourOf(const std::array<B, K>& x) {
    return Triple<B>{x[0], x[1], x[2]};
}

// ---- oklabToWorkingLinear, oklabToLinearRec709, the luminance

TEST(LaneOklabTest, OklabToWorkingLinearAndLuminanceOnLanesForEveryKind) {
    varnel::test::Hostile h(51);
    std::vector<Point<3>> labs;
    // 200 ordinary Oklab points, with L from 0 to 1.2 and a and b within ±0.4, then 200 hostile
    // ones, shuffled so that each group mixes both.
    for (int i = 0; i < 200; ++i)
        labs.push_back({h.uniform(0.0f, 1.2f), h.uniform(-0.4f, 0.4f), h.uniform(-0.4f, 0.4f)});
    const std::vector<Point<3>> wild = hostileColours(h, 200);
    labs.insert(labs.end(), wild.begin(), wild.end());
    shuffle(labs, 52);
    // The working-space conversion and its luminance depend on the kind, so both run for every
    // kind, unknown ones included.
    for (int kind : everyKind()) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        expectLanesMatchFloat<3>(
            labs, [&](const Point<3>& x) { return outputs(oklabToWorkingLinear(colourOf(x), kind)); },
            [&](const std::array<B, 3>& x) { return outputs(oklabToWorkingLinear(colourOf(x), kind)); });
        expectLanesMatchFloat<3>(
            labs, [&](const Point<3>& x) { return std::vector<float>{workingRec709Luminance(colourOf(x), kind)}; },
            [&](const std::array<B, 3>& x) { return std::vector<B>{workingRec709Luminance(colourOf(x), kind)}; });
    }
    // These two take no kind, so they run once, outside the loop.
    expectLanesMatchFloat<3>(
        labs, [&](const Point<3>& x) { return outputs(oklabToLinearRec709(colourOf(x))); },
        [&](const std::array<B, 3>& x) { return outputs(oklabToLinearRec709(colourOf(x))); });
    expectLanesMatchFloat<3>(
        labs, [&](const Point<3>& x) { return std::vector<float>{rec709Luminance(colourOf(x))}; },
        [&](const std::array<B, 3>& x) { return std::vector<B>{rec709Luminance(colourOf(x))}; });
}

// ---- desaturateKeepingLuminance

// The cleanup goes through Oklab and back and restores the luminance with an
// offset, so its result carries the rounding of the colour's largest
// channel, however small the result.
float largestChannel(const float* colour) {
    // Only the first three components are read, so the amount in a four-component point never
    // widens the tolerance. Worked case: a colour of (1000, 0, 0) allows a gap of 0.1 whatever the
    // result.
    return std::max({std::fabs(colour[0]), std::fabs(colour[1]), std::fabs(colour[2])});
}

// The fourth component of each point is the cleanup amount, and largestChannel sets the tolerance
// scale.
void expectCleanupAgrees(const std::vector<Point<4>>& points, int kind) {
    expectLanesMatchFloat<4>(
        points, [&](const Point<4>& x) { return outputs(desaturateKeepingLuminance(colourOf(x), kind, x[3])); },
        [&](const std::array<B, 4>& x) { return outputs(desaturateKeepingLuminance(colourOf(x), kind, x[3])); },
        largestChannel);
}

struct CleanupCase {
    const char* what;
    int kind;
    // The first three components are the colour and the fourth is the amount, matching the layout
    // expectCleanupAgrees reads.
    Point<4> colourAndAmount;
};

// One case for each way out of the cleanup.
const CleanupCase kCleanupExits[] = {
    {"amount 0", Rec709Gamma24, {0.6f, 0.2f, 0.1f, 0.0f}},
    {"amount -0", Rec709Gamma24, {0.6f, 0.2f, 0.1f, -0.0f}},
    {"negative amount", Rec709Gamma24, {0.6f, 0.2f, 0.1f, -0.5f}},
    {"NaN amount", Rec709Gamma24, {0.6f, 0.2f, 0.1f, kNaN}},
    {"NaN channel", Rec709Gamma24, {kNaN, 0.2f, 0.1f, 0.5f}},
    {"infinite channel", Rec709Gamma24, {0.6f, -kInf, 0.1f, 0.5f}},
    {"luminance overflows", DaVinciWideGamutIntermediate, {3e38f, 3e38f, 3e38f, 0.5f}},
    {"full amount: the neutral", DisplayP3, {0.6f, 0.2f, 0.1f, 1.0f}},
    {"more than the full amount", AcesCg, {0.6f, 0.2f, 0.1f, 2.5f}},
    {"infinite amount", AcesCg, {0.6f, 0.2f, 0.1f, kInf}},
    {"desaturated colour overflows", LinearRec709, {3e38f, 0.0f, 0.0f, 0.5f}},
    {"huge colour of mixed signs overflows", Rec709Gamma24, {-7.88039179e36f, -2.78921689e38f, 7.59858267e37f, 0.35f}},
    {"dark: offset only", LinearRec709, {1e-22f, 2e-22f, 1e-22f, 0.5f}},
    {"negative luminance: offset only", LinearRec709, {-0.5f, 0.1f, 0.1f, 0.5f}},
    {"small change: scaled", Srgb, {0.5f, 0.45f, 0.4f, 0.5f}},
    {"ratio of 2 to 4: blended",
     DaVinciWideGamutIntermediate,
     {0.11484462f, 0.0496359468f, 0.413646758f, 0.692951858f}},
    {"huge, blended", Rec2020Gamma24, {9.4869896e37f, -3.31969779e37f, -2.5257099e37f, 0.644925475f}},
    {"ratio beyond 4: offset only", AcesCg, {-5.46829653f, 1.66999459f, 7.81376457f, 0.943540096f}},
    {"tiny amount: scaled", AcesCct, {0.3f, 0.9f, 0.1f, 1e-7f}},
};

TEST(LaneFinishingTest, CleanupEachExitBesideLanesThatGoOn) {
    // Ordinary colours with amounts strictly between 0 and 1, one per lane.
    const Point<4> ordinary[kLanes] = {
        {0.5f, 0.3f, 0.2f, 0.4f}, {0.1f, 0.8f, 0.3f, 0.7f}, {0.9f, 0.9f, 0.1f, 0.2f}, {0.2f, 0.2f, 0.6f, 0.95f}};
    for (const CleanupCase& c : kCleanupExits) {
        SCOPED_TRACE(c.what);
        // First every lane takes the case, so the whole batch leaves by the same exit.
        expectCleanupAgrees(std::vector<Point<4>>(kLanes, c.colourAndAmount), c.kind);
        // Then the case sits in each lane in turn among the ordinary lanes, so each lane position
        // is checked with its neighbours going on; with four lanes that is five groups per case.
        for (std::size_t at = 0; at < kLanes; ++at) {
            std::vector<Point<4>> group(std::begin(ordinary), std::end(ordinary));
            group[at] = c.colourAndAmount;
            expectCleanupAgrees(group, c.kind);
        }
    }
}

// None, all, a share, out of range or wild.
float cleanupAmount(varnel::test::Hostile& h) {
    // Values 2 and 3 both give a share, so a share is drawn on two of the six values pick(6) can
    // name; the default branch also catches anything past 5.
    switch (h.pick(6)) {
        case 0: return 0.0f;
        case 1: return 1.0f;
        case 2:
        case 3: return h.uniform(0.0f, 1.0f);
        case 4: return h.uniform(-1.0f, 2.0f);
        default: return h.wild();
    }
}

TEST(LaneFinishingTest, CleanupRandomColoursAndAmountsForEveryKind) {
    varnel::test::Hostile h(61);
    for (int kind : everyKind()) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        std::vector<Point<4>> points;
        for (int i = 0; i < 400; ++i) {
            // Each point chooses once, so all three of its channels are ordinary or all three are
            // hostile; the amount is drawn separately.
            const bool ordinary = h.chance(0.5);
            Point<4> p;
            for (int c = 0; c < 3; ++c) p[c] = ordinary ? h.uniform(0.0f, 1.0f) : h.channel();
            p[3] = cleanupAmount(h);
            points.push_back(p);
        }
        expectCleanupAgrees(points, kind);
    }
}

// ---- displayGamutSoftClip

void expectSoftClipAgrees(const std::vector<Point<3>>& colours, int kind) {
    expectLanesMatchFloat<3>(
        colours, [&](const Point<3>& x) { return outputs(displayGamutSoftClip(colourOf(x), kind)); },
        [&](const std::array<B, 3>& x) { return outputs(displayGamutSoftClip(colourOf(x), kind)); });
}

TEST(LaneFinishingTest, SoftClipInsideAndOutsideTheDisplayRangeForEveryKind) {
    const std::vector<Point<3>> table = {
        {0.5f, 0.4f, 0.3f},     // well inside: left alone
        {0.95f, 0.5f, 0.5f},    // just past the knee
        {1.5f, -0.2f, 0.3f},    // outside above and below
        {2.0f, 2.0f, 2.0f},     // white above the range
        {-0.5f, -0.5f, -0.5f},  // black below it
        {1e-7f, 0.0f, 2e-7f},   // luminance at the low clamp
        {1e6f, -1e6f, 1e6f},    // huge
        {3e38f, 3e38f, 3e38f},  // luminance overflows in the wider gamuts
        {kNaN, 0.5f, 0.5f},     // non-finite
        {0.5f, kInf, 0.5f},
    };
    varnel::test::Hostile h(71);
    std::vector<Point<3>> colours = table;
    const std::vector<Point<3>> wild = hostileColours(h, 300);
    colours.insert(colours.end(), wild.begin(), wild.end());
    shuffle(colours, 72);
    for (int kind : everyKind()) {
        // The trace marks kinds that are not display-referred, so a failure shows which way the
        // kind is treated.
        SCOPED_TRACE(testing::Message() << "kind " << kind << (isDisplayReferredKind(kind) ? "" : " (scene)"));
        // The table runs on its own first, ten points in three groups with the last padded, and
        // then shuffled among 300 hostile colours.
        expectSoftClipAgrees(table, kind);
        expectSoftClipAgrees(colours, kind);
    }
}

// ---- brightnessRangeWeight

struct BrightnessRange {
    // low and high are the edges and feather the softening, written into the rangeDesaturation
    // fields of Parameters.
    const char* what;
    float low, high, feather;
};

const BrightnessRange kBrightnessRanges[] = {
    {"ordinary", 0.2f, 0.8f, 0.1f},
    {"edges reversed", 0.8f, 0.2f, 0.1f},
    {"equal edges", 0.5f, 0.5f, 0.1f},
    {"no feather", 0.2f, 0.8f, 0.0f},
    {"feather above half the range", 0.3f, 0.5f, 1.0f},
    {"edges outside 0..1", -0.5f, 1.5f, 0.2f},
    {"NaN low edge", kNaN, 0.8f, 0.1f},
    {"infinite high edge", 0.2f, kInf, 0.1f},
    {"NaN feather", 0.2f, 0.8f, kNaN},
};

void expectBrightnessAgrees(const Parameters& p, std::uint32_t seed) {
    std::vector<Point<1>> points;
    // A sweep from -0.20 to 1.20 in steps of 0.01, 141 points, which crosses every edge in the
    // table.
    for (int i = -20; i <= 120; ++i) points.push_back({static_cast<float>(i) / 100.0f});
    varnel::test::Hostile h(seed);
    for (int i = 0; i < 40; ++i) points.push_back({h.chance(0.5) ? h.uniform(-0.5f, 1.5f) : h.wild()});
    // Unlike the hue list, the whole list is shuffled here, sweep included, so groups mix
    // in-range, edge and wild values.
    shuffle(points, seed);
    expectLanesMatchFloat<1>(
        points, [&](const Point<1>& x) { return std::vector<float>{brightnessRangeWeight(x[0], p)}; },
        [&](const std::array<B, 1>& x) { return std::vector<B>{brightnessRangeWeight(x[0], p)}; });
}

TEST(LaneFinishingTest, BrightnessRangeWeightOnLanes) {
    forTableAndRandomSettings(
        kBrightnessRanges,
        [](const BrightnessRange& r) {
            Parameters p;
            p.rangeDesaturationLow = r.low;
            p.rangeDesaturationHigh = r.high;
            p.rangeDesaturationFeather = r.feather;
            return p;
        },
        varnel::test::everyFieldHostile, expectBrightnessAgrees);
}

}  // namespace
}  // namespace varnel
