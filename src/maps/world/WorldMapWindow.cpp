// The world map window's controls, load, activation and unload, its position
// file and the buttons of its frame.
#include "maps/world/WorldMap.h"

#include "contest/definitions/ContestState.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/PosFile.h"
#include "core/startup/SettingsFile.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "dialogs/HelpForm.h"
#include "lookup/CountryF.h"
#include "lookup/LookupControls.h"
#include "maps/MapState.h"
#include "maps/world/MapArt.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "rig/cat/RigState.h"
#include "speech/SpeechState.h"
#include "station/ClockWindows.h"
#include "ui/Dialogs.h"
#include "ui/PictureBox.h"

#include <QGroupBox>
#include <QImage>

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

QImage mapPicture(mapart::Picture p)
{
    // The picture comes from the program's Qt resources. QImage reports a name it can't load by
    // being null, not by throwing, so a wrong file name shows up as an empty map.
    return QImage(QStringLiteral(":/maps/") + QString::fromLatin1(mapart::fileName(p)));
}

mapui::MapLabel* mapLabel(QWidget* parent, const char* name, const QString& caption, double left, double top,
                          double width, double height)
{
    // The parent owns the label, as with each control made by these helpers; the member pointers
    // only refer to it and must not be deleted.
    auto* l = new mapui::MapLabel(parent, caption);
    l->setObjectName(QString::fromLatin1(name));
    mapui::place(l, left, top, width, height);
    return l;
}

mapui::MapPicture* picture(QWidget* parent, const char* name, const QString& accessibleName, const QImage& image)
{
    auto* p = new mapui::MapPicture(parent, image);
    p->setObjectName(QString::fromLatin1(name));
    // A picture has no caption a screen reader could speak, so each one is given a name here.
    p->setAccessibleName(accessibleName);
    return p;
}

void placeFrame(mapui::MapPicture* p, MapView view, bool grid = false)
{
    const mapgeo::PictureFrame f = mapgeo::pictureFrame(view, grid);
    // The frame's corner is in twips but its size is in pixels, so only the size is multiplied: a
    // width of 600 pixels becomes 9000 twips.
    mapui::place(p, f.left, f.top, f.width * 15.0, f.height * 15.0);
}

mapui::MapShape* shape(QWidget* parent, const char* name, mapui::MapShape::ShapeKind kind, const QColor& fill,
                       double left, double top, double width, double height, const QColor& border = Qt::black)
{
    auto* s = new mapui::MapShape(parent, kind, fill, border);
    s->setObjectName(QString::fromLatin1(name));
    mapui::place(s, left, top, width, height);
    return s;
}

// Hands back the pointer it got, with its own type, so a control can be made, placed and stored in
// its member in one expression.
template <class W> W* placed(W* w, double left, double top, double width, double height)
{
    mapui::place(w, left, top, width, height);
    return w;
}

} // namespace

