// The band scan window (SetScanF.txt, the preset, Close, the sound source,
// Scan and Start VU, the stepping and alerts through the rig window's tick)
// and the S-meter audit window.
#include "rig/RigTestSupport.h"

#include "entry/InpScreen.h"
#include "maps/MapWindows.h"
#include "platform/sound/Audio.h"
#include "platform/SecretStore.h"
#include "rig/scan/AuditSMeter.h"
#include "rig/scan/SMeter.h"
#include "rig/scan/SendMailStuff.h"
#include "rig/scan/SetScanF.h"
#include "rig/scan/SoundMeter.h"

#include <QFile>
#include <QRegularExpression>

namespace {

using rigtest::LoadedRigTest;

// A file that cannot be opened reads as empty, so a test cannot tell the two apart from this
// alone.
QByteArray fileBytes(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces whatever the file held. The ASSERT leaves only this helper; the calling test goes on
// after it.
void writeBytes(const QString& name, const QByteArray& bytes)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// SetScanF.txt of the given lines, CR LF after each.
QByteArray settings(const QStringList& lines) { return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1(); }

// The 20 lines in file order, counted from 0: 0 and 1 are the sliders, 2 is DF, 3 to 11 are S0 to
// S8 (S k stands at 3 + k), 14 is the mail address, 16 the password, 17 the subject, 18 the server
// and 19 the sender. The tests change single lines by these indexes.
QStringList fullSettings()
{
    QStringList l{QStringLiteral("40"), QStringLiteral("3")};
    for (int i = 0; i < 10; ++i)
        l << QStringLiteral("False");
    l << QStringLiteral("1") << QStringLiteral("0") << QStringLiteral("me@example.org") << QStringLiteral("user")
      << QStringLiteral("secret<&>") << QStringLiteral("Signal") << QStringLiteral("mail.example.org")
      << QStringLiteral("scan@example.org");
    return l;
}

class BandScanTest : public LoadedRigTest
{
protected:
    // Replaces all that would come from outside: the level is read from peak, mails end up in a
    // list and the sound inputs are a fixed set of four.
    void SetUp() override
    {
        LoadedRigTest::SetUp();
        // With the timer stopped, time passes only when a test calls Timer1_Timer(), so ticks can
        // be counted.
        rig->Timer1->setEnabled(false);
        rig->Show();
        rig->levelPeak = [this] { return peak; };
        SendMailStuff::Transport = [this](const platform::mail::Message& m) {
            mails.push_back(m);
            return platform::mail::Result{};
        };
        // The device list has to be filled in before the move, because setInstance takes the
        // device over and the local pointer is empty afterwards.
        auto device = std::make_unique<platform::NullAudioDevice>();
        // After the default input: S0 .. S3.
        device->setDeviceLists({}, {{QStringLiteral("Line in"), QByteArrayLiteral("in0")},
                                    {QStringLiteral("Mic"), QByteArrayLiteral("in1")},
                                    {QStringLiteral("USB codec"), QByteArrayLiteral("in2")},
                                    {QStringLiteral("Rig audio"), QByteArrayLiteral("in3")}});
        platform::AudioDevice::setInstance(std::move(device));
    }
    // The reverse of SetUp: the windows a test may have opened go first, the base class with the
    // rig window last.
    void TearDown() override
    {
        ui::unload<SetScanF>();
        ui::unload<AuditSMeter>();
        ui::unload<InpScreen>();
        LoadedRigTest::TearDown();
    }
    // Changes the text of the dial without its change signal, so that nothing connected to the
    // field reacts and the test starts from the dial reading alone.
    void quietDial(const QString& text)
    {
        rig->FreqDisp->blockSignals(true);
        rig->FreqDisp->setText(text);
        rig->FreqDisp->blockSignals(false);
    }
    // Opened as the rig window's Scan button opens it.
    SetScanF* openScan()
    {
        rig->Command37_MouseDown(1);
        return ui::form<SetScanF>();
    }
    // Creates the entry screen by hand and enters it under its type, so that other code finds it
    // as a loaded window and unload<InpScreen>() in TearDown takes it down. Nothing here may
    // delete it.
    InpScreen* entryScreen()
    {
        auto* entry = new InpScreen;
        ui::detail::add(typeid(InpScreen), entry);
        entry->show();
        return entry;
    }
    static QStringList fileLines(const QString& name)
    {
        // Splitting leaves one empty entry behind the last CR LF, which is taken off. For a
        // missing file that entry is the only one, so the result is an empty list. A last line
        // without CR LF would be lost.
        QStringList lines = QString::fromLatin1(fileBytes(name)).split(QStringLiteral("\r\n"));
        lines.removeLast(); // after the last CR LF
        return lines;
    }
    // The level that the rig window's tick gets to see; a test raises it for a signal and lowers
    // it for silence.
    int peak = 0;
    std::vector<platform::mail::Message> mails;
    // Answers are queued before the call that asks, and the prompts of the whole test are
    // collected in order.
    ui::ScriptedDialogs dialogs;
};

// ---- SetScanF.txt ----

TEST_F(BandScanTest, TheSettingsFileFillsWhatItHolds)
{
    QStringList line5true = fullSettings();
    line5true[4] = QStringLiteral("true");
    QStringList line5blank = fullSettings();
    line5blank[4] = QStringLiteral(" True");
    QStringList twoChecked = fullSettings();
    // DF and S4 are both checked by the file. The device follows the later line and becomes 4,
    // though DF keeps its mark.
    twoChecked[2] = QStringLiteral("TRUE");
    twoChecked[7] = QStringLiteral("True"); // S4 comes after DF
    QStringList blanks = fullSettings();
    blanks[0] = QStringLiteral(" 25 ");
    blanks[1] = QStringLiteral("2.5");
    const QStringList short18 = fullSettings().mid(0, 18);
    struct Case
    {
        const char* what;
        QStringList lines;
        bool df;
        int checked; // -1 none, k for S k
        int16_t device;
        int slider1, slider2;
        const char* subject;
        const char* server;
    };
    const Case cases[] = {
        {"line 5 \"true\" checks S1", line5true, false, 1, 1, 40, 3, "Signal", "mail.example.org"},
        {"a leading blank does not check", line5blank, false, -1, -1, 40, 3, "Signal", "mail.example.org"},
        {"the last checked item counts", twoChecked, true, 4, 4, 40, 3, "Signal", "mail.example.org"},
        {"numbers with blanks, half to even", blanks, false, -1, -1, 25, 2, "Signal", "mail.example.org"},
        {"18 lines leave server and sender empty", short18, false, -1, -1, 40, 3, "Signal", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is read when the window opens, so each row needs a window that is not loaded
        // yet.
        ui::unload<SetScanF>();
        // A number no row expects: if the device comes out as -1, the window has set it and not
        // just left it alone.
        CaptureDeviceId = 7;
        writeBytes(QStringLiteral("SetScanF.txt"), settings(c.lines));
        SetScanF* scan = openScan();
        EXPECT_EQ(scan->DF->isChecked(), c.df);
        // Compares all nine items, so a second mark fails as well; with -1 none may be checked.
        for (int k = 0; k <= 8; ++k)
            EXPECT_EQ(scan->S[static_cast<size_t>(k)]->isChecked(), c.checked == k);
        EXPECT_EQ(CaptureDeviceId, c.device);
        EXPECT_EQ(scan->Slider1->value(), c.slider1);
        EXPECT_EQ(scan->Slider2->value(), c.slider2);
        EXPECT_EQ(scan->EmailSubject->text(), QLatin1String(c.subject));
        EXPECT_EQ(scan->SmtpServerHost->text(), QLatin1String(c.server));
        EXPECT_EQ(scan->AlertSenderAddress->text(), c.lines.size() == 20 ? QStringLiteral("scan@example.org") : QString());
    }
    EXPECT_TRUE(dialogs.shown().empty());

    // A number too large is named, and the lines after it are still read.
    ui::unload<SetScanF>();
    QStringList tooLarge = fullSettings();
    tooLarge[1] = QStringLiteral("99999999");
    writeBytes(QStringLiteral("SetScanF.txt"), settings(tooLarge));
    // Must be queued ahead of openScan(), because the message comes up while the window is
    // opening.
    dialogs.answer(ui::vbOK);
    SetScanF* scan = openScan();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown().front().prompt,
              QStringLiteral("SetScanF.txt holds a number too large for its setting in line 2 (99999999); it was left "
                             "out and the rest of the file read."));
    // Slider1 stands before the bad line, the subject and the sender after it, so both directions
    // are covered.
    EXPECT_EQ(scan->Slider1->value(), 40);
    EXPECT_EQ(scan->EmailSubject->text(), QStringLiteral("Signal"));
    EXPECT_EQ(scan->AlertSenderAddress->text(), QStringLiteral("scan@example.org"));
}

TEST_F(BandScanTest, TheScanValuesOutliveTheRigWindow)
{
    SetScanF* scan = openScan();
    scan->StartFreq->setText(QStringLiteral("14000"));
    scan->EndFreq->setText(QStringLiteral("14070"));
    scan->Increment->setText(QStringLiteral("0.25"));
    scan->Seconds->setText(QStringLiteral("3"));
    // The fields are gone with the window. The values come back from what each change of a field
    // had stored.
    ui::unload<SetScanF>();
    ui::unload<RIGform>();
    // The rig window is a new one, and the fixture's pointer has to follow it or TearDown and
    // later calls would use the old address.
    rig = ui::form<RIGform>();
    ScanWindowInit = -1;
    scan = ui::form<SetScanF>();
    EXPECT_EQ(scan->StartFreq->text(), QStringLiteral("14000"));
    EXPECT_EQ(scan->EndFreq->text(), QStringLiteral("14070"));
    EXPECT_EQ(scan->Increment->text(), QStringLiteral("0.25"));
    EXPECT_EQ(scan->Seconds->text(), QStringLiteral("3"));
}

TEST_F(BandScanTest, ASetUpWindowLoadsPlacedBesideTheRigWithTheScanValues)
{
    BandScan.ScanSeconds = 2;
    BandScan.ScanStart = 7000.5;
    BandScan.ScanEnd = 7030;
    BandScan.ScanStep = 0.5;
    // A value of -1 tells the window, as it loads, to set itself up. It has to be assigned before
    // ui::form, and the load puts it back to 0.
    ScanWindowInit = -1;
    SetScanF* scan = ui::form<SetScanF>();
    EXPECT_EQ(ScanWindowInit, 0);
    EXPECT_EQ(scan->Seconds->text(), QStringLiteral("2"));
    EXPECT_EQ(scan->StartFreq->text(), QStringLiteral("7000.5"));
    EXPECT_EQ(scan->EndFreq->text(), QStringLiteral("7030"));
    EXPECT_EQ(scan->Increment->text(), QStringLiteral("0.5"));
    EXPECT_NEAR(scan->Left(), rig->Left() - scan->Width() - 100, 15); // a pixel
    EXPECT_EQ(scan->Slider1->value(), 90);
    EXPECT_EQ(scan->ProgressBar1->maximum(), 128);
    // The four inputs of SetUp fill S0 to S3, so Mic is at S1 and S4 has no text.
    EXPECT_EQ(scan->S[1]->text(), QStringLiteral("Mic"));
    EXPECT_TRUE(scan->S[4]->text().isEmpty());
    // No file: the capture is not touched.
    EXPECT_FALSE(SoundMeter::CaptureOpen());
    // A field's change is a new scan value at once.
    scan->StartFreq->setText(QStringLiteral("7,05"));
    // The number is read up to the first character that does not fit: "7,05" stops at the comma
    // and gives 7.
    EXPECT_EQ(BandScan.ScanStart, 7);
}

TEST_F(BandScanTest, ThePasswordIsKeptInTheSecretStoreAndAPlainOneIsProtectedAtTheNextClose)
{
    writeBytes(QStringLiteral("SetScanF.txt"), settings(fullSettings()));
    SetScanF* scan = openScan();
    EXPECT_EQ(scan->EmailPassword->text(), QStringLiteral("secret<&>"));
    scan->Command1_Click(); // the end field is empty: it closes
    EXPECT_FALSE(ui::isLoaded<SetScanF>());
    const QStringList lines = fileLines(QStringLiteral("SetScanF.txt"));
    ASSERT_EQ(lines.size(), 20);
    EXPECT_EQ(lines[16], platform::secrets::marker());
    EXPECT_FALSE(fileBytes(QStringLiteral("SetScanF.txt")).contains("secret"));
    EXPECT_EQ(lines.mid(0, 16), fullSettings().mid(0, 16));
    EXPECT_EQ(lines.mid(17), fullSettings().mid(17));
    // The file now holds just the marker, so the password in the field can only come from the
    // secret store.
    scan = openScan();
    EXPECT_EQ(scan->EmailPassword->text(), QStringLiteral("secret<&>"));
}

TEST_F(BandScanTest, AWindowOtherCodeTouchesStaysBareAndWritesNothing)
{
    const QByteArray file = settings(fullSettings());
    writeBytes(QStringLiteral("SetScanF.txt"), file);
    // The entry screen's call change on a window never opened.
    InpScreen* entry = entryScreen();
    // Changing the call makes the entry screen touch the scan window, and that alone loads it.
    // Such a window has read no file and listed no devices, as the captions DF and S0 show.
    entry->ECall->setText(QStringLiteral("W1AW"));
    ASSERT_TRUE(ui::isLoaded<SetScanF>());
    SetScanF* scan = ui::form<SetScanF>();
    EXPECT_FALSE(scan->isVisible());
    EXPECT_EQ(scan->DF->text(), QStringLiteral("DF"));
    EXPECT_EQ(scan->S[0]->text(), QStringLiteral("S0"));
    EXPECT_EQ(scan->StopScan->Value(), 0);
    EXPECT_TRUE(scan->EmailAddress->text().isEmpty());
    EXPECT_EQ(scan->Command4->text(), QStringLiteral("Scan"));
    // Makes the window differ from the file. If unloading wrote its fields, the comparison below
    // would fail.
    scan->Slider2->setValue(9);
    ui::unload<SetScanF>();
    EXPECT_EQ(fileBytes(QStringLiteral("SetScanF.txt")), file);
}

// ---- buttons ----

TEST_F(BandScanTest, ClearEmptiesOnTheLeftAndTakesTheBandPresetOnTheRight)
{
    // The preset starts at the foot of the band and ends 60 kHz above it. The dial need not lie
    // inside the band: 8000 still takes the preset from 7000 and 4200 the one from 3500. For 18100
    // the two frequencies entered before stay as they are.
    struct Case
    {
        const char* dial;
        const char* start;
        const char* end;
    } cases[] = {
        {"14200.00", "14000", "14060"},
        {"18100.00", "100", "200"}, // 17 m has no preset
        {"8000.00", "7000", "7060"},
        {"4200.00", "3500", "3560"},
        {"14300.00", "14000", "14060"},
    };
    SetScanF* scan = openScan();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dial);
        // 100 and 200 belong to no preset, so the 18100 row can show that the fields were not
        // touched.
        scan->StartFreq->setText(QStringLiteral("100"));
        scan->EndFreq->setText(QStringLiteral("200"));
        quietDial(QLatin1String(c.dial));
        // The argument is the mouse button: 2, the right one, takes the preset, and 1, the left
        // one, empties the fields.
        scan->Command3_MouseDown(2);
        EXPECT_EQ(scan->StartFreq->text(), QLatin1String(c.start));
        EXPECT_EQ(scan->EndFreq->text(), QLatin1String(c.end));
        EXPECT_EQ(scan->Seconds->text(), QStringLiteral(".5"));
        EXPECT_EQ(scan->Increment->text(), QStringLiteral(".5"));
        // The stored scan values follow the fields at once, without the window being closed.
        EXPECT_EQ(BandScan.ScanStart, conv::Val(QLatin1String(c.start)));
        EXPECT_EQ(BandScan.ScanEnd, conv::Val(QLatin1String(c.end)));
        EXPECT_EQ(BandScan.ScanStep, 0.5);
    }
    scan->Command3_MouseDown(1);
    for (QLineEdit* e : {scan->Seconds, scan->StartFreq, scan->EndFreq, scan->Increment})
        EXPECT_TRUE(e->text().isEmpty());
    // An empty field stores 0.
    EXPECT_EQ(BandScan.ScanStart, 0);
    EXPECT_EQ(BandScan.ScanSeconds, 0);
}

