// The main window's Daily Log page: writing its contact as a new record, its
// F-key commands, the preparation of its fields and the call look-up that
// puts an existing record on it.
#include "core/Kestrion.h"

#include "core/Module.h"
#include "core/PLWaitx.h"
#include "speech/SpeechState.h"
#include "core/startup/StationSettings.h"
#include "contest/lookup/MainLookup.h"
#include "entry/MainWindowState.h"
#include "interchange/LCALL.h"
#include "log/ContactFields.h"
#include "log/KestrionLogInternal.h"
#include "log/LogDate.h"
#include "log/LogOperations.h"
#include "log/LogState.h"
#include "log/LogView.h"
#include "log/RecordStore.h"
#include "log/Bands.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "platform/db/DatabaseErrors.h"
#include "platform/db/PostgresAddress.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "ui/Dialogs.h"
#include "ui/OutOfSightText.h"
#include "ui/Pause.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <array>
#include <optional>
#include <utility>

namespace {

void say(const QString& text)
{
    if (SpeechOn)
        SpeechEcho(text);
    ui::msgBox(text);
}

QString logMissingMessage(const QString& file)
{
    return file + QStringLiteral(" Not found.\rPlease use Setup to enter the correct\rPath for the data base.");
}

void resetWaitWindow()
{
    if (PLWaitx* wait = ui::ifLoaded<PLWaitx>())
        wait->PlWait->setCaption(QStringLiteral("Please Wait"));
    CloseWaitWindow();
}

// The boxes of the Daily Log page that show a record, with their fields.
// pageOnly: a box that nothing but the page reads. The look-ups and the
// scoring read the others between saves (what was found for a call: its
// name, address, place, prefix, entity, zones, grid, IOTA and county).
struct Binding
{
    QLineEdit* box;
    const char* field;
    bool pageOnly;
};

std::array<Binding, 22> textBindings(Kestrion& k)
{
    return {{{k.Callsgn, "Call", true},    {k.Handle, "name", false},    {k.Address, "Address", false},
            {k.Prefix, "Prefix", false},  {k.Entity, "Entity", false},  {k.qth, "QTH", false},
            {k.QSOtime, "Time", true},    {k.HisRST, "hisRST", true},   {k.myRST[0], "myRST", true},
            {k.myRST[1], "info", true},   {k.myRST[2], "Info1", true},  {k.myRST[3], "Info2", true},
            {k.myRST[4], "Info3", true},  {k.freq, "Freq", true},       {k.power, "power", true},
            {k.Mode, "mode", true},       {k.IOTA, "Info5", false},     {k.Text2, "Zone", false},
            {k.Text3, "Grid", false},     {k.Text4, "CQzone", false},   {k.Text5, "Pref", true},
            {k.CountyF, "County", false}}};
}

// The record's values the page's own boxes owe while the page is out of
// sight: most records are shown after a save from the entry screen, which
// the operator never sees on the page (it starts empty when shown after a
// save), and giving a box its text costs more than the rest of the showing.
// They are given as the page comes into sight, or before any of the page's
// own steps reads or writes its boxes. A value the record lacks shows empty.
struct OwedRecordBoxes
{
    QPointer<Kestrion> window;
    std::vector<std::pair<QLineEdit*, std::optional<QVariant>>> values;
};

OwedRecordBoxes& owedRecordBoxes()
{
    static OwedRecordBoxes owed;
    return owed;
}

// The page is in sight, or will be as soon as its window is: another page
// stands in its place. Its boxes are given their texts at once.
bool dailyLogPageInSight(const Kestrion& k) { return !k.SSTab1 || k.SSTab1->currentIndex() == 0; }

struct CheckBinding
{
    ui::CheckBox* box;
    const char* field;
};

std::array<CheckBinding, 3> checkBindings(Kestrion& k)
{
    return {{{k.QSL, "qsl"}, {k.QslSent, "QSLSent"}, {k.QSLRcvd, "Contest"}}};
}

// The main window as the main window's record write sees it.
bool typedForContact(const QWidget* box) { return box->property(TypedForContact).toBool(); }

// The rig window when it is shown: it stands for the rig on the desk.
const RIGform* shownRig() { return Module::IsFormVisible<RIGform>() ? ui::ifLoaded<RIGform>() : nullptr; }

// The mode a new contact of the page is made in: the rig's when it reports
// one, else as the keyer boxes say.
QString newContactMode(Kestrion& k)
{
    if (const RIGform* rig = shownRig())
        if (const QString mode = rig->rigContactMode(); !mode.isEmpty())
            return mode;
    if (k.RttyKeyer->Value() == 1)
        return k.DigiMode->text();
    return k.CWKEY->Value() == 1 ? QStringLiteral("CW") : QStringLiteral("PH");
}

// The frequency a new contact of the page is made on: the rig's dial, else
// the band and frequency set.
QString newContactFrequency()
{
    if (const RIGform* rig = shownRig())
        return rig->FreqDisp->text();
    return bands::frequencyOnBand(CurBand, CurrentFreq);
}

class DailyLogHost : public logstore::NewRecordHost
{
public:
    explicit DailyLogHost(Kestrion& k) : k_(k) {}
    logstore::FieldWrites fields() override
    {
        const contactfields::DailyLogPage p = page();
        logstore::FieldWrites w = contactfields::dailyLogWrites(p);
        // The continent of the entity the page names, as an import and the
        // entry screen store it: found for the call, while the operator has
        // left its entity as found.
        const QString call = p.callSign.trimmed();
        if (!call.isEmpty()) {
            mainlookup::Results found;
            mainlookup::getPre(QStringLiteral("prefix.mdb"), call, true, found);
            const QString cont = found.mulAbrev.left(2).trimmed().toUpper();
            if (found.found && !cont.isEmpty() &&
                found.entity.trimmed().compare(p.entity.trimmed(), Qt::CaseInsensitive) == 0)
                w << logstore::FieldWrite{QStringLiteral("Cont"), cont, true};
        }
        return w;
    }
    std::optional<QString> refusal(const QList<platform::FieldInfo>& fields) override
    {
        // The rig's dial is not yet the rig's: the contact is not stamped with it.
        if (const RIGform* rig = shownRig(); rig && rig->dialAwaitsRig() && !typedForContact(k_.freq)) {
            refused_ = k_.freq;
            return rig->dialAwaitedNotice(QStringLiteral("the page keeps it"));
        }
        const contactfields::DailyLogPage p = page();
        // The texts the record would take, with the box each came from.
        const std::pair<QWidget*, std::pair<const char*, const QString*>> written[] = {
            {k_.CallSign, {"Call", &p.callSign}}, {k_.Handle, {"name", &p.handle}},
            {k_.IOTA, {"Info5", &p.iota}},         {k_.Address, {"Address", &p.address}},
            {k_.Prefix, {"Prefix", &p.prefix}},    {k_.Entity, {"Entity", &p.entity}},
            {k_.qth, {"QTH", &p.qth}},             {k_.MemoRcv, {"memo", &p.memoRcv}},
            {k_.QSOdate, {"Date", &p.qsoDate}},    {k_.QSOtime, {"Time", &p.qsoTime}},
            {k_.HisRST, {"hisRST", &p.hisRst}},    {k_.myRST[0], {"myRST", &p.myRst[0]}},
            {k_.myRST[1], {"info", &p.myRst[1]}},  {k_.myRST[2], {"info1", &p.myRst[2]}},
            {k_.myRST[3], {"info2", &p.myRst[3]}}, {k_.myRST[4], {"info3", &p.myRst[4]}},
            {k_.freq, {"Freq", &p.freq}},          {k_.power, {"power", &p.power}},
            {k_.Mode, {"mode", &p.mode}},          {k_.Text3, {"Grid", &p.grid}},
            {k_.Text2, {"Zone", &p.zone}},         {k_.Text5, {"Pref", &p.pref}},
            {k_.CountyF, {"County", &p.county}},   {k_.Text4, {"CQzone", &p.cqZone}},
        };
        for (const auto& [box, value] : written) {
            const QString field = QString::fromLatin1(value.first);
            if (const auto why = dailylog::refusal(field, *value.second, dailylog::textLimit(fields, field))) {
                refused_ = box;
                return box->accessibleName() + u' ' + *why
                       + QStringLiteral(" The contact was not logged; the page keeps it.");
            }
        }
        return std::nullopt;
    }
    // The box whose text was refused, if one was.
    QWidget* refusedBox() const { return refused_; }
    void showLockWait(const QString& text) override
    {
        WaitWindow(text);
        ui::DoEvents();
    }

private:
    // The page as the new record takes it.
    contactfields::DailyLogPage page() const
    {
        contactfields::DailyLogPage p;
        p.callSign = k_.CallSign->text();
        p.handle = k_.Handle->text();
        p.iota = k_.IOTA->text();
        p.address = k_.Address->text();
        p.prefix = k_.Prefix->text();
        p.entity = k_.Entity->text();
        p.qth = k_.qth->text();
        p.memoRcv = k_.MemoRcv->toPlainText();
        p.qsoDate = k_.QSOdate->text();
        p.qsoTime = k_.QSOtime->text();
        p.hisRst = k_.HisRST->text();
        for (int i = 0; i <= 4; ++i)
            p.myRst[size_t(i)] = k_.myRST[i]->text();
        p.freq = k_.freq->text();
        p.power = k_.power->text();
        p.mode = k_.Mode->text();
        p.qsl = k_.QSL->Value();
        p.qslSent = k_.QslSent->Value();
        p.qslRcvd = k_.QSLRcvd->Value();
        p.grid = k_.Text3->text();
        p.zone = k_.Text2->text();
        p.pref = k_.Text5->text();
        p.county = k_.CountyF->text();
        p.cqZone = k_.Text4->text();
        p.antenna = AntennaText;
        p.antennaHeight = AntennaHeightText;
        p.ownCall = OwnCall;
        // The contact is logged now: what the operator did not type takes
        // the clock, the rig or the band set at this moment.
        const QDateTime utc = ui::clock().utcNow();
        p.todayUtc = utc.date();
        if (!typedForContact(k_.QSOdate))
            p.qsoDate = logdate::dateText(utc.date());
        if (!typedForContact(k_.QSOtime))
            p.qsoTime = logdate::timeText(utc.time());
        if (!typedForContact(k_.freq))
            if (const QString dial = newContactFrequency(); !bands::bandOfText(dial).isEmpty())
                p.freq = dial;
        if (!typedForContact(k_.Mode))
            p.mode = newContactMode(k_);
        return p;
    }

