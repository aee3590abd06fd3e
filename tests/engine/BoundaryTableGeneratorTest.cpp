#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BoundaryTablesHeader.h"
#include "GamutBoundary.h"
#include "SpinBoundary.h"

namespace varnel::boundaryTables {
namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

std::string readFile(const std::string& path) {
    std::string text;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return text;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fclose(f);
    return text;
}

TEST(BoundaryTableGenerator, CommittedHeaderIsWhatTheGeneratorWrites) {
    const char* source = std::getenv("CORVA_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "CORVA_SOURCE_DIR is not set";
    const std::string committed = readFile(std::string(source) + "/engine/BoundaryTables.h");
    ASSERT_FALSE(committed.empty()) << "cannot read engine/BoundaryTables.h";
    // Compared as a whole; on a difference, rebuild with the target
    // regenerate_boundary_tables and review the change.
    EXPECT_TRUE(committed == boundaryTablesHeaderText());
}

// Oklch of the sRGB primaries and secondaries as published (CSS Color 4 and
// the Oklab reference code): lightness, chroma, hue in degrees. Each is the
// most saturated colour of its hue, on the boundary.
struct Published {
    double L;
    double C;
    double hue;
    double tolerance;
};

TEST(BoundaryTableGenerator, BoundaryPassesThroughThePrimariesAndSecondaries) {
    const Published colours[] = {
        {0.6279553639, 0.2576833038, 29.2338802796, 1e-7},   // red
        {0.8664396175, 0.2948272245, 142.4953450414, 1e-7},  // green
        {0.4520137182, 0.3132143886, 264.0520226164, 1e-7},  // blue
        {0.967983, 0.211006, 109.769, 3e-5},                 // yellow
        {0.905399, 0.154550, 194.769, 3e-5},                 // cyan
        {0.701674, 0.322491, 328.363, 3e-5},                 // magenta
    };
    for (const Published& c : colours) {
        EXPECT_NEAR(rec709BoundaryCOverLExact(c.hue), c.C / c.L, c.tolerance) << "hue " << c.hue;
    }
}

TEST(BoundaryTableGenerator, NoColourOfTheCubeLiesBeyondTheBoundary) {
    unsigned state = 12345u;
    auto next = [&state]() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / 16777216.0;
    };
    for (int i = 0; i < 4000; ++i) {
        const double r = next(), g = next(), b = next();
        const OklabD lab = linearRec709ToOklabD(r, g, b);
        const double chroma = std::hypot(lab.a, lab.b);
        if (chroma < 1e-6) continue;
        const double hue = std::atan2(lab.b, lab.a) / kRadiansPerDegree;
        EXPECT_LE(chroma / lab.L, rec709BoundaryCOverLExact(hue) * (1 + 1e-9)) << r << " " << g << " " << b;
    }
}

class SpinBoundaryRule : public testing::Test {
protected:
    static void SetUpTestSuite() {
        logBoundary = sampleLogBoundary(kSteps);
        sharp = logSpiralEnvelope(logBoundary, kRadiansPerDegree / kSteps);
        corners = findCorners(sharp, kSteps);
        entries = spinBoundaryEntries();
    }
    static double degrees(double samples) { return samples / kSteps; }

    static constexpr int kSteps = 100;
    static std::vector<double> logBoundary;
    static std::vector<double> sharp;
    static std::vector<EnvelopeCorner> corners;
    static std::vector<double> entries;
};
std::vector<double> SpinBoundaryRule::logBoundary;
std::vector<double> SpinBoundaryRule::sharp;
std::vector<EnvelopeCorner> SpinBoundaryRule::corners;
std::vector<double> SpinBoundaryRule::entries;

TEST_F(SpinBoundaryRule, EnvelopeStaysBelowTheBoundaryAndWindsNoFasterThanTheSpiral) {
    const double step = kRadiansPerDegree / kSteps;
    for (std::size_t i = 0; i < sharp.size(); ++i) {
        ASSERT_LE(sharp[i], logBoundary[i]) << degrees(static_cast<double>(i));
        const double change = sharp[(i + 1) % sharp.size()] - sharp[i];
        ASSERT_LE(std::fabs(change), step * (1 + 1e-9)) << degrees(static_cast<double>(i));
    }
}

TEST_F(SpinBoundaryRule, SpiralsRunAroundTheThreePrimaries) {
    // Where the envelope leaves and rejoins the boundary.
    std::vector<double> changes;
    for (std::size_t i = 0; i < sharp.size(); ++i) {
        const std::size_t prev = (i + sharp.size() - 1) % sharp.size();
        const bool below = sharp[i] < logBoundary[i] - 1e-12;
        const bool wasBelow = sharp[prev] < logBoundary[prev] - 1e-12;
        if (below != wasBelow) changes.push_back(degrees(static_cast<double>(i)));
    }
    const double expected[] = {24.9, 44.3, 134.5, 157.8, 240.8, 291.4};
    ASSERT_EQ(changes.size(), 6u);
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(changes[k], expected[k], 0.15) << k;

    const double cornerHues[] = {24.9, 140.1, 291.4};
    ASSERT_EQ(corners.size(), 3u);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(degrees(corners[k].position), cornerHues[k], 0.15) << k;
}

TEST_F(SpinBoundaryRule, EntriesLieJustBelowTheSharpRuleExceptAtTheRoundedCorners) {
    struct Corner {
        int hue;
        double largestDeviation;
    };
    const Corner rounded[] = {{24, 0.008},  {25, 0.008},  {26, 0.008},  {139, 0.012}, {140, 0.012},
                              {141, 0.012}, {290, 0.007}, {291, 0.007}, {292, 0.007}};
    for (int i = 0; i < 360; ++i) {
        const double deviation = 1.0 - entries[static_cast<std::size_t>(i)] /
                                           std::exp(sharp[static_cast<std::size_t>(i * kSteps)]);
        double largest = 0.0004;
        for (const Corner& c : rounded) {
            if (c.hue == i) largest = c.largestDeviation;
        }
        EXPECT_LE(deviation, largest) << "hue " << i;
        EXPECT_GE(deviation, 0.0002) << "hue " << i;
    }
    // Each corner is rounded noticeably.
    EXPECT_GT(1.0 - entries[140] / std::exp(sharp[140 * kSteps]), 0.008);
    EXPECT_GT(1.0 - entries[25] / std::exp(sharp[25 * kSteps]), 0.004);
    EXPECT_GT(1.0 - entries[291] / std::exp(sharp[291 * kSteps]), 0.003);
}

}  // namespace
}  // namespace varnel::boundaryTables
