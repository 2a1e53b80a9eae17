// The configuration window's keys of the settings file: read once when the
// window loads (into its controls, the boxes of the rig, packet and antenna
// windows and the keyer globals), rewritten when a Save button closes it.
#include "rig/setup/RigSpeedF.h"

#include "cluster/CommForm.h"
#include "core/Kestrion.h"
#include "core/startup/SettingsFile.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "platform/SecretStore.h"
#include "rig/setup/PortConfig.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "station/StationWindows.h"
#include "ui/Dialogs.h"

#include <QRadioButton>
#include <cmath>
#include <optional>

namespace {

// The name the callbook password is kept under in the secret store.
const QString QrzPasswordSecret = QStringLiteral("QRZPASS");

// A whole number of 16 bits, or nothing for a text that is no number or
// does not fit (such a value counts as none and never stops the load).
std::optional<int16_t> wholeNumber(const QString& value)
{
    const QString t = value.trimmed();
    if (t.isEmpty() || !conv::IsNumeric(t))
        return std::nullopt;
    const double whole = std::floor(conv::Val(t));
    if (whole < -32768 || whole > 32767)
        return std::nullopt;
    return static_cast<int16_t>(whole);
}

// A number written with a blank before it when it is not negative.
QString padded(int n) { return n < 0 ? QString::number(n) : QStringLiteral(" ") + QString::number(n); }

QString trueFalse(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }

bool ticked(const ui::CheckBox* c) { return c->Value() == 1; }

// "True" in any case within the first characters taken, blanks around allowed.
bool trueWord(const QString& v) { return v.trimmed().toUpper() == QLatin1String("TRUE"); }

RIGform* rig() { return ui::form<RIGform>(); }
CommForm* packet() { return ui::form<CommForm>(); }
AntContF* antenna() { return ui::form<AntContF>(); }

} // namespace

