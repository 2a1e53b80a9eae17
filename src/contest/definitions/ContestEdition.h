#pragma once
// The edition of the shipped contest definitions, and the upgrade of a
// CONTEST.MDB that an earlier version of the program left in the program
// folder. Files already there are never replaced by the shipped ones (they
// may hold definitions the operator made or changed), so a definition that
// an earlier version shipped with a fault would keep it for ever.
//
// The shipped CONTEST.MDB carries, besides table Contest:
//   - table DatabaseInfo (Name, Value) with the row "Definitions": the
//     edition, a fingerprint of all the definitions it ships;
//   - table ShippedDefinitions (Contest, Fingerprint): the fingerprint of
//     each definition as this version ships it, and as every earlier
//     version shipped it (from data/contests/EarlierDefinitions.txt).
// A definition whose fingerprint is one its version or an earlier one
// shipped was never changed by the operator.
//
// The build-time generator makes the shipped file with this code too.
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

namespace contest {

// The fingerprint of the current record of a recordset over table Contest:
// every field of the record, in the stored order, by its value as its kind
// reads it (a field the file lacks reads as blank), hashed.
QString recordFingerprint(const platform::Recordset& rs);

// Makes a CONTEST.MDB at target from the definitions kept as text (each
// record begins with "[contest name]", then Field=Value lines) with its
// edition, and the fingerprints of earlier editions from earlierFile (lines
// "<fingerprint> <contest name>"; none when empty). Written under a
// temporary name and renamed over target. The error of the first fault
// (file, line, why); empty when made.
QString buildContestDatabase(const QStringList& recordFiles, const QString& earlierFile, const QString& target);

// The "<fingerprint> <contest name>" lines of every definition of a
// CONTEST.MDB, sorted.
QStringList fingerprintLines(const QString& contestDatabase);

struct EditionUpgrade
{
    bool upgraded = false; // the file was brought up to the shipped edition
    int updated = 0;       // definitions replaced by the shipped ones
    int added = 0;         // definitions it lacked
    QStringList kept;      // definitions the operator changed, kept as they are
    QString backup;        // the copy of the file as it was
    QString error;         // why it could not be upgraded (it is left as it was)
};

// Brings the CONTEST.MDB at userPath up to the shipped one at shippedPath
// when its edition differs: each definition the operator never changed
// becomes the shipped one, each the file lacks is added, each the operator
// changed and each the operator made stays as it is; a consistent copy of
// the file as it was is written beside it first, and the whole upgrade is
// one transaction. Nothing is done when the editions agree, when either
// file is missing, when the shipped file carries no edition, or when none
// of the file's definitions is one that a version of the program shipped
// (a file made otherwise is the operator's own). The message sets beside the
// file that the program made from a replaced definition, and that the
// operator never edited, are renewed with the new one
// (setfile::renewSetsMadeBefore).
EditionUpgrade upgradeContestDatabase(const QString& userPath, const QString& shippedPath);

// The one message of an upgrade.
QString upgradeMessage(const EditionUpgrade& u);

} // namespace contest
