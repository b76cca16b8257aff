#include "app/modules/produto/repositories/produto_repository_local.h"

#include "app/modules/produto/exceptions/produto_exceptions.h"
#include "app/modules/produto/repositories/produto_sql.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/utils/logger.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

static const RegisterTable produtoTable(CreationOrder::produto, QStringLiteral("produto"), &ProdutoRepositoryLocal::create);
static const RegisterTriggers produtoTriggers(TriggerOrder::produto, QStringLiteral("produto"),
                                              &ProdutoRepositoryLocal::createTrigger);

using namespace produto_sql;

ProdutoRepositoryLocal::ProdutoRepositoryLocal()
    : Base(ChildList{std::make_shared<ProdCodBarrasRepositoryLocal>(), std::make_shared<ProdPrecoPlataformaRepositoryLocal>()}) {
    codBarras_ = std::static_pointer_cast<ProdCodBarrasRepositoryLocal>(childRepositories().front());
    registrarExcecoesProduto();
}

void ProdutoRepositoryLocal::create(Batch &batch) {
    const QString pontoImpressao =
        hasTable(QStringLiteral("config_ponto_impressao"))
            ? QStringLiteral(" REFERENCES config_ponto_impressao(id_config_ponto_impressao) ON UPDATE CASCADE")
            : QString();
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

    if (hasTable(QStringLiteral("sincronizacao_ifood"))) {
        const QString offIFood = cloudOffIFood();
        batch.add(QStringLiteral("CREATE TRIGGER produto_sincronizacao_ifood_insert AFTER INSERT ON produto WHEN ") + offIFood +
                  QStringLiteral(" AND new.data_hora_deletado IS NULL AND new.vendido_no_ifood = 1 BEGIN "
                                 "INSERT INTO sincronizacao_ifood (nome_entidade, id_entidade) SELECT "
                                 "CASE WHEN new.tipo_produto_composicao = 1 THEN 'produto' ELSE 'prod_subgrupo' END, "
                                 "CASE WHEN new.tipo_produto_composicao = 1 THEN new.id_produto ELSE new.id_prod_subgrupo END; "
                                 "END;"));
        const QString ifoodTest = QStringLiteral(
            " AND (new.vendido_no_ifood = 1 OR (old.vendido_no_ifood = 1 AND COALESCE(new.vendido_no_ifood, 0) = 0) "
            "OR old.id_produto_ifood IS NOT NULL)");
        batch.add(QStringLiteral("CREATE TRIGGER produto_sincronizacao_ifood_update AFTER UPDATE OF data_hora_ultima_alteracao, "
                                 "data_hora_deletado ON produto WHEN ") +
                  offIFood +
                  QStringLiteral(" AND old.tipo_produto_composicao = 1 AND NOT EXISTS (SELECT 1 FROM sincronizacao_ifood s "
                                 "WHERE s.nome_entidade = 'produto' AND s.id_entidade = new.id_produto)") +
                  ifoodTest +
                  QStringLiteral(" BEGIN INSERT INTO sincronizacao_ifood (nome_entidade, id_entidade) "
                                 "VALUES ('produto', new.id_produto); END;"));
        batch.add(QStringLiteral("CREATE TRIGGER produto_multissabor_sincronizacao_ifood_update AFTER UPDATE OF "
                                 "data_hora_ultima_alteracao, data_hora_deletado ON produto WHEN ") +
                  offIFood +
                  QStringLiteral(" AND old.tipo_produto_composicao = 2 AND NOT EXISTS (SELECT 1 FROM sincronizacao_ifood s "
                                 "WHERE s.nome_entidade = 'prod_subgrupo' AND s.id_entidade = new.id_prod_subgrupo)") +
                  ifoodTest +
                  QStringLiteral(" BEGIN INSERT INTO sincronizacao_ifood (nome_entidade, id_entidade) "
                                 "VALUES ('prod_subgrupo', new.id_prod_subgrupo); END;"));
    }

    const QString codigo = QStringLiteral(
        " AND EXISTS (SELECT 1 FROM produto p WHERE p.codigo_produto = new.codigo_produto%1) BEGIN SELECT RAISE(ABORT, "
        "'Já existe um produto cadastrado com este código.'); END;");
    batch.add(QStringLiteral("CREATE TRIGGER produto_codigo_duplicado_insert_validate BEFORE INSERT ON produto WHEN ") + off +
              codigo.arg(QString()));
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
    const QString balancaColumns =
        QStringLiteral(" OF codigo_produto_balanca_etiquetadora, codigo_produto_balanca_etiquetadora_habilitado ON produto");
    batch.add(QStringLiteral("CREATE TRIGGER gerar_codigo_produto_balanca_etiquetadora_automatico_insert AFTER INSERT ON "
                             "produto") +
              gerar);
    batch.add(QStringLiteral("CREATE TRIGGER gerar_codigo_produto_balanca_etiquetadora_automatico_update AFTER UPDATE") +
              balancaColumns + gerar);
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
    m.insert(QStringLiteral("limite_sabores"),
             r.multissabor && r.multissabor->limiteSabores ? QVariant(*r.multissabor->limiteSabores) : QVariant());
    m.insert(QStringLiteral("forma_calculo_multissabor"),
             r.multissabor ? QVariant(enumValor(r.multissabor->formaCalculoMultissabor)) : QVariant());
    m.insert(QStringLiteral("tipo_produto_composicao"), enumValor(r.tipoProdutoComposicao));
    m.insert(QStringLiteral("codigo_produto"), r.codigoProduto ? QVariant(*r.codigoProduto) : QVariant());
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

static std::optional<QDateTime> jsonDate(const QJsonObject &o, const QString &key) {
    const QString v = o.value(key).toString();
    if (v.isEmpty() || v == QLatin1String("NULL")) return std::nullopt;
    return dateTimeFromIso(v);
}

static QString jsonText(const QJsonValue &v) {
    if (v.isString()) return v.toString();
    if (v.isDouble()) return QString::number(v.toDouble(), 'g', 17);
    return QString();
}

ProdutoDto ProdutoRepositoryLocal::fromMap(const QVariantMap &row) const {
    ProdutoDto p;
    p.fields = baseFromMap(row);
    const QString idProduto = p.fields.id.value_or(QString());

    if (const auto json = text(row, QStringLiteral("codigos_barras"))) {
        const QJsonArray array = QJsonDocument::fromJson(json->toUtf8()).array();
        for (const auto &item : array) {
            const QJsonObject o = item.toObject();
            const QJsonValue value = o.value(QStringLiteral("codigo_barras_value"));
            if (value.isNull() || value.toString() == QLatin1String("NULL")) continue;
            ProdCodBarrasDto c;
            c.codigoBarra = jsonText(value);
            c.fields.id = o.value(QStringLiteral("codigo_barras_id")).toString();
            c.fields.dataHoraCriado = jsonDate(o, QStringLiteral("codigo_barras_data_criado"));
            c.fields.dataHoraDeletado = jsonDate(o, QStringLiteral("codigo_barras_data_deletado"));
            c.fields.dataHoraUltimaAlteracao = jsonDate(o, QStringLiteral("codigo_barras_data_alterado"));
            c.idProduto = idProduto;
            p.codigosBarras.push_back(std::move(c));
        }
    }
    if (const auto json = text(row, QStringLiteral("plataformas"))) {
        const QJsonArray array = QJsonDocument::fromJson(json->toUtf8()).array();
        for (const auto &item : array) {
            const QJsonObject o = item.toObject();
            const QJsonValue value = o.value(QStringLiteral("plataforma_venda"));
            if (value.isNull() || value.toString() == QLatin1String("NULL")) continue;
            ProdPrecoPlataformaDto pp;
            pp.fields.id = o.value(QStringLiteral("id_prod_preco_plataforma")).toString();
            pp.fields.dataHoraCriado = jsonDate(o, QStringLiteral("prod_preco_plataforma_data_criado"));
            pp.fields.dataHoraUltimaAlteracao = jsonDate(o, QStringLiteral("prod_preco_plataforma_data_alterado"));
            pp.fields.dataHoraDeletado = jsonDate(o, QStringLiteral("prod_preco_plataforma_data_deletado"));
            const auto plataforma = enumGetByValue<EnumPlataformaVenda>(jsonText(value).toInt());
            if (!plataforma) throw AppException(QStringLiteral("Plataforma de venda inválida."));
            pp.plataformaVenda = *plataforma;
            pp.precoVenda = jsonText(o.value(QStringLiteral("prod_preco_plataforma_preco_venda"))).toDouble();
            pp.idProduto = idProduto;
            p.precosPlataforma.push_back(std::move(pp));
        }
    }

    auto date = [&](const char *column) { return readDate(row, QString::fromLatin1(column)); };
    p.prodUnidade.fields.id = text(row, QStringLiteral("id_prod_unidade"));
    p.prodUnidade.fields.dataHoraCriado = date("unidade_data_hora_criado");
    p.prodUnidade.fields.dataHoraDeletado = date("unidade_data_hora_deletado");
    p.prodUnidade.fields.dataHoraUltimaAlteracao = date("unidade_data_hora_ultima_alteracao");
    p.prodUnidade.descricao = text(row, QStringLiteral("unidade_descricao"));
    if (auto n = integer(row, QStringLiteral("unidade_numero_casas_decimais"))) p.prodUnidade.numeroCasasDecimais = int(*n);
    p.prodUnidade.pesadaNoCaixa = boolean(row, QStringLiteral("unidade_pesada_no_caixa"));

    p.prodSubgrupo.fields.id = text(row, QStringLiteral("id_prod_subgrupo"));
    p.prodSubgrupo.fields.dataHoraCriado = date("subgrupo_data_hora_criado");
    p.prodSubgrupo.fields.dataHoraDeletado = date("subgrupo_data_hora_deletado");
    p.prodSubgrupo.fields.dataHoraUltimaAlteracao = date("subgrupo_data_hora_ultima_alteracao");
    p.prodSubgrupo.idProdGrupo = text(row, QStringLiteral("id_prod_grupo"));
    p.prodSubgrupo.descricao = text(row, QStringLiteral("subgrupo_descricao"));
    p.prodSubgrupo.idProdSubgrupoIFood = text(row, QStringLiteral("subgrupo_id_prod_subgrupo_ifood"));

    p.prodGrupo.fields.id = text(row, QStringLiteral("id_prod_grupo"));
    p.prodGrupo.fields.dataHoraCriado = date("grupo_data_hora_criado");
    p.prodGrupo.fields.dataHoraDeletado = date("grupo_data_hora_deletado");
    p.prodGrupo.fields.dataHoraUltimaAlteracao = date("grupo_data_hora_ultima_alteracao");
    p.prodGrupo.descricao = text(row, QStringLiteral("grupo_descricao"));
    p.prodGrupo.idProdGrupoIFood = text(row, QStringLiteral("id_prod_grupo_ifood"));

    p.descricao = text(row, QStringLiteral("descricao")).value_or(QString());
    p.precoCusto = real(row, QStringLiteral("preco_custo")).value_or(0);
    p.outrosCustos = real(row, QStringLiteral("outros_custos")).value_or(0);
    p.margem = real(row, QStringLiteral("margem")).value_or(0);
    p.qtdEstoque = real(row, QStringLiteral("qtd_estoque")).value_or(0);
    p.qtdEstoqueMinimo = real(row, QStringLiteral("qtd_estoque_minimo")).value_or(0);
    p.producaoPropria = boolean(row, QStringLiteral("producao_propria"));
    p.produtoFinanceiro = boolean(row, QStringLiteral("produto_financeiro"));
    p.precoVenda = ext::toRound(real(row, QStringLiteral("preco_venda")).value_or(0), 2);

    if (auto c = text(row, QStringLiteral("cst_icms"))) p.sitTribIcms = SituacaoTributariaIcmsDto{*c};
    p.pRedBcEfetIcms = real(row, QStringLiteral("p_red_bc_efet_icms")).value_or(0);
    p.pAliqEfetIcms = real(row, QStringLiteral("p_aliq_efet_icms")).value_or(0);
    if (auto c = text(row, QStringLiteral("cst_pis_cofins"))) p.sitTribPisCofins = SituacaoTributariaPisCofinsDto{*c};
    p.ncm = text(row, QStringLiteral("ncm"));
    p.exTipi = text(row, QStringLiteral("ex_tipi"));
    p.cest = text(row, QStringLiteral("cest"));
    const auto origem = integer(row, QStringLiteral("origem_mercadoria"));
    p.origemMercadoria = OrigemMercadoriaDto::getByCodigo(origem ? std::optional<int>(int(*origem)) : std::nullopt);

    p.codigoProduto = integer(row, QStringLiteral("codigo_produto"));
    p.vendidoNoIFood = boolean(row, QStringLiteral("vendido_no_ifood"));
    p.idProdutoIFood = text(row, QStringLiteral("id_produto_ifood"));
    p.vendidoNoCatalogo = boolean(row, QStringLiteral("vendido_no_catalogo"));
    p.descricaoDetalhada = text(row, QStringLiteral("descricao_detalhada"));

    const auto tipo = integer(row, QStringLiteral("tipo_produto_composicao"));
    p.tipoProdutoComposicao = enumGetByValue<EnumTipoProdutoComposicao>(tipo ? std::optional<int>(int(*tipo)) : std::nullopt)
                                  .value_or(EnumTipoProdutoComposicao::normal);
    if (p.tipoProdutoComposicao == EnumTipoProdutoComposicao::multissabor) {
        ProdMultissaborDto m;
        m.idProduto = idProduto;
        if (auto l = integer(row, QStringLiteral("limite_sabores"))) m.limiteSabores = int(*l);
        const auto forma = integer(row, QStringLiteral("forma_calculo_multissabor"));
        if (forma) {
            const auto f = enumGetByValue<EnumFormaCalculoMultissabor>(int(*forma));
            if (!f) throw AppException(QStringLiteral("Forma de cálculo do multissabor inválida."));
            m.formaCalculoMultissabor = *f;
        }
        p.multissabor = std::move(m);
    }
    p.exibidoNoMenuDigital = boolean(row, QStringLiteral("exibido_no_menu_digital"));
    if (auto c = integer(row, QStringLiteral("codigo_produto_balanca_etiquetadora"))) p.codigoProdutoBalancaEtiquetadora = int(*c);
    p.codigoProdutoBalancaEtiquetadoraHabilitado = boolean(row, QStringLiteral("codigo_produto_balanca_etiquetadora_habilitado"));

    if (auto id = text(row, QStringLiteral("id_config_ponto_impressao"))) {
        PontoImpressaoConfigDto pi;
        pi.fields.id = id;
        pi.fields.dataHoraCriado = date("ponto_impressao_data_hora_criado");
        pi.fields.dataHoraDeletado = date("ponto_impressao_data_hora_deletado");
        pi.fields.dataHoraUltimaAlteracao = date("ponto_impressao_data_hora_ultima_alteracao");
        pi.descricao = text(row, QStringLiteral("ponto_impressao_descricao"));
        pi.servidor = text(row, QStringLiteral("ponto_impressao_servidor"));
        if (auto v = integer(row, QStringLiteral("ponto_impressao_porta"))) pi.porta = int(*v);
        if (auto v = integer(row, QStringLiteral("ponto_impressao_tamanho_bobina_impressora"))) pi.tamanhoBobinaImpressora = int(*v);
        if (auto v = integer(row, QStringLiteral("ponto_impressao_numero_colunas"))) pi.numeroColunas = int(*v);
        pi.aumentarFonteImpressao = boolean(row, QStringLiteral("ponto_impressao_aumentar_fonte_impressao"));
        pi.impressaoHabilitada = boolean(row, QStringLiteral("ponto_impressao_impressao_habilitada"));
        pi.monitorKdsHabilitado = boolean(row, QStringLiteral("ponto_impressao_monitor_kds_habilitado"));
        pi.monitorKdsIdVinculacao = text(row, QStringLiteral("ponto_impressao_monitor_kds_id_vinculacao"));
        p.pontoImpressao = std::move(pi);
    }
    p.ingredientes = text(row, QStringLiteral("ingredientes"));
    p.modoPreparo = text(row, QStringLiteral("modo_preparo"));
    return p;
}

// ---- full query -----------------------------------------------------------

static QString selectProdutos(bool deleted) {
    static const QString columns = QStringLiteral(
        "SELECT produto.id_produto, produto.id_prod_unidade, produto.id_prod_grupo, produto.id_prod_subgrupo, "
        "produto.data_hora_criado, produto.data_hora_deletado, produto.data_hora_ultima_alteracao, produto.descricao, "
        "produto.qtd_estoque, produto.qtd_estoque_minimo, produto.preco_custo, produto.outros_custos, produto.margem, "
        "produto.producao_propria, produto.produto_financeiro, produto.preco_venda, produto.ncm, produto.cest, "
        "produto.cst_icms, produto.cst_pis_cofins, produto.ex_tipi, produto.origem_mercadoria, produto.p_aliq_efet_icms, "
        "produto.p_red_bc_efet_icms, produto.codigo_produto, produto.codigo_produto_balanca_etiquetadora, "
        "produto.codigo_produto_balanca_etiquetadora_habilitado, produto.vendido_no_ifood, produto.id_produto_ifood, "
        "produto.vendido_no_catalogo, produto.descricao_detalhada, produto.limite_sabores, "
        "produto.forma_calculo_multissabor, produto.tipo_produto_composicao, produto.exibido_no_menu_digital, "
        "produto.ingredientes, produto.modo_preparo, "
        "prod_unidade.data_hora_criado AS unidade_data_hora_criado, "
        "prod_unidade.data_hora_deletado AS unidade_data_hora_deletado, "
        "prod_unidade.data_hora_ultima_alteracao AS unidade_data_hora_ultima_alteracao, "
        "prod_unidade.descricao AS unidade_descricao, prod_unidade.numero_casas_decimais AS unidade_numero_casas_decimais, "
        "prod_unidade.pesada_no_caixa AS unidade_pesada_no_caixa, "
        "prod_grupo.data_hora_criado AS grupo_data_hora_criado, prod_grupo.data_hora_deletado AS grupo_data_hora_deletado, "
        "prod_grupo.data_hora_ultima_alteracao AS grupo_data_hora_ultima_alteracao, prod_grupo.descricao AS grupo_descricao, "
        "prod_grupo.id_prod_grupo_ifood, "
        "prod_subgrupo.data_hora_criado AS subgrupo_data_hora_criado, "
        "prod_subgrupo.data_hora_deletado AS subgrupo_data_hora_deletado, "
        "prod_subgrupo.data_hora_ultima_alteracao AS subgrupo_data_hora_ultima_alteracao, "
        "prod_subgrupo.descricao AS subgrupo_descricao, prod_subgrupo.id_prod_subgrupo_ifood AS subgrupo_id_prod_subgrupo_ifood, "
        "prod_cod_barras.codigos_barras, prod_preco_plataforma.plataformas");
    static const QString pontoColumns = QStringLiteral(
        ", produto.id_config_ponto_impressao, config_ponto_impressao.data_hora_criado AS ponto_impressao_data_hora_criado, "
        "config_ponto_impressao.data_hora_deletado AS ponto_impressao_data_hora_deletado, "
        "config_ponto_impressao.data_hora_ultima_alteracao AS ponto_impressao_data_hora_ultima_alteracao, "
        "config_ponto_impressao.descricao AS ponto_impressao_descricao, "
        "config_ponto_impressao.servidor AS ponto_impressao_servidor, config_ponto_impressao.porta AS ponto_impressao_porta, "
        "config_ponto_impressao.tamanho_bobina_impressora AS ponto_impressao_tamanho_bobina_impressora, "
        "config_ponto_impressao.numero_colunas AS ponto_impressao_numero_colunas, "
        "config_ponto_impressao.aumentar_fonte_impressao AS ponto_impressao_aumentar_fonte_impressao, "
        "config_ponto_impressao.impressao_habilitada AS ponto_impressao_impressao_habilitada, "
        "config_ponto_impressao.monitor_kds_habilitado AS ponto_impressao_monitor_kds_habilitado, "
        "config_ponto_impressao.monitor_kds_id_vinculacao AS ponto_impressao_monitor_kds_id_vinculacao");
    // Unit, group and subgroup are left-joined: a product whose row of one of
    // them is missing is still listed.
    static const QString from = QStringLiteral(
        " FROM produto LEFT JOIN prod_unidade ON prod_unidade.id_prod_unidade = produto.id_prod_unidade "
        "LEFT JOIN prod_grupo ON prod_grupo.id_prod_grupo = produto.id_prod_grupo "
        "LEFT JOIN prod_subgrupo ON prod_subgrupo.id_prod_subgrupo = produto.id_prod_subgrupo");
    static const QString barcodes = QStringLiteral(
        " LEFT JOIN (SELECT id_produto, json_group_array(json_object('codigo_barras_value', codigo_barra, "
        "'codigo_barras_id', id_prod_cod_barras, 'codigo_barras_data_criado', COALESCE(data_hora_criado, 'NULL'), "
        "'codigo_barras_data_deletado', COALESCE(data_hora_deletado, 'NULL'), 'codigo_barras_data_alterado', "
        "COALESCE(data_hora_ultima_alteracao, 'NULL'))) AS codigos_barras FROM prod_cod_barras "
        "WHERE data_hora_deletado IS NULL GROUP BY id_produto) prod_cod_barras ON produto.id_produto = prod_cod_barras.id_produto");
    static const QString precos = QStringLiteral(
        " LEFT JOIN (SELECT id_produto, json_group_array(json_object('id_prod_preco_plataforma', id_prod_preco_plataforma, "
        "'prod_preco_plataforma_data_criado', COALESCE(data_hora_criado, 'NULL'), 'prod_preco_plataforma_data_alterado', "
        "COALESCE(data_hora_ultima_alteracao, 'NULL'), 'prod_preco_plataforma_data_deletado', "
        "COALESCE(data_hora_deletado, 'NULL'), 'plataforma_venda', plataforma_venda, "
        "'prod_preco_plataforma_preco_venda', preco_venda)) AS plataformas FROM prod_preco_plataforma%1 GROUP BY id_produto) "
        "prod_preco_plataforma ON produto.id_produto = prod_preco_plataforma.id_produto");
    const bool ponto = hasTable(QStringLiteral("config_ponto_impressao"));
    QString sql = columns + (ponto ? pontoColumns : QStringLiteral(", produto.id_config_ponto_impressao")) + from;
    if (ponto)
        sql += QStringLiteral(" LEFT JOIN config_ponto_impressao ON config_ponto_impressao.id_config_ponto_impressao = "
                              "produto.id_config_ponto_impressao");
    sql += barcodes;
    sql += precos.arg(deleted ? QString() : QStringLiteral(" WHERE data_hora_deletado IS NULL"));
    return sql;
}

std::vector<ProdutoDto> ProdutoRepositoryLocal::getFull(const QueryOptions<ProdutoDto> &options) const {
    return getFullJoin(options, ProdutoJoin::nenhum);
}

std::vector<ProdutoDto> ProdutoRepositoryLocal::getFullJoin(const QueryOptions<ProdutoDto> &o, ProdutoJoin join) const {
    QString sql = selectProdutos(o.deleted);
    if (join == ProdutoJoin::ncmInvalido)
        sql += QStringLiteral(" LEFT JOIN (SELECT codigo_ncm FROM ncm_config WHERE data_hora_deletado IS NULL) ncm_config "
                              "ON ncm_config.codigo_ncm = produto.ncm");
    QStringList conditions;
    QVariantList args = o.whereArgs;
    if (!o.where.trimmed().isEmpty()) conditions << QStringLiteral("(") + o.where + QStringLiteral(")");
    if (!o.deleted) conditions << QStringLiteral("produto.data_hora_deletado IS NULL");
    if (o.id) {
        conditions << QStringLiteral("produto.id_produto = ?");
        args << *o.id;
    }
    if (!conditions.isEmpty()) sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    if (o.limit) sql += QStringLiteral(" LIMIT ") + QString::number(*o.limit);
    if (o.offset) sql += (o.limit ? QString() : QStringLiteral(" LIMIT -1")) + QStringLiteral(" OFFSET ") + QString::number(*o.offset);

    auto shared = o.txn ? nullptr : db();
    SqlExecutor &exec = o.txn ? *o.txn : *shared;
    const auto rows = exec.query(sql, args);
    std::vector<ProdutoDto> list;
    list.reserve(rows.size());
    for (const auto &row : rows) {
        // One damaged row is left out and logged; the rest of the list stays.
        try {
            ProdutoDto p = fromMap(row);
            if (!o.test || o.test(p)) list.push_back(std::move(p));
        } catch (const std::exception &e) {
            Logger::saveLogFile(QStringLiteral("Produto %1 ignorado na leitura: %2")
                                    .arg(row.value(QStringLiteral("id_produto")).toString(), exceptionText(e)),
                                std::nullopt);
        }
    }
    return list;
}

// ---- writes -------------------------------------------------------------

void ProdutoRepositoryLocal::validate(const ProdutoDto &r, bool) const {
    if (r.descricao.trimmed().isEmpty()) throw AppException(QStringLiteral("Informe uma descrição para o produto."));
    if (r.precoCusto < 0)
        throw AppException(QStringLiteral("Informe um preço de custo maior ou igual a zero para o produto."));
    if (r.outrosCustos < 0) throw AppException(QStringLiteral("Informe outros custos maior ou igual a zero para o produto."));
    if (r.precoVenda < 0)
        throw AppException(QStringLiteral("Informe um preço de venda maior ou igual a zero para o produto."));
    if (!r.origemMercadoria) throw AppException(QStringLiteral("Informe a origem da mercadoria para o produto."));
    if (r.tipoProdutoComposicao == EnumTipoProdutoComposicao::multissabor) {
        if (!r.multissabor) throw AppException(QStringLiteral("Multissabor não informado."));
        if (r.multissabor->limiteSabores && *r.multissabor->limiteSabores < 2)
            throw AppException(QStringLiteral("O limite de sabores deve ser maior que 2."));
    }
}

void ProdutoRepositoryLocal::readBackCodigoBalanca(ProdutoDto &record, SqlExecutor *txn) const {
    if (!record.fields.id) return;
    if (auto codigo = getCodigoProdutoBalancaEtiquetadoraById(*record.fields.id, txn))
        record.codigoProdutoBalancaEtiquetadora = codigo;
}

// A platform the product is no longer offered on loses its own price. The
// table trigger does the same, but the child rows written after the product
// row would otherwise bring a price of the record back to life.
static void marcarPrecosSemPlataforma(ProdutoDto &record) {
    for (auto &preco : record.precosPlataforma) {
        const bool oferecida = (preco.plataformaVenda == EnumPlataformaVenda::catalogoOnline && record.vendidoNoCatalogo) ||
                               (preco.plataformaVenda == EnumPlataformaVenda::menuDigital && record.exibidoNoMenuDigital) ||
                               (preco.plataformaVenda == EnumPlataformaVenda::iFood && record.vendidoNoIFood);
        if (!oferecida && !preco.fields.dataHoraDeletado) preco.fields.dataHoraDeletado = QDateTime::currentDateTime();
    }
}

QString ProdutoRepositoryLocal::save(ProdutoDto &record, bool isSincronizacao) {
    marcarPrecosSemPlataforma(record);
    if (!record.codigoProduto) record.codigoProduto = getProximoCodigoProduto();
    const QString id = Base::save(record, isSincronizacao);
    readBackCodigoBalanca(record, nullptr);
    return id;
}

QString ProdutoRepositoryLocal::saveInTransaction(ProdutoDto &record, Transaction &txn) {
    marcarPrecosSemPlataforma(record);
    if (!record.codigoProduto) record.codigoProduto = getProximoCodigoProduto(&txn);
    const QString id = Base::saveInTransaction(record, txn);
    readBackCodigoBalanca(record, &txn);
    return id;
}

int ProdutoRepositoryLocal::update(ProdutoDto &record) {
    auto shared = db();
    return shared->transaction([&](Transaction &txn) { return updateInTransaction(record, txn); });
}

int ProdutoRepositoryLocal::updateInTransaction(ProdutoDto &record, Transaction &txn) {
    marcarPrecosSemPlataforma(record);
    Base::updateInTransaction(record, txn);
    readBackCodigoBalanca(record, &txn);
    return 1;
}

qlonglong ProdutoRepositoryLocal::getProximoCodigoProduto(SqlExecutor *txn) const {
    auto shared = txn ? nullptr : db();
    SqlExecutor &exec = txn ? *txn : *shared;
    const auto rows = exec.query(QStringLiteral("SELECT COALESCE(max(codigo_produto), 0) + 1 AS proximo_codigo FROM produto"));
    return rows.isEmpty() ? 1 : rows.first().value(QStringLiteral("proximo_codigo")).toLongLong();
}

std::optional<int> ProdutoRepositoryLocal::getCodigoProdutoBalancaEtiquetadoraById(const QString &idProduto,
                                                                                   SqlExecutor *txn) const {
    auto shared = txn ? nullptr : db();
    SqlExecutor &exec = txn ? *txn : *shared;
    const auto rows = exec.query(
        QStringLiteral("SELECT codigo_produto_balanca_etiquetadora FROM produto WHERE id_produto = ?"), {idProduto});
    if (rows.isEmpty()) return std::nullopt;
    const QVariant v = rows.first().value(QStringLiteral("codigo_produto_balanca_etiquetadora"));
    if (v.isNull()) return std::nullopt;
    return v.toInt();
}

bool ProdutoRepositoryLocal::existsProdutoAtivo(const std::optional<QString> &idSubgrupo,
                                                const std::optional<QString> &codBarras) const {
    QString sql = QStringLiteral("SELECT EXISTS (SELECT 1 FROM produto LEFT JOIN prod_cod_barras USING(id_produto) "
                                 "WHERE produto.data_hora_deletado IS NULL");
    QVariantList args;
    if (idSubgrupo) {
        sql += QStringLiteral(" AND id_prod_subgrupo = ?");
        args << *idSubgrupo;
    }
    if (codBarras) {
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
    if (somenteComEstoqueAbaixoMinimo)
        conditions << QStringLiteral("COALESCE(qtd_estoque, 0) < qtd_estoque_minimo AND qtd_estoque_minimo > 0");
    if (codigoBarras && !codigoBarras->trimmed().isEmpty()) {
        conditions << QStringLiteral("EXISTS (SELECT 1 FROM prod_cod_barras c WHERE c.id_produto = produto.id_produto "
                                     "AND c.data_hora_deletado IS NULL AND c.codigo_barra = ?)");
        args << *codigoBarras;
    }
    return getFull(QueryOptions<ProdutoDto>().withWhere(conditions.join(QStringLiteral(" AND ")), args));
}

std::vector<ProdutoDto> ProdutoRepositoryLocal::getByListCodigoBarras(const QStringList &codigos) const {
    if (codigos.isEmpty()) return {};
    QVariantList args;
    for (const auto &c : codigos) args << c;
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
    return getFull(QueryOptions<ProdutoDto>().withWhere(QStringLiteral("produto.id_config_ponto_impressao <> ?"), {id}));
}

std::vector<ProdutoDto> ProdutoRepositoryLocal::getProdutosComNcmInvalido() const {
    return getFullJoin(QueryOptions<ProdutoDto>().withWhere(QStringLiteral("ncm_config.codigo_ncm IS NULL")),
                       ProdutoJoin::ncmInvalido);
}

std::vector<ProdutoDto> ProdutoRepositoryLocal::getProdutosVendidoNoIFood() const {
    return getFull(QueryOptions<ProdutoDto>().withWhere(QStringLiteral("produto.vendido_no_ifood = ?"), {1}));
}

void ProdutoRepositoryLocal::updateFiscal(const ProdutoDto &produto, Transaction &txn, const QString &column,
                                          const std::optional<QString> &value) {
    if (!produto.fields.dataHoraCriado) throw AppException(QStringLiteral("É necessário salvar o produto primeiro."));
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
        changed = db()->execute(QStringLiteral("UPDATE produto SET id_produto_ifood = ? WHERE id_produto = ?"),
                                {opt(produto.idProdutoIFood), opt(produto.fields.id)});
    } catch (const DatabaseException &e) {
        SQFLiteHelper::throwable(e, captureStackTrace(), getTableName(), produto.fields.id, Operacao::Update);
    }
    if (changed == 0) throw AppException(QStringLiteral("Nenhum registro atualizado."));
}

void ProdutoRepositoryLocal::removerTodosIdIFood() {
    try {
        db()->execute(QStringLiteral("UPDATE produto SET id_produto_ifood = NULL"));
    } catch (const DatabaseException &e) {
        SQFLiteHelper::throwable(e, captureStackTrace(), getTableName(), std::nullopt, Operacao::Delete);
    }
}

void ProdutoRepositoryLocal::removerTodosIdPizzaIFood(const std::optional<QStringList> &idsProdutos) {
    QString sql = QStringLiteral("UPDATE produto SET id_produto_ifood = NULL");
    QVariantList args;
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
    for (const auto &c : custos)
        txn.execute(QStringLiteral("UPDATE produto SET preco_custo = ?, margem = ?, preco_venda = ? WHERE id_produto = ?"),
                    {c.precoCusto, c.margem, c.precoVenda, c.idProduto});
}

void ProdutoRepositoryLocal::salvarCodigoBarras(ProdCodBarrasDto &codigo, Transaction &txn) {
    codigo.fields.id = codBarras_->saveInTransaction(codigo, txn);
}

void ProdutoRepositoryLocal::deletarCodigosBarras(const std::vector<ProdCodBarrasDto> &codigos, Transaction &txn) {
    for (const auto &c : codigos) codBarras_->deleteInTransaction(c, txn);
}
