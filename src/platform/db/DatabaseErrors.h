#pragma once
// Error numbers of the database layer. The program's handlers test the
// numbers of the database engine its logs were first written for (lock
// conflicts, no current record, duplicate key ...), so every failure of the
// layer is thrown as a platform::RuntimeError carrying one of these numbers
// and its usual description.
//
// SQLite result codes are mapped in one place, sqliteError(). The mapping:
//
//   SQLite result                    operation               number
//   -------------------------------  ----------------------  ------------------------------
//   BUSY, LOCKED                     exclusive open          3045 file already in use
//   BUSY, LOCKED                     open, read              3262 couldn't lock; in use by
//                                                                 another user on machine ...
//   BUSY                             write (insert/update/   3260 locked by another user
//                                    delete)                      on machine ...
//   BUSY_SNAPSHOT                    write in a transaction  3197 another user changed the
//                                    whose snapshot is stale      same data
//   LOCKED                           write, commit           3188 locked by another session
//                                                                 on this machine
//   BUSY                             commit                  3186 couldn't save; locked
//   BUSY, LOCKED                     schema change           3211 couldn't lock table
//   READONLY                         any                     3027 read-only
//   CANTOPEN, PERM, AUTH             any                     3051 cannot open the file
//   NOTADB, CORRUPT                  any                     3343 unrecognised format
//   FULL                             any                     3026 not enough space on disk
//   IOERR                            any                     3043 disk or network error
//   CONSTRAINT_UNIQUE, _PRIMARYKEY   any                     3022 duplicate key
//   CONSTRAINT_NOTNULL               any                     3314 required field is Null
//   other CONSTRAINT                 any                     3317 validation rule
//   TOOBIG                           any                     3163 field too small
//   MISMATCH                         read / write            3464 / 3421 type mismatch
//   RANGE                            any                     3061 parameters
//   ERROR "no such table"            any                     3078 table not found
//   ERROR "no such column"           any                     3061 too few parameters (an
//                                                                 unknown name in a query is
//                                                                 taken for a parameter)
//   ERROR syntax                     any                     3075 syntax error
//   ERROR "no such function"         any                     3085 undefined function
//   ERROR "table ... already exists" any                     3010 table exists
//   ERROR "index ... already exists" any                     3375 index exists
//   ERROR ambiguous / duplicate col  any                     3079 / 3191
//   anything else                    any                     3000 with SQLite's message
//
// A file on a network or FUSE file system is refused with 3051 before SQLite
// sees it (DatabaseFileSystem.h).
//
// The layer raises the other numbers itself (missing file 3024, no current
// record 3021, unknown field 3265, field too small 3163, ...). Lock
// conflicts between processes on one machine are all a local SQLite file
// sees, so the machine named in 3260, 3262 and 3186 is this one; the other
// user cannot be named. The other lock numbers isLockError() knows (3008, 3009,
// 3218 ...) stand for page and table locks SQLite does not have and are
// never raised here.
#include "platform/Errors.h"

#include <QString>

