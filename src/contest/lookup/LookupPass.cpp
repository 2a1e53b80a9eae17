// The frame of the prefix look-up pass, its look-up core and its common
// tail; the per-contest phases are in LookupPhases.cpp and
// LookupRegistration.cpp.
#include "contest/lookup/LookupPass.h"

#include "contest/lookup/CallEntity.h"
#include "contest/definitions/ContestKeys.h"
#include "contest/definitions/ContestState.h"
#include "contest/lookup/LookupState.h"
#include "contest/rescan/RescanPassTests.h"
#include "contest/scoring/ScoringState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "platform/Convert.h"
#include "platform/db/DatabaseErrors.h"
#include "platform/Errors.h"
#include "rig/cat/RigState.h"
#include "speech/SpeechState.h"
#include "core/startup/StartupState.h"

#include <QFile>
#include <QTextStream>

#include <iterator>
#include <map>

namespace lookup {

QString numText(double value) { return conv::Str(value).trimmed(); }

Pass::Pass(LookupHost& host, const QString& stage) : host_(host), stage_(stage) {}

namespace {
// The answers of the contest-name tests, by contest name (as typed or upper
// cased): a pass holds those of its names while it runs, whatever other
// passes ask meanwhile.
std::shared_ptr<KeyAnswers> answersFor(const QString& name)
{
    static std::map<QString, std::shared_ptr<KeyAnswers>> byName;
    auto& answers = byName[name];
    if (!answers) {
        // A name typed letter by letter leaves a name for each letter.
        if (byName.size() > 32) {
            byName.clear();
            return byName[name] = std::make_shared<KeyAnswers>();
        }
        answers = std::make_shared<KeyAnswers>();
    }
    return answers;
}

// Whether the name contains the key, answered once for each key while the
// answers stand for the name.
bool holds(const QString& name, const char* key) { return name.contains(QLatin1String(key)); }
bool holds(const QString& name, const QString& key) { return name.contains(key); }

template <class Key>
bool keptContains(KeyAnswers* answers, const QString& name, const Key& key)
{
    if (!answers)
        return holds(name, key);
    const int kept = answers->find(key);
    if (kept >= 0)
        return kept != 0;
    const bool found = holds(name, key);
    answers->insert(key, found);
    return found;
}
} // namespace

void KeyAnswers::insert(const QString& key, bool answer)
{
    // The definitions name a few keys; a bound keeps texts changed again and
    // again from piling up.
    if (texts_.size() >= 64)
        texts_.clear();
    texts_.emplace_back(key, answer);
}

void KeyAnswers::insert(const char* key, bool answer)
{
    // Kept at most half full, so that a probe soon meets an empty place.
    if (2 * (used_ + 1) > keys_.size()) {
        std::vector<const char*> keys(keys_.size() * 2, nullptr);
        std::vector<signed char> answers(keys.size(), 0);
        keys.swap(keys_);
        answers.swap(answers_);
        used_ = 0;
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i])
                insert(keys[i], answers[i] != 0);
    }
    size_t at = slotOf(key);
    while (keys_[at] && keys_[at] != key)
        at = (at + 1) & (keys_.size() - 1);
    if (!keys_[at])
        ++used_;
    keys_[at] = key;
    answers_[at] = answer ? 1 : 0;
}

bool Pass::upContains(const char* key) const { return keptContains(upperAnswers_.get(), upper_, key); }

bool Pass::upContains(const QString& key) const { return keptContains(upperAnswers_.get(), upper_, key); }

bool Pass::typedContains(const char* key) const { return keptContains(typedAnswers_.get(), contest_, key); }

QString Pass::token(const QString& text) const
{
    // Made in one piece: a pass makes several on every keystroke.
    QString t;
    t.reserve(MultKey.size() + text.size() + 2);
    t += QLatin1Char('@');
    t += MultKey;
    t += text;
    t += QLatin1Char('^');
    return t;
}

QString& Pass::col(int index)
{
    static QString scratch;
    if (index < 0 || index >= static_cast<int>(QsoCols.size())) {
        scratch.clear();
        return scratch;
    }
    return QsoCols[static_cast<size_t>(index)];
}

