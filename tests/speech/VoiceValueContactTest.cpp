// Voice commands that carry a value, heard as the recogniser reports them
// (the words of the command and of its value), on a station with a rig on
// the desk: the spoken frequency tunes the rig and the next contact is
// stored on it, the spoken speed sets the CW speed, the spoken text is keyed
// character by character, and the spoken port selects the rig slot.
#include "../core/LoggedContactSupport.h"

#include "platform/sound/Recogniser.h"
#include "speech/DebugForm.h"
#include "speech/SpeechForm.h"
#include "speech/SpeechState.h"

namespace {

using namespace loggedtest;

class VoiceValueContactTest : public LoggedContactFixture
{
protected:
    void SetUp() override
    {
        LoggedContactFixture::SetUp();
        ASSERT_TRUE(QFile::copy(QStringLiteral(QVK_DATA_DIR "/SELEC.MDB"), QStringLiteral("SELEC.MDB")));
        QFile(QStringLiteral("SELEC.MDB")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    // The voice-command window shown and taking recognitions, commands run
    // at once and carried out silently.
    bool listen()
    {
        ui::form<SpeechForm>()->activate();
        DebugForm* d = ui::form<DebugForm>();
        d->ConfirmationCB->setValue(0);
        d->ExecutingCB->setValue(0);
        return d->rc() != nullptr && d->CmdGrammarLoaded;
    }
    // The rig window shows the rig's dial as read from the rig after the
    // spoken tuning. The window shows a spoken frequency as soon as it is
    // sent, while the rig's answer to a poll asked before may still be on
    // the line: that answer gives the old dial back until the next poll. The
    // dial is nudged by 10 Hz, which no spoken frequency gives, so that its
    // showing proves every earlier answer has been read; then it is set back.
    bool waitForAnswerAfterTuning(DeskRig& rig)
    {
        const uint64_t tuned = rig.sim.vfoA;
        rig.sim.vfoA = tuned + 10;
        if (!waitForDial(rig))
            return false;
        rig.sim.vfoA = tuned;
        return waitForDial(rig);
    }
    // What the recogniser reports for a heard phrase.
    static void heard(const char* words)
    {
        platform::RecoResult result;
        result.phrase.text = QString::fromLatin1(words);
        result.phrase.rule = platform::Recogniser::kRuleName;
        ui::form<DebugForm>()->RC_Recognition(1, 0, 0, result);
    }
};

TEST_F(VoiceValueContactTest, SpokenValuesTuneTheRigSetTheSpeedAndAreSent)
{
    DeskRig rig;
    rig.tune(14200000, DeskRig::CW);
    start(rigSettings(rig));
    openRig(rig);
    ASSERT_TRUE(listen()) << "the speech recognition model is not installed (pocketsphinx-en-us)";
    RIGform* w = ui::form<RIGform>();

    heard("set frequency seven zero five zero");
    EXPECT_EQ(RecoText, QStringLiteral("SET FREQUENCY"));
    EXPECT_EQ(ui::form<SpeechForm>()->ComParam, QStringLiteral("7050"));
    EXPECT_EQ(w->FreqDisp->text(), QStringLiteral("7050.00"));
    // The rig itself is tuned, and reads back so.
    EXPECT_TRUE(QTest::qWaitFor([&] { return rig.sim.vfoA == 7050000; }, 5000)) << rig.sim.vfoA;
    ASSERT_TRUE(waitForAnswerAfterTuning(rig));
    keyContact("dl1abc", "14");
    const Record r = recordOf(log(), QStringLiteral("DL1ABC"));
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r.value(QStringLiteral("freq")).toDouble(), 7050);
    EXPECT_EQ(text(r, "Band"), QStringLiteral("40"));
    EXPECT_EQ(text(r, "mode"), QStringLiteral("CW"));

    // A frequency with its decimal point.
    heard("set frequency seven zero two five point five");
    EXPECT_EQ(w->FreqDisp->text(), QStringLiteral("7025.50"));

    heard("set speed three two");
    EXPECT_EQ(main_->HScroll1->Value(), 32);
    EXPECT_EQ(main_->CWspeed->text(), QStringLiteral("32"));
    // Outside the keyer's range nothing changes.
    heard("set speed six zero");
    EXPECT_EQ(main_->HScroll1->Value(), 32);

    std::vector<std::pair<int, QChar>> keyed;
    const auto saved = Kestrion::KeyingLibrarySendChar;
    Kestrion::KeyingLibrarySendChar = [&keyed](int16_t speed, int16_t character, int16_t, int16_t, int16_t, int16_t) {
        keyed.emplace_back(speed, QChar(character));
    };
    ASSERT_EQ(main_->CWKEY->Value(), 1);
    heard("send charlie quebec space five november november");
    Kestrion::KeyingLibrarySendChar = saved;
    QString sent;
    for (const auto& [speed, c] : keyed) {
        EXPECT_EQ(speed, 32);
        sent += c;
    }
    EXPECT_EQ(sent, QStringLiteral("CQ 5NN"));

    heard("port two");
    EXPECT_EQ(w->Rport->text(), QStringLiteral("2"));
}

} // namespace
