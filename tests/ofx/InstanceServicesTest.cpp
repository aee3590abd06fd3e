// What an effect instance reaches through the library: parameters, edit
// blocks, messages, the timeline, clips and images.
#include "LoadedHost.h"

#include <cstring>

namespace varnel::test {
namespace {

using fakehost::Host;

// Fixture holding one created instance of the first plug-in. Its parameters and its Source clip
// are declared on the host-side effect before the instance exists, so every test here starts with
// the same set.
class InstanceServices : public LoadedHost {
protected:
    // LoadedHost::SetUp runs first because it attaches the fake host and performs the load action.
    // The descriptor calls below go through the host's suites, which the load action makes
    // available.
    void SetUp() override {
        LoadedHost::SetUp();
        // Parameters exist before the instance, as after describe-in-context.
        OFX::ImageEffectDescriptor desc(Host::handleOf(hostSide_));
        // Each define call adds an entry to hostSide_.params. hostParam and the tests read and
        // change these entries directly.
        desc.defineDoubleParam("amount");
        desc.defineBooleanParam("flag");
        desc.defineChoiceParam("mode");
        desc.defineRGBParam("chip");
        desc.defineStringParam("status");
        desc.definePushButtonParam("button");
        desc.defineGroupParam("group");
        desc.defineClip("Source");
        // A fatal failure here ends SetUp, and gtest then skips the test body, so effect_ is never
        // used while it is still null.
        ASSERT_EQ(run(kOfxActionCreateInstance, Host::handleOf(hostSide_)), kOfxStatOK);
        // instanceOf reads the kOfxPropInstanceData pointer that the create-instance action stored
        // on the host-side effect.
        effect_ = &instanceOf(hostSide_);
    }

    // at() throws std::out_of_range for any name that SetUp did not define.
    fakehost::Param& hostParam(const char* name) { return *hostSide_.params.at(name); }

