// The contest chooser of the main window and its neighbours: changing the
// contest relabels the entry screen's function button and the rate charts,
// leaving the chooser loads the contest; a double click on a band total
// makes that band current; the Country item and the country name box.
#include "core/Kestrion.h"

#include "contest/definitions/ContestNameChoice.h"
#include "contest/definitions/ContestState.h"
#include "contest/rules/RuleBookScoring.h"
#include "contest/scoring/MultRegistry.h"
#include "contest/scoring/ScoringState.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "lookup/LookupWindows.h"
#include "reports/ReportWindows.h"
#include "rig/cat/RigState.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenuBar>

namespace {

// The entry screen's function button opens the QTC form in the contests that
// exchange QTC traffic.
void relabelFunctionButton(const QString& contest)
{
    InpScreen* entry = ui::ifLoaded<InpScreen>();
    if (entry == nullptr || entry->Dual == nullptr)
        return;
    entry->labelDual(contest);
}

struct BandEdge
{
    const char* band;
    const char* freq;
};
constexpr BandEdge kBandTotals[6] = {{"160", "1800"}, {"80", "3500"},   {"40", "7000"},
                                     {"20", "14000"}, {"15", "21000"}, {"10", "28000"}};

class ChooserEvents : public QObject
{
public:
    explicit ChooserEvents(Kestrion& k) : QObject(&k), k_(k) { setObjectName(QStringLiteral("mainEvents")); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool chooser = watched == k_.ContestCombo || watched == k_.ContestCombo->lineEdit();
        if (chooser && event->type() == QEvent::FocusIn) {
            // Moving between the chooser and its own list is not entering it.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
                k_.ContestCombo_GotFocus();
            return false;
        }
        if (chooser && event->type() == QEvent::FocusOut) {
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason && !k_.ContestCombo->hasFocus())
                k_.ContestCombo_LostFocus();
            return false;
        }
        if (event->type() == QEvent::MouseButtonDblClick)
            for (int i = 0; i < 6; ++i)
                if (watched == k_.ContTotal[size_t(i)]) {
                    k_.ContTotal_DblClick(i);
                    return true;
                }
        return false;
    }

private:
    Kestrion& k_;
};

// The contest the box's text names, written as the list spells it: the
// whole name in any letter case, or the beginning of one contest's name.
// A beginning of several contests' names chooses none: the operator is told
// which, and the box shows the contest in force again. A text that names
// none stays, for the set-up read to say so.
void takeTypedContest(Kestrion& k)
{
    ui::ComboBox* box = k.ContestCombo;
    QStringList contests;
    for (int i = 0; i < box->count(); ++i)
        contests << box->itemText(i);
    const contestname::Choice choice = contestname::choose(box->Text(), contests);
    if (choice.chosen()) {
        if (box->Text() != choice.contest)
            box->setText(choice.contest);
    } else if (choice.kind == contestname::Choice::Kind::Several) {
        const QString told = contestname::refusal(box->Text(), choice);
        box->setText(LoadedContest.trimmed());
        ui::msgBox(told);
    }
}

} // namespace

void Kestrion::bindContestChooser()
{
    // What the box's text names is judged when the box is left or Enter is
    // pressed: no completion fills in a contest the operator did not type.
    ContestCombo->setCompleter(nullptr);
    auto* events = new ChooserEvents(*this);
    ContestCombo->installEventFilter(events);
    if (ContestCombo->lineEdit())
        ContestCombo->lineEdit()->installEventFilter(events);
    for (QLabel* total : ContTotal)
        if (total)
            total->installEventFilter(events);
    connect(ContestCombo, &ui::ComboBox::Change, this, [this] { ContestCombo_Change(); });
    connect(ContestCombo, &ui::ComboBox::Click, this, [this] { ContestCombo_Click(); });
    // Enter in the box, or an item picked from its list by keys or mouse.
    connect(ContestCombo, &QComboBox::activated, this, [this] { ContestCombo_Choose(); });
    if (ContestCombo->lineEdit())
        connect(ContestCombo->lineEdit(), &QLineEdit::returnPressed, this, [this] { ContestCombo_Choose(); });
    connect(DispCountry, &QLineEdit::textChanged, this, [this] { DispCountry_Change(); });

    QMenu* view = nullptr;
    for (QAction* a : MenuBar->actions())
        if (a->menu() && a->text() == QLatin1String("&View"))
            view = a->menu();
    country = (view ? view : WindowsMenu)->addAction(QStringLiteral("Country"));
    country->setObjectName(QStringLiteral("country"));
    country->setCheckable(true);
    connect(country, &QAction::triggered, this, [this] {
        // The check mark is the window's state, which the handler sets.
        country->setChecked(!country->isChecked());
        country_Click();
    });
}

