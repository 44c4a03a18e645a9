#include "app/FindTextLimit.h"

namespace velorin {

qsizetype characterCount(const QString& text) {
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++count)
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
    return count;
}

QString cutToFindTextLimit(const QString& text) {
    qsizetype end = 0;
    for (qsizetype count = 0; end < text.size() && count < findTextLimit; ++count)
        end += text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate() ? 2 : 1;
    return text.left(end);
}

}  // namespace velorin
