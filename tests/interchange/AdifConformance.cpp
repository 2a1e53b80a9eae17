#include "interchange/AdifConformance.h"

#include <QDate>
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

// ADIF 3.1 Mode enumeration, and the modes kept for import only.
const QSet<QString>& modes()
{
    static const QSet<QString> s = [] {
        QSet<QString> out;
        for (const char* m :
             {"AM",     "ARDOP",  "ATV",    "C4FM",   "CHIP",   "CLO",     "CONTESTI", "CW",     "DIGITALVOICE",
              "DOMINO", "DSTAR",  "FAX",    "FM",     "FSK441", "FT8",     "HELL",     "ISCAT",  "JT4",
              "JT6M",   "JT9",    "JT44",   "JT65",   "MFSK",   "MSK144",  "MT63",     "OLIVIA", "OPERA",
              "PAC",    "PAX",    "PKT",    "PSK",    "PSK2K",  "Q15",     "QRA64",    "ROS",    "RTTY",
              "RTTYM",  "SSB",    "SSTV",   "T10",    "THOR",   "THRB",    "TOR",      "V4",     "VOI",
              "WINMOR", "WSPR",
              // import-only
              "AMTORFEC", "ASCI",   "CHIP64", "CHIP128", "DOMINOF", "FMHELL", "FSK31",  "GTOR",  "HELL80",
              "HFSK",     "JT4A",   "JT4B",   "JT4C",    "JT4D",    "JT4E",   "JT4F",   "JT4G",  "JT65A",
              "JT65B",    "JT65C",  "MFSK8",  "MFSK16",  "PAC2",    "PAC3",   "PAX2",   "PCW",   "PSK10",
              "PSK31",    "PSK63",  "PSK63F", "PSK125",  "PSKAM10", "PSKAM31", "PSKAM50", "PSKFEC31", "PSKHELL",
              "QPSK31",   "QPSK63", "QPSK125", "THRBX"})
            out.insert(QString::fromLatin1(m));
        return out;
    }();
    return s;
}

// The ADIF 3.1 fields an export of this program may hold, and the names
// this program has always written that ADIF does not define.
const QSet<QString>& names()
{
    static const QSet<QString> s = [] {
        QSet<QString> out;
        for (const char* n : {"CALL", "BAND", "MODE", "SUBMODE", "QSO_DATE", "TIME_ON", "CNTY", "STATE", "ARRL_SECT",
                              "PFX", "CONT", "CQZ", "ITUZ", "DXCC", "FREQ", "GRIDSQUARE", "NAME", "NOTES", "QTH",
                              "SRX", "STX", "RST_SENT", "RST_RCVD", "OPERATOR", "COMMENT", "QSL_SENT", "QSL_RCVD",
                              "TX_PWR", "COUNTRY", "ADDRESS",
                              // this program's own
                              "OP", "PREFIX", "ENTITY", "POWER", "POINTS", "ZONE", "CQZONE"})
            out.insert(QString::fromLatin1(n));
        return out;
    }();
    return s;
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

Result check(const QByteArray& file, const QStringList& extraNames)
{
    Result r;
    qsizetype at = 0;
    // A header is any text before the first "<" when the file does not
    // begin with "<", ended by <EOH>.
    if (!file.startsWith('<')) {
        const qsizetype eoh = file.toUpper().indexOf("<EOH>");
        if (eoh < 0) {
            r.problems << QStringLiteral("a header without <EOH>");
            return r;
        }
        at = eoh + 5;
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
        // The value must end where the next tag or the line end begins.
        if (at < file.size() && file.at(at) != '<' && file.at(at) != '\r' && file.at(at) != '\n')
            r.problems << QStringLiteral("the count of %1 does not match its value").arg(name);
        current << Field{name, value};
        const bool known = names().contains(name) || name.startsWith(QLatin1String("APP_")) ||
                           extraNames.contains(name, Qt::CaseInsensitive);
        if (!known)
            r.problems << QStringLiteral("a field ADIF does not define: ") + name;
        if (name == QLatin1String("QSO_DATE") && !validDate(value))
            r.problems << QStringLiteral("QSO_DATE ") + QString::fromLatin1(value);
        if (name == QLatin1String("TIME_ON") && !validTime(value))
            r.problems << QStringLiteral("TIME_ON ") + QString::fromLatin1(value);
        if (name == QLatin1String("BAND") && !bands().contains(QString::fromLatin1(value).toUpper()))
            r.problems << QStringLiteral("BAND ") + QString::fromLatin1(value);
        if (name == QLatin1String("MODE") && !modes().contains(QString::fromLatin1(value).toUpper()))
            r.problems << QStringLiteral("MODE ") + QString::fromLatin1(value);
    }
    if (!current.isEmpty())
        r.problems << QStringLiteral("fields after the last <EOR>");
    return r;
}

} // namespace adifcheck
