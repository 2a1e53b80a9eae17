/*
 * Turns the XML reply of a call-sign service into a flat table of node texts and derives the rest
 * from that table. readAnswer fills an Answer, whose has and text then drive the two error tests,
 * the look-up box's summary and the copying into the call-book entry. Both outputs test for a node
 * before using it, since a missing node would also read as an empty text. queryAddress stands
 * apart: it builds the request that such a reply answers. Nothing is remembered between calls.
 */
#include "lookup/CallbookXml.h"

#include <QUrl>
#include <QXmlStreamReader>

#include <array>

namespace callbookxml {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kNotFound = QStringLiteral("NOT FOUND");

// The further lines of the summary: node and label, each line ended by CR LF.
struct Labelled
{
    const char* node;
    const char* label;
};
constexpr std::array<Labelled, 19> kLabelled{{
    {"lat", "lat : "},
    {"lon", "lon : "},
    {"grid", "grid : "},
    {"county", "County : "},
    {"ccode", "CCODE : "},
    {"fips", "FIPS : "},
    {"land", "LAND : "},
    {"codes", "CODES : "},
    {"u_views", "U_VIEWS : "},
    {"bio", "BIO : "},
    {"moddate", "MODDATE : "},
    {"MSA", "MSA : "},
    {"AreaCode", "AreaCode : "},
    {"TimeZone", "TIMEZONE : "},
    {"GMToffset", "GMTOFFSET : "},
    {"DST", "DST : "},
    {"born", "BORN : "},
    {"user", "USER : "},
    {"geoloc", "GEOLOC : "},
}};

} // namespace

// An Error node with an empty text counts as refused too. Without an Error node this and notFound
// are both false; with one, exactly one of them is true.
bool Answer::keyRefused() const
{
    return has(QStringLiteral("Error")) && !text(QStringLiteral("Error")).toUpper().contains(kNotFound);
}

bool Answer::notFound() const
{
    return has(QStringLiteral("Error")) && text(QStringLiteral("Error")).toUpper().contains(kNotFound);
}

Answer readAnswer(const QByteArray& xml)
{
    Answer answer;
    QXmlStreamReader reader(xml);
    // An element's text is its character data up to its end; elements
    // inside it add theirs, as a node's text does.
    QList<QString> open;
    // Runs level with open, one text per open element. If a holds "x" and then an element b
    // holding "y", both entries take the "y": b ends as "y" and a as "xy".
    QList<QString> texts;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (reader.hasError())
            break;
        if (token == QXmlStreamReader::StartElement) {
            open.append(reader.name().toString());
            texts.append(QString());
        } else if (token == QXmlStreamReader::Characters) {
            for (QString& t : texts)
                t += reader.text();
        } else if (token == QXmlStreamReader::EndElement && !open.isEmpty()) {
            const QString name = open.takeLast();
            const QString text = texts.takeLast();
            // The first element of a name to close wins. Elements still open when the XML breaks
            // off never get here, so they leave no node.
            if (!answer.nodes.contains(name))
                answer.nodes.insert(name, text);
        }
    }
    return answer;
}

QString summary(const QString& shownCall, const Answer& a)
{
    auto has = [&](const char* node) { return a.has(QLatin1String(node)); };
    auto text = [&](const char* node) { return a.text(QLatin1String(node)); };
    QString s = shownCall.toUpper() + QStringLiteral("   ");
    if (has("fname"))
        s += text("fname") + u' ';
    if (has("name"))
        s += text("name") + kCrLf;
    if (has("addr1"))
        s += QString(8, u' ') + text("addr1") + kCrLf;
    // From here to class a missing node still adds a line end; the optional nodes before and after
    // add nothing.
    s += has("addr2") ? QString(8, u' ') + text("addr2") + QStringLiteral(", ") : kCrLf;
    s += has("state") ? text("state") + u' ' : kCrLf;
    s += has("zip") ? text("zip") : kCrLf;
    s += has("efdate") ? QString(14, u' ') + QStringLiteral("Licn : ") + text("efdate") : kCrLf;
    s += has("class") ? u' ' + text("class") + kCrLf : kCrLf;
    if (has("expdate"))
        s += QString(59, u' ') + QStringLiteral("Expn: ") + text("expdate") + kCrLf;
    for (const Labelled& l : kLabelled)
        if (has(l.node))
            s += QLatin1String(l.label) + text(l.node) + kCrLf;
    return s;
}

void fill(const Answer& a, CallbookEntryFields& entry)
{
    const std::array<std::pair<const char*, QString*>, 8> fields{{
        {"fname", &entry.FirstName},
        {"name", &entry.LastName},
        {"addr1", &entry.Address1},
        {"addr2", &entry.Address2},
        {"state", &entry.State},
        {"zip", &entry.Zip},
        {"grid", &entry.Grid},
        {"county", &entry.County},
    }};
    for (const auto& [node, field] : fields)
        if (a.has(QLatin1String(node)))
            *field = a.text(QLatin1String(node));
}

QString queryAddress(const QString& service, const QString& key, const QString& call)
{
    QString base = service.trimmed();
    while (base.endsWith(u'/'))
        base.chop(1);
    // The key's "/" becomes %2F, while the call keeps its own, as in AB1C/P.
    return base + QStringLiteral("/xml/current/?s=") + QString::fromLatin1(QUrl::toPercentEncoding(key)) +
           QStringLiteral(";callsign=") + QString::fromLatin1(QUrl::toPercentEncoding(call, "/", "-._~"));
}

} // namespace callbookxml
