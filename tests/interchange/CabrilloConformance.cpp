#include "interchange/CabrilloConformance.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <QTime>

namespace cabrillocheck {

namespace {

// Tags of the 3.0 header; X- tags are free.
const QSet<QString> kTags = {
    "START-OF-LOG", "END-OF-LOG", "CALLSIGN", "CONTEST", "CATEGORY-ASSISTED", "CATEGORY-BAND",
    "CATEGORY-MODE", "CATEGORY-OPERATOR", "CATEGORY-POWER", "CATEGORY-STATION", "CATEGORY-TIME",
    "CATEGORY-TRANSMITTER", "CATEGORY-OVERLAY", "CERTIFICATE", "CLAIMED-SCORE", "CLUB", "CREATED-BY",
    "EMAIL", "GRID-LOCATOR", "LOCATION", "NAME", "ADDRESS", "ADDRESS-CITY", "ADDRESS-STATE-PROVINCE",
    "ADDRESS-POSTALCODE", "ADDRESS-COUNTRY", "OPERATORS", "OFFTIME", "SOAPBOX", "QSO", "X-QSO"};

const QHash<QString, QSet<QString>> kCategoryValues = {
    {"CATEGORY-OPERATOR", {"SINGLE-OP", "MULTI-OP", "CHECKLOG"}},
    {"CATEGORY-ASSISTED", {"ASSISTED", "NON-ASSISTED"}},
    {"CATEGORY-BAND",
     {"ALL", "160M", "80M", "40M", "20M", "15M", "10M", "6M", "4M", "2M", "222", "432", "902", "1.2G", "2.3G",
      "3.4G", "5.7G", "10G", "24G", "47G", "75G", "122G", "134G", "241G", "LIGHT", "VHF-3-BAND", "VHF-FM-ONLY"}},
    {"CATEGORY-MODE", {"CW", "DIGI", "FM", "RTTY", "SSB", "MIXED"}},
    {"CATEGORY-POWER", {"HIGH", "LOW", "QRP"}},
    {"CATEGORY-STATION",
     {"DISTRIBUTED", "FIXED", "MOBILE", "PORTABLE", "ROVER", "ROVER-LIMITED", "ROVER-UNLIMITED", "EXPEDITION", "HQ",
      "SCHOOL", "EXPLORER"}},
    {"CATEGORY-TRANSMITTER", {"ONE", "TWO", "LIMITED", "UNLIMITED", "SWL"}},
    {"CATEGORY-OVERLAY", {"CLASSIC", "ROOKIE", "TB-WIRES", "YOUTH", "NOVICE-TECH", "OVER-50"}},
    {"CATEGORY-TIME", {"6-HOURS", "8-HOURS", "12-HOURS", "24-HOURS"}},
};

// The QSO template of the HF contests the specification lays out, which the
// sponsors of many other contests name as theirs (a report and one exchange
// field each way):
//                               --------info sent------- -------info rcvd--------
// QSO: freq  mo date       time call          rst exch   call          rst exch   t
// QSO: ***** ** yyyy-mm-dd nnnn ************* nnn ****** ************* nnn ****** n
// The widths of the fields, in order; the transmitter number is optional.
const QList<int> kHfTemplate = {5, 2, 10, 4, 13, 3, 6, 13, 3, 6};
bool hasHfTemplate(const QString& contest)
{
    // CQ WW RTTY sends the state or province beside the zone: a template of
    // its own.
    if (contest == QLatin1String("CQ-WW-RTTY"))
        return false;
    for (const char* c : {"CQ-WW-", "CQ-WPX-", "ARRL-DX-", "CQ-160-", "DARC-WAEDC-", "JIDX-"})
        if (contest.startsWith(QLatin1String(c)))
            return true;
    for (const char* c : {"ARRL-10", "ARRL-160", "ARRL-RTTY", "IARU-HF", "RDXC", "AP-SPRINT", "7QP"})
        if (contest == QLatin1String(c))
            return true;
    return false;
}

// The problems of a QSO: line against the template: its fields by the
// blanks, each in its column (the frequency right-aligned in its own) until
// a call longer than its column moves the rest.
QStringList templateProblems(const QString& line, const QString& where)
{
    QStringList out;
    struct Piece
    {
        qsizetype start;
        QString text;
    };
    QList<Piece> pieces;
    static const QRegularExpression word(QStringLiteral("\\S+"));
    for (auto it = word.globalMatch(line, 5); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        pieces << Piece{m.capturedStart(), m.captured()};
    }
    if (pieces.size() != kHfTemplate.size() && pieces.size() != kHfTemplate.size() + 1) {
        out << where + QStringLiteral("%1 QSO fields, the template has %2").arg(pieces.size()).arg(kHfTemplate.size());
        return out;
    }
    qsizetype column = 5;
    for (int i = 0; i < pieces.size(); ++i) {
        const int width = i < kHfTemplate.size() ? kHfTemplate[i] : 1;
        const Piece& p = pieces[i];
        const bool call = i == 4 || i == 7;
        const qsizetype end = p.start + p.text.size();
        if (i == 0 ? end != column + width : p.start != column)
            out << where + QStringLiteral("field %1 (%2) is not in its column").arg(i + 1).arg(p.text);
        if (p.text.size() > width && !call)
            out << where + QStringLiteral("field %1 (%2) is wider than %3").arg(i + 1).arg(p.text).arg(width);
        // A longer call moves what follows it.
        column = std::max<qsizetype>(column + width, end) + 1;
    }
    return out;
}

const QSet<QString> kModes = {"CW", "PH", "FM", "RY", "DG"};
const QSet<QString> kBandFrequencies = {"50",   "70",   "144", "222", "432", "902", "1.2G", "2.3G", "3.4G",
                                        "5.7G", "10G",  "24G", "47G", "75G", "122G", "134G", "241G", "LIGHT"};

bool isDate(const QString& s) { return QDate::fromString(s, QStringLiteral("yyyy-MM-dd")).isValid(); }
bool isTime(const QString& s) { return s.size() == 4 && QTime::fromString(s, QStringLiteral("HHmm")).isValid(); }

} // namespace

QStringList problems(const QByteArray& file)
{
    QStringList out;
    if (!file.endsWith("\r\n"))
        out << "the file does not end with CR LF";
    QList<QByteArray> raw = file.split('\n');
    if (!raw.isEmpty() && raw.last().isEmpty())
        raw.removeLast();
    QString ownCall;
    QString contest;
    QSet<QString> categories;
    bool ended = false;
    for (int i = 0; i < raw.size(); ++i) {
        QByteArray bytes = raw[i];
        const QString where = QStringLiteral("line %1: ").arg(i + 1);
        if (!bytes.endsWith('\r'))
            out << where + "not ended by CR LF";
        else
            bytes.chop(1);
        const QString line = QString::fromLatin1(bytes);
        if (line.isEmpty()) {
            out << where + "empty line";
            continue;
        }
        if (ended)
            out << where + "after END-OF-LOG:";
        const qsizetype colon = line.indexOf(u':');
        if (colon < 1) {
            out << where + "no tag";
            continue;
        }
        const QString tag = line.left(colon);
        const QString value = line.mid(colon + 1).trimmed();
        if (i == 0 && line != QLatin1String("START-OF-LOG: 3.0"))
            out << where + "the first line is not START-OF-LOG: 3.0";
        if (!kTags.contains(tag) && !tag.startsWith(QLatin1String("X-")))
            out << where + "unknown tag " + tag;
        if (kCategoryValues.contains(tag) && !kCategoryValues[tag].contains(value.toUpper()))
            out << where + "bad value of " + tag;
        if (tag == QLatin1String("CALLSIGN"))
            ownCall = value;
        if (tag == QLatin1String("CONTEST"))
            contest = value;
        if (tag.startsWith(QLatin1String("CATEGORY-")))
            categories.insert(tag);
        if (tag == QLatin1String("CLAIMED-SCORE") && !QRegularExpression(QStringLiteral("^\\d+$")).match(value).hasMatch())
            out << where + "score not a whole number";
        if (tag == QLatin1String("OFFTIME")) {
            const QStringList p = value.split(u' ');
            if (p.size() != 4 || !isDate(p[0]) || !isTime(p[1]) || !isDate(p[2]) || !isTime(p[3]))
                out << where + "bad OFFTIME";
        }
        if (tag == QLatin1String("END-OF-LOG"))
            ended = true;
        if (tag == QLatin1String("QSO")) {
            if (!line.startsWith(QLatin1String("QSO: ")))
                out << where + "QSO: without its blank";
            const QStringList f = value.split(u' ', Qt::SkipEmptyParts);
            if (f.size() < 7) {
                out << where + "too few QSO fields";
                continue;
            }
            bool number = false;
            const int kHz = f[0].toInt(&number);
            if (!(number && kHz >= 1800) && !kBandFrequencies.contains(f[0]))
                out << where + "bad frequency " + f[0];
            if (!kModes.contains(f[1]))
                out << where + "bad mode " + f[1];
            if (!isDate(f[2]))
                out << where + "bad date " + f[2];
            if (!isTime(f[3]))
                out << where + "bad time " + f[3];
            if (!ownCall.isEmpty() && f[4] != ownCall)
                out << where + "sent call is not the CALLSIGN: " + f[4];
            for (const QString& field : f)
                if (field.contains(u'_'))
                    out << where + "underscore in " + field;
            if (hasHfTemplate(contest))
                out << templateProblems(line, where);
        }
    }
    if (raw.isEmpty() || !ended)
        out << "no END-OF-LOG:";
    if (ownCall.isEmpty())
        out << "no CALLSIGN:";
    // A log checker files a log by its categories.
    for (const char* needed : {"CATEGORY-OPERATOR", "CATEGORY-BAND", "CATEGORY-MODE", "CATEGORY-POWER"})
        if (!categories.contains(QString::fromLatin1(needed)))
            out << QStringLiteral("no ") + QString::fromLatin1(needed) + QStringLiteral(":");
    return out;
}

QList<int> qsoFieldCounts(const QByteArray& file)
{
    QList<int> out;
    for (QByteArray line : file.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.startsWith("QSO:"))
            out << int(QString::fromLatin1(line.mid(4)).split(u' ', Qt::SkipEmptyParts).size());
    }
    return out;
}

} // namespace cabrillocheck
