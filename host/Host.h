// A small, strict OFX image-effect host for tests and tools.
//
//   varnel::host::Host host(config);
//   Bundle& bundle = host.loadBundle(bundleBinaryPath(dir, "CorvaNimba"));
//   Plugin& plugin = bundle.plugin(0);
//   plugin.load(); plugin.describe(); plugin.describeInContext(kOfxImageEffectContextFilter);
//   Instance& instance = plugin.createInstance(kOfxImageEffectContextFilter);
//   instance.userEdit("mix", 50.0); instance.render(args);
//   EXPECT_TRUE(host.misuses().empty()) << host.misuseReport();
//
// The host serves the property, parameter, image effect, multithread,
// message, memory, progress, timeline and dialog suites. It records what the
// plug-in does, and every breach of the OFX rules by the plug-in (a stale
// handle, a wrong property type or index, a read-only write, an image not
// released) is recorded as a Misuse and answered with an error status; it
// never crashes the process. A test that drives the host wrongly (an action
// out of order, an unknown parameter name) gets a C++ exception instead.
// HostProfiles.h configures it as the kinds of host met in the field (an
// OFX 1.4 host, one without optional suites, ...).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/Bundle.h"
#include "host/HostConfig.h"
#include "host/Instance.h"
#include "host/Plugin.h"
#include "host/PropertySet.h"
#include "host/Records.h"

namespace varnel::host {

class Host {
public:
    explicit Host(HostConfig config = {});
    ~Host();  // closes every bundle (destroying instances, unloading plug-ins)
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    const HostConfig& config() const { return config_; }
    PropertySet& properties() { return *properties_; }  // the host descriptor
    OfxHost* ofxHost() { return &ofxHost_; }

    // Loads a plug-in binary, given as the .ofx file or as the .ofx.bundle
    // folder (its binary for this platform is used). Throws std::runtime_error
    // when the library does not load or lacks the OFX entry points.
    Bundle& loadBundle(const std::string& path);

    // The timeline; changeTime on an instance also tells the plug-in.
    double currentTime() const;
    void setCurrentTime(double time);

    // What fetchSuite answers (and records).
    const void* fetchSuite(const char* name, int version);

    // Records, in order.
    std::vector<Misuse> misuses() const;
    std::string misuseReport() const;  // one line per misuse, for assertion messages
    void clearMisuses();
    std::vector<SuiteRequest> suiteRequests() const;
    std::vector<MessageRecord> messages() const;
    std::vector<ThreadRun> threadRuns() const;
    std::vector<ProgressEvent> progressEvents() const;
    std::vector<double> timeLineGotos() const;
    // "<set description>: <name>" for each property the plug-in asked for that
    // the host does not define (kOfxStatErrUnknown), first occurrence only.
    std::vector<std::string> unknownProperties() const;
    int dialogRequests() const;
    int redrawRequests() const;
    size_t liveAllocations() const;  // memory and image memory blocks not freed
    size_t liveMutexes() const;

    // Used by the suites and the host's own classes.
    void reportMisuse(const std::string& message);
    void noteUnknownProperty(const PropertySet& set, const std::string& name);
    void recordMessage(MessageRecord message);
    void recordThreadRun(ThreadRun run);
    void recordProgress(ProgressEvent event);
    void recordTimeLineGoto(double time);
    void recordDialogRequest();
    void recordRedrawRequest();
    void addAllocation(void* block, size_t bytes);
    bool removeAllocation(void* block);
    void addMutex(void* mutex);
    bool removeMutex(void* mutex);
    void bundleClosed();  // once none is open, what the plug-in never freed is a misuse

private:
    HostConfig config_;
    std::unique_ptr<PropertySet> properties_;
    OfxHost ofxHost_;
    std::vector<std::unique_ptr<Bundle>> bundles_;
    double currentTime_;
    std::vector<Misuse> misuses_;
    std::vector<SuiteRequest> suiteRequests_;
    std::vector<MessageRecord> messages_;
    std::vector<ThreadRun> threadRuns_;
    std::vector<ProgressEvent> progress_;
    std::vector<double> gotos_;
    std::vector<std::string> unknownProperties_;
    int dialogRequests_ = 0;
    int redrawRequests_ = 0;
    std::map<void*, size_t> allocations_;
    std::vector<void*> mutexes_;
    bool closing_ = false;  // in the destructor: no more misuse callbacks
};

}  // namespace varnel::host
