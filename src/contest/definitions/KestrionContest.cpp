// The main window's contest definitions: the contest list, loading the
// active contest's settings, laying out its entry columns, and the current
// set-up (finding and loading the contest of the open log, its message sets,
// saving them).
#include "core/Kestrion.h"
#include "contest/rules/RuleBookScoring.h"

#include "contest/definitions/ContestCalls.h"
#include "contest/definitions/ContestRecord.h"
#include "contest/definitions/ContestSettings.h"
#include "contest/definitions/ContestState.h"
#include "contest/definitions/EntryColumns.h"
#include "contest/scoring/MultRegistry.h"
#include "contest/scoring/ScoreFile.h"
#include "contest/scoring/ScoringState.h"
#include "contest/definitions/SentExchange.h"
#include "contest/definitions/SetFile.h"
#include "core/Module.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "interchange/cabrillo/CabrilloF.h"
#include "log/LogDatabase.h"
#include "log/LogView.h"
#include "platform/Convert.h"
#include "platform/ProgramHome.h"
#include "platform/Files.h"
#include "rig/setup/PortConfig.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "sending/VoiceKey.h"
#include "speech/TTSSetup.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"

#include <QCoreApplication>
#include <QScrollArea>
#include <QFileInfo>
#include <optional>

namespace {

using platform::RuntimeError;

// With speech on, the dialog echo says the message; a message the
// repeat guard holds back is not said either.
void announce(const QString& text) { ui::msgBox(text, ui::vbOKOnly); }

// Values a control refuses raise error 380, as the original controls did.
void setCheckValue(ui::CheckBox* box, double value)
{
    if (value != 0 && value != 1 && value != 2)
        throw RuntimeError(380, QStringLiteral("Invalid property value"));
    box->setValue(static_cast<int>(value));
}

void setScrollValue(ui::ScrollBar* bar, double value)
{
    const int low = std::min(bar->Min(), bar->Max());
    const int high = std::max(bar->Min(), bar->Max());
    if (value < low || value > high)
        throw RuntimeError(380, QStringLiteral("Invalid property value"));
    bar->setValue(static_cast<int>(value));
}

// The value of a paddle or straight-key line: above 1 counts as 0.
double keyInputValue(const QString& line)
{
    return conv::Val(line) > 1 ? 0 : setfile::lineValue(line);
}

QColor colorOf(uint32_t ole) { return QColor(ole & 0xFF, (ole >> 8) & 0xFF, (ole >> 16) & 0xFF); }

void setBackColor(QWidget* box, uint32_t ole)
{
    box->setProperty("BackColor", QVariant::fromValue(ole));
    QPalette p = box->palette();
    p.setColor(QPalette::Base, colorOf(ole));
    box->setPalette(p);
}

// The exchange the contest's message sets send: the sent columns of its
// Cabrillo layout.
setfile::SetExchange setExchangeOf(const QString& contestName)
{
    QHash<QString, QVariant> record;
    try {
        record = cabrillofile::contestRecord(contestName);
    } catch (const RuntimeError&) {
        // No layout to read: the sets send the own tag, as before.
    }
    setfile::SetExchange exchange = setfile::setExchangeOf(record);
    exchange.ownTag = setfile::exchangeTag(Col7Field);
    return exchange;
}

// Background colours of the RUN and S&P key boxes and of the F-key boxes
// before a set colours them.
constexpr uint32_t RunKeyColor = 0x00C0C0FF;
constexpr uint32_t SandPKeyColor = 0x00C0FFC0;
constexpr uint32_t UnsetKeyColor = 0x00C0C0C0;

} // namespace

// ---- Controls ---------------------------------------------------------------