WorldMap::WorldMap()
{
    setObjectName(QStringLiteral("WorldMap"));
    setWindowTitle(QStringLiteral("World Map"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    BeaconRig = rigWindowLink();
    buildControls();
    // The same size as Canvas gets in buildControls. Change both together, or the maps are cut off
    // or leave a bare edge.
    setFixedSize(ui::toPixels(ClientWidth), ui::toPixels(ClientHeight));
}

// Drops the hooks while the widgets they watch still exist. The children go later, in the base
// class's destructor.
WorldMap::~WorldMap() { hooks_.clear(); }

void WorldMap::hook(QWidget* w, std::function<void()> onMove, std::function<void(int)> onPress)
{
    // hooks_ owns the hook and keeps it working as long as the window lives. An empty function
    // stands for an event the caller has no use for.
    hooks_.push_back(std::make_unique<mapui::MouseHook>(w, std::move(onMove), std::move(onPress)));
}

void WorldMap::buildControls()
{
    using mapui::MapShape;
    // Qt stacks sibling widgets in the order they are made, so the order of the blocks below is
    // also what lies in front of what. Maps, labels, lines and dots are children of Canvas;
    // buttons and boxes are children of the window, made after Canvas, and so lie over all of it.
    Canvas = new QWidget(this);
    Canvas->setObjectName(QStringLiteral("Canvas"));
    Canvas->setGeometry(0, 0, ui::toPixels(ClientWidth), ui::toPixels(ClientHeight));
    QWidget* c = Canvas;

    // The world pictures, the continent labels lying on them, and the
    // continent pictures in front of both.
    Image1 = picture(c, "Image1", QStringLiteral("World map"), mapPicture(mapart::Picture::World));
    placeFrame(Image1, MapView::WholeWorld);
    Image13 = picture(c, "Image13", QStringLiteral("World map with the grid fields"),
                      mapPicture(mapart::Picture::WorldGrid));
    placeFrame(Image13, MapView::WholeWorld, true);
    // Image1 and Image13 take turns: showView and Command2_Click hide the one as they show the
    // other.
    Image13->hide();
    struct Continent
    {
        // The address of the member, since the label does not exist yet when the table is made.
        // The loop fills the member through it, and the handler loop further down goes through the
        // same table again.
        mapui::MapLabel** label;
        const char* name;
        const char* caption;
        double left, top, width, height;
    };
    const Continent continents[] = {
        {&Label13, "Label13", "Europe", 5400, 720, 735, 255},
        {&Label14, "Label14", "Africa", 5760, 2280, 735, 255},
        {&Label15, "Label15", "Asia", 8280, 1680, 615, 255},
        {&Label16, "Label16", "Middle East", 7200, 2040, 735, 495},
        {&Label17, "Label17", "Pacific", 8640, 3600, 735, 255},
        {&Label18, "Label18", "South America", 3600, 3240, 855, 495},
        {&Label19, "Label19", "North America", 2400, 1200, 735, 495},
        {&Label20, "Label20", "Caribbean", 1920, 2160, 1095, 255},
        {&Label22, "Label22", "Antarctica", 6120, 5400, 1095, 255},
        {&Label23, "Label23", "Pacific Islands", 840, 2520, 855, 495},
    };
    for (const Continent& k : continents) {
        *k.label = mapLabel(c, k.name, QString::fromLatin1(k.caption), k.left, k.top, k.width, k.height);
        (*k.label)->setForeColor(kRed);
        (*k.label)->setWordWrap(true);
        (*k.label)->setCursor(Qt::PointingHandCursor);
        (*k.label)->setClickableByKeyboard();
    }
    // Has to follow the loop, which creates the labels. These two get a background of their own;
    // the other headings keep the one they were made with.
    Label13->setBackColor(QColor(0, 192, 192));
    Label22->setBackColor(palette().color(QPalette::Window));
    Label21 = mapLabel(c, "Label21", QStringLiteral("Click on red headings to enlarge"), 4320, 5700, 3495, 255);

    struct View
    {
        mapui::MapPicture** image;
        const char* name;
        const char* caption;
        mapart::Picture art;
    };
    // Image10 and Image11 carry the same art. showView puts up Image10 for the Pacific Islands.
    const View views[] = {
        {&Image2, "Image2", "Europe map", mapart::Picture::Europe},
        {&Image3, "Image3", "Africa map", mapart::Picture::Africa},
        {&Image4, "Image4", "Asia map", mapart::Picture::Asia},
        {&Image5, "Image5", "Middle East map", mapart::Picture::MiddleEast},
        {&Image6, "Image6", "Pacific map", mapart::Picture::Pacific},
        {&Image7, "Image7", "South America map", mapart::Picture::SouthAmerica},
        {&Image8, "Image8", "Caribbean map", mapart::Picture::Caribbean},
        {&Image9, "Image9", "Antarctica map", mapart::Picture::Antarctica},
        {&Image10, "Image10", "Pacific Islands map", mapart::Picture::PacificIslands},
        {&Image11, "Image11", "Pacific Islands map", mapart::Picture::PacificIslands},
        {&Image12, "Image12", "Europe map with the grid fields", mapart::Picture::EuropeGrid},
    };
    for (const View& v : views) {
        *v.image = picture(c, v.name, QString::fromLatin1(v.caption), mapPicture(v.art));
        // The place follows from the art through viewOf, so a row needs no coordinates, and
        // Image12 gets Europe's frame like Image2. showView sets the corner again before it shows
        // a picture.
        placeFrame(*v.image, mapart::viewOf(v.art));
        (*v.image)->hide();
    }

    // The read-out strip along the top.
    Label4 = mapLabel(c, "Label4", QStringLiteral("Distance"), 2640, -15, 840, 255);
    Dst = mapLabel(c, "Dst", QString(), 3480, -15, 960, 255);
    LatLon = mapLabel(c, "LatLon", QStringLiteral("Longitude"), 4440, -15, 840, 255);
    Lon1x = mapLabel(c, "Lon1x", QString(), 5280, -15, 600, 255);
    // Never meant for the eye: it holds the west-positive number as plain text, and its Change
    // signal keeps the visible Lon1x in step.
    Lon1 = mapLabel(c, "Lon1", QString(), 4830, 0, 450, 255);
    Lon1->hide();
    Label3 = mapLabel(c, "Label3", QStringLiteral("Latitude"), 5880, -15, 840, 255);
    Lat1 = mapLabel(c, "Lat1", QString(), 6720, -15, 480, 255);
    Label2 = mapLabel(c, "Label2", QStringLiteral("Bearing"), 7200, -15, 720, 255);
    Br = mapLabel(c, "Br", QString(), 7920, -15, 585, 255);
    Label8 = mapLabel(c, "Label8", QStringLiteral(" My Time at Sunrise/Set"), 8505, -15, 1935, 255);
    Sunrise = mapLabel(c, "Sunrise", QString(), 10440, -15, 1300, 255);
    // Blue marks the values that change with the pointer; the captions beside them keep the
    // default colour.
    for (mapui::MapLabel* l : {Dst, Lon1x, Lat1, Br, Sunrise})
        l->setForeColor(kBlue);
    Label24 = mapLabel(c, "Label24", QString(), 120, 0, 2415, 240);

    // The legend of the band colours beside the band boxes.
    Label6 = mapLabel(c, "Label6", QStringLiteral("   Other"), 11760, 840, 600, 240);
    struct Legend
    {
        MapShape** dot;
        const char* name;
        QColor fill, border;
        double top;
    };
    // The dots step by 240 like the band boxes made further down and sit 20 below each box's top:
    // the 6 m box is at 1080 and its dot at 1100, the 160 m box at 3000 and its dot at 3020. The
    // first dot belongs to "Other" in Label6. Move a column only together with the other.
    const Legend legend[] = {
        {&Shape11, "Shape11", QColor(192, 192, 192), Qt::black, 860},
        {&Shape2, "Shape2", QColor(0, 0, 0), QColor(64, 0, 0), 1100},
        {&Shape3, "Shape3", QColor(0, 192, 0), Qt::black, 1340},
        {&Shape4, "Shape4", QColor(255, 128, 0), Qt::black, 1580},
        {&Shape5, "Shape5", QColor(0, 192, 192), Qt::black, 1820},
        {&Shape6, "Shape6", QColor(0, 0, 255), Qt::black, 2060},
        {&Shape7, "Shape7", QColor(0, 255, 0), Qt::black, 2300},
        {&Shape8, "Shape8", QColor(255, 0, 0), Qt::black, 2540},
        {&Shape9, "Shape9", QColor(0, 255, 255), Qt::black, 2780},
        {&Shape10, "Shape10", QColor(255, 0, 255), Qt::black, 3020},
    };
    for (const Legend& l : legend) {
        // Compares the address of the member, not the shape, which is only made on the next line.
        // The first dot is a little smaller than the rest.
        const double side = l.dot == &Shape11 ? 195 : 200;
        *l.dot = shape(c, l.name, MapShape::Circle, l.fill, 12360, l.top, side, side, l.border);
    }
    Label7 = mapLabel(c, "Label7", QStringLiteral("Prefix"), 11880, 3360, 600, 240);
    Label10 = mapLabel(c, "Label10", QStringLiteral("Sort By"), 11760, 4200, 735, 240);
    Label12 = mapLabel(c, "Label12", QStringLiteral("Display Recs:"), 9510, 6255, 1035, 240);
    Shape1 = shape(c, "Shape1", MapShape::Circle, kRed, 12310, 6240, 255, 255);
    Shape1->hide();
    Label5 = mapLabel(c, "Label5",
                      QStringLiteral("Click on DOT description for more Info    Entities that have been worked are "
                                     "color coded"),
                      2400, 6000, 7335, 255);
    Label5->setForeColor(kRed);
    Label5->hide();
    // Lies in front of the maps' right part because it is made after them. Command4_Click takes
    // its being up as the sign to untick ShowIt.
    whiteblock = shape(c, "whiteblock", MapShape::Rectangle, Qt::white, 10440, 240, 1215, 5775, Qt::white);
    whiteblock->hide();

    // The markers, the grid and path lines and the gray-line bars.
    for (size_t k = 0; k < Line1.size(); ++k) {
        // Built hidden and once for good: plotting has only to place and show lines that exist
        // already. The index goes into the object name, so a single line can be found by name.
        Line1[k] = new mapui::MapLine(c);
        Line1[k]->setObjectName(QStringLiteral("Line1_%1").arg(k));
        Line1[k]->hide();
    }
    for (size_t k = 0; k < Line2.size(); ++k) {
        Line2[k] = new mapui::MapLine(c);
        Line2[k]->setObjectName(QStringLiteral("Line2_%1").arg(k));
        Line2[k]->hide();
    }
    // Made after the maps and before the marker labels and dots, so the gray line covers the map
    // but not the markers. It takes the plain world's frame, again with the size turned from
    // pixels into twips.
    GrayLine = new mapui::MapTrace(c, QColor(96, 96, 96));
    GrayLine->setObjectName(QStringLiteral("GrayLine"));
    {
        const mapgeo::PictureFrame world = mapgeo::pictureFrame(MapView::WholeWorld);
        mapui::place(GrayLine, world.left, world.top, world.width * 15.0, world.height * 15.0);
    }
    GrayLine->hide();
    for (size_t k = 0; k < Label1.size(); ++k) {
        Label1[k] = mapLabel(c, "Label1", QString(), 0, 0, 660, 255);
        // Indexes 0 to 245 are the marker texts, yellow with an outline so that they can be read
        // on any map colour. Those from 246 on are black and plain.
        Label1[k]->setForeColor(k <= 245 ? QColor(255, 255, 0) : QColor(Qt::black));
        Label1[k]->setOutlined(k <= 245);
        Label1[k]->hide();
    }
    // One index ties a marker together: Dot, DotTwin, Label1 and LabelTwin at k belong to the same
    // one. Label1, DotTwin and LabelTwin must be at least as long as Dot, whose size alone bounds
    // the loop.
    for (size_t k = 0; k < Dot.size(); ++k) {
        Dot[k] = shape(c, "Dot", MapShape::Circle, kRed, 0, 0, 180, 180);
        Dot[k]->hide();
        DotTwin[k] = shape(c, "DotTwin", MapShape::Circle, kRed, 0, 0, 180, 180);
        DotTwin[k]->hide();
        LabelTwin[k] = mapLabel(c, "LabelTwin", QString(), 0, 0, 660, 255);
        LabelTwin[k]->setOutlined(true);
        LabelTwin[k]->hide();
        // Ties each twin to its partner, so that code such as pointQuery, which hides only Dot and
        // Label1, need not name the twins.
        mapui::hideWithTwin(Dot[k], DotTwin[k]);
        mapui::hideWithTwin(Label1[k], LabelTwin[k]);
    }
    Shape12 = shape(c, "Shape12", MapShape::Circle, QColor(0, 255, 0), 0, 465, 120, 120);
    Shape12->hide();
    // The last child of Canvas, so it starts in front of everything on it. Form_Load later raises
    // the markers above it.
    Searching = mapLabel(c, "Searching", QStringLiteral("SEARCHING"), 5400, 4440, 1935, 375);
    {
        QFont f = Searching->font();
        // Qt takes the first of these families that is installed, so the notice keeps a similar
        // look where Arial is missing.
        f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        f.setBold(true);
        f.setPointSize(14);
        Searching->setFont(f);
    }
    Searching->setForeColor(kRed);
    Searching->hide();

    // The buttons and boxes, in front of every picture.
    const auto box = [this](const char* name, const char* caption, double left, double top, double width,
                            double height) {
        // The three helpers make children of the window, not of Canvas. A control made on Canvas
        // instead would be covered as soon as something there is raised.
        return placed(lookupui::checkBox(this, name, QString::fromLatin1(caption)), left, top, width, height);
    };
    const auto button = [this](const char* name, const char* caption, double left, double top, double width,
                               double height) {
        return placed(lookupui::button(this, name, QString::fromLatin1(caption)), left, top, width, height);
    };
    const auto text = [this](const char* name, const char* accessible, const char* initial, double left, double top,
                             double width, double height) {
        QLineEdit* t = placed(lookupui::textBox(this, name, QString::fromLatin1(accessible)), left, top, width, height);
        t->setText(QString::fromLatin1(initial));
        return t;
    };
    LastOneOnly = box("LastOneOnly", "Show Last Only", 150, 3285, 1695, 215);
    LastOneOnly->hide();
    // The index and not the place on the screen names the mode: 0 is CW, 1 is PH and 2 is Digi,
    // though they stand in reverse order from top to bottom.
    Check1[2] = box("Check1_2", "Show Digi", 135, 3920, 1695, 215);
    Text1 = text("Text1", "Digital mode", "RY", 1185, 3900, 615, 255);
    Check1[1] = box("Check1_1", "Show PH", 135, 4120, 1695, 215);
    Check1[0] = box("Check1_0", "Show CW", 135, 4320, 1695, 215);
    QSLED = box("QSLED", "QSL", 120, 4510, 1695, 215);
    Needed = box("Needed", "Need", 120, 4700, 945, 315);
    Have = box("Have", "Have", 1050, 4695, 765, 315);
    ShowAll = box("ShowAll", "All DXCC", 120, 4950, 1695, 315);
    AllPref = box("AllPref", "All Prefix", 120, 5190, 1695, 255);
    ShowBand = box("ShowBand", "Show Band", 120, 5380, 1695, 315);
    ShowIt = box("ShowIt", "Show Name / Call", 120, 5610, 1695, 255);
    CQ = box("CQ", "Show CQ Zone", 120, 5865, 1695, 255);
    ITU = box("ITU", "Show ITU Zone", 120, 6060, 1695, 315);
    ShowG = box("ShowG", "Grid Contacts", 120, 6300, 1695, 315);
    // The column's white boxes lie over the map's left part.
    for (ui::CheckBox* b : {Check1[0], Check1[1], Check1[2], QSLED, Needed, Have, ShowAll, AllPref, ShowBand, ShowIt,
                            CQ, ITU, ShowG}) {
        QPalette pal = b->palette();
        pal.setColor(QPalette::Window, Qt::white);
        b->setPalette(pal);
        // Without this a child widget lets what lies behind it show through, and the white set in
        // the palette would not be painted.
        b->setAutoFillBackground(true);
    }

    Command11 = button("Command11", "Help", 11760, 25, 735, 255);
    Command6 = button("Command6", "Clear", 11760, 360, 735, 255);
    // Command4 is captioned "Clear" as well; the longer name tells the two apart for a screen
    // reader.
    Command6->setAccessibleName(QStringLiteral("Clear bands and prefix"));
    struct Band
    {
        ui::CheckBox** box;
        const char* name;
        const char* caption;
        // The state a box has before Form_Load runs. 6, 17, 20 and 30 are ticked here, and
        // Form_Load ticks 10, 15, 20, 40, 80 and 160, so between them all nine bands get ticked.
        bool designTicked;
    };
    const Band bands[] = {{&CheckSix, "CheckSix", "6", true},     {&ten, "ten", "10", false},
                          {&fifteen, "fifteen", "15", false},      {&seventeen, "seventeen", "17", true},
                          {&twenty, "twenty", "20", true},         {&Thirty, "Thirty", "30", true},
                          {&fourty, "fourty", "40", false},        {&eighty, "eighty", "80", false},
                          {&onesixty, "onesixty", "160", false}};
    // Counts on by 240 for each box, so the order of the rows is the order on the screen. A band
    // added in the middle moves those below it, and the legend dots must follow.
    double bandTop = 1080;
    for (const Band& b : bands) {
        *b.box = box(b.name, b.caption, 11760, bandTop, 600, 240);
        (*b.box)->setValue(b.designTicked ? 1 : 0);
        // Read as the band, not as a bare number.
        (*b.box)->setAccessibleName(QString::fromLatin1(b.caption) + QStringLiteral(" meters"));
        bandTop += 240;
    }
    PRF = text("PRF", "Prefix", "", 11760, 3600, 735, 255);
    Mneeded = box("Mneeded", "Needed", 11760, 3960, 900, 240);
    STIME = box("STIME", "Time", 11760, 4440, 855, 240);
    SCALL = box("SCALL", "Call", 11760, 4680, 855, 240);
    Front = box("Front", "F", 11760, 4890, 735, 330);
    PRV = button("PRV", "<", 11760, 5280, 480, 330);
    // A screen reader would otherwise have only the bare "<" to speak.
    PRV->setAccessibleName(QStringLiteral("Previous spots"));
    NXT = button("NXT", ">", 12240, 5280, 480, 330);
    NXT->setAccessibleName(QStringLiteral("Next spots"));
    Command5 = button("Command5", " Spots", 11730, 5760, 855, 330);
    Picture2 = placed(new ui::PictureBox(this), 12960, 120, 255, 255);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Command1 = button("Command1", "Step Mode", 0, 6240, 1530, 270);
    Command1->hide();
    ShowGray = button("ShowGray", "Gray Line", 1920, 6240, 1095, 255);
    Command7 = button("Command7", "Set", 3120, 6240, 375, 255);
    Command3 = button("Command3", "Show Contacts", 3585, 6240, 1575, 270);
    Command4 = button("Command4", "Clear", 5280, 6240, 975, 285);
    Command2 = button("Command2", "Close", 6360, 6240, 1095, 285);
    Command9 = button("Command9", "Print", 7560, 6240, 855, 285);
    Command10 = button("Command10", "DX Maps", 8520, 6240, 855, 285);
    Last1 = box("Last1", "Page", 9120, 5880, 735, 255);
    Last1->hide();
    NumRecs = text("NumRecs", "Display Recs:", "245", 10560, 6240, 615, 285);
    Command8 = button("Command8", "Beacon", 11520, 6240, 735, 285);
    // Parked mostly beyond the left edge: from -6720 and 7335 wide, it reaches just to 615. It
    // stays hidden until something shows it; a press on it or the Clear button hides it again.
    Picture1 = placed(new QWidget(this), -6720, 840, 7335, 5535);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* frame1 = new QGroupBox(QStringLiteral("Frame1"), Picture1);
    frame1->setObjectName(QStringLiteral("Frame1"));
    // Takes its size from Picture1, which therefore has to be placed first. The margin is 8 pixels
    // on each side.
    frame1->setGeometry(Picture1->rect().adjusted(8, 8, -8, -8));
    Picture1->hide();
    // Only created here. Form_Load sets its interval and starts it, and Form_Unload stops it.
    Timer1 = new ui::Timer(this);

    // Handlers.
    connect(Command2, &QPushButton::clicked, this, &WorldMap::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &WorldMap::Command4_Click);
    connect(Command11, &QPushButton::clicked, this, &WorldMap::Command11_Click);
    connect(Command10, &QPushButton::clicked, this, &WorldMap::Command10_Click);
    connect(Command9, &QPushButton::clicked, this, &WorldMap::Command9_Click);
    // The lambda keeps the checked flag that clicked carries from being passed on as an argument.
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Front, &ui::CheckBox::Click, this, &WorldMap::Front_Click);
    connect(Timer1, &ui::Timer::Tick, this, &WorldMap::Timer1_Timer);
    // The Beacon button: a click (mouse or keyboard) is the left button, a
    // right press opens the 6 m list.
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_MouseDown(1); });
    // Passes on button 2 alone. A left press already arrives through clicked, and letting it
    // through here as well would handle it twice.
    hook(Command8, [this] { Command8_MouseMove(); }, [this](int b) {
        if (b == 2)
            Command8_MouseDown(2);
    });
    connect(ShowGray, &QPushButton::clicked, this, &WorldMap::ShowGray_Click);
    // ShowGray and Command7 have both a press handler and a click handler. With the left button
    // the press comes first and clicked follows on release; other buttons reach only the press
    // handler.
    hook(ShowGray, {}, [this](int b) { ShowGray_MouseDown(b); });
    connect(Command7, &QPushButton::clicked, this, &WorldMap::Command7_Click);
    hook(Command7, [this] { Command7_MouseMove(); }, [this](int b) { Command7_MouseDown(b); });
    // Closing itself hangs on clicked above. This hook is there for the spoken name on a right
    // press.
    hook(Command2, {}, [this](int b) { Command2_MouseDown(b); });
    hook(Command4, {}, [this](int b) { Command4_MouseDown(b); });
    hook(Front, [this] { Front_MouseMove(); });
    hook(Picture1, {}, [this](int) { Picture1_Click(); });
    hook(QSLED, [this] { QSLED_MouseMove(); });
    hook(Needed, [this] { Needed_MouseMove(); });
    hook(ShowBand, [this] { ShowBand_MouseMove(); });
    hook(CQ, [this] { CQ_MouseMove(); });
    hook(ITU, [this] { ITU_MouseMove(); });
    hook(ShowG, [this] { ShowG_MouseMove(); });
    hook(AllPref, [this] { AllPref_MouseMove(); });
    hook(ShowIt, [this] { ShowIt_MouseMove(); });
    hook(ShowAll, {}, [this](int b) { ShowAll_MouseDown(b); });
    // The check boxes and buttons that steer the plotting and have no connection here get theirs
    // there.
    connectPlotControls();

    connect(Lon1, &ui::Label::Change, this, &WorldMap::Lon1_Change);
    connect(Label4, &mapui::MapLabel::MouseMove, this, [this] { Label4_MouseMove(); });
    connect(Image1, &mapui::MapPicture::MouseMove, this,
            [this](int b, int s, double x, double y) { Image1_MouseMove(b, s, x, y); });
    connect(Image1, &mapui::MapPicture::MouseDown, this,
            [this](int b, int s, double x, double y) { Image1_MouseDown(b, s, x, y); });
    connect(Image1, &mapui::MapPicture::DblClick, this, &WorldMap::Image1_DblClick);
    // The grid world reads out and queries as the plain one.
    connect(Image13, &mapui::MapPicture::MouseMove, this,
            [this](int, int, double x, double y) { pictureMouseMove(Image13, x, y); });
    connect(Image13, &mapui::MapPicture::MouseDown, this,
            [this](int b, int s, double x, double y) { Image1_MouseDown(b, s, x, y); });
    connect(Image13, &mapui::MapPicture::DblClick, this, &WorldMap::Image1_DblClick);
    // Every view reads the point under the pointer; six of them look the
    // country up on a press.
    for (mapui::MapPicture* p : {Image2, Image3, Image4, Image5, Image6, Image7, Image8, Image9, Image10, Image11, Image12})
        connect(p, &mapui::MapPicture::MouseMove, this, [this, p](int, int, double x, double y) {
            ImageMouseMove(p, x, y);
        });
    for (mapui::MapPicture* p : {Image2, Image3, Image4, Image5, Image7, Image8}) {
        connect(p, &mapui::MapPicture::MouseDown, this, [this, p](int, int, double x, double y) {
            ImageMouseDown(p, x, y);
        });
    }
    // On these three a click only calls CLRALL; they have no part in the press loop above.
    connect(Image6, &mapui::MapPicture::Click, this, &WorldMap::Image6_Click);
    connect(Image9, &mapui::MapPicture::Click, this, &WorldMap::Image9_Click);
    connect(Image10, &mapui::MapPicture::Click, this, &WorldMap::Image10_Click);
    for (const Continent& k : continents) {
        // Copied out of the table because the table ends with this function while the handler
        // lives on. Capturing k by reference would leave the handler with a dangling row.
        mapui::MapLabel* l = *k.label;
        connect(l, &mapui::MapLabel::MouseMove, this,
                [this, l](int, int, double x, double y) { ContinentLabelMouseMove(l, x, y); });
    }
    connect(Label13, &mapui::MapLabel::Click, this, &WorldMap::Label13_Click);
    connect(Label14, &mapui::MapLabel::Click, this, &WorldMap::Label14_Click);
    connect(Label15, &mapui::MapLabel::Click, this, &WorldMap::Label15_Click);
    connect(Label16, &mapui::MapLabel::Click, this, &WorldMap::Label16_Click);
    connect(Label17, &mapui::MapLabel::Click, this, &WorldMap::Label17_Click);
    connect(Label18, &mapui::MapLabel::Click, this, &WorldMap::Label18_Click);
    // The one heading that does not go through showView: it brings up a separate window.
    connect(Label19, &mapui::MapLabel::Click, this, &WorldMap::Label19_Click);
    connect(Label20, &mapui::MapLabel::Click, this, &WorldMap::Label20_Click);
    connect(Label22, &mapui::MapLabel::Click, this, &WorldMap::Label22_Click);
    connect(Label23, &mapui::MapLabel::Click, this, &WorldMap::Label23_Click);
}

