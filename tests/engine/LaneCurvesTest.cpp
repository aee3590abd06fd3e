// The curve functions of the grade on SSE2 batches against the same
// functions on floats, lane by lane: the nine-point curves, the twist and fan
// amounts, the saturation measure, the boundary table lookups, the reference
// chroma and the rollback and spiral curves. Each runs over a table of cases
// and random inputs (NaN, infinities, negative and huge values among them),
// with ordinary and hostile settings; every lane must be as finite as the
// float result and agree with it within 1e-4 of max(1, |float result|).
// Neighbouring lanes take different paths (below the start, rising, past the
// peak, garbage), so the selects are checked against the float branches.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <xsimd/xsimd.hpp>

#include "HostileSettings.h"
#include "engine/BoundaryLookup.h"
#include "engine/NinePointCurve.h"
#include "engine/ReferenceChroma.h"
#include "engine/RollbackCurve.h"
#include "engine/SaturationMeasure.h"
#include "engine/SpiralCurve.h"
#include "engine/TwistFan.h"
#include "engine/simd/SimdLanes.h"

namespace {

using varnel::test::Hostile;
using varnel::Parameters;
using varnel::RollbackSampleOf;
using varnel::TwistFanAmountsOf;

using Batch = xsimd::batch<float, xsimd::sse2>;
constexpr std::size_t kLanes = Batch::size;
using LaneValues = std::array<float, kLanes>;

constexpr float kTolerance = 1e-4f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int kRandomCases = 400;
constexpr int kHostileSettings = 60;

// One case: the per-pixel arguments of a function, one lane's worth.
template <std::size_t N>
using Case = std::array<float, N>;

// Results as lists of values, so single values and records compare alike.
template <class V>
std::vector<V> fieldsOf(V v) {
    return {v};
}
template <class V>
std::vector<V> fieldsOf(TwistFanAmountsOf<V> a) {
    return {a.twist, a.fan};
}
template <class V>
std::vector<V> fieldsOf(RollbackSampleOf<V> s) {
    return {s.chromaRatio, s.hueTurn};
}

float laneOf(Batch b, std::size_t i) {
    alignas(16) float values[kLanes];
    b.store_aligned(values);
    return values[i];
}

template <std::size_t N>
std::string describe(const Case<N>& c) {
    std::ostringstream s;
    s.precision(9);
    for (float v : c) s << v << " ";
    return s.str();
}

template <class F, std::size_t N, std::size_t... K>
auto onBatches(F f, const std::array<LaneValues, N>& lanes, std::index_sequence<K...>) {
    return f(Batch::load_unaligned(lanes[K].data())...);
}

template <class F, std::size_t N, std::size_t... K>
auto onFloats(F f, const Case<N>& c, std::index_sequence<K...>) {
    return f(c[K]...);
}

// f is generic over the lane type. The cases go kLanes at a time into
// batches; a last group is filled with NaN lanes.
template <std::size_t N, class F>
void expectLanesAgree(F f, const std::vector<Case<N>>& cases, const std::string& what) {
    for (std::size_t first = 0; first < cases.size(); first += kLanes) {
        std::array<Case<N>, kLanes> group;
        std::array<LaneValues, N> lanes;
        for (std::size_t i = 0; i < kLanes; ++i) {
            group[i].fill(kNaN);
            if (first + i < cases.size()) group[i] = cases[first + i];
            for (std::size_t k = 0; k < N; ++k) lanes[k][i] = group[i][k];
        }
        const auto batched = fieldsOf(onBatches(f, lanes, std::make_index_sequence<N>{}));
        for (std::size_t i = 0; i < kLanes; ++i) {
            const auto single = fieldsOf(onFloats(f, group[i], std::make_index_sequence<N>{}));
            for (std::size_t k = 0; k < single.size(); ++k) {
                const float b = laneOf(batched[k], i);
                const float s = single[k];
                const std::string where = what + ", result " + std::to_string(k) + ", inputs " + describe(group[i]);
                ASSERT_EQ(std::isfinite(b), std::isfinite(s)) << where << ": batch " << b << ", float " << s;
                if (std::isfinite(s)) {
                    EXPECT_NEAR(b, s, kTolerance * std::max(1.0f, std::fabs(s))) << where;
                }
            }
        }
    }
}

// Mostly ordinary values in [lo, hi], sometimes hostile ones.
float randomValue(Hostile& h, float lo, float hi) {
    if (h.chance(0.15)) return h.wild();
    if (h.chance(0.05)) return h.uniform(-1e6f, 1e6f);
    return h.uniform(lo, hi);
}

template <std::size_t N>
std::vector<Case<N>> randomCases(Hostile& h, const std::array<std::pair<float, float>, N>& ranges) {
    std::vector<Case<N>> cases(kRandomCases);
    for (Case<N>& c : cases)
        for (std::size_t k = 0; k < N; ++k) c[k] = randomValue(h, ranges[k].first, ranges[k].second);
    return cases;
}

// The given settings, then hostile ones built from the three builds' grades.
std::vector<Parameters> withHostileSettings(std::vector<Parameters> settings, Hostile& h) {
    for (int i = 0; i < kHostileSettings; ++i) {
        settings.push_back(i % 2 == 0 ? varnel::test::everyFieldHostile(h) : varnel::test::fewFieldsHostile(h));
    }
    return settings;
}

std::string settingsName(std::size_t index) { return "settings " + std::to_string(index); }

template <std::size_t N>
std::vector<Case<N>> joined(std::vector<Case<N>> a, const std::vector<Case<N>>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(LaneCurves, HueRemainderIsFmodfOnEveryLane) {
    std::vector<Case<1>> cases = {{0.0f},    {-0.0f},    {359.99997f},  {360.0f},      {-360.0f},     {720.0f},
                                  {-719.5f}, {1e7f + 1}, {16777215.0f}, {16777216.0f}, {16777218.0f}, {1e8f},
                                  {-3.3e9f}, {1e20f},    {1e30f},       {-1e30f},      {FLT_MAX},     {-FLT_MAX},
                                  {kInf},    {-kInf},    {kNaN},        {1e-40f},      {-1e-40f}};
    // Whole multiples of 360 and their neighbours, where a quotient from a
    // rounded reciprocal truncates to one off.
    for (float k = 1.0f; k < 46604.0f; k = std::ceil(k * 1.37f)) {
        const float multiple = 360.0f * k;
        cases.push_back({multiple});
        cases.push_back({std::nextafter(multiple, 0.0f)});
        cases.push_back({std::nextafter(multiple, FLT_MAX)});
    }
    Hostile h(11);
    for (int i = 0; i < 4000; ++i) {
        // Every binade of the float range.
        const float x = std::ldexp(h.uniform(1.0f, 2.0f), h.pick(254) - 126);
        cases.push_back({h.chance(0.5) ? x : -x});
    }
    for (std::size_t first = 0; first < cases.size(); first += kLanes) {
        LaneValues in;
        for (std::size_t i = 0; i < kLanes; ++i) in[i] = first + i < cases.size() ? cases[first + i][0] : kNaN;
        const Batch r = varnel::Lanes<Batch>::fmod360(Batch::load_unaligned(in.data()));
        for (std::size_t i = 0; i < kLanes; ++i) {
            const float expected = std::fmod(in[i], 360.0f);
            const float got = laneOf(r, i);
            if (std::isnan(expected)) {
                EXPECT_TRUE(std::isnan(got)) << in[i];
            } else {
                EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << in[i] << ": " << got << " not " << expected;
            }
        }
    }
}

// The batch hypot is hypotf within a rounding or two, whether every lane of a
// group lies in the range where it squares plainly or some lane needs the
// exact scaling; infinities and NaNs as hypotf has them.
TEST(LaneCurves, HypotIsHypotfOnEveryLane) {
    const std::vector<std::pair<float, float>> plain = {{0.3f, 0.4f},   {-3.0f, 4.0f},    {1e-12f, 0.0f},
                                                        {0.0f, -1e12f}, {1e-12f, 1e-20f}, {5e11f, 5e11f}};
    const std::vector<std::pair<float, float>> scaled = {
        {1e-30f, 2e-30f}, {3e-39f, 4e-39f}, {1e30f, 1e30f}, {FLT_MAX, FLT_MAX}, {0.0f, 0.0f},
        {-0.0f, 0.0f},    {kInf, kNaN},     {kNaN, -kInf},  {kNaN, 1.0f},       {1e-25f, 1e-45f}};
    std::vector<std::pair<float, float>> cases = plain;  // whole groups of plain lanes
    for (std::size_t i = 0; i < scaled.size(); ++i) {    // each scaled lane among plain ones
        cases.push_back(scaled[i]);
        for (std::size_t k = 1; k < kLanes; ++k) cases.push_back(plain[(i + k) % plain.size()]);
    }
    for (std::size_t first = 0; first + kLanes <= cases.size(); first += kLanes) {
        LaneValues x, y;
        for (std::size_t i = 0; i < kLanes; ++i) std::tie(x[i], y[i]) = cases[first + i];
        const Batch r = varnel::Lanes<Batch>::hypot(Batch::load_unaligned(x.data()), Batch::load_unaligned(y.data()));
        for (std::size_t i = 0; i < kLanes; ++i) {
            const float expected = std::hypot(x[i], y[i]);
            const float got = laneOf(r, i);
            if (!std::isfinite(expected)) {
                EXPECT_EQ(std::isnan(got), std::isnan(expected)) << x[i] << ", " << y[i] << ": " << got;
                if (!std::isnan(expected)) {
                    EXPECT_EQ(got, expected) << x[i] << ", " << y[i];
                }
            } else {
                EXPECT_NEAR(got, expected, 2.5e-7f * expected) << x[i] << ", " << y[i];
            }
        }
    }
}

// minNum and maxNum of a batch and a plain bound, in both orders, give each
// lane bit for bit what the float forms give: NaN on either side, signed
// zeros and equal values included.
TEST(LaneCurves, MinAndMaxAgainstAPlainBoundAreTheFloatForms) {
    using varnel::maxNum;
    using varnel::minNum;
    const float bounds[] = {0.0f, -0.0f, 1.0f, -2.5f, 1e-30f, kInf, kNaN};
    for (float bound : bounds) {
        const std::vector<float> values = {kNaN,  -0.0f, 0.0f, bound, std::nextafter(bound, -kInf),
                                           -1.0f, 2.0f,  kInf, -kInf};
        for (std::size_t first = 0; first < values.size(); first += kLanes) {
            LaneValues in;
            for (std::size_t i = 0; i < kLanes; ++i) in[i] = values[std::min(first + i, values.size() - 1)];
            const Batch x = Batch::load_unaligned(in.data());
            const std::pair<Batch, float (*)(float, float)> forms[] = {
                {minNum(x, bound), [](float a, float b) { return minNum(a, b); }},
                {maxNum(x, bound), [](float a, float b) { return maxNum(a, b); }},
                {minNum(bound, x), [](float a, float b) { return minNum(b, a); }},
                {maxNum(bound, x), [](float a, float b) { return maxNum(b, a); }}};
            for (std::size_t form = 0; form < 4; ++form) {
                for (std::size_t i = 0; i < kLanes; ++i) {
                    const float expected = forms[form].second(in[i], bound);
                    const float got = laneOf(forms[form].first, i);
                    EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0)
                        << "form " << form << ", lane " << in[i] << ", bound " << bound << ": " << got << " not "
                        << expected;
                }
            }
        }
    }
}

TEST(LaneCurves, NinePointCurveBothInterpolationsAndCentreZero) {
    const std::vector<std::array<float, varnel::kCurvePointCount>> pointSets = {
        {0, 10, 20, 30, 40, 50, 60, 70, 80},           // a line
        {0, 30, 30, -10, 5, 5, 90, -90, 0},            // extrema and flat runs
        {-40, -40, -40, -40, 12, -40, -40, -40, -40},  // only the middle point stands out
        {1e30f, -1e30f, 0, kNaN, 3, kInf, -kInf, FLT_MAX, -FLT_MAX},
    };
    std::vector<Case<1>> xs = {{-1.0f}, {0.0f}, {-0.0f},   {0.0625f}, {0.124999f}, {0.125f},  {0.375f},
                               {0.49f}, {0.5f}, {0.5625f}, {0.51f},   {0.875f},    {0.9999f}, {1.0f},
                               {1.5f},  {kNaN}, {kInf},    {-kInf},   {1e30f},     {-1e30f}};
    Hostile h(12);
    xs = joined(xs, randomCases<1>(h, {{{-0.1f, 1.1f}}}));
    for (std::size_t s = 0; s < pointSets.size(); ++s) {
        for (int interpolation : {int(varnel::Linear), int(varnel::Smooth), 5, -1}) {
            for (bool centreZero : {false, true}) {
                const float* points = pointSets[s].data();
                expectLanesAgree([&](auto x) { return varnel::ninePointCurve(points, x, interpolation, centreZero); },
                                 xs,
                                 "points " + std::to_string(s) + ", interpolation " + std::to_string(interpolation) +
                                     (centreZero ? ", centre zero" : ""));
            }
        }
    }
}

TEST(LaneCurves, TwistFanAmountsInEveryModeAndResponse) {
    std::vector<Parameters> settings;
    for (int curve : {int(varnel::LowAndHigh), int(varnel::NinePoints)}) {
        for (int response : {int(varnel::InputSaturation), int(varnel::AddedRemovedSaturation)}) {
            for (int mode : {int(varnel::Twist), int(varnel::Fan), int(varnel::TwistAndFan)}) {
                for (int interpolation : {int(varnel::Linear), int(varnel::Smooth)}) {
                    Parameters p;
                    p.curveMode = curve;
                    p.response = response;
                    p.mode = mode;
                    p.interpolation = interpolation;
                    p.twistLow = 40.0f;
                    p.twistHigh = -60.0f;
                    p.fanLow = 30.0f;
                    p.fanHigh = -20.0f;
                    p.lowShape = 0.4f;
                    p.highShape = 3.0f;
                    p.changeRange = 0.3f;
                    const float twists[] = {0, 20, 45, 20, -7, -30, -30, 10, 0};
                    const float fans[] = {10, 10, 0, -15, 40, 5, 60, 0, -20};
                    std::copy(std::begin(twists), std::end(twists), p.twistPoints);
                    std::copy(std::begin(fans), std::end(fans), p.fanPoints);
                    settings.push_back(p);
                }
            }
        }
    }
    Hostile h(13);
    settings = withHostileSettings(settings, h);
    // Saturation and the saturation after the gain: equal, on either side
    // of the pivot and the anchors, gained and lost, out of range.
    const std::vector<Case<2>> table = {{0.0f, 0.0f},   {0.1f, 0.1f},  {0.3f, 0.3f},  {0.5f, 0.5f},   {0.7f, 0.7f},
                                        {0.95f, 0.95f}, {1.0f, 1.0f},  {0.4f, 0.5f},  {0.5f, 0.4f},   {0.2f, 0.9f},
                                        {0.9f, 0.2f},   {0.3f, 0.31f}, {-0.2f, 1.5f}, {kNaN, 0.3f},   {0.3f, kNaN},
                                        {kInf, 0.2f},   {0.2f, -kInf}, {1e30f, 0.1f}, {-1e30f, 1e30f}};
    const std::vector<Case<2>> cases = joined(table, randomCases<2>(h, {{{-0.1f, 1.1f}, {-0.1f, 1.1f}}}));
    for (std::size_t s = 0; s < settings.size(); ++s) {
        const Parameters& p = settings[s];
        expectLanesAgree([&](auto sat, auto gained) { return varnel::twistFanAmounts(sat, gained, p); }, cases,
                         settingsName(s));
    }
}

TEST(LaneCurves, SaturationFromChromaAndSensitivity) {
    std::vector<Parameters> settings;
    for (float sensitivity : {1.0f, 2.5f, 5.0f, 0.2f, kNaN}) {
        for (float lightnessFloor : {0.035f, 0.0f, 0.5f}) {
            Parameters p;
            p.saturationSensitivity = sensitivity;
            p.lightnessFloor = lightnessFloor;
            p.saturationScale = 0.2f;
            settings.push_back(p);
        }
    }
    Hostile h(14);
    settings = withHostileSettings(settings, h);
    // Chroma and lightness.
    const std::vector<Case<2>> table = {{0.0f, 0.5f},  {-0.0f, 0.5f}, {-0.1f, 0.5f}, {0.1f, 0.5f},   {0.1f, 0.0f},
                                        {0.1f, -0.3f}, {0.3f, 0.01f}, {0.05f, 1.0f}, {1e-30f, 0.5f}, {kNaN, 0.5f},
                                        {0.1f, kNaN},  {kInf, 0.5f},  {0.1f, kInf},  {1e30f, 1e-30f}};
    const std::vector<Case<2>> cases = joined(table, randomCases<2>(h, {{{0.0f, 0.5f}, {-0.1f, 1.2f}}}));
    for (std::size_t s = 0; s < settings.size(); ++s) {
        const Parameters& p = settings[s];
        expectLanesAgree(
            [&](auto chroma, auto lightness) { return varnel::saturationFromChroma(chroma, lightness, p); }, cases,
            settingsName(s));
        expectLanesAgree([&](auto value) { return varnel::divideBySensitivity(value, p); },
                         std::vector<Case<1>>{{0.2f}, {-3.0f}, {kNaN}, {kInf}, {1e30f}}, settingsName(s));
    }
}

TEST(LaneCurves, BoundaryLookupAtAndAcrossTheWrap) {
    std::vector<Case<1>> hues = {{0.0f},    {-0.0f},   {0.5f},     {1.0f},         {1.5f},   {29.5f},      {30.0f},
                                 {253.7f},  {264.0f},  {358.5f},   {359.0f},       {359.5f}, {359.99997f}, {360.0f},
                                 {360.5f},  {719.5f},  {720.0f},   {-1e-7f},       {-0.5f},  {-1.0f},      {-359.5f},
                                 {-360.0f}, {-360.5f}, {-720.0f},  {1e6f + 0.25f}, {1e7f},   {3e7f},       {1e30f},
                                 {-1e30f},  {FLT_MAX}, {-FLT_MAX}, {kInf},         {-kInf},  {kNaN},       {1e-40f}};
    Hostile h(15);
    hues = joined(hues, randomCases<1>(h, {{{-720.0f, 720.0f}}}));
    expectLanesAgree([](auto hue) { return varnel::detail::rec709BoundaryCOverL(hue); }, hues, "Rec.709 table");
    expectLanesAgree([](auto hue) { return varnel::detail::spinBoundaryCOverL(hue); }, hues, "spin table");
}

// The segments next to the wrap read their outer neighbours across it: on a
// table point-symmetric about 0 degrees (entry 360 - i = 2c - entry i) the
// lookups at h and 360 - h add up to 2c, on floats and on every lane.
TEST(LaneCurves, BoundaryLookupReadsNeighboursAcrossTheWrap) {
    constexpr float kCentre = 0.3f;
    std::array<float, 361> table;
    for (int i = 0; i <= 360; ++i) {
        const float offset = static_cast<float>(0.1 * std::sin(i * varnel::test::kPi / 180.0));
        table[i] = i <= 180 ? kCentre + offset : 2.0f * kCentre - table[360 - i];
    }
    for (float h : {0.25f, 0.5f, 0.75f, 1.5f, 358.5f}) {
        const float sum = varnel::detail::boundaryLookup(table.data(), h) +
                          varnel::detail::boundaryLookup(table.data(), 360.0f - h);
        EXPECT_NEAR(sum, 2.0f * kCentre, 1e-6f) << h;
        alignas(16) const float wraps[kLanes] = {0.0f, 360.0f, 0.0f, 360.0f};
        const Batch lanes = Batch(h) - Batch::load_aligned(wraps);  // h, h - 360, ...
        const Batch mirrored = Batch(360.0f) - lanes;
        const Batch sums = varnel::detail::boundaryLookup(table.data(), lanes) +
                           varnel::detail::boundaryLookup(table.data(), mirrored);
        for (std::size_t i = 0; i < kLanes; ++i) EXPECT_NEAR(laneOf(sums, i), 2.0f * kCentre, 1e-6f) << h << " " << i;
    }
}

TEST(LaneCurves, ReferenceChromaForBothBases) {
    std::vector<Parameters> settings;
    for (int basis : {int(varnel::ChromaOverLightness), int(varnel::HueRelativeRec709)}) {
        for (bool spiral : {false, true}) {
            for (bool smooth : {false, true}) {
                Parameters p = varnel::test::rollbackBuild();
                p.corvaSaturation = basis;
                p.spiralMode = spiral;
                p.smoothCorvaTurn = smooth;
                p.saturationSensitivity = 2.0f;
                settings.push_back(p);
            }
        }
    }
    Hostile h(16);
    settings = withHostileSettings(settings, h);
    // Lightness and hue.
    const std::vector<Case<2>> table = {{0.5f, 0.0f},    {0.5f, 264.0f}, {0.01f, 30.0f}, {0.0f, 359.5f},
                                        {-0.2f, -10.0f}, {1.0f, 720.5f}, {kNaN, 100.0f}, {0.5f, kNaN},
                                        {0.5f, kInf},    {kInf, 3.0f},   {0.64f, 1e30f}, {1e30f, 200.0f}};
    const std::vector<Case<2>> cases = joined(table, randomCases<2>(h, {{{-0.1f, 1.2f}, {-200.0f, 400.0f}}}));
    for (std::size_t s = 0; s < settings.size(); ++s) {
        const Parameters& p = settings[s];
        expectLanesAgree([&](auto lightness, auto hue) { return varnel::referenceChromaAt(lightness, hue, p); }, cases,
                         settingsName(s));
        expectLanesAgree(
            [&](auto lightness, auto hue) {
                const auto at = varnel::detail::curveChromas(lightness, hue, p);
                return RollbackSampleOf<decltype(lightness)>{at.start, at.peak};
            },
            cases, settingsName(s) + ", curve chromas");
    }
}

// The rollback and spiral builds with the turn smoothed or not, turning
// either way, with a shallow and a deep return, on both saturation bases.
std::vector<Parameters> curveSettings() {
    std::vector<Parameters> settings;
    for (bool spiral : {false, true}) {
        for (bool smooth : {false, true}) {
            for (float curl : {90.0f, -90.0f, 540.0f, -1080.0f, 20.0f}) {
                Parameters p = spiral ? varnel::test::spiralBuild() : varnel::test::rollbackBuild();
                p.corvaEnabled = true;
                p.spiralMode = spiral;
                p.smoothCorvaTurn = smooth;
                p.corvaCurl = curl;
                p.corvaFold = curl > 100.0f ? 0.9f : 0.3f;
                p.corvaReturn = curl < -100.0f ? 0.5f : 2.0f;
                p.corvaSaturation = curl > 0.0f ? varnel::HueRelativeRec709 : varnel::ChromaOverLightness;
                settings.push_back(p);
            }
        }
    }
    Parameters off = varnel::test::rollbackBuild();
    off.corvaEnabled = false;
    settings.push_back(off);
    return settings;
}

// Chromas below the start, on the rise, at the peak and far past it, at
// lightnesses and hues of the table, mixed so neighbouring lanes take
// different paths; then random and hostile ones.
std::vector<Case<3>> curveCases(const Parameters& p, Hostile& h) {
    std::vector<Case<3>> cases;
    const float lightHues[][2] = {{0.64f, 30.0f}, {0.3f, 264.0f}, {0.9f, 359.5f}, {0.02f, -45.0f}};
    const float multiples[] = {0.5f, 1.2f, 3.0f, 1.0f, 1.05f, 2.0f, 6.0f, 40.0f};
    for (const auto& lh : lightHues) {
        const varnel::detail::CurveChromas at = varnel::detail::curveChromas(lh[0], lh[1], p);
        for (std::size_t m = 0; m < std::size(multiples); ++m) {
            // The first four multiply the start chroma, the rest the peak.
            const float chroma = m < 4 ? multiples[m] * at.start : multiples[m] * at.peak;
            cases.push_back({chroma, lh[0], lh[1]});
        }
    }
    const Case<3> hostile[] = {{kNaN, 0.5f, 30.0f}, {kInf, 0.5f, 30.0f}, {-0.1f, 0.5f, 30.0f},    {0.2f, kNaN, 30.0f},
                               {0.2f, 0.5f, kNaN},  {0.2f, 0.5f, 1e30f}, {1e30f, 1e-30f, -1e30f}, {0.0f, 0.0f, 0.0f}};
    cases.insert(cases.end(), std::begin(hostile), std::end(hostile));
    return joined(cases, randomCases<3>(h, {{{0.0f, 0.6f}, {-0.1f, 1.2f}, {-200.0f, 400.0f}}}));
}

TEST(LaneCurves, RollbackAndSpiralCurvesRisingAndPastThePeak) {
    Hostile h(17);
    const std::vector<Parameters> settings = withHostileSettings(curveSettings(), h);
    for (std::size_t s = 0; s < settings.size(); ++s) {
        const Parameters& p = settings[s];
        const std::vector<Case<3>> cases = curveCases(p, h);
        expectLanesAgree([&](auto c, auto l, auto hue) { return varnel::rollbackCurve(c, l, hue, p); }, cases,
                         settingsName(s) + ", rollback");
        expectLanesAgree([&](auto c, auto l, auto hue) { return varnel::spiralCurve(c, l, hue, p); }, cases,
                         settingsName(s) + ", spiral");
    }
}

TEST(LaneCurves, TurnSpanAndEase) {
    Hostile h(18);
    const std::vector<Parameters> settings = withHostileSettings(curveSettings(), h);
    // Span and lightness; the ease takes the first.
    const std::vector<Case<2>> table = {{0.0f, 0.5f}, {0.001f, 0.64f}, {0.04f, 0.3f}, {0.2f, 0.01f}, {0.3f, 0.5f},
                                        {0.5f, 0.9f}, {0.7f, -0.1f},   {1.0f, 0.5f},  {10.0f, 0.5f}, {-0.2f, 0.5f},
                                        {kNaN, 0.5f}, {0.1f, kNaN},    {kInf, 0.5f},  {1e30f, 1e30f}};
    const std::vector<Case<2>> cases = joined(table, randomCases<2>(h, {{{-0.1f, 1.1f}, {-0.1f, 1.2f}}}));
    for (std::size_t s = 0; s < settings.size(); ++s) {
        const Parameters& p = settings[s];
        expectLanesAgree([&](auto span, auto lightness) { return varnel::rollbackSpan(span, lightness, p); }, cases,
                         settingsName(s) + ", turn span");
        expectLanesAgree([&](auto x, auto) { return varnel::turnEase(x, p); }, cases, settingsName(s) + ", ease");
    }
}

}  // namespace
