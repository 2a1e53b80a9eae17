// The country window: its controls, lock, search, save, add, delete and
// empty-table operations, keyboard, speech echo and tool tips, and its life
// cycle. The import is in CountryImport.cpp, the position look-up and the
// bearing in CountryPosition.cpp.
#include "lookup/CountryF.h"

#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/PosFile.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "core/ControlEcho.h"
#include "lookup/LookupControls.h"
#include "maps/MapState.h"
#include "maps/MapWindows.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/MouseCodes.h"
#include "ui/Twips.h"

#include <QKeyEvent>
#include <QMouseEvent>

using lookupui::place;

namespace {

// What a box holding a number of the country record may hold: nothing, or
// a number within its range (whole where the field counts something). The
// message tells the operator; empty when the text may be stored.
struct NumberRule
{
    const char* what;
    double least;
    double most;
    bool whole;
};

// Blank text passes, so a number may be left out. Both the check on leaving a box and the checks
// before saving come here, so they agree on what is allowed.
QString numberProblem(const NumberRule& rule, const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    const double v = t.toDouble(&ok);
    // The range is tested before the cast, which keeps the conversion to long long within what
    // that type can hold. For the CQ zone "14" and "14.0" pass, "14.5" fails as not whole and "41"
    // fails the range.
    if (ok && v >= rule.least && v <= rule.most && (!rule.whole || v == static_cast<long long>(v)))
        return {};
    return QStringLiteral("The %1 must be a %2 from %3 to %4.")
        .arg(QLatin1String(rule.what), rule.whole ? QStringLiteral("whole number") : QStringLiteral("number"))
        .arg(rule.least)
        .arg(rule.most);
}

// buildControls keeps pointers to these three rules inside its handlers, so they must live as long
// as the window does; at namespace scope they do.
const NumberRule kCqZone{"CQ zone", 1, 40, true};
const NumberRule kItuZone{"ITU zone", 1, 90, true};
const NumberRule kArrlCode{"ARRL entity code", 0, 999, true};


// Each caption names what the next click does, not the present state: a locked window shows
// "Unlock Data". locked() compares the button with this very text.
constexpr const char* kLocked = "Unlock Data";
constexpr const char* kUnlocked = "Lock Data";
const QString kPrefixDb = QStringLiteral("PREFIX.MDB");
const QString kAllRecords = QStringLiteral("SELECT * FROM Country");

// A box with the label that stands to its left.
QLineEdit* boxWithLabel(QWidget* parent, const char* name, const QString& label, int labelLeft, int left, int top,
                        int width)
{
    QLabel* l = lookupui::label(parent, (QByteArray(name) + "Label").constData(), label);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label ends 60 units short of its box: a label at 0 with its box at 1080 is 1020 wide.
    place(l, labelLeft, top, left - labelLeft - 60, 255);
    QLineEdit* box = lookupui::textBox(parent, name, label.trimmed());
    place(box, left, top, width, 285);
    return box;
}

} // namespace

