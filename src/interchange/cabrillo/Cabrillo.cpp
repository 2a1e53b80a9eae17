#include "interchange/cabrillo/Cabrillo.h"

#include "log/LogDate.h"
#include "log/Modes.h"
#include "platform/Convert.h"

#include <cmath>

namespace cabrillo {

namespace {

QString text(const FieldReader& r, const char* name)
{
    const QVariant v = r(QString::fromLatin1(name));
    return conv::IsNull(v) ? QString() : v.toString();
}

// A whole number from the start of a text, a half rounded to the even
// neighbour; nullopt beyond a 16-bit number.
std::optional<int> wholeNumber(const QString& s)
{
    const double d = std::nearbyint(conv::Val(s));
    if (d < -32768 || d > 32767)
        return std::nullopt;
    return int(d);
}

QString leftAligned(const QString& value, int width)
{
    return value.size() >= width ? value : value + QString(width - value.size(), u' ');
}

QString rightAligned(const QString& value, int width)
{
    return value.size() >= width ? value : QString(width - value.size(), u' ') + value;
}

// The own-station tags a source may begin with, and their values.
QString tagValue(const QString& source, const Station& s, bool& known)
{
    known = true;
    if (source.startsWith(QLatin1String("<COUNTY>")))
        return s.county.trimmed();
    if (source.startsWith(QLatin1String("<MYGRID>")))
        return s.grid.left(s.gridLength).trimmed();
    if (source.startsWith(QLatin1String("<STATE>")))
        return s.state.trimmed();
    if (source.startsWith(QLatin1String("<MYNAME>")))
        return s.firstName.trimmed();
    if (source.startsWith(QLatin1String("<CQZONE>")))
        return s.cqZone.trimmed();
    if (source.startsWith(QLatin1String("<ITUZONE>")))
        return s.ituZone.trimmed();
    known = false;
    return {};
}

bool isKnownSource(const QString& source)
{
    if (source.startsWith(u'@') || !source.contains(u'<'))
        return true;
    bool known = false;
    (void)tagValue(source, Station{}, known);
    return known;
}

} // namespace

Template templateOf(const FieldReader& contest)
{
    Template t;
    const QVariant count = contest(QStringLiteral("NumCols"));
    if (!conv::IsNull(count)) {
        if (const std::optional<int> n = wholeNumber(count.toString())) {
            t.countPresent = true;
            // The record has twenty columns; a larger count uses them all.
            t.count = std::clamp(*n, 0, int(t.columns.size()));
        }
    }
    for (int i = 0; i < int(t.columns.size()); ++i) {
        Column& c = t.columns[size_t(i)];
        c.source = conv::Nz(contest(QStringLiteral("Out%1").arg(i + 1)));
        c.width = std::max(0, wholeNumber(conv::Nz(contest(QStringLiteral("%1Len").arg(i + 1)))).value_or(0));
    }
    t.power = conv::Nz(contest(QStringLiteral("Power")));
    return t;
}

QString unknownTag(const Template& t)
{
    for (int i = 0; i < t.count; ++i) {
        const Column& c = t.columns[size_t(i)];
        if (c.width > 0 && !c.source.trimmed().isEmpty() && !isKnownSource(c.source))
            return c.source;
    }
    return {};
}

QString frequencyValue(const QString& storedKHz)
{
    const QString s = storedKHz.trimmed();
    const QString whole = s.section(u'.', 0, 0);
    bool ok = false;
    const qlonglong kHz = whole.toLongLong(&ok);
    if (!ok || kHz < 0)
        return s.isEmpty() || s.startsWith(u'.') ? QString() : s;
    return QString::number(kHz);
}

QString modeValue(const QString& storedMode, const QString& digiMode)
{
    QString m = storedMode.trimmed().toUpper();
    if (m.isEmpty())
        return {};
    // An RTTY contact goes out under the digital-mode word of the main window.
    if (m.startsWith(QLatin1String("RT"))) {
        m = digiMode.trimmed().toUpper();
        if (m.isEmpty())
            m = QStringLiteral("RY");
    }
    if (m == QLatin1String("CW"))
        return m;
    if (m.startsWith(QLatin1String("SS")) || m == QLatin1String("PH") || m == QLatin1String("USB") ||
        m == QLatin1String("LSB") || m == QLatin1String("AM"))
        return QStringLiteral("PH");
    if (m == QLatin1String("FM"))
        return m;
    if (m == QLatin1String("RY") || m.startsWith(QLatin1String("RT")))
        return QStringLiteral("RY");
    return QStringLiteral("DG");
}

QString dateValue(const QVariant& storedDate)
{
    if (conv::IsNull(storedDate))
        return {};
    QDate d = storedDate.typeId() == QMetaType::QDate || storedDate.typeId() == QMetaType::QDateTime
                  ? storedDate.toDate()
                  : logdate::parseDate(storedDate.toString());
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString timeValue(const QString& storedTime)
{
    const QString s = storedTime.trimmed();
    const QTime t = logdate::parseTime(s);
    if (t.isValid())
        return t.toString(QStringLiteral("HHmm"));
    // A time kept as four digits already.
    if (s.size() == 4 && std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); }))
        return s;
    return {};
}

