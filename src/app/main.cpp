#include "core/Kestrion.h"
#include "core/ProgramHome.h"
#include "core/SpeechEcho.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QVK"));
    QApplication::setApplicationVersion(QStringLiteral(QVK_VERSION));
    QApplication::setQuitOnLastWindowClosed(true);
    // While speech support is on, every message is also spoken.
    speech::InstallDialogEcho();

    if (!home::enter()) {
        QTextStream(stderr) << "QVK cannot use its folder " << home::programHome() << "\n";
        return 1;
    }

    QStringList args = QApplication::arguments();
    args.removeFirst();
    Kestrion::CommandLine = args.join(u' ');

    Kestrion* main = ui::form<Kestrion>();
    main->Show();
    int code = QApplication::exec();
    ui::resetForms();
    return code;
}