// ---- Life cycle ----

void WorldMap::Form_Load()
{
    // Leaves before the timer is started and before any file is read.
    if (ShuttingDown)
        return;
    // Catches platform::RuntimeError and nothing else; any other exception still leaves Form_Load.
    // The statements not wrapped in a step are not covered at all.
    const auto step = [](auto&& f) {
        try {
            f();
        } catch (const platform::RuntimeError&) {
            // A step that fails is skipped: the window always opens.
        }
    };
    step([&] {
        Timer1->setInterval(1000);
        Timer1->setEnabled(true);
    });
    MapWorkedList = WorkedMults;
    // Has to come before the test of Front below, since the file may tick that box.
    step([&] { readPositionFile(); });
    for (ui::CheckBox* b : {ten, fifteen, twenty, fourty, eighty, onesixty, STIME, Last1})
        b->setValue(1);
    // The two boxes start as opposites: with UseEntity set, All DXCC is ticked and All Prefix is
    // not, otherwise the other way round.
    ShowAll->setValue(UseEntity ? 1 : 0);
    AllPref->setValue(UseEntity ? 0 : 1);
    // Brings the markers in front of everything else on Canvas. Each dot ends up above its own
    // label, and a marker with a higher index above one with a lower.
    for (size_t k = 0; k < Dot.size(); ++k) {
        Label1[k]->raise();
        Dot[k]->raise();
    }
    // Only a value of 1 puts the window on top, although the position file may also bring 0 or 2.
    if (Front->Value() == 1)
        Module1::SetTopMost(this, -1);
    Shape12->show();
    CLRALL();
    // The own station is marked last, after CLRALL, so that the clearing can't take the mark away
    // again. The longitude goes in west-positive, as it is stored.
    QVariant latitude = conv::Val(OwnLatitude);
    QVariant longitude = conv::Val(OwnLongitudeWest);
    PutIt(QStringLiteral("ME"), latitude, longitude);
}

