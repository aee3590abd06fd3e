/*
 * Holds a clip's property set and the images a test supplies for it. A descriptor clip is built
 * from a name. An instance clip is built from a descriptor clip: it copies that clip's property
 * values and takes the first supported component as its components. Images are kept as one image
 * for any time plus a map keyed by exact time. Every setter and lookup takes the shared state
 * lock. Each clip registers its address as a handle when built and unregisters it when destroyed.
 */
#include "host/Clip.h"

#include "host/Effect.h"
#include "host/Host.h"
#include "host/StandardProperties.h"
#include "host/detail/State.h"

#include <stdexcept>

namespace varnel::host {

using detail::StateLock;

Clip::Clip(Effect& owner, std::string name) : owner_(owner), name_(std::move(name)), descriptor_(true) {
    properties_ = std::make_unique<PropertySet>(owner.host(), PropertySetKind::ClipDescriptor,
                                                owner.description() + " clip " + name_);
    defineClipDescriptorProperties(*properties_, name_);
    detail::registerHandle(this, detail::HandleKind::Clip);
}

Clip::Clip(Effect& owner, const Clip& descriptor) : owner_(owner), name_(descriptor.name_), descriptor_(false) {
    properties_ = std::make_unique<PropertySet>(owner.host(), PropertySetKind::ClipInstance,
                                                owner.description() + " clip " + name_);
    defineClipInstanceProperties(*properties_, owner.host().config(), name_);
    // Values are copied after the instance properties are defined, so the descriptor's settings
    // replace the defaults.
    properties_->copyValuesFrom(*descriptor.properties_);
    const std::vector<std::string> supported = properties_->getStrings(kOfxImageEffectPropSupportedComponents);
    // With no supported components declared, components and unmapped components keep what the
    // definition and the copy gave them.
    if (!supported.empty()) {
        properties_->setString(kOfxImageEffectPropComponents, 0, supported.front());
        properties_->setString(kOfxImageClipPropUnmappedComponents, 0, supported.front());
    }
    detail::registerHandle(this, detail::HandleKind::Clip);
}

Clip::~Clip() { detail::unregisterHandle(this); }

// The handle is the object's own address, the same pointer registerHandle recorded.
OfxImageClipHandle Clip::handle() const { return reinterpret_cast<OfxImageClipHandle>(const_cast<Clip*>(this)); }

void Clip::setImage(std::shared_ptr<ImageBuffer> image) {
    StateLock lock;
    anyTimeImage_ = std::move(image);
}

void Clip::setImageAt(double time, std::shared_ptr<ImageBuffer> image) {
    StateLock lock;
    // Keys are doubles compared exactly. An image set at 1.0 is not found at 1.0000001, and that
    // lookup falls back to the any-time image.
    timedImages_[time] = std::move(image);
}

void Clip::clearImages() {
    StateLock lock;
    anyTimeImage_.reset();
    timedImages_.clear();
}

std::shared_ptr<ImageBuffer> Clip::imageAt(double time) const {
    StateLock lock;
    auto it = timedImages_.find(time);
    // Returns null when neither an image at that exact time nor an any-time image was set.
    return it != timedImages_.end() ? it->second : anyTimeImage_;
}

void Clip::setColourspace(std::optional<std::string> colourspace) {
    StateLock lock;
    // The check comes before any change, so a 1.4 host throws and keeps the property as it was.
    // Passing nullopt still removes it on either host.
    if (colourspace && !isOfx15(owner_.host().config())) throw std::logic_error("a 1.4 host has no clip colourspace");
    if (!colourspace)
        properties_->remove(kOfxImageClipPropColourspace);
    else
        properties_->defineString(kOfxImageClipPropColourspace, 1, Access::ReadWrite, {*colourspace});
}

void Clip::setPremultiplication(const std::string& premultiplication) {
    StateLock lock;
    properties_->setString(kOfxImageEffectPropPreMultiplication, 0, premultiplication);
}

void Clip::setConnected(bool connected) {
    StateLock lock;
    properties_->setInt(kOfxImageClipPropConnected, 0, connected ? 1 : 0);
}

}  // namespace varnel::host
