#pragma once
// The suspected-problems sheet's text: one line per doubtful item of each
// contact, then the count line when the numbering has a gap. Built from
// plain values; the window reads the log and looks the calls up.
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace problemsheet {

// A contact as the sheet reads it; a missing field is std::nullopt.
struct Contact
{
    double nr = 0;
    std::optional<QString> call, prefix, cqZone, entity, ituZone, freq;
    bool dupe = false;
    std::optional<double> points;
};

// What the country look-up gives for a call.
struct Expected
{
    bool found = false;
    QString prefix, entity, cqZone, ituZone;
};

struct Checks
{
    // True for a call of the USA.
    std::function<bool(const QString& call)> isUsCall;
    // The country data base's answer for a call.
    std::function<Expected(const QString& call)> lookUp;
    // The known names, each "@" + name.
    QString knownPrefixes;
};

// A number as the sheet shows it: a blank (or the minus sign) and the
// shortest decimal form.
QString number(double value);

// The lines of one contact, each ending with CR LF.
QByteArray problems(const Contact& contact, const Checks& checks);

QByteArray title();
// The count line (when `count` differs from `lastNr`) and the closing empty line.
QByteArray ending(qint64 count, double lastNr);

} // namespace problemsheet