void Pass::showInColumn(int column, const QString& text)
{
    Box box;
    switch (column) {
    case 7: box = Box::Col7; break;
    case 10: box = Box::Col10; break;
    case 11: box = Box::Col11; break;
    case 12: box = Box::Col12; break;
    default: return;
    }
    host_.setText(box, text);
    // The box's change handler: a trailing "'" goes, the text joins its column.
    QString v = text;
    if (v.endsWith(u'\''))
        v.chop(1);
    QsoCols[static_cast<size_t>(column)] = v;
}

void Pass::raiseCaption(Box box) { host_.setText(box, conv::Str(conv::Val(host_.text(box)) + 1)); }

QString Pass::checkFD(const QString& text)
{
    // The contest's part of the answer, as the pass keeps it for its name.
    if (!upContains("FIELD DAY"))
        return text;
    return CheckFD(host_, upper_, text);
}

void Pass::step(const std::function<void()>& statement)
{
    // Outside a recalculation a failing statement is skipped. During one it
    // is tried again (the retries are shared by the whole pass) until the
    // error handler gives up on the record and ends the pass.
    for (;;) {
        try {
            statement();
            return;
        } catch (const platform::RuntimeError& e) {
            if (!RecalcRunning)
                return;
            handleError(e.number(), e.description());
        }
    }
}

void Pass::report(const QString& what)
{
    const QString tokenNr = QLatin1Char('@') + RecalcNR + QLatin1Char('^');
    if (RedoErrorList.contains(tokenNr))
        return;
    RedoErrorList += tokenNr;
    QFile f(QStringLiteral("REDOPOINTS.ERR"));
    const auto mode = RedoErrorCount == 0 ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::Append;
    if (f.open(mode | QIODevice::Text)) {
        QTextStream out(&f);
        out << RecalcNR << ' ' << QsoCols[4] << ' ' << what << '\n';
    }
    ++RedoErrorCount;
}

void Pass::handleError(int number, const QString& description)
{
    ++errors_;
    if (errors_ <= 3) {
        // The prefix database is in use: wait a second, unless the clock is
        // about to wrap at midnight.
        if (number == platform::dberr::FileInUse) {
            const double now = host_.SecondsSinceMidnight();
            if (now > 20 && now < 85000)
                host_.WaitOneSecond();
        }
        return;
    }
    errors_ = 0;
    table_.close();
    report(description);
    throw PassAborted{};
}

// ---- the frame ----

void Pass::run()
{
    Flow flow = prologue();
    if (flow == Flow::Return)
        return;
    multiplierKey();
    flow = dupeStop();
    if (flow == Flow::Next) {
        prepareCall();
        if (GridCB)
            flow = gridSquares();
    }
    if (flow == Flow::Next) {
        callbook();
        entityAndBonus();
        flow = countryGroups();
    }
    if (flow == Flow::Next) {
        bandPoints();
        flow = vhfRules();
    }
    if (flow == Flow::Next)
        flow = memberMults();
    if (flow == Flow::Next)
        flow = lookupCore();
    if (flow == Flow::Return)
        return;
    tail(flow);
}

Flow Pass::prologue()
{
    // F2.
    contest_ = host_.text(Box::ContestName);
    upper_ = rescanpass::upperContestName(contest_);
    upperAnswers_ = answersFor(upper_);
    // An answer says whether the name holds the key, whichever of the two
    // spellings the name is.
    typedAnswers_ = contest_ == upper_ ? upperAnswers_ : answersFor(contest_);
    ExchCol = PutCell;
    step([&] { host_.GetEntity(QsoCols[4], 0); });
    if (stage_ == QLatin1String("FIRST")) {
        callbook();
        return Flow::Return;
    }
    // F3.
    step([&] { table_.open(host_.PrefixDbPath()); });
    ScoreBefore.TotalMult = host_.text(Box::TotalMult);
    ScoreBefore.WorkedMults = WorkedMults;
    ScoreBefore.WorkedEntities = WorkedEntities;
    ScoreBefore.NovTec = host_.text(Box::NovTec);
    ScoreBefore.TotalPoints = host_.text(Box::TotalPoints);
    ScoreBefore.MCont = host_.text(Box::MCont);
    ScoreBefore.CQZ = host_.text(Box::CQZ);
    ScoreBefore.ITUZ = host_.text(Box::ITUZ);
    ScoreBefore.Bonus = host_.text(Box::Bonus);
    ScoreBefore.PPower = host_.text(Box::PPower);
    ScoreBefore.PMult = host_.text(Box::PMult);
    ScoreBefore.FirstCountryMults = FirstCountryMults;
    ScoreBefore.FirstLetters = FirstLetters;
    ScoreBefore.WorkedCQZones = WorkedCQZones;
    ScoreBefore.WorkedContinents = WorkedContinents;
    // F4.
    WorkedEntity.clear();
    step([&] { host_.SetStuff(); });
    LookKey.clear();
    callArea_.clear();
    ALLPrefixCB = 0;
    QsoCols[1] = CurBand;
    MultKey.clear();
    return Flow::Next;
}

