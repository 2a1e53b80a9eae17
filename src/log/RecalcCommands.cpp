// The main window's whole-log score commands: "Recalculate all Points",
// "Recalculate Mult and Score" and "Renumber All Records".
#include "log/Recalc.h"

#include "contest/lookup/CallEntity.h"
#include "contest/lookup/LookupState.h"
#include "contest/lookup/PrefixTable.h"
#include "contest/lookup/StoredContactLookup.h"
#include "contest/rescan/Rescan.h"
#include "contest/rescan/RescanPassTests.h"
#include "log/ContactFields.h"
#include "log/ContestColumns.h"
#include "log/LogState.h"

#include "contest/definitions/ContestState.h"
#include "contest/definitions/EntryColumns.h"
#include "contest/rules/RuleBookScoring.h"
#include "contest/scoring/DupeRule.h"
#include "contest/scoring/MultRegistry.h"
#include "contest/scoring/ScoringState.h"
#include "contest/scoring/WorkedText.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "platform/Convert.h"
#include "platform/Desktop.h"
#include "platform/Errors.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <QSignalBlocker>
#include <QTextStream>
#include <array>
#include <utility>
#include <bit>
#include <optional>
#include <vector>

namespace {

// What the scoring of a contact uses and leaves behind, beside the score
// line it builds: the contact being entered and what the look-up found for
// it, and the main window's boxes that show the call's details. The pass
// puts them aside before each group of records and back after it, so that
// the operator's contact is as it was when the events run.
struct EntryState
{
    WorkingContact cols = QsoCols;
    QString band = CurBand, freq = CurrentFreq, mode = CurrentMode, message = MessageText;
    int16_t active = EntryActive, clickFocus = ClickFocus, column = EntryColumn, scored = EntryScored,
            multGain = MultGain, qsoScored = QsoScored;
    QString lookCall = LookCall, lookKey = LookKey, multKey = MultKey, lastMultKey = LastMultKey, wpxKey = WpxKey,
            workedEntity = WorkedEntity, dupeMessage = DupeMessage, nameWord = NameWord, savedCall = SavedCallSign,
            entryBand = EntryBand, wpxPrefix = WpxPrefix;
    int16_t found = LookupFound, multDone = MultDone, zoneColumn = ZoneColumn, newPrefix = NewPrefixSeen,
            workingDupe = WorkingDupe, notDupe = NotDupe, powerBonusGiven = PowerBonusGiven;
    QString lookupKey = LookupKey, lookupPrefix = LookupPrefix, lookupEntity = LookupEntity,
            lookupCq = LookupCQZone, lookupItu = LookupITUZone, lookupMul = LookupMulAbrev;
    ScoreBeforeRecord scoreBefore = ScoreBefore;
    QString memberInfo, memberCall;
    std::vector<std::pair<QLineEdit*, QString>> boxes;
    // The entry screen's notice label, where the dupe test writes.
    QString notice, noticeStyle;

