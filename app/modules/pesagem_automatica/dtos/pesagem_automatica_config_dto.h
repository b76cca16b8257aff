#pragma once

#include "app/shared/dtos/base_dto_fields.h"

#include <vector>

// A product the automatic-weighing app sells: the main product sold by weight,
// or the free-buffet product sold by the unit.
struct PesagemAutomaticaProdutoDto : IChildBaseDto {
    BaseDtoFields fields;
    QString idProdutoVendido;
    QString descricaoProduto;  // read from the product register, not stored here
    bool produtoPrincipal = false;
    QString idPesagemAutomaticaConfig;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    void setParentId(const std::optional<QString> &parentId) override { idPesagemAutomaticaConfig = parentId.value_or(QString()); }
    bool operator==(const PesagemAutomaticaProdutoDto &o) const {
        return fields == o.fields && idProdutoVendido == o.idProdutoVendido && descricaoProduto == o.descricaoProduto &&
               produtoPrincipal == o.produtoPrincipal && idPesagemAutomaticaConfig == o.idPesagemAutomaticaConfig;
    }
};

// The automatic-weighing app's settings: the password that opens them on the
// device (plain here, encrypted in the table and on the cloud wire) and the
// products it sells, deleted rows included.
struct PesagemAutomaticaConfigDto : IBaseDto {
    BaseDtoFields fields;
    QString senha;
    bool produtoBuffetLivreHabilitado = false;
    std::vector<PesagemAutomaticaProdutoDto> produtos;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    bool operator==(const PesagemAutomaticaConfigDto &o) const {
        return fields == o.fields && senha == o.senha && produtoBuffetLivreHabilitado == o.produtoBuffetLivreHabilitado &&
               produtos == o.produtos;
    }
};
