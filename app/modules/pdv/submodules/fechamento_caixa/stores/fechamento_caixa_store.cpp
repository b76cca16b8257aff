/*
 * Converts a till between its plain DTO and its observable store, and derives figures from the
 * totals per payment kind. A DTO enters through the static fromDto, which builds one child store
 * per total; toDto walks the same children back, so edits made to them reach the result. The sums
 * are recomputed from the children at each call, with nothing cached.
 */
#include "app/modules/pdv/submodules/fechamento_caixa/stores/fechamento_caixa_store.h"

#include "app/shared/exceptions/app_exception.h"

std::shared_ptr<FechamentoCaixaFormaPagamentoStore> FechamentoCaixaFormaPagamentoStore::fromDto(
    const FechamentoCaixaFormaPagamentoDto &dto) {
    return std::make_shared<FechamentoCaixaFormaPagamentoStore>(BaseStoreFields::fromBaseDtoFields(dto.fields), dto.formaPagamento,
                                                                dto.valor, dto.idDispositivo);
}

FechamentoCaixaFormaPagamentoDto FechamentoCaixaFormaPagamentoStore::toDto() const {
    FechamentoCaixaFormaPagamentoDto dto;
    dto.fields = base.toBaseDtoFields();
    dto.formaPagamento = formaPagamento;
    dto.valor = valor.value();
    dto.idDispositivo = idDispositivo.value();
    return dto;
}

QString FechamentoCaixaFormaPagamentoStore::toString() const {
    return QStringLiteral("FechamentoCaixaFormaPagamentoStore(formaPagamento: %1, valor: %2, idDispositivo: %3)")
        .arg(QString::fromStdString(enumTexto(formaPagamento)))
        .arg(valor.value())
        .arg(idDispositivo.value());
}

// No till gives a null pointer rather than an error, so callers must test the result before using
// it; a till that exists but has an empty device id throws.
std::shared_ptr<FechamentoCaixaStore> FechamentoCaixaStore::fromDto(const std::optional<FechamentoCaixaDto> &dto) {
    if (!dto) return nullptr;
    if (dto->idDispositivo.isEmpty()) throw AppException(QStringLiteral("Fechamento de caixa sem dispositivo."));
    auto store = std::make_shared<FechamentoCaixaStore>();
    store->base = BaseStoreFields::fromBaseDtoFields(dto->fields);
    store->dataAbertura = dto->dataAbertura;
    store->dataFechamento = dto->dataFechamento;
    // The totals are gathered in a local list and assigned once, so observers of the property get
    // one change and not one per total.
    QList<FechamentoCaixaFormaPagamentoStorePtr> totais;
    for (const auto &f : dto->fechamentoCaixaFormaPagamentos) totais << FechamentoCaixaFormaPagamentoStore::fromDto(f);
    store->formasPagamento = totais;
    store->idDispositivo = dto->idDispositivo;
    store->operacoes = dto->operacoes;
    return store;
}

FechamentoCaixaDto FechamentoCaixaStore::toDto() const {
    FechamentoCaixaDto dto;
    dto.fields = base.toBaseDtoFields();
    dto.dataAbertura = dataAbertura.value();
    dto.dataFechamento = dataFechamento.value();
    // The pointers are dereferenced without a test here and in the sums, so the list must hold no
    // null entry.
    for (const auto &f : formasPagamento.value()) dto.fechamentoCaixaFormaPagamentos.push_back(f->toDto());
    dto.idDispositivo = idDispositivo.value();
    dto.operacoes = operacoes;
    return dto;
}

// Adds all kinds: totals of 100 in cash and 50 by card give 150, and an empty list gives 0.
double FechamentoCaixaStore::valorTotal() const {
    double total = 0;
    for (const auto &f : formasPagamento.value()) total += f->valor.value();
    return total;
}

double FechamentoCaixaStore::valorEmCaixaDinheiro() const {
    // The flag separates a cash total of 0, which is a valid answer, from having no cash entry,
    // which throws. Cash entries are summed, so two of 30 and 20 give 50.
    bool achou = false;
    double total = 0;
    for (const auto &f : formasPagamento.value())
        if (f->formaPagamento == EnumFormaPagamento::dinheiro) {
            achou = true;
            total += f->valor.value();
        }
    if (!achou) throw AppException(QStringLiteral("O caixa não possui total em dinheiro."));
    return total;
}

QString FechamentoCaixaStore::toString() const {
    auto data = [](const std::optional<QDateTime> &d) { return d ? dateTimeToIso(*d) : QStringLiteral("null"); };
    return QStringLiteral("FechamentoCaixaStore(dataAbertura: %1, dataFechamento: %2, formasPagamento: %3, idDispositivo: %4, "
                          "valorTotal: %5)")
        .arg(data(dataAbertura.value()), data(dataFechamento.value()))
        .arg(formasPagamento.value().size())
        .arg(idDispositivo.value())
        .arg(valorTotal());
}
