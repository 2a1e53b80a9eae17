// The rig panel's slider column: the value each slider sends (read on a link
// client, whose forward carries the slider record's value at the moment of
// the send), the slider label, the picture sliders' keys and flags, the
// covers, the CW speed bar, the beat slider and the zero-beat tone.
#include "rig/RigTestSupport.h"

#include "controls/CandyButton.h"
#include "controls/SLD60MDL.h"
#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "platform/sound/Audio.h"
#include "platform/sound/AudioWav.h"
#include "platform/comms/Socket.h"
#include "rig/window/BeatTone.h"
#include "rig/cat/CatRules.h"
#include "rig/cat/RigState.h"
#include "speech/SpeechState.h"

#include <QPlainTextEdit>
#include <QSlider>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace {

class RigSliderTest : public rigtest::LoadedRigTest
{
protected:
    void SetUp() override
    {
        LoadedRigTest::SetUp();
        RigWindowActivated = 1;
        rig->Shape2->show();
        // Every bar of the column inverted over 0..255, every record too.
        SlidersFromRig = true;
        for (int n = 1; n <= 16; ++n) {
            if (ui::ScrollBar* b = bar(n)) {
                b->setMin(255);
                b->setMax(0);
                b->setValue(100);
            }
            SLD60MDL::Sliders[static_cast<size_t>(n)].Max = 255;
            SLD60MDL::Sliders[static_cast<size_t>(n)].Min = 0;
            SLD60MDL::Sliders[static_cast<size_t>(n)].Value = 100;
        }
        SlidersFromRig = false;
        SliderDesc = QStringList{"Entry0", "Entry1", "Entry2", "Entry3", "Entry4", "Entry5",
                                 "Entry6", "Entry7", "Entry8", "Entry9", "Entry10", "Entry11",
                                 "Entry12", "Entry13", "Entry14"};
        rig->SentCommands.clear();
    }
    // The client link to a loopback server that records what arrives.
    void connectLink()
    {
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        rig->Winsock2->Connect(QStringLiteral("127.0.0.1"), server.serverPort());
        ASSERT_TRUE(rig->Winsock2->waitConnected(3000));
        ASSERT_TRUE(server.waitForNewConnection(3000));
        peer = server.nextPendingConnection();
        rig->Shape9->show();
        ClientMode = 1;
    }
    QByteArray linkReceived()
    {
        QByteArray out;
        while (peer->waitForReadyRead(50))
            out += peer->readAll();
        return out + peer->readAll();
    }
    // What a link client forwards for one slider command.
    static QByteArray forward(int slider, const char* command)
    {
        return QStringLiteral("//SliderSlider(%1)*%2@@//SendData%3@@")
            .arg(slider)
            .arg(CatRules::linkNumber(SLD60MDL::Sliders[static_cast<size_t>(slider)].Value), QLatin1String(command))
            .toLatin1();
    }
    ui::ScrollBar* bar(int slider) const
    {
        switch (slider) {
        case 1: return rig->VScroll1[3];
        case 3: return rig->VScroll1[1];
        case 4: return rig->VScroll2;
        case 5: return rig->VOX;
        case 6: return rig->AFGain;
        case 7: return rig->RFGain;
        case 8: return rig->PGain;
        case 9: return rig->Filter;
        case 10: return rig->KNotch;
        case 11: return rig->VScroll1[2];
        default: return slider >= 12 && slider <= 16 ? rig->VScroll1[static_cast<size_t>(slider)] : nullptr;
        }
    }
    QString valueBox() const { return rig->Text6->toPlainText().remove(u'\r'); }

    QTcpServer server;
    QTcpSocket* peer = nullptr;
};

struct SliderCommand
{
    int slider;
    const char* bar;     // the command of the bar's change
    const char* picture; // the command of the picture slider
};
const SliderCommand Commands[] = {
    {1, "XSENDCHAR", "XSENDCHAR"},   {3, "XSENDBRAVO", "XSENDBRAVO"}, {4, "XCWTONE", "XSIDETONE"},
    {5, "XMISC", "XMISC"},           {6, "XAFGAIN", "XAFGAIN"},       {7, "XRFGAIN", "XRFGAIN"},
    {8, "XPOWER", "XPOWER"},         {9, "XFILTER", "XFILTER"},       {10, "XNOTCH", "XNOTCH"},
    {11, "XSENDALPHA", "XSENDALPHA"}, {12, "XSLIDER12", "XSLIDER12"}, {13, "XSLIDER13", "XSLIDER13"},
    {14, "XSLIDER14", "XSLIDER14"},  {15, "XSLIDER15", "XSLIDER15"}, {16, "XSLIDER16", "XSLIDER16"},
};

