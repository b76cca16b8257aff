#pragma once

#include "app/modules/estoque/submodules/entrada/factories/entrada_factory.h"
#include "app/modules/estoque/submodules/entrada_nota_fiscal_compra/services/entrada_nota_fiscal_compra_service.h"
#include "app/modules/estoque/submodules/nota_fiscal_compra/services/nota_fiscal_compra_service.h"

#include <QProperty>

#include <memory>

// The entry of one purchase invoice while its items are linked: assembled
// from the stored entry (or a new one) and the invoice, kept in memory until
// the cost review stores it.
class ProdutosNotaFiscalController {
public:
    ProdutosNotaFiscalController(std::shared_ptr<IEntradaNotaFiscalCompraService> service,
                                 std::shared_ptr<INotaFiscalCompraService> notas)
        : service_(std::move(service)), notas_(std::move(notas)) {}
    ProdutosNotaFiscalController(const ProdutosNotaFiscalController &) = delete;
    ProdutosNotaFiscalController &operator=(const ProdutosNotaFiscalController &) = delete;

    // A failure is raised; the empty entry stays and loading ends either way.
    void load(const QString &idNotaFiscal);
    void setLoading(bool valor) { loading = valor; }
    void setEditandoProduto(bool valor) { editandoProduto = valor; }
    void setEntradaItemSelected(EntradaItemPtr item) { entradaItemSelected = std::move(item); }
    // The link just saved (or undone) on `item` goes to the other items with
    // its barcode: their product, link and quantity, and their unit cost
    // their own line's value over that quantity (an item sold in another
    // unit takes the product only). An item of another code that holds its
    // code's own link keeps it.
    void updateEntradaItens(const EntradaItemPtr &item);
    // The invoice's record, to be deleted behind the progress dialog.
    NotaFiscalCompraDto notaParaExcluir() const;
    void excluirNotaFiscal(const NotaFiscalCompraDto &nota) { notas_->deleteNota(nota); }
    // The invoice's document written to "<chave>.xml" in the temporary
    // folder, as the supplier signed it: the file's path.
    static QString gravarXML(const std::optional<NotaFiscalCompraDto> &nota);
    // Why the cost review cannot open yet (an item without product, one
    // asking its quantity, one without quantity), or none.
    std::optional<QString> pendenciaGerenciaCusto() const;
    QString toString() const;

    QProperty<EntradaStorePtr> entrada{EntradaFactory::newStore(EnumTipoEntrada::notaFiscalCompra)};
    QProperty<bool> editandoProduto{false};
    QProperty<bool> loading{true};
    QProperty<EntradaItemPtr> entradaItemSelected;

private:
    std::shared_ptr<IEntradaNotaFiscalCompraService> service_;
    std::shared_ptr<INotaFiscalCompraService> notas_;
};
