// A day at the station: what the operator types goes where the operator
// meant it, and what the log stores is what the contact was. Contest
// contacts on the entry screen and everyday contacts on the Daily Log page
// follow each other; every stored record is read back field by field.
#include "LoggedContactSupport.h"

#include "contest/definitions/ContestState.h"
#include "entry/EntryState.h"
#include "log/LogDatabase.h"
#include "interchange/AdifWindowSupport.h"
#include "interchange/adif/ADIF.h"
#include "interchange/adif/ImpADIF.h"
#include "modes/SstvWindow.h"
#include "rig/setup/RigSpeedF.h"
#include "cluster/CommForm.h"
#include "core/startup/EndSignals.h"
#include "ui/Accessibility.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTcpSocket>
#include <QTimer>
#include <csignal>

namespace {

using namespace loggedtest;

class LoggedDayTest : public LoggedContactFixture
{
protected:
    Kestrion* startHere() { return start(qvktest::crlf({"CQZONE=5", "ITUZONE=8", "STATE=MA"})); }
    // The contest page clicked, the contact keyed on the entry screen.
    void contestContact(const char* call)
    {
        showPage(2);
        entry_ = entryInFront();
        keyContact(call, "25");
    }
    // The Daily Log page clicked, its call box clicked and typed into, the
    // contact saved with F2.
    void dailyContact(const char* call)
    {
        showPage(0);
        click(main_->CallSign);
        type(call);
        key(Qt::Key_Tab);
        key(Qt::Key_F2);
    }
    // One field of an ADIF record.
    static QByteArray adifField(const char* name, const QByteArray& value)
    {
        return "<" + QByteArray(name) + ":" + QByteArray::number(value.size()) + ">" + value;
    }
    // The file imported through the import window: chosen by its name, every
    // record taken, the end told.
    void importFile(const char* name)
    {
        qvktest::bringToFront(main_);
        main_->ImpAdifF->trigger();
        QApplication::processEvents();
        ImpADIF* w = ui::form<ImpADIF>();
        ASSERT_TRUE(w->isVisible());
        retype(w->FlName, name);
        dialogs_.answer(ui::vbYes); // every record, also those the log holds
        dialogs_.answer(ui::vbOK);  // "Done"
        click(w->Command1);
        ASSERT_TRUE(dialogs_.allAnswered()) << dialogs_.prompts().join(u'|').toStdString();
    }
    // What the keyer sends goes into keyed_.
    void listenToTheKeyer()
    {
        Kestrion::KeyingLibrarySendChar = [this](int16_t, int16_t c, int16_t, int16_t, int16_t, int16_t) {
            keyed_ += QChar(c);
        };
    }
    // In S&P a call entered sends the own call (in Run the exchange waits for
    // the operator's key).
    bool sendsOwnCall(bool search)
    {
        clickCallField();
        keyed_.clear();
        enter("dl1xyz");
        if (search)
            (void)QTest::qWaitFor([&] { return !keyed_.isEmpty(); }, 5000);
        else
            QApplication::processEvents();
        const bool own = keyed_.contains(QLatin1String("K1ABC"));
        key(Qt::Key_Escape);
        entry_->ECall->clear();
        return own;
    }
    // The entry screen in front is in the mode chosen: its flags, its marks,
    // the set key of the mode's messages, and what a call entered sends.
    void expectMode(bool search, const QString& keys)
    {
        showPage(2);
        entry_ = entryInFront();
        EXPECT_EQ(SandPOn != 0, search);
        EXPECT_EQ(RunOn != 0, !search);
        EXPECT_EQ(entry_->EntryDot1->isVisible(), search);
        EXPECT_EQ(entry_->EntryDot->isVisible(), !search);
        EXPECT_EQ(main_->Operator->text(), keys);
        EXPECT_EQ(main_->Operator->text(), search ? main_->Text6->text() : main_->Text1->text());
        EXPECT_EQ(sendsOwnCall(search), search) << keyed_.toStdString();
    }
    ui::ScriptedDialogs dialogs_;
    QString keyed_;
};

// After a contest contact the Daily Log page starts its next contact empty:
// the call typed there is the call stored, not the contest's last call with
// the new one appended, however often the operator goes back and forth.
TEST_F(LoggedDayTest, ADailyLogCallAfterAContestContactIsStoredAsTyped)
{
    startHere();
    struct Case
    {
        const char* contest;
        const char* daily;
        const char* dailyEntity;
    };
    const Case cases[] = {{"ja1xyz", "vk2abc", "VK"}, {"ja2xyz", "vk3abc", "VK"}, {"dl1abc", "g4abc", "G"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.daily);
        contestContact(c.contest);
        dailyContact(c.daily);
    }
    const QList<Record> stored = storedRecords(log());
    ASSERT_EQ(stored.size(), 6);
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.daily);
        EXPECT_EQ(text(stored[2 * i], "Call"), QString::fromLatin1(c.contest).toUpper());
        EXPECT_EQ(text(stored[2 * i + 1], "Call"), QString::fromLatin1(c.daily).toUpper());
        EXPECT_EQ(text(stored[2 * i + 1], "Entity"), QLatin1String(c.dailyEntity));
        EXPECT_EQ(stored[2 * i + 1].value(QStringLiteral("nr")).toInt(), 2 * i + 2);
    }
    EXPECT_TRUE(dialogs_.prompts().isEmpty()) << dialogs_.prompts().join(u'|').toStdString();
}

