// The program's one layer over libxml2: untrusted text is parsed without network access, entity
// substitution or external DTDs, elements are read by exact name, and documents are built from
// elements, texts, CDATA sections and attributes that the library escapes itself.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

struct _xmlDoc;
struct _xmlNode;

// A view of one element of a document; it lives as long as its document.
class XmlElement
{
public:
    XmlElement() = default;
    explicit XmlElement(_xmlNode* node) : m_node(node) {}

    bool IsNull() const { return m_node == nullptr; }
    // The whole text content, all descendants' texts included.
    QString Text() const;
    std::optional<QString> Attribute(const char* name) const;
    // The first child element of that name; a null element when there is none.
    XmlElement FirstChild(const char* name) const;
    // The child elements of that name, in order.
    QList<XmlElement> Children(const char* name) const;

    // Appends a child element holding the text (escaped on output); an empty text leaves it empty.
    XmlElement AppendElement(const char* name, const QString& text = QString());
    void AppendCData(const QString& text);
    void SetAttribute(const char* name, const QString& value);

private:
    _xmlNode* m_node = nullptr;
};

class XmlDocument
{
public:
    // A new document without a root.
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&& other) noexcept;
    XmlDocument& operator=(XmlDocument&& other) noexcept;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // The document, or nothing when the text is not well-formed XML.
    static std::optional<XmlDocument> Parse(const QByteArray& text);

    XmlElement Root() const;
    XmlElement CreateRoot(const char* name);
    // Every element of that name at any depth, in document order.
    QList<XmlElement> Elements(const char* name) const;
    // The root element alone, unindented, in the encoding (characters outside it become
    // character references).
    QByteArray RootText(const char* encoding = "UTF-8") const;

private:
    explicit XmlDocument(_xmlDoc* document) : m_document(document) {}
    _xmlDoc* m_document = nullptr;
};
