// The right-button speech echo of the main window's fields, score displays
// and check boxes, the previous-contacts box that speaks its text, and the
// one event filter that hands the presses and movements of these controls
// to their handlers (the movements' handlers are in KestrionToolTips.cpp).
// The echo only reads the controls: it changes no data.
#include "core/Kestrion.h"

#include "core/ControlEcho.h"
#include "entry/MainWindowState.h"
#include "speech/SpeechState.h"
#include "ui/Pause.h"

#include <QAction>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

// From this time of day on, an echo does not pause: the pause would reach
// into the next day.
constexpr double kNoPauseFrom = 85000;

// The echoes waiting for the end of the pause, in the order they started.
class EchoPauseQueue : public QObject
{
public:
    explicit EchoPauseQueue(Kestrion& k) : QObject(&k)
    {
        setObjectName(QStringLiteral("echoPause"));
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, &k, [&k] { k.EchoPause_Timer(); });
    }
    struct Waiting
    {
        QPointer<QWidget> control;
        std::function<void()> then;
    };
    std::vector<Waiting> waiting;
    QTimer timer;
};

// Presses, movements and (for the previous-contacts box) focus of the
// controls that echo.
class ControlEchoEvents : public QObject
{
public:
    struct Handlers
    {
        std::function<void(int)> press;
        std::function<void()> move;
        std::function<void()> focusIn;
    };
    explicit ControlEchoEvents(Kestrion& k) : QObject(&k)
    {
        // The main window takes its filters away before its controls go.
        setObjectName(QStringLiteral("mainEvents"));
    }
    Handlers& on(QWidget* control)
    {
        auto [it, added] = handlers_.try_emplace(control);
        if (added) {
            control->installEventFilter(this);
            control->setMouseTracking(true);
        }
        return it->second;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto it = handlers_.find(watched);
        if (it == handlers_.end())
            return false;
        const Handlers& h = it->second;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // A control resting in its echo's pause takes no presses.
            if (h.press && static_cast<QWidget*>(watched)->isEnabled()) {
                const auto* m = static_cast<QMouseEvent*>(event);
                h.press(m->button() == Qt::RightButton ? 2 : m->button() == Qt::MiddleButton ? 4 : 1);
            }
            break;
        case QEvent::Enter:
        case QEvent::MouseMove:
            if (h.move)
                h.move();
            break;
        case QEvent::FocusIn: {
            // Another window giving the keyboard back is no new visit.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (h.focusIn && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                h.focusIn();
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    std::map<QObject*, Handlers> handlers_;
};

QString valueOf(const QWidget* control)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(control))
        return e->text();
    if (const auto* l = qobject_cast<const QLabel*>(control))
        return l->text();
    return QString();
}

// The right-button echo of one control of the table; `then` runs at its
// end (after the pause when there is one) whatever the button.
void pressEcho(Kestrion& k, std::string_view name, QWidget* control, int button, std::function<void()> then = {})
{
    using controlecho::Speech;
    const controlecho::Texts* t = controlecho::textsOf(name);
    const auto finish = [&then] {
        if (then)
            then();
    };
    if (!t || !control) {
        finish();
        return;
    }
    const QString label = QLatin1String(t->spoken ? t->spoken : "");
    if (t->speech == Speech::CheckBox) {
        const auto* box = qobject_cast<const ui::CheckBox*>(control);
        if (SpeechOn && box)
            if (const auto sentence =
                    controlecho::checkBoxSentence(box->Value(), button, label, QLatin1String(t->spokenOff)))
                SpeechEcho(*sentence);
        finish();
        return;
    }
    if (button != 2 || !SpeechOn) {
        finish();
        return;
    }
    const QString value = valueOf(control);
    switch (t->speech) {
    case Speech::Pause:
        k.EchoWithPause(control, label + value, true, std::move(then));
        return;
    case Speech::Spelled:
        k.EchoWithPause(control, label + controlecho::spelled(value), true, std::move(then));
        return;
    case Speech::SpelledUnlessEmpty: {
        const QString s = controlecho::spelled(value);
        k.EchoWithPause(control, label + s, !s.isEmpty(), std::move(then));
        return;
    }
    case Speech::NoPause:
        SpeechEcho(label + value);
        break;
    case Speech::None:
    case Speech::CheckBox:
        break;
    }
    finish();
}

} // namespace

