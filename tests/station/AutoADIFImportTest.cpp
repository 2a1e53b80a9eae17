// The timed ADIF import: files taken from a drop folder a hundred a run,
// only new contacts added, dropped files removed only once imported, the
// busy marker, "Refresh only", the backup, the start and its refusals, the
// field checks and the settings file.
#include "interchange/AdifWindowSupport.h"

#include "core/Module.h"
#include "interchange/adif/ImpADIF.h"
#include "platform/db/Database.h"
#include "station/AutoADIFImport.h"

#include <QDir>

namespace {

QByteArray adifRecord(const QString& call)
{
    const QByteArray c = call.toLatin1();
    return "<CALL:" + QByteArray::number(c.size()) + ">" + c +
           "<QSO_DATE:8>20240307<TIME_ON:6>120500<FREQ:6>14.074<MODE:3>FT8<EOR>\n";
}

class AutoADIFImportTest : public qvktest::AdifWindowTest
{
protected:
    void SetUp() override
    {
        AdifWindowTest::SetUp();
        // The log's reload also loads the contest's set-up, which this
        // folder lacks: those messages are the main window's.
        ui::ScriptedDialogs::onUnexpected() = [](const QString& p) {
            if (p.startsWith(QLatin1String("Done")) || p.startsWith(QLatin1String("Error")))
                ADD_FAILURE() << "unexpected dialog: " << p.toStdString();
        };
        QDir(dir_.path()).mkdir(QStringLiteral("drop"));
        drop = path(QStringLiteral("drop")) + u'/';
        w = ui::form<AutoADIFImport>();
        w->Show();
        w->Text1->setText(drop);
        w->Text2->setText(QStringLiteral("5"));
    }
    void dropFile(const QString& name, const QByteArray& content) const
    {
        writeFile(QStringLiteral("drop/") + name, content);
    }
    QStringList dropped() const { return QDir(drop).entryList(QDir::Files, QDir::Name); }
    static QStringList storedCalls()
    {
        QStringList calls;
        platform::Database db(QStringLiteral("TEST.LG"));
        db.forEachRow(QStringLiteral("SELECT Call FROM LOG ORDER BY Call"), {},
                      [&](const QVariantList& row) { calls << row.value(0).toString(); });
        return calls;
    }
    QString drop;
    AutoADIFImport* w = nullptr;
};

TEST_F(AutoADIFImportTest, AHundredFilesARunOnlyNewContactsAndTheFilesTakenOut)
{
    for (int i = 0; i < 150; ++i)
        dropFile(QStringLiteral("F%1.ADI").arg(i, 3, 10, QChar(u'0')), adifRecord(QStringLiteral("K%1A").arg(i)));
    dropFile(QStringLiteral("notes.txt"), "not ADIF");
    w->Check4->setValue(1);
    w->ImportAll();
    EXPECT_EQ(w->AdifFileList.size(), 100);
    EXPECT_EQ(storedCalls().size(), 100);
    EXPECT_EQ(dropped().size(), 51);
    EXPECT_EQ(dropped().first(), QStringLiteral("F100.ADI"));
    EXPECT_EQ(w->Text3->text(), QStringLiteral("Done Importing Files"));
    EXPECT_TRUE(exists(QStringLiteral("TEMPADI.ADI")));
    EXPECT_FALSE(ui::form<ImpADIF>()->isVisible());

    // Contacts the log holds already are not added again; the file goes all the same.
    dropFile(QStringLiteral("AGAIN.ADI"), adifRecord(QStringLiteral("K0A")) + adifRecord(QStringLiteral("K1A")));
    w->ImportAll();
    EXPECT_EQ(storedCalls().size(), 150);
    EXPECT_EQ(dropped(), QStringList{QStringLiteral("notes.txt")});
    EXPECT_TRUE(dialogs_->prompts().filter(QStringLiteral("Done")).isEmpty());
}

TEST_F(AutoADIFImportTest, FilesStayWithoutDeleteAndAFailedImportKeepsItsFile)
{
    dropFile(QStringLiteral("A.ADI"), adifRecord(QStringLiteral("DL1ABC")));
    w->ImportAll();
    EXPECT_EQ(storedCalls(), QStringList{QStringLiteral("DL1ABC")});
    EXPECT_EQ(dropped(), QStringList{QStringLiteral("A.ADI")});

    // The log can not be opened: the dropped file is not lost but renamed.
    w->Check4->setValue(1);
    main_->UsingDataBase->setText(path(QStringLiteral("gone/NONE.LG")));
    dialogs_->answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK);
    ui::ScriptedDialogs::onUnexpected() = [](const QString&) {};
    w->ImportAll();
    const QStringList left = dropped();
    ASSERT_EQ(left.size(), 1);
    EXPECT_NE(left.first(), QStringLiteral("A.ADI"));
    EXPECT_TRUE(left.first().endsWith(QStringLiteral(".ADI")));
    const int number = left.first().chopped(4).toInt();
    EXPECT_GE(number, 1);
    EXPECT_LE(number, 25000);
    EXPECT_EQ(readFile(QStringLiteral("drop/") + left.first()), adifRecord(QStringLiteral("DL1ABC")));
    EXPECT_EQ(w->Text3->text(), QStringLiteral("Import failed. New file ") + drop + left.first());
}

