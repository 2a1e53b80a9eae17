// What lies near the rig's dial: the spot shown over the call field, the
// walk to the next chart marker, the Spot button, the stream table and its
// markers, the chart markers' press and hover, the class row and the spot
// added by hand.
#include "rig/RigTestSupport.h"

#include "cluster/BandWindows.h"
#include "cluster/ClusterState.h"
#include "contest/lookup/CtyImport.h"
#include "contest/lookup/PrefixTable.h"
#include "controls/CandyButton.h"
#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryNeighbours.h"
#include "entry/InpScreen.h"
#include "log/LogDatabase.h"
#include "rig/cat/DialSpots.h"
#include "rig/cat/DialState.h"
#include "rig/cat/RigState.h"
#include "rig/scan/StreamPlayer.h"
#include "sending/SendingState.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "ui/Twips.h"

namespace {

prefix::CountryRecord rec(const char* prefix, const char* entity)
{
    prefix::CountryRecord r;
    r.Prefix = QLatin1String(prefix);
    r.Entity = QLatin1String(entity);
    return r;
}

class RigSpotsTest : public rigtest::RigWindowFolderTest
{
protected:
    void SetUp() override
    {
        RigWindowFolderTest::SetUp();
        main_ = new Kestrion;
        ui::detail::add(typeid(Kestrion), main_);
        entry_ = new InpScreen;
        ui::detail::add(typeid(InpScreen), entry_);
        main_->UsingDataBase->setText(QStringLiteral("TEST.LG"));
        logdb::createLog(QStringLiteral("TEST.LG"));
        platform::Database log(QStringLiteral("TEST.LG"));
        log.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, mode, Time) VALUES (1, 'W2XYZ', '20', 'CW', "
                                   "'10:05:00')"));
        log.close();
        logdb::createSpotDatabase(QStringLiteral("DXSPOT.MDB"));
        rig = ui::form<RIGform>();
        DisplaySchemeActive = 1;
        rigstream::installPlayer(&player);
    }
    void addSpot(const char* call, const char* freq)
    {
        platform::Database db(QStringLiteral("DXSPOT.MDB"));
        db.execute(QStringLiteral("INSERT INTO DXspot (Call, Freq) VALUES (?, ?)"),
                   {QLatin1String(call), QLatin1String(freq)});
        db.close();
    }
    // Writes the dial without running its chain.
    void quietDial(const QString& text)
    {
        rig->FreqDisp->blockSignals(true);
        rig->FreqDisp->setText(text);
        rig->FreqDisp->blockSignals(false);
    }
    void marker(int i, const QString& caption, int leftTwips)
    {
        ui::Label* m = rig->gh[static_cast<size_t>(i)];
        m->setText(caption);
        m->move(ui::toPixels(leftTwips), m->y());
        m->show();
    }
    // The tuning bar of 20 m with the dial at 14001 kHz: the dial marker's
    // place is 7800 twips.
    void barAt14001()
    {
        rig->HScroll1->setMax(14000);
        rig->HScroll1->setMin(14350);
        rig->HScroll1->blockSignals(true);
        rig->HScroll1->setValue(14001);
        rig->HScroll1->blockSignals(false);
        rig->Label5->move(ui::toPixels(7800), rig->Label5->y());
    }
    QString spoken() { return ui::form<TTSSetup>()->SPKBX->text(); }
    void addStream(double freq, const QVariant& url, const QVariant& desc)
    {
        platform::Database db(QStringLiteral("STREAM.MDB"));
        db.execute(QStringLiteral("INSERT INTO Stream (FREQ, URL, \"DESC\") VALUES (?, ?, ?)"), {freq, url, desc});
        db.close();
    }
    QStringList visibleMarkers()
    {
        QStringList out;
        for (int i = 1; i <= 46; ++i)
            if (!rig->gh[static_cast<size_t>(i)]->isHidden())
                out << rig->gh[static_cast<size_t>(i)]->text();
        return out;
    }
    Kestrion* main_ = nullptr;
    InpScreen* entry_ = nullptr;
    RIGform* rig = nullptr;
    rigtest::RecordingPlayer player;
};

