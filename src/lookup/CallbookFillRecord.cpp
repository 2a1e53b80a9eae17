// The main window's call-book fill of the record the whole-log rescan stands
// on, with county and grid of US stations from the zip-code table.
#include "lookup/CallbookFill.h"

#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "entry/MainWindowState.h"
#include "platform/Convert.h"
#include "lookup/ZipTable.h"
#include "platform/db/Database.h"
#include "rig/setup/PortConfig.h"
#include "sending/SendingState.h"

#include <QPlainTextEdit>
#include <exception>

QString Kestrion::GetQrzStuff(const QString& msg)
{
    if (RecalcRunning)
        return QString();
    WorkedFirstName.clear();
    DisplayName->clear();
    if (msg.toUpper() == QLatin1String(callbookfill::ExcludedCall) || !Data2 || Data2->eof())
        return QString();
    QString state;
    try {
        if (UseQrzXml) {
            if (CallbookEntry.FirstName.isEmpty() && CallbookEntry.LastName.isEmpty() && !FillLookupBusy) {
                FillLookupBusy = kTrue;
                const int found = GetQRZXML(msg);
                FillLookupBusy = 0;
                if (found == 0)
                    return QString();
            }
            state = callbookfill::fillFromXml(*Data2, CallbookEntry, UpdatePrefixAnyway != 0);
            Prefix->setText(CallbookEntry.State);
            GetZones();
            // Each fill asks afresh.
            CallbookEntry = {};
            return state;
        }
        callbookfill::FillContext context;
        context.updatePrefixAnyway = UpdatePrefixAnyway != 0;
        context.zipPlace = [](const QString& zip) -> std::optional<callbookfill::ZipPlace> {
            const std::optional<ziptable::Place> place = ziptable::placeOf(zip);
            if (!place)
                return std::nullopt;
            return callbookfill::ZipPlace{place->abbrev, place->latitude, place->longitude};
        };
        context.grid = [this](const QVariant& latitude, const QVariant& longitude) {
            LastLocator.clear();
            FindGrid(latitude, longitude, QStringLiteral("1"));
            return LastLocator;
        };
        context.state = &state;
        if (const std::optional<QString> qthLine = callbookfill::fillFromLibrary(*Data2, msg, context))
            if (!qthLine->isEmpty())
                AllText->setPlainText(*qthLine);
    } catch (const std::exception&) {
        // A failing fill leaves the record as the steps before it left it.
        FillLookupBusy = 0;
    }
    return state;
}

void Kestrion::FillRecordFromCallbook(const QString& call)
{
    // The look-up box shows this record's answer, or nothing when the call
    // book does not hold the station.
    AllText->clear();
    const QString state = GetQrzStuff(call);
    // The prefix box starts from this record's prefix, not the last record's.
    QString recordPrefix;
    if (Data2 && !Data2->eof())
        recordPrefix = conv::Nz(Data2->field(QStringLiteral("Prefix")));
    Prefix->setText(recordPrefix);
    Entity->setText(QStringLiteral(" "));
    GetEntity(call, QStringLiteral("FILL"));
    // A US station the call book gives a state: the fill wrote the state
    // as the record's prefix where the operator allowed it; a prefix the
    // operator kept stays, and its zone is taken.
    if (!call.isEmpty() && QStringLiteral("WKNA").contains(call.at(0)) && !state.isEmpty()) {
        GetZones();
        Entity->setText(QStringLiteral("NA"));
    }
    if (!Data2 || Data2->eof())
        return;
    Data2->Edit();
    Data2->setField(QStringLiteral("Entity"), Entity->text());
    Data2->setField(QStringLiteral("Prefix"), Prefix->text());
    Data2->setField(QStringLiteral("CQzone"), Text4->text());
    Data2->setField(QStringLiteral("Zone"), Text2->text());
    Data2->Update();
}
