#pragma once
// Program-wide values of the log store: the record save, the main window's
// own record write, the log view and the record-lock handling of a log that
// several program instances share.
#include <QString>
#include <cstdint>

// The serial number a sent message gave the worked station ("<COUNT>"); the
// next contact saved from the entry screen takes it as its NR, then it is 0.
inline double ReservedSerial = 0;

// The main window's record write failed (lock not resolved, or another
// error); the F2 command reads and clears it.
inline int16_t WriteFailed = 0;

// The log view is older than the log: set after a write on a shared log; the
// log grid re-reads the view at its next event. Binding the view clears it.
inline int16_t LogViewStale = 0;

// The Daily Log page shows an existing record found by the call look-up, so
// F2 writes that record back instead of adding one.
inline int16_t EditingRecord = 0;

// Folder of the record-check file RECCHECK.TXT of a shared log, ending with
// a path separator; empty means the program's folder.
inline QString LockFolder;

// A save's lock handling wrote RECCHECK.TXT (so the next normal end of a
// save deletes it).
inline int16_t LockFileWritten = 0;

// Logged contacts not yet reported in a QTC.
inline double QtcAvailable = 0;

// The machine or user holding a record lock, as the last lock conflict of
// the main window's record write named it ("'PC2'.").
inline QString LockOwner;

// A save is between the start of its transaction and its end.
inline int16_t SaveInProgress = 0;

// The operator clicked the lock notice: the save's next failure ends it.
inline int16_t SaveStopRequested = 0;

// The operator last seen in the main window's operator field: a new one
// restarts the hourly rate.
inline QString LastOperator;

// The trimmed call of the last contact saved from the entry screen.
inline QString LastLoggedCall;
