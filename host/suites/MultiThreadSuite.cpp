// The multithread suite: the plug-in's function runs on real std::threads,
// one per index up to a cap; mutexes are recursive and know their owner.
#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "host/Host.h"
#include "host/TextFormat.h"
#include "host/detail/State.h"
#include "host/suites/MemoryGuard.h"
#include "host/suites/SuiteHandles.h"
#include "host/suites/Suites.h"

namespace varnel::host::suites {
namespace {

using detail::StateLock;

// More threads than this share the indices between them.
constexpr unsigned kMaxThreads = 256;

void misuse(const std::string& message) { reportMisuse(nullptr, message); }

OfxStatus multiThread(OfxThreadFunctionV1 func, unsigned int nThreads, void* customArg) {
    Host* host = detail::currentHost();
    if (!func || nThreads == 0) {
        misuse("multiThread with " + std::string(func ? "0 threads" : "no function"));
        return kOfxStatErrValue;
    }
    if (detail::isSpawnedThread()) {
        misuse("multiThread called from one of its own worker threads");
        return kOfxStatFailed;
    }
    detail::ActionContext* action = detail::currentAction();
    detail::ActionContext hostOnly;
    if (!action) {
        hostOnly.host = host;
        action = &hostOnly;
    }
    const std::thread::id caller = std::this_thread::get_id();
    std::mutex recordMutex;
    std::condition_variable allStarted;
    unsigned started = 0;
    int startError = 0;  // why a thread could not be started
    std::vector<unsigned> indices;
    std::vector<std::thread::id> used;
    const unsigned threads = std::min(nThreads, kMaxThreads);
    std::vector<std::thread> workers;
    // Before any worker starts: a worker's record that could not be had
    // would end the program.
    indices.reserve(nThreads);
    used.reserve(threads);
    workers.reserve(threads);
    auto work = [&](unsigned first) {
        detail::enterSpawnedThread(action, first);
        {
            // Every worker is alive at once, as on a host's pool of threads;
            // none runs the function when one could not be started.
            std::unique_lock<std::mutex> lock(recordMutex);
            ++started;
            allStarted.notify_all();
            allStarted.wait(lock, [&] { return started == threads || startError != 0; });
            if (startError != 0) return;
            used.push_back(std::this_thread::get_id());
        }
        for (unsigned index = first; index < nThreads; index += threads) {
            detail::setSpawnedThreadIndex(index);
            func(index, nThreads, customArg);
            std::lock_guard<std::mutex> lock(recordMutex);
            indices.push_back(index);
        }
    };
    const auto failToStart = [&](int error) {
        std::lock_guard<std::mutex> lock(recordMutex);
        startError = error;
        allStarted.notify_all();
    };
    try {
        for (unsigned w = 0; w < threads; ++w) workers.emplace_back(work, w);
    } catch (const std::system_error& e) {  // EAGAIN: no memory for its stack, or no more threads allowed
        failToStart(e.code().value());
    } catch (const std::bad_alloc&) {
        failToStart(ENOMEM);
    }
    for (std::thread& t : workers) t.join();
    if (host) {
        StateLock lock;
        const bool onCaller = std::find(used.begin(), used.end(), caller) != used.end();
        host->recordThreadRun({nThreads, static_cast<unsigned>(used.size()), onCaller, indices, startError});
    }
    if (startError != 0) return kOfxStatFailed;
    return kOfxStatOK;
}

OfxStatus multiThreadNumCPUs(unsigned int* nCPUs) {
    Host* host = detail::currentHost();
    if (!nCPUs) {
        misuse("multiThreadNumCPUs with a null destination");
        return kOfxStatErrValue;
    }
    *nCPUs = host ? host->config().cpuCount : 1;
    return kOfxStatOK;
}

OfxStatus multiThreadIndex(unsigned int* threadIndex) {
    if (!threadIndex) {
        misuse("multiThreadIndex with a null destination");
        return kOfxStatErrValue;
    }
    *threadIndex = detail::spawnedThreadIndex();
    return kOfxStatOK;
}

int multiThreadIsSpawnedThread() { return detail::isSpawnedThread() ? 1 : 0; }

// A recursive mutex that knows its owner, so that an unlock by another thread
// is refused instead of being undefined behaviour.
struct HostMutex {
    std::mutex mutex;
    std::condition_variable released;
    std::thread::id owner;
    int count = 0;
};

// The mutex behind a handle; the state lock is taken only for the lookup.
HostMutex* mutexOf(OfxMutexHandle handle, const char* call) {
    StateLock lock;
    auto* m = detail::lookupHandle<HostMutex>(handle, detail::HandleKind::Mutex);
    if (!m) misuse(std::string(call) + " on an unknown mutex handle " + formatPointer(handle));
    return m;
}

OfxStatus mutexCreate(OfxMutexHandle* mutex, int lockCount) {
    if (!mutex || lockCount < 0) {
        misuse("mutexCreate with " + std::string(mutex ? "a negative lock count" : "a null destination"));
        return kOfxStatErrValue;
    }
    auto* m = new HostMutex;
    if (lockCount > 0) {
        m->owner = std::this_thread::get_id();
        m->count = lockCount;
    }
    StateLock lock;
    detail::registerHandle(m, detail::HandleKind::Mutex);
    if (Host* host = detail::currentHost()) host->addMutex(m);
    *mutex = reinterpret_cast<OfxMutexHandle>(m);
    return kOfxStatOK;
}

OfxStatus mutexDestroy(const OfxMutexHandle mutex) {
    StateLock lock;
    HostMutex* m = mutexOf(mutex, "mutexDestroy");
    if (!m) return kOfxStatErrBadHandle;
    {
        std::lock_guard<std::mutex> guard(m->mutex);
        if (m->count > 0) misuse("mutexDestroy on a mutex that is still locked");
    }
    detail::unregisterHandle(m);
    if (Host* host = detail::currentHost()) host->removeMutex(m);
    delete m;
    return kOfxStatOK;
}

OfxStatus mutexLock(const OfxMutexHandle mutex) {
    HostMutex* m = mutexOf(mutex, "mutexLock");
    if (!m) return kOfxStatErrBadHandle;
    // Waits without the state lock: the holder may need suites to finish.
    std::unique_lock<std::mutex> guard(m->mutex);
    const std::thread::id me = std::this_thread::get_id();
    m->released.wait(guard, [&] { return m->count == 0 || m->owner == me; });
    m->owner = me;
    ++m->count;
    return kOfxStatOK;
}

OfxStatus mutexUnLock(const OfxMutexHandle mutex) {
    HostMutex* m = mutexOf(mutex, "mutexUnLock");
    if (!m) return kOfxStatErrBadHandle;
    std::unique_lock<std::mutex> guard(m->mutex);
    if (m->count == 0 || m->owner != std::this_thread::get_id()) {
        guard.unlock();
        misuse("mutexUnLock by a thread that does not hold the mutex");
        return kOfxStatErrValue;
    }
    if (--m->count == 0) {
        m->owner = std::thread::id();
        m->released.notify_all();
    }
    return kOfxStatOK;
}

OfxStatus mutexTryLock(const OfxMutexHandle mutex) {
    HostMutex* m = mutexOf(mutex, "mutexTryLock");
    if (!m) return kOfxStatErrBadHandle;
    std::lock_guard<std::mutex> guard(m->mutex);
    const std::thread::id me = std::this_thread::get_id();
    if (m->count > 0 && m->owner != me) return kOfxStatFailed;
    m->owner = me;
    ++m->count;
    return kOfxStatOK;
}

const OfxMultiThreadSuiteV1 kSuite = {
    guarded<multiThread>,       guarded<multiThreadNumCPUs>, guarded<multiThreadIndex>,
    multiThreadIsSpawnedThread, guarded<mutexCreate>,        guarded<mutexDestroy>,
    guarded<mutexLock>,         guarded<mutexUnLock>,        guarded<mutexTryLock>,
};

}  // namespace

const OfxMultiThreadSuiteV1* multiThreadSuite() { return &kSuite; }

}  // namespace varnel::host::suites
