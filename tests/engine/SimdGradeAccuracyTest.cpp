// Every SIMD row grader this CPU runs against the scalar grade, over the
// three builds' grades as they are and with hostile settings, on random
// pixels (NaN, infinities, negative and huge values among them), straight
// and premultiplied, in rows whose length is no multiple of any width. A
// non-finite source channel comes back with the same bits, a finite result
// stays finite and a non-finite one stays non-finite, and every finite
// channel agrees within 1e-4 of max(1, |scalar|). Two single-precision
// evaluations cannot agree that closely where the grade amplifies rounding,
// so a channel beyond that must agree in working linear (both results
// decoded) within 1e-4 of the largest linear channel of the source and the
// result, which covers huge channels that cancel and the steep start of a
// power encoding near 0; or, at very steep hostile edges, within a few times
// what the scalar grade moves when the source moves by a few units in the
// last place. The run prints how many channels needed either. Rows of the
// selection preview in the two log encodings, imaginary colours beside
// ordinary ones, also keep every channel at or above the log toe's floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "HostileSettings.h"
#include "LogToePreviewCases.h"
#include "engine/RowGrader.h"

namespace {

using namespace varnel::test;
using varnel::Rgba;

constexpr float kTolerance = 1e-4f;
constexpr int kRounds = 3000;
constexpr int kRowPixels = 37;  // a partial group at every width
// The source's channels are moved by this many units in the last place to
// measure the scalar grade's own sensitivity; a difference beyond the
// tolerance must lie within kSensitivityFactor times what that moves.
constexpr float kNudgeUlps = 8.0f;
constexpr float kSensitivityFactor = 4.0f;

// How far each channel of the scalar grade moves when the source's colour
// channels move by kNudgeUlps units in the last place, in each combination
// of up and down.
Rgba scalarSensitivity(const Rgba& in, const Rgba& graded, const Parameters& p, const varnel::HueLayoutPlan& plan,
                       bool premultiplied) {
    const float step = kNudgeUlps * 1.1920929e-07f;
    const float nudges[8][3] = {{1, 1, 1},  {-1, -1, -1}, {1, -1, 1},  {-1, 1, -1},
                                {1, 1, -1}, {-1, -1, 1},  {1, -1, -1}, {-1, 1, 1}};
    Rgba s{0.0f, 0.0f, 0.0f, 0.0f};
    for (const auto& n : nudges) {
        const Rgba moved{in.r * (1.0f + n[0] * step), in.g * (1.0f + n[1] * step), in.b * (1.0f + n[2] * step), in.a};
        Rgba out;
        varnel::availableRowGraders().graders[0].gradeRow(&moved, &out, 1, p, plan, premultiplied);
        s.r = std::max(s.r, std::fabs(out.r - graded.r));
        s.g = std::max(s.g, std::fabs(out.g - graded.g));
        s.b = std::max(s.b, std::fabs(out.b - graded.b));
    }
    return s;
}

// Differences relative to max(1, |scalar|), for the worst and the 99.9th
// percentile.
struct Differences {
    std::vector<float> relative;
    int beyondTolerance = 0;
    float worst() const { return relative.empty() ? 0.0f : *std::max_element(relative.begin(), relative.end()); }
    float percentile999() {
        if (relative.empty()) return 0.0f;
        const std::size_t at = static_cast<std::size_t>(0.999 * static_cast<double>(relative.size() - 1));
        std::nth_element(relative.begin(), relative.begin() + static_cast<std::ptrdiff_t>(at), relative.end());
        return relative[at];
    }
};

std::string describe(const Rgba& in, float scalar, float simd, int channel, const Parameters& p) {
    return "in (" + std::to_string(in.r) + ", " + std::to_string(in.g) + ", " + std::to_string(in.b) + ", " +
           std::to_string(in.a) + ") channel " + std::to_string(channel) + " scalar " + std::to_string(scalar) +
           " simd " + std::to_string(simd) + " kind " + std::to_string(p.inputSpace) + " layout " +
           std::to_string(p.hueLayout);
}

// The largest magnitude of the linear channels of a and b.
float largestLinear(Float3 a, Float3 b) {
    return std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(a.z), std::fabs(b.x), std::fabs(b.y), std::fabs(b.z)});
}