void WorldMap::readPositionFile()
{
    posfile::Reader reader(QStringLiteral("WorldMap.Pos"), posfile::Profile::Shared);
    // Without a file the window and the Front box keep what they have, as on the very first start.
    if (!reader.exists())
        return;
    // Consumes the position from the front of the file, so the next text is the Front value.
    // Form_Unload writes top, left and Front in just that order; a new value belongs at the end of
    // both.
    posfile::placeAtEdgeRule(*this, reader);
    // A file that ends after the position is accepted and leaves the box alone.
    if (!reader.atEnd()) {
        const double front = conv::Val(reader.text());
        // Values outside 0 to 2 are ignored and fractions are cut off: 1.7 sets 1, while 2.5
        // changes nothing.
        if (front >= 0 && front <= 2)
            Front->setValue(static_cast<int>(front));
    }
}

void WorldMap::Form_Activate()
{
    // Only the first activation after a load gets past this test. Without it, each return to the
    // window would throw it back to the stored place after the operator had moved it.
    if (WorldMapOpen)
        return;
    // Set before the file is read, so a read that fails is not tried again at the next activation.
    // Form_Unload resets it for the next opening.
    WorldMapOpen = kTrue;
    try {
        readPositionFile();
    } catch (const platform::RuntimeError&) {
        // The window stays where the load put it.
    }
}