TEST_F(RigSliderTest, EverySliderSendsItsNewValueInBothLooks)
{
    connectLink();
    linkReceived();
    for (const SliderCommand& c : Commands) {
        SCOPED_TRACE(c.slider);
        // The bar: its new value is in the record when the command goes.
        bar(c.slider)->setValue(101);
        EXPECT_EQ(SLD60MDL::Sliders[static_cast<size_t>(c.slider)].Value, 101.0f);
        EXPECT_EQ(linkReceived(), forward(c.slider, c.bar));

        // The picture slider, dragged with the right button (no link
        // message of its own): each move sends the value it set.
        ui::PictureBox* p = rig->Picture6[static_cast<size_t>(c.slider)];
        const double h = p->ScaleHeight();
        rig->Picture6_MouseDown(c.slider, 2, 75, h / 2);
        rig->Picture6_MouseMove(c.slider, 2, 75, h * 0.3);
        const float dragged = SLD60MDL::Sliders[static_cast<size_t>(c.slider)].Value;
        EXPECT_NE(dragged, 101.0f);
        EXPECT_EQ(linkReceived(), forward(c.slider, c.picture));
        // The release sends nothing.
        rig->Picture6_MouseUp(c.slider, 2, 75, h * 0.2);
        EXPECT_TRUE(linkReceived().isEmpty());
        EXPECT_EQ(SliderPressed, 0);
    }
}

TEST_F(RigSliderTest, ALeftDragAlsoSendsTheSliderOverTheLink)
{
    connectLink();
    linkReceived();
    const double h = rig->Picture6[6]->ScaleHeight();
    rig->Picture6_MouseDown(6, 1, 75, h / 2);
    rig->Picture6_MouseMove(6, 1, 75, h * 0.3);
    const QByteArray link = QStringLiteral("//SliderSlider(6)*%1@@").arg(CatRules::linkNumber(SLD60MDL::Sliders[6].Value)).toLatin1();
    EXPECT_EQ(linkReceived(), link + forward(6, "XAFGAIN"));
    EXPECT_EQ(valueBox(), QStringLiteral("Entry5\n%1").arg(std::floor(SLD60MDL::Sliders[6].Value)));
    rig->Picture6_MouseUp(6, 1, 75, h * 0.3);
    EXPECT_TRUE(rig->Text6->isHidden());

    // With the rig switched off a move does nothing, even with a button held.
    rig->Shape2->hide();
    rig->Picture6_MouseDown(6, 1, 75, h / 2);
    rig->Picture6_MouseMove(6, 1, 75, h * 0.6);
    EXPECT_TRUE(linkReceived().isEmpty());
    EXPECT_TRUE(rig->Text6->isHidden());
    rig->Picture6_MouseUp(6, 1, 75, h * 0.6);
    rig->Shape2->show();

    // Hovering sends nothing; slider 11 captioned "Key..." writes the speed box.
    SliderDesc[1] = QStringLiteral("Keyer speed");
    SLD60MDL::Sliders[11].Value = 27.6f;
    rig->Picture6_MouseMove(11, 0, 75, h / 2);
    EXPECT_EQ(rig->CWspeed->text(), QStringLiteral("27"));
    EXPECT_EQ(valueBox(), QStringLiteral("Keyer spee\n27"));
    EXPECT_TRUE(linkReceived().isEmpty());

    // Dragging a VScroll1 bar shows its caption above the bars and sends nothing.
    rig->VScroll1[13]->show();
    rig->VScroll1[13]->setSliderDown(true);
    rig->VScroll1[13]->setSliderPosition(140);
    EXPECT_EQ(valueBox(), QStringLiteral("Entry11\n140"));
    EXPECT_EQ(rig->Text6->y(), rig->PGain->y() - rig->Text6->height());
    EXPECT_TRUE(linkReceived().isEmpty());
    EXPECT_EQ(SLD60MDL::Sliders[13].Value, 100.0f);
    // The command goes once, when the drag ends.
    rig->VScroll1[13]->setSliderDown(false);
    EXPECT_EQ(linkReceived(), forward(13, "XSLIDER13"));
    EXPECT_EQ(SLD60MDL::Sliders[13].Value, 140.0f);
}