float channelOf(Float3 c, int channel) { return channel == 0 ? c.x : (channel == 1 ? c.y : c.z); }

// Whether simd agrees with scalar in working linear, relative to the
// largest linear channel of the source and the scalar result.
bool agreesInLinear(const Rgba& in, const Rgba& scalar, const Rgba& simd, int channel, const Parameters& p) {
    if (channel == 3) return false;
    const int kind = p.inputSpace;
    const Float3 source = varnel::decodeToLinear(Float3{in.r, in.g, in.b}, kind);
    const Float3 s = varnel::decodeToLinear(Float3{scalar.r, scalar.g, scalar.b}, kind);
    const Float3 v = varnel::decodeToLinear(Float3{simd.r, simd.g, simd.b}, kind);
    const float scale = std::max(1.0f, largestLinear(source, s));
    return std::fabs(channelOf(v, channel) - channelOf(s, channel)) <= kTolerance * scale;
}

void compareChannel(const Rgba& in, const Rgba& scalarPixel, const Rgba& simdPixel, float sensitivity, int channel,
                    const Parameters& p, Differences& d) {
    const float source = (&in.r)[channel];
    const float scalar = (&scalarPixel.r)[channel];
    const float simd = (&simdPixel.r)[channel];
    if (!std::isfinite(source)) {
        EXPECT_EQ(std::memcmp(&simd, &source, sizeof(float)), 0) << describe(in, scalar, simd, channel, p);
        return;
    }
    if (!std::isfinite(scalar) || !std::isfinite(simd)) {
        EXPECT_EQ(std::isnan(scalar), std::isnan(simd)) << describe(in, scalar, simd, channel, p);
        EXPECT_EQ(std::isfinite(scalar), std::isfinite(simd)) << describe(in, scalar, simd, channel, p);
        return;
    }
    const float relative = std::fabs(simd - scalar) / std::max(1.0f, std::fabs(scalar));
    d.relative.push_back(relative);
    if (relative > kTolerance) {
        ++d.beyondTolerance;
        EXPECT_TRUE(agreesInLinear(in, scalarPixel, simdPixel, channel, p) ||
                    std::fabs(simd - scalar) <= kSensitivityFactor * sensitivity)
            << describe(in, scalar, simd, channel, p) << " sensitivity " << sensitivity;
    }
}

// One row through the scalar grader and through grader; returns grader's row.
std::vector<Rgba> compareRow(const std::vector<Rgba>& in, const Parameters& p, const varnel::RowGrader& grader,
                             bool premultiplied, Differences& d) {
    const int count = static_cast<int>(in.size());
    const varnel::HueLayoutPlan plan = varnel::buildHueLayoutPlan(p);
    std::vector<Rgba> scalar(in.size()), simd(in.size());
    varnel::availableRowGraders().graders[0].gradeRow(in.data(), scalar.data(), count, p, plan, premultiplied);
    grader.gradeRow(in.data(), simd.data(), count, p, plan, premultiplied);
    for (int i = 0; i < count; ++i) {
        const Rgba sensitivity = scalarSensitivity(in[i], scalar[i], p, plan, premultiplied);
        for (int c = 0; c < 4; ++c) compareChannel(in[i], scalar[i], simd[i], (&sensitivity.r)[c], c, p, d);
    }
    return simd;
}

// One row of random pixels through the scalar grader and through grader.
void compareRandomRow(const Parameters& p, Hostile& h, const varnel::RowGrader& grader, bool premultiplied,
                      Differences& d) {
    std::vector<Rgba> in(kRowPixels);
    for (Rgba& px : in) {
        const Float3 c = h.pixel();
        px = Rgba{c.x, c.y, c.z, premultiplied && h.chance(0.8) ? h.uniform(0.0f, 1.0f) : 1.0f};
    }
    compareRow(in, p, grader, premultiplied, d);
}

