// What a blind operator hears around the contacts: a whole-log job (a
// contest chosen in the main window's Contest box, which scores the log
// again) says that it starts and that it is done, never one phrase per
// contact; the start of the program says nothing of its own settings.
#include "core/StartupSupport.h"
#include "core/PLWaitx.h"

#include "KeyboardWalk.h"

#include "contest/LookupTestSupport.h"
#include "entry/InpScreen.h"
#include "entry/KeyboardSupport.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"
#include "speech/SpeechEcho.h"
#include "speech/TTSSetup.h"
#include "interchange/cabrillo/CabrilloF.h"
#include "reports/RateWindows.h"
#include "core/startup/SetDef.h"
#include "contest/definitions/ContestState.h"

#include <QDate>
#include <QTimer>

namespace heardaroundcontactstest {

using namespace entrytest;

// Every phrase written into the speak box, in order: what the voice is
// handed to say.
class SpeakBoxRecorder
{
public:
    void watch()
    {
        TTSSetup* speech = ui::form<TTSSetup>();
        connection_ = QObject::connect(speech->SPKBX, &QLineEdit::textChanged, [this](const QString& text) {
            if (!text.isEmpty())
                phrases << text;
        });
    }
    ~SpeakBoxRecorder() { QObject::disconnect(connection_); }
    QStringList phrases;

private:
    QMetaObject::Connection connection_;
};

class HeardAroundContactsTest : public qvktest::OperatedStationFixture
{
protected:
    void SetUp() override
    {
        OperatedStationFixture::SetUp();
        lookuptest::makeFixturePrefixDb();
    }
    // The station with speech on, its log holding this many contacts.
    Kestrion* startSpeaking(int contacts)
    {
        writeFile(QStringLiteral("KESTRION.INI"),
                  qvktest::crlf({"MYCALL=K1ABC", "FIRSTNAME=JOE", "STATE=CT", "CQZONE=5", "ITUZONE=8",
                                 "HISRST=599", "POWER=100", "ALPHABRAVO=0", "CWOFFSET= 1000", "PDOFFSET= 1000",
                                 "USEDATABASE=K1ABC.LG", "CWSPEED= 25", "VISUALLY IMPARED=YES"}));
        logdb::createLog(QStringLiteral("K1ABC.LG"));
        fillLog(contacts);
        qvktest::writeStartupWavs(dir_.path());
        Kestrion* k = ui::form<Kestrion>();
        EXPECT_FALSE(Kestrion::ProgramEnded);
        k->activate();
        return k;
    }
    static void fillLog(int contacts)
    {
        static const char* const calls[] = {"JA1AAA", "VE3ABC", "DL1ABC", "G4XYZ", "W2AB", "EA8AA", "ZS6AB"};
        platform::Database db(QStringLiteral("K1ABC.LG"));
        db.BeginTrans();
        for (int n = 1; n <= contacts; ++n) {
            const QString call = QLatin1String(calls[n % 7]) + (n < 7 ? QString() : QString::number(n));
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Date, Time, Band, Freq, Mode, hisRST, myRST, "
                                      "Operator) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                       {n, call, QDate(2026, 11, 28), QStringLiteral("%1:00:00").arg(n % 24, 2, 10, QChar(u'0')),
                        QStringLiteral("20"), QStringLiteral("14025.00"), QStringLiteral("CW"),
                        QStringLiteral("599"), QStringLiteral("599"), QStringLiteral("K1ABC")});
        }
        db.CommitTrans();
        db.close();
    }
    // A station whose Setup holds the reports 599 sent and 599 received,
    // on the CQ World Wide DX Contest with an empty log.
    Kestrion* startWithSetupsReports()
    {
        writeFile(QStringLiteral("KESTRION.INI"),
                  qvktest::crlf({"MYCALL=K1ABC", "FIRSTNAME=JOE", "STATE=CT", "CQZONE=5", "ITUZONE=8", "HISRST=599",
                                 "MYRST=599", "AUTORST=0", "POWER=100", "ALPHABRAVO=0", "CWOFFSET= 1000",
                                 "PDOFFSET= 1000", "USEDATABASE=K1ABC.LG", "CWSPEED= 25"}));
        logdb::createLog(QStringLiteral("K1ABC.LG"));
        qvktest::writeStartupWavs(dir_.path());
        Kestrion* k = ui::form<Kestrion>();
        k->activate();
        chooseContest(k, "CQ World Wide DX");
        return k;
    }
    // The stored contacts as "CALL hisRST myRST", in order.
    static QStringList storedReports()
    {
        platform::Database db(QStringLiteral("K1ABC.LG"), platform::OpenOptions{.readOnly = true});
        QStringList rows;
        db.forEachRow(QStringLiteral("SELECT Call, hisRST, myRST FROM LOG ORDER BY NR"), {}, [&](const QVariantList& row) {
            rows << QStringLiteral("%1 %2 %3").arg(row[0].toString(), row[1].toString().trimmed(), row[2].toString().trimmed());
        });
        return rows;
    }
    // A contest typed into the main window's Contest box and Enter.
    static void chooseContest(Kestrion* k, const char* typed)
    {
        qvktest::bringToFront(k);
        QTest::mouseClick(k->ContestCombo->lineEdit(), Qt::LeftButton);
        ASSERT_TRUE(k->ContestCombo->hasFocus()) << focused();
        key(Qt::Key_A, Qt::ControlModifier);
        type(typed);
        key(Qt::Key_Return);
        QApplication::processEvents();
    }
};

