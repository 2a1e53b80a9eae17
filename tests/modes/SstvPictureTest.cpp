// The transmit picture and the overlay editor against a scripted engine:
// SaveAll's settings lines and preset file, the editor's load from
// OverlaySettings, the composition offscreen (pixels of the transmit image),
// a missing picture, paste, the editor's drags, presets and font dialog, and
// saving a picture.
#include "TestSupport.h"
#include "core/MainWindowSupport.h"

#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "modes/ModesState.h"
#include "modes/ScriptedSstvEngine.h"
#include "modes/SstvWindowFixture.h"
#include "modes/SstvWindow.h"
#include "platform/sstv/SstvEngine.h"
#include "sending/SendingState.h"
#include "ui/Dialogs.h"
#include "ui/Twips.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

namespace sstv = platform::sstv;
using sstvtest::ScriptedEngine;

class SstvPictureTest : public sstvtest::SstvWindowFixture
{
protected:
    void SetUp() override
    {
        SstvWindowFixture::SetUp();
        auto e = std::make_unique<ScriptedEngine>();
        engine = e.get();
        useEngine(std::move(e));
    }
    // A picture file of one colour.
    QString picture(const QString& name, const QColor& colour, QSize size = {400, 300})
    {
        QImage img(size, QImage::Format_RGB32);
        img.fill(colour);
        EXPECT_TRUE(img.save(path(name)));
        return path(name);
    }
    QStringList iniLines() { return QString::fromLatin1(readFile(QStringLiteral("KESTRION.INI"))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts); }
    QImage txImage(QVKSSTVF* w) { return engine->dib(w->TxDib)->copy(w->TxRect.left(), w->TxRect.top(), w->TxRect.width(), w->TxRect.height()); }
    // How many pixels of the rows are near the colour.
    static int near(const QImage& img, int y0, int y1, const QColor& c)
    {
        int n = 0;
        for (int y = y0; y < y1 && y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor p = img.pixelColor(x, y);
                if (std::abs(p.red() - c.red()) < 60 && std::abs(p.green() - c.green()) < 60 && std::abs(p.blue() - c.blue()) < 60)
                    ++n;
            }
        return n;
    }
    ScriptedEngine* engine = nullptr;
};

// The editor's own background, seen where the picture box holds no picture.
const QColor kEmptyBox(192, 192, 192);

// Line 1 Arial 12 at Top 3240, Left 0, colour 255, opaque; line 2 Arial 20.
void arrangeExample(PictureF* pf)
{
    PictureF::setLineFont(pf->Label1, QStringLiteral("Arial"), 12);
    PictureF::setLineTop(pf->Label1, 3240);
    PictureF::setLineLeft(pf->Label1, 0);
    PictureF::setLineColour(pf->Label1, 255);
    pf->Check1->setValue(0);
    PictureF::setLineFont(pf->Label5, QStringLiteral("Arial"), 20);
    PictureF::setLineTop(pf->Label5, 1005);
    PictureF::setLineLeft(pf->Label5, 150);
    PictureF::setLineColour(pf->Label5, 65280);
}

} // namespace

// ---- SaveAll

TEST_F(SstvPictureTest, SaveAllAppendsTheTwelveKeysInOrderToAFileWithoutThem)
{
    writeFile(QStringLiteral("KESTRION.INI"), "MYCALL=NQ0XZK\r\nHISRST=599\r\n");
    PictureF* pf = ui::form<PictureF>();
    arrangeExample(pf);
    OverlayEditing = 1;
    ASSERT_TRUE(pf->SaveAll());
    EXPECT_FALSE(OverlayEditing);
    const QStringList expected = {"MYCALL=NQ0XZK", "HISRST=599",
                                  "PONTNAME=Arial", "PONTSIZE=12", "PONTTRANS=NO", "PONTTOP= 3240",
                                  "PONTIMAGE=me.jpg", "PONTLEFT= 0", "PONTCOLOR= 255", "P1ONTNAME=Arial",
                                  "P1ONTSIZE=20", "P1ONTTOP= 1005", "P1ONTLEFT= 150", "P1ONTCOLOR= 65280"};
    EXPECT_EQ(iniLines(), expected);
    // OverlaySettings follows the window
    EXPECT_EQ(OverlaySettings.PONTNAME, QStringLiteral("Arial"));
    EXPECT_EQ(OverlaySettings.PONTSIZE, QStringLiteral("12"));
    EXPECT_EQ(OverlaySettings.PONTTOP, QStringLiteral(" 3240"));
    EXPECT_EQ(OverlaySettings.PONTCOLOR, QStringLiteral(" 255"));
    EXPECT_EQ(OverlaySettings.PONTTRANS, 0);
    EXPECT_EQ(OverlaySettings.PONTIMAGE, QStringLiteral("me.jpg"));
}

