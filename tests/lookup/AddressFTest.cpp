// The address window: the call its text is looked up by, the position from
// the country table or the zip code, the heading and the map's distance,
// the titles and the map marker, its size rule and position file.
#include "LookupWindowSupport.h"

#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/MainWindowState.h"
#include "lookup/AddressF.h"
#include "lookup/LookupControls.h"
#include "maps/MapState.h"
#include "maps/MapTestSupport.h"
#include "maps/MapWindows.h"
#include "platform/Convert.h"
#include "platform/comms/Callbook.h"
#include "platform/Files.h"
#include "ui/Dialogs.h"

namespace {

// A call-book whose field 101 (the QTH line) ends with a zip code.
class ZipCallbook : public platform::CallbookLibrary
{
public:
    int init(const QString&) override { return 1; }
    int exit() override { return 0; }
    int search(const QString& call, QString& answer) override
    {
        found_ = call == QLatin1String("QQ1ZIP");
        answer = found_ ? call : QString();
        return static_cast<int>(answer.size());
    }
    int field(int number, QString& answer) override
    {
        answer = found_ && number == 101 ? QStringLiteral("NEWINGTON, CT 06111-2345") : QString();
        return static_cast<int>(answer.size());
    }

private:
    bool found_ = false;
};

class AddressFTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        lookuptest::makeExcerptPrefixDb();
        lookuptest::makeZipDb({{"06111", "NEWINGTON", "CT", "41.69", "72.73", "860", "HARTFORD", "HART", "5", "Y"}});
        OwnLatitude = QStringLiteral("52");
        OwnLongitudeWest = QStringLiteral("-13.4");
        w = ui::form<AddressF>();
    }
    AddressF* w = nullptr;
};

TEST(AddressCallTest, TheCallIsTheTextBeforeItsFirstBlank)
{
    const struct
    {
        const char* text;
        const char* call;
    } cases[] = {{"W1AW   HIRAM MAXIM\nNEWINGTON", "W1AW"}, {"W1AW\nNEWINGTON, CT", "W1AW"}, {"W1AW", ""}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(AddressF::callOf(QLatin1String(c.text)), QLatin1String(c.call)) << c.text;
}

TEST_F(AddressFTest, ThePrefixPlacesTheStation)
{
    w->show();
    w->AllText->setPlainText(QStringLiteral("KH6XYZ   JOE\nHONOLULU"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Hawaii")); // KH6 over K
    EXPECT_FALSE(w->Text1->text().isEmpty());
    // The map's distance, which the map shows in whole miles with its unit.
    EXPECT_NEAR(conv::Val(w->Text2->text()), conv::Val(ui::form<WorldMap>()->Dst->text()), 0.5);
    EXPECT_FALSE(w->Text2->text().isEmpty());
    // A call no table knows: heading and title emptied, the distance stays.
    const QString distance = w->Text2->text();
    w->AllText->setPlainText(QStringLiteral("QQ9QQ   NOBODY"));
    EXPECT_TRUE(w->Text1->text().isEmpty());
    EXPECT_TRUE(w->windowTitle().isEmpty());
    EXPECT_EQ(w->Text2->text(), distance);
    // A text holding "Bearing" changes nothing.
    w->Text1->setText(QStringLiteral("kept"));
    w->AllText->setPlainText(QStringLiteral("JY1AA Bearing"));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("kept"));
    // Hidden, the window keeps its title.
    w->hide();
    w->AllText->setPlainText(QStringLiteral("JY1AA   HUSSEIN"));
    EXPECT_TRUE(w->windowTitle().isEmpty());
    EXPECT_FALSE(w->Text1->text().isEmpty());
}

TEST_F(AddressFTest, TheZipCodeOfTheCallbookPlacesACallNoPrefixKnows)
{
    platform::CallbookLibrary::setInstance(std::make_unique<ZipCallbook>());
    CallbookReady = kTrue;
    w->show();
    w->AllText->setPlainText(QStringLiteral("QQ1ZIP   ANN"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("NA"));
    EXPECT_FALSE(w->Text1->text().isEmpty());
    EXPECT_FALSE(w->Text2->text().isEmpty());
    EXPECT_TRUE(maptest::shownDots(ui::form<WorldMap>()).empty());
    // A call whose prefix the table holds takes the prefix's place.
    w->AllText->setPlainText(QStringLiteral("K1ZIP   BOB"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("United States of America"));
    // Without the library no zip code is asked for.
    CallbookReady = 0;
    w->AllText->setPlainText(QStringLiteral("QQ1ZIP   ANN"));
    EXPECT_TRUE(w->windowTitle().isEmpty());
}

TEST_F(AddressFTest, AnOpenMapShowsOneMarkerAndThePath)
{
    auto* main = new Kestrion;
    ui::detail::add(typeid(Kestrion), main);
    WorldMap* map = ui::form<WorldMap>();
    map->PutIt(QStringLiteral("OLD"), QStringLiteral("1"), QStringLiteral("1"));
    map->show();
    w->AllText->setPlainText(QStringLiteral("OH2BH   MARTTI"));
    ASSERT_EQ(maptest::shownDots(map), std::vector<int>{0});
    EXPECT_EQ(map->Label1[0]->Caption(), QStringLiteral("OH_ Finland"));
    // The white path from the own station's marker to the station's.
    const mapui::MapLine* path = map->Line2[1];
    EXPECT_FALSE(path->isHidden());
    EXPECT_EQ(path->BorderWidth(), 2);
    EXPECT_EQ(path->BorderColor(), QColor(Qt::white));
    EXPECT_EQ(path->X1(), mapui::left(map->Shape12) + 60);
    EXPECT_EQ(path->Y1(), mapui::top(map->Shape12) + 60);
    EXPECT_EQ(path->X2(), mapui::left(map->Dot[0]) + 80);
    EXPECT_EQ(path->Y2(), mapui::top(map->Dot[0]) + 80);
    EXPECT_EQ(MarkerIndex, 1);
    EXPECT_EQ(main->DispCountry->text(), QStringLiteral("Finland"));
}

TEST_F(AddressFTest, WithoutTheOwnPositionTheHeadingIsToldAndEmpty)
{
    OwnLatitude.clear();
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    w->Text1->setText(QStringLiteral("old"));
    w->AllText->setPlainText(QStringLiteral("JY1AA   HUSSEIN"));
    EXPECT_EQ(dialogs.prompts(), QStringList{lookupui::NoOwnPosition});
    EXPECT_TRUE(w->Text1->text().isEmpty());
}

TEST_F(AddressFTest, SizeRuleAndPositionFile)
{
    w->show();
    w->setHeight(1000);
    EXPECT_EQ(w->Height(), 1500);
    ui::unload<AddressF>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList lines;
    ASSERT_TRUE(platform::readLines(QStringLiteral("AddressF.Pos"), lines));
    EXPECT_EQ(lines.size(), 9);

    writeFile(QStringLiteral("AddressF.Pos"), "300\r\n450\r\n1\r\nCourier\r\n10\r\nCourier\r\n16\r\n3000\r\n9000\r\n");
    w = ui::form<AddressF>();
    EXPECT_EQ(w->Front->Value(), 1);
    EXPECT_EQ(w->AllText->font().pointSizeF(), 16);
    EXPECT_NEAR(w->Width(), 9000, 15);
    ui::unload<AddressF>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    writeFile(QStringLiteral("AddressF.Pos"), "300\r\n450\r\n");
    w = ui::form<AddressF>();
    EXPECT_EQ(w->Front->Value(), 0);
    EXPECT_EQ(w->AllText->font().pointSizeF(), 14.25);
}

} // namespace
