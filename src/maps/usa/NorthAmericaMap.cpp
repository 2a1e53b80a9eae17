// The North America map window: controls, load and unload with the
// position file, the redraw SIT and its views, the boxes and buttons, the
// read-out strip, the overlays and printing.
#include "maps/usa/NorthAmericaMap.h"

#include "contest/definitions/ContestState.h"
#include "contest/scoring/MultRegistry.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/PLWaitx.h"
#include "core/startup/PosFile.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "lookup/LookupControls.h"
#include "maps/MapState.h"
#include "maps/world/MapGeometry.h"
#include "maps/world/WorldMap.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Printing.h"
#include "speech/SpeechState.h"
#include "station/StationWindows.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QAction>
#include <algorithm>
#include <QFile>
#include <cmath>

namespace {

const QColor kGrey(0x80, 0x80, 0x80);
const QColor kRed(255, 0, 0);

mapui::MapLabel* naLabel(QWidget* parent, const QString& name, const QString& caption, double left, double top,
                         double width, double height)
{
    auto* l = new mapui::MapLabel(parent, caption);
    l->setObjectName(name);
    mapui::place(l, left, top, width, height);
    return l;
}

mapui::MapShape* naShape(QWidget* parent, const QString& name, const QColor& fill, double left, double top,
                         double width, double height, const QColor& border = Qt::black)
{
    auto* s = new mapui::MapShape(parent, mapui::MapShape::Rectangle, fill, border);
    s->setObjectName(name);
    mapui::place(s, left, top, width, height);
    return s;
}

template <class W> W* at(W* w, double left, double top, double width, double height)
{
    mapui::place(w, left, top, width, height);
    return w;
}

QColor rgbColour(unsigned rgb) { return QColor::fromRgb(rgb); }

// Every step of a redraw, load or unload that fails is skipped.
template <class F> void skipping(F&& f)
{
    try {
        f();
    } catch (const platform::RuntimeError&) {
    } catch (const std::exception&) {
    }
}

void showLine(mapui::MapLine* l, const usamap::Segment& s)
{
    l->setEnds(s.x1, s.y1, s.x2, s.y2);
    l->show();
    l->raise();
}

void speakIf(const QString& text)
{
    if (SpeechOn)
        SpeechEcho(text);
}

} // namespace

NorthAmericaMap::NorthAmericaMap(const QString& name, const QString& caption, const QString& posFile,
                                 int16_t* openFlag, bool writeWhenHidden)
    : posFile_(posFile), openFlag_(openFlag), writeWhenHidden_(writeWhenHidden)
{
    setObjectName(name);
    setWindowTitle(caption);
    setAccessibleName(caption);
    lookupui::useDialogFont(this);
    buildControls();
    setFixedSize(ui::toPixels(ClientWidth), ui::toPixels(ClientHeight));
}

NorthAmericaMap::~NorthAmericaMap() { hooks_.clear(); }

void NorthAmericaMap::hook(QWidget* w, std::function<void()> onMove, std::function<void(int)> onPress)
{
    hooks_.push_back(std::make_unique<mapui::MouseHook>(w, std::move(onMove), std::move(onPress)));
}

