// Contest definitions as CSV (CONTEST.CSV) as the contest editor's Import
// reads them. The input is the file: it is cut into records by the program's
// CSV reader, and each record the import would store has its values read for
// the kinds of their columns. The records lie in order inside the text, and
// any record written back with the program's quoting rule reads back with
// the same values.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "contest/definitions/ContestRecord.h"
#include "interchange/ContestCsv.h"
#include "platform/Csv.h"
#include "platform/Errors.h"

#include <utility>

namespace {

using platform::csv::Reader;
using platform::csv::Record;

contest::FieldKind kindOfColumn(const QString& column)
{
    const int pos = contest::contestFieldPosition(column);
    return pos < 0 ? contest::FieldKind::Text : contest::contestFields()[size_t(pos)].kind;
}

// The record's values, written as the program writes a line, read again.
void checkRewritten(const Record& record)
{
    QString line;
    for (qsizetype i = 0; i < record.values.size(); ++i)
        line += (i == 0 ? QString() : QStringLiteral(",")) + platform::csv::field(record.values[i].text);
    Reader again(line + QStringLiteral("\r\n"));
    FUZZ_CHECK(!again.atEnd());
    const Record back = again.next();
    FUZZ_CHECK(again.atEnd());
    FUZZ_CHECK(back.values.size() == record.values.size(), QString::number(back.values.size()));
    for (qsizetype i = 0; i < back.values.size(); ++i)
        FUZZ_CHECK(back.values[i].text == record.values[i].text, back.values[i].text);
}

} // namespace

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_contest_csv");
    const QString text = fuzz::text8(fuzz::bytesOf(data, size));
    const QStringList& columns = contestcsv::columns();
    Reader reader(text);
    int lastLine = 0;
    qsizetype taken = 0;
    bool first = true;
    while (!reader.atEnd()) {
        const Record record = reader.next();
        FUZZ_CHECK(record.line > lastLine);
        FUZZ_CHECK(!record.values.isEmpty());
        lastLine = record.line;
        taken += record.length;
        FUZZ_CHECK(taken <= text.size());
        checkRewritten(record);
        // The import passes over blank and short lines and a header first.
        if (record.length < 100)
            continue;
        if (std::exchange(first, false) && contestcsv::isHeader(record))
            continue;
        if (!contestcsv::fitsLayout(record))
            continue;
        for (qsizetype c = 0; c < record.values.size() && c < columns.size(); ++c) {
            const contest::FieldKind kind = kindOfColumn(columns[c]);
            try {
                const contestcsv::FieldValue v = contestcsv::readValue(kind, record.values[c]);
                if (!v.ok)
                    FUZZ_CHECK(kind == contest::FieldKind::YesNo);
                else if (kind == contest::FieldKind::YesNo && !v.value.isNull())
                    FUZZ_CHECK(v.value.typeId() == QMetaType::Bool);
            } catch (const platform::RuntimeError&) {
                // A whole number beyond 16 bits: the import ends with it.
                FUZZ_CHECK(kind == contest::FieldKind::Whole);
            }
        }
    }
    return 0;
}
