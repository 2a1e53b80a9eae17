#pragma once
// The worked strings (multipliers, prefixes, entities … as "@token^" runs)
// grow to tens of thousands of characters in a big log, and a rescan asks
// them the same few questions record after record. has() answers as
// QString::contains does, remembering its answers beside the string: while
// the string only grows at its end, a question asked again searches only
// the text added since.
#include <QString>

namespace worked {

bool has(const QString& text, const QString& needle);
bool has(const QString& text, QLatin1StringView needle);

// text += token, for a string has() remembers: the remembered copy lets go
// of the text while it grows, so that it grows in place rather than as a
// copy of the whole, and then holds it again with its answers.
void append(QString& text, const QString& token);

} // namespace worked