void NorthAmericaMap::buildControls()
{
    QWidget* c = this;
    Image1 = new mapui::MapPicture(c, QImage(QStringLiteral(":/maps/north-america.png")));
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("North America map"));
    mapui::place(Image1, 240, 480, 9030, 4485);

    // Patches, labels and legends of the areas, just above the picture.
    struct PatchPlace
    {
        double left, top, width, height;
        QColor back;
    };
    const PatchPlace patches[8] = {
        {1920, 3960, 1335, 855, QColor(170, 221, 255)}, {2640, 1440, 495, 255, QColor(204, 230, 192)},
        {7560, 2420, 375, 255, QColor(204, 230, 192)},  {2880, 3240, 375, 255, QColor(204, 230, 192)},
        {7240, 4320, 135, 255, QColor(204, 230, 192)},  {5160, 3840, 375, 255, QColor(204, 230, 192)},
        {8760, 2280, 495, 255, QColor(170, 221, 255)},  {8120, 2835, 720, 495, QColor(170, 221, 255)},
    };
    for (size_t k = 0; k < Patch.size(); ++k) {
        const PatchPlace& p = patches[k];
        Patch[k] = naLabel(c, QStringLiteral("Label%1").arg(29 + k), QString(), p.left, p.top, p.width, p.height);
        Patch[k]->setBackColor(p.back);
        Patch[k]->hide();
    }
    Label21 = naLabel(c, QStringLiteral("Label21"), QStringLiteral("VA4 VE4"), 5160, 840, 300, 735);
    Label21->setWordWrap(true);
    // It carries the Ontario sections' legend while a drawing places them.
    Label21->hide();
    Label37 = naLabel(c, QStringLiteral("Label37"), QStringLiteral("NLI WNY NNY ENY"), 7680, 1600, 300, 615);
    Label37->setWordWrap(true);
    Label37->hide();
    QFont narrow = font();
    narrow.setFamilies({QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"),
                        QStringLiteral("DejaVu Sans Condensed")});
    for (size_t k = 0; k < Label28.size(); ++k) {
        Label28[k] = naLabel(c, QStringLiteral("Label28_%1").arg(k), QString(), 0, 0, 375, 255);
        Label28[k]->setFont(narrow);
        Label28[k]->hide();
    }
    for (size_t k = 0; k < Head.size(); ++k) {
        Head[k] = naLabel(c, QStringLiteral("Head_%1").arg(k), QString::number(k % 10), 0, 0, 135, 195);
        Head[k]->setForeColor(kRed);
        Head[k]->hide();
    }

    // Overlay pools.
    QFont small = narrow;
    small.setBold(true);
    small.setPointSizeF(8.25);
    for (size_t k = 0; k < VertLine.size(); ++k) {
        VertLine[k] = new mapui::MapLine(c);
        VertLine[k]->setObjectName(QStringLiteral("VertLine_%1").arg(k));
        VertLine[k]->setBorderColor(k == 0 ? kRed : kGrey);
        VertLine[k]->hide();
    }
    for (size_t k = 0; k < Label12.size(); ++k) {
        Label12[k] = naLabel(c, QStringLiteral("Label12_%1").arg(k), QString(), 0, 0, 495, 255);
        Label12[k]->setFont(small);
        Label12[k]->setForeColor(k == 0 ? kRed : kGrey);
        Label12[k]->hide();
    }
    for (size_t k = 0; k < WhiteDot.size(); ++k) {
        WhiteDot[k] = naShape(c, QStringLiteral("WhiteDot_%1").arg(k), palette().color(QPalette::Window), 0, 0, 135,
                              135);
        WhiteDot[k]->hide();
    }
    mapui::place(WhiteDot[0], 10680, 2520, 135, 135);
    WhiteDot[0]->setFillColor(Qt::white);
    WhiteDot[0]->show();

    struct Pool
    {
        std::array<mapui::MapShape*, 501>* dots;
        const char* name;
        QColor fill;
        double legendTop;
    };
    const Pool pools[] = {
        {&BlackDot, "BlackDot", QColor(0, 0, 0), 840},      {&GreenDot, "GreenDot", QColor(0, 192, 0), 1080},
        {&OrangeDot, "OrangeDot", QColor(255, 128, 0), 1320}, {&BlueDot, "BlueDot", QColor(0, 0, 255), 1560},
        {&RedDot, "RedDot", QColor(255, 0, 0), 1800},        {&YellowDot, "YellowDot", QColor(192, 0, 192), 2280},
    };
    for (const Pool& p : pools) {
        for (size_t k = 0; k < p.dots->size(); ++k) {
            (*p.dots)[k] = naShape(c, QStringLiteral("%1_%2").arg(QLatin1String(p.name)).arg(k), p.fill, 0, 0, 75, 135,
                                   p.fill);
            (*p.dots)[k]->hide();
        }
        mapui::place((*p.dots)[0], 10680, p.legendTop + 30, 135, 135);
        (*p.dots)[0]->show();
    }
    // The 80 m dots are black dots filled cyan: their legend swatch.
    naShape(c, QStringLiteral("Legend80"), QColor(0, 255, 255), 10680, 2070, 135, 135, QColor(0, 255, 255));

    // The read-out strip.
    struct Readout
    {
        const char* caption;
        double left, width;
        mapui::MapLabel** value;
        const char* valueName;
        double valueLeft, valueWidth;
    };
    const Readout readout[] = {
        {"Grid", 240, 495, &GridCap, "GridCap", 840, 735},
        {"Distance", 1800, 735, &Dst, "Dst", 2745, 855},
        {"Longitude", 3840, 855, &Lon1x, "Lon1x", 4680, 615},
        {"Latitude", 5490, 615, &Lat1, "Lat1", 6255, 615},
        {"Bearing", 7080, 615, &Br, "Br", 7800, 855},
        {"My Time at Rise/Set", 8400, 1455, &Sunrise, "Sunrise", 9960, 975},
    };
    const char* captionNames[] = {"Label13", "Label7", "LatLon", "Label9", "Label8", "Label16"};
    for (size_t k = 0; k < std::size(readout); ++k) {
        const Readout& r = readout[k];
        naLabel(c, QString::fromLatin1(captionNames[k]), QString::fromLatin1(r.caption), r.left, 120, r.width, 255);
        *r.value = naLabel(c, QString::fromLatin1(r.valueName), QString(), r.valueLeft, 120, r.valueWidth, 255);
        (*r.value)->setForeColor(QColor(0, 0, 255));
    }
    Lon1 = naLabel(c, QStringLiteral("Lon1"), QString(), 4680, 720, 615, 255);
    Lon1->hide();

    // The panel on the right and the buttons below.
    const auto box = [this](const char* name, const char* caption, double left, double top, double width,
                            double height) {
        return at(lookupui::checkBox(this, name, QString::fromLatin1(caption)), left, top, width, height);
    };
    const auto button = [this](const char* name, const char* caption, double left, double top, double width,
                               double height) {
        return at(lookupui::button(this, name, QString::fromLatin1(caption)), left, top, width, height);
    };
    Command6 = button("Command6", "Clear", 9720, 480, 855, 255);
    struct Band
    {
        ui::CheckBox** box;
        const char* name;
        mapui::MapLabel** label;
        const char* labelName;
        const char* caption;
        double top;
    };
    const Band bands[] = {
        {&Otherc, "Otherc", &Label10, "Label10", "Other", 840},
        {&Tenc, "Tenc", &Label1, "Label1", "10 Meters", 1080},
        {&Fifteenc, "Fifteenc", &Label4, "Label4", "15 Meters", 1320},
        {&Twentyc, "Twentyc", &Label2, "Label2", "20 Meters", 1560},
        {&FourtyC, "FourtyC", &Label3, "Label3", "40 Meters", 1800},
        {&Eightyc, "Eightyc", &Label5, "Label5", "80 Meters", 2040},
        {&OneSixtyC, "OneSixtyC", &Label6, "Label6", "160 Meters", 2280},
    };
    for (const Band& b : bands) {
        *b.box = box(b.name, "", 9480, b.top, 135, 195);
        (*b.box)->setAccessibleName(QString::fromLatin1(b.caption));
        (*b.box)->setValue(1);
        *b.label = naLabel(c, QString::fromLatin1(b.labelName), QString::fromLatin1(b.caption), 9840, b.top,
                           *b.box == OneSixtyC ? 825 : 735, 255);
    }
    Label11 = naLabel(c, QStringLiteral("Label11"), QStringLiteral("Needed"), 9840, 2520, 735, 255);
    CWONLY = box("CWONLY", "CW Only", 9480, 2730, 1215, 255);
    PhOnly = box("PhOnly", "Phone Only", 9480, 2970, 1455, 255);
    DigiOnly = box("DigiOnly", "Digi Only", 9480, 3210, 1095, 255);
    Text3 = at(lookupui::textBox(this, "Text3", QStringLiteral("Digital mode")), 9810, 3465, 780, 285);
    Text3->setText(QStringLiteral("RY"));
    LonLat = box("LonLat", "Lon Lat", 9480, 3720, 1215, 255);
    Zone = box("Zone", "ITU Zone", 9480, 3960, 1215, 255);
    CQZ = box("CQZ", "CQ Zone", 9480, 4200, 1215, 255);
    Check1 = box("Check1", "Grid", 9480, 4440, 1215, 255);
    Text2 = at(lookupui::textBox(this, "Text2", QStringLiteral("Text line")), 3600, 4560, 3255, 285);
    Command2 = button("Command2", "Show All Contacts", 360, 5160, 1575, 375);
    Command4 = button("Command4", "Show Contacts  with QSL", 2160, 5160, 2055, 375);
    Command3 = button("Command3", "Clear", 4560, 5160, 1335, 375);
    Front = box("Front", "F", 6120, 5280, 495, 195);
    // "Show Last [  ] minutes": the box between two labels, so that it
    // covers neither word whatever the font.
    Label27 = naLabel(c, QStringLiteral("Label27"), QStringLiteral("Show Last"), 6720, 5280, 825, 255);
    Text1 = at(lookupui::textBox(this, "Text1", QStringLiteral("Show last minutes")), 7560, 5160, 420, 375);
    MinutesLabel = naLabel(c, QStringLiteral("MinutesLabel"), QStringLiteral("minutes"), 8010, 5280, 615, 255);
    Command1 = button("Command1", "Close", 8640, 5160, 975, 375);
    Command5 = button("Command5", "Print", 9840, 5160, 975, 375);
    Picture1 = at(new QWidget(this), 11280, 0, 255, 255);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{Image1})
        w->lower();

    connect(Command1, &QPushButton::clicked, this, &NorthAmericaMap::UnloadMe);
    connect(Command2, &QPushButton::clicked, this, &NorthAmericaMap::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &NorthAmericaMap::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &NorthAmericaMap::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &NorthAmericaMap::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &NorthAmericaMap::Command6_Click);
    connect(Check1, &ui::CheckBox::Click, this, &NorthAmericaMap::Check1_Click);
    connect(Zone, &ui::CheckBox::Click, this, &NorthAmericaMap::Zone_Click);
    connect(CQZ, &ui::CheckBox::Click, this, &NorthAmericaMap::CQZ_Click);
    connect(LonLat, &ui::CheckBox::Click, this, &NorthAmericaMap::LonLat_Click);
    connect(Front, &ui::CheckBox::Click, this, &NorthAmericaMap::Front_Click);
    for (ui::CheckBox* b : {CWONLY, PhOnly, DigiOnly})
        connect(b, &ui::CheckBox::Click, this, [this, b] {
            if (b->Value() != 1)
                return;
            for (ui::CheckBox* other : {CWONLY, PhOnly, DigiOnly})
                if (other != b)
                    other->setValue(0);
        });
    connect(Text3, &QLineEdit::editingFinished, this, [this] { Text3->setText(Text3->text().toUpper()); });
    connect(Image1, &mapui::MapPicture::MouseMove, this,
            [this](int, int, double x, double y) { Image1_MouseMove(x, y); });
    connect(Image1, &mapui::MapPicture::MouseDown, this, [this](int, int, double, double) { Image1_MouseDown(); });
    // The hidden longitude is west positive; the one shown east positive
    // with E or W.
    connect(Lon1, &ui::Label::Change, this,
            [this] { Lon1x->setText(mapgeo::longitudeText(-conv::Val(Lon1->text()))); });

    struct Spoken
    {
        ui::CheckBox* box;
        const char* on;
        const char* off;
    };
    const Spoken spoken[] = {
        {Check1, "Display grid on", "Display grid off"},
        {LonLat, "Display longitude and latitude lines on", "Display longitude and latitude lines off"},
        {CQZ, "Display C Q zone on", "Display C Q zone off"},
    };
    for (const Spoken& s : spoken)
        hook(s.box, {}, [s](int b) {
            if (b == 2)
                speakIf(QString::fromLatin1(s.box->Value() == 1 ? s.on : s.off));
        });
    hook(Zone, {}, [this](int b) { Zone_MouseDown(b); });
    for (const auto& [b, said] : {std::pair{Command1, "Close"}, std::pair{Command2, "Show Contacts"},
                                  std::pair{Command3, "Clear"}})
        hook(b, {}, [text = said](int button) {
            if (button == 2)
                speakIf(QString::fromLatin1(text));
        });
    hook(Command4, [this] {
        if (DisplayPrompts)
            Command4->setToolTip(QStringLiteral("Display all contacts that have sent a QSL card"));
    });
}

