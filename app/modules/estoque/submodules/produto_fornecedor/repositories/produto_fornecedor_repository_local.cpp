#include "app/modules/estoque/submodules/produto_fornecedor/repositories/produto_fornecedor_repository_local.h"

#include "app/shared/database/schema_registry.h"

static const RegisterTable produtoFornecedorTable(CreationOrder::produto_fornecedor, QStringLiteral("produto_fornecedor"),
                                                  &ProdutoFornecedorRepositoryLocal::create);
static const RegisterTriggers produtoFornecedorTriggers(TriggerOrder::produto_fornecedor, QStringLiteral("produto_fornecedor"),
                                                        &ProdutoFornecedorRepositoryLocal::createTrigger);

void ProdutoFornecedorRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE produto_fornecedor (
  id_produto_fornecedor TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  cpf_cnpj_fornecedor TEXT NOT NULL,
  id_produto TEXT NOT NULL REFERENCES produto(id_produto) ON UPDATE CASCADE,
  unidade_nota TEXT NOT NULL,
  quantidade_produto REAL NOT NULL,
  codigo_produto_fornecedor TEXT
))"));
}

void ProdutoFornecedorRepositoryLocal::createTrigger(Batch &batch) {
    batch.add(QStringLiteral(
        "CREATE TRIGGER produto_fornecedor_delete AFTER UPDATE OF data_hora_deletado ON produto "
        "WHEN new.data_hora_deletado IS NOT NULL BEGIN UPDATE produto_fornecedor SET data_hora_deletado = "
        "datetime('now', 'localtime') WHERE id_produto = new.id_produto AND data_hora_deletado IS NULL; END;"));
}

QVariantMap ProdutoFornecedorRepositoryLocal::toMap(const ProdutoFornecedorDto &p) const {
    QVariantMap m = baseToMap(p.fields);
    if (!p.fields.dataHoraCriado) m.insert(QStringLiteral("data_hora_criado"), dateTimeToIso(QDateTime::currentDateTime()));
    m.insert(QStringLiteral("cpf_cnpj_fornecedor"), p.cpfCnpjFornecedor);
    m.insert(QStringLiteral("id_produto"), p.idProduto);
    m.insert(QStringLiteral("unidade_nota"), p.unidadeNota);
    m.insert(QStringLiteral("quantidade_produto"), p.quantidadeProduto);
    m.insert(QStringLiteral("codigo_produto_fornecedor"), nullable(p.codigoProdutoFornecedor));
    return m;
}

ProdutoFornecedorDto ProdutoFornecedorRepositoryLocal::fromMap(const QVariantMap &row) const {
    ProdutoFornecedorDto p;
    p.fields = baseFromMap(row);
    p.cpfCnpjFornecedor = text(row, QStringLiteral("cpf_cnpj_fornecedor")).value_or(QString());
    p.idProduto = text(row, QStringLiteral("id_produto")).value_or(QString());
    p.unidadeNota = text(row, QStringLiteral("unidade_nota")).value_or(QString());
    p.quantidadeProduto = real(row, QStringLiteral("quantidade_produto")).value_or(0);
    p.codigoProdutoFornecedor = text(row, QStringLiteral("codigo_produto_fornecedor"));
    return p;
}

std::optional<ProdutoFornecedorDto> ProdutoFornecedorRepositoryLocal::getProdutoFornecedor(const QString &cpfCnpj,
                                                                                          const QString &idProduto,
                                                                                          const QString &unidadeNota) const {
    auto lista = getAll(QueryOptions<ProdutoFornecedorDto>()
                            .withWhere(QStringLiteral("cpf_cnpj_fornecedor = ? AND id_produto = ? AND unidade_nota = ?"),
                                       {cpfCnpj, idProduto, unidadeNota})
                            .withOrderBy(QStringLiteral("data_hora_criado DESC"))
                            .withLimit(1));
    if (lista.empty()) return std::nullopt;
    return std::move(lista.front());
}

std::vector<ProdutoFornecedorDto> ProdutoFornecedorRepositoryLocal::getByCnpjFornecedor(const QString &cpfCnpj) const {
    return getAll(QueryOptions<ProdutoFornecedorDto>().withWhere(QStringLiteral("cpf_cnpj_fornecedor = ?"), {cpfCnpj}));
}
