#pragma once
// Shared pieces of the rule book's credit tables.
#include "contest/rules/RuleBook.h"

#include <QStringList>

namespace rulebooktest {

// The multipliers a credit offers, as "kind:key" texts.
inline QStringList offered(const rulebook::Credit& c)
{
    static const char* kinds[] = {"country", "zone", "prefix", "location", "itu zone", "society", "island"};
    QStringList out;
    for (const rulebook::Multiplier& m : c.multipliers)
        out << QLatin1String(kinds[static_cast<int>(m.kind)]) + QLatin1Char(':') + m.key;
    return out;
}

} // namespace rulebooktest
