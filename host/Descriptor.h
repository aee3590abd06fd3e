// The plug-in's descriptor (kOfxActionDescribe) or one of its context
// descriptors (kOfxImageEffectActionDescribeInContext): what the plug-in
// declared, with every property it set recorded in order.
#pragma once

#include <string>
#include <vector>

#include "host/Effect.h"

namespace varnel::host {

class Descriptor : public Effect {
public:
    // A context descriptor starts from the values of the plug-in descriptor.
    Descriptor(Plugin& plugin, std::string context, const Descriptor* pluginDescriptor);

    // Descriptors accept plug-in writes only while their describe action runs.
    void setWritable(bool writable);

    // What the finished action left that the OFX rules forbid.
    std::vector<std::string> descriptionProblems() const;

private:
    std::vector<std::string> contextProblems() const;
};

}  // namespace varnel::host