// A Daily Log contact saved with F2 from its QTH box after a new page (F4),
// its name and QTH typed; then the entry screen brought back from the View
// menu and a contest contact keyed on it, as the torture run's operator
// does. Each is stored once, under its own call.
TEST_F(LoggedDayTest, AContestContactAfterADailyLogSaveIsStoredBesideIt)
{
    startHere();
    for (const char* contest : {"ok3lvv", "ok4lvv"}) {
        SCOPED_TRACE(contest);
        const QString daily = QString::fromLatin1(contest).replace(QLatin1String("ok"), QLatin1String("ha"));
        showPage(0);
        click(main_->CallSign);
        key(Qt::Key_F4);
        click(main_->CallSign);
        type(daily.toLatin1().constData());
        click(main_->Handle);
        type("Al");
        click(main_->qth);
        type("York");
        key(Qt::Key_F2);
        if (!ui::ifLoaded<InpScreen>() || !ui::ifLoaded<InpScreen>()->isVisible())
            main_->ESCreen->trigger();
        QApplication::processEvents();
        entry_ = entryInFront();
        keyContact(contest, "25");
    }
    QStringList calls;
    for (const Record& r : storedRecords(log()))
        calls << text(r, "Call");
    EXPECT_EQ(calls.join(u' ').toStdString(), "HA3LVV OK3LVV HA4LVV OK4LVV");
    EXPECT_TRUE(dialogs_.prompts().isEmpty()) << dialogs_.prompts().join(u'|').toStdString();
}

