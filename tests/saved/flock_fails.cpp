// Preloaded into a process, makes every file lock fail as on a file system
// without locks (a network folder whose lock service is away).
#include <cerrno>

extern "C" int flock(int, int) {
    errno = ENOLCK;
    return -1;
}
