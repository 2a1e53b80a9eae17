// The main window's settings: the reader Kestrion.Initialize with its key
// table, and the writer Kestrion.SaveInit with its line rules.
#include "core/Kestrion.h"

#include "contest/definitions/ContestCalls.h"
#include "contest/definitions/ContestKeys.h"

#include "cluster/ClusterState.h"
#include "core/Module.h"
#include "core/startup/SetDef.h"
#include "core/startup/SettingsFile.h"
#include "core/startup/StationDefaults.h"
#include "speech/SpeechState.h"
#include "core/startup/StationSettings.h"
#include "entry/InpScreen.h"
#include "interchange/Directory.h"
#include "log/LogDatabase.h"
#include "contest/definitions/ContestState.h"
#include "modes/ModesState.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/SecretStore.h"
#include "platform/db/DatabaseErrors.h"
#include "platform/db/PostgresAddress.h"
#include "entry/MainWindowState.h"
#include "rig/setup/PortConfig.h"
#include "rig/cat/RigState.h"
#include "station/RigMemories.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QXmlStreamReader>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

constexpr const char* ProtectedKey = "FT2000RCPASS";

// One key of the main window's table: how a line is matched, the width of its
// value, and what the value sets.
struct KeyRule
{
    enum Match {
        Contains,      // the upper-cased line contains the key anywhere
        TextAnywhere,  // the upper-cased line contains the whole text (no value)
        StartsAsRead,  // the line as read begins with the key (case-sensitive)
    };
    QString key;
    int width = 255;
    Match match = Contains;
    std::function<void(Kestrion&, const QString& value, const QString& lineAsRead)> apply;
};

using Apply = std::function<void(Kestrion&, const QString&, const QString&)>;

Apply text(QString& var)
{
    return [&var](Kestrion&, const QString& v, const QString&) { var = v; };
}
Apply trimmed(QString& var)
{
    return [&var](Kestrion&, const QString& v, const QString&) { var = v.trimmed(); };
}
// A web address: an empty value keeps the program's own.
Apply addressOrDefault(QString& var)
{
    return [&var](Kestrion&, const QString& v, const QString&) {
        if (!v.trimmed().isEmpty())
            var = v.trimmed();
    };
}
// "YES" compared case-sensitively; set or cleared (the same as "cleared first").
Apply yesFlag(int16_t& var)
{
    return [&var](Kestrion&, const QString& v, const QString&) { var = v == QLatin1String("YES") ? kTrue : kFalse; };
}
Apply yesSetOnly(int16_t& var)
{
    return [&var](Kestrion&, const QString& v, const QString&) {
        if (v == QLatin1String("YES"))
            var = kTrue;
    };
}
Apply lowerYesFlag(int16_t& var)
{
    return [&var](Kestrion&, const QString& v, const QString&) { var = v == QLatin1String("yes") ? kTrue : kFalse; };
}
Apply trueWordFlag(int16_t& var)
{
    return [&var](Kestrion&, const QString& v, const QString&) {
        var = v.trimmed().toUpper() == QLatin1String("TRUE") ? kTrue : kFalse;
    };
}
// A 16-bit number: a value outside -32768 to 32767 raises error 6.
Apply number16(int16_t& var)
{
    return [&var](Kestrion&, const QString& v, const QString&) { var = conv::CInt(conv::Val(v)); };
}
Apply numberDouble(double& var)
{
    return [&var](Kestrion&, const QString& v, const QString&) { var = conv::Val(v); };
}

