// What a suite function answers when the memory it needs cannot be had. The
// plug-in calls it through C: a C++ exception that unwound into the
// plug-in's frames would end the process (its unwinder aborts there).
#pragma once

#include <new>

#include "ofxCore.h"

namespace varnel::host::suites {

// The call's status, or kOfxStatErrMemory for a std::bad_alloc.
template <typename Call>
OfxStatus answering(const Call& call) noexcept {
    try {
        return call();
    } catch (const std::bad_alloc&) {
        return kOfxStatErrMemory;
    }
}

// A suite table's entry for a function that answers a status.
template <auto function>
struct Guarded;
template <typename... Args, OfxStatus (*function)(Args...)>
struct Guarded<function> {
    static OfxStatus call(Args... args) noexcept {
        return answering([&] { return function(args...); });
    }
};
template <auto function>
constexpr auto guarded = &Guarded<function>::call;

}  // namespace varnel::host::suites