// ---- Binding ----------------------------------------------------------------------

void Kestrion::bindControlEchoes()
{
    echoPause_ = new EchoPauseQueue(*this);
    auto* events = new ControlEchoEvents(*this);
    const auto both = [this, events](QWidget* control, void (Kestrion::*down)(int), void (Kestrion::*move)()) {
        if (!control)
            return;
        ControlEchoEvents::Handlers& h = events->on(control);
        if (down)
            h.press = [this, down](int button) { (this->*down)(button); };
        if (move)
            h.move = [this, move] { (this->*move)(); };
    };
    both(Bonus, &Kestrion::Bonus_MouseDown, &Kestrion::Bonus_MouseMove);
    both(CCount, &Kestrion::CCount_MouseDown, &Kestrion::CCount_MouseMove);
    both(CountyF, &Kestrion::CountyF_MouseDown, &Kestrion::CountyF_MouseMove);
    both(Handle, &Kestrion::Handle_MouseDown, &Kestrion::Handle_MouseMove);
    both(Handle1, &Kestrion::Handle1_MouseDown, &Kestrion::Handle1_MouseMove);
    both(HisRST, &Kestrion::HisRST_MouseDown, &Kestrion::HisRST_MouseMove);
    both(HrTot, &Kestrion::HrTot_MouseDown, &Kestrion::HrTot_MouseMove);
    both(Operator, &Kestrion::Operator_MouseDown, &Kestrion::Operator_MouseMove);
    both(OPName, &Kestrion::OPName_MouseDown, &Kestrion::OPName_MouseMove);
    both(PMult, &Kestrion::PMult_MouseDown, &Kestrion::PMult_MouseMove);
    both(power, &Kestrion::power_MouseDown, &Kestrion::power_MouseMove);
    both(PPower, &Kestrion::PPower_MouseDown, &Kestrion::PPower_MouseMove);
    both(PWM, &Kestrion::PWM_MouseDown, &Kestrion::PWM_MouseMove);
    both(QSOdate, &Kestrion::QSOdate_MouseDown, &Kestrion::QSOdate_MouseMove);
    both(QSOtime, &Kestrion::QSOtime_MouseDown, &Kestrion::QSOtime_MouseMove);
    both(qth, &Kestrion::qth_MouseDown, &Kestrion::qth_MouseMove);
    both(RcvMax, &Kestrion::RcvMax_MouseDown, nullptr);
    both(Text1, &Kestrion::Text1_MouseDown, &Kestrion::Text1_MouseMove);
    both(Text6, &Kestrion::Text6_MouseDown, &Kestrion::Text6_MouseMove);
    both(TotalMult, &Kestrion::TotalMult_MouseDown, &Kestrion::TotalMult_MouseMove);
    both(Text2, &Kestrion::Text2_MouseDown, &Kestrion::Text2_MouseMove);
    both(Text3, &Kestrion::Text3_MouseDown, &Kestrion::Text3_MouseMove);
    both(Text4, &Kestrion::Text4_MouseDown, &Kestrion::Text4_MouseMove);
    both(Text5, &Kestrion::Text5_MouseDown, &Kestrion::Text5_MouseMove);
    both(CallSign, &Kestrion::CallSign_MouseDown, &Kestrion::CallSign_MouseMove);
    both(Op, &Kestrion::Op_MouseDown, &Kestrion::Op_MouseMove);
    both(Entity, &Kestrion::Entity_MouseDown, &Kestrion::Entity_MouseMove);
    both(IOTA, &Kestrion::IOTA_MouseDown, &Kestrion::IOTA_MouseMove);
    both(Mode, &Kestrion::Mode_MouseDown, &Kestrion::Mode_MouseMove);
    both(Prefix, &Kestrion::Prefix_MouseDown, &Kestrion::Prefix_MouseMove);
    both(Gap, &Kestrion::Gap_MouseDown, &Kestrion::Gap_MouseMove);
    both(CQZ, &Kestrion::CQZ_MouseDown, &Kestrion::CQZ_MouseMove);
    both(ITUZ, &Kestrion::ITUZ_MouseDown, &Kestrion::ITUZ_MouseMove);
    both(NovTec, &Kestrion::NovTec_MouseDown, &Kestrion::NovTec_MouseMove);
    both(TotalPoints, &Kestrion::TotalPoints_MouseDown, &Kestrion::TotalPoints_MouseMove);
    both(TotalScore, &Kestrion::TotalScore_MouseDown, &Kestrion::TotalScore_MouseMove);
    both(DupIF, &Kestrion::DupIF_MouseDown, &Kestrion::DupIF_MouseMove);
    both(OpOnly, &Kestrion::OpOnly_MouseDown, &Kestrion::OpOnly_MouseMove);
    both(QSL, &Kestrion::QSL_MouseDown, &Kestrion::QSL_MouseMove);
    both(QSLRcvd, &Kestrion::QSLRcvd_MouseDown, &Kestrion::QSLRcvd_MouseMove);
    both(QslSent, &Kestrion::QslSent_MouseDown, &Kestrion::QslSent_MouseMove);
    both(WorkDupes, &Kestrion::WorkDupes_MouseDown, &Kestrion::WorkDupes_MouseMove);
    both(SAdjust, nullptr, &Kestrion::SAdjust_MouseMove);
    both(Callsgn, nullptr, &Kestrion::Callsgn_MouseMove);
    both(DispCountry, nullptr, &Kestrion::DispCountry_MouseMove);
    both(DisplayName, nullptr, &Kestrion::DisplayName_MouseMove);

    // The arrays hand over the element's index first.
    for (int i = 0; i < static_cast<int>(ContTotal.size()); ++i) {
        if (!ContTotal[static_cast<size_t>(i)])
            continue;
        ControlEchoEvents::Handlers& h = events->on(ContTotal[static_cast<size_t>(i)]);
        h.press = [this, i](int button) { ContTotal_MouseDown(i, button); };
        h.move = [this, i] { ContTotal_MouseMove(i); };
    }
    for (const auto& [i, box] : HrCnt.items()) {
        const int index = i;
        ControlEchoEvents::Handlers& h = events->on(box);
        h.press = [this, index](int button) { HrCnt_MouseDown(index, button); };
        h.move = [this, index] { HrCnt_MouseMove(index); };
    }
    for (const auto& [i, box] : myRST.items()) {
        const int index = i;
        ControlEchoEvents::Handlers& h = events->on(box);
        h.press = [this, index](int button) { myRST_MouseDown(index, button); };
        h.move = [this, index] { myRST_MouseMove(index); };
    }
    for (const auto& [i, label] : Label18.items()) {
        const int index = i;
        events->on(label).move = [this, index] { Label18_MouseMove(index); };
    }

    // The previous-contacts box: its text changing, an entry chosen, the focus.
    connect(LastCont, &ui::ComboBox::Change, this, [this] { LastCont_Change(); });
    connect(LastCont, &ui::ComboBox::Click, this, [this] { LastCont_Click(); });
    events->on(LastCont).focusIn = [this] { LastCont_GotFocus(); };

    // Ctrl+S speaks the total score from any window, as the right button on
    // the score does: after a contact is saved the operator asks for it.
    auto* speakScore = new QAction(this);
    speakScore->setObjectName(QStringLiteral("SpeakScore"));
    speakScore->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    speakScore->setShortcutContext(Qt::ApplicationShortcut);
    addAction(speakScore);
    connect(speakScore, &QAction::triggered, this, [this] { TotalScore_MouseDown(2); });
}