// A contact typed on the Daily Log page is stored as the same contact
// imported from a file that gives only its call is: the prefix of the
// country list (the WPX prefix in its own field), the entity, the zones and
// the continent, so that the export gives both the same fields.
TEST_F(LoggedDayTest, ADailyLogContactHoldsWhatTheSameContactImportedHolds)
{
    startHere();
    const char* const calls[] = {"ja3xyz", "dl1abc", "ve3abc", "zs6abc", "ea6def"};
    for (const char* call : calls)
        dailyContact(call);
    QByteArray file = "<EOH>\n";
    for (const char* call : calls)
        file += adifField("CALL", QByteArray(call).toUpper()) + adifField("QSO_DATE", "20240301") +
                adifField("TIME_ON", "1000") + adifField("BAND", "20M") + adifField("MODE", "CW") + "<EOR>\n";
    writeFile(QStringLiteral("IN.ADI"), file);
    importFile("IN.ADI");
    if (HasFatalFailure())
        return;
    const QList<Record> stored = storedRecords(log());
    ASSERT_EQ(stored.size(), 2 * int(std::size(calls)));
    for (int i = 0; i < int(std::size(calls)); ++i) {
        const Record& typed = stored[i];
        const Record& imported = stored[i + int(std::size(calls))];
        SCOPED_TRACE(calls[i]);
        ASSERT_EQ(text(typed, "Call"), text(imported, "Call"));
        for (const char* field : {"Prefix", "Pref", "Entity", "Cont", "Zone", "CQzone"})
            EXPECT_EQ(text(typed, field), text(imported, field)) << field;
        EXPECT_FALSE(text(typed, "Cont").isEmpty());
    }
    EXPECT_EQ(text(stored[0], "Prefix"), QStringLiteral("JA"));
    EXPECT_EQ(text(stored[0], "Pref"), QStringLiteral("JA3"));
    EXPECT_EQ(text(stored[0], "Cont"), QStringLiteral("AS"));

    // The export gives the typed and the imported contact the same fields,
    // as an independent reader of ADIF reads them.
    if (qvktest::nodeToolsMissing())
        return;
    ADIF* out = ui::form<ADIF>();
    out->Check3->setValue(0);
    out->FlName->setText(QStringLiteral("BOTH.ADI"));
    dialogs_.answer(ui::vbOK);
    out->Command1_Click();
    const QJsonArray read = qvktest::readByAdifParser(path(QStringLiteral("BOTH.ADI")));
    ASSERT_EQ(read.size(), 2 * int(std::size(calls)));
    for (int i = 0; i < int(std::size(calls)); ++i) {
        const QJsonObject typed = read[i].toObject();
        const QJsonObject imported = read[i + int(std::size(calls))].toObject();
        SCOPED_TRACE(typed.value("call").toString().toStdString());
        for (const char* field : {"cont", "app_qvk_prefix", "pfx", "cqz", "ituz", "dxcc"})
            EXPECT_EQ(typed.value(QLatin1String(field)).toString(), imported.value(QLatin1String(field)).toString())
                << field;
        EXPECT_FALSE(typed.value("cont").toString().isEmpty());
    }
}

// A call no prefix of the country list matches is stored with no entity
// (not the own station's K), whether it came through the contest entry or
// the Daily Log page; known calls keep theirs.
TEST_F(LoggedDayTest, ACallOfNoKnownCountryIsStoredWithNoEntity)
{
    startHere();
    struct Case
    {
        const char* call;
        bool contest;
        const char* entity; // nullptr: no entity stored
    };
    const Case cases[] = {{"qz1xyz", true, nullptr},  {"qz2xyz", false, nullptr}, {"ja1xyz", true, "JA"},
                          {"qz3xyz", true, nullptr},  {"w2xyz", true, "K"},       {"qz4xyz", false, nullptr},
                          {"ve3xyz", false, "VE"}};
    for (const Case& c : cases) {
        if (c.contest)
            contestContact(c.call);
        else
            dailyContact(c.call);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        const Record r = recordOf(log(), QString::fromLatin1(c.call).toUpper());
        ASSERT_FALSE(r.isEmpty());
        if (c.entity)
            EXPECT_EQ(text(r, "Entity"), QLatin1String(c.entity));
        else
            EXPECT_TRUE(text(r, "Entity").isEmpty()) << text(r, "Entity").toStdString();
    }
    EXPECT_TRUE(dialogs_.prompts().isEmpty()) << dialogs_.prompts().join(u'|').toStdString();
}

