#pragma once
// The main window's plain prefix look-up of a call in table Country of
// PREFIX.MDB, and its South America test.
#include <QString>

namespace mainlookup {

// The look-up results; a field the matched record lacks (Null) leaves its
// result as it was, and no match leaves all but found and mulAbrev alone.
struct Results
{
    bool found = false;
    QString key;       // entity when the contest counts entities, else prefix
    QString prefix;
    QString entity;
    QString cqZone;
    QString ituZone;
    QString mulAbrev;  // trimmed
};

// Seeks the call's first 6, 5, ... 1 characters; the longest key found
// gives the results. A missing or unreadable database counts as no match
// and is not reported.
void getPre(const QString& prefixPath, const QString& call, bool useEntity, Results& r);

// "Yes" when the Country record keyed by the call's characters before its
// last digit lies in South America, "NO" when it lies elsewhere, "" when
// there is no such record. wpxPrefix gets the key that was looked up.
QString checkSA(const QString& prefixPath, const QString& call, QString& wpxPrefix);

}  // namespace mainlookup