TEST_F(SstvPictureTest, SaveAllReplacesEveryMatchingLineInItsPlace)
{
    writeFile(QStringLiteral("KESTRION.INI"),
              "A=1\r\nB=2\r\nC=3\r\nD=4\r\nPONTNAME=Times\r\nPONTSIZE= 9\r\nE=5\r\nPONTNAME=Courier\r\n"
              "PONTTRANS=YES\r\nPONTTOP= 500\r\nPONTLEFT= 7\r\nPONTCOLOR= 1\r\nPONTIMAGE=x.jpg\r\n"
              "P1ONTNAME=Times\r\nP1ONTSIZE= 8\r\nP1ONTTOP= 1\r\nP1ONTLEFT= 2\r\nP1ONTCOLOR= 3\r\n");
    PictureF* pf = ui::form<PictureF>();
    arrangeExample(pf);
    ASSERT_TRUE(pf->SaveAll());
    const QStringList l = iniLines();
    ASSERT_EQ(l.size(), 18) << l.join('|').toStdString();
    EXPECT_EQ(l[4], QStringLiteral("PONTNAME=Arial"));
    EXPECT_EQ(l[5], QStringLiteral("PONTSIZE= 12")); // a replaced size keeps the blank form
    EXPECT_EQ(l[6], QStringLiteral("E=5"));
    EXPECT_EQ(l[7], QStringLiteral("PONTNAME=Arial"));
    EXPECT_EQ(l[8], QStringLiteral("PONTTRANS=NO"));
    EXPECT_EQ(l[14], QStringLiteral("P1ONTSIZE= 20"));
    EXPECT_EQ(l.filter(QStringLiteral("PONTNAME=")).size(), 2);
}

