#pragma once
// The scan alert e-mail: one message through the mail layer, addressed from
// the scan window's alert settings (SetScanF: Email, User, Password, Subject,
// the mail server and the sender). Nothing is queued or retried.
#include "platform/comms/Mail.h"

#include <QString>
#include <functional>

namespace SendMailStuff {

// Sends the alert with the body through SendMail, reading the recipient,
// user, password and subject from the scan window (a window not loaded is
// loaded bare, and the send then fails at the empty server).
void SendAlertMail(const QString& body);

// Sends one message to the scan window's mail server from its sender
// address, the body as HTML without markup. A failure shows "Mail Error: "
// and the description and gives its error number; 0 when the server took it.
int SendMail(const QString& user, const QString& password, const QString& recipient, const QString& subject,
             const QString& body);

// Where the messages go; empty: the mail layer (tests record them).
inline std::function<platform::mail::Result(const platform::mail::Message&)> Transport;

} // namespace SendMailStuff
