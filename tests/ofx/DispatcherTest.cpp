// Routing of the host's actions to the factory and to the effect instance.
#include "LoadedHost.h"

#include <functional>
#include <new>
#include <stdexcept>

namespace varnel::test {
namespace {

using fakehost::Host;
using fakehost::PropertySet;
using testplugin::recorder;

// The expected call list starts with "first.load", a call this body never makes, so the list also
// records loads made before the body runs. The second plug-in is then driven through its own main
// entry: load, describe and unload. The labels set by the describe hook must appear on the
// descriptor's property set.
TEST_F(LoadedHost, DescribeReachesTheFactoryOfThatRecord) {
    fakehost::Effect& descriptor = host_.makeEffect();
    // The hook runs inside the describe action, so it must be set before the entry call for its
    // three labels to reach the descriptor handle.
    recorder.onDescribe = [](OFX::ImageEffectDescriptor& d) { d.setLabels("Long", "Short", "Longer"); };
    // The second plug-in loads through its own entry; the suites are shared.
    ASSERT_EQ(testplugin::secondPlugin().mainEntry(kOfxActionLoad, nullptr, nullptr, nullptr), kOfxStatOK);
    EXPECT_EQ(testplugin::secondPlugin().mainEntry(kOfxActionDescribe, Host::handleOf(descriptor), nullptr, nullptr),
              kOfxStatOK);
    EXPECT_EQ(testplugin::secondPlugin().mainEntry(kOfxActionUnload, nullptr, nullptr, nullptr), kOfxStatOK);
    // The whole vector is compared, so it checks both the order of the four calls and that no
    // other call was recorded.
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"first.load", "second.load", "second.describe", "second.unload"}));
    EXPECT_EQ(descriptor.props.getString(kOfxPropLabel), "Long");
    EXPECT_EQ(descriptor.props.getString(kOfxPropShortLabel), "Short");
    EXPECT_EQ(descriptor.props.getString(kOfxPropLongLabel), "Longer");
}

// Each case uses a fresh descriptor. The third context name is not one the library maps, so it
// expects eContextNone while the action still returns kOfxStatOK: an unrecognised context does not
// fail describe-in-context.
TEST_F(LoadedHost, DescribeInContextPassesTheContext) {
    struct Case {
        const char* name;
        OFX::ContextEnum expected;
    } cases[] = {{kOfxImageEffectContextFilter, OFX::eContextFilter},
                 {kOfxImageEffectContextGeneral, OFX::eContextGeneral},
                 {"OfxImageEffectContextFuture", OFX::eContextNone}};
    for (const Case& c : cases) {
        fakehost::Effect& descriptor = host_.makeEffect();
        PropertySet in;
        // Only the context is supplied in the in-arguments; no other property is needed for this
        // action here.
        in.values[kOfxImageEffectPropContext] = {std::string(c.name)};
        EXPECT_EQ(run(kOfxImageEffectActionDescribeInContext, Host::handleOf(descriptor), &in), kOfxStatOK);
        EXPECT_EQ(recorder.context, c.expected) << c.name;
    }
}

// The instance pointer lives in the effect's kOfxPropInstanceData. Creating sets it to a non-null
// value, and destroying deletes the instance and writes null back.
TEST_F(LoadedHost, CreateStoresTheInstanceAndDestroyDeletesIt) {
    fakehost::Effect& e = host_.makeEffect(kOfxImageEffectContextGeneral);
    ASSERT_EQ(run(kOfxActionCreateInstance, Host::handleOf(e)), kOfxStatOK);
    EXPECT_EQ(recorder.context, OFX::eContextGeneral);
    EXPECT_NE(e.props.getPointer(kOfxPropInstanceData), nullptr);
    EXPECT_EQ(instanceOf(e).getContext(), OFX::eContextGeneral);

    ASSERT_EQ(run(kOfxActionDestroyInstance, Host::handleOf(e)), kOfxStatOK);
    EXPECT_EQ(recorder.effectsDestroyed, 1);
    EXPECT_EQ(e.props.getPointer(kOfxPropInstanceData), nullptr);
    // A second destroy finds no instance: a bad handle, not a double delete.
    EXPECT_EQ(run(kOfxActionDestroyInstance, Host::handleOf(e)), kOfxStatErrBadHandle);
    // The count stays at 1, so the second destroy deleted nothing.
    EXPECT_EQ(recorder.effectsDestroyed, 1);
}

