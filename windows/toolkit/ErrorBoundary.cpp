/*
 * Turns an exception into a number and a text, shows both in a modal box, and then asks the event
 * loop to end with status 1.
 */
#include "windows/toolkit/ErrorBoundary.h"

#include "store/StoreError.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>

#include <new>

namespace velorin {
namespace {

constexpr int outOfMemoryNumber = 7;
constexpr int internalErrorNumber = 51;

int numberOf(const std::exception& error) {
    if (const auto* storeError = dynamic_cast<const StoreError*>(&error)) return storeError->number();
    if (dynamic_cast<const std::bad_alloc*>(&error)) return outOfMemoryNumber;
    return internalErrorNumber;
}

QString descriptionOf(const std::exception& error) {
    if (dynamic_cast<const std::bad_alloc*>(&error)) return QStringLiteral("Out of memory");
    return QString::fromUtf8(error.what());
}

}  // namespace

// An exception thrown in here, while the message is built for instance, ends the program through
// std::terminate.
void reportErrorAndEnd(const std::exception& error) noexcept {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Velorin"),
                    QStringLiteral("Error %1: %2").arg(numberOf(error)).arg(descriptionOf(error)), QMessageBox::Ok);
    // Blocks in a nested event loop until the box is closed, so the exit request comes after it.
    box.exec();
    QCoreApplication::exit(1);
}

}  // namespace velorin
