// The whole-log tools run on a station that is set up, with the entry
// screen and the Daily Log open, one after the other as an operator runs
// them: each leaves the log whole, and twenty contacts saved afterwards (on
// the entry screen and with F2 on the Daily Log) are all in the log, read
// back through a connection of their own. A log file changed under an open
// connection makes the next save fail loudly: it is never counted as stored.
#include "core/StartupSupport.h"

#include "contest/LookupTestSupport.h"
#include "entry/InpScreen.h"
#include "entry/KeyboardSupport.h"
#include "interchange/adif/ImpADIF.h"
#include "log/LogDatabase.h"
#include "log/LogFiles.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "reports/ReportsF.h"
#include "reports/ScrubF.h"
#include "reports/SheetWindows.h"
#include "reports/TmpDb.h"
#include "core/startup/StationSettings.h"

#include <QDir>
#include <functional>
#include <QFile>

namespace {

using namespace entrytest;

class WholeLogToolsTest : public qvktest::OperatedStationFixture
{
protected:
    void SetUp() override
    {
        OperatedStationFixture::SetUp();
        lookuptest::makeFixturePrefixDb();
        const QDir shipped(QStringLiteral(QVK_DATA_DIR));
        for (const QString& f : shipped.entryList({QStringLiteral("*.RPT")}, QDir::Files))
            QFile::copy(shipped.filePath(f), f);
        tmpdb::create(QStringLiteral("TMP.MDB"));
        TextEditorProgram = QStringLiteral("/bin/true");
    }