    // host_ belongs to the LoadedHost base, so it is constructed before this member initialiser
    // runs, and it owns the returned Effect.
    fakehost::Effect& hostSide_ = host_.makeEffect();
    OFX::ImageEffect* effect_ = nullptr;
};

// The library caches one wrapper per name: repeated typed fetches and the untyped getParam all
// return the same pointer.
TEST_F(InstanceServices, FetchGivesOneObjectPerNameAndRefusesTheWrongType) {
    OFX::DoubleParam* amount = effect_->fetchDoubleParam("amount");
    EXPECT_EQ(effect_->fetchDoubleParam("amount"), amount);
    EXPECT_EQ(amount->getName(), "amount");
    EXPECT_EQ(effect_->getParam("amount"), amount);
    try {
        effect_->fetchBooleanParam("amount");
        ADD_FAILURE() << "wrong type accepted";
    } catch (const OFX::Exception::TypeRequest& e) {
        EXPECT_STREQ(e.what(), "Parameter exists but is of the wrong type");
    }
    // Looked up untyped first, then typed, it is still the one object.
    OFX::Param* flag = effect_->getParam("flag");
    EXPECT_NE(dynamic_cast<OFX::BooleanParam*>(flag), nullptr);
    EXPECT_EQ(effect_->fetchBooleanParam("flag"), flag);
    // An absent name throws from a fetch, while paramExists just answers false.
    EXPECT_THROW(effect_->fetchDoubleParam("absent"), OFX::Exception::Suite);
    EXPECT_TRUE(effect_->paramExists("mode"));
    EXPECT_FALSE(effect_->paramExists("absent"));
}

// The fake host keeps one value per parameter with no per-time entries, so a read at time 4 sees
// the same 2.5 as getValue.
TEST_F(InstanceServices, ValuesTravelThroughTheHostAsTheirOwnTypes) {
    hostParam("amount").value[0] = 2.5;
    hostParam("flag").value[0] = 1;
    hostParam("mode").value[0] = 3;
    hostParam("chip").value = {0.1, 0.2, 0.3};
    hostParam("status").text = "ready";
    EXPECT_EQ(effect_->fetchDoubleParam("amount")->getValue(), 2.5);
    EXPECT_EQ(effect_->fetchDoubleParam("amount")->getValueAtTime(4), 2.5);
    EXPECT_TRUE(effect_->fetchBooleanParam("flag")->getValue());
    EXPECT_EQ(effect_->fetchChoiceParam("mode")->getValue(), 3);
    double r = 0, g = 0, b = 0;
    effect_->fetchRGBParam("chip")->getValue(r, g, b);
    EXPECT_EQ(r, 0.1);
    EXPECT_EQ(g, 0.2);
    EXPECT_EQ(b, 0.3);
    EXPECT_EQ(effect_->fetchStringParam("status")->getValue(), "ready");

    // Each setter reaches the host through a different call. The writes log shows that only the
    // timed setter ran for amount, recorded with its time formatted as 9.
    effect_->fetchDoubleParam("amount")->setValueAtTime(9, -1.5);
    effect_->fetchBooleanParam("flag")->setValue(false);
    effect_->fetchChoiceParam("mode")->setValue(1);
    effect_->fetchRGBParam("chip")->setValue(1, 0.5, 0);
    effect_->fetchStringParam("status")->setValue("done");
    EXPECT_EQ(hostParam("amount").value[0], -1.5);
    EXPECT_EQ(hostParam("amount").writes, std::vector<std::string>{"valueAtTime@9"});
    EXPECT_EQ(hostParam("flag").value[0], 0);
    EXPECT_EQ(hostParam("mode").value[0], 1);
    EXPECT_EQ(hostParam("chip").value, (std::vector<double>{1, 0.5, 0}));
    EXPECT_EQ(hostParam("status").text, "done");

    // getNumKeys passes through whatever count the host holds.
    hostParam("amount").keys = 3;
    EXPECT_EQ(effect_->fetchDoubleParam("amount")->getNumKeys(), 3u);
}

// Visibility, enabled state, label and hint are stored as properties on the host-side parameter,
// not kept in the wrapper.
TEST_F(InstanceServices, InterfaceStateIsWrittenToTheParametersProperties) {
    OFX::Param* group = effect_->fetchGroupParam("group");
    group->setIsSecret(true);
    OFX::PushButtonParam* button = effect_->fetchPushButtonParam("button");
    button->setEnabled(false);
    button->setLabel("Open...");
    button->setHint("Opens it.");
    EXPECT_EQ(hostParam("group").props.getInt(kOfxParamPropSecret), 1);
    EXPECT_EQ(hostParam("button").props.getInt(kOfxParamPropEnabled), 0);
    EXPECT_EQ(button->getLabel(), "Open...");
    EXPECT_EQ(hostParam("button").props.getString(kOfxParamPropHint), "Opens it.");
}

// The fake host refuses a begin while a block is open. The refused begin throws, is not recorded
// in editBlockNames, and leaves the open count at 1, so a single end closes it.
TEST_F(InstanceServices, EditBlocksAreNamedAndAFailedBeginIsReported) {
    effect_->beginEditBlock("Sample Hue");
    EXPECT_EQ(hostSide_.editBlocksOpen, 1);
    EXPECT_THROW(effect_->beginEditBlock("nested"), OFX::Exception::Suite);  // this host refuses nesting
    effect_->endEditBlock();
    EXPECT_EQ(hostSide_.editBlocksOpen, 0);
    EXPECT_EQ(hostSide_.editBlockNames, (std::vector<std::string>{"Sample Hue"}));
}

// The text contains % sequences, and the expected text shows it reaches the host unchanged rather
// than being treated as a format string.
TEST_F(InstanceServices, MessagesArriveVerbatimEvenWithPercentSigns) {
    EXPECT_EQ(effect_->sendMessage(OFX::Message::eMessageWarning, "curveWindow", "100% of %s"),
              OFX::Message::eMessageReplyOK);
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].type, kOfxMessageWarning);
    EXPECT_EQ(host_.messages[0].id, "curveWindow");
    EXPECT_EQ(host_.messages[0].text, "100% of %s");
}

TEST_F(InstanceServices, TimelineTimeComesFromTheHost) {
    host_.timelineTime = 42;
    EXPECT_EQ(effect_->timeLineGetTime(), 42);
}

// abort is read from the host on each call, so a change made after the instance exists is seen at
// once.
TEST_F(InstanceServices, AbortFollowsTheHost) {
    EXPECT_FALSE(effect_->abort());
    hostSide_.abort = true;
    EXPECT_TRUE(effect_->abort());
}

