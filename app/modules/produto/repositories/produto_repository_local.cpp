/*
 * Stores products in SQLite and reads them back as full records with unit, group, subgroup,
 * printing point, barcodes and platform prices. A read builds one joined SELECT, turns each row
 * into a record through lerProduto, then attaches child rows by product id. lerProduto is a
 * template over two row sources, a map of values and a live statement, so both follow the same
 * reading rules. Writes go through Base after the platform prices are marked. Triggers guard
 * uniqueness and assign label-scale codes, which is why a write ends by reading that code back.
 */
#include "app/modules/produto/repositories/produto_repository_local.h"

#include "app/modules/produto/exceptions/produto_exceptions.h"
#include "app/modules/produto/repositories/produto_sql.h"
#include "app/shared/database/banco_danificado.h"
#include "app/shared/dtos/horas_locais.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/utils/logger.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <QHash>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <sqlite3.h>
#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cmath>
#include <cstdint>
#include <iterator>

// Both objects are built during static initialisation and only hand over an order, a name and a
// function address; create and createTrigger do their work later, when they are called with a
// Batch.
static const RegisterTable produtoTable(CreationOrder::produto, QStringLiteral("produto"), &ProdutoRepositoryLocal::create);
static const RegisterTriggers produtoTriggers(TriggerOrder::produto, QStringLiteral("produto"),
                                              &ProdutoRepositoryLocal::createTrigger);

using namespace produto_sql;

// The barcode repository must stay first in this list: the body takes front() and casts it without
// a runtime check, so putting the price repository first would leave codBarras_ pointing at an
// object of the wrong type.
ProdutoRepositoryLocal::ProdutoRepositoryLocal()
    : Base(ChildList{std::make_shared<ProdCodBarrasRepositoryLocal>(), std::make_shared<ProdPrecoPlataformaRepositoryLocal>()}) {
    // Shares ownership of the object held in the child list, so salvarCodigoBarras and
    // deletarCodigosBarras work through the same repository that is registered as a child.
    codBarras_ = std::static_pointer_cast<ProdCodBarrasRepositoryLocal>(childRepositories().front());
    registrarExcecoesProduto();
}

void ProdutoRepositoryLocal::create(Batch &batch) {
    // The reference is added only if config_ponto_impressao exists at this moment, so that table
    // has to be created before produto for the key to appear. Otherwise the column stays plain
    // TEXT: with foreign keys enforced, SQLite refuses writes to a table whose parent table does
    // not exist.
    const QString pontoImpressao =
        hasTable(QStringLiteral("config_ponto_impressao"))
            ? QStringLiteral(" REFERENCES config_ponto_impressao(id_config_ponto_impressao) ON UPDATE CASCADE")
            : QString();
    // The text is joined from two raw literals around the optional reference. The parenthesis
    // after the last TEXT of the first one closes the literal and is not SQL, so the reference
    // lands directly behind the column type. Columns that are NOT NULL without a default, such as
    // descricao, origem_mercadoria and codigo_produto, need a value on each insert.
    batch.add(QStringLiteral(R"(CREATE TABLE produto (
  id_produto TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  descricao TEXT NOT NULL,
  id_prod_unidade TEXT NOT NULL REFERENCES prod_unidade(id_prod_unidade) ON UPDATE CASCADE,
  id_prod_subgrupo TEXT NOT NULL REFERENCES prod_subgrupo(id_prod_subgrupo) ON UPDATE CASCADE,
  id_prod_grupo TEXT NOT NULL REFERENCES prod_grupo(id_prod_grupo) ON UPDATE CASCADE,
  preco_custo REAL NOT NULL DEFAULT 0,
  outros_custos REAL NOT NULL DEFAULT 0,
  margem DOUBLE NOT NULL DEFAULT 0,
  producao_propria INTEGER NOT NULL DEFAULT 0,
  produto_financeiro INTEGER NOT NULL DEFAULT 0,
  preco_venda REAL NOT NULL DEFAULT 0,
  qtd_estoque DOUBLE,
  qtd_estoque_minimo DOUBLE,
  cst_icms TEXT,
  p_red_bc_efet_icms REAL,
  p_aliq_efet_icms REAL,
  cst_pis_cofins TEXT,
  ncm TEXT,
  ex_tipi TEXT,
  cest TEXT,
  origem_mercadoria INTEGER NOT NULL,
  codigo_produto INTEGER NOT NULL,
  codigo_produto_balanca_etiquetadora INTEGER,
  codigo_produto_balanca_etiquetadora_habilitado INTEGER NOT NULL DEFAULT 0,
  vendido_no_ifood INTEGER,
  id_produto_ifood TEXT,
  vendido_no_catalogo INTEGER NOT NULL DEFAULT 0,
  exibido_no_menu_digital INTEGER NOT NULL DEFAULT 0,
  descricao_detalhada TEXT,
  limite_sabores INTEGER,
  forma_calculo_multissabor INTEGER,
  tipo_produto_composicao INTEGER NOT NULL DEFAULT 1,
  id_config_ponto_impressao TEXT)") + pontoImpressao + QStringLiteral(R"(,
  ingredientes TEXT,
  modo_preparo TEXT
))"));
}

void ProdutoRepositoryLocal::createTrigger(Batch &batch) {
    const QString off = cloudOff();
    // Two live products may share a description if their units differ: "Queijo" in KG and "Queijo"
    // in PC can stand together, a second "Queijo" in KG aborts. Surrounding spaces are ignored,
    // letter case is not. %1 stays empty for the insert, where the new row is not stored yet, and
    // leaves out the row's own id for the update.
    const QString descricao = QStringLiteral(
        " AND EXISTS (SELECT 1 FROM produto p WHERE p.data_hora_deletado IS NULL AND TRIM(p.descricao) = TRIM(new.descricao) "
        "AND p.id_prod_unidade = new.id_prod_unidade%1) BEGIN SELECT RAISE(ABORT, "
        "'Já existe um produto cadastrado com esta descrição e unidade.'); END;");
    batch.add(QStringLiteral("CREATE TRIGGER produto_insert_validate BEFORE INSERT ON produto "
                             "WHEN new.data_hora_deletado IS NULL AND ") +
              off + descricao.arg(QString()));
    // The uniqueness and label-code checks re-run only when their own columns
    // are written: the stock triggers of a sale rewrite qtd_estoque alone and
    // must never fail on an old duplicate.
    batch.add(QStringLiteral("CREATE TRIGGER produto_update_validate AFTER UPDATE OF descricao, id_prod_unidade, "
                             "data_hora_deletado ON produto WHEN new.data_hora_deletado IS NULL AND ") +
              off + descricao.arg(QStringLiteral(" AND p.id_produto <> new.id_produto")));

    // The three triggers inside write to sincronizacao_ifood, so they are created only if that
    // table is already there. A trigger naming a missing table would make the product write that
    // fires it fail.
    if (hasTable(QStringLiteral("sincronizacao_ifood"))) {
        const QString offIFood = cloudOffIFood();
        // A new product sold on iFood is queued under its own id when its type is 1; any other
        // type queues its subgroup instead. A product of type 2 in subgroup S thus adds the pair
        // ('prod_subgrupo', S).
        batch.add(QStringLiteral("CREATE TRIGGER produto_sincronizacao_ifood_insert AFTER INSERT ON produto WHEN ") + offIFood +
                  QStringLiteral(" AND new.data_hora_deletado IS NULL AND new.vendido_no_ifood = 1 BEGIN "
                                 "INSERT INTO sincronizacao_ifood (nome_entidade, id_entidade) SELECT "
                                 "CASE WHEN new.tipo_produto_composicao = 1 THEN 'produto' ELSE 'prod_subgrupo' END, "
                                 "CASE WHEN new.tipo_produto_composicao = 1 THEN new.id_produto ELSE new.id_prod_subgrupo END; "
                                 "END;"));
        // Three cases let an edit into the queue: the product is on iFood now, it was until this
        // edit, or it already had an iFood id. Going from 1 to 0 and from 1 to NULL both count as
        // leaving, because COALESCE turns NULL into 0; a plain comparison with NULL would not be
        // true.
        const QString ifoodTest = QStringLiteral(
            " AND (new.vendido_no_ifood = 1 OR (old.vendido_no_ifood = 1 AND COALESCE(new.vendido_no_ifood, 0) = 0) "
            "OR old.id_produto_ifood IS NOT NULL)");
        // Fires when one of the two time columns is in the SET list of the UPDATE. updateIdIFood
        // writes neither, so storing an iFood id does not queue the product again, while updateNcm
        // and updateCest stamp the change time and can queue it. NOT EXISTS keeps a product that
        // is already waiting from being added twice.
        batch.add(QStringLiteral("CREATE TRIGGER produto_sincronizacao_ifood_update AFTER UPDATE OF data_hora_ultima_alteracao, "
                                 "data_hora_deletado ON produto WHEN ") +
                  offIFood +
                  QStringLiteral(" AND old.tipo_produto_composicao = 1 AND NOT EXISTS (SELECT 1 FROM sincronizacao_ifood s "
                                 "WHERE s.nome_entidade = 'produto' AND s.id_entidade = new.id_produto)") +
                  ifoodTest +
                  QStringLiteral(" BEGIN INSERT INTO sincronizacao_ifood (nome_entidade, id_entidade) "
                                 "VALUES ('produto', new.id_produto); END;"));
        // The same rule for type 2, except that the subgroup is queued: edits to three such
        // products of one subgroup leave a single waiting row. The type is tested on the old row,
        // the subgroup id is taken from the new one.
        batch.add(QStringLiteral("CREATE TRIGGER produto_multissabor_sincronizacao_ifood_update AFTER UPDATE OF "
                                 "data_hora_ultima_alteracao, data_hora_deletado ON produto WHEN ") +
                  offIFood +
                  QStringLiteral(" AND old.tipo_produto_composicao = 2 AND NOT EXISTS (SELECT 1 FROM sincronizacao_ifood s "
                                 "WHERE s.nome_entidade = 'prod_subgrupo' AND s.id_entidade = new.id_prod_subgrupo)") +
                  ifoodTest +
                  QStringLiteral(" BEGIN INSERT INTO sincronizacao_ifood (nome_entidade, id_entidade) "
                                 "VALUES ('prod_subgrupo', new.id_prod_subgrupo); END;"));
    }

    // There is no test of data_hora_deletado here, unlike in the description check, so the code of
    // a deleted product stays taken. getProximoCodigoProduto takes its maximum over the same set
    // of rows, deleted ones included, and the two therefore agree.
    const QString codigo = QStringLiteral(
        " AND EXISTS (SELECT 1 FROM produto p WHERE p.codigo_produto = new.codigo_produto%1) BEGIN SELECT RAISE(ABORT, "
        "'Já existe um produto cadastrado com este código.'); END;");
    batch.add(QStringLiteral("CREATE TRIGGER produto_codigo_duplicado_insert_validate BEFORE INSERT ON produto WHEN ") + off +
              codigo.arg(QString()));
    // The stored row still holds its code when a BEFORE UPDATE trigger runs, so its own id is left
    // out; otherwise writing a product with its code unchanged would abort.
    batch.add(QStringLiteral("CREATE TRIGGER produto_codigo_duplicado_update_validate BEFORE UPDATE OF codigo_produto ON "
                             "produto WHEN ") +
              off + codigo.arg(QStringLiteral(" AND p.id_produto <> new.id_produto")));

    // Next label-scale code: max + 1, else the first free one, else none.
    const QString gerar = QStringLiteral(
        " WHEN new.codigo_produto_balanca_etiquetadora_habilitado = 1 AND new.codigo_produto_balanca_etiquetadora IS NULL "
        "AND %1 BEGIN UPDATE produto SET codigo_produto_balanca_etiquetadora = (SELECT CASE WHEN m + 1 <= 999999 THEN m + 1 "
        "ELSE (WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < 999999) SELECT MIN(n) FROM seq "
        "WHERE n NOT IN (SELECT codigo_produto_balanca_etiquetadora FROM produto WHERE "
        "codigo_produto_balanca_etiquetadora IS NOT NULL)) END FROM (SELECT COALESCE(MAX("
        "codigo_produto_balanca_etiquetadora), 0) AS m FROM produto)) WHERE id_produto = new.id_produto; END;")
                              .arg(off);
    // Worked values for the generator above: with 41 as the highest code the product gets 42; with
    // 999999 in use and 1, 2 and 4 taken it gets 3. Codes of deleted products count as used. The
    // column list here limits both update triggers to writes of the code or its flag.
    const QString balancaColumns =
        QStringLiteral(" OF codigo_produto_balanca_etiquetadora, codigo_produto_balanca_etiquetadora_habilitado ON produto");
    // Has to run after the insert, because the generator updates the row by id and the row must
    // exist by then. It acts only on an enabled flag with a NULL code, so a code that came with
    // the product is kept.
    batch.add(QStringLiteral("CREATE TRIGGER gerar_codigo_produto_balanca_etiquetadora_automatico_insert AFTER INSERT ON "
                             "produto") +
              gerar);
    // Covers a product whose label code is switched on, or emptied, after creation. The
    // generator's own UPDATE writes a watched column: the code is no longer NULL, so this
    // condition turns false, and the validation trigger gets to check the generated value.
    batch.add(QStringLiteral("CREATE TRIGGER gerar_codigo_produto_balanca_etiquetadora_automatico_update AFTER UPDATE") +
              balancaColumns + gerar);
    // CASE stops at the first match, so a repeated code is reported before one that is too long.
    // The length is that of the decimal text: 999999 has six characters and passes, 1000000 has
    // seven and aborts. A product with the flag off is not checked itself, but its code still
    // blocks others.
    const QString validarBalanca = QStringLiteral(
        " WHEN new.codigo_produto_balanca_etiquetadora_habilitado = 1 AND new.codigo_produto_balanca_etiquetadora IS NOT "
        "NULL AND %1 BEGIN SELECT CASE WHEN EXISTS (SELECT 1 FROM produto p WHERE p.codigo_produto_balanca_etiquetadora = "
        "new.codigo_produto_balanca_etiquetadora AND p.id_produto <> new.id_produto) THEN RAISE(ABORT, 'Código do produto "
        "da balança etiquetadora já existe. Por favor, insira um código único.') WHEN "
        "LENGTH(CAST(new.codigo_produto_balanca_etiquetadora AS TEXT)) > 6 THEN RAISE(ABORT, 'O código do produto da "
        "balança etiquetadora não pode ter mais que 6 caracteres.') END; END;")
                                       .arg(off);
    batch.add(QStringLiteral("CREATE TRIGGER codigo_produto_balanca_etiquetadora_insert_validate AFTER INSERT ON produto") +
              validarBalanca);
    batch.add(QStringLiteral("CREATE TRIGGER codigo_produto_balanca_etiquetadora_update_validate AFTER UPDATE") +
              balancaColumns + validarBalanca);
}

