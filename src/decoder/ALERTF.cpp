/*
 * Builds a small advice window in code: a menu bar with one help action, a word-wrapped text and a
 * close button, laid out in twips that ui::toPixels converts. The constructor makes and wires the
 * controls, loading puts the window above the others, and the two click handlers either show the
 * directions or unload the window.
 */
#include "decoder/ALERTF.h"

#include "decoder/SoundMeter.h"
#include "ui/Dialogs.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

namespace quenodel {

ALERTF::ALERTF()
{
    setObjectName(QStringLiteral("ALERTF"));
    setCaption(QStringLiteral("ALERT"));
    menuBar = new QMenuBar(this);
    // A native menu bar would move out of the window on platforms with a global menu, and the
    // space kept for it below would stay empty.
    menuBar->setNativeMenuBar(false);
    HLP = menuBar->addAction(QStringLiteral("Click here for directions"));
    HLP->setObjectName(QStringLiteral("HLP"));
    connect(HLP, &QAction::triggered, this, [this] { HLP_Click(); });
    menuBar->adjustSize();
    const int top = menuBar->sizeHint().height();
    Label1 = new QLabel(QStringLiteral("Since you are running Win 7 or Win 8 you may need to change the startup ICON for "
                                       "this program so that it runs in the compatibility mode for ") +
                            QStringLiteral("\"Windows 98 and Windows ME\"") +
                            QStringLiteral(". You only need to do this if the program stops running for no reason."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    QFont f = Label1->font();
    f.setPointSizeF(12);
    Label1->setFont(f);
    Label1->setGeometry(ui::toPixels(270), top + ui::toPixels(150), ui::toPixels(4080), ui::toPixels(2415));
    Command1 = new QPushButton(QStringLiteral("Close"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAccessibleName(QStringLiteral("Close"));
    Command1->setGeometry(ui::toPixels(3570), top + ui::toPixels(2580), ui::toPixels(840), ui::toPixels(435));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    Move(225, 870);
    setWidth(4560);
    // top is in pixels while the form's height is set in twips, hence the conversion back. The
    // button ends at 2580 + 435 = 3015 below the menu.
    setHeight(3030 + ui::toTwips(top));
}

void ALERTF::Form_Load() { SoundMeter::SetTopMost(this, true); }

void ALERTF::Command1_Click() { ui::unload(this); }

void ALERTF::HLP_Click()
{
    ui::msgBox(QStringLiteral("Right click on the ICON, Click on properties, click on compatibility, check the "
                              "checkbox that reads 'Run this program in compatibility mode for:', and then select "
                              "'Windows 98 and windows ME'"));
}

} // namespace quenodel
