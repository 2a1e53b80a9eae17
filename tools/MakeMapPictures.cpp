// Draws the world map window's pictures from Natural Earth's 1:50 million
// countries and lakes, as Debian's marble-qt-data ships them (Marble's
// packed polygon files, .pn2): every pixel of a picture is taken back
// through the placement of its view to the point of the earth it shows, so
// that a marker placed there lands on its country.
// The North America map's picture is drawn on its own plain latitude-
// longitude frame (142.65 W to 64.89 W, 55.83 N to 23.61 N over 602 x 299
// pixels), with the state and province lines, and insets of a globe, Alaska
// and Hawaii at its left edge.
//   qvk_makemaps COUNTRIES.pn2 LAKES.pn2 STATE_LINES.pn2 OUTPUT_FOLDER
#include "maps/world/MapArt.h"
#include "maps/world/MapProjection.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// ---- The packed polygon file ----
// A header (version byte 2, the number of polygons as a big-endian 32-bit
// number, a byte saying whether each placemark carries a colour number),
// then per polygon: its kind (0 line, 1 ring, 2 outer boundary, 3 inner
// boundary, 4 several geometries), its placemark number (32 bits), the
// placemark's colour number (a byte, where the placemark number changes
// and the file carries colours), and its nodes: a count of absolute nodes
// (32 bits), each a latitude and longitude in half arc-minutes (16 bits
// each) and a count (16 bits) of relative nodes, each two signed bytes
// added to its absolute node. Several geometries hold a count (a byte) of
// kind, placemark and node lists.

struct Ring
{
    int kind = 0;
    QPolygonF points; // x longitude east, y latitude, degrees
};

struct Placemark
{
    uint32_t id = 0;
    int colour = 0;
    std::vector<Ring> rings;
};

class Reader
{
public:
    explicit Reader(const QByteArray& data) : d_(data) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return p_ >= d_.size(); }
    uint32_t u8() { return take(1); }
    uint32_t u16() { return take(2); }
    uint32_t u32() { return take(4); }
    int s16() { return static_cast<int16_t>(take(2)); }
    int s8() { return static_cast<int8_t>(take(1)); }

private:
    uint32_t take(int n)
    {
        if (!ok_ || p_ + n > d_.size()) {
            ok_ = false;
            return 0;
        }
        uint32_t v = 0;
        for (int i = 0; i < n; ++i)
            v = (v << 8) | static_cast<uint8_t>(d_[p_ + i]);
        p_ += n;
        return v;
    }
    const QByteArray& d_;
    qsizetype p_ = 0;
    bool ok_ = true;
};

bool readNodes(Reader& r, Ring& ring)
{
    const uint32_t absolute = r.u32();
    for (uint32_t a = 0; a < absolute && r.ok(); ++a) {
        const int lat = r.s16();
        const int lon = r.s16();
        const int relative = r.s16();
        if (lat < -10800 || lat > 10800 || lon < -21600 || lon > 21600 || relative < 0)
            return false;
        ring.points << QPointF(lon / 120.0, lat / 120.0);
        for (int k = 0; k < relative && r.ok(); ++k) {
            const int dLat = r.s8();
            const int dLon = r.s8();
            ring.points << QPointF((lon + dLon) / 120.0, (lat + dLat) / 120.0);
        }
    }
    return r.ok();
}

bool readPolygons(const QString& path, std::vector<Placemark>& out)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = f.readAll();
    Reader r(data);
    if (r.u8() != 2)
        return false;
    const uint32_t count = r.u32();
    const bool colours = r.u8() != 0;
    uint32_t previous = 0;
    bool first = true;
    for (uint32_t n = 0; n < count && r.ok() && !r.atEnd(); ++n) {
        const int kind = static_cast<int>(r.u8());
        const uint32_t id = r.u32();
        if (first || id != previous) {
            Placemark pm;
            pm.id = id;
            if (colours)
                pm.colour = static_cast<int>(r.u8());
            out.push_back(pm);
        }
        first = false;
        previous = id;
        if (kind != 4) {
            Ring ring;
            ring.kind = kind;
            if (!readNodes(r, ring))
                return false;
            out.back().rings.push_back(std::move(ring));
            continue;
        }
        const uint32_t parts = r.u8();
        for (uint32_t k = 0; k < parts && r.ok(); ++k) {
            Ring ring;
            ring.kind = static_cast<int>(r.u8());
            r.u32(); // the placemark number again
            if (!readNodes(r, ring))
                return false;
            out.back().rings.push_back(std::move(ring));
        }
    }
    return r.ok();
}

