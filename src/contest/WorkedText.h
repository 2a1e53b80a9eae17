#pragma once
// The worked strings (multipliers, prefixes, entities … as "@token^" runs)
// grow to tens of thousands of characters in a big log, and a rescan asks
// them the same few questions record after record. has() answers as
// QString::contains does, remembering its answers for a string until the
// string changes.
#include <QString>

namespace worked {

bool has(const QString& text, const QString& needle);
bool has(const QString& text, QLatin1StringView needle);

} // namespace worked
