#include "tests/windows/ProgramWindows.h"

#include <QWidget>

namespace velorin::testing {
namespace {

// A window that fails to appear gives only a warning, and the test goes on.
void waitUntilShown(QWidget* window, const QString& name) {
    if (window == nullptr || !QTest::qWaitForWindowExposed(window))
        qWarning("%s is not on the screen", qPrintable(name));
}

}  // namespace

const QStringList ProgramWindows::names{QStringLiteral("AnaForm"), QStringLiteral("Zazaki_Tirki"),
                                        QStringLiteral("Tirki_Zazaki"), QStringLiteral("frmAbout")};

ProgramWindows::ProgramWindows() : lifetime_([] {}), windows_(lifetime_) { directory_.writeDictionary(); }

ProgramWindows::~ProgramWindows() {
    // Runs while the slot, the lifetime and the directory still exist, since members are destroyed
    // after this body.
    for (QWidget* window : windows()) closeAndDelete(window);
}

QWidget& ProgramWindows::startLauncher() {
    windows_.launcher().show();
    waitUntilShown(windows_.launcher().window(), names[0]);
    return *windows_.launcher().window();
}

void ProgramWindows::openTheOthers() {
    QWidget* launcher = windows_.launcher().window();
    const QStringList controls{QStringLiteral("Command1"), QStringLiteral("Command2"), QStringLiteral("Picture1")};
    for (qsizetype i = 0; i < controls.size(); ++i) {
        QTest::mouseClick(launcher->findChild<QWidget*>(controls[i]), Qt::LeftButton);
        waitUntilShown(topLevelWindow(names[i + 1]), names[i + 1]);
    }
}

QList<QWidget*> ProgramWindows::windows() const {
    QList<QWidget*> open;
    for (const QString& name : names) {
        if (QWidget* window = topLevelWindow(name)) open.append(window);
    }
    return open;
}

}  // namespace velorin::testing
