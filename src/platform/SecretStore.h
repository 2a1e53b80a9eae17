#pragma once
// Per-user protection of secrets (log-in passwords): they are kept in a file
// of the program's folder that only its owner may read (mode 0600), never in
// the settings file or a log in the clear. The settings file holds the marker
// in the secret's place.
#include <QString>

namespace platform::secrets {

// What a settings line holds in place of a protected value.
inline QString marker() { return QStringLiteral("{protected}"); }
// The store's file, in the current (program) folder.
inline QString storeFile() { return QStringLiteral("QVK.SECRETS"); }

// The secret kept under the name, or "" when there is none.
QString get(const QString& name);
// Keeps the secret under the name (an empty value removes it). False when the
// store cannot be written.
bool set(const QString& name, const QString& value);

} // namespace platform::secrets
