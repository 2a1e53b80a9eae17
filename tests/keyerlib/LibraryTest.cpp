// The built libqvk32.so, loaded the way its callers load it: dlopen by path,
// the exports bound with dlsym, called with arguments that touch no device
// and take no time.
#include "keyerlib/KeyerApi.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

class LibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        handle_ = dlopen(QVK_KEYERLIB_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
    }
    void TearDown() override
    {
        if (handle_)
            dlclose(handle_);
    }
    void* handle_ = nullptr;
};

TEST_F(LibraryTest, FileNameIsLibqvk32)
{
    const std::string path = QVK_KEYERLIB_PATH;
    EXPECT_EQ(path.substr(path.rfind('/') + 1), QVK_KEYER_LIBRARY_NAME);
}

TEST_F(LibraryTest, SendCharIsExportedAndAnswers)
{
    auto sendChar = reinterpret_cast<QvkSendCharFn>(dlsym(handle_, "SendChar"));
    ASSERT_NE(sendChar, nullptr) << dlerror();
    // Speed 0 is refused before anything is keyed.
    EXPECT_EQ(sendChar(700, 0, 'E', 6, 0, 7143, 0, 0, 0, 0, 0), QVK_KEYER_ERR_SPEED);
    // A silence of length 0 on no port: the data byte, at once.
    EXPECT_EQ(sendChar(0, 0, 255, 6, 99, 7143, 0, 0, 0, 0, 0), 0);
    // Lower case keys nothing.
    EXPECT_EQ(sendChar(700, 20, 'e', 6, 0, 7143, 0, 0, 0, 0, 0), 0);
    // Straight keys on the parallel port are not keyed.
    EXPECT_EQ(sendChar(700, 20, 246, 6, 0, 7143, 0, 0, 0, 0, 0), 0);
}

TEST_F(LibraryTest, SetToneIsExportedAndAnswers)
{
    auto setTone = reinterpret_cast<QvkSetToneFn>(dlsym(handle_, "SetTone"));
    ASSERT_NE(setTone, nullptr) << dlerror();
    EXPECT_EQ(setTone(0, 0, 6, 99, 0), 0);
}

TEST_F(LibraryTest, InternalsAreHidden)
{
    EXPECT_EQ(dlsym(handle_, "_ZN5keyer12morsePatternEi"), nullptr);
    EXPECT_EQ(dlsym(handle_, "_ZN5keyer5Keyer8sendCharERKNS_8CallArgsE"), nullptr);
}

} // namespace
