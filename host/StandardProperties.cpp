/*
 * Fills property sets with the OFX properties carried by a host, an effect descriptor and
 * instance, a clip descriptor and instance, a parameter set and an image, giving each its type,
 * dimension, access and starting values. Values come from a HostConfig, and API level 1.5 adds
 * string-choice, further GPU and colour-management properties. Properties describing the host or a
 * running instance are read-only to the plug-in, while those the plug-in declares on descriptors
 * are read-write. Colour-management styles are ranked so that host and plug-in settle on the less
 * capable of the two.
 */
#include "host/StandardProperties.h"

#include <algorithm>

#include "host/ImageBuffer.h"

namespace varnel::host {
namespace {

// Colour-management styles from least to most capable.
const char* const kStyleOrder[] = {kOfxImageEffectColourManagementNone, kOfxImageEffectColourManagementBasic,
                                   kOfxImageEffectColourManagementCore, kOfxImageEffectColourManagementFull,
                                   kOfxImageEffectColourManagementOCIO};

// Returns the position in kStyleOrder by exact string comparison; the loop bound 5 is the array's
// length.
int styleRank(const std::string& style) {
    for (int i = 0; i < 5; ++i)
        if (style == kStyleOrder[i]) return i;
    return 0;  // a style the host does not know counts as none
}

const char* const kParamPageOrder = kOfxPluginPropParamPageOrder;

// What the plug-in declares of GPU rendering, on its descriptor and instance.
void defineGpuSupport(PropertySet& s, const HostConfig& c) {
    // Without GPU rendering none of these properties exist, so a plug-in asking for them gets an
    // unknown property rather than "false". Each defaults to a read-write "false" for the plug-in
    // to overwrite, and CUDA, OpenCL and Metal are added only at API level 1.5.
    if (!c.gpuRender) return;
    s.defineString(kOfxImageEffectPropOpenGLRenderSupported, 1, kReadWrite, {"false"});
    if (!isOfx15(c)) return;
    for (const char* p : {kOfxImageEffectPropCudaRenderSupported, kOfxImageEffectPropCudaStreamSupported,
                          kOfxImageEffectPropOpenCLRenderSupported, kOfxImageEffectPropMetalRenderSupported})
        s.defineString(p, 1, kReadWrite, {"false"});
}

}  // namespace

bool isOfx15(const HostConfig& config) { return config.apiLevel == ApiLevel::Ofx15; }

bool hasColourManagement(const HostConfig& config) {
    // Colour management needs both API level 1.5 and a configured style, so a style set on a 1.4
    // host is ignored.
    return isOfx15(config) && config.colourManagementStyle.has_value();
}

std::string negotiatedColourStyle(const std::string& hostStyle, const std::string& pluginStyle) {
    // Takes the lower rank. Host Full (3) with plug-in Core (2) gives Core, and an unknown style
    // on either side ranks 0 and gives None.
    return kStyleOrder[std::min(styleRank(hostStyle), styleRank(pluginStyle))];
}

void defineHostProperties(PropertySet& s, const HostConfig& c) {
    const bool v15 = isOfx15(c);
    s.defineString(kOfxPropType, 1, kReadOnly, {kOfxTypeImageEffectHost});
    s.defineString(kOfxPropName, 1, kReadOnly, {c.name});
    s.defineString(kOfxPropLabel, 1, kReadOnly, {c.label});
    // Version has variable dimension and is copied whole from the configuration, so it holds as
    // many components as are configured.
    s.defineInt(kOfxPropVersion, 0, kReadOnly, c.version);
    s.defineString(kOfxPropVersionLabel, 1, kReadOnly, {c.versionLabel});
    // The API version is the pair major, minor: {1, 5} at level 1.5, otherwise {1, 4}.
    s.defineInt(kOfxPropAPIVersion, 0, kReadOnly, {1, v15 ? 5 : 4});
    s.defineInt(kOfxImageEffectHostPropIsBackground, 1, kReadOnly, {0});
    s.defineInt(kOfxImageEffectPropSupportsOverlays, 1, kReadOnly, {c.supportsOverlays ? 1 : 0});
    s.defineInt(kOfxImageEffectPropSupportsMultiResolution, 1, kReadOnly, {1});
    s.defineInt(kOfxImageEffectPropSupportsTiles, 1, kReadOnly, {1});
    s.defineInt(kOfxImageEffectPropTemporalClipAccess, 1, kReadOnly, {1});
    s.defineString(kOfxImageEffectPropSupportedComponents, 0, kReadOnly,
                   {kOfxImageComponentRGBA, kOfxImageComponentRGB, kOfxImageComponentAlpha});
    s.defineString(kOfxImageEffectPropSupportedContexts, 0, kReadOnly,
                   {kOfxImageEffectContextFilter, kOfxImageEffectContextGeneral});
    s.defineString(kOfxImageEffectPropSupportedPixelDepths, 0, kReadOnly,
                   {kOfxBitDepthByte, kOfxBitDepthShort, kOfxBitDepthHalf, kOfxBitDepthFloat});
    s.defineInt(kOfxImageEffectPropSupportsMultipleClipDepths, 1, kReadOnly, {0});
    s.defineInt(kOfxImageEffectPropSupportsMultipleClipPARs, 1, kReadOnly, {0});
    s.defineInt(kOfxImageEffectPropSetableFrameRate, 1, kReadOnly, {0});
    s.defineInt(kOfxImageEffectPropSetableFielding, 1, kReadOnly, {0});
    s.defineString(kOfxImageEffectHostPropNativeOrigin, 1, kReadOnly, {kOfxHostNativeOriginBottomLeft});
    s.defineInt(kOfxParamHostPropSupportsCustomInteract, 1, kReadOnly, {c.supportsCustomInteract ? 1 : 0});
    s.defineInt(kOfxParamHostPropSupportsStringAnimation, 1, kReadOnly, {c.supportsStringAnimation ? 1 : 0});
    s.defineInt(kOfxParamHostPropSupportsChoiceAnimation, 1, kReadOnly, {c.supportsChoiceAnimation ? 1 : 0});
    s.defineInt(kOfxParamHostPropSupportsBooleanAnimation, 1, kReadOnly, {c.supportsBooleanAnimation ? 1 : 0});
    s.defineInt(kOfxParamHostPropSupportsCustomAnimation, 1, kReadOnly, {0});
    s.defineInt(kOfxParamHostPropSupportsParametricAnimation, 1, kReadOnly, {c.supportsParametricAnimation ? 1 : 0});
    s.defineInt(kOfxParamHostPropMaxParameters, 1, kReadOnly, {-1});
    s.defineInt(kOfxParamHostPropMaxPages, 1, kReadOnly, {0});
    s.defineInt(kOfxParamHostPropPageRowColumnCount, 2, kReadOnly, {0, 0});
    // Defined here directly as read-only, because defineGpuSupport would make it read-write.
    if (c.gpuRender) s.defineString(kOfxImageEffectPropOpenGLRenderSupported, 1, kReadOnly, {"false"});
    // Exists only when the configuration supplies an OS handle, and stores the pointer held there.
    if (c.osHandle) s.definePointer(kOfxPropHostOSHandle, 1, kReadOnly, {*c.osHandle});
    if (v15) {
        s.defineInt(kOfxParamHostPropSupportsStrChoice, 1, kReadOnly, {c.supportsStrChoice ? 1 : 0});
        s.defineInt(kOfxParamHostPropSupportsStrChoiceAnimation, 1, kReadOnly, {0});
    }
    // The host reports its CUDA, OpenCL and Metal support from configured strings, only when API
    // level 1.5 and GPU rendering both apply.
    if (v15 && c.gpuRender) {
        s.defineString(kOfxImageEffectPropCudaRenderSupported, 1, kReadOnly, {c.cudaRenderSupported});
        s.defineString(kOfxImageEffectPropCudaStreamSupported, 1, kReadOnly, {c.cudaStreamSupported});
        s.defineString(kOfxImageEffectPropOpenCLRenderSupported, 1, kReadOnly, {c.openCLRenderSupported});
        s.defineString(kOfxImageEffectPropMetalRenderSupported, 1, kReadOnly, {c.metalRenderSupported});
    }
    if (hasColourManagement(c)) {
        s.defineString(kOfxImageEffectPropColourManagementStyle, 1, kReadOnly, {*c.colourManagementStyle});
        // Has variable dimension and takes the configured list as it stands, which may be empty.
        s.defineString(kOfxImageEffectPropColourManagementAvailableConfigs, 0, kReadOnly, c.colourManagementConfigs);
    }
}

void defineEffectDescriptorProperties(PropertySet& s, const HostConfig& c, const std::string& filePath) {
    s.defineString(kOfxPropType, 1, kReadOnly, {kOfxTypeImageEffect});
    s.defineString(kOfxPropLabel, 1, kReadWrite, {""});
    s.defineString(kOfxPropShortLabel, 1, kReadWrite, {""});
    s.defineString(kOfxPropLongLabel, 1, kReadWrite, {""});
    // Version, supported contexts, pixel depths and slave params start empty with dimension 0, so
    // the plug-in fills them by appending or by setting the whole list.
    s.defineInt(kOfxPropVersion, 0, kReadWrite, {});
    s.defineString(kOfxPropVersionLabel, 1, kReadWrite, {""});
    s.defineString(kOfxPropPluginDescription, 1, kReadWrite, {""});
    // The icon holds exactly two strings, both starting empty.
    s.defineString(kOfxPropIcon, 2, kReadWrite, {"", ""});
    s.defineString(kOfxPluginPropFilePath, 1, kReadOnly, {filePath});
    s.defineString(kOfxImageEffectPropSupportedContexts, 0, kReadWrite, {});
    s.defineString(kOfxImageEffectPluginPropGrouping, 1, kReadWrite, {""});
    s.defineInt(kOfxImageEffectPluginPropSingleInstance, 1, kReadWrite, {0});
    s.defineString(kOfxImageEffectPluginRenderThreadSafety, 1, kReadWrite, {kOfxImageEffectRenderInstanceSafe});
    s.defineInt(kOfxImageEffectPluginPropHostFrameThreading, 1, kReadWrite, {1});
    s.definePointer(kOfxImageEffectPluginPropOverlayInteractV1, 1, kReadWrite, {nullptr});
    s.definePointer(kOfxImageEffectPluginPropOverlayInteractV2, 1, kReadWrite, {nullptr});
    s.defineInt(kOfxImageEffectPropSupportsMultiResolution, 1, kReadWrite, {1});
    s.defineInt(kOfxImageEffectPropSupportsTiles, 1, kReadWrite, {1});
    s.defineInt(kOfxImageEffectPropTemporalClipAccess, 1, kReadWrite, {0});
    s.defineString(kOfxImageEffectPropSupportedPixelDepths, 0, kReadWrite, {});
    s.defineInt(kOfxImageEffectPluginPropFieldRenderTwiceAlways, 1, kReadWrite, {1});
    s.defineInt(kOfxImageEffectPropSupportsMultipleClipDepths, 1, kReadWrite, {0});
    s.defineInt(kOfxImageEffectPropSupportsMultipleClipPARs, 1, kReadWrite, {0});
    s.defineString(kOfxImageEffectPropClipPreferencesSlaveParam, 0, kReadWrite, {});
    if (isOfx15(c)) s.defineString(kOfxImageEffectPropNoSpatialAwareness, 1, kReadWrite, {"false"});
    defineGpuSupport(s, c);
    if (hasColourManagement(c)) {
        // The plug-in starts at None, the lowest rank, so a descriptor left untouched negotiates
        // to None against any host style.
        s.defineString(kOfxImageEffectPropColourManagementStyle, 1, kReadWrite, {kOfxImageEffectColourManagementNone});
        s.defineString(kOfxImageEffectPropColourManagementAvailableConfigs, 0, kReadWrite, {});
    }
}

void defineEffectInstanceProperties(PropertySet& s, const HostConfig& c, const std::string& context) {
    s.defineString(kOfxPropType, 1, kReadOnly, {kOfxTypeImageEffectInstance});
    s.defineString(kOfxImageEffectPropContext, 1, kReadOnly, {context});
    s.definePointer(kOfxPropInstanceData, 1, kReadWrite, {nullptr});
    // Size and extent both take the configured width and height, and the offset is zero, so the
    // extent equals the size.
    s.defineDouble(kOfxImageEffectPropProjectSize, 2, kReadOnly, {c.projectWidth, c.projectHeight});
    s.defineDouble(kOfxImageEffectPropProjectOffset, 2, kReadOnly, {0.0, 0.0});
    s.defineDouble(kOfxImageEffectPropProjectExtent, 2, kReadOnly, {c.projectWidth, c.projectHeight});
    s.defineDouble(kOfxImageEffectPropProjectPixelAspectRatio, 1, kReadOnly, {1.0});
    // Duration is lastTime minus firstTime, so a range from 0 to 100 gives 100.
    s.defineDouble(kOfxImageEffectInstancePropEffectDuration, 1, kReadOnly, {c.lastTime - c.firstTime});
    s.defineInt(kOfxImageEffectInstancePropSequentialRender, 1, kReadWrite, {0});
    s.defineInt(kOfxImageEffectPropSupportsTiles, 1, kReadWrite, {1});
    s.defineDouble(kOfxImageEffectPropFrameRate, 1, kReadOnly, {c.frameRate});
    s.defineInt(kOfxPropIsInteractive, 1, kReadOnly, {1});
    defineGpuSupport(s, c);
    if (hasColourManagement(c)) {
        // On the instance the style and config are read-only, starting at None and an empty
        // config.
        s.defineString(kOfxImageEffectPropColourManagementStyle, 1, kReadOnly, {kOfxImageEffectColourManagementNone});
        s.defineString(kOfxImageEffectPropColourManagementConfig, 1, kReadOnly, {""});
    }
}

void defineClipDescriptorProperties(PropertySet& s, const std::string& name) {
    s.defineString(kOfxPropType, 1, kReadOnly, {kOfxTypeClip});
    s.defineString(kOfxPropName, 1, kReadOnly, {name});
    s.defineString(kOfxPropLabel, 1, kReadWrite, {name});
    s.defineString(kOfxPropShortLabel, 1, kReadWrite, {name});
    s.defineString(kOfxPropLongLabel, 1, kReadWrite, {name});
    s.defineString(kOfxImageEffectPropSupportedComponents, 0, kReadWrite, {});
    s.defineInt(kOfxImageEffectPropTemporalClipAccess, 1, kReadWrite, {0});
    s.defineInt(kOfxImageClipPropOptional, 1, kReadWrite, {0});
    s.defineString(kOfxImageClipPropFieldExtraction, 1, kReadWrite, {kOfxImageFieldDoubled});
    s.defineInt(kOfxImageClipPropIsMask, 1, kReadWrite, {0});
    s.defineInt(kOfxImageEffectPropSupportsTiles, 1, kReadWrite, {1});
}

void defineClipInstanceProperties(PropertySet& s, const HostConfig& c, const std::string& name) {
    // Starts from the descriptor's properties, then makes every one read-only. names() returns a
    // snapshot taken before the instance-only properties below are added, and those are defined
    // read-only anyway.
    defineClipDescriptorProperties(s, name);
    for (const std::string& p : s.names()) s.setAccess(p, kReadOnly);
    s.defineString(kOfxImageEffectPropPixelDepth, 1, kReadOnly, {kOfxBitDepthFloat});
    s.defineString(kOfxImageEffectPropComponents, 1, kReadOnly, {kOfxImageComponentRGBA});
    s.defineString(kOfxImageClipPropUnmappedPixelDepth, 1, kReadOnly, {kOfxBitDepthFloat});
    s.defineString(kOfxImageClipPropUnmappedComponents, 1, kReadOnly, {kOfxImageComponentRGBA});
    s.defineString(kOfxImageEffectPropPreMultiplication, 1, kReadOnly, {kOfxImageUnPreMultiplied});
    s.defineDouble(kOfxImagePropPixelAspectRatio, 1, kReadOnly, {1.0});
    s.defineDouble(kOfxImageEffectPropFrameRate, 1, kReadOnly, {c.frameRate});
    // Frame range and unmapped frame range both hold the pair firstTime, lastTime from the
    // configuration.
    s.defineDouble(kOfxImageEffectPropFrameRange, 2, kReadOnly, {c.firstTime, c.lastTime});
    s.defineString(kOfxImageClipPropFieldOrder, 1, kReadOnly, {kOfxImageFieldNone});
    s.defineInt(kOfxImageClipPropConnected, 1, kReadOnly, {1});
    s.defineDouble(kOfxImageEffectPropUnmappedFrameRange, 2, kReadOnly, {c.firstTime, c.lastTime});
    s.defineDouble(kOfxImageEffectPropUnmappedFrameRate, 1, kReadOnly, {c.frameRate});
    s.defineInt(kOfxImageClipPropContinuousSamples, 1, kReadOnly, {0});
}

void defineParamSetProperties(PropertySet& s) {
    // Page order has variable dimension and starts empty, so the plug-in appends page names to it.
    s.defineString(kParamPageOrder, 0, kReadWrite, {});
    s.defineInt(kOfxPropParamSetNeedsSyncing, 1, kReadWrite, {0});
}

void defineImageProperties(PropertySet& s, const ImageBuffer& image, OfxPointD renderScale, const std::string& id) {
    const OfxRectI b = image.bounds();
    const OfxRectI rod = image.regionOfDefinition();
    s.defineString(kOfxPropType, 1, kReadOnly, {kOfxTypeImage});
    s.defineString(kOfxImageEffectPropPixelDepth, 1, kReadOnly, {image.depth()});
    s.defineString(kOfxImageEffectPropComponents, 1, kReadOnly, {image.components()});
    s.defineString(kOfxImageEffectPropPreMultiplication, 1, kReadOnly, {image.premultiplication()});
    s.defineDouble(kOfxImageEffectPropRenderScale, 2, kReadOnly, {renderScale.x, renderScale.y});
    s.defineDouble(kOfxImagePropPixelAspectRatio, 1, kReadOnly, {image.pixelAspectRatio()});
    // A buffer that reports null data exposes a null pointer; otherwise the property holds its
    // data address, with const removed because pointer properties store void*.
    s.definePointer(kOfxImagePropData, 1, kReadOnly, {image.nullData() ? nullptr : const_cast<void*>(image.data())});
    // Bounds and region of definition are each four ints in x1, y1, x2, y2 order, taken from the
    // buffer.
    s.defineInt(kOfxImagePropBounds, 4, kReadOnly, {b.x1, b.y1, b.x2, b.y2});
    s.defineInt(kOfxImagePropRegionOfDefinition, 4, kReadOnly, {rod.x1, rod.y1, rod.x2, rod.y2});
    s.defineInt(kOfxImagePropRowBytes, 1, kReadOnly, {image.rowBytes()});
    s.defineString(kOfxImagePropField, 1, kReadOnly, {kOfxImageFieldNone});
    s.defineString(kOfxImagePropUniqueIdentifier, 1, kReadOnly, {id});
}

}  // namespace varnel::host
