// The entry screen's own key events, the mouse wheel that tunes the rig, and
// the download status of its transfer control.
#include "dialogs/SWDataF.h"
#include "entry/EntryKeys.h"
#include "entry/InpScreen.h"
#include "core/Module.h"
#include "lookup/LookupWindows.h"
#include "rig/RIGform.h"
#include "ui/Dialogs.h"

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
// reach the window itself go to the dispatcher; typed letters anywhere on
// the screen are upper-cased and their release starts the partial-call search.
class WindowKeyFilter : public QObject
{
public:
    explicit WindowKeyFilter(InpScreen* entry) : QObject(entry), entry_(entry) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (watched == entry_) {
                int code = entrykeys::virtualKeyOf(key->key());
                if (code != 0) {
                    entry_->Form_KeyDown(code, 0);
                    if (code == 0)
                        return true;
                }
                return false;
            }
            auto* field = qobject_cast<QLineEdit*>(watched);
            const QString text = key->text();
            if (field && text.size() == 1 && text.at(0).isLower()) {
                int ascii = text.at(0).unicode();
                entry_->Form_KeyPress(ascii);
                field->insert(QString(QChar(ascii)));
                return true;
            }
            return false;
        }
        case QEvent::KeyRelease: {
            int code = entrykeys::virtualKeyOf(static_cast<QKeyEvent*>(event)->key());
            entry_->Form_KeyUp(code, 0);
            return false;
        }
        case QEvent::Wheel:
            if (watched == entry_) {
                entry_->MouseWheel1_Wheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
                return true;
            }
            return false;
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
    for (QLineEdit* field : findChildren<QLineEdit*>())
        field->installEventFilter(filter);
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
