// velorin-mkdb DESCRIPTION OUTPUT.mdb: writes the Jet 4 database that a text description describes.

#include "tools/jetwriter/Description.h"
#include "tools/jetwriter/JetWriter.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: velorin-mkdb DESCRIPTION OUTPUT.mdb\n";
        return 2;
    }
    try {
        jet::writeDatabase(jet::readDescription(argv[1]), argv[2]);
    } catch (const std::exception& error) {
        std::cerr << "velorin-mkdb: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
