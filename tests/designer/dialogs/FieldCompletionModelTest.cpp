// The field text box's completion list: its entries and their order, the entry that fits the
// word before the caret, what inserting replaces, the function descriptions in the hint area,
// the keys, the list's place and the clipboard buttons.
#include "designer/dialogs/FieldCompletionModel.h"
#include "DesignerTestSupport.h"
#include "expressions/Tokens.h"

namespace {

using Picture = FieldCompletionModel::Picture;

// The description and its example are separated by a carriage return and a line feed, and the
// comparison is exact, so both characters matter.
const QString LeftHint = QStringLiteral("Returns the left part of a string. e.g.\r\n[ Left(\"123456\",4) ] = 1234");

class FieldCompletionModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fields are offered out of order on purpose: "Photo" must still be listed ahead of
        // "STAFFNAME".
        DesignerTesting::OfferFields(m_layout, {QStringLiteral("STAFFNAME"), QStringLiteral("Photo")});
    }

    // The entries of one kind are returned in the order the list has them, so comparing the result
    // checks the order too.
    QStringList Texts(const FieldCompletionModel& model, Picture picture) const
    {
        QStringList texts;
        for (const auto& entry : model.Entries()) {
            if (entry.picture == picture)
                texts.append(entry.text);
        }
        return texts;
    }

    Layout m_layout;
};

TEST_F(FieldCompletionModelTest, EntriesAreTheOfferedFieldsTheVisibleFunctionsAndTheKeywordsInCodeOrder)
{
    FieldCompletionModel model(&m_layout, true);
    // An empty text with the caret at 0 gives no word to match, and the list still holds all its
    // entries.
    model.CallUp(QString(), 0);
    EXPECT_TRUE(model.Visible());
    EXPECT_EQ(Texts(model, Picture::Field), (QStringList{"Photo", "STAFFNAME"}));
    EXPECT_EQ(Texts(model, Picture::Keyword), (QStringList{"False", "True"}));
    const QStringList functions = Texts(model, Picture::Function);
    EXPECT_TRUE(functions.contains("Left"));
    // These functions are kept out of the list that is offered to the operator.
    for (const char* hidden : {"ReverseName", "Invert10", "KZW"})
        EXPECT_FALSE(functions.contains(QString::fromLatin1(hidden))) << hidden;
    // QString compares by character code, so capitals come before small letters. Checking each
    // pair of neighbours covers the mixed list of fields, functions and keywords without naming
    // every entry.
    for (int position = 1; position < model.Entries().size(); ++position)
        EXPECT_LE(model.Entries().at(position - 1).text, model.Entries().at(position).text) << position;
}

TEST_F(FieldCompletionModelTest, WithoutOfferedFieldsOnlyFunctionsAndKeywordsAreListed)
{
    Layout noWindow;
    Layout otherWindow;
    // This layout does have a container, but one that offers no fields. It must give the same
    // result as no container and as no layout at all.
    otherWindow.SetContainer(Variant(std::make_shared<VariantObject>()));
    const Layout* layouts[] = {nullptr, &noWindow, &otherWindow};
    for (const Layout* layout : layouts) {
        FieldCompletionModel model(layout, true);
        model.CallUp(QStringLiteral("["), 1);
        EXPECT_TRUE(Texts(model, Picture::Field).isEmpty());
        EXPECT_EQ(Texts(model, Picture::Keyword), (QStringList{"False", "True"}));
        EXPECT_FALSE(Texts(model, Picture::Function).isEmpty());
    }
}

