// velorin-mkdb [--encoded] DESCRIPTION OUTPUT.mdb: writes the Jet database that a text description
// describes; --encoded writes it as an encoded database, as a description's "encoded" line does.

#include "tools/jetwriter/Description.h"
#include "tools/jetwriter/JetWriter.h"

#include <exception>
#include <iostream>
#include <string_view>

int main(int argc, char** argv) {
    const bool encoded = argc == 4 && std::string_view(argv[1]) == "--encoded";
    if (argc != 3 && !encoded) {
        std::cerr << "usage: velorin-mkdb [--encoded] DESCRIPTION OUTPUT.mdb\n";
        return 2;
    }
    try {
        jet::DatabaseDef database = jet::readDescription(argv[argc - 2]);
        database.encoded = database.encoded || encoded;
        jet::writeDatabase(database, argv[argc - 1]);
    } catch (const std::exception& error) {
        std::cerr << "velorin-mkdb: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