// Each failure is injected through the create hook. A library suite exception keeps its status,
// and std::bad_alloc becomes kOfxStatErrMemory.
TEST_F(LoadedHost, AFailedConstructionLeavesNoInstanceBehind) {
    struct Case {
        const char* what;
        std::function<void()> fail;
        OfxStatus expected;
    } cases[] = {
        {"missing parameter", [] { throw OFX::Exception::Suite(kOfxStatErrUnknown); }, kOfxStatErrUnknown},
        {"allocation", [] { throw std::bad_alloc(); }, kOfxStatErrMemory},
    };
    for (const Case& c : cases) {
        // The hook stays set after an iteration, so each case overwrites the previous one's.
        recorder.onCreateInstance = c.fail;
        fakehost::Effect& e = host_.makeEffect();
        EXPECT_EQ(run(kOfxActionCreateInstance, Host::handleOf(e)), c.expected) << c.what;
        // The instance-data property is not even created, so nothing half-built is stored on the
        // effect.
        EXPECT_FALSE(e.props.has(kOfxPropInstanceData)) << c.what;
        // Rendering that effect reports a bad handle, which shows that no instance is reachable
        // after the failure.
        EXPECT_EQ(run(kOfxImageEffectActionRender, Host::handleOf(e)), kOfxStatErrBadHandle) << c.what;
    }
}

// The property type chooses between the parameter handler and the clip handler. The reason string
// maps to a library enum, and an unrecognised reason maps to a plug-in edit. Time, render scale
// and name must pass through unchanged in every case.
TEST_F(LoadedHost, InstanceChangedReachesParamOrClipHandlerWithReasonAndTime) {
    fakehost::Effect& e = createdEffect();
    struct Case {
        const char* type;
        const char* reason;
        const char* handler;
        OFX::InstanceChangeReason expected;
    } cases[] = {
        {kOfxTypeParameter, kOfxChangeUserEdited, "effect.changedParam", OFX::eChangeUserEdit},
        {kOfxTypeParameter, kOfxChangePluginEdited, "effect.changedParam", OFX::eChangePluginEdit},
        {kOfxTypeParameter, kOfxChangeTime, "effect.changedParam", OFX::eChangeTime},
        // A reason the library does not know never counts as a user's edit.
        {kOfxTypeParameter, "OfxChangeSomethingElse", "effect.changedParam", OFX::eChangePluginEdit},
        {kOfxTypeClip, kOfxChangeUserEdited, "effect.changedClip", OFX::eChangeUserEdit},
    };
    for (const Case& c : cases) {
        // Clearing the log makes each case's log hold exactly the one handler it dispatched to.
        recorder.calls.clear();
        PropertySet in;
        in.values[kOfxPropType] = {std::string(c.type)};
        in.values[kOfxPropName] = {std::string("hueCenter")};
        in.values[kOfxPropChangeReason] = {std::string(c.reason)};
        in.values[kOfxPropTime] = {12.5};
        in.values[kOfxImageEffectPropRenderScale] = {0.5, 0.25};
        ASSERT_EQ(run(kOfxActionInstanceChanged, Host::handleOf(e), &in), kOfxStatOK) << c.reason;
        EXPECT_EQ(recorder.calls, std::vector<std::string>{c.handler}) << c.reason;
        EXPECT_EQ(recorder.change.reason, c.expected) << c.reason;
        EXPECT_EQ(recorder.change.time, 12.5);
        EXPECT_EQ(recorder.change.renderScale.x, 0.5);
        EXPECT_EQ(recorder.change.renderScale.y, 0.25);
        EXPECT_EQ(recorder.changedName, "hueCenter");
    }
    // The begin and end actions are given only the change reason, and each reaches its own handler
    // in call order.
    PropertySet reason;
    reason.values[kOfxPropChangeReason] = {std::string(kOfxChangeUserEdited)};
    recorder.calls.clear();
    EXPECT_EQ(run(kOfxActionBeginInstanceChanged, Host::handleOf(e), &reason), kOfxStatOK);
    EXPECT_EQ(run(kOfxActionEndInstanceChanged, Host::handleOf(e), &reason), kOfxStatOK);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"effect.beginChanged", "effect.endChanged"}));
}