TEST_F(BandScanTest, CloseRefusesAnInvalidEndFrequency)
{
    // The end must be above the start and not above the band's upper edge. With no edge the limit
    // counts as 0, so an end of 100 is refused.
    struct Case
    {
        const char* upperEdge;
        const char* start;
        const char* end;
        bool closes;
    } cases[] = {
        {"14350", "14060", "14060", false}, // end equal to start
        {"14350", "14000", "14400", false}, // above the band
        {"14350", "14500", "", true},       // empty end: closes whatever the start
        {"14350", "14000", "14060", true},
        {"", "0", "100", false},            // no band edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.end);
        SetScanF* scan = openScan();
        rig->ToF->setCaption(QLatin1String(c.upperEdge));
        scan->StartFreq->setText(QLatin1String(c.start));
        scan->EndFreq->setText(QLatin1String(c.end));
        // An answer is queued just for the rows that ask, so the three prompts counted at the end
        // belong to the three refusals.
        if (!c.closes)
            dialogs.answer(ui::vbOK);
        scan->Command1_Click();
        EXPECT_EQ(ui::isLoaded<SetScanF>(), !c.closes);
        // A refused close leaves the window loaded. It is taken down here so that the next row
        // begins with a fresh one.
        ui::unload<SetScanF>();
    }
    EXPECT_EQ(dialogs.prompts(), QStringList(3, QStringLiteral("Invalid End Frequency")));
}