// ---- row writer and reader ----------------------------------------------

static QVariant opt(const std::optional<QString> &v) { return v ? QVariant(*v) : QVariant(); }

// The map has no qtd_estoque, although lerProduto reads it: a row written from here carries no
// stock quantity, so saving a product that was loaded earlier does not bring an old quantity
// along. Unit, group, subgroup and printing point are written by id only. An absent optional
// becomes an invalid QVariant, which stands for NULL.
QVariantMap ProdutoRepositoryLocal::toMap(const ProdutoDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("descricao"), r.descricao);
    m.insert(QStringLiteral("id_prod_unidade"), opt(r.prodUnidade.fields.id));
    m.insert(QStringLiteral("id_prod_subgrupo"), opt(r.prodSubgrupo.fields.id));
    m.insert(QStringLiteral("id_prod_grupo"), opt(r.prodGrupo.fields.id));
    m.insert(QStringLiteral("preco_custo"), r.precoCusto);
    m.insert(QStringLiteral("outros_custos"), r.outrosCustos);
    m.insert(QStringLiteral("margem"), r.margem);
    m.insert(QStringLiteral("producao_propria"), r.producaoPropria ? 1 : 0);
    m.insert(QStringLiteral("produto_financeiro"), r.produtoFinanceiro ? 1 : 0);
    m.insert(QStringLiteral("preco_venda"), r.precoVenda);
    m.insert(QStringLiteral("qtd_estoque_minimo"), r.qtdEstoqueMinimo);
    m.insert(QStringLiteral("cst_icms"), r.sitTribIcms ? QVariant(r.sitTribIcms->codigo) : QVariant());
    m.insert(QStringLiteral("p_red_bc_efet_icms"), r.pRedBcEfetIcms);
    m.insert(QStringLiteral("p_aliq_efet_icms"), r.pAliqEfetIcms);
    m.insert(QStringLiteral("cst_pis_cofins"), r.sitTribPisCofins ? QVariant(r.sitTribPisCofins->codigo) : QVariant());
    m.insert(QStringLiteral("ncm"), opt(r.ncm));
    m.insert(QStringLiteral("ex_tipi"), opt(r.exTipi));
    m.insert(QStringLiteral("cest"), opt(r.cest));
    m.insert(QStringLiteral("origem_mercadoria"), r.origemMercadoria ? QVariant(r.origemMercadoria->codigo) : QVariant());
    m.insert(QStringLiteral("vendido_no_ifood"), r.vendidoNoIFood ? 1 : 0);
    m.insert(QStringLiteral("id_produto_ifood"), opt(r.idProdutoIFood));
    m.insert(QStringLiteral("vendido_no_catalogo"), r.vendidoNoCatalogo ? 1 : 0);
    m.insert(QStringLiteral("descricao_detalhada"), opt(r.descricaoDetalhada));
    // This column and the next depend on r.multissabor being set, not on the product type.
    // validate makes sure that a product of the multissabor type has it, and lerProduto rebuilds
    // it for that type alone.
    m.insert(QStringLiteral("limite_sabores"),
             r.multissabor && r.multissabor->limiteSabores ? QVariant(*r.multissabor->limiteSabores) : QVariant());
    m.insert(QStringLiteral("forma_calculo_multissabor"),
             r.multissabor ? QVariant(enumValor(r.multissabor->formaCalculoMultissabor)) : QVariant());
    m.insert(QStringLiteral("tipo_produto_composicao"), enumValor(r.tipoProdutoComposicao));
    // The column is NOT NULL, so an unset code cannot be stored. save and saveInTransaction fill
    // it beforehand; updateInTransaction does not, so a record being updated has to bring its
    // code.
    m.insert(QStringLiteral("codigo_produto"), r.codigoProduto ? QVariant(*r.codigoProduto) : QVariant());
    // An empty value here together with the flag below set to 1 is what makes the generator
    // trigger assign a code.
    m.insert(QStringLiteral("codigo_produto_balanca_etiquetadora"),
             r.codigoProdutoBalancaEtiquetadora ? QVariant(*r.codigoProdutoBalancaEtiquetadora) : QVariant());
    m.insert(QStringLiteral("codigo_produto_balanca_etiquetadora_habilitado"),
             r.codigoProdutoBalancaEtiquetadoraHabilitado ? 1 : 0);
    m.insert(QStringLiteral("exibido_no_menu_digital"), r.exibidoNoMenuDigital ? 1 : 0);
    m.insert(QStringLiteral("id_config_ponto_impressao"), r.pontoImpressao ? opt(r.pontoImpressao->fields.id) : QVariant());
    m.insert(QStringLiteral("ingredientes"), opt(r.ingredientes));
    m.insert(QStringLiteral("modo_preparo"), opt(r.modoPreparo));
    return m;
}

// ---- row reader -----------------------------------------------------------

