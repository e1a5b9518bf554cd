/*
 * Creates and manages the child widgets that edit the values of a property grid. Open chooses the
 * editor for a row's type, fills it, places it over the value column and gives it the focus;
 * TextOf later reads the text back from the same editor. Most rows share one text box, while
 * lists, suggestions and memos can have numbered boxes of their own, whose numbers are stored in
 * the row. Places are given in twips and converted to pixels when a widget is positioned.
 */
#include "controls/PropertyGridEditors.h"

#include "controls/BuiltInPictures.h"
#include "controls/ControlColours.h"
#include "controls/PropertyGridRules.h"
#include "controls/TwipsRect.h"

#include "foundation/Twips.h"
#include "foundation/UTILControls.h"
#include "foundation/Variant.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolButton>

namespace {

// Name of the dynamic property that records on each memo box whether it has its open look.
constexpr const char* OpenLookProperty = "PropertyGridOpenLook";
// The most characters a text box takes when a row sets no limit.
constexpr int UnlimitedLength = 32767;

// One pixel down, in twips.
qint32 PixelY()
{
    // At 96 dots per inch this is 15.
    return static_cast<qint32>(RoundHalfEven(Twips::PerPixelY()));
}

// Keeps a flag on for the life of the guard.
class FlagGuard
{
public:
    explicit FlagGuard(bool& flag) : m_flag(flag), m_before(flag) { m_flag = true; }
    // Puts back the earlier value instead of false, so a guard nested in another one leaves the
    // flag on until the outer guard ends.
    ~FlagGuard() { m_flag = m_before; }
    // A copy would restore the flag a second time, at the wrong moment.
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& m_flag;
    bool m_before;
};

} // namespace

// The widgets are children of the grid, which deletes them with itself. The key filter sees the
// events of the editors before they do.
PropertyGridEditors::PropertyGridEditors(QWidget* grid, QObject* keyFilter) : m_grid(grid), m_keyFilter(keyFilter)
{
    m_editBox = new QLineEdit(grid);
    m_editBox->setObjectName(QStringLiteral("EditBox"));
    m_editBox->setFrame(false);
    UseInfoColours(*m_editBox, true);

    m_yesNoCombo = new QComboBox(grid);
    m_yesNoCombo->setObjectName(QStringLiteral("YesNoCombo"));
    // The order matters: Open selects by index, with 0 for No and 1 for Yes.
    m_yesNoCombo->addItems({QStringLiteral("No"), QStringLiteral("Yes")});
    UseInfoColours(*m_yesNoCombo, false);

    m_expandButton = new QToolButton(grid);
    m_expandButton->setObjectName(QStringLiteral("ExpandButton"));
    m_expandButton->setArrowType(Qt::DownArrow);
    // Without a focus policy, a click on the button leaves the keyboard focus in the editor beside
    // it.
    m_expandButton->setFocusPolicy(Qt::NoFocus);

    m_elipsis = new QToolButton(grid);
    m_elipsis->setObjectName(QStringLiteral("Elipsis"));
    m_elipsis->setIcon(BuiltInPictures::Ellipsis());
    m_elipsis->setAutoRaise(true);
    m_elipsis->setToolTip(QObject::tr("Browse for File"));
    m_elipsis->setFocusPolicy(Qt::NoFocus);

    m_vScroll = new QScrollBar(Qt::Vertical, grid);
    m_vScroll->setObjectName(QStringLiteral("VScroll"));
    m_vScroll->setMinimum(1);

    // Holds the keyboard focus for rows without an editor, so that their key presses still reach
    // the key filter. HideControls leaves it out, as a hidden widget cannot take the focus.
    m_focusTaker = new QLineEdit(grid);
    m_focusTaker->setObjectName(QStringLiteral("FocusTaker"));

    // Number 0 means "none" in a row, so index 0 never belongs to a row. For lists, this first box
    // serves the rows that have none of their own.
    m_listBoxes.append(NewDropDown(false));
    m_comboBoxes.append(NewDropDown(true));
    // Fills index 0 so that memo boxes count from 1; the first real box follows at once and is
    // never deleted by DisposeBoxes.
    m_memoBoxes.append(nullptr);
    AddMemoBox();

    // Only the widgets made directly above need the filter here; drop-downs and memo boxes get
    // theirs when they are created.
    for (QWidget* editor : {static_cast<QWidget*>(m_editBox), static_cast<QWidget*>(m_yesNoCombo),
                            static_cast<QWidget*>(m_vScroll), static_cast<QWidget*>(m_focusTaker)}) {
        editor->installEventFilter(keyFilter);
    }
    HideControls();
    // Hidden separately because HideControls does not touch the scroll bar.
    m_vScroll->hide();
}

