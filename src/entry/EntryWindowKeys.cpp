// The entry screen's own key events, the mouse wheel that tunes the rig, and
// the download status of its transfer control.
#include "dialogs/SWDataF.h"
#include "entry/EntryKeys.h"
#include "entry/InpScreen.h"
#include "core/Module.h"
#include "lookup/LookupWindows.h"
#include "rig/window/RIGform.h"
#include "ui/Dialogs.h"
#include "dialogs/AboutFrm.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>
#include <exception>

namespace entrykeys {

int virtualKeyOf(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey; // 65 to 90, the same codes
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return qtKey; // 48 to 57
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return Enter;
    case Qt::Key_Escape: return Esc;
    case Qt::Key_Space: return Space;
    case Qt::Key_PageUp: return PageUp;
    case Qt::Key_PageDown: return PageDown;
    case Qt::Key_Left: return Left;
    case Qt::Key_Up: return Up;
    case Qt::Key_Right: return Right;
    case Qt::Key_Down: return Down;
    case Qt::Key_Insert: return Insert;
    case Qt::Key_ScrollLock: return ScrollLock;
    case Qt::Key_Minus: return Minus;
    case Qt::Key_BracketLeft: return OpenBracket;
    case Qt::Key_BracketRight: return CloseBracket;
    case Qt::Key_Apostrophe: return Quote;
    default: return 0;
    }
}

QString transferStateText(int state, const QString& response, bool* known)
{
    static const char* const texts[] = {
        "No state to report",
        "Looking IP address of host",
        "Found the IP address of host",
        "Connecting to host",
        "Successfully connected to host",
        "Sending request to host",
        "Successfully sent request to host",
        "Receiving response from host",
        "Successfully received a response from host",
        "Disconnecting from host",
        "Successfully disconected from host",
        "Error during communication with host",
    };
    if (known)
        *known = true;
    if (state >= 0 && state <= 11)
        return QLatin1String(texts[state]);
    if (state == 12) {
        const QString chunk = response.left(1024);
        return chunk.isEmpty() ? QStringLiteral("Server returned a blank response") : chunk;
    }
    if (known)
        *known = false;
    return {};
}

} // namespace entrykeys

namespace {

// Routes the window's Qt key and wheel events to its handlers: keys that
// reach the window itself while it holds the cursor go to the dispatcher (a
// key a field passed on unhandled was dispatched by the field already), and
// its typed letters are kept for the next field; letter keys released there
// start the partial-call search. The fields upper-case what is typed into
// them in their own key handlers.
class WindowKeyFilter : public QObject
{
public:
    explicit WindowKeyFilter(InpScreen* entry) : QObject(entry), entry_(entry) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != entry_)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress: {
            if (!entry_->hasFocus())
                return false;
            auto* key = static_cast<QKeyEvent*>(event);
            // Enter after keys typed ahead belongs to them.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && entry_->KeepKey(QStringLiteral("\r")))
                return true;
            int code = entrykeys::virtualKeyOf(key->key());
            if (code != 0) {
                entry_->Form_KeyDown(code, 0);
                if (code == 0)
                    return true;
            }
            entry_->KeepKey(key->text());
            return false;
        }
        case QEvent::KeyRelease: {
            if (!entry_->hasFocus())
                return false;
            int code = entrykeys::virtualKeyOf(static_cast<QKeyEvent*>(event)->key());
            entry_->Form_KeyUp(code, 0);
            return false;
        }
        case QEvent::Wheel:
            entry_->MouseWheel1_Wheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
            return true;
        default:
            return false;
        }
    }

private:
    InpScreen* entry_;
};

} // namespace

void InpScreen::Form_KeyDown(int& KeyCode, int Shift) { formkeydown(KeyCode, Shift); }

void InpScreen::Form_KeyPress(int& KeyAscii)
{
    KeyAscii = QChar(KeyAscii).toUpper().unicode();
}

void InpScreen::Form_KeyUp(int& KeyCode, int Shift)
{
    (void)Shift;
    // The partial-call window searches only while it is open; a key never loads it.
    if (KeyCode >= 48 && KeyCode <= 90)
        if (PartialF* partial = ui::ifLoaded<PartialF>())
            partial->Find1(QStringLiteral(" "));
}

bool InpScreen::KeepKey(const QString& text)
{
    if (text.size() != 1)
        return false;
    const QChar c = text.at(0).toUpper();
    // Enter ends what was typed ahead (a call, a report); alone it is no
    // typing and is left to the window.
    const bool enter = c == u'\r' && !KeptKeys.isEmpty();
    if (!enter && !((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'/'))
        return false;
    KeptKeys += c;
    return true;
}

void InpScreen::GiveKeptKeys(QLineEdit* field)
{
    // Only an empty field takes them: the call of the contact still being
    // logged is never typed over.
    if (KeptKeys.isEmpty() || !field->text().isEmpty())
        return;
    const QString keys = KeptKeys;
    KeptKeys.clear();
    // Typed again, one key after the other, into the field that has the
    // cursor: each goes through the field's own key handling, and an Enter
    // moves the entry on to the next field as it would have.
    for (const QChar c : keys) {
        QWidget* target = focusWidget() ? focusWidget() : field;
        const bool enter = c == u'\r';
        const auto code = enter ? Qt::Key_Return : static_cast<Qt::Key>(c.unicode());
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(target, &release);
    }
}

void InpScreen::MouseWheel1_Wheel(int rotation)
{
    if (!Module::IsFormVisible<RIGform>())
        return;
    if (rotation <= 0)
        ui::form<RIGform>()->AdjRight();
    else
        ui::form<RIGform>()->AdjLeft();
}

void InpScreen::BindWindowKeys()
{
    auto* filter = new WindowKeyFilter(this);
    filter->setObjectName(QStringLiteral("entryEvents"));
    installEventFilter(filter);
}

void InpScreen::Inet1_StateChanged(int State, const QString& response)
{
    try {
        bool known = false;
        const QString text = entrykeys::transferStateText(State, response, &known);
        if (known)
            ui::form<AboutFrm>()->Text1->setText(text);
    } catch (const std::exception& e) {
        ui::msgBox(QString::fromLocal8Bit(e.what()));
    }
}
