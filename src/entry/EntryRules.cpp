#include "entry/EntryRules.h"

#include "log/Bands.h"
#include "rig/cat/BandPlan.h"
#include "platform/Convert.h"

#include <QStringList>
#include <array>

namespace entry {

QString dropTrailingApostrophes(QString text)
{
    while (text.endsWith(u'\''))
        text.chop(1);
    return text;
}

QString cleanCallText(QString text)
{
    while (text.contains(u'['))
        text.chop(1);
    while (text.contains(u']'))
        text.chop(1);
    return dropTrailingApostrophes(text);
}

std::optional<QString> exchangeTooLong(const std::vector<ExchangeBox>& boxes,
                                       const std::function<int(const QString& field)>& fieldSize)
{
    for (const ExchangeBox& b : boxes) {
        const QString field = b.field.trimmed();
        if (field.isEmpty())
            continue;
        const int limit = fieldSize(field);
        if (limit <= 0 || b.text.size() <= limit)
            continue;
        return QStringLiteral("The %1 box holds %2 characters; the log keeps at most %3 there (its field %4). The contact "
                              "was not logged; shorten the text and log it again.")
            .arg(b.caption.trimmed())
            .arg(b.text.size())
            .arg(limit)
            .arg(field);
    }
    return std::nullopt;
}

std::optional<QString> frequencyEntry(const QString& text)
{
    if (text.isEmpty() || text != text.trimmed())
        return std::nullopt;
    const std::optional<QString> dial = bandplan::typedDialText(text);
    if (!dial || conv::Val(*dial) < 1800)
        return std::nullopt;
    // A whole number tunes as it was typed.
    return text.contains(u'.') ? *dial : text;
}

CallKeyResult mapCallKey(const CallKeyInput& in)
{
    CallKeyResult r{in.keyCode, false};
    bool empty = in.callEmpty;
    if (r.keyCode == 13 && in.shift == 1)
        r.keyCode = 213;
    if (empty && r.keyCode == 112)
        r.keyCode = 113;
    if (empty && r.keyCode == 13 && in.runMode)
        r.keyCode = 113;
    if (empty && r.keyCode == 13 && in.searchMode && in.autoFillFromSpot && !in.multiUserLog
        && in.spotCaption != QLatin1String("Call") && !in.spotCaption.isEmpty()) {
        r.takeSpotCall = true;
        empty = false;
    }
    if (empty && r.keyCode == 13 && in.searchMode)
        r.keyCode = 115;
    return r;
}

bool spaceAdvances(int column, const QString& caption, bool noSpaceAdvance)
{
    if (noSpaceAdvance || caption.contains(QLatin1String("orSP")))
        return false;
    if (column == 7)
        return true;
    const QString trimmed = caption.trimmed();
    return !trimmed.contains(u' ') && !trimmed.contains(u'/');
}

EntryBand entryBand(const QString& frequencyKHz, const QString& rigDisplay)
{
    EntryBand r;
    const QString fromEntry = bands::bandOfText(frequencyKHz);
    const double entryKHz = conv::Val(frequencyKHz);
    // Bands above 6 m come from the entry's frequency and win over the rig display.
    if (!fromEntry.isEmpty() && entryKHz >= 144000) {
        r.band = fromEntry;
        r.frequency = frequencyKHz.trimmed();
        return r;
    }
    if (bands::bandOfText(rigDisplay) == QLatin1String("6")) {
        r.band = QStringLiteral("6");
        r.frequency = rigDisplay.trimmed();
        return r;
    }
    r.band = fromEntry;
    return r;
}

namespace {

constexpr std::array<Place, 15> kRow{{
    {"Label1", 0, 15, 1335, 255},
    {"ECall", 30, 210, 1245, 285},
    {"Label2", 1320, 15, 615, 255},
    {"HisRST", 1290, 210, 550, 285},
    {"Label4", 1950, 15, 525, 255},
    {"myRST", 1900, 210, 500, 285},
    {"Col7Caption", 2520, 0, 855, 255},
    {"Col7", 2490, 195, 1095, 285},
    {"Col10Caption", 3600, 0, 1095, 255},
    {"Col10", 3600, 210, 1095, 285},
    {"Col11Caption", 4725, 15, 1215, 255},
    {"Col11", 4710, 210, 1215, 285},
    {"Col12Caption", 6000, 15, 1215, 255},
    {"Col12", 5970, 210, 1215, 285},
    // The status line stands at the top of the window until a layout switch.
    {"Label3", 7260, 0, 2535, 255},
}};

constexpr std::array<Place, 36> kBar{{
    {"StartE", 120, 585, 975, 255},
    {"SANDP", 120, 840, 975, 255},
    {"EntryDot", 1155, 600, 255, 255},
    {"EntryDot1", 1155, 885, 255, 255},
    {"Command25", 1470, 600, 1155, 255},
    {"Command26", 1470, 870, 1150, 255},
    {"Command18", 2670, 600, 975, 255},
    {"Command34", 2670, 870, 975, 255},
    {"Command12", 3630, 600, 975, 255},
    {"Command38", 3630, 870, 615, 255},
    {"LoopOn", 4590, 600, 615, 255},
    {"LoopValue", 5250, 570, 375, 285},
    {"LoopDot", 5640, 570, 255, 255},
    {"NoSendCB", 5260, 895, 945, 225},
    {"Command5", 5910, 600, 645, 255},
    {"Command4", 6120, 870, 495, 240},
    {"TalkOnOff", 6600, 550, 885, 300},
    {"Command2", 6600, 870, 885, 300},
    // Designed at 585; a layout switch puts it level with TalkOnOff.
    {"LocalCW", 7560, 585, 705, 360},
    {"Command3", 7560, 960, 615, 240},
    {"SendBox", 8985, 435, 2295, 285},
    {"Command1", 9960, 720, 615, 255},
    {"SPOT1", 10680, 720, 615, 255},
    {"Command29", 9960, 1080, 825, 255},
    {"XmitDot", 10800, 1080, 255, 255},
    {"Dual", 0, 1200, 735, 275},
    {"F2b", 720, 1185, 735, 270},
    {"F3b", 1440, 1200, 735, 275},
    {"F4b", 2160, 1200, 735, 275},
    {"F5b", 2880, 1200, 735, 275},
    {"F6b", 3600, 1200, 735, 275},
    {"F7b", 4320, 1200, 735, 275},
    {"F8b", 5025, 1200, 735, 270},
    {"F9b", 5775, 1200, 735, 270},
    {"F10b", 6480, 1200, 1035, 270},
    {"F11b", 7530, 1185, 780, 270},
}};

constexpr std::array<Place, 4> kFixed{{
    {"Text1", 2520, 0, 4695, 495},
    // The band logged on, at the top right beside the status line.
    {"BandShown", 9840, 0, 1440, 255},
    {"SprintCB", 4320, 895, 945, 225},
    {"HScroll4", 7200, 240, 1125, 255},
}};

constexpr std::array<Shift, 6> kCaptionShifts{{
    {"Label2", 300},
    {"Label4", 600},
    {"Col7Caption", 900},
    {"Col10Caption", 1200},
    {"Col11Caption", 1500},
    {"Col12Caption", 1800},
}};

constexpr std::array<Shift, 7> kFieldShifts{{
    {"ECall", 0},
    {"HisRST", 300},
    {"myRST", 600},
    {"Col7", 900},
    {"Col10", 900},
    {"Col11", 1200},
    {"Col12", 1500},
}};

} // namespace

std::span<const Place> entryRowPlaces() { return kRow; }
std::span<const Place> barPlaces() { return kBar; }
std::span<const Place> fixedPlaces() { return kFixed; }
std::span<const Shift> largeCaptionShifts() { return kCaptionShifts; }
std::span<const Shift> largeFieldShifts() { return kFieldShifts; }

QString quickHelpText()
{
    static const QStringList lines{
        QStringLiteral("Run...... Click F2 to send CQ. Touch space to move from field to field for edit."),
        QStringLiteral("          Touch Tab or Enter to move to the next field and send the response."),
        QStringLiteral("          Touch Ctrl K to send CW. F1 to send what you have typed in the call field."),
        QStringLiteral("          Green highlighted buttons show what is going to be sent when you touch enter."),
        QStringLiteral("Wipe(F12) or ALT W ...Clear the fields. "),
        QStringLiteral("Find or ] or ALT F ...Search the QRZ db and display the qth. "),
        QStringLiteral("Check Dupe or [ or ALT C ... Check the call for dupes. "),
        QStringLiteral("Delete Rec or ALT D ... will delete the active log entry."),
        QStringLiteral("Loop.....Will turn loop on and off.  Enter the seconds "),
        QStringLiteral("         between transmissions in the field provided."),
        QStringLiteral("Memo.....Add notes to the contact entry."),
        QStringLiteral("Spot.....Send the last contact as a spot."),
        QStringLiteral("Add......Add a contact to the spot list to be worked by a different operator on the network."),
        QStringLiteral("List.....(Alt T or `)Bring up field population list."),
        QStringLiteral("Audio....If you can't hear the CW turn this on. "),
        QStringLiteral("         make sure the correct audio driver is selected in SETUP / Sound Devices"),
    };
    return lines.join(u'\n');
}

QString enterTitle(const EnterTitleInput& in)
{
    static const QString prefix = QStringLiteral("On Enter send F");
    auto named = [&](int fKey) {
        const size_t at = size_t(fKey - 2);
        return prefix + QString::number(fKey) + u'-' + (at < in.definitions.size() ? in.definitions[at] : QString());
    };
    if (in.entryStart && in.runMark)
        return named(9);
    if (in.entryStart && in.searchMark)
        return named(8);
    if (!in.title.startsWith(prefix))
        return in.title;
    const qsizetype dash = in.title.indexOf(u'-', prefix.size());
    bool ok = false;
    const int fKey = dash > prefix.size() ? in.title.mid(prefix.size(), dash - prefix.size()).toInt(&ok) : 0;
    return ok && fKey >= 2 && fKey <= 9 ? named(fKey) : in.title;
}

} // namespace entry