// Builds the minimum in-arguments a render needs. The window goes in as four ints in x1, y1, x2,
// y2 order, with unit scale and no field. Callers add any GPU properties themselves.
PropertySet renderArgs(OfxRectI window, double time) {
    PropertySet in;
    in.values[kOfxPropTime] = {time};
    in.values[kOfxImageEffectPropRenderWindow] = {window.x1, window.y1, window.x2, window.y2};
    in.values[kOfxImageEffectPropRenderScale] = {1.0, 1.0};
    in.values[kOfxImageEffectPropFieldToRender] = {std::string(kOfxImageFieldNone)};
    return in;
}

// The negative x1 of -4 checks that signed window coordinates survive. CUDA is enabled with a
// stream, OpenCL is explicitly 0, and Metal is not set at all, yet Metal still reads as false.
TEST_F(LoadedHost, RenderArgumentsCarryWindowTimeAndTheHostsGpuChoice) {
    fakehost::Effect& e = createdEffect();
    int stream = 0;
    PropertySet in = renderArgs({-4, 2, 100, 50}, 7);
    in.values[kOfxImageEffectPropCudaEnabled] = {1};
    in.values[kOfxImageEffectPropCudaStream] = {static_cast<void*>(&stream)};
    in.values[kOfxImageEffectPropOpenCLEnabled] = {0};
    ASSERT_EQ(run(kOfxImageEffectActionRender, Host::handleOf(e), &in), kOfxStatOK);
    const OFX::RenderArguments& a = recorder.render;
    EXPECT_EQ(a.time, 7);
    EXPECT_EQ(a.renderWindow.x1, -4);
    EXPECT_EQ(a.renderWindow.y1, 2);
    EXPECT_EQ(a.renderWindow.x2, 100);
    EXPECT_EQ(a.renderWindow.y2, 50);
    EXPECT_TRUE(a.isEnabledCudaRender);
    EXPECT_EQ(a.pCudaStream, &stream);
    EXPECT_FALSE(a.isEnabledOpenCLRender);
    EXPECT_FALSE(a.isEnabledMetalRender);
}

// Listing the names in unknown makes the fake host answer kOfxStatErrUnknown for them, as a host
// without GPU support would. The render still succeeds, with CUDA off and a null stream.
TEST_F(LoadedHost, AHostWithoutGpuPropertiesRendersOnTheCpu) {
    fakehost::Effect& e = createdEffect();
    PropertySet in = renderArgs({0, 0, 8, 8}, 0);
    in.unknown = {kOfxImageEffectPropCudaEnabled, kOfxImageEffectPropCudaStream, kOfxImageEffectPropOpenCLEnabled,
                  kOfxImageEffectPropMetalEnabled};
    ASSERT_EQ(run(kOfxImageEffectActionRender, Host::handleOf(e), &in), kOfxStatOK);
    EXPECT_FALSE(recorder.render.isEnabledCudaRender);
    EXPECT_EQ(recorder.render.pCudaStream, nullptr);
}

// One created effect serves every case. Only the render hook changes, and its escaping exception
// decides the action's status: a suite status is kept, an allocation failure becomes
// kOfxStatErrMemory, and any other exception, standard or not, becomes kOfxStatFailed.
TEST_F(LoadedHost, AnExceptionLeavingRenderBecomesTheActionsStatus) {
    fakehost::Effect& e = createdEffect();
    struct Case {
        const char* what;
        std::function<void()> body;
        OfxStatus expected;
    } cases[] = {
        {"unsupported", [] { OFX::throwSuiteStatusException(kOfxStatErrUnsupported); }, kOfxStatErrUnsupported},
        {"allocation", [] { throw std::bad_alloc(); }, kOfxStatErrMemory},
        {"standard", [] { throw std::logic_error("x"); }, kOfxStatFailed},
        {"foreign", [] { throw 3.0; }, kOfxStatFailed},
        {"none", [] {}, kOfxStatOK},
    };
    for (const Case& c : cases) {
        recorder.onRender = c.body;
        PropertySet in = renderArgs({0, 0, 4, 4}, 1);
        EXPECT_EQ(run(kOfxImageEffectActionRender, Host::handleOf(e), &in), c.expected) << c.what;
    }
}