Flow Pass::dupeStop()
{
    if (NoMult && !ALLPrefixCopy)
        host_.setText(Box::TotalMult, QStringLiteral("1"));
    ZoneColumn = 0;
    const std::pair<Box, int16_t> captions[] = {
        {Box::Col7Caption, 7}, {Box::Col10Caption, 10}, {Box::Col11Caption, 11}, {Box::Col12Caption, 12}};
    // The captions change with the contest: each one's answer is kept with
    // the text it was found in.
    struct ZoneCaption
    {
        bool known = false;
        QString text;
        bool zone = false;
    };
    static ZoneCaption seen[std::size(captions)];
    for (size_t i = 0; i < std::size(captions); ++i) {
        const auto& [box, column] = captions[i];
        const QString text = host_.text(box);
        ZoneCaption& caption = seen[i];
        if (!caption.known || caption.text != text)
            caption = {true, text, text.toUpper().contains(QLatin1String("ZONE"))};
        if (caption.zone)
            ZoneColumn = column;
    }
    if (!host_.workDupesTicked() && WorkingDupe)
        return Flow::Common;
    return Flow::Next;
}

void Pass::prepareCall()
{
    if (stage_ != OwnCall)
        host_.setText(Box::DispCountry, QString());
    ExchCol = PutCell;
    if (upContains("LIGHTHOUSE CHRISTMAS") || upContains("10 10 INTL"))
        ExchCol = InfoCol;
    NameWord.clear();
    const bool own = stage_ == OwnCall || (stage_ != QLatin1String(" ") && !stage_.isEmpty() &&
                                           stage_ != QLatin1String("FIRST"));
    if (own) {
        LookCall = OwnCall;
        host_.setText(Box::CallSign, OwnCall);
    } else {
        LookCall = host_.text(Box::ECall).left(10);
        host_.setText(Box::CallSign, LookCall.trimmed());
    }
    LookCall = LookCall.left(10).leftJustified(10, u' ');
    if (upContains("TEN-METER RTTY") && conv::Val(QsoCols[10]) == 0)
        col(ExchCol) = QsoCols[10];
    step([&] { host_.FirstCountryX(ExchCol); });
}

// ---- the look-up core, L1 - L15 ----