namespace {

// Columns of the full product query, in SELECT order (alias, source).
struct Coluna {
    // Name of the result column, and the key under which fromMap looks the value up in its row
    // map.
    const char *alias;
    // Expression that selectProdutos reads. It is replaced by NULL for the two child columns and,
    // when the printing-point table does not exist, for the columns of that table.
    const char *origem;
};
// clang-format off
constexpr Coluna kColunas[] = {
    {"id_produto", "produto.id_produto"}, {"id_prod_unidade", "produto.id_prod_unidade"},
    {"id_prod_grupo", "produto.id_prod_grupo"}, {"id_prod_subgrupo", "produto.id_prod_subgrupo"},
    {"data_hora_criado", "produto.data_hora_criado"}, {"data_hora_deletado", "produto.data_hora_deletado"},
    {"data_hora_ultima_alteracao", "produto.data_hora_ultima_alteracao"}, {"descricao", "produto.descricao"},
    {"qtd_estoque", "produto.qtd_estoque"}, {"qtd_estoque_minimo", "produto.qtd_estoque_minimo"},
    {"preco_custo", "produto.preco_custo"}, {"outros_custos", "produto.outros_custos"}, {"margem", "produto.margem"},
    {"producao_propria", "produto.producao_propria"}, {"produto_financeiro", "produto.produto_financeiro"},
    {"preco_venda", "produto.preco_venda"}, {"ncm", "produto.ncm"}, {"cest", "produto.cest"},
    {"cst_icms", "produto.cst_icms"}, {"cst_pis_cofins", "produto.cst_pis_cofins"}, {"ex_tipi", "produto.ex_tipi"},
    {"origem_mercadoria", "produto.origem_mercadoria"}, {"p_aliq_efet_icms", "produto.p_aliq_efet_icms"},
    {"p_red_bc_efet_icms", "produto.p_red_bc_efet_icms"}, {"codigo_produto", "produto.codigo_produto"},
    {"codigo_produto_balanca_etiquetadora", "produto.codigo_produto_balanca_etiquetadora"},
    {"codigo_produto_balanca_etiquetadora_habilitado", "produto.codigo_produto_balanca_etiquetadora_habilitado"},
    {"vendido_no_ifood", "produto.vendido_no_ifood"}, {"id_produto_ifood", "produto.id_produto_ifood"},
    {"vendido_no_catalogo", "produto.vendido_no_catalogo"}, {"descricao_detalhada", "produto.descricao_detalhada"},
    {"limite_sabores", "produto.limite_sabores"}, {"forma_calculo_multissabor", "produto.forma_calculo_multissabor"},
    {"tipo_produto_composicao", "produto.tipo_produto_composicao"},
    {"exibido_no_menu_digital", "produto.exibido_no_menu_digital"}, {"ingredientes", "produto.ingredientes"},
    {"modo_preparo", "produto.modo_preparo"},
    {"unidade_data_hora_criado", "prod_unidade.data_hora_criado"},
    {"unidade_data_hora_deletado", "prod_unidade.data_hora_deletado"},
    {"unidade_data_hora_ultima_alteracao", "prod_unidade.data_hora_ultima_alteracao"},
    {"unidade_descricao", "prod_unidade.descricao"}, {"unidade_numero_casas_decimais", "prod_unidade.numero_casas_decimais"},
    {"unidade_pesada_no_caixa", "prod_unidade.pesada_no_caixa"},
    {"grupo_data_hora_criado", "prod_grupo.data_hora_criado"}, {"grupo_data_hora_deletado", "prod_grupo.data_hora_deletado"},
    {"grupo_data_hora_ultima_alteracao", "prod_grupo.data_hora_ultima_alteracao"}, {"grupo_descricao", "prod_grupo.descricao"},
    {"id_prod_grupo_ifood", "prod_grupo.id_prod_grupo_ifood"},
    {"subgrupo_data_hora_criado", "prod_subgrupo.data_hora_criado"},
    {"subgrupo_data_hora_deletado", "prod_subgrupo.data_hora_deletado"},
    {"subgrupo_data_hora_ultima_alteracao", "prod_subgrupo.data_hora_ultima_alteracao"},
    {"subgrupo_descricao", "prod_subgrupo.descricao"},
    {"subgrupo_id_prod_subgrupo_ifood", "prod_subgrupo.id_prod_subgrupo_ifood"},
    {"codigos_barras", "prod_cod_barras.codigos_barras"}, {"plataformas", "prod_preco_plataforma.plataformas"},
    {"id_config_ponto_impressao", "produto.id_config_ponto_impressao"},
    {"ponto_impressao_data_hora_criado", "config_ponto_impressao.data_hora_criado"},
    {"ponto_impressao_data_hora_deletado", "config_ponto_impressao.data_hora_deletado"},
    {"ponto_impressao_data_hora_ultima_alteracao", "config_ponto_impressao.data_hora_ultima_alteracao"},
    {"ponto_impressao_descricao", "config_ponto_impressao.descricao"},
    {"ponto_impressao_servidor", "config_ponto_impressao.servidor"}, {"ponto_impressao_porta", "config_ponto_impressao.porta"},
    {"ponto_impressao_tamanho_bobina_impressora", "config_ponto_impressao.tamanho_bobina_impressora"},
    {"ponto_impressao_numero_colunas", "config_ponto_impressao.numero_colunas"},
    {"ponto_impressao_aumentar_fonte_impressao", "config_ponto_impressao.aumentar_fonte_impressao"},
    {"ponto_impressao_impressao_habilitada", "config_ponto_impressao.impressao_habilitada"},
    {"ponto_impressao_monitor_kds_habilitado", "config_ponto_impressao.monitor_kds_habilitado"},
    {"ponto_impressao_monitor_kds_id_vinculacao", "config_ponto_impressao.monitor_kds_id_vinculacao"},
};
// clang-format on
enum Col : int {
    // Positions within kColunas and, through selectProdutos, the column numbers of the statement.
    // Both lists have to be edited at the same place: if two neighbours were swapped in just one
    // of them, lerProduto would fill fields from the wrong columns.
    cIdProduto, cIdUnidade, cIdGrupo, cIdSubgrupo, cCriado, cDeletado, cAlterado, cDescricao, cQtdEstoque,
    cQtdEstoqueMinimo, cPrecoCusto, cOutrosCustos, cMargem, cProducaoPropria, cProdutoFinanceiro, cPrecoVenda, cNcm,
    cCest, cCstIcms, cCstPisCofins, cExTipi, cOrigem, cPAliq, cPRedBc, cCodigoProduto, cCodigoBalanca,
    cCodigoBalancaHabilitado, cVendidoIFood, cIdProdutoIFood, cVendidoCatalogo, cDescricaoDetalhada, cLimiteSabores,
    cFormaCalculo, cTipoComposicao, cMenuDigital, cIngredientes, cModoPreparo, cUnCriado, cUnDeletado, cUnAlterado,
    cUnDescricao, cUnCasas, cUnPesada, cGrCriado, cGrDeletado, cGrAlterado, cGrDescricao, cGrIFood, cSgCriado,
    cSgDeletado, cSgAlterado, cSgDescricao, cSgIFood, cCodigosBarras, cPlataformas, cIdPonto, cPtCriado, cPtDeletado,
    cPtAlterado, cPtDescricao, cPtServidor, cPtPorta, cPtBobina, cPtColunas, cPtAumentar, cPtHabilitada, cPtKds,
    cPtKdsId, cTotalColunas
};
// Catches a column added to one list and not to the other. It compares the counts, not the order.
static_assert(std::size(kColunas) == cTotalColunas);

// The stored form "yyyy-MM-ddTHH:mm:ss.zzz" read digit by digit (the general
// reader is several times slower on a whole catalogue); anything else goes to
// the general reader. While the whole list is read the zone is asked once per
// hour (HorasLocaisEmCache).
template <class C>
std::optional<QDateTime> lerDataRapida(const C *t, qsizetype n) {
    // An active cache gets the text first. Its empty answer is not final, as the text then still
    // goes through the digit check below.
    if (auto *horas = HorasLocaisEmCache::ativo()) {
        std::optional<QDateTime> d;
        // C is char for text taken from SQLite and a 16-bit unit for text held by a QString. The
        // branch is chosen at compile time, and the cast only views the same units as the type the
        // reader takes.
        if constexpr (sizeof(C) == 1) d = horas->ler(reinterpret_cast<const char *>(t), n);
        else d = horas->ler(reinterpret_cast<const QChar *>(t), n);
        if (d) return d;
    }
    // The length is tested first, which makes the indexes 0 to 22 valid from here on. In
    // 2024-03-05T14:07:09.250 the marks stand at 4, 7, 10, 13, 16 and 19. A trailing Z or an
    // offset changes the length, so such a text gets an empty answer and the callers pass it to
    // dateTimeFromIso.
    if (n != 23 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' || t[16] != ':' || t[19] != '.')
        return std::nullopt;
    // Reads n digits from a position, or answers -1 at the first character that is not a digit. No
    // field can be negative, so one test per field afterwards is enough. For "250" v goes through
    // 2, 25 and 250.
    auto num = [&](int from, int n) {
        int v = 0;
        for (int i = from; i < from + n; ++i) {
            const auto c = t[i];
            if (c < '0' || c > '9') return -1;
            v = v * 10 + (c - u'0');
        }
        return v;
    };
    const int y = num(0, 4), mo = num(5, 2), d = num(8, 2), h = num(11, 2), mi = num(14, 2), se = num(17, 2), ms = num(20, 3);
    if (y < 0 || mo < 0 || d < 0 || h < 0 || mi < 0 || se < 0 || ms < 0) return std::nullopt;
    // Given no zone, QDateTime takes the fields as local time. Digits alone do not make a date: 30
    // February or hour 25 gets this far and is turned away by isValid.
    QDateTime r(QDate(y, mo, d), QTime(h, mi, se, ms));
    if (!r.isValid()) return std::nullopt;
    return r;
}

// One row of the product query by column position, with the dates parsed
// once per distinct text (units, groups and imported rows repeat them).
struct Linha {
    // Both members are references, so the vector and the date map belong to the caller and have to
    // outlive this object. fromMap keeps them as locals around its call of lerProduto.
    const std::vector<QVariant> &v;
    QHash<QString, std::optional<QDateTime>> &datas;

    // A key missing from the row map arrives as an invalid QVariant and is treated like a stored
    // NULL.
    bool nulo(int c) const { return !v[c].isValid() || v[c].isNull(); }
    std::optional<QString> texto(int c) const { return nulo(c) ? std::nullopt : std::optional<QString>(v[c].toString()); }
    std::optional<qlonglong> inteiro(int c) const { return nulo(c) ? std::nullopt : std::optional<qlonglong>(v[c].toLongLong()); }
    std::optional<int> int32(int c) const { return nulo(c) ? std::nullopt : std::optional<int>(int(v[c].toLongLong())); }
    double real(int c) const { return nulo(c) ? 0 : v[c].toDouble(); }
    // Only the number 1 is true; NULL, 0 and other numbers are false.
    bool booleano(int c) const { return !nulo(c) && v[c].toLongLong() == 1; }
    // Product and barcode times are nearly all distinct: parsed directly.
    std::optional<QDateTime> data(int c) const {
        if (nulo(c)) return std::nullopt;
        const QString t = v[c].toString();
        auto d = lerDataRapida(t.utf16(), t.size());
        // The fast reader knows a single layout, so its empty answer means "not in that form"
        // rather than "no date".
        return d ? d : dateTimeFromIso(t);
    }
    BaseDtoFields baseRepetida(int id, int criado, int deletado, int alterado) const;
    // A joined register (unit, group, ...): read from its columns each time.
    template <class T, class F>
    T registro(int /*id*/, F ler) const {
        // Nothing is shared here, as fromMap reads a single row. The id parameter exists so that
        // lerProduto can call this and LinhaSql::registro in the same way.
        return ler();
    }
    // Times of units, groups, subgroups and printing points repeat row after row.
    std::optional<QDateTime> dataRepetida(int c) const { return nulo(c) ? std::nullopt : dataDe(v[c].toString()); }
    std::optional<QDateTime> dataDe(const QString &t) const {
        // Failures are stored as well: a text that neither reader understands is kept as an empty
        // date and is not parsed a second time.
        auto it = datas.constFind(t);
        if (it != datas.cend()) return *it;
        auto d = lerDataRapida(t.utf16(), t.size());
        if (!d) d = dateTimeFromIso(t);
        datas.insert(t, d);
        return d;
    }
};

// The same row read straight from the statement: no value is converted
// before it is asked for, and a joined register is read once per id and then
// shared by every product that names it.
struct LinhaSql {
    // Owned by paraCadaPasso, not by this struct. The values are those of the current row, so a
    // LinhaSql is built inside each row callback and must not be kept once the callback returns.
    sqlite3_stmt *stmt;
    // is_transparent together with std::equal_to<> lets find take a string_view directly, so
    // looking up an id that is already known does not allocate a std::string.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <class T>
    using Cache = std::unordered_map<std::string, T, Hash, std::equal_to<>>;
    // The registers read so far, with the last one asked for at hand:
    // consecutive products mostly share their unit, group and subgroup.
    template <class T>
    struct Registros {
        Cache<T> porId;
        // Points at an element inside porId. An unordered_map leaves its elements in place when it
        // grows, and nothing here erases one, so the pointer survives later insertions.
        const std::pair<const std::string, T> *ultimo = nullptr;
    };
    struct Caches {
        Registros<ProdUnidadeDto> unidades;
        Registros<ProdGrupoDto> grupos;
        Registros<ProdSubgrupoDto> subgrupos;
        template <class T>
        Registros<T> &de();
    };
    // Null unless the caller supplies caches. registro then reads the columns anew on each call.
    Caches *caches = nullptr;

    bool nulo(int c) const { return sqlite3_column_type(stmt, c) == SQLITE_NULL; }
    // The view points into SQLite's own memory and ends with the next step or with finalising the
    // statement. The byte count is asked for after the text, so it is the length of the UTF-8 form
    // just returned. NULL gives an empty view, the same as an empty text; nulo is what tells the
    // two apart.
    std::string_view bruto(int c) const {
        const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
        return t ? std::string_view(t, size_t(sqlite3_column_bytes(stmt, c))) : std::string_view();
    }
    // A NULL column answers no text (and needs no type test first).
    std::optional<QString> texto(int c) const {
        const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
        if (!t) return std::nullopt;
        return QString::fromUtf8(t, sqlite3_column_bytes(stmt, c));
    }
    std::optional<qlonglong> inteiro(int c) const {
        return nulo(c) ? std::nullopt : std::optional<qlonglong>(sqlite3_column_int64(stmt, c));
    }
    std::optional<int> int32(int c) const { return nulo(c) ? std::nullopt : std::optional<int>(int(sqlite3_column_int64(stmt, c))); }
    // SQLite answers 0.0 for a NULL column, which matches the explicit test in Linha::real.
    // booleano relies on the same rule for integers, where NULL reads as 0 and hence false.
    double real(int c) const { return sqlite3_column_double(stmt, c); }
    bool booleano(int c) const { return sqlite3_column_int64(stmt, c) == 1; }
    std::optional<QDateTime> data(int c) const {
        const auto *texto = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
        if (!texto) return std::nullopt;
        const std::string_view t(texto, size_t(sqlite3_column_bytes(stmt, c)));
        auto d = lerDataRapida(t.data(), qsizetype(t.size()));
        return d ? d : dateTimeFromIso(QString::fromUtf8(t.data(), qsizetype(t.size())));
    }
    std::optional<QDateTime> dataRepetida(int c) const { return data(c); }
    BaseDtoFields baseRepetida(int id, int criado, int deletado, int alterado) const;
    std::optional<QDateTime> dataDe(const QString &t) const {
        auto d = lerDataRapida(t.utf16(), t.size());
        return d ? d : dateTimeFromIso(t);
    }
    template <class T, class F>
    T registro(int id, F ler) const {
        // Without an id there is no key to share under, so the record is read straight from the
        // columns.
        if (!caches || nulo(id)) return ler();
        auto &registros = caches->de<T>();
        const std::string_view chave = bruto(id);
        // For rows with the units KG, KG, UN, the first KG is read and stored, the second is
        // answered here without hashing, and UN goes on to the map.
        if (registros.ultimo && registros.ultimo->first == chave) return registros.ultimo->second;
        auto it = registros.porId.find(chave);
        // ler runs only for an id not met before. The record is returned by value, so what a
        // caller changes on its copy does not reach the one in the cache.
        if (it == registros.porId.end()) it = registros.porId.emplace(std::string(chave), ler()).first;
        registros.ultimo = &*it;
        return it->second;
    }
};
// Position of each product read, by its id as stored (UTF-8): the ids share one
// buffer and an open table points into it, so the child rows find their
// product without converting or allocating anything per row.
class PosicaoPorId {
public:
    // Prepares the table for n products at once. The sizes are only a starting capacity: the key
    // buffer and the slots still grow if more or longer ids arrive.
    void reserve(size_t n) {
        chaves_.reserve(n * 24);
        entradas_.reserve(n);
        refazer(n);
    }
    void insert(std::string_view chave, size_t posicao) {
        // Grows before more than half of the slots would be taken. Without a reserve the first
        // insert makes 32 slots, and the seventeenth, needing 34, doubles them to 64. The free
        // half is also what ends the search loops in find and colocar, which stop at an empty
        // slot.
        if ((entradas_.size() + 1) * 2 > vagas_.size()) refazer(std::max<size_t>(16, entradas_.size() * 2));
        // The start offset is taken before the key is appended, so it is the place where the key
        // will land. If a key is inserted twice both entries stay, and find answers with the
        // first.
        entradas_.push_back({chaves_.size(), chave.size(), posicao});
        chaves_.append(chave);
        colocar(entradas_.size() - 1, std::hash<std::string_view>{}(chave));
    }
    std::optional<size_t> find(std::string_view chave) const {
        // With no slots at all, the mask computed next would wrap around and the loop would read
        // outside the vector.
        if (vagas_.empty()) return std::nullopt;
        const size_t mascara = vagas_.size() - 1;
        // The number of slots is a power of two, so masking equals taking the remainder. With 32
        // slots, hash 70 starts at slot 6; if that one belongs to another key the search moves to
        // 7, and after 31 it continues at 0.
        for (size_t i = std::hash<std::string_view>{}(chave) & mascara;; i = (i + 1) & mascara) {
            const uint32_t v = vagas_[i];
            if (v == 0) return std::nullopt;
            const Entrada &e = entradas_[v - 1];
            // Different ids can share a slot chain, so the full text is compared before a position
            // is returned.
            if (std::string_view(chaves_).substr(e.inicio, e.tamanho) == chave) return e.posicao;
        }
    }

private:
    struct Entrada {
        // inicio is an offset into chaves_ and not a pointer, because the buffer may move when it
        // grows.
        size_t inicio, tamanho, posicao;
    };
    void colocar(size_t entrada, size_t hash) {
        const size_t mascara = vagas_.size() - 1;
        size_t i = hash & mascara;
        while (vagas_[i] != 0) i = (i + 1) & mascara;
        vagas_[i] = uint32_t(entrada + 1);
    }
    void refazer(size_t n) {
        // Finds a power of two that is at least twice n: 100 leads to 256. A table that is already
        // this large is left as it is. Otherwise the keys are all placed again, since their slots
        // depend on the table size.
        size_t tamanho = 16;
        while (tamanho < n * 2) tamanho *= 2;
        if (tamanho <= vagas_.size()) return;
        vagas_.assign(tamanho, 0);
        for (size_t e = 0; e < entradas_.size(); ++e)
            colocar(e, std::hash<std::string_view>{}(std::string_view(chaves_).substr(entradas_[e].inicio, entradas_[e].tamanho)));
    }

    std::string chaves_;
    std::vector<Entrada> entradas_;
    std::vector<uint32_t> vagas_;  // entry + 1; 0 is free
};

template <>
LinhaSql::Registros<ProdUnidadeDto> &LinhaSql::Caches::de<ProdUnidadeDto>() { return unidades; }
template <>
LinhaSql::Registros<ProdGrupoDto> &LinhaSql::Caches::de<ProdGrupoDto>() { return grupos; }
template <>
LinhaSql::Registros<ProdSubgrupoDto> &LinhaSql::Caches::de<ProdSubgrupoDto>() { return subgrupos; }

// Base fields of a joined register whose times repeat (unit, group, ...).
template <class L>
BaseDtoFields baseRepetida(const L &l, int id, int criado, int deletado, int alterado) {
    BaseDtoFields f;
    // The callers pass the id column of the product row, while the times come from the joined
    // table. A register whose row is missing therefore keeps its id and has empty times.
    f.id = l.texto(id);
    f.dataHoraCriado = l.dataRepetida(criado);
    f.dataHoraDeletado = l.dataRepetida(deletado);
    f.dataHoraUltimaAlteracao = l.dataRepetida(alterado);
    return f;
}

BaseDtoFields Linha::baseRepetida(int id, int criado, int deletado, int alterado) const {
    // The leading :: is needed, because inside the struct the plain name finds this member and not
    // the template.
    return ::baseRepetida(*this, id, criado, deletado, alterado);
}
BaseDtoFields LinhaSql::baseRepetida(int id, int criado, int deletado, int alterado) const {
    return ::baseRepetida(*this, id, criado, deletado, alterado);
}

template <class L>
std::optional<QDateTime> jsonDate(const L &l, const QJsonObject &o, const QString &key) {
    // toString gives an empty string for a JSON null, for a number and for a missing key, so all
    // of these count as no date, as does the literal text NULL.
    const QString v = o.value(key).toString();
    if (v.isEmpty() || v == QLatin1String("NULL")) return std::nullopt;
    return l.dataDe(v);
}

QString jsonText(const QJsonValue &v) {
    // A value can arrive as JSON text or as a JSON number. Seventeen significant digits are enough
    // to get the same double back, so 7891234567895 stays 7891234567895 and a price survives the
    // way through text. Other JSON types give an empty string.
    if (v.isString()) return v.toString();
    if (v.isDouble()) return QString::number(v.toDouble(), 'g', 17);
    return QString();
}

// Fills one record from one row of the full query, using only reading functions that Linha and
// LinhaSql both offer. An unknown platform or flavour calculation throws and leaves p partly
// filled: getFullJoin then drops the record, while fromMap lets the exception reach its caller.
template <class L>
void lerProduto(const L &l, ProdutoDto &p) {
    p.fields.id = l.texto(cIdProduto);
    p.fields.dataHoraCriado = l.data(cCriado);
    p.fields.dataHoraDeletado = l.data(cDeletado);
    p.fields.dataHoraUltimaAlteracao = l.data(cAlterado);
    const QString idProduto = p.fields.id.value_or(QString());

    // The two JSON columns matter for row maps that carry them. selectProdutos puts NULL in their
    // place, and getFullJoin adds the children itself. Text that is not a JSON array turns into an
    // empty array, which means no barcodes and no error.
    if (!l.nulo(cCodigosBarras)) {
        const QJsonArray array = QJsonDocument::fromJson(l.texto(cCodigosBarras)->toUtf8()).array();
        p.codigosBarras.reserve(array.size());
        for (const auto &item : array) {
            const QJsonObject o = item.toObject();
            const QJsonValue value = o.value(QLatin1String("codigo_barras_value"));
            // toString returns an empty string for a number, so a numeric barcode passes this test
            // and is turned into text by jsonText.
            if (value.isNull() || value.toString() == QLatin1String("NULL")) continue;
            ProdCodBarrasDto c;
            c.codigoBarra = jsonText(value);
            c.fields.id = o.value(QLatin1String("codigo_barras_id")).toString();
            c.fields.dataHoraCriado = jsonDate(l, o, QStringLiteral("codigo_barras_data_criado"));
            c.fields.dataHoraDeletado = jsonDate(l, o, QStringLiteral("codigo_barras_data_deletado"));
            c.fields.dataHoraUltimaAlteracao = jsonDate(l, o, QStringLiteral("codigo_barras_data_alterado"));
            c.idProduto = idProduto;
            p.codigosBarras.push_back(std::move(c));
        }
    }
    if (!l.nulo(cPlataformas)) {
        const QJsonArray array = QJsonDocument::fromJson(l.texto(cPlataformas)->toUtf8()).array();
        for (const auto &item : array) {
            const QJsonObject o = item.toObject();
            const QJsonValue value = o.value(QLatin1String("plataforma_venda"));
            if (value.isNull() || value.toString() == QLatin1String("NULL")) continue;
            ProdPrecoPlataformaDto pp;
            pp.fields.id = o.value(QLatin1String("id_prod_preco_plataforma")).toString();
            pp.fields.dataHoraCriado = jsonDate(l, o, QStringLiteral("prod_preco_plataforma_data_criado"));
            pp.fields.dataHoraUltimaAlteracao = jsonDate(l, o, QStringLiteral("prod_preco_plataforma_data_alterado"));
            pp.fields.dataHoraDeletado = jsonDate(l, o, QStringLiteral("prod_preco_plataforma_data_deletado"));
            const auto plataforma = enumGetByValue<EnumPlataformaVenda>(jsonText(value).toInt());
            if (!plataforma) throw AppException(QStringLiteral("Plataforma de venda inválida."));
            pp.plataformaVenda = *plataforma;
            pp.precoVenda = jsonText(o.value(QLatin1String("prod_preco_plataforma_preco_venda"))).toDouble();
            pp.idProduto = idProduto;
            p.precosPlataforma.push_back(std::move(pp));
        }
    }

    p.prodUnidade = l.template registro<ProdUnidadeDto>(cIdUnidade, [&] {
        ProdUnidadeDto u;
        u.fields = l.baseRepetida(cIdUnidade, cUnCriado, cUnDeletado, cUnAlterado);
        u.descricao = l.texto(cUnDescricao);
        u.numeroCasasDecimais = l.int32(cUnCasas);
        u.pesadaNoCaixa = l.booleano(cUnPesada);
        return u;
    });
    // A subgroup's group is the product's own group column; the cache holds
    // the subgroup under its id, so a product naming another group keeps it.
    p.prodSubgrupo = l.template registro<ProdSubgrupoDto>(cIdSubgrupo, [&] {
        ProdSubgrupoDto sg;
        sg.fields = l.baseRepetida(cIdSubgrupo, cSgCriado, cSgDeletado, cSgAlterado);
        sg.descricao = l.texto(cSgDescricao);
        sg.idProdSubgrupoIFood = l.texto(cSgIFood);
        return sg;
    });
    // Set on the product's own copy after registro has returned, so the cached subgroup stays
    // without a group.
    p.prodSubgrupo.idProdGrupo = l.texto(cIdGrupo);
    p.prodGrupo = l.template registro<ProdGrupoDto>(cIdGrupo, [&] {
        ProdGrupoDto g;
        g.fields = l.baseRepetida(cIdGrupo, cGrCriado, cGrDeletado, cGrAlterado);
        g.descricao = l.texto(cGrDescricao);
        g.idProdGrupoIFood = l.texto(cGrIFood);
        return g;
    });

    p.descricao = l.texto(cDescricao).value_or(QString());
    p.precoCusto = l.real(cPrecoCusto);
    // The numeric fields cannot tell NULL from zero: a cost, margin or stock column without a
    // value is read as 0.
    p.outrosCustos = l.real(cOutrosCustos);
    p.margem = l.real(cMargem);
    p.qtdEstoque = l.real(cQtdEstoque);
    p.qtdEstoqueMinimo = l.real(cQtdEstoqueMinimo);
    p.producaoPropria = l.booleano(cProducaoPropria);
    p.produtoFinanceiro = l.booleano(cProdutoFinanceiro);
    // Of the amounts read here only the sale price passes through toRound; the costs and the
    // margin keep the stored value.
    p.precoVenda = ext::toRound(l.real(cPrecoVenda), 2);

    if (auto c = l.texto(cCstIcms)) p.sitTribIcms = SituacaoTributariaIcmsDto{*c};
    p.pRedBcEfetIcms = l.real(cPRedBc);
    p.pAliqEfetIcms = l.real(cPAliq);
    if (auto c = l.texto(cCstPisCofins)) p.sitTribPisCofins = SituacaoTributariaPisCofinsDto{*c};
    p.ncm = l.texto(cNcm);
    p.exTipi = l.texto(cExTipi);
    p.cest = l.texto(cCest);
    p.origemMercadoria = OrigemMercadoriaDto::getByCodigo(l.int32(cOrigem));

    p.codigoProduto = l.inteiro(cCodigoProduto);
    p.vendidoNoIFood = l.booleano(cVendidoIFood);
    p.idProdutoIFood = l.texto(cIdProdutoIFood);
    p.vendidoNoCatalogo = l.booleano(cVendidoCatalogo);
    p.descricaoDetalhada = l.texto(cDescricaoDetalhada);

    // A NULL or unknown type is read as normal, so the row still loads instead of being rejected.
    p.tipoProdutoComposicao =
        enumGetByValue<EnumTipoProdutoComposicao>(l.int32(cTipoComposicao)).value_or(EnumTipoProdutoComposicao::normal);
    if (p.tipoProdutoComposicao == EnumTipoProdutoComposicao::multissabor) {
        ProdMultissaborDto m;
        m.idProduto = idProduto;
        m.limiteSabores = l.int32(cLimiteSabores);
        // NULL keeps the default of ProdMultissaborDto, while a number outside the enum rejects
        // the product.
        if (auto forma = l.int32(cFormaCalculo)) {
            const auto f = enumGetByValue<EnumFormaCalculoMultissabor>(*forma);
            if (!f) throw AppException(QStringLiteral("Forma de cálculo do multissabor inválida."));
            m.formaCalculoMultissabor = *f;
        }
        p.multissabor = std::move(m);
    }
    p.exibidoNoMenuDigital = l.booleano(cMenuDigital);
    p.codigoProdutoBalancaEtiquetadora = l.int32(cCodigoBalanca);
    p.codigoProdutoBalancaEtiquetadoraHabilitado = l.booleano(cCodigoBalancaHabilitado);

    // Decided by the product's own id column, not by the joined row. If the printing point's table
    // or row is missing, the record still holds the id, with the optional fields empty and the
    // paper size at bobina80MM. toMap writes that id back, so loading and saving a product does
    // not lose its printing point.
    if (auto id = l.texto(cIdPonto)) {
        PontoImpressaoConfigDto pi;
        pi.fields = l.baseRepetida(cIdPonto, cPtCriado, cPtDeletado, cPtAlterado);
        pi.descricao = l.texto(cPtDescricao);
        pi.servidor = l.texto(cPtServidor);
        pi.porta = l.texto(cPtPorta);
        pi.tamanhoBobinaImpressora = EnumTamanhoBobinaImpressoraInfo::getByValue(l.int32(cPtBobina))
                                         .value_or(EnumTamanhoBobinaImpressora::bobina80MM);
        pi.numeroColunas = l.int32(cPtColunas);
        pi.aumentarFonteImpressao = l.booleano(cPtAumentar);
        pi.impressaoHabilitada = l.booleano(cPtHabilitada);
        pi.monitorKdsHabilitado = l.booleano(cPtKds);
        pi.monitorKdsIdVinculacao = l.texto(cPtKdsId);
        p.pontoImpressao = std::move(pi);
    }
    p.ingredientes = l.texto(cIngredientes);
    p.modoPreparo = l.texto(cModoPreparo);
}

// Binds the list in order to the ? marks of the statement. SQLite counts parameters from 1 and the
// list counts from 0, hence the i + 1.
void bind(sqlite3 *db, sqlite3_stmt *stmt, const QVariantList &args) {
    for (int i = 0; i < args.size(); ++i) {
        const QVariant &a = args[i];
        int rc;
        if (!a.isValid() || a.isNull()) {
            rc = sqlite3_bind_null(stmt, i + 1);
        } else if (a.typeId() == QMetaType::Double) {
            rc = sqlite3_bind_double(stmt, i + 1, a.toDouble());
        } else if (a.typeId() == QMetaType::Int || a.typeId() == QMetaType::LongLong || a.typeId() == QMetaType::Bool) {
            // A bool goes in as 0 or 1, like the flags in the table. Types not named in these
            // branches, unsigned integers among them, are bound as text.
            rc = sqlite3_bind_int64(stmt, i + 1, a.toLongLong());
        } else {
            const QByteArray t = a.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite take its own copy. The byte array is destroyed at the
            // end of this block, before the statement runs, so a borrowed pointer would dangle.
            rc = sqlite3_bind_text64(stmt, i + 1, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        if (rc != SQLITE_OK) lancarFalhaSqlite(db);
    }
}

}  // namespace

ProdutoDto ProdutoRepositoryLocal::fromMap(const QVariantMap &row) const {
    std::vector<QVariant> v(cTotalColunas);
    // Puts the named values into the order of Col, so lerProduto can address both row sources by
    // the same positions.
    for (int i = 0; i < cTotalColunas; ++i) v[i] = row.value(QString::fromLatin1(kColunas[i].alias));
    QHash<QString, std::optional<QDateTime>> datas;
    ProdutoDto p;
    lerProduto(Linha{v, datas}, p);
    return p;
}

// ---- full query -----------------------------------------------------------

// The product row with its unit, group, subgroup and printing point. Barcodes
// and platform prices are read by two plain queries afterwards and attached
// by product id: aggregating them per product in SQL needs a temporary
// b-tree per query, several times slower on a whole catalogue.
static QString selectProdutos() {
    // Asked again on each call, so the query always fits the tables that exist at that time.
    const bool ponto = hasTable(QStringLiteral("config_ponto_impressao"));
    QStringList colunas;
    for (int i = 0; i < cTotalColunas; ++i) {
        const QString origem = QString::fromLatin1(kColunas[i].origem);
        // Without the printing-point table its columns are read as empty.
        const bool vazio = i == cCodigosBarras || i == cPlataformas ||
                           (!ponto && origem.startsWith(QLatin1String("config_ponto_impressao.")));
        // A NULL still takes up its place in the list, so the columns after it keep their
        // positions in Col.
        colunas << (vazio ? QStringLiteral("NULL") : origem) + QStringLiteral(" AS ") + QString::fromLatin1(kColunas[i].alias);
    }
    // Unit, group and subgroup are left-joined: a product whose row of one of
    // them is missing is still listed.
    QString sql = QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) +
                  QStringLiteral(
                      " FROM produto LEFT JOIN prod_unidade ON prod_unidade.id_prod_unidade = produto.id_prod_unidade "
                      "LEFT JOIN prod_grupo ON prod_grupo.id_prod_grupo = produto.id_prod_grupo "
                      "LEFT JOIN prod_subgrupo ON prod_subgrupo.id_prod_subgrupo = produto.id_prod_subgrupo");
    if (ponto)
        sql += QStringLiteral(" LEFT JOIN config_ponto_impressao ON config_ponto_impressao.id_config_ponto_impressao = "
                              "produto.id_config_ponto_impressao");
    return sql;
}

namespace {

// A whole catalogue is a block of a few hundred megabytes written once. Where
// the system offers huge pages, the block asks for them: it is then mapped in
// a few hundred faults instead of tens of thousands, which took longer than
// building the records themselves.
void paginasGrandes(void *inicio, size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Blocks under 8 MiB, which is 8388608 bytes, are left alone. An empty list with no storage
    // also ends here.
    if (bytes < (size_t(8) << 20)) return;
    const uintptr_t pagina = uintptr_t(sysconf(_SC_PAGESIZE));
    // madvise needs a start on a page boundary. The start is rounded up and the end down, which
    // keeps the request inside the block: with pages of 4096 bytes, a start of 10000 becomes 12288
    // and an end of 10000000 becomes 9998336.
    const uintptr_t de = (reinterpret_cast<uintptr_t>(inicio) + pagina - 1) & ~(pagina - 1);
    const uintptr_t ate = (reinterpret_cast<uintptr_t>(inicio) + bytes) & ~(pagina - 1);
    // The result is ignored, because this is only a hint to the kernel and the memory holds the
    // same data whether it is followed or not.
    if (ate > de) madvise(reinterpret_cast<void *>(de), ate - de, MADV_HUGEPAGE);
#else
    (void)inicio;
    (void)bytes;
#endif
}

// Runs one statement on the shared connection (already locked by the caller)
// and hands over the statement at each row.
template <class F>
void paraCadaPasso(sqlite3 *handle, const QString &sql, const QVariantList &args, F f) {
    sqlite3_stmt *stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK)
        lancarFalhaSqlite(handle, sql, args);
    // Finalises the statement on each way out, including an exception thrown by bind or by f. It
    // is set up after the prepare check, as a failed prepare leaves stmt null.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> guard(stmt, &sqlite3_finalize);
    bind(handle, stmt, args);
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) break;
        // Relies on lancarFalhaSqlite not returning; otherwise f would be called with no current
        // row.
        if (rc != SQLITE_ROW)
            lancarFalhaSqlite(handle, sql, args);
        f(stmt);
    }
}


}  // namespace

