/*
 * Plugin takes one plug-in record through load, describe, per-context describe, instance creation
 * and unload. The flags loaded_, described_ and contextDescribed_ enforce that order and throw
 * std::logic_error when a step comes too early. Every action passes through callAction, which
 * refuses to run under the state lock. callAction also installs an ActionContext as the current
 * action, linked to the enclosing one so that nested actions restore it. Descriptors and instances
 * are owned here and never removed, so references handed out stay valid.
 */
#include "host/Plugin.h"

#include <algorithm>
#include <stdexcept>

#include "host/Bundle.h"
#include "host/Host.h"
#include "host/detail/State.h"
#include "ofxImageEffect.h"

namespace varnel::host {

using detail::StateLock;

// A null API name or identifier becomes an empty string, so comparisons and messages never see a
// null pointer.
Plugin::Plugin(Bundle& bundle, int index, const OfxPlugin& record)
    : bundle_(bundle),
      index_(index),
      record_(record),
      api_(record.pluginApi ? record.pluginApi : ""),
      identifier_(record.pluginIdentifier ? record.pluginIdentifier : "") {}

Plugin::~Plugin() = default;

Host& Plugin::host() const { return bundle_.host(); }

void Plugin::requireLoaded(const char* what) const {
    if (!loaded_) throw std::logic_error(std::string(what) + ": plug-in " + identifier_ + " is not loaded");
}

OfxStatus Plugin::callAction(const char* action, Effect* effect, PropertySet* inArgs, PropertySet* outArgs,
                             OfxPointD renderScale) {
    // Thrown before any context is installed, so the current action stays as it was.
    if (detail::StateLock::heldByThisThread())
        throw std::logic_error(std::string("host error: ") + action + " sent while holding the state lock");
    detail::ActionContext context;
    context.host = &host();
    context.effect = effect;
    context.instance = effect && effect->kind() == Effect::Kind::Instance ? static_cast<Instance*>(effect) : nullptr;
    context.action = action;
    context.renderScale = renderScale;
    // Keeping the enclosing context lets an action sent from inside another restore that context
    // when it returns.
    context.outer = detail::currentAction();
    detail::setCurrentAction(&context);
    // The status stays kOfxStatErrFatal when the main entry throws. The exception goes no further
    // and is reported as misuse instead.
    OfxStatus status = kOfxStatErrFatal;
    try {
        status = record_.mainEntry(action, effect ? static_cast<const void*>(effect->handle()) : nullptr,
                                   inArgs ? inArgs->handle() : nullptr, outArgs ? outArgs->handle() : nullptr);
    } catch (...) {
        host().reportMisuse(std::string("an exception left the plug-in's main entry in ") + action);
    }
    // What the action left behind is reported as part of it.
    if (context.instance) context.instance->actionFinished(context);
    detail::setCurrentAction(context.outer);
    return status;
}

OfxStatus Plugin::load() {
    if (loaded_) throw std::logic_error("plug-in " + identifier_ + " is already loaded");
    // Checked before setHost, so a plug-in that is not an image effect is never called and loaded_
    // stays false.
    if (api_ != kOfxImageEffectPluginApi || record_.apiVersion != kOfxImageEffectPluginApiVersion)
        return kOfxStatErrUnsupported;
    if (!record_.setHost || !record_.mainEntry) {
        host().reportMisuse("plug-in " + identifier_ + " gives no setHost or main entry");
        return kOfxStatErrFatal;
    }
    record_.setHost(host().ofxHost());
    const OfxStatus status = callAction(kOfxActionLoad, nullptr, nullptr, nullptr);
    // kOfxStatReplyDefault counts as loaded just like kOfxStatOK. Any other status leaves loaded_
    // false, so load may be called again.
    loaded_ = status == kOfxStatOK || status == kOfxStatReplyDefault;
    return status;
}

OfxStatus Plugin::describe() {
    requireLoaded("describe");
    // The descriptor is made once. A repeated describe runs on the same object, which is writable
    // only while the action runs.
    if (!descriptor_) descriptor_ = std::make_unique<Descriptor>(*this, "", nullptr);
    descriptor_->setWritable(true);
    OfxStatus status = callAction(kOfxActionDescribe, descriptor_.get(), nullptr, nullptr);
    // The second call happens only after a successful first one, and its status is the one
    // returned.
    if (status == kOfxStatOK && host().config().describeTwice)
        status = callAction(kOfxActionDescribe, descriptor_.get(), nullptr, nullptr);
    descriptor_->setWritable(false);
    described_ = status == kOfxStatOK;
    if (described_)
        for (const std::string& problem : descriptor_->descriptionProblems()) host().reportMisuse(problem);
    return status;
}

Descriptor& Plugin::descriptor() {
    if (!descriptor_) throw std::logic_error("plug-in " + identifier_ + " has not been described");
    return *descriptor_;
}

OfxStatus Plugin::describeInContext(const std::string& context) {
    requireLoaded("describeInContext");
    if (!described_) throw std::logic_error("describeInContext before a successful describe");
    // The context must be listed in the supported contexts the plug-in gave during describe.
    const std::vector<std::string> contexts =
        descriptor_->properties().getStrings(kOfxImageEffectPropSupportedContexts);
    if (std::find(contexts.begin(), contexts.end(), context) == contexts.end())
        throw std::logic_error("plug-in " + identifier_ + " does not support the context " + context);

    // Each call makes a fresh descriptor and keeps it, so earlier references stay valid.
    // latestContext_ is moved to the newest one.
    contextDescriptors_.push_back(std::make_unique<Descriptor>(*this, context, descriptor_.get()));
    Descriptor& d = *contextDescriptors_.back();
    latestContext_[context] = &d;
    PropertySet in(host(), PropertySetKind::ActionInArgs, "describe-in-context arguments");
    in.defineString(kOfxImageEffectPropContext, 1, Access::ReadOnly, {context});
    d.setWritable(true);
    const OfxStatus status = callAction(kOfxImageEffectActionDescribeInContext, &d, &in, nullptr);
    d.setWritable(false);
    // Recorded even on failure, so a failed repeat makes createInstance refuse a context that an
    // earlier call described successfully.
    contextDescribed_[context] = status == kOfxStatOK;
    if (status == kOfxStatOK)
        for (const std::string& problem : d.descriptionProblems()) host().reportMisuse(problem);
    return status;
}

Descriptor& Plugin::contextDescriptor(const std::string& context) {
    auto it = latestContext_.find(context);
    if (it == latestContext_.end()) throw std::logic_error("the context " + context + " has not been described");
    return *it->second;
}

Instance& Plugin::createInstance(const std::string& context, const InstanceSetup& setup) {
    requireLoaded("createInstance");
    // operator[] inserts false for a context never described, so that context throws here.
    if (!contextDescribed_[context])
        throw std::logic_error("createInstance in " + context + " before a successful describe in that context");
    instances_.push_back(std::make_unique<Instance>(*this, context, contextDescriptor(context), setup));
    Instance& instance = *instances_.back();
    // The instance stays in instances_ whatever create returns.
    instance.create();
    return instance;
}

std::vector<Instance*> Plugin::instances() const {
    std::vector<Instance*> result;
    for (const auto& i : instances_) result.push_back(i.get());
    return result;
}

OfxStatus Plugin::unload() {
    requireLoaded("unload");
    for (const auto& i : instances_)
        if (i->alive()) throw std::logic_error("unload with a live instance; destroy it first");
    const OfxStatus status = callAction(kOfxActionUnload, nullptr, nullptr, nullptr);
    // Both flags are cleared whatever status the unload action returns.
    loaded_ = false;
    described_ = false;
    return status;
}

}  // namespace varnel::host
