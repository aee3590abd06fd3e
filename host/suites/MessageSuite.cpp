// The message suite (version 2, which also serves version 1): every message
// is recorded with its type, id and formatted text.
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "host/suites/MemoryGuard.h"
#include "host/suites/SuiteHandles.h"
#include "host/suites/Suites.h"

namespace varnel::host::suites {
namespace {

using detail::StateLock;

// The text is formatted in two passes. The first measures the length on a va_copy, because the
// first vsnprintf consumes its list. The second writes into a buffer one byte longer for the
// terminator.
std::string format(const char* pattern, va_list args) {
    va_list measure;
    va_copy(measure, args);
    const int n = std::vsnprintf(nullptr, 0, pattern, measure);
    va_end(measure);
    // A negative count means the pattern could not be formatted, so the raw pattern is recorded
    // instead.
    if (n < 0) return pattern;
    std::vector<char> buffer(static_cast<size_t>(n) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), pattern, args);
    return buffer.data();
}

// Does the work shared by message and setPersistentMessage. It checks the handle, type and
// pattern, and for a persistent message requires an instance. It then records the message with its
// target and answers.
OfxStatus post(void* handle, const char* type, const char* id, const char* pattern, va_list args, bool persistent,
               const char* call) {
    StateLock lock;
    Effect* effect = effectHandle(handle, call);
    Host* host = hostOf(effect);
    if (!host) return kOfxStatFailed;
    if (handle && !effect) return kOfxStatErrBadHandle;
    if (!type || !pattern) {
        host->reportMisuse(std::string(call) + " with a null " + (type ? "format" : "message type"));
        return kOfxStatErrValue;
    }
    // A persistent message needs an instance, while a plain message may name a descriptor or no
    // effect at all.
    if (persistent && (!effect || effect->kind() != Effect::Kind::Instance)) {
        host->reportMisuse(std::string(call) + " needs an instance handle");
        return kOfxStatErrBadHandle;
    }
    MessageRecord record;
    record.type = type;
    record.id = id ? id : "";
    record.text = format(pattern, args);
    record.persistent = persistent;
    // The target is "none" with no handle, "instance" for an instance, and "descriptor" for any
    // other effect.
    record.target = !effect ? "none" : effect->kind() == Effect::Kind::Instance ? "instance" : "descriptor";
    host->recordMessage(record);
    // A question is answered with the host's configured reply, and every other message type with
    // kOfxStatOK.
    return record.type == kOfxMessageQuestion ? host->config().questionReply : kOfxStatOK;
}

// A variadic function cannot go through guarded, so answering wraps the inner call. va_end then
// runs even when a std::bad_alloc is caught.
OfxStatus message(void* handle, const char* type, const char* id, const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    const OfxStatus status = answering([&] { return post(handle, type, id, pattern, args, false, "message"); });
    va_end(args);
    return status;
}

OfxStatus setPersistentMessage(void* handle, const char* type, const char* id, const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    const OfxStatus status =
        answering([&] { return post(handle, type, id, pattern, args, true, "setPersistentMessage"); });
    va_end(args);
    return status;
}

OfxStatus clearPersistentMessage(void* handle) {
    StateLock lock;
    Effect* effect = effectHandle(handle, "clearPersistentMessage");
    // Only an instance is accepted. The misuse is reported when hostOf finds a host, and the call
    // answers kOfxStatErrBadHandle either way.
    if (!effect || effect->kind() != Effect::Kind::Instance) {
        if (Host* host = hostOf(effect)) host->reportMisuse("clearPersistentMessage needs an instance handle");
        return kOfxStatErrBadHandle;
    }
    return kOfxStatOK;
}

// The first two entries are the variadic functions themselves, because each already wraps its work
// in answering.
const OfxMessageSuiteV2 kSuite = {message, setPersistentMessage, guarded<clearPersistentMessage>};

}  // namespace

const OfxMessageSuiteV2* messageSuite() { return &kSuite; }

}  // namespace varnel::host::suites
