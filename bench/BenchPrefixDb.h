#pragma once
// The country data base a benchmark's program folder holds: the build's
// PREFIX.MDB, or one made from the country file when the build has none.
#include "contest/lookup/CtyImport.h"

#include <QFile>
#include <QString>

namespace benchdata {

inline void placePrefixDb(const QString& target)
{
    QFile::remove(target);
    if (QFile::copy(QStringLiteral(QVK_DATA_DIR "/PREFIX.MDB"), target))
        return;
    QFile f(QStringLiteral("/usr/share/hamradio-files/cty.dat"));
    if (f.open(QIODevice::ReadOnly))
        cty::writePrefixDb(target, cty::parseCtyDat(QString::fromUtf8(f.readAll())).rows);
}

}  // namespace benchdata
