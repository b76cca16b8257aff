/*
 * Builds the XML a test feeds to the purchase-invoice code: whole signed notes, summaries of notes
 * and events, and the distribution answer that carries them. documentoAssinado() edits a template
 * as Nota asks, wraps it in nfeProc and signs it; docZip() packs any of these documents and
 * retorno() encloses the packed ones. Signing and checking meet in the work folder:
 * verificarAssinatura() needs the cert.pem that documentoAssinado() leaves there, so signing comes
 * first and both get the same folder. The openssl and xmlsec1 programs must be installed.
 */
#pragma once

// A supplier's authorised note as another system writes it: indented, with
// groups the fiscal model does not know (a tax-reform IBSCBS group, obsItem,
// a purchase group), "-" in xCpl and line breaks in infCpl, inside its
// nfeProc and signed by xmlsec1 with a test key of the supplier.
#include "libs/tessaly/src/shared/gzip_utils.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <string>

namespace nota_compra {

struct Saida {
    // Nonzero until a program has ended, so a caller can treat anything other than 0 as failure.
    int codigo = -1;
    QByteArray out, err;
};

inline Saida executar(const QString &programa, const QStringList &args) {
    QProcess p;
    // The arguments go as a list and through no shell, so paths with spaces need no quoting.
    p.start(programa, args);
    p.waitForFinished(60000);
    // A program that crashes has no exit code of its own and is reported as -1.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(), p.readAllStandardError()};
}

inline QByteArray ler(const QString &path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

inline void gravar(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    // Truncate matters because work files are reused: a shorter text would otherwise keep the tail
    // of the longer one. The QFile closes on return, so the bytes are on disk before the next
    // program reads them.
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

struct Nota {
    Nota() = default;
    Nota(QString c) : chave(std::move(c)) {}  // NOLINT: a key alone names the note
    // 44 digits; its series and number become the note's.
    QString chave = QStringLiteral("35240411222333000181550010000987651102030400");
    // The default equals the template's own value, so it leaves the note as it is.
    QString tpNF = QStringLiteral("1");
    // The supplier is a person: emit/CPF in place of emit/CNPJ.
    std::optional<QString> cpfEmitente;
    // Other items: each det replaced by the given text (nItem 1..n).
    std::vector<QString> itens;
    // Other texts of the note (before it is signed): every first text replaced by its second.
    std::vector<std::pair<QString, QString>> trocas;
};

// Keys of the fake supplier's notes: CNPJ 11222333000181, series 1, the number given.
inline QString chave(int numero, const QString &cnpj = QStringLiteral("11222333000181")) {
    // 4 + 2 + 14 + 5 + 9 + 10 digits make the 44 of a key. The number sits at positions 25 to 33,
    // where documentoAssinado() reads it back: 98765 becomes 000098765. rightJustified pads but
    // does not cut, so numero may have at most nine digits and cnpj must have exactly fourteen.
    // The tail is fixed, so keys differ only in those two arguments.
    return QStringLiteral("3524") + QStringLiteral("04") + cnpj + QStringLiteral("55001") +
           QString::number(numero).rightJustified(9, u'0') + QStringLiteral("1102030400").left(10);
}

// One det of a line: code, GTIN (or "SEM GTIN"), units, quantities and line values.
inline QString det(int nItem, const QString &cProd, const QString &ean, const QString &uCom, const QString &qCom,
                   const QString &uTrib, const QString &qTrib, const QString &vProd, const QString &xProd = QStringLiteral("PRODUTO")) {
    // The first arg() fills %1, and the second takes its eight texts in a single pass for %2 to
    // %9, so a percent sign inside a product name is not expanded again. The ninth marker is xProd
    // although it appears early in the text, and %3 is used twice, for cEAN and cEANTrib. Unit
    // prices stay at 1.00 whatever the quantities and vProd are. The texts are inserted unescaped,
    // so they must already be valid XML.
    return QStringLiteral(
               "<det nItem=\"%1\">\n      <prod>\n        <cProd>%2</cProd>\n        <cEAN>%3</cEAN>\n        <xProd>%9</xProd>\n"
               "        <NCM>22021000</NCM>\n        <CFOP>5102</CFOP>\n        <uCom>%4</uCom>\n        <qCom>%5</qCom>\n"
               "        <vUnCom>1.00</vUnCom>\n        <vProd>%8</vProd>\n        <cEANTrib>%3</cEANTrib>\n        <uTrib>%6</uTrib>\n"
               "        <qTrib>%7</qTrib>\n        <vUnTrib>1.00</vUnTrib>\n        <indTot>1</indTot>\n      </prod>\n"
               "      <imposto>\n        <ICMS>\n          <ICMS00>\n            <orig>0</orig>\n            <CST>00</CST>\n"
               "            <modBC>3</modBC>\n            <vBC>0.00</vBC>\n            <pICMS>0.00</pICMS>\n            <vICMS>0.00</vICMS>\n"
               "          </ICMS00>\n        </ICMS>\n        <IBSCBS>\n          <CST>000</CST>\n        </IBSCBS>\n      </imposto>\n"
               "      <obsItem>\n        <obsCont xCampo=\"lote\">\n          <xTexto>L1</xTexto>\n        </obsCont>\n      </obsItem>\n    </det>")
        .arg(nItem)
        .arg(cProd, ean, uCom, qCom, uTrib, qTrib, vProd, xProd);
}

// A distribution answer with the given documents (already docZip elements).
inline std::string retorno(const std::string &cStat, const std::string &xMotivo, int ultNSU, int maxNSU,
                           const std::string &documentos = {}) {
    // NSU values are written with 15 digits: 7 becomes 000000000000007.
    auto n = [](int v) { return QString::number(v).rightJustified(15, u'0').toStdString(); };
    // With no documents the loteDistDFeInt element is left out altogether rather than written
    // empty. Several documents are passed as one string of docZip() results joined together.
    return R"(<retDistDFeInt xmlns="http://www.portalfiscal.inf.br/nfe" versao="1.01"><tpAmb>2</tpAmb><verAplic>1.4.0</verAplic><cStat>)" +
           cStat + "</cStat><xMotivo>" + xMotivo + "</xMotivo><dhResp>2026-12-28T10:00:00-03:00</dhResp><ultNSU>" + n(ultNSU) +
           "</ultNSU><maxNSU>" + n(maxNSU) + "</maxNSU>" +
           (documentos.empty() ? std::string() : "<loteDistDFeInt>" + documentos + "</loteDistDFeInt>") + "</retDistDFeInt>";
}
inline std::string docZip(int nsu, const std::string &schema, const QByteArray &documento) {
    // Compressed first and then put in base64, so a reader has to undo the two in the opposite
    // order.
    return "<docZip NSU=\"" + QString::number(nsu).rightJustified(15, u'0').toStdString() + "\" schema=\"" + schema + "\">" +
           tessaly::GZipUtils::gzip(documento).toBase64().toStdString() + "</docZip>";
}

// A summary of a note and of one of its events, as the distribution answer carries them.
inline QByteArray resNFe(const QString &chave, const QString &tpNF = QStringLiteral("1"),
                         const QString &emitente = QStringLiteral("<CNPJ>11222333000181</CNPJ>")) {
    // emitente is a whole element and not just a number, so a test can pass a CPF element for a
    // supplier who is a person.
    return (QStringLiteral("<resNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><chNFe>") + chave +
            QStringLiteral("</chNFe>") + emitente +
            QStringLiteral("<xNome>DISTRIBUIDORA DE BEBIDAS EXEMPLO LTDA</xNome><IE>1</IE><dhEmi>2026-12-20T09:30:00-03:00</dhEmi>"
                           "<tpNF>") +
            tpNF +
            QStringLiteral("</tpNF><vNF>1520.75</vNF><digVal>ZGln</digVal><dhRecbto>2026-12-20T09:31:00-03:00</dhRecbto>"
                           "<nProt>141260000000321</nProt><cSitNFe>1</cSitNFe></resNFe>"))
        .toUtf8();
}
inline QByteArray resEvento(const QString &chave, const QString &tpEvento) {
    // Only the key and the event type vary; the description, sequence number and protocol stay the
    // same for whatever type is given.
    return (QStringLiteral("<resEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><cOrgao>41</cOrgao>"
                           "<CNPJ>11222333000181</CNPJ><chNFe>") +
            chave + QStringLiteral("</chNFe><dhEvento>2026-12-20T11:00:00-03:00</dhEvento><tpEvento>") + tpEvento +
            QStringLiteral("</tpEvento><nSeqEvento>1</nSeqEvento><xEvento>Cancelamento</xEvento>"
                           "<dhRecbto>2026-12-20T11:00:01-03:00</dhRecbto><nProt>141260000000322</nProt></resEvento>"))
        .toUtf8();
}

// The signed nfeProc text; key, certificate and work files go to `pasta`.
inline QByteArray documentoAssinado(const QString &pasta, const Nota &nota = {}) {
    const QDir dir(pasta);
    // The macro is joined to the path at compile time, so the build must define it as a string
    // literal.
    QString nfe = QString::fromUtf8(ler(QStringLiteral(ZANTREL_SOURCE_DIR "/tests/tessaly/fixtures/nfe_fornecedor.xml")));
    // An XML declaration may stand only at the very start of a document, and this text is about to
    // be placed inside nfeProc.
    nfe.remove(QRegularExpression(QStringLiteral("^<\\?xml[^>]*\\?>\\s*")));
    // From here the template's old signature is emptied: xmlsec1 fills in blank DigestValue,
    // SignatureValue and X509Data elements when it signs, so they must exist but hold nothing.
    nfe.replace(QRegularExpression(QStringLiteral("<DigestValue>[^<]*</DigestValue>")), QStringLiteral("<DigestValue/>"));
    nfe.replace(QRegularExpression(QStringLiteral("<SignatureValue>[^<]*</SignatureValue>")), QStringLiteral("<SignatureValue/>"));
    // KeyInfo spans several lines, and without DotMatchesEverythingOption the dot would stop at
    // the first line break and nothing would match.
    nfe.replace(QRegularExpression(QStringLiteral("<KeyInfo>.*</KeyInfo>"), QRegularExpression::DotMatchesEverythingOption),
                QStringLiteral("<KeyInfo><X509Data/></KeyInfo>"));
    // Replaces every occurrence, so all the places that repeat the key stay in step.
    nfe.replace(QStringLiteral("35240411222333000181550010000987651102030400"), nota.chave);
    // toInt() drops the leading zeros: a key made by chave(12) holds 000000012 and gives nNF 12.
    // This looks for the template's own number, so it works only while the template has 98765.
    nfe.replace(QStringLiteral("<nNF>98765</nNF>"), QStringLiteral("<nNF>%1</nNF>").arg(nota.chave.mid(25, 9).toInt()));
    nfe.replace(QStringLiteral("<tpNF>1</tpNF>"), QStringLiteral("<tpNF>%1</tpNF>").arg(nota.tpNF));
    // The line break and the indentation before xNome are part of the match, which ties it to the
    // CNPJ directly followed by the name. Reindenting the template would make this replacement
    // silently do nothing.
    if (nota.cpfEmitente)
        nfe.replace(QStringLiteral("<CNPJ>11222333000181</CNPJ>\n      <xNome>"),
                    QStringLiteral("<CPF>%1</CPF>\n      <xNome>").arg(*nota.cpfEmitente));
    nfe.replace(QStringLiteral("<xCpl>CONJ 101</xCpl>"), QStringLiteral("<xCpl>-</xCpl>"));
    nfe.replace(QStringLiteral("<infCpl>PEDIDO 4455; VENDEDOR 12</infCpl>"),
                QStringLiteral("<infCpl>PEDIDO 4455;\n VENDEDOR 12\n\tENTREGA - MANHA</infCpl>"));
    // Placed just before infRespTec because the NF-e layout fixes the order of the groups, and
    // compra precedes it.
    nfe.replace(QStringLiteral("<infRespTec>"), QStringLiteral("<compra>\n      <xPed>PED-77</xPed>\n    </compra>\n    <infRespTec>"));
    if (!nota.itens.empty()) {
        // Everything from the first det to the end of the last one is swapped as a block; the 6 is
        // the length of "</det>". With itens empty the template's items remain.
        const qsizetype inicio = nfe.indexOf(QStringLiteral("<det nItem=\"1\">"));
        const qsizetype fim = nfe.lastIndexOf(QStringLiteral("</det>")) + 6;
        QStringList itens;
        for (const QString &i : nota.itens) itens << i;
        nfe.replace(inicio, fim - inicio, itens.join(QStringLiteral("\n    ")));
    }
    // Applied in order and after all the edits above, so a pair can match text they produced, and
    // a later pair sees the result of an earlier one. It reaches only the note, not the protocol
    // added next.
    for (const auto &[de, para] : nota.trocas) nfe.replace(de, para);
    // arg() binds to the last literal alone, so percent signs in the note's text are left
    // untouched. The protocol lies outside infNFe, the element that is signed, and repeats the
    // note's key.
    const QString proc = QStringLiteral(
                             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">\n") +
                         nfe +
                         QStringLiteral("\n<protNFe versao=\"4.00\">\n  <infProt>\n    <tpAmb>1</tpAmb>\n"
                                        "    <verAplic>SP_NFE_PL009</verAplic>\n    <chNFe>%1</chNFe>\n"
                                        "    <dhRecbto>2024-04-15T09:31:02-03:00</dhRecbto>\n"
                                        "    <nProt>135240000000001</nProt>\n    <digVal>x</digVal>\n"
                                        "    <cStat>100</cStat>\n    <xMotivo>Autorizado o uso da NF-e</xMotivo>\n"
                                        "  </infProt>\n</protNFe>\n</nfeProc>\n")
                             .arg(nota.chave);
    gravar(dir.filePath(QStringLiteral("modelo.xml")), proc.toUtf8());
    // Key and certificate are made once per folder, so notes signed there share them and an
    // earlier note can still be verified after a later one. With -nodes the key has no password,
    // and xmlsec1 can run without asking for one.
    if (!QFile::exists(dir.filePath(QStringLiteral("cert.pem"))))
        executar(QStringLiteral("openssl"), {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                                             "/CN=FORNECEDOR TESTE", "-keyout", dir.filePath("chave.pem"), "-out",
                                             dir.filePath("cert.pem")});
    // The certificate after the comma is loaded with the key, so that xmlsec1 can write it into
    // X509Data. --id-attr declares Id on infNFe as an XML ID; with no DTD to say so, the
    // signature's reference to the note could not be resolved.
    const Saida r = executar(QStringLiteral("xmlsec1"),
                             {"--sign", "--privkey-pem", dir.filePath("chave.pem") + "," + dir.filePath("cert.pem"), "--id-attr:Id",
                              "infNFe", "--output", dir.filePath("assinado.xml"), dir.filePath("modelo.xml")});
    // A failed signing gives an empty array, which a test can check before using the document.
    if (r.codigo != 0) return {};
    return ler(dir.filePath(QStringLiteral("assinado.xml")));
}

// xmlsec1's verdict on a stored document, with the supplier's test certificate.
inline Saida verificarAssinatura(const QString &pasta, const QByteArray &documento) {
    const QDir dir(pasta);
    // The bytes are written exactly as received: even a changed space or line break inside infNFe
    // would alter the digest and make the check fail. A separate file name keeps the signed
    // original in place.
    gravar(dir.filePath(QStringLiteral("verificar.xml")), documento);
    // The certificate is self-signed, so it has to be named as trusted itself. The id attribute is
    // declared as in the signing, and codigo 0 means that the signature holds.
    return executar(QStringLiteral("xmlsec1"), {"--verify", "--trusted-pem", dir.filePath("cert.pem"), "--id-attr:Id", "infNFe",
                                                dir.filePath("verificar.xml")});
}

}  // namespace nota_compra
