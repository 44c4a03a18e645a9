#pragma once

#include "tools/cli/WriteError.h"

namespace velorin {

// A failure to write the exported dictionary, reported as every failed write of the tools is.
class ExportError : public WriteError {
public:
    using WriteError::WriteError;
};

}  // namespace velorin
