#pragma once
// Entity, zones and home-country class of a call sign: the key the entity
// search uses, the search itself over table Country, the Russian and
// Ukrainian two-letter blocks, and the class and call area of the station's
// own call. Plain functions; the main window applies their results to its
// fields.
#include "contest/lookup/PrefixTable.h"

#include <QString>
#include <optional>

namespace callentity {

// How a call written with a "/" is read:
//  - a part that marks how a station operates, not where, is dropped:
//    portable, mobile, maritime and aeronautical mobile, low power, and the
//    "/A" and "/B" of a second location ("W1ABC/P");
//  - a lone call-area digit replaces the call's own area digit
//    ("WT2P/9" is of the 9th area, "JA1ABC/6" of the 6th);
//  - of the two parts before any others, the one that is a prefix rather
//    than a call tells where the station is: a part that does not end in a
//    digit followed by letters ("EA8", "VE3", "DL"), else the shorter one
//    ("VK9X/W1ABC", "4L/DL2JRM"), of two as long the one with fewer letters
//    after its digit ("W1AW/VP2E"), of two alike in shape the first, as the
//    recommended form writes the place first ("VK9N/RA1T", "VK9X/NI6W/P");
//    a part after those two ("/LH") is a suffix and says nothing about the
//    place.

// A part that marks how a station operates (P, M, MM, AM, QRP, A, B).
bool isOperatingSuffix(const QString& part);

// A maritime-mobile station ("W1AW/MM", any letter case): it is at sea,
// in no entity.
bool maritimeMobile(const QString& call);

// Whether a contest counts the Dutch Kingdom's islands: there the call is
// looked up as written, so "PJ4/K1ABC" and "PA/PJ4AB" keep their first part.
bool wholeCallContest(const QString& contestName);

// The key the entity search keys on, upper-cased and trimmed: the call read
// by the rules above ("EA8/DL1ABC" gives "EA8", "W1ABC/VE3" "VE3",
// "DL/W1ABC" "DL", "WT2P/9" "WT9", "DL1ABC/P" "DL1ABC"), or the call as
// written when wholeCall is set.
QString searchCall(const QString& call, bool wholeCall);

// The entity search of every look-up of a call in table Country: the whole
// call when the table lists it exactly ("3A/4Z5KJ/LH"), else the longest
// leading part of searchCall that the table holds. A call the table lists
// exactly (a row with Call) is taken only for the whole key, never as the
// prefix of a longer call ("KL7T" is a station, not the prefix of KL7TKF).
// key is the table key that matched; without a match rec is nullptr and key
// is the last key tried (the first character of the search key).
struct Match
{
    const prefix::CountryRecord* rec = nullptr;
    QString key;
};
Match lookUp(const prefix::PrefixTable& table, const QString& call, bool wholeCall = false);

// The WPX prefix of a call by the CQ WPX rules: the letters and digits up to
// and including the call's last digit ("N1XYZ" N1, "HG19ABC" HG19); a call
// read as above takes the prefix of the part that tells where it is
// ("SP9/DL2KQ" SP9, "KH6/W2GD" KH6, "W1AW/P" W1); a prefix or call without a
// digit after its first character takes a 0 after its first two characters
// ("DL/ON4RT" DL0, "RAEM" RA0); a lone call-area digit replaces the last
// digit ("K1ZW/4" K4). "" for an empty call.
QString wpxPrefix(const QString& call);

// The call-area digit of a call as the look-up reads it: the first digit of
// searchCall ("W1ABC" 1, "K1ZW/4" 4, "W1ABC/VE3" 3); a null QChar when there
// is none.
QChar areaDigit(const QString& call);

// "Yes" when the call's first two characters are one of the Russian and
// Ukrainian two-letter blocks (with 4U, EM, EN and EO), else "No". The call is
// taken as given (callers pass upper case); shorter than two gives "No".
QString checkRA(const QString& call);

// The contest switches that let the Japanese, Canadian, Australian and New
// Zealand classes be tried; the United States class is always tried.
struct HomeSwitches
{
    bool ja = false;
    bool ve = false;
    bool vk = false;
    bool zl = false;
};

// The home class of the own call followed by its call-area digit ("W1",
// "JA7", "VE3", "VK2", "ZL1"), or "" when no class applies. A class whose
// letter tests pass but whose call has no digit gives way to the next one.
QString homeCallArea(const QString& call, const HomeSwitches& switches);

}  // namespace callentity
