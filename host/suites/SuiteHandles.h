// What the suites share: misuse reports, and resolving the `void*` effect
// handles of the message, memory, progress and timeline suites.
#pragma once

#include <string>

#include "host/Effect.h"
#include "host/Host.h"
#include "host/TextFormat.h"
#include "host/detail/State.h"

namespace varnel::host::suites {

// Records a misuse with the given host, else the thread's.
inline void reportMisuse(Host* host, const std::string& message) {
    if (!host) host = detail::currentHost();
    if (host) host->reportMisuse(message);
}

// The effect behind a handle; reports an unknown non-null handle. The caller
// holds the state lock.
inline Effect* effectHandle(void* handle, const char* call) {
    if (!handle) return nullptr;
    Effect* e = detail::lookupHandle<Effect>(handle, detail::HandleKind::Effect);
    if (!e) reportMisuse(nullptr, std::string(call) + " with an unknown effect handle " + formatPointer(handle));
    return e;
}

// The host a call belongs to: its effect's, else the thread's.
inline Host* hostOf(Effect* effect) { return effect ? &effect->host() : detail::currentHost(); }

}  // namespace varnel::host::suites
