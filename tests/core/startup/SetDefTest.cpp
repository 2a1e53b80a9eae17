// The station defaults window: fill, rewrite, live settings, save, presets,
// the saved setup, speech echo and tool tips, the shared log's files.
#include "core/SetDefSupport.h"
#include "core/StartupSupport.h"

#include "core/startup/SetDef.h"
#include "core/startup/StationDefaults.h"
#include "core/startup/StationSettings.h"
#include "interchange/adif/ADIF.h"
#include "platform/db/Database.h"
#include "platform/SecretStore.h"
#include "controls/CandyButton.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "core/Module.h"
#include "rig/window/LDisplay.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "speech/SpeechForm.h"
#include "speech/TTSSetup.h"
#include "station/Chatfrm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QPointer>
#include <QTest>
#include <QUdpSocket>

namespace {

using qvktest::crlfLines;

// Fixture for the window tests. A test writes KESTRION.INI into its own folder, sets the
// program-wide flags and loads the form, because the fill happens during the load or at Show. It
// then works the boxes, either by real clicks and keys or by calling a handler such as
// MState_LostFocus directly, and compares them with the program-wide values. SaveInit or the Save
// button writes the file, which is read back line by line. A closed window is deleted through a
// posted event, so tests send the DeferredDelete events before they ask whether it is still
// loaded.
class SetDefTest : public qvktest::StationFolderTest
{
protected:
    // The window opened for editing on the settings file's content.
    SetDef* open(const QByteArray& content)
    {
        // File and flag both have to be in place before ui::form loads the window: with
        // SetupEditing off the load leaves the design texts in the boxes, whatever the file holds.
        writeFile(QStringLiteral("KESTRION.INI"), content);
        SetupEditing = kTrue;
        return ui::form<SetDef>();
    }
    // Reads back what was last put into the speech window's box. The text stays there until the
    // next utterance, so a check for silence compares with the text from before.
    QString spoken() { return ui::form<TTSSetup>()->SPKBX->text(); }
    // The keys of the written lines, in order: the text up to and including "=".
    QStringList keysOf(const QStringList& written)
    {
        QStringList keys;
        // Keys are compared in capitals because the file mixes cases, as in MyRST= and LagTimeMS=.
        // A line without "=" gives indexOf -1 and so an empty key, which makes a stray line show
        // up in the comparison instead of vanishing.
        for (const QString& l : written)
            keys << l.left(l.indexOf(u'=') + 1).toUpper();
        return keys;
    }
};

// The station record of the call in STATION.MDB, found or not.
platform::Recordset stationRecordOf(platform::Database& db, const QString& call)
{
    // Looks the call up through the Operator index. The recordset is returned whether or not the
    // seek hit, so the caller has to check noMatch() before reading a field.
    platform::Recordset rs = db.openTable(QStringLiteral("STATION"));
    rs.setIndex(QStringLiteral("Operator"));
    rs.seek(QStringLiteral("="), call);
    return rs;
}

TEST_F(SetDefTest, ALoadNotForEditingKeepsTheDesignTexts)
{
    // The file's values differ from the design texts on purpose: 9999 against 2337 and COM5
    // against COM1. If the load filled the boxes with editing off, the checks below would see the
    // file's values.
    writeFile(QStringLiteral("KESTRION.INI"), crlfLines({"MYCALL=K1ABC", "RELAYPORT=9999", "RUNCOM=COM5"}));
    SetupEditing = kFalse;
    SetDef* d = ui::form<SetDef>();
    EXPECT_EQ(d->MCall->text(), QString());
    EXPECT_EQ(d->RLYPort->text(), QStringLiteral("2337"));
    EXPECT_EQ(d->FT8PortTxt->text(), QStringLiteral("2333"));
    EXPECT_EQ(d->CHPort->text(), QStringLiteral("7302"));
    EXPECT_EQ(d->RunCombo->Text(), QStringLiteral("COM1"));
    EXPECT_EQ(d->SPCombo->Text(), QStringLiteral("COM3"));
    EXPECT_EQ(d->LPTPort->Text(), QStringLiteral("1"));
    EXPECT_EQ(d->LPTRun->Text(), QStringLiteral("0"));
    EXPECT_EQ(d->LPTS_P->Text(), QStringLiteral("1"));
    EXPECT_EQ(d->SpotDelCB->Value(), 1);
    EXPECT_EQ(d->License->Text(), QString());
}

// ShuttingDown outranks SetupEditing: both are set, and the load still leaves the window
// untouched.
TEST_F(SetDefTest, ALoadWhileShuttingDownDoesNothing)
{
    writeFile(QStringLiteral("KESTRION.INI"), crlfLines({"MYCALL=K1ABC"}));
    // With this flag set a normal load ticks Check2, as NetworkedBoxAndTheChatIndicator shows, so
    // an unticked box here proves that the load stopped before that step.
    NetworkedLog = kTrue;
    SetupEditing = kTrue;
    ShuttingDown = kTrue;
    SetDef* d = ui::form<SetDef>();
    EXPECT_EQ(d->MCall->text(), QString());
    EXPECT_EQ(d->Check2->Value(), 0);
    EXPECT_FALSE(d->KeyPreview);
}

// The operator opens Setup: at the desktop's font, whichever it is and
// whatever font the window was loaded at before, every page fits the
// window's width without a horizontal scroll bar.
TEST_F(SetDefTest, EveryPageFitsTheWindowsWidthAtEachDesktopFont)
{
    writeFile(QStringLiteral("KESTRION.INI"), crlfLines({"MYCALL=K1ABC"}));
    // The tests after this one see the desktop's font again, whatever fails here.
    struct DesktopFont
    {
        // The font is captured when the object is made and put back by its destructor. That also
        // covers the early return that ASSERT_NE makes in the middle of the loops, which a plain
        // setFont at the end of the test would miss.
        QFont font = QApplication::font();
        ~DesktopFont() { QApplication::setFont(font); }
    } kept;
    const QFont desktop = kept.font;
    QFont larger = desktop;
    // Scales the desktop's own size, so a 10 point font becomes 16 point; the width check follows
    // the machine's font rather than a fixed size.
    larger.setPointSizeF(desktop.pointSizeF() * 1.6);
    QFont bold = desktop;
    bold.setBold(true);
    // The order matters. The desktop font comes a second time, straight after the larger one, so a
    // width or size kept over from the previous load would be caught in the third round.
    const struct
    {
        const char* name;
        QFont font;
    } fonts[] = {{"desktop", desktop}, {"larger", larger}, {"desktop again", desktop}, {"bold", bold}};
    for (const auto& f : fonts) {
        // Set before the form is loaded, so that the window is built and laid out under this font.
        QApplication::setFont(f.font);
        SetupEditing = kTrue;
        SetDef* d = ui::form<SetDef>();
        d->Show();
        for (int page = 0; page < d->SSTab1->count(); ++page) {
            // A scroll bar on a page that is not the current one counts as not visible, so the
            // page has to be brought to the front before its bar says anything.
            d->SSTab1->setCurrentIndex(page);
            // Lets the pending layout and show events run; before that the scroll bar's state can
            // still be that of an unfinished layout.
            QApplication::processEvents();
            auto* area = qobject_cast<QScrollArea*>(d->SSTab1->widget(page));
            ASSERT_NE(area, nullptr);
            EXPECT_FALSE(area->horizontalScrollBar()->isVisible())
                << f.name << ": page " << d->SSTab1->tabText(page).toStdString() << " is "
                << area->widget()->minimumSizeHint().width() << " wide in a window " << d->width() << " wide";
        }
        // Drops the window so that the next round loads a new one under the next font instead of
        // getting this one back.
        ui::unload<SetDef>();
    }
}

TEST_F(SetDefTest, ShowingAWindowLoadedHiddenFillsItFirst)
{
    // The first start shows the window loaded hidden at start-up: it must
    // not show (and then save) the design-time boxes over the settings.
    writeFile(QStringLiteral("KESTRION.INI"), crlfLines({"MYCALL=", "HISRST=599", "POWER=100"}));
    // Loading with editing off reproduces the hidden window of the start: the power box is still
    // empty after the load, and it is Show that brings in 100 and 599 from the file.
    SetupEditing = kFalse;
    SetDef* d = ui::form<SetDef>();
    EXPECT_EQ(d->DPower->text(), QString());
    d->Show();
    EXPECT_EQ(d->DPower->text(), QStringLiteral("100"));
    EXPECT_EQ(d->DHisRST->text(), QStringLiteral("599"));
}

TEST_F(SetDefTest, FillTakesValuesFromTheFixedColumnWithTheirWidths)
{
    // The values are cut by position and width. COUNTRY gives 10 of its 12 characters, LICENSE 22
    // of 30, LAGTIMEMS 10 of 12 digits, hence 1234567890. GRID has a space in front: "GRID=" is
    // five characters long, so the value is taken from the sixth, which in the shifted line is the
    // "=" itself, and the box shows "=FN31pr".
    SetDef* d = open(crlfLines({"MYCALL=k1abc", "COUNTRY=ABCDEFGHIJKL", "LICENSE=ABCDEFGHIJKLMNOPQRSTUVWXYZ1234",
                                "LONGITUDE=-83.123456", "CWOFFSET=5", "PDOFFSET=2.5", "MyRST=579", " GRID=FN31pr",
                                "KYMODE=CW", "Mode=RY", "DELAYKEYSEC=1.50", "SENDLOWER=abc", "LAGTIMEMS=123456789012"}));
    EXPECT_EQ(d->MCall->text(), QStringLiteral("k1abc"));
    EXPECT_EQ(OwnCall, QStringLiteral("k1abc"));
    EXPECT_EQ(d->MyCountry->text(), QStringLiteral("ABCDEFGHIJ"));
    EXPECT_EQ(d->License->Text(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUV"));
    EXPECT_EQ(LicenseClass, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUV"));
    EXPECT_EQ(d->Lgitude->text(), QStringLiteral("-83.123456"));
    // Box and program-wide value differ here: the box keeps the full text with its sign, while the
    // value used as west longitude has lost the minus and everything past the second decimal.
    EXPECT_EQ(OwnLongitudeWest, QStringLiteral("83.12"));
    // One line feeds two values: the number 5 and the text " 5", which carries a leading space.
    EXPECT_EQ(CwOffset, 5);
    EXPECT_EQ(CwOffsetText, QStringLiteral(" 5"));
    EXPECT_EQ(PaddleOffset, 2);
    EXPECT_EQ(d->DmyRST->text(), QStringLiteral("579"));
    EXPECT_EQ(d->MGrid->text(), QStringLiteral("=FN31pr"));
    // The main window's KYMODE= is not this window's mode line.
    EXPECT_EQ(d->Dmode->text(), QStringLiteral("RY"));
    // The seconds pass through a number on their way to the box, so the trailing zero of 1.50 is
    // gone.
    EXPECT_EQ(d->DelaySecs->text(), QStringLiteral("1.5"));
    EXPECT_EQ(d->SendLower->Value(), 0);
    EXPECT_DOUBLE_EQ(LagTimeMs, 1234567890.0);
}

// The spellings of the flags: each row is one line, the box it sets and the
// box's state after the fill.
TEST_F(SetDefTest, FlagSpellingsOfTheFill)
{
    // The keys do not share one rule, and the rows pin down each spelling. SO2R= and BRENLO= want
    // capitals, REVERSECONNECT= wants small letters, and "SO2R=YES " with a trailing blank stays
    // off while "DISPLAY PROMPTS=YES " with the same blank turns on. Merging the readers into one
    // common test would change how existing settings files are read.
    const struct
    {
        const char* line;
        const char* box;
        int state;
    } cases[] = {
        {"SO2R=YES", "SO2RCheck", 1},
        {"SO2R=yes", "SO2RCheck", 0},
        {"SO2R=YES ", "SO2RCheck", 0},
        {"REVERSECONNECT=yes", "RevC", 1},
        {"REVERSECONNECT=YES", "RevC", 0},
        {"FT2000RCSERVER=yes", "FT2", 1},
        {"FT2000RCSERVER= no", "FT2", 0},
        {"FT8LOOKUP=yes", "FT8LookupChk", 1},
        {"FT8LOOKUP=no", "FT8LookupChk", 0},
        {"spotdel=no", "SpotDelCB", 0},
        {"SPOTDEL=YES", "SpotDelCB", 1},
        {"STUTTER=YES", "Stutter", 1},
        {"VISUALLY IMPARED=YES", "VImpared", 1},
        {"VISUALLY IMPARED=NO", "VImpared", 0},
        {"DISPLAY PROMPTS=YES ", "DisplayP", 1},
        {"DISPLAY PROMPTS=NO", "DisplayP", 0},
        {"BRENLO=YES", "CheckBrenlo", 1},
        {"BRENLO=yes", "CheckBrenlo", 0},
        {"AUTORST=1", "AUTORST", 1},
        {"AUTORST=2", "AUTORST", 0},
        {"DDECHECKED= 1", "DDECheck", 1},
        {"RTTYCR=yes", "RTTYCRx", 1},
    };
    for (const auto& c : cases) {
        // Each row has a file with a single line, so the state of the box comes from that line or
        // from the design default.
        SetDef* d = open(QByteArray(c.line) + "\r\n");
        // The box is looked up by name. A name that is misspelt or belongs to another kind of
        // control gives a null pointer, and the ASSERT stops before it is used.
        auto* box = qobject_cast<ui::CheckBox*>(d->control(QString::fromLatin1(c.box)));
        ASSERT_NE(box, nullptr) << c.box;
        EXPECT_EQ(box->Value(), c.state) << c.line;
        // The fill runs in the load, so the window has to go before the next row; otherwise open()
        // would hand back this one with its boxes already set.
        ui::unload<SetDef>();
        ui::resetForms();
    }
}

// DISPLAY PROMPTS= has two readers: the main window's start-up reader takes
// three characters, this window tests the whole text "DISPLAY PROMPTS=YES".
TEST_F(SetDefTest, DisplayPromptsThroughBothReaders)
{
    // Each row gives the line, the flag's value before reading, and the value expected after each
    // reader. The two NO rows show that neither reader clears the flag: it stays true when it was
    // true and false when it was false. The small-letter row is where the readers part: the
    // start-up reader ignores it, the window accepts it.
    const struct
    {
        const char* line;
        int16_t before;
        int16_t afterStart;
        int16_t afterWindow;
    } cases[] = {
        {"DISPLAY PROMPTS=YES ", kFalse, kTrue, kTrue},
        {"DISPLAY PROMPTS=NO", kTrue, kTrue, kTrue},
        {"DISPLAY PROMPTS=NO", kFalse, kFalse, kFalse},
        {"display prompts=yes", kFalse, kFalse, kTrue},
    };
    // The main window is made with the shutdown flag up, and the flag is lowered before the loop.
    // Left up, it would also stop the SetDef loads below from doing anything.
    ShuttingDown = kTrue;
    Kestrion* k = ui::form<Kestrion>();
    ShuttingDown = kFalse;
    for (const auto& c : cases) {
        writeFile(QStringLiteral("KESTRION.INI"), QByteArray("MYCALL=K1ABC\r\n") + c.line + "\r\n");
        DisplayPrompts = c.before;
        // Runs the main window's own reader on the file just written; the settings window is not
        // involved yet.
        k->Initialize(QStringLiteral("SPEED"));
        EXPECT_EQ(DisplayPrompts, c.afterStart) << "start-up: " << c.line;
        // Put back to the starting value, so that the window's reader is judged on the same ground
        // as the start-up reader and not on its result.
        DisplayPrompts = c.before;
        SetupEditing = kTrue;
        ui::form<SetDef>();
        EXPECT_EQ(DisplayPrompts, c.afterWindow) << "window: " << c.line;
        ui::unload<SetDef>();
    }
}

TEST_F(SetDefTest, FillRunsTheBoxesHandlersInFileOrder)
{
    // Use DDE ticked after the name: the box's preset overrides the name in
    // the box while the program-wide value keeps the file's.
    SetDef* d = open(crlfLines({"RTTYAPPNAME=MMTTY", "DDECHECKED= 1", "SO2R=YES", "AUTOSW=YES", "SO2V=YES",
                                "ANTENNA=Yagi", "CHATPORT=7400"}));
    EXPECT_EQ(d->AppName->text(), QStringLiteral("HAMSCOPE"));
    EXPECT_EQ(RttyAppName, QStringLiteral("MMTTY"));
    EXPECT_EQ(d->SPause->text(), QStringLiteral(".2"));
    // The later SO2V clears SO2R and the automatic switch; both modes stay set.
    EXPECT_EQ(d->SO2VCheck->Value(), 1);
    EXPECT_EQ(d->SO2RCheck->Value(), 0);
    EXPECT_EQ(d->AutoSw->Value(), 0);
    EXPECT_EQ(So2rMode, kTrue);
    EXPECT_EQ(So2vMode, kTrue);
    EXPECT_EQ(AntennaText, QStringLiteral("Yagi"));
    EXPECT_EQ(ChatPort, QStringLiteral("7400"));
}

TEST_F(SetDefTest, SaveIntoAnEmptyFileAppendsEveryKeyInOrder)
{
    // With an empty file no line can be replaced, so the whole content comes from the part of the
    // save that appends the missing keys.
    SetDef* d = open(QByteArray());
    d->MCall->setText(QStringLiteral("k1abc"));
    d->CTY->setText(QStringLiteral("Springfield"));
    // Index 12 of the Text boxes is the title of the third function key and index 1 the text of
    // the first, as the F3TITLE= and F1= checks below show.
    d->Text[12]->setText(QStringLiteral("Logger"));
    d->Text[1]->setText(QStringLiteral("/usr/bin/fldigi"));
    ASSERT_TRUE(d->SaveInit(MessageText));
    const QStringList written = lines(QStringLiteral("KESTRION.INI"));
    // Builds the expected order in three parts: five defaults, nine pairs of function key and
    // title (F1=, F1TITLE=, F2= and so on), then the rest.
    QStringList expected{"MYRST=", "HISRST=", "GMT=", "POWER=", "FREQ="};
    for (int n = 1; n <= 9; ++n)
        expected << QStringLiteral("F%1=").arg(n) << QStringLiteral("F%1TITLE=").arg(n);
    expected << QStringList{"MODE=", "USEDATABASE=", "CWOFFSET=", "MYCALL=", "LATITUDE=", "LONGITUDE=", "COUNTRY=",
                            "ITUZONE=", "CQZONE=", "CONTINENT=", "STATE=", "SECTION=", "FIRSTNAME=", "LASTNAME=",
                            "ADDRESS1=", "ADDRESS2=", "ADDRESS3=", "ADDRESS4=", "CITY=", "ZIPCODE=", "COUNTY=", "GRID=",
                            "RTTYAPPNAME=", "RTTYPREF=", "RTTYXMT=", "RTTYEND=", "RTTYSUF=", "RTTYMS=", "DDECHECKED=",
                            "SENDLOWER=", "SPAUSE=", "FORCEPOLL=", "DISPLAY PROMPTS=", "AUTOREFRESH=", "AUTORST=",
                            "ALPHABRAVO=", "DELAYKEYOFF=", "DELAYKEYSEC=", "VISUALLY IMPARED=", "PDOFFSET=",
                            "SPOTPATH=", "SO2R=", "SO2V=", "RUNCOM=", "SPCOM=", "GETSERIAL=", "USEADIF=",
                            "LPTRUNBIT=", "LPTS_PBIT=", "LPTPORTSEL=", "GETMASTER=", "SCREENSCRAPE=", "MASTERQUERY=",
                            "BRENLO=", "VOICEREC=", "SPOTDEL=", "STUTTER=", "LICENSE=", "RTTYCR=", "AUTOSW=", "OUTOFB=",
                            "CHGSKIM=", "REFRESHTIME=", "RUNKYY=", "SANDPKYY=", "UPDATECWS=", "CWSHEADER=",
                            "AUTODELSPOTS=", "ANTENNA=", "ANTENNAHEIGHT=", "NOSPACEADV=", "NOPREVCHECK=", "RELAYPORT=",
                            "LAGTIMEMS=", "FT2000RCCALL=", "CHATPORT=", "FT8PORT=", "FT8LOOKUP=", "FT2000RCPASS=",
                            "FT2000RCSERVER=", "NETWORKED=", "REVERSECONNECT="};
    // Guards the expected list itself: 5 defaults, 18 function key lines and 82 others make 105. A
    // key added to the save has to be added here in its place as well.
    EXPECT_EQ(expected.size(), 105);
    EXPECT_EQ(keysOf(written), expected);
    EXPECT_TRUE(written.contains(QStringLiteral("MYCALL=K1ABC")));
    // Appended lines are upper-cased, the mixed-case keys keep their case.
    EXPECT_TRUE(written.contains(QStringLiteral("CITY=SPRINGFIELD")));
    // The typed "Logger" and the path in F1 come out in capitals, because both keys were missing
    // from the file and were appended.
    EXPECT_TRUE(written.contains(QStringLiteral("F3TITLE=LOGGER")));
    EXPECT_TRUE(written.contains(QStringLiteral("F1=/USR/BIN/FLDIGI")));
    EXPECT_EQ(written.front(), QStringLiteral("MyRST="));
    EXPECT_TRUE(written.contains(QStringLiteral("LagTimeMS=0")));
    EXPECT_TRUE(written.contains(QStringLiteral("SPOTDEL=YES")));
    EXPECT_TRUE(written.contains(QStringLiteral("NETWORKED= no")));
    EXPECT_TRUE(written.contains(QStringLiteral("RUNKYY=2")));
}

// Covers the other path of the save, where keys are already in the file: lines are rewritten where
// they stand, unknown lines go through unchanged, and missing keys follow at the end.
TEST_F(SetDefTest, SaveReplacesEveryLineOfAKeyAndPassesOtherLines)
{
    // MYCALL appears twice and in two spellings, to show that a second line of the same key is
    // rewritten too and not left with the old call.
    SetDef* d = open(crlfLines({"MYCALL=OLD1", "KYMODE=CW", "cwspeed= 30", "", "mycall=OLD2", "FORCEPOLL=TRUE",
                                "CITY=Town", "SERIALPATH=/x/LOG.ADI"}));
    d->MCall->setText(QStringLiteral("w1aw"));
    d->CTY->setText(QStringLiteral("Newington"));
    // Cleared after the fill, with the check box left alone. The file then gets FALSE, so this
    // line is written from the live flag and not from the text that was read.
    ForcePoll = kFalse;
    ASSERT_TRUE(d->SaveInit(MessageText));
    const QStringList written = lines(QStringLiteral("KESTRION.INI"));
    ASSERT_GE(written.size(), 8);
    // The eight old lines keep their places, including the blank one. "Newington" keeps its small
    // letters because the CITY= line was met and replaced; had the key been missing, the appended
    // line would read NEWINGTON.
    EXPECT_EQ(written.mid(0, 8), (QStringList{"MYCALL=W1AW", "KYMODE=CW", "cwspeed= 30", "", "MYCALL=W1AW",
                                             "FORCEPOLL=FALSE", "CITY=Newington", "SERIALPATH=/x/LOG.ADI"}));
    // Neither the met keys nor the real-time file's line are added again.
    EXPECT_EQ(written.filter(QStringLiteral("MYCALL=")).size(), 2);
    EXPECT_EQ(written.filter(QStringLiteral("FORCEPOLL=")).size(), 1);
    EXPECT_EQ(written.filter(QStringLiteral("SERIALPATH=")).size(), 1);
    EXPECT_EQ(written.filter(QStringLiteral("CITY=")).size(), 1);
}

// A save also refreshes the values that new contacts start from, so the operator need not restart
// the program for a changed report or power to take effect.
TEST_F(SetDefTest, SaveRefreshesTheDefaultsOfNewContacts)
{
    SetDef* d = open(QByteArray());
    d->DmyRST->setText(QStringLiteral("59"));
    d->DHisRST->setText(QStringLiteral("57"));
    d->DPower->setText(QStringLiteral("5"));
    d->CQZone->setText(QStringLiteral("5"));
    ASSERT_TRUE(d->SaveInit(MessageText));
    EXPECT_EQ(DefaultMyRst, QStringLiteral("59"));
    EXPECT_EQ(DefaultHisRst, QStringLiteral("57"));
    EXPECT_EQ(DefaultPower, QStringLiteral("5"));
    EXPECT_EQ(OwnCqZone, QStringLiteral("5"));
}

// Without a rig the band of the Setup window is the band of the contacts
// from its save on; a text that names no band leaves the band alone.
TEST_F(SetDefTest, SavedBandIsTheBandOfTheContacts)
{
    // Starts on another band, so that the 160 found afterwards can only have come from the save.
    CurBand = QStringLiteral("20");
    CurrentFreq = QStringLiteral("14000");
    SetDef* d = open(QByteArray());
    d->DFreq->setText(QStringLiteral("160"));
    ASSERT_TRUE(d->SaveInit(MessageText));
    EXPECT_EQ(CurBand, QStringLiteral("160"));
    // The frequency moves along with the band: 160 sets 1800, in place of the 14000 that belonged
    // to the old band.
    EXPECT_EQ(CurrentFreq, QStringLiteral("1800"));
    EXPECT_TRUE(readFile(QStringLiteral("KESTRION.INI")).toUpper().contains("FREQ=160"));
    // The save still succeeds with a text that is no band; the band of the save before stays in
    // force.
    d->DFreq->setText(QStringLiteral("none"));
    ASSERT_TRUE(d->SaveInit(MessageText));
    EXPECT_EQ(CurBand, QStringLiteral("160"));
}

TEST_F(SetDefTest, PasswordIsKeptInTheSecretStoreNotInTheFile)
{
    // A password standing in the file as plain text is still read, and the save below replaces it:
    // neither the old text nor the new one remains in the file.
    SetDef* d = open(crlfLines({"FT2000RCPASS=plain"}));
    EXPECT_EQ(d->FT2000RCPass->text(), QStringLiteral("plain"));
    d->FT2000RCPass->setText(QStringLiteral("s3cret"));
    // The program-wide password follows the box at once, before anything is saved.
    EXPECT_EQ(RemoteLoginPassword, QStringLiteral("s3cret"));
    ASSERT_TRUE(d->SaveInit(MessageText));
    const QByteArray file = readFile(QStringLiteral("KESTRION.INI"));
    EXPECT_FALSE(file.contains("s3cret"));
    EXPECT_FALSE(file.contains("plain"));
    // The line keeps its key but carries the store's marker as its value; the password itself is
    // found under the same key in the secret store.
    EXPECT_TRUE(file.contains("FT2000RCPASS=" + platform::secrets::marker().toLatin1()));
    EXPECT_EQ(platform::secrets::get(QStringLiteral("FT2000RCPASS")), QStringLiteral("s3cret"));
    ui::unload<SetDef>();
    // Emptied before the window is opened again, so that the text in the box must come from the
    // store by way of the marker and not from memory.
    RemoteLoginPassword.clear();
    SetupEditing = kTrue;
    EXPECT_EQ(ui::form<SetDef>()->FT2000RCPass->text(), QStringLiteral("s3cret"));
}

TEST_F(SetDefTest, WithoutAPasswordLineTheDefaultPasswordIsShown)
{
    // Set by hand because no FT2000RCPASS= line is there to supply a value; the box then shows the
    // live one, masked by its echo mode.
    RemoteLoginPassword = DefaultRemoteLoginPassword;
    SetDef* d = open(crlfLines({"MYCALL=K1ABC"}));
    EXPECT_EQ(d->FT2000RCPass->text(), DefaultRemoteLoginPassword);
    EXPECT_EQ(d->FT2000RCPass->echoMode(), QLineEdit::Password);
}

TEST_F(SetDefTest, ExclusivePairsByClicks)
{
    SetDef* d = open(QByteArray());
    // Mouse clicks need a visible target, so the page holding these boxes is chosen and the window
    // shown first.
    d->SSTab1->setCurrentIndex(SetDef::DefaultsTab);
    d->Show();
    // Clicks four pixels from the left edge, where the tick mark is. A check box takes clicks on
    // its mark and text, and in a box stretched wide the middle can lie outside both.
    auto click = [](ui::CheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2)); };

    // The second click of the pair unticks the first box and moves the keyer choice to 2.
    click(d->OneKey1);
    click(d->OneKey2);
    EXPECT_EQ(d->OneKey1->Value(), 0);
    EXPECT_EQ(d->OneKey2->Value(), 1);
    EXPECT_EQ(RunKeyerKey, 2);
    click(d->OneKey2); // unticking leaves both unticked
    EXPECT_EQ(d->OneKey1->Value(), 0);
    EXPECT_EQ(d->OneKey2->Value(), 0);

    // The other pair is clicked in the opposite order, 2 and then 1, so that between them the
    // pairs cover both directions.
    click(d->TwoKey2);
    click(d->TwoKey1);
    EXPECT_EQ(d->TwoKey2->Value(), 0);
    EXPECT_EQ(SandPKeyerKey, 1);

    // The automatic switch is accepted while SO2R is ticked. Ticking SO2V then takes away both
    // SO2R and the switch, and from there on the switch cannot be ticked.
    click(d->SO2RCheck);
    click(d->AutoSw);
    EXPECT_EQ(AutoSwitchSandP, kTrue);
    click(d->SO2VCheck);
    EXPECT_EQ(d->SO2RCheck->Value(), 0);
    EXPECT_EQ(d->AutoSw->Value(), 0);
    click(d->AutoSw); // refused while SO2V is ticked
    EXPECT_EQ(d->AutoSw->Value(), 0);
    EXPECT_EQ(AutoSwitchSandP, kFalse);

    ASSERT_TRUE(d->SaveInit(MessageText));
    const QStringList written = lines(QStringLiteral("KESTRION.INI"));
    // RUNKYY=2 is written although both boxes of that pair are unticked by now: the key has no
    // value for "none ticked".
    EXPECT_TRUE(written.contains(QStringLiteral("RUNKYY=2")));
    EXPECT_TRUE(written.contains(QStringLiteral("SANDPKYY=1")));
    EXPECT_TRUE(written.contains(QStringLiteral("SO2V=YES")));
    EXPECT_TRUE(written.contains(QStringLiteral("SO2R=NO")));
}

// These settings take effect while the window is open, some on each change of the text and some
// when the box is left. No save is made in this test.
TEST_F(SetDefTest, LiveSettingsFollowTheBoxes)
{
    SetDef* d = open(QByteArray());
    QString typed;
    // Grows the text one character at a time, as typing does: 2, 25 and 250 each reach the
    // program-wide value as soon as they stand in the box.
    for (QChar c : QStringLiteral("250")) {
        typed += c;
        d->LagTimex->setText(typed);
        EXPECT_DOUBLE_EQ(LagTimeMs, typed.toDouble());
    }
    d->Ltitude->setText(QStringLiteral("abc"));
    // The handler is called directly, since the window is not shown and the focus cannot really
    // move. A text without a number makes the latitude "0", while the box keeps what was typed.
    d->Ltitude_LostFocus();
    EXPECT_EQ(OwnLatitude, QStringLiteral("0"));
    EXPECT_EQ(d->Ltitude->text(), QStringLiteral("abc"));
    d->Ltitude->setText(QStringLiteral("41.7x"));
    d->Ltitude_LostFocus();
    // The leading number counts: "41.7x" gives 41.7 and the rest is dropped.
    EXPECT_EQ(OwnLatitude, QStringLiteral("41.7"));
    d->MState->setText(QStringLiteral("ct"));
    d->MState_LostFocus();
    EXPECT_EQ(d->MState->text(), QStringLiteral("CT"));
    d->FNPolling->setValue(1);
    EXPECT_EQ(ForcePoll, kTrue);
    d->DDECheck->setValue(1);
    // The name is compared without regard to case, so the small-letter spelling keeps the DDE box
    // ticked; any other name, as the one set next, unticks it when the box is left.
    d->AppName->setText(QStringLiteral("hamscope"));
    d->AppName_LostFocus();
    EXPECT_EQ(d->DDECheck->Value(), 1);
    d->AppName->setText(QStringLiteral("MMTTY"));
    d->AppName_LostFocus();
    EXPECT_EQ(d->DDECheck->Value(), 0);
    EXPECT_EQ(d->AppName->text(), QStringLiteral("MMTTY")); // unticking changes nothing else
    d->SpotP->setText(QStringLiteral("/srv/spots"));
    // The closing slash is added to the program-wide path as the text changes, so that file names
    // can be put straight after it.
    EXPECT_EQ(SpotPath, QStringLiteral("/srv/spots/"));
}

// Follows the Save button through its whole job: settings file, station record, program-wide
// values, and the window closed with editing switched off.
TEST_F(SetDefTest, SaveButtonWritesTheStationRecordAndCloses)
{
    SetDef* d = open(QByteArray());
    d->MCall->setText(QStringLiteral("K1ABC"));
    d->FName->setText(QStringLiteral("Ann"));
    d->Addr1->setText(QStringLiteral("1 Main St"));
    d->Command1_Click();
    // The close posts the window's deletion, and no event loop runs here to carry it out. From
    // this line on d must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ui::isLoaded<SetDef>());
    EXPECT_EQ(SetupEditing, kFalse);
    EXPECT_TRUE(lines(QStringLiteral("KESTRION.INI")).contains(QStringLiteral("MYCALL=K1ABC")));
    platform::Database db(QStringLiteral("STATION.MDB"));
    platform::Recordset rs = stationRecordOf(db, QStringLiteral("K1ABC"));
    ASSERT_FALSE(rs.noMatch());
    // The record's name is first name, a space and last name; with the last name empty, "Ann" is
    // stored as "Ann " with the space at its end.
    EXPECT_EQ(rs.field(QStringLiteral("Name")).toString(), QStringLiteral("Ann "));
    // The record keeps the letters as typed, in contrast to the settings file, where the appended
    // ADDRESS1= line is in capitals.
    EXPECT_EQ(rs.field(QStringLiteral("Address1")).toString(), QStringLiteral("1 Main St"));
    // The program goes on with the saved station, as it reads it at its next
    // start (keys added to the file are written in capitals).
    EXPECT_EQ(OwnCall, QStringLiteral("K1ABC"));
    EXPECT_EQ(OwnFirstName, QStringLiteral("ANN"));
    EXPECT_EQ(OwnAddress1, QStringLiteral("1 MAIN ST"));
}

TEST_F(SetDefTest, PresetsFillTheInterfaceAndSaveEverything)
{
    SetDef* d = open(QByteArray());
    d->MCall->setText(QStringLiteral("K1ABC")); // an edit of another tab
    // Answers are queued before the click, because the message box is opened and closed inside the
    // handler.
    dialogs_->answer(ui::vbOK);
    d->Command4_Click();
    EXPECT_EQ(dialogs_->prompts(),
              QStringList{QStringLiteral("You need to set up HAMSCOPE to work with DDE as defined in the help file ")});
    EXPECT_EQ(d->DDECheck->Value(), 1);
    EXPECT_EQ(d->AppName->text(), QStringLiteral("HAMSCOPE"));
    QStringList written = lines(QStringLiteral("KESTRION.INI"));
    // The call typed on another tab is saved along with the preset, so a preset also commits
    // whatever else stands in the window.
    EXPECT_TRUE(written.contains(QStringLiteral("MYCALL=K1ABC")));
    EXPECT_TRUE(written.contains(QStringLiteral("DDECHECKED= 1")));

    // The second preset undoes the first one's DDE tick and brings its own end text. It is applied
    // without a message, and none is queued for it.
    d->Command10_Click();
    EXPECT_EQ(d->DDECheck->Value(), 0);
    EXPECT_EQ(d->StartXmt->text(), QString());
    EXPECT_EQ(d->EndXmt->text(), QStringLiteral("{ENTER}"));
    EXPECT_TRUE(ui::isLoaded<SetDef>());
    written = lines(QStringLiteral("KESTRION.INI"));
    EXPECT_TRUE(written.contains(QStringLiteral("RTTYEND={ENTER}")));
    EXPECT_TRUE(written.contains(QStringLiteral("DDECHECKED= 0")));
    // A preset saves the settings file and leaves the window open; the station record belongs to
    // the Save button alone in these tests, so no STATION.MDB has appeared.
    EXPECT_FALSE(exists(QStringLiteral("STATION.MDB")));
}

TEST_F(SetDefTest, SavedSetupButtons)
{
    SetDef* d = open(crlfLines({"MYCALL=K1ABC", "OTHER=1"}));
    // Answering No must leave no copy behind, so the file is looked for before the question is
    // answered with Yes.
    dialogs_->answer(ui::vbNo);
    d->Command16_Click();
    EXPECT_FALSE(exists(QStringLiteral("LastVersion.ini")));

    // Two answers are queued: Yes to the question, OK to the "Done" that follows it.
    dialogs_->answer(ui::vbYes).answer(ui::vbOK);
    d->Command16_Click();
    EXPECT_EQ(dialogs_->prompts().last(), QStringLiteral("Done"));
    // The saved setup is a byte-for-byte copy, including lines this window does not know, such as
    // OTHER=1.
    EXPECT_EQ(readFile(QStringLiteral("LastVersion.ini")), readFile(QStringLiteral("KESTRION.INI")));
    // Taken before the save below changes the file, to compare with after the restore.
    const QByteArray saved = readFile(QStringLiteral("KESTRION.INI"));

    // The settings change; the restore brings the saved copy back and
    // reopens the window on it.
    d->MCall->setText(QStringLiteral("W9NEW"));
    ASSERT_TRUE(d->SaveInit(MessageText));
    dialogs_->answer(ui::vbYes);
    d->Command15_Click();
    EXPECT_EQ(readFile(QStringLiteral("KESTRION.INI")), saved);
    // The old window goes here and d with it. The form found loaded afterwards is the new one
    // opened by the restore, which is why it is fetched again through ui::form.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(ui::isLoaded<SetDef>());
    EXPECT_EQ(ui::form<SetDef>()->MCall->text(), QStringLiteral("K1ABC"));
    EXPECT_TRUE(ui::form<SetDef>()->isVisible());
}

TEST_F(SetDefTest, RestoreWithAFailingCopyKeepsTheSettings)
{
    SetDef* d = open(crlfLines({"MYCALL=K1ABC"}));
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("LastVersion.ini")));
    dialogs_->answer(ui::vbYes).answer(ui::vbOK);
    d->Command15_Click();
    // The question and then the failure message; the settings file has to come through with its
    // bytes unchanged.
    ASSERT_EQ(dialogs_->prompts().size(), 2);
    EXPECT_TRUE(dialogs_->prompts().last().startsWith(QStringLiteral("The saved setup could not be restored")));
    EXPECT_EQ(readFile(QStringLiteral("KESTRION.INI")), QByteArray("MYCALL=K1ABC\r\n"));
}