Flow Pass::lookupCore()
{
    MultDone = 0;
    // L2: the WPX prefix of the call as it is looked up.
    PrefixOnly = kTrue;
    WpxPrefix = callentity::wpxPrefix(LookCall);
    PrefixOnly = 0;
    QsoCols[23] = WpxPrefix;
    WpxKey = WpxPrefix;

    // L3: the entity search of the call; LookKey is the key that matched.
    const bool wholeCall = callentity::wholeCallContest(contest_);
    callentity::Match match;
    searchKey_ = callentity::searchCall(LookCall, wholeCall);
    step([&] { match = callentity::lookUp(table_, LookCall, wholeCall); });
    const prefix::CountryRecord* rec = match.rec;
    LookKey = match.key;
    // L4: contests that key on the exchange instead.
    if (SPisMult && MemberIsCountry)
        LookKey = col(ExchCol).toUpper();
    if (typedContains("ARRL RTTY Round") || typedContains("TARA RTTY M"))
        LookKey = QsoCols[14].toUpper();
    if (LookKey == QLatin1String("KL"))
        LookKey = QStringLiteral("KL7");
    // L5.
    if (Member.contains(QLatin1String("??")))
        WpxKey = col(InfoCol).left(static_cast<int>(Member.trimmed().size()) - 2);
    // L6.
    if (!rec && RecalcRunning && !yes(host_.CheckK(QsoCols[4])) && !yes(host_.CheckVe(QsoCols[4])))
        report(QStringLiteral("not found"));
    LookupFound = rec ? kTrue : 0;
    lastSeekFound_ = rec != nullptr;
    // A Canadian station goes on to the North-American scheme, except in a
    // contest that counts zones and entities alone: there Canada is an
    // entity like any other, with its zone, as the log's rescan counts it.
    const bool northAmericanScheme = ARRLRAC || VEProv || USAPrefixCB || UseCQTable || CountyCB || HasCountyColumn;
    const bool zonesAndEntitiesOnly = CQZoneCB && UseEntity && !northAmericanScheme;
    if (rec && rec->Entity.trimmed() == QLatin1String("VE") && !zonesAndEntitiesOnly)
        return afterLookup(true); // L7
    // A USA station in a contest that counts North-American stations by its
    // own state, section, province or county scheme goes straight on to that
    // scheme, as a Canadian one does. The prefix found (K, W6 ...) is shared
    // by many stations: registering it would end every later station's pass
    // at "already worked", and only the station's own exchange decides
    // whether it is a new multiplier.
    if (rec && northAmericanScheme && host_.text(Box::CallSign) != OwnCall) {
        QString usa;
        step([&] { usa = host_.CheckK(QsoCols[4]); });
        if (yes(usa)) {
            if (host_.isVisible(Window::AntContF))
                step([&] { host_.BeamTo(host_.text(Box::ECall)); });
            return afterLookup(true);
        }
    }
    if (rec) {
        if (foundBranch(*rec) == Loop::EndCommon)
            return Flow::Common;
    }
    // L15.
    if (host_.text(Box::CallSign) == OwnCall)
        return Flow::Common;
    if (host_.isVisible(Window::AntContF))
        step([&] { host_.BeamTo(host_.text(Box::ECall)); });
    if (MultDone)
        return Flow::Scoring;
    return afterLookup(false);
}

Pass::Loop Pass::foundBranch(const prefix::CountryRecord& rec)
{
    // L9.
    WorkedEntity = rec.Entity;
    QsoCols[51] = rec.MulAbrev.trimmed();
    StationContinent = QsoCols[51];
    QsoCols[25] = WorkedEntity;
    QsoCols[33] = rec.Prefix;
    // L10.
    if (DAT != QLatin1String("BLANK.DAT")) {
        if (UseEntity && col(ExchCol).isEmpty())
            col(ExchCol) = rec.Prefix;
        if (UseEntity && col(InfoCol).isEmpty())
            col(InfoCol) = WorkedEntity;
        // Mexican states in ARRL TEN: the state is the multiplier (Mexico
        // City CMX, DF before 2016).
        if (upContains("ARRL TEN") && WorkedEntity == QLatin1String("XE")) {
            static const QString states = QStringLiteral(
                ",AGS,BAC,BCS,CAM,CHI,CHH,CMX,COA,COL,DF,DFE,DGO,EMX,GTO,GRO,HGO,JAL,MIC,MOR,NAY,NLE,OAX,PUE,QRO,QUI,"
                "SLP,SIN,SON,TAB,TAM,TLX,VER,YUC,ZAC,");
            if (!states.contains(QsoCols[10])) {
                QsoCols[8] = QStringLiteral("0");
                closingStep(rec);
                return Loop::Close;
            }
            LookKey = QsoCols[10];
        }
        if (!col(ExchCol).isEmpty() && HasCountyColumn && !MYCounty && !col(ExchCol).contains(u'*'))
            col(ExchCol) += QLatin1Char('*');
        if (col(ExchCol).isEmpty() && !UseEntity && !ALLPrefixCopy && !CountyCB) {
            col(ExchCol) = LookKey;
            LookKey = checkFD(LookKey);
            showInColumn(ExchCol, LookKey);
        } else if (ALLPrefixCopy && !UseEntity && !CountyCB &&
                   (col(ExchCol).isEmpty() || Member.contains(QLatin1String("??")))) {
            col(ExchCol) = WpxKey;
            WpxKey = checkFD(WpxKey);
            showInColumn(ExchCol, WpxKey);
        }
    }
    // L11.
    if (host_.text(Box::CallSign) == OwnCall)
        return Loop::EndCommon;
    // L12.
    host_.setText(Box::DispCountry, rec.Name);
    if (!UseCQTable)
        step([&] { host_.Set8(); });
    // L13.
    const QString entry = host_.text(Box::ECall);
    if (TMode && !HasCountyColumn && (entry.contains(QLatin1String("/N")) || entry.contains(QLatin1String("/T"))))
        QsoCols[8] = numText(pointsSC_);
    // L14.
    const QString continent = rec.MulAbrev.left(2);
    QsoCols[51] = continent;
    const QString contToken = QLatin1Char('@') + continent + QLatin1Char('^');
    if (!WorkedContinents.contains(contToken)) {
        raiseCaption(Box::MCont);
        WorkedContinents += contToken;
    }
    // F15, F16.
    Loop l = registerFound(rec);
    if (l == Loop::Close)
        closingStep(rec);
    return l == Loop::EndCommon ? Loop::EndCommon : Loop::Close;
}

