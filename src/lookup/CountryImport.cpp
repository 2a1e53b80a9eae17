// The country window's import: a new country file cty.dat becomes CTY.CSV,
// and CTY.CSV fills table Country of PREFIX.MDB in one transaction.
#include "lookup/CountryF.h"

#include "contest/lookup/CtyImport.h"
#include "core/startup/StartupState.h"
#include "lookup/LookupControls.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QFile>
#include <QPointer>

namespace {

const QString kPrefixDb = QStringLiteral("PREFIX.MDB");

QString readText(const QString& name)
{
    QFile f(platform::resolveCase(name));
    if (!f.open(QIODevice::ReadOnly))
        throw platform::RuntimeError(platform::err::FileNotFound, QStringLiteral("File not found: ") + name);
    return platform::fromFileText(f.readAll());
}

// The DXCC numbers kept in PREFIX.MDB; none when it cannot be read.
cty::DxccTable keptNumbers()
{
    try {
        platform::OpenOptions options;
        options.readOnly = true;
        platform::Database db(platform::resolveCase(kPrefixDb), options);
        return cty::readDxcc(db);
    } catch (const platform::RuntimeError&) {
        return {};
    }
}

// What the operator is told of records that were not taken.
QString refusedText(const QStringList& refused)
{
    if (refused.isEmpty())
        return QString();
    QStringList shown = refused.mid(0, 10);
    if (refused.size() > 10)
        shown << QStringLiteral("... and %1 more").arg(refused.size() - 10);
    return QStringLiteral("%1 records were not imported:\n").arg(refused.size()) + shown.join(u'\n');
}

} // namespace

bool CountryF::ConvertCTYtoCSV()
{
    try {
        cty::CtyFile file = cty::readCtyDat(readText(QStringLiteral("cty.dat")));
        if (!file.complete)
            throw platform::RuntimeError(platform::err::InputPastEnd,
                                         QStringLiteral("Input past end of file: cty.dat ends inside an entity"));
        if (file.entities.isEmpty())
            throw platform::RuntimeError(platform::err::InputPastEnd,
                                         QStringLiteral("Input past end of file: cty.dat holds no entity"));
        cty::applyDxcc(file.entities, keptNumbers());
        QByteArray out;
        for (const cty::Entity& e : file.entities) {
            out += platform::toFileText(cty::csvLine(e));
            out += "\r\n";
        }
        QString error;
        if (!platform::writeFileAtomic(platform::resolveCase(QStringLiteral("cty.csv")), out, &error))
            throw platform::RuntimeError(platform::err::PermissionDenied, error);
        // The converted file is kept, one generation, as CTY.$$$.
        const QString kept = platform::resolveCase(QStringLiteral("CTY.$$$"));
        if (QFile::exists(kept) && !QFile::remove(kept))
            throw platform::RuntimeError(platform::err::PermissionDenied, QStringLiteral("Permission denied: CTY.$$$"));
        if (!QFile::rename(platform::resolveCase(QStringLiteral("CTY.DAT")), QStringLiteral("CTY.$$$")))
            throw platform::RuntimeError(platform::err::PermissionDenied, QStringLiteral("Permission denied: CTY.DAT"));
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(QStringLiteral("Error 39 ") + e.description());
        return false;
    }
    return true;
}

void CountryF::Command4_Click()
{
    if (ImportRunning) {
        ui::msgBox(QStringLiteral("The country list is being imported already."));
        return;
    }
    if (!lookupui::askYesNo(QStringLiteral("Do you want to Import the latest COUNTRY file ?"), QStringLiteral("Import CTY")))
        return;
    if (locked()) {
        ui::msgBox(QStringLiteral("You must unlock data before you can import."));
        return;
    }
    ImportRunning = true;
    Label16->show();
    QPointer<CountryF> self(this);
    const bool replaced = runImport();
    ImportRunning = false;
    if (self) {
        Label16->hide();
        // A completed import closes the window; one that ended early leaves it open.
        if (replaced)
            ui::unload(this);
    }
}

bool CountryF::runImport()
{
    if (platform::existsNoCase(QStringLiteral("CTY.DAT")) && !ConvertCTYtoCSV())
        return false;
    if (!platform::existsNoCase(QStringLiteral("CTY.CSV"))) {
        lookupui::tell(QStringLiteral("CTY.CSV not found"));
        return false;
    }
    cty::CsvList list;
    try {
        list = cty::readCsv(readText(QStringLiteral("CTY.CSV")));
    } catch (const platform::RuntimeError& e) {
        lookupui::tell(QStringLiteral("CTY.CSV could not be read: ") + e.description());
        return false;
    }
    // A list without a single country would leave every look-up without an
    // answer: the table is kept.
    if (list.entities.isEmpty()) {
        lookupui::tell(QStringLiteral("CTY.CSV holds no country. The country table was kept.\n")
                       + refusedText(list.refused));
        return false;
    }
    const cty::ImportResult rows = cty::rowsOf(list.entities);
    cty::WriteResult written;
    try {
        platform::Database db(platform::resolveCase(kPrefixDb));
        written = cty::replaceCountryRows(db, rows.rows, [] { ui::DoEvents(); });
        db.close();
    } catch (const platform::RuntimeError& e) {
        lookupui::tell(QStringLiteral("The country table was kept: ") + e.description());
        return false;
    }
    const QString refused = refusedText(list.refused + written.refused);
    SpeechEcho(QStringLiteral("DONE"));
    ui::msgBox(refused.isEmpty() ? QStringLiteral("DONE") : QStringLiteral("DONE\n\n") + refused);
    return true;
}