void WorldMap::Form_Unload(int&)
{
    WorldMapOpen = kFalse;
    // The country window goes along if it is showing; one that is loaded but hidden is left alone.
    if (CountryF* country = ui::ifLoaded<CountryF>(); country && Module::IsFormVisible(country))
        ui::unload(country);
    // Beacon watching and the timer are both stopped, so no tick goes on working for a closed map.
    BeaconWatch = false;
    Timer1->setEnabled(false);
    // Undoes the temporary position set by Image1_DblClick. Texts that were no numbers come back
    // exactly as they stood, which is why this case is tested first.
    if (homeTextsKept_) {
        OwnLatitude = homeLatitudeText_;
        OwnLongitudeWest = homeLongitudeText_;
        homeTextsKept_ = false;
    } else if (HomeLatitude != 0 && HomeLongitude != 0) {
        // Own "40.5" moved to "10.25" by a double click becomes "40.5" again here. Resetting both
        // Home values to zero marks them as free for the next double click.
        OwnLatitude = conv::Str(HomeLatitude).trimmed();
        OwnLongitudeWest = conv::Str(HomeLongitude).trimmed();
        HomeLatitude = HomeLongitude = 0;
    }
    // The stored place is replaced only when the window passes this test; otherwise the file keeps
    // the last good one.
    if (posfile::passesWriteTest(*this)) {
        const auto number = [](double v) { return posfile::singleText(v) + u' '; };
        // The order readPositionFile relies on: top, left, then the Front box. Each number is
        // followed by a blank.
        posfile::write(QStringLiteral("WorldMap.Pos"),
                       {number(Top()), number(Left()), number(Front->Value())}, posfile::Profile::Shared);
    }
    // Only touches a main window that is already loaded, so that closing the map can't bring one
    // into being.
    if (Kestrion* main = ui::ifLoaded<Kestrion>())
        main->Display_Map->setChecked(false);
    // The date and time window of the gray line goes with the map.
    if (ui::isLoaded<UTCForm>())
        ui::unload<UTCForm>();
    // The next opening plots from the first page again.
    PlotPageStart = 0;
}

