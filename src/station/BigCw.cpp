#include "station/BigCw.h"

#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/PosFile.h"
#include "core/startup/StartupState.h"
#include "interchange/Directory.h"
#include "lookup/LookupControls.h"
#include "sending/SendingState.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/MouseCodes.h"

#include <QEvent>
#include <QMouseEvent>

using lookupui::place;

namespace {

const QString kBigCwPos = QStringLiteral("BigCw.Pos");

Kestrion* mainWindow() { return ui::form<Kestrion>(); }

} // namespace

BigCw::BigCw()
{
    setObjectName(QStringLiteral("BigCw"));
    setWindowTitle(QStringLiteral("Big CW Practice"));
    setAccessibleName(windowTitle());
    QFont big = font();
    big.setPointSize(24);
    setFont(big);

    Send_Box = new QPlainTextEdit(this);
    Send_Box->setObjectName(QStringLiteral("Send_Box"));
    Send_Box->setAccessibleName(QStringLiteral("Practice text"));
    Send_Box->setReadOnly(true);
    Rcv_Box = new QPlainTextEdit(this);
    Rcv_Box->setObjectName(QStringLiteral("Rcv_Box"));
    Rcv_Box->setAccessibleName(QStringLiteral("Your copy"));
    for (QPlainTextEdit* box : {Send_Box, Rcv_Box})
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Command4 = lookupui::button(this, "Command4", QStringLiteral("Visible"));
    Command5 = lookupui::button(this, "Command5", QStringLiteral("Clear"));
    Command7 = lookupui::button(this, "Command7", QStringLiteral("Load File"));
    Label1 = lookupui::label(this, "Label1", QStringLiteral("Speed  Gap"));
    CWspeed2 = lookupui::textBox(this, "CWspeed2", QStringLiteral("Speed"));
    CWspeed2->setText(QStringLiteral("13"));
    Gap = lookupui::textBox(this, "Gap", QStringLiteral("Separation"));
    Gap->setText(QStringLiteral("0"));
    VScroll2 = new ui::ScrollBar(Qt::Vertical, this);
    VScroll2->setObjectName(QStringLiteral("VScroll2"));
    VScroll2->setAccessibleName(QStringLiteral("Speed"));
    VScroll2->setMin(50);
    VScroll2->setMax(5);
    VScroll4 = new ui::ScrollBar(Qt::Vertical, this);
    VScroll4->setObjectName(QStringLiteral("VScroll4"));
    VScroll4->setAccessibleName(QStringLiteral("Gap"));
    VScroll4->setMin(9000);
    VScroll4->setMax(0);
    {
        const QSignalBlocker b2(VScroll2), b4(VScroll4);
        VScroll2->setValue(13);
        VScroll4->setValue(0);
    }
    Command2 = lookupui::button(this, "Command2", QStringLiteral("Send Rnd"));
    Command6 = lookupui::button(this, "Command6", QStringLiteral("Send Text"));
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Stop"));
    Command3 = lookupui::button(this, "Command3", QStringLiteral("Close"));
    for (QWidget* w : std::initializer_list<QWidget*>{Command1, Command2, Command3, Command4, Command5, Command6,
                                                      Command7, Label1, CWspeed2, Gap})
        w->setFont(big);

    place(Command4, 120, 120, 2295, 615);
    place(Command5, 2520, 120, 2295, 615);
    place(Command7, 4920, 120, 2295, 615);
    place(Send_Box, 120, 840, 7095, 3015);
    place(Rcv_Box, 120, 3960, 7095, 3015);
    place(Label1, 7440, 840, 2535, 555);
    place(CWspeed2, 7440, 1440, 1215, 615);
    place(Gap, 8760, 1440, 1215, 615);
    place(VScroll2, 7800, 2160, 375, 2055);
    place(VScroll4, 9120, 2160, 375, 2055);
    place(Command2, 7440, 4320, 2535, 615);
    place(Command6, 7440, 5040, 2535, 615);
    place(Command1, 7440, 5760, 2535, 615);
    place(Command3, 7440, 6480, 2535, 615);
    resize(ui::toPixels(10140), ui::toPixels(7230));
    QWidget* order[] = {Send_Box, Rcv_Box, VScroll2, Command1, CWspeed2, Command2, Command3,
                        VScroll4, Gap, Command4, Command5, Command6, Command7};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(Command1, &QPushButton::clicked, this, &BigCw::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &BigCw::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &BigCw::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &BigCw::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &BigCw::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &BigCw::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &BigCw::Command7_Click);
    connect(VScroll2, &ui::ScrollBar::Change, this, &BigCw::VScroll2_Change);
    connect(VScroll4, &ui::ScrollBar::Change, this, &BigCw::VScroll4_Change);

    watched_ = {Command1, Command2, Command3, Command4, Command5, Command6, Command7, CWspeed2, Gap,
                Send_Box->viewport(), Rcv_Box->viewport()};
    for (QWidget* w : watched_)
        w->installEventFilter(this);
}