// ---- Life cycle ----

void NorthAmericaMap::Form_Load()
{
    if (ShuttingDown)
        return;
    skipping([&] { readPositionFile(); });
    if (Front->Value() == 1)
        skipping([&] { Module1::SetTopMost(this, -1); });
}

void NorthAmericaMap::readPositionFile()
{
    MapRegistry = WorkedMults;
    posfile::Reader reader(posFile_);
    if (!reader.exists())
        return;
    posfile::placeAtEdgeRule(*this, reader);
    // A field ends at a comma.
    const auto field = [&reader]() { return reader.text().section(QLatin1Char(','), 0, 0); };
    const auto state = [&](ui::CheckBox* b) {
        if (reader.atEnd())
            return false;
        const double v = conv::Val(field());
        b->setValue(std::nearbyint(v) == 1 ? 1 : 0);
        return true;
    };
    if (!state(Front) || reader.atEnd())
        return;
    Text1->setText(field());
    for (ui::CheckBox* b : {Otherc, Tenc, Fifteenc, Twentyc, FourtyC, Eightyc, OneSixtyC, CWONLY, PhOnly, DigiOnly,
                            LonLat, Zone, CQZ, Check1})
        if (!state(b))
            return;
    if (!reader.atEnd())
        Text2->setText(field());
}