// ---- The pause ------------------------------------------------------------------------

void Kestrion::EchoWithPause(QWidget* control, const QString& sentence, bool speak, std::function<void()> then)
{
    auto* queue = static_cast<EchoPauseQueue*>(echoPause_);
    control->setEnabled(false);
    if (speak)
        SpeechEcho(sentence);
    if (!queue || ui::secondsSinceMidnight() >= kNoPauseFrom) {
        control->setEnabled(true);
        control->setFocus();
        if (then)
            then();
        return;
    }
    EchoDeadline = ui::monotonicSeconds() + 1;
    queue->waiting.push_back({control, std::move(then)});
    queue->timer.start(1000);
}

void Kestrion::EchoPause_Timer()
{
    auto* queue = static_cast<EchoPauseQueue*>(echoPause_);
    if (!queue)
        return;
    const double left = EchoDeadline - ui::monotonicSeconds();
    if (left > 0 && !queue->waiting.empty()) {
        queue->timer.start(std::clamp(static_cast<int>(std::ceil(left * 1000.0)), 1, 1000));
        return;
    }
    queue->timer.stop();
    std::vector<EchoPauseQueue::Waiting> ending;
    ending.swap(queue->waiting);
    // The last to start ends first, so the focus rests on the first.
    for (auto it = ending.rbegin(); it != ending.rend(); ++it) {
        if (it->control) {
            it->control->setEnabled(true);
            it->control->setFocus();
        }
        if (it->then)
            it->then();
    }
}

