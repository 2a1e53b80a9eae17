#include "rig/scan/FunctionTableCsv.h"

#include "platform/Convert.h"
#include "platform/Csv.h"
#include "platform/db/Database.h"
#include "platform/DelimitedInput.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/db/RigDatabase.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"

#include <QFile>

namespace fntable {

namespace {

// The 28 data fields in file order.
const QStringList& columns()
{
    static const QStringList c = [] {
        QStringList list;
        for (int n = 1; n <= 9; ++n)
            list << QStringLiteral("FNT%1").arg(n);
        for (int n = 1; n <= 9; ++n)
            list << QStringLiteral("FNP%1").arg(n);
        list << QStringLiteral("RigName") << QStringLiteral("Freq") << QStringLiteral("Mode") << QStringLiteral("Scan")
             << QStringLiteral("Desc");
        for (int n = 1; n <= 5; ++n)
            list << QStringLiteral("Slider%1").arg(n);
        return list;
    }();
    return c;
}

constexpr int kDataFields = 28;
constexpr int kFirstFlag = 9;    // index of FNP1
constexpr int kFirstSlider = 23; // index of Slider1
constexpr int kRigName = 18;
constexpr int kFreq = 19;

int fieldCount(Layout layout) { return layout == Layout::Full ? kDataFields + 1 : kDataFields; }

// A stored value as the file writes it, before quoting.
QString fileValue(const QVariant& v, int index)
{
    if (conv::IsNull(v))
        return {};
    if (index >= kFirstSlider)
        return conv::Str(v.toDouble()).trimmed();
    if (index >= kFirstFlag && index < kFirstFlag + 9)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

platform::Database openTable() { return platform::rigdb::openRigDatabase(platform::rigdb::databaseName()); }

} // namespace

QByteArray exportText(platform::Database& db, Layout layout, bool* failed)
{
    QString text;
    if (failed)
        *failed = false;
    try {
        platform::Recordset rs = db.openTable(platform::rigdb::RigFunctions, platform::LockMode::ReadOnly);
        if (rs.RecordCount() == 0)
            return {};
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
            for (int i = 0; i < kDataFields; ++i) {
                QString value = fileValue(rs.field(columns()[i]), i);
                if (layout == Layout::Full && i < kFirstSlider && value.isEmpty())
                    value = QStringLiteral("_");
                text += platform::csv::quoted(value);
                text += layout == Layout::Short && i == kDataFields - 1 ? QStringLiteral("\r\n") : QStringLiteral(",");
            }
            if (layout == Layout::Full)
                text += platform::csv::quoted(DeleteMarker) + QStringLiteral("\r\n");
        }
    } catch (const platform::RuntimeError&) {
        if (failed)
            *failed = true;
    }
    return platform::toFileText(text);
}

void exportFile(Layout layout)
{
    if (ui::msgBox(QStringLiteral("Do you want to export RigFunctions.csv"), ui::vbYesNo) != ui::vbYes)
        return;
    try {
        platform::Database db = openTable();
        bool failed = false;
        const QByteArray text = exportText(db, layout, &failed);
        // An empty table leaves an earlier file as it was.
        if (!text.isEmpty())
            platform::writeFileAtomic(platform::resolveCase(fileName()), text);
    } catch (const platform::RuntimeError&) {
        // No database or no table: nothing is written.
    }
    ui::msgBox(QStringLiteral("DONE. "));
}

QList<QStringList> readRecords(const QString& text, Layout layout)
{
    QList<QStringList> records;
    platform::DelimitedInput in(text, platform::DelimitedInput::Quotes::Doubled);
    QStringList fields;
    const int wanted = fieldCount(layout);
    while (!in.atEnd()) {
        fields << in.next();
        if (fields.size() == wanted) {
            records << fields;
            fields.clear();
        }
    }
    return records;
}

int importRecords(platform::Database& db, const QList<QStringList>& records, Layout layout)
{
    int applied = 0;
    const bool full = layout == Layout::Full;
    const auto placeholder = [full](const QString& v) { return full && v == QLatin1String("_"); };
    for (const QStringList& f : records) {
        try {
            platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM rigfn WHERE RigName = ? AND Freq = ?"),
                                                    {f[kRigName], f[kFreq]});
            const bool found = rs.RecordCount() > 0;
            if (full && f[kDataFields] == QLatin1String("DELETE")) {
                if (found) {
                    rs.MoveFirst();
                    rs.Delete();
                    ++applied;
                }
                continue;
            }
            if (found) {
                rs.MoveFirst();
                rs.Edit();
            } else {
                rs.AddNew();
                // Cut to 15 characters, without blanks at either end after
                // the cut too: an exported row imported again names the row
                // it came from.
                rs.setField(QStringLiteral("Freq"), f[kFreq].trimmed().left(15).trimmed());
                rs.setField(QStringLiteral("RigName"), f[kRigName].trimmed().left(15).trimmed());
            }
            for (int i = 0; i < kFirstSlider; ++i) {
                if (placeholder(f[i]) || (!full && (i == kRigName || i == kFreq)))
                    continue;
                // A flag written empty (a key never used there) stays unset.
                const bool flag = i >= kFirstFlag && i < kFirstFlag + 9;
                rs.setField(columns()[i], flag && f[i].trimmed().isEmpty() ? QVariant() : QVariant(f[i]));
            }
            for (int i = kFirstSlider; i < kDataFields; ++i)
                rs.setField(columns()[i], conv::Val(f[i]));
            rs.Update();
            ++applied;
        } catch (const platform::RuntimeError&) {
            // The record is skipped; the next one goes on.
        }
    }
    return applied;
}

bool importFile(Layout layout)
{
    const QString question = QStringLiteral("Do you want to Import RigFunctions.csv ?");
    SpeechEcho(question + QStringLiteral(" Enter Y or N"));
    if (ui::msgBox(question, ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2)
        != ui::vbYes)
        return false;
    const QString path = platform::resolveCase(QStringLiteral("RigFunctions.csv"));
    if (!QFile::exists(path)) {
        SpeechEcho(QStringLiteral("RigFunctions.csv not found"));
        ui::msgBox(QStringLiteral("RigFunctions.csv not found"));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SpeechEcho(QStringLiteral("RigFunctions.csv could not be read"));
        ui::msgBox(QStringLiteral("RigFunctions.csv could not be read"));
        return false;
    }
    const QList<QStringList> records = readRecords(platform::fromFileText(file.readAll()), layout);
    file.close();
    try {
        platform::Database db = openTable();
        importRecords(db, records, layout);
    } catch (const platform::RuntimeError&) {
        // No database: every record is skipped.
    }
    SpeechEcho(QStringLiteral("DONE"));
    ui::msgBox(QStringLiteral("DONE"));
    return true;
}

} // namespace fntable