void Kestrion::buildContestControls()
{
    QWidget* functions = SSTab1->widget(3);
    auto* page = qobject_cast<QVBoxLayout*>(functions->layout());
    auto* grid = new QGridLayout;
    auto line = [functions](const QString& name, const QString& caption, const QString& tip = QString()) {
        auto* e = new QLineEdit(functions);
        e->setObjectName(name);
        e->setAccessibleName(caption);
        if (!tip.isEmpty())
            e->setToolTip(tip);
        return e;
    };
    auto label = [functions, grid](const QString& caption, QWidget* buddy, int row, int column) {
        auto* l = new QLabel(caption, functions);
        l->setBuddy(buddy);
        grid->addWidget(l, row, column);
        grid->addWidget(buddy, row, column + 1);
    };
    auto check = [functions](const QString& name, const QString& caption) {
        auto* c = new ui::CheckBox(caption, functions);
        c->setObjectName(name);
        c->setAccessibleName(caption);
        return c;
    };

    Text1 = line(QStringLiteral("Text1"), QStringLiteral("Get RUN Setup:"),
                 QStringLiteral("Leave blank or enter a character to get RUN setup. Enter 1 to get phone setup"));
    Text6 = line(QStringLiteral("Text6"), QStringLiteral("Get SandP Setup:"),
                 QStringLiteral("Enter a character to get S&P setup"));
    Operator = line(QStringLiteral("Operator"), QStringLiteral("Setup key"), QStringLiteral("Enter nothing or 0-9 or A-Z"));
    setBackColor(Text1, RunKeyColor);
    setBackColor(Text6, SandPKeyColor);
    setBackColor(Operator, UnsetKeyColor);
    label(QStringLiteral("Get RUN Setup:"), Text1, 0, 0);
    label(QStringLiteral("Get SandP Setup:"), Text6, 0, 2);
    label(QStringLiteral("Setup key"), Operator, 0, 4);
    // A change of either set key box makes it the current key.
    connect(Text1, &QLineEdit::textChanged, this, [this](const QString& t) { Operator->setText(t); });
    connect(Text6, &QLineEdit::textChanged, this, [this](const QString& t) { Operator->setText(t); });

    for (int i = 0; i < 8; ++i) {
        QLineEdit* box = line(QStringLiteral("CF2_%1").arg(i), QStringLiteral("F%1").arg(i + 2));
        setBackColor(box, UnsetKeyColor);
        CF2.add(i, box);
        // The entry screen's title says what Enter sends: it follows the box.
        connect(box, &QLineEdit::textChanged, this, [] {
            if (InpScreen* entry = ui::ifLoaded<InpScreen>())
                entry->FollowMessageSet();
        });
        label(QStringLiteral("F%1").arg(i + 2), box, 1 + i, 0);
        grid->addWidget(box, 1 + i, 1, 1, 5);
    }
    OPName = line(QStringLiteral("OPName"), QStringLiteral("Description"), QStringLiteral("Info only. Description not manditory"));
    label(QStringLiteral("Description"), OPName, 9, 0);

    const char* modes[] = {"CW", "Phone", "RTTY/Digital"};
    auto* modeRow = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QLatin1String(modes[i]), functions);
        r->setObjectName(QStringLiteral("Option5_%1").arg(i));
        r->setAccessibleName(QLatin1String(modes[i]));
        // Exclusive by hand, so that code can also clear a chosen mode.
        r->setAutoExclusive(false);
        Option5.add(i, r);
        modeRow->addWidget(r);
        connect(r, &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on)
                return;
            for (const auto& [k, other] : Option5.items())
                if (k != i)
                    other->setChecked(false);
        });
    }
    grid->addLayout(modeRow, 10, 0, 1, 6);

    WorkDupes = check(QStringLiteral("WorkDupes"), QStringLiteral("Work Dupes"));
    DupIF = check(QStringLiteral("DupIF"), QStringLiteral("Dupe Ignore Band"));
    PileCB = check(QStringLiteral("PileCB"), QStringLiteral("Pile Up"));
    grid->addWidget(WorkDupes, 11, 0);
    grid->addWidget(DupIF, 11, 1);
    grid->addWidget(PileCB, 11, 2);
    const char* useP[] = {"Use Phonetics with Synth ", nullptr, "Send CW", "Send RTTY", "Send CW", "Send RTTY"};
    for (int i : {0, 2, 3, 4, 5}) {
        auto* c = check(QStringLiteral("UseP_%1").arg(i), QLatin1String(useP[i]));
        UseP.add(i, c);
        grid->addWidget(c, 12 + (i > 0 ? (i - 2) / 2 : 0), i == 0 ? 0 : 1 + (i % 2));
        connect(c, &ui::CheckBox::Click, this, [this, i] { UseP_Click(i); });
    }

    SAdjust = line(QStringLiteral("SAdjust"), QStringLiteral("Sync adjust"));
    PWM = line(QStringLiteral("PWM"), QStringLiteral("Power Mult"));
    Bonus = line(QStringLiteral("Bonus"), QStringLiteral("Bonus"));
    PPower = line(QStringLiteral("PPower"), QStringLiteral("Extra points"));
    label(QStringLiteral("Sync adjust"), SAdjust, 14, 0);
    label(QStringLiteral("Power Mult"), PWM, 14, 2);
    label(QStringLiteral("Bonus"), Bonus, 15, 0);
    label(QStringLiteral("Extra points"), PPower, 15, 2);
    auto score = [functions](const QString& name, const QString& caption) {
        auto* l = new ui::Label(QStringLiteral(" 0"), functions);
        l->setObjectName(name);
        l->setAccessibleName(caption);
        return l;
    };
    CQZ = score(QStringLiteral("CQZ"), QStringLiteral("CQ Zones"));
    ITUZ = score(QStringLiteral("ITUZ"), QStringLiteral("ITU Zones"));
    NovTec = score(QStringLiteral("NovTec"), QStringLiteral("Novice/Tech Multiplier"));
    label(QStringLiteral("CQ Zones"), CQZ, 16, 0);
    label(QStringLiteral("ITU Zones"), ITUZ, 16, 2);
    label(QStringLiteral("Nov/Tech"), NovTec, 16, 4);

    // The boxes scroll, so the page never makes the window taller.
    auto* scroll = new QScrollArea(functions);
    scroll->setObjectName(QStringLiteral("FunctionsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget(scroll);
    inner->setLayout(grid);
    scroll->setWidget(inner);
    if (page)
        page->insertWidget(page->count() - 1, scroll, 1);
}

uint32_t Kestrion::BackColor(const QWidget* box) { return box->property("BackColor").toUInt(); }

void Kestrion::ChangeCF2(uint32_t oleColor)
{
    for (const auto& [i, box] : CF2.items())
        setBackColor(box, oleColor);
    setBackColor(Operator, oleColor);
}

// ---- The contest list --------------------------------------------------------

void Kestrion::FillCombo()
{
    ContestCombo->Clear();
    try {
        platform::Database db = contest::openContestDatabase(contest::contestDatabaseName(), true);
        // An empty table is an empty list, not a failure.
        for (const QString& name : contest::contestNames(db))
            ContestCombo->AddItem(name);
    } catch (const RuntimeError& e) {
        ui::msgBox(QStringLiteral("Error opening file ") + contest::contestDatabaseName() + QStringLiteral(": ")
                   + e.description() + QStringLiteral(" The contest list stays empty."));
    }
    ContestCombo->setText(QString());
}

void Kestrion::RefreshCombo(const QString& text)
{
    (void)text;
    const QString current = ContestCombo->Text();
    ContestCombo->Clear();
    try {
        platform::Database db = contest::openContestDatabase(contest::contestDatabaseName(), true);
        for (const QString& name : contest::contestNames(db))
            ContestCombo->AddItem(name);
    } catch (const RuntimeError&) {
    }
    ContestCombo->setText(current);
}

// ---- The active contest's settings ------------------------------------------

void Kestrion::GetContestSetup(const QString& contestName, const QString& keepDisplays)
{
    contest::SettingsRequest request;
    request.contestName = contestName;
    request.comboText = ContestCombo->Text();
    request.keepDisplays = keepDisplays == QLatin1String("NO");
    request.autoRstSetting = AutoRstSetting;
    request.ownCallInSouthAmerica = [this] { return checkSA(OwnCall) == QLatin1String("Yes"); };
    // No contest named (none chosen, or none could be read at the start):
    // there is nothing to read, and nothing to say each time a window asks.
    const bool named = !contestName.trimmed().isEmpty();
    const contest::SettingsResult result =
        named ? contest::loadContestSettings(contest::contestDatabaseName(), request) : contest::SettingsResult{};

    if (named)
    switch (result.outcome) {
    case contest::SettingsOutcome::Loaded:
        // A contest chosen for the first time gets its message sets; the
        // contest that scores zone pairs reads the own zone's points.
        setfile::provideSets(SET, contestName, setExchangeOf(contestName));
        if (UseCQTable && !OwnCqZone.isEmpty())
            LoadZoneRow();
        if (!request.keepDisplays) {
            CQZ->setCaption(QStringLiteral(" 0"));
            ITUZ->setCaption(QStringLiteral(" 0"));
            Bonus->setText(QStringLiteral(" 0"));
        }
        ui::form<InpScreen>()->SprintCB->setValue(SprintMode ? 1 : 0);
        // The rule book's contests of several bands count each station once
        // on each band or once in the whole contest as their rules say,
        // whatever the definition says of multipliers per band; a one-band
        // contest keeps its definition's rule.
        if (const std::optional<bool> perBand = rulebook::dupesEachBand(rulebook::contestOfDefinition(contestName)))
            DupeEachBand = *perBand ? kTrue : kFalse;
        DupIF->setValue(DupeEachBand == kTrue ? 0 : 1);
        if (PWM->text().isEmpty())
            PWM->setText(QStringLiteral("1"));
        if (const QString notice = contestcalls::emptyCallsNotice(contestName.toUpper()); !notice.isEmpty())
            announce(notice);
        break;
    case contest::SettingsOutcome::RecordMissing:
        announce(contestName + QStringLiteral(" Contest Setup Not Found"));
        break;
    case contest::SettingsOutcome::DatabaseUnreadable:
        // The settings of the previous contest stay in force.
        announce(QStringLiteral("Unable to read ") + contest::contestDatabaseName() + QStringLiteral(": ")
                 + result.error + QStringLiteral(". The settings of the previous contest are kept."));
        break;
    }
    if (!request.keepDisplays) {
        NovTec->setCaption(conv::Str(NTMult));
        ITUZ->setCaption(QStringLiteral(" 0"));
        Bonus->setText(QStringLiteral(" 0"));
        CQZ->setCaption(QStringLiteral(" 0"));
    }
}

// ---- The multiplier list ------------------------------------------------------

void Kestrion::GetState(QString& listFile)
{
    listFile = registry::listFileName(listFile);
    const registry::ListLoad load = registry::loadLists(
        listFile, MTMobileCB != 0, [](const QString& name, QStringList& lines) { return platform::readLines(name, lines); });
    MultListNames = load.names;
    MultListLines = load.lines;
    KnownMultNames = load.known;
    if (!load.ok) {
        // The message names the contest's list whichever file failed.
        if (SpeechOn)
            SpeechEcho(registry::missingListTail());
        ui::msgBox(listFile + registry::missingListTail());
    }
}

// ---- Entry columns -----------------------------------------------------------

contest::EntryColumns contest::entryColumnsOf(Kestrion& k)
{
    contest::EntryColumnsInput in;
    in.labels = {Col7Label, Col8Label, Col9Label, Col10Label, Col11Label, Col12Label};
    in.fields = {Col7Field, Col8Field, Col9Field, Col10Field, Col11Field, Col12Field};
    in.advanceCol = AdvanceCol;
    in.included = {Col7A != 0, Col10A != 0, Col11A != 0, Col12A != 0};
    in.putCell = PutCell;
    in.contestName = k.ContestCombo->Text();
    in.autoFillFromSpot = AutoFillFromSpot != 0;
    in.multiUserLog = MultiUserLog != 0;
    in.myRstWidth = k.myRST.has(0) ? ui::toTwips(k.myRST[0]->width()) : 0;
    return contest::entryColumns(in);
}

void contest::showEntryColumns(InpScreen& entry, const contest::EntryColumns& layout)
{
    entry.Col7Caption->setCaption(layout.captions[0]);
    entry.Col10Caption->setCaption(layout.captions[1]);
    entry.Col11Caption->setCaption(layout.captions[2]);
    entry.Col12Caption->setCaption(layout.captions[3]);
    auto show = [](QWidget* field, QWidget* caption, const std::optional<bool>& on) {
        if (!on)
            return;
        field->setVisible(*on);
        caption->setVisible(*on);
    };
    show(entry.Col7, entry.Col7Caption, layout.show7);
    show(entry.Col10, entry.Col10Caption, layout.show10);
    show(entry.Col11, entry.Col11Caption, layout.show11);
    show(entry.Col12, entry.Col12Caption, layout.show12);
    entry.myRST->setVisible(layout.showMyRst);
    entry.Label4->setVisible(layout.showMyRst);
}

void Kestrion::ContSetup(const QString& text)
{
    (void)text;
    if (SavingSetup || SkipContSetup)
        return;
    const contest::EntryColumns layout = contest::entryColumnsOf(*this);

    // The log grid's contest columns, for the grid to bind to.
    LogGridColumns.fields = layout.gridFields;
    LogGridColumns.captions = layout.gridCaptions;
    LogGridColumns.prefixColumn = layout.prefixGridColumn;
    if (layout.info4Column)
        Info4Column = static_cast<int16_t>(*layout.info4Column);
    if (TDBgrids1->model() && TDBgrids1->model()->columnCount() > 7) {
        TDBgrids1->setColumnWidth(6, ui::toPixels(static_cast<int>(layout.gridWidth6)));
        TDBgrids1->setColumnWidth(7, ui::toPixels(static_cast<int>(layout.gridWidth7)));
    }

    InpScreen* entry = ui::ifLoaded<InpScreen>();
    if (entry == nullptr || !Module::IsFormVisible(entry))
        return;
    const bool zoomed = LargeEntryLayout != 0;
    // The layout is set on the normal entry screen; a large one is made again
    // from it afterwards.
    entry->Label1->setStyleSheet(layout.callCaptionRed ? QStringLiteral("color: rgb(255,0,0)") : QString());
    contest::showEntryColumns(*entry, layout);
    entry->ECall->setProperty("LeftTwips", layout.callLeft);
    entry->Label1->setProperty("LeftTwips", layout.callCaptionLeft);
    entry->HisRST->setProperty("LeftTwips", layout.hisRstLeft);
    entry->Label2->setProperty("LeftTwips", layout.hisRstLeft);
    LargeEntryLayout = zoomed ? kTrue : kFalse;
}

// ---- Finding and loading the current contest ---------------------------------

namespace {

// Applies the lines of a set file to the main window. The contest loader
// (Kestrion.GetSet) stops at the first value a control refuses; the message
// set loader (Kestrion.GetIt) skips that line only.
void applySetLines(Kestrion& k, const QStringList& lines, bool contestLoader)
{
    auto at = [&](int n) { return lines.at(n - 1); };
    auto run = [&](int n, const std::function<void(const QString&)>& apply) -> bool {
        if (n > lines.size())
            return false;
        try {
            apply(at(n));
        } catch (const RuntimeError&) {
            if (contestLoader)
                return false;
        }
        return true;
    };
    auto check = [](ui::CheckBox* box) {
        return [box](const QString& l) { setCheckValue(box, setfile::lineValue(l)); };
    };
    auto scroll = [](ui::ScrollBar* bar) {
        return [bar](const QString& l) { setScrollValue(bar, setfile::lineValue(l)); };
    };
    // A whole number read from the whole line; a line that is no number
    // leaves the box as it is (the message set loader), or counts as its
    // leading number (the contest loader).
    auto wholeLine = [contestLoader](ui::CheckBox* box) {
        return [box, contestLoader](const QString& l) {
            if (!contestLoader && !conv::IsNumeric(l))
                return;
            setCheckValue(box, setfile::lineValue(l));
        };
    };

    const std::vector<std::pair<int, std::function<void(const QString&)>>> steps = {
        {1,
         [&](const QString& l) {
             const int p = contestLoader ? k.ContestCombo->Text().indexOf(u'@') : -1;
             k.ContestCombo->setText(p >= 0 ? l.left(p) : l);
             // A set made under another spelling of the contest's name.
             k.ContestCombo->takeItemSpelling();
         }},
        {9, [&](const QString& l) { k.Option5[0]->setChecked(setfile::lineFlag(l)); }},
        {10, [&](const QString& l) { k.Option5[1]->setChecked(setfile::lineFlag(l)); }},
        {11, [&](const QString& l) { k.Option5[2]->setChecked(setfile::lineFlag(l)); }},
    };
    for (const auto& [n, apply] : steps)
        if (!run(n, apply))
            return;
    for (int i = 0; i < 8; ++i) {
        const bool ok = run(setfile::FirstKeyLine + i, [&](const QString& l) {
            const setfile::KeyDefinition d = setfile::decodeDefinition(l, i + 2);
            if (d.caption) {
                // A title such as "S&P" is shown as written, not as a shortcut.
                QPushButton* button = ui::form<InpScreen>()->FKeyButton(i + 2);
                button->setText(QString(*d.caption).replace(u'&', QStringLiteral("&&")));
                button->setAccessibleName(*d.caption);
            }
            k.CF2[i]->setText(d.boxText);
            FKeyMessage(i + 2) = d.message;
        });
        if (!ok)
            return;
    }
    const std::vector<std::pair<int, std::function<void(const QString&)>>> rest = {
        {20, [&](const QString& l) { k.OPName->setText(l); }},
        {22, [&](const QString&) { k.Option5[2]->setChecked(false); }},
        {23, [&](const QString& l) { k.Option5[2]->setChecked(setfile::lineFlag(l)); }},
        {24, wholeLine(k.USEQRZ)},
        {26, check(k.UseP[0])},
        {28, check(k.VoiceKeyer)},
        {29, check(k.VSynth)},
        {30,
         [&](const QString& l) {
             setCheckValue(k.CWKEY, setfile::lineValue(l));
             k.UseP[2]->setValue(k.CWKEY->Value());
             k.UseP[4]->setValue(k.CWKEY->Value());
         }},
        {31,
         [&](const QString& l) {
             setCheckValue(k.RttyKeyer, setfile::lineValue(l));
             k.UseP[3]->setValue(k.RttyKeyer->Value());
             k.UseP[5]->setValue(k.RttyKeyer->Value());
         }},
        {32, check(k.SpeakerYN)},
        {34, scroll(k.HScroll1)},
        {35, scroll(k.HScroll2)},
        {36, scroll(k.HScroll3)},
        {38,
         [&](const QString& l) {
             if (!l.contains(QLatin1String("EXECANOUNCE")))
                 k.SAdjust->setText(l);
         }},
        {40, [&](const QString& l) { k.PWM->setText(l); }},
        {48,
         [&](const QString&) {
             if (k.VoiceKeyer->Value() == 1 && !Module::IsFormVisible<VoiceKey>())
                 ui::form<VoiceKey>()->Show();
             if (k.VSynth->Value() == 1 && !SpeechWindowShown)
                 ui::form<TTSSetup>()->Show();
         }},
        {49, [&](const QString& l) { setCheckValue(k.Paddle, keyInputValue(l)); }},
        {50,
         [&](const QString& l) {
             setCheckValue(k.SKey, keyInputValue(l));
             if (Module::IsFormVisible<RIGform>() || (!contestLoader && ui::isLoaded<RIGform>()))
                 RigRttyOffset = QStringLiteral("0");
             k.Text6->clear();
             k.Text1->clear();
         }},
        {51, [&](const QString& l) { k.Text6->setText(l); }},
        {52, [&](const QString& l) { k.Text1->setText(l); }},
        {53, [&](const QString& l) { k.DigiMode->setText(l); }},
        {54, check(k.WorkDupes)},
    };
    for (const auto& [n, apply] : rest)
        if (!run(n, apply))
            return;
    if (!contestLoader)
        return;
    const std::vector<std::pair<int, std::function<void(const QString&)>>> bonus = {
        {55, scroll(k.HScroll4)},
        {56, [&](const QString& l) { PhraseLetters = l; }},
        {57,
         [&](const QString& l) {
             // A set made from the templates keeps no bonus: the box keeps
             // the one the score file gave.
             if (BonusRecalcOn && !l.trimmed().isEmpty())
                 k.Bonus->setText(l);
         }},
        {58, [&](const QString& l) { PhraseTarget = l; }},
    };
    for (const auto& [n, apply] : bonus)
        if (!run(n, apply))
            return;
}

struct ContestLoadingFlag
{
    ContestLoadingFlag() { ContestLoading = kTrue; }
    ~ContestLoadingFlag() { ContestLoading = kFalse; }
};

} // namespace

void Kestrion::GetSet(const QString& mode)
{
    if (SavingSetup || ShuttingDown)
        return;
    WorkDupes->setValue(0);
    Paddle->setValue(0);
    SKey->setValue(0);
    ContestLoadingFlag loading;

    // The log (read only, in stored order) and the contest database.
    std::optional<platform::Database> logDb;
    std::optional<platform::Recordset> logRs;
    std::optional<platform::Database> contestDb;
    std::optional<platform::Recordset> contestRs;
    // Which file a failure is in: the message names it, and nothing else
    // (the log in use, the settings, the shipped blank log) changes because
    // of it.
    bool atContests = false;
    try {
        // No log named yet (a first start): there is no log to ask.
        if (!logDb && !UsingDataBase->text().isEmpty())
            logDb.emplace(UsingDataBase->text());
        if (logDb && !logRs)
            logRs = logDb->openTable(QStringLiteral("LOG"), platform::LockMode::ReadOnly);
        atContests = true;
        if (!contestDb)
            contestDb = contest::openContestDatabase(contest::contestDatabaseName(), true);
        if (!contestRs)
            contestRs = contestDb->openTable(QStringLiteral("Contest"));
    } catch (const RuntimeError& e) {
        if (e.number() != platform::dberr::NoCurrentRecord) {
            if (e.number() == platform::dberr::UnrecognizedFormat && atContests)
                ui::msgBox(contest::contestDatabaseName()
                           + QStringLiteral(", the file of the contest definitions, cannot be read: ") + e.description()
                           + QStringLiteral(" No contest is loaded and the settings are left as they are. Put a sound "
                                            "copy of ") + contest::contestDatabaseName()
                           + QStringLiteral(" into the program folder (the installed one is in ") + home::dataFolder()
                           + QStringLiteral(") and start QVK again."));
            else if (e.number() == platform::dberr::UnrecognizedFormat)
                ui::msgBox(QStringLiteral("The log ") + UsingDataBase->text() + QStringLiteral(" cannot be read: ")
                           + e.description());
            else
                ui::msgBox(QStringLiteral("Err 102-") + QString::number(e.number()) + QLatin1Char(' ') + e.description());
            return;
        }
    }

    QString key;
    if (!ContestFromSetup) {
        // The contest of the log: the stamp it keeps (or, in a log made
        // before it kept one, the stamp of its first contacts, which the log
        // then keeps so that deleting them does not lose it).
        QString name;
        try {
            if (!logDb)
                throw RuntimeError(platform::dberr::NoCurrentRecord, QStringLiteral("No current record."));
            name = logdb::contestStamp(*logDb);
            if (name.isEmpty())
                throw RuntimeError(platform::dberr::NoCurrentRecord, QStringLiteral("No value."));
            try {
                logdb::keepContestStamp(*logDb, name, true);
            } catch (const RuntimeError&) {
                // A log that cannot be written (read-only, locked) keeps its
                // contest on its contacts.
            }
        } catch (const RuntimeError&) {
            // No stamp: the set-up the log's score file names. A log without
            // contacts has no score, so only the set-up is read from a score
            // file beside it (one left by another log of its name would
            // otherwise count on from that log's contacts).
            bool empty = true;
            try {
                empty = !logRs || logRs->RecordCount() == 0;
            } catch (const RuntimeError&) {
            }
            if (!empty) {
                GetScore(QString());
            } else {
                SetupKey.clear();
                const QString scoreName = scorefile::fileNameFor(UsingDataBase->text());
                if (!scoreName.isEmpty()) {
                    const scorefile::ReadResult r = scorefile::read(platform::resolveCase(scoreName));
                    if (r.outcome == scorefile::ReadOutcome::Read)
                        SetupKey = r.values.setupKey;
                }
            }
            if (!SetupKey.isEmpty() && SetupKey != QLatin1String("UNKNOWN"))
                name = SetupKey;
            else
                SetupKey = QStringLiteral("UNKNOWN");
        }
        if (name.isEmpty())
            name = ContestCombo->Text();
        while (name.endsWith(u' '))
            name.chop(1);
        if (const int p = name.indexOf(u'@'); p >= 0) {
            key = name.mid(p + 1, 1);
            name = name.left(p);
        }
        Operator->setText(key);
        Text1->setText(key);
        if (name.isEmpty() && platform::existsNoCase(setfile::tempFileName())) {
            QStringList temp;
            if (setfile::readLines(setfile::tempFileName(), temp, 2) && !temp.isEmpty()) {
                name = temp.value(0);
                key = temp.value(1);
                Operator->setText(key);
                Text1->setText(key);
            }
        }
        if (name.isEmpty())
            name = QStringLiteral("CQ 160 Meter Contest");
        if (ContestCombo->Text().isEmpty() || mode == QLatin1String("FORCE")) {
            ContestCombo->setText(name);
            GetContestSetup(name, QStringLiteral("NO"));
        }

        // The contest's record, and its set file.
        try {
            contestRs->setIndex(QStringLiteral("Contest"));
            contestRs->seek(QStringLiteral("="), ContestCombo->Text());
        } catch (const RuntimeError&) {
        }
        const QString file = SET + key + QStringLiteral(".SET");
        if (!platform::existsNoCase(file)) {
            announce(SET + key + QStringLiteral(".set") + QStringLiteral(" not found. Please check that the file exists or ")
                     + QStringLiteral("that the contest value for SET is correct"));
            return;
        }
        QStringList lines;
        if (setfile::readLines(file, lines))
            applySetLines(*this, lines, true);
    }
    ContestLoading = kFalse;

    // The entry screen's mode marks and the set's colours.
    InpScreen* entry = ui::form<InpScreen>();
    const bool cw = Operator->text().startsWith(u'C');
    entry->EntryDot->setVisible(cw);
    entry->EntryDot1->setVisible(!cw);
    ChangeCF2(BackColor(Text1));

    // The multiplier list.
    try {
        if (!ContestFromSetup) {
            if (!contestRs || contestRs->noMatch())
                throw RuntimeError(platform::dberr::NoCurrentRecord, QStringLiteral("No current record."));
            const QVariant v = contestRs->field(QStringLiteral("DAT"));
            if (conv::IsNull(v))
                throw RuntimeError(94, QStringLiteral("Invalid use of Null"));
            DAT = v.toString().isEmpty() ? QStringLiteral("STATE.DAT") : v.toString() + QStringLiteral(".DAT");
        } else if (!DAT.contains(QLatin1String(".DAT"), Qt::CaseInsensitive)) {
            DAT += QStringLiteral(".DAT");
        }
    } catch (const RuntimeError&) {
        announce(QStringLiteral("Problem with DAT file. Please check that the file exists and matches the file that is in contest setup."));
        return;
    }
    GetState(DAT);
}

void Kestrion::GetIt(const QString& text)
{
    (void)text;
    if (SavingSetup)
        return;
    if (Practice->Value() == 1 && Module::IsFormVisible<InpScreen>())
        ui::form<InpScreen>()->ReturnToTheEntry();
    Paddle->setValue(0);
    SKey->setValue(0);
    if (Text6->text().isEmpty()) {
        Text6->setText(Text1->text());
        Operator->setText(Text1->text());
    }
    // No contest, no message sets: a contest whose definitions could not be
    // read has no set files to look for, and each window that asks would
    // otherwise be told so again.
    if (SET.isEmpty())
        return;
    QString file = setfile::fileName(SET, Operator->text());
    if (!platform::existsNoCase(file)) {
        announce(file + QStringLiteral(" Not Found. So I'll try to retrieve ") + SET + QStringLiteral("1.SET"));
        Operator->setText(QStringLiteral("1"));
        file = SET + QStringLiteral("1.SET");
        if (!platform::existsNoCase(file)) {
            announce(file + QStringLiteral(" Not Found. Check that the ")
                     + QStringLiteral("file exists or that the contest setup screen is correct for SET"));
            return;
        }
    }
    QStringList lines;
    if (setfile::readLines(file, lines))
        applySetLines(*this, lines, false);
}

void Kestrion::GetSetOfMode()
{
    InpScreen* entry = ui::ifLoaded<InpScreen>();
    // The station's Run or S&P is the operator's: a log switch, which takes
    // the marks off the entry screen, keeps it.
    const bool search = (entry && entry->EntryDot1->isVisibleTo(entry) && !entry->EntryDot->isVisibleTo(entry)) ||
                        (SandPOn && !RunOn);
    LoadSetOfMode(search);
    // The marks say S&P again where the set-up's load put up those of Run.
    if (search && entry) {
        entry->EntryDot->hide();
        entry->EntryDot1->show();
    }
}

void Kestrion::LoadSetOfMode(bool search)
{
    QLineEdit* key = search ? Text6 : Text1;
    // Loading a set fills both key boxes, the RUN key last.
    Operator->setText(key->text());
    GetIt(QString());
    Operator->setText(key->text());
    ChangeCF2(BackColor(key));
}

void Kestrion::GetSetKeepingMode()
{
    // The set-up read again (a recalculation's, the clock's refresh) marks
    // the mode by its set's key; the operator's Run or S&P stays as chosen,
    // with its own messages.
    InpScreen* entry = ui::ifLoaded<InpScreen>();
    const bool run = entry && entry->EntryDot->isVisibleTo(entry) && !entry->EntryDot1->isVisibleTo(entry);
    const bool search = entry && entry->EntryDot1->isVisibleTo(entry) && !entry->EntryDot->isVisibleTo(entry);
    GetSet(QString());
    if (!run && !search)
        return;
    entry = ui::ifLoaded<InpScreen>();
    if (!entry)
        return;
    LoadSetOfMode(search);
    entry->EntryDot->setVisible(run);
    entry->EntryDot1->setVisible(search);
}

// ---- Saving the set-up ---------------------------------------------------------

QStringList Kestrion::SetFileLines() const
{
    auto flag = [](const ui::CheckBox* b) { return QString::number(b->Value()); };
    QStringList l;
    l << ContestCombo->Text() << QStringLiteral("Hdr");
    for (int i = 3; i <= 8; ++i)
        l << QStringLiteral("0");
    for (int i = 0; i < 3; ++i)
        l << setfile::truthText(Option5[i]->isChecked());
    for (int i = 0; i < 8; ++i)
        l << setfile::encodeDefinition(CF2[i]->text());
    l << OPName->text() << flag(DupIF) << flag(DupIF) << setfile::truthText(Option5[2]->isChecked())
      << flag(USEQRZ) << QStringLiteral("0") << flag(UseP[0]) << flag(Practice) << flag(VoiceKeyer)
      << flag(VSynth) << flag(CWKEY) << flag(RttyKeyer) << flag(SpeakerYN) << setfile::padded(0)
      << QString::number(HScroll1->Value()) << QString::number(HScroll2->Value())
      << QString::number(HScroll3->Value()) << flag(DupIF) << SAdjust->text()
      << ui::form<InpScreen>()->LoopValue->text() << PWM->text() << QString::number(KeyerInvert);
    for (int i = 42; i <= 47; ++i)
        l << QStringLiteral("0");
    l << flag(PileCB) << flag(Paddle) << flag(SKey) << Text6->text() << Text1->text() << DigiMode->text()
      << flag(WorkDupes) << setfile::padded(HScroll4->Value()) << PhraseLetters << Bonus->text() << PhraseTarget;
    return l;
}

// The file of the current set's partner (the RUN set's S&P set, or the
// other way round); empty when the current key is neither.
static QString partnerSetFile(const Kestrion& k)
{
    QString partnerKey;
    if (k.Operator->text() == k.Text6->text())
        partnerKey = k.Text1->text().left(1);
    else if (k.Operator->text() == k.Text1->text())
        partnerKey = k.Text6->text().left(1);
    else
        return QString();
    return SET + partnerKey + QStringLiteral(".SET");
}

void Kestrion::KeepKeyerRoute()
{
    if (ShuttingDown || ContestLoading || SET.isEmpty())
        return;
    // lines 28 to 32: Voice Keyer, Synth Keyer, CW Keyer, Digi/RY, PC
    // Speaker; line 53: the digital mode
    static constexpr int kRouteLines[] = {28, 29, 30, 31, 32, 53};
    const QStringList now = SetFileLines();
    for (const QString& file : {setfile::fileName(SET, Operator->text()), partnerSetFile(*this)}) {
        QStringList lines;
        if (file.isEmpty() || !platform::existsNoCase(file) || !setfile::readLines(file, lines) ||
            lines.size() < setfile::LineCount)
            continue;
        for (int n : kRouteLines)
            lines[n - 1] = now[n - 1];
        setfile::writeLines(file, lines);
    }
}

void Kestrion::SaveSet(const QString& text)
{
    (void)text;
    if (ShuttingDown)
        return;
    // The scratch file: the contest and the set key.
    const QString key = Operator->text().trimmed().isEmpty() ? Text1->text() : Operator->text().trimmed();
    setfile::writeLines(setfile::tempFileName(), {ContestCombo->Text(), key});

    // The log's first record carries the set-up it was made with.
    try {
        platform::Database db(UsingDataBase->text());
        platform::Recordset rs = db.openTable(QStringLiteral("LOG"));
        rs.MoveFirst();
        rs.Edit();
        const QString stamp = ContestCombo->Text() + QLatin1Char('@') + Operator->text().left(1);
        rs.setField(QStringLiteral("ContestName"), stamp);
        const QString extra = PPower->text();
        if (conv::Val(extra) > 0) {
            if (!conv::IsNumeric(extra))
                throw RuntimeError(platform::err::TypeMismatch, QStringLiteral("Type mismatch"));
            rs.setField(QStringLiteral("MULTS"), static_cast<int>(conv::Val(extra)));
        }
        rs.Update();
        rs.Close();
        // The log keeps the stamp apart from its contacts too.
        logdb::keepContestStamp(db, stamp, false);
        db.close();
        SetDataBase(QString());
    } catch (const RuntimeError&) {
    }

    const QStringList lines = SetFileLines();
    setfile::writeLines(setfile::fileName(SET, Operator->text()), lines);

    // The partner set gets everything but its own F-key definitions.
    const QString partner = partnerSetFile(*this);
    if (partner.isEmpty() || !platform::existsNoCase(partner))
        return;
    QStringList own;
    if (!setfile::readLines(partner, own) || own.size() < setfile::LastKeyLine)
        return;
    QStringList merged = lines;
    for (int n = setfile::FirstKeyLine; n <= setfile::LastKeyLine; ++n)
        merged[n - 1] = setfile::encodeDefinition(own[n - 1]);
    setfile::writeLines(partner, merged);
}

void Kestrion::SaveSt(const QString& text)
{
    (void)text;
    try {
        SaveSet(QString());
        LoadingFile->setText(QStringLiteral("Touch ESC to interrupt"));
        LoadingFile->show();
        for (int i = 0; i < 100; ++i)
            QCoreApplication::processEvents();
        ContestInit(QStringLiteral("DBONLY"));
        LoadingFile->hide();
        EntryActive = kFalse;
        SpeechOn = SpeechSetting;
        TDBgrids1->show();
    } catch (const RuntimeError& e) {
        ui::msgBox(e.description());
    }
}

void Kestrion::SaveSS()
{
    SetupKey = ContestCombo->Text() + QLatin1Char('@') + Operator->text().trimmed();
    RescanRunning = kTrue;
    if (SpeechOn)
        SpeechEcho(QStringLiteral("Save"));
    SaveSt(QString());
    RescanRunning = kFalse;
    SSTab1->setCurrentIndex(3);
}

void Kestrion::FSave()
{
    try {
        struct Remembered
        {
            int voiceKeyer, vSynth, cwKey, rttyKeyer, paddle, sKey, speaker, practice, pile, qrn, speed, tone,
                dupIF, workDupes;
            QString digiMode, sAdjust, pwm, loopValue;
            int tab;
        };
        InpScreen* entry = ui::form<InpScreen>();
        const Remembered r{VoiceKeyer->Value(), VSynth->Value(),     CWKEY->Value(),     RttyKeyer->Value(),
                           Paddle->Value(),     SKey->Value(),       SpeakerYN->Value(), Practice->Value(),
                           PileCB->Value(),     QRN->Value(),        HScroll1->Value(),  HScroll3->Value(),
                           DupIF->Value(),      WorkDupes->Value(),  DigiMode->text(),   SAdjust->text(),
                           PWM->text(),         entry->LoopValue->text(), SSTab1->currentIndex()};
        for (QLineEdit* keyBox : {Text1, Text6}) {
            Operator->setText(keyBox->text());
            GetIt(QString());
            ContSetup(QString());
            Operator->setText(keyBox->text());
            ChangeCF2(BackColor(keyBox));
            VoiceKeyer->setValue(r.voiceKeyer);
            VSynth->setValue(r.vSynth);
            CWKEY->setValue(r.cwKey);
            RttyKeyer->setValue(r.rttyKeyer);
            UseP[3]->setValue(r.rttyKeyer);
            UseP[5]->setValue(r.rttyKeyer);
            Paddle->setValue(r.paddle);
            SKey->setValue(r.sKey);
            SpeakerYN->setValue(r.speaker);
            Practice->setValue(r.practice);
            PileCB->setValue(r.pile);
            QRN->setValue(r.qrn);
            HScroll1->setValue(r.speed);
            HScroll3->setValue(r.tone);
            DupIF->setValue(r.dupIF);
            WorkDupes->setValue(r.workDupes);
            DigiMode->setText(r.digiMode);
            SAdjust->setText(r.sAdjust);
            PWM->setText(r.pwm);
            entry->LoopValue->setText(r.loopValue);
            SaveSS();
        }
        SSTab1->setCurrentIndex(r.tab);
    } catch (const RuntimeError& e) {
        ui::msgBox(e.description());
    }
}
