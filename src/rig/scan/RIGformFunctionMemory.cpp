// The per-frequency function memories of a rig: rows of table rigfn in
// RIGSETUP.MDB holding, for the rig and a dial frequency, the mode, the
// values of the nine function keys and which of them are switched on.
#include "rig/window/RIGform.h"

#include "core/Module.h"
#include "rig/scan/FNForm.h"

#include "platform/Convert.h"
#include "platform/db/RigDatabase.h"
#include "rig/cat/RigState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <cmath>

namespace {

using platform::Database;
using platform::Recordset;

bool isNoRig() { return RigDef.RigName == QLatin1String("NONE"); }

// The memory of the current rig at a dial frequency: the rig's rows, with the
// current row the first whose frequency is the dial's as a number (a memory
// stored as "14025.50" is the dial's "14025.5"). Raises the database's errors.
struct Memory
{
    Database db;
    Recordset rs;
    bool found = false;
};

Memory findMemory(const QString& dialText)
{
    Memory m;
    m.db = platform::rigdb::openRigDatabase(platform::rigdb::databaseName());
    m.rs = m.db.openDynaset(QStringLiteral("SELECT * FROM rigfn WHERE RigName = ?"), {RigDef.RigName});
    const double dial = conv::Val(dialText);
    if (m.rs.RecordCount() == 0)
        return m;
    for (m.rs.MoveFirst(); !m.rs.eof(); m.rs.MoveNext()) {
        if (std::abs(conv::Val(conv::Nz(m.rs.field(QStringLiteral("Freq")))) - dial) < 1e-6) {
            m.found = true;
            break;
        }
    }
    return m;
}

QString column(const char* word, int n) { return QLatin1String(word) + QString::number(n); }

} // namespace

void RIGform::GetFN()
{
    if (isNoRig())
        return;
    for (QLineEdit* box : Text5)
        box->clear();
    std::array<bool, 10> switchedOn{};
    try {
        Memory m = findMemory(FreqDisp->text());
        if (!m.found)
            return;
        const QString mode = conv::Nz(m.rs.field(QStringLiteral("Mode")));
        const std::pair<const char*, void (RIGform::*)()> setters[] = {
            {"USB", &RIGform::SetUpper}, {"LSB", &RIGform::SetLower}, {"CW", &RIGform::SetCW},
            {"FM", &RIGform::SetFM},     {"AM", &RIGform::SetAM},     {"RTTY", &RIGform::SetRTTY}};
        for (const auto& [name, set] : setters)
            if (mode == QLatin1String(name)) {
                (this->*set)();
                break;
            }
        for (int n = 1; n <= 9; ++n) {
            const QVariant value = m.rs.field(column("FNT", n));
            if (!conv::IsNull(value))
                Text5[static_cast<size_t>(n - 1)]->setText(value.toString());
        }
        for (int n = 1; n <= 9; ++n)
            switchedOn[static_cast<size_t>(n)] = m.rs.field(column("FNP", n)).toBool();
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(e.description());
        return;
    }
    // The keys switched on at this frequency go out again, a short pause
    // before each.
    for (int n = 1; n <= 9; ++n) {
        if (!switchedOn[static_cast<size_t>(n)])
            continue;
        ui::PauseWithEvents(0.05);
        SendData(column("XFN", n), QString());
    }
}

void RIGform::UpdateRig(const QString& fnKey)
{
    if (isNoRig())
        return;
    try {
        Memory m = findMemory(FreqDisp->text());
        if (!m.found && FnDesc.isEmpty())
            return;
        // A memory that exists keeps its note; a new one takes the waiting one.
        QString note = FnDesc;
        if (m.found) {
            m.rs.Edit();
            note = conv::Nz(m.rs.field(QStringLiteral("Desc")));
        } else {
            m.rs.AddNew();
            m.rs.setField(QStringLiteral("Freq"), FreqDisp->text());
            m.rs.setField(QStringLiteral("RigName"), RigDef.RigName);
        }
        for (int n = 1; n <= 9; ++n)
            m.rs.setField(column("FNT", n), Text5[static_cast<size_t>(n - 1)]->text());
        for (int n = 1; n <= 9; ++n)
            if (fnKey == QString::number(n))
                m.rs.setField(column("FNP", n), true);
        m.rs.setField(QStringLiteral("Mode"), Mode->text().trimmed().toUpper());
        m.rs.setField(QStringLiteral("Desc"), note);
        m.rs.Update();
        FnDesc.clear();
        // The memory list shows the new row.
        if (FNForm* list = ui::ifLoaded<FNForm>(); list && Module::IsFormVisible(list))
            list->Data1_Refresh();
    } catch (const platform::RuntimeError&) {
        // Nothing is stored; the note keeps waiting.
    }
}

void RIGform::DelFN()
{
    for (QLineEdit* box : Text5)
        box->clear();
    try {
        Memory m = findMemory(FreqDisp->text());
        if (!m.found)
            return;
        m.rs.Delete();
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(e.description());
        return;
    }
    ui::msgBox(QStringLiteral("All Functions have been deleted for this frequency"));
}