const std::vector<KeyRule>& keyTable()
{
    static const std::vector<KeyRule> table = [] {
        std::vector<KeyRule> t;
        auto add = [&t](const char* key, int width, Apply a, KeyRule::Match m = KeyRule::Contains) {
            t.push_back({QString::fromLatin1(key), width, m, std::move(a)});
        };
        for (int n = 1; n <= 4; ++n)
            t.push_back({QStringLiteral("MYTITLE%1=").arg(n), 255, KeyRule::Contains,
                         [n](Kestrion& k, const QString& v, const QString&) { k.myRST[n + 4]->setText(v); }});
        add("ANTENNA=", 255, text(AntennaText));
        add("ANTENNAHEIGHT=", 255, text(AntennaHeightText));
        add("DISPLAY PROMPTS=", 3, yesSetOnly(DisplayPrompts));
        add("AUTOHSCROLL1=", 4, [](Kestrion&, const QString& v, const QString&) {
            if (v == QLatin1String("TRUE"))
                AutoHScroll1 = kTrue;
        });
        add("BRENLO=", 255, yesFlag(RfRelayCompensate));
        add("AUTOREFRESH=", 255, yesFlag(AutoRefresh));
        add("REFRESHTIME=", 255, text(RefreshTimeText));
        add("VISUALLY IMPARED=", 3, [](Kestrion&, const QString& v, const QString&) {
            if (v != QLatin1String("YES"))
                return;
            SpeechOn = kTrue;
            InpScreen* entry = ui::form<InpScreen>();
            const auto on = static_cast<ColorMath::OleColor>(static_cast<int64_t>(ButtonOnColor));
            entry->TalkOnOff->setColorButtonUp(on);
            entry->Command2->setColorButtonUp(on);
            SpeechSetting = kTrue;
        });
        add("NOSPACEADV=", 255, yesSetOnly(NoSpaceAdvance));
        add("NOPREVCHECK=", 255, yesSetOnly(NoPrevCheck));
        add("USEADIF=YES", 0, [](Kestrion& k, const QString&, const QString&) {
            // Only the file name's extension changes: a dotted folder stays whole.
            RealTimeAdifFile = stationdefaults::realTimeAdifName(k.UsingDataBase->text());
            if (ui::msgBox(QStringLiteral("You are set to append records to an ADIF file named") + RealTimeAdifFile +
                               QStringLiteral(". Do you want to turn this off."),
                           ui::vbYesNo) == ui::vbYes) {
                ui::msgBox(QStringLiteral("That function is now turned off"));
                RealTimeAdifFile.clear();
            }
        }, KeyRule::TextAnywhere);
        add("USEQRZXML=", 255, [](Kestrion&, const QString& v, const QString&) {
            UseQrzXml = v.trimmed() == QLatin1String("YES") ? kTrue : kFalse;
        });
        add("HISRST=", 255, text(DefaultHisRst));
        add("MYRST=", 255, text(DefaultMyRst));
        add("PONTNAME=", 255, text(OverlaySettings.PONTNAME));
        add("SENDLF=", 10, [](Kestrion&, const QString& v, const QString&) {
            if (conv::Val(v) > 0)
                SendCROnly = kTrue;
        });
        add("AUTOSTART=", 3, [](Kestrion& k, const QString& v, const QString&) {
            AutoStartApp1 = v == QLatin1String("YES") ? kTrue : kFalse;
            if (AutoStartApp1)
                k.funcf1AS->setChecked(true);
        });
        add("AUTOSTARTFT=", 3, [](Kestrion& k, const QString& v, const QString&) {
            AutoStartApp2 = v == QLatin1String("YES") ? kTrue : kFalse;
            if (AutoStartApp2)
                k.AStartTwo->setChecked(true);
        });
        add("VOICEREC=YES", 0, [](Kestrion&, const QString&, const QString&) { VoiceRecOn = kTrue; },
            KeyRule::TextAnywhere);
        add("PONTTOP=", 255, trimmed(OverlaySettings.PONTTOP));
        add("PONTLEFT=", 255, trimmed(OverlaySettings.PONTLEFT));
        add("PONTSIZE=", 255, text(OverlaySettings.PONTSIZE));
        add("PONTTRANS=", 255, yesFlag(OverlaySettings.PONTTRANS));
        add("PONTIMAGE=", 255, text(OverlaySettings.PONTIMAGE));
        add("PONTCOLOR=", 255, text(OverlaySettings.PONTCOLOR));
        add("P1ONTNAME=", 255, text(OverlaySettings.P1ONTNAME));
        add("P1ONTTOP=", 255, trimmed(OverlaySettings.P1ONTTOP));
        add("P1ONTLEFT=", 255, trimmed(OverlaySettings.P1ONTLEFT));
        add("P1ONTSIZE=", 255, text(OverlaySettings.P1ONTSIZE));
        add("P1ONTCOLOR=", 255, text(OverlaySettings.P1ONTCOLOR));
        add("SHOWXY=", 255, yesFlag(ShowXY));
        add("SHOWWATERFALL=", 255, yesFlag(ShowWaterfall));
        add("XPADJUST=", 3, [](Kestrion&, const QString& v, const QString&) {
            if (v.toUpper() == QLatin1String("YES")) {
                KeyingPaddleFlag = 1;
                XpAdjust = kTrue;
            } else {
                KeyingPaddleFlag = 0;
            }
        });
        add("POWER=", 255, text(DefaultPower));
        add("LAGTIMEMS=", 10, numberDouble(LagTimeMs));
        add("FREQ=", 255, text(CurBand));
        add("MODE=", 255, text(DefaultMode));
        add("SO2R=", 255, yesFlag(So2rMode));
        add("SO2V=", 255, yesFlag(So2vMode));
        add("SPOTDEL=", 255, yesFlag(PromptSpotDelete));
        add("REVERSECONNECT=", 3, lowerYesFlag(ReverseConnect));
        add("FT2000RCSERVER=", 3, lowerYesFlag(RemoteServerMode));
        add("NETWORKED=", 255, [](Kestrion&, const QString&, const QString& line) {
            NetworkedLog = line.contains(QLatin1String("NETWORKED=yes")) ? kTrue : kFalse;
        });
        add("FT2000RCCALL=", 100, text(RemoteLoginCall));
        add("CHATPORT=", 100, text(ChatPort));
        add("REMAUDPATH=", 255, trimmed(RemoteAudioClientPath));
        add("FT8PORT=", 100, text(Ft8Port));
        add("FT8LOOKUP=", 3, [](Kestrion&, const QString&, const QString& line) {
            const QString upper = line.toUpper();
            const QString key = QStringLiteral("FT8LOOKUP=");
            Ft8QrzLookup = upper.mid(key.size(), 3) == QLatin1String("YES") ? kTrue : kFalse;
        });
        add("FT2000RCPASS=", 100, [](Kestrion&, const QString& v, const QString&) {
            RemoteLoginPassword = v == platform::secrets::marker()
                                      ? platform::secrets::get(QString::fromLatin1(ProtectedKey))
                                      : v;
        });
        add("STUTTER=", 255, yesFlag(StutterFix));
        add("AUTOSW=", 255, yesFlag(AutoSwitchSandP));
        add("OUTOFB=", 255, yesFlag(NotifyOutOfBand));
        add("RTTYCR=", 255, yesFlag(RttyCrAfterPick));
        add("GETMASTER=", 255, yesFlag(PracticeFromMaster));
        add("GETSERIAL=", 255, [](Kestrion& k, const QString& v, const QString&) {
            k.Label18[1]->hide();
            k.Command11[7]->hide();
            MultiUserLog = kFalse;
            if (v == QLatin1String("YES")) {
                MultiUserLog = kTrue;
                k.Label18[1]->show();
                k.Command11[7]->show();
            }
        });
        add("WINKEY1=", 255, number16(WinKeyKey1Port));
        add("WINKEY2=", 255, number16(WinKeyKey2Port));
        add("RUNCOM=", 255, text(RunComPort));
        add("KYMODX=", 255, trimmed(WinKeyMode));
        add("SIDETONE=", 255, trimmed(WinKeySideTone));
        add("AUTORST=", 4, [](Kestrion&, const QString& v, const QString&) {
            const bool on = conv::CInt(conv::Val(v)) == 1;
            AutoRSTOn = on ? kTrue : kFalse;
            AutoRstSetting = on ? kTrue : kFalse;
        });
        add("KEYINGCOMPX=", 255, trimmed(WinKeyComp));
        add("PTTLEADTIME=", 255, trimmed(WinKeyPttLead));
        add("PTTTAILTIME=", 255, trimmed(WinKeyPttTail));
        add("PREVCONTEST=", 255, trimmed(PrevContest));
        add("PREVSETUP=", 255, trimmed(PrevSetup));
        add("SIDETONE2=", 4, trueWordFlag(WinKey2Sidetone));
        add("PADONLYSIDE=", 4, trueWordFlag(WinKey2PaddleOnlySidetone));
        add("REVPADDLE=", 4, trueWordFlag(WinKeyReversePaddle));
        add("PRACTICESPEED=", 100, text(PracticeSpeedText));
        add("PIN5=", 255, trimmed(WinKeyPin5));
        add("LPTRUNBIT=", 255, number16(LptRunBit));
        add("LPTPORTSEL=", 255, number16(LptPort));
        add("SPCOM=", 255, text(SandPComPort));
        add("USEDATABASE=", 1024, [](Kestrion& k, const QString& v, const QString&) {
            k.UsingDataBase->setText(v);
            k.LogNameCheck();
        });
        add("CWOFFSET=", 255, [](Kestrion&, const QString& v, const QString&) {
            CwOffset = conv::CInt(conv::Val(v));
            CwOffsetText = conv::Str(CwOffset);
        });
        for (int n = 1; n <= 8; ++n)
            t.push_back({QStringLiteral("ZEROBEAT%1=").arg(n), 255, KeyRule::Contains,
                         [n](Kestrion&, const QString& v, const QString&) { ZeroBeat[static_cast<size_t>(n)] = v; }});
        add("PDOFFSET=", 255, [](Kestrion&, const QString& v, const QString&) {
            PaddleOffset = conv::CInt(conv::Val(v));
            PaddleOffsetText = conv::Str(PaddleOffset);
        });
        add("MYCALL=", 255, text(OwnCall));
        add("LICENSE=", 255, text(LicenseClass));
        add("LATITUDE=", 255, text(OwnLatitude));
        add("LONGITUDE=", 255, [](Kestrion&, const QString& v, const QString&) {
            // The bearing routines count west as positive.
            if (!v.contains(u'-'))
                OwnLongitudeWest = QStringLiteral("-") + v.trimmed();
            else
                OwnLongitudeWest = conv::Mid(v, 2, 5);
        });
        add("ITUZONE=", 255, text(OwnItuZone));
        add("CQZONE=", 255, text(OwnCqZone));
        add("CONTINENT=", 255, text(MyContinent));
        add("STATE=", 255, text(OwnState));
        add("SECTION=", 255, text(OwnSection));
        add("FIRSTNAME=", 255, text(OwnFirstName));
        add("LASTNAME=", 255, text(OwnLastName));
        add("ADDRESS1=", 255, text(OwnAddress1));
        add("ADDRESS2=", 255, text(OwnAddress2));
        add("ADDRESS3=", 255, text(OwnAddress3));
        add("ADDRESS4=", 255, text(OwnAddress4));
        add("CITY=", 255, text(OwnCity));
        add("ZIPCODE=", 255, text(OwnZipCode));
        add("COUNTY=", 255, text(OwnCounty));
        add("GRID=", 255, text(OwnGrid));
        add("RTTYAPPNAME=", 255, text(RttyAppName));
        add("RTTYPREF=", 255, text(RttyPrefix));
        add("RTTYXMT=", 255, text(RttyStartXmt));
        add("RTTYEND=", 255, text(RttyEndXmt));
        add("RTTYSUF=", 255, text(RttySuffix));
        add("RTTYMS=", 255, text(RttyCharMs));
        add("DDECHECKED=", 255, number16(UseDde));
        add("DELAYKEYOFF=", 255, number16(DelayKeyOff));
        add("DELAYKEYSEC=", 255, numberDouble(DelayKeySeconds));
        add("SENDLOWER=", 255, number16(SendLowerCase));
        add("SPEED=", 255, text(RttyPause), KeyRule::StartsAsRead);
        // The version file's server (the program maker's web server).
        add("UPDATESERVER=", 255, trimmed(UpdateServer));
        add("TEXTEDITOR=", 255, trimmed(TextEditorProgram));
        add("TQSLPROGRAM=", 255, trimmed(TqslProgram));
        // Web pages of the menus and the call-book service.
        add("REVERSEBEACON=", 255, addressOrDefault(ReverseBeaconAddress));
        add("PROBLEMREPORT=", 255, addressOrDefault(ProblemReportAddress));
        add("CALLBOOKSERVICE=", 255, addressOrDefault(CallbookServiceAddress));
        // The contest keys: texts that contests named after a person or a
        // station carry in their names.
        for (const contestkeys::KeySetting& k : contestkeys::keySettings())
            add(k.line, 255, [value = k.value](Kestrion&, const QString& v, const QString&) {
                contestkeys::setKey(*value, v);
            });
        // The contests' stations that change every year.
        for (const contestcalls::CallSetting& c : contestcalls::callSettings())
            add(c.line, 255, [&c](Kestrion&, const QString& v, const QString&) { contestcalls::setCalls(c, v); });
        return t;
    }();
    return table;
}

