#pragma once

#include <QString>

// A per-entity cloud-sync service: what the sync engine asks of every element
// of its list.
class ISincService {
public:
    virtual ~ISincService() = default;
    // The local table it works on (the link of sales to fiscal notes answers
    // "vincular_venda_nota_fiscal" although it works on "venda").
    virtual QString getNomeEntidade() const = 0;
    // Progress text shown while the entity is synchronised.
    virtual QString getDescricaoEntidade() const = 0;
    // Clears the entity's local table.
    virtual void limparTabela() = 0;
};