// An imported contact is stored as the same contact typed in would be: a
// dupe of a contact the log holds (or of one earlier in the file) with the
// dupe mark and no points, an entity new on its band named in NPrefix. The
// file is chosen in the import window and imported with its button.
TEST_F(LoggedDayTest, AnImportedContactIsStoredAsTheTypedContactWouldBe)
{
    startHere();
    chooseContest("CQ WPX Contest");
    // The typed contacts, for what the log stores of each.
    for (const char* call : {"dl1abc", "dl1abc", "dl2abc"}) {
        contestContact(call);
        pass(120);
    }
    auto adif = [](const char* call, const char* time, const char* freq) {
        return adifField("CALL", call) + adifField("QSO_DATE", "20240307") + adifField("TIME_ON", time) +
               adifField("FREQ", freq) + adifField("MODE", "CW") + "<EOR>\n";
    };
    struct Case
    {
        const char* call;
        const char* time;
        const char* freq;
        double points;
        bool dupe;
        const char* nPrefix;
    };
    const Case cases[] = {
        {"DL1ABC", "120500", "14.025", 0, true, ""},  // the typed contact's dupe
        {"DL3ABC", "120700", "14.026", 3, false, ""}, // Germany is on 20 m already
        {"DL3ABC", "120900", "14.026", 0, true, ""},  // a dupe of the file's own
        {"G4ABC", "121100", "14.027", 3, false, "G"}, // England, new on 20 m
        {"DL1ABC", "121300", "7.025", 6, false, "DL"}, // Germany, new on 40 m (worth double)
        {"G4ABD", "121500", "14.028", 3, false, ""},
    };
    QByteArray file = "<EOH>\n";
    for (const Case& c : cases)
        file += adif(c.call, c.time, c.freq);
    writeFile(QStringLiteral("IN.ADI"), file);
    importFile("IN.ADI");
    if (HasFatalFailure())
        return;

    const QList<Record> stored = storedRecords(log());
    ASSERT_EQ(stored.size(), 3 + int(std::size(cases)));
    // The typed ones: the dupe marked, Germany named once on 20 m.
    EXPECT_EQ(text(stored[0], "NPrefix"), QStringLiteral("DL"));
    EXPECT_TRUE(stored[1].value(QStringLiteral("dupe")).toBool());
    EXPECT_EQ(stored[1].value(QStringLiteral("pts")).toDouble(), 0);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const Record& r = stored[3 + int(i)];
        SCOPED_TRACE(std::string(c.call) + " " + c.freq);
        EXPECT_EQ(text(r, "Call"), QLatin1String(c.call));
        EXPECT_EQ(r.value(QStringLiteral("pts")).toDouble(), c.points);
        EXPECT_EQ(r.value(QStringLiteral("dupe")).toBool(), c.dupe);
        EXPECT_EQ(text(r, "NPrefix"), QLatin1String(c.nPrefix));
        EXPECT_EQ(r.value(QStringLiteral("nr")).toInt(), 4 + int(i));
    }
}

// An imported contact of a North American station takes the zones of the
// place its record names, an ARRL or RAC section or a Canadian province, as
// it does a state's: a US section by its state, a province by its call area
// where the call's prefix names no call area of its own; a call area's
// prefix keeps its zones. The file is chosen in the import window.
TEST_F(LoggedDayTest, AnImportedNorthAmericanContactTakesTheZonesOfItsSectionOrProvince)
{
    startHere();
    struct Case
    {
        const char* call;
        const char* tag;
        const char* place;
        int cq, itu;
    };
    const Case cases[] = {
        {"K1ABC", "ARRL_SECT", "SJV", 3, 6},  {"W1ABD", "ARRL_SECT", "WWA", 3, 6}, {"K1ABE", "ARRL_SECT", "NTX", 4, 7},
        {"N1ABF", "ARRL_SECT", "EMA", 5, 8},  {"W1ABG", "STATE", "MA", 5, 8},      {"VE1ABC", "STATE", "BC", 3, 2},
        {"VA1XYZ", "ARRL_SECT", "ONS", 4, 4}, {"VE1ABD", "STATE", "AB", 4, 2},     {"VE3ABC", "STATE", "BC", 4, 4},
    };
    QByteArray file = "<EOH>\n";
    int minute = 0;
    for (const Case& c : cases)
        file += adifField("CALL", c.call) + adifField("QSO_DATE", "20240307") +
                adifField("TIME_ON", QByteArray::number(120000 + 100 * ++minute)) + adifField("FREQ", "14.025") +
                adifField("MODE", "CW") + adifField(c.tag, c.place) + "<EOR>\n";
    writeFile(QStringLiteral("NA.ADI"), file);
    importFile("NA.ADI");
    if (HasFatalFailure())
        return;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        const Record r = recordOf(log(), QLatin1String(c.call));
        ASSERT_FALSE(r.isEmpty());
        EXPECT_EQ(text(r, "CQzone").toInt(), c.cq) << text(r, "CQzone").toStdString();
        EXPECT_EQ(text(r, "Zone").toInt(), c.itu) << text(r, "Zone").toStdString();
        EXPECT_EQ(text(r, "Prefix"), QLatin1String(c.place));
    }
}

