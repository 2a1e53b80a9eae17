#pragma once
// Datagrams as WSJT-X sends them to a logging program when its operator
// logs a contact, in WSJT-X's UDP protocol: a big-endian header (magic
// number 0xadbccbda, schema number), the message type and the sender's id,
// then the message's fields in QDataStream form (Qt 5.4). Both messages of
// one logged contact are here: "QSO Logged" (type 5) with the contact's
// fields, and "Logged ADIF" (type 12) with the contact as an ADIF file.
#include <QByteArray>
#include <QDataStream>
#include <QDateTime>
#include <QString>

namespace wsjtxtest {

struct Contact
{
    QString call;
    QString grid = QStringLiteral("FN42");
    QString mode = QStringLiteral("FT8");
    QString band = QStringLiteral("20m");
    QString freqMHz = QStringLiteral("14.075500");
    QDateTime on = QDateTime(QDate(2026, 3, 7), QTime(12, 0, 0), Qt::UTC);
    QString name;
};

inline QByteArray header(quint32 type)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_5_4);
    s << quint32(0xadbccbda) << quint32(3) << type << QByteArray("WSJT-X");
    return out;
}

inline QString adifField(const char* name, const QString& value)
{
    return QStringLiteral("<%1:%2>%3 ").arg(QLatin1String(name)).arg(value.toUtf8().size()).arg(value);
}

// The contact as WSJT-X writes it into its "Logged ADIF" message.
inline QString adifText(const Contact& c)
{
    const QString date = c.on.toString(QStringLiteral("yyyyMMdd"));
    const QString time = c.on.toString(QStringLiteral("HHmmss"));
    QString t = QStringLiteral("\n<adif_ver:5>3.1.0\n<programid:6>WSJT-X\n<EOH>\n");
    t += adifField("call", c.call) + adifField("gridsquare", c.grid) + adifField("mode", c.mode)
         + adifField("rst_sent", QStringLiteral("-10")) + adifField("rst_rcvd", QStringLiteral("-12"))
         + adifField("qso_date", date) + adifField("time_on", time) + adifField("qso_date_off", date)
         + adifField("time_off", time) + adifField("band", c.band) + adifField("freq", c.freqMHz)
         + adifField("station_callsign", QStringLiteral("K1ABC")) + adifField("my_gridsquare", QStringLiteral("FN31"));
    if (!c.name.isEmpty())
        t += adifField("name", c.name);
    return t + QStringLiteral("<EOR>");
}

// Message 12, "Logged ADIF": the id, then the ADIF text (UTF-8).
inline QByteArray loggedAdif(const Contact& c)
{
    QByteArray out = header(12);
    QDataStream s(&out, QIODevice::WriteOnly | QIODevice::Append);
    s.setVersion(QDataStream::Qt_5_4);
    s << adifText(c).toUtf8();
    return out;
}

// Message 5, "QSO Logged": the contact field by field.
inline QByteArray qsoLogged(const Contact& c)
{
    QByteArray out = header(5);
    QDataStream s(&out, QIODevice::WriteOnly | QIODevice::Append);
    s.setVersion(QDataStream::Qt_5_4);
    const double mhz = c.freqMHz.toDouble();
    s << c.on << c.call.toUtf8() << c.grid.toUtf8() << quint64(mhz * 1e6) << c.mode.toUtf8() << QByteArray("-10")
      << QByteArray("-12") << QByteArray("100") << QByteArray() << c.name.toUtf8() << c.on << QByteArray()
      << QByteArray("K1ABC") << QByteArray("FN31") << QByteArray() << QByteArray();
    return out;
}

// Message 1, "Status": what WSJT-X is doing, sent as it changes: the dial
// in Hz, the mode, the DX call and report, the transmit mode, whether
// transmitting is enabled, it transmits, it decodes, the offsets, the own
// call and grid, ...
inline QByteArray status(const QString& mode, quint64 dialHz = 14074000)
{
    QByteArray out = header(1);
    QDataStream s(&out, QIODevice::WriteOnly | QIODevice::Append);
    s.setVersion(QDataStream::Qt_5_4);
    s << dialHz << mode.toUtf8() << QByteArray("JA1AA") << QByteArray("-10") << mode.toUtf8() << false << false
      << true << quint32(1500) << quint32(1500) << QByteArray("K1ABC") << QByteArray("FN31") << QByteArray("PM95")
      << false << QByteArray() << false << quint8(0) << quint32(0xFFFFFFFF) << quint32(0xFFFFFFFF) << QByteArray("Default")
      << QByteArray();
    return out;
}

} // namespace wsjtxtest
