// The entry screen's grid-locator scoring and its geometry, bound to the
// contact being entered (QsoCols), the main window's boxes and the prefix
// table. The rules are in LiveGrid; the angle helpers in Locator.
#include "contest/definitions/ContestState.h"
#include "contest/rules/LiveGrid.h"
#include "contest/lookup/LookupState.h"
#include "contest/lookup/Locator.h"
#include "contest/lookup/CallEntity.h"
#include "contest/lookup/PrefixTable.h"
#include "contest/scoring/ScoringState.h"
#include "contest/scoring/ScoreBoxes.h"
#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "platform/Convert.h"
#include "ui/Dialogs.h"

#include <QRandomGenerator>

namespace {

const QString Yes = QStringLiteral("Yes");
const QString No = QStringLiteral("No");

class EntryGridHost : public livegrid::Host
{
public:
    explicit EntryGridHost(Kestrion& k) : k_(k) {}
    QString cell(int column) override
    {
        return column >= 0 && static_cast<size_t>(column) < QsoCols.size() ? QsoCols[static_cast<size_t>(column)]
                                                                             : QString();
    }
    void setCell(int column, const QString& text) override
    {
        if (column >= 0 && static_cast<size_t>(column) < QsoCols.size())
            QsoCols[static_cast<size_t>(column)] = text;
    }
    QString locatorBox() override { return k_.Text3->text(); }
    bool isUsa(const QString& call) override { return k_.CheckK(call) == Yes; }
    bool isCanada(const QString& call) override { return k_.CheckVe(call) == Yes; }
    // The position of the call's record in the prefix table; its longitude
    // is kept west positive there.
    std::optional<livegrid::Position> prefixPosition(const QString& call) override
    {
        prefix::PrefixTable table;
        table.open(QStringLiteral("PREFIX.MDB"));
        if (const prefix::CountryRecord* r = callentity::lookUp(table, call.left(10)).rec)
            return livegrid::Position{r->Lat, -r->Lng};
        return std::nullopt;
    }
    double random() override { return QRandomGenerator::global()->generateDouble(); }
    QString box(Box b) override
    {
        return locatorcontest::scoreBox(k_, b);
    }
    void setBox(Box b, const QString& text) override
    {
        locatorcontest::setScoreBox(k_, b, text);
    }
    // The multiplier box's change handler keeps the formula's count.
    double lastTotalMult() override { return MultTotal; }
    void fail(const QString& description) override
    {
        if (ShowErrorDetails)
            ui::msgBox(description);
    }
    void getEntity(const QString& call) override { k_.GetEntity(call, 0); }

private:
    Kestrion& k_;
};

livegrid::State gridState(Kestrion& k)
{
    livegrid::State s;
    s.contest = k.ContestCombo->Text();
    s.ownGrid = OwnGrid;
    s.gridLength = GridLength;
    s.gridColumn = GridColumn;
    s.infoColumn = InfoCol;
    s.noMult = NoMult != 0;
    s.myEntity = MyEntity;
    // The run message of the loaded set: a portable own call shows there.
    s.firstSetMessage = FKeyMessage(2);
    s.workedMults = WorkedMults;
    s.bonusSquaresSeen = BonusSquaresSeen;
    s.gridCounted = GridCounted != 0;
    s.gridLatitude = GridLatitude;
    s.gridLongitude = GridLongitude;
    return s;
}

void keep(const livegrid::State& s)
{
    GridColumn = static_cast<int16_t>(s.gridColumn);
    WorkedMults = s.workedMults;
    BonusSquaresSeen = s.bonusSquaresSeen;
    GridCounted = s.gridCounted ? kTrue : 0;
    GridLatitude = s.gridLatitude;
    GridLongitude = s.gridLongitude;
}

}  // namespace

QString InpScreen::GTG() { return livegrid::gtg(ui::form<Kestrion>()->ContestCombo->Text()) ? Yes : No; }

QString InpScreen::GTGx()
{
    return livegrid::gtgx(ui::form<Kestrion>()->ContestCombo->Text(), OwnGrid, GridLength, QsoCols[7]) ? Yes : No;
}

void InpScreen::GetGridMe()
{
    Kestrion& k = *ui::form<Kestrion>();
    EntryGridHost host(k);
    livegrid::State s = gridState(k);
    livegrid::getGridMe(host, s);
    keep(s);
}

void InpScreen::CalcBearing(double latx, double lonx)
{
    Kestrion& k = *ui::form<Kestrion>();
    EntryGridHost host(k);
    livegrid::State s = gridState(k);
    livegrid::calcBearing(host, s, latx, lonx);
    keep(s);
}

void InpScreen::GetGrid(QString& multKey, double& points)
{
    Kestrion& k = *ui::form<Kestrion>();
    EntryGridHost host(k);
    livegrid::State s = gridState(k);
    livegrid::getGrid(host, s, multKey, points);
    keep(s);
}

double InpScreen::deg2rad(double deg) { return locator::deg2rad(deg); }
double InpScreen::rad2deg(double rad) { return locator::rad2deg(rad); }
double InpScreen::acos(double x) { return locator::arcCos(x); }