// Esc on an open drop-down list closes the list and leaves the window open
// with what was chosen and typed on it: the port set-up window (whose Esc
// closes it unsaved) with a rig chosen and a device path typed, its rig list
// or its device list open, and the SSTV window's mode box. The key comes to
// the window the operator types into, as the desktop delivers it. A second
// Esc, the list closed, closes the window as before.
TEST_F(LoggedDayTest, EscOnAnOpenListClosesTheListOnly)
{
    startHere();
    const QString device = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R-if00-port0");
    struct Case
    {
        const char* what;
        std::function<ui::Form*()> open;
        std::function<QComboBox*(ui::Form*)> box;
        std::function<bool()> loaded;
    };
    auto portSetup = [device]() -> ui::Form* {
        RIGform* rig = ui::form<RIGform>();
        rig->Show();
        QApplication::processEvents();
        qvktest::bringToFront(rig);
        rig->PSetting->trigger();
        QApplication::processEvents();
        RigSpeedF* w = ui::form<RigSpeedF>();
        qvktest::bringToFront(w);
        pick(w->ComPort[1], QStringLiteral("TS-2000"));
        click(w->ComDevice[1]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), device);
        QApplication::processEvents();
        return w;
    };
    const Case cases[] = {
        {"port set-up, rig list", portSetup, [](ui::Form* w) -> QComboBox* { return static_cast<RigSpeedF*>(w)->ComPort[1]; },
         [] { return ui::isLoaded<RigSpeedF>(); }},
        {"port set-up, device list", portSetup,
         [](ui::Form* w) -> QComboBox* { return static_cast<RigSpeedF*>(w)->ComDevice[1]; },
         [] { return ui::isLoaded<RigSpeedF>(); }},
        {"SSTV mode box",
         []() -> ui::Form* {
             QVKSSTVF* w = ui::form<QVKSSTVF>();
             w->Show();
             QApplication::processEvents();
             qvktest::bringToFront(w);
             return w;
         },
         [](ui::Form* w) -> QComboBox* { return static_cast<QVKSSTVF*>(w)->CbRX; }, [] { return ui::isLoaded<QVKSSTVF>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::Form* w = c.open();
        ASSERT_TRUE(w && w->isVisible());
        QComboBox* box = c.box(w);
        const QString chosen = box->currentText();
        click(box);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
        QApplication::processEvents();
        ASSERT_TRUE(box->view()->isVisible());
        QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_TRUE(c.loaded());
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(box->view()->isVisible());
        EXPECT_EQ(box->currentText(), chosen);
        if (auto* rigSetup = qobject_cast<RigSpeedF*>(w)) {
            EXPECT_EQ(rigSetup->ComPort[1]->currentText(), QStringLiteral("TS-2000"));
            EXPECT_EQ(rigSetup->ComDevice[1]->currentText(), device);
        }
        QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(c.loaded());
    }
}

// Run or S&P is the operator's choice and stays over a log switch: the
// entry screen's marks, the message keys and what the keyer sends when a call
// is entered are those of the mode chosen, before and after the switch.
TEST_F(LoggedDayTest, ALogSwitchKeepsRunOrSearchAndPounce)
{
    startHere();
    listenToTheKeyer();
    logdb::createLog(QStringLiteral("OTHER.LG"));
    logdb::createLog(QStringLiteral("THIRD.LG"));
    struct Case
    {
        const char* mode;
        bool search;
        const char* log;
    };
    const Case cases[] = {{"S&P", true, "OTHER.LG"}, {"Run", false, "THIRD.LG"}, {"S&P", true, "K1ABC.LG"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        showPage(2);
        entry_ = entryInFront();
        click(c.search ? entry_->SANDP : entry_->StartE);
        EXPECT_EQ(sendsOwnCall(c.search), c.search);
        const QString keys = main_->Operator->text();
        useLog(c.log);
        ASSERT_EQ(log(), QLatin1String(c.log));
        expectMode(c.search, keys);
    }
}

// Run or S&P stays the operator's over a recalculation too (Tools, "Recalculate
// Mult and Score", as before a Cabrillo file): the set-up it reads again marks
// the mode by its set's key, which begins with the contest's letters, not by
// what the operator chose.
TEST_F(LoggedDayTest, ARecalculationKeepsRunOrSearchAndPounce)
{
    startHere();
    listenToTheKeyer();
    struct Case
    {
        const char* contest;
        bool search;
    };
    // The first set's key begins with "C", the other's with "A".
    const Case cases[] = {{"CQ 160 Meter Contest", true}, {"ARRL DX Contest DX (Non DX)", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contest);
        chooseContest(c.contest);
        showPage(2);
        entry_ = entryInFront();
        click(c.search ? entry_->SANDP : entry_->StartE);
        keyContact("dl2xyz", "25");
        const QString keys = main_->Operator->text();

        dialogs_.answer(ui::vbYes); // recalculate all entries
        dialogs_.answer(ui::vbYes); // the multiplier columns
        qvktest::bringToFront(main_);
        QTest::mouseClick(main_->MenuBar, Qt::LeftButton, {},
                          main_->MenuBar->actionGeometry(main_->ToolsMenu->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000));
        QTest::mouseClick(main_->ToolsMenu, Qt::LeftButton, {}, main_->ToolsMenu->actionGeometry(main_->RRCA).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs_.allAnswered() && !RescanRunning; }, 10000))
            << dialogs_.prompts().join(u'|').toStdString();
        expectMode(c.search, keys);
    }
}

