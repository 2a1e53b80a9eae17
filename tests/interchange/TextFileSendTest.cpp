// Text files for the send box and the digital-mode modem: the names taken,
// the line limit, and the paced send with its budget per line, the
// operator's stop and the closing steps on every way out.
#include "TestSupport.h"

#include "interchange/TextFileSend.h"
#include "platform/Errors.h"

#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A modem whose queue empties at a set pace, on a clock that moves a set
// step for every reading.
class FakeModem : public textfile::ModemSendHost
{
public:
    double now = 3600;
    double step = 0.05;               // seconds per clock reading
    double secondsPerCharacter = 0.02; // how fast the queue empties
    int stopAtLine = -1;              // the operator stops during this line (from 0)
    int throwAtLine = -1;             // queueing this line fails with a run-time error
    bool throwOutOfLoop = false;      // the yield itself fails
    QStringList queued, forwarded, reports;
    QList<bool> transmit;
    bool sent = false;
    bool stop = false;
    int stopsCleared = 0;

    void setTransmit(bool on) override { transmit << on; }
    void queue(const QString& line) override
    {
        if (int(queued.size()) == throwAtLine) {
            queued << QString();
            throw platform::RuntimeError(5, QStringLiteral("modem refused"));
        }
        queued << line;
        drainsAt_ = now + secondsPerCharacter * double(line.size());
        if (int(queued.size()) - 1 == stopAtLine)
            stop = true;
    }
    int waiting() override { return now < drainsAt_ ? 1 : 0; }
    void markSent() override { sent = true; }
    void forward(const QString& line) override { forwarded << line; }
    bool stopRequested() override { return stop; }
    void clearStop() override
    {
        stop = false;
        ++stopsCleared;
    }
    double secondsSinceMidnight() override
    {
        now += step;
        return std::fmod(now, 86400.0);
    }
    void yield() override
    {
        if (throwOutOfLoop)
            throw std::runtime_error("event handler failed");
    }
    void report(const QString& description) override { reports << description; }

private:
    double drainsAt_ = 0;
};

TEST(TextFileNames, OnlyNamesHoldingTxtInOneCase)
{
    const std::pair<const char*, bool> cases[] = {
        {"notes.txt", true}, {"NOTES.TXT", true}, {"MYTXTNOTES.DAT", true}, {"NOTES.Txt", false}, {"notes.doc", false},
    };
    for (const auto& [name, accepted] : cases)
        EXPECT_EQ(textfile::acceptedName(QString::fromLatin1(name)), accepted) << name;
}

using TextFileReadTest = qvktest::ProgramFolderTest;

TEST_F(TextFileReadTest, LinesUpToTheLimit)
{
    QByteArray thousand;
    for (int i = 1; i <= 1000; ++i)
        thousand += "line " + QByteArray::number(i) + "\r\n";
    writeFile(QStringLiteral("a.txt"), thousand);
    writeFile(QStringLiteral("b.txt"), thousand + "one more\r\n");
    writeFile(QStringLiteral("c.txt"), "");
    writeFile(QStringLiteral("d.txt"), "caf\xe9\nno end");
    const textfile::Loaded a = textfile::readLines(path(QStringLiteral("a.txt")), textfile::kSendBoxLines);
    EXPECT_EQ(a.lines.size(), 1000);
    EXPECT_FALSE(a.more);
    EXPECT_EQ(a.lines.last(), QStringLiteral("line 1000"));
    const textfile::Loaded b = textfile::readLines(path(QStringLiteral("b.txt")), textfile::kSendBoxLines);
    EXPECT_EQ(b.lines.size(), 1000);
    EXPECT_TRUE(b.more);
    EXPECT_TRUE(textfile::readLines(path(QStringLiteral("c.txt")), 10).lines.isEmpty());
    EXPECT_EQ(textfile::readLines(path(QStringLiteral("d.txt")), 10).lines,
              (QStringList{QStringLiteral("caf\u00e9"), QStringLiteral("no end")}));
    EXPECT_THROW(textfile::readLines(path(QStringLiteral("missing.txt")), 10), platform::RuntimeError);
}

