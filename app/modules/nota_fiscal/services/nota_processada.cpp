/*
 * Rebuilds a processed note from the two XML texts kept of an authorisation exchange. nfeEnviada
 * takes the note out of the text sent, protocolo takes the protocol out of the text returned, and
 * nfeProc joins the pair. nomeArquivo stands apart and shares no state with them.
 */
#include "app/modules/nota_fiscal/services/nota_processada.h"

#include "app/shared/exceptions/app_exception.h"
#include "libs/tessaly/src/nfe_builder/nfe_proc/nfe_proc.h"

#include <QRegularExpression>

namespace nota_processada {

using namespace tessaly;

QString nomeArquivo(const QString &chaveAcesso, const QString &sufixo) {
    static const QRegularExpression chave(QStringLiteral("^[0-9]{44}$"));
    if (!chave.match(chaveAcesso).hasMatch()) throw AppException(QStringLiteral("Chave de acesso inválida."));
    return chaveAcesso + sufixo + QStringLiteral(".xml");
}

NFe nfeEnviada(const std::optional<QByteArray> &xmlEnviado) {
    // An absent XML goes to the parser as empty bytes; there is no separate check for it here.
    const xml::Document doc = xml::parse(xmlEnviado.value_or(QByteArray()));
    const EnviNFe envi = EnviNFe::parse(xml::root(doc));
    if (envi.nfe.empty()) throw AppException(QStringLiteral("A nota fiscal enviada não foi encontrada no XML."));
    // Only the first note counts; a batch with more would lose the rest here.
    return envi.nfe.front();
}

ProtNFe protocolo(const std::optional<QByteArray> &xmlRetornado) {
    const xml::Document doc = xml::parse(xmlRetornado.value_or(QByteArray()));
    const RetEnviNFe ret = RetEnviNFe::parse(xml::root(doc));
    if (!ret.protNFe) throw AppException(QStringLiteral("ProtNFe não informada."));
    return *ret.protNFe;
}

QByteArray nfeProc(const NFe &nfe, const ProtNFe &protNFe) {
    const xml::Node proc = NFeProc(QStringLiteral("4.00"), nfe, protNFe).build();
    return xml::toBytes(proc.get());
}

}  // namespace nota_processada
