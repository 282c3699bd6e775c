// Loaded with LD_PRELOAD into the real program: every flush to the disk takes 25 ms longer, as on
// a hard disk or an SD card, so a test can see how long the first recovery file takes there.
#include <dlfcn.h>
#include <unistd.h>

namespace {

constexpr useconds_t kFlushDelayUs = 25000;

using FlushFunction = int (*)(int);

int SlowFlush(const char* name, int fd) {
    const auto real = reinterpret_cast<FlushFunction>(::dlsym(RTLD_NEXT, name));
    ::usleep(kFlushDelayUs);
    return real ? real(fd) : -1;
}

} // namespace

extern "C" int fsync(int fd) {
    return SlowFlush("fsync", fd);
}

extern "C" int fdatasync(int fd) {
    return SlowFlush("fdatasync", fd);
}

extern "C" int syncfs(int fd) {
    return SlowFlush("syncfs", fd);
}
