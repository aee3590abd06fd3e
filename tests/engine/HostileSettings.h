#pragma once
// Hostile settings and pixels for the per-pixel grade tests: random values
// in every field of the settings (out of range, NaN, infinite, denormal,
// choices out of range), starting from the three builds' acting grades, and
// random pixels with NaN, infinities, negative and huge values.
#include <cfloat>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "GradeTestSupport.h"

namespace varnel::test {

class Hostile {
public:
    explicit Hostile(std::uint32_t seed) : rng_(seed) {}

    bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < p; }
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // A value that no parameter range allows, or that breaks arithmetic.
    float wild() {
        // clang-format off
        static const float kValues[] = {std::numeric_limits<float>::quiet_NaN(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       FLT_MAX, -FLT_MAX, 1e30f, -1e30f, 1e6f, -1e6f,
                                       FLT_MIN, 1e-40f, -1e-40f, 0.0f, -0.0f, 1e-7f};
        // clang-format on
        return kValues[pick(sizeof(kValues) / sizeof(kValues[0]))];
    }

    // Mostly near the default, sometimes far outside any range, sometimes wild.
    float field(float current) {
        const int kind = pick(10);
        if (kind < 4) return current;
        if (kind < 7) return current * uniform(0.0f, 3.0f) + uniform(-1.0f, 1.0f);
        if (kind < 8) return uniform(-1000.0f, 1000.0f);
        return wild();
    }

    std::int32_t choice(std::int32_t count) {
        static const std::int32_t kOdd[] = {-1, -2, 100, INT_MIN, INT_MAX};
        if (chance(0.85)) return pick(count);
        return kOdd[pick(5)];
    }

    float channel() {
        const int kind = pick(10);
        if (kind < 6) return uniform(-0.2f, 1.3f);
        if (kind < 8) return uniform(-100.0f, 100.0f);
        return wild();
    }

    Float3 pixel() { return Float3{channel(), channel(), channel()}; }

private:
    std::mt19937 rng_;
};

// Perturbs every field of the record; each float has a chance of being
// replaced by a hostile value.
inline void randomize(Parameters& p, Hostile& h) {
    p.inputSpace = h.choice(11);
    p.mode = h.choice(3);
    p.response = h.choice(2);
    p.hueRange = h.choice(2);
    p.hueLayout = h.choice(6);
    p.curveMode = h.choice(2);
    p.interpolation = h.choice(2);
    p.corvaSaturation = h.choice(2);

    // clang-format off
    float* floats[] = {&p.twistLow, &p.twistHigh, &p.fanLow, &p.fanHigh, &p.pivot, &p.lowAnchor,
                       &p.highAnchor, &p.lowShape, &p.highShape, &p.corvaOnset, &p.corvaCrest,
                       &p.corvaFold, &p.corvaCurl, &p.corvaReturn, &p.spinCohesion,
                       &p.spinCohesionHue, &p.spinCohesionWidth, &p.hueCenter, &p.hueWidth,
                       &p.hueFeather, &p.harmonyHalfWidth, &p.harmonySpread, &p.saturationGain,
                       &p.saturationSensitivity, &p.saturationScale, &p.changeRange,
                       &p.neutralFloor, &p.neutralFeather, &p.shadowFloor, &p.shadowFeather,
                       &p.skinToneWidth, &p.skinToneFeather, &p.protectedHueCenter,
                       &p.protectedHueWidth, &p.protectedHueFeather, &p.preserveLuminance,
                       &p.cleanWhites, &p.cleanWhitesStart, &p.cleanWhitesFeather, &p.cleanBlacks,
                       &p.cleanBlacksEnd, &p.cleanBlacksFeather, &p.rangeDesaturation,
                       &p.rangeDesaturationLow, &p.rangeDesaturationHigh,
                       &p.rangeDesaturationFeather, &p.lightnessFloor, &p.mix};
    // clang-format on
    for (float* f : floats) *f = h.field(*f);
    for (float& f : p.twistPoints) f = h.field(f);
    for (float& f : p.fanPoints) f = h.field(f);
    for (varnel::HueBand& band : p.namedHueRanges) {
        band.enabled = h.chance(0.5);
        band.center = h.field(band.center);
        band.halfWidth = h.field(band.halfWidth);
    }

    // clang-format off
    bool* switches[] = {&p.corvaEnabled, &p.spiralMode, &p.corvaTargetHue, &p.smoothCorvaTurn,
                        &p.protectCorvaDisplayGamut, &p.preserveHueOrder, &p.preserveSkinTones,
                        &p.protectCustomHue, &p.showAffectedColors, &p.rollbackVariant};
    // clang-format on
    for (bool* b : switches) *b = h.chance(0.5);
}

// Starting points: the three builds' settings with a grade that acts, so the
// random values reach the later stages.
inline Parameters startingPoint(Hostile& h) {
    Parameters p;
    switch (h.pick(3)) {
        case 0:
            p.twistLow = 40.0f;
            p.twistHigh = -60.0f;
            p.fanLow = 30.0f;
            p.fanHigh = -20.0f;
            p.saturationGain = 1.4f;
            break;
        case 1: p = rollbackBuild(); break;
        default:
            p = spiralBuild();
            p.spinCohesion = 0.5f;
            break;
    }
    p.preserveLuminance = 0.5f;
    p.cleanWhites = 0.3f;
    return p;
}

// Every field perturbed.
inline Parameters everyFieldHostile(Hostile& h) {
    Parameters p = startingPoint(h);
    randomize(p, h);
    return p;
}

// One to three fields changed from an acting grade, so most pixels are
// graded all the way through.
inline Parameters fewFieldsHostile(Hostile& h) {
    Parameters p = startingPoint(h);
    Parameters random = p;
    randomize(random, h);
    const int changes = 1 + h.pick(3);
    for (int c = 0; c < changes; ++c) {
        // Copy one field's bytes from the random record; the offsets are
        // those of whole fields, so every value stays a valid one.
        // clang-format off
        static const std::size_t kOffsets[] = {
            offsetof(Parameters, inputSpace), offsetof(Parameters, mode),
            offsetof(Parameters, response), offsetof(Parameters, hueRange),
            offsetof(Parameters, hueLayout), offsetof(Parameters, curveMode),
            offsetof(Parameters, interpolation), offsetof(Parameters, twistLow),
            offsetof(Parameters, twistHigh), offsetof(Parameters, fanLow),
            offsetof(Parameters, fanHigh), offsetof(Parameters, pivot),
            offsetof(Parameters, lowAnchor), offsetof(Parameters, highAnchor),
            offsetof(Parameters, lowShape), offsetof(Parameters, highShape),
            offsetof(Parameters, corvaSaturation), offsetof(Parameters, corvaOnset),
            offsetof(Parameters, corvaCrest), offsetof(Parameters, corvaFold),
            offsetof(Parameters, corvaCurl), offsetof(Parameters, corvaReturn),
            offsetof(Parameters, spinCohesion), offsetof(Parameters, spinCohesionHue),
            offsetof(Parameters, spinCohesionWidth), offsetof(Parameters, hueCenter),
            offsetof(Parameters, hueWidth), offsetof(Parameters, hueFeather),
            offsetof(Parameters, harmonyHalfWidth), offsetof(Parameters, harmonySpread),
            offsetof(Parameters, saturationGain), offsetof(Parameters, saturationSensitivity),
            offsetof(Parameters, saturationScale), offsetof(Parameters, changeRange),
            offsetof(Parameters, neutralFloor), offsetof(Parameters, neutralFeather),
            offsetof(Parameters, shadowFloor), offsetof(Parameters, shadowFeather),
            offsetof(Parameters, skinToneWidth), offsetof(Parameters, skinToneFeather),
            offsetof(Parameters, protectedHueCenter), offsetof(Parameters, protectedHueWidth),
            offsetof(Parameters, protectedHueFeather), offsetof(Parameters, preserveLuminance),
            offsetof(Parameters, cleanWhites), offsetof(Parameters, cleanWhitesStart),
            offsetof(Parameters, cleanWhitesFeather), offsetof(Parameters, cleanBlacks),
            offsetof(Parameters, cleanBlacksEnd), offsetof(Parameters, cleanBlacksFeather),
            offsetof(Parameters, rangeDesaturation), offsetof(Parameters, rangeDesaturationLow),
            offsetof(Parameters, rangeDesaturationHigh),
            offsetof(Parameters, rangeDesaturationFeather), offsetof(Parameters, lightnessFloor),
            offsetof(Parameters, mix)};
        // clang-format on
        const std::size_t at = kOffsets[h.pick(sizeof(kOffsets) / sizeof(kOffsets[0]))];
        std::memcpy(reinterpret_cast<char*>(&p) + at, reinterpret_cast<const char*>(&random) + at, 4);
    }
    if (h.chance(0.3)) p.showAffectedColors = true;
    if (h.chance(0.3)) p.hueLayout = 1 + h.pick(5);
    if (p.hueLayout == varnel::NamedHueRanges) {
        varnel::HueBand band = random.namedHueRanges[h.pick(8)];
        band.enabled = true;
        p.namedHueRanges[h.pick(8)] = band;
    }
    return p;
}

}  // namespace varnel::test
