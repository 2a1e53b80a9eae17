// The Enter sequencer's steps on plain state, driven through a recording
// host: what each step writes into the contact, what it sends by which
// route, and when it scores and stores the contact.
#include "TestSupport.h"

#include "contest/definitions/ContestState.h"
#include "contest/lookup/LookupState.h"
#include "contest/scoring/ScoringState.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "entry/Sequencer.h"
#include "maps/MapState.h"
#include "rig/cat/RigState.h"
#include "sending/SendingState.h"
#include "speech/SpeechState.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <functional>

namespace sequencertest {

using sequencer::Box;
using sequencer::Field;

class FakeHost : public sequencer::SeqHost
{
public:
    QSet<Box> boxes;
    QMap<Field, QString> fields;
    QStringList log;   // every effect, in order
    QString keyed;     // the characters keyed as CW, in order
    QString sounded;   // the characters sounded as practice CW
    QString ruler = QStringLiteral("  Nr  Call");
    QString count = QStringLiteral("10");
    QString contest = QStringLiteral("CQ WW DX");
    QString sendBox;
    QString rigFreq;
    bool rig = false;
    bool runMark = false;
    bool searchMark = false;
    bool sprintBox = false;
    bool audioPtt = false;
    bool lamp = false;
    QString caption7 = QStringLiteral("ZONE");
    double clock = 3600;
    double mono = 0;
    double rnd = 0;
    // Called after every character keyed: a test's way to press a key mid-text.
    std::function<void(int)> onKey;
    // What the dupe test answers (empty: no dupe).
    QString dupeAnswer;
    // PTT requests seen with each keyed character: "+" on, "-" off.
    QStringList ptt;

    bool ticked(Box b) override { return boxes.contains(b); }
    QString utcTime() override { return QStringLiteral("12:34:56"); }
    QString utcDate() override { return QStringLiteral("03/07/2024"); }
    QString rulerCaption() override { return ruler; }
    void setRulerCaption(const QString& t) override { ruler = t; }
    QString operatorText() override { return QStringLiteral("OP1"); }
    QString setupOperator() override { return QStringLiteral("RUNSET"); }
    QString contactCount() override { return count; }
    QString contestName() override { return contest; }
    QString digitalMode() override { return QStringLiteral(" PSK31 "); }
    void setTransmitLamp(bool on) override { lamp = on; }
    QString sendBoxText() override { return sendBox; }
    void setSendBoxText(const QString& t) override { sendBox = t; }
    bool runMarkShown() override { return runMark; }
    bool searchMarkShown() override { return searchMark; }
    void setRunMark(bool s) override
    {
        runMark = s;
        log << QStringLiteral("run mark %1").arg(s);
    }
    void setSearchMark(bool s) override
    {
        searchMark = s;
        log << QStringLiteral("s&p mark %1").arg(s);
    }
    QString text(Field f) override { return fields.value(f); }
    void setText(Field f, const QString& t) override
    {
        fields[f] = t;
        if (f == Field::Col7)
            QsoCols[7] = t;
        if (f == Field::Col10)
            QsoCols[10] = t;
        if (f == Field::Col11)
            QsoCols[11] = t;
    }
    void focus(Field f) override { log << QStringLiteral("focus %1").arg(int(f)); }
    void selectAll(Field f) override { log << QStringLiteral("select %1").arg(int(f)); }
    void focusEntry() override {}
    QString col7Caption() override { return caption7; }
    void showDupe(const QString& t) override { log << QStringLiteral("dupe label ") + t; }
    void beep() override { log << QStringLiteral("beep"); }
    bool sprintBoxTicked() override { return sprintBox; }
    void showNotice(const QString& t) override { log << QStringLiteral("notice ") + t; }
    void setSpeechButton(bool on) override { log << QStringLiteral("speech button %1").arg(on); }
    bool localAudio() override { return audioPtt; }
    void speak(const QString& t) override { log << QStringLiteral("speak ") + t; }
    bool rigShown() override { return rig; }
    QString rigFrequency() override { return rigFreq; }
    QString rigMode() override { return QStringLiteral(" USB "); }
    void vfoA() override { log << QStringLiteral("VFO A"); }
    void vfoB() override { log << QStringLiteral("VFO B"); }
    void refreshMaps() override {}
    void setBand() override { log << QStringLiteral("SetBand"); }
    void findPre(const QString& stage) override { log << QStringLiteral("FindPre[%1]").arg(stage); }
    void findDupe(QString& call, const QString& band, QString& mode) override
    {
        log << QStringLiteral("FindDupe %1 %2 [%3]").arg(call, band, mode);
        call = dupeAnswer;
    }
    void countContact() override { log << QStringLiteral("count"); }
    void checkMoreS() override { log << QStringLiteral("CheckMoreS"); }
    void calcIt(QString& t) override
    {
        (void)t;
        log << QStringLiteral("CalcIt");
    }
    void saveIt() override { log << QStringLiteral("SaveIt"); }
    bool refusedCall() override { return false; }
    QString insertTag(const QString& m, const QString& call) override
    {
        QString r = m;
        r.replace(QLatin1String("<CALL>"), call.isEmpty() ? fields.value(Field::Call) : call);
        return r;
    }
    void sendBoth(const QString& m) override { log << QStringLiteral("both ") + m; }
    void sendVoice(const QString& m) override { log << QStringLiteral("voice ") + m; }
    void sendSynth(QString& m) override { log << QStringLiteral("synth ") + m; }
    void sendRtty(const QString& m) override { log << QStringLiteral("rtty ") + m; }
    void keyChar(int code) override
    {
        keyed += QChar(code);
        ptt << QString(PttStartFlag ? "+" : "") + QString(PttEndFlag ? "-" : "");
        PttStartFlag = PttEndFlag = 0;
        if (onKey)
            onKey(code);
    }
    void soundChar(int code) override { sounded += QChar(code); }
    void doEvents() override {}
    double secondsOfDay() override { return clock += 0.25; }
    double monotonicSeconds() override { return mono += 0.5; }
    void silence() override { log << QStringLiteral("silence"); }
    void makeSound() override { log << QStringLiteral("make sound"); }
    void reply() override { log << QStringLiteral("reply"); }
    void practiceMode() override { log << QStringLiteral("practice mode"); }
    void playAnsweredCaller(double rate, bool pileUp) override
    {
        log << QStringLiteral("play caller %1 %2").arg(rate).arg(pileUp);
    }
    double random() override { return rnd; }