    Kestrion& k_;
    QWidget* refused_ = nullptr;
};

// A box of the page shows a record's value. A box that already shows it,
// untouched since (no edit, no selection, the cursor at its end, as the
// last value given left it), is left alone: giving the same text again
// lays the box out anew on every save for nothing. While the page is out
// of sight (the operator on the Contest Log page, the window hidden) a
// box lays out the text it takes only when the page is shown.
void showInDailyLogBox(QLineEdit* box, const QString& text)
{
    if (!ui::holdsAsGiven(box, text))
        ui::giveText(box, text);
}

// The memo box likewise: left alone when it shows the memo as giving it
// that text leaves it (nothing to take back or bring again, not modified,
// nothing selected, the cursor and the view at its start). A save gives the
// memo its text just before the record is shown: laid out twice otherwise.
void showInDailyLogMemo(QPlainTextEdit* memo, const QString& text)
{
    const QTextCursor at = memo->textCursor();
    const QTextDocument* doc = memo->document();
    if (memo->toPlainText() == text && !doc->isModified() && !doc->isUndoAvailable() && !doc->isRedoAvailable()
        && !at.hasSelection() && at.position() == 0 && memo->verticalScrollBar()->value() == 0
        && memo->horizontalScrollBar()->value() == 0)
        return;
    memo->setPlainText(text);
}

} // namespace

