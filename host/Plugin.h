// One plug-in of a bundle and the actions that load, describe, instantiate
// and unload it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/Descriptor.h"
#include "host/Instance.h"
#include "ofxCore.h"

namespace varnel::host {

class Bundle;
class Host;

class Plugin {
public:
    Plugin(Bundle& bundle, int index, const OfxPlugin& record);
    ~Plugin();
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    Bundle& bundle() const { return bundle_; }
    Host& host() const;
    int index() const { return index_; }
    const std::string& api() const { return api_; }
    int apiVersion() const { return record_.apiVersion; }
    const std::string& identifier() const { return identifier_; }
    unsigned versionMajor() const { return record_.pluginVersionMajor; }
    unsigned versionMinor() const { return record_.pluginVersionMinor; }

    // setHost, then kOfxActionLoad. kOfxStatErrUnsupported without calling
    // the plug-in when it is not an image effect of API version 1.
    OfxStatus load();
    bool loaded() const { return loaded_; }

    // kOfxActionDescribe; again on the same descriptor when repeated, and
    // twice in a row with HostConfig::describeTwice.
    OfxStatus describe();
    Descriptor& descriptor();  // throws std::logic_error before describe()

    // kOfxImageEffectActionDescribeInContext on a new context descriptor.
    OfxStatus describeInContext(const std::string& context);
    Descriptor& contextDescriptor(const std::string& context);  // the latest for that context

    // kOfxActionCreateInstance on a new instance built from the context's
    // descriptor. Check Instance::createStatus(): only an instance created
    // with kOfxStatOK is alive and is destroyed later.
    Instance& createInstance(const std::string& context, const InstanceSetup& setup = {});
    std::vector<Instance*> instances() const;

    // kOfxActionUnload; every instance must be destroyed first.
    OfxStatus unload();

    // Runs one action in the plug-in (never under the state lock), then
    // checks what the action left behind (images, edit blocks).
    OfxStatus callAction(const char* action, Effect* effect, PropertySet* inArgs, PropertySet* outArgs,
                         OfxPointD renderScale = {1.0, 1.0});

private:
    void requireLoaded(const char* what) const;

    Bundle& bundle_;
    int index_;
    OfxPlugin record_;
    std::string api_;
    std::string identifier_;
    bool loaded_ = false;
    bool described_ = false;
    std::unique_ptr<Descriptor> descriptor_;
    std::vector<std::unique_ptr<Descriptor>> contextDescriptors_;  // every one made, kept alive
    std::map<std::string, Descriptor*> latestContext_;
    std::map<std::string, bool> contextDescribed_;
    std::vector<std::unique_ptr<Instance>> instances_;
};

}  // namespace varnel::host
