#include "BenchMain.h"
#include "core/startup/StationSettings.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QSet>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// A dialog that no figure answers is cancelled at once and named on the
// error output (once per text), instead of waiting for an operator who is
// not there.
struct BenchUnexpectedDialogs : ui::DialogProvider
{
    ui::DialogAnswer show(const ui::DialogRequest& r) override
    {
        if (!said.contains(r.prompt)) {
            said.insert(r.prompt);
            std::fprintf(stderr, "qvk_bench: a dialog no figure answers, cancelled: %s\n", qPrintable(r.prompt));
        }
        ui::DialogAnswer a;
        a.button = (r.style & 0x7) == ui::vbYesNo ? ui::vbNo : ui::vbCancel;
        return a;
    }
    QSet<QString> said;
};

} // namespace

int main(int argc, char** argv)
{
    // Some benchmarks work on windows (the main window's settings reader):
    // they are real widgets on the offscreen platform; nothing plays sound.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QVK_AUDIO"))
        qputenv("QVK_AUDIO", "null");
    // The run has a runtime folder of its own: the program's single-copy
    // lock, its local servers and its sockets live there, so that a copy of
    // the program (or another run) on this machine neither answers nor
    // refuses the windows the figures load.
    QTemporaryDir runtime(QDir::tempPath() + QStringLiteral("/qvk-bench-run-XXXXXX"));
    if (runtime.isValid()) {
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    QApplication app(argc, argv);
    // A start in a process of its own (the memory figures) runs here and ends.
    if (const int code = benchchild::runIfAsked(); code >= 0)
        return code;
    // The receiver of logged contacts listens on a free port of its own, so
    // that a running copy of the program holding its port asks nothing.
    Ft8Port = QStringLiteral("0");
    static BenchUnexpectedDialogs unexpected;
    ui::setDialogProvider(&unexpected);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
