#pragma once
// The short-wave station list. Built by the dialogs work; for now it holds the
// list grid and the "Update Rig Freq" box that the main clock's scan steps.
#include "core/PlaceholderForm.h"

#include <QLineEdit>
#include "ui/Controls.h"

#include <QTableWidget>

class SWDataF : public PlaceholderForm
{
    Q_OBJECT
public:
    SWDataF();
    // The grid's column "Freq" of the current row ("" when there is none).
    QString CurrentFreq() const;

    // The station list; its column "Freq" holds each row's frequency.
    QTableWidget* TDBgrids1;
    // "Update Rig Freq".
    ui::CheckBox* URig;
};

class AboutFrm : public PlaceholderForm
{
    Q_OBJECT
public:
    AboutFrm() : PlaceholderForm(QStringLiteral("AboutFrm"), QStringLiteral("About"))
    {
        Text1 = new QLineEdit(this);
        Text1->setObjectName(QStringLiteral("Text1"));
        Text1->setAccessibleName(QStringLiteral("Download status"));
        Text1->setReadOnly(true);
        Body->addWidget(Text1);
    }
    // The download status the entry screen's transfer control reports.
    QLineEdit* Text1;
    // Fetches the version file at the address into the local file, then
    // compares it with ProgramVersion (the fetch and comparison arrive with
    // the about window).
    void DownloadFile(const QString& address, const QString& localFile);
};
