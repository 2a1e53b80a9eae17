#include "rig/scan/SendMailStuff.h"

#include "rig/scan/SetScanF.h"
#include "ui/Dialogs.h"

namespace SendMailStuff {

void SendAlertMail(const QString& body)
{
    SetScanF* scan = ui::form<SetScanF>();
    SendMail(scan->EmailUser->text(), scan->EmailPassword->text(), scan->EmailAddress->text(),
             scan->EmailSubject->text(), body);
}

int SendMail(const QString& user, const QString& password, const QString& recipient, const QString& subject,
             const QString& body)
{
    SetScanF* scan = ui::form<SetScanF>();
    platform::mail::Message m;
    m.server = scan->SmtpServerHost->text();
    m.user = user;
    m.password = password;
    m.from = scan->AlertSenderAddress->text();
    m.to = recipient;
    m.subject = subject;
    m.htmlBody = body;
    m.caFile = platform::mail::MailCaFile;
    const platform::mail::Result r = Transport ? Transport(m) : platform::mail::send(m);
    if (r.error != 0)
        ui::msgBox(QStringLiteral("Mail Error: ") + r.description);
    return r.error;
}

} // namespace SendMailStuff
