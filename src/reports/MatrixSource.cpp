#include "reports/MatrixSource.h"

#include "contest/definitions/ContestState.h"
#include "contest/scoring/MultRegistry.h"
#include "contest/lookup/PrefixTable.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "reports/ReportsState.h"

#include <QComboBox>

namespace multmatrix {

void MatrixSource::read(Input& in, Options& options)
{
    options.prefixMode = registry::isAllPrefixList(DAT);
    options.useEntity = UseEntity != 0;
    in.listNames = MultListNames;
    in.listLines = MultListLines;
    in.listWorked = &list_.of(options.prefixMode ? WorkedPrefixes : WorkedMults);
    in.tableWorked = &table_.of(options.useEntity ? WorkedEntities : WorkedPrefixes);
    // A missing or unreadable table gives the list part alone.
    prefix::PrefixTable table;
    try {
        table.open(QStringLiteral("PREFIX.MDB"));
    } catch (const std::exception&) {
        country_.close();
        ordered_.clear();
        orderedFrom_ = nullptr;
        orderedSize_ = -1;
        in.country = {};
        return;
    }
    // The table read last is kept open, so its records stay where the
    // order points to until a changed file replaces them.
    const auto records = table.records();
    if (records.data() != orderedFrom_ || static_cast<qsizetype>(records.size()) != orderedSize_) {
        ordered_ = inEntityOrder(records);
        orderedFrom_ = records.data();
        orderedSize_ = static_cast<qsizetype>(records.size());
        country_ = std::move(table);
    }
    in.country = ordered_;
}

void refreshOnce(Kestrion& k)
{
    if (!WorkedMults.isEmpty())
        return;
    const QString key = k.UsingDataBase->text() + u'\n' + k.ContestCombo->Text() + u'\n' + DAT;
    if (MatrixRefreshAskedFor == key)
        return;
    MatrixRefreshAskedFor = key;
    k.ContestInit(QStringLiteral("REFRESH"));
}

} // namespace multmatrix
