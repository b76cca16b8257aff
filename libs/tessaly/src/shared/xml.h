#pragma once

#include <QByteArray>
#include <QString>

#include <libxml/tree.h>

#include <memory>
#include <optional>
#include <vector>

namespace tessaly::xml {

// An element that is not (yet) in any tree. Whoever holds the pointer owns it;
// appending it to a parent hands it over.
struct NodeDeleter {
    void operator()(xmlNode *node) const;
};
using Node = std::unique_ptr<xmlNode, NodeDeleter>;

// A parsed document; its root element lives as long as it does.
struct DocDeleter {
    void operator()(xmlDoc *doc) const { xmlFreeDoc(doc); }
};
using Document = std::unique_ptr<xmlDoc, DocDeleter>;

// The NF-e namespace of layout 4.00.
inline constexpr const char *kNFeNamespace = "http://www.portalfiscal.inf.br/nfe";

Node element(const char *name);
void append(xmlNode *parent, Node child);
// <tag>text</tag>, written only when the text is present (even when empty).
void appendText(xmlNode *parent, const char *tag, const std::optional<QString> &text);
void setAttribute(xmlNode *node, const char *name, const std::optional<QString> &value);
// Declares the NF-e namespace as default on the element and puts every
// descendant that has no namespace of its own into it.
void declareNFeNamespace(xmlNode *node);

// Name as written, prefix included ("ds:Signature").
QString qualifiedName(const xmlNode *node);
bool hasName(const xmlNode *node, const char *name);
// The first direct child element with that name as written.
xmlNode *firstChild(const xmlNode *parent, const char *name);
// Every direct child element with that name, in document order.
std::vector<xmlNode *> children(const xmlNode *parent, const char *name);
// The first child that is an element (white space between tags is skipped).
xmlNode *firstElementChild(const xmlNode *parent);
// Whole inner text of the first direct child with that name; nullopt without one.
std::optional<QString> childText(const xmlNode *parent, const char *name);
std::optional<QString> attribute(const xmlNode *node, const char *name);
QString textContent(const xmlNode *node);
// First element with that local name anywhere below (document order).
xmlNode *findDescendant(const xmlNode *node, const char *name);

// Text of the element as it is stored and sent: no indentation, no declaration.
QByteArray toBytes(const xmlNode *node);
QString toString(const xmlNode *node);

// Parses without loading DTDs, without entity substitution and without network.
// Throws AppException on malformed input and on a document with a DTD.
Document parse(const QByteArray &data);
// The same, reading the bytes in the given encoding (an HTTP reply's charset),
// or, given none, in the one the document itself declares or starts with.
Document parse(const QByteArray &data, const char *encoding);
xmlNode *root(const Document &doc);
// The encoding a document declares (byte-order mark or XML declaration), UTF-8 without one.
QByteArray declaredEncoding(const QByteArray &data);

// True when the element has that local name and lies in the NF-e namespace.
bool isNFeElement(const xmlNode *node, const char *name);
// Refuses (AppException) anything else: a document of another kind must never
// be read, and written back, as a fiscal one.
void requireNFeElement(const xmlNode *node, const char *name);

// Deep copy of an element outside any document, white-space-only text between
// elements left out (documents written by other systems are often indented).
Node copyCompact(const xmlNode *node);

}  // namespace tessaly::xml
