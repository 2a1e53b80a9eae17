// The spectrum window: levels and scope points of a transform, the axis,
// the passes over the blocks the capture delivers, the capture's own block
// length, the decoder's switch and presets, the settings file and the rig
// panel's copy.
#include "modes/KeyedTone.h"
#include "modes/SpectrumFixture.h"

#include "core/startup/StartupState.h"
#include "platform/Convert.h"
#include "platform/sound/AudioWav.h"
#include "rig/cat/RigState.h"
#include "rig/window/RIGform.h"
#include "ui/Accessibility.h"

#include <QAbstractItemView>
#include <QMenuBar>
#include <QTest>
#include <algorithm>
#include <cmath>

namespace {

class SpecDisplayTest : public spectest::SpectrumTest
{
protected:
    // The texts of the eleven axis labels, joined by blanks.
    static QString axis(SpecDisplay* w)
    {
        QStringList t;
        for (ui::Label* l : w->Label9)
            t << l->Caption();
        return t.join(u' ');
    }
    // Settings lines 1 to 30, as a user's file may hold them.
    static QByteArray settings(const std::map<int, QByteArray>& changed = {})
    {
        std::vector<QByteArray> lines = {"7",    "44100", "1024", "-12", "False", "True", "False", "25", "1",  "-6",
                                         "1800", "200",   "100",  "40",  "20",    "1",    "0",     "600", "750", "0",
                                         "700",  "450",   "FALSE", "TRUE", "0",   "1",    "1",     "45",  "True", "290"};
        for (const auto& [line, text] : changed)
            lines[static_cast<size_t>(line - 1)] = text;
        QByteArray out;
        for (const QByteArray& l : lines)
            out += l + "\r\n";
        return out;
    }
};

TEST_F(SpecDisplayTest, LevelsAndScopePointsOfOneTransform)
{
    SpecDisplay* w = open(false);
    // 2048 points at 48000 per second, 0 to 1400 Hz, reference 0 dB, 10 dB a division.
    w->txtFMin->setText(QStringLiteral("0"));
    w->txtFMax->setText(QStringLiteral("1400"));
    ASSERT_EQ(w->Bins, 2048);
    ASSERT_EQ(SampleRate, 48000);
    ASSERT_EQ(w->DbPerDiv, 10);
    std::fill(w->FftRe.begin(), w->FftRe.end(), 0.0);
    std::fill(w->FftIm.begin(), w->FftIm.end(), 0.0);
    // Bin 3 at 50 dB (the top line), bin 4 at 60 dB (above it), bin 5 at 30 dB.
    w->FftRe[3] = std::pow(10.0, 50 / 20.0);
    w->FftIm[4] = std::pow(10.0, 60 / 20.0);
    w->FftRe[5] = -std::pow(10.0, 30 / 20.0);
    w->DrawSpectrum();
    EXPECT_NEAR(w->TraceDb[0], -140, 1e-6); // silence, not minus infinity
    EXPECT_EQ(w->TraceY[0], 1000);          // 2375 drawn at the bottom line
    EXPECT_NEAR(w->TraceY[3], 0, 1e-6);
    EXPECT_EQ(w->TraceY[4], -50); // -125, limited
    EXPECT_NEAR(w->TraceY[5], 250, 1e-6);
    // Bins 0 to 59 (0 to 1382.8 Hz) make 60 points; bin 60 (1406.25 Hz) ends the scan.
    EXPECT_EQ(w->TraceX[0], 0);
    EXPECT_NEAR(w->TraceX[59], 59 * 23.4375 * 1000 / 1400, 1e-9);
    EXPECT_EQ(w->TraceX[60], 9999);
    EXPECT_FLOAT_EQ(BinFreq, 60 * 23.4375f);

    // A bin exactly at the top is drawn at 1000, one at the bottom at 0.
    w->txtFMin->setText(QStringLiteral("234.375"));
    w->txtFMax->setText(QStringLiteral("468.75"));
    w->ScanBins(1024);
    EXPECT_EQ(w->TraceX[0], 0);
    EXPECT_NEAR(w->TraceX[10], 1000, 1e-9);
    EXPECT_EQ(w->TraceX[11], 9999);
    // A top at or below the bottom leaves the last points.
    w->txtFMax->setText(QStringLiteral("100"));
    w->TraceX[0] = 123;
    w->ScanBins(1024);
    EXPECT_EQ(w->TraceX[0], 123);
}

TEST_F(SpecDisplayTest, TraceModesAndTheDifference)
{
    SpecDisplay* w = open(false);
    std::fill(w->FftRe.begin(), w->FftRe.end(), 0.0);
    w->FftRe[1] = 100; // 40 dB
    w->optMaxhold->setChecked(true);
    w->TraceDb[1] = 45;
    w->DrawSpectrum();
    EXPECT_NEAR(w->TraceDb[1], 45, 1e-9);
    w->optAverage->setChecked(true);
    w->scrAVG->setValue(5);
    w->DrawSpectrum();
    EXPECT_NEAR(w->TraceDb[1], 45 + (40 - 45) / 5.0, 1e-6);
    w->scrAVG->setValue(1); // like Normal
    w->DrawSpectrum();
    EXPECT_NEAR(w->TraceDb[1], 40, 1e-6);
    // Trace 2 holds a copy; equal traces lie at RefLevel / DbPerDiv x 125 in difference mode.
    w->cmdStore_Click();
    w->scrReflvl->setValue(-20);
    w->cmdTracemath_Click();
    EXPECT_EQ(w->cmdTracemath->text(), QStringLiteral("Trace 1 - Trace 2 OFF"));
    w->ScanBins(1024);
    EXPECT_NEAR(w->TraceY[1], -50, 1e-9); // -250, limited
    w->scrReflvl->setValue(20);
    EXPECT_NEAR(w->TraceY[1], 250, 1e-9);
}

TEST_F(SpecDisplayTest, AxisLabelsFollowTheRangeWithTheDecoderAsWithout)
{
    SpecDisplay* w = open(false);
    w->txtFMin->setText(QStringLiteral("0"));
    w->txtFMax->setText(QStringLiteral("1400"));
    EXPECT_EQ(axis(w), QStringLiteral("0 140 280 420 560 700 840 980 1120 1260 1400"));
    w->txtFMin->setText(QStringLiteral("460"));
    w->txtFMax->setText(QStringLiteral("920"));
    EXPECT_EQ(axis(w), QStringLiteral("460 506 552 598 644 690 736 782 828 874 920"));
    w->txtFMax->setText(QStringLiteral("12000"));
    EXPECT_EQ(w->txtFMax->text(), QStringLiteral("9000"));
    w->txtFMin->setText(QStringLiteral("-10000"));
    EXPECT_EQ(w->txtFMin->text(), QStringLiteral("-9000"));
    w->FreqInc->setText(QStringLiteral("5000"));
    EXPECT_EQ(w->FreqInc->text(), QStringLiteral("4000"));
    w->FreqInc->setText(QStringLiteral("-4500"));
    EXPECT_EQ(w->FreqInc->text(), QStringLiteral("-4000"));

    w->QND_Click();
    w->txtFMin->setText(QStringLiteral("0"));
    w->txtFMax->setText(QStringLiteral("1400"));
    EXPECT_EQ(axis(w), QStringLiteral("0 140 280 420 560 700 840 980 1120 1260 1400"));
}

TEST_F(SpecDisplayTest, WithTheDecoderOnAToneSitsAtItsFrequencyOnTheAxis)
{
    // 700 Hz, 1000 Hz and 850 Hz, each on its own; the decoder's preset draws
    // the trace from 256 bins of 48000 a second (187.5 Hz apart): the
    // highest point lies within half a bin of the tone by the axis.
    for (double hz : {700.0, 850.0, 1000.0}) {
        SCOPED_TRACE(hz);
        std::vector<int16_t> tone(48000);
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * hz * static_cast<double>(i) / 48000));
        audio->setCaptureInput(tone);
        SpecDisplay* w = open();
        QTest::mouseClick(w->Menu, Qt::LeftButton, {}, w->Menu->actionGeometry(w->QND).center());
        ASSERT_EQ(ui::withoutAccessKey(w->QND->text()), QStringLiteral("Stop Decode"));
        listen(500);
        size_t top = 0;
        for (size_t i = 1; i < w->TraceX.size() && w->TraceX[i] != 9999; ++i)
            if (w->TraceY[i] < w->TraceY[top])
                top = i;
        // The axis: label i at i tenths of the scope's 1000 units.
        const double at = w->TraceX[top] / 100;
        const int i = std::clamp(static_cast<int>(at), 0, 9);
        const double low = conv::Val(w->Label9[static_cast<size_t>(i)]->Caption());
        const double high = conv::Val(w->Label9[static_cast<size_t>(i + 1)]->Caption());
        EXPECT_NEAR(low + (at - i) * (high - low), hz, 187.5 / 2);
        ui::resetForms();
        Module3::StopCapture();
    }
}

