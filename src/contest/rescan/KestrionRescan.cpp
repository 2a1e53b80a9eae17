// The main window's whole-log rescan: binds the rescan walk to the window's
// score boxes, log grid, previous-contacts list and the log database.
#include "contest/definitions/ContestState.h"
#include "contest/rescan/Rescan.h"
#include "contest/rescan/RescanPassTests.h"
#include "contest/rescan/RescanSteps.h"
#include "contest/lookup/LookupState.h"
#include "contest/scoring/MultRegistry.h"
#include "contest/scoring/ScoringState.h"
#include "entry/MainWindowState.h"
#include "platform/Errors.h"
#include "contest/rules/RuleBookScoring.h"
#include "core/Kestrion.h"
#include "log/WriteGroup.h"
#include "platform/db/Database.h"
#include "platform/db/PostgresAddress.h"
#include "platform/Files.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTabWidget>

namespace {

class WindowHost : public rescan::Host
{
public:
    explicit WindowHost(Kestrion& k) : k_(k) {}

    QString contestName() override { return k_.ContestCombo->Text(); }
    QString box(rescan::Box b) override { return rescan::boxOf(k_, b); }
    void setBox(rescan::Box b, const QString& text) override { rescan::setBoxOf(k_, b, text); }
    void clearContTotals() override
    {
        for (QLabel* e : k_.ContTotal)
            if (e)
                e->clear();
    }
    QString sendBox() override { return k_.SendBox->text(); }
    void setSendBox(const QString& text) override { k_.SendBox->setText(text); }
    void clearScreen() override
    {
        QString empty;
        k_.ClearScreen(empty);
    }
    void loadContestSetup() override { k_.GetSetKeepingMode(); }
    void showLogTab() override { k_.SSTab1->setCurrentIndex(2); }
    QString gridCaption(int column) override
    {
        const int index = column - 7;
        if (index < 0 || index >= static_cast<int>(LogGridColumns.captions.size()))
            return {};
        return LogGridColumns.captions[static_cast<size_t>(index)];
    }
    void showGrid(bool shown) override { k_.TDBgrids1->setVisible(shown); }
    void showLoading(bool shown) override { k_.LoadingFile->setVisible(shown); }
    std::shared_ptr<platform::Recordset> openLog(bool readOnly) override
    {
        db_ = std::make_unique<platform::Database>(platform::resolveCase(k_.UsingDataBase->text()));
        // The walk reads a record's fields its steps use; the others are read
        // only when something asks for them.
        return std::make_shared<platform::Recordset>(
            db_->openTableReading(QStringLiteral("LOG"), rescan::walkFields(),
                                  readOnly ? platform::LockMode::ReadOnly : platform::LockMode::Optimistic));
    }
    QString logFile() override
    {
        const QString name = k_.UsingDataBase->text();
        if (!db_ || platform::pg::isServerAddress(name.trimmed()))
            return {};
        return platform::resolveCase(name);
    }
    void bind(std::shared_ptr<platform::Recordset> rs) override
    {
        k_.Data2 = std::move(rs);
        if (!k_.Data2 && db_) {
            // A group still open (the walk ended by an error) is stored.
            commitWrites();
            db_->close();
            db_.reset();
        }
    }
    bool beginWrites() override { return writes_.begin(db_.get()); }
    QString commitWrites() override { return writes_.commit(db_.get()); }
    int lastContCount() override { return k_.LastCont->ListCount(); }
    QString lastContItem(int index) override { return k_.LastCont->List(index); }
    void addLastCont(const QString& text) override { k_.LastCont->AddItem(text); }
    void setLastContItem(int index, const QString& text) override
    {
        if (index < k_.LastCont->ListCount())
            k_.LastCont->setItemText(index, text);
    }
    void setLastContText(const QString& text) override { k_.LastCont->setText(text); }
    void chkaa() override { k_.CHKAA(); }
    void setBonus() override { k_.SetBonus(); }
    void editR() override { k_.EditR(); }
    void upmult() override { k_.upmult(); }
    void upmultWith(const std::function<bool()>& write) override
    {
        if (registry::writeMultMarkWith(k_.Data2.get(), MultColumnsOn != 0, MultGain, write))
            MultGain = 0;
    }
    QString checkK(const QString& call) override { return k_.CheckK(call); }
    QString checkVe(const QString& call) override { return k_.CheckVe(call); }
    void getPre(const QString& call) override { k_.GetPre(call); }
    rescan::Flow steps(rescan::Steps group, rescan::Frame& frame) override
    {
        return rescan::ruleSteps(k_, group, frame);
    }
    void refreshLogView() override { k_.ReFresh2(QString()); }
    // The walk offers the window a turn at every record; it takes one when
    // a few milliseconds have passed since the last (on the program's
    // monotonic clock), so that the window answers (and ESC in the send box
    // stops the walk) at once, while a long log is not held up by one event
    // turn per record.
    void processEvents() override
    {
        if (lastTurn_ >= 0 && ui::monotonicSeconds() - lastTurn_ < kTurnEverySeconds)
            return;
        ui::DoEvents();
        lastTurn_ = ui::monotonicSeconds();
    }
    void message(const QString& text) override { ui::msgBox(text); }
    void callbookFill(const QString& call) override { k_.FillRecordFromCallbook(call); }
    rulebook::Rules ruleBook() override
    {
        return rulebook::activeRules(k_.ContestCombo->Text(), k_.UsingDataBase->text());
    }
    void showRuleBookLine(const rulebook::ScoreLine& line) override { rulebook::showLine(k_, line); }

private:
    Kestrion& k_;
    std::unique_ptr<platform::Database> db_;
    logstore::WriteGroup writes_;
    static constexpr double kTurnEverySeconds = 0.010;
    double lastTurn_ = -1; // none yet
};

QLineEdit* editOf(Kestrion& k, rescan::Box b)
{
    switch (b) {
    case rescan::Box::PPower: return k.PPower;
    case rescan::Box::PMult: return k.PMult;
    case rescan::Box::PWM: return k.PWM;
    case rescan::Box::TotalMult: return k.TotalMult;
    case rescan::Box::Bonus: return k.Bonus;
    case rescan::Box::CCount: return k.CCount;
    default: return nullptr;
    }
}

ui::Label* labelOf(Kestrion& k, rescan::Box b)
{
    switch (b) {
    case rescan::Box::TotalPoints: return k.TotalPoints;
    case rescan::Box::TotalScore: return k.TotalScore;
    case rescan::Box::MCont: return k.MCont;
    case rescan::Box::NovTec: return k.NovTec;
    case rescan::Box::CQZ: return k.CQZ;
    case rescan::Box::ITUZ: return k.ITUZ;
    default: return nullptr;
    }
}

// The pass tests judge the current record of the rescan's data control.
rescanpass::PassContext passContextOf(Kestrion& k)
{
    return {k.ContestCombo->currentText(), MyEntity, MyPrefix};
}

rescanpass::PassRecord currentRecord(Kestrion& k)
{
    if (!k.Data2 || k.Data2->eof())
        throw platform::RuntimeError(3021, QStringLiteral("No current record."));
    return rescan::readRecord(*k.Data2);
}

rescanpass::CallTest testOf(Kestrion& k, QString (Kestrion::*test)(const QString&))
{
    return [&k, test](const QString& call) { return (k.*test)(call); };
}

}  // namespace

