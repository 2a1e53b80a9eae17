// The floor of a key typed through the window: the toolkit's own line edit
// under a caption, nothing else. scripts/bench-key-window.sh types the same
// keys into it as into the program's call field; what it costs is what any
// window of this toolkit costs a key, before the program does anything.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Call")));
    auto* call = new QLineEdit;
    layout->addWidget(call);
    window.setWindowTitle(QStringLiteral("Entry"));
    window.resize(400, 100);
    window.show();
    call->setFocus();
    return QApplication::exec();
}
