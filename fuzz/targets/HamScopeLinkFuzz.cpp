// The link to the digital-mode program HamScope. Its answers arrive as
// lines on the local socket of its DDE service and end up in the send box,
// where the RTTY route watches HamScope's transmit state. The input is
// HamScope's side: first its answer on the socket to one request, then one
// line for each value the route asks for. The client takes at most one line
// of an answer; the route ends, with the transmitter free, within its time
// limits whatever HamScope says.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "platform/comms/Dde.h"
#include "sending/DigitalRoutesInternal.h"
#include "sending/SendingState.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

namespace {

// HamScope's service: answers every request with the bytes it is given.
class FakeHamScope
{
public:
    FakeHamScope()
    {
        qputenv("XDG_RUNTIME_DIR", QDir::currentPath().toLocal8Bit());
        const QString name = platform::DdeServer::socketName(QStringLiteral("HamScope"), QStringLiteral("LogData"));
        QLocalServer::removeServer(name);
        FUZZ_CHECK(server_.listen(name));
        QObject::connect(&server_, &QLocalServer::newConnection, [this] {
            while (QLocalSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
                QObject::connect(s, &QLocalSocket::readyRead, s, [this, s] {
                    if (!s->canReadLine())
                        return;
                    s->readAll();
                    s->write(answer);
                    s->flush();
                    s->disconnectFromServer();
                });
            }
        });
    }
    QByteArray answer;

private:
    QLocalServer server_;
};

// The rest of the program as the route sees it, on a clock that moves
// with every look at it.
class Host : public sending::DigitalHost
{
public:
    explicit Host(fuzz::Input& in) : in_(in) {}
    double secondsOfDay() override { return tick(); }
    double monotonicSeconds() override { return tick(); }
    void doEvents() override { ++turns; }
    QString sendBoxText() override { return box_; }
    void setSendBoxText(const QString& text) override { box_ = text; }
    bool practiceTicked() override { return false; }
    QString insertTag(const QString& text, const QString&, bool) override { return text; }
    void rigCommand(const QString& name) override { keyed = name == QLatin1String("XSETALPHA"); }
    void toggleKeyTransmitter() override {}
    void focusBack() override {}
    bool activateWindow(const QString&) override { return in_.flag(); }
    bool activateTask(qint64) override { return in_.flag(); }
    bool typeKeys(const QString&) override { return in_.flag(); }
    void sstvOverlay(const QString&) override {}
    bool sstvPutPic() override { return true; }
    void sstvTransmit() override {}
    void sstvFakeRx() override {}
    double sstvModeSeconds() override { return 0; }
    void sstvStop() override {}
    void sstvShowTab2() override {}
    void modemTransmit(bool) override {}
    void modemQueue(const QString&) override {}
    int modemWaiting() override { return 0; }
    void modemDrop() override {}
    void modemPrepareStop() override {}
    QString modemSpeedText() override { return {}; }
    QString modemModeText() override { return {}; }
    bool remoteConnected() override { return false; }
    void remoteSendDigital(const QString&) override {}
    void echoBack(const QString&, const QString&) override {}
    // A line that is empty stands for no answer.
    std::optional<QString> ddeRequest(const QString&) override
    {
        const QByteArrayView line = in_.line();
        if (line.isEmpty())
            return std::nullopt;
        return fuzz::utf8(line);
    }
    bool ddePoke(const QString&, const QString&) override { return in_.flag(); }

    qsizetype turns = 0;
    bool keyed = false;

private:
    double tick()
    {
        now_ += 0.05;
        return now_;
    }
    fuzz::Input& in_;
    QString box_;
    double now_ = 1000;
};

} // namespace

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_ham_scope_link");
    static FakeHamScope* hamScope = new FakeHamScope;
    fuzz::Input in(data, size);

    // One request answered on the socket.
    hamScope->answer = in.line().toByteArray();
    const std::optional<QString> value =
        platform::ddeRequest(QStringLiteral("HamScope"), QStringLiteral("LogData"), QStringLiteral("PTT"), 1000);
    if (value)
        FUZZ_CHECK(!value->contains(u'\n'));

    // The route, HamScope's answers taken from the lines that follow.
    RttyPause = QStringLiteral("0");
    Host host(in);
    host.setSendBoxText(fuzz::utf8(in.line()));
    sending::digital::hamScopeRoute(QStringLiteral("CQ TEST DE K1ABC K"), 0.5, host);
    FUZZ_CHECK(DigitalSendingOn == 0 && SendingOn == 0);
    FUZZ_CHECK(host.turns < 20 * 1000 * 1000 / 50, QString::number(host.turns));
    StopSend = 0;
    CQLoopOn = 0;
    RttyPause.clear();
    return 0;
}
