// The main window's score file and country tests. They arrive with the
// scoring primitives; until then the score is neither read nor kept.
#include "core/Kestrion.h"

void Kestrion::GetScore(const QString& text) { (void)text; }

void Kestrion::SaveScore(const QString& text) { (void)text; }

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