BigCw::~BigCw()
{
    for (QWidget* w : watched_)
        w->removeEventFilter(this);
}

void BigCw::Form_Load()
{
    if (ShuttingDown)
        return;
    posfile::Reader pos(kBigCwPos);
    try {
        posfile::placeByRuleA(*this, pos);
    } catch (const std::exception&) {
    }
}

void BigCw::Form_Activate()
{
    Kestrion* k = mainWindow();
    CWspeed2->setText(k->CWspeed2->text());
    VScroll2->setValue(k->VScroll2->Value());
    CWspeed2->setText(k->CWspeed2->text());
    Gap->setText(k->Gap->text());
    VScroll4->setValue(k->VScroll4->Value());
}

void BigCw::Form_Unload(int& cancel)
{
    (void)cancel;
    if (posfile::passesWriteTest(*this) &&
        !posfile::write(kBigCwPos, {posfile::singleText(Top()), posfile::singleText(Left())}))
        ui::msgBox(QStringLiteral("Error 50 Permission denied"));
}

void BigCw::UnloadMe() { ui::unload(this); }

void BigCw::practiceStop() { mainWindow()->Command11_Click(12); }

void BigCw::Command1_Click()
{
    practiceStop();
    StopSend = kTrue;
}

void BigCw::Command2_Click()
{
    mainWindow()->Start_CW->click();
    if (Visible())
        setFocus();
}

void BigCw::Command6_Click()
{
    mainWindow()->Command16->click();
    if (Visible())
        setFocus();
}

void BigCw::Command3_Click()
{
    practiceStop();
    ui::unload(this);
}

void BigCw::Command4_Click() { Send_Box->setVisible(Send_Box->isHidden()); }

void BigCw::Command5_Click()
{
    if (SpeechOn)
        SpeechEcho(QStringLiteral("Clear"));
    practiceStop();
    Kestrion* k = mainWindow();
    k->Send_Box->clear();
    Send_Box->clear();
    k->Rcv_Box->clear();
    Rcv_Box->clear();
}

void BigCw::Command7_Click()
{
    Directory* chooser = ui::form<Directory>();
    chooser->Show();
    chooser->FSource->setText(QStringLiteral("txt"));
}

void BigCw::VScroll2_Change() { mainWindow()->VScroll2->setValue(VScroll2->Value()); }

void BigCw::VScroll4_Change() { mainWindow()->VScroll4->setValue(VScroll4->Value()); }

bool BigCw::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && SpeechOn &&
        ui::buttonCode(static_cast<QMouseEvent*>(event)->button()) == 2) {
        const std::pair<QObject*, const char*> buttons[] = {
            {Command1, "Stop"},    {Command2, "Send Random"}, {Command3, "Close"},    {Command4, "Visible"},
            {Command5, "Clear"},   {Command6, "Send Text"},   {Command7, "Load File"}};
        for (const auto& [control, text] : buttons)
            if (watched == control)
                SpeechEcho(QString::fromLatin1(text));
        if (watched == CWspeed2)
            SpeechEcho(QStringLiteral("C W Speed = ") + CWspeed2->text());
        else if (watched == Gap)
            SpeechEcho(QStringLiteral("Seperation = ") + Gap->text());
        else if (watched == Send_Box->viewport() && !Send_Box->toPlainText().isEmpty())
            SpeechEcho(Send_Box->toPlainText());
        else if (watched == Rcv_Box->viewport() && !Rcv_Box->toPlainText().isEmpty())
            SpeechEcho(Rcv_Box->toPlainText());
    }
    return ui::Form::eventFilter(watched, event);
}
