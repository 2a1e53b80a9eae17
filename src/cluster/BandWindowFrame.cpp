// The frame of a band window: its controls in twips, the position file,
// load, activation, resizing and unload, the buttons, the option boxes, the
// level box, the legend and the speech echo of the controls.
#include "cluster/BandWindows.h"

#include "cluster/ShowSpotsF.h"
#include "cluster/SpotWindows.h"
#include "core/Module.h"
#include "core/startup/PosFile.h"
#include "core/startup/StartupState.h"
#include "dialogs/LastDel.h"
#include "entry/BandPainter.h"
#include "lookup/LookupControls.h"
#include "platform/Convert.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>

namespace {

// Wide enough for the option boxes of the right column ("No K", "Alpha").
constexpr int DesignWidth = 3045;
constexpr int DesignHeight = 9735;
constexpr int ScaleX = 120;

int px(double twips) { return ui::toPixels(static_cast<int>(twips)); }

} // namespace

BandWindow::BandWindow(Band b) : band(b), rec(bandrecord::record(b))
{
    setObjectName(QLatin1String(rec.window));
    setWindowTitle(QLatin1String(rec.caption));
    setAccessibleName(QLatin1String(rec.caption));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(palette);
    lookupui::useDialogFont(this);
    setMouseTracking(true);
    buildControls();
    resize(px(DesignWidth), px(DesignHeight));
    Move(60, 1650);
}

BandWindow::~BandWindow()
{
    for (size_t i = 1; i < CLabel.size(); ++i) {
        CLabel[i]->removeEventFilter(this);
        LLabel[i]->removeEventFilter(this);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Command1, Command2, Command3, Command4, Command5, Descend, MOnly,
                                                      TwentyDB})
        w->removeEventFilter(this);
}

void BandWindow::buildControls()
{
    using lookupui::place;
    Text1 = lookupui::textBox(this, "Text1", QStringLiteral("From kHz"));
    place(Text1, 600, 0, 855, 255);
    Label18 = lookupui::label(this, "Label18", QStringLiteral("TO"));
    place(Label18, 1515, 30, 255, 255);
    Text2 = lookupui::textBox(this, "Text2", QStringLiteral("To kHz"));
    place(Text2, 1800, 0, 855, 255);
    SpotsImport = lookupui::label(this, "SpotsImport", QStringLiteral("Importing Spots"));
    SpotsImport->setStyleSheet(QStringLiteral("color: #ff0000;"));
    place(SpotsImport, 840, 2760, 1815, 255);
    SpotsImport->hide();

    TwentyDB = lookupui::checkBox(this, "TwentyDB", QStringLiteral("20 DB Min"));
    NoK = lookupui::checkBox(this, "NoK", QStringLiteral("No K"));
    AutoRef = lookupui::checkBox(this, "AutoRef", QStringLiteral("Auto Refresh"));
    // A band map shows new spots as they come unless its position file says otherwise.
    AutoRef->setValue(1);
    Alpha = lookupui::checkBox(this, "Alpha", QStringLiteral("Alpha"));
    MOnly = lookupui::checkBox(this, "MOnly", QStringLiteral("Needed Only"));
    Descend = lookupui::checkBox(this, "Descend", QStringLiteral("Descending"));
    Front = lookupui::checkBox(this, "Front", QStringLiteral("F"));
    Front->setAccessibleName(QStringLiteral("Stay on top"));
    Command3 = lookupui::button(this, "Command3", QStringLiteral("<"));
    Command3->setAccessibleName(QStringLiteral("Page Left"));
    Command4 = lookupui::button(this, "Command4", QStringLiteral(">"));
    Command4->setAccessibleName(QStringLiteral("Page Right"));
    Command2 = lookupui::button(this, "Command2", QStringLiteral("Close"));
    Command5 = lookupui::button(this, "Command5", QStringLiteral("Legend"));
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Refresh"));
    place(TwentyDB, 945, 8355, 1200, 210);
    place(NoK, 2160, 8400, 705, 210);
    place(AutoRef, 975, 8610, 1335, 255);
    place(Alpha, 2160, 8640, 825, 210);
    place(MOnly, 960, 8880, 1335, 255);
    place(Command3, 150, 9000, 405, 255);
    place(Command4, 600, 9000, 405, 270);
    place(Descend, 960, 9090, 1215, 255);
    place(Front, 2160, 9120, 410, 210);
    place(Command2, 1080, 9330, 735, 255);
    place(Command5, 1920, 9315, 735, 255);
    place(Command1, 150, 9345, 855, 255);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Alpha, &ui::CheckBox::Click, this, [this] { Alpha_Click(); });
    connect(Front, &ui::CheckBox::Click, this, [this] { Front_Click(); });
    connect(Descend, &ui::CheckBox::Click, this, [this] { Descend_Click(); });
    for (QWidget* w : std::initializer_list<QWidget*>{Command1, Command2, Command3, Command4, Command5, Descend, MOnly,
                                                      TwentyDB})
        w->installEventFilter(this);
    TwentyDB->setMouseTracking(true);

    for (size_t i = 1; i < CLabel.size(); ++i) {
        auto row = [this](const QString& name) {
            auto* l = new QLabel(this);
            l->setObjectName(name);
            l->setMouseTracking(true);
            l->hide();
            return l;
        };
        CLabel[i] = row(QStringLiteral("CLabel%1").arg(i));
        DLabel[i] = row(QStringLiteral("DLabel%1").arg(i));
        LLabel[i] = row(QStringLiteral("LLabel%1").arg(i));
        CLabel[i]->installEventFilter(this);
        LLabel[i]->installEventFilter(this);
    }

    // The scale: the full frequencies, then the short ticks between them.
    auto scaleY = [this](double f) { return (rec.bandHighKHz - f) * rec.scaleFactor + rec.scaleOffset; };
    for (size_t i = 0; i < rec.fullCaptions.size(); ++i) {
        const QString caption = QLatin1String(rec.fullCaptions[i]);
        auto* l = lookupui::label(this, QStringLiteral("Label%1").arg(i + 1).toLatin1().constData(), caption);
        place(l, ScaleX + 30, static_cast<int>(scaleY(conv::Val(caption)) - 90), 600, 175);
        l->setVisible(!caption.isEmpty());
        ScaleLabel[i + 1] = l;
    }
    for (size_t i = 0; i < rec.shortCaptions.size(); ++i) {
        const QString caption = QLatin1String(rec.shortCaptions[i]);
        auto* l = lookupui::label(this, QStringLiteral("Label%1").arg(i + 10).toLatin1().constData(), caption);
        const QString below = QLatin1String(rec.fullCaptions[i]);
        const QString above = QLatin1String(rec.fullCaptions[i + 1]);
        const double f = bandrecord::shortCaptionFrequency(below, above.isEmpty() ? below : above, caption);
        place(l, ScaleX + 330, static_cast<int>(scaleY(f) - 90), 400, 175);
        l->setVisible(!caption.isEmpty());
        ScaleLabel[i + 10] = l;
    }
}

