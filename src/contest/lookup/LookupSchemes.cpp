// The look-up's phases after its loop: the entity fallback by the call's
// first two letters and first letter, and the North-American marks with the
// choice of the contest's multiplier scheme and the hand-over to the pass
// for own stations outside North America.
#include "contest/lookup/LookupPass.h"

#include "contest/definitions/ContestKeys.h"
#include "contest/definitions/ContestState.h"
#include "contest/lookup/LookupState.h"
#include "contest/scoring/ScoringState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "rig/cat/RigState.h"

namespace lookup {

// ---- entity fallback by first letters ----

Flow Pass::entityFallback()
{
    // Contests with national multiplier schemes skip the fallback.
    if (ARRLRAC || VEProv || USAPrefixCB || UseCQTable || CountyCB || HasCountyColumn)
        return northAmerica();

    // The first two characters of the call as the entity search keys it
    // ("EA8/DL1ABC" is tried as "EA", not "DL").
    LookCall = searchKey_.left(2);
    LookKey = LookCall;
    const prefix::CountryRecord* rec = nullptr;
    step([&] { rec = table_.seek(LookCall); });
    lastSeekFound_ = rec != nullptr;
    if (!rec)
        return oneLetterFallback();
    const QString entity = rec->Entity.trimmed();
    if (!WorkedEntities.contains(token(entity)))
        WorkedEntities += token(entity);
    if (lookKeyPrepared_ && yes(host_.CheckVe(LookCall)))
        return oneLetterFallback();
    if (col(ExchCol).isEmpty() && DAT != QLatin1String("BLANK.DAT")) {
        if (UseEntity) {
            col(ExchCol) = entity;
            QsoCols[25] = entity;
            showInColumn(ExchCol, entity);
        } else if (!CountyCB) {
            col(ExchCol) = LookCall;
            showInColumn(ExchCol, LookCall);
        }
    }
    host_.setText(Box::DispCountry, rec->Name.trimmed());
    if (!UseCQTable)
        step([&] { host_.Set8(); });
    const QString entry = host_.text(Box::ECall);
    if (TMode && !CountyCB && (entry.contains(QLatin1String("/N")) || entry.contains(QLatin1String("/T"))))
        QsoCols[8] = numText(pointsSC_);
    const QString continent = rec->MulAbrev.left(2);
    const QString contToken = QLatin1Char('@') + continent + QLatin1Char('^');
    if (!WorkedContinents.contains(contToken)) {
        raiseCaption(Box::MCont);
        WorkedContinents += contToken;
    }
    host_.setText(Box::DispCountry, rec->Name);
    if (EntryColumn < AdvanceCol)
        return oneLetterFallback();
    int multPos = 0;
    if (UseEntity) {
        if (!WorkedEntities.contains(token(entity)))
            WorkedEntities += token(entity);
        multPos = static_cast<int>(WorkedMults.indexOf(token(entity))) + 1;
    } else {
        multPos = static_cast<int>(WorkedMults.indexOf(token(LookCall))) + 1;
    }
    if (multPos != 0)
        return Flow::Scoring;
    if (UseEntity) {
        if (!upEquals("AUTUMN SPRINT CONTEST") && !upContains("UBA SPRING"))
            WorkedMults += token(entity);
    } else if (!upContains("HOLYLAND") && !upContains("UBA SPRING") && !upEquals("QRP ARCI TOP BAND SPRINT")) {
        WorkedMults += token(LookCall);
    }
    return Flow::Scoring;
}

Flow Pass::oneLetterFallback()
{
    LookCall = LookCall.left(1);
    LookKey = LookCall;
    if (yes(host_.CheckVe(LookKey)) || yes(host_.CheckK(LookKey)))
        return northAmerica();
    const prefix::CountryRecord* rec = nullptr;
    step([&] { rec = table_.seek(LookCall); });
    lastSeekFound_ = rec != nullptr;
    if (!rec)
        return northAmerica();
    const QString entity = rec->Entity.trimmed();
    if (!WorkedEntities.contains(token(entity)))
        WorkedEntities += token(entity);
    if (lookKeyPrepared_ && yes(host_.CheckVe(LookKey)))
        return northAmerica();
    host_.setText(Box::DispCountry, rec->Name);
    // The one-letter key fills an empty exchange only: what the operator
    // typed there (a zone, a power) stays.
    if (col(ExchCol).isEmpty() && DAT != QLatin1String("BLANK.DAT") && !CountyCB) {
        col(ExchCol) = LookCall;
        showInColumn(ExchCol, LookCall);
    }
    if (!UseCQTable)
        step([&] { host_.Set8(); });
    if (TMode && !CountyCB && (rec->Call.contains(QLatin1String("/N")) || rec->Call.contains(QLatin1String("/T"))))
        QsoCols[8] = numText(pointsSC_);
    if (EntryColumn < AdvanceCol)
        return Flow::Scoring;
    // The continent of the country found, as the two-letter key counts it.
    const QString continent = rec->MulAbrev.left(2);
    QsoCols[51] = continent;
    const QString contToken = QLatin1Char('@') + continent + QLatin1Char('^');
    if (!continent.isEmpty() && !WorkedContinents.contains(contToken)) {
        raiseCaption(Box::MCont);
        WorkedContinents += contToken;
    }
    if (!WorkedMults.contains(token(LookCall)))
        WorkedMults += token(LookCall);
    return Flow::Scoring;
}

// ---- North-American marks, scheme choice, hand-over ----

Flow Pass::northAmerica()
{
    if (QsoCols[51].isEmpty()) {
        QsoCols[51] = QStringLiteral("NA");
        StationContinent = QsoCols[51];
    }
    auto mark = [&](const char* country, bool use) {
        QsoCols[51] = QStringLiteral("NA");
        StationContinent = QsoCols[51];
        if (upContains("ARRL RTTY ROUND"))
            QsoCols[11] = QsoCols[10];
        if (use) {
            QsoCols[25] = QLatin1String(country);
            WorkedEntity = QLatin1String(country);
        }
    };
    if (yes(host_.CheckK(QsoCols[4])))
        mark("K", UseK);
    else if (yes(host_.CheckVe(QsoCols[4])))
        mark("VE", UseVe);
    else if (lastSeekFound_)
        return Flow::Common;

    // The multiplier scheme: later lines win.
    ContestType = 1;
    if (CQZoneCB)
        ContestType = 3;
    if (CQZoneCB && UseEntity)
        ContestType = 1;
    if (ITUZoneCB)
        ContestType = 2;
    if (ALLPrefixCopy)
        ContestType = 2;
    if (ARRLRAC || USAPrefixCB || VEProv)
        ContestType = 1;
    if (HasCountyColumn && MYCounty) {
        ContestType = 4;
        const bool qsoParty = upContains("PENNSYLVANIA QSO") || upEquals("INDIANA QSO PARTY") ||
                              contestkeys::isWestVirginiaQsoParty(upper_) || upEquals("MICHIGAN QSO PARTY") ||
                              upEquals("TEXAS QSO PARTY") || upEquals("TENNESSEE QSO PARTY");
        if (qsoParty) {
            if (host_.text(Box::Col11).size() < 3)
                ContestType = 1;
            HasCountyColumn = 0;
        }
    }
    if (WCall)
        ContestType = 1;
    if (HasCountyColumn && !MYCounty) {
        ContestType = 1;
        ExchCol = CountyColumn;
    }
    if (Member.contains(QLatin1String("??")))
        WpxKey = col(InfoCol).left(static_cast<int>(Member.trimmed().size()) - 2);

    if (MyContinent != QLatin1String("NA") && !upContains("NCCCSPRINT")) {
        // The second pass finishes the contact's look-up itself; the prefix
        // table is no longer needed.
        table_.close();
        FindPreEU(host_, stage_, ZoneColumn, MultKey);
        return Flow::Return;
    }
    return schemeDispatch();
}

} // namespace lookup
