// What the lists of records need of a list control that shows them, whatever widget it is: a
// list to clear and add entries to (each with the item data it stands for), and, for a box that
// is typed into, its text.
#pragma once

#include <QString>
#include <QVariant>

class ListControl
{
public:
    virtual ~ListControl() = default;
    virtual void Clear() = 0;
    virtual void AddItem(const QString& text, const QVariant& data = QVariant()) = 0;
};

class TextListControl : public ListControl
{
public:
    virtual QString Text() const = 0;
    virtual void SetText(const QString& text) = 0;
};