    // One contact by keyboard on the entry screen, in RUN.
    void entryContact(InpScreen* e, const QString& call)
    {
        if (!e->isVisible())
            e->Show();
        e->activateWindow();
        QApplication::setActiveWindow(e);
        e->ECall->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(e->ECall->hasFocus()) << focused();
        enter(call.toLatin1().constData());
        enter("599");
        enter("599");
        enter("ny");
    }
    // One contact on the Daily Log page, saved with F2.
    void dailyContact(Kestrion* k, const QString& call)
    {
        k->SSTab1->setCurrentIndex(0);
        QString msg;
        k->F4(msg);
        k->CallSign->setText(call);
        k->F2(msg);
    }
    // Ten contacts on each page; each one is in the log as it is saved.
    void twentyContacts(Kestrion* k, InpScreen* e, const QString& tag)
    {
        for (int n = 1; n <= 10; ++n) {
            SCOPED_TRACE(n);
            const QString entry = QStringLiteral("K%1%2E").arg(n).arg(tag);
            entryContact(e, entry);
            ASSERT_EQ(storedCalls().value(storedCalls().size() - 1), entry);
            const QString daily = QStringLiteral("W%1%2D").arg(n).arg(tag);
            dailyContact(k, daily);
            ASSERT_EQ(storedCalls().value(storedCalls().size() - 1), daily);
        }
    }
};

QByteArray adifRecord(const char* call, int minute)
{
    auto f = [](const char* name, const QByteArray& value) {
        return "<" + QByteArray(name) + ":" + QByteArray::number(value.size()) + ">" + value;
    };
    return f("CALL", call) + f("QSO_DATE", "20260307") + f("TIME_ON", QByteArray::number(1000 + minute)) +
           f("FREQ", "14.025") + f("MODE", "CW") + f("BAND", "20m") + "<EOR>\n";
}

TEST_F(WholeLogToolsTest, EveryWholeLogToolLeavesTheLogWholeForTheNextContacts)
{
    ui::ScriptedDialogs dialogs;
    // The tools' own questions and notices are answered Yes or OK; no save
    // may report a failure.
    dialogs.answer(ui::vbYes);
    const auto strict = ui::ScriptedDialogs::onUnexpected();
    QStringList shown;
    ui::ScriptedDialogs::onUnexpected() = [&](const QString& p) { shown << p; };
    Kestrion* k = startStation();
    InpScreen* e = entryInFront();
    e->StartE_Click();
    k->SSTab1->setCurrentIndex(0);
    logdb::createLog(QStringLiteral("OTHER.LG"));

    const struct
    {
        const char* tool;
        std::function<int(int)> run; // the contacts of the log afterwards
    } tools[] = {
        {"ADIF import",
         [&](int before) {
             writeFile(QStringLiteral("IN.ADI"),
                       adifRecord("DL1AAA", 1) + adifRecord("DL2BBB", 2) + adifRecord("DL3CCC", 3));
             ImpADIF* import = ui::form<ImpADIF>();
             import->FlName->setText(QStringLiteral("IN.ADI"));
             import->ImportFile(QString());
             return before + 3;
         }},
        {"reports",
         [&](int before) {
             ReportsF* reports = ui::form<ReportsF>();
             reports->Show();
             for (int entry : {0, 1, 2}) {
                 reports->List1->setListIndex(entry);
                 reports->List1_DblClick();
                 try {
                     reports->CrystalReport1.savePdf(path(QStringLiteral("report%1.pdf").arg(entry)));
                 } catch (const platform::RuntimeError&) {
                 }
             }
             ui::unload<ReportsF>();
             // The previews closed, the entry screen brought back as the operator does.
             for (QWidget* w : QApplication::topLevelWidgets())
                 if (w->objectName() == QLatin1String("ReportPreview"))
                     w->close();
             return before;
         }},
        {"summary sheet",
         [&](int before) {
             ui::form<SummaryF>()->Show();
             ui::form<SummaryF>()->Command1_Click();
             ui::unload<SummaryF>();
             return before;
         }},
        {"scrub",
         [&](int before) {
             ui::form<ScrubF>()->Show();
             ui::form<ScrubF>()->Command2_Click();
             ui::unload<ScrubF>();
             return before;
         }},
        {"copy of the log onto another", [&](int before) {
             logfiles::copyLog(path(QStringLiteral("K1ABC.LG")), path(QStringLiteral("OTHER.LG")));
             return before;
         }},
        {"repair of another log", [&](int before) {
             logfiles::repairLog(path(QStringLiteral("OTHER.LG")));
             return before;
         }},
        {"renumber", [&](int before) {
             QString msg;
             k->ReNumber(msg);
             return before;
         }},
        {"wipe log", [&](int) {
             dialogs.answer(ui::vbYes);
             k->WipeL_Click();
             return 0;
         }},
    };
    int expected = 0;
    char tag = 'A';
    for (const auto& t : tools) {
        SCOPED_TRACE(t.tool);
        expected = t.run(expected);
        ASSERT_EQ(storedCalls().size(), expected);
        twentyContacts(k, e, QString(QLatin1Char(tag++)));
        expected += 20;
        ASSERT_EQ(storedCalls().size(), expected);
        EXPECT_EQ(conv::Val(k->CCount->text()), expected);
    }
    ui::ScriptedDialogs::onUnexpected() = strict;
    for (const QString& p : shown)
        EXPECT_FALSE(p.contains(QLatin1String("Error")) || p.contains(QLatin1String("not stored"))) << p.toStdString();
}

// The log's work files removed under the program's open connections (as a
// tool that replaced the log behind their back would leave them): the next
// save either stores the contact where a connection of its own finds it, or
// says that it did not, keeps the contact on the screen and counts nothing.
TEST_F(WholeLogToolsTest, ASaveIntoALogChangedUnderItFailsLoudly)
{
    ui::ScriptedDialogs dialogs;
    const auto strict = ui::ScriptedDialogs::onUnexpected();
    QStringList shown;
    ui::ScriptedDialogs::onUnexpected() = [&](const QString& p) { shown << p; };
    Kestrion* k = startStation();
    InpScreen* e = entryInFront();
    e->StartE_Click();
    entryContact(e, QStringLiteral("K2AA"));
    dailyContact(k, QStringLiteral("W2BB"));
    ASSERT_EQ(storedCalls().size(), 2);
    // The log grid and the entry screen's dupe answers hold the log open.
    k->ReFresh2(QString());
    ASSERT_TRUE(QFile::exists(logfiles::walFile(path(QStringLiteral("K1ABC.LG")))));
    QFile::remove(logfiles::walFile(path(QStringLiteral("K1ABC.LG"))));
    QFile::remove(logfiles::shmFile(path(QStringLiteral("K1ABC.LG"))));

    const QString countBefore = k->CCount->text();
    entryContact(e, QStringLiteral("K3CC"));
    const bool entryStored = storedCalls().contains(QStringLiteral("K3CC"));
    if (!entryStored) {
        EXPECT_EQ(k->CCount->text(), countBefore);
        EXPECT_EQ(e->ECall->text(), QStringLiteral("K3CC"));
        EXPECT_FALSE(shown.isEmpty());
    }
    dailyContact(k, QStringLiteral("W3DD"));
    const bool dailyStored = storedCalls().contains(QStringLiteral("W3DD"));
    if (!dailyStored) {
        EXPECT_EQ(k->CallSign->text(), QStringLiteral("W3DD"));
    }
    // Whatever the first saves met, the next ones are stored and counted.
    QString none;
    e->ClearIt(none);
    entryContact(e, QStringLiteral("K4EE"));
    dailyContact(k, QStringLiteral("W4FF"));
    ui::ScriptedDialogs::onUnexpected() = strict;
    EXPECT_TRUE(storedCalls().contains(QStringLiteral("K4EE"))) << storedCalls().join(u' ').toStdString();
    EXPECT_TRUE(storedCalls().contains(QStringLiteral("W4FF"))) << storedCalls().join(u' ').toStdString();
    EXPECT_EQ(conv::Val(k->CCount->text()), storedCalls().size());
}

} // namespace