void NorthAmericaMap::writePositionFile()
{
    const auto number = [](double v) { return posfile::singleText(v); };
    QStringList values{number(Top()), number(Left()), QString::number(Front->Value()), Text1->text()};
    for (ui::CheckBox* b : {Otherc, Tenc, Fifteenc, Twentyc, FourtyC, Eightyc, OneSixtyC, CWONLY, PhOnly, DigiOnly,
                            LonLat, Zone, CQZ, Check1})
        values << QString::number(b->Value());
    values << Text2->text();
    posfile::write(posFile_, values);
}

void NorthAmericaMap::Form_Activate() { *openFlag_ = kTrue; }

void NorthAmericaMap::Form_Unload(int&)
{
    *openFlag_ = kFalse;
    if (WorldMapOpen)
        skipping([] { ui::form<WorldMap>()->PositionButtons(); });
    const bool write = writeWhenHidden_ ? Height() > 600 : posfile::passesWriteTest(*this);
    if (write)
        skipping([&] { writePositionFile(); });
    if (QAction* item = menuItem())
        item->setChecked(false);
}

void NorthAmericaMap::UnloadMe() { ui::unload(this); }

// ---- Redraw ----

void NorthAmericaMap::prepareRegistry()
{
    if (!WorkedMults.isEmpty())
        return;
    WorkedMults = QStringLiteral("XX");
    skipping([] {
        if (Kestrion* main = ui::ifLoaded<Kestrion>())
            main->ContestInit(QStringLiteral("REFRESH"));
    });
    if (isVisible())
        activateWindow();
}

void NorthAmericaMap::SIT(const QString& showMode)
{
    PlottedSquares.clear();
    if (Check1->Value() == 1) {
        ShowGrid(showMode);
        return;
    }
    if (LonLat->Value() == 1) {
        prepareRegistry();
        ShowContacts(showMode);
        return;
    }
    if (Zone->Value() == 1) {
        ShowZone(showMode);
        return;
    }
    if (CQZ->Value() == 1) {
        ShowCQZone(showMode);
        return;
    }
    prepareRegistry();
    ShowContacts(showMode);
}

usamap::BandBoxes NorthAmericaMap::bandBoxes() const
{
    usamap::BandBoxes b;
    b.other = Otherc->Value() == 1;
    b.ten = Tenc->Value() == 1;
    b.fifteen = Fifteenc->Value() == 1;
    b.twenty = Twentyc->Value() == 1;
    b.forty = FourtyC->Value() == 1;
    b.eighty = Eightyc->Value() == 1;
    b.oneSixty = OneSixtyC->Value() == 1;
    return b;
}

