#pragma once
// Image effects: the plug-in descriptor, the effect instance base class, the
// arguments of its actions, and the factories a plug-in registers.
//
// A plug-in binary defines OFX::Plugin::getPluginIDs, which appends one
// factory per plug-in; the library exports OfxGetNumberOfPlugins and
// OfxGetPlugin and routes every action to the factory or to the instance.
// Whatever leaves an action as an exception becomes the action's status
// (see statusOfCurrentException); no exception reaches the host.
#include "ofxsClip.h"
#include "ofxsCore.h"
#include "ofxsHostDescription.h"
#include "ofxsImage.h"
#include "ofxsLog.h"
#include "ofxsMultiThread.h"
#include "ofxsParam.h"
#include "ofxsParamDescriptor.h"
#include "ofxsPropertySet.h"
#include "ofxsSuites.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace OFX {

// The plug-in's description, given on the describe and describe-in-context
// actions. The clip and parameter descriptors it makes live as long as it.
class ImageEffectDescriptor : public ParamSetDescriptor {
public:
    explicit ImageEffectDescriptor(OfxImageEffectHandle handle);
    ~ImageEffectDescriptor() override;

    OfxImageEffectHandle getHandle() const { return handle_; }
    PropertySet& getPropertySet() { return props_; }

    void setLabel(const std::string& label);
    void setLabels(const std::string& label, const std::string& shortLabel, const std::string& longLabel);
    void setPluginGrouping(const std::string& grouping);
    void setPluginDescription(const std::string& description);
    // The two appenders add a value only once, even when describe runs twice.
    void addSupportedContext(ContextEnum context);
    void addSupportedBitDepth(BitDepthEnum depth);
    void setSingleInstance(bool single);
    void setSupportsTiles(bool supports);
    void setSupportsMultiResolution(bool supports);
    void setSupportsMultipleClipPARs(bool supports);
    void setSupportsMultipleClipDepths(bool supports);
    void setTemporalClipAccess(bool access);
    void setRenderThreadSafety(RenderSafetyEnum safety);
    void setHostFrameThreading(bool hostThreading);
    // "true" when the effect does not depend on where a pixel lies; a host
    // that predates the property ignores it.
    void setNoSpatialAwareness(bool noSpatialAwareness);
    // OFX 1.5 GPU properties ("true"/"false"); never fail, an OFX 1.4 host may not know them.
    void setSupportsCudaRender(bool supports);
    void setSupportsCudaStream(bool supports);

    ClipDescriptor* defineClip(const std::string& name);

private:
    OfxImageEffectHandle handle_;
    PropertySet props_;
    std::map<std::string, std::unique_ptr<ClipDescriptor>> clips_;
};

struct InstanceChangedArgs {
    InstanceChangeReason reason = eChangePluginEdit;
    double time = 0;
    OfxPointD renderScale{1, 1};
};

struct RenderArguments {
    double time = 0;
    OfxPointD renderScale{1, 1};
    OfxRectI renderWindow{0, 0, 0, 0};
    bool sequentialRenderStatus = false;
    bool interactiveRenderStatus = false;
    bool renderQualityDraft = false;
    // Which GPU path the host chose for this frame, with its queue or stream.
    // A host that does not give these properties renders on the CPU.
    bool isEnabledOpenCLRender = false;
    bool isEnabledCudaRender = false;
    bool isEnabledMetalRender = false;
    void* pOpenCLCmdQ = nullptr;
    void* pCudaStream = nullptr;
    void* pMetalCmdQ = nullptr;
};

struct BeginSequenceRenderArguments {
    OfxRangeD frameRange{0, 0};
    double frameStep = 1;
    bool isInteractive = false;
    OfxPointD renderScale{1, 1};
};

struct EndSequenceRenderArguments {
    bool isInteractive = false;
    OfxPointD renderScale{1, 1};
};

struct IsIdentityArguments {
    double time = 0;
    OfxPointD renderScale{1, 1};
    OfxRectI renderWindow{0, 0, 0, 0};
};

struct RegionOfDefinitionArguments {
    double time = 0;
    OfxPointD renderScale{1, 1};
};

// Base class of an effect instance. The library creates it through the
// factory on create-instance and deletes it on destroy-instance. Every
// virtual has a default that answers as if the action were not handled.
class ImageEffect : public ParamSet {
public:
    // Reads the instance's properties, parameter set and context; throws on failure.
    explicit ImageEffect(OfxImageEffectHandle handle);
    ~ImageEffect() override;

    OfxImageEffectHandle getHandle() const { return handle_; }
    PropertySet& getPropertySet() { return props_; }
    ContextEnum getContext() const { return context_; }

    // The clip of that name; the same object on every call, owned by the effect.
    Clip* fetchClip(const std::string& name);

