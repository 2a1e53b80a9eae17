#include "interchange/AdifConformance.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace adifcheck {

namespace {

// ADIF 3.1 Band enumeration.
const QSet<QString>& bands()
{
    static const QSet<QString> s = [] {
        QSet<QString> out;
        for (const char* b : {"2190M", "630M", "560M", "160M", "80M",  "60M",   "40M",    "30M", "20M",
                              "17M",   "15M",  "12M",  "10M",  "8M",   "6M",    "5M",     "4M",  "2M",
                              "1.25M", "70CM", "33CM", "23CM", "13CM", "9CM",   "6CM",    "3CM", "1.25CM",
                              "6MM",   "4MM",  "2.5MM", "2MM", "1MM",  "SUBMM"})
            out.insert(QString::fromLatin1(b));
        return out;
    }();
    return s;
}

// ADIF 3.1.4 Mode enumeration with the submodes of each mode.
const QHash<QString, QSet<QString>>& modes()
{
    static const QHash<QString, QSet<QString>> m = [] {
        QHash<QString, QSet<QString>> out;
        const std::pair<const char*, const char*> table[] = {
            {"AM", ""}, {"ARDOP", ""}, {"ATV", ""}, {"CHIP", "CHIP64 CHIP128"}, {"CLO", ""}, {"CONTESTI", ""},
            {"CW", "PCW"}, {"DIGITALVOICE", "C4FM DMR DSTAR FREEDV M17"},
            {"DOMINO", "DOM-M DOM4 DOM5 DOM8 DOM11 DOM16 DOM22 DOM44 DOM88 DOMINOEX DOMINOF"}, {"DYNAMIC", ""},
            {"FAX", ""}, {"FM", ""}, {"FSK441", ""}, {"FT8", ""},
            {"HELL", "FMHELL FSKHELL HELL80 HELLX5 HELLX9 HFSK PSKHELL SLOWHELL"}, {"ISCAT", "ISCAT-A ISCAT-B"},
            {"JT4", "JT4A JT4B JT4C JT4D JT4E JT4F JT4G"}, {"JT6M", ""}, {"JT9", "JT9-1 JT9-2 JT9-5 JT9-10 JT9-30"},
            {"JT44", ""}, {"JT65", "JT65A JT65B JT65B2 JT65C JT65C2"},
            {"MFSK", "FSQCALL FST4 FST4W FT4 JS8 JTMS MFSK4 MFSK8 MFSK11 MFSK16 MFSK22 MFSK31 MFSK32 MFSK64 "
                     "MFSK64L MFSK128 MFSK128L Q65"},
            {"MSK144", ""}, {"MT63", ""}, {"OLIVIA", ""}, {"OPERA", "OPERA-BEACON OPERA-QSO"}, {"PAC", "PAC2 PAC3 PAC4"},
            {"PAX", "PAX2"}, {"PKT", ""},
            {"PSK", "FSK31 PSK10 PSK31 PSK63 PSK63F PSK125 PSK250 PSK500 PSK1000 PSKAM10 PSKAM31 PSKAM50 PSKFEC31 "
                    "QPSK31 QPSK63 QPSK125 QPSK250 QPSK500 SIM31"},
            {"PSK2K", ""}, {"Q15", ""}, {"QRA64", "QRA64A QRA64B QRA64C QRA64D QRA64E"}, {"ROS", "ROS-EME ROS-HF ROS-MF"},
            {"RTTY", "ASCI"}, {"RTTYM", ""}, {"SSB", "LSB USB"}, {"SSTV", ""}, {"T10", ""},
            {"THOR", "THOR-M THOR4 THOR5 THOR8 THOR11 THOR16 THOR22"}, {"THRB", "THRBX THRBX1 THRBX2 THRBX4 THROB1 THROB2 THROB4"},
            {"TOR", "AMTORFEC GTOR NAVTEX SITORB"}, {"V4", ""}, {"VOI", ""}, {"WINMOR", ""}, {"WSPR", ""},
        };
        for (const auto& [mode, subs] : table) {
            QSet<QString>& set = out[QString::fromLatin1(mode)];
            for (const QString& sub : QString::fromLatin1(subs).split(u' ', Qt::SkipEmptyParts))
                set.insert(sub);
        }
        return out;
    }();
    return m;
}

// The ADIF 3.1.4 fields an export of this program may hold.
const QSet<QString>& names()
{
    static const QSet<QString> s = [] {
        QSet<QString> out;
        for (const char* n : {"CALL", "BAND", "MODE", "SUBMODE", "QSO_DATE", "TIME_ON", "TIME_OFF", "CNTY", "STATE",
                              "ARRL_SECT", "PFX", "CONT", "CQZ", "ITUZ", "DXCC", "COUNTRY", "FREQ", "GRIDSQUARE",
                              "NAME", "NOTES", "QTH", "ADDRESS", "SRX", "STX", "SRX_STRING", "STX_STRING", "RST_SENT",
                              "RST_RCVD", "OPERATOR", "COMMENT", "QSL_SENT", "QSL_RCVD", "LOTW_QSL_RCVD", "TX_PWR",
                              "IOTA", "CONTEST_ID",
                              // Fields of other loggers' files, which the log keeps with the
                              // record and gives back as they came.
                              "QSO_DATE_OFF", "STATION_CALLSIGN", "MY_GRIDSQUARE", "MY_STATE", "LOTW_QSL_SENT",
                              "LOTW_QSLSDATE", "EMAIL", "SIG", "SIG_INFO", "QSL_VIA"})
            out.insert(QString::fromLatin1(n));
        return out;
    }();
    return s;
}

bool isNumber(const QByteArray& v, double low, double high)
{
    static const QRegularExpression re(QStringLiteral("^-?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    const QString t = QString::fromLatin1(v);
    return re.match(t).hasMatch() && t.toDouble() >= low && t.toDouble() <= high;
}
bool isInteger(const QByteArray& v, int low, int high)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]+$"));
    const QString t = QString::fromLatin1(v);
    return re.match(t).hasMatch() && t.toLongLong() >= low && t.toLongLong() <= high;
}

bool validDate(const QByteArray& v)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{8}$"));
    const QString t = QString::fromLatin1(v);
    if (!re.match(t).hasMatch())
        return false;
    const QDate d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
    return d.isValid() && d >= QDate(1930, 1, 1);
}