// ---- Buttons ----

void WorldMap::PositionButtons()
{
    struct Place
    {
        QPushButton* button;
        double left;
    };
    // The world's row. showView moves Command3, Command4, Command2 and Command9 for its own
    // layout, and Label19_Click hides them; this puts both right.
    const Place row[] = {{ShowGray, 1920}, {Command7, 3120}, {Command3, 3600}, {Command4, 5280},
                         {Command2, 6360}, {Command9, 7560}, {Command10, 8520}};
    for (const Place& p : row) {
        p.button->show();
        mapui::setLeft(p.button, p.left);
        mapui::setTop(p.button, 6240);
    }
    Command3->setText(QStringLiteral("Show Contacts"));
    // Raised as well as shown, so that no box or picture box of the window covers them.
    for (QPushButton* b : {Command3, Command4, Command2, Command9, Command7, Command10, ShowGray})
        b->raise();
}

void WorldMap::Command2_Click()
{
    RestoreButtons = kTrue;
    if (CountryF* country = ui::ifLoaded<CountryF>(); country && Module::IsFormVisible(country))
        ui::unload(country);
    // Close works in two steps: with a continent picture up it goes back to the world, and only on
    // the world itself does it close the window.
    CLRALL();
    Command10->show();
    for (mapui::MapPicture* p : {Image12, Image10, Image9, Image8, Image7, Image6, Image5, Image4, Image3, Image2})
        if (!p->isHidden()) {
            p->hide();
            // Back on the world, its grid fields again when they are asked for.
            if (ShowG->Value() == 1) {
                Image1->hide();
                Image13->show();
                // The picture was hidden above, so View() answers WholeWorld by the time the grid
                // is asked for.
                DispGrid();
            }
            return;
        }
    // Reached only when no picture in the list was showing. It stays the last statement, so that
    // nothing here uses the window after its unload.
    ui::unload(this);
}

