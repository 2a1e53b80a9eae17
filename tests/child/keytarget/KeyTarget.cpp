// A window that other programs type into, for the tests of keys sent through
// the desktop: a line box whose text (function keys written as "<F9>") is
// written to the file named by the first argument at every change.
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSaveFile>
#include <QTimer>

namespace {

class KeyBox : public QLineEdit
{
public:
    explicit KeyBox(QString file) : file_(std::move(file))
    {
        connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
            QSaveFile out(file_);
            if (out.open(QIODevice::WriteOnly)) {
                out.write(text.toUtf8());
                out.commit();
            }
        });
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F12) {
            insert(QStringLiteral("<F%1>").arg(e->key() - Qt::Key_F1 + 1));
            return;
        }
        QLineEdit::keyPressEvent(e);
    }

private:
    QString file_;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    KeyBox box(QString::fromLocal8Bit(argv[1]));
    box.setWindowTitle(QStringLiteral("QVK key target"));
    box.resize(400, 40);
    box.show();
    box.activateWindow();
    // The file exists once the window is up.
    QTimer::singleShot(0, &box, [&box] { emit box.textChanged(QString()); });
    return app.exec();
}