TEST_F(SpecDisplayTest, ASoundFileChosenBeforeTheDecoderIsDecodedFromItsStartAndMayBeChosenAgain)
{
    keyed::Signal s;
    s.wpm = 25;
    s.noiseRms = keyed::noiseFor(s.amplitude, 15, 2500, s.rate);
    const QString first = path(QStringLiteral("first.wav")), second = path(QStringLiteral("second.wav"));
    platform::writeWav16(first, keyed::samples(QStringLiteral("VVV TEST DE NQ0XZK"), s), s.rate);
    platform::writeWav16(second, keyed::samples(QStringLiteral("CQ CQ"), s), s.rate);
    FirstCharShown = 256;
    SpecDisplay* w = open();
    QTest::mouseClick(w->Menu, Qt::LeftButton, {}, w->Menu->actionGeometry(w->SS).center());
    ASSERT_TRUE(w->Combo1->isVisible());
    // "Sound File..." chosen from the input list by keyboard, a file given.
    const auto chooseTheSoundFile = [&](const QString& file) {
        dialogs.answerText(file);
        w->Combo1->setFocus();
        QTest::keyClick(w->Combo1, Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(w->Combo1->view()->isVisible());
        QTest::keyClick(w->Combo1->view(), Qt::Key_End);
        QTest::keyClick(w->Combo1->view(), Qt::Key_Return);
        ASSERT_EQ(w->Combo1->currentText(), SpecDisplay::SoundFileEntry);
        ASSERT_TRUE(SpecSoundFile);
        EXPECT_EQ(SpecSoundFile->path(), file);
    };
    chooseTheSoundFile(first);
    // The spectrum shows the file; then the decoder is switched on.
    listen(1e9);
    QTest::mouseClick(w->Menu, Qt::LeftButton, {}, w->Menu->actionGeometry(w->QND).center());
    listen(1e9);
    EXPECT_EQ(w->RichTextBox1->toPlainText(), QStringLiteral("VVV TEST DE NQ0XZK "));
    // Chosen again, the entry asks for a file again; that one is decoded.
    w->RichTextBox1->clear();
    chooseTheSoundFile(second);
    listen(1e9);
    EXPECT_EQ(w->RichTextBox1->toPlainText().simplified(), QStringLiteral("CQ CQ"));
}

TEST_F(SpecDisplayTest, TheDecoderPrintsNothingFromNoiseAndFollowsTheNextStationsSpeedWithinTwoCharacters)
{
    // A second of silence, three of noise, a station at one speed, a pause,
    // one at another, as the decoder hears a band after its sound server
    // came up: nothing before the first station's text, which comes whole,
    // and the second's from its third character on.
    const QString firstText = QStringLiteral("VVV TEST DE NQ0XZK K");
    const QString secondText = QStringLiteral("VVV CQ TEST DE W1AW/P K");
    const struct
    {
        double first, second;
    } changes[] = {{30, 15}, {15, 40}};
    for (const auto& c : changes) {
        SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
        keyed::Signal s;
        s.leadMs = 3000;
        s.tailMs = 2000;
        s.noiseRms = keyed::noiseFor(s.amplitude, 10, 2500, s.rate);
        const QString file = path(QStringLiteral("band.wav"));
        platform::writeWav16(file, keyed::heardInTurn(s, {{firstText, c.first}, {secondText, c.second}}, 1000), s.rate);
        FirstCharShown = 256;
        SpecDisplay* w = open();
        QTest::mouseClick(w->Menu, Qt::LeftButton, {}, w->Menu->actionGeometry(w->QND).center());
        QTest::mouseClick(w->Menu, Qt::LeftButton, {}, w->Menu->actionGeometry(w->SS).center());
        dialogs.answerText(file);
        w->Combo1->setFocus();
        QTest::keyClick(w->Combo1, Qt::Key_Down, Qt::AltModifier);
        QTest::keyClick(w->Combo1->view(), Qt::Key_End);
        QTest::keyClick(w->Combo1->view(), Qt::Key_Return);
        ASSERT_TRUE(SpecSoundFile);
        listen(1e9);
        const QString text = w->RichTextBox1->toPlainText().simplified();
        EXPECT_TRUE(text.startsWith(firstText + u' ')) << text.toStdString();
        EXPECT_TRUE(text.endsWith(secondText.mid(2))) << text.toStdString();
        EXPECT_EQ(w->CWSp->Caption(), QString::number(c.second));
        ui::resetForms();
        Module3::StopCapture();
        SpecSoundFile.reset();
    }
}

TEST_F(SpecDisplayTest, AWavFedAtOnceReachesThePassesAsEveryBlockOnceInOrder)
{
    // Block i is a constant, so bin 0 reads 2048 x c(i); an average over the
    // levels depends on every block coming once and in order.
    constexpr int frames = 2048;
    constexpr int blocks = 100;
    std::vector<int16_t> samples;
    for (int i = 0; i < blocks; ++i)
        samples.insert(samples.end(), frames, static_cast<int16_t>(100 + 97 * i));
    platform::writeWav16(path(QStringLiteral("blocks.wav")), samples, 48000, 1);
    audio->setCaptureInputFromWav(path(QStringLiteral("blocks.wav")));
    SpecDisplay* w = ui::form<SpecDisplay>();
    w->Show();
    w->optAverage->setChecked(true);
    const double start = StreamClockMs;
    w->activate();
    w->Timer1_Timer();
    listen(1e9);
    double expected = 0;
    for (int i = 0; i < blocks; ++i) {
        const double level = 20 * std::log10(frames * (100 + 97 * i) / 32768.0 + 0.0000001);
        expected += (level - expected) / 10;
    }
    EXPECT_NEAR(w->TraceDb[0], expected, 1e-6);
    EXPECT_NEAR(StreamClockMs - start, blocks * frames * 1000.0 / 48000, 1e-6);
    EXPECT_EQ(Module3::BlocksWaiting(), 0u);
}

TEST_F(SpecDisplayTest, TheCaptureOwnsItsBlockLengthAndOpensOnlyListedValues)
{
    audio->setCaptureInput(std::vector<int16_t>(48000 * 4, 1000));
    SpecDisplay* w = open(false);
    ASSERT_EQ(CaptureOpen, 1);
    ASSERT_TRUE(Module3::TakeBlock());
    EXPECT_EQ(Module3::BlockFrames(), 2048);
    // Another window sets the level meter's length; this capture keeps its own.
    CaptureBytes = 800;
    CaptureBytes = 2 * w->Bins;
    // A larger size chosen after an activation (Running off): the capture
    // reopens at the next pass, so no block is shorter than Bins.
    SpecDisplay::setListText(w->cboBins, QStringLiteral("8192"));
    w->activate();
    EXPECT_EQ(w->Bins, 8192);
    EXPECT_EQ(CaptureBytes, 16384);
    w->RunLoop();
    listen(1000);
    ASSERT_TRUE(Module3::TakeBlock());
    EXPECT_EQ(Module3::BlockFrames(), 8192);
    // A sample beyond the block reads as silence.
    double v = 1;
    Module3::GetSample(8192, v);
    EXPECT_EQ(v, 0);
    Module3::GetSample(0, v);
    EXPECT_DOUBLE_EQ(v, 1000 / 32768.0);

    for (const double rate : {48000.0, 44100.0, 22050.0, 11025.0, 5512.0})
        EXPECT_TRUE(Module3::IsListedRate(rate)) << rate;
    for (const double rate : {0.0, -48000.0, 8000.0, 96000.0, 48000.5})
        EXPECT_FALSE(Module3::IsListedRate(rate)) << rate;
    for (const double n : {64.0, 128.0, 2048.0, 16384.0})
        EXPECT_TRUE(Module3::IsListedBins(n)) << n;
    for (const double n : {0.0, 32.0, 100.0, 32768.0, 400.0})
        EXPECT_FALSE(Module3::IsListedBins(n)) << n;
    // A length that is not listed never opens.
    Module3::StopCapture();
    CaptureBytes = 800;
    EXPECT_FALSE(Module3::StartCapture());
    EXPECT_EQ(CaptureOpen, 0);
}

TEST_F(SpecDisplayTest, AnInputThatIsNotThereIsReportedAndTheSetupPanelStaysOpen)
{
    writeFile(QStringLiteral("SpecDisplay.pos"), settings({{20, "3"}}));
    dialogs.answer(1).answer(1);
    SpecDisplay* w = open(false);
    EXPECT_EQ(CaptureDevice, 3);
    EXPECT_EQ(CaptureOpen, 0);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("The sound input device is not there")});
    w->SS_Click();
    EXPECT_EQ(dialogs.prompts().value(1), QStringLiteral("Invalid property value"));
    EXPECT_EQ(ui::withoutAccessKey(w->SS->text()), QStringLiteral("Close Setup"));
    EXPECT_NEAR(w->Width(), 10025, 15); // to the pixel
    EXPECT_EQ(CaptureOpen, 0);
    // The second input of the list, chosen by the operator.
    w->Combo1->setListIndex(2);
    EXPECT_EQ(CaptureDevice, 1);
    EXPECT_EQ(CaptureOpen, 1);
    // Opening the panel twice closes it.
    w->SS_Click();
    EXPECT_NEAR(w->Width(), 5150, 15);
    EXPECT_EQ(ui::withoutAccessKey(w->SS->text()), QStringLiteral("Setup"));
}