// Finds the keys of the table that a line holds, in the table's order: the
// keys found anywhere through one index, and the keys read only from the
// start of the line as read.
class KeyIndex
{
public:
    KeyIndex() : index_(containedKeys(rule_))
    {
        const auto& table = keyTable();
        for (size_t i = 0; i < table.size(); ++i)
            if (table[i].match == KeyRule::StartsAsRead)
                startKeys_.push_back(static_cast<int>(i));
    }
    void find(const QString& line, const QString& upper, std::vector<int>& out) const
    {
        index_.find(upper, found_);
        out.clear();
        for (int k : found_)
            out.push_back(rule_[static_cast<size_t>(k)]);
        const auto& table = keyTable();
        for (int i : startKeys_)
            if (line.startsWith(table[static_cast<size_t>(i)].key))
                out.push_back(i);
        // Every test runs once a line, in the order of the table.
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }

private:
    // The keys found anywhere in a line, with the table position of each.
    static QStringList containedKeys(std::vector<int>& rule)
    {
        QStringList keys;
        const auto& table = keyTable();
        for (size_t i = 0; i < table.size(); ++i) {
            if (table[i].match == KeyRule::StartsAsRead)
                continue;
            keys << table[i].key;
            rule.push_back(static_cast<int>(i));
        }
        return keys;
    }
    std::vector<int> rule_;
    settings::KeyIndex index_;
    std::vector<int> startKeys_;
    mutable std::vector<int> found_;
};

