#include "app/modules/pesagem_automatica/repositories/pesagem_automatica_config_repository.h"

#include "app/shared/database/schema_registry.h"

#include <QHash>

#include <algorithm>

static const RegisterTable configPesagemAutomaticaTable(CreationOrder::config_pesagem_automatica,
                                                        QStringLiteral("config_pesagem_automatica"),
                                                        &PesagemAutomaticaConfigRepository::create);
static const RegisterTable pesagemAutomaticaProdutoTable(CreationOrder::pesagem_automatica_produto,
                                                         QStringLiteral("pesagem_automatica_produto"),
                                                         &PesagemAutomaticaProdutoRepository::create);

void PesagemAutomaticaProdutoRepository::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE pesagem_automatica_produto (
  id_pesagem_automatica_produto TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_produto_vendido TEXT REFERENCES produto(id_produto) ON DELETE CASCADE,
  id_config_pesagem_automatica TEXT NOT NULL REFERENCES config_pesagem_automatica(id_config_pesagem_automatica) ON UPDATE CASCADE,
  produto_principal INTEGER NOT NULL DEFAULT 0
))"));
}

QVariantMap PesagemAutomaticaProdutoRepository::toMap(const PesagemAutomaticaProdutoDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("id_produto_vendido"), r.idProdutoVendido.isEmpty() ? QVariant() : QVariant(r.idProdutoVendido));
    m.insert(QStringLiteral("produto_principal"), r.produtoPrincipal ? 1 : 0);
    m.insert(QStringLiteral("id_config_pesagem_automatica"), r.idPesagemAutomaticaConfig);
    return m;
}

PesagemAutomaticaProdutoDto PesagemAutomaticaProdutoRepository::fromMap(const QVariantMap &row) const {
    PesagemAutomaticaProdutoDto p;
    p.fields = baseFromMap(row);
    p.idProdutoVendido = text(row, QStringLiteral("id_produto_vendido")).value_or(QString());
    p.descricaoProduto = text(row, QStringLiteral("descricao_produto")).value_or(QString());
    p.produtoPrincipal = boolean(row, QStringLiteral("produto_principal"));
    p.idPesagemAutomaticaConfig = text(row, QStringLiteral("id_config_pesagem_automatica")).value_or(QString());
    return p;
}

PesagemAutomaticaProdutoDto PesagemAutomaticaProdutoRepository::fromConfigMap(const QVariantMap &row,
                                                                             const QString &idConfig) const {
    PesagemAutomaticaProdutoDto p;
    p.fields.id = text(row, QStringLiteral("id_pesagem_automatica_produto"));
    p.fields.dataHoraCriado = readDate(row, QStringLiteral("pesagem_automatica_produto_data_hora_criado"));
    p.fields.dataHoraDeletado = readDate(row, QStringLiteral("pesagem_automatica_produto_data_hora_deletado"));
    p.fields.dataHoraUltimaAlteracao = readDate(row, QStringLiteral("pesagem_automatica_produto_data_hora_ultima_alteracao"));
    p.idProdutoVendido = text(row, QStringLiteral("id_produto_vendido")).value_or(QString());
    p.descricaoProduto = text(row, QStringLiteral("descricao_produto")).value_or(QString());
    p.produtoPrincipal = boolean(row, QStringLiteral("produto_principal"));
    p.idPesagemAutomaticaConfig = idConfig;
    return p;
}

std::vector<PesagemAutomaticaProdutoDto *> PesagemAutomaticaProdutoRepository::getItens(PesagemAutomaticaConfigDto &parent) const {
    std::vector<PesagemAutomaticaProdutoDto *> out;
    for (auto &p : parent.produtos) out.push_back(&p);
    return out;
}

PesagemAutomaticaConfigRepository::PesagemAutomaticaConfigRepository()
    : ParentTableRepositoryLocal<PesagemAutomaticaConfigDto>({std::make_shared<PesagemAutomaticaProdutoRepository>()}) {}

