#include "speech/SpeechEcho.h"
#include "speech/TTSSetup.h"
#include "platform/sound/Speech.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Speech support on, the dialog echo installed, the speech window on a
// recording voice and the program's clock standing still.
class SpeechEchoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SpeechOn = kSpeechOn;
        ui::setClock(&clock);
        platform::SpeechVoice::setFactory([] { return std::make_unique<platform::RecordingVoice>(); });
        speech::InstallDialogEcho();
    }
    void TearDown() override
    {
        ui::setDialogEcho({});
        ui::resetForms();
        platform::SpeechVoice::setFactory({});
        ui::setClock(nullptr);
        SpeechOn = 0;
    }
    static QString speakBox() { return ui::form<TTSSetup>()->SPKBX->text(); }

    static constexpr int16_t kSpeechOn = -1;
    ui::FakeClock clock{QDateTime(QDate(2024, 3, 1), QTime(12, 0))};
};

TEST_F(SpeechEchoTest, MessageTextReachesTheSpeakBoxAndTheBoxIsStillShown)
{
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK).answerText(QStringLiteral("K1ABC"));
    EXPECT_EQ(ui::msgBox(QStringLiteral("Log saved")), ui::vbOK);
    EXPECT_EQ(speakBox(), QStringLiteral("Log saved"));
    EXPECT_EQ(ui::inputBox(QStringLiteral("Enter your call")), QStringLiteral("K1ABC"));
    EXPECT_EQ(speakBox(), QStringLiteral("Enter your call"));
    EXPECT_EQ(dialogs.prompts(), (QStringList{QStringLiteral("Log saved"), QStringLiteral("Enter your call")}));
    // The speech window was loaded by the echo, not shown.
    EXPECT_FALSE(ui::form<TTSSetup>()->isVisible());
}

TEST_F(SpeechEchoTest, YesNoQuestionsBecomeTypedAnswers)
{
    struct Case
    {
        int style;
        bool typed;
        const char* answer;
        int expected;
    };
    for (Case c : {Case{ui::vbYesNo, true, "y", ui::vbYes}, Case{ui::vbYesNo, true, " Yes", ui::vbYes},
                   Case{ui::vbYesNo, true, "n", ui::vbNo}, Case{ui::vbYesNo, true, "maybe", ui::vbNo},
                   Case{ui::vbYesNo, false, "", ui::vbNo}, Case{ui::vbYesNoCancel | ui::vbQuestion, true, "N", ui::vbNo},
                   Case{ui::vbYesNoCancel, true, "?", ui::vbCancel}, Case{ui::vbYesNoCancel, false, "", ui::vbCancel}}) {
        ui::ScriptedDialogs dialogs;
        if (c.typed)
            dialogs.answerText(QString::fromLatin1(c.answer));
        else
            dialogs.cancel();
        EXPECT_EQ(ui::msgBox(QStringLiteral("Delete all position files?"), c.style, QStringLiteral("QVK")), c.expected)
            << c.answer;
        ASSERT_EQ(dialogs.shown().size(), 1u);
        const ui::DialogRequest& shown = dialogs.shown()[0];
        EXPECT_EQ(shown.kind, ui::DialogKind::Input);
        EXPECT_EQ(shown.prompt, QStringLiteral("Delete all position files? Enter Y or N"));
        EXPECT_EQ(shown.title, QStringLiteral("QVK"));
        EXPECT_EQ(speakBox(), shown.prompt);
    }
}

TEST_F(SpeechEchoTest, WithSpeechOffDialogsAreLeftAlone)
{
    SpeechOn = 0;
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbYes).answer(ui::vbOK);
    EXPECT_EQ(ui::msgBox(QStringLiteral("Delete?"), ui::vbYesNo), ui::vbYes);
    EXPECT_EQ(ui::msgBox(QStringLiteral("Done")), ui::vbOK);
    EXPECT_EQ(dialogs.shown()[0].kind, ui::DialogKind::Message);
    EXPECT_FALSE(ui::isLoaded<TTSSetup>());
}