TEST_F(SpecDisplayTest, WithoutASettingsFileTheDefaultsApply)
{
    SpecDisplay* w = open(false);
    EXPECT_EQ(w->Height(), 5100);
    EXPECT_EQ(w->txtFMin->text(), QStringLiteral("0"));
    EXPECT_EQ(w->txtFMax->text(), QStringLiteral("1000"));
    EXPECT_EQ(w->CmdSwitch->text(), QStringLiteral("Freeze"));
    EXPECT_EQ(CaptureDevice, -1);
    EXPECT_EQ(CaptureOpen, 1);
    EXPECT_EQ(w->scrAVG->Value(), 10);
    // The default input, the two inputs, and a sound file last.
    EXPECT_EQ(w->Combo1->ListCount(), 4);
    EXPECT_EQ(w->Combo1->List(3), SpecDisplay::SoundFileEntry);
    EXPECT_EQ(w->cboBins->ListCount(), 9);
    EXPECT_EQ(ui::withoutAccessKey(w->QND->text()), QStringLiteral("Quenodel"));
    // Freeze closes the capture, Start opens it again.
    w->CmdSwitch_Click();
    EXPECT_EQ(w->CmdSwitch->text(), QStringLiteral("Start"));
    EXPECT_EQ(CaptureOpen, 0);
    w->CmdSwitch_Click();
    EXPECT_EQ(CaptureOpen, 1);
    // Activating again resets the averaging and the trace flags, not the captions.
    w->scrAVG->setValue(40);
    w->cmdDisplaytrace_Click();
    w->activate();
    EXPECT_EQ(w->scrAVG->Value(), 10);
    EXPECT_EQ(w->Trace2On, 0);
    EXPECT_EQ(w->cmdDisplaytrace->text(), QStringLiteral("Trace 2 OFF"));
    EXPECT_EQ(w->cboBins->ListCount(), 9);
}

