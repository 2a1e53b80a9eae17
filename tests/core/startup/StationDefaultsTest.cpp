// The station defaults' rules that need no window.
#include "core/SetDefSupport.h"

#include "core/startup/StationDefaults.h"
#include "platform/db/Database.h"

#include <QDir>

namespace {

using namespace stationdefaults;

// The result stays text and is not always a number: an empty box gives a lone "-". Blanks around
// the input are dropped, and "-83.123456" comes back as "83.12", so inverting twice need not
// restore what was typed.
TEST(StationDefaultsRules, LongitudeWestInvertsTheSignAsText)
{
    const struct
    {
        const char* typed;
        const char* west;
    } cases[] = {
        {"-83.123456", "83.12"}, {"12.5", "-12.5"}, {"", "-"}, {"  7.25 ", "-7.25"}, {"-5", "5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(longitudeWest(QString::fromLatin1(c.typed)), QString::fromLatin1(c.west)) << c.typed;
}

// A position far from the grid square of the station: the longitude of
// Boston typed without its minus sign, a latitude of the other hemisphere;
// one within a square's size of it, or boxes that give no position or no
// square, pass.
TEST(StationDefaultsRules, APositionFarFromTheGridSquareIsFound)
{
    // FN42 is one degree high and two wide, so a margin of one square reaches from 41 to 44 N and
    // from 74 to 68 W. That is why 43.9 passes and 44.1 does not, and why -74.1 is just too far
    // west.
    const struct
    {
        const char *lat, *lon, *grid;
        // The first flag says whether a result is expected at all; the other two say which
        // coordinate is to blame and are compared only when there is a result.
        bool off, latOff, lonOff;
    } cases[] = {
        {"42.36", "-71.06", "FN42", false, false, false}, // Boston, the square FN42 (72 to 70 W, 42 to 43 N)
        {"42.36", "71.06", "FN42", true, false, true},    // 71 E
        {"-42.36", "-71.06", "FN42", true, true, false},  // south
        {"42.36", "-71.06", "fn42hi", false, false, false},
        {"43.9", "-69.5", "FN42", false, false, false},   // within a square's size
        {"44.1", "-71", "FN42", true, true, false},
        {"42.5", "-74.1", "FN42", true, false, true},
        {"51.5", "-0.1", "IO91", false, false, false},    // London
        {"35.7", "139.7", "PM95", false, false, false},   // Tokyo
        {"", "71.06", "FN42", false, false, false},       // no latitude given
        {"42.36", "71.06", "", false, false, false},      // no grid
        {"42.36", "71.06", "FN", false, false, false},    // a field only
        {"42.36", "71.06", "ZZ42", false, false, false},  // no locator
    };
    for (const auto& c : cases) {
        // The trace adds the row's three inputs to the message of a failure in this pass,
        // including those of the nested checks.
        SCOPED_TRACE(std::string(c.lat) + " " + c.lon + " " + c.grid);
        const auto off = stationdefaults::positionOffGrid(QString::fromLatin1(c.lat), QString::fromLatin1(c.lon),
                                                          QString::fromLatin1(c.grid));
        // A mismatch here ends the whole test, so the remaining rows are not tried. Past this line
        // the result and the table agree on whether there is anything to inspect.
        ASSERT_EQ(off.has_value(), c.off);
        if (off) {
            EXPECT_EQ(off->latitudeOff, c.latOff);
            EXPECT_EQ(off->longitudeOff, c.lonOff);
            // Fixed numbers will do because each row expected to be off uses FN42. Its south-west
            // corner is F = 5 * 20 - 180 = -80 plus 4 * 2, so -72, and N = 13 * 10 - 90 = 40 plus
            // 2, so 42. A failing row with another square would need its own corner in the table.
            EXPECT_EQ(off->west, -72);
            EXPECT_EQ(off->south, 42);
        }
    }
}

// The search for a dot has to begin after the last separator of either kind, or "/data/v1.0/NOEXT"
// would be cut inside the folder name. Within the file name the cut is at the first dot:
// "CQWW.2026.LG" becomes "CQWW.ADI", not "CQWW.2026.ADI".
TEST(StationDefaultsRules, RealTimeAdifNameChangesOnlyTheFileNamesExtension)
{
    const struct
    {
        const char* log;
        const char* adif;
    } cases[] = {
        {"D:\\LOGS\\CQWW.LG", "D:\\LOGS\\CQWW.ADI"},
        {"D:\\MY.LOGS\\CQWW.LG", "D:\\MY.LOGS\\CQWW.ADI"},
        {"/home/op/my.logs/CQWW.LG", "/home/op/my.logs/CQWW.ADI"},
        {"CQWW.2026.LG", "CQWW.ADI"},
        {"CQWW", "CQWW.ADI"},
        {"/data/v1.0/NOEXT", "/data/v1.0/NOEXT.ADI"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(realTimeAdifName(QString::fromLatin1(c.log)), QString::fromLatin1(c.adif)) << c.log;
}

TEST(StationDefaultsRules, SpotFolderEndsInASeparatorAndKeepsItsCase)
{
    // Blanks are trimmed before the separator is added; in the other order it would land behind
    // the trailing blank.
    EXPECT_EQ(spotFolder(QStringLiteral(" /data/Spots ")), QStringLiteral("/data/Spots/"));
    EXPECT_EQ(spotFolder(QStringLiteral("/data/Spots/")), QStringLiteral("/data/Spots/"));
    // A closing backslash counts as a separator too, so no slash is put after it.
    EXPECT_EQ(spotFolder(QStringLiteral("d:\\spots\\")), QStringLiteral("d:\\spots\\"));
    // Empty stays empty, since a separator on its own would name the root folder.
    EXPECT_EQ(spotFolder(QString()), QString());
    // The folder keeps its closing separator, so a file name can be appended directly; a bare file
    // name has no folder part.
    EXPECT_EQ(folderOf(QStringLiteral("/a/b/X.ADI")), QStringLiteral("/a/b/"));
    EXPECT_EQ(folderOf(QStringLiteral("X.ADI")), QString());
}

TEST(StationDefaultsRules, OnlyTheHamscopePresetUsesDde)
{
    const auto& presets = digitalPresets();
    // Presets are known by their position here and below, so inserting or reordering entries moves
    // the expectations at 1, 5 and 7.
    for (size_t i = 0; i < presets.size(); ++i) {
        EXPECT_EQ(presets[i].useDde, i == 1) << presets[i].caption;
        // The fields are C strings, so their contents are compared, not their pointers.
        EXPECT_STREQ(presets[i].timeMs, presets[i].pause) << presets[i].caption;
    }
    EXPECT_STREQ(presets[5].startXmt, "");
    EXPECT_STREQ(presets[5].endXmt, "{ENTER}");
    EXPECT_STREQ(presets[7].appName, "FLDigi");
}

class SavedSetupTest : public qvktest::StationFolderTest
{
};

TEST_F(SavedSetupTest, SavesAndRestoresTheProfilesSettingsFile)
{
    // The two files hold different calls, so a save that took the wrong profile's file would show
    // up as OTHER.
    writeFile(QStringLiteral("FIELD.INI"), "MYCALL=K1ABC\r\n");
    writeFile(QStringLiteral("KESTRION.INI"), "MYCALL=OTHER\r\n");
    ASSERT_TRUE(saveLastVersion(QStringLiteral("FIELD.INI")));
    EXPECT_EQ(readFile(QStringLiteral("LastVersion.ini")), QByteArray("MYCALL=K1ABC\r\n"));

    // Without this change the file would already hold the saved text, and a restore that did
    // nothing would pass.
    writeFile(QStringLiteral("FIELD.INI"), "MYCALL=CHANGED\r\n");
    ASSERT_TRUE(restoreLastVersion(QStringLiteral("FIELD.INI")));
    EXPECT_EQ(readFile(QStringLiteral("FIELD.INI")), QByteArray("MYCALL=K1ABC\r\n"));
    // The default settings file of another profile is never touched.
    EXPECT_EQ(readFile(QStringLiteral("KESTRION.INI")), QByteArray("MYCALL=OTHER\r\n"));
}

TEST_F(SavedSetupTest, RestoreWithoutASavedCopyChangesNothing)
{
    writeFile(QStringLiteral("KESTRION.INI"), "MYCALL=K1ABC\r\n");
    // The text is there to be cleared: an empty error after a false result means there was no copy
    // to restore, not that copying failed.
    QString error = QStringLiteral("untouched");
    EXPECT_FALSE(restoreLastVersion(QStringLiteral("KESTRION.INI"), &error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(readFile(QStringLiteral("KESTRION.INI")), QByteArray("MYCALL=K1ABC\r\n"));
}

TEST_F(SavedSetupTest, AFailingCopyLeavesTheSettingsFileAsItWas)
{
    writeFile(QStringLiteral("KESTRION.INI"), "MYCALL=K1ABC\r\n");
    // A saved copy that cannot be read.
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("LastVersion.ini")));
    // A folder under the copy's name exists but cannot be read as a file, so this is a real
    // failure and, unlike a missing copy, has to fill the error text.
    QString error;
    EXPECT_FALSE(restoreLastVersion(QStringLiteral("KESTRION.INI"), &error));
    EXPECT_FALSE(error.isEmpty());
    // This holds only if the settings file is not removed or emptied before the saved copy has
    // been read.
    EXPECT_EQ(readFile(QStringLiteral("KESTRION.INI")), QByteArray("MYCALL=K1ABC\r\n"));
    // Saving over a copy that cannot be replaced keeps the settings as well.
    EXPECT_FALSE(saveLastVersion(QStringLiteral("KESTRION.INI"), &error));
    EXPECT_EQ(readFile(QStringLiteral("KESTRION.INI")), QByteArray("MYCALL=K1ABC\r\n"));
}

TEST_F(SavedSetupTest, StationRecordIsAddedOrOverwrittenByCall)
{
    // The full record goes in first, so that the sparse one for the same call has lines to empty.
    writeStationRecord({QStringLiteral("K1ABC"), QStringLiteral("Ann "), QStringLiteral("1 Main St"),
                        QStringLiteral("Town"), QString(), QString()});
    writeStationRecord({QStringLiteral("K1ABC"), QStringLiteral(" "), QString(), QString(), QString(), QString()});
    writeStationRecord({QStringLiteral("W2XYZ"), QStringLiteral("Bob Smith"), QStringLiteral("2 Elm"), QString(),
                        QString(), QStringLiteral("USA")});
    // An empty call writes nothing.
    writeStationRecord({QString(), QStringLiteral("Nobody"), QString(), QString(), QString(), QString()});

    // The table is read directly, and sorted by call so that the row positions below are fixed.
    platform::Database db(QStringLiteral("STATION.MDB"));
    platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM STATION ORDER BY Operator"));
    // Four writes leave two rows: one overwrote its predecessor and one had no call.
    ASSERT_EQ(rs.RecordCount(), 2);
    rs.MoveFirst();
    EXPECT_EQ(rs.field(QStringLiteral("Operator")).toString(), QStringLiteral("K1ABC"));
    // Overwritten field by field: empty address lines empty the stored ones.
    EXPECT_EQ(rs.field(QStringLiteral("Name")).toString(), QStringLiteral(" "));
    EXPECT_EQ(rs.field(QStringLiteral("Address1")).toString(), QString());
    EXPECT_EQ(rs.field(QStringLiteral("Address2")).toString(), QString());
    rs.MoveNext();
    EXPECT_EQ(rs.field(QStringLiteral("Operator")).toString(), QStringLiteral("W2XYZ"));
    EXPECT_EQ(rs.field(QStringLiteral("Name")).toString(), QStringLiteral("Bob Smith"));
    EXPECT_EQ(rs.field(QStringLiteral("Address4")).toString(), QStringLiteral("USA"));
}

TEST_F(SavedSetupTest, SpotSettingsAreReadAsAFolderAndTheLaterLineWins)
{
    // Both variables outlive a single read, so they start from values that differ from the
    // expected ones.
    AutoDeleteWorkedSpots = kFalse;
    SpotPath.clear();
    writeFile(QStringLiteral("KESTRION.INI"),
              qvktest::crlfLines({"AUTODELSPOTS=NO", "SPOTPATH=/srv/spots", "autodelspots=yes"}));
    // Keys match in any case, so the lower-case line is the later AUTODELSPOTS and wins, and the
    // path gains its closing separator.
    readSpotSettings(QStringLiteral("KESTRION.INI"));
    EXPECT_EQ(AutoDeleteWorkedSpots, kTrue);
    EXPECT_EQ(SpotPath, QStringLiteral("/srv/spots/"));

    // YES before NO, the reverse of the first file, shows that position decides and not the value.
    writeFile(QStringLiteral("KESTRION.INI"), qvktest::crlfLines({"AUTODELSPOTS=YES", "AUTODELSPOTS=NO"}));
    readSpotSettings(QStringLiteral("KESTRION.INI"));
    EXPECT_EQ(AutoDeleteWorkedSpots, kFalse);
    EXPECT_EQ(SpotPath, QStringLiteral("/srv/spots/")); // no SPOTPATH= line: kept
}

} // namespace
