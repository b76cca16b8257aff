#include "app/shared/stores/cidade_store.h"
#include "platform/observable/observable.h"

CidadeStore::CidadeStore(std::optional<BaseStoreFields> base_, std::optional<int> cod, std::optional<QString> desc,
                         std::optional<UF> uf)
    : base(base_ ? base_->clone() : BaseStoreFields()), codCidade(cod), descricao(std::move(desc)), estado(std::move(uf)) {
    observable::bind(display, [this]() -> std::optional<QString> {
        // Both read before either decides: a binding reads the same properties every time.
        const auto name = descricao.value();
        const auto uf = estado.value();
        if (!name || name->isEmpty()) return std::nullopt;
        return *name + QStringLiteral("-") + (uf ? uf->sigla() : QString());
    });
}

std::shared_ptr<CidadeStore> CidadeStore::fromDto(const CidadeDto &dto) {
    const BaseStoreFields base = BaseStoreFields::fromBaseDtoFields(dto.fields);  // the record's id, or a new one
    return std::make_shared<CidadeStore>(base, dto.codigoCidade, dto.descricao,
                                         dto.siglaEstado ? UF::getBySigla(*dto.siglaEstado) : std::nullopt);
}

CidadeDto CidadeStore::toDto() const {
    CidadeDto dto;
    dto.fields = base.toBaseDtoFields();
    dto.codigoCidade = codCidade.value();
    dto.descricao = descricao.value();
    if (const auto uf = estado.value()) dto.siglaEstado = uf->sigla();
    return dto;
}

std::optional<int> CidadeStore::setCodigoCidade(std::optional<int> value) {
    codCidade = value;
    return value;
}

std::optional<QString> CidadeStore::setDescricao(std::optional<QString> value) {
    descricao = value;
    return value;
}

std::optional<UF> CidadeStore::setSiglaEstado(std::optional<UF> value) {
    estado = value;
    return value;
}

QString CidadeStore::toString() const {
    auto t = [](const std::optional<QString> &v) { return v.value_or(QStringLiteral("null")); };
    const auto cod = codCidade.value();
    const auto uf = estado.value();
    return QStringLiteral("codCidade: %1,\ndescricao: %2,\nestado: %3,\ndisplay: %4,\ndisplayUf: %5\n    ")
        .arg(cod ? QString::number(*cod) : QStringLiteral("null"), t(descricao.value()),
             uf ? uf->sigla() : QStringLiteral("null"), t(display.value()), uf ? uf->toString() : QStringLiteral("null"));
}