TEST_F(SstvPictureTest, SaveAllWritesThePresetsAndTheNextLoadReadsThem)
{
    writeFile(QStringLiteral("KESTRION.INI"), "MYCALL=NQ0XZK\r\n");
    PictureF* pf = ui::form<PictureF>();
    dialogs.answerFont({QStringLiteral("Arial"), 16}).answerColour(QColor(255, 0, 0));
    pf->Label3_MouseDown(3, 2);
    EXPECT_EQ(PresetSizeA[3], 16);
    EXPECT_EQ(PictureF::lineColour(pf->Label3[3]), 255);
    ASSERT_TRUE(pf->SaveAll());
    const QStringList pos = QString::fromLatin1(readFile(QStringLiteral("PictureF.POS"))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(pos.size(), 72);
    EXPECT_EQ(pos[3 * 6 + 0], QStringLiteral("Arial"));
    EXPECT_EQ(pos[3 * 6 + 2], QStringLiteral(" 16"));
    EXPECT_EQ(pos[3 * 6 + 4], QStringLiteral(" 255"));
    ui::unload<PictureF>();
    PresetSizeA = {};
    pf = ui::form<PictureF>();
    EXPECT_EQ(PresetSizeA[3], 16);
    EXPECT_EQ(pf->Label3[3]->font().family(), QStringLiteral("Arial"));
    // a click on box 3 gives line 1 its face, size and colour
    pf->Label3_Click(3);
    EXPECT_EQ(pf->Label1->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(pf->Label1->font().pointSizeF(), 16);
    EXPECT_EQ(PictureF::lineColour(pf->Label1), 255);
}

// ---- the editor's load

TEST_F(SstvPictureTest, LoadAppliesOverlaySettingsWithinTheirRules)
{
    const QString jpg = picture(QStringLiteral("blue.jpg"), Qt::blue);
    const QString png = picture(QStringLiteral("blue.png"), Qt::blue);
    // A file that is no picture, whatever its name says.
    const QString notAPicture = path(QStringLiteral("notes.jpg"));
    writeFile(QStringLiteral("notes.jpg"), "CQ TEST DE NQ0XZK\r\n");
    const struct
    {
        const char* size;
        const char* colour;
        QString image;
        int boxHeight;
        bool colourApplied;
        bool pictureShown;
    } cases[] = {
        {"12", "255", jpg, 360, true, true},
        {"12.5", "0", png, 750, false, true},
        {"12", "0", notAPicture, 360, false, false},
        {"10", "-2147483643", QStringLiteral("missing.jpg"), 300, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        OverlaySettings = {};
        OverlaySettings.PONTNAME = QStringLiteral("Arial");
        OverlaySettings.PONTSIZE = QLatin1String(c.size);
        OverlaySettings.PONTCOLOR = QLatin1String(c.colour);
        OverlaySettings.PONTIMAGE = c.image;
        OverlaySettings.PONTTOP = QStringLiteral("3481");
        OverlaySettings.PONTLEFT = QStringLiteral("4500");
        ui::unload<PictureF>();
        PictureF* pf = ui::form<PictureF>();
        EXPECT_NEAR(ui::toTwips(pf->Label1->height()), c.boxHeight, 15);
        EXPECT_NEAR(PictureF::lineTop(pf->Label1), 3240, 15);
        EXPECT_NEAR(PictureF::lineLeft(pf->Label1), 4500, 15);
        EXPECT_EQ(PictureF::lineColour(pf->Label1) == 255, c.colourApplied);
        const QColor shown = pf->Picture1->pixmap().toImage().pixelColor(5, 5);
        EXPECT_EQ(shown.blue() > 200 && shown.red() < 50 && shown.green() < 50, c.pictureShown);
    }
    // without PONTNAME the picture is not applied either
    OverlaySettings = {};
    OverlaySettings.PONTIMAGE = jpg;
    ui::unload<PictureF>();
    EXPECT_LT(ui::form<PictureF>()->Picture1->pixmap().toImage().pixelColor(5, 5).blue(), 200);
}

TEST_F(SstvPictureTest, ShortPresetFileSetsOnlyWhatItHolds)
{
    writeFile(QStringLiteral("PictureF.POS"), "Arial\r\nCourier\r\n 14\r\n 9\r\n 255\r\n 65280\r\nSerif\r\nMono\r\n 11\r\n 8\r\n");
    PictureF* pf = ui::form<PictureF>();
    EXPECT_EQ(pf->Label3[0]->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(PictureF::lineColour(pf->Label6[0]), 65280);
    EXPECT_EQ(PresetSizeA[1], 11);
    EXPECT_EQ(PresetSizeB[1], 8);
    EXPECT_EQ(pf->Label3[1]->font().family(), QStringLiteral("Serif"));
    EXPECT_EQ(PresetSizeA[2], 0);
}

// ---- the operator's editing

TEST_F(SstvPictureTest, DragsMoveOnlyWhileEditingAndStayInside)
{
    PictureF* pf = ui::form<PictureF>();
    PictureF::setLineTop(pf->Label1, 3000);
    PictureF::setLineLeft(pf->Label1, 300);
    pf->Label1_MouseDown();
    pf->Label1_MouseMove(100, 100);
    EXPECT_NEAR(PictureF::lineTop(pf->Label1), 3000, 15); // not editing
    OverlayEditing = 1;
    pf->Label1_MouseMove(-600, 600);
    EXPECT_NEAR(PictureF::lineTop(pf->Label1), 3480, 15);
    EXPECT_NEAR(PictureF::lineLeft(pf->Label1), 0, 15);
    pf->Label1_MouseMove(4700, -100);
    EXPECT_NEAR(PictureF::lineLeft(pf->Label1), 4500, 15);
    pf->Label1_MouseUp();
    pf->Label5_MouseDown(); // any button drags line 2 too
    pf->Label5_MouseMove(300, 300);
    EXPECT_NEAR(PictureF::lineLeft(pf->Label5), 300, 15);
}

TEST_F(SstvPictureTest, FontDialogCancelKeepsTheFontAndResetsTheCaptions)
{
    PictureF* pf = ui::form<PictureF>();
    PictureF::setLineFont(pf->Label1, QStringLiteral("Courier"), 11);
    pf->Label1->setText(QStringLiteral("OLD"));
    dialogs.cancel();
    pf->Command1_Click();
    EXPECT_EQ(pf->Label1->font().family(), QStringLiteral("Courier"));
    EXPECT_EQ(pf->Label1->font().pointSizeF(), 11);
    EXPECT_EQ(pf->Label1->text(), QStringLiteral("TESTING DE NQ0XZK 599 1000"));
    pf->Label5->setText(QStringLiteral("X"));
    dialogs.cancel();
    pf->Command5_Click();
    EXPECT_EQ(pf->Label5->text(), QStringLiteral("NQ0XZK"));
    // a colour dialog cancelled applies the colour it last returned
    dialogs.answerColour(QColor(0, 0, 255)).cancel();
    pf->Command3_Click();
    pf->Command6_Click();
    EXPECT_EQ(PictureF::lineColour(pf->Label5), 65536 * 255);
}

TEST_F(SstvPictureTest, FileBoxNamesAMissingFile)
{
    PictureF* pf = ui::form<PictureF>();
    pf->IMGText->setText(QStringLiteral("nothere.jpg"));
    dialogs.answer(ui::vbOK);
    pf->IMGText_LostFocus();
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("nothere.jpg not found")});
    EXPECT_TRUE(pf->IMGText->text().isEmpty());
}

// ---- composition

TEST_F(SstvPictureTest, CompositionPrintsBothLinesOverThePicture)
{
    QVKSSTVF* w = open();
    OverlaySettings = {};
    OverlaySettings.PONTNAME = QStringLiteral("DejaVu Sans");
    OverlaySettings.PONTSIZE = QStringLiteral("14");
    OverlaySettings.PONTTOP = QStringLiteral("3000");
    OverlaySettings.PONTLEFT = QStringLiteral("0");
    OverlaySettings.PONTCOLOR = QStringLiteral("255"); // red
    OverlaySettings.PONTIMAGE = picture(QStringLiteral("green.jpg"), QColor(0, 160, 0));
    OverlaySettings.P1ONTCOLOR = QStringLiteral("16711680"); // blue
    ui::form<PictureF>()->Label1->setText(QStringLiteral("TESTING DE NQ0XZK 599 1000"));
    ASSERT_TRUE(w->PutPic());
    EXPECT_EQ(w->ViewTab, 3);
    const QImage tx = txImage(w);
    const int lineRow = 3000 * tx.height() / 3855;
    // opaque line 1: red text on white, where the overlay put it
    EXPECT_GT(near(tx, lineRow, lineRow + 20, Qt::red), 20);
    EXPECT_GT(near(tx, lineRow, lineRow + 20, Qt::white), 200);
    EXPECT_EQ(near(tx, 0, 10, Qt::white), 0);
    // line 2 (the own call) in blue near its place
    EXPECT_GT(near(tx, 0, lineRow, Qt::blue), 20);
    EXPECT_GT(near(tx, 0, lineRow, QColor(0, 160, 0)), 1000);
    // the capture is on the clipboard and in the editor's picture box
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
    EXPECT_FALSE(ui::form<PictureF>()->Visible());
    EXPECT_NEAR(ui::form<PictureF>()->Height(), 4785, 15);

    // a transparent line shows the picture through
    OverlaySettings.PONTTRANS = 1;
    ASSERT_TRUE(w->PutPic());
    const QImage clear = txImage(w);
    EXPECT_LT(near(clear, lineRow, lineRow + 20, Qt::white), 20);
    EXPECT_GT(near(clear, lineRow, lineRow + 20, Qt::red), 20);
}

TEST_F(SstvPictureTest, TxComposesThePictureLoadedWhenItsEditorWasClosedAndAtTheModesWidth)
{
    QVKSSTVF* w = open();
    OverlaySettings = {};
    // eight bars of 40 pixels, a picture of the mode's size
    QImage bars(320, 256, QImage::Format_RGB32);
    for (int x = 0; x < 320; ++x)
        for (int y = 0; y < 256; ++y)
            bars.setPixel(x, y, (x / 40) % 2 ? qRgb(0, 0, 255) : qRgb(255, 255, 0));
    const QString file = path(QStringLiteral("bars.bmp"));
    ASSERT_TRUE(bars.save(file));
    engine->mmsFillDIB(w->TxDib, QColor(Qt::black).rgb());
    dialogs.answerText(file);
    w->KL_Click();
    ui::form<PictureF>()->Command2_Click();
    engine->calls.clear();
    w->BTX_Click();
    EXPECT_TRUE(engine->calls.join(',').contains(QStringLiteral("sendpic")));
    const QImage tx = txImage(w).copy(0, 0, 320, 256);
    // the loaded picture, not black (between the lines), its bars' edges at
    // 40, 80, 120 and 160 pixels from one edge of the picture to the other
    EXPECT_EQ(near(tx, 60, 200, Qt::black), 0);
    const int row = 100;
    std::vector<int> edges;
    for (int x = 1; x < 320; ++x)
        if ((qBlue(tx.pixel(x - 1, row)) > 128) != (qBlue(tx.pixel(x, row)) > 128))
            edges.push_back(x);
    ASSERT_EQ(edges.size(), 7u);
    for (size_t i = 0; i < edges.size(); ++i)
        EXPECT_NEAR(edges[i], 40 * int(i + 1), 1) << "edge " << i;
    EXPECT_GT(qRed(tx.pixel(318, row)) + qBlue(tx.pixel(318, row)), 200) << "no strip at the right";

    // composed once: a second TX after the first sends what is there
    engine->mmsFillDIB(w->TxDib, QColor(Qt::green).rgb());
    w->BTX_Click();
    EXPECT_EQ(txImage(w).pixelColor(10, 10), QColor(Qt::green));
}

TEST_F(SstvPictureTest, MissingPictureIsToldAndNothingIsComposedOrSent)
{
    QVKSSTVF* w = open();
    engine->mmsFillDIB(w->TxDib, QColor(Qt::yellow).rgb());
    OverlaySettings.PONTIMAGE = path(QStringLiteral("gone.jpg"));
    dialogs.answer(ui::vbOK);
    EXPECT_FALSE(w->PutPic());
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Picture ") + path(QStringLiteral("gone.jpg")) + QStringLiteral(" not found")});
    EXPECT_EQ(txImage(w).pixelColor(10, 10), QColor(Qt::yellow));
    // the window's own sender ends there too
    engine->calls.clear();
    dialogs.answer(ui::vbOK);
    w->Command2_Click();
    EXPECT_FALSE(engine->calls.join(',').contains(QStringLiteral("sendpic")));
    EXPECT_FALSE(SSTVSending);
}

TEST_F(SstvPictureTest, PracticePictureWhenTheSendBoxAnswersTheCaller)
{
    QVKSSTVF* w = open();
    picture(QStringLiteral("him.jpg"), Qt::red);
    picture(QStringLiteral("him1.jpg"), Qt::green);
    picture(QStringLiteral("him2.jpg"), Qt::blue);
    {
        const QSignalBlocker quiet(main_->Practice);
        main_->Practice->setValue(1);
    }
    PracticeState.OverlayCall = QStringLiteral("W1AW");
    OverlaySettings = {};
    const struct
    {
        const char* box;
        double rnd;
        QColor shown;
    } cases[] = {
        {"NQ0XZK DE W1AW", 0.0, Qt::red},
        {"NQ0XZK DE W1AW", 0.25, Qt::green},
        {"NQ0XZK DE W1AW", 0.4, Qt::blue},
        // no practice picture: no picture file is set, the box is empty
        {"W1AW DE NQ0XZK", 0.4, kEmptyBox},
        {"nq0xzk DE W1AW", 0.4, kEmptyBox},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        main_->SendBox->setText(QLatin1String(c.box));
        w->Rnd = [&] { return c.rnd; };
        ASSERT_TRUE(w->PutPic());
        EXPECT_EQ(ui::form<PictureF>()->Label5->text(), c.shown == kEmptyBox ? QStringLiteral("NQ0XZK") : QStringLiteral("W1AW"));
        const QImage tx = txImage(w);
        EXPECT_GT(near(tx, 60, 120, c.shown), 1000);
    }
}

// ---- picture commands

TEST_F(SstvPictureTest, PasteFromAnEmptyClipboardChangesNothing)
{
    QVKSSTVF* w = open();
    engine->mmsFillDIB(w->TxDib, QColor(Qt::yellow).rgb());
    QGuiApplication::clipboard()->clear();
    w->KE_Click();
    EXPECT_FALSE(w->KP->isEnabled());
    EXPECT_FALSE(w->BPASTE->isEnabled());
    w->KP_Click();
    EXPECT_EQ(w->ViewTab, 2);
    EXPECT_EQ(txImage(w).pixelColor(10, 10), QColor(Qt::yellow));
    QImage red(50, 50, QImage::Format_RGB32);
    red.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(red);
    w->KE_Click();
    EXPECT_TRUE(w->KP->isEnabled());
    w->KP_Click();
    EXPECT_EQ(w->ViewTab, 3);
    EXPECT_EQ(txImage(w).pixelColor(100, 100), QColor(Qt::red));
}

TEST_F(SstvPictureTest, SaveWritesTheReceivedPictureAtItsModesSizeUniquelyAndTellsAFailure)
{
    QVKSSTVF* w = open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    engine->mmsFillDIB(w->RxDib, QColor(Qt::blue).rgb());
    const struct
    {
        const char* mode;
        QSize size;
    } cases[] = {{"Scottie 1", {320, 256}}, {"Robot 36", {320, 240}}, {"PD120", {640, 496}}, {"PD290", {800, 616}}};
    QStringList before;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        w->CbRX->setListIndex(w->CbRX->findText(QLatin1String(c.mode)));
        dialogs.answer(ui::vbOK);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        const QStringList saved = QDir(path(QString())).entryList({QStringLiteral("*.BMP")});
        ASSERT_EQ(saved.size(), before.size() + 1) << dialogs.prompts().join('|').toStdString();
        QString added;
        for (const QString& f : saved)
            if (!before.contains(f))
                added = f;
        before = saved;
        EXPECT_EQ(dialogs.prompts().back(), QStringLiteral("Picture saved as ") + added);
        const QImage a(path(added));
        EXPECT_EQ(a.size(), c.size);
        EXPECT_EQ(a.pixelColor(10, 10), QColor(Qt::blue));
        EXPECT_EQ(a.pixelColor(c.size.width() - 1, c.size.height() - 1), QColor(Qt::blue));
    }
    // the Sync view copies nothing: with an empty clipboard there is no
    // picture to write, and the operator is told so
    w->TabStrip->setCurrentIndex(0);
    QGuiApplication::clipboard()->clear();
    dialogs.answer(ui::vbOK);
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(QDir(path(QString())).entryList({QStringLiteral("*.BMP")}).size(), before.size());
    EXPECT_FALSE(dialogs.prompts().back().startsWith(QStringLiteral("Picture saved as ")));
}

TEST_F(SstvPictureTest, QuickHelpShowsItsText)
{
    QVKSSTVF* w = open();
    dialogs.answer(ui::vbOK);
    w->Command4_Click();
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_EQ(dialogs.prompts()[0].split('\n').size(), 14);
}