void Pass::closingStep(const prefix::CountryRecord& rec)
{
    if (QsoCols[14].isEmpty() && UseEntity && !HasCountyColumn) {
        QsoCols[14] = rec.Entity.trimmed();
        QsoCols[25] = rec.Entity.trimmed();
    } else if (!HasCountyColumn) {
        QsoCols[14] = LookKey;
    }
}

Flow Pass::afterLookup(bool foundVe)
{
    // A Canadian record goes straight to the North-American marks.
    if (foundVe)
        return northAmerica();
    return entityFallback();
}

// ---- the common tail ----

void Pass::tail(Flow end)
{
    if (end == Flow::Registered) {
        if (WorkingDupe)
            QsoCols[22] = QStringLiteral("True");
        QsoCols[9] = QStringLiteral("True");
        step([&] { host_.FirstFF(QString()); });
    } else if (end == Flow::Scoring) {
        step([&] { host_.FirstFF(QString()); });
        const QString entry = host_.text(Box::ECall);
        if (upStarts("RAC CANADA W") && !entry.isEmpty() && QStringLiteral("WKAN").contains(entry.at(0)))
            QsoCols[8] = QStringLiteral("2");
        if (DAT == QLatin1String("xallpref.dat")) {
            step([&] { host_.ClearScreen(); });
            if (host_.isVisible(Window::AddressF))
                host_.setText(Box::AddressText, QString());
            host_.setText(Box::CallSign, entry);
            step([&] { host_.GetQrz(QStringLiteral("CONTEST")); });
            QString state;
            step([&] { state = host_.QrzState(); });
            QsoCols[8] = QStringLiteral("2");
            if (!state.isEmpty()) {
                QsoCols[11] = state;
                host_.setText(Box::Col11, state);
            }
            const QString t = token(QsoCols[23]);
            if (!WorkedMults.contains(t)) {
                WorkedMults += t;
                if (!WorkedEntities.contains(t))
                    WorkedEntities += t;
            }
        }
        if ((upStarts("COUNTY H") || conv::Val(QsoCols[8]) == 0) && !upContains(contestkeys::NameMemorialKey)) {
            if (yes(host_.CheckK(QsoCols[4])))
                QsoCols[8] = numText(PointsHome);
            else if (yes(host_.CheckVe(QsoCols[4])))
                QsoCols[8] = numText(PointsNear);
            else
                QsoCols[8] = numText(PointsDX);
            step([&] { host_.Set8(); });
        }
        if ((stage_ == QLatin1String(" ") || stage_ == QLatin1String("FIRST")) && UseCQTable)
            step([&] { host_.USECQtable(stage_); });
        if (PowerM && !ALLPrefixCopy)
            host_.setText(Box::TotalMult, QStringLiteral("1"));
        step([&] { host_.OnlyContinent(); });
        step([&] { host_.FirstFF(stage_); });
        scored_ = true;
        step([&] { host_.CalcIt(MultKey); });
    }
    // The common end: from here an error only skips its statement.
    auto skip = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const platform::RuntimeError&) {
        }
    };
    table_.close();
    if (upContains("ALL ASIA") && QsoCols[51] == QLatin1String("AS")) {
        if (CurBand == QLatin1String("160"))
            QsoCols[8] = QStringLiteral("3");
        else if (CurBand == QLatin1String("80") || CurBand == QLatin1String("10"))
            QsoCols[8] = QStringLiteral("2");
        else
            QsoCols[8] = QStringLiteral("1");
    }
    // The default points were given before the live scoring; given again
    // after it, they would replace the points the contest's rules gave and
    // the score line counted, and the log would keep other points than it.
    if (MyContinent != QLatin1String("AS") && !scored_)
        skip([&] { host_.Set8(); });
    skip([&] { host_.DoMorePRE(MultKey); });
}

