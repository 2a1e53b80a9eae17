#pragma once
// The entry screen's small rule procedures that the prefix look-up runs
// around its scoring: the multiplier-step exemptions, the field-day value,
// the ARRL SCHOOL bonus and CZEBRIS points, the default QSO points with
// their validity checks, and the look-up settings (entity codes, county
// column, exchange multipliers). Plain functions over the contact (QsoCols),
// the program-wide registries and a host that stands for the windows.
#include "contest/rules/LiveScoring.h"

#include <QString>

namespace livechecks {

class Host : public livescore::Host
{
public:
    // The entry screen's call box.
    virtual QString callBox() = 0;
    // The caption above exchange column 7, 10, 11 or 12.
    virtual QString caption(int column) = 0;
    // The main window's Central America test of an entity code.
    virtual bool isFracap(const QString& entity) = 0;
    // Looks up the own call's entity (fills MyEntity).
    virtual void lookUpOwnEntity() = 0;
    // The main window's plain prefix look-up of a call: true when the
    // prefix table holds the call's prefix.
    virtual bool prefixFound(const QString& call) = 0;
    // A failure's description, shown while error details are on.
    virtual void showError(const QString& text) = 0;
};

// The first multiplier-step gate: "Yes" exempts the contact. In ARRL ROOKIE
// it keeps that contest's multipliers and may turn the candidate into "DX".
QString ffaa(Host& host, QString& candidate);
// The second gate: "Yes" exempts the contact, otherwise "NO".
QString checkPass(Host& host, const QString& callPrefix);
// "DX" for a station outside the USA in a field-day contest, else the value.
QString checkFD(Host& host, const QString& upperContest, const QString& value);
// The common end of a look-up: CZEBRIS points and the ARRL SCHOOL bonus.
void doMorePre(Host& host, const QString& scope);
// The CZEBRIS points of the contact from the own and the worked entity.
void setCzebrisPoints();
// The contact's default QSO points and its validity checks.
void set8(Host& host);
// Entity codes of US and Canadian stations and per-contest column copies.
void setStuff(Host& host);
// Which exchange column holds a county or district.
void setCounty(Host& host);
// The exchange multipliers of three contests, under the look-up's key.
void setMult(Host& host, const QString& key);

}  // namespace livechecks
