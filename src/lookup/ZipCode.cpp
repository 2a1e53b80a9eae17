#include "lookup/ZipCode.h"

#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "lookup/LookupControls.h"
#include "platform/Files.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/MouseCodes.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

constexpr const char* kLocked = "Unlock Data";
const QString kZipDb = QStringLiteral("ZIPCODE.MDB");

} // namespace

ZipCode::ZipCode()
{
    setObjectName(QStringLiteral("ZipCode"));
    setWindowTitle(QStringLiteral("ZipCode"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    auto* grid = new QGridLayout(this);
    int row = 0;
    const auto field = [&](const char* name, const QString& caption, int column = 0) {
        QLineEdit* box = lookupui::textBox(this, name, caption.trimmed());
        QLabel* l = lookupui::label(this, (QByteArray(name) + "Label").constData(), caption);
        l->setBuddy(box);
        grid->addWidget(l, row, column);
        grid->addWidget(box, row, column + 1);
        return box;
    };
    Zip = field("Zip", QStringLiteral("Zip Code:"));
    ZipSearch = field("ZipSearch", QStringLiteral("Search for Zip Code:"), 2);
    ++row;
    Text1 = field("Text1", QStringLiteral("City:"));
    SearchCity = field("SearchCity", QStringLiteral(" Search City Begins:"), 2);
    ++row;
    ST = field("ST", QStringLiteral("State:"));
    SearchCounty = field("SearchCounty", QStringLiteral(" Search County Begins:"), 2);
    ++row;
    area = field("area", QStringLiteral("Area:"));
    Label12 = lookupui::label(this, "Label12",
                              QStringLiteral("This table is used to find the County and Grid of a contact. Because of "
                                             "the size of the table it is provided as an optional download from the "
                                             "QVK website."));
    Label12->setWordWrap(true);
    grid->addWidget(Label12, row, 2, 4, 2);
    ++row;
    County = field("County", QStringLiteral("County:"));
    ++row;
    Text4 = field("Text4", QStringLiteral("County Abbrev:"));
    ++row;
    lat = field("lat", QStringLiteral(" Latitude:"));
    ++row;
    lon = field("lon", QStringLiteral("   Longitude:"));
    ++row;
    Timezone = field("Timezone", QStringLiteral(" Time Zone:"));
    ++row;
    Text2 = field("Text2", QStringLiteral("Daylight Savings:"));
    Command2 = lookupui::button(this, "Command2", QString::fromLatin1(kLocked));
    grid->addWidget(Command2, row, 2);
    ++row;
    auto* buttons = new QHBoxLayout;
    Save = lookupui::button(this, "Save", QStringLiteral("Save"));
    Search = lookupui::button(this, "Search", QStringLiteral("Search"));
    Command3 = lookupui::button(this, "Command3", QStringLiteral("Delete"));
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Close"));
    Data1 = new DataControl(QStringLiteral("Data1"), this);
    Data1->setObjectName(QStringLiteral("Data1"));
    for (QWidget* w : {static_cast<QWidget*>(Save), static_cast<QWidget*>(Search), static_cast<QWidget*>(Command3),
                       static_cast<QWidget*>(Command1), static_cast<QWidget*>(Data1)})
        buttons->addWidget(w);
    grid->addLayout(buttons, row, 0, 1, 4);

    Data1->setDatabaseName(kZipDb);
    for (auto [box, name] : {std::pair{Zip, "zip"}, {Text1, "city"}, {ST, "state"}, {lat, "latitude"},
                             {lon, "longitude"}, {area, "area"}, {County, "county"}, {Text4, "Abbrev"},
                             {Timezone, "timezone"}, {Text2, "daylightsave"}})
        Data1->bind(box, QString::fromLatin1(name));
    connect(Command1, &QPushButton::clicked, this, &ZipCode::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &ZipCode::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &ZipCode::Command3_Click);
    connect(Save, &QPushButton::clicked, this, &ZipCode::Save_Click);
    connect(Search, &QPushButton::clicked, this, &ZipCode::Search_Click);
    watched_ = {Zip, Text1, ST, County, area, lat, lon, Timezone, Text2, ZipSearch, SearchCity, SearchCounty,
                Command1, Command3, Save, Search};
    for (QWidget* w : watched_)
        w->installEventFilter(this);
}

ZipCode::~ZipCode()
{
    for (QWidget* w : watched_)
        w->removeEventFilter(this);
}

std::vector<QLineEdit*> ZipCode::lockable() const { return {Zip, Text1, ST, area, County, lat, lon, Timezone, Text2}; }

bool ZipCode::locked() const { return Command2->text() == QLatin1String(kLocked); }

void ZipCode::Form_Load()
{
    if (ShuttingDown)
        return;
    Module1::SetTopMost(this, kTrue);
    lookupui::setMenuTick("ZipCT", true);
    for (QLineEdit* box : lockable())
        box->setReadOnly(true);
    if (!platform::existsNoCase(kZipDb) && !MissingTold) {
        MissingTold = true;
        ui::msgBox(QStringLiteral(
            "It doesn't appear you have downloaded ZIPCODE.ZIP from the website and unzipped the contents. Once you "
            "have done that then QVK will do a lookup for the County and Grid when USE QRZ is selected."));
    }
    Data1->setRecordSource(QStringLiteral("SELECT * FROM zipcode"));
    try {
        Data1->Refresh();
    } catch (const platform::RuntimeError&) {
        Data1->Caption->setText(QStringLiteral("ZIPCODE.MDB missing"));
    }
}

void ZipCode::Form_Unload(int& cancel)
{
    (void)cancel;
    Data1->close();
    lookupui::setMenuTick("ZipCT", false);
}

void ZipCode::UnloadMe() { ui::unload(this); }

void ZipCode::Command1_Click() { ui::unload(this); }

void ZipCode::Command2_Click()
{
    const bool lock = !locked();
    for (QLineEdit* box : lockable())
        box->setReadOnly(lock);
    Command2->setText(lock ? QString::fromLatin1(kLocked) : QStringLiteral("Lock Data"));
    Command2->setAccessibleName(Command2->text());
}

void ZipCode::ClearScreen(const QString&)
{
    for (QLineEdit* box : lockable())
        box->clear();
}

void ZipCode::Save_Click()
{
    if (locked()) {
        ui::msgBox(QStringLiteral("Can not save. Data is locked"));
        return;
    }
    for (QLineEdit* box : {Text1, ST, County, Text2})
        box->setText(box->text().toUpper());
    // Without a current record (after a search that found nothing, or a
    // delete) the boxes make a new one.
    if (!Data1->hasRecord()) {
        CreateRec();
        return;
    }
    try {
        for (QLineEdit* box : lockable())
            Data1->markChanged(box);
        Data1->writeBack();
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(QStringLiteral("Error ") + e.description());
    }
}

void ZipCode::Command3_Click()
{
    Data1->deleteShown(locked(), [this] { ClearScreen(); }, QStringLiteral("Error Deleting Record."));
}

void ZipCode::FindIt(const QString&)
{
    if (!ZipSearch->text().isEmpty())
        Data1->setRecordSource(QStringLiteral("SELECT * FROM zipcode WHERE zip = ?"), {ZipSearch->text()});
    if (!SearchCity->text().isEmpty())
        Data1->setRecordSource(QStringLiteral("SELECT * FROM zipcode WHERE City >= ? ORDER BY City"),
                               {SearchCity->text()});
    if (!SearchCounty->text().isEmpty())
        Data1->setRecordSource(QStringLiteral("SELECT * FROM zipcode WHERE County >= ? ORDER BY County"),
                               {SearchCounty->text()});
    try {
        Data1->Refresh();
    } catch (const platform::RuntimeError&) {
        // A table that cannot be read shows no record.
    }
    for (QLineEdit* box : {ZipSearch, SearchCity, SearchCounty})
        box->clear();
    if (Zip->text().isEmpty())
        ClearScreen();
}

void ZipCode::CreateRec(const QString& text)
{
    const auto cut = [](QLineEdit* box, int most, bool upper) {
        const QString t = box->text().trimmed().left(most);
        return upper ? t.toUpper() : t;
    };
    try {
        platform::Database db(platform::resolveCase(kZipDb));
        db.execute(QStringLiteral("INSERT INTO zipcode (zip, city, state, latitude, longitude, area, county, Abbrev, "
                                  "timezone, daylightsave) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                   {cut(Zip, 5, true), cut(Text1, 30, true), cut(ST, 2, true), lat->text(), lon->text(),
                    cut(area, 10, false), cut(County, 30, true), cut(Text4, 30, true), Timezone->text(),
                    cut(Text2, 3, true)});
        db.close();
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(QStringLiteral("The record could not be added: ") + e.description());
        return;
    }
    FindIt(text);
}

void ZipCode::Search_Click() { FindIt(); }

void ZipCode::SearchBox_KeyDown(int keyCode)
{
    if (keyCode == 13)
        FindIt();
}

void ZipCode::Control_MouseDown(const QString& control, int button)
{
    if (button != 2 || !SpeechOn)
        return;
    struct Echo
    {
        const char* control;
        const char* spoken;
        bool silentWhenEmpty;
    };
    static const Echo echoes[] = {{"Zip", "Zip Code = ", false},          {"Text1", "City = ", false},
                                  {"ST", "State = ", false},              {"County", "County = ", false},
                                  {"area", "Area = ", false},             {"lat", "Latitude = ", false},
                                  {"lon", "Longitude = ", false},         {"Timezone", "Time zone = ", false},
                                  {"Text2", "Daylight Savings = ", false}, {"ZipSearch", "Search for Zip = ", true},
                                  {"SearchCity", "Search for City = ", true},
                                  {"SearchCounty", "Search for County = ", true},
                                  {"Command1", "Close", false},           {"Command3", "Delete", false},
                                  {"Save", "Save", false},                {"Search", "Search", false}};
    const auto* box = findChild<QLineEdit*>(control);
    const QString text = box ? box->text() : QString();
    for (const Echo& e : echoes)
        if (control == QLatin1String(e.control)) {
            if (e.silentWhenEmpty && text.isEmpty())
                return;
            SpeechEcho(QString::fromLatin1(e.spoken) + text);
            return;
        }
}

bool ZipCode::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        Control_MouseDown(watched->objectName(), ui::buttonCode(static_cast<QMouseEvent*>(event)->button()));
    } else if (event->type() == QEvent::KeyPress
               && (watched == ZipSearch || watched == SearchCity || watched == SearchCounty)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            SearchBox_KeyDown(13);
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}