TEST_F(FieldCompletionModelTest, TheWordBeforeTheCaretIsMadeOfLettersAndDigits)
{
    // Only what lies before the caret counts, so "abc def" at 3 gives "abc". Underscores, brackets
    // and the accented letter all end a word: "a_b" gives "b", and "[Name1]" gives "Name1" at 6
    // but nothing at 7, just past the bracket.
    const struct Case
    {
        const char* text;
        int caret;
        const char* word;
    } cases[] = {
        {"[STAFFN", 7, "STAFFN"}, {"[", 1, ""},       {"", 0, ""},          {"a_b", 3, "b"}, {"abc def", 3, "abc"},
        {"[Name1]", 6, "Name1"},  {"[Name1]", 7, ""}, {"x\u00e9y", 3, "y"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FieldCompletionModel::WordBefore(QString::fromUtf8(c.text), c.caret), QString::fromLatin1(c.word))
            << c.text << " " << c.caret;
}

TEST_F(FieldCompletionModelTest, TheFirstEntryThatBeginsWithTheWordOrSortsAfterItIsPreselected)
{
    FieldCompletionModel probe(&m_layout, true);
    probe.CallUp(QString(), 0);
    // The first entry is read from a list of its own, so the test does not depend on which name
    // happens to sort first.
    const QString first = probe.Entries().first().text;
    // Case is ignored when an entry begins with the word, so "staffn" finds "STAFFNAME" and "pho"
    // finds "Photo". In "[STAFFNAME]" with the caret at 4 the word is just "STA", and the letters
    // after the caret are left out.
    const struct Case
    {
        const char* text;
        int caret;
        QString selected;
    } cases[] = {
        {"[STAFFN", 7, QStringLiteral("STAFFNAME")},
        {"[staffn", 7, QStringLiteral("STAFFNAME")},
        {"[STAFFNAME]", 4, QStringLiteral("STAFFNAME")},
        {"[Lef", 4, QStringLiteral("Left")},
        {"[pho", 4, QStringLiteral("Photo")},
        {"[", 1, first},
        {"", 0, first},
        // Nothing sorts after lower-case letters: the first entry stays selected.
        {"[zzz", 4, first},
    };
    for (const Case& c : cases) {
        FieldCompletionModel model(&m_layout, true);
        model.CallUp(QString::fromLatin1(c.text), c.caret);
        // The position is used as an index on the next line, so a list with nothing selected has
        // to stop the test here.
        ASSERT_GE(model.Selected(), 0);
        EXPECT_EQ(model.Entries().at(model.Selected()).text, c.selected) << c.text;
    }
}

TEST_F(FieldCompletionModelTest, InsertingReplacesTheWordBeforeTheCaretOrTheSelection)
{
    // In the second case the word runs from 7 to the caret at 13, so six characters are replaced
    // and "] ok" stays. In the last one the selection of eight characters from 1 wins over the
    // word at the caret, which would have been just "text".
    const struct Case
    {
        const char* text;
        int caret;
        int selectionStart;
        int selectionLength;
        const char* after;
    } cases[] = {
        {"[STAFFN", 7, 7, 0, "[STAFFNAME"},
        {"Name: [STAFFN] ok", 13, 13, 0, "Name: [STAFFNAME] ok"},
        {"[", 1, 1, 0, "[STAFFNAME"},
        {"[old text]", 9, 1, 8, "[STAFFNAME]"},
    };
    for (const Case& c : cases) {
        FieldCompletionModel model(&m_layout, true);
        const QString text = QString::fromLatin1(c.text);
        // The list is called up with a fixed text so that "STAFFNAME" is the selected entry each
        // time. Insert then works on the case's own text, caret and selection.
        model.CallUp(QStringLiteral("[STAFFN"), 7);
        const auto replacement = model.Insert(text, c.caret, c.selectionStart, c.selectionLength);
        EXPECT_FALSE(model.Visible());
        // QString::replace changes the string it is called on, so it is given a copy and the
        // case's text stays whole for the call.
        EXPECT_EQ(QString(text).replace(replacement.start, replacement.length, replacement.text),
                  QString::fromLatin1(c.after))
            << c.text;
    }
}

TEST_F(FieldCompletionModelTest, AHighlightedFunctionShowsItsDescriptionUntilAnotherFunctionIs)
{
    // With false, preselecting an entry leaves the hint alone until one is highlighted. With true,
    // as in the last model of this test, calling up the list on "Lef" shows the description at
    // once.
    FieldCompletionModel model(&m_layout, false);
    EXPECT_EQ(model.Hint(), FieldCompletionModel::StandingHint());
    model.CallUp(QStringLiteral("[Lef"), 4);
    EXPECT_EQ(model.Hint(), FieldCompletionModel::StandingHint()) << "shown only when the operator highlights";
    const auto position = [&model](const QString& text) {
        for (int index = 0; index < model.Entries().size(); ++index) {
            if (model.Entries().at(index).text == text)
                return index;
        }
        return -1;
    };
    model.Highlight(position("Left"));
    EXPECT_EQ(model.Hint(), LeftHint);
    // Fields and keywords have no description, so passing over both leaves the text for "Left"
    // standing until "Right" replaces it.
    model.Highlight(position("STAFFNAME"));
    model.Highlight(position("True"));
    EXPECT_EQ(model.Hint(), LeftHint);
    model.Highlight(position("Right"));
    EXPECT_TRUE(model.Hint().startsWith("Returns the right part of a string. e.g.\r\n"));

    FieldCompletionModel preselecting(&m_layout, true);
    preselecting.CallUp(QStringLiteral("[Lef"), 4);
    EXPECT_EQ(preselecting.Hint(), LeftHint);
}

TEST_F(FieldCompletionModelTest, CtrlSpaceCallsUpTheListAndNeverTypesASpace)
{
    using Action = FieldCompletionModel::TextKeyAction;
    // Calling up goes by the key and Ctrl, whatever else is held and even if no character is
    // typed, as with Alt. An unknown key that would type a space under Ctrl is discarded so that
    // it does not reach the text. Without Ctrl a space passes, and so does Ctrl+A.
    const struct Case
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* typed;
        Action action;
    } cases[] = {
        {Qt::Key_Space, Qt::ControlModifier, " ", Action::CallUp},
        {Qt::Key_Space, Qt::ControlModifier | Qt::ShiftModifier, " ", Action::CallUp},
        {Qt::Key_Space, Qt::ControlModifier | Qt::AltModifier, "", Action::CallUp},
        {Qt::Key_unknown, Qt::ControlModifier, " ", Action::Discard},
        {Qt::Key_Space, Qt::NoModifier, " ", Action::Pass},
        {Qt::Key_Space, Qt::ShiftModifier, " ", Action::Pass},
        {Qt::Key_A, Qt::ControlModifier, "\x01", Action::Pass},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FieldCompletionModel::TextKey(c.key, c.modifiers, QString::fromLatin1(c.typed)), c.action)
            << c.key << " " << c.modifiers.toInt();

    using ListAction = FieldCompletionModel::ListKeyAction;
    // Qt reports the main Return key and the keypad's Enter as different keys, and both must
    // insert.
    EXPECT_EQ(FieldCompletionModel::ListKey(Qt::Key_Return), ListAction::Insert);
    EXPECT_EQ(FieldCompletionModel::ListKey(Qt::Key_Enter), ListAction::Insert);
    EXPECT_EQ(FieldCompletionModel::ListKey(Qt::Key_Escape), ListAction::Close);
    EXPECT_EQ(FieldCompletionModel::ListKey(Qt::Key_Down), ListAction::Pass);
}

