#pragma once
// The map windows: the world map (maps/world/WorldMap.h) and the two North
// America maps, which the maps work builds; for now these hold what
// start-up, the main clock, the world map and the look-up windows touch.
#include "core/PlaceholderForm.h"
#include "maps/world/WorldMap.h"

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
