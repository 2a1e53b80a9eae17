#include "reports/ScrubF.h"

#include "contest/definitions/ContestState.h"
#include "contest/lookup/CallEntity.h"
#include "contest/lookup/CountryTests.h"
#include "contest/lookup/PrefixTable.h"
#include "contest/rescan/Recount.h"
#include "core/Kestrion.h"
#include "core/PLWaitx.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "interchange/FileWindowSupport.h"
#include "lookup/LookupControls.h"
#include "platform/db/Database.h"
#include "platform/Files.h"
#include "reports/ScrubRules.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace {

// The main window's contact count moves on every this many records.
constexpr int kScrubCountStep = 64;

} // namespace

ScrubF::ScrubF()
{
    setObjectName(QStringLiteral("ScrubF"));
    setWindowTitle(QStringLiteral("Scrub Data"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    auto* layout = new QVBoxLayout(this);
    Label1 = lookupui::label(this, "Label1", QStringLiteral("Uncheck the Items that you do not want"));
    layout->addWidget(Label1);
    static const char* const captions[] = {
        "",
        "Write every zone as a plain number. I.E. 01 becomes 1",
        "Make sure all  Canadian Entities are set to VE",
        "Make sure the Operator Field is populated with your call",
        "Make sure the Alaska Entity is KL7",
        "Make sure the band matches the frequency",
        "Get the prefix if it is blank",
        "Change the freq from X1000to 1 i.e. 440.00 becomes 440000",
        "Make sure the entity for the States is set to K",
        "Change Entities that conflict with states. i.e. ON to ON_ , OH to OH_ etc",
        "If mode is blank or SSB set it to PH",
    };
    for (int n = 1; n <= 10; ++n) {
        Check[size_t(n)] = new ui::CheckBox(QString::fromLatin1(captions[n]), this);
        Check[size_t(n)]->setObjectName(QStringLiteral("Check%1").arg(n));
        Check[size_t(n)]->setAccessibleName(Check[size_t(n)]->text());
        Check[size_t(n)]->setValue(1);
        layout->addWidget(Check[size_t(n)]);
    }
    auto* buttons = new QHBoxLayout;
    Command2 = lookupui::button(this, "Command2", QStringLiteral("Go"));
    Command3 = lookupui::button(this, "Command3", QStringLiteral("Uncheck All"));
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Close"));
    buttons->addWidget(Command2);
    buttons->addWidget(Command3);
    buttons->addWidget(Command1);
    layout->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, &ScrubF::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &ScrubF::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &ScrubF::Command3_Click);
}

void ScrubF::Form_Load()
{
    if (ShuttingDown)
        return;
    Check[3]->setText(QStringLiteral(" Make sure ") + OwnCall +
                      QStringLiteral(" is entered in any operator field that is blank"));
    Check[3]->setAccessibleName(Check[3]->text());
}

void ScrubF::Command1_Click() { ui::unload(this); }

void ScrubF::Command3_Click()
{
    for (int n = 1; n <= 10; ++n)
        Check[size_t(n)]->setValue(0);
}

void ScrubF::Command2_Click()
{
    if (RescanRunning)
        return; // one pass at a time
    QPointer<ScrubF> self(this);
    GetPref();
    if (Kestrion* k = ui::ifLoaded<Kestrion>())
        k->ReFresh2(QString());
    filewindow::refreshSharedLog();
}

void ScrubF::GetPref()
{
    Kestrion* k = ui::ifLoaded<Kestrion>();
    if (!k)
        return;
    k->SSTab1->setCurrentIndex(2);
    QPointer<ScrubF> self(this);
    const QString contestUpper = k->ContestCombo->Text().toUpper();
    auto context = [contestUpper](const QString& call) {
        country::Context c;
        c.contestUpper = contestUpper;
        c.qsoCall = call;
        return c;
    };
    scrub::Context rules;
    rules.ownCall = OwnCall;
    // The country table is opened once for the pass; a call is looked up in
    // it as the main window's look-up does.
    auto countries = std::make_shared<prefix::PrefixTable>();
    try {
        countries->open(QStringLiteral("PREFIX.MDB"));
    } catch (const std::exception&) {
        // Without the table no call gets a prefix.
    }
    rules.lookups.prefix = [countries](const QString& call) {
        if (!countries->isOpen())
            return QString();
        try {
            const prefix::CountryRecord* rec = callentity::lookUp(*countries, call).rec;
            return rec ? rec->Prefix : QString();
        } catch (const std::exception&) {
            return QString();
        }
    };
    rules.lookups.isUsa = [context](const QString& call) {
        return country::checkK(call, context(call)).answer == QLatin1String("Yes");
    };
    rules.lookups.isCanada = [context](const QString& call) {
        return country::checkVe(call, context(call)).answer == QLatin1String("Yes");
    };
    // The boxes are read afresh for every record; a closed window ticks none.
    auto box = [self](int n) { return self && self->Check[size_t(n)]->Value() == 1; };

    RescanRunning = kTrue;
    WaitWindow(QStringLiteral("      Please Wait"));
    try {
        platform::Database db(platform::resolveCase(k->UsingDataBase->text()));
        // One transaction: a failure on any record leaves the whole log as
        // it was, never half repaired and not rescored.
        db.BeginTrans();
        try {
            platform::Recordset rs =
                db.openDynaset(QStringLiteral("SELECT * FROM LOG"), {}, platform::LockMode::Optimistic);
            rs.MoveLast();
            const int total = rs.RecordCount();
            rs.MoveFirst();
            int count = 1;
            while (!rs.eof()) {
                ui::DoEvents();
                const recount::Record before = recount::readRecord(rs);
                recount::Record after = before;
                scrub::repair(after, box, rules);
                rs.Edit();
                recount::writeRecord(rs, before, after);
                rs.Update();
                if (count >= total)
                    break;
                rs.MoveNext();
                ++count;
                if (count % kScrubCountStep == 0 || count >= total)
                    k->CCount->setText(QString::number(count));
            }
            db.CommitTrans();
        } catch (...) {
            db.Rollback();
            throw;
        }
    } catch (const std::exception& e) {
        RescanRunning = 0;
        CloseWaitWindow();
        ui::msgBox(recount::failureText(recount::errorDescription(e)));
        return;
    }
    QString msg;
    k->ReloadIt(msg);
    RescanRunning = 0;
    CloseWaitWindow();
    if (SpeechOn)
        SpeechEcho(QStringLiteral("Done"));
    ui::msgBox(QStringLiteral("Done"));
}
