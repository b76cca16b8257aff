/*
 * Turns a purchase invoice into a stock entry and keeps the links that say how many product units
 * one invoiced unit brings. montarEntrada() builds the items from the document, or attaches its
 * lines to stored ones, and finds products and links; linkDaLinha() decides which link's factor
 * may be applied to a line, with UnidadesDoFornecedor as its evidence from the supplier's stored
 * invoices. The remaining methods write what the user decides. Where cloud sync is on they call
 * the cloud first and then store its answer locally, so a refused cloud call writes nothing to the
 * local database.
 */
#include "app/modules/estoque/submodules/entrada_nota_fiscal_compra/services/entrada_nota_fiscal_compra_service.h"

#include "app/shared/database/sqflite_helper.h"
#include "app/shared/extensions/string_extensions.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

namespace {

// An absent text and a blank one count the same, for supplier codes as well as for barcodes.
bool vazio(const std::optional<QString> &t) { return !t || ext::isNullOrWhiteSpace(*t); }

bool mesmaUnidade(const QString &a, const QString &b) { return EntradaNotaFiscalCompraService::mesmaUnidade(a, b); }

// A link written for the line `v` is kept under the unit its factor counts.
void guardarSobUnidadeDaLinha(ProdutoFornecedorDto &l, const NotaFiscalCompraProdutoDto &v) {
    // When the two units already match, the stored spelling is left as it is.
    if (!mesmaUnidade(l.unidadeNota, v.unidade())) l.unidadeNota = v.unidade();
}

// The factor and the costs divide by the invoice's quantities: an item whose
// quantity is zero or unreadable is refused by name, never stored as infinite.
void exigirQuantidade(double quantidade, const NotaFiscalCompraProdutoDto &v) {
    // NaN fails the first comparison and infinity the second, so both end in the exception along
    // with zero and negative quantities.
    if (quantidade > 0 && std::isfinite(quantidade)) return;
    throw AppException(QStringLiteral("O item %1 da nota fiscal (%2) está com a quantidade zerada ou inválida.")
                           .arg(v.det.nItem.value_or(QString()), v.descricao()));
}

bool syncOn() { return BaseDtoFields::cloudSyncActive(); }

// Comes before each cloud call below. The callers open their local transaction only after the
// cloud has answered, so the database is not held during a network wait; a call made inside a
// running transaction is refused.
void exigirNuvem() {
    if (SQFLiteHelper::getDb()->inTransaction())
        throw AppException(QStringLiteral("Operação com a nuvem iniciada durante uma gravação no banco de dados local. Tente novamente."));
    if (!ConnectivityUtils::isOnline()) throw SemConexaoInternetBaseCentralizada();
}

}  // namespace

// Cuts towards zero instead of rounding: 33.3333 with 2 places gives 33.33, and 4.1666 gives 4.16.
// The product 1.15 * 100 is held as 114.99999999999999; writing it with 9 decimals first makes it
// 115.000000000, so cutting to 0 places gives 115 and not 114. Infinite values and NaN pass
// through unchanged.
double EntradaNotaFiscalCompraService::truncarDecimal(double valor, int casas) {
    if (!std::isfinite(valor)) return valor;
    // Written with 9 decimals first: binary noise beyond them is not a digit of the value.
    QString texto = QString::number(valor, 'f', std::max(casas, 9));
    const qsizetype ponto = texto.indexOf(u'.');
    // With no places wanted the point goes too; otherwise it stays with the wanted digits after
    // it.
    if (ponto >= 0) texto.truncate(casas > 0 ? ponto + 1 + casas : ponto);
    return texto.toDouble();
}

// A line worth 100.00 that brings 24 units costs 4.16 each. With a quantity of zero, below zero,
// infinite or NaN there is nothing to divide by, and the cost already held is returned.
double EntradaNotaFiscalCompraService::custoUnitario(double valorLinha, double quantidade, double atual) {
    if (!(quantidade > 0) || !std::isfinite(quantidade)) return atual;
    return truncarDecimal(valorLinha / quantidade, 2);
}

