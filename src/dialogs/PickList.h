#pragma once
// The pick lists' files: one list per contest and entry field, "SL" + the
// field's number + the contest name + ".lst", one item a line (CR LF).
#include <QString>
#include <QStringList>

namespace picklist {

// The file name of a field's list in a contest. The contest name comes from
// the contest table, which a CSV import can fill: "/" becomes a blank, and
// every other character a file name cannot hold on any system the files may
// travel to (\ : * ? " < > | and control characters) becomes "_", so the
// name always stays a plain name in the program folder.
QString fileName(int field, const QString& contest);

// The items of a list file's text, without its empty lines.
QStringList parse(const QString& text);

// Where an item goes in a list kept in alphabetical order (letter case
// ignored): after the items that sort before it or equal it.
int sortedPosition(const QStringList& items, const QString& item);

} // namespace picklist
