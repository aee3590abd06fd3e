/*
 * Gives the plug-in its OfxHost, answers its fetchSuite calls and keeps the records of what the
 * plug-in did: misuses, suite requests, messages, thread runs, progress, timeline gotos, unknown
 * properties and counted dialog and redraw requests. The suites and the host's own classes write
 * these records through the record, note, add and remove methods. Tests read copies of them
 * through the getters, which take the state lock. The destructor closes each bundle. When
 * bundleClosed finds no bundle still open, memory blocks and mutexes still registered are reported
 * as misuses.
 */
#include "host/Host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "host/NativePath.h"
#include "host/StandardProperties.h"
#include "host/detail/State.h"
#include "host/suites/Suites.h"

namespace varnel::host {

using detail::StateLock;

namespace {

// This is the C function stored in OfxHost::fetchSuite. The handle must resolve to the host's own
// property set. Any other handle is reported to the current host, if there is one, and answered
// with null. Only std::bad_alloc is caught around the whole body, and it becomes a null answer.
const void* fetchSuiteEntry(OfxPropertySetHandle hostHandle, const char* name, int version) noexcept try {
    PropertySet* set = detail::lookupHandle<PropertySet>(hostHandle, detail::HandleKind::PropertySet);
    if (!set || set->kind() != PropertySetKind::Host) {
        if (Host* host = detail::currentHost())
            host->reportMisuse(std::string("fetchSuite(") + (name ? name : "null") + ") with an unknown host handle");
        return nullptr;
    }
    return set->host().fetchSuite(name, version);
} catch (const std::bad_alloc&) {  // nothing may unwind into the plug-in, which called it through C
    return nullptr;
}

}  // namespace

// currentTime_ is declared after config_, so it reads the moved-in configuration and not the
// moved-from parameter.
Host::Host(HostConfig config) : config_(std::move(config)), currentTime_(config_.currentTime) {
    properties_ = std::make_unique<PropertySet>(*this, PropertySetKind::Host, "host descriptor");
    defineHostProperties(*properties_, config_);
    // The OfxHost gets its handle and entry point only after the host properties are defined, so
    // ofxHost() returns a complete struct.
    ofxHost_.host = properties_->handle();
    ofxHost_.fetchSuite = &fetchSuiteEntry;
    detail::hostCreated(this);
}

Host::~Host() {
    // This is set before closing, so misuses reported while the bundles close are still recorded
    // and printed but are not passed to onMisuse.
    closing_ = true;
    for (auto& b : bundles_) b->close();
    bundles_.clear();
    detail::hostDestroyed(this);
}

Bundle& Host::loadBundle(const std::string& path) {
    bundles_.push_back(std::make_unique<Bundle>(*this, binaryOfBundle(path)));
    return *bundles_.back();
}

double Host::currentTime() const {
    StateLock lock;
    return currentTime_;
}

void Host::setCurrentTime(double time) {
    StateLock lock;
    currentTime_ = time;
}

const void* Host::fetchSuite(const char* name, int version) {
    StateLock lock;
    if (!name) {
        // A null name is reported and answered with null, and it is not added to suiteRequests_.
        reportMisuse("fetchSuite with a null suite name");
        return nullptr;
    }
    // A name in missingSuites is refused even when suites::find would serve it. Each request with
    // a name is recorded together with whether it was served, refusals included.
    const void* suite = config_.missingSuites.count(name) ? nullptr : suites::find(name, version, config_);
    suiteRequests_.push_back({name, version, suite != nullptr});
    return suite;
}

void Host::reportMisuse(const std::string& message) {
    // The misuse is built and stored inside the lock's scope; printing and the onMisuse callback
    // run after that scope ends. Outside any action the action name is empty, so the printed line
    // reads "plug-in misuse: <message>".
    Misuse misuse;
    {
        StateLock lock;
        const detail::ActionContext* action = detail::currentAction();
        misuse = {message, action ? action->action : ""};
        misuses_.push_back(misuse);
    }
    if (config_.printMisuses)
        std::fprintf(stderr, "corva host: plug-in misuse%s%s: %s\n", misuse.action.empty() ? "" : " in ",
                     misuse.action.c_str(), message.c_str());
    if (config_.onMisuse && !closing_) config_.onMisuse(misuse);
}

std::vector<Misuse> Host::misuses() const {
    StateLock lock;
    return misuses_;
}

std::string Host::misuseReport() const {
    StateLock lock;
    std::string report;
    // A misuse with no action gives just its message line; one with an action gives "<action>:
    // <message>".
    for (const Misuse& m : misuses_) report += (m.action.empty() ? "" : m.action + ": ") + m.message + "\n";
    return report;
}

void Host::clearMisuses() {
    StateLock lock;
    misuses_.clear();
}

std::vector<SuiteRequest> Host::suiteRequests() const {
    StateLock lock;
    return suiteRequests_;
}

std::vector<MessageRecord> Host::messages() const {
    StateLock lock;
    return messages_;
}

std::vector<ThreadRun> Host::threadRuns() const {
    StateLock lock;
    return threadRuns_;
}

std::vector<ProgressEvent> Host::progressEvents() const {
    StateLock lock;
    return progress_;
}

std::vector<double> Host::timeLineGotos() const {
    StateLock lock;
    return gotos_;
}

std::vector<std::string> Host::unknownProperties() const {
    StateLock lock;
    return unknownProperties_;
}

int Host::dialogRequests() const {
    StateLock lock;
    return dialogRequests_;
}

int Host::redrawRequests() const {
    StateLock lock;
    return redrawRequests_;
}

size_t Host::liveAllocations() const {
    StateLock lock;
    return allocations_.size();
}

size_t Host::liveMutexes() const {
    StateLock lock;
    return mutexes_.size();
}

// Duplicates are found by a linear search over every entry, so the list keeps only the first
// occurrence of each set-and-name pair.
void Host::noteUnknownProperty(const PropertySet& set, const std::string& name) {
    const std::string entry = set.description() + ": " + name;
    if (std::find(unknownProperties_.begin(), unknownProperties_.end(), entry) == unknownProperties_.end())
        unknownProperties_.push_back(entry);
}

void Host::recordMessage(MessageRecord message) { messages_.push_back(std::move(message)); }
void Host::recordThreadRun(ThreadRun run) { threadRuns_.push_back(std::move(run)); }
void Host::recordProgress(ProgressEvent event) { progress_.push_back(std::move(event)); }
void Host::recordTimeLineGoto(double time) { gotos_.push_back(time); }
void Host::recordDialogRequest() { ++dialogRequests_; }
void Host::recordRedrawRequest() { ++redrawRequests_; }
// The map keeps one entry per address, so adding a block again overwrites its size.
void Host::addAllocation(void* block, size_t bytes) { allocations_[block] = bytes; }

// Returns false when the address is not registered, whether it was never added or was already
// removed.
bool Host::removeAllocation(void* block) { return allocations_.erase(block) == 1; }

void Host::addMutex(void* mutex) { mutexes_.push_back(mutex); }

// Only the first matching entry is erased, so a mutex added twice stays registered after a single
// removal.
bool Host::removeMutex(void* mutex) {
    auto it = std::find(mutexes_.begin(), mutexes_.end(), mutex);
    if (it == mutexes_.end()) return false;
    mutexes_.erase(it);
    return true;
}

// Returns at once while any bundle is still open, so the leak check runs only after the last one
// closes.
void Host::bundleClosed() {
    for (const auto& b : bundles_)
        if (b->isOpen()) return;
    size_t blocks = 0, mutexes = 0;
    {
        StateLock lock;
        blocks = allocations_.size();
        mutexes = mutexes_.size();
    }
    // The counts are read inside the lock's scope and reported outside it, since reportMisuse
    // takes the lock on its own.
    if (blocks) reportMisuse(std::to_string(blocks) + " memory block(s) the plug-in allocated were never freed");
    if (mutexes) reportMisuse(std::to_string(mutexes) + " mutex(es) the plug-in created were never destroyed");
}

}  // namespace varnel::host
