#include "app/modules/estoque/submodules/nota_fiscal_compra/stores/nota_fiscal_compra_store.h"

#include "platform/observable/observable.h"

NotaFiscalCompraDto NotaFiscalCompraStore::toDto() const {
    NotaFiscalCompraDto n;
    n.fields = base.toBaseDtoFields();
    n.nomeFornecedor = nomeFornecedor.value();
    n.cpfCnpjFornecedor = cpfCnpjFornecedor.value();
    n.chaveAcesso = chaveAcesso.value();
    n.serie = serie.value();
    n.numero = numero.value();
    n.dataHoraEmissao = dataHoraEmissao.value();
    n.xmlCompactado = xml.value();
    n.situacao = situacao.value();
    n.valorTotal = valorTotal.value();
    n.manifestacaoRealizada = manifestacaoRealizada.value();
    return n;
}

QString NotaFiscalCompraStore::toString() const {
    return QStringLiteral("nomeFornecedor: %1\ncpfCnpjFornecedor: %2\nchaveAcesso: %3\nserie: %4\nnumero: %5\n"
                          "dataHoraEmissao: %6\nxml: %7\nsituacao: %8\nvalorTotal: %9\nmanifestacaoRealizada: %10")
        .arg(nomeFornecedor.value(), cpfCnpjFornecedor.value(), chaveAcesso.value())
        .arg(serie.value())
        .arg(numero.value())
        .arg(dateTimeToIso(dataHoraEmissao.value()),
             xml.value() ? QStringLiteral("%1 bytes").arg(xml.value()->size()) : QStringLiteral("null"),
             QString::fromStdString(enumTexto(situacao.value())))
        .arg(valorTotal.value())
        .arg(observable::valueText(manifestacaoRealizada.value()));
}

std::shared_ptr<NotaFiscalCompraStore> NotaFiscalCompraFactory::fromDto(const NotaFiscalCompraDto &dto) {
    auto s = std::make_shared<NotaFiscalCompraStore>();
    s->base = BaseStoreFields::fromBaseDtoFields(dto.fields);
    s->nomeFornecedor = dto.nomeFornecedor;
    s->cpfCnpjFornecedor = dto.cpfCnpjFornecedor;
    s->chaveAcesso = dto.chaveAcesso;
    s->serie = dto.serie;
    s->numero = dto.numero;
    s->dataHoraEmissao = dto.dataHoraEmissao;
    s->xml = dto.xmlCompactado;
    s->situacao = dto.situacao;
    s->valorTotal = dto.valorTotal;
    s->manifestacaoRealizada = dto.manifestacaoRealizada;
    return s;
}

NotaFiscalCompraSimpleDto NotaFiscalCompraSimpleStore::toDto() const {
    NotaFiscalCompraSimpleDto d;
    d.base = base.value().toBaseDtoFields();
    d.nomeFornecedor = nomeFornecedor.value();
    d.valorTotal = valorTotal.value();
    d.situacao = situacao.value();
    d.serie = serie.value();
    d.numero = numero.value();
    d.dataHoraEmissao = dataHoraEmissao.value();
    return d;
}

void NotaFiscalCompraSimpleStore::atualizarInstancia(const NotaFiscalCompraSimpleStore &o) {
    observable::Action batch;
    base = o.base.value();
    nomeFornecedor = o.nomeFornecedor.value();
    valorTotal = o.valorTotal.value();
    situacao = o.situacao.value();
    serie = o.serie.value();
    numero = o.numero.value();
    dataHoraEmissao = o.dataHoraEmissao.value();
}

QString NotaFiscalCompraSimpleStore::toString() const {
    return QStringLiteral("base: %1\nnomeFornecedor: %2\nvalorTotal: %3\nsituacao: %4\nserie: %5\nnumero: %6\ndataHoraEmissao: %7")
        .arg(base.value().toString(), nomeFornecedor.value())
        .arg(valorTotal.value())
        .arg(QString::fromStdString(enumTexto(situacao.value())))
        .arg(serie.value())
        .arg(numero.value())
        .arg(dateTimeToIso(dataHoraEmissao.value()));
}

std::shared_ptr<NotaFiscalCompraSimpleStore> NotaFiscalCompraSimpleStoreFactory::fromDto(const NotaFiscalCompraSimpleDto &dto) {
    auto s = std::make_shared<NotaFiscalCompraSimpleStore>();
    s->base = BaseStoreFields::fromBaseDtoFields(dto.base);
    s->nomeFornecedor = dto.nomeFornecedor;
    s->valorTotal = dto.valorTotal;
    s->situacao = dto.situacao;
    s->serie = dto.serie;
    s->numero = dto.numero;
    s->dataHoraEmissao = dto.dataHoraEmissao;
    return s;
}
