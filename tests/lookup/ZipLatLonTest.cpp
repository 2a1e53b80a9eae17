// The main window's address fill after a call-book look-up: from the local
// library's record (the ZIP code of a US city line giving county and grid)
// and from the XML service's answer.
#include "LookupWindowSupport.h"

#include "core/Kestrion.h"
#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "platform/comms/Callbook.h"
#include "rig/setup/PortConfig.h"

#include <map>

namespace {

// A library whose current record holds the given fields.
class RecordLibrary : public platform::CallbookLibrary
{
public:
    std::map<int, QString> fields;
    int init(const QString&) override { return 1; }
    int exit() override { return 0; }
    int field(int number, QString& answer) override
    {
        const auto it = fields.find(number);
        answer = it == fields.end() ? QString() : it->second;
        return static_cast<int>(answer.size());
    }
};

class XmlCountingKestrion : public Kestrion
{
public:
    int asked = 0;
    int GetQRZXML(const QString& call) override
    {
        (void)call;
        ++asked;
        CallbookEntry = {QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("1 Main St"),
                         QStringLiteral("Hartford"), QStringLiteral("ct"), QStringLiteral("06111"),
                         QStringLiteral("fn31pr"), QStringLiteral("hartford")};
        return 1;
    }
};

class ZipLatLonTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        auto fake = std::make_unique<RecordLibrary>();
        library = fake.get();
        platform::CallbookLibrary::setInstance(std::move(fake));
        k = new XmlCountingKestrion;
        ui::detail::add(typeid(Kestrion), k);
        lookuptest::makeZipDb({{QStringLiteral("06111"), QStringLiteral("Newington"), QStringLiteral("CT"),
                                QStringLiteral("41.68"), QStringLiteral("-72.73"), QStringLiteral("860"),
                                QStringLiteral("Hartford"), QStringLiteral("HART"), QStringLiteral("5"),
                                QStringLiteral("Y")}});
    }
    void TearDown() override
    {
        ui::resetForms();
        platform::CallbookLibrary::setInstance(nullptr);
        ProgramFolderTest::TearDown();
    }
    RecordLibrary* library = nullptr;
    XmlCountingKestrion* k = nullptr;
};

TEST_F(ZipLatLonTest, LibraryRecordAndTheZipCodeOfAUsCityLine)
{
    struct Case
    {
        const char* call;
        const char* city;
        bool zipLooked;
    };
    const Case cases[] = {
        {"K1ABC", "Newington, CT 06111", true},
        {"W1ABC", "Newington, CT 06111-1234", true},
        {"K1ABC", "Newington CT 06111", false}, // no comma
        {"VE1AB", "Halifax, NS 06111", false},
        {"9A1AA", "Zagreb, HR 06111", false},
        {"K1ABC", "Newington, CT X6111", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.city);
        UseQrzXml = 0;
        for (QLineEdit* box : {k->Handle, k->qth, k->Address, k->CountyF, k->Text3, k->Prefix})
            box->clear();
        k->CallSign->setText(QString::fromUtf8(c.call));
        library->fields = {{100, QStringLiteral("ANN LEE")},
                           {101, QStringLiteral(" ") + QString::fromUtf8(c.city)},
                           {8, QStringLiteral("1 MAIN ST")},
                           {10, QStringLiteral("CT")}};
        k->GetZipLatLon();
        EXPECT_EQ(k->Handle->text(), QStringLiteral("ANN LEE"));
        EXPECT_EQ(k->qth->text(), QString::fromUtf8(c.city));
        EXPECT_EQ(k->Address->text(), QStringLiteral("1 MAIN ST"));
        EXPECT_EQ(k->Prefix->text(), QStringLiteral("CT"));
        EXPECT_EQ(k->CountyF->text(), c.zipLooked ? QStringLiteral("HART") : QString());
        EXPECT_EQ(k->Text3->text(), c.zipLooked ? QStringLiteral("FN31") : QString());
    }
    EXPECT_EQ(k->asked, 0);
}

TEST_F(ZipLatLonTest, LibraryPrefixWhileEnteringOnlyInNetControl)
{
    k->CallSign->setText(QStringLiteral("K1ABC"));
    library->fields = {{10, QStringLiteral("CT")}};
    k->Prefix->setText(QStringLiteral("MA"));
    EntryActive = kTrue;
    k->GetZipLatLon();
    EXPECT_EQ(k->Prefix->text(), QStringLiteral("MA"));
    k->ContestCombo->setText(QStringLiteral("Net Control"));
    k->GetZipLatLon();
    EXPECT_EQ(k->Prefix->text(), QStringLiteral("CT"));
}

TEST_F(ZipLatLonTest, OnlineAnswer)
{
    UseQrzXml = kTrue;
    k->CallSign->setText(QStringLiteral("K1ABC"));
    k->GetZipLatLon();
    EXPECT_EQ(k->asked, 1);
    EXPECT_EQ(k->Handle->text(), QStringLiteral("ANN LEE"));
    EXPECT_EQ(k->Address->text(), QStringLiteral("1 MAIN ST"));
    EXPECT_EQ(k->qth->text(), QStringLiteral("HARTFORD, CT 06111"));
    EXPECT_EQ(k->CountyF->text(), QStringLiteral("HARTFORD"));
    EXPECT_EQ(k->Text3->text(), QStringLiteral("FN31"));
    EXPECT_TRUE(CallbookEntry.FirstName.isEmpty());
    EXPECT_TRUE(CallbookEntry.Grid.isEmpty());
    EXPECT_EQ(FillLookupBusy, 0);

    // An answer already there is used as it is; without a state the city
    // and zip are one blank apart.
    CallbookEntry = {QStringLiteral("Bo"), QString(), QString(), QStringLiteral("Paris"), QString(),
                     QStringLiteral("75001"), QStringLiteral("JN18"), QString()};
    k->GetZipLatLon();
    EXPECT_EQ(k->asked, 1);
    EXPECT_EQ(k->qth->text(), QStringLiteral("PARIS 75001"));
    EXPECT_EQ(k->Handle->text(), QStringLiteral("BO "));
}

} // namespace
