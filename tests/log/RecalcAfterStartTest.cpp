// "Recalculate all Points" picked from the Tools menu as the first thing
// after the start, before the entry screen has been opened: the pass reads
// the contest's own exchange columns, scores every record and reports none
// as missing its exchange.
#include "core/StartupSupport.h"

#include "contest/LookupTestSupport.h"
#include "core/Kestrion.h"
#include "entry/InpScreen.h"
#include "log/LogDatabase.h"
#include "contest/definitions/ContestState.h"
#include "platform/db/Database.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTest>


namespace {

class RecalcAfterStartTest : public qvktest::OperatedStationFixture
{
protected:
    void SetUp() override
    {
        OperatedStationFixture::SetUp();
        lookuptest::makeFixturePrefixDb();
    }
};

// Every field of every record, in the order of NR, as the file holds it.
QString storedLog()
{
    platform::Database log(QStringLiteral("K1ABC.LG"), platform::OpenOptions{.readOnly = true});
    QStringList columns;
    log.forEachRow(QStringLiteral("SELECT name FROM pragma_table_info('LOG')"), {},
                   [&](const QVariantList& row) { columns << QStringLiteral("quote(\"%1\")").arg(row.value(0).toString()); });
    QStringList rows;
    log.forEachRow(QStringLiteral("SELECT ") + columns.join(QStringLiteral(" || '|' || ")) +
                       QStringLiteral(" FROM LOG ORDER BY NR"),
                   {}, [&](const QVariantList& row) { rows << row.value(0).toString(); });
    return rows.join(u'\n');
}

// Picks Tools -> "Recalculate all Points" and answers its question.
void recalculate(Kestrion* k, ui::ScriptedDialogs& dialogs)
{
    QAction* recalc = nullptr;
    for (QAction* a : k->findChildren<QAction*>())
        if (a->text().remove(u'&') == QLatin1String("Recalculate all Points"))
            recalc = a;
    ASSERT_NE(recalc, nullptr);
    dialogs.answer(ui::vbYes);
    recalc->trigger();
    QApplication::processEvents();
}

TEST_F(RecalcAfterStartTest, RecalculateBeforeTheEntryScreenIsOpenedScoresEveryRecord)
{
    ui::ScriptedDialogs dialogs;
    // Contacts of an earlier run, as an import without scoring stored them.
    logdb::createLog(QStringLiteral("K1ABC.LG"));
    {
        platform::Database db(QStringLiteral("K1ABC.LG"));
        int nr = 0;
        for (const char* call : {"DL1ABC", "G4ABC", "F5ABC", "DL1ABC"})
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Date, Time, Band, Freq, mode, HisRST, MyRST, Prefix) "
                                      "VALUES (?, ?, ?, ?, '160', '1825', 'CW', '599', '599', 'NY')"),
                       {++nr, QString::fromLatin1(call), QDate(2026, 3, 7), QStringLiteral("11:0%1:00").arg(nr)});
    }
    Kestrion* k = startStation();
    recalculate(k, dialogs);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Are you sure you want to refigure all points")});
    EXPECT_FALSE(QFile::exists(QStringLiteral("REDOPOINTS.ERR")));
    const QString first = storedLog();
    EXPECT_TRUE(first.contains(QLatin1String("'DL1ABC'"))) << first.toStdString();

    // The pass the operator gets with the entry screen opened first leaves
    // each record as it was.
    entryInFront();
    recalculate(k, dialogs);
    EXPECT_FALSE(QFile::exists(QStringLiteral("REDOPOINTS.ERR")));
    EXPECT_EQ(storedLog().toStdString(), first.toStdString());
}

} // namespace
