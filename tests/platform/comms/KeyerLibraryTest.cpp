#include "platform/comms/KeyerLibrary.h"
#include "platform/Errors.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// libqvk32.so is built beside the program.
QString builtLibrary()
{
    return QDir(QFileInfo(QStringLiteral(QVK_APP_PATH)).absolutePath()).filePath(QStringLiteral("libqvk32.so"));
}

TEST(KeyerLibraryTest, LoadsOnTheFirstKeyingCall)
{
    platform::KeyerLibrary lib(builtLibrary());
    EXPECT_FALSE(lib.isLoaded());
    // A silence of length 0 on no port: answers at once with the data byte.
    EXPECT_EQ(lib.sendChar(0, 0, 255, 6, 99, 7143, 0, 0, 0, 0, 0), 0);
    EXPECT_TRUE(lib.isLoaded());
    EXPECT_EQ(lib.loadedPath(), builtLibrary());
    // Speed 0 is refused with a code, and the program has a message for it.
    const int r = lib.sendChar(700, 0, 'E', 6, 0, 7143, 0, 0, 0, 0, 0);
    EXPECT_EQ(r, QVK_KEYER_ERR_SPEED);
    EXPECT_EQ(platform::KeyerLibrary::resultMessage(r), QStringLiteral("The CW speed must be from 5 to 50 WPM"));
    EXPECT_EQ(lib.setTone(0, 0, 6, 99, 0), 0);
}

TEST(KeyerLibraryTest, LooksBesideTheProgramThenOnTheLibraryPath)
{
    qunsetenv("QVK_KEYER_LIBRARY");
    platform::KeyerLibrary lib;
    const QStringList c = lib.candidates();
    ASSERT_EQ(c.size(), 2);
    EXPECT_TRUE(c[0].endsWith(QStringLiteral("/libqvk32.so")));
    EXPECT_EQ(c[1], QStringLiteral("libqvk32.so"));
}

TEST(KeyerLibraryTest, EnvironmentNamesTheLibrary)
{
    qputenv("QVK_KEYER_LIBRARY", builtLibrary().toLocal8Bit());
    platform::KeyerLibrary lib;
    EXPECT_EQ(lib.candidates(), QStringList{builtLibrary()});
    EXPECT_EQ(lib.sendChar(700, 20, 'e', 6, 0, 7143, 0, 0, 0, 0, 0), 0);
    qunsetenv("QVK_KEYER_LIBRARY");
}

TEST(KeyerLibraryTest, MissingLibraryRaisesFileNotFound)
{
    platform::KeyerLibrary lib(QStringLiteral("/nonexistent/libqvk32.so"));
    try {
        lib.sendChar(700, 20, 'E', 6, 0, 7143, 0, 0, 0, 0, 0);
        FAIL() << "no error";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), platform::err::FileNotFound);
        // Callers recognise the library's name in the error text.
        EXPECT_TRUE(e.description().toUpper().contains(QStringLiteral("LIBQVK32.SO"))) << e.what();
    }
    EXPECT_FALSE(lib.isLoaded());
}

TEST(KeyerLibraryTest, LibraryWithoutTheExportsRaisesEntryPointNotFound)
{
    platform::KeyerLibrary lib(QStringLiteral("libm.so.6"));
    try {
        lib.load();
        FAIL() << "no error";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), platform::KeyerLibrary::EntryPointNotFound);
        EXPECT_TRUE(e.description().contains(QStringLiteral("SendChar"))) << e.what();
    }
    EXPECT_FALSE(lib.isLoaded());
}

TEST(KeyerLibraryTest, ResultMessages)
{
    using platform::KeyerLibrary;
    EXPECT_EQ(KeyerLibrary::resultMessage(QVK_KEYER_ERR_KEYER_PORT), QStringLiteral("Unable to open Keyer Port"));
    EXPECT_EQ(KeyerLibrary::resultMessage(QVK_KEYER_ERR_PADDLE_PORT), QStringLiteral("Unable to open Paddle Port"));
    EXPECT_FALSE(KeyerLibrary::resultMessage(QVK_KEYER_ERR_OUTPUT).isEmpty());
    EXPECT_FALSE(KeyerLibrary::resultMessage(QVK_KEYER_ERR_INTERNAL).isEmpty());
    for (int ok : {0, 99, -1, 8, 255})
        EXPECT_TRUE(KeyerLibrary::resultMessage(ok).isEmpty()) << ok;
}

} // namespace