QComboBox* PropertyGridEditors::ListBox(int number) const
{
    return number >= 0 && number < m_listBoxes.size() ? m_listBoxes[number] : nullptr;
}

QComboBox* PropertyGridEditors::ComboBox(int number) const
{
    return number >= 0 && number < m_comboBoxes.size() ? m_comboBoxes[number] : nullptr;
}

QPlainTextEdit* PropertyGridEditors::MemoBox(int number) const
{
    return number >= 1 && number < m_memoBoxes.size() ? m_memoBoxes[number] : nullptr;
}

int PropertyGridEditors::MemoBoxNumberOf(const QObject* object) const
{
    // Compares addresses only, so any object may be passed; 0 means that it is not a memo box.
    for (int number = 1; number < m_memoBoxes.size(); ++number) {
        if (m_memoBoxes[number] != nullptr && m_memoBoxes[number] == object) {
            return number;
        }
    }
    return 0;
}

QComboBox* PropertyGridEditors::AddListBox()
{
    // The new box's number is its index in the list, so the first one added for a row gets 1.
    m_listBoxes.append(NewDropDown(false));
    return m_listBoxes.last();
}

QComboBox* PropertyGridEditors::AddComboBox()
{
    m_comboBoxes.append(NewDropDown(true));
    return m_comboBoxes.last();
}

QPlainTextEdit* PropertyGridEditors::AddMemoBox()
{
    auto* box = new QPlainTextEdit(m_grid);
    // The size before the append is the index the box will have, so name and number agree: the
    // first is MemoBox1.
    box->setObjectName(QStringLiteral("MemoBox%1").arg(m_memoBoxes.size()));
    box->installEventFilter(m_keyFilter);
    // Marked as open first so that SetMemoLook sees a change. An unset property reads as false,
    // and the closed look would then be skipped.
    box->setProperty(OpenLookProperty, true);
    SetMemoLook(*box, false);
    // Shown once a layout has placed it.
    box->hide();
    m_memoBoxes.append(box);
    return box;
}

QComboBox* PropertyGridEditors::BoxOf(const GridRow& row) const
{
    // Each kind of row has its own number field. A 0 gives nullptr here, so the box at index 0 is
    // never returned as a row's own.
    if (row.Type == FieldType::List) {
        return row.ListBoxNumber != 0 ? ListBox(row.ListBoxNumber) : nullptr;
    }
    return row.SuggestionBoxNumber != 0 ? ComboBox(row.SuggestionBoxNumber) : nullptr;
}

void PropertyGridEditors::AddItem(QComboBox& box, const QString& item)
{
    // Adding the first entry and clearing the selection both change the current index; the flag
    // marks these changes as made by the program.
    const FlagGuard filling(m_filling);
    box.addItem(item);
    // A drop-down picks its first entry by itself; the row's list starts without a selection.
    if (box.count() == 1) {
        // Done for the first entry only, so entries added later do not disturb a selection.
        box.setCurrentIndex(-1);
    }
}

