#include "modes/LDigitalDisplay.h"

#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/PosFile.h"
#include "core/startup/StartupState.h"
#include "entry/InpScreen.h"
#include "lookup/LookupControls.h"
#include "modes/ModeWindows.h"
#include "modes/ModesState.h"
#include "platform/Convert.h"
#include "ui/Dialogs.h"

#include <QEvent>

using lookupui::place;

namespace {

const QString kPosFile = QStringLiteral("LDD.POS");

QFont heavy(double points)
{
    QFont f(QStringLiteral("Arial Black"));
    f.setWeight(QFont::Black);
    f.setPointSizeF(points);
    return f;
}

} // namespace

LDigitalDisplay::LDigitalDisplay()
{
    setObjectName(QStringLiteral("LDigitalDisplay"));
    setWindowTitle(QStringLiteral("Large Digital Display"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Traffic"));
    Text1->setFont(heavy(27.75));
    Text2 = lookupui::textBox(this, "Text2", QStringLiteral("Call"));
    Text2->setFont(heavy(24));
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Close"));
    Command2 = lookupui::button(this, "Command2", QStringLiteral("Call"));
    Command3 = lookupui::button(this, "Command3", QStringLiteral("Dupe?"));
    for (QPushButton* b : {Command1, Command2, Command3})
        b->setFont(heavy(24));
    Front = lookupui::checkBox(this, "Front", QStringLiteral("F"));
    place(Text1, 120, 120, 9735, 4335);
    place(Text2, 4560, 4440, 2775, 615);
    place(Command1, 7440, 4440, 1935, 615);
    place(Command2, 2760, 4440, 1695, 615);
    place(Command3, 480, 4440, 2055, 615);
    place(Front, 9480, 4680, 495, 255);
    resize(ui::toPixels(10185), ui::toPixels(5190));
    setTabOrder(Text1, Command3);
    setTabOrder(Command3, Command2);
    setTabOrder(Command2, Text2);
    setTabOrder(Text2, Command1);
    setTabOrder(Command1, Front);

    connect(Command1, &QPushButton::clicked, this, &LDigitalDisplay::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &LDigitalDisplay::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &LDigitalDisplay::Command3_Click);
    connect(Front, &ui::CheckBox::Click, this, &LDigitalDisplay::Front_Click);
    // A click in the traffic text changes nothing: the caret stays where the
    // digital-mode window puts it.
    Text1->viewport()->installEventFilter(this);
}

LDigitalDisplay::~LDigitalDisplay() { Text1->viewport()->removeEventFilter(this); }

bool LDigitalDisplay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text1->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick ||
         event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseMove))
        return true;
    return ui::Form::eventFilter(watched, event);
}

void LDigitalDisplay::Form_Load()
{
    if (ShuttingDown)
        return;
    posfile::Reader pos(kPosFile);
    // Each line on its own: a bad line is passed over, the next one is read.
    auto line = [&pos](auto apply) {
        if (pos.atEnd())
            return false;
        try {
            apply(conv::Val(pos.text()));
        } catch (const std::exception&) {
        }
        return true;
    };
    line([this](double v) { if (v > 0) setTop(static_cast<int>(v)); }) &&
        line([this](double v) { if (v > 0) setLeft(static_cast<int>(v)); }) &&
        line([this](double v) { if (v > 100) setHeight(static_cast<int>(v)); }) &&
        line([this](double v) { if (v > 100) setWidth(static_cast<int>(v)); }) &&
        line([this](double v) { Front->setValue(conv::CInt(v)); });
    if (Front->Value() == 1)
        Module1::SetTopMost(this, kTrue);
}

void LDigitalDisplay::Form_Unload(int& cancel)
{
    (void)cancel;
    if (!posfile::write(kPosFile, {posfile::singleText(Top()), posfile::singleText(Left()),
                                   posfile::singleText(Height()), posfile::singleText(Width()),
                                   posfile::wholeText(Front->Value())}))
        ui::msgBox(QStringLiteral("Error 62 Permission denied: ") + Kestrion::PosPrefix + kPosFile);
}

void LDigitalDisplay::UnloadMe() { ui::unload(this); }

void LDigitalDisplay::Command1_Click()
{
    if (Visible())
        ui::unload(this);
    // The digital-mode window's zoom button shows the display closed.
    if (VariWindowShown)
        if (QVKVARIF* digital = ui::ifLoaded<QVKVARIF>())
            digital->ZoomBTN->setChecked(false);
}

void LDigitalDisplay::Command2_Click() {}

void LDigitalDisplay::Command3_Click()
{
    QString call = Text2->text().trimmed();
    ui::form<InpScreen>()->CheckDupe(call);
}

void LDigitalDisplay::Front_Click()
{
    if (Front->Value() == 1)
        Module1::SetTopMost(this, kTrue);
}

void LDigitalDisplay::Form_Resize()
{
    if (WindowState() != 0)
        return;
    if (Height() < 2335) {
        setHeight(2335);
        return;
    }
    if (Width() < 4965) {
        setWidth(4500);
        if (Width() != 4500)
            return;
    }
    const int h = Height();
    const int w = Width();
    auto move = [](QWidget* c, int left, int top) {
        place(c, left, top, ui::toTwips(c->width()), ui::toTwips(c->height()));
    };
    move(Command1, w - 2805, h - 1150);
    move(Command2, w - 7485, h - 1150);
    move(Command3, w - 9765, h - 1150);
    move(Text2, w - 5685, h - 1200);
    move(Front, w - 2805 + 2100, h - 1150 + 180);
    place(Text1, ui::toTwips(Text1->x()), ui::toTwips(Text1->y()), w - 400, h - 1300);
}

void LDigitalDisplay::resizeEvent(QResizeEvent* event)
{
    ui::Form::resizeEvent(event);
    Form_Resize();
}
