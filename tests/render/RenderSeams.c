// Preloaded into corva-render by the tests, to stand where another user of
// the output's folder, or a file system, acts at a chosen moment. Each
// seam is off unless its environment variable is set:
//   CORVA_SEAM_STOP_AT_FSYNC       the process stops itself (SIGSTOP) at its
//                                  first fsync: its file is whole and about
//                                  to take the output's place
//   CORVA_SEAM_STOP_BEFORE_LINE    it stops before it prints a line on stdout
//                                  that starts with this text ("reading")
//   CORVA_SEAM_NO_UNNAMED_FILES    files without a name (O_TMPFILE) are
//                                  refused, as FUSE and NFS refuse them
//   CORVA_SEAM_PLANT_AT_TEMPORARY  a file is put at the first temporary name
//                                  just before the renderer makes it there
//   CORVA_SEAM_SIGNAL_AS_TEMPORARY_IS_MADE
//                                  SIGTERM reaches another thread as the
//                                  first temporary name is made, and its
//                                  handler's removal runs first
//   CORVA_SEAM_SIGNAL_AS_TEMPORARY_IS_RETRIED
//                                  the first temporary name is said to be
//                                  taken once SIGTERM's handler, on another
//                                  thread, waits for that making to end; the
//                                  handler is held in its wait (at its first
//                                  sched_yield) while the next making
//                                  begins, until that one waits for the end
//                                  (pause); should it make its name instead,
//                                  the renderer says so on stderr and exits
//                                  with 98, the name left (each wait two
//                                  seconds at most)
//   CORVA_SEAM_NO_ALLOCATION_AS_TEMPORARY_IS_MADE
//                                  the renderer says so on stderr and exits
//                                  with 98 when a thread allocated memory
//                                  between blocking the cleanup signals and
//                                  making a temporary name
//   CORVA_SEAM_FIFO_AT_OPEN        the entry at this path is swapped for a
//                                  FIFO that nobody writes, just before the
//                                  renderer opens it as its input
//   CORVA_SEAM_LINK_AT_OPEN        the entry at this path is swapped for a
//                                  link to CORVA_SEAM_LINK_TO, just before
//                                  the renderer opens it as its input
//   CORVA_SEAM_MOVED_AFTER_OPEN    the entry at this path is renamed to
//                                  CORVA_SEAM_MOVED_TO just after the
//                                  renderer opened it as its input
//   CORVA_SEAM_FOLDER_AT_ENTER     the folder at this path is moved aside
//                                  (to its name and "-moved") and the one
//                                  at CORVA_SEAM_FOLDER_FOR put there, just
//                                  before the renderer opens it on its way
//   CORVA_SEAM_FILE_AT_READLINK    the link at this path is swapped for a
//                                  regular file just before the renderer
//                                  reads it
//   CORVA_SEAM_OPEN_FAILS_AT       the renderer's first open of the entry at
//                                  this path fails with the error number
//                                  CORVA_SEAM_OPEN_FAILS_WITH (EMFILE when
//                                  unset, as when no descriptor is left);
//                                  "<folder>/." is the first open relative
//                                  to that folder, its trial
// A stopped process goes on with SIGCONT.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <stdarg.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

static int seamOn(const char* name) { return getenv(name) != NULL; }

static void stopHere(void) { kill(getpid(), SIGSTOP); }

static void sleepMilliseconds(long ms) {
    struct timespec pause = {ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&pause, NULL);
}

int fsync(int fd) {
    static atomic_int stopped;
    int (*real)(int) = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    if (seamOn("CORVA_SEAM_STOP_AT_FSYNC") && !atomic_exchange(&stopped, 1)) stopHere();
    return real(fd);
}

