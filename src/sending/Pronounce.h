#pragma once
// The spoken spelling of a text (usually a call sign) for the synthesiser:
// every letter, digit and "/" becomes a word the speech engine says one by
// one, from the letter-name table or the phonetic alphabet. The words and
// their separators are exact: ", " after some entries makes the engine pause.
#include <QString>

namespace sending {

// Upper-cases the text and appends each character's word and separator; a
// character the table does not list (a blank, most punctuation) is appended
// as it is.
QString pronounce(const QString& text, bool phonetic);

} // namespace sending
