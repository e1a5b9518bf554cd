/*
 * Wraps a libxml2 tree in two types: XmlDocument owns the tree and frees it, while XmlElement is a
 * bare node pointer into it that frees nothing. A tree comes either from Parse or from an empty
 * document filled through CreateRoot and the element's append and set methods. Lookups walk the
 * sibling and child links of the nodes, and RootText turns the tree back into bytes. Text crosses
 * into and out of the library as UTF-8.
 */
#include "platform/XmlDocument.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <utility>

namespace {

const xmlChar* Chars(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}

// libxml2 keeps a declared namespace prefix apart from node->name, so an element written x:item
// matches "item". The comparison is case-sensitive.
bool IsElementNamed(const xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, Chars(name)) == 0;
}

// Takes ownership of a string that libxml2 allocated for its caller: the text is copied first and
// then released with xmlFree, so the pointer is dead afterwards.
QString TakeText(xmlChar* text)
{
    QString result = QString::fromUtf8(reinterpret_cast<const char*>(text));
    xmlFree(text);
    return result;
}

// Adds an element before descending into it, which gives document order: for an "a" that holds a
// "b" that holds another "a", the outer "a" comes first. Siblings are handled by the loop, so the
// recursion is only as deep as the nesting.
void CollectElements(xmlNode* first, const char* name, QList<XmlElement>& found)
{
    for (xmlNode* node = first; node != nullptr; node = node->next) {
        // Besides texts and comments this passes over DTD and entity reference nodes, whose
        // children are declarations and not content at this place.
        if (node->type != XML_ELEMENT_NODE)
            continue;
        if (IsElementNamed(node, name))
            found.append(XmlElement(node));
        CollectElements(node->children, name, found);
    }
}

} // namespace

QString XmlElement::Text() const
{
    return TakeText(xmlNodeGetContent(m_node));
}

std::optional<QString> XmlElement::Attribute(const char* name) const
{
    // An attribute that is present but empty comes back as an empty string, so callers can tell it
    // from a missing one.
    xmlChar* value = xmlGetNoNsProp(m_node, Chars(name));
    if (value == nullptr)
        return std::nullopt;
    return TakeText(value);
}

XmlElement XmlElement::FirstChild(const char* name) const
{
    for (xmlNode* node = m_node->children; node != nullptr; node = node->next) {
        if (IsElementNamed(node, name))
            return XmlElement(node);
    }
    return XmlElement();
}

QList<XmlElement> XmlElement::Children(const char* name) const
{
    QList<XmlElement> found;
    for (xmlNode* node = m_node->children; node != nullptr; node = node->next) {
        if (IsElementNamed(node, name))
            found.append(XmlElement(node));
    }
    return found;
}

XmlElement XmlElement::AppendElement(const char* name, const QString& text)
{
    // The content argument stays null because xmlNewDocNode would interpret entity references in
    // it. Added as a text node of its own, a value such as "A & B" is taken literally.
    xmlNode* child = xmlNewDocNode(m_node->doc, nullptr, Chars(name), nullptr);
    if (!text.isEmpty()) {
        const QByteArray utf8 = text.toUtf8();
        xmlAddChild(child, xmlNewDocTextLen(m_node->doc, Chars(utf8.constData()), utf8.size()));
    }
    xmlAddChild(m_node, child);
    return XmlElement(child);
}

void XmlElement::AppendCData(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    xmlAddChild(m_node, xmlNewCDataBlock(m_node->doc, Chars(utf8.constData()), utf8.size()));
}

void XmlElement::SetAttribute(const char* name, const QString& value)
{
    // The temporary UTF-8 bytes live until the end of this statement, which suffices because
    // xmlSetProp copies them. An attribute already there under this name gets the new value.
    xmlSetProp(m_node, Chars(name), Chars(value.toUtf8().constData()));
}

XmlDocument::XmlDocument() : m_document(xmlNewDoc(Chars("1.0"))) {}

XmlDocument::~XmlDocument()
{
    if (m_document != nullptr)
        xmlFreeDoc(m_document);
}

XmlDocument::XmlDocument(XmlDocument&& other) noexcept : m_document(std::exchange(other.m_document, nullptr)) {}

// Swapping hands the former tree to the other object, whose destructor then frees it.
XmlDocument& XmlDocument::operator=(XmlDocument&& other) noexcept
{
    std::swap(m_document, other.m_document);
    return *this;
}

std::optional<XmlDocument> XmlDocument::Parse(const QByteArray& text)
{
    // No network, no entity substitution, no DTD loading and the library's size limits kept: the
    // text comes from outside. Short texts are kept inside their nodes (the document is only
    // read). The text goes in by chunks, so that a text in another encoding is
    // converted piece by piece rather than by moving the rest of a large text at every step.
    constexpr qsizetype ChunkSize = 64 * 1024;
    // The push parser detects the encoding from the opening bytes given at creation, so these go
    // in ahead of the chunks.
    constexpr qsizetype DetectionBytes = 4;
    const qsizetype first = qMin(text.size(), DetectionBytes);
    xmlParserCtxt* context = xmlCreatePushParserCtxt(nullptr, nullptr, text.constData(), int(first), nullptr);
    if (context == nullptr)
        return std::nullopt;
    xmlCtxtUseOptions(context, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_COMPACT);
    // With 150000 bytes, 4 went in above and the loop sends 65536 from offset 4, 65536 from 65540
    // and the last 18924 from 131076. Errors are not looked at per chunk; the context's wellFormed
    // flag gathers them.
    for (qsizetype at = first; at < text.size(); at += ChunkSize)
        xmlParseChunk(context, text.constData() + at, int(qMin(ChunkSize, text.size() - at)), 0);
    // The closing call tells the parser that the input has ended; only then does a truncated or
    // empty text count as not well-formed.
    xmlParseChunk(context, nullptr, 0, 1);
    // Freeing the context does not free the tree, so from here it must either pass to an
    // XmlDocument or be freed, even when it is only partly built.
    xmlDoc* document = context->myDoc;
    const bool wellFormed = context->wellFormed != 0;
    xmlFreeParserCtxt(context);
    if (!wellFormed) {
        if (document != nullptr)
            xmlFreeDoc(document);
        return std::nullopt;
    }
    return XmlDocument(document);
}

XmlElement XmlDocument::Root() const
{
    // A document without a root gives a null element.
    return XmlElement(xmlDocGetRootElement(m_document));
}

XmlElement XmlDocument::CreateRoot(const char* name)
{
    xmlNode* root = xmlNewDocNode(m_document, nullptr, Chars(name), nullptr);
    xmlDocSetRootElement(m_document, root);
    return XmlElement(root);
}

QList<XmlElement> XmlDocument::Elements(const char* name) const
{
    QList<XmlElement> found;
    // Starts at the document's own children so that the root element can match too.
    CollectElements(m_document->children, name, found);
    return found;
}

QByteArray XmlDocument::RootText(const char* encoding) const
{
    xmlBuffer* buffer = xmlBufferCreate();
    xmlOutputBuffer* output = xmlOutputBufferCreateBuffer(buffer, xmlFindCharEncodingHandler(encoding));
    xmlNodeDumpOutput(output, m_document, xmlDocGetRootElement(m_document), 0, 0, encoding);
    // Closing flushes the converted bytes into the buffer, so it must come before the content is
    // read. The buffer itself survives the close and is freed separately.
    xmlOutputBufferClose(output);
    QByteArray text(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    xmlBufferFree(buffer);
    return text;
}