    EntryState(Kestrion& k, InpScreen& e)
        : memberInfo(e.MemberInfo), memberCall(e.MemberCall), notice(e.Label3->text()), noticeStyle(e.Label3->styleSheet())
    {
        for (QLineEdit* box : {k.CallSign, k.DispCountry, k.Entity, k.DisplayName, k.Handle, k.Prefix, k.Text2,
                               k.Text3, k.Text4, k.IOTA, k.Address, k.qth, k.CountyF})
            boxes.emplace_back(box, box->text());
    }
    void restore(InpScreen& e) const
    {
        QsoCols = cols;
        CurBand = band;
        CurrentFreq = freq;
        CurrentMode = mode;
        MessageText = message;
        EntryActive = active;
        ClickFocus = clickFocus;
        EntryColumn = column;
        EntryScored = scored;
        MultGain = multGain;
        QsoScored = qsoScored;
        LookCall = lookCall;
        LookKey = lookKey;
        MultKey = multKey;
        LastMultKey = lastMultKey;
        WpxKey = wpxKey;
        WorkedEntity = workedEntity;
        DupeMessage = dupeMessage;
        NameWord = nameWord;
        SavedCallSign = savedCall;
        EntryBand = entryBand;
        WpxPrefix = wpxPrefix;
        LookupFound = found;
        MultDone = multDone;
        ZoneColumn = zoneColumn;
        NewPrefixSeen = newPrefix;
        WorkingDupe = workingDupe;
        NotDupe = notDupe;
        PowerBonusGiven = powerBonusGiven;
        LookupKey = lookupKey;
        LookupPrefix = lookupPrefix;
        LookupEntity = lookupEntity;
        LookupCQZone = lookupCq;
        LookupITUZone = lookupItu;
        LookupMulAbrev = lookupMul;
        ScoreBefore = scoreBefore;
        e.MemberInfo = memberInfo;
        e.MemberCall = memberCall;
        e.Label3->setCaption(notice);
        e.Label3->setStyleSheet(noticeStyle);
        for (const auto& [box, text] : boxes) {
            const QSignalBlocker quiet(box);
            box->setText(text);
        }
    }
};

// The main window's boxes that the scoring of every record fills: the
// call's details and the score line. While a group of records is scored no
// event runs, so nothing paints them; their text is kept without being
// laid out for display (laying out a new text is most of what setting it
// costs), and shown again when the group ends. What they hold, the change
// signals and every read of their text are as they always are.
class RecalcQuietBoxes
{
public:
    explicit RecalcQuietBoxes(Kestrion& k)
    {
        const QWidget* focus = QApplication::focusWidget();
        for (QLineEdit* box : {k.CallSign, k.DispCountry, k.Entity, k.DisplayName, k.Handle, k.Prefix, k.Text2,
                               k.Text3, k.Text4, k.IOTA, k.Address, k.qth, k.CountyF, k.TotalMult, k.PPower,
                               k.PMult, k.Bonus}) {
            if (!box || box == focus || box->echoMode() != QLineEdit::Normal)
                continue;
            boxes_.push_back({box, box->inputMethodHints()});
            box->setEchoMode(QLineEdit::NoEcho);
        }
    }
    ~RecalcQuietBoxes()
    {
        for (const auto& [box, hints] : boxes_) {
            if (!box)
                continue;
            box->setEchoMode(QLineEdit::Normal);
            box->setInputMethodHints(hints);
        }
    }
    RecalcQuietBoxes(const RecalcQuietBoxes&) = delete;
    RecalcQuietBoxes& operator=(const RecalcQuietBoxes&) = delete;

private:
    std::vector<std::pair<QPointer<QLineEdit>, Qt::InputMethodHints>> boxes_;
};

// The tokens of a worked registry (its "@token^" runs), kept beside the
// registry's text while a group of records is scored by the rules, so that
// asking whether a token stands in it is one look-up instead of a search of
// a text that grows with the log. The text stays the registry: what the
// records scored on the entry screen add to it is taken in when it is next
// asked, and a text changed in another way is read again whole.
class RecalcWorkedTokens
{
public:
    explicit RecalcWorkedTokens(QString& text) : text_(text) {}

    // Whether the text holds the token, as QString::contains tells.
    bool has(const QString& token)
    {
        if (!plainToken(token))
            return text_.contains(token);
        catchUp();
        return tokens_.contains(token);
    }
    // Adds the token at the end of the text unless the text holds it.
    void enter(const QString& token)
    {
        if (!has(token))
            append(token);
    }
    // Adds the token at the end of the text.
    void append(const QString& token)
    {
        catchUp();
        // The copy that tells whether the text changed is let go first: the
        // text then grows in place instead of being copied.
        seen_ = QString();
        text_ += token;
        index(indexed_);
    }

private:
    // "@...^" with neither mark between: such a token stands in the text
    // exactly where one of its runs is.
    static bool plainToken(const QString& token)
    {
        if (token.size() < 2 || token.front() != u'@' || token.back() != u'^')
            return false;
        for (qsizetype i = 1; i + 1 < token.size(); ++i)
            if (token[i] == u'@' || token[i] == u'^')
                return false;
        return true;
    }
    void catchUp()
    {
        if (text_.isSharedWith(seen_) && text_.size() == seen_.size())
            return;
        if (indexed_ > 0 && text_.size() >= indexed_ && QStringView(text_).startsWith(QStringView(seen_)))
            index(indexed_);
        else
            reindex();
    }
    void reindex()
    {
        tokens_.clear();
        open_ = -1;
        indexed_ = 0;
        index(0);
    }
    // Takes in the runs of the text from `from` on, and one left open at
    // the end of what was taken in before.
    void index(qsizetype from)
    {
        const QChar* d = text_.constData();
        const qsizetype n = text_.size();
        qsizetype p = open_ >= 0 ? open_ : from;
        open_ = -1;
        while (p < n) {
            if (d[p] != u'@') {
                ++p;
                continue;
            }
            qsizetype q = p + 1;
            while (q < n && d[q] != u'@' && d[q] != u'^')
                ++q;
            if (q == n) {
                open_ = p;
                break;
            }
            if (d[q] == u'^') {
                tokens_.insert(text_.mid(p, q - p + 1));
                p = q + 1;
            } else {
                p = q;
            }
        }
        indexed_ = n;
        seen_ = text_;
    }

    QString& text_;
    // The text as it was last taken in, sharing its data while unchanged.
    QString seen_;
    QSet<QString> tokens_;
    qsizetype indexed_ = 0;
    // Where a run begins that the text taken in does not end; -1 for none.
    qsizetype open_ = -1;
};

// The entry screen's scoring of a contact, run on a stored record.
class RecordRecalcHost : public recalc::Host
{
public:
    RecordRecalcHost(Kestrion& k, InpScreen& e) : k_(k), e_(e) {}

