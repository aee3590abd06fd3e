#pragma once
// The one factory each plug-in library offers its host. N is the variant
// index: 0 in the hue-twist build, 1 in the rollback and spiral builds; the
// build itself comes from the bundle's compile-time switches.
#include "effect/DescribeEffect.h"
#include "effect/DescribeInContext.h"
#include "effect/PluginIdentity.h"
#include "effect/ThisBuild.h"
#include "effect/VarnelEffect.h"
#include "ofxsImageEffect.h"

namespace varnel {

template <int N>
class ColorEffectFactory : public OFX::PluginFactoryHelper<ColorEffectFactory<N>> {
public:
    explicit ColorEffectFactory(const PluginIdentity& identity)
        : OFX::PluginFactoryHelper<ColorEffectFactory<N>>(identity.identifier, identity.majorVersion,
                                                          identity.minorVersion) {}

    void load() override {}
    void unload() override {}
    void describe(OFX::ImageEffectDescriptor& desc) override { describeColorEffect(desc, kThisBuild); }
    // Filter and General get the same clips and parameters.
    void describeInContext(OFX::ImageEffectDescriptor& desc, OFX::ContextEnum) override {
        describeColorEffectInContext(desc, kThisBuild);
    }
    OFX::ImageEffect* createInstance(OfxImageEffectHandle handle, OFX::ContextEnum) override {
        return new VarnelEffect(handle, N != 0);
    }
};

}  // namespace varnel
