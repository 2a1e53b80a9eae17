// The timed log backup: the file pairs it forms, its start and its second
// count, the copies it makes (the log through the database engine, also
// while another program saves into it, the score file, no lock file), the
// field checks and its settings file.
#include "TestSupport.h"

#include "log/LogDatabase.h"
#include "platform/db/Database.h"
#include "station/AutoCopy.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <QDir>
#include <QFile>
#include <QProcess>

using platform::Database;

namespace {

class RecordedDialogs : public ui::DialogProvider
{
public:
    QStringList prompts;
    ui::DialogAnswer show(const ui::DialogRequest& request) override
    {
        prompts << request.prompt;
        return {};
    }
};

class AutoCopyTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ui::setDialogProvider(&dialogs);
    }
    void makeLog(const QString& name, int contacts)
    {
        logdb::createLog(path(name));
        Database db(path(name));
        for (int i = 1; i <= contacts; ++i)
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call) VALUES (?, ?)"), {i, QStringLiteral("K%1AB").arg(i)});
    }
    int count(const QString& name)
    {
        Database db(path(name));
        platform::Recordset rs = db.openSnapshot(QStringLiteral("SELECT count(*) FROM LOG"));
        return rs.field(0).toInt();
    }
    // The window set up to back LOG.LG up into the folder BAK every period.
    AutoCopy* started(int period)
    {
        QDir(dir_.path()).mkdir(QStringLiteral("BAK"));
        AutoCopy* w = ui::form<AutoCopy>();
        w->Text1->setText(path(QStringLiteral("LOG.LG")));
        w->Text3->setText(path(QStringLiteral("BAK/LOG.LG")));
        w->Text2->setText(QString::number(period));
        w->Check1->setValue(1);
        return w;
    }
    static void tick(AutoCopy* w, int seconds)
    {
        for (int i = 0; i < seconds; ++i)
            w->Timer1_Timer();
    }
    RecordedDialogs dialogs;
};

TEST(AutoBackupPairs, LogLockAndScoreNames)
{
    struct Case
    {
        const char* source;
        const char* destination;
        std::array<const char*, 3> from;
        std::array<const char*, 3> to;
    };
    const Case cases[] = {
        {"D:\\LOGS\\MYLOG.LG", "E:\\BAK\\MYLOG.LG",
         {"D:\\LOGS\\MYLOG.LG", "D:\\LOGS\\MYLOG.LDB", "D:\\LOGS\\MYLOG.SCR"},
         {"E:\\BAK\\MYLOG.LG", "E:\\BAK\\MYLOG.LDB", "E:\\BAK\\MYLOG.SCR"}},
        {"d:\\logs\\mylog.lg", "/bak/mylog.lg",
         {"d:\\logs\\mylog.lg", "d:\\logs\\mylog.LDB", "d:\\logs\\mylog.SCR"},
         {"/bak/mylog.lg", "/bak/mylog.LDB", "/bak/mylog.SCR"}},
        // A folder name holding .LG is rewritten too.
        {"D:\\OLD.LGS\\MYLOG.LG", "/b/M.LG",
         {"D:\\OLD.LGS\\MYLOG.LG", "D:\\OLD.LDBS\\MYLOG.LDB", "D:\\OLD.SCRS\\MYLOG.SCR"},
         {"/b/M.LG", "/b/M.LDB", "/b/M.SCR"}},
        // Without .LG all three are the same.
        {"/logs/mylog.db", "/b/x.db", {"/logs/mylog.db", "/logs/mylog.db", "/logs/mylog.db"},
         {"/b/x.db", "/b/x.db", "/b/x.db"}},
    };
    for (const Case& c : cases) {
        const auto pairs = autobackup::filePairs(QString::fromUtf8(c.source), QString::fromUtf8(c.destination));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(pairs[i].from, QString::fromUtf8(c.from[i])) << c.source << " pair " << i;
            EXPECT_EQ(pairs[i].to, QString::fromUtf8(c.to[i])) << c.source << " pair " << i;
        }
    }
}

