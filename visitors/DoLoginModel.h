// The sign-in window "Log-in Visitor" without its widgets: one visit confirmed before it is
// recorded. It shows the visitor's editable details and photo, the host's details and photo, the
// visitor types with a live pass preview, the validity when the visitor's type lets it vary, a
// comment and "Produce Printed Pass"; Log-in saves the changed details, records the visit and
// prints the pass.
//
// The type chosen in the list changes only the preview and whether the print box may be
// changed; the visit keeps the visitor's own type. The window's use, not the visit's id, guards
// against a second visit: once this use has recorded its visit, another Log-in (after a print
// error) only prints again. A visit handed over from a scanned pass (an earlier, signed-out visit)
// is recorded anew.
#pragma once

#include "database/EventData.h"
#include "rendering/QorImage.h"
#include "visitors/LoginExpressionAdapter.h"
#include "visitors/VisitorType.h"

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class DoLoginModel
{
public:
    // The five editable visitor boxes.
    enum Box
    {
        VName,
        VForeName,
        VCompany,
        VMobile,
        VCarReg,
        BoxCount
    };

    struct TypeEntry
    {
        QString name;
        qint16 id;
    };

    static const QString PreviewProblemText;

    // Fills the model for the visit (kept by reference until the use ends). False, after the
    // error's report, when the validity list cannot select the type's code: the window is then
    // not shown.
    bool Open(EventData& visit);

    // The boxes' texts and whether each differs from the text it was loaded with.
    const QString& BoxText(Box box) const { return m_boxes[box].text; }
    void SetBoxText(Box box, const QString& text) { m_boxes[box].text = text; }
    // The most characters the box takes: its column's width.
    static qint32 MaxLength(Box box);
    // The room of the surname or forename box beside the other name's text: the stored name
    // joins them with a "!" in its 60 characters, so that together they take no more than 59.
    static qint32 NameRoom(Box box, const QString& otherName);
    bool IsChanged(Box box) const { return m_boxes[box].text != m_boxes[box].loaded; }

    QString VisitorFrameCaption;
    QString StaffFrameCaption;
    QString SName, SForeName, SDept, STelNo;
    QorImage VImage;
    QorImage SImage;

    const QList<TypeEntry>& Types() const { return m_types; }
    int SelectedType() const { return m_selectedType; }
    // The operator's choice in the type list: the print box's enabled state and the preview.
    void ChooseType(int index);

    const QStringList& ValidityEntries() const { return m_validity; }
    int SelectedValidity() const { return m_selectedValidity; }
    // The operator's choice of validity: this visit's expiry, and the preview redrawn with it.
    void ChooseValidity(int position);
    bool ExpiryVisible() const { return m_ownType.PeriodCanVary; }

    QString Comment;
    bool ProducePrintedPass = false;
    bool ProducePrintedPassEnabled() const { return m_printEnabled; }

    // The present moment: the preview shows the expiry that a Log-in now would store.
    std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };

    // The preview box's size; the preview is drawn for it.
    void SetPreviewSize(const QSize& size) { m_previewSize = size; }
    const QImage& Preview() const { return m_preview; }
    bool PreviewProblemVisible() const { return m_previewProblem; }

    // A photo taken in this window (a picture file): shown now, stored only at Log-in.
    void PhotoTaken(const QString& pictureFile);

    // Log-in: Record, then SendPass; True when the window closes (the result is then True).
    // After an error the window stays open.
    bool Login() { return Login(Clock()); }
    bool Login(const QDateTime& now);
    // The first half of Log-in: the visit recorded, the pass still to send. The window closes on
    // True and sends the pass once it is gone, so that the operator does not wait for the job.
    bool Record() { return Record(Clock()); }
    bool Record(const QDateTime& now);
    // Prints the recorded visit's pass when one is due (a failure is reported); once.
    void SendPass();
    // The window closes; nothing is stored.
    void Cancel();
    bool Result() const { return m_result; }

    // The visitor's own type as this visit has it (the validity choice included).
    const VisitorType& OwnType() const { return m_ownType; }

private:
    struct BoxValue
    {
        QString text;
        QString loaded;
    };

    void LoadVisitor();
    void LoadStaff();
    void LoadPassList(qint16 typeId);
    bool FillValidityList();
    void ShowPreview(const VisitorType& type);
    void ShowPreviewProblem();
    void SaveAnyVisitorChanges();
    void LoadBox(Box box, const QString& text);

    EventData* m_visit = nullptr;
    std::unique_ptr<LoginExpressionAdapter> m_adapter;
    VisitorType m_ownType;
    std::array<BoxValue, BoxCount> m_boxes;
    QList<TypeEntry> m_types;
    int m_selectedType = -1;
    QStringList m_validity;
    int m_selectedValidity = -1;
    bool m_printEnabled = false;
    QSize m_previewSize{300, 190};
    QImage m_preview;
    bool m_previewProblem = false;
    QString m_photoFile;
    bool m_photoTaken = false;
    bool m_recorded = false;
    bool m_result = false;
    // A recorded visit whose pass is still to be sent.
    bool m_passDue = false;
};