TEST_F(RigSliderTest, ValuesFromTheRigAreNotSentBackButTheLabelStillSendsOnce)
{
    connectLink();
    linkReceived();
    SlidersFromRig = true;
    for (const SliderCommand& c : Commands)
        bar(c.slider)->setValue(50);
    EXPECT_TRUE(linkReceived().isEmpty());
    // The level bars still move their pictures' records; VScroll1 leaves them.
    EXPECT_EQ(SLD60MDL::Sliders[6].Value, 50.0f);
    EXPECT_EQ(SLD60MDL::Sliders[12].Value, 100.0f);

    rig->Label2_MouseDown(1, 1000); // "af"
    EXPECT_EQ(rig->AFGain->Value(), 51);
    EXPECT_EQ(linkReceived(), forward(6, "XAFGAIN"));
    EXPECT_EQ(SLD60MDL::Sliders[6].Value, 51.0f);

    // Without the flag the bar sends first, then the label, both the new value.
    SlidersFromRig = false;
    rig->Label2_MouseDown(1, 1000);
    EXPECT_EQ(linkReceived(), forward(6, "XAFGAIN") + forward(6, "XAFGAIN"));
    EXPECT_EQ(SLD60MDL::Sliders[6].Value, 52.0f);
    // The CW tone's region: only the bar's own command.
    rig->Label2_MouseDown(1, 100);
    EXPECT_EQ(linkReceived(), forward(4, "XCWTONE"));
}