// Gives out the bare SELECT. It has no WHERE, so it covers deleted products too until the caller
// adds a condition.
QString ProdutoRepositoryLocal::consultaProdutos() { return selectProdutos(); }

std::vector<ProdutoDto> ProdutoRepositoryLocal::getFull(const QueryOptions<ProdutoDto> &options) const {
    return getFullJoin(options, ProdutoJoin::nenhum);
}

// The extra join is there for the caller's condition only: none of its columns is selected, so the
// positions in Col hold for both kinds of query.
std::vector<ProdutoDto> ProdutoRepositoryLocal::getFullJoin(const QueryOptions<ProdutoDto> &o, ProdutoJoin join) const {
    QString sql = selectProdutos();
    // Deleted NCM rows are removed inside the subquery, before the join. A product whose NCM was
    // deleted then finds no partner and gets NULL in ncm_config.codigo_ncm, which is the sign
    // getProdutosComNcmInvalido looks for.
    if (join == ProdutoJoin::ncmInvalido)
        sql += QStringLiteral(" LEFT JOIN (SELECT codigo_ncm FROM ncm_config WHERE data_hora_deletado IS NULL) ncm_config "
                              "ON ncm_config.codigo_ncm = produto.ncm");
    QStringList conditions;
    // Arguments are matched by position. The caller's condition comes first in the text, so its
    // arguments lead, and the id is appended after them.
    QVariantList args = o.whereArgs;
    // The parentheses hold an OR of the caller together. Without them, "a OR b" followed by AND
    // would bind the deletion test to b alone and let deleted products in through a.
    if (!o.where.trimmed().isEmpty()) conditions << QStringLiteral("(") + o.where + QStringLiteral(")");
    if (!o.deleted) conditions << QStringLiteral("produto.data_hora_deletado IS NULL");
    if (o.id) {
        conditions << QStringLiteral("produto.id_produto = ?");
        args << *o.id;
    }
    if (!conditions.isEmpty()) sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    if (o.limit) sql += QStringLiteral(" LIMIT ") + QString::number(*o.limit);
    // SQLite accepts OFFSET only behind a LIMIT, and a negative limit means none: an offset of 50
    // alone becomes LIMIT -1 OFFSET 50.
    if (o.offset) sql += (o.limit ? QString() : QStringLiteral(" LIMIT -1")) + QStringLiteral(" OFFSET ") + QString::number(*o.offset);

    // The whole catalogue is read at once by the counter: rows are taken by
    // column position straight from the statement, without a map per row.
    std::shared_ptr<Database> shared;
    Database *database = nullptr;
    // Within a transaction its own database is used, so the read also sees rows that are not
    // committed yet. A null o.txn fails both casts and falls through to db(); shared then keeps
    // that database alive until the function returns.
    if (auto *txn = dynamic_cast<Transaction *>(o.txn)) database = &txn->database();
    else if (auto *d = dynamic_cast<Database *>(o.txn)) database = d;
    else database = (shared = db()).get();

    std::vector<ProdutoDto> list;
    // Position of each product by its id as stored (UTF-8): the child rows
    // find their product without converting the id first.
    PosicaoPorId porId;
    // Held over the count, the products and both child queries. Other users of this mutex cannot
    // change the tables in between, so the children belong to the same state as the products.
    std::lock_guard lock(database->mutex());
    sqlite3 *handle = database->connection().handle();
    // With a condition, an id or a limit the result may be far smaller than the table, and nothing
    // is reserved. The count includes deleted products, so it is an upper bound and the list does
    // not have to grow while it is filled.
    if (o.where.trimmed().isEmpty() && !o.id && !o.limit) {
        // The whole list: room for every row at once (a product record is
        // large; growing the list step by step moves it over and over).
        paraCadaPasso(handle, QStringLiteral("SELECT COUNT(*) FROM produto"), {},
                      [&](sqlite3_stmt *stmt) { list.reserve(size_t(sqlite3_column_int64(stmt, 0))); });
        // Belongs after the reserve and before the first record is built: the pages have not been
        // written yet, so the advice can still shape how they are mapped.
        paginasGrandes(list.data(), list.capacity() * sizeof(ProdutoDto));
        porId.reserve(list.capacity());
    }
    // Lives for this one read only, so a unit or group changed in the table is read afresh by the
    // next call.
    LinhaSql::Caches registros;
    // Not used by name again: lerDataRapida asks for it through HorasLocaisEmCache::ativo(). It is
    // declared ahead of the passes and stays in scope for the products as well as their children.
    HorasLocaisEmCache horas;
    paraCadaPasso(handle, sql, args, [&](sqlite3_stmt *stmt) {
        // One damaged row is left out and logged; the rest of the list stays.
        const LinhaSql l{stmt, &registros};
        // The record is built in place at the end of the list, which spares a move of a large
        // object; the price is that a failed read has to take it off again.
        ProdutoDto &p = list.emplace_back();
        try {
            lerProduto(l, p);
            // Entered only after the whole row was read, so a rejected product has no position and
            // its child rows are skipped later. pop_back removes the last element alone, which
            // leaves the positions given out before still right.
            porId.insert(l.bruto(cIdProduto), list.size() - 1);
        } catch (const std::exception &e) {
            list.pop_back();
            Logger::saveLogFile(QStringLiteral("Produto %1 ignorado na leitura: %2")
                                    .arg(l.texto(cIdProduto).value_or(QString()), exceptionText(e)),
                                std::nullopt);
        }
    });
    if (!list.empty()) {
        // Few products: their children by id; many: every live child row.
        QString filtro;
        QVariantList ids;
        // For up to 500 products the child queries name each id with its own ? mark. From 501 on
        // the filter stays empty: all child rows are read, and those of products outside the list
        // are dropped when porId does not know them.
        if (list.size() <= 500) {
            for (const auto &p : list) ids << p.fields.id.value_or(QString());
            filtro = QStringLiteral(" AND id_produto IN (") + placeholders(ids.size()) + QStringLiteral(")");
        }
        paraCadaPasso(handle,
                      QStringLiteral("SELECT id_prod_cod_barras, data_hora_criado, data_hora_deletado, "
                                     "data_hora_ultima_alteracao, codigo_barra, id_produto FROM prod_cod_barras "
                                     "WHERE data_hora_deletado IS NULL") +
                          filtro,
                      ids, [&](sqlite3_stmt *stmt) {
                          const LinhaSql l{stmt};
                          // The barcode text is dereferenced further down without another test, so
                          // a NULL has to leave here.
                          if (l.nulo(4)) return;
                          // No position means that the product was filtered out by the query or
                          // rejected while being read.
                          const auto posicao = porId.find(l.bruto(5));
                          if (!posicao) return;
                          ProdCodBarrasDto c;
                          c.fields.id = l.texto(0);
                          c.fields.dataHoraCriado = l.data(1);
                          c.fields.dataHoraDeletado = l.data(2);
                          c.fields.dataHoraUltimaAlteracao = l.data(3);
                          c.codigoBarra = *l.texto(4);
                          ProdutoDto &p = list[*posicao];
                          c.idProduto = p.fields.id;
                          p.codigosBarras.push_back(std::move(c));
                      });
        // filtro starts with AND, so a WHERE has to stand before it even when nothing is excluded;
        // WHERE 1 holds for each row. With o.deleted set, deleted prices are read too, whereas the
        // barcode query above takes live rows in both cases.
        const QString vivos = o.deleted ? QStringLiteral(" WHERE 1") : QStringLiteral(" WHERE data_hora_deletado IS NULL");
        paraCadaPasso(handle,
                      QStringLiteral("SELECT id_prod_preco_plataforma, data_hora_criado, data_hora_deletado, "
                                     "data_hora_ultima_alteracao, plataforma_venda, preco_venda, id_produto FROM "
                                     "prod_preco_plataforma") +
                          vivos + filtro,
                      ids, [&](sqlite3_stmt *stmt) {
                          const LinhaSql l{stmt};
                          const auto posicao = porId.find(l.bruto(6));
                          if (!posicao || l.nulo(4)) return;
                          const auto plataforma = enumGetByValue<EnumPlataformaVenda>(l.int32(4));
                          // An unknown platform costs only this price, and the product stays in
                          // the list. The same value inside a JSON column makes lerProduto reject
                          // the whole product.
                          if (!plataforma) {
                              Logger::saveLogFile(QStringLiteral("Preço por plataforma %1 ignorado: plataforma inválida.")
                                                      .arg(l.texto(0).value_or(QString())),
                                                  std::nullopt);
                              return;
                          }
                          ProdPrecoPlataformaDto pp;
                          pp.fields.id = l.texto(0);
                          pp.fields.dataHoraCriado = l.data(1);
                          pp.fields.dataHoraDeletado = l.data(2);
                          pp.fields.dataHoraUltimaAlteracao = l.data(3);
                          pp.plataformaVenda = *plataforma;
                          pp.precoVenda = l.real(5);
                          ProdutoDto &p = list[*posicao];
                          pp.idProduto = p.fields.id;
                          p.precosPlataforma.push_back(std::move(pp));
                      });
    }
    // Runs last, so the test can look at barcodes and prices, and because taking products out
    // earlier would shift the positions held by porId. LIMIT has already been applied in SQL: with
    // a limit of 10 and a test that 4 of those rows pass, 4 come back.
    if (o.test) {
        std::vector<ProdutoDto> kept;
        for (auto &p : list)
            if (o.test(p)) kept.push_back(std::move(p));
        return kept;
    }
    return list;
}

