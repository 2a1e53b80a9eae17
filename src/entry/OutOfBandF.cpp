#include "entry/OutOfBandF.h"

#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>

OutOfBandF::OutOfBandF()
{
    setObjectName(QStringLiteral("OutOfBandF"));
    setWindowTitle(QStringLiteral("Out of band"));
    setAccessibleName(QStringLiteral("Out of band"));
    setWidth(6600);
    setHeight(1700);
    auto place = [](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(ui::toPixels(left), ui::toPixels(top), ui::toPixels(width), ui::toPixels(height));
    };
    Label1 = new QLabel(QStringLiteral("OUT OF BAND FOR YOUR LICENSE"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont big = Label1->font();
    big.setPointSizeF(13.5);
    big.setBold(true);
    Label1->setFont(big);
    Label1->setStyleSheet(QStringLiteral("color: red"));
    place(Label1, 600, 240, 5415, 375);
    Label2 = new QLabel(QStringLiteral("If this is incorrect set the correct license in setup 'Defaults' or uncheck the "
                                       "checkbox named 'Notify out of band' in defaults."),
                        this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    place(Label2, 840, 720, 4575, 375);
    Command1 = new QPushButton(QStringLiteral("Close"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    place(Command1, 5610, 810, 765, 330);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void OutOfBandF::Form_Load()
{
    if (ShuttingDown)
        return;
    Module1::SetTopMost(this, -1);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        Move(ui::toTwips(area.width()) / 2 - Width() / 2, ui::toTwips(area.height()) / 2 - Height() / 2);
    }
}

void OutOfBandF::Command1_Click() { UnloadMe(); }

void OutOfBandF::UnloadMe() { ui::unload(this); }
