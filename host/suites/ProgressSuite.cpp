// The progress suite, versions 1 and 2: recorded; an update asks the
// plug-in to stop when the instance's abort flag is up.
#include <string>

#include "host/Instance.h"
#include "host/suites/MemoryGuard.h"
#include "host/suites/SuiteHandles.h"
#include "host/suites/Suites.h"

namespace varnel::host::suites {
namespace {

using detail::StateLock;

// A null instance is accepted and goes on to hostOf with no effect; only a non-null handle that
// does not resolve yields nullptr, which callers turn into kOfxStatErrBadHandle.
Host* progressHost(void* instance, const char* call) {
    Effect* effect = effectHandle(instance, call);
    if (instance && !effect) return nullptr;
    return hostOf(effect);
}

OfxStatus start(void* instance, const char* label, const char* call) {
    StateLock lock;
    Host* host = progressHost(instance, call);
    if (!host) return kOfxStatErrBadHandle;
    // A null label is recorded as an empty text.
    host->recordProgress({"start", label ? label : "", 0.0});
    return kOfxStatOK;
}

OfxStatus progressStartV1(void* instance, const char* label) { return start(instance, label, "progressStart"); }

// The second text argument of version 2 is ignored; the message stands in the recorded entry as
// the label.
OfxStatus progressStartV2(void* instance, const char* message, const char*) {
    return start(instance, message, "progressStart");
}

OfxStatus progressUpdate(void* instance, double progress) {
    StateLock lock;
    Host* host = progressHost(instance, "progressUpdate");
    if (!host) return kOfxStatErrBadHandle;
    host->recordProgress({"update", "", progress});
    // Resolved again for the abort check; only an instance can ask to stop, and the update is
    // recorded before kOfxStatReplyNo is returned.
    Effect* effect = effectHandle(instance, "progressUpdate");
    if (effect && effect->kind() == Effect::Kind::Instance && static_cast<Instance*>(effect)->answerAbort())
        return kOfxStatReplyNo;
    return kOfxStatOK;
}

OfxStatus progressEnd(void* instance) {
    StateLock lock;
    Host* host = progressHost(instance, "progressEnd");
    if (!host) return kOfxStatErrBadHandle;
    host->recordProgress({"end", "", 0.0});
    return kOfxStatOK;
}

const OfxProgressSuiteV1 kSuiteV1 = {guarded<progressStartV1>, guarded<progressUpdate>, guarded<progressEnd>};
const OfxProgressSuiteV2 kSuiteV2 = {guarded<progressStartV2>, guarded<progressUpdate>, guarded<progressEnd>};

}  // namespace

const OfxProgressSuiteV1* progressSuiteV1() { return &kSuiteV1; }
const OfxProgressSuiteV2* progressSuiteV2() { return &kSuiteV2; }

}  // namespace varnel::host::suites