// A frequency typed into the entry screen's call box and entered tunes the
// rig, whole kHz or with a decimal point (MHz below 1000), and the next
// contact is stored on it; the number is never taken for a call.
TEST_F(LoggedDayTest, AFrequencyTypedIntoTheCallBoxTunesTheRig)
{
    DeskRig rig;
    rig.tune(14020000, DeskRig::CW);
    start(rigSettings(rig));
    openRig(rig);
    struct Case
    {
        const char* typed;
        uint64_t hz;
        const char* freq;
        const char* band;
        const char* call;
    };
    const Case cases[] = {{"14025.5", 14025500, "14025.50", "20", "dl1frq"},
                          {"3.795", 3795000, "3795.00", "80", "dl2frq"},
                          {"7012", 7012000, "7012.00", "40", "dl3frq"},
                          {"21.0301", 21030100, "21030.10", "15", "dl4frq"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        clickCallField();
        enter(c.typed);
        EXPECT_TRUE(entry_->ECall->text().isEmpty());
        EXPECT_TRUE(entry_->ECall->hasFocus()) << focused();
        ASSERT_TRUE(QTest::qWaitFor([&] { return rig.sim.vfoA == c.hz; }, 5000)) << rig.sim.vfoA;
        ASSERT_TRUE(waitForDial(rig));
        keyContact(c.call, "5");
    }
    ASSERT_EQ(records(log()), int(std::size(cases)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const Record r = recordOf(log(), QString::fromLatin1(c.call).toUpper());
        ASSERT_FALSE(r.isEmpty());
        EXPECT_EQ(text(r, "Freq"), QLatin1String(c.freq));
        EXPECT_EQ(text(r, "Band"), QLatin1String(c.band));
        EXPECT_TRUE(recordOf(log(), QString::fromLatin1(c.typed)).isEmpty());
    }
}

// The country box names the country of the call in front of the operator,
// or nothing: after a log switch it names none of the old log's contacts, a
// call typed over the one looked up takes it off, and the look-up of the new
// call puts that call's country there.
TEST_F(LoggedDayTest, TheCountryBoxShowsTheCallInFrontOrNothing)
{
    startHere();
    logdb::createLog(QStringLiteral("OTHER.LG"));
    keyContact("zs6abc", "38");
    EXPECT_EQ(main_->DispCountry->text(), QStringLiteral("South Africa"));
    useLog("OTHER.LG");
    ASSERT_EQ(log(), QStringLiteral("OTHER.LG"));
    EXPECT_EQ(main_->DispCountry->text(), QString());
    showPage(2);
    entry_ = entryInFront();
    struct Case
    {
        const char* call;
        const char* country;
    };
    const Case cases[] = {{"ja1xyz", "Japan"}, {"f5xyz", "France"}, {"zs6abd", "South Africa"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        retype(entry_->ECall, c.call);
        EXPECT_EQ(main_->DispCountry->text(), QString());
        key(Qt::Key_Return);
        EXPECT_EQ(main_->DispCountry->text(), QLatin1String(c.country));
    }
    EXPECT_TRUE(dialogs_.prompts().isEmpty()) << dialogs_.prompts().join(u'|').toStdString();
}

// A cluster that keeps sending: a spot at every turn of events, to every
// terminal logged in. The spots sent once the program has begun to close
// carry calls ending in LT.
class DaySpotFeed
{
public:
    DaySpotFeed()
    {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server.nextPendingConnection())
                peers.push_back(s);
        });
        sender.setInterval(0);
        QObject::connect(&sender, &QTimer::timeout, [this] { sendOne(); });
        sender.start();
    }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(server.serverPort()); }
    void sendOne()
    {
        ++sent;
        const QByteArray call = "OH" + QByteArray::number(sent % 1000) + (ShuttingDown ? "LT" : "FD");
        const QByteArray line = "DX de W3LPL-#:   14032.1  " + call + "       CW 22 dB 25 WPM CQ     1234Z\r\n";
        for (QTcpSocket* s : peers)
            if (s->state() == QAbstractSocket::ConnectedState)
                s->write(line);
    }
    int linked() const
    {
        return static_cast<int>(std::count_if(peers.begin(), peers.end(), [](QTcpSocket* s) {
            return s->state() == QAbstractSocket::ConnectedState;
        }));
    }
    QTcpServer server;
    std::vector<QTcpSocket*> peers;
    QTimer sender;
    int sent = 0;
};