TEST_F(FieldCompletionModelTest, TheListLiesBelowTheCharacterInsideTheDialogOrBeyondItsLeftEdge)
{
    const struct Case
    {
        QPoint anchor;
        QSize dialog;
        QPoint place;
    } cases[] = {
        {{10, 20}, {400, 300}, {10, 35}},
        {{350, 20}, {400, 300}, {200, 35}},
        {{10, 200}, {400, 300}, {10, 150}},
        {{10, 20}, {150, 300}, {-50, 35}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FieldCompletionModel::Place(c.anchor, 15, c.dialog, QSize(200, 150)), c.place) << c.dialog.width();
}

TEST_F(FieldCompletionModelTest, CutAndCopyNeedASelectionAndPasteClipboardText)
{
    const struct Case
    {
        int selection;
        bool clipboardText;
        bool copy;
        bool paste;
    } cases[] = {{0, false, false, false}, {3, false, true, false}, {0, true, false, true}, {1, true, true, true}};
    // One model goes through all the rows, so each status has to replace the one before: Copy is
    // on after the second row and must go off again in the third.
    FieldCompletionModel model(&m_layout, true);
    for (const Case& c : cases) {
        model.ClipStatus(c.selection, c.clipboardText);
        EXPECT_EQ(model.CanCopy(), c.copy);
        EXPECT_EQ(model.CanCut(), c.copy);
        EXPECT_EQ(model.CanPaste(), c.paste);
    }
}

} // namespace
