#pragma once
// The master call list: table Call of MASTER.MDB, one record per known call
// sign (field Call, index Call), which the partial-call window searches, the
// practice pile-up draws callers from and the cluster store extends. Made at
// build time from MASTER.SCP; the master list window imports MASTER.CSV
// (the same file under the name the download saves it as): one call per
// line, comment lines beginning with "#".
#include "platform/db/Database.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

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

// The calls of table Call held in memory for the partial-call window's
// "contains" search, which runs on every key: the list is read once and
// again only after some connection has stored a change to the file.
class CallList
{
public:
    // Reads the table again when it changed since the last reading on this
    // connection (or the connection is another); a cheap test otherwise.
    // True when it was read again.
    bool refresh(platform::Database& db);
    // The calls (their places in the list) that contain the text, as the
    // query SELECT * FROM Call WHERE Call LIKE '%text%' ESCAPE '\' (the
    // text's "%", "_" and "\" escaped) lists them and in its order: ASCII
    // letters alike without regard to case, every other character only
    // itself, empty calls (not NULL ones) matched by the empty text.
    std::vector<int> containing(const QString& text) const;
    const QString& call(int place) const { return calls_[static_cast<size_t>(place)]; }

private:
    std::vector<QString> calls_;
    // The calls ASCII-lower-cased in UTF-8, one after another, each ended
    // by a zero byte; starts_[i] is where call i begins.
    QByteArray folded_;
    std::vector<int> starts_;
    QString connection_;
    qint64 version_ = -1;
};

} // namespace masterlist