// ---- Text boxes with a pause ----------------------------------------------------------

void Kestrion::Bonus_MouseDown(int button) { pressEcho(*this, "Bonus", Bonus, button); }
void Kestrion::CCount_MouseDown(int button) { pressEcho(*this, "CCount", CCount, button); }
void Kestrion::CountyF_MouseDown(int button) { pressEcho(*this, "CountyF", CountyF, button); }
void Kestrion::Handle_MouseDown(int button) { pressEcho(*this, "Handle", Handle, button); }
void Kestrion::Handle1_MouseDown(int button) { pressEcho(*this, "Handle1", Handle1, button); }
void Kestrion::HisRST_MouseDown(int button) { pressEcho(*this, "HisRST", HisRST, button); }
void Kestrion::HrTot_MouseDown(int button) { pressEcho(*this, "HrTot", HrTot, button); }
void Kestrion::Operator_MouseDown(int button) { pressEcho(*this, "Operator", Operator, button); }
void Kestrion::OPName_MouseDown(int button) { pressEcho(*this, "OPName", OPName, button); }
void Kestrion::PMult_MouseDown(int button) { pressEcho(*this, "PMult", PMult, button); }
void Kestrion::power_MouseDown(int button) { pressEcho(*this, "power", power, button); }
void Kestrion::PPower_MouseDown(int button) { pressEcho(*this, "PPower", PPower, button); }
void Kestrion::PWM_MouseDown(int button) { pressEcho(*this, "PWM", PWM, button); }
void Kestrion::QSOdate_MouseDown(int button) { pressEcho(*this, "QSOdate", QSOdate, button); }
void Kestrion::QSOtime_MouseDown(int button) { pressEcho(*this, "QSOtime", QSOtime, button); }
void Kestrion::qth_MouseDown(int button) { pressEcho(*this, "qth", qth, button); }
void Kestrion::RcvMax_MouseDown(int button) { pressEcho(*this, "RcvMax", RcvMax, button); }
void Kestrion::Text1_MouseDown(int button) { pressEcho(*this, "Text1", Text1, button); }
void Kestrion::Text6_MouseDown(int button) { pressEcho(*this, "Text6", Text6, button); }
void Kestrion::TotalMult_MouseDown(int button) { pressEcho(*this, "TotalMult", TotalMult, button); }

// The zone and WPX boxes also feed the large display on every press, after
// their spoken echo has ended.
void Kestrion::Text2_MouseDown(int button) { pressEcho(*this, "Text2", Text2, button, [this] { Text2_MouseMove(); }); }
void Kestrion::Text4_MouseDown(int button) { pressEcho(*this, "Text4", Text4, button, [this] { Text4_MouseMove(); }); }
void Kestrion::Text5_MouseDown(int button) { pressEcho(*this, "Text5", Text5, button, [this] { Text5_MouseMove(); }); }

// ---- Spelled values --------------------------------------------------------------------

void Kestrion::CallSign_MouseDown(int button) { pressEcho(*this, "CallSign", CallSign, button); }
void Kestrion::Op_MouseDown(int button) { pressEcho(*this, "Op", Op, button); }
void Kestrion::Entity_MouseDown(int button) { pressEcho(*this, "Entity", Entity, button); }
void Kestrion::IOTA_MouseDown(int button) { pressEcho(*this, "IOTA", IOTA, button); }
void Kestrion::Mode_MouseDown(int button) { pressEcho(*this, "Mode", Mode, button); }
void Kestrion::Prefix_MouseDown(int button) { pressEcho(*this, "Prefix", Prefix, button); }
void Kestrion::Text3_MouseDown(int button) { pressEcho(*this, "Text3", Text3, button); }

