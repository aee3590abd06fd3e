/*
 * Common state of effect descriptors and instances: a property set, a parameter set with its own
 * properties, and lists of clips and parameters. Each Effect and ParamSet registers its address as
 * a handle when built and unregisters it when destroyed. retire empties all of this while the
 * object itself stays alive. After that, requireLive makes every accessor that reaches the
 * properties, the parameter set or a named clip or parameter throw, while the name lists just come
 * back empty.
 */
#include "host/Effect.h"

#include <stdexcept>

#include "host/Clip.h"
#include "host/Param.h"
#include "host/Plugin.h"
#include "host/detail/State.h"

namespace varnel::host {

using detail::StateLock;

ParamSet::ParamSet(Effect& owner, PropertySetKind kind, const std::string& description)
    : owner_(owner), properties_(owner.host(), kind, description) {
    detail::registerHandle(this, detail::HandleKind::ParamSet);
}

ParamSet::~ParamSet() { detail::unregisterHandle(this); }

OfxParamSetHandle ParamSet::handle() const { return reinterpret_cast<OfxParamSetHandle>(const_cast<ParamSet*>(this)); }

Effect::Effect(Plugin& plugin, Kind kind, std::string context, std::string description)
    : plugin_(plugin), kind_(kind), context_(std::move(context)), description_(std::move(description)) {
    // Only the instance kind gets instance property sets. Both descriptor kinds get the descriptor
    // ones.
    const bool instance = kind == Kind::Instance;
    properties_ = std::make_unique<PropertySet>(
        plugin.host(), instance ? PropertySetKind::EffectInstance : PropertySetKind::EffectDescriptor, description_);
    paramSet_ = std::make_unique<ParamSet>(
        *this, instance ? PropertySetKind::ParamSetInstance : PropertySetKind::ParamSetDescriptor,
        description_ + " parameter set");
    detail::registerHandle(this, detail::HandleKind::Effect);
}

Effect::~Effect() { detail::unregisterHandle(this); }

Host& Effect::host() const { return plugin_.host(); }

OfxImageEffectHandle Effect::handle() const {
    return reinterpret_cast<OfxImageEffectHandle>(const_cast<Effect*>(this));
}

void Effect::requireLive() const {
    // properties_ is set in the constructor and cleared only by retire, so a null value means the
    // effect has been retired.
    if (!properties_) throw std::logic_error(description_ + " has been destroyed");
}

PropertySet& Effect::properties() {
    requireLive();
    return *properties_;
}

PropertySet& Effect::paramSetProperties() {
    requireLive();
    return paramSet_->properties();
}

OfxParamSetHandle Effect::paramSetHandle() const {
    requireLive();
    return paramSet_->handle();
}

// No requireLive here. After retire clips_ is empty, so the result is an empty list rather than an
// error.
std::vector<std::string> Effect::clipNames() const {
    StateLock lock;
    std::vector<std::string> names;
    for (const auto& c : clips_) names.push_back(c->name());
    return names;
}

bool Effect::hasClip(const std::string& name) const {
    StateLock lock;
    // Reuses the non-const finder. The search is linear and returns the first clip with the name.
    return const_cast<Effect*>(this)->findClip(name) != nullptr;
}

Clip& Effect::clip(const std::string& name) {
    StateLock lock;
    requireLive();
    Clip* c = findClip(name);
    if (!c) throw std::out_of_range(description_ + " has no clip " + name);
    return *c;
}

std::vector<std::string> Effect::paramNames() const {
    StateLock lock;
    std::vector<std::string> names;
    for (const auto& p : params_) names.push_back(p->name());
    return names;
}

bool Effect::hasParam(const std::string& name) const {
    StateLock lock;
    return const_cast<Effect*>(this)->findParam(name) != nullptr;
}

Param& Effect::param(const std::string& name) {
    StateLock lock;
    requireLive();
    Param* p = findParam(name);
    if (!p) throw std::out_of_range(description_ + " has no parameter " + name);
    return *p;
}

// findClip and findParam take no lock. Their public callers take it first.
Clip* Effect::findClip(const std::string& name) {
    for (auto& c : clips_)
        if (c->name() == name) return c.get();
    return nullptr;
}

Param* Effect::findParam(const std::string& name) {
    for (auto& p : params_)
        if (p->name() == name) return p.get();
    return nullptr;
}

Clip& Effect::addClip(std::unique_ptr<Clip> clip) {
    // Names are not checked for duplicates. findClip and findParam return the first match, so a
    // later clip or parameter with the same name is never found.
    clips_.push_back(std::move(clip));
    return *clips_.back();
}

Param& Effect::addParam(std::unique_ptr<Param> param) {
    params_.push_back(std::move(param));
    return *params_.back();
}

void Effect::retire() {
    StateLock lock;
    // Clips and parameters go first, then the parameter set, then the properties, each
    // unregistering its own handle as it is destroyed.
    clips_.clear();
    params_.clear();
    paramSet_.reset();
    properties_.reset();
    // The effect's handle stops resolving here, though the object lives on until it is destroyed.
    detail::unregisterHandle(this);
}

}  // namespace varnel::host
