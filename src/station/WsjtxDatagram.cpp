#include "station/WsjtxDatagram.h"

#include "platform/Files.h"

#include <QDataStream>

namespace wsjtx {

namespace {

constexpr quint32 Magic = 0xadbccbda;
constexpr quint32 StatusType = 1;
constexpr quint32 LoggedAdifType = 12;

bool namesACall(const QString& text) { return text.contains(QLatin1String("<CALL"), Qt::CaseInsensitive); }

// The type of a framed WSJT-X message, its stream set to read on past the
// type; none for a datagram that is no such message.
std::optional<quint32> messageType(QDataStream& in)
{
    in.setByteOrder(QDataStream::BigEndian);
    quint32 magic = 0;
    in >> magic;
    if (in.status() != QDataStream::Ok || magic != Magic)
        return std::nullopt;
    quint32 schema = 0, type = 0;
    in >> schema >> type;
    // Schema 2 is Qt 5.2's stream form, 3 and later Qt 5.4's; byte strings
    // are written alike in both.
    in.setVersion(schema >= 3 ? QDataStream::Qt_5_4 : QDataStream::Qt_5_2);
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    return type;
}

} // namespace

std::optional<QString> loggedAdif(const QByteArray& datagram)
{
    QDataStream in(datagram);
    const std::optional<quint32> type = messageType(in);
    if (!type) {
        if (datagram.startsWith("\xad\xbc\xcb\xda"))
            return std::nullopt;
        // Plain ADIF text, as other programs send it.
        const QString text = platform::fromFileText(datagram);
        return namesACall(text) ? std::optional<QString>(text) : std::nullopt;
    }
    if (*type != LoggedAdifType)
        return std::nullopt;
    QByteArray id, adif;
    in >> id >> adif;
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    const QString text = QString::fromUtf8(adif);
    return namesACall(text) ? std::optional<QString>(text) : std::nullopt;
}

std::optional<QString> statusMode(const QByteArray& datagram)
{
    QDataStream in(datagram);
    if (messageType(in) != StatusType)
        return std::nullopt;
    // The id, the dial frequency in Hz, then the mode.
    QByteArray id, mode;
    quint64 dialHz = 0;
    in >> id >> dialHz >> mode;
    const QString text = QString::fromUtf8(mode).trimmed();
    if (in.status() != QDataStream::Ok || text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace wsjtx
