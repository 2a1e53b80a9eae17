#include "lookup/PartialF.h"

#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/PosFile.h"
#include "core/startup/StartupState.h"
#include "entry/InpScreen.h"
#include "log/LogGridEditing.h"
#include "lookup/LookupControls.h"
#include "platform/Files.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/MouseCodes.h"
#include "ui/Pause.h"
#include "ui/Twips.h"

#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QMouseEvent>
#include <cmath>

using lookupui::place;

namespace {

const QString kMasterDb = QStringLiteral("MASTER.MDB");

// The master list's calls in memory, for every opening of the window: read
// through a connection of their own, kept open while the program's folder
// stays the same (and opened again after the file was closed under it).
struct HeldCalls
{
    std::optional<platform::Database> db;
    QString path;
    masterlist::CallList list;
    // Counts the readings of the list: a result's places belong to one.
    quint64 reading = 0;
};

HeldCalls& heldCalls()
{
    static HeldCalls held;
    return held;
}

// The list as it stands in the file now.
const HeldCalls& currentCalls()
{
    HeldCalls& held = heldCalls();
    const QString path = QFileInfo(platform::resolveCase(kMasterDb)).absoluteFilePath();
    if (!held.db || !held.db->isOpen() || held.path != path) {
        held.db.reset();
        held.list = masterlist::CallList();
        platform::OpenOptions options;
        options.readOnly = true;
        held.db.emplace(path, options);
        held.path = path;
    }
    if (held.list.refresh(*held.db))
        ++held.reading;
    return held;
}

} // namespace

PartialF::PartialF()
{
    setObjectName(QStringLiteral("PartialF"));
    setWindowTitle(QStringLiteral("Partial"));
    setAccessibleName(windowTitle());
    setWindowFlag(Qt::Tool);
    lookupui::useDialogFont(this);
    auto* bar = new QMenuBar(this);
    FNT = bar->addAction(QStringLiteral("Font"));
    FNT->setObjectName(QStringLiteral("FNT"));
    HLP = bar->addAction(QStringLiteral("Help"));
    HLP->setObjectName(QStringLiteral("HLP"));
    menuHeight_ = ui::toTwips(bar->sizeHint().height());
    for (int i = 0; i < static_cast<int>(Label1.size()); ++i) {
        Label1[i] = new ui::Label(this);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1[i]->hide();
    }
    Label2 = lookupui::label(this, "Label2", QStringLiteral("SEARCHING"));
    Label2->setStyleSheet(QStringLiteral("color: red;"));
    QFont big = Label2->font();
    big.setPointSizeF(13.5);
    Label2->setFont(big);
    Label2->hide();
    Front = lookupui::checkBox(this, "Front", QStringLiteral("F"));
    Startswith = lookupui::checkBox(this, "Startswith", QStringLiteral("Starts With"));
    Contains = lookupui::checkBox(this, "Contains", QStringLiteral("Contains"));
    Command3 = lookupui::button(this, "Command3", QStringLiteral("<"));
    Command3->setAccessibleName(QStringLiteral("Browse Down"));
    Command4 = lookupui::button(this, "Command4", QStringLiteral(">"));
    Command4->setAccessibleName(QStringLiteral("Browse Up"));
    Command2 = lookupui::button(this, "Command2", QStringLiteral("Search"));
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Close"));
    const int top = menuHeight_;
    place(Label2, 120, top + 1920, 1695, 495);
    place(Front, 600, top + 5150, 495, 240);
    place(Startswith, 600, top + 5400, 1395, 255);
    place(Contains, 600, top + 5640, 1395, 255);
    place(Command3, 120, top + 6000, 255, 255);
    place(Command4, 1680, top + 6000, 255, 255);
    place(Command2, 120, top + 6360, 735, 255);
    place(Command1, 1080, top + 6360, 855, 255);
    resize(ui::toPixels(2025), ui::toPixels(top + 6630));

    connect(Command1, &QPushButton::clicked, this, &PartialF::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &PartialF::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &PartialF::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &PartialF::Command4_Click);
    connect(Startswith, &ui::CheckBox::Click, this, &PartialF::Startswith_Click);
    connect(Contains, &ui::CheckBox::Click, this, &PartialF::Contains_Click);
    connect(Front, &ui::CheckBox::Click, this, &PartialF::Front_Click);
    connect(FNT, &QAction::triggered, this, &PartialF::FNT_Click);
    connect(HLP, &QAction::triggered, this, &PartialF::HLP_Click);
    watched_ = {Command1, Command2, Command3, Command4, Startswith, Contains};
    for (int i = 1; i < static_cast<int>(Label1.size()); ++i)
        watched_.push_back(Label1[i]);
    for (QWidget* w : watched_)
        w->installEventFilter(this);
}

