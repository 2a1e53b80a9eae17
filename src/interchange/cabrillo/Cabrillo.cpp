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

// The number of an answer tag "<SENTn>" at the start of a source, 0 when
// the source is none.
int sentColumnOf(const QString& source)
{
    if (!source.startsWith(QLatin1String("<SENT")))
        return 0;
    const qsizetype close = source.indexOf(u'>');
    bool ok = false;
    const int n = close > 5 ? source.mid(5, close - 5).toInt(&ok) : 0;
    return ok && (n == 7 || (n >= 10 && n <= 12)) ? n : 0;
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
    if (source.startsWith(QLatin1String("<SECTION>")))
        return s.section.trimmed().toUpper();
    if (source.startsWith(QLatin1String("<PREC>")))
        return s.precedence.trimmed();
    if (const int n = sentColumnOf(source))
        return s.sent.value(n).trimmed();
    known = false;
    return {};
}

// The alternative of a source the station takes: the first of "a|b" in the
// USA or Canada, else the second. A fixed text is never split.
QString alternative(const QString& source, bool northAmerican)
{
    if (source.startsWith(u'@'))
        return source;
    const qsizetype bar = source.indexOf(u'|');
    if (bar < 0)
        return source;
    return (northAmerican ? source.left(bar) : source.mid(bar + 1)).trimmed();
}

// Visits the columns the QSO line writes, each with its source for the
// station's side of an alternative.
template <typename Visit>
void forEachWrittenColumn(const Template& t, const Station& s, Visit&& visit)
{
    for (int i = 0; i < t.count; ++i) {
        const Column& c = t.columns[size_t(i)];
        const QString source = alternative(c.source, s.northAmerican).trimmed();
        if (!source.isEmpty() && c.width > 0)
            visit(c, source);
    }
}

bool isKnownSingle(const QString& source)
{
    if (source.startsWith(u'@') || !source.contains(u'<'))
        return true;
    bool known = false;
    (void)tagValue(source, Station{}, known);
    return known;
}

bool isKnownSource(const QString& source)
{
    if (source.startsWith(u'@') || !source.contains(u'|'))
        return isKnownSingle(source);
    return isKnownSingle(alternative(source, true)) && isKnownSingle(alternative(source, false));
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
    for (const int n : {7, 10, 11, 12}) {
        const QString field = conv::Nz(contest(QStringLiteral("Col%1Field").arg(n))).trimmed();
        if (!field.isEmpty())
            t.exchange << ExchangeColumn{n, field, conv::Nz(contest(QStringLiteral("Col%1Label").arg(n))).trimmed()};
    }
    return t;
}

QList<int> sentColumns(const Template& t)
{
    QList<int> out;
    for (int i = 0; i < t.count; ++i) {
        const Column& c = t.columns[size_t(i)];
        if (c.width <= 0)
            continue;
        for (const bool na : {true, false})
            if (const int n = sentColumnOf(alternative(c.source.trimmed(), na)); n && !out.contains(n))
                out << n;
    }
    return out;
}

QString sentTag(int column) { return QStringLiteral("SENT%1").arg(column); }

