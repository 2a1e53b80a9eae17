#include "station/RelayLink.h"

#include "log/LogDatabase.h"
#include "log/LogDate.h"
#include "platform/Convert.h"
#include "platform/Files.h"

#include <QDateTime>
#include <array>

namespace relaylink {

namespace {

struct Marker
{
    QLatin1StringView text;
    Kind kind;
    bool terminated;
};

// The transfer prefix comes before the update request it holds the letters
// of, so that "//IMUPDATEING:" is never read as "//UPDATE:" (it is not: the
// two differ, but the longer markers are tried first all the same).
const std::array<Marker, 8> kMarkers{{
    {QLatin1StringView("//IMUPDATEING:"), Kind::TransferPrefix, false},
    {QLatin1StringView("//DBUPDATE:"), Kind::Record, true},
    {QLatin1StringView("//DELETE:"), Kind::Delete, true},
    {QLatin1StringView("//UPDATE:"), Kind::UpdateRequest, false},
    {QLatin1StringView("//STOP:"), Kind::Stop, true},
    {QLatin1StringView("//MSG:"), Kind::Chat, true},
    {QLatin1StringView("Login:"), Kind::Login, true},
    {QLatin1StringView("A0:LOG"), Kind::LogReply, true},
}};

constexpr qsizetype kLongestMarker = 14;

// The first place at or after `from` where a marker begins, and which one.
// Every marker begins with "/", "L" or "A": only those places are tried, so
// the search costs the distance to the marker found.
std::pair<qsizetype, const Marker*> firstMarker(QStringView s, qsizetype from)
{
    for (qsizetype at = from; at < s.size(); ++at) {
        const char16_t c = s[at].unicode();
        if (c != u'/' && c != u'L' && c != u'A')
            continue;
        const QStringView rest = s.mid(at);
        for (const Marker& m : kMarkers)
            if (rest.startsWith(m.text))
                return {at, &m};
    }
    return {-1, nullptr};
}

// How many characters at the end of the text could begin a marker.
qsizetype markerTail(QStringView s)
{
    for (qsizetype n = std::min<qsizetype>(kLongestMarker - 1, s.size()); n > 0; --n) {
        const QStringView tail = s.right(n);
        for (const Marker& m : kMarkers)
            if (m.text.size() > n && m.text.startsWith(tail))
                return n;
    }
    return 0;
}

} // namespace

void Reader::append(const QByteArray& bytes)
{
    compact();
    QByteArray take = bytes;
    if (take.size() > room()) {
        dropped_ += 1;
        take.truncate(room());
    }
    buffer_ += platform::fromFileText(take);
}

void Reader::compact()
{
    if (head_ > 0) {
        buffer_.remove(0, head_);
        head_ = 0;
    }
}

void Reader::keepTail()
{
    const QStringView rest = QStringView(buffer_).mid(head_);
    const qsizetype keep = markerTail(rest);
    buffer_ = rest.right(keep).toString();
    head_ = 0;
}

void Reader::dropToNextMarker()
{
    const auto [at, marker] = firstMarker(buffer_, head_ + 1);
    (void)marker;
    if (at > 0)
        head_ = at;
    else
        keepTail();
}

std::optional<Message> Reader::next()
{
    for (;;) {
        const auto [at, marker] = firstMarker(buffer_, head_);
        if (!marker) {
            // Unknown text; only what may start a marker is kept.
            keepTail();
            return std::nullopt;
        }
        head_ = at;
        const QStringView rest = QStringView(buffer_).mid(head_);
        if (!marker->terminated) {
            Message m{marker->kind, rest.left(marker->text.size()).toString()};
            head_ += marker->text.size();
            return m;
        }
        const qsizetype end = rest.indexOf(u';', marker->text.size());
        if (end < 0) {
            if (rest.size() <= kMaxMessage)
                return std::nullopt; // the rest has not arrived yet
            ++dropped_;
            dropToNextMarker();
            continue;
        }
        if (end + 1 > kMaxMessage) {
            ++dropped_;
            dropToNextMarker();
            continue;
        }
        Message m{marker->kind, rest.left(end + 1).toString()};
        head_ += end + 1;
        return m;
    }
}

int Reader::takeDropped()
{
    const int n = dropped_;
    dropped_ = 0;
    return n;
}

void Reader::clear()
{
    buffer_.clear();
    head_ = 0;
    dropped_ = 0;
}

QString safeValue(const QString& value)
{
    QString v = value;
    v.replace(u';', u',').replace(u'^', u',');
    return v;
}

QString chatMessage(const QString& station, const QString& text)
{
    return QStringLiteral("//MSG:") + safeValue(station) + u':' + safeValue(text) + u';';
}

QString loginMessage(const QString& station, const QDateTime& localNow)
{
    return QStringLiteral("Login:") + safeValue(station) + u' ' + localNow.toString(QStringLiteral("HH:mm:ss")) + u' '
           + localNow.toString(QStringLiteral("MM-dd-yyyy")) + u';';
}

namespace {

// The log column each record part fills (part 0 the call, 25 the points).
const std::array<const char*, 25> kPartColumns{
    "Call",  "Info5", "Entity", "Prefix", "Date",        "Time", "hisRST", "myRST", "info",
    "mode",  "Operator", "Cont", "Info1", "Info2",       "Info3", "Info4", "Info5", "contestname",
    "Grid",  "Zone", "Pref",   "County", "CQzone",      "Freq", "Band",
};

int columnSize(const char* name)
{
    static const platform::TableDef table = logdb::logTable();
    for (const platform::FieldDef& f : table.fields)
        if (f.name.compare(QLatin1StringView(name), Qt::CaseInsensitive) == 0)
            return f.size > 0 ? f.size : 255;
    return 255;
}

// The most characters of each record part, looked up once.
const std::array<int, 25>& partSizes()
{
    static const std::array<int, 25> sizes = [] {
        std::array<int, 25> s{};
        for (size_t i = 0; i < s.size(); ++i)
            s[i] = columnSize(kPartColumns[i]);
        return s;
    }();
    return sizes;
}

bool numberOrEmpty(const QString& s) { return s.isEmpty() || conv::IsNumeric(s); }

// Splits "...^...^;" into its parts; nothing unless it ends "^;".
std::optional<QStringList> splitParts(const QString& message)
{
    if (!message.endsWith(QLatin1StringView("^;")))
        return std::nullopt;
    QStringList parts = message.chopped(1).split(u'^');
    parts.removeLast();
    return parts;
}

} // namespace

std::optional<Record> parseRecord(const QString& message)
{
    static const QString lead = QStringLiteral("//DBUPDATE:");
    if (!message.startsWith(lead))
        return std::nullopt;
    const std::optional<QStringList> split = splitParts(message.mid(lead.size()));
    if (!split || split->size() != 27)
        return std::nullopt;
    Record r;
    r.parts = *split;
    QString& first = r.parts[0];
    if (!first.startsWith(QLatin1StringView("//CALL:")) && !first.startsWith(QLatin1StringView("//Call:")))
        return std::nullopt;
    r.call = first.mid(7).trimmed();
    if (r.call.isEmpty())
        return std::nullopt;
    if (!r.parts[25].startsWith(QLatin1StringView("//PTS:")))
        return std::nullopt;
    const QString& end = r.parts[26];
    if (end != QLatin1StringView("//DONE:") && end != QLatin1StringView("//LAST:"))
        return std::nullopt;
    r.last = end == QLatin1StringView("//DONE:");
    for (int i = 0; i < 25; ++i) {
        const QString value = i == 0 ? r.call : r.parts[i];
        if (value.size() > partSizes()[size_t(i)])
            return std::nullopt;
    }
    const QString points = r.parts[25].mid(6);
    if (!numberOrEmpty(points) || !numberOrEmpty(r.parts[23]) || !numberOrEmpty(r.parts[24]))
        return std::nullopt;
    if (!r.parts[4].trimmed().isEmpty() && !logdate::parseDate(r.parts[4]).isValid())
        return std::nullopt;
    r.freq = r.parts[23];
    r.op = r.parts[10];
    first = first.left(7) + r.call;
    return r;
}

std::optional<Delete> parseDelete(const QString& message)
{
    const std::optional<QStringList> split = splitParts(message);
    if (!split || split->size() != 3)
        return std::nullopt;
    const QStringList& p = *split;
    static const QString callLead = QStringLiteral("//DELETE://CALL:");
    static const QString freqLead = QStringLiteral("//FREQ:");
    static const QString opLead = QStringLiteral("//OPERATOR:");
    if (!p[0].startsWith(callLead) || !p[1].startsWith(freqLead) || !p[2].startsWith(opLead))
        return std::nullopt;
    Delete d{p[0].mid(callLead.size()).trimmed(), p[1].mid(freqLead.size()).trimmed(),
             p[2].mid(opLead.size()).trimmed()};
    if (d.call.isEmpty() || d.call.size() > columnSize("Call") || d.freq.size() > columnSize("Freq")
        || d.op.size() > columnSize("Operator") || !numberOrEmpty(d.freq))
        return std::nullopt;
    return d;
}

} // namespace relaylink
