/*
 * Round-trips XML signatures through the Signature model: text is parsed into libxml2 nodes,
 * Signature::parse reads them, build makes new nodes, and the written text or the nodes themselves
 * are compared. The root handed to parse may be the Signature itself or the element that holds it.
 * An element from build is not yet linked into a tree, so a case either adds it to the document or
 * frees it.
 */
#include "app/shared/exceptions/app_exception.h"
#include "libs/glavin/src/signature.h"
#include "libs/glavin/src/xml_doc.h"

#include <gtest/gtest.h>

using glavin::Signature;

namespace {

xmlNode *root(const glavin::XmlDocPtr &doc) { return xmlDocGetRootElement(doc.get()); }

// Built element written out; the caller's document receives it to be freed.
std::string built(const Signature &signature, xmlNode *parent) {
    xmlNode *element = signature.build(parent);
    // Each call leaves one more Signature under parent, so a later parse of the same document
    // would see it too.
    xmlAddChild(parent, element);
    return glavin::writeXml(element);
}

} // namespace

TEST(SignatureModel, ParseThenBuildKeepsWhatTheModelHolds) {
    // A stored signature with odd parts: no URI, an empty Transforms, a child of
    // SignedInfo and an Object the model does not know, spaces in the certificate.
    glavin::XmlDocPtr doc = glavin::parseXml(
        "<evento><infEvento/>"
        "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\" Id=\"sig1\"><SignedInfo>"
        "<CanonicalizationMethod Algorithm=\"c14n\"/><SignatureMethod Algorithm=\"rsa-sha1\"/>"
        "<Extra>x</Extra><Reference><Transforms/><DigestMethod Algorithm=\"sha1\"/>"
        "<DigestValue>ZGln</DigestValue></Reference></SignedInfo><SignatureValue>c2ln</SignatureValue>"
        "<KeyInfo><X509Data><X509Certificate>QUJD REVG R0hJ</X509Certificate></X509Data></KeyInfo>"
        "<Object>o</Object></Signature></evento>");
    // infEvento stands before the Signature, so the search has to pass over other children.
    const Signature signature = Signature::parse(root(doc));

    ASSERT_TRUE(signature.signedInfo() && signature.signedInfo()->reference());
    const glavin::Reference &reference = *signature.signedInfo()->reference();
    // An absent attribute reads as nullopt, not as empty text, so build can leave URI out again.
    EXPECT_EQ(reference.uri(), std::nullopt);
    ASSERT_TRUE(reference.transforms());
    // Present but empty differs from absent: build writes the element back.
    EXPECT_TRUE(reference.transforms()->transform().empty());
    EXPECT_EQ(signature.keyInfo()->x509Data()->x509Certificate(), QString("QUJD REVG R0hJ"));

    // The Id, Extra and Object are gone. Comparing the whole text also pins the order of the
    // elements.
    EXPECT_EQ(built(signature, root(doc)),
              "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
              "<CanonicalizationMethod Algorithm=\"c14n\"/><SignatureMethod Algorithm=\"rsa-sha1\"/>"
              "<Reference><Transforms/><DigestMethod Algorithm=\"sha1\"/><DigestValue>ZGln</DigestValue>"
              "</Reference></SignedInfo><SignatureValue>c2ln</SignatureValue>"
              "<KeyInfo><X509Data><X509Certificate>QUJD REVG R0hJ</X509Certificate></X509Data></KeyInfo>"
              "</Signature>");
}

TEST(SignatureModel, BuiltElementsSitInTheSignatureNamespace) {
    glavin::XmlDocPtr doc = glavin::parseXml(
        "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo/><SignatureValue>v</SignatureValue>"
        "<KeyInfo><X509Data><X509Certificate>c</X509Certificate></X509Data></KeyInfo></Signature>");
    xmlNode *element = Signature::parse(root(doc)).build(root(doc));
    // An element without a namespace would print the same text here, so the ns pointer itself is
    // checked.
    for (xmlNode *node = element->children; node != nullptr; node = node->next) {
        ASSERT_NE(node->ns, nullptr);
        EXPECT_STREQ(reinterpret_cast<const char *>(node->ns->href), "http://www.w3.org/2000/09/xmldsig#");
    }
    xmlFreeNode(element);
}

TEST(SignatureModel, Failures) {
    // A prefixed signature is not found from the parent.
    glavin::XmlDocPtr prefixed = glavin::parseXml(
        "<NFe><ds:Signature xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\"/></NFe>");
    // The prefix is bound to the usual namespace, so the prefix alone causes the failure.
    EXPECT_THROW(Signature::parse(root(prefixed)), AppException);

    // KeyInfo without X509Data cannot be written.
    glavin::XmlDocPtr noData = glavin::parseXml("<Signature><SignatureValue>v</SignatureValue><KeyInfo/></Signature>");
    // Parsing accepts the empty KeyInfo; only build refuses it.
    const Signature signature = Signature::parse(root(noData));
    EXPECT_THROW(signature.build(root(noData)), AppException);
}