// The bounds {10,20,12,23} give a 2×3 image. Each float RGBA pixel takes 16 bytes, so a row takes
// 2×16=32 bytes and the buffer needs 2×3×4 floats.
TEST_F(InstanceServices, FetchedImageDescribesItselfAndIsReleasedOnDelete) {
    float pixels[2 * 3 * 4] = {};
    fakehost::PropertySet& image = host_.makeImage({10, 20, 12, 23}, pixels);
    image.values[kOfxImageEffectPropPreMultiplication] = {std::string(kOfxImagePreMultiplied)};
    image.values[kOfxImagePropPixelAspectRatio] = {2.0};
    image.values[kOfxImageEffectPropRenderScale] = {0.5, 0.5};
    fakehost::Clip& clip = *hostSide_.clips.at("Source");
    clip.image = Host::handleOf(image);

    OFX::Clip* source = effect_->fetchClip("Source");
    EXPECT_EQ(effect_->fetchClip("Source"), source);
    OFX::Image* img = source->fetchImage(3);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->getPixelData(), pixels);
    EXPECT_EQ(img->getRowBytes(), 32);
    EXPECT_EQ(img->getBounds().x1, 10);
    EXPECT_EQ(img->getBounds().y2, 23);
    // No region of definition is set on the image, so it reads as the bounds, and x2 is 12.
    EXPECT_EQ(img->getRegionOfDefinition().x2, 12);  // none given: the bounds
    EXPECT_EQ(img->getPixelDepth(), OFX::eBitDepthFloat);
    EXPECT_EQ(img->getPixelComponents(), OFX::ePixelComponentRGBA);
    EXPECT_EQ(img->getPremultiplication(), OFX::eImagePreMultiplied);
    EXPECT_EQ(img->getPixelAspectRatio(), 2.0);
    EXPECT_EQ(img->getRenderScale().y, 0.5);
    // Only deleting the wrapper releases the host image: the count moves from 0 to 1 at the
    // delete.
    EXPECT_EQ(host_.imagesReleased, 0);
    delete img;
    EXPECT_EQ(host_.imagesReleased, 1);
}

// kOfxStatFailed from the host means there is no image at this time and gives null. Any other
// failing status throws a Suite exception that carries that status.
TEST_F(InstanceServices, NoImageIsNullButOtherHostErrorsThrow) {
    fakehost::Clip& clip = *hostSide_.clips.at("Source");
    OFX::Clip* source = effect_->fetchClip("Source");
    clip.imageStatus = kOfxStatFailed;
    EXPECT_EQ(source->fetchImage(0), nullptr);
    clip.imageStatus = kOfxStatErrMemory;
    try {
        source->fetchImage(0);
        ADD_FAILURE() << "error not reported";
    } catch (const OFX::Exception::Suite& e) {
        EXPECT_EQ(e.status(), kOfxStatErrMemory);
    }
}

// Without row bytes the image cannot be described, so fetchImage throws, yet it still releases the
// host image it obtained first.
TEST_F(InstanceServices, AnImageMissingItsPixelDescriptionIsReleasedAndReported) {
    float pixels[4] = {};
    fakehost::PropertySet& image = host_.makeImage({0, 0, 1, 1}, pixels);
    image.values.erase(kOfxImagePropRowBytes);
    hostSide_.clips.at("Source")->image = Host::handleOf(image);
    EXPECT_THROW(effect_->fetchClip("Source")->fetchImage(0), OFX::Exception::Suite);
    EXPECT_EQ(host_.imagesReleased, 1);
}

// The clip has no colourspace at first, so the non-throwing read gives an empty string. After the
// host sets a value, the same read returns it.
TEST_F(InstanceServices, ClipColourspaceReadsWithoutFailingOnAnOlderHost) {
    fakehost::Clip& clip = *hostSide_.clips.at("Source");
    OFX::Clip* source = effect_->fetchClip("Source");
    EXPECT_EQ(source->getPropertySet().propGetString(kOfxImageClipPropColourspace, 0, false), "");
    clip.props.values[kOfxImageClipPropColourspace] = {std::string("ACEScct")};
    EXPECT_EQ(source->getPropertySet().propGetString(kOfxImageClipPropColourspace, 0, false), "ACEScct");
}

}  // namespace
}  // namespace varnel::test
