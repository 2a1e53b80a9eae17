#pragma once
// The world map and the two North America maps. Built by the maps work; for
// now they hold what start-up, the main clock and the look-up windows touch.
#include "core/PlaceholderForm.h"

#include <QLabel>
#include <QPixmap>
#include <QVariant>
#include <array>
#include <cstdint>
#include <map>

class WorldMap : public PlaceholderForm
{
    Q_OBJECT
public:
    WorldMap();
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    // "Show Contacts" (not built yet).
    void Command3_Click() {}

    // A marker placed by PutIt: its label and position (degrees as text,
    // north and west positive). The map's drawing of its dots and labels
    // arrives with the map; until then the markers are only kept.
    struct Marker
    {
        QString text;
        QString latitude;
        QString longitude;
    };
    // A line of the map: the path line 1 runs from the own-station marker to
    // the marker toMarker.
    struct Line
    {
        bool Visible = false;
        int BorderWidth = 1;
        uint32_t BorderColor = 0;
        int toMarker = -1;
    };

    // Places marker number MarkerIndex with the label at the position and
    // moves MarkerIndex on; nothing when either coordinate is empty. The
    // last two values are not used.
    void PutIt(const QString& label, const QString& latitude, const QString& longitude, int unused1 = 0,
               int unused2 = 0);
    // Clears every marker and path line.
    void CLRALL();
    // Distance and heading from the own station (OwnLatitude,
    // OwnLongitudeWest) to the point, longitude west positive, into Dst and
    // Br, and the distance into the address window's Text2 while that window
    // is open; nothing while the own position is not set up.
    void CalcBearing(const QVariant& latitude, const QVariant& longitude);
    // A picture of the window's area inside its frame (the frame itself
    // belongs to the window manager). Error 481 (invalid picture) when the
    // window is not shown or the picture cannot be taken.
    static QPixmap CaptureForm(QWidget* window);
    // Whether one of the continent views is shown (the views arrive with the
    // map; until then the whole world is).
    bool ContinentView() const { return false; }

    std::map<int, Marker> Dot;
    std::array<Line, 59> Line2{};
    QLabel* Searching;
    QLabel* Label5;
    QLabel* Br;
    QLabel* Dst;
    // The beacon monitor's caption of the beacon being heard (the scan
    // alert names it).
    QLabel* Label24 = new QLabel(this);
};

class USAMap : public PlaceholderForm
{
    Q_OBJECT
public:
    USAMap() : PlaceholderForm(QStringLiteral("USAMap"), QStringLiteral("North America Map")) {}
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    // Redraws the map in its selected view (not built yet).
    void SIT(const QString& view) { (void)view; }
    // "Show All Contacts" (not built yet).
    void Command2_Click() {}
    // The worked-multiplier registry the map plots.
    QString MapRegistry;
};

class USAMap1 : public PlaceholderForm
{
    Q_OBJECT
public:
    USAMap1() : PlaceholderForm(QStringLiteral("USAMap1"), QStringLiteral("North America Map 2")) {}
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    void SIT(const QString& view) { (void)view; }
    void Command2_Click() {}
    QString MapRegistry;
};

// The link that sends the worked list and call-book addresses to a map
// client on another station. The TCP link itself is not built yet, so its
// connection lamp never lights.
class LinkForm : public PlaceholderForm
{
    Q_OBJECT
public:
    LinkForm() : PlaceholderForm(QStringLiteral("LinkForm"), QStringLiteral("Link To Remote Maps")) {}
    // The connection lamp: lit while the link to the map client is up.
    bool Shape1Lit() const { return false; }
};
