#include "windows/AccessibleInterfaces.h"

#include "windows/AccessibleListView.h"
#include "windows/AnaForm.h"
#include "windows/DictionaryWindow.h"
#include "windows/OneRowHighListView.h"
#include "windows/PictureBox.h"
#include "windows/about/AboutWindow.h"
#include "windows/about/LinkLabel.h"
#include "windows/toolkit/AccessibleLineEdit.h"
#include "windows/toolkit/AccessiblePressable.h"
#include "windows/toolkit/SeparatorLine.h"
#include "windows/toolkit/SpokenNotice.h"

#include <QLineEdit>

namespace velorin {
namespace {

// Qt asks the factories with the class names of the object, its own class first and then each
// base class, until one gives an interface.
QAccessibleInterface* createInterface(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    const auto is = [&className](const QMetaObject& type) { return className == QLatin1String(type.className()); };
    if (is(AnaForm::staticMetaObject) || is(DictionaryWindow::staticMetaObject))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (is(AboutWindow::staticMetaObject)) return new QAccessibleWidget(widget, QAccessible::Dialog);
    if (is(PictureBox::staticMetaObject)) return new AccessiblePressable(widget, QAccessible::Button);
    if (is(LinkLabel::staticMetaObject)) return new AccessiblePressable(widget, QAccessible::Link);
    if (is(SeparatorLine::staticMetaObject)) return new QAccessibleWidget(widget, QAccessible::Separator);
    if (is(SpokenNotice::staticMetaObject)) return new QAccessibleWidget(widget, QAccessible::Notification);
    if (is(OneRowHighListView::staticMetaObject))
        return new AccessibleListView(static_cast<OneRowHighListView*>(widget));
    if (is(QLineEdit::staticMetaObject)) return new AccessibleLineEdit(static_cast<QLineEdit*>(widget));
    return nullptr;
}

}  // namespace

void installAccessibleInterfaces() { QAccessible::installFactory(createInterface); }

}  // namespace velorin