// Shows the log view's current record in the Daily Log page's boxes (empty
// boxes when there is none).
void showCurrentRecord(Kestrion& k)
{
    platform::Recordset* rs = nullptr;
    try {
        rs = &k.Data1->recordset();
        if (rs->eof() || rs->bof() || rs->AbsolutePosition() < 0)
            rs = nullptr;
    } catch (const platform::RuntimeError&) {
        rs = nullptr;
    }
    // Right after a save the view has just read the record for the grid:
    // the boxes show those values rather than reading the record again.
    std::optional<QVariantList> followed;
    if (rs)
        try {
            followed = k.Data1->followedRow(rs->AbsolutePosition());
        } catch (const platform::RuntimeError&) {
        }
    // The places of the page's fields among the view's columns, asked for
    // in the same order for every record shown: kept with the columns' mark
    // and the name each was found for, and asked again under another mark.
    static struct
    {
        quint64 columns = 0;
        std::vector<std::pair<const char*, int>> at;
    } places;
    if (followed && places.columns != k.Data1->columnsMark()) {
        places.columns = k.Data1->columnsMark();
        places.at.clear();
    }
    size_t asked = 0;
    const auto placeOf = [&](QLatin1StringView name) {
        const size_t i = asked++;
        if (i < places.at.size() && places.at[i].first == name.data())
            return places.at[i].second;
        const int at = k.Data1->fieldPosition(name);
        if (i == places.at.size())
            places.at.emplace_back(name.data(), at);
        return at;
    };
    // A field of the current record; raises as the recordset does for a
    // field the record lacks. The value answered stands until the next field
    // is asked for: the values the view read are not copied.
    QVariant read;
    const auto field = [&](QLatin1StringView name) -> const QVariant& {
        if (followed) {
            const int at = placeOf(name);
            if (at < 0)
                throw platform::databaseError(platform::dberr::ItemNotFound);
            return followed->at(at);
        }
        read = rs->field(name);
        return read;
    };
    // Out of sight, the boxes only the page reads take the record's values
    // when it is shown; the place box's change handler reads the call box
    // while a look-up copies the record shown (LogNavCopy), so then the
    // boxes are all given now.
    OwedRecordBoxes& owed = owedRecordBoxes();
    owed.values.clear();
    const bool owe = !LogNavCopy && !dailyLogPageInSight(k);
    if (owe)
        owed.window = &k;
    for (const Binding& b : textBindings(k)) {
        if (owe && b.pageOnly) {
            std::optional<QVariant> value;
            if (rs) {
                try {
                    value = field(QLatin1StringView(b.field));
                } catch (const platform::RuntimeError&) {
                }
            }
            owed.values.emplace_back(b.box, std::move(value));
            continue;
        }
        QString text;
        if (rs) {
            try {
                text = LogView::displayText(field(QLatin1StringView(b.field)));
            } catch (const platform::RuntimeError&) {
            }
        }
        showInDailyLogBox(b.box, text);
    }
    QString date, memo;
    if (rs) {
        try {
            date = logdate::dateText(field(QLatin1StringView("Date")));
            memo = conv::Nz(field(QLatin1StringView("memo")));
        } catch (const platform::RuntimeError&) {
        }
    }
    showInDailyLogBox(k.QSOdate, date);
    // The memo takes the record's text: a blank a save held back for it
    // would have been replaced by it.
    dropHeldMemoBlanks();
    showInDailyLogMemo(k.MemoRcv, memo);
    for (const CheckBinding& b : checkBindings(k)) {
        int v = 0;
        if (rs) {
            try {
                v = conv::Val(conv::Nz(field(QLatin1StringView(b.field)))) != 0 ? 1 : 0;
            } catch (const platform::RuntimeError&) {
            }
        }
        b.box->setValue(v);
    }
    std::optional<qint64> record;
    if (rs) {
        try {
            record = rs->bookmark();
        } catch (const platform::RuntimeError&) {
        }
    }
    bindDailyLogRecord(k, record);
}

