#pragma once
// Small readers shared by the live rule tables from NOGA onwards: the
// contact's columns, the leading-number value and the list tests the rows are
// written with. Kept inline so each row reads like its rule.
#include "contest/rules/LiveScoring.h"
#include "entry/EntryState.h"
#include "platform/Convert.h"

#include <QStringList>

namespace livescore::rows {

// Column n of the contact being scored (QsoCols), n from 1 to 54.
inline QString& col(int n) { return QsoCols.at(static_cast<size_t>(n)); }

// The leading-number value of a text (0 when it has none).
inline double num(const QString& text) { return conv::Val(text); }

// The program's substring test (an empty sought text is in every text that
// is not empty; nothing is in an empty text).
inline bool has(const QString& text, const QString& sought) { return Run::contains(text, sought); }

// The first n characters (the whole text when it is shorter).
inline QString first(const QString& text, int n) { return text.left(n); }

// The whole text equals one of the entries (case kept).
inline bool equalsOne(const QString& text, const QStringList& entries) { return entries.contains(text); }

// The text contains one of the entries (case kept).
inline bool containsOne(const QString& text, const QStringList& entries)
{
    for (const QString& e : entries)
        if (has(text, e))
            return true;
    return false;
}

// Registers a token: appends it when new and counts the multiplier once.
inline void enterAndCount(Run& run, const QString& token)
{
    if (Run::enter(token))
        run.count();
}

// The entry screen's exchange box of column 10 as the operator sees it (a few
// rows read the box itself rather than the contact's column); empty while
// the entry screen is not loaded.
QString entryCol10Box();

}  // namespace livescore::rows
