// The digital-mode window's received text: the modem's received-text and
// transmit/receive events, the receive windows, spoken sentences and the
// recognition of calls for the call list.
#include "core/Kestrion.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryKeys.h"
#include "entry/EntryState.h"
#include "modes/DecodedClickFields.h"
#include "modes/LDigitalDisplay.h"
#include "modes/ModeWindows.h"
#include "modes/ModesState.h"
#include "modes/digital/ReceivedText.h"
#include "modes/digital/Reported.h"
#include "platform/comms/Callbook.h"
#include "platform/Errors.h"
#include "sending/SendingState.h"
#include "speech/TTSSetup.h"
#include "station/QTCForm.h"
#include "core/Module.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"
#include "ui/Twips.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTextCursor>
#include <cmath>
#include <exception>
#include <utility>

namespace {

// Appends text at the end of a box and leaves the caret there. A carriage
// return and line feed make one line break.
void appendAtEnd(QPlainTextEdit* box, const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    QTextCursor c(box->document());
    c.movePosition(QTextCursor::End);
    c.insertText(t);
    // The box's own caret at the end moves on with the text; placing it
    // anew on every character would lay out the box each time.
    if (box->textCursor().position() != c.position() || box->textCursor().hasSelection())
        box->setTextCursor(c);
}

void showError(const QString& text) { ui::msgBox(text, ui::vbOKOnly); }

} // namespace

void QVKVARIF::MMVARI_RxText(int16_t channel, const QString& text)
{
    try {
        QString character = text;
        QString previous;
        if (channel >= 0 && channel < 2)
            previous = std::exchange(LastRxChar[static_cast<size_t>(channel)], text);
        switch (rxtext::route(channel, character, previous)) {
        case rxtext::Route::Ignore: break;
        case rxtext::Route::Backspace: DelRxChar(channel); break;
        case rxtext::Route::Add: AddRxChar(channel, character); break;
        case rxtext::Route::LineBreak: {
            QString lineEnd = QStringLiteral("\r");
            AddRxChar(channel, lineEnd);
            break;
        }
        }
    } catch (const std::exception& e) {
        showError(QString::fromUtf8(e.what()));
    }
}

void QVKVARIF::AddRxChar(int16_t channel, QString& character)
{
    if (!VariWindowShown)
        return;
    if (channel == 1 && CBMode[1]->isHidden())
        return;
    while (RxMouseHeld)
        ui::DoEvents();
    const QString received = character;
    if (TalkBTN->isChecked() && channel == 0) {
        try {
            rxtext::TalkHost host;
            host.transmitting = BtnTX->isChecked();
            TTSSetup* speech = ui::form<TTSSetup>();
            host.voiceIdle = speech->SpeakBtn->isEnabled();
            host.signalToNoise = static_cast<int>(std::nearbyint(MMVARI.Property(ModemControl::kSignalToNoise, 0).toDouble()));
            if (List1->ListIndex() >= 0)
                host.selectedCall = List1->List(List1->ListIndex());
            host.spell = [](const QString& call) {
                ForcePhonetic[0] = kTrue;
                ui::form<Kestrion>()->Pronounce1(call);
                ForcePhonetic[0] = kFalse;
                return PronouncedText;
            };
            host.yield = [] { ui::DoEvents(); };
            const rxtext::TalkOutcome out = rxtext::talkStep(character, {TalkLine, TalkWord, TalkPending}, host);
            if (out.speak)
                speech->SPKBX->setText(out.sentence);
            if (out.lineBreak)
                appendAtEnd(RxWindow[0], QStringLiteral("\r\n"));
        } catch (const std::exception&) {
            // The character is still shown when the voice cannot be reached.
        }
    }
    QString shown = character;
    if (shown == QLatin1String("\r"))
        shown = QStringLiteral("\r\n");
    appendAtEnd(RxWindow[channel], shown);
    try {
        if (Module::IsFormVisible<LDigitalDisplay>())
            appendAtEnd(ui::form<LDigitalDisplay>()->Text1, shown);
    } catch (const std::exception&) {
    }
    if (channel == 0)
        CollectCall(received.toUpper());
}

void QVKVARIF::DelRxChar(int16_t channel)
{
    if (!VariWindowShown)
        return;
    if (!TalkWord.isEmpty())
        TalkWord.chop(1);
    if (!TalkLine.isEmpty())
        TalkLine.chop(1);
    QPlainTextEdit* box = RxWindow[channel];
    if (box->document()->isEmpty())
        return;
    // The box keeps a line break as one character: one backspace removes it.
    QTextCursor c(box->document());
    c.movePosition(QTextCursor::End);
    c.deletePreviousChar();
    box->setTextCursor(c);
}

void QVKVARIF::MMVARI_TxRxChange(int16_t transmitting)
{
    try {
        const QString marker = rxtext::markerLine(
            transmitting != 0, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ui::secondsSinceMidnight() * 1000) % 86400000));
        appendAtEnd(RxWindow[0], marker);
        if (Module::IsFormVisible<LDigitalDisplay>())
            appendAtEnd(ui::form<LDigitalDisplay>()->Text1, marker);
    } catch (const std::exception& e) {
        showError(QString::fromUtf8(e.what()));
    }
}

