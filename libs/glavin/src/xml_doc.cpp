/*
 * Converts between XML text and libxml2 trees, turning a failed parse into an AppException and
 * releasing the temporary save objects itself.
 */
#include "libs/glavin/src/xml_doc.h"

#include "app/shared/exceptions/app_exception.h"

#include <libxml/parser.h>
#include <libxml/xmlsave.h>

namespace glavin {

XmlDocPtr parseXml(const std::string &text) {
    XmlDocPtr doc(xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8",
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    // Without the recover option libxml2 returns null for malformed text.
    if (!doc || xmlDocGetRootElement(doc.get()) == nullptr)
        throw AppException(QStringLiteral("XML inválido."));
    return doc;
}

std::string writeXml(const xmlNode *node) {
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlSaveCtxtPtr save = xmlSaveToBuffer(buffer, "UTF-8", XML_SAVE_NO_DECL | XML_SAVE_AS_XML);
    xmlSaveTree(save, const_cast<xmlNode *>(node));
    // Closing flushes the pending output into the buffer, so it must come before the buffer is
    // read.
    xmlSaveClose(save);
    std::string text(reinterpret_cast<const char *>(xmlBufferContent(buffer)),
                     static_cast<size_t>(xmlBufferLength(buffer)));
    xmlBufferFree(buffer);
    return text;
}

} // namespace glavin