// The second argument is the mouse button: 2 is the right one, which speaks, and 1 the left. A
// caption is spoken with the box's content or state.
TEST_F(SetDefTest, RightClickSpeechEcho)
{
    SetDef* d = open(QByteArray());
    SpeechOn = kFalse;
    d->Control_MouseDown(d->CTY, 2);
    EXPECT_EQ(spoken(), QString());
    SpeechOn = kTrue;
    d->Control_MouseDown(d->CTY, 1); // a left click never speaks
    EXPECT_EQ(spoken(), QString());
    d->Control_MouseDown(d->CTY, 2);
    EXPECT_EQ(spoken(), QStringLiteral("City = "));
    // The box is ticked first so that the spoken "on" can be told from a default. The value is
    // checked afterwards because a right click must describe the box without toggling it.
    d->DDECheck->setValue(1);
    d->Control_MouseDown(d->DDECheck, 2);
    EXPECT_EQ(spoken(), QStringLiteral("Use D D E on"));
    EXPECT_EQ(d->DDECheck->Value(), 1);
    d->Text[12]->setText(QStringLiteral("Logger"));
    d->Control_MouseDown(d->Text[12], 2);
    // The sentence counts titles from one, so index 12 is spoken as title 3.
    EXPECT_EQ(spoken(), QStringLiteral("Title 3= Logger"));
    d->Control_MouseDown(d->Command3, 2);
    EXPECT_EQ(spoken(), QStringLiteral("Set M M T T Y Defaults"));
    // A check box without a sentence of its own speaks its caption and state.
    d->Control_MouseDown(d->OOB, 2);
    EXPECT_EQ(spoken(), QStringLiteral("Notify out of band for your license off"));
    // The password is never spoken.
    d->FT2000RCPass->setText(QStringLiteral("s3cret"));
    d->Control_MouseDown(d->FT2000RCPass, 2);
    EXPECT_FALSE(spoken().contains(QStringLiteral("s3cret")));
    // The PTT box's timing rule acts with speech off as well.
    SpeechOn = kFalse;
    // The timing rule goes by the program's name in AppName. A left press on the unticked box
    // leaves .2 in RTime; a right press on the ticked box leaves .05 in SPause.
    d->AppName->setText(QStringLiteral("QVKRTTY"));
    d->Control_MouseDown(d->AlphaBravo, 1);
    EXPECT_EQ(d->RTime->text(), QStringLiteral(".2"));
    d->AlphaBravo->setValue(1);
    d->Control_MouseDown(d->AlphaBravo, 2);
    EXPECT_EQ(d->SPause->text(), QStringLiteral(".05"));
}

