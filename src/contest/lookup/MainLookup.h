#pragma once
// The main window's plain prefix look-up of a call in table Country of
// PREFIX.MDB, and its South America test. Both read the call as every
// look-up does (callentity::lookUp).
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

// The entity search of the call (callentity::lookUp); the record found
// gives the results. A missing or unreadable database counts as no match
// and is not reported.
void getPre(const QString& prefixPath, const QString& call, bool useEntity, Results& r);

// "Yes" when the call's entity (callentity::lookUp) lies in South America,
// "NO" when it lies elsewhere, "" when the table has no record for it.
// wpxPrefix gets the call's WPX prefix.
QString checkSA(const QString& prefixPath, const QString& call, QString& wpxPrefix);

}  // namespace mainlookup
