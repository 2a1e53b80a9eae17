#include "lookup/LookupControls.h"

#include "core/Kestrion.h"
#include "platform/Files.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"
#include "ui/Twips.h"

#include <QAction>
#include <QFontInfo>

namespace lookupui {

void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(ui::toPixels(left), ui::toPixels(top), ui::toPixels(width), ui::toPixels(height));
}

QLineEdit* textBox(QWidget* parent, const char* name, const QString& accessibleName)
{
    auto* t = new QLineEdit(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setAccessibleName(accessibleName);
    return t;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(caption);
    return b;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAccessibleName(caption);
    return l;
}

ui::CheckBox* checkBox(QWidget* parent, const char* name, const QString& caption)
{
    auto* c = new ui::CheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setAccessibleName(caption);
    return c;
}

void useDialogFont(QWidget* window)
{
    // The layouts were drawn for a narrow 8-point type: the first of these
    // that the system has.
    QFont small = window->font();
    small.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                       QStringLiteral("DejaVu Sans Condensed")});
    small.setPointSize(8);
    // Where none of the narrow faces is installed, the condensed cut of the
    // fallback face keeps the captions inside the spaces drawn for them.
    const QString chosen = QFontInfo(small).family();
    if (!chosen.startsWith(QLatin1String("MS Sans")) && !chosen.startsWith(QLatin1String("Arial"))
        && !chosen.startsWith(QLatin1String("Liberation Sans")))
        small.setStretch(QFont::Condensed);
    window->setFont(small);
}

bool askYesNo(const QString& question, const QString& title)
{
    SpeechEcho(question + QStringLiteral(" Enter Y or N"));
    return ui::msgBox(question, ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2, title) == ui::vbYes;
}

void tell(const QString& text)
{
    SpeechEcho(text);
    ui::msgBox(text);
}

void waitForSettingsRewrite()
{
    if (!ui::pauseAllowedAt(ui::secondsSinceMidnight()))
        return;
    const double end = ui::monotonicSeconds() + 6;
    while (platform::existsNoCase(QStringLiteral("KESTRION.$$$")) && ui::monotonicSeconds() < end)
        ui::clock().waitForEvents(0.1);
}

void setMenuTick(const char* item, bool ticked)
{
    if (Kestrion* k = ui::ifLoaded<Kestrion>())
        if (auto* action = k->findChild<QAction*>(QString::fromLatin1(item)))
            action->setChecked(ticked);
}

} // namespace lookupui
