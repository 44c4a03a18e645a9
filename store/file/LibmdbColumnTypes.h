#pragma once

#include "jet/ColumnTypes.h"

#include <mdbtools.h>

// libmdb's codes of the column types are those of jet/ColumnTypes.h, and it knows every type
// there: the store looks a column's col_type up in that table as libmdb gives it, and the check
// counts on libmdb knowing each type of the table.
static_assert(MDB_BOOL == velorin::jet::booleanType);
static_assert(MDB_BYTE == velorin::jet::byteType);
static_assert(MDB_INT == velorin::jet::integerType);
static_assert(MDB_LONGINT == velorin::jet::longType);
static_assert(MDB_MONEY == velorin::jet::currencyType);
static_assert(MDB_FLOAT == velorin::jet::singleType);
static_assert(MDB_DOUBLE == velorin::jet::doubleType);
static_assert(MDB_DATETIME == velorin::jet::dateTimeType);
static_assert(MDB_BINARY == velorin::jet::binaryType);
static_assert(MDB_TEXT == velorin::jet::textType);
static_assert(MDB_OLE == velorin::jet::oleType);
static_assert(MDB_MEMO == velorin::jet::memoType);
static_assert(MDB_REPID == velorin::jet::guidType);
static_assert(MDB_NUMERIC == velorin::jet::decimalType);
static_assert(MDB_COMPLEX == velorin::jet::complexType);
static_assert(velorin::jet::columnTypes.size() == 15, "libmdb knows the types above and no other");
