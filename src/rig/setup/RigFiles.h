#pragma once
// The rig command table files: table rigsetup as RIGNAME.CSV.TXT and table
// rigsetup1 as RIGNAME1.CSV.TXT, tab-separated text in the program folder,
// so that rig definitions can be written out, edited as text or in a
// spreadsheet, and read back.
//
// Layout of both files: line 1 holds the names of the file's columns (the
// first 163 of rigsetup, every column of rigsetup1; an older RIGNAME1 file
// with its first 39 columns is read as well) in the table's order,
// each followed by a TAB, then END; each further line is one row of the
// table in RigName order: its values, each followed by a TAB, then END.
// Lines end with CR LF; a reader also ends a line at a lone CR, but not at a
// lone LF. Windows-1252 text. An empty table gives an empty file.
//
// Writing: a missing value and the text "Null" are written empty, and so are
// rigsetup's columns 1 to 5 (spares). Nothing is quoted or escaped.
//
// Reading: each line is split at every TAB; fields after the END field are
// ignored. Quote rule: a field that begins with a double quote loses it and
// is cut to 1024 characters; then a closing double quote is dropped. The END
// field of a data line must read END once blanks are trimmed. In rigsetup a
// caret "^" is read as a comma. A field "Null" leaves its column as it was.
// rigsetup's column 97 (SendAsHEX) is stored as the number the text begins
// with ("&H1F" is 31, "12abc" 12, "" 0). Every other field is stored as text.
// A row is found by its name (field 0) and overwritten, or added.
//
// Plain functions over a database and the file's text; the editor window
// asks the questions, finds and writes the files and shows the messages.
#include "platform/db/Database.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace rigfiles {

struct FileLayout
{
    QString fileName;      // as the writer names it
    QString table;
    int columns = 0;       // leading columns carried; the END field stands at this position
    bool blankSpares = false; // columns 1 to 5 written empty
    int numericColumn = -1;   // the column stored as a number, -1 for none
    bool caretIsComma = false;
    int olderColumns = 0;  // the columns an older file of this name carries (0: none), still read
};

const FileLayout& rigSetupFile();  // RIGNAME.CSV.TXT
const FileLayout& rigSetup1File(); // RIGNAME1.CSV.TXT

// A value that the file cannot carry (it holds a TAB, CR or LF): written
// anyway, and reported by rig and column.
struct Unreadable
{
    QString rig;
    QString column;
};

// The whole file for the table's rows, in RigName order; yield runs after
// each row (the window lets its events run there). Raises the database
// layer's errors.
QString exportText(platform::Database& db, const FileLayout& layout, std::vector<Unreadable>* unreadable = nullptr,
                   const std::function<void()>& yield = {});

struct ImportResult
{
    enum Outcome {
        Stored,         // every line stored (an empty file stores nothing)
        HeaderMismatch, // a header name is not the table's column name at that position
        MissingEnd,     // a data line whose END field is not END
        LoadError,      // a short or blank line, a value the column refuses, a database error
    };
    Outcome outcome = Stored;
    QString message; // what to tell the operator about a failure
    int rows = 0;    // lines stored
};

// Stores the file's rows in one transaction: after a failure nothing of the
// file is stored. Opens nothing itself.
ImportResult importText(platform::Database& db, const FileLayout& layout, const QString& text);

// The lines of a file's text: CR LF and a lone CR end a line, a lone LF does
// not; the terminator of the last line makes no empty line after it.
QStringList fileLines(const QString& text);

// The quote rule of a field.
QString unquoted(const QString& field);

} // namespace rigfiles
