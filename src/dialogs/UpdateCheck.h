#pragma once
// The rules of the version check and the update: the first line of the
// version file, whether it is offered, and the digest published beside the
// update program.
#include <QByteArray>
#include <QString>
#include <optional>

namespace update {

// The first line of a reply as the about window shows it: cut before the
// first CR, else before the first LF. Nothing when the text, or what is
// left of it, is shorter than 4 characters (the check then ends quietly).
std::optional<QString> firstLine(const QString& reply);

// True when the published version is offered: its leading number is above 0
// and, blanks trimmed, it differs from the running version (a lower number
// is offered as well).
bool offered(const QString& line, const QString& running);

// The SHA-256 digest of the digest file: 64 hexadecimal digits on its first
// line (blanks around them and a file name after them allowed); nothing when
// the first line holds no such digest.
std::optional<QByteArray> publishedDigest(const QByteArray& digestFile);

// True when the file's SHA-256 digest equals the published one.
bool matchesDigest(const QByteArray& file, const QByteArray& digest);

} // namespace update