// ---- Drawing ----

constexpr uint32_t LakeId = 0xFFFFFF;

// The countries (by their number from 1) and lakes painted into a plain
// latitude-longitude raster of a region, longitudes continuous, at `cells`
// per degree.
struct Raster
{
    QImage image;
    double lonMin = 0, latMax = 0, cells = 1;

    uint32_t at(double lat, double lonEast) const
    {
        const int x = static_cast<int>(std::floor((lonEast - lonMin) * cells));
        const int y = static_cast<int>(std::floor((latMax - lat) * cells));
        if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
            return 0;
        return image.pixel(x, y) & 0xFFFFFF;
    }
};

QPainterPath pathOf(const Placemark& pm, double shift)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const Ring& ring : pm.rings) {
        if (ring.kind == 0 || ring.points.size() < 3)
            continue;
        path.addPolygon(ring.points.translated(shift, 0));
        path.closeSubpath();
    }
    return path;
}

Raster paint(const std::vector<Placemark>& countries, const std::vector<Placemark>& lakes, double lonMin,
             double lonMax, double latMin, double latMax, double cells)
{
    Raster r;
    r.lonMin = lonMin;
    r.latMax = latMax;
    r.cells = cells;
    const int w = std::max(1, static_cast<int>(std::ceil((lonMax - lonMin) * cells)) + 1);
    const int h = std::max(1, static_cast<int>(std::ceil((latMax - latMin) * cells)) + 1);
    r.image = QImage(w, h, QImage::Format_RGB32);
    r.image.fill(0);
    QPainter p(&r.image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.scale(cells, -cells);
    p.translate(-lonMin, -latMax);
    const auto fill = [&](const Placemark& pm, uint32_t id) {
        for (double shift : {-360.0, 0.0, 360.0}) {
            const QRectF box = pathOf(pm, shift).boundingRect();
            if (box.right() < lonMin || box.left() > lonMax)
                continue;
            p.fillPath(pathOf(pm, shift), QColor::fromRgb(id));
        }
    };
    for (size_t i = 0; i < countries.size(); ++i)
        fill(countries[i], static_cast<uint32_t>(i + 1));
    for (const Placemark& lake : lakes)
        fill(lake, LakeId);
    return r;
}

struct PixelPlace
{
    bool onEarth = false;
    double lat = 0, lonEast = 0;
};

QImage drawPicture(mapart::Picture picture, const std::vector<Placemark>& countries,
                   const std::vector<Placemark>& lakes)
{
    using mapgeo::MapView;
    const MapView view = mapart::viewOf(picture);
    const bool fields = mapart::hasFields(picture);
    const mapgeo::PictureFrame frame = mapgeo::pictureFrame(view, picture == mapart::Picture::WorldGrid);
    const int w = frame.width, h = frame.height;

    // The point of the earth under the middle of each pixel.
    std::vector<PixelPlace> where(static_cast<size_t>(w) * h);
    double lonMin = 1e9, lonMax = -1e9, latMin = 90, latMax = -90;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const mapgeo::Twips corner{frame.left + (x + 0.5) * 15 - mapgeo::DotHalf,
                                       frame.top + (y + 0.5) * 15 - mapgeo::DotHalf};
            mapgeo::Geo g = mapgeo::unplace(view, corner);
            if (view == MapView::Antarctica)
                g = mapgeo::antarcticExpansion(g);
            PixelPlace& pp = where[static_cast<size_t>(y) * w + x];
            pp.lat = g.lat;
            pp.lonEast = -g.lonWest;
            // The Antarctica view's squeezed longitudes reach round the
            // earth several times: only one turn is its own.
            pp.onEarth = std::abs(g.lat) <= 90 && (view != MapView::Antarctica || std::abs(g.lonWest) <= 180);
            if (pp.onEarth) {
                lonMin = std::min(lonMin, pp.lonEast);
                lonMax = std::max(lonMax, pp.lonEast);
                latMin = std::min(latMin, pp.lat);
                latMax = std::max(latMax, pp.lat);
            }
        }
    // Enough raster cells for two to a pixel in the view's densest part.
    const mapgeo::ViewScale s = mapgeo::viewScale(view, 0);
    const double perDegree = std::max({s.east, s.west, s.K}) / 15;
    const Raster raster = paint(countries, lakes, lonMin - 1, lonMax + 1, latMin - 1, latMax + 1,
                                std::max(4.0, std::ceil(2 * perDegree)));

    std::vector<uint32_t> id(where.size(), 0);
    for (size_t i = 0; i < where.size(); ++i)
        if (where[i].onEarth)
            id[i] = raster.at(where[i].lat, where[i].lonEast);
    const auto land = [&](int x, int y) {
        const uint32_t v = id[static_cast<size_t>(y) * w + x];
        return v != 0 && v != LakeId;
    };
    const double step = view == MapView::WholeWorld ? 30 : 10;
    // The Antarctica view squeezes its longitudes eightfold.
    const double lonStep = view == MapView::Antarctica ? 60 : step;
    const auto cellOf = [&](const PixelPlace& pp, double lonStep, double latStep) {
        return std::pair<int, int>(static_cast<int>(std::floor(pp.lonEast / lonStep)),
                                   static_cast<int>(std::floor(pp.lat / latStep)));
    };
    const auto crosses = [&](int x, int y, double lonStep, double latStep) {
        const PixelPlace& here = where[static_cast<size_t>(y) * w + x];
        if (!here.onEarth)
            return false;
        const auto c = cellOf(here, lonStep, latStep);
        if (x + 1 < w) {
            const PixelPlace& right = where[static_cast<size_t>(y) * w + x + 1];
            if (right.onEarth && cellOf(right, lonStep, latStep).first != c.first)
                return true;
        }
        if (y + 1 < h) {
            const PixelPlace& below = where[static_cast<size_t>(y + 1) * w + x];
            if (below.onEarth && cellOf(below, lonStep, latStep).second != c.second)
                return true;
        }
        return false;
    };

    QImage out(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t v = id[static_cast<size_t>(y) * w + x];
            const bool graticule = crosses(x, y, lonStep, step);
            mapart::Rgb c;
            if (!land(x, y)) {
                c = graticule ? mapart::SeaLine : mapart::Sea;
            } else {
                const bool coast = (x > 0 && !land(x - 1, y)) || (x + 1 < w && !land(x + 1, y))
                                   || (y > 0 && !land(x, y - 1)) || (y + 1 < h && !land(x, y + 1));
                const bool border = (x + 1 < w && land(x + 1, y) && id[static_cast<size_t>(y) * w + x + 1] != v)
                                    || (y + 1 < h && land(x, y + 1) && id[static_cast<size_t>(y + 1) * w + x] != v);
                const mapart::Rgb own =
                    mapart::Land[static_cast<size_t>(std::clamp(countries[v - 1].colour, 0, 13))];
                c = coast ? mapart::Coast : border ? mapart::Border : graticule ? mapart::shade(own, mapart::LandLineShade)
                                                                                 : own;
            }
            if (fields && crosses(x, y, 20, 10))
                c = mapart::FieldLine;
            out.setPixel(x, y, 0xFF000000u | c);
        }

    QPainter p(&out);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (fields) {
        // Each field's two letters at its middle, where that lies on the
        // picture (also a turn of the earth further either way).
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(view == MapView::WholeWorld ? 8 : 11);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor::fromRgb(mapart::FieldText));
        for (int col = 0; col < 18; ++col)
            for (int row = 0; row < 18; ++row)
                for (double turn : {-360.0, 0.0, 360.0}) {
                    const mapgeo::Geo middle{row * 10.0 - 85, -(col * 20.0 - 170 + turn)};
                    const mapgeo::Twips corner = mapgeo::place(view, middle);
                    const double x = (corner.x + mapgeo::DotHalf - frame.left) / 15;
                    const double y = (corner.y + mapgeo::DotHalf - frame.top) / 15;
                    if (x < 8 || y < 6 || x > w - 8 || y > h - 6)
                        continue;
                    const QString name = QString(QChar(u'A' + col)) + QChar(u'A' + row);
                    p.drawText(QRectF(x - 12, y - 6, 24, 12), Qt::AlignCenter, name);
                }
    }
    if (const char* title = mapart::titleOf(picture); *title) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(14);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QPointF(6, 18), QString::fromLatin1(title));
    }
    return out;
}

