#pragma once
// The key-stroke journal KeyStroke.log: one line for every contact saved
// from the entry screen, written before the contact is stored, so that the
// operator can look up what was typed when a save fails. Nothing reads it
// back. It keeps itself small by dropping its oldest 100 lines whenever it
// has grown over 20000 bytes.
#include <QString>
#include <QStringList>

namespace journal {

constexpr const char* FileName = "KeyStroke.log";
constexpr const char* TempFileName = "KeyStroke.$$$";
constexpr qint64 RotateAbove = 20000;
constexpr int LinesDropped = 100;

// The journal line of an entry: columns 1 to 14 of the working record, each
// followed by ",", and the line end CR LF. Values are written as they are
// (a comma inside a value is not escaped).
QString lineFor(const QStringList& columns1to14);

// Appends the line to KeyStroke.log in the current folder, rotating first.
// Returns false with the reason when the journal could not be written (the
// contact is saved all the same).
bool append(const QString& line, QString* error = nullptr);

} // namespace journal
