// The SSTV window's transmit picture: its composition on the overlay editor
// (PutPic), the window's own senders ("TX", "Send Text with Picture",
// "Clear"), the picture commands (edit, load, overlay, copy, paste, the
// thumbnails), saving a picture and the quick help.
#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/InpScreen.h"
#include "modes/ModesState.h"
#include "modes/OverlayRules.h"
#include "modes/SstvSending.h"
#include "modes/SstvWindow.h"
#include "platform/Convert.h"
#include "platform/CurrentFolder.h"
#include "platform/sstv/SstvEngine.h"
#include "rig/window/RIGform.h"
#include "sending/SendingState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMimeData>
#include <QRandomGenerator>
#include <cmath>
#include <utility>

namespace {

constexpr int kCaptureHeight = 3915;
constexpr int kAfterCaptureHeight = 4785;
constexpr int kEditHeight = 5265;

// Restores the normal mouse pointer however the command ends.
struct Hourglass
{
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

void backToStartFolder()
{
    if (!StartFolder.isEmpty())
        platform::setCurrentFolder(StartFolder);
}

void showPictureError(const std::exception& e)
{
    if (ShowErrorDetails)
        ui::msgBox(QString::fromUtf8(e.what()));
}

bool practiceComposition()
{
    Kestrion* k = ui::ifLoaded<Kestrion>();
    return k && k->Practice->Value() == 1 && sstvsend::isPracticeReply(k->SendBox->text(), OwnCall);
}

// The window's own sender: the rig and the entry screen through their real
// entry points, the window itself for the picture.
class WindowSender : public sstvsend::SstvSendHost
{
public:
    explicit WindowSender(QVKSSTVF& w) : w_(w) {}
    double secondsOfDay() override { return ui::secondsSinceMidnight(); }
    double monotonicSeconds() override { return ui::monotonicSeconds(); }
    void doEvents() override { ui::DoEvents(); }
    void rigCommand(const QString& name) override
    {
        if (RIGform* rig = ui::ifLoaded<RIGform>())
            rig->SendData(name, QString());
    }
    void toggleKeyTransmitter() override
    {
        if (InpScreen* e = ui::ifLoaded<InpScreen>())
            e->Command29_C();
    }
    void sstvOverlay(const QString& text) override { ui::form<PictureF>()->Label1->setText(text); }
    bool sstvPutPic() override { return w_.PutPic(); }
    void sstvTransmit() override { w_.XMITIT(); }
    void sstvFakeRx() override {}
    double sstvModeSeconds() override { return w_.TransmitSeconds(); }
    void sstvStop() override { w_.StopSending(); }

private:
    QVKSSTVF& w_;
};

// Line 1 from OverlaySettings: font and size, its fit, a colour above 0,
// the background, and Top and Left when they lie in range.
void applyLineOne(PictureF& pf)
{
    const OverlaySettingsRecord& o = OverlaySettings;
    PictureF::setLineFont(pf.Label1, o.PONTNAME, conv::Val(o.PONTSIZE));
    pf.SetHeight();
    const double colour = conv::Val(o.PONTCOLOR);
    if (colour > 0)
        PictureF::setLineColour(pf.Label1, overlay::colourNumber(colour));
    pf.Label1->setAutoFillBackground(o.PONTTRANS == 0);
    const double top = conv::Val(o.PONTTOP);
    if (top >= overlay::kTopMin && top <= overlay::kTopMax)
        PictureF::setLineTop(pf.Label1, int(top));
    const double left = conv::Val(o.PONTLEFT);
    if (left >= overlay::kLeftMin && left <= overlay::kLeftMax)
        PictureF::setLineLeft(pf.Label1, int(left));
}

// An engine image holding the picture (0 for none); the caller deletes it.
int imageOf(platform::sstv::SstvEngine& e, const QImage& picture)
{
    if (picture.isNull())
        return 0;
    const int d = e.mmsCreateDIB(picture.width(), picture.height());
    if (QImage* img = e.dib(d))
        *img = picture.convertToFormat(img->format());
    return d;
}

} // namespace

// ------------------------------------------------------------ composition

bool QVKSSTVF::PutPic()
{
    const OverlaySettingsRecord& o = OverlaySettings;
    if (!o.PONTIMAGE.isEmpty() && !QFileInfo(o.PONTIMAGE).isFile()) {
        ui::msgBox(QStringLiteral("Picture ") + o.PONTIMAGE + QStringLiteral(" not found"));
        return false;
    }
    try {
        TabStrip->setCurrentIndex(2);
        PBPIC->Canvas.fill(Qt::black);
        PictureF* pf = ui::form<PictureF>();
        pf->setTop(Top() + 1000);
        pf->setLeft(Left() + 100);
        // the composition surface at its designed size (a save may have
        // grown it)
        pf->Picture1->setGeometry(0, 0, ui::toPixels(5055), ui::toPixels(3855));
        const bool practice = practiceComposition();
        if (practice) {
            const double r = Rnd ? Rnd() : QRandomGenerator::global()->generateDouble();
            pf->setPicture(QImage(overlay::practicePicture(r)));
            pf->Label5->setVisible(true);
            if (!PracticeState.OverlayCall.isEmpty())
                pf->Label5->setText(PracticeState.OverlayCall);
            PictureF::setLineColour(pf->Label5, 0);
        } else {
            pf->Label5->setText(OwnCall);
            const double c2 = conv::Val(o.P1ONTCOLOR);
            if (c2 != 0)
                PictureF::setLineColour(pf->Label5, overlay::colourNumber(c2));
            if (!overlay::acceptedPicture(o.PONTIMAGE) || !pf->loadPicture(o.PONTIMAGE))
                pf->setPicture(QImage());
        }
        pf->fitLine2();
        pf->setHeight(kCaptureHeight);
        if (!o.PONTNAME.isEmpty()) {
            applyLineOne(*pf);
            if (practiceComposition()) {
                PictureF::setLineTop(pf->Label1, 10);
                PictureF::setLineLeft(pf->Label1, 10);
                PictureF::setLineColour(pf->Label1, 0);
            }
        }
        pf->Show();
        pf->setFocus();
        // The picture box with both lines over it, the picture filling it:
        // the whole of it is stretched into the mode's picture.
        const QImage grab = pf->Picture1->grab().toImage();
        QGuiApplication::clipboard()->setImage(grab);
        pf->setPicture(grab);
        StretchIntoTx(imageOf(eng(), grab));
        pf->Hide();
        pf->setHeight(kAfterCaptureHeight);
    } catch (const std::exception& ex) {
        showPictureError(ex);
    }
    return true;
}

void QVKSSTVF::giveBackKeying()
{
    const std::optional<KeyingFound> found = std::exchange(keyingFound_, std::nullopt);
    Kestrion* k = ui::ifLoaded<Kestrion>();
    // A route the operator chose during the transmission is theirs.
    if (!found || !k || k->RttyKeyer->Value() != 1)
        return;
    // Each box through its own handler, as a click would: a sending route
    // unticks "Digi/RY", and the paddle keys only through the CW keyer.
    const std::pair<ui::CheckBox*, int> boxes[] = {{k->VoiceKeyer, found->voice}, {k->VSynth, found->synth},
                                                   {k->CWKEY, found->cw},         {k->PCSPKR, found->speaker},
                                                   {k->Paddle, found->paddle},    {k->SKey, found->straightKey}};
    for (const auto& [box, value] : boxes)
        if (value == 1 && box->Value() != 1)
            box->setValue(1);
    if (k->RttyKeyer->Value() == 1)
        k->RttyKeyer->setValue(0);
}

double QVKSSTVF::TransmitSeconds() { return eng().mmsGetModeLength(CbTX->ListIndex()) / 1000.0; }

void QVKSSTVF::StopSending()
{
    if (EngineStatus & 8)
        XMITIT();
    else
        eng().mmsSendStop();
    SSTVSending = 0;
}

// --------------------------------------------------------------- senders

void QVKSSTVF::BTX_Click()
{
    try {
        if (ui::isLoaded<PictureF>() && ui::form<PictureF>()->Visible()) {
            ui::form<PictureF>()->SaveAll();
            const bool composed = PutPic();
            ui::form<PictureF>()->Hide();
            if (!composed)
                return;
        } else if (!TxComposed && !(EngineStatus & 8)) {
            // a picture loaded and its editor closed: what goes out is the
            // picture loaded, composed with its lines
            if (!PutPic())
                return;
        }
        if (Kestrion* k = ui::ifLoaded<Kestrion>(); k && k->RttyKeyer->Value() == 0) {
            keyingFound_ = KeyingFound{k->CWKEY->Value(), k->VoiceKeyer->Value(), k->VSynth->Value(),
                                       k->PCSPKR->Value(), k->Paddle->Value(),   k->SKey->Value()};
            k->RttyKeyer->setValue(1);
        }
        XMITIT();
    } catch (const std::exception& ex) {
        showPictureError(ex);
    }
}

void QVKSSTVF::Command2_Click()
{
    try {
        WindowSender host(*this);
        sstvsend::SstvSendOptions options;
        options.delay = sstvsend::KeyOffDelay::AfterMidnight;
        sstvsend::sendWithPicture(Text1->text(), host, options);
    } catch (const std::exception& ex) {
        showPictureError(ex);
    }
}

void QVKSSTVF::Command3_Click() { Text1->clear(); }

// ------------------------------------------------------ picture commands

QString QVKSSTVF::OpenDialog(const QString& title)
{
    return ui::openFileDialog(title, StartFolder, overlay::pictureFilter());
}

void QVKSSTVF::IMG_Click()
{
    try {
        OverlayEditing = kTrue;
        TxComposed = false;
        PictureF* pf = ui::form<PictureF>();
        if (!Text1->text().isEmpty())
            pf->Label1->setText(Text1->text());
        const OverlaySettingsRecord& o = OverlaySettings;
        if (!o.PONTNAME.isEmpty()) {
            if (conv::Val(o.P1ONTCOLOR) != 0)
                PictureF::setLineColour(pf->Label5, overlay::colourNumber(conv::Val(o.P1ONTCOLOR)));
            applyLineOne(*pf);
        }
        if (!o.P1ONTCOLOR.isEmpty())
            PictureF::setLineColour(pf->Label5, overlay::colourNumber(conv::Val(o.P1ONTCOLOR)));
        pf->Label5->setVisible(true);
        pf->Label5->setText(OwnCall);
        pf->fitLine2();
        pf->Picture1->setGeometry(0, 0, ui::toPixels(5055), ui::toPixels(3855));
        pf->setHeight(kEditHeight);
        pf->Show();
        if (!pf->loadPicture(o.PONTIMAGE))
            pf->setPicture(QImage());
    } catch (const std::exception& ex) {
        showPictureError(ex);
    }
}

void QVKSSTVF::KL_Click()
{
    const QString path = OpenDialog();
    if (!path.isEmpty()) {
        OverlaySettings.PONTIMAGE = path;
        ui::form<PictureF>()->IMGText->setText(path);
        IMG_Click();
    }
    backToStartFolder();
}

void QVKSSTVF::KLO_Click()
{
    const QString path = OpenDialog();
    if (!path.isEmpty()) {
        ViewTab = 3;
        TabStrip->setCurrentIndex(2);
        Hourglass wait;
        auto& e = eng();
        const int d = imageOf(e, QImage(path));
        if (d != 0) {
            QRect size;
            if (e.mmsGetDIBSize(size, d) != 0) {
                const QRect tx = edgeRect(TxRect);
                e.mmsDrawTransDIBbmp(TxDib, overlay::centredOffset(tx.width(), size.width()),
                                     overlay::centredOffset(tx.height(), size.height()), d, -1);
                TxComposed = true;
                PBPIC_Paint();
            }
            e.mmsDeleteDIB(d);
        }
    }
    backToStartFolder();
}

// The picture of a mode's rectangle onto the clipboard.
static void copyPicture(platform::sstv::SstvEngine& e, int dib, const QRect& rect)
{
    const int t = e.mmsCreateDIB(rect.right(), rect.bottom());
    e.mmsDrawDIBbmp(t, edgeRect(rect), dib, edgeRect(rect), 4);
    e.mmsCopyDIB(t);
    e.mmsDeleteDIB(t);
}

void QVKSSTVF::KC_Click()
{
    if (TabStrip->currentIndex() == 1)
        copyPicture(eng(), RxDib, RxRect);
    else
        copyPicture(eng(), TxDib, TxRect);
}

void QVKSSTVF::CopyXMT() { copyPicture(eng(), TxDib, TxRect); }

void QVKSSTVF::KP_Click()
{
    try {
        Hourglass wait;
        auto& e = eng();
        const int d = e.mmsPasteDIB();
        if (d == 0)
            return;
        ViewTab = 3;
        TabStrip->setCurrentIndex(2);
        StretchIntoTx(d);
    } catch (const std::exception& ex) {
        showPictureError(ex);
    }
}

void QVKSSTVF::KE_Click()
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    KP->setEnabled(mime && mime->hasImage());
    BPASTE->setEnabled(KP->isEnabled());
}

