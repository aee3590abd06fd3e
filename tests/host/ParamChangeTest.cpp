/*
 * Tests how parameter values and change notifications pass between the host and the fake plug-in:
 * values restored at creation, plug-in writes during actions, edit blocks from a button press,
 * delivery modes for plug-in edits, keyframes, time moves and clip changes. An instance records
 * its changes, writes and edit blocks. Tests call clearRecords() to drop what creation left, then
 * compare. The helpers reduce recorded events to name and reason pairs, so a whole sequence is
 * checked in order.
 */
#include <gtest/gtest.h>

#include "host/Clip.h"
#include "host/Param.h"
#include "tests/host/FakeSession.h"

namespace varnel::host::test {
namespace {

struct Change {
    std::string name;
    std::string reason;
};

std::vector<Change> changesOf(const Instance& instance) {
    std::vector<Change> result;
    for (const ChangeEvent& e : instance.changes()) result.push_back({e.name, e.reason});
    return result;
}

// The size check comes first so the loop never indexes past the recorded changes. The streamed i
// shows which position differs.
void expectChanges(const Instance& instance, const std::vector<Change>& expected) {
    const std::vector<Change> actual = changesOf(instance);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].name, expected[i].name) << i;
        EXPECT_EQ(actual[i].reason, expected[i].reason) << i;
    }
}

// Restored values replace the defaults only for gain and scenario; the other parameters keep their
// defaults, and the default of gain stays 1.0.
TEST(ParamChangeTest, AnInstanceStartsFromTheDefaultsAndTheRestoredValues) {
    FakeSession session;
    InstanceSetup setup;
    setup.values["gain"] = 2.5;
    setup.values["scenario"] = 3;
    Instance& instance = session.create(setup);
    ASSERT_EQ(instance.createStatus(), kOfxStatOK);
    EXPECT_EQ(instance.param("gain").value(), ParamValue(2.5));
    EXPECT_EQ(instance.param("scenario").value(), ParamValue(3));
    EXPECT_EQ(instance.param("threads").value(), ParamValue(4));
    EXPECT_EQ(instance.param("enabled").value(), ParamValue(true));
    EXPECT_EQ(instance.param("tint").value(), ParamValue({1.0, 1.0, 1.0}));
    EXPECT_EQ(instance.param("gain").defaultValue(), ParamValue(1.0));
    EXPECT_EQ(instance.param("status").properties().getString(kOfxPropType), kOfxTypeParameterInstance);
}

// status cannot be restored, so it throws a logic error. Text for the number gain and an option
// past the last one are values that do not fit, so they throw invalid_argument.
TEST(ParamChangeTest, OnlyPersistentParametersAndFittingValuesCanBeRestored) {
    FakeSession session;
    InstanceSetup status;
    status.values["status"] = "saved";
    EXPECT_THROW(session.create(status), std::logic_error);
    InstanceSetup text;
    text.values["gain"] = "loud";
    EXPECT_THROW(session.create(text), std::invalid_argument);
    InstanceSetup option;
    option.values["scenario"] = 7;  // seven options: 0 to 6
    EXPECT_THROW(session.create(option), std::invalid_argument);
}

TEST(ParamChangeTest, AWriteDuringCreationComesBackAsAPluginEdit) {
    HostConfig config;
    // The configured time 12 is what the plug-in sees at creation, in its message and in the write
    // record.
    config.currentTime = 12.0;
    FakeSession session(config);
    Instance& instance = session.create();
    EXPECT_EQ(session.messageTexts("fake.created"), (std::vector<std::string>{"time=12"}));
    const std::vector<ParamWrite> writes = instance.paramWrites();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].param, "status");
    EXPECT_EQ(writes[0].value, ParamValue("created"));
    // The write has no explicit time, sets no key, and the edit block -1 means it was made outside
    // any block.
    EXPECT_EQ(writes[0].action, kOfxActionCreateInstance);
    EXPECT_EQ(writes[0].currentTime, 12.0);
    EXPECT_FALSE(writes[0].time.has_value());
    EXPECT_FALSE(writes[0].keyed);
    EXPECT_EQ(writes[0].editBlock, -1);
    // Default delivery sends the creation write back as a plug-in edit at the current time, 12.
    expectChanges(instance, {{"status", kOfxChangePluginEdited}});
    EXPECT_EQ(instance.changes()[0].time, 12.0);
    EXPECT_EQ(instance.changes()[0].type, kOfxTypeParameter);
    EXPECT_TRUE(session.host.misuses().empty()) << session.host.misuseReport();
}