TEST_F(SetDefTest, ToolTipsFollowDisplayPrompts)
{
    SetDef* d = open(QByteArray());
    DisplayPrompts = kFalse;
    // The casts give the braced list one element type; pointers to different widget classes would
    // not deduce to a common one.
    for (QWidget* w : {static_cast<QWidget*>(d->MGrid), static_cast<QWidget*>(d->AUTORST),
                       static_cast<QWidget*>(d->AutoRef), static_cast<QWidget*>(d->Command17),
                       static_cast<QWidget*>(d->UseADIF)})
        d->Control_MouseMove(w);
    // With prompts off some boxes stay without a tip while others show theirs regardless. The two
    // groups are checked side by side so that a change to the flag's reach is noticed.
    EXPECT_EQ(d->MGrid->toolTip(), QString());
    EXPECT_EQ(d->AUTORST->toolTip(), QString());
    EXPECT_FALSE(d->AutoRef->toolTip().isEmpty());
    EXPECT_EQ(d->Command17->toolTip(), QStringLiteral("Only needed if there are calls already in the log"));
    EXPECT_EQ(d->UseADIF->toolTip(), QStringLiteral("Build an ADIF file in real time."));
    // Ticking the box turns the flag on, but a tip is set as the mouse moves over a control, so
    // the move has to be repeated before the tip can be read.
    d->DisplayP->setValue(1);
    d->Control_MouseMove(d->MGrid);
    EXPECT_EQ(d->MGrid->toolTip(),
              QStringLiteral("Enter a 6 digit grid. If the contest calls for a 4 digit grid QVK will trim it to 4"));
}