TEST_F(RigSliderTest, TheLabelStepsTheBarUnderTheClick)
{
    struct Case
    {
        double x;
        int button;
        int slider;
        int value; // the bar's value after the click (100 before)
    };
    const Case cases[] = {
        {0, 1, 4, 101},     {209, 1, 4, 101},   {210, 1, 11, 101},  {374, 1, 11, 101},  {375, 1, 3, 101},
        {555, 1, 1, 101},   {750, 1, 5, 101},   {915, 1, 6, 101},   {1080, 1, 7, 101},  {1245, 1, 8, 101},
        {1394, 1, 8, 101},  {1395, 1, 9, 101},  {1574, 1, 9, 101},  {1575, 1, 10, 101}, {9000, 1, 10, 101},
        {1000, 2, 6, 99},   {1000, 4, 6, 101},
    };
    // The caption of each slider's region (entry 0 is the first region).
    const std::map<int, QString> captions{{4, "Entry0"}, {11, "Entry1"}, {3, "Entry2"}, {1, "Entry3"},
                                          {5, "Entry4"}, {6, "Entry5"},  {7, "Entry6"}, {8, "Entry7"},
                                          {9, "Entry8"}, {10, "Entry9"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        bar(c.slider)->setValue(100);
        rig->Label2_MouseDown(c.button, c.x);
        EXPECT_EQ(bar(c.slider)->Value(), c.value);
        EXPECT_EQ(SLD60MDL::Sliders[static_cast<size_t>(c.slider)].Value, static_cast<float>(c.value));
        EXPECT_EQ(valueBox(), captions.at(c.slider) + QStringLiteral("\n%1").arg(c.value));
        EXPECT_FALSE(rig->Text6->isHidden());
        EXPECT_EQ(rig->Text6->x(), bar(c.slider)->x());
    }

    // A step that would reach either end is refused: nothing at all happens.
    rig->SentCommands.clear();
    rig->AFGain->setValue(254);
    rig->SentCommands.clear();
    rig->Label2_MouseDown(1, 1000);
    EXPECT_EQ(rig->AFGain->Value(), 254);
    rig->AFGain->setValue(1);
    rig->SentCommands.clear();
    rig->Label2_MouseDown(2, 1000);
    EXPECT_EQ(rig->AFGain->Value(), 1);
    EXPECT_TRUE(rig->SentCommands.isEmpty());

    // A rig with fewer descriptions: an empty caption, nothing read past them.
    SliderDesc = QStringList{"Cw tone"};
    rig->Label2_MouseDown(1, 2000);
    EXPECT_EQ(valueBox(), QStringLiteral("\n102"));
    rig->Label2_MouseDown(1, 10);
    EXPECT_EQ(valueBox(), QStringLiteral("Cw tone\n102"));
}

TEST_F(RigSliderTest, TheSpeakBoxIsNotRewrittenWithTheSameText)
{
    SpeechOn = kTrue;
    rig->AFGain->show();
    rig->AFGain->setValue(120);
    rig->AFGain_Scroll();
    EXPECT_EQ(spoken(), QStringLiteral("Entry5\r\n120"));
    // setText would clear the modified mark: the same text leaves it.
    ui::form<TTSSetup>()->SPKBX->setModified(true);
    rig->AFGain_Scroll();
    EXPECT_TRUE(ui::form<TTSSetup>()->SPKBX->isModified());
    rig->Label2_MouseDown(1, 1000);
    EXPECT_EQ(spoken(), QStringLiteral("Entry5\r\n121"));
    // The power bar shows its value alone; a hidden bar shows nothing.
    rig->PGain->show();
    rig->PGain_Scroll();
    EXPECT_EQ(valueBox(), QStringLiteral("100"));
    rig->RFGain->hide();
    rig->RFGain_Scroll();
    EXPECT_EQ(valueBox(), QStringLiteral("100"));
    rig->LevelBar_LostFocus();
    EXPECT_TRUE(rig->Text6->isHidden());
}

TEST_F(RigSliderTest, PressFlagsKeepTheOperatorsSliderFromOtherWriters)
{
    // SliderHold: a VScroll1 change stores and sends, but leaves the picture.
    rig->VScroll1[1]->show();
    SliderHold = true;
    const float position = SLD60MDL::Sliders[3].Position;
    rig->VScroll1[1]->setValue(200);
    EXPECT_EQ(SLD60MDL::Sliders[3].Value, 200.0f);
    EXPECT_EQ(SLD60MDL::Sliders[3].Position, position);
    SliderHold = false;
    rig->VScroll1[1]->setValue(30);
    EXPECT_NE(SLD60MDL::Sliders[3].Position, position);
    EXPECT_EQ(SLD60MDL::Sliders[3].Value, 30.0f);
    EXPECT_EQ(rig->SentCommands, (QStringList{"XSENDBRAVO", "XSENDBRAVO"}));
    EXPECT_EQ(rig->CWspeed->text(), QStringLiteral("30"));

    // SliderMoving: a level bar's change leaves record and picture alone and
    // sends the record's value.
    SliderMoving = true;
    rig->KNotch->setValue(7);
    EXPECT_EQ(SLD60MDL::Sliders[10].Value, 100.0f);
    SliderMoving = false;

    // A press: hold, pressed, and for an Icom rig the Icom flag; a release
    // clears them all.
    for (const char* family : {"Icom", "Kenwood"}) {
        RigDef.RigType = QLatin1String(family);
        rig->Picture6_MouseDown(6, 1, 0, 0);
        EXPECT_TRUE(SliderHold);
        EXPECT_EQ(SliderPressed, 1);
        EXPECT_EQ(IcomSliderPressed, QLatin1String(family) == QLatin1String("Icom"));
        // A client takes no slider value from its server meanwhile.
        rig->ServerSliderValue(QStringLiteral("Slider(6)"), QStringLiteral("77"));
        EXPECT_EQ(SLD60MDL::Sliders[6].Value, 100.0f);
        rig->Picture6_MouseUp(6, 1, 0, 0);
        EXPECT_FALSE(SliderHold);
        EXPECT_EQ(SliderPressed, 0);
        EXPECT_FALSE(IcomSliderPressed);
    }
    rig->ServerSliderValue(QStringLiteral("Slider(6)"), QStringLiteral("77"));
    EXPECT_EQ(SLD60MDL::Sliders[6].Value, 77.0f);
}

TEST_F(RigSliderTest, ArrowKeysMoveOnlyTheRecordAndThePicture)
{
    struct Case
    {
        int key;
        float before, after;
    };
    const Case cases[] = {{38, 200, 255}, {38, 100, 163.75f}, {40, 30, 0}, {40, 100, 36.25f},
                          {37, 100, 0},   {39, 100, 255},     {65, 100, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        SLD60MDL::Sliders[6].Value = c.before;
        rig->Picture6_KeyDown(6, c.key);
        EXPECT_FLOAT_EQ(SLD60MDL::Sliders[6].Value, c.after);
        if (c.key != 65) {
            EXPECT_FLOAT_EQ(SLD60MDL::Sliders[6].Position, (255 - c.after) / 63.75f);
        }
    }
    // A record without steps makes no step and raises nothing.
    SLD60MDL::Sliders[6].Steps = 0;
    SLD60MDL::Sliders[6].Value = 100;
    rig->Picture6_KeyDown(6, 38);
    EXPECT_EQ(SLD60MDL::Sliders[6].Value, 100.0f);
    EXPECT_TRUE(rig->SentCommands.isEmpty());
    EXPECT_TRUE(rig->Text6->isHidden());
}

TEST_F(RigSliderTest, CoversShowTheirSlidersCaptionAndPassClicksOn)
{
    // A click on cover 3 is a press of slider 3's on/off key.
    rig->SentCommands.clear();
    rig->Picture10_MouseDown(3, 1);
    EXPECT_EQ(rig->SentCommands, QStringList{QStringLiteral("XSLONOFF3")});

    SLD60MDL::Sliders[5].Value = 42.7f;
    rig->Picture10_MouseMove(5);
    EXPECT_EQ(valueBox(), QStringLiteral("Entry4\n42"));
    EXPECT_EQ(rig->Picture10[5]->toolTip(), QStringLiteral("Entry4"));
    EXPECT_EQ(rig->Text6->x(), rig->Picture6[5]->x());
    // Cover 2 has no picture slider: the box stays where it was.
    SLD60MDL::Sliders[2].Value = 9;
    rig->Picture10_MouseMove(2);
    EXPECT_EQ(valueBox(), QStringLiteral("Entry1\n9"));
    EXPECT_EQ(rig->Text6->x(), rig->Picture6[5]->x());
    // Cover 15 of a rig with three descriptions: an empty caption.
    SliderDesc = QStringList{"a", "b", "c"};
    rig->Picture10_MouseMove(15);
    EXPECT_EQ(valueBox(), QStringLiteral("\n100"));
    // While the column is set up nothing is shown.
    rig->Text6->hide();
    SlidersInitialising = true;
    rig->Picture10_MouseMove(4);
    rig->Picture6_MouseMove(4, 0, 75, 300);
    EXPECT_TRUE(rig->Text6->isHidden());
}

// ---- CW speed and the main window's speed bar ----

class RigCwSpeedTest : public RigSliderTest
{
protected:
    void SetUp() override
    {
        RigSliderTest::SetUp();
        ShuttingDown = kTrue; // the main window without its start-up
        k = ui::form<Kestrion>();
        ShuttingDown = kFalse;
        rig->SentCommands.clear();
    }
    Kestrion* k = nullptr;
};

TEST_F(RigCwSpeedTest, TheSpeedBarsFollowEachOtherWithoutSendingToTheRig)
{
    rig->VScroll4->setValue(30);
    rig->VScroll4_Scroll();
    EXPECT_EQ(k->HScroll1->Value(), 30);
    EXPECT_EQ(k->CWspeed->text(), QStringLiteral("30"));
    EXPECT_EQ(valueBox(), QStringLiteral("CW Speed ") + rig->CWspeed->text());
    EXPECT_EQ(rig->Text6->x(), rig->Picture6[4]->x());
    EXPECT_EQ(SLD60MDL::Sliders[17].Value, 30.0f);

    // The keyer panel's speed moves the rig window's bar and box while it shows.
    rig->Show();
    k->HScroll1->setValue(35);
    EXPECT_EQ(rig->VScroll4->Value(), 35);
    EXPECT_EQ(rig->CWspeed->text(), QStringLiteral("35"));
    EXPECT_EQ(SLD60MDL::Sliders[17].Value, 35.0f);
    EXPECT_TRUE(rig->SentCommands.isEmpty());

    // Dragging picture slider 17 with the left button sets the main bar.
    rig->Picture6_MouseDown(17, 1, 75, 480);
    rig->Picture6_MouseMove(17, 1, 75, 300);
    EXPECT_EQ(k->HScroll1->Value(), conv::CInt(SLD60MDL::Sliders[17].Value));
    rig->Picture6_MouseUp(17, 1, 75, 300);
    EXPECT_TRUE(rig->SentCommands.isEmpty());
}

// ---- Beat frequency and the zero-beat tone ----

TEST(BeatToneTest, TheToneHasItsPitchAndLoopsWithoutAClick)
{
    for (int hz : {700, 650}) {
        SCOPED_TRACE(hz);
        const std::vector<int16_t> s = beattone::samples(hz, beattone::Frames + 1);
        int rising = 0;
        int peak = 0;
        for (size_t i = 1; i < s.size() - 1; ++i) {
            if (s[i - 1] < 0 && s[i] >= 0)
                ++rising;
            peak = std::max(peak, std::abs(int(s[i])));
        }
        EXPECT_NEAR(rising / 3.0, hz, 1.0);
        EXPECT_LE(peak, 10000);
        EXPECT_GE(peak, 9990);
        EXPECT_EQ(s[0], s[static_cast<size_t>(beattone::Frames)]);
    }
    const std::vector<int16_t> silent = beattone::samples(0);
    EXPECT_EQ(silent.size(), static_cast<size_t>(beattone::Frames));
    EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [](int16_t v) { return v == 0; }));
}