TEST_F(SpecDisplayTest, TheSettingsFileRoundTripsAndItsOddLines)
{
    writeFile(QStringLiteral("SpecDisplay.pos"), settings());
    SpecDisplay* w = open(false);
    EXPECT_EQ(w->scrdBdiv->Value(), 7);
    EXPECT_EQ(w->cboSRate->Text(), QStringLiteral("44100"));
    EXPECT_EQ(w->cboBins->Text(), QStringLiteral("1024"));
    EXPECT_EQ(w->scrReflvl->Value(), -12);
    EXPECT_TRUE(w->optMaxhold->isChecked());
    EXPECT_EQ(w->scrAVG->Value(), 10); // the activation's count, not line 8
    EXPECT_EQ(w->chkOverWrite->Value(), 1);
    EXPECT_EQ(w->scrT2Offset->Value(), -6);
    EXPECT_EQ(w->txtFMax->text(), QStringLiteral("1800"));
    EXPECT_EQ(w->txtFMin->text(), QStringLiteral("200"));
    EXPECT_EQ(w->Top(), 600);
    EXPECT_EQ(w->Left(), 750);
    EXPECT_EQ(w->Thresh->Value(), 700);
    EXPECT_EQ(w->Crossit->Value(), 450);
    EXPECT_EQ(w->SeperateCB->Value(), 1);
    EXPECT_EQ(w->CompoundCB->Value(), 0);
    EXPECT_EQ(w->VScroll2->Value(), 45);
    EXPECT_EQ(FreqLock, 1);
    EXPECT_EQ(w->FreqInc->text(), QStringLiteral("290"));
    EXPECT_EQ(FilterOn, 0); // line 24 is not applied
    EXPECT_TRUE(w->Shape2->isHidden());
    EXPECT_EQ(w->Bins, 1024);
    EXPECT_EQ(SampleRate, 44100);
    const QByteArray written = settings({{8, "10"}, {24, "FALSE"}});
    ui::unload(w);
    EXPECT_EQ(readFile(QStringLiteral("SpecDisplay.pos")), written);

    // Odd lines: a word in line 1, lower-case words, a Top beyond the screen.
    FreqLock = 0;
    writeFile(QStringLiteral("SpecDisplay.pos"),
              settings({{1, "ten"}, {5, "true"}, {6, "FALSE"}, {18, "999999"}, {19, "-15"}, {29, "true"}, {21, "1200"},
                        {11, "\"1,800\""}, {12, "\" 200 \""}}));
    w = open(false);
    EXPECT_EQ(w->scrdBdiv->Value(), 10);
    EXPECT_TRUE(w->optNormal->isChecked());
    EXPECT_EQ(FreqLock, 0);
    EXPECT_EQ(w->Thresh->Value(), 600); // out of the bar's range: skipped
    EXPECT_EQ(w->Crossit->Value(), 450); // later lines still apply
    EXPECT_EQ(w->FreqInc->text(), QStringLiteral("290"));
    EXPECT_NE(w->Top(), 999999);
    // A quoted value ends at a comma too, so that it reads back as written.
    EXPECT_EQ(w->txtFMax->text(), QStringLiteral("1"));
    EXPECT_EQ(w->txtFMin->text(), QStringLiteral("200"));
    ui::unload(w);

    // Selecting a trace mode clears the others.
    writeFile(QStringLiteral("SpecDisplay.pos"), settings({{5, "True"}, {6, "True"}, {7, "False"}}));
    w = open(false);
    EXPECT_FALSE(w->optNormal->isChecked());
    EXPECT_TRUE(w->optMaxhold->isChecked());
    EXPECT_FALSE(w->optAverage->isChecked());
    ui::unload(w);

    // A short file applies what it has.
    writeFile(QStringLiteral("SpecDisplay.pos"), "5\r\n22050\r\n");
    w = open(false);
    EXPECT_EQ(w->scrdBdiv->Value(), 5);
    EXPECT_EQ(w->cboSRate->Text(), QStringLiteral("22050"));
    EXPECT_EQ(w->cboBins->Text(), QStringLiteral("2048"));
    EXPECT_EQ(w->txtFMax->text(), QStringLiteral("1000"));
    // Unloaded while hidden, the window writes nothing.
    w->hide();
    ui::unload(w);
    EXPECT_EQ(readFile(QStringLiteral("SpecDisplay.pos")), QByteArray("5\r\n22050\r\n"));
}

