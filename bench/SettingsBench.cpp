// The main window's settings: reading every key of a 2,000-line settings file
// with Kestrion.Initialize's reader, and one Kestrion.SaveInit rewrite of it.
#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "platform/CurrentFolder.h"
#include "ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A settings file of 2,000 lines: the main window's keys with values, the
// 300 frequency memories, and the keys of other windows.
QByteArray settingsFile()
{
    QFile initial(QStringLiteral(QVK_DATA_DIR "/Kestrion.III"));
    QByteArray out;
    int lines = 0;
    if (initial.open(QIODevice::ReadOnly)) {
        for (QByteArray line : initial.readAll().split('\n')) {
            line = line.trimmed();
            if (line.isEmpty())
                continue;
            if (line.startsWith("MYCALL="))
                line = "MYCALL=K1ABC";
            if (line.startsWith("USEDATABASE="))
                line = "USEDATABASE=BENCH.LG";
            if (line.startsWith("CWOFFSET="))
                line = "CWOFFSET= 1000";
            out += line + "\r\n";
            ++lines;
        }
    }
    for (const char* family : {"MEMORY", "MEMMODE", "MEMNOTE"})
        for (int n = 1; n <= 100; ++n, ++lines)
            out += QByteArray(family) + QByteArray::number(n) + "=14" + QByteArray::number(n) + ".50\r\n";
    for (int n = 0; lines < 2000; ++n, ++lines)
        out += "RIG " + QByteArray::number(n % 9) + " OPTION" + QByteArray::number(n) + "=some value " +
               QByteArray::number(n) + "\r\n";
    return out;
}

class SettingsFixture
{
public:
    SettingsFixture()
    {
        previous_ = QDir::currentPath();
        platform::setCurrentFolder(dir_.path());
        QFile f(QStringLiteral("KESTRION.INI"));
        f.open(QIODevice::WriteOnly);
        f.write(settingsFile());
        f.close();
        QFile log(QStringLiteral("BENCH.LG"));
        log.open(QIODevice::WriteOnly);
        // The main window without its start-up.
        ShuttingDown = kTrue;
        window = ui::form<Kestrion>();
        ShuttingDown = kFalse;
    }
    ~SettingsFixture()
    {
        ui::resetForms();
        platform::setCurrentFolder(previous_);
    }
    Kestrion* window;

private:
    QTemporaryDir dir_;
    QString previous_;
    ui::ScriptedDialogs dialogs_;
};

void BM_InitializeReader(benchmark::State& state)
{
    SettingsFixture f;
    for (auto _ : state)
        f.window->Initialize(QStringLiteral("SPEED"));
    benchmark::DoNotOptimize(OwnCall);
    state.SetItemsProcessed(state.iterations() * 2000);
    state.SetLabel("2000 lines");
}
BENCHMARK(BM_InitializeReader)->Unit(benchmark::kMicrosecond);

void BM_SaveInitRewrite(benchmark::State& state)
{
    SettingsFixture f;
    f.window->Initialize(QStringLiteral("SPEED"));
    for (auto _ : state)
        f.window->SaveInit(QString());
    state.SetItemsProcessed(state.iterations() * 2000);
    state.SetLabel("2000 lines, flushed to disk");
}
BENCHMARK(BM_SaveInitRewrite)->Unit(benchmark::kMicrosecond);

} // namespace
