// The call-book look-up of the call typed in the entry screen: the main
// window looks it up from its own call box, so the typed call goes there for
// the look-up and the box gets its own text back afterwards.
#include "contest/definitions/ContestState.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "lookup/LookupWindows.h"
#include "platform/Errors.h"
#include "ui/Dialogs.h"

void InpScreen::FindCl(QString& text)
{
    (void)text;
    if (RecalcRunning)
        return;
    Kestrion* k = ui::form<Kestrion>();
    try {
        // Away from the "Daily Log" page the main window shows no address:
        // the address window does.
        if (k->SSTab1->currentIndex() != 0 && !Module::IsFormVisible<AddressF>())
            ui::form<AddressF>()->Show();
        QString none;
        k->ClearScreen(none);
        if (Module::IsFormVisible<AddressF>())
            ui::form<AddressF>()->AllText->clear();
        const bool entryShown = Module::IsFormVisible(this);
        if (entryShown)
            k->CallSign->setText(ECall->text());
        k->DisplayName->clear();
        const QString callBox = k->CallSign->text();
        if (DAT != QLatin1String("BLANK.DAT")) {
            QString how = QStringLiteral("CONTEST");
            k->GetQrz(how);
        }
        k->CallSign->setText(callBox);
        if (k->ContestCombo->Text().contains(QLatin1String("Net Control")) && EntryActive &&
            !k->Handle->text().isEmpty())
            Col7->setText(k->Handle->text());
        k->DisplayName->setText(k->Handle->text());
        ui::form<AddressF>()->AllText->setPlainText(k->AllText->toPlainText());
        if (Module::IsFormVisible(this))
            setFocus();
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(e.description());
    }
}
