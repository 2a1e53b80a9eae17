// The country file cty.dat, as the prefix database is built from it. The
// input is a country file: every row it gives has a key, no key twice
// (without regard to case), a call listed exactly keeps that call, and every
// number read from it is a number.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "contest/CtyImport.h"

#include <QSet>

#include <cmath>

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_cty_import");
    const cty::ImportResult r = cty::parseCtyDat(fuzz::utf8(fuzz::bytesOf(data, size)));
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
        bool ok = false;
        row.CQZone.toInt(&ok);
        FUZZ_CHECK(ok, row.CQZone);
        row.ITUzone.toInt(&ok);
        FUZZ_CHECK(ok, row.ITUzone);
        FUZZ_CHECK(row.CONT == row.MulAbrev);
    }
    FUZZ_CHECK(exact <= r.exactCalls);
    return 0;
}
