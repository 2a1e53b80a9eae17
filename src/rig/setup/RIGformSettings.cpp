// The rig window's keys of the settings file: RIGform.InitRig reads them at
// the window's start and at each port slot selection; RIGform.SaveRig
// rewrites the rig window's own keys and loads the rig.
#include "rig/window/RIGform.h"

#include "controls/CandyButton.h"
#include "core/Kestrion.h"
#include "core/startup/SettingsFile.h"
#include "core/startup/StartupState.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "rig/setup/PortConfig.h"
#include "rig/cat/RigState.h"
#include "station/RigMemories.h"
#include "ui/Dialogs.h"

#include <QHash>
#include <cmath>
#include <functional>
#include <optional>

namespace {

// A key's handler gets the text after the key, as the line was read.
using Apply = std::function<void(const QString& value)>;

// The whole part of a number that fits 16 bits; nothing for a text that is
// no number (the key then keeps its value).
std::optional<int16_t> wholeNumber(const QString& value)
{
    if (!conv::IsNumeric(value))
        return std::nullopt;
    const double whole = std::floor(conv::Val(value));
    if (whole < -32768 || whole > 32767)
        return std::nullopt;
    return static_cast<int16_t>(whole);
}

QString settingsTwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// The rig window's own keys, as the reader and the writer name them.
const QString ForcePollKey = QStringLiteral("FORCEPOLL");
const QString RigTypeKey = QStringLiteral("RIGTYPE");
const QString ScreenColorKey = QStringLiteral("SCREENCOLOR");
const QString ScreenMeterKey = QStringLiteral("SCREENMETER");
const QString BodyColorKey = QStringLiteral("BODYCOLOR");
const QString BandRemKey = QStringLiteral("BANDREM");
const QString BandModeKey = QStringLiteral("BANDMODE");

} // namespace

