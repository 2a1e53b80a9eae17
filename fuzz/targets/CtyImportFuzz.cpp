// The country file cty.dat and the flat country list CTY.CSV, as the prefix
// database is built from them. The input is read as a cty.dat, converted to
// CTY.CSV and read back as the country window's import does, and read as a
// CTY.CSV and as the cty.csv the DXCC numbers come from. Every row given has
// a key, no key twice (without regard to case), a call listed exactly keeps
// that call, and every number read is a number.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "contest/lookup/CtyImport.h"
#include "platform/Files.h"

#include <QSet>

#include <cmath>

namespace {

void checkRows(const cty::ImportResult& r)
{
    FUZZ_CHECK(r.entities >= 0 && r.exactCalls >= 0 && r.duplicates >= 0);
    QSet<QString> keys;
    qsizetype exact = 0;
    for (const prefix::CountryRecord& row : r.rows) {
        FUZZ_CHECK(!row.Prefix.isEmpty() && row.Prefix == row.Prefix.trimmed(), row.Prefix);
        const QString key = row.Prefix.toUpper();
        FUZZ_CHECK(!keys.contains(key), key);
        keys.insert(key);
        FUZZ_CHECK(row.Call.isEmpty() || row.Call == row.Prefix);
        exact += row.Call.isEmpty() ? 0 : 1;
        FUZZ_CHECK(std::isfinite(row.Lat) && std::isfinite(row.Lng), row.Prefix);
        FUZZ_CHECK(row.CONT == row.MulAbrev);
    }
    FUZZ_CHECK(exact <= r.exactCalls);
}

} // namespace

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_cty_import");
    const QByteArrayView bytes = fuzz::bytesOf(data, size);
    const QString text = fuzz::utf8(bytes);
    const cty::ImportResult r = cty::parseCtyDat(text);
    checkRows(r);
    for (const prefix::CountryRecord& row : r.rows) {
        bool ok = false;
        row.CQZone.toInt(&ok);
        FUZZ_CHECK(ok, row.CQZone);
        row.ITUzone.toInt(&ok);
        FUZZ_CHECK(ok, row.ITUzone);
    }

    // cty.dat converted to CTY.CSV, and CTY.CSV read.
    const cty::CtyFile file = cty::readCtyDat(text);
    QByteArray csv;
    for (const cty::Entity& e : file.entities)
        csv += platform::toFileText(cty::csvLine(e)) + "\r\n";
    checkRows(cty::rowsOf(cty::readCsv(platform::fromFileText(csv)).entities));

    // The input as CTY.CSV, and as the cty.csv of the DXCC numbers.
    checkRows(cty::rowsOf(cty::readCsv(fuzz::text8(bytes)).entities));
    cty::readCtyCsvNumbers(text);
    return 0;
}
