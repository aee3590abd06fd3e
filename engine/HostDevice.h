#pragma once
// One marker for functions that run on the CPU and in the CUDA kernel alike.
// The row graders built for one instruction set define
// VARNEL_INLINE_EVERYWHERE: every such function is then inlined into them,
// so no out-of-line copy compiled with that set's instructions exists for
// the linker to pick in place of the baseline one.
#if defined(__CUDACC__)
#define VARNEL_HD __host__ __device__
#elif defined(VARNEL_INLINE_EVERYWHERE)
#define VARNEL_HD __attribute__((always_inline))
#else
#define VARNEL_HD
#endif