const KeyIndex& keyIndex()
{
    static const KeyIndex index;
    return index;
}

} // namespace

void Kestrion::Initialize(const QString& mode)
{
    // 2: the callbook service's key.
    try {
        QFile xml(platform::resolveCase(QStringLiteral("QRZKEY.XML")));
        if (xml.exists() && xml.open(QIODevice::ReadOnly)) {
            // The text of the first element named Key anywhere in the answer.
            QXmlStreamReader reader(&xml);
            while (!reader.atEnd()) {
                if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("Key")) {
                    const QString key = reader.readElementText(QXmlStreamReader::IncludeChildElements);
                    if (!reader.hasError())
                        QrzKey = key;
                    break;
                }
            }
        }
    } catch (const std::exception&) {
    }
    // 3: the station defaults window keeps the PTT setting; here it is 1.
    PttOnOff = 1;
    // 4: the contest pointer file.
    if (mode != QLatin1String("SPEED") && !platform::existsNoCase(QStringLiteral("CONTEST.SET")))
        platform::writeFileAtomic(QStringLiteral("CONTEST.SET"), QByteArrayLiteral("CQ 160 Meter Contest\r\n"));

    // 5 to 7: every key of the table on every line.
    QStringList lines;
    if (!platform::readLines(IniPath, lines)) {
        InitializeFailure();
        return;
    }
    try {
        const KeyIndex& index = keyIndex();
        std::vector<int> matched;
        QString upper;
        for (const QString& line : lines) {
            settings::upperInto(line, upper);
            index.find(line, upper, matched);
            for (int i : matched) {
                const KeyRule& rule = keyTable()[static_cast<size_t>(i)];
                const QString value = rule.match == KeyRule::TextAnywhere ? QString() : line.mid(rule.key.size(), rule.width);
                try {
                    rule.apply(*this, value, line);
                } catch (const platform::RuntimeError&) {
                    // A value that does not fit its variable: only this key is skipped.
                }
                if (ProgramEnded)
                    return;
            }
        }
        RememberSettingsRead(lines, false);
        // 8: no call sign, no station: the set-up window.
        if (OwnCall.isEmpty()) {
            if (!Module::IsFormVisible<SetDef>()) {
                MessageText = QStringLiteral("Please complete the setup screen.");
                SpeechEcho(MessageText);
                ui::msgBox(MessageText);
            }
            ui::form<SetDef>()->Show();
            return;
        }
        // 9. The zone points table serves only the contest that scores zone
        // pairs; loading that contest reads it too.
        if (!OwnCqZone.isEmpty() && UseCQTable)
            LoadZoneRow();
        // Without a log named the box stays empty: the start-up has the
        // operator choose a log of the own (the shipped blank log is never
        // taken for one).
    } catch (const std::exception&) {
        InitializeFailure();
    }
}

