/*
 * Checks that decodeToLinear and encodeFromLinear undo each other for every kind, with no
 * clamping. It also checks that they match reference code values and that linear or unrecognised
 * kinds return their input bit for bit. Further checks cover odd symmetry of the power and
 * sRGB-style kinds, the linear toes of the log kinds below zero and where segments join at their
 * cuts, and that a NaN in one channel stays out of the others. The single-channel helpers put one
 * value in all three channels and read back x, so each test drives both functions through the same
 * Float3 path.
 */
#include "engine/TransferFunctions.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <cmath>
#include <limits>
#include <vector>

namespace varnel {
namespace {

// Every kind from 0 to 9, looped over by the round-trip and NaN tests; values outside this range
// are only used as unknown kinds further down.
constexpr int kAllKinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

// All three channels get the same value and only x is read, so a curve that works per channel
// gives one comparable float.
float decode1(float x, int kind) { return decodeToLinear(Float3{x, x, x}, kind).x; }
float encode1(float x, int kind) { return encodeFromLinear(Float3{x, x, x}, kind).x; }

// Returns steps + 1 evenly spaced values, both ends included; for example, sweep(-1, 2, 300) steps
// by 0.01 from -1 to 2.
std::vector<float> sweep(float lo, float hi, int steps) {
    std::vector<float> v;
    for (int i = 0; i <= steps; ++i) v.push_back(lo + (hi - lo) * static_cast<float>(i) / steps);
    return v;
}

TEST(TransferFunctions, EncodeUndoesDecodeForEveryKind) {
    // Encoded values well outside 0..1 too: nothing is clamped.
    for (int kind : kAllKinds) {
        for (float x : sweep(-1.0f, 2.0f, 300)) {
            const float back = encode1(decode1(x, kind), kind);
            // The tolerance is 3e-6 absolute for |x| up to 1 and relative above that, so x = 2
            // allows 6e-6.
            EXPECT_NEAR(back, x, 3e-6f * fmaxf(1.0f, fabsf(x))) << "kind " << kind << " x " << x;
        }
    }
}

TEST(TransferFunctions, DecodeUndoesEncodeForEveryKind) {
    for (int kind : kAllKinds) {
        // Linear values run up to 16 so the check covers values far above 1; the 0.01 floor in the
        // tolerance means a y near zero must come back within 1e-7 absolute.
        for (float y : sweep(-0.5f, 16.0f, 330)) {
            const float back = decode1(encode1(y, kind), kind);
            EXPECT_NEAR(back, y, 1e-5f * fmaxf(0.01f, fabsf(y))) << "kind " << kind << " y " << y;
        }
    }
}

// Published values of each curve: sRGB (IEC 61966-2-1), pure powers, the
// DaVinci Intermediate and ACEScct mid-grey code values.
struct Reference {
    int kind;
    float encoded;
    // Kept in double so the relative tolerance 1e-5 * linear is taken from the reference value
    // itself, e.g. 1.8e-6 for 0.18.
    double linear;
};

TEST(TransferFunctions, MatchPublishedValues) {
    const Reference refs[] = {
        {Srgb, 0.5f, 0.214041140},          {DisplayP3, 0.5f, 0.214041140},
        {Rec709Gamma24, 0.5f, 0.189464571}, {Rec2020Gamma24, 0.5f, 0.189464571},
        {Rec709Gamma22, 0.5f, 0.217637641}, {DaVinciWideGamutIntermediate, 0.336043f, 0.18},
        {AcesCct, 0.4135884f, 0.18},        {AcesCct, 0.554794521f, 1.0},
    };
    for (const Reference& r : refs) {
        // Decoding is checked relative to the linear value; encoding is checked to an absolute
        // 1e-6 of the code value.
        EXPECT_NEAR(decode1(r.encoded, r.kind), r.linear, 1e-5 * r.linear) << "kind " << r.kind;
        EXPECT_NEAR(encode1(static_cast<float>(r.linear), r.kind), r.encoded, 1e-6) << "kind " << r.kind;
    }
}

TEST(TransferFunctions, LinearAndUnknownKindsReturnTheInput) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Linear kinds, AutoHostTag and kind values outside the known range must all hand the colour
    // back untouched.
    const int kinds[] = {LinearRec709, AcesCg, LinearRec2020, AutoHostTag, -1, 11, INT_MAX, INT_MIN};
    for (int kind : kinds) {
        for (Float3 c : {Float3{0.25f, -3.0f, 1e30f}, Float3{nan, 0.5f, -0.0f}}) {
            const Float3 d = decodeToLinear(c, kind);
            const Float3 e = encodeFromLinear(c, kind);
            for (const Float3& r : {d, e}) {
                // memcmp compares bits, so NaN, -0.0 and 1e30 must come back with the same
                // representation; EXPECT_EQ could not confirm this for NaN.
                EXPECT_EQ(std::memcmp(&r, &c, sizeof c), 0) << "kind " << kind;
            }
        }
    }
}

TEST(TransferFunctions, PowerAndSrgbCurvesAreOdd) {
    for (int kind : {Rec709Gamma24, Srgb, Rec709Gamma22, DisplayP3, Rec2020Gamma24}) {
        for (float x : {0.5f, 0.02f, 1.7f}) {
            // Exact equality: a negative input must give the bitwise negation of the positive
            // result, with no separate rounding.
            EXPECT_EQ(decode1(-x, kind), -decode1(x, kind)) << "kind " << kind;
            EXPECT_EQ(encode1(-x, kind), -encode1(x, kind)) << "kind " << kind;
        }
        // signbit is what tells -0.0 from 0.0, because == treats them as equal.
        EXPECT_TRUE(std::signbit(decode1(-0.0f, kind))) << "kind " << kind;
        EXPECT_TRUE(std::signbit(encode1(-0.0f, kind))) << "kind " << kind;
        EXPECT_EQ(decode1(0.0f, kind), 0.0f);
    }
}

TEST(TransferFunctions, LogEncodingsTakeNegativeValuesThroughTheirToe) {
    // Below zero both log kinds follow their straight toe. Decoding divides by the slope (after
    // subtracting the offset for AcesCct) and encoding multiplies. Exact equality holds only if
    // the functions use this same float operation order.
    EXPECT_EQ(decode1(-0.1f, DaVinciWideGamutIntermediate), -0.1f / 10.444268f);
    EXPECT_EQ(encode1(-0.1f, DaVinciWideGamutIntermediate), -0.1f * 10.444268f);
    EXPECT_EQ(decode1(-0.1f, AcesCct), (-0.1f - 0.07290553f) / 10.540237f);
    EXPECT_EQ(encode1(-0.1f, AcesCct), -0.1f * 10.540237f + 0.07290553f);
}

TEST(TransferFunctions, DavinciIntermediateSegmentsMeetAtTheCut) {
    // The cut is the code value where the toe ends. The cut itself takes the toe, and the next
    // float above takes the exponential segment, which lands within 2e-7 of it.
    const float cut = 0.02740668f;
    EXPECT_EQ(davinciIntermediateToLinear(cut), cut / 10.444268f);
    const float above = std::nextafter(cut, 1.0f);
    const float exponential = exp2f(above / 0.07329248f - 7.0f) - 0.0075f;
    EXPECT_EQ(davinciIntermediateToLinear(above), exponential);
    EXPECT_NEAR(exponential, cut / 10.444268f, 2e-7f);

    // The same join seen from the linear side: 0.00262409 still takes the toe exactly, and the
    // next float above it differs from the toe by less than 2e-6.
    EXPECT_EQ(linearToDavinciIntermediate(0.00262409f), 0.00262409f * 10.444268f);
    const float linAbove = std::nextafter(0.00262409f, 1.0f);
    EXPECT_NEAR(linearToDavinciIntermediate(linAbove), 0.00262409f * 10.444268f, 2e-6f);
}

TEST(TransferFunctions, AcesCctHasNoUpperLimit) {
    // This code value still decodes through the toe exactly. A code value of 1.5 decodes to about
    // 2^16.56, so the curve is not capped at 1.
    EXPECT_EQ(acesCctToLinear(0.15525115f), (0.15525115f - 0.07290553f) / 10.540237f);
    EXPECT_NEAR(acesCctToLinear(1.5f), std::pow(2.0, 16.56), 1e-5 * std::pow(2.0, 16.56));
    EXPECT_EQ(linearToAcesCct(0.0078125f), 0.0078125f * 10.540237f + 0.07290553f);
    // The two segments meet at the cut.
    EXPECT_NEAR(linearToAcesCct(std::nextafter(0.0078125f, 1.0f)), 0.0078125f * 10.540237f + 0.07290553f, 1e-6f);
}

TEST(TransferFunctions, SrgbLinearSegmentIncludesItsEnd) {
    for (int kind : {Srgb, DisplayP3}) {
        // Each boundary value belongs to the linear segment, so it must equal the linear formula
        // exactly rather than only approximately.
        EXPECT_EQ(decode1(0.04045f, kind), 0.04045f / 12.92f);
        EXPECT_EQ(encode1(0.0031308f, kind), 0.0031308f * 12.92f);
    }
}

TEST(TransferFunctions, NanStaysInItsChannel) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int kind : kAllKinds) {
        for (int channel = 0; channel < 3; ++channel) {
            float v[3] = {0.5f, 0.25f, 0.75f};
            // Only one channel is NaN; the other two must equal their own single-value results,
            // which shows that each channel is computed on its own.
            v[channel] = nan;
            const Float3 c{v[0], v[1], v[2]};
            const Float3 d = decodeToLinear(c, kind);
            const Float3 e = encodeFromLinear(c, kind);
            const float dv[3] = {d.x, d.y, d.z};
            const float ev[3] = {e.x, e.y, e.z};
            for (int i = 0; i < 3; ++i) {
                if (i == channel) {
                    EXPECT_TRUE(std::isnan(dv[i])) << "kind " << kind;
                    EXPECT_TRUE(std::isnan(ev[i])) << "kind " << kind;
                } else {
                    EXPECT_EQ(dv[i], decode1(v[i], kind)) << "kind " << kind;
                    EXPECT_EQ(ev[i], encode1(v[i], kind)) << "kind " << kind;
                }
            }
        }
    }
}

}  // namespace
}  // namespace varnel
