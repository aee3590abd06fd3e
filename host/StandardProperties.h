// The standard properties of each kind of host object, with their types,
// dimensions, defaults and whether the plug-in may write them. Properties
// that OFX 1.5 added are defined only for a 1.5 host.
#pragma once

#include <string>

#include "host/HostConfig.h"
#include "host/PropertySet.h"

namespace varnel::host {

class ImageBuffer;

bool isOfx15(const HostConfig& config);
// The host offers colour management at all (1.5 and a style is configured).
bool hasColourManagement(const HostConfig& config);
// The style an instance gets: the lower of what host and plug-in offer.
std::string negotiatedColourStyle(const std::string& hostStyle, const std::string& pluginStyle);

void defineHostProperties(PropertySet& set, const HostConfig& config);
void defineEffectDescriptorProperties(PropertySet& set, const HostConfig& config, const std::string& filePath);
void defineEffectInstanceProperties(PropertySet& set, const HostConfig& config, const std::string& context);
void defineClipDescriptorProperties(PropertySet& set, const std::string& name);
void defineClipInstanceProperties(PropertySet& set, const HostConfig& config, const std::string& name);
void defineParamSetProperties(PropertySet& set);
void defineImageProperties(PropertySet& set, const ImageBuffer& image, OfxPointD renderScale, const std::string& id);

}  // namespace varnel::host