TEST_F(AutoCopyTest, FirstBackupTwoSecondsAfterTheStartThenEveryPeriod)
{
    makeLog(QStringLiteral("LOG.LG"), 3);
    writeFile(QStringLiteral("LOG.SCR"), "score 1");
    AutoCopy* w = started(4);
    tick(w, 1);
    EXPECT_FALSE(exists(QStringLiteral("BAK/LOG.LG")));
    tick(w, 1);
    EXPECT_EQ(w->Text4->text(), QStringLiteral("Copy #1 was made"));
    EXPECT_EQ(count(QStringLiteral("BAK/LOG.LG")), 3);
    EXPECT_EQ(readFile(QStringLiteral("BAK/LOG.SCR")), QByteArray("score 1"));
    // The engine keeps no lock file: there is none to copy and none is made.
    EXPECT_FALSE(exists(QStringLiteral("BAK/LOG.LDB")));

    {
        Database db(path(QStringLiteral("LOG.LG")));
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call) VALUES (4, 'W1AW')"));
    }
    writeFile(QStringLiteral("LOG.SCR"), "score 2");
    tick(w, 3);
    EXPECT_EQ(count(QStringLiteral("BAK/LOG.LG")), 3);
    tick(w, 1);
    EXPECT_EQ(w->Text4->text(), QStringLiteral("Copy #2 was made"));
    EXPECT_EQ(count(QStringLiteral("BAK/LOG.LG")), 4);
    EXPECT_EQ(readFile(QStringLiteral("BAK/LOG.SCR")), QByteArray("score 2"));
    EXPECT_FALSE(exists(QStringLiteral("BAK/LOG.LG.copying")));
    EXPECT_TRUE(dialogs.prompts.isEmpty());

    // Unticked: the ticks count nothing.
    w->Check1->setValue(0);
    tick(w, 10);
    EXPECT_EQ(w->CpyNr, 2);
}

TEST_F(AutoCopyTest, StartingWithoutAPeriodIsRefused)
{
    for (const char* period : {"", "0", "abc"}) {
        dialogs.prompts.clear();
        AutoCopy* w = ui::form<AutoCopy>();
        w->Text2->setText(QString::fromUtf8(period));
        w->Check1->setValue(1);
        EXPECT_EQ(dialogs.prompts, QStringList{QStringLiteral("Please enter the backup increment")}) << period;
        EXPECT_FALSE(w->Check1->isChecked()) << period;
    }
}

TEST_F(AutoCopyTest, BackupWhileAnotherProgramSavesIsSound)
{
    makeLog(QStringLiteral("LOG.LG"), 0);
    QProcess saver;
    saver.setProgram(QStringLiteral(QVK_LOG_SAVE_CHILD));
    saver.setArguments({dir_.path(), QStringLiteral("shared"), QStringLiteral("K1ABC")});
    saver.start();
    ASSERT_TRUE(saver.waitForReadyRead(10000));
    EXPECT_EQ(saver.readLine().trimmed(), QByteArray("ready"));
    const auto nextLine = [&saver] {
        while (!saver.canReadLine())
            if (!saver.waitForReadyRead(10000))
                return QByteArray();
        return saver.readLine().trimmed();
    };
    AutoCopy* w = started(1);
    tick(w, 1);
    for (int round = 0; round < 4; ++round) {
        // The other program is in the middle of a save when the copy is taken.
        saver.write("save\n");
        ASSERT_EQ(nextLine(), QByteArray("waiting"));
        tick(w, 1);
        EXPECT_TRUE(Database::integrityProblems(path(QStringLiteral("BAK/LOG.LG"))).isEmpty()) << round;
        EXPECT_EQ(count(QStringLiteral("BAK/LOG.LG")), round) << round;
        saver.write("\n");
        ASSERT_TRUE(nextLine().startsWith("saved")) << round;
    }
    saver.closeWriteChannel();
    ASSERT_TRUE(saver.waitForFinished(10000));
    EXPECT_EQ(saver.exitCode(), 0);
    tick(w, 1);
    EXPECT_EQ(count(QStringLiteral("BAK/LOG.LG")), 4);
    EXPECT_EQ(w->CpyNr, 5);
}