TEST_F(SpecDisplayTest, TheDecoderSwitchLoadsItsPresetsAndLeavesTheGainControlOff)
{
    SpecDisplay* w = open(false);
    w->AltSetup->setValue(1);
    w->QND_Click();
    EXPECT_EQ(DecodeActive, 1);
    EXPECT_EQ(ui::withoutAccessKey(w->QND->text()), QStringLiteral("Stop Decode"));
    EXPECT_EQ(w->Bins, 128);
    EXPECT_EQ(SampleRate, 11025);
    EXPECT_EQ(w->txtFMin->text(), QStringLiteral("460"));
    EXPECT_EQ(w->txtFMax->text(), QStringLiteral("920"));
    EXPECT_EQ(w->scrReflvl->Value(), -10);
    EXPECT_EQ(w->scrdBdiv->Value(), 5);
    EXPECT_EQ(w->SlowCPU->Value(), 1);
    EXPECT_EQ(AgcOn, 0);
    EXPECT_TRUE(w->Shape4->isHidden());
    // Five dots end a word, so that letters stay together.
    EXPECT_EQ(w->VScroll2->Value(), 50);
    EXPECT_EQ(ui::withoutAccessKey(w->CR->text()), QStringLiteral("Hide Scope"));
    EXPECT_EQ(w->Height(), 8370);
    EXPECT_FALSE(w->RichTextBox1->isHidden());
    EXPECT_FALSE(w->Command2->isHidden());

    w->QND_Click();
    EXPECT_EQ(DecodeActive, 0);
    EXPECT_EQ(w->Bins, 4096);
    EXPECT_EQ(w->txtFMax->text(), QStringLiteral("1000"));
    EXPECT_EQ(w->scrdBdiv->Value(), 3);
    EXPECT_EQ(w->Height(), 5100);
    EXPECT_TRUE(w->RichTextBox1->isHidden());
    EXPECT_TRUE(w->Command2->isHidden());

    // The gain control stays as the operator left it.
    w->Command11_Click();
    ASSERT_EQ(AgcOn, 1);
    w->AltSetup->setValue(0);
    w->QND_Click();
    EXPECT_EQ(AgcOn, 1);
    EXPECT_FALSE(w->Shape4->isHidden());
    EXPECT_EQ(w->Bins, 256);
    EXPECT_EQ(SampleRate, 48000);
    EXPECT_EQ(w->txtFMin->text(), QStringLiteral("500"));
    EXPECT_EQ(w->txtFMax->text(), QStringLiteral("1000"));
    EXPECT_EQ(w->scrReflvl->Value(), 0);
    EXPECT_EQ(w->SlowCPU->Value(), 0);
}

