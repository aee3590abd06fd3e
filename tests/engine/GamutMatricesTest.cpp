/*
 * Checks the matrices that carry working-space colours to and from linear Rec.709 against
 * conversions built from reference primaries. Basis colours read each matrix out column by column.
 * Further tests cover round trips, pass-through of Rec.709 and unknown kinds, and how NaN and
 * infinity spread through the rows.
 */
#include "engine/GamutMatrices.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

#include "tests/engine/ColorimetryReference.h"

namespace varnel {
namespace {

// Pairs a working-space kind with the primaries its matrix must match.
struct GamutCase {
    int kind;
    colorimetry::Primaries primaries;
};

// AcesCct and AcesCg share AP1, and LinearRec2020 and Rec2020Gamma24 share Rec.2020, so each pair
// is held to one matrix and these conversions apply no transfer curve.
const GamutCase kGamuts[] = {
    {DaVinciWideGamutIntermediate, colorimetry::kDaVinciWideGamut},
    {AcesCct, colorimetry::kAcesAp1},
    {AcesCg, colorimetry::kAcesAp1},
    {DisplayP3, colorimetry::kP3D65},
    {LinearRec2020, colorimetry::kRec2020},
    {Rec2020Gamma24, colorimetry::kRec2020},
};

// Basis colour with 1 in the given channel, so converting it yields that column of the matrix.
Float3 unit(int channel) {
    return Float3{channel == 0 ? 1.0f : 0.0f, channel == 1 ? 1.0f : 0.0f, channel == 2 ? 1.0f : 0.0f};
}

float component(const Float3& c, int i) { return i == 0 ? c.x : (i == 1 ? c.y : c.z); }

TEST(GamutMatrices, MatchConversionsDerivedFromThePublishedPrimaries) {
    for (const GamutCase& g : kGamuts) {
        const colorimetry::Matrix toRec709 = colorimetry::toRec709(g.primaries);
        const colorimetry::Matrix fromRec709 = colorimetry::inverse(toRec709);
        for (int column = 0; column < 3; ++column) {
            const Float3 forward = workingToLinearRec709(unit(column), g.kind);
            const Float3 backward = linearRec709ToWorking(unit(column), g.kind);
            for (int row = 0; row < 3; ++row) {
                EXPECT_NEAR(component(forward, row), toRec709[row][column], 2e-7)
                    << "kind " << g.kind << " row " << row << " column " << column;
                EXPECT_NEAR(component(backward, row), fromRec709[row][column], 2e-7)
                    << "kind " << g.kind << " row " << row << " column " << column;
            }
        }
    }
}

TEST(GamutMatrices, InverseUndoesTheConversion) {
    const Float3 colours[] = {
        {0.18f, 0.18f, 0.18f}, {1.0f, 0.0f, 0.0f}, {0.02f, 0.9f, 0.3f}, {-0.2f, 0.5f, 4.0f}, {12.0f, 3.0f, 0.5f}};
    for (const GamutCase& g : kGamuts) {
        for (const Float3& c : colours) {
            // The tolerance scales with the largest channel magnitude, so {12, 3, 0.5} allows an
            // error of 1.2e-5.
            const float scale = fmaxf(fabsf(c.x), fmaxf(fabsf(c.y), fabsf(c.z)));
            const Float3 there = workingToLinearRec709(linearRec709ToWorking(c, g.kind), g.kind);
            const Float3 back = linearRec709ToWorking(workingToLinearRec709(c, g.kind), g.kind);
            for (const Float3& r : {there, back}) {
                EXPECT_NEAR(r.x, c.x, 1e-6f * scale) << "kind " << g.kind;
                EXPECT_NEAR(r.y, c.y, 1e-6f * scale) << "kind " << g.kind;
                EXPECT_NEAR(r.z, c.z, 1e-6f * scale) << "kind " << g.kind;
            }
        }
    }
}

TEST(GamutMatrices, Rec709AndUnknownKindsReturnTheInput) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Float3 c{nan, -0.5f, 1e20f};
    // Rec.709 kinds need no gamut change, and AutoHostTag, -1 and INT_MAX are not in the table.
    // memcmp demands bit-identical output, so NaN and 1e20 must pass through untouched.
    const int kinds[] = {Rec709Gamma24, LinearRec709, Srgb, Rec709Gamma22, AutoHostTag, -1, INT_MAX};
    for (int kind : kinds) {
        const Float3 a = workingToLinearRec709(c, kind);
        const Float3 b = linearRec709ToWorking(c, kind);
        EXPECT_EQ(std::memcmp(&a, &c, sizeof c), 0) << "kind " << kind;
        EXPECT_EQ(std::memcmp(&b, &c, sizeof c), 0) << "kind " << kind;
    }
}

TEST(GamutMatrices, DisplayP3BlueNeverReachesRedAndGreen) {
    const float inf = std::numeric_limits<float>::infinity();
    // NaN and infinity in blue must stay out of red and green in both directions.
    for (float blue : {std::numeric_limits<float>::quiet_NaN(), inf}) {
        const Float3 c{0.4f, 0.6f, blue};
        for (const Float3& r : {workingToLinearRec709(c, DisplayP3), linearRec709ToWorking(c, DisplayP3)}) {
            EXPECT_TRUE(std::isfinite(r.x));
            EXPECT_TRUE(std::isfinite(r.y));
            EXPECT_FALSE(std::isfinite(r.z));
        }
        // Red must equal the value computed with blue 0, so blue contributes nothing to that row.
        EXPECT_EQ(workingToLinearRec709(c, DisplayP3).x, workingToLinearRec709(Float3{0.4f, 0.6f, 0.0f}, DisplayP3).x);
    }
}

TEST(GamutMatrices, NanReachesEveryRowThatUsesItsChannel) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const GamutCase& g : kGamuts) {
        for (int channel = 0; channel < 3; ++channel) {
            float v[3] = {0.3f, 0.2f, 0.1f};
            v[channel] = nan;
            const Float3 c{v[0], v[1], v[2]};
            const colorimetry::Matrix m = colorimetry::toRec709(g.primaries);
            const Float3 r = workingToLinearRec709(c, g.kind);
            for (int row = 0; row < 3; ++row) {
                // NaN times 0 is still NaN, so a row can stay free of NaN only if the term is left
                // out entirely. Coefficients of at most 1e-9 count as absent, and any larger one
                // must carry the NaN.
                const bool uses = std::fabs(m[row][channel]) > 1e-9;
                EXPECT_EQ(std::isnan(component(r, row)), uses) << "kind " << g.kind << " row " << row;
            }
        }
    }
}

}  // namespace
}  // namespace varnel
