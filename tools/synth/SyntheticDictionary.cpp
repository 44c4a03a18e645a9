#include "tools/synth/SyntheticDictionary.h"

#include "jet/ColumnTypes.h"
#include "tools/jetwriter/JetWriter.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velorin::synth {

namespace {

// The letters of a language, as UTF-8, with their capitals.
struct Alphabet {
    std::vector<std::string_view> consonants;
    std::vector<std::string_view> vowels;
    // Lists just the letters whose capital is not the ASCII one; capitalized() computes the
    // others.
    std::vector<std::pair<std::string_view, std::string_view>> capitals;  // small letter, capital
};

// The order of the letters matters as much as the letters do: words pick them by position, so
// moving or adding one changes the generated texts.
const Alphabet& zazaki() {
    static const Alphabet alphabet{
        {"b", "c", "ç", "d", "f", "g", "ğ", "h", "j", "k", "l", "m",
         "n", "p", "q", "r", "s", "ş", "t", "v", "w", "x", "y", "z"},
        {"a", "e", "ê", "i", "î", "o", "u", "û"},
        {{"ç", "Ç"}, {"ğ", "Ğ"}, {"ş", "Ş"}, {"ê", "Ê"}, {"î", "Î"}, {"û", "Û"}, {"i", "İ"}}};
    return alphabet;
}

const Alphabet& turkish() {
    static const Alphabet alphabet{
        {"b", "c", "ç", "d", "f", "g", "ğ", "h", "j", "k", "l", "m", "n", "p", "r", "s", "ş", "t", "v", "y", "z"},
        {"a", "e", "ı", "i", "o", "ö", "u", "ü"},
        {{"ç", "Ç"}, {"ğ", "Ğ"}, {"ş", "Ş"}, {"ö", "Ö"}, {"ü", "Ü"}, {"ı", "I"}, {"i", "İ"}}};
    return alphabet;
}

// The numeric values go into the random key, so reordering the languages changes the generated
// texts.
enum class Language { Zazaki, Turkish };

const Alphabet& alphabetOf(Language language) { return language == Language::Zazaki ? zazaki() : turkish(); }
Language otherLanguage(Language language) {
    return language == Language::Zazaki ? Language::Turkish : Language::Zazaki;
}

// Streams of random numbers, one per kind of text, so that each text depends only on its own key.
enum class Stream : std::uint64_t { Headword = 1, MeaningCount, Meaning, SharedMeaning, Sentence, Marker };

constexpr std::uint64_t sharedMeaningPercent = 15;
constexpr std::uint64_t markedHeadwordPerMille = 20;
constexpr std::uint64_t capitalizedPercent = 3;
constexpr std::string_view marker = " (nia)";

// SplitMix64: a good, fast mix of the seed and the key into one number.
std::uint64_t mix(std::uint64_t value) {
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

// A small generator of the numbers that make one text.
class Random {
public:
    // Mixing after each field keeps language, stream and key from cancelling each other out in a
    // plain XOR. The part goes in last without a mix of its own, because below() mixes the state
    // before using it.
    Random(std::uint64_t seed, Language language, Stream stream, std::uint64_t key, std::uint64_t part = 0)
        : state_(mix(mix(mix(mix(seed) ^ static_cast<std::uint64_t>(language)) ^ static_cast<std::uint64_t>(stream)) ^
                     key) ^
                 part) {}

    // A number in [0, bound): the high half of the product, which is fast and as even as needed.
    std::uint64_t below(std::uint64_t bound) {
        // The product needs 128 bits, as the state fills all 64. With a bound of 4 the result is
        // the top two bits of the state, so a state of 2^63 gives 2.
        state_ = mix(state_);
        return static_cast<std::uint64_t>((static_cast<unsigned __int128>(state_) * bound) >> 64);
    }

private:
    std::uint64_t state_;
};

// Expects a non-empty word that begins with a small letter of the alphabet. The table must come
// first: "i" would otherwise become "I" by the ASCII step instead of "İ". The word is rebuilt, not
// overwritten, since a capital can differ in byte length, as "i" (1 byte) and "İ" (2 bytes) do.
std::string capitalized(std::string word, const Alphabet& alphabet) {
    for (const auto& [small, capital] : alphabet.capitals) {
        if (word.starts_with(small)) return std::string(capital) + word.substr(small.size());
    }
    word[0] = static_cast<char>(word[0] - 'a' + 'A');
    return word;
}

// A word of two to four syllables, each a consonant and a vowel, the last sometimes closed; now
// and then it begins with a vowel.
std::string word(Random& random, const Alphabet& alphabet) {
    // Every draw advances the generator, so adding, dropping or reordering one changes this word
    // and whatever is drawn after it. The longest word has 1 + 4 * 2 + 1 = 10 letters.
    std::string text;
    if (random.below(6) == 0) text += alphabet.vowels[random.below(alphabet.vowels.size())];
    const std::uint64_t syllables = 2 + random.below(3);
    for (std::uint64_t i = 0; i < syllables; ++i) {
        text += alphabet.consonants[random.below(alphabet.consonants.size())];
        text += alphabet.vowels[random.below(alphabet.vowels.size())];
    }
    if (random.below(2) == 0) text += alphabet.consonants[random.below(alphabet.consonants.size())];
    return text;
}

// Holds nothing but the options; the texts are recomputed on each call, which lets sentence() ask
// for a headword again by its id and get the same one.
class Dictionary {
public:
    explicit Dictionary(const SyntheticOptions& options) : options_(options) {}

    std::string headword(Language language, std::uint64_t id) const {
        Random random(options_.seed, language, Stream::Headword, id);
        std::string text = word(random, alphabetOf(language));
        if (random.below(100) < capitalizedPercent) text = capitalized(text, alphabetOf(language));
        // The marker is drawn from its own stream, so changing its rate leaves the headwords'
        // letters and capitals as they were.
        if (language == Language::Turkish &&
            Random(options_.seed, language, Stream::Marker, id).below(1000) < markedHeadwordPerMille) {
            text += marker;
        }
        return text;
    }

    // Gives 2 or 3. It must not be 0, because meanings() compares the count with an index already
    // raised to at least 1.
    std::uint64_t meaningCount(Language headwordLanguage, std::uint64_t id) const {
        return 2 + Random(options_.seed, headwordLanguage, Stream::MeaningCount, id).below(2);
    }

    // A meaning in the language other than the headword's: one or two words, or a text from a
    // pool that several headwords share.
    std::string meaning(Language headwordLanguage, std::uint64_t id, std::uint64_t index) const {
        const Language language = otherLanguage(headwordLanguage);
        Random random(options_.seed, headwordLanguage, Stream::Meaning, id, index);
        if (random.below(100) < sharedMeaningPercent) {
            const std::uint64_t poolSize = std::max<std::uint64_t>(1, options_.headwords / 20);
            // Keyed by the pool slot instead of the headword's id, so headwords that draw the same
            // slot get the same meaning. 1000 headwords share 50 slots; fewer than 20 share the
            // single slot that max guarantees.
            Random shared(options_.seed, language, Stream::SharedMeaning, random.below(poolSize));
            return word(shared, alphabetOf(language));
        }
        std::string text = word(random, alphabetOf(language));
        if (random.below(3) == 0) text += " " + word(random, alphabetOf(language));
        return text;
    }

    // A sentence in the headword's language that uses the headword.
    std::string sentence(Language headwordLanguage, std::uint64_t id, std::uint64_t index) const {
        const Alphabet& alphabet = alphabetOf(headwordLanguage);
        Random random(options_.seed, headwordLanguage, Stream::Sentence, id, index);
        std::string text = capitalized(word(random, alphabet), alphabet);
        const std::uint64_t words = 2 + random.below(4);
        // Counts from the word after the opening one, so the headword never opens the sentence.
        // With words = 3 and headwordAt = 1 the result is opening, random, headword, random and
        // the full stop.
        const std::uint64_t headwordAt = random.below(words);
        std::string used = headword(headwordLanguage, id);
        // The sentence uses the bare word, without the marker that the headword table shows.
        if (used.ends_with(marker)) used.resize(used.size() - marker.size());
        for (std::uint64_t i = 0; i < words; ++i) text += " " + (i == headwordAt ? used : word(random, alphabet));
        return text + ".";
    }

    // The lambda carries its own position and yields ids 1 to options_.headwords, then false
    // without touching the row. It holds a plain this, so the Dictionary must outlive it.
    jetwriter::RowSource headwords(Language language) const {
        return [this, language, id = std::uint64_t{0}](jetwriter::Row& row) mutable {
            if (id == options_.headwords) return false;
            ++id;
            row.resize(2);
            row[0] = std::to_string(id);
            row[1] = headword(language, id);
            return true;
        };
    }

    jetwriter::RowSource meanings(Language headwordLanguage) const {
        return [this, headwordLanguage, id = std::uint64_t{1}, index = std::uint64_t{0}](jetwriter::Row& row) mutable {
            if (id > options_.headwords) return false;
            row.resize(3);
            row[0] = std::to_string(id);
            row[1] = meaning(headwordLanguage, id, index);
            row[2] = sentence(headwordLanguage, id, index);
            // The last meaning of a headword moves on to the next id. If headword 1 has two
            // meanings, the rows run (1, 0), (1, 1), (2, 0) as id and index; the index itself is
            // not written.
            if (++index == meaningCount(headwordLanguage, id)) {
                ++id;
                index = 0;
            }
            return true;
        };
    }

private:
    SyntheticOptions options_;
};

jetwriter::TableDef headwordTable(const char* name, jetwriter::RowSource rows) {
    return {name, {{"wordID", jet::longType}, {"word", jet::textType, 255}}, {}, std::move(rows)};
}

jetwriter::TableDef meaningsTable(const char* name, jetwriter::RowSource rows) {
    return {name,
            {{"wordID", jet::longType}, {"meaning", jet::textType, 255}, {"sampleStatement", jet::memoType}},
            {},
            std::move(rows)};
}

}  // namespace

jetwriter::DatabaseDef syntheticDictionary(const SyntheticOptions& options) {
    // The row sources share the generator, which lives as long as the last of them.
    const auto dictionary = std::make_shared<const Dictionary>(options);
    // Each wrapped source owns a share of the Dictionary that the inner one reaches only through
    // this. Without it, the pointer would dangle once syntheticDictionary returns.
    auto keep = [dictionary](jetwriter::RowSource rows) -> jetwriter::RowSource {
        return [dictionary, rows = std::move(rows)](jetwriter::Row& row) mutable { return rows(row); };
    };
    jetwriter::DatabaseDef database;
    database.tables.push_back(headwordTable("zazaki_words", keep(dictionary->headwords(Language::Zazaki))));
    database.tables.push_back(headwordTable("turkish_words", keep(dictionary->headwords(Language::Turkish))));
    // Meaning tables are named after the language of the meanings, so the Zazaki headwords'
    // meanings go into Turkish_Meanings, with wordID matching zazaki_words.
    database.tables.push_back(meaningsTable("Turkish_Meanings", keep(dictionary->meanings(Language::Zazaki))));
    database.tables.push_back(meaningsTable("zazaki_Meanings", keep(dictionary->meanings(Language::Turkish))));
    return database;
}

void writeSyntheticDictionary(const SyntheticOptions& options, const std::filesystem::path& file) {
    jetwriter::writeDatabase(syntheticDictionary(options), file);
}

}  // namespace velorin::synth
