// The memory suite: host allocations the plug-in must give back.
#include <cstdlib>
#include <string>

#include "host/suites/MemoryGuard.h"
#include "host/suites/SuiteHandles.h"
#include "host/suites/Suites.h"

namespace varnel::host::suites {
namespace {

using detail::StateLock;

// The host comes from hostOf for the resolved effect. With no host the answer is kOfxStatFailed,
// even before a bad non-null handle is reported.
OfxStatus memoryAlloc(void* handle, size_t nBytes, void** allocatedData) {
    StateLock lock;
    Effect* effect = effectHandle(handle, "memoryAlloc");
    Host* host = hostOf(effect);
    if (!host) return kOfxStatFailed;
    if (handle && !effect) return kOfxStatErrBadHandle;
    if (!allocatedData) {
        host->reportMisuse("memoryAlloc with a null destination");
        return kOfxStatErrValue;
    }
    // A zero-byte request still mallocs one byte, so the pointer is distinct and memoryFree can
    // find it among the host's allocations.
    void* block = std::malloc(nBytes ? nBytes : 1);
    if (!block) return kOfxStatErrMemory;
    host->addAllocation(block, nBytes);
    *allocatedData = block;
    return kOfxStatOK;
}

OfxStatus memoryFree(void* allocatedData) {
    StateLock lock;
    Host* host = detail::currentHost();
    // Only blocks that the current host recorded are freed. Anything else is reported when a host
    // exists and answered with kOfxStatErrBadHandle, and it is not freed.
    if (!host || !host->removeAllocation(allocatedData)) {
        if (host)
            host->reportMisuse("memoryFree of " + formatPointer(allocatedData) + ", which memoryAlloc did not give");
        return kOfxStatErrBadHandle;
    }
    std::free(allocatedData);
    return kOfxStatOK;
}

// Both entries go through guarded, so a std::bad_alloc from the host's record keeping becomes
// kOfxStatErrMemory.
const OfxMemorySuiteV1 kSuite = {guarded<memoryAlloc>, guarded<memoryFree>};

}  // namespace

const OfxMemorySuiteV1* memorySuite() { return &kSuite; }

}  // namespace varnel::host::suites
