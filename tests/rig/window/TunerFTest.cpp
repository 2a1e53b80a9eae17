// The antenna tuner window: the segment key of a dial frequency, the record
// shown for the dial, and "Update" storing under the segment whose record
// was shown.
#include "rig/RigTestSupport.h"

#include "platform/db/Database.h"
#include "rig/window/TunerF.h"

namespace {

TEST(TunerSegmentTest, KeysOfTheDial)
{
    const struct
    {
        double kHz;
        const char* key;
    } cases[] = {{14199.99, "14000"}, {14200.00, "14200"}, {18114.99, "18000"}, {18115.00, "18115"},
                 {25500.00, "1"},     {999.99, "1"},       {0, "1"},            {1899.995, "1"},
                 {50000.00, "30000"}, {50000.01, "50000"}, {52000, "50000"},    {146000.00, "54000"},
                 {480000, "420000"},  {600000000, "1"},    {1000, "1000"}};
    for (const auto& c : cases)
        EXPECT_EQ(TunerF::SegmentKey(c.kHz), QLatin1String(c.key)) << c.kHz;
}

class TunerFTest : public rigtest::LoadedRigTest
{
protected:
    QStringList record(const QString& key)
    {
        QStringList out;
        platform::Database db(path(QStringLiteral("TunerSUB.MDB")));
        db.forEachRow(QStringLiteral("SELECT Desc1, xmtr3, ant3 FROM Tuner WHERE freq = ?"), {key},
                      [&out](const QVariantList& row) {
                          for (const QVariant& v : row)
                              out << v.toString();
                      });
        db.close();
        return out;
    }
};

TEST_F(TunerFTest, UpdateStoresUnderTheSegmentShown)
{
    rig->show();
    rig->FreqDisp->setText(QStringLiteral("14025.00"));
    rig->antt->trigger();
    TunerF* t = ui::form<TunerF>();
    ASSERT_TRUE(t->Visible());
    EXPECT_TRUE(t->Desc[0]->text().isEmpty());
    t->Desc[0]->setText(QStringLiteral("Dipole"));
    t->Xmtr[2]->setText(QStringLiteral("5.5"));
    // The dial moves on while the window is open.
    rig->FreqDisp->setText(QStringLiteral("21025.00"));
    t->Command1_Click();
    EXPECT_FALSE(ui::isLoaded<TunerF>());
    EXPECT_EQ(record(QStringLiteral("14000")), (QStringList{QStringLiteral("Dipole"), QStringLiteral("5.5"), QString()}));
    EXPECT_TRUE(record(QStringLiteral("21000")).isEmpty());

    // Reopened on the segment: the record comes back; an update rewrites it.
    rig->FreqDisp->setText(QStringLiteral("14100.00"));
    rig->antt->trigger();
    t = ui::form<TunerF>();
    EXPECT_EQ(t->Desc[0]->text(), QStringLiteral("Dipole"));
    t->Ant[2]->setText(QStringLiteral("2"));
    t->Command1_Click();
    EXPECT_EQ(record(QStringLiteral("14000")), (QStringList{QStringLiteral("Dipole"), QStringLiteral("5.5"), QStringLiteral("2")}));
}

TEST_F(TunerFTest, MadeFromTheTemplate)
{
    TunerF::createTunerDatabase(path(QStringLiteral("Tuner.MDB")));
    {
        platform::Database db(path(QStringLiteral("Tuner.MDB")));
        db.execute(QStringLiteral("INSERT INTO Tuner (freq, Desc1) VALUES (?, ?)"),
                   {QStringLiteral("7000"), QStringLiteral("From the template")});
        db.close();
    }
    rig->show();
    rig->FreqDisp->setText(QStringLiteral("7025.00"));
    TunerF* t = ui::form<TunerF>();
    EXPECT_TRUE(exists(QStringLiteral("TunerSUB.MDB")));
    EXPECT_EQ(t->Desc[0]->text(), QStringLiteral("From the template"));
}

TEST_F(TunerFTest, HiddenRigIsTold)
{
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    rig->hide();
    ui::form<TunerF>();
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("The rig is not visible")});
}

TEST_F(TunerFTest, FailedWriteIsReported)
{
    rig->show();
    rig->FreqDisp->setText(QStringLiteral("7025.00"));
    TunerF* t = ui::form<TunerF>();
    // The database is replaced by something that is no database.
    QFile::remove(path(QStringLiteral("TunerSUB.MDB")));
    writeFile(QStringLiteral("TunerSUB.MDB"), "not a database");
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    t->Command1_Click();
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts().first().startsWith(QStringLiteral("The tuner settings could not be stored")));
    EXPECT_TRUE(ui::isLoaded<TunerF>());
}

} // namespace
