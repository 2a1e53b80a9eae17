#pragma once
// A station that types its contacts: the main window and its entry screen
// on a test log, the shipped prefix table and contests, the contest chosen
// in the main window's contest box, contacts typed by keyboard and logged
// by Enter, the score line and the stored records read back. Tests of
// scoring and of the entry flow share it.
#include "core/StartupSupport.h"
#include "../KeyboardWalk.h"
#include "../log/EntryStation.h"

#include "contest/LookupTestSupport.h"
#include "contest/definitions/ContestState.h"
#include "contest/lookup/PrefixTable.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "log/LogDatabase.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QFile>
#include <QMap>
#include <QMenu>
#include <QTest>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace qvktest {

class ContestStationTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        resetProgramState();
        seedContestData();
        lookuptest::makeFixturePrefixDb();
        ui::ScriptedDialogs::onUnexpected() = [](const QString& p) {
            ADD_FAILURE() << "unexpected dialog: " << p.toStdString();
        };
        dialogs_ = std::make_unique<ui::ScriptedDialogs>();
        clock_ = std::make_unique<ui::FakeClock>(QDateTime(QDate(2024, 3, 7), QTime(12, 0, 0), Qt::UTC), 0.25);
        ui::setClock(clock_.get());
        logdb::createLog(QStringLiteral("TEST.LG"));
        k = new Kestrion;
        ui::detail::add(typeid(Kestrion), k);
        PrevContest = QStringLiteral("TEST.LG");
        k->UsingDataBase->setText(QStringLiteral("TEST.LG"));
        k->GMTdate->setCaption(QStringLiteral("03/07/2024"));
        k->GMT->setCaption(QStringLiteral("12:00:00"));
        k->CCount->setText(QStringLiteral("0"));
        k->Op->setText(QStringLiteral("W1XYZ"));
        k->PWM->setText(QStringLiteral("1"));
        k->Bonus->setText(QStringLiteral("0"));
        k->TotalPoints->setCaption(QStringLiteral("0"));
        k->TotalMult->setText(QStringLiteral("0"));
        OwnCall = QStringLiteral("W1XYZ");
        MyContinent = QStringLiteral("NA");
        CurBand = QStringLiteral("20");
        // The contest's settings as its record gives them; the rescan keeps them.
        NewContestPending = kTrue;
        s = ui::form<InpScreen>();
    }
    void TearDown() override
    {
        ui::resetForms();
        dialogs_.reset();
        ProgramFolderTest::TearDown();
    }

    // One contact through the Save button: look-up, live scoring, store.
    void enter(const char* call, const char* band)
    {
        CurBand = QLatin1String(band);
        QsoScored = 0;
        QsoCols[3] = QStringLiteral("CW");
        QsoCols[4] = QLatin1String(call);
        s->ECall->setText(QLatin1String(call));
        s->HisRST->setText(QStringLiteral("599"));
        s->Command5_Click();
    }

    struct Line
    {
        QString points, mult, score;
    };
    Line line() const
    {
        return {k->TotalPoints->Caption().trimmed(), k->TotalMult->text().trimmed(),
                k->TotalScore->Caption().trimmed()};
    }
    Line rescan()
    {
        k->ContestInit(QString());
        return line();
    }

    std::unique_ptr<ui::ScriptedDialogs> dialogs_;
    std::unique_ptr<ui::FakeClock> clock_;
    Kestrion* k = nullptr;
    InpScreen* s = nullptr;
};

// One contact as the operator makes it: the call, the band and what the
// worked station sends in the contest's exchange column.
struct RulesContact
{
    const char* call;
    const char* band;
    const char* exchange;
};


// Text typed into a box and Enter, the events run after it.
inline void typeAndEnter(QWidget* field, const QString& text)
{
    field->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
    QApplication::processEvents();
}

