// What the rig editor's boxes do apart from holding their columns: the
// slider lists rebuilt from the descriptions, the checks of the description
// list and the rig type, the hidden tool-tip boxes a right click opens, the
// prompts shown while the pointer rests on a box, and the spoken echo of a
// box or button on a right click.
#include "rig/setup/CmdSetupF.h"

#include "core/startup/StationSettings.h"
#include "platform/db/RigDatabase.h"
#include "rig/setup/RigFieldRules.h"
#include "rig/cat/RigState.h"
#include "speech/SpeechEcho.h"
#include "ui/Dialogs.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <set>

namespace {

const QString CaptionTip = QStringLiteral("Right Click to change Tool Tip for this field");

// Prompts shown while DisplayPrompts is set.
const struct
{
    const char* control;
    const char* prompt;
} Prompts[] = {
    {"Text11", "Specific to ICOM Rigs"},
    {"Text19", "Should be one of three KENWOOD, YAESU, or ICOM only"},
    {"Text25", "User defined function"},
    {"Text42", "User defined but by default is XMT on"},
    {"Text43", "User defined but by default is XMT off"},
    {"Command2", "Click copy then change Rig Name and Rig Type"},
    {"Command5", "Start a new record from scratch"},
    {"ExportIt", "Export to RIGNAME.CSV.TXT"},
    {"ImportIt", "Import from RIGNAME.CSV.TXT"},
};

// Spoken on a right click while speech support is on: the label, then the box's text.
const struct
{
    const char* control;
    const char* spoken;
} BoxEchoes[] = {
    {"RigN", "Rig name = "},
    {"Text19", "Rig Type = "},
    {"Text8", "Select V F O A = "},
    {"Text9", "Select V F O B = "},
    {"Text10", "Set frequency = "},
    {"Text41", "Get Frequency A = "},
    {"Text12", "Get Frequency B = "},
    {"Text40", "Get S Meter = "},
    {"Text13", "Get Mode = "},
    {"Text14", "RTTY = "},
    {"Text15", "FM Wide = "},
    {"Text16", "FM Narrow = "},
    {"Text20", "A M = "},
    {"Text21", "C W Narrow = "},
    {"Text22", "CW Wide = "},
    {"Text23", "L S B = "},
    {"Text24", "U S B = "},
    {"Text2", "A F gain = "},
    {"Text3", "R F gain = "},
    {"Text4", "Power = "},
    {"Text5", "Filter = "},
    {"Text6", "Notch = "},
    {"Text42", "Alpha Button = "},
    {"Text43", "Bravo Button = "},
    {"Text44", "Alpha Button Description = "},
    {"Text45", "Bravo Button Description = "},
    {"Text53", "General On = "},
    {"Text52", "General Off = "},
};

// Spoken on a right click on a button (Help has none).
const struct
{
    const char* control;
    const char* spoken;
} ButtonEchoes[] = {
    {"Command1", "Close"},   {"Command2", "Copy to new record"}, {"Command3", "Delete"}, {"Command4", "Update"},
    {"Command5", "New Blank record"}, {"ExportIt", "Export"}, {"ImportIt", "Import"},
};

} // namespace

// Hands the editor's mouse, key and focus events to its handlers.
class CmdSetupF::Events : public QObject
{
public:
    explicit Events(CmdSetupF& w) : QObject(&w), w_(w) {}
    std::set<QWidget*> toolTipBoxes;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr)
            return false;
        const bool opener = w_.openers_.count(widget) != 0;
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            if (!opener)
                break;
            const auto* m = static_cast<QMouseEvent*>(event);
            const int button = m->button() == Qt::RightButton ? 2 : m->button() == Qt::LeftButton ? 1 : 4;
            w_.Opener_MouseDown(widget, button);
            return button == 2;
        }
        case QEvent::ContextMenu:
            return opener; // the right click opens the tool-tip box instead
        case QEvent::MouseButtonRelease:
            if (widget == w_.box(QStringLiteral("Text100")))
                w_.Text100_MouseUp();
            break;
        case QEvent::MouseMove:
            w_.Control_MouseMove(widget);
            break;
        case QEvent::KeyPress: {
            if (toolTipBoxes.count(widget) == 0)
                break;
            const int key = static_cast<QKeyEvent*>(event)->key();
            int ascii = key == Qt::Key_Return || key == Qt::Key_Enter ? 13 : key == Qt::Key_Escape ? 27 : -1;
            if (ascii < 0)
                break;
            w_.ToolTipBox_KeyPress(widget, ascii);
            return ascii == 0;
        }
        case QEvent::FocusIn:
            if (widget == w_.ContestCombo)
                w_.ContestCombo_GotFocus();
            break;
        case QEvent::FocusOut: {
            // Leaving a box, not the window losing the focus to another one.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
                break;
            lostFocus(widget);
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    void lostFocus(QWidget* widget)
    {
        for (size_t i = 0; i < w_.Text148.size(); ++i)
            if (w_.Text148[i] == widget) {
                w_.Text148_LostFocus(int(i));
                return;
            }
        if (widget == w_.box(QStringLiteral("Text95")))
            w_.Text95_LostFocus();
        else if (widget == w_.box(QStringLiteral("Text19")))
            w_.Text19_LostFocus();
        else if (w_.toolTipOpener_.count(widget))
            w_.ToolTipBox_LostFocus(widget);
    }

    CmdSetupF& w_;
};