namespace rescan {

QString boxOf(Kestrion& k, Box b)
{
    if (QLineEdit* e = editOf(k, b))
        return e->text();
    if (ui::Label* l = labelOf(k, b))
        return l->text();
    return {};
}

void setBoxOf(Kestrion& k, Box b, const QString& text)
{
    if (QLineEdit* e = editOf(k, b))
        e->setText(text);
    else if (ui::Label* l = labelOf(k, b))
        l->setCaption(text);
}

}  // namespace rescan

QString Kestrion::PassIT() { return rescanpass::passIT(passContextOf(*this), currentRecord(*this)); }
QString Kestrion::CHeckAA() { return rescanpass::checkAA(passContextOf(*this), currentRecord(*this)); }
QString Kestrion::GGAA() { return rescanpass::ggaa(passContextOf(*this)); }
QString Kestrion::DoPass() { return rescanpass::doPass(passContextOf(*this), currentRecord(*this)); }
QString Kestrion::AACC()
{
    return rescanpass::aacc(passContextOf(*this), currentRecord(*this), WorkedMults, testOf(*this, &Kestrion::CheckK),
                            testOf(*this, &Kestrion::CheckVe), testOf(*this, &Kestrion::CheckXE));
}

void Kestrion::ContestInit(const QString& text)
{
    // No log named yet (the first start, before a log is chosen): there is
    // nothing to rescan.
    if (UsingDataBase->text().trimmed().isEmpty()) {
        RescanDone = kTrue;
        return;
    }
    const WholeLogJob quiet(*this);
    // The walk counts from what the records hold; the score of the contacts
    // is what their scoring gives them, contact by contact, as the entry
    // screen gave it when they were entered: a contest loaded from its
    // record has its log scored again that way after the walk, and the walk
    // then only reads the records (the scoring writes each of them). A
    // contest of the rule book is scored by its rules in the walk; a walk
    // that only reads the boxes or shows the log, one of the call-book fill, and a contest
    // without a record (whose rules are only what the boxes were given)
    // leave the score as the walk makes it.
    const bool wholeWalk = text != QLatin1String("DBONLY") && text != QLatin1String("REFRESH") &&
                           text != QLatin1String(rescan::kReadOnly) && !FillAddressMode;
    const bool definitionLoaded =
        !LoadedContest.trimmed().isEmpty() &&
        LoadedContest.trimmed().compare(ContestCombo->Text().trimmed(), Qt::CaseInsensitive) == 0;
    const bool scoredAgain = wholeWalk && definitionLoaded &&
                             rulebook::activeRules(ContestCombo->Text(), UsingDataBase->text()).contest ==
                                 rulebook::Contest::None &&
                             LastContactNumber() > 0;
    WindowHost host(*this);
    QString msg = scoredAgain ? QString::fromLatin1(rescan::kReadOnly) : text;
    rescan::run(host, msg);
    if (scoredAgain && !RescanInterrupted) {
        QStringList notices;
        RescoreEveryRecord(notices);
    }
}
