#pragma once
// The few entry points of the NVIDIA driver API (nvcuda.dll) that the Windows
// launcher uses, declared here: the mingw build has no CUDA headers. The
// handles are opaque pointers; every call returns a CUresult, 0 on success.
// On x86-64 Windows the driver's __stdcall is the one calling convention.

namespace varnel {
namespace cudadriver {

using CUresult = int;
struct CUctx_st;
struct CUmod_st;
struct CUfunc_st;
struct CUstream_st;
using CUcontext = CUctx_st*;
using CUmodule = CUmod_st*;
using CUfunction = CUfunc_st*;
using CUstream = CUstream_st*;

constexpr CUresult kSuccess = 0;
constexpr CUresult kErrorInvalidContext = 201;  // CUDA_ERROR_INVALID_CONTEXT
// No usable driver: the status the CUDA runtime gives in that case
// (cudaErrorInsufficientDriver), so both builds log the same number.
constexpr CUresult kErrorNoDriver = 35;

struct DriverApi {
    CUresult (*cuInit)(unsigned int flags);
    CUresult (*cuCtxGetCurrent)(CUcontext* context);
    CUresult (*cuStreamGetCtx)(CUstream stream, CUcontext* context);  // null before driver 9.2
    CUresult (*cuCtxPushCurrent)(CUcontext context);
    CUresult (*cuCtxPopCurrent)(CUcontext* context);
    CUresult (*cuModuleLoadFatBinary)(CUmodule* module, const void* fatCubin);
    CUresult (*cuModuleGetFunction)(CUfunction* function, CUmodule module, const char* name);
    CUresult (*cuLaunchKernel)(CUfunction function, unsigned int gridX, unsigned int gridY, unsigned int gridZ,
                               unsigned int blockX, unsigned int blockY, unsigned int blockZ,
                               unsigned int sharedMemBytes, CUstream stream, void** kernelParams, void** extra);
    CUresult (*cuModuleUnload)(CUmodule module);
};

}  // namespace cudadriver
}  // namespace varnel