void Kestrion::InitializeFailure()
{
    if (!Module::IsFormVisible<SetDef>()) {
        MessageText = QStringLiteral("Data base not found. Please complete the \rfollowing setup screen.");
        SpeechEcho(MessageText);
        ui::msgBox(MessageText);
    }
    ui::form<SetDef>()->Show();
}

namespace {

// The fields of a comma-separated file read one after another across its
// lines, a field in double quotes kept whole.
QStringList csvFields(const QStringList& lines)
{
    QStringList fields;
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        QString field;
        bool quoted = false;
        bool wasQuoted = false;
        for (QChar c : line) {
            if (c == u'"') {
                quoted = !quoted;
                wasQuoted = true;
            } else if (c == u',' && !quoted) {
                fields << (wasQuoted ? field : field.trimmed());
                field.clear();
                wasQuoted = false;
            } else {
                field += c;
            }
        }
        fields << (wasQuoted ? field : field.trimmed());
    }
    return fields;
}

} // namespace

void Kestrion::LoadZoneRow()
{
    auto tell = [this](const QString& text) {
        if (zoneTableTold_)
            return;
        zoneTableTold_ = true;
        MessageText = text;
        SpeechEcho(MessageText);
        ui::msgBox(MessageText);
    };
    const QString file = QStringLiteral("CQZONE.CSV");
    if (!platform::existsNoCase(file)) {
        tell(QStringLiteral("Could not find CQZONE.CSV"));
        return;
    }
    QStringList lines;
    platform::readLines(file, lines);
    const QStringList fields = csvFields(lines);
    constexpr int RecordFields = 42;
    for (qsizetype at = 0;; at += RecordFields) {
        if (at >= fields.size()) {
            tell(QStringLiteral("Could not find your zone in the CQZONE.CSV file."));
            for (int z = 1; z <= 40; ++z)
                CqZonePoints[static_cast<size_t>(z)].clear();
            return;
        }
        if (at + RecordFields > fields.size())
            throw platform::RuntimeError(platform::err::InputPastEnd, QStringLiteral("Input past end of file"));
        for (int z = 1; z <= 40; ++z)
            CqZonePoints[static_cast<size_t>(z)] = fields[at + 1 + z];
        if (conv::Val(fields[at + 1]) == conv::Val(OwnCqZone))
            return;
    }
}

bool Kestrion::NoOwnLog(const QString& logText)
{
    const QString name = logText.trimmed();
    return name.isEmpty() || QFileInfo(name).fileName().compare(QStringLiteral("BLANK.LG"), Qt::CaseInsensitive) == 0;
}