// ---- writes -------------------------------------------------------------

void ProdutoRepositoryLocal::validate(const ProdutoDto &r, bool) const {
    // The checks look at this record alone and stop at the first broken rule; comparisons with
    // other products are left to the triggers.
    if (r.descricao.trimmed().isEmpty()) throw AppException(QStringLiteral("Informe uma descrição para o produto."));
    if (r.precoCusto < 0)
        throw AppException(QStringLiteral("Informe um preço de custo maior ou igual a zero para o produto."));
    if (r.outrosCustos < 0) throw AppException(QStringLiteral("Informe outros custos maior ou igual a zero para o produto."));
    if (r.precoVenda < 0)
        throw AppException(QStringLiteral("Informe um preço de venda maior ou igual a zero para o produto."));
    if (!r.origemMercadoria) throw AppException(QStringLiteral("Informe a origem da mercadoria para o produto."));
    if (r.tipoProdutoComposicao == EnumTipoProdutoComposicao::multissabor) {
        // Without this check toMap would write NULL to both flavour columns of a product whose
        // type depends on them.
        if (!r.multissabor) throw AppException(QStringLiteral("Multissabor não informado."));
        if (r.multissabor->limiteSabores && *r.multissabor->limiteSabores < 2)
            throw AppException(QStringLiteral("O limite de sabores deve ser maior que 2."));
    }
}