void QVKSSTVF::XfrPic(const QString& fileName)
{
    ViewTab = 3;
    TabStrip->setCurrentIndex(2);
    Hourglass wait;
    StretchIntoTx(imageOf(eng(), QImage(fileName)));
}

void QVKSSTVF::StretchIntoTx(int d)
{
    if (d == 0)
        return;
    auto& e = eng();
    QRect size;
    if (e.mmsGetDIBSize(size, d) != 0) {
        e.mmsDrawDIBbmp(TxDib, edgeRect(TxRect), d, size, 4);
        TxComposed = true;
        PBPIC_Paint();
    }
    e.mmsDeleteDIB(d);
}

void QVKSSTVF::LoadP(int i)
{
    if (i < 0 || i > 20)
        return;
    const QString path = OpenDialog();
    if (!path.isEmpty()) {
        Hourglass wait;
        const QImage img(path);
        if (!img.isNull()) {
            Picture1[size_t(i)]->setPixmap(QPixmap::fromImage(img));
            PicPath[size_t(i)] = path;
            ZoomPicture(Picture1[size_t(i)], 1.0);
        }
    }
    backToStartFolder();
}

void QVKSSTVF::ZoomPicture(QLabel* box, double factor)
{
    box->resize(int(std::lround(box->width() * factor)), int(std::lround(box->height() * factor)));
    const QPixmap pm = box->pixmap();
    if (pm.isNull())
        return;
    box->setPixmap(pm.scaled(box->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    box->update();
}

// ---------------------------------------------------------------- saving

void QVKSSTVF::Command1_Click()
{
    const QLocale loc = QLocale::system();
    QString timeFormat = loc.timeFormat(QLocale::LongFormat);
    timeFormat.remove(QLatin1Char('t')).remove(QLatin1Char('T'));
    const QString base = overlay::savedPictureName(ui::clock().now(), timeFormat.trimmed(), loc.dateFormat(QLocale::ShortFormat));
    const QString name = overlay::uniqueName(base, [](const QString& n) { return QFileInfo::exists(n); });
    if (ViewTab == 3)
        CopyXMT();
    if (ViewTab == 2)
        KC_Click();
    // The picture copied is the mode's picture at the mode's own size: it is
    // written as it is.
    const QImage copied = QGuiApplication::clipboard()->image();
    const bool written = !copied.isNull() && copied.save(name, "BMP");
    if (written)
        ui::msgBox(QStringLiteral("Picture saved as ") + name);
    else
        ui::msgBox(QStringLiteral("The picture could not be saved as ") + name, ui::vbExclamation);
}

void QVKSSTVF::Command4_Click()
{
    try {
        ui::msgBox(overlay::quickHelp(), ui::vbOKOnly);
    } catch (const std::exception& ex) {
        showPictureError(ex);
    }
}