void Kestrion::ChooseOwnLog()
{
    // The offer: the own call's letters and digits.
    QString offer;
    for (QChar c : OwnCall.toUpper())
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            offer += c;
    if (offer.isEmpty())
        offer = QStringLiteral("QVKLOG");
    const QString typed = ui::inputBox(QStringLiteral("No log of your own is chosen yet. Name the log your contacts go "
                                                      "into (letters, digits and blanks), or take the name offered."),
                                       QStringLiteral("Choose a log"), offer);
    std::optional<QString> name = logdb::logFileName(typed.trimmed().isEmpty() ? offer : typed.trimmed());
    if (!name || NoOwnLog(*name)) {
        name = logdb::logFileName(offer);
        ui::msgBox(QStringLiteral("A log name may hold only letters, digits and blanks. Your contacts go into the "
                                  "log ")
                   + *name + QStringLiteral("."));
    }
    const bool onServer = platform::pg::isServerAddress(*name);
    try {
        if (onServer || !QFileInfo::exists(platform::resolveCase(*name)))
            logdb::createLog(*name);
    } catch (const platform::RuntimeError& e) {
        // A log another station keeps at the address is joined: it is
        // opened, not made.
        if (!(onServer && e.number() == platform::dberr::DatabaseExists))
            ui::msgBox(QStringLiteral("The log ") + *name + QStringLiteral(" could not be made: ") + e.description());
    }
    UsingDataBase->setText(*name);
}

void Kestrion::LogNameCheck()
{
    // A log the operator has already chosen for this missing name, at this
    // start, is not asked for again.
    if (!missingLogName_.isEmpty() && UsingDataBase->text() == missingLogName_)
        UsingDataBase->setText(chosenForMissingLog_);
    const QString name = UsingDataBase->text();
    // A log on a server is no file: it is reached when the log is opened,
    // and a server that does not answer is said then.
    if (name.isEmpty() || platform::pg::isServerAddress(name) || platform::existsNoCase(name))
        return;
    if (platform::existsNoCase(QStringLiteral("Blankxxxx.lg"))) {
        UsingDataBase->setText(QStringLiteral("Blank.lg"));
        return;
    }
    ui::msgBox(name + QStringLiteral(" not found. Please select a different log."));
    LogChoiceAtStart = kTrue;
    ui::form<Directory>()->Show();
    const QString remembered = UsingDataBase->text();
    for (int count = 0;;) {
        if (UsingDataBase->text() != remembered) {
            missingLogName_ = remembered;
            chosenForMissingLog_ = UsingDataBase->text();
            return;
        }
        if (++count >= 20) {
            ui::msgBox(QStringLiteral("Can not proceed with this file name. Closing QVK"));
            // Every end after the run marker goes through the shutdown; during
            // start-up it stops after deleting the marker.
            if (loadRunning_) {
                AbortStartup(ExitNoLog);
            } else {
                exitCode_ = ExitNoLog;
                ui::unload(this);
            }
            return;
        }
        ui::DoEvents();
        ui::PauseWithEvents(1);
    }
}

namespace {

// The keys that SaveInit writes with a value, and the text each is given
// after the key. The CW speed and the character gap are taken from the file
// by the rig settings' reading (InitRig), not by Initialize: they are read
// when that reading has put them on their sliders.
struct SavedKey
{
    QString key;
    std::function<QString(Kestrion&)> value;
    bool readByInitRig = false;
};

const std::vector<SavedKey>& savedKeys()
{
    static const std::vector<SavedKey> keys = [] {
        auto yes = [](bool on) { return settings::yesNo(on); };
        std::vector<SavedKey> k;
        k.push_back({QStringLiteral("CWSPEED="), [](Kestrion& w) { return conv::Str(w.VScroll2->Value()); }, true});
        k.push_back({QStringLiteral("USEADIF="), [yes](Kestrion&) { return yes(!RealTimeAdifFile.isEmpty()); }});
        for (int n = 1; n <= 4; ++n)
            k.push_back({QStringLiteral("MYTITLE%1=").arg(n), [n](Kestrion& w) { return w.myRST[n + 4]->text(); }});
        k.push_back({QStringLiteral("SHOWXY="), [yes](Kestrion&) { return yes(ShowXY); }});
        k.push_back({QStringLiteral("SHOWWATERFALL="), [yes](Kestrion&) { return yes(ShowWaterfall); }});
        k.push_back({QStringLiteral("PREVCONTEST="), [](Kestrion&) { return PrevContest; }});
        k.push_back({QStringLiteral("PREVSETUP="), [](Kestrion&) { return PrevSetup; }});
        k.push_back({QStringLiteral("CWGAP="), [](Kestrion& w) { return conv::Str(w.VScroll4->Value()); }, true});
        k.push_back({QStringLiteral("AUTOSTART="), [yes](Kestrion&) { return yes(AutoStartApp1 == kTrue); }});
        k.push_back({QStringLiteral("AUTOSTARTFT="), [yes](Kestrion&) { return yes(AutoStartApp2 == kTrue); }});
        k.push_back({QStringLiteral("INVERT="), [](Kestrion&) { return conv::Str(KeyerInvert); }});
        for (int n = 1; n <= 8; ++n)
            k.push_back({QStringLiteral("ZEROBEAT%1=").arg(n), [n](Kestrion&) { return ZeroBeat[static_cast<size_t>(n)]; }});
        k.push_back({QStringLiteral("USEDATABASE="), [](Kestrion& w) { return w.UsingDataBase->text(); }});
        k.push_back({QStringLiteral("CWOFFSET="), [](Kestrion&) { return CwOffsetText; }});
        k.push_back({QStringLiteral("PDOFFSET="), [](Kestrion&) { return PaddleOffsetText; }});
        return k;
    }();
    return keys;
}

const SavedKey& savedKey(const QString& key)
{
    for (const SavedKey& k : savedKeys())
        if (k.key == key)
            return k;
    throw std::logic_error("not a key that SaveInit writes");
}

// MEMORYn=, MEMMODEn= or MEMNOTEn= (n from 1 to 100) anywhere in an
// upper-cased line, not as the tail of a longer key word; 0 when none.
int memorySlotIn(const QString& upper)
{
    for (qsizetype at = upper.indexOf(QLatin1String("MEM")); at >= 0; at = upper.indexOf(QLatin1String("MEM"), at + 1)) {
        if (at > 0 && (upper[at - 1].isLetterOrNumber() || upper[at - 1] == u'_'))
            continue;
        const QStringView rest = QStringView(upper).mid(at);
        qsizetype pos = 0;
        for (const char* word : {"MEMORY", "MEMMODE", "MEMNOTE"})
            if (rest.startsWith(QLatin1String(word)))
                pos = static_cast<qsizetype>(qstrlen(word));
        if (pos == 0)
            continue;
        int n = 0;
        qsizetype digits = 0;
        for (; pos < rest.size() && rest[pos].isDigit() && digits < 4; ++pos, ++digits)
            n = n * 10 + rest[pos].digitValue();
        if (digits > 0 && pos < rest.size() && rest[pos] == u'=' && n >= 1 && n <= 100)
            return n;
    }
    return 0;
}

} // namespace

