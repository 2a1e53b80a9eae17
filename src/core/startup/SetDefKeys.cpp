// The station defaults window's settings keys: the fill of the window from
// the settings file (GetInit) and the rewrite of its keys (SaveInit).
//
// A line belongs to a key when the upper-cased line holds the key, not as
// the tail of a longer key word, so the main window's KYMODE= is never taken
// for this window's MODE= (and passes through fill and rewrite untouched).
// The value is taken from the line as read, from the column just after the
// key counted from the start of the line, at most the row's width.
#include "core/startup/SetDef.h"
#include "log/Bands.h"

#include "contest/definitions/ContestState.h"
#include "core/Kestrion.h"
#include "core/startup/SettingsFile.h"
#include "core/startup/StationDefaults.h"
#include "core/startup/StationSettings.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/SecretStore.h"
#include "entry/MainWindowState.h"
#include "rig/cat/RigState.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"

#include <QFileInfo>
#include <vector>

namespace {

const QString kPasswordName = QStringLiteral("FT2000RCPASS");

// A key of the fill and what a line that holds it does to the window.
struct FillRow
{
    QString key;
    std::function<void(SetDef&, const settings::Line&)> apply;
};

// The value of a key: from the column after the key, at most width characters.
QString take(const settings::Line& line, const QString& key, int width)
{
    return line.text.mid(key.size(), width);
}

// A check box takes a state: 0 clear, 1 ticked, 2 greyed; anything else is
// refused as a check box refuses it.
void setState(ui::CheckBox* box, int state)
{
    if (state < 0 || state > 2)
        throw platform::RuntimeError(380, QStringLiteral("Invalid property value"));
    box->setValue(state);
}

int16_t flag(bool on) { return on ? kTrue : kFalse; }

// A text box of the window and the most characters its key gives back when
// the settings file is read again: a longer text would come back cut.
struct BoxWidth
{
    std::function<QLineEdit*(SetDef&)> box;
    int width;
};
std::vector<BoxWidth>& boxWidthsKept()
{
    static std::vector<BoxWidth> widths;
    return widths;
}

const std::vector<FillRow>& fillRows()
{
    static const std::vector<FillRow> rows = [] {
        std::vector<FillRow> t;
        auto row = [&t](const QString& key, std::function<void(SetDef&, const settings::Line&)> apply) {
            t.push_back({key, std::move(apply)});
        };
        auto widthOf = [](std::function<QLineEdit*(SetDef&)> box, int width) {
            boxWidthsKept().push_back({std::move(box), width});
        };
        auto widthOfBox = [widthOf](QLineEdit* SetDef::*box, int width) {
            widthOf([box](SetDef& d) { return d.*box; }, width);
        };
        // Text into a box.
        auto text = [&row, widthOfBox](const char* key, int width, QLineEdit* SetDef::*box) {
            const QString k = QString::fromLatin1(key);
            widthOfBox(box, width);
            row(k, [k, width, box](SetDef& d, const settings::Line& l) { (d.*box)->setText(take(l, k, width)); });
        };
        // Text into a program-wide value, then into the box.
        auto textVar = [&row, widthOfBox](const char* key, int width, QString& var, QLineEdit* SetDef::*box) {
            widthOfBox(box, width);
            const QString k = QString::fromLatin1(key);
            row(k, [k, width, &var, box](SetDef& d, const settings::Line& l) {
                var = take(l, k, width);
                (d.*box)->setText(var);
            });
        };
        // Cleared first, then ticked and set when the value is exactly "YES".
        auto yesBox = [&row](const char* key, ui::CheckBox* SetDef::*box, int16_t* var) {
            const QString k = QString::fromLatin1(key);
            row(k, [k, box, var](SetDef& d, const settings::Line& l) {
                (d.*box)->setValue(0);
                if (var)
                    *var = kFalse;
                if (take(l, k, 255) == QLatin1String("YES")) {
                    (d.*box)->setValue(1);
                    if (var)
                        *var = kTrue;
                }
            });
        };
        // A key tested with its whole value: ticks (on) or clears (off) the
        // box and its program-wide value.
        auto whole = [&row](const char* text, ui::CheckBox* SetDef::*box, int16_t* var, bool on) {
            row(QString::fromLatin1(text), [box, var, on](SetDef& d, const settings::Line&) {
                (d.*box)->setValue(on ? 1 : 0);
                if (var)
                    *var = flag(on);
            });
        };
        // A number, whole, into a program-wide value; the box takes it as its state.
        auto stateBox = [&row](const char* key, int16_t& var, ui::CheckBox* SetDef::*box) {
            const QString k = QString::fromLatin1(key);
            row(k, [k, &var, box](SetDef& d, const settings::Line& l) {
                var = conv::CInt(conv::Val(take(l, k, 255)));
                setState(d.*box, var);
            });
        };
        // A list's text, blanks trimmed, and its number into a program-wide value.
        auto bitList = [&row](const char* key, ui::ComboBox* SetDef::*list, int16_t& var) {
            const QString k = QString::fromLatin1(key);
            row(k, [k, list, &var](SetDef& d, const settings::Line& l) {
                (d.*list)->setText(take(l, k, 2).trimmed());
                var = conv::CInt(conv::Val((d.*list)->Text()));
            });
        };
        // The keying line of a row: 1 ticks Key 1, 2 ticks Key 2.
        auto keyLine = [&row](const char* key, ui::CheckBox* SetDef::*one, ui::CheckBox* SetDef::*two) {
            const QString k = QString::fromLatin1(key);
            row(k, [k, one, two](SetDef& d, const settings::Line& l) {
                const double n = conv::Val(take(l, k, 2));
                if (n == 1) {
                    (d.*one)->setValue(1);
                    (d.*two)->setValue(0);
                } else if (n == 2) {
                    (d.*two)->setValue(1);
                    (d.*one)->setValue(0);
                }
            });
        };
        // Three characters from the line as read compared with "yes".
        auto smallYes = [&row](const char* key, ui::CheckBox* SetDef::*box) {
            const QString k = QString::fromLatin1(key);
            row(k, [k, box](SetDef& d, const settings::Line& l) {
                (d.*box)->setValue(take(l, k, 3) == QLatin1String("yes") ? 1 : 0);
            });
        };

        text("MYRST=", 10, &SetDef::DmyRST);
        row(QStringLiteral("RUNCOM="), [](SetDef& d, const settings::Line& l) {
            d.RunCombo->setText(take(l, QStringLiteral("RUNCOM="), 10));
        });
        keyLine("RUNKYY=", &SetDef::OneKey1, &SetDef::OneKey2);
        keyLine("SANDPKYY=", &SetDef::TwoKey1, &SetDef::TwoKey2);
        bitList("LPTRUNBIT=", &SetDef::LPTRun, LptRunBit);
        bitList("LPTS_PBIT=", &SetDef::LPTS_P, LptSandPBit);
        bitList("LPTPORTSEL=", &SetDef::LPTPort, LptPort);
        row(QStringLiteral("SPCOM="), [](SetDef& d, const settings::Line& l) {
            d.SPCombo->setText(take(l, QStringLiteral("SPCOM="), 10));
        });
        yesBox("SO2R=", &SetDef::SO2RCheck, &So2rMode);
        yesBox("SO2V=", &SetDef::SO2VCheck, &So2vMode);
        yesBox("NOSPACEADV=", &SetDef::NoSpAdv, &NoSpaceAdvance);
        yesBox("NOPREVCHECK=", &SetDef::Check1, &NoPrevCheck);
        yesBox("AUTOREFRESH=", &SetDef::AutoRef, &AutoRefresh);
        textVar("REFRESHTIME=", 255, RefreshTimeText, &SetDef::RefreshTime);
        textVar("RELAYPORT=", 255, RelayPortText, &SetDef::RLYPort);
        yesBox("GETMASTER=", &SetDef::MasterCheck, &PracticeFromMaster);
        yesBox("SCREENSCRAPE=", &SetDef::ScreenScrape, nullptr);
        yesBox("MASTERQUERY=", &SetDef::MQuery, nullptr);
        text("COUNTRY=", 10, &SetDef::MyCountry);
        text("ANTENNA=", 255, &SetDef::Antenna);
        text("ANTENNAHEIGHT=", 255, &SetDef::AntennaHeight);
        row(QStringLiteral("LICENSE="), [](SetDef& d, const settings::Line& l) {
            d.License->setText(take(l, QStringLiteral("LICENSE="), 22));
            LicenseClass = d.License->Text();
        });
        text("GMT=", 10, &SetDef::DGMT);
        text("HISRST=", 10, &SetDef::DHisRST);
        text("FREQ=", 10, &SetDef::DFreq);
        text("POWER=", 10, &SetDef::DPower);
        for (int n = 1; n <= 18; ++n)
            widthOf([n](SetDef& d) { return d.Text[size_t(n)]; }, 255);
        for (int n = 1; n <= 9; ++n) {
            const QString k = QStringLiteral("F%1=").arg(n);
            row(k, [k, n](SetDef& d, const settings::Line& l) { d.Text[size_t(n)]->setText(take(l, k, 255)); });
        }
        for (int n = 1; n <= 9; ++n) {
            const QString k = QStringLiteral("F%1TITLE=").arg(n);
            row(k, [k, n](SetDef& d, const settings::Line& l) { d.Text[size_t(n + 9)]->setText(take(l, k, 255)); });
        }
        text("MODE=", 255, &SetDef::Dmode);
        row(QStringLiteral("CWOFFSET="), [](SetDef&, const settings::Line& l) {
            CwOffset = conv::CInt(conv::Val(take(l, QStringLiteral("CWOFFSET="), 255)));
            CwOffsetText = conv::Str(CwOffset);
        });
        row(QStringLiteral("PDOFFSET="), [](SetDef&, const settings::Line& l) {
            PaddleOffset = conv::CInt(conv::Val(take(l, QStringLiteral("PDOFFSET="), 255)));
            PaddleOffsetText = conv::Str(PaddleOffset);
        });
        textVar("MYCALL=", 255, OwnCall, &SetDef::MCall);
        textVar("FIRSTNAME=", 255, OwnFirstName, &SetDef::FName);
        textVar("LASTNAME=", 255, OwnLastName, &SetDef::LName);
        textVar("ADDRESS1=", 255, OwnAddress1, &SetDef::Addr1);
        textVar("ADDRESS2=", 255, OwnAddress2, &SetDef::Addr2);
        textVar("ADDRESS3=", 255, OwnAddress3, &SetDef::Addr3);
        textVar("ADDRESS4=", 255, OwnAddress4, &SetDef::Addr4);
        textVar("CITY=", 255, OwnCity, &SetDef::CTY);
        textVar("ZIPCODE=", 255, OwnZipCode, &SetDef::ZP);
        textVar("COUNTY=", 255, OwnCounty, &SetDef::Cnty);
        textVar("GRID=", 255, OwnGrid, &SetDef::MGrid);
        textVar("LATITUDE=", 255, OwnLatitude, &SetDef::Ltitude);
        widthOfBox(&SetDef::Lgitude, 255);
        row(QStringLiteral("LONGITUDE="), [](SetDef& d, const settings::Line& l) {
            d.Lgitude->setText(take(l, QStringLiteral("LONGITUDE="), 255));
            OwnLongitudeWest = stationdefaults::longitudeWest(d.Lgitude->text());
        });
        text("ITUZONE=", 255, &SetDef::ITUZone);
        text("CQZONE=", 255, &SetDef::CQZone);
        text("CONTINENT=", 255, &SetDef::MyCont);
        textVar("STATE=", 255, OwnState, &SetDef::MState);
        textVar("SECTION=", 255, OwnSection, &SetDef::MSection);
        textVar("RTTYAPPNAME=", 255, RttyAppName, &SetDef::AppName);
        textVar("RTTYPREF=", 255, RttyPrefix, &SetDef::PrefixChar);
        textVar("RTTYXMT=", 255, RttyStartXmt, &SetDef::StartXmt);
        textVar("RTTYEND=", 255, RttyEndXmt, &SetDef::EndXmt);
        textVar("RTTYSUF=", 255, RttySuffix, &SetDef::SufixStr);
        textVar("RTTYMS=", 255, RttyCharMs, &SetDef::RTime);
        stateBox("DDECHECKED=", UseDde, &SetDef::DDECheck);
        stateBox("ALPHABRAVO=", PttOnOff, &SetDef::AlphaBravo);
        stateBox("DELAYKEYOFF=", DelayKeyOff, &SetDef::DelayKeyOff);
        row(QStringLiteral("DELAYKEYSEC="), [](SetDef& d, const settings::Line& l) {
            DelayKeySeconds = conv::Val(take(l, QStringLiteral("DELAYKEYSEC="), 255));
            d.DelaySecs->setText(conv::Str(DelayKeySeconds).trimmed());
        });
        stateBox("SENDLOWER=", SendLowerCase, &SetDef::SendLower);
        textVar("SPAUSE=", 255, RttyPause, &SetDef::SPause);
        row(QStringLiteral("DISPLAY PROMPTS=YES"), [](SetDef& d, const settings::Line&) {
            d.DisplayP->setValue(1);
            DisplayPrompts = kTrue;
        });
        row(QStringLiteral("BRENLO="), [](SetDef& d, const settings::Line& l) {
            const bool on = take(l, QStringLiteral("BRENLO="), 255) == QLatin1String("YES");
            d.CheckBrenlo->setValue(on ? 1 : 0);
            RfRelayCompensate = flag(on);
        });
        widthOfBox(&SetDef::SpotP, 255);
        row(QStringLiteral("SPOTPATH="), [](SetDef& d, const settings::Line& l) {
            d.SpotP->setText(take(l, QStringLiteral("SPOTPATH="), 255));
            SpotPath = stationdefaults::spotFolder(d.SpotP->text());
        });
        row(QStringLiteral("VISUALLY IMPARED=YES"), [](SetDef& d, const settings::Line&) {
            d.VImpared->setValue(1);
            SpeechOn = kTrue;
            SpeechSetting = kTrue;
        });
        row(QStringLiteral("VOICEREC=YES"), [](SetDef& d, const settings::Line&) {
            d.VRCB->setValue(1);
            VoiceRecOn = kTrue;
        });
        whole("SPOTDEL=YES", &SetDef::SpotDelCB, &PromptSpotDelete, true);
        whole("SPOTDEL=NO", &SetDef::SpotDelCB, &PromptSpotDelete, false);
        smallYes("FT2000RCSERVER=", &SetDef::FT2);
        smallYes("REVERSECONNECT=", &SetDef::RevC);
        widthOfBox(&SetDef::FT2000RCCall, 100);
        row(QStringLiteral("FT2000RCCALL"), [](SetDef& d, const settings::Line& l) {
            RemoteLoginCall = l.text.mid(13, 100);
            d.FT2000RCCall->setText(RemoteLoginCall);
        });
        widthOfBox(&SetDef::CHPort, 100);
        row(QStringLiteral("CHATPORT="), [](SetDef& d, const settings::Line& l) {
            d.CHPort->setText(take(l, QStringLiteral("CHATPORT="), 100));
        });
        row(QStringLiteral("FT8LOOKUP="), [](SetDef& d, const settings::Line& l) {
            const bool on = l.upper.mid(10, 3) == QLatin1String("YES");
            d.FT8LookupChk->setValue(on ? 1 : 0);
            Ft8QrzLookup = flag(on);
        });
        widthOfBox(&SetDef::FT8PortTxt, 100);
        row(QStringLiteral("FT8PORT="), [](SetDef& d, const settings::Line& l) {
            d.FT8PortTxt->setText(take(l, QStringLiteral("FT8PORT="), 100));
        });
        row(QStringLiteral("FT2000RCPASS"), [](SetDef& d, const settings::Line& l) {
            // The settings file holds only the marker; the password itself
            // is in the secret store. A password an older file holds in the
            // clear is still taken, and saved protected at the next save.
            const QString v = l.text.mid(13, 100);
            RemoteLoginPassword = v == platform::secrets::marker() ? platform::secrets::get(kPasswordName) : v;
            d.FT2000RCPass->setText(RemoteLoginPassword);
        });
        whole("STUTTER=YES", &SetDef::Stutter, &StutterFix, true);
        whole("STUTTER=NO", &SetDef::Stutter, &StutterFix, false);
        whole("AUTOSW=YES", &SetDef::AutoSw, nullptr, true);
        whole("CHGSKIM=YES", &SetDef::ChgSkim, &AutoFillFromSpot, true);
        whole("AUTODELSPOTS=YES", &SetDef::AutoDSpots, &AutoDeleteWorkedSpots, true);
        whole("AUTODELSPOTS=NO", &SetDef::AutoDSpots, &AutoDeleteWorkedSpots, false);
        whole("UPDATECWS=YES", &SetDef::UpdateCWS, &UpdateSkimmerOnClick, true);
        textVar("CWSHEADER=", 1024, SkimmerHeader, &SetDef::CWSHeaderbox);
        whole("CHGSKIM=NO", &SetDef::ChgSkim, &AutoFillFromSpot, false);
        whole("OUTOFB=YES", &SetDef::OOB, &NotifyOutOfBand, true);
        whole("OUTOFB=NO", &SetDef::OOB, &NotifyOutOfBand, false);
        whole("AUTOSW=NO", &SetDef::AutoSw, nullptr, false);
        whole("RTTYCR=YES", &SetDef::RTTYCRx, &RttyCrAfterPick, true);
        whole("RTTYCR=NO", &SetDef::RTTYCRx, &RttyCrAfterPick, false);
        row(QStringLiteral("AUTORST="), [](SetDef& d, const settings::Line& l) {
            const bool on = conv::Val(take(l, QStringLiteral("AUTORST="), 4)) == 1;
            d.AUTORST->setValue(on ? 1 : 0);
            AutoRSTOn = AutoRstSetting = flag(on);
        });
        row(QStringLiteral("LAGTIMEMS="), [](SetDef& d, const settings::Line& l) {
            LagTimeMs = conv::Val(take(l, QStringLiteral("LAGTIMEMS="), 10));
            d.LagTimex->setText(conv::Str(LagTimeMs).trimmed());
        });
        return t;
    }();
    return rows;
}

} // namespace

