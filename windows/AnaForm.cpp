/*
 * Builds the launcher: two buttons and a picture, each tied to a WindowSlot that shows its window
 * on a click. The slots are set up first, then the window frame, the controls, their tab order and
 * at last the click connections. The controls are children of the form, which deletes them.
 */
#include "windows/AnaForm.h"

#include "windows/DictionaryWindow.h"
#include "windows/DictionaryWindowKind.h"
#include "windows/PictureBox.h"
#include "windows/about/AboutWindow.h"
#include "windows/pictures/Pictures.h"
#include "windows/toolkit/CommandButton.h"
#include "windows/toolkit/ErrorBoundary.h"
#include "windows/toolkit/FixedWindow.h"
#include "windows/toolkit/TextFit.h"
#include "windows/toolkit/WindowFont.h"

namespace velorin {
namespace {

// Sizes are in twips. The client area is 4785 wide: the second button ends at 2400 + 2295 = 4695
// and the picture at 120 + 4580 = 4700, so a wider control has to come with a wider window.
const WindowDesign design{QStringLiteral("Velorin"), {3600, 2925}, {4785, 2625}, TaskbarEntry::Shown};
constexpr qreal buttonFont = 9.75;

CommandButton* makeButton(QWidget& window, const char* objectName, const QString& caption, TwipRect rect) {
    auto* button = new CommandButton(caption, &window);
    button->setObjectName(QString::fromLatin1(objectName));
    placeControl(*button, rect);
    button->setFont(windowFont(buttonFont));
    return button;
}

// Shows the slot's window when the control is clicked; an error of its load ends the program.
template <typename Control>
void showOnClick(Control* control, WindowSlot& slot) {
    // The slot is captured by reference and must outlive the clicks; the form's slots are its own
    // members.
    QObject::connect(control, &Control::clicked, control, [&slot] { runGuarded([&slot] { slot.show(); }); });
}

}  // namespace

// Each slot receives a function that makes its window, not a finished window: constructing a
// DictionaryWindow opens its store, which can throw.
AnaForm::AnaForm(ProgramLifetime& lifetime)
    : zazakiTirki_(lifetime, [] { return std::make_unique<DictionaryWindow>(zazakiTirki); }),
      tirkiZazaki_(lifetime, [] { return std::make_unique<DictionaryWindow>(tirkiZazaki); }),
      about_(lifetime, [] { return std::make_unique<AboutWindow>(); }) {
    setObjectName(QStringLiteral("AnaForm"));
    setUpFixedWindow(*this, design);

    auto* command1 = makeButton(*this, "Command1", QStringLiteral("Zazaki-Tırki"), {120, 120, 2295, 855});
    auto* command2 = makeButton(*this, "Command2", QStringLiteral("Tırki-Zazaki"), {2400, 120, 2295, 855});

    auto* picture = new PictureBox(bannerPicture(), this);
    picture->setObjectName(QStringLiteral("Picture1"));
    placeControl(*picture, {120, 1080, 4580, 1500});
    picture->setCursor(handCursor());
    // A picture has no caption that a screen reader could read, so its name is set here.
    picture->setAccessibleName(QStringLiteral("Velorin sero vatene"));

    setTabOrder(command1, command2);
    setTabOrder(command2, picture);
    command1->setFocus();

    showOnClick(command1, zazakiTirki_);
    showOnClick(command2, tirkiZazaki_);
    showOnClick(picture, about_);
    fitTexts(*this);
}

}  // namespace velorin
