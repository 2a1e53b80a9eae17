// The main window's save of a contact: the entry screen's contact, or a
// record received from a networked station, stored by the record store.
#include "core/Kestrion.h"

#include "core/Module.h"
#include "core/PLWaitx.h"
#include "speech/SpeechState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "interchange/adif/ADIF.h"
#include "interchange/LCALL.h"
#include "log/Bands.h"
#include "log/ContactFields.h"
#include "log/ContestColumns.h"
#include "log/LogDate.h"
#include "log/KestrionLogInternal.h"
#include "contest/definitions/ContestState.h"
#include "contest/rules/RuleBookScoring.h"
#include "contest/lookup/MainLookup.h"
#include "contest/lookup/PrefixTable.h"
#include "log/LogOperations.h"
#include "log/LogState.h"
#include "log/LogView.h"
#include "log/NextContactBand.h"
#include "log/RecordStore.h"
#include "contest/scoring/ScoringState.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "reports/RateWindows.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "station/Chatfrm.h"
#include "station/NetworkState.h"
#include "ui/Dialogs.h"
#include "ui/OutOfSightText.h"
#include "ui/Pause.h"

#include <QPlainTextEdit>
#include <QPointer>

#include <algorithm>

namespace {

bool ticked(const ui::CheckBox* box) { return box->Value() == 1; }

// Whether the contest's name in capitals holds the words (given in
// capitals). A name of plain ASCII letters is searched as it stands, without
// regard to case, which answers the same without a copy in capitals.
bool contestNameHolds(const QString& name, QLatin1StringView capitals)
{
    const bool ascii = std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x80; });
    return ascii ? name.contains(capitals, Qt::CaseInsensitive) : name.toUpper().contains(capitals);
}

// One contest whose saves take a step of their own, known by words of its
// name. The name changes only when the operator chooses another contest, so
// the answer is kept with the name it was found for and found again for any
// other name.
class ContestNamed
{
public:
    explicit ContestNamed(QLatin1StringView capitals) : capitals_(capitals) {}
    bool is(const QString& name)
    {
        if (!asked_ || name != name_) {
            holds_ = contestNameHolds(name, capitals_);
            name_ = name;
            asked_ = true;
        }
        return holds_;
    }

private:
    QLatin1StringView capitals_;
    QString name_;
    bool asked_ = false;
    bool holds_ = false;
};

// Only a contact between a Japanese and a non-Japanese station keeps its
// points in the Japanese contest; the Volta contest's score is worked out
// again after each save.
ContestNamed& japaneseContest()
{
    static ContestNamed named(QLatin1StringView("JAPAN INT DX"));
    return named;
}
ContestNamed& voltaContest()
{
    static ContestNamed named(QLatin1StringView("VOLTA"));
    return named;
}

void giveHeldMemoBlanks();

// The mode the contact is logged in: the keyer boxes' when the entry has
// none, phone when no keyer box is ticked, a connected rig's when it
// reports one.
void giveEntryItsMode(Kestrion& k)
{
    if (QsoCols[3].isEmpty()) {
        QsoCols[3] = QStringLiteral("PH");
        if (ticked(k.CWKEY))
            QsoCols[3] = QStringLiteral("CW");
        if (ticked(k.RttyKeyer))
            QsoCols[3] = QStringLiteral("RY");
    }
    if (!ticked(k.VoiceKeyer) && !ticked(k.CWKEY) && !ticked(k.VSynth) && !ticked(k.RttyKeyer))
        QsoCols[3] = QStringLiteral("PH");
    if (const RIGform* rig = ui::ifLoaded<RIGform>())
        if (const QString mode = rig->rigContactMode(); !mode.isEmpty())
            QsoCols[3] = mode;
}

// The main window and the entry screen as the record store sees them.
class WindowSaveHost : public logstore::SaveHost
{
public:
    explicit WindowSaveHost(Kestrion& k) : k_(k) {}

    double contactCount() const override { return k_.LastContactNumber(); }

