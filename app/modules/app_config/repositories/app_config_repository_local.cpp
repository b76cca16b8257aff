/*
 * Creates, reads and writes the single settings row. create queues the table and its first row,
 * while toMap and fromMap translate between that row and AppConfigDto and must stay in step: a
 * column handled in only one of them is lost on a load and save. Flags travel as 0 or 1, the
 * operator's password is encrypted on the way out and decrypted on the way in, and the
 * customisation is taken whole or replaced by the default. One setting also has a direct update
 * that skips the mapping.
 */
#include "app/modules/app_config/repositories/app_config_repository_local.h"

#include "app/shared/utils/encrypt.h"
#include "platform/os/paths.h"

namespace {

// The columns fromMap checks before it accepts a stored customisation. A new customisation field
// needs its column here as well, or a null in it would go unnoticed.
const QStringList customizationColumns = {
    QStringLiteral("app_name"),           QStringLiteral("primary_color"),         QStringLiteral("secondary_color"),
    QStringLiteral("font_color"),         QStringLiteral("font_in_primary_color"), QStringLiteral("font_in_secondary_color")};
}  // namespace

QString AppConfigRepositoryLocal::currentVersion() { return os::appVersion(); }

// Queues two statements whose order matters, since the insert needs the table. The row must exist
// from the start because saveExibirProdutosPDVEmGrid only updates and would change nothing in an
// empty table.
void AppConfigRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE app_config (
  id_app_config TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  hide_config_nota_fiscal INTEGER,
  fonte_ncm TEXT,
  tutorial_cadastro_automatico_produto INTEGER,
  tutorial_importar_cliente INTEGER,
  numero_consultas_cadastro_automatico_produto_encontradas INTEGER,
  numero_consultas_cadastro_automatico_produto_nao_encontradas INTEGER,
  token_api TEXT,
  ultimo_historico_versoes_exibido TEXT,
  versao_minima TEXT,
  id_operador TEXT,
  senha_operador_logado TEXT,
  qtd_reenvio_email_recuperar_senha INTEGER NOT NULL DEFAULT 0,
  data_hora_ultimo_reenvio_email_recuperar_senha TEXT,
  app_name TEXT,
  primary_color INTEGER,
  secondary_color INTEGER,
  font_color INTEGER,
  font_in_primary_color INTEGER,
  font_in_secondary_color INTEGER,
  serial_aplicativo TEXT,
  serial_hardware TEXT,
  migracao_serial_realizada INTEGER NOT NULL DEFAULT 0,
  apenas_produtos_com_estoque INTEGER NOT NULL DEFAULT 0,
  exibir_estoque INTEGER NOT NULL DEFAULT 0,
  solicitar_cpf INTEGER NOT NULL DEFAULT 1,
  definir_limite_cpf INTEGER,
  valor_limite_cpf REAL,
  exibir_produtos_pdv_em_grid INTEGER NOT NULL DEFAULT 1,
  data_hora_ultimo_reenvio_email_restaurar_backup TEXT,
  qtd_reenvio_email_restaurar_backup INTEGER NOT NULL DEFAULT 0,
  hide_sincronizacao_desabilitada INTEGER NOT NULL DEFAULT 0,
  hide_valores_dashboard INTEGER NOT NULL DEFAULT 0
))"));
    const QString version = currentVersion();
    // The five bound values fill the first five columns in order; the rest are literals. The CPF
    // limit columns start as NULL so that the state defaults apply, and the customisation columns
    // are left out, so they are NULL too and fromMap answers with the default look. The
    // application serial gets a UUID of its own, separate from the row id.
    batch.add(QStringLiteral(
                  "INSERT INTO app_config (id_app_config, data_hora_criado, ultimo_historico_versoes_exibido, "
                  "versao_minima, serial_aplicativo, solicitar_cpf, exibir_produtos_pdv_em_grid, definir_limite_cpf, "
                  "valor_limite_cpf, hide_config_nota_fiscal, tutorial_cadastro_automatico_produto, "
                  "tutorial_importar_cliente, numero_consultas_cadastro_automatico_produto_encontradas, "
                  "numero_consultas_cadastro_automatico_produto_nao_encontradas, apenas_produtos_com_estoque, "
                  "exibir_estoque) VALUES (?, ?, ?, ?, ?, 1, 1, NULL, NULL, 0, 0, 0, 0, 0, 0, 0)"),
              {generateUuidV1(), dateTimeToIso(QDateTime::currentDateTime()), version, version, generateUuidV1()});
}