QStringList daySpotCalls(const char* like)
{
    QStringList out;
    platform::Database db(QStringLiteral("DXSPOT.MDB"));
    platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT Call FROM DXspot WHERE Call LIKE ?"), {QString::fromLatin1(like)});
    while (rs.RecordCount() > 0 && !rs.eof()) {
        out << rs.field(0).toString();
        rs.MoveNext();
    }
    return out;
}

// An end by signal, with the rig polled, a cluster and a skimmer feed
// sending all the while, closes the program as File > Exit does: the same
// score file, settings and window files, the log folded back into its file.
// What the feeds still send once the end has begun is not read.
TEST_F(LoggedDayTest, AnEndBySignalWithEveryFeedRunningClosesAsFileExitDoes)
{
    DeskRig rig;
    DaySpotFeed cluster;
    DaySpotFeed skimmer;
    ASSERT_TRUE(cluster.server.isListening() && skimmer.server.isListening());
    const QByteArray settings = rigSettings(rig) + "HOSTNAME=" + cluster.host().toLatin1() + "," + skimmer.host().toLatin1() +
                              "\r\nCTIMEOUT=600\r\n";
    // The folder as it is before the first start, for the second one.
    QTemporaryDir before;
    ASSERT_TRUE(before.isValid());
    for (const QFileInfo& f : QDir::current().entryInfoList(QDir::Files))
        ASSERT_TRUE(QFile::copy(f.filePath(), QDir(before.path()).filePath(f.fileName())));
    const QStringList kept = {QStringLiteral("K1ABC.SCR"), QStringLiteral("KESTRION.INI"), QStringLiteral("Kestrion.Pos"),
                              QStringLiteral("CommForm.Pos"), QStringLiteral("RigF.pos"), QStringLiteral("CONTEST.SET")};
    std::map<QString, QByteArray> atExit;
    int endedWith = -1;
    struct Way
    {
        const char* name;
        int signal;
    };
    // The first start in a test process begins from the values the test main
    // set rather than from those a closed program leaves: the files of the
    // second start, closed by File > Exit, are the ones every end by signal
    // leaves too.
    int round = 0;
    for (const Way way : {Way{"first start", 0}, Way{"File > Exit", 0}, Way{"SIGTERM", SIGTERM}, Way{"SIGHUP", SIGHUP}}) {
        ++round;
        const bool first = round == 1;
        SCOPED_TRACE(way.name);
        if (!first) {
            for (const QFileInfo& f : QDir::current().entryInfoList(QDir::Files))
                QFile::remove(f.filePath());
            for (const QFileInfo& f : QDir(before.path()).entryInfoList(QDir::Files))
                ASSERT_TRUE(QFile::copy(f.filePath(), f.fileName()));
            qvktest::resetProgramState();
        }
        endedWith = -1;
        // The rig as it was switched on, each time.
        rig.sim = rigsim::KenwoodSimulator{};
        start(settings);
        Kestrion::ProcessEnder = [&endedWith](int code) {
            platform::Database::closeAllConnections();
            endedWith = code;
        };
        openRig(rig);
        main_->commwindow->trigger();
        main_->TN2->trigger();
        ClusterTerminal* terminals[] = {ui::form<CommForm>(), ui::form<commformxx>()};
        for (int i = 0; i < 2; ++i) {
            // The host chosen from the terminal's Telnet menu, once the
            // terminal's watch offers the log-in.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return ui::withoutAccessKey(terminals[i]->Telnetlogin->title()) == QLatin1String("Telnet Login"); }, 10000));
            ASSERT_TRUE(terminals[i]->Host[static_cast<size_t>(i + 1)]->isVisible());
            terminals[i]->Host[static_cast<size_t>(i + 1)]->trigger();
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return cluster.linked() == 1 && skimmer.linked() == 1; }, 10000))
            << cluster.linked() << skimmer.linked() << terminals[0]->Telnetlogin->title().toStdString() << "|"
            << terminals[1]->Telnetlogin->title().toStdString() << terminals[0]->Host[1]->text().toStdString() << terminals[0]->PacketRCV->toPlainText().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([] { return daySpotCalls("OH%FD").size() >= 20; }, 20000));
        if (way.signal == 0) {
            main_->XT->trigger();
            EXPECT_TRUE(Kestrion::ProgramEnded);
        } else {
            ASSERT_TRUE(endsignals::install(qApp));
            ::raise(way.signal);
            const bool ended = QTest::qWaitFor([] { return Kestrion::ProgramEnded; }, 20000);
            endsignals::restore();
            ASSERT_TRUE(ended);
        }
        main_ = nullptr;
        EXPECT_TRUE(Kestrion::ProgramEnded);
        EXPECT_EQ(endedWith, 0);
        EXPECT_FALSE(QFile::exists(QStringLiteral("K1ABC.LG-wal")));
        EXPECT_FALSE(QFile::exists(QStringLiteral("ITSME.LOG")));
        EXPECT_EQ(cluster.linked() + skimmer.linked(), 0);
        EXPECT_EQ(daySpotCalls("OH%LT").join(u' ').toStdString(), "");
        for (const QString& name : kept) {
            SCOPED_TRACE(name.toStdString());
            QFile f(name);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            if (round <= 2)
                atExit[name] = bytes;
            else
                EXPECT_EQ(QString::fromLatin1(bytes).split(QStringLiteral("\r\n")),
                          QString::fromLatin1(atExit[name]).split(QStringLiteral("\r\n")));
        }
    }
}

