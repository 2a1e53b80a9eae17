#include "lookup/CallbookFill.h"

#include "platform/comms/Callbook.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"

namespace callbookfill {

bool beginsWithCall(const QString& answer, const QString& call)
{
    return !call.isEmpty() && answer.startsWith(call, Qt::CaseInsensitive);
}

bool beginsExactlyWithCall(const QString& answer, const QString& call)
{
    return !answer.isEmpty() && answer.left(call.size()) == call;
}

QString stateAfterComma(const QString& text)
{
    const qsizetype comma = text.indexOf(u',');
    if (comma < 0)
        return QString();
    // A city line without its state ends at the comma: what follows is no state.
    const QString state = text.mid(comma + 2, 2);
    if (state.size() != 2 || !state.at(0).isLetter() || !state.at(1).isLetter())
        return QString();
    return state;
}

QString mapFeedRecord(const QString& answer)
{
    QString body = answer;
    body.replace(QChar(10), QLatin1Char('#'));
    body.replace(QChar(13), QLatin1Char('@'));
    return QStringLiteral("ADDRX////") + body + QStringLiteral("END////");
}

QString boxText(const QString& plainText)
{
    QString text = plainText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.replace(QChar(10), QStringLiteral("\r\n"));
}

QString zipOf(const QString& qthLine)
{
    const qsizetype blank = qthLine.lastIndexOf(u' ');
    if (blank < 0)
        return QString();
    const QString zip = qthLine.mid(blank + 1, 5);
    if (zip.isEmpty() || zip.at(0) < u'0' || zip.at(0) > u'9')
        return QString();
    return zip;
}

}  // namespace callbookfill

// ---- The per-record fill of the whole-log address fill -----------------------

namespace callbookfill {

namespace {

bool nullOrBlank(const QVariant& v) { return conv::IsNull(v) || v.toString().trimmed().isEmpty(); }

// One field of the found record; "" when the library has none.
QString libraryField(int number)
{
    QString answer;
    const int length = QRZField(number, answer);
    return length > 0 ? answer.left(length) : QString();
}

}  // namespace

std::optional<QString> fillFromLibrary(platform::Recordset& record, const QString& call, const FillContext& context)
{
    QString key = call;
    for (;;) {
        QString answer;
        QRZSearch(key, answer);
        const QString found = libraryField(0);
        if (found == call)
            break;
        if (key.contains(u'/')) {
            // A portable suffix: the call-book may hold the station without it.
            key = key.left(key.indexOf(u'/'));
            continue;
        }
        if (!found.isEmpty() && call.contains(found))
            break;
        return std::nullopt;
    }

    record.Edit();
    const QString name = libraryField(100);
    if (!name.isEmpty())
        record.setField(QStringLiteral("name"), name.left(40));
    QString qthLine;
    QString zip;
    const QString qth = libraryField(101);
    if (!qth.isEmpty()) {
        qthLine = qth;
        record.setField(QStringLiteral("QTH"), qth.left(40).trimmed());
        zip = zipOf(qth.left(40).trimmed());
    }
    if (!zip.isEmpty() && context.zipPlace) {
        if (const std::optional<ZipPlace> place = context.zipPlace(zip)) {
            if (nullOrBlank(record.field(QStringLiteral("County"))))
                record.setField(QStringLiteral("County"), place->county);
            const QString grid = context.grid ? context.grid(place->latitude, place->longitude) : QString();
            if (!grid.isEmpty() && nullOrBlank(record.field(QStringLiteral("Grid"))))
                record.setField(QStringLiteral("Grid"), grid);
        }
    }
    const QString address = libraryField(8);
    if (!address.isEmpty())
        record.setField(QStringLiteral("Address"), address.left(40));
    // A prefix that holds a value changes only when the operator allowed it.
    const QString prefixNow = conv::Nz(record.field(QStringLiteral("Prefix")));
    const bool prefixFree = context.updatePrefixAnyway || prefixNow.isEmpty() || prefixNow == QLatin1String(" ");
    const QString prefixField = libraryField(10);
    if (prefixFree && !qthLine.isEmpty() && prefixField.isEmpty() && qthLine.contains(u','))
        record.setField(QStringLiteral("Prefix"), stateAfterComma(qthLine));
    if (prefixFree && !prefixField.isEmpty() && prefixField.size() <= 10)
        record.setField(QStringLiteral("Prefix"), prefixField);
    if (context.state)
        *context.state = !prefixField.isEmpty() ? prefixField.trimmed().toUpper()
                                                : stateAfterComma(qthLine).trimmed().toUpper();
    record.Update();
    return qthLine;
}

QString fillFromXml(platform::Recordset& record, const CallbookEntryFields& a, bool updatePrefixAnyway)
{
    record.Edit();
    record.setField(QStringLiteral("name"), a.FirstName.toUpper() + u' ' + a.LastName.toUpper());
    record.setField(QStringLiteral("Address"), a.Address1.toUpper());
    if (!a.State.isEmpty())
        record.setField(QStringLiteral("QTH"),
                        a.Address2.toUpper() + QStringLiteral(", ") + a.State.toUpper() + u' ' + a.Zip);
    else
        record.setField(QStringLiteral("QTH"), a.Address2.toUpper() + u' ' + a.Zip);
    record.setField(QStringLiteral("County"), a.County.toUpper());
    // A log made without a zip-code field keeps the zip code in its QTH.
    if (record.fieldIndex(QStringLiteral("ZIP")) >= 0)
        record.setField(QStringLiteral("ZIP"), a.Zip);
    const QString prefixNow = conv::Nz(record.field(QStringLiteral("Prefix")));
    if (!a.State.isEmpty() && (updatePrefixAnyway || prefixNow.isEmpty() || prefixNow == QLatin1String(" ")))
        record.setField(QStringLiteral("Prefix"), a.State.toUpper());
    record.setField(QStringLiteral("Grid"), a.Grid.left(4).toUpper());
    record.Update();
    return a.State.trimmed().toUpper();
}

}  // namespace callbookfill