    void prepareEntry() override
    {
        if (japaneseContest().is(k_.ContestCombo->Text())) {
            const bool own = k_.CheckJA(OwnCall) == QLatin1String("Yes");
            const bool worked = k_.CheckJA(QsoCols[4]) == QLatin1String("Yes");
            if (own == worked)
                QsoCols[8] = QStringLiteral("0");
        }
        EntryScored = 0;
    }

    QStringList journalColumns() const override
    {
        QStringList c;
        c.reserve(14);
        for (int i = 1; i <= 14; ++i)
            c << QsoCols[size_t(i)];
        return c;
    }

    bool entryIsEmpty() const override { return QsoCols[4].isEmpty() && QsoCols.hisRst.isEmpty(); }

    void fillDefaults() override
    {
        if (QsoCols[24].isEmpty())
            QsoCols[24] = QStringLiteral(" ");
        if (QsoCols[1].isEmpty()) {
            QsoCols[1] = QStringLiteral("20");
            CurBand = QStringLiteral("20");
        }
        if (QsoCols[2].isEmpty())
            QsoCols[2] = QStringLiteral("14000");
        giveEntryItsMode(k_);
        {
            // Only the prefix of the call: field Pref takes it.
            const int16_t wholeLog = PrefixOnly;
            PrefixOnly = kTrue;
            k_.GetPref1(QsoCols[4]);
            PrefixOnly = wholeLog;
        }
        if (QsoCols[6].isEmpty())
            QsoCols[6] = QStringLiteral("599");
        if (!RecalcRunning)
            giveEmptyReportsSetupsReport();
        addBlankToMemo(k_);
    }

    // A contact saved with the mouse (Save) without passing through the
    // report boxes is stored with the station's reports of Setup, as Enter
    // on an empty report gives them; the report received only where the
    // entry screen shows its box (a contest that takes it as an exchange
    // column keeps it there).
    static void giveEmptyReportsSetupsReport()
    {
        if (QsoCols.hisRst.trimmed().isEmpty())
            QsoCols.hisRst = DefaultHisRst.trimmed();
        const InpScreen* entry = ui::ifLoaded<InpScreen>();
        if (QsoCols.myRst.trimmed().isEmpty() && !(entry && entry->myRST->isHidden()))
            QsoCols.myRst = DefaultMyRst.trimmed();
    }

    logstore::FieldWrites entryFields() override { return contactfields::entryWrites(snapshot()); }
    logstore::FieldWrites recalcFields() override
    {
        return kind_ == logstore::SaveKind::Entry ? contactfields::recalcWrites(snapshot())
                                                  : contactfields::receivedRecalcWrites(NetFields);
    }
    logstore::FieldWrites receivedFields() override
    {
        logstore::FieldWrites w = contactfields::receivedWrites(NetFields);
        // What the message leaves out of a new record is looked up for its
        // call, as the entry does for a contact typed here.
        if (kind_ != logstore::SaveKind::ReceivedNew)
            return w;
        auto has = [&w](const char* field) {
            for (const logstore::FieldWrite& f : w)
                if (f.field.compare(QLatin1String(field), Qt::CaseInsensitive) == 0 && !conv::Nz(f.value).trimmed().isEmpty())
                    return true;
            return false;
        };
        const QString call = contactfields::receivedKey(NetFields).call.trimmed();
        if (call.isEmpty() || (has("Entity") && has("CQzone") && has("Zone") && has("Cont")))
            return w;
        mainlookup::Results found;
        mainlookup::getPre(QStringLiteral("prefix.mdb"), call, true, found);
        if (!found.found)
            return w;
        const std::pair<const char*, QString> looked[] = {
            {"Entity", found.entity}, {"CQzone", found.cqZone}, {"Zone", found.ituZone}, {"Cont", found.mulAbrev.left(2)}};
        for (const auto& [field, value] : looked)
            if (!has(field) && !value.trimmed().isEmpty())
                w << logstore::FieldWrite{QString::fromLatin1(field), value.trimmed()};
        return w;
    }
    QString entryCall() const override { return QsoCols[4]; }
    void renumber(double next) override;
    bool sendsStoredRecord() const override;

