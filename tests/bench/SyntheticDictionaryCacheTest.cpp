/*
 * Drives the cache with generators that write a few characters, so a file's contents show which
 * arguments reached the generator and a counter shows how often it ran. Each test has a temporary
 * directory named after it. The failing generator throws after it has begun to write, to check
 * that no partial file stays behind to be reused.
 */
#include "bench/SyntheticDictionaryCache.h"
#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace velorin::bench {
namespace {

class SyntheticDictionaryCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        directory_ =
            std::filesystem::temp_directory_path() /
            ("velorin-cache-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short can leave files here, and a leftover dictionary would be
        // reused, making the counts too low.
        std::filesystem::remove_all(directory_);
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    // A generator that writes its arguments into the file and counts its calls.
    SyntheticDictionaryCache::Generator countingGenerator() {
        // The lambda holds this, so a cache made from it must not outlive the fixture. The
        // temporary stream is closed before the generator returns.
        return [this](std::size_t headwords, std::uint32_t seed, const std::filesystem::path& out) {
            ++generated_;
            std::ofstream(out) << headwords << ' ' << seed;
        };
    }

    std::filesystem::path directory_;
    int generated_ = 0;
};

TEST_F(SyntheticDictionaryCacheTest, GeneratesOnceAndThenReusesTheFile) {
    const SyntheticDictionaryCache cache(directory_, countingGenerator());
    const auto first = cache.dictionary(1000, 7);
    const auto second = cache.dictionary(1000, 7);
    EXPECT_EQ(first, second);
    EXPECT_EQ(generated_, 1);
    EXPECT_EQ(testing::readBytes(first), "1000 7");
    EXPECT_EQ(first.parent_path(), directory_);
}

TEST_F(SyntheticDictionaryCacheTest, KeepsOneFilePerSizeAndSeed) {
    const SyntheticDictionaryCache cache(directory_, countingGenerator());
    const auto small = cache.dictionary(10, 1);
    const auto large = cache.dictionary(20, 1);
    const auto reseeded = cache.dictionary(10, 2);
    EXPECT_NE(small, large);
    EXPECT_NE(small, reseeded);
    EXPECT_EQ(generated_, 3);
    EXPECT_EQ(testing::readBytes(small), "10 1");
    EXPECT_EQ(testing::readBytes(large), "20 1");
    EXPECT_EQ(testing::readBytes(reseeded), "10 2");
}

TEST_F(SyntheticDictionaryCacheTest, AFailedGenerationLeavesNothingAndIsRetried) {
    bool fail = true;
    // fail is captured by reference, so clearing it later changes what the same cache's generator
    // does. The second stream truncates the file, so "half" does not remain.
    const SyntheticDictionaryCache cache(directory_, [&](std::size_t, std::uint32_t, const std::filesystem::path& out) {
        std::ofstream(out) << "half";
        if (fail) throw std::runtime_error("disk full");
        std::ofstream(out) << "whole";
    });
    EXPECT_THROW(cache.dictionary(5, 1), std::runtime_error);
    EXPECT_TRUE(std::filesystem::is_empty(directory_));

    fail = false;
    EXPECT_EQ(testing::readBytes(cache.dictionary(5, 1)), "whole");
}

}  // namespace
}  // namespace velorin::bench