// Picks the factor for a line in a fixed order: a link of the line's own code under its commercial
// unit, then the first link of another code known to count that unit, then the own code's link
// kept under the taxable unit. A factor that cannot be decided comes back as a proposal, with no
// link, for the user to confirm. The result can also be empty on both sides. Link and proposal are
// never returned together.
LinkDaLinha EntradaNotaFiscalCompraService::linkDaLinha(
    const NotaFiscalCompraProdutoDto &v, const std::vector<ProdutoFornecedorDto> &candidatos,
    const std::function<ContaUnidade(const ProdutoFornecedorDto &, const NotaFiscalCompraProdutoDto &)> &conta) {
    // The blank test is needed because two absent codes compare equal as optionals, and a link
    // without code would pass for the line's own.
    const auto doCodigo = [&](const ProdutoFornecedorDto &l) { return !vazio(l.codigoProdutoFornecedor) && l.codigoProdutoFornecedor == v.codigoProduto(); };
    // Without a predicate each link is taken to count the unit it is kept under.
    const auto contaLinha = [&](const ProdutoFornecedorDto &l) { return conta ? conta(l, v) : ContaUnidade::sim; };
    LinkDaLinha r;
    const ProdutoFornecedorDto *outro = nullptr;
    for (const auto &l : candidatos) {
        if (!mesmaUnidade(l.unidadeNota, v.unidade())) continue;
        // The own code wins at once, even over another code's link met earlier in the loop, and
        // without asking the predicate. With candidates B then A, both by the box, a line of code
        // A gets A.
        if (doCodigo(l)) return {l, std::nullopt};
        const ContaUnidade c = contaLinha(l);
        if (c == ContaUnidade::sim && !outro) outro = &l;
        else if (c == ContaUnidade::naoSeSabe && !r.proposta) r.proposta = l;
    }
    // A certain link of another code is enough, so a proposal gathered in the loop is dropped
    // here.
    if (outro) return {*outro, std::nullopt};
    if (!mesmaUnidade(v.unidade(), v.unidadeTrib()))
        for (const auto &l : candidatos) {
            // Under the taxable unit only the line's own code is considered; another code's link
            // says too little about this line.
            if (!mesmaUnidade(l.unidadeNota, v.unidadeTrib()) || !doCodigo(l)) continue;
            const ContaUnidade c = contaLinha(l);
            if (c == ContaUnidade::sim) return {l, std::nullopt};
            // The line's own code is the offer to make.
            if (c == ContaUnidade::naoSeSabe) r.proposta = l;
            // The first link of the code under the taxable unit decides. If its factor counts
            // another unit, a proposal from the first loop stays in place.
            break;
        }
    return r;
}

// Decides between changing a link and adding one. A line without code, or with the link's code,
// keeps the record and its id, so the later write can update it. For a different code a fresh
// record is built with the same product and factor, without the old id and dates: it is inserted,
// and the other code's link remains as it was.
ProdutoFornecedorDto EntradaNotaFiscalCompraService::linkParaGravar(ProdutoFornecedorDto link, const NotaFiscalCompraProdutoDto &v) {
    if (vazio(v.codigoProduto()) || link.codigoProdutoFornecedor == v.codigoProduto()) {
        guardarSobUnidadeDaLinha(link, v);
        return link;
    }
    ProdutoFornecedorDto novo;
    novo.cpfCnpjFornecedor = link.cpfCnpjFornecedor;
    novo.idProduto = link.idProduto;
    novo.quantidadeProduto = link.quantidadeProduto;
    novo.codigoProdutoFornecedor = v.codigoProduto();
    novo.unidadeNota = v.unidade();
    return novo;
}

namespace {

// The units the supplier invoiced each of its codes in, read from its stored
// invoices (and the one being entered) the first time they are asked for:
// only a product linked under several codes, or a link kept under another
// unit than the line's, needs them.
class UnidadesDoFornecedor {
public:
    // Keeps a reference to the repository and a pointer to the current invoice, so both must
    // outlive this object.
    UnidadesDoFornecedor(const NotaFiscalCompraRepositoryLocal &notas, QString fornecedor, const NotaFiscalCompraDto *atual = nullptr)
        : notas_(notas), fornecedor_(std::move(fornecedor)), atual_(atual) {}

