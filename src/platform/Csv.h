#pragma once
// Comma-separated text as the program writes and reads it: one quoting rule
// and one field reader for every CSV file of the program.
//
// Writing: a value is written as it is, unless it holds a comma, a double
// quote or a line break (CR or LF); then it stands between double quotes with
// each of its own double quotes doubled. A file that must mark a value as
// text may quote every value (quoted()).
//
// Reading: records end at a line break (CR LF, LF or CR) outside quotes; a
// value that begins with a double quote runs to the next lone double quote
// that stands before a comma, a line break or the end of the text, commas
// and line breaks included, and "" inside it is one double quote.
// The reader forgives what older files of the program hold: a double quote
// inside an unquoted value is an ordinary character, and so is a lone
// double quote inside a quoted value that stands before any other character
// (older files wrote such a quote bare: "SH"A" reads as SH"A); a quote that
// is never closed takes the rest of the text. (An older value that ends in
// a bare quote cannot be told from a doubled one and does not read back.) Nothing is trimmed or cut: blanks and long values stay whole.
// A comma at the end of a line gives a last, empty value.
#include <QList>
#include <QString>
#include <QStringView>

namespace platform::csv {

// True when the value needs quotes: it holds a comma, a double quote, CR or LF.
bool needsQuotes(QStringView value);
// The value between double quotes, its own double quotes doubled.
QString quoted(QStringView value);
// The value as a field of a line: quoted() when needsQuotes(), else as it is.
QString field(QStringView value);

// One value as read, and whether it stood between quotes (so that a file can
// tell the quoted text "Null" from a bare word Null).
struct Value
{
    QString text;
    bool quoted = false;
};

struct Record
{
    QList<Value> values;
    int line = 0;          // the line of the text on which the record starts, from 1
    qsizetype length = 0;  // characters of the record in the text, its line end left out
};

// Cuts a whole text into records, one after the other.
class Reader
{
public:
    explicit Reader(QString text);
    // True when no record is left. A text that ends with a line break has no
    // empty record after it; a blank line inside the text is a record of one
    // empty value.
    bool atEnd() const;
    // The next record; call only while !atEnd().
    Record next();

private:
    QString text_;
    qsizetype pos_ = 0;
    int line_ = 1;
};

} // namespace platform::csv
