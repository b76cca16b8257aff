#include "app/modules/administrativo/sincronizacao/submodules/nota_fiscal_inutilizacao/nota_fiscal_inutilizacao_contract.h"

#include "app/modules/administrativo/sincronizacao/submodules/nota_fiscal/nota_fiscal_contract.h"

using namespace contrato;

NotaFiscalInutilizacaoContract::Json NotaFiscalInutilizacaoContract::toJson() const {
    Json j = base(campos(), idDispositivo);
    const NotaFiscalInutilizacaoDto *r = registro();
    const DadosEnvioNotaFiscal *envio = r && r->autorizacao ? &*r->autorizacao : nullptr;
    j["numeracaoInicial"] = se([](const NotaFiscalInutilizacaoDto &x) { return x.numeracaoInicial; });
    j["numeracaoFinal"] = se([](const NotaFiscalInutilizacaoDto &x) { return x.numeracaoFinal; });
    j["modelo"] = se([](const NotaFiscalInutilizacaoDto &x) { return modeloNumero(x.modelo); });
    j["serie"] = se([](const NotaFiscalInutilizacaoDto &x) { return x.serie; });
    j["justificativa"] = r ? texto(r->justificativa) : Json(nullptr);
    j["dataInutilizacao"] = r ? dataHora(r->dataInutilizacao) : Json(nullptr);
    j["dataRecebimento"] = dataHora(r ? r->dataRecebimento : std::nullopt);
    j["xmlEnviado"] = xml(envio ? envio->xmlEnviado : std::nullopt, "xmlEnviado");
    j["xmlRetornado"] = xml(envio ? envio->xmlRetornado : std::nullopt, "xmlRetornado");
    j["protocolo"] = protocolo(envio ? envio->protocolo : std::nullopt);
    return j;
}

void NotaFiscalInutilizacaoContract::fromJson(const Json &json) {
    Leitor l(json);
    NotaFiscalInutilizacaoDto r;
    // The model first: a range of an unknown model is refused by its value.
    const Json *codigo = l.valor("modelo");
    std::optional<EnumModelo> modelo;
    if (codigo) {
        if (!codigo->is_number_integer()) falhar("modelo", "inteiro esperado");
        const auto v = codigo->get<std::int64_t>();
        if (v == 55 || v == 65) modelo = modeloGetByValue(int(v));
    }
    if (!modelo)
        throw ConversaoException("Modelo \"" + (codigo ? codigo->dump() : std::string("null")) +
                                 "\" para a nota fiscal não reconhecido.");
    r.modelo = *modelo;
    r.fields = l.base();
    auto int32 = [&](const char *k) {
        const qlonglong v = l.inteiroObrigatorio(k);
        if (v < INT32_MIN || v > INT32_MAX) falhar(k, "inteiro fora do intervalo");
        return int(v);
    };
    r.numeracaoInicial = int32("numeracaoInicial");
    r.numeracaoFinal = int32("numeracaoFinal");
    r.serie = int32("serie");
    r.justificativa = l.textoObrigatorio("justificativa");
    r.dataInutilizacao = l.dataHora("dataInutilizacao").value_or(QDateTime());
    r.dataRecebimento = l.dataHora("dataRecebimento");
    DadosEnvioNotaFiscal envio;
    envio.xmlEnviado = xml(l, "xmlEnviado");
    envio.xmlRetornado = xml(l, "xmlRetornado");
    envio.protocolo = protocolo(l, "protocolo", false);
    if (envio.xmlEnviado || envio.xmlRetornado || envio.protocolo) r.autorizacao = envio;
    const QString dispositivo = l.idDispositivo();
    if (!dispositivo.isEmpty()) r.dispositivo = dispositivo;
    dto = r;
    idDispositivo = dispositivo;
}
