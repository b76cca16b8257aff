#pragma once

#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"
#include "app/shared/repositories/child_table_repository_local.h"

#include <memory>

// What the sale repository needs of the rows other blocks hang on a sale: the
// table or tab service record, service fees, payment orders, terminal
// transactions and item transfers. Each owner supplies its writer (as a child
// of the sale) and its part of the full-load query: extra columns, its join
// and the reader of a joined row.
class IVendaLeitorJuncao {
public:
    virtual ~IVendaLeitorJuncao() = default;
    // ", tabela.coluna AS alias, ..." (empty when nothing is read), the key
    // (colunaChave) first: the full load takes a join's columns as running
    // from its key to the next join's.
    virtual QString colunasFull() const { return {}; }
    // " LEFT JOIN ... ON ..." (empty when nothing is read).
    virtual QString juncaoFull(bool /*deleted*/) const { return {}; }
    // The alias of the key of the record a joined row carries (empty when
    // nothing is read): rows repeating a key already read bring nothing new.
    virtual QString colunaChave() const { return {}; }
    // Puts what the joined row carries into the sale being assembled.
    virtual void lerFull(VendaDto & /*venda*/, const QVariantMap & /*row*/) const {}
    // The instalment count of a payment form's terminal transaction, as an
    // expression over the joined rows (NULL for a part without transactions).
    virtual QString colunaParcela() const { return QStringLiteral("NULL"); }
};

class IVendaFilhoRepository : public IChildTableRepository<VendaDto>, public IVendaLeitorJuncao {
public:
    virtual void validar(const VendaDto & /*venda*/, bool /*isCargaInicial*/) const {}
};

// The owners' parts (venda_filhos_proprietarios.cpp).
namespace venda_filhos {
std::shared_ptr<IVendaFilhoRepository> atendimento();
std::shared_ptr<IVendaFilhoRepository> taxaServico();
std::shared_ptr<IVendaFilhoRepository> ordemPagamento();
std::shared_ptr<IVendaFilhoRepository> transacao();
std::shared_ptr<IVendaLeitorJuncao> transferencia();
}  // namespace venda_filhos

// The owners' parts, in the order the sale walks its children. Each is its
// owner's own unless a caller puts another in its place: a sale repository is
// never built without them, so what a sale holds is always read and written
// whole.
struct VendaFilhosExternos {
    std::shared_ptr<IVendaFilhoRepository> atendimento = venda_filhos::atendimento();
    std::shared_ptr<IVendaFilhoRepository> taxaServico = venda_filhos::taxaServico();
    std::shared_ptr<IVendaFilhoRepository> ordemPagamento = venda_filhos::ordemPagamento();
    std::shared_ptr<IVendaFilhoRepository> transacao = venda_filhos::transacao();
    // Read only: the transfer record of each item.
    std::shared_ptr<IVendaLeitorJuncao> transferencia = venda_filhos::transferencia();
};