PartialF::~PartialF()
{
    for (QWidget* w : watched_)
        w->removeEventFilter(this);
    result_.reset();
    db_.reset();
}

// ---- Life cycle ----

void PartialF::Form_Load()
{
    if (ShuttingDown)
        return;
    try {
        posfile::Reader pos(QStringLiteral("PartialF.Pos"));
        if (posfile::placeByRuleA(*this, pos) && !pos.atEnd()) {
            setHeight(std::max(1, static_cast<int>(pos.number())));
            if (!pos.atEnd())
                Front->setValue(static_cast<int>(pos.number()));
            QFont f = Label1[0]->font();
            if (!pos.atEnd())
                f.setFamily(pos.text());
            if (!pos.atEnd())
                f.setPointSizeF(std::max(1.0, pos.number()));
            if (!pos.atEnd())
                f.setBold(pos.text().trimmed().toUpper() == QLatin1String("TRUE"));
            for (int i = 0; i <= 22; ++i)
                Label1[i]->setFont(f);
        }
    } catch (const std::exception&) {
    }
    Startswith->setValue(1);
}

void PartialF::Form_Unload(int& cancel)
{
    (void)cancel;
    if (posfile::passesWriteTest(*this)) {
        const QFont f = Label1[0]->font();
        posfile::write(QStringLiteral("PartialF.Pos"),
                       {posfile::singleText(Top()), posfile::singleText(Left()), posfile::singleText(Height()),
                        posfile::wholeText(Front->Value()), f.family(), posfile::singleText(f.pointSizeF()),
                        f.bold() ? QStringLiteral("True") : QStringLiteral("False")});
    }
    lookupui::setMenuTick("PLookup", false);
}

void PartialF::Command1_Click() { ui::unload(this); }

void PartialF::Front_Click()
{
    if (Front->Value() == 1)
        Module1::SetTopMost(this, kTrue);
}

void PartialF::Startswith_Click()
{
    BrowseNext = BrowseBack = false;
    if (Startswith->Value() == 1)
        Contains->setValue(0);
}

void PartialF::Contains_Click()
{
    BrowseNext = BrowseBack = false;
    if (Contains->Value() == 1)
        Startswith->setValue(0);
}

// ---- The search ----

int PartialF::rowTop(int k, double points)
{
    double top = 360;
    for (int i = 1; i < k; ++i)
        top = std::nearbyint(top + rowPitch(points));
    return static_cast<int>(top);
}

