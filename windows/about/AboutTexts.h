#pragma once

#include <QString>

#include <array>

namespace velorin {

// The about window's texts that belong to the deployment: who made the dictionary and the
// program, the rights line, the printed sources, the web address and the contact address.
struct AboutTexts {
    QString dictionaryAuthor;
    QString programAuthor;
    QString rights;
    std::array<QString, 4> sources;  // "Title (Author)", unnumbered
    QString webAddress;
    QString mailAddress;

    // The project's own values (resources/about.ini), each one replaced by the [about] key of
    // the same name in Velorin/Velorin.conf where the deployment sets it.
    static AboutTexts load();
};

}  // namespace velorin