CountryF::CountryF()
{
    setObjectName(QStringLiteral("CountryF"));
    setWindowTitle(QStringLiteral("Country"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    buildControls();
}

CountryF::~CountryF()
{
    // The child controls are destroyed by the QWidget base, after this class's own part has gone.
    // Taking the filter off first keeps their last events from reaching eventFilter on a
    // half-destroyed window.
    for (QWidget* w : watched_)
        w->removeEventFilter(this);
}

// Runs once, from the constructor. The controls come first, because the tab order, the bindings,
// the connections and the event filters below all take their pointers. The object names given here
// matter too: the speech echo and the tool tips recognise a control by them.
void CountryF::buildControls()
{
    SearchPrefix = boxWithLabel(this, "SearchPrefix", QStringLiteral("Search Prefix:"), 0, 1080, 360, 735);
    SearchName = boxWithLabel(this, "SearchName", QStringLiteral("  Search Name Begins:"), 1860, 3600, 360, 3135);
    Prex = boxWithLabel(this, "Prex", QStringLiteral(" Prefix:"), 0, 1080, 720, 735);
    Cntry = boxWithLabel(this, "Cntry", QStringLiteral(" Name:"), 1860, 3600, 705, 3135);
    Text5 = boxWithLabel(this, "Text5", QStringLiteral("   ITU Zone:"), 0, 1080, 1080, 735);
    Ent = boxWithLabel(this, "Ent", QStringLiteral(" Country:"), 1860, 3600, 1080, 615);
    CQZ = boxWithLabel(this, "CQZ", QStringLiteral(" CQ Zone:"), 0, 1080, 1440, 735);
    Cont = boxWithLabel(this, "Cont", QStringLiteral("Cont:"), 1860, 3600, 1440, 615);
    Text6 = boxWithLabel(this, "Text6", QStringLiteral("ARRL/ADIF:"), 4260, 5400, 1440, 615);
    Text1 = boxWithLabel(this, "Text1", QStringLiteral("Latitude:"), 0, 1080, 1815, 735);
    Text3 = boxWithLabel(this, "Text3", QStringLiteral("Heading:"), 2520, 3600, 1800, 1215);
    Text7 = boxWithLabel(this, "Text7", QStringLiteral("   Longitude:"), 0, 1080, 2160, 735);
    Text4 = boxWithLabel(this, "Text4", QStringLiteral("Distance"), 2520, 3600, 2160, 1215);
    // The longitude has two boxes. This hidden one is bound to the field Lng and holds the stored
    // sign; Text7 has no binding and shows the same value with the sign turned. Text2_Change and
    // Text7_LostFocus keep the two in step.
    Text2 = lookupui::textBox(this, "Text2", QStringLiteral("Stored longitude"));
    Text2->hide();
    Label7 = lookupui::label(this, "Label7", QString());
    place(Label7, 1920, 1800, 615, 255);
    Label8 = lookupui::label(this, "Label8", QString());
    place(Label8, 1920, 2160, 615, 255);
    Data1 = new DataControl(QStringLiteral("Data1"), this);
    Data1->setObjectName(QStringLiteral("Data1"));
    place(Data1, 4440, 1080, 1215, 345);
    Front = lookupui::checkBox(this, "Front", QStringLiteral("F"));
    place(Front, 6240, 1440, 495, 255);
    Command7 = lookupui::button(this, "Command7", QString::fromLatin1(kLocked));
    place(Command7, 5040, 2040, 1455, 375);
    Command2 = lookupui::button(this, "Command2", QStringLiteral("Save"));
    place(Command2, 120, 2760, 1215, 255);
    Command6 = lookupui::button(this, "Command6", QStringLiteral("Search"));
    place(Command6, 1470, 2745, 975, 255);
    Command3 = lookupui::button(this, "Command3", QStringLiteral("Delete"));
    place(Command3, 2625, 2760, 975, 255);
    Command4 = lookupui::button(this, "Command4", QStringLiteral("Import"));
    place(Command4, 3735, 2745, 855, 255);
    Command8 = lookupui::button(this, "Command8", QStringLiteral("Help"));
    place(Command8, 4710, 2760, 855, 255);
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Close"));
    place(Command1, 5760, 2760, 975, 255);
    Label16 = lookupui::label(this, "Label16", QStringLiteral("Importing Please Wait"));
    Label16->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    place(Label16, 4440, 1800, 2295, 255);
    Label16->hide();
    resize(ui::toPixels(6810), ui::toPixels(3195));

    // The keyboard order of the window.
    const std::vector<QWidget*> order{SearchPrefix, Prex, Cntry, Command1, CQZ, Cont, Text1, Text3, Text4,
                                      Command2, Command3, Command4, Command6, Text5, Ent, Text6, Text7,
                                      SearchName, Command7, Front, Command8};
    // Each call links one pair only, so the pairs must be set from first to last to form a single
    // chain.
    for (size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    Data1->setDatabaseName(kPrefixDb);
    // The continent box writes both continent fields and shows MulAbrev.
    for (auto [box, field] : {std::pair{Prex, "Prefix"}, {Cntry, "Name"}, {Text5, "ITUzone"}, {Ent, "Entity"},
                              {CQZ, "CQZone"}, {Cont, "CONT"}, {Cont, "MulAbrev"}, {Text6, "ARRL"}, {Text1, "Lat"},
                              {Text3, "Heading"}, {Text4, "Distance"}, {Text2, "Lng"}})
        Data1->bind(box, QString::fromLatin1(field));
    // The zones and the entity code are numbers: a box that holds anything
    // else is told of as it is left, and never written into the table.
    for (const auto& checked : {std::pair{CQZ, &kCqZone}, {Text5, &kItuZone}, {Text6, &kArrlCode}}) {
        // Named copies: clang does not capture structured bindings.
        QLineEdit* box = checked.first;
        // Points at a rule with static lifetime, so the handlers below may capture the pointer by
        // value and use it long after this loop has ended.
        const auto* rule = checked.second;
        Data1->check(box, [rule](const QString& text) { return numberProblem(*rule, text); });
        // editingFinished comes with Enter as well as with the loss of focus. A bad value brings
        // the focus back with the text selected, so that typing replaces it.
        connect(box, &QLineEdit::editingFinished, this, [box, rule] {
            if (const QString why = numberProblem(*rule, box->text()); !why.isEmpty()) {
                lookupui::tell(why);
                box->setFocus();
                box->selectAll();
            }
        });
    }
    connect(Data1, &DataControl::Reposition, this, &CountryF::Data1_Reposition);
    connect(Command1, &QPushButton::clicked, this, &CountryF::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &CountryF::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &CountryF::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &CountryF::Command4_Click);
    connect(Command6, &QPushButton::clicked, this, &CountryF::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &CountryF::Command7_Click);
    connect(Command8, &QPushButton::clicked, this, &CountryF::Command8_Click);
    connect(Front, &ui::CheckBox::Click, this, &CountryF::Front_Click);
    // textChanged also fires when code sets the text, not just when the operator types, so
    // Prex_Change and Text2_Change run as well when a box is filled from a record or cleared.
    connect(Prex, &QLineEdit::textChanged, this, &CountryF::Prex_Change);
    connect(Text2, &QLineEdit::textChanged, this, &CountryF::Text2_Change);
    connect(Text7, &QLineEdit::editingFinished, this, &CountryF::Text7_LostFocus);
    connect(Cntry, &QLineEdit::editingFinished, this, &CountryF::Cntry_LostFocus);
    connect(Cont, &QLineEdit::editingFinished, this, &CountryF::Cont_LostFocus);
    watched_ = {SearchPrefix, SearchName, Prex, Cntry, Ent, Cont, CQZ, Text5, Text6, Text1, Text7, Text3, Text4,
                Command1, Command2, Command3, Command4, Command6, Command7};
    for (QWidget* w : watched_) {
        w->installEventFilter(this);
        // Without mouse tracking Qt reports moves only while a button is held, and the tool tip
        // handler would miss the pointer gliding over a control.
        w->setMouseTracking(true);
    }
}

// The boxes that the lock covers. The two search boxes are left out so that searching works while
// the data is locked, and the longitude is represented by the visible Text7.
std::vector<QLineEdit*> CountryF::recordBoxes() const
{
    return {Prex, Cntry, Text5, Ent, CQZ, Cont, Text6, Text1, Text7, Text3, Text4};
}

// The lock has no variable of its own: the caption of Command7 is the state. Setting that caption
// anywhere but in setLocked would change the lock without changing the boxes.
bool CountryF::locked() const { return Command7->text() == QLatin1String(kLocked); }

void CountryF::setLocked(bool on)
{
    // Read-only rather than disabled: the operator can still select and copy from a locked box,
    // and it can still take the focus.
    for (QLineEdit* box : recordBoxes())
        box->setReadOnly(on);
    Command7->setText(QString::fromLatin1(on ? kLocked : kUnlocked));
    Command7->setAccessibleName(Command7->text());
}

// ---- Life cycle ----

void CountryF::Form_Load()
{
    if (ShuttingDown)
        return;
    // The position file is a convenience. Any standard exception while reading it is dropped, and
    // loading goes on with the placement reached so far.
    try {
        posfile::Reader pos(QStringLiteral("CountryF.Pos"));
        // Form_Unload writes top, left and the Front tick in that order, and they must be read
        // back the same way. The end test lets a file that stops after the position leave the tick
        // alone.
        if (posfile::placeByRuleA(*this, pos) && !pos.atEnd()) {
            Front->setValue(static_cast<int>(pos.number()));
        }
    } catch (const std::exception&) {
    }
    if (Front->Value() == 1)
        Module1::SetTopMost(this, kTrue);
    Data1->setRecordSource(kAllRecords);
    try {
        Data1->Refresh();
    } catch (const platform::RuntimeError&) {
        // Without its database the window shows empty boxes.
        Data1->Caption->setText(QStringLiteral("PREFIX.MDB missing"));
    }
    // The boxes are built writable under a caption that already says locked; this call makes the
    // two agree, and it also runs when the database could not be read.
    setLocked(true);
    SearchPrefix->setFocus();
}

void CountryF::Form_Activate()
{
    // Activation happens again and again, each time the operator returns to this window, so an
    // open map must end the work here.
    if (WorldMapOpen)
        return;
    lookupui::setMenuTick("Display_Map", true);
    WorldMap* map = ui::form<WorldMap>();
    // Shown without taking the focus from the search the operator types in,
    // the map counts as open as it would after its own activation.
    const bool active = isActiveWindow();
    map->setAttribute(Qt::WA_ShowWithoutActivating, true);
    map->Show();
    // The attribute is cleared at once so that it affects only this one showing of the map.
    map->setAttribute(Qt::WA_ShowWithoutActivating, false);
    map->Form_Activate();
    // A desktop that activates every window it shows hands the focus back.
    if (active)
        activateWindow();
}

void CountryF::Form_Unload(int& cancel)
{
    // The import unloads the window itself when it has finished.
    if (ImportRunning && !ShuttingDown) {
        // A cancelled unload leaves the position file, the data control and the menu tick
        // untouched, so the running import keeps its window. Program shutdown is not held up by
        // this.
        cancel = 1;
        return;
    }
    if (posfile::passesWriteTest(*this))
        posfile::write(QStringLiteral("CountryF.Pos"),
                       {posfile::singleText(Top()), posfile::singleText(Left()), posfile::wholeText(Front->Value())});
    Data1->close();
    lookupui::setMenuTick("country", false);
}

void CountryF::UnloadMe() { ui::unload(this); }

void CountryF::Command1_Click() { ui::unload(this); }

void CountryF::Front_Click()
{
    if (Front->Value() == 1)
        Module1::SetTopMost(this, kTrue);
}

// ---- Showing a record ----

QString CountryF::flipLongitude(const QString& text)
{
    if (text.contains(u'-'))
        return text.mid(1, 5);
    return u'-' + text.trimmed();
}

// Runs on the data control's Reposition signal and sets the hemisphere labels from the signs.
// Stored longitudes count west as positive, so a negative one is east, while a negative latitude
// is south.
void CountryF::Data1_Reposition()
{
    Label7->setText(QStringLiteral("Deg N"));
    Label8->setText(QStringLiteral("Deg W"));
    if (conv::Val(Text1->text()) < 0)
        Label7->setText(QStringLiteral("Deg S"));
    if (conv::Val(Text2->text()) < 0)
        Label8->setText(QStringLiteral("Deg E"));
    // Brings a west longitude beyond 180 into range: 200 west becomes -160, that is 160 east.
    // Setting Text2 also runs Text2_Change, so Text7 then shows "160". The label is set directly,
    // because the sign test above saw the old value.
    if (conv::Val(Text2->text()) > 180) {
        Text2->setText(QString::number(conv::Val(Text2->text()) - 360, 'g', 15));
        Label8->setText(QStringLiteral("Deg E"));
    }
}

void CountryF::Prex_Change() { SearchPrefix->clear(); }

void CountryF::Text2_Change()
{
    // Holds back Text7's signals while it merely follows Text2, so the copy does not look like an
    // edit.
    const QSignalBlocker quiet(Text7);
    Text7->setText(flipLongitude(Text2->text()));
}

void CountryF::Text7_LostFocus()
{
    const QString stored = flipLongitude(Text7->text());
    // Leaving the box without an edit should not mark the record: "75.25" shown over a stored
    // "-75.25" turns back into the same text and ends here.
    if (stored == Text2->text())
        return;
    Text2->setText(stored);
    // The operator typed in Text7, but the field Lng hangs on Text2, so Text2 is the box to mark.
    Data1->markChanged(Text2);
}

// Names are put in capitals here just as FindIt does with the search text, so that both sides of
// its comparison are written alike.
void CountryF::Cntry_LostFocus() { Cntry->setText(Cntry->text().toUpper()); }

void CountryF::Cont_LostFocus() { Cont->setText(Cont->text().toUpper()); }

void CountryF::ClearScreen(const QString&)
{
    // Text7 need not be listed: emptying Text2 runs Text2_Change, which rewrites it.
    for (QLineEdit* box : {Cntry, Prex, CQZ, SearchPrefix, SearchName, Text2, Text1, Text3, Text4, Cont})
        box->clear();
}

// ---- Search ----

void CountryF::EntrKey()
{
    // The old marks must go before FindIt, which puts the mark of the record it finds on the map;
    // clearing afterwards would remove that one too.
    MarkerIndex = 0;
    MarkerText[0].clear();
    ui::form<WorldMap>()->CLRALL();
    FindIt();
    // An open map shows the marks; the focus stays in the search.
    Prex->setFocus();
    Prex->selectAll();
}

void CountryF::FindIt(const QString&)
{
    Prex->setText(Prex->text().toUpper());
    const QString prefix = SearchPrefix->text().trimmed().toUpper();
    const QString name = SearchName->text().trimmed().toUpper();
    // Each filled box replaces the record source, so the name, coming second, wins over the
    // prefix. With both empty the source of the last search stays and is simply read again, which
    // is what CreateRec relies on to show the table anew.
    if (!prefix.isEmpty())
        Data1->setRecordSource(QStringLiteral("SELECT * FROM Country WHERE Prefix = ?"), {prefix});
    // Finds the first name at or after the text, not strictly one that begins with it: if no name
    // starts with "GER", the next one in the alphabet is shown. The text travels as a parameter,
    // so an apostrophe in a name does not upset the statement.
    if (!name.isEmpty())
        Data1->setRecordSource(QStringLiteral("SELECT * FROM Country WHERE Name >= ? ORDER BY Name"), {name});
    try {
        Data1->Refresh();
    } catch (const platform::RuntimeError&) {
        // A database that cannot be read shows no record.
    }
    SearchName->clear();
    SearchPrefix->clear();
    // An empty prefix box after the refresh is taken as no record found; nothing is then marked or
    // computed from leftover values.
    if (Prex->text().isEmpty()) {
        ClearScreen();
        return;
    }
    // The mark needs both coordinates and a visible map. The bearing below is worked out even when
    // no map is shown.
    if (!Text1->text().isEmpty() && !Text2->text().isEmpty() && Module::IsFormVisible<WorldMap>())
        ui::form<WorldMap>()->PutIt(Prex->text(), Text1->text(), Text2->text(), 1, 0);
    CalcBearing();
}

void CountryF::Command6_Click() { EntrKey(); }

// ---- Save, add, delete ----

bool CountryF::checkBoxes()
{
    struct Check
    {
        QLineEdit* box;
        int most;
        const char* message;
    };
    const Check lengths[] = {{Cntry, 40, "Name is longer than 40"},
                             {Prex, 20, "Prefix field longer then 20"},
                             {CQZ, 4, "CQZone field longer then 4"}};
    for (const Check& c : lengths) {
        c.box->setText(c.box->text().trimmed());
        if (c.box->text().size() > c.most) {
            lookupui::tell(QString::fromLatin1(c.message));
            return false;
        }
    }
    for (auto [box, rule] : {std::pair{CQZ, &kCqZone}, {Text5, &kItuZone}, {Text6, &kArrlCode}}) {
        box->setText(box->text().trimmed());
        if (const QString why = numberProblem(*rule, box->text()); !why.isEmpty()) {
            lookupui::tell(why);
            return false;
        }
    }
    // The position is stored as numbers: each must be one, within its range.
    struct Range
    {
        QLineEdit* box;
        double most;
        const char* message;
    };
    // Text2 is checked rather than the visible Text7, because Text2 holds the value that is
    // written.
    const Range ranges[] = {{Text2, 180, "Longitude must be a number from -180 to 180"},
                            {Text1, 90, "Latitude must be a number from -90 to 90"}};
    for (const Range& r : ranges) {
        r.box->setText(r.box->text().trimmed());
        bool ok = false;
        const double v = r.box->text().toDouble(&ok);
        if (!ok || v < -r.most || v > r.most) {
            lookupui::tell(QString::fromLatin1(r.message));
            return false;
        }
    }
    const Check rest[] = {{Text4, 10, "Distance field longer then 10"},
                          {Text3, 10, "Heading field longer then 10"},
                          {Cont, 2, "Continent field longer then 2"}};
    for (const Check& c : rest) {
        c.box->setText(c.box->text().trimmed());
        if (c.box->text().size() > c.most) {
            lookupui::tell(QString::fromLatin1(c.message));
            return false;
        }
    }
    return true;
}

void CountryF::Command2_Click()
{
    if (locked()) {
        ui::msgBox(QStringLiteral("Can not save. Data is locked"));
        return;
    }
    if (!checkBoxes())
        return;
    try {
        // With no current record the write is not tried. The error thrown here lands in the
        // handler below, so saving an empty result adds the boxes as a new record.
        if (!Data1->hasRecord())
            throw platform::databaseError(platform::dberr::NoCurrentRecord);
        // The operator's other changes go with the record (the data binding).
        for (QLineEdit* box : {Cntry, Prex, CQZ, Text2, Text1, Text4, Text3, Cont})
            Data1->markChanged(box);
        Data1->writeBack();
    } catch (const platform::RuntimeError&) {
        CreateRec();
    }
}

void CountryF::CreateRec(const QString& text)
{
    // Save has usually run these checks already, but CreateRec is public and can be called without
    // them.
    if (!checkBoxes())
        return;
    try {
        platform::Database db(platform::resolveCase(kPrefixDb));
        // Cont is given twice, for MulAbrev and for CONT, matching its two bindings in
        // buildControls. The position goes in as numbers, the other values as text.
        db.execute(QStringLiteral("INSERT INTO Country (Prefix, Name, CQZone, Lng, Lat, Distance, Heading, MulAbrev, "
                                  "CONT) VALUES (?,?,?,?,?,?,?,?,?)"),
                   {Prex->text(), Cntry->text(), CQZ->text(), Text2->text().toDouble(), Text1->text().toDouble(),
                    Text4->text(), Text3->text(), Cont->text(), Cont->text()});
        db.close();
    } catch (const platform::RuntimeError& e) {
        lookupui::tell(QStringLiteral("The record could not be added: ") + e.description());
        return;
    }
    // Reads the table again through the data control, since the row was inserted over a connection
    // of its own. A failed insert returns above and leaves the typed values in the boxes.
    FindIt(text);
}

void CountryF::Command3_Click()
{
    // The lock is read at the moment of the click and handed over together with the routine that
    // empties the boxes; the data control does the rest.
    Data1->deleteShown(locked(), [this] { ClearScreen(); }, QStringLiteral("Error Deleting Record"));
}

// Works on its own connection and touches neither Data1 nor the boxes, so a record on show stays
// there until the next refresh.
void CountryF::DeleteAll(const QString&)
{
    try {
        platform::Database db(platform::resolveCase(kPrefixDb));
        db.execute(QStringLiteral("DELETE FROM Country"));
        db.close();
    } catch (const platform::RuntimeError&) {
        // Emptying stops at its first failure and reports nothing.
    }
}

void CountryF::Command7_Click() { setLocked(!locked()); }

void CountryF::Command8_Click()
{
    ui::msgBox(QStringLiteral(
        "There are two methods of searching. The first method is to enter a prefix in the 'Search Prefix' field and "
        "click on search or enter the first few letters of the Country in the 'Search Name begins' box and click on "
        "search. The fields on this screen can be modified but you must first click on the 'Unlock Data' button. The "
        "same thing applies if you are importing a file. The file to be imported is CTY.CSV and is in the QVK folder. "
        "You can look at the existing file with an editor such as notepad to see what QVK expects."));
}

// ---- Keyboard, speech echo and tool tips ----

void CountryF::SearchBox_KeyDown(int keyCode)
{
    if (keyCode == 13)
        EntrKey();
}

void CountryF::Prex_KeyDown(int keyCode)
{
    if (keyCode != 13)
        return;
    // Calls FindIt directly instead of EntrKey, so marks already on the map are not cleared first.
    FindIt();
    Prex->setFocus();
    Prex->selectAll();
}

void CountryF::Form_KeyDown(int keyCode)
{
    if (keyCode == 13)
        EntrKey();
}

void CountryF::keyPressEvent(QKeyEvent* event)
{
    // Qt tells the main Enter key (Key_Return) from the one on the keypad (Key_Enter); both become
    // code 13. Only presses that the focused control and eventFilter let through arrive here.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Form_KeyDown(13);
        return;
    }
    ui::Form::keyPressEvent(event);
}

void CountryF::Control_MouseDown(const QString& control, int button)
{
    if (button != 2 || !SpeechOn)
        return;
    using controlecho::spelled;
    // Looks for a line edit only, so a button's name gives null and just its fixed words are
    // spoken.
    const auto* box = findChild<QLineEdit*>(control);
    const QString text = box ? box->text() : QString();
    struct Echo
    {
        const char* control;
        const char* spoken;
        bool spell;
    };
    // The names must equal the object names set in buildControls. The last value asks for
    // spelling: a prefix is read character by character, a zone number as it stands. A control
    // without a row, such as Command7, stays silent.
    static const Echo echoes[] = {{"Prex", "Prefix = ", true},      {"Cntry", "Name = ", false},
                                  {"Ent", "Country = ", true},      {"Cont", "Continent = ", true},
                                  {"CQZ", "C Q zone = ", false},    {"Text5", "I T U zone = ", false},
                                  {"Text6", "A R R L = ", true},    {"Text1", "Latitude = ", false},
                                  {"Text7", "Longitude = ", false}, {"Text3", "Heading = ", false},
                                  {"Text4", "Distance = ", false},  {"Command1", "Close", false},
                                  {"Command2", "Save", false},      {"Command3", "Delete", false},
                                  {"Command6", "Search", false},    {"Command4", "Import", false},
                                  {"SearchName", "Search Name = ", false},
                                  {"SearchPrefix", "Prefix = ", true}};
    for (const Echo& e : echoes)
        if (control == QLatin1String(e.control)) {
            const bool isBox = box != nullptr;
            SpeechEcho(QString::fromLatin1(e.spoken) + (isBox ? (e.spell ? spelled(text) : text) : QString()));
            return;
        }
}

void CountryF::Control_MouseMove(const QString& control)
{
    if (!DisplayPrompts)
        return;
    if (control == QLatin1String("Command6"))
        Command6->setToolTip(QStringLiteral("Enter Search Prefix or Name Begins first"));
    else if (control == QLatin1String("Command7"))
        Command7->setToolTip(QStringLiteral("Data is locked so you can't change by mistake"));
    else if (control == QLatin1String("Command4"))
        Command4->setToolTip(QStringLiteral("Import from file named CTY.CSV"));
}

bool CountryF::eventFilter(QObject* watched, QEvent* event)
{
    const QString name = watched->objectName();
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == Prex) {
                Prex_KeyDown(13);
                // Swallows the key. Passed on, it could reach keyPressEvent of the window and
                // start a second search through EntrKey.
                return true;
            }
            if (watched == SearchPrefix || watched == SearchName) {
                SearchBox_KeyDown(13);
                return true;
            }
        }
        break;
    }
    case QEvent::MouseButtonPress:
        Control_MouseDown(name, ui::buttonCode(static_cast<QMouseEvent*>(event)->button()));
        break;
    // This is the pointer entering the control, not the Enter key. The tip is set here already, so
    // it is in place before Qt comes to show it.
    case QEvent::Enter:
    case QEvent::MouseMove:
        Control_MouseMove(name);
        break;
    default:
        break;
    }
    // Mouse events are only observed: they go on to the base class, and the click keeps its normal
    // effect.
    return ui::Form::eventFilter(watched, event);
}
