// The country window's heading and distance, and its answer to a click on
// the world map.
#include "lookup/CountryF.h"

#include "contest/lookup/Locator.h"
#include "contest/lookup/PrefixTable.h"
#include "core/startup/StationSettings.h"
#include "lookup/LookupControls.h"
#include "maps/MapState.h"
#include "maps/MapWindows.h"
#include "platform/Convert.h"
#include "ui/Pause.h"

#include <QSet>
#include <cmath>

namespace {

using Cell = std::pair<long long, long long>;

// The whole-degree cells (latitude, longitude west positive, a half rounded
// away from zero) that hold a country record. Calls listed exactly are
// stations, not countries, and are left out.
QSet<Cell> countryCells()
{
    prefix::PrefixTable table;
    table.open(QStringLiteral("PREFIX.MDB"));
    QSet<Cell> cells;
    for (const prefix::CountryRecord& r : table.records())
        if (r.Call.isEmpty())
            cells.insert({std::llround(r.Lat), std::llround(r.Lng)});
    return cells;
}

} // namespace

void CountryF::CalcBearing(const QString&)
{
    const double ownLatitude = conv::Val(OwnLatitude);
    const double ownLongitude = conv::Val(OwnLongitudeWest);
    if (ownLatitude == 0 || ownLongitude == 0) {
        lookupui::tell(lookupui::NoOwnPosition);
        return;
    }
    const locator::GreatCircle g =
        locator::greatCircle(ownLatitude, ownLongitude, conv::Val(Text1->text()), conv::Val(Text2->text()));
    Text4->setText(QString::number(g.miles, 'f', 2));
    if (g.heading)
        Text3->setText(QString::number(*g.heading, 'f', 2));
}

void CountryF::FindLatLon(const QString& lat, const QString& lon)
{
    WorldMap* map = ui::form<WorldMap>();
    map->Searching->show();
    map->Label5->hide();
    Prex->setText(Prex->text().toUpper());
    // In a continent view only the first record is marked; the search
    // starts a degree further east there, except over Europe's grid picture.
    const bool continentView = map->ContinentView();
    const bool eastward = continentView && map->Image12->isHidden();
    try {
        const QSet<Cell> cells = countryCells();
        // The cells from the lowest longitude to the highest and, within a
        // longitude, from the lowest latitude up; the first that holds a
        // country is shown.
        const auto search = [&](double lonBase, double latBase, int span) {
            for (int lonStep = 1; lonStep <= span; ++lonStep) {
                ui::DoEvents();
                for (int latStep = 1; latStep <= span; ++latStep) {
                    ui::DoEvents();
                    const double a = latBase + latStep;
                    const double b = lonBase + lonStep;
                    if (a != std::floor(a) || !cells.contains({std::llround(a), std::llround(b)}))
                        continue;
                    Data1->setRecordSource(QStringLiteral("SELECT * FROM Country WHERE ROUND(Lat) = ? AND ROUND(Lng) = ? "
                                                          "AND COALESCE(Call, '') = ''"),
                                           {std::llround(a), std::llround(b)});
                    Data1->Refresh();
                    if (Data1->hasRecord())
                        return true;
                }
            }
            return false;
        };
        // A half rounds to the even degree.
        const double latitude = conv::Val(lat);
        const double longitude = conv::Val(lon);
        if (!search(std::nearbyint(longitude - (eastward ? 1 : 2)), latitude - 2, 4)
            && !search(std::nearbyint(longitude - 6), latitude - 6, 12))
            ClearScreen();
    } catch (const platform::RuntimeError&) {
        // A table that cannot be read ends the search; the window stays usable.
        map->Searching->hide();
        return;
    }
    if (!Text2->text().isEmpty() && !Text1->text().isEmpty() && !Prex->text().isEmpty() && WorldMapOpen) {
        // Each further record of one place is marked 5 degrees further south,
        // so that the labels do not cover each other.
        for (int n = 1; n <= 20; ++n) {
            const QString taken = Prex->text();
            QString latitude = Text1->text();
            if (n > 1)
                latitude = QString::number(conv::Val(latitude) + 5 - 5 * n, 'g', 15);
            MarkerIndex = static_cast<int16_t>(n);
            map->PutIt(taken + u' ' + Cntry->text(), latitude, Text2->text());
            if (continentView) {
                map->Searching->hide();
                return;
            }
            platform::Recordset* rs = Data1->Recordset();
            if (!rs || rs->AbsolutePosition() + 1 >= rs->RecordCount())
                break;
            Data1->MoveNext();
            if (Prex->text() == taken.trimmed())
                break;
        }
        Data1->MoveFirst();
    }
    if (!Text1->text().isEmpty() && !Text2->text().isEmpty())
        CalcBearing();
    map->Searching->hide();
}
