// The world map's worked grid squares ("Grid Contacts"): the log in call
// order, kept by the mode and band boxes, one red mark per locator field on
// the whole world ("FN=3": three locators of field FN) or one marker per
// locator in a continent view, 245 marks a page; "More Contacts" goes on
// from the record the last page stopped at.
#include "maps/world/WorldMap.h"

#include "maps/MapState.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "ui/Pause.h"

#include <QPointer>
#include <QSet>

namespace {

// Records between two passes of the event loop.
constexpr int kGridRecordsPerYield = 32;

struct GridRecord
{
    QString call, band, date, time, mode, freq, prefix, qth;
    QVariant grid;
    bool modeNull = false;
};

} // namespace

void WorldMap::PutGrid(const QVariant&)
{
    if (plotRunning_)
        return;
    plotRunning_ = true;
    QPointer<WorldMap> self(this);
    struct Release
    {
        QPointer<WorldMap>& map;
        ~Release()
        {
            if (map)
                map->plotRunning_ = false;
        }
    } release{self};

    QSet<QString> fields;
    QSet<QString> counted;
    for (size_t k = 0; k <= 245; ++k) {
        Dot[k]->hide();
        Label1[k]->hide();
        Line1[k]->hide();
        MarkerText[k].clear();
    }
    std::vector<GridRecord> records;
    try {
        // Null reads as empty: a record without a frequency, a place or a
        // time is listed like any other.
        platform::Database::keptReader(logPath()).forEachRow(
            QStringLiteral("SELECT Call, Band, Date, Time, Grid, Mode, freq, prefix, qth FROM LOG ORDER BY Call"), {},
            [&records](const QVariantList& v) {
                GridRecord r;
                r.call = conv::Nz(v[0]);
                r.band = conv::Nz(v[1]);
                r.date = conv::Nz(v[2]);
                r.time = conv::Nz(v[3]);
                r.grid = v[4];
                r.modeNull = conv::IsNull(v[5]);
                r.mode = conv::Nz(v[5]);
                r.freq = conv::Nz(v[6]);
                r.prefix = conv::Nz(v[7]);
                r.qth = conv::Nz(v[8]);
                records.push_back(std::move(r));
            });
    } catch (const std::exception&) {
        return;
    }
    MarkerIndex = 1;
    size_t start = 0;
    bool resumed = false;
    if (Command3->text() == QLatin1String("More Contacts") && GridResumePoint.set) {
        for (size_t i = 0; i < records.size(); ++i) {
            const GridRecord& r = records[i];
            if (r.call == GridResumePoint.call && r.band == GridResumePoint.band && r.date == GridResumePoint.date &&
                r.time == GridResumePoint.time) {
                start = i;
                resumed = true;
                break;
            }
        }
    }
    // A resume record no longer in the log starts a fresh listing.
    if (!resumed)
        GridList = QStringLiteral(",");

    const bool cw = Check1[0]->Value() == 1, ph = Check1[1]->Value() == 1, digi = Check1[2]->Value() == 1;
    const QString digiMode = Text1->text();
    const mapplot::BandBoxes bands = bandBoxes();
    const bool world = ContinentView() == false;
    for (size_t i = start; i < records.size(); ++i) {
        if ((i - start) % kGridRecordsPerYield == kGridRecordsPerYield - 1) {
            ui::DoEvents();
            if (!self)
                return;
        }
        const GridRecord& r = records[i];
        if (conv::IsNull(r.grid))
            continue;
        const QString grid = r.grid.toString();
        if (!r.modeNull) {
            const QString mode = r.mode.trimmed();
            if ((cw && mode != QLatin1String("CW")) || (ph && mode != QLatin1String("PH")) ||
                (digi && mode != digiMode))
                continue;
        }
        const mapplot::SpotBand band = mapplot::spotBand(conv::Val(r.freq));
        if (band.box >= 0 && !bands.ticked[static_cast<size_t>(band.box)])
            continue;
        if (grid.trimmed().size() < 4)
            continue;
        if (GridList.contains(u',' + grid + u','))
            continue;
        const QString field = mapplot::fieldOf(grid);
        if (fields.contains(field)) {
            for (size_t slot = 1; slot <= 245; ++slot)
                if (MarkerHoverText[slot] == field) {
                    if (!counted.contains(grid)) {
                        counted.insert(grid);
                        Label1[slot]->setCaption(mapplot::countedCaption(Label1[slot]->text()));
                    }
                    break;
                }
            continue;
        }
        const int m = MarkerIndex;
        if (world) {
            if (m >= 1 && m <= 245) {
                const auto k = static_cast<size_t>(m);
                fields.insert(field);
                Dot[k]->setFillColor(QColor(255, 0, 0));
                MarkerHoverText[k] = field;
                const mapplot::FieldMark at = mapplot::fieldMark(grid);
                Dot[k]->setShape(mapui::MapShape::Rectangle);
                mapui::place(Dot[k], at.left, at.top, 600, 250);
                Dot[k]->show();
                Label1[k]->raise();
                mapui::place(Label1[k], at.left + 25, at.top + 30, 600, mapui::height(Label1[k]));
                Label1[k]->setForeColor(Qt::white);
                Label1[k]->setCaption(field + QStringLiteral("=1"));
                Label1[k]->show();
            }
            ++MarkerIndex;
        } else {
            if (m >= 0 && m <= 245) {
                MarkerHoverText[static_cast<size_t>(m)] = r.prefix + u' ' + r.qth;
                Dot[static_cast<size_t>(m)]->setFillColor(QColor(255, 0, 0));
            }
            GetGrid(grid.trimmed(), MarkerIndex);
        }
        if (MarkerIndex > 245) {
            GridResumePoint = {true, r.call, r.band, r.date, r.time};
            Command3->setText(QStringLiteral("More Contacts"));
            return;
        }
        GridList += grid + u',';
    }
    Command3->setText(QStringLiteral("Show Contacts"));
}
