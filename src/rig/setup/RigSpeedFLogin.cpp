// The callbook service log-in: asks the XML service for a new session key
// with the log-in name and password of the "QRZ Setup" tab, keeps it in
// QrzKey and in QRZKEY.XML, and shows it on the tab.
#include "rig/setup/RigSpeedF.h"

#include "core/Module.h"
#include "platform/Files.h"
#include "platform/comms/Http.h"
#include "rig/setup/PortConfig.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QFile>
#include <QPointer>
#include <QUrl>
#include <QUrlQuery>
#include <QXmlStreamReader>

namespace {

// The log-in waits this long for the service's answer.
constexpr double LoginSeconds = 4;

// The text of the first element of that name anywhere in the answer;
// nothing when there is none or the answer is no well-formed XML up to it.
std::optional<QString> elementText(const QByteArray& answer, const QString& name)
{
    QXmlStreamReader reader(answer);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == name) {
            const QString text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            if (reader.hasError())
                return std::nullopt;
            return text;
        }
    }
    return std::nullopt;
}

// Percent-encodes a query value: everything but the unreserved characters,
// so that ";", "&", "=" and "+" reach the service as typed.
QString encoded(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

} // namespace

namespace portconfig {

QString loginAddress(const QString& service, const QString& name, const QString& password)
{
    QString base = service.trimmed();
    while (base.endsWith(u'/'))
        base.chop(1);
    return base + QStringLiteral("/xml/current/?username=") + encoded(name) + QStringLiteral(";password=") +
           encoded(password) + QStringLiteral(";agent=QVK32");
}

} // namespace portconfig

void RigSpeedF::GetQRZS()
{
    if (ConfigWindow.ClosingFromSave)
        return;
    const bool shown = Module::IsFormVisible(this);
    if (shown) {
        if (QRZNameY->text().isEmpty()) {
            ui::msgBox(QStringLiteral("Please enter the name you used to login to QRZ"));
            return;
        }
        if (QRZPass->text().isEmpty()) {
            ui::msgBox(QStringLiteral("Please enter the password you used to login to QRZ"));
            return;
        }
    }
    // The password travels in the query: only over https (or to this
    // machine itself), and the address with its query is never shown.
    const QString why = platform::http::refusal(CallbookServiceAddress, platform::http::Schemes::HttpsOrLoopbackHttp);
    if (!why.isEmpty()) {
        if (shown)
            ui::msgBox(why);
        return;
    }
    platform::http::TextLimits limits;
    limits.idle = [] { ui::clock().waitForEvents(0.05); };
    limits.seconds = [] { return ui::monotonicSeconds(); };
    // Near midnight the answer is examined at once, as every wait of the program does.
    limits.timeLimit = ui::pauseAllowedAt(ui::secondsSinceMidnight()) ? LoginSeconds : 0;
    limits.schemes = platform::http::Schemes::HttpsOrLoopbackHttp;
    QPointer<RigSpeedF> self(this);
    const platform::http::TextAnswer answer =
        platform::http::fetchText(portconfig::loginAddress(CallbookServiceAddress, QRZNameY->text(), QRZPass->text()), limits);
    if (!self)
        return;
    if (answer.timedOut && limits.timeLimit > 0) {
        if (Module::IsFormVisible(this))
            ui::msgBox(QStringLiteral("Key attempt failed"));
        return;
    }
    const auto key = answer.complete ? elementText(answer.body, QStringLiteral("Key")) : std::nullopt;
    if (!key) {
        if (Module::IsFormVisible(this))
            ui::msgBox(QStringLiteral("Login Failure"));
        return;
    }
    QrzKey = *key;
    QRZKey1->setText(*key);
    QrzXmlFailed = 0;
    QByteArray file = answer.body;
    while (!file.isEmpty() && (file.endsWith('\n') || file.endsWith('\r')))
        file.chop(1);
    const QString path = platform::existsNoCase(QStringLiteral("QRZKEY.XML")) ? platform::resolveCase(QStringLiteral("QRZKEY.XML"))
                                                                              : QStringLiteral("QRZKEY.XML");
    // The key opens the service to whoever holds it: only the owner may read
    // the file. It is made owner-only before the key goes in, and the
    // rewrite keeps that mode.
    {
        QFile keyFile(path);
        if (!keyFile.exists() && keyFile.open(QIODevice::WriteOnly))
            keyFile.close();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
    platform::writeFileAtomic(path, file + "\r\n");
}