TEST(TextFileModemSend, EveryLineGoesOutWithACarriageReturn)
{
    FakeModem modem;
    EXPECT_EQ(textfile::sendLines({QStringLiteral("CQ CQ DE W1AW"), QString(), QStringLiteral("K")}, modem),
              textfile::SendEnd::Done);
    EXPECT_EQ(modem.queued, (QStringList{"CQ CQ DE W1AW\r", "   \r", "K\r"}));
    EXPECT_EQ(modem.forwarded, modem.queued);
    EXPECT_EQ(modem.transmit, (QList<bool>{true, false}));
    EXPECT_TRUE(modem.sent);
}

TEST(TextFileModemSend, EndsAndSwitchesTransmitOffEveryWay)
{
    struct Case
    {
        const char* what;
        double secondsPerCharacter;
        int stopAtLine;
        bool yieldFails;
        QStringList lines;
        int queued;
        textfile::SendEnd end;
        bool raises;
    } cases[] = {
        {"an empty file", 0.1, -1, false, {}, 0, textfile::SendEnd::Done, false},
        // 0.55 s a character is the budget: a modem slower than that runs out of it.
        {"a line over its budget", 0.7, -1, false, {"ABCDEFGHIJ", "next"}, 1, textfile::SendEnd::OverBudget, false},
        // A one-character line's budget (1.1 s) barely covers the settle second.
        {"one character, slow queue", 0.2, -1, false, {"K", "next"}, 1, textfile::SendEnd::OverBudget, false},
        {"the operator's stop", 0.1, 1, false, {"one", "two", "three"}, 2, textfile::SendEnd::Stopped, false},
        {"a failure while waiting", 0.1, -1, true, {"one", "two"}, 1, textfile::SendEnd::Done, true},
    };
    for (const Case& c : cases) {
        FakeModem modem;
        modem.secondsPerCharacter = c.secondsPerCharacter;
        modem.stopAtLine = c.stopAtLine;
        modem.throwOutOfLoop = c.yieldFails;
        if (c.raises) {
            EXPECT_THROW(textfile::sendLines(c.lines, modem), std::runtime_error) << c.what;
        } else {
            EXPECT_EQ(textfile::sendLines(c.lines, modem), c.end) << c.what;
        }
        EXPECT_EQ(modem.queued.size(), c.queued) << c.what;
        EXPECT_EQ(modem.transmit, (QList<bool>{true, false})) << c.what;
        EXPECT_TRUE(modem.sent) << c.what;
        if (c.end != textfile::SendEnd::Done) {
            EXPECT_EQ(modem.stopsCleared, 1) << c.what;
        }
    }
}

TEST(TextFileModemSend, AFailedLineIsReportedAndTheSendGoesOn)
{
    FakeModem modem;
    modem.throwAtLine = 1;
    EXPECT_EQ(textfile::sendLines({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, modem),
              textfile::SendEnd::Done);
    EXPECT_EQ(modem.reports, QStringList{QStringLiteral("modem refused")});
    EXPECT_EQ(modem.forwarded, (QStringList{"a\r", "c\r"}));
}

TEST(TextFileModemSend, OverMidnightTheWaitGoesOnUntilTwentySecondsPast)
{
    // The line goes out just before midnight: once the clock has restarted
    // the budget can not run out, and the wait lasts until 20 s past.
    FakeModem modem;
    modem.now = 86399;
    modem.step = 0.5;
    EXPECT_EQ(textfile::sendLines({QStringLiteral("A")}, modem), textfile::SendEnd::Done);
    EXPECT_GE(std::fmod(modem.now, 86400.0), 20.0);
    EXPECT_LT(std::fmod(modem.now, 86400.0), 22.0);
}

} // namespace
