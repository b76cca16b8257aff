/*
 * Signs an element with an enveloped XML-DSig signature and places the same Signature in two
 * trees: the caller's and a compacted copy that is returned. The digest of the target goes into
 * SignedInfo, the canonical SignedInfo is signed with RSA, and the result fills SignatureValue, so
 * these steps cannot change places. Both digest and signature are taken from the compacted copy.
 * The caller's tree is touched in the last step, after every check and the signing have succeeded.
 */
#include "libs/glavin/src/signature_helper.h"

#include "app/shared/exceptions/app_exception.h"
#include "libs/glavin/src/c14n.h"
#include "libs/glavin/src/compact_xml.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <vector>

namespace glavin {
namespace {

constexpr const char *kDsigNamespace = "http://www.w3.org/2000/09/xmldsig#";
constexpr const char *kC14nAlgorithm = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
constexpr const char *kRsaSha1Algorithm = "http://www.w3.org/2000/09/xmldsig#rsa-sha1";
constexpr const char *kEnvelopedAlgorithm = "http://www.w3.org/2000/09/xmldsig#enveloped-signature";
constexpr const char *kSha1Algorithm = "http://www.w3.org/2000/09/xmldsig#sha1";

std::string base64(const unsigned char *data, size_t length) {
    // Every started group of 3 bytes becomes 4 characters: a 20-byte SHA-1 digest needs 4 * (22 /
    // 3) = 4 * 7 = 28. EVP_EncodeBlock also writes a closing NUL, which lands on the string's own
    // terminator.
    std::string out(4 * ((length + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char *>(out.data()), data, static_cast<int>(length));
    out.resize(static_cast<size_t>(written));
    return out;
}

std::string sha1Base64(const std::string &bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha1(), nullptr) != 1)
        throw AppException(QStringLiteral("Não foi possível calcular o resumo do XML para a assinatura."));
    return base64(digest, length);
}

// Calls EVP_DigestSign twice: with a null buffer it reports the largest signature size, and the
// second call signs and sets length to the bytes really written. The key is borrowed, not freed.
std::string rsaSha1Base64(EVP_PKEY *key, const std::string &bytes) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    size_t length = 0;
    bool ok = ctx && EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha1(), nullptr, key) == 1 &&
              EVP_DigestSign(ctx.get(), nullptr, &length, reinterpret_cast<const unsigned char *>(bytes.data()),
                             bytes.size()) == 1;
    std::vector<unsigned char> signature(length);
    ok = ok && EVP_DigestSign(ctx.get(), signature.data(), &length,
                              reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size()) == 1;
    // OpenSSL's error queue belongs to the thread; entries left here could be taken for the
    // failure of a later, unrelated OpenSSL call.
    ERR_clear_error();
    if (!ok)
        throw AppException(QStringLiteral("Não foi possível assinar o XML com o certificado."));
    return base64(signature.data(), length);
}

// Parent of the first descendant written exactly as name (no prefix).
xmlNode *parentOfUnprefixed(xmlNode *element, const QByteArray &name) {
    // Depth first, in document order. The starting element is not compared, which is why
    // placementParent tests it beforehand.
    for (xmlNode *child = element->children; child != nullptr; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        if (xmlStrEqual(child->name, BAD_CAST name.constData()) && (child->ns == nullptr || child->ns->prefix == nullptr))
            return element;
        if (xmlNode *found = parentOfUnprefixed(child, name))
            return found;
    }
    return nullptr;
}

// Where the Signature goes: the element itself when it is the signed one,
// otherwise the parent of the signed element (after its last sibling).
xmlNode *placementParent(xmlNode *element, const QByteArray &name) {
    // With infNFe as the tag, an NFe holding infNFe gets the Signature next to infNFe, while
    // infNFe passed directly gets it as its own last child.
    if (xmlStrEqual(element->name, BAD_CAST name.constData()))
        return element;
    return parentOfUnprefixed(element, name);
}

// The result is nullopt only when there is no Id attribute; sign then either throws or omits the
// URI, depending on requireId_.
std::optional<std::string> idOf(xmlNode *target) {
    for (xmlAttr *attr = target->properties; attr != nullptr; attr = attr->next) {
        if (xmlStrEqual(attr->name, BAD_CAST "Id")) {
            xmlChar *value = xmlNodeGetContent(reinterpret_cast<xmlNode *>(attr));
            std::string id = value ? reinterpret_cast<const char *>(value) : "";
            xmlFree(value);
            return id;
        }
    }
    return std::nullopt;
}

