#include "sending/Phrases.h"

#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/PosFile.h"
#include "core/startup/StartupState.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "interchange/Directory.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "sending/SendingState.h"
#include "sending/VoiceKey.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/MouseCodes.h"
#include "ui/Pause.h"
#include "ui/Twips.h"

#include <QKeyEvent>
#include <QMouseEvent>

using phrases::Route;

namespace {

int16_t number16(const QString& text)
{
    try {
        return conv::CInt(conv::Val(text));
    } catch (const std::exception&) {
        return 0;
    }
}

// The phrase senders of the main window and the entry screen.
class PhraseBinding : public phrases::SendHost
{
public:
    explicit PhraseBinding(Kestrion& k) : k_(k) {}
    QString pronounce(const QString& call) override
    {
        k_.Pronounce1(call);
        return PronouncedText;
    }
    void sendTagged(const QString& p) override { k_.TESTIT(p); }
    void sendFkey(const QString& p) override { k_.SendFkey(p); }
    void sendVoice(const QString& p) override { k_.SendVoice(QStringLiteral(" "), p); }
    void sendRtty(const QString& p) override
    {
        k_.SendBox->setText(p);
        k_.SendRTTYFun(p);
    }
    QString insertTags(const QString& p) override { return k_.InsertTag(p, QString()); }
    void letEventsRun() override { ui::DoEvents(); }
    void sendChar(int16_t code) override
    {
        k_.SendChar1(number16(k_.CWspeed->text()), code, number16(k_.SendTone->text()), KeyerOutputMode, 0,
                     CwCalibration);
    }
    bool localAudioTicked() override
    {
        InpScreen* s = ui::ifLoaded<InpScreen>();
        return s && s->LocalCW->Value() == 1;
    }

private:
    Kestrion& k_;
};

// Clears the check mark of the main window's menu item that shows this
// window; the menus keep their items under their given names.
void clearMenuTick(const char* item)
{
    if (Kestrion* k = ui::ifLoaded<Kestrion>())
        if (auto* action = k->findChild<QAction*>(QString::fromLatin1(item)))
            action->setChecked(false);
}

void place(QWidget* w, int left, int top, int width, int height = 315)
{
    w->setGeometry(ui::toPixels(left), ui::toPixels(top), ui::toPixels(width), ui::toPixels(height));
    if (w->accessibleName().isEmpty())
        w->setAccessibleName(w->objectName());
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(caption);
    return b;
}

ui::CheckBox* box(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new ui::CheckBox(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(caption);
    return b;
}

} // namespace

Phrases::Phrases()
{
    setObjectName(QStringLiteral("Phrases"));
    setWindowTitle(QStringLiteral("Phrases"));
    setAccessibleName(QStringLiteral("Phrases"));
    for (int i = 0; i < phrases::kLines; ++i) {
        auto* b = button(this, "Command22", QStringLiteral("Send"));
        auto* t = new QLineEdit(this);
        t->setObjectName(QStringLiteral("Text1_%1").arg(i));
        t->setAccessibleName(QStringLiteral("Phrase %1").arg(i + 1));
        place(b, 240, 120 + 360 * i, 1095);
        place(t, 1560, 120 + 360 * i, 5055);
        b->installEventFilter(this);
        t->installEventFilter(this);
        Command22[static_cast<size_t>(i)] = b;
        Text1[static_cast<size_t>(i)] = t;
    }
    Command26 = button(this, "Command26", QStringLiteral("File:"));
    FileName1 = new QLineEdit(this);
    FileName1->setObjectName(QStringLiteral("FileName1"));
    FileName1->setAccessibleName(QStringLiteral("File name"));
    Modex = new QLabel(QStringLiteral("Mode:"), this);
    Modex->setObjectName(QStringLiteral("Modex"));
    Front = box(this, "Front", QStringLiteral("F"));
    Command24 = button(this, "Command24", QStringLiteral("Save"));
    Command23 = button(this, "Command23", QStringLiteral("Retrieve"));
    Command1 = button(this, "Command1", QStringLiteral("Close"));
    Command27 = button(this, "Command27", QStringLiteral("Help"));
    Command25 = button(this, "Command25", QStringLiteral("Stop"));
    CW = box(this, "CW", QStringLiteral("CW"));
    Voice = box(this, "Voice", QStringLiteral("Voice"));
    Synth = box(this, "Synth", QStringLiteral("Synthesizer"));
    RTTY = box(this, "RTTY", QStringLiteral("RTTY"));
    place(Command26, 360, 7800, 615);
    place(FileName1, 1080, 7800, 2295);
    place(Modex, 3720, 7800, 1455);
    place(Front, 5280, 7800, 495);
    place(Command24, 360, 8280, 1095);
    place(Command23, 1560, 8280, 1095);
    place(Command1, 2880, 8280, 1095);
    place(Command27, 4320, 8280, 900);
    place(Command25, 5520, 8280, 1095);
    // The route boxes sit in a column at the right edge.
    place(CW, 6720, 120, 1335);
    place(Voice, 6720, 480, 1335);
    place(Synth, 6720, 840, 1335);
    place(RTTY, 6720, 1200, 1335);
    resize(ui::toPixels(8160), ui::toPixels(8745));
    FileName1->installEventFilter(this);
    for (QPushButton* b : {Command1, Command23, Command24, Command25, Command26})
        b->installEventFilter(this);

    for (int i = 0; i < phrases::kLines; ++i)
        connect(Command22[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] {
            Command22_MouseDown(i, 1);
        });
    connect(Command1, &QPushButton::clicked, this, &Phrases::Command1_Click);
    connect(Command23, &QPushButton::clicked, this, &Phrases::Command23_Click);
    connect(Command24, &QPushButton::clicked, this, &Phrases::Command24_Click);
    connect(Command25, &QPushButton::clicked, this, &Phrases::Command25_Click);
    connect(Command26, &QPushButton::clicked, this, &Phrases::Command26_Click);
    connect(Command27, &QPushButton::clicked, this, &Phrases::Command27_Click);
    connect(Front, &ui::CheckBox::Click, this, &Phrases::Front_Click);
    connect(CW, &ui::CheckBox::Click, this, &Phrases::CW_Click);
    connect(Voice, &ui::CheckBox::Click, this, &Phrases::Voice_Click);
    connect(Synth, &ui::CheckBox::Click, this, &Phrases::Synth_Click);
    connect(RTTY, &ui::CheckBox::Click, this, &Phrases::RTTY_Click);
    connect(FileName1, &QLineEdit::textChanged, this, &Phrases::FileName1_Change);
}

void Phrases::Form_Load()
{
    if (ShuttingDown)
        return;
    try {
        posfile::Reader pos(QStringLiteral("Phrases.Pos"));
        if (posfile::placeByRuleA(*this, pos) && !pos.atEnd()) {
            setHeight(std::max(1, conv::CLng(pos.number())));
            if (!pos.atEnd())
                Front->setValue(pos.whole() != 0 ? 1 : 0);
        }
    } catch (const std::exception&) {
    }
    if (Kestrion* k = ui::ifLoaded<Kestrion>()) {
        // Each tick unticks the others: of several the last in this order stays.
        if (k->VSynth->Value() == 1)
            Synth->setValue(1);
        if (k->VoiceKeyer->Value() == 1)
            Voice->setValue(1);
        if (k->CWKEY->Value() == 1)
            CW->setValue(1);
        if (k->RttyKeyer->Value() == 1)
            RTTY->setValue(1);
    }
    if (Front->Value() == 1)
        Module1::SetTopMost(this, kTrue);
}

void Phrases::Form_Unload(int& cancel)
{
    (void)cancel;
    if (Module::IsFormVisible(this)) {
        platform::writeFileAtomic(platform::resolveCase(QString::fromLatin1(phrases::kLastSetFile)),
                                  platform::toFileText(FileName1->text() + QStringLiteral("\r\n")));
        if (posfile::passesWriteTest(*this))
            posfile::write(QStringLiteral("Phrases.Pos"), {posfile::singleText(Top()), posfile::singleText(Left()),
                                                           posfile::singleText(Height()),
                                                           QString::number(Front->Value())});
    }
    clearMenuTick("Phrases_Menu");
}

void Phrases::RetIt(QString& text)
{
    const QString name = phrases::nameToLoad(text.isEmpty(), FileName1->text());
    if (FileName1->text() != name)
        FileName1->setText(name);
    phrases::PhraseSet set;
    for (int i = 0; i < phrases::kLines; ++i) {
        set.texts[static_cast<size_t>(i)] = Text1[static_cast<size_t>(i)]->text();
        set.captions[static_cast<size_t>(i)] = Command22[static_cast<size_t>(i)]->text();
    }
    if (!phrases::loadSet(phrases::setFile(FileName1->text()), set)) {
        SpeechEcho(QStringLiteral("Error loading ") + FileName1->text());
        return;
    }
    for (int i = 0; i < phrases::kLines; ++i) {
        Text1[static_cast<size_t>(i)]->setText(set.texts[static_cast<size_t>(i)]);
        Command22[static_cast<size_t>(i)]->setText(set.captions[static_cast<size_t>(i)]);
        Command22[static_cast<size_t>(i)]->setAccessibleName(set.captions[static_cast<size_t>(i)]);
    }
}

phrases::Route Phrases::route() const
{
    if (CW->Value() == 1)
        return Route::Cw;
    if (Voice->Value() == 1)
        return Route::Voice;
    if (Synth->Value() == 1)
        return Route::Synth;
    if (RTTY->Value() == 1)
        return Route::Rtty;
    return Route::None;
}

void Phrases::SendStuff(QString& text)
{
    PhraseBinding host(*ui::form<Kestrion>());
    phrases::sendPhrase(text, route(), CurrentCall, host);
}

void Phrases::UnloadMe() { ui::unload(this); }

void Phrases::Command1_Click() { UnloadMe(); }

void Phrases::Command23_Click()
{
    QString empty;
    RetIt(empty);
}

void Phrases::Command24_Click()
{
    if (FileName1->text().contains(u'.')) {
        const QString t = QStringLiteral("Please do not enter the file extension. It is automatically set to XTX");
        SpeechEcho(t);
        ui::msgBox(t);
        return;
    }
    phrases::PhraseSet set;
    for (int i = 0; i < phrases::kLines; ++i) {
        set.texts[static_cast<size_t>(i)] = Text1[static_cast<size_t>(i)]->text();
        set.captions[static_cast<size_t>(i)] = Command22[static_cast<size_t>(i)]->text();
    }
    if (!phrases::saveSet(phrases::setFile(FileName1->text()), set)) {
        const QString t = QStringLiteral("Error writting file.");
        SpeechEcho(t);
        ui::msgBox(t);
    }
}

void Phrases::Command25_Click()
{
    if (CW->Value() == 1)
        StopSend = kTrue;
    if (Voice->Value() == 1)
        ui::form<VoiceKey>()->MMControl1_Command(QStringLiteral("stop"));
}

void Phrases::showChooser()
{
    // The chooser loads the chosen set through RetIt.
    Directory* chooser = ui::form<Directory>();
    chooser->FSource->setText(QStringLiteral("xtx"));
    chooser->Show();
}

void Phrases::Command26_Click() { showChooser(); }

void Phrases::Command27_Click()
{
    ui::msgBox(
        QStringLiteral(
            "This sceen allows you to store phrases and then easily send the phrase during an exchange. It is mainly ") +
        QStringLiteral("Used when you are using the synth but could be used in CW or RTTY mode. Enter Each phrase and then ") +
        QStringLiteral("enter a file name to be used to save the entries, finally click on the 'Save' button to save the file. ") +
        QStringLiteral("You can enter previously saved entries by entering a file name and then clicking the 'Retrieve' Button. ") +
        QStringLiteral("During an exchange you can simply click on the 'Send' button next to the entry to be sent.") +
        QStringLiteral("\r\n") +
        QStringLiteral("To send synth here is an example: <S>This is W1AW, whiskey; one; alpha whiskey</S> ") +
        QStringLiteral("The <S> and </S> is needed to tell QVK to switch to synth. The semi colon will put in a short pause") +
        QStringLiteral("\r\n") + QStringLiteral("NOTE: To change the title on the button right click on the button."));
}

void Phrases::Front_Click()
{
    if (Front->Value() == 1)
        Module1::SetTopMost(this, kTrue);
}

void Phrases::routeTicked(ui::CheckBox* ticked, Route r)
{
    if (ticked->Value() != 1)
        return;
    for (ui::CheckBox* b : {CW, Voice, Synth, RTTY})
        if (b != ticked)
            b->setValue(0);
    Modex->setText(phrases::modeCaption(r));
}

void Phrases::CW_Click() { routeTicked(CW, Route::Cw); }
void Phrases::Voice_Click() { routeTicked(Voice, Route::Voice); }
void Phrases::Synth_Click() { routeTicked(Synth, Route::Synth); }
void Phrases::RTTY_Click() { routeTicked(RTTY, Route::Rtty); }

void Phrases::Command22_MouseDown(int index, int button)
{
    if (index < 0 || index >= phrases::kLines)
        return;
    if (button == 1) {
        QString text = Text1[static_cast<size_t>(index)]->text();
        SendStuff(text);
        return;
    }
    const QString caption = ui::inputBox(QStringLiteral("Button Title"), QStringLiteral("Button Title"));
    if (!caption.isEmpty()) {
        Command22[static_cast<size_t>(index)]->setText(caption);
        Command22[static_cast<size_t>(index)]->setAccessibleName(caption);
    }
}

void Phrases::Text1_MouseDown(int index, int button)
{
    if (button == 2 && index >= 0 && index < phrases::kLines)
        SpeechEcho(Text1[static_cast<size_t>(index)]->text());
}

void Phrases::FileName1_Change()
{
    const QString cut = phrases::withoutExtension(FileName1->text());
    if (cut != FileName1->text())
        FileName1->setText(cut);
}

void Phrases::FileName1_DblClick() { showChooser(); }

void Phrases::Form_KeyDown(int& keyCode, int shift)
{
    (void)keyCode;
    (void)shift;
    StopSend = kTrue;
}

void Phrases::keyPressEvent(QKeyEvent* event)
{
    int code = event->key();
    Form_KeyDown(code, 0);
    ui::Form::keyPressEvent(event);
}

bool Phrases::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        const int b = ui::buttonCode(me->button());
        for (int i = 0; i < phrases::kLines; ++i) {
            if (watched == Command22[static_cast<size_t>(i)] && b == 2) {
                Command22_MouseDown(i, b);
                return true;
            }
            if (watched == Text1[static_cast<size_t>(i)] && SpeechOn)
                Text1_MouseDown(i, b);
        }
        if (watched == FileName1 && b == 2 && SpeechOn && !FileName1->text().isEmpty())
            SpeechEcho(FileName1->text());
        if (b == 2 && SpeechOn) {
            const std::pair<QPushButton*, const char*> spoken[] = {
                {Command1, "Close"}, {Command23, "Retrieve"}, {Command24, "Save"},
                {Command25, "Stop"}, {Command26, "File Search"},
            };
            for (const auto& [control, text] : spoken)
                if (watched == control)
                    SpeechEcho(QString::fromLatin1(text));
        }
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == FileName1) {
        FileName1_DblClick();
        return true;
    }
    return ui::Form::eventFilter(watched, event);
}