// std::cout writes through stdout, each piece of a line with fwrite.
size_t fwrite(const void* data, size_t size, size_t count, FILE* stream) {
    static atomic_int stopped;
    size_t (*real)(const void*, size_t, size_t, FILE*) =
        (size_t(*)(const void*, size_t, size_t, FILE*))dlsym(RTLD_NEXT, "fwrite");
    const char* line = getenv("CORVA_SEAM_STOP_BEFORE_LINE");
    if (line && stream == stdout && size * count >= strlen(line) && memcmp(data, line, strlen(line)) == 0 &&
        !atomic_exchange(&stopped, 1)) {
        fflush(stdout);
        stopHere();
    }
    return real(data, size, count, stream);
}

static int isTemporaryName(const char* name) { return strncmp(name, ".partial-", 9) == 0; }

// Set by the cleanup's removal of a temporary name, which a signal's
// handler makes, and once the maker has made the first one.
static atomic_int removalStarted, temporaryMade;

// The thread that raises SIGTERM, where its handler runs.
static __thread int signalThread __attribute__((tls_model("initial-exec")));

// Two seconds at most.
static void waitFor(atomic_int* flag) {
    for (int waited = 0; waited < 2000 && !atomic_load(flag); waited += 10) sleepMilliseconds(10);
}

static void* raiseTerm(void* unused) {
    (void)unused;
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    pthread_sigmask(SIG_UNBLOCK, &term, NULL);
    signalThread = 1;
    raise(SIGTERM);  // on this thread, whatever the maker's thread blocks
    for (;;) pause();
    return NULL;
}

// The handler runs on another thread; the name is made only once its
// removal has begun, or after two seconds when the handler waits for the
// maker (as it must). The maker then holds on, so that a handler which did
// not wait ends the program before the maker could remove the name itself.
static void signalAnotherThreadAndWait(void) {
    pthread_t thread;
    if (pthread_create(&thread, NULL, raiseTerm, NULL) != 0) return;
    waitFor(&removalStarted);
}

static int realOpenat(int folder, const char* name, int flags, mode_t mode) {
    int (*real)(int, const char*, int, ...) = (int (*)(int, const char*, int, ...))dlsym(RTLD_NEXT, "openat");
    return real(folder, name, flags, mode);
}

// Set once SIGTERM's handler waits for the first making to end (see
// sched_yield), and once the next making waits for the end (see pause).
static atomic_int handlerWaits, nextMakingWaits;

// The first name is said to be taken once the handler waits for this
// making, so the next making begins while the handler's removal is under
// way: it must make nothing.
static int takenOnceAsTheHandlerWaits(int folder, const char* name, int flags, mode_t mode) {
    static atomic_int refused;
    static const char said[] = "corva-render seams: a temporary name made once the cleanup's removal began\n";
    if (!atomic_exchange(&refused, 1)) {
        pthread_t thread;
        if (pthread_create(&thread, NULL, raiseTerm, NULL) != 0) _exit(99);
        waitFor(&handlerWaits);
        errno = EEXIST;
        return -1;
    }
    if (realOpenat(folder, name, flags, mode) < 0 || write(2, said, sizeof said - 1) < 0) _exit(97);
    _exit(98);
}

// Counted on each thread, so that the making of a temporary name can tell
// whether its thread allocated since it blocked the cleanup signals.
static __thread unsigned long allocations __attribute__((tls_model("initial-exec")));
static __thread unsigned long allocationsAtBlock __attribute__((tls_model("initial-exec")));
static __thread int cleanupBlocked __attribute__((tls_model("initial-exec")));

// glibc's own allocator, which this only counts for.
extern void* __libc_malloc(size_t size);

void* malloc(size_t size) {
    ++allocations;
    return __libc_malloc(size);
}

// A making begins by blocking the cleanup signals (SIGTERM among them).
int pthread_sigmask(int how, const sigset_t* set, sigset_t* previous) {
    int (*real)(int, const sigset_t*, sigset_t*) =
        (int (*)(int, const sigset_t*, sigset_t*))dlsym(RTLD_NEXT, "pthread_sigmask");
    const int blocksTerm = how == SIG_BLOCK && set && sigismember(set, SIGTERM);
    const int changed = real(how, set, previous);
    cleanupBlocked = blocksTerm;
    allocationsAtBlock = allocations;
    return changed;
}