TEST_F(RigSpotsTest, TheSpotAtTheDialIsShownUnlessWorkedAndClearedFurtherAway)
{
    addSpot("K1ABC", "14025.5");
    addSpot("W9XYZ", "10000");
    addSpot("W2XYZ", "14030");
    entry_->show();
    CurBand = QStringLiteral("20");
    struct Step
    {
        const char* dial;
        const char* label;
    };
    const Step steps[] = {
        {"14025.50", "K1ABC"}, // within 0.05 kHz
        {"14025.60", "K1ABC"}, // 0.1 away, no spot: kept
        {"14025.70", ""},      // 0.2 away: cleared
        {"9999.98", "W9XYZ"},  // across a change of digit count
        {"10000.10", "W9XYZ"},
        {"14030.00", ""},      // worked on 20 m: not shown; cleared as far from the last one
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.dial);
        quietDial(QLatin1String(s.dial));
        rig->FindSpot();
        EXPECT_EQ(entry_->Label1->text(), QLatin1String(s.label));
    }
    EXPECT_EQ(SpotShownFreq, 9999.98);

    // The entry screen hidden: nothing is shown, but far away still clears.
    entry_->hide();
    quietDial(QStringLiteral("14025.50"));
    rig->FindSpot();
    EXPECT_EQ(entry_->Label1->text(), QString());
    entry_->Label1->setCaption(QStringLiteral("OLD"));
    quietDial(QStringLiteral("9999.90"));
    rig->FindSpot();
    EXPECT_EQ(entry_->Label1->text(), QStringLiteral("OLD"));
    quietDial(QStringLiteral("9999.70"));
    rig->FindSpot();
    EXPECT_EQ(entry_->Label1->text(), QString());

    // The dial's chain looks with CHGSKIM set.
    entry_->show();
    AutoFillFromSpot = kTrue;
    rig->FreqDisp->setText(QStringLiteral("14025.52"));
    EXPECT_EQ(entry_->Label1->text(), QStringLiteral("K1ABC"));
}

TEST_F(RigSpotsTest, NextSpotTakesTheLowestMarkerAboveTheDialLeftOfIt)
{
    Kestrion* k = main_;
    rig->AMScb->setChecked(true);
    struct Case
    {
        const char* dial;
        bool ry;
        const char* atThree;  // caption of marker 3, beside marker 5 ("14110    BBB")
        const char* expected; // dial text after the walk
        const char* call;     // entry screen call
    };
    const Case cases[] = {
        {"14001.00", false, "14100    AAA", "14100.00", "AAA"},  // two at one place: the lower index
        {"14001.00", true, "14100    AAA", "14101.00", "AAA"},   // RTTY keyer with RY: 1 kHz up
        {"14099.50", true, "14100    AAA", "14111.00", "BBB"},   // 14099.5 + 1 is not below 14100
        {"14100", false, "14100    AAA", "14110.00", "BBB"},     // the marker at the dial is passed
        {"14100", false, "14100.5    AAA", "14100.50", "AAA"},   // one just above it is not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dial) + (c.ry ? " RY" : ""));
        for (int i = 1; i <= 46; ++i)
            rig->gh[static_cast<size_t>(i)]->hide();
        marker(5, QStringLiteral("14110    BBB"), 3000);
        marker(3, QLatin1String(c.atThree), 3000);
        marker(7, QStringLiteral("14150    CCC"), 1500);
        k->DigiMode->setText(c.ry ? QStringLiteral("RY") : QString());
        k->RttyKeyer->setValue(c.ry ? 1 : 0);
        rig->FreqDisp->setText(QLatin1String(c.dial));
        rig->BandCode = 20;
        barAt14001();
        rig->SentCommands.clear();
        rig->NXTSpot();
        EXPECT_EQ(rig->FreqDisp->text(), QLatin1String(c.expected));
        EXPECT_EQ(entry_->ECall->text(), QLatin1String(c.call));
        EXPECT_FALSE(rig->SpotSearchOn);
        // The dial marker back at the dial's place on the bar; the
        // automatic mode ran.
        const ui::ScrollBar* bar = rig->HScroll1;
        const double place = 220 + 7600.0 * (bar->Min() - bar->Value()) / (bar->Min() - bar->Max());
        EXPECT_EQ(rig->Label5->x(), ui::toPixels(place));
        EXPECT_FALSE(rig->SentCommands.isEmpty());
    }
}

