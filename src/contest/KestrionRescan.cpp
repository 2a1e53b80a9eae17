// The main window's whole-log rescan: binds the rescan walk to the window's
// score boxes, log grid, previous-contacts list and the log database.
#include "contest/ContestState.h"
#include "contest/Rescan.h"
#include "contest/RescanSteps.h"
#include "core/Kestrion.h"
#include "platform/Database.h"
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
    QString box(rescan::Box b) override
    {
        if (QLineEdit* e = edit(b))
            return e->text();
        if (QLabel* l = label(b))
            return l->text();
        return {};
    }
    void setBox(rescan::Box b, const QString& text) override
    {
        if (QLineEdit* e = edit(b))
            e->setText(text);
        else if (auto* l = label(b))
            l->setCaption(text);
    }
    void clearContTotals() override
    {
        for (QLineEdit* e : k_.ContTotal)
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
    void loadContestSetup() override { k_.GetSet(QString()); }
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
        return std::make_shared<platform::Recordset>(db_->openTable(
            QStringLiteral("LOG"), readOnly ? platform::LockMode::ReadOnly : platform::LockMode::Optimistic));
    }
    void bind(std::shared_ptr<platform::Recordset> rs) override
    {
        k_.Data2 = std::move(rs);
        if (!k_.Data2 && db_) {
            db_->close();
            db_.reset();
        }
    }
    int lastContCount() override { return k_.LastCont->ListCount(); }
    QString lastContItem(int index) override { return k_.LastCont->List(index); }
    void addLastCont(const QString& text) override { k_.LastCont->AddItem(text); }
    void setLastContItem(int index, const QString& text) override
    {
        if (index < k_.LastCont->ListCount())
            k_.LastCont->setItemText(index, text);
    }
    void setLastContText(const QString& text) override { k_.LastCont->setText(text); }
    void chkaa() override {}
    void setBonus() override {}
    void editR() override { k_.EditR(); }
    void upmult() override { k_.upmult(); }
    QString checkK(const QString& call) override { return k_.CheckK(call); }
    QString checkVe(const QString& call) override { return k_.CheckVe(call); }
    void getPre(const QString& call) override { k_.GetPre(call); }
    rescan::Flow steps(rescan::Steps group, rescan::Frame& frame) override
    {
        return rescan::ruleSteps(k_, group, frame);
    }
    void refreshLogView() override { k_.ReFresh2(QString()); }
    void processEvents() override { ui::DoEvents(); }
    void message(const QString& text) override { ui::msgBox(text); }

private:
    QLineEdit* edit(rescan::Box b)
    {
        switch (b) {
        case rescan::Box::PPower: return k_.PPower;
        case rescan::Box::PMult: return k_.PMult;
        case rescan::Box::PWM: return k_.PWM;
        case rescan::Box::TotalMult: return k_.TotalMult;
        case rescan::Box::Bonus: return k_.Bonus;
        case rescan::Box::CCount: return k_.CCount;
        default: return nullptr;
        }
    }
    ui::Label* label(rescan::Box b)
    {
        switch (b) {
        case rescan::Box::TotalPoints: return k_.TotalPoints;
        case rescan::Box::TotalScore: return k_.TotalScore;
        case rescan::Box::MCont: return k_.MCont;
        case rescan::Box::NovTec: return k_.NovTec;
        case rescan::Box::CQZ: return k_.CQZ;
        case rescan::Box::ITUZ: return k_.ITUZ;
        default: return nullptr;
        }
    }

    Kestrion& k_;
    std::unique_ptr<platform::Database> db_;
};

}  // namespace

void Kestrion::ContestInit(const QString& text)
{
    WindowHost host(*this);
    QString msg = text;
    rescan::run(host, msg);
}
