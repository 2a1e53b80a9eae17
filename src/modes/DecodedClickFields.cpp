#include "modes/DecodedClickFields.h"

#include "entry/InpScreen.h"
#include "station/QTCForm.h"

#include "core/Module.h"
#include "ui/Dialogs.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <algorithm>

namespace decodedclick {

QLineEdit* fieldOf(InpScreen* entry, QTCForm* qtc, const Place& p)
{
    const auto r = static_cast<size_t>(std::clamp(p.row, 0, 9));
    switch (p.field) {
    case Field::Call: return entry->ECall;
    case Field::Col7: return entry->Col7;
    case Field::Col10: return entry->Col10;
    case Field::Col11: return entry->Col11;
    case Field::Col12: return entry->Col12;
    case Field::QtcHeader: return qtc ? qtc->Text4 : nullptr;
    case Field::QtcTime: return qtc ? qtc->Text1[r] : nullptr;
    case Field::QtcCall: return qtc ? qtc->Text2[r] : nullptr;
    case Field::QtcNumber: return qtc ? qtc->Text3[r] : nullptr;
    case Field::None: break;
    }
    return nullptr;
}

Route routeIn(InpScreen* entry, QTCForm* qtc, int digiTarget)
{
    return routeFor(digiTarget, [&](Field f) {
        const QLineEdit* e = fieldOf(entry, qtc, {f, 0});
        return e && e->isVisibleTo(entry);
    });
}

bool giveFocus(QWidget* field)
{
    if (!field || !field->isVisibleTo(field->window()) || !field->isEnabled())
        return false;
    field->window()->activateWindow();
    field->setFocus(Qt::OtherFocusReason);
    return true;
}

void pressEnterOnEntryScreen()
{
    InpScreen* entry = ui::ifLoaded<InpScreen>();
    if (!Module::IsFormVisible(entry))
        return;
    entry->activateWindow();
    entry->setFocus(Qt::OtherFocusReason);
    QWidget* field = entry->focusWidget() ? entry->focusWidget() : entry;
    if (!field->isEnabled() || !field->isVisibleTo(entry)) {
        ui::msgBox(QStringLiteral("Invalid procedure call or argument"));
        return;
    }
    QPointer<QWidget> target(field);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(target, &press);
    if (target) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(target, &release);
    }
}

} // namespace decodedclick
