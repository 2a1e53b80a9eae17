#pragma once
// A check of an ADIF file against the published ADIF 3.1 specification,
// written from that specification and kept apart from the writer's own
// tables: every field's count is the number of bytes of its value, dates
// and times are valid, BAND and MODE are in ADIF's enumerations (modes
// that ADIF keeps for import only are accepted), and every field name is
// one ADIF defines, an application field (APP_...), one of this program's
// own names, or one of the extra names given.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QList>

namespace adifcheck {

struct Field
{
    QString name;      // upper case
    QByteArray value;  // the bytes as they stand in the file
};
using Record = QList<Field>;

struct Result
{
    QList<Record> records;
    QStringList problems; // empty when the file conforms
};

Result check(const QByteArray& file, const QStringList& extraNames = {});

} // namespace adifcheck
