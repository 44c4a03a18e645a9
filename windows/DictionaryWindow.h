#pragma once

#include "lookup/LookupView.h"
#include "lookup/WordLookup.h"
#include "store/DictionaryStore.h"

#include <QWidget>

class QLineEdit;

namespace velorin {

struct DictionaryWindowKind;
class LookupList;
class SpokenNotice;

// A dictionary window, Zazaki_Tirki or Tirki_Zazaki: the controls that show one WordLookup, and
// the LookupView of that lookup. The window itself holds no lookup logic; it forwards the changes
// of its find box and the selections in its two lists.
class DictionaryWindow : public QWidget, public LookupView {
    Q_OBJECT

public:
    // Builds the controls in their designed state and loads the window: creates and opens a new
    // DictionaryStore. An error of the store passes to the caller.
    explicit DictionaryWindow(const DictionaryWindowKind& kind);

    // Puts the text into the find box in place of what it holds, as typing it over a selection
    // of the whole box would, so that the lookup runs at once.
    void typeFindText(const QString& text);

    std::string findText() const override;

    void clearWords() override;
    void appendWords(std::span<const std::string_view> words) override;
    std::string selectedWord() const override;
    std::size_t sameWordsBeforeSelected() const override;
    void selectFirstWord() override;

    void clearMeanings() override;
    void appendMeaning(std::string_view item) override;
    std::string selectedMeaning() const override;
    void selectFirstMeaning() override;

    void setHeadword(std::string_view text) override;
    void setMeaning(std::string_view text) override;
    void setSample(std::string_view text) override;

private:
    // Runs one of the lookup's handlings, then shows what it appended to the lists and describes
    // what was found.
    void handle(void (WordLookup::*handling)());
    // What a screen reader in the find box learns of the lookup: the headword that the headword
    // box shows, or, where it shows none, the word list's name and count; nothing while the find
    // box is empty.
    QString whatWasFound() const;
    // Makes that the find box's description, which a screen reader reads with the find box.
    void describeWhatWasFound();
    // Also says it at once, after a change of the find text.
    void tellWhatWasFound();

    DictionaryStore store_;
    WordLookup lookup_;
    QLineEdit* find_;
    LookupList* words_;
    LookupList* meanings_;
    QLineEdit* headword_;
    QLineEdit* meaning_;
    QLineEdit* sample_;
    SpokenNotice* notice_;  // used before Qt 6.8 only
};

}  // namespace velorin
