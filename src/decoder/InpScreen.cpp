#include "decoder/InpScreen.h"

#include "decoder/DecoderState.h"
#include "decoder/Kestrion.h"
#include "decoder/MtrForm.h"
#include "decoder/RigForm.h"
#include "decoder/SoundMeter.h"
#include "platform/Convert.h"
#include "ui/Dialogs.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace quenodel {

InpScreen::InpScreen()
{
    setObjectName(QStringLiteral("InpScreen"));
    setCaption(QStringLiteral("Send CW"));
    QFont f = font();
    f.setPointSizeF(8);
    setFont(f);
    SendBox = new QLineEdit(this);
    SendBox->setObjectName(QStringLiteral("SendBox"));
    SendBox->setAccessibleName(QStringLiteral("Send"));
    SendBox->setGeometry(ui::toPixels(225), ui::toPixels(255), ui::toPixels(4800), ui::toPixels(810));
    SendBox->installEventFilter(this);
}

InpScreen::~InpScreen() { SendBox->removeEventFilter(this); }

void InpScreen::Form_Load()
{
    SoundMeter::SetTopMost(this, true);
    setWidth(4800);
    setHeight(1815);
    if (const MtrForm* w = ui::ifLoaded<MtrForm>()) {
        setLeft(w->Left() + 2000);
        setTop(w->Top() + w->Height() - 2000);
    }
    SendBox->resize(std::min(SendBox->width(), width() - SendBox->x() - 4), SendBox->height());
    if (Run.ZoomOn) {
        QFont f = SendBox->font();
        f.setPointSizeF(14);
        SendBox->setFont(f);
    }
}

void InpScreen::SendBox_GotFocus() { SendBox->clear(); }

int InpScreen::SendBox_KeyPress(int keyAscii)
{
    int k = keyAscii;
    if (k != 0)
        k = QChar(k).toUpper().unicode();
    if (k == 13) {
        if (MtrForm* w = ui::ifLoaded<MtrForm>())
            w->Text1->setFocus();
        Hide();
    }
    // Without a keyer output nothing keys: the operator is told once a
    // load of the window, at the first character typed.
    if (const QString missing = missingKeyerOutput(); !missing.isEmpty()) {
        if (!toldNoOutput_ && k >= 32 && k < 127) {
            toldNoOutput_ = true;
            ui::msgBox(missing, ui::vbExclamation, QStringLiteral("Send CW"));
        }
        return k;
    }
    Kestrion* keyer = ui::form<Kestrion>();
    keyer->SendChar1(conv::Val(keyer->CWSpeed()), k, conv::Val(keyer->SendTone()), Setup.KeyerOutputMode, 0,
                     Setup.KeyerCalibration);
    return k;
}

bool InpScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != SendBox)
        return ui::Form::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        SendBox_GotFocus();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QString typed = key->text();
    if (typed.isEmpty())
        return false;
    const int ascii = typed.at(0).unicode();
    const int k = SendBox_KeyPress(ascii);
    if (k == 13)
        return true;
    if (k != ascii) {
        SendBox->insert(QString(QChar(k)));
        return true;
    }
    return false;
}

} // namespace quenodel
