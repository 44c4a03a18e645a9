#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <string>

namespace velorin {

// The longest find text that desktop search types, in characters: what a find box takes from a
// selection too. Longer terms are no word that a dictionary holds.
inline constexpr std::size_t maxFindCharacters = 200;

// The find text for the words of a desktop's search box (GNOME Shell's terms): the words joined
// with one blank, as they stood in the box. Nothing for no words or for more than
// maxFindCharacters characters.
std::optional<std::string> findTextOf(const QStringList& words);

// The words of a query as one text (KRunner's), split at white space as GNOME Shell splits its
// search box, so that both desktops type the same find text for the same query.
QStringList wordsOf(const QString& query);

}  // namespace velorin
