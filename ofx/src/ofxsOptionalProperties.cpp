// The properties a host may lack. A host at OFX 1.4 level answers
// kOfxStatErrUnknown for what 1.5 added, and a host may leave out what the
// standard makes optional; such a property is one the host ignores, never a
// reason to fail an action.
#include "ofxsPropertySet.h"

#include "ofxColour.h"
#include "ofxGPURender.h"
#include "ofxImageEffect.h"
#include "ofxParam.h"

#include <cstring>

namespace OFX {
namespace {

const char* const kPropertiesAHostMayLack[] = {
    // Descriptor: declared capabilities a host may not ask about.
    kOfxImageEffectPropNoSpatialAwareness,
    kOfxParamPropGroupOpen,
    // GPU rendering on descriptors, instances and render arguments.
    kOfxImageEffectPropOpenGLRenderSupported,
    kOfxImageEffectPropOpenGLEnabled,
    kOfxImageEffectPropCudaRenderSupported,
    kOfxImageEffectPropCudaStreamSupported,
    kOfxImageEffectPropCudaEnabled,
    kOfxImageEffectPropCudaStream,
    kOfxImageEffectPropOpenCLRenderSupported,
    kOfxImageEffectPropOpenCLSupported,
    kOfxImageEffectPropOpenCLEnabled,
    kOfxImageEffectPropOpenCLCommandQueue,
    kOfxImageEffectPropOpenCLImage,
    kOfxImageEffectPropMetalRenderSupported,
    kOfxImageEffectPropMetalEnabled,
    kOfxImageEffectPropMetalCommandQueue,
    // Colour management.
    kOfxImageEffectPropColourManagementStyle,
    kOfxImageEffectPropColourManagementAvailableConfigs,
    kOfxImageEffectPropColourManagementConfig,
    kOfxImageClipPropColourspace,
    kOfxImageClipPropPreferredColourspaces,
    kOfxImageEffectPropOCIOConfig,
    kOfxImageEffectPropOCIODisplay,
    kOfxImageEffectPropOCIOView,
    kOfxImageEffectPropDisplayColourspace,
    // String-valued choices and the order of choice options.
    kOfxParamHostPropSupportsStrChoice,
    kOfxParamHostPropSupportsStrChoiceAnimation,
    kOfxParamPropChoiceEnum,
    kOfxParamPropChoiceOrder,
    // Render and image details a host before 1.4 does not give.
    kOfxImageEffectPropRenderQualityDraft,
    kOfxImageEffectHostPropNativeOrigin,
    kOfxImagePropRegionOfDefinition,
    // Optional host description.
    kOfxPropHostOSHandle,
};

}  // namespace

bool hostMayLackProperty(const char* property) {
    if (!property) return false;
    for (const char* name : kPropertiesAHostMayLack)
        if (std::strcmp(name, property) == 0) return true;
    return false;
}

}  // namespace OFX
