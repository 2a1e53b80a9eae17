#include "core/ControlEcho.h"

#include <array>

namespace controlecho {

namespace {

using S = Speech;
using H = Hover;

// One row per control. The labels keep their own trailing blanks or " = ":
// they are the only separator before the value.
constexpr Texts kTexts[] = {
    // Score frame and set-up boxes.
    {"Bonus", S::Pause, "Power Bounus = ", nullptr, H::TipAndEcho, "Bonus Points are added to the total", "Bonus "},
    {"CCount", S::Pause, "Total Contacts = ", nullptr, H::EchoOnly, nullptr, "Total Count  "},
    {"HrTot", S::Pause, "Total Rate = ", nullptr, H::EchoOnly, nullptr, "Total Rate "},
    {"Operator", S::Pause, "Description = ", nullptr, H::TipAndEcho, "Enter nothing or 0-9 or A-Z", "Save "},
    {"OPName", S::Pause, "Description = ", nullptr, H::TipAndEcho, "Info only. Description not manditory", "Desc "},
    {"PMult", S::Pause, "Multipliers Plus = ", nullptr, H::TipAndEcho,
     "This value will be added to multipliers in appropriate contests", "Multiplier "},
    {"PPower", S::Pause, "Total Points Plus = ", nullptr, H::TipOnly,
     "User Field. This value will be added to total points", nullptr},
    {"PWM", S::Pause, "Power set to ", nullptr, H::TipOnly,
     "In appropriate contest enter Power multiplier. Be sure to 'File/Save Setup' after entering value", nullptr},
    {"RcvMax", S::Pause, "Max Receive set to ", nullptr, H::None, nullptr, nullptr},
    {"SAdjust", S::None, nullptr, nullptr, H::TipOnly, "Pause time for Sync practice mode", nullptr},
    {"Text1", S::Pause, "Run Setup file ends with ", nullptr, H::TipAndEcho,
     "Leave blank or enter a character to get RUN setup. Enter 1 to get phone setup", "RUN "},
    {"Text6", S::Pause, "S and P setup ends with ", nullptr, H::TipAndEcho, "Enter a character to get S&P setup", "S&P "},
    {"TotalMult", S::Pause, "Total multipliers = ", nullptr, H::EchoOnly, nullptr, "Total Mult "},
    {"Gap", S::NoPause, "Seperation = ", nullptr, H::TipAndEcho, "Move the slider to adjust the seperation", "Seperation "},
    {"CQZ", S::NoPause, "C Q Zone = ", nullptr, H::TipAndEcho,
     "CQ Zones. This value will be added to multipliers in appropriate contests", "CQ Zone "},
    {"ITUZ", S::NoPause, "I T U Zone = ", nullptr, H::TipAndEcho,
     "ITU zones. This value will be added to multipliers in appropriate contests", "ITUZ "},
    {"NovTec", S::NoPause, "Novice Tech = ", nullptr, H::TipAndEcho,
     "Novice/Tech.This value will be added to multipliers in appropriate contests", "Novice Tech "},
    {"TotalPoints", S::NoPause, "Total Points = ", nullptr, H::EchoOnly, nullptr, "Total Pts "},
    {"TotalScore", S::NoPause, "Total score = ", nullptr, H::EchoOnly, nullptr, "Total Score "},
    {"DispCountry", S::None, nullptr, nullptr, H::EchoOnly, nullptr, "Country "},
    {"DisplayName", S::None, nullptr, nullptr, H::EchoOnly, nullptr, "Name "},
    // The contact's fields.
    {"Callsgn", S::None, nullptr, nullptr, H::EchoOnly, nullptr, "Callsign "},
    {"CallSign", S::SpelledUnlessEmpty, "Call sign = ", nullptr, H::EchoOnly, nullptr, "Callsign "},
    {"Op", S::SpelledUnlessEmpty, "Operator = ", nullptr, H::TipAndEcho,
     "Enter operator call sign. Will be included in log", "Operator "},
    {"Entity", S::Spelled, "entity = ", nullptr, H::EchoOnly, nullptr, "Entity "},
    {"IOTA", S::Spelled, "I O T A = ", nullptr, H::EchoOnly, nullptr, "IOTA "},
    {"Mode", S::Spelled, "mode = ", nullptr, H::TipAndEcho, "Set the desired mode on the contest log tab", "Mode "},
    {"Prefix", S::Spelled, "Prefix = ", nullptr, H::EchoOnly, nullptr, "Prefix "},
    {"Text3", S::Spelled, "Grid = ", nullptr, H::EchoOnly, nullptr, "Grid "},
    {"CountyF", S::Pause, "County = ", nullptr, H::TipAndEcho,
     "County will be populated if zipcode is found in the qrz db. Download CALLBK from QVK website", "County "},
    {"Handle", S::Pause, "Name = ", nullptr, H::EchoOnly, nullptr, "Handle "},
    {"Handle1", S::Pause, "Name = ", nullptr, H::EchoOnly, nullptr, "Handle "},
    {"HisRST", S::Pause, "His R S T = ", nullptr, H::EchoOnly, nullptr, "His RST "},
    {"power", S::Pause, "Power = ", nullptr, H::EchoOnly, nullptr, "Power "},
    {"QSOdate", S::Pause, "Date = ", nullptr, H::EchoOnly, nullptr, "Date "},
    {"QSOtime", S::Pause, "Time = ", nullptr, H::EchoOnly, nullptr, "Time "},
    {"qth", S::Pause, "Q T H = ", nullptr, H::EchoOnly, nullptr, "QTH "},
    {"Text2", S::Pause, "I T U zone = ", nullptr, H::EchoOnly, nullptr, "ITU Zone "},
    {"Text4", S::Pause, "C Q zone = ", nullptr, H::EchoOnly, nullptr, "CQ Zone "},
    {"Text5", S::Pause, "W P X = ", nullptr, H::EchoOnly, nullptr, "WPX "},
    // Check boxes.
    {"DupIF", S::CheckBox, "Dupe ignore band on", "Dupe ignore band off", H::TipAndEcho,
     "Can only work once if checked. Be sure to 'File/Save Setup' after changing", "Work only once "},
    {"OpOnly", S::CheckBox, "Show Only Operator Calls = on", "Show Only Operator Calls = off", H::TipAndEcho,
     "Show only log entries for this Operator", "Only this OP "},
    {"QSL", S::CheckBox, "Send Q S L card on", "Send Q S L card off", H::TipAndEcho, "Toggle on to mark as 'Send QSL Card'",
     "Send QSL  "},
    {"QSLRcvd", S::CheckBox, "Q S L received on", "Q S L received off", H::TipAndEcho,
     "Click on if QSL has been received", "QSL Received  "},
    {"QslSent", S::CheckBox, "Q S L sent on", "Q S L sent off", H::TipAndEcho, "Toggle on if QSL has been sent",
     "QSL Sent  "},
    {"WorkDupes", S::CheckBox, "Work dupes on", "Work dupes off", H::TipAndEcho,
     "Work but do not score dupes. Be sure to 'File/Save Setup' after selecting", "Work Dupes  "},
};

constexpr std::array<const char*, 6> kBands = {"160", "80", "40", "20", "15", "10"};

} // namespace

const Texts* textsOf(std::string_view name)
{
    for (const Texts& t : kTexts)
        if (t.name == name)
            return &t;
    return nullptr;
}

QString spelled(const QString& text)
{
    QString out;
    out.reserve(text.size() * 2);
    for (const QChar c : text) {
        out += c;
        out += QLatin1Char(' ');
    }
    return out;
}

std::optional<QString> checkBoxSentence(int value, int button, const QString& onText, const QString& offText)
{
    if (value != 0 && value != 1)
        return std::nullopt;
    const bool on = button == 2 ? value == 1 : value == 0;
    return on ? onText : offText;
}

QString onOff(int value) { return value == 1 ? QStringLiteral("ON") : QStringLiteral("OFF"); }

QString bandName(int index)
{
    if (index < 0 || index >= static_cast<int>(kBands.size()))
        return QString();
    return QLatin1String(kBands[static_cast<size_t>(index)]);
}

QString bandTotalToolTip(int index)
{
    return QStringLiteral("Double click here to set band to ") + bandName(index) + QStringLiteral(" if RIG is not displayed");
}

QString hourCountToolTip()
{
    return QStringLiteral("Begining each hour or at operator change this field will contain the running total for this "
                          "band as well as the estimate of the hourly rate. Count/Rate");
}

QString rstToolTip(int element)
{
    const QString field = QStringLiteral("This field is stored in the field named info");
    const QString title = QStringLiteral("Enter the title for this field. The data will be stored in a field named info");
    if (element == 1)
        return field;
    if (element >= 2 && element <= 4)
        return field + QString::number(element - 1);
    if (element == 5)
        return title;
    if (element >= 6 && element <= 8)
        return title + QString::number(element - 5);
    return QString();
}

QString multiuserToolTip() { return QStringLiteral("Left click on this label to see who last updated the log"); }

} // namespace controlecho
