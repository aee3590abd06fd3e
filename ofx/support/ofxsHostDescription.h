#pragma once
// What the library learnt about the host on the load action.
#include "ofxsCore.h"

#include <string>
#include <vector>

namespace OFX {

// Filled from the host's property set when the load action succeeds. A
// property the host does not give keeps the value below.
struct ImageEffectHostDescription {
    std::string hostName;   // kOfxPropName
    std::string hostLabel;  // kOfxPropLabel
    int versionMajor = 0;   // kOfxPropVersion, elements 0, 1, 2
    int versionMinor = 0;
    int versionMicro = 0;
    std::string versionLabel;             // kOfxPropVersionLabel
    void* osHandle = nullptr;             // kOfxPropHostOSHandle (a window handle on Windows)
    bool supportsOverlays = false;        // kOfxImageEffectPropSupportsOverlays
    bool supportsCustomInteract = false;  // kOfxParamHostPropSupportsCustomInteract
    // True only when the library holds the parametric parameter suite, which it never fetches.
    bool supportsParametricParameter = false;
    ColourManagementStyleEnum colourManagementStyle = eColourManagementNone;  // OFX 1.5
    std::vector<std::string> colourManagementConfigs;  // kOfxImageEffectPropColourManagementAvailableConfigs
};

// Null before a successful load action and after the last unload.
ImageEffectHostDescription* getImageEffectHostDescription();

namespace Private {
// Reads the host's property set; never throws for a property the host lacks.
void loadHostDescription(OfxPropertySetHandle hostProperties);
void clearHostDescription();
}  // namespace Private

}  // namespace OFX