usamap::DotFilters NorthAmericaMap::dotFilters(const QString& showMode) const
{
    usamap::DotFilters f;
    f.qslView = showMode == QLatin1String("2");
    f.cwOnly = CWONLY->Value() == 1;
    f.phoneOnly = PhOnly->Value() == 1;
    f.digiOnly = DigiOnly->Value() == 1;
    f.digiMode = Text3->text();
    f.windowMinutes = usamap::windowMinutes(Text1->text());
    f.nowUtc = QDateTime::currentDateTimeUtc();
    return f;
}

std::array<mapui::MapShape*, 501>& NorthAmericaMap::dots(usamap::DotArray a)
{
    switch (a) {
    case usamap::DotArray::Black: return BlackDot;
    case usamap::DotArray::Blue: return BlueDot;
    case usamap::DotArray::Red: return RedDot;
    case usamap::DotArray::Green: return GreenDot;
    case usamap::DotArray::Orange: return OrangeDot;
    case usamap::DotArray::Yellow: return YellowDot;
    }
    return BlackDot;
}

void NorthAmericaMap::ShowContacts(const QString& showMode)
{
    mapui::place(Label21, 5160, 450, mapui::width(Label21), mapui::height(Label21));
    Label21->setText(QStringLiteral("VA4 VE4"));
    const bool prefixMode = registry::isAllPrefixList(DAT);
    if (prefixMode) {
        if (WorkedPrefixes.isEmpty() && !WorkedMults.isEmpty())
            ui::msgBox(QStringLiteral("Since the upgrade you need to run 'Recaluclate all entries' in the Tools menu"));
        MapRegistry = WorkedPrefixes;
    }
    for (auto it = Patch.rbegin(); it != Patch.rend(); ++it)
        (*it)->lower();
    Image1->lower();
    for (mapui::MapLabel* h : Head)
        h->hide();
    if (LonLat->Value() == 1)
        PaintLonLat(showMode);
    QFile list(platform::resolveCase(registry::listFileName(DAT)));
    if (!list.exists() || !list.open(QIODevice::ReadOnly))
        return;
    ClearAll();
    // The states and provinces worked are marked from the log whatever the
    // contest counts: the registry of a contest without state multipliers
    // holds none of them, and its list may name none.
    QString registry = MapRegistry;
    usamap::LogAreas fromLog;
    const auto openStates = [](QFile& states) {
        states.setFileName(platform::resolveCase(QStringLiteral("STATE.DAT")));
        return states.open(QIODevice::ReadOnly);
    };
    if (!prefixMode) {
        QFile states;
        if (openStates(states))
            fromLog = usamap::readLogAreas(logPath(), usamap::listAreas(&states));
        registry += fromLog.registry;
    }
    usamap::WorkedAreaPlan plan = usamap::ShowContacts(&list, prefixMode, registry, bandBoxes());
    const auto placesAreas = [](const usamap::WorkedAreaPlan& p) {
        // Alaska and Hawaii close every walk, whatever the list.
        return std::any_of(p.placed.begin(), p.placed.end(), [](const usamap::PlacedArea& a) {
            return a.code != QLatin1String("AK") && a.code != QLatin1String("HI");
        });
    };
    if (!prefixMode && !placesAreas(plan)) {
        QFile states;
        if (openStates(states))
            plan = usamap::ShowContacts(&states, false, registry, bandBoxes());
    }
    for (const usamap::PlacedArea& p : plan.placed) {
        for (const usamap::SubLabel& s : p.labels) {
            mapui::MapLabel* l = Label28[static_cast<size_t>(s.member)];
            l->setText(s.caption);
            mapui::setLeft(l, s.left);
            mapui::setTop(l, s.top);
            l->show();
            if (s.front)
                l->raise();
        }
        for (const QString& name : p.shown) {
            if (name == QLatin1String("Label37"))
                Label37->show();
            else
                Patch[static_cast<size_t>(name.mid(5).toInt() - 29)]->show();
        }
        if (p.ontarioLegend) {
            Label21->setText(QStringLiteral("GTA ONE ONS ONN"));
            mapui::setLeft(Label21, 5300);
            mapui::setTop(Label21, 720);
            Label21->show();
        }
    }
    for (size_t k = 0; k < plan.heads.size(); ++k) {
        mapui::MapLabel* h = Head[k + 1];
        mapui::setLeft(h, plan.heads[k].x());
        mapui::setTop(h, plan.heads[k].y());
        h->show();
    }
    for (size_t k = 0; k < plan.whiteDots.size(); ++k) {
        mapui::MapShape* d = WhiteDot[k + 1];
        mapui::place(d, plan.whiteDots[k].x(), plan.whiteDots[k].y(), 75, mapui::height(d));
        d->show();
    }
    if (plan.worked.empty())
        return;
    usamap::AreaLog log = usamap::readAreaLog(logPath());
    for (auto it = fromLog.log.cbegin(); it != fromLog.log.cend(); ++it)
        if (!log.contains(it.key()))
            log.insert(it.key(), it.value());
    const usamap::DotFilters filters = dotFilters(showMode);
    usamap::BandDotState state;
    std::vector<usamap::BandDot> shown;
    static const std::vector<usamap::LogRow> none;
    for (const usamap::WorkedArea& a : plan.worked) {
        const auto it = log.constFind(a.code);
        usamap::PlaceBandDots(a, it == log.cend() ? none : *it, filters, prefixMode, state, shown);
    }
    for (const usamap::BandDot& d : shown) {
        mapui::MapShape* s = dots(d.array)[static_cast<size_t>(d.index)];
        s->setFillColor(rgbColour(d.rgb));
        s->setBackColor(rgbColour(d.rgb));
        mapui::setLeft(s, d.left);
        mapui::setTop(s, d.top);
        s->show();
    }
    if (state.cwLegend)
        Label6->setText(QStringLiteral("CW"));
    if (state.phoneLegend)
        Label4->setText(QStringLiteral("Phone"));
    if (state.otherLegend && Label10->text() != QLatin1String("Other"))
        Label10->setText(QStringLiteral("Other"));
}