TEST_F(BandScanTest, TheSoundSourceMenuTogglesAndRestartsTheCapture)
{
    SetScanF* scan = openScan();
    // The first click checks the item and opens the capture on its number. The second one unchecks
    // it, and -1 stands for no device chosen.
    scan->S[3]->trigger();
    EXPECT_TRUE(scan->S[3]->isChecked());
    EXPECT_EQ(CaptureDeviceId, 3);
    EXPECT_TRUE(SoundMeter::CaptureOpen());
    scan->S[3]->trigger();
    EXPECT_FALSE(scan->S[3]->isChecked());
    EXPECT_EQ(CaptureDeviceId, -1);
    // Choosing S2 must take the mark off DF, since only one source can be in use.
    scan->DF->trigger();
    scan->S[2]->trigger();
    EXPECT_FALSE(scan->DF->isChecked());
    EXPECT_EQ(CaptureDeviceId, 2);
    // The choice is kept in the file at the close.
    scan->Command1_Click();
    const QStringList lines = fileLines(QStringLiteral("SetScanF.txt"));
    ASSERT_EQ(lines.size(), 20);
    EXPECT_EQ(lines.mid(2, 4), (QStringList{"False", "False", "False", "True"}));
    EXPECT_FALSE(SoundMeter::CaptureOpen());
    EXPECT_EQ(VuOn, 0);
}

