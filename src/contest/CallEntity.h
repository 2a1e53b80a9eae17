#pragma once
// Entity, zones and home-country class of a call sign: the key the entity
// search uses, the search itself over table Country, the Russian and
// Ukrainian two-letter blocks, and the class and call area of the station's
// own call. Plain functions; the main window applies their results to its
// fields.
#include "contest/PrefixTable.h"

#include <QString>
#include <optional>

namespace callentity {

// A part after a "/" that marks how a station operates, not where: portable,
// mobile, maritime and aeronautical mobile, low power, and a bare call-area
// digit ("/P", "/M", "/MM", "/AM", "/QRP", "/4").
bool isOperatingSuffix(const QString& part);

// The call the entity search keys on (upper-cased). Operating suffixes are
// dropped; of what is left, a call with a "/" is looked up by the (at most
// ten) characters after its first "/", so "DL/W1ABC" is looked up as W1ABC
// and "W1ABC/VE3" as VE3. With wholeCall set (a contest that counts the
// Dutch Kingdom's islands) the call is taken as written.
QString searchCall(const QString& call, bool wholeCall);

// The record of the longest leading part of the search call that table
// Country holds, tried from the whole search call down to its first
// character; nothing for an empty call or when no part is held.
std::optional<prefix::CountryRecord> findEntity(const prefix::PrefixTable& table, const QString& call,
                                                const QString& contestName);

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
