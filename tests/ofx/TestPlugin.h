#pragma once
// Two small factories and an effect that records what the library calls, for
// the dispatcher and entry-point tests. This test program's registration hook
// hands out (first, null, second).
#include "ofxsImageEffect.h"

#include <functional>
#include <string>
#include <vector>

namespace varnel::test::testplugin {

struct Recorder {
    int getPluginIDsCalls = 0;
    std::vector<std::string> calls;  // "<factory>.<operation>" or "effect.<operation>"
    OFX::ContextEnum context = OFX::eContextNone;
    OFX::InstanceChangedArgs change;
    std::string changedName;
    OFX::RenderArguments render;
    std::vector<std::string> preferred;
    bool answerColourspace = true;
    int effectsDestroyed = 0;
    std::function<void()> onRender;          // runs inside render
    std::function<void()> onCreateInstance;  // runs inside the effect's constructor
    std::function<void(OFX::ImageEffectDescriptor&)> onDescribe;

    void reset();
};

extern Recorder recorder;

// The record of the first factory, "org.test.first" 1.2, and of the second, "org.test.second" 3.4.
OfxPlugin& firstPlugin();
OfxPlugin& secondPlugin();

class RecordingEffect : public OFX::ImageEffect {
public:
    explicit RecordingEffect(OfxImageEffectHandle handle);
    ~RecordingEffect() override;
    void render(const OFX::RenderArguments& args) override;
    void changedParam(const OFX::InstanceChangedArgs& args, const std::string& name) override;
    void changedClip(const OFX::InstanceChangedArgs& args, const std::string& name) override;
    void beginChanged(OFX::InstanceChangeReason reason) override;
    void endChanged(OFX::InstanceChangeReason reason) override;
    bool getOutputColourspace(const std::vector<std::string>& preferred, std::string& out) override;
};

}  // namespace varnel::test::testplugin
