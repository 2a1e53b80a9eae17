// A day at the station, the windows as the operator meets them: the speed
// boxes after a set-up is saved, the entry screen brought back from the
// taskbar, the page a new contest is worked on, the notices of the first
// start. Every step goes through the windows by keys and clicks, with the
// program's timers running.
#include "LoggedContactSupport.h"

#include "core/startup/SetDef.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTimer>

namespace {

using namespace loggedtest;

// Keys typed ahead: one after the other, each reaching whatever has the
// cursor when the program next lets events run (as keys from the keyboard
// do), not what had it when the keys were typed.
class TypistAhead : public QObject
{
public:
    // The box that had the cursor as each key arrived.
    QStringList reached;
    void typeAhead(const QString& keys)
    {
        keys_ = keys;
        connect(&next_, &QTimer::timeout, this, [this] { typeNext(); });
        next_.start(20);
    }

private:
    void typeNext()
    {
        if (keys_.isEmpty()) {
            next_.stop();
            return;
        }
        const QChar c = keys_.front();
        keys_.remove(0, 1);
        QWidget* w = QApplication::focusWidget();
        reached << (w ? w->objectName() : QString());
        if (!w)
            return;
        const int key = c == u'\r' ? int(Qt::Key_Return) : c.isLetter() ? int(Qt::Key_A) + (c.toUpper().unicode() - 'A')
                                                                         : int(c.unicode());
        const QString text = c == u'\r' ? QStringLiteral("\r") : QString(c);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        if (QWidget* now = QApplication::focusWidget())
            QApplication::sendEvent(now, &release);
    }
    QString keys_;
    QTimer next_;
};

class StationDayTest : public LoggedContactFixture
{
protected:
    // The first start on a folder that holds only what the program installs:
    // the settings file is made from the shipped one, the start asks for the
    // station's set-up and tells the CW timing it measured.
    Kestrion* firstStart()
    {
        QFile shipped(QStringLiteral(QVK_DATA_DIR "/Kestrion.III"));
        EXPECT_TRUE(shipped.open(QIODevice::ReadOnly));
        // The port of the logged-contact datagrams is any free one: another
        // test process may hold the usual one.
        writeFile(QStringLiteral("Kestrion.III"), shipped.readAll().replace("FT8PORT=2333", "FT8PORT=0"));
        qvktest::writeStartupWavs(dir_.path());
        dialogs_.answer(ui::vbOK).answer(ui::vbOK);
        main_ = ui::form<Kestrion>();
        EXPECT_FALSE(Kestrion::ProgramEnded);
        main_->activate();
        QApplication::processEvents();
        return main_;
    }
    // The CW speed the settings file keeps (its CWSPEED= line).
    static QString speedInFile()
    {
        QFile f(QStringLiteral("KESTRION.INI"));
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith("CWSPEED="))
                return QString::fromLatin1(line.mid(8)).trimmed();
        return QString();
    }
    // The speed the keyer sends at: the entry screen's F4 sends the own
    // call, and the keying library is handed the speed with each character.
    int sentSpeed()
    {
        int speed = -1;
        QString sent;
        Kestrion::KeyingLibrarySendChar = [&](int16_t s, int16_t c, int16_t, int16_t, int16_t, int16_t) {
            if (c > 32) {
                speed = s;
                sent += QChar(c);
            }
        };
        showPage(2);
        entry_ = entryInFront();
        clickCallField();
        key(Qt::Key_F4);
        EXPECT_TRUE(QTest::qWaitFor([&] { return sent.contains(QLatin1String("K1ABC")); }, 5000)) << sent.toStdString();
        Kestrion::KeyingLibrarySendChar = [](int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {};
        return speed;
    }
    // Every box and slider that shows the CW speed shows this one.
    void expectSpeedShown(int speed)
    {
        const QString text = QString::number(speed);
        EXPECT_EQ(main_->CWspeed->text().toStdString(), text.toStdString());
        EXPECT_EQ(main_->CWspeed1->text().toStdString(), text.toStdString());
        EXPECT_EQ(main_->CWspeed2->text().toStdString(), text.toStdString());
        EXPECT_EQ(main_->HScroll1->Value(), speed);
        EXPECT_EQ(main_->VScroll1->Value(), speed);
    }
    // The set-up window the first start opened: the call typed and saved,
    // the log offered taken.
    void saveTheFirstSetUp()
    {
        SetDef* setup = ui::form<SetDef>();
        ASSERT_TRUE(setup->isVisible());
        qvktest::bringToFront(setup);
        retype(setup->MCall, "K1ABC");
        dialogs_.answer(ui::vbOK);
        click(setup->Command1);
        QApplication::processEvents();
        ASSERT_TRUE(dialogs_.allAnswered()) << dialogs_.prompts().join(u'|').toStdString();
    }
    ui::ScriptedDialogs dialogs_;
};

// The first start of a fresh station, its set-up saved, then a day's speed
// change and another save of the station set-up: the speed boxes show the
// speed the keyer sends at all along, and the settings file keeps that speed
// (never the boxes' design value 13, which nobody chose).
TEST_F(StationDayTest, TheCwSpeedBoxShowsTheSpeedInUseOverASetupSave)
{
    firstStart();
    ASSERT_EQ(dialogs_.prompts().size(), 2) << dialogs_.prompts().join(u'|').toStdString();
    // The speed of the shipped settings is kept; the station starts with
    // the speed its contest's set-up gives.
    EXPECT_EQ(speedInFile().toStdString(), "24");
    const int first = main_->HScroll1->Value();
    EXPECT_NE(first, 13);
    expectSpeedShown(first);

    ASSERT_NO_FATAL_FAILURE(saveTheFirstSetUp());
    ASSERT_EQ(log(), QStringLiteral("K1ABC.LG"));
    const int started = main_->HScroll1->Value();
    expectSpeedShown(started);
    EXPECT_EQ(sentSpeed(), started);
    EXPECT_NE(speedInFile().toStdString(), "13");

    // A faster speed for the evening, by Page Up on the main window; then
    // the station set-up opened from the Setup menu and saved again.
    qvktest::bringToFront(main_);
    click(main_->CallSign->isVisible() ? static_cast<QWidget*>(main_->CallSign) : main_->ContestCombo);
    const QString contest = main_->ContestCombo->Text();
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_PageUp);
    const int evening = started + 3;
    expectSpeedShown(evening);
    EXPECT_EQ(main_->ContestCombo->Text().toStdString(), contest.toStdString()) << "Page Up chose another contest";
    qvktest::bringToFront(main_);
    qvktest::pickByKeys(main_, main_->setup, {main_->defaults});
    QApplication::processEvents();
    SetDef* setup = ui::form<SetDef>();
    ASSERT_TRUE(setup->isVisible());
    qvktest::bringToFront(setup);
    click(setup->Command1);
    QApplication::processEvents();
    EXPECT_FALSE(ui::isLoaded<SetDef>());
    expectSpeedShown(evening);
    EXPECT_EQ(sentSpeed(), evening);
    EXPECT_TRUE(dialogs_.allAnswered()) << dialogs_.prompts().join(u'|').toStdString();
}

