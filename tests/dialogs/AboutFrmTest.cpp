// The about window against a local https server: the version check's first
// line and offer for a table of replies, no answer within the time limit,
// and the update: started (a test program that leaves a marker) only after
// Yes and with a matching digest; a wrong or missing digest, a plain http
// server or No start nothing.
#include "TestSupport.h"
#include "core/MainWindowSupport.h"
#include "platform/HttpsTestServer.h"

#include "core/startup/StartupState.h"
#include "dialogs/AboutFrm.h"
#include "dialogs/UpdateCheck.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>

namespace {

const QString kOffer = QStringLiteral(" is available. Would you like to download it?");

class AboutFrmTest : public qvktest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ProgramVersion = QStringLiteral("12.00");
    }
    AboutFrm* about()
    {
        AboutFrm* a = ui::form<AboutFrm>();
        // The update program runs to its end here, so its marker can be read at once.
        a->Start = [this](const QString& program, const QStringList& arguments) {
            started << program;
            return QProcess::execute(program, arguments) == 0 ? qint64(1) : qint64(0);
        };
        a->EndProgram = [this] { ++ended; };
        return a;
    }
    QStringList started;
    int ended = 0;
};

struct VersionCase
{
    const char* name;
    QByteArray reply;
    const char* shown;
    bool offered;
};

class VersionCheck : public AboutFrmTest, public ::testing::WithParamInterface<VersionCase>
{
};

TEST_P(VersionCheck, ShowsTheFirstLineAndOffersADifferentVersion)
{
    const VersionCase& c = GetParam();
    qvktest::HttpsTestServer server(c.reply);
    UpdateServer = server.address(QString());
    ui::ScriptedDialogs dialogs;
    if (c.offered)
        dialogs.answer(ui::vbNo);
    AboutFrm* a = about();
    a->Command1_Click();
    EXPECT_EQ(a->Text1->text(), QString::fromLatin1(c.shown));
    EXPECT_EQ(dialogs.prompts(), c.offered ? QStringList{QStringLiteral("Version ") + QString::fromLatin1(c.shown) + kOffer}
                                           : QStringList{});
    EXPECT_TRUE(started.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Replies, VersionCheck,
                         ::testing::Values(VersionCase{"Same", "12.00\r\nnotes\r\n", "12.00", false},
                                           VersionCase{"SameWithBlanks", " 12.00 \n", " 12.00 ", false},
                                           VersionCase{"Newer", "12.01\r\nnotes", "12.01", true},
                                           VersionCase{"OlderIsOfferedToo", "11.99\nnotes\n", "11.99", true},
                                           VersionCase{"NotANumber", "beta\r\n", "beta", false},
                                           VersionCase{"TooShort", "9.9", "9.9", false},
                                           VersionCase{"TooShortFirstLine", "9.9\r\n12.01\r\n", "9.9", false},
                                           VersionCase{"Blank", "", "Server returned a blank response", false}),
                         [](const ::testing::TestParamInfo<VersionCase>& info) { return std::string(info.param.name); });

TEST_F(AboutFrmTest, NoAnswerInTimeEndsTheCheckQuietly)
{
    qvktest::HttpsTestServer server("12.01\r\n");
    server.hold(QStringLiteral("/VERSION.TXT"));
    ui::FakeClock clock(QDateTime(QDate(2026, 1, 10), QTime(12, 0)), 0.5);
    ui::Clock* previous = ui::setClock(&clock);
    AboutFrm* a = about();
    a->DownloadFile(server.address(QStringLiteral("/VERSION.TXT")), QStringLiteral("VERSION.TXT"));
    ui::setClock(previous);
    EXPECT_GE(clock.monotonicSeconds(), AboutFrm::CheckTimeLimit);
    EXPECT_EQ(a->Text1->text(), QStringLiteral("Connecting to host"));
}

class UpdateTest : public AboutFrmTest
{
protected:
    // A shell program that writes a marker into the folder it is given.
    const QByteArray program = "#!/bin/sh\necho updated > \"$1/marker\"\n";
    QByteArray digestOf(const QByteArray& bytes) const
    {
        return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() + "  qvkupdate\n";
    }
    // Serves the program and its digest, and names the server as the update server.
    void serveUpdate(qvktest::HttpsTestServer& server)
    {
        server.serve(QStringLiteral("/qvkupdate"), program);
        server.serve(QStringLiteral("/qvkupdate.sha256"), digestOf(program));
        UpdateServer = server.address(QString());
    }
    // The started program's folder, a temporary one, goes after the test.
    void removeStartedFolder()
    {
        ASSERT_EQ(started.size(), 1);
        QDir(QFileInfo(started[0]).path()).removeRecursively();
    }
};

TEST_F(UpdateTest, AMatchingDigestAndYesStartTheUpdate)
{
    qvktest::HttpsTestServer server("");
    serveUpdate(server);
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbYes);
    about()->Command3_Click();
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(readFile(QStringLiteral("marker")), QByteArray("updated\n"));
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(started[0].startsWith(QDir::currentPath())); // fetched into a folder of its own
    removeStartedFolder();
}

