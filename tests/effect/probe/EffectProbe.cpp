// A test build of the effect: the bundle's own sources with this file in
// place of its registration. It adds two ways for tests to reach what the
// host cannot ask for directly:
//   - corvaProbeResolveParameters / corvaProbeResolveInputSpace, exported C
//     functions that run the instance's settings resolution (both reading
//     modes) outside any action, as the status texts and editors do;
//   - the string parameter probeCommand: a user edit of it runs one setter
//     inside the instance-changed action, where the plug-in may write:
//       "hueAngle <param> <angle> <time>", "chip <param> <hue>",
//       "text <param> <text>" (the text is everything after the name's blank).
#include <cstdlib>
#include <sstream>
#include <string>

#include "effect/ColorEffectFactory.h"
#include "effect/ParamSetters.h"
#include "effect/ThisBuild.h"
#include "ofxsSuites.h"
#include "tests/support/ProbeExport.h"

namespace {

constexpr const char* kProbeCommand = "probeCommand";

class ProbeEffect : public varnel::VarnelEffect {
public:
    using VarnelEffect::VarnelEffect;

    void changedParam(const OFX::InstanceChangedArgs& args, const std::string& name) override {
        if (name != kProbeCommand) {
            VarnelEffect::changedParam(args, name);
            return;
        }
        if (args.reason != OFX::eChangeUserEdit) return;
        runCommand(fetchStringParam(kProbeCommand)->getValue());
    }

private:
    // Numbers are read with strtod, so "nan" and "inf" pass through.
    static double number(std::istringstream& in) {
        std::string word;
        in >> word;
        return std::strtod(word.c_str(), nullptr);
    }

    void runCommand(const std::string& command) {
        std::istringstream in(command);
        std::string verb, param;
        in >> verb >> param;
        if (verb == "hueAngle") {
            const double angle = number(in);
            const double time = number(in);
            varnel::setHueAngle(*fetchDoubleParam(param), angle, time);
        } else if (verb == "chip") {
            varnel::setChipFromHue(*fetchRGBParam(param), number(in));
        } else if (verb == "text") {
            const std::string::size_type start = verb.size() + 1 + param.size() + 1;
            varnel::setStringIfChanged(*fetchStringParam(param), start < command.size() ? command.substr(start) : "");
        } else {
            OFX::throwSuiteStatusException(kOfxStatErrValue);
        }
    }
};

template <int N>
class ProbeFactory : public varnel::ColorEffectFactory<N> {
public:
    using varnel::ColorEffectFactory<N>::ColorEffectFactory;

    void describeInContext(OFX::ImageEffectDescriptor& desc, OFX::ContextEnum context) override {
        varnel::ColorEffectFactory<N>::describeInContext(desc, context);
        OFX::StringParamDescriptor* command = desc.defineStringParam(kProbeCommand);
        command->setDefault("");
        command->setAnimates(false);
        command->setIsPersistant(false);
    }
    OFX::ImageEffect* createInstance(OfxImageEffectHandle handle, OFX::ContextEnum) override {
        return new ProbeEffect(handle, N != 0);
    }
};

varnel::VarnelEffect* effectOf(OfxImageEffectHandle handle) {
    OfxPropertySetHandle props = nullptr;
    if (!OFX::Private::gEffectSuite || OFX::Private::gEffectSuite->getPropertySet(handle, &props) != kOfxStatOK)
        return nullptr;
    void* instance = OFX::PropertySet(props).propGetPointer(kOfxPropInstanceData, 0, false);
    return dynamic_cast<varnel::VarnelEffect*>(static_cast<OFX::ImageEffect*>(instance));
}

}  // namespace

namespace OFX {
namespace Plugin {

void getPluginIDs(PluginFactoryArray& ids) {
    static ProbeFactory<CORVA_VARIANT> factory(varnel::pluginIdentity(varnel::kThisBuild));
    ids.push_back(&factory);
}

}  // namespace Plugin
}  // namespace OFX

// Fills *out with resolveParameters(time, forEditor); returns the status.
CORVA_PROBE_EXPORT int corvaProbeResolveParameters(OfxImageEffectHandle handle, double time, int forEditor,
                                                   varnel::Parameters* out) {
    try {
        varnel::VarnelEffect* effect = effectOf(handle);
        if (!effect || !out) return kOfxStatErrBadHandle;
        *out = effect->resolveParameters(time, forEditor != 0);
        return kOfxStatOK;
    } catch (...) {
        return OFX::statusOfCurrentException();
    }
}

// *kind = resolveInputSpace(), or -1 when unresolved; returns the status.
CORVA_PROBE_EXPORT int corvaProbeResolveInputSpace(OfxImageEffectHandle handle, int* kind) {
    try {
        varnel::VarnelEffect* effect = effectOf(handle);
        if (!effect || !kind) return kOfxStatErrBadHandle;
        const std::optional<varnel::ColorSpaceKind> space = effect->resolveInputSpace();
        *kind = space ? static_cast<int>(*space) : -1;
        return kOfxStatOK;
    } catch (...) {
        return OFX::statusOfCurrentException();
    }
}
