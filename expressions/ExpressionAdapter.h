// How the expression language reaches the program that draws or prints a card: variables,
// objects for the dotted notation, image fields, host-computed functions and file look-ups.
// The base class answers with the defaults (no variable, no object, no picture, empty results),
// so an adapter overrides only what its host knows.
#pragma once

#include "foundation/Variant.h"

#include <QString>

class Layout;
class QorImage;

// An object whose properties an expression may read as NAME.Property.
class ExpressionObject
{
public:
    virtual ~ExpressionObject() = default;
    virtual QString ExpressionObject_TypeName() { return QString(); }
    virtual Variant ExpressionObject_EnumerateProperties(const Variant&, const Variant&) { return Variant(); }
    virtual Variant ExpressionObject_GetProperty(const QString&) { return Variant(); }
    virtual ExpressionObject* ExpressionObject_GetExpressionObject(const QString&) { return nullptr; }
};

class ExpressionAdapter
{
public:
    virtual ~ExpressionAdapter() = default;

    virtual bool ExpressionAdapter_DoesVariableExist(const QString&) { return false; }
    virtual Variant ExpressionAdapter_GetVariableValue(const QString&) { return Variant(); }
    virtual bool ExpressionAdapter_IsVariableEmpty(const QString&) { return false; }
    virtual ExpressionObject* ExpressionAdapter_GetExpressionObject(const QString&) { return nullptr; }
    virtual Variant ExpressionAdapter_GetImageList() { return Variant(); }
    // The image control that shows an image field's picture, or none.
    virtual QorImage* ExpressionAdapter_GetImageControl(const QString&) { return nullptr; }
    // A function that the host computes; args is an array of the call's values (element 0 first)
    // or a single value, as each function passes it.
    virtual Variant ExpressionAdapter_ProcessFunction(int, const Variant&) { return Variant(); }
    virtual void ExpressionAdapter_SaveDesign(Layout&) {}
    // The host may replace fileName with where it found the file.
    virtual bool ExpressionAdapter_FindFile(QString&) { return false; }
};