QString numberValue(const QVariant& nr)
{
    const QString s = conv::Nz(nr).trimmed();
    if (s.isEmpty())
        return {};
    return s.size() < 3 ? QString(3 - s.size(), u'0') + s : s;
}

namespace {

bool is(const QString& source, const char* name) { return source.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; }
bool isReport(const QString& source) { return is(source, "hisRST") || is(source, "myRST"); }

} // namespace

QString defaultReport(const QString& storedMode) { return logmodes::isPhone(storedMode) ? QStringLiteral("59") : QStringLiteral("599"); }

QString columnValue(const FieldReader& contact, const Column& c, const Template& t, const Station& s, bool* rightAlign)
{
    const QString source = c.source.trimmed();
    bool known = false;
    if (rightAlign)
        *rightAlign = false;
    if (source == QLatin1String("MyCall"))
        // Dupes are sent unmarked: the sponsor's checker finds them.
        return s.call.trimmed();
    if (source == QLatin1String("Power"))
        return t.power.trimmed();
    if (source == QLatin1String("freq")) {
        if (rightAlign)
            *rightAlign = true;
        return frequencyValue(conv::Nz(contact(QStringLiteral("Freq"))));
    }
    if (source == QLatin1String("NR")) {
        // A contact that came from another log keeps the number it was sent.
        const QString sent = conv::Nz(contact(QStringLiteral("SentNr"))).trimmed();
        return numberValue(sent.isEmpty() ? contact(QStringLiteral("NR")) : QVariant(sent));
    }
    if (c.source.startsWith(u'@'))
        return c.source.mid(1);
    if (const QString tag = tagValue(c.source, s, known); known)
        return tag;
    if (source == QLatin1String("Mode"))
        return modeValue(conv::Nz(contact(QStringLiteral("mode"))), s.digiMode);
    if (source == QLatin1String("date"))
        return dateValue(contact(QStringLiteral("Date")));
    if (source == QLatin1String("time"))
        return timeValue(conv::Nz(contact(QStringLiteral("Time"))));
    if (source == QLatin1String("Blank"))
        return {};
    QString value = conv::Nz(contact(source)).trimmed();
    // A contact logged without reports (a dupe, mostly) gets the reports
    // every contact of its mode gets, so that the line keeps its fields.
    if (value.isEmpty() && isReport(source))
        return defaultReport(conv::Nz(contact(QStringLiteral("mode"))));
    // Entity codes that equal a state abbreviation carry a "_" in the log;
    // the sponsor knows the plain code.
    if (value.endsWith(u'_'))
        value.chop(1);
    return value;
}

Exchange exchangeOf(const FieldReader& contact, const Template& t, const Station& s)
{
    enum class Part { Before, Sent, Received };
    Part part = Part::Before;
    QStringList sent, received;
    for (int i = 0; i < t.count; ++i) {
        const Column& c = t.columns[size_t(i)];
        const QString source = c.source.trimmed();
        if (source.isEmpty() || c.width <= 0)
            continue;
        if (source == QLatin1String("MyCall")) {
            part = Part::Sent;
            continue;
        }
        if (is(source, "call")) {
            part = Part::Received;
            continue;
        }
        if (part == Part::Before || isReport(source) || source == QLatin1String("NR") || is(source, "Count") ||
            source == QLatin1String("Blank"))
            continue;
        const QString value = columnValue(contact, c, t, s, nullptr);
        if (!value.isEmpty())
            (part == Part::Sent ? sent : received) << value;
    }
    return {sent.join(u' '), received.join(u' ')};
}

bool sendsSerial(const Template& t)
{
    bool sent = false;
    for (int i = 0; i < t.count; ++i) {
        const QString source = t.columns[size_t(i)].source.trimmed();
        if (source == QLatin1String("MyCall"))
            sent = true;
        else if (is(source, "call"))
            sent = false;
        else if (sent && source == QLatin1String("NR") && t.columns[size_t(i)].width > 0)
            return true;
    }
    return false;
}

