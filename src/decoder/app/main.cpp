// quenodel: the CW decoder program. It works in the program folder it
// shares with the station program ($QVK_HOME); its main window's load runs
// the start-up and the loop's end closes the program.
#include "decoder/MtrForm.h"
#include "platform/ProgramHome.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quenodel"));
    QApplication::setQuitOnLastWindowClosed(false);
    home::enter();
    quenodel::MtrForm* window = ui::form<quenodel::MtrForm>();
    window->show();
    // The first activation starts the level meter; on a desktop that does
    // not activate new windows, the program does it once the loop runs.
    QTimer::singleShot(0, window, [window] { window->activate(); });
    return QApplication::exec();
}