TEST_F(SetDefTest, RealTimeAdifFileFromTheLogName)
{
    SetDef* d = open(QByteArray());
    // The folder has a dot in its name on purpose: the extension is replaced after the last dot.
    // Cutting at the first one would give /data/MY.ADI.
    d->LogName->setText(QStringLiteral("/data/MY.LOGS/CQWW.LG"));
    d->UseADIF->setValue(1);
    EXPECT_EQ(d->SerialPathBox->text(), QStringLiteral("/data/MY.LOGS/CQWW.ADI"));
    EXPECT_EQ(RealTimeAdifFile, QStringLiteral("/data/MY.LOGS/CQWW.ADI"));
    // Unticking empties both the box and the program-wide name, so real-time writing does not go
    // on under a name no longer shown.
    d->UseADIF->setValue(0);
    EXPECT_EQ(d->SerialPathBox->text(), QString());
    EXPECT_EQ(RealTimeAdifFile, QString());

    // Enter checks the folder; a name without a folder is taken as it is.
    d->SerialPathBox->setText(dir_.path() + QStringLiteral("/nosuch/X.ADI"));
    dialogs_->answer(ui::vbOK);
    // 13 is the key code of Enter, which makes the box check its path at once instead of waiting
    // for the focus to leave.
    int enter = 13;
    d->SerialPathBox_KeyPress(enter);
    EXPECT_EQ(dialogs_->prompts(), QStringList{QStringLiteral("Invalid Path")});
    EXPECT_EQ(d->SerialPathBox->text(), QString());
    // The folder exists and the file does not; the folder is enough for the name to be accepted.
    d->SerialPathBox->setText(dir_.path() + QStringLiteral("/Shared.adi"));
    d->SerialPathBox_KeyPress(enter);
    EXPECT_EQ(RealTimeAdifFile, dir_.path() + QStringLiteral("/Shared.adi"));
    d->SerialPathBox->setText(QStringLiteral("  X.ADI "));
    d->SerialPathBox_LostFocus();
    EXPECT_EQ(RealTimeAdifFile, QStringLiteral("X.ADI"));
}