void PropertyGridEditors::Open(const GridRow& row, const Place& place, bool focusMoveAllowed)
{
    const FlagGuard filling(m_filling);
    const QString text = PropertyGridRules::EditorText(row);
    switch (row.Type) {
    case FieldType::Text:
        if (QComboBox* box = BoxOf(row)) {
            OpenDropDown(*box, place);
            // Sets the text and not an index, because the value need not be one of the
            // suggestions.
            box->setEditText(text);
            // The caret goes to the end with nothing selected, so typing adds to the value instead
            // of replacing it.
            box->lineEdit()->setCursorPosition(static_cast<int>(text.size()));
            box->lineEdit()->deselect();
        } else {
            OpenTextBox(text, row.MaxLen, place, place.valueRight);
        }
        break;
    case FieldType::Date:
        // PlaceButton returns the button's left edge, where the text box has to end. With the
        // value column from 1500 to 4500 twips and a row height of 300, the button starts at 4200
        // and the text box is 2700 wide.
        OpenTextBox(text, row.MaxLen, place, PlaceButton(*m_expandButton, place));
        break;
    case FieldType::YesNo:
        m_yesNoCombo->setCurrentIndex(UTIL::BoolToCheckValue(PropertyGridRules::IsTrue(row.Value)));
        OpenDropDown(*m_yesNoCombo, place);
        break;
    case FieldType::List: {
        QComboBox* box = BoxOf(row);
        if (box == nullptr) {
            box = ListBox(0);
        }
        // Cleared first because the box may still show an earlier choice, which a null value would
        // otherwise leave in place.
        box->setCurrentIndex(-1);
        if (!row.Value.IsNull()) {
            // A value that is not in the list makes findText return -1, which again leaves nothing
            // selected.
            box->setCurrentIndex(box->findText(PropertyGridRules::GeneralText(row.Value), Qt::MatchExactly));
        }
        OpenDropDown(*box, place);
        break;
    }
    case FieldType::Int:
        OpenTextBox(text, row.MaxLen, place, place.valueRight);
        break;
    case FieldType::Memo: {
        // A memo row must carry the number of an existing memo box, 1 or higher; no shared box
        // steps in as it does for lists.
        QPlainTextEdit* box = MemoBox(row.MemoBoxNumber);
        // Uses the row's own height, not the place's rowHeight that the single-line editors get.
        box->setGeometry(
            TwipsRect::ToPixels(place.valueLeft, place.rowTop, place.valueRight - place.valueLeft, row.Height));
        box->setPlainText(text);
        box->moveCursor(QTextCursor::End);
        box->show();
        box->setFocus();
        break;
    }
    case FieldType::Dir:
    case FieldType::File:
        OpenTextBox(text, row.MaxLen, place, PlaceButton(*m_elipsis, place));
        break;
    case FieldType::Custom:
        // The button's left edge is not needed, as no text box is placed beside it. The case then
        // goes on to the focus handling of Info rows.
        PlaceButton(*m_expandButton, place);
        [[fallthrough]];
    case FieldType::Info:
        // Without permission the focus stays where it is, and the row simply has no editor.
        if (focusMoveAllowed) {
            m_focusTaker->setFocus();
        }
        break;
    }
}

std::optional<QString> PropertyGridEditors::TextOf(const GridRow& row) const
{
    // No value at all means that the type is not read as text; an empty string is a real, empty
    // entry.
    switch (row.Type) {
    case FieldType::Text:
        if (const QComboBox* box = BoxOf(row)) {
            // In an editable drop-down this is what stands in the edit field, whether or not it
            // matches an entry.
            return box->currentText();
        }
        return m_editBox->text();
    case FieldType::Date:
    case FieldType::Int:
    case FieldType::Dir:
    case FieldType::File:
        return m_editBox->text();
    case FieldType::List: {
        const QComboBox* box = BoxOf(row);
        // A list without a selection gives an empty text, not the missing value that Info rows
        // give.
        return box != nullptr && box->currentIndex() >= 0 ? box->currentText() : QString();
    }
    case FieldType::Memo:
        return MemoBox(row.MemoBoxNumber)->toPlainText();
    case FieldType::YesNo:
    case FieldType::Info:
    case FieldType::Custom:
        break;
    }
    return std::nullopt;
}

void PropertyGridEditors::OpenDropDown(QComboBox& box, const Place& place)
{
    // A drop-down takes the height its style asks for, not the row's. It is turned into twips
    // because the conversion below expects them.
    const double height = Twips::FromPixelsY(box.sizeHint().height());
    box.setGeometry(TwipsRect::ToPixels(place.valueLeft, place.rowTop, place.valueRight - place.valueLeft, height));
    box.show();
    box.setFocus();
}

void PropertyGridEditors::OpenTextBox(const QString& text, qint16 maxLen, const Place& place, double right)
{
    m_editBox->setGeometry(
        TwipsRect::ToPixels(place.valueLeft, place.rowTop, right - place.valueLeft, place.rowHeight));
    // The limit holds for typing; a longer value is shown whole, never cut.
    m_editBox->setMaxLength(qMax<int>(maxLen > 0 ? maxLen : UnlimitedLength, static_cast<int>(text.size())));
    // Must follow setMaxLength, since a line edit cuts its text to the limit in force. With MaxLen
    // 10 and 14 stored characters the limit becomes 14; with MaxLen 0 it is 32767.
    m_editBox->setText(text);
    m_editBox->setCursorPosition(static_cast<int>(text.size()));
    m_editBox->deselect();
    m_editBox->show();
    m_editBox->setFocus();
}

