#include "interchange/TextFileSend.h"

#include "platform/Errors.h"
#include "platform/Files.h"

#include <QFile>
#include <exception>

namespace textfile {

namespace {

constexpr double kSecondsPerCharacter = 0.55;
constexpr double kSettleSeconds = 1.0;
constexpr double kMidnightGuard = 20.0;

// Ends the modem's file whichever way the send is left.
class Closing
{
public:
    explicit Closing(ModemSendHost& host) : host_(host) {}
    ~Closing()
    {
        try {
            host_.markSent();
        } catch (...) {
        }
        try {
            host_.setTransmit(false);
        } catch (...) {
        }
    }
    Closing(const Closing&) = delete;
    Closing& operator=(const Closing&) = delete;

private:
    ModemSendHost& host_;
};

} // namespace

bool acceptedName(const QString& name)
{
    return name.contains(QLatin1String("txt")) || name.contains(QLatin1String("TXT"));
}

Loaded readLines(const QString& path, int limit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw platform::RuntimeError(platform::err::FileNotFound, file.errorString());
    Loaded out;
    while (!file.atEnd()) {
        if (out.lines.size() >= limit) {
            out.more = true;
            break;
        }
        QByteArray line = file.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        out.lines << platform::fromFileText(line);
    }
    return out;
}

SendEnd sendLines(const QStringList& lines, ModemSendHost& host)
{
    Closing closing(host);
    host.setTransmit(true);
    for (const QString& line : lines) {
        const QString text = (line.isEmpty() ? QStringLiteral("   ") : line) + QLatin1Char('\r');
        try {
            host.queue(text);
            host.forward(text);
        } catch (const std::exception& e) {
            host.report(QString::fromStdString(e.what()));
        }
        const double budget = double(text.size()) * kSecondsPerCharacter;
        const double start = host.secondsSinceMidnight();
        double settle = start + kSettleSeconds;
        for (;;) {
            const double now = host.secondsSinceMidnight();
            const bool busy = host.waiting() > 0;
            if (!(now < settle || busy))
                break;
            if (now < kMidnightGuard || busy)
                settle = now + kSettleSeconds;
            const bool stop = host.stopRequested();
            if (start + budget < now || stop) {
                host.clearStop();
                return stop ? SendEnd::Stopped : SendEnd::OverBudget;
            }
            host.yield();
        }
    }
    return SendEnd::Done;
}

} // namespace textfile