// The entry screen put away on the taskbar (minimised by the window
// system) comes back with one choice of View > Entry Screen: restored, in
// front and taking the call typed next; the following choice puts it away
// as before.
TEST_F(StationDayTest, ViewEntryScreenBringsBackAMinimisedEntryScreenAtOnce)
{
    start();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        showPage(2);
        entry_ = entryInFront();
        ASSERT_TRUE(entry_->isVisible());
        entry_->setWindowState(entry_->windowState() | Qt::WindowMinimized);
        QApplication::processEvents();
        ASSERT_TRUE(entry_->isMinimized());
        qvktest::bringToFront(main_);
        main_->ESCreen->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(ui::isLoaded<InpScreen>());
        InpScreen* e = ui::form<InpScreen>();
        EXPECT_TRUE(e->isVisible());
        EXPECT_FALSE(e->isMinimized());
        EXPECT_TRUE(main_->ESCreen->isChecked());
        EXPECT_EQ(QApplication::activeWindow(), e);
        EXPECT_TRUE(e->ECall->hasFocus()) << focused();
        // The call typed goes into the entry screen's call box.
        type("dl1abc");
        EXPECT_EQ(e->ECall->text().toUpper(), QStringLiteral("DL1ABC"));
        e->ECall->clear();
    }
    // Shown and not minimised: the menu puts it away.
    qvktest::bringToFront(main_);
    main_->ESCreen->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(Module::IsFormVisible<InpScreen>());
    EXPECT_FALSE(main_->ESCreen->isChecked());
}

// The first start's notice of the measured CW timing names the settings
// file by its name, as the operator knows it, without the folder it lies in
// on this machine.
TEST_F(StationDayTest, TheTimingNoticeOfTheFirstStartNamesTheSettingsFile)
{
    firstStart();
    ASSERT_EQ(dialogs_.prompts().size(), 2) << dialogs_.prompts().join(u'|').toStdString();
    const QString notice = dialogs_.prompts()[1];
    EXPECT_TRUE(notice.startsWith(QStringLiteral("The CW speed was adjusted to your computer speed."))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("CWOFFSET= of the settings file KESTRION.INI\n"))) << notice.toStdString();
    EXPECT_FALSE(notice.contains(u'/')) << notice.toStdString();
    EXPECT_FALSE(notice.contains(QDir::currentPath())) << notice.toStdString();
}

