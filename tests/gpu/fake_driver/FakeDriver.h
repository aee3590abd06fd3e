#pragma once
// A stand-in for nvcuda.dll, for the Windows driver-API launcher's tests
// (Wine has no NVIDIA driver). It serves the entry points the launcher uses,
// records what it is asked, and "launches" the render kernel by running
// every thread of the grid on the CPU with the parameters it was given, so
// what arrives through cuLaunchKernel is checked by the pixels it renders.
//
// Streams are FakeStream records made by the test; contexts are any
// distinct addresses. The test reads the records through the functions
// below, which the fake exports besides the driver's own.
#include "engine/gpu/DriverApi.h"

#ifdef FAKE_DRIVER_BUILD
#define FAKE_DRIVER_API extern "C" __declspec(dllexport)
#else
#define FAKE_DRIVER_API extern "C" __declspec(dllimport)
#endif

namespace varnel::test::fakedriver {

using varnel::cudadriver::CUcontext;
using varnel::cudadriver::CUmodule;

struct FakeStream {
    CUcontext context;
};

struct Launch {
    unsigned grid[3];
    unsigned block[3];
    unsigned sharedMemBytes;
    void* stream;
    CUcontext context;  // the stream's context
};

}  // namespace varnel::test::fakedriver

// Forgets every record except the modules (which belong to whoever loaded
// them) and the count of cuInit calls (made once per process by each
// library); the launch status is reset to 0.
FAKE_DRIVER_API void fakeDriverReset();
// The status cuLaunchKernel answers from now on (0 runs the kernel).
FAKE_DRIVER_API void fakeDriverSetLaunchStatus(int status);
FAKE_DRIVER_API int fakeDriverInitCalls();
FAKE_DRIVER_API int fakeDriverModulesLoaded(varnel::test::fakedriver::CUcontext context);
FAKE_DRIVER_API int fakeDriverModulesUnloaded(varnel::test::fakedriver::CUcontext context);
// The image the last module was loaded from, and the name last looked up.
FAKE_DRIVER_API const void* fakeDriverLastModuleImage();
FAKE_DRIVER_API const char* fakeDriverLastFunctionName();
FAKE_DRIVER_API int fakeDriverLaunchCount();
FAKE_DRIVER_API varnel::test::fakedriver::Launch fakeDriverLastLaunch();
// Calls made without the right context current (loading a module, unloading it).
FAKE_DRIVER_API int fakeDriverContextErrors();
