#pragma once
// Shared pieces of the contest tests: a program folder with a CONTEST.MDB of
// the test's own records, and the reset of every contest setting.
#include "TestSupport.h"

#include "contest/definitions/ContestRecord.h"
#include "contest/definitions/ContestState.h"
#include "contest/scoring/ScoringState.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/MainWindowState.h"
#include "speech/SpeechState.h"

#include <QVariantMap>

namespace contesttest {

inline void resetContestState()
{
    for (QString* s : {&Col7Label, &Col8Label, &Col9Label, &Col10Label, &Col11Label, &Col12Label, &Col7Field,
                       &Col8Field, &Col9Field, &Col10Field, &Col11Field, &Col12Field, &Practice1, &Practice2,
                       &Practice3, &Member, &PowerLow, &PowerMed, &PowerHigh, &SET, &User5, &SetupKey, &DAT,
                       &MultListNames, &MultListLines, &KnownMultNames, &PhraseTarget, &PhraseLetters})
        s->clear();
    ExchangeFields.fill(QString());
    for (int16_t* v : {&Col7A, &Col10A, &Col11A, &Col12A, &AdvanceCol, &PutCell, &DXPrefixCB, &CPrefixCB,
                       &ALLPrefixCB, &USAStateCB, &USAPrefixCB, &ALLPrefixCopy, &CountyCB, &VEProv, &CQZoneCB,
                       &ITUZoneCB, &MTMobileCB, &GridCB, &GridHF, &ARRLRAC, &NoMult, &Each_Band, &DupeEachBand,
                       &PerMode, &SumMult, &TotalQSOs, &QSOMult, &UseCQTable, &FirstCountry, &FirstW, &DCisMult,
                       &SCSCisMult, &SCDCisMult, &SPisMult, &JACall, &VECall, &VKCall, &WCall, &ZLCall, &UseEntity,
                       &RAArea, &MYCounty, &TMode, &SprintMode, &User2, &User4, &NTMult, &DXRnd, &ContestType,
                       &MContains, &MemberIsCountry, &MemberIsCall, &MemberIsEntity, &OnlyContinent, &UseMember,
                       &PowerM, &StateColumn, &UseK, &UseVe, &ContestLoading, &NewContestPending, &ContestFromSetup,
                       &SavingSetup, &KeyerHintPending, &RescanRunning, &Info4Column, &AutoRSTOn, &AutoRstSetting,
                       &DisplayPrompts, &SpeechOn, &SpeechSetting, &ShuttingDown})
        *v = 0;
    for (double* p : {&QSOPoints, &QSOPoints8, &QSOPoints4, &QSOPoints2, &QSOPoints5, &QSOPoints0, &NAPoints,
                      &NAPoints8, &NAPoints4, &NAPoints2, &NAPoints5, &NAPoints0, &VEPoints, &VEPoints8, &VEPoints4,
                      &VEPoints2, &VEPoints5, &VEPoints0, &QSOPointsSC, &QSOPointsSC8, &QSOPointsSC4, &QSOPointsSC2,
                      &QSOPointsSC5, &QSOPointsSC0})
        *p = 0;
    InfoCol = 11;
    GridColumn = 10;
    GridLength = 4;
    LogGridColumns = {};
    BonusRecalcOn = 0;
}

// A program folder with its own CONTEST.MDB.
class ContestFolderTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        resetContestState();
        contest::openContestDatabase(QStringLiteral("CONTEST.MDB"), true).close();
    }
    void TearDown() override
    {
        resetContestState();
        ProgramFolderTest::TearDown();
    }
    // Adds a record: every field blank, then the given ones.
    void addContest(const QString& name, const QVariantMap& fields = {})
    {
        platform::Database db = contest::openContestDatabase(QStringLiteral("CONTEST.MDB"));
        platform::Recordset rs = db.openTable(QStringLiteral("Contest"));
        rs.AddNew();
        for (const contest::ContestField& f : contest::contestFields())
            rs.setField(QLatin1String(f.name), contest::blankValue(f.kind));
        rs.setField(QStringLiteral("Contest"), name);
        for (auto it = fields.begin(); it != fields.end(); ++it)
            rs.setField(it.key(), it.value());
        rs.Update();
    }
    QVariant fieldOf(const QString& contestName, const QString& field)
    {
        platform::Database db = contest::openContestDatabase(QStringLiteral("CONTEST.MDB"));
        platform::Recordset rs =
            db.openDynaset(QStringLiteral("SELECT * FROM Contest WHERE Contest = ?"), {contestName});
        if (rs.RecordCount() == 0)
            return QStringLiteral("<missing>");
        rs.MoveFirst();
        return rs.field(field);
    }
    int contestCount()
    {
        platform::Database db = contest::openContestDatabase(QStringLiteral("CONTEST.MDB"));
        return db.openDynaset(QStringLiteral("SELECT count(*) FROM Contest")).field(0).toInt();
    }
};

} // namespace contesttest
