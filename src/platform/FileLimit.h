#pragma once
// Open file descriptors: every page on the board server is one, and so are the journal, the
// results file and the sound connection. The system's default soft limit (1,024 on Debian) is
// far below what the hard limit allows.

namespace pelmar {

// Raises the soft limit on open files to the hard limit where the system allows it; returns
// the soft limit in force afterwards.
int RaiseOpenFileLimit();
// The soft limit in force now (a large number when there is none).
int OpenFileLimit();
// How many descriptors the process has open now (0 when it cannot be told).
int OpenFileCount();

} // namespace pelmar
