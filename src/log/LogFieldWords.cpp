/*
 * Turns a log column's field name into speakable words by trying three sources in turn: the
 * caption the active contest gives the column, the fixed word table, and last the name itself
 * split at its capitals and digits. The contest state is read afresh on each call, so the answer
 * for one field can change with the contest.
 */
#include "log/LogFieldWords.h"

#include "contest/definitions/ContestState.h"

namespace logwords {

namespace {

struct Word
{
    // Matched without regard to case, and the first match wins, so a second entry for the same
    // field would never be reached.
    const char* field;
    const char* spoken;
};

// The fields of table LOG that the grids show, by the words of their captions.
constexpr Word kWords[] = {
    {"NR", "Number"},          {"Band", "Band"},
    {"Freq", "Frequency"},     {"Mode", "Mode"},
    {"Call", "Call"},          {"Time", "Time"},
    {"Date", "Date"},          {"HisRST", "Report sent"},
    {"myRST", "Report received"}, {"Prefix", "Prefix"},
    {"PTS", "Points"},         {"Invalid", "Not counted"},
    {"Info", "Other info"},    {"Cont", "Continent"},
    {"NPrefix", "Multiplier text"}, {"Multiplier", "Multiplier"},
    {"Info1", "Exchange 1"},   {"Info2", "Exchange 2"},
    {"Info3", "Exchange 3"},   {"Info4", "Exchange 4"},
    {"Info5", "Exchange 5"},   {"Operator", "Operator"},
    {"ContestName", "Contest name"}, {"Dupe", "Dupe"},
    {"Pref", "WPX prefix"},    {"memo", "Memo"},
    {"Entity", "Entity"},      {"name", "Name"},
    {"Address", "Address"},    {"qth", "QTH"},
    {"County", "County"},      {"Grid", "Grid"},
    {"Zone", "Zone"},          {"CQzone", "CQ zone"},
    {"power", "Power"},        {"user2", "User 2"},
    {"user3", "User 3"},
};

// "ContestName" as "Contest Name", "CQzone2" as "CQzone 2".
QString splitWords(const QString& field)
{
    QString out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field[i];
        const QChar before = i > 0 ? field[i - 1] : QChar();
        // A run of capitals or digits stays whole: "Info12" gives "Info 12", and "CQzone" is not
        // split.
        const bool newWord = i > 0 && ((c.isUpper() && before.isLower()) || (c.isDigit() && !before.isDigit()));
        if (newWord)
            out += u' ';
        out += c == u'_' ? QChar(u' ') : c;
    }
    // "user_2" gets a blank for the underscore and another before the digit; this makes them one.
    return out.simplified();
}

} // namespace

QString spokenField(const QString& field)
{
    const QString name = field.trimmed();
    // The exchange columns as the contest names them.
    for (size_t i = 0; i < LogGridColumns.fields.size(); ++i)
        if (!LogGridColumns.captions[i].trimmed().isEmpty() &&
            LogGridColumns.fields[i].trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return LogGridColumns.captions[i].trimmed();
    // Reached for "Info1" when its contest caption is blank, giving "Exchange 1".
    for (const Word& w : kWords)
        if (name.compare(QLatin1String(w.field), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(w.spoken);
    return splitWords(name);
}

} // namespace logwords
