#include "store/DictionaryStore.h"

#include "store/HeadwordIndex.h"
#include "store/JetHeader.h"
#include "store/MdbTableReader.h"
#include "store/MeaningIndex.h"
#include "store/StoreError.h"

#include <array>
#include <stdexcept>

namespace velorin {
namespace {

constexpr std::array headwordColumns{ColumnRequest{"wordID", ColumnKind::Integer},
                                     ColumnRequest{"word", ColumnKind::Text}};
constexpr std::array meaningColumns{ColumnRequest{"wordID", ColumnKind::Integer},
                                    ColumnRequest{"meaning", ColumnKind::Text},
                                    ColumnRequest{"sampleStatement", ColumnKind::Text}};

std::optional<std::int64_t> integerOf(const FieldValue& value) {
    return value.isNull ? std::nullopt : std::optional<std::int64_t>(value.integer);
}

std::optional<std::string_view> textOf(const FieldValue& value) {
    return value.isNull ? std::nullopt : std::optional<std::string_view>(value.text);
}

// A file with a database password opens only with that password as the credential; a file
// without one holds no accounts and opens with any credential.
void checkCredential(std::span<const unsigned char> headerPage, const std::string& credential) {
    const std::string password = jetheader::decodePassword(headerPage);
    if (!password.empty() && password != credential) throw notAValidPassword();
}

}  // namespace

struct DictionaryStore::Snapshot {
    HeadwordIndex headwords;
    MeaningIndex meanings;
};

DictionaryStore::DictionaryStore(const DictionaryDirection& direction, std::string credential,
                                 std::filesystem::path file)
    : direction_(direction), credential_(std::move(credential)), file_(std::move(file)) {}

DictionaryStore::~DictionaryStore() = default;

void DictionaryStore::open() {
    const MdbTableReader reader(file_, file_.string());
    checkCredential(reader.headerPage(), credential_);

    HeadwordIndex::Builder headwords;
    reader.readTable(direction_.headwordTable, headwordColumns, [&](std::span<const FieldValue> row) {
        if (!row[1].isNull) headwords.add(row[1].text, integerOf(row[0]));
    });
    MeaningIndex::Builder meanings;
    reader.readTable(direction_.meaningsTable, meaningColumns, [&](std::span<const FieldValue> row) {
        meanings.add(integerOf(row[0]), textOf(row[1]), textOf(row[2]));
    });
    snapshot_ = std::make_unique<Snapshot>(
        Snapshot{std::move(headwords).build(direction_.headwordAlphabet), std::move(meanings).build()});
}

const DictionaryStore::Snapshot& DictionaryStore::snapshotFor(const DictionaryDirection& direction) const {
    if (!(direction == direction_))
        throw std::invalid_argument("a dictionary store answers only for the direction it was made for");
    if (!snapshot_) throw std::logic_error("the dictionary store is queried before it is opened");
    return *snapshot_;
}

std::vector<std::string_view> DictionaryStore::listHeadwords(const DictionaryDirection& direction,
                                                             std::string_view pattern) const {
    return snapshotFor(direction).headwords.find(pattern);
}

std::optional<std::int64_t> DictionaryStore::findHeadwordId(const DictionaryDirection& direction,
                                                            std::string_view headword) const {
    return snapshotFor(direction).headwords.idOf(headword);
}

std::vector<std::string_view> DictionaryStore::listMeanings(const DictionaryDirection& direction,
                                                            std::int64_t wordId) const {
    return snapshotFor(direction).meanings.meaningsOf(wordId);
}

std::optional<std::string_view> DictionaryStore::findSampleStatement(const DictionaryDirection& direction,
                                                                     std::string_view meaning) const {
    return snapshotFor(direction).meanings.sampleFor(meaning);
}

}  // namespace velorin