void WorldMap::Command4_Click()
{
    // Unticks the box only when the white strip is up; in the other case the operator's choice
    // stays.
    if (!whiteblock->isHidden())
        ShowIt->setValue(0);
    CLRALL();
    MoveRgt();
    // Clear also ends beacon watching and puts Command3's caption back, so the next press starts
    // from the normal state. Of the pictures, the code here hides only Picture1; the continent
    // view is left to Close.
    BeaconWatch = false;
    Shape1->hide();
    Command3->setText(QStringLiteral("Show Contacts"));
    Picture1->hide();
}

QString WorldMap::helpText()
{
    // A comma ends a line of the help, while neighbouring literals without one are joined into a
    // single long line. The columns are lined up by dots and blanks, so they match only in a
    // fixed-width font.
    static const char* const lines[] = {
        "At the top of the screen the Distance, Longitude, Latitude, Bearin, and My time at sunrise/set is displayed "
        "and will change as you move the cursor. You home postion is derived from the data that you filled in on the "
        "defaults screen. If you click on any area of the map a list of prefixes will be displayed for entity under "
        "the cursor. If you click on one of the red titles QVK will zoom into that area and give you a larger map of "
        "the area. At the left there are 10 Checkboxes and are described as follows: ",
        "QSL............... Show only contacts that you have QSLed with",
        "Needed............ Show contacts that still need a QSL",
        "All DXCC.......... Show all DXCC. Prefixes that have not been worked will ",
        "                   show white dots. ones you have worked will be colored ",
        "                   according to the legend.",
        "Show Band......... The description to the right of the dot will include",
        "                   the band",
        "Show Name/Call.... The description to the right of the dot will include",
        "                   the Name and call",
        "Show CQ Zone...... The description to the right of the dot will include",
        "                   the CQ Zone",
        "Show ITU Zone..... The description to the right of the dot will include",
        "                   the ITU Zone",
        "Grid Contacts..... When you click this checkbox the world will change to",
        "                   a grid display",
        "Show Contacts..... This button will cause QVK to display contacts that",
        "                   have been worked as dots The color of the dots will ",
        "                   match the legend on the right.",
        "Gray Line......... This button will cause a reprenstation of the gray line ",
        "                   to be displayed on the map",
        "Set............... Change the day and time of the gray line reprenstation",
        "DX Maps........... Will bring up a real time propogation map from ",
        "                   the internet. ",
        "Beacon............ If you click this button and the Rig is tuned to 10,15,",
        "                   or 20 meters, it will switch toto the beacon frequency ",
        "                   for that band and cycle through the beacons at the ",
        "                   correct time If you are on 6 meters it will cycle ",
        "                   through the beacons and change to that beacons freq ",
        ("The section to the right of the map is there for two reasons. One you can select what bands to display when "
         "you display contacts or Two you can select which spots to display on which band. There is also a box named "
         "prefix that lets you retrieve only certain prefixes as well as show spots with that prefix"),
        ("The spots can be displayed in date time order or call order depending on wether you have checked 'time' or "
         "'Call'. Once you have made your selection click'Spots' to display the list."),
        "If the 'F' checkbox is checked the world map will always be on top.",
    };
    QStringList all;
    for (const char* l : lines)
        all << QString::fromLatin1(l);
    return all.join(QStringLiteral("\r\n"));
}

