#pragma once

class QWidget;

namespace velorin {

// Makes the text of every label and button of a window, and the line of every text box, whole
// in its control: a control whose text does not fit at its designed size gets the largest size
// of its face, in quarter points, at which it does. Runs once the controls have their texts.
void fitTexts(QWidget& window);

}  // namespace velorin