class SimdGradeAccuracy : public testing::TestWithParam<int> {
protected:
    varnel::RowGrader grader() const { return varnel::availableRowGraders().graders[GetParam()]; }
};

void print(const char* grader, const char* settings, Differences& d) {
    std::cout << grader << ", " << settings << ": " << d.relative.size()
              << " finite channels, worst relative difference " << d.worst() << ", 99.9th percentile "
              << d.percentile999() << ", " << d.beyondTolerance << " beyond 1e-4 of max(1, |scalar|)\n";
}

TEST_P(SimdGradeAccuracy, AgreesWithTheScalarGrade) {
    Differences ordinarySettings, hostileSettings;
    Hostile h(77u + static_cast<std::uint32_t>(GetParam()));
    const Parameters ordinary[] = {startingPoint(h), rollbackBuild(), spiralBuild(), Parameters{}};
    for (int round = 0; round < kRounds && !HasFailure(); ++round) {
        Parameters p;
        switch (round % 3) {
            case 0: p = ordinary[h.pick(4)]; break;
            case 1: p = everyFieldHostile(h); break;
            default: p = fewFieldsHostile(h); break;
        }
        compareRandomRow(p, h, grader(), h.chance(0.3), round % 3 == 0 ? ordinarySettings : hostileSettings);
    }
    print(grader().name, "ordinary settings", ordinarySettings);
    print(grader().name, "hostile settings", hostileSettings);
}

// The preview's imaginary and ordinary pixels of one log encoding, side by
// side in one row so that batches mix held and free lanes.
std::vector<Rgba> logToePreviewRow(int kind) {
    std::vector<Rgba> row;
    while (static_cast<int>(row.size()) < kRowPixels) {
        for (const ImaginaryPreviewCase& c : kImaginaryPreviewCases) {
            if (c.kind == kind) row.push_back(Rgba{c.pixel.x, c.pixel.y, c.pixel.z, 1.0f});
        }
        for (const OrdinaryPreviewCase& c : kOrdinaryPreviewCases) {
            const Float3 px = ordinaryPreviewPixel(c);
            if (c.kind == kind) row.push_back(Rgba{px.x, px.y, px.z, 1.0f});
        }
    }
    return row;
}

TEST_P(SimdGradeAccuracy, PreviewInTheLogEncodingsHoldsTheToeFloor) {
    // Every channel of the batches' preview lies at or above min(0, its
    // decoded input) in working linear, and agrees with the scalar grade.
    Differences d;
    for (int kind : {varnel::DaVinciWideGamutIntermediate, varnel::AcesCct}) {
        const std::vector<Rgba> in = logToePreviewRow(kind);
        const Parameters settings[] = {previewOfBuild(varnel::EffectBuild::HueTwist, kind),
                                       previewOfBuild(varnel::EffectBuild::Rollback, kind),
                                       previewOfBuild(varnel::EffectBuild::Spiral, kind), redRangePreview(kind)};
        for (const Parameters& p : settings) {
            const std::vector<Rgba> out = compareRow(in, p, grader(), false, d);
            for (std::size_t i = 0; i < in.size(); ++i) {
                const Float3 decodedIn = varnel::decodeToLinear(Float3{in[i].r, in[i].g, in[i].b}, kind);
                const Float3 decodedOut = varnel::decodeToLinear(Float3{out[i].r, out[i].g, out[i].b}, kind);
                for (int c = 0; c < 3; ++c) {
                    const float floor = std::min(0.0f, channelOf(decodedIn, c));
                    EXPECT_GE(channelOf(decodedOut, c), floor - 1e-6f * std::fabs(floor))
                        << "kind " << kind << " pixel " << i << " channel " << c;
                }
            }
        }
    }
}

std::vector<int> simdGraders() {
    std::vector<int> indices;
    for (int i = 1; i < varnel::availableRowGraders().count; ++i) indices.push_back(i);
    return indices;
}

INSTANTIATE_TEST_SUITE_P(Widths, SimdGradeAccuracy, testing::ValuesIn(simdGraders()),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(varnel::availableRowGraders().graders[info.param].name);
                         });

}  // namespace
