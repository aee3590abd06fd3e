// What descriptors and instances share: the effect's property set, its
// parameter set, its clips and its parameters, in definition order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/PropertySet.h"
#include "ofxImageEffect.h"

namespace varnel::host {

class Clip;
class Host;
class Param;
class Plugin;
class Effect;

// The object behind an OfxParamSetHandle.
class ParamSet {
public:
    ParamSet(Effect& owner, PropertySetKind kind, const std::string& description);
    ~ParamSet();
    ParamSet(const ParamSet&) = delete;
    ParamSet& operator=(const ParamSet&) = delete;

    Effect& owner() const { return owner_; }
    PropertySet& properties() { return properties_; }
    OfxParamSetHandle handle() const;

private:
    Effect& owner_;
    PropertySet properties_;
};

class Effect {
public:
    enum class Kind { PluginDescriptor, ContextDescriptor, Instance };

    virtual ~Effect();
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    Kind kind() const { return kind_; }
    bool isDescriptor() const { return kind_ != Kind::Instance; }
    const std::string& context() const { return context_; }  // empty for the plug-in descriptor
    Plugin& plugin() const { return plugin_; }
    Host& host() const;
    OfxImageEffectHandle handle() const;
    const std::string& description() const { return description_; }

    // These throw std::logic_error once an instance is destroyed.
    PropertySet& properties();
    PropertySet& paramSetProperties();
    OfxParamSetHandle paramSetHandle() const;

    // In definition order. clip() and param() throw std::out_of_range for a
    // name that is not defined.
    std::vector<std::string> clipNames() const;
    bool hasClip(const std::string& name) const;
    Clip& clip(const std::string& name);
    std::vector<std::string> paramNames() const;
    bool hasParam(const std::string& name) const;
    Param& param(const std::string& name);

    // For the suites; the caller holds the state lock.
    Clip* findClip(const std::string& name);
    Param* findParam(const std::string& name);
    Clip& addClip(std::unique_ptr<Clip> clip);
    Param& addParam(std::unique_ptr<Param> param);
    const std::vector<std::unique_ptr<Clip>>& clips() const { return clips_; }
    const std::vector<std::unique_ptr<Param>>& params() const { return params_; }

protected:
    Effect(Plugin& plugin, Kind kind, std::string context, std::string description);
    // Forgets clips, parameters and property sets, so their handles become
    // unknown to the suites (a destroyed instance).
    void retire();
    bool retired() const { return !properties_; }

private:
    void requireLive() const;

    Plugin& plugin_;
    Kind kind_;
    std::string context_;
    std::string description_;
    std::unique_ptr<PropertySet> properties_;
    std::unique_ptr<ParamSet> paramSet_;
    std::vector<std::unique_ptr<Clip>> clips_;
    std::vector<std::unique_ptr<Param>> params_;
};

}  // namespace varnel::host
