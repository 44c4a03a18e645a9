#pragma once

#include <array>

namespace velorin::testing {

// The files in the folder of real Access files (VELORIN_REALWORLD_DIR) that hold no dictionary:
// written by Access 97 (Jet 3), 2000 and 2003 (Jet 4), with indexes of every kind, deleted rows
// and columns, overflow rows, many columns, long values, queries, relationships and properties.
inline constexpr std::array accessMadeFiles{"nwind.mdb",
                                            "DateTestDatabase.mdb",
                                            "access/adox_jet4.mdb",
                                            "access/bigIndexTestV2000.mdb",
                                            "access/compIndexTestV1997.mdb",
                                            "access/compIndexTestV2000.mdb",
                                            "access/compIndexTestV2003.mdb",
                                            "access/delColTestV1997.mdb",
                                            "access/delColTestV2000.mdb",
                                            "access/delColTestV2003.mdb",
                                            "access/delTestV1997.mdb",
                                            "access/delTestV2000.mdb",
                                            "access/delTestV2003.mdb",
                                            "access/fixedNumericTestV2000.mdb",
                                            "access/fixedNumericTestV2003.mdb",
                                            "access/fixedTextTestV2000.mdb",
                                            "access/fixedTextTestV2003.mdb",
                                            "access/indexCursorTestV2000.mdb",
                                            "access/indexCursorTestV2003.mdb",
                                            "access/indexTestV1997.mdb",
                                            "access/indexTestV2000.mdb",
                                            "access/indexTestV2003.mdb",
                                            "access/overflowTestV1997.mdb",
                                            "access/overflowTestV2000.mdb",
                                            "access/queryTestV1997.mdb",
                                            "access/queryTestV2000.mdb",
                                            "access/queryTestV2003.mdb",
                                            "access/test2V1997.mdb",
                                            "access/test2V2003.mdb",
                                            "access/testIndexCodesV1997.mdb",
                                            "access/testIndexPropertiesV2000.mdb",
                                            "access/testIndexPropertiesV2003.mdb",
                                            "access/testPromotionV2000.mdb",
                                            "access/testPromotionV2003.mdb",
                                            "access/testRefGlobalV2000.mdb",
                                            "access/testUnicodeCompV2003.mdb"};

}  // namespace velorin::testing