TEST_F(RigSpotsTest, NextSpotWithoutMarkersOrWithAnEmptyBarStillEndsCleanly)
{
    rig->AMScb->setChecked(true);
    rig->FreqDisp->setText(QStringLiteral("14001.00"));
    rig->BandCode = 20;
    barAt14001();
    for (int i = 1; i <= 46; ++i)
        rig->gh[static_cast<size_t>(i)]->hide();
    marker(4, QStringLiteral("14000.5    LOW"), 2000); // below the dial: passed
    rig->SentCommands.clear();
    rig->NXTSpot();
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14001.00"));
    EXPECT_EQ(ui::toTwips(rig->Label5->x()), 7800);
    EXPECT_EQ(rig->SentCommands, QStringList{"XCWW"});

    // A bar whose Min equals its Max: the marker goes to the chart's start,
    // and no error is shown.
    rig->HScroll1->setMax(0);
    rig->HScroll1->setMin(0);
    rig->SentCommands.clear();
    rig->NXTSpot();
    EXPECT_EQ(rig->Label5->x(), ui::toPixels(220));
    EXPECT_EQ(rig->SentCommands, QStringList{"XCWW"});
}

TEST_F(RigSpotsTest, SpotButtonRefreshesTheDialsBandWindowOrListsStreams)
{
    SpotLogImported = kTrue;
    PageStart = 46;
    quietDial(QStringLiteral("24900.00"));
    rig->SSpot();
    EXPECT_FALSE(ui::isLoaded<DXDisp20>());
    EXPECT_FALSE(ui::isLoaded<DXDisp10>());
    EXPECT_EQ(SpotLogImported, 0);
    EXPECT_EQ(PageStart, 0);
    quietDial(QStringLiteral("14025.00"));
    rig->SSpot();
    EXPECT_TRUE(ui::isLoaded<DXDisp20>());

    // Streaming: the streams instead, the band windows' paging untouched.
    dialspots::createStreamDatabase(QStringLiteral("STREAM.MDB"));
    addStream(14200, QStringLiteral("http://a"), QStringLiteral("Net"));
    StreamingOn = kTrue;
    SpotLogImported = kTrue;
    rig->BandCode = 20;
    rig->SSpot();
    EXPECT_EQ(visibleMarkers(), QStringList{"14200 Net"});
    EXPECT_EQ(SpotLogImported, kTrue);
}

TEST_F(RigSpotsTest, StreamMarkersOfTheBandAtMost46)
{
    dialspots::createStreamDatabase(QStringLiteral("STREAM.MDB"));
    // An empty table lists nothing and tells nothing.
    rig->BandCode = 20;
    marker(9, QStringLiteral("old"), 3000);
    rig->SpotStream();
    EXPECT_TRUE(visibleMarkers().isEmpty());

    addStream(14200, QStringLiteral("u"), QStringLiteral("off the band")); // 15 m listing skips it
    for (int i = 0; i < 50; ++i)
        addStream(21000 + i * 5, QStringLiteral("u"), QStringLiteral("S%1").arg(i));
    addStream(28500, QStringLiteral("u"), QStringLiteral("ten"));
    rig->BandCode = 15;
    rig->SpotStream();
    const QStringList shown = visibleMarkers();
    ASSERT_EQ(shown.size(), 46);
    EXPECT_EQ(shown.first(), QStringLiteral("21000 S0"));
    EXPECT_EQ(shown.last(), QStringLiteral("21225 S45"));
    EXPECT_EQ(ui::toTwips(rig->gh[1]->x()), ui::toTwips(ui::toPixels(dialspots::streamLeft(*dialspots::streamScale(15), 21000))));

    // 220 MHz has no chart scale: every marker reset, none shown.
    rig->BandCode = 220;
    rig->SpotStream();
    EXPECT_TRUE(visibleMarkers().isEmpty());

    // A band row without a description: the error is told, markers placed
    // before it stay.
    addStream(10120, QStringLiteral("u"), QStringLiteral("thirty"));
    addStream(10130, QStringLiteral("u"), QVariant());
    rig->BandCode = 30;
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    rig->SpotStream();
    EXPECT_EQ(dialogs.prompts(), QStringList{"Invalid use of Null"});
    EXPECT_EQ(visibleMarkers(), QStringList{"10120 thirty"});
}

