/*
 * Wraps the libxml2 tree in owning types and small helpers for building, reading and writing NF-e
 * XML. Bytes enter through parse, which returns an owning Document; the lookups then give plain
 * pointers into that tree, valid only while it lives. New trees grow from element, are filled by
 * append and appendText, get their namespace from declareNFeNamespace once complete, and leave
 * through toBytes or toString. The lookups accept a null node and answer with nothing, so calls
 * can be chained.
 */
#include "libs/tessaly/src/shared/xml.h"

#include "app/shared/exceptions/app_exception.h"

#include <libxml/parser.h>

#include <cstring>

namespace tessaly::xml {
namespace {

const xmlChar *bx(const char *s) { return reinterpret_cast<const xmlChar *>(s); }

// With prefix "ds" and local name "Signature" only "ds:Signature" matches; an element without a
// prefix matches on its local name alone. A zero strncmp proves that name has at least plen
// characters, so name[plen] is at worst its terminator.
bool nameEquals(const xmlNode *node, const char *name) {
    if (node->type != XML_ELEMENT_NODE) return false;
    const char *local = reinterpret_cast<const char *>(node->name);
    if (node->ns && node->ns->prefix) {
        const char *prefix = reinterpret_cast<const char *>(node->ns->prefix);
        const size_t plen = std::strlen(prefix);
        return std::strncmp(name, prefix, plen) == 0 && name[plen] == ':' && std::strcmp(name + plen + 1, local) == 0;
    }
    return std::strcmp(local, name) == 0;
}

bool isBlank(const xmlNode *node) {
    if (node->type != XML_TEXT_NODE) return false;
    for (const xmlChar *p = node->content; p && *p; ++p)
        if (*p != ' ' && *p != '\t' && *p != '\n' && *p != '\r') return false;
    return true;
}

// A child that already has a namespace is skipped with everything below it, so elements added
// later under an already marked one are not reached by a second declareNFeNamespace call.
void setNsRecursive(xmlNode *node, xmlNs *ns) {
    for (xmlNode *c = node->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        if (c->ns) continue;  // a group with a namespace of its own (the signature)
        xmlSetNs(c, ns);
        setNsRecursive(c, ns);
    }
}

}  // namespace

void NodeDeleter::operator()(xmlNode *node) const {
    if (!node) return;
    // Unlinking first takes the node out of its parent and sibling links, which would otherwise
    // point at freed memory; xmlFreeNode then frees its children too.
    xmlUnlinkNode(node);
    xmlFreeNode(node);
}

Node element(const char *name) { return Node(xmlNewNode(nullptr, bx(name))); }

void append(xmlNode *parent, Node child) {
    if (child) xmlAddChild(parent, child.release());
}

void appendText(xmlNode *parent, const char *tag, const std::optional<QString> &text) {
    if (!text) return;
    xmlNode *child = xmlNewNode(nullptr, bx(tag));
    // An empty text still gets its (empty) text node, so the element is
    // written as a start and an end tag, the way such fields are received.
    const QByteArray utf8 = text->toUtf8();
    // A raw text node takes the characters as they are, so an ampersand must not be escaped
    // beforehand; that happens when the tree is written.
    xmlAddChild(child, xmlNewTextLen(reinterpret_cast<const xmlChar *>(utf8.constData()), utf8.size()));
    xmlAddChild(parent, child);
}

void setAttribute(xmlNode *node, const char *name, const std::optional<QString> &value) {
    if (!value) return;
    xmlSetProp(node, bx(name), reinterpret_cast<const xmlChar *>(value->toUtf8().constData()));
}

void declareNFeNamespace(xmlNode *node) {
    // Looks for a matching default declaration first: xmlNewNs returns null for a prefix the
    // element already declares, so a second call on the same element must reuse it.
    xmlNs *ns = nullptr;
    for (xmlNs *d = node->nsDef; d; d = d->next)
        if (!d->prefix && xmlStrEqual(d->href, bx(kNFeNamespace))) ns = d;
    if (!ns) ns = xmlNewNs(node, bx(kNFeNamespace), nullptr);
    xmlSetNs(node, ns);
    setNsRecursive(node, ns);
}

QString qualifiedName(const xmlNode *node) {
    const QString local = QString::fromUtf8(reinterpret_cast<const char *>(node->name));
    if (node->ns && node->ns->prefix)
        return QString::fromUtf8(reinterpret_cast<const char *>(node->ns->prefix)) + u':' + local;
    return local;
}

bool hasName(const xmlNode *node, const char *name) { return node && nameEquals(node, name); }

xmlNode *firstChild(const xmlNode *parent, const char *name) {
    if (!parent) return nullptr;
    for (xmlNode *c = parent->children; c; c = c->next)
        if (nameEquals(c, name)) return c;
    return nullptr;
}

std::vector<xmlNode *> children(const xmlNode *parent, const char *name) {
    std::vector<xmlNode *> out;
    if (!parent) return out;
    for (xmlNode *c = parent->children; c; c = c->next)
        if (nameEquals(c, name)) out.push_back(c);
    return out;
}

xmlNode *firstElementChild(const xmlNode *parent) {
    if (!parent) return nullptr;
    for (xmlNode *c = parent->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) return c;
    return nullptr;
}

QString textContent(const xmlNode *node) {
    if (!node) return {};
    // Fast path: one text (or CDATA) child, the usual case.
    const xmlNode *c = node->children;
    // An element without children gives an empty string that is not null, unlike the null string
    // for a missing node.
    if (!c) return QStringLiteral("");
    if (!c->next && (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE))
        return QString::fromUtf8(reinterpret_cast<const char *>(c->content));
    // With several children their texts are joined in order, nested elements included: "x", an
    // element holding "y", then "z" read as "xyz". The buffer belongs to the caller and needs
    // xmlFree.
    xmlChar *content = xmlNodeGetContent(node);
    QString out = QString::fromUtf8(reinterpret_cast<const char *>(content));
    xmlFree(content);
    return out;
}

std::optional<QString> childText(const xmlNode *parent, const char *name) {
    const xmlNode *c = firstChild(parent, name);
    if (!c) return std::nullopt;
    return textContent(c);
}

std::optional<QString> attribute(const xmlNode *node, const char *name) {
    if (!node) return std::nullopt;
    xmlAttr *attr = xmlHasProp(node, bx(name));
    if (!attr) return std::nullopt;
    xmlChar *value = xmlNodeGetContent(reinterpret_cast<xmlNode *>(attr));
    QString out = QString::fromUtf8(reinterpret_cast<const char *>(value));
    xmlFree(value);
    return out;
}

// Searches depth first on the local name only: "Signature" finds an element written
// "ds:Signature", which firstChild finds only under its prefixed name. The start node itself is
// not tested.
xmlNode *findDescendant(const xmlNode *node, const char *name) {
    if (!node) return nullptr;
    for (xmlNode *c = node->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        if (std::strcmp(reinterpret_cast<const char *>(c->name), name) == 0) return c;
        if (xmlNode *found = findDescendant(c, name)) return found;
    }
    return nullptr;
}

QByteArray toBytes(const xmlNode *node) {
    if (!node) return {};
    xmlBuffer *buffer = xmlBufferCreate();
    // Level 0 and format 0 add no line breaks or indentation, and the output is UTF-8, which
    // toString relies on.
    xmlNodeDump(buffer, node->doc, const_cast<xmlNode *>(node), 0, 0);
    QByteArray out(reinterpret_cast<const char *>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    xmlBufferFree(buffer);
    return out;
}

QString toString(const xmlNode *node) { return QString::fromUtf8(toBytes(node)); }

// Fixes the encoding, so declaredEncoding is not consulted on this path; a null encoding passed to
// the other overload brings it in.
Document parse(const QByteArray &data) { return parse(data, "UTF-8"); }

// A byte-order mark wins over the declaration. Otherwise the quoted value is taken, so encoding =
// 'ISO-8859-1' gives ISO-8859-1, while a missing, unquoted or unclosed value falls back to UTF-8.
QByteArray declaredEncoding(const QByteArray &data) {
    if (data.startsWith("\xEF\xBB\xBF")) return "UTF-8";
    if (data.startsWith("\xFF\xFE")) return "UTF-16LE";
    if (data.startsWith("\xFE\xFF")) return "UTF-16BE";
    if (!data.startsWith("<?xml")) return "UTF-8";
    const qsizetype end = data.indexOf("?>");
    // Without the closing "?>" the declaration counts as empty, so the search cannot run on into
    // the document's body.
    const QByteArray declaration = data.left(end < 0 ? 0 : end);
    const qsizetype at = declaration.indexOf("encoding");
    if (at < 0) return "UTF-8";
    qsizetype i = at + 8;
    while (i < declaration.size() && (declaration[i] == ' ' || declaration[i] == '=')) ++i;
    if (i >= declaration.size() || (declaration[i] != '"' && declaration[i] != '\'')) return "UTF-8";
    const qsizetype close = declaration.indexOf(declaration[i], i + 1);
    if (close < 0) return "UTF-8";
    return declaration.mid(i + 1, close - i - 1).trimmed();
}

Document parse(const QByteArray &data, const char *encoding) {
    // The parser applies its size limits (a text node of at most 10 MB) only
    // when it is told the encoding: without one it would take a huge text
    // whole. So the document's own declaration is read here.
    const QByteArray declared = encoding ? QByteArray(encoding) : declaredEncoding(data);
    xmlDoc *doc = xmlReadMemory(data.constData(), data.size(), nullptr, declared.constData(),
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    // doc is still a raw pointer here, so each refusal frees it before throwing; the Document
    // returned at the end takes over ownership.
    if (!doc || !xmlDocGetRootElement(doc)) {
        if (doc) xmlFreeDoc(doc);
        throw AppException(QStringLiteral("Documento XML inválido."));
    }
    // Fiscal documents never carry a DTD; one declaring entities could make
    // reading a text expand them without end.
    if (doc->intSubset || doc->extSubset) {
        xmlFreeDoc(doc);
        throw AppException(QStringLiteral("Documento XML com DTD não é aceito."));
    }
    return Document(doc);
}

bool isNFeElement(const xmlNode *node, const char *name) {
    return node && node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char *>(node->name), name) == 0 &&
           node->ns && xmlStrEqual(node->ns->href, bx(kNFeNamespace));
}

void requireNFeElement(const xmlNode *node, const char *name) {
    if (isNFeElement(node, name)) return;
    QString found = QStringLiteral("nenhum elemento");
    if (node) {
        found = QStringLiteral("o elemento ") + QString::fromUtf8(reinterpret_cast<const char *>(node->name));
        found += node->ns && node->ns->href
                     ? QStringLiteral(" do namespace ") + QString::fromUtf8(reinterpret_cast<const char *>(node->ns->href))
                     : QStringLiteral(" sem namespace");
    }
    // The three-text arg fills all markers in one pass, so a percent sequence inside the found
    // namespace is not taken for a marker.
    throw AppException(QStringLiteral("Documento fiscal inválido: esperado o elemento %1 do namespace %2, encontrado %3.")
                           .arg(QString::fromLatin1(name), QString::fromLatin1(kNFeNamespace), found));
}

xmlNode *root(const Document &doc) { return doc ? xmlDocGetRootElement(doc.get()) : nullptr; }

Node copyCompact(const xmlNode *node) {
    // The null target document keeps the copy independent of the source document, which may be
    // freed first.
    xmlNode *copy = xmlDocCopyNode(const_cast<xmlNode *>(node), nullptr, 1);
    // Drop indentation between elements, keep the texts of leaf elements.
    std::vector<xmlNode *> stack{copy};
    while (!stack.empty()) {
        xmlNode *n = stack.back();
        stack.pop_back();
        bool hasElement = false;
        for (xmlNode *c = n->children; c; c = c->next)
            if (c->type == XML_ELEMENT_NODE) hasElement = true;
        // Blanks and comments go only where an element sits beside them: indentation around child
        // elements is dropped, but a leaf holding just two spaces keeps them. Other text beside
        // elements stays.
        for (xmlNode *c = n->children; c;) {
            xmlNode *next = c->next;
            if (hasElement && (isBlank(c) || c->type == XML_COMMENT_NODE)) {
                xmlUnlinkNode(c);
                xmlFreeNode(c);
            } else if (c->type == XML_ELEMENT_NODE) {
                stack.push_back(c);
            }
            c = next;
        }
    }
    return Node(copy);
}

}  // namespace tessaly::xml
