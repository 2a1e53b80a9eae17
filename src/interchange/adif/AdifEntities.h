#pragma once
// The entities of the country table as the ADIF export and import need them:
// an entity's DXCC number and name by its stored code (or, for a contact
// without one, by the longest prefix of its call), and the entity of a DXCC
// number. Built once per run from table Country.
#include "interchange/adif/AdifWriter.h"

#include <QHash>
#include <QString>

namespace prefix {
class PrefixTable;
}

namespace adif {

class EntityTable
{
public:
    // The table is read now; it is looked into later for calls.
    explicit EntityTable(const prefix::PrefixTable& countries);

    // The entity of a stored code ("K", "OH_"), else of the call, with the
    // name of its DXCC entity (the one its number names). A maritime
    // mobile ("W1AW/MM") is in no entity, and nor is a call the open table
    // finds no prefix of: both have DXCC "0", ADIF's number for none, and no
    // name. Without the table nothing is known ("").
    EntityInfo of(const QString& entity, const QString& call) const;
    // The stored code of the entity a DXCC number names, "" when none does.
    // An entity of the WAE list carries the number of the DXCC entity it
    // lies in; of the entities that carry a number, the one with the most
    // prefixes is the DXCC entity.
    QString entityOfNumber(const QString& dxcc) const;

private:
    // The name of the DXCC entity of a number, else `fallback`.
    QString dxccName(const QString& dxcc, const QString& fallback) const;

    const prefix::PrefixTable& countries_;
    QHash<QString, EntityInfo> byEntity_; // upper-cased code
    QHash<QString, QString> byNumber_;
    QHash<QString, QString> dxccNames_; // by number ("279" Scotland)
};

} // namespace adif
