// The fake nvcuda.dll (see FakeDriver.h).
#define FAKE_DRIVER_BUILD
#include "tests/gpu/fake_driver/FakeDriver.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/HueLayoutPlan.h"
#include "engine/Parameters.h"
#include "engine/gpu/CudaRecords.h"
#include "engine/gpu/RenderThread.h"

using varnel::cudadriver::CUcontext;
using varnel::cudadriver::CUfunction;
using varnel::cudadriver::CUmodule;
using varnel::cudadriver::CUresult;
using varnel::cudadriver::CUstream;

namespace {

// Result codes the fake returns; zero means success throughout this file, and these nonzero values
// are the only failures it produces besides whatever fakeDriverSetLaunchStatus injects.
constexpr CUresult kInvalidValue = 1;
constexpr CUresult kInvalidImage = 200;
constexpr CUresult kInvalidContext = 201;
constexpr CUresult kNotFound = 500;

// One loaded module, allocated per successful load; its pointer serves as the CUmodule handle and,
// after a function lookup, as the CUfunction handle too, so a launch can reach the owning context
// and the unloaded flag.
struct Module {
    CUcontext context;
    const void* image;
    bool unloaded = false;
    std::string function;
};

// Guards every global below except the thread-local context stack, which each thread owns alone.
std::mutex gMutex;
std::vector<Module*> gModules;  // never freed: handles stay valid for the records
// Counts every cuInit call, successful or not; fakeDriverReset leaves it untouched, so it
// accumulates over the process.
int gInitCalls = 0;
// When nonzero, each launch is still recorded and then fails with this value; set through
// fakeDriverSetLaunchStatus.
int gLaunchStatus = 0;
// Counts module loads made with no current context and unloads made while a different context is
// current.
int gContextErrors = 0;
const void* gLastImage = nullptr;
std::string gLastName;
std::vector<varnel::test::fakedriver::Launch> gLaunches;
// Per-thread stack of pushed contexts; the top entry is the current context, and an empty stack
// means none.
thread_local std::vector<CUcontext> tCurrent;

CUcontext current() { return tCurrent.empty() ? nullptr : tCurrent.back(); }

// A null stream stands for the calling thread's current context; otherwise the handle is read as a
// FakeStream and its stored context is used.
CUcontext contextOf(CUstream stream) {
    return stream ? reinterpret_cast<const varnel::test::fakedriver::FakeStream*>(stream)->context : current();
}

}  // namespace

extern "C" {

// Only flags of zero succeed; the call is counted either way.
__declspec(dllexport) CUresult cuInit(unsigned int flags) {
    std::lock_guard<std::mutex> lock(gMutex);
    ++gInitCalls;
    return flags == 0 ? 0 : kInvalidValue;
}

__declspec(dllexport) CUresult cuCtxGetCurrent(CUcontext* context) {
    *context = current();
    return 0;
}

// Fails with kInvalidContext when the stream is null and no context is current on this thread.
__declspec(dllexport) CUresult cuStreamGetCtx(CUstream stream, CUcontext* context) {
    *context = contextOf(stream);
    return *context ? 0 : kInvalidContext;
}

// A null context is refused and the stack is left unchanged.
__declspec(dllexport) CUresult cuCtxPushCurrent_v2(CUcontext context) {
    if (!context) return kInvalidContext;
    tCurrent.push_back(context);
    return 0;
}

// The output pointer may be null, in which case the top context is dropped without being reported.
__declspec(dllexport) CUresult cuCtxPopCurrent_v2(CUcontext* context) {
    if (tCurrent.empty()) return kInvalidContext;
    if (context) *context = tCurrent.back();
    tCurrent.pop_back();
    return 0;
}

// The current context becomes the module's owner; without one the load fails and counts as a
// context error.
__declspec(dllexport) CUresult cuModuleLoadFatBinary(CUmodule* module, const void* image) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (!current()) {
        ++gContextErrors;
        return kInvalidContext;
    }
    std::uint32_t magic = 0;
    // memcpy reads the image's first four bytes without assuming alignment; any other leading word
    // fails the load without creating a module.
    std::memcpy(&magic, image, sizeof magic);
    if (magic != 0xBA55ED50u) return kInvalidImage;
    // Modules are never erased, so fakeDriverModulesLoaded counts every load since process start,
    // even across fakeDriverReset.
    gModules.push_back(new Module{current(), image, false, std::string()});
    gLastImage = image;
    *module = reinterpret_cast<CUmodule>(gModules.back());
    return 0;
}

// The name is recorded before the check, so a failed lookup still appears in
// fakeDriverLastFunctionName; any name containing the substring is accepted and the module itself
// becomes the function handle.
__declspec(dllexport) CUresult cuModuleGetFunction(CUfunction* function, CUmodule module, const char* name) {
    std::lock_guard<std::mutex> lock(gMutex);
    Module* m = reinterpret_cast<Module*>(module);
    gLastName = name;
    if (!std::strstr(name, "12renderKernelE")) return kNotFound;
    m->function = name;
    *function = reinterpret_cast<CUfunction>(m);
    return 0;
}

