/*
 * Creates and seeds the table of fiscal web-service addresses, fills gaps in it later, and
 * converts its rows to and from the DTO. Two shipped assets feed it: a JSON list supplies the
 * rows, and a tab-separated table supplies the QR-code and consultation addresses of model 65.
 * Seeding and gap filling both look that second table up by a "UF/ambiente" key and write through
 * the batch they are given. The static objects between the methods register the two functions
 * under the table's name.
 */
#include "app/modules/nfe_web_service_configuration/repositories/nfe_web_service_configuration_repository_local.h"

#include "app/shared/database/schema_registry.h"
#include "platform/os/paths.h"

#include <QFile>

#include <map>
#include <utility>

#include <nlohmann/json.hpp>

namespace {

// Columns the seed INSERT fills after the id. The column list and the bound values both follow
// this order, and the names double as the JSON keys, so a new seeded column is added here and in
// the CREATE TABLE. The data_hora columns are left out and start as NULL.
const QStringList kColunas = {
    QStringLiteral("modelo"),
    QStringLiteral("uf"),
    QStringLiteral("ambiente"),
    QStringLiteral("versao"),
    QStringLiteral("endereco_qrcode"),
    QStringLiteral("endereco_danfe"),
    QStringLiteral("endereco_nfe_autorizacao"),
    QStringLiteral("endereco_nfe_consulta"),
    QStringLiteral("endereco_nfe_recepcao_evento"),
    QStringLiteral("endereco_nfe_inutilizacao"),
    QStringLiteral("proxy_api"),
    QStringLiteral("endereco_nfe_ret_autorizacao"),
    QStringLiteral("transmissao_sincrona"),
    QStringLiteral("endereco_dfe_consulta"),
    QStringLiteral("endereco_dfe_recepcao"),
};

// A missing key and a JSON null both give an invalid QVariant, which stands for NULL. Integers
// stay numbers; whatever else comes must be a JSON string, because get<std::string> throws on a
// boolean, a decimal or an object.
QVariant valor(const nlohmann::json &row, const QString &coluna) {
    const auto it = row.find(coluna.toStdString());
    if (it == row.end() || it->is_null()) return {};
    if (it->is_number_integer()) return QVariant(it->get<int>());
    return QString::fromStdString(it->get<std::string>());
}

// The states' NFC-e consultation addresses by "UF/ambiente": the QR-code
// base and the key-consultation address, as the states publish them.
std::map<QString, std::pair<QString, QString>> enderecosConsulta() {
    QFile file(NFeWebServiceConfigurationRepositoryLocal::consultaAssetPath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw AppException(QString::fromUtf8("Não foi possível abrir a tabela de endereços de consulta da NFC-e: ") +
                           file.fileName());
    std::map<QString, std::pair<QString, QString>> out;
    bool cabecalho = true;
    while (!file.atEnd()) {
        // trimmed() takes off the line ending, and with it any trailing tabs: a line whose fourth
        // field is empty splits into three fields and is dropped by the size check below.
        const QStringList campos = QString::fromUtf8(file.readLine()).trimmed().split(u'\t');
        // The exchange stands first so that the flag is cleared on the very first line, whatever
        // its length; that line is the header. Blank lines and lines with fewer than four fields
        // are skipped as well.
        if (std::exchange(cabecalho, false) || campos.size() < 4) continue;
        // Fields "SP" and "1" make the key "SP/1". When a key occurs twice, the later line wins.
        out[campos[0] + u'/' + campos[1]] = {campos[2].trimmed(), campos[3].trimmed()};
    }
    return out;
}

}  // namespace

QString NFeWebServiceConfigurationRepositoryLocal::assetPath() {
    return os::Paths::asset(QStringLiteral("load_data/nfe_web_service.json"));
}

QString NFeWebServiceConfigurationRepositoryLocal::consultaAssetPath() {
    return os::Paths::asset(QStringLiteral("load_data/nfce_consulta.tsv"));
}

void NFeWebServiceConfigurationRepositoryLocal::create(Batch &batch) {
    // Goes into the batch before the seed INSERT, which needs the table to exist.
    batch.add(QStringLiteral(R"(CREATE TABLE nfe_web_service (
  id_nfe_web_service TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  modelo TEXT NOT NULL,
  uf TEXT NOT NULL,
  ambiente INTEGER NOT NULL,
  versao TEXT NOT NULL,
  endereco_qrcode TEXT NOT NULL,
  endereco_danfe TEXT NOT NULL,
  endereco_nfe_autorizacao TEXT NOT NULL,
  endereco_nfe_consulta TEXT NOT NULL,
  endereco_nfe_recepcao_evento TEXT NOT NULL,
  endereco_nfe_inutilizacao TEXT NOT NULL,
  proxy_api TEXT,
  endereco_nfe_ret_autorizacao TEXT,
  transmissao_sincrona INTEGER,
  endereco_dfe_consulta TEXT,
  endereco_dfe_recepcao TEXT
))"));
    QFile file(assetPath());
    if (!file.open(QIODevice::ReadOnly))
        throw AppException(QString::fromUtf8("Não foi possível abrir a tabela de endereços da SEFAZ: ") + file.fileName());
    auto rows = nlohmann::json::parse(file.readAll().toStdString());
    // The table stays, without rows. Going on would add an INSERT that ends at VALUES with no
    // tuple, which is not valid SQL.
    if (rows.empty()) return;
    const auto consulta = enderecosConsulta();
    for (auto &row : rows) {
        // Rows of other models keep the addresses of the JSON list, and so does a model 65 row
        // whose state and environment are not in the consultation table.
        if (row.value("modelo", std::string()) != "65") continue;
        // Must have the same shape as the keys built by enderecosConsulta: uf "SP" with the number
        // 1 gives "SP/1". A row without ambiente looks for "SP/0".
        const QString chave = QString::fromStdString(row.value("uf", std::string())) + u'/' +
                              QString::number(row.value("ambiente", 0));
        const auto it = consulta.find(chave);
        if (it == consulta.end()) continue;
        row["endereco_qrcode"] = it->second.first.toStdString();
        row["endereco_danfe"] = it->second.second.toStdString();
    }
    QString sql = QStringLiteral("INSERT INTO nfe_web_service (id_nfe_web_service, ") + kColunas.join(QStringLiteral(", ")) +
                  QStringLiteral(") VALUES ");
    // One mark for the id and one for each listed column: 15 columns give 16 marks. All rows go
    // into a single statement, so 108 rows bind 1728 values, which count towards the database's
    // limit on parameters.
    const QString marks = QStringLiteral("(?") + QStringLiteral(", ?").repeated(kColunas.size()) + QStringLiteral(")");
    QVariantList args;
    bool first = true;
    for (const auto &row : rows) {
        if (!first) sql += QStringLiteral(", ");
        first = false;
        sql += marks;
        // The id comes first, as in the column list, then the values in the order of kColunas. It
        // is generated here, so the same address row has a different id on each terminal.
        args << generateUuidV1();
        for (const QString &c : kColunas) args << valor(row, c);
    }
    batch.add(sql, args);
}

// The object exists for its constructor, which runs during static initialization and hands create
// over by pointer; no code in this file calls it directly.
static const RegisterTable nfeWebServiceTable(CreationOrder::nfe_web_service, QStringLiteral("nfe_web_service"),
                                              &NFeWebServiceConfigurationRepositoryLocal::create);

// Selects the live model 65 rows that lack at least one of the two addresses, works out both
// values for each and adds an UPDATE only where something changes. TRIM and COALESCE make NULL and
// blank text count as empty.
void NFeWebServiceConfigurationRepositoryLocal::preencherEnderecosConsulta(SqlExecutor &db, Batch &batch) {
    const auto linhas = db.query(QStringLiteral(
        "SELECT id_nfe_web_service, uf, ambiente, endereco_qrcode, endereco_danfe FROM nfe_web_service "
        "WHERE modelo = '65' AND data_hora_deletado IS NULL AND "
        "(TRIM(COALESCE(endereco_qrcode, '')) = '' OR TRIM(COALESCE(endereco_danfe, '')) = '')"));
    // Comes before the asset is opened, so a terminal with no gaps does not read the file, and a
    // missing file raises an error only when there is something to fill.
    if (linhas.isEmpty()) return;
    const auto consulta = enderecosConsulta();
    for (const auto &linha : linhas) {
        // ambiente is an integer column; as text, 1 becomes "1" and matches the key "SP/1".
        const auto it = consulta.find(linha.value(QStringLiteral("uf")).toString() + u'/' +
                                      linha.value(QStringLiteral("ambiente")).toString());
        if (it == consulta.end()) continue;
        // Only what is empty here and known in the file.
        const auto novo = [&](const char *coluna, const QString &enviado) {
            // Blank text here with an address in the file gives the file's address. With nothing
            // in the file, the present text is returned untouched, spaces included, so that the
            // comparison below sees no change.
            const QString atual = linha.value(QString::fromLatin1(coluna)).toString();
            return atual.trimmed().isEmpty() && !enviado.isEmpty() ? enviado : atual;
        };
        const QString qrcode = novo("endereco_qrcode", it->second.first);
        const QString chave = novo("endereco_danfe", it->second.second);
        // Without this test, a row whose missing address the file lacks too would be rewritten at
        // each run.
        if (qrcode == linha.value(QStringLiteral("endereco_qrcode")).toString() &&
            chave == linha.value(QStringLiteral("endereco_danfe")).toString())
            continue;
        // Writes both columns even if one was missing; the other receives the value it already
        // had. data_hora_ultima_alteracao is not touched.
        batch.add(QStringLiteral("UPDATE nfe_web_service SET endereco_qrcode = ?, endereco_danfe = ? WHERE id_nfe_web_service = ?"),
                  {qrcode, chave, linha.value(QStringLiteral("id_nfe_web_service"))});
    }
}

static const RegisterReferenceRows nfeWebServiceEnderecos(QStringLiteral("nfe_web_service"),
                                                          &NFeWebServiceConfigurationRepositoryLocal::preencherEnderecosConsulta);

// The keys must be the column names that fromMap reads. A record without modelo or ambiente maps
// them to NULL, which their NOT NULL columns refuse.
QVariantMap NFeWebServiceConfigurationRepositoryLocal::toMap(const NFeWebServiceConfigurationDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("modelo"), r.modelo ? QVariant(modeloTexto(*r.modelo)) : QVariant());
    m.insert(QStringLiteral("uf"), r.uf);
    m.insert(QStringLiteral("ambiente"), r.ambiente ? QVariant(enumValor(*r.ambiente)) : QVariant());
    m.insert(QStringLiteral("versao"), r.versao);
    m.insert(QStringLiteral("endereco_qrcode"), nullable(r.enderecoQrcode));
    m.insert(QStringLiteral("endereco_danfe"), nullable(r.enderecoDanfe));
    m.insert(QStringLiteral("endereco_nfe_autorizacao"), nullable(r.enderecoNfeAutorizacao));
    m.insert(QStringLiteral("endereco_nfe_consulta"), nullable(r.enderecoNfeConsulta));
    m.insert(QStringLiteral("endereco_nfe_recepcao_evento"), nullable(r.enderecoNfeRecepcaoEvento));
    m.insert(QStringLiteral("endereco_nfe_inutilizacao"), nullable(r.enderecoNfeInutilizacao));
    m.insert(QStringLiteral("proxy_api"), nullable(r.proxyApi));
    m.insert(QStringLiteral("endereco_nfe_ret_autorizacao"), nullable(r.enderecoNfeRetAutorizacao));
    m.insert(QStringLiteral("transmissao_sincrona"), r.transmissaoSincrona ? 1 : 0);
    m.insert(QStringLiteral("endereco_dfe_consulta"), nullable(r.enderecoDfeConsulta));
    m.insert(QStringLiteral("endereco_dfe_recepcao"), nullable(r.enderecoDfeRecepcao));
    return m;
}

