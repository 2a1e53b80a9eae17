// The contest editor's Export and Import buttons: every contest definition
// of CONTEST.MDB written to CONTESTuser.CSV, and CONTEST.CSV read back into
// the table (the file's layouts are in ContestCsv.h).
#include "contest/definitions/ContestS.h"

#include "contest/definitions/ContestRecord.h"
#include "core/startup/StationSettings.h"
#include "interchange/ContestCsv.h"
#include "platform/Files.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <utility>

namespace {

using platform::RuntimeError;

// Both questions: Yes and No, the stop icon, No the default button.
constexpr int kQuestionStyle = ui::vbYesNo + ui::vbCritical + 256;
const QString kQuestionTitle; // the program's own title

// The import's notes shown at most, one a line.
constexpr int kNotesShown = 20;

contest::FieldKind kindOf(const QString& column)
{
    return contest::contestFields()[size_t(contest::contestFieldPosition(column))].kind;
}

} // namespace

void ContestS::ExportIt_MouseDown(int button)
{
    if (csvRunning_)
        return;
    if (button == 2 && SpeechOn)
        SpeechEcho(QStringLiteral("Export"));
    if (button == 1)
        FullLayout = true;
    const QString question = QStringLiteral("Do you want to Export CONTESTUser.CSV ?");
    if (SpeechOn)
        SpeechEcho(question + QStringLiteral(" Entr Y or N"));
    if (ui::msgBox(question, kQuestionStyle, kQuestionTitle) != ui::vbYes)
        return;
    const bool full = FullLayout;
    QString text;
    if (full)
        text += contestcsv::headerLine() + QStringLiteral("\r\n");
    csvRunning_ = true;
    const QPointer<ContestS> self(this);
    // The editor's fields follow the records as the export passes them.
    try {
        if (!db_)
            db_ = contest::openContestDatabase(contest::contestDatabaseName(), true);
        data1_ = db_->openTable(QStringLiteral("Contest"));
        data1_->setIndex(QStringLiteral("Contest"));
        if (data1_->RecordCount() > 0)
            data1_->MoveFirst();
        while (!data1_->eof()) {
            showRecord();
            text += contestcsv::recordLine(*data1_, full) + QStringLiteral("\r\n");
            ui::DoEvents();
            // Closing the editor meanwhile ends the export with nothing written.
            if (!self || isUnloading() || !data1_)
                return;
            data1_->MoveNext();
        }
        // The record shown is the current one again, should the editor stay open.
        if (data1_->RecordCount() > 0)
            data1_->MoveLast();
    } catch (const RuntimeError&) {
        // A table that cannot be read gives the lines read so far.
    }
    QString error;
    if (!platform::writeFileAtomic(platform::resolveCase(contestcsv::exportFileName()), platform::toFileText(text),
                                   &error)) {
        csvRunning_ = false;
        ui::msgBox(QStringLiteral("Error 40 ") + error);
        return;
    }
    announce(QStringLiteral("Done. To import this data change the name from CONTESTUser.CSV to CONTEST.CSV and then "
                            "click on import."));
    csvRunning_ = false;
    UnloadMe();
}

void ContestS::ExportIt_MouseMove()
{
    if (DisplayPrompts)
        ExportIt->setToolTip(QStringLiteral("Export to CONTESTuser.CSV"));
}

void ContestS::ImportIt_MouseDown(int button)
{
    if (button == 2 && SpeechOn)
        SpeechEcho(QStringLiteral("Import"));
}

void ContestS::ImportIt_MouseMove()
{
    if (DisplayPrompts)
        ImportIt->setToolTip(QStringLiteral("Import from CONTEST.CSV. Will only modify will not delete entries"));
}

void ContestS::importFailed()
{
    ImportIt->setText(QStringLiteral("Import"));
    announce(QStringLiteral("Error Loading File"));
    InitCombo(QStringLiteral(" "));
    csvRunning_ = false;
}

void ContestS::showImportNotes(const QStringList& notes)
{
    if (notes.isEmpty())
        return;
    QString text = QStringLiteral("These values are not True or False, so their fields were left as they were:");
    for (qsizetype i = 0; i < notes.size() && i < kNotesShown; ++i)
        text += u'\n' + notes[i];
    if (notes.size() > kNotesShown)
        text += QStringLiteral("\nand %1 more.").arg(notes.size() - kNotesShown);
    announce(text);
}

void ContestS::ImportIt_Click()
{
    if (csvRunning_)
        return;
    const QString question = QStringLiteral("Do you want to Import CONTEST.CSV ?");
    if (SpeechOn)
        SpeechEcho(question + QStringLiteral(" Enter Y or N"));
    if (ui::msgBox(question, kQuestionStyle, kQuestionTitle) != ui::vbYes)
        return;
    const QString path = platform::resolveCase(contestcsv::importFileName());
    if (!QFileInfo(path).isFile()) {
        announce(QStringLiteral("CONTEST.CSV not found"));
        return;
    }
    csvRunning_ = true;
    ImportIt->setText(QStringLiteral("WAIT"));
    QStringList notes;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        importFailed();
        return;
    }
    platform::csv::Reader reader(platform::fromFileText(file.readAll()));
    file.close();
    const QStringList& columns = contestcsv::columns();
    try {
        platform::Database db = contest::openContestDatabase(contest::contestDatabaseName(), true);
        platform::Recordset rs = db.openTable(QStringLiteral("Contest"));
        rs.setIndex(QStringLiteral("Contest"));
        bool first = true;
        while (!reader.atEnd()) {
            const platform::csv::Record record = reader.next();
            // Blank lines and stray short lines hold no contest.
            if (record.length < 100)
                continue;
            if (std::exchange(first, false) && contestcsv::isHeader(record))
                continue;
            const platform::csv::Value& name = record.values.first();
            const bool named = name.quoted || name.text != QLatin1String("Null");
            if (!named || !contestcsv::fitsLayout(record)) {
                const QString problem = QStringLiteral("There was a problem with this contest on line %1: %2. Shall I move "
                                                       "on to the next one?")
                                            .arg(record.line)
                                            .arg(name.text);
                if (ui::msgBox(problem, ui::vbYesNo) == ui::vbYes)
                    continue;
                ImportIt->setText(QStringLiteral("Import"));
                showImportNotes(notes);
                csvRunning_ = false;
                return;
            }
            rs.seek(QStringLiteral("="), name.text);
            if (rs.noMatch()) {
                rs.AddNew();
                for (const contest::ContestField& f : contest::contestFields())
                    rs.setField(QLatin1String(f.name), contest::blankValue(f.kind));
            } else {
                rs.Edit();
            }
            try {
                for (qsizetype c = 0; c < record.values.size() && c < columns.size(); ++c) {
                    const contestcsv::FieldValue v = contestcsv::readValue(kindOf(columns[c]), record.values[c]);
                    if (!v.ok) {
                        notes << QStringLiteral("line %1, column %2 %3: \"%4\"")
                                     .arg(record.line)
                                     .arg(c + 1)
                                     .arg(columns[c], record.values[c].text);
                        continue;
                    }
                    rs.setField(columns[c], v.value);
                }
                rs.Update();
            } catch (const RuntimeError&) {
                rs.CancelUpdate();
                throw;
            }
        }
    } catch (const RuntimeError&) {
        showImportNotes(notes);
        importFailed();
        return;
    }
    ImportIt->setText(QStringLiteral("Import"));
    showImportNotes(notes);
    announce(QStringLiteral("DONE"));
    InitCombo(QStringLiteral(" "));
    csvRunning_ = false;
    UnloadMe();
}
