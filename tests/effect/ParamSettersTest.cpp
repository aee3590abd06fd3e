// The write-if-changed setters, run by the probe bundle inside an
// instance-changed action: which values they write, how (plain value or
// key), and that each write comes back from the host as a plug-in edit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effect/ParamNames.h"
#include "engine/HueSwatch.h"
#include "tests/effect/support/Probe.h"

namespace varnel::test {

namespace param = varnel::param;

namespace {

// Every test here runs against the first entry of allBuilds() only; the setters are not repeated
// for each build as the render suites are.
const BuildCase& hueTwistBuild() { return allBuilds()[0]; }

// The plug-in's writes of one parameter since the records were cleared.
std::vector<host::ParamWrite> writesOf(host::Instance& instance, const std::string& param) {
    // Keeps the recorded writes of one parameter in the order the host logged them. The tests call
    // clearRecords just before the command, so the size of this vector is the number of writes
    // that one command caused.
    std::vector<host::ParamWrite> writes;
    for (const host::ParamWrite& w : instance.paramWrites())
        if (w.param == param) writes.push_back(w);
    return writes;
}

// True on the first change event that is a parameter change for this name with the plug-in-edited
// reason. A write the host reported for another reason, or not at all, gives false.
bool cameBackAsPluginEdit(host::Instance& instance, const std::string& param) {
    for (const host::ChangeEvent& c : instance.changes())
        if (c.type == kOfxTypeParameter && c.name == param && c.reason == kOfxChangePluginEdited) return true;
    return false;
}

// A probe command: its verb, the parameter it acts on, then its arguments.
std::string probeCommand(const char* verb, const std::string& param, const std::string& arguments) {
    // For example, verb "chip", a chip parameter and "143" give "chip <name> 143". With empty
    // arguments the text ends in a blank after the name, which the last string test sends to set
    // an empty text.
    return std::string(verb) + " " + param + " " + arguments;
}

// current is seeded as a plain value. newAngle stays text so that "nan" and "inf" reach the
// probe's parser unchanged. written says whether exactly one write is expected.
struct AngleCase {
    double current;
    const char* newAngle;  // as the probe command reads it
    bool written;
};

// The cases fix a tolerance of 0.001 on the difference taken modulo 360. From 10, 10.0009 is
// 0.0009 off and is not written, but 10.0011 is written. From 0, 359.9996 is 0.0004 short of a
// turn and is not written, but 359.998 is 0.002 short and is written. 350 and -10 are the same
// angle.
TEST(SetHueAngle, WritesOnlyAnglesThatDifferModulo360) {
    const AngleCase cases[] = {
        {0.0, "359.9996", false},  // 0.0004 short of a whole turn
        {0.0, "360", false},       // the same angle
        {0.0, "720.0008", false},  // two turns and 0.0008
        {350.0, "-10", false},     // the same angle, written another way
        {10.0, "10.0009", false},  // within 0.001
        {10.0, "10.0011", true},   // just beyond
        {10.0, "190", true},       // half a turn
        {0.0, "359.998", true},    // 0.002 short of a whole turn
        {45.0, "nan", false},      // not an angle
        {45.0, "inf", false},
    };
    for (const AngleCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + " -> " + c.newAngle);
        // A fresh probe per case, so neither records nor values carry over between cases.
        Probe probe(hueTwistBuild());
        // The seeding write happens before clearRecords, so it is not counted as a write by the
        // setter.
        probe.instance().param(param::kHueCenter).setValue(c.current);
        probe.instance().clearRecords();
        // The trailing " 0" is the time argument, so each angle is compared with the value at time
        // 0.
        ASSERT_EQ(probe.command(probeCommand("hueAngle", param::kHueCenter, std::string(c.newAngle) + " 0")),
                  kOfxStatOK);
        const std::vector<host::ParamWrite> writes = writesOf(probe.instance(), param::kHueCenter);
        // ASSERT rather than EXPECT, because writes[0] is read below only when exactly one write
        // exists.
        ASSERT_EQ(writes.size(), c.written ? 1u : 0u);
        if (!c.written) {
            // A skipped write leaves the stored value bit-for-bit as seeded, so 350 is not
            // rewritten as -10 either.
            EXPECT_EQ(probe.instance().param(param::kHueCenter).value().asDouble(), c.current);
            continue;
        }
        // The written value is the angle as given, not wrapped into one turn. For example, 190 is
        // stored as 190.
        EXPECT_EQ(writes[0].value.asDouble(), std::strtod(c.newAngle, nullptr));
        EXPECT_FALSE(writes[0].time.has_value()) << "an angle without keys is set as a plain value";
        EXPECT_EQ(writes[0].action, kOfxActionInstanceChanged);
        EXPECT_TRUE(cameBackAsPluginEdit(probe.instance(), param::kHueCenter));
        EXPECT_TRUE(probe.host().misuses().empty()) << probe.host().misuseReport();
    }
}

// Keys at 0 (30) and 20 (50) make the angle animated. 100 at time 10 differs from the value there,
// so the setter adds a key at 10 instead of replacing the curve, and the outer keys keep their
// values.
TEST(SetHueAngle, AnimatedAngleGetsAKeyAtTheTime) {
    Probe probe(hueTwistBuild());
    host::Param& angle = probe.instance().param(param::kProtectedHueCenter);
    angle.setKey(0.0, 30.0);
    angle.setKey(20.0, 50.0);
    probe.instance().clearRecords();
    // At time 10 the angle is between its keys; a new angle there is keyed.
    ASSERT_EQ(probe.command(probeCommand("hueAngle", param::kProtectedHueCenter, "100 10")), kOfxStatOK);
    const std::vector<host::ParamWrite> writes = writesOf(probe.instance(), param::kProtectedHueCenter);
    ASSERT_EQ(writes.size(), 1u);
    ASSERT_TRUE(writes[0].time.has_value());
    EXPECT_EQ(*writes[0].time, 10.0);
    EXPECT_TRUE(writes[0].keyed);
    // Key times come back sorted, so the new key sits between the two existing ones.
    EXPECT_EQ(angle.keyTimes(), (std::vector<double>{0.0, 10.0, 20.0}));
    EXPECT_EQ(angle.valueAt(10.0).asDouble(), 100.0);
    EXPECT_EQ(angle.valueAt(0.0).asDouble(), 30.0);
    EXPECT_TRUE(cameBackAsPluginEdit(probe.instance(), param::kProtectedHueCenter));
}

// With keys 0 at 0 and 100 at 10, the command at time 10 finds 100 already there and writes
// nothing. The same angle at time 0 differs from the value 0 there and is written once. This shows
// the comparison uses the command's time, not the instance's current time.
TEST(SetHueAngle, ComparesWithTheValueAtTheTime) {
    Probe probe(hueTwistBuild());
    host::Param& angle = probe.instance().param(param::kHueCenter);
    angle.setKey(0.0, 0.0);
    angle.setKey(10.0, 100.0);
    probe.instance().clearRecords();
    // 100 is the value at time 10 (not at the current time 0): nothing to write.
    ASSERT_EQ(probe.command(probeCommand("hueAngle", param::kHueCenter, "100 10")), kOfxStatOK);
    EXPECT_TRUE(writesOf(probe.instance(), param::kHueCenter).empty());
    ASSERT_EQ(probe.command(probeCommand("hueAngle", param::kHueCenter, "100 0")), kOfxStatOK);
    EXPECT_EQ(writesOf(probe.instance(), param::kHueCenter).size(), 1u);
}

// offset is added to the swatch colour per channel to seed the chip before the command.
struct ChipCase {
    const char* what;
    double offset[3];  // from the swatch, per channel
    bool written;
};

// Per channel, the tolerance is 0.002. An offset of 0.0019 in every channel is not written, while
// 0.0021 in any single channel is enough for one write.
TEST(SetChipFromHue, WritesWhenAChannelIsOffByMoreThanTwoThousandths) {
    const ChipCase cases[] = {
        {"exact", {0, 0, 0}, false},        {"within tolerance", {0.0019, -0.0019, 0.0019}, false},
        {"red off", {0.0021, 0, 0}, true},  {"green off", {0, -0.0021, 0}, true},
        {"blue off", {0, 0, 0.0021}, true}, {"far off", {0.5, 0.2, -0.3}, true},
    };
    const float hue = 143.0f;
    // The expected chip colour comes from hueSwatchColor at the same hue the command passes, so an
    // exact match means nothing to write.
    const varnel::Float3 swatch = varnel::hueSwatchColor(hue);
    for (const ChipCase& c : cases) {
        SCOPED_TRACE(c.what);
        Probe probe(hueTwistBuild());
        // This is the chip parameter of band 3, built by hueBandParamName.
        const std::string chipName = hueBandParamName(3, param::kHueBandChip);
        host::Param& chip = probe.instance().param(chipName);
        const double start[3] = {swatch.x + c.offset[0], swatch.y + c.offset[1], swatch.z + c.offset[2]};
        chip.setValue(host::ParamValue{start[0], start[1], start[2]});
        probe.instance().clearRecords();
        ASSERT_EQ(probe.command(probeCommand("chip", chipName, "143")), kOfxStatOK);
        const std::vector<host::ParamWrite> writes = writesOf(probe.instance(), chipName);
        ASSERT_EQ(writes.size(), c.written ? 1u : 0u);
        const std::vector<double> now = chip.value().numbers();
        if (c.written) {
            // After a write, the chip holds the swatch exactly, not the seeded colour nudged
            // toward it.
            EXPECT_EQ(now, (std::vector<double>{swatch.x, swatch.y, swatch.z}));
            EXPECT_TRUE(cameBackAsPluginEdit(probe.instance(), chipName));
        } else {
            // Without a write, the seeded colour and its small offsets are kept.
            EXPECT_EQ(now, (std::vector<double>{start[0], start[1], start[2]}));
        }
    }
}

// Only red holds NaN, and green and blue match the swatch. One write follows, so a NaN channel
// counts as off rather than as within tolerance.
TEST(SetChipFromHue, ChipHoldingNanIsRepaired) {
    Probe probe(hueTwistBuild());
    host::Param& chip = probe.instance().param(param::kProtectedHueChip);
    const varnel::Float3 swatch = varnel::hueSwatchColor(45.0f);
    chip.setValue(host::ParamValue{std::nan(""), swatch.y, swatch.z});
    probe.instance().clearRecords();
    ASSERT_EQ(probe.command(probeCommand("chip", param::kProtectedHueChip, "45")), kOfxStatOK);
    ASSERT_EQ(writesOf(probe.instance(), param::kProtectedHueChip).size(), 1u);
    EXPECT_EQ(chip.value().numbers(), (std::vector<double>{swatch.x, swatch.y, swatch.z}));
}

// No value is seeded; the chip starts at its 45-degree definition. 405 and -315 write nothing,
// while 225, half a turn away, writes once.
TEST(SetChipFromHue, AnyTurnOfTheHueGivesTheSameSwatch) {
    Probe probe(hueTwistBuild());
    probe.instance().clearRecords();
    // The chip shows 45 degrees from its definition; 405 and -315 are 45 too.
    ASSERT_EQ(probe.command(probeCommand("chip", param::kHueCenterChip, "405")), kOfxStatOK);
    ASSERT_EQ(probe.command(probeCommand("chip", param::kHueCenterChip, "-315")), kOfxStatOK);
    EXPECT_TRUE(writesOf(probe.instance(), param::kHueCenterChip).empty());
    ASSERT_EQ(probe.command(probeCommand("chip", param::kHueCenterChip, "225")), kOfxStatOK);
    EXPECT_EQ(writesOf(probe.instance(), param::kHueCenterChip).size(), 1u);
}

TEST(SetStringIfChanged, WritesOnlyADifferentText) {
    Probe probe(hueTwistBuild());
    const std::string current = probe.instance().param(param::kPluginInfo).value().asString();
    // A non-empty starting text makes both the equal and the changed comparisons meaningful.
    ASSERT_FALSE(current.empty());
    probe.instance().clearRecords();

    ASSERT_EQ(probe.command(probeCommand("text", param::kPluginInfo, current)), kOfxStatOK);
    EXPECT_TRUE(writesOf(probe.instance(), param::kPluginInfo).empty()) << "the same text is not written again";

    // Comparison is exact text: one added blank is enough to write.
    ASSERT_EQ(probe.command(probeCommand("text", param::kPluginInfo, current + " ")), kOfxStatOK);
    ASSERT_EQ(writesOf(probe.instance(), param::kPluginInfo).size(), 1u) << "a trailing blank is a different text";
    EXPECT_EQ(probe.instance().param(param::kPluginInfo).value().asString(), current + " ");
    EXPECT_TRUE(cameBackAsPluginEdit(probe.instance(), param::kPluginInfo));

    // Records are not cleared between commands, so the count is cumulative. The empty text is the
    // second write, and it is stored as empty.
    ASSERT_EQ(probe.command(probeCommand("text", param::kPluginInfo, "")), kOfxStatOK);
    EXPECT_EQ(writesOf(probe.instance(), param::kPluginInfo).size(), 2u);
    EXPECT_EQ(probe.instance().param(param::kPluginInfo).value().asString(), "");
    EXPECT_TRUE(probe.host().misuses().empty()) << probe.host().misuseReport();
}

}  // namespace
}  // namespace varnel::test
