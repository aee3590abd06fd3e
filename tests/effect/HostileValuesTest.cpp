// Hostile values from a host: every parameter of each build gets values of
// its type that no inspector would allow (NaN, infinities, huge numbers,
// numbers just outside the range, denormals, choice indices past the last
// option, INT_MIN and INT_MAX, booleans other than 0 and 1, empty and very
// long texts, keys at huge times), from a seeded generator so that a failure
// repeats. The inspector reacts, and tiles of a frame with ordinary,
// negative, huge, NaN and infinite pixels are rendered. Nothing may crash or
// touch memory outside an image (the sanitizer builds run this too), every
// action returns, and a finite source pixel always gives a finite output.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "effect/ParamNames.h"
#include "tests/effect/support/EffectUnderTest.h"
#include "tests/effect/support/Images.h"

namespace varnel::test {

namespace param = varnel::param;

namespace {

using host::ParamValue;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::uint32_t kSeed = 20261215;
constexpr int kRounds = 8;
constexpr OfxRectI kFrame{0, 0, 40, 24};

class Hostile {
public:
    explicit Hostile(std::uint32_t seed) : random_(seed) {}

    size_t pick(size_t count) { return static_cast<size_t>(random_() % count); }
    bool chance(int percent) { return static_cast<int>(random_() % 100) < percent; }

    double number(double lo, double hi) {
        // clang-format off
        const double values[] = {kNaN,        kInf,         -kInf,        1e30,   -1e30,  DBL_MAX, -DBL_MAX,
                                 DBL_MIN / 4, -DBL_MIN / 4, 4.9e-324,     0.0,    -0.0,   lo,      hi,
                                 std::nextafter(lo, -kInf), std::nextafter(hi, kInf), lo - 1.0, hi + 1.0,
                                 (lo + hi) / 2.0};
        // clang-format on
        return values[pick(std::size(values))];
    }

    int index(int options) {
        const int values[] = {-1, options, options + 1, INT_MIN, INT_MAX, 0, options - 1};
        return values[pick(std::size(values))];
    }

    int boolean() {
        const int values[] = {2, -1, 255, INT_MIN, INT_MAX, 0, 1};
        return values[pick(std::size(values))];
    }

    std::string text() {
        switch (pick(4)) {
            case 0: return "";
            case 1: return std::string(200000, 'x');
            case 2: return "%s%n%x%%%d";
            default: return std::string("\xff\xfe\x00tail", 7);
        }
    }

    double time() {
        const double values[] = {kNaN, kInf, -kInf, 1e300, -1e300, DBL_MAX, 0.0, 12.5};
        return values[pick(std::size(values))];
    }

    // A key time: any of the above a host's key list can order (not NaN).
    double keyTime() {
        const double values[] = {kInf, -kInf, 1e300, -1e300, DBL_MAX, -DBL_MAX, 0.0, 3.0};
        return values[pick(std::size(values))];
    }

    float pixelComponent() {
        // clang-format off
        const float values[] = {0.25f, 0.7f, -0.5f, -1e30f, 1e30f, FLT_MAX, -FLT_MAX, 1e-40f,
                                std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity(), 1.0f, 0.0f};
        // clang-format on
        return values[pick(std::size(values))];
    }

private:
    std::mt19937 random_;
};

// A hostile value of the parameter's type; nothing for parameters without a value.
std::optional<ParamValue> hostileValue(host::Param& p, Hostile& h) {
    const std::string& type = p.type();
    const host::PropertySet& props = p.properties();
    if (type == kOfxParamTypeDouble)
        return ParamValue(h.number(props.getDouble(kOfxParamPropMin), props.getDouble(kOfxParamPropMax)));
    if (type == kOfxParamTypeRGB) return ParamValue{h.number(0.0, 1.0), h.number(0.0, 1.0), h.number(0.0, 1.0)};
    if (type == kOfxParamTypeChoice) return ParamValue(h.index(props.dimension(kOfxParamPropChoiceOption)));
    if (type == kOfxParamTypeBoolean) return ParamValue(h.boolean());
    if (type == kOfxParamTypeInteger) return ParamValue(h.index(100));
    if (type == kOfxParamTypeString) return ParamValue(h.text());
    return std::nullopt;
}

// Stores the value as a faulty host would hand it over: sometimes as keys
// at huge times on a parameter that animates.
void storeHostile(host::Param& p, const ParamValue& value, Hostile& h) {
    if (p.animates() && h.chance(30)) {
        p.setUncheckedKey(h.keyTime(), value);
        if (h.chance(50)) p.setUncheckedKey(h.keyTime(), value);
    } else {
        p.setUncheckedValue(value);
    }
}

// A frame of every kind of pixel: ordinary, negative, huge, NaN and infinite
// components, in colour and in alpha.
std::shared_ptr<host::ImageBuffer> hostileFrame(Hostile& h) {
    auto image = colourChart(kFrame);
    for (int y = kFrame.y1; y < kFrame.y2; ++y)
        for (int x = kFrame.x1; x < kFrame.x2; ++x) {
            if (!h.chance(40)) continue;
            std::array<float, 4> p = image->pixel(x, y);
            p[h.pick(4)] = h.pixelComponent();
            if (h.chance(30)) p[h.pick(4)] = h.pixelComponent();
            image->setPixel(x, y, p);
        }
    return image;
}

bool allFinite(const std::array<float, 4>& p) {
    for (float c : p)
        if (!std::isfinite(c)) return false;
    return true;
}

class HostileValues : public testing::TestWithParam<BuildCase> {
protected:
    // One user edit of the parameter, at an ordinary or hostile time (the
    // statuses are checked from the host's record of changes).
    void notify(host::Instance& instance, const std::string& name, Hostile& h) {
        const double time = h.chance(50) ? 0.0 : h.time();
        instance.beginInstanceChanged(kOfxChangeUserEdited);
        instance.instanceChanged(kOfxTypeParameter, name, kOfxChangeUserEdited, time);
        instance.endInstanceChanged(kOfxChangeUserEdited);
    }

