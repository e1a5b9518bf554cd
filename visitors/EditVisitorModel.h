// The visitor editor without its widgets: one visitor record edited, or a new one entered, with
// the name as typed ("Surname, Forename"), company, contact, address, car and comment boxes, the
// visitor type, the photo and the exclusion mark. It is also the pass preview's host adapter: the
// preview of the selected type's layout shows what the boxes hold now, with sample values for the
// host and the visit.
//
// Only a loaded record can be saved: a record that could not be loaded (no row, a database
// error) is reported and leaves the editor unable to save, so that stale or empty boxes never
// overwrite a record. A failed save is reported, keeps the boxes as typed and stops the command
// that asked for it. A type that the visitor-type table lacks shows the table's first type. A save
// that finds the visitor saved at another desk since it was loaded asks the operator whose values
// to keep (RecordEditGuard); one that finds it deleted stores nothing and says so.
#pragma once

#include "capture/LbxImage.h"
#include "database/RecordEditGuard.h"
#include "expressions/ExpressionAdapter.h"
#include "rendering/QorImage.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <array>
#include <functional>
#include <memory>

class RecordSet;
class VisitorType;

class EditVisitorModel : public ExpressionAdapter
{
public:
    // The text boxes, in the order their columns are loaded.
    enum Box
    {
        VisitorName,
        VisitorCompany,
        VisitorTel,
        VisitorMobile,
        VisitorAddress1,
        VisitorAddress2,
        VisitorAddress3,
        VisitorTown,
        VisitorPostcode,
        VisitorCarMake,
        VisitorCarModel,
        VisitorCarColour,
        VisitorCarReg,
        VisitorEmail,
        VisitorComments,
        BoxCount
    };

    struct TypeEntry
    {
        QString name;
        qint16 id;
    };

    // The candidates of the duplicate search go to this choice: the visitor taken instead of the
    // new one, -1 for none.
    using DuplicateChooser = std::function<qint32(std::shared_ptr<RecordSet>& candidates)>;
    // The name editor changes the stored form of the typed name; True when confirmed.
    using NameEditor = std::function<bool(QString& storedName)>;

    // The window's load steps: the type list from the program-wide table.
    EditVisitorModel();

    // DoModal before the window shows: the stored visitor. False, after the report, when it
    // could not be loaded; the window is then not shown.
    bool Open(qint32 visitorId);
    // DoModalNew before the window shows: a new visitor with the name and company preset and the
    // first type selected.
    void OpenNew(const QString& typedName, const QString& company);

    // "Save and Close": True when the window closes (saved, or an existing visitor chosen
    // instead of the new one, which is then the visitor id).
    bool SaveAndClose(const DuplicateChooser& chooseDuplicate);
    // "Save and new from same company": True when saved and the editor holds a new record.
    bool SaveAndCopy();
    // Cancel: nothing is stored.
    void Cancel() { m_saved = false; }
    // "Exclude" and "Not Excluded": each asks first and, on Yes, saves, changes the mark and
    // reloads. After a failed reload the editor can no longer save (CanSave) and closes.
    void MarkAsExcluded();
    void MarkAsNotExcluded();

    bool LoadData();
    bool SaveData();

    void LoadPicture();
    void ScanPicture();
    void TakePicture();
    void EditFullName(const NameEditor& editName);
    static QChar TypedNameCharacter(QChar typed);

    const QString& Text(Box box) const { return m_boxes.at(box); }
    void SetText(Box box, const QString& text) { m_boxes.at(box) = text; }
    // The most characters the box takes, so that what is typed fits its column; 0 for no limit.
    static qint32 MaxLength(Box box);

    const QList<TypeEntry>& Types() const { return m_types; }
    bool TypeListVisible() const { return m_types.size() >= 2; }
    int SelectedType() const { return m_selectedType; }
    // The operator's (or a load's) choice in the type list; redraws the preview.
    void ChooseType(int index);

    // The present moment of the preview's visit: its login now, its expiry the one a sign-in now
    // would store for the selected type.
    std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };

    void SetPreviewSize(const QSize& size) { m_previewSize = size; }
    const QImage& Preview() const { return m_preview; }
    bool PreviewProblemVisible() const { return m_previewProblem; }

    qint32 VisitorId() const { return m_visitorId; }
    bool Saved() const { return m_saved; }
    bool CanSave() const { return m_canSave; }
    bool PictureChanged() const { return m_pictureChanged; }

    // What the window shows.
    QString Caption;
    QString CancelCaption = QStringLiteral("Cancel");
    bool ExcludedFrameVisible = false;
    QString ExcludedFrameCaption = QStringLiteral("Person is excluded");
    QString PersonLeftAt;
    // Said under the type list when the visitor's stored type is gone; empty otherwise.
    QString TypeNote;
    bool MarkAsExcludedVisible = true;
    QorImage& Photo() { return m_photo; }

    // The pass preview's fields, from the boxes as they stand.
    bool ExpressionAdapter_DoesVariableExist(const QString&) override { return true; }
    Variant ExpressionAdapter_GetVariableValue(const QString& name) override;
    bool ExpressionAdapter_IsVariableEmpty(const QString&) override { return false; }
    QorImage* ExpressionAdapter_GetImageControl(const QString& name) override;

private:
    const VisitorType* SelectedVisitorType() const;
    // When the name box gives neither a surname nor a forename: says so, True.
    bool RefuseNameless() const;
    void ChangeMark(const QString& question, const QString& procedure, const QString& routine);
    void ShowPreview();
    void NotSaved();
    // Stores the boxes (an existing visitor only while it is at that version); True when stored.
    bool StoreVisitor(qint32 version);
    // After a save that found the visitor saved or deleted at another desk: shows the stored
    // visitor, or leaves the editor unable to save. True when the operator was told why nothing
    // was saved.
    bool TakeOutcome(RecordEditGuard::Outcome outcome);

    qint32 m_visitorId = -1;
    bool m_pictureChanged = false;
    bool m_saved = false;
    bool m_canSave = true;
    std::array<QString, BoxCount> m_boxes;
    QList<TypeEntry> m_types;
    int m_selectedType = -1;
    QSize m_previewSize{300, 190};
    QImage m_preview;
    bool m_previewProblem = false;
    QorImage m_photo;
    LbxImage m_visitorPicture;
    RecordEditGuard m_guard;
};
