// The overlay editor PictureF: its load from OverlaySettings and the preset
// file, SaveAll, the fit of line 1, and what the operator does in it.
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/PosFile.h"
#include "core/startup/SettingsFile.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "modes/ModesState.h"
#include "modes/OverlayRules.h"
#include "modes/SstvWindow.h"
#include "platform/Convert.h"
#include "platform/CurrentFolder.h"
#include "platform/Files.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/MouseCodes.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kEditorWidth = 4950;
constexpr int kEditorHeight = 5280;

void placeEditorControl(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(ui::toPixels(left), ui::toPixels(top), ui::toPixels(width), ui::toPixels(height));
}

QPushButton* editorButton(QWidget* parent, const char* name, const QString& caption, const QString& accessible)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAccessibleName(accessible);
    return b;
}

const QString kDesignCaption1 = QStringLiteral("TESTING DE NQ0XZK 599 1000");

// The built-in sample picture: a sky over green land, drawn so the editor
// needs no file to show something.
QImage samplePicture()
{
    QImage img(ui::toPixels(5055), ui::toPixels(3855), QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient sky(0, 0, 0, img.height());
    sky.setColorAt(0, QColor(40, 90, 180));
    sky.setColorAt(0.6, QColor(150, 200, 240));
    sky.setColorAt(0.61, QColor(60, 130, 50));
    sky.setColorAt(1, QColor(30, 80, 30));
    p.fillRect(img.rect(), sky);
    p.setBrush(QColor(250, 220, 80));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPoint(img.width() * 3 / 4, img.height() / 4), 24, 24);
    return img;
}

} // namespace