    void showLockNotice(const QString& text) override
    {
        k_.Text7->setText(text);
        k_.Text7->show();
    }
    void beforeRetry() override
    {
        // The wait before the next try runs events, the operator's among
        // them: the memo is as the save left it.
        giveHeldMemoBlanks();
        if (conv::Val(k_.CCount->text()) == 1)
            k_.CCount->clear();
    }

    logstore::SaveKind kind_ = logstore::SaveKind::Entry;

private:
    // The contact as the working record holds it: what was typed into its
    // boxes, what the look-ups found for its call, and the moment, band,
    // frequency and mode its save took from their sources.
    contactfields::Entry snapshot() const
    {
        contactfields::Entry e;
        e.cols = QsoCols.cols;
        e.callField = QsoCols[4];
        e.hisRst = QsoCols.hisRst;
        e.myRst = QsoCols.myRst;
        e.col7 = QsoCols.typedColumn(7);
        e.col10 = QsoCols.typedColumn(10);
        e.col11 = QsoCols.typedColumn(11);
        e.col12 = QsoCols.typedColumn(12);
        const WorkingContact::Found found = QsoCols.foundForCall(QsoCols[4]);
        e.handle = found.name;
        e.iota = found.iota;
        e.address = found.address;
        e.prefixBox = found.prefix;
        e.entityBox = found.entity;
        e.qth = found.qth;
        e.op = k_.Op->text();
        e.grid = found.grid;
        e.zone = found.ituZone;
        e.county = found.county;
        e.cqZone = found.cqZone;
        contactfields::takeContestColumns(e, k_);
        e.power = DefaultPower;
        e.antenna = AntennaText;
        e.antennaHeight = AntennaHeightText;
        e.ownCall = OwnCall;
        e.multGain = MultGain;
        e.wpxPrefix = WpxPrefix;
        e.todayUtc = ui::clock().utcNow().date();
        return e;
    }

    Kestrion& k_;
};

// The entry's number, and the contest stamp that only a log's first
// contacts carry.
void stampNumber(Kestrion& k, double number)
{
    QsoCols[0] = conv::Str(number).trimmed();
    QsoCols[21] = number < 4 ? k.ContestCombo->Text() + QLatin1Char('@') + k.Operator->text().left(1) : QString();
}

// While one lives, the entry is numbered on the last save's word (see
// logstore::assumeNumbers).
class AssumedNumbering
{
public:
    explicit AssumedNumbering(bool on) : on_(on) { logstore::assumeNumbers(on); }
    ~AssumedNumbering()
    {
        if (on_)
            logstore::assumeNumbers(false);
    }
    AssumedNumbering(const AssumedNumbering&) = delete;
    AssumedNumbering& operator=(const AssumedNumbering&) = delete;

private:
    bool on_;
};

// The contact is logged now: its date and time are the clock's, its band,
// frequency and mode the rig's when one is connected and reports them (else
// the band the operator set and the mode the keyer boxes gave the entry),
// and its number and contest stamp those of the log it goes into (on the
// last save's word when `assumed`).
void stampLoggedContact(Kestrion& k, bool assumed)
{
    const QDateTime utc = ui::clock().utcNow();
    QsoCols[5] = logdate::timeText(utc.time());
    QsoCols[13] = logdate::dateText(utc.date());

    const RIGform* rig = Module::IsFormVisible<RIGform>() ? ui::ifLoaded<RIGform>() : nullptr;
    const logband::BandAndFrequency on = logband::nextContact(QsoCols[2]);
    if (!on.band.isEmpty())
        QsoCols[1] = on.band;
    if (!on.freq.isEmpty())
        QsoCols[2] = on.freq;
    if (rig)
        if (const QString mode = rig->rigContactMode(); !mode.isEmpty())
            QsoCols[3] = mode;

    const AssumedNumbering numbering(assumed);
    stampNumber(k, k.NextContactNumber());
}

void resetWaitWindow()
{
    if (PLWaitx* wait = ui::ifLoaded<PLWaitx>())
        wait->PlWait->setCaption(QStringLiteral("Please Wait"));
    CloseWaitWindow();
}