TEST_F(AutoADIFImportTest, TheBusyMarker)
{
    dropFile(QStringLiteral("A.ADI"), adifRecord(QStringLiteral("DL1ABC")));
    writeFile(QStringLiteral("77qwaz48.uu"), "other program");
    w->Text3->setText(QStringLiteral("before"));
    w->HandShake->setValue(1);
    w->ImportAll();
    EXPECT_EQ(w->Text3->text(), QStringLiteral("before"));
    EXPECT_TRUE(storedCalls().isEmpty());
    EXPECT_EQ(readFile(QStringLiteral("77qwaz48.uu")), QByteArray("other program"));

    // Without the handshake the run goes on and leaves the marker alone.
    w->HandShake->setValue(0);
    w->ImportAll();
    EXPECT_EQ(storedCalls(), QStringList{QStringLiteral("DL1ABC")});
    EXPECT_TRUE(exists(QStringLiteral("77qwaz48.uu")));

    // With it and no marker: the run makes it and takes it away at its end.
    w->Command5_Click();
    EXPECT_FALSE(exists(QStringLiteral("77qwaz48.uu")));
    w->HandShake->setValue(1);
    w->ImportAll();
    EXPECT_FALSE(exists(QStringLiteral("77qwaz48.uu")));
    EXPECT_FALSE(Module1::CheckBusy());
    EXPECT_EQ(readFile(QStringLiteral("77qwaz48.uu")), QByteArray("XX\r\n"));
    EXPECT_TRUE(Module1::CheckBusy());
}

