/*
 * Turns a Signature element into nested records and turns the records back into elements. Parsing
 * goes from Signature down, each record reading its own attributes and direct children; a part
 * that is absent becomes an empty optional. Building follows the same nesting and leaves empty
 * optionals out, except that KeyInfo refuses to be written without X509Data. The inner build
 * methods create elements without a namespace, and Signature::build assigns it to the whole
 * subtree at the end.
 */
#include "libs/glavin/src/signature.h"

#include "app/shared/exceptions/app_exception.h"

namespace glavin {
namespace {

constexpr const char *kDsigNamespace = "http://www.w3.org/2000/09/xmldsig#";

// Children are matched by their name as written, prefix included.
bool writtenNameIs(const xmlNode *node, const char *name) {
    if (node->type != XML_ELEMENT_NODE)
        return false;
    if (node->ns != nullptr && node->ns->prefix != nullptr)
        return false; // our tags carry no prefix, so "ds:Reference" never matches
    // The namespace URI is not compared: an unprefixed element matches by name in whichever
    // namespace it stands.
    return xmlStrEqual(node->name, BAD_CAST name);
}

const xmlNode *firstChild(const xmlNode *element, const char *name) {
    for (const xmlNode *child = element->children; child != nullptr; child = child->next) {
        if (writtenNameIs(child, name))
            return child;
    }
    return nullptr;
}

// Looks only at attributes without a namespace. An attribute that is present but empty gives an
// empty string, not nullopt, so URI="" is written back as URI="" while a missing URI stays
// missing.
std::optional<QString> attribute(const xmlNode *element, const char *name) {
    for (const xmlAttr *attr = element->properties; attr != nullptr; attr = attr->next) {
        if (attr->ns == nullptr && xmlStrEqual(attr->name, BAD_CAST name)) {
            xmlChar *value = xmlNodeGetContent(reinterpret_cast<const xmlNode *>(attr));
            QString text = QString::fromUtf8(reinterpret_cast<const char *>(value));
            xmlFree(value);
            return text;
        }
    }
    return std::nullopt;
}

std::optional<QString> childText(const xmlNode *element, const char *name) {
    const xmlNode *child = firstChild(element, name);
    if (child == nullptr)
        return std::nullopt;
    // Gathers the text of the child and everything below it, in a buffer that must be released
    // with xmlFree. White space inside the value is kept as read.
    xmlChar *value = xmlNodeGetContent(child);
    QString text = QString::fromUtf8(reinterpret_cast<const char *>(value));
    xmlFree(value);
    return text;
}

// Record is any type with a static parse taking the element; a missing child yields nullopt
// without calling it.
template <typename Record>
std::optional<Record> childRecord(const xmlNode *element, const char *name) {
    const xmlNode *child = firstChild(element, name);
    if (child == nullptr)
        return std::nullopt;
    return Record::parse(child);
}

// The parent only supplies the document; the new element is not linked to it, so each caller must
// attach or free the result.
xmlNode *newElement(xmlNode *parent, const char *name) {
    return xmlNewDocNode(parent != nullptr ? parent->doc : nullptr, nullptr, BAD_CAST name, nullptr);
}

void setAttribute(xmlNode *element, const char *name, const std::optional<QString> &value) {
    if (value)
        xmlNewProp(element, BAD_CAST name, BAD_CAST value->toUtf8().constData());
}

// The text child variant of libxml2 escapes the value, so an ampersand in it stays literal text
// instead of starting an entity reference.
void addText(xmlNode *element, const char *name, const std::optional<QString> &value) {
    if (value)
        xmlNewTextChild(element, nullptr, BAD_CAST name, BAD_CAST value->toUtf8().constData());
}

// Links the element only after build returns. If build throws, nothing has been attached and the
// element being filled is still its creator's to free.
template <typename Record>
void addRecord(xmlNode *element, const std::optional<Record> &record) {
    if (record)
        xmlAddChild(element, record->build(element));
}

// The records' elements sit in the namespace that Signature declares.
void adoptNamespace(xmlNode *element, xmlNs *ns) {
    // Walks the given node and its following siblings, then their children, so it must be started
    // on the first child and not on Signature itself. In libxml2 a node with a null ns belongs to
    // no namespace, even beneath an element that declares a default one.
    for (xmlNode *node = element; node != nullptr; node = node->next) {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        if (node->ns == nullptr)
            xmlSetNs(node, ns);
        adoptNamespace(node->children, ns);
    }
}

} // namespace

// The tag pointer is kept, not copied, so it must outlive the record; the derived classes pass
// string literals.
AlgorithmElement::AlgorithmElement(const char *tag, const xmlNode *element)
    : tag_(tag), algorithm_(attribute(element, "Algorithm")) {}

xmlNode *AlgorithmElement::build(xmlNode *parent) const {
    xmlNode *element = newElement(parent, tag_);
    setAttribute(element, "Algorithm", algorithm_);
    return element;
}

// Keeps the Transform elements in document order, which is the order a verifier applies them in;
// other children are skipped.
Transforms Transforms::parse(const xmlNode *element) {
    Transforms record;
    for (const xmlNode *child = element->children; child != nullptr; child = child->next) {
        if (writtenNameIs(child, "Transform"))
            record.transform_.push_back(Transform::parse(child));
    }
    return record;
}

xmlNode *Transforms::build(xmlNode *parent) const {
    xmlNode *element = newElement(parent, "Transforms");
    for (const Transform &transform : transform_)
        xmlAddChild(element, transform.build(element));
    return element;
}

Reference Reference::parse(const xmlNode *element) {
    Reference record;
    record.uri_ = attribute(element, "URI");
    record.transforms_ = childRecord<Transforms>(element, "Transforms");
    record.digestMethod_ = childRecord<DigestMethod>(element, "DigestMethod");
    record.digestValue_ = childText(element, "DigestValue");
    return record;
}

// The children follow the sequence of the XML-DSig schema. Their order is also part of the signed
// bytes, since Reference lies inside SignedInfo: swapping DigestMethod and DigestValue would make
// an existing SignatureValue fail.
xmlNode *Reference::build(xmlNode *parent) const {
    xmlNode *element = newElement(parent, "Reference");
    setAttribute(element, "URI", uri_);
    addRecord(element, transforms_);
    addRecord(element, digestMethod_);
    addText(element, "DigestValue", digestValue_);
    return element;
}

SignedInfo SignedInfo::parse(const xmlNode *element) {
    SignedInfo record;
    record.canonicalizationMethod_ = childRecord<CanonicalizationMethod>(element, "CanonicalizationMethod");
    record.signatureMethod_ = childRecord<SignatureMethod>(element, "SignatureMethod");
    // One Reference is held, the first in document order.
    record.reference_ = childRecord<Reference>(element, "Reference");
    return record;
}

xmlNode *SignedInfo::build(xmlNode *parent) const {
    xmlNode *element = newElement(parent, "SignedInfo");
    addRecord(element, canonicalizationMethod_);
    addRecord(element, signatureMethod_);
    addRecord(element, reference_);
    return element;
}

X509Data X509Data::parse(const xmlNode *element) {
    X509Data record;
    record.x509Certificate_ = childText(element, "X509Certificate");
    return record;
}

xmlNode *X509Data::build(xmlNode *parent) const {
    xmlNode *element = newElement(parent, "X509Data");
    addText(element, "X509Certificate", x509Certificate_);
    return element;
}

KeyInfo KeyInfo::parse(const xmlNode *element) {
    KeyInfo record;
    record.x509Data_ = childRecord<X509Data>(element, "X509Data");
    return record;
}

xmlNode *KeyInfo::build(xmlNode *parent) const {
    // Checked before the element is created, so the exception leaves no node behind.
    if (!x509Data_)
        throw AppException(QStringLiteral("A assinatura não contém os dados do certificado (X509Data)."));
    xmlNode *element = newElement(parent, "KeyInfo");
    addRecord(element, x509Data_);
    return element;
}

Signature Signature::parse(const xmlNode *element) {
    // The search goes one level deep: a Signature nested further down is not found.
    const xmlNode *signature = writtenNameIs(element, "Signature") ? element : firstChild(element, "Signature");
    if (signature == nullptr)
        throw AppException(QStringLiteral("O elemento \"Signature\" não foi encontrado."));
    Signature record;
    record.signedInfo_ = childRecord<SignedInfo>(signature, "SignedInfo");
    record.signatureValue_ = childText(signature, "SignatureValue");
    record.keyInfo_ = childRecord<KeyInfo>(signature, "KeyInfo");
    return record;
}

xmlNode *Signature::build(xmlNode *parent) const {
    xmlNode *element = newElement(parent, "Signature");
    xmlNs *ns = xmlNewNs(element, BAD_CAST kDsigNamespace, nullptr);
    // Set before the children are added, because addText passes no namespace and libxml2 then
    // gives the new child that of its parent.
    xmlSetNs(element, ns);
    try {
        addRecord(element, signedInfo_);
        addText(element, "SignatureValue", signatureValue_);
        addRecord(element, keyInfo_);
    } catch (...) {
        // The half-built element is not linked anywhere yet; freeing it also frees the children
        // and the namespace declaration it already carries.
        xmlFreeNode(element);
        throw;
    }
    adoptNamespace(element->children, ns);
    return element;
}

} // namespace glavin
