#pragma once
// The categories of a Cabrillo file: the CATEGORY- lines a contest's log
// checker needs, the values each may take by the Cabrillo 3.0 header and the
// contest's rules, and the answers the operator gave, kept per contest.
//
// The contests the rule book scores ask what their rules name: the bands
// they are worked on (CQ 160 and the Stew Perry one band), the mode their
// Cabrillo contest name says (CQ-WW-SSB), the overlays of CQ WW and CQ WPX.
// Any other contest asks every category with the values the header allows.
//
// The answers live in CABRILLO.CAT in the program's folder, one section per
// contest ("[CQ World Wide DX Contest]", lines "CATEGORY-POWER=LOW"), and
// the section "[]" holds the last answers given, which a contest asked for
// the first time is offered.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace cabrillocats {

struct Question
{
    QString tag;       // "CATEGORY-OPERATOR"
    QString caption;   // "Operator"
    QStringList values; // what the answer may be; the first is the default
    bool optional = false; // may be left out ("" among the values)
    // Any text may be typed; the values are only offered. Such questions
    // (the exchange a station sends) give no header line.
    bool freeText = false;
};

// The questions for a contest: its name (the contest box) and the contest
// record's Cabrillo contest name ("CQ-WW-CW").
QList<Question> questionsFor(const QString& contest, const QString& cabrilloContest);

// Answers by tag.
using Answers = QMap<QString, QString>;

// The questions of the exchange the station sends in the entry columns the
// template asks for (cabrillo::sentColumns): "Sent " and the column's
// heading, the value offered first guessed from the heading and the station
// settings, and the serial number among the values.
struct SentDefaults
{
    bool northAmerican = false;
    QString state, section, cqZone, ituZone, firstName, county, grid, power;
    // The station is in the state whose counties the contest counts (a
    // Californian in the California QSO Party): where a heading names the
    // county and the state, it sends its county.
    bool inHomeState = false;
};
QList<Question> sentQuestions(const QList<std::pair<int, QString>>& columns, const SentDefaults& own);

// The power category of a station of the power (the station's POWER= text:
// "100", "100 W", "1.5 kW") in the contest of the Cabrillo name: QRP up to
// 5 W, LOW up to the contest's limit of low power (150 W in the ARRL's HF
// contests, 100 W in the others: CQ WW, CQ WPX, CQ 160, IARU HF ...), HIGH
// above it; "" for a power that is no number of watts.
QString powerCategory(const QString& power, const QString& cabrilloContest);

// The answers a contest's questions start from: the stored ones, else the
// record's own category fields, else what the log's contacts and the
// station show (their mode, its power), else the last answers given, else
// each question's first value; each answer is one of its question's values
// (any text for a free one). A free answer (what the station sent) was
// typed for the station as it then was: stored with the value offered then
// (OfferedSuffix), it stands while the station is offered the same; once
// the station's settings offer another (it moved, or changed its call), the
// station's own value is offered again. One stored without that value is
// taken while the station has nothing to offer.
inline constexpr const char* OfferedSuffix = "@OFFERED";
Answers offered(const QList<Question>& questions, const Answers& stored, const Answers& record, const Answers& last,
                const Answers& contacts = {});
// True when the stored answers hold an answer to every question.
bool answersAll(const QList<Question>& questions, const Answers& stored);

// The header lines of the answers, in the order of the questions ("" answers
// of an optional question and the free answers give no line).
QStringList lines(const QList<Question>& questions, const Answers& answers);

// The file of the answers.
inline constexpr const char* AnswersFile = "CABRILLO.CAT";
// The stored answers of a contest; nothing when the contest was never
// answered (or the file cannot be read).
std::optional<Answers> stored(const QString& contest);
// The last answers given, for any contest.
Answers last();
// Keeps the answers for the contest and as the last ones; false when the
// file could not be written.
bool store(const QString& contest, const Answers& answers);

} // namespace cabrillocats
