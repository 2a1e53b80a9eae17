#include "log/Modes.h"

#include <QHash>
#include <QSet>

namespace logmodes {

namespace {

// ADIF 3.1.4's modes.
const char* const kModes[] = {
    "AM",     "ARDOP",  "ATV",      "CHIP",  "CLO",    "CONTESTI", "CW",     "DIGITALVOICE", "DOMINO", "DYNAMIC",
    "FAX",    "FM",     "FSK441",   "FT8",   "HELL",   "ISCAT",    "JT4",    "JT6M",         "JT9",    "JT44",
    "JT65",   "MFSK",   "MSK144",   "MT63",  "OLIVIA", "OPERA",    "PAC",    "PAX",          "PKT",    "PSK",
    "PSK2K",  "Q15",    "QRA64",    "ROS",   "RTTY",   "RTTYM",    "SSB",    "SSTV",         "T10",    "THOR",
    "THRB",   "TOR",    "V4",       "VOI",   "WINMOR", "WSPR",
};

// Submodes and the mode each belongs to.
struct Submode
{
    const char* mode;
    const char* submodes;
};
const Submode kSubmodes[] = {
    {"CHIP", "CHIP64 CHIP128"},
    {"CW", "PCW"},
    {"DIGITALVOICE", "C4FM DMR DSTAR FREEDV M17"},
    {"DOMINO", "DOM-M DOM4 DOM5 DOM8 DOM11 DOM16 DOM22 DOM44 DOM88 DOMINOEX DOMINOF"},
    {"HELL", "FMHELL FSKHELL HELL80 HELLX5 HELLX9 HFSK PSKHELL SLOWHELL"},
    {"ISCAT", "ISCAT-A ISCAT-B"},
    {"JT4", "JT4A JT4B JT4C JT4D JT4E JT4F JT4G"},
    {"JT9", "JT9-1 JT9-2 JT9-5 JT9-10 JT9-30 JT9A JT9B JT9C JT9D JT9E JT9E-FAST JT9F JT9F-FAST JT9G JT9G-FAST JT9H "
            "JT9H-FAST"},
    {"JT65", "JT65A JT65B JT65B2 JT65C JT65C2"},
    {"MFSK", "FSQCALL FST4 FST4W FT4 JS8 JTMS MFSK4 MFSK8 MFSK11 MFSK16 MFSK22 MFSK31 MFSK32 MFSK64 MFSK64L MFSK128 "
             "MFSK128L Q65"},
    {"PAC", "PAC2 PAC3 PAC4"},
    {"PAX", "PAX2"},
    {"PSK", "8PSK125 8PSK125F 8PSK125FL 8PSK250 8PSK250F 8PSK250FL 8PSK500 8PSK500F 8PSK1000 8PSK1000F 8PSK1200F "
            "FSK31 PSK10 PSK31 PSK63 PSK63F PSK63RC4 PSK63RC5 PSK63RC10 PSK63RC20 PSK63RC32 PSK125 PSK125C12 PSK125R "
            "PSK125RC10 PSK125RC12 PSK125RC16 PSK125RC4 PSK125RC5 PSK250 PSK250C6 PSK250R PSK250RC2 PSK250RC3 PSK250RC5 "
            "PSK250RC6 PSK250RC7 PSK500 PSK500C2 PSK500C4 PSK500R PSK500RC2 PSK500RC3 PSK500RC4 PSK800C2 PSK800RC2 "
            "PSK1000 PSK1000C2 PSK1000R PSK1000RC2 PSKAM10 PSKAM31 PSKAM50 PSKFEC31 QPSK31 QPSK63 QPSK125 QPSK250 "
            "QPSK500 SIM31"},
    {"QRA64", "QRA64A QRA64B QRA64C QRA64D QRA64E"},
    {"ROS", "ROS-EME ROS-HF ROS-MF"},
    {"RTTY", "ASCI"},
    {"SSB", "LSB USB"},
    {"THOR", "THOR-M THOR4 THOR5 THOR8 THOR11 THOR16 THOR22 THOR25X4 THOR50X1 THOR50X2 THOR100"},
    {"THRB", "THRBX THRBX1 THRBX2 THRBX4 THROB1 THROB2 THROB4"},
    {"TOR", "AMTORFEC GTOR NAVTEX SITORB"},
};

const QSet<QString>& modeSet()
{
    static const QSet<QString> set = [] {
        QSet<QString> s;
        for (const char* m : kModes)
            s.insert(QString::fromLatin1(m));
        return s;
    }();
    return set;
}

// The mode of each submode.
const QHash<QString, QString>& modeOfSubmode()
{
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> m;
        for (const Submode& s : kSubmodes)
            for (const QString& sub : QString::fromLatin1(s.submodes).split(u' ', Qt::SkipEmptyParts))
                m.insert(sub, QString::fromLatin1(s.mode));
        return m;
    }();
    return map;
}

} // namespace

QString normal(const QString& mode)
{
    QString m = mode.trimmed().toUpper();
    // Some programs call binary PSK "BPSK": BPSK63 is PSK63.
    if (m.startsWith(QLatin1String("BPSK")))
        m.remove(0, 1);
    if (m == QLatin1String("SSB") || m == QLatin1String("USB") || m == QLatin1String("LSB"))
        return QStringLiteral("PH");
    if (m == QLatin1String("RTTY"))
        return QStringLiteral("RY");
    if (m == QLatin1String("PSK31"))
        return QStringLiteral("PSK");
    return m;
}

AdifMode toAdif(const QString& logMode)
{
    const QString m = normal(logMode);
    if (m.isEmpty())
        return {};
    if (m == QLatin1String("PH"))
        return {QStringLiteral("SSB"), {}};
    if (m == QLatin1String("RY"))
        return {QStringLiteral("RTTY"), {}};
    if (m == QLatin1String("PSK"))
        return {QStringLiteral("PSK"), QStringLiteral("PSK31")};
    if (modeSet().contains(m))
        return {m, {}};
    const auto it = modeOfSubmode().constFind(m);
    if (it != modeOfSubmode().constEnd())
        return {*it, m};
    return {m, {}};
}

QString fromAdif(const QString& mode, const QString& submode)
{
    const QString m = mode.trimmed().toUpper();
    const QString s = submode.trimmed().toUpper();
    if (m == QLatin1String("SSB"))
        return QStringLiteral("PH");
    return normal(s.isEmpty() ? m : s);
}

bool isPhone(const QString& logMode)
{
    const QString m = normal(logMode);
    return m == QLatin1String("PH") || m == QLatin1String("FM") || m == QLatin1String("AM") ||
           m == QLatin1String("DIGITALVOICE");
}

} // namespace logmodes
