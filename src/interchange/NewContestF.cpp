#include "interchange/NewContestF.h"

#include "contest/definitions/ContestRecord.h"
#include "contest/definitions/ContestS.h"
#include "contest/definitions/ContestState.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "interchange/Directory.h"
#include "interchange/FileWindowSupport.h"
#include "log/LogDatabase.h"
#include "log/LogState.h"
#include "platform/Files.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPointer>

namespace {

void say(const QString& text)
{
    if (SpeechOn)
        SpeechEcho(text);
    ui::msgBox(text);
}

// The characters a proposed log name leaves out of the contest's name.
bool leftOut(QChar c) { return QStringLiteral("-(){}\\[]<>!&/").contains(c); }

} // namespace

NewContestF::NewContestF()
{
    setObjectName(QStringLiteral("NewContestF"));
    setCaption(QStringLiteral("New Contest"));
    auto* grid = new QGridLayout(this);
    Label3 = new QLabel(QStringLiteral("Select the new contest from the drop down list below and then click Continue."),
                        this);
    Label3->setWordWrap(true);
    Label2 = new QLabel(QStringLiteral("Select Contest"), this);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Log Name:"));
    Command1 = new QPushButton(QStringLiteral("Continue"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Quit"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3 = new QPushButton(QStringLiteral("Log Name:"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    ContestCombo = new ui::ComboBox(this);
    ContestCombo->setObjectName(QStringLiteral("ContestCombo"));
    ContestCombo->setAccessibleName(QStringLiteral("Select Contest"));
    ContestCombo->setEditable(true);
    ContestCombo->setInsertPolicy(QComboBox::NoInsert);
    ContestCombo->setStyleSheet(QStringLiteral("background: lightgray"));
    // What the list's text names is judged when it is taken (Enter,
    // Continue): no completion fills in a contest the operator did not type.
    ContestCombo->setCompleter(nullptr);
    Label2->setBuddy(ContestCombo);
    for (QPushButton* b : {Command1, Command2, Command3})
        b->setAccessibleName(b->text());
    grid->addWidget(Label3, 0, 0, 1, 3);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(ContestCombo, 1, 1, 1, 2);
    grid->addWidget(Command3, 2, 0);
    grid->addWidget(Text1, 2, 1, 1, 2);
    grid->addWidget(Command1, 3, 1);
    grid->addWidget(Command2, 3, 2);
    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, ContestCombo);
    connect(Command1, &QPushButton::clicked, this, &NewContestF::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &NewContestF::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &NewContestF::Command3_Click);
    connect(ContestCombo, &QComboBox::activated, this, &NewContestF::ContestCombo_Click);
    connect(Text1, &QLineEdit::textEdited, this, [this] { logNameTyped_ = true; });
    for (QWidget* w : std::initializer_list<QWidget*>{Text1, Command1, Command2, Command3, ContestCombo})
        w->installEventFilter(this);
    resize(ui::toPixels(7000), sizeHint().height());
}

NewContestF::~NewContestF()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Text1, Command1, Command2, Command3, ContestCombo})
        w->removeEventFilter(this);
}

void NewContestF::Form_Load()
{
    HandedOver = false;
    if (ShuttingDown)
        return;
    Module1::SetTopMost(this, -1);
    ContestCombo->clear();
    try {
        platform::Database db = contest::openContestDatabase(contest::contestDatabaseName());
        QStringList names = contest::contestNames(db);
        names.sort(Qt::CaseInsensitive);
        for (const QString& n : names)
            ContestCombo->AddItem(n);
    } catch (const std::exception&) {
        // The list keeps what was read.
    }
    ContestCombo->setText(ui::form<Kestrion>()->ContestCombo->Text());
    FillIt(QString());
}