// ---- The North America map ----

constexpr int NaWidth = 602;
constexpr int NaHeight = 299;
// The inset column left of the read-out limit (1680 twips, 112 pixels).
constexpr int NaInsetWidth = 112;

void paintRegion(QPainter& p, const std::vector<Placemark>& countries, const std::vector<Placemark>& lakes,
                 const std::vector<Placemark>& lines, const QTransform& toPixels, const QRectF& clip)
{
    p.save();
    p.setClipRect(clip);
    p.fillRect(clip, QColor::fromRgb(mapart::Sea));
    p.setTransform(toPixels);
    for (const Placemark& pm : countries) {
        const QColor own = QColor::fromRgb(mapart::Land[static_cast<size_t>(std::clamp(pm.colour, 0, 13))]);
        p.setPen(QPen(QColor::fromRgb(mapart::Coast), 0));
        p.setBrush(own);
        p.drawPath(pathOf(pm, 0));
    }
    p.setBrush(QColor::fromRgb(mapart::Sea));
    for (const Placemark& lake : lakes)
        p.drawPath(pathOf(lake, 0));
    p.setPen(QPen(QColor::fromRgb(mapart::Border), 0, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    for (const Placemark& pm : lines)
        for (const Ring& ring : pm.rings)
            p.drawPolyline(ring.points);
    p.restore();
}

// A plain frame: west longitude lonWest at x0, north latitude at y0.
QTransform naFrame(double lonWest, double latNorth, double pxPerLon, double pxPerLat, double x0, double y0)
{
    // x = x0 + (lonEast + lonWest) * pxPerLon; y = y0 + (latNorth - lat) * pxPerLat
    return QTransform(pxPerLon, 0, 0, -pxPerLat, x0 + lonWest * pxPerLon, y0 + latNorth * pxPerLat);
}

// A ring that crosses the date line (the Aleutians, Chukotka) made one
// piece west of it.
std::vector<Placemark> westOfDateLine(std::vector<Placemark> placemarks)
{
    for (Placemark& pm : placemarks)
        for (Ring& ring : pm.rings) {
            const QRectF box = ring.points.boundingRect();
            if (box.width() <= 180)
                continue;
            for (QPointF& pt : ring.points)
                if (pt.x() > 0)
                    pt.rx() -= 360;
        }
    return placemarks;
}

QImage drawNorthAmerica(const std::vector<Placemark>& countriesIn, const std::vector<Placemark>& lakesIn,
                        const std::vector<Placemark>& linesIn)
{
    const std::vector<Placemark> countries = westOfDateLine(countriesIn);
    const std::vector<Placemark> lakes = westOfDateLine(lakesIn);
    const std::vector<Placemark> lines = westOfDateLine(linesIn);
    QImage out(NaWidth, NaHeight, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    // 116.1290323 twips a degree across and 139.21875 down, 15 twips a pixel.
    const double perLon = 116.1290323 / 15, perLat = 139.21875 / 15;
    paintRegion(p, countries, lakes, lines, naFrame(142.65, 55.83, perLon, perLat, 0, 0),
                QRectF(NaInsetWidth, 0, NaWidth - NaInsetWidth, NaHeight));
    p.fillRect(QRectF(0, 0, NaInsetWidth, NaHeight), Qt::white);
    // Alaska and Hawaii, each in its own box at a smaller scale.
    const QRectF alaska(3, 128, NaInsetWidth - 6, 90);
    const auto inset = [&](const QRectF& box, double lonWest, double latNorth, double perLon, double perLat) {
        QImage part(static_cast<int>(box.width()), static_cast<int>(box.height()), QImage::Format_RGB32);
        QPainter q(&part);
        q.setRenderHint(QPainter::Antialiasing);
        paintRegion(q, countries, lakes, lines, naFrame(lonWest, latNorth, perLon, perLat, 0, 0),
                    QRectF(0, 0, box.width(), box.height()));
        q.end();
        p.drawImage(box.topLeft(), part);
    };
    inset(alaska, 170, 72, 2.7, 3.6);
    const QRectF hawaii(3, 240, NaInsetWidth - 6, 56);
    inset(hawaii, 161, 23.5, 13, 12);
    // The globe: an orthographic view around 45 N 100 W, the land as dots.
    const QPointF centre(NaInsetWidth / 2.0, 62);
    const double radius = 52;
    p.setPen(QPen(QColor::fromRgb(mapart::Coast), 1));
    p.setBrush(QColor::fromRgb(mapart::Sea));
    p.drawEllipse(centre, radius, radius);
    const double lat0 = 45 * M_PI / 180, lon0 = -100 * M_PI / 180;
    p.setPen(QPen(QColor::fromRgb(mapart::Land[0]).darker(130), 1.2));
    for (const Placemark& pm : countries)
        for (const Ring& ring : pm.rings)
            for (const QPointF& pt : ring.points) {
                const double lat = pt.y() * M_PI / 180, lon = pt.x() * M_PI / 180;
                const double cosc = std::sin(lat0) * std::sin(lat) + std::cos(lat0) * std::cos(lat) * std::cos(lon - lon0);
                if (cosc < 0)
                    continue;
                const double x = std::cos(lat) * std::sin(lon - lon0);
                const double y = std::cos(lat0) * std::sin(lat) - std::sin(lat0) * std::cos(lat) * std::cos(lon - lon0);
                p.drawPoint(QPointF(centre.x() + radius * x, centre.y() - radius * y));
            }
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(NaInsetWidth - 1, 0), QPointF(NaInsetWidth - 1, NaHeight));
    p.drawRect(alaska);
    p.drawRect(hawaii);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: qvk_makemaps COUNTRIES.pn2 LAKES.pn2 STATE_LINES.pn2 OUTPUT_FOLDER\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::vector<Placemark> countries, lakes;
    if (!readPolygons(QString::fromLocal8Bit(argv[1]), countries)) {
        std::fprintf(stderr, "qvk_makemaps: cannot read the countries of %s\n", argv[1]);
        return 1;
    }
    if (!readPolygons(QString::fromLocal8Bit(argv[2]), lakes)) {
        std::fprintf(stderr, "qvk_makemaps: cannot read the lakes of %s\n", argv[2]);
        return 1;
    }
    std::vector<Placemark> stateLines;
    if (!readPolygons(QString::fromLocal8Bit(argv[3]), stateLines)) {
        std::fprintf(stderr, "qvk_makemaps: cannot read the state lines of %s\n", argv[3]);
        return 1;
    }
    const QDir folder(QString::fromLocal8Bit(argv[4]));
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    for (mapart::Picture picture : mapart::AllPictures) {
        const QString file = folder.filePath(QString::fromLatin1(mapart::fileName(picture)));
        if (!drawPicture(picture, countries, lakes).save(file, "PNG")) {
            std::fprintf(stderr, "qvk_makemaps: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    const QString na = folder.filePath(QStringLiteral("north-america.png"));
    if (!drawNorthAmerica(countries, lakes, stateLines).save(na, "PNG")) {
        std::fprintf(stderr, "qvk_makemaps: cannot write %s\n", qPrintable(na));
        return 1;
    }
    return 0;
}
