// The digital-mode window's tuning side on a scripted modem: carriers and
// the tuning display's clicks, notches and
// popup menu, view choice and range, the spoken signal loss, and the rules
// that place frequencies on the view.
#include "modes/ModeWindows.h"
#include "modes/ModesState.h"
#include "modes/ModemView.h"
#include "modes/digital/ScriptedModemTest.h"
#include "speech/TTSSetup.h"
#include "ui/Dialogs.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace {

TEST(ModemViewRules, FrequenciesAndColumnsMeetAtTheEdges)
{
    using namespace modemview;
    struct Case
    {
        int carrier;
        int range;
        int low;
    };
    // The span is centred on the carrier and kept inside 0-3000 Hz.
    for (const Case& c : {Case{1500, 1000, 1000}, Case{200, 1000, 0}, Case{2900, 1000, 2000}, Case{1500, 3000, 0},
                          Case{0, 2000, 0}, Case{1500, 5000, 0}}) {
        const Span s = spanAround(c.carrier, c.range);
        EXPECT_EQ(s.low, c.low) << c.carrier << " " << c.range;
        EXPECT_LE(s.low + s.range, kBandTop);
    }
    const Span s = spanAround(1500, 1000);
    EXPECT_EQ(xOf(1000, s, 500), 0);
    EXPECT_EQ(xOf(2000, s, 500), 500);
    EXPECT_EQ(hzAt(250, s, 500), 1500);
    EXPECT_EQ(hzAt(0, s, 0), 1000); // a view without width
    for (int x : {0, 1, 137, 499})
        EXPECT_EQ(xOf(hzAt(x, s, 500), s, 500), x);
    // Notches count from 1; the nearest within the slack, none beyond it.
    const QList<int> notches{1200, 1500, 1504};
    EXPECT_EQ(notchAt(notches, xOf(1200, s, 500) + 3, s, 500), 1);
    EXPECT_EQ(notchAt(notches, xOf(1200, s, 500) + 4, s, 500), 0);
    EXPECT_EQ(notchAt(notches, xOf(1500, s, 500), s, 500), 2);
    EXPECT_EQ(notchAt({}, 10, s, 500), 0);
}

class DigitalTuningTest : public ScriptedModemTest
{
protected:
    void SetUp() override
    {
        ScriptedModemTest::SetUp();
        w = ui::form<QVKVARIF>();
        w->XMMVView->resize(600, 100);
    }
    void TearDown() override
    {
        ui::resetForms();
        ScriptedModemTest::TearDown();
    }
    void click(QWidget* on, Qt::MouseButton button, int x, int y = 10)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(x, y), on->mapToGlobal(QPointF(x, y)), button, button,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(on, &press);
    }
    QString spoken() const { return ui::form<TTSSetup>()->SPKBX->text(); }
    QVKVARIF* w = nullptr;
};

TEST_F(DigitalTuningTest, OnlyAPickFromTheCarrierListsTunesTheModem)
{
    w->CbRX->setText(QStringLiteral("1234"));
    w->CbTX->setText(QStringLiteral("1800"));
    EXPECT_FALSE(modem->value(ModemControl::kRxCarrier, 0).isValid());
    EXPECT_FALSE(modem->value(ModemControl::kTxCarrier).isValid());

    w->CbRX->setCurrentIndex(1);
    emit w->CbRX->activated(1);
    EXPECT_EQ(modem->value(ModemControl::kRxCarrier, 0), QVariant(1500));
    w->CbTX->setCurrentIndex(3);
    emit w->CbTX->activated(3);
    EXPECT_EQ(modem->value(ModemControl::kTxCarrier), QVariant(QStringLiteral("2000"))); // handed on as text

    // Halves go to the even neighbour; a text that is no number is reported.
    w->CbRX->setText(QStringLiteral("1500.5"));
    w->CbRX_Click();
    EXPECT_EQ(modem->value(ModemControl::kRxCarrier, 0), QVariant(1500));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    w->CbRX->setText(QStringLiteral("abc"));
    w->CbRX_Click();
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(modem->value(ModemControl::kRxCarrier, 0), QVariant(1500));
}

