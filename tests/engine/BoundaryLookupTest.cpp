#include "engine/BoundaryLookup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace varnel {
namespace {

using detail::rec709BoundaryCOverL;
using detail::rec709BoundaryTable;
using detail::spinBoundaryCOverL;
using detail::spinBoundaryTable;

struct Row {
    int hue;
    float value;
};

TEST(BoundaryTables, Rec709RowsAreTheGamutBoundary) {
    const Row rows[] = {{0, 0.405391f},   {29, 0.410036f},  {90, 0.204357f}, {142, 0.336416f},
                        {200, 0.170006f}, {264, 0.692965f}, {300, 0.533792f}};
    for (const Row& r : rows) EXPECT_EQ(rec709BoundaryTable()[r.hue], r.value) << "hue " << r.hue;
}

TEST(BoundaryTables, Rec709RisesSmoothlyToTheBluePrimary) {
    const float approach[12] = {0.311779f, 0.331637f, 0.358453f, 0.391877f, 0.431335f, 0.475798f,
                                0.523565f, 0.572079f, 0.617840f, 0.656488f, 0.683135f, 0.692965f};
    for (int k = 0; k < 12; ++k) EXPECT_EQ(rec709BoundaryTable()[253 + k], approach[k]) << "hue " << 253 + k;
    // Just past the primary's hue (264.05) the boundary stays near its C/L of 0.692931.
    EXPECT_NEAR(rec709BoundaryTable()[265], 0.6929f, 0.01f);
}

TEST(BoundaryTables, SmallestAndLargestRec709Entries) {
    int smallest = 0, largest = 0;
    for (int i = 0; i < 360; ++i) {
        if (rec709BoundaryTable()[i] < rec709BoundaryTable()[smallest]) smallest = i;
        if (rec709BoundaryTable()[i] > rec709BoundaryTable()[largest]) largest = i;
    }
    EXPECT_EQ(smallest, 200);
    EXPECT_EQ(largest, 264);
}

TEST(BoundaryTables, LastEntryRepeatsTheFirst) {
    EXPECT_EQ(rec709BoundaryTable()[360], rec709BoundaryTable()[0]);
    EXPECT_EQ(spinBoundaryTable()[360], spinBoundaryTable()[0]);
}

TEST(BoundaryTables, SpinRowsFollowTheSpiralRule) {
    // The corners' exact rounding is free within the rule's bounds, so the rows
    // within two degrees of a corner are held less tightly.
    struct SpinRow {
        int hue;
        float value;
        float relativeTolerance;
    };
    const SpinRow rows[] = {{0, 0.405287f, 2e-4f},     {24, 0.403838f, 1.5e-3f},  {29, 0.377843f, 2e-4f},
                            {140, 0.314915f, 1.5e-3f}, {142, 0.309076f, 1.5e-3f}, {200, 0.169977f, 2e-4f},
                            {264, 0.348068f, 2e-4f},   {280, 0.460195f, 2e-4f},   {292, 0.556567f, 1.5e-3f},
                            {300, 0.533625f, 2e-4f}};
    for (const SpinRow& r : rows) {
        EXPECT_NEAR(spinBoundaryTable()[r.hue], r.value, r.value * r.relativeTolerance) << "hue " << r.hue;
    }
}

TEST(BoundaryTables, SpinNeverWindsFasterThanTheSpiral) {
    // At most a factor e^(pi/180) from one degree to the next, up to the
    // rounding of the stored six decimals.
    const double factor = std::exp(3.141592653589793 / 180.0);
    for (int i = 0; i < 360; ++i) {
        const double a = spinBoundaryTable()[i], b = spinBoundaryTable()[i + 1];
        EXPECT_LE(b, (a + 5e-7) * factor + 5e-7) << "hue " << i;
        EXPECT_LE(a, (b + 5e-7) * factor + 5e-7) << "hue " << i;
        EXPECT_LE(spinBoundaryTable()[i], rec709BoundaryTable()[i]) << "hue " << i;
    }
}

TEST(BoundaryTables, SpinRunsAlongSpiralsAroundThePrimaries) {
    const double factor = std::exp(3.141592653589793 / 180.0);
    struct Stretch {
        int from;
        int to;
        double step;
    };
    // Clear of the rounded corners at 24.9, 140.1 and 291.4 degrees.
    const Stretch spirals[] = {
        {27, 43, 1.0 / factor}, {135, 138, factor}, {142, 157, 1.0 / factor}, {241, 289, factor}};
    for (const Stretch& s : spirals) {
        for (int i = s.from; i < s.to; ++i) {
            const double ratio = spinBoundaryTable()[i + 1] / static_cast<double>(spinBoundaryTable()[i]);
            EXPECT_NEAR(ratio, s.step, 1e-5) << "hue " << i;
        }
    }
}

TEST(BoundaryTables, SpinFollowsTheBoundaryJustBelowItElsewhere) {
    const int stretches[][2] = {{0, 22}, {47, 132}, {160, 238}, {294, 360}};
    for (const auto& s : stretches) {
        for (int i = s[0]; i <= s[1]; ++i) {
            const double ratio = spinBoundaryTable()[i] / static_cast<double>(rec709BoundaryTable()[i]);
            EXPECT_GE(ratio, 0.9996) << "hue " << i;
            EXPECT_LE(ratio, 0.9998) << "hue " << i;
        }
    }
}

TEST(BoundaryLookup, IntegerHuesReadTheirEntries) {
    for (int i = 0; i < 360; ++i) {
        EXPECT_EQ(rec709BoundaryCOverL(static_cast<float>(i)), rec709BoundaryTable()[i]) << "hue " << i;
        EXPECT_EQ(spinBoundaryCOverL(static_cast<float>(i)), spinBoundaryTable()[i]) << "hue " << i;
    }
}

TEST(BoundaryLookup, HuesWrapIntoOneTurn) {
    struct Wrap {
        float hue;
        float same;
    };
    const Wrap cases[] = {{-90.0f, 270.0f}, {720.0f, 0.0f},      {360.0f, 0.0f},   {-360.0f, 0.0f},
                          {-0.5f, 359.5f},  {1000.25f, 280.25f}, {-725.0f, 355.0f}};
    for (const Wrap& w : cases) {
        EXPECT_FLOAT_EQ(rec709BoundaryCOverL(w.hue), rec709BoundaryCOverL(w.same)) << "hue " << w.hue;
        EXPECT_FLOAT_EQ(spinBoundaryCOverL(w.hue), spinBoundaryCOverL(w.same)) << "hue " << w.hue;
    }
}

TEST(BoundaryLookup, StaysBetweenItsTwoEntries) {
    for (const float* table : {rec709BoundaryTable(), spinBoundaryTable()}) {
        for (int i = 0; i < 360; ++i) {
            const float lo = fminf(table[i], table[i + 1]), hi = fmaxf(table[i], table[i + 1]);
            for (float t : {0.1f, 0.25f, 0.5f, 0.75f, 0.9f}) {
                const float v = detail::boundaryLookup(table, static_cast<float>(i) + t);
                EXPECT_GE(v, lo) << "hue " << i + t;
                EXPECT_LE(v, hi) << "hue " << i + t;
            }
        }
    }
    // 359.5 lies between entry 359 and entry 360, which is entry 0.
    const float v = rec709BoundaryCOverL(359.5f);
    EXPECT_GT(v, fminf(rec709BoundaryTable()[359], rec709BoundaryTable()[0]));
    EXPECT_LT(v, fmaxf(rec709BoundaryTable()[359], rec709BoundaryTable()[0]));
}

TEST(BoundaryLookup, IsSmoothBetweenEntries) {
    // A cubic with shared tangents: no jump at an entry, in value or slope.
    for (float hue : {60.0f, 100.0f, 210.0f, 320.0f}) {
        const float h = 1.0f / 64.0f;
        const float left = (rec709BoundaryCOverL(hue) - rec709BoundaryCOverL(hue - h)) / h;
        const float right = (rec709BoundaryCOverL(hue + h) - rec709BoundaryCOverL(hue)) / h;
        EXPECT_NEAR(left, right, 2e-4f) << "hue " << hue;
    }
}

TEST(BoundaryLookup, NonFiniteHuesStayInsideTheTable) {
    for (float hue : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        const float v = rec709BoundaryCOverL(hue);
        EXPECT_GE(v, 0.17f);
        EXPECT_LE(v, 0.7f);
    }
}

}  // namespace
}  // namespace varnel