TEST_F(SpecDisplayTest, TheSwitchOpensTheSoundInputOnceAndTheDecoderListensFromTheFirstBlock)
{
    // A sound input that counts its captures: the presets change rate, size
    // and scope in a row, and a sound card whose capture is opened and shut
    // several times in a row may refuse one of them.
    class CountingAudio : public platform::NullAudioDevice
    {
    public:
        std::unique_ptr<platform::SoundCapture> createCaptureOn(const QByteArray& id, int rate, int channels) override
        {
            ++opened;
            return NullAudioDevice::createCaptureOn(id, rate, channels);
        }
        int opened = 0;
    };
    auto made = std::make_unique<CountingAudio>();
    CountingAudio* counting = made.get();
    keyed::Signal s;
    s.leadMs = 50;
    s.wpm = 28;
    s.noiseRms = keyed::noiseFor(s.amplitude, 15, 2500, s.rate);
    counting->setCaptureInput(keyed::samples(QStringLiteral("VVV CQ"), s));
    platform::AudioDevice::setInstance(std::move(made));
    audio = counting;
    SpecDisplay* w = open(false);
    counting->opened = 0;
    FirstCharShown = 256;
    w->QND_Click();
    EXPECT_EQ(counting->opened, 1);
    EXPECT_EQ(CaptureOpen, 1);
    // The blocks go to the decoder from the first on: the VVV it opens with
    // come through.
    w->Timer1_Timer();
    listen(1e9);
    EXPECT_EQ(w->RichTextBox1->toPlainText(), QStringLiteral("VVV CQ "));
    EXPECT_EQ(w->CWSp->Caption(), QStringLiteral("28"));
}

