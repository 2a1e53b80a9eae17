// The main window's hand-off of a call to the address window, and the
// toggles of the look-up windows.
#include "contest/ScoringState.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "log/LogView.h"
#include "lookup/LookupWindows.h"
#include "platform/Database.h"
#include "platform/Errors.h"
#include "ui/Dialogs.h"

#include <QPlainTextEdit>
#include <QTableView>

namespace {

// The log grid's current row, or -1.
int currentRow(QTableView* grid)
{
    const QModelIndex i = grid->currentIndex();
    return grid->model() && i.isValid() ? i.row() : -1;
}

// Writes a cell of the grid's row into its record's field (the column's
// heading names the field).
void writeCell(Kestrion& k, int row, int column, const QString& value)
{
    QAbstractItemModel* model = k.TDBgrids1->model();
    if (column >= model->columnCount())
        return;
    platform::Recordset& rs = k.Data1->recordset();
    rs.setAbsolutePosition(row);
    rs.Edit();
    rs.setField(model->headerData(column, Qt::Horizontal).toString(), value);
    rs.Update();
}

}  // namespace

void Kestrion::HandOffCall(const QString& call, int gridRowToFill)
{
    try {
        if (SSTab1->currentIndex() != 0 && !Module::IsFormVisible<AddressF>())
            ui::form<AddressF>()->Show();
        CallSign->setText(call);
        DisplayName->clear();
        const QString kept = CallSign->text();
        if (DAT != QLatin1String("BLANK.DAT")) {
            QString how = QStringLiteral("CONTEST");
            GetQrz(how);
            CallSign->setText(kept);
        }
        if (ContestCombo->Text().contains(QLatin1String("Net Control")) && EntryActive && !Handle->text().isEmpty())
            QsoCols[7] = Handle->text();
        DisplayName->setText(Handle->text());
        ui::form<AddressF>()->AllText->setPlainText(AllText->toPlainText());
        if (gridRowToFill >= 0 && !AllText->toPlainText().isEmpty()) {
            writeCell(*this, gridRowToFill, 26, Handle->text());
            writeCell(*this, gridRowToFill, 27, Address->text());
            writeCell(*this, gridRowToFill, 28, qth->text());
            writeCell(*this, gridRowToFill, 14, Prefix->text());
        }
        if (Module::IsFormVisible<InpScreen>())
            ui::form<InpScreen>()->setFocus();
        else if (SSTab1->currentIndex() == 2)
            TDBgrids1->setFocus();
    } catch (const std::exception& e) {
        ui::msgBox(QString::fromUtf8(e.what()));
    }
}

void Kestrion::FindCl(QString& text)
{
    (void)text;
    HandOffCall(QsoCols[4], -1);
}

void Kestrion::FindClx(const QString& text)
{
    (void)text;
    const int row = currentRow(TDBgrids1);
    // An empty grid has no row to hand off.
    if (row < 0 || TDBgrids1->model()->columnCount() <= 4)
        return;
    HandOffCall(TDBgrids1->model()->index(row, 4).data().toString(), row);
}

void Kestrion::PLookup_Click()
{
    if (Module::IsFormVisible<PartialF>()) {
        MaxAllForms();
        ui::unload<PartialF>();
        PLookup->setChecked(false);
        return;
    }
    ui::form<PartialF>()->Show();
    if (Module::IsFormVisible<InpScreen>())
        ui::form<InpScreen>()->setFocus();
    else
        setFocus();
    PLookup->setChecked(true);
}

void Kestrion::QRZW_Click()
{
    AddressF* address = ui::ifLoaded<AddressF>();
    if (address && address->isVisible()) {
        MaxAllForms();
        ui::unload<AddressF>();
        QRZW->setChecked(false);
        return;
    }
    ui::form<AddressF>()->Show();
    QRZW->setChecked(true);
}