void settleDailyLogBoxes(Kestrion& k)
{
    OwedRecordBoxes& owed = owedRecordBoxes();
    if (owed.values.empty())
        return;
    const auto values = std::exchange(owed.values, {});
    if (owed.window != &k)
        return;
    for (const auto& [box, value] : values)
        showInDailyLogBox(box, value ? LogView::displayText(*value) : QString());
}

void Kestrion::CreateRec(QString& msg)
{
    settleDailyLogBoxes(*this);
    Adjustem(msg);
    const QString path = UsingDataBase->text();
    if (!platform::pg::isServerAddress(path) && !platform::existsNoCase(path)) {
        say(logMissingMessage(path));
        resetWaitWindow();
        // Nothing was stored: the page keeps its contact.
        WriteFailed = kTrue;
        return;
    }
    const QString memoTyped = MemoRcv->toPlainText();
    MemoRcv->setPlainText(memoTyped + u' ');

    DailyLogHost host(*this);
    const logstore::NewRecordResult result = logstore::writeNewRecord(platform::resolveCase(path), MultiUserLog != 0, host);
    if (result.end == logstore::NewRecordResult::End::Refused) {
        // The page keeps the contact as typed, the cursor in the box to mend.
        MemoRcv->setPlainText(memoTyped);
        resetWaitWindow();
        if (QWidget* box = host.refusedBox())
            box->setFocus();
        return;
    }
    if (result.end != logstore::NewRecordResult::End::Stored) {
        Data1->releaseRecordset();
        resetWaitWindow();
        if (!MultiUserLog)
            ReFresh2(QString());
        return;
    }
    CCount->setText(result.countText);
    if (msg != QLatin1String("F3")) {
        ClearScreen(msg);
        CallSign->setFocus();
    }
    msg.clear();
    if (MultiUserLog)
        ReFresh2(QString());
    resetWaitWindow();
    if (MultiUserLog) {
        LogViewStale = kTrue;
        Data1->releaseRecordset();
    }
    if (Module::IsFormVisible<LCALL>())
        ui::form<LCALL>()->SearchStuff(QString());
    BandRefreshTicks = 3;
    setFocus();
}