// A contest chosen in the Contest box scores the whole log again: the
// operator hears that it starts and that it is done, two phrases however
// long the log, and no contact's call.
TEST_F(HeardAroundContactsTest, AReScoreSaysItsStartAndItsEndNotItsContacts)
{
    ui::ScriptedDialogs dialogs;
    struct Case
    {
        int contacts;
        const char* typed;
        const char* contest;
    };
    for (const Case& c : {Case{15, "CQ World Wide DX", "CQ World Wide DX Contest"},
                          Case{1000, "CQ WPX", "CQ WPX Contest"}}) {
        SCOPED_TRACE(c.contacts);
        Kestrion* k = startSpeaking(c.contacts);
        ASSERT_NE(SpeechOn, 0);
        QApplication::processEvents();
        SpeakBoxRecorder heard;
        heard.watch();
        chooseContest(k, c.typed);
        ASSERT_EQ(k->ContestCombo->Text(), QLatin1String(c.contest));
        const QString all = heard.phrases.join(u'|');
        EXPECT_FALSE(all.contains(QStringLiteral("LAST CONTACT"), Qt::CaseInsensitive)) << all.toStdString();
        QStringList rescore;
        for (const QString& p : std::as_const(heard.phrases))
            if (p.contains(QStringLiteral("Reload"), Qt::CaseInsensitive) || p == QLatin1String("Done"))
                rescore << p;
        EXPECT_EQ(rescore, QStringList({QStringLiteral("Reloading"), QStringLiteral("Reload is done")}))
            << all.toStdString();
        ui::unload(k);
        qvktest::resetProgramState();
        QFile::remove(QStringLiteral("K1ABC.LG"));
    }
}