// Turning the multiuser box off empties the folder box and the live path, but the window remembers
// the folder and puts it back when the box is ticked again.
TEST_F(SetDefTest, MultiuserBoxKeepsTheSpotFolderWhileOff)
{
    SetDef* d = open(QByteArray());
    d->SpotP->setText(QStringLiteral("/srv/spots/"));
    d->SFromS->setValue(1);
    EXPECT_EQ(MultiUserLog, kTrue);
    d->SFromS->setValue(0);
    EXPECT_EQ(MultiUserLog, kFalse);
    EXPECT_EQ(d->SpotP->text(), QString());
    EXPECT_EQ(SpotPath, QString());
    d->SFromS->setValue(1);
    EXPECT_EQ(d->SpotP->text(), QStringLiteral("/srv/spots/"));
    EXPECT_EQ(SpotPath, QStringLiteral("/srv/spots/"));
}

TEST_F(SetDefTest, LeavingTheSpotFolderPutsASpotDatabaseThere)
{
    SetDef* d = open(QByteArray());
    // A real folder, since leaving the box looks on the disk: a folder that exists gets a closing
    // slash and a spot database.
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("Spots")));
    d->SpotP->setText(dir_.path() + QStringLiteral("/Spots"));
    d->SpotP_LostFocus();
    EXPECT_EQ(d->SpotP->text(), dir_.path() + QStringLiteral("/Spots/"));
    EXPECT_TRUE(exists(QStringLiteral("Spots/DXSPOT.MDB")));

    dialogs_->answer(ui::vbOK);
    // For a folder that does not exist the operator gets a message, and both the box and the live
    // path are emptied, so no path is left that leads nowhere.
    d->SpotP->setText(dir_.path() + QStringLiteral("/missing"));
    d->SpotP_LostFocus();
    ASSERT_EQ(dialogs_->prompts().size(), 1);
    EXPECT_TRUE(dialogs_->prompts().front().startsWith(QStringLiteral("Either ")));
    EXPECT_EQ(d->SpotP->text(), QString());
    EXPECT_EQ(SpotPath, QString());
}

TEST_F(SetDefTest, EscClosesWithoutSavingAndF2SavesAndCloses)
{
    SetDef* d = open(crlfLines({"MYCALL=K1ABC"}));
    d->Show();
    // An edit that Esc has to throw away; the file is compared byte for byte below.
    d->MCall->setText(QStringLiteral("W9NEW"));
    d->MCall->setFocus();
    // The key goes to the text box that has the focus, yet it closes the window, so the form has
    // to see keys before or after its boxes do.
    QTest::keyClick(d->MCall, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ui::isLoaded<SetDef>());
    EXPECT_EQ(readFile(QStringLiteral("KESTRION.INI")), QByteArray("MYCALL=K1ABC\r\n"));

    // The first window has been deleted, so d is given the new one. OpenForEditing also raises the
    // editing flag that the close had lowered, which is why no flag is set here.
    d = SetDef::OpenForEditing();
    d->MCall->setText(QStringLiteral("W9NEW"));
    QTest::keyClick(d->CTY, Qt::Key_F2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ui::isLoaded<SetDef>());
    EXPECT_TRUE(lines(QStringLiteral("KESTRION.INI")).contains(QStringLiteral("MYCALL=W9NEW")));
}

TEST_F(SetDefTest, DefaultsTabShowsTheSharedLogState)
{
    SetDef* d = open(QByteArray());
    d->Show();
    // Both values are changed behind the open window's back, as another part of the program could
    // do.
    RealTimeAdifFile = QStringLiteral("/x/LOG.ADI");
    MultiUserLog = kTrue;
    // Goes to another page first, so that the step to the Defaults page is a real change of tab;
    // it is this change that brings the boxes up to date.
    d->SSTab1->setCurrentIndex(SetDef::DigitalTab);
    EXPECT_EQ(d->SerialPathBox->text(), QString());
    d->SSTab1->setCurrentIndex(SetDef::DefaultsTab);
    EXPECT_EQ(d->SFromS->Value(), 1);
    EXPECT_EQ(d->UseADIF->Value(), 1);
}

TEST_F(SetDefTest, InitialAdifFileOpensTheExportWindowOnTheName)
{
    SetDef* d = open(QByteArray());
    // With no name in the box the command stops at a message and opens nothing to export to.
    dialogs_->answer(ui::vbOK);
    d->Command17_Click();
    EXPECT_EQ(dialogs_->prompts(), QStringList{QStringLiteral("The ADIF file name in the field above is blank")});
    d->SerialPathBox->setText(QStringLiteral("SHARED.ADI"));
    // The name is handed over through PendingAdifFileName, which is empty again once the export
    // window has taken it; left standing, it could reach a later export.
    d->Command17_Click();
    ADIF* adif = ui::form<ADIF>();
    EXPECT_EQ(adif->FlName->text(), QStringLiteral("SHARED.ADI"));
    EXPECT_EQ(adif->Check4->Value(), 1);
    EXPECT_EQ(PendingAdifFileName, QString());
}

TEST_F(SetDefTest, CreateOrChooseLogMakesANewLog)
{
    SetDef* d = open(QByteArray());
    // Answers the file question with small letters and a full path. The log is made under the name
    // in capitals, and since it lies in the working folder the box shows the name alone.
    dialogs_->answerText(dir_.path() + QStringLiteral("/field day.lg"));
    d->NewLog_Click();
    EXPECT_EQ(d->LogName->text(), QStringLiteral("FIELD DAY.LG"));
    EXPECT_TRUE(exists(QStringLiteral("FIELD DAY.LG")));
    platform::Database db(QStringLiteral("FIELD DAY.LG"));
    // Opens the new file itself: a file that merely exists would not do, it needs the LOG table to
    // take contacts.
    EXPECT_TRUE(db.tableExists(QStringLiteral("LOG")));
    db.close();
    ASSERT_TRUE(d->SaveInit(MessageText));
    EXPECT_TRUE(lines(QStringLiteral("KESTRION.INI")).contains(QStringLiteral("USEDATABASE=FIELD DAY.LG")));

    // This name brings up a message instead of a log, and the box keeps the log chosen before.
    dialogs_->answerText(dir_.path() + QStringLiteral("/bad-name.lg")).answer(ui::vbOK);
    d->NewLog_Click();
    EXPECT_EQ(d->LogName->text(), QStringLiteral("FIELD DAY.LG"));
}

} // namespace

namespace {

// Adds nothing to the station folder fixture. These tests follow the switches whose effect shows
// in other windows: rig, entry, chat, speech and the large display.
class SetDefSwitchesTest : public qvktest::StationFolderTest
{
};

TEST_F(SetDefSwitchesTest, SpeechSupportSwitchesTheToggleButtonsAndTheLargeDisplay)
{
    writeFile(QStringLiteral("KESTRION.INI"), QByteArray());
    // 65280 is 0x00FF00. It is set by hand so that the "on" colour found on the buttons below is
    // known to be this setting.
    ButtonOnColor = 65280;
    SetupEditing = kTrue;
    SetDef* d = ui::form<SetDef>();
    d->Show();
    d->activateWindow();
    // The focus checks below mean something only if this window really was the active one before
    // the click.
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    d->VImpared->setFocus();
    // Ticked with the mouse, as the operator does.
    QTest::mouseClick(d->VImpared, Qt::LeftButton);
    EXPECT_EQ(d->VImpared->Value(), 1);
    EXPECT_EQ(SpeechOn, kTrue);
    // The large display opens, and the focus stays where the operator works.
    EXPECT_NE(LargeDisplayOn, 0);
    EXPECT_TRUE(Module::IsFormVisible<LDisplay>());
    // The rig window's control "two" is hidden while speech support is on and comes back when it
    // is switched off.
    EXPECT_TRUE(ui::form<RIGform>()->two->isHidden());
    // Gives the newly opened display time to claim the activation, if it is going to; checked
    // straight after the click, a late change of focus would be missed.
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeWindow(), d);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->window(), d);
    EXPECT_TRUE(ui::isLoaded<TTSSetup>());
    EXPECT_EQ(ui::form<InpScreen>()->TalkOnOff->ColorButtonUp(), 65280u);
    EXPECT_EQ(ui::form<RIGform>()->Command58->ColorButtonUp(), 65280u);
    // A right click speaks and applies the on steps again.
    d->VImpared_MouseUp(2);
    EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QStringLiteral("Visually impared support on"));

    // A second click takes the steps back: speech off, large display gone, the rig window's
    // controls restored.
    QTest::mouseClick(d->VImpared, Qt::LeftButton);
    EXPECT_EQ(d->VImpared->Value(), 0);
    EXPECT_EQ(SpeechOn, kFalse);
    EXPECT_EQ(LargeDisplayOn, 0);
    EXPECT_FALSE(Module::IsFormVisible<LDisplay>());
    EXPECT_FALSE(ui::form<RIGform>()->two->isHidden());
    EXPECT_TRUE(ui::form<RIGform>()->LabelTwo->isHidden());
    // 14737632 is 0xE0E0E0, the colour a button has while it is off.
    EXPECT_EQ(ui::form<InpScreen>()->Command2->ColorButtonUp(), 14737632u);
}