    // Whether the factor of `l` counts the commercial unit of the line `v`.
    ContaUnidade conta(const ProdutoFornecedorDto &l, const NotaFiscalCompraProdutoDto &v) {
        const bool sobAUnidadeDaLinha = mesmaUnidade(l.unidadeNota, v.unidade());
        // A link without a code is no earlier build's (they always kept the
        // supplier's code): it counts the unit it is kept under.
        if (vazio(l.codigoProdutoFornecedor)) return sobAUnidadeDaLinha ? ContaUnidade::sim : ContaUnidade::nao;
        ler();
        const auto linhas = unidades_.find(*l.codigoProdutoFornecedor);
        if (linhas == unidades_.end()) return ContaUnidade::naoSeSabe;
        // The link sits under the line's commercial unit, but its factor may have been meant for
        // another. If the code was sold by the box and taxed by the unit, a link kept under "unit"
        // may count boxes: one such line answers no, even when others were sold by the unit. Lines
        // sold by the unit alone answer yes, and no line touching that unit leaves it unknown.
        if (sobAUnidadeDaLinha) {
            bool vendidoNela = false;
            for (const Linha &x : linhas->second) {
                if (mesmaUnidade(x.tributavel, l.unidadeNota) && !mesmaUnidade(x.comercial, l.unidadeNota)) return ContaUnidade::nao;
                vendidoNela = vendidoNela || mesmaUnidade(x.comercial, l.unidadeNota);
            }
            return vendidoNela ? ContaUnidade::sim : ContaUnidade::naoSeSabe;
        }
        // Kept under the unit the line is taxed in: what the code was sold in,
        // taxed in that unit, on the supplier's invoices the link can have
        // been written from (those the shop had by its last write; this
        // one's lines tell nothing of it).
        std::optional<QDateTime> escrito = l.fields.dataHoraUltimaAlteracao;
        // The later of last change and creation counts as the moment of the last write; a link
        // with neither date leaves the invoices unfiltered by time.
        if (!escrito || (l.fields.dataHoraCriado && *l.fields.dataHoraCriado > *escrito)) escrito = l.fields.dataHoraCriado;
        bool naUnidade = false, emOutra = false;
        for (const Linha &x : linhas->second) {
            if (!v.chaveNota.isEmpty() && x.chave == v.chaveNota) continue;
            // An invoice stored after the link was last written, or with no storing date, cannot
            // vouch for the factor.
            if (escrito && (!x.recebida || *x.recebida > *escrito)) continue;
            if (!mesmaUnidade(x.tributavel, l.unidadeNota)) continue;
            (mesmaUnidade(x.comercial, v.unidade()) ? naUnidade : emOutra) = true;
        }
        // Both flags set means the code was sold in several units, neither means no evidence: in
        // both cases the factor stays undecided. For a line sold by the box, earlier sales by the
        // box alone give yes, and by the pack alone give no.
        if (naUnidade == emOutra) return ContaUnidade::naoSeSabe;
        return naUnidade ? ContaUnidade::sim : ContaUnidade::nao;
    }
    std::function<ContaUnidade(const ProdutoFornecedorDto &, const NotaFiscalCompraProdutoDto &)> predicado() {
        // Captures this, so the function must not be kept longer than the object it came from.
        return [this](const ProdutoFornecedorDto &l, const NotaFiscalCompraProdutoDto &v) { return conta(l, v); };
    }

private:
    struct Linha {
        QString comercial, tributavel, chave;
        std::optional<QDateTime> recebida;  // when the shop stored its invoice
    };
    void ler() {
        if (lido_) return;
        // The flag, and not an empty map, marks the reading as done: a supplier without readable
        // invoices leaves the map empty and must not be queried again for the next line.
        lido_ = true;
        std::vector<NotaFiscalCompraDto> notas = notas_.getAll(
            QueryOptions<NotaFiscalCompraDto>().withWhere(QStringLiteral("cpf_cnpj_fornecedor = ?"), {fornecedor_}));
        // If this invoice is stored already its lines go in twice, which changes nothing: conta()
        // asks whether a kind of line exists, not how many there are.
        if (atual_) notas.push_back(*atual_);
        for (const auto &n : notas) {
            std::optional<tessaly::NFe> nfe;
            try {
                nfe = n.toNFe();
            } catch (const std::exception &) {
                continue;  // an unreadable old document tells nothing of units
            }
            if (!nfe || !nfe->infNFe) continue;
            for (const tessaly::Det &det : nfe->infNFe->det) {
                const NotaFiscalCompraProdutoDto v(det, fornecedor_);
                if (vazio(v.codigoProduto())) continue;
                // Grouped by the supplier's code, with the invoice key and its storing date kept
                // so that conta() can leave lines out by either.
                unidades_[*v.codigoProduto()].push_back({v.unidade(), v.unidadeTrib(), n.chaveAcesso, n.fields.dataHoraCriado});
            }
        }
    }
    const NotaFiscalCompraRepositoryLocal &notas_;
    QString fornecedor_;
    const NotaFiscalCompraDto *atual_;
    bool lido_ = false;
    std::map<QString, std::vector<Linha>> unidades_;
};

// Keeps the order of the links, on which linkDaLinha() depends where it takes the first that fits.
std::vector<ProdutoFornecedorDto> doProduto(const std::vector<ProdutoFornecedorDto> &links, const QString &idProduto) {
    std::vector<ProdutoFornecedorDto> r;
    std::copy_if(links.begin(), links.end(), std::back_inserter(r), [&](const ProdutoFornecedorDto &l) { return l.idProduto == idProduto; });
    return r;
}

}  // namespace

