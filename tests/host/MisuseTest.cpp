/*
 * Tests that the host records each rule the plug-in or caller breaks as a Misuse, answers with the
 * suite's error status where one applies, and carries on. Most tests use FakeSession with a quiet
 * config, so misuses are collected instead of printed, then read host.misuses() in the order they
 * were made. The mutex test drives the multi-thread suite directly on two threads.
 */
#include <gtest/gtest.h>

#include <thread>

#include "host/Clip.h"
#include "host/Param.h"
#include "host/suites/Suites.h"
#include "tests/host/FakeSession.h"

namespace varnel::host::test {
namespace {

// Checks for a substring, so the expected text can be a fragment of a longer message.
bool mentions(const Misuse& misuse, const std::string& text) { return misuse.message.find(text) != std::string::npos; }

HostConfig quiet() {
    HostConfig config;
    config.printMisuses = false;
    return config;
}

// Pairs a scenario with the text that the single misuse of its render must contain.
struct ScenarioCase {
    FakeScenario scenario;
    const char* expected;
};

// The scenario is chosen by restoring the "scenario" parameter, so each case needs a fresh
// session. The render still returns OK, because a misuse is recorded, not raised.
TEST(MisuseTest, EveryBrokenRuleIsRecordedAndTheHostCarriesOn) {
    const std::vector<ScenarioCase> cases = {
        {LeakImage, "image of clip Source at time 0 fetched in OfxImageEffectActionRender was not released"},
        {WrongType, "of type string, not int"},
        {BadIndex, "index out of range for dimension 2"},
        {ReadOnlyWrite, "the property is read-only"},
        {UnknownHandle, "unknown property set handle"},
        {WriteInRender, "paramSetValue on parameter gain during OfxImageEffectActionRender"},
    };
    for (const ScenarioCase& c : cases) {
        SCOPED_TRACE(c.expected);
        std::vector<Misuse> reported;
        HostConfig config = quiet();
        // The callback must get the same misuse as the host's log; this is checked after the
        // render.
        config.onMisuse = [&](const Misuse& m) { reported.push_back(m); };
        InstanceSetup setup;
        setup.values["scenario"] = static_cast<int>(c.scenario);
        FakeSession session(config);
        Instance& instance = session.create(setup);
        // Both clips get a 2 × 2 image so the render can fetch Source and Output.
        instance.setClipImage("Source", std::make_shared<ImageBuffer>(OfxRectI{0, 0, 2, 2}));
        instance.setClipImage("Output", std::make_shared<ImageBuffer>(OfxRectI{0, 0, 2, 2}));
        RenderArgs args;
        args.window = {0, 0, 2, 2};
        EXPECT_EQ(instance.render(args), kOfxStatOK);

        const std::vector<Misuse> misuses = session.host.misuses();
        ASSERT_EQ(misuses.size(), 1u) << session.host.misuseReport();
        EXPECT_TRUE(mentions(misuses[0], c.expected)) << misuses[0].message;
        EXPECT_EQ(misuses[0].action, kOfxImageEffectActionRender);
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported[0].message, misuses[0].message);
        EXPECT_EQ(instance.liveImageCount(), 0);  // whatever was left is taken back
        // In the leak case Output was fetched first and released; the Source fetch was never
        // released.
        if (c.scenario == LeakImage) {
            const std::vector<ImageFetch> fetches = instance.imageFetches();
            ASSERT_EQ(fetches.size(), 2u);
            EXPECT_TRUE(fetches[0].released);   // Output
            EXPECT_FALSE(fetches[1].released);  // Source
        }
        // Only WriteInRender tries to write gain, and the refused write leaves it at its default
        // of 1.0.
        EXPECT_EQ(instance.param("gain").value(), ParamValue(1.0));  // a refused write changes nothing
        EXPECT_NE(session.host.misuseReport().find(c.expected), std::string::npos);

        // After a clear and a switch to Normal, a second render on the same instance must add no
        // misuse, which shows the instance still works.
        session.host.clearMisuses();
        instance.param("scenario").setValue(static_cast<int>(Normal));
        EXPECT_EQ(instance.render(args), kOfxStatOK);
        EXPECT_TRUE(session.host.misuses().empty()) << session.host.misuseReport();
    }
}

// Handles taken before destroy are no longer known afterwards. properties() throws a test error
// and is not recorded, so only the two suite calls add misuses.
TEST(MisuseTest, HandlesOfADestroyedInstanceAreUnknown) {
    FakeSession session(quiet());
    Instance& instance = session.create();
    const OfxPropertySetHandle props = instance.properties().handle();
    const OfxParamHandle gain = instance.param("gain").handle();
    ASSERT_EQ(instance.destroy(), kOfxStatOK);
    EXPECT_THROW(instance.properties(), std::logic_error);
    char* type = nullptr;
    double value = 0.0;
    EXPECT_EQ(suites::propertySuite()->propGetString(props, kOfxPropType, 0, &type), kOfxStatErrBadHandle);
    EXPECT_EQ(suites::parameterSuite()->paramGetValue(gain, &value), kOfxStatErrBadHandle);
    const std::vector<Misuse> misuses = session.host.misuses();
    ASSERT_EQ(misuses.size(), 2u);
    EXPECT_TRUE(mentions(misuses[0], "unknown property set handle"));
    EXPECT_TRUE(mentions(misuses[1], "unknown parameter handle"));
}

// Writing a descriptor's property after describe is refused with a value error, and the label
// keeps its described value "Fake Effect".
TEST(MisuseTest, ADescriptorIsReadOnlyOutsideItsDescribeAction) {
    FakeSession session(quiet());
    const OfxPropertySetHandle props = session.plugin.descriptor().properties().handle();
    EXPECT_EQ(suites::propertySuite()->propSetString(props, kOfxPropLabel, 0, "Late"), kOfxStatErrValue);
    EXPECT_EQ(session.plugin.descriptor().properties().getString(kOfxPropLabel), "Fake Effect");
    ASSERT_EQ(session.host.misuses().size(), 1u);
    EXPECT_TRUE(mentions(session.host.misuses()[0], "outside its describe action"));
}

// Outside any action a value write fails, and an edit block cannot be opened. Because the begin
// was refused, the end finds no open block. Descriptor parameters hold no values, so reading one
// is a bad handle. That makes four misuses, in call order.
TEST(MisuseTest, ParameterRulesOutsideTheActionsThatAllowThem) {
    FakeSession session(quiet());
    Instance& instance = session.create();
    const OfxParameterSuiteV1* params = suites::parameterSuite();
    EXPECT_EQ(params->paramSetValue(instance.param("gain").handle(), 5.0), kOfxStatFailed);
    EXPECT_EQ(params->paramEditBegin(instance.paramSetHandle(), "Outside"), kOfxStatFailed);
    EXPECT_EQ(params->paramEditEnd(instance.paramSetHandle()), kOfxStatFailed);
    double value = 0.0;
    const OfxParamHandle descriptorGain =
        session.plugin.contextDescriptor(kOfxImageEffectContextFilter).param("gain").handle();
    EXPECT_EQ(params->paramGetValue(descriptorGain, &value), kOfxStatErrBadHandle);
    EXPECT_EQ(instance.param("gain").value(), ParamValue(1.0));
    const std::vector<Misuse> misuses = session.host.misuses();
    ASSERT_EQ(misuses.size(), 4u) << session.host.misuseReport();
    EXPECT_TRUE(mentions(misuses[0], "paramSetValue on parameter gain outside any action"));
    EXPECT_TRUE(mentions(misuses[1], "outside an instance-changed action"));
    EXPECT_TRUE(mentions(misuses[2], "paramEditEnd without an open edit block"));
    EXPECT_TRUE(mentions(misuses[3], "descriptors hold no values"));
}

TEST(MisuseTest, ImagesAndMemoryMustBeGivenBackOnce) {
    FakeSession session(quiet());
    Instance& instance = session.create();
    instance.setClipImage("Source", std::make_shared<ImageBuffer>(OfxRectI{0, 0, 1, 1}));
    const OfxImageEffectSuiteV1* effects = suites::imageEffectSuite();
    OfxPropertySetHandle image = nullptr;
    // A null region with time 0 asks for the whole Source image, which makes the one handle
    // released below.
    ASSERT_EQ(effects->clipGetImage(instance.clip("Source").handle(), 0.0, nullptr, &image), kOfxStatOK);
    EXPECT_EQ(effects->clipReleaseImage(image), kOfxStatOK);
    // A second release of the same handle is refused, because the host already took it back.
    EXPECT_EQ(effects->clipReleaseImage(image), kOfxStatErrBadHandle);
    int stack = 0;
    // The address of a stack variable was never given by memoryAlloc, so freeing it is refused.
    EXPECT_EQ(suites::memorySuite()->memoryFree(&stack), kOfxStatErrBadHandle);
    const std::vector<Misuse> misuses = session.host.misuses();
    ASSERT_EQ(misuses.size(), 2u) << session.host.misuseReport();
    EXPECT_TRUE(mentions(misuses[0], "no image the host handed out"));
    EXPECT_TRUE(mentions(misuses[1], "which memoryAlloc did not give"));
}

TEST(MisuseTest, AMutexIsUnlockedOnlyByItsOwner) {
    Host host(quiet());
    const OfxMultiThreadSuiteV1* mt = suites::multiThreadSuite();
    OfxMutexHandle mutex = nullptr;
    // A lock count of 1 makes the mutex locked by its creator from the start.
    ASSERT_EQ(mt->mutexCreate(&mutex, 1), kOfxStatOK);  // created locked by this thread
    OfxStatus otherTry = kOfxStatOK, otherUnlock = kOfxStatOK;
    // Another thread can neither take the mutex nor unlock it, because only the owner may unlock
    // it.
    std::thread other([&] {
        otherTry = mt->mutexTryLock(mutex);
        otherUnlock = mt->mutexUnLock(mutex);
    });
    other.join();
    EXPECT_EQ(otherTry, kOfxStatFailed);
    EXPECT_EQ(otherUnlock, kOfxStatErrValue);
    // The owner locks again, so two unlocks bring the count to zero and a third finds it already
    // unlocked.
    EXPECT_EQ(mt->mutexLock(mutex), kOfxStatOK);  // recursive for its owner
    EXPECT_EQ(mt->mutexUnLock(mutex), kOfxStatOK);
    EXPECT_EQ(mt->mutexUnLock(mutex), kOfxStatOK);
    EXPECT_EQ(mt->mutexUnLock(mutex), kOfxStatErrValue);
    EXPECT_EQ(mt->mutexDestroy(mutex), kOfxStatOK);
    // After destroy the handle is unknown, and the live count drops to zero.
    EXPECT_EQ(mt->mutexLock(mutex), kOfxStatErrBadHandle);
    EXPECT_EQ(host.misuses().size(), 3u) << host.misuseReport();
    EXPECT_EQ(host.liveMutexes(), 0u);
}

}  // namespace
}  // namespace varnel::host::test
