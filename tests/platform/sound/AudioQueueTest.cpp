// The audio layer's in-order capture: every block once and in order, a
// bounded queue that drops the oldest and counts it, block numbers that
// count the dropped ones, and the null device's input handed over as fast as
// it is taken.
#include "platform/sound/Audio.h"
#include "platform/sound/AudioWav.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

// Sample i of the test input is i (mod 32768), so a block's first sample
// tells where it came from.
std::vector<int16_t> ramp(size_t count)
{
    std::vector<int16_t> s(count);
    for (size_t i = 0; i < count; ++i)
        s[i] = static_cast<int16_t>(i % 32768);
    return s;
}

TEST(AudioQueueTest, AFullQueueDropsTheOldestAndNumbersCountTheDropped)
{
    auto blocks = std::make_shared<platform::CaptureBlocks>();
    int called = 0;
    blocks->setFrames(10, 1, [&] { ++called; }, 4);
    EXPECT_EQ(blocks->room(), 40u);
    const std::vector<int16_t> input = ramp(105); // ten blocks and half of one
    blocks->add(input.data(), input.size());
    EXPECT_EQ(blocks->waiting(), 4u);
    EXPECT_EQ(blocks->dropped(), 6u);
    EXPECT_EQ(blocks->filled(), 10u);
    EXPECT_EQ(blocks->room(), 0u);
    EXPECT_EQ(blocks->latest().front(), 90);
    std::vector<int16_t> block;
    uint64_t index = 0;
    for (uint64_t expected = 6; expected < 10; ++expected) {
        ASSERT_TRUE(blocks->take(block, &index));
        EXPECT_EQ(index, expected);
        ASSERT_EQ(block.size(), 10u);
        EXPECT_EQ(block.front(), static_cast<int16_t>(expected * 10));
        EXPECT_EQ(block.back(), static_cast<int16_t>(expected * 10 + 9));
    }
    EXPECT_FALSE(blocks->take(block, &index));
    // The half block waits for the rest; room counts it.
    EXPECT_EQ(blocks->room(), 35u);
    // One call a block filled, on the event loop.
    EXPECT_EQ(called, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(called, 10);
}

TEST(AudioQueueTest, BlockModeIsLeftAsItWas)
{
    auto blocks = std::make_shared<platform::CaptureBlocks>();
    blocks->setFrames(10, 2, {});
    const std::vector<int16_t> input = ramp(60);
    blocks->add(input.data(), input.size());
    std::vector<int16_t> block;
    EXPECT_FALSE(blocks->take(block, nullptr));
    EXPECT_EQ(blocks->room(), 0u);
    EXPECT_EQ(blocks->filled(), 3u);
    EXPECT_EQ(blocks->latest().front(), 40);
}

class AudioQueueDeviceTest : public qvktest::ProgramFolderTest
{
};

TEST_F(AudioQueueDeviceTest, AWavFedAtOnceReachesTheHandlerAsEveryBlockInOrder)
{
    platform::NullAudioDevice audio;
    constexpr int frames = 256;
    constexpr size_t blockCount = 100;
    // 100 blocks and a few frames that make no block.
    platform::writeWav16(path(QStringLiteral("clip.wav")), ramp(blockCount * frames + 17), 11025, 1);
    audio.setCaptureInputFromWav(path(QStringLiteral("clip.wav")));
    auto capture = audio.createCapture(48000, 1);
    EXPECT_EQ(capture->sampleRate(), 11025);
    std::vector<uint64_t> indices;
    std::vector<int16_t> firsts;
    std::vector<int16_t> block;
    int calls = 0;
    capture->setBlockQueue(frames, 8, [&] {
        ++calls;
        // One block a call, as a pass of an analyser takes it.
        uint64_t index = 0;
        if (capture->takeBlock(block, &index)) {
            indices.push_back(index);
            firsts.push_back(block.front());
            EXPECT_EQ(block.size(), size_t(frames));
        }
    });
    capture->start();
    EXPECT_EQ(capture->blocksWaiting(), 8u);
    for (int round = 0; round < 1000 && indices.size() < blockCount; ++round)
        QCoreApplication::processEvents();
    ASSERT_EQ(indices.size(), blockCount);
    for (size_t i = 0; i < blockCount; ++i) {
        EXPECT_EQ(indices[i], i);
        EXPECT_EQ(firsts[i], static_cast<int16_t>(i * frames % 32768));
    }
    EXPECT_EQ(capture->blocksDropped(), 0u);
    EXPECT_EQ(capture->blocksFilled(), blockCount);
    EXPECT_EQ(capture->blocksWaiting(), 0u);
    EXPECT_EQ(calls, static_cast<int>(blockCount));
}

TEST_F(AudioQueueDeviceTest, ALateHandlerFindsSeveralBlocksAndAGoneCaptureIsNotCalled)
{
    platform::NullAudioDevice audio;
    audio.setCaptureInput(ramp(50));
    auto capture = audio.createCapture(8000, 1);
    int calls = 0;
    capture->setBlockQueue(10, 16, [&] { ++calls; });
    capture->start();
    // Nothing taken yet: all five wait in order.
    EXPECT_EQ(capture->blocksWaiting(), 5u);
    std::vector<int16_t> block;
    uint64_t index = 99;
    ASSERT_TRUE(capture->takeBlock(block, &index));
    EXPECT_EQ(index, 0u);
    ASSERT_TRUE(capture->takeBlock(block, &index));
    EXPECT_EQ(index, 1u);
    EXPECT_EQ(block.front(), 10);
    capture.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
}

TEST_F(AudioQueueDeviceTest, ASoundFileGoesOnWhereTheLastCaptureStoppedAndEndsInASecondOfSilence)
{
    // A stereo file, mixed to mono; its captures are made one after the
    // other, as an analyser reopens its capture for a new block length.
    std::vector<int16_t> stereo;
    for (int16_t f = 0; f < 1000; ++f) {
        stereo.push_back(static_cast<int16_t>(2 * f));
        stereo.push_back(static_cast<int16_t>(2 * f + 2));
    }
    platform::writeWav16(path(QStringLiteral("two.wav")), stereo, 8000, 2);
    platform::SoundFileInput file(path(QStringLiteral("two.wav")));
    EXPECT_EQ(file.sampleRate(), 8000);
    EXPECT_EQ(file.frames(), 1000);
    std::vector<int16_t> heard;
    std::vector<int16_t> block;
    for (const int frames : {100, 100, 300, 64}) {
        auto capture = file.createCapture(1);
        EXPECT_EQ(capture->sampleRate(), 8000);
        capture->setBlockQueue(frames, 4, {});
        capture->start();
        // Two blocks taken; what the capture had queued beside them goes
        // back to the file with it.
        for (int b = 0; b < 2 && capture->takeBlock(block); ++b)
            heard.insert(heard.end(), block.begin(), block.end());
    }
    ASSERT_EQ(heard.size(), 200u + 200 + 600 + 128);
    for (size_t i = 0; i < 1000; ++i)
        ASSERT_EQ(heard[i], static_cast<int16_t>(2 * i + 1)) << i;
    // After the sound, silence: a second of it, then nothing more.
    EXPECT_TRUE(std::all_of(heard.begin() + 1000, heard.end(), [](int16_t v) { return v == 0; }));
    auto last = file.createCapture(1);
    last->setBlockQueue(1000, 16, {});
    last->start();
    size_t rest = 0;
    while (last->takeBlock(block))
        rest += block.size();
    // 9000 frames in all: 1128 heard, seven blocks of 1000, and 872 that
    // make no block.
    EXPECT_EQ(rest, 7000u);
    EXPECT_EQ(file.framesDelivered(), 9000);
    // A file that is not there or no WAV file fails as reading one does.
    writeFile(QStringLiteral("text.wav"), "no sound");
    for (const auto& [name, number] : {std::pair{"gone.wav", platform::err::FileNotFound},
                                       std::pair{"text.wav", platform::audioerr::InvalidFileFormat}}) {
        try {
            platform::SoundFileInput missing(path(QString::fromLatin1(name)));
            ADD_FAILURE() << name;
        } catch (const platform::RuntimeError& e) {
            EXPECT_EQ(e.number(), number) << name;
        }
    }
}

} // namespace
