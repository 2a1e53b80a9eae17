// The scan alert e-mail against a real SMTP server (aiosmtpd) on loopback
// that requires STARTTLS before the log-in, with the test's own certificate.
#include "rig/RigTestSupport.h"

#include "platform/comms/Mail.h"
#include "rig/scan/SendMailStuff.h"
#include "rig/scan/SetScanF.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <curl/curl.h>

namespace {

using rigtest::LoadedRigTest;

// QProcess gets an absolute path, so the PATH of the test run does not matter. haveSink() tries
// the same interpreter that later runs the server script.
const QString Python = QStringLiteral("/usr/bin/python3");

// A free loopback port (nothing listens on it when this returns).
quint16 freePort()
{
    QTcpServer probe;
    // Port 0 lets the system choose a free port, which serverPort() then reports. The socket
    // closes when `probe` goes out of scope, so the number can be given to the sink or used as a
    // port that refuses connections.
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The mail server process and the events it reports.
class SmtpSink
{
public:
    // The last two arguments are the user and password that the tests treat as the correct ones.
    // The result is true only once the script has reported "ready", so a test that got true can
    // send mail straight away.
    bool start(const QString& mode)
    {
        port = freePort();
        server.setProgram(Python);
        // The script's error output goes to the test's own, which keeps the channel read by
        // waitFor() free for the JSON lines, one event to a line.
        server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server.setArguments({qvktest::fixture(QStringLiteral("smtp_sink.py")), QString::number(port), mode,
                             qvktest::fixture(QStringLiteral("tls/loopback-cert.pem")),
                             qvktest::fixture(QStringLiteral("tls/loopback-key.pem")), QStringLiteral("scanner"),
                             QStringLiteral("right")});
        server.start();
        if (!server.waitForStarted(5000))
            return false;
        return waitFor([](const QList<QJsonObject>& e) {
            return std::any_of(e.begin(), e.end(), [](const QJsonObject& o) { return o[QStringLiteral("event")] == QLatin1String("ready"); });
        });
    }
    ~SmtpSink()
    {
        // Closing the script's input comes first and leaves it 3 s to end by itself. After a kill
        // the second wait lets the process finish before the QProcess member is destroyed.
        server.closeWriteChannel();
        if (!server.waitForFinished(3000))
            server.kill();
        server.waitForFinished(3000);
    }
    // Reads events until the condition holds (at most 5 s).
    bool waitFor(const std::function<bool(const QList<QJsonObject>&)>& done)
    {
        QElapsedTimer waited;
        waited.start();
        // The condition sees the whole history and is tested before any reading, so events that
        // arrived earlier count and a condition already met returns at once. The 5 s are checked
        // between reads of at most 100 ms each.
        while (!done(events)) {
            if (waited.elapsed() > 5000)
                return false;
            server.waitForReadyRead(100);
            // Only complete lines are parsed. Half a line stays in the process buffer until a
            // later pass finds the rest of it.
            while (server.canReadLine())
                events << QJsonDocument::fromJson(server.readLine()).object();
        }
        return true;
    }
    // A client said EHLO and every one that did has gone: all they did is
    // in `events`.
    bool settle()
    {
        return waitFor([](const QList<QJsonObject>& e) {
            // A set, so a peer that says EHLO again after STARTTLS still needs just one "closed".
            // For example, ehlo 1, ehlo 1, closed 1 leaves it empty. `any` keeps the empty set
            // before the first client from counting as settled.
            QSet<int> open;
            bool any = false;
            for (const QJsonObject& o : e) {
                const int peer = o[QStringLiteral("peer")].toInt();
                if (o[QStringLiteral("event")] == QLatin1String("ehlo"))
                    open.insert(peer), any = true;
                else if (o[QStringLiteral("event")] == QLatin1String("closed"))
                    open.remove(peer);
            }
            return any && open.isEmpty();
        });
    }
    QList<QJsonObject> of(const char* event) const
    {
        // Filters what has been read so far and reads nothing itself, so settle() has to come
        // first for the counts to be final.
        QList<QJsonObject> out;
        for (const QJsonObject& o : events)
            if (o[QStringLiteral("event")] == QLatin1String(event))
                out << o;
        return out;
    }
    QProcess server;
    quint16 port = 0;
    QList<QJsonObject> events;
};

bool haveSink()
{
    QProcess probe;
    probe.start(Python, {QStringLiteral("-c"), QStringLiteral("import aiosmtpd")});
    // waitForFinished() is also false when the interpreter cannot be started, so the exit code is
    // looked at only for a process that really ran. A failed import ends with a code other than 0.
    return probe.waitForFinished(10000) && probe.exitCode() == 0;
}

class ScanAlertMailTest : public LoadedRigTest
{
protected:
    void SetUp() override
    {
        LoadedRigTest::SetUp();
        // The skip leaves SetUp here and the test body does not run, but TearDown still does. It
        // must therefore cope with a scan window that was never opened.
        if (!haveSink())
            GTEST_SKIP() << "python3-aiosmtpd is not installed";
        // With the timer off, ticks come only from the tests' own calls of Timer1_Timer(), so
        // their number is exact.
        rig->Timer1->setEnabled(false);
        rig->Show();
        // The lambda reads `peak` at each call, so a test changes the level between two ticks by
        // assigning the member.
        rig->levelPeak = [this] { return peak; };
        // The same certificate file is handed to the sink in start(), which lets the client verify
        // a server that no public authority vouches for.
        platform::mail::MailCaFile = qvktest::fixture(QStringLiteral("tls/loopback-cert.pem"));
    }
    void TearDown() override
    {
        ui::unload<SetScanF>();
        LoadedRigTest::TearDown();
    }
    // Tests that call SendMail() directly need this too: its arguments carry user, password,
    // recipient, subject and text, while the server and the sender come from the fields filled
    // here.
    SetScanF* scanWindow(quint16 port, const QString& password = QStringLiteral("right"))
    {
        rig->Command37_MouseDown(1);
        SetScanF* scan = ui::form<SetScanF>();
        scan->EmailAddress->setText(QStringLiteral("op@example.org"));
        scan->EmailUser->setText(QStringLiteral("scanner"));
        scan->EmailPassword->setText(password);
        scan->EmailSubject->setText(QStringLiteral("Band open"));
        scan->SmtpServerHost->setText(QStringLiteral("127.0.0.1:") + QString::number(port));
        scan->AlertSenderAddress->setText(QStringLiteral("station@example.org"));
        scan->SendAlert->setValue(1);
        scan->Slider1->setValue(30);
        scan->Slider2->setValue(1);
        return scan;
    }
    void quietDial(const QString& text)
    {
        // With signals blocked, the new text does not set off whatever is connected to the
        // frequency display. The text itself is what the mail quotes later.
        rig->FreqDisp->blockSignals(true);
        rig->FreqDisp->setText(text);
        rig->FreqDisp->blockSignals(false);
    }
    int peak = 0;
    ui::ScriptedDialogs dialogs;
};

TEST_F(ScanAlertMailTest, ThirtyTicksOfOneSignalSendOneMailAsTheScanWindowSaysOverTls)
{
    SmtpSink sink;
    ASSERT_TRUE(sink.start(QStringLiteral("tls")));
    SetScanF* scan = scanWindow(sink.port);
    quietDial(QStringLiteral("7012.50"));
    scan->Command4_Click();
    peak = 90;
    // The level stays at 90 for the whole loop, so the 30 ticks are one unbroken signal and may
    // cause one mail only.
    for (int tick = 0; tick < 30; ++tick)
        rig->Timer1_Timer();
    ASSERT_TRUE(sink.settle());
    const QList<QJsonObject> messages = sink.of("message");
    ASSERT_EQ(messages.size(), 1);
    const QList<QJsonObject> auths = sink.of("auth");
    ASSERT_EQ(auths.size(), 1);
    EXPECT_TRUE(auths[0][QStringLiteral("tls")].toBool());
    EXPECT_TRUE(auths[0][QStringLiteral("ok")].toBool());
    EXPECT_EQ(messages[0][QStringLiteral("mail_from")].toString(), QStringLiteral("station@example.org"));
    EXPECT_EQ(messages[0][QStringLiteral("rcpt_tos")].toArray().first().toString(), QStringLiteral("op@example.org"));
    // The line break put in front lets the first header match too. Each pattern can then demand a
    // line start and cannot match in the middle of another line.
    const QString data = QStringLiteral("\r\n") + messages[0][QStringLiteral("data")].toString();
    EXPECT_TRUE(data.contains(QStringLiteral("\r\nFrom: station@example.org\r\n"))) << data.toStdString();
    EXPECT_TRUE(data.contains(QStringLiteral("\r\nTo: op@example.org\r\n"))) << data.toStdString();
    EXPECT_TRUE(data.contains(QStringLiteral("\r\nSubject: Band open\r\n"))) << data.toStdString();
    EXPECT_TRUE(data.contains(QStringLiteral("Content-Type: text/html"))) << data.toStdString();
    // The empty line ends the headers, so this pins the text as the very start of the body.
    EXPECT_TRUE(data.contains(QStringLiteral("\r\n\r\nSignal received on Freq 7012.50\r\n"))) << data.toStdString();
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(ScanAlertMailTest, TheBodyGoesOutUnchanged)
{
    SmtpSink sink;
    ASSERT_TRUE(sink.start(QStringLiteral("tls")));
    scanWindow(sink.port);
    // The mail goes out as text/html, where these characters are markup. The test pins that they
    // are not escaped on the way.
    const QString body = QStringLiteral("Signal received from <VK6RBP> & K6FO");
    EXPECT_EQ(SendMailStuff::SendMail(QStringLiteral("scanner"), QStringLiteral("right"), QStringLiteral("op@example.org"),
                                      QStringLiteral("Beacon"), body),
              0);
    ASSERT_TRUE(sink.settle());
    ASSERT_EQ(sink.of("message").size(), 1);
    EXPECT_TRUE(sink.of("message")[0][QStringLiteral("data")].toString().contains(body));
}

TEST_F(ScanAlertMailTest, AWrongPasswordIsToldAndTheNextSignalTriesAgain)
{
    SmtpSink sink;
    ASSERT_TRUE(sink.start(QStringLiteral("tls")));
    SetScanF* scan = scanWindow(sink.port, QStringLiteral("wrong"));
    scan->Command2_Click(); // the meter runs
    // One answer is for the mail that the ticks send, the other for the direct SendMail() call
    // below.
    dialogs.answer(ui::vbOK).answer(ui::vbOK);
    peak = 90;
    for (int tick = 0; tick < 5; ++tick)
        rig->Timer1_Timer();
    // Five ticks at level 90 give one prompt: a failed mail is not tried again while the same
    // signal lasts.
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts()[0].startsWith(QStringLiteral("Mail Error: "))) << dialogs.prompts()[0].toStdString();
    EXPECT_NE(SendMailStuff::SendMail(QStringLiteral("scanner"), QStringLiteral("wrong"), QStringLiteral("op@example.org"),
                                      QStringLiteral("x"), QStringLiteral("y")),
              0);
    EXPECT_EQ(dialogs.prompts().size(), 2);
    scan->EmailPassword->setText(QStringLiteral("right"));
    // One tick at level 0 ends the signal, so the following tick at 90 counts as a new one and
    // mails with the corrected password.
    peak = 0;
    rig->Timer1_Timer();
    peak = 90;
    rig->Timer1_Timer();
    ASSERT_TRUE(sink.settle());
    EXPECT_EQ(sink.of("message").size(), 1);
    // The log-ins are the scan's failed one, the direct call's failed one and the one that
    // succeeded.
    EXPECT_EQ(sink.of("auth").size(), 3);
}

TEST_F(ScanAlertMailTest, AServerWithoutStarttlsNeverHearsTheLogIn)
{
    SmtpSink sink;
    ASSERT_TRUE(sink.start(QStringLiteral("plain")));
    scanWindow(sink.port);
    dialogs.answer(ui::vbOK);
    const int error = SendMailStuff::SendMail(QStringLiteral("scanner"), QStringLiteral("right"),
                                              QStringLiteral("op@example.org"), QStringLiteral("x"), QStringLiteral("y"));
    // SendMail() hands back curl's own code, here the one for TLS that was demanded but could not
    // be had.
    EXPECT_EQ(error, CURLE_USE_SSL_FAILED);
    ASSERT_TRUE(sink.settle());
    EXPECT_EQ(sink.of("ehlo").size(), 1);
    EXPECT_TRUE(sink.of("auth").isEmpty());
    EXPECT_TRUE(sink.of("message").isEmpty());
    // value(0) gives an empty string when there was no prompt, so the check fails instead of
    // reading past the list.
    EXPECT_TRUE(dialogs.prompts().value(0).startsWith(QStringLiteral("Mail Error: ")));
}

// The text of a header's encoded words, read back as a mail reader does.
QString decodedHeader(const QByteArray& header)
{
    QByteArray out;
    for (const QByteArray& word : header.split(' ')) {
        // One word that is not encoded makes the whole header count as plain text; a mixture is
        // not decoded.
        if (!word.startsWith("=?UTF-8?B?") || !word.endsWith("?="))
            return QString::fromLatin1(header);
        out += QByteArray::fromBase64(word.mid(10, word.size() - 12));
    }
    return QString::fromUtf8(out);
}

// It needs neither fixture nor server, so it also runs where aiosmtpd is not installed.
TEST(MailHeaderTest, ASubjectBeyondAsciiGoesOutInEncodedWords)
{
    const QString cases[] = {
        QStringLiteral("Band open"),
        QStringLiteral("Signal on 20 m \u2013 \u00e9t\u00e9"),
        QString::fromUtf8("\xF0\x9D\x84\x9E music and \xE2\x9C\x93 marks, long enough to need more than one word of "
                          "the encoding in the header \xC3\xA4\xC3\xB6\xC3\xBC"),
    };
    EXPECT_EQ(platform::mail::headerText(cases[0]), QByteArray("Band open"));
    for (const QString& subject : cases) {
        const QByteArray header = platform::mail::headerText(subject);
        EXPECT_EQ(decodedHeader(header), subject);
        for (const QByteArray& word : header.split(' ')) {
            if (word.startsWith("=?")) {
                // 75 is the mail standard's limit for one encoded word. Less the 12 characters of
                // marks, 63 remain, which hold 60 of base64, or 45 bytes of UTF-8.
                EXPECT_LE(word.size(), 75);
            }
        }
        for (char c : header)
            EXPECT_TRUE(c >= 32 && c < 127);
    }
    EXPECT_GT(platform::mail::headerText(cases[2]).count("=?UTF-8?B?"), 1);
}

TEST_F(ScanAlertMailTest, AnAccentedSubjectReachesTheServerEncoded)
{
    SmtpSink sink;
    ASSERT_TRUE(sink.start(QStringLiteral("tls")));
    SetScanF* scan = scanWindow(sink.port);
    scan->EmailSubject->setText(QStringLiteral("Bande ouverte \u00e0 20 m"));
    ASSERT_EQ(SendMailStuff::SendMail(scan->EmailUser->text(), scan->EmailPassword->text(), scan->EmailAddress->text(),
                       scan->EmailSubject->text(), QStringLiteral("x")),
              0);
    ASSERT_TRUE(sink.settle());
    const QList<QJsonObject> messages = sink.of("message");
    ASSERT_EQ(messages.size(), 1);
    const QString data = messages[0][QStringLiteral("data")].toString();
    const qsizetype at = data.indexOf(QStringLiteral("Subject: "));
    ASSERT_GE(at, 0) << data.toStdString();
    // The value starts 9 characters on, after "Subject: ", and runs to the next CR. This subject
    // has 21 bytes, so it fits in a single encoded word of 40 characters.
    const QString header = data.mid(at + 9, data.indexOf(u'\r', at) - at - 9);
    EXPECT_TRUE(header.startsWith(QStringLiteral("=?UTF-8?B?"))) << header.toStdString();
    EXPECT_EQ(decodedHeader(header.toLatin1()), QStringLiteral("Bande ouverte \u00e0 20 m"));
}

TEST_F(ScanAlertMailTest, AClosedPortAndALineBreakInAFieldFailAtOnce)
{
    platform::mail::Message m;
    m.server = QStringLiteral("127.0.0.1:") + QString::number(freePort());
    m.user = QStringLiteral("scanner");
    m.password = QStringLiteral("right");
    m.from = QStringLiteral("station@example.org");
    m.to = QStringLiteral("op@example.org");
    m.subject = QStringLiteral("Band open");
    m.htmlBody = QStringLiteral("y");
    EXPECT_EQ(platform::mail::send(m).error, CURLE_COULDNT_CONNECT);
    // Written out as it stands, this value would end its own header line and start a Bcc header.
    const QString injected = QStringLiteral("x\r\nBcc: other@example.org");
    for (QString platform::mail::Message::*field :
         {&platform::mail::Message::subject, &platform::mail::Message::to, &platform::mail::Message::from}) {
        // A fresh copy for each field, so that just one of the three is bad at a time.
        platform::mail::Message bad = m;
        bad.*field = injected;
        const platform::mail::Result r = platform::mail::send(bad);
        // The port is still the closed one, yet the error differs from the one above: the field is
        // refused before any connection is tried.
        EXPECT_EQ(r.error, CURLE_BAD_FUNCTION_ARGUMENT);
        EXPECT_TRUE(r.description.contains(QStringLiteral("line break")));
    }
}

} // namespace