TEST(ParamChangeTest, APressedButtonWritesInOneNamedEditBlock) {
    FakeSession session;
    Instance& instance = session.create();
    // Dropping creation's records makes write and change indices start at 0 for the press.
    instance.clearRecords();
    ASSERT_EQ(instance.pressButton("trigger"), kOfxStatOK);

    const std::vector<EditBlock> blocks = instance.editBlocks();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].name, "Trigger Edit");
    EXPECT_TRUE(blocks[0].closed);
    const std::vector<ParamWrite> writes = instance.paramWrites();
    // Block writes hold indices into paramWrites: 0 is gain = 2.0 and 1 is status = "triggered".
    ASSERT_EQ(blocks[0].writes, (std::vector<int>{0, 1}));
    EXPECT_EQ(writes[0].param, "gain");
    EXPECT_EQ(writes[0].value, ParamValue(2.0));
    EXPECT_EQ(writes[1].value, ParamValue("triggered"));
    // The gain edit, sent back, makes the plug-in write the status once more,
    // outside the block.
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[2].value, ParamValue("gain 2"));
    EXPECT_EQ(writes[2].editBlock, -1);
    // The press comes first. The gain and status edits come back after it, and the gain change
    // makes the plug-in write status "gain 2", which comes back last.
    expectChanges(instance, {{"trigger", kOfxChangeUserEdited},
                             {"gain", kOfxChangePluginEdited},
                             {"status", kOfxChangePluginEdited},
                             {"status", kOfxChangePluginEdited}});
    EXPECT_EQ(instance.param("status").value(), ParamValue("gain 2"));
    // No time was set, so the press is reported at time 0.
    EXPECT_EQ(session.messageTexts("fake.trigger"), (std::vector<std::string>{"trigger pressed at 0"}));
    // The last message the plug-in sent is a warning aimed at the instance.
    const MessageRecord warning = session.host.messages().back();
    EXPECT_EQ(warning.type, kOfxMessageWarning);
    EXPECT_EQ(warning.target, "instance");
    EXPECT_TRUE(session.host.misuses().empty()) << session.host.misuseReport();
}

TEST(ParamChangeTest, PluginEditsComeBackAsTheDeliveryModeSays) {
    {
        HostConfig config;
        config.changeDelivery = ChangeDelivery::Manual;
        FakeSession session(config);
        Instance& instance = session.create();
        // In manual mode plug-in edits wait in a queue until deliverPendingChanges is called.
        EXPECT_EQ(instance.pendingChangeCount(), 1u);  // the status written at creation
        ASSERT_EQ(instance.deliverPendingChanges(), kOfxStatOK);
        instance.clearRecords();
        ASSERT_EQ(instance.pressButton("trigger"), kOfxStatOK);
        expectChanges(instance, {{"trigger", kOfxChangeUserEdited}});
        // Only the press is delivered at once; the gain and status edits are queued.
        EXPECT_EQ(instance.pendingChangeCount(), 2u);
        ASSERT_EQ(instance.deliverPendingChanges(), kOfxStatOK);
        // Delivering gain makes the plug-in write status again, and that edit is also delivered
        // before the call returns, leaving nothing queued.
        EXPECT_EQ(instance.pendingChangeCount(), 0u);
        expectChanges(instance, {{"trigger", kOfxChangeUserEdited},
                                 {"gain", kOfxChangePluginEdited},
                                 {"status", kOfxChangePluginEdited},
                                 {"status", kOfxChangePluginEdited}});
        EXPECT_EQ(instance.param("status").value(), ParamValue("gain 2"));
    }
    {
        // Sent back inside the write: the nested changes finish (and are
        // recorded) before the action that caused them.
        HostConfig config;
        config.changeDelivery = ChangeDelivery::Immediate;
        FakeSession session(config);
        Instance& instance = session.create();
        instance.clearRecords();
        ASSERT_EQ(instance.pressButton("trigger"), kOfxStatOK);
        // The gain write is delivered at once, and its handler writes status "gain 2", whose
        // change completes first. Then gain completes, then the block's status write, then the
        // press itself.
        expectChanges(instance, {{"status", kOfxChangePluginEdited},
                                 {"gain", kOfxChangePluginEdited},
                                 {"status", kOfxChangePluginEdited},
                                 {"trigger", kOfxChangeUserEdited}});
        // In this mode the block's status write comes after the nested "gain 2", so "triggered" is
        // the final value.
        EXPECT_EQ(instance.param("status").value(), ParamValue("triggered"));
        EXPECT_EQ(instance.pendingChangeCount(), 0u);
        EXPECT_TRUE(session.host.misuses().empty()) << session.host.misuseReport();
    }
}