// ---- load, activation, unload ----

void BandWindow::Form_Load()
{
    if (ShuttingDown)
        return;
    loading_ = true;
    if (rec.hideEntityLabelsAtLoad)
        for (size_t i = 1; i < DLabel.size(); ++i)
            DLabel[i]->hide();
    readPositionFile();
    loading_ = false;
    Command1_Click();
    SpotLogImported = kTrue;
    if (Front->Value() == 1)
        Module1::SetTopMost(this, -1);
}

void BandWindow::readPositionFile()
{
    try {
        posfile::Reader r(QLatin1String(rec.posFile));
        if (!posfile::placeByRuleA(*this, r)) {
            placeBesideOpenMaps();
            return;
        }
        // The 20 m and 17 m files hold a 1 after Left.
        if (rec.posLines == 12 && !r.atEnd())
            r.text();
        if (r.atEnd())
            return;
        if (const double height = r.number(); height != 0)
            setHeight(static_cast<int>(std::max(1.0, height)));
        auto box = [&r](ui::CheckBox* c) {
            if (!r.atEnd())
                c->setValue(conv::CInt(r.number()));
        };
        box(Front);
        if (!r.atEnd())
            Text1->setText(r.text());
        if (!r.atEnd())
            Text2->setText(r.text());
        box(AutoRef);
        box(MOnly);
        box(Descend);
        if (!r.atEnd())
            if (const double width = r.number(); width > 0)
                setWidth(static_cast<int>(width));
        box(Alpha);
    } catch (const std::exception&) {
        // A damaged file leaves the rest at the design values.
    }
}

