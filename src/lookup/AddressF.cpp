#include "lookup/AddressF.h"

#include "contest/lookup/CallEntity.h"
#include "contest/lookup/Locator.h"
#include "contest/lookup/PrefixTable.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/PosFile.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/MainWindowState.h"
#include "lookup/CallbookFill.h"
#include "lookup/LookupControls.h"
#include "lookup/ZipTable.h"
#include "maps/MapState.h"
#include "maps/MapWindows.h"
#include "platform/comms/Callbook.h"
#include "platform/Convert.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/MouseCodes.h"
#include "ui/Pause.h"
#include "ui/Twips.h"

#include <QMenuBar>
#include <QMouseEvent>

using lookupui::place;

AddressF::AddressF()
{
    setObjectName(QStringLiteral("AddressF"));
    setWindowTitle(QStringLiteral("Address"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    auto* bar = new QMenuBar(this);
    font = bar->addAction(QStringLiteral("Font"));
    font->setObjectName(QStringLiteral("font"));
    menuHeight_ = ui::toTwips(bar->sizeHint().height());
    AllText = new QPlainTextEdit(this);
    AllText->setObjectName(QStringLiteral("AllText"));
    AllText->setAccessibleName(QStringLiteral("Address"));
    AllText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont big(QStringLiteral("Arial"));
    big.setPointSizeF(14.25);
    big.setBold(true);
    AllText->setFont(big);
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Close"));
    Front = lookupui::checkBox(this, "Front", QStringLiteral("F"));
    Text1 = lookupui::textBox(this, "Text1", QStringLiteral("Bearing"));
    Label2 = lookupui::label(this, "Label2", QStringLiteral("Bearing:"));
    Text2 = lookupui::textBox(this, "Text2", QStringLiteral("Distance"));
    Label3 = lookupui::label(this, "Label3", QStringLiteral("Distance:"));
    Command2 = lookupui::button(this, "Command2", QStringLiteral("Help"));
    const int top = menuHeight_;
    place(AllText, 15, top, 7575, 1215);
    place(Command1, 3000, top + 1200, 1455, 255);
    place(Front, 2400, top + 1200, 495, 275);
    place(Text1, 1080, top + 1200, 1095, 285);
    place(Label2, 480, top + 1200, 615, 255);
    place(Text2, 5400, top + 1200, 1095, 285);
    place(Label3, 4680, top + 1200, 735, 255);
    place(Command2, 6960, top + 1290, 675, 225);
    resize(ui::toPixels(7920), ui::toPixels(top + 1680));
    setTabOrder(AllText, Command1);
    setTabOrder(Command1, Front);
    setTabOrder(Front, Text1);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Command2);

    connect(AllText, &QPlainTextEdit::textChanged, this, &AddressF::AllText_Change);
    connect(Command1, &QPushButton::clicked, this, &AddressF::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &AddressF::Command2_Click);
    connect(Front, &ui::CheckBox::Click, this, &AddressF::Front_Click);
    connect(font, &QAction::triggered, this, &AddressF::font_Click);
    watched_ = {AllText->viewport(), Text1, Text2, Command1};
    for (QWidget* w : watched_)
        w->installEventFilter(this);
}

AddressF::~AddressF()
{
    for (QWidget* w : watched_)
        w->removeEventFilter(this);
}

// ---- Life cycle ----

void AddressF::Form_Load()
{
    if (ShuttingDown)
        return;
    try {
        posfile::Reader pos(QStringLiteral("AddressF.Pos"));
        if (posfile::placeByRuleA(*this, pos) && !pos.atEnd()) {
            Front->setValue(static_cast<int>(pos.number()));
            QFont f = this->QWidget::font();
            if (!pos.atEnd())
                f.setFamily(pos.text());
            if (!pos.atEnd())
                f.setPointSizeF(std::max(1.0, pos.number()));
            setFont(f);
            QFont a = AllText->font();
            if (!pos.atEnd())
                a.setFamily(pos.text());
            if (!pos.atEnd())
                a.setPointSizeF(std::max(1.0, pos.number()));
            AllText->setFont(a);
            if (!pos.atEnd())
                if (const double h = pos.number(); h > 0)
                    setHeight(static_cast<int>(h));
            if (!pos.atEnd())
                if (const double w = pos.number(); w > 0)
                    setWidth(static_cast<int>(w));
            SetWidth();
        }
    } catch (const std::exception&) {
        // What was read before a failing line stays applied.
    }
    if (Front->Value() == 1)
        Module1::SetTopMost(this, kTrue);
}

void AddressF::Form_Unload(int& cancel)
{
    (void)cancel;
    if (Visible() && Height() > 200) {
        const QFont f = QWidget::font();
        const QFont a = AllText->font();
        if (!posfile::write(QStringLiteral("AddressF.Pos"),
                            {posfile::singleText(Top()), posfile::singleText(Left()), posfile::wholeText(Front->Value()),
                             f.family(), posfile::singleText(f.pointSizeF()), a.family(),
                             posfile::singleText(a.pointSizeF()), posfile::singleText(Height()),
                             posfile::singleText(Width())})) {
            ui::msgBox(QStringLiteral("Error 49 Permission denied: AddressF.Pos"));
            return;
        }
    }
    lookupui::setMenuTick("QRZW", false);
}

void AddressF::UnloadMe() { ui::unload(this); }

void AddressF::Command1_Click() { ui::unload(this); }

void AddressF::SetWidth(const QString& text) { (void)text; }

void AddressF::Front_Click()
{
    if (Front->Value() == 1)
        Module1::SetTopMost(this, kTrue);
}

void AddressF::resizeEvent(QResizeEvent* event)
{
    ui::Form::resizeEvent(event);
    if (WindowState() != 0)
        return;
    if (Height() < 1500) {
        setHeight(1500);
        return;
    }
    // The address text takes what the bottom row leaves.
    const int h = Height();
    const int rowTop = h - 480;
    AllText->resize(std::max(1, ui::toPixels(Width() - 250)), AllText->height());
    if (h > 1250)
        AllText->resize(AllText->width(), std::max(1, ui::toPixels(rowTop - menuHeight_ + 15)));
    for (QWidget* w : std::initializer_list<QWidget*>{Command1, Front, Label2, Text1, Text2, Label3, Command2})
        w->move(w->x(), ui::toPixels(rowTop));
}

// ---- The look-up ----

QString AddressF::callOf(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u' ' || text[i] == u'\n' || text[i] == u'\r')
            return text.left(i);
    return QString();
}