void RigSpeedF::readKeys()
{
    using Apply = std::function<void(const QString& value)>;
    struct Key
    {
        QString key;
        int width;
        Apply apply;
    };
    std::vector<Key> keys;
    auto add = [&keys](const QString& key, int width, Apply apply) { keys.push_back({key, width, std::move(apply)}); };
    auto checkKey = [&add](const char* key, int width, ui::CheckBox* box) {
        add(QString::fromLatin1(key), width, [box](const QString& v) { box->setValue(trueWord(v) ? 1 : 0); });
    };

    add(QStringLiteral("COMMSPEED="), 255, [](const QString& v) { packet()->Cspeed->setText(v); });
    add(QStringLiteral("COMMPORT="), 255, [](const QString& v) { packet()->Cport->setText(v); });
    add(QStringLiteral("ANTSPEED="), 255, [](const QString& v) { antenna()->Rspeed->setText(v); });
    add(QStringLiteral("ANTPORT="), 255, [](const QString& v) { antenna()->Rport->setText(v); });
    add(QStringLiteral("ANTSTART="), 255, [](const QString& v) { antenna()->Rstart->setText(v); });
    add(QStringLiteral("ANTSTOP="), 255, [](const QString& v) { antenna()->Rstop->setText(v); });
    add(QStringLiteral("ANTLPT1="), 10, [this](const QString& v) {
        if (trueWord(v))
            choose(Option[16]);
    });
    add(QStringLiteral("XPADJUST="), 3, [this](const QString& v) {
        if (v.toUpper() == QLatin1String("YES"))
            ADJCW->setValue(1);
    });
    add(QStringLiteral("ANTLPT2="), 10, [this](const QString& v) {
        if (trueWord(v))
            choose(Option[17]);
    });
    add(QStringLiteral("RIGSPEED="), 255, [](const QString& v) { rig()->Rspeed->setText(v); });
    // Port 0 is no rig port and stays 0: a save must not open a port the
    // operator never chose.
    add(QStringLiteral("RIGPORT="), 255, [](const QString& v) { rig()->Rport->setText(v); });
    add(QStringLiteral("RIGSTART="), 255, [](const QString& v) { RigStart = v; });
    add(QStringLiteral("RIGSTOP="), 255, [](const QString& v) { rig()->Rstop->setText(v); });
    add(QStringLiteral("RIGNUMBER="), 255, [](const QString& v) {
        RigNumber = v.trimmed();
        rig()->Text8->setText(RigNumber);
    });
    add(QStringLiteral("PADDLECOM="), 5, [this](const QString& v) {
        const auto n = wholeNumber(v);
        // A port beyond the rows, or no number, is no serial paddle.
        PaddleComPort = n && *n >= 0 && *n <= 8 ? *n : 0;
        if (PaddleComPort != 0) {
            const int16_t port = PaddleComPort;
            choose(Option18[0]);
            ComPort[static_cast<size_t>(port - 1)]->setText(QStringLiteral("PADDLE"));
        }
    });
    add(QStringLiteral("PADDLELPT="), 5, [this](const QString& v) {
        const auto n = wholeNumber(v);
        // A parallel port the window never offers counts as none.
        PaddleKind = n && *n >= 0 && *n <= 2 ? *n : 0;
        choose(Option18[static_cast<size_t>(PaddleKind)]);
    });
    xrigRead_.clear();
    add(QStringLiteral("XRIG="), 255, [this](const QString& v) {
        xrigRead_ = v.trimmed();
        const int p = static_cast<int>(std::floor(conv::Val(rig()->Rport->text())));
        if (p < 1 || p > 8)
            return; // no row for no port (or a port beyond the rows)
        ComPort[static_cast<size_t>(p - 1)]->setText(v.trimmed());
        RigPortSlots.Rig[static_cast<size_t>(p)] = v.trimmed();
        ConfigWindow.SelectedPort = static_cast<int16_t>(p);
    });
    add(QStringLiteral("KYMODX="), 255, [this](const QString& v) { KEYMODEx->setText(v.trimmed()); });
    add(QStringLiteral("SIDETONE="), 255, [this](const QString& v) {
        SideToneF->setText(v.trimmed());
        WinKeySideTone = v.trimmed();
    });
    add(QStringLiteral("HANGTIME="), 255, [this](const QString& v) { HangTimex->setText(v.trimmed()); });
    add(QStringLiteral("KEYINGCOMPX="), 255, [this](const QString& v) {
        KeyingCompx->setText(v.trimmed());
        WinKeyComp = v.trimmed();
    });
    add(QStringLiteral("XLEADTIME="), 255, [this](const QString& v) { LeadTimex->setText(v.trimmed()); });
    add(QStringLiteral("XTAILTIME="), 255, [this](const QString& v) { TailTimex->setText(v.trimmed()); });
    add(QStringLiteral("PTTLEADTIME="), 255, [this](const QString& v) {
        PTTLead->setText(v.trimmed());
        WinKeyPttLead = v.trimmed();
    });
    add(QStringLiteral("PTTTAILTIME="), 255, [this](const QString& v) {
        PTTtail->setText(v.trimmed());
        WinKeyPttTail = v.trimmed();
    });
    add(QStringLiteral("QRZLOGIN="), 255, [this](const QString& v) { QRZNameY->setText(v.trimmed()); });
    add(QStringLiteral("USEQRZXML="), 255, [this](const QString& v) {
        const bool xml = v.trimmed() == QLatin1String("YES");
        choose(Option25[xml ? 1 : 0]);
        UseQrzXml = xml ? kTrue : kFalse;
    });
    add(QStringLiteral("UPDATECWS="), 0, [](const QString&) {});
    add(QStringLiteral("UPDATECWS1="), 0, [](const QString&) {});
    add(QStringLiteral("QRZPASS="), 255, [this](const QString& v) {
        const QString stored = v.trimmed();
        // The marker stands for the password in the secret store; any other
        // text is a password an older version kept in plain text, written
        // back protected at the next save.
        QRZPass->setText(stored == platform::secrets::marker() ? platform::secrets::get(QrzPasswordSecret) : stored);
    });
    add(QStringLiteral("FIRSTCHARZ="), 255, [this](const QString& v) { FirstCharz->setText(v.trimmed()); });
    add(QStringLiteral("SIDETONE2="), 4, [this](const QString& v) {
        Sidetone2x->setValue(trueWord(v) ? 1 : 0);
        WinKey2Sidetone = ticked(Sidetone2x) ? kTrue : kFalse;
    });
    checkKey("USE2ND=", 4, SecOutput);
    add(QStringLiteral("PADONLYSIDE="), 4, [this](const QString& v) {
        PaddleOnly->setValue(trueWord(v) ? 1 : 0);
        WinKey2PaddleOnlySidetone = ticked(PaddleOnly) ? kTrue : kFalse;
    });
    checkKey("POT2=", 4, TwoLeads);
    add(QStringLiteral("REVPADDLE="), 4, [this](const QString& v) {
        RevPaddlex->setValue(trueWord(v) ? 1 : 0);
        WinKeyReversePaddle = ticked(RevPaddlex) ? kTrue : kFalse;
    });
    add(QStringLiteral("PRACTICESPEED="), 100, [this](const QString& v) { PracSpeed->setText(v); });
    add(QStringLiteral("PIN5="), 255, [this](const QString& v) {
        PIN5x->setText(v.trimmed());
        WinKeyPin5 = v.trimmed();
    });
    for (int n = 1; n <= 8; ++n) {
        const auto i = static_cast<size_t>(n);
        add(QStringLiteral("RTSON%1=").arg(n), 4, [i](const QString& v) { RigPortSlots.RtsOn[i] = conv::Val(v) == 1; });
        add(QStringLiteral("DTRON%1=").arg(n), 4, [i](const QString& v) { RigPortSlots.DtrOn[i] = conv::Val(v) == 1; });
    }
    add(QStringLiteral("WINKEY1="), 255, [](const QString& v) { WinKeyKey1Port = wholeNumber(v).value_or(0); });
    add(QStringLiteral("WINKEY2="), 255, [](const QString& v) { WinKeyKey2Port = wholeNumber(v).value_or(0); });
    checkKey("IGNOREPOT=", 4, IgnoreSpeedPot);
    for (int n = 1; n <= 8; ++n) {
        const auto i = static_cast<size_t>(n);
        add(QStringLiteral("RIG %1=").arg(n), 255, [this, i](const QString& v) {
            RigPortSlots.Rig[i] = v.trimmed();
            ComPort[i - 1]->setText(v.trimmed());
        });
        add(QStringLiteral("SPEED %1=").arg(n), 255, [i](const QString& v) { RigPortSlots.Speed[i] = v.trimmed(); });
        add(QStringLiteral("KEYERPORT %1=").arg(n), 255, [i](const QString& v) { PortKeyerPort[i] = v.trimmed(); });
        add(QStringLiteral("PTTPORT %1=").arg(n), 255, [i](const QString& v) { RigPttPort[i] = v.trimmed(); });
        add(QStringLiteral("INVERTPTT %1=").arg(n), 255, [i](const QString& v) { PttInvert[i] = wholeNumber(v).value_or(0); });
        add(QStringLiteral("STARTBIT %1=").arg(n), 255, [i](const QString& v) { RigPortSlots.StartBit[i] = v.trimmed(); });
        add(QStringLiteral("STOPBIT %1=").arg(n), 255, [i](const QString& v) { RigPortSlots.StopBit[i] = v.trimmed(); });
    }
    add(QStringLiteral("CWSKIMMER="), 2, [this](const QString& v) {
        const auto n = wholeNumber(v);
        // A port the window never offers counts as none.
        const int16_t port = n && *n >= 8 && *n <= 19 ? *n : 19;
        EmulatedRigPortNumber = port;
        choose(Option24[port == 8 ? 11 : static_cast<size_t>(port - 9)]);
    });

    std::vector<settings::Line> lines;
    settings::readFile(platform::resolveCase(Kestrion::IniPath), lines);
    for (const settings::Line& line : lines) {
        for (const Key& k : keys) {
            if (!line.upper.contains(k.key))
                continue;
            // The Skimmer switches compare the whole line as read.
            if (k.key == QLatin1String("UPDATECWS=")) {
                UpCWS->setValue(line.text == QLatin1String("UPDATECWS=YES") ? 1 : 0);
                continue;
            }
            if (k.key == QLatin1String("UPDATECWS1=")) {
                UpCWS1->setValue(line.text == QLatin1String("UPDATECWS1=YES") ? 1 : 0);
                continue;
            }
            if (const auto v = settings::valueOf(line, k.key, k.width))
                k.apply(*v);
        }
    }
    if (EmulatedRigPortNumber == 0) {
        EmulatedRigPortNumber = 19;
        if (isVisible())
            choose(Option24[10]);
    }
}