QString precedenceOf(const QMap<QString, QString>& categories)
{
    auto is = [&](const char* tag, const char* value) {
        return categories.value(QString::fromLatin1(tag)).trimmed().compare(QLatin1String(value), Qt::CaseInsensitive) == 0;
    };
    if (is("CATEGORY-OPERATOR", "MULTI-OP"))
        return QStringLiteral("M");
    if (is("CATEGORY-STATION", "SCHOOL"))
        return QStringLiteral("S");
    if (is("CATEGORY-ASSISTED", "ASSISTED"))
        return QStringLiteral("U");
    if (is("CATEGORY-POWER", "QRP"))
        return QStringLiteral("Q");
    if (is("CATEGORY-POWER", "LOW"))
        return QStringLiteral("A");
    return QStringLiteral("B");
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

namespace {

// The bands above 30 MHz, which the QSO line names instead of giving their
// frequency.
struct BandName
{
    double lowKHz, highKHz;
    const char* name;
};
constexpr BandName kVhfBands[] = {
    {50000, 54000, "50"},          {70000, 71000, "70"},           {144000, 148000, "144"},
    {222000, 225000, "222"},       {420000, 450000, "432"},        {902000, 928000, "902"},
    {1240000, 1300000, "1.2G"},    {2300000, 2450000, "2.3G"},     {3300000, 3500000, "3.4G"},
    {5650000, 5925000, "5.7G"},    {10000000, 10500000, "10G"},    {24000000, 24250000, "24G"},
    {47000000, 47200000, "47G"},   {75500000, 81000000, "75G"},    {122250000, 123000000, "122G"},
    {134000000, 141000000, "134G"}, {241000000, 250000000, "241G"},
};

} // namespace

QString frequencyValue(const QString& storedKHz)
{
    const QString s = storedKHz.trimmed();
    if (const double kHz = conv::Val(s); kHz >= 30000)
        for (const BandName& b : kVhfBands)
            if (kHz >= b.lowKHz && kHz <= b.highKHz)
                return QString::fromLatin1(b.name);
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

namespace {

// The contact's number as its line gives it: a contact that came from
// another log keeps the number it was sent.
QString sentNumber(const FieldReader& contact)
{
    const QString sent = conv::Nz(contact(QStringLiteral("SentNr"))).trimmed();
    return numberValue(sent.isEmpty() ? contact(QStringLiteral("NR")) : QVariant(sent));
}

// What the operator knows a column by, for the message that names an empty
// one.
QString captionOf(const QString& source, const Template& t)
{
    for (const ExchangeColumn& e : t.exchange)
        if (e.field.compare(source, Qt::CaseInsensitive) == 0)
            return e.label.isEmpty() ? e.field : e.label;
    static const std::pair<const char*, const char*> names[] = {
        {"freq", "frequency"}, {"Mode", "mode"}, {"date", "date"}, {"time", "time"}, {"NR", "number"},
        {"call", "call"},      {"hisRST", "report sent"}, {"myRST", "report received"},
    };
    for (const auto& [key, name] : names)
        if (source.compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(name);
    return source;
}

// The label of an entry column, "" when the contest has none.
QString labelOf(int column, const Template& t)
{
    for (const ExchangeColumn& e : t.exchange)
        if (e.number == column)
            return e.label;
    return {};
}

// Whether the template's rules have a station send nothing in the column of
// this source: the own station in a sent exchange ("<SENT10>": the field of
// its entry column), the worked station in a field of the log; held is the
// text the file would carry there.
bool sendsNothingIn(const QString& source, const Template& t, const FieldReader& contact, const QString& held)
{
    if (!t.sendsNothing)
        return false;
    if (const int n = sentColumnOf(source)) {
        for (const ExchangeColumn& e : t.exchange)
            if (e.number == n)
                return t.sendsNothing(e.field, true, contact, held);
        return false;
    }
    return t.sendsNothing(source, false, contact, held);
}

} // namespace

namespace {

// A value of several words (a county's name, "HAR CT") as the one field it
// is: the line's fields are told apart by the blanks between them.
QString oneField(QString value)
{
    value.remove(u' ');
    return value;
}

} // namespace

QString columnValue(const FieldReader& contact, const Column& c, const Template& t, const Station& s, bool* rightAlign)
{
    const QString raw = alternative(c.source, s.northAmerican);
    const QString source = raw.trimmed();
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
    if (source == QLatin1String("NR"))
        return sentNumber(contact);
    if (raw.startsWith(u'@'))
        return raw.mid(1);
    if (const QString tag = tagValue(raw, s, known); known) {
        if (sentColumnOf(raw) && tag.compare(QLatin1String(SerialAnswer), Qt::CaseInsensitive) == 0)
            return sentNumber(contact);
        return oneField(tag);
    }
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
    // The look-up marks the text of a county or district column with a "*"
    // after it, and a re-score keeps the mark in the log; the sponsor knows
    // the text as it was received.
    while (value.endsWith(u'*'))
        value.chop(1);
    return oneField(value);
}

Exchange exchangeOf(const FieldReader& contact, const Template& t, const Station& s)
{
    enum class Part { Before, Sent, Received };
    Part part = Part::Before;
    QStringList sent, received;
    forEachWrittenColumn(t, s, [&](const Column& c, const QString& source) {
        if (source == QLatin1String("MyCall")) {
            part = Part::Sent;
            return;
        }
        if (is(source, "call")) {
            part = Part::Received;
            return;
        }
        if (part == Part::Before || isReport(source) || source == QLatin1String("NR") || is(source, "Count") ||
            source == QLatin1String("Blank"))
            return;
        const QString value = columnValue(contact, c, t, s, nullptr);
        if (!value.isEmpty() && !(part == Part::Sent && sentColumnOf(source) && value == sentNumber(contact)))
            (part == Part::Sent ? sent : received) << value;
    });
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
        else if (sent && t.columns[size_t(i)].width > 0 &&
                 (source == QLatin1String("NR") || alternative(source, false) == QLatin1String("NR")))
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
        QString value = columnValue(contact, c, t, s, &rightAlign);
        if (cqwwRtty && i == 10)
            column11 = value;
        if (cqwwRtty && i == 11) {
            const double zone = conv::Val(column11);
            if (zone < 3 || zone > 5)
                value = QStringLiteral("DX");
        }
        const QString source = alternative(c.source, s.northAmerican).trimmed();
        // A part of the exchange the station does not send stays blank,
        // whatever the log keeps there: a re-score writes the country of a
        // station outside Germany into its DOK box.
        const bool nothingSent = sendsNothingIn(source, t, contact, value);
        if (nothingSent)
            value.clear();
        if (value.trimmed().isEmpty() && source != QLatin1String("Blank") && !nothingSent) {
            const int sentColumn = sentColumnOf(source);
            line.missing << (sentColumn ? QStringLiteral("sent ") + labelOf(sentColumn, t) : captionOf(source, t));
        }
        columns << (rightAlign ? rightAligned(value, c.width) : leftAligned(value, c.width));
    }
    line.written = true;
    // The widths only align; the padding of the last column is left off.
    line.text = ((columns.isEmpty() ? QString() : QStringLiteral("QSO: ")) + columns.join(u' '));
    while (line.text.endsWith(u' '))
        line.text.chop(1);
    return line;
}

Line qtcLine(const FieldReader& row, const QString& digiMode)
{
    Line line;
    const QVariant invalid = row(QStringLiteral("Invalid"));
    if (!conv::IsNull(invalid) && invalid.toBool())
        return line;
    auto text = [&row](const char* field) { return conv::Nz(row(QLatin1String(field))).trimmed().toUpper(); };
    // The header's numbers as the template writes them: nnn/nn.
    const QString header = text("hisRST");
    QString series;
    if (const qsizetype slash = header.indexOf(u'/'); slash > 0) {
        const QString serial = header.left(slash).trimmed(), count = header.mid(slash + 1).trimmed();
        if (!serial.isEmpty() && !count.isEmpty())
            series = numberValue(serial) + u'/' + (count.size() < 2 ? QString(2 - count.size(), u'0') + count : count);
    }
    struct Part
    {
        QString value;
        int width;
        const char* caption;
        bool right = false;
    };
    const Part parts[] = {
        {frequencyValue(text("Freq")), 5, "frequency", true},
        {modeValue(text("mode"), digiMode), 2, "mode"},
        {dateValue(row(QStringLiteral("Date"))), 10, "date"},
        {timeValue(text("Time")), 4, "time"},
        {text("user3"), 13, "received by"},
        {series, 6, "series/count"},
        {text("Call"), 13, "sent by"},
        {timeValue(text("myRST")), 4, "QTC time"},
        {text("info2"), 13, "QTC call"},
        {text("info3"), 4, "QTC serial"},
    };
    QStringList columns;
    for (const Part& p : parts) {
        if (p.value.isEmpty())
            line.missing << QString::fromLatin1(p.caption);
        columns << (p.right ? rightAligned(p.value, p.width) : leftAligned(p.value, p.width));
    }
    line.written = true;
    line.text = QStringLiteral("QTC: ") + columns.join(u' ');
    while (line.text.endsWith(u' '))
        line.text.chop(1);
    return line;
}

QStringList missingOwnValues(const Template& t, const Station& s)
{
    struct Own
    {
        const char* tag;
        const char* what;
    };
    static const Own owns[] = {
        {"<COUNTY>", "your county (station settings)"},
        {"<MYGRID>", "your grid locator (station settings)"},
        {"<STATE>", "your state or province (station settings)"},
        {"<MYNAME>", "your first name (station settings)"},
        {"<CQZONE>", "your CQ zone (station settings)"},
        {"<ITUZONE>", "your ITU zone (station settings)"},
        {"<SECTION>", "your ARRL or RAC section (station settings)"},
    };
    QStringList out;
    auto add = [&out](const QString& what) {
        if (!out.contains(what))
            out << what;
    };
    forEachWrittenColumn(t, s, [&](const Column&, const QString& source) {
        if (source == QLatin1String("MyCall")) {
            if (s.call.trimmed().isEmpty())
                add(QStringLiteral("your call (station settings)"));
            return;
        }
        if (source == QLatin1String("Power") && t.power.trimmed().isEmpty())
            add(QStringLiteral("the contest's Power text (contest set-up)"));
        bool known = false;
        if (tagValue(source, s, known).isEmpty() && known) {
            if (const int n = sentColumnOf(source)) {
                if (sendsNothingIn(source, t, [](const QString&) { return QVariant(); }, QString()))
                    return;
                const QString label = labelOf(n, t);
                add(QStringLiteral("the ") + (label.isEmpty() ? QStringLiteral("exchange") : label) +
                    QStringLiteral(" you send (the Categories button of this window)"));
                return;
            }
            for (const Own& o : owns)
                if (source.startsWith(QLatin1String(o.tag)))
                    add(QString::fromLatin1(o.what));
        }
    });
    return out;
}

void ModeCounts::add(const QString& m)
{
    if (m == QLatin1String("CW"))
        ++cw;
    else if (m == QLatin1String("PH"))
        ++phone;
    else if (m == QLatin1String("FM"))
        ++fm;
    else if (m == QLatin1String("RY"))
        ++rtty;
    else if (!m.isEmpty())
        ++digital;
}

QString categoryMode(const ModeCounts& c)
{
    const std::pair<int, const char*> modes[] = {
        {c.cw, "CW"}, {c.phone, "SSB"}, {c.fm, "FM"}, {c.rtty, "RTTY"}, {c.digital, "DIGI"}};
    QString only;
    for (const auto& [n, name] : modes) {
        if (n == 0)
            continue;
        if (!only.isEmpty())
            return QStringLiteral("MIXED");
        only = QString::fromLatin1(name);
    }
    return only;
}

namespace {

// The contests whose sponsor names one identifier per mode: the identifier
// of CW, phone, RTTY and other digital contacts (nullptr: the contest has no
// such mode).
struct ModeFamily
{
    const char* cw;
    const char* phone;
    const char* rtty;
    const char* digital;
};
constexpr ModeFamily kFamilies[] = {
    {"CQ-WW-CW", "CQ-WW-SSB", nullptr, nullptr},
    {"CQ-WPX-CW", "CQ-WPX-SSB", "CQ-WPX-RTTY", nullptr},
    {"ARRL-DX-CW", "ARRL-DX-SSB", nullptr, nullptr},
    {"CQ-160-CW", "CQ-160-SSB", nullptr, nullptr},
    {"ARRL-SS-CW", "ARRL-SS-SSB", nullptr, nullptr},
    {"NAQP-CW", "NAQP-SSB", "NAQP-RTTY", nullptr},
    {"NA-SPRINT-CW", "NA-SPRINT-SSB", "NA-SPRINT-RTTY", nullptr},
    {"DARC-WAEDC-CW", "DARC-WAEDC-SSB", "DARC-WAEDC-RTTY", nullptr},
    {"JIDX-CW", "JIDX-SSB", nullptr, nullptr},
    {"OCEANIA-DX-CW", "OCEANIA-DX-SSB", nullptr, nullptr},
    {"SAC-CW", "SAC-SSB", nullptr, nullptr},
    {"ARRL-RR-CW", "ARRL-RR-PH", "ARRL-RR-DIG", "ARRL-RR-DIG"},
    {"AADX-CW", "AADX-SSB", nullptr, nullptr},
    {"RSGB-ROPOCO-CW", "RSGB-ROPOCO-SSB", nullptr, nullptr},
    {"RSGB-21/28-CW", "RSGB-21/28-SSB", nullptr, nullptr},
    {"RSGB-FD-CW", "RSGB-FD-SSB", nullptr, nullptr},
    {"UBA-DX-CW", "UBA-DX-SSB", nullptr, nullptr},
    {"OK-OM-DX-CW", "OK-OM-DX-SSB", nullptr, nullptr},
    {"REF-CW", "REF-SSB", nullptr, nullptr},
    {"NRAU-BALTIC-CW", "NRAU-BALTIC-SSB", nullptr, nullptr},
    {"EA-MAJESTAD-CW", "EA-MAJESTAD-SSB", nullptr, nullptr},
    {"CVA-DX-CW", "CVA-DX-SSB", nullptr, nullptr},
};

bool sameName(const char* a, const QString& b) { return a && b.compare(QLatin1String(a), Qt::CaseInsensitive) == 0; }

} // namespace

QString contestIdentifier(const QString& setUp, const ModeCounts& counts)
{
    const QString name = setUp.trimmed();
    for (const ModeFamily& f : kFamilies) {
        if (!sameName(f.cw, name) && !sameName(f.phone, name) && !sameName(f.rtty, name) && !sameName(f.digital, name))
            continue;
        // The modes in the order of their contacts, most first; on a tie the
        // contest's own mode first.
        struct Choice
        {
            int n;
            const char* id;
        };
        QList<Choice> choices = {{counts.cw, f.cw},
                                 {counts.phone + counts.fm, f.phone},
                                 {counts.rtty, f.rtty},
                                 {counts.digital, f.digital ? f.digital : f.rtty}};
        std::stable_sort(choices.begin(), choices.end(), [&](const Choice& a, const Choice& b) {
            if (a.n != b.n)
                return a.n > b.n;
            return sameName(a.id, name) && !sameName(b.id, name);
        });
        for (const Choice& c : choices)
            if (c.n > 0 && c.id)
                return QString::fromLatin1(c.id);
        return name;
    }
    return name;
}

QString modeOfIdentifier(const QString& identifier)
{
    const QString name = identifier.trimmed().toUpper();
    static const std::pair<const char*, const char*> endings[] = {
        {"-CW", "CW"}, {"-SSB", "SSB"}, {"-PH", "SSB"}, {"-RTTY", "RTTY"}, {"-DIGI", "DIGI"}, {"-DIG", "DIGI"}, {"-FM", "FM"}};
    for (const auto& [ending, mode] : endings)
        if (name.endsWith(QLatin1String(ending)))
            return QString::fromLatin1(mode);
    return {};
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
    const QString contestName = in.contestName.isEmpty() ? text(r, "ContestName") : in.contestName;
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
    optional("ADDRESS-CITY: ", in.city.trimmed());
    optional("ADDRESS-STATE-PROVINCE: ", in.stateProvince.trimmed());
    optional("ADDRESS-POSTALCODE: ", in.postalCode.trimmed());
    optional("ADDRESS-COUNTRY: ", in.country.trimmed());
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
