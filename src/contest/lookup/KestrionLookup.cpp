// The main window's part of the prefix look-up: the country and score boxes
// the entry screen's look-up writes, the prefix routines, and the rule
// procedures of the contest rules that the look-up calls.
#include "contest/lookup/LookupState.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "ui/Controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

void Kestrion::buildLookupControls()
{
    auto* row = new QHBoxLayout;
    auto labelled = [this, row](QWidget* w, const QString& name, const QString& caption) {
        w->setObjectName(name);
        w->setAccessibleName(caption);
        auto* l = new QLabel(caption, this);
        l->setBuddy(w);
        row->addWidget(l);
        row->addWidget(w);
    };
    DispCountry = new QLineEdit(this);
    labelled(DispCountry, QStringLiteral("DispCountry"), QStringLiteral("Country"));
    DisplayName = new QLineEdit(this);
    labelled(DisplayName, QStringLiteral("DisplayName"), QStringLiteral("Name"));
    MCont = new ui::Label(QStringLiteral("0"), this);
    labelled(MCont, QStringLiteral("MCont"), QStringLiteral("Continents"));
    TotalPoints = new ui::Label(QStringLiteral("0"), this);
    labelled(TotalPoints, QStringLiteral("TotalPoints"), QStringLiteral("Total Points"));
    TotalMult = new QLineEdit(QStringLiteral("0"), this);
    labelled(TotalMult, QStringLiteral("TotalMult"), QStringLiteral("Total Multipliers"));
    MultParts = new ui::Label(QString(), this);
    MultParts->setObjectName(QStringLiteral("MultParts"));
    MultParts->setAccessibleName(QStringLiteral("Multipliers are"));
    row->addWidget(MultParts);
    PMult = new QLineEdit(QStringLiteral("0"), this);
    labelled(PMult, QStringLiteral("PMult"), QStringLiteral("Multiplier Bonus"));
    // The score the contest's rules give: what the operator submits.
    TotalScore = new ui::Label(QStringLiteral("0"), this);
    labelled(TotalScore, QStringLiteral("TotalScore"), QStringLiteral("Total Score"));
    // The country's and the name's room goes before the numbers'.
    DispCountry->setMinimumWidth(DispCountry->fontMetrics().horizontalAdvance(QStringLiteral("Fed. Rep. of Germany")) + 12);
    DisplayName->setMinimumWidth(DisplayName->fontMetrics().horizontalAdvance(QStringLiteral("Maximilian")) + 12);
    row->setStretchFactor(DispCountry, 3);
    row->setStretchFactor(DisplayName, 2);
    // Each number keeps its whole value in view at the largest a log makes
    // it (a log of a million contacts), and its box keeps its width.
    ui::fitNumber(TotalPoints, 9);
    ui::fitNumber(TotalMult, 6);
    ui::fitNumber(PMult, 5);
    ui::fitNumber(TotalScore, 12);
    ui::fitNumber(MCont, 2);
    for (QLineEdit* number : {TotalMult, PMult})
        number->setMaximumWidth(number->minimumWidth());
    if (auto* root = qobject_cast<QVBoxLayout*>(layout()))
        root->addLayout(row);
}

