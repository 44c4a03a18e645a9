#include "windows/AnaForm.h"

#include "windows/DictionaryWindowKind.h"
#include "windows/PictureBox.h"
#include "windows/WindowSet.h"
#include "windows/pictures/Pictures.h"
#include "windows/toolkit/CommandButton.h"
#include "windows/toolkit/ErrorBoundary.h"
#include "windows/toolkit/FixedWindow.h"
#include "windows/toolkit/TextFit.h"
#include "windows/toolkit/WindowFont.h"

#include <array>
#include <cstddef>
#include <vector>

namespace velorin {
namespace {

// Sizes are in twips. The client area is 4785 wide: the second button ends at 2400 + 2295 = 4695
// and the picture at 120 + 4580 = 4700, so a wider control has to come with a wider window.
const WindowDesign design{QStringLiteral("Velorin"), {3600, 2925}, {4785, 2625}, TaskbarEntry::Shown};
constexpr qreal buttonFont = 9.75;

// The button that shows the dictionary window of each direction, side by side in the order of
// `directions`, each labelled with its direction's label.
struct DirectionButton {
    const char* objectName;
    TwipRect rect;
};
constexpr std::array<DirectionButton, directions.size()> directionButtons{
    {{"Command1", {120, 120, 2295, 855}}, {"Command2", {2400, 120, 2295, 855}}}};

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

AnaForm::AnaForm(WindowSet& windows) {
    setObjectName(QStringLiteral("AnaForm"));
    setUpFixedWindow(*this, design);

    std::vector<CommandButton*> buttons;
    for (std::size_t i = 0; i < directions.size(); ++i) {
        const DictionaryWindowKind& kind = *dictionaryWindowKinds.at(i);
        const DirectionButton& button = directionButtons.at(i);
        buttons.push_back(makeButton(*this, button.objectName, QString::fromUtf8(kind.direction.label), button.rect));
    }

    auto* picture = new PictureBox(bannerPicture(), this);
    picture->setObjectName(QStringLiteral("Picture1"));
    placeControl(*picture, {120, 1080, 4580, 1500});
    picture->setCursor(handCursor());
    picture->setAccessibleName(QStringLiteral("Velorin sero vatene"));

    for (std::size_t i = 1; i < buttons.size(); ++i) setTabOrder(buttons[i - 1], buttons[i]);
    setTabOrder(buttons.back(), picture);
    buttons.front()->setFocus();

    for (std::size_t i = 0; i < buttons.size(); ++i) showOnClick(buttons[i], windows.dictionaryWindow(i));
    showOnClick(picture, windows.about());
    fitTexts(*this);
}

}  // namespace velorin