static void requireNoAllocationSinceBlock(void) {
    static const char said[] = "corva-render seams: memory allocated while the cleanup signals are blocked\n";
    if (!seamOn("CORVA_SEAM_NO_ALLOCATION_AS_TEMPORARY_IS_MADE") || !cleanupBlocked ||
        allocations == allocationsAtBlock)
        return;
    if (write(2, said, sizeof said - 1) < 0) _exit(97);
    _exit(98);
}

// Whether folder and name are the entry at path (a path with no links on
// its way, as the tests' folders are).
static int namesPath(int folder, const char* name, const char* path) {
    char where[4096];
    if (folder == AT_FDCWD) {
        if (!getcwd(where, sizeof where)) return 0;
    } else {
        char handle[64];
        snprintf(handle, sizeof handle, "/proc/self/fd/%d", folder);
        const ssize_t length = readlink(handle, where, sizeof where - 1);
        if (length < 0) return 0;
        where[length] = '\0';
    }
    const size_t folderLength = strlen(where);
    return strncmp(path, where, folderLength) == 0 && path[folderLength] == '/' &&
           strcmp(path + folderLength + 1, name) == 0;
}

// The entry named by the environment variable, when folder and name are
// it, once per run.
static const char* seamEntry(const char* variable, int folder, const char* name, atomic_int* done) {
    const char* path = getenv(variable);
    return path && namesPath(folder, name, path) && !atomic_exchange(done, 1) ? path : NULL;
}

// The input is opened to be read, a file; a folder on the way is opened
// O_PATH, and the output's folder O_DIRECTORY to be flushed.
static int isInputOpen(int flags) {
    return (flags & O_ACCMODE) == O_RDONLY && !(flags & (O_PATH | O_DIRECTORY | O_CREAT));
}

static int seamInputOpen(int folder, const char* name, int flags, mode_t mode) {
    static atomic_int fifo, link, moved;
    const char* path;
    if ((path = seamEntry("CORVA_SEAM_FIFO_AT_OPEN", folder, name, &fifo)))
        if (unlink(path) != 0 || mkfifo(path, 0644) != 0) _exit(99);
    if ((path = seamEntry("CORVA_SEAM_LINK_AT_OPEN", folder, name, &link)))
        if (unlink(path) != 0 || symlink(getenv("CORVA_SEAM_LINK_TO"), path) != 0) _exit(99);
    const int opened = realOpenat(folder, name, flags, mode);
    if ((path = seamEntry("CORVA_SEAM_MOVED_AFTER_OPEN", folder, name, &moved)))
        if (rename(path, getenv("CORVA_SEAM_MOVED_TO")) != 0) _exit(99);
    return opened;
}

static void swapFolder(int folder, const char* name) {
    static atomic_int swapped;
    const char* path = seamEntry("CORVA_SEAM_FOLDER_AT_ENTER", folder, name, &swapped);
    if (!path) return;
    char moved[4096];
    snprintf(moved, sizeof moved, "%s-moved", path);
    if (rename(path, moved) != 0 || rename(getenv("CORVA_SEAM_FOLDER_FOR"), path) != 0) _exit(99);
}

static int openFails(int folder, const char* name) {
    static atomic_int failed;
    if (!seamEntry("CORVA_SEAM_OPEN_FAILS_AT", folder, name, &failed)) return 0;
    const char* error = getenv("CORVA_SEAM_OPEN_FAILS_WITH");
    errno = error ? atoi(error) : EMFILE;
    return 1;
}

