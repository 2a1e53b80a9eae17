// The rig's CAT replies as the poll cycle hands them to the reply reader:
// the rig window loads one of the shipped rig definitions (a Yaesu with
// binary records, Icom CI-V rigs old and new, Kenwood-style text rigs, the
// Yaesu text CAT and a Ten-Tec, as the rig editor's import stores them in
// RIGSETUP.MDB), the sender leaves the
// request state of the command it sent, and what the port delivered comes
// in pieces of any length, each handed over with the panel as the window
// reads it.
//
// The input is a byte that picks the rig and the panel's lamps, then steps:
// a byte naming the request sent before the piece (none, a poll request, a
// slider read, the split or VFO state), a length byte and that many bytes
// the rig sent. After each piece the kept reply stays within 255
// characters; the dial is written only with a frequency in range, the mode
// only with one of the mode label's captions, the meter only within its
// scale, the bars and sliders only within their ranges.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "controls/SLD60MDL.h"
#include "core/startup/StationSettings.h"
#include "platform/Files.h"
#include "platform/db/RigDatabase.h"
#include "rig/cat/RigReplies.h"
#include "rig/cat/RigState.h"
#include "rig/setup/RigFiles.h"
#include "rig/window/RIGform.h"

#include <QFile>
#include <QRegularExpression>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

// The first four are picked by the low two bits of the first byte; with its
// top bit set and the next one clear, the four after them (the mode answer
// of Icom's command 26, the Yaesu text CAT's nine digits and receiver digit,
// the Kenwood data switch and data letters).
const std::array<const char*, 8> kRigs{"FT-817",  "IC-706MKIIG", "TS-2000",  "TT-538 Jupiter",
                                       "IC-7300", "FT-991A",     "TS-590SG", "TS-890S"};

// The requests the poll cycle and the panel send, whose state the reader
// reads: the tag the sender sets and the logical command.
struct Request
{
    const char* command; // nullptr: only the tag or flag
    const char* tag;     // PendingRequestTag after it; nullptr: as the command left it
};
const std::array<Request, 16> kRequests{{{nullptr, nullptr},
                                         {"XGETSMETER", "S"},
                                         {"XREADMODE", nullptr},
                                         {"XGETFREQ", nullptr},
                                         {"XGETFREQB", nullptr},
                                         {"XCHKSPLIT", nullptr},
                                         {"XGETAF", nullptr},
                                         {"XGETRF", nullptr},
                                         {"XGETPOWER", nullptr},
                                         {"XGETNOTCH", nullptr},
                                         {"XGETFILTER", nullptr},
                                         {"XGETMISC", nullptr},
                                         {"XGSLIDER15", nullptr},
                                         {"XGETALPHA", nullptr},
                                         {nullptr, "STAT"},
                                         {nullptr, "VFO"}}};

void loadShippedRigs()
{
    const QString db = platform::rigdb::databaseName();
    platform::Database rigs = platform::rigdb::openRigDatabase(db, true);
    const std::pair<const char*, const rigfiles::FileLayout*> files[] = {
        {"/rigs/RIGNAME.CSV.TXT", &rigfiles::rigSetupFile()}, {"/rigs/RIGNAME1.CSV.TXT", &rigfiles::rigSetup1File()}};
    for (const auto& [name, layout] : files) {
        QFile f(QStringLiteral(QVK_FUZZ_DATA_DIR) + QLatin1String(name));
        if (!f.open(QIODevice::ReadOnly) ||
            rigfiles::importText(rigs, *layout, platform::fromFileText(f.readAll())).outcome !=
                rigfiles::ImportResult::Stored) {
            std::fprintf(stderr, "cannot import the shipped rig definitions %s\n", name);
            std::abort();
        }
    }
    rigs.close();
}

// A rig window for each rig, with its rig loaded; the definition and the
// slider records as the load left them.
struct LoadedRig
{
    RIGform* window = nullptr;
    RigDefinition definition;
    std::array<SliderRecord, 18> sliders{};
};

std::array<LoadedRig, kRigs.size()>& loaded()
{
    static std::array<LoadedRig, kRigs.size()>* rigs = [] {
        loadShippedRigs();
        auto* all = new std::array<LoadedRig, kRigs.size()>;
        for (size_t i = 0; i < all->size(); ++i) {
            LoadedRig& l = (*all)[i];
            l.window = new RIGform;
            l.window->Rport->setText(QStringLiteral("1"));
            RigDef = RigDefinition();
            RigDef.RigName = QLatin1String(kRigs[i]);
            SLD60MDL::Sliders = {};
            FUZZ_CHECK(l.window->SetRig());
            FUZZ_CHECK(RigDef.RigName == QLatin1String(kRigs[i]));
            l.definition = RigDef;
            l.sliders = SLD60MDL::Sliders;
        }
        return all;
    }();
    return *rigs;
}

// The window of the rig, with the rig's definition and slider records in
// use as its load left them.
RIGform* useRig(int rig)
{
    LoadedRig& l = loaded()[static_cast<size_t>(rig)];
    RigDef = l.definition;
    SLD60MDL::Sliders = l.sliders;
    return l.window;
}