void QVKVARIF::CollectCall(const QString& character)
{
    try {
        QStringList list;
        for (int i = 0; i < List1->ListCount(); ++i)
            list << List1->List(i);
        const QStringList before = list;
        rxtext::CallHost host;
        host.findIt = [this](const QString& call) { return FindIt(call).toString(); };
        if (CallbookReady)
            host.callbook = [](const QString& call) {
                QString answer;
                platform::CallbookLibrary::instance().search(call, answer);
                CallbookAnswer = answer;
                return answer.startsWith(call);
            };
        host.lastListCall = LastListCall;
        host.ownCall = OwnCall;
        rxtext::collectCall(CallWord, list, character, host);
        if (list != before) {
            // Entries only leave at the top and arrive at the bottom.
            while (List1->ListCount() > 0 && !list.contains(List1->List(0)))
                List1->RemoveItem(0);
            for (qsizetype i = List1->ListCount(); i < list.size(); ++i)
                List1->AddItem(list[i]);
            while (List1->ListCount() > 9)
                List1->RemoveItem(0);
        }
        SizeList1();
    } catch (const std::exception&) {
    }
}

QVariant QVKVARIF::FindIt(const QString& call)
{
    // After a failure the list stays out of reach until the window is
    // loaded again: opening a missing file at every word would slow the
    // received text.
    if (masterReported_)
        return {};
    try {
        if (!master_)
            master_ = std::make_unique<platform::Database>(QStringLiteral("master.mdb"), platform::OpenOptions{.readOnly = true});
        bool found = false;
        master_->forEachRow(QStringLiteral("SELECT Call FROM CALL WHERE Call = ?"), {call},
                            [&found](const QVariantList&) { found = true; });
        return found ? QStringLiteral("Yes") : QStringLiteral("No");
    } catch (const std::exception& e) {
        master_.reset();
        // Without the master list every word would fail alike: say it once
        // while the window is loaded.
        if (!masterReported_) {
            masterReported_ = true;
            showError(QString::fromUtf8(e.what()));
        }
        return {};
    }
}

void QVKVARIF::SizeList1() { List1->setFixedHeight(ui::toPixels(rxtext::listHeight(List1->ListCount())) + 4); }

void QVKVARIF::List1_Click()
{
    try {
        if (List1->ListCount() == 0)
            return;
        const int at = List1->ListIndex();
        const QString entry = List1->List(at < 0 ? 0 : at);
        if (entry.toUpper().trimmed() == OwnCall.toUpper().trimmed())
            return;
        auto take = [&] {
            LastListCall = entry;
            List1->RemoveItem(at < 0 ? 0 : at);
        };
        InpScreen* entryScreen = ui::ifLoaded<InpScreen>();
        if (entryScreen && entryScreen->isVisible()) {
            QString none;
            entryScreen->ClearIt(none);
            take();
            entryScreen->ECall->setText(entry.toUpper().trimmed());
            entryScreen->ECall->setFocus();
            // The call field's Enter runs the entry sequence, once the
            // keyboard input is next handled.
            QCoreApplication::postEvent(entryScreen->ECall, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
            QCoreApplication::postEvent(entryScreen->ECall, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
        } else if (Kestrion* main = ui::ifLoaded<Kestrion>(); main && main->SSTab1->currentIndex() == 0) {
            take();
            main->CallSign->setText(entry.toUpper().trimmed());
        }
        if (RttyCrAfterPick)
            ui::form<InpScreen>()->TDBChange(5);
        SizeList1();
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(e.description());
    } catch (const std::exception& e) {
        ui::msgBox(QString::fromUtf8(e.what()));
    }
}

void QVKVARIF::RxWindow_MouseDown(int index)
{
    (void)index;
    RxMouseHeld = kTrue;
}

void QVKVARIF::RxWindow_MouseUp(int index)
{
    (void)index;
    RxMouseHeld = kFalse;
}

void QVKVARIF::RxWindow_KeyDown(int index, int& keyCode, int shift)
{
    (void)index;
    (void)shift;
    digitalui::reported([&] { ui::form<InpScreen>()->formkeydown(keyCode, 0); });
}

void QVKVARIF::RxWindow_Click(int index)
{
    if (index < 0 || index > 1)
        return;
    QPointer<QVKVARIF> self(this);
    try {
        ui::DoEvents();
        if (!self)
            return;
        // A click stops the CQ repetition (not in two-radio operation) and
        // starts its wait again, and stops the message being sent.
        if (!So2rMode)
            CQLoopOn = kFalse;
        CQLoopCount = 0;
        ui::form<InpScreen>()->SendBox->setText(QStringLiteral("ESC"));
        if (!self || RxWindow[static_cast<size_t>(index)]->toPlainText().isEmpty())
            return;
        const int caret = RxWindow[static_cast<size_t>(index)]->textCursor().position();
        const QString word = decodedclick::receivedWordAt(
            [self, index] { return self ? self->RxWindow[static_cast<size_t>(index)]->toPlainText() : QString(); },
            caret, [] { ui::DoEvents(); });
        if (!self || word.isEmpty())
            return;
        for (int i = List1->ListCount() - 1; i >= 0; --i)
            if (List1->List(i) == word)
                List1->RemoveItem(i);
        InpScreen* entry = ui::ifLoaded<InpScreen>();
        if (!Module::IsFormVisible(entry))
            return;
        QTCForm* qtc = ui::ifLoaded<QTCForm>();
        using decodedclick::Field;
        const decodedclick::Route route = decodedclick::routeIn(entry, qtc, DigiTarget);
        QLineEdit* target = decodedclick::fieldOf(entry, qtc, route.write);
        if (!target)
            return;
        const QString upper = word.toUpper();
        switch (route.write.field) {
        case Field::Call: {
            // A clicked call starts a new entry, also over a call typed.
            QString none;
            entry->ClearIt(none);
            target->setText(upper);
            break;
        }
        case Field::Col7:
        case Field::Col10:
        case Field::Col11: target->setText(upper); break;
        default:
            if (target->text().isEmpty())
                target->setText(upper);
            break;
        }
        if (route.focus.field != Field::None)
            decodedclick::giveFocus(decodedclick::fieldOf(entry, qtc, route.focus));
    } catch (const std::exception&) {
        // What was done before the failure stays done.
    }
}
