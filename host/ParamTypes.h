// The parameter types the host offers: what values each holds, whether it
// can animate, and the properties it is defined with.
#pragma once

#include <string>

#include "host/HostConfig.h"
#include "host/PropertySet.h"

namespace varnel::host {

enum class ValueKind { None, Int, Double, Text };

struct ParamTypeInfo {
    const char* type;
    ValueKind kind;
    int components;
    bool animatesByDefault;
};

// nullptr for a type this host does not offer (parametric, bytes, or a 1.5
// type on a 1.4 host, or string choices when they are switched off).
const ParamTypeInfo* findParamType(const std::string& type, const HostConfig& config);
bool hostAnimates(const ParamTypeInfo& info, const HostConfig& config);

void defineParamProperties(PropertySet& set, const ParamTypeInfo& info, const std::string& name,
                           const HostConfig& config);
// A parameter instance: the descriptor's values, and only the properties OFX
// lets a plug-in change on an instance stay writable.
void defineParamInstanceProperties(PropertySet& set, const PropertySet& descriptor, const ParamTypeInfo& info,
                                   const std::string& name, const HostConfig& config);

}  // namespace varnel::host
