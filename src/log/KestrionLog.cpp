// The main window's operations of the contest definitions, the scoring and
// the look-ups that start-up, shutdown and the log store call. They arrive
// with the work of their areas; until then they leave the score, the
// contest list and the look-up's answers as they are.
#include "core/Kestrion.h"

void Kestrion::GetScore(const QString& text) { (void)text; }

void Kestrion::SaveScore(const QString& text) { (void)text; }

void Kestrion::FillCombo() {}

void Kestrion::InitRig(QString& text) { (void)text; }

void Kestrion::DispResults(const QString& text) { (void)text; }

// The country tests answer "Yes" or "No"; until the scoring rules arrive no
// call is recognised as Japanese, American or Canadian.
QString Kestrion::CheckJA(const QString& call)
{
    (void)call;
    return QStringLiteral("No");
}

QString Kestrion::CheckK(const QString& call)
{
    (void)call;
    return QStringLiteral("No");
}

QString Kestrion::CheckVe(const QString& call)
{
    (void)call;
    return QStringLiteral("No");
}

void Kestrion::GetPref1(const QString& call, bool reopenPrefixTable)
{
    (void)call;
    (void)reopenPrefixTable;
}

void Kestrion::CalcIt(const QString& text) { (void)text; }

void Kestrion::ContestInit(const QString& text) { (void)text; }

void Kestrion::ContSetup(const QString& text) { (void)text; }

void Kestrion::GetContestSetup(const QString& contest, const QString& flag)
{
    (void)contest;
    (void)flag;
}

void Kestrion::SaveSet(const QString& text) { (void)text; }

void Kestrion::SaveSt(const QString& text) { (void)text; }

void Kestrion::SendF10x() {}

void Kestrion::FindClx(const QString& text) { (void)text; }
