// nvcuda.dll and the render kernel's modules, one per CUDA context.
#include "engine/gpu/DriverSession.h"

#include <windows.h>

#include <mutex>
#include <vector>

#include "engine/gpu/RenderKernelImage.h"

namespace varnel {
namespace cudadriver {
namespace {

struct ContextModule {
    CUcontext context;
    CUmodule module;
    CUfunction function;
};

template <typename F>
bool resolve(HMODULE library, const char* name, F& entry) {
    entry = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    return entry != nullptr;
}

// True while the process exits: the driver may already be gone, and the
// system frees the modules anyway.
bool processIsExiting() {
    using Query = BOOLEAN(WINAPI*)();
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (!ntdll) return true;
    Query query = reinterpret_cast<Query>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlDllShutdownInProgress")));
    return !query || query() != 0;
}

class DriverSession {
public:
    DriverSession() = default;
    DriverSession(const DriverSession&) = delete;
    DriverSession& operator=(const DriverSession&) = delete;

    // Runs when the plug-in library is unloaded. nvcuda.dll itself stays
    // loaded: freeing a library from inside another one's unload is unsafe.
    ~DriverSession() {
        if (modules_.empty() || processIsExiting()) return;
        for (const ContextModule& m : modules_) {
            if (api_.cuCtxPushCurrent(m.context) != kSuccess) continue;
            api_.cuModuleUnload(m.module);
            CUcontext popped = nullptr;
            api_.cuCtxPopCurrent(&popped);
        }
    }

    CUresult kernelFor(CUstream stream, const DriverApi*& api, CUfunction& function) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!driverTried_) {
            driverTried_ = true;
            driverStatus_ = loadDriver();
        }
        if (driverStatus_ != kSuccess) return driverStatus_;
        CUcontext context = nullptr;
        const CUresult found = api_.cuStreamGetCtx ? api_.cuStreamGetCtx(stream, &context)
                                                   : api_.cuCtxGetCurrent(&context);
        if (found != kSuccess) return found;
        if (!context) return kErrorInvalidContext;
        for (const ContextModule& m : modules_) {
            if (m.context == context) {
                api = &api_;
                function = m.function;
                return kSuccess;
            }
        }
        ContextModule loaded{context, nullptr, nullptr};
        const CUresult status = loadModule(loaded);
        if (status != kSuccess) return status;
        modules_.push_back(loaded);
        api = &api_;
        function = loaded.function;
        return kSuccess;
    }

private:
    CUresult loadDriver() {
        library_ = LoadLibraryW(L"nvcuda.dll");
        if (!library_) return kErrorNoDriver;
        const bool complete = resolve(library_, "cuInit", api_.cuInit) &&
                              resolve(library_, "cuCtxGetCurrent", api_.cuCtxGetCurrent) &&
                              resolve(library_, "cuCtxPushCurrent_v2", api_.cuCtxPushCurrent) &&
                              resolve(library_, "cuCtxPopCurrent_v2", api_.cuCtxPopCurrent) &&
                              resolve(library_, "cuModuleLoadFatBinary", api_.cuModuleLoadFatBinary) &&
                              resolve(library_, "cuModuleGetFunction", api_.cuModuleGetFunction) &&
                              resolve(library_, "cuLaunchKernel", api_.cuLaunchKernel) &&
                              resolve(library_, "cuModuleUnload", api_.cuModuleUnload);
        if (!complete) return kErrorNoDriver;
        resolve(library_, "cuStreamGetCtx", api_.cuStreamGetCtx);  // optional
        return api_.cuInit(0);
    }

    // Loads the fat binary into m.context, made current for the call.
    CUresult loadModule(ContextModule& m) {
        CUresult status = api_.cuCtxPushCurrent(m.context);
        if (status != kSuccess) return status;
        status = api_.cuModuleLoadFatBinary(&m.module, renderKernelFatbin);
        if (status == kSuccess) {
            status = api_.cuModuleGetFunction(&m.function, m.module, renderKernelName);
            if (status != kSuccess) api_.cuModuleUnload(m.module);
        }
        CUcontext popped = nullptr;
        api_.cuCtxPopCurrent(&popped);
        return status;
    }

    std::mutex mutex_;
    bool driverTried_ = false;
    CUresult driverStatus_ = kErrorNoDriver;
    HMODULE library_ = nullptr;
    DriverApi api_{};
    std::vector<ContextModule> modules_;
};

DriverSession& session() {
    static DriverSession s;
    return s;
}

}  // namespace

CUresult renderKernelFor(CUstream stream, const DriverApi*& api, CUfunction& function) {
    return session().kernelFor(stream, api, function);
}

}  // namespace cudadriver
}  // namespace varnel