// Builds the full column map for a save. appConfigDefaultUfs is left out because those rows live
// in their own table.
QVariantMap AppConfigRepositoryLocal::toMap(const AppConfigDto &r) const {
    // Works on a copy because the record is const: a missing creation time is filled in for the
    // row only, and the caller's object keeps its empty field.
    BaseDtoFields base = r.fields;
    if (!base.dataHoraCriado) base.dataHoraCriado = QDateTime::currentDateTime();
    QVariantMap m = baseToMap(base);
    // SQLite has no boolean type, so flags are stored as 1 or 0.
    auto b = [](bool v) { return QVariant(v ? 1 : 0); };
    m.insert(QStringLiteral("hide_config_nota_fiscal"), b(r.hideConfigNotaFiscal));
    m.insert(QStringLiteral("fonte_ncm"), nullable(r.fonteNcm));
    m.insert(QStringLiteral("tutorial_cadastro_automatico_produto"), b(r.tutorialCadastroAutomaticoProduto));
    m.insert(QStringLiteral("tutorial_importar_cliente"), b(r.tutorialImportarCliente));
    m.insert(QStringLiteral("numero_consultas_cadastro_automatico_produto_encontradas"),
             r.numeroConsultasCadastroAutomaticoProduto.encontradas);
    m.insert(QStringLiteral("numero_consultas_cadastro_automatico_produto_nao_encontradas"),
             r.numeroConsultasCadastroAutomaticoProduto.naoEncontradas);
    m.insert(QStringLiteral("token_api"), nullable(r.tokenApi));
    m.insert(QStringLiteral("ultimo_historico_versoes_exibido"), nullable(r.ultimoHistoricoVersoesExibido));
    m.insert(QStringLiteral("versao_minima"), nullable(r.versaoMinima));
    m.insert(QStringLiteral("id_operador"), nullable(r.idOperador));
    // No password is stored as NULL, without calling Encrypt.
    m.insert(QStringLiteral("senha_operador_logado"),
             r.senhaOperadorLogado ? QVariant(Encrypt::encrypt(*r.senhaOperadorLogado)) : QVariant());
    m.insert(QStringLiteral("qtd_reenvio_email_recuperar_senha"), r.qtdReenvioEmailRecuperarSenha);
    m.insert(QStringLiteral("data_hora_ultimo_reenvio_email_recuperar_senha"),
             isoOrNull(r.dataHoraUltimoReenvioEmailRecuperarSenha));
    // All six customisation values are written on each save. A record that was loaded with the
    // default look therefore stores that default, and later loads read it from the row instead of
    // calling padrao().
    const CustomizacaoApp &c = r.customizacaoApp;
    m.insert(QStringLiteral("app_name"), c.appName);
    // Widened to 64 bits so that an opaque colour stays positive: 0xffff6f00 is stored as
    // 4294930176, which would not fit a signed 32-bit integer.
    m.insert(QStringLiteral("primary_color"), static_cast<qlonglong>(c.primaryColor));
    m.insert(QStringLiteral("secondary_color"), static_cast<qlonglong>(c.secondaryColor));
    m.insert(QStringLiteral("font_color"), static_cast<qlonglong>(c.fontColor));
    m.insert(QStringLiteral("font_in_primary_color"), static_cast<qlonglong>(c.fontInPrimaryColor));
    m.insert(QStringLiteral("font_in_secondary_color"), static_cast<qlonglong>(c.fontInSecondaryColor));
    m.insert(QStringLiteral("serial_aplicativo"), r.serialAplicativo);
    m.insert(QStringLiteral("serial_hardware"), r.serialHardware);
    m.insert(QStringLiteral("migracao_serial_realizada"), b(r.migracaoSerialRealizada));
    m.insert(QStringLiteral("apenas_produtos_com_estoque"), b(r.apenasProdutosComEstoque));
    m.insert(QStringLiteral("exibir_estoque"), b(r.exibirEstoque));
    m.insert(QStringLiteral("solicitar_cpf"), b(r.solicitarCpf));
    // Three states are kept: NULL for no own choice, 0 for no and 1 for yes. Writing 0 for an
    // empty value would switch off the fallback to the state's rule.
    m.insert(QStringLiteral("definir_limite_cpf"), r.definirLimiteCpf ? b(*r.definirLimiteCpf) : QVariant());
    m.insert(QStringLiteral("valor_limite_cpf"), r.valorLimiteCpf ? QVariant(*r.valorLimiteCpf) : QVariant());
    m.insert(QStringLiteral("exibir_produtos_pdv_em_grid"), b(r.exibirProdutosPdvEmGrid));
    m.insert(QStringLiteral("data_hora_ultimo_reenvio_email_restaurar_backup"),
             isoOrNull(r.dataHoraUltimoReenvioEmailRestaurarBackup));
    m.insert(QStringLiteral("qtd_reenvio_email_restaurar_backup"), r.qtdReenvioEmailRestaurarBackup);
    m.insert(QStringLiteral("hide_sincronizacao_desabilitada"), b(r.hideSincronizacaoDesabilitada));
    m.insert(QStringLiteral("hide_valores_dashboard"), b(r.hideValoresDashboard));
    return m;
}

