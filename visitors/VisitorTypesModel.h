// The visitor-type administration window without its widgets: working copies of the site's
// types in list order, the ids of those changed since the last load (-1 for a new type or no
// selection), the selected type's options and its pass preview. New types and changes reach the
// database at Apply; a deletion reaches it at once.
#pragma once

#include "database/RecordEditGuard.h"
#include "visitors/VisitorType.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <map>

class VisitorTypesModel
{
public:
    static constexpr int MaxTypes = 64;

    // The five check boxes, in the window's order.
    enum Flag
    {
        PeriodCanVary,
        DontAutoPrint,
        SilentLogout,
        SilentLogin,
        SilentLoginAny
    };

    enum class DeleteOutcome
    {
        Removed,
        // Visitor records are of the type; it stays (InUseCount() says how many).
        InUse,
        // The database call failed (and was logged); the type stays.
        Failed
    };

    // Reads the types from the database again; nothing of an earlier load is kept.
    void Load();

    int Count() const { return static_cast<int>(m_types.size()); }
    const VisitorType& Type(int index) const { return m_types.at(index); }
    QStringList Names() const;
    const QList<qint16>& ChangedIds() const { return m_changedIds; }

    // -1 for none. Selecting a type draws its preview.
    int Selected() const { return m_selected; }
    void Select(int index);

    bool CanAdd() const { return Count() < MaxTypes; }
    // The options, the preview frame and Delete.
    bool TypeControlsEnabled() const { return m_selected >= 0; }
    bool CanApply() const { return !m_changedIds.isEmpty(); }

    bool FlagValue(Flag flag) const;
    void SetFlag(Flag flag, bool on);
    // The entry of the validity list: the code minus 1, -1 for code 0.
    int ValidForIndex() const;
    void SetValidForIndex(int index);
    static QStringList ValidForEntries();

    // Adds a type by the typed name, trimmed; an empty name adds nothing (False). The new type is
    // not selected and is stored only at Apply.
    bool AddType(const QString& typedName);
    // Removes the selected type: a stored one is deleted from the database first, unless visitor
    // records are of it. Afterwards nothing is selected.
    DeleteOutcome DeleteSelected();
    qint64 InUseCount() const { return m_inUseCount; }

    // The layout file chosen for the selected type: kept as its bare name when the file lies
    // directly in the pass folder (compared after resolving links), otherwise as the full path.
    void ChooseLayout(const QString& path);

    // Saves the new types and those changed, in list order, and reads everything again; the
    // program-wide table is read again too. A save that fails ends it there (False), leaving the
    // list as it is: a new type saved before keeps its id, so Apply again saves nothing twice. A
    // changed type that another desk saved since the load asks the operator whose values to keep;
    // one that another desk deleted is not made again (RecordEditGuard).
    bool Apply();

    void SetPreviewSize(const QSize& size) { m_previewSize = size; }
    const QImage& Preview() const { return m_preview; }
    bool PreviewProblemVisible() const { return m_previewProblem; }

    static QString DeleteQuestion();
    static QString InUseMessage();

private:
    static RecordEditGuard TypeGuard(qint16 id);
    VisitorType* SelectedType();
    void RecordChange(bool force);
    void ShowPreview();

    QList<VisitorType> m_types;
    // The stored types as loaded, by id.
    std::map<qint16, RecordEditGuard> m_guards;
    QList<qint16> m_changedIds;
    int m_selected = -1;
    bool m_loading = false;
    qint64 m_inUseCount = 0;
    QSize m_previewSize = QSize(240, 150);
    QImage m_preview;
    bool m_previewProblem = false;
};