__declspec(dllexport) CUresult cuModuleUnload(CUmodule module) {
    std::lock_guard<std::mutex> lock(gMutex);
    Module* m = reinterpret_cast<Module*>(module);
    // Unloading under a different current context still succeeds but is counted as a context
    // error.
    if (current() != m->context) ++gContextErrors;
    m->unloaded = true;
    return 0;
}

// clang-format off
__declspec(dllexport) CUresult cuLaunchKernel(CUfunction function, unsigned int gridX, unsigned int gridY,
                                              unsigned int gridZ, unsigned int blockX, unsigned int blockY,
                                              unsigned int blockZ, unsigned int sharedMemBytes, CUstream stream,
                                              void** kernelParams, void** extra) {
    // clang-format on
    const Module* m = reinterpret_cast<const Module*>(function);
    {
        // The launch is recorded before any check, so failed launches still count in
        // fakeDriverLaunchCount and fakeDriverLastLaunch.
        std::lock_guard<std::mutex> lock(gMutex);
        gLaunches.push_back(varnel::test::fakedriver::Launch{
            {gridX, gridY, gridZ}, {blockX, blockY, blockZ}, sharedMemBytes, stream, contextOf(stream)});
        if (gLaunchStatus != 0) return gLaunchStatus;
        // Fails when the function is null, its module was unloaded, or the stream's context
        // differs from the context the module was loaded in.
        if (!m || m->unloaded || contextOf(stream) != m->context) return kInvalidContext;
    }
    // Arguments must arrive through kernelParams; the extra packing form is rejected.
    if (!kernelParams || extra) return kInvalidValue;
    // kernelParams holds, in order, pointers to source image, destination image, window,
    // parameters, premultiplied flag and hue plan; the casts must follow that order.
    const auto& source = *static_cast<const varnel::CudaImage*>(kernelParams[0]);
    const auto& destination = *static_cast<const varnel::CudaImage*>(kernelParams[1]);
    const auto& window = *static_cast<const varnel::CudaBounds*>(kernelParams[2]);
    const auto& settings = *static_cast<const varnel::Parameters*>(kernelParams[3]);
    const bool premultiplied = *static_cast<const bool*>(kernelParams[4]);
    const auto& plan = *static_cast<const varnel::HueLayoutPlan*>(kernelParams[5]);
    // Runs the real per-pixel routine on the CPU once per grid thread; grid 2x1x1 with block
    // 16x16x1 makes 2*256 = 512 calls.
    for (unsigned bz = 0; bz < gridZ; ++bz)
        for (unsigned by = 0; by < gridY; ++by)
            for (unsigned bx = 0; bx < gridX; ++bx)
                for (unsigned tz = 0; tz < blockZ; ++tz)
                    for (unsigned ty = 0; ty < blockY; ++ty)
                        for (unsigned tx = 0; tx < blockX; ++tx)
                            varnel::renderPixelThread(varnel::ThreadPosition{bx, by, blockX, blockY, tx, ty}, source,
                                                      destination, window, settings, premultiplied, plan);
    return 0;
}

// Clears per-test state; the init count and module list survive, so their counters are cumulative.
__declspec(dllexport) void fakeDriverReset() {
    std::lock_guard<std::mutex> lock(gMutex);
    gLaunchStatus = 0;
    gContextErrors = 0;
    gLastImage = nullptr;
    gLastName.clear();
    gLaunches.clear();
}

__declspec(dllexport) void fakeDriverSetLaunchStatus(int status) {
    std::lock_guard<std::mutex> lock(gMutex);
    gLaunchStatus = status;
}

__declspec(dllexport) int fakeDriverInitCalls() {
    std::lock_guard<std::mutex> lock(gMutex);
    return gInitCalls;
}

// Counts modules ever loaded into the given context, unloaded ones included.
__declspec(dllexport) int fakeDriverModulesLoaded(CUcontext context) {
    std::lock_guard<std::mutex> lock(gMutex);
    int n = 0;
    for (const Module* m : gModules) n += m->context == context;
    return n;
}

__declspec(dllexport) int fakeDriverModulesUnloaded(CUcontext context) {
    std::lock_guard<std::mutex> lock(gMutex);
    int n = 0;
    for (const Module* m : gModules) n += m->context == context && m->unloaded;
    return n;
}

__declspec(dllexport) const void* fakeDriverLastModuleImage() {
    std::lock_guard<std::mutex> lock(gMutex);
    return gLastImage;
}

__declspec(dllexport) const char* fakeDriverLastFunctionName() {
    std::lock_guard<std::mutex> lock(gMutex);
    // The pointer refers to gLastName's buffer and stays valid only until the next function lookup
    // or reset.
    return gLastName.c_str();
}

__declspec(dllexport) int fakeDriverLaunchCount() {
    std::lock_guard<std::mutex> lock(gMutex);
    return static_cast<int>(gLaunches.size());
}

__declspec(dllexport) varnel::test::fakedriver::Launch fakeDriverLastLaunch() {
    std::lock_guard<std::mutex> lock(gMutex);
    // Returns a value-initialised Launch when nothing has been launched since the last reset.
    return gLaunches.empty() ? varnel::test::fakedriver::Launch{} : gLaunches.back();
}

__declspec(dllexport) int fakeDriverContextErrors() {
    std::lock_guard<std::mutex> lock(gMutex);
    return gContextErrors;
}

}  // extern "C"