QString PartialF::likePattern(const QString& text, bool contains)
{
    QString escaped;
    for (QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    return contains ? u'%' + escaped + u'%' : escaped + u'%';
}

double PartialF::listPoints() const { return Label1[0]->font().pointSizeF(); }

QString PartialF::searchText() const
{
    if (InpScreen* entry = ui::ifLoaded<InpScreen>(); entry && Module::IsFormVisible(entry))
        return entry->ECall->text().trimmed();
    Kestrion* k = ui::ifLoaded<Kestrion>();
    QAbstractItemModel* model = k && k->TDBgrids1 ? k->TDBgrids1->model() : nullptr;
    if (!model)
        return QString();
    const QModelIndex at = k->TDBgrids1->currentIndex();
    return gridedit::cellText(*model, at.isValid() ? at.row() : -1, gridedit::kCall).trimmed();
}

platform::Database& PartialF::master()
{
    if (!db_ || !db_->isOpen()) {
        platform::OpenOptions options;
        options.readOnly = true;
        db_.reset();
        db_.emplace(platform::resolveCase(kMasterDb), options);
    }
    return *db_;
}

void PartialF::query(const QString& sql, const QVariantList& params)
{
    result_.reset();
    found_.reset();
    result_ = master().openDynaset(sql, params, platform::LockMode::ReadOnly);
    // The end of the result is known by its last call.
    if (result_->RecordCount() > 0) {
        result_->MoveLast();
        LastMatch = result_->field(QStringLiteral("Call")).toString();
        result_->MoveFirst();
    }
}

void PartialF::findContaining(const QString& text)
{
    result_.reset();
    found_.reset();
    const HeldCalls& held = currentCalls();
    found_ = held.list.containing(text);
    foundReading_ = held.reading;
    foundAt_ = 0;
    if (!found_->empty())
        LastMatch = held.list.call(found_->back());
}

int PartialF::resultCount() const
{
    return found_ ? static_cast<int>(found_->size()) : result_->RecordCount();
}

int PartialF::resultPosition() const
{
    if (!found_)
        return result_->AbsolutePosition();
    return foundAt_ < static_cast<int>(found_->size()) ? foundAt_ : -1;
}

void PartialF::setResultPosition(int position)
{
    if (!found_) {
        result_->setAbsolutePosition(position);
        return;
    }
    if (position < 0 || position >= static_cast<int>(found_->size()))
        throw platform::databaseError(platform::dberr::InvalidArgument);
    foundAt_ = position;
}

QString PartialF::resultCall() const
{
    if (!found_)
        return result_->field(QStringLiteral("Call")).toString();
    // The list read again since (by a search of another window) leaves
    // this result without its calls.
    const HeldCalls& held = heldCalls();
    if (foundAt_ >= static_cast<int>(found_->size()) || held.reading != foundReading_)
        throw platform::databaseError(platform::dberr::NoCurrentRecord);
    return held.list.call((*found_)[static_cast<size_t>(foundAt_)]);
}

void PartialF::nextResult()
{
    if (!found_)
        result_->MoveNext();
    else if (foundAt_ < static_cast<int>(found_->size()))
        ++foundAt_;
}

void PartialF::Find1(const QString& text) { FindIt(text); }

void PartialF::FindIt(const QString&)
{
    if (!Module::IsFormVisible(this))
        return;
    ShowMatches(searchText());
}

void PartialF::ShowMatches(const QString& text)
{
    for (int i = 0; i <= 22; ++i)
        Label1[i]->hide();
    try {
        if (!BrowseNext) {
            const bool contains = Contains->Value() == 1;
            if (!contains && Startswith->Value() != 1)
                throw platform::databaseError(platform::dberr::NoCurrentRecord);
            if (contains)
                findContaining(text);
            else
                query(QStringLiteral("SELECT * FROM Call WHERE Call LIKE ? ESCAPE '\\'"), {likePattern(text, false)});
        } else if (!result_ && !found_) {
            // Before the first query of an opening the pages are those of the whole list.
            query(QStringLiteral("SELECT * FROM Call"));
        }
        if (resultCount() == 0)
            throw platform::databaseError(platform::dberr::NoCurrentRecord);
        int at = std::max(0, resultPosition());
        if (BrowseBack)
            at = std::max(0, at - 44);
        setResultPosition(at);
        const double points = listPoints();
        bool ended = false;
        for (int k = 1; k <= 22; ++k) {
            const QString call = resultCall();
            ui::Label* row = Label1[k];
            row->setCaption(ended ? QString() : call);
            // A row that already reads so is left alone: a style sheet set
            // again is parsed and applied again, on every key.
            if (row->accessibleName() != row->Caption())
                row->setAccessibleName(row->Caption());
            const int top = rowTop(k, points);
            place(row, 480, menuHeight_ + top, 1095, 255);
            if (const QString black = QStringLiteral("color: black;"); row->styleSheet() != black)
                row->setStyleSheet(black);
            row->show();
            if (top >= margin(points))
                break;
            if (call == LastMatch)
                ended = true;
            else if (!ended)
                nextResult();
        }
    } catch (const platform::RuntimeError&) {
        // No match, no mode or no list: the rows filled so far stay.
    }
    Label2->hide();
    BrowseNext = BrowseBack = false;
}

void PartialF::searchShown()
{
    for (int i = 1; i < static_cast<int>(Label1.size()); ++i)
        Label1[i]->hide();
    ui::DoEvents();
    Label2->show();
    ui::DoEvents();
    FindIt();
}

void PartialF::Command2_Click()
{
    BrowseNext = BrowseBack = false;
    searchShown();
}

void PartialF::Command3_Click()
{
    BrowseNext = true;
    BrowseBack = false;
    searchShown();
}

void PartialF::Command4_Click()
{
    BrowseNext = true;
    BrowseBack = true;
    searchShown();
}

// ---- Picking, font, help and speech ----

void PartialF::Label1_MouseDown(int index, int button)
{
    if (index < 1 || index >= static_cast<int>(Label1.size()))
        return;
    const QString call = Label1[index]->Caption();
    if (button == 2) {
        SpeechEcho(call);
        return;
    }
    if (button != 1)
        return;
    InpScreen* entry = ui::ifLoaded<InpScreen>();
    if (!entry || !Module::IsFormVisible(entry) || !entry->HisRST->text().isEmpty())
        return;
    entry->ECall->setText(call);
    entry->activateWindow();
    entry->ECall->setFocus();
}

void PartialF::FNT_Click()
{
    lookupui::waitForSettingsRewrite();
    SpeechEcho(QStringLiteral("Display Fonts"));
    const QFont now = Label1[0]->font();
    const ui::FontChoice chosen = ui::fontDialog({now.family(), now.pointSizeF(), now.bold()});
    QFont f = now;
    f.setFamily(chosen.name);
    if (chosen.size > 0)
        f.setPointSizeF(chosen.size);
    f.setBold(chosen.bold);
    for (ui::Label* l : Label1)
        l->setFont(f);
    FindIt();
}

void PartialF::HLP_Click()
{
    ui::msgBox(QStringLiteral(
        " This screen will query the master db every time you enter a keystroke. If 'Starts With' is checked then "
        "every callsign that begins with the letters you have typed will be displayed. If 'Contains' is checked then "
        "every callsign that contains the letters you have typed will be displayed. If you miss a characters you can "
        "most likely tell what the missing character is by looking at the list. If you see a matching entry then "
        "double click on it to move it to the field in which you are typing. As in other screens if you click on the "
        "'F' checkbox the window will stay on top."));
}

void PartialF::Control_MouseDown(const QString& control, int button)
{
    if (button != 2 || !SpeechOn)
        return;
    if (control == QLatin1String("Command1"))
        SpeechEcho(QStringLiteral("Close"));
    else if (control == QLatin1String("Command2"))
        SpeechEcho(QStringLiteral("Search"));
    else if (control == QLatin1String("Command3"))
        SpeechEcho(QStringLiteral("Browse Down"));
    else if (control == QLatin1String("Command4"))
        SpeechEcho(QStringLiteral("Browse UP"));
    else if (control == QLatin1String("Contains"))
        SpeechEcho(Contains->Value() == 1 ? QStringLiteral("Contains on") : QStringLiteral("Contains off"));
    else if (control == QLatin1String("Startswith"))
        SpeechEcho(Startswith->Value() == 1 ? QStringLiteral("Starts with on") : QStringLiteral("Starts with off"));
}

bool PartialF::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const int button = ui::buttonCode(static_cast<QMouseEvent*>(event)->button());
        for (int i = 1; i < static_cast<int>(Label1.size()); ++i)
            if (watched == Label1[i]) {
                if (button != 2 || SpeechOn)
                    Label1_MouseDown(i, button);
                return true;
            }
        Control_MouseDown(watched->objectName(), button);
    }
    return ui::Form::eventFilter(watched, event);
}
