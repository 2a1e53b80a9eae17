// The log browser window on a small log: its searches from the boxes, the
// QSL marks of one contact and of every marked contact (a failure changes
// nothing and is told), deletion with its backup copy, the memo editor's
// write-back, the hand-over of a contact to the main window and the printed
// list read back from its PDF.
#include "core/MainWindowSupport.h"

#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "interchange/LCALL.h"
#include "interchange/MemoF.h"
#include "log/LogDatabase.h"
#include "log/LogView.h"
#include "platform/db/Database.h"
#include "platform/Printing.h"
#include "ui/Dialogs.h"

#include <QDate>
#include <QHeaderView>
#include <QProcess>
#include <QStandardPaths>
#include <memory>

namespace {

using platform::Database;

class LogBrowserWindowTest : public qvktest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ui::ScriptedDialogs::onUnexpected() = [](const QString& p) {
            ADD_FAILURE() << "unexpected dialog: " << p.toStdString();
        };
        dialogs_ = std::make_unique<ui::ScriptedDialogs>();
        logdb::createLog(path(QStringLiteral("TEST.LG")));
        Database db(path(QStringLiteral("TEST.LG")));
        const struct
        {
            int nr;
            const char* call;
            const char* name;
            const char* time;
            int qsl, sent;
        } rows[] = {
            {1, "W1AW", "Hiram", "10:00:00", -1, 0},
            {2, "DL1ABC", "Hans", "11:00:00", 0, 0},
            {3, "W1AW", "Second", "12:00:00", -1, 0},
        };
        for (const auto& r : rows)
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, name, Date, Time, Operator, qsl, QSLSent, Contest, "
                                      "memo) VALUES (?,?,?,?,?,'K1ABC',?,?,0,'old memo')"),
                       {r.nr, QString::fromLatin1(r.call), QString::fromLatin1(r.name), QDate(2024, 5, 1),
                        QString::fromLatin1(r.time), r.qsl, r.sent});
        db.close();
        main_->UsingDataBase->setText(QStringLiteral("TEST.LG"));
        b = ui::form<LCALL>();
        b->Show();
        b->activate();
    }
    void TearDown() override
    {
        ui::resetForms();
        dialogs_.reset();
        platform::PrintToFile.clear();
        MainWindowTest::TearDown();
    }
    QStringList calls()
    {
        QStringList out;
        for (int r = 0; r < b->Data1->rowCount(); ++r)
            out << b->cellText(r, 0);
        return out;
    }
    QList<int> stored(int nr, const char* fields = "qsl, QSLSent, Contest")
    {
        Database db(path(QStringLiteral("TEST.LG")));
        auto rs = db.openDynaset(QStringLiteral("SELECT %1 FROM LOG WHERE NR = ?").arg(QLatin1String(fields)), {nr});
        QList<int> out;
        for (int i = 0; i < rs.fieldCount(); ++i)
            out << rs.field(i).toInt();
        return out;
    }
    void selectRow(int row) { b->DBGrid1->setCurrentIndex(b->Data1->index(row, 0)); }

    std::unique_ptr<ui::ScriptedDialogs> dialogs_;
    LCALL* b = nullptr;
};

TEST_F(LogBrowserWindowTest, ShowingSearchesAndTheBoxesChooseTheSearch)
{
    EXPECT_EQ(calls(), (QStringList{"W1AW", "DL1ABC", "W1AW"})); // date and time order
    EXPECT_EQ(b->cellText(0, 11), QStringLiteral("0"));          // "Qsl Sent"
    EXPECT_EQ(b->Data1->headerData(b->DBGrid1->horizontalHeader()->logicalIndex(13), Qt::Horizontal).toString(),
              QStringLiteral("Qsl Rcvd"));
    b->NrOrder->setValue(1);
    b->QSLChecked->setValue(1);
    b->QslBox_Click(0);
    b->Command3_Click();
    EXPECT_EQ(calls(), (QStringList{"W1AW", "W1AW"}));
    // A call text wins over the QSL box and clears the alpha order.
    b->scontact->setText(QStringLiteral("x'"));
    b->SearchStuff(QString());
    EXPECT_EQ(calls(), QStringList());
    EXPECT_EQ(b->NrOrder->Value(), 0);
    // Hidden, the browser does not search (the record store calls this after every save).
    b->scontact->setText(QStringLiteral("D"));
    b->Hide();
    b->SearchStuff(QString());
    EXPECT_EQ(calls(), QStringList());
}

