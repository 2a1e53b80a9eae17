#pragma once
// The Daily Log page's boxes as bound to a LOG record, apart from the
// widgets: which field each box shows, the order Enter walks them in, the
// tidying of a box being left, and the write of one edited box into the
// record the page shows.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace platform {
class Recordset;
struct FieldInfo;
}

namespace dailylog {

// A box of the page (its control name, "myRST_1" for an element of the
// exchange boxes) and the LOG field it is bound to.
struct BoundBox
{
    const char* box;
    const char* field;
};
const std::vector<BoundBox>& boundBoxes();
// The field a box is bound to; "" for an unbound box.
QString fieldOf(const QString& boxName);

// The boxes in the order Enter (acting as Tab) walks them.
const QStringList& tabOrder();

// The text a box keeps when it is left: blanks trimmed, except that a text
// of one character stays as it is unless the box empties a lone blank.
QString trimmedOnLeave(const QString& text, bool emptiesLoneBlank);

// The first word of a name: the text before the first blank (empty when the
// name begins with a blank), or the whole name.
QString firstName(const QString& name);

// The value a box's text (or a check box's 0/1) is stored as in its field:
// dates as dates (today's UTC date for an empty one), times in their stored
// form, ticked check boxes as -1.
QVariant storedValue(const QString& field, const QString& text, const QDate& todayUtc);
QVariant storedCheck(int value);

// Why a box's text cannot be stored in its field, said as it follows the
// box's caption ("holds at most 255 characters, ..."); nothing when it can.
// fieldSize is the most characters the field takes, 0 for no limit. A
// number box refuses a number outside its range (a frequency above 0 kHz up
// to 300 GHz, zones 1 to 90 and CQ zones 1 to 40, a power from 0 to 100 kW)
// rather than keeping a figure no one can work; a zone or power box still
// takes a word (a society's abbreviation, "KW"). A date box takes a date,
// a time box a time of day (H:M, H:M:S or HHMM).
std::optional<QString> refusal(const QString& field, const QString& text, int fieldSize);
// The most characters the field of the set takes; 0 for no limit or no such field.
int textLimit(const QList<platform::FieldInfo>& fields, const QString& field);

// Writes the values into the record with this identity and stores it at
// once. A failed write is cancelled (the record keeps its values) and the
// error raised.
void writeFields(platform::Recordset& rs, qint64 record, const QList<QPair<QString, QVariant>>& values);

} // namespace dailylog