Line qsoLine(const FieldReader& contact, const Template& t, const Station& s, bool cqwwRtty)
{
    Line line;
    const QVariant call = contact(QStringLiteral("Call"));
    const QString callText = conv::Nz(call);
    // A contact without a call, or one struck out with a leading "-" or
    // blank, gives no line; neither does one marked invalid.
    if (conv::IsNull(call) || callText.isEmpty() || callText.startsWith(u' ') || callText.startsWith(u'-'))
        return line;
    const QVariant invalid = contact(QStringLiteral("Invalid"));
    if (!conv::IsNull(invalid) && invalid.toBool())
        return line;

    QStringList columns;
    QString column11;
    for (int i = 0; i < t.count; ++i) {
        const Column& c = t.columns[size_t(i)];
        if (c.source.trimmed().isEmpty() || c.width <= 0)
            continue;
        bool rightAlign = false;
        const QString value = columnValue(contact, c, t, s, &rightAlign);
        QString placed = rightAlign ? rightAligned(value, c.width) : leftAligned(value, c.width);
        if (cqwwRtty && i == 10)
            column11 = value;
        if (cqwwRtty && i == 11) {
            const double zone = conv::Val(column11);
            if (zone < 3 || zone > 5)
                placed = leftAligned(QStringLiteral("DX"), c.width);
        }
        columns << placed;
    }
    line.written = true;
    // The widths only align; the padding of the last column is left off.
    line.text = ((columns.isEmpty() ? QString() : QStringLiteral("QSO: ")) + columns.join(u' '));
    while (line.text.endsWith(u' '))
        line.text.chop(1);
    return line;
}

QStringList headerLines(const HeaderInput& in)
{
    const FieldReader& r = in.contest;
    QStringList out;
    auto optional = [&](const char* tag, const QString& v) {
        if (!v.trimmed().isEmpty())
            out << QString::fromLatin1(tag) + v;
    };
    out << QStringLiteral("START-OF-LOG: 3.0");
    optional("LOCATION: ", in.location);
    out << QStringLiteral("CALLSIGN: ") + in.ownCall;
    optional("CLUB: ", text(r, "Club"));
    const QString contestName = text(r, "ContestName");
    out << QStringLiteral("CONTEST: ") + contestName;
    out << in.categories;
    out << QStringLiteral("CLAIMED-SCORE: ") + QString::number(qRound64(conv::Val(in.totalScore)));
    out << QStringLiteral("CREATED-BY: Kestrion (QVK) ") + QStringLiteral(QVK_VERSION);
    const QString name = text(r, "Name");
    optional("NAME: ", !name.isEmpty() && !name.contains(QLatin1String("<FIRSTNAME>"))
                           ? name
                           : (in.firstName.trimmed() + QLatin1Char(' ') + in.lastName.trimmed()).trimmed());
    for (int i = 0; i < 4; ++i) {
        const QString field = text(r, QStringLiteral("Address%1").arg(i + 1).toLatin1().constData());
        const QString tag = QStringLiteral("<ADDRESS%1>").arg(i + 1);
        if (!field.isEmpty() && !field.contains(tag))
            optional("ADDRESS: ", field);
        else
            optional("ADDRESS: ", in.address[size_t(i)]);
    }
    return out;
}

void addOperator(QStringList& operators, const QString& name)
{
    if (!name.isEmpty() && !operators.contains(name))
        operators << name;
}

QString operatorsLine(const QStringList& logOperators, const QString& recordOperators, const QString& ownCall)
{
    if (!logOperators.isEmpty())
        return QStringLiteral("OPERATORS: ") + logOperators.join(u' ');
    if (!recordOperators.trimmed().isEmpty())
        return QStringLiteral("OPERATORS: ") + recordOperators;
    if (!ownCall.trimmed().isEmpty())
        return QStringLiteral("OPERATORS: ") + ownCall.trimmed();
    return {};
}

QString offtimeLine(const QVariant& startDate, const QString& startTime, const QVariant& endDate,
                    const QString& endTime)
{
    const QString sd = dateValue(startDate);
    const QString ed = dateValue(endDate);
    if (sd.isEmpty() || ed.isEmpty())
        return {};
    auto hhmm = [](const QString& t) {
        const QString v = timeValue(t);
        return v.isEmpty() ? QStringLiteral("0000") : v;
    };
    return QStringLiteral("OFFTIME: %1 %2 %3 %4").arg(sd, hhmm(startTime), ed, hhmm(endTime));
}

QStringList soapboxLines(const FieldReader& contest)
{
    QStringList out;
    for (const char* f : {"Soapbox1", "SoapBox2", "SoapBox3", "SoapBox4"}) {
        const QString v = text(contest, f);
        if (!v.isEmpty())
            out << QStringLiteral("SOAPBOX: ") + v;
    }
    return out;
}

} // namespace cabrillo
