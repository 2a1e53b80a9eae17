#pragma once
// Comma-delimited sequential input, the way the program reads its list files
// (CTY.CSV, MASTER.CSV): fields are separated by commas or line ends; blanks
// before and after an unquoted field are dropped; a field that begins with a
// double quote runs to the next double quote, which is removed with the
// opening one, and whatever follows it up to the separator is dropped; an
// empty line gives one empty field. Carriage returns are ignored.
//
// With doubled quotes (the files whose writer doubles a double quote inside
// a quoted value), "" inside a quoted field is one double quote of the
// value, and a carriage return alone ends a line as CR LF and LF do.
#include <QString>

namespace platform {

class DelimitedInput
{
public:
    enum class Quotes { Plain, Doubled };
    explicit DelimitedInput(QString text, Quotes quotes = Quotes::Plain);
    bool atEnd() const { return at_ >= text_.size(); }
    // The line (from 1) that the next field starts on.
    int line() const { return line_; }
    // The next field; lineEnded tells whether a line end closed it (false
    // for a comma and at the end of the text).
    QString next(bool& lineEnded);
    QString next()
    {
        bool ended = false;
        return next(ended);
    }
    // Passes over the rest of the current line.
    void skipLine();

private:
    QString text_;
    Quotes quotes_;
    qsizetype at_ = 0;
    int line_ = 1;
};

} // namespace platform
