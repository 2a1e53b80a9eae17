/*
 * Turns one contact into lines of text naming what looks doubtful in it. problems() runs
 * independent tests on the call, prefix, country data, frequency, dupe mark and points, so one
 * contact can give several lines or none; each begins with the contact's number. The look-ups come
 * in through Checks, and a function left empty there switches its test off. ending() closes the
 * sheet.
 */
#include "reports/ProblemSheet.h"

#include "log/Bands.h"
#include "platform/Convert.h"
#include "platform/Files.h"

namespace problemsheet {

namespace {

// Pads a one-digit zone, so "5" becomes "05" and "14" stays. An empty zone stays empty, which
// differs() takes as nothing to compare with.
QString zone(const QString& z)
{
    const QString t = z.trimmed();
    return t.size() == 1 ? u'0' + t : t;
}

// A stored value that is present, not blank and not the expected one.
bool differs(const std::optional<QString>& stored, const QString& expected)
{
    if (!stored || expected.isEmpty())
        return false;
    const QString t = stored->trimmed();
    return !t.isEmpty() && t != expected;
}

} // namespace

QString number(double value) { return conv::Str(value); }

QByteArray title() { return "              Problem Sheet\r\n"; }

QByteArray problems(const Contact& c, const Checks& checks)
{
    const QString call = c.call.value_or(QString());
    const QString head = QStringLiteral("NR ") + number(c.nr);
    QString out;
    auto add = [&](const QString& rest) { out += head + rest + QStringLiteral("\r\n"); };
    const QChar first = call.isEmpty() ? QChar() : call.at(0);
    // The first letter picks the test: W, K, A and N lead to the prefix list, other calls except
    // those in V to the country look-up.
    const bool usLetter = first == u'W' || first == u'K' || first == u'A' || first == u'N';

    if (usLetter && checks.isUsCall && checks.isUsCall(call)) {
        const QString prefix = c.prefix.value_or(QString());
        // The "@" ties the match to the start of a name: "K1" is not found inside "@WK1".
        if (!prefix.isEmpty() && !checks.knownPrefixes.contains(u'@' + prefix.trimmed()))
            add(u' ' + call + QStringLiteral(" Possible problem with Prefix ") + prefix);
    }
    if (!usLetter && first != u'V' && checks.lookUp) {
        Expected e = checks.lookUp(call);
        e.prefix = e.prefix.trimmed();
        e.entity = e.entity.trimmed();
        e.cqZone = zone(e.cqZone);
        e.ituZone = zone(e.ituZone);
        if (!e.found) {
            add(u' ' + call + QStringLiteral(" was not found in the country data base"));
        } else {
            // The logged prefix is accepted when it equals either the expected prefix or the
            // expected entity.
            if (c.prefix && !c.prefix->isEmpty() && !e.prefix.isEmpty() && *c.prefix != e.prefix &&
                *c.prefix != e.entity)
                add(u' ' + call + QStringLiteral(" The prefix in the log should be ") + e.prefix);
            if (differs(c.cqZone, e.cqZone))
                add(u' ' + call + QStringLiteral(" CQ Zone should be ") + e.cqZone);
            if (differs(c.entity, e.entity))
                add(u' ' + call + QStringLiteral(" Entity should be ") + e.entity);
            if (differs(c.ituZone, e.ituZone))
                add(u' ' + call + QStringLiteral(" ITU Zone should be ") + e.ituZone);
        }
    }
    // The frequency against the band table with its true edges (12 m, 60 m
    // and the bands above 6 m included).
    if (c.freq && conv::IsNumeric(*c.freq)) {
        const double kHz = conv::Val(*c.freq);
        if (bands::bandOf(kHz).isEmpty())
            add(u' ' + number(kHz) + QStringLiteral(" doesn't appear to be in frequency."));
    }
    // A missing call is passed over, but one that is present and empty has no digit and is
    // reported.
    if (c.call) {
        bool digit = false;
        for (const QChar ch : call)
            digit = digit || (ch >= u'0' && ch <= u'9');
        if (!digit)
            add(QStringLiteral(" Is possibly an invalid call. ") + call + QStringLiteral(" Has no number as part of the call."));
    }
    if (c.dupe)
        add(u' ' + call + QStringLiteral(" is marked as a dupe"));
    // Missing points are not zero points; only a stored 0 is reported.
    if (c.points && *c.points == 0)
        add(u' ' + call + QStringLiteral(" Has no points"));
    return platform::toFileText(out);
}

QByteArray ending(qint64 count, double lastNr)
{
    QString out;
    // With 120 records and a last number of 123 the line appears; equal values leave only the
    // empty line.
    if (double(count) != lastNr)
        out += QStringLiteral("I counted ") + number(double(count)) +
               QStringLiteral(" records but the last record is numbered ") + number(lastNr) + QStringLiteral("\r\n");
    out += QStringLiteral("\r\n");
    return platform::toFileText(out);
}

} // namespace problemsheet