TEST_F(RigSpotsTest, StreamScaleBringsLeftsToWholeTwips)
{
    const auto twenty = dialspots::streamScale(20);
    ASSERT_TRUE(twenty);
    EXPECT_EQ(dialspots::streamLeft(*twenty, 14350), 222);  // 221.8
    EXPECT_EQ(dialspots::streamLeft(*twenty, 14000), 7852); // 7851.8
    for (int16_t none : {220, 440, 35, 23, 0})
        EXPECT_FALSE(dialspots::streamScale(none)) << none;
}

TEST_F(RigSpotsTest, TheDialsStreamPlaysAndItsDescriptionShowsInTheCaption)
{
    dialspots::createStreamDatabase(QStringLiteral("STREAM.MDB"));
    const QString desc = QStringLiteral("A very long description of the evening net, far beyond fifty characters");
    addStream(14025, QStringLiteral("http://stream.example/net"), desc);
    RigDef.RigName = QStringLiteral("FT-1000");
    StreamingOn = kTrue;
    rig->FreqDisp->setText(QStringLiteral("14025.00"));
    EXPECT_EQ(player.url(), QStringLiteral("http://stream.example/net"));
    EXPECT_EQ(rig->windowTitle(), QStringLiteral("Connected to ") + desc.left(50));
    rig->FreqDisp->setText(QStringLiteral("14026.00"));
    EXPECT_EQ(player.url(), QString());
    EXPECT_EQ(rig->windowTitle(), QStringLiteral("FT-1000"));
    EXPECT_EQ(rig->BandCode, 20);
}

TEST_F(RigSpotsTest, AMarkerPressTunesAndItsHoverShowsAndSpeaksTheCaption)
{
    rig->AMScb->setChecked(false);
    marker(6, QStringLiteral("14025.5    K1ABC"), 7000);
    rig->gh_MouseDown(6, 1);
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14025.50"));
    EXPECT_EQ(entry_->ECall->text(), QStringLiteral("K1ABC"));
    rig->gh_MouseDown(6, 2);
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14026.50"));

    SpeechOn = kTrue;
    rig->gh_MouseMove(6);
    EXPECT_FALSE(rig->Text1->isHidden());
    EXPECT_EQ(rig->Text1->text(), QStringLiteral("14025.5    K1ABC"));
    EXPECT_EQ(ui::toTwips(rig->Text1->x()), ui::toTwips(ui::toPixels(6030)));
    const QString said = spoken();
    EXPECT_TRUE(said.contains(QStringLiteral("Point "))) << said.toStdString();
    EXPECT_EQ(said.count(QStringLiteral(". ")), 4) << said.toStdString();
    EXPECT_EQ(ForcePhonetic[1], 0);
    // The same label again: neither spoken nor moved.
    ui::form<TTSSetup>()->SPKBX->setText(QString());
    rig->gh_MouseMove(6);
    EXPECT_EQ(spoken(), QString());
    // After the bare window the label is described again.
    rig->Text1->hide();
    rig->gh_MouseMove(6);
    EXPECT_EQ(spoken(), said);
}

TEST_F(RigSpotsTest, ClassRowSpeaksTheFourClassesTwoSecondsApart)
{
    rig->Label13_MouseDown(1);
    EXPECT_EQ(spoken(), QString());
    SpeechOn = kTrue;
    rig->Novice->hide();
    rig->General->show();
    rig->Advanced->show();
    rig->Extra->show();
    QStringList said;
    QObject::connect(ui::form<TTSSetup>()->SPKBX, &QLineEdit::textChanged,
                     [&said](const QString& t) {
                         if (!t.isEmpty())
                             said << t;
                     });
    const double start = ui::monotonicSeconds();
    rig->Label13_MouseDown(2);
    EXPECT_EQ(said, (QStringList{"Novice/Tech  = no", "General  = yes", "Advanced  = yes", "extra  = yes"}));
    EXPECT_GE(ui::monotonicSeconds() - start, 6.0);
}

