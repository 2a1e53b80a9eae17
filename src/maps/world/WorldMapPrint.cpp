// The world map's option column, which slides aside for plots and out of
// view for printing, and the print of the window.
#include "maps/world/WorldMap.h"

#include "core/PLWaitx.h"
#include "core/startup/StationSettings.h"
#include "platform/Errors.h"
#include "platform/Printing.h"
#include "ui/Pause.h"
#include "ui/Dialogs.h"
#include "ui/PictureBox.h"

#include <vector>

// ---- The option column ----

void WorldMap::MoveLft(const QString& where)
{
    // The column hangs on the left edge of Image1, 1730 twips to its left for a plot and 3000 for
    // a print. With Image1 at 1000 that gives -730 and -2000.
    const double offset = where == QLatin1String("HIDE") ? 3000 : 1730;
    // The order matters: QSLED is placed from the picture, Needed from QSLED and the rest from
    // Needed. A box placed ahead of its anchor would take the anchor's old position.
    mapui::setLeft(QSLED, mapui::left(Image1) - offset);
    mapui::setLeft(LastOneOnly, mapui::left(QSLED));
    mapui::setLeft(Needed, mapui::left(QSLED));
    // With Needed at 120 and 1000 twips wide, Text1 goes to 500 + 120 + 600 = 1220.
    mapui::setLeft(Text1, mapui::width(Needed) / 2 + mapui::left(Needed) + 600);
    for (QWidget* w : {static_cast<QWidget*>(Check1[0]), static_cast<QWidget*>(Check1[2]),
                       static_cast<QWidget*>(Check1[1]), static_cast<QWidget*>(ShowAll),
                       static_cast<QWidget*>(AllPref), static_cast<QWidget*>(ShowBand), static_cast<QWidget*>(ShowIt),
                       static_cast<QWidget*>(CQ), static_cast<QWidget*>(ITU), static_cast<QWidget*>(ShowG)})
        mapui::setLeft(w, mapui::left(Needed));
    mapui::setLeft(Have, mapui::left(Needed) + mapui::width(Needed));
}

void WorldMap::MoveRgt()
{
    // columnAside compares with this same 120. If one of the two changed without the other, the
    // column would count as aside for good and be moved again at each pointer move.
    mapui::setLeft(QSLED, 120);
    mapui::setLeft(Needed, mapui::left(QSLED));
    mapui::setLeft(LastOneOnly, mapui::left(QSLED));
    mapui::setLeft(ShowAll, mapui::left(Needed));
    mapui::setLeft(Text1, mapui::width(Needed) / 2 + mapui::left(Needed) + 600);
    for (QWidget* w : {static_cast<QWidget*>(Check1[0]), static_cast<QWidget*>(Check1[2]),
                       static_cast<QWidget*>(Check1[1]), static_cast<QWidget*>(AllPref),
                       static_cast<QWidget*>(ShowBand), static_cast<QWidget*>(ShowIt), static_cast<QWidget*>(CQ),
                       static_cast<QWidget*>(ITU), static_cast<QWidget*>(ShowG)})
        mapui::setLeft(w, mapui::left(Needed));
    mapui::setLeft(Have, mapui::left(Needed) + mapui::width(Needed));
}

namespace {
// The column is home while the QSL box stands at 120 twips.
bool columnAside(const QWidget* qsl) { return mapui::left(qsl) != 120; }
} // namespace

void WorldMap::QSLED_MouseMove()
{
    if (DisplayPrompts)
        QSLED->setToolTip(QStringLiteral("Display only contacts that have sent a QSL card"));
    if (columnAside(QSLED))
        MoveRgt();
}

namespace {
// Shared by the option boxes: the pointer over a box brings the column back whether or not prompts
// are on. The move is made just when the column is aside, since pointer moves come in quick
// succession.
void tipAndHome(WorldMap* map, QWidget* box, const char* tip)
{
    if (DisplayPrompts)
        box->setToolTip(QString::fromLatin1(tip));
    if (columnAside(map->QSLED))
        map->MoveRgt();
}
} // namespace

