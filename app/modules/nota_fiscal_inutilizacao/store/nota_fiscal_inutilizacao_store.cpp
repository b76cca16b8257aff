#include "app/modules/nota_fiscal_inutilizacao/store/nota_fiscal_inutilizacao_store.h"

#include "app/shared/exceptions/app_exception.h"
#include "platform/observable/observable.h"

NotaFiscalInutilizacaoDto NotaFiscalInutilizacaoStore::toDto() const {
    if (!modelo.value()) throw AppException(QString::fromUtf8("Modelo não infomado."));
    NotaFiscalInutilizacaoDto d;
    d.fields = base;
    d.numeracaoInicial = numeracaoInicial.value();
    d.numeracaoFinal = numeracaoFinal.value();
    d.modelo = *modelo.value();
    d.serie = serie.value();
    d.justificativa = justificativa.value();
    d.dataInutilizacao = dataInutilizacao.value().value_or(QDateTime());
    d.dataRecebimento = dataRecebimento.value();
    d.autorizacao = autorizacao.value();
    d.dispositivo = idDispositivo.value();
    return d;
}

QString NotaFiscalInutilizacaoStore::toString() const {
    const auto m = modelo.value();
    const auto di = dataInutilizacao.value();
    const auto dr = dataRecebimento.value();
    return observable::Describe("NotaFiscalInutilizacaoStore")
        .field("numeracaoInicial", numeracaoInicial.value())
        .field("numeracaoFinal", numeracaoFinal.value())
        .field("modelo", m ? modeloDescricao(*m) : QString())
        .field("serie", serie.value())
        .field("justificativa", justificativa.value())
        .field("dataInutilizacao", di ? di->toString(Qt::ISODate) : QString())
        .field("dataRecebimento", dr ? dr->toString(Qt::ISODate) : QString())
        .field("autorizacao", autorizacao.value().has_value())
        .field("idDispositivo", idDispositivo.value().value_or(QString()))
        .text();
}

NotaFiscalInutilizacaoStorePtr NotaFiscalInutilizacaoStoreFactory::novo(const std::optional<QString> &idDispositivo) {
    auto s = std::make_shared<NotaFiscalInutilizacaoStore>();
    s->base = BaseDtoFields{};
    s->base.id = generateUuidV1();
    s->idDispositivo = idDispositivo;
    return s;
}

NotaFiscalInutilizacaoStorePtr NotaFiscalInutilizacaoStoreFactory::fromDto(const NotaFiscalInutilizacaoDto &d) {
    auto s = std::make_shared<NotaFiscalInutilizacaoStore>();
    s->base = d.fields;
    s->numeracaoInicial = d.numeracaoInicial;
    s->numeracaoFinal = d.numeracaoFinal;
    s->modelo = d.modelo;
    s->serie = d.serie;
    s->justificativa = d.justificativa;
    s->dataInutilizacao = d.dataInutilizacao;
    s->dataRecebimento = d.dataRecebimento;
    s->autorizacao = d.autorizacao;
    s->idDispositivo = d.dispositivo;
    return s;
}