TEST_F(DigitalTuningTest, AClickOnTheViewTunesThereAndEndsTheSearch)
{
    modem->reads[{ModemControl::kRxCarrier, 0}] = 1500;
    w->HSW->setValue(1000); // 1000-2000 Hz across 600 pixels
    w->List1->AddItem(QStringLiteral("K1ABC"));
    w->List1->AddItem(QStringLiteral("W2XYZ"));
    w->SizeList1();
    const int twoRows = w->List1->height();
    TalkLine = QStringLiteral("CQ CQ");
    QVKVARIF::TalkWord = QStringLiteral("CQ");
    SearchStop = false;

    click(w->XMMVView, Qt::LeftButton, 300);
    EXPECT_EQ(modem->value(ModemControl::kRxCarrier, 0), QVariant(1500));
    EXPECT_EQ(w->CbRX->Text(), QStringLiteral("1500")); // through the modem's carrier report
    EXPECT_TRUE(SearchStop);
    EXPECT_TRUE(TalkLine.isEmpty());
    EXPECT_TRUE(QVKVARIF::TalkWord.isEmpty());
    EXPECT_EQ(w->List1->ListCount(), 0);
    EXPECT_LT(w->List1->height(), twoRows); // back to one row
    SearchStop = false;

    click(w->XMMVView, Qt::LeftButton, 60);
    EXPECT_EQ(modem->value(ModemControl::kRxCarrier, 0), QVariant(1100));
    EXPECT_EQ(w->CbRX->Text(), QStringLiteral("1100"));
    SearchStop = false;
}

TEST_F(DigitalTuningTest, RightClickSetsAndRemovesNotchesThroughThePopup)
{
    modem->reads[{ModemControl::kRxCarrier, 0}] = 1500;
    w->HSW->setValue(1000);
    std::vector<int> markers;
    std::vector<bool> deleteAllEnabled;
    QAction* choice = nullptr;
    w->showPopup = [&](QMenu*) {
        markers.push_back(w->XMMVView->marker());
        deleteAllEnabled.push_back(w->mnuDelAllNotches->isEnabled());
        if (choice)
            choice->trigger();
    };
    // No notch yet: "Delete all" is greyed; the marker shows while the menu is open.
    choice = w->mnuSetNotch;
    click(w->XMMVView, Qt::RightButton, 120); // 1200 Hz
    EXPECT_EQ(w->ClickFreq, 1200);
    EXPECT_EQ(w->MMVARI.notches(), QList<int>{1200});
    EXPECT_EQ(w->XMMVView->marker(), 0);
    choice = w->mnuTxCarrier;
    click(w->XMMVView, Qt::RightButton, 480); // 1800 Hz
    EXPECT_EQ(modem->value(ModemControl::kTxCarrier), QVariant(1800));
    EXPECT_TRUE(w->CbTX->Text().isEmpty()); // the modem's report writes the list
    choice = w->mnuSetNotch;
    click(w->XMMVView, Qt::RightButton, 540);
    EXPECT_EQ(w->MMVARI.notches(), (QList<int>{1200, 1900}));
    EXPECT_EQ(markers, (std::vector<int>{1200, 1800, 1900}));
    EXPECT_EQ(deleteAllEnabled, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(w->ClickFreq, 1900);

    // On a notch: it goes, no menu; the frequency of the last menu is kept.
    click(w->XMMVView, Qt::RightButton, 121);
    EXPECT_EQ(w->MMVARI.notches(), QList<int>{1900});
    EXPECT_EQ(markers.size(), 3u);
    EXPECT_EQ(w->ClickFreq, 1900);
    ASSERT_FALSE(modem->calls.empty());
    EXPECT_EQ(modem->calls.back().dispId, ModemControl::kDeleteNotch);
    EXPECT_EQ(modem->calls.back().args, QVariantList{0});

    choice = w->mnuDelAllNotches;
    click(w->XMMVView, Qt::RightButton, 300);
    EXPECT_TRUE(w->MMVARI.notches().isEmpty());
    EXPECT_EQ(modem->calls.back().args, QVariantList{-1});
}

TEST_F(DigitalTuningTest, ViewButtonsSetTypeAndSourceAndShowWhichIsOn)
{
    struct Case
    {
        int button;
        int viewType;
        int source;
    };
    modem->reads[{ModemControl::kFilter, -1}] = 2;
    for (const Case& c : {Case{2, 2, 1}, Case{3, 2, 2}, Case{1, 1, 0}, Case{0, 0, 0}}) {
        SCOPED_TRACE(c.button);
        w->BtnFFT[static_cast<size_t>(c.button)]->click();
        EXPECT_EQ(w->XMMVView->viewType(), c.viewType);
        EXPECT_EQ(modem->value(ModemControl::kDisplaySource), QVariant(c.source));
        EXPECT_EQ(w->GetViewIndex(), c.button);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(w->BtnFFT[static_cast<size_t>(i)]->isChecked(), i == c.button) << i;
            EXPECT_EQ(w->BtnBPF[static_cast<size_t>(i)]->isChecked(), i == 2) << i;
        }
    }
    // The view's range follows the scroll bar in its steps.
    EXPECT_EQ(w->XMMVView->viewRange(), 3000);
    w->HSW->setValue(2000);
    EXPECT_EQ(w->XMMVView->viewRange(), 2000);
    EXPECT_EQ(w->HSW->Min(), 1000);
    EXPECT_EQ(w->HSW->SmallChange(), 1000);
}

