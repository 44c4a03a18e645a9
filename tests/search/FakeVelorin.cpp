// Stands in for the running Velorin on the session bus: owns its name and writes each call of
// org.freedesktop.Application to standard output as one line, "ActivateAction ACTION [PARAMETER,
// ...] {KEY=VALUE, ...}", so that a test sees which window desktop search asked for.

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <iostream>

namespace {

QString listed(const QVariantList& values) {
    QStringList texts;
    for (const QVariant& value : values) texts.append(value.toString());
    return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString listed(const QVariantMap& values) {
    QStringList texts;
    for (auto it = values.begin(); it != values.end(); ++it) texts.append(it.key() + QLatin1Char('=') + it->toString());
    return QLatin1Char('{') + texts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

void record(const QString& line) { std::cout << line.toStdString() << std::endl; }

class Application : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
public:
    explicit Application(QObject* parent) : QDBusAbstractAdaptor(parent) {}

public slots:
    void Activate(const QVariantMap& platformData) { record(QStringLiteral("Activate ") + listed(platformData)); }
    void ActivateAction(const QString& action, const QVariantList& parameter, const QVariantMap& platformData) {
        record(QStringLiteral("ActivateAction ") + action + QLatin1Char(' ') + listed(parameter) + QLatin1Char(' ') +
               listed(platformData));
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    QObject program;
    new Application(&program);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/org/example/velorin"), &program, QDBusConnection::ExportAdaptors) ||
        !bus.registerService(QStringLiteral("org.example.velorin"))) {
        std::cerr << "FakeVelorin: cannot own org.example.velorin\n";
        return 1;
    }
    return QCoreApplication::exec();
}

#include "FakeVelorin.moc"
