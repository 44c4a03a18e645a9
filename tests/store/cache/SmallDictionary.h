#pragma once

#include <string_view>

namespace velorin::testing {

// A dictionary of one headword each way, in the writer's text format: the database file whose
// snapshots the cache tests keep.
inline constexpr std::string_view smallDictionary = R"(table zazaki_words
column wordID long
column word text
rows
1	sere
\.
table Turkish_Meanings
column wordID long
column meaning text
column sampleStatement text
rows
1	baş	Serê mı dejeno.
\.
table turkish_words
column wordID long
column word text
rows
1	baş
\.
table zazaki_Meanings
column wordID long
column meaning text
column sampleStatement text
rows
1	sere	Serê mı dejeno.
\.
)";

}  // namespace velorin::testing
