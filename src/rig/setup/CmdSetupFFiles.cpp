// The rig editor's Export and Import buttons: both definition tables to and
// from RIGNAME.CSV.TXT and RIGNAME1.CSV.TXT in the program folder. Each
// operation asks its own question, so one file can be moved without the
// other. A file is written through a temporary file renamed over the old
// one; an import stores a whole file or nothing of it.
#include "rig/setup/CmdSetupF.h"
#include "rig/window/RIGform.h"

#include "platform/Files.h"
#include "platform/db/RigDatabase.h"
#include "rig/setup/RigFiles.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QFile>

namespace rigdb = platform::rigdb;

namespace {

bool confirmed(const QString& question)
{
    return ui::msgBox(question, ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2,
                      QString())
           == ui::vbYes;
}

QString unreadableWarning(const QString& fileName, const std::vector<rigfiles::Unreadable>& values)
{
    QString text = fileName + QStringLiteral(" holds values with a TAB or a line break, which will not read back:");
    for (const rigfiles::Unreadable& u : values)
        text += QStringLiteral("\r\nrig ") + u.rig + QStringLiteral(", column ") + u.column;
    return text;
}

} // namespace

void CmdSetupF::ExportRigNames() { exportFile(rigfiles::rigSetupFile(), false); }
void CmdSetupF::ExportRigNames1() { exportFile(rigfiles::rigSetup1File(), true); }
void CmdSetupF::ImportRigNames() { importFile(rigfiles::rigSetupFile(), false); }
void CmdSetupF::ImportRigNames1() { importFile(rigfiles::rigSetup1File(), true); }

void CmdSetupF::exportFile(const rigfiles::FileLayout& layout, bool last)
{
    if (!confirmed(QStringLiteral("Do you want to Export ") + layout.fileName + QStringLiteral(" ?")))
        return;
    // A database that cannot be read leaves the old file as it was.
    std::optional<QString> text;
    std::vector<rigfiles::Unreadable> unreadable;
    try {
        platform::Database db = rigdb::openRigDatabase(rigdb::databaseName());
        text = rigfiles::exportText(db, layout, &unreadable, [] { ui::DoEvents(); });
    } catch (const platform::RuntimeError&) {
    }
    if (text) {
        QString error;
        if (!platform::writeFileAtomic(platform::resolveCase(layout.fileName), platform::toFileText(*text), &error)) {
            if (last)
                ui::msgBox(error);
            else
                ui::msgBox(QStringLiteral("Error 44 ") + error + QStringLiteral(" is ") + layout.fileName
                           + QStringLiteral(" open already?"));
            return;
        }
        if (!unreadable.empty())
            ui::msgBox(unreadableWarning(layout.fileName, unreadable));
    }
    if (!last)
        return;
    ui::msgBox(QStringLiteral("Done"));
    UnloadMe();
}

void CmdSetupF::importFile(const rigfiles::FileLayout& layout, bool last)
{
    if (!confirmed(QStringLiteral("Do you want to Import ") + layout.fileName + QStringLiteral(" ?")))
        return;
    const QString path = platform::resolveCase(layout.fileName);
    QFile file(path);
    if (!file.exists()) {
        ui::msgBox(layout.fileName + QStringLiteral(" not found"));
        return;
    }
    ImportIt->setText(QStringLiteral("WAIT"));
    rigfiles::ImportResult result;
    if (!file.open(QIODevice::ReadOnly)) {
        result.outcome = rigfiles::ImportResult::LoadError;
        result.message = QStringLiteral("Error Loading File");
    } else {
        const QString text = platform::fromFileText(file.readAll());
        file.close();
        try {
            platform::Database db = rigdb::openRigDatabase(rigdb::databaseName());
            result = rigfiles::importText(db, layout, text);
        } catch (const platform::RuntimeError&) {
            result.outcome = rigfiles::ImportResult::LoadError;
            result.message = QStringLiteral("Error Loading File");
        }
    }
    if (result.outcome != rigfiles::ImportResult::Stored) {
        // Nothing of the file was stored; the window stays open for another try.
        ImportIt->setText(QStringLiteral("Import"));
        ui::msgBox(result.message + QStringLiteral("\r\nNothing from ") + layout.fileName
                   + QStringLiteral(" was stored."));
        return;
    }
    // Whatever the file brought is in effect at once.
    if (RIGform* rig = ui::ifLoaded<RIGform>())
        rig->RigDefinitionSaved(QString(), QString());
    if (!last)
        return;
    ImportIt->setText(QStringLiteral("Import"));
    ui::msgBox(QStringLiteral("DONE"));
    UnloadMe();
}