TEST_F(AutoADIFImportTest, EmptyFolderRefreshOnlyAndTheBackup)
{
    w->ImportAll();
    EXPECT_EQ(w->Text3->text(), QStringLiteral("There were no ADIF files in ") + drop);

    dropFile(QStringLiteral("A.ADI"), adifRecord(QStringLiteral("DL1ABC")));
    w->Check2->setValue(1);
    w->Text3->clear();
    w->ImportAll();
    EXPECT_TRUE(storedCalls().isEmpty());
    EXPECT_EQ(dropped(), QStringList{QStringLiteral("A.ADI")});
    EXPECT_TRUE(w->Text3->text().isEmpty());

    w->Check2->setValue(0);
    w->Text4->setText(path(QStringLiteral("BAK.LG")));
    w->Check3->setValue(1);
    w->ImportAll();
    ASSERT_TRUE(exists(QStringLiteral("BAK.LG")));
    EXPECT_TRUE(platform::Database::integrityProblems(path(QStringLiteral("BAK.LG"))).isEmpty());
    platform::Database copy(path(QStringLiteral("BAK.LG")));
    EXPECT_EQ(copy.openSnapshot(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toInt(), 1);
}

TEST_F(AutoADIFImportTest, StartStopAndThePeriod)
{
    struct Case
    {
        const char* folder;
        const char* minutes;
        const char* message;
    };
    const Case refused[] = {
        {"x/", "0", "Please enter the number of minutes between imports"},
        {"x/", "", "Please enter the number of minutes between imports"},
        {"x/", "abc", "Please enter the number of minutes between imports"},
        {"", "5", "Please enter the path for the ADIF files"},
    };
    for (const Case& c : refused) {
        const qsizetype before = dialogs_->prompts().size();
        dialogs_->answer(ui::vbOK);
        w->Text1->setText(QString::fromUtf8(c.folder));
        w->Text2->setText(QString::fromUtf8(c.minutes));
        w->Command4_Click();
        EXPECT_EQ(dialogs_->prompts().mid(before), QStringList{QString::fromUtf8(c.message)}) << c.minutes;
        EXPECT_FALSE(w->Check1->isChecked());
        EXPECT_EQ(w->Command4->text(), QStringLiteral("Start"));
        EXPECT_FALSE(w->Shape1->isVisibleTo(w));
    }

    w->Text1->setText(drop);
    w->Text2->setText(QStringLiteral("5"));
    w->Command4_Click();
    EXPECT_EQ(w->Command4->text(), QStringLiteral("Running"));
    EXPECT_TRUE(w->Shape1->isVisibleTo(w));
    EXPECT_EQ(w->Text3->text(), QStringLiteral("There were no ADIF files in ") + drop);
    dropFile(QStringLiteral("A.ADI"), adifRecord(QStringLiteral("DL1ABC")));
    for (int minute = 1; minute < 5; ++minute)
        w->Timer1_Timer();
    EXPECT_TRUE(storedCalls().isEmpty());
    w->Timer1_Timer();
    EXPECT_EQ(storedCalls(), QStringList{QStringLiteral("DL1ABC")});

    w->Command4_Click();
    EXPECT_EQ(w->Command4->text(), QStringLiteral("Start"));
    EXPECT_FALSE(w->Check1->isChecked());
}

TEST_F(AutoADIFImportTest, FieldChecks)
{
    w->Text1->setText(path(QStringLiteral("drop")));
    w->Text1_LostFocus();
    EXPECT_EQ(w->Text1->text(), drop);

    writeFile(QStringLiteral("HAVE.LG"), "x");
    struct Case
    {
        QString typed;
        int answer; // to "exists. Continue?", 0 when not asked
        QString kept;
        QString message;
    };
    const QString folder = dir_.path() + u'/';
    const Case cases[] = {
        {folder + QStringLiteral("mylog"), 0, folder + QStringLiteral("MYLOG.LG"), {}},
        {folder + QStringLiteral("have.lg"), ui::vbYes, folder + QStringLiteral("HAVE.LG"), {}},
        {folder + QStringLiteral("have.lg"), ui::vbNo, QString(), {}},
        {QStringLiteral("MYLOG"), 0, QString(), QStringLiteral(" is invalid")},
        {folder + QStringLiteral("none/x.lg"), 0, QString(), folder + QStringLiteral("none/ is invalid")},
    };
    for (const Case& c : cases) {
        const qsizetype before = dialogs_->prompts().size();
        if (c.answer)
            dialogs_->answer(c.answer);
        if (!c.message.isEmpty())
            dialogs_->answer(ui::vbOK);
        w->Text4->setText(QStringLiteral("placeholder.lg"));
        w->Check3->setValue(1);
        w->Text4->setText(c.typed);
        w->Text4_LostFocus();
        EXPECT_EQ(w->Text4->text(), c.kept) << c.typed.toStdString();
        QStringList expected;
        if (c.answer)
            expected << folder + QStringLiteral("HAVE.LG exists. Continue?");
        if (!c.message.isEmpty())
            expected << c.message;
        EXPECT_EQ(dialogs_->prompts().mid(before), expected) << c.typed.toStdString();
        EXPECT_EQ(w->Check3->isChecked(), c.message.isEmpty()) << c.typed.toStdString();
    }

    w->Text4->clear();
    dialogs_->answer(ui::vbOK);
    w->Check3->setValue(0);
    w->Check3->setValue(1);
    EXPECT_FALSE(w->Check3->isChecked());
    EXPECT_EQ(dialogs_->prompts().last(), QStringLiteral("Please enter a Path and Filename of the backup"));
}

TEST_F(AutoADIFImportTest, SettingsFileAndAutoStart)
{
    w->Text4->setText(path(QStringLiteral("BAK.LG")));
    w->Check3->setValue(1);
    w->Check4->setValue(1);
    w->AutoS->setValue(1);
    w->Command1_Click();
    EXPECT_FALSE(ui::isLoaded<AutoADIFImport>());
    EXPECT_EQ(readFile(QStringLiteral("AutoADIFImport.POS")),
              (drop + QStringLiteral("\r\n5\r\n") + path(QStringLiteral("BAK.LG")) +
               QStringLiteral("\r\n 0\r\n 1\r\n 1\r\n 1\r\n 0\r\n"))
                  .toUtf8());

    writeFile(QStringLiteral("77qwaz48.uu"), "left over");
    w = ui::form<AutoADIFImport>();
    // A marker left from before is cleared at load.
    EXPECT_FALSE(exists(QStringLiteral("77qwaz48.uu")));
    EXPECT_EQ(w->Text1->text(), drop);
    EXPECT_TRUE(w->Check3->isChecked());
    EXPECT_TRUE(w->AutoS->isChecked());
    EXPECT_FALSE(w->Check2->isChecked());
    EXPECT_FALSE(w->Check1->isChecked());
    w->Show();
    w->activate();
    EXPECT_TRUE(w->Check1->isChecked());
    EXPECT_EQ(w->Command4->text(), QStringLiteral("Running"));
    EXPECT_TRUE(exists(QStringLiteral("BAK.LG")));
    // Only the first activation starts it.
    w->Command4_Click();
    w->activate();
    EXPECT_FALSE(w->Check1->isChecked());
}

} // namespace
