#pragma once
// The rules of a click in the spectrum window's decoded text: which word the
// caret stands in, whether it is a QTC line and which row of the QTC list it
// fills, and which entry or QTC field the word goes into and where the focus
// goes next, by DigiTarget (1 the call, 2 to 5 the exchange columns 7, 10,
// 11 and 12, 6 the QTC header, 7 + r, 17 + r and 27 + r the time, call and
// number of QTC row r).
#include <QString>
#include <functional>

namespace decodedclick {

// The word a click with the caret at `caret` (the characters before it)
// takes: from the nearest space or line feed left of the caret (the
// character just left of it not tested) to the next one after it, spaces and
// line feeds trimmed. Nothing when there is no separator before the caret,
// so the first word of the text is never taken. `text` is read afresh and
// `turn` (letting events run) runs before every character tested, since the
// decoder may add to the text meanwhile.
QString wordAt(const std::function<QString()>& text, int caret, const std::function<void()>& turn);

// The word a click in the digital-mode window's received text takes: as
// wordAt, with "-" a separator too (a report and a serial joined by a dash
// give the part clicked), the left separator and blanks dropped, and a word
// still beginning with "-" held to the 128 characters after it.
QString receivedWordAt(const std::function<QString()>& text, int caret, const std::function<void()>& turn);

// A word of exactly two "-" is a QTC line: time, call and number.
bool isQtcLine(const QString& word);

// The QTC row a QTC line goes into: the row whose time field has the focus
// when that field is empty, else the row after the last one whose time is
// filled (row 9 again when that is row 9); -1 when every row is empty.
int qtcRow(int digiTarget, const std::function<bool(int row)>& timeFilled);

// Where a word goes and where the focus goes after it.
enum class Field { None, Call, Col7, Col10, Col11, Col12, QtcHeader, QtcTime, QtcCall, QtcNumber };
struct Place
{
    Field field = Field::None;
    int row = 0; // the QTC row, 0 to 9
};
struct Route
{
    Place write;  // the field the word goes into
    Place focus;  // the field given the focus afterwards (None: unchanged)
};
// `visible` tells whether an entry column (Col10, Col11, Col12) is shown:
// the focus passes on to the next column only when it is.
Route routeFor(int digiTarget, const std::function<bool(Field)>& visible);

} // namespace decodedclick