    void setEveryParameter(host::Instance& instance, Hostile& h) {
        for (const std::string& name : instance.paramNames()) {
            host::Param& p = instance.param(name);
            if (p.type() == kOfxParamTypePushButton) {
                if (h.chance(20)) instance.pressButton(name);
                continue;
            }
            const std::optional<ParamValue> value = hostileValue(p, h);
            if (!value) continue;
            storeHostile(p, *value, h);
            if (h.chance(40)) notify(instance, name, h);
        }
        instance.clipChanged("Source");
        // The timeline jumps to a huge or infinite time and back.
        instance.changeTime(h.keyTime());
        instance.changeTime(0.0);
    }

    // Renders the frame in four tiles: each render succeeds, every finite
    // source pixel of its tile is finite in the output, and nothing outside
    // the tiles is written.
    void renderTiles(host::Instance& instance, Hostile& h) {
        // Mostly a working input space, or every pixel would pass through.
        if (h.chance(75))
            instance.param(param::kInputSpace).setUncheckedValue(ParamValue(static_cast<int>(h.pick(10))));
        auto source = hostileFrame(h);
        auto output = filledImage(kFrame, kUntouched);
        instance.setClipImage("Source", source);
        instance.setClipImage("Output", output);
        const int midX = (kFrame.x1 + kFrame.x2) / 2, midY = (kFrame.y1 + kFrame.y2) / 2;
        const OfxRectI tiles[] = {{kFrame.x1, kFrame.y1, midX, midY},
                                  {midX, kFrame.y1, kFrame.x2, midY},
                                  {kFrame.x1, midY, midX, kFrame.y2},
                                  {midX, midY, kFrame.x2, kFrame.y2 - 1}};  // its last row stays unrendered
        for (const OfxRectI& tile : tiles) {
            host::RenderArgs args;
            args.window = tile;
            args.time = h.chance(70) ? 0.0 : h.time();
            const OfxStatus status = instance.render(args);
            EXPECT_EQ(status, kOfxStatOK) << "render at time " << args.time;
            if (status != kOfxStatOK) continue;
            for (int y = tile.y1; y < tile.y2; ++y)
                for (int x = tile.x1; x < tile.x2; ++x) {
                    if (!allFinite(source->pixel(x, y))) continue;
                    ASSERT_TRUE(allFinite(output->pixel(x, y)))
                        << "pixel " << x << ", " << y << " at time " << args.time << " graded to "
                        << output->pixel(x, y)[0] << ", " << output->pixel(x, y)[1] << ", " << output->pixel(x, y)[2]
                        << ", " << output->pixel(x, y)[3];
                }
        }
        for (int x = midX; x < kFrame.x2; ++x) ASSERT_EQ(output->pixel(x, kFrame.y2 - 1), kUntouched);
        EXPECT_EQ(instance.liveImageCount(), 0);
    }
};

TEST_P(HostileValues, NoHostileParameterValueHurtsTheInspectorOrARender) {
    for (int round = 0; round < kRounds; ++round) {
        const std::uint32_t seed = kSeed + static_cast<std::uint32_t>(round);
        SCOPED_TRACE("seed " + std::to_string(seed));
        Hostile h(seed);
        EffectUnderTest effect(GetParam());
        host::Instance& instance = effect.instance();
        setEveryParameter(instance, h);
        ASSERT_NO_FATAL_FAILURE(renderTiles(instance, h));
        for (const host::ChangeEvent& change : instance.changes())
            EXPECT_EQ(change.status, kOfxStatOK) << change.name << " (" << change.reason << ") at " << change.time;
        EXPECT_TRUE(effect.host().misuses().empty()) << effect.host().misuseReport();
    }
}

// A project saved with hostile values: the instance is created from them.
TEST_P(HostileValues, AnInstanceCreatedFromHostileSavedValuesRenders) {
    for (int round = 0; round < kRounds; ++round) {
        const std::uint32_t seed = kSeed + 1000u + static_cast<std::uint32_t>(round);
        SCOPED_TRACE("seed " + std::to_string(seed));
        Hostile h(seed);
        // The names and types come from an instance with the defaults.
        host::InstanceSetup setup;
        setup.unchecked = true;
        {
            EffectUnderTest plain(GetParam());
            for (const std::string& name : plain.instance().paramNames()) {
                host::Param& p = plain.instance().param(name);
                const bool persistent = !p.properties().has(kOfxParamPropPersistant) ||
                                        p.properties().getInt(kOfxParamPropPersistant) != 0;
                if (!persistent) continue;
                if (const std::optional<ParamValue> value = hostileValue(p, h)) setup.values[name] = *value;
            }
        }
        EffectUnderTest effect(GetParam(), EffectUnderTest::quietConfig(), setup);
        ASSERT_NO_FATAL_FAILURE(renderTiles(effect.instance(), h));
        EXPECT_TRUE(effect.host().misuses().empty()) << effect.host().misuseReport();
    }
}

// Render windows a host should never send, and a source smaller than the
// output: the render stays inside both images (the sanitizer builds check
// every access) and writes nothing outside the output's bounds.
TEST_P(HostileValues, HostileRenderWindowsStayInsideTheImages) {
    const OfxRectI windows[] = {{INT_MIN, INT_MIN, INT_MAX, INT_MAX},
                                {30, 20, 5, 5},
                                {-100, -100, 0, 0},
                                {kFrame.x2, 0, INT_MAX, kFrame.y2},
                                {0, 0, 1, INT_MAX}};
    EffectUnderTest effect(GetParam());
    host::Instance& instance = effect.instance();
    instance.param(param::kInputSpace).setValue(ParamValue(2));
    Hostile h(kSeed);
    auto source = std::make_shared<host::ImageBuffer>(OfxRectI{5, 4, 21, 15});
    const auto frame = hostileFrame(h);
    for (int y = 4; y < 15; ++y)
        for (int x = 5; x < 21; ++x) source->setPixel(x, y, frame->pixel(x, y));
    instance.setClipImage("Source", source);
    for (const OfxRectI& window : windows) {
        SCOPED_TRACE(std::to_string(window.x1) + ", " + std::to_string(window.y1) + ", " + std::to_string(window.x2) +
                     ", " + std::to_string(window.y2));
        auto output = filledImage(kFrame, kUntouched);
        instance.setClipImage("Output", output);
        host::RenderArgs args;
        args.window = window;
        args.renderScale = {kNaN, -kInf};
        EXPECT_EQ(instance.render(args), kOfxStatOK);
        for (int y = kFrame.y1; y < kFrame.y2; ++y)
            for (int x = kFrame.x1; x < kFrame.x2; ++x) {
                const bool inside = x >= window.x1 && x < window.x2 && y >= window.y1 && y < window.y2;
                if (inside) continue;
                ASSERT_EQ(output->pixel(x, y), kUntouched) << x << ", " << y;
            }
    }
    EXPECT_EQ(instance.liveImageCount(), 0);
    EXPECT_TRUE(effect.host().misuses().empty()) << effect.host().misuseReport();
}

// A host that reports a change at a time that is not a number or infinite:
// a picked chip cannot set a keyed angle there, as no key can sit at such a
// time; the action still succeeds and the chip goes back to the angle's hue.
TEST_P(HostileValues, AChipPickedAtATimeThatIsNoNumberWritesNoKey) {
    for (const double time : {kNaN, kInf, -kInf}) {
        SCOPED_TRACE(time);
        EffectUnderTest effect(GetParam());
        host::Instance& instance = effect.instance();
        instance.param(param::kHueCenter).setKey(0.0, ParamValue(40.0));
        instance.param(param::kHueCenter).setKey(10.0, ParamValue(80.0));
        instance.param(param::kHueCenterChip).setValue(ParamValue{0.1, 0.3, 0.9});
        instance.clearRecords();
        ASSERT_EQ(instance.beginInstanceChanged(kOfxChangeUserEdited), kOfxStatOK);
        EXPECT_EQ(instance.instanceChanged(kOfxTypeParameter, param::kHueCenterChip, kOfxChangeUserEdited, time),
                  kOfxStatOK);
        ASSERT_EQ(instance.endInstanceChanged(kOfxChangeUserEdited), kOfxStatOK);
        EXPECT_EQ(instance.param(param::kHueCenter).keyTimes(), (std::vector<double>{0.0, 10.0}));
        for (const host::ParamWrite& w : instance.paramWrites()) {
            EXPECT_NE(w.param, param::kHueCenter) << w.value;
        }
        EXPECT_TRUE(effect.host().misuses().empty()) << effect.host().misuseReport();
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, HostileValues, testing::ValuesIn(allBuilds()), buildCaseName);

}  // namespace
}  // namespace varnel::test
