#pragma once

#include "store/file/check/PageReader.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velorin::check {

// The pages that the usage map at `rowPointer` names, in the order libmdb reads them. Refuses a
// page past the end of the file, which would end libmdb's reading of the table early, and page 0,
// which would end it at once: either gives wrong rows; and a map of no known kind, for which
// libmdb would read every page of the file in search of the table's.
std::vector<std::uint32_t> mappedPages(PageReader& file, std::uint32_t rowPointer, const std::string& where);

}  // namespace velorin::check
