#include "entry/InpScreen.h"

#include "core/Module.h"
#include "entry/EntryRules.h"
#include "ui/Accessibility.h"

namespace {

template <class T> T* named(T* w, const QString& name, const QString& accessible)
{
    w->setObjectName(name);
    w->setAccessibleName(accessible);
    return w;
}

QLabel* dot(QWidget* parent, const QString& name, const QString& accessible, const char* colour)
{
    auto* d = named(new QLabel(parent), name, accessible);
    d->setStyleSheet(QStringLiteral("background-color: %1; border-radius: 8px;").arg(QLatin1String(colour)));
    d->hide();
    return d;
}

} // namespace

InpScreen::~InpScreen()
{
    // Hiding the window as it goes moves the focus out of its fields; the
    // handlers must not run on a window that is half gone.
    const QList<QObject*> filters = findChildren<QObject*>(QStringLiteral("entryEvents"));
    qDeleteAll(filters);
}

InpScreen::InpScreen()
{
    setObjectName(QStringLiteral("InpScreen"));
    // Read by its title, which tells what Enter sends.
    setWindowTitle(QStringLiteral("Moveable Entry Screen"));
    // The Tab key is watched from the screen's first moment: the first Tab
    // out of column 7 counts its contact as every later one does.
    Module::TabKeyDown();
    // The controls stand where the window was designed in twips, for the
    // small dialog font of 11 pixels: a desktop's larger default would not fit.
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);

    auto label = [this](const QString& name, const QString& caption) {
        auto* l = named(new ui::Label(caption, this), name, caption);
        return l;
    };
    auto field = [this](const QString& name, const QString& accessible) {
        return named(new QLineEdit(this), name, accessible);
    };
    auto button = [this](const QString& name, const QString& caption) {
        auto* b = named(new QPushButton(caption, this), name, QString(caption).remove(u'&').trimmed());
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };

    // The entry row.
    Label1 = label(QStringLiteral("Label1"), QStringLiteral("Call"));
    ECall = field(QStringLiteral("ECall"), QStringLiteral("Call"));
    Label2 = label(QStringLiteral("Label2"), QStringLiteral("HisRST"));
    HisRST = field(QStringLiteral("HisRST"), QStringLiteral("Report sent"));
    Label4 = label(QStringLiteral("Label4"), QStringLiteral("MyRST"));
    myRST = field(QStringLiteral("myRST"), QStringLiteral("Report received"));
    // An exchange column is read by its caption as the contest sets it
    // ("State/Prov"): the caption is the field's label.
    auto exchange = [&](ui::Label*& caption, const QString& captionName, const QString& design, QLineEdit*& box,
                        const QString& boxName) {
        caption = label(captionName, design);
        caption->setAccessibleName(QString());
        box = field(boxName, QString());
        caption->setBuddy(box);
    };
    exchange(Col7Caption, QStringLiteral("Col7Caption"), QStringLiteral("Label3"), Col7, QStringLiteral("Col7"));
    exchange(Col10Caption, QStringLiteral("Col10Caption"), QStringLiteral("Label4"), Col10, QStringLiteral("Col10"));
    exchange(Col11Caption, QStringLiteral("Col11Caption"), QStringLiteral("Label5"), Col11, QStringLiteral("Col11"));
    exchange(Col12Caption, QStringLiteral("Col12Caption"), QStringLiteral("Label5"), Col12, QStringLiteral("Col12"));
    Label3 = label(QStringLiteral("Label3"), QStringLiteral("SEND CTL K"));

    // The bar below it.
    StartE = button(QStringLiteral("StartE"), QStringLiteral("&Run"));
    SANDP = button(QStringLiteral("SANDP"), QStringLiteral("S and &P"));
    EntryDot = dot(this, QStringLiteral("EntryDot"), QStringLiteral("RUN"), "#00c000");
    EntryDot1 = dot(this, QStringLiteral("EntryDot1"), QStringLiteral("S&P"), "#00c000");
    Command25 = button(QStringLiteral("Command25"), QStringLiteral("Chec&k Dupe"));
    Command26 = button(QStringLiteral("Command26"), QStringLiteral("R&esend F11"));
    Command18 = button(QStringLiteral("Command18"), QStringLiteral("&Wipe F12"));
    Command34 = button(QStringLiteral("Command34"), QStringLiteral("&Find ]"));
    Command12 = button(QStringLiteral("Command12"), QStringLiteral("&Delete Rec"));
    Command38 = button(QStringLiteral("Command38"), QStringLiteral("&Memo"));
    LoopOn = button(QStringLiteral("LoopOn"), QStringLiteral("&Loop"));
    LoopValue = field(QStringLiteral("LoopValue"), QStringLiteral("Loop seconds"));
    LoopDot = dot(this, QStringLiteral("LoopDot"), QStringLiteral("Loop on"), "#00c000");
    BandShown = named(new QLabel(this), QStringLiteral("BandShown"), QStringLiteral("Band logged on"));
    NoSendCB = named(new ui::CheckBox(QStringLiteral("&No Send"), this), QStringLiteral("NoSendCB"),
                     QStringLiteral("No Send"));
    Command5 = button(QStringLiteral("Command5"), QStringLiteral("&Save"));
    Command4 = button(QStringLiteral("Command4"), QStringLiteral("&Add"));
    auto candy = [this](const QString& name, const QString& caption) {
        auto* b = new CandyButton(PropertyBag{{QStringLiteral("Caption"), caption}}, this);
        named(b, name, caption);
        b->setColorButtonUp(entry::SwitchOff);
        return b;
    };
    TalkOnOff = candy(QStringLiteral("TalkOnOff"), QStringLiteral("VOICE"));
    Command2 = candy(QStringLiteral("Command2"), QStringLiteral("ZOOM"));
    LocalCW = named(new ui::CheckBox(QStringLiteral("Audio /PTT"), this), QStringLiteral("LocalCW"),
                    QStringLiteral("Audio /PTT"));
    Command3 = button(QStringLiteral("Command3"), QStringLiteral("Lis&t `"));
    SendBox = field(QStringLiteral("SendBox"), QStringLiteral("Send box"));
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("Close"));
    SPOT1 = button(QStringLiteral("SPOT1"), QStringLiteral("Sp&ot"));
    Command29 = button(QStringLiteral("Command29"), QStringLiteral("Key &Xmtr"));
    XmitDot = dot(this, QStringLiteral("XmitDot"), QStringLiteral("Transmitting"), "#e00000");
    Dual = named(new EntryButton(QStringLiteral("Functions"), this), QStringLiteral("Dual"),
                 QStringLiteral("Functions"));
    Dual->setBackColor(entry::SwitchOff);
    auto fkey = [this](const QString& name, const QString& caption) {
        return named(new EntryButton(caption, this), name, caption.trimmed());
    };
    F2b = fkey(QStringLiteral("F2b"), QStringLiteral("F2-CQ"));
    F3b = fkey(QStringLiteral("F3b"), QStringLiteral("F3-TU"));
    F4b = fkey(QStringLiteral("F4b"), QStringLiteral(" F4-MyCall"));
    F5b = fkey(QStringLiteral("F5b"), QStringLiteral("F5-SRI"));
    F6b = fkey(QStringLiteral("F6b"), QStringLiteral("F6-Serial"));
    F7b = fkey(QStringLiteral("F7b"), QStringLiteral("F7-?"));
    F8b = fkey(QStringLiteral("F8b"), QStringLiteral("F8-Rep"));
    F9b = fkey(QStringLiteral("F9b"), QStringLiteral("F9-Exc"));
    F10b = fkey(QStringLiteral("F10b"), QStringLiteral("F1/F10-Call"));
    F11b = fkey(QStringLiteral("F11b"), QStringLiteral("Quick Help"));

    // Controls the layout switches leave alone.
    Text1 = named(new QPlainTextEdit(QStringLiteral("Local CW and PTT is turned on  \r\n->"), this),
                  QStringLiteral("Text1"), QStringLiteral("Notice"));
    Text1->setReadOnly(true);
    Text1->hide();
    HScroll4 = named(new ui::ScrollBar(Qt::Horizontal, this), QStringLiteral("HScroll4"), QStringLiteral("Volume"));
    HScroll4->hide();
    SprintCB = named(new ui::CheckBox(QStringLiteral("SPRINT"), this), QStringLiteral("SprintCB"),
                     QStringLiteral("Sprint"));

    buildControls();
    wireEvents();
    BindWindowKeys();
    // The dupe warning is read as what it shows.
    Label3->setAccessibleName(QString());
    // Escape stops sending here; keys typed while the window holds the
    // cursor go to the call field, where the focus comes back to.
    setEscapeCloses(false);
    setFocusStandIn([this]() -> QWidget* { return ECall; });
    setFocusHome(true);
}

QPushButton* InpScreen::FKeyButton(int fKey) const
{
    QPushButton* const keys[] = {F2b, F3b, F4b, F5b, F6b, F7b, F8b, F9b, F10b, F11b};
    return fKey >= 2 && fKey <= 11 ? keys[fKey - 2] : nullptr;
}