    bool saw(const QString& entry) const { return log.contains(entry); }
    bool sawPrefix(const QString& prefix) const
    {
        for (const QString& e : log)
            if (e.startsWith(prefix))
                return true;
        return false;
    }
};

class SequencerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QsoCols.fill(QString());
        FKeyMessage(2) = QStringLiteral("CQ TEST");
        FKeyMessage(3) = QStringLiteral("TU <CALL>");
        FKeyMessage(8) = QStringLiteral("DE W1AW");
        FKeyMessage(9) = QStringLiteral("<CALL> 5NN 14");
        CurBand = QStringLiteral("20");
        CurrentFreq.clear();
        runMode();
    }
    void runMode()
    {
        RunOn = kTrue;
        SandPOn = kFalse;
        h.runMark = true;
        h.searchMark = false;
    }
    void searchMode()
    {
        RunOn = kFalse;
        SandPOn = kTrue;
        h.runMark = false;
        h.searchMark = true;
    }
    void step(int index)
    {
        auto i = static_cast<int16_t>(index);
        sequencer::TDBChange(i, h);
    }
    // A contest that logs at column 7 (the exchange after the report).
    void columnSevenContest()
    {
        Col7A = kTrue;
        Col10A = Col11A = Col12A = kFalse;
        AdvanceCol = 7;
    }
    void typed(const char* call, const char* report = "599", const char* col7 = "14")
    {
        h.fields[Field::Call] = QString::fromLatin1(call);
        h.fields[Field::HisRst] = QString::fromLatin1(report);
        h.fields[Field::Col7] = QString::fromLatin1(col7);
        QsoCols[4] = QString::fromLatin1(call);
    }

    FakeHost h;
};

// ---- New entry -----------------------------------------------------------------------

TEST_F(SequencerTest, NewEntryTakesItsModeFromTheKeyerBoxesAndItsFrequencyFromTheBand)
{
    struct Case
    {
        QSet<Box> boxes;
        const char* band;
        const char* mode;
        const char* freq;
    };
    const Case cases[] = {
        {{Box::CwKeyer}, "20", "CW", "14020"},
        {{Box::VoiceKeyer, Box::CwKeyer}, "40", "PH", "7250"},
        {{Box::Rtty}, "80", "PSK31", "3700"},
        {{Box::Synth}, "160", "PH", "1920"},
        {{}, "10", "PH", "28300"},
        {{Box::CwKeyer}, "30", "CW", ""}, // no default frequency on 30 m
    };
    for (const Case& c : cases) {
        QsoCols.fill(QString());
        CurrentFreq.clear();
        h.boxes = c.boxes;
        CurBand = QString::fromLatin1(c.band);
        h.log.clear();
        step(4);
        EXPECT_EQ(QsoCols[3], QString::fromLatin1(c.mode)) << c.band;
        EXPECT_EQ(QsoCols[2], QString::fromLatin1(c.freq)) << c.band;
        EXPECT_EQ(CurrentFreq, QString::fromLatin1(c.freq)) << c.band;
        EXPECT_EQ(QsoCols[1], QString::fromLatin1(c.band));
        EXPECT_TRUE(h.saw(QStringLiteral("SetBand")));
    }
}

TEST_F(SequencerTest, NewEntryNumbersTheContactAndNamesTheContestOnlyForTheFirstThree)
{
    h.count = QStringLiteral("2");
    QsoCols[21].clear();
    step(4);
    EXPECT_EQ(QsoCols[0], QStringLiteral(" 3"));
    EXPECT_EQ(QsoCols[21], QStringLiteral("CQ WW DX@R"));
    EXPECT_EQ(QsoCols[20], QStringLiteral("OP1"));
    EXPECT_EQ(QsoCols[9], QStringLiteral("-1"));
    EXPECT_EQ(QsoCols[5], QStringLiteral("12:34:56"));
    EXPECT_EQ(QsoCols[13], QStringLiteral("03/07/2024"));
    // The ruler shows the number of the contact now begun, not the one the
    // entry before left behind.
    h.count = QStringLiteral("3");
    QsoCols[21].clear();
    step(4);
    EXPECT_EQ(QsoCols[0], QStringLiteral(" 4"));
    EXPECT_TRUE(QsoCols[21].isEmpty());
    EXPECT_TRUE(h.ruler.startsWith(QStringLiteral(" 4"))) << h.ruler.toStdString();
    EXPECT_EQ(h.ruler.size(), QStringLiteral("  Nr  Call").size());
}