// Puts the namespace on each node as it is created, so no later pass over the tree is needed. The
// new node is already linked under parent.
xmlNode *child(xmlNode *parent, xmlNs *ns, const char *name, const char *text = nullptr) {
    if (text != nullptr)
        return xmlNewTextChild(parent, ns, BAD_CAST name, BAD_CAST text);
    return xmlNewChild(parent, ns, BAD_CAST name, nullptr);
}

xmlNode *methodChild(xmlNode *parent, xmlNs *ns, const char *name, const char *algorithm) {
    xmlNode *node = child(parent, ns, name);
    xmlNewProp(node, BAD_CAST "Algorithm", BAD_CAST algorithm);
    return node;
}

// The Signature element, with an empty SignatureValue still to be filled.
xmlNode *newSignature(xmlDoc *doc, const std::optional<std::string> &id, const std::string &digest,
                      const std::string &certificate) {
    // The new element belongs to doc but is not linked into it, so the caller must attach or free
    // it. SignedInfo has to stay the first child and SignatureValue the second:
    // canonicalSignedInfo and sign reach them by position.
    xmlNode *signature = xmlNewDocNode(doc, nullptr, BAD_CAST "Signature", nullptr);
    xmlNs *ns = xmlNewNs(signature, BAD_CAST kDsigNamespace, nullptr);
    xmlSetNs(signature, ns);

    xmlNode *signedInfo = child(signature, ns, "SignedInfo");
    methodChild(signedInfo, ns, "CanonicalizationMethod", kC14nAlgorithm);
    methodChild(signedInfo, ns, "SignatureMethod", kRsaSha1Algorithm);
    xmlNode *reference = child(signedInfo, ns, "Reference");
    // An Id of "NFe35" gives URI="#NFe35"; without an Id the attribute is left out altogether.
    if (id)
        xmlNewProp(reference, BAD_CAST "URI", BAD_CAST("#" + *id).c_str());
    xmlNode *transforms = child(reference, ns, "Transforms");
    // Transforms are applied in the order written: the Signature is taken out first, then the rest
    // is canonicalised. This must match how sign computes the digest.
    methodChild(transforms, ns, "Transform", kEnvelopedAlgorithm);
    methodChild(transforms, ns, "Transform", kC14nAlgorithm);
    methodChild(reference, ns, "DigestMethod", kSha1Algorithm);
    child(reference, ns, "DigestValue", digest.c_str());

    child(signature, ns, "SignatureValue");
    xmlNode *keyInfo = child(signature, ns, "KeyInfo");
    xmlNode *x509Data = child(keyInfo, ns, "X509Data");
    child(x509Data, ns, "X509Certificate", certificate.c_str());
    return signature;
}

// Base64 body of a PEM text as one line: no boundaries, spaces or line breaks.
QByteArray bareBase64(const std::optional<QString> &clean) {
    QByteArray out;
    // A missing text gives an empty array, which privateKey turns into its exception.
    if (!clean)
        return out;
    const QByteArray text = clean->toLatin1();
    out.reserve(text.size());
    for (char c : text) {
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
            out.push_back(c);
    }
    return out;
}

// Canonical SignedInfo of a Signature that is about to go under parent. The
// namespaces and xml: attributes in scope there are carried by a stand-in
// element, so the canonicaliser walks the Signature alone, not the whole note.
std::string canonicalSignedInfo(xmlNode *signature, xmlNode *parent) {
    XmlDocPtr doc(xmlNewDoc(BAD_CAST "1.0"));
    xmlNode *context = xmlNewDocNode(doc.get(), nullptr, BAD_CAST "context", nullptr);
    xmlDocSetRootElement(doc.get(), context);
    // The list is an array the caller frees, while the namespaces in it still belong to the tree;
    // it is null when none is in scope. Inclusive canonicalisation writes these declarations on
    // SignedInfo, so leaving one out would change the signed bytes.
    if (xmlNs **inScope = xmlGetNsList(parent->doc, parent)) {
        for (xmlNs **ns = inScope; *ns != nullptr; ++ns)
            xmlNewNs(context, (*ns)->href, (*ns)->prefix);
        xmlFree(inScope);
    }
    for (xmlNode *node = parent; node != nullptr && node->type == XML_ELEMENT_NODE; node = node->parent) {
        for (xmlAttr *attr = node->properties; attr != nullptr; attr = attr->next) {
            if (attr->ns == nullptr || !xmlStrEqual(attr->ns->href, XML_XML_NAMESPACE) ||
                xmlHasNsProp(context, attr->name, XML_XML_NAMESPACE) != nullptr)
                continue; // the nearest one counts
            xmlChar *value = xmlNodeGetContent(reinterpret_cast<xmlNode *>(attr));
            xmlSetNsProp(context, xmlSearchNsByHref(doc.get(), context, XML_XML_NAMESPACE), attr->name, value);
            xmlFree(value);
        }
    }
    xmlNode *copy = xmlDocCopyNode(signature, doc.get(), 1);
    xmlAddChild(context, copy);
    return C14N::canonicalSubtree(copy->children);
}

} // namespace

