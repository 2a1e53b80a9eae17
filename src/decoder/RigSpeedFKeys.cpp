// The configuration window's keys of Quenodel.ini: read at every load (the
// key table shared with the start-up reading), rewritten by a saving close.
#include "decoder/RigSpeedF.h"

#include "decoder/CopyPanel.h"
#include "decoder/DecoderFiles.h"
#include "decoder/DecoderState.h"
#include "decoder/Kestrion.h"
#include "decoder/RigForm.h"
#include "decoder/SoundMeter.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "platform/SettingsRewrite.h"
#include "ui/Pause.h"

#include <QRadioButton>
#include <cmath>
#include <optional>

namespace quenodel {

namespace {

const QString kNone = QStringLiteral("NONE");

// The integer part of a box's text; nothing when it holds no number.
std::optional<int> wholePart(const QString& text)
{
    if (!conv::IsNumeric(text))
        return std::nullopt;
    const double v = std::floor(conv::Val(text));
    if (v < -32768 || v > 32767)
        return std::nullopt;
    return static_cast<int>(v);
}

bool isRow(int p) { return p >= 1 && p <= 8; }
size_t at(int p) { return static_cast<size_t>(p); }

// A number with a blank before it when it is not negative.
QString padded(int n) { return n < 0 ? QString::number(n) : QStringLiteral(" ") + QString::number(n); }
QString trueFalse(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }
bool ticked(const ui::CheckBox* c) { return c->Value() == 1; }

// The speed and rig-port options with the texts they stand for.
constexpr std::pair<int, const char*> kSpeedOptions[] = {{1, "1200"},  {2, "2400"},  {3, "4800"},
                                                         {4, "9600"},  {5, "14400"}, {6, "19200"},
                                                         {19, "38400"}, {20, "56000"}, {21, "57600"}};
constexpr std::pair<int, const char*> kRigOptions[] = {{11, "0"}, {7, "1"},  {8, "2"},  {9, "3"}, {10, "4"},
                                                       {12, "5"}, {13, "6"}, {14, "7"}, {15, "8"}};

// The start or stop bits of the rig's own port, as the rig panel keeps them:
// "1" below 2 (empty counts as 0), "2" at 2; a larger value leaves the box.
void bitsToRig(const QString& slot, QLineEdit* box)
{
    const double v = conv::Val(slot);
    if (v < 2)
        box->setText(QStringLiteral("1"));
    else if (v == 2)
        box->setText(QStringLiteral("2"));
}

} // namespace

bool RigSpeedF::loadRigName(const QString& name)
{
    xrigHeld_ = name;
    const auto p = wholePart(ui::form<RigForm>()->Rport->text());
    if (!p || *p < 0 || *p > 9)
        return false;
    // A rig port beyond the grid is no current row.
    CurrentPort = static_cast<int16_t>(isRow(*p) ? *p : 0);
    if (*p == 0)
        return false;
    ComPort[at(*p - 1)]->setText(name);
    return true;
}

bool RigSpeedF::loadPaddleCom(int16_t port)
{
    // Only a row of the grid carries the paddle.
    if (port < 0 || port > 8)
        return false;
    Setup.PaddleCom = port;
    if (port == 0)
        return true;
    choose(Option18[0]);
    Setup.PaddleCom = port;
    ComPort[at(port - 1)]->setText(QStringLiteral("PADDLE"));
    return true;
}

void RigSpeedF::Form_Load()
{
    InitWinKeyOnSave = false;
    SoundMeter::SetTopMost(this, true);
    DiscardOnClose = true;
    InitCombo(QStringLiteral(" "));
    choose(Option18[0]);
    RigForm* rig = ui::form<RigForm>();
    CommForm* packet = ui::form<CommForm>();
    AntContF* antenna = ui::form<AntContF>();

    xrigHeld_.clear();
    if (!Run.SettingsFile.isEmpty())
        readSettings(platform::resolveCase(Run.SettingsFile), false);

    for (const auto& [n, speed] : kSpeedOptions)
        if (rig->Rspeed->text() == QLatin1String(speed))
            choose(Option[at(n)]);
    for (const auto& [n, port] : kRigOptions)
        if (rig->Rport->text() == QLatin1String(port))
            choose(Option[at(n)]);

    // The rig port's row takes the rig name of XRIG= (empty without one).
    if (const auto p = wholePart(rig->Rport->text()); p && *p >= 0 && *p <= 8) {
        if (isRow(*p))
            ComPort[at(*p - 1)]->setText(xrigHeld_);
        Setup.PortDevice[at(*p)] = xrigHeld_;
        Setup.PortSpeed[at(*p)] = rig->Rspeed->text();
    }
    if (const auto q = wholePart(packet->Cport->text()); q && isRow(*q)) {
        ComPort[at(*q - 1)]->setText(QStringLiteral("PACKET"));
        Setup.PortSpeed[at(*q)] = packet->Cspeed->text();
    }
    if (const auto a = wholePart(antenna->Rport->text()); a && isRow(*a)) {
        ComPort[at(*a - 1)]->setText(QStringLiteral("ANTENNA"));
        Setup.PortSpeed[at(*a)] = antenna->Rspeed->text();
        Setup.PortStartBits[at(*a)] = antenna->Rstart->text();
        Setup.PortStopBits[at(*a)] = antenna->RStop->text();
    }

    Kestrion* keyer = ui::form<Kestrion>();
    Speed_Adj->setText(keyer->Speed_Adj());
    Paddle_Adj->setText(keyer->Paddle_adj);
    for (size_t i = 0; i < 3; ++i)
        if (keyer->Option5[i])
            choose(Option41[i]);
    USEQRZ->setValue(keyer->UseQRZ);
    UseP->setValue(keyer->UseP);
    XPser->setValue(0);
    if (ComPort[0]->Text().isEmpty())
        ComPort[0]->setText(kNone);
}

void RigSpeedF::Form_Unload(int& cancel)
{
    (void)cancel;
    if (DiscardOnClose) {
        DiscardOnClose = false;
        return;
    }
    saveOnClose();
}

void RigSpeedF::saveOnClose()
{
    RigForm* rig = ui::form<RigForm>();
    for (const auto& [n, port] : kRigOptions)
        if (n != 11 && Option[at(n)]->isChecked())
            rig->Rport->setText(QString::fromLatin1(port));
    ui::DoEvents();
    for (const auto& [n, speed] : kSpeedOptions)
        if (Option[at(n)]->isChecked())
            rig->Rspeed->setText(QString::fromLatin1(speed));

    // The rig port's row becomes current, as if it got the focus.
    const auto p = wholePart(rig->Rport->text());
    if (p && isRow(*p)) {
        walkFocus({ComPort[at(*p - 1)]});
        CurrentPort = static_cast<int16_t>(*p);
    } else if (p && *p == 0) {
        CurrentPort = 0;
    }
    ui::DoEvents();
    if (p && isRow(*p))
        Setup.CurrentRig = ComPort[at(*p - 1)]->Text();
    rig->SetRig();
    ui::DoEvents();

    std::vector<settings::LineRule> rules;
    std::vector<settings::AppendLine> appends;
    rewriteRules(rules, appends);
    settings::SettingsRewrite(platform::resolveCase(Run.SettingsFile), rules, appends, QString::fromLatin1(kSettingsTempName));

    rig->InitComm();
    if (!InitWinKeyOnSave)
        return;
    // The keyer port of the rig's slot, opened only when it names a serial
    // port whose device is a WinKey, as start-up and Copy CW require: "NONE"
    // names no port, and a port without a WinKey must get no WinKey bytes.
    const KeyerRoute route = currentKeyerRoute();
    if (route.port >= 1 && route.port <= 8 && route.winKey)
        ui::form<Kestrion>()->OpenPort(route.port);
}

void RigSpeedF::rewriteRules(std::vector<settings::LineRule>& rules, std::vector<settings::AppendLine>& appends)
{
    RigForm* rig = ui::form<RigForm>();
    CommForm* packet = ui::form<CommForm>();
    AntContF* antenna = ui::form<AntContF>();
    using Make = std::function<QString()>;
    std::vector<std::pair<QString, Make>> lineOf;
    auto line = [&lineOf](const QString& key, Make make) { lineOf.emplace_back(key, std::move(make)); };
    auto find = [&lineOf](const QString& key) -> Make {
        for (const auto& [k, make] : lineOf)
            if (k == key)
                return make;
        return {};
    };
    // A line belongs to a key only when it begins with it.
    auto replace = [&rules](const QString& key, Make make) {
        rules.push_back({[key](const QString& upper) { return settings::startsWithKey(upper, key); },
                         [make](const QString&) { return make(); }, false, key, key});
    };
    auto text = [&line](const char* key, QLineEdit* box) {
        line(QString::fromLatin1(key), [key, box] { return QString::fromLatin1(key) + box->text(); });
    };
    auto flag = [&line](const char* key, std::function<bool()> on) {
        line(QString::fromLatin1(key), [key, on] { return QString::fromLatin1(key) + trueFalse(on()); });
    };

    line(QStringLiteral("INVERT="), [] { return QStringLiteral("INVERT=") + padded(0); });
    text("RIGPORT=", rig->Rport);
    text("RIGSPEED=", rig->Rspeed);
    text("RIGSTART=", rig->Rstart);
    line(QStringLiteral("XRIG="), [] { return QStringLiteral("XRIG=") + Setup.CurrentRig; });
    line(QStringLiteral("PADDLECOM="), [] { return QStringLiteral("PADDLECOM=") + padded(Setup.PaddleCom); });
    line(QStringLiteral("WINKEY1="), [] { return QStringLiteral("WINKEY1=") + padded(Setup.WinKey1Port); });
    line(QStringLiteral("WINKEY2="), [] { return QStringLiteral("WINKEY2=") + padded(Setup.WinKey2Port); });
    line(QStringLiteral("PADDLELPT="), [] { return QStringLiteral("PADDLELPT=") + padded(Setup.PaddleLpt); });
    line(QStringLiteral("RIGTYPE="), [] { return QStringLiteral("RIGTYPE="); });
    text("COMMSPEED=", packet->Cspeed);
    text("COMMPORT=", packet->Cport);
    text("ANTPORT=", antenna->Rport);
    text("ANTSPEED=", antenna->Rspeed);
    text("ANTSTART=", antenna->Rstart);
    text("ANTSTOP=", antenna->RStop);
    flag("ANTLPT1=", [this] { return Option[16]->isChecked(); });
    flag("ANTLPT2=", [this] { return Option[17]->isChecked(); });
    line(QStringLiteral("XPADJUST="),
         [this] { return QStringLiteral("XPADJUST=") + (ticked(ADJCW) ? QStringLiteral("YES") : QStringLiteral("NO")); });
    line(QStringLiteral("KYMODX="), [this] { return QStringLiteral("KYMODX=") + KEYMODEx->Text(); });
    flag("POT2=", [this] { return ticked(TwoLeads); });
    line(QStringLiteral("PIN5="), [this] { return QStringLiteral("PIN5=") + PIN5x->Text(); });
    line(QStringLiteral("SIDETONE="), [this] { return QStringLiteral("SIDETONE=") + SideToneF->Text(); });
    flag("REVPADDLE=", [this] { return ticked(RevPaddlex); });
    flag("IGNOREPOT=", [this] { return ticked(IgnoreSpeedPot); });
    line(QStringLiteral("HANGTIME="), [this] { return QStringLiteral("HANGTIME=") + HangTimex->Text(); });
    text("XLEADTIME=", LeadTimex);
    text("XTAILTIME=", TailTimex);
    line(QStringLiteral("PTTLEADTIME="), [this] {
        Setup.PttLeadTime = PTTLead->text();
        return QStringLiteral("PTTLEADTIME=") + Setup.PttLeadTime;
    });
    line(QStringLiteral("PTTTAILTIME="), [this] {
        Setup.PttTailTime = PTTtail->text();
        return QStringLiteral("PTTTAILTIME=") + Setup.PttTailTime;
    });
    text("FIRSTCHARZ=", FirstCharz);
    text("KEYINGCOMPX=", KeyingCompx);
    flag("SIDETONE2=", [this] { return ticked(Sidetone2x); });
    flag("USE2ND=", [this] { return ticked(SecOutput); });
    flag("PADONLYSIDE=", [this] { return ticked(PaddleOnly); });
    text("RIGSTOP=", rig->RStop);
    line(QStringLiteral("RIGNUMBER="), [] { return QStringLiteral("RIGNUMBER=") + Setup.RigNumber; });
    for (int n = 1; n <= 8; ++n) {
        const QString digit = QString::number(n);
        const auto i = at(n);
        line(QStringLiteral("RIG ") + digit + u'=', [digit, i] { return QStringLiteral("RIG ") + digit + u'=' + Setup.PortDevice[i]; });
        line(QStringLiteral("SPEED ") + digit + u'=', [digit, i] { return QStringLiteral("SPEED ") + digit + u'=' + Setup.PortSpeed[i]; });
        line(QStringLiteral("STARTBIT ") + digit + u'=',
             [digit, i] { return QStringLiteral("STARTBIT ") + digit + u'=' + Setup.PortStartBits[i]; });
        line(QStringLiteral("STOPBIT ") + digit + u'=',
             [digit, i] { return QStringLiteral("STOPBIT ") + digit + u'=' + Setup.PortStopBits[i]; });
        line(QStringLiteral("KEYERPORT ") + digit + u'=',
             [digit, i] { return QStringLiteral("KEYERPORT ") + digit + u'=' + Setup.PortKeyer[i]; });
    }

    // The replace list, in the order each line is tested.
    for (const char* key : {"INVERT=", "RIGPORT=", "RIGSPEED=", "RIGSTART=", "XRIG=", "PADDLECOM=", "WINKEY1=",
                            "WINKEY2=", "PADDLELPT=", "RIGTYPE=", "COMMSPEED=", "COMMPORT=", "ANTPORT=", "ANTSPEED=",
                            "ANTSTART=", "ANTSTOP=", "ANTLPT1=", "ANTLPT2=", "XPADJUST=", "KYMODX=", "POT2=", "PIN5=",
                            "SIDETONE=", "REVPADDLE=", "IGNOREPOT=", "HANGTIME=", "XLEADTIME=", "XTAILTIME=",
                            "PTTLEADTIME=", "PTTTAILTIME=", "FIRSTCHARZ=", "KEYINGCOMPX=", "SIDETONE2=", "USE2ND=",
                            "PADONLYSIDE="})
        replace(QString::fromLatin1(key), find(QString::fromLatin1(key)));
    replace(QStringLiteral("CWSKIMMER="), [] { return QStringLiteral("CWSKIMMER=19"); });
    replace(QStringLiteral("RIGSTOP="), find(QStringLiteral("RIGSTOP=")));
    replace(QStringLiteral("RIGNUMBER="), find(QStringLiteral("RIGNUMBER=")));
    // A keyer port never chosen is written as none.
    for (int n = 1; n <= 8; ++n)
        if (Setup.PortKeyer[at(n)].isEmpty())
            Setup.PortKeyer[at(n)] = kNone;
    for (int n = 1; n <= 8; ++n) {
        const QString digit = QString::number(n);
        for (const char* word : {"RIG ", "KEYERPORT ", "SPEED "}) {
            const QString key = QString::fromLatin1(word) + digit + u'=';
            replace(key, find(key));
        }
        // The rig's own port also hands its bits to the rig panel.
        const QString start = QStringLiteral("STARTBIT ") + digit + u'=';
        const QString stop = QStringLiteral("STOPBIT ") + digit + u'=';
        const Make startLine = find(start);
        const Make stopLine = find(stop);
        replace(start, [this, n, startLine, rig] {
            if (n == CurrentPort)
                bitsToRig(Setup.PortStartBits[at(n)], rig->Rstart);
            return startLine();
        });
        replace(stop, [this, n, stopLine, rig] {
            if (n == CurrentPort)
                bitsToRig(Setup.PortStopBits[at(n)], rig->RStop);
            return stopLine();
        });
    }

    // The keys no line held, in their order.
    auto append = [&appends, &find](const QString& key) { appends.push_back({key, find(key)}); };
    for (const char* key : {"INVERT=", "ANTPORT=", "ANTSPEED=", "ANTSTART=", "ANTSTOP=", "ANTLPT1=", "ANTLPT2=",
                            "PADDLECOM=", "PADDLELPT=", "XPADJUST=", "RIGPORT=", "RIGSPEED=", "RIGSTART=", "RIGSTOP=",
                            "RIGNUMBER=", "XRIG=", "RIGTYPE=", "COMMSPEED=", "COMMPORT="})
        append(QString::fromLatin1(key));
    appends.push_back({QStringLiteral("CWSKIMMER="), [] { return QStringLiteral("CWSKIMMER=0"); }});
    for (const char* key : {"KYMODX=", "POT2=", "PIN5=", "SIDETONE=", "REVPADDLE=", "IGNOREPOT=", "HANGTIME=",
                            "XLEADTIME=", "XTAILTIME=", "FIRSTCHARZ=", "KEYINGCOMPX=", "SIDETONE2=", "USE2ND=",
                            "PADONLYSIDE=", "WINKEY1=", "WINKEY2=", "PTTLEADTIME=", "PTTTAILTIME="})
        append(QString::fromLatin1(key));
    for (int n = 1; n <= 8; ++n)
        for (const char* word : {"RIG ", "SPEED ", "STARTBIT ", "STOPBIT ", "KEYERPORT "})
            append(QString::fromLatin1(word) + QString::number(n) + u'=');
}

} // namespace quenodel
