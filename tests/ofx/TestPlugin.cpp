// The test program's plug-ins and its registration hook.
#include "TestPlugin.h"

namespace varnel::test::testplugin {

// The one recorder that every factory and effect here writes into; tests drive the library, read
// the fields afterwards, and call reset between cases.
Recorder recorder;

void Recorder::reset() {
    // The count of registration-hook calls is saved around the reassignment, so a test can still
    // see how often getPluginIDs has run during the whole program.
    const int hookCalls = getPluginIDsCalls;
    *this = Recorder();
    getPluginIDsCalls = hookCalls;
}

namespace {

// Each factory derives from this with itself as Self and passes a tag; every override appends
// "<tag>.<operation>" to recorder.calls, so a test can check the order of calls across both
// factories.
template <class Self>
class RecordingFactory : public OFX::PluginFactoryHelper<Self> {
public:
    RecordingFactory(const char* tag, const char* id, unsigned int major, unsigned int minor)
        : OFX::PluginFactoryHelper<Self>(id, major, minor), tag_(tag) {}
    void load() override { recorder.calls.push_back(tag_ + ".load"); }
    void unload() override { recorder.calls.push_back(tag_ + ".unload"); }
    void describe(OFX::ImageEffectDescriptor& desc) override {
        recorder.calls.push_back(tag_ + ".describe");
        // The optional callback lets a test write to the descriptor during describe.
        if (recorder.onDescribe) recorder.onDescribe(desc);
    }
    void describeInContext(OFX::ImageEffectDescriptor&, OFX::ContextEnum context) override {
        recorder.calls.push_back(tag_ + ".describeInContext");
        // Only the latest context is kept; createInstance overwrites the same field.
        recorder.context = context;
    }
    OFX::ImageEffect* createInstance(OfxImageEffectHandle handle, OFX::ContextEnum context) override {
        recorder.calls.push_back(tag_ + ".createInstance");
        recorder.context = context;
        // The effect is returned as a raw pointer; its destructor counts itself in
        // effectsDestroyed, so a test can see whether it was deleted.
        return new RecordingEffect(handle);
    }

private:
    std::string tag_;
};

class FirstFactory : public RecordingFactory<FirstFactory> {
public:
    FirstFactory() : RecordingFactory("first", "org.test.first", 1, 2) {}
};

class SecondFactory : public RecordingFactory<SecondFactory> {
public:
    SecondFactory() : RecordingFactory("second", "org.test.second", 3, 4) {}
};

FirstFactory& first() {
    // Function-local statics build each factory on first use and hand out the same object on every
    // call.
    static FirstFactory f;
    return f;
}

SecondFactory& second() {
    static SecondFactory f;
    return f;
}

}  // namespace

// Index 1 is taken as the second factory, because getPluginIDs says its null entry is skipped and
// so gets no record.
OfxPlugin& firstPlugin() { return *OfxGetPlugin(0); }
OfxPlugin& secondPlugin() { return *OfxGetPlugin(1); }

RecordingEffect::RecordingEffect(OfxImageEffectHandle handle) : OFX::ImageEffect(handle) {
    // The callback runs after the ImageEffect base is built, letting a test act during instance
    // creation.
    if (recorder.onCreateInstance) recorder.onCreateInstance();
}

RecordingEffect::~RecordingEffect() { ++recorder.effectsDestroyed; }

void RecordingEffect::render(const OFX::RenderArguments& args) {
    recorder.calls.push_back("effect.render");
    // The arguments are copied, so a test can inspect them after render returns.
    recorder.render = args;
    if (recorder.onRender) recorder.onRender();
}

void RecordingEffect::changedParam(const OFX::InstanceChangedArgs& args, const std::string& name) {
    recorder.calls.push_back("effect.changedParam");
    recorder.change = args;
    recorder.changedName = name;
}

void RecordingEffect::changedClip(const OFX::InstanceChangedArgs& args, const std::string& name) {
    recorder.calls.push_back("effect.changedClip");
    recorder.change = args;
    recorder.changedName = name;
}

void RecordingEffect::beginChanged(OFX::InstanceChangeReason) { recorder.calls.push_back("effect.beginChanged"); }
void RecordingEffect::endChanged(OFX::InstanceChangeReason) { recorder.calls.push_back("effect.endChanged"); }

bool RecordingEffect::getOutputColourspace(const std::vector<std::string>& preferred, std::string& out) {
    recorder.preferred = preferred;
    // The answer is always the source colourspace; only the returned flag varies, and it is taken
    // from answerColourspace.
    out = "OfxColourspace_Source";
    return recorder.answerColourspace;
}

}  // namespace varnel::test::testplugin

// This is OFX::Plugin's member, so it is defined outside the namespace; it counts each call and
// hands out three entries in the order first, null, second.
void OFX::Plugin::getPluginIDs(OFX::PluginFactoryArray& ids) {
    ++varnel::test::testplugin::recorder.getPluginIDsCalls;
    ids.push_back(&varnel::test::testplugin::first());
    ids.push_back(nullptr);  // skipped: a record needs a factory
    ids.push_back(&varnel::test::testplugin::second());
}
