/*
 * Builds the plug-in descriptor (empty context) or a context descriptor, which starts from the
 * plug-in descriptor's property values, and checks what a finished describe action left behind.
 * setWritable freezes or thaws the effect's properties, its parameter set and every current clip
 * and parameter together. descriptionProblems returns messages instead of throwing. It runs two
 * checks on every descriptor, and for context descriptors alone it adds the clip and parameter
 * checks of contextProblems.
 */
#include "host/Descriptor.h"

#include <algorithm>

#include "host/Clip.h"
#include "host/Host.h"
#include "host/Param.h"
#include "host/Plugin.h"
#include "host/StandardProperties.h"
#include "host/detail/State.h"

namespace varnel::host {

using detail::StateLock;

namespace {

std::string descriptionOf(const std::string& context) {
    // The empty context marks the plug-in descriptor, here and in the Kind the constructor
    // chooses.
    return context.empty() ? "plug-in descriptor" : "descriptor of " + context;
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

Descriptor::Descriptor(Plugin& plugin, std::string context, const Descriptor* pluginDescriptor)
    : Effect(plugin, context.empty() ? Kind::PluginDescriptor : Kind::ContextDescriptor, context,
             descriptionOf(context)) {
    defineEffectDescriptorProperties(properties(), plugin.host().config(), plugin.bundle().path());
    defineParamSetProperties(paramSetProperties());
    // properties() has only a non-const form, hence the cast on the plug-in descriptor.
    if (pluginDescriptor) properties().copyValuesFrom(const_cast<Descriptor*>(pluginDescriptor)->properties());
}

void Descriptor::setWritable(bool writable) {
    StateLock lock;
    // Only clips and parameters that already exist are covered. Any added after this call keep
    // their own frozen state until setWritable runs again.
    properties().setFrozen(!writable);
    paramSetProperties().setFrozen(!writable);
    for (const auto& c : clips()) c->properties().setFrozen(!writable);
    for (const auto& p : params()) p->properties().setFrozen(!writable);
}

std::vector<std::string> Descriptor::descriptionProblems() const {
    StateLock lock;
    // The cast lets the check call the non-const properties() accessors.
    Descriptor& self = const_cast<Descriptor&>(*this);
    std::vector<std::string> problems;
    if (self.properties().getStrings(kOfxImageEffectPropSupportedContexts).empty())
        problems.push_back(description() + ": no supported context declared");
    if (self.properties().getStrings(kOfxImageEffectPropSupportedPixelDepths).empty())
        problems.push_back(description() + ": no supported pixel depth declared");
    // Clip and parameter checks apply only to context descriptors. The plug-in descriptor is
    // checked for contexts and pixel depths alone.
    if (kind() == Kind::ContextDescriptor) {
        std::vector<std::string> more = contextProblems();
        problems.insert(problems.end(), more.begin(), more.end());
    }
    return problems;
}

// Takes no lock of its own. Its one caller, descriptionProblems, already holds it.
std::vector<std::string> Descriptor::contextProblems() const {
    std::vector<std::string> problems;
    const std::string where = description() + ": ";
    const std::vector<std::string> clipNames = this->clipNames();
    if (!contains(clipNames, kOfxImageEffectOutputClipName)) problems.push_back(where + "no \"Output\" clip defined");
    // The filter context also needs a Source clip. The other contexts are checked only for Output.
    if (context() == kOfxImageEffectContextFilter && !contains(clipNames, kOfxImageEffectSimpleSourceClipName))
        problems.push_back(where + "the filter context needs a \"Source\" clip");
    for (const auto& c : clips())
        if (c->properties().getStrings(kOfxImageEffectPropSupportedComponents).empty())
            problems.push_back(where + "clip " + c->name() + " supports no components");

    for (const auto& p : params()) {
        const std::string parent = p->parent();
        // An empty parent means top level. A non-empty parent must name an existing group
        // parameter. For example, parent "Colour" naming a double parameter gives "has parent
        // Colour, which is no group".
        Param* group = parent.empty() ? nullptr : const_cast<Descriptor*>(this)->findParam(parent);
        if (!parent.empty() && (!group || group->type() != kOfxParamTypeGroup))
            problems.push_back(where + "parameter " + p->name() + " has parent " + parent + ", which is no group");
        if (p->type() == kOfxParamTypePage) {
            for (const std::string& child : p->properties().getStrings(kOfxParamPropPageChild)) {
                // The skip-row and skip-column markers are layout entries, not parameters, so they
                // pass without a lookup.
                if (child != kOfxParamPageSkipRow && child != kOfxParamPageSkipColumn &&
                    !const_cast<Descriptor*>(this)->findParam(child))
                    problems.push_back(where + "page " + p->name() + " lists unknown parameter " + child);
            }
        }
        if (p->type() == kOfxParamTypeChoice) {
            const int options = p->properties().dimension(kOfxParamPropChoiceOption);
            const int def = p->properties().getInt(kOfxParamPropDefault);
            // The default is an option index. With 3 options, defaults 0 to 2 pass, while 3 is
            // reported as "defaults to option 3 of 3" and -1 is reported the same way.
            if (options == 0)
                problems.push_back(where + "choice " + p->name() + " has no options");
            else if (def < 0 || def >= options)
                problems.push_back(where + "choice " + p->name() + " defaults to option " + std::to_string(def) +
                                   " of " + std::to_string(options));
        }
    }
    return problems;
}

}  // namespace varnel::host
