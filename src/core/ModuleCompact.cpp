// Database compaction of the helper module.
#include "core/Module.h"

#include "cluster/SpotStore.h"

#include "platform/db/Database.h"
#include "platform/Errors.h"
#include "platform/Files.h"

#include <QFile>

namespace Module {

void CompactDB(const QString& path, const QString& password)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QString() : path.left(slash + 1);
    const QString name = slash < 0 ? path : path.mid(slash + 1);
    const QString copy = folder + QStringLiteral("tmp") + name;
    const QString source = platform::resolveCase(path);
    QFile::remove(copy);
    // Every connection of this program to the file lets go of it first: one
    // left open would go on with the file the compacted copy replaces (and
    // its write-ahead log), and what it wrote would be lost. The spot store's
    // kept files, and the windows' views, open the new file afresh.
    spotstore::releaseConnections();
    platform::Database::closeConnectionsTo(source);
    platform::Database::compactInto(source, copy, password);
    // No events run before the rename: a timer or handler that wrote to the
    // database now would write to the file the copy is about to replace, and
    // its change would be lost. The compacted copy replaces the original in
    // one rename, so a failure never leaves the database missing.
    // A write-ahead log the file kept (a read-only connection that closed
    // last cannot fold it back) holds nothing the copy lacks, which was read
    // with it; it goes with the file it belongs to.
    platform::Database::putInPlace(copy, source);
}

} // namespace Module