TEST_F(RigSliderTest, TheBeatButtonLoopsTheToneAndStopsIt)
{
    auto device = std::make_unique<platform::NullAudioDevice>(true);
    platform::NullAudioDevice* audio = device.get();
    platform::AudioDevice::setInstance(std::move(device));
    rig->HScroll2->setValue(650);
    rig->SpotTone_Click();
    EXPECT_TRUE(rig->BeatToneOn);
    EXPECT_TRUE(lit(rig->SpotTone));
    rig->SpotTone_Click();
    EXPECT_FALSE(rig->BeatToneOn);
    EXPECT_EQ(static_cast<double>(rig->SpotTone->ColorButtonUp()), ButtonOffColor);
    QStringList actions;
    for (const auto& e : audio->events())
        if (e.action != QLatin1String("load"))
            actions << e.action;
    EXPECT_EQ(actions, (QStringList{"loop", "stop"}));
    const platform::PcmClip clip = platform::readWav(audio->events().front().file);
    EXPECT_EQ(clip.sampleRate, 44100);
    EXPECT_EQ(clip.samples, beattone::samples(650));
    platform::AudioDevice::setInstance(nullptr);
}

TEST_F(RigSliderTest, TheBeatSliderKeepsTheFrequencyOfTheRigPort)
{
    ZeroBeat.fill(QString());
    rig->Rport->setText(QStringLiteral("3"));
    rig->HScroll2->setValue(650);
    EXPECT_EQ(rig->Label21->Caption(), QStringLiteral("650"));
    EXPECT_EQ(ZeroBeat[3], QStringLiteral("650"));
    rig->Rport->setText(QStringLiteral("12"));
    rig->HScroll2->setValue(660);
    EXPECT_EQ(rig->Label21->Caption(), QStringLiteral("660"));
    EXPECT_EQ(ZeroBeat[3], QStringLiteral("650"));
    EXPECT_EQ(std::count_if(ZeroBeat.begin(), ZeroBeat.end(), [](const QString& t) { return !t.isEmpty(); }), 1);
    // The window restoring its slider before the first activation leaves the table.
    RigWindowActivated = 0;
    rig->Rport->setText(QStringLiteral("3"));
    rig->HScroll2->setValue(670);
    EXPECT_EQ(ZeroBeat[3], QStringLiteral("650"));
    RigWindowActivated = 1;

    // The label steps inside the slider's range only.
    rig->HScroll2->setValue(1000);
    rig->Label21_MouseDown(1);
    EXPECT_EQ(rig->HScroll2->value(), 1000);
    rig->Label21_MouseDown(2);
    EXPECT_EQ(rig->HScroll2->value(), 999);
    rig->HScroll2->setValue(0);
    rig->Label21_MouseDown(4);
    EXPECT_EQ(rig->HScroll2->value(), 0);

    // Only the voice button speaks the new frequency.
    SpeechOn = kTrue;
    ui::form<TTSSetup>()->SPKBX->clear();
    rig->HScroll2->setValue(700);
    EXPECT_EQ(spoken(), QString());
    rig->Command58->setColorButtonUp(ole(ButtonOnColor));
    rig->HScroll2->setValue(710);
    EXPECT_EQ(spoken(), QStringLiteral("Beat Frequency now set to 710"));
}

} // namespace