void ProdutoRepositoryLocal::readBackCodigoBalanca(ProdutoDto &record, SqlExecutor *txn) const {
    if (!record.fields.id) return;
    // A trigger may have assigned the label code during the write, which the record in memory
    // cannot know. When a transaction is given, the code is read through it, as the row may not be
    // committed yet. An empty answer leaves the record as it was.
    if (auto codigo = getCodigoProdutoBalancaEtiquetadoraById(*record.fields.id, txn))
        record.codigoProdutoBalancaEtiquetadora = codigo;
}

// A platform the product is no longer offered on loses its own price. The
// table trigger does the same, but the child rows written after the product
// row would otherwise bring a price of the record back to life.
static void marcarPrecosSemPlataforma(ProdutoDto &record) {
    for (auto &preco : record.precosPlataforma) {
        // A platform that is not named in this expression counts as not offered and has its price
        // marked as deleted, so supporting another platform needs a case here.
        const bool oferecida = (preco.plataformaVenda == EnumPlataformaVenda::catalogoOnline && record.vendidoNoCatalogo) ||
                               (preco.plataformaVenda == EnumPlataformaVenda::menuDigital && record.exibidoNoMenuDigital) ||
                               (preco.plataformaVenda == EnumPlataformaVenda::iFood && record.vendidoNoIFood);
        // A price that is already marked keeps its earlier deletion time.
        if (!oferecida && !preco.fields.dataHoraDeletado) preco.fields.dataHoraDeletado = QDateTime::currentDateTime();
    }
}