TEST_F(SetDefSwitchesTest, VoiceRecognitionLoadsAndUnloadsTheVoiceCommandWindow)
{
    // The fill alone is enough to switch this on: the VOICEREC= line ticks the box, and its
    // handler loads the voice command window without showing it.
    writeFile(QStringLiteral("KESTRION.INI"), QByteArray("VOICEREC=YES\r\n"));
    SetupEditing = kTrue;
    SetDef* d = ui::form<SetDef>();
    EXPECT_EQ(d->VRCB->Value(), 1);
    EXPECT_EQ(VoiceRecOn, kTrue);
    EXPECT_TRUE(ui::isLoaded<SpeechForm>());
    EXPECT_FALSE(ui::form<SpeechForm>()->isVisible());
    // Unticking has to unload the window and not just hide it, so isLoaded is asked here and not
    // isVisible.
    d->VRCB->setValue(0);
    EXPECT_EQ(VoiceRecOn, kFalse);
    EXPECT_FALSE(ui::isLoaded<SpeechForm>());
}

TEST_F(SetDefSwitchesTest, NetworkedBoxAndTheChatIndicator)
{
    writeFile(QStringLiteral("KESTRION.INI"), QByteArray());
    // Set before the load, because the box takes its state from the live flag at that moment; the
    // settings file is empty.
    NetworkedLog = kTrue;
    SetupEditing = kTrue;
    SetDef* d = ui::form<SetDef>();
    EXPECT_EQ(d->Check2->Value(), 1); // ticked at load from the live value
    // Loaded while the flag is still set, so the indicator starts out lit. Its state is read with
    // isVisibleTo below, since isVisible is false for anything inside a hidden window.
    Chatfrm* chat = ui::form<Chatfrm>();
    d->Check2->setValue(0);
    EXPECT_EQ(NetworkedLog, kFalse);
    // Lit at the load (the flag was set then); a hidden chat window is left alone.
    EXPECT_TRUE(chat->Shape2->isVisibleTo(chat));
    // Shown now, so that the next tick of the box can reach the indicator.
    chat->Show();
    d->Check2->setValue(1);
    EXPECT_TRUE(chat->Shape2->isVisible());
    d->ChgSkim->setValue(1);
    EXPECT_EQ(AutoFillFromSpot, kTrue);
    EXPECT_EQ(ui::form<InpScreen>()->Label1->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

} // namespace

namespace {

// Fixture for tests that need the main window as well. The main window is made once in SetUp, and
// the settings window then works on its labels, its operator and its log.
class SetDefMainWindowTest : public qvktest::StationFolderTest
{
protected:
    void SetUp() override
    {
        // The base comes first, as it prepares the station folder that the lines below write to
        // and load from.
        StationFolderTest::SetUp();
        // The log switch loads the log's contest from the shipped definitions.
        qvktest::seedContestData();
        // The flag is raised just while the main window is made, and lowered again because a
        // settings window loaded under it would stay empty.
        ShuttingDown = kTrue;
        k = ui::form<Kestrion>();
        ShuttingDown = kFalse;
    }
    Kestrion* k = nullptr;
};

TEST_F(SetDefMainWindowTest, DefaultsCommandOpensTheWindowFilled)
{
    writeFile(QStringLiteral("KESTRION.INI"), QByteArray("MYCALL=K1ABC\r\nF2TITLE=Digital\r\n"));
    SpeechOn = kTrue;
    // Triggers the command itself instead of calling OpenForEditing, so that the spoken notice and
    // the editing flag are covered too.
    k->defaults->trigger();
    EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QStringLiteral("Defaults set up"));
    SetDef* d = ui::form<SetDef>();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->MCall->text(), QStringLiteral("K1ABC"));
    // The main window's label takes the new title at the save. It is built from the key's number
    // and the title, here 2 and "Digital".
    ASSERT_TRUE(d->SaveInit(MessageText));
    EXPECT_EQ(k->funf[2]->text(), QStringLiteral("2 - Digital"));
}

// The first start's set-up, the main window not yet shown: Save clicked,
// and the events that run as the main window comes up let the closed window
// go while the save is still on its way. The save goes on without it: the
// station record is written, the main window is shown with the station's
// call as the operator.
TEST_F(SetDefMainWindowTest, ASaveClickedGoesOnWhenTheClosedWindowIsLetGoMidway)
{
    writeFile(QStringLiteral("KESTRION.INI"), QByteArray("MYCALL=\r\n"));
    // The start's own work as the main window comes up is another test's.
    FirstActivationDone = kTrue;
    SetDef* d = SetDef::OpenForEditing();
    ASSERT_FALSE(k->isVisible());
    d->MCall->setText(QStringLiteral("K1ABC"));
    d->FName->setText(QStringLiteral("Ann"));
    // A QPointer turns null when its window is deleted, so it can be asked at any time, while d
    // would dangle.
    QPointer<SetDef> setup = d;
    // As the main window is shown, the closed window goes.
    struct LetGoOnShow : QObject
    {
        QPointer<SetDef> watched;
        bool goneMidway = false;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            // Acts when a top-level widget is shown, which in this test is the main window coming
            // up in the middle of the save.
            if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                // Once set it stays set: later show events do not take back that the window was
                // gone during one of them.
                goneMidway = goneMidway || watched.isNull();
            }
            // The event is passed on, so the main window comes up as it would without the filter.
            return false;
        }
    } letGo;
    letGo.watched = setup;
    k->installEventFilter(&letGo);
    // The rig's spot file copied in, and the log offered taken.
    dialogs_->answer(ui::vbYes);
    // The second answer of the save: the name of the log. Both are queued in the order in which
    // the save asks.
    dialogs_->answerText(QStringLiteral("K1ABC"));
    // A real click, so that the window is deleted while its own button's click is still being
    // handled.
    QTest::mouseClick(d->Command1, Qt::LeftButton);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    k->removeEventFilter(&letGo);
    // Without this check the test would pass just as well when the window goes after the save,
    // which is not the case it is here for.
    EXPECT_TRUE(letGo.goneMidway);
    EXPECT_TRUE(setup.isNull());
    EXPECT_TRUE(k->isVisible());
    EXPECT_EQ(k->Op->text(), QStringLiteral("K1ABC"));
    platform::Database db(QStringLiteral("STATION.MDB"));
    platform::Recordset rs = stationRecordOf(db, QStringLiteral("K1ABC"));
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.field(QStringLiteral("Name")).toString(), QStringLiteral("Ann "));
}

TEST_F(SetDefMainWindowTest, ANewLogBecomesTheLogInUse)
{
    writeFile(QStringLiteral("KESTRION.INI"), QByteArray("MYCALL=K1ABC\r\nUSEDATABASE=\r\n"));
    SetDef* d = SetDef::OpenForEditing();
    dialogs_->answerText(dir_.path() + QStringLiteral("/Contest1.lg"));
    // In contrast to CreateOrChooseLogMakesANewLog, the main window is loaded here. The log is
    // taken into use at once, and USEDATABASE= is written without a call of SaveInit from the
    // test.
    d->NewLog_Click();
    EXPECT_EQ(k->UsingDataBase->text(), QStringLiteral("CONTEST1.LG"));
    EXPECT_TRUE(exists(QStringLiteral("CONTEST1.LG")));
    EXPECT_TRUE(lines(QStringLiteral("KESTRION.INI")).contains(QStringLiteral("USEDATABASE=CONTEST1.LG")));
}

// An operator arrowing along the tabs by keyboard stays on the tab bar, the
// Defaults page among them.
TEST_F(SetDefTest, RightArrowAlongTheTabsStaysOnTheTabBar)
{
    SetDef* d = open(QByteArray());
    d->show();
    QApplication::setActiveWindow(d);
    // The keys are sent to the bar itself, not to the page below it, where an arrow would act on
    // whichever box has the focus.
    QWidget* tabs = d->SSTab1->tabBar();
    tabs->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(tabs->hasFocus());
    // One step less than there are pages: the last step lands on the last page.
    for (int i = 0; i < d->SSTab1->count() - 1; ++i) {
        QTest::keyClick(tabs, Qt::Key_Right);
        SCOPED_TRACE(d->SSTab1->tabText(d->SSTab1->currentIndex()).toStdString());
        ASSERT_EQ(d->SSTab1->currentIndex(), i + 1);
        // Changing the page can move the focus into the new page's first box. The next arrow would
        // then no longer change the tab, so the focus is checked after each step.
        const QWidget* f = QApplication::focusWidget();
        EXPECT_EQ(f, tabs) << (f ? f->objectName().toStdString() : std::string("nothing"));
    }
}

} // namespace