// The new number takes the place of every digit of the one shown, whether
// that one was written with the blank of its sign (" 14", as a new entry
// numbers) or without ("14", as a save numbers), and leaves the caption's
// words where they were.
TEST(SequencerRulerTest, TheNewNumberTakesThePlaceOfEveryDigitOfTheOneShown)
{
    struct Case
    {
        const char* ruler;
        const char* number;
        const char* shown;
    };
    const Case cases[] = {
        {"  Nr  Call", " 3", " 3Nr  Call"}, {" 14 Call", " 1", " 1 Call"}, {"14 Call", " 1", " 1 Call"},
        {"123 Call", "7", "7 Call"},         {"9 Call", "10", "10Call"},    {"", " 1", " 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sequencer::rulerWithEntryNumber(QString::fromLatin1(c.ruler), QString::fromLatin1(c.number)),
                  QString::fromLatin1(c.shown))
            << c.ruler << " / " << c.number;
}

TEST_F(SequencerTest, NewEntryKeepsAFrequencyAlreadyThereAndTakesTheRigsWhenShown)
{
    h.rig = true;
    h.rigFreq = QStringLiteral("14025.00");
    h.boxes = {Box::CwKeyer};
    step(4);
    EXPECT_EQ(QsoCols[2], QStringLiteral("14025.00"));
    EXPECT_EQ(CurrentFreq, QStringLiteral("14020"));
    QsoCols[2] = QStringLiteral("7010");
    h.log.clear();
    step(4);
    EXPECT_EQ(QsoCols[2], QStringLiteral("7010"));
    EXPECT_FALSE(h.saw(QStringLiteral("SetBand")));
}

TEST_F(SequencerTest, NewEntryStartsOnlyFromAnEmptyCallOfAnActiveEntryReachedByKey)
{
    struct Case
    {
        const char* call;
        bool marks;
        bool click;
    };
    const Case cases[] = {{"W1AW", true, false}, {"", false, false}, {"", true, true}};
    for (const Case& c : cases) {
        QsoCols.fill(QString());
        EntryActive = kFalse;
        h.fields[Field::Call] = QString::fromLatin1(c.call);
        h.runMark = c.marks;
        ClickFocus = c.click ? kTrue : kFalse;
        step(4);
        EXPECT_TRUE(QsoCols[0].isEmpty()) << c.call << c.marks << c.click;
        EXPECT_TRUE(QsoCols[3].isEmpty());
        // The common end ran.
        EXPECT_FALSE(ClickFocus);
    }
}

TEST_F(SequencerTest, NewEntryArmsThePileUpOnlyInPracticeWithThePileUpBox)
{
    h.boxes = {Box::Practice};
    step(4);
    EXPECT_FALSE(PracticeState.PileUpOn);
    h.boxes = {Box::Practice, Box::PileUp};
    step(4);
    EXPECT_TRUE(PracticeState.PileUpOn);
}

// ---- Dupe test -------------------------------------------------------------------------

TEST_F(SequencerTest, DupeTestMarksTheDupeAndReturnsWithoutTheCommonEnd)
{
    h.fields[Field::Call] = QStringLiteral("W1AW");
    QsoCols[1] = QStringLiteral("20");
    ClickFocus = kTrue;
    StopSend = kTrue;
    step(5);
    EXPECT_TRUE(h.saw(QStringLiteral("FindDupe W1AW 20 []")));
    EXPECT_FALSE(h.sawPrefix(QStringLiteral("dupe label")));
    EXPECT_EQ(QsoCols[5], QStringLiteral("12:34:56"));
    EXPECT_TRUE(ClickFocus);
    EXPECT_TRUE(StopSend);

    h.dupeAnswer = QStringLiteral("17");
    SpeechOn = kTrue;
    step(5);
    EXPECT_TRUE(h.saw(QStringLiteral("dupe label DUPE W/17")));
    EXPECT_TRUE(h.saw(QStringLiteral("speak DUPE W/17")));
    EXPECT_TRUE(QsoCols[5].isEmpty());
    EXPECT_EQ(QsoCols[22], QStringLiteral("True"));
    // The cursor is left where the call field's Enter puts it for any call:
    // the dupe is not held in its call field.
    EXPECT_FALSE(h.sawPrefix(QStringLiteral("focus")));
    EXPECT_FALSE(h.saw(QStringLiteral("select %1").arg(int(Field::Call))));
    EXPECT_TRUE(ClickFocus);
}

TEST_F(SequencerTest, DupeTestHandsTheModeOnlyInTheContestsThatCountIt)
{
    const struct
    {
        const char* contest;
        const char* mode;
    } cases[] = {{"Hawaii QSO Party", "USB"}, {"PODXS 070 31 FLAVORS", " PSK31 "}, {"CQ WW DX", ""}};
    for (const auto& c : cases) {
        h.log.clear();
        h.contest = QString::fromLatin1(c.contest);
        h.fields[Field::Call] = QStringLiteral("K1ABC");
        step(5);
        EXPECT_TRUE(h.saw(QStringLiteral("FindDupe K1ABC  [%1]").arg(QString::fromLatin1(c.mode)))) << c.contest;
    }
}

// ---- Report step ------------------------------------------------------------------------

TEST_F(SequencerTest, ReportStepKeysTheExchangeBetweenTwoBlanksWithPttAroundEveryCharacter)
{
    h.boxes = {Box::CwKeyer};
    h.fields[Field::Call] = QStringLiteral("DL1ABC");
    step(7);
    EXPECT_EQ(h.keyed, QStringLiteral(" DL1ABC 5NN 14 "));
    EXPECT_TRUE(h.saw(QStringLiteral("FindPre[FIRST]")));
    // PTT on before the lead-in; on and off around every character after it.
    ASSERT_EQ(h.ptt.size(), h.keyed.size());
    EXPECT_EQ(h.ptt.first(), QStringLiteral("+"));
    for (int i = 1; i < h.ptt.size(); ++i)
        EXPECT_EQ(h.ptt[i], QStringLiteral("+-")) << i;
    EXPECT_EQ(LastMsg, QStringLiteral("DL1ABC 5NN 14"));
    EXPECT_FALSE(h.lamp);

    // With local audio the transmitter is released by the audio's end instead.
    h.keyed.clear();
    h.ptt.clear();
    h.audioPtt = true;
    step(7);
    for (int i = 1; i < h.ptt.size(); ++i)
        EXPECT_EQ(h.ptt[i], QStringLiteral("+")) << i;
}

TEST_F(SequencerTest, ReportStepSendsTheSearchAndPounceMessageInSearchAndPounce)
{
    searchMode();
    h.boxes = {Box::CwKeyer};
    h.fields[Field::Call] = QStringLiteral("DL1ABC");
    step(7);
    EXPECT_EQ(h.keyed, QStringLiteral(" DE W1AW "));
}

TEST_F(SequencerTest, ReportStepRoutesTheExchangeByTheTickedBoxes)
{
    struct Case
    {
        QSet<Box> boxes;
        const char* sent;
        const char* keyed;
    };
    const Case cases[] = {
        {{Box::VoiceKeyer, Box::Synth}, "both DL1ABC 5NN 14", ""},
        {{Box::VoiceKeyer, Box::CwKeyer}, "voice DL1ABC 5NN 14", ""},
        {{Box::Rtty, Box::Synth}, "rtty DL1ABC 5NN 14", ""},
        {{Box::Synth}, "synth DL1ABC 5NN 14", ""},
        {{Box::CwKeyer}, "", " DL1ABC 5NN 14 "},
        {{}, "", ""},
    };
    for (const Case& c : cases) {
        h.log.clear();
        h.keyed.clear();
        h.boxes = c.boxes;
        h.fields[Field::Call] = QStringLiteral("DL1ABC");
        MessageText.clear();
        step(7);
        QStringList sends;
        for (const QString& e : h.log)
            if (e.startsWith(QLatin1String("both")) || e.startsWith(QLatin1String("voice")) ||
                e.startsWith(QLatin1String("rtty")) || e.startsWith(QLatin1String("synth")))
                sends << e;
        EXPECT_EQ(sends.join(QLatin1Char('|')), QString::fromLatin1(c.sent)) << c.sent;
        EXPECT_EQ(h.keyed, QString::fromLatin1(c.keyed)) << c.sent;
    }
    // The synthesiser alone leaves the first word for the speech window.
    EXPECT_EQ(MessageText, QString()); // the last case sent nothing
    h.boxes = {Box::Synth};
    step(7);
    EXPECT_EQ(MessageText, QStringLiteral("DL1ABC"));
}

TEST_F(SequencerTest, AnFKeyMessageAlreadySentLeavesOnlyTheClosingBlankButTheContactIsStillLogged)
{
    columnSevenContest();
    FkeySentInEntry = kTrue;
    h.boxes = {Box::CwKeyer};
    typed("DL1ABC");
    step(7);
    EXPECT_EQ(h.keyed, QStringLiteral(" "));
    step(8);
    EXPECT_EQ(h.keyed, QStringLiteral(" "));
    EXPECT_TRUE(h.saw(QStringLiteral("SaveIt")));

    h.log.clear();
    h.boxes = {Box::VoiceKeyer};
    step(7);
    step(8);
    EXPECT_FALSE(h.sawPrefix(QStringLiteral("voice")));
    EXPECT_TRUE(h.saw(QStringLiteral("SaveIt")));
}

TEST_F(SequencerTest, EscInTheSendBoxStopsTheReportTextWithoutTheClosingBlank)
{
    h.boxes = {Box::CwKeyer};
    h.fields[Field::Call] = QStringLiteral("DL1ABC");
    h.onKey = [this](int code) {
        if (code == 'L')
            h.sendBox = QStringLiteral("ESC");
    };
    step(7);
    EXPECT_EQ(h.keyed, QStringLiteral(" DL"));
    EXPECT_TRUE(h.sendBox.isEmpty());
    EXPECT_FALSE(h.lamp);
}

TEST_F(SequencerTest, MyRstColumnWithAutoReportFillsTheReportsAndConfirmsColumnSevenInTheSameCall)
{
    h.caption7 = QStringLiteral("MyRST");
    AutoRSTOn = kTrue;
    DefaultMyRst = QStringLiteral("599");
    Col7A = Col10A = kTrue;
    AdvanceCol = 10;
    h.boxes = {Box::CwKeyer};
    h.fields[Field::Call] = QStringLiteral("dl1abc");
    step(7);
    EXPECT_EQ(h.fields[Field::Col7], QStringLiteral("599"));
    EXPECT_EQ(h.fields[Field::HisRst], QStringLiteral("599"));
    EXPECT_EQ(h.fields[Field::MyRst], QStringLiteral("599"));
    EXPECT_EQ(h.keyed, QStringLiteral(" DL1ABC 5NN 14 "));
    // The column 7 step followed: counted, marked and on to column 10.
    EXPECT_TRUE(h.saw(QStringLiteral("count")));
    EXPECT_EQ(QsoCols[9], QStringLiteral("0"));
    EXPECT_EQ(EntryColumn, 7);
    EXPECT_FALSE(h.saw(QStringLiteral("SaveIt")));
    EXPECT_EQ(h.log.count(QStringLiteral("focus %1").arg(int(Field::Col10))), 2);
}

TEST_F(SequencerTest, ReportStepMovesTheMapPlotBackWhenTheLookUpLeftAPrefixMark)
{
    QsoCols[14] = QStringLiteral(" W1 ");
    MarkerIndex = 241;
    step(7);
    EXPECT_EQ(MarkerIndex, 1);
    MarkerIndex = 240;
    step(7);
    EXPECT_EQ(MarkerIndex, 240);
}

// ---- Column steps and the logging step -------------------------------------------------------

TEST_F(SequencerTest, RunContactAtColumnSevenIsClosedScoredAndStored)
{
    columnSevenContest();
    h.boxes = {Box::CwKeyer};
    typed("DL1ABC", "599", "14");
    WorkingDupe = kTrue;
    CurrentFreq = QStringLiteral("14020");
    step(8);
    EXPECT_EQ(h.keyed, QStringLiteral(" TU DL1ABC"));
    EXPECT_EQ(QsoCols[22], QStringLiteral("True"));
    EXPECT_EQ(QsoCols[9], QStringLiteral("0"));
    EXPECT_EQ(QsoCols[2], QStringLiteral("14020"));
    const qsizetype calc = h.log.indexOf(QStringLiteral("CalcIt"));
    const qsizetype more = h.log.indexOf(QStringLiteral("CheckMoreS"));
    const qsizetype save = h.log.indexOf(QStringLiteral("SaveIt"));
    EXPECT_TRUE(more >= 0 && more < calc && calc < save);
    EXPECT_TRUE(h.saw(QStringLiteral("FindPre[ ]")));
    EXPECT_FALSE(h.lamp);
}

TEST_F(SequencerTest, ColumnSevenStepNeedsTextAndAnActiveEntryReachedByKey)
{
    columnSevenContest();
    h.boxes = {Box::CwKeyer};
    typed("DL1ABC", "599", "");
    step(8);
    EXPECT_EQ(h.log.count(QStringLiteral("beep")), 1);
    EXPECT_FALSE(h.saw(QStringLiteral("CalcIt")));
    EXPECT_TRUE(h.keyed.isEmpty());

    h.log.clear();
    typed("DL1ABC", "599", "14");
    ClickFocus = kTrue;
    step(8);
    EXPECT_FALSE(h.saw(QStringLiteral("CalcIt")));
    EXPECT_FALSE(h.saw(QStringLiteral("SaveIt")));
    EXPECT_FALSE(ClickFocus);
}

// The power an ARRL DX station sends is kept as copied ("KW"), not turned
// into a number of watts.
TEST_F(SequencerTest, PowerWordsAreKeptAsCopiedInTheArrlDxContest)
{
    const struct
    {
        const char* contest;
        int index;
        Field field;
        const char* typed;
    } cases[] = {
        {"ARRL DX CONTEST CW", 8, Field::Col7, "KW"},
        {"ARRL DX CONTEST CW", 8, Field::Col7, "K"},
        {"ARRL DX CONTEST DX CW", 11, Field::Col10, "KW"},
        {"ARRL DX CONTEST DX CW", 8, Field::Col7, "100"},
    };
    Col7A = Col10A = kTrue;
    AdvanceCol = 12;
    for (const auto& c : cases) {
        h.contest = QString::fromLatin1(c.contest);
        h.fields[c.field] = QString::fromLatin1(c.typed);
        step(c.index);
        EXPECT_EQ(h.fields[c.field], QString::fromLatin1(c.typed)) << c.contest << " " << c.typed;
    }
}

TEST_F(SequencerTest, LoggingWithAnEmptyReportScoresButDoesNotStore)
{
    columnSevenContest();
    typed("DL1ABC", "", "14");
    step(8);
    EXPECT_TRUE(h.saw(QStringLiteral("CalcIt")));
    EXPECT_FALSE(h.saw(QStringLiteral("SaveIt")));
}

TEST_F(SequencerTest, ColumnElevenIsScoredAndStoredAlsoFromAClickOrWithoutAnEntry)
{
    Col7A = Col10A = Col11A = kTrue;
    AdvanceCol = 11;
    typed("DL1ABC", "599", "14");
    h.fields[Field::Col11] = QStringLiteral("ab");
    h.runMark = false;
    EntryActive = kFalse;
    ClickFocus = kTrue;
    h.boxes = {Box::CwKeyer};
    step(12);
    EXPECT_TRUE(h.saw(QStringLiteral("SaveIt")));
    // Without an active entry nothing is sent and the column keeps its case.
    EXPECT_TRUE(h.keyed.isEmpty());
    EXPECT_EQ(h.fields[Field::Col11], QStringLiteral("ab"));
}

TEST_F(SequencerTest, ExchangeColumnsMoveTheCursorOnUntilTheLastColumn)
{
    Col7A = Col10A = Col11A = Col12A = kTrue;
    AdvanceCol = 12;
    typed("DL1ABC");
    h.fields[Field::Col10] = QStringLiteral("a");
    h.fields[Field::Col11] = QStringLiteral("b");
    const struct
    {
        int index;
        Field next;
    } cases[] = {{8, Field::Col10}, {11, Field::Col11}, {12, Field::Col12}};
    for (const auto& c : cases) {
        h.log.clear();
        step(c.index);
        EXPECT_TRUE(h.saw(QStringLiteral("focus %1").arg(int(c.next)))) << c.index;
        EXPECT_TRUE(h.saw(QStringLiteral("select %1").arg(int(c.next)))) << c.index;
        EXPECT_FALSE(h.saw(QStringLiteral("SaveIt")));
    }
    EXPECT_EQ(h.fields[Field::Col10], QStringLiteral("A"));
    // In practice the text of the next column is not selected.
    h.boxes = {Box::Practice};
    h.log.clear();
    step(11);
    EXPECT_FALSE(h.sawPrefix(QStringLiteral("select")));
}

TEST_F(SequencerTest, StopRequestDuringTheClosingTextSkipsScoringAndStoring)
{
    Col7A = Col10A = kTrue;
    AdvanceCol = 10;
    SprintMode = kTrue;
    h.boxes = {Box::CwKeyer};
    typed("DL1ABC");
    h.fields[Field::Col10] = QStringLiteral("5");
    h.onKey = [](int code) {
        if (code == 'T')
            StopSend = kTrue;
    };
    step(11);
    EXPECT_EQ(h.keyed, QStringLiteral(" T"));
    EXPECT_FALSE(h.saw(QStringLiteral("CalcIt")));
    EXPECT_FALSE(h.saw(QStringLiteral("SaveIt")));
    // The sprint switch of column 10 had already happened; the common end ran.
    EXPECT_TRUE(SandPOn);
    EXPECT_FALSE(StopSend);
    EXPECT_FALSE(h.lamp);
}

TEST_F(SequencerTest, ColumnTenPutsTheCorrectedCallBeforeTheClosingMessage)
{
    Col7A = Col10A = kTrue;
    AdvanceCol = 10;
    h.boxes = {Box::CwKeyer};
    typed("DL1ABD");
    h.fields[Field::Col10] = QStringLiteral("5");
    FKeyMessage(3) = QStringLiteral("TU");
    CallAndReportFilled = kTrue;
    CallOnLeave = QStringLiteral("DL1ABD");
    step(11);
    EXPECT_EQ(h.keyed, QStringLiteral(" DL1ABD TU"));
    EXPECT_FALSE(CallAndReportFilled);
    // A message with the call in it needs no prefix.
    FKeyMessage(3) = QStringLiteral("TU <CALL>");
    CallAndReportFilled = kTrue;
    h.keyed.clear();
    step(11);
    EXPECT_EQ(h.keyed, QStringLiteral(" TU DL1ABD"));
}

TEST_F(SequencerTest, GridCorrectedCallPrecedesTheClosingMessageOnce)
{
    columnSevenContest();
    h.boxes = {Box::CwKeyer};
    typed("DL1ABC");
    FKeyMessage(3) = QStringLiteral("TU");
    GridCallCorrected = kTrue;
    step(8);
    EXPECT_EQ(h.keyed, QStringLiteral(" DL1ABC TU"));
    EXPECT_FALSE(GridCallCorrected);
}

TEST_F(SequencerTest, ClosingMessageGoesByEachRouteAtEachLastColumn)
{
    struct Case
    {
        QSet<Box> boxes;
        const char* sent;
        const char* keyed;
    };
    const Case cases[] = {
        // The other routes expand the message's tags themselves.
        {{Box::VoiceKeyer}, "voice TU <CALL>", ""},
        {{Box::Synth}, "synth TU <CALL>", ""},
        {{Box::Synth, Box::VoiceKeyer}, "both TU <CALL>", ""},
        {{Box::Rtty}, "rtty TU <CALL>", ""},
        {{Box::CwKeyer}, "", " TU DL1ABC"},
        {{}, "", ""},
    };
    Col7A = Col10A = Col11A = Col12A = kTrue;
    for (int last : {7, 10, 11, 12}) {
        AdvanceCol = static_cast<int16_t>(last);
        for (const Case& c : cases) {
            h.log.clear();
            h.keyed.clear();
            h.boxes = c.boxes;
            typed("DL1ABC");
            for (Field f : {Field::Col10, Field::Col11, Field::Col12})
                h.fields[f] = QStringLiteral("X");
            step(last == 7 ? 8 : last + 1);
            QStringList sends;
            for (const QString& e : h.log)
                if (e.startsWith(QLatin1String("both")) || e.startsWith(QLatin1String("voice")) ||
                    e.startsWith(QLatin1String("rtty")) || e.startsWith(QLatin1String("synth")))
                    sends << e;
            EXPECT_EQ(sends.join(QLatin1Char('|')), QString::fromLatin1(c.sent)) << last << " " << c.sent;
            EXPECT_EQ(h.keyed, QString::fromLatin1(c.keyed)) << last;
            EXPECT_TRUE(h.saw(QStringLiteral("SaveIt"))) << last;
        }
    }
}

TEST_F(SequencerTest, ColumnTenWaitForColumnElevenIsBounded)
{
    Col7A = Col10A = Col11A = kTrue;
    AdvanceCol = 11;
    h.boxes = {Box::Rtty};
    h.fields[Field::Col11] = QStringLiteral("PETER");
    QsoCols[11] = QStringLiteral("PETER");
    ClickFocus = kTrue;
    step(11);
    // The wait gave up and the step ended through the common end.
    EXPECT_GE(h.mono, sequencer::Column11WaitLimitSeconds);
    EXPECT_FALSE(ClickFocus);
}

// ---- Sprint switch -------------------------------------------------------------------------

TEST_F(SequencerTest, SprintSwitchSwapsTheModeAtEachLoggedContact)
{
    struct Case
    {
        int last;
        bool sprintBox;
        bool swaps;
        bool notice;
    };
    const Case cases[] = {
        {7, true, true, true},
        {7, false, false, false},
        {10, false, true, false},
        {11, false, true, false},
        {12, true, true, false},
    };
    SprintMode = kTrue;
    SpeechSetting = kTrue;
    Col7A = Col10A = Col11A = Col12A = kTrue;
    for (const Case& c : cases) {
        runMode();
        NoticeTicks = 0;
        AdvanceCol = static_cast<int16_t>(c.last);
        h.sprintBox = c.sprintBox;
        h.log.clear();
        typed("DL1ABC");
        for (Field f : {Field::Col10, Field::Col11, Field::Col12})
            h.fields[f] = QStringLiteral("X");
        SpeechOn = kTrue;
        step(c.last == 7 ? 8 : c.last + 1);
        EXPECT_EQ(SandPOn != 0, c.swaps) << c.last;
        EXPECT_EQ(RunOn != 0, !c.swaps) << c.last;
        EXPECT_EQ(h.saw(QStringLiteral("s&p mark 1")), c.swaps) << c.last;
        EXPECT_EQ(h.saw(QStringLiteral("notice SPRINT MODE click Sprint for OFF")), c.notice) << c.last;
        // Speech is off for the closing message only; the operator's setting comes back.
        EXPECT_EQ(h.saw(QStringLiteral("speech button 0")), c.swaps) << c.last;
        EXPECT_TRUE(SpeechOn) << c.last;
    }
    // From S&P the next contact goes back to RUN, through VFO A with two VFOs.
    So2vMode = kTrue;
    searchMode();
    AdvanceCol = 10;
    h.log.clear();
    step(11);
    EXPECT_TRUE(RunOn);
    EXPECT_TRUE(h.saw(QStringLiteral("VFO A")));
}

// ---- CQ-zone points -------------------------------------------------------------------------

TEST_F(SequencerTest, CqZonePointsComeFromTheTableWithTheBandFactorsForForeignContacts)
{
    UseCQTable = kTrue;
    EntryActive = kTrue;
    PutCell = 33;
    OwnAreaCode = QStringLiteral("K");
    QSOMult = kTrue;
    QSOPoints2 = 2;
    QSOPoints8 = 3;
    CqZonePoints[3] = QStringLiteral("3");
    CqZonePoints[40] = QStringLiteral("7");
    struct Case
    {
        int column;
        const char* zone;
        const char* band;
        const char* prefix;
        const char* points;
        bool rules;
    };
    const Case cases[] = {
        {11, "3", "20", "DL", " 6", true},
        {12, "3", "80", "DL", " 9", false},
        {11, "3", "20", "K", "3", false},   // own country: the table value alone
        {11, "41", "20", "DL", "old", false}, // no zone 41
        {11, "", "20", "DL", "old", false},
        {11, "40", "6", "DL", "7", true}, // no factor for 6 m
        {11, "2.5", "20", "DL", " 4", true}, // a half goes to the even zone
        {11, "3.5", "20", "DL", " 8", true},
    };
    CqZonePoints[2] = QStringLiteral("2");
    CqZonePoints[4] = QStringLiteral("4");
    for (const Case& c : cases) {
        h.log.clear();
        QsoCols[8] = QStringLiteral("old");
        QsoCols[size_t(c.column)] = QString::fromLatin1(c.zone);
        QsoCols[1] = QString::fromLatin1(c.band);
        QsoCols[33] = QString::fromLatin1(c.prefix);
        sequencer::cqZonePoints(c.column, h);
        EXPECT_EQ(QsoCols[8], QString::fromLatin1(c.points)) << c.zone << " " << c.band;
        EXPECT_EQ(h.saw(QStringLiteral("CalcIt")), c.rules) << c.zone << " " << c.band;
    }
}

TEST_F(SequencerTest, CqZonePointsRuleNeedsTheTableAndAnActiveEntry)
{
    PutCell = 33;
    QsoCols[11] = QStringLiteral("3");
    CqZonePoints[3] = QStringLiteral("3");
    for (bool table : {false, true}) {
        UseCQTable = table ? kTrue : kFalse;
        EntryActive = table ? kFalse : kTrue;
        QsoCols[8] = QStringLiteral("old");
        sequencer::cqZonePoints(11, h);
        EXPECT_EQ(QsoCols[8], QStringLiteral("old"));
    }
}

// ---- Practice hooks ----------------------------------------------------------------------------

TEST_F(SequencerTest, ReportStepAnswersTheFirstWaitingCallerThatHoldsTheTypedCall)
{
    struct Case
    {
        const char* typed;
        const char* answered;
        const char* second;
        const char* third;
    };
    const Case cases[] = {
        {"dl1", "DL1ABC", "", "DL1XYZ"},
        {"XY", "DL1XYZ", "DL1ABC", ""},
        {"G4", "", "DL1ABC", "DL1XYZ"},
    };
    h.boxes = {Box::Practice, Box::CwKeyer};
    for (const Case& c : cases) {
        PracticeState = {};
        PracticeState.SecondCaller.Call = QStringLiteral("DL1ABC");
        PracticeState.SecondCaller.PlaybackRate = 44100;
        PracticeState.ThirdCaller.Call = QStringLiteral("DL1XYZ");
        PracticeState.ThirdCaller.PlaybackRate = 40000;
        PracticeState.WaitingVolume = -500;
        h.fields[Field::Call] = QString::fromLatin1(c.typed);
        h.log.clear();
        h.keyed.clear();
        step(7);
        EXPECT_EQ(PracticeState.MainCaller.Call, QString::fromLatin1(c.answered)) << c.typed;
        EXPECT_EQ(PracticeState.SecondCaller.Call, QString::fromLatin1(c.second)) << c.typed;
        EXPECT_EQ(PracticeState.ThirdCaller.Call, QString::fromLatin1(c.third)) << c.typed;
        EXPECT_EQ(h.sawPrefix(QStringLiteral("play caller")), QString::fromLatin1(c.answered) != QString()) << c.typed;
        // The exchange goes out in every case, and the caller replies.
        EXPECT_FALSE(h.keyed.isEmpty());
        EXPECT_TRUE(h.saw(QStringLiteral("reply")));
    }
    EXPECT_EQ(PracticeState.MainCaller.Call, QString());
}

TEST_F(SequencerTest, PractisingWithNoiseMutesAroundTheSequencersTransmissions)
{
    columnSevenContest();
    typed("DL1ABC");
    h.boxes = {Box::Practice, Box::CwKeyer};
    step(7);
    step(8);
    EXPECT_FALSE(h.saw(QStringLiteral("silence")));
    EXPECT_FALSE(h.saw(QStringLiteral("make sound")));
    EXPECT_TRUE(PracticeState.SavePending);
    EXPECT_TRUE(h.saw(QStringLiteral("practice mode")));
    // Practice sounds CW instead of keying it while noise is on.
    h.boxes = {Box::Practice, Box::Qrn, Box::CwKeyer};
    h.log.clear();
    h.keyed.clear();
    step(7);
    EXPECT_TRUE(h.saw(QStringLiteral("silence")));
    EXPECT_TRUE(h.saw(QStringLiteral("make sound")));
    EXPECT_EQ(h.sounded, QStringLiteral("DL1ABC 5NN 14"));
    EXPECT_EQ(h.keyed, QStringLiteral(" ")); // only the closing blank
}

TEST_F(SequencerTest, ColumnTenLeavesTheNoiseMutedAfterAboutOneContactInFour)
{
    Col7A = Col10A = kTrue;
    AdvanceCol = 10;
    h.boxes = {Box::Practice, Box::Qrn, Box::CwKeyer};
    for (const auto& [rnd, restored] : {std::pair{0.0, false}, std::pair{0.25, true}, std::pair{0.99, true}}) {
        h.rnd = rnd;
        h.log.clear();
        typed("DL1ABC");
        h.fields[Field::Col10] = QStringLiteral("5");
        step(11);
        EXPECT_EQ(h.saw(QStringLiteral("make sound")), restored) << rnd;
        EXPECT_TRUE(h.saw(QStringLiteral("practice mode")));
    }
}

TEST_F(SequencerTest, RttyPracticeRepliesAfterTheOneSecondWaitAndEndsTheCall)
{
    h.boxes = {Box::Practice, Box::Rtty};
    h.fields[Field::Call] = QStringLiteral("DL1ABC");
    ClickFocus = kFalse;
    StopSend = kTrue;
    const double before = h.clock;
    step(7);
    EXPECT_TRUE(h.saw(QStringLiteral("rtty DL1ABC 5NN 14")));
    EXPECT_TRUE(h.saw(QStringLiteral("reply")));
    EXPECT_GE(h.clock, before + 1);
    // No common end.
    EXPECT_TRUE(StopSend);
}

}  // namespace sequencertest
