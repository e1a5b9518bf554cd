// The fields of a visitor type's pass preview, drawn without a visitor: the swipe fields show
// what they stand for, the location is the site's company name, a field named 0 shows its name in
// brackets and every other field is empty.
#pragma once

#include "database/LbxAdminDatabase.h"
#include "expressions/ExpressionAdapter.h"

class PreviewExpressionAdapter : public ExpressionAdapter
{
public:
    PreviewExpressionAdapter();

    bool ExpressionAdapter_DoesVariableExist(const QString&) override { return true; }
    Variant ExpressionAdapter_GetVariableValue(const QString& name) override;
    bool ExpressionAdapter_IsVariableEmpty(const QString&) override { return false; }

private:
    LbxAdminDatabase m_admin;
};