void AddressF::AllText_Change() { FindPre(callOf(AllText->toPlainText())); }

QString AddressF::headingTo(double latitude, double longitudeWest)
{
    const double ownLatitude = conv::Val(OwnLatitude);
    const double ownLongitude = conv::Val(OwnLongitudeWest);
    if (ownLatitude == 0 || ownLongitude == 0) {
        lookupui::tell(lookupui::NoOwnPosition);
        return QString();
    }
    const locator::GreatCircle g = locator::greatCircle(ownLatitude, ownLongitude, latitude, longitudeWest);
    return g.heading ? QString::number(*g.heading, 'f', 2) : QString();
}

void AddressF::setTitleWhileShown(const QString& title)
{
    if (Module::IsFormVisible(this))
        setWindowTitle(title);
}

void AddressF::FindPre(const QString& call)
{
    if (AllText->toPlainText().contains(QLatin1String("Bearing")))
        return;
    // The zip code of the call-book record, when the call-book library is there.
    std::optional<ziptable::Place> zipPlace;
    if (CallbookReady) {
        if (QRZSearch(call, CallbookAnswer) > 0) {
            const int fieldLength = QRZField(101, CallbookAnswer);
            const QString line = CallbookAnswer.left(fieldLength).left(40).trimmed();
            const QString zip = callbookfill::zipOf(line);
            if (!zip.isEmpty())
                zipPlace = ziptable::placeOf(zip);
        }
    }
    Kestrion* main = ui::ifLoaded<Kestrion>();
    const prefix::CountryRecord* rec = nullptr;
    prefix::PrefixTable table;
    try {
        table.open(QStringLiteral("PREFIX.MDB"));
        rec = callentity::lookUp(table, call).rec;
    } catch (const platform::RuntimeError&) {
        // Without the country table only the zip code can place the station.
    }
    if (rec) {
        const QString latitude = QString::number(rec->Lat, 'g', 15);
        const QString longitude = QString::number(rec->Lng, 'g', 15);
        Text1->setText(headingTo(rec->Lat, rec->Lng));
        WorldMap* map = ui::form<WorldMap>();
        map->CalcBearing(latitude, longitude);
        setTitleWhileShown(rec->Name);
        if (main)
            main->DispCountry->setText(rec->Name);
        if (Module::IsFormVisible(map)) {
            map->CLRALL();
            MarkerIndex = 0;
            map->PutIt(rec->Entity + u' ' + rec->Name, latitude, longitude, MarkerIndex, 0);
            // The white path line from the own station to the marker.
            mapui::MapLine* path = map->Line2[1];
            path->setEnds(mapui::left(map->Shape12) + 60, mapui::top(map->Shape12) + 60,
                          mapui::left(map->Dot[0]) + 80, mapui::top(map->Dot[0]) + 80);
            path->setBorderWidth(2);
            path->setBorderColor(Qt::white);
            path->show();
        }
    } else if (zipPlace) {
        const double latitude = conv::Val(zipPlace->latitude.toString());
        const double longitude = -conv::Val(zipPlace->longitude.toString());
        Text1->setText(headingTo(latitude, longitude));
        ui::form<WorldMap>()->CalcBearing(latitude, longitude);
        setTitleWhileShown(QStringLiteral("NA"));
        if (main)
            main->DispCountry->setText(QStringLiteral("NA"));
    } else {
        Text1->clear();
        setTitleWhileShown(QString());
    }
}

