#include "core/startup/EndSignals.h"

#include "core/Kestrion.h"

#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int endSignalPipe[2] = {-1, -1};
QPointer<QSocketNotifier> endSignalReader;

void onEndSignal(int)
{
    const char c = 1;
    [[maybe_unused]] ssize_t n = ::write(endSignalPipe[1], &c, 1);
}

} // namespace

namespace endsignals {

bool install(QObject* parent)
{
    if (endSignalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, endSignalPipe) != 0)
        return false;
    delete endSignalReader.data();
    endSignalReader = new QSocketNotifier(endSignalPipe[0], QSocketNotifier::Read, parent);
    QObject::connect(endSignalReader.data(), &QSocketNotifier::activated, endSignalReader.data(), [] {
        char c;
        [[maybe_unused]] ssize_t n = ::read(endSignalPipe[0], &c, 1);
        if (Kestrion* k = ui::ifLoaded<Kestrion>())
            k->EndOnRequest();
    });
    std::signal(SIGTERM, onEndSignal);
    std::signal(SIGINT, onEndSignal);
    std::signal(SIGHUP, onEndSignal);
    return true;
}

void restore()
{
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
    delete endSignalReader.data();
    for (int& fd : endSignalPipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

} // namespace endsignals
