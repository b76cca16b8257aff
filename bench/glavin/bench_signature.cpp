// Signing an NFC-e of 50 items with an RSA-2048 certificate.
#include "libs/glavin/src/signature_helper.h"
#include "libs/glavin/src/xml_doc.h"

#include <benchmark/benchmark.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <QString>

namespace {

// Takes ownership of the BIO and frees it, so a caller must not use it afterwards.
QString pem(BIO *bio) {
    BUF_MEM *mem = nullptr;
    BIO_get_mem_ptr(bio, &mem);
    // The memory still belongs to the BIO and has no guaranteed terminator, so the text is copied
    // by length before BIO_free.
    QString text = QString::fromLatin1(mem->data, static_cast<qsizetype>(mem->length));
    BIO_free(bio);
    return text;
}

// A self-signed RSA-2048 certificate made in memory.
ostrel::Certificate makeCertificate() {
    // Key generation is slow and varies from run to run; it happens once, before the benchmark's
    // loop.
    EVP_PKEY *key = EVP_RSA_gen(2048);
    X509 *cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    // Valid from now for 365 days, or 31,536,000 seconds.
    X509_gmtime_adj(X509_getm_notAfter(cert), 365L * 24 * 3600);
    // The certificate takes its own reference to the key, so key is still released separately
    // below.
    X509_set_pubkey(cert, key);
    // This name belongs to the certificate and must not be freed here. The entry added to it
    // changes the certificate directly.
    X509_NAME *name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char *>("EMPRESA TESTE LTDA:12345678000195"), -1, -1, 0);
    // The issuer is a copy of the subject, which makes the certificate self-signed; the subject
    // must be complete by now.
    X509_set_issuer_name(cert, name);
    // Signing comes after every field is set, because the signature covers them all and a later
    // change would invalidate it.
    X509_sign(cert, key, EVP_sha256());
    BIO *certBio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(certBio, cert);
    BIO *keyBio = BIO_new(BIO_s_mem());
    // With no cipher and no password callback the private key is written unencrypted, so it can be
    // read back without a password.
    PEM_write_bio_PrivateKey(keyBio, key, nullptr, nullptr, 0, nullptr, nullptr);
    const QString certPem = pem(certBio);
    const QString keyPem = pem(keyBio);
    X509_free(cert);
    EVP_PKEY_free(key);
    return ostrel::Certificate({}, {}, QString("EMPRESA TESTE LTDA:12345678000195"), certPem, certPem, keyPem,
                               std::nullopt);
}

// Builds the note as one string with no whitespace between elements. The Id sits on infNFe, the
// element name given to the signer.
std::string nfce(int items) {
    std::string xml = "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
                      "<infNFe versao=\"4.00\" Id=\"NFe35261212345678000195650010000000011000000019\">"
                      "<ide><cUF>35</cUF><cNF>00000001</cNF><natOp>VENDA</natOp><mod>65</mod><serie>1</serie>"
                      "<nNF>1</nNF><dhEmi>2026-12-21T10:00:00-03:00</dhEmi><tpNF>1</tpNF><idDest>1</idDest>"
                      "<cMunFG>3550308</cMunFG><tpImp>4</tpImp><tpEmis>1</tpEmis><cDV>9</cDV><tpAmb>2</tpAmb>"
                      "<finNFe>1</finNFe><indFinal>1</indFinal><indPres>1</indPres><procEmi>0</procEmi>"
                      "<verProc>16.4.0</verProc></ide>"
                      "<emit><CNPJ>12345678000195</CNPJ><xNome>EMPRESA TESTE LTDA</xNome><enderEmit>"
                      "<xLgr>RUA DAS FLORES</xLgr><nro>100</nro><xBairro>CENTRO</xBairro><cMun>3550308</cMun>"
                      "<xMun>SAO PAULO</xMun><UF>SP</UF><CEP>01001000</CEP><cPais>1058</cPais></enderEmit>"
                      "<IE>123456789012</IE><CRT>1</CRT></emit>";
    // Items are numbered from 1. Each is 2 x 5.50 = 11.00, and the closing part has a fixed total
    // of 550.00, which agrees with the lines only when items is 50.
    for (int i = 1; i <= items; ++i) {
        const std::string n = std::to_string(i);
        xml += "<det nItem=\"" + n + "\"><prod><cProd>" + n + "</cProd><cEAN>SEM GTIN</cEAN>"
               "<xProd>PRODUTO DE TESTE NUMERO " + n + "</xProd><NCM>22030000</NCM><CFOP>5102</CFOP>"
               "<uCom>UN</uCom><qCom>2.0000</qCom><vUnCom>5.50</vUnCom><vProd>11.00</vProd>"
               "<cEANTrib>SEM GTIN</cEANTrib><uTrib>UN</uTrib><qTrib>2.0000</qTrib><vUnTrib>5.50</vUnTrib>"
               "<indTot>1</indTot></prod><imposto><ICMS><ICMSSN102><orig>0</orig><CSOSN>102</CSOSN>"
               "</ICMSSN102></ICMS><PIS><PISOutr><CST>99</CST><vBC>0.00</vBC><pPIS>0.00</pPIS><vPIS>0.00</vPIS>"
               "</PISOutr></PIS><COFINS><COFINSOutr><CST>99</CST><vBC>0.00</vBC><pCOFINS>0.00</pCOFINS>"
               "<vCOFINS>0.00</vCOFINS></COFINSOutr></COFINS></imposto></det>";
    }
    xml += "<total><ICMSTot><vBC>0.00</vBC><vICMS>0.00</vICMS><vProd>550.00</vProd><vNF>550.00</vNF></ICMSTot>"
           "</total><transp><modFrete>9</modFrete></transp><pag><detPag><tPag>01</tPag><vPag>550.00</vPag>"
           "</detPag></pag><infAdic><infCpl>Obrigado pela preferencia</infCpl></infAdic></infNFe></NFe>";
    return xml;
}

void SignNfce50Items(benchmark::State &state) {
    // The signer and the parsed note are made once, so generating the certificate, building the
    // XML and parsing it are not timed.
    const glavin::SignatureHelper signer("infNFe", makeCertificate(), true);
    const glavin::XmlDocPtr note = glavin::parseXml(nfce(50));
    for (auto _ : state) {
        // Each iteration signs a fresh deep copy, so the note never gathers signatures from
        // earlier rounds. The time reported includes this copy.
        glavin::XmlDocPtr copy(xmlCopyDoc(note.get(), 1)); // sign changes its tree
        glavin::XmlDocPtr signedNote = signer.sign(xmlDocGetRootElement(copy.get()));
        benchmark::DoNotOptimize(signedNote.get());
    }
}
BENCHMARK(SignNfce50Items)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
