#include "maps/MapWindows.h"

#include "contest/lookup/Locator.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "lookup/AddressF.h"
#include "lookup/CountryF.h"
#include "maps/MapState.h"
#include "platform/Convert.h"
#include "platform/Errors.h"

namespace {

QLabel* mapLabel(QWidget* parent, QVBoxLayout* body, const char* name, const QString& caption)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAccessibleName(caption);
    body->addWidget(l);
    return l;
}

} // namespace

WorldMap::WorldMap() : PlaceholderForm(QStringLiteral("WorldMap"), QStringLiteral("World Map"))
{
    Searching = mapLabel(this, Body, "Searching", QStringLiteral("SEARCHING"));
    Searching->setStyleSheet(QStringLiteral("color: red;"));
    Searching->hide();
    Label5 = mapLabel(this, Body, "Label5",
                      QStringLiteral("Click on DOT description for more Info    Entities that have been worked are "
                                     "color coded"));
    Br = mapLabel(this, Body, "Br", QString());
    Dst = mapLabel(this, Body, "Dst", QString());
}

void WorldMap::Form_Activate() { WorldMapOpen = kTrue; }
void WorldMap::Form_Unload(int&)
{
    WorldMapOpen = kFalse;
    // The country window goes with the map it marks.
    if (CountryF* country = ui::ifLoaded<CountryF>(); country && Module::IsFormVisible(country))
        ui::unload(country);
}

void WorldMap::PutIt(const QString& label, const QString& latitude, const QString& longitude, int unused1,
                     int unused2)
{
    (void)unused1;
    (void)unused2;
    if (latitude.isEmpty() || longitude.isEmpty())
        return;
    Dot[MarkerIndex] = {label, latitude, longitude};
    ++MarkerIndex;
}

void WorldMap::CLRALL()
{
    Dot.clear();
    Line2 = {};
}

void WorldMap::CalcBearing(const QVariant& latitude, const QVariant& longitude)
{
    const double ownLat = conv::Val(OwnLatitude);
    const double ownLng = conv::Val(OwnLongitudeWest);
    if (ownLat == 0 || ownLng == 0)
        return;
    const locator::GreatCircle g =
        locator::greatCircle(ownLat, ownLng, conv::Val(latitude.toString()), conv::Val(longitude.toString()));
    const QString miles = QString::number(g.miles, 'f', 2);
    Dst->setText(miles);
    if (AddressF* address = ui::ifLoaded<AddressF>(); address && Module::IsFormVisible(address))
        address->Text2->setText(miles);
    if (g.heading)
        Br->setText(QString::number(*g.heading, 'f', 2));
}

void USAMap::Form_Activate() { USAMapOpen = kTrue; }
void USAMap::Form_Unload(int&) { USAMapOpen = kFalse; }
void USAMap1::Form_Activate() { USAMap1Open = kTrue; }
void USAMap1::Form_Unload(int&) { USAMap1Open = kFalse; }

QPixmap WorldMap::CaptureForm(QWidget* window)
{
    if (window == nullptr || !window->isVisible())
        throw platform::RuntimeError(platform::err::InvalidPicture, QStringLiteral("Invalid picture"));
    QPixmap picture = window->grab();
    if (picture.isNull())
        throw platform::RuntimeError(platform::err::InvalidPicture, QStringLiteral("Invalid picture"));
    return picture;
}
