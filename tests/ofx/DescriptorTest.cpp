// Plug-in, clip and parameter descriptors as describe writes them.
#include "LoadedHost.h"

#include <memory>

namespace varnel::test {
namespace {

using fakehost::Host;

// host_ comes from LoadedHost. hostSide_ is created when the fixture is built, and desc_ wraps its
// handle once the base setup has run.
class DescriptorTest : public LoadedHost {
protected:
    void SetUp() override {
        LoadedHost::SetUp();
        desc_ = std::make_unique<OFX::ImageEffectDescriptor>(Host::handleOf(hostSide_));
    }

    // A reference into host_, which is already constructed as a base member.
    fakehost::Effect& hostSide_ = host_.makeEffect();
    std::unique_ptr<OFX::ImageEffectDescriptor> desc_;
};

// Two fresh descriptors on the same handle add the same contexts and depth. The host keeps filter
// and general once each, in order, and one float depth.
TEST_F(DescriptorTest, DescribingTwiceAddsEachContextAndDepthOnce) {
    for (int round = 0; round < 2; ++round) {
        OFX::ImageEffectDescriptor again(Host::handleOf(hostSide_));
        again.addSupportedContext(OFX::eContextFilter);
        again.addSupportedContext(OFX::eContextGeneral);
        again.addSupportedBitDepth(OFX::eBitDepthFloat);
    }
    // The values hold variants, so std::get throws if an entry is not a string.
    const auto& contexts = hostSide_.props.values.at(kOfxImageEffectPropSupportedContexts);
    ASSERT_EQ(contexts.size(), 2u);
    EXPECT_EQ(std::get<std::string>(contexts[0]), kOfxImageEffectContextFilter);
    EXPECT_EQ(std::get<std::string>(contexts[1]), kOfxImageEffectContextGeneral);
    EXPECT_EQ(hostSide_.props.dimension(kOfxImageEffectPropSupportedPixelDepths), 1);
    EXPECT_EQ(hostSide_.props.getString(kOfxImageEffectPropSupportedPixelDepths), kOfxBitDepthFloat);
}

// Standard flags land as ints 0 or 1. The CUDA and no-spatial-awareness properties are written as
// the strings "true" and "false".
TEST_F(DescriptorTest, SettersWriteTheStandardsPropertiesAndValues) {
    desc_->setPluginGrouping("Color");
    desc_->setSingleInstance(false);
    desc_->setSupportsTiles(true);
    desc_->setRenderThreadSafety(OFX::eRenderFullySafe);
    desc_->setHostFrameThreading(false);
    desc_->setSupportsCudaRender(true);
    desc_->setSupportsCudaStream(true);
    desc_->setNoSpatialAwareness(false);
    EXPECT_EQ(hostSide_.props.getString(kOfxImageEffectPluginPropGrouping), "Color");
    EXPECT_EQ(hostSide_.props.getInt(kOfxImageEffectPluginPropSingleInstance), 0);
    EXPECT_EQ(hostSide_.props.getInt(kOfxImageEffectPropSupportsTiles), 1);
    EXPECT_EQ(hostSide_.props.getString(kOfxImageEffectPluginRenderThreadSafety), "OfxImageEffectRenderFullySafe");
    EXPECT_EQ(hostSide_.props.getInt(kOfxImageEffectPluginPropHostFrameThreading), 0);
    EXPECT_EQ(hostSide_.props.getString(kOfxImageEffectPropCudaRenderSupported), "true");
    EXPECT_EQ(hostSide_.props.getString(kOfxImageEffectPropCudaStreamSupported), "true");
    EXPECT_EQ(hostSide_.props.getString(kOfxImageEffectPropNoSpatialAwareness), "false");
}

// A property the host does not know is skipped without error. A standard property the host refuses
// throws PropertyValueIllegalToHost.
TEST_F(DescriptorTest, GpuSupportNeverFailsOnAHostThatDoesNotKnowIt) {
    hostSide_.props.unknown = {kOfxImageEffectPropCudaRenderSupported, kOfxImageEffectPropCudaStreamSupported,
                               kOfxImageEffectPropNoSpatialAwareness};
    EXPECT_NO_THROW(desc_->setSupportsCudaRender(true));
    EXPECT_NO_THROW(desc_->setSupportsCudaStream(true));
    EXPECT_NO_THROW(desc_->setNoSpatialAwareness(false));
    // A standard property that the host refuses is reported.
    hostSide_.props.refused = {kOfxImageEffectPropSupportsTiles};
    EXPECT_THROW(desc_->setSupportsTiles(true), OFX::Exception::PropertyValueIllegalToHost);
}

// The duplicate RGBA is added only once. Defining "Source" again returns the same pointer instead
// of a second clip.
TEST_F(DescriptorTest, ClipsAreDefinedOnceWithTheirComponents) {
    OFX::ClipDescriptor* source = desc_->defineClip("Source");
    source->addSupportedComponent(OFX::ePixelComponentRGBA);
    source->addSupportedComponent(OFX::ePixelComponentRGBA);
    source->setSupportsTiles(true);
    source->setTemporalClipAccess(false);
    EXPECT_EQ(desc_->defineClip("Source"), source);
    // clips.at throws if the clip never reached the host.
    const fakehost::PropertySet& clip = hostSide_.clips.at("Source")->props;
    EXPECT_EQ(clip.dimension(kOfxImageEffectPropSupportedComponents), 1);
    EXPECT_EQ(clip.getString(kOfxImageEffectPropSupportedComponents), kOfxImageComponentRGBA);
    EXPECT_EQ(clip.getInt(kOfxImageEffectPropSupportsTiles), 1);
    EXPECT_EQ(clip.getInt(kOfxImageEffectPropTemporalClipAccess), 0);
}

// setParent stores the group's name, and adding the same child to a page twice gives one entry.
// The RGB default at index 2 is the blue value, 0.75.
TEST_F(DescriptorTest, ParametersAreDefinedWithTheirTypeAndProperties) {
    OFX::PageParamDescriptor* page = desc_->definePageParam("Controls");
    OFX::GroupParamDescriptor* group = desc_->defineGroupParam("main");
    OFX::DoubleParamDescriptor* d = desc_->defineDoubleParam("mix");
    d->setLabel("Mix");
    d->setParent(*group);
    d->setRange(0, 100);
    d->setDisplayRange(0, 100);
    d->setIncrement(0.5);
    d->setDigits(1);
    d->setDefault(100);
    d->setAnimates(true);
    page->addChild(*d);
    page->addChild(*d);
    OFX::StringParamDescriptor* s = desc_->defineStringParam("status");
    s->setStringType(OFX::eStringTypeLabel);
    s->setIsPersistant(false);
    OFX::RGBParamDescriptor* chip = desc_->defineRGBParam("chip");
    chip->setDefault(0.25, 0.5, 0.75);

    const auto& p = hostSide_.params;
    EXPECT_EQ(p.at("Controls")->type, kOfxParamTypePage);
    EXPECT_EQ(p.at("main")->type, kOfxParamTypeGroup);
    const fakehost::PropertySet& mix = p.at("mix")->props;
    EXPECT_EQ(p.at("mix")->type, kOfxParamTypeDouble);
    EXPECT_EQ(mix.getString(kOfxPropLabel), "Mix");
    EXPECT_EQ(mix.getString(kOfxParamPropParent), "main");
    EXPECT_EQ(mix.getDouble(kOfxParamPropMax), 100);
    EXPECT_EQ(mix.getDouble(kOfxParamPropDisplayMin), 0);
    EXPECT_EQ(mix.getDouble(kOfxParamPropIncrement), 0.5);
    EXPECT_EQ(mix.getInt(kOfxParamPropDigits), 1);
    EXPECT_EQ(mix.getDouble(kOfxParamPropDefault), 100);
    EXPECT_EQ(mix.getInt(kOfxParamPropAnimates), 1);
    EXPECT_EQ(p.at("Controls")->props.dimension(kOfxParamPropPageChild), 1);
    EXPECT_EQ(p.at("Controls")->props.getString(kOfxParamPropPageChild), "mix");
    EXPECT_EQ(p.at("status")->props.getString(kOfxParamPropStringMode), "OfxParamStringIsLabel");
    EXPECT_EQ(p.at("status")->props.getInt(kOfxParamPropPersistant), 0);
    EXPECT_EQ(p.at("chip")->props.getDouble(kOfxParamPropDefault, 2), 0.75);
}

// Options keep their append order. Only an option with a non-empty description adds a hint line:
// "Twist" has an empty one and "Both" none, so the hint gains just "Fan: spreads hues".
TEST_F(DescriptorTest, ChoiceOptionsAppendInOrderAndOnlyDescribedOnesExtendTheHint) {
    OFX::ChoiceParamDescriptor* c = desc_->defineChoiceParam("mode");
    c->setHint("Pick one.");
    c->appendOption("Twist", "");
    c->appendOption("Fan", "spreads hues");
    c->appendOption("Both");
    c->setDefault(1);
    const fakehost::PropertySet& props = hostSide_.params.at("mode")->props;
    ASSERT_EQ(props.dimension(kOfxParamPropChoiceOption), 3);
    EXPECT_EQ(props.getString(kOfxParamPropChoiceOption, 0), "Twist");
    EXPECT_EQ(props.getString(kOfxParamPropChoiceOption, 2), "Both");
    EXPECT_EQ(props.getString(kOfxParamPropHint), "Pick one.\nFan: spreads hues");
    EXPECT_EQ(c->getNOptions(), 3);
}

// Defining the same name with the same type returns the existing descriptor; a different type
// throws TypeRequest.
TEST_F(DescriptorTest, DefiningANameAgainGivesTheSameDescriptorOrATypeError) {
    OFX::BooleanParamDescriptor* b = desc_->defineBooleanParam("flag");
    EXPECT_EQ(desc_->defineBooleanParam("flag"), b);
    EXPECT_THROW(desc_->defineDoubleParam("flag"), OFX::Exception::TypeRequest);
}

}  // namespace
}  // namespace varnel::test
