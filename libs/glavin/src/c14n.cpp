#include "libs/glavin/src/c14n.h"

#include "app/shared/exceptions/app_exception.h"
#include "libs/glavin/src/xml_doc.h"

#include <libxml/c14n.h>
#include <libxml/xmlIO.h>

namespace glavin {
namespace {

// Visible: the apex and everything below it; attributes and namespace nodes
// belong to the element passed as their parent.
int insideApex(void *userData, xmlNodePtr node, xmlNodePtr parent) {
    const auto *apex = static_cast<const xmlNode *>(userData);
    const xmlNode *current = node;
    if (node->type == XML_NAMESPACE_DECL || node->type == XML_ATTRIBUTE_NODE)
        current = parent;
    for (; current != nullptr; current = current->parent) {
        if (current == apex)
            return 1;
    }
    return 0;
}

xmlNode *firstDescendant(xmlNode *element, const QByteArray &name) {
    for (xmlNode *child = element->children; child != nullptr; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        if (xmlStrEqual(child->name, BAD_CAST name.constData()))
            return child;
        if (xmlNode *found = firstDescendant(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

QString C14N::notFoundMessage(const QString &tagName) {
    return QStringLiteral("Elemento raiz \"") + tagName + QStringLiteral("\" não foi encontrado");
}

xmlNode *C14N::findByLocalName(xmlNode *element, const QString &tagName) {
    const QByteArray name = tagName.toUtf8();
    if (xmlStrEqual(element->name, BAD_CAST name.constData()))
        return element;
    return firstDescendant(element, name);
}

std::string C14N::canonicalSubtree(xmlNode *apex) {
    xmlOutputBufferPtr out = xmlAllocOutputBuffer(nullptr);
    const int written = xmlC14NExecute(apex->doc, insideApex, apex, XML_C14N_1_0, nullptr, 0, out);
    std::string text;
    if (written >= 0) {
        text.assign(reinterpret_cast<const char *>(xmlOutputBufferGetContent(out)),
                    static_cast<size_t>(xmlOutputBufferGetSize(out)));
    }
    xmlOutputBufferClose(out);
    if (written < 0)
        throw AppException(QStringLiteral("Não foi possível canonizar o XML para a assinatura."));
    return text;
}

std::string C14N::canonalize(const xmlNode *element, const QString &tagName) {
    XmlDocPtr doc(xmlNewDoc(BAD_CAST "1.0"));
    xmlNode *copy = xmlDocCopyNode(const_cast<xmlNode *>(element), doc.get(), 1);
    xmlDocSetRootElement(doc.get(), copy);
    xmlNode *target = findByLocalName(copy, tagName);
    if (target == nullptr)
        throw AppException(notFoundMessage(tagName));
    return canonicalSubtree(target);
}

} // namespace glavin