// Chooses as the opening of an invoice does, but for one product and with evidence from stored
// invoices only, since no current invoice is passed on.
LinkDaLinha EntradaNotaFiscalCompraService::linkDoProduto(const NotaFiscalCompraProdutoDto &v, const QString &idProduto) const {
    UnidadesDoFornecedor unidades(*notas_, v.cpfCnpjFornecedor);
    return linkDaLinha(v, doProduto(links_->getByCnpjFornecedor(v.cpfCnpjFornecedor), idProduto), unidades.predicado());
}

// Methods that need the invoice line go through here, so an item without one ends in a message
// instead of an empty optional being read.
const NotaFiscalCompraProdutoDto &EntradaNotaFiscalCompraService::view(const EntradaItemDto &item) const {
    if (!item.notaFiscalCompraProduto) throw AppException(QStringLiteral("Item sem produto da nota fiscal."));
    return *item.notaFiscalCompraProduto;
}

EntradaDto EntradaNotaFiscalCompraService::montarEntrada(std::optional<EntradaDto> armazenada, const NotaFiscalCompraDto &nota) {
    EntradaDto entrada;
    if (armazenada) {
        // Moving the value out leaves the optional engaged, so the test of armazenada further down
        // still tells that an entry was stored.
        entrada = std::move(*armazenada);
    } else {
        entrada.dataHora = QDateTime::currentDateTime();
        entrada.notaFiscalCompra = nota;
        entrada.tipoEntrada = EnumTipoEntrada::notaFiscalCompra;
    }
    const auto nfe = nota.toNFe();
    if (!nfe || !nfe->infNFe || nfe->infNFe->det.empty())
        throw AppException(QStringLiteral("Nenhum produto encontrado nesta Nota Fiscal."));
    // A stored entry without creation date or without items is filled like a new one; clearing its
    // items first keeps lines from appearing twice. In the other case the stored quantities and
    // costs stay, and only the invoice lines are attached.
    const bool nova = !armazenada || !entrada.fields.dataHoraCriado || entrada.itens.empty();
    if (nova) entrada.itens.clear();
    for (const tessaly::Det &det : nfe->infNFe->det) {
        // The invoice key goes along so that conta() can leave this invoice's own lines out of the
        // evidence.
        NotaFiscalCompraProdutoDto v(det, nota.cpfCnpjFornecedor, nota.chaveAcesso);
        if (nova) {
            // A note stored before the import refused such numbers.
            v.exigirNumerosNoLimite();
            // Both quantities are tested because both divide: the taxable one gives the cost just
            // below, the commercial one the factor when a link is written.
            exigirQuantidade(v.qtd(), v);
            exigirQuantidade(v.qtdTrib(), v);
            EntradaItemDto item;
            item.idEntrada = entrada.fields.id.value_or(QString());
            item.numeroItemNotaFiscal = det.nItem;
            // Until a link is applied the item counts taxable units. One box taxed as 3 units and
            // worth 100.00 starts as quantity 3 at 33.33.
            item.quantidade = v.qtdTrib();
            item.precoCusto = truncarDecimal(v.precoCusto() / v.qtdTrib(), 2);
            item.notaFiscalCompraProduto = v;
            entrada.itens.push_back(std::move(item));
        } else {
            // Matched by the item number of the document. A stored item whose number is not found
            // there gets no line, and the linking below passes over it.
            for (auto &item : entrada.itens)
                if (item.numeroItemNotaFiscal == det.nItem) item.notaFiscalCompraProduto = v;
        }
    }
    if (nova) vincularProdutosAutomaticamente(entrada);
    else carregarProdutoFornecedorEntradaItem(entrada);
    return entrada;
}

