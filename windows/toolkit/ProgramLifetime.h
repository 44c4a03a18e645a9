#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace velorin {

// The program ends when its last loaded window closes, whichever window that is, and at no other
// time. Qt's own rule is switched off: it leaves tool windows out of its count.
class ProgramLifetime : public QObject {
    Q_OBJECT

public:
    using End = std::function<void()>;

    // `end` runs when the count of loaded windows falls to zero.
    explicit ProgramLifetime(End end = &ProgramLifetime::quitApplication);

    // Counts the window as loaded until it is destroyed.
    void windowLoaded(QWidget& window);
    int loadedWindows() const { return loadedWindows_; }

private:
    static void quitApplication();

    End end_;
    int loadedWindows_ = 0;
};

}  // namespace velorin