TEST(ParamChangeTest, AnimatedValuesInterpolateBetweenKeys) {
    FakeSession session;
    InstanceSetup setup;
    setup.keys["gain"] = {{0.0, 1.0}, {10.0, 3.0}};
    setup.keys["threads"] = {{0.0, 2.0}, {10.0, 8.0}};
    Instance& instance = session.create(setup);
    Param& gain = instance.param("gain");
    EXPECT_EQ(gain.keyCount(), 2);
    EXPECT_EQ(gain.properties().getInt(kOfxParamPropIsAnimating), 1);
    // 2.5 is a quarter of the way from key 0 to key 10, so the value is 1 + 0.25 × (3 − 1) = 1.5.
    EXPECT_DOUBLE_EQ(gain.valueAt(2.5).asDouble(), 1.5);
    EXPECT_DOUBLE_EQ(gain.valueAt(-4.0).asDouble(), 1.0);              // held before the first key
    EXPECT_DOUBLE_EQ(gain.valueAt(40.0).asDouble(), 3.0);              // and after the last
    EXPECT_EQ(instance.param("threads").valueAt(9.0), ParamValue(2));  // whole numbers step
    EXPECT_EQ(instance.param("threads").valueAt(10.0), ParamValue(8));
    EXPECT_THROW(instance.param("status").setKey(1.0, "x"), std::logic_error);  // strings do not animate here
}

TEST(ParamChangeTest, AUserEditOfAnAnimatedValueSetsAKeyAtTheCurrentTime) {
    FakeSession session;
    InstanceSetup setup;
    setup.keys["gain"] = {{0.0, 1.0}, {10.0, 3.0}};
    Instance& instance = session.create(setup);
    session.host.setCurrentTime(5.0);
    // Because gain is animated, the edit adds a key (5, 4) instead of replacing the value.
    ASSERT_EQ(instance.userEdit("gain", 4.0), kOfxStatOK);
    Param& gain = instance.param("gain");
    EXPECT_EQ(gain.keyTimes(), (std::vector<double>{0.0, 5.0, 10.0}));
    // 7.5 lies halfway between keys (5, 4) and (10, 3), so the value is 3.5.
    EXPECT_DOUBLE_EQ(gain.valueAt(7.5).asDouble(), 3.5);
    EXPECT_EQ(instance.param("status").value(), ParamValue("gain 4"));  // the plug-in read it at the change's time
    // Index 0 holds the status change left by creation; index 1 is the gain edit, made at time 5.
    EXPECT_EQ(instance.changes()[1].time, 5.0);
}

TEST(ParamChangeTest, APluginWriteToAnAnimatedValueSetsAKeyAtTheChangeTime) {
    FakeSession session;
    InstanceSetup setup;
    setup.keys["gain"] = {{0.0, 1.0}, {10.0, 3.0}};
    Instance& instance = session.create(setup);
    instance.clearRecords();
    session.host.setCurrentTime(20.0);
    ASSERT_EQ(instance.pressButton("trigger"), kOfxStatOK);
    const ParamWrite write = instance.paramWrites()[0];
    EXPECT_EQ(write.param, "gain");
    ASSERT_TRUE(write.time.has_value());
    // The button's gain write takes the change time, 20, past the last key, so a third key is
    // added there.
    EXPECT_EQ(*write.time, 20.0);
    EXPECT_TRUE(write.keyed);
    EXPECT_EQ(instance.param("gain").keyTimes(), (std::vector<double>{0.0, 10.0, 20.0}));
    EXPECT_TRUE(session.host.misuses().empty()) << session.host.misuseReport();
}

