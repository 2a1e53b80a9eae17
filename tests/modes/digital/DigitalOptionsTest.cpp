// The digital-mode window's load and close on a scripted modem: the options
// file MMVARI.POS read back and written, the keyer window's file, the
// function-key titles, the sound-device menus and the port check.
#include "core/Kestrion.h"
#include "dialogs/DialogsState.h"
#include "modes/LDigitalDisplay.h"
#include "modes/ModeWindows.h"
#include "modes/ModesState.h"
#include "modes/digital/DigitalOptions.h"
#include "modes/digital/ScriptedModemTest.h"
#include "platform/sound/Audio.h"
#include "TestSupport.h"

#include <QSignalBlocker>
#include "ui/Accessibility.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

namespace {

// The tests rely on these positions. Entry 4, the lower-case "bpsk", is the one written to the
// file under another name, and the first four entries form a list without it.
const QStringList kModes{QStringLiteral("BPSK31"), QStringLiteral("RTTY"), QStringLiteral("MFSK16"),
                         QStringLiteral("QPSK31"), QStringLiteral("bpsk"), QStringLiteral("CW")};

// Tests put files into the program folder, open the window and then look at its controls and at
// the values the scripted modem was given. Closing the window runs the writing side, whose files
// are read back line by line.
class DigitalOptionsTest : public ScriptedModemTest
{
protected:
    void SetUp() override
    {
        ScriptedModemTest::SetUp();
        // The load's port waits run on a clock of the test's own.
        ui::setClock(&clock_);
        // The factory runs when a window makes its modem, so extraReads must be filled before
        // open(). A second window gets a new modem and the pointer kept here moves on to it.
        ModemControl::setBackendFactory([this] {
            auto m = std::make_unique<ScriptedModem>();
            m->reads[{ModemControl::kModeCount, -1}] = static_cast<int>(kModes.size());
            for (int k = 0; k < kModes.size(); ++k)
                m->reads[{ModemControl::kModeName, k}] = kModes[k];
            // Copied after the mode list, so a test can also replace one of those answers.
            for (const auto& [key, value] : extraReads)
                m->reads[key] = value;
            // The pointer is taken before ownership leaves with the return. It is good only as
            // long as the window that holds the modem.
            modem = m.get();
            return m;
        });
        // A dialog no test has scripted becomes a test failure. The hook is static and would reach
        // into later tests, so TearDown clears it.
        ui::ScriptedDialogs::onUnexpected() = [](const QString& p) { ADD_FAILURE() << "unexpected dialog: " << p.toStdString(); };
    }
    void TearDown() override
    {
        // The windows close while the hook and the test clock are still set, so an unexpected
        // dialog during a close is reported too.
        ui::resetForms();
        ui::ScriptedDialogs::onUnexpected() = nullptr;
        ui::setClock(nullptr);
        ScriptedModemTest::TearDown();
    }
    // The options file of a window saved as the test says, one value a line.
    void writeOptions(const QStringList& lines) { writeFile(QStringLiteral("MMVARI.POS"), (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1()); }
    QStringList optionLines() const
    {
        QStringList out = QString::fromLatin1(readFile(QStringLiteral("MMVARI.POS"))).split(QStringLiteral("\r\n"));
        // The file ends in a line break, which leaves one empty piece after the split. Just that
        // one is dropped: "a", an empty line and the end come back as two lines.
        if (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out;
    }
    // A full file as the window writes it, with some lines replaced (1-based).
    QStringList savedFile(std::initializer_list<std::pair<int, QString>> changes)
    {
        QStringList lines;
        // All lines exist, empty, before the values go in, so a line number from 1 to kLines can
        // be used in whatever order the tables give it.
        for (int n = 1; n <= digitalopts::kLines; ++n)
            lines << QString();
        const std::pair<int, const char*> base[] = {{1, "600"}, {2, "900"}, {3, "4800"}, {4, "9000"}, {5, "RTTY"},
                                                    {6, "0"},   {7, "False"}, {8, "False"}, {9, "True"}, {10, "False"},
                                                    {11, "False"}, {12, "False"}, {13, "False"}, {14, "NO"}, {15, "NO"},
                                                    {19, "0"},  {20, "45.45"}, {21, "False"}, {26, "False"}, {31, "0"}};
        for (const auto& [n, v] : base)
            lines[n - 1] = QString::fromLatin1(v);
        for (int n = 22; n <= 30; ++n)
            if (n != 26)
                lines[n - 1] = QStringLiteral("False");
        // The test's changes come last and win over the base. Line n is entry n - 1, so n must lie
        // between 1 and kLines.
        for (const auto& [n, v] : changes)
            lines[n - 1] = v;
        return lines;
    }
    // With shown false the window only loads. Closing it then leaves the files alone, which suits
    // tests that look at the load; tests of the written files need the window shown.
    QVKVARIF* open(bool shown = true)
    {
        QVKVARIF* w = ui::form<QVKVARIF>();
        if (shown) {
            // Show has to come before the activation, because a window activated while hidden
            // closes itself.
            w->Show();
            w->Form_Activate();
        }
        return w;
    }
    // The main window, made without its load (which needs a whole program folder).
    Kestrion* mainWindow()
    {
        // A main window already registered is reused, so the test and the digital window work on
        // the same instance.
        if (Kestrion* k = ui::ifLoaded<Kestrion>())
            return k;
        auto* k = new Kestrion;
        ui::detail::add(typeid(Kestrion), k);
        return k;
    }
    // Further answers of the modem, keyed by property and index, with -1 for a property read
    // without an index.
    std::map<std::pair<int, int>, QVariant> extraReads;
    ui::FakeClock clock_{QDateTime(QDate(2026, 12, 19), QTime(12, 0)), 0.05};
};

TEST_F(DigitalOptionsTest, WhatTheCloseWritesTheNextLoadReadsBack)
{
    QVKVARIF* w = open();
    w->CBMode[0]->setListIndex(4); // "bpsk"
    // The carrier, the port and the output option live in the modem, so the close has to ask the
    // modem for them; the ticks and the mode come from the window's own controls.
    w->MMVARI.SetProperty(ModemControl::kRxCarrier, 0, 1500);
    w->TalkBTN->setChecked(true);
    w->BtnAFC[0]->setChecked(true);
    w->MMVARI.SetProperty(ModemControl::kPttPort, QStringLiteral("COM3"));
    w->MMVARI.SetProperty(ModemControl::kOutputOption, true);
    w->SoundTx[2]->setChecked(true);
    w->SoundRx[15]->setChecked(true);
    VariTxIndex = 3;
    // Unloading runs the close, which writes the options file that the next lines read.
    ui::unload<QVKVARIF>();

    const QStringList lines = optionLines();
    ASSERT_EQ(lines.size(), digitalopts::kLines);
    // "bpsk" differs from a name such as "BPSK31" in that it goes to the file as "BXX"; the load
    // below must turn it back into entry 4.
    EXPECT_EQ(lines[4], QStringLiteral("BXX"));
    EXPECT_EQ(lines[5], QStringLiteral("1500"));
    EXPECT_EQ(lines[6], QStringLiteral("True"));  // AFC
    EXPECT_EQ(lines[7], QStringLiteral("False")); // NET
    EXPECT_EQ(lines[13], QStringLiteral("YES"));  // talk
    EXPECT_EQ(lines[14], QStringLiteral("NO"));   // large display
    EXPECT_EQ(lines[28], QStringLiteral("True")); // TX device 2
    EXPECT_EQ(lines[31], QStringLiteral("MMVARIPORT=COM3"));
    EXPECT_EQ(lines[32], QStringLiteral("MMVARIOUTPUT=TRUE"));
    EXPECT_EQ(lines[33], QStringLiteral("MMVARIINV=FALSE"));
    EXPECT_EQ(lines[54], QStringLiteral("True")); // RX device 15
    EXPECT_EQ(lines[74], QStringLiteral("3"));

    VariTxIndex = 0;
    // A COM port read from the file is checked during the load. Without this answer the check
    // could raise a dialog, which fails the test.
    extraReads[{ModemControl::kPttPortState, -1}] = 1; // COM3 opens
    w = open(false);
    EXPECT_EQ(w->CBMode[0]->ListIndex(), 4);
    EXPECT_EQ(modem->value(ModemControl::kRxCarrier, 0).toInt(), 1500);
    EXPECT_TRUE(w->TalkBTN->isChecked());
    EXPECT_FALSE(w->ZoomBTN->isChecked());
    EXPECT_TRUE(w->BtnAFC[0]->isChecked());
    EXPECT_TRUE(w->SoundTx[2]->isChecked());
    EXPECT_TRUE(w->SoundRx[15]->isChecked());
    EXPECT_FALSE(w->TXDF->isChecked()); // a device of the first four is ticked
    EXPECT_TRUE(w->DF->isChecked());    // device 15 is not one of them
    EXPECT_EQ(modem->value(ModemControl::kPttPort).toString(), QStringLiteral("COM3"));
    EXPECT_EQ(ui::withoutAccessKey(w->CPE->text()), QStringLiteral("COM Port = COM3"));
    EXPECT_TRUE(modem->value(ModemControl::kOutputOption).toBool());
    EXPECT_EQ(VariTxIndex, 3);
    // The pair is one lower than the stored choices, so the transmit choice 3 becomes device 2 and
    // a receive choice of 0 becomes -1.
    EXPECT_EQ(modem->value(ModemControl::kSoundDevices).toString(), QStringLiteral("-1,2"));
}

TEST_F(DigitalOptionsTest, LinesAreAppliedByTheirRules)
{
    // One row holds the lines to change, numbered from 1, and a check that runs on the loaded
    // window and its modem.
    struct Case
    {
        const char* what;
        std::initializer_list<std::pair<int, QString>> changes;
        std::function<void(QVKVARIF&, ScriptedModem&)> check;
    };
    const Case cases[] = {
        {"top -100 is not applied, -99 is", {{1, QStringLiteral("-100")}, {2, QStringLiteral("-99")}},
         [](QVKVARIF& w, ScriptedModem&) {
             // -100 is just outside the accepted positions and -99 just inside, so the two lines
             // fix the limit from both sides.
             EXPECT_NE(w.Top(), -100);
             EXPECT_NEAR(w.Left(), -99, 15); // whole pixels
         }},
        {"a height of 2899 and a width of 2999 are not applied", {{3, QStringLiteral("2899")}, {4, QStringLiteral("2999")}},
         [](QVKVARIF& w, ScriptedModem&) {
             // Both values are one below the smallest size taken, 2900 and 3000, so the window
             // keeps a size of its own at or above these.
             EXPECT_GE(w.Height(), 2900);
             EXPECT_GE(w.Width(), 3000);
         }},
        {"a mode not in the list changes nothing", {{5, QStringLiteral("OLIVIA")}},
         [](QVKVARIF& w, ScriptedModem&) { EXPECT_EQ(w.CBMode[0]->ListIndex(), -1); }},
        {"any other mode selects its entry", {{5, QStringLiteral("CW")}},
         [](QVKVARIF& w, ScriptedModem&) { EXPECT_EQ(w.CBMode[0]->Text(), QStringLiteral("CW")); }},
        {"carrier 0 leaves the modem's own", {{6, QStringLiteral("0")}},
         [](QVKVARIF&, ScriptedModem& m) { EXPECT_FALSE(m.value(ModemControl::kRxCarrier, 0).isValid()); }},
        {"a carrier beyond 16 bits is skipped, the next line still applies",
         {{6, QStringLiteral("99999")}, {7, QStringLiteral("True")}},
         [](QVKVARIF& w, ScriptedModem& m) {
             EXPECT_FALSE(m.value(ModemControl::kRxCarrier, 0).isValid());
             EXPECT_TRUE(w.BtnAFC[0]->isChecked());
         }},
        {"a pressed state is down unless it reads False", {{8, QStringLiteral("true")}, {9, QStringLiteral("False")}},
         [](QVKVARIF& w, ScriptedModem&) {
             // The lower-case "true" would fail a comparison with "True". It counts as down
             // because the test is for "False" alone.
             EXPECT_TRUE(w.BtnNET->isChecked());
             EXPECT_FALSE(w.BtnFFT[0]->isChecked());
         }},
        {"SYN chooses display source 1", {{11, QStringLiteral("True")}},
         [](QVKVARIF&, ScriptedModem& m) { EXPECT_EQ(m.value(ModemControl::kDisplaySource).toInt(), 1); }},
        {"WAV chooses display source 2", {{12, QStringLiteral("True")}},
         [](QVKVARIF&, ScriptedModem& m) { EXPECT_EQ(m.value(ModemControl::kDisplaySource).toInt(), 2); }},
        {"dual shows the sub channel", {{13, QStringLiteral("True")}},
         [](QVKVARIF& w, ScriptedModem&) {
             // The tick by itself is not enough: the sub channel's receive window must have been
             // brought up by the load as well.
             EXPECT_TRUE(w.Dual->isChecked());
             EXPECT_FALSE(w.RxWindow[1]->isHidden());
         }},
        {"talk only on YES", {{14, QStringLiteral("yes")}},
         [](QVKVARIF& w, ScriptedModem&) { EXPECT_FALSE(w.TalkBTN->isChecked()); }},
        {"YES opens the large display", {{15, QStringLiteral("YES")}},
         [](QVKVARIF& w, ScriptedModem&) {
             EXPECT_TRUE(w.ZoomBTN->isChecked());
             EXPECT_TRUE(ui::isLoaded<LDigitalDisplay>());
         }},
        {"speed text and the modem's speed", {{20, QStringLiteral("75")}},
         [](QVKVARIF& w, ScriptedModem& m) {
             EXPECT_EQ(w.CBSpeed[0]->Text(), QStringLiteral("75"));
             EXPECT_DOUBLE_EQ(m.value(ModemControl::kChannelSpeed, 0).toDouble(), 75.0);
         }},
        {"a default tick reads a number other than 0 as true", {{21, QStringLiteral("-1")}, {26, QStringLiteral("0")}},
         [](QVKVARIF& w, ScriptedModem&) {
             EXPECT_TRUE(w.DF->isChecked());
             EXPECT_TRUE(w.TXDF->isChecked()); // no tick among the first four: the default
         }},
        {"large text 1 turns it on", {{31, QStringLiteral("1")}},
         [](QVKVARIF& w, ScriptedModem&) {
             EXPECT_TRUE(LargeTextOn);
             EXPECT_EQ(w.TxWindow->font().pointSizeF(), 14);
         }},
        {"a port line without its key leaves the port", {{32, QStringLiteral("COM3")}},
         [](QVKVARIF& w, ScriptedModem& m) {
             // Without "MMVARIPORT=" in front the line names no port, so neither the modem nor the
             // menu caption takes "COM3" from it.
             EXPECT_FALSE(m.value(ModemControl::kPttPort).isValid());
             EXPECT_EQ(ui::withoutAccessKey(w.CPE->text()), QStringLiteral("COM Port = "));
         }},
        {"an option reads TRUE at its place", {{34, QStringLiteral("MMVARIINV=TRUE")}, {35, QStringLiteral("MMVARIEXC=true")}},
         [](QVKVARIF&, ScriptedModem& m) {
             // These options need the exact word TRUE, unlike the pressed states above: "true" in
             // lower case leaves the exclusive option off.
             EXPECT_TRUE(m.value(ModemControl::kInvertOption).toBool());
             EXPECT_FALSE(m.value(ModemControl::kExclusiveOption).toBool());
         }},
        {"font name and size", {{48, QStringLiteral("Courier")}, {49, QStringLiteral("11.5")}},
         [](QVKVARIF& w, ScriptedModem&) {
             EXPECT_EQ(w.RxWindow[0]->font().family(), QStringLiteral("Courier"));
             EXPECT_DOUBLE_EQ(w.RxWindow[0]->font().pointSizeF(), 11.5);
         }},
        {"device choices", {{72, QStringLiteral("1")}, {73, QStringLiteral("0")}, {74, QStringLiteral("2")}, {75, QStringLiteral("4")}},
         [](QVKVARIF&, ScriptedModem& m) {
             EXPECT_EQ(PgmInIndex, 1);
             EXPECT_EQ(PgmOutIndex, 2);
             EXPECT_EQ(m.value(ModemControl::kSoundDevices).toString(), QStringLiteral("-1,3"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file must be there before the window is made, since the load reads it.
        writeOptions(savedFile(c.changes));
        QVKVARIF* w = open(false);
        c.check(*w, *modem);
        // The window has to go before the next row; otherwise ui::form would return the loaded one
        // and the next file would not be read.
        ui::resetForms();
        // Large text is kept in a global that outlives the window, so the row that turns it on
        // would change the rows after it.
        LargeTextOn = 0;
    }
}

TEST_F(DigitalOptionsTest, AShortFileAppliesWhatItHas)
{
    // No file: nothing ticked, no devices handed to the modem.
    QVKVARIF* w = open(false);
    EXPECT_FALSE(w->DF->isChecked());
    EXPECT_FALSE(w->TXDF->isChecked());
    EXPECT_FALSE(modem->value(ModemControl::kSoundDevices).isValid());
    ui::resetForms();

    // Four lines hold just the window's place and size. The load runs out of lines there and falls
    // back to defaults for the rest.
    writeOptions({QStringLiteral("300"), QStringLiteral("450"), QStringLiteral("3300"), QStringLiteral("6000")});
    w = open(false);
    // At 15 twips to the pixel, 300 and 450 are exactly 20 and 30 pixels, so no rounding allowance
    // is needed here.
    EXPECT_EQ(w->Top(), 300);
    EXPECT_EQ(w->Left(), 450);
    // A file, however short, brings the default devices: both ticks are set and the modem gets
    // "-1,-1", where the load without a file gave it nothing.
    EXPECT_TRUE(w->DF->isChecked());
    EXPECT_TRUE(w->TXDF->isChecked());
    EXPECT_EQ(modem->value(ModemControl::kSoundDevices).toString(), QStringLiteral("-1,-1"));
    EXPECT_EQ(w->Front->Value(), 0);
}

TEST_F(DigitalOptionsTest, APortThatDidNotOpenIsReportedOnce)
{
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    // The modem answers that the port is not open, which the load reports with the port's name.
    extraReads[{ModemControl::kPttPortState, -1}] = 0;
    writeOptions(savedFile({{32, QStringLiteral("MMVARIPORT=COM7")}}));
    QVKVARIF* w = open(false);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("COM7 failed to open in the digital interface")});
    EXPECT_TRUE(w->TXDF->isChecked()); // the load went on
    ui::resetForms();

    // A port that is not a COM port is not checked.
    writeOptions(savedFile({{32, QStringLiteral("MMVARIPORT=/dev/ttyUSB0")}}));
    open(false);
    // The count is still the one from COM7. The modem would again answer 0, but it is not asked
    // about a name that is not a COM port.
    EXPECT_EQ(dialogs.prompts().size(), 1);
}

TEST_F(DigitalOptionsTest, ClosingAHiddenWindowOrOneWhoseLoadReturnedEarlyKeepsTheFiles)
{
    const QByteArray keyer = "200\r\n300\r\nCQ TEST\r\n";
    writeFile(QStringLiteral("KeyScreen.pos"), keyer);
    const QStringList saved = savedFile({{5, QStringLiteral("CW")}});
    writeOptions(saved);
    // First half: the window loads fully but is not shown, and its close must leave the options as
    // they were.
    open(false);
    ui::unload<QVKVARIF>();
    EXPECT_EQ(optionLines(), saved);

    writeFile(QStringLiteral("KeyScreen.pos"), keyer);
    Kestrion* main = mainWindow();
    {
        // Ticked as the main window's own load leaves them, without their clicks.
        const QSignalBlocker quietPractice(main->Practice);
        const QSignalBlocker quietKeyer(main->CWKEY);
        main->Practice->setValue(1);
        main->CWKEY->setValue(1);
    }
    QVKVARIF* w = open();
    // Second half: with both ticks set the load stops early. The title, the empty mode list and
    // the caption "20" show that it did not reach the steps that fill them.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("mmvari"));
    EXPECT_EQ(w->CBMode[0]->ListCount(), 0);
    EXPECT_EQ(ui::withoutAccessKey(w->SoundTx[20]->text()), QStringLiteral("20"));
    ui::unload<QVKVARIF>();
    // This window was shown, so only the unfinished load keeps the close from writing. Its
    // controls hold none of the saved values, and writing them out would lose the options.
    EXPECT_EQ(optionLines(), saved);
    EXPECT_EQ(readFile(QStringLiteral("KeyScreen.pos")), keyer);
}

TEST_F(DigitalOptionsTest, TheCloseRewritesTheKeyerFileKeepingItsPlace)
{
    struct Case
    {
        const char* what;
        const char* before; // nullptr: no file
        const char* placeAfter;
    };
    // A place line that is not there becomes 100, and blanks around a number are dropped: " 250 "
    // is written back as "250".
    const Case cases[] = {
        {"no file", nullptr, "100\r\n100\r\n"},
        {"one line keeps its left", "250\r\n", "250\r\n100\r\n"},
        {"both lines", " 250 \r\n 75\r\nold\r\n", "250\r\n75\r\n"},
    };
    KeyerTexts[0] = QStringLiteral("CQ TEST DE");
    // Index 11 is the last key, so its text ends the file and shows that the whole set was
    // written.
    KeyerTexts[11] = QStringLiteral("73");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The row before left a file behind, and the first row needs none.
        QFile::remove(path(QStringLiteral("KeyScreen.pos")));
        if (c.before)
            writeFile(QStringLiteral("KeyScreen.pos"), c.before);
        open();
        ui::unload<QVKVARIF>();
        const QByteArray got = readFile(QStringLiteral("KeyScreen.pos"));
        // Only the two ends are compared. The load takes "old" from the last row's file into the
        // first key, so the texts between are not the same in all rows.
        EXPECT_TRUE(got.startsWith(c.placeAfter)) << got.toStdString();
        EXPECT_TRUE(got.endsWith("\r\n73\r\n")) << got.toStdString();
        // Two lines of place and twelve key texts make fourteen line breaks.
        EXPECT_EQ(got.count("\r\n"), 14);
    }
}

TEST_F(DigitalOptionsTest, AKeyerFileThatIsNoNumberEndsTheCloseWithItsError)
{
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    // The close reads the old place back before it rewrites the file, and "left" cannot be turned
    // into a number.
    writeFile(QStringLiteral("KeyScreen.pos"), "left\r\n100\r\n");
    Kestrion* main = mainWindow();
    QVKVARIF* w = open();
    // This tick tells how far the close got: one that runs to its end takes it away, so a tick
    // still set means the error stopped it earlier.
    main->RTTYP->setChecked(true);
    w->Command6_Click();
    ui::unload<QVKVARIF>();
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Error 54 Type mismatch")});
    EXPECT_EQ(optionLines().size(), digitalopts::kLines); // written before
    EXPECT_TRUE(main->RTTYP->isChecked());                  // the later steps are skipped
    EXPECT_EQ(VariWindowShown, 0);                          // but the window is closed
}

TEST_F(DigitalOptionsTest, TheCloseUnticksTheMenuAndEndsLargeDisplayAndText)
{
    Kestrion* main = mainWindow();
    QVKVARIF* w = open();
    main->RTTYP->setChecked(true);
    w->Command6_Click();
    // The large display must be loaded for the later check to mean something; isLoaded only looks
    // and does not create it.
    ui::form<LDigitalDisplay>()->Show();
    ui::unload<QVKVARIF>();
    EXPECT_FALSE(main->RTTYP->isChecked());
    EXPECT_FALSE(ui::isLoaded<LDigitalDisplay>());
    EXPECT_FALSE(LargeTextOn);
}

TEST_F(DigitalOptionsTest, FunctionKeysAreTitledFromTheKeyerFile)
{
    // The file below has texts for three keys. Key 5 lies beyond them and keeps this text, from
    // which the load still makes the title "ear".
    KeyerTexts[5] = QStringLiteral("earlier text");
    // The first two lines are the keyer window's place, so the key texts begin on the third line.
    writeFile(QStringLiteral("KeyScreen.pos"), "100\r\n100\r\nCQ TEST DE\r\nTU\r\n\r\n");
    QVKVARIF* w = open(false);
    EXPECT_EQ(w->Command7[0]->text(), QStringLiteral("CQ "));
    EXPECT_EQ(w->Command7[1]->text(), QStringLiteral("TU"));
    EXPECT_EQ(w->Command7[2]->text(), QStringLiteral("F3")); // an empty text keeps the caption
    EXPECT_EQ(w->Command7[5]->text(), QStringLiteral("ear")); // beyond the file: the text held
    EXPECT_EQ(KeyerTexts[0], QStringLiteral("CQ TEST DE"));
}

TEST_F(DigitalOptionsTest, SoundMenusNameTheMachinesDevices)
{
    auto made = std::make_unique<platform::NullAudioDevice>();
    // setInstance takes the device over, so a plain pointer is kept for changing its lists between
    // the two loads.
    platform::NullAudioDevice* audio = made.get();
    platform::AudioDevice::setInstance(std::move(made));
    QList<platform::SoundDeviceEntry> three{{QStringLiteral("Speakers"), "a"}, {QStringLiteral("Headset"), "b"}, {QStringLiteral("USB Codec"), "c"}};
    audio->setDeviceLists(three, {{QStringLiteral("Line In"), "i"}});
    QVKVARIF* w = open(false);
    // Menus give their items access letters: the device's name is the caption without it.
    auto caption = [](const QAction* item) { return ui::withoutAccessKey(item->text()); };
    EXPECT_EQ(caption(w->SoundTx[0]), QStringLiteral("Speakers"));
    EXPECT_EQ(caption(w->SoundTx[2]), QStringLiteral("USB Codec"));
    // The three devices fill items 0 to 2, and the items after them lose their captions.
    EXPECT_EQ(caption(w->SoundTx[3]), QString());
    EXPECT_EQ(caption(w->SoundTx[20]), QString());
    EXPECT_EQ(caption(w->SoundRx[0]), QStringLiteral("Line In"));
    EXPECT_FALSE(w->TXDF->text().isEmpty()); // the system's default device
    EXPECT_EQ(w->RDEFAULT->text(), QString());
    // The menus are filled during the load, so a new device list needs a new window.
    ui::resetForms();

    QList<platform::SoundDeviceEntry> many;
    // Items run from 0 to 20, which is 21 places. With 22 devices the last, "Card 21", is left
    // over.
    for (int d = 0; d < 22; ++d)
        many << platform::SoundDeviceEntry{QStringLiteral("Card %1").arg(d), QByteArray::number(d)};
    audio->setDeviceLists(many, {});
    w = open(false);
    EXPECT_EQ(caption(w->SoundTx[20]), QStringLiteral("Card 20")); // the 22nd gets no item
    // Takes the test's device out again; the plain pointer must not be used after this.
    platform::AudioDevice::setInstance(nullptr);
}

TEST(DigitalOptionRules, PortLinesAndModes)
{
    EXPECT_EQ(digitalopts::portFromLine(QStringLiteral("MMVARIPORT=COM3")), QStringLiteral("COM3"));
    // A key with nothing after it is a port line with an empty name, while a line without the key
    // gives no value. Callers can tell the two apart.
    EXPECT_EQ(digitalopts::portFromLine(QStringLiteral("MMVARIPORT=")), QString());
    EXPECT_EQ(digitalopts::portFromLine(QStringLiteral("COM3")), std::nullopt);
    // A long name is cut to 30 characters, here from 40.
    EXPECT_EQ(digitalopts::portFromLine(QStringLiteral("MMVARIPORT=") + QString(40, u'x'))->size(), 30);
    EXPECT_EQ(digitalopts::optionFromLine(QStringLiteral("MMVARIOUTPUT=TRUE"), digitalopts::kOutputKey), true);
    EXPECT_EQ(digitalopts::optionFromLine(QStringLiteral("MMVARIOUTPUT=FALSE"), digitalopts::kOutputKey), false);
    // The line carries another option's key, so the result is no value, which is not the same as
    // false.
    EXPECT_EQ(digitalopts::optionFromLine(QStringLiteral("MMVARIEXC=TRUE"), digitalopts::kOutputKey), std::nullopt);
    EXPECT_EQ(digitalopts::modeForFile(QStringLiteral("bpsk")), QStringLiteral("BXX"));
    EXPECT_EQ(digitalopts::modeForFile(QStringLiteral("BPSK31")), QStringLiteral("BPSK31"));
    // "BXX" stands for "bpsk" in the file, and the first four modes do not contain it, so no entry
    // is found.
    EXPECT_EQ(digitalopts::modeIndexFromFile(QStringLiteral("BXX"), kModes.mid(0, 4)), -1);
    EXPECT_EQ(digitalopts::devicePair(0, 2), QStringLiteral("-1,1"));
}

} // namespace