static int seamOpenat(int folder, const char* name, int flags, mode_t mode) {
    static atomic_int planted, signalled;
    if (openFails(folder, name)) return -1;
    if (isInputOpen(flags)) return seamInputOpen(folder, name, flags, mode);
    if (flags & O_PATH) swapFolder(folder, name);
    if ((flags & O_TMPFILE) == O_TMPFILE && seamOn("CORVA_SEAM_NO_UNNAMED_FILES")) {
        errno = EOPNOTSUPP;
        return -1;
    }
    if ((flags & O_CREAT) && isTemporaryName(name)) {
        requireNoAllocationSinceBlock();
        if (seamOn("CORVA_SEAM_SIGNAL_AS_TEMPORARY_IS_RETRIED"))
            return takenOnceAsTheHandlerWaits(folder, name, flags, mode);
        if (seamOn("CORVA_SEAM_PLANT_AT_TEMPORARY") && !atomic_exchange(&planted, 1)) {
            const int plant = realOpenat(folder, name, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            if (plant >= 0) {
                if (write(plant, "planted", 7) != 7) _exit(99);
                close(plant);
            }
        }
        if (seamOn("CORVA_SEAM_SIGNAL_AS_TEMPORARY_IS_MADE") && !atomic_exchange(&signalled, 1)) {
            signalAnotherThreadAndWait();
            const int made = realOpenat(folder, name, flags, mode);
            atomic_store(&temporaryMade, 1);
            sleepMilliseconds(2000);
            return made;
        }
    }
    return realOpenat(folder, name, flags, mode);
}

static mode_t modeOf(int flags, va_list arguments) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(arguments, mode_t) : 0;
}

int openat(int folder, const char* name, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return seamOpenat(folder, name, flags, mode);
}

// The same call in glibc on 64-bit systems, under its large-file name.
int openat64(int folder, const char* name, int flags, ...) __attribute__((alias("openat")));

ssize_t readlinkat(int folder, const char* name, char* target, size_t size) {
    static atomic_int swapped;
    const char* path = seamEntry("CORVA_SEAM_FILE_AT_READLINK", folder, name, &swapped);
    if (path) {
        if (unlink(path) != 0) _exit(99);
        FILE* file = fopen(path, "w");
        if (!file) _exit(99);
        fclose(file);
    }
    ssize_t (*real)(int, const char*, char*, size_t) =
        (ssize_t(*)(int, const char*, char*, size_t))dlsym(RTLD_NEXT, "readlinkat");
    return real(folder, name, target, size);
}

// The removal a handler makes lets the maker go on (removalStarted), and
// returns once the name is made, so a removal that ran before the name was
// made ends the program after it was.
int unlinkat(int folder, const char* name, int flags) {
    int (*real)(int, const char*, int) = (int (*)(int, const char*, int))dlsym(RTLD_NEXT, "unlinkat");
    const int removed = real(folder, name, flags);
    if (seamOn("CORVA_SEAM_SIGNAL_AS_TEMPORARY_IS_MADE") && isTemporaryName(name) &&
        !atomic_exchange(&removalStarted, 1))
        waitFor(&temporaryMade);
    return removed;
}

// A file without a name gets its temporary name here.
int linkat(int folder, const char* name, int newFolder, const char* newName, int flags) {
    int (*real)(int, const char*, int, const char*, int) =
        (int (*)(int, const char*, int, const char*, int))dlsym(RTLD_NEXT, "linkat");
    if (isTemporaryName(newName)) requireNoAllocationSinceBlock();
    return real(folder, name, newFolder, newName, flags);
}

// The handler's wait for a making yields the processor: its first yield is
// held until the next making waits for the end.
int sched_yield(void) {
    static atomic_int held;
    int (*real)(void) = (int (*)(void))dlsym(RTLD_NEXT, "sched_yield");
    if (signalThread && seamOn("CORVA_SEAM_SIGNAL_AS_TEMPORARY_IS_RETRIED") && !atomic_exchange(&held, 1)) {
        atomic_store(&handlerWaits, 1);
        waitFor(&nextMakingWaits);
    }
    return real();
}

// A making begun once the removal began waits here for the end, with the
// cleanup signals blocked.
int pause(void) {
    int (*real)(void) = (int (*)(void))dlsym(RTLD_NEXT, "pause");
    if (cleanupBlocked && seamOn("CORVA_SEAM_SIGNAL_AS_TEMPORARY_IS_RETRIED")) atomic_store(&nextMakingWaits, 1);
    return real();
}
