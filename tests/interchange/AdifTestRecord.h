#pragma once
// A log record for the ADIF writer made from a table of field values, names
// without regard to case: what the writer's tests and the reader's
// round trip hand the writer.
#include "interchange/adif/AdifWriter.h"

#include <QHash>

namespace adiftest {

using Fields = QHash<QString, QVariant>;

class MapRecord : public adif::Record
{
public:
    explicit MapRecord(const Fields& fields)
    {
        for (auto it = fields.begin(); it != fields.end(); ++it)
            lower_.insert(it.key().toLower(), it.value());
    }
    QVariant value(adif::Field f) const override { return value(QString::fromLatin1(adif::fieldName(f))); }
    QVariant value(const QString& name) const override { return lower_.value(name.toLower()); }

private:
    Fields lower_;
};

} // namespace adiftest
