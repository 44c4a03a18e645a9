#include "app/ApplicationService.h"

#include "app/FindTextLimit.h"
#include "app/WindowRequests.h"
#include "store/DictionaryDirection.h"

#include <QDBusError>
#include <QMetaType>

#include <algorithm>
#include <iterator>
#include <optional>

namespace velorin {
namespace {

std::optional<std::size_t> directionNamed(const QString& name) {
    const auto named = std::ranges::find_if(directions, [&name](const DictionaryDirection& direction) {
        return name == QLatin1String(direction.commandLineName.data(),
                                     static_cast<qsizetype>(direction.commandLineName.size()));
    });
    if (named == directions.end()) return std::nullopt;
    return static_cast<std::size_t>(std::distance(directions.begin(), named));
}

}  // namespace

const QString ApplicationService::objectPath = QStringLiteral("/org/example/velorin");

void ApplicationService::Activate(const QVariantMap& platform_data) {
    const ActivationToken token = ActivationToken::fromPlatformData(platform_data);
    QMetaObject::invokeMethod(
        this, [this, token] { requests_.show({}, token); }, Qt::QueuedConnection);
}

void ApplicationService::Open(const QStringList& /*uris*/, const QVariantMap& /*platform_data*/) {}

void ApplicationService::ActivateAction(const QString& action_name, const QVariantList& parameter,
                                        const QVariantMap& platform_data) {
    WindowRequest request{directionNamed(action_name), std::nullopt};
    if (!request.direction) return sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("no such action"));
    if (parameter.size() > 1 ||
        (parameter.size() == 1 && parameter.front().metaType() != QMetaType::fromType<QString>()))
        return sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("the action takes no parameter or one string"));
    if (parameter.size() == 1) {
        request.findText = parameter.front().toString();
        if (characterCount(*request.findText) > findTextLimit)
            return sendErrorReply(QDBusError::InvalidArgs,
                                  QStringLiteral("the text is longer than %1 characters").arg(findTextLimit));
    }
    const ActivationToken token = ActivationToken::fromPlatformData(platform_data);
    QMetaObject::invokeMethod(
        this, [this, request, token] { requests_.show(request, token); }, Qt::QueuedConnection);
}

}  // namespace velorin
