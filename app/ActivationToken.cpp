#include "app/ActivationToken.h"

#include <QMetaType>

namespace velorin {
namespace {

const QString activationTokenKey = QStringLiteral("activation-token");
const QString startupIdKey = QStringLiteral("desktop-startup-id");
// Tokens are short; a longer value is no token (Wayland would not even carry it in one message).
constexpr qsizetype longestToken = 1024;

QString tokenIn(const QVariantMap& platformData, const QString& key) {
    const QVariant value = platformData.value(key);
    if (value.metaType() != QMetaType::fromType<QString>()) return {};
    QString token = value.toString();
    return token.size() <= longestToken ? token : QString();
}

}  // namespace

ActivationToken ActivationToken::fromEnvironment() {
    return {qEnvironmentVariable("XDG_ACTIVATION_TOKEN"), qEnvironmentVariable("DESKTOP_STARTUP_ID")};
}

ActivationToken ActivationToken::fromPlatformData(const QVariantMap& platformData) {
    return {tokenIn(platformData, activationTokenKey), tokenIn(platformData, startupIdKey)};
}

QVariantMap ActivationToken::platformData() const {
    QVariantMap data;
    if (!activationToken.isEmpty()) data.insert(activationTokenKey, activationToken);
    if (!startupId.isEmpty()) data.insert(startupIdKey, startupId);
    return data;
}

}  // namespace velorin