// The size the operator gave the main window comes back with the next
// start, as its place does, start after start; a position file written
// before the size was kept opens the window at its designed size.
TEST_F(LoggedDayTest, TheMainWindowKeepsItsSizeOverARestart)
{
    startHere();
    const QSize designed = main_->size();
    const QPoint place = main_->pos();
    const QSize sizes[] = {{designed.width() + 180, designed.height() + 240}, {designed.width() + 420, designed.height() + 30}};
    for (const QSize& size : sizes) {
        SCOPED_TRACE(size.width());
        // The operator drags the window's corner: the window system resizes it.
        main_->resize(size);
        QApplication::processEvents();
        restart();
        EXPECT_EQ(main_->size(), size);
        EXPECT_EQ(main_->pos(), place);
        restart();
        EXPECT_EQ(main_->size(), size);
    }
    // An older file: its 43 lines only.
    ui::unload(main_);
    QFile pos(QStringLiteral("Kestrion.Pos"));
    ASSERT_TRUE(pos.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = pos.readAll().split('\n');
    pos.close();
    ASSERT_GE(lines.size(), 45);
    QByteArray older;
    for (int i = 0; i < 43; ++i)
        older += lines[i].trimmed() + "\r\n";
    writeFile(QStringLiteral("Kestrion.Pos"), older);
    qvktest::resetProgramState();
    Kestrion::KeyingLibrarySendChar = [](int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {};
    main_ = ui::form<Kestrion>();
    main_->activate();
    EXPECT_EQ(main_->size(), designed);
}

} // namespace
