// One element of a small XML tree: a name, attributes (name to value, in order), a text value
// and child tags. The tree can be searched by a path of names and dumped as indented text.
#pragma once

#include "foundation/RNamedList.h"
#include "foundation/XMLTagList.h"

#include <QString>
#include <memory>

class StringList;

class XMLTag
{
public:
    RNamedList& Attributes() { return m_attributes; }
    const RNamedList& Attributes() const { return m_attributes; }
    const QString& Value() const { return m_value; }
    void SetValue(const QString& value) { m_value = value; }
    const QString& Name() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    XMLTagList& Children() { return m_children; }
    const XMLTagList& Children() const { return m_children; }

    // A new child tag of that name, appended to Children.
    std::shared_ptr<XMLTag> AddTag(const QString& tagName);

    // Writes the tag into s indented by level spaces (one more for its value, which is cut to
    // 128 characters, and two more for its children's lines), then its closing tag. The name and
    // the attribute names are written as given; the value and the attribute values are escaped.
    // A negative level throws LbxError(InvalidCall).
    void Dump(StringList& s, int level) const;

    // The descendant reached by a path of names separated by "\", each looked up among the
    // children of the tag before it, ignoring case; null when a name is missing.
    std::shared_ptr<XMLTag> Find(const QString& item) const;

private:
    RNamedList m_attributes;
    QString m_value;
    QString m_name;
    XMLTagList m_children;
};
