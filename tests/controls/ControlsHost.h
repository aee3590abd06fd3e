#pragma once
// One instance of one of the three plug-ins in the strict test host, with
// the few operations the inspector tests need: silent value changes (as a
// host restores or animates them), the plug-in's writes since a mark, and the
// user-interface state of a parameter.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "effect/EffectBuild.h"
#include "host/Host.h"
#include "host/Param.h"

namespace varnel::test {

struct InspectorBuild {
    const char* bundle;
    varnel::EffectBuild build;
};

// hue-twist, rollback, spiral
const std::vector<InspectorBuild>& inspectorBuilds();

inline bool isHueTwist(const InspectorBuild& b) { return b.build == varnel::EffectBuild::HueTwist; }
inline bool isSpiral(const InspectorBuild& b) { return b.build == varnel::EffectBuild::Spiral; }

class ControlsHost {
public:
    // Loads <folder>/<bundle>.ofx.bundle; the folder defaults to CORVA_BUNDLE_DIR
    // and the name to the build's bundle followed by CORVA_BUNDLE_SUFFIX. A
    // host window, when given, is the host's OS handle.
    explicit ControlsHost(const InspectorBuild& build,
                          host::ChangeDelivery delivery = host::ChangeDelivery::AfterAction,
                          const host::InstanceSetup& setup = {}, const std::string& folder = "",
                          const std::string& bundleName = "", void* hostWindow = nullptr);

    host::Host& host() { return *host_; }
    host::Bundle& bundle() { return *bundle_; }
    host::Instance& instance() { return *instance_; }
    host::Param& param(const std::string& name) { return instance_->param(name); }
    bool has(const std::string& name) const { return instance_->hasParam(name); }
    // The parameter as describe-in-context defined it.
    host::Param& definition(const std::string& name) { return descriptor_->param(name); }

    // Changes a value without telling the plug-in.
    void setSilently(const std::string& name, const host::ParamValue& value) { param(name).setValue(value); }
    // Sends one instance-changed action for a parameter, as the host would
    // for that reason (kOfxChangeUserEdited, kOfxChangePluginEdited, kOfxChangeTime).
    OfxStatus notify(const std::string& name, const std::string& reason, double time = 0.0);

    // The plug-in's parameter writes after the last mark().
    void mark() {
        writesAtMark_ = instance_->paramWrites().size();
        messagesAtMark_ = host_->messages().size();
    }
    std::vector<host::ParamWrite> writesSinceMark() const;
    std::vector<host::ParamWrite> writesOf(const std::string& name) const;  // since the mark
    std::vector<host::MessageRecord> messagesSinceMark() const;

    std::string text(const std::string& name) { return param(name).value().asString(); }
    bool shown(const std::string& name) { return !param(name).secret(); }

private:
    std::unique_ptr<host::Host> host_;
    host::Bundle* bundle_ = nullptr;
    host::Descriptor* descriptor_ = nullptr;
    host::Instance* instance_ = nullptr;
    size_t writesAtMark_ = 0;
    size_t messagesAtMark_ = 0;
};

// The chip colour of a hue as the plug-in computes it, widened to double.
host::ParamValue swatchOf(double hue);

std::string buildName(const InspectorBuild& build);

}  // namespace varnel::test
