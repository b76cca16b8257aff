/*
 * Keeps a sale's own copy of the customer and decides when two such copies are equal, sending the
 * address through enderecosIguais so that a city held by pointer is compared by content.
 */
#pragma once

#include "app/modules/pdv/submodules/venda/venda_dependencias.h"

// The customer as the sale keeps it: a snapshot taken when it was chosen.
struct VendaClienteDto {
    std::optional<QString> idCliente;
    std::optional<QString> cpfCliente;
    std::optional<QString> cnpjCliente;
    std::optional<QString> inscricaoEstadualCliente;
    QString nomeCliente;
    std::optional<EnderecoDto> endereco;
    std::optional<QString> foneCliente;
    std::optional<QString> emailCliente;
    std::optional<QString> idClienteEndereco;

    bool isCpfOrCnpj() const { return cpfCliente && !cpfCliente->trimmed().isEmpty(); }
    // Written out by hand, so a field added to the struct must be added here too, or copies that
    // differ in it will compare equal.
    bool operator==(const VendaClienteDto &o) const {
        return idCliente == o.idCliente && cpfCliente == o.cpfCliente && cnpjCliente == o.cnpjCliente &&
               inscricaoEstadualCliente == o.inscricaoEstadualCliente && nomeCliente == o.nomeCliente &&
               enderecosIguais(endereco, o.endereco) && foneCliente == o.foneCliente && emailCliente == o.emailCliente &&
               idClienteEndereco == o.idClienteEndereco;
    }

    // Addresses compared field by field, the city by its values.
    static bool enderecosIguais(const std::optional<EnderecoDto> &a, const std::optional<EnderecoDto> &b) {
        // Two missing addresses are equal, a missing and a present one are not; past this line
        // both can be dereferenced.
        if (!a || !b) return a.has_value() == b.has_value();
        // The city pointer follows the same rule: both null is equal, one null is not. Two
        // separate but identical city objects match.
        const bool cidades = (!a->cidade || !b->cidade) ? (a->cidade == nullptr) == (b->cidade == nullptr)
                                                        : *a->cidade == *b->cidade;
        return a->logradouro == b->logradouro && a->numero == b->numero && a->cep == b->cep &&
               a->complemento == b->complemento && a->bairro == b->bairro && cidades &&
               a->pontoReferencia == b->pontoReferencia;
    }
};