void WorldMap::Needed_MouseMove() { tipAndHome(this, Needed, "Display only contacts that are needed"); }
void WorldMap::ShowBand_MouseMove() { tipAndHome(this, ShowBand, "Show band when you click on the contact"); }
void WorldMap::CQ_MouseMove() { tipAndHome(this, CQ, "Show the CQ zone when you click on the contact"); }
void WorldMap::ITU_MouseMove() { tipAndHome(this, ITU, "Show the ITU zone when you click on the contact"); }
void WorldMap::ShowG_MouseMove() { tipAndHome(this, ShowG, "Display grid contacts"); }

void WorldMap::AllPref_MouseMove()
{
    tipAndHome(this, AllPref, "Display All prefixes");
}

void WorldMap::ShowIt_MouseMove()
{
    tipAndHome(this, ShowIt, "Show the name when you click on the contact");
}

void WorldMap::ShowAll_MouseDown(int)
{
    if (columnAside(QSLED))
        MoveRgt();
}

// ---- Printing ----

void WorldMap::Command9_Click()
{
    // The column has to leave the view before the capture, as CaptureForm takes the window as it
    // stands.
    MoveLft(QStringLiteral("HIDE"));
    // The buttons go for the picture and come back as they were.
    std::vector<QWidget*> shown;
    for (QWidget* w : {static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command2),
                       static_cast<QWidget*>(Command3), static_cast<QWidget*>(Command4),
                       static_cast<QWidget*>(Command5), static_cast<QWidget*>(Command6),
                       static_cast<QWidget*>(Command7), static_cast<QWidget*>(Command8),
                       static_cast<QWidget*>(Command9), static_cast<QWidget*>(ShowGray),
                       static_cast<QWidget*>(NumRecs), static_cast<QWidget*>(Label12)}) {
        // Controls hidden beforehand stay out of the list, so the restore at the end does not
        // bring them up.
        if (w->isHidden())
            continue;
        shown.push_back(w);
        w->hide();
        ui::DoEvents();
    }
    // The grab in CaptureForm renders the map widget itself and not the screen, so a separate wait
    // window lying over the map does not get into the picture.
    PLWaitx* wait = ui::form<PLWaitx>();
    wait->Show();
    wait->setTop(Top() + 7050);
    ui::DoEvents();
    // The restore below relies on this call returning. A platform::RuntimeError from the capture
    // or the print is caught in PrintAll or PrintPicture, so the buttons come back after a failure
    // too.
    PrintAll();
    ui::unload<PLWaitx>();
    MoveRgt();
    for (QWidget* w : shown)
        w->show();
    // Step mode's button comes up after a print, hidden before or not: on
    // top of the option column (its place of design is the column's last
    // box), over the open Pacific of the picture.
    mapui::place(Command1, 135, 3630, 1530, 270);
    Command1->show();
    Command1->raise();
}

void WorldMap::PrintAll()
{
    // Without a picture the window comes back as it was.
    QImage picture;
    try {
        picture = CaptureForm(this).toImage();
        Picture2->setPicture(picture);
    } catch (const platform::RuntimeError&) {
        return;
    }
    // Picture2 takes on the window's size, while the print is made from the local image.
    mapui::setWidth(Picture2, Width());
    mapui::setHeight(Picture2, Height());
    PrintPicture(picture, Width(), Height(), QStringLiteral("World Map"));
}

// Sizes are in twips, 1440 to the inch, so a window 14400 wide stands for 10 inches. A
// platform::RuntimeError ends in a message box and does not reach the caller.
void WorldMap::PrintPicture(const QImage& picture, double widthTwips, double heightTwips, const QString& name)
{
    try {
        platform::printOrOfferPdf(name, [&] { platform::printImage(picture, widthTwips, heightTwips); });
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(QStringLiteral("The ") + name + QStringLiteral(" could not be printed: ") + e.description(),
                   ui::vbExclamation);
    }
}

QPixmap WorldMap::CaptureForm(QWidget* window)
{
    // A window that is null, not visible or renders to nothing ends in the same exception, so the
    // caller has one case to catch and a returned pixmap is not null.
    if (window == nullptr || !window->isVisible())
        throw platform::RuntimeError(platform::err::InvalidPicture, QStringLiteral("Invalid picture"));
    QPixmap picture = window->grab();
    if (picture.isNull())
        throw platform::RuntimeError(platform::err::InvalidPicture, QStringLiteral("Invalid picture"));
    return picture;
}