    // The host asks the render to stop.
    bool abort() const;
    // The text is shown as is (it is not a format). eMessageReplyFailed when
    // the host has no message suite or the call fails.
    Message::MessageReplyEnum sendMessage(Message::MessageTypeEnum type, const std::string& id,
                                          const std::string& message);
    // The host's current time; throws Exception::HostInadequate without a timeline suite.
    double timeLineGetTime();

    virtual void purgeCaches() {}
    virtual void syncPrivateData() {}
    // Every effect renders; there is no default.
    virtual void render(const RenderArguments& args) = 0;
    virtual void beginSequenceRender(const BeginSequenceRenderArguments& args);
    virtual void endSequenceRender(const EndSequenceRenderArguments& args);
    // True with the clip and time to pass through instead of rendering.
    virtual bool isIdentity(const IsIdentityArguments& args, Clip*& identityClip, double& identityTime);
    // True with the region set; false leaves the host's default.
    virtual bool getRegionOfDefinition(const RegionOfDefinitionArguments& args, OfxRectD& rod);
    virtual void beginEdit() {}
    virtual void endEdit() {}
    virtual void beginChanged(InstanceChangeReason reason);
    virtual void changedParam(const InstanceChangedArgs& args, const std::string& paramName);
    virtual void changedClip(const InstanceChangedArgs& args, const std::string& clipName);
    virtual void endChanged(InstanceChangeReason reason);
    // OFX 1.5 colour management: preferred holds the host's preferred
    // colourspaces in order. True with the output's colourspace in out;
    // false lets the host use its default.
    virtual bool getOutputColourspace(const std::vector<std::string>& preferred, std::string& out);

private:
    OfxImageEffectHandle handle_;
    PropertySet props_;
    ContextEnum context_ = eContextNone;
    std::map<std::string, std::unique_ptr<Clip>> clips_;
};

// A plug-in's factory. The virtuals are in the order load, unload, describe,
// describeInContext, createInstance, getID, getUID, getMajorVersion,
// getMinorVersion, getMainEntry.
class PluginFactory {
public:
    virtual ~PluginFactory() = default;
    virtual void load() {}
    virtual void unload() {}
    virtual void describe(ImageEffectDescriptor& desc) = 0;
    virtual void describeInContext(ImageEffectDescriptor& desc, ContextEnum context) = 0;
    virtual ImageEffect* createInstance(OfxImageEffectHandle handle, ContextEnum context) = 0;
    virtual const std::string& getID() const = 0;
    virtual const std::string& getUID() const = 0;
    virtual unsigned int getMajorVersion() const = 0;
    virtual unsigned int getMinorVersion() const = 0;
    virtual OfxPluginEntryPoint* getMainEntry() = 0;
};

typedef std::vector<PluginFactory*> PluginFactoryArray;

namespace Private {
// Runs one action of one plug-in. Never throws.
OfxStatus mainEntryStr(const char* action, const void* handle, OfxPropertySetHandle inArgs,
                       OfxPropertySetHandle outArgs, PluginFactory& factory);
}  // namespace Private

// Identity and entry point of a factory class FACTORY. The entry point is a
// function of its own per factory class and reaches the last FACTORY object
// constructed, so make one object per class (a function-local static).
template <class FACTORY>
class PluginFactoryHelper : public PluginFactory {
public:
    PluginFactoryHelper(const std::string& id, unsigned int majorVersion, unsigned int minorVersion)
        : id_(id),
          uid_(id + "." + std::to_string(majorVersion) + "." + std::to_string(minorVersion)),
          majorVersion_(majorVersion),
          minorVersion_(minorVersion) {
        instance_ = this;
    }
    ~PluginFactoryHelper() override {
        if (instance_ == this) instance_ = nullptr;
    }

    const std::string& getID() const override { return id_; }
    const std::string& getUID() const override { return uid_; }
    unsigned int getMajorVersion() const override { return majorVersion_; }
    unsigned int getMinorVersion() const override { return minorVersion_; }
    OfxPluginEntryPoint* getMainEntry() override { return &mainEntry; }

private:
    static OfxStatus mainEntry(const char* action, const void* handle, OfxPropertySetHandle inArgs,
                               OfxPropertySetHandle outArgs) {
        if (!instance_) return kOfxStatFailed;
        return Private::mainEntryStr(action, handle, inArgs, outArgs, *instance_);
    }

    std::string id_;
    std::string uid_;
    unsigned int majorVersion_;
    unsigned int minorVersion_;
    static inline PluginFactoryHelper* instance_ = nullptr;
};

namespace Plugin {
// Defined by the plug-in binary: appends its factories. Called once, on the
// first call of OfxGetNumberOfPlugins or OfxGetPlugin.
void getPluginIDs(PluginFactoryArray& ids);
}  // namespace Plugin

}  // namespace OFX