void RIGform::InitRig(const QString& slot)
{
    for (size_t n = 1; n < MemFreq.size(); ++n)
        MemFreq[n] = QStringLiteral("0000");
    MemLocation = 1;
    const bool atStart = slot == QLatin1String(" ");
    // The slot whose values the port boxes and the rig name take; -1 for
    // none (the start, or a slot number that is none of 0 to 8).
    int slotNumber = -1;
    if (!atStart) {
        const double n = conv::Val(slot);
        if (n >= 0 && n <= 8 && n == std::floor(n))
            slotNumber = static_cast<int>(n);
    }

    // Every key read, by its text up to and including its "=".
    QHash<QString, Apply> keys;
    auto text = [](QString& target) { return [&target](const QString& v) { target = v; }; };
    auto trimmed = [](QString& target) { return [&target](const QString& v) { target = v.trimmed(); }; };
    for (int n = 1; n <= 100; ++n) {
        const auto i = static_cast<size_t>(n);
        keys.insert(QStringLiteral("MEMORY%1=").arg(n), text(MemFreq[i]));
        keys.insert(QStringLiteral("MEMMODE%1=").arg(n), text(MemMode[i]));
        keys.insert(QStringLiteral("MEMNOTE%1=").arg(n), text(MemNote[i]));
    }
    keys.insert(ScreenColorKey + u'=', [this](const QString& v) {
        DisplaySchemeSetting = conv::Val(v);
        DisplaySchemeActive = 0;
        ScreenM(QString());
    });
    keys.insert(ScreenMeterKey + u'=', [](const QString& v) {
        try {
            MeterFaceChoice = conv::CInt(conv::Val(v));
        } catch (const platform::RuntimeError&) {
            // Beyond 16 bits: the meter face keeps its value.
        }
    });
    keys.insert(BodyColorKey + u'=', [this](const QString& v) {
        PanelBackColor = conv::Val(v);
        SetBColor();
    });
    for (int n = 1; n <= 8; ++n) {
        const auto i = static_cast<size_t>(n);
        keys.insert(QStringLiteral("RTSON%1=").arg(n),
                    [i](const QString& v) { RigPortSlots.RtsOn[i] = conv::Val(v.left(4)) == 1; });
        keys.insert(QStringLiteral("DTRON%1=").arg(n),
                    [i](const QString& v) { RigPortSlots.DtrOn[i] = conv::Val(v.left(4)) == 1; });
    }
    keys.insert(QStringLiteral("XRIG="), trimmed(RigDef.RigName));
    keys.insert(QStringLiteral("PADDLECOM="), [](const QString& v) {
        if (const auto n = wholeNumber(v))
            PaddleComPort = *n;
    });
    keys.insert(QStringLiteral("PADDLELPT="), [](const QString& v) {
        if (const auto n = wholeNumber(v))
            PaddleKind = *n;
    });
    keys.insert(RigTypeKey + u'=', trimmed(RigDef.RigType));
    if (atStart) {
        keys.insert(QStringLiteral("RIGSPEED="), [this](const QString& v) { Rspeed->setText(v); });
        keys.insert(QStringLiteral("RIGPORT="), [this](const QString& v) {
            // Port 0 is no rig port: it stays 0, so no port is opened that
            // the operator never chose.
            Rport->setText(v);
        });
        keys.insert(QStringLiteral("RIGSTART="), text(RigStart));
        keys.insert(QStringLiteral("RIGSTOP="), [this](const QString& v) { Rstop->setText(v); });
        keys.insert(QStringLiteral("RIGNUMBER="), [this](const QString& v) {
            RigNumber = v.trimmed();
            Text8->setText(RigNumber);
        });
    }
    // The slot keys carry a blank before the slot's digit: "RIG 3=".
    for (int n = 1; n <= 8; ++n) {
        const auto i = static_cast<size_t>(n);
        keys.insert(QStringLiteral("KEYERPORT %1=").arg(n), trimmed(PortKeyerPort[i]));
        keys.insert(QStringLiteral("RIG %1=").arg(n), trimmed(RigPortSlots.Rig[i]));
        keys.insert(QStringLiteral("SPEED %1=").arg(n), trimmed(RigPortSlots.Speed[i]));
        keys.insert(QStringLiteral("STARTBIT %1=").arg(n), trimmed(RigPortSlots.StartBit[i]));
        keys.insert(QStringLiteral("STOPBIT %1=").arg(n), trimmed(RigPortSlots.StopBit[i]));
    }
    for (int n = 1; n <= 15; ++n) {
        const auto i = static_cast<size_t>(n);
        keys.insert(BandRemKey + settingsTwoDigits(n) + u'=', text(BandFreqMemory[i]));
        keys.insert(BandModeKey + settingsTwoDigits(n) + u'=', text(BandModeMemory[i]));
    }

    // A key counts only where it starts its line (after blanks and tabs), so
    // that a memory note holding "XRIG=" names no rig.
    std::vector<settings::Line> lines;
    const bool read = settings::readFile(platform::resolveCase(Kestrion::IniPath), lines);
    for (const settings::Line& line : lines) {
        if (settings::startsWithKey(line.upper, ForcePollKey)) {
            ForcePoll = line.text.trimmed().startsWith(QLatin1String("FORCEPOLL=TRUE")) ? kTrue : kFalse;
            continue;
        }
        const QString start = line.upper.trimmed();
        const qsizetype equals = start.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString key = start.left(equals + 1);
        const auto found = keys.constFind(key);
        if (found == keys.constEnd())
            continue;
        if (const auto value = settings::valueAtStart(line, key))
            (*found)(*value);
    }
    if (read) {
        markMemoriesLoaded();
        // A selected slot puts its own port values and rig in place.
        if (slotNumber >= 0) {
            const auto i = static_cast<size_t>(slotNumber);
            Rspeed->setText(RigPortSlots.Speed[i]);
            Rport->setText(slot);
            RigStart = RigPortSlots.StartBit[i];
            Rstop->setText(RigPortSlots.StopBit[i]);
            RigDef.RigName = RigPortSlots.Rig[i];
        }
    }

    applyRigName();
    const QString upperName = RigDef.RigName.trimmed().toUpper();
    Command35->setCaption(upperName == QLatin1String("JUPITER") || upperName == QLatin1String("OMNI-VII")
                              ? QStringLiteral("VOL")
                              : QStringLiteral("Gen"));
    SetRig();
    ScreenC(QString());
    ScreenM(QString());
    if (ClientMode) {
        // A client lights the slider keys its rig can switch and disables the others.
        for (size_t i = 1; i < RigDef.SONOFF.size(); ++i) {
            CandyButton* key = CandyButton1[20 + i];
            const QVariant& pair = RigDef.SONOFF[i];
            if (!conv::IsNull(pair) && pair.toString().size() > 1)
                key->setColorButtonUp(static_cast<ColorMath::OleColor>(ButtonOnColor));
            else
                key->setEnabled(false);
        }
    }
}

