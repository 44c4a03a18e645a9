#include "store/Executor.h"
#include "store/index/HeadwordIndex.h"
#include "store/index/MeaningIndex.h"
#include "store/index/SnapshotSections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace velorin {
namespace {

// The sections of a structure copied as a cache file holds them, each in a buffer of its own
// aligned to 64 bytes, where a test may change them or how they are checked.
class CopiedSections {
public:
    explicit CopiedSections(const SectionsOut& out) {
        for (const SnapshotSection& section : out.sections()) {
            bytes_.emplace_back(section.bytes.begin(), section.bytes.end());
            checkedOnUse_.push_back(section.checkedOnUse);
        }
    }
    std::size_t count() const { return bytes_.size(); }
    std::vector<std::byte>& section(std::size_t i) { return bytes_[i]; }
    bool checkedOnUse(std::size_t i) const { return checkedOnUse_[i]; }
    void setCheckedOnUse(std::size_t i, bool checked) { checkedOnUse_[i] = checked; }
    // The sections as they are now, in aligned buffers good until the next call.
    std::vector<SnapshotSection> spans() {
        constexpr std::align_val_t alignment{64};
        aligned_.clear();
        std::vector<SnapshotSection> spans;
        for (std::size_t i = 0; i < bytes_.size(); ++i) {
            const std::vector<std::byte>& bytes = bytes_[i];
            std::shared_ptr<std::byte> copy(static_cast<std::byte*>(::operator new(bytes.size() + 1, alignment)),
                                            [](std::byte* at) { ::operator delete(at, alignment); });
            std::copy(bytes.begin(), bytes.end(), copy.get());
            spans.push_back({{copy.get(), bytes.size()}, checkedOnUse_[i]});
            aligned_.push_back(std::move(copy));
        }
        return spans;
    }

private:
    std::vector<std::vector<std::byte>> bytes_;
    std::vector<bool> checkedOnUse_;
    std::vector<std::shared_ptr<std::byte>> aligned_;
};

// Headwords that reach every array: marked ones, keys of other lengths than their words (under
// the rule that ignores accents), long words, a wordID that four bytes do not hold, rows without
// one, repeated texts, and enough words for groups of two and three characters.
HeadwordIndex headwordsOf(MatchRule rule, bool wideIds, const Executor& executor) {
    const std::vector<std::string> pieces{"a", "ç", "e", "ê", "i", "ı", "I", "İ", "k", "ö", "s", "ş", "u", "û", "z"};
    std::mt19937 random(11);
    std::vector<HeadwordIndex::Builder> parts(3, HeadwordIndex::Builder(rule));
    for (std::size_t row = 0; row < 4000; ++row) {
        std::string word;
        for (std::size_t length = 1 + random() % 6; length > 0; --length) word += pieces[random() % pieces.size()];
        if (row % 97 == 0) word += " (nia)";
        if (row % 211 == 0) word += std::string(150, 'o');
        std::optional<WordId> id;
        if (row % 13 != 0) id = WordId(static_cast<std::int64_t>(row));
        if (wideIds && row == 5) id = WordId::ofNumber(1.5);
        parts[row % 3].add(word, id);
    }
    return HeadwordIndex::Builder::build(std::move(parts), Alphabet::Turkish, executor);
}

MeaningIndex meaningsOf(const Executor& executor) {
    std::mt19937 random(5);
    std::vector<MeaningIndex::Builder> parts(2);
    for (std::size_t row = 0; row < 5000; ++row) {
        std::optional<WordId> id;
        if (row % 31 != 0) id = WordId(static_cast<std::int64_t>(random() % 1500) * (row % 7 == 0 ? 1000 : 1));
        std::optional<std::string> meaning;
        if (row % 53 != 0) meaning = "anlam " + std::to_string(random() % 2000);
        std::optional<std::string> sample;
        if (row % 3 != 0) sample = "örnek " + std::to_string(row);
        parts[row % 2].add(id, meaning, sample);
    }
    return MeaningIndex::Builder::build(std::move(parts), executor);
}

std::vector<std::string> patterns() {
    return {"%", "", "a", "a%", "ab%", "ç%", "ış%", "i%", "İ%", "%a", "_", "s_%", "%(nia)%", "z%k", "q%"};
}

// Every answer of the index, as text.
std::string answersOf(const HeadwordIndex& index) {
    std::string answers;
    for (const std::string& pattern : patterns()) {
        for (const HeadwordIndex::Marked marked : {HeadwordIndex::Marked::Listed, HeadwordIndex::Marked::LeftOut}) {
            answers += "P " + pattern + "\n";
            for (const std::string_view word : index.find(pattern, marked)) {
                answers.append(word).append(" ");
                const std::optional<WordId> id = index.idOf(word);
                answers += id ? toString(*id) : "-";
                answers += "\n";
            }
        }
    }
    return answers;
}

std::string answersOf(const MeaningIndex& index) {
    std::string answers;
    for (std::int64_t id = -1; id < 1500 * 1000 + 2; id = id < 1600 ? id + 1 : id + 1000) {
        answers += "I " + std::to_string(id) + "\n";
        for (const std::string_view meaning : {std::string_view(""), std::string_view("yok")})
            answers += std::string(index.sampleFor(WordId(id), meaning).value_or("-")) + "\n";
        for (const std::string_view meaning : index.meaningsOf(WordId(id))) {
            answers.append(meaning).append(" ");
            answers += std::string(index.sampleFor(WordId(id), meaning).value_or("-")) + "\n";
        }
    }
    return answers;
}

template <class Index>
SectionsOut sectionsOf(const Index& index) {
    SectionsOut out;
    index.addSections(out);
    return out;
}

HeadwordIndex headwordsFrom(CopiedSections& copied, MatchRule rule, const Executor& executor) {
    const std::vector<SnapshotSection> spans = copied.spans();
    SectionsIn in(spans);
    HeadwordIndex index = HeadwordIndex::fromSections(in, rule, executor);
    in.requireEnd();
    return index;
}

// The index over the sections, which must outlive it; the bytes of the sections checked on use
// read through the check, when one is given.
MeaningIndex meaningsFrom(const std::vector<SnapshotSection>& spans, std::shared_ptr<const UseCheck> check,
                          const Executor& executor) {
    SectionsIn in(spans, std::move(check));
    MeaningIndex index = MeaningIndex::fromSections(in, executor);
    in.requireEnd();
    return index;
}

MeaningIndex meaningsFrom(CopiedSections& copied, const Executor& executor) {
    const std::vector<SnapshotSection> spans = copied.spans();
    return meaningsFrom(spans, nullptr, executor);
}

TEST(SnapshotSections, HeadwordsReadBackAnswerAsBuilt) {
    const Executor executor(4);
    for (const MatchRule rule : {MatchRule::KeepingAccents, MatchRule::IgnoringAccents}) {
        for (const bool wideIds : {false, true}) {
            const HeadwordIndex built = headwordsOf(rule, wideIds, executor);
            CopiedSections copied(sectionsOf(built));
            const std::string answers = answersOf(built);
            EXPECT_EQ(answersOf(headwordsFrom(copied, rule, executor)), answers);
            // Under another rule the sections make no index.
            const MatchRule other =
                rule == MatchRule::KeepingAccents ? MatchRule::IgnoringAccents : MatchRule::KeepingAccents;
            EXPECT_THROW(headwordsFrom(copied, other, executor), InconsistentSnapshot);
        }
    }
}

TEST(SnapshotSections, MeaningsReadBackAnswerAsBuilt) {
    const Executor executor(4);
    const MeaningIndex built = meaningsOf(executor);
    CopiedSections copied(sectionsOf(built));
    EXPECT_EQ(answersOf(meaningsFrom(copied, executor)), answersOf(built));
}

// The meaning rows and the table of first rows by meaning are read checked on use: every query
// reads their bytes through the check, and raises InconsistentSnapshot as soon as it fails.
TEST(SnapshotSections, MeaningRowsAndTheirTableAreReadThroughTheirCheckOnUse) {
    const Executor executor(2);
    const MeaningIndex built = meaningsOf(executor);
    CopiedSections copied(sectionsOf(built));
    const std::vector<SnapshotSection> spans = copied.spans();
    std::vector<std::size_t> onUse;
    for (std::size_t i = 0; i < spans.size(); ++i)
        if (spans[i].checkedOnUse) onUse.push_back(i);
    ASSERT_EQ(onUse, (std::vector<std::size_t>{1, 7})) << "the rows, and the table's slots after its numbers";

    // The bytes checked per section, as the check sees them: a check that passes them gives the
    // same answers.
    std::vector<std::size_t> checked(spans.size(), 0);
    bool passes = true;
    const auto check = std::make_shared<const UseCheck>([&](std::span<const std::byte> bytes) {
        const auto section = std::find_if(onUse.begin(), onUse.end(), [&](std::size_t i) {
            const std::span<const std::byte> held = spans[i].bytes;
            return bytes.data() >= held.data() && bytes.data() + bytes.size() <= held.data() + held.size();
        });
        EXPECT_NE(section, onUse.end()) << "bytes of no section checked on use";
        if (section != onUse.end()) checked[*section] += bytes.size();
        return passes;
    });
    const MeaningIndex read = meaningsFrom(spans, check, executor);
    EXPECT_EQ(checked, std::vector<std::size_t>(spans.size(), 0)) << "the open read them";
    EXPECT_EQ(answersOf(read), answersOf(built));
    for (const std::size_t section : onUse) EXPECT_GT(checked[section], 0U) << section;

    passes = false;
    EXPECT_THROW(read.meaningsOf(WordId(1)), InconsistentSnapshot);
    EXPECT_THROW(read.sampleFor(WordId(1), "a"), InconsistentSnapshot);
}

// A section is read as checked as its structure listed it: the rows listed as checked at the open
// would be believed unread, another section listed as checked on use would be read unchecked.
TEST(SnapshotSections, RefusesASectionListedAsCheckedOtherwise) {
    const Executor executor(2);
    const MeaningIndex meanings = meaningsOf(executor);
    const HeadwordIndex headwords = headwordsOf(MatchRule::KeepingAccents, false, executor);
    for (std::size_t section = 0; section < CopiedSections(sectionsOf(meanings)).count(); ++section) {
        CopiedSections copied(sectionsOf(meanings));
        copied.setCheckedOnUse(section, !copied.checkedOnUse(section));
        EXPECT_THROW(meaningsFrom(copied, executor), InconsistentSnapshot) << section;
    }
    CopiedSections copied(sectionsOf(headwords));
    copied.setCheckedOnUse(1, true);
    EXPECT_THROW(headwordsFrom(copied, MatchRule::KeepingAccents, executor), InconsistentSnapshot);
}

TEST(SnapshotSections, EmptyIndexesReadBackEmpty) {
    const Executor executor(1);
    const HeadwordIndex headwords = HeadwordIndex::Builder::build({}, Alphabet::Zazaki, executor);
    CopiedSections copiedHeadwords(sectionsOf(headwords));
    EXPECT_EQ(headwordsFrom(copiedHeadwords, MatchRule::KeepingAccents, executor).find("%").size(), 0U);
    const MeaningIndex meanings = MeaningIndex::Builder::build({}, executor);
    CopiedSections copiedMeanings(sectionsOf(meanings));
    EXPECT_EQ(answersOf(meaningsFrom(copiedMeanings, executor)), answersOf(meanings));
}

// The damage that the structure's checks must refuse, whatever checksums a cache gives.
struct Damage {
    const char* name;
    std::function<void(std::vector<std::byte>&)> apply;
    // Whether the section may stay as it was: an empty section cannot be cut.
    std::function<bool(const std::vector<std::byte>&)> applies;
};

const std::vector<Damage>& cuts() {
    static const std::vector<Damage> damage{
        {"cut by eight bytes",
         [](std::vector<std::byte>& bytes) { bytes.resize(bytes.size() >= 8 ? bytes.size() - 8 : 0); },
         [](const std::vector<std::byte>& bytes) { return !bytes.empty(); }},
    };
    return damage;
}

// Every section's bytes are the structure's: cut short, a section no longer fits the others.
template <class Build, class Read>
void expectEveryCutRefused(Build build, Read read) {
    const Executor executor(3);
    const auto index = build(executor);
    const SectionsOut out = sectionsOf(index);
    for (std::size_t section = 0; section < out.sections().size(); ++section) {
        for (const Damage& damage : cuts()) {
            CopiedSections copied(out);
            if (!damage.applies(copied.section(section))) continue;
            damage.apply(copied.section(section));
            EXPECT_THROW(read(copied, executor), InconsistentSnapshot) << "section " << section << ", " << damage.name;
        }
    }
}

TEST(SnapshotSections, RefusesEverySectionCutShort) {
    expectEveryCutRefused(
        [](const Executor& executor) { return headwordsOf(MatchRule::IgnoringAccents, true, executor); },
        [](CopiedSections& copied, const Executor& executor) {
            return headwordsFrom(copied, MatchRule::IgnoringAccents, executor);
        });
    expectEveryCutRefused(
        [](const Executor& executor) { return meaningsOf(executor); },
        [](CopiedSections& copied, const Executor& executor) { return meaningsFrom(copied, executor); });
}

// The sections of offsets, counts and ranks, by their place in the order addSections lists them,
// and the size of their items: any of their items set to all ones points outside what it counts.
struct OffsetSection {
    std::size_t section;
    std::size_t itemBytes;
    const char* name;
};

template <class Read>
void expectEveryItemAtMostRefused(CopiedSections original, const std::vector<OffsetSection>& offsets, Read read) {
    const Executor executor(2);
    for (const OffsetSection& offset : offsets) {
        const std::size_t items = original.section(offset.section).size() / offset.itemBytes;
        ASSERT_GT(items, 0U) << offset.name;
        // Every item of small sections, some spread over the large ones.
        const std::size_t step = std::max<std::size_t>(1, items / 40);
        for (std::size_t item = 0; item < items; item += step) {
            CopiedSections copied = original;
            std::memset(copied.section(offset.section).data() + item * offset.itemBytes, 0xFF, offset.itemBytes);
            EXPECT_THROW(read(copied, executor), InconsistentSnapshot) << offset.name << " item " << item;
        }
    }
}

TEST(SnapshotSections, RefusesAnOffsetOrCountOutsideWhatItCounts) {
    const Executor executor(2);
    // Headwords: the rule, the texts' starts, the key order, then per list of prefixes of two and
    // three characters (from 6 and 14) the prefixes' places, the leads' and groups' starts, the
    // key order's beginnings, the first ranks and the ranks.
    std::vector<OffsetSection> headwordOffsets{{0, 8, "rule"}, {2, 4, "text starts"}, {5, 4, "key order"}};
    for (const std::size_t lists : {6U, 14U}) {
        headwordOffsets.push_back({lists + 1, 8, "prefix places"});
        headwordOffsets.push_back({lists + 2, 4, "lead starts"});
        headwordOffsets.push_back({lists + 3, 4, "group starts"});
        headwordOffsets.push_back({lists + 4, 4, "key order beginnings"});
        headwordOffsets.push_back({lists + 5, 4, "first ranks"});
        headwordOffsets.push_back({lists + 6, 2, "ranks"});
    }
    const HeadwordIndex headwords = headwordsOf(MatchRule::KeepingAccents, false, executor);
    expectEveryItemAtMostRefused(CopiedSections(sectionsOf(headwords)), headwordOffsets,
                                 [](CopiedSections& copied, const Executor& on) {
                                     return headwordsFrom(copied, MatchRule::KeepingAccents, on);
                                 });
    // Meanings: where the groups end and the rows' size, the groups' count, the runs' first ids and
    // positions, the sampled group starts, the table's row bits and rows held. (The rows and the
    // table's slots are read checked by every query instead.)
    const std::vector<OffsetSection> meaningOffsets{{0, 8, "end of the groups and of the rows"},
                                                    {2, 8, "groups"},
                                                    {3, 8, "run ids"},
                                                    {4, 4, "run positions"},
                                                    {5, 4, "sampled starts"},
                                                    {6, 8, "row bits and rows held"}};
    const MeaningIndex meanings = meaningsOf(executor);
    expectEveryItemAtMostRefused(CopiedSections(sectionsOf(meanings)), meaningOffsets,
                                 [](CopiedSections& copied, const Executor& on) { return meaningsFrom(copied, on); });
}

// Bytes changed anywhere, which no check can tell from other texts, give answers and nothing
// worse: every query stays within the sections (the fuzzer runs this under AddressSanitizer).
TEST(SnapshotSections, ChangedBytesAreRefusedOrAnswered) {
    const Executor executor(2);
    const HeadwordIndex headwords = headwordsOf(MatchRule::KeepingAccents, false, executor);
    const MeaningIndex meanings = meaningsOf(executor);
    std::mt19937 random(17);
    std::size_t refused = 0;
    std::size_t answered = 0;
    for (std::size_t round = 0; round < 300; ++round) {
        const bool ofHeadwords = round % 2 == 0;
        CopiedSections copied(ofHeadwords ? sectionsOf(headwords) : sectionsOf(meanings));
        std::vector<std::byte>& section = copied.section(random() % copied.count());
        if (section.empty()) continue;
        for (int flips = 0; flips < 3; ++flips) section[random() % section.size()] ^= std::byte(1U << (random() % 8));
        try {
            if (ofHeadwords)
                answersOf(headwordsFrom(copied, MatchRule::KeepingAccents, executor));
            else
                answersOf(meaningsFrom(copied, executor));
            ++answered;
        } catch (const InconsistentSnapshot&) {
            ++refused;
        }
    }
    EXPECT_GT(refused, 0U);
    EXPECT_GT(answered, 0U);
}

}  // namespace
}  // namespace velorin