// ---- entry points ----

void FindPre(LookupHost& host, const QString& stage)
{
    // The pass opens the prefix table at several of its steps: the file is
    // looked at once, at the first.
    const prefix::PrefixTable::SameFileSpan samePrefixFile;
    Pass pass(host, stage);
    try {
        pass.run();
    } catch (const PassAborted&) {
        // The rescoring error handler reported the record; the table closes
        // with the pass.
    }
}

QString CheckFD(LookupHost& host, const QString& upperContest, const QString& text)
{
    if (upperContest.contains(QLatin1String("FIELD DAY")) && host.CheckK(QsoCols[4]) != QLatin1String("Yes"))
        return QStringLiteral("DX");
    return text;
}

void GetEntityX(LookupHost& host, const QString& mine)
{
    prefix::PrefixTable table;
    try {
        table.open(host.PrefixDbPath());
        const bool own = !mine.isEmpty();
        const QString call = own ? OwnCall : host.text(Box::ECall);
        const callentity::Match m =
            callentity::lookUp(table, call, callentity::wholeCallContest(host.text(Box::ContestName)));
        if (m.rec) {
            if (own) {
                MyEntity = m.rec->Entity.trimmed();
                MyPrefix = m.key;
            } else {
                WorkedEntity = m.rec->Entity.trimmed();
                QsoCols[25] = WorkedEntity;
                QsoCols[33] = m.rec->Prefix.trimmed();
                QsoCols[51] = m.rec->MulAbrev.trimmed();
                if (ExchCol >= 0 && ExchCol < static_cast<int>(QsoCols.size()) &&
                    QsoCols[static_cast<size_t>(ExchCol)].isEmpty() && UseEntity && DAT != QLatin1String("BLANK.DAT"))
                    QsoCols[static_cast<size_t>(ExchCol)] = m.rec->Prefix.trimmed();
            }
        }
        if (host.CheckK(OwnCall) == QLatin1String("Yes")) {
            MyEntity = QStringLiteral("K");
            MyPrefix = QStringLiteral("K");
            MyContinent = QStringLiteral("NA");
        }
        if (host.CheckVe(OwnCall) == QLatin1String("Yes")) {
            MyEntity = QStringLiteral("VE");
            MyPrefix = QStringLiteral("VE");
            MyContinent = QStringLiteral("NA");
        }
    } catch (const platform::RuntimeError&) {
        // Any failure ends the look-up; what was not written keeps its value.
    }
}

void CheckDupe(LookupHost& host, QString& call)
{
    auto skip = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const platform::RuntimeError&) {
        }
    };
    if (!call.isEmpty())
        call = call.toUpper();
    const QString upper = host.text(Box::ContestName).toUpper();
    const QString callToTest = call;
    QString mode;
    if (upper.contains(QLatin1String("UKRAINIAN DX DIGI CONTEST")))
        mode = host.text(Box::DigiMode).trimmed();
    NotDupe = kTrue;
    if (upper.contains(QLatin1String("HAWAII QSO")) || upper.contains(QLatin1String("WWPMC")) || PerMode)
        skip([&] { mode = host.text(Box::RigMode).trimmed(); });
    skip([&] { host.FindDupe(callToTest, QsoCols[1].trimmed(), mode); });
    if (!NotDupe) {
        if (SpeechOn)
            host.setText(Box::SpeakBox, QStringLiteral("Dupe"));
        host.ShowMessage(DupeMessage);
        if (host.isVisible(Window::InpScreen)) {
            if (call.contains(u'['))
                call.chop(1);
            host.SelectCall(static_cast<int>(call.size()));
        }
    }
    if (host.isVisible(Window::AntContF) && NotDupe)
        skip([&] { host.BeamTo(call); });
    NotDupe = 0;
    skip([&] { host.FocusEntryScreen(); });
}

} // namespace lookup
