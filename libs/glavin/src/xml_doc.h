#pragma once

#include <libxml/tree.h>

#include <QString>

#include <memory>
#include <string>

namespace glavin {

struct XmlDocFree {
    void operator()(xmlDoc *doc) const { xmlFreeDoc(doc); }
};
using XmlDocPtr = std::unique_ptr<xmlDoc, XmlDocFree>;

// Parses XML text without loading DTDs, external entities or anything from
// the network. Throws AppException when the text is not well-formed XML.
XmlDocPtr parseXml(const std::string &text);

// Writes a node as UTF-8 markup, without XML declaration and without adding
// any formatting.
std::string writeXml(const xmlNode *node);

// Local name of an element (libxml2 keeps the prefix apart).
inline QString localName(const xmlNode *node) { return QString::fromUtf8(reinterpret_cast<const char *>(node->name)); }

} // namespace glavin
