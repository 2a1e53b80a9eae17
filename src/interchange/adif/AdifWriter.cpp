#include "interchange/adif/AdifWriter.h"

#include "log/Bands.h"
#include "log/LogDate.h"
#include "platform/Convert.h"
#include "platform/Files.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

namespace adif {

namespace {

QString count(const QString& value) { return QString::number(platform::toFileText(value).size()); }

// ARRL sections that a contact's multiplier may hold. The Canadian ones
// among them (GTA, ONE, ONS, ONN) belong to Canadian calls, the others to
// calls of the USA.
const QStringList& arrlSections()
{
    static const QStringList list = QStringLiteral(
        "CT EMA ME NH RI VT WMA ENY NLI NNJ NNY SNJ WNY DE EPA MDC WPA AL GA KY NC NFL SC SFL WCF TN VA PR VI "
        "AR LA MS NM NTX OK STX EB LAX ORG SB SCV SDG SF GTA ONE ONS ONN SJV SV PAC AZ EWA ID MT NV OR UT WWA "
        "WY AK MI OH WV IL IN WI CO IA KS MN MO NE ND SD").split(u' ');
    return list;
}
bool isCanadianSection(const QString& p)
{
    return p == QLatin1String("GTA") || p == QLatin1String("ONE") || p == QLatin1String("ONS") ||
           p == QLatin1String("ONN");
}
const QStringList& stateCodes()
{
    static const QStringList list = QStringLiteral(
        "CT MA ME OR NH RI VT NJ NY DE MD PA AL FL GA KY NC SC TN VA AR LA MS NM OK TX CA AZ ID MT NV UT WA WY "
        "MI OH WV IL IN WI CO IA KS MN MO NE ND SD").split(u' ');
    return list;
}

bool isNull(const QVariant& v) { return conv::IsNull(v); }

bool truthy(const QVariant& v)
{
    if (isNull(v))
        return false;
    if (v.typeId() == QMetaType::QString)
        return conv::Val(v.toString()) != 0;
    return v.toBool();
}

QDate dateOf(const QVariant& v)
{
    if (isNull(v))
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return logdate::parseDate(v.toString());
}

// A number as plain decimal text (".5", "12").
QString numberText(double n) { return conv::Str(n).trimmed(); }

// A user field's value: numbers for the count fields, else the text.
bool userValue(const QString& fieldName, const QVariant& v, QString& out)
{
    const QString upper = fieldName.toUpper();
    if (upper == QLatin1String("PTS") || upper == QLatin1String("NR") || upper == QLatin1String("COUNT")) {
        if (v.typeId() == QMetaType::QString) {
            if (!conv::IsNumeric(v.toString()))
                return false;
            out = numberText(conv::Val(v.toString()));
        } else {
            bool ok = false;
            const double n = v.toDouble(&ok);
            if (!ok)
                return false;
            out = numberText(n);
        }
        return true;
    }
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        out = logdate::dateText(v);
    else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        out = numberText(v.toDouble());
    else
        out = v.toString().trimmed();
    return true;
}

} // namespace

QString field(QStringView name, const QString& value)
{
    QString out;
    out.reserve(name.size() + value.size() + 8);
    out += QLatin1Char('<');
    out += name;
    out += QLatin1Char(':');
    out += count(value);
    out += QLatin1Char('>');
    out += value;
    return out;
}

QString fieldAfterOpening(const QString& opening, const QString& value)
{
    return opening + count(value) + QLatin1Char('>') + value;
}

bool isFieldOpening(const QString& opening)
{
    static const QRegularExpression re(QStringLiteral("^<[A-Za-z][A-Za-z0-9_]*:$"));
    return re.match(opening).hasMatch();
}

QString bandName(const QString& logBand) { return bands::adifName(logBand); }

QString modeName(const QString& logMode)
{
    const QString m = logMode.trimmed();
    if (m == QLatin1String("PH"))
        return QStringLiteral("SSB");
    if (m == QLatin1String("RY"))
        return QStringLiteral("RTTY");
    if (m == QLatin1String("PSK"))
        return QStringLiteral("PSK31");
    return m;
}

QString dateValue(const QVariant& storedDate)
{
    const QDate d = dateOf(storedDate);
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

QString timeValue(const QString& storedTime)
{
    const QString t = storedTime.trimmed();
    if (t.contains(u':')) {
        const QTime time = logdate::parseTime(t);
        return time.isValid() ? time.toString(QStringLiteral("hhmm")) : QString();
    }
    // A time kept without its colon: HHMM or HHMMSS.
    static const QRegularExpression digits(QStringLiteral("^([0-9]{2})([0-9]{2})([0-9]{2})?$"));
    const QRegularExpressionMatch m = digits.match(t);
    if (!m.hasMatch() || m.captured(1).toInt() > 23 || m.captured(2).toInt() > 59)
        return {};
    return m.captured(1) + m.captured(2);
}

QString frequencyValue(const QString& kHzText) { return numberText(conv::Val(kHzText) * 0.001); }

const char* fieldName(Field f)
{
    static const char* const names[] = {"Address", "Antenna", "AntennaHeight", "Band", "CQzone", "Call", "Cont", "Contest", "County", "Date", "Entity", "Freq", "Grid", "Info4", "Info5", "Invalid", "NPrefix", "NR", "Operator", "PTS", "Pref", "Prefix", "QSL", "QSLSent", "QTH", "Time", "Zone", "hisRST", "info", "info1", "info2", "info3", "memo", "mode", "myRST", "name", "power"};
    return names[static_cast<int>(f)];
}

bool UserPair::active() const
{
    const QString f = field.trimmed();
    return !f.isEmpty() && f.compare(QLatin1String("Blank"), Qt::CaseInsensitive) != 0;
}

Built buildRecord(const Record& record, const Options& o, const Lookups& lookups)
{
    Built built;
    auto text = [&record](Field name) {
        const QVariant v = record.value(name);
        return isNull(v) ? QString() : v.toString().trimmed();
    };
    // "<TAG:n>value" for a field whose trimmed value is not empty.
    auto common = [&text](const char16_t* tag, Field name) {
        const QString v = text(name);
        return v.isEmpty() ? QString() : field(QStringView(tag), v);
    };

    // The window's filters.
    const QVariant callValue = record.value(Field::Call);
    const QString rawCall = isNull(callValue) ? QString() : callValue.toString();
    if (rawCall.startsWith(u' ') || rawCall.startsWith(u'-'))
        return built;
    const QDate date = dateOf(record.value(Field::Date));
    if (date.isValid() && ((o.start.isValid() && date < o.start) || (o.end.isValid() && date > o.end)))
        return built;
    const QVariant qsl = record.value(Field::QSL);
    if (o.qslOnly && !isNull(qsl) && !truthy(qsl))
        return built;
    const QVariant modeValue = record.value(Field::Mode);
    if (o.modeOnly && !isNull(modeValue)) {
        const QString mode = modeValue.toString();
        if (mode.isEmpty() || !mode.contains(o.modeEquals.toUpper()))
            return built;
    }
    if (truthy(record.value(Field::Invalid)))
        return built;
    const QVariant operatorValue = record.value(Field::Operator);
    if (!o.operatorFilter.isEmpty() && !isNull(operatorValue) &&
        operatorValue.toString().trimmed() != o.operatorFilter.trimmed().toUpper())
        return built;
    const QString qsoDate = dateValue(record.value(Field::Date));
    if (qsoDate.isEmpty()) {
        built.outcome = Outcome::NoDate;
        return built;
    }

    const QString call = rawCall.trimmed();
    const QVariant prefixValue = record.value(Field::Prefix);
    const QString prefix = isNull(prefixValue) ? QString() : prefixValue.toString();

    // Section, state and county: of the USA, and the Canadian sections of
    // Canadian calls.
    QString arrlSect, state, cnty;
    if (!prefix.isEmpty()) {
        const bool us = lookups.isUs && lookups.isUs(call);
        if (arrlSections().contains(prefix)) {
            const bool canadian = isCanadianSection(prefix);
            if ((canadian && lookups.isCanada && lookups.isCanada(call)) || (!canadian && us))
                arrlSect = field(u"ARRL_SECT", prefix);
        }
        if (us && stateCodes().contains(prefix)) {
            state = field(u"STATE", prefix);
            const QString county = text(Field::County);
            if (!county.isEmpty())
                cnty = field(u"CNTY", prefix.trimmed() + QLatin1Char(',') + county);
            if (o.longCounty && lookups.longCountyOf) {
                const QString name = lookups.longCountyOf(callValue, record.value(Field::QTH)).trimmed();
                if (!name.isEmpty())
                    cnty = field(u"CNTY", prefix.trimmed() + QLatin1Char(',') + name);
            }
        }
    }

    // Field Day: stations outside North America are "DX", and the contest
    // logger's own fields go with every record.
    QString fdExchange, fdPoints;
    const bool fieldDay = o.contestUpper.contains(QLatin1String("FIELD DAY"));
    if (fieldDay) {
        const QVariant cont = record.value(Field::Cont);
        if (!isNull(cont) && cont.toString() != QLatin1String("NA"))
            arrlSect = QStringLiteral("<ARRL_SECT:2>DX");
        const QVariant info = record.value(Field::Info);
        if (!isNull(info))
            fdExchange = field(u"APP_N1MM_EXCHANGE1", info.toString().trimmed());
        const QVariant pts = record.value(Field::PTS);
        if (!isNull(pts))
            fdPoints = field(u"APP_N1MM_POINTS", pts.typeId() == QMetaType::QString ? pts.toString().trimmed()
                                                                                    : numberText(pts.toDouble()));
    }

    QString line;
    line.reserve(512);
    if (!isNull(callValue))
        line += field(u"CALL", call);
    const QVariant band = record.value(Field::Band);
    if (!isNull(band))
        line += field(u"BAND", bandName(band.toString()));
    if (!isNull(modeValue))
        line += field(u"MODE", modeName(modeValue.toString()));
    line += field(u"QSO_DATE", qsoDate);
    line += field(u"OP", text(Field::Operator));
    line += cnty;
    if (fieldDay) {
        line += fdExchange;
        line += fdPoints;
        line += QLatin1String("<APP_N1MM_RADIO_NR:1>0<APP_N1MM_RUN1RUN2:1>0<APP_N1MM_RADIOINTERFACED:1>0");
    }
    line += common(u"APP_QVK_INFO", Field::Info);
    line += common(u"APP_QVK_INFO1", Field::Info1);
    line += common(u"APP_QVK_INFO2", Field::Info2);
    line += common(u"APP_QVK_INFO3", Field::Info3);
    line += common(u"APP_QVK_INFO4", Field::Info4);
    line += common(u"APP_QVK_INFO5", Field::Info5);
    line += common(u"APP_QVK_ANTENNA", Field::Antenna);
    line += common(u"APP_QVK_ANTENNAHEIGHT", Field::AntennaHeight);
    line += state;
    line += common(u"APP_QVK_NPREFIX", Field::NPrefix);
    line += arrlSect;
    const QVariant time = record.value(Field::Time);
    const QString timeOn = isNull(time) ? QString() : timeValue(time.toString());
    if (!timeOn.isEmpty())
        line += field(u"TIME_ON", timeOn);
    line += common(u"PFX", Field::Pref);
    for (const UserPair& pair : o.pairs) {
        if (!pair.active())
            continue;
        const QVariant v = record.value(pair.field.trimmed());
        QString value;
        if (!isNull(v) && userValue(pair.field.trimmed(), v, value))
            line += fieldAfterOpening(pair.opening, value);
    }
    line += common(u"CONT", Field::Cont);
    line += common(u"CQZONE", Field::CQzone);
    if (!prefix.trimmed().isEmpty() && lookups.dxccOf) {
        const QString dxcc = lookups.dxccOf(prefix).trimmed();
        if (!dxcc.isEmpty())
            line += field(u"DXCC", dxcc);
    }
    const QString freq = text(Field::Freq);
    if (!freq.isEmpty())
        line += field(u"FREQ", frequencyValue(freq));
    line += common(u"GRIDSQUARE", Field::Grid);
    line += common(u"NAME", Field::Name);
    line += common(u"NOTES", Field::Memo);
    {
        const QVariant qthValue = record.value(Field::QTH);
        const QString qth = isNull(qthValue) ? QString() : qthValue.toString();
        QString q;
        if (!qth.trimmed().isEmpty())
            q = qth.left(40);
        const QVariant address = record.value(Field::Address);
        if (!isNull(address) && !address.toString().trimmed().isEmpty())
            q += QLatin1Char('@') + address.toString();
        q = q.trimmed();
        if (!q.isEmpty())
            line += field(u"QTH", q);
    }
    if (o.infoSerial) {
        const QVariant info = record.value(Field::Info);
        if (!isNull(info))
            line += field(u"SRX", info.toString().trimmed());
    }
    const QVariant nr = record.value(Field::NR);
    if (!isNull(nr) && nr.toDouble() > 0)
        line += field(u"STX", numberText(nr.toDouble()));
    line += common(u"RST_SENT", Field::HisRST);
    line += common(u"RST_RCVD", Field::MyRST);
    if (!prefix.trimmed().isEmpty())
        line += field(u"PREFIX", prefix.trimmed());
    QString entity = text(Field::Entity);
    if (entity.endsWith(u'_'))
        entity.chop(1);
    if (!entity.isEmpty())
        line += field(u"ENTITY", entity);
    line += common(u"POWER", Field::Power);
    const QVariant pts = record.value(Field::PTS);
    if (!isNull(pts) && pts.toDouble() > 0)
        line += field(u"POINTS", numberText(pts.toDouble()));
    line += common(u"ZONE", Field::Zone);
    line += common(u"OPERATOR", Field::Operator);
    line += common(u"COMMENT", Field::Memo);
    line += truthy(record.value(Field::QSLSent)) ? QLatin1String("<QSL_SENT:1>Y") : QLatin1String("<QSL_SENT:1>N");
    line += truthy(record.value(Field::Contest)) ? QLatin1String("<QSL_RCVD:1>Y") : QLatin1String("<QSL_RCVD:1>N");
    line += QLatin1String("<EOR>");
    built.outcome = Outcome::Written;
    built.line = std::move(line);
    return built;
}

} // namespace adif
