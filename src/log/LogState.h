#pragma once
// Program-wide values of the log database and the record store.
#include <QString>
#include <cstdint>

// Folder of the record-lock file RECCHECK.TXT of a shared log (ends with a
// separator; empty: the program's folder).
inline QString LockFolder;
// This station wrote the record-lock file.
inline int16_t LockFileWritten = 0;
// Logged contacts not yet reported in a QTC.
inline double QtcAvailable = 0;