TEST_F(BandScanTest, ScanStartsTheMeterFromTheDialAndStopLeavesTheMeterOn)
{
    SetScanF* scan = openScan();
    // No start frequency is entered, so the scan has to begin at the dial reading.
    quietDial(QStringLiteral("7012.50"));
    scan->Command4_Click();
    EXPECT_EQ(scan->Command4->text(), QStringLiteral("Stop"));
    EXPECT_EQ(scan->Command2->text(), QStringLiteral("Stop VU"));
    EXPECT_EQ(VuOn, -1);
    EXPECT_TRUE(SoundMeter::CaptureOpen());
    EXPECT_EQ(rig->ScanFreqText, QStringLiteral("7012.50"));
    // The same button stops the scan but not the meter that it started: VuOn stays -1 until
    // Command2 is clicked, and then the capture closes too.
    scan->Command4_Click();
    EXPECT_EQ(scan->Command4->text(), QStringLiteral("Scan"));
    EXPECT_EQ(VuOn, -1);
    EXPECT_EQ(scan->Command2->text(), QStringLiteral("Stop VU"));
    scan->Command2_Click();
    EXPECT_EQ(VuOn, 0);
    EXPECT_FALSE(SoundMeter::CaptureOpen());
}

// ---- through the rig window's tick ----

