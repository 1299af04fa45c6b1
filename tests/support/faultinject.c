/* Makes one chosen file-system call fail, or kills the program at it, for tests that load this
   library with LD_PRELOAD.

   QUILL_FAULT_DIR    only calls on files in this folder (or the folder itself) count
   QUILL_FAULT_CALL   write, fsync, fdatasync, rename, renameat, link, close or create (an open
                      that may make the file: O_CREAT), or several of them separated by commas
                      ("write,fsync,rename"), counted together
   QUILL_FAULT_NTH    the number of the counted call that fails (1 = the first); default 1
   QUILL_FAULT_ERRNO  EIO, ENOSPC, EDQUOT, EINTR, EACCES, EPERM, EROFS, EXDEV or a number
   QUILL_FAULT_NAME   when set, only files whose own name (either name, for a rename) matches
                      this shell pattern count, e.g. ".doc.htm.*" for a writer's temporary file
   QUILL_FAULT_SHORT  when set, every counted write writes at most this many bytes
   QUILL_FAULT_ACTION "kill": the chosen call is not made; the process gets SIGKILL instead,
                      as if killed at that moment

   The variables are read when the library loads, and again whenever the program calls
   quill_fault_arm(), which also starts counting afresh; quill_fault_fired() tells whether the
   chosen call has come since, quill_fault_seen() how many counted calls came. A failed close
   still closes. */

#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdarg.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
static char folder[PATH_MAX];
static char call[128];
static long nth = 1;
static long seen;
static int fault = EIO;
static long shortWrites;
static char pattern[PATH_MAX];
static int killing;
static int fired;

static int errnoNamed(const char *name)
{
    static const struct
    {
        const char *name;
        int value;
    } names[] = {{"EIO", EIO},       {"ENOSPC", ENOSPC}, {"EDQUOT", EDQUOT}, {"EINTR", EINTR},
                 {"EACCES", EACCES}, {"EPERM", EPERM},   {"EROFS", EROFS},   {"EXDEV", EXDEV}};
    for (size_t i = 0; i < sizeof names / sizeof names[0]; ++i) {
        if (strcmp(name, names[i].name) == 0)
            return names[i].value;
    }
    return atoi(name) > 0 ? atoi(name) : EIO;
}

/* Reads the variables and starts counting afresh. */
void quill_fault_arm(void)
{
    pthread_mutex_lock(&lock);
    const char *dir = getenv("QUILL_FAULT_DIR");
    folder[0] = '\0';
    if (dir && *dir && !realpath(dir, folder))
        snprintf(folder, sizeof folder, "%s", dir);
    const char *name = getenv("QUILL_FAULT_CALL");
    snprintf(call, sizeof call, "%s", name ? name : "");
    const char *n = getenv("QUILL_FAULT_NTH");
    nth = n && *n ? atol(n) : 1;
    const char *e = getenv("QUILL_FAULT_ERRNO");
    fault = e && *e ? errnoNamed(e) : EIO;
    const char *s = getenv("QUILL_FAULT_SHORT");
    shortWrites = s && *s ? atol(s) : 0;
    const char *p = getenv("QUILL_FAULT_NAME");
    snprintf(pattern, sizeof pattern, "%s", p ? p : "");
    const char *a = getenv("QUILL_FAULT_ACTION");
    killing = a && strcmp(a, "kill") == 0;
    seen = 0;
    fired = 0;
    pthread_mutex_unlock(&lock);
}

/* How many counted calls have come since the last arming. */
long quill_fault_seen(void)
{
    pthread_mutex_lock(&lock);
    const long result = seen;
    pthread_mutex_unlock(&lock);
    return result;
}

/* 1 when the chosen call has come since the last arming. */
int quill_fault_fired(void)
{
    pthread_mutex_lock(&lock);
    const int result = fired;
    pthread_mutex_unlock(&lock);
    return result;
}

__attribute__((constructor)) static void start(void)
{
    quill_fault_arm();
}

/* A path whose calls count: inside the folder, and named after the pattern when there is one. */
static int inFolder(const char *path)
{
    const size_t length = strlen(folder);
    if (length == 0 || strncmp(path, folder, length) != 0 || (path[length] != '/' && path[length] != '\0'))
        return 0;
    if (pattern[0] == '\0')
        return 1;
    const char *slash = strrchr(path, '/');
    return fnmatch(pattern, slash ? slash + 1 : path, 0) == 0;
}

static int fdInFolder(int fd)
{
    char link[64];
    char path[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0)
        return 0;
    path[n] = '\0';
    return inFolder(path);
}

/* A path as the folder test sees it: relative ones are taken from the working folder. */
static int pathInFolder(int dirfd, const char *path)
{
    if (!path)
        return 0;
    if (path[0] == '/')
        return inFolder(path);
    char base[PATH_MAX];
    if (dirfd == AT_FDCWD) {
        if (!getcwd(base, sizeof base))
            return 0;
    } else {
        char link[64];
        snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
        const ssize_t n = readlink(link, base, sizeof base - 1);
        if (n <= 0)
            return 0;
        base[n] = '\0';
    }
    char full[PATH_MAX * 2];
    snprintf(full, sizeof full, "%s/%s", base, path);
    return inFolder(full);
}

