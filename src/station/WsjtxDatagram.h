#pragma once
// The datagrams that logging programs send when their operator logs a
// contact. WSJT-X's UDP protocol frames its messages in QDataStream form:
// the magic number 0xadbccbda, a schema number, the message type and the
// sender's id; of its messages only "Logged ADIF" (type 12) carries a
// contact to log, as an ADIF file in UTF-8. Its "QSO Logged" (type 5),
// sent for the same contact, is passed over; its "Status" (type 1) gives
// the mode it is decoding and sending, which a contact in the rig's data
// mode is logged in.
// Other programs (and WSJT-X's plain-text server) send the ADIF text alone.
#include <QByteArray>
#include <QString>

#include <optional>

namespace wsjtx {

// The ADIF text of a datagram that logs a contact; none for a WSJT-X
// message of another type, a framed message cut short, or a datagram
// without "<CALL" in it.
std::optional<QString> loggedAdif(const QByteArray& datagram);

// The mode of a WSJT-X "Status" message (FT8, FT4, ...); none for any other
// datagram, a status cut short or one without a mode.
std::optional<QString> statusMode(const QByteArray& datagram);

} // namespace wsjtx
