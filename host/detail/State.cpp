/*
 * Holds the process-wide state behind the suites: a recursive lock, the table of live handles by
 * kind, the list of live hosts, and per-thread action and worker data. Each shared table is
 * reached through a function-local static, so it is built on first use whatever the order of
 * static initialisation. Thread-local fields need no lock, while the handle table and host list
 * are only touched under a StateLock.
 */
#include "host/detail/State.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace varnel::host::detail {
namespace {

std::recursive_mutex& stateMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

// Per-thread count of nested StateLocks. The mutex is recursive, so one thread may stack several,
// and heldByThisThread reads this count.
thread_local int lockDepth = 0;
thread_local ActionContext* threadAction = nullptr;
thread_local bool threadSpawned = false;
thread_local unsigned threadIndex = 0;

std::unordered_map<const void*, HandleKind>& handles() {
    static std::unordered_map<const void*, HandleKind> table;
    return table;
}

std::vector<Host*>& liveHosts() {
    static std::vector<Host*> hosts;
    return hosts;
}

}  // namespace

StateLock::StateLock() : lock_(stateMutex()) { ++lockDepth; }
// The count drops before the member lock_ is destroyed, which happens after this body runs.
StateLock::~StateLock() { --lockDepth; }
bool StateLock::heldByThisThread() { return lockDepth > 0; }

void registerHandle(const void* handle, HandleKind kind) {
    StateLock lock;
    // A reused address overwrites the kind of whatever was registered there before.
    handles()[handle] = kind;
}

void unregisterHandle(const void* handle) {
    StateLock lock;
    handles().erase(handle);
}

bool isHandle(const void* handle, HandleKind kind) {
    // A null handle is refused without taking the lock.
    if (!handle) return false;
    StateLock lock;
    auto it = handles().find(handle);
    return it != handles().end() && it->second == kind;
}

ActionContext* currentAction() { return threadAction; }
void setCurrentAction(ActionContext* context) { threadAction = context; }

bool isSpawnedThread() { return threadSpawned; }
// Threads that are not multiThread workers always report index 0.
unsigned spawnedThreadIndex() { return threadSpawned ? threadIndex : 0; }

void enterSpawnedThread(ActionContext* context, unsigned index) {
    threadAction = context;
    threadSpawned = true;
    threadIndex = index;
}

void setSpawnedThreadIndex(unsigned index) { threadIndex = index; }

Host* currentHost() {
    // A thread inside an action answers for that action's host. Otherwise the answer is the most
    // recently created host still alive, or null when none is.
    if (threadAction && threadAction->host) return threadAction->host;
    StateLock lock;
    return liveHosts().empty() ? nullptr : liveHosts().back();
}

void hostCreated(Host* host) {
    StateLock lock;
    liveHosts().push_back(host);
}

void hostDestroyed(Host* host) {
    StateLock lock;
    auto& hosts = liveHosts();
    // Erase-remove drops every entry for this host, so a duplicate registration leaves nothing
    // behind.
    hosts.erase(std::remove(hosts.begin(), hosts.end(), host), hosts.end());
}

}  // namespace varnel::host::detail