// Setup's Save by the operator's keys and clicks: a zone out of its range or
// no number, and a station value longer than its field in STATION.MDB, are
// refused with the box and the reason named, the cursor back in that box and
// nothing saved; a value that fits is saved and read back as typed.
class SetDefOddTextTest : public SetDefTest
{
protected:
    // The starting file has valid zones, so that a refusal is down to the text under test. It is
    // also the content the file must still have, byte for byte, after a refused save.
    static constexpr const char* Before = "MYCALL=K1ABC\r\nITUZONE=8\r\nCQZONE=5\r\n";
    SetDef* openShown()
    {
        // Typing by mouse and keyboard and the checks on the focus need a window that is shown and
        // active.
        SetDef* d = open(QByteArray(Before));
        d->Show();
        d->activateWindow();
        QApplication::setActiveWindow(d);
        QApplication::processEvents();
        return d;
    }
    // The operator clicks into the box, replaces its text and clicks Save.
    void typeAndSave(SetDef* d, QLineEdit* box, const QString& text)
    {
        // Goes the operator's way with click, Ctrl+A, Delete and keys, so that anything the box
        // does while text is typed takes part. setText would skip the key handling.
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        qvktest::typeText(box, text);
        // After a save that succeeds the window closes, and the next line deletes it; the caller
        // must not touch d or box then without asking isLoaded first.
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Save is refused: one message, the box keeps the text and the cursor,
    // and the settings file is as it was. The message shown; the window is
    // closed after.
    QString refusedSave(SetDef* d, QLineEdit* box, const QString& text)
    {
        dialogs_->answer(ui::vbOK);
        typeAndSave(d, box, text);
        const QStringList shown = dialogs_->prompts();
        EXPECT_TRUE(ui::isLoaded<SetDef>());
        EXPECT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
        // If the save went through against expectation, box points to a deleted widget. The
        // failure has been recorded above, and the test goes on without touching it.
        if (ui::isLoaded<SetDef>()) {
            EXPECT_EQ(box->text(), text);
            EXPECT_EQ(QApplication::focusWidget(), box);
            // Closes the window with the refused text still in it, so that the next case loads a
            // new one from the file.
            d->UnloadMe();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_EQ(readFile(QStringLiteral("KESTRION.INI")), QByteArray(Before));
        // The old script is destroyed before the new one is made. With a plain assignment the new
        // object would be built while the old one still lives. The new one starts without prompts,
        // which is what lets the next case count on one.
        dialogs_.reset();
        dialogs_ = std::make_unique<ui::ScriptedDialogs>();
        // value(0) gives an empty text when no message came, where first() would not be allowed on
        // an empty list.
        return shown.value(0);
    }
    // Reads one field of a call's record. The texts in angle brackets stand for a missing file,
    // table or record, so a failed comparison says how far the save got.
    QVariant stationField(const QString& call, const QString& field)
    {
        if (!QFileInfo::exists(QStringLiteral("STATION.MDB")))
            return QStringLiteral("<no file>");
        platform::Database db(QStringLiteral("STATION.MDB"));
        if (!db.tableExists(QStringLiteral("STATION")))
            return QStringLiteral("<no table>");
        auto rs = db.openDynaset(QStringLiteral("SELECT * FROM STATION WHERE Operator = ?"), {call});
        return rs.eof() ? QVariant(QStringLiteral("<none>")) : rs.field(field);
    }
};

TEST_F(SetDefOddTextTest, ZonesOutOfRangeOrNoNumberAreRefusedByName)
{
    struct Case
    {
        const char* box;
        QString text;
        const char* named; // the box and range the message names
    };
    // 0 and 91 lie just outside 1 to 90, and 41 just above 1 to 40. 1e308 is a number but not
    // written as a whole one. 99999999999 is too large for 32 bits and the twenty nines for 64, so
    // neither may wrap round into the range. The rest are no numbers, or one a thousand digits
    // long.
    const Case cases[] = {
        {"ITUZone", QStringLiteral("-5"), "ITU Zone takes a whole number from 1 to 90"},
        {"ITUZone", QStringLiteral("0"), "ITU Zone takes a whole number from 1 to 90"},
        {"ITUZone", QStringLiteral("91"), "ITU Zone takes a whole number from 1 to 90"},
        {"ITUZone", QStringLiteral("1e308"), "ITU Zone takes a whole number from 1 to 90"},
        {"ITUZone", QStringLiteral("O'Neil; \"x\" \\"), "ITU Zone takes a whole number from 1 to 90"},
        {"CQZone", QStringLiteral("99999999999"), "CQ Zone takes a whole number from 1 to 40"},
        {"CQZone", QStringLiteral("99999999999999999999"), "CQ Zone takes a whole number from 1 to 40"},
        {"CQZone", QStringLiteral("41"), "CQ Zone takes a whole number from 1 to 40"},
        {"CQZone", QStringLiteral("-1"), "CQ Zone takes a whole number from 1 to 40"},
        {"CQZone", QStringLiteral("Zürich Ωmega 東京"), "CQ Zone takes a whole number from 1 to 40"},
        {"CQZone", QString(1000, u'7'), "CQ Zone takes a whole number from 1 to 40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.text.left(40).toStdString());
        SetDef* d = openShown();
        // The boxes carry their member names as object names, so a case can name its box as text.
        auto* box = d->findChild<QLineEdit*>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        const QString shown = refusedSave(d, box, c.text);
        EXPECT_TRUE(shown.contains(QLatin1String(c.named))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QLatin1String("Nothing was saved")));
        // Nothing reached the station record either.
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("STATION.MDB")));
    }
}

TEST_F(SetDefOddTextTest, ZonesInRangeAreSavedAsTyped)
{
    // The two ends of both ranges, a leading zero that has to stay as typed, and the empty text: a
    // zone may be left out, while a 0 is refused.
    const struct
    {
        const char* itu;
        const char* cq;
    } cases[] = {{"1", "1"}, {"90", "40"}, {"08", "05"}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.itu) + "/" + c.cq);
        SetDef* d = openShown();
        // Typed by hand because typeAndSave ends with the click on Save; the ITU zone has to be in
        // place before the CQ zone goes through it.
        QTest::mouseClick(d->ITUZone, Qt::LeftButton);
        QTest::keyClick(d->ITUZone, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(d->ITUZone, Qt::Key_Delete);
        QTest::keyClicks(d->ITUZone, QString::fromLatin1(c.itu));
        typeAndSave(d, d->CQZone, QString::fromLatin1(c.cq));
        EXPECT_FALSE(ui::isLoaded<SetDef>());
        EXPECT_TRUE(dialogs_->prompts().isEmpty()) << dialogs_->prompts().join(u'|').toStdString();
        const QStringList written = lines(QStringLiteral("KESTRION.INI"));
        EXPECT_TRUE(written.contains(QStringLiteral("ITUZONE=") + QString::fromLatin1(c.itu))) << written.join(u'|').toStdString();
        EXPECT_TRUE(written.contains(QStringLiteral("CQZONE=") + QString::fromLatin1(c.cq))) << written.join(u'|').toStdString();
        EXPECT_EQ(OwnItuZone, QString::fromLatin1(c.itu));
        EXPECT_EQ(OwnCqZone, QString::fromLatin1(c.cq));
    }
}

// A WSJT-X port that another program holds: Save says so, the contacts go
// on arriving on the port that works, and that port stays in the settings
// file, so the next start listens where they arrive now.
TEST_F(SetDefOddTextTest, AWsjtxPortThatCannotBeOpenedIsNotSaved)
{
    // Port 0 lets the system choose a free port. The number is noted and the socket closed, so
    // that the chat window can open that port below.
    QUdpSocket probe;
    ASSERT_TRUE(probe.bind(QHostAddress::LocalHost, 0));
    const QString working = QString::number(probe.localPort());
    probe.close();
    // Set before the chat window is loaded, as the load opens the port named here.
    Ft8Port = working;
    Chatfrm* chat = ui::form<Chatfrm>();
    ASSERT_TRUE(chat->Winsock1.isBound());
    ASSERT_EQ(QString::number(chat->Winsock1.LocalPort()), working);
    // Stays bound while the first save runs, which is what makes this port impossible to open for
    // the program.
    QUdpSocket holder;
    ASSERT_TRUE(holder.bind(QHostAddress::LocalHost, 0));
    const QString held = QString::number(holder.localPort());

    SetDef* d = open(QByteArray(Before) + "FT8PORT=" + working.toLatin1() + "\r\n");
    d->Show();
    QApplication::setActiveWindow(d);
    dialogs_->answer(ui::vbOK);
    typeAndSave(d, d->FT8PortTxt, held);
    const QStringList shown = dialogs_->prompts();
    ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("The port %1 ").arg(held))) << shown.first().toStdString();
    // The refusal concerns the port alone: the window closes and the file is written, with the
    // working port in the FT8PORT= line instead of the typed one.
    EXPECT_FALSE(ui::isLoaded<SetDef>());
    const QStringList written = lines(QStringLiteral("KESTRION.INI"));
    EXPECT_TRUE(written.contains(QStringLiteral("FT8PORT=") + working)) << written.join(u'|').toStdString();
    EXPECT_FALSE(written.contains(QStringLiteral("FT8PORT=") + held));
    EXPECT_EQ(Ft8Port, working);
    EXPECT_EQ(QString::number(chat->Winsock1.LocalPort()), working);

    // A port that is free is saved and listened on.
    holder.close();
    // Goes on from the file the first save left, with the held port released just before.
    d = open(readFile(QStringLiteral("KESTRION.INI")));
    d->Show();
    QApplication::setActiveWindow(d);
    typeAndSave(d, d->FT8PortTxt, held);
    // The prompts are counted over the whole test, so one is still the message of the first save
    // and no second has come.
    EXPECT_EQ(dialogs_->prompts().size(), 1) << dialogs_->prompts().join(u'|').toStdString();
    EXPECT_TRUE(lines(QStringLiteral("KESTRION.INI")).contains(QStringLiteral("FT8PORT=") + held));
    EXPECT_EQ(QString::number(chat->Winsock1.LocalPort()), held);
}

// A longitude that puts the station far from its grid square (Boston's
// typed without its minus sign) is asked about at Save: No leaves the
// cursor in the longitude and saves nothing, Yes saves it as typed; a
// position on the square saves without a question.
TEST_F(SetDefOddTextTest, APositionFarFromTheGridIsAskedAboutBeforeItIsSaved)
{
    // FN42 covers 42 to 43 N and 72 to 70 W: F puts the longitude at 80 W, 4 adds two times four
    // degrees, N and 2 give 40 plus 2 degrees north. So -71.06 lies inside, while 71.06 without
    // its sign is a place in the east.
    const QByteArray before = QByteArray(Before) + "GRID=FN42\r\nLATITUDE=42.36\r\n";
    // The same longitude is answered both ways, then the correct one goes through. An answer of 0
    // queues nothing, as no question may come.
    const struct
    {
        const char* longitude;
        int answer; // 0: no question
        bool saved;
    } cases[] = {{"71.06", ui::vbNo, false}, {"71.06", ui::vbYes, true}, {"-71.06", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.longitude) + " answered " + std::to_string(c.answer));
        SetDef* d = open(before);
        d->Show();
        QApplication::setActiveWindow(d);
        if (c.answer)
            dialogs_->answer(c.answer);
        typeAndSave(d, d->Lgitude, QString::fromLatin1(c.longitude));
        const QStringList asked = dialogs_->prompts();
        if (c.answer) {
            ASSERT_EQ(asked.size(), 1);
            EXPECT_TRUE(asked.first().contains(QStringLiteral("Longitude 71.06 lies far from the grid square FN42 "
                                                              "(42 N to 43 N, 72 W to 70 W)")))
                << asked.first().toStdString();
            EXPECT_TRUE(asked.first().contains(QStringLiteral("-71.06 for 71.06 W")));
        } else {
            EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
        }
        // The window stays open exactly when the save was declined.
        EXPECT_EQ(ui::isLoaded<SetDef>(), !c.saved);
        if (c.saved) {
            EXPECT_TRUE(lines(QStringLiteral("KESTRION.INI")).contains(QStringLiteral("LONGITUDE=") + QLatin1String(c.longitude)));
        } else {
            EXPECT_EQ(readFile(QStringLiteral("KESTRION.INI")), before);
            // The cursor waits in the longitude, the box to be corrected, and not on the Save
            // button that was clicked last.
            EXPECT_EQ(QApplication::focusWidget(), d->Lgitude);
            d->UnloadMe();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // As in refusedSave, the old script goes before the new one is made, and the prompts start
        // again from none.
        dialogs_.reset();
        dialogs_ = std::make_unique<ui::ScriptedDialogs>();
    }
}

