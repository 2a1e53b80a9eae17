#pragma once
// The antenna control window, the QTC window and the automatic ADIF import.
#include "core/PlaceholderForm.h"
#include "station/AntContF.h"
#include "ui/Controls.h"

#include <QLineEdit>
#include <array>

class QTCForm : public PlaceholderForm
{
    Q_OBJECT
public:
    QTCForm();
    ~QTCForm() override;
    // "5 QTC's available to send".
    ui::Label* Label4;
    // The QTC list: rows 0 to 9 of time, call and number, and the header.
    // Each field names itself in DigiTarget when it gets the focus (6 the
    // header, 7 + r, 17 + r and 27 + r the time, call and number of row r),
    // so that a word clicked in the decoded text lands in it.
    std::array<QLineEdit*, 10> Text1{};
    std::array<QLineEdit*, 10> Text2{};
    std::array<QLineEdit*, 10> Text3{};
    QLineEdit* Text4;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class AutoADIFImport : public PlaceholderForm
{
    Q_OBJECT
public:
    AutoADIFImport() : PlaceholderForm(QStringLiteral("AutoADIFImport"), QStringLiteral("Auto ADIF Import")) {}
};
