#pragma once
// The datagrams that logging programs send when their operator logs a
// contact. WSJT-X's UDP protocol frames its messages in QDataStream form:
// the magic number 0xadbccbda, a schema number, the message type and the
// sender's id; of its messages only "Logged ADIF" (type 12) carries a
// contact to log, as an ADIF file in UTF-8. Its "QSO Logged" (type 5),
// sent for the same contact, and every other message are passed over.
// Other programs (and WSJT-X's plain-text server) send the ADIF text alone.
#include <QByteArray>
#include <QString>

#include <optional>

namespace wsjtx {

// The ADIF text of a datagram that logs a contact; none for a WSJT-X
// message of another type, a framed message cut short, or a datagram
// without "<CALL" in it.
std::optional<QString> loggedAdif(const QByteArray& datagram);

} // namespace wsjtx
