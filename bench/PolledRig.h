#pragma once
// A rig for the figures that keep the rig window polling: a Kenwood on the
// far end of a pseudo-terminal that answers whatever the rig window sends
// as soon as it arrives, and the rig window set up to poll it.
#include "PtyPair.h"
#include "rig/RigSimulators.h"

#include "core/startup/StartupState.h"
#include "platform/comms/CommPort.h"
#include "rig/cat/RigState.h"
#include "rig/window/RIGform.h"

#include <QSocketNotifier>
#include <fcntl.h>
#include <memory>

namespace benchrig {

class PolledKenwood
{
public:
    PolledKenwood()
    {
        if (!pty_.ok())
            return;
        ::fcntl(pty_.master(), F_SETFL, ::fcntl(pty_.master(), F_GETFL) | O_NONBLOCK);
        notifier_ = std::make_unique<QSocketNotifier>(pty_.master(), QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
            char buf[4096];
            const ssize_t n = ::read(pty_.master(), buf, sizeof buf);
            if (n > 0) {
                polls_ += 1;
                pty_.write(sim_.feed(QByteArray(buf, static_cast<int>(n))));
                // The stand-in keeps every command it took for the tests
                // that read them; here they would only grow this process.
                sim_.commands.clear();
            }
        });
    }
    bool ok() const { return pty_.ok(); }
    QString device() const { return pty_.path(); }
    int reads() const { return polls_; }
    void tuneTo(uint64_t hz) { sim_.vfoA = hz; }

private:
    qvktest::PtyPair pty_;
    rigsim::KenwoodSimulator sim_;
    std::unique_ptr<QSocketNotifier> notifier_;
    int polls_ = 0;
};

// The rig window polling the Kenwood on that port, its own timer off (the
// figure runs its ticks), tuned to 14.025 MHz.
inline RIGform* pollKenwood(PolledKenwood& far, int port)
{
    platform::CommPort::mapDevice(port, far.device());
    RIGform* rig = ui::form<RIGform>();
    rig->Timer1->setEnabled(false);
    RigWindowActivated = kTrue;
    AutoPowerDone = 1;
    RigDef.RigType = QStringLiteral("Kenwood");
    RigDef.RigName = QStringLiteral("TS-2000");
    RigDef.SetFreq = QStringLiteral("FA<FREQ11>;");
    RigDef.GetFreq = QStringLiteral("FA;");
    RigDef.GetSMeter = QStringLiteral("SM0;");
    RigDef.ReadMode = QStringLiteral("IF;");
    RigNumber = QStringLiteral("1");
    rig->Rport->setText(QString::number(port));
    rig->MSComm1->close();
    rig->MSComm1->setCommPort(port);
    rig->MSComm1->open();
    rig->PollOn->show();
    rig->Shape2->show();
    far.tuneTo(14025000);
    return rig;
}

} // namespace benchrig
