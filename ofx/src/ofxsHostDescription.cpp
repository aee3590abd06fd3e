// The host description, read once per load.
#include "ofxsHostDescription.h"

#include "ofxsPropertySet.h"

#include <memory>

namespace OFX {
namespace {
std::unique_ptr<ImageEffectHostDescription> gDescription;
}

ImageEffectHostDescription* getImageEffectHostDescription() { return gDescription.get(); }

namespace Private {

void loadHostDescription(OfxPropertySetHandle hostProperties) {
    const PropertySet host(hostProperties);
    auto d = std::make_unique<ImageEffectHostDescription>();
    const bool mustExist = false;  // every host property is optional here
    d->hostName = host.propGetString(kOfxPropName, 0, mustExist);
    d->hostLabel = host.propGetString(kOfxPropLabel, 0, mustExist);
    const int versions = host.propGetDimension(kOfxPropVersion, mustExist);
    if (versions > 0) d->versionMajor = host.propGetInt(kOfxPropVersion, 0, mustExist);
    if (versions > 1) d->versionMinor = host.propGetInt(kOfxPropVersion, 1, mustExist);
    if (versions > 2) d->versionMicro = host.propGetInt(kOfxPropVersion, 2, mustExist);
    d->versionLabel = host.propGetString(kOfxPropVersionLabel, 0, mustExist);
    d->osHandle = host.propGetPointer(kOfxPropHostOSHandle, 0, mustExist);
    d->supportsOverlays = host.propGetInt(kOfxImageEffectPropSupportsOverlays, 0, mustExist) != 0;
    d->supportsCustomInteract = host.propGetInt(kOfxParamHostPropSupportsCustomInteract, 0, mustExist) != 0;
    d->colourManagementStyle = mapColourManagementStyleStringToEnum(
        host.propGetString(kOfxImageEffectPropColourManagementStyle, 0, mustExist));
    d->colourManagementConfigs = host.propGetStrings(kOfxImageEffectPropColourManagementAvailableConfigs, mustExist);
    gDescription = std::move(d);
}

void clearHostDescription() { gDescription.reset(); }

}  // namespace Private
}  // namespace OFX
