// Preloaded into corva-render by the tests: the process stops itself
// (SIGSTOP) as it first flushes a file to disk, which its write does once
// the file is whole and before it takes the output's place, so a test can
// change the output's folder then, and resume it with SIGCONT.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

int fsync(int fd) {
    static int stopped;
    int (*real)(int) = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    if (!stopped) {
        stopped = 1;
        kill(getpid(), SIGSTOP);
    }
    return real(fd);
}