// Without a rig the operator chooses the band by typing a frequency into
// the call box.
inline void chooseBandByKeys(InpScreen* s, const QString& band)
{
    static const QMap<QString, QString> frequencies{
        {QStringLiteral("160"), QStringLiteral("1830")},  {QStringLiteral("80"), QStringLiteral("3530")},
        {QStringLiteral("40"), QStringLiteral("7030")},   {QStringLiteral("30"), QStringLiteral("10120")},
        {QStringLiteral("20"), QStringLiteral("14030")},  {QStringLiteral("17"), QStringLiteral("18080")},
        {QStringLiteral("12"), QStringLiteral("24900")},
        {QStringLiteral("15"), QStringLiteral("21030")},  {QStringLiteral("10"), QStringLiteral("28030")},
        {QStringLiteral("6"), QStringLiteral("50150")},   {QStringLiteral("2"), QStringLiteral("144300")},
        {QStringLiteral("220"), QStringLiteral("222100")}, {QStringLiteral("440"), QStringLiteral("432200")},
        {QStringLiteral("35"), QStringLiteral("903100")},  {QStringLiteral("23"), QStringLiteral("1296100")}};
    if (band != CurBand)
        typeAndEnter(s->ECall, frequencies.value(band, band));
}

// One contact as the operator keys it: the call and Enter, then at each box
// the cursor stops at, what the other station sent there (the report, or
// the exchange of that column) and Enter, until the contact is logged. A
// box that already holds what was sent (the look-up filled it) takes Enter
// alone.
struct KeyedContact
{
    QString call, band;
    QMap<int, QString> exchange; // exchange column (7, 10, 11, 12) -> what was sent there
    QString report = QStringLiteral("599");
};
struct KeyedWalk
{
    QStringList visited;   // the boxes the cursor stopped at: "rst", "myrst", "7", "10", ...
    QStringList typedInto; // those the operator had to type into
    bool logged = false;
    // Where the walk ended without the contact logged: the box Enter would
    // not leave, or the control the cursor went to.
    QString stuckAt;
};
inline KeyedWalk enterByKeys(InpScreen* s, const KeyedContact& c, const std::function<int()>& records,
                             int limit = 12)
{
    chooseBandByKeys(s, c.band);
    const int before = records();
    typeAndEnter(s->ECall, c.call);
    KeyedWalk walk;
    QWidget* last = nullptr;
    QString lastText;
    for (int step = 0; step < limit; ++step) {
        if (records() > before) {
            walk.logged = true;
            break;
        }
        QWidget* f = QApplication::focusWidget();
        QString name, sent;
        if (f == s->HisRST || f == s->myRST) {
            name = f == s->HisRST ? QStringLiteral("rst") : QStringLiteral("myrst");
            sent = c.report;
        } else {
            for (int column : {7, 10, 11, 12})
                if (f == s->ColField(column)) {
                    name = QString::number(column);
                    sent = c.exchange.value(column);
                }
        }
        auto* edit = qobject_cast<QLineEdit*>(f);
        if (name.isEmpty() || !edit) {
            walk.stuckAt = f ? f->objectName() : QStringLiteral("no focus");
            break;
        }
        if (f == last && edit->text() == lastText) {
            walk.stuckAt = name;
            break;
        }
        walk.visited << name;
        if (!sent.isEmpty() && edit->text().trimmed() != sent) {
            edit->selectAll();
            QTest::keyClicks(edit, sent);
            walk.typedInto << name;
        }
        last = f;
        lastText = edit->text();
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
    }
    if (!walk.logged && walk.stuckAt.isEmpty())
        walk.logged = records() > before;
    return walk;
}

// A contest without a record, scored by the look-up's default points.
inline constexpr const char* kTestContest = "TEST CONTEST";