TEST_F(SetDefOddTextTest, StationValuesLongerThanTheirFieldAreRefusedBeforeSave)
{
    // A station file made with narrower fields than a new one's.
    {
        // The block closes the database before the loop copies its file, so that the copy is
        // complete.
        platform::Database db(QStringLiteral("OLD.MDB"), platform::OpenOptions{.create = true});
        db.createTable({QStringLiteral("STATION"),
                        {{QStringLiteral("Operator"), platform::FieldType::Text, 50},
                         {QStringLiteral("Name"), platform::FieldType::Text, 40},
                         {QStringLiteral("Address1"), platform::FieldType::Text, 30},
                         {QStringLiteral("Address2"), platform::FieldType::Text, 30},
                         {QStringLiteral("Address3"), platform::FieldType::Text, 30},
                         {QStringLiteral("Address4"), platform::FieldType::Text, 30}},
                        {{QStringLiteral("Operator"), {QStringLiteral("Operator")}}}});
        db.close();
    }
    struct Case
    {
        bool oldFile;
        const char* box;
        QString text;
        const char* named;
    };
    // Most cases are one character over: 256 for 255, 51 for 50, 31 for 30. The last name of 40
    // letters is refused at a limit of 40 because first and last name share a field with a space
    // between them, which makes 41.
    const Case cases[] = {
        {false, "Addr1", QString(1000, u'x'), "Address 1 can hold at most 255 characters"},
        {false, "Addr4", QString(256, u'y'), "Address 4 can hold at most 255 characters"},
        {false, "FName", QString(300, u'z'), "First Name and Last Name together can hold at most 255 characters"},
        {false, "MCall", QString(51, u'K'), "My Call can hold at most 50 characters"},
        {true, "Addr2", QString(31, u'a'), "Address 2 can hold at most 30 characters"},
        {true, "LName", QString(40, u'b'), "First Name and Last Name together can hold at most 40 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + std::to_string(c.text.size()));
        // Without a station file the limits of a new one apply, and with the old file copied in
        // its narrower ones do. The file of the case before has to go, since QFile::copy does not
        // overwrite.
        QFile::remove(QStringLiteral("STATION.MDB"));
        if (c.oldFile)
            QFile::copy(QStringLiteral("OLD.MDB"), QStringLiteral("STATION.MDB"));
        SetDef* d = openShown();
        auto* box = d->findChild<QLineEdit*>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        const QString shown = refusedSave(d, box, c.text);
        EXPECT_TRUE(shown.contains(QLatin1String(c.named))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QLatin1String("STATION.MDB")) && shown.contains(QLatin1String("Nothing was saved")))
            << shown.toStdString();
    }
}

TEST_F(SetDefOddTextTest, StationValuesThatFitAreStoredExactly)
{
    // Quotes, a semicolon and a backslash would upset a statement put together from text, and the
    // umlaut shows whether the letters survive storing.
    const QString odd = QStringLiteral("O'Neil; \"x\" \\ Zürich");
    // Filled up with dashes to exactly 255 characters, the most the field holds, with the odd
    // characters at the end where a cut would hit them.
    const QString full = QString(255 - odd.size(), u'-') + odd;
    SetDef* d = openShown();
    QTest::mouseClick(d->Addr2, Qt::LeftButton);
    qvktest::typeText(d->Addr2, odd);
    typeAndSave(d, d->Addr1, full);
    EXPECT_FALSE(ui::isLoaded<SetDef>());
    EXPECT_TRUE(dialogs_->prompts().isEmpty()) << dialogs_->prompts().join(u'|').toStdString();
    // The record gives back what was typed, small letters included; the settings file, checked
    // below, gives it back in capitals.
    EXPECT_EQ(stationField(QStringLiteral("K1ABC"), QStringLiteral("Address1")).toString(), full);
    EXPECT_EQ(stationField(QStringLiteral("K1ABC"), QStringLiteral("Address2")).toString(), odd);
    EXPECT_EQ(stationField(QStringLiteral("K1ABC"), QStringLiteral("Operator")).toString(), QStringLiteral("K1ABC"));
    // The settings file keeps them too, as the window reads them again (keys
    // the file lacked are added in capitals).
    SetDef* again = SetDef::OpenForEditing();
    EXPECT_EQ(again->Addr1->text(), full.toUpper());
    EXPECT_EQ(again->Addr2->text(), odd.toUpper());
}

// Every other text box the settings file keeps (City, the band and power
// defaults, the programs and their titles, the ports ...): a text longer than
// its key is read back with is refused by the box's name and its limit, as
// the station record's boxes are; a City as long as it may be is saved and
// read back whole.
TEST_F(SetDefOddTextTest, TextsLongerThanTheSettingsFileGivesBackAreRefusedByBoxAndLimit)
{
    SetDef* first = openShown();
    // The limits are asked from the window itself, so a box added there is covered without a
    // change here. Only the names are carried over, because the box pointers die with this window.
    const std::vector<std::pair<QLineEdit*, int>> widths = first->keptWidths();
    QStringList names;
    for (const auto& [box, width] : widths)
        names << box->objectName();
    first->UnloadMe();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(names.contains(QStringLiteral("CTY"))) << names.join(u' ').toStdString();
    // Boxes that other checks judge first: the station record's, the
    // entity code, the zones and the spot folder (as it is left).
    const QStringList judgedFirst{QStringLiteral("MCall"), QStringLiteral("FName"),     QStringLiteral("LName"),
                                  QStringLiteral("Addr1"), QStringLiteral("Addr2"),     QStringLiteral("Addr3"),
                                  QStringLiteral("Addr4"), QStringLiteral("MyCountry"), QStringLiteral("ITUZone"),
                                  QStringLiteral("CQZone"), QStringLiteral("SpotP")};
    int judged = 0;
    for (const QString& name : names) {
        if (judgedFirst.contains(name))
            continue;
        SCOPED_TRACE(name.toStdString());
        SetDef* d = openShown();
        auto* box = d->findChild<QLineEdit*>(name);
        ASSERT_NE(box, nullptr);
        if (box->isReadOnly() || !box->isEnabled())
            continue;
        // Looked up again in the window now open, as the pointers from the first one are no longer
        // valid.
        int width = 0;
        for (const auto& [b, w] : d->keptWidths())
            if (b == box)
                width = w;
        // The message calls a box by its accessible name without the colon, so the expected text
        // is derived in the same way.
        QString caption = box->accessibleName().trimmed();
        if (caption.endsWith(u':'))
            caption.chop(1);
        // One character more than the limit. Sevens are used because a digit is acceptable in
        // boxes for numbers as well as for text.
        const QString shown = refusedSave(d, box, QString(width + 1, u'7'));
        EXPECT_EQ(shown, caption.trimmed()
                             + QStringLiteral(" holds at most %1 characters, as the settings file KESTRION.INI keeps it, "
                                              "and %2 are typed. Nothing was saved: shorten it and save again.")
                                   .arg(width)
                                   .arg(width + 1));
        ++judged;
    }
    // Boxes that are skipped would otherwise let the loop pass without having tested anything.
    EXPECT_GT(judged, 20);
    // 254 dashes and a capital Z make 255 characters that capitals leave unchanged, since CITY= is
    // missing from the file and is added that way. The Z at the end shows that nothing was cut
    // off.
    const QString city = QString(254, u'-') + u'Z';
    SetDef* d = openShown();
    typeAndSave(d, d->CTY, city);
    EXPECT_FALSE(ui::isLoaded<SetDef>());
    EXPECT_TRUE(dialogs_->prompts().isEmpty()) << dialogs_->prompts().join(u'|').toStdString();
    EXPECT_EQ(SetDef::OpenForEditing()->CTY->text(), city);
}

TEST_F(SetDefOddTextTest, TextsTheSettingsFileCannotHoldAreRefused)
{
    const char* boxes[] = {"Addr2", "CTY", "Antenna", "MGrid"};
    for (const char* name : boxes) {
        SCOPED_TRACE(name);
        SetDef* d = openShown();
        auto* box = d->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr);
        QString caption = box->accessibleName().trimmed();
        if (caption.endsWith(u':'))
            caption.chop(1);
        // The text mixes letters the file can hold with letters it cannot. The ü passes, and the
        // message names Ω, the first one that cannot be kept.
        const QString shown = refusedSave(d, box, QStringLiteral("Zürich Ωmega 東京"));
        EXPECT_TRUE(shown.startsWith(caption.trimmed() + QStringLiteral(" takes Latin letters"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("KESTRION.INI holds them; \"Ω\" cannot be kept there. Nothing was saved.")))
            << shown.toStdString();
    }
}

TEST_F(SetDefOddTextTest, AStationFileThatCannotBeWrittenSaysWhatTheSettingsFileKept)
{
    // These bytes are no database, so the file is there but cannot be opened as one, and the
    // station record cannot be written.
    writeFile(QStringLiteral("STATION.MDB"), QByteArray(4096, '\x5a'));
    SetDef* d = openShown();
    dialogs_->answer(ui::vbOK);
    typeAndSave(d, d->Addr1, QStringLiteral("1 Main St"));
    // The window closes in spite of the message: the settings are already in KESTRION.INI, and the
    // message has to say so, or the operator would think everything was lost.
    EXPECT_FALSE(ui::isLoaded<SetDef>());
    ASSERT_EQ(dialogs_->prompts().size(), 1);
    const QString shown = dialogs_->prompts().front();
    // The beginning and the end of the message are compared; the reason between them comes from
    // the failure itself and is left open.
    EXPECT_TRUE(shown.startsWith(QLatin1String("The station record (call, name and address for labels) could not be "
                                               "written to STATION.MDB: ")))
        << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QLatin1String("The settings file KESTRION.INI kept every value of the window.")))
        << shown.toStdString();
    // (a key the file lacked is added in capitals)
    EXPECT_TRUE(lines(QStringLiteral("KESTRION.INI")).contains(QStringLiteral("ADDRESS1=1 MAIN ST")));
}
