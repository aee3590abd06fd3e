// One clip: on a descriptor its definition, on an instance also the images
// the test supplies for it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "host/ImageBuffer.h"
#include "host/PropertySet.h"
#include "ofxImageEffect.h"

namespace varnel::host {

class Effect;

class Clip {
public:
    Clip(Effect& owner, std::string name);        // a descriptor's clip
    Clip(Effect& owner, const Clip& descriptor);  // an instance's clip
    ~Clip();
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

    const std::string& name() const { return name_; }
    Effect& owner() const { return owner_; }
    bool isDescriptor() const { return descriptor_; }
    OfxImageClipHandle handle() const;
    PropertySet& properties() { return *properties_; }

    // The image clipGetImage serves: the one set for that exact time, else
    // the one set for every time; none makes clipGetImage fail.
    void setImage(std::shared_ptr<ImageBuffer> image);
    void setImageAt(double time, std::shared_ptr<ImageBuffer> image);
    void clearImages();
    std::shared_ptr<ImageBuffer> imageAt(double time) const;

    // The host's colour tag of the clip ("OfxImageClipPropColourspace");
    // nullopt leaves the property undefined.
    void setColourspace(std::optional<std::string> colourspace);
    // How the clip's footage relates colour to alpha
    // ("OfxImageEffectPropPremultiplication": kOfxImagePreMultiplied, ...).
    void setPremultiplication(const std::string& premultiplication);
    void setConnected(bool connected);

private:
    Effect& owner_;
    std::string name_;
    bool descriptor_;
    std::unique_ptr<PropertySet> properties_;
    std::shared_ptr<ImageBuffer> anyTimeImage_;
    std::map<double, std::shared_ptr<ImageBuffer>> timedImages_;
};

}  // namespace varnel::host
