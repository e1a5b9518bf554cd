// The property grid: a column of named, typed values in two columns, names on the left in a shaded
// column and values on the right. The host adds the rows in code, reads and writes the values by
// row number or name, and in edit mode one row at a time is edited in place by an editor that
// suits its type. Geometry is in twips (1440 per inch).
#pragma once

#include "controls/PropertyGridEditors.h"
#include "controls/PropertyGridModel.h"

#include "foundation/Variant.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QFileDialog;
class QKeyEvent;

class PropertyViewer : public QWidget
{
    Q_OBJECT

public:
    // The designer's build of the grid: yes/no rows take "y", "n" and space instead of a drop-down,
    // "?" on a folder row opens the folder picker, RowChanged follows every commit (also of an
    // unchanged value), and a list row's choice is stored only when its editing ends. The
    // designer adds no custom rows.
    enum class Build
    {
        Main,
        Designer
    };
    // The folder picker of the designer's build: title and start folder in, the chosen folder out
    // (empty when cancelled).
    using FolderPicker = std::function<QString(const QString& title, const QString& startFolder)>;

    explicit PropertyViewer(QWidget* parent = nullptr, Build build = Build::Main);
    ~PropertyViewer() override;

    qint16 Rows() const { return m_model.Rows(); }

    // Each adds a row at the end and returns its number; nothing is redrawn until the host calls
    // LayoutHasChanged, SizeControls or Redraw.
    qint16 AddTextField(const QString& name, qint16 maxLen, const QString& value = QString());
    qint16 AddDirField(const QString& name, const QString& value = QString());
    qint16 AddFileField(const QString& name, const QString& value = QString());
    // height: the number of text lines the memo box shows.
    qint16 AddMemoField(const QString& name, qint16 height);
    qint16 AddCustomField(const QString& name, const QString& value = QString());
    qint16 AddDateField(const QString& name);
    qint16 AddYesNoField(const QString& name, bool value = false);
    qint16 AddInfoField(const QString& name, const QString& value = QString());
    qint16 AddIntField(const QString& name, qint32 value = 0);
    // Its choices come from AddListItem.
    qint16 AddListField(const QString& name);

    void Redraw();

    // Rows 0 (the spare slot) to Rows; any other number throws LbxError (subscript out of range).
    // Writing does not redraw.
    Variant RowValue(int index) const;
    void SetRowValue(int index, const Variant& value);
    QString RowName(int row) const;
    // Neither redraws nor widens the name column.
    void SetRowName(int row, const QString& name);
    // The first row whose name equals the name without regard to case; 0 when none.
    qint16 FindRowIndex(const QString& rowName) const;
    // With a name no row has, the spare slot.
    Variant RowValueByName(const QString& rowName) const;
    void SetRowValueByName(const QString& rowName, const Variant& value);

    bool EditMode() const { return m_model.EditMode(); }
    // On: opens the first row (row 2 when row 1 is read-only or custom); throws LbxError
    // (subscript out of range) for a grid without rows. Off: leaves edit mode without storing.
    void SetEditMode(bool on);
    // Stores the open editor's text and opens the row (1 to Rows; LbxError otherwise).
    void EditRow(int row);
    // The row being edited; -1 outside edit mode.
    qint16 EditingRow() const;
    void HideControls();
    // Scrolls so that the row is drawn.
    void EnsureRowVisible(int row);
    bool IsRowVisible(int n) const { return m_model.IsRowVisible(n); }
    // Store, then open the next (previous) row; past the last row editing finishes.
    void NextField();
    void PrevField();
    // Store, leave edit mode and raise Finished; nothing outside edit mode.
    void Finish();
    void CommitAnyChanges() { Finish(); }

    // The row whose value cell holds the point (twips from the grid's top-left); 0 when none.
    qint16 FindRow(float x, float y) const;

    // Appends a choice to a list row's drop-down list, or a suggestion to another row's editable
    // drop-down (which from then on edits the row).
    void AddListItem(int fieldNum, const QString& item);
    // Selects an entry of the row's box (-1 none; past the last entry the first) and makes its
    // text the row's value. Throws LbxError (invalid property value) when the box has no entries.
    void SetListItem(int fieldNum, int listIndex);
    // The selected entry of the row's box; -1 when none or when the row has no box.
    qint16 GetListItem(int fieldNum) const;

    // Lays the grid out for its size and redraws.
    void SizeControls();
    // Resets scrolling and the editing row after the rows were built, then lays out.
    void LayoutHasChanged();
    // Every row gets its type's empty value; nothing is redrawn.
    void ClearValues();
    // Removes a row (1 to Rows; LbxError otherwise); the host redraws.
    void DeleteRow(int row);
    // Removes every row and box; an open editor is neither stored nor hidden.
    void Clear();

    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }

    void SetFolderPicker(FolderPicker picker) { m_folderPicker = std::move(picker); }

    // The rows and the grid's state, read only.
    const PropertyGridModel& Model() const { return m_model; }

signals:
    void CellClick(int row);
    void RowClick(int row);
    // An edit changed the row's value.
    void RowChanged(int row);
    void Finished();
    // Before the file dialog of a file row opens; the host may replace the filter
    // ("description|pattern|..."). Connect directly.
    void GetFileFilter(int row, QString& filter);
    // A custom row's button or "?" was used; the text the host leaves becomes the value.
    // Connect directly.
    void CustomFieldExpand(int row, QString& value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    qint16 AddField(const QString& name, FieldType type, qint16 maxLen, const Variant& value);
    // The height of one line of text in the grid's font.
    qint32 LineHeight() const;
    void LayOutControls();
    double ValueRight() const;

    void StoreEditedValue();

    bool HandleKey(QKeyEvent& event);
    bool HandleCharacter(QChar character);
    void PickFile();
    void TakeTypedFolder();
    // The designer's "?" on a folder row.
    void PickFolder();
    // The designer's keys of a yes/no row; True when the key was one of them.
    bool HandleYesNoKey(QChar character);
    bool IsDesigner() const { return m_build == Build::Designer; }
    void ExpandCustom();
    // Raises RowChanged when a picker changed the editing row's value.
    void ReportPickerChange(const Variant& before);
    void OnScroll(bool dragging);
    void OnYesNoChanged(int index);
    void OnListSelection(QComboBox* box);
    void OnFocusChanged(QWidget* old, QWidget* now);

    PropertyGridModel m_model;
    PropertyGridEditors m_editors;
    QFileDialog* m_finder = nullptr;
    QMetaObject::Connection m_focusWatch;
    Build m_build;
    FolderPicker m_folderPicker;
};
