// The timeline suite: the host's current time and its bounds.
#include <string>

#include "host/suites/MemoryGuard.h"
#include "host/suites/SuiteHandles.h"
#include "host/suites/Suites.h"

namespace varnel::host::suites {
namespace {

using detail::StateLock;

Host* timeLineHost(void* instance, const char* call) {
    Effect* effect = effectHandle(instance, call);
    if (!effect) {
        if (!instance)
            if (Host* host = detail::currentHost()) host->reportMisuse(std::string(call) + " with a null instance");
        return nullptr;
    }
    return &effect->host();
}

OfxStatus getTime(void* instance, double* time) {
    StateLock lock;
    Host* host = timeLineHost(instance, "getTime");
    if (!host) return kOfxStatErrBadHandle;
    if (!time) {
        host->reportMisuse("getTime with a null destination");
        return kOfxStatErrValue;
    }
    *time = host->currentTime();
    return kOfxStatOK;
}

OfxStatus gotoTime(void* instance, double time) {
    StateLock lock;
    Host* host = timeLineHost(instance, "gotoTime");
    if (!host) return kOfxStatErrBadHandle;
    host->recordTimeLineGoto(time);
    host->setCurrentTime(time);
    return kOfxStatOK;
}

OfxStatus getTimeBounds(void* instance, double* firstTime, double* lastTime) {
    StateLock lock;
    Host* host = timeLineHost(instance, "getTimeBounds");
    if (!host) return kOfxStatErrBadHandle;
    if (!firstTime || !lastTime) {
        host->reportMisuse("getTimeBounds with a null destination");
        return kOfxStatErrValue;
    }
    *firstTime = host->config().firstTime;
    *lastTime = host->config().lastTime;
    return kOfxStatOK;
}

const OfxTimeLineSuiteV1 kSuite = {guarded<getTime>, guarded<gotoTime>, guarded<getTimeBounds>};

}  // namespace

const OfxTimeLineSuiteV1* timeLineSuite() { return &kSuite; }

}  // namespace varnel::host::suites