void RigSpeedF::rewriteRules(std::vector<settings::LineRule>& rules, std::vector<settings::AppendLine>& appends)
{
    // The rig's own port hands its start and stop bits on to RIGSTART= and
    // RIGSTOP= before anything is written, so that both keys carry them at
    // this save wherever their lines stand ("1" below 2, "2" at 2, a larger
    // value leaves the rig's value alone).
    if (ConfigWindow.SelectedPort >= 1 && ConfigWindow.SelectedPort <= 8) {
        const auto i = static_cast<size_t>(ConfigWindow.SelectedPort);
        auto bits = [](const QString& slot) -> std::optional<QString> {
            const double v = conv::Val(slot);
            if (v < 2)
                return QStringLiteral("1");
            if (v == 2)
                return QStringLiteral("2");
            return std::nullopt;
        };
        if (const auto start = bits(RigPortSlots.StartBit[i]))
            RigStart = *start;
        if (const auto stop = bits(RigPortSlots.StopBit[i]))
            rig()->Rstop->setText(*stop);
    }
    using Line = std::function<QString()>;
    // Each key's line, computed when it is written; the keyer globals that a
    // key also sets are set by its line, replaced or appended alike.
    std::vector<std::pair<QString, Line>> lineOf;
    auto line = [&lineOf](const QString& key, Line make) { lineOf.emplace_back(key, std::move(make)); };
    auto find = [&lineOf](const QString& key) -> Line {
        for (const auto& [k, make] : lineOf)
            if (k == key)
                return make;
        return {};
    };
    auto keyed = [&rules, &find](const QString& tested, const QString& key) {
        Line make = find(key);
        rules.push_back({{}, [make](const QString&) { return make(); }, false, key, tested});
    };

    line(QStringLiteral("INVERT="), [] { return QStringLiteral("INVERT=") + padded(KeyerInvert); });
    line(QStringLiteral("RIGPORT="), [] { return QStringLiteral("RIGPORT=") + rig()->Rport->text(); });
    line(QStringLiteral("RIGSPEED="), [] { return QStringLiteral("RIGSPEED=") + rig()->Rspeed->text(); });
    line(QStringLiteral("QRZLOGIN="), [this] { return QStringLiteral("QRZLOGIN=") + QRZNameY->text(); });
    line(QStringLiteral("USEQRZXML="),
         [this] { return QStringLiteral("USEQRZXML=") + settings::yesNo(Option25[1]->isChecked()); });
    line(QStringLiteral("QRZPASS="), [this] {
        const QString key = QStringLiteral("QRZPASS=");
        if (!platform::secrets::set(QrzPasswordSecret, QRZPass->text())) {
            ui::msgBox(QStringLiteral("The callbook password could not be kept in ") + platform::secrets::storeFile() +
                       QStringLiteral("; it was not saved."));
            return key;
        }
        return QRZPass->text().isEmpty() ? key : key + platform::secrets::marker();
    });
    line(QStringLiteral("RIGSTART="), [] { return QStringLiteral("RIGSTART=") + RigStart; });
    line(QStringLiteral("XRIG="), [] { return QStringLiteral("XRIG=") + RigDef.RigName; });
    line(QStringLiteral("PADDLECOM="), [] { return QStringLiteral("PADDLECOM=") + padded(PaddleComPort); });
    line(QStringLiteral("WINKEY1="), [] { return QStringLiteral("WINKEY1=") + padded(WinKeyKey1Port); });
    line(QStringLiteral("WINKEY2="), [] { return QStringLiteral("WINKEY2=") + padded(WinKeyKey2Port); });
    line(QStringLiteral("PADDLELPT="), [] { return QStringLiteral("PADDLELPT=") + padded(PaddleKind); });
    line(QStringLiteral("RIGTYPE="), [] { return QStringLiteral("RIGTYPE=") + RigDef.RigType; });
    line(QStringLiteral("COMMSPEED="), [] { return QStringLiteral("COMMSPEED=") + packet()->Cspeed->text(); });
    line(QStringLiteral("COMMPORT="), [] { return QStringLiteral("COMMPORT=") + packet()->Cport->text(); });
    line(QStringLiteral("UPDATECWS="), [this] { return QStringLiteral("UPDATECWS=") + settings::yesNo(ticked(UpCWS)); });
    line(QStringLiteral("UPDATECWS1="), [this] { return QStringLiteral("UPDATECWS1=") + settings::yesNo(ticked(UpCWS1)); });
    line(QStringLiteral("ANTPORT="), [] { return QStringLiteral("ANTPORT=") + antenna()->Rport->text(); });
    line(QStringLiteral("ANTSPEED="), [] { return QStringLiteral("ANTSPEED=") + antenna()->Rspeed->text(); });
    line(QStringLiteral("ANTSTART="), [] { return QStringLiteral("ANTSTART=") + antenna()->Rstart->text(); });
    line(QStringLiteral("ANTSTOP="), [] { return QStringLiteral("ANTSTOP=") + antenna()->Rstop->text(); });
    line(QStringLiteral("ANTLPT1="), [this] { return QStringLiteral("ANTLPT1=") + trueFalse(Option[16]->isChecked()); });
    line(QStringLiteral("ANTLPT2="), [this] { return QStringLiteral("ANTLPT2=") + trueFalse(Option[17]->isChecked()); });
    line(QStringLiteral("XPADJUST="), [this] { return QStringLiteral("XPADJUST=") + settings::yesNo(ticked(ADJCW)); });
    line(QStringLiteral("KYMODX="), [this] {
        WinKeyMode = KEYMODEx->Text();
        return QStringLiteral("KYMODX=") + WinKeyMode;
    });
    line(QStringLiteral("POT2="), [this] { return QStringLiteral("POT2=") + trueFalse(ticked(TwoLeads)); });
    line(QStringLiteral("PIN5="), [this] {
        WinKeyPin5 = PIN5x->Text();
        return QStringLiteral("PIN5=") + WinKeyPin5;
    });
    line(QStringLiteral("SIDETONE="), [this] {
        WinKeySideTone = SideToneF->Text();
        return QStringLiteral("SIDETONE=") + WinKeySideTone;
    });
    line(QStringLiteral("REVPADDLE="), [this] {
        WinKeyReversePaddle = ticked(RevPaddlex) ? kTrue : kFalse;
        return QStringLiteral("REVPADDLE=") + trueFalse(ticked(RevPaddlex));
    });
    line(QStringLiteral("PRACTICESPEED="), [this] { return QStringLiteral("PRACTICESPEED=") + PracSpeed->text(); });
    line(QStringLiteral("IGNOREPOT="), [this] { return QStringLiteral("IGNOREPOT=") + trueFalse(ticked(IgnoreSpeedPot)); });
    line(QStringLiteral("HANGTIME="), [this] { return QStringLiteral("HANGTIME=") + HangTimex->Text(); });
    line(QStringLiteral("XLEADTIME="), [this] { return QStringLiteral("XLEADTIME=") + LeadTimex->text(); });
    line(QStringLiteral("XTAILTIME="), [this] { return QStringLiteral("XTAILTIME=") + TailTimex->text(); });
    line(QStringLiteral("PTTLEADTIME="), [this] {
        WinKeyPttLead = PTTLead->text();
        return QStringLiteral("PTTLEADTIME=") + WinKeyPttLead;
    });
    line(QStringLiteral("PTTTAILTIME="), [this] {
        WinKeyPttTail = PTTtail->text();
        return QStringLiteral("PTTTAILTIME=") + WinKeyPttTail;
    });
    line(QStringLiteral("FIRSTCHARZ="), [this] { return QStringLiteral("FIRSTCHARZ=") + FirstCharz->text(); });
    line(QStringLiteral("KEYINGCOMPX="), [this] {
        WinKeyComp = KeyingCompx->text();
        return QStringLiteral("KEYINGCOMPX=") + WinKeyComp;
    });
    line(QStringLiteral("SIDETONE2="), [this] {
        WinKey2Sidetone = ticked(Sidetone2x) ? kTrue : kFalse;
        return QStringLiteral("SIDETONE2=") + trueFalse(ticked(Sidetone2x));
    });
    line(QStringLiteral("USE2ND="), [this] { return QStringLiteral("USE2ND=") + trueFalse(ticked(SecOutput)); });
    line(QStringLiteral("PADONLYSIDE="), [this] {
        WinKey2PaddleOnlySidetone = ticked(PaddleOnly) ? kTrue : kFalse;
        return QStringLiteral("PADONLYSIDE=") + trueFalse(ticked(PaddleOnly));
    });
    line(QStringLiteral("CWSKIMMER="), [] {
        if (EmulatedRigPortNumber == 0)
            EmulatedRigPortNumber = 19;
        return QStringLiteral("CWSKIMMER=") + QString::number(EmulatedRigPortNumber);
    });
    line(QStringLiteral("RIGSTOP="), [] { return QStringLiteral("RIGSTOP=") + rig()->Rstop->text(); });
    line(QStringLiteral("RIGNUMBER="), [] { return QStringLiteral("RIGNUMBER=") + RigNumber; });
    for (int n = 1; n <= 8; ++n) {
        const auto i = static_cast<size_t>(n);
        line(QStringLiteral("RIG %1=").arg(n), [n, i] { return QStringLiteral("RIG %1=").arg(n) + RigPortSlots.Rig[i]; });
        line(QStringLiteral("KEYERPORT %1=").arg(n), [n, i] { return QStringLiteral("KEYERPORT %1=").arg(n) + PortKeyerPort[i]; });
        line(QStringLiteral("PTTPORT %1=").arg(n), [n, i] { return QStringLiteral("PTTPORT %1=").arg(n) + RigPttPort[i]; });
        line(QStringLiteral("INVERTPTT %1=").arg(n),
             [n, i] { return QStringLiteral("INVERTPTT %1=").arg(n) + QString::number(PttInvert[i]); });
        line(QStringLiteral("SPEED %1=").arg(n), [n, i] { return QStringLiteral("SPEED %1=").arg(n) + RigPortSlots.Speed[i]; });
        line(QStringLiteral("STARTBIT %1=").arg(n), [n, i] { return QStringLiteral("STARTBIT %1=").arg(n) + RigPortSlots.StartBit[i]; });
        line(QStringLiteral("STOPBIT %1=").arg(n), [n, i] { return QStringLiteral("STOPBIT %1=").arg(n) + RigPortSlots.StopBit[i]; });
    }
    auto rtsDtr = [](const char* word, int n) {
        const auto i = static_cast<size_t>(n);
        const bool rts = QLatin1String(word) == QLatin1String("RTSON");
        return QStringLiteral("%1%2=").arg(QLatin1String(word)).arg(n) +
               ((rts ? RigPortSlots.RtsOn[i] : RigPortSlots.DtrOn[i]) ? QStringLiteral("1") : QStringLiteral("0"));
    };

    // The line rules, in the order each line is tested.
    keyed(QStringLiteral("INVERT="), QStringLiteral("INVERT="));
    keyed(QStringLiteral("RIGPORT"), QStringLiteral("RIGPORT="));
    for (int n = 1; n <= 8; ++n)
        rules.push_back({{}, [rtsDtr, n](const QString&) { return rtsDtr("DTRON", n); }, false,
                         QStringLiteral("DTRON"), QStringLiteral("DTRON%1=").arg(n)});
    for (int n = 1; n <= 8; ++n)
        rules.push_back({{}, [rtsDtr, n](const QString&) { return rtsDtr("RTSON", n); }, false,
                         QStringLiteral("RTSON"), QStringLiteral("RTSON%1=").arg(n)});
    keyed(QStringLiteral("RIGSPEED"), QStringLiteral("RIGSPEED="));
    keyed(QStringLiteral("QRZLOGIN"), QStringLiteral("QRZLOGIN="));
    keyed(QStringLiteral("USEQRZXML"), QStringLiteral("USEQRZXML="));
    keyed(QStringLiteral("QRZPASS"), QStringLiteral("QRZPASS="));
    keyed(QStringLiteral("RIGSTART"), QStringLiteral("RIGSTART="));
    for (const char* k : {"XRIG=", "PADDLECOM=", "WINKEY1=", "WINKEY2=", "PADDLELPT="})
        keyed(QString::fromLatin1(k), QString::fromLatin1(k));
    keyed(QStringLiteral("RIGTYPE"), QStringLiteral("RIGTYPE="));
    for (const char* k : {"COMMSPEED=", "COMMPORT=", "UPDATECWS=", "UPDATECWS1="})
        keyed(QString::fromLatin1(k), QString::fromLatin1(k));
    for (const char* k : {"ANTPORT", "ANTSPEED", "ANTSTART", "ANTSTOP"})
        keyed(QString::fromLatin1(k), QString::fromLatin1(k) + u'=');
    for (const char* k : {"ANTLPT1=", "ANTLPT2=", "XPADJUST=", "KYMODX=", "POT2=", "PIN5=", "SIDETONE=", "REVPADDLE=",
                          "PRACTICESPEED=", "IGNOREPOT=", "HANGTIME=", "XLEADTIME=", "XTAILTIME=", "PTTLEADTIME=",
                          "PTTTAILTIME=", "FIRSTCHARZ=", "KEYINGCOMPX=", "SIDETONE2=", "USE2ND=", "PADONLYSIDE=",
                          "CWSKIMMER="})
        keyed(QString::fromLatin1(k), QString::fromLatin1(k));
    keyed(QStringLiteral("RIGSTOP"), QStringLiteral("RIGSTOP="));
    keyed(QStringLiteral("RIGNUMBER"), QStringLiteral("RIGNUMBER="));
    // A test that runs for every copied line and never matches.
    auto onEveryLine = [&rules](std::function<void()> action) {
        rules.push_back({[action](const QString&) {
                             action();
                             return false;
                         },
                         {}, false, {}, {}});
    };
    for (int n = 1; n <= 8; ++n) {
        const auto i = static_cast<size_t>(n);
        keyed(QStringLiteral("RIG %1=").arg(n), QStringLiteral("RIG %1=").arg(n));
        onEveryLine([i] {
            if (PortKeyerPort[i].isEmpty())
                PortKeyerPort[i] = QStringLiteral("NONE");
        });
        keyed(QStringLiteral("KEYERPORT %1=").arg(n), QStringLiteral("KEYERPORT %1=").arg(n));
        onEveryLine([i] {
            if (RigPttPort[i].isEmpty())
                RigPttPort[i] = QStringLiteral("NONE");
        });
        keyed(QStringLiteral("PTTPORT %1=").arg(n), QStringLiteral("PTTPORT %1=").arg(n));
        keyed(QStringLiteral("INVERTPTT %1=").arg(n), QStringLiteral("INVERTPTT %1=").arg(n));
        keyed(QStringLiteral("SPEED %1=").arg(n), QStringLiteral("SPEED %1=").arg(n));
        keyed(QStringLiteral("STARTBIT %1=").arg(n), QStringLiteral("STARTBIT %1=").arg(n));
        keyed(QStringLiteral("STOPBIT %1=").arg(n), QStringLiteral("STOPBIT %1=").arg(n));
    }

    // The keys no line held, in their order.
    auto append = [&appends, &find](const QString& key) { appends.push_back({key, find(key)}); };
    for (const char* k : {"INVERT=", "ANTPORT=", "ANTSPEED=", "ANTSTART=", "ANTSTOP=", "ANTLPT1=", "ANTLPT2=",
                          "PADDLECOM=", "PADDLELPT=", "XPADJUST=", "RIGPORT=", "RIGSPEED=", "RIGSTART=", "RIGSTOP=",
                          "RIGNUMBER=", "XRIG=", "RIGTYPE=", "COMMSPEED=", "COMMPORT=", "CWSKIMMER=", "KYMODX=", "POT2=",
                          "PIN5=", "SIDETONE=", "REVPADDLE=", "IGNOREPOT=", "HANGTIME=", "XLEADTIME=", "XTAILTIME=",
                          "FIRSTCHARZ=", "KEYINGCOMPX=", "SIDETONE2=", "USE2ND=", "PADONLYSIDE=", "WINKEY1=",
                          "WINKEY2=", "PTTLEADTIME=", "USEQRZXML=", "QRZLOGIN=", "QRZPASS=", "PTTTAILTIME="})
        append(QString::fromLatin1(k));
    for (int n = 1; n <= 8; ++n)
        for (const char* word : {"RIG", "SPEED", "STARTBIT", "STOPBIT", "KEYERPORT", "PTTPORT", "INVERTPTT"})
            append(QStringLiteral("%1 %2=").arg(QLatin1String(word)).arg(n));
    append(QStringLiteral("UPDATECWS="));
    append(QStringLiteral("UPDATECWS1="));
    for (const char* word : {"RTSON", "DTRON"})
        for (int n = 1; n <= 8; ++n)
            appends.push_back({QString::fromLatin1(word), [rtsDtr, word, n] { return rtsDtr(word, n); }});
    append(QStringLiteral("PRACTICESPEED="));
}

void RigSpeedF::writeKeys()
{
    std::vector<settings::LineRule> rules;
    std::vector<settings::AppendLine> appends;
    rewriteRules(rules, appends);
    settings::SettingsRewrite(platform::resolveCase(Kestrion::IniPath), rules, appends);
}