std::vector<std::pair<QLineEdit*, int>> SetDef::keptWidths()
{
    fillRows();
    std::vector<std::pair<QLineEdit*, int>> out;
    for (const BoxWidth& w : boxWidthsKept())
        if (QLineEdit* box = w.box(*this))
            out.emplace_back(box, w.width);
    return out;
}

namespace {

// The log in use as the main window names it.
QString logInUse(const SetDef& d)
{
    if (Kestrion* k = ui::ifLoaded<Kestrion>())
        return k->UsingDataBase->text();
    return d.LogName->text();
}

} // namespace

void SetDef::GetInit(QString& found)
{
    if (!SetupEditing)
        return;
    filled_ = true;
    // The default band as the window shows it once filled.
    struct BandShown
    {
        SetDef& d;
        ~BandShown() { d.bandShown_ = d.DFreq->text(); }
    } bandShown{*this};
    const QString path = platform::resolveCase(Kestrion::IniPath);
    found = QFileInfo(path).isFile() ? QFileInfo(path).fileName() : QString();
    FNPolling->setValue(ForcePoll ? 1 : 0);
    if (found.isEmpty())
        return;
    std::vector<settings::Line> lines;
    if (!settings::readFile(path, lines)) {
        ui::msgBox(QStringLiteral("The settings file ") + Kestrion::IniPath + QStringLiteral(" could not be read."));
        return;
    }
    bool passwordLine = false;
    try {
        for (const settings::Line& line : lines) {
            for (const FillRow& row : fillRows()) {
                if (!settings::containsKey(line.upper, row.key))
                    continue;
                passwordLine = passwordLine || row.key == kPasswordName;
                row.apply(*this, line);
            }
        }
    } catch (const platform::RuntimeError& e) {
        // The boxes filled so far keep their values.
        ui::msgBox(QStringLiteral("The settings file could not be read completely: ") + e.description());
        return;
    }
    // Without a password line the box shows the password in force, which is
    // the installation default unless the file named another.
    if (!passwordLine)
        FT2000RCPass->setText(RemoteLoginPassword);
    callFilled_ = MCall->text();
}