PictureF::PictureF()
{
    setObjectName(QStringLiteral("PictureF"));
    setCaption(QStringLiteral("Picture Frame"));
    setWindowFlag(Qt::FramelessWindowHint, true);
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    setAutoFillBackground(true);
    QPalette bg = palette();
    bg.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(bg);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAccessibleName(QStringLiteral("Picture"));
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // a picture of any size fills the box, as it is sent
    Picture1->setScaledContents(true);
    placeEditorControl(Picture1, 0, 0, 5055, 3855);
    Picture1->setPixmap(QPixmap::fromImage(samplePicture()));
    Picture1->installEventFilter(this);

    Label1 = new QLabel(kDesignCaption1, Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAccessibleName(QStringLiteral("Line 1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeEditorControl(Label1, 0, 3360, 4920, 360);
    QFont f1(QStringLiteral("MS Sans Serif"));
    f1.setPointSizeF(13.5);
    f1.setBold(true);
    Label1->setFont(f1);
    {
        QPalette p = Label1->palette();
        p.setColor(QPalette::WindowText, Qt::black);
        p.setColor(QPalette::Window, Qt::white);
        Label1->setPalette(p);
    }
    Label1->setAutoFillBackground(true);
    Label1->installEventFilter(this);

    Label5 = new QLabel(QStringLiteral("CALL SIGN"), Picture1);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setAccessibleName(QStringLiteral("Line 2"));
    QFont f5(QStringLiteral("Palatino Linotype"));
    f5.setPointSizeF(20.25);
    f5.setBold(true);
    Label5->setFont(f5);
    Label5->setAutoFillBackground(true);
    Label5->move(0, ui::toPixels(240));
    Label5->adjustSize();
    Label5->installEventFilter(this);

    Check1 = new ui::CheckBox(QStringLiteral("Transparent"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setAccessibleName(QStringLiteral("Transparent"));
    placeEditorControl(Check1, 120, 3960, 1215, 255);
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });

    Label2 = new QLabel(QStringLiteral("Click and hold the mouse to drag the text"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAccessibleName(Label2->text());
    Label2->setAutoFillBackground(true);
    {
        QPalette p = Label2->palette();
        p.setColor(QPalette::Window, QColor(224, 224, 224));
        Label2->setPalette(p);
    }
    placeEditorControl(Label2, 1800, 3960, 2895, 255);

    Command4 = editorButton(this, "Command4", QStringLiteral("File:"), QStringLiteral("File"));
    placeEditorControl(Command4, 120, 4320, 855, 255);
    IMGText = new QLineEdit(QStringLiteral("me.jpg"), this);
    IMGText->setObjectName(QStringLiteral("IMGText"));
    IMGText->setAccessibleName(QStringLiteral("Picture file"));
    placeEditorControl(IMGText, 1080, 4320, 2415, 285);
    IMGText->installEventFilter(this);
    Command1 = editorButton(this, "Command1", QStringLiteral("Font"), QStringLiteral("Font of line 1"));
    placeEditorControl(Command1, 3600, 4320, 615, 255);
    Command5 = editorButton(this, "Command5", QStringLiteral("Font"), QStringLiteral("Font of line 2"));
    placeEditorControl(Command5, 4250, 4320, 615, 255);
    Command3 = editorButton(this, "Command3", QStringLiteral("Color"), QStringLiteral("Color of line 1"));
    placeEditorControl(Command3, 3600, 4600, 615, 255);
    Command6 = editorButton(this, "Command6", QStringLiteral("Color"), QStringLiteral("Color of line 2"));
    placeEditorControl(Command6, 4250, 4600, 615, 255);
    Command2 = editorButton(this, "Command2", QStringLiteral("Close"), QStringLiteral("Close"));
    placeEditorControl(Command2, 3600, 4905, 615, 255);
    Command7 = editorButton(this, "Command7", QStringLiteral("Help"), QStringLiteral("Help"));
    placeEditorControl(Command7, 4245, 4905, 615, 255);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    setCancelButton(Command2);

    // 'A' boxes: two rows of six; 'B' boxes likewise, their lower row in the
    // order 7, 8, 6, 9, 10, 11.
    const int lefts[] = {120, 360, 600, 840, 1080, 1320};
    const int bLefts[] = {2040, 2280, 2520, 2760, 3000, 3240};
    const int bLower[] = {7, 8, 6, 9, 10, 11};
    auto presetBox = [this](const QString& letter, const QString& name, int i) {
        auto* l = new QLabel(letter, this);
        l->setObjectName(QStringLiteral("%1_%2").arg(name).arg(i));
        l->setAccessibleName(QStringLiteral("Preset %1 %2").arg(letter).arg(i + 1));
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::Box);
        l->setFocusPolicy(Qt::StrongFocus);
        l->installEventFilter(this);
        return l;
    };
    for (int i = 0; i < 12; ++i) {
        Label3[size_t(i)] = presetBox(QStringLiteral("A"), QStringLiteral("Label3"), i);
        placeEditorControl(Label3[size_t(i)], lefts[i % 6], i < 6 ? 4680 : 4920, 255, 255);
        Label6[size_t(i)] = presetBox(QStringLiteral("B"), QStringLiteral("Label6"), i);
    }
    for (int k = 0; k < 6; ++k) {
        placeEditorControl(Label6[size_t(k)], bLefts[k], 4680, 255, 255);
        placeEditorControl(Label6[size_t(bLower[k])], bLefts[k], 4920, 255, 255);
    }
    setTabInReadingOrder(true);
    setWidth(kEditorWidth);
    setHeight(kEditorHeight);
}

PictureF::~PictureF()
{
    for (QObject* o : std::initializer_list<QObject*>{Picture1, Label1, Label5, IMGText})
        o->removeEventFilter(this);
    for (size_t i = 0; i < 12; ++i) {
        Label3[i]->removeEventFilter(this);
        Label6[i]->removeEventFilter(this);
    }
}

// ------------------------------------------------------------ line helpers

int PictureF::lineTop(const QLabel* line) { return ui::toTwips(line->y()); }
int PictureF::lineLeft(const QLabel* line) { return ui::toTwips(line->x()); }
void PictureF::setLineTop(QLabel* line, int twips) { line->move(line->x(), ui::toPixels(twips)); }
void PictureF::setLineLeft(QLabel* line, int twips) { line->move(ui::toPixels(twips), line->y()); }

void PictureF::setLineFont(QLabel* line, const QString& name, double points)
{
    QFont f = line->font();
    if (!name.isEmpty())
        f.setFamily(name);
    if (points > 0)
        f.setPointSizeF(std::min(points, overlay::kMaxFontPoints));
    line->setFont(f);
}

void PictureF::setLineColour(QLabel* line, qint64 colour)
{
    QPalette p = line->palette();
    p.setColor(QPalette::WindowText, overlay::toColour(colour, line->palette().color(QPalette::WindowText)));
    line->setPalette(p);
}

qint64 PictureF::lineColour(const QLabel* line) { return overlay::toNumber(line->palette().color(QPalette::WindowText)); }

void PictureF::setTransparent(bool on)
{
    for (QLabel* l : {Label1, Label5})
        l->setAutoFillBackground(!on);
}

void PictureF::fitLine2() { Label5->adjustSize(); }

void PictureF::setPicture(const QImage& picture)
{
    if (picture.isNull())
        Picture1->setPixmap(QPixmap());
    else
        Picture1->setPixmap(QPixmap::fromImage(picture));
}

bool PictureF::loadPicture(const QString& path)
{
    if (!overlay::acceptedPicture(path))
        return false;
    const QImage img(path);
    if (img.isNull())
        return false; // a file that cannot be decoded leaves the picture as it is
    setPicture(img);
    return true;
}

// ------------------------------------------------------------------- load

void PictureF::readPresets()
{
    posfile::Reader pos(QStringLiteral("PictureF.POS"));
    if (!pos.exists())
        return;
    try {
        for (size_t i = 0; i < 12; ++i) {
            if (pos.atEnd())
                return;
            setLineFont(Label3[i], pos.text(), 0);
            if (pos.atEnd())
                return;
            setLineFont(Label6[i], pos.text(), 0);
            if (pos.atEnd())
                return;
            PresetSizeA[i] = conv::Val(pos.text());
            if (pos.atEnd())
                return;
            PresetSizeB[i] = conv::Val(pos.text());
            if (pos.atEnd())
                return;
            setLineColour(Label3[i], qint64(conv::CLng(conv::Val(pos.text()))));
            if (pos.atEnd())
                return;
            setLineColour(Label6[i], qint64(conv::CLng(conv::Val(pos.text()))));
        }
    } catch (const std::exception&) {
        // an unreadable preset file leaves the boxes as they are
    }
}

void PictureF::Form_Load()
{
    if (ShuttingDown)
        return;
    Module1::SetTopMost(this, -1);
    readPresets();
    if (SSTVWindowActive) {
        if (QVKSSTVF* w = ui::ifLoaded<QVKSSTVF>()) {
            if (!w->Text1->text().isEmpty())
                Label1->setText(w->Text1->text());
            Move(w->Left() + 10, w->Top() + 1000);
        }
        Label5->setText(OwnCall);
        fitLine2();
    }
    const OverlaySettingsRecord& o = OverlaySettings;
    auto setTrans = [this](bool on, bool both) {
        const QSignalBlocker b(Check1);
        Check1->setValue(on ? 1 : 0);
        Label1->setAutoFillBackground(!on);
        if (both)
            Label5->setAutoFillBackground(!on);
    };
    if (!o.P1ONTNAME.isEmpty()) {
        const double size = conv::Val(o.P1ONTSIZE);
        setLineFont(Label5, o.P1ONTNAME, size);
        fitLine2();
        setTrans(o.PONTTRANS != 0, true);
        setLineTop(Label5, overlay::topOr(o.P1ONTTOP, 1010));
        setLineLeft(Label5, overlay::leftOr(o.P1ONTLEFT, 0));
        if (conv::Val(o.P1ONTCOLOR) > 0)
            setLineColour(Label5, overlay::colourNumber(conv::Val(o.P1ONTCOLOR)));
    }
    if (o.PONTNAME.isEmpty())
        return;
    const double size = conv::Val(o.PONTSIZE);
    setLineFont(Label1, o.PONTNAME, size);
    Label1->resize(Label1->width(), ui::toPixels(overlay::boxHeight(size)));
    setTrans(o.PONTTRANS != 0, false);
    setLineTop(Label1, overlay::topOr(o.PONTTOP, 3240));
    setLineLeft(Label1, overlay::leftOr(o.PONTLEFT, 0));
    if (overlay::acceptedPicture(o.PONTIMAGE)) {
        IMGText->setText(o.PONTIMAGE);
        loadPicture(o.PONTIMAGE);
    }
    if (conv::Val(o.PONTCOLOR) > 0)
        setLineColour(Label1, overlay::colourNumber(conv::Val(o.PONTCOLOR)));
}

void PictureF::Form_Activate() { DialogFlags = 1; }

void PictureF::UnloadMe() { ui::unload<PictureF>(); }

// ------------------------------------------------------------------- save

overlay::EditorState PictureF::state() const
{
    overlay::EditorState s;
    s.font1 = Label1->font().family();
    s.size1 = Label1->font().pointSizeF();
    s.top1 = lineTop(Label1);
    s.left1 = lineLeft(Label1);
    s.colour1 = lineColour(Label1);
    s.transparent = Check1->Value() == 1;
    s.image = IMGText->text();
    s.font2 = Label5->font().family();
    s.size2 = Label5->font().pointSizeF();
    s.top2 = lineTop(Label5);
    s.left2 = lineLeft(Label5);
    s.colour2 = lineColour(Label5);
    return s;
}

void PictureF::writePresets()
{
    QStringList v;
    for (size_t i = 0; i < 12; ++i)
        v << Label3[i]->font().family() << Label6[i]->font().family() << overlay::blankForm(PresetSizeA[i])
          << overlay::blankForm(PresetSizeB[i]) << overlay::blankForm(double(lineColour(Label3[i])))
          << overlay::blankForm(double(lineColour(Label6[i])));
    if (!posfile::write(QStringLiteral("PictureF.POS"), v))
        throw std::runtime_error("The preset file PictureF.POS could not be written");
}

bool PictureF::SaveAll()
{
    OverlayEditing = kFalse;
    const overlay::EditorState s = state();
    std::vector<settings::LineRule> rules;
    std::vector<settings::AppendLine> appends;
    overlay::rewriteRules(s, rules, appends);
    try {
        // the rewrite waits for another writer's KESTRION.$$$ and tells the
        // operator itself when it fails
        if (!settings::SettingsRewrite(platform::resolveCase(Kestrion::IniPath), rules, appends))
            return false;
        writePresets();
    } catch (const std::exception& e) {
        ui::msgBox(QStringLiteral("Error 56 ") + QString::fromUtf8(e.what()));
        return false;
    }
    OverlaySettingsRecord& o = OverlaySettings;
    o.PONTNAME = s.font1;
    o.P1ONTNAME = s.font2;
    o.PONTTRANS = s.transparent ? kTrue : kFalse;
    o.PONTSIZE = overlay::plainForm(s.size1);
    o.P1ONTSIZE = overlay::plainForm(s.size2);
    o.PONTTOP = overlay::blankForm(s.top1);
    o.P1ONTTOP = overlay::blankForm(s.top2);
    o.PONTLEFT = overlay::blankForm(s.left1);
    o.P1ONTLEFT = overlay::blankForm(s.left2);
    o.PONTIMAGE = s.image;
    o.PONTCOLOR = overlay::blankForm(double(s.colour1));
    o.P1ONTCOLOR = overlay::blankForm(double(s.colour2));
    return true;
}

void PictureF::SetHeight()
{
    const QFontMetrics fm(Label1->font());
    const QString ms(Label1->text().size(), QLatin1Char('M'));
    const int measured = ms.isEmpty() ? 0 : ui::toTwips(fm.horizontalAdvance(ms));
    const overlay::LineFit fit =
        overlay::fitLine1(Width(), lineLeft(Label1), ui::toTwips(Label1->width()), measured, ui::toTwips(fm.height()));
    if (!fit.ok)
        return;
    Label1->resize(ui::toPixels(fit.width), ui::toPixels(fit.height));
}

// ------------------------------------------------------------- operation

bool PictureF::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (t == QEvent::MouseButtonPress || t == QEvent::MouseMove || t == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        const int x = ui::toTwips(int(me->position().x()));
        const int y = ui::toTwips(int(me->position().y()));
        const int button = ui::buttonCode(me->button());
        if (watched == Label1 || watched == Label5) {
            const bool one = watched == Label1;
            if (t == QEvent::MouseButtonPress)
                one ? Label1_MouseDown() : Label5_MouseDown();
            else if (t == QEvent::MouseMove)
                one ? Label1_MouseMove(x, y) : Label5_MouseMove(x, y);
            else
                one ? Label1_MouseUp() : Label5_MouseUp();
            return true;
        }
        if (watched == Picture1 && t == QEvent::MouseButtonPress && button == 1) {
            Picture1_Click();
            return true;
        }
        for (int i = 0; i < 12; ++i) {
            const bool a = watched == Label3[size_t(i)];
            if (!a && watched != Label6[size_t(i)])
                continue;
            if (t == QEvent::MouseButtonPress)
                a ? Label3_MouseDown(i, button) : Label6_MouseDown(i, button);
            else if (t == QEvent::MouseButtonRelease && button == 1)
                a ? Label3_Click(i) : Label6_Click(i);
            return true;
        }
    }
    if (watched == IMGText) {
        if (t == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(event);
            if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
                int key = 13;
                IMGText_KeyPress(key);
                return true;
            }
        } else if (t == QEvent::FocusOut)
            IMGText_LostFocus();
    }
    return ui::Form::eventFilter(watched, event);
}

void PictureF::Label1_MouseDown() { Dragging = true; }
void PictureF::Label5_MouseDown() { Dragging = true; }
void PictureF::Label1_MouseUp() { Dragging = false; }
void PictureF::Label5_MouseUp() { Dragging = false; }

void PictureF::Label1_MouseMove(int x, int y)
{
    if (!OverlayEditing)
        return;
    int top = lineTop(Label1) + (Dragging ? y : 0);
    int left = lineLeft(Label1) + (Dragging ? x : 0);
    setLineTop(Label1, overlay::clampTop(top));
    setLineLeft(Label1, overlay::clampLeft(left));
    SetHeight();
}

void PictureF::Label5_MouseMove(int x, int y)
{
    if (!OverlayEditing)
        return;
    int top = lineTop(Label5) + (Dragging ? y : 0);
    int left = lineLeft(Label5) + (Dragging ? x : 0);
    setLineTop(Label5, overlay::clampTop(top));
    setLineLeft(Label5, overlay::clampLeft(left));
}

void PictureF::fontOfLine(QLabel* line, bool lineTwo)
{
    SpeechEcho(QStringLiteral("Display Fonts"));
    DialogFontName = line->font().family();
    DialogFontSize = line->font().pointSizeF();
    const ui::FontChoice chosen = ui::fontDialog({DialogFontName, DialogFontSize, false});
    DialogFontName = chosen.name;
    DialogFontSize = chosen.size;
    if (lineTwo)
        Label5->setText(OwnCall);
    setLineFont(line, DialogFontName, DialogFontSize);
    if (lineTwo) {
        Label5->setText(OwnCall);
        fitLine2();
    } else {
        QVKSSTVF* w = ui::ifLoaded<QVKSSTVF>();
        const QString text = w ? w->Text1->text() : QString();
        Label1->setText(!text.isEmpty() ? text : QStringLiteral("TESTING DE ") + OwnCall + QStringLiteral(" 599 1000"));
    }
    SetHeight();
}

void PictureF::Command1_Click() { fontOfLine(Label1, false); }
void PictureF::Command5_Click() { fontOfLine(Label5, true); }

void PictureF::colourOfLine(QLabel* line)
{
    SpeechEcho(QStringLiteral("Display Fonts"));
    DialogColour = overlay::toNumber(ui::colourDialog(overlay::toColour(DialogColour)));
    setLineColour(line, DialogColour);
}

void PictureF::Command3_Click() { colourOfLine(Label1); }
void PictureF::Command6_Click() { colourOfLine(Label5); }

void PictureF::definePreset(QLabel* box, double& size)
{
    DialogFontName = box->font().family();
    if (size > 0)
        DialogFontSize = size;
    const ui::FontChoice chosen = ui::fontDialog({DialogFontName, DialogFontSize, false});
    DialogFontName = chosen.name;
    DialogFontSize = chosen.size;
    setLineFont(box, DialogFontName, 0); // the box keeps its own size
    size = DialogFontSize;
    DialogColour = overlay::toNumber(ui::colourDialog(overlay::toColour(DialogColour)));
    setLineColour(box, DialogColour);
}

void PictureF::Label3_MouseDown(int i, int button)
{
    if (button == 2 && i >= 0 && i < 12)
        definePreset(Label3[size_t(i)], PresetSizeA[size_t(i)]);
}

void PictureF::Label6_MouseDown(int i, int button)
{
    if (button == 2 && i >= 0 && i < 12)
        definePreset(Label6[size_t(i)], PresetSizeB[size_t(i)]);
}

void PictureF::applyPreset(QLabel* line, const QLabel* box, double size)
{
    setLineFont(line, box->font().family(), size > 0 ? size : 0);
    setLineColour(line, lineColour(box));
    if (line == Label5)
        fitLine2();
    SetHeight();
}

void PictureF::Label3_Click(int i)
{
    if (i >= 0 && i < 12)
        applyPreset(Label1, Label3[size_t(i)], PresetSizeA[size_t(i)]);
}

void PictureF::Label6_Click(int i)
{
    if (i >= 0 && i < 12)
        applyPreset(Label5, Label6[size_t(i)], PresetSizeB[size_t(i)]);
}

void PictureF::Command4_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString path = ui::openFileDialog(QStringLiteral("Load image"), StartFolder, overlay::pictureFilter());
    if (!path.isEmpty()) {
        IMGText->setText(path);
        IMGText_LostFocus();
        Command1->setFocus();
    }
    if (!StartFolder.isEmpty())
        platform::setCurrentFolder(StartFolder);
    QApplication::restoreOverrideCursor();
}

void PictureF::IMGText_KeyPress(int& key)
{
    if (key != 13)
        return;
    key = 0;
    if (Command1->hasFocus() || !IMGText->hasFocus())
        IMGText_LostFocus(); // no focus change will come: load it now
    else
        Command1->setFocus(); // leaving the box loads the picture
}

void PictureF::IMGText_LostFocus()
{
    const QString name = IMGText->text();
    if (name.isEmpty())
        return;
    if (!QFileInfo(name).isFile()) {
        ui::msgBox(name + QStringLiteral(" not found"));
        IMGText->clear();
        return;
    }
    loadPicture(name);
}

void PictureF::Check1_Click() { setTransparent(Check1->Value() == 1); }

void PictureF::Picture1_Click()
{
    Hide();
    OverlayEditing = kFalse;
}

void PictureF::Command2_Click()
{
    SaveAll();
    OverlayEditing = kFalse;
    UnloadMe();
}

void PictureF::Command7_Click() { ui::msgBox(overlay::editorHelp(), ui::vbOKOnly); }