TEST_F(UpdateTest, TheOfferLeadsToTheUpdate)
{
    qvktest::HttpsTestServer server("12.01\r\n");
    serveUpdate(server);
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbYes);
    about()->Command1_Click();
    EXPECT_EQ(readFile(QStringLiteral("marker")), QByteArray("updated\n"));
    removeStartedFolder();
}

struct RefusedCase
{
    const char* name;
    int digest; // 0 matching, 1 another file's, 2 malformed, 3 missing
    bool plainHttp;
    int answer;
    int requests; // requests the server sees
};

class UpdateRefused : public UpdateTest, public ::testing::WithParamInterface<RefusedCase>
{
};

TEST_P(UpdateRefused, StartsNothing)
{
    const RefusedCase& c = GetParam();
    qvktest::HttpsTestServer server("");
    server.serve(QStringLiteral("/qvkupdate"), program);
    if (c.digest == 0)
        server.serve(QStringLiteral("/qvkupdate.sha256"), digestOf(program));
    else if (c.digest == 1)
        server.serve(QStringLiteral("/qvkupdate.sha256"), digestOf("#!/bin/sh\nrm -rf \"$1\"\n"));
    else if (c.digest == 2)
        server.serve(QStringLiteral("/qvkupdate.sha256"), "not a digest\n");
    else
        server.refuse(QStringLiteral("/qvkupdate.sha256"));
    UpdateServer = server.address(QString());
    if (c.plainHttp)
        UpdateServer.replace(QStringLiteral("https://"), QStringLiteral("http://"));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(c.answer);
    if (c.answer == ui::vbYes)
        dialogs.answer(ui::vbOK); // the refusal
    about()->Command3_Click();
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(exists(QStringLiteral("marker")));
    EXPECT_EQ(server.requests, c.requests);
    EXPECT_TRUE(dialogs.allAnswered());
}

INSTANTIATE_TEST_SUITE_P(Updates, UpdateRefused,
                         ::testing::Values(RefusedCase{"NoYes", 0, false, ui::vbNo, 0},
                                           RefusedCase{"WrongDigest", 1, false, ui::vbYes, 2},
                                           RefusedCase{"MalformedDigest", 2, false, ui::vbYes, 2},
                                           RefusedCase{"MissingDigest", 3, false, ui::vbYes, 2},
                                           RefusedCase{"PlainHttp", 0, true, ui::vbYes, 0}),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(UpdateDigest, OnlySixtyFourHexDigitsOnTheFirstLine)
{
    const QByteArray hex = QCryptographicHash::hash("x", QCryptographicHash::Sha256).toHex();
    const struct
    {
        QByteArray file;
        bool read;
    } cases[] = {
        {hex + "  qvkupdate\n", true},
        {" " + hex.toUpper() + "\r\n", true},
        {hex, true},
        {hex.left(63) + "\n", false},
        {hex.left(63) + "g\n", false},
        {hex + "0\n", false},
        {"\n" + hex + "\n", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.constData());
        const std::optional<QByteArray> digest = update::publishedDigest(c.file);
        ASSERT_EQ(digest.has_value(), c.read);
        if (digest) {
            EXPECT_TRUE(update::matchesDigest("x", *digest));
            EXPECT_FALSE(update::matchesDigest("y", *digest));
        }
    }
}

TEST_F(AboutFrmTest, AboutTextShowsTheBuildsVersion)
{
    ProgramVersion = QStringLiteral(QVK_VERSION);
    EXPECT_TRUE(about()->Label1->text().startsWith(QStringLiteral("Your QVK32 Version is " QVK_VERSION "\r\n")));
    EXPECT_FALSE(AboutFrm::aboutText().contains(QStringLiteral("windows"), Qt::CaseInsensitive));
}

} // namespace