void NewContestF::FillIt(const QString& text)
{
    (void)text;
    Text1->clear();
    const QString contestName = ContestCombo->Text();
    proposedFor_ = contestName;
    logNameTyped_ = false;
    ui::form<Kestrion>()->ContestCombo->setText(contestName);
    QString base;
    for (const QChar c : contestName)
        if (!leftOut(c))
            base += c.toUpper();
    QString candidate;
    for (int i = 0; i <= 100; ++i) {
        candidate = base + (i == 0 ? QString() : QString::number(i)) + QStringLiteral(".LG");
        if (!platform::existsNoCase(candidate))
            break;
    }
    Text1->setText(candidate);
}

void NewContestF::Text1_LostFocus()
{
    QString t = Text1->text().toUpper();
    if (!t.isEmpty() && !t.contains(QLatin1String(".LG")))
        t += QStringLiteral(".LG");
    Text1->setText(t);
}

void NewContestF::Command1_Click()
{
    // The contest the list names is the new log's, with the name proposed
    // for it; a text that names none makes no log.
    const bool listed = TakeListedContest();
    const QString name = Text1->text();
    if (name.isEmpty() || name == QLatin1String(".LG")) {
        say(QStringLiteral("Please enter a file name."));
        return;
    }
    // The name is checked by the rule the main window opens logs by, before
    // anything changes.
    QString tested = (MultiUserLog ? SpotPath : QString()) + name.toUpper();
    if (!logdb::logFileName(tested)) {
        say(QStringLiteral("You can only use Alpha and Numeric characters for the log name and no special characters."));
        Text1->clear();
        Text1->setFocus();
        return;
    }
    if (!listed && !platform::existsNoCase(name)) {
        refuseListedText();
        return;
    }
    if (SpeechOn)
        SpeechEcho(QStringLiteral("Is this a phone contest? Enter Y or N"));
    const bool phone = ui::msgBox(QStringLiteral("Is this a Phone Contest "), ui::vbYesNo) == ui::vbYes;
    Kestrion* k = ui::form<Kestrion>();
    QPointer<NewContestF> self(this);
    if (platform::existsNoCase(name)) {
        // An existing log keeps its score: it is only opened again.
        say(QStringLiteral("This is not a new contest so I will retreive it."));
        handLogToMainWindow(name, k->OPName);
        if (self)
            ui::unload(self.data());
        return;
    }
    // A new log starts from an empty score.
    AutoRSTOn = AutoRstSetting;
    QtcAvailable = 0;
    WorkedMults.clear();
    WorkedEntities.clear();
    WorkedPrefixes.clear();
    k->CCount->clear();
    ui::form<ContestS>();
    handLogToMainWindow((MultiUserLog ? SpotPath : QString()) + name, k->OPName);
    // The log switch ran in the focus change; events it queued run now.
    ui::DoEvents();
    if (phone) {
        k->Operator->setText(QStringLiteral("1"));
        k->Text1->setText(QStringLiteral("1"));
        k->Text6->setText(QStringLiteral("2"));
    } else {
        k->Operator->setText(QStringLiteral("C"));
        k->Text6->setText(QStringLiteral("W"));
        k->Text1->setText(QStringLiteral("C"));
    }
    ui::DoEvents();
    if (!self)
        return;
    // The new log holds its contest from the start, so that it opens with
    // that contest also before its first contact.
    try {
        platform::Database log(platform::resolveCase(k->UsingDataBase->text()));
        logdb::keepContestStamp(log, k->ContestCombo->Text() + u'@' + k->Operator->text().left(1), false);
    } catch (const platform::RuntimeError&) {
        // A log that cannot be written gets its stamp with its first contact.
    }
    HandedOver = true;
    k->GetIt(QString());
    k->ContSetup(QString());
    k->GetSet(QString());
    ContestS* editor = ui::form<ContestS>();
    editor->NewLogMode = phone ? QStringLiteral("PH") : QStringLiteral("CW");
    editor->SRC->setText(QStringLiteral("New Contest"));
    editor->Show();
    editor->SRC->setText(QStringLiteral("New Contest"));
    // The editor shows the new log's contest, whose list and message sets
    // its closing loads, whether or not the desktop makes it the active
    // window.
    editor->activate();
    if (self)
        ui::unload(self.data());
}

