// The Enter sequencer's steps, the messages they send through the keyer
// routes, the logging step with its sprint switch and CQ-zone points, and
// the practice hooks around them.
#include "entry/Sequencer.h"

#include "contest/definitions/ContestState.h"
#include "contest/definitions/EntryColumns.h"
#include "contest/lookup/LookupState.h"
#include "contest/scoring/ScoringState.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "maps/MapState.h"
#include "platform/Convert.h"
#include "rig/cat/RigState.h"
#include "sending/SendingState.h"
#include "speech/SpeechState.h"

#include <cmath>

namespace sequencer {

namespace {

// The contests with a rule of their own in the points of column 11: the
// memorial contest whose 80 and 10 m contacts with another continent count
// double, and the bonus station of the RTTY contest.
const QLatin1StringView MemorialContestWord{"HALVORSEN"};
const QLatin1StringView RttyBonusStation{"W6QVR"};

// The messages of one sequencer call: A closes the contact, B is the exchange.
struct Messages
{
    QString A;
    QString B;
};

// How a send ended: on, or stopped so that the call ends (through its
// common end, or at once without it).
enum class Flow { On, Stopped, EndNow };

bool practising(SeqHost& h) { return h.ticked(Box::Practice); }
bool qrnPractice(SeqHost& h) { return h.ticked(Box::Practice) && h.ticked(Box::Qrn); }
bool anyOfFour(SeqHost& h)
{
    return h.ticked(Box::Practice) || h.ticked(Box::CwKeyer) || h.ticked(Box::Synth) || h.ticked(Box::Rtty);
}
bool modeOn() { return RunOn || SandPOn; }

Field fieldOf(int column)
{
    switch (column) {
    case 7: return Field::Col7;
    case 10: return Field::Col10;
    case 11: return Field::Col11;
    default: return Field::Col12;
    }
}

bool columnUsed(int column)
{
    switch (column) {
    case 7: return Col7A != 0;
    case 10: return Col10A != 0;
    case 11: return Col11A != 0;
    default: return Col12A != 0;
    }
}

Messages chooseMessages(SeqHost& h)
{
    Messages m;
    if (RunOn) {
        m.A = FKeyMessage(3);
        m.B = FKeyMessage(9);
    } else {
        m.A = FKeyMessage(9);
        m.B = FKeyMessage(8);
    }
    if (GridCallCorrected)
        m.A = h.text(Field::Call) + QLatin1Char(' ') + m.A;
    return m;
}

void commonEnd(SeqHost& h)
{
    ClickFocus = 0;
    StopSend = 0;
    h.setTransmitLamp(false);
}

// The one-second wait of the RTTY practice route: it ends at its end time
// or when the clock passes midnight.
void oneSecond(SeqHost& h)
{
    const double end = h.secondsOfDay() + 1;
    for (double t = h.secondsOfDay(); t > 20 && t < end; t = h.secondsOfDay())
        h.doEvents();
}

// ---- Practice hooks ----------------------------------------------------------

// The typed call answers the first waiting caller whose call holds it.
void matchCaller(SeqHost& h)
{
    const QString typed = h.text(Field::Call).toUpper();
    PracticeStateRecord& ps = PracticeState;
    for (PracticeCaller* c : {&ps.SecondCaller, &ps.ThirdCaller}) {
        if (c->Call.isEmpty() || !c->Call.contains(typed))
            continue;
        if (c == &ps.ThirdCaller && ps.PileUpOn)
            StopSend = kTrue;
        ps.MainCaller.Call = c->Call;
        ps.MainCaller.SoundSpeed = 9;
        ps.MainCaller.State = c->State;
        ps.MainCaller.Section = c->Section;
        ps.MainCaller.Volume = ps.WaitingVolume;
        c->Call.clear();
        if (c == &ps.SecondCaller && ps.PileUpOn)
            StopSend = kTrue;
        h.playAnsweredCaller(c->PlaybackRate, ps.PileUpOn != 0);
        return;
    }
}

void practiceReply(SeqHost& h, bool lookUpFirst)
{
    if (h.ticked(Box::Qrn))
        h.makeSound();
    if (lookUpFirst && GridHF)
        h.findPre(QStringLiteral(" "));
    h.reply();
}

void practiceFollowUp(int column, SeqHost& h)
{
    if (!practising(h))
        return;
    if (column == 10) {
        const int r = static_cast<int>(std::floor(h.random() * 4 + 1));
        if (r >= 2 && h.ticked(Box::Qrn))
            h.makeSound();
    } else if (h.ticked(Box::Qrn)) {
        h.makeSound();
    }
    PracticeState.SavePending = kTrue;
    h.practiceMode();
}

void answerReset() { PracticeState.MainCaller.SoundSpeed = 0; }

void mute(SeqHost& h)
{
    if (qrnPractice(h))
        h.silence();
}

// ---- CW text ------------------------------------------------------------------

enum class Variant { Report, Column7, Column10, Column11, Column12 };

Variant variantOf(int column)
{
    switch (column) {
    case 7: return Variant::Column7;
    case 10: return Variant::Column10;
    case 11: return Variant::Column11;
    default: return Variant::Column12;
    }
}

void requestPtt(SeqHost& h)
{
    PttStartFlag = kTrue;
    if (!h.localAudio())
        PttEndFlag = kTrue;
}

// Keys the message as CW character by character. The report's text stops on
// "ESC" in the main window's send box; a closing text stops on a stop
// request, which ends the whole sequencer call.
Flow cwText(Variant v, const QString& message, SeqHost& h)
{
    const bool qrn = h.ticked(Box::Qrn);
    if (v == Variant::Report)
        PttStartFlag = kTrue;
    if (v == Variant::Column11)
        requestPtt(h);
    if (!qrn && !FkeySentInEntry)
        h.keyChar(32);
    h.doEvents();
    h.setTransmitLamp(true);

    QString text = message;
    if (v == Variant::Column10) {
        if (!message.contains(QLatin1String("<CALL>")) && CallAndReportFilled)
            text = CallOnLeave + QLatin1Char(' ') + message;
        CallAndReportFilled = 0;
        mute(h);
    }
    MessageText = h.insertTag(text, QString());
    // The resend re-expands the message itself.
    LastMsg = text;
    if (v != Variant::Report)
        GridCallCorrected = 0;

    const QString keyed = MessageText;
    bool escaped = false;
    for (qsizetype i = 0; i < keyed.size(); ++i) {
        if (v == Variant::Report) {
            if (h.sendBoxText() == QLatin1String("ESC")) {
                h.setSendBoxText(QString());
                escaped = true;
                break;
            }
            h.doEvents();
        } else {
            h.doEvents();
            if (StopSend)
                return Flow::Stopped;
        }
        const int code = keyed.at(i).toUpper().unicode();
        if (!qrn) {
            if (v == Variant::Report || v == Variant::Column11)
                requestPtt(h);
            if (!FkeySentInEntry)
                h.keyChar(code);
        } else if (!FkeySentInEntry) {
            h.soundChar(code);
        }
    }
    h.setTransmitLamp(false);
    if (v == Variant::Report && !escaped) {
        requestPtt(h);
        h.keyChar(32);
    }
    return Flow::On;
}

// ---- Report step's send ---------------------------------------------------------

Flow sendExchange(const QString& b, SeqHost& h)
{
    mute(h);
    QString m = h.insertTag(b, h.text(Field::Call));
    const bool send = !FkeySentInEntry;
    const bool voice = h.ticked(Box::VoiceKeyer);
    const bool synth = h.ticked(Box::Synth);
    if (synth && voice) {
        if (send)
            h.sendBoth(m);
        return Flow::On;
    }
    if (voice) {
        if (send)
            h.sendVoice(m);
        return Flow::On;
    }
    if (!anyOfFour(h))
        return Flow::On;
    if (h.ticked(Box::Rtty)) {
        if (send)
            h.sendRtty(m);
        h.returnToEntry();
        if (practising(h)) {
            if (h.secondsOfDay() > 100)
                oneSecond(h);
            practiceReply(h, false);
            return Flow::EndNow;
        }
        return Flow::On;
    }
    if (!synth) {
        cwText(Variant::Report, m, h);
        if (practising(h))
            practiceReply(h, true);
        return Flow::On;
    }
    const qsizetype blank = m.indexOf(QLatin1Char(' '));
    if (blank > 1)
        MessageText = m.left(blank);
    if (send)
        h.sendSynth(m);
    if (practising(h))
        practiceReply(h, false);
    return Flow::On;
}

// ---- Logging step ------------------------------------------------------------------

void rttyBlock(int column, const QString& a, SeqHost& h)
{
    if (!h.ticked(Box::Rtty) || !modeOn())
        return;
    GridCallCorrected = 0;
    if (!FkeySentInEntry)
        h.sendRtty(a);
    h.focusEntry();
    if (column != 10)
        for (int i = 0; i < 1000; ++i)
            h.doEvents();
}

Flow cwBlock(int column, const QString& a, SeqHost& h)
{
    if (h.ticked(Box::Synth) || h.ticked(Box::Rtty) || !modeOn())
        return Flow::On;
    return cwText(variantOf(column), a, h);
}

void voiceBlock(int column, const QString& a, SeqHost& h)
{
    const bool voice = h.ticked(Box::VoiceKeyer);
    const bool synth = h.ticked(Box::Synth);
    if (FkeySentInEntry)
        return;
    if (voice && !synth) {
        h.sendVoice(a);
    } else if (synth && !voice) {
        if (column == 11 || column == 12)
            GridCallCorrected = 0;
        QString text = a;
        h.sendSynth(text);
    } else if (synth && voice) {
        h.sendBoth(a);
    }
}

void exchangeMarks()
{
    if (WorkingDupe)
        QsoCols[22] = QStringLiteral("True");
    QsoCols[9] = QStringLiteral("0");
}

// Swaps RUN and S&P after a logged contact of a sprint contest; true when it did.
bool sprintSwitch(bool column7Form, SeqHost& h)
{
    if (column7Form ? !(h.sprintBoxTicked() && SprintMode) : !SprintMode)
        return false;
    if (column7Form && NoticeTicks < 3)
        h.showNotice(QStringLiteral("SPRINT MODE click Sprint for OFF"));
    if (RunOn) {
        RunOn = kFalse;
        SandPOn = kTrue;
        h.setRunMark(false);
        h.setSearchMark(true);
        if (So2vMode)
            h.vfoB();
    } else {
        RunOn = kTrue;
        SandPOn = kFalse;
        h.setRunMark(true);
        if (So2vMode)
            h.vfoA();
        h.setSearchMark(false);
    }
    SpeechOn = kFalse;
    h.setSpeechButton(false);
    return true;
}

void mapsFocusAnswer(SeqHost& h)
{
    h.refreshMaps();
    h.focusEntry();
    answerReset();
}

// The closing message and its companions, in the order of each last column.
Flow loggingStep(int column, const QString& a, SeqHost& h)
{
    bool swapped = false;
    // The sprint swap pauses speech for the closing message only.
    struct SpeechBack
    {
        SeqHost& h;
        bool& swapped;
        ~SpeechBack()
        {
            if (swapped)
                restoreSpeech(h);
        }
    } speechBack{h, swapped};

    switch (column) {
    case 7:
        mapsFocusAnswer(h);
        swapped = sprintSwitch(true, h);
        if (anyOfFour(h)) {
            rttyBlock(7, a, h);
            mute(h);
            if (cwBlock(7, a, h) == Flow::Stopped)
                return Flow::Stopped;
            GridCallCorrected = 0;
        }
        voiceBlock(7, a, h);
        break;
    case 10:
        mute(h);
        mapsFocusAnswer(h);
        rttyBlock(10, a, h);
        exchangeMarks();
        swapped = sprintSwitch(false, h);
        if (anyOfFour(h) && cwBlock(10, a, h) == Flow::Stopped)
            return Flow::Stopped;
        GridCallCorrected = 0;
        voiceBlock(10, a, h);
        break;
    default:
        if (column == 11)
            mute(h);
        mapsFocusAnswer(h);
        rttyBlock(column, a, h);
        exchangeMarks();
        mapsFocusAnswer(h);
        swapped = sprintSwitch(false, h);
        if (anyOfFour(h) && cwBlock(column, a, h) == Flow::Stopped)
            return Flow::Stopped;
        voiceBlock(column, a, h);
        break;
    }
    practiceFollowUp(column, h);
    return Flow::On;
}

// ---- Steps ------------------------------------------------------------------------

void newEntry(SeqHost& h)
{
    h.setRulerCaption(rulerWithEntryNumber(h.rulerCaption(), QsoCols[0]));
    if (!h.text(Field::Call).isEmpty() || !EntryActive || ClickFocus)
        return;
    QsoCols[20] = h.operatorText();
    if (h.ticked(Box::Practice) && h.ticked(Box::PileUp))
        PracticeState.PileUpOn = kTrue;
    QsoCols[0] = conv::Str(conv::Val(h.contactCount()) + 1);
    // The ruler shows the number of the contact now begun, not the one the
    // last entry left behind.
    h.setRulerCaption(rulerWithEntryNumber(h.rulerCaption(), QsoCols[0]));
    WorkingDupe = kFalse;
    // Not a dupe until the dupe test says so.
    QsoCols[22].clear();
    // Only a log's first contacts carry its contest's stamp; the save gives
    // it from the log the contact goes into, so that an entry begun in
    // another log (before a log switch) leaves none behind.
    if (conv::Val(QsoCols[0]) < 4)
        QsoCols[21] = h.contestName() + QLatin1Char('@') + h.setupOperator().left(1);
    else
        QsoCols[21].clear();
    PowerBonusGiven = kFalse;
    QsoCols[1] = CurBand;
    QsoCols[9] = QStringLiteral("-1");
    if (h.ticked(Box::VoiceKeyer))
        QsoCols[3] = QStringLiteral("PH");
    else if (h.ticked(Box::CwKeyer))
        QsoCols[3] = QStringLiteral("CW");
    else if (h.ticked(Box::Rtty))
        QsoCols[3] = h.digitalMode().trimmed();
    else
        QsoCols[3] = QStringLiteral("PH");
    // A connected rig says which mode the contact is made in.
    if (const QString rigMode = h.rigContactMode(); !rigMode.isEmpty())
        QsoCols[3] = rigMode;
    if (CurrentFreq.isEmpty())
        CurrentFreq = defaultFrequency(CurBand, QsoCols[3]);
    if (QsoCols[2].isEmpty()) {
        QsoCols[2] = h.rigShown() ? h.rigFrequency() : CurrentFreq;
        h.setBand();
    }
}

// True when the call ends at once, without the common end.
bool dupeTest(SeqHost& h)
{
    MessageText = h.text(Field::Call);
    const QString contest = h.contestName().toUpper();
    QString mode;
    if (contest.contains(QLatin1String("HAWAII QSO")))
        mode = h.rigMode().trimmed();
    if (contest.contains(QLatin1String("PODXS 070 31")))
        mode = h.digitalMode();
    h.findDupe(MessageText, QsoCols[1], mode);
    // The contact's dupe mark: a call worked already under the contest's
    // dupe rule scores nothing, whether or not the operator works it.
    QsoCols[22] = !MessageText.isEmpty() || WorkingDupe ? QStringLiteral("True") : QString();
    if (MessageText.isEmpty())
        return true;
    const QString notice = QStringLiteral("DUPE W/") + MessageText;
    h.showDupe(notice);
    if (SpeechOn)
        h.speak(notice);
    QsoCols[5].clear();
    // The cursor goes on where it goes for any call: the exchange typed next
    // lands in its field, and the dupe is logged by the keys of any contact.
    return true;
}

bool myRstColumn(SeqHost& h) { return h.col7Caption().toUpper() == QLatin1String("MYRST"); }

void upperCase(Field f, SeqHost& h)
{
    const QString t = h.text(f);
    if (t != t.toUpper())
        h.setText(f, t.toUpper());
}

// The confirmation of a column; false when the call ends without the common end.
// The first column the contest uses (column 7 in most contests) starts the
// exchange: it must hold something, the contact is counted there, and the
// contact is stored only with it filled.
Flow confirmColumn(int column, const Messages& m, SeqHost& h)
{
    const Field field = fieldOf(column);
    const int first = contest::firstExchangeColumn();
    EntryColumn = static_cast<int16_t>(column);
    // The Enter that logs the contact: a call that is no call sign is
    // refused before anything is sent, scored or stored, and the contact
    // stays typed.
    if (AdvanceCol == column && EntryActive && !ClickFocus && !h.text(Field::Call).trimmed().isEmpty() &&
        h.refusedCall())
        return Flow::Stopped;
    if (AdvanceCol == column)
        h.findPre(QStringLiteral(" "));
    if (column == 12)
        mute(h);
    if (column == 11 || column == 12)
        cqZonePoints(column, h);

    // A power copied as "KW" stays as copied: the log keeps what was
    // received, and the Cabrillo line gives it to the sponsor as sent.

    const bool active = EntryActive && !ClickFocus;
    if (!active && column == first)
        return Flow::Stopped;
    if (!active && column == 10) {
        if (!h.text(Field::Col11).isEmpty() && h.ticked(Box::Rtty)) {
            const double start = h.monotonicSeconds();
            while (!QsoCols[11].isEmpty() && h.monotonicSeconds() - start < Column11WaitLimitSeconds)
                h.doEvents();
        }
        return Flow::Stopped;
    }

    if (columnUsed(column) && active) {
        if (column == first && h.text(field).isEmpty()) {
            h.beep();
            return Flow::Stopped;
        }
        upperCase(field, h);
        if (GridHF && (column != first || !practising(h)))
            h.findPre(QStringLiteral(" "));
        if (column == first) {
            h.countContact();
            QsoCols[9] = QStringLiteral("0");
            if (WorkingDupe)
                QsoCols[22] = QStringLiteral("True");
            h.focusEntry();
            if (h.rigShown()) {
                QsoCols[2] = h.rigFrequency();
                CurrentFreq = QsoCols[2];
                h.setBand();
            } else {
                QsoCols[2] = CurrentFreq;
            }
        }
        // The last column sets these marks within its logging step.
        if ((column == 11 || column == 12) && AdvanceCol != column)
            exchangeMarks();
        if (AdvanceCol == column && loggingStep(column, m.A, h) == Flow::Stopped)
            return Flow::Stopped;
    }

    const bool keepSelection = practising(h);
    auto moveTo = [&](Field next) {
        h.focus(next);
        if (!keepSelection)
            h.selectAll(next);
    };
    // On to the next column the contest uses.
    if (const int next = contest::nextExchangeColumn(column); next != 0) {
        if (column == first) {
            upperCase(field, h);
            if (next != 10 || FieldInFocus != 11)
                moveTo(fieldOf(next));
        } else if (AdvanceCol != column) {
            moveTo(fieldOf(next));
        }
    }

    if (AdvanceCol == column) {
        if (!UseCQTable) {
            h.checkMoreS();
            h.calcIt(MessageText);
        }
        if (!h.text(Field::Call).isEmpty() && !h.text(Field::HisRst).isEmpty() && !h.text(fieldOf(first)).isEmpty()) {
            const QString call = h.text(Field::Call);
            h.saveIt();
            // A save that left the contact typed (the log refused it: a full
            // disk, a read-only file) gives the cursor back to the box of
            // the Enter, so that the next Enter there saves it again. (Keys
            // typed while the save ran may already hold the next call.)
            if (h.text(Field::Call) == call)
                h.focus(field);
        }
    }
    return Flow::On;
}

} // namespace

QString rulerWithEntryNumber(const QString& ruler, const QString& number)
{
    // The number shown may stand after the blank of its sign.
    qsizetype blanks = 0;
    while (blanks < ruler.size() && ruler[blanks] == u' ')
        ++blanks;
    qsizetype end = blanks;
    while (end < ruler.size() && ruler[end].isDigit())
        ++end;
    const qsizetype shown = end > blanks ? end : 0;
    return number + ruler.mid(std::max(number.size(), shown), 255);
}

QString defaultFrequency(const QString& band, const QString& mode)
{
    struct Row
    {
        const char* band;
        const char* cw;
        const char* other;
    };
    static const Row rows[] = {
        {"160", "1820", "1920"},   {"80", "3520", "3700"},    {"40", "7030", "7250"},
        {"20", "14020", "14200"}, {"15", "21020", "21300"}, {"10", "28020", "28300"},
    };
    for (const Row& r : rows)
        if (band == QLatin1String(r.band))
            return QString::fromLatin1(mode == QLatin1String("CW") ? r.cw : r.other);
    return QString();
}

void cqZonePoints(int column, SeqHost& h)
{
    if (!UseCQTable || !EntryActive)
        return;
    const double z = conv::Val(QsoCols[size_t(column)]);
    if (!(z > 0 && z < 41))
        return;
    QsoCols[8] = CqZonePoints.at(static_cast<size_t>(std::nearbyint(z)));
    const QString contest = h.contestName().toUpper();
    const QString band = QsoCols[1].trimmed();
    if (column == 11 && contest.contains(MemorialContestWord) && StationContinent != MyContinent &&
        (QsoCols[1] == QLatin1String("80") || QsoCols[1] == QLatin1String("10")))
        QsoCols[8] = conv::Str(conv::Val(QsoCols[8]) * 2).trimmed();
    if (PutCell < 0 || PutCell > 54 || QsoCols[size_t(PutCell)].trimmed() == OwnAreaCode)
        return;
    if (QSOMult) {
        const struct
        {
            const char* band;
            double factor;
        } factors[] = {{"160", QSOPoints}, {"10", QSOPoints0}, {"20", QSOPoints2},
                       {"40", QSOPoints4}, {"15", QSOPoints5}, {"80", QSOPoints8}};
        // Other bands keep the points as they are.
        for (const auto& f : factors)
            if (band == QLatin1String(f.band))
                QsoCols[8] = conv::Str(conv::Val(QsoCols[8]) * f.factor);
    }
    if (column != 11)
        return;
    if (h.contestName().contains(QLatin1String("ANARTS WW RTTY")) && QsoCols[4].trimmed() == RttyBonusStation)
        QsoCols[8] = conv::Str(conv::Val(QsoCols[8]) * 2);
    h.checkMoreS();
    QString empty;
    h.calcIt(empty);
}

void restoreSpeech(SeqHost& h)
{
    SpeechOn = SpeechSetting;
    h.setSpeechButton(SpeechOn != 0);
}

void TDBChange(int16_t& index, SeqHost& h)
{
    QsoCols[5] = h.utcTime();
    QsoCols[13] = h.utcDate();
    if (h.runMarkShown() || h.searchMarkShown())
        EntryActive = kTrue;
    for (;;) {
        const Messages m = chooseMessages(h);
        switch (index) {
        case 4:
            newEntry(h);
            break;
        case 5:
            dupeTest(h);
            return;
        case 7: {
            h.findPre(QStringLiteral("FIRST"));
            if (practising(h))
                matchCaller(h);
            const bool myRst = myRstColumn(h);
            if (myRst && !h.text(Field::Call).isEmpty()) {
                if (AutoRSTOn) {
                    h.setText(Field::Col7, DefaultMyRst);
                    h.setText(Field::HisRst, DefaultMyRst);
                    h.setText(Field::MyRst, DefaultMyRst);
                }
                h.selectAll(Field::Col7);
                if (AdvanceCol != 7 && AutoRSTOn)
                    h.focus(Field::Col10);
            }
            if (EntryActive && !ClickFocus && sendExchange(m.B, h) == Flow::EndNow)
                return;
            if (AdvanceCol != 7 && AutoRSTOn && myRstColumn(h)) {
                index = 8;
                continue;
            }
            if (!QsoCols[14].trimmed().isEmpty()) {
                if (MarkerIndex > 240)
                    MarkerIndex = 1;
                h.focusEntry();
            }
            break;
        }
        case 8:
        case 11:
        case 12:
        case 13:
            confirmColumn(index == 8 ? 7 : index - 1, m, h);
            break;
        default: break;
        }
        break;
    }
    commonEnd(h);
}

} // namespace sequencer