TEST_F(AutoCopyTest, FailedCopiesAndServerLogs)
{
    // A destination folder that does not exist: passed over without a word,
    // the count goes on.
    makeLog(QStringLiteral("LOG.LG"), 1);
    AutoCopy* w = started(1);
    w->Text3->setText(path(QStringLiteral("NOWHERE/LOG.LG")));
    tick(w, 2);
    EXPECT_EQ(w->Text4->text(), QStringLiteral("Copy #1 was made"));
    EXPECT_TRUE(dialogs.prompts.isEmpty());
    EXPECT_FALSE(QDir(path(QStringLiteral("NOWHERE"))).exists());

    // Without .LG in the names the log is copied once, by the engine, and a
    // plain copy of the live file never replaces that copy.
    QFile::rename(path(QStringLiteral("LOG.LG")), path(QStringLiteral("LOG.DB")));
    w->Text1->setText(path(QStringLiteral("LOG.DB")));
    w->Text3->setText(path(QStringLiteral("BAK/LOG.DB")));
    tick(w, 1);
    EXPECT_EQ(count(QStringLiteral("BAK/LOG.DB")), 1);
    EXPECT_EQ(QDir(path(QStringLiteral("BAK"))).entryList(QDir::Files), QStringList{QStringLiteral("LOG.DB")});

    // A log on a database server is not copied; the status line says so.
    w->Text1->setText(QStringLiteral("postgresql://op@localhost:1/contest"));
    tick(w, 1);
    EXPECT_EQ(w->Text4->text(), autobackup::ServerLogNotCopied);
    EXPECT_EQ(w->CpyNr, 2);
}

TEST_F(AutoCopyTest, FieldChecks)
{
    writeFile(QStringLiteral("MYLOG.LG"), "x");
    AutoCopy* w = ui::form<AutoCopy>();
    struct Source
    {
        QString typed;
        QString kept;
        QStringList prompts;
    };
    const QString missing = path(QStringLiteral("MISSING.LG"));
    const Source sources[] = {
        {path(QStringLiteral("MYLOG.LG")), path(QStringLiteral("MYLOG.LG")), {}},
        {path(QStringLiteral("mylog.lg")), path(QStringLiteral("mylog.lg")), {}},
        {missing, QString(), {missing + QStringLiteral(" Not Found")}},
        {QString(), QString(), {}},
    };
    for (const Source& s : sources) {
        dialogs.prompts.clear();
        w->Text1->setText(s.typed);
        w->Text1_LostFocus();
        EXPECT_EQ(w->Text1->text(), s.kept) << s.typed.toStdString();
        EXPECT_EQ(dialogs.prompts, s.prompts) << s.typed.toStdString();
    }
    const std::pair<const char*, const char*> destinations[] = {
        {"/bak/MYLOG", "/bak/MYLOG.LG"}, {"/bak/mylog.lg", "/bak/mylog.lg"}, {"", ""}};
    for (const auto& [typed, kept] : destinations) {
        w->Text3->setText(QString::fromUtf8(typed));
        w->Text3_LostFocus();
        EXPECT_EQ(w->Text3->text(), QString::fromUtf8(kept)) << typed;
    }
}

TEST_F(AutoCopyTest, SettingsFileAndReopening)
{
    makeLog(QStringLiteral("LOG.LG"), 1);
    AutoCopy* w = started(1);
    tick(w, 2);
    EXPECT_EQ(w->CpyNr, 1);
    w->Command1_Click();
    EXPECT_FALSE(ui::isLoaded<AutoCopy>());
    EXPECT_EQ(readFile(QStringLiteral("AutoCopy.ini")),
              (path(QStringLiteral("LOG.LG")) + QStringLiteral("\r\n") + path(QStringLiteral("BAK/LOG.LG")) +
               QStringLiteral("\r\n1\r\n"))
                  .toUtf8());

    w = ui::form<AutoCopy>();
    EXPECT_EQ(w->Text1->text(), path(QStringLiteral("LOG.LG")));
    EXPECT_EQ(w->Text3->text(), path(QStringLiteral("BAK/LOG.LG")));
    EXPECT_EQ(w->Text2->text(), QStringLiteral("1"));
    EXPECT_FALSE(w->Check1->isChecked());
    w->Check1->setValue(1);
    tick(w, 2);
    EXPECT_EQ(w->Text4->text(), QStringLiteral("Copy #1 was made"));

    // A file with fewer lines fills only the boxes it has lines for.
    ui::unload<AutoCopy>();
    writeFile(QStringLiteral("AutoCopy.ini"), "/a/B.LG\r\n");
    w = ui::form<AutoCopy>();
    EXPECT_EQ(w->Text1->text(), QStringLiteral("/a/B.LG"));
    EXPECT_TRUE(w->Text3->text().isEmpty());
    EXPECT_TRUE(w->Text2->text().isEmpty());
}

} // namespace