namespace platform {

namespace dberr {
constexpr int Reserved = 3000;
constexpr int InvalidArgument = 3001;
constexpr int TableExists = 3010;
constexpr int NoCurrentIndex = 3019;
constexpr int UpdateWithoutEdit = 3020;
constexpr int NoCurrentRecord = 3021;
constexpr int DuplicateKey = 3022;
constexpr int FileNotFound = 3024;
constexpr int DiskFull = 3026;
constexpr int ReadOnly = 3027;
constexpr int NoTransaction = 3034;
constexpr int DiskOrNetwork = 3043;
constexpr int FileInUse = 3045;
constexpr int CannotOpenFile = 3051;
constexpr int TooFewParameters = 3061;
constexpr int SyntaxError = 3075;
constexpr int TableNotFound = 3078;
constexpr int AmbiguousField = 3079;
constexpr int UndefinedFunction = 3085;
constexpr int InvalidBookmark = 3159;
constexpr int FieldTooSmall = 3163;
constexpr int FieldNotUpdatable = 3164;
constexpr int RecordDeleted = 3167;
constexpr int CouldNotSaveLocked = 3186;
constexpr int LockedBySession = 3188;
constexpr int DuplicateField = 3191;
constexpr int ConcurrentChange = 3197;
constexpr int DatabaseExists = 3204;
constexpr int TableLocked = 3211;
constexpr int NotSupported = 3251;
constexpr int RecordLocked = 3260;
constexpr int TableInUse = 3262;
constexpr int ItemNotFound = 3265;
constexpr int RequiredNull = 3314;
constexpr int ValidationRule = 3317;
constexpr int UnrecognizedFormat = 3343;
constexpr int NumericOverflow = 3349;
constexpr int IndexExists = 3375;
constexpr int ObjectInvalid = 3420;
constexpr int ConversionError = 3421;
constexpr int CriteriaMismatch = 3464;
constexpr int NotAnIndex = 3800;
} // namespace dberr

// The numbers the save treats as record or table locks held by another
// station (and 0), to be retried rather than reported.
bool isLockError(int number);

// A database error with its usual description; %1 and %2 of the description
// take arg1 and arg2 (a file, table, field or index name).
RuntimeError databaseError(int number, const QString& arg1 = {}, const QString& arg2 = {});

// What the layer was doing when SQLite failed: the same result code means
// different things while opening (shared or exclusive), reading, writing or
// committing.
enum class SqlOperation { Open, OpenExclusive, Read, Write, Commit, Schema };

// The one mapping from an SQLite result code (extended or primary) and its
// message to the error the program sees. object is the file for Open and Read
// failures and the table otherwise; sql the statement, for syntax errors.
RuntimeError sqliteError(int resultCode, const QString& message, SqlOperation operation,
                         const QString& object = {}, const QString& sql = {});

// The one mapping from a PostgreSQL server's SQLSTATE and message to the
// error the program sees (logs on a server, PostgresAddress.h):
//
//   SQLSTATE                         operation               number
//   -------------------------------  ----------------------  ------------------------------
//   55P03 lock not available         exclusive open          3045 file already in use
//   55P03                            open, read              3262 couldn't lock
//   55P03                            schema change           3211 couldn't lock table
//   55P03                            commit                  3186 couldn't save; locked
//   55P03, 40P01 deadlock            write                   3260 locked by another user
//   40001 serialization failure      any                     3197 another user changed the
//                                                                 same data
//   23505                            any                     3022 duplicate key
//   23502                            any                     3314 required field is Null
//   23514, other 23xxx               any                     3317 validation rule
//   22001                            any                     3163 field too small
//   22003                            any                     3349 numeric field overflow
//   22P02, 22007, 22008              read / write            3464 / 3421 type mismatch
//   25006, 42501                     any                     3027 read-only
//   42P01                            any                     3078 table not found
//   42703                            any                     3061 too few parameters
//   42601                            any                     3075 syntax error
//   42883                            any                     3085 undefined function
//   42P07                            any                     3010 / 3375 table / index exists
//   42702 / 42701                    any                     3079 / 3191
//   3D000 database missing           any                     3024 file not found
//   28xxx log-in refused             any                     3051 cannot open
//   53100 disk full                  any                     3026 not enough space
//   08xxx, 57P0x, none (connection   any                     3043 disk or network error
//   lost)
//   anything else                    any                     3000 with the server's message
//
// holder is the machine that holds the lock when known (lock numbers only).
RuntimeError serverError(const QString& sqlState, const QString& message, SqlOperation operation,
                         const QString& object = {}, const QString& sql = {}, const QString& holder = {});

// Connection failures of a server log: a station that lost its server keeps
// retrying the save as it does for a lock.
bool isConnectionError(int number);

} // namespace platform