TEST_F(BandScanTest, TheTickStepsEveryDwellWrapsAndANewCallStopsIt)
{
    quietDial(QStringLiteral("14000.00"));
    SetScanF* scan = openScan();
    // Only the end is entered. The scan then moves by 0.5 kHz at each fifth tick, which is half a
    // second at ten ticks a second.
    scan->EndFreq->setText(QStringLiteral("14001"));
    scan->Command4_Click();
    QStringList dial;
    for (int tick = 1; tick <= 15; ++tick) {
        rig->Timer1_Timer();
        dial << rig->FreqDisp->text();
    }
    // dial[0] is the text after the first tick, so the steps fall on indexes 4, 9 and 14. The
    // third step would be 14001.5, above the end of 14001, and goes back to 14000.
    EXPECT_EQ(dial.mid(0, 4), QStringList(4, QStringLiteral("14000.00")));
    EXPECT_EQ(conv::Val(dial[4]), 14000.5);
    EXPECT_EQ(conv::Val(dial[9]), 14001);
    EXPECT_EQ(conv::Val(dial[14]), 14000); // above the end: back to the start
    InpScreen* entry = entryScreen();
    entry->ECall->setText(QStringLiteral("DL1ABC"));
    EXPECT_EQ(scan->Command4->text(), QStringLiteral("Scan"));
    const QString stopped = rig->FreqDisp->text();
    // Ten ticks are two full dwells, enough for a scan still running to have moved the dial.
    for (int tick = 0; tick < 10; ++tick)
        rig->Timer1_Timer();
    EXPECT_EQ(rig->FreqDisp->text(), stopped);
}

