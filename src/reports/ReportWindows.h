#pragma once
// The statistics window and the two rate charts (the multiplier and results
// windows have headers of their own, included here for their callers).
// Built by the reports work; for now they hold what start-up and the main
// clock touch.
#include "core/PlaceholderForm.h"
#include "reports/MultipliersF.h"
#include "reports/ResultsF.h"

#include <QLabel>

class Stats : public PlaceholderForm
{
    Q_OBJECT
public:
    Stats() : PlaceholderForm(QStringLiteral("Stats"), QStringLiteral("Statistics")) {}
    // Rebuilds the statistics cross-table (not built yet).
    void RunQuery() {}
};

class QSORate : public PlaceholderForm
{
    Q_OBJECT
public:
    QSORate() : PlaceholderForm(QStringLiteral("QSORate"), QStringLiteral("QSO Rate"))
    {
        Label25 = new QLabel(this);
        Label25->setObjectName(QStringLiteral("Label25"));
        Body->addWidget(Label25);
    }
    // The chart's title: the contest's name.
    QLabel* Label25;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    // Redraws the rate chart (not built yet).
    void DrawIt(const QString& text) { (void)text; }
};

class QSORate1 : public PlaceholderForm
{
    Q_OBJECT
public:
    QSORate1() : PlaceholderForm(QStringLiteral("QSORate1"), QStringLiteral("QSO Rate 2"))
    {
        Label25 = new QLabel(this);
        Label25->setObjectName(QStringLiteral("Label25"));
        Body->addWidget(Label25);
    }
    // The chart's title: the contest's name.
    QLabel* Label25;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    void DrawIt(const QString& text) { (void)text; }
};

// The paper-work windows the main menu opens.
class ProblemsF : public PlaceholderForm
{
    Q_OBJECT
public:
    ProblemsF() : PlaceholderForm(QStringLiteral("ProblemsF"), QStringLiteral("Suspected Problems")) {}
};

class SummaryF : public PlaceholderForm
{
    Q_OBJECT
public:
    SummaryF() : PlaceholderForm(QStringLiteral("SummaryF"), QStringLiteral("Summary Sheet")) {}
};

class ScrubF : public PlaceholderForm
{
    Q_OBJECT
public:
    ScrubF() : PlaceholderForm(QStringLiteral("ScrubF"), QStringLiteral("Scrub Data")) {}
};