    bool stopRequested() override { return k_.SendBox->text() == QLatin1String("ESC"); }
    bool columnVisible(int column) override { return box(column)->isVisibleTo(&e_); }
    bool sendsNothingIn(int column, const recalc::Record& r) override
    {
        if (!rules_ || !rules_->table)
            return false;
        try {
            return rulebook::sendsNothingIn(rules_->rules.contest, ExchangeFields[size_t(column)],
                                            rulebook::locate(*rules_->table, r.call));
        } catch (const std::exception&) {
            return false;
        }
    }
    void beginGroup() override
    {
        saved_.emplace(k_, e_);
        quiet_.emplace(k_);
        RecalcRunning = kTrue;
        sameFile_.emplace();
        sameReader_.emplace();
        rules_ = rulebook::entryPass(k_);
        // The registries' tokens are kept for the whole pass: what changed
        // in them between two groups is taken in when they are next asked.
        if (!worked_)
            worked_.emplace();
        wholeCall_ = callentity::wholeCallContest(k_.ContestCombo->Text());
        for (size_t i = 0; i < recalc::ExchangeColumns.size(); ++i)
            columnShown_[i] = columnVisible(recalc::ExchangeColumns[i]);
        rulesScored_ = false;
        // The column whose caption names a zone, the last of them, as the
        // look-up finds it.
        zoneColumn_ = 0;
        for (const auto& [caption, column] : {std::pair{e_.Col7Caption, 7}, std::pair{e_.Col10Caption, 10},
                                             std::pair{e_.Col11Caption, 11}, std::pair{e_.Col12Caption, 12}})
            if (caption->text().toUpper().contains(QLatin1String("ZONE")))
                zoneColumn_ = column;
    }
    void endGroup() override
    {
        // The score line shows the tally of the records scored by the rules
        // as the entry screen's scoring shows it after each of them.
        if (rulesScored_)
            rulebook::showLine(k_, rulebook::lineOf(RuleBookTally));
        rulesScored_ = false;
        RecalcRunning = 0;
        rules_.reset();
        sameReader_.reset();
        sameFile_.reset();
        if (saved_)
            saved_->restore(e_);
        saved_.reset();
        quiet_.reset();
    }
    void processEvents() override { ui::DoEvents(); }

    logstore::FieldWrites score(const recalc::Record& r) override
    {
        if (std::optional<logstore::FieldWrites> writes = scoreByRules(r)) {
            rulesScored_ = true;
            return std::move(*writes);
        }
        return scoreOnEntryScreen(r);
    }

    // What the look-up would have told the operator, by record.
    QStringList notices;

private:
    // The record as the entry screen's columns hold it once it is entered:
    // band, frequency, mode, call, time, report, date and the exchange of
    // the columns the contest shows. The last of those columns; 0 for none.
    int enterRecord(const recalc::Record& r, contactfields::Columns& c) const
    {
        c[1] = r.band.trimmed();
        c[2] = r.freq.trimmed();
        c[3] = r.mode.trimmed();
        c[4] = r.call.trimmed().toUpper();
        c[5] = r.time;
        c[6] = r.hisRst.trimmed();
        c[13] = r.date;
        int last = 0;
        for (size_t i = 0; i < recalc::ExchangeColumns.size(); ++i) {
            if (!columnShown_[i])
                continue;
            const int column = recalc::ExchangeColumns[i];
            c[size_t(column)] = conv::Nz(r.exchange[i]).toUpper();
            last = column;
        }
        return last;
    }

