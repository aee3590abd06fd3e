// The dialog suite: requests are recorded and accepted. The host has no UI
// thread of its own, so it sends no kOfxActionDialog back.
#include "host/Host.h"
#include "host/detail/State.h"
#include "host/suites/MemoryGuard.h"
#include "host/suites/Suites.h"

namespace varnel::host::suites {
namespace {

using detail::StateLock;

OfxStatus requestDialog(void*) {
    StateLock lock;
    Host* host = detail::currentHost();
    if (!host) return kOfxStatFailed;
    host->recordDialogRequest();
    return kOfxStatOK;
}

OfxStatus notifyRedrawPending() {
    StateLock lock;
    Host* host = detail::currentHost();
    if (!host) return kOfxStatFailed;
    host->recordRedrawRequest();
    return kOfxStatOK;
}

const OfxDialogSuiteV1 kSuite = {guarded<requestDialog>, guarded<notifyRedrawPending>};

}  // namespace

const OfxDialogSuiteV1* dialogSuite() { return &kSuite; }

}  // namespace varnel::host::suites
