// Cost of one received character in the digital-mode window with a receive
// window already holding its 5,000 lines (and received lines of 30 characters)
// and a master call list of 30,000
// calls: the routing, the receive window, the call recognition and, at each
// word end, the MASTER.MDB look-up over the window's open connection.
#include "modes/ModeWindows.h"
#include "modes/ModesState.h"
#include "modes/ScriptedModem.h"
#include "platform/CurrentFolder.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

class DigitalBenchWindow
{
public:
    static DigitalBenchWindow& instance()
    {
        static DigitalBenchWindow w;
        return w;
    }
    QVKVARIF* window = nullptr;

private:
    DigitalBenchWindow()
    {
        platform::setCurrentFolder(dir_.path());
        platform::Database db(QStringLiteral("MASTER.MDB"), {.create = true});
        db.execute(QStringLiteral("CREATE TABLE CALL (Call TEXT COLLATE NOCASE)"));
        db.execute(QStringLiteral("CREATE INDEX CallIndex ON CALL (Call)"));
        db.BeginTrans();
        for (int i = 0; i < 30000; ++i)
            db.execute(QStringLiteral("INSERT INTO CALL (Call) VALUES (?)"), {QStringLiteral("K%1AB").arg(i)});
        db.CommitTrans();
        db.close();
        ModemControl::setBackendFactory([] { return std::make_unique<ScriptedModem>(); });
        window = ui::form<QVKVARIF>();
        window->Form_Activate();
        for (int i = 0; i < 5000; ++i)
            window->RxWindow[0]->appendPlainText(QStringLiteral("CQ CQ DE K%1AB K%1AB PSE K").arg(i));
    }
    QTemporaryDir dir_;
};

void BM_ReceivedCharacter(benchmark::State& state)
{
    QVKVARIF* w = DigitalBenchWindow::instance().window;
    const QString text = QStringLiteral("UR 599 K12345AB TU DE W1XYZ K\r");
    qsizetype at = 0;
    for (auto _ : state) {
        emit w->MMVARI.rxText(0, text.mid(at, 1));
        at = (at + 1) % text.size();
    }
    state.counters["lines"] = w->RxWindow[0]->document()->blockCount();
}
BENCHMARK(BM_ReceivedCharacter)->Unit(benchmark::kMicrosecond);

} // namespace