// Create Cabrillo File answered "recalculate" scores the log again: the
// same two phrases, and the Cabrillo window's own words after them.
TEST_F(HeardAroundContactsTest, CabrillosRecalculateSaysItsStartAndItsEndNotItsContacts)
{
    ui::ScriptedDialogs dialogs;
    Kestrion* k = startSpeaking(15);
    chooseContest(k, "CQ World Wide DX");
    ASSERT_EQ(k->ContestCombo->Text(), QStringLiteral("CQ World Wide DX Contest"));
    QApplication::processEvents();
    SpeakBoxRecorder heard;
    heard.watch();
    // No problems check; recalculate: sure; no multiplier columns.
    dialogs.answer(ui::vbNo).answer(ui::vbYes).answer(ui::vbYes).answer(ui::vbNo);
    qvktest::pickByKeys(k, k->FileMenu, {k->Cabrillo_File});
    QApplication::processEvents();
    const QString all = heard.phrases.join(u'|');
    EXPECT_FALSE(all.contains(QStringLiteral("LAST CONTACT"), Qt::CaseInsensitive)) << all.toStdString();
    EXPECT_EQ(heard.phrases.filter(QStringLiteral("Reload")),
              QStringList({QStringLiteral("Reloading"), QStringLiteral("Reload is done")}))
        << all.toStdString();
    EXPECT_TRUE(dialogs.allAnswered()) << dialogs.prompts().join(u'|').toStdString();
}

} // namespace heardaroundcontactstest

namespace heardaroundcontactstest {

// The start says nothing of what it sets by itself: not the sliders it
// puts at their values ("CW SPEED", "CW TONE"), the pages it passes
// ("Contest Log Tab"), the previous contacts it reads back; only the
// messages it shows, which the operator must hear (in a box, or in the wait
// window while it scores a log without its score file). A station set up
// (its log holding contacts, the contest page shown last, no score file)
// and a first start from the initial settings.
TEST_F(HeardAroundContactsTest, TheStartSaysNothingOfItsOwnSettings)
{
    struct Case
    {
        const char* name;
        bool firstStart;
    };
    for (const Case& c : {Case{"set up", false}, Case{"first start", true}}) {
        SCOPED_TRACE(c.name);
        QStringList shown;
        ui::ScriptedDialogs::onUnexpected() = [&shown](const QString& p) { shown << p; };
        ui::ScriptedDialogs dialogs;
        if (c.firstStart) {
            QFile::copy(QStringLiteral(QVK_DATA_DIR "/Kestrion.III"), QStringLiteral("KESTRION.INI"));
            QFile::setPermissions(QStringLiteral("KESTRION.INI"), QFile::ReadOwner | QFile::WriteOwner);
            QFile ini(QStringLiteral("KESTRION.INI"));
            ASSERT_TRUE(ini.open(QIODevice::Append));
            ini.write("VISUALLY IMPARED=YES\r\n");
        } else {
            writeFile(QStringLiteral("KESTRION.INI"),
                      qvktest::crlf({"MYCALL=K1ABC", "FIRSTNAME=JOE", "STATE=CT", "CQZONE=5", "ITUZONE=8",
                                     "HISRST=599", "POWER=100", "ALPHABRAVO=0", "CWOFFSET= 1000", "PDOFFSET= 1000",
                                     "USEDATABASE=K1ABC.LG", "CWSPEED= 25", "VISUALLY IMPARED=YES"}));
            writeFile(QStringLiteral("KESTRION.POS"), "");
            logdb::createLog(QStringLiteral("K1ABC.LG"));
            fillLog(20);
        }
        qvktest::writeStartupWavs(dir_.path());
        SpeakBoxRecorder heard;
        heard.watch();
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&shown] {
            if (PLWaitx* wait = ui::ifLoaded<PLWaitx>(); wait && wait->isVisible() && !shown.contains(wait->PlWait->Caption()))
                shown << wait->PlWait->Caption();
        });
        look.start(0);
        Kestrion* k = ui::form<Kestrion>();
        look.stop();
        ASSERT_FALSE(Kestrion::ProgramEnded);
        k->activate();
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        EXPECT_NE(SpeechOn, 0);
        for (const QString& p : std::as_const(heard.phrases))
            EXPECT_TRUE(shown.contains(p)) << "said by the start: " << p.toStdString();
        // What the operator then does is said again.
        SpeakBoxRecorder after;
        after.watch();
        SpeechEcho(QStringLiteral("CW TONE = 600"));
        EXPECT_EQ(after.phrases, QStringList{QStringLiteral("CW TONE = 600")});
        ui::unload(k);
        qvktest::resetProgramState();
        for (const char* f : {"KESTRION.INI", "K1ABC.LG", "KESTRION.POS"})
            QFile::remove(QLatin1String(f));
    }
}