void NorthAmericaMap::ClearAll(const QString&)
{
    for (mapui::MapLabel* h : Head)
        h->hide();
    Label37->hide();
    for (mapui::MapLabel* p : Patch)
        p->hide();
    for (mapui::MapLabel* l : Label28)
        l->hide();
    Label21->setText(QStringLiteral("VA4 VE4"));
    mapui::setLeft(Label21, 5160);
    mapui::setTop(Label21, 840);
    Label21->hide();
    for (size_t k = 1; k <= 800; ++k)
        WhiteDot[k]->hide();
    const double width = Check1->Value() == 1 ? 135 : 75;
    struct Colour
    {
        std::array<mapui::MapShape*, 501>* dots;
        QColor c;
    };
    const Colour colours[] = {{&RedDot, QColor(255, 0, 0)},   {&BlackDot, QColor(0, 255, 255)},
                              {&YellowDot, QColor(192, 0, 192)}, {&BlueDot, QColor(0, 0, 255)},
                              {&GreenDot, QColor(0, 192, 0)}, {&OrangeDot, QColor(255, 128, 0)}};
    for (const Colour& c : colours)
        for (size_t k = 1; k <= 500; ++k) {
            mapui::MapShape* s = (*c.dots)[k];
            s->hide();
            mapui::setWidth(s, width);
            s->setFillColor(c.c);
            s->setBackColor(c.c);
        }
}

usamap::ModeBoxes NorthAmericaMap::modeBoxes() const
{
    usamap::ModeBoxes m;
    m.cwOnly = CWONLY->Value() == 1;
    m.phoneOnly = PhOnly->Value() == 1;
    m.digiOnly = DigiOnly->Value() == 1;
    m.digiMode = Text3->text();
    return m;
}

QString NorthAmericaMap::logPath() const
{
    const Kestrion* main = ui::ifLoaded<Kestrion>();
    return main ? main->UsingDataBase->text() : QString();
}

void NorthAmericaMap::ShowGrid(const QString& showMode)
{
    const std::vector<usamap::GridDot> dots =
        usamap::ShowGrid(usamap::readViewRows(logPath()), showMode, bandBoxes(), modeBoxes(),
                         usamap::windowMinutes(Text1->text()), QDateTime::currentDateTimeUtc());
    for (const usamap::GridDot& d : dots) {
        mapui::MapShape* w = WhiteDot[static_cast<size_t>(d.index)];
        w->setBackColor(rgbColour(d.rgb));
        w->setFillColor(rgbColour(d.rgb));
        if (d.shown)
            PutSquare(d.lat, d.lonWest, d.index);
    }
}

void NorthAmericaMap::showZonePlan(const usamap::ZonePlan& plan)
{
    for (const usamap::ZoneMark& m : plan.marks) {
        mapui::MapShape* s = nullptr;
        switch (m.array) {
        case usamap::MarkArray::White: s = WhiteDot[static_cast<size_t>(m.index)]; break;
        case usamap::MarkArray::Black:
            s = BlackDot[static_cast<size_t>(m.index)];
            s->setFillColor(QColor(0, 255, 255));
            break;
        case usamap::MarkArray::Blue: s = BlueDot[static_cast<size_t>(m.index)]; break;
        case usamap::MarkArray::Red: s = RedDot[static_cast<size_t>(m.index)]; break;
        case usamap::MarkArray::Green: s = GreenDot[static_cast<size_t>(m.index)]; break;
        case usamap::MarkArray::Orange: s = OrangeDot[static_cast<size_t>(m.index)]; break;
        case usamap::MarkArray::Yellow: s = YellowDot[static_cast<size_t>(m.index)]; break;
        }
        s->show();
        mapui::setLeft(s, m.left);
        mapui::setTop(s, m.top);
    }
    if (plan.cwLegend)
        Label6->setText(QStringLiteral("CW"));
    if (plan.phoneLegend)
        Label4->setText(QStringLiteral("Phone"));
}

void NorthAmericaMap::ShowZone(const QString& showMode)
{
    showZonePlan(usamap::ShowZone(usamap::readViewRows(logPath()), showMode, bandBoxes(), modeBoxes(), false));
}