// The networked stations take an entry's record: the chat window is open,
// the log is networked and the relay link is connected.
bool networkTakesRecords()
{
    return Module::IsFormVisible<Chatfrm>() && NetworkedLog && ui::form<Chatfrm>()->Winsock3.State() == 7;
}

// Hands an entry's record to the networked stations.
void sendToNetwork(const QString& message)
{
    if (!message.isEmpty() && networkTakesRecords())
        ui::form<Chatfrm>()->Winsock3.SendData(message);
}

bool WindowSaveHost::sendsStoredRecord() const { return networkTakesRecords(); }

void WindowSaveHost::renumber(double next) { stampNumber(k_, next); }

// The memo blanks held back during the save of a contact: how many, and the
// memo's document revision when the first was held (a text set since then
// replaced the memo's text, blanks and all).
struct HeldMemoBlanks
{
    int saves = 0; // the saves running (one inside another's events)
    QPointer<QPlainTextEdit> memo;
    int blanks = 0;
    int revision = 0;
};

HeldMemoBlanks& heldMemoBlanks()
{
    static HeldMemoBlanks held;
    return held;
}

// Gives the memo the blanks held for it, when its text is still the one
// they were held against.
void giveHeldMemoBlanks()
{
    HeldMemoBlanks& held = heldMemoBlanks();
    QPlainTextEdit* memo = held.memo.data();
    const int blanks = held.blanks;
    const bool same = memo && memo->document()->revision() == held.revision;
    held.memo = nullptr;
    held.blanks = 0;
    if (same && blanks > 0)
        memo->setPlainText(memo->toPlainText() + QString(blanks, u' '));
}

// The span of one save through the main window: blanks held in it are
// given at its end at the latest.
class MemoBlankSpan
{
public:
    MemoBlankSpan() { ++heldMemoBlanks().saves; }
    ~MemoBlankSpan()
    {
        giveHeldMemoBlanks();
        --heldMemoBlanks().saves;
    }
    MemoBlankSpan(const MemoBlankSpan&) = delete;
    MemoBlankSpan& operator=(const MemoBlankSpan&) = delete;
};

} // namespace

void addBlankToMemo(Kestrion& k)
{
    QPlainTextEdit* memo = k.MemoRcv;
    HeldMemoBlanks& held = heldMemoBlanks();
    // The edit mark is a property the memo is given: one it was never given
    // is not looked for among the memo's own (that search costs more than
    // the rest of the test).
    const auto edited = [memo] {
        return memo->dynamicPropertyNames().contains(DailyLogEdited) && memo->property(DailyLogEdited).toBool();
    };
    const bool unseen = !memo->isVisible() && !memo->hasFocus() && !memo->viewport()->hasFocus() && !edited();
    if (held.saves > 0 && unseen && (held.blanks == 0 || held.memo == memo)) {
        if (held.blanks == 0) {
            held.memo = memo;
            held.revision = memo->document()->revision();
        }
        ++held.blanks;
        return;
    }
    giveHeldMemoBlanks();
    memo->setPlainText(memo->toPlainText() + u' ');
}

void dropHeldMemoBlanks()
{
    HeldMemoBlanks& held = heldMemoBlanks();
    held.memo = nullptr;
    held.blanks = 0;
}

namespace {

// The contact numbered nr, as the log stores it, joins the score
// (rulebook::followAddedRecord); false when it cannot be read back.
bool followAddedContact(Kestrion& k, const QString& logPath, double nr)
{
    platform::Database* db = logstore::keptLogWriterOn(logPath);
    if (!db)
        return false;
    try {
        platform::Recordset rs =
            db->openDynaset(QStringLiteral("SELECT * FROM LOG WHERE NR = ?"), {nr}, platform::LockMode::ReadOnly);
        if (rs.eof())
            return false;
        rs.MoveNext();
        if (!rs.eof())
            return false;
        rs.MoveFirst();
        return rulebook::followAddedRecord(k, [&rs](const QString& name) { return rs.field(name); });
    } catch (const platform::RuntimeError&) {
        return false;
    }
}

} // namespace

