#pragma once
// The master call list: table Call of MASTER.MDB, one record per known call
// sign (field Call, index Call), which the partial-call window searches, the
// practice pile-up draws callers from and the cluster store extends. Made at
// build time from MASTER.SCP; the master list window imports MASTER.CSV
// (the same file under the name the download saves it as): one call per
// line, comment lines beginning with "#".
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace masterlist {

platform::TableDef callTable();

// Opens the database for writing, making the file and table Call where
// they are missing.
platform::Database openForWriting(const QString& path);

// A field of the file that is a call: not empty and not beginning with "#".
bool isCall(const QString& field);

// Adds every field of the comma-delimited text (platform/DelimitedInput.h)
// that is a call and not yet in the table (compared without regard to
// case), keeping the case of the file; a comment runs from its "#" to the
// end of its line. One transaction: the table keeps what it had when the
// import fails. progress runs after each field. Returns the calls added.
int importCalls(platform::Database& db, const QString& text, const std::function<void()>& progress = {});

// Removes every call that sorts above a single blank, in one transaction.
int deleteAll(platform::Database& db);

} // namespace masterlist