// Tolerant of gaps: a modelo other than "55" or "65" becomes none instead of an error, and a
// missing uf or versao becomes an empty string. Such a row can be read but is not matched by
// getWebServiceNFe.
NFeWebServiceConfigurationDto NFeWebServiceConfigurationRepositoryLocal::fromMap(const QVariantMap &row) const {
    NFeWebServiceConfigurationDto r;
    r.fields = baseFromMap(row);
    r.modelo = modeloGetByModelo(text(row, QStringLiteral("modelo")));
    r.uf = text(row, QStringLiteral("uf")).value_or(QString());
    const auto amb = integer(row, QStringLiteral("ambiente"));
    r.ambiente = amb ? enumGetByValue<EnumAmbiente>(static_cast<int>(*amb)) : std::nullopt;
    r.versao = text(row, QStringLiteral("versao")).value_or(QString());
    r.enderecoQrcode = text(row, QStringLiteral("endereco_qrcode"));
    r.enderecoDanfe = text(row, QStringLiteral("endereco_danfe"));
    r.enderecoNfeAutorizacao = text(row, QStringLiteral("endereco_nfe_autorizacao"));
    r.enderecoNfeRetAutorizacao = text(row, QStringLiteral("endereco_nfe_ret_autorizacao"));
    r.enderecoNfeConsulta = text(row, QStringLiteral("endereco_nfe_consulta"));
    r.enderecoNfeRecepcaoEvento = text(row, QStringLiteral("endereco_nfe_recepcao_evento"));
    r.enderecoNfeInutilizacao = text(row, QStringLiteral("endereco_nfe_inutilizacao"));
    r.enderecoDfeConsulta = text(row, QStringLiteral("endereco_dfe_consulta"));
    r.enderecoDfeRecepcao = text(row, QStringLiteral("endereco_dfe_recepcao"));
    r.transmissaoSincrona = boolean(row, QStringLiteral("transmissao_sincrona"));
    r.proxyApi = text(row, QStringLiteral("proxy_api"));
    return r;
}