void NewContestF::Command2_Click()
{
    HandedOver = false;
    ui::unload(this);
}

void NewContestF::Command3_Click()
{
    HandedOver = true;
    ChooserPending = kFalse;
    ui::form<Directory>()->Show();
}

void NewContestF::UnloadMe() { ui::unload(this); }

void NewContestF::Form_Unload(int& cancel)
{
    (void)cancel;
    if (Module::IsFormVisible<Directory>())
        ui::unload<Directory>();
    if (!HandedOver) {
        Kestrion* k = ui::form<Kestrion>();
        // No new contest is set up here (Quit, or a log that exists): the
        // log in use keeps its own contest stamp.
        ContestFromSetup = kFalse;
        // The contest the proposal wrote into the main window's box is the
        // contest loaded, with its messages and layout.
        if (LoadedContest.trimmed().compare(k->ContestCombo->Text().trimmed(), Qt::CaseInsensitive) != 0)
            k->ContestCombo_Choose();
        // The Contest Log page, which New Contest left for the Functions
        // page, comes back with its entry screen, laid out for the contest.
        if (k->SSTab1->currentIndex() == 3)
            k->SSTab1->setCurrentIndex(2);
        k->GetIt(QString());
        k->ContSetup(QString());
    }
}

void NewContestF::ContestCombo_Click()
{
    if (SpeechOn)
        SpeechEcho(ContestCombo->Text());
    FillIt(QString());
}

contestname::Choice NewContestF::listedChoice() const
{
    QStringList contests;
    for (int i = 0; i < ContestCombo->count(); ++i)
        contests << ContestCombo->itemText(i);
    return contestname::choose(ContestCombo->Text(), contests);
}

bool NewContestF::TakeListedContest()
{
    const contestname::Choice choice = listedChoice();
    if (!choice.chosen())
        return false;
    if (ContestCombo->Text() != choice.contest)
        ContestCombo->setText(choice.contest);
    if (proposedFor_ == choice.contest)
        return true;
    if (logNameTyped_) {
        // A log name the operator typed stays; the contest is the main
        // window's as a pick from the list makes it.
        proposedFor_ = choice.contest;
        ui::form<Kestrion>()->ContestCombo->setText(choice.contest);
        return true;
    }
    ContestCombo_Click();
    return true;
}

void NewContestF::refuseListedText()
{
    say(contestname::refusal(ContestCombo->Text(), listedChoice()));
    ContestCombo->setFocus();
    ContestCombo->lineEdit()->selectAll();
}

void NewContestF::ContestCombo_GotFocus()
{
    if (SpeechOn)
        SpeechEcho(ContestCombo->Text());
}

void NewContestF::Control_MouseDown(QWidget* control, int button)
{
    if (button != 2 || !SpeechOn)
        return;
    if (control == Command1)
        SpeechEcho(QStringLiteral("Continue"));
    else if (control == Command2)
        SpeechEcho(QStringLiteral("Quit"));
    else if (control == Command3)
        SpeechEcho(QStringLiteral("Log Name"));
    else if (control == Text1 && !Text1->text().isEmpty())
        SpeechEcho(filewindow::spelledFileName(Text1->text()));
}

bool NewContestF::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Continue makes the log of the contest the list names: a text
            // that names none is refused at once, and makes none.
            if (watched == ContestCombo && !TakeListedContest()) {
                refuseListedText();
                return true;
            }
            QMetaObject::invokeMethod(this, &NewContestF::Command1_Click, Qt::QueuedConnection);
            return true;
        }
        break;
    }
    case QEvent::FocusOut:
        if (watched == Text1)
            Text1_LostFocus();
        break;
    case QEvent::FocusIn:
        if (watched == ContestCombo)
            ContestCombo_GotFocus();
        break;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            Control_MouseDown(qobject_cast<QWidget*>(watched), 2);
        break;
    default:
        break;
    }
    return ui::Form::eventFilter(watched, event);
}