// ---- Font, help and speech ----

void AddressF::font_Click()
{
    lookupui::waitForSettingsRewrite();
    SpeechEcho(QStringLiteral("Display Fonts"));
    const QFont now = QWidget::font();
    const ui::FontChoice chosen = ui::fontDialog({now.family(), now.pointSizeF(), now.bold()});
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(AllText)}) {
        QFont f = w->font();
        f.setFamily(chosen.name);
        if (chosen.size > 0)
            f.setPointSizeF(chosen.size);
        w->setFont(f);
    }
    SetWidth();
}

void AddressF::Command2_Click()
{
    ui::msgBox(
        QStringLiteral("This screen will display Address infromation that was retreived from ")
        + QStringLiteral("www.qrz.com") + QStringLiteral(". In order to use the screen you need to establish ")
        + QStringLiteral("an XML account with QRZ. After that is done go into Setup then Config then QRZ setup and "
                         "complete the QRZ setup ")
        + QStringLiteral("screen. To tell QVK to retrieve QRZ information select the 'Use QRZ DB' checkbox on the "
                         "'Functions' Tab. The ")
        + QStringLiteral("screen is very handy in Contests such as Field Day. The QRZ infromation will display the STATE "
                         "so that you can ")
        + QStringLiteral("verify you have copied the correct information."));
}

void AddressF::echoBox(QWidget* box, const QString& text)
{
    box->setEnabled(false);
    SpeechEcho(text);
    ui::PauseWithEvents(1);
    box->setEnabled(true);
    box->setFocus();
}

void AddressF::Control_MouseDown(const QString& control, int button)
{
    if (button != 2 || !SpeechOn)
        return;
    if (control == QLatin1String("AllText"))
        echoBox(AllText, AllText->toPlainText());
    else if (control == QLatin1String("Text1"))
        echoBox(Text1, QStringLiteral("Bearing = ") + Text1->text());
    else if (control == QLatin1String("Text2"))
        echoBox(Text2, QStringLiteral("Distance = ") + Text2->text());
    else if (control == QLatin1String("Command1"))
        SpeechEcho(QStringLiteral("Close"));
}

bool AddressF::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const QString name = watched == AllText->viewport() ? QStringLiteral("AllText") : watched->objectName();
        Control_MouseDown(name, ui::buttonCode(static_cast<QMouseEvent*>(event)->button()));
    }
    return ui::Form::eventFilter(watched, event);
}
