// Stand-in for glibc's __libc_single_threaded (glibc 2.32), which the static
// libstdc++ reads to skip atomic reference counts while a process has one
// thread. Older glibc has no such variable. Zero says "there may be other
// threads", so the bundle always takes the atomic path, which is always right.
extern "C" {
__attribute__((visibility("hidden"))) char __wrap___libc_single_threaded = 0;
}
