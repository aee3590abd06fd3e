#include "effect/DescribeEffect.h"

#include "effect/HostReport.h"
#include "effect/PluginIdentity.h"
#include "ofxColour.h"
#include "ofxsHostDescription.h"

#include <algorithm>

namespace varnel {

void describeColorEffect(OFX::ImageEffectDescriptor& desc, EffectBuild build) {
    const PluginIdentity& identity = pluginIdentity(build);
    writeHostReport(identity.hostReportTag, identity.versionText);

    desc.setLabels(identity.label, identity.label, identity.label);
    desc.setPluginGrouping("Color");
    desc.setPluginDescription(identity.description);
    desc.addSupportedContext(OFX::eContextFilter);
    desc.addSupportedContext(OFX::eContextGeneral);
    desc.addSupportedBitDepth(OFX::eBitDepthFloat);
    desc.setSingleInstance(false);
    desc.setSupportsTiles(true);
    desc.setSupportsMultiResolution(true);
    desc.setSupportsMultipleClipPARs(false);
    desc.setTemporalClipAccess(false);
    desc.setRenderThreadSafety(OFX::eRenderFullySafe);
    desc.setHostFrameThreading(false);
    desc.setNoSpatialAwareness(false);
    negotiateColourManagement(desc);
    desc.setSupportsCudaRender(true);
    desc.setSupportsCudaStream(true);
}

void negotiateColourManagement(OFX::ImageEffectDescriptor& desc) {
    const OFX::ImageEffectHostDescription* host = OFX::getImageEffectHostDescription();
    if (!host) return;
    if (host->colourManagementStyle == OFX::eColourManagementNone ||
        host->colourManagementStyle == OFX::eColourManagementUnrecognised)
        return;
    const std::vector<std::string>& configs = host->colourManagementConfigs;
    if (std::find(configs.begin(), configs.end(), kColourConfig) == configs.end()) return;

    OFX::PropertySet& props = desc.getPropertySet();
    props.propSetString(kOfxImageEffectPropColourManagementAvailableConfigs, kColourConfig, 0, false);
    if (props.propGetString(kOfxImageEffectPropColourManagementAvailableConfigs, 0, false) != kColourConfig) return;
    props.propSetString(kOfxImageEffectPropColourManagementStyle, kOfxImageEffectColourManagementFull, 0, false);
}

}  // namespace varnel
