// The per-frequency function memories of table rigfn: applying, storing and
// deleting the memory of the current rig at the dial frequency.
#include "rig/RigTestSupport.h"

#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"
#include "ui/Pause.h"

namespace {

const QString Rig = QStringLiteral("Alpha");

// Just after midnight, when the short pause before each re-sent key is skipped.
class AfterMidnight : public ui::Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2024, 5, 1), QTime(0, 0, 5)); }
};

class RigFunctionMemoryTest : public rigtest::RigFolderTest
{
protected:
    void SetUp() override
    {
        RigFolderTest::SetUp();
        // A memory stored at 14025.50 with a Null note, keys 2 and 7 on; the
        // same frequency of another rig.
        addRow(QStringLiteral("rigfn"), {{"RigName", "ALPHA"}, {"Freq", "14025.50"}, {"Mode", "CW"},
                                         {"Desc", QVariant()}, {"FNT1", "11"}, {"FNT3", QVariant()},
                                         {"FNP2", -1}, {"FNP7", -1}});
        addRow(QStringLiteral("rigfn"), {{"RigName", "Other"}, {"Freq", "7000.00"}, {"Desc", "theirs"}});
        RigDef.RigName = Rig;
        rig = ui::form<RIGform>();
        ui::setClock(&clock_);
    }
    void TearDown() override
    {
        ui::setClock(nullptr);
        ui::resetForms();
        RigFolderTest::TearDown();
    }
    // The memories as "rig freq desc mode FNT1 FNT2 FNP1..FNP9", in file order.
    static QStringList memories()
    {
        platform::Database d = db();
        platform::Recordset rs = d.openDynaset(QStringLiteral("SELECT * FROM rigfn ORDER BY RigName, Freq"));
        QStringList out;
        if (rs.RecordCount() == 0)
            return out;
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
            QString on;
            for (int n = 1; n <= 9; ++n)
                on += rs.field(QStringLiteral("FNP%1").arg(n)).toInt() ? u'1' : u'0';
            out << QStringList{conv::Nz(rs.field(QStringLiteral("RigName"))), conv::Nz(rs.field(QStringLiteral("Freq"))),
                               conv::Nz(rs.field(QStringLiteral("Desc"))), conv::Nz(rs.field(QStringLiteral("Mode"))),
                               conv::Nz(rs.field(QStringLiteral("FNT1"))), conv::Nz(rs.field(QStringLiteral("FNT2"))), on}
                       .join(u' ');
        }
        return out;
    }
    void setBoxes(const QStringList& values)
    {
        for (size_t i = 0; i < rig->Text5.size(); ++i)
            rig->Text5[i]->setText(values.value(static_cast<int>(i)));
    }
    QStringList boxes() const
    {
        QStringList out;
        for (QLineEdit* b : rig->Text5)
            out << b->text();
        return out;
    }

    RIGform* rig = nullptr;
    AfterMidnight clock_;
};

TEST_F(RigFunctionMemoryTest, TheMemoryIsFoundByTheDialsValueNotItsText)
{
    setBoxes({"x", "x", "x"});
    rig->FreqDisp->setText(QStringLiteral("14025.5"));
    rig->GetFN();
    EXPECT_EQ(boxes(), QStringList({"11", "", "", "", "", "", "", "", ""}));

    rig->FreqDisp->setText(QStringLiteral("14025.51"));
    setBoxes({"x"});
    rig->GetFN();
    EXPECT_EQ(boxes(), QStringList(9, QString()));
}

TEST_F(RigFunctionMemoryTest, UpdateRigKeepsTheNoteAndEverySwitchedOnKey)
{
    rig->FreqDisp->setText(QStringLiteral("14025.5"));
    rig->Mode->setCaption(QStringLiteral(" usb"));
    setBoxes({"9", "8"});
    FnDesc = QStringLiteral("a second note");
    rig->UpdateRig(QString());
    EXPECT_EQ(memories(), QStringList({"ALPHA 14025.50  USB 9 8 010000100", "Other 7000.00 theirs    000000000"}));
    EXPECT_EQ(FnDesc, QString());

    // The memory button's note names key 4: it is switched on, the others kept.
    rig->UpdateRig(QStringLiteral("4"));
    EXPECT_EQ(memories()[0], QLatin1String("ALPHA 14025.50  USB 9 8 010100100"));
}

TEST_F(RigFunctionMemoryTest, ANewMemoryNeedsAWaitingNote)
{
    rig->FreqDisp->setText(QStringLiteral("7000.00"));
    rig->Mode->setCaption(QStringLiteral("  CW"));
    setBoxes({"1"});
    rig->UpdateRig(QString());
    EXPECT_EQ(memories().size(), 2);

    FnDesc = QStringLiteral("3");
    rig->UpdateRig(QStringLiteral("3"));
    EXPECT_EQ(memories(), QStringList({"ALPHA 14025.50  CW 11  010000100", "Alpha 7000.00 3 CW 1  001000000",
                                       "Other 7000.00 theirs    000000000"}));
    EXPECT_EQ(FnDesc, QString());
}

TEST_F(RigFunctionMemoryTest, DelFNTellsOnlyAfterADelete)
{
    ui::ScriptedDialogs dialogs;
    rig->FreqDisp->setText(QStringLiteral("7000.00"));
    setBoxes({"1", "2"});
    rig->DelFN();
    EXPECT_EQ(boxes(), QStringList(9, QString()));
    EXPECT_TRUE(dialogs.prompts().isEmpty());
    EXPECT_EQ(memories().size(), 2);

    dialogs.answer(ui::vbOK);
    rig->FreqDisp->setText(QStringLiteral("14025.500"));
    rig->DelFN();
    EXPECT_EQ(dialogs.prompts(), QStringList("All Functions have been deleted for this frequency"));
    EXPECT_EQ(memories(), QStringList("Other 7000.00 theirs    000000000"));
}

TEST_F(RigFunctionMemoryTest, NoRigLeavesTheMemoriesAlone)
{
    RigDef.RigName = QStringLiteral("NONE");
    rig->FreqDisp->setText(QStringLiteral("14025.50"));
    setBoxes({"5"});
    FnDesc = QStringLiteral("note");
    rig->GetFN();
    EXPECT_EQ(boxes().first(), QLatin1String("5"));
    rig->UpdateRig(QStringLiteral("1"));
    EXPECT_EQ(FnDesc, QLatin1String("note"));
    rig->DelFN();
    EXPECT_EQ(boxes(), QStringList(9, QString()));
    EXPECT_EQ(memories().size(), 2);
}

TEST_F(RigFunctionMemoryTest, AMissingDatabaseIsToldByGetAndDeleteAndSilentOnUpdate)
{
    db().execute(QStringLiteral("DROP TABLE rigfn"));
    rig->FreqDisp->setText(QStringLiteral("14025.50"));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK).answer(ui::vbOK);
    rig->GetFN();
    FnDesc = QStringLiteral("kept");
    rig->UpdateRig(QString());
    rig->DelFN();
    EXPECT_EQ(dialogs.prompts().size(), 2);
    EXPECT_EQ(FnDesc, QLatin1String("kept"));
}

} // namespace
