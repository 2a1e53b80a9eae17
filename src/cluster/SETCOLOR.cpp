#include "cluster/SETCOLOR.h"

#include "cluster/CommForm.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "platform/Files.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/MouseCodes.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

struct Swatch
{
    const char* name;
    ColorMath::OleColor colour;
};

constexpr std::array<Swatch, 12> kSwatches{{{"", 0},
                                            {"white", 16777215},
                                            {"black", 0},
                                            {"red", 255},
                                            {"yellow", 65535},
                                            {"cyan", 16776960},
                                            {"blue", 16711680},
                                            {"magenta", 16711935},
                                            {"grey", 8421504},
                                            {"dark cyan", 8421376},
                                            {"dark green", 32768},
                                            {"green", 65280}}};

void setPaneColour(QWidget* pane, QPalette::ColorRole role, ColorMath::OleColor colour)
{
    QPalette pal = pane->palette();
    pal.setColor(role, ColorMath::ToQColor(colour));
    pane->setPalette(pal);
}

ColorMath::OleColor paneColour(const QWidget* pane, QPalette::ColorRole role)
{
    return ColorMath::FromQColor(pane->palette().color(role));
}

} // namespace

TerminalColorForm::TerminalColorForm(const QString& name, const QString& caption)
{
    setObjectName(name);
    setCaption(caption);
    setAccessibleName(caption);
    auto* v = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("SetColor"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    v->addWidget(Label1);
    auto* options = new QHBoxLayout;
    Option1 = new QRadioButton(QStringLiteral("Background"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setAccessibleName(QStringLiteral("Background"));
    Option2 = new QRadioButton(QStringLiteral("Foreground"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setAccessibleName(QStringLiteral("Foreground"));
    options->addWidget(Option1);
    options->addWidget(Option2);
    v->addLayout(options);
    auto* grid = new QGridLayout;
    for (int i = 1; i <= 11; ++i) {
        auto* swatch = new QPushButton(this);
        swatch->setObjectName(QStringLiteral("Text%1").arg(i));
        swatch->setAccessibleName(QString::fromLatin1(kSwatches[size_t(i)].name));
        swatch->setMinimumSize(32, 24);
        swatch->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #404040; }")
                                  .arg(ColorMath::ToQColor(kSwatches[size_t(i)].colour).name()));
        connect(swatch, &QPushButton::clicked, this, [this, i] { Text_Click(i); });
        Text[size_t(i)] = swatch;
        grid->addWidget(swatch, (i - 1) / 6, (i - 1) % 6);
    }
    v->addLayout(grid);
    Command2 = new QPushButton(QStringLiteral("Close"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAccessibleName(QStringLiteral("Close"));
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    v->addWidget(Command2);
    for (QWidget* w : {static_cast<QWidget*>(Option1), static_cast<QWidget*>(Option2), static_cast<QWidget*>(Command2)})
        w->installEventFilter(this);
}

ColorMath::OleColor TerminalColorForm::SwatchColor(int index)
{
    return index >= 1 && index <= 11 ? kSwatches[size_t(index)].colour : 0;
}

void TerminalColorForm::Form_Load()
{
    if (ShuttingDown)
        return;
    Module1::SetTopMost(this, kTrue);
    Option1->setChecked(true);
    // Text on the receive pane shows the chosen colours.
    panes().PacketRCV->setPlainText(QStringLiteral("This is a test"));
}

void TerminalColorForm::Text_Click(int index)
{
    const ColorMath::OleColor colour = SwatchColor(index);
    TerminalPanes& p = panes();
    const QPalette::ColorRole role = Option1->isChecked() ? QPalette::Base : QPalette::Text;
    setPaneColour(p.PacketRCV, role, colour);
    setPaneColour(p.Packetxmt, role, colour);
}

void TerminalColorForm::Command2_Click() { UnloadMe(); }

void TerminalColorForm::UnloadMe() { ui::unload(this); }

QByteArray TerminalColorForm::ColorFileText(const std::array<ColorMath::OleColor, 4>& colours)
{
    QByteArray out;
    for (ColorMath::OleColor c : colours)
        out += QByteArray::number(static_cast<qint32>(c)) + "\r\n";
    return out;
}

void TerminalColorForm::Form_Unload(int& cancel)
{
    (void)cancel;
    try {
        TerminalPanes& p = panes();
        const QByteArray text = ColorFileText({paneColour(p.Packetxmt, QPalette::Base),
                                               paneColour(p.Packetxmt, QPalette::Text),
                                               paneColour(p.PacketRCV, QPalette::Base),
                                               paneColour(p.PacketRCV, QPalette::Text)});
        QString error;
        if (!platform::writeFileAtomic(platform::resolveCase(colourFile()), text, &error))
            ui::msgBox(QStringLiteral("Error 41 ") + error);
    } catch (const std::exception& e) {
        ui::msgBox(QStringLiteral("Error 41 ") + QString::fromLocal8Bit(e.what()));
    }
}

void TerminalColorForm::Option1_MouseDown(int button)
{
    if (button == 2 && SpeechOn)
        SpeechEcho(Option1->isChecked() ? QStringLiteral("Background on") : QStringLiteral("Background off"));
}

void TerminalColorForm::Option2_MouseDown(int button)
{
    if (button == 2 && SpeechOn)
        SpeechEcho(Option2->isChecked() ? QStringLiteral("Foreground on") : QStringLiteral("Foreground off"));
}

void TerminalColorForm::Command2_MouseDown(int button)
{
    if (button == 2 && SpeechOn)
        SpeechEcho(QStringLiteral("Close"));
}

bool TerminalColorForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const int button = ui::buttonCode(static_cast<QMouseEvent*>(event)->button());
        if (watched == Option1)
            Option1_MouseDown(button);
        else if (watched == Option2)
            Option2_MouseDown(button);
        else if (watched == Command2)
            Command2_MouseDown(button);
    }
    return false;
}

TerminalPanes& SETCOLOR::panes() { return *ui::form<CommForm>(); }
TerminalPanes& setcolorx::panes() { return *ui::form<commformxx>(); }
