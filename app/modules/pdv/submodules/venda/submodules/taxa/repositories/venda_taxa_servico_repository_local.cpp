/*
 * Creates the table of a sale's service fees and converts its rows to records and back. Reading
 * goes through one helper, ler, which serves both the table's own rows and rows of wider queries
 * whose columns carry a prefix. toMap and ler must agree on column names and on flags stored as 1
 * or 0, so a new column has to be added to create, toMap and ler together.
 */
#include "app/modules/pdv/submodules/venda/submodules/taxa/repositories/venda_taxa_servico_repository_local.h"

#include "app/shared/database/schema_registry.h"
#include "app/shared/extensions/number_extensions.h"

// Constructed during static initialisation, this passes the table's name, creation order and
// create function to the schema registry without an explicit call.
static const RegisterTable vendaTaxaServicoTable(CreationOrder::venda_taxa_servico, QStringLiteral("venda_taxa_servico"),
                                                 &VendaTaxaServicoRepositoryLocal::create);

// ON UPDATE CASCADE lets a changed sale or fee id carry over to these rows. No delete rule is
// given, so enforced foreign keys refuse to delete a sale that still has fees.
void VendaTaxaServicoRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE venda_taxa_servico (
  id_venda_taxa_servico TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_venda TEXT NOT NULL REFERENCES venda(id_venda) ON UPDATE CASCADE,
  id_taxa_servico TEXT NOT NULL REFERENCES taxa_servico(id_taxa_servico) ON UPDATE CASCADE,
  nome TEXT NOT NULL,
  tipo INTEGER NOT NULL,
  valor REAL NOT NULL DEFAULT 0,
  valor_total REAL NOT NULL DEFAULT 0,
  obrigatoria INTEGER NOT NULL DEFAULT 0,
  selecionada INTEGER NOT NULL DEFAULT 0
))"));
    // Each sale's full load joins this table by these columns.
    batch.add(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_venda_taxa_servico_id_venda ON venda_taxa_servico (id_venda)"));
}

QVariantMap VendaTaxaServicoRepositoryLocal::toMap(const VendaTaxaServicoRegistro &r) const {
    QVariantMap m = baseToMap(r.base());
    m.insert(QStringLiteral("id_venda"), nullable(r.idVenda));
    m.insert(QStringLiteral("id_taxa_servico"), nullable(r.idTaxaServico));
    m.insert(QStringLiteral("nome"), r.nome);
    m.insert(QStringLiteral("tipo"), enumValor(r.tipo));
    m.insert(QStringLiteral("valor"), r.valor);
    m.insert(QStringLiteral("valor_total"), r.valorTotal);
    m.insert(QStringLiteral("obrigatoria"), r.obrigatoria ? 1 : 0);
    m.insert(QStringLiteral("selecionada"), r.selecionada ? 1 : 0);
    return m;
}

namespace {
// p is put before each column name: with "venda_taxa_servico_" the name is read from
// "venda_taxa_servico_nome", with an empty p from "nome". The base fields come ready from the
// caller, because the two row shapes use different base readers.
VendaTaxaServicoRegistro ler(const QVariantMap &row, const QString &p, BaseDtoFields base) {
    VendaTaxaServicoRegistro r;
    r.base() = std::move(base);
    auto v = [&](const char *c) { return row.value(p + QLatin1String(c)); };
    auto text = [&](const char *c) -> std::optional<QString> {
        const QVariant x = v(c);
        // A column absent from the row and a NULL both become none.
        if (!x.isValid() || x.isNull()) return std::nullopt;
        return x.toString();
    };
    auto flag = [&](const char *c) {
        const QVariant x = v(c);
        // Exactly 1 is true; NULL, a missing column or any other number is false.
        return x.isValid() && !x.isNull() && x.toLongLong() == 1;
    };
    r.idVenda = text("id_venda");
    r.idTaxaServico = text("id_taxa_servico");
    r.nome = text("nome").value_or(QString());
    const QVariant tipo = v("tipo");
    const auto e = enumGetByValue<EnumTipoTaxaServico>(tipo.isNull() ? std::nullopt : std::optional<int>(tipo.toInt()));
    // An unknown kind stops the read instead of falling back to a default, since the kind decides
    // whether valor is a percentage or money.
    if (!e) throw AppException(QStringLiteral("Tipo de taxa de serviço inválida"));
    r.tipo = *e;
    // A missing or NULL amount reads as 0.
    r.valor = v("valor").toDouble();
    r.valorTotal = v("valor_total").toDouble();
    r.obrigatoria = flag("obrigatoria");
    r.selecionada = flag("selecionada");
    return r;
}
}  // namespace

VendaTaxaServicoRegistro VendaTaxaServicoRepositoryLocal::fromMap(const QVariantMap &row) const {
    return ler(row, QString(), baseFromMap(row));
}

VendaTaxaServicoDto VendaTaxaServicoRepositoryLocal::fromMapVenda(const QVariantMap &row) const {
    return ler(row, getTableName() + QLatin1Char('_'), baseFromMapVenda(row)).dto();
}

// The pointers lead into the sale's own list, so writing through them changes the sale. They must
// not outlive venda or a change in the list's size.
std::vector<VendaTaxaServicoDto *> VendaTaxaServicoRepositoryLocal::itens(VendaDto &venda) const {
    std::vector<VendaTaxaServicoDto *> out;
    for (auto &t : venda.taxasServico) out.push_back(&t);
    return out;
}

// Every kind other than percentual is shown as money.
QString valorDisplay(EnumTipoTaxaServico tipo, double valor) {
    return tipo == EnumTipoTaxaServico::percentual ? ext::percent(valor) : ext::money(valor);
}

QString valorDisplay(const VendaTaxaServicoDto &taxa) { return valorDisplay(taxa.tipo, taxa.valor); }
