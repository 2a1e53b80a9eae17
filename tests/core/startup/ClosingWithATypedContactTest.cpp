// Closing the program with a contact typed on the entry screen and not in
// the log, as an operator meets it: the question stands in front of the
// entry screen, which is kept on top of every window, it is spoken where
// speech support is on (a run pauses the entry screen's own speech after
// each contact, the question is spoken all the same), No keeps the program
// whole with its main window shown and the contact typed, and Yes ends it as
// File > Exit does.
#include "core/StartupSupport.h"

#include "entry/KeyboardSupport.h"
#include "log/LogDatabase.h"
#include "speech/SpeechEcho.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

// The program's own dialogs, answered by the operator's keys as each comes
// up, events running: the close question with the answer given, any other
// box with Enter. What each showed is kept.
class OperatorAtTheDialogs
{
public:
    struct Seen
    {
        QString text;
        bool inFront = false;  // stays on top, over the windows kept on top
        QString spoken;        // the speak box as the dialog stood
    };
    explicit OperatorAtTheDialogs(QString answer) : answer_(std::move(answer))
    {
        previous_ = ui::setDialogProvider(nullptr);
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { answerOne(); });
        timer_.start();
    }
    ~OperatorAtTheDialogs() { ui::setDialogProvider(previous_); }
    void setAnswer(QString answer) { answer_ = std::move(answer); }
    std::vector<Seen> seen;
    QStringList texts() const
    {
        QStringList out;
        for (const Seen& s : seen)
            out << s.text;
        return out;
    }

private:
    void answerOne()
    {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible() || dialog == answered_)
            return;
        answered_ = dialog;
        Seen s;
        s.inFront = dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        s.spoken = ui::isLoaded<TTSSetup>() ? ui::form<TTSSetup>()->SPKBX->text() : QString();
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            s.text = box->text();
            seen.push_back(s);
            const bool question = s.text.contains(QLatin1String("Close QVK anyway"));
            if (question && answer_ == QLatin1String("y"))
                QTest::keyClick(box, Qt::Key_Y);
            else
                QTest::keyClick(box, Qt::Key_Return);
        } else if (auto* input = qobject_cast<QInputDialog*>(dialog)) {
            s.text = input->labelText();
            seen.push_back(s);
            auto* field = input->findChild<QLineEdit*>();
            if (field && s.text.contains(QLatin1String("Close QVK anyway")))
                QTest::keyClicks(field, answer_);
            QTest::keyClick(field ? static_cast<QWidget*>(field) : input, Qt::Key_Return);
        }
    }

    QString answer_;
    ui::DialogProvider* previous_;
    QTimer timer_;
    QPointer<QWidget> answered_;
};

class ClosingWithATypedContactTest : public qvktest::OperatedStationFixture
{
};

TEST_F(ClosingWithATypedContactTest, TheQuestionStandsInFrontIsSpokenAndEitherAnswerLeavesAWholeProgram)
{
    const struct
    {
        const char* what;
        bool speech;
    } rows[] = {{"speech support on", true}, {"speech support off", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        qvktest::resetProgramState();
        Kestrion::KeyingLibrarySendChar = [](int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {};
        QFile::remove(path(QStringLiteral("K1ABC.LG")));
        writeSettings();
        if (row.speech) {
            QFile ini(path(QStringLiteral("KESTRION.INI")));
            ASSERT_TRUE(ini.open(QIODevice::Append));
            ini.write("VISUALLY IMPARED=YES\r\n");
        }
        QFile::remove(path(QStringLiteral("ITSME.LOG")));
        qvktest::writeStartupWavs(dir_.path());
        ui::ScriptedDialogs scripted;
        Kestrion* k = ui::form<Kestrion>();
        ASSERT_FALSE(Kestrion::ProgramEnded) << scripted.prompts().join(u'|').toStdString();
        k->activate();
        speech::InstallDialogEcho();
        InpScreen* e = entryInFront();
        ASSERT_TRUE(e->isVisible());
        ASSERT_TRUE(e->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // One contact logged in a run and the next CQ called by F2, which
        // pauses the entry screen's speech; the next call typed, not logged.
        entrytest::contact(e, "g4abc", "14");
        ASSERT_EQ(storedCalls(), QStringList{QStringLiteral("G4ABC")});
        entrytest::key(Qt::Key_F2);
        EXPECT_EQ(SpeechOn, 0);
        entrytest::type("dl1abc");
        ASSERT_EQ(e->ECall->text(), QStringLiteral("DL1ABC"));

        // No, as the operator answers: the program stays whole.
        {
            OperatorAtTheDialogs operatorAnswers(QStringLiteral("n"));
            k->close();
            const QStringList texts = operatorAnswers.texts();
            ASSERT_EQ(texts.filter(QStringLiteral("Close QVK anyway")).size(), 1) << texts.join(u'|').toStdString();
            const auto& asked = operatorAnswers.seen.front();
            EXPECT_TRUE(asked.text.startsWith(QStringLiteral("The contact with DL1ABC on the entry screen is not in the log.")))
                << asked.text.toStdString();
            EXPECT_TRUE(asked.inFront);
            if (row.speech)
                EXPECT_TRUE(asked.spoken.contains(QStringLiteral("The contact with DL1ABC"))) << asked.spoken.toStdString();
            else
                EXPECT_TRUE(asked.spoken.isEmpty()) << asked.spoken.toStdString();
            EXPECT_EQ(operatorAnswers.seen.size(), 1u) << texts.join(u'|').toStdString();
        }
        EXPECT_FALSE(Kestrion::ProgramEnded);
        EXPECT_TRUE(k->isVisible());
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(e->ECall->text(), QStringLiteral("DL1ABC"));
        // The run's pause of the entry screen's speech stands as it was.
        EXPECT_EQ(SpeechOn, 0);
        EXPECT_TRUE(exists(QStringLiteral("ITSME.LOG")));

        // Yes ends the program as File > Exit does.
        {
            OperatorAtTheDialogs operatorAnswers(QStringLiteral("y"));
            k->close();
            EXPECT_EQ(operatorAnswers.texts().filter(QStringLiteral("Close QVK anyway")).size(), 1)
                << operatorAnswers.texts().join(u'|').toStdString();
        }
        EXPECT_TRUE(Kestrion::ProgramEnded);
        EXPECT_EQ(Kestrion::ExitCode, ExitNormal);
        EXPECT_FALSE(exists(QStringLiteral("ITSME.LOG")));
        EXPECT_TRUE(exists(QStringLiteral("Kestrion.Pos")));
        EXPECT_EQ(storedCalls(), QStringList{QStringLiteral("G4ABC")});
        ui::resetForms();
    }
}

} // namespace
