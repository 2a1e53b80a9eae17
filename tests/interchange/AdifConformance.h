#pragma once
// A check of an ADIF file against the published ADIF 3.1.4 specification,
// written from that specification and kept apart from the writer's own
// tables: the file is ASCII (as ADIF keeps .ADI files, so that counting
// bytes and counting characters agree), holds no international field
// (NAME_INTL ...), and every field's count is the number of bytes of its
// value; the header carries ADIF_VER, PROGRAMID, PROGRAMVERSION and
// CREATED_TIMESTAMP; dates and times are valid; BAND and MODE are in ADIF's
// enumerations, not a mode ADIF keeps for import only, and a SUBMODE
// belongs to its MODE; CQZ, ITUZ, DXCC, SRX, STX and TX_PWR are numbers in
// their ranges; the QSL marks take their letters; and every field name is
// one ADIF defines, an application field (APP_...), or one of the extra
// names given.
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
    Record header;
    QList<Record> records;
    QStringList problems; // empty when the file conforms
};

Result check(const QByteArray& file, const QStringList& extraNames = {});

// The value of a field of a record, "" when it has none.
QByteArray value(const Record& record, const QString& name);

} // namespace adifcheck
