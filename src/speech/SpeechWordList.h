#pragma once
// The pronunciation list: entries "word=replacement" joined by "|", applied
// to every text the speech window speaks, and the list editor's text
// handling (save, sort).
#include <QString>
#include <functional>
#include <optional>

namespace speech {

// Passes over list entries and searches, in all, of one application.
constexpr int kWordListPassLimit = 10000;
// Longest replacement taken from an entry.
constexpr int kReplacementMaxLength = 255;
// Lines the list sort holds.
constexpr int kSortSlots = 2000;

// Upper case, character by character.
QString UpperCase(const QString& text);

// Applies the list to the text. The entries are taken in order; each one
// replaces every occurrence of its word (case-sensitive, also inside longer
// words), the search going on behind the inserted replacement. An entry
// without "=" (an empty line among them) ends the list; an entry with an
// empty word is passed over. After kWordListPassLimit passes the text is
// returned as it stands. `yield` runs once per entry and once per
// replacement; when it returns false the text is returned as it stands.
QString ApplyWordList(QString text, const QString& wordList, const std::function<bool()>& yield = {});

// The list in force after the editor's save: line feeds become "|", carriage
// returns are dropped, every other character is upper-cased, and "|" at the
// end is removed.
QString WordListFromEditor(const QString& editorText);

// The editor's text for the list: one entry a line, each line ended.
QString EditorTextFromWordList(const QString& wordList);

// Sorts the editor's lines ascending by their upper-cased text (equal lines
// keep their order) and drops the empty ones; every kept line is ended by a
// line feed. No result when the text holds more than kSortSlots lines.
// `yield` runs once a line.
std::optional<QString> SortListText(const QString& editorText, const std::function<void()>& yield = {});

} // namespace speech