namespace logband {

BandAndFrequency nextContact(const QString& contactFreq)
{
    const RIGform* rig = Module::IsFormVisible<RIGform>() ? ui::ifLoaded<RIGform>() : nullptr;
    const QString dial = rig ? rig->FreqDisp->text().trimmed() : QString();
    if (const QString band = bands::bandOfText(dial); !band.isEmpty())
        return {band, dial};
    const QString band = CurBand.trimmed();
    if (band.isEmpty())
        return {};
    // The frequency set lies on the band: it is the contact's. Else the
    // frequency the contact has, when on the band, or the band's own.
    return {band, bands::bandOfText(CurrentFreq) == band ? CurrentFreq.trimmed() : bands::frequencyOnBand(band, contactFreq)};
}

QString shownText(const BandAndFrequency& b)
{
    if (b.band.isEmpty())
        return QString();
    bool metres = false;
    (void)b.band.toInt(&metres);
    const QString band = metres ? b.band + QStringLiteral(" m") : b.band;
    return QStringLiteral("Logs on ") + band + (b.freq.isEmpty() ? QString() : QStringLiteral(", ") + b.freq);
}

} // namespace logband

void Kestrion::SaveIt(const QString& kind)
{
    const logstore::SaveKind saveKind = logstore::saveKindOf(kind);
    const bool entry = saveKind == logstore::SaveKind::Entry;
    // A contact is stamped with the rig's frequency, never with the one the
    // last run left on the dial before the rig has reported its own.
    if (entry && !RecalcRunning)
        if (const RIGform* rig = Module::IsFormVisible<RIGform>() ? ui::ifLoaded<RIGform>() : nullptr;
            rig && rig->dialAwaitsRig()) {
            ui::msgBox(rig->dialAwaitedNotice(QStringLiteral("it stays on the entry screen")));
            return;
        }
    const MemoBlankSpan memoBlanks;
    // The results, the scoring before and after the store and the entry
    // screen made ready all ask the prefix table: its file is asked once a
    // save (a change by another station is seen at the next key or save).
    const prefix::PrefixTable::SameFileSpan samePrefixFile;
    // The contact is scored before it is stored and again once it is, by
    // the same rules: they are made once a save.
    const rulebook::RulesSpan sameRules;
    // The contact's number, the save's count, the grid's follow and the
    // next entry's number all ask whether anyone else wrote the log: the
    // file is asked at most once before the save and once inside it, not at
    // every step. It ends before anything the focus moving between boxes
    // runs (a box left may write its record); when the call field has the
    // cursor all along, no box is left but the call field, whose leaving
    // writes nothing, and it ends once the field has taken the cursor afresh.
    std::optional<logstore::DataVersionSpan> oneDataVersion;
    oneDataVersion.emplace();
    // The next contact is scored afresh.
    QsoScored = 0;

    DispResults(QString(), true);
    // An entry into a log file no other station shares is numbered on the
    // last save's word: its save reads the log's data version under the
    // write lock anyway, and numbers it again there when another program
    // committed since. An entry the save did not reach the log with is
    // numbered from the log once the save ends.
    const bool assumedNumber = entry && !RecalcRunning && !MultiUserLog;
    logstore::forgetAssumedNumbers();
    if (entry && !RecalcRunning)
        stampLoggedContact(*this, assumedNumber);
    if (entry)
        NetFields = QStringList(56);
    // A contest of the rule book: the contact's points and marks as its
    // rules give them, whatever path brought it here, in the mode the
    // contact is logged in (the operator may have changed the keyer box
    // since the entry began); the journal keeps the mode as it was typed.
    const QString typedMode = QsoCols[3];
    if (entry)
        giveEntryItsMode(*this);
    const bool byRules = entry && rulebook::scoreEntry(*this, false);
    QsoCols[3] = typedMode;

    logstore::SaveRequest request;
    request.kind = saveKind;
    // The store looks the file up by the log's name as it opens the log.
    request.logPath = UsingDataBase->text();
    request.sharedLog = MultiUserLog != 0;
    request.serverAway = serverLogAway(*this);
    request.recalcRunning = RecalcRunning != 0;
    request.recalcNr = RecalcNR;
    request.recalcErrorList = &RedoErrorList;
    request.recalcErrorCount = &RedoErrorCount;
    if (!entry) {
        const contactfields::ReceivedKey key = contactfields::receivedKey(NetFields);
        request.receivedCall = key.call;
        request.receivedFreq = key.freq;
        request.receivedOperator = key.op;
        request.receivedParts = NetFields;
    }
    // A new contact from another station that the save alone adds to the
    // log file (nothing else wrote it between) joins the score as stored.
    const std::optional<logstore::WriterPoint> before =
        saveKind == logstore::SaveKind::ReceivedNew ? logstore::writerPoint(request.logPath) : std::nullopt;
    WindowSaveHost host(*this);
    host.kind_ = saveKind;
    const logstore::SaveResult result = [&] {
        const AssumedNumbering numbering(assumedNumber);
        return logstore::saveContact(request, host);
    }();
    if (assumedNumber && logstore::uncheckedNumber()) {
        logstore::forgetAssumedNumbers();
        stampNumber(*this, NextContactNumber());
    }
    logstore::forgetAssumedNumbers();

    const bool addedAlone = [&] {
        if (!before || result.nr <= 0)
            return false;
        const std::optional<logstore::WriterPoint> after = logstore::writerPoint(request.logPath);
        return after && after->mark == before->mark && after->transactions == before->transactions + 1;
    }();

    using End = logstore::SaveResult::End;
    switch (result.end) {
    case End::EmptyEntry:
    case End::RecordMissing:
        return;
    case End::Failed:
        ReFresh2(QString());
        resetWaitWindow();
        Data1->releaseRecordset();
        Text7->hide();
        return;
    case End::Rescued:
        // The entry screen keeps the contact for another try.
        Text7->hide();
        return;
    case End::Waiting:
    case End::GaveUp:
    case End::Stored:
        break;
    }

    // A contact waiting for the log server is taken as the operator logged
    // it (it counts, and the entry screen is ready for the next one); it is
    // in the log, and is numbered there, once the server answers.
    const bool waiting = result.end == End::Waiting;
    if (waiting) {
        if (byRules)
            rulebook::scoreEntry(*this, true);
        serverLogUnreachable(*this, result.errorDescription);
    }
    const QString waitingCall = !waiting ? QString() : entry ? QsoCols[4].trimmed() : request.receivedCall.trimmed();
    const bool stored = result.end == End::Stored || waiting;
    // The stored contact joins the log's score; one received from another
    // station, or its edit, is counted from the log.
    if (stored && byRules && !waiting)
        rulebook::scoreEntry(*this, true);
    else if (stored && !entry && !waiting && !(addedAlone && followAddedContact(*this, request.logPath, result.nr)))
        rulebook::followLog(*this);
    if (stored) {
        // The count box lays out its text when in sight.
        if (!result.countText.isEmpty())
            ui::giveText(CCount, result.countText);
        if (entry && !RecalcRunning)
            QtcAvailable += 1;
        // Sent once the contact is safely in the log.
        if (entry && !waiting)
            sendToNetwork(result.message);
    }

    InpScreen* inp = entry ? ui::form<InpScreen>() : nullptr;
    const QString call = inp ? inp->ECall->text() : QString();
    if (stored && entry) {
        MultGain = 0;
        LastLoggedCall = QsoCols[4].trimmed();
        const bool keepPoints = Practice->Value() == 1;
        for (size_t c = 1; c <= 51; ++c)
            if (!(c == 8 && keepPoints))
                QsoCols[c].clear();
    }
    if (inp && !inp->ECall->hasFocus())
        oneDataVersion.reset();
    if (inp)
        inp->ECall->setFocus();
    // While the server is away the log is bound again by its own timer.
    if (!waiting) {
        // The save counted the log inside its transaction, its contact
        // included.
        std::optional<qint64> logCount;
        if (stored && !result.countText.isEmpty())
            logCount = qint64(conv::Val(result.countText));
        // A new contact only adds a record: an open rate chart goes on from
        // its last reading instead of reading the whole log again.
        std::optional<RateAppendSpan> appended;
        if (stored && entry)
            appended.emplace(logCount);
        followSavedContact(*this, logCount);
    }
    // The call field keeps the cursor and nothing before its restart can
    // show a message or write another file: the real-time ADIF file, the
    // call list's search and the worked spot's deletion end the span first.
    const bool restartsInPlace = entry && stored && !waiting && inp->ECall->hasFocus()
                                 && Module::IsFormVisible<InpScreen>() && RealTimeAdifFile.isEmpty()
                                 && !Module::IsFormVisible<LCALL>()
                                 && !(AutoDeleteWorkedSpots && Module::IsFormVisible<RIGform>());
    if (!restartsInPlace)
        oneDataVersion.reset();
    resetWaitWindow();
    // Only a stored contact of this station goes to the real-time ADIF file:
    // the file's writer appends the record numbered as the count box shows.
    if (stored && !waiting && !RealTimeAdifFile.isEmpty() && !RecalcRunning && saveKind != logstore::SaveKind::ReceivedUpdate)
        ui::form<ADIF>()->CreateFile(QStringLiteral("REAL"));
    if (MultiUserLog) {
        LogViewStale = kTrue;
        ClearLockDelay = 1;
    }
    Data1->releaseRecordset();
    if (Module::IsFormVisible<LCALL>())
        ui::form<LCALL>()->SearchStuff(QString());
    BandRefreshTicks = stored ? 0 : 3;
    if (stored && entry && Module::IsFormVisible<RIGform>() && AutoDeleteWorkedSpots && !MultiUserLog) {
        QString worked = call;
        QString dial = ui::form<RIGform>()->FreqDisp->text();
        AutoDelSP(worked, dial);
    }
    if (stored && entry) {
        // A box already empty with nothing to take back is left as it is:
        // emptying it again changes nothing and costs as much as a text.
        // A box is emptied by giving it an empty text, which also ends its
        // undo history: emptied by deleting its text, each box would keep
        // every key of every contact typed into it for as long as the
        // program runs.
        for (QLineEdit* box : {inp->HisRST, inp->myRST, inp->Col7, inp->Col10, inp->Col11, inp->Col12, inp->ECall})
            if (!ui::holdsAsGiven(box, QString()) || box->isUndoAvailable() || box->isRedoAvailable())
                box->setText(QString());
        // The label goes back to its own caption: a spot's call it showed
        // belonged to the contact just logged.
        inp->Label1->setCaption(QStringLiteral("Call"));
        // The look-ups filled the Daily Log page's boxes for the contact just
        // logged; the page starts its next contact empty when it is shown
        // (typing into the old call would append to it).
        DailyLogResetPending = kTrue;
    }
    // The next call typed goes into the empty call field (the window alone
    // would take the keys and lose them); the field takes the cursor afresh,
    // which starts the next entry.
    if (entry && Module::IsFormVisible<InpScreen>())
        inp->RetakeCallField();
    oneDataVersion.reset();
    if (voltaContest().is(ContestCombo->Text()))
        CalcIt(QString());
    // Said once the entry screen is ready for the next contact (emptying the
    // call box gives its status line back its own caption).
    if (waiting)
        showServerLogNotice(*this, QString(), waitingCall);
    if (!serverLogAway(*this))
        Text7->hide();
}

void Kestrion::saveit1(const QString& kind) { SaveIt(kind); }

void Kestrion::AutoDelSP(QString& call, QString& freq)
{
    try {
        logops::deleteWorkedSpot(platform::resolveCase(SpotPath + QStringLiteral("DXSPOT.MDB")), call, freq);
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(e.description());
    }
}

void Kestrion::Text7_Click()
{
    Text7->hide();
    SaveStopRequested = kTrue;
}
