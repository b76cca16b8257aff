/*
 * Maps the company record to and from the dados_empresa table and registers that table's creation.
 * Writes turn the nested address into flat columns, with the city reduced to its id. Reads go the
 * other way in two steps: fromMap leaves a city object holding just the id, then getAll looks that
 * id up and swaps in the full city row. validate holds the rules that depend on the kind of
 * person.
 */
#include "app/modules/administrativo/dados_empresa/repositories/dados_empresa_repository_local.h"

#include "app/shared/database/schema_registry.h"

// A namespace-scope object, so create is registered during static initialisation without a call
// from elsewhere.
static const RegisterTable dadosEmpresaTable(CreationOrder::dados_empresa, QStringLiteral("dados_empresa"),
                                             &DadosEmpresaRepositoryLocal::create);

void DadosEmpresaRepositoryLocal::create(Batch &batch) {
    // SQLite lets a UNIQUE column hold many NULLs, so razao_social, nome and fone may be absent in
    // several rows but not repeat a value. While foreign keys are enforced, a changed city id is
    // carried into id_cidade by the cascade.
    batch.add(QStringLiteral(R"(CREATE TABLE dados_empresa (
  id_dados_empresa TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  razao_social TEXT UNIQUE,
  nome TEXT UNIQUE,
  cpf_cnpj TEXT NOT NULL,
  cpf_cnpj_antigo TEXT,
  inscricao_estadual TEXT,
  contato TEXT,
  fone TEXT UNIQUE,
  logradouro TEXT,
  numero TEXT,
  cep TEXT,
  complemento TEXT,
  bairro TEXT,
  id_cidade TEXT REFERENCES cidade(id_cidade) ON UPDATE CASCADE,
  email TEXT,
  logo_empresa BLOB
))"));
}

QVariantMap DadosEmpresaRepositoryLocal::toMap(const DadosEmpresaDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("razao_social"), nullable(r.razaoSocial));
    m.insert(QStringLiteral("nome"), nullable(r.nome));
    m.insert(QStringLiteral("cpf_cnpj"), nullable(r.cpfCnpj));
    m.insert(QStringLiteral("cpf_cnpj_antigo"), nullable(r.cpfCnpjAntigo));
    m.insert(QStringLiteral("inscricao_estadual"), nullable(r.inscricaoEstadual));
    m.insert(QStringLiteral("contato"), nullable(r.contato));
    m.insert(QStringLiteral("fone"), nullable(r.fone));
    m.insert(QStringLiteral("logradouro"), nullable(r.endereco.logradouro));
    m.insert(QStringLiteral("numero"), nullable(r.endereco.numero));
    m.insert(QStringLiteral("cep"), nullable(r.endereco.cep));
    m.insert(QStringLiteral("complemento"), nullable(r.endereco.complemento));
    m.insert(QStringLiteral("bairro"), nullable(r.endereco.bairro));
    m.insert(QStringLiteral("id_cidade"), r.endereco.cidade ? nullable(r.endereco.cidade->fields.id) : QVariant());
    m.insert(QStringLiteral("email"), nullable(r.email));
    // An empty logo and a missing one both become NULL, matching fromMap, which reads an empty
    // blob as no logo.
    m.insert(QStringLiteral("logo_empresa"), r.logoEmpresa && !r.logoEmpresa->isEmpty() ? QVariant(*r.logoEmpresa) : QVariant());
    return m;
}

DadosEmpresaDto DadosEmpresaRepositoryLocal::fromMap(const QVariantMap &row) const {
    DadosEmpresaDto d;
    d.fields = baseFromMap(row);
    d.razaoSocial = text(row, QStringLiteral("razao_social"));
    d.nome = text(row, QStringLiteral("nome"));
    d.cpfCnpj = text(row, QStringLiteral("cpf_cnpj"));
    d.cpfCnpjAntigo = text(row, QStringLiteral("cpf_cnpj_antigo"));
    d.inscricaoEstadual = text(row, QStringLiteral("inscricao_estadual"));
    d.contato = text(row, QStringLiteral("contato"));
    d.fone = text(row, QStringLiteral("fone"));
    d.endereco.logradouro = text(row, QStringLiteral("logradouro"));
    d.endereco.numero = text(row, QStringLiteral("numero"));
    d.endereco.cep = text(row, QStringLiteral("cep"));
    d.endereco.complemento = text(row, QStringLiteral("complemento"));
    d.endereco.bairro = text(row, QStringLiteral("bairro"));
    // The city object is made even when the column is NULL, so a non-null pointer does not prove
    // there is a city; test its id as well.
    auto cidade = std::make_shared<CidadeDto>();
    cidade->fields.id = text(row, QStringLiteral("id_cidade"));
    d.endereco.cidade = cidade;
    d.email = text(row, QStringLiteral("email"));
    const QByteArray logo = row.value(QStringLiteral("logo_empresa")).toByteArray();
    if (!logo.isEmpty()) d.logoEmpresa = logo;
    return d;
}

void DadosEmpresaRepositoryLocal::validate(const DadosEmpresaDto &r, bool) const {
    if (!r.isPessoaJuridica() && r.razaoSocial && !r.razaoSocial->isEmpty())
        throw AppException(QStringLiteral("Cadastro de pessoa física não pode conter \"Razão Social\"."));
    // The value is trimmed first, so a state registration of blanks alone counts as empty and
    // passes.
    if (r.isPessoaFisica() && r.inscricaoEstadual && !r.inscricaoEstadual->trimmed().isEmpty())
        throw AppException(QStringLiteral("Cadastro de pessoa física não pode conter \"Inscrição Estadual\"."));
}

std::optional<CidadeDto> DadosEmpresaRepositoryLocal::cidade(const QString &idCidade, SqlExecutor *exec) const {
    QueryOptions<CidadeDto> o;
    o.id = idCidade;
    o.txn = exec;
    auto list = cidades_->getFull(o);
    if (list.empty()) return std::nullopt;
    return list.front();
}

std::vector<DadosEmpresaDto> DadosEmpresaRepositoryLocal::getAll(const QueryOptions<DadosEmpresaDto> &options) const {
    auto records = SingleTableRepositoryLocal::getAll(options);
    for (auto &r : records) {
        // Records with no city id keep the placeholder from fromMap and cost no query.
        if (!r.endereco.cidade || !r.endereco.cidade->fields.id || r.endereco.cidade->fields.id->isEmpty()) continue;
        // Passes on the caller's executor, so the city is read in the same transaction as the
        // records. An id with no live row leaves a null city, which toMap writes as NULL.
        auto live = cidade(*r.endereco.cidade->fields.id, options.txn);
        r.endereco.cidade = live ? std::make_shared<CidadeDto>(*live) : nullptr;
    }
    return records;
}
