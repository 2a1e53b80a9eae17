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
#include "entry/ContestTabState.h"
#include "platform/Convert.h"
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

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

// The main window's contact count moves on every this many records.
constexpr int kScrubCountStep = 64;
// Records of a log file read at once by the scrub, by their row id.
constexpr int kScrubChunk = 2000;

using ScrubRepair = std::function<recount::Record(const recount::Record&)>;

// The LOG fields the scrub reads and may write, as recount::Record holds
// them.
struct ScrubField
{
    const char* name;
    recount::Field recount::Record::*member;
};
constexpr ScrubField kScrubFields[] = {
    {"Call", &recount::Record::call},     {"Prefix", &recount::Record::prefix}, {"Pref", &recount::Record::pref},
    {"Entity", &recount::Record::entity}, {"CQzone", &recount::Record::cqZone}, {"Zone", &recount::Record::zone},
    {"Operator", &recount::Record::op},   {"mode", &recount::Record::mode},     {"Freq", &recount::Record::freq},
    {"Band", &recount::Record::band},
};

void showScrubCount(Kestrion& k, int count, int total)
{
    if (count % kScrubCountStep == 0 || count >= total)
        k.CCount->setText(QString::number(count));
}

// A log on a server: every record through an updatable set.
int scrubThroughRecordset(platform::Database& db, Kestrion& k, const ScrubRepair& repaired)
{
    int changed = 0;
    platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG"), {}, platform::LockMode::Optimistic);
    rs.MoveLast();
    const int total = rs.RecordCount();
    rs.MoveFirst();
    int count = 1;
    while (!rs.eof()) {
        ui::DoEvents();
        const recount::Record before = recount::readRecord(rs);
        const recount::Record after = repaired(before);
        if (after != before) {
            rs.Edit();
            recount::writeRecord(rs, before, after);
            rs.Update();
            ++changed;
        }
        if (count >= total)
            break;
        rs.MoveNext();
        ++count;
        showScrubCount(k, count, total);
    }
    return changed;
}

// A stored value of one of the scrub's fields as text, as a query's value
// reads as text (Null as no value).
recount::Field scrubStoredText(const platform::StoredValue& v)
{
    switch (v.kind) {
    case platform::StoredValue::Null:
        return std::nullopt;
    case platform::StoredValue::Integer:
        return QString::number(v.integer);
    case platform::StoredValue::Real:
        return QVariant(v.real).toString();
    case platform::StoredValue::Text:
    case platform::StoredValue::Blob:
        break;
    }
    return QString::fromUtf8(v.bytes);
}

// The fields the scrub may write, by their place in kScrubFields (the call
// is read, never written).
constexpr size_t kScrubWritten = std::size(kScrubFields);
static_assert(kScrubWritten <= 16, "a record's changed fields are kept as bits");