TEST_F(LogBrowserWindowTest, MarksOfOneContact)
{
    selectRow(1); // DL1ABC
    b->Command1_Click();
    EXPECT_EQ(stored(2), (QList<int>{-1, 0, 0}));
    b->Command6_Click();
    EXPECT_EQ(stored(2), (QList<int>{0, -1, 0}));
    b->Command8_Click();
    EXPECT_EQ(stored(2), (QList<int>{0, -1, -1}));
    EXPECT_EQ(b->cellText(1, 13), QStringLiteral("-1"));
    // With no current row nothing changes.
    b->DBGrid1->setCurrentIndex(QModelIndex());
    b->Command1_Click();
    EXPECT_EQ(stored(2), (QList<int>{0, -1, -1}));
}

TEST_F(LogBrowserWindowTest, MarkAllSentChangesEveryMarkedContactOrNothing)
{
    {
        Database db(path(QStringLiteral("TEST.LG")));
        db.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON LOG WHEN old.NR = 3 "
                                  "BEGIN SELECT RAISE(ABORT, 'locked by another user'); END"));
    }
    dialogs_->answer(ui::vbYes).answer(ui::vbOK);
    b->Command5_Click();
    ASSERT_EQ(dialogs_->prompts().size(), 2);
    EXPECT_TRUE(dialogs_->prompts()[1].startsWith(QLatin1String("No record was marked as sent.")));
    EXPECT_EQ(stored(1), (QList<int>{-1, 0, 0}));
    EXPECT_EQ(stored(3), (QList<int>{-1, 0, 0}));
    {
        Database db(path(QStringLiteral("TEST.LG")));
        db.execute(QStringLiteral("DROP TRIGGER refuse"));
    }
    dialogs_->answer(ui::vbYes).answer(ui::vbOK);
    b->scontact->setText(QStringLiteral("D")); // only DL1ABC shown: every marked contact changes all the same
    b->Command5_Click();
    EXPECT_EQ(dialogs_->prompts().last(), QStringLiteral("DONE"));
    EXPECT_EQ(stored(1), (QList<int>{0, -1, 0}));
    EXPECT_EQ(stored(3), (QList<int>{0, -1, 0}));
}

TEST_F(LogBrowserWindowTest, DeleteKeepsABackupAndRefreshes)
{
    selectRow(1);
    dialogs_->answer(ui::vbYes);
    b->Command9_Click();
    EXPECT_EQ(calls(), (QStringList{"W1AW", "W1AW"}));
    EXPECT_TRUE(readFile(QStringLiteral("LastDeletedRec.txt")).contains("DL1ABC"));
    dialogs_->answer(ui::vbNo);
    b->Command9_Click();
    EXPECT_EQ(calls().size(), 2);
}

TEST_F(LogBrowserWindowTest, MemoEditorWritesTheChosenContactsMemo)
{
    selectRow(2);
    b->Command7_Click();
    MemoF* memo = ui::form<MemoF>();
    EXPECT_EQ(memo->MemoText->toPlainText(), QStringLiteral("old memo"));
    memo->MemoText->setPlainText(QStringLiteral("QSL via bureau"));
    memo->Command2_Click();
    EXPECT_EQ(b->UpdateingMemo, 0);
    Database db(path(QStringLiteral("TEST.LG")));
    EXPECT_EQ(db.openDynaset(QStringLiteral("SELECT memo FROM LOG WHERE NR = 3")).field(0).toString(),
              QStringLiteral("QSL via bureau"));
    // An empty memo is not written.
    memo->MemoText->clear();
    memo->Command2_Click();
    EXPECT_EQ(db.openDynaset(QStringLiteral("SELECT memo FROM LOG WHERE NR = 3")).field(0).toString(),
              QStringLiteral("QSL via bureau"));
    // Ctrl then K takes the cursor to the entry screen's send box, typing nothing.
    EXPECT_FALSE(memo->MemoText_KeyDown(Qt::Key_Control, false));
    EXPECT_TRUE(memo->MemoText_KeyDown(Qt::Key_K, false));
    EXPECT_EQ(FieldInFocus, 12);
}

