// The file commands of the ADIF export window: editing the file, and the
// upload to LoTW through trustedqsl's tqsl, whose error output is the
// upload's report (UPSTATUS.TXT).
#include "interchange/adif/ADIF.h"
#include "interchange/FileWindowSupport.h"

#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "platform/Desktop.h"
#include "platform/Files.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

namespace {

const QString kStatusFile = QStringLiteral("UPSTATUS.TXT");

// The upload program: the one the settings name, else tqsl on the search path.
QString tqslProgram() { return TqslProgram.trimmed().isEmpty() ? QStringLiteral("tqsl") : TqslProgram.trimmed(); }

// Tells the operator when the upload program is missing; the command goes on.
void checkTqsl()
{
    const QString program = tqslProgram();
    const bool found = program.contains(u'/') ? QFileInfo(program).isExecutable()
                                              : !QStandardPaths::findExecutable(program).isEmpty();
    if (!found)
        ui::msgBox(QStringLiteral("Could not find the upload program ") + program +
                   QStringLiteral(". Install the trustedqsl package or name the program in the settings "
                                  "(TQSLPROGRAM=)."));
}

bool askFileName(const QString& name)
{
    if (!name.isEmpty())
        return true;
    MessageText = QStringLiteral("Please enter a file name.");
    SpeechEcho(MessageText);
    ui::msgBox(MessageText);
    return false;
}

} // namespace

void ADIF::Command3_Click() { filewindow::editFile(FlName->text()); }

void ADIF::Command4_Click()
{
    checkTqsl();
    const QString name = FlName->text();
    if (!askFileName(name))
        return;
    if (ui::msgBox(QStringLiteral("This function will create an ADI file using your parameters and upload it to "
                                  "LOTW. Do you want to continue? "),
                   ui::vbYesNo) != ui::vbYes)
        return;
    if (!filewindow::confirmOverwrite(name))
        return;
    QPointer<ADIF> self(this);
    QString mode = QStringLiteral("NOT DONE");
    CreateFile(mode);
    // A run that did not end normally (the operator was told why) uploads nothing.
    if (!self || !mode.isEmpty())
        return;
    filewindow::refreshSharedLog();
    startUpload();
}

void ADIF::Command5_Click()
{
    if (!platform::existsNoCase(kStatusFile)) {
        ui::msgBox(QStringLiteral("There is no status to report on. The upload may still be in progress"));
        return;
    }
    if (platform::Desktop::openInEditor(platform::resolveCase(kStatusFile), TextEditorProgram) == 0)
        ui::msgBox(QStringLiteral("Could not open ") + kStatusFile);
}

void ADIF::Command6_Click()
{
    checkTqsl();
    const QString name = FlName->text();
    if (!askFileName(name))
        return;
    if (!platform::existsNoCase(name)) {
        ui::msgBox(name + QStringLiteral(" not found"));
        return;
    }
    if (ui::msgBox(QStringLiteral("This function will upload the file that you designate in 'File Name'. Do you "
                                  "want to continue? "),
                   ui::vbYesNo) != ui::vbYes)
        return;
    startUpload();
}

void ADIF::startUpload()
{
    // The report of an earlier upload goes first, so Upload Report never
    // shows an old one as this upload's.
    QFile::remove(platform::resolveCase(kStatusFile));
    const QString file = platform::resolveCase(FlName->text());
    platform::Desktop::startProgramErrorsTo(tqslProgram(), {QStringLiteral("-d"), QStringLiteral("-u"),
                                                           QStringLiteral("-a"), QStringLiteral("ask"),
                                                           QStringLiteral("-x"), file},
                                            kStatusFile);
}