std::optional<QPoint> placeBeside(const QSize& size, const QList<QRect>& taken, const QRect& screen)
{
    // A little room between two windows, for their frames.
    constexpr int gap = 8;
    QList<QPoint> places;
    for (const QRect& t : taken) {
        places << QPoint(t.right() + 1 + gap, t.top()) << QPoint(screen.left(), t.bottom() + 1 + gap)
               << QPoint(t.left(), t.bottom() + 1 + gap);
    }
    std::sort(places.begin(), places.end(),
              [](const QPoint& a, const QPoint& b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
    for (const QPoint& p : places) {
        const QRect r(p, size);
        if (!screen.contains(r))
            continue;
        if (std::none_of(taken.begin(), taken.end(),
                         [&r](const QRect& t) { return t.adjusted(-gap / 2, -gap / 2, gap / 2, gap / 2).intersects(r); }))
            return p;
    }
    return std::nullopt;
}

void BandWindow::placeBesideOpenMaps()
{
    QList<QRect> taken;
    // The frame a shown map has round it: this one gets the same.
    QMargins frame;
    for (Band b : {Band::B6, Band::B10, Band::B12, Band::B15, Band::B17, Band::B20, Band::B30, Band::B40, Band::B80,
                   Band::B160})
        if (BandWindow* w = bandWindow(b, false); w && w != this && w->isVisible()) {
            taken << w->frameGeometry();
            const QRect inner = w->geometry(), outer = w->frameGeometry();
            frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                             outer.bottom() - inner.bottom());
        }
    // The first map opens where any window without a place does.
    if (taken.isEmpty() || !screen())
        return;
    // Nor over the launcher the maps are opened from.
    if (const ShowSpotsF* launcher = ui::ifLoaded<ShowSpotsF>(); launcher && launcher->isVisible())
        taken << launcher->frameGeometry();
    const QRect screenArea = screen()->availableGeometry();
    // At the size it opens at.
    if (!testAttribute(Qt::WA_Resized))
        adjustSize();
    const QSize outer = geometry().marginsAdded(frame).size();
    const auto moveFrameTo = [this, &frame](const QPoint& p) {
        Move(ui::toTwips(p.x() + frame.left()), ui::toTwips(p.y() + frame.top()));
    };
    if (const std::optional<QPoint> at = placeBeside(outer, taken, screenArea)) {
        moveFrameTo(*at);
        return;
    }
    // A full screen: a step down and right of a map there, at a corner no
    // other map has.
    QPoint corner = taken.first().topLeft();
    const auto cornerTaken = [&taken](const QPoint& p) {
        return std::any_of(taken.begin(), taken.end(), [&p](const QRect& t) { return t.topLeft() == p; });
    };
    while (cornerTaken(corner))
        corner += QPoint(30, 30);
    moveFrameTo(corner);
}

void BandWindow::writePositionFile()
{
    QStringList lines{posfile::wholeText(Top()), posfile::wholeText(Left())};
    if (rec.posLines == 12)
        lines << QStringLiteral("1");
    lines << posfile::wholeText(Height()) << QString::number(Front->Value()) << Text1->text() << Text2->text()
          << QString::number(AutoRef->Value()) << QString::number(MOnly->Value())
          << QString::number(Descend->Value()) << posfile::wholeText(Width()) << QString::number(Alpha->Value());
    posfile::write(QLatin1String(rec.posFile), lines);
}

void BandWindow::Form_Activate()
{
    if (rec.openOnlyWhileRunning && (!isVisible() || ProgramClosing))
        return;
    bandWindowOpen(band) = kTrue;
}

void BandWindow::Form_Unload(int& cancel)
{
    (void)cancel;
    const bool shown = Module::IsFormVisible(this);
    try {
        if (!rec.lastDelWhenVisible || shown)
            ui::unload<LastDel>();
        // The open flag always goes with the window, so that no caller
        // loads it again by asking an unloaded window to rebuild.
        bandWindowOpen(band) = kFalse;
        if (shown && Height() > rec.writeAboveTwips)
            writePositionFile();
    } catch (const std::exception&) {
    }
}

void BandWindow::UnloadMe() { ui::unload(this); }

void BandWindow::resizeEvent(QResizeEvent* event)
{
    ui::Form::resizeEvent(event);
    Form_Resize();
}

void BandWindow::Form_Resize()
{
    if (WindowState() != 0)
        return;
    auto setTop = [](QWidget* w, int top) { w->move(w->x(), ui::toPixels(top)); };
    auto topOf = [](const QWidget* w) { return ui::toTwips(w->y()); };
    // The boxes stay below the lowest label place, so that the labels of
    // spots crowding the band's low end never cover them.
    setTop(TwentyDB, std::max(Height() - 1700, bandpainter::LabelsBottom + 30));
    setTop(NoK, topOf(TwentyDB));
    setTop(AutoRef, topOf(TwentyDB) + 200);
    setTop(Alpha, topOf(AutoRef));
    setTop(MOnly, topOf(AutoRef) + 200);
    setTop(Descend, topOf(MOnly) + 200);
    setTop(Command3, topOf(MOnly));
    setTop(Command4, topOf(MOnly));
    setTop(Command1, topOf(Descend) + 250);
    setTop(Command2, topOf(Command1));
    setTop(Command5, topOf(Command1));
    setTop(Front, topOf(Descend));
}

// ---- buttons ----

void BandWindow::Command1_Click()
{
    SpotRefreshRequest = kTrue;
    SpotLogImported = kFalse;
    PageStart = 0;
    DisplayDX(QString());
}

void BandWindow::Command2_Click() { UnloadMe(); }

void BandWindow::Command3_Click()
{
    // The shared start is a 16-bit number: the last page it can reach stays.
    PageStart = static_cast<int16_t>(std::min(32767, PageStart + 45));
    DisplayDX(QString());
}

void BandWindow::Command4_Click()
{
    PageStart = static_cast<int16_t>(std::max(0, PageStart - 45));
    DisplayDX(QString());
}

QString BandWindow::legendText()
{
    return QStringLiteral("RED,       Multiplier Needed. \n"
                          "BLACK or WHITE,    Have worked multiplier but not Station. \n"
                          "BLUE,      Has been worked on this band. \n"
                          "GREEN,   Has been worked on a different band. \n"
                          "GRAY,     Not Found in QRZ db or Country DB. \n"
                          "PURPLE,    Manual Entries.\n"
                          "\n"
                          "If call begins with # it came from CW Skimmer.\n"
                          "Left Click on Frequency to update Rig and Log. \n"
                          "Right Click on Frequency to delete Spot.\n"
                          "\n"
                          "Right Click on 20 DB Min to set the minimum DB level. If this box is checked QVK will only "
                          "display spots that came from CW Skimmer that are greater or equal to this DB level.\n"
                          "NOK checkbox will keep North American calls from displaying\n"
                          "Alpha,   Display entity in alpha order");
}

void BandWindow::Command5_Click()
{
    const QString legend = legendText();
    if (SpeechOn)
        SpeechEcho(legend);
    ui::msgBox(legend);
}

void BandWindow::Command_MouseDown(int which, int button)
{
    static const char* const names[] = {"", "Refresh", "Close", "Page Left", "Page Right", "Legend"};
    if (button == 2 && SpeechOn && which >= 1 && which <= 5)
        SpeechEcho(QLatin1String(names[which]));
}

// ---- option boxes ----

void BandWindow::Alpha_Click()
{
    if (loading_)
        return;
    if (rec.alphaRefreshFirst && Alpha->Value() == 1) {
        Command1_Click();
        loading_ = true;
        Descend->setValue(1);
        loading_ = false;
        return;
    }
    if (Alpha->Value() == 1) {
        loading_ = true;
        Descend->setValue(1);
        loading_ = false;
    }
    Command1_Click();
}

void BandWindow::Descend_Click()
{
    if (loading_ || !rec.descendFollowsAlpha)
        return;
    if (Alpha->Value() == 1 && Descend->Value() == 0)
        Descend->setValue(1);
}

void BandWindow::Front_Click()
{
    if (!loading_ && Front->Value() == 1)
        Module1::SetTopMost(this, -1);
}

void BandWindow::Descend_MouseDown(int button)
{
    if (button == 2 && SpeechOn)
        SpeechEcho(Descend->Value() == 1 ? QStringLiteral("Descending on") : QStringLiteral("Descending off"));
}

void BandWindow::MOnly_MouseDown(int button)
{
    if (button == 2 && SpeechOn)
        SpeechEcho(MOnly->Value() == 1 ? QStringLiteral("Needed Only on") : QStringLiteral("Needed Only off"));
}

void BandWindow::TwentyDB_MouseDown(int button)
{
    if (button != 2)
        return;
    const QString level = ui::inputBox(QStringLiteral("Input DB Level"), QStringLiteral("Set Db Level"));
    TwentyDB->setText(level + QStringLiteral(" DB Min"));
}

void BandWindow::TwentyDB_MouseMove() { TwentyDB->setToolTip(QStringLiteral("Right click to set Minimum DB for display")); }

// ---- the background ----

void BandWindow::Form_MouseDown(int button)
{
    if (button != 2)
        return;
    // The launcher with only this window's band ticked.
    ShowSpotsF* launcher = ui::form<ShowSpotsF>();
    launcher->Show();
    if (rec.launcherBox)
        launcher->tickOnly(QLatin1String(rec.launcherBox));
}

void BandWindow::Form_MouseMove()
{
    if (HighlightedLabel) {
        QFont f = HighlightedLabel->font();
        f.setBold(false);
        HighlightedLabel->setFont(f);
        HighlightedLabel = nullptr;
    }
}

void BandWindow::mousePressEvent(QMouseEvent* event)
{
    Form_MouseDown(event->button() == Qt::RightButton ? 2 : event->button() == Qt::MiddleButton ? 4 : 1);
}

void BandWindow::mouseMoveEvent(QMouseEvent* event)
{
    (void)event;
    Form_MouseMove();
}

bool BandWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove)
        return ui::Form::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const int button = mouse->button() == Qt::LeftButton    ? 1
                       : mouse->button() == Qt::RightButton ? 2
                       : mouse->button() == Qt::MiddleButton ? 4
                                                             : 0;
    for (size_t i = 1; i < CLabel.size(); ++i) {
        const int index = static_cast<int>(i);
        if (watched != CLabel[i] && watched != LLabel[i])
            continue;
        const bool call = watched == CLabel[i];
        if (type == QEvent::MouseMove)
            call ? CLabel_MouseMove(index) : LLabel_MouseMove(index);
        else if (type == QEvent::MouseButtonDblClick)
            call ? CLabel_DblClick(index) : LLabel_DblClick(index);
        else {
            call ? CLabel_MouseDown(index, button) : LLabel_MouseDown(index, button);
            if (call && button == 1)
                CLabel_Click(index);
        }
        return true;
    }
    if (type == QEvent::MouseButtonPress) {
        const QPushButton* buttons[] = {nullptr, Command1, Command2, Command3, Command4, Command5};
        for (int i = 1; i <= 5; ++i)
            if (watched == buttons[i])
                Command_MouseDown(i, button);
        if (watched == Descend)
            Descend_MouseDown(button);
        else if (watched == MOnly)
            MOnly_MouseDown(button);
        else if (watched == TwentyDB)
            TwentyDB_MouseDown(button);
    } else if (type == QEvent::MouseMove && watched == TwentyDB) {
        TwentyDB_MouseMove();
    }
    return ui::Form::eventFilter(watched, event);
}