TEST_F(LogBrowserWindowTest, MemoForTheEntryScreenGoesToTheContactBeingEntered)
{
    selectRow(2);
    ui::form<InpScreen>()->Show();
    MemoForEntry = -1;
    MemoF* memo = ui::form<MemoF>();
    memo->Show();
    memo->MemoText->setPlainText(QStringLiteral("from entry"));
    // F2 stores it as Update does, never into the browser's contact.
    EXPECT_TRUE(memo->MemoText_KeyDown(Qt::Key_F2, false));
    EXPECT_EQ(QsoCols[24], QStringLiteral("from entry"));
    EXPECT_FALSE(ui::isLoaded<MemoF>());
    EXPECT_EQ(MemoForEntry, 0);
    Database db(path(QStringLiteral("TEST.LG")));
    EXPECT_EQ(db.openDynaset(QStringLiteral("SELECT memo FROM LOG WHERE NR = 3")).field(0).toString(),
              QStringLiteral("old memo"));
}

TEST_F(LogBrowserWindowTest, HandOverShowsThatContactInTheMainWindow)
{
    selectRow(2); // W1AW at 12:00, the second of the call
    dialogs_->answer(ui::vbOK); // "Worked Before ..."
    b->ContinueF2_Click();
    EXPECT_EQ(main_->CallSign->text(), QStringLiteral("W1AW"));
    EXPECT_EQ(main_->Handle->text(), QStringLiteral("Second"));
    EXPECT_TRUE(LookupDate.isEmpty());
    EXPECT_TRUE(LookupTime.isEmpty());
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(b->FLoaded, 0);
    EXPECT_FALSE(ui::isLoaded<MemoF>());
}

TEST_F(LogBrowserWindowTest, PrintedListOf120ContactsHasThreePages)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    {
        Database db(path(QStringLiteral("TEST.LG")));
        db.execute(QStringLiteral("DELETE FROM LOG"));
        db.BeginTrans();
        for (int i = 1; i <= 120; ++i)
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, name, QTH, Date, Time) VALUES (?,?,'Op','Town',?,?)"),
                       {i, QStringLiteral("K%1X").arg(i, 3, 10, QChar(u'0')), QDate(2024, 5, 1),
                        QStringLiteral("10:%1:00").arg(i % 60, 2, 10, QChar(u'0'))});
        db.CommitTrans();
    }
    b->Check1->setValue(1);
    b->SearchStuff(QString());
    platform::PrintToFile = path(QStringLiteral("list.pdf"));
    b->Form_KeyDown(Qt::Key_F8, true);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), platform::PrintToFile, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QList<QByteArray> pages = p.readAllStandardOutput().split('\f');
    // pdftotext ends every page with a form feed.
    ASSERT_EQ(pages.size(), 4);
    const auto contacts = [](const QByteArray& page) { return int(page.count("Town")); };
    EXPECT_EQ(contacts(pages[0]), 49);
    EXPECT_EQ(contacts(pages[1]), 50);
    EXPECT_EQ(contacts(pages[2]), 21);
    EXPECT_TRUE(pages[0].contains("Call            Name                  Address"));
    EXPECT_TRUE(pages[0].contains(QByteArray(85, '-')));
    EXPECT_TRUE(pages[0].contains("K120X")); // highest number first
}

} // namespace