void WorldMap::Command11_Click()
{
    HelpForm* help = ui::form<HelpForm>();
    // Set as plain text, so nothing in it can be taken for markup, and before Show, so the window
    // does not appear with an older text.
    help->HelpText->setPlainText(helpText());
    help->Show();
}

void WorldMap::Command10_Click()
{
    // The spot-map site is the operator's choice; without one the button
    // says where it is set.
    QString host;
    // Read at every click, so a host entered while the program runs counts at once. A file that
    // can't be read, a missing key and a value of blanks alone all end up as an empty host.
    if (const settings::Reader ini(Kestrion::IniPath); ini.ok())
        host = ini.last(QString::fromLatin1(SpotMapHostKey)).value_or(QString()).trimmed();
    if (host.isEmpty()) {
        const QString text = QStringLiteral("No spot map site is set up: put its host name after %1 in %2.")
                                 .arg(QString::fromLatin1(SpotMapHostKey), Kestrion::IniPath);
        // Spoken before the message box, which holds up the code until it is closed.
        SpeechEcho(text);
        ui::msgBox(text, ui::vbOKOnly, QStringLiteral("DX Maps"));
        return;
    }
    // The scheme and the path are added here, so the setting must be the bare host name.
    Module::OpenURL(QStringLiteral("http://") + host + QStringLiteral("/spots/map.php"));
}

void WorldMap::Front_Click()
{
    if (Front->Value() == 1)
        Module1::SetTopMost(this, -1);
}

void WorldMap::Picture1_Click() { Picture1->hide(); }

void WorldMap::Command2_MouseDown(int button)
{
    // Only the right button speaks the caption. A left press is left to clicked, which does the
    // actual closing.
    if (button == 2 && SpeechOn)
        SpeechEcho(QStringLiteral("Close"));
}

void WorldMap::Command4_MouseDown(int button)
{
    // The same rule as for Close: a right press tells what the button is without clearing
    // anything.
    if (button == 2 && SpeechOn)
        SpeechEcho(QStringLiteral("Clear"));
}

void WorldMap::Front_MouseMove()
{
    // DisplayPrompts is looked at on each move, so prompts switched on while the map is open
    // appear without reopening it.
    if (DisplayPrompts)
        Front->setToolTip(QStringLiteral("Bring to front (always on top)"));
}
