#pragma once
// How each voice phrase is said. The recogniser hears only words of its
// pronouncing dictionary, while the phrase table holds what the operator
// typed: numbers ("FUNCTION 2"), abbreviations ("CW", "QRN") and words the
// dictionary lacks ("KEYER"). Each phrase gets a spoken form made of
// dictionary words, in lower case:
//   - a word the dictionary knows is said as it is (the shipped supplement of
//     pronunciations is added to the dictionary first, so "KEYER" is one);
//   - a number is said as words: "2" -> "two", "60" -> "sixty";
//   - any other run of letters is spelt: "CW" -> "c w", "QRN" -> "q r n".
// Blanks and hyphens part the words; any other character has no spoken form,
// and its phrase is left out. What the recogniser hears maps back to the
// phrase, so the command handling sees the phrase as the table holds it.
#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>
#include <functional>
#include <map>

namespace voicecmd {

// The phones of a dictionary word's first pronunciation ("T UW"); "" for a
// word the dictionary lacks.
using Pronouncer = std::function<QString(const QString& word)>;

// A whole number (a run of digits) as English words: "60" -> "sixty",
// "160" -> "one hundred sixty", "14025" -> "fourteen thousand twenty five".
// Each leading zero is said as "zero" ("05" -> "zero five"); a number of more
// than twelve digits is said digit by digit.
QString numberWords(const QString& digits);

// The spoken form of a phrase, or "" with the reason in `why` when a part of
// it cannot be said.
QString spokenForm(const QString& phrase, const Pronouncer& pronounce, QString* why = nullptr);

// The kinds of value a command takes after its words: a number said digit by
// digit ("seven zero five zero", "point" for the decimal point), or a text
// of digits and letters of the phonetic alphabet with "space" between its
// words. Digits are heard far more surely than number words, whose many
// sounds the decoder confuses in a free run.
enum class ValueKind { Number, Text };

// The words of a value of that kind, and the name of its grammar rule.
const QStringList& valueWords(ValueKind kind);
QString valueRuleName(ValueKind kind);

// The value the words stand for ("seven zero five zero" -> "7050", "charlie
// quebec space five november november" -> "CQ 5NN"); "" when a word is not
// one of the kind's words.
QString valueText(const QStringList& words, ValueKind kind);

// The phrases of the command grammar and the way back from what was heard.
class SpokenPhrases
{
public:
    SpokenPhrases() = default;
    // Phrases that sound the same (the same phones: "FUNCTION 2", "FUNCTION
    // TWO" and "FUNCTION TO") are one alternative of the grammar, heard as
    // the first of them in the list; the phrase table comes first, so a fixed
    // command word is heard as the table's phrase that sounds like it.
    SpokenPhrases(const QStringList& phrases, const Pronouncer& pronounce);

    // The spoken forms for the grammar, one per sound; a command that takes
    // a value ("SET FREQUENCY", "SET SPEED", "PORT", "SEND") is also heard
    // with its value, as its spoken form followed by the value's rule.
    QStringList alternatives() const { return alternatives_; }
    // The grammar rules of the values: rule name -> its words.
    std::map<QString, QStringList> valueRules() const;
    // The phrases left out, each as "PHRASE: why".
    QStringList unheard() const { return unheard_; }
    // The phrase that a heard or typed text stands for ("function two" or
    // "FUNCTION 2" -> "FUNCTION TWO"); the text itself when it stands for none.
    // A command heard with a value is its phrase, a blank and the value
    // ("set frequency seven zero five zero" -> "SET FREQUENCY 7050").
    QString phraseFor(const QString& heard, const Pronouncer& pronounce) const;

private:
    struct ValueCommand
    {
        QStringList spoken; // the command's words as heard
        QString phrase;
        ValueKind kind;
    };
    QList<ValueCommand> valueCommands_;
    QStringList alternatives_;
    QStringList unheard_;
    // The phones of a spoken form -> its phrase.
    QHash<QString, QString> bySound_;
};

// Pronunciations in the dictionary's text form: a word and its phones on a
// line, separated by blanks; empty lines and lines starting with "#" are
// skipped. Each pair is (word in lower case, phones).
QList<QPair<QString, QString>> parsePronunciations(const QString& text);

} // namespace voicecmd
