#pragma once
// The rules of the voice-command handling, kept apart from the window so
// that they can be tested on their own: the normalisation of a heard
// phrase, the clean-up of full stops and the word "SPACE", the yes and no
// words, the phrase table SELEC.MDB and its look-up key, and the fixed
// vocabulary of station commands.
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace voicecmd {

// A heard text T made ready for the look-up (upper case, spoken numbers to
// band words, a bare frequency to "SET FREQUENCY", misheard command words
// mended). A parameter command leaves its parameter in `param`; `param` is
// untouched otherwise.
QString normalise(const QString& text, QString& param);

// Applies the first clean-up rule that fits (a ". " or "." removed, the
// word "SPACE" made a blank); false when none fits and the text is as it was.
bool cleanUpOnce(QString& text);

// The confirmation words, compared with the upper-cased text.
bool isYesWord(const QString& text);
bool isNoWord(const QString& text);

// The key a phrase is looked up under: the upper-cased phrase, cut after
// the first "CURSOR", or after the first "SELECT" when it holds one.
QString lookupKey(const QString& phrase);

// One row of the phrase table; Null fields read as empty texts.
struct PhraseEntry
{
    QString wordPhrase;
    QString type;
    QString action;
    QString parent;
};

// The phrase table "selections" and its index "Prim" on wordphrase.
platform::TableDef phraseTable();
// Creates a phrase database with the given rows (for the shipped file).
void createPhraseDatabase(const QString& path, const QList<PhraseEntry>& rows);
// Reads rows from text, one a line: phrase, type, action and parent
// separated by tabs; empty lines and lines starting with "#" are skipped.
QList<PhraseEntry> parsePhraseRows(const QString& text);
// Seeks the key in the phrase table of the database file (read-only, the
// comparison ignoring case); nothing when it is not there. Errors of the
// database layer pass to the caller.
std::optional<PhraseEntry> findPhrase(const QString& databaseFile, const QString& key);
// Every phrase of the table, in the order of its index.
QStringList allPhrases(const QString& databaseFile);

// The station commands the dispatcher knows, each compared as a whole text.
const QStringList& stationCommands();
// The words handled by the result handling itself (yes and no words,
// confirmation switch, mouse words).
const QStringList& handlingWords();

// The S-meter word for a gauge value ("" below 50).
QString meterWord(int value);
// A spoken rig slot "ONE" to "EIGHT" as its digit; any other text as it is.
QString portDigit(const QString& param);

} // namespace voicecmd