// Rebuilds the record from a row. NULL counters become 0 and NULL serials become empty strings,
// while the optional fields stay empty.
AppConfigDto AppConfigRepositoryLocal::fromMap(const QVariantMap &row) const {
    AppConfigDto r;
    r.fields = baseFromMap(row);
    r.hideConfigNotaFiscal = boolean(row, QStringLiteral("hide_config_nota_fiscal"));
    r.fonteNcm = text(row, QStringLiteral("fonte_ncm"));
    r.tutorialCadastroAutomaticoProduto = boolean(row, QStringLiteral("tutorial_cadastro_automatico_produto"));
    r.tutorialImportarCliente = boolean(row, QStringLiteral("tutorial_importar_cliente"));
    r.numeroConsultasCadastroAutomaticoProduto.encontradas = static_cast<int>(
        integer(row, QStringLiteral("numero_consultas_cadastro_automatico_produto_encontradas")).value_or(0));
    r.numeroConsultasCadastroAutomaticoProduto.naoEncontradas = static_cast<int>(
        integer(row, QStringLiteral("numero_consultas_cadastro_automatico_produto_nao_encontradas")).value_or(0));
    r.tokenApi = text(row, QStringLiteral("token_api"));
    r.ultimoHistoricoVersoesExibido = text(row, QStringLiteral("ultimo_historico_versoes_exibido"));
    r.versaoMinima = text(row, QStringLiteral("versao_minima"));
    r.idOperador = text(row, QStringLiteral("id_operador"));
    const QString senha = text(row, QStringLiteral("senha_operador_logado")).value_or(QString());
    // A NULL or blank column leaves the password unset and never reaches Encrypt::decrypt.
    if (!senha.trimmed().isEmpty()) r.senhaOperadorLogado = Encrypt::decrypt(senha);
    r.qtdReenvioEmailRecuperarSenha =
        static_cast<int>(integer(row, QStringLiteral("qtd_reenvio_email_recuperar_senha")).value_or(0));
    r.dataHoraUltimoReenvioEmailRecuperarSenha =
        dateTimeFromIso(text(row, QStringLiteral("data_hora_ultimo_reenvio_email_recuperar_senha")));
    // All or nothing: one absent or NULL column among the six rejects the whole set, so stored
    // colours are never mixed with default ones. With five columns filled and font_color NULL, for
    // instance, the complete default is used, name included.
    bool temCustomizacao = true;
    for (const QString &c : customizationColumns) {
        const QVariant v = row.value(c);
        if (!v.isValid() || v.isNull()) temCustomizacao = false;
    }
    if (temCustomizacao) {
        // Reverses the widening in toMap: the value is read as 64 bits and cut to the low 32, so
        // 4294930176 becomes 0xffff6f00 again. Reading it as a plain int would fail for opaque
        // colours.
        auto color = [&](const char *c) { return static_cast<uint32_t>(row.value(QString::fromLatin1(c)).toLongLong()); };
        // Positional initialisation: the order must match the fields of CustomizacaoApp, or
        // colours would swap without a compile error.
        r.customizacaoApp = {row.value(QStringLiteral("app_name")).toString(), color("primary_color"),
                             color("secondary_color"), color("font_color"), color("font_in_primary_color"),
                             color("font_in_secondary_color")};
    } else {
        r.customizacaoApp = CustomizacaoApp::padrao();
    }
    r.serialAplicativo = text(row, QStringLiteral("serial_aplicativo")).value_or(QString());
    r.serialHardware = text(row, QStringLiteral("serial_hardware")).value_or(QString());
    r.migracaoSerialRealizada = boolean(row, QStringLiteral("migracao_serial_realizada"));
    r.apenasProdutosComEstoque = boolean(row, QStringLiteral("apenas_produtos_com_estoque"));
    r.exibirEstoque = boolean(row, QStringLiteral("exibir_estoque"));
    r.solicitarCpf = boolean(row, QStringLiteral("solicitar_cpf"));
    // Read as optional so that NULL survives; definirLimiteValorOrDefault treats an engaged false
    // as the terminal's own decision.
    r.definirLimiteCpf = optionalBoolean(row, QStringLiteral("definir_limite_cpf"));
    r.valorLimiteCpf = real(row, QStringLiteral("valor_limite_cpf"));
    r.exibirProdutosPdvEmGrid = boolean(row, QStringLiteral("exibir_produtos_pdv_em_grid"));
    r.dataHoraUltimoReenvioEmailRestaurarBackup =
        dateTimeFromIso(text(row, QStringLiteral("data_hora_ultimo_reenvio_email_restaurar_backup")));
    r.qtdReenvioEmailRestaurarBackup =
        static_cast<int>(integer(row, QStringLiteral("qtd_reenvio_email_restaurar_backup")).value_or(0));
    r.hideSincronizacaoDesabilitada = boolean(row, QStringLiteral("hide_sincronizacao_desabilitada"));
    r.hideValoresDashboard = boolean(row, QStringLiteral("hide_valores_dashboard"));
    return r;
}

// Updates this one choice and the change time directly, so the other columns, the encrypted
// password among them, are not rewritten from a possibly older copy.
void AppConfigRepositoryLocal::saveExibirProdutosPDVEmGrid(bool value) {
    try {
        // There is no WHERE clause: the statement relies on the table holding exactly one row.
        db()->execute(QStringLiteral("UPDATE app_config SET exibir_produtos_pdv_em_grid = ?, data_hora_ultima_alteracao = ?"),
                      {value ? 1 : 0, dateTimeToIso(QDateTime::currentDateTime())});
    } catch (const DatabaseException &e) {
        // Passes on the failed operation with its stack trace, table and attempted value as text.
        // Only DatabaseException is handled here.
        SQFLiteHelper::throwable(e, captureStackTrace(), getTableName(), value ? QStringLiteral("true") : QStringLiteral("false"),
                                 Operacao::Update);
    }
}
