// The timed ADIF export: the file name rules, the refused starts, one export
// at the start and then one every period of minute ticks, read back by an
// independent reader, the shared log's tab turn, and the writer's "Done"
// box kept away only while the window is shown.
#include "AdifWindowSupport.h"

#include "core/startup/StationSettings.h"
#include "interchange/adif/ADIF.h"
#include "interchange/AutoADIFOutput.h"
#include "platform/db/Database.h"

#include <QTabWidget>

namespace {

class AutoADIFOutputTest : public qvktest::AdifWindowTest
{
protected:
    void SetUp() override
    {
        AdifWindowTest::SetUp();
        w = ui::form<AutoADIFOutput>();
        w->Show();
    }
    static void addContact(int nr, const QString& call)
    {
        platform::Database(QStringLiteral("TEST.LG"))
            .execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, mode, Date, Time) VALUES (?, ?, '20', 'CW', ?, "
                                    "'14:05')"),
                     {nr, call, QDate(2024, 1, 5)});
    }
    QStringList callsRead(const QString& file)
    {
        QStringList calls;
        for (const QJsonValue& r : qvktest::readByAdifParser(file))
            calls << r.toObject().value(QStringLiteral("call")).toString();
        return calls;
    }
    AutoADIFOutput* w = nullptr;
};

TEST(AutoExportName, TheFileNameRules)
{
    const std::pair<const char*, const char*> cases[] = {
        {"D:\\EXPORT\\LOG", "D:\\EXPORT\\LOG.ADI"},
        {"D:\\EXPORT\\LOG.TXT", ""},
        {"D:\\EXPORT\\LOG.ADIF", "D:\\EXPORT\\LOG.ADIF.ADI"},
        {"D:\\MY.LOGS\\EXPORT", ""},
        {"/out/log.adi", "/out/log.adi"},
        {"", ""},
    };
    for (const auto& [typed, kept] : cases) {
        const autoexport::NameCheck c = autoexport::checkFileName(QString::fromUtf8(typed));
        EXPECT_EQ(c.kept, QString::fromUtf8(kept)) << typed;
        const bool refused = *kept == '\0' && *typed != '\0';
        EXPECT_EQ(c.message, refused ? QStringLiteral("The file extent should be .ADI") : QString()) << typed;
    }
}

TEST_F(AutoADIFOutputTest, RefusedStarts)
{
    struct Case
    {
        const char* file;
        const char* minutes;
        QString message;
    };
    const Case cases[] = {
        {"OUT.ADI", "", QStringLiteral("Please enter the number of minutes between Outputs")},
        {"OUT.ADI", "0", QStringLiteral("Please enter the number of minutes between Outputs")},
        {"", "10", QStringLiteral("Please enter the path for the ADIF files")},
    };
    for (const Case& c : cases) {
        const qsizetype before = dialogs_->prompts().size();
        dialogs_->answer(ui::vbOK);
        w->Text1->setText(QString::fromUtf8(c.file));
        w->Text2->setText(QString::fromUtf8(c.minutes));
        w->Check1->setValue(1);
        EXPECT_EQ(dialogs_->prompts().mid(before), QStringList{c.message}) << c.file << c.minutes;
        EXPECT_FALSE(w->Check1->isChecked());
    }
    EXPECT_FALSE(exists(QStringLiteral("OUT.ADI")));
}

TEST_F(AutoADIFOutputTest, ExportsAtTheStartThenEveryPeriodWithoutADoneBox)
{
    addContact(1, QStringLiteral("DL1ABC"));
    w->Text1->setText(path(QStringLiteral("OUT")));
    w->Text1_LostFocus();
    EXPECT_EQ(w->Text1->text(), path(QStringLiteral("OUT.ADI")));
    w->Text2->setText(QStringLiteral("10"));
    w->Check1->setValue(1);
    EXPECT_EQ(w->Text3->text(), QStringLiteral("Done Outputing Files"));
    ASSERT_TRUE(exists(QStringLiteral("OUT.ADI")));
    const bool peer = !qvktest::nodeToolsMissing();
    if (peer) {
        EXPECT_EQ(callsRead(path(QStringLiteral("OUT.ADI"))), QStringList{QStringLiteral("DL1ABC")});
    }

    addContact(2, QStringLiteral("F5XYZ"));
    for (int minute = 1; minute < 10; ++minute)
        w->Timer1_Timer();
    EXPECT_FALSE(readFile(QStringLiteral("OUT.ADI")).contains("F5XYZ"));
    w->Timer1_Timer();
    EXPECT_TRUE(readFile(QStringLiteral("OUT.ADI")).contains("F5XYZ"));
    // The file is replaced, not appended to.
    if (peer) {
        EXPECT_EQ(callsRead(path(QStringLiteral("OUT.ADI"))),
                  (QStringList{QStringLiteral("DL1ABC"), QStringLiteral("F5XYZ")}));
    }
    EXPECT_TRUE(dialogs_->prompts().isEmpty());

    // Closed: the export window's own writing shows "Done" again.
    w->Command1_Click();
    EXPECT_FALSE(ui::isLoaded<AutoADIFOutput>());
    EXPECT_EQ(readFile(QStringLiteral("AutoADIFOutput.POS")),
              (path(QStringLiteral("OUT.ADI")) + QStringLiteral("\r\n10\r\n")).toUtf8());
    dialogs_->answer(ui::vbOK);
    ui::form<ADIF>()->CreateFile(QString());
    EXPECT_EQ(dialogs_->prompts(), QStringList{QStringLiteral("Done")});

    // Reopened: the settings are back and the process is off.
    AutoADIFOutput* again = ui::form<AutoADIFOutput>();
    EXPECT_EQ(again->Text1->text(), path(QStringLiteral("OUT.ADI")));
    EXPECT_EQ(again->Text2->text(), QStringLiteral("10"));
    EXPECT_FALSE(again->Check1->isChecked());
}

TEST_F(AutoADIFOutputTest, ASharedLogTurnsTheMainTabsToTheFourthAndBack)
{
    main_->SSTab1->setCurrentIndex(1);
    QList<int> shown;
    QObject::connect(main_->SSTab1, &QTabWidget::currentChanged, [&shown](int i) { shown << i; });
    w->Text1->setText(path(QStringLiteral("OUT.ADI")));
    w->Text2->setText(QStringLiteral("1"));
    w->Check1->setValue(1);
    EXPECT_TRUE(shown.isEmpty());

    MultiUserLog = -1;
    // The fourth tab's own look-up of the contest's set file.
    dialogs_->answer(ui::vbOK);
    w->Timer1_Timer();
    EXPECT_TRUE(shown.contains(4));
    EXPECT_EQ(main_->SSTab1->currentIndex(), 1);
    EXPECT_EQ(w->Text3->text(), QStringLiteral("Done Outputing Files"));
}

} // namespace