TEST_F(BandScanTest, ASignalSendsOneAlertForItsWholeLengthAndStopsTheScanWhenAsked)
{
    SetScanF* scan = openScan();
    scan->EmailAddress->setText(QStringLiteral("me@example.org"));
    // The level of 80 is well above Slider1's 30 and the later 5 well below it, so it is plain
    // when there is a signal.
    scan->Slider1->setValue(30);
    scan->Slider2->setValue(1);
    scan->SendAlert->setValue(1);
    scan->Command4_Click();
    peak = 80;
    // The level stays high through all 30 ticks, which is one long signal and gives one alert, not
    // one per tick. The scan goes on because StopScan is not set.
    for (int tick = 0; tick < 30; ++tick)
        rig->Timer1_Timer();
    EXPECT_EQ(scan->AlertsSent, 1);
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_TRUE(mails[0].htmlBody.startsWith(QStringLiteral("Signal received on Freq 1400"))) << mails[0].htmlBody.toStdString();
    EXPECT_EQ(mails[0].to, scan->EmailAddress->text());
    EXPECT_EQ(scan->Command4->text(), QStringLiteral("Stop"));
    // One quiet tick ends the signal. Without it the next 80 would still belong to the first
    // signal and send nothing.
    peak = 5;
    rig->Timer1_Timer();
    scan->StopScan->setValue(1);
    peak = 80;
    rig->Timer1_Timer();
    EXPECT_EQ(scan->AlertsSent, 2);
    // A stop through StopScan ends the meter as well, unlike a click on the scan button, which
    // leaves it running.
    EXPECT_EQ(scan->Command4->text(), QStringLiteral("Scan"));
    EXPECT_EQ(scan->Command2->text(), QStringLiteral("Start VU"));
    EXPECT_EQ(VuOn, 0);
}

TEST_F(BandScanTest, ASignalInBeaconModeNamesTheBeaconAndEndsTheModeWhenAsked)
{
    // Command4 is never clicked in this test: in beacon mode the alert does not need a running
    // scan.
    SetScanF* scan = openScan();
    scan->EmailAddress->setText(QStringLiteral("me@example.org"));
    scan->Slider1->setValue(30);
    scan->Slider2->setValue(1);
    scan->SendAlert->setValue(1);
    // Beacon mode on a map that is loaded but not shown.
    WorldMap* map = ui::form<WorldMap>();
    // Stopped so that the map changes nothing by itself between the test's own steps.
    map->Timer1->setEnabled(false);
    map->Shape1->show();
    BeaconWatch = true;
    map->Label24->setCaption(QStringLiteral("FN42 Some place 50062"));
    // Starts the markers at the first place, so that the mark PutIt sets is Dot[0], the one
    // checked below.
    MarkerIndex = 0;
    map->PutIt(QStringLiteral("CALL1"), 42, 71);
    peak = 80;
    rig->Timer1_Timer();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_TRUE(mails[0].htmlBody.startsWith(QStringLiteral("Signal received from FN42 Some place 50062")))
        << mails[0].htmlBody.toStdString();
    // After the first alert mode and marker must still be there, since StopScan is not set yet.
    EXPECT_TRUE(BeaconWatch);
    EXPECT_FALSE(map->Dot[0]->isHidden());
    // Asked to stop: the map cleared, the mode and its indicator off.
    peak = 5;
    rig->Timer1_Timer();
    scan->StopScan->setValue(1);
    peak = 80;
    rig->Timer1_Timer();
    EXPECT_FALSE(BeaconWatch);
    EXPECT_TRUE(map->Shape1->isHidden());
    EXPECT_TRUE(map->Dot[0]->isHidden());
    ui::unload<WorldMap>();
}

// ---- the S-meter audit ----