void Kestrion::ContestCombo_Change()
{
    MultTotal = 1;
    const QString name = ContestCombo->Text();
    if (RateWindowShown)
        if (QSORate* chart = ui::ifLoaded<QSORate>())
            chart->Label25->setText(name);
    if (Rate2WindowShown)
        if (QSORate1* chart = ui::ifLoaded<QSORate1>())
            chart->Label25->setText(name);
    relabelFunctionButton(name);
}

void Kestrion::ContestCombo_Click() { SpeechEcho(ContestCombo->Text()); }

void Kestrion::ContestCombo_GotFocus() { SpeechEcho(ContestCombo->Text()); }

void Kestrion::ContestCombo_LostFocus()
{
    // The box left as the program ends (a name half typed) chooses nothing
    // and says nothing: it shows the contest in force again.
    if (ShuttingDown) {
        if (!LoadedContest.trimmed().isEmpty())
            ContestCombo->setText(LoadedContest.trimmed());
        return;
    }
    RescanDone = kTrue;
    // The contest as the list spells it: the box takes typed letters in
    // upper case, and "CQ WORLD WIDE DX CONTEST" typed chooses "CQ World
    // Wide DX Contest" (its message sets, and the rules that read the name
    // as typed, know it by that spelling), "CQ WORLD" the same.
    takeTypedContest(*this);
    const QString chosen = ContestCombo->Text().trimmed();
    const bool another = LoadedContest.trimmed().compare(chosen, Qt::CaseInsensitive) != 0;
    GetContestSetup(ContestCombo->Text(), QStringLiteral("NO"));
    // A name no contest has (the operator was told), or a box left empty:
    // the contest in force stays, and the box shows it again. Its text is
    // what the set-up, its message sets and the log's stamp are saved
    // under, and a name of no contest there leaves the log without one.
    if (LoadedContest.trimmed().compare(chosen, Qt::CaseInsensitive) != 0)
        ContestCombo->setText(LoadedContest.trimmed());
    ContSetup(QString());
    // The set-up read again names the contest's list as its record holds it:
    // the look-up and the rescan know it by its file, the same contest
    // chosen again as when it was first chosen.
    DAT = registry::listFileOfSetup(DAT);
    // Another contest chosen: its own multiplier list, not the one the
    // previous contest left, its own messages (the exchange that goes out
    // on the air is the new contest's), and the log scored by its rules.
    if (another && LoadedContest.trimmed().compare(chosen, Qt::CaseInsensitive) == 0) {
        GetState(DAT);
        GetSetOfMode();
        registry::clearWorked();
        // A log of the contest is rescored; the score line of a contest of
        // the rule book counts any log by the rules of the contest chosen.
        if (LastContactNumber() > 0 && ContestInForce()) {
            const WholeLogJob job(*this, QStringLiteral("Reloading"), QStringLiteral("Reload is done"));
            ContestInit(QString());
        }
        rulebook::followLog(*this);
        RescanDone = kTrue;
    }
    relabelFunctionButton(ContestCombo->Text());
}

void Kestrion::ContestCombo_Choose()
{
    takeTypedContest(*this);
    // Chosen already (Enter and the pick it makes are one choice).
    if (LoadedContest.trimmed().compare(ContestCombo->Text().trimmed(), Qt::CaseInsensitive) == 0)
        return;
    ContestCombo_LostFocus();
}

void Kestrion::ContTotal_DblClick(int index)
{
    if (index < 0 || index > 5)
        return;
    const BandEdge& b = kBandTotals[index];
    CurBand = QString::fromLatin1(b.band);
    MessageText = QStringLiteral("Band set to ") + CurBand;
    SpeechEcho(MessageText);
    ui::msgBox(MessageText);
    CurrentFreq = QString::fromLatin1(b.freq);
}

void Kestrion::country_Click()
{
    SpeechEcho(QStringLiteral("View Country"));
    if (country->isChecked()) {
        MaxAllForms();
        country->setChecked(false);
        ui::unload<CountryF>();
        return;
    }
    country->setChecked(true);
    ui::form<CountryF>()->Show();
}

void Kestrion::DispCountry_Change()
{
    AddressF* address = ui::ifLoaded<AddressF>();
    if (address && Module::IsFormVisible(address))
        address->setWindowTitle(DispCountry->text());
}
