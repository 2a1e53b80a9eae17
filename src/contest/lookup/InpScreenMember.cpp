// The entry screen's member and district test of the contact being entered,
// bound to QsoCols and the contest's member list. The matching is the shared
// member rule (MemberCheck); the values it leaves are the entry screen's own.
#include "contest/definitions/ContestState.h"
#include "contest/lookup/MemberCheck.h"
#include "contest/rescan/RescanPassTests.h"
#include "core/Kestrion.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"

namespace {

bool inColumns(int column) { return column >= 0 && static_cast<size_t>(column) < QsoCols.size(); }

}  // namespace

QString InpScreen::CheckMember(int16_t& column)
{
    Kestrion* k = ui::form<Kestrion>();
    if (QsoCols[51].isEmpty())
        k->GetEntity(QsoCols[4], QString());
    MemberCall.clear();
    const QString upper = rescanpass::upperContestName(k->ContestCombo->Text());
    for (const char* key : {"GACW", "HUNGARIAN DX", "LZ DX", "OK DX RTTY"})
        if (upper.contains(QLatin1String(key))) {
            GetEntityX(QString());
            break;
        }
    membercheck::Values v;
    // A column outside the contact keeps the value of the last test.
    v.value1 = inColumns(column) ? QsoCols[static_cast<size_t>(column)] : MemberExch;
    v.value2 = inColumns(InfoCol) ? QsoCols[static_cast<size_t>(InfoCol)] : MemberInfo;
    v.continent = QsoCols[51];
    v.call = QsoCols[4];
    membercheck::Flags f;
    f.isCountry = MemberIsCountry != 0;
    f.isEntity = MemberIsEntity != 0;
    f.onlyContinent = ::OnlyContinent != 0;
    f.isCall = MemberIsCall != 0;
    f.contains = MContains != 0;
    const QString answer = membercheck::checkEntry(upper, Member, f, v, QsoCols[10]);
    MemberExch = v.value1;
    MemberInfo = v.value2;
    MemberCall = v.memberCall;
    return answer;
}