void CmdSetupF::installChecks()
{
    events_ = new Events(*this);
    for (const auto& [name, w] : controls_)
        w->installEventFilter(events_);
    for (const auto& [opener, o] : openers_)
        events_->toolTipBoxes.insert(o.toolTipBox);
    for (const auto& e : BoxEchoes)
        speech::InstallEcho(control(QLatin1String(e.control)), QLatin1String(e.spoken));
    // Function codes, their descriptions and the CI-V addresses, by number.
    const int codes[9] = {25, 26, 27, 28, 29, 30, 31, 18, 17};
    const int descriptions[9] = {1, 32, 33, 34, 35, 36, 37, 38, 39};
    for (int i = 0; i < 9; ++i) {
        speech::InstallEcho(control(QStringLiteral("Text%1").arg(codes[i])), QStringLiteral("Function %1 = ").arg(i + 1));
        speech::InstallEcho(control(QStringLiteral("Text%1").arg(descriptions[i])),
                            QStringLiteral("Function %1 description = ").arg(i + 1));
    }
    const int addresses[7] = {11, 46, 47, 48, 49, 50, 51};
    for (int i = 0; i < 7; ++i)
        speech::InstallEcho(control(QStringLiteral("Text%1").arg(addresses[i])),
                            QStringLiteral("Rig address %1 = ").arg(i + 1));
    // The two check boxes speak their state.
    auto state = [](ui::CheckBox* box, const QString& on, const QString& off) {
        return [box, on, off] { return box->Value() == 1 ? on : box->Value() == 0 ? off : QString(); };
    };
    speech::InstallEcho(SendAsHEX, QString(),
                        state(SendAsHEX, QStringLiteral("Send as hex on"), QStringLiteral("Send as hex off")));
    speech::InstallEcho(ReverseData, QString(),
                        state(ReverseData, QStringLiteral("Reverse data on"), QStringLiteral("Reverse data off")));
    for (const auto& e : ButtonEchoes)
        speech::InstallEcho(control(QLatin1String(e.control)), QLatin1String(e.spoken), [] { return QString(); });
}

void CmdSetupF::removeChecks()
{
    if (events_ == nullptr)
        return;
    for (const auto& [name, w] : controls_)
        w->removeEventFilter(events_);
}

// ---- The slider lists ------------------------------------------------------------------

void CmdSetupF::Text148_LostFocus(int index)
{
    (void)index; // every box of the array rebuilds the same lists
    QStringList descriptions;
    for (int k = 2; k <= 15; ++k)
        descriptions << Text148[size_t(k)]->text();
    const rigfields::SliderLists lists = rigfields::sliderLists(descriptions);
    box(QStringLiteral("Text93"))->setText(lists.memo3);
    box(QStringLiteral("Text95"))->setText(lists.descriptions);
    box(QStringLiteral("Text94"))->setText(lists.captions);
    box(QStringLiteral("Text7"))->setText(lists.scanCaptions);
}

void CmdSetupF::Text95_LostFocus()
{
    QLineEdit* list = box(QStringLiteral("Text95"));
    if (list->text().isEmpty())
        return;
    // The rig panel's slider tool tips change at once, before the row is stored.
    SliderDesc = rigfields::splitDescriptions(list->text());
    if (SliderDesc.size() != rigfields::SliderCount) {
        ui::msgBox(QStringLiteral("You need 14 commas in the title Desc Field which means you need 15 titles"));
        list->setFocus();
    }
}

void CmdSetupF::Text19_LostFocus()
{
    const QString type = box(QStringLiteral("Text19"))->text();
    if (type.isEmpty() || platform::rigdb::isKnownFamilySpelling(type))
        return;
    ui::msgBox(platform::rigdb::rigTypeWarning());
}

// ---- Tool-tip boxes ----------------------------------------------------------------------

void CmdSetupF::Opener_MouseDown(QWidget* opener, int button)
{
    const auto it = openers_.find(opener);
    if (button != 2 || it == openers_.end())
        return;
    const Opener& o = it->second;
    o.toolTipBox->show();
    if (o.disables)
        opener->setEnabled(false);
    if (o.focuses)
        o.toolTipBox->setFocus();
}

void CmdSetupF::closeToolTipBox(QLineEdit* tipBox)
{
    tipBox->hide();
    const auto it = toolTipOpener_.find(tipBox);
    if (it != toolTipOpener_.end())
        it->second->setEnabled(true);
}

void CmdSetupF::ToolTipBox_KeyPress(QWidget* tipBox, int& keyAscii)
{
    if (keyAscii != 13 && keyAscii != 27)
        return;
    keyAscii = 0;
    closeToolTipBox(qobject_cast<QLineEdit*>(tipBox));
}

void CmdSetupF::ToolTipBox_LostFocus(QWidget* tipBox)
{
    if (toolTipOpener_.count(tipBox))
        closeToolTipBox(qobject_cast<QLineEdit*>(tipBox));
}

// ---- Prompts -----------------------------------------------------------------------------

void CmdSetupF::Control_MouseMove(QWidget* widget)
{
    for (int n = 101; n <= 108; ++n)
        if (widget == control(QStringLiteral("Text%1").arg(n))) {
            widget->setToolTip(CaptionTip);
            return;
        }
    if (!DisplayPrompts)
        return;
    for (const auto& p : Prompts)
        if (widget == control(QLatin1String(p.control))) {
            widget->setToolTip(QLatin1String(p.prompt));
            return;
        }
}

void CmdSetupF::Text100_MouseUp() { box(QStringLiteral("Text100"))->setToolTip(CaptionTip); }