bool decimal(const QString& t)
{
    static const QRegularExpression number(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    return number.match(t).hasMatch();
}

void checkPanel(const RigReplies::ReplyPanel& before, const RigReplies::ReplyPanel& p)
{
    static const QStringList captions{QStringLiteral(" LSB"), QStringLiteral(" USB"), QStringLiteral("USB"),
                                      QStringLiteral("  CW"), QStringLiteral("  FM"), QStringLiteral("  AM"),
                                      QStringLiteral("RTTY"), QStringLiteral("DATA")};
    FUZZ_CHECK(RcvBuffer.size() <= 255, QString::number(RcvBuffer.size()));
    if (p.dial) {
        FUZZ_CHECK(decimal(*p.dial), *p.dial);
        const double kHz = p.dial->toDouble();
        FUZZ_CHECK(kHz > 0 && kHz < 1e8, *p.dial);
    }
    // VFO B's box shows the number of a frequency answer as the program
    // writes numbers (".6504" for a garbled one), on the dial's rule when
    // the dial took it.
    static const QRegularExpression number(QStringLiteral("^-?([0-9]+(\\.[0-9]+)?|\\.[0-9]+)$"));
    if (p.vfoB)
        FUZZ_CHECK(number.match(*p.vfoB).hasMatch(), *p.vfoB);
    if (p.mode)
        FUZZ_CHECK(captions.contains(*p.mode), *p.mode);
    if (p.gauge)
        FUZZ_CHECK(*p.gauge >= 60 && *p.gauge <= 300, QString::number(*p.gauge));
    FUZZ_CHECK(SMeterReading >= 0 && SMeterReading <= 300, QString::number(SMeterReading));
    for (auto it = p.bars.cbegin(); it != p.bars.cend(); ++it) {
        if (!it->written)
            continue;
        const RigReplies::ScrollValue range = before.bars.value(it.key());
        FUZZ_CHECK(it->value >= std::min(range.min, range.max) && it->value <= std::max(range.min, range.max),
                   it.key() + u' ' + QString::number(it->value));
    }
    for (int n : p.sliderRedraws) {
        FUZZ_CHECK(n >= 1 && n <= 17, QString::number(n));
        const SliderRecord& r = SLD60MDL::Sliders[static_cast<size_t>(n)];
        FUZZ_CHECK(r.Value >= std::min(r.Min, r.Max) && r.Value <= std::max(r.Min, r.Max),
                   QStringLiteral("slider %1 at %2").arg(n).arg(r.Value));
    }
    if (p.clarifier)
        FUZZ_CHECK(p.clarifier->size() <= 5, *p.clarifier);
    if (p.antenna)
        FUZZ_CHECK(p.antenna->size() <= 1, *p.antenna);
    if (p.barMarkerLeft)
        FUZZ_CHECK(*p.barMarkerLeft >= 240 && *p.barMarkerLeft <= 1940, QString::number(*p.barMarkerLeft));
    FUZZ_CHECK(p.powerPresses <= 2);
}

void resetRequestState()
{
    RcvBuffer.clear();
    ExpectedReply.clear();
    PendingRequestTag.clear();
    ReplyFieldStart = ReplyFieldLength = ReplyLength = 0;
    MeterNumber = QStringLiteral("0");
    NotchSigned = false;
    QuietTicks = 0;
    SMeterReading = 0;
    NarrowOn = false;
    SlidersFromRig = SliderHold = IcomSliderPressed = false;
    SplitCheckPending = VfoStatusPending = false;
    AcceptFreqReply = true;
    PowerOnReplySeen = 0;
    ManualPowerOff = 0;
    ClientMode = 0;
    RemoteServerMode = 0;
    ForcePoll = 0;
}

} // namespace

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_rig_replies");
    fuzz::Input in(data, size);
    const uint8_t choice = in.byte();
    RIGform* rig = useRig((choice & 3) + ((choice & 0xC0) == 0x80 ? 4 : 0));
    resetRequestState();
    RigWindowActivated = 1;
    rig->SentCommands.clear();
    // The lamps the decoders read: power, VFO A or B, transmitting.
    rig->Shape2->setVisible(choice & 4);
    rig->Shape29->setVisible(!(choice & 8));
    rig->Shape30->setVisible(choice & 8);
    rig->XmitDot1->setVisible(choice & 16);
    // As a client of an FT2000RC server the text answers read otherwise.
    ClientMode = RemoteServerMode = (choice & 32) ? 1 : 0;
    ForcePoll = (choice & 64) ? 1 : 0;

    QMap<QString, bool> lamps;
    while (!in.atEnd()) {
        const Request& r = kRequests[in.byte() % kRequests.size()];
        if (r.command)
            rig->SendData(QLatin1String(r.command));
        if (r.tag && QLatin1String(r.tag) == QLatin1String("VFO"))
            VfoStatusPending = true;
        else if (r.tag)
            PendingRequestTag = QLatin1String(r.tag);
        const QByteArray piece = in.piece().toByteArray();
        // As the window's arrival handler hands it over: a text rig's tag
        // is the reader's own to set; an FT2000RC client reads the server's
        // text, the status answers it passes on to the emulated port aside.
        if (!RigDef.SendAsHex)
            PendingRequestTag.clear();
        QByteArray input = piece;
        if (ClientMode && RemoteServerMode) {
            QString serverText = QString::fromLatin1(piece);
            QStringList passOn;
            input = RigReplies::ft2000rcInput(serverText, ForcePoll != 0, passOn).toLatin1();
        }
        if (input.isEmpty())
            continue;

        RigReplies::ReplyPanel panel = rig->readReplyPanel();
        // The lamps an earlier reply of this input switched stay switched.
        for (auto it = lamps.cbegin(); it != lamps.cend(); ++it)
            panel.lamps[it.key()] = it.value();
        const RigReplies::ReplyPanel before = panel;
        RigReplies::readReply(input, panel);
        checkPanel(before, panel);
        for (auto it = panel.lamps.cbegin(); it != panel.lamps.cend(); ++it)
            lamps[it.key()] = it.value();
    }
    resetRequestState();
    RigWindowActivated = 0;
    return 0;
}
