#pragma once
// Parts of the machine a few tests drive for real (a sound server, an X server) may be missing
// on a developer's machine: there those tests skip. A run that requires the part (tools/test.sh
// sets the variable to 1) fails instead, so that CI cannot go green without them.

#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace pelmar::test {

inline bool Required(const char *variable) { return qEnvironmentVariable(variable) == QLatin1String("1"); }

} // namespace pelmar::test

// Leaves the test (or its SetUp) for want of a part: a failure when `variable` is 1, else a skip.
#define PELMAR_MISSING_PART(variable, why)                                                                             \
    do {                                                                                                               \
        if (pelmar::test::Required(variable))                                                                          \
            FAIL() << (why) << " (" variable "=1)";                                                                    \
        GTEST_SKIP() << (why);                                                                                         \
    } while (0)