bool RIGform::SaveRig(const QString& rigName)
{
    if (!rigName.isEmpty())
        RigDef.RigName = rigName;

    using settings::LineRule;
    std::vector<LineRule> rules;
    // A line that starts with the key (blanks before it allowed) is replaced
    // by the key's line; `met` tells the appends that it was there.
    auto rule = [&rules](const QString& key, const QString& met, std::function<QString()> line) {
        rules.push_back({[key](const QString& upper) { return settings::startsWithKey(upper, key); },
                         [line](const QString&) { return line(); }, false, met, QString()});
    };
    auto forcePoll = [] { return QStringLiteral("FORCEPOLL=") + (ForcePoll ? QStringLiteral("TRUE") : QStringLiteral("FALSE")); };
    auto rigType = [] { return RigTypeKey + u'=' + RigDef.RigType; };
    auto screenColor = [] { return ScreenColorKey + u'=' + conv::Str(DisplaySchemeSetting); };
    auto screenMeter = [] { return ScreenMeterKey + u'=' + conv::Str(MeterFaceChoice); };
    auto bodyColor = [] { return BodyColorKey + u'=' + conv::Str(PanelBackColor); };
    rule(ForcePollKey, ForcePollKey, forcePoll);
    rule(RigTypeKey, RigTypeKey, rigType);
    rule(ScreenColorKey, ScreenColorKey, screenColor);
    rule(ScreenMeterKey, ScreenMeterKey, screenMeter);
    rule(BodyColorKey, BodyColorKey, bodyColor);
    for (int n = 1; n <= 15; ++n) {
        const auto i = static_cast<size_t>(n);
        const QString rem = BandRemKey + settingsTwoDigits(n) + u'=';
        const QString mode = BandModeKey + settingsTwoDigits(n) + u'=';
        rule(rem, BandRemKey, [rem, i] { return rem + BandFreqMemory[i]; });
        rule(mode, BandModeKey, [mode, i] { return mode + BandModeMemory[i]; });
    }

    std::vector<settings::AppendLine> appends = {
        {ForcePollKey, forcePoll},   {RigTypeKey, rigType},     {ScreenColorKey, screenColor},
        {ScreenMeterKey, screenMeter}, {BodyColorKey, bodyColor}};
    for (int n = 1; n <= 15; ++n) {
        const auto i = static_cast<size_t>(n);
        appends.push_back({BandRemKey, [n, i] { return BandRemKey + settingsTwoDigits(n) + u'=' + BandFreqMemory[i]; }});
    }
    // Appended band modes carry a blank after the "=", which the reader keeps.
    for (int n = 1; n <= 15; ++n) {
        const auto i = static_cast<size_t>(n);
        appends.push_back({BandModeKey, [n, i] { return BandModeKey + settingsTwoDigits(n) + QStringLiteral("= ") + BandModeMemory[i]; }});
    }

    if (const auto failure = settings::SettingsRewriteExisting(Kestrion::IniPath, rules, appends)) {
        ui::msgBox(QStringLiteral("Error 37 ") + *failure);
        return false;
    }
    applyRigName();
    SetRig();
    return true;
}

bool RIGform::KeepChosenRig()
{
    const QString chosen = RigDef.RigName.trimmed();
    if (chosen.isEmpty())
        return false;
    // The rig key and the key of the port slot in use name it: the next
    // start selects the slot, which loads the slot's rig.
    const double slotValue = conv::Val(Rport->text());
    const int slot = slotValue >= 1 && slotValue <= 8 && slotValue == std::floor(slotValue) ? static_cast<int>(slotValue) : 0;
    QStringList keys{QStringLiteral("XRIG=")};
    if (slot > 0) {
        keys << QStringLiteral("RIG %1=").arg(slot);
        RigPortSlots.Rig[static_cast<size_t>(slot)] = chosen;
    }
    std::vector<settings::LineRule> rules;
    std::vector<settings::AppendLine> appends;
    for (const QString& key : keys) {
        rules.push_back({[key](const QString& upper) { return settings::startsWithKey(upper, key); },
                         [key, chosen](const QString&) { return key + chosen; }, false, key, QString()});
        appends.push_back({key, [key, chosen] { return key + chosen; }});
    }
    if (const auto failure = settings::SettingsRewriteExisting(Kestrion::IniPath, rules, appends)) {
        ui::msgBox(QStringLiteral("Error 37 ") + *failure);
        return false;
    }
    return true;
}