// The program as an operator without a rig uses it: the shipped prefix
// table and contests, contacts made on the entry screen by keyboard.
class EntryPathFixture : public ContestStationTest
{
protected:
    void SetUp() override
    {
        ContestStationTest::SetUp();
        // The prefix table the program ships, made from cty.dat, as a link
        // to the copy the tests share (shippedPrefixTable()): the program
        // reads it once while it stands unchanged, not at every test. A test
        // that replaces the table puts its own file in the link's place.
        QFile::remove(QStringLiteral("PREFIX.MDB"));
        ASSERT_TRUE(QFile::link(shippedPrefixTable(), QStringLiteral("PREFIX.MDB")));
        // The shipped contests have no message set files here: their
        // notice is the only dialog a rescan may show.
        ui::ScriptedDialogs::onUnexpected() = [](const QString& p) {
            if (!p.contains(QLatin1String(".set not found"), Qt::CaseInsensitive))
                ADD_FAILURE() << "unexpected dialog: " << p.toStdString();
        };
        // The contest is chosen as the operator chooses it.
        NewContestPending = kFalse;
        k->SSTab1->setCurrentIndex(2);
        Kestrion::KeyingLibrarySendChar = [](int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {};
        // The one-time work of the call field's first focus is not part of a contact.
        SPModeInitDone = -1;
        CallFieldFocused = -1;
        // No rig: the band is the one the operator chooses.
        CurrentFreq = QStringLiteral("14000");
    }
    void TearDown() override
    {
        Kestrion::KeyingLibrarySendChar = nullptr;
        ContestStationTest::TearDown();
        // The next test takes the table read here while its file stands
        // unchanged.
        programState::keepPrefixTablesAtNextRestore();
    }

    // The station as its Setup gives it, and the contest chosen in the
    // contest box, on the entry screen in search and pounce with CW.
    void start(const char* contest, const char* ownCall, const char* ownContinent)
    {
        stationInSearchAndPounce(k, s, ownCall, ownContinent);
        choose(contest);
    }
    void choose(const char* contest)
    {
        k->ContestCombo->setText(QLatin1String(contest));
        // The test contest has no record: one exchange column, kept in
        // field CQZone, logs the contact.
        if (k->ContestCombo->Text() == QLatin1String(kTestContest)) {
            Col7A = kTrue;
            Col10A = Col11A = Col12A = kFalse;
            AdvanceCol = LastExchangeColumn = 7;
            PutCell = 33;
            Col7Field = Col7FieldCopy = ExchangeFields[7] = QStringLiteral("CQZone");
            for (QWidget* w : {static_cast<QWidget*>(s->Col10), static_cast<QWidget*>(s->Col11),
                               static_cast<QWidget*>(s->Col12)})
                w->hide();
            return;
        }
        k->ContestCombo_LostFocus();
        QApplication::processEvents();
    }
    void type(QWidget* field, const QString& text)
    {
        field->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        QApplication::processEvents();
    }
    // Without a rig the operator types the frequency into the call field.
    void chooseBand(const QString& band)
    {
        static const QMap<QString, QString> frequencies{
            {QStringLiteral("160"), QStringLiteral("1830")},  {QStringLiteral("80"), QStringLiteral("3530")},
            {QStringLiteral("40"), QStringLiteral("7030")},   {QStringLiteral("20"), QStringLiteral("14030")},
            {QStringLiteral("15"), QStringLiteral("21030")},  {QStringLiteral("10"), QStringLiteral("28030")}};
        if (band != CurBand)
            type(s->ECall, frequencies.value(band));
    }
    // The call, Enter; the report, Enter; the exchange, Enter: logged.
    void enter(const RulesContact& c)
    {
        chooseBand(QLatin1String(c.band));
        type(s->ECall, QLatin1String(c.call));
        type(s->HisRST, QStringLiteral("599"));
        if (s->myRST->isVisible())
            type(s->myRST, QStringLiteral("599"));
        type(s->Col7, QLatin1String(c.exchange));
    }

    std::string line() const
    {
        auto n = [](const QString& t) { return t.trimmed(); };
        return QStringLiteral("points %1, mults %2, zones %3, continents %4, score %5")
            .arg(n(k->TotalPoints->Caption()), n(k->TotalMult->text()), n(k->CQZ->Caption()),
                 n(k->MCont->Caption()), n(k->TotalScore->Caption()))
            .toStdString();
    }
    // Points and multiplier marks of the stored records, band by band.
    std::string perBand() const
    {
        QMap<int, std::pair<double, double>> byBand;
        platform::Database db(QStringLiteral("TEST.LG"));
        platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT Band, pts, Multiplier FROM LOG"));
        for (; !rs.eof(); rs.MoveNext()) {
            auto& b = byBand[-rs.field(QStringLiteral("Band")).toInt()];
            b.first += rs.field(QStringLiteral("pts")).toDouble();
            b.second += rs.field(QStringLiteral("Multiplier")).toDouble();
        }
        QStringList parts;
        for (auto it = byBand.cbegin(); it != byBand.cend(); ++it)
            parts << QStringLiteral("%1: %2/%3").arg(-it.key()).arg(it.value().first).arg(it.value().second);
        return parts.join(QStringLiteral(", ")).toStdString();
    }
    int records(const QString& log = QStringLiteral("TEST.LG")) const
    {
        platform::Database db(log);
        return db.openDynaset(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toInt();
    }
    KeyedWalk enterByKeys(const KeyedContact& c, int limit = 12)
    {
        return qvktest::enterByKeys(s, c, [this] { return records(); }, limit);
    }
    // A menu's item clicked with the mouse, the menu opened from the bar.
    void pickFromMenu(QMenu* menu, QAction* item)
    {
        bringToFront(k);
        QTest::mouseClick(k->MenuBar, Qt::LeftButton, {}, k->MenuBar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000));
        ASSERT_EQ(QApplication::activePopupWidget(), menu);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        QTest::qWait(20);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
    // Tools, "Recalculate all Points", and Yes to the question.
    void recalculateAllPointsFromTheMenu()
    {
        dialogs_->answer(ui::vbYes);
        pickFromMenu(k->ToolsMenu, k->RePoints);
    }
    // The program ended and started again in the same folder: its windows
    // made anew and everything program-wide as a fresh start has it; the
    // log stays as the last run left it.
    void startAgain()
    {
        const QString log = path(QStringLiteral("TEST.LG"));
        const QString kept = path(QStringLiteral("KEPT.LG"));
        TearDown();
        programState::restore();
        // Every connection to the log is closed: it is all in its file.
        ASSERT_FALSE(QFile::exists(log + QStringLiteral("-wal")));
        ASSERT_TRUE(QFile::rename(log, kept));
        SetUp();
        ASSERT_TRUE(QFile::remove(log));
        ASSERT_TRUE(QFile::rename(kept, log));
    }
    // Every record of the log, each field in its stored form (storage class
    // and value), in the order of NR.
    static QStringList storedRows()
    {
        QStringList out;
        platform::Database db(QStringLiteral("TEST.LG"));
        db.eachStoredRow(QStringLiteral("SELECT * FROM LOG ORDER BY NR"), {}, [&out](const platform::StoredRow& row) {
            QString text;
            for (int i = 0; i < row.size(); ++i) {
                const platform::StoredValue v = row.at(i);
                text += QString::number(int(v.kind)) + u':';
                if (v.kind == platform::StoredValue::Integer)
                    text += QString::number(v.integer);
                else if (v.kind == platform::StoredValue::Real)
                    text += QString::number(v.real, 'g', 17);
                else
                    text += QString::fromUtf8(v.bytes);
                text += u'|';
            }
            out << text;
        });
        return out;
    }
    // A field of each stored record, in the order of NR.
    QStringList stored(const char* field) const
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG ORDER BY NR"));
        QStringList out;
        for (; !rs.eof(); rs.MoveNext())
            out << conv::Nz(rs.field(QLatin1String(field))).trimmed();
        return out;
    }
};

} // namespace qvktest
