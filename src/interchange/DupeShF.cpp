#include "interchange/DupeShF.h"

#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "interchange/FileWindowSupport.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "platform/Files.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QSet>
#include <array>

namespace dupesheet {

namespace {

constexpr int kRows = 2000;
constexpr int kWidth = 10;

using Table = std::array<QStringList, 26>;

// The letter column a call goes into, found from its digits; -1 when the
// call is not placed.
void place(Table& table, const QString& call)
{
    for (int p = 0; p < call.size(); ++p) {
        if (!(call[p] >= u'0' && call[p] <= u'9'))
            continue;
        // A digit among the first two characters groups by the character
        // after it (the suffix of 1x2 calls); a later one by the first.
        const int at = p <= 1 ? p + 1 : 0;
        if (at >= call.size())
            return;
        const QChar g = call[at];
        if (!(g >= u'A' && g <= u'Z'))
            return;
        QStringList& column = table[size_t(g.unicode() - u'A')];
        if (column.size() < kRows) {
            column << call;
            return;
        }
    }
}

void takeAll(Table& table, QSet<QString>& listed, const QList<Contact>& contacts, const QString& onlyBand)
{
    for (const Contact& c : contacts) {
        const QString band = c.band.trimmed();
        if (!onlyBand.isEmpty() && band != onlyBand)
            continue;
        bool number = false;
        const double value = band.toDouble(&number);
        if (!number)
            continue;
        // Whole entries are compared: K1AB is not taken for the tail of WK1AB.
        const QString entry = c.call + QString::number(value) + QLatin1Char(',');
        if (listed.contains(entry))
            continue;
        listed.insert(entry);
        place(table, c.call);
    }
}

void section(QByteArray& out, const Table& table)
{
    int rows = 0;
    for (const QStringList& column : table)
        rows = std::max(rows, int(column.size()));
    static const int blocks[4][2] = {{0, 7}, {7, 14}, {14, 21}, {21, 26}};
    for (int b = 0; b < 4; ++b) {
        const auto [first, end] = blocks[b];
        for (int c = first; c < end; ++c)
            out += QByteArray(1, char('A' + c)) + QByteArray(kWidth - 1, ' ');
        out += "\r\n";
        for (int c = first; c < end; ++c)
            out += "--------- ";
        out += "\r\n";
        // The rows up to and with the first in which no column holds a call.
        for (int row = 0; row <= std::min(rows, kRows - 1); ++row) {
            bool any = false;
            for (int c = first; c < end; ++c) {
                const QString cell = table[size_t(c)].value(row).left(kWidth);
                any = any || !cell.isEmpty();
                out += platform::toFileText(cell.leftJustified(kWidth, u' '));
            }
            if (any || b == 3)
                out += "\r\n";
        }
        out += "\r\n";
    }
}

} // namespace

QByteArray sheet(const QList<Contact>& contacts, bool allBands)
{
    QByteArray out;
    QSet<QString> listed;
    if (allBands) {
        Table table;
        takeAll(table, listed, contacts, QString());
        section(out, table);
        out += "\r\n";
        return out;
    }
    for (const char* band : {"160", "80", "40", "20", "15", "10"}) {
        Table table;
        takeAll(table, listed, contacts, QString::fromLatin1(band));
        out += "Band " + QByteArray(band) + " Meters\r\n";
        section(out, table);
        out += "\r\n";
    }
    return out;
}

} // namespace dupesheet

DupeShF::DupeShF() : LogFileWindow({"DupeShF", QStringLiteral("Create Dupe Sheet"), "Label4", 24, QString()})
{
    Label4 = waitLabel_;
}

QString DupeShF::proposedName() const { return QStringLiteral("DUPE") + OwnCall.left(4) + QStringLiteral(".LOG"); }

void DupeShF::beforeWriting()
{
    // Twice, so that "Please Wait" is drawn: the writer lets no event run.
    ui::DoEvents();
    ui::DoEvents();
}

void DupeShF::CreateFile()
{
    Kestrion* k = ui::ifLoaded<Kestrion>();
    const bool allBands = k && k->DupIF->Value() == 1;
    QList<dupesheet::Contact> contacts;
    try {
        platform::OpenOptions readOnly;
        readOnly.readOnly = true;
        platform::Database db(k ? k->UsingDataBase->text() : QString(), readOnly);
        platform::Recordset rs =
            db.openDynaset(QStringLiteral("SELECT Call, Band, 0 AS SheetCopy FROM LOG ORDER BY Call"));
        for (; !rs.eof(); rs.MoveNext())
            if (!conv::IsNull(rs.field(0)))
                contacts.append({rs.field(0).toString(), conv::Nz(rs.field(1))});
    } catch (const std::exception&) {
        // A log that can not be read gives the sheet without calls.
    }
    const QString path = filewindow::outputPath(FlName->text());
    QString why;
    if (!platform::writeFileAtomic(path, dupesheet::sheet(contacts, allBands), &why)) {
        MessageText = QStringLiteral("The file ") + path + QStringLiteral(" can not be created: ") + why;
        SpeechEcho(MessageText);
        ui::msgBox(MessageText);
        return;
    }
    MessageText = QStringLiteral("Done");
    SpeechEcho(MessageText);
    ui::msgBox(MessageText);
}