void BandWindow::paintEvent(QPaintEvent* event)
{
    ui::Form::paintEvent(event);
    QPainter p(this);
    p.setPen(Qt::black);
    const double top = rec.scaleOffset;
    const double bottom = (rec.bandHighKHz - rec.bandLowKHz) * rec.scaleFactor + rec.scaleOffset;
    p.drawLine(px(ScaleX), px(top), px(ScaleX), px(bottom));
    for (size_t i = 0; i < rec.fullCaptions.size(); ++i) {
        if (*rec.fullCaptions[i] == '\0')
            continue;
        const double y = (rec.bandHighKHz - conv::Val(QLatin1String(rec.fullCaptions[i]))) * rec.scaleFactor +
                         rec.scaleOffset;
        p.drawLine(px(ScaleX - 60), px(y), px(ScaleX + 60), px(y));
    }
    for (size_t i = 1; i < Line4.size(); ++i) {
        const SpotLine& l = Line4[i];
        if (l.Visible)
            p.drawLine(px(l.X1), px(l.Y1), px(l.X2), px(l.Y2));
    }
}

BandWindow* bandWindow(Band b, bool create)
{
    auto get = [create]<class W>() -> BandWindow* { return create ? ui::form<W>() : ui::ifLoaded<W>(); };
    switch (b) {
    case Band::B6: return get.operator()<DXDisp6>();
    case Band::B10: return get.operator()<DXDisp10>();
    case Band::B12: return get.operator()<DXDisp12>();
    case Band::B15: return get.operator()<DXDisp15>();
    case Band::B17: return get.operator()<DXDisp17>();
    case Band::B20: return get.operator()<DXDisp20>();
    case Band::B30: return get.operator()<DXDisp30>();
    case Band::B40: return get.operator()<DXDisp40>();
    case Band::B80: return get.operator()<DXDisp80>();
    case Band::B160: return get.operator()<DXDisp160>();
    }
    return nullptr;
}