// ---- Arrays: only the pressed element rests --------------------------------------------

void Kestrion::ContTotal_MouseDown(int index, int button)
{
    if (button != 2 || !SpeechOn || index < 0 || index >= static_cast<int>(ContTotal.size()))
        return;
    QLabel* box = ContTotal[static_cast<size_t>(index)];
    if (box)
        EchoWithPause(box, controlecho::bandName(index) + QStringLiteral(" meter total = ") + box->text());
}

void Kestrion::HrCnt_MouseDown(int index, int button)
{
    if (button != 2 || !SpeechOn || !HrCnt.has(index) || controlecho::bandName(index).isEmpty())
        return;
    EchoWithPause(HrCnt[index], controlecho::bandName(index) + QStringLiteral(" meter rate = ") + HrCnt[index]->text());
}

void Kestrion::myRST_MouseDown(int index, int button)
{
    if (button != 2 || !SpeechOn || !myRST.has(index))
        return;
    // The title boxes (5 to 8) have no echo of their own.
    if (index == 0)
        EchoWithPause(myRST[0], QStringLiteral("My R S T = ") + myRST[0]->text());
    else if (index >= 1 && index <= 4 && myRST.has(index + 4))
        EchoWithPause(myRST[index], myRST[index + 4]->text() + QStringLiteral(" = ") + myRST[index]->text());
}

// ---- Without a pause -------------------------------------------------------------------

void Kestrion::Gap_MouseDown(int button) { pressEcho(*this, "Gap", Gap, button); }
void Kestrion::CQZ_MouseDown(int button) { pressEcho(*this, "CQZ", CQZ, button); }
void Kestrion::ITUZ_MouseDown(int button) { pressEcho(*this, "ITUZ", ITUZ, button); }
void Kestrion::NovTec_MouseDown(int button) { pressEcho(*this, "NovTec", NovTec, button); }
void Kestrion::TotalPoints_MouseDown(int button) { pressEcho(*this, "TotalPoints", TotalPoints, button); }
void Kestrion::TotalScore_MouseDown(int button) { pressEcho(*this, "TotalScore", TotalScore, button); }

// ---- Check boxes -----------------------------------------------------------------------

void Kestrion::DupIF_MouseDown(int button) { pressEcho(*this, "DupIF", DupIF, button); }
void Kestrion::OpOnly_MouseDown(int button) { pressEcho(*this, "OpOnly", OpOnly, button); }
void Kestrion::QSL_MouseDown(int button) { pressEcho(*this, "QSL", QSL, button); }
void Kestrion::QSLRcvd_MouseDown(int button) { pressEcho(*this, "QSLRcvd", QSLRcvd, button); }
void Kestrion::QslSent_MouseDown(int button) { pressEcho(*this, "QslSent", QslSent, button); }
void Kestrion::WorkDupes_MouseDown(int button) { pressEcho(*this, "WorkDupes", WorkDupes, button); }

// ---- The previous-contacts box ---------------------------------------------------------

namespace {

void speakLastContact(const Kestrion& k)
{
    // A whole-log job fills the box record by record: the operator hears
    // the job's start and end, not every call it passes.
    if (SpeechOn && !k.InWholeLogJob())
        SpeechEcho(QStringLiteral("LAST CONTACT = ") + k.LastCont->Text());
}

} // namespace

Kestrion::WholeLogJob::WholeLogJob(Kestrion& k, QString start, QString end) : k_(k), end_(std::move(end))
{
    if (k_.wholeLogJobs_++ == 0 && SpeechOn && !start.isEmpty())
        SpeechEcho(start);
}

Kestrion::WholeLogJob::~WholeLogJob()
{
    if (--k_.wholeLogJobs_ == 0 && SpeechOn && !end_.isEmpty())
        SpeechEcho(end_);
}

void Kestrion::LastCont_Change() { speakLastContact(*this); }
void Kestrion::LastCont_Click() { speakLastContact(*this); }
void Kestrion::LastCont_GotFocus() { speakLastContact(*this); }
