#include "app/modules/administrativo/sincronizacao/submodules/nota_fiscal/nota_fiscal_contract.h"

#include <QStringDecoder>

namespace contrato {

Json xml(const std::optional<QByteArray> &bytes, const char *chave) {
    if (!bytes) return nullptr;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texto = utf8.decode(*bytes);
    if (utf8.hasError()) falhar(chave, "XML que não é UTF-8");
    return texto.toStdString();
}

std::optional<QByteArray> xml(const Leitor &l, const char *chave) {
    const auto texto = l.texto(chave);
    if (!texto) return std::nullopt;
    return texto->toUtf8();
}

Json protocolo(const std::optional<qlonglong> &numero) {
    return numero ? Json(QString::number(*numero).toStdString()) : Json(nullptr);
}

std::optional<qlonglong> protocolo(const Leitor &l, const char *chave, bool textoNuloVazio) {
    const auto texto = l.texto(chave);
    if (!texto || (textoNuloVazio && *texto == QLatin1String("null"))) return std::nullopt;
    bool ok = false;
    const qlonglong numero = texto->toLongLong(&ok);
    if (!ok) falhar(chave, "protocolo que não é um número");
    return numero;
}

}  // namespace contrato

using namespace contrato;

namespace {
Json textoOuNulo(const QString &s) { return s.isNull() ? Json(nullptr) : texto(s); }
}  // namespace

NotaFiscalContract::Json NotaFiscalContract::toJson() const {
    Json j = base(campos(), idDispositivo);
    const NotaFiscalDto *r = registro();
    j["modelo"] = r ? texto(modeloTexto(r->modelo)) : Json(nullptr);
    j["ambienteProducao"] = se([](const NotaFiscalDto &x) { return x.ambienteProducao; });
    j["chaveAcesso"] = r ? textoOuNulo(r->chaveAcesso) : Json(nullptr);
    j["serie"] = se([](const NotaFiscalDto &x) { return x.serie; });
    j["numero"] = se([](const NotaFiscalDto &x) { return x.numero; });
    j["dataHoraEmissao"] = r ? dataHora(r->dataHoraEmissao) : Json(nullptr);
    j["cnf"] = r ? textoOuNulo(r->cnf) : Json(nullptr);
    j["valorTotal"] = r ? decimal(r->valorTotal) : Json(nullptr);
    j["xmlEnviadoAutorizacao"] = xml(r ? r->autorizacao.xmlEnviado : std::nullopt, "xmlEnviadoAutorizacao");
    j["xmlRetornadoAutorizacao"] = xml(r ? r->autorizacao.xmlRetornado : std::nullopt, "xmlRetornadoAutorizacao");
    j["protocoloAutorizacao"] = protocolo(r ? r->autorizacao.protocolo : std::nullopt);
    j["cMsg"] = r ? textoOuNulo(r->cMsg) : Json(nullptr);
    j["xMsg"] = r ? textoOuNulo(r->xMsg) : Json(nullptr);
    j["xmlEnviadoCancelamento"] = xml(r ? r->cancelamento.xmlEnviado : std::nullopt, "xmlEnviadoCancelamento");
    j["xmlRetornadoCancelamento"] = xml(r ? r->cancelamento.xmlRetornado : std::nullopt, "xmlRetornadoCancelamento");
    j["protocoloCancelamento"] = protocolo(r ? r->cancelamento.protocolo : std::nullopt);
    j["situacao"] = r && r->situacao ? Json(enumValor(*r->situacao)) : Json(nullptr);
    j["offline"] = se([](const NotaFiscalDto &x) { return x.offline; });
    j["pendente"] = se([](const NotaFiscalDto &x) { return x.pendente; });
    j["arquivada"] = se([](const NotaFiscalDto &x) { return x.arquivada; });
    j["idNotaFiscalSubstituta"] = texto(r ? r->idNotaFiscalSubstituta : std::nullopt);
    j["idNotaFiscalReferenciada"] = texto(r ? r->idNotaFiscalReferenciada : std::nullopt);
    j["nRec"] = texto(r ? r->nRec : std::nullopt);
    return j;
}

void NotaFiscalContract::fromJson(const Json &json) {
    Leitor l(json);
    NotaFiscalDto r;
    r.fields = l.base();
    if (const auto codigo = l.texto("modelo")) {
        const auto modelo = modeloGetByModelo(*codigo);
        if (!modelo) falhar("modelo", "modelo de nota fiscal desconhecido");
        r.modelo = *modelo;
    } else {
        r.modelo = EnumModelo::NFCe;
    }
    r.ambienteProducao = l.booleanoObrigatorio("ambienteProducao");
    r.chaveAcesso = l.textoObrigatorio("chaveAcesso");
    auto int32 = [&](const char *k) {
        const qlonglong v = l.inteiroObrigatorio(k);
        if (v < INT32_MIN || v > INT32_MAX) falhar(k, "inteiro fora do intervalo");
        return int(v);
    };
    r.serie = int32("serie");
    r.numero = int32("numero");
    r.dataHoraEmissao = l.dataHora("dataHoraEmissao").value_or(QDateTime());
    r.valorTotal = l.decimalObrigatorio("valorTotal");
    r.cnf = l.textoObrigatorio("cnf");
    r.autorizacao.xmlEnviado = xml(l, "xmlEnviadoAutorizacao");
    r.autorizacao.xmlRetornado = xml(l, "xmlRetornadoAutorizacao");
    r.autorizacao.protocolo = protocolo(l, "protocoloAutorizacao", true);
    r.cMsg = l.texto("cMsg").value_or(QString());
    r.xMsg = l.texto("xMsg").value_or(QString());
    r.cancelamento.xmlEnviado = xml(l, "xmlEnviadoCancelamento");
    r.cancelamento.xmlRetornado = xml(l, "xmlRetornadoCancelamento");
    r.cancelamento.protocolo = protocolo(l, "protocoloCancelamento", true);
    std::optional<int> situacao;
    if (auto c = l.inteiro("situacao"); c && *c >= INT32_MIN && *c <= INT32_MAX) situacao = int(*c);
    r.situacao = enumGetByValue<EnumSituacaoNotaFiscal>(situacao);
    r.offline = l.booleanoObrigatorio("offline");
    r.pendente = l.booleanoObrigatorio("pendente");
    r.arquivada = l.booleanoObrigatorio("arquivada");
    r.dispositivo = l.idDispositivo();
    r.idNotaFiscalSubstituta = l.texto("idNotaFiscalSubstituta");
    r.idNotaFiscalReferenciada = l.texto("idNotaFiscalReferenciada");
    r.nRec = l.texto("nRec");
    dto = r;
    idDispositivo = r.dispositivo;
}
