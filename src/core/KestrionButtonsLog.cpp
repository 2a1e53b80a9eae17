// The main window's record deletions: the log grid's current contact (with
// its backup copy and the message to the networked stations) and the Off
// Hours page's off-time record.
#include "core/Kestrion.h"

#include "contest/scoring/ScoringState.h"
#include "core/Module.h"
#include "core/startup/StationSettings.h"
#include "log/LogState.h"
#include "log/LogView.h"
#include "log/RecordDeletion.h"
#include "contest/rules/RuleBookScoring.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "speech/SpeechState.h"
#include "station/Chatfrm.h"
#include "ui/Dialogs.h"

namespace {

// The relay link as the deletion sees it: open only when the log is
// networked and the chat window is showing with its link connected.
class NetworkLink : public logstore::DeletionHost
{
public:
    bool networkReady() override
    {
        return NetworkedLog && Module::IsFormVisible<Chatfrm>() && ui::form<Chatfrm>()->Winsock3.State() == 7;
    }
    void sendNetwork(const QString& text) override { ui::form<Chatfrm>()->Winsock3.SendData(text); }
};

// The text the log grid shows in the named column of its current row.
QString gridText(Kestrion& k, const QString& column)
{
    int row = k.TDBgrids1->currentIndex().row();
    if (row < 0) {
        try {
            row = k.Data1->recordset().AbsolutePosition();
        } catch (const platform::RuntimeError&) {
            return {};
        }
    }
    for (int c = 0; c < k.Data1->columnCount(); ++c)
        if (k.Data1->headerData(c, Qt::Horizontal).toString().compare(column, Qt::CaseInsensitive) == 0)
            return LogView::displayText(k.Data1->data(k.Data1->index(row, c), Qt::EditRole));
    return {};
}

} // namespace

void Kestrion::DELREC(QString& mode)
{
    QString nr;
    try {
        if (SpeechOn)
            SpeechEcho(QStringLiteral("Are you sure you want to delete this record . Enter Y or N"));
        nr = gridText(*this, QStringLiteral("NR"));
        const QString call = gridText(*this, QStringLiteral("Call"));
        if (ui::msgBox(QStringLiteral("Are you sure you want to delete record ") + nr + u' ' + call + u'?', ui::vbYesNo)
            != ui::vbYes)
            return;
    } catch (const std::exception& e) {
        const auto* r = dynamic_cast<const platform::RuntimeError*>(&e);
        ui::msgBox(QStringLiteral("Error 67 ") + (r ? r->description() : QString::fromLocal8Bit(e.what())));
        return;
    }

    using End = logstore::DeletionResult::End;
    End end = End::NoRecord;
    try {
        // The record the question named, wherever the log view's recordset
        // stands after a save or a wipe of the entry.
        platform::Recordset& rs = Data1->recordset();
        if (!nr.trimmed().isEmpty()) {
            rs.FindFirst(QStringLiteral("NR = ?"), {conv::Val(nr)});
            NetworkLink link;
            if (!rs.noMatch())
                end = logstore::deleteShownRecord(rs, nr, QString::fromLatin1(logstore::DeletedRecordFile), link).end;
        }
    } catch (const std::exception&) {
        // No log view: nothing was deleted.
    }
    // The rule book counts the log afresh: the contact deleted is no longer
    // worked, and the score of the rule book's contests follows at once.
    if (end == End::Deleted) {
        RuleBookTally.clear();
        rulebook::followLog(*this);
        ShowContactCount();
    }
    try {
        ReFresh2(QString());
    } catch (const std::exception&) {
    }
    CallSign->clear();
    if (end != End::Deleted) {
        const QString why = end == End::Failed
                                ? QStringLiteral("it is locked by another station or the log cannot be written.")
                                : QStringLiteral("the log holds no such record.");
        const QString text = QStringLiteral("Record ") + nr.trimmed() + QStringLiteral(" was not deleted: ") + why;
        if (SpeechOn)
            SpeechEcho(text);
        ui::msgBox(text);
        return;
    }
    if (mode == QLatin1String("Contest"))
        ui::msgBox(QStringLiteral("Record has been deleted. To get an accurate representation of your score you should "
                                  "click Reload/Calc at your earliest convenience."));
}

void Kestrion::Command24_Click()
{
    if (SpeechOn)
        SpeechEcho(QStringLiteral("Are you sure you want to delete this record. Enter Y or N"));
    if (ui::msgBox(QStringLiteral("Are you sure you want to delete this record"), ui::vbYesNo) != ui::vbYes)
        return;
    try {
        platform::Recordset& rs = Data3->recordset();
        rs.Delete();
    } catch (const std::exception&) {
    }
    try {
        Data3->Refresh();
        Data3->recordset().MoveLast();
        TDBgrids2->selectRow(Data3->rowCount() - 1);
    } catch (const std::exception&) {
    }
}
