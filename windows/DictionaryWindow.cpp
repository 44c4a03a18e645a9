#include "windows/DictionaryWindow.h"

#include "settings/Settings.h"
#include "windows/DictionaryWindowKind.h"
#include "windows/LookupList.h"
#include "windows/toolkit/CommandButton.h"
#include "windows/toolkit/ErrorBoundary.h"
#include "windows/toolkit/FixedWindow.h"
#include "windows/toolkit/SpokenNotice.h"
#include "windows/toolkit/TextFit.h"
#include "windows/toolkit/WindowFont.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>

namespace velorin {
namespace {

constexpr TwipSize clientArea{6735, 5070};
constexpr qreal smallFont = 8.25;
constexpr qreal largeFont = 9.75;

QString toQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

void setUpControl(QWidget& control, const char* objectName, TwipRect rect, qreal fontPoints,
                  const QString& accessibleName) {
    control.setObjectName(QString::fromLatin1(objectName));
    placeControl(control, rect);
    control.setFont(windowFont(fontPoints));
    control.setAccessibleName(accessibleName);
}

// A box that shows a result: it takes the focus and lets the user select and copy its text, but
// not change it.
QLineEdit* makeResultBox(QWidget& window, const char* objectName, TwipRect rect, const QString& accessibleName) {
    auto* box = new QLineEdit(&window);
    setUpControl(*box, objectName, rect, smallFont, accessibleName);
    box->setReadOnly(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, QColor(192, 192, 192));
    palette.setColor(QPalette::Text, Qt::black);
    box->setPalette(palette);
    return box;
}

// Sets a result box's text and shows it from its beginning, however long it is.
void showResult(QLineEdit& box, std::string_view text) {
    box.setText(toQString(text));
    box.setCursorPosition(0);
}

}  // namespace

DictionaryWindow::DictionaryWindow(const DictionaryWindowKind& kind)
    : store_(kind.direction, Settings::databaseCredential().toStdString(), DictionaryStore::databaseFileName,
             DictionaryStore::cacheFolder(Settings::cacheEnabled())),
      lookup_(store_, *this) {
    setObjectName(QString::fromLatin1(kind.objectName));
    setUpFixedWindow(
        *this, {QString::fromUtf8(kind.direction.windowCaption), kind.position, clientArea, TaskbarEntry::Hidden});

    const QString wordName = QStringLiteral("Qese");

    auto* label = new QLabel(wordName, this);
    setUpControl(*label, "Label1", {240, 120, 735, 255}, largeFont, wordName);

    find_ = new QLineEdit(this);
    setUpControl(*find_, "txtFind", {240, 360, 3015, 285}, smallFont, wordName);
    label->setBuddy(find_);

    auto* close = new CommandButton(QStringLiteral("Başo"), this);
    setUpControl(*close, "cmdBul", {4800, 360, 1695, 375}, largeFont, QStringLiteral("Başo"));

    words_ = new LookupList([this] { handle(&WordLookup::wordSelected); }, this);
    setUpControl(*words_, "listSame", {240, 840, 3015, 2790}, smallFont, QStringLiteral("Qeseyê ke vejiyay"));

    meanings_ = new LookupList([this] { handle(&WordLookup::meaningSelected); }, this);
    setUpControl(*meanings_, "listMeaning", {3480, 840, 3015, 2790}, smallFont, QStringLiteral("Manayi"));

    headword_ = makeResultBox(*this, kind.headwordBoxName, {240, 3960, 6255, 285}, QStringLiteral("Qeseyo weçinaye"));
    meaning_ = makeResultBox(*this, "txtAnlam", {240, 4320, 6255, 285}, QStringLiteral("Mana"));
    sample_ = makeResultBox(*this, "txtSample", {240, 4680, 6255, 285}, QStringLiteral("Nımune"));

    setTabOrder(find_, words_);
    setTabOrder(words_, meanings_);
    setTabOrder(meanings_, headword_);
    setTabOrder(headword_, meaning_);
    setTabOrder(meaning_, sample_);
    setTabOrder(sample_, close);
    notice_ = new SpokenNotice(this);
    find_->setFocus();
    fitTexts(*this);

    // Every change of the text, by typing, pasting, deleting or undoing, runs the lookup.
    connect(find_, &QLineEdit::textChanged, this, [this] {
        runGuarded([this] { handle(&WordLookup::findChanged); });
        tellWhatWasFound();
    });
    connect(close, &CommandButton::clicked, this, &QWidget::close);

    store_.open();
}

void DictionaryWindow::handle(void (WordLookup::*handling)()) {
    (lookup_.*handling)();
    words_->publishAppended();
    meanings_->publishAppended();
    describeWhatWasFound();
}

QString DictionaryWindow::whatWasFound() const {
    if (!headword_->text().isEmpty()) return headword_->accessibleName() + QStringLiteral(": ") + headword_->text();
    if (find_->text().isEmpty()) return {};  // nothing was looked for
    return words_->accessibleName() + QStringLiteral(": ") + QString::number(words_->model()->rowCount());
}

// A click or a move in the word list changes the headword too; the description follows it, so
// that coming back to the find box a screen reader reads the headword that the box shows. It
// is set only when it changes, as each setting is told to assistive technology.
void DictionaryWindow::describeWhatWasFound() {
    if (const QString found = whatWasFound(); find_->accessibleDescription() != found)
        find_->setAccessibleDescription(found);
}

// The focus stays in the find box while the lookup fills the lists and boxes, so a screen reader
// hears only the typed letters. What was found is told twice: as the find box's description, and
// as an announcement, which it speaks at once: Qt's own from 6.8 on, before that a notification
// (SpokenNotice).
void DictionaryWindow::tellWhatWasFound() {
    describeWhatWasFound();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(find_, whatWasFound());
    QAccessible::updateAccessibility(&announcement);
#else
    notice_->say(whatWasFound());
#endif
}

void DictionaryWindow::typeFindText(const QString& text) {
    find_->selectAll();
    find_->insert(text);
}

std::string DictionaryWindow::findText() const { return find_->text().toStdString(); }

void DictionaryWindow::clearWords() { words_->clear(); }

void DictionaryWindow::appendWords(std::span<const std::string_view> words) { words_->append(words); }

std::string DictionaryWindow::selectedWord() const { return words_->selectedText(); }

std::size_t DictionaryWindow::sameWordsBeforeSelected() const { return words_->sameTextsBeforeSelected(); }

void DictionaryWindow::selectFirstWord() { words_->selectFirst(); }

void DictionaryWindow::clearMeanings() { meanings_->clear(); }

void DictionaryWindow::appendMeaning(std::string_view item) { meanings_->append(item); }

std::string DictionaryWindow::selectedMeaning() const { return meanings_->selectedText(); }

void DictionaryWindow::selectFirstMeaning() { meanings_->selectFirst(); }

void DictionaryWindow::setHeadword(std::string_view text) { showResult(*headword_, text); }

void DictionaryWindow::setMeaning(std::string_view text) { showResult(*meaning_, text); }

void DictionaryWindow::setSample(std::string_view text) { showResult(*sample_, text); }

}  // namespace velorin