class SMeterAuditTest : public BandScanTest
{
protected:
    // Shows the window and fills in the name and the interval, but starts no audit; that takes
    // Write or Append. The default of 6000 seconds is far longer than any test runs, so only the
    // buttons write lines.
    AuditSMeter* openAudit(const QString& file, const QString& interval = QStringLiteral("6000"))
    {
        AuditSMeter* a = ui::form<AuditSMeter>();
        a->Show();
        a->Text1->setText(file);
        a->Text2->setText(interval);
        return a;
    }
    void gauge(int value)
    {
        // The range is set first so that values up to 255 are accepted.
        rig->Gauge1->setRange(0, 255);
        rig->Gauge1->setValue(value);
    }
    static const QRegularExpression& lineForm()
    {
        // Date, time and a whole number, anchored at both ends so that nothing else may stand on
        // the line. It is built once and shared by the tests.
        static const QRegularExpression form(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d \\d+$"));
        return form;
    }
};

TEST_F(SMeterAuditTest, TheFigureIsTheWholePartOfTheGaugeOverTwentyOne)
{
    // The fraction is cut off and not rounded: 20 / 21 is 0.95 and gives 0, 255 / 21 is 12.14 and
    // gives 12.
    const std::pair<double, const char*> cases[] = {{150, "7"}, {20, "0"}, {21, "1"}, {0, "0"}, {0.5, "0"}, {255, "12"}};
    for (const auto& [g, figure] : cases)
        EXPECT_EQ(AuditSMeter::meterFigure(g), QLatin1String(figure)) << g;
}

TEST_F(SMeterAuditTest, WriteStartsANewFileWithOneLineAndAskedNoLeavesAnExistingOne)
{
    gauge(150);
    AuditSMeter* a = openAudit(QStringLiteral("audit.txt"));
    // Meant for the message about the empty name. The Write that follows asks nothing, because the
    // file does not exist yet.
    dialogs.answer(ui::vbOK);
    a->Text1->clear();
    a->Command5_Click();
    EXPECT_TRUE(a->Shape1->isHidden());
    a->Text1->setText(QStringLiteral("audit.txt"));
    a->Command5_Click();
    EXPECT_FALSE(a->Shape1->isHidden());
    QStringList lines = fileLines(QStringLiteral("audit.txt"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lineForm().match(lines[0]).hasMatch()) << lines[0].toStdString();
    // The first line is written by the click itself: 150 / 21 is 7.14, so the figure is 7.
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" 7")));
    // Asked again on the same file: No leaves it and the running audit.
    dialogs.answer(ui::vbNo);
    a->Command5_Click();
    EXPECT_EQ(fileLines(QStringLiteral("audit.txt")).size(), 1);
    EXPECT_TRUE(AuditSMeter::AuditFile);
    // Yes empties it and starts again.
    dialogs.answer(ui::vbYes);
    // One line after this click proves that the old content is gone; had it been kept there would
    // be two.
    a->Command5_Click();
    EXPECT_EQ(fileLines(QStringLiteral("audit.txt")).size(), 1);
    EXPECT_EQ(dialogs.prompts(), (QStringList{"Please enter a filename.",
                                              "audit.txt exists. Would you like to overwrite it",
                                              "audit.txt exists. Would you like to overwrite it"}));
}

TEST_F(SMeterAuditTest, AppendCreatesAMissingFileAndGoesOnAfterTheLastLine)
{
    gauge(0);
    AuditSMeter* a = openAudit(QStringLiteral("noise.txt"));
    a->Command6_Click();
    // Append lights Shape2 and Write lights Shape1, and just one of them may be lit.
    EXPECT_FALSE(a->Shape2->isHidden());
    EXPECT_TRUE(a->Shape1->isHidden());
    ASSERT_EQ(fileLines(QStringLiteral("noise.txt")).size(), 1);
    EXPECT_TRUE(fileLines(QStringLiteral("noise.txt"))[0].endsWith(QStringLiteral(" 0")));
    // The question comes with the second click only, as the first one found no file and created
    // it.
    dialogs.answer(ui::vbYes);
    a->Command6_Click();
    EXPECT_EQ(fileLines(QStringLiteral("noise.txt")).size(), 2);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("noise.txt exists. Would you like to append to it")});
}