SignatureHelper::SignatureHelper(QString referenceTagName, ostrel::Certificate certificate, bool requireId)
    : referenceTagName_(std::move(referenceTagName)), certificate_(std::move(certificate)), requireId_(requireId) {}

// Decodes the key on the first call and keeps it in key_, which owns the returned pointer; callers
// must not free it. A failure is not remembered, so the next call tries again.
EVP_PKEY *SignatureHelper::privateKey() const {
    if (key_)
        return key_.get();
    const QByteArray der = QByteArray::fromBase64(bareBase64(certificate_.privateKeyCertBase64Clean()));
    // d2i_AutoPrivateKey moves the pointer it is given, so it gets a separate one and der keeps
    // its start.
    const auto *p = reinterpret_cast<const unsigned char *>(der.constData());
    EVP_PKEY *key = der.isEmpty() ? nullptr : d2i_AutoPrivateKey(nullptr, &p, der.size());
    ERR_clear_error();
    // Other key types are refused because the SignatureMethod written is always RSA-SHA1.
    if (key == nullptr || EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA) {
        EVP_PKEY_free(key);
        throw AppException(QStringLiteral("Não foi possível ler a chave privada do certificado."));
    }
    key_.reset(key, EVP_PKEY_free);
    return key;
}

XmlDocPtr SignatureHelper::sign(xmlNode *element) const {
    const QByteArray tag = referenceTagName_.toUtf8();

    // All the work happens on a compact copy, which is what is sent and what
    // the verifier will canonicalise.
    XmlDocPtr work(xmlNewDoc(BAD_CAST "1.0"));
    // Compacting must come before the digest: a text trimmed afterwards would no longer match the
    // DigestValue.
    xmlNode *root = xmlDocCopyNode(element, work.get(), 1);
    xmlDocSetRootElement(work.get(), root);
    compactInPlace(root);

    xmlNode *target = C14N::findByLocalName(root, referenceTagName_);
    if (target == nullptr)
        throw AppException(C14N::notFoundMessage(referenceTagName_));
    const std::optional<std::string> id = idOf(target);
    if (!id && requireId_)
        throw AppException(QStringLiteral("O atributo \"Id\" não foi encontrado."));
    // The place is looked up once in each tree, since nodes of the copy cannot serve as parents in
    // the caller's document. Both lookups precede any change.
    xmlNode *workParent = placementParent(root, tag);
    xmlNode *givenParent = placementParent(element, tag);
    if (workParent == nullptr || givenParent == nullptr)
        throw AppException(C14N::notFoundMessage(referenceTagName_));
    EVP_PKEY *key = privateKey();

    // Taken while no new Signature is in the tree, so even when it will sit inside the target the
    // digest covers what the enveloped transform leaves.
    const std::string digest = sha1Base64(C14N::canonicalSubtree(target));
    const QByteArray certificate = bareBase64(certificate_.rootCertBase64Clean());
    xmlNode *signature = newSignature(work.get(), id, digest, certificate.toStdString());
    std::string value;
    try {
        value = rsaSha1Base64(key, canonicalSignedInfo(signature, workParent));
    } catch (...) {
        // Until it is linked below, the Signature is not reached by freeing work, so it has to be
        // freed here.
        xmlFreeNode(signature);
        throw;
    }
    // Filling the value now does not disturb the signature, which covers SignedInfo alone.
    xmlNodeAddContent(signature->children->next, BAD_CAST value.c_str()); // SignatureValue

    xmlAddChild(workParent, signature);
    // A node can hang in one tree only, so the caller's document gets a deep copy of the finished
    // Signature.
    xmlAddChild(givenParent, xmlDocCopyNode(signature, element->doc, 1));
    // The copy is already compact: it is the tree its own text would parse to.
    return work;
}

} // namespace glavin