// A first start has Auto RST on, as its box's help tells: Setup shows it
// ticked, and the call and Enter fill both reports with the default one.
TEST_F(StationDayTest, AFirstStartHasAutoRstOn)
{
    firstStart();
    SetDef* setup = ui::form<SetDef>();
    ASSERT_TRUE(setup->isVisible());
    EXPECT_EQ(setup->AUTORST->Value(), 1);
    ASSERT_NO_FATAL_FAILURE(saveTheFirstSetUp());
    EXPECT_TRUE(QString::fromLatin1(readFile(QStringLiteral("KESTRION.INI")))
                    .contains(QRegularExpression(QStringLiteral("\r\nAUTORST= ?1\r\n"))));
    EXPECT_NE(AutoRstSetting, 0);
    qvktest::bringToFront(main_);
    showPage(2);
    entry_ = entryInFront();
    clickCallField();
    ASSERT_TRUE(entry_->ECall->hasFocus()) << focused();
    type("w1aw");
    key(Qt::Key_Return);
    EXPECT_EQ(entry_->HisRST->text(), QStringLiteral("599"));
    EXPECT_EQ(entry_->myRST->text(), QStringLiteral("599"));
}

// A fresh station that sends by the digital keyer: Enter sends the
// message and goes on at once, so a contact typed ahead in one go, as an
// operator types it, goes into its boxes in order and is logged whole.
TEST_F(StationDayTest, AFreshStationsDigitalKeyerTakesAContactTypedAhead)
{
    firstStart();
    ASSERT_NO_FATAL_FAILURE(saveTheFirstSetUp());
    const qsizetype promptsBefore = dialogs_.prompts().size();

    qvktest::bringToFront(main_);
    showPage(2);
    click(main_->RttyKeyer);
    ASSERT_EQ(main_->RttyKeyer->Value(), 1);
    entry_ = entryInFront();
    clickCallField();
    ASSERT_TRUE(entry_->ECall->hasFocus()) << focused();
    TypistAhead typist;
    // Auto RST is on: the call's Enter fills both reports and goes on to
    // the exchange.
    typist.typeAhead(QStringLiteral("W1AW\rMA\r"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return records(log()) == 1; }, 10000)) << typist.reached.join(u' ').toStdString() << " call=" << entry_->ECall->text().toStdString();
    QTest::qWait(100);
    const QList<Record> stored = storedRecords(log());
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].value(QStringLiteral("call")).toString().toStdString(), "W1AW");
    EXPECT_EQ(stored[0].value(QStringLiteral("mode")).toString().toStdString(), "RY");
    EXPECT_EQ(stored[0].value(QStringLiteral("hisrst")).toString().toStdString(), "599");
    EXPECT_EQ(stored[0].value(QStringLiteral("myrst")).toString().toStdString(), "599");
    EXPECT_EQ(dialogs_.prompts().size(), promptsBefore) << dialogs_.prompts().join(u'|').toStdString();
    EXPECT_TRUE(entry_->ECall->text().isEmpty()) << entry_->ECall->text().toStdString();
    // Each key reached the box it was typed for: the send of the call's
    // Enter held nothing back.
    const QStringList boxes{"ECall", "ECall", "ECall", "ECall", "ECall", "Col7", "Col7", "Col7"};
    EXPECT_EQ(typist.reached.join(u' ').toStdString(), boxes.join(u' ').toStdString());
}

// The rig window opened on a station with no rig set up: its display is
// dark, as a rig switched off is, and its message line says in readable
// letters that no rig is set up and where one is chosen.
TEST_F(StationDayTest, TheRigWindowWithNoRigSaysSoOnItsDarkDisplay)
{
    start();
    qvktest::bringToFront(main_);
    main_->RIG1->trigger();
    QApplication::processEvents();
    RIGform* rig = ui::form<RIGform>();
    ASSERT_TRUE(rig->isVisible());
    QApplication::processEvents();
    EXPECT_EQ(rig->MsgArea->text().toStdString(), "No rig set up");
    EXPECT_EQ(rig->MsgArea->toolTip().toStdString(), "No rig is set up: choose one in Setup > Port Settings");
    EXPECT_LE(rig->MsgArea->fontMetrics().horizontalAdvance(rig->MsgArea->text()), rig->MsgArea->width());
    // Its start is in sight in the narrow line.
    EXPECT_EQ(rig->MsgArea->cursorPosition(), 0);
    EXPECT_TRUE(rig->MsgArea->isVisible());
    EXPECT_GT(qvktest::pixelsStandingOut(rig->MsgArea->grab().toImage()), 20);
    // The rest of the display stays dark: the rig is not on.
    EXPECT_EQ(qvktest::pixelsStandingOut(rig->FreqDisp->grab().toImage()), 0);
}

} // namespace
