// The action dispatcher: turns each host action into a call of the factory or
// of the effect instance, and every exception into the action's status.
#include "ofxsActions.h"

namespace OFX {
namespace Private {
namespace {

// Loads not yet matched by an unload; the suites live while it is positive.
int gLoadCount = 0;

PropertySet effectProperties(const void* handle) {
    if (!handle) throw Exception::Suite(kOfxStatErrBadHandle, "No effect handle");
    OfxPropertySetHandle props = nullptr;
    throwSuiteStatusException(
        gEffectSuite->getPropertySet(static_cast<OfxImageEffectHandle>(const_cast<void*>(handle)), &props));
    if (!props) throw Exception::Suite(kOfxStatErrBadHandle, "The host gave no effect properties");
    return PropertySet(props);
}

ImageEffect& instanceOf(const void* handle) {
    void* instance = effectProperties(handle).propGetPointer(kOfxPropInstanceData, 0, false);
    if (!instance) throw Exception::Suite(kOfxStatErrBadHandle, "The handle holds no instance of this plug-in");
    return *static_cast<ImageEffect*>(instance);
}

OfxImageEffectHandle effectHandle(const void* handle) {
    if (!handle) throw Exception::Suite(kOfxStatErrBadHandle, "No effect handle");
    return static_cast<OfxImageEffectHandle>(const_cast<void*>(handle));
}

// Optional values: a host that does not give them gets the defaults of the argument records.
OfxPointD renderScaleOf(const PropertySet& in) {
    OfxPointD scale{1, 1};
    if (in.propGetDimension(kOfxImageEffectPropRenderScale, false) == 2) {
        scale.x = in.propGetDouble(kOfxImageEffectPropRenderScale, 0, false);
        scale.y = in.propGetDouble(kOfxImageEffectPropRenderScale, 1, false);
    }
    return scale;
}

OfxRectI rectOf(const PropertySet& in, const char* property, bool throwOnFailure) {
    return OfxRectI{in.propGetInt(property, 0, throwOnFailure), in.propGetInt(property, 1, throwOnFailure),
                    in.propGetInt(property, 2, throwOnFailure), in.propGetInt(property, 3, throwOnFailure)};
}

InstanceChangeReason reasonOf(const PropertySet& in) {
    return mapChangeReasonStringToEnum(in.propGetString(kOfxPropChangeReason, 0, false));
}

OfxStatus load(PluginFactory& factory) {
    const bool first = gLoadCount == 0;
    if (first) {
        fetchSuites();
        loadHostDescription(gHost->host);
    }
    try {
        factory.load();
    } catch (...) {
        if (first) {
            clearHostDescription();
            clearSuites();
        }
        throw;
    }
    ++gLoadCount;
    return kOfxStatOK;
}

OfxStatus unload(PluginFactory& factory) {
    if (gLoadCount == 0) return kOfxStatOK;
    OfxStatus status = kOfxStatOK;
    try {
        factory.unload();
    } catch (...) {
        status = statusOfCurrentException();
    }
    if (--gLoadCount == 0) {
        clearHostDescription();
        clearSuites();
    }
    return status;
}

OfxStatus createInstance(const void* handle, PluginFactory& factory) {
    PropertySet props = effectProperties(handle);
    const ContextEnum context = mapContextStringToEnum(props.propGetString(kOfxImageEffectPropContext, 0, false));
    std::unique_ptr<ImageEffect> effect(factory.createInstance(effectHandle(handle), context));
    if (!effect) throw Exception::Suite(kOfxStatFailed, "The factory made no instance");
    props.propSetPointer(kOfxPropInstanceData, effect.get());
    effect.release();
    return kOfxStatOK;
}

OfxStatus destroyInstance(const void* handle) {
    ImageEffect* effect = &instanceOf(handle);
    effectProperties(handle).propSetPointer(kOfxPropInstanceData, nullptr, 0, false);
    delete effect;
    return kOfxStatOK;
}

OfxStatus instanceChanged(ImageEffect& effect, const PropertySet& in) {
    InstanceChangedArgs args;
    args.reason = reasonOf(in);
    args.time = in.propGetDouble(kOfxPropTime, 0, false);
    args.renderScale = renderScaleOf(in);
    const std::string type = in.propGetString(kOfxPropType);
    const std::string name = in.propGetString(kOfxPropName);
    if (type == kOfxTypeParameter)
        effect.changedParam(args, name);
    else if (type == kOfxTypeClip)
        effect.changedClip(args, name);
    else
        return kOfxStatReplyDefault;
    return kOfxStatOK;
}

OfxStatus render(ImageEffect& effect, const PropertySet& in) {
    RenderArguments args;
    args.time = in.propGetDouble(kOfxPropTime);
    args.renderWindow = rectOf(in, kOfxImageEffectPropRenderWindow, true);
    args.renderScale = renderScaleOf(in);
    args.sequentialRenderStatus = in.propGetInt(kOfxImageEffectPropSequentialRenderStatus, 0, false) != 0;
    args.interactiveRenderStatus = in.propGetInt(kOfxImageEffectPropInteractiveRenderStatus, 0, false) != 0;
    args.renderQualityDraft = in.propGetInt(kOfxImageEffectPropRenderQualityDraft, 0, false) != 0;
    args.isEnabledOpenCLRender = in.propGetInt(kOfxImageEffectPropOpenCLEnabled, 0, false) != 0;
    args.isEnabledCudaRender = in.propGetInt(kOfxImageEffectPropCudaEnabled, 0, false) != 0;
    args.isEnabledMetalRender = in.propGetInt(kOfxImageEffectPropMetalEnabled, 0, false) != 0;
    if (args.isEnabledOpenCLRender)
        args.pOpenCLCmdQ = in.propGetPointer(kOfxImageEffectPropOpenCLCommandQueue, 0, false);
    if (args.isEnabledCudaRender) args.pCudaStream = in.propGetPointer(kOfxImageEffectPropCudaStream, 0, false);
    if (args.isEnabledMetalRender) args.pMetalCmdQ = in.propGetPointer(kOfxImageEffectPropMetalCommandQueue, 0, false);
    effect.render(args);
    return kOfxStatOK;
}

OfxStatus beginSequenceRender(ImageEffect& effect, const PropertySet& in) {
    BeginSequenceRenderArguments args;
    args.frameRange.min = in.propGetDouble(kOfxImageEffectPropFrameRange, 0, false);
    args.frameRange.max = in.propGetDouble(kOfxImageEffectPropFrameRange, 1, false);
    if (in.propGetDimension(kOfxImageEffectPropFrameStep, false) > 0)
        args.frameStep = in.propGetDouble(kOfxImageEffectPropFrameStep, 0, false);
    args.isInteractive = in.propGetInt(kOfxPropIsInteractive, 0, false) != 0;
    args.renderScale = renderScaleOf(in);
    effect.beginSequenceRender(args);
    return kOfxStatOK;
}

OfxStatus endSequenceRender(ImageEffect& effect, const PropertySet& in) {
    EndSequenceRenderArguments args;
    args.isInteractive = in.propGetInt(kOfxPropIsInteractive, 0, false) != 0;
    args.renderScale = renderScaleOf(in);
    effect.endSequenceRender(args);
    return kOfxStatOK;
}

OfxStatus isIdentity(ImageEffect& effect, const PropertySet& in, PropertySet& out) {
    IsIdentityArguments args;
    args.time = in.propGetDouble(kOfxPropTime);
    args.renderScale = renderScaleOf(in);
    args.renderWindow = rectOf(in, kOfxImageEffectPropRenderWindow, false);
    Clip* clip = nullptr;
    double time = args.time;
    if (!effect.isIdentity(args, clip, time) || !clip) return kOfxStatReplyDefault;
    out.propSetString(kOfxPropName, clip->getName());
    out.propSetDouble(kOfxPropTime, time);
    return kOfxStatOK;
}

OfxStatus regionOfDefinition(ImageEffect& effect, const PropertySet& in, PropertySet& out) {
    RegionOfDefinitionArguments args;
    args.time = in.propGetDouble(kOfxPropTime);
    args.renderScale = renderScaleOf(in);
    OfxRectD rod{0, 0, 0, 0};
    if (!effect.getRegionOfDefinition(args, rod)) return kOfxStatReplyDefault;
    out.propSetDouble(kOfxImageEffectPropRegionOfDefinition, rod.x1, 0);
    out.propSetDouble(kOfxImageEffectPropRegionOfDefinition, rod.y1, 1);
    out.propSetDouble(kOfxImageEffectPropRegionOfDefinition, rod.x2, 2);
    out.propSetDouble(kOfxImageEffectPropRegionOfDefinition, rod.y2, 3);
    return kOfxStatOK;
}

OfxStatus outputColourspace(ImageEffect& effect, const PropertySet& in, PropertySet& out) {
    const std::vector<std::string> preferred = in.propGetStrings(kOfxImageClipPropPreferredColourspaces, false);
    std::string colourspace;
    if (!effect.getOutputColourspace(preferred, colourspace)) return kOfxStatReplyDefault;
    out.propSetString(kOfxImageClipPropColourspace, colourspace);
    return kOfxStatOK;
}

}  // namespace

OfxStatus dispatchAction(const std::string& action, const void* handle, const PropertySet& in, PropertySet& out,
                         PluginFactory& factory) {
    if (action == kOfxActionLoad) return load(factory);
    if (action == kOfxActionUnload) return unload(factory);
    if (gLoadCount == 0) throw Exception::Suite(kOfxStatFailed, "Action " + action + " before a successful load");

    if (action == kOfxActionDescribe) {
        ImageEffectDescriptor desc(effectHandle(handle));
        factory.describe(desc);
        return kOfxStatOK;
    }
    if (action == kOfxImageEffectActionDescribeInContext) {
        ImageEffectDescriptor desc(effectHandle(handle));
        factory.describeInContext(desc, mapContextStringToEnum(in.propGetString(kOfxImageEffectPropContext)));
        return kOfxStatOK;
    }
    if (action == kOfxActionCreateInstance) return createInstance(handle, factory);
    if (action == kOfxActionDestroyInstance) return destroyInstance(handle);

    // Every other action is one of an instance.
    static const char* const kKnownActions[] = {kOfxActionBeginInstanceChanged,
                                                kOfxActionInstanceChanged,
                                                kOfxActionEndInstanceChanged,
                                                kOfxImageEffectActionRender,
                                                kOfxImageEffectActionBeginSequenceRender,
                                                kOfxImageEffectActionEndSequenceRender,
                                                kOfxImageEffectActionIsIdentity,
                                                kOfxImageEffectActionGetRegionOfDefinition,
                                                kOfxImageEffectActionGetOutputColourspace,
                                                kOfxActionPurgeCaches,
                                                kOfxActionSyncPrivateData,
                                                kOfxActionBeginInstanceEdit,
                                                kOfxActionEndInstanceEdit};
    bool handled = false;
    for (const char* name : kKnownActions) handled = handled || action == name;
    if (!handled) return kOfxStatReplyDefault;

    ImageEffect& effect = instanceOf(handle);
    if (action == kOfxActionBeginInstanceChanged) {
        effect.beginChanged(reasonOf(in));
    } else if (action == kOfxActionInstanceChanged) {
        return instanceChanged(effect, in);
    } else if (action == kOfxActionEndInstanceChanged) {
        effect.endChanged(reasonOf(in));
    } else if (action == kOfxImageEffectActionRender) {
        return render(effect, in);
    } else if (action == kOfxImageEffectActionBeginSequenceRender) {
        return beginSequenceRender(effect, in);
    } else if (action == kOfxImageEffectActionEndSequenceRender) {
        return endSequenceRender(effect, in);
    } else if (action == kOfxImageEffectActionIsIdentity) {
        return isIdentity(effect, in, out);
    } else if (action == kOfxImageEffectActionGetRegionOfDefinition) {
        return regionOfDefinition(effect, in, out);
    } else if (action == kOfxImageEffectActionGetOutputColourspace) {
        return outputColourspace(effect, in, out);
    } else if (action == kOfxActionPurgeCaches) {
        effect.purgeCaches();
    } else if (action == kOfxActionSyncPrivateData) {
        effect.syncPrivateData();
    } else if (action == kOfxActionBeginInstanceEdit) {
        effect.beginEdit();
    } else if (action == kOfxActionEndInstanceEdit) {
        effect.endEdit();
    }
    return kOfxStatOK;
}

}  // namespace Private
}  // namespace OFX
