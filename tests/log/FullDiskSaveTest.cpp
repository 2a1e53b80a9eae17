// A save onto a full disk, as an operator meets it: the message names the
// log, says that the contact stays typed and what to do; once there is room
// again, Enter stores that contact as it was typed.
#include "core/StartupSupport.h"
#include "KeyboardWalk.h"

#include "entry/InpScreen.h"
#include "entry/KeyboardSupport.h"
#include "platform/CurrentFolder.h"
#include "rig/window/RIGform.h"
#include "station/AntContF.h"
#include "platform/db/Database.h"
#include "interchange/Directory.h"
#include "log/LogDatabase.h"
#include "log/LogView.h"


#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

// The fixture's program folder moved onto a small disk of its own (a
// tmpfs mounted over it, with its files copied in), which fill() fills to
// the last byte and makeRoom() empties again. made() is false where the
// tests may not mount a file system.
class SmallDisk
{
public:
    explicit SmallDisk(const QString& folder) : folder_(folder)
    {
        if (!saved_.isValid())
            return;
        copyFiles(folder_, saved_.path());
        platform::setCurrentFolder(QStringLiteral("/"));
        if (!run({QStringLiteral("mount"), QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                  QStringLiteral("size=64m"), QStringLiteral("tmpfs"), folder_})) {
            platform::setCurrentFolder(folder_);
            return;
        }
        mounted_ = true;
        copyFiles(saved_.path(), folder_);
        platform::setCurrentFolder(folder_);
    }
    ~SmallDisk()
    {
        if (!mounted_)
            return;
        platform::Database::closeAllConnections();
        platform::setCurrentFolder(QStringLiteral("/"));
        run({QStringLiteral("umount"), QStringLiteral("-l"), folder_});
        platform::setCurrentFolder(folder_);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool made() const { return mounted_; }
    // Writes a filler file until the disk takes no more.
    void fill()
    {
        QFile filler(QDir(folder_).filePath(QStringLiteral("filler.bin")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return;
        const QByteArray block(64 * 1024, 'x');
        while (filler.write(block) == block.size()) {
        }
        const QByteArray byte(1, 'x');
        while (filler.write(byte) == 1) {
        }
    }
    void makeRoom() { QFile::remove(QDir(folder_).filePath(QStringLiteral("filler.bin"))); }

private:
    static bool run(const QStringList& command)
    {
        QProcess p;
        p.start(command.first(), command.mid(1));
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    static void copyFiles(const QString& from, const QString& to)
    {
        QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString source = it.next();
            const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile::copy(source, target);
        }
    }

    QString folder_;
    QTemporaryDir saved_;
    bool mounted_ = false;
};

class FullDiskSaveTest : public qvktest::OperatedStationFixture
{
protected:
    // One contact stored while there is room, so that the log is in use;
    // the entry screen in front, its call box empty.
    InpScreen* startWithOneContact(const ui::ScriptedDialogs& dialogs)
    {
        startStation();
        EXPECT_FALSE(Kestrion::ProgramEnded) << dialogs.prompts().join(u'|').toStdString();
        InpScreen* e = entryInFront();
        e->StartE_Click();
        QApplication::processEvents();
        for (const char* text : {"g4abc", "599", "599", "14"})
            entrytest::enter(text);
        EXPECT_TRUE(e->ECall->text().isEmpty()) << dialogs.prompts().join(u'|').toStdString();
        return e;
    }
};

TEST_F(FullDiskSaveTest, TheContactStaysTypedAndIsStoredOnceThereIsRoom)
{
    SmallDisk disk(dir_.path());
    if (!disk.made())
        GTEST_SKIP() << "no file system of its own can be mounted here";
    ui::ScriptedDialogs dialogs;
    InpScreen* e = startWithOneContact(dialogs);
    ASSERT_FALSE(HasFailure());

    disk.fill();
    dialogs.answer(ui::vbOK);
    for (const char* text : {"dl1abc", "599", "599"})
        entrytest::enter(text);
    entrytest::type("ny");
    QWidget* exchangeBox = QApplication::focusWidget();
    entrytest::key(Qt::Key_Return);
    const QStringList full = dialogs.prompts().filter(QStringLiteral("was not stored in the log"));
    ASSERT_EQ(full.size(), 1) << dialogs.prompts().join(u'|').toStdString();
    EXPECT_TRUE(full.first().startsWith(QStringLiteral("The contact with DL1ABC was not stored in the log ")
                                        + QFileInfo(path(QStringLiteral("K1ABC.LG"))).absoluteFilePath()))
        << full.first().toStdString();
    EXPECT_TRUE(full.first().contains(QStringLiteral("It stays on the entry screen as it was typed")));
    EXPECT_TRUE(full.first().contains(QStringLiteral("Make room on the disk that holds the log")));
    EXPECT_FALSE(full.first().contains(QStringLiteral("Check your input"))) << full.first().toStdString();
    EXPECT_EQ(e->ECall->text(), QStringLiteral("DL1ABC"));
    // The cursor is where the Enter was given, as it was typed.
    EXPECT_EQ(QApplication::focusWidget(), exchangeBox) << entrytest::focused();

    // Room again: Enter in the exchange box saves the contact as it stands.
    disk.makeRoom();
    ASSERT_TRUE(QApplication::focusWidget()) << entrytest::focused();
    entrytest::key(Qt::Key_Return);
    EXPECT_TRUE(e->ECall->text().isEmpty()) << dialogs.prompts().join(u'|').toStdString();

    // The contact read back field by field: the one saved late has what
    // the one saved in time has, with its own call and exchange.
    QList<QStringList> stored;
    {
        platform::Database db(path(QStringLiteral("K1ABC.LG")));
        db.forEachRow(QStringLiteral("SELECT Call, hisRST, myRST, Prefix, Band, mode, NR FROM LOG ORDER BY NR"), {},
                      [&](const QVariantList& row) {
                          QStringList fields;
                          for (const QVariant& v : row)
                              fields << v.toString();
                          stored << fields;
                      });
        db.close();
    }
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0], (QStringList{"G4ABC", "599", "599", "14", "20", "CW", "1"}));
    EXPECT_EQ(stored[1], (QStringList{"DL1ABC", "599", "599", "NY", "20", "CW", "2"}));
}

// The shutdown onto a full disk: each file that cannot be rewritten is
// named once, in words, with what it keeps and what to do, though the main
// window, the rig window and the antenna window each save their keys into
// the settings file; the file is as it was before.
TEST_F(FullDiskSaveTest, TheShutdownNamesEachFileItCouldNotWrite)
{
    SmallDisk disk(dir_.path());
    if (!disk.made())
        GTEST_SKIP() << "no file system of its own can be mounted here";
    ui::ScriptedDialogs dialogs;
    Kestrion* k = startStation();
    ASSERT_FALSE(Kestrion::ProgramEnded) << dialogs.prompts().join(u'|').toStdString();
    ui::form<RIGform>()->Show();
    ui::form<AntContF>()->Show();
    QApplication::processEvents();
    const QByteArray settingsBefore = readFile(QStringLiteral("KESTRION.INI"));
    disk.fill();
    const auto strict = ui::ScriptedDialogs::onUnexpected();
    ui::ScriptedDialogs::onUnexpected() = [](const QString&) {};
    k->close();
    ui::ScriptedDialogs::onUnexpected() = strict;
    const QString ini = QFileInfo(path(QStringLiteral("KESTRION.INI"))).absoluteFilePath();
    // Every file not written is named by its whole path, with what it
    // keeps and what the operator can do.
    const QString folder = QFileInfo(dir_.path()).absoluteFilePath() + u'/';
    const QStringList told = dialogs.prompts().filter(QStringLiteral("No space left on device"));
    EXPECT_GE(told.size(), 2) << dialogs.prompts().join(u'|').toStdString();
    QStringList named;
    for (const QString& prompt : told) {
        SCOPED_TRACE(prompt.toStdString());
        const qsizetype at = prompt.indexOf(folder);
        ASSERT_GE(at, 0);
        named << prompt.mid(at + folder.size()).section(QRegularExpression(QStringLiteral("[ :]")), 0, 0);
        EXPECT_TRUE(prompt.contains(QLatin1String("keeps the")) || prompt.contains(QLatin1String("keeps those")));
        EXPECT_TRUE(prompt.contains(QLatin1String("Make room on its disk")));
    }
    EXPECT_TRUE(named.contains(QStringLiteral("KESTRION.INI"))) << named.join(u' ').toStdString();
    EXPECT_TRUE(named.contains(QStringLiteral("K1ABC.SCR"))) << named.join(u' ').toStdString();
    EXPECT_EQ(readFile(QStringLiteral("KESTRION.INI")), settingsBefore);
    // One box for each file, and no other: the score file's and the
    // settings file's, neither of them an error number.
    EXPECT_EQ(dialogs.prompts().size(), 2) << dialogs.prompts().join(u'|').toStdString();
    EXPECT_EQ(named.count(QStringLiteral("KESTRION.INI")), 1) << named.join(u' ').toStdString();
    for (const QString& prompt : dialogs.prompts())
        EXPECT_FALSE(prompt.startsWith(QLatin1String("Error"))) << prompt.toStdString();
    EXPECT_EQ(told.filter(QStringLiteral("KESTRION.INI")).value(0),
              QStringLiteral("The settings could not be saved to ") + ini
                  + QStringLiteral(": No space left on device. QVK closes without these settings: the file keeps those "
                                   "it held before, and QVK starts with those next time. Make room on its disk, or make "
                                   "the file and its folder writable, before you change settings again."));
}


// Another log chosen in the log chooser while the disk is full: the program
// runs on with the log it had, the operator reads which log could not be
// opened, that the disk is full and what to do; once there is room, the
// next contact is stored in the log that stayed open.
TEST_F(FullDiskSaveTest, ALogThatCannotBeOpenedOnAFullDiskLeavesTheOpenLogInUse)
{
    SmallDisk disk(dir_.path());
    if (!disk.made())
        GTEST_SKIP() << "no file system of its own can be mounted here";
    ui::ScriptedDialogs dialogs;
    InpScreen* e = startWithOneContact(dialogs);
    ASSERT_FALSE(HasFailure());
    Kestrion* k = ui::form<Kestrion>();
    logdb::createLog(path(QStringLiteral("OTHER.LG")));

    disk.fill();
    // The score and settings files that cannot be written say so too.
    const auto strict = ui::ScriptedDialogs::onUnexpected();
    ui::ScriptedDialogs::onUnexpected() = [](const QString&) {};
    QPushButton* button = k->Command11[9];
    ASSERT_NE(button, nullptr);
    qvktest::bringToFront(k);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    QApplication::processEvents();
    Directory* d = ui::form<Directory>();
    ASSERT_TRUE(d->isVisible());
    const auto found = d->File1->findItems(QStringLiteral("OTHER.LG"), Qt::MatchFixedString);
    ASSERT_EQ(found.size(), 1);
    const QPoint at = d->File1->visualItemRect(found.first()).center();
    QTest::mouseClick(d->File1->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(d->File1->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_FALSE(Kestrion::ProgramEnded) << dialogs.prompts().join(u'|').toStdString();
    QApplication::processEvents();
    ui::ScriptedDialogs::onUnexpected() = strict;

    const QString all = dialogs.prompts().join(u'|');
    EXPECT_FALSE(all.contains(QStringLiteral("could not restart"))) << all.toStdString();
    const QStringList told = dialogs.prompts().filter(QStringLiteral("The log OTHER.LG could not be opened"));
    ASSERT_EQ(told.size(), 1) << all.toStdString();
    EXPECT_TRUE(told.first().contains(QStringLiteral("The disk that holds it is full"))) << told.first().toStdString();
    EXPECT_TRUE(told.first().contains(QStringLiteral("The log K1ABC.LG stays open"))) << told.first().toStdString();
    EXPECT_TRUE(told.first().contains(QStringLiteral("Make room on that disk"))) << told.first().toStdString();
    EXPECT_EQ(k->UsingDataBase->text(), QStringLiteral("K1ABC.LG"));
    // The log grid still shows the log's contact.
    EXPECT_EQ(k->Data1->rowCount(), 1);

    disk.makeRoom();
    qvktest::bringToFront(e);
    e->ECall->setFocus();
    for (const char* text : {"dl1abc", "599", "599", "15"})
        entrytest::enter(text);
    EXPECT_TRUE(e->ECall->text().isEmpty()) << dialogs.prompts().join(u'|').toStdString();
    ASSERT_FALSE(Kestrion::ProgramEnded);
    EXPECT_EQ(storedCalls(), (QStringList{"G4ABC", "DL1ABC"}));
    EXPECT_TRUE(storedCalls(QStringLiteral("OTHER.LG")).isEmpty());
}

} // namespace