void PesagemAutomaticaConfigRepository::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE config_pesagem_automatica (
  id_config_pesagem_automatica TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  senha TEXT NOT NULL,
  produto_buffet_livre_habilitado INTEGER NOT NULL
))"));
}

QVariantMap PesagemAutomaticaConfigRepository::toMap(const PesagemAutomaticaConfigDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("senha"), encrypter_.encrypt(r.senha));
    m.insert(QStringLiteral("produto_buffet_livre_habilitado"), r.produtoBuffetLivreHabilitado ? 1 : 0);
    return m;
}

PesagemAutomaticaConfigDto PesagemAutomaticaConfigRepository::fromMap(const QVariantMap &row) const {
    PesagemAutomaticaConfigDto r;
    r.fields = baseFromMap(row);
    r.senha = encrypter_.decrypt(text(row, QStringLiteral("senha")).value_or(QString()));
    r.produtoBuffetLivreHabilitado = boolean(row, QStringLiteral("produto_buffet_livre_habilitado"));
    return r;
}

std::vector<PesagemAutomaticaConfigDto> PesagemAutomaticaConfigRepository::getFull(
    const QueryOptions<PesagemAutomaticaConfigDto> &o) const {
    QStringList condicoes;
    QVariantList args = o.whereArgs;
    if (!o.where.trimmed().isEmpty()) condicoes << o.where;
    if (!o.deleted) condicoes << QStringLiteral("config_pesagem_automatica.data_hora_deletado IS NULL");
    if (o.id) {
        condicoes << QStringLiteral("config_pesagem_automatica.id_config_pesagem_automatica = ?");
        args << *o.id;
    }
    QString sql = QStringLiteral(
        "SELECT config_pesagem_automatica.*, pesagem_automatica_produto.id_pesagem_automatica_produto, "
        "pesagem_automatica_produto.data_hora_criado AS pesagem_automatica_produto_data_hora_criado, "
        "pesagem_automatica_produto.data_hora_deletado AS pesagem_automatica_produto_data_hora_deletado, "
        "pesagem_automatica_produto.data_hora_ultima_alteracao AS pesagem_automatica_produto_data_hora_ultima_alteracao, "
        "pesagem_automatica_produto.id_produto_vendido, pesagem_automatica_produto.produto_principal, "
        "produto.descricao AS descricao_produto "
        "FROM config_pesagem_automatica "
        "LEFT JOIN pesagem_automatica_produto ON pesagem_automatica_produto.id_config_pesagem_automatica = "
        "config_pesagem_automatica.id_config_pesagem_automatica "
        "LEFT JOIN produto ON produto.id_produto = pesagem_automatica_produto.id_produto_vendido");
    if (!condicoes.isEmpty()) sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));

    auto shared = o.txn ? nullptr : db();
    SqlExecutor &exec = o.txn ? *o.txn : *shared;
    const auto &produtos = static_cast<const PesagemAutomaticaProdutoRepository &>(*childRepositories().front());
    std::vector<PesagemAutomaticaConfigDto> result;
    QHash<QString, size_t> posicao;
    for (const auto &row : exec.query(sql, args)) {
        const QString id = row.value(QStringLiteral("id_config_pesagem_automatica")).toString();
        auto it = posicao.constFind(id);
        size_t i;
        if (it == posicao.constEnd()) {
            i = result.size();
            posicao.insert(id, i);
            result.push_back(fromMap(row));
        } else {
            i = *it;
        }
        const auto idProduto = text(row, QStringLiteral("id_pesagem_automatica_produto"));
        if (!idProduto) continue;
        auto &lista = result[i].produtos;
        if (std::any_of(lista.begin(), lista.end(), [&](const PesagemAutomaticaProdutoDto &p) { return p.fields.id == idProduto; }))
            continue;
        lista.push_back(produtos.fromConfigMap(row, id));
    }
    if (!o.test) return result;
    std::vector<PesagemAutomaticaConfigDto> filtrados;
    for (auto &c : result)
        if (o.test(c)) filtrados.push_back(std::move(c));
    return filtrados;
}