TEST(ParamChangeTest, MovingTheTimeTellsTheAnimatedParameters) {
    FakeSession session;
    InstanceSetup setup;
    setup.keys["gain"] = {{0.0, 1.0}, {10.0, 3.0}};
    Instance& instance = session.create(setup);
    instance.clearRecords();
    ASSERT_EQ(instance.changeTime(7.0), kOfxStatOK);
    EXPECT_EQ(session.host.currentTime(), 7.0);
    // Only gain is animated, so only gain gets a time change. The plug-in then writes status with
    // gain at 7: 1 + 0.7 × 2 = 2.4.
    expectChanges(instance, {{"gain", kOfxChangeTime}, {"status", kOfxChangePluginEdited}});
    EXPECT_EQ(instance.changes()[0].time, 7.0);
    EXPECT_EQ(instance.param("status").value(), ParamValue("gain 2.4"));
}

TEST(ParamChangeTest, ThePluginChangesInterfacePropertiesOfItsInstance) {
    FakeSession session;
    Instance& instance = session.create();
    Param& tint = instance.param("tint");
    ASSERT_EQ(instance.userEdit("gain", 5.0), kOfxStatOK);
    // A gain of 5 makes the plug-in relabel tint and show it; a gain of 0 restores the label and
    // hides it again.
    EXPECT_EQ(tint.label(), "Tint (boosted)");
    EXPECT_FALSE(tint.secret());
    ASSERT_EQ(instance.userEdit("gain", 0.0), kOfxStatOK);
    EXPECT_EQ(tint.label(), "Tint");
    EXPECT_TRUE(tint.secret());
    // Four property writes: label and secret, once for each of the two edits.
    EXPECT_EQ(tint.properties().writes().size(), 4u);
    // The descriptor keeps its own label.
    EXPECT_EQ(session.plugin.contextDescriptor(kOfxImageEffectContextFilter).param("tint").label(), "Tint");
    EXPECT_TRUE(session.host.misuses().empty()) << session.host.misuseReport();
}

TEST(ParamChangeTest, ClipChangesReachThePlugin) {
    FakeSession session;
    Instance& instance = session.create();
    instance.clearRecords();
    // A clip change is recorded with the clip type and reaches the plug-in, which reports it in a
    // message.
    ASSERT_EQ(instance.clipChanged("Source"), kOfxStatOK);
    ASSERT_EQ(instance.changes().size(), 1u);
    EXPECT_EQ(instance.changes()[0].type, kOfxTypeClip);
    EXPECT_EQ(instance.changes()[0].name, "Source");
    EXPECT_EQ(session.messageTexts("fake.clip"), (std::vector<std::string>{"clip Source changed"}));
    // Mask is not a clip of the instance, so the lookup throws out_of_range.
    EXPECT_THROW(instance.clipChanged("Mask"), std::out_of_range);
}

TEST(ParamChangeTest, UnfitUserValuesAreTestErrors) {
    FakeSession session;
    Instance& instance = session.create();
    // Wrong kind of value, a fraction for an int, or one number for the three-part tint throw
    // invalid_argument. An unknown name throws out_of_range, and pressing a parameter that is not
    // a button throws a logic error.
    EXPECT_THROW(instance.userEdit("gain", "x"), std::invalid_argument);
    EXPECT_THROW(instance.userEdit("threads", 2.5), std::invalid_argument);
    EXPECT_THROW(instance.userEdit("tint", 1.0), std::invalid_argument);
    EXPECT_THROW(instance.userEdit("nothing", 1.0), std::out_of_range);
    EXPECT_THROW(instance.pressButton("gain"), std::logic_error);
}

}  // namespace
}  // namespace varnel::host::test
