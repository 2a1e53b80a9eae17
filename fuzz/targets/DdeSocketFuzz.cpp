// The local socket that stands in for DDE: the main window's service takes
// execute commands ("MODE USB", "FREQ 14025000") and request and poke lines
// from outside programs. The input is what an outside program writes on the
// socket; a request of the target's own is sent after it, and its answer
// must come (or the server must end a connection that broke the protocol).
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "core/Kestrion.h"
#include "platform/comms/Dde.h"

#include <QDir>
#include <QEventLoop>
#include <QLocalSocket>
#include <QTimer>

namespace {

constexpr const char* EndItem = "qvk-fuzz-end";

Kestrion& window()
{
    static Kestrion* k = [] {
        // The socket lies in the runtime folder: this process's own.
        qputenv("XDG_RUNTIME_DIR", QDir::currentPath().toLocal8Bit());
        auto* w = new Kestrion;
        w->INITDDE();
        FUZZ_CHECK(w->DdeService && w->DdeService->isListening());
        w->DdeService->onRequest = [](const QString& item) -> std::optional<QString> {
            if (item == QLatin1String(EndItem))
                return QStringLiteral("end");
            return item.size() % 2 ? std::optional<QString>(item) : std::nullopt;
        };
        w->DdeService->onPoke = [](const QString& item, const QString&) { return item.size() % 2 == 1; };
        return w;
    }();
    return *k;
}

} // namespace

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_dde_socket");
    Kestrion& k = window();
    QLocalSocket client;
    client.connectToServer(k.DdeService->serverName());
    FUZZ_CHECK(client.waitForConnected(1000));
    QByteArray bytes = fuzz::bytesOf(data, size).toByteArray();
    bytes += QByteArrayLiteral("\n\x1bREQUEST\t") + EndItem + '\n';
    client.write(bytes);

    // Events run until the last answer came or the server hung up.
    bool ended = false;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&client, &QLocalSocket::disconnected, &loop, [&] {
        ended = true;
        loop.quit();
    });
    QByteArray answers;
    QObject::connect(&client, &QLocalSocket::readyRead, &loop, [&] {
        answers += client.readAll();
        if (answers.endsWith("+end\n"))
            loop.quit();
    });
    limit.start(5000);
    if (client.state() == QLocalSocket::ConnectedState)
        loop.exec();
    FUZZ_CHECK(ended || answers.endsWith("+end\n"), QString::fromLatin1(answers.right(64)));
    // Every answer is one line: "+" with a value, or "-".
    for (const QByteArray& line : answers.split('\n'))
        FUZZ_CHECK(line.isEmpty() || line.startsWith('+') || line == "-");
    client.abort();
    // The server's side of the connection goes as well.
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