    // A record of CQ World Wide whose call the country table places is
    // scored straight from the record: the country table gives its entity,
    // continent and zones, the rule book's tally its points, dupe mark and
    // multiplier gain, the record its exchange and prefix. That is all the
    // entry screen's look-up and scoring give such a record in this contest
    // (it keeps no entity in the info column, and its exchange holds the
    // zone as received). The worked multipliers, entities, prefixes, zones
    // and continents that the look-up keeps for the next contact are kept
    // as it keeps them. Any other record is scored on the entry screen.
    std::optional<logstore::FieldWrites> scoreByRules(const recalc::Record& r)
    {
        if (!rules_ || rules_->rules.contest != rulebook::Contest::CqWorldWide || !rules_->table
            || RuleBookTally.key != rules_->rules.key)
            return std::nullopt;
        // The contest's set-up as CQ World Wide has it: entities counted on
        // each band, the exchange kept as received, no county, grid or
        // member rules.
        if (!UseEntity || HasCountyColumn || !Each_Band || PerMode || UseCQTable || GridCB || SPisMult
            || DAT != QLatin1String("BLANK.DAT"))
            return std::nullopt;
        const QString call = r.call.trimmed().toUpper();
        // The look-up reads the call's first ten characters.
        if (call.isEmpty() || call.size() > 10 || call == OwnCall)
            return std::nullopt;
        // The look-up searches the call as its box holds it, padded to ten
        // characters; the search reads it trimmed, so the call itself gives
        // the look-up's answer, and the boxes' (the country table's record
        // of the call) with it.
        callentity::Match match;
        rulebook::Station station;
        try {
            match = callentity::lookUp(*rules_->table, call, wholeCall_);
            // The rules place the call by the same look-up of the trimmed
            // call, unless the contest reads calls whole.
            station = wholeCall_ || !rules_->table->isOpen() ? rulebook::locate(*rules_->table, call)
                                                             : rulebook::stationOf(match.rec);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        const prefix::CountryRecord* country = match.rec;
        // The look-up's entity must be the rules' own, found the same way
        // for the boxes and for the count.
        if (!country || station.entity.isEmpty() || country->Entity.trimmed() != station.entity)
            return std::nullopt;
        contactfields::Columns c;
        enterRecord(r, c);
        rulebook::Contact contact;
        contact.call = call;
        contact.band = c[1];
        contact.station = station;
        const rulebook::ExchangeColumnsInForce& columns = rulebook::exchangeColumnsInForce();
        if (columns.zone)
            contact.zone = c[size_t(columns.zone)].trimmed();
        if (columns.location)
            contact.location = c[size_t(columns.location)].trimmed();
        // The WPX prefix of the call, padded or not: the prefix reads it trimmed.
        const QString wpx = callentity::wpxPrefix(call);
        contact.prefix = wpx;
        // A dupe goes the entry screen's way: whether its look-up runs is
        // the operator's choice there.
        const QString worked = rulebook::Tally::workedKeyOf(rules_->rules, contact);
        if (RuleBookTally.isDupe(rules_->rules, contact))
            return std::nullopt;
        // An entity new on the band is counted by the look-up a second
        // time, by the entity of the call's first two characters: that
        // entity must be in the table, and no Canadian key.
        const QString mark = registry::token(c[1], station.entity);
        const bool newEntity = !worked_->mults.has(mark);
        const prefix::CountryRecord* second = nullptr;
        if (newEntity) {
            const QString firstTwo = callentity::searchCall(call, wholeCall_).left(2);
            try {
                second = rules_->table->seek(firstTwo);
            } catch (const std::exception&) {
                return std::nullopt;
            }
            if (!second || k_.CheckVe(firstTwo) == QLatin1String("Yes"))
                return std::nullopt;
        }
        const rulebook::Tally::Added added = RuleBookTally.add(rules_->rules, contact, worked);
        // What the look-up keeps of every contact it places: its WPX prefix
        // and its zone on the band, its continent.
        worked_->prefixes.enter(registry::token(c[1], wpx));
        worked_->continents.enter(registry::token(QStringView(country->MulAbrev).left(2), {}));
        if (zoneColumn_ > 0 && !c[size_t(zoneColumn_)].isEmpty() && CQZoneCB)
            worked_->zones.enter(registry::token(c[1], c[size_t(zoneColumn_)]));
        c[8] = pointsText(added.points);
        c[22] = added.dupe ? QStringLiteral("True") : QString();
        c[25] = station.entity;
        c[51] = station.continent;
        // The look-up names the entity in nprefix unless it was counted on
        // the band already; it counts it in the log's worked multipliers
        // (one text shared with the records scored on the entry screen),
        // unless another entity's code stands as the key the call matched.
        if (newEntity) {
            c[14] = station.entity;
            const QString key = match.key == QLatin1String("KL") ? QStringLiteral("KL7") : match.key;
            const bool ruleKey = key.compare(country->Prefix, Qt::CaseInsensitive) != 0;
            worked_->entities.enter(mark);
            if (!(ruleKey && !key.isEmpty() && worked_->mults.has(registry::token(c[1], key)))) {
                worked_->mults.append(mark);
                worked_->entities.append(mark);
            }
            worked_->continents.enter(registry::token(QStringView(second->MulAbrev).left(2), {}));
            const QString secondMark = registry::token(c[1], QStringView(second->Entity).trimmed());
            worked_->entities.enter(secondMark);
            worked_->mults.enter(secondMark);
        }
        contactfields::Entry e = entryOfColumns(r, c, false);
        // The working contact holds another call: the record's is tested,
        // by the tests the contest uses.
        e.callIsK = e.useK && k_.CheckK(call) == QLatin1String("Yes");
        e.callIsVe = e.useVe && k_.CheckVe(call) == QLatin1String("Yes");
        e.prefixBox = r.prefix.trimmed();
        e.entityBox = country->Entity;
        e.qth = k_.qth->text();
        e.zone = country->ITUzone;
        e.cqZone = country->CQZone;
        e.multGain = added.newMultipliers();
        e.wpxPrefix = wpx;
        MultGain = static_cast<int16_t>(e.multGain);
        return contactfields::recalcWrites(e);
    }

    logstore::FieldWrites scoreOnEntryScreen(const recalc::Record& r)
    {
        QsoCols.fill(QString());
        const int last = enterRecord(r, QsoCols.cols);
        CurBand = QsoCols[1];
        CurrentFreq = QsoCols[2];
        CurrentMode = QsoCols[3];
        EntryActive = kTrue;
        ClickFocus = 0;
        // The contact stands at the contest's multiplier column, as every
        // contact of the entry screen does once one has been logged: the
        // look-up counts its multiplier there and marks only the first of a
        // country on a band, whatever column the entry screen was left in.
        EntryColumn = AdvanceCol;
        MultGain = 0;
        // A contact of its own, not yet scored.
        QsoScored = 0;
        // The main window's boxes of the call's details hold the record's,
        // never those of the record the Daily Log page shows: a QTC row of
        // the same station would give the contact its QTC prefix.
        // A box is given a text only when it holds another: setting one lays
        // it out again.
        for (QLineEdit* box : {k_.Text3, k_.CallSign, k_.DisplayName})
            if (!box->text().isEmpty())
                box->clear();
        if (const QString prefix = r.prefix.trimmed(); k_.Prefix->text() != prefix)
            k_.Prefix->setText(prefix);
        WorkingDupe = kFalse;
        PowerBonusGiven = kFalse;
        // The grid rules count a contact's square once, as each contact's
        // first exchange box starts it afresh on the entry screen.
        GridCounted = 0;
        // The dupe test of the call's Enter: a dupe of the records before it.
        QString dupeText = QsoCols[4];
        QString dupeMode;
        const QString contest = rescanpass::upperContestName(k_.ContestCombo->Text());
        if (contest.contains(QLatin1String("HAWAII QSO")))
            dupeMode = recalc::modeChoiceOf(r.mode).rigMode;
        if (contest.contains(QLatin1String("PODXS 070 31")))
            dupeMode = k_.DigiMode->text();
        k_.FindDupe(dupeText, QsoCols[1], dupeMode);
        QsoCols[22] = !dupeText.isEmpty() || WorkingDupe ? QStringLiteral("True") : QString();
        MessageText = dupeText;
        lookup::StoredContact contact;
        contact.call = QsoCols[4];
        contact.frequency = QsoCols[2];
        contact.rigMode = recalc::modeChoiceOf(r.mode).rigMode;
        contact.rules = rules_ ? &*rules_ : nullptr;
        // The look-up's first step gives the boxes of the call's country
        // what the country table holds for the call, and leaves them empty
        // for a call it lacks: they are given that now rather than emptied
        // first and filled again by it.
        showCountryAhead();
        // The report step's pass, then the last exchange column's, as the
        // keys of the contact run them on the entry screen.
        lookup::findPreOfStoredContact(e_, contact, QStringLiteral("FIRST"));
        if (GridHF) {
            // A contest that looks the call up again at every column does
            // so column by column, in the order the entry screen confirms
            // them: the last one's look-up, then the column's own.
            for (size_t i = 0; i < recalc::ExchangeColumns.size(); ++i) {
                if (!columnShown_[i])
                    continue;
                const int column = recalc::ExchangeColumns[i];
                EntryColumn = static_cast<int16_t>(column);
                if (AdvanceCol == column)
                    lookup::findPreOfStoredContact(e_, contact, QStringLiteral(" "));
                lookup::findPreOfStoredContact(e_, contact, QStringLiteral(" "));
            }
            EntryColumn = AdvanceCol;
        } else if (last != 0 && AdvanceCol == last) {
            lookup::findPreOfStoredContact(e_, contact, QStringLiteral(" "));
        }
        // A contest of the rule book is scored by its rules below, on the
        // same contact: the entry screen's scoring would only give the same
        // before it.
        const bool ruleBook = rules_ && rules_->rules.contest != rulebook::Contest::None;
        if (!UseCQTable) {
            k_.CheckMoreS();
            QString text = MessageText;
            QString none;
            if (!ruleBook)
                e_.CalcIt(text, none);
        }
        // The save's own rules: only a contact between a Japanese and a
        // non-Japanese station keeps its points in the Japanese contest; a
        // contest of the rule book scores by its rules and counts the
        // contact in the log's tally.
        if (rescanpass::upperContestName(k_.ContestCombo->Text()).contains(QLatin1String("JAPAN INT DX"))
            && (k_.CheckJA(OwnCall) == QLatin1String("Yes")) == (k_.CheckJA(QsoCols[4]) == QLatin1String("Yes")))
            QsoCols[8] = QStringLiteral("0");
        // The contact is counted in the tally before its fields are taken:
        // counting it leaves the contact, the multiplier gain and the score
        // line just as the preview before the count would, so the record
        // gets what the entry screen's save gives it.
        if (rules_)
            rulebook::scoreEntry(k_, true, *rules_);
        else
            rulebook::scoreEntry(k_, true);
        const logstore::FieldWrites writes = contactfields::recalcWrites(entryOf(r));
        for (const QString& notice : contact.notices)
            notices << RecalcNR + u' ' + QsoCols[4] + QStringLiteral(": ") + notice;
        return writes;
    }

    // The contact as the save reads it, with the record's call, reports and
    // the exchange the scoring left in place of the entry screen's boxes.
    contactfields::Entry entryOf(const recalc::Record& r) const
    {
        contactfields::Entry e = entryOfColumns(r, QsoCols.cols);
        e.prefixBox = k_.Prefix->text();
        e.entityBox = k_.Entity->text();
        e.qth = k_.qth->text();
        e.zone = k_.Text2->text();
        e.cqZone = k_.Text4->text();
        e.grid = k_.Text3->text();
        e.multGain = MultGain;
        e.wpxPrefix = WpxPrefix;
        return e;
    }
    // What a save reads of the record's columns and the contest's column
    // map, with the call's country tests as the working contact's call gives
    // them unless left to the caller.
    contactfields::Entry entryOfColumns(const recalc::Record& r, const contactfields::Columns& cols,
                                        bool workingCallTests = true) const
    {
        contactfields::Entry e;
        e.cols = cols;
        e.callField = cols[4];
        e.hisRst = r.hisRst;
        e.myRst = r.myRst;
        e.col7 = cols[7];
        e.col10 = cols[10];
        e.col11 = cols[11];
        e.col12 = cols[12];
        if (workingCallTests)
            contactfields::takeContestColumns(e, k_);
        else
            contactfields::takeContestMap(e, k_);
        e.todayUtc = ui::clock().utcNow().date();
        return e;
    }
    // The country, zones and entity of the call as the look-up's first step
    // (the main window's GetEntity of the call) shows them, each box set
    // only when it holds another text.
    void showCountryAhead()
    {
        const prefix::CountryRecord* country = nullptr;
        try {
            if (rules_ && rules_->table)
                country = callentity::lookUp(*rules_->table, QsoCols[4].toUpper(),
                                             callentity::wholeCallContest(k_.ContestCombo->Text()))
                              .rec;
        } catch (const std::exception&) {
            country = nullptr;
        }
        const std::pair<QLineEdit*, QString> shown[] = {
            {k_.Entity, country ? country->Entity : QString()},
            {k_.Text2, country ? country->ITUzone : QString()},
            {k_.Text4, country ? country->CQZone : QString()},
            {k_.DispCountry, country ? country->Name.trimmed() : QString()},
        };
        for (const auto& [box, text] : shown)
            if (box->text() != text)
                box->setText(text);
    }
    // The points as the record gets them in text (conv::Str, trimmed),
    // kept for the few values a contest gives, so that a record does not
    // make the text anew.
    QString pointsText(double points)
    {
        const quint64 bits = std::bit_cast<quint64>(points);
        for (const auto& [b, text] : pointsTexts_)
            if (b == bits)
                return text;
        QString text = conv::Str(points).trimmed();
        if (pointsTexts_.size() < 8)
            pointsTexts_.emplace_back(bits, text);
        return text;
    }
    QLineEdit* box(int column) const
    {
        switch (column) {
        case 7: return e_.Col7;
        case 10: return e_.Col10;
        case 11: return e_.Col11;
        default: return e_.Col12;
        }
    }
    Kestrion& k_;
    InpScreen& e_;
    std::optional<EntryState> saved_;
    std::optional<RecalcQuietBoxes> quiet_;
    // The contest's rules and the prefix table, taken once a group.
    std::optional<rulebook::EntryPass> rules_;
    // The worked registries that the records scored by the rules enter,
    // for the pass.
    struct WorkedRegistries
    {
        // A constructor of its own: clang does not take a nested class with
        // member initialisers as default-constructible inside its enclosing
        // class.
        WorkedRegistries()
            : mults{WorkedMults}, entities{WorkedEntities}, prefixes{WorkedPrefixes}, continents{WorkedContinents},
              zones{WorkedCQZones}
        {
        }
        RecalcWorkedTokens mults, entities, prefixes, continents, zones;
    };
    std::optional<WorkedRegistries> worked_;
    bool wholeCall_ = false;
    int zoneColumn_ = 0;
    std::array<bool, recalc::ExchangeColumns.size()> columnShown_{};
    std::vector<std::pair<quint64, QString>> pointsTexts_;
    // A record of the group was scored by the rules without the entry screen.
    bool rulesScored_ = false;
    // The prefix table's file is asked once a group.
    std::optional<prefix::PrefixTable::SameFileSpan> sameFile_;
    // The log's kept connection is looked at once a group.
    std::optional<dupe::ReaderSpan> sameReader_;
};

// The number box form of the score displays: " 0", " 1".
QString shown(double value) { return conv::Str(value); }

}  // namespace

void Kestrion::CycleSharedLogTab()
{
    if (!MultiUserLog)
        return;
    const int shownTab = SSTab1->currentIndex();
    SSTab1->setCurrentIndex(4);
    SSTab1->setCurrentIndex(shownTab);
}

void Kestrion::ClearRunningScore()
{
    for (QString* s : {&WorkedMults, &WorkedEntities, &WorkedPrefixes, &WorkedNPrefixes, &WorkedContinents,
                       &WorkedCQZones, &FirstLetters, &FirstCountryMults, &BonusSquaresSeen, &PhraseTarget,
                       &PhraseLetters, &MultMarkCall})
        s->clear();
    MultMarkTotal = 0;
    MultMarkShown = 0;
    // As the rescan and a contest chosen start it.
    MultTotal = rescan::multiplierTotalAtStart(ContestCombo->Text());
    RuleBookTally.clear();
}

void Kestrion::ClearScoreLine()
{
    ClearRunningScore();
    TotalMult->setText(shown(NoMult ? 1 : 0));
    PPower->setText(shown(0));
    MCont->setCaption(shown(0));
    if (PWM->text().trimmed().toDouble() == 0)
        PWM->setText(QStringLiteral("1"));
    PMult->setText(shown(0));
    NovTec->setCaption(shown(NTMult));
    CQZ->setCaption(shown(0));
    ITUZ->setCaption(shown(0));
    Bonus->setText(shown(0));
    TotalScore->setCaption(shown(0));
    TotalPoints->setCaption(shown(0));
    MultParts->setCaption(QString());
    for (QLabel* box : ContTotal)
        if (box)
            box->clear();
}

bool Kestrion::RescoreEveryRecord(QStringList& notices)
{
    // The pass scores the records; the entry screen only lends its contest
    // layout and rule procedures, and keeps the operator's contact.
    InpScreen* entry = ui::form<InpScreen>();
    // An entry screen opened for the pass, before the operator has opened
    // it since the start, has not been given the contest's columns yet:
    // the pass reads each record's exchange from the columns the contest
    // shows, so they are laid out first.
    if (Module::IsFormVisible(entry))
        ContSetup(QString());
    else
        contest::showEntryColumns(*entry, contest::entryColumnsOf(*this));
    // The county column as the entry screen's columns name it (a rescan
    // before the pass finds it by the log grid's captions).
    entry->SetCounty();

    // A pass that fails says so; the operator's contact stays where it is.
    auto failed = [&] {
        RecalcRunning = 0;
        ReFresh2(QString());
        ui::msgBox(QStringLiteral("Error during calculation. Please stop and start QVK and try again"));
        GridRefreshOff = 0;
    };

    // The log box left while the pass ran: the log it names now is opened
    // once the pass is over.
    const QString log = UsingDataBase->text();
    auto openOwedLog = [&] {
        if (!std::exchange(logSwitchOwed_, false))
            return;
        if (UsingDataBase->text().trimmed().compare(log.trimmed(), Qt::CaseInsensitive) != 0)
            UsingDataBase_LostFocus();
    };

    try {
        ClearScoreLine();
        SendBox->clear();
        // The pass builds the tally of this log record by record.
        RuleBookTally.key = rulebook::activeRules(ContestCombo->Text(), UsingDataBase->text()).key;
        RecordRecalcHost host(*this, *entry);
        // Marked while it runs: a pass stopped by the operator, broken off
        // by the end of the program or by an error is run to its end at the
        // next start, so that no log keeps points of two counts.
        recalc::writeMark(log);
        const recalc::Result result = [&] {
            // No other log is opened while the pass writes this one.
            rescoreRunning_ = true;
            const auto over = qScopeGuard([this] { rescoreRunning_ = false; });
            return recalc::run(log, {Col7Field, Col10Field, Col11Field, Col12Field}, host);
        }();
        if (!result.stopped)
            recalc::removeMark();
        notices = host.notices;
        // A pass stopped early leaves a tally of part of the log.
        if (result.stopped)
            RuleBookTally.key.clear();
        // The QTC rows' points join the contacts' in the score: a contest
        // whose rules count QTCs counts them by its rules, with the whole
        // log the pass has just scored.
        if (result.qtcRows > 0 && !result.stopped
            && rulebook::readsQtcs(rulebook::contestOfDefinition(ContestCombo->Text()))) {
            rulebook::followLog(*this);
        } else if (result.qtcPoints != 0) {
            TotalPoints->setCaption(conv::Str(conv::Val(TotalPoints->Caption()) + result.qtcPoints));
            CalcIt(QStringLiteral("CALC"));
        }
    } catch (const std::exception&) {
        failed();
        openOwedLog();
        return false;
    }
    RecalcRunning = 0;
    SendBox->clear();
    // The boxes show the log's score, which no contact being entered owns:
    // the next contact's multiplier mark counts what it adds to them.
    MultGain = 0;
    openOwedLog();
    return true;
}

void Kestrion::RePoints_Click()
{
    RecalcPosition = 1;
    if (ui::msgBox(QStringLiteral("Are you sure you want to refigure all points"), ui::vbYesNo) != ui::vbYes)
        return;
    RefigureAllPoints();
}

void Kestrion::FinishUnfinishedRescore()
{
    const QString marked = recalc::unfinishedLog();
    if (marked.isEmpty())
        return;
    if (!recalc::marksLog(marked, UsingDataBase->text())) {
        recalc::removeMark();
        ui::msgBox(QStringLiteral("The last Recalculate all Points, of the log %1, did not finish: it was stopped, or "
                                  "QVK ended, while it rewrote the points of its contacts, so some of them may hold "
                                  "points of the old count. Open that log and run Recalculate all Points (Tools) again.")
                       .arg(marked));
        return;
    }
    ui::msgBox(QStringLiteral("The last Recalculate all Points of the log %1 did not finish: it was stopped, or QVK "
                              "ended, while it rewrote the points of its contacts, so some of them hold points of the "
                              "old count. It runs to its end now; no contact is added or removed.")
                   .arg(marked));
    RecalcPosition = 1;
    RefigureAllPoints();
}

void Kestrion::RefigureAllPoints()
{
    QStringList notices;
    if (!RescoreEveryRecord(notices))
        return;

    // The points are rescored: the rescan that follows leaves bonus points
    // as the pass made them.
    BonusRecalcOn = 0;
    GridRefreshOff = kTrue;
    SSTab1->setCurrentIndex(2);
    RescanRunning = kTrue;
    RescanInterrupted = 0;
    ReFresh2(QString());
    CycleSharedLogTab();
    GridRefreshOff = 0;

    // What the look-up said of single records goes into the error file too.
    if (!notices.isEmpty()) {
        QFile f(QString::fromLatin1(recalc::ErrorFile));
        const auto mode = RedoErrorCount == 0 ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::Append;
        if (f.open(mode | QIODevice::Text)) {
            QTextStream out(&f);
            for (const QString& n : std::as_const(notices))
                out << n << '\n';
        }
        RedoErrorCount = static_cast<int16_t>(RedoErrorCount + notices.size());
    }
    if (RedoErrorCount > 0
        && ui::msgBox(recalc::errorQuestion(RedoErrorCount), ui::vbYesNo) == ui::vbYes)
        platform::Desktop::openInEditor(QString::fromLatin1(recalc::ErrorFile), TextEditorProgram);

    RescanRunning = 0;
}

void Kestrion::RRCA_Click()
{
    bool go = true;
    if (!AutoRefresh) {
        GridRefreshOff = kTrue;
        go = ui::msgBox(QStringLiteral("Are you sure you want to recalculate all entries"), ui::vbYesNo) == ui::vbYes;
        if (go) {
            if (conv::Val(Bonus->text()) != 0)
                BonusRecalcOn = ui::msgBox(QStringLiteral("Do you want to recalculate bonus points?"), ui::vbYesNo)
                                        == ui::vbYes
                                    ? kTrue
                                    : 0;
            MultColumnsOn =
                ui::msgBox(QStringLiteral("Do you want to upate multiplier columns?"), ui::vbYesNo) == ui::vbYes ? kTrue
                                                                                                                 : 0;
        }
    }
    if (go) {
        SSTab1->setCurrentIndex(2);
        QString none;
        ReloadIt(none);
        RescanInterrupted = 0;
        RescanRunning = 0;
    }
    ReFresh2(QString());
    CycleSharedLogTab();
    GridRefreshOff = 0;
}

void Kestrion::RNM_Click()
{
    SSTab1->setCurrentIndex(2);
    GridRefreshOff = kTrue;
    const QModelIndex current = TDBgrids1->currentIndex();
    const QString nr = current.isValid() && TDBgrids1->model()
                           ? TDBgrids1->model()->index(current.row(), 0).data().toString()
                           : QString();
    if (nr.trimmed().isEmpty()) {
        // An empty log: nothing to renumber, and the grid works normally again.
        GridRefreshOff = 0;
        return;
    }
    if (SpeechOn)
        SpeechEcho(QStringLiteral(
            "This may change the order of your Q S O's. Are you sure you want to re-number. Enter Y or N"));
    if (ui::msgBox(QStringLiteral("This may change the order of your QSO's. Are you sure you want to re-number. "),
                   ui::vbYesNo)
        == ui::vbYes) {
        QString none;
        ReNumber(none);
        ReNumber(none);
        SSTab1->setCurrentIndex(1);
        SSTab1->setCurrentIndex(2);
    }
    ReFresh2(QString());
    CycleSharedLogTab();
    GridRefreshOff = 0;
}