TEST_F(SpeechEchoTest, EchoControlSpeaksWhileTheControlIsDisabledForOneSecond)
{
    QWidget window;
    auto* call = new QLineEdit(QStringLiteral("W1AW"), &window);
    bool enabledDuringPause = true;
    QTimer::singleShot(0, call, [&] { enabledDuringPause = call->isEnabled(); });
    const QDateTime before = clock.now();
    EXPECT_TRUE(speech::EchoControl(call, QStringLiteral("Call"), call->text()));
    EXPECT_FALSE(enabledDuringPause);
    EXPECT_TRUE(call->isEnabled());
    EXPECT_GE(before.msecsTo(clock.now()), 1000);
    EXPECT_EQ(speakBox(), QStringLiteral("Call W1AW"));

    speech::EchoControl(call, QStringLiteral("Display recs = "), QStringLiteral("25"));
    EXPECT_EQ(speakBox(), QStringLiteral("Display recs = 25"));

    SpeechOn = 0;
    ui::form<TTSSetup>()->SPKBX->clear();
    EXPECT_FALSE(speech::EchoControl(call, QStringLiteral("Call"), call->text()));
    EXPECT_TRUE(speakBox().isEmpty());
}

TEST_F(SpeechEchoTest, RightClickSpeaksInsteadOfOpeningTheMenu)
{
    QWidget window;
    auto* notes = new QPlainTextEdit(QStringLiteral("CQ test"), &window);
    auto* button = new QPushButton(QStringLiteral("Log"), &window);
    speech::InstallEcho(notes, QStringLiteral("Notes"));
    speech::InstallEcho(button, QStringLiteral("Band"), [] { return QStringLiteral("20 meters"); });

    auto press = [](QWidget* target, Qt::MouseButton b) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)), b, b, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
        return e.isAccepted();
    };
    press(notes->viewport(), Qt::LeftButton);
    EXPECT_FALSE(ui::isLoaded<TTSSetup>());
    press(notes->viewport(), Qt::RightButton);
    EXPECT_EQ(speakBox(), QStringLiteral("Notes CQ test"));
    press(button, Qt::RightButton);
    EXPECT_EQ(speakBox(), QStringLiteral("Band 20 meters"));

    // With speech support off the right click goes on as usual.
    SpeechOn = 0;
    ui::form<TTSSetup>()->SPKBX->clear();
    press(notes->viewport(), Qt::RightButton);
    EXPECT_TRUE(speakBox().isEmpty());
}

// Counts the context menus it would open.
class MenuCounter : public QWidget
{
public:
    using QWidget::QWidget;
    int menus = 0;

protected:
    void contextMenuEvent(QContextMenuEvent* e) override
    {
        ++menus;
        e->accept();
    }
};

TEST_F(SpeechEchoTest, ContextMenuIsHeldBackOnlyWhileSpeechIsOn)
{
    MenuCounter field;
    speech::InstallEcho(&field, QStringLiteral("Field"), [] { return QStringLiteral("value"); });
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), field.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&field, &menu);
    EXPECT_EQ(field.menus, 0);
    SpeechOn = 0;
    QApplication::sendEvent(&field, &menu);
    EXPECT_EQ(field.menus, 1);
}

TEST(SpeechControlValue, SpeaksWhatTheControlShows)
{
    QWidget window;
    auto* edit = new QLineEdit(QStringLiteral("14025.00"), &window);
    auto* combo = new QComboBox(&window);
    combo->addItems({QStringLiteral("CW"), QStringLiteral("SSB")});
    combo->setCurrentIndex(1);
    auto* slider = new QSlider(&window);
    slider->setRange(0, 100);
    slider->setValue(42);
    auto* ticked = new ui::CheckBox(QStringLiteral("Front"), &window);
    ticked->setValue(1);
    auto* clear = new ui::CheckBox(QStringLiteral("Front"), &window);
    auto* greyed = new ui::CheckBox(QStringLiteral("Front"), &window);
    greyed->setValue(2);
    auto* button = new QPushButton(QStringLiteral("Log"), &window);

    EXPECT_EQ(speech::ControlValue(edit), QStringLiteral("14025.00"));
    EXPECT_EQ(speech::ControlValue(combo), QStringLiteral("SSB"));
    EXPECT_EQ(speech::ControlValue(slider), QStringLiteral("42"));
    EXPECT_EQ(speech::ControlValue(ticked), QStringLiteral("checked"));
    EXPECT_EQ(speech::ControlValue(clear), QStringLiteral("unchecked"));
    EXPECT_EQ(speech::ControlValue(greyed), QStringLiteral("greyed"));
    EXPECT_EQ(speech::ControlValue(button), QString());
}

} // namespace
