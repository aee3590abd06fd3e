#include "host/StandardProperties.h"

#include <algorithm>

#include "host/ImageBuffer.h"

namespace varnel::host {
namespace {

constexpr Access RO = Access::ReadOnly;
constexpr Access RW = Access::ReadWrite;

// Colour-management styles from least to most capable.
const char* const styleOrder[] = {kOfxImageEffectColourManagementNone, kOfxImageEffectColourManagementBasic,
                                  kOfxImageEffectColourManagementCore, kOfxImageEffectColourManagementFull,
                                  kOfxImageEffectColourManagementOCIO};

int styleRank(const std::string& style) {
    for (int i = 0; i < 5; ++i)
        if (style == styleOrder[i]) return i;
    return 0;  // a style the host does not know counts as none
}

const char* const paramPageOrder = kOfxPluginPropParamPageOrder;

// What the plug-in declares of GPU rendering, on its descriptor and instance.
void defineGpuSupport(PropertySet& s, const HostConfig& c) {
    if (!c.gpuRender) return;
    s.defineString(kOfxImageEffectPropOpenGLRenderSupported, 1, RW, {"false"});
    if (!isOfx15(c)) return;
    for (const char* p : {kOfxImageEffectPropCudaRenderSupported, kOfxImageEffectPropCudaStreamSupported,
                          kOfxImageEffectPropOpenCLRenderSupported, kOfxImageEffectPropMetalRenderSupported})
        s.defineString(p, 1, RW, {"false"});
}

}  // namespace

bool isOfx15(const HostConfig& config) { return config.apiLevel == ApiLevel::Ofx15; }

bool hasColourManagement(const HostConfig& config) {
    return isOfx15(config) && config.colourManagementStyle.has_value();
}

std::string negotiatedColourStyle(const std::string& hostStyle, const std::string& pluginStyle) {
    return styleOrder[std::min(styleRank(hostStyle), styleRank(pluginStyle))];
}

void defineHostProperties(PropertySet& s, const HostConfig& c) {
    const bool v15 = isOfx15(c);
    s.defineString(kOfxPropType, 1, RO, {kOfxTypeImageEffectHost});
    s.defineString(kOfxPropName, 1, RO, {c.name});
    s.defineString(kOfxPropLabel, 1, RO, {c.label});
    s.defineInt(kOfxPropVersion, 0, RO, c.version);
    s.defineString(kOfxPropVersionLabel, 1, RO, {c.versionLabel});
    s.defineInt(kOfxPropAPIVersion, 0, RO, {1, v15 ? 5 : 4});
    s.defineInt(kOfxImageEffectHostPropIsBackground, 1, RO, {0});
    s.defineInt(kOfxImageEffectPropSupportsOverlays, 1, RO, {c.supportsOverlays ? 1 : 0});
    s.defineInt(kOfxImageEffectPropSupportsMultiResolution, 1, RO, {1});
    s.defineInt(kOfxImageEffectPropSupportsTiles, 1, RO, {1});
    s.defineInt(kOfxImageEffectPropTemporalClipAccess, 1, RO, {1});
    s.defineString(kOfxImageEffectPropSupportedComponents, 0, RO,
                   {kOfxImageComponentRGBA, kOfxImageComponentRGB, kOfxImageComponentAlpha});
    s.defineString(kOfxImageEffectPropSupportedContexts, 0, RO,
                   {kOfxImageEffectContextFilter, kOfxImageEffectContextGeneral});
    s.defineString(kOfxImageEffectPropSupportedPixelDepths, 0, RO,
                   {kOfxBitDepthByte, kOfxBitDepthShort, kOfxBitDepthHalf, kOfxBitDepthFloat});
    s.defineInt(kOfxImageEffectPropSupportsMultipleClipDepths, 1, RO, {0});
    s.defineInt(kOfxImageEffectPropSupportsMultipleClipPARs, 1, RO, {0});
    s.defineInt(kOfxImageEffectPropSetableFrameRate, 1, RO, {0});
    s.defineInt(kOfxImageEffectPropSetableFielding, 1, RO, {0});
    s.defineString(kOfxImageEffectHostPropNativeOrigin, 1, RO, {kOfxHostNativeOriginBottomLeft});
    s.defineInt(kOfxParamHostPropSupportsCustomInteract, 1, RO, {c.supportsCustomInteract ? 1 : 0});
    s.defineInt(kOfxParamHostPropSupportsStringAnimation, 1, RO, {c.supportsStringAnimation ? 1 : 0});
    s.defineInt(kOfxParamHostPropSupportsChoiceAnimation, 1, RO, {c.supportsChoiceAnimation ? 1 : 0});
    s.defineInt(kOfxParamHostPropSupportsBooleanAnimation, 1, RO, {c.supportsBooleanAnimation ? 1 : 0});
    s.defineInt(kOfxParamHostPropSupportsCustomAnimation, 1, RO, {0});
    s.defineInt(kOfxParamHostPropSupportsParametricAnimation, 1, RO, {c.supportsParametricAnimation ? 1 : 0});
    s.defineInt(kOfxParamHostPropMaxParameters, 1, RO, {-1});
    s.defineInt(kOfxParamHostPropMaxPages, 1, RO, {0});
    s.defineInt(kOfxParamHostPropPageRowColumnCount, 2, RO, {0, 0});
    if (c.gpuRender) s.defineString(kOfxImageEffectPropOpenGLRenderSupported, 1, RO, {"false"});
    if (c.osHandle) s.definePointer(kOfxPropHostOSHandle, 1, RO, {*c.osHandle});
    if (v15) {
        s.defineInt(kOfxParamHostPropSupportsStrChoice, 1, RO, {c.supportsStrChoice ? 1 : 0});
        s.defineInt(kOfxParamHostPropSupportsStrChoiceAnimation, 1, RO, {0});
    }
    if (v15 && c.gpuRender) {
        s.defineString(kOfxImageEffectPropCudaRenderSupported, 1, RO, {c.cudaRenderSupported});
        s.defineString(kOfxImageEffectPropCudaStreamSupported, 1, RO, {c.cudaStreamSupported});
        s.defineString(kOfxImageEffectPropOpenCLRenderSupported, 1, RO, {c.openCLRenderSupported});
        s.defineString(kOfxImageEffectPropMetalRenderSupported, 1, RO, {c.metalRenderSupported});
    }
    if (hasColourManagement(c)) {
        s.defineString(kOfxImageEffectPropColourManagementStyle, 1, RO, {*c.colourManagementStyle});
        s.defineString(kOfxImageEffectPropColourManagementAvailableConfigs, 0, RO, c.colourManagementConfigs);
    }
}

void defineEffectDescriptorProperties(PropertySet& s, const HostConfig& c, const std::string& filePath) {
    s.defineString(kOfxPropType, 1, RO, {kOfxTypeImageEffect});
    s.defineString(kOfxPropLabel, 1, RW, {""});
    s.defineString(kOfxPropShortLabel, 1, RW, {""});
    s.defineString(kOfxPropLongLabel, 1, RW, {""});
    s.defineInt(kOfxPropVersion, 0, RW, {});
    s.defineString(kOfxPropVersionLabel, 1, RW, {""});
    s.defineString(kOfxPropPluginDescription, 1, RW, {""});
    s.defineString(kOfxPropIcon, 2, RW, {"", ""});
    s.defineString(kOfxPluginPropFilePath, 1, RO, {filePath});
    s.defineString(kOfxImageEffectPropSupportedContexts, 0, RW, {});
    s.defineString(kOfxImageEffectPluginPropGrouping, 1, RW, {""});
    s.defineInt(kOfxImageEffectPluginPropSingleInstance, 1, RW, {0});
    s.defineString(kOfxImageEffectPluginRenderThreadSafety, 1, RW, {kOfxImageEffectRenderInstanceSafe});
    s.defineInt(kOfxImageEffectPluginPropHostFrameThreading, 1, RW, {1});
    s.definePointer(kOfxImageEffectPluginPropOverlayInteractV1, 1, RW, {nullptr});
    s.definePointer(kOfxImageEffectPluginPropOverlayInteractV2, 1, RW, {nullptr});
    s.defineInt(kOfxImageEffectPropSupportsMultiResolution, 1, RW, {1});
    s.defineInt(kOfxImageEffectPropSupportsTiles, 1, RW, {1});
    s.defineInt(kOfxImageEffectPropTemporalClipAccess, 1, RW, {0});
    s.defineString(kOfxImageEffectPropSupportedPixelDepths, 0, RW, {});
    s.defineInt(kOfxImageEffectPluginPropFieldRenderTwiceAlways, 1, RW, {1});
    s.defineInt(kOfxImageEffectPropSupportsMultipleClipDepths, 1, RW, {0});
    s.defineInt(kOfxImageEffectPropSupportsMultipleClipPARs, 1, RW, {0});
    s.defineString(kOfxImageEffectPropClipPreferencesSlaveParam, 0, RW, {});
    if (isOfx15(c)) s.defineString(kOfxImageEffectPropNoSpatialAwareness, 1, RW, {"false"});
    defineGpuSupport(s, c);
    if (hasColourManagement(c)) {
        s.defineString(kOfxImageEffectPropColourManagementStyle, 1, RW, {kOfxImageEffectColourManagementNone});
        s.defineString(kOfxImageEffectPropColourManagementAvailableConfigs, 0, RW, {});
    }
}

void defineEffectInstanceProperties(PropertySet& s, const HostConfig& c, const std::string& context) {
    s.defineString(kOfxPropType, 1, RO, {kOfxTypeImageEffectInstance});
    s.defineString(kOfxImageEffectPropContext, 1, RO, {context});
    s.definePointer(kOfxPropInstanceData, 1, RW, {nullptr});
    s.defineDouble(kOfxImageEffectPropProjectSize, 2, RO, {c.projectWidth, c.projectHeight});
    s.defineDouble(kOfxImageEffectPropProjectOffset, 2, RO, {0.0, 0.0});
    s.defineDouble(kOfxImageEffectPropProjectExtent, 2, RO, {c.projectWidth, c.projectHeight});
    s.defineDouble(kOfxImageEffectPropProjectPixelAspectRatio, 1, RO, {1.0});
    s.defineDouble(kOfxImageEffectInstancePropEffectDuration, 1, RO, {c.lastTime - c.firstTime});
    s.defineInt(kOfxImageEffectInstancePropSequentialRender, 1, RW, {0});
    s.defineInt(kOfxImageEffectPropSupportsTiles, 1, RW, {1});
    s.defineDouble(kOfxImageEffectPropFrameRate, 1, RO, {c.frameRate});
    s.defineInt(kOfxPropIsInteractive, 1, RO, {1});
    defineGpuSupport(s, c);
    if (hasColourManagement(c)) {
        s.defineString(kOfxImageEffectPropColourManagementStyle, 1, RO, {kOfxImageEffectColourManagementNone});
        s.defineString(kOfxImageEffectPropColourManagementConfig, 1, RO, {""});
    }
}

void defineClipDescriptorProperties(PropertySet& s, const std::string& name) {
    s.defineString(kOfxPropType, 1, RO, {kOfxTypeClip});
    s.defineString(kOfxPropName, 1, RO, {name});
    s.defineString(kOfxPropLabel, 1, RW, {name});
    s.defineString(kOfxPropShortLabel, 1, RW, {name});
    s.defineString(kOfxPropLongLabel, 1, RW, {name});
    s.defineString(kOfxImageEffectPropSupportedComponents, 0, RW, {});
    s.defineInt(kOfxImageEffectPropTemporalClipAccess, 1, RW, {0});
    s.defineInt(kOfxImageClipPropOptional, 1, RW, {0});
    s.defineString(kOfxImageClipPropFieldExtraction, 1, RW, {kOfxImageFieldDoubled});
    s.defineInt(kOfxImageClipPropIsMask, 1, RW, {0});
    s.defineInt(kOfxImageEffectPropSupportsTiles, 1, RW, {1});
}

void defineClipInstanceProperties(PropertySet& s, const HostConfig& c, const std::string& name) {
    defineClipDescriptorProperties(s, name);
    for (const std::string& p : s.names()) s.setAccess(p, RO);
    s.defineString(kOfxImageEffectPropPixelDepth, 1, RO, {kOfxBitDepthFloat});
    s.defineString(kOfxImageEffectPropComponents, 1, RO, {kOfxImageComponentRGBA});
    s.defineString(kOfxImageClipPropUnmappedPixelDepth, 1, RO, {kOfxBitDepthFloat});
    s.defineString(kOfxImageClipPropUnmappedComponents, 1, RO, {kOfxImageComponentRGBA});
    s.defineString(kOfxImageEffectPropPreMultiplication, 1, RO, {kOfxImageUnPreMultiplied});
    s.defineDouble(kOfxImagePropPixelAspectRatio, 1, RO, {1.0});
    s.defineDouble(kOfxImageEffectPropFrameRate, 1, RO, {c.frameRate});
    s.defineDouble(kOfxImageEffectPropFrameRange, 2, RO, {c.firstTime, c.lastTime});
    s.defineString(kOfxImageClipPropFieldOrder, 1, RO, {kOfxImageFieldNone});
    s.defineInt(kOfxImageClipPropConnected, 1, RO, {1});
    s.defineDouble(kOfxImageEffectPropUnmappedFrameRange, 2, RO, {c.firstTime, c.lastTime});
    s.defineDouble(kOfxImageEffectPropUnmappedFrameRate, 1, RO, {c.frameRate});
    s.defineInt(kOfxImageClipPropContinuousSamples, 1, RO, {0});
}

void defineParamSetProperties(PropertySet& s) {
    s.defineString(paramPageOrder, 0, RW, {});
    s.defineInt(kOfxPropParamSetNeedsSyncing, 1, RW, {0});
}

void defineImageProperties(PropertySet& s, const ImageBuffer& image, OfxPointD renderScale, const std::string& id) {
    const OfxRectI b = image.bounds();
    const OfxRectI rod = image.regionOfDefinition();
    s.defineString(kOfxPropType, 1, RO, {kOfxTypeImage});
    s.defineString(kOfxImageEffectPropPixelDepth, 1, RO, {image.depth()});
    s.defineString(kOfxImageEffectPropComponents, 1, RO, {image.components()});
    s.defineString(kOfxImageEffectPropPreMultiplication, 1, RO, {image.premultiplication()});
    s.defineDouble(kOfxImageEffectPropRenderScale, 2, RO, {renderScale.x, renderScale.y});
    s.defineDouble(kOfxImagePropPixelAspectRatio, 1, RO, {image.pixelAspectRatio()});
    s.definePointer(kOfxImagePropData, 1, RO, {image.nullData() ? nullptr : const_cast<void*>(image.data())});
    s.defineInt(kOfxImagePropBounds, 4, RO, {b.x1, b.y1, b.x2, b.y2});
    s.defineInt(kOfxImagePropRegionOfDefinition, 4, RO, {rod.x1, rod.y1, rod.x2, rod.y2});
    s.defineInt(kOfxImagePropRowBytes, 1, RO, {image.rowBytes()});
    s.defineString(kOfxImagePropField, 1, RO, {kOfxImageFieldNone});
    s.defineString(kOfxImagePropUniqueIdentifier, 1, RO, {id});
}

}  // namespace varnel::host
