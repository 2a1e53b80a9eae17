// The spectrum window's decoder: its switch and presets, its buttons, the
// decoded-text box as the decoder sees it, and the click on a decoded word.
#include "modes/SpecDisplay.h"

#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "lookup/LookupControls.h"
#include "modes/DecodedClickFields.h"
#include "modes/ModesState.h"
#include "modes/SpecCapture.h"
#include "platform/Convert.h"
#include "rig/cat/RigState.h"
#include "station/StationWindows.h"
#include "core/Module.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"
#include "ui/Accessibility.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>

namespace {

void colourLamp(QFrame* lamp, const char* colour)
{
    lamp->setStyleSheet(QStringLiteral("background: %1; border: 1px solid %1; border-radius: 5px;")
                            .arg(QString::fromLatin1(colour)));
}

} // namespace

void SpecDisplay::QND_Click()
{
    // The set-ups below change rate, size and scope in a row: the sound input
    // opens once, at the end.
    Module3::StartHold oneStart;
    if (ui::withoutAccessKey(QND->text()) == QLatin1String("Quenodel")) {
        setWidth(5150);
        for (QWidget* w : std::initializer_list<QWidget*>{Command5, Command11, Command2, Command6, Command4, Command7,
                                                          Command3, Command8})
            w->show();
        if (FreqLock) {
            Shape3->show();
            Command9->show();
            Command10->show();
        }
        if (AgcOn)
            Shape4->show();
        if (FilterOn)
            Shape2->show();
        CWSp->show();
        Label13->show();
        Shape1->hide();
        RichTextBox1->show();
        Label14->show();
        VScroll2->show();
        // The decoder listens from the first block on, with a tone detector
        // of its own and the speed it learnt before.
        cw::start();
        CWSp->setCaption(conv::Str(std::nearbyint(SpecTiming.wpm())).trimmed());
        setHeight(8370);
        DecodeActive = 1;
        QND->setText(QStringLiteral("Stop Decode"));

        // The decoder's presets: a short transform for a quick display.
        const int alt = AltSetup->Value();
        setListText(cboBins, alt != 0 ? QStringLiteral("128") : QStringLiteral("256"));
        cboBins_Click();
        scrReflvl->setValue(0);
        setListText(cboSRate, alt == 1 ? QStringLiteral("11025") : QStringLiteral("48000"));
        cboSRate_Click();
        txtFMax->setText(alt == 1 ? QStringLiteral("920") : QStringLiteral("1000"));
        txtFMin->setText(alt == 1 ? QStringLiteral("460") : QStringLiteral("500"));
        Crossit->setValue(500);
        scrdBdiv->setValue(5);
        if (alt == 1)
            scrReflvl->setValue(-10);
        SlowCPU->setValue(alt == 1 ? 1 : 0);

        Picture2->show();
        if (Running || SpecSoundFile)
            Module3::StopCapture();
        // A sound file chosen before is decoded from its start: the spectrum
        // may have shown all of it already.
        if (SpecSoundFile)
            SpecSoundFile->rewind();
        Bins = conv::Val(cboBins->Text());
        CaptureBytes = 2 * Bins;
        CmdSwitch->setText(QStringLiteral("Freeze"));
        DrawScope();
        if (isVisible() || PanelSpectrumOn)
            Module3::StartCapture();
        Running = 1;

        Picture1->hide();
        Picture2->hide();
        textInScopePlace();
        setHeight(5010);
        CR->setText(QStringLiteral("View Scope"));
        showAxisLabels(false);
        CR_Click();
        return;
    }

    setDecoderButtonsVisible(false);
    RichTextBox1->hide();
    DecodeActive = 0;
    setHeight(5100);
    QND->setText(QStringLiteral("Quenodel"));
    setListText(cboBins, QStringLiteral("4096"));
    setListText(cboSRate, QStringLiteral("48000"));
    Crossit->setValue(500);
    scrdBdiv->setValue(3);
    Picture2->hide();
    Picture4->hide();
    Picture5->hide();
    txtFMax->setText(QStringLiteral("1000"));
    if (PanelSpectrumOn)
        txtFMax->setText(QStringLiteral("1400"));
    txtFMin->setText(QStringLiteral("0"));
    Picture1->show();
    Picture2->show();
    textBelowScope();
    CR->setText(QStringLiteral("Hide Scope"));
    showAxisLabels(true);
    // The capture reopens with the new size, as a choice of the size does.
    cboBins_Click();
}

void SpecDisplay::DECode(int unused)
{
    (void)unused;
    CharEnded = 1;
    cw::DECode(*this);
}

void SpecDisplay::MakeChar() { cw::MakeChar(); }

void SpecDisplay::CHECKIT(int unused) { (void)unused; }

void SpecDisplay::CheckStuff() { cw::CheckStuff(*this); }

void SpecDisplay::Command2_Click() { cw::sync(*this); }

void SpecDisplay::Command4_Click() { Shape1->setVisible(Shape1->isHidden()); }

void SpecDisplay::Command3_Click() { cw::nudgeSpeed(*this, true); }

