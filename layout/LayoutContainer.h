// The host object that owns a layout while it is shown in a design window (Layout::Container):
// the design window's end of the message channel. Through it the layout asks the peer program
// for field values before its own answers, an image element asks for the field's picture, and
// the property dialogs ask for the peer's field names. The main program sets no container, so
// its layouts never ask a peer.
#pragma once

#include "foundation/Variant.h"

#include <QImage>
#include <QString>
#include <optional>

class Layout;
class StringList;
class TagList;

class LayoutContainer : public VariantObject
{
public:
    // Sends the request to the peer; False when no peer answered. The reply may stay empty.
    virtual bool SendTagList(const TagList& request, TagList* reply) = 0;
    // Appends the field names the peer offers; nothing when it offers none.
    virtual void GetVariableList(StringList& list) = 0;
    // The picture of the host image field as the peer has it now; a null image when there is none.
    virtual QImage FieldPicture(const QString& field) = 0;

    // A one-entry request of the code and value; the reply's value only when the peer answered
    // with exactly one entry (its code is not compared).
    std::optional<Variant> Ask(qint16 code, const Variant& value);
    // The same with an empty entry.
    std::optional<Variant> AskEmpty(qint16 code);

    // The layout's container when it is one; nullptr otherwise.
    static LayoutContainer* Of(const Layout& layout);

private:
    std::optional<Variant> Send(const TagList& request);
};
