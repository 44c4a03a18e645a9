#pragma once

#include "store/file/check/Require.h"

#include <string>

namespace velorin::check {

// Checks the properties of a catalog entry, which libmdb reads as a list of length-prefixed
// records after a signature: the names, then blocks of values. Where it meets another signature,
// a block before the names, a record of another type or a value it cannot turn into text, libmdb
// writes a complaint (and for the signature the whole value) onto the process's output.
void checkProperties(const Bytes& value, const std::string& where);

}  // namespace velorin::check
