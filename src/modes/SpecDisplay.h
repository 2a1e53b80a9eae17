#pragma once
// The audio spectrum window. Built by the spectrum work; the WinKey route
// only asks whether it is shown, and the rig panel reads and sets its scale.
#include "core/PlaceholderForm.h"
#include "ui/Controls.h"

#include <QLineEdit>
#include <QTextEdit>

class SpecDisplay : public PlaceholderForm
{
    Q_OBJECT
public:
    SpecDisplay() : PlaceholderForm(QStringLiteral("SpecDisplay"), QStringLiteral("Spectrum"))
    {
        txtFMax = box(QStringLiteral("txtFMax"), QStringLiteral("3000"), QStringLiteral("Highest frequency shown"));
        FreqInc = box(QStringLiteral("FreqInc"), QStringLiteral("750"), QStringLiteral("Frequency increment"));
        scrdBdiv = new ui::ScrollBar(Qt::Horizontal, this);
        scrdBdiv->setObjectName(QStringLiteral("scrdBdiv"));
        scrdBdiv->setAccessibleName(QStringLiteral("Decibels per division"));
        scrdBdiv->setMin(2);
        scrdBdiv->setMax(10);
        Body->addWidget(scrdBdiv);
        RichTextBox1 = new QTextEdit(this);
        RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
        RichTextBox1->setAccessibleName(QStringLiteral("Decoded text"));
        Body->addWidget(RichTextBox1);
    }
    // The highest audio frequency shown (Hz) and the display's frequency
    // increment, as text; the decibels per division.
    QLineEdit* txtFMax;
    QLineEdit* FreqInc;
    ui::ScrollBar* scrdBdiv;
    // The decoder's text pane.
    QTextEdit* RichTextBox1;
    // Opens the set-up panel (arrives with the spectrum work; counted until then).
    int SetupOpened = 0;
    void SS_Click() { ++SetupOpened; }

private:
    QLineEdit* box(const QString& name, const QString& text, const QString& accessible)
    {
        auto* e = new QLineEdit(text, this);
        e->setObjectName(name);
        e->setAccessibleName(accessible);
        Body->addWidget(e);
        return e;
    }
};