// Works in two passes over the items. The first goes by barcode and sets product, link, quantity
// and cost; the second takes items without a barcode and goes by the supplier's code. Links and
// products are read once for the whole entry, not per item.
void EntradaNotaFiscalCompraService::vincularProdutosAutomaticamente(EntradaDto &entrada) {
    const QString fornecedor = entrada.notaFiscalCompra ? entrada.notaFiscalCompra->cpfCnpjFornecedor : QString();
    const auto links = links_->getByCnpjFornecedor(fornecedor);
    QStringList barras;
    for (const auto &i : entrada.itens)
        if (const auto b = i.codigoBarras(); !vazio(b)) barras << *b;
    const auto produtos = barras.isEmpty() ? std::vector<ProdutoDto>{} : produtos_->getByListCodigoBarras(barras);
    UnidadesDoFornecedor unidades(*notas_, fornecedor, entrada.notaFiscalCompra ? &*entrada.notaFiscalCompra : nullptr);

    // Pass 1: by barcode.
    for (auto &item : entrada.itens) {
        if (!item.notaFiscalCompraProduto) continue;
        const auto &v = *item.notaFiscalCompraProduto;
        const auto barra = item.codigoBarras();
        if (vazio(barra)) continue;
        const ProdutoDto *produto = nullptr;
        for (const auto &p : produtos) {
            for (const auto &c : p.codigosBarras)
                if (c.codigoBarra == *barra) produto = &p;
            // The first product found with the barcode is taken, in the order the query gave them.
            if (produto) break;
        }
        if (!produto) continue;
        // The product is set even if no link fits; the item then keeps its taxable quantity and
        // cost, and may carry a proposal.
        item.produto = *produto;
        const LinkDaLinha achado = linkDaLinha(v, doProduto(links, produto->fields.id.value_or(QString())), unidades.predicado());
        item.produtoFornecedor = achado.link;
        // A factor whose unit cannot be told is not applied: the item asks.
        if (!achado.link) item.linkProposto = achado.proposta;
        if (item.produtoFornecedor && item.produtoFornecedor->quantidadeProduto > 0) {
            // Two boxes with a factor of 12 give 24 units, cut to the decimals the product's stock
            // uses; a line worth 100.00 then costs 4.16 a unit. If the cut leaves zero,
            // custoUnitario() keeps the former cost.
            item.quantidade = truncarDecimal(v.qtd() * item.produtoFornecedor->quantidadeProduto, produto->numeroCasasDecimaisEstoque());
            item.precoCusto = custoUnitario(v.precoCusto(), item.quantidade, item.precoCusto);
        }
        item.analytics.vinculadoAutomaticamente = true;
    }
    // Pass 2: by the supplier's own code, for items without a barcode.
    QStringList ids;
    for (auto &item : entrada.itens) {
        // An item that has a barcode is not tried by code, even if the first pass found no product
        // for it.
        if (item.produto || !vazio(item.codigoBarras()) || !item.notaFiscalCompraProduto) continue;
        const auto &v = *item.notaFiscalCompraProduto;
        std::vector<ProdutoFornecedorDto> doCodigo;
        std::copy_if(links.begin(), links.end(), std::back_inserter(doCodigo), [&](const ProdutoFornecedorDto &l) {
            return !vazio(l.codigoProdutoFornecedor) && l.codigoProdutoFornecedor == v.codigoProduto();
        });
        // Only a certain link is used here. A proposal is dropped, because without a link there is
        // no product yet to ask the quantity for.
        item.produtoFornecedor = linkDaLinha(v, doCodigo, unidades.predicado()).link;
        if (item.produtoFornecedor) ids << item.produtoFornecedor->idProduto;
    }
    // Also avoids a query with an empty "in ()" list, which the next lines would build. Three ids
    // give "?, ?, ?" with three arguments, and a repeated id does no harm.
    if (ids.isEmpty()) return;
    QStringList marcas;
    QVariantList args;
    for (const QString &id : ids) {
        marcas << QStringLiteral("?");
        args << id;
    }
    const auto lidos = produtos_->getAll(QueryOptions<ProdutoDto>().withWhere(
        QStringLiteral("produto.id_produto in (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")"), args));
    for (auto &item : entrada.itens) {
        if (item.produto || !item.produtoFornecedor || !item.notaFiscalCompraProduto) continue;
        const auto &v = *item.notaFiscalCompraProduto;
        const auto produto = std::find_if(lidos.begin(), lidos.end(),
                                          [&](const ProdutoDto &p) { return p.fields.id == item.produtoFornecedor->idProduto; });
        // The link can name a product the query did not return; such an item stays without
        // product.
        if (produto == lidos.end()) continue;
        item.produto = *produto;
        const double fator = item.produtoFornecedor->quantidadeProduto;
        if (fator > 0) {
            item.quantidade = truncarDecimal(v.qtd() * fator, produto->numeroCasasDecimaisEstoque());
            // As by barcode: the line's value over the product units it brings,
            // never a per-taxable-unit cost cut first (a box of 3 taxed by the
            // unit, counted as one, costs the box's 100,00, not 3 x 33,33).
            item.precoCusto = custoUnitario(v.precoCusto(), item.quantidade, item.precoCusto);
        }
        item.analytics.vinculadoAutomaticamente = true;
    }
}

// Used for an entry already stored. Links and proposals are worked out again from the links as
// they are now, so both are cleared first; quantity and cost are left as the entry has them.
void EntradaNotaFiscalCompraService::carregarProdutoFornecedorEntradaItem(EntradaDto &entrada) {
    const QString fornecedor = entrada.notaFiscalCompra ? entrada.notaFiscalCompra->cpfCnpjFornecedor : QString();
    const auto links = links_->getByCnpjFornecedor(fornecedor);
    UnidadesDoFornecedor unidades(*notas_, fornecedor, entrada.notaFiscalCompra ? &*entrada.notaFiscalCompra : nullptr);
    for (auto &item : entrada.itens) {
        item.produtoFornecedor.reset();
        item.linkProposto.reset();
        if (!item.produto || !item.notaFiscalCompraProduto) continue;
        const LinkDaLinha achado =
            linkDaLinha(*item.notaFiscalCompraProduto, doProduto(links, item.produto->fields.id.value_or(QString())), unidades.predicado());
        item.produtoFornecedor = achado.link;
        // No factor of the line's own: it asks again, the other code's only offered.
        if (!achado.link) item.linkProposto = achado.proposta;
    }
}

// Builds a link in memory, without storing it. Its factor is the received quantity over the
// invoiced one: 24 units received on a line of 2 boxes give 12. A zero line quantity is refused
// before the division.
ProdutoFornecedorDto EntradaNotaFiscalCompraService::montarProdutoFornecedor(const EntradaItemDto &item, const ProdutoDto &produto) const {
    const auto &v = view(item);
    exigirQuantidade(v.qtd(), v);
    ProdutoFornecedorDto l;
    l.codigoProdutoFornecedor = v.codigoProduto();
    l.cpfCnpjFornecedor = v.cpfCnpjFornecedor;
    l.idProduto = produto.fields.id.value_or(QString());
    l.quantidadeProduto = item.quantidade / v.qtd();
    l.unidadeNota = v.unidade();
    return l;
}

// The reverse of montarProdutoFornecedor(): 2 boxes times 12 give 24. The result is not cut to the
// product's decimals here.
double EntradaNotaFiscalCompraService::aplicarFatorConversao(const EntradaItemDto &item, const ProdutoFornecedorDto &link) const {
    return view(item).qtd() * link.quantidadeProduto;
}

// Stores the choice of a product for an item: the line's barcode if the product lacks it, and the
// link unless the factor is still open. The product comes by value and goes back with the new
// barcode in it.
ProdutoComFornecedor EntradaNotaFiscalCompraService::vincularProduto(const EntradaItemDto &item, ProdutoDto produto,
                                                                     std::optional<ProdutoFornecedorDto> link, bool fatorEmAberto) {
    const auto &v = view(item);
    std::optional<ProdCodBarrasDto> novo;
    const QString ean = v.eanTrib();
    if (!ext::isNullOrWhiteSpace(ean) &&
        std::none_of(produto.codigosBarras.begin(), produto.codigosBarras.end(), [&](const auto &c) { return c.codigoBarra == ean; })) {
        ProdCodBarrasDto c;
        c.fields.id = generateUuidV1();
        c.codigoBarra = ean;
        c.idProduto = produto.fields.id;
        novo = c;
    }
    // A factor still asked is not the line's: storing the line's own count
    // as its link would convert the next opening without a question.
    if (fatorEmAberto) link.reset();
    else if (!link) link = montarProdutoFornecedor(item, produto);
    else link = linkParaGravar(std::move(*link), v);
    if (syncOn()) {
        if (link) {
            exigirNuvem();
            // The records the cloud answers with replace the ones built here, so that the local
            // rows are stored as the cloud knows them.
            auto r = sinc_->vincularProdutoFornecedor(novo, produto.fields.id.value_or(QString()), *link);
            if (r.codigoBarras) novo = r.codigoBarras;
            link = r.produtoFornecedor;
        } else {
            novo.reset();  // the cloud takes a barcode with its link: both go when the quantity is saved
        }
    }
    if (novo) produto.codigosBarras.push_back(*novo);
    if (novo || link)
        SQFLiteHelper::getDb()->transaction([&](Transaction &txn) {
            // The new barcode was pushed just above, so it is the last one in the list.
            if (novo) produtos_->salvarCodigoBarras(produto.codigosBarras.back(), txn);
            if (!link) return;
            // Updates only a link that has a creation date and is still in the table. One built
            // here, or known to the cloud but not stored locally, is inserted and takes the id
            // that saveInTransaction() returns.
            if (link->fields.dataHoraCriado && links_->dataExists(link->fields.id, &txn)) links_->updateInTransaction(*link, txn);
            else link->fields.id = links_->saveInTransaction(*link, txn);
        });
    // With the factor still open the link in the answer is an empty record, not a stored one.
    return {std::move(produto), link.value_or(ProdutoFornecedorDto{})};
}

void EntradaNotaFiscalCompraService::desvincularProduto(const EntradaItemDto &item, ProdutoDto &produto) {
    const QString ean = view(item).eanTrib();
    std::optional<ProdCodBarrasDto> codigo;
    for (const auto &c : produto.codigosBarras)
        if (c.codigoBarra == ean) codigo = c;
    // Nothing links the two, so neither the cloud nor the database is called.
    if (!item.produtoFornecedor && !codigo) return;
    if (codigo)
        std::erase_if(produto.codigosBarras, [&](const ProdCodBarrasDto &c) { return c.fields.id == codigo->fields.id; });
    if (syncOn()) {
        exigirNuvem();
        // Either id may be absent: an item can have a link without the barcode, or the barcode
        // without a link.
        sinc_->desvincularProdutoFornecedor(codigo ? codigo->fields.id : std::nullopt, produto.fields.id.value_or(QString()),
                                            item.produtoFornecedor ? item.produtoFornecedor->fields.id : std::nullopt);
    }
    // Barcode and link go in one transaction, so an error cannot leave one removed and the other
    // in place.
    SQFLiteHelper::getDb()->transaction([&](Transaction &txn) {
        if (codigo) produtos_->deletarCodigosBarras({*codigo}, txn);
        if (item.produtoFornecedor) links_->deleteInTransaction(*item.produtoFornecedor, txn);
    });
}

// Only prepares a product from the line and stores nothing. The id is generated now because the
// barcode has to point to it before the product is saved; a line without a readable barcode gives
// a product without any.
ProdutoDto EntradaNotaFiscalCompraService::criarProdutoDaNota(const EntradaItemDto &item) const {
    ProdutoDto p = ProdutoDto::novo();
    p.fields.id = generateUuidV1();
    p.descricao = item.notaFiscalCompraProduto ? item.notaFiscalCompraProduto->descricao() : QString();
    if (item.notaFiscalCompraProduto && !ext::isNullOrWhiteSpace(item.notaFiscalCompraProduto->eanTrib())) {
        ProdCodBarrasDto c;
        c.fields.id = generateUuidV1();
        c.codigoBarra = item.notaFiscalCompraProduto->eanTrib();
        c.idProduto = p.fields.id;
        p.codigosBarras.push_back(c);
    }
    return p;
}

ProdutoComFornecedor EntradaNotaFiscalCompraService::cadastrarProduto(const EntradaItemDto &item, ProdutoDto produto) {
    const auto &v = view(item);
    // The fiscal fields come from the invoice line and overwrite what the product passed in had.
    produto.ncm = v.ncm();
    produto.cest = v.cest();
    produto.exTipi = v.exTipi();
    produto.origemMercadoria = OrigemMercadoriaDto::getByCodigo(v.origemMercadoria() == 1 ? 2 : 0);
    // Built before any write, so an invalid line quantity is refused while nothing has been
    // stored.
    ProdutoFornecedorDto link = montarProdutoFornecedor(item, produto);
    if (syncOn()) {
        exigirNuvem();
        auto r = sinc_->cadastrarProdutoFornecedor(produto, link);
        produto = std::move(r.produto);
        link = std::move(r.produtoFornecedor);
    }
    SQFLiteHelper::getDb()->transaction([&](Transaction &txn) {
        // The product goes first because saving may answer with another id; the link takes that id
        // before it is stored. One transaction covers both, so no link remains without its
        // product.
        produto.fields.id = produtos_->saveInTransaction(produto, txn);
        link.idProduto = produto.fields.id.value_or(link.idProduto);
        link.fields.id = links_->saveInTransaction(link, txn);
    });
    // The answer carries the product as read back from the database, not the copy that was sent to
    // be saved.
    auto lido = produtos_->getById(produto.fields.id, true);
    if (!lido) throw AppException(QStringLiteral("Erro ao atualizar produto."));
    return {std::move(*lido), std::move(link)};
}

// Stores the quantity the user gave as a factor: 36 units on a line of 3 boxes become 12.
// linkParaGravar() runs first because it may return a new record for the line's own code, with the
// old factor copied in; the new factor is set after it and so replaces the copied one.
ProdutoFornecedorDto EntradaNotaFiscalCompraService::salvarFatorConversao(const EntradaItemDto &item, ProdutoFornecedorDto link) {
    const auto &v = view(item);
    exigirQuantidade(v.qtd(), v);
    link = linkParaGravar(std::move(link), v);
    link.quantidadeProduto = item.quantidade / v.qtd();
    if (syncOn()) {
        exigirNuvem();
        link = sinc_->put(link);
    }
    // The same rule as in vincularProduto(): a link with a creation date and a local row is
    // updated, any other is inserted.
    if (link.fields.dataHoraCriado && links_->dataExists(link.fields.id)) links_->update(link);
    else links_->save(link);
    return link;
}
