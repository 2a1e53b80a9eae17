#pragma once
// The help window: shows the text put into its box.
#include "core/PlaceholderForm.h"

#include <QPlainTextEdit>

class HelpForm : public PlaceholderForm
{
    Q_OBJECT
public:
    HelpForm() : PlaceholderForm(QStringLiteral("HelpForm"), QStringLiteral("Help"))
    {
        HelpText = new QPlainTextEdit(this);
        HelpText->setObjectName(QStringLiteral("HelpText"));
        HelpText->setAccessibleName(QStringLiteral("Help"));
        HelpText->setReadOnly(true);
        PendingNote->hide();
        Body->addWidget(HelpText, 1);
    }
    QPlainTextEdit* HelpText;
};

// The help videos.
class VideoHelp : public PlaceholderForm
{
    Q_OBJECT
public:
    VideoHelp() : PlaceholderForm(QStringLiteral("VideoHelp"), QStringLiteral("Help")) {}
};
