#pragma once
// Test fixture: a fake host that has loaded the first test plug-in, and
// helpers to run actions through the plug-in's own main entry.
#include "FakeHost.h"
#include "TestPlugin.h"

#include <gtest/gtest.h>

namespace varnel::test {

class LoadedHost : public ::testing::Test {
protected:
    void SetUp() override {
        testplugin::recorder.reset();
        testplugin::firstPlugin().setHost(host_.ofxHost());
        ASSERT_EQ(run(kOfxActionLoad), kOfxStatOK);
    }
    void TearDown() override {
        run(kOfxActionUnload);
        testplugin::firstPlugin().setHost(nullptr);
    }

    OfxStatus run(const char* action, const void* handle = nullptr, fakehost::PropertySet* in = nullptr,
                  fakehost::PropertySet* out = nullptr) {
        return testplugin::firstPlugin().mainEntry(action, handle, in ? fakehost::Host::handleOf(*in) : nullptr,
                                                   out ? fakehost::Host::handleOf(*out) : nullptr);
    }

    // A created instance of the first plug-in.
    fakehost::Effect& createdEffect() {
        fakehost::Effect& e = host_.makeEffect();
        EXPECT_EQ(run(kOfxActionCreateInstance, fakehost::Host::handleOf(e)), kOfxStatOK);
        return e;
    }

    OFX::ImageEffect& instanceOf(fakehost::Effect& e) {
        return *static_cast<OFX::ImageEffect*>(e.props.getPointer(kOfxPropInstanceData));
    }

    fakehost::Host host_;
};

}  // namespace varnel::test
