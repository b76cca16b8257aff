/*
 * Compacts an XML tree by walking each element's child list once, depth first, and rewriting or
 * freeing the text nodes on the way. compactInPlace changes the nodes it is given, so a pointer to
 * a text node held across the call may dangle. compactXml runs it on a private copy and serialises
 * that copy. Attribute values are left as they are.
 */
#include "libs/glavin/src/compact_xml.h"

#include "libs/glavin/src/xml_doc.h"

#include <QString>

namespace glavin {
namespace {

bool isAsciiSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Trimmed text with every inner white-space run as one space (Unicode white
// space included).
std::string simplified(const char *text) {
    std::string out;
    bool ascii = true;
    for (const char *p = text; *p; ++p) {
        if (static_cast<unsigned char>(*p) >= 0x80) {
            ascii = false;
            break;
        }
    }
    // One byte from 0x80 up sends the whole text to Qt, whose notion of white space includes
    // characters such as U+00A0; plain ASCII avoids the conversion to QString and back.
    if (!ascii)
        return QString::fromUtf8(text).simplified().toStdString();
    bool pendingSpace = false;
    for (const char *p = text; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (isAsciiSpace(c)) {
            // A leading run finds out empty and a trailing run is never flushed, so " a \n b "
            // gives "a b".
            pendingSpace = !out.empty();
            continue;
        }
        if (pendingSpace) {
            out.push_back(' ');
            pendingSpace = false;
        }
        out.push_back(static_cast<char>(c));
    }
    return out;
}

bool isText(const xmlNode *node) { return node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE; }

} // namespace

void compactInPlace(xmlNode *element) {
    xmlNode *child = element->children;
    xmlNode *previousText = nullptr;
    while (child != nullptr) {
        // Read before the child is handled, because the child may be freed or replaced below.
        xmlNode *next = child->next;
        if (child->type == XML_ELEMENT_NODE) {
            compactInPlace(child);
            previousText = nullptr;
        } else if (isText(child)) {
            const std::string text = simplified(reinterpret_cast<const char *>(child->content ? child->content : BAD_CAST ""));
            // previousText survives a dropped blank, so "a", a CDATA of spaces and "b" still join
            // as "a b"; an element, comment or other node between texts resets it and keeps them
            // apart.
            if (text.empty()) {
                xmlUnlinkNode(child);
                xmlFreeNode(child);
            } else if (previousText != nullptr) {
                xmlNodeAddContent(previousText, BAD_CAST " ");
                xmlNodeAddContent(previousText, BAD_CAST text.c_str());
                xmlUnlinkNode(child);
                xmlFreeNode(child);
            } else {
                if (child->type == XML_CDATA_SECTION_NODE) {
                    // Written as ordinary escaped text, as the canonical form does.
                    xmlNode *plain = xmlNewDocText(child->doc, BAD_CAST text.c_str());
                    xmlReplaceNode(child, plain);
                    xmlFreeNode(child);
                    child = plain;
                } else {
                    xmlNodeSetContent(child, BAD_CAST text.c_str());
                }
                previousText = child;
            }
        } else {
            previousText = nullptr;
        }
        child = next;
    }
}

std::string compactXml(const xmlNode *element) {
    XmlDocPtr doc(xmlNewDoc(BAD_CAST "1.0"));
    xmlNode *copy = xmlDocCopyNode(const_cast<xmlNode *>(element), doc.get(), 1);
    xmlDocSetRootElement(doc.get(), copy);
    compactInPlace(copy);
    return writeXml(copy);
}

} // namespace glavin
