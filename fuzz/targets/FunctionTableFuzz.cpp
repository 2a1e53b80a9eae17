// The two files of the rig's scan windows. RigFunctions.csv, the function
// memories as the Function Definitions window (full layout) and the small
// import window (short layout) read it into table rigfn of RIGSETUP.MDB;
// and SetScanF.txt, the band scan window's settings, as its load reads
// them. Both are text an operator may have edited or another program
// written.
//
// The input is a byte that picks the layout, then RigFunctions.csv, then,
// after a form feed, SetScanF.txt. Every record has the layout's count of
// fields and no more are applied than there are; the short layout's new
// names and frequencies stay within their 15 characters; what the import
// stored exports, imports into an empty table and exports again to the same
// text (when the file can name each row apart).
// The scan window takes every line into its control: what it read writes
// back and reads back the same.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "platform/db/RigDatabase.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "rig/cat/RigState.h"
#include "rig/scan/FunctionTableCsv.h"
#include "rig/scan/SetScanF.h"

#include <QFile>
#include <QSet>

namespace {

platform::Database& rigDb()
{
    static auto* db = [] {
        platform::rigdb::openRigDatabase(platform::rigdb::databaseName(), true).close();
        return new platform::Database(platform::rigdb::openRigDatabase(platform::rigdb::databaseName()));
    }();
    return *db;
}

void functionTable(const QByteArray& file, fntable::Layout layout)
{
    platform::Database& db = rigDb();
    db.execute(QStringLiteral("DELETE FROM rigfn"));
    const QList<QStringList> records = fntable::readRecords(platform::fromFileText(file), layout);
    const qsizetype fields = layout == fntable::Layout::Full ? 29 : 28;
    for (const QStringList& r : records)
        FUZZ_CHECK(r.size() == fields, QString::number(r.size()));
    const int applied = fntable::importRecords(db, records, layout);
    FUZZ_CHECK(applied >= 0 && applied <= records.size(), QString::number(applied));
    FUZZ_CHECK(db.transactionLevel() == 0);

    platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT RigName, Freq FROM rigfn"));
    int rows = 0;
    // Rows that a file names apart: a name and a frequency each, neither the
    // placeholder, no two rows alike.
    QSet<QString> keys;
    bool distinct = true;
    while (rs.RecordCount() > 0 && !rs.eof()) {
        const QString name = conv::Nz(rs.field(0)), freq = conv::Nz(rs.field(1));
        const QString key = name.toCaseFolded() + u'\t' + freq.toCaseFolded();
        if (name.isEmpty() || freq.isEmpty() || name == u'_' || freq == u'_' || keys.contains(key))
            distinct = false;
        keys.insert(key);
        // The full layout stores a new row's name and frequency as read.
        if (layout == fntable::Layout::Short)
            FUZZ_CHECK(conv::Nz(rs.field(0)).size() <= 15 && conv::Nz(rs.field(1)).size() <= 15);
        ++rows;
        rs.MoveNext();
    }
    rs.Close();
    FUZZ_CHECK(rows <= applied, QString::number(rows));

    // What was stored goes out and comes back the same.
    bool failed = false;
    const QByteArray exported = fntable::exportText(db, layout, &failed);
    FUZZ_CHECK(!failed);
    const QList<QStringList> again = fntable::readRecords(platform::fromFileText(exported), layout);
    FUZZ_CHECK(again.size() == rows, QString::number(again.size()) + u' ' + QString::number(rows));
    db.execute(QStringLiteral("DELETE FROM rigfn"));
    FUZZ_CHECK(fntable::importRecords(db, again, layout) == rows);
    const QByteArray twice = fntable::exportText(db, layout, &failed);
    FUZZ_CHECK(!failed);
    FUZZ_CHECK(fntable::readRecords(platform::fromFileText(twice), layout).size() <= rows);
    if (distinct)
        FUZZ_CHECK(twice == exported, QString::fromLatin1(exported.left(300)) + QStringLiteral(" | ") +
                                     QString::fromLatin1(twice.left(300)));
}

// What the scan window shows of its settings.
struct ScanSettings
{
    int slider1, slider2;
    QList<bool> sources;
    int stop, alert;
    QStringList texts;
    bool operator==(const ScanSettings&) const = default;
};

ScanSettings shown(SetScanF& w)
{
    ScanSettings s{w.Slider1->value(), w.Slider2->value(), {}, w.StopScan->Value(), w.SendAlert->Value(), {}};
    s.sources << w.DF->isChecked();
    for (QAction* item : w.S)
        s.sources << item->isChecked();
    for (QLineEdit* e : {w.EmailAddress, w.EmailUser, w.EmailPassword, w.EmailSubject, w.SmtpServerHost,
                         w.AlertSenderAddress})
        s.texts << e->text();
    return s;
}

SetScanF& scanWindow()
{
    static SetScanF* w = [] {
        auto* s = new SetScanF;
        // A shown window writes its settings as it unloads.
        s->show();
        return s;
    }();
    return *w;
}

// The window as a fresh load finds it.
void designValues(SetScanF& w)
{
    w.Slider1->setValue(0);
    w.Slider2->setValue(0);
    w.DF->setChecked(false);
    for (QAction* item : w.S)
        item->setChecked(false);
    w.StopScan->setValue(0);
    w.SendAlert->setValue(0);
    for (QLineEdit* e : {w.EmailAddress, w.EmailUser, w.EmailPassword, w.EmailSubject, w.SmtpServerHost,
                         w.AlertSenderAddress})
        e->clear();
}

void scanSettings(const QByteArray& file)
{
    SetScanF& w = scanWindow();
    fuzz::writeFile(QStringLiteral("SetScanF.txt"), file);
    designValues(w);
    ScanWindowInit = 1;
    w.Form_Load();
    FUZZ_CHECK(ScanWindowInit == 0);
    const ScanSettings read = shown(w);
    FUZZ_CHECK(read.stop == 0 || read.stop == 1);
    FUZZ_CHECK(read.alert == 0 || read.alert == 1);

    int cancel = 0;
    w.Form_Unload(cancel);
    designValues(w);
    ScanWindowInit = 1;
    w.Form_Load();
    FUZZ_CHECK(shown(w) == read, QStringLiteral("the settings read back otherwise"));
    w.Form_Unload(cancel);
    ScanWindowInit = 0;
}

} // namespace

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_function_table");
    fuzz::Input in(data, size);
    const fntable::Layout layout = in.flag() ? fntable::Layout::Short : fntable::Layout::Full;
    const QByteArray rest = in.rest().toByteArray();
    const qsizetype split = rest.indexOf('\f');
    functionTable(split < 0 ? rest : rest.left(split), layout);
    scanSettings(split < 0 ? QByteArray() : rest.mid(split + 1));
    return 0;
}