void NorthAmericaMap::ShowCQZone(const QString& showMode)
{
    showZonePlan(usamap::ShowZone(usamap::readViewRows(logPath()), showMode, bandBoxes(), modeBoxes(), true));
}

// ---- Boxes and buttons ----

void NorthAmericaMap::Command2_Click()
{
    ClearAll();
    for (mapui::MapShape* d : WhiteDot) {
        d->setBackColor(Qt::white);
        d->setFillColor(Qt::white);
    }
    MapRegistry = WorkedMults;
    SIT(QStringLiteral("1"));
}

void NorthAmericaMap::Command3_Click()
{
    speakIf(QStringLiteral("Clear"));
    ClearAll();
}

void NorthAmericaMap::Command4_Click()
{
    ClearAll();
    SIT(QStringLiteral("2"));
}

void NorthAmericaMap::Command6_Click()
{
    for (ui::CheckBox* b : {Otherc, Tenc, Fifteenc, Twentyc, FourtyC, Eightyc, OneSixtyC})
        b->setValue(0);
}

void NorthAmericaMap::Front_Click()
{
    if (Front->Value() == 1)
        skipping([&] { Module1::SetTopMost(this, -1); });
}

void NorthAmericaMap::Zone_MouseDown(int button)
{
    if (button == 2)
        speakIf(Zone->Value() == 1 ? QStringLiteral("Display I T U zone on") : QStringLiteral("Display I T U zone off"));
}

void NorthAmericaMap::restoreBandCaptions()
{
    Label10->setText(QStringLiteral("Other"));
    Label1->setText(QStringLiteral("10 Meters"));
    Label4->setText(QStringLiteral("15 Meters"));
    Label2->setText(QStringLiteral("20 Meters"));
    Label3->setText(QStringLiteral("40 Meters"));
    Label5->setText(QStringLiteral("80 Meters"));
    Label6->setText(QStringLiteral("160 Meters"));
}

void NorthAmericaMap::resetOverlays()
{
    for (size_t k = 1; k <= 90; ++k) {
        WhiteDot[k]->hide();
        VertLine[k]->hide();
        Label12[k]->hide();
        QFont f = Label12[k]->font();
        f.setPointSizeF(8);
        Label12[k]->setFont(f);
        Label12[k]->setForeColor(kGrey);
        VertLine[k]->setBorderWidth(1);
        VertLine[k]->setBorderColor(Qt::black);
    }
}

void NorthAmericaMap::viewBoxClicked(ui::CheckBox* box)
{
    struct View
    {
        ui::CheckBox* box;
        const char* spoken;
        const char* ticked;
        void (NorthAmericaMap::*paint)(const QString&);
    };
    const View views[] = {
        {Check1, "Grid display Selected", "Got It", &NorthAmericaMap::PaintGrid},
        {Zone, "I T U zone selected", "Needed", &NorthAmericaMap::PaintZone},
        {CQZ, "C Q Zone selected", "Needed", &NorthAmericaMap::PaintCQZone},
        {LonLat, "Display latitude longitude", "Needed", &NorthAmericaMap::PaintLonLat},
    };
    const View* v = nullptr;
    for (const View& candidate : views)
        if (candidate.box == box)
            v = &candidate;
    const bool ticked = box->Value() == 1;
    const bool grid = box == Check1;
    if (grid)
        ClearAll();
    if (ticked)
        speakIf(QString::fromLatin1(v->spoken));
    if (grid)
        PlottedSquares.clear();
    restoreBandCaptions();
    if (!grid)
        ClearAll();
    if (!ticked) {
        if (grid)
            Label11->setText(QStringLiteral("Needed"));
        resetOverlays();
        return;
    }
    Label11->setText(QString::fromLatin1(v->ticked));
    for (const View& other : views)
        if (other.box != box)
            other.box->setValue(0);
    resetOverlays();
    (this->*(v->paint))(QString());
}

void NorthAmericaMap::Check1_Click() { viewBoxClicked(Check1); }
void NorthAmericaMap::Zone_Click() { viewBoxClicked(Zone); }
void NorthAmericaMap::CQZ_Click() { viewBoxClicked(CQZ); }
void NorthAmericaMap::LonLat_Click() { viewBoxClicked(LonLat); }

// ---- Read-out ----

void NorthAmericaMap::CalcBearing(double latx, double lonx)
{
    const auto b = usamap::CalcBearing(conv::Val(OwnLatitude), conv::Val(OwnLongitudeWest), latx, lonx);
    if (!b)
        return;
    Dst->setText(b->distance.trimmed() + QStringLiteral(" mi"));
    Br->setText(b->bearing);
}

void NorthAmericaMap::Image1_MouseMove(double x, double y)
{
    if (x < usamap::ReadoutLimit)
        return;
    const double lat = usamap::latitudeAt(y);
    const double lon = usamap::longitudeWestAt(x);
    Lat1->setText(QString::number(lat, 'f', 2));
    Lon1->setCaption(QString::number(lon, 'f', 2));
    const double latRead = conv::Val(Lat1->text().trimmed());
    const double lonRead = conv::Val(Lon1->text().trimmed());
    CalcBearing(latRead, lonRead);
    FindGrid(latRead, lonRead, 2);
    const QDate today = QDate::currentDate();
    skipping([&] {
        Sunrise->setText(usamap::SunTimes(today.year(), today.month(), today.day(), -lonRead, latRead, -GMT, 0));
    });
}

