#pragma once

#include <libxml/tree.h>

#include <QString>

#include <optional>
#include <vector>

// The XML-DSig Signature of a signed fiscal document, kept as records so that
// the document can be written again without signing it again. Records are
// made by parse (of the element) and written by build, which yields a new,
// unlinked element in the document of the given parent (the caller owns it).
namespace glavin {

// An element whose only field is its Algorithm attribute.
class AlgorithmElement {
public:
    const std::optional<QString> &algorithm() const { return algorithm_; }
    xmlNode *build(xmlNode *parent = nullptr) const;

protected:
    AlgorithmElement(const char *tag, const xmlNode *element);
    const char *tag_;
    std::optional<QString> algorithm_;
};

class Transform : public AlgorithmElement {
public:
    static Transform parse(const xmlNode *element) { return Transform(element); }
private:
    explicit Transform(const xmlNode *element) : AlgorithmElement("Transform", element) {}
};

class DigestMethod : public AlgorithmElement {
public:
    static DigestMethod parse(const xmlNode *element) { return DigestMethod(element); }
private:
    explicit DigestMethod(const xmlNode *element) : AlgorithmElement("DigestMethod", element) {}
};

class SignatureMethod : public AlgorithmElement {
public:
    static SignatureMethod parse(const xmlNode *element) { return SignatureMethod(element); }
private:
    explicit SignatureMethod(const xmlNode *element) : AlgorithmElement("SignatureMethod", element) {}
};

class CanonicalizationMethod : public AlgorithmElement {
public:
    static CanonicalizationMethod parse(const xmlNode *element) { return CanonicalizationMethod(element); }
private:
    explicit CanonicalizationMethod(const xmlNode *element) : AlgorithmElement("CanonicalizationMethod", element) {}
};

class Transforms {
public:
    static Transforms parse(const xmlNode *element);
    xmlNode *build(xmlNode *parent = nullptr) const;
    const std::vector<Transform> &transform() const { return transform_; }
private:
    std::vector<Transform> transform_;
};

class Reference {
public:
    static Reference parse(const xmlNode *element);
    xmlNode *build(xmlNode *parent = nullptr) const;
    const std::optional<QString> &uri() const { return uri_; }
    const std::optional<Transforms> &transforms() const { return transforms_; }
    const std::optional<DigestMethod> &digestMethod() const { return digestMethod_; }
    const std::optional<QString> &digestValue() const { return digestValue_; }
private:
    std::optional<QString> uri_;
    std::optional<Transforms> transforms_;
    std::optional<DigestMethod> digestMethod_;
    std::optional<QString> digestValue_;
};

class SignedInfo {
public:
    static SignedInfo parse(const xmlNode *element);
    xmlNode *build(xmlNode *parent = nullptr) const;
    const std::optional<CanonicalizationMethod> &canonicalizationMethod() const { return canonicalizationMethod_; }
    const std::optional<SignatureMethod> &signatureMethod() const { return signatureMethod_; }
    const std::optional<Reference> &reference() const { return reference_; }
private:
    std::optional<CanonicalizationMethod> canonicalizationMethod_;
    std::optional<SignatureMethod> signatureMethod_;
    std::optional<Reference> reference_;
};

class X509Data {
public:
    static X509Data parse(const xmlNode *element);
    xmlNode *build(xmlNode *parent = nullptr) const;
    const std::optional<QString> &x509Certificate() const { return x509Certificate_; }
private:
    std::optional<QString> x509Certificate_;
};

class KeyInfo {
public:
    static KeyInfo parse(const xmlNode *element);
    // Throws AppException without x509Data.
    xmlNode *build(xmlNode *parent = nullptr) const;
    const std::optional<X509Data> &x509Data() const { return x509Data_; }
private:
    std::optional<X509Data> x509Data_;
};

class Signature {
public:
    // element is the Signature itself or the signed element holding it as a
    // direct child (NFe, evento, inutNFe, menuFiscal). Throws AppException
    // when there is none.
    static Signature parse(const xmlNode *element);
    xmlNode *build(xmlNode *parent = nullptr) const;
    const std::optional<SignedInfo> &signedInfo() const { return signedInfo_; }
    const std::optional<QString> &signatureValue() const { return signatureValue_; }
    const std::optional<KeyInfo> &keyInfo() const { return keyInfo_; }
private:
    std::optional<SignedInfo> signedInfo_;
    std::optional<QString> signatureValue_;
    std::optional<KeyInfo> keyInfo_;
};

} // namespace glavin
