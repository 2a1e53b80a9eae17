#pragma once
// The world map and the two North America maps. Built by the maps work; for
// now they hold what start-up and the main clock touch.
#include "core/PlaceholderForm.h"

class WorldMap : public PlaceholderForm
{
    Q_OBJECT
public:
    WorldMap() : PlaceholderForm(QStringLiteral("WorldMap"), QStringLiteral("World Map")) {}
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    // "Show Contacts" (not built yet).
    void Command3_Click() {}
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