QString ProdutoRepositoryLocal::save(ProdutoDto &record, bool isSincronizacao) {
    // The order matters: the marks and the product code have to be in the record before Base::save
    // writes it, and a label code assigned by a trigger exists only afterwards.
    marcarPrecosSemPlataforma(record);
    if (!record.codigoProduto) record.codigoProduto = getProximoCodigoProduto();
    const QString id = Base::save(record, isSincronizacao);
    readBackCodigoBalanca(record, nullptr);
    return id;
}

QString ProdutoRepositoryLocal::saveInTransaction(ProdutoDto &record, Transaction &txn) {
    marcarPrecosSemPlataforma(record);
    // Asking through txn also counts products inserted in it but not committed: with 10 as the
    // highest code, two products saved one after the other in the same transaction get 11 and 12.
    if (!record.codigoProduto) record.codigoProduto = getProximoCodigoProduto(&txn);
    const QString id = Base::saveInTransaction(record, txn);
    readBackCodigoBalanca(record, &txn);
    return id;
}

int ProdutoRepositoryLocal::update(ProdutoDto &record) {
    auto shared = db();
    // Opens one transaction around the write and the read-back of the label code, and returns the
    // result of updateInTransaction.
    return shared->transaction([&](Transaction &txn) { return updateInTransaction(record, txn); });
}

int ProdutoRepositoryLocal::updateInTransaction(ProdutoDto &record, Transaction &txn) {
    marcarPrecosSemPlataforma(record);
    Base::updateInTransaction(record, txn);
    readBackCodigoBalanca(record, &txn);
    // The result of Base is not passed on; getting here means that the update and the read-back
    // raised no exception.
    return 1;
}

qlonglong ProdutoRepositoryLocal::getProximoCodigoProduto(SqlExecutor *txn) const {
    // With a txn, shared stays null and the transaction runs the query. Otherwise shared keeps the
    // database alive for as long as exec refers to it.
    auto shared = txn ? nullptr : db();
    SqlExecutor &exec = txn ? *txn : *shared;
    // In an empty table max gives NULL, which COALESCE turns into 0, so the first code is 1. Gaps
    // are not filled: codes 1, 2 and 9 lead to 10.
    const auto rows = exec.query(QStringLiteral("SELECT COALESCE(max(codigo_produto), 0) + 1 AS proximo_codigo FROM produto"));
    return rows.isEmpty() ? 1 : rows.first().value(QStringLiteral("proximo_codigo")).toLongLong();
}

std::optional<int> ProdutoRepositoryLocal::getCodigoProdutoBalancaEtiquetadoraById(const QString &idProduto,
                                                                                   SqlExecutor *txn) const {
    auto shared = txn ? nullptr : db();
    SqlExecutor &exec = txn ? *txn : *shared;
    const auto rows = exec.query(
        QStringLiteral("SELECT codigo_produto_balanca_etiquetadora FROM produto WHERE id_produto = ?"), {idProduto});
    // An unknown product and a product without a label code both give an empty answer, so the
    // caller cannot tell them apart.
    if (rows.isEmpty()) return std::nullopt;
    const QVariant v = rows.first().value(QStringLiteral("codigo_produto_balanca_etiquetadora"));
    if (v.isNull()) return std::nullopt;
    return v.toInt();
}

bool ProdutoRepositoryLocal::existsProdutoAtivo(const std::optional<QString> &idSubgrupo,
                                                const std::optional<QString> &codBarras) const {
    // The left join keeps products that have no barcode, so a search by subgroup alone finds them.
    // With neither argument the answer is whether a live product exists at all; with both, a
    // single product has to match the two. EXISTS yields one row holding 0 or 1.
    QString sql = QStringLiteral("SELECT EXISTS (SELECT 1 FROM produto LEFT JOIN prod_cod_barras USING(id_produto) "
                                 "WHERE produto.data_hora_deletado IS NULL");
    QVariantList args;
    if (idSubgrupo) {
        sql += QStringLiteral(" AND id_prod_subgrupo = ?");
        args << *idSubgrupo;
    }
    if (codBarras) {
        // The deletion test on the barcode stands here and not in the fixed part, where it would
        // take effect even when no barcode was asked for.
        sql += QStringLiteral(" AND (codigo_barra = ? AND prod_cod_barras.data_hora_deletado IS NULL)");
        args << *codBarras;
    }
    sql += QStringLiteral(") AS foo");
    const auto rows = db()->query(sql, args);
    return !rows.isEmpty() && rows.first().value(QStringLiteral("foo")).toLongLong() == 1;
}