TEST_F(SpecDisplayTest, OnTheRigPanelTheDbSlidersFollowEachOtherAndTheTopIs1400)
{
    ShuttingDown = kTrue;
    RIGform* rig = ui::form<RIGform>();
    ShuttingDown = kFalse;
    PanelSpectrumOn = 1;
    SpecDisplay* w = open(false);
    w->scrdBdiv->setValue(6);
    EXPECT_EQ(rig->VScroll3->Value(), 6);
    rig->VScroll3->setValue(8);
    EXPECT_EQ(w->scrdBdiv->Value(), 8);
    EXPECT_EQ(w->DbPerDiv, 8);
    w->QND_Click();
    w->QND_Click();
    EXPECT_EQ(w->txtFMax->text(), QStringLiteral("1400"));
    // A close request only minimises the window.
    w->close();
    EXPECT_TRUE(ui::isLoaded<SpecDisplay>());
    PanelSpectrumOn = 0;
}

TEST_F(SpecDisplayTest, TheCloseButtonEndsThePassesAndUnloadsTheWindow)
{
    audio->setCaptureInput(std::vector<int16_t>(48000, 0));
    SpecDisplay* w = open(true);
    w->Command1_Click();
    EXPECT_EQ(SpectrumStop, 1);
    listen(100);
    QCoreApplication::processEvents();
    EXPECT_FALSE(ui::isLoaded<SpecDisplay>());
    EXPECT_EQ(CaptureOpen, 0);
    EXPECT_TRUE(exists(QStringLiteral("SpecDisplay.pos")));
}

