#pragma once

// What the sale model takes from the shared layers: rounding and texts of the
// utilities, the common record fields and UUID keys of the database core.

#include "app/shared/dtos/base_dto_fields.h"
#include "app/shared/dtos/cidade_dto.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/stores/base_store_fields.h"

#include <QProperty>

#include <memory>
#include <optional>
#include <string>

using ext::elapsedTimeDisplay;
using ext::formattedOnlyDate;
using ext::longWeekdayDescription;
using ext::money;
using ext::shortWeekdayDescription;
using ext::toRound;

// TEMPORARY: the postal address of the database core, with the members the
// sale uses, until its own headers are on main (kept in a namespace of its own
// so that it can never be mixed up with the real classes at link time).
namespace venda_endereco_provisorio {
struct EnderecoDto {
    std::optional<QString> logradouro;
    std::optional<QString> numero;
    std::optional<QString> cep;
    std::optional<QString> complemento;
    std::optional<QString> bairro;
    std::shared_ptr<CidadeDto> cidade;
    std::optional<QString> pontoReferencia;
};

class EnderecoStore {
public:
    EnderecoStore() = default;
    EnderecoStore(const EnderecoStore &) = delete;
    EnderecoStore &operator=(const EnderecoStore &) = delete;
    void fromDto(const std::optional<EnderecoDto> &d) {
        if (!d) return;
        logradouro = d->logradouro;
        numero = d->numero;
        cep = d->cep;
        complemento = d->complemento;
        bairro = d->bairro;
        cidade = d->cidade;
        pontoReferencia = d->pontoReferencia;
    }
    EnderecoDto toDto() const {
        return {logradouro.value(), numero.value(), cep.value(), complemento.value(), bairro.value(), cidade.value(),
                pontoReferencia.value()};
    }
    QString toString() const {
        const auto t = [](const std::optional<QString> &v) { return v ? *v : QStringLiteral("null"); };
        return QStringLiteral("logradouro: ") + t(logradouro.value()) + QStringLiteral(",\nnumero: ") + t(numero.value()) +
               QStringLiteral(",\ncep: ") + t(cep.value()) + QStringLiteral(",\ncomplemento: ") + t(complemento.value()) +
               QStringLiteral(",\nbairro: ") + t(bairro.value()) + QStringLiteral(",\ncidade: ") +
               (cidade.value() ? t(cidade.value()->descricao) : QStringLiteral("null")) +
               QStringLiteral(",\npontoReferencia: ") + t(pontoReferencia.value()) + QStringLiteral("\n    ");
    }
    QProperty<std::optional<QString>> logradouro, numero, cep, complemento, bairro;
    QProperty<std::shared_ptr<CidadeDto>> cidade;
    QProperty<std::optional<QString>> pontoReferencia;
};
}  // namespace venda_endereco_provisorio
using venda_endereco_provisorio::EnderecoDto;
using venda_endereco_provisorio::EnderecoStore;
