#pragma once

#include <libxml/tree.h>

#include <QString>

#include <string>

namespace glavin {

// Canonical XML 1.0 (without comments), computed by libxml2's C14N exactly as
// an XML-DSig verifier computes it for a same-document reference: the element
// with everything below it, carrying every namespace in scope at it.
class C14N {
public:
    // Canonical form of the element named tagName: the given element itself or
    // its first descendant with that local name, taken from a copy of the given
    // element (namespaces declared above it are not seen).
    // Throws AppException "Elemento raiz "<tag>" não foi encontrado".
    static std::string canonalize(const xmlNode *element, const QString &tagName);

    // Canonical form of an element in its own document, in place.
    static std::string canonicalSubtree(xmlNode *apex);

    // The element itself when its local name is tagName, otherwise its first
    // descendant in document order with that local name; nullptr if none.
    static xmlNode *findByLocalName(xmlNode *element, const QString &tagName);

    static QString notFoundMessage(const QString &tagName);
};

} // namespace glavin