void NorthAmericaMap::Image1_MouseDown()
{
    speakIf(QStringLiteral("Bearing = ") + Br->text() + QStringLiteral(". Distance = ") + Dst->text());
    if (Check1->Value() == 1 && !Lat1->text().isEmpty())
        FindGrid(conv::Val(Lat1->text()), conv::Val(Lon1->text()), 1);
    if (AntContF* ant = ui::ifLoaded<AntContF>(); ant && Module::IsFormVisible(ant)) {
        ant->IBearing->setText(Br->text());
        ant->SendIt();
    }
}

void NorthAmericaMap::FindGrid(double lat, double lon, int mode)
{
    const QString square = usamap::FindGrid(lat, lon);
    if (mode == 1) {
        PutSquare(lat, lon, 1);
        speakIf(QStringLiteral("Grid ") + square);
        ui::msgBox(square);
    } else if (mode == 2) {
        GridCap->setText(square);
    }
}

void NorthAmericaMap::PutSquare(double lat, double lon, int xx)
{
    if (xx < 0 || xx > 800)
        throw platform::RuntimeError(platform::err::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    const QPointF p = usamap::squareMarker(lat, lon);
    mapui::MapShape* d = WhiteDot[static_cast<size_t>(xx)];
    mapui::setTop(d, p.y());
    mapui::setLeft(d, p.x());
    d->show();
}

// ---- Overlays ----

void NorthAmericaMap::PaintLonLat(const QString&)
{
    for (int i = 1; i <= 19; ++i) {
        showLine(VertLine[static_cast<size_t>(i)], usamap::lonLatLine(i));
        const usamap::Caption c = usamap::lonLatCaption(i);
        mapui::MapLabel* l = Label12[static_cast<size_t>(i)];
        l->setText(c.text);
        mapui::setLeft(l, c.left);
        mapui::setTop(l, c.top);
        l->show();
        l->raise();
    }
}

namespace {

// A zone overlay: its boundaries three pixels wide and its numbers in red
// at 12 points, over what the view box's reset left.
template <size_t L, size_t N>
void paintZones(NorthAmericaMap* map, const std::array<usamap::Segment, L>& lines,
                const std::array<usamap::Caption, N>& numbers)
{
    for (size_t i = 1; i <= 40; ++i)
        map->VertLine[i]->setBorderWidth(3);
    for (size_t i = 0; i < numbers.size(); ++i) {
        mapui::MapLabel* l = map->Label12[i + 1];
        QFont f = l->font();
        f.setPointSizeF(12);
        l->setFont(f);
        l->setText(numbers[i].text);
        l->show();
        mapui::setTop(l, numbers[i].top);
        mapui::setLeft(l, numbers[i].left);
        l->raise();
    }
    for (size_t i = 0; i < lines.size(); ++i)
        showLine(map->VertLine[i + 1], lines[i]);
    for (size_t i = 1; i <= 40; ++i)
        map->Label12[i]->setForeColor(kRed);
}

} // namespace

void NorthAmericaMap::PaintZone(const QString&) { paintZones(this, usamap::ituZoneLines(), usamap::ituZoneNumbers()); }

void NorthAmericaMap::PaintCQZone(const QString&)
{
    paintZones(this, usamap::cqZoneLines(), usamap::cqZoneNumbers());
}

void NorthAmericaMap::PaintGrid(const QString&)
{
    for (int i = 1; i <= 65; ++i)
        if (i != 33)
            showLine(VertLine[static_cast<size_t>(i)], usamap::gridLine(i));
    for (size_t i : {6, 16, 26, 38, 48, 58}) {
        VertLine[i]->setBorderColor(kRed);
        VertLine[i]->setBorderWidth(2);
    }
    for (size_t i : {11, 21, 31, 33, 43, 53, 63}) {
        VertLine[i]->setBorderColor(Qt::black);
        VertLine[i]->setBorderWidth(1);
    }
}

// ---- Printing ----

void NorthAmericaMap::Command5_Click()
{
    for (QPushButton* b : {Command1, Command2, Command3, Command4, Command5}) {
        b->hide();
        ui::DoEvents();
    }
    PLWaitx* wait = ui::form<PLWaitx>();
    wait->Show();
    wait->setTop(Top() + 6050);
    ui::DoEvents();
    PrintAll();
    ui::unload<PLWaitx>();
    for (QPushButton* b : {Command3, Command1, Command2, Command4, Command5})
        b->show();
}

void NorthAmericaMap::PrintAll()
{
    QImage picture;
    try {
        picture = WorldMap::CaptureForm(this).toImage();
    } catch (const platform::RuntimeError&) {
        return;
    }
    mapui::setWidth(Picture1, Width());
    mapui::setHeight(Picture1, Height());
    WorldMap::PrintPicture(picture, Width(), Height(), QStringLiteral("North America Map"));
}
