/*
 * Produces the signed XML wrapper of a fiscal-menu file. The build method makes an unsigned
 * document, hands its root to the signer, checks that a Signature came back, restores the CDATA
 * and returns a detached copy. Several libxml2 trees take part, each with its own owner, so nodes
 * are copied between them instead of moved.
 */
#include "libs/tessaly/src/nfe_builder/paf_nfce/menu_fiscal/menu_fiscal.h"

#include "app/shared/exceptions/app_exception.h"

namespace tessaly {

MenuFiscal::MenuFiscal(QString arquivo_, QString nroArquivo_, QDateTime dataHoraGeracao_, QString arqBD_, QString arqSist_,
                       glavin::SignatureHelper signer)
    : arquivo(std::move(arquivo_)), nroArquivo(std::move(nroArquivo_)), dataHoraGeracao(std::move(dataHoraGeracao_)),
      arqBD(std::move(arqBD_)), arqSist(std::move(arqSist_)), signer_(std::move(signer)) {}

// The parts have no separators or padding, so the text cannot be read back to a single date: 1
// November and 11 January 2024 both give "1112024".
QString MenuFiscal::data(const QDate &d) { return QString::number(d.day()) + QString::number(d.month()) + QString::number(d.year()); }

// Padded, unlike the date: 9:05:07 gives "090507".
QString MenuFiscal::hora(const QTime &t) { return t.toString(QStringLiteral("HHmmss")); }

xml::Node MenuFiscal::build() const {
    // A document of its own: the signer works on the element in its tree.
    xml::Document doc(xmlNewDoc(BAD_CAST "1.0"));
    xmlNode *root = xmlNewDocNode(doc.get(), nullptr, BAD_CAST "menuFiscal", nullptr);
    xmlDocSetRootElement(doc.get(), root);
    // A null prefix makes this the default namespace. The call only declares it on the root;
    // xmlSetNs is what puts the root in it.
    xmlNs *ns = xmlNewNs(root, BAD_CAST kMenuFiscalNamespace, nullptr);
    xmlSetNs(root, ns);

    xml::Node arquivoNode = xml::element("arquivo");
    xml::setAttribute(arquivoNode.get(), "nroArquivo", nroArquivo);
    xml::setAttribute(arquivoNode.get(), "data", data(dataHoraGeracao.date()));
    xml::setAttribute(arquivoNode.get(), "hora", hora(dataHoraGeracao.time()));
    xml::setAttribute(arquivoNode.get(), "arqBD", arqBD);
    xml::setAttribute(arquivoNode.get(), "arqSist", arqSist);
    // Encoded once and used twice, so the CDATA restored after signing has the same bytes that
    // were signed. The text becomes UTF-8 first: "ç" is two bytes and gives "w6c=".
    const QByteArray base64 = arquivo.toUtf8().toBase64();
    xmlAddChild(arquivoNode.get(), xmlNewCDataBlock(nullptr, BAD_CAST base64.constData(), static_cast<int>(base64.size())));
    // A deep copy, because arquivoNode stays owned by its xml::Node and the document frees
    // whatever is added to it; sharing one node would free it twice.
    xmlNode *copia = xmlDocCopyNode(arquivoNode.get(), doc.get(), 1);
    xmlAddChild(root, copia);
    // Adding a child does not give it the parent's namespace, so it is set explicitly before
    // signing.
    xmlSetNs(copia, ns);

    const glavin::XmlDocPtr assinado = signer_.sign(root);
    xmlNode *raiz = xmlDocGetRootElement(assinado.get());
    if (raiz == nullptr || xml::firstChild(raiz, "Signature") == nullptr)
        throw AppException(QStringLiteral("Não foi possível gerar a assinatura."));
    // The signer writes CDATA as plain text, as the canonical form does; the
    // file carries its Base64 in CDATA again, which leaves the digest as it is.
    if (xmlNode *arquivoAssinado = xml::firstChild(raiz, "arquivo")) {
        // Takes the first child until none is left. Unlinking must come before freeing, since
        // xmlFreeNode does not repair the parent's child pointer.
        while (arquivoAssinado->children) {
            xmlNode *filho = arquivoAssinado->children;
            xmlUnlinkNode(filho);
            xmlFreeNode(filho);
        }
        xmlAddChild(arquivoAssinado,
                    xmlNewCDataBlock(assinado.get(), BAD_CAST base64.constData(), static_cast<int>(base64.size())));
    }
    // The signed document is freed on return, so the caller gets a deep copy that belongs to no
    // document.
    return xml::Node(xmlDocCopyNode(raiz, nullptr, 1));
}

}  // namespace tessaly
