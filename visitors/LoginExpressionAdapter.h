// The pass fields of a real visit: the host adapter that a pass layout asks for the values of
// one visit, its visitor's and host's stored records and the program's running state. Used by
// the sign-in window's preview and by every printed visitor pass.
//
// Init binds the visit and the photo control; PrepareForUse opens the visitor's and the host's
// full records, FinishedForWhile closes them. Every answer is read afresh at the moment of the
// question: the records show what was stored when they were opened. A question about a visitor
// or host column while no record is open, or about a column the record lacks, throws LbxError
// to the expression engine.
#pragma once

#include "database/LbxAdminDatabase.h"
#include "expressions/ExpressionAdapter.h"

#include <memory>
#include <optional>

class EventData;
class RecordSet;

class LoginExpressionAdapter : public ExpressionAdapter
{
public:
    // Both are kept by reference; the records are not opened yet.
    void Init(EventData& visit, QorImage* picture);
    void PrepareForUse();
    void FinishedForWhile();

    // Every name exists; an unknown one has an empty value.
    bool ExpressionAdapter_DoesVariableExist(const QString&) override { return true; }
    // The pass field, its name compared in capitals.
    Variant ExpressionAdapter_GetVariableValue(const QString& name) override;
    bool ExpressionAdapter_IsVariableEmpty(const QString&) override { return false; }
    // The photo for an unnamed image field or "Visitor"; none for any other ("Staff" included).
    QorImage* ExpressionAdapter_GetImageControl(const QString& name) override;

    // The answers of the fields that come from the stored records, for the pass-field table.
    Variant VisitorText(const QString& column) const;
    Variant HostText(const QString& column) const;
    Variant VisitorValue(const QString& column) const;
    Variant HostValue(const QString& column) const;
    const EventData& Visit() const;
    // The expiry the pass shows: the visit's own, unless a preview drawn before Log-in gave the
    // one Log-in will store.
    double Expires() const;
    void SetPreviewExpiry(std::optional<double> expires) { m_previewExpiry = expires; }
    // The site-wide company name once the start-up is complete ("Unknown" when none is stored);
    // an empty value before.
    Variant Location();

private:
    EventData* m_visit = nullptr;
    QorImage* m_picture = nullptr;
    std::optional<double> m_previewExpiry;
    LbxAdminDatabase m_admin;
    std::shared_ptr<RecordSet> m_visitorRecord;
    std::shared_ptr<RecordSet> m_hostRecord;
};