void SpecDisplay::Command7_Click() { cw::nudgeSpeed(*this, false); }

void SpecDisplay::Command5_Click()
{
    if (ui::withoutAccessKey(CR->text()) == QLatin1String("View Scope"))
        return;
    if (!Shape2->isHidden()) {
        Shape2->hide();
        FilterOn = 0;
        if (DecodeActive) {
            Picture4->hide();
            Picture5->hide();
        }
        return;
    }
    Shape2->show();
    if (DecodeActive) {
        Picture4->show();
        Picture5->show();
    }
    FilterOn = 1;
}

void SpecDisplay::Command11_Click()
{
    if (AgcOn) {
        AgcOn = 0;
        Shape4->hide();
    } else {
        AgcOn = 1;
        Shape4->show();
    }
}

void SpecDisplay::Command8_MouseDown(int button)
{
    // Red: the frequency lock; green: the peak hold, which locks too.
    if (button == 1) {
        if (FreqLock) {
            PeakHold = 0;
            colourLamp(Shape3, "#ff0000");
            Shape3->hide();
            Command9->hide();
            Command10->hide();
            FreqLock = 0;
        } else {
            colourLamp(Shape3, "#ff0000");
            PeakHold = 0;
            Shape3->show();
            Command9->show();
            Command10->show();
            FreqLock = 1;
        }
        return;
    }
    if (PeakHold) {
        FreqLock = 0;
        colourLamp(Shape3, "#00ff00");
        Shape3->hide();
        Command9->hide();
        Command10->hide();
        PeakHold = 0;
    } else {
        colourLamp(Shape3, "#00ff00");
        PeakHold = 1;
        Shape3->show();
        Command9->show();
        Command10->show();
        FreqLock = 1;
    }
}

void SpecDisplay::Command9_Click() { HeldPeakBin = 0; }

void SpecDisplay::Command10_Click() { HeldPeakBin = 0; }

void SpecDisplay::Command6_Click() { RichTextBox1->setPlainText(QStringLiteral(" ")); }

void SpecDisplay::Command13_Click() { decodedclick::pressEnterOnEntryScreen(); }

void SpecDisplay::RichTextBox1_Click()
{
    ui::DoEvents();
    QPointer<SpecDisplay> self(this);
    // Every click stops the message being sent.
    ui::form<InpScreen>()->SendBox->setText(QStringLiteral("ESC"));
    if (!self || RichTextBox1->toPlainText().isEmpty())
        return;
    const int caret = RichTextBox1->textCursor().position();
    const QString word = decodedclick::wordAt(
        [self] { return self ? self->RichTextBox1->toPlainText() : QString(); }, caret, [] { ui::DoEvents(); });
    if (!self || word.isEmpty())
        return;

    QTCForm* qtc = ui::ifLoaded<QTCForm>();
    if (Module::IsFormVisible(qtc) && decodedclick::isQtcLine(word)) {
        const int row = decodedclick::qtcRow(
            DigiTarget, [qtc](int r) { return !qtc->Text1[static_cast<size_t>(r)]->text().isEmpty(); });
        if (row < 0)
            return;
        const qsizetype first = word.indexOf(u'-');
        const qsizetype second = word.indexOf(u'-', first + 1);
        const auto r = static_cast<size_t>(row);
        qtc->Text1[r]->setText(word.left(first));
        qtc->Text2[r]->setText(word.mid(first + 1, second - first - 1));
        qtc->Text3[r]->setText(word.mid(second + 1));
        return;
    }

    InpScreen* entry = ui::ifLoaded<InpScreen>();
    if (!Module::IsFormVisible(entry))
        return;
    const decodedclick::Route route = decodedclick::routeIn(entry, qtc, DigiTarget);
    QLineEdit* target = decodedclick::fieldOf(entry, qtc, route.write);
    if (!target)
        return;
    // "XXX" marks a field that a click must not overwrite.
    if (target->text() != QLatin1String("XXX"))
        target->setText(word.toUpper().trimmed());
    if (route.focus.field != decodedclick::Field::None)
        decodedclick::giveFocus(decodedclick::fieldOf(entry, qtc, route.focus));
}

QString SpecDisplay::text() const
{
    if (textStale_) {
        textCache_ = RichTextBox1->toPlainText();
        textStale_ = false;
    }
    return textCache_;
}

void SpecDisplay::insertText(int position, const QString& text, uint32_t colour)
{
    const int length = static_cast<int>(this->text().size());
    if (position < 0 || position > length)
        return;
    QTextCursor cursor(RichTextBox1->document());
    cursor.setPosition(position);
    QTextCharFormat format;
    format.setForeground(QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)));
    cursor.insertText(text, format);
}

void SpecDisplay::removeText(int position, int count)
{
    const int length = static_cast<int>(text().size());
    if (position < 0 || position >= length || count <= 0)
        return;
    QTextCursor cursor(RichTextBox1->document());
    cursor.setPosition(position);
    cursor.setPosition(std::min(length, position + count), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}
