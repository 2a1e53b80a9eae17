#include "core/PlaceholderForm.h"

#include "core/startup/StartupState.h"

PlaceholderForm::PlaceholderForm(const QString& name, const QString& caption)
{
    setObjectName(name);
    setWindowTitle(caption);
    setAccessibleName(caption);
    Body = new QVBoxLayout(this);
    PendingNote = new QLabel(caption + QStringLiteral(": this window is not available in this version yet."), this);
    PendingNote->setObjectName(QStringLiteral("PendingNote"));
    PendingNote->setAccessibleName(PendingNote->text());
    PendingNote->setWordWrap(true);
    Body->addWidget(PendingNote);
    resize(ui::toPixels(5400), ui::toPixels(1800));
}

void PlaceholderForm::Form_Load()
{
    if (ShuttingDown)
        return;
}
