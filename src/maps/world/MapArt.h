#pragma once
// The colours and names of the map pictures. The build's map generator
// (tools/MakeMapPictures.cpp) paints the pictures in these colours, and the
// window loads them by these names from the pictures compiled into the
// program; tests tell land from sea by them. Header only, no program
// library needed.
#include "maps/world/MapProjection.h"

#include <array>
#include <cstdint>

namespace mapart {

using Rgb = uint32_t; // 0xRRGGBB

constexpr Rgb Sea = 0xA9CCE8;
constexpr Rgb SeaLine = 0x8DB6DA;   // parallels and meridians over the sea
constexpr Rgb Coast = 0x4F6F8F;     // the edge of the land
constexpr Rgb Border = 0x6E6E6E;    // between countries
// The political colours of the countries, by the colour number of the
// geodata (neighbours never share one).
constexpr std::array<Rgb, 14> Land = {0xE8DDB5, 0xF2D7A6, 0xDCE6B4, 0xF0C8B4, 0xD6CDE6, 0xF5E6A0, 0xC9E2C4,
                                      0xEBCFD9, 0xE6D0A8, 0xCFE0DC, 0xF0DEC0, 0xD9D2B0, 0xE2C6C0, 0xD0D8EC};
// A parallel or meridian over land darkens the land colour by this much per
// channel.
constexpr int LandLineShade = 24;
constexpr Rgb FieldLine = 0x9A2020; // Maidenhead field edges of the grid pictures
constexpr Rgb FieldText = 0x5A1010;

constexpr Rgb shade(Rgb c, int by)
{
    const auto ch = [by](Rgb v) { return static_cast<Rgb>(v > Rgb(by) ? v - by : 0); };
    return (ch((c >> 16) & 0xFF) << 16) | (ch((c >> 8) & 0xFF) << 8) | ch(c & 0xFF);
}

// True for the colours of land: a country, its shaded parallels, a border
// or the coast.
constexpr bool isLand(Rgb c)
{
    c &= 0xFFFFFF;
    if (c == Coast || c == Border)
        return true;
    for (Rgb l : Land)
        if (c == l || c == shade(l, LandLineShade))
            return true;
    return false;
}
constexpr bool isSea(Rgb c)
{
    c &= 0xFFFFFF;
    return c == Sea || c == SeaLine;
}

// The pictures of the window.
enum class Picture { World, WorldGrid, Europe, EuropeGrid, Africa, Asia, MiddleEast, Pacific, SouthAmerica,
                     Caribbean, Antarctica, PacificIslands };
constexpr std::array<Picture, 12> AllPictures = {
    Picture::World,   Picture::WorldGrid,    Picture::Europe,    Picture::EuropeGrid,
    Picture::Africa,  Picture::Asia,         Picture::MiddleEast, Picture::Pacific,
    Picture::SouthAmerica, Picture::Caribbean, Picture::Antarctica, Picture::PacificIslands};

// The file name of a picture (among the pictures compiled in, and as the
// generator writes it).
constexpr const char* fileName(Picture p)
{
    switch (p) {
    case Picture::World: return "world.png";
    case Picture::WorldGrid: return "world-grid.png";
    case Picture::Europe: return "europe.png";
    case Picture::EuropeGrid: return "europe-grid.png";
    case Picture::Africa: return "africa.png";
    case Picture::Asia: return "asia.png";
    case Picture::MiddleEast: return "middle-east.png";
    case Picture::Pacific: return "pacific.png";
    case Picture::SouthAmerica: return "south-america.png";
    case Picture::Caribbean: return "caribbean.png";
    case Picture::Antarctica: return "antarctica.png";
    case Picture::PacificIslands: return "pacific-islands.png";
    }
    return "";
}

// The view a picture belongs to, whether it carries the Maidenhead fields,
// and the name written in its top-left corner (none on the world).
constexpr mapgeo::MapView viewOf(Picture p)
{
    switch (p) {
    case Picture::World:
    case Picture::WorldGrid: return mapgeo::MapView::WholeWorld;
    case Picture::Europe:
    case Picture::EuropeGrid: return mapgeo::MapView::Europe;
    case Picture::Africa: return mapgeo::MapView::Africa;
    case Picture::Asia: return mapgeo::MapView::Asia;
    case Picture::MiddleEast: return mapgeo::MapView::MiddleEast;
    case Picture::Pacific: return mapgeo::MapView::Pacific;
    case Picture::SouthAmerica: return mapgeo::MapView::SouthAmerica;
    case Picture::Caribbean: return mapgeo::MapView::Caribbean;
    case Picture::Antarctica: return mapgeo::MapView::Antarctica;
    case Picture::PacificIslands: return mapgeo::MapView::PacificIslands;
    }
    return mapgeo::MapView::WholeWorld;
}
constexpr bool hasFields(Picture p) { return p == Picture::WorldGrid || p == Picture::EuropeGrid; }
constexpr const char* titleOf(Picture p)
{
    switch (p) {
    case Picture::Europe:
    case Picture::EuropeGrid: return "Europe";
    case Picture::Africa: return "Africa";
    case Picture::Asia: return "Asia";
    case Picture::MiddleEast: return "Middle East";
    case Picture::Pacific: return "Pacific";
    case Picture::SouthAmerica: return "South America";
    case Picture::Caribbean: return "Caribbean";
    case Picture::Antarctica: return "Antarctica";
    case Picture::PacificIslands: return "Pacific Islands";
    default: return "";
    }
}

} // namespace mapart