void Kestrion::Adjustem(QString& msg)
{
    settleDailyLogBoxes(*this);
    (void)msg;
    // An empty date is the date of today (UTC), not a fixed day long past.
    if (QSOdate->text().isEmpty())
        QSOdate->setText(logdate::dateText(ui::clock().utcNow().date()));
    for (QLineEdit* box : {Handle, Address, Prefix, Entity, qth, QSOdate, QSOtime, HisRST, myRST[0], myRST[1], myRST[2],
                           myRST[3], myRST[4], freq, power, IOTA, Mode})
        if (box->text().isEmpty())
            box->setText(QStringLiteral(" "));
    if (MemoRcv->toPlainText().isEmpty())
        MemoRcv->setPlainText(QStringLiteral(" "));
}

void Kestrion::F2(QString& msg)
{
    settleDailyLogBoxes(*this);
    if (CallSign->text().isEmpty())
        return;
    // A new contact saved with its reports left empty takes the station's
    // reports of Setup; a record being edited keeps what it shows.
    if (!EditingRecord)
        for (auto [box, report] : {std::pair<QLineEdit*, const QString*>{HisRST, &DefaultHisRst},
                                   std::pair<QLineEdit*, const QString*>{myRST[0], &DefaultMyRst}})
            if (box->text().trimmed().isEmpty())
                box->setText(report->trimmed());
    for (QLineEdit* box : {Handle, Address, Prefix, Entity, qth, QSOdate, QSOtime, HisRST, myRST[0], myRST[1], myRST[2],
                           myRST[3], myRST[4], freq, power})
        if (box->text().isEmpty())
            box->setText(QStringLiteral(" "));
    if (MemoRcv->toPlainText().isEmpty())
        MemoRcv->setPlainText(QStringLiteral(" "));
    for (QLineEdit* box : {Mode, IOTA})
        if (box->text().isEmpty())
            box->setText(QStringLiteral(" "));

    if (EditingRecord) {
        EditingRecord = kFalse;
        try {
            // The record the look-up found, written back from the page.
            platform::Recordset& rs = Data1->recordset();
            rs.setBookmark(EditingBookmark);
            rs.Edit();
            for (const Binding& b : textBindings(*this))
                rs.setField(QString::fromLatin1(b.field), b.box->text());
            rs.setField(QStringLiteral("Date"), logdate::storedDate(QSOdate->text(), ui::clock().utcNow().date()));
            rs.setField(QStringLiteral("Time"), logdate::storedTime(QSOtime->text()));
            rs.setField(QStringLiteral("memo"), MemoRcv->toPlainText());
            for (const CheckBinding& b : checkBindings(*this))
                rs.setField(QString::fromLatin1(b.field), b.box->Value());
            rs.Update();
            if (WriteFailed) {
                WriteFailed = kFalse;
                return;
            }
            Data1->Refresh();
            ClearScreen(msg);
            SSTab1->setCurrentIndex(0);
            CallSign->clear();
            F4(msg);
            CallSign->setFocus();
        } catch (const platform::RuntimeError&) {
            say(QStringLiteral("Error writting record"));
        }
        return;
    }

    QString no = QStringLiteral("NO");
    CreateRec(no);
    if (WriteFailed) {
        WriteFailed = kFalse;
        return;
    }
    SSTab1->setCurrentIndex(0);
    CallSign->clear();
    F4(msg);
    CallSign->setFocus();
}

