#include "speech/DebugForm.h"

#include <QFormLayout>
#include <QVBoxLayout>

namespace {
QLineEdit* phraseBox(QWidget* parent, const char* name, const QString& text, const QString& label)
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(label);
    return box;
}
} // namespace

DebugForm::DebugForm()
{
    setObjectName(QStringLiteral("DebugForm"));
    setWindowTitle(QStringLiteral("Speech Recognition Setup"));
    setAccessibleName(windowTitle());

    Recognition = new QPushButton(QStringLiteral("Start Recognition"), this);
    Recognition->setObjectName(QStringLiteral("Recognition"));
    Recognition->setAccessibleName(Recognition->text());
    ConfirmationCB = new ui::CheckBox(QStringLiteral("Vocal Confirmation"), this);
    ConfirmationCB->setObjectName(QStringLiteral("ConfirmationCB"));
    ExecutingCB = new ui::CheckBox(QStringLiteral("Vocal Executing Anouncement"), this);
    ExecutingCB->setObjectName(QStringLiteral("ExecutingCB"));
    NotFoundCB = new ui::CheckBox(QStringLiteral("Vocal Not Found"), this);
    NotFoundCB->setObjectName(QStringLiteral("NotFoundCB"));
    Executing = phraseBox(this, "Executing", QStringLiteral("Executing"), QStringLiteral("Execution Phrase:"));
    SayText = phraseBox(this, "SayText", QStringLiteral("Say Text"), QStringLiteral("Say Text Phrase:"));
    SayAgain = phraseBox(this, "SayAgain", QStringLiteral("Please say again"), QStringLiteral("Say Again Phrase:"));
    DidYouSay = phraseBox(this, "DidYouSay", QStringLiteral("Did You Say"), QStringLiteral("Did You Say Phrase"));

    auto* phrases = new QFormLayout;
    phrases->addRow(QStringLiteral("Execution Phrase:"), Executing);
    phrases->addRow(QStringLiteral("Say Text Phrase:"), SayText);
    phrases->addRow(QStringLiteral("Say Again Phrase:"), SayAgain);
    phrases->addRow(QStringLiteral("Did You Say Phrase"), DidYouSay);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Recognition);
    layout->addLayout(phrases);
    layout->addWidget(ConfirmationCB);
    layout->addWidget(ExecutingCB);
    layout->addWidget(NotFoundCB);
}
