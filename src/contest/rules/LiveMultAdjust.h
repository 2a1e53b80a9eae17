#pragma once
// The entry screen's per-contest multiplier adjustments: how much one newly
// worked multiplier adds to the multiplier box, the exceptions of a few
// contests when a multiplier value is counted, the first-country tokens and
// the contests whose look-up skips its counted-entity step. Contest keys are
// looked for in the upper-cased contest name.
#include <QString>

namespace livemult {

// What one new multiplier adds to the multiplier box: nothing in UBA
// SPRING, nothing in WAEDX when the report column holds "/", there 4 on
// band "80", 3 on "40" and 2 elsewhere (band trimmed); 1 otherwise.
double adjMultAmount(const QString& contestUpper, const QString& reportColumn, const QString& band);

// What counting a multiplier value needs from the windows.
class DozHost
{
public:
    virtual ~DozHost() = default;
    // Counts one multiplier through the common counter (AdjMult).
    virtual void adjMult() = 0;
    // The entity of a call by the entity look-up.
    virtual QString entityOf(const QString& call) = 0;
    // Adds to the extra-points box.
    virtual void addExtraPoints(double n) = 0;
};

// Counts the newly worked multiplier value (which a contest may change or
// clear) under the band key of the registry tokens, with the exceptions of
// DUTCH KINGDOM (5 per new entity and band key, 10 more for the kingdom's
// entities), MICHIGAN QRP, VENEZUELAN, UKSMG SUMMER, IG-RY and AM-TEST.
void doz(DozHost& host, const QString& contestUpper, QString& value, const QString& bandKey, const QString& call,
         QString& workedMults);

// The first-country token of a contact: "@VE" for a Canadian call, "@US"
// for a call of the USA (as the country tests answer for the call, so that
// an Australian VK or an A6 exchange is not taken for Canada or the USA, and
// the log's rescan, which asks the same tests, agrees), else "@" + the
// exchange value. No token for another country's empty value.
QString firstCountryToken(const QString& value, bool canada, bool usa);

// The contests whose look-up skips the step that counts a new entity.
bool yonder(const QString& contestUpper);

}  // namespace livemult