void Kestrion::F3(QString& msg)
{
    settleDailyLogBoxes(*this);
    (void)msg;
    if (CallSign->text().isEmpty())
        return;
    QString f3 = QStringLiteral("F3");
    CreateRec(f3);
    NewScreen(f3);
    HisRST->setFocus();
}

void Kestrion::F4(QString& msg)
{
    settleDailyLogBoxes(*this);
    try {
        Data1->setRecordSource(logops::emptyView());
        Data1->Refresh();
    } catch (const platform::RuntimeError&) {
    }
    Data1->releaseRecordset();
    ClearScreen(msg);
    CallSign->clear();
    NotFound[0]->hide();
    AllText->clear();
    CallSign->setFocus();
}

void Kestrion::ClearScreen(QString& msg)
{
    settleDailyLogBoxes(*this);
    (void)msg;
    // Emptied boxes must never be written back over the record they showed.
    UnbindDailyLog();
    for (QLineEdit* box : {Handle, Handle1, Address, Prefix, Entity, qth, QSOdate, QSOtime, HisRST, myRST[0], myRST[1],
                           myRST[2], myRST[3], myRST[4], freq, power, Callsgn})
        box->clear();
    MemoPad->clear();
    MemoRcv->clear();
    for (QLineEdit* box : {IOTA, Text4, Text5, CountyF, Text2, Text3, Mode})
        box->clear();
    QslSent->setValue(0);
    QSLRcvd->setValue(0);
    for (QLineEdit* box : {QSOdate, QSOtime, freq, Mode})
        box->setProperty(TypedForContact, false);
}

