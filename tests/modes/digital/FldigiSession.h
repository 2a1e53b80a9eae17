#pragma once
// fldigi as the program's peer in the tests and benchmarks: on an X display
// and a sound server of the session's own (Xvfb; the sound server session of
// platform/sound/SoundServerSession.h), with a seeded configuration folder
// that skips its first-run wizard, and its own XML-RPC port. A second fldigi
// may be started on the same sound server (a far station that hears what the
// first one sends). Without fldigi, Xvfb or PulseAudio, or when one of them
// does not come up, error() says why.
#include "OwnDisplay.h"
#include "platform/sound/SoundServerSession.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace qvktest {

inline quint16 freeTcpPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

class FldigiSession : public SoundServerSession
{
public:
    FldigiSession()
    {
        if (!error().isEmpty())
            return;
        for (const char* program : {"fldigi", "Xvfb"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty()) {
                fail(QStringLiteral("%1 is not installed (scripts/install-deps.sh installs it)")
                         .arg(QString::fromLatin1(program)));
                return;
            }
        display_ = startOwnDisplay(xvfb_, QStringLiteral("1024x768x24"));
        if (display_.isEmpty())
            fail(QStringLiteral("no X display could be started"));
    }
    ~FldigiSession() override
    {
        for (auto it = fldigis_.rbegin(); it != fldigis_.rend(); ++it)
            stop(**it);
        stop(xvfb_);
    }

    // Starts an fldigi of the session, on a configuration folder of its own
    // named `name`, and returns its XML-RPC port (0 when the session does not
    // stand). Started under a name of its own: the program asks whether an
    // operator's fldigi runs, and this one must not answer it.
    quint16 startFldigi(const QString& name, const QByteArray& extraSettings = {})
    {
        if (!error().isEmpty())
            return 0;
        const QString config = folder() + u'/' + name;
        QDir().mkpath(config);
        QFile def(config + QStringLiteral("/fldigi_def.xml"));
        def.open(QIODevice::WriteOnly);
        def.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FLDIGI_DEFS>\n<MYCALL>N0CALL</MYCALL>\n"
                  "<AUDIOIO>2</AUDIOIO>\n" +
                  extraSettings + "</FLDIGI_DEFS>\n");
        def.close();
        const quint16 port = freeTcpPort();
        QProcessEnvironment e = environment();
        e.insert(QStringLiteral("DISPLAY"), display_);
        // fldigi asks the sound server for a playback buffer of about 30 ms:
        // a busy machine that holds it back longer than that (a turn of the
        // scheduler, a page fault, the whole machine paused) leaves a gap in
        // what it sends, which the far station reads as a garbled character.
        // About 150 ms queued outlasts such stalls, and stays well inside
        // the idle tail fldigi sends after the text: at the end of a
        // transmission fldigi throws away what is still queued (past 500 ms
        // queued, the last character of an RTTY line went with it).
        e.insert(QStringLiteral("PULSE_LATENCY_MSEC"), QStringLiteral("300"));
        auto fldigi = std::make_unique<QProcess>();
        fldigi->setProcessEnvironment(e);
        const QString program = folder() + u'/' + name + QStringLiteral("-peer");
        QFile::link(QStandardPaths::findExecutable(QStringLiteral("fldigi")), program);
        fldigi->start(program, {QStringLiteral("--config-dir"), config, QStringLiteral("--xmlrpc-server-address"),
                                QStringLiteral("127.0.0.1"), QStringLiteral("--xmlrpc-server-port"),
                                QString::number(port), QStringLiteral("--arq-server-port"),
                                QString::number(freeTcpPort())});
        fldigis_.push_back(std::move(fldigi));
        return port;
    }

private:
    QProcess xvfb_;
    std::vector<std::unique_ptr<QProcess>> fldigis_;
    QString display_;
};

} // namespace qvktest
