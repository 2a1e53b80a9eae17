#include "decoder/DecoderFiles.h"

#include "decoder/DecoderState.h"
#include "decoder/RigForm.h"
#include "decoder/RigSpeedF.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "platform/SettingsReader.h"

#include <QButtonGroup>
#include <QFile>
#include <QRadioButton>
#include <cmath>
#include <optional>

namespace quenodel {

namespace {

// The integer part of a number: rounded down; nothing for a text that is no
// number or lies outside 16 bits.
std::optional<int> integerPart(const QString& value)
{
    if (!conv::IsNumeric(value))
        return std::nullopt;
    const double v = std::floor(conv::Val(value));
    if (v < -32768 || v > 32767)
        return std::nullopt;
    return static_cast<int>(v);
}

// The number a text begins with, 0 when it begins with none; nothing outside 16 bits.
std::optional<int> leadingNumber(const QString& value)
{
    const double v = conv::Val(value);
    if (!(std::abs(v) < 32767.5))
        return std::nullopt;
    return conv::CInt(v);
}

// TRUE, FALSE, or a number (true unless 0); nothing for any other text.
std::optional<bool> truthValue(const QString& value)
{
    const QString t = value.trimmed();
    if (t == QLatin1String("TRUE"))
        return true;
    if (t == QLatin1String("FALSE"))
        return false;
    if (conv::IsNumeric(t))
        return conv::Val(t) != 0;
    return std::nullopt;
}

RigSpeedF* config() { return ui::form<RigSpeedF>(); }
RigForm* rig() { return ui::form<RigForm>(); }
CommForm* packet() { return ui::form<CommForm>(); }
AntContF* antenna() { return ui::form<AntContF>(); }

// A beverage-port button chosen or let go by a truth value.
bool beverage(const QString& v, int option)
{
    const auto b = truthValue(v);
    if (!b)
        return false;
    QRadioButton* button = config()->Option[static_cast<size_t>(option)];
    if (*b) {
        RigSpeedF::choose(button);
    } else if (button->isChecked()) {
        ui::uncheck(button);
    }
    return true;
}

#define BOX_KEY(box) [](const QString& v, int) { box->setText(v); return true; }
#define CHECK_KEY(box) [](const QString& v, int) { config()->box->setValue(v == QLatin1String("TRUE") ? 1 : 0); return true; }

std::vector<SettingKey> makeKeys()
{
    std::vector<SettingKey> k = {
        {QStringLiteral("COMMSPEED="), 255, false, BOX_KEY(packet()->Cspeed), 0},
        {QStringLiteral("COMMPORT="), 255, false, BOX_KEY(packet()->Cport), 0},
        {QStringLiteral("ANTSPEED="), 255, false, BOX_KEY(antenna()->Rspeed), 0},
        {QStringLiteral("ANTPORT="), 255, false, BOX_KEY(antenna()->Rport), 0},
        {QStringLiteral("ANTSTART="), 255, false, BOX_KEY(antenna()->Rstart), 0},
        {QStringLiteral("ANTSTOP="), 255, false, BOX_KEY(antenna()->RStop), 0},
        {QStringLiteral("ANTLPT1="), 10, false, [](const QString& v, int) { return beverage(v, 16); }, 0},
        {QStringLiteral("XPADJUST="), 3, false,
         [](const QString& v, int) {
             if (v == QLatin1String("YES"))
                 config()->ADJCW->setValue(1);
             return true;
         },
         0},
        {QStringLiteral("ANTLPT2="), 10, false, [](const QString& v, int) { return beverage(v, 17); }, 0},
        {QStringLiteral("RIGSPEED="), 255, false, BOX_KEY(rig()->Rspeed), 0},
        {QStringLiteral("RIGPORT="), 255, false, BOX_KEY(rig()->Rport), 0},
        {QStringLiteral("RIGSTART="), 255, false, BOX_KEY(rig()->Rstart), 0},
        {QStringLiteral("RIGSTOP="), 255, false, BOX_KEY(rig()->RStop), 0},
        {QStringLiteral("RIGNUMBER="), 255, true,
         [](const QString& v, int) {
             Setup.RigNumber = v;
             if (v.size() == 1 && v[0] >= u'1' && v[0] <= u'7')
                 rig()->markRig(v[0].unicode() - u'0');
             return true;
         },
         0},
        {QStringLiteral("PADDLECOM="), 5, false,
         [](const QString& v, int) {
             const auto n = integerPart(v);
             return n && config()->loadPaddleCom(static_cast<int16_t>(*n));
         },
         0},
        {QStringLiteral("PADDLELPT="), 5, false,
         [](const QString& v, int) {
             const auto n = integerPart(v);
             // Only a button the group has.
             if (!n || *n < 0 || *n > 2)
                 return false;
             Setup.PaddleLpt = static_cast<int16_t>(*n);
             RigSpeedF::choose(config()->Option18[static_cast<size_t>(*n)]);
             return true;
         },
         0},
        {QStringLiteral("XRIG="), 255, true, [](const QString& v, int) { return config()->loadRigName(v); }, 0},
        {QStringLiteral("KYMODX="), 255, true, BOX_KEY(config()->KEYMODEx), 0},
        {QStringLiteral("SIDETONE="), 255, true, BOX_KEY(config()->SideToneF), 0},
        {QStringLiteral("HANGTIME="), 255, true, BOX_KEY(config()->HangTimex), 0},
        {QStringLiteral("KEYINGCOMPX="), 255, true, BOX_KEY(config()->KeyingCompx), 0},
        {QStringLiteral("XLEADTIME="), 255, true, BOX_KEY(config()->LeadTimex), 0},
        {QStringLiteral("XTAILTIME="), 255, true, BOX_KEY(config()->TailTimex), 0},
        {QStringLiteral("PTTLEADTIME="), 255, true,
         [](const QString& v, int) {
             config()->PTTLead->setText(v);
             Setup.PttLeadTime = v;
             return true;
         },
         0},
        {QStringLiteral("PTTTAILTIME="), 255, true,
         [](const QString& v, int) {
             config()->PTTtail->setText(v);
             Setup.PttTailTime = v;
             return true;
         },
         0},
        {QStringLiteral("FIRSTCHARZ="), 255, true, BOX_KEY(config()->FirstCharz), 0},
        {QStringLiteral("SIDETONE2="), 4, true, CHECK_KEY(Sidetone2x), 0},
        {QStringLiteral("USE2ND="), 4, true, CHECK_KEY(SecOutput), 0},
        {QStringLiteral("PADONLYSIDE="), 4, true, CHECK_KEY(PaddleOnly), 0},
        {QStringLiteral("POT2="), 4, true, CHECK_KEY(TwoLeads), 0},
        {QStringLiteral("REVPADDLE="), 4, true, CHECK_KEY(RevPaddlex), 0},
        {QStringLiteral("PIN5="), 255, true, BOX_KEY(config()->PIN5x), 0},
        {QStringLiteral("WINKEY1="), 255, false,
         [](const QString& v, int) {
             const auto n = leadingNumber(v);
             if (n)
                 Setup.WinKey1Port = static_cast<int16_t>(*n);
             return n.has_value();
         },
         0},
        {QStringLiteral("WINKEY2="), 255, false,
         [](const QString& v, int) {
             const auto n = leadingNumber(v);
             if (n)
                 Setup.WinKey2Port = static_cast<int16_t>(*n);
             return n.has_value();
         },
         0},
        {QStringLiteral("IGNOREPOT="), 4, true, CHECK_KEY(IgnoreSpeedPot), 0},
    };
    for (int n = 1; n <= 8; ++n) {
        const QString digit = QString::number(n);
        k.push_back({QStringLiteral("RIG ") + digit + u'=', 255, true,
                     [](const QString& v, int slot) {
                         Setup.PortDevice[static_cast<size_t>(slot)] = v;
                         config()->ComPort[static_cast<size_t>(slot - 1)]->setText(v);
                         return true;
                     },
                     n});
        k.push_back({QStringLiteral("SPEED ") + digit + u'=', 255, true,
                     [](const QString& v, int slot) {
                         Setup.PortSpeed[static_cast<size_t>(slot)] = v;
                         return true;
                     },
                     n});
        k.push_back({QStringLiteral("KEYERPORT ") + digit + u'=', 255, true,
                     [](const QString& v, int slot) {
                         Setup.PortKeyer[static_cast<size_t>(slot)] = v;
                         return true;
                     },
                     n});
        k.push_back({QStringLiteral("STARTBIT ") + digit + u'=', 255, true,
                     [](const QString& v, int slot) {
                         Setup.PortStartBits[static_cast<size_t>(slot)] = v;
                         return true;
                     },
                     n});
        k.push_back({QStringLiteral("STOPBIT ") + digit + u'=', 255, true,
                     [](const QString& v, int slot) {
                         Setup.PortStopBits[static_cast<size_t>(slot)] = v;
                         return true;
                     },
                     n});
    }
    k.push_back({QStringLiteral("CWSKIMMER="), 2, false,
                 [](const QString& v, int) {
                     const auto n = leadingNumber(v);
                     // "Com 9" to "Com 18" and "None" only.
                     if (!n || *n < 9 || *n > 19)
                         return false;
                     RigSpeedF::choose(config()->Option24[static_cast<size_t>(*n - 9)]);
                     return true;
                 },
                 0});
    return k;
}

#undef BOX_KEY
#undef CHECK_KEY

QString number(double v) { return conv::Str(v); }
QString flag(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }
bool isTrue(const QString& line) { return line.toUpper() == QLatin1String("TRUE"); }

// The leading number of a line as a whole number, when it fits.
std::optional<int> lineNumber(const QString& line)
{
    const double v = conv::Val(line);
    if (!(std::abs(v) < 2147483647.0))
        return std::nullopt;
    return static_cast<int>(std::nearbyint(v));
}

} // namespace

const std::vector<SettingKey>& settingKeys()
{
    static const std::vector<SettingKey> keys = makeKeys();
    return keys;
}

bool readSettings(const QString& path, bool stopAtFailure)
{
    std::vector<settings::Line> lines;
    if (!settings::readFile(path, lines))
        return false;
    bool failed = false;
    for (const settings::Line& raw : lines) {
        // Values are taken from the upper-cased line too.
        const settings::Line line{raw.upper, raw.upper};
        for (const SettingKey& k : settingKeys()) {
            std::optional<QString> value = settings::valueOf(line, k.key, k.width);
            if (!value)
                continue;
            if (k.trimmed)
                *value = value->trimmed();
            if (!k.apply(*value, k.slot)) {
                if (stopAtFailure)
                    return false;
                failed = true;
            }
        }
    }
    return !failed;
}

QStringList positionLines(const PositionValues& v)
{
    QStringList l;
    l << number(v.captureDevice) << number(v.compound) << number(v.separate) << v.cwSpeed << flag(v.onTop)
      << v.speedAdj << number(v.vscroll2) << number(v.clickX) << number(v.clickY) << number(v.viewMode)
      << number(v.slider1) << number(v.receivedFont) << number(v.typedFont) << flag(v.zoomOn)
      << number(v.deviceChoice >= 1 ? v.deviceChoice : 1) << number(v.left) << number(v.top) << number(v.height)
      << number(v.width) << (v.speedHeld ? QStringLiteral("TRUE") : QStringLiteral("FALSE")) << flag(v.autoXmt)
      << (v.holdShown ? QStringLiteral("TRUE") : QStringLiteral("FALSE")) << number(v.slider1) << number(v.mode5sp);
    for (int i = 1; i <= 5; ++i)
        l << flag(v.viewMD[static_cast<size_t>(i)]);
    l << flag(v.autoH) << flag(v.wideMode);
    for (int i = 1; i <= 10; ++i)
        l << number(v.agcStep[static_cast<size_t>(i)]);
    l << flag(v.noPrompts);
    return l;
}

void applyPositionLines(const QStringList& lines, PositionValues& v, int inputs)
{
    for (int i = 0; i < lines.size() && i < 42; ++i) {
        const QString& line = lines[i];
        const int no = i + 1;
        const std::optional<int> n = lineNumber(line);
        switch (no) {
        case 2: if (n) v.compound = *n; break;
        case 3: if (n) v.separate = *n; break;
        case 4:
            v.cwSpeed = line;
            v.cwSpeed1 = line;
            if (n && *n >= 5 && *n <= 50)
                v.vscroll1 = *n;
            v.label7 = line.trimmed();
            break;
        case 5: if (isTrue(line)) v.onTop = true; break;
        case 6: v.speedAdj = line; break;
        case 7: if (n && *n >= 10 && *n <= 90) v.vscroll2 = *n; break;
        case 8: if (n) v.clickX = *n; break;
        case 9: if (n) v.clickY = *n; break;
        case 12: if (conv::Val(line) > 0) v.receivedFont = conv::Val(line); break;
        case 13: if (conv::Val(line) > 0) v.typedFont = conv::Val(line); break;
        case 14: v.zoomOn = isTrue(line); break;
        case 15:
            // Only an input that the device list has.
            if (n && *n == 1) {
                v.deviceChoice = 1;
                v.captureDevice = -1;
            } else if (n && *n >= 2 && *n <= 22 && *n - 2 < inputs) {
                v.deviceChoice = *n;
                v.captureDevice = *n - 2;
            }
            break;
        case 16: if (n && *n >= 0) v.left = *n; break;
        case 17: if (n && *n >= 0) v.top = *n; break;
        case 18: if (n && *n >= 0) v.height = *n; break;
        case 19: if (n && *n >= 0) v.width = *n; break;
        case 21: v.autoXmt = isTrue(line); break;
        case 22: if (line == QLatin1String("TRUE")) v.holdShown = true; break;
        case 23: v.slider1 = 75; break;
        case 24: if (n) v.mode5sp = *n; break;
        case 25: case 26: case 27: case 28: case 29:
            v.viewMD[static_cast<size_t>(no - 24)] = isTrue(line);
            if (no == 29)
                v.viewLoaded = true;
            break;
        case 30:
        case 31: {
            bool& target = no == 30 ? v.autoH : v.wideMode;
            if (isTrue(line))
                target = true;
            else if (!line.isEmpty())
                target = false;
            break;
        }
        case 42: if (isTrue(line)) v.noPrompts = true; break;
        default:
            if (no >= 32 && no <= 41)
                v.agcStep[static_cast<size_t>(no - 31)] = 1;
            break;
        }
    }
}

bool writePositionFile(const QString& path, const PositionValues& v)
{
    QString text;
    for (const QString& line : positionLines(v))
        text += line + QStringLiteral("\r\n");
    return platform::writeFileAtomic(path, platform::toFileText(text));
}

bool readPositionFile(const QString& path, PositionValues& v, int inputs)
{
    if (!platform::existsNoCase(path))
        return false;
    QStringList lines;
    if (!platform::readLines(platform::resolveCase(path), lines))
        return false;
    applyPositionLines(lines, v, inputs);
    return true;
}

} // namespace quenodel
