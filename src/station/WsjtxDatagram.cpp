#include "station/WsjtxDatagram.h"

#include "platform/Files.h"

#include <QDataStream>

namespace wsjtx {

namespace {

constexpr quint32 Magic = 0xadbccbda;
constexpr quint32 LoggedAdifType = 12;

bool namesACall(const QString& text) { return text.contains(QLatin1String("<CALL"), Qt::CaseInsensitive); }

} // namespace

std::optional<QString> loggedAdif(const QByteArray& datagram)
{
    QDataStream in(datagram);
    in.setByteOrder(QDataStream::BigEndian);
    quint32 magic = 0;
    in >> magic;
    if (in.status() != QDataStream::Ok || magic != Magic) {
        // Plain ADIF text, as other programs send it.
        const QString text = platform::fromFileText(datagram);
        return namesACall(text) ? std::optional<QString>(text) : std::nullopt;
    }
    quint32 schema = 0, type = 0;
    in >> schema >> type;
    // Schema 2 is Qt 5.2's stream form, 3 and later Qt 5.4's; byte strings
    // are written alike in both.
    in.setVersion(schema >= 3 ? QDataStream::Qt_5_4 : QDataStream::Qt_5_2);
    if (in.status() != QDataStream::Ok || type != LoggedAdifType)
        return std::nullopt;
    QByteArray id, adif;
    in >> id >> adif;
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    const QString text = QString::fromUtf8(adif);
    return namesACall(text) ? std::optional<QString>(text) : std::nullopt;
}

} // namespace wsjtx