TEST_F(SMeterAuditTest, TheTickWritesAtTheIntervalOnlyWhileTheWindowIsShownAndALampIsLit)
{
    gauge(100);
    AuditSMeter* a = openAudit(QStringLiteral("every.txt"), QStringLiteral("0"));
    for (int tick = 0; tick < 3; ++tick)
        rig->Timer1_Timer();
    EXPECT_TRUE(fileLines(QStringLiteral("every.txt")).isEmpty()); // no lamp lit
    // The click writes one line. With an interval of 0 each of the three ticks adds another, which
    // makes four.
    a->Command5_Click();
    for (int tick = 0; tick < 3; ++tick)
        rig->Timer1_Timer();
    EXPECT_EQ(fileLines(QStringLiteral("every.txt")).size(), 4);
    // One second: ten ticks.
    a->Text2->setText(QStringLiteral("1"));
    // The ticks before have moved the counter. From 0 the ninth tick must still write nothing and
    // the tenth one line.
    rig->AuditSeconds = 0;
    for (int tick = 0; tick < 9; ++tick)
        rig->Timer1_Timer();
    EXPECT_EQ(fileLines(QStringLiteral("every.txt")).size(), 4);
    rig->Timer1_Timer();
    EXPECT_EQ(fileLines(QStringLiteral("every.txt")).size(), 5);
    // A gauge of 100 gives 100 / 21 = 4.76, so the figure is 4 in all five lines.
    for (const QString& line : fileLines(QStringLiteral("every.txt")))
        EXPECT_TRUE(lineForm().match(line).hasMatch() && line.endsWith(QStringLiteral(" 4"))) << line.toStdString();
    // Closed: the file stays open, no more lines.
    a->Command1_Click();
    // The open file does not belong to the window but to the class, so it outlives the close; the
    // ticks stop writing because the window is no longer shown.
    EXPECT_TRUE(AuditSMeter::AuditFile);
    for (int tick = 0; tick < 20; ++tick)
        rig->Timer1_Timer();
    EXPECT_EQ(fileLines(QStringLiteral("every.txt")).size(), 5);
    // A new opening shows dark lamps.
    a = ui::form<AuditSMeter>();
    EXPECT_TRUE(a->Shape1->isHidden() && a->Shape2->isHidden());
}

TEST_F(SMeterAuditTest, DisplayFileClosesTheFilePutsOutTheLampsAndStartsTheViewer)
{
    QStringList viewed;
    // Stands in for starting a program: the comma expression notes the file name first and then
    // returns the number. It has to be set before Command7 is clicked.
    AuditSMeter::startViewer = [&](const QString& file) { return viewed << file, qint64(4242); };
    AuditSMeter* a = openAudit(QStringLiteral("shown.txt"), QStringLiteral("0"));
    a->Command5_Click();
    rig->Timer1_Timer();
    dialogs.answer(ui::vbOK);
    a->Command7_Click();
    EXPECT_FALSE(AuditSMeter::AuditFile);
    EXPECT_TRUE(a->Shape1->isHidden() && a->Shape2->isHidden());
    ASSERT_EQ(viewed.size(), 1);
    EXPECT_TRUE(viewed[0].endsWith(QStringLiteral("/shown.txt")));
    // One line from the click on Write and one from the tick. The tick after this adds none,
    // because showing the file has closed it.
    EXPECT_EQ(fileLines(viewed[0]).size(), 2);
    rig->Timer1_Timer();
    EXPECT_EQ(fileLines(viewed[0]).size(), 2);
    // A missing file and an empty name are told, the viewer not started.
    dialogs.answer(ui::vbOK).answer(ui::vbOK);
    a->Text1->setText(QStringLiteral("none.txt"));
    a->Command7_Click();
    a->Text1->clear();
    a->Command7_Click();
    EXPECT_EQ(viewed.size(), 1);
    // mid(1) passes over the message that came with the first, successful click.
    EXPECT_EQ(dialogs.prompts().mid(1), (QStringList{"none.txt does not exist", "Please enter a filename"}));
}

TEST_F(SMeterAuditTest, AFileThatCannotBeOpenedIsToldByNameAndLightsNoLamp)
{
    // The folder does not exist, so the file can be neither created nor appended to, and both
    // buttons must fail in the same way: a message with the name, no lamp and no open file.
    AuditSMeter* a = openAudit(QStringLiteral("no-such-folder/audit.txt"));
    dialogs.answer(ui::vbOK).answer(ui::vbOK);
    a->Command5_Click();
    a->Command6_Click();
    EXPECT_TRUE(a->Shape1->isHidden() && a->Shape2->isHidden());
    EXPECT_FALSE(AuditSMeter::AuditFile);
    ASSERT_EQ(dialogs.prompts().size(), 2);
    for (const QString& p : dialogs.prompts())
        EXPECT_TRUE(p.startsWith(QStringLiteral("The file no-such-folder/audit.txt cannot be opened"))) << p.toStdString();
}

} // namespace