TEST_F(SpecDisplayTest, NothingIsAnalysedWhileTheTransmitLampIsLit)
{
    audio->setCaptureInput(std::vector<int16_t>(48000, 8000));
    ShuttingDown = kTrue;
    RIGform* rig = ui::form<RIGform>();
    ShuttingDown = kFalse;
    rig->show();
    rig->XmitDot1->show();
    SpecDisplay* w = open(false);
    const double start = StreamClockMs;
    w->Timer1_Timer();
    listen(1e9);
    // The time passes, the spectrum stays as it was loaded.
    EXPECT_NEAR(StreamClockMs - start, 23 * 2048 * 1000.0 / 48000, 1e-6);
    EXPECT_EQ(w->TraceDb[0], 0);
    // The same sound again with the lamp dark (Freeze and Start reopen the capture).
    rig->XmitDot1->hide();
    w->CmdSwitch_Click();
    w->CmdSwitch_Click();
    listen(1e9);
    EXPECT_NEAR(w->TraceDb[0], 20 * std::log10(2048 * 8000 / 32768.0), 1e-6);
}

TEST_F(SpecDisplayTest, DecoderButtons)
{
    SpecDisplay* w = open(false);
    w->QND_Click();
    // "Lock Freq": the right button holds the peak (green lamp), the left one ends every lock.
    w->Command8_MouseDown(2);
    EXPECT_EQ(PeakHold, 1);
    EXPECT_EQ(FreqLock, 1);
    EXPECT_FALSE(w->Shape3->isHidden());
    EXPECT_FALSE(w->Command9->isHidden());
    EXPECT_TRUE(w->Shape3->styleSheet().contains(QStringLiteral("#00ff00")));
    w->Command8_MouseDown(1);
    EXPECT_EQ(PeakHold, 0);
    EXPECT_EQ(FreqLock, 0);
    EXPECT_TRUE(w->Shape3->isHidden());
    EXPECT_TRUE(w->Command10->isHidden());
    w->Command8_MouseDown(1);
    EXPECT_EQ(FreqLock, 1);
    EXPECT_TRUE(w->Shape3->styleSheet().contains(QStringLiteral("#ff0000")));
    HeldPeakBin = 9;
    w->Command10_Click();
    EXPECT_EQ(HeldPeakBin, 0);

    // "Filter" acts only while the scope is shown.
    w->CR_Click();
    ASSERT_EQ(ui::withoutAccessKey(w->CR->text()), QStringLiteral("View Scope"));
    w->Command5_Click();
    EXPECT_EQ(FilterOn, 0);
    w->CR_Click();
    w->Command5_Click();
    EXPECT_EQ(FilterOn, 1);
    EXPECT_FALSE(w->Picture4->isHidden());
    w->Command5_Click();
    EXPECT_EQ(FilterOn, 0);
    EXPECT_TRUE(w->Picture4->isHidden());

    // "Lock Speed" shows the lamp and hides it again; the speed stays.
    DahAvg = 150;
    w->Command4_Click();
    EXPECT_FALSE(w->Shape1->isHidden());
    w->Command4_Click();
    EXPECT_TRUE(w->Shape1->isHidden());
    EXPECT_EQ(DahAvg, 150);

    // "Clear" leaves one blank; a right click on the scale's label shows "AGC".
    w->RichTextBox1->setPlainText(QStringLiteral("CQ TEST"));
    w->Command6_Click();
    EXPECT_EQ(w->RichTextBox1->toPlainText(), QStringLiteral(" "));
    w->QND_Click();
    EXPECT_TRUE(w->Command11->isHidden());
    w->lbldBdiv_MouseDown(2);
    EXPECT_FALSE(w->Command11->isHidden());
}

} // namespace