void Kestrion::RememberSettingsBaseline()
{
    settingsBaseline_.clear();
    for (const SavedKey& k : savedKeys())
        settingsBaseline_[k.key] = k.value(*this);
}

void Kestrion::RememberSettingsRead(const QStringList& lines, bool rigKeys)
{
    QStringList keys;
    for (const SavedKey& k : savedKeys())
        if (k.readByInitRig == rigKeys)
            keys << k.key;
    const settings::KeyIndex index(keys);
    std::vector<int> found;
    QString upper;
    for (const QString& line : lines) {
        settings::upperInto(line, upper);
        index.find(upper, found);
        for (int i : found)
            if (settings::containsKey(upper, keys[i]))
                settingsRead_.insert(keys[i]);
    }
}

bool Kestrion::SettingWritten(const QString& key)
{
    if (settingsRead_.count(key))
        return true;
    const auto base = settingsBaseline_.find(key);
    return base != settingsBaseline_.end() && savedKey(key).value(*this) != base->second;
}

void Kestrion::SaveInit(const QString& text)
{
    (void)text;
    using settings::AppendLine;
    using settings::LineRule;
    // Only the keys read from the file in this run, or changed in it, are
    // written: a value that was never read (a start that ended early) must
    // not overwrite the operator's setting with the window's default.
    // Each key's line is the line that holds it anywhere, as the readers find
    // it, so what was read is what is rewritten.
    auto replaceWith = [this](const QString& k) {
        return [this, k](const QString&) { return k + savedKey(k).value(*this); };
    };
    std::vector<LineRule> rules;
    auto rule = [&](const QString& k, std::function<QString(const QString&)> replace, const QString& met) {
        if (SettingWritten(k))
            rules.push_back({nullptr, std::move(replace), false, met, k});
    };
    rules.push_back({nullptr, nullptr, true, {}, QStringLiteral("KYMODE=")});
    rule(QStringLiteral("CWSPEED="), replaceWith(QStringLiteral("CWSPEED=")), QStringLiteral("CWSPEED"));
    rule(QStringLiteral("USEADIF="), replaceWith(QStringLiteral("USEADIF=")), QStringLiteral("USEADIF"));
    for (int n = 1; n <= 4; ++n) {
        const QString k = QStringLiteral("MYTITLE%1=").arg(n);
        rule(k,
             [this, k, n](const QString& current) {
                 const QString title = myRST[n + 4]->text();
                 return title.isEmpty() ? current : k + title;
             },
             k);
    }
    rule(QStringLiteral("SHOWXY="), replaceWith(QStringLiteral("SHOWXY=")), QStringLiteral("SHOWXY"));
    rule(QStringLiteral("SHOWWATERFALL="), replaceWith(QStringLiteral("SHOWWATERFALL=")), QStringLiteral("SHOWWATERFALL"));
    rule(QStringLiteral("PREVCONTEST="), replaceWith(QStringLiteral("PREVCONTEST=")), QStringLiteral("PREVCONTEST"));
    rule(QStringLiteral("PREVSETUP="), replaceWith(QStringLiteral("PREVSETUP=")), QStringLiteral("PREVSETUP"));
    rule(QStringLiteral("CWGAP="), replaceWith(QStringLiteral("CWGAP=")), QStringLiteral("CWGAP"));
    rule(QStringLiteral("AUTOSTART="), replaceWith(QStringLiteral("AUTOSTART=")), QStringLiteral("AUTOSTART"));
    rule(QStringLiteral("AUTOSTARTFT="), replaceWith(QStringLiteral("AUTOSTARTFT=")), QStringLiteral("AUTOSTARTFT"));
    rule(QStringLiteral("INVERT="), replaceWith(QStringLiteral("INVERT=")), QStringLiteral("INVERT"));
    for (int n = 1; n <= 8; ++n) {
        const QString k = QStringLiteral("ZEROBEAT%1=").arg(n);
        rule(k, replaceWith(k), k);
    }
    rule(QStringLiteral("USEDATABASE="), replaceWith(QStringLiteral("USEDATABASE=")), QStringLiteral("USEDATABASE"));
    // Replaced where it stands, never added: the station defaults window adds it.
    rule(QStringLiteral("CWOFFSET="), replaceWith(QStringLiteral("CWOFFSET=")), {});
    rule(QStringLiteral("PDOFFSET="), replaceWith(QStringLiteral("PDOFFSET=")), QStringLiteral("PDOFFSET"));
    // The frequency memories: only slots loaded or changed in this session
    // are rewritten (at the end of the file); the others stay as they are.
    rules.push_back({[](const QString& upper) {
                         const int n = memorySlotIn(upper);
                         return n != 0 && MemKnown[static_cast<size_t>(n)];
                     },
                     nullptr, true, {}, {}});
    // A log-in password that an older file holds in the clear goes into the
    // per-user secret store.
    const QString protectedKey = QString::fromLatin1(ProtectedKey) + u'=';
    rules.push_back({[protectedKey](const QString& upper) {
                         const QString rest = upper.mid(protectedKey.size());
                         return !rest.isEmpty() && rest != platform::secrets::marker().toUpper();
                     },
                     [protectedKey](const QString& current) {
                         if (!platform::secrets::set(QString::fromLatin1(ProtectedKey), current.mid(protectedKey.size())))
                             return current;
                         return protectedKey + platform::secrets::marker();
                     },
                     false, {}, protectedKey});

    std::vector<AppendLine> appends;
    auto append = [&](const QString& k, const QString& met) {
        if (SettingWritten(k))
            appends.push_back({met, [this, k] { return k + savedKey(k).value(*this); }});
    };
    append(QStringLiteral("USEDATABASE="), QStringLiteral("USEDATABASE"));
    append(QStringLiteral("INVERT="), QStringLiteral("INVERT"));
    for (int n = 1; n <= 8; ++n) {
        const QString k = QStringLiteral("ZEROBEAT%1=").arg(n);
        append(k, k);
    }
    append(QStringLiteral("SHOWXY="), QStringLiteral("SHOWXY"));
    append(QStringLiteral("SHOWWATERFALL="), QStringLiteral("SHOWWATERFALL"));
    append(QStringLiteral("CWSPEED="), QStringLiteral("CWSPEED"));
    append(QStringLiteral("CWGAP="), QStringLiteral("CWGAP"));
    for (int n = 1; n <= 4; ++n) {
        const QString k = QStringLiteral("MYTITLE%1=").arg(n);
        append(k, k);
    }
    append(QStringLiteral("USEADIF="), QStringLiteral("USEADIF"));
    append(QStringLiteral("PREVCONTEST="), QStringLiteral("PREVCONTEST"));
    append(QStringLiteral("PREVSETUP="), QStringLiteral("PREVSETUP"));
    append(QStringLiteral("PDOFFSET="), QStringLiteral("PDOFFSET"));
    // Memory lines of the known slots: MEMORY, then MEMMODE, then MEMNOTE.
    const struct
    {
        const char* word;
        const std::array<QString, 101>* values;
    } families[] = {{"MEMORY", &MemFreq}, {"MEMMODE", &MemMode}, {"MEMNOTE", &MemNote}};
    std::vector<QString> memoryLines;
    for (const auto& family : families)
        for (size_t n = 1; n <= 100; ++n)
            if (MemKnown[n])
                memoryLines.push_back(QString::fromLatin1(family.word) + QString::number(n) + u'=' + (*family.values)[n]);
    for (const QString& m : memoryLines)
        appends.push_back({QString(), [m] { return m; }});
    append(QStringLiteral("AUTOSTART="), QStringLiteral("AUTOSTART"));
    append(QStringLiteral("AUTOSTARTFT="), QStringLiteral("AUTOSTARTFT"));

    settings::SettingsRewrite(IniPath, rules, appends);
}
