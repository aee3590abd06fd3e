// What the test host tells a plug-in about itself, and how it behaves.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ofxImageEffect.h"

namespace varnel::host {

struct Misuse;

// The OFX level the host answers at. A 1.4 host knows none of the properties
// that 1.5 added (colour management, the CUDA, OpenCL and Metal render
// properties, string choices, OfxImageEffectPropNoSpatialAwareness): reading
// or writing them gives kOfxStatErrUnknown.
enum class ApiLevel { Ofx14, Ofx15 };

// When the plug-in's own parameter writes come back as instance-changed
// actions with the reason kOfxChangePluginEdited.
enum class ChangeDelivery {
    // Queued while the host operation that caused them runs, delivered once it
    // has returned (each in its own begin/changed/end bracket), repeated until
    // no new writes come. This is what hosts that serialise actions do.
    AfterAction,
    // Delivered at once, nested inside the paramSetValue call that caused them.
    Immediate,
    // Kept queued until the test calls Instance::deliverPendingChanges().
    Manual,
};

struct HostConfig {
    std::string name = "com.corva.testhost";
    std::string label = "Corva Test Host";
    std::vector<int> version = {1, 0, 0};  // may hold fewer than three numbers
    std::string versionLabel = "1.0.0";
    ApiLevel apiLevel = ApiLevel::Ofx15;

    bool supportsCustomInteract = false;
    bool supportsOverlays = false;
    bool supportsParametricAnimation = false;
    bool supportsBooleanAnimation = true;
    bool supportsChoiceAnimation = false;
    bool supportsStringAnimation = false;
    bool supportsStrChoice = true;

    // Colour management: nullopt leaves the property undefined, as a host
    // that predates colour management does; any other text is served as is,
    // including a style that is not one of the standard names.
    std::optional<std::string> colourManagementStyle = std::string(kOfxImageEffectColourManagementFull);
    std::vector<std::string> colourManagementConfigs = {"ofx-native-v1.5_aces-v1.3_ocio-v2.3"};
    // Refuse the plug-in's write of the colour-management configuration on
    // its descriptor (the write returns kOfxStatErrValue).
    bool refuseColourManagementConfig = false;

    // The GPU-render properties (OpenGL's, and at 1.5 also CUDA's, OpenCL's
    // and Metal's) on the host, descriptors, instances and render arguments;
    // false leaves every one out, as a host without GPU rendering does.
    bool gpuRender = true;
    std::string cudaRenderSupported = "true";
    std::string cudaStreamSupported = "true";
    std::string openCLRenderSupported = "false";
    std::string metalRenderSupported = "false";

    // "OfxPropHostOSHandle": nullopt leaves it undefined.
    std::optional<void*> osHandle;

    unsigned cpuCount = 4;
    bool dialogSuite = true;
    bool timeLineSuite = true;
    bool messageSuiteV2 = true;  // version 1 of the message suite is always there
    // Suites fetchSuite refuses although the host has them, e.g. to check
    // that a plug-in fails its load action instead of crashing.
    std::set<std::string> missingSuites;

    double currentTime = 0.0;
    double firstTime = 0.0;
    double lastTime = 100.0;
    double frameRate = 24.0;
    double projectWidth = 1920.0;
    double projectHeight = 1080.0;

    // Plugin::describe sends the describe action twice on the same
    // descriptor, as some hosts do.
    bool describeTwice = false;

    ChangeDelivery changeDelivery = ChangeDelivery::AfterAction;
    // The answer to a kOfxMessageQuestion message.
    int questionReply = kOfxStatReplyYes;

    // Misuses are always recorded (Host::misuses()); they are also printed to
    // stderr when this is set, and passed to the callback when there is one.
    bool printMisuses = true;
    std::function<void(const Misuse&)> onMisuse;
};

}  // namespace varnel::host
