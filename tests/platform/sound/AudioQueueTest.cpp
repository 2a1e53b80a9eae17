// The audio layer's in-order capture: every block once and in order, a
// bounded queue that drops the oldest and counts it, block numbers that
// count the dropped ones, and the null device's input handed over as fast as
// it is taken.
#include "platform/sound/Audio.h"
#include "platform/sound/AudioWav.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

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

} // namespace