bool validTime(const QByteArray& v)
{
    static const QRegularExpression re(QStringLiteral("^([01][0-9]|2[0-3])[0-5][0-9]([0-5][0-9])?$"));
    return re.match(QString::fromLatin1(v)).hasMatch();
}

} // namespace

QByteArray value(const Record& record, const QString& name)
{
    for (const Field& f : record)
        if (f.name == name)
            return f.value;
    return {};
}

Result check(const QByteArray& file, const QStringList& extraNames)
{
    Result r;
    for (const char c : file)
        if (uchar(c) >= 0x80) {
            r.problems << QStringLiteral("the file is not ASCII");
            break;
        }
    qsizetype at = 0;
    // A header is any text before the first "<" when the file does not
    // begin with "<", ended by <EOH>; it holds header fields.
    bool inHeader = false;
    if (!file.startsWith('<')) {
        const qsizetype eoh = file.toUpper().indexOf("<EOH>");
        if (eoh < 0) {
            r.problems << QStringLiteral("a header without <EOH>");
            return r;
        }
        inHeader = true;
    }
    static const QRegularExpression tag(QStringLiteral("^<([^:<>]+)(?::([0-9]+)(?::([A-Za-z]))?)?>"));
    Record current;
    while (true) {
        const qsizetype open = file.indexOf('<', at);
        if (open < 0)
            break;
        const qsizetype close = file.indexOf('>', open);
        if (close < 0) {
            r.problems << QStringLiteral("an unclosed tag");
            break;
        }
        const QString text = QString::fromLatin1(file.mid(open, close - open + 1));
        const QRegularExpressionMatch m = tag.match(text);
        if (!m.hasMatch()) {
            r.problems << QStringLiteral("a malformed tag ") + text;
            at = close + 1;
            continue;
        }
        const QString name = m.captured(1).toUpper();
        if (name == QLatin1String("EOH")) {
            if (!inHeader)
                r.problems << QStringLiteral("<EOH> after the header");
            for (const char* h : {"ADIF_VER", "PROGRAMID", "PROGRAMVERSION", "CREATED_TIMESTAMP"})
                if (adifcheck::value(current, QString::fromLatin1(h)).isEmpty())
                    r.problems << QStringLiteral("the header has no ") + QString::fromLatin1(h);
            if (adifcheck::value(current, QStringLiteral("ADIF_VER")) != "3.1.4")
                r.problems << QStringLiteral("ADIF_VER is not 3.1.4");
            if (!QDateTime::fromString(QString::fromLatin1(adifcheck::value(current, QStringLiteral("CREATED_TIMESTAMP"))),
                                       QStringLiteral("yyyyMMdd HHmmss"))
                     .isValid())
                r.problems << QStringLiteral("CREATED_TIMESTAMP is not YYYYMMDD HHMMSS");
            r.header = current;
            current.clear();
            inHeader = false;
            at = close + 1;
            continue;
        }
        if (name == QLatin1String("EOR")) {
            r.records << current;
            current.clear();
            at = close + 1;
            continue;
        }
        if (m.captured(2).isEmpty()) {
            r.problems << QStringLiteral("a field without a count: ") + text;
            at = close + 1;
            continue;
        }
        const int count = m.captured(2).toInt();
        const QByteArray value = file.mid(close + 1, count);
        at = close + 1 + count;
        // The value must end where the next tag or the line end begins (in
        // the header, a blank may stand between fields).
        if (at < file.size() && file.at(at) != '<' && file.at(at) != '\r' && file.at(at) != '\n' &&
            !(inHeader && file.at(at) == ' '))
            r.problems << QStringLiteral("the count of %1 does not match its value").arg(name);
        current << Field{name, value};
        if (inHeader)
            continue;
        const bool known = names().contains(name) || name.startsWith(QLatin1String("APP_")) ||
                           extraNames.contains(name, Qt::CaseInsensitive);
        if (name.endsWith(QLatin1String("_INTL")))
            r.problems << QStringLiteral("an international field in an ADI file: ") + name;
        else if (!known)
            r.problems << QStringLiteral("a field ADIF does not define: ") + name;
        const QString shown = QString::fromUtf8(value);
        auto bad = [&](bool isBad) {
            if (isBad)
                r.problems << name + u' ' + shown;
        };
        if (name == QLatin1String("QSO_DATE"))
            bad(!validDate(value));
        if (name == QLatin1String("TIME_ON") || name == QLatin1String("TIME_OFF"))
            bad(!validTime(value));
        if (name == QLatin1String("BAND"))
            bad(!bands().contains(shown.toUpper()));
        if (name == QLatin1String("MODE"))
            bad(!modes().contains(shown.toUpper()));
        if (name == QLatin1String("SUBMODE")) {
            const QString mode = QString::fromUtf8(adifcheck::value(current, QStringLiteral("MODE"))).toUpper();
            bad(!modes().value(mode).contains(shown.toUpper()));
        }
        if (name == QLatin1String("CQZ"))
            bad(!isInteger(value, 1, 40));
        if (name == QLatin1String("ITUZ"))
            bad(!isInteger(value, 1, 90));
        if (name == QLatin1String("DXCC"))
            bad(!isInteger(value, 0, 999));
        if (name == QLatin1String("SRX") || name == QLatin1String("STX"))
            bad(!isInteger(value, 0, 99999999));
        if (name == QLatin1String("TX_PWR") || name == QLatin1String("FREQ"))
            bad(!isNumber(value, 0, 1e7));
        if (name == QLatin1String("QSL_RCVD") || name == QLatin1String("LOTW_QSL_RCVD"))
            bad(!QStringList{"Y", "N", "R", "I"}.contains(shown));
        if (name == QLatin1String("QSL_SENT"))
            bad(!QStringList{"Y", "N", "R", "Q", "I"}.contains(shown));
        if (name == QLatin1String("CONT"))
            bad(!QStringList{"NA", "SA", "EU", "AF", "OC", "AS", "AN"}.contains(shown));
        if (name == QLatin1String("COMMENT") || name == QLatin1String("NAME") || name == QLatin1String("QTH"))
            bad(shown.contains(u'\r') || shown.contains(u'\n'));
    }
    if (!current.isEmpty())
        r.problems << QStringLiteral("fields after the last <EOR>");
    return r;
}

} // namespace adifcheck
