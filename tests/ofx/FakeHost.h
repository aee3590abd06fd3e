#pragma once
// A tiny in-process OFX host for the support library's unit tests: property
// sets, a parameter set, clips with images, messages, threads and a
// timeline, with switches that make it behave like a lacking or refusing host.
#include "ofxCore.h"
#include "ofxImageEffect.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace varnel::test::fakehost {

using Value = std::variant<int, double, std::string, void*>;

// A property set. A property is created by its first set; getting one that
// was never set answers kOfxStatErrUnknown, as does any access to a name in
// `unknown` (a host that does not know the property).
struct PropertySet {
    std::map<std::string, std::vector<Value>> values;
    std::set<std::string> unknown;
    std::set<std::string> refused;  // sets answer kOfxStatErrValue

    int getInt(const std::string& name, int index = 0) const;
    double getDouble(const std::string& name, int index = 0) const;
    std::string getString(const std::string& name, int index = 0) const;
    void* getPointer(const std::string& name, int index = 0) const;
    int dimension(const std::string& name) const;
    bool has(const std::string& name) const { return values.count(name) != 0; }
};

struct Param {
    std::string type;
    PropertySet props;
    std::vector<double> value{0, 0, 0};
    std::string text;
    unsigned int keys = 0;
    std::vector<std::string> writes;  // "value" or "valueAtTime@<t>" per write
};

struct Clip {
    PropertySet props;
    OfxPropertySetHandle image = nullptr;  // what clipGetImage gives; null answers `imageStatus`
    OfxStatus imageStatus = kOfxStatFailed;
};

struct Effect {
    PropertySet props;
    std::map<std::string, std::unique_ptr<Param>> params;
    std::vector<std::string> paramOrder;
    std::map<std::string, std::unique_ptr<Clip>> clips;
    int editBlocksOpen = 0;
    std::vector<std::string> editBlockNames;
    bool abort = false;
};

struct Message {
    std::string type, id, text;
};

// The host. Only one is active at a time (the suites are plain functions).
class Host {
public:
    Host();
    ~Host();

    OfxHost* ofxHost() { return &host_; }
    PropertySet& hostProps() { return hostProps_; }

    // Suites the host does not serve.
    std::set<std::string> missingSuites;
    unsigned int cpuCount = 4;
    bool threadsFail = false;
    double timelineTime = 0;
    std::vector<Message> messages;
    int imagesReleased = 0;

    Effect& makeEffect(const std::string& context = kOfxImageEffectContextFilter);
    static OfxImageEffectHandle handleOf(Effect& e) { return reinterpret_cast<OfxImageEffectHandle>(&e); }
    static OfxPropertySetHandle handleOf(PropertySet& p) { return reinterpret_cast<OfxPropertySetHandle>(&p); }
    // A float RGBA image with the given bounds over `pixels` (owned by the caller).
    PropertySet& makeImage(OfxRectI bounds, float* pixels, const std::string& depth = kOfxBitDepthFloat);

    static Host* current;

private:
    OfxHost host_;
    PropertySet hostProps_;
    std::vector<std::unique_ptr<Effect>> effects_;
    std::vector<std::unique_ptr<PropertySet>> images_;
};

}  // namespace varnel::test::fakehost