double PropertyGridEditors::PlaceButton(QWidget& button, const Place& place)
{
    // The button is as wide as the row is high and ends at the right edge of the value column.
    const double left = place.valueRight - place.rowHeight;
    // Leaves one pixel free above and below: at 96 dots per inch a row of 300 twips gets a button
    // 270 high, set 15 lower.
    button.setGeometry(
        TwipsRect::ToPixels(left, place.rowTop + PixelY(), place.rowHeight, place.rowHeight - 2 * PixelY()));
    button.show();
    return left;
}

// Memo boxes are not hidden here; they stay visible beside the editor of the current row.
void PropertyGridEditors::HideControls()
{
    m_editBox->hide();
    m_expandButton->hide();
    m_elipsis->hide();
    m_yesNoCombo->hide();
    for (QComboBox* box : m_comboBoxes) {
        box->hide();
    }
    for (QComboBox* box : m_listBoxes) {
        box->hide();
    }
}

void PropertyGridEditors::DisposeBoxes()
{
    // Boxes are removed from the end, so the numbers of those that remain do not shift. Numbers
    // held by rows for deleted boxes become invalid, and the look-ups then return nullptr until a
    // new box takes the index.
    while (m_comboBoxes.size() > 1) {
        delete m_comboBoxes.takeLast();
    }
    while (m_listBoxes.size() > 1) {
        delete m_listBoxes.takeLast();
    }
    // Two elements stay: the null at index 0 and the first memo box, which is only hidden.
    while (m_memoBoxes.size() > 2) {
        delete m_memoBoxes.takeLast();
    }
    m_memoBoxes[1]->hide();
}

bool PropertyGridEditors::SetMemoLook(QPlainTextEdit& box, bool open)
{
    // Returns false when nothing had to change, so a caller can tell whether the look really
    // switched.
    if (box.property(OpenLookProperty).toBool() == open) {
        return false;
    }
    box.setProperty(OpenLookProperty, open);
    // Works on a copy of the box's palette, so the colour roles not set here keep their values.
    QPalette colours = box.palette();
    colours.setColor(QPalette::Base,
                     open ? ControlColours::ToQColor(ControlColours::InfoBackground) : QColor(Qt::white));
    colours.setColor(QPalette::Text,
                     ControlColours::ToQColor(open ? ControlColours::InfoText : ControlColours::WindowText));
    box.setPalette(colours);
    box.setFrameShape(open ? QFrame::StyledPanel : QFrame::NoFrame);
    box.setFrameShadow(open ? QFrame::Sunken : QFrame::Plain);
    // Editing goes with the look: a memo box accepts typing only while it is open.
    box.setReadOnly(!open);
    return true;
}

QComboBox* PropertyGridEditors::NewDropDown(bool editable)
{
    auto* box = new QComboBox(m_grid);
    box->setEditable(editable);
    if (editable) {
        // Typed text is the row's value; it never becomes an entry of its own.
        box->setInsertPolicy(QComboBox::NoInsert);
    }
    UseInfoColours(*box, true);
    box->installEventFilter(m_keyFilter);
    box->hide();
    return box;
}

void PropertyGridEditors::UseInfoColours(QWidget& editor, bool infoText)
{
    QPalette colours = editor.palette();
    colours.setColor(QPalette::Base, ControlColours::ToQColor(ControlColours::InfoBackground));
    // Depending on the style and on whether it is editable, a combo box fills its field with Base
    // or with Button, so both get the same colour.
    colours.setColor(QPalette::Button, ControlColours::ToQColor(ControlColours::InfoBackground));
    // Without this the text keeps the colours of the widget's own palette, as for the Yes/No box.
    if (infoText) {
        colours.setColor(QPalette::Text, ControlColours::ToQColor(ControlColours::InfoText));
        colours.setColor(QPalette::ButtonText, ControlColours::ToQColor(ControlColours::InfoText));
    }
    editor.setPalette(colours);
}
