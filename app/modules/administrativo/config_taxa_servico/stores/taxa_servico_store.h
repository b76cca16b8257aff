/*
 * Keeps a fee under edit in observable properties and converts it to and from TaxaServicoDto. The
 * factory makes a blank store or fills one from a DTO, and toDto gives back the value to be saved.
 * The base fields are carried in both directions along with the fee's own data.
 */
#pragma once

#include "app/modules/administrativo/config_taxa_servico/dtos/taxa_servico_dto.h"
#include "app/shared/stores/base_store_fields.h"

#include <QProperty>

#include <memory>
#include <string>

// A fee being edited.
class TaxaServicoStore {
public:
    TaxaServicoStore() = default;
    // Copying is barred, so code that shares a fee under edit shares the one instance through the
    // factory's pointer.
    TaxaServicoStore(const TaxaServicoStore &) = delete;
    TaxaServicoStore &operator=(const TaxaServicoStore &) = delete;

    BaseStoreFields base;
    // Unset in a new store; toDto turns that into an empty name, which the repository refuses.
    QProperty<std::optional<QString>> nome;
    QProperty<EnumTipoTaxaServico> tipo{EnumTipoTaxaServico::percentual};
    // A new fee starts at 0, so a value above zero must be entered before it can be saved.
    QProperty<std::optional<double>> valor{0.0};
    QProperty<bool> obrigatoria{false};

    // Each setter returns its argument, so a call can be used as an expression.
    std::optional<QString> setNome(std::optional<QString> v) { nome = v; return v; }
    EnumTipoTaxaServico setTipo(EnumTipoTaxaServico v) { tipo = v; return v; }
    std::optional<double> setValor(std::optional<double> v) { valor = v; return v; }
    bool setObrigatoria(bool v) { obrigatoria = v; return v; }

    TaxaServicoDto toDto() const {
        TaxaServicoDto d;
        d.fields = base.toBaseDtoFields();
        d.nome = nome.value().value_or(QString());
        d.tipo = tipo.value();
        d.valor = valor.value().value_or(0);
        d.obrigatoria = obrigatoria.value();
        return d;
    }
    // std::to_string writes six decimals, so a value of 10 appears as 10.000000 and an unset one
    // as 0.000000.
    std::string toString() const {
        return "base: " + base.toString().toStdString() + "\nnome: " + nome.value().value_or(QString()).toStdString() +
               "\ntipo: " + enumTexto(tipo.value()) + "\nvalor: " + std::to_string(valor.value().value_or(0)) +
               "\nobrigatoria: " + (obrigatoria.value() ? "true" : "false");
    }
};

struct TaxaServicoStoreFactory {
    static std::shared_ptr<TaxaServicoStore> novo() { return std::make_shared<TaxaServicoStore>(); }
    static std::shared_ptr<TaxaServicoStore> fromDto(const TaxaServicoDto &d) {
        // Filling a new store leaves an existing one and its observers untouched.
        auto s = novo();
        s->base = BaseStoreFields::fromBaseDtoFields(d.fields);
        s->nome = std::optional<QString>(d.nome);
        s->tipo = d.tipo;
        s->valor = std::optional<double>(d.valor);
        s->obrigatoria = d.obrigatoria;
        return s;
    }
};