// A log file: the scrub's fields of a chunk of records read at once by row
// id, and of each record the rules changed, the fields they changed written
// back: a field the rules left keeps its stored value as it is, and no
// index of a field left alone is touched.
int scrubByRowid(platform::Database& db, Kestrion& k, const ScrubRepair& repaired)
{
    QStringList names;
    for (const ScrubField& f : kScrubFields)
        names << QStringLiteral("\"%1\"").arg(QLatin1String(f.name));
    const QString select = QStringLiteral("SELECT rowid, %1 FROM LOG WHERE rowid > ? ORDER BY rowid LIMIT %2")
                               .arg(names.join(QLatin1String(", ")))
                               .arg(kScrubChunk);
    // One statement for each set of changed fields, made when first met.
    std::vector<QString> updates(size_t(1) << kScrubWritten);
    auto updateOf = [&updates](unsigned changedFields) -> const QString& {
        QString& sql = updates[changedFields];
        if (sql.isEmpty()) {
            QStringList sets;
            for (size_t i = 0; i < kScrubWritten; ++i)
                if (changedFields & (1u << i))
                    sets << QStringLiteral("\"%1\" = ?").arg(QLatin1String(kScrubFields[i].name));
            sql = QStringLiteral("UPDATE LOG SET %1 WHERE rowid = ?").arg(sets.join(QLatin1String(", ")));
        }
        return sql;
    };
    int total = 0;
    db.forEachRow(QStringLiteral("SELECT count(*) FROM LOG"), {},
                  [&total](const QVariantList& row) { total = row.value(0).toInt(); });
    int changed = 0;
    int count = 0;
    qint64 lastRowid = std::numeric_limits<qint64>::min();
    std::vector<std::pair<qint64, recount::Record>> chunk;
    chunk.reserve(kScrubChunk);
    QVariantList values;
    for (;;) {
        chunk.clear();
        db.eachStoredRow(select, {lastRowid}, [&chunk](const platform::StoredRow& row) {
            recount::Record r;
            for (size_t i = 0; i < std::size(kScrubFields); ++i)
                r.*kScrubFields[i].member = scrubStoredText(row.at(int(i) + 1));
            chunk.emplace_back(row.at(0).integer, std::move(r));
        });
        if (chunk.empty())
            break;
        for (const auto& [rowid, before] : chunk) {
            // Other windows keep working; a turn of events every few
            // records costs the pass little.
            if (count % kScrubCountStep == 0)
                ui::DoEvents();
            ++count;
            const recount::Record after = repaired(before);
            unsigned changedFields = 0;
            values.clear();
            for (size_t i = 0; i < kScrubWritten; ++i) {
                const auto member = kScrubFields[i].member;
                if (member == &recount::Record::call || after.*member == before.*member)
                    continue;
                changedFields |= 1u << i;
                const recount::Field& value = after.*member;
                values << (value ? QVariant(*value) : QVariant());
            }
            if (changedFields != 0) {
                values << rowid;
                db.execute(updateOf(changedFields), values);
                ++changed;
            }
            showScrubCount(k, count, total);
        }
        lastRowid = chunk.back().first;
        if (int(chunk.size()) < kScrubChunk)
            break;
    }
    return changed;
}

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
    // The page's first rescan would score records the scrub is about to
    // change: the rescan after the scrub stands for it.
    ContestTabRescanDeferred = kTrue;
    ContestTabRescanOwed = 0;
    k->SSTab1->setCurrentIndex(2);
    ContestTabRescanDeferred = 0;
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
    int changed = 0;
    try {
        platform::Database db(platform::resolveCase(k->UsingDataBase->text()));
        // One transaction: a failure on any record leaves the whole log as
        // it was, never half repaired and not rescored.
        db.BeginTrans();
        try {
            auto repaired = [&box, &rules](const recount::Record& before) {
                recount::Record after = before;
                scrub::repair(after, box, rules);
                return after;
            };
            if (db.isServer())
                changed = scrubThroughRecordset(db, *k, repaired);
            else
                changed = scrubByRowid(db, *k, repaired);
            db.CommitTrans();
        } catch (...) {
            db.Rollback();
            throw;
        }
    } catch (const std::exception& e) {
        RescanRunning = 0;
        ContestTabRescanDeferred = 0;
        ContestTabRescanOwed = 0;
        CloseWaitWindow();
        ui::msgBox(recount::failureText(recount::errorDescription(e)));
        return;
    }
    // The log is rescored once, when the scrub changed it or the Contest Log
    // page left its first rescan to it; a log the scrub left as it was keeps
    // its score.
    ContestTabRescanDeferred = 0;
    if (changed > 0 || ContestTabRescanOwed) {
        ContestTabRescanOwed = 0;
        QString msg;
        k->ReloadIt(msg);
    }
    RescanRunning = 0;
    CloseWaitWindow();
    if (SpeechOn)
        SpeechEcho(QStringLiteral("Done"));
    ui::msgBox(QStringLiteral("Done"));
}