/* True when name is one of the calls in QUILL_FAULT_CALL. */
static int chosen(const char *name)
{
    const size_t length = strlen(name);
    for (const char *word = call; *word;) {
        const char *comma = strchr(word, ',');
        const size_t n = comma ? (size_t)(comma - word) : strlen(word);
        if (n == length && strncmp(word, name, n) == 0)
            return 1;
        if (!comma)
            break;
        word = comma + 1;
    }
    return 0;
}

/* True when this counted call of name is the one that fails. */
static int shouldFail(const char *name, int counted)
{
    if (!counted)
        return 0;
    pthread_mutex_lock(&lock);
    int fail = 0;
    if (chosen(name))
        fail = ++seen == nth;
    if (fail)
        fired = 1;
    pthread_mutex_unlock(&lock);
    if (fail && killing)
        kill(getpid(), SIGKILL);
    return fail;
}

static int armedFor(const char *name)
{
    return folder[0] != '\0' && (chosen(name) || (shortWrites > 0 && strcmp(name, "write") == 0));
}

#define REAL(type, name, args) ((type(*) args)dlsym(RTLD_NEXT, name))

ssize_t write(int fd, const void *buffer, size_t count)
{
    static ssize_t (*real)(int, const void *, size_t);
    if (!real)
        real = REAL(ssize_t, "write", (int, const void *, size_t));
    if (armedFor("write") && fdInFolder(fd)) {
        if (shouldFail("write", 1)) {
            errno = fault;
            return -1;
        }
        if (shortWrites > 0 && count > (size_t)shortWrites)
            count = (size_t)shortWrites;
    }
    return real(fd, buffer, count);
}

int fsync(int fd)
{
    static int (*real)(int);
    if (!real)
        real = REAL(int, "fsync", (int));
    if (armedFor("fsync") && shouldFail("fsync", fdInFolder(fd))) {
        errno = fault;
        return -1;
    }
    return real(fd);
}

int fdatasync(int fd)
{
    static int (*real)(int);
    if (!real)
        real = REAL(int, "fdatasync", (int));
    if (armedFor("fdatasync") && shouldFail("fdatasync", fdInFolder(fd))) {
        errno = fault;
        return -1;
    }
    return real(fd);
}

int close(int fd)
{
    static int (*real)(int);
    if (!real)
        real = REAL(int, "close", (int));
    if (armedFor("close") && shouldFail("close", fdInFolder(fd))) {
        real(fd);
        errno = fault;
        return -1;
    }
    return real(fd);
}

int rename(const char *from, const char *to)
{
    static int (*real)(const char *, const char *);
    if (!real)
        real = REAL(int, "rename", (const char *, const char *));
    if (armedFor("rename") &&
        shouldFail("rename", pathInFolder(AT_FDCWD, from) || pathInFolder(AT_FDCWD, to))) {
        errno = fault;
        return -1;
    }
    return real(from, to);
}

int renameat(int fromDir, const char *from, int toDir, const char *to)
{
    static int (*real)(int, const char *, int, const char *);
    if (!real)
        real = REAL(int, "renameat", (int, const char *, int, const char *));
    if (armedFor("renameat") &&
        shouldFail("renameat", pathInFolder(fromDir, from) || pathInFolder(toDir, to))) {
        errno = fault;
        return -1;
    }
    return real(fromDir, from, toDir, to);
}

int link(const char *from, const char *to)
{
    static int (*real)(const char *, const char *);
    if (!real)
        real = REAL(int, "link", (const char *, const char *));
    if (armedFor("link") && shouldFail("link", pathInFolder(AT_FDCWD, from) || pathInFolder(AT_FDCWD, to))) {
        errno = fault;
        return -1;
    }
    return real(from, to);
}

/* An open that may create the file counts as "create": a folder that takes no new file refuses
   it with EACCES, as a read-only folder does for every user but root. */
static int createFails(int dirfd, const char *path, int flags)
{
    return (flags & O_CREAT) && armedFor("create") && shouldFail("create", pathInFolder(dirfd, path));
}

/* The mode an open that creates passes as its third argument. */
#define CREATE_MODE(flags, mode)                                                                             \
    do {                                                                                                     \
        if ((flags)&O_CREAT) {                                                                               \
            va_list args;                                                                                    \
            va_start(args, flags);                                                                           \
            mode = va_arg(args, mode_t);                                                                     \
            va_end(args);                                                                                    \
        }                                                                                                    \
    } while (0)

static int openCounted(int (*real)(const char *, int, ...), const char *path, int flags, mode_t mode)
{
    if (createFails(AT_FDCWD, path, flags)) {
        errno = fault;
        return -1;
    }
    return real(path, flags, mode);
}

int open(const char *path, int flags, ...)
{
    static int (*real)(const char *, int, ...);
    if (!real)
        real = REAL(int, "open", (const char *, int, ...));
    mode_t mode = 0;
    CREATE_MODE(flags, mode);
    return openCounted(real, path, flags, mode);
}

int open64(const char *path, int flags, ...)
{
    static int (*real)(const char *, int, ...);
    if (!real)
        real = REAL(int, "open64", (const char *, int, ...));
    mode_t mode = 0;
    CREATE_MODE(flags, mode);
    return openCounted(real, path, flags, mode);
}