TEST_F(RigSpotsTest, PrefixKeysTryThePartAfterTheSlashFirst)
{
    EXPECT_EQ(dialspots::prefixKeys(QStringLiteral("KL/MNOP")), (QStringList{"MNOP", "MNO", "MN", "M", "KL/", "KL", "K"}));
    EXPECT_EQ(dialspots::prefixKeys(QStringLiteral("KLMN/P")), (QStringList{"P", "KLMN/", "KLMN", "KLM", "KL", "K"}));
    EXPECT_EQ(dialspots::prefixKeys(QStringLiteral("KLMN")), (QStringList{"KLMN", "KLM", "KL", "K"}));
    EXPECT_EQ(dialspots::prefixKeys(QString()), QStringList{QString()});

    cty::writePrefixDb(QStringLiteral("PREFIX.MDB"), {rec("KL", "KL7"), rec("KLM", "KLMX"), rec("P", "PX")});
    struct Case
    {
        const char* call;
        const char* entity;
    };
    const Case cases[] = {{"KLMN", "KLMX"}, {"KL/MNOP", "KL7"}, {"KLMN/P", "PX"}, {"ZZ", ""}, {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(rig->GetPref(QLatin1String(c.call)), QLatin1String(c.entity)) << c.call;
}

TEST_F(RigSpotsTest, ASpotAddedByHandIsStoredOrTheWindowStaysWithItsCall)
{
    cty::writePrefixDb(QStringLiteral("PREFIX.MDB"), {rec("K", "K")});
    main_->GMTdate->setCaption(QStringLiteral("03/01/2024"));
    main_->GMT->setCaption(QStringLiteral("12:34:56"));
    struct Case
    {
        const char* typed;
        const char* call;
        const char* entity;
    };
    const Case cases[] = {{"k1abc", "K1ABC", "K"}, {"", "UNKNOWN", ""}, {"   ", "   ", ""}};
    quietDial(QStringLiteral(" 14025.50"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        ui::form<CallForm>()->Text1->setText(QLatin1String(c.typed));
        ui::form<CallForm>()->Text1_Enter();
        EXPECT_FALSE(ui::isLoaded<CallForm>());
        platform::Database db(QStringLiteral("DXSPOT.MDB"));
        platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM DXspot WHERE Call = ?"), {QLatin1String(c.call)});
        ASSERT_EQ(rs.RecordCount(), 1);
        EXPECT_EQ(rs.field(QStringLiteral("Freq")).toString(), QStringLiteral("14025.50"));
        EXPECT_EQ(conv::Nz(rs.field(QStringLiteral("Entity"))), QLatin1String(c.entity));
        EXPECT_TRUE(rs.field(QStringLiteral("Manual")).toBool());
        EXPECT_EQ(rs.field(QStringLiteral("STime")).toString(), QStringLiteral("12:34:56"));
        EXPECT_EQ(rs.field(QStringLiteral("SDate")).toDateTime().date(), QDate(2024, 3, 1));
    }

    // The spot database gone: the operator is told and the window keeps the call.
    QFile::remove(QStringLiteral("DXSPOT.MDB"));
    ui::form<CallForm>()->Text1->setText(QStringLiteral("W1AW"));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    rig->UpDateCall();
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts().first().startsWith(QLatin1String("The spot was not stored: ")));
    ASSERT_TRUE(ui::isLoaded<CallForm>());
    EXPECT_EQ(ui::form<CallForm>()->Text1->text(), QStringLiteral("W1AW"));
}

} // namespace

namespace {

// The dial marker's home in the middle of the 20 m bar: 14175 kHz, 4020 twips.
class RigSpotButtonsTest : public RigSpotsTest
{
protected:
    void barAt14175()
    {
        rig->HScroll1->blockSignals(true);
        rig->HScroll1->setMin(14350);
        rig->HScroll1->setMax(14000);
        rig->HScroll1->setValue(14175);
        rig->HScroll1->blockSignals(false);
        rig->Label5->move(ui::toPixels(4020), rig->Label5->y());
    }
    void chart()
    {
        for (int i = 1; i <= 46; ++i)
            rig->gh[static_cast<size_t>(i)]->hide();
        marker(9, QStringLiteral("14200    UP"), 3000);  // above the dial, left of it
        marker(7, QStringLiteral("14190    ODD"), 4500); // above the dial, right of it: never taken
        marker(3, QStringLiteral("14150    AAA"), 5000);
        marker(5, QStringLiteral("14080    BBB"), 6000);
    }
    void ry(bool on)
    {
        main_->DigiMode->setText(on ? QStringLiteral("RY") : QString());
        main_->RttyKeyer->setValue(on ? 1 : 0);
    }
    QStringList spotCalls()
    {
        platform::Database db(QStringLiteral("DXSPOT.MDB"));
        QStringList calls;
        db.forEachRow(QStringLiteral("SELECT Call FROM DXspot ORDER BY Call"), {},
                      [&calls](const QVariantList& row) { calls << row.value(0).toString(); });
        db.close();
        return calls;
    }
};

TEST_F(RigSpotButtonsTest, PreviousSpotTakesTheNearestMarkerBelowTheDialRightOfIt)
{
    rig->AMScb->setChecked(true);
    const struct
    {
        const char* dial;
        bool ry;
        const char* expected;
        const char* call;
    } cases[] = {
        {"14175.00", false, "14150.00", "AAA"},
        {"14151", true, "14081.00", "BBB"},   // 14151 - 1 is not above 14150: on to 14080, 1 kHz up
        {"14150", false, "14080.00", "BBB"},  // the marker at the dial is passed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dial);
        chart();
        ry(c.ry);
        quietDial(QLatin1String(c.dial));
        barAt14175();
        rig->SentCommands.clear();
        rig->Command50_Click();
        EXPECT_EQ(rig->FreqDisp->text(), QLatin1String(c.expected));
        EXPECT_EQ(entry_->ECall->text(), QLatin1String(c.call));
        EXPECT_FALSE(rig->SpotSearchOn);
        // The marker back at the new dial's place on the bar.
        const ui::ScrollBar* bar = rig->HScroll1;
        EXPECT_EQ(rig->Label5->x(), ui::toPixels(220 + 7600.0 * (bar->Min() - bar->Value()) / (bar->Min() - bar->Max())));
        EXPECT_FALSE(rig->SentCommands.isEmpty());
    }
    // No marker below the dial: the dial stays, the marker goes home and the
    // automatic mode still runs.
    for (int i : {3, 5})
        rig->gh[static_cast<size_t>(i)]->hide();
    quietDial(QStringLiteral("14175.00"));
    barAt14175();
    rig->SentCommands.clear();
    rig->Command50_Click();
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14175.00"));
    EXPECT_EQ(rig->Label5->x(), ui::toPixels(4020));
    EXPECT_FALSE(rig->SentCommands.isEmpty());
}

TEST_F(RigSpotButtonsTest, DelDeletesTheFirstSpotAtOrBelowTheDialAndStepsOn)
{
    addSpot("K1AAA", "14080");
    addSpot("K1BBB", "14080");
    addSpot("K1CCC", "14175");
    chart();
    // The RTTY dial 1 kHz above the spot finds the row 1 kHz below.
    quietDial(QStringLiteral("14081"));
    barAt14175();
    rig->Command46_Click();
    EXPECT_EQ(spotCalls(), (QStringList{"K1BBB", "K1CCC"}));
    // Then on to the next spot up (the dial was at the marker's place).
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14200.00"));

    // No row at the dial: nothing goes, the step still runs.
    quietDial(QStringLiteral("14160.00"));
    barAt14175();
    rig->Command46_Click();
    EXPECT_EQ(spotCalls().size(), 2);
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14200.00"));

    // A spot table that cannot be opened: the operator is told, the step runs.
    SpotPath = QStringLiteral("no such folder/");
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    quietDial(QStringLiteral("14160.00"));
    barAt14175();
    rig->Command46_Click();
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts().first().startsWith(QStringLiteral("The spot could not be deleted")));
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14200.00"));
}

TEST_F(RigSpotButtonsTest, CallFieldKeysStepTheSpotsOnlyWhileAMarkerIsShown)
{
    rig->AMScb->setChecked(true);
    for (int i = 1; i <= 46; ++i)
        rig->gh[static_cast<size_t>(i)]->hide();
    int key = 37;
    entry_->ECall_KeyDown(key, 0);
    EXPECT_EQ(key, 37);

    const struct
    {
        int key;
        const char* dial;
    } cases[] = {{37, "14200.00"}, {39, "14150.00"}};
    for (const auto& c : cases) {
        chart();
        quietDial(QStringLiteral("14175.00"));
        barAt14175();
        key = c.key;
        entry_->ECall_KeyDown(key, 0);
        EXPECT_EQ(key, 0);
        EXPECT_EQ(rig->FreqDisp->text(), QLatin1String(c.dial)) << c.key;
    }
    addSpot("K1DEL", "14150");
    key = 46;
    entry_->ECall_KeyDown(key, 0);
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(spotCalls().isEmpty());
}

} // namespace