// With the dialog echo the program installs, a message is said once: the
// name of no contest typed into the Contest box ("Setup Not Found"), and
// Create Cabrillo File's question over a file that exists, whose text
// breaks its line without a raw carriage return.
TEST_F(HeardAroundContactsTest, AMessageIsSaidOnce)
{
    speech::InstallDialogEcho();
    ui::setRepeatGuard(true);
    auto restore = qScopeGuard([] {
        ui::setDialogEcho(nullptr);
        ui::setRepeatGuard(false);
    });
    ui::ScriptedDialogs dialogs;
    Kestrion* k = startSpeaking(3);
    chooseContest(k, "CQ World Wide DX");
    ASSERT_EQ(k->ContestCombo->Text(), QStringLiteral("CQ World Wide DX Contest"));

    struct Case
    {
        const char* name;
        const char* said; // what the phrase holds
        std::function<void()> act;
    };
    const Case cases[] = {
        {"no such contest", "Setup Not Found",
         [&] {
             dialogs.answer(ui::vbOK);
             chooseContest(k, "Foo Bar Test");
         }},
        {"the Cabrillo file exists", "Exists",
         [&] {
             // No problems check, no recalculation; the question answered N.
             dialogs.answer(ui::vbNo).answer(ui::vbNo).answerText(QStringLiteral("N"));
             qvktest::pickByKeys(k, k->FileMenu, {k->Cabrillo_File});
             QApplication::processEvents();
             CabrilloF* c = ui::ifLoaded<CabrilloF>();
             ASSERT_NE(c, nullptr);
             writeFile(c->FlName->text(), "START-OF-LOG: 3.0\r\n");
             QTest::mouseClick(c->Command1, Qt::LeftButton);
             QApplication::processEvents();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpeakBoxRecorder heard;
        heard.watch();
        const qsizetype before = dialogs.prompts().size();
        c.act();
        const QString all = heard.phrases.join(u'|');
        EXPECT_EQ(all.count(QLatin1String(c.said), Qt::CaseInsensitive), 1) << all.toStdString();
        EXPECT_FALSE(all.contains(u'\r')) << all.toStdString();
        const QStringList shown = dialogs.prompts().mid(before);
        EXPECT_EQ(shown.filter(QLatin1String(c.said), Qt::CaseInsensitive).size(), 1) << shown.join(u'|').toStdString();
        for (const QString& p : shown)
            EXPECT_FALSE(p.contains(u'\r')) << p.toStdString();
    }
    EXPECT_TRUE(dialogs.allAnswered());
}

// A contact whose reports are left empty gets the station's reports of
// Setup (599 sent, 599 received), not blanks: Enter on the empty report
// fills it and goes on as after a typed one, the exchange keyed once, in
// RUN and in S&P.
TEST_F(HeardAroundContactsTest, AReportLeftEmptyIsSetupsReport)
{
    ui::ScriptedDialogs dialogs;
    QString keyed;
    Kestrion::KeyingLibrarySendChar = [&keyed](int16_t, int16_t c, int16_t, int16_t, int16_t, int16_t) {
        keyed += QChar(c);
    };
    Kestrion* k = startWithSetupsReports();
    ASSERT_EQ(k->ContestCombo->Text(), QStringLiteral("CQ World Wide DX Contest"));
    // Each mode twice: the reports typed, then left empty; what is keyed
    // between the call and the exchange is the same both times.
    QStringList expected;
    for (const char* mode : {"RUN", "S&P"}) {
        QString keyedTyped;
        for (const bool typed : {true, false}) {
            SCOPED_TRACE(std::string(mode) + (typed ? " typed" : " empty"));
            InpScreen* e = entryInFront();
            QTest::mouseClick(QLatin1String(mode) == QLatin1String("RUN") ? e->StartE : e->SANDP, Qt::LeftButton);
            QApplication::processEvents();
            ASSERT_TRUE(e->ECall->hasFocus()) << focused();
            const bool run = QLatin1String(mode) == QLatin1String("RUN");
            const char* call = typed ? (run ? "dl1abc" : "ja1aaa") : (run ? "g4xyz" : "ve3abc");
            enter(call);
            ASSERT_TRUE(e->HisRST->hasFocus()) << focused();
            keyed.clear();
            enter(typed ? "599" : "");
            EXPECT_EQ(e->HisRST->text(), QStringLiteral("599"));
            EXPECT_TRUE(e->myRST->hasFocus()) << focused();
            enter(typed ? "599" : "");
            EXPECT_EQ(e->myRST->text(), QStringLiteral("599"));
            EXPECT_TRUE(e->Col7->hasFocus()) << focused();
            const QString sent = QString(keyed).replace(QLatin1String(call), QStringLiteral("<CALL>"), Qt::CaseInsensitive);
            if (typed)
                keyedTyped = sent;
            else
                EXPECT_EQ(sent.toStdString(), keyedTyped.toStdString());
            EXPECT_LE(keyed.count(QStringLiteral("5NN")), 1) << keyed.toStdString();
            enter("14");
            QApplication::processEvents();
            expected << QString::fromLatin1(call).toUpper() + QStringLiteral(" 599 599 14");
        }
    }
    platform::Database db(QStringLiteral("K1ABC.LG"), platform::OpenOptions{.readOnly = true});
    QStringList rows;
    db.forEachRow(QStringLiteral("SELECT Call, hisRST, myRST, CQZone FROM LOG ORDER BY NR"), {},
                  [&](const QVariantList& row) {
                      QStringList fields;
                      for (const QVariant& v : row)
                          fields << v.toString();
                      rows << fields.join(u' ');
                  });
    EXPECT_EQ(rows, expected);
}

// A contact saved with the mouse, its reports never visited, is stored with
// Setup's reports as one whose empty reports were passed with Enter: on the
// entry screen (the call typed, a click into the zone, the zone typed, a
// click on Save) and on the Daily Log (the call typed, a click on Save F2).
// Reports the operator typed are kept.
TEST_F(HeardAroundContactsTest, AContactSavedWithTheMouseTakesSetupsReports)
{
    ui::ScriptedDialogs dialogs;
    Kestrion* k = startWithSetupsReports();
    ASSERT_EQ(k->ContestCombo->Text(), QStringLiteral("CQ World Wide DX Contest"));
    struct Case
    {
        const char* call;
        const char* sent; // typed into the report boxes, or nothing
        const char* received;
    };
    using Typed = std::pair<QLineEdit*, const char*>;
    const Case onEntry[] = {{"G4XYZ", "", ""}, {"DL1ABC", "579", "559"}};
    for (const Case& c : onEntry) {
        SCOPED_TRACE(c.call);
        InpScreen* e = entryInFront();
        QTest::mouseClick(e->ECall, Qt::LeftButton);
        type(c.call);
        for (const auto& [box, typed] : {Typed{e->HisRST, c.sent}, Typed{e->myRST, c.received}})
            if (*typed) {
                QTest::mouseClick(box, Qt::LeftButton);
                type(typed);
            }
        QTest::mouseClick(e->Col7, Qt::LeftButton);
        type("14");
        QTest::mouseClick(e->Command5, Qt::LeftButton);
        QApplication::processEvents();
    }
    // The Daily Log: its page brought up with a click on its tab.
    qvktest::bringToFront(k);
    QTest::mouseClick(k->SSTab1->tabBar(), Qt::LeftButton, {}, k->SSTab1->tabBar()->tabRect(0).center());
    QApplication::processEvents();
    ASSERT_TRUE(k->CallSign->isVisible());
    const Case onDailyLog[] = {{"JA1AAA", "", ""}, {"VE3ABC", "57", "58"}};
    for (const Case& c : onDailyLog) {
        SCOPED_TRACE(c.call);
        QTest::mouseClick(k->CallSign, Qt::LeftButton);
        type(c.call);
        for (const auto& [box, typed] : {Typed{k->HisRST, c.sent}, Typed{k->myRST[0], c.received}})
            if (*typed) {
                QTest::mouseClick(box, Qt::LeftButton);
                type(typed);
            }
        QTest::mouseClick(k->Command1, Qt::LeftButton);
        QApplication::processEvents();
    }
    EXPECT_EQ(storedReports().join(u'|').toStdString(), "G4XYZ 599 599|DL1ABC 579 559|JA1AAA 599 599|VE3ABC 57 58");
}

// Create Cabrillo File opens on Write File, and Tab walks it in reading
// order: the buttons left to right, then the file name.
TEST_F(HeardAroundContactsTest, CreateCabrilloFileOpensOnWriteFileAndTabsInReadingOrder)
{
    ui::ScriptedDialogs dialogs;
    Kestrion* k = startSpeaking(3);
    chooseContest(k, "CQ World Wide DX");
    // No problems check, no recalculation.
    dialogs.answer(ui::vbNo).answer(ui::vbNo);
    qvktest::pickByKeys(k, k->FileMenu, {k->Cabrillo_File});
    QApplication::processEvents();
    CabrilloF* c = ui::ifLoaded<CabrilloF>();
    ASSERT_NE(c, nullptr);
    qvktest::bringToFront(c);
    ASSERT_EQ(QApplication::focusWidget(), c->Command1) << focused();
    QStringList walked;
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << qvktest::accessibleName(QApplication::focusWidget());
    }
    EXPECT_EQ(walked, QStringList({QStringLiteral("Edit File"), QStringLiteral("Categories"), QStringLiteral("Close"),
                                   QStringLiteral("File Name:"), QStringLiteral("Write File")}));
}

// View › QSO Rate › QSO Rate opens on the rates as text: the focus on the
// list, each hour with contacts one line the arrow keys walk.
TEST_F(HeardAroundContactsTest, TheQsoRateWindowOpensOnRatesAReaderWalks)
{
    ui::ScriptedDialogs dialogs;
    Kestrion* k = startSpeaking(30);
    qvktest::bringToFront(k);
    qvktest::pickByKeys(k, k->ViewMenu, {k->hdf, k->QSORate_Menu});
    QApplication::processEvents();
    QSORate* rate = ui::ifLoaded<QSORate>();
    ASSERT_NE(rate, nullptr);
    qvktest::bringToFront(rate);
    ASSERT_EQ(QApplication::focusWidget(), rate->Rates) << focused();
    EXPECT_EQ(qvktest::accessibleName(rate->Rates), QStringLiteral("Rates by hour"));
    // 30 contacts of one day, one an hour from 01 UTC round the clock and on
    // to 06 UTC: every hour is read, 01 to 06 UTC with two contacts.
    QStringList lines;
    for (int i = 0; i < rate->Rates->count(); ++i)
        lines << rate->Rates->item(i)->text();
    ASSERT_EQ(rate->Rates->count(), 24) << lines.join(u'|').toStdString();
    EXPECT_EQ(rate->Rates->currentItem()->text(), QStringLiteral("Day 1, 00 UTC: 1 contact: 20 m 1"));
    QTest::keyClick(rate->Rates, Qt::Key_Down);
    EXPECT_EQ(rate->Rates->currentItem()->text(), QStringLiteral("Day 1, 01 UTC: 2 contacts: 20 m 2"));
}

} // namespace heardaroundcontactstest