TEST_F(DigitalTuningTest, ViewsDrawTheModemsDataWithoutFault)
{
    // Each view type takes view data, with and without a spectrum, at sizes
    // down to nothing.
    QList<float> spectrum(512);
    for (qsizetype i = 0; i < spectrum.size(); ++i)
        spectrum[i] = static_cast<float>(i % 50) / 40.0F; // beyond 1 at the peaks
    w->MMVARI.Call(ModemControl::kAddNotch, {1400});
    for (const QSize size : {QSize(600, 100), QSize(1, 1), QSize(0, 0)}) {
        w->XMMVView->resize(size);
        for (int type = 0; type < 3; ++type) {
            w->XMMVView->setViewType(type);
            w->MMVARI.setViewData(spectrum, {-2.0F, 0.0F, 0.5F});
            w->MMVARI.setViewData({});
            QImage picture(w->XMMVView->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
            w->XMMVView->render(&picture);
        }
    }
    w->XMMVLvl[0]->resize(13, 120);
    QImage meter(13, 120, QImage::Format_RGB32);
    w->XMMVLvl[0]->render(&meter);
}

TEST_F(DigitalTuningTest, SignalLossIsSpokenOnceUntilTheSignalWasBack)
{
    struct Step
    {
        double sn;
        bool talk;
        const char* said; // after this step
        bool lost;
    };
    const Step steps[] = {
        {20, true, "", false},  {0, true, "Signal Lost", true}, {0, true, "", true},     // once per loss
        {15, true, "", true},   {0, true, "", true},            {16, true, "", false},   // 15 is not back
        {0, false, "", true},   {17, true, "", false},          {0, true, "Signal Lost", true},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(n++);
        ui::form<TTSSetup>()->SPKBX->setText(QString());
        w->TalkBTN->setChecked(s.talk);
        modem->reads[{ModemControl::kSignalToNoise, 0}] = s.sn;
        w->LSN_Change();
        EXPECT_EQ(spoken(), QString::fromLatin1(s.said));
        EXPECT_EQ(w->SignalLost, s.lost);
    }
    // The status tick's new caption runs the check.
    ui::form<TTSSetup>()->SPKBX->setText(QString());
    modem->reads[{ModemControl::kSignalToNoise, 0}] = 30;
    emit w->MMVARI.statusTick();
    EXPECT_FALSE(w->SignalLost);
    modem->reads[{ModemControl::kSignalToNoise, 0}] = 0;
    emit w->MMVARI.statusTick();
    EXPECT_EQ(spoken(), QStringLiteral("Signal Lost"));
}

TEST_F(DigitalTuningTest, TheLevelEventIsRecordedInTheOptionsForm)
{
    click(w->XMMVLvl[0], Qt::LeftButton, 5, 0); // the top of the meter
    EXPECT_EQ(LvlSetting, QStringLiteral(" 100"));
    click(w->XMMVLvl[0], Qt::LeftButton, 5, w->XMMVLvl[0]->height() - 1);
    EXPECT_EQ(LvlSetting, QStringLiteral(" 0"));
    EXPECT_TRUE(LvlCursorX.startsWith(u' ') || LvlCursorX.startsWith(u'-'));
    w->XMMVLvl_Level(-3);
    EXPECT_EQ(LvlSetting, QStringLiteral("-3"));
    const QStringList lines = w->OptionLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("-3")));
}

} // namespace
