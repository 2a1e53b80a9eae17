// The zip list the build makes ZIPCODE.MDB from (the zipcodes package's
// codes.js): every zip code read is five digits, with a two-letter state,
// a city and a position on the globe, and comes once.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "lookup/ZipTable.h"

#include <QSet>

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_zip_list");
    const QList<ziptable::ListedZip> zips = ziptable::readZipList(fuzz::bytesOf(data, size));
    QSet<QString> seen;
    for (const ziptable::ListedZip& z : zips) {
        FUZZ_CHECK(z.zip.size() == 5);
        FUZZ_CHECK(z.state.size() == 2);
        FUZZ_CHECK(!z.city.isEmpty() && z.city.size() <= 30);
        FUZZ_CHECK(z.latitude >= -90 && z.latitude <= 90 && z.longitude >= -180 && z.longitude <= 180);
        FUZZ_CHECK(!seen.contains(z.zip));
        seen.insert(z.zip);
    }
    return 0;
}
