#include "rig/window/LDisplay.h"

#include "core/Module.h"
#include "core/startup/PosFile.h"
#include "core/startup/StartupState.h"
#include "lookup/LookupControls.h"
#include "platform/Convert.h"
#include "rig/window/RIGform.h"
#include "speech/SpeechState.h"

#include <QEvent>

using lookupui::place;

namespace {

const QString kLargePos = QStringLiteral("LDisplay.Pos");

QFont black(double points)
{
    QFont f(QStringLiteral("Arial Black"));
    f.setWeight(QFont::Black);
    f.setPointSizeF(points);
    return f;
}

} // namespace

LDisplay::LDisplay()
{
    setObjectName(QStringLiteral("LDisplay"));
    setWindowTitle(QStringLiteral("Large Display"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    setStyleSheet(QStringLiteral("LDisplay { background: black; }"));
    Screen = lookupui::textBox(this, "Screen", QStringLiteral("Frequency"));
    Screen->setFont(black(72));
    Text1 = lookupui::textBox(this, "Text1", QStringLiteral("Mode"));
    Text1->setFont(black(27.75));
    Text1->setStyleSheet(QStringLiteral("color: white; background: black;"));
    Text2 = lookupui::textBox(this, "Text2", QStringLiteral("General coverage"));
    Text2->setFont(black(27.75));
    Text2->setStyleSheet(QStringLiteral("color: yellow; background: black;"));
    Text3 = lookupui::textBox(this, "Text3", QStringLiteral("Band plan"));
    Text3->setFont(black(24));
    Text3->setStyleSheet(QStringLiteral("color: rgb(128, 255, 255); background: black;"));
    for (QLineEdit* box : {Screen, Text1, Text2, Text3})
        box->setReadOnly(true);
    Front = lookupui::checkBox(this, "Front", QStringLiteral("F"));
    Front->setStyleSheet(QStringLiteral("color: white;"));
    place(Screen, 120, 120, 9855, 1695);
    place(Text1, 120, 1920, 2055, 735);
    place(Text2, 2280, 1920, 1335, 735);
    place(Text3, 3720, 1920, 5655, 735);
    place(Front, 9480, 2400, 495, 255);
    resize(ui::toPixels(10095), ui::toPixels(2775));
    connect(Front, &ui::CheckBox::Click, this, &LDisplay::Front_Click);
    for (QLineEdit* box : {Screen, Text1, Text2, Text3})
        box->installEventFilter(this);
}

LDisplay::~LDisplay()
{
    for (QLineEdit* box : {Screen, Text1, Text2, Text3})
        box->removeEventFilter(this);
}

void LDisplay::Form_Load()
{
    if (ShuttingDown)
        return;
    posfile::Reader pos(kLargePos);
    auto next = [&pos](auto apply) {
        if (pos.atEnd())
            return;
        try {
            apply(pos.number());
        } catch (const std::exception&) {
        }
    };
    next([this](double v) { setTop(static_cast<int>(v)); });
    next([this](double v) { setLeft(static_cast<int>(v)); });
    next([this](double v) { Front->setValue(conv::CInt(v) == 1 ? 1 : 0); });
    if (RIGform* rig = ui::ifLoaded<RIGform>()) {
        Screen->setText(rig->FreqDisp->text());
        Text1->setText(rig->Mode->text());
        if (rig->GenDot->isVisibleTo(rig))
            Text2->setText(QStringLiteral("GEN"));
        Text3->setText(rig->MsgArea->text());
    }
    if (Front->Value() == 1)
        Module1::SetTopMost(this, kTrue);
}

void LDisplay::UnloadMe() { ui::unload(this); }

void LDisplay::Front_Click()
{
    if (Front->Value() == 1)
        Module1::SetTopMost(this, kTrue);
}

bool LDisplay::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && SpeechOn) {
        if (watched == Text1 || watched == Text2 || watched == Text3)
            SpeechEcho(static_cast<QLineEdit*>(watched)->text());
        else if (watched == Screen && !Screen->text().isEmpty())
            SpeechEcho(Screen->text());
    }
    return ui::Form::eventFilter(watched, event);
}
