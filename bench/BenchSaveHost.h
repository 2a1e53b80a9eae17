#pragma once
// The windows around a figure's save of DL1ABC from the entry screen: the
// main window counts `count` contacts; the fields written are the figure's.
#include "log/RecordStore.h"

#include <QStringList>

namespace benchsave {

class ContactHost : public logstore::SaveHost
{
public:
    explicit ContactHost(double contacts) : count(contacts) {}
    double count;
    double contactCount() const override { return count; }
    QStringList journalColumns() const override { return QStringList(14, QStringLiteral("X")); }
    bool entryIsEmpty() const override { return false; }
    logstore::FieldWrites recalcFields() override { return {}; }
    logstore::FieldWrites receivedFields() override { return {}; }
    QString entryCall() const override { return QStringLiteral("DL1ABC"); }
};

} // namespace benchsave
