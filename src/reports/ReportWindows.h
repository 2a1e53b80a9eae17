#pragma once
// The statistics window, the multiplier window and the two rate charts.
// Built by the reports work; for now they hold what start-up and the main
// clock touch.
#include "core/PlaceholderForm.h"

class Stats : public PlaceholderForm
{
    Q_OBJECT
public:
    Stats() : PlaceholderForm(QStringLiteral("Stats"), QStringLiteral("Statistics")) {}
    // Rebuilds the statistics cross-table (not built yet).
    void RunQuery() {}
};

class MultipliersF : public PlaceholderForm
{
    Q_OBJECT
public:
    MultipliersF() : PlaceholderForm(QStringLiteral("MultipliersF"), QStringLiteral("Multipliers")) {}
    void Form_Load() override;
    // Builds and shows the multiplier table (not built yet).
    void DisplayResults(QString& text) { (void)text; }
};

class QSORate : public PlaceholderForm
{
    Q_OBJECT
public:
    QSORate() : PlaceholderForm(QStringLiteral("QSORate"), QStringLiteral("QSO Rate")) {}
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    // Redraws the rate chart (not built yet).
    void DrawIt(const QString& text) { (void)text; }
};

class QSORate1 : public PlaceholderForm
{
    Q_OBJECT
public:
    QSORate1() : PlaceholderForm(QStringLiteral("QSORate1"), QStringLiteral("QSO Rate 2")) {}
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    void DrawIt(const QString& text) { (void)text; }
};

// The reports window (arrives with the reports work).
class ReportsF : public PlaceholderForm
{
    Q_OBJECT
public:
    ReportsF() : PlaceholderForm(QStringLiteral("ReportsF"), QStringLiteral("Reports")) {}
};
