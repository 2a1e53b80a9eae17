// Datagrams that logging programs send to the contact receiver: WSJT-X's
// framed messages ("Logged ADIF", "QSO Logged" and the others) and plain
// ADIF text. Only a datagram that logs a contact gives text, and that text
// names a call and comes from the datagram itself.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "platform/Files.h"
#include "station/WsjtxDatagram.h"

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_logged_contact");
    const QByteArray datagram = fuzz::bytesOf(data, size).toByteArray();
    const std::optional<QString> adif = wsjtx::loggedAdif(datagram);
    if (!adif)
        return 0;
    FUZZ_CHECK(adif->contains(QLatin1String("<CALL"), Qt::CaseInsensitive));
    const bool framed = datagram.startsWith("\xad\xbc\xcb\xda");
    if (framed) {
        // The ADIF text is a byte string inside the datagram.
        FUZZ_CHECK(adif->toUtf8().size() <= datagram.size());
    } else {
        FUZZ_CHECK(*adif == platform::fromFileText(datagram));
    }
    return 0;
}
