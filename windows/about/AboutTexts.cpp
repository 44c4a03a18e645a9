#include "windows/about/AboutTexts.h"

#include "settings/Settings.h"

namespace velorin {

AboutTexts AboutTexts::load() {
    const auto text = [](const QString& key) { return Settings::aboutText(key); };

    AboutTexts texts;
    texts.dictionaryAuthor = text(QStringLiteral("dictionaryAuthor"));
    texts.programAuthor = text(QStringLiteral("programAuthor"));
    texts.rights = text(QStringLiteral("rights"));
    for (std::size_t i = 0; i < texts.sources.size(); ++i) {
        texts.sources[i] = text(QStringLiteral("source%1").arg(i + 1));
    }
    texts.webAddress = text(QStringLiteral("webAddress"));
    texts.mailAddress = text(QStringLiteral("mailAddress"));
    return texts;
}

}  // namespace velorin
