#include "platform/FileLimit.h"

#include <QDir>

#include <sys/resource.h>

#include <climits>

namespace pelmar {

namespace {
int Clamp(rlim_t value) { return value == RLIM_INFINITY || value > rlim_t(INT_MAX) ? INT_MAX : int(value); }
} // namespace

int RaiseOpenFileLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return OpenFileLimit();
    if (limit.rlim_cur != limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        // Some systems refuse "unlimited" as a soft limit: then a large finite one.
        if (setrlimit(RLIMIT_NOFILE, &raised) != 0 && limit.rlim_max == RLIM_INFINITY) {
            raised.rlim_cur = 1 << 20;
            setrlimit(RLIMIT_NOFILE, &raised);
        }
    }
    return OpenFileLimit();
}

int OpenFileLimit()
{
    rlimit limit{};
    return getrlimit(RLIMIT_NOFILE, &limit) == 0 ? Clamp(limit.rlim_cur) : INT_MAX;
}

int OpenFileCount()
{
    // Each entry of the folder is one open descriptor; the listing's own is among them.
    const int n = int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size());
    return n > 0 ? n - 1 : 0;
}

} // namespace pelmar
