#pragma once

#include <sys/resource.h>

#include <csignal>

// While it lives, every write of this process past the first byte of a file fails, as on a
// full disk (the file-size limit, with its signal ignored so that the write just fails).
class DiskFull {
public:
    DiskFull() {
        getrlimit(RLIMIT_FSIZE, &_before);
        _signalBefore = std::signal(SIGXFSZ, SIG_IGN);
        rlimit full = _before;
        full.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &full);
    }
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;
    ~DiskFull() {
        setrlimit(RLIMIT_FSIZE, &_before);
        std::signal(SIGXFSZ, _signalBefore);
    }

private:
    rlimit _before{};
    void (*_signalBefore)(int) = SIG_DFL;
};
