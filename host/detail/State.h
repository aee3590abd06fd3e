// Process-wide state behind the suites: the one lock that guards every host
// object, the table of live handles, and what each thread is doing (which
// action, which host, whether it is a multiThread worker).
#pragma once

#include <mutex>
#include <string>

#include "ofxCore.h"

namespace varnel::host {
class Host;
class Effect;
class Instance;
}  // namespace varnel::host

namespace varnel::host::detail {

// Suites are called from the plug-in's worker threads, so every host object
// is guarded by one recursive lock. The host never calls into the plug-in
// while holding it.
class StateLock {
public:
    StateLock();
    ~StateLock();
    StateLock(const StateLock&) = delete;
    StateLock& operator=(const StateLock&) = delete;
    static bool heldByThisThread();

private:
    std::unique_lock<std::recursive_mutex> lock_;
};

// Every handle given to the plug-in is registered with its kind, so that a
// stale or foreign handle is recognised without dereferencing it.
enum class HandleKind { PropertySet, ParamSet, Param, Effect, Clip, ImageMemory, Mutex };

void registerHandle(const void* handle, HandleKind kind);
void unregisterHandle(const void* handle);
bool isHandle(const void* handle, HandleKind kind);

template <class T>
T* lookupHandle(const void* handle, HandleKind kind) {
    return isHandle(handle, kind) ? static_cast<T*>(const_cast<void*>(handle)) : nullptr;
}

// The action a thread is running inside the plug-in. multiThread workers see
// the action of the thread that spawned them.
struct ActionContext {
    Host* host = nullptr;
    Effect* effect = nullptr;
    Instance* instance = nullptr;  // set when the effect is an instance
    std::string action;
    OfxPointD renderScale{1.0, 1.0};  // what images fetched in the action report
    ActionContext* outer = nullptr;
};

ActionContext* currentAction();
void setCurrentAction(ActionContext* context);

// What multiThread workers know about themselves.
bool isSpawnedThread();
unsigned spawnedThreadIndex();
void enterSpawnedThread(ActionContext* context, unsigned index);
void setSpawnedThreadIndex(unsigned index);

// The host a suite call without a handle belongs to: the host of the
// thread's action, else the newest host alive.
Host* currentHost();
void hostCreated(Host* host);
void hostDestroyed(Host* host);

}  // namespace varnel::host::detail