void Kestrion::NewScreen(QString& msg)
{
    settleDailyLogBoxes(*this);
    (void)msg;
    const QString call = CallSign->text();
    if (QSOdate->text().isEmpty())
        QSOdate->setText(logdate::dateText(ui::clock().utcNow().date()));
    // The entity and its zones come from the country list: the continent
    // ("NA") is no entity, and not every call beginning with A is one of the
    // U.S.A. (whose entity code is K). The prefix box is filled below.
    if (!call.isEmpty())
        GetEntity(call, QStringLiteral("0"));
    for (QLineEdit* box : {QSOdate, QSOtime, myRST[1], myRST[2], myRST[3], myRST[4], freq, power})
        box->clear();
    if (AutoRstSetting) {
        HisRST->setText(DefaultHisRst);
        myRST[0]->setText(DefaultMyRst);
    } else {
        HisRST->clear();
        myRST[0]->clear();
    }
    // What the page shows of the moment, the dial and the mode until F2, which
    // takes them afresh from their sources unless the operator typed them.
    const QDateTime utc = ui::clock().utcNow();
    QSOdate->setText(logdate::dateText(utc.date()));
    QSOtime->setText(logdate::timeText(utc.time()));
    for (QLineEdit* box : {QSOdate, QSOtime, freq, Mode})
        box->setProperty(TypedForContact, false);
    auto frequency = [this] { freq->setText(newContactFrequency()); };
    frequency();
    power->setText(DefaultPower);
    Mode->setText(newContactMode(*this));
    MemoPad->clear();
    MemoRcv->clear();
    QSL->setValue(0);
    QslSent->setValue(0);
    QSLRcvd->setValue(0);
    // The prefix box holds the prefix the country list gives the call, as
    // an import stores it; the WPX prefix has a box of its own, and a call
    // the list does not know keeps that one in both (a call-book answer may
    // put the state there afterwards).
    if (!call.isEmpty()) {
        Text5->setText(contactfields::prefixUpToDigit(call));
        mainlookup::Results found;
        mainlookup::getPre(QStringLiteral("PREFIX.MDB"), call.toUpper(), false, found);
        Prefix->setText(found.found && !found.prefix.trimmed().isEmpty() ? found.prefix.trimmed() : Text5->text());
    }
    frequency();
}

void Kestrion::RunCallQuery(QString& msg)
{
    settleDailyLogBoxes(*this);
    const QString path = UsingDataBase->text();
    // Before any log is named (a first start) there is no log to search.
    if (path.isEmpty())
        return;
    if (!platform::pg::isServerAddress(path) && !platform::existsNoCase(path)) {
        say(logMissingMessage(path));
        return;
    }
    msg = QFileInfo(platform::resolveCase(path)).fileName();
    if (CallSign->text().isEmpty())
        return;
    try {
        Data1->setDatabaseName(platform::resolveCase(path));
        Data1->setRecordSource(logops::allRecords());
        Data1->Refresh();
        const bool atTime = !LookupDate.isEmpty() && !LookupTime.isEmpty();
        const logops::Query criterion = logops::callCriterion(LookupCall, atTime ? LookupTime : QString());
        if (atTime)
            Data1->recordset().FindFirst(criterion.sql, criterion.params);
        else
            Data1->recordset().FindLast(criterion.sql, criterion.params);
    } catch (const platform::RuntimeError&) {
    }
    showCurrentRecord(*this);
    if (!Callsgn->text().isEmpty() && Callsgn->text() == LookupCall) {
        EditingRecord = kTrue;
        try {
            EditingBookmark = Data1->recordset().bookmark();
        } catch (const platform::RuntimeError&) {
        }
        return;
    }
    EditingRecord = kFalse;
    try {
        Data1->setRecordSource(logops::emptyView(QStringLiteral("XXXXXZZZZZ")));
        Data1->Refresh();
    } catch (const platform::RuntimeError&) {
    }
    ClearScreen(msg);
}
