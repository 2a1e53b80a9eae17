#pragma once
// The score file kept beside each log: the main window's score fields and the
// multiplier registers, one value a line (32 lines, CR LF, 8-bit text; a file
// of 28 lines, as earlier versions wrote it, is read as well).
#include <QString>

#include <array>

namespace scorefile {

struct Values
{
    std::array<QString, 6> bandTotals;  // 160, 80, 40, 20, 15, 10 m
    QString contacts;
    QString lastContact;
    QString continents;
    QString ituZones;
    QString cqZones;
    QString noviceMults;
    QString extraMults;
    QString extraPoints;
    QString totalScore;
    QString totalPoints;
    QString totalMults;
    QString powerMult;
    QString workedMults;
    QString multListNames;
    QString multListLines;
    QString setupKey;  // contest "@" operator
    QString workedPrefixes;
    QString workedEntities;
    double qtcAvailable = 0;
    QString bonus;
    QString workedZones;
    QString workedContinents;
    // Lines 29 to 32: the registers a contact's scoring reads besides the
    // ones above (a file of an earlier version ends before them, and they
    // read empty).
    QString workedSecondPrefixes;
    QString firstLetters;
    QString firstCountries;
    QString bonusSquares;
};

// The score file of a log: the log's name upper-cased, cut before its first
// ".LG", with ".SCR" appended. Empty when the name holds no ".LG".
QString fileNameFor(const QString& logName);

// Replaces line breaks in the registers as the file stores them: "_" in the
// worked multipliers and the list lines, blanks in prefixes and entities.
void flattenRegisters(Values& v);

// Writes the file whole through a temporary file renamed over the old one,
// so a failed save leaves the previous file intact. Registers are written as
// they are; call flattenRegisters first. False with a description on failure.
bool write(const QString& path, const Values& v, QString* error);

enum class ReadOutcome { Missing, Read, Failed };

struct ReadResult
{
    ReadOutcome outcome = ReadOutcome::Missing;
    Values values;  // every value reset, then filled from the lines present
    int lines = 0;
    QString error;
};

// Reads a score file. Every value starts reset and takes the line present for
// it; lines 1-7 lose surrounding blanks. A file shorter than 21 lines is a
// failure (the lines it has are still taken); 22-28 may be missing.
ReadResult read(const QString& path);

}  // namespace scorefile