// With null in-arguments the action reports a bad handle. With a time but no render window,
// reading the window fails with kOfxStatErrUnknown, the fake host's status for an absent property,
// and that status is returned.
TEST_F(LoadedHost, RenderWithoutItsArgumentsFailsInsteadOfCrashing) {
    fakehost::Effect& e = createdEffect();
    EXPECT_EQ(run(kOfxImageEffectActionRender, Host::handleOf(e), nullptr), kOfxStatErrBadHandle);
    PropertySet noWindow;
    noWindow.values[kOfxPropTime] = {0.0};
    EXPECT_EQ(run(kOfxImageEffectActionRender, Host::handleOf(e), &noWindow), kOfxStatErrUnknown);
    // The last recorded call is not the render handler, so the failed read stops dispatch before
    // the effect's render runs.
    EXPECT_TRUE(recorder.calls.back() != "effect.render");
}

// The preferred colourspaces reach the hook in the host's order. The answer is written to the
// out-arguments under kOfxImageClipPropColourspace.
TEST_F(LoadedHost, OutputColourspaceAnswerGoesToTheOutArguments) {
    fakehost::Effect& e = createdEffect();
    PropertySet in;
    in.values[kOfxImageClipPropPreferredColourspaces] = {std::string("ACEScg"), std::string("sRGB")};
    PropertySet out;
    ASSERT_EQ(run(kOfxImageEffectActionGetOutputColourspace, Host::handleOf(e), &in, &out), kOfxStatOK);
    EXPECT_EQ(recorder.preferred, (std::vector<std::string>{"ACEScg", "sRGB"}));
    EXPECT_EQ(out.getString(kOfxImageClipPropColourspace), "OfxColourspace_Source");

    // Once the hook declines to answer, the action replies default and the out set gets no
    // colourspace.
    recorder.answerColourspace = false;
    PropertySet untouched;
    EXPECT_EQ(run(kOfxImageEffectActionGetOutputColourspace, Host::handleOf(e), &in, &untouched), kOfxStatReplyDefault);
    EXPECT_FALSE(untouched.has(kOfxImageClipPropColourspace));
}

// Actions without a handler, including an action name the library has never heard of, all reply
// default rather than fail.
TEST_F(LoadedHost, ActionsTheLibraryDoesNotHandleReplyDefault) {
    fakehost::Effect& e = createdEffect();
    for (const char* action : {kOfxImageEffectActionGetRegionsOfInterest, kOfxImageEffectActionGetClipPreferences,
                               kOfxImageEffectActionGetFramesNeeded, "SomeFutureAction"})
        EXPECT_EQ(run(action, Host::handleOf(e)), kOfxStatReplyDefault) << action;
    // Defaults of the base class: not an identity, no region of definition.
    PropertySet in = renderArgs({0, 0, 4, 4}, 0);
    // The same out set is shared by both calls, so its staying empty shows that neither default
    // handler wrote anything.
    PropertySet out;
    EXPECT_EQ(run(kOfxImageEffectActionIsIdentity, Host::handleOf(e), &in, &out), kOfxStatReplyDefault);
    EXPECT_EQ(run(kOfxImageEffectActionGetRegionOfDefinition, Host::handleOf(e), &in, &out), kOfxStatReplyDefault);
    EXPECT_TRUE(out.values.empty());
}

// A null action, an effect never created (so it has no instance data), and null handles for render
// and describe are each rejected with a bad handle.
TEST_F(LoadedHost, MisuseOfTheEntryIsABadHandle) {
    EXPECT_EQ(run(nullptr), kOfxStatErrBadHandle);
    fakehost::Effect& notCreated = host_.makeEffect();
    EXPECT_EQ(run(kOfxActionInstanceChanged, Host::handleOf(notCreated)), kOfxStatErrBadHandle);
    EXPECT_EQ(run(kOfxImageEffectActionRender, nullptr), kOfxStatErrBadHandle);
    EXPECT_EQ(run(kOfxActionDescribe, nullptr), kOfxStatErrBadHandle);
}

}  // namespace
}  // namespace varnel::test