std::vector<ProdutoDto> ProdutoRepositoryLocal::getByFilters(const std::optional<QString> &codigoBarras,
                                                             bool somenteComEstoqueAbaixoMinimo) const {
    QStringList conditions;
    QVariantList args;
    // Missing stock counts as 0: with a minimum of 5, a product with NULL or 4 in stock is listed
    // and one with 5 is not. A minimum of 0 or NULL means there is nothing to fall below, so the
    // product is left out.
    if (somenteComEstoqueAbaixoMinimo)
        conditions << QStringLiteral("COALESCE(qtd_estoque, 0) < qtd_estoque_minimo AND qtd_estoque_minimo > 0");
    // A blank barcode counts as no filter. If no condition remains, the joined text is empty and
    // getFull treats the call as a read of the whole list.
    if (codigoBarras && !codigoBarras->trimmed().isEmpty()) {
        conditions << QStringLiteral("EXISTS (SELECT 1 FROM prod_cod_barras c WHERE c.id_produto = produto.id_produto "
                                     "AND c.data_hora_deletado IS NULL AND c.codigo_barra = ?)");
        args << *codigoBarras;
    }
    return getFull(QueryOptions<ProdutoDto>().withWhere(conditions.join(QStringLiteral(" AND ")), args));
}

std::vector<ProdutoDto> ProdutoRepositoryLocal::getByListCodigoBarras(const QStringList &codigos) const {
    // Leaves before building a condition with an empty IN list, as no barcode can match.
    if (codigos.isEmpty()) return {};
    QVariantList args;
    for (const auto &c : codigos) args << c;
    // EXISTS instead of a join: a product that owns two of the requested barcodes is returned
    // once, and only its live barcodes count. One ? mark is made per code, in step with args.
    return getFull(QueryOptions<ProdutoDto>().withWhere(
        QStringLiteral("EXISTS (SELECT 1 FROM prod_cod_barras codigo_barras_exists WHERE codigo_barras_exists.id_produto = "
                       "produto.id_produto AND codigo_barras_exists.data_hora_deletado IS NULL AND "
                       "codigo_barras_exists.codigo_barra IN (") +
            placeholders(codigos.size()) + QStringLiteral("))"),
        args));
}

std::vector<ProdutoDto> ProdutoRepositoryLocal::getProdutosByIdPontoImpressao(const QString &id) const {
    return getFull(QueryOptions<ProdutoDto>().withWhere(QStringLiteral("produto.id_config_ponto_impressao = ?"), {id}));
}

std::vector<ProdutoDto> ProdutoRepositoryLocal::produtosConfiguradosEmOutroPontoImpressao(const QString &id) const {
    // A comparison with NULL is not true in SQL, so products without a printing point are left out
    // and only those assigned to a different one are returned.
    return getFull(QueryOptions<ProdutoDto>().withWhere(QStringLiteral("produto.id_config_ponto_impressao <> ?"), {id}));
}

std::vector<ProdutoDto> ProdutoRepositoryLocal::getProdutosComNcmInvalido() const {
    // The condition names ncm_config, which exists only with ProdutoJoin::ncmInvalido, so the two
    // must be passed together. Products with no NCM at all are listed too, because NULL matches no
    // row of the join.
    return getFullJoin(QueryOptions<ProdutoDto>().withWhere(QStringLiteral("ncm_config.codigo_ncm IS NULL")),
                       ProdutoJoin::ncmInvalido);
}

std::vector<ProdutoDto> ProdutoRepositoryLocal::getProdutosVendidoNoIFood() const {
    return getFull(QueryOptions<ProdutoDto>().withWhere(QStringLiteral("produto.vendido_no_ifood = ?"), {1}));
}

// Writes one column and the change time directly, without validate and without touching the child
// tables. The column name becomes part of the SQL text, as a name cannot be bound like a value, so
// only names fixed in code may be passed.
void ProdutoRepositoryLocal::updateFiscal(const ProdutoDto &produto, Transaction &txn, const QString &column,
                                          const std::optional<QString> &value) {
    // The creation time serves as the sign that the product has been stored; a record without it
    // has no row to update.
    if (!produto.fields.dataHoraCriado) throw AppException(QStringLiteral("É necessário salvar o produto primeiro."));
    // Stays 0 if execute throws, so even if throwable were to return, the check at the end would
    // still raise an error. Without an exception, 0 means that no row has this id.
    int changed = 0;
    try {
        // column is one of two names fixed in code
        changed = txn.execute(QStringLiteral("UPDATE produto SET ") + column +
                                  QStringLiteral(" = ?, data_hora_ultima_alteracao = ? WHERE id_produto = ?"),
                              {opt(value), dateTimeToIso(QDateTime::currentDateTime()), opt(produto.fields.id)});
    } catch (const DatabaseException &e) {
        SQFLiteHelper::throwable(e, captureStackTrace(), getTableName(), produto.fields.id, Operacao::Update);
    }
    if (changed == 0) throw AppException(QStringLiteral("Nenhum registro atualizado."));
}

void ProdutoRepositoryLocal::updateNcm(const ProdutoDto &produto, Transaction &txn) {
    updateFiscal(produto, txn, QStringLiteral("ncm"), produto.ncm);
}

void ProdutoRepositoryLocal::updateCest(const ProdutoDto &produto, Transaction &txn) {
    updateFiscal(produto, txn, QStringLiteral("cest"), produto.cest);
}

void ProdutoRepositoryLocal::updateIdIFood(const ProdutoDto &produto) {
    int changed = 0;
    try {
        // The change time is left alone, and the iFood update triggers watch only the time
        // columns. Storing the id therefore does not put the product back in the synchronisation
        // queue.
        changed = db()->execute(QStringLiteral("UPDATE produto SET id_produto_ifood = ? WHERE id_produto = ?"),
                                {opt(produto.idProdutoIFood), opt(produto.fields.id)});
    } catch (const DatabaseException &e) {
        SQFLiteHelper::throwable(e, captureStackTrace(), getTableName(), produto.fields.id, Operacao::Update);
    }
    if (changed == 0) throw AppException(QStringLiteral("Nenhum registro atualizado."));
}

void ProdutoRepositoryLocal::removerTodosIdIFood() {
    try {
        // There is no WHERE, so deleted products lose their iFood id as well. A table without rows
        // is not an error here, in contrast to updateIdIFood.
        db()->execute(QStringLiteral("UPDATE produto SET id_produto_ifood = NULL"));
    } catch (const DatabaseException &e) {
        SQFLiteHelper::throwable(e, captureStackTrace(), getTableName(), std::nullopt, Operacao::Delete);
    }
}

void ProdutoRepositoryLocal::removerTodosIdPizzaIFood(const std::optional<QStringList> &idsProdutos) {
    QString sql = QStringLiteral("UPDATE produto SET id_produto_ifood = NULL");
    QVariantList args;
    // No list and an empty list are different requests: without a list the id is cleared on all
    // products, while a list, even an empty one, adds the condition and confines the update to the
    // ids in it.
    if (idsProdutos) {
        sql += QStringLiteral(" WHERE id_produto IN (") + placeholders(idsProdutos->size()) + QStringLiteral(")");
        for (const auto &id : *idsProdutos) args << id;
    }
    try {
        db()->execute(sql, args);
    } catch (const DatabaseException &e) {
        SQFLiteHelper::throwable(e, captureStackTrace(), getTableName(), std::nullopt, Operacao::Delete);
    }
}

void ProdutoRepositoryLocal::recarregarProdutosParaSincronizacaoIFood() {
    // Fills the queue with the same pairs the triggers use: products of type 1 under their own id,
    // those of type 2 under their subgroup. Entries already waiting are skipped, so calling it
    // again adds nothing for them. Three products of type 2 in one subgroup give one row.
    db()->execute(QStringLiteral(
        "INSERT INTO sincronizacao_ifood (nome_entidade, id_entidade) "
        "SELECT 'produto', p.id_produto FROM produto p WHERE p.data_hora_deletado IS NULL AND p.vendido_no_ifood = 1 "
        "AND p.tipo_produto_composicao = 1 AND NOT EXISTS (SELECT 1 FROM sincronizacao_ifood s WHERE "
        "s.nome_entidade = 'produto' AND s.id_entidade = p.id_produto) "
        "UNION SELECT 'prod_subgrupo', p.id_prod_subgrupo FROM produto p WHERE p.data_hora_deletado IS NULL "
        "AND p.vendido_no_ifood = 1 AND p.tipo_produto_composicao = 2 AND NOT EXISTS (SELECT 1 FROM sincronizacao_ifood s "
        "WHERE s.nome_entidade = 'prod_subgrupo' AND s.id_entidade = p.id_prod_subgrupo) GROUP BY p.id_prod_subgrupo"));
}

void ProdutoRepositoryLocal::salvarGerenciaCusto(const std::vector<ProdutoGerenciaCustoDto> &custos, Transaction &txn) {
    // One update per entry, all within the caller's transaction. An exception ends the loop and
    // goes to the caller, so the entries before it are kept or undone together with that
    // transaction. An id that matches no product changes nothing and is not reported.
    for (const auto &c : custos)
        txn.execute(QStringLiteral("UPDATE produto SET preco_custo = ?, margem = ?, preco_venda = ? WHERE id_produto = ?"),
                    {c.precoCusto, c.margem, c.precoVenda, c.idProduto});
}

void ProdutoRepositoryLocal::salvarCodigoBarras(ProdCodBarrasDto &codigo, Transaction &txn) {
    // The id returned by the child repository is put back into the caller's record, so the barcode
    // can be referred to after the call.
    codigo.fields.id = codBarras_->saveInTransaction(codigo, txn);
}

void ProdutoRepositoryLocal::deletarCodigosBarras(const std::vector<ProdCodBarrasDto> &codigos, Transaction &txn) {
    // Goes through the child repository one barcode at a time, inside the caller's transaction; an
    // empty list does nothing.
    for (const auto &c : codigos) codBarras_->deleteInTransaction(c, txn);
}
