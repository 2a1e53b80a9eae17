// The rig window as the client of an FT2000RC server: the server's text on
// each arrival, its log-in prompts and the rig answers it wraps in "A0:".
#include "rig/window/RIGform.h"

#include "controls/CandyButton.h"
#include "core/startup/StationSettings.h"
#include "platform/Files.h"
#include "platform/comms/Socket.h"
#include "rig/cat/LinkInterpreter.h"
#include "rig/cat/RigState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QPointer>

namespace {

bool connected(const platform::Socket* s) { return s->State() == platform::Socket::Connected; }

constexpr uint32_t kLoggedInCyan = 0xFFFF00;

} // namespace

void RIGform::GetDataFT()
{
    QPointer<RIGform> self(this);
    try {
        ui::DoEvents();
        ui::DoEvents();
        if (!self)
            return;
        if (!connected(Winsock2)) {
            CandyButton2->setCaption(QStringLiteral("Connect"));
            Shape9->hide();
            setLinkLampColour(0x00FF00);
            FT2000RCLoggedIn = false;
            ui::msgBox(QStringLiteral("Lost Connection"));
            return;
        }
        const QByteArray bytes = Winsock2->readAll();
        LinkBytesRead += bytes.size();
        const QString arrived = platform::fromFileText(bytes);
        // The rig reports VOX on: it is switched off at once.
        if (arrived.contains(QLatin1String("VX1;")) && connected(Winsock2))
            Winsock2->SendData(QStringLiteral("A0:VX0;\r\n"));
        // A power-on answer presses the power button once, as the server's
        // report (nothing goes back over the link for it).
        if (arrived.contains(QLatin1String("PS1;")) && PowerOffHoldOff <= 0 && Shape2->isHidden()) {
            PowerReportReplay = true;
            Command1_MouseDown(1, 0, 0, 0);
            PowerReportReplay = false;
            if (!self)
                return;
        }
        QString text = riglink::ft::stripPrefixes(arrived);
        if (text.toUpper().contains(QLatin1String("PS1")) && PowerOffHoldOff <= 0 && Shape2->isHidden()) {
            Command1_MouseDown(1, 0, 0, 0);
            if (!self)
                return;
        }
        if (FT2000RCLoggedIn)
            GetData(text);
        else
            GetData1FT(text);
    } catch (const std::exception& e) {
        PowerReportReplay = false;
        if (self)
            ui::msgBox(QString::fromUtf8(e.what()));
    }
}

void RIGform::GetData1FT(QString& text)
{
    QPointer<RIGform> self(this);
    try {
        ui::DoEvents();
        if (!self)
            return;
        if (text.contains(QLatin1String("PS1;")) && Shape2->isHidden()) {
            PowerReportReplay = true;
            if (PowerOffHoldOff <= 0)
                Command1_MouseDown(1, 0, 0, 0);
            PowerReportReplay = false;
            if (!self)
                return;
        }
        for (const char* tag : {"IF", "AF"}) {
            const QString dial = riglink::ft::ifFrequency(text, QLatin1String(tag));
            if (!dial.isEmpty())
                FreqDisp->setText(dial);
        }
        if (text.isEmpty())
            return;
        if (!riglink::ft::hasMarker(text))
            return;
        // An "IF" answer: its offset field; a signed one ends the arrival.
        if (const qsizetype i = text.indexOf(QLatin1String("IF")); i >= 0 && text.mid(i + 2, 1) != QLatin1String(";")) {
            if (text.mid(i + 17, 1) == QLatin1String(" "))
                text.remove(i + 13, 5);
            const QString offset = text.mid(i + 13, 5);
            if (offset.startsWith(u'+') || offset.startsWith(u'-'))
                return;
        }
        // A mode answer ("MD" + digits + ";") ends the arrival.
        if (const qsizetype m = text.indexOf(QLatin1String("MD")); m >= 0) {
            const qsizetype end = text.indexOf(u';', m + 2);
            const QString digits = end < 0 ? QString() : text.mid(m + 2, end - m - 2);
            bool number = false;
            digits.toInt(&number);
            if (number && !digits.isEmpty())
                return;
        }
        for (const char* tag : {"FA", "FB"}) {
            const QString dial = riglink::ft::faFrequency(text, QLatin1String(tag));
            if (!dial.isEmpty())
                FreqDisp->setText(dial);
        }
        // The log-in: the password leaves the program only in its own line.
        if (text.toUpper().contains(QLatin1String("CALL")) && connected(Winsock2))
            Winsock2->SendData(QStringLiteral("MG:Callsign ") + RemoteLoginCall.trimmed() + QStringLiteral(";\r\n"));
        if (text.contains(QLatin1String("Pass")) && connected(Winsock2))
            Winsock2->SendData(QStringLiteral("MG:Password ") + RemoteLoginPassword.trimmed() +
                               QStringLiteral(";\r\n"));
        if (text.contains(QLatin1String("Login OK"))) {
            if (!connected(Winsock2))
                throw std::runtime_error("the link is not connected");
            Winsock2->SendData(QStringLiteral("R\r\n"));
            FT2000RCLoggedIn = true;
            Shape9->show();
            setLinkLampColour(kLoggedInCyan);
        }
        text.clear();
    } catch (const std::exception& e) {
        PowerReportReplay = false;
        if (self)
            ui::msgBox(QStringLiteral("error ") + QString::fromUtf8(e.what()));
    }
}