bool SetDef::SaveInit(QString& found)
{
    using settings::AppendLine;
    using settings::LineRule;

    // 1: the launcher menu's captions.
    if (Kestrion* k = ui::ifLoaded<Kestrion>())
        for (int n = 1; n <= 9; ++n)
            if (k->funf[size_t(n)])
                k->funf[size_t(n)]->setText(QStringLiteral("%1 - ").arg(n) + Text[size_t(n + 9)]->text());
    // 3: the path of program 1 is kept in capitals.
    Text[1]->setText(Text[1]->text().toUpper());
    // 4.
    const QString path = platform::resolveCase(Kestrion::IniPath);
    found = QFileInfo(path).isFile() ? QFileInfo(path).fileName() : QString();

    auto on = [](ui::CheckBox* b) { return b->Value() == 1; };
    auto yes = [](bool b) { return settings::yesNo(b); };
    auto smallYes = [](bool b) { return b ? QStringLiteral("yes") : QStringLiteral(" no"); };
    auto up = [](const QLineEdit* e) { return e->text().toUpper(); };

    // Every key: its in-place line and its appended line (the same when not given).
    struct Row
    {
        std::function<QString()> inPlace;
        std::function<QString()> appended;
    };
    std::map<QString, Row> rows;
    auto row = [&rows](const QString& key, std::function<QString()> inPlace,
                       std::function<QString()> appended = nullptr) {
        Row r{std::move(inPlace), std::move(appended)};
        if (!r.appended)
            r.appended = r.inPlace;
        rows[key] = std::move(r);
    };
    // Station Info: in place as typed, appended upper-cased.
    auto station = [&](const QString& key, const QString& written, QLineEdit* box) {
        row(key, [written, box] { return written + box->text(); }, [written, box, up] { return written + up(box); });
    };
    auto checkFlag = [&](const QString& key, ui::CheckBox* box) {
        row(key, [key, box, on, yes] { return key + yes(on(box)); });
    };
    // A box state as number text; the program-wide value follows in place.
    auto stateRow = [&](const QString& key, ui::CheckBox* box, int16_t& var) {
        row(key,
            [key, box, &var] {
                var = static_cast<int16_t>(box->Value());
                return key + conv::Str(box->Value());
            },
            [key, box] { return key + conv::Str(box->Value()); });
    };
    // Digital Interface texts: the program-wide value follows in place.
    auto digital = [&](const QString& key, QLineEdit* box, QString& var) {
        row(key,
            [key, box, &var] {
                var = box->text();
                return key + box->text();
            },
            [key, box] { return key + box->text(); });
    };

    station(QStringLiteral("MYRST="), QStringLiteral("MyRST="), DmyRST);
    station(QStringLiteral("HISRST="), QStringLiteral("HisRST="), DHisRST);
    row(QStringLiteral("FORCEPOLL="), [] { return QStringLiteral("FORCEPOLL=") + (ForcePoll ? QStringLiteral("TRUE") : QStringLiteral("FALSE")); });
    checkFlag(QStringLiteral("VOICEREC="), VRCB);
    checkFlag(QStringLiteral("SPOTDEL="), SpotDelCB);
    row(QStringLiteral("REVERSECONNECT="), [this, on, smallYes] { return QStringLiteral("REVERSECONNECT=") + smallYes(on(RevC)); });
    row(QStringLiteral("NETWORKED="), [smallYes] { return QStringLiteral("NETWORKED=") + smallYes(NetworkedLog != 0); });
    row(QStringLiteral("FT2000RCSERVER="), [smallYes] { return QStringLiteral("FT2000RCSERVER=") + smallYes(RemoteServerMode != 0); });
    row(QStringLiteral("FT2000RCCALL="), [] { return QStringLiteral("FT2000RCCALL=") + RemoteLoginCall; });
    row(QStringLiteral("CHATPORT="), [] { return QStringLiteral("CHATPORT=") + ChatPort; });
    row(QStringLiteral("LAGTIMEMS="), [] { return QStringLiteral("LAGTIMEMS=") + conv::Str(LagTimeMs).trimmed(); },
        [] { return QStringLiteral("LagTimeMS=") + conv::Str(LagTimeMs).trimmed(); });
    row(QStringLiteral("FT8PORT="), [] { return QStringLiteral("FT8PORT=") + Ft8Port; });
    row(QStringLiteral("FT8LOOKUP="), [] { return QStringLiteral("FT8LOOKUP=") + (Ft8QrzLookup ? QStringLiteral("yes") : QStringLiteral("no")); });
    // The password goes into the secret store; the file holds only the marker.
    row(QStringLiteral("FT2000RCPASS="), [] {
        const QString key = QStringLiteral("FT2000RCPASS=");
        if (!platform::secrets::set(kPasswordName, RemoteLoginPassword)) {
            ui::msgBox(QStringLiteral("The FT2000RC password could not be kept in the secret store ")
                       + platform::secrets::storeFile() + QStringLiteral("; it was not saved."));
            return key;
        }
        return RemoteLoginPassword.isEmpty() ? key : key + platform::secrets::marker();
    });
    checkFlag(QStringLiteral("STUTTER="), Stutter);
    checkFlag(QStringLiteral("AUTOSW="), AutoSw);
    checkFlag(QStringLiteral("OUTOFB="), OOB);
    checkFlag(QStringLiteral("CHGSKIM="), ChgSkim);
    checkFlag(QStringLiteral("AUTODELSPOTS="), AutoDSpots);
    checkFlag(QStringLiteral("UPDATECWS="), UpdateCWS);
    row(QStringLiteral("CWSHEADER="), [this] { return QStringLiteral("CWSHEADER=") + CWSHeaderbox->text(); });
    checkFlag(QStringLiteral("RTTYCR="), RTTYCRx);
    row(QStringLiteral("ANTENNA="), [this] { return QStringLiteral("ANTENNA=") + Antenna->text(); });
    row(QStringLiteral("ANTENNAHEIGHT="), [this] { return QStringLiteral("ANTENNAHEIGHT=") + AntennaHeight->text(); });
    station(QStringLiteral("GMT="), QStringLiteral("GMT="), DGMT);
    station(QStringLiteral("POWER="), QStringLiteral("Power="), DPower);
    checkFlag(QStringLiteral("SO2R="), SO2RCheck);
    checkFlag(QStringLiteral("SO2V="), SO2VCheck);
    checkFlag(QStringLiteral("NOSPACEADV="), NoSpAdv);
    checkFlag(QStringLiteral("NOPREVCHECK="), Check1);
    checkFlag(QStringLiteral("GETSERIAL="), SFromS);
    checkFlag(QStringLiteral("AUTOREFRESH="), AutoRef);
    row(QStringLiteral("REFRESHTIME="),
        [this] {
            RefreshTimeText = RefreshTime->text();
            return QStringLiteral("REFRESHTIME=") + RefreshTime->text();
        },
        [this] { return QStringLiteral("REFRESHTIME=") + RefreshTime->text(); });
    checkFlag(QStringLiteral("USEADIF="), UseADIF);
    station(QStringLiteral("FREQ="), QStringLiteral("Freq="), DFreq);
    row(QStringLiteral("RELAYPORT="), [this] { return QStringLiteral("RELAYPORT=") + RLYPort->text(); });
    for (int n = 1; n <= 9; ++n) {
        const QString pathKey = QStringLiteral("F%1=").arg(n);
        const QString titleKey = QStringLiteral("F%1TITLE=").arg(n);
        QLineEdit* pathBox = Text[size_t(n)];
        QLineEdit* titleBox = Text[size_t(n + 9)];
        row(pathKey, [pathKey, pathBox] { return pathKey + pathBox->text(); });
        row(titleKey, [titleKey, titleBox] { return titleKey + titleBox->text(); },
            [titleKey, titleBox, up] { return titleKey + up(titleBox); });
    }
    station(QStringLiteral("MODE="), QStringLiteral("Mode="), Dmode);
    row(QStringLiteral("USEDATABASE="), [this] { return QStringLiteral("USEDATABASE=") + logInUse(*this); },
        [this] { return QStringLiteral("USEDATABASE=") + logInUse(*this).toUpper(); });
    row(QStringLiteral("CWOFFSET="), [] { return QStringLiteral("CWOFFSET=") + CwOffsetText; },
        [] { return QStringLiteral("CWOFFSET=") + CwOffsetText.toUpper(); });
    row(QStringLiteral("PDOFFSET="), [] { return QStringLiteral("PDOFFSET=") + PaddleOffsetText; },
        [] { return QStringLiteral("PDOFFSET=") + PaddleOffsetText.toUpper(); });
    row(QStringLiteral("MYCALL="), [this, up] { return QStringLiteral("MYCALL=") + up(MCall); });
    station(QStringLiteral("LATITUDE="), QStringLiteral("LATITUDE="), Ltitude);
    station(QStringLiteral("LONGITUDE="), QStringLiteral("LONGITUDE="), Lgitude);
    station(QStringLiteral("ITUZONE="), QStringLiteral("ITUZONE="), ITUZone);
    station(QStringLiteral("CQZONE="), QStringLiteral("CQZONE="), CQZone);
    station(QStringLiteral("COUNTRY="), QStringLiteral("COUNTRY="), MyCountry);
    row(QStringLiteral("LICENSE="), [this] { return QStringLiteral("LICENSE=") + License->Text(); });
    station(QStringLiteral("CONTINENT="), QStringLiteral("CONTINENT="), MyCont);
    station(QStringLiteral("STATE="), QStringLiteral("STATE="), MState);
    station(QStringLiteral("SECTION="), QStringLiteral("SECTION="), MSection);
    station(QStringLiteral("FIRSTNAME="), QStringLiteral("FIRSTNAME="), FName);
    station(QStringLiteral("LASTNAME="), QStringLiteral("LASTNAME="), LName);
    station(QStringLiteral("ADDRESS1="), QStringLiteral("ADDRESS1="), Addr1);
    station(QStringLiteral("ADDRESS2="), QStringLiteral("ADDRESS2="), Addr2);
    station(QStringLiteral("ADDRESS3="), QStringLiteral("ADDRESS3="), Addr3);
    station(QStringLiteral("ADDRESS4="), QStringLiteral("ADDRESS4="), Addr4);
    station(QStringLiteral("CITY="), QStringLiteral("CITY="), CTY);
    station(QStringLiteral("ZIPCODE="), QStringLiteral("ZIPCODE="), ZP);
    station(QStringLiteral("COUNTY="), QStringLiteral("COUNTY="), Cnty);
    station(QStringLiteral("GRID="), QStringLiteral("GRID="), MGrid);
    digital(QStringLiteral("RTTYAPPNAME="), AppName, RttyAppName);
    digital(QStringLiteral("RTTYPREF="), PrefixChar, RttyPrefix);
    digital(QStringLiteral("RTTYXMT="), StartXmt, RttyStartXmt);
    digital(QStringLiteral("RTTYEND="), EndXmt, RttyEndXmt);
    digital(QStringLiteral("RTTYSUF="), SufixStr, RttySuffix);
    digital(QStringLiteral("RTTYMS="), RTime, RttyCharMs);
    stateRow(QStringLiteral("DDECHECKED="), DDECheck, UseDde);
    stateRow(QStringLiteral("SENDLOWER="), SendLower, SendLowerCase);
    digital(QStringLiteral("SPAUSE="), SPause, RttyPause);
    row(QStringLiteral("RUNCOM="), [this] { return QStringLiteral("RUNCOM=") + RunCombo->Text(); });
    row(QStringLiteral("RUNKYY="), [this, on] { return QStringLiteral("RUNKYY=") + (on(OneKey1) ? u'1' : u'2'); });
    row(QStringLiteral("SANDPKYY="), [this, on] { return QStringLiteral("SANDPKYY=") + (on(TwoKey1) ? u'1' : u'2'); });
    row(QStringLiteral("SPCOM="), [this] { return QStringLiteral("SPCOM=") + SPCombo->Text(); });
    row(QStringLiteral("DISPLAY PROMPTS="), [this, on, yes] {
        DisplayPrompts = flag(on(DisplayP));
        return QStringLiteral("DISPLAY PROMPTS=") + yes(on(DisplayP));
    });
    row(QStringLiteral("VISUALLY IMPARED="), [this, on, yes] {
        SpeechOn = SpeechSetting = flag(on(VImpared));
        return QStringLiteral("VISUALLY IMPARED=") + yes(on(VImpared));
    });
    row(QStringLiteral("AUTORST="),
        [this] {
            AutoRSTOn = AutoRstSetting = flag(AUTORST->Value() == 1);
            return QStringLiteral("AUTORST=") + conv::Str(AUTORST->Value());
        },
        [this] { return QStringLiteral("AUTORST=") + conv::Str(AUTORST->Value()); });
    stateRow(QStringLiteral("ALPHABRAVO="), AlphaBravo, PttOnOff);
    stateRow(QStringLiteral("DELAYKEYOFF="), DelayKeyOff, ::DelayKeyOff);
    row(QStringLiteral("DELAYKEYSEC="),
        [this] {
            DelayKeySeconds = conv::Val(DelaySecs->text());
            return QStringLiteral("DELAYKEYSEC=") + DelaySecs->text();
        },
        [this] { return QStringLiteral("DELAYKEYSEC=") + DelaySecs->text(); });
    row(QStringLiteral("SPOTPATH="), [this] { return QStringLiteral("SPOTPATH=") + SpotP->text(); });
    checkFlag(QStringLiteral("BRENLO="), CheckBrenlo);
    row(QStringLiteral("LPTRUNBIT="), [this] { return QStringLiteral("LPTRUNBIT=") + LPTRun->Text(); });
    row(QStringLiteral("LPTS_PBIT="), [this] { return QStringLiteral("LPTS_PBIT=") + LPTS_P->Text(); });
    row(QStringLiteral("LPTPORTSEL="), [this] { return QStringLiteral("LPTPORTSEL=") + LPTPort->Text(); });
    checkFlag(QStringLiteral("GETMASTER="), MasterCheck);
    checkFlag(QStringLiteral("SCREENSCRAPE="), ScreenScrape);
    checkFlag(QStringLiteral("MASTERQUERY="), MQuery);

    auto keys = [](std::initializer_list<const char*> list) {
        QStringList out;
        for (const char* k : list)
            out << QString::fromLatin1(k);
        return out;
    };
    QStringList fkeys;
    for (int n = 1; n <= 9; ++n)
        fkeys << QStringLiteral("F%1=").arg(n) << QStringLiteral("F%1TITLE=").arg(n);

    const QStringList copyOrder =
        keys({"MYRST=", "HISRST=", "FORCEPOLL=", "VOICEREC=", "SPOTDEL=", "REVERSECONNECT=", "NETWORKED=",
              "FT2000RCSERVER=", "FT2000RCCALL=", "CHATPORT=", "LAGTIMEMS=", "FT8PORT=", "FT8LOOKUP=",
              "FT2000RCPASS=", "STUTTER=", "AUTOSW=", "OUTOFB=", "CHGSKIM=", "AUTODELSPOTS=", "UPDATECWS=",
              "CWSHEADER=", "RTTYCR=", "ANTENNA=", "ANTENNAHEIGHT=", "GMT=", "POWER=", "SO2R=", "SO2V=",
              "NOSPACEADV=", "NOPREVCHECK=", "GETSERIAL=", "AUTOREFRESH=", "REFRESHTIME=", "USEADIF=", "FREQ=",
              "RELAYPORT="})
        + fkeys
        + keys({"MODE=", "USEDATABASE=", "CWOFFSET=", "PDOFFSET=", "MYCALL=", "LATITUDE=", "LONGITUDE=",
                "ITUZONE=", "CQZONE=", "COUNTRY=", "LICENSE=", "CONTINENT=", "STATE=", "SECTION=", "FIRSTNAME=", "LASTNAME=",
                "ADDRESS1=", "ADDRESS2=", "ADDRESS3=", "ADDRESS4=", "CITY=", "ZIPCODE=", "COUNTY=", "GRID=",
                "RTTYAPPNAME=", "RTTYPREF=", "RTTYXMT=", "RTTYEND=", "RTTYSUF=", "RTTYMS=", "DDECHECKED=",
                "SENDLOWER=", "SPAUSE=", "RUNCOM=", "RUNKYY=", "SANDPKYY=", "SPCOM=", "DISPLAY PROMPTS=",
                "VISUALLY IMPARED=", "AUTORST=", "ALPHABRAVO=", "DELAYKEYOFF=", "DELAYKEYSEC=", "SPOTPATH=",
                "BRENLO=", "SERIALPATH=", "LPTRUNBIT=", "LPTS_PBIT=", "LPTPORTSEL=", "GETMASTER=", "SCREENSCRAPE=",
                "MASTERQUERY="});
    const QStringList appendOrder =
        keys({"MYRST=", "HISRST=", "GMT=", "POWER=", "FREQ="}) + fkeys
        + keys({"MODE=", "USEDATABASE=", "CWOFFSET=", "MYCALL=", "LATITUDE=", "LONGITUDE=", "COUNTRY=", "ITUZONE=",
                "CQZONE=", "CONTINENT=", "STATE=", "SECTION=", "FIRSTNAME=", "LASTNAME=", "ADDRESS1=", "ADDRESS2=", "ADDRESS3=",
                "ADDRESS4=", "CITY=", "ZIPCODE=", "COUNTY=", "GRID=", "RTTYAPPNAME=", "RTTYPREF=", "RTTYXMT=",
                "RTTYEND=", "RTTYSUF=", "RTTYMS=", "DDECHECKED=", "SENDLOWER=", "SPAUSE=", "FORCEPOLL=",
                "DISPLAY PROMPTS=", "AUTOREFRESH=", "AUTORST=", "ALPHABRAVO=", "DELAYKEYOFF=", "DELAYKEYSEC=",
                "VISUALLY IMPARED=", "PDOFFSET=", "SPOTPATH=", "SO2R=", "SO2V=", "RUNCOM=", "SPCOM=", "GETSERIAL=",
                "USEADIF=", "LPTRUNBIT=", "LPTS_PBIT=", "LPTPORTSEL=", "GETMASTER=", "SCREENSCRAPE=",
                "MASTERQUERY=", "BRENLO=", "VOICEREC=", "SPOTDEL=", "STUTTER=", "LICENSE=", "RTTYCR=", "AUTOSW=",
                "OUTOFB=", "CHGSKIM=", "REFRESHTIME=", "RUNKYY=", "SANDPKYY=", "UPDATECWS=", "CWSHEADER=",
                "AUTODELSPOTS=", "ANTENNA=", "ANTENNAHEIGHT=", "NOSPACEADV=", "NOPREVCHECK=", "RELAYPORT=",
                "LAGTIMEMS=", "FT2000RCCALL=", "CHATPORT=", "FT8PORT=", "FT8LOOKUP=", "FT2000RCPASS=",
                "FT2000RCSERVER=", "NETWORKED=", "REVERSECONNECT="});

    std::vector<LineRule> rules;
    rules.reserve(static_cast<size_t>(copyOrder.size()));
    for (const QString& key : copyOrder) {
        auto test = [key](const QString& upper) { return settings::containsKey(upper, key); };
        auto it = rows.find(key);
        if (it == rows.end()) {
            // The real-time ADIF file's line is its owner's: only marked as met.
            rules.push_back({test, nullptr, false, key, QString()});
            continue;
        }
        auto make = it->second.inPlace;
        rules.push_back({test, [make](const QString&) { return make(); }, false, key, QString()});
    }
    std::vector<AppendLine> appends;
    appends.reserve(static_cast<size_t>(appendOrder.size()));
    for (const QString& key : appendOrder)
        appends.push_back({key, rows.at(key).appended});

    const bool saved = settings::SettingsRewrite(Kestrion::IniPath, rules, appends);
    if (saved) {
        // 7: the values that new contacts and the look-ups take.
        DefaultMyRst = DmyRST->text();
        DefaultHisRst = DHisRST->text();
        DefaultPower = DPower->text();
        OwnItuZone = ITUZone->text();
        OwnCqZone = CQZone->text();
        // A default band changed here is the band of the contacts from now
        // on; a save that leaves it as it was leaves the band the operator
        // (or the rig) set alone.
        const bands::Choice band = bands::choose(DFreq->text());
        if (!band.band.isEmpty() && DFreq->text() != bandShown_) {
            CurBand = band.band;
            CurrentFreq = band.frequency;
        }
        bandShown_ = DFreq->text();
    }
    return saved;
}
