/*
 * Maps the settings record to and from its table and checks it against the rules for a usable
 * printer. The table registers itself through a static object, which supplies the function that
 * creates it. Writing and reading use the same column names, so create, toMap and fromMap have to
 * change together. Enums are stored as their numeric codes and booleans as 0 or 1.
 */
#include "app/modules/administrativo/impressora_config/repositories/impressora_config_repository_local.h"

#include "app/shared/database/schema_registry.h"
#include "app/shared/extensions/string_extensions.h"

// Constructed during static initialisation, so the table is registered without an explicit call.
// The CreationOrder entry is passed along with the name and the creating function.
static const RegisterTable impressoraConfigTable(CreationOrder::impressora_config, QStringLiteral("impressora_config"),
                                                 &ImpressoraConfigRepositoryLocal::create);

void ImpressoraConfigRepositoryLocal::create(Batch &batch) {
    // The defaults apply only when an insert leaves a column out. The map from toMap() names each
    // column, so a null there meets the NOT NULL rule and not the default.
    batch.add(QStringLiteral(R"(CREATE TABLE impressora_config (
  id_impressora_config TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  tipo_comunicacao_impressora INTEGER NOT NULL,
  nome_impressora TEXT,
  serial_impressora TEXT,
  porta_comunicacao TEXT,
  ip_comunicacao TEXT,
  numero_colunas INTEGER NOT NULL DEFAULT 32,
  tamanho_bobina_impressora INTEGER NOT NULL,
  impressora_habilitada INTEGER NOT NULL DEFAULT 0,
  configuracao INTEGER NOT NULL DEFAULT 0,
  aumentar_fonte_impressao INTEGER NOT NULL DEFAULT 0,
  is_elgin_mini_pdv INTEGER NOT NULL DEFAULT 0,
  gaveta_dinheiro_habilitado INTEGER NOT NULL DEFAULT 0,
  gaveta_modelo_impressora INTEGER NOT NULL DEFAULT 0,
  gaveta_comando_abertura TEXT
))"));
}

namespace {
// An unset flag is stored as 0, so it comes back as false and no longer as empty.
QVariant flag(const std::optional<bool> &v) { return v.value_or(false) ? 1 : 0; }
// Keeps a missing number as null instead of turning it into 0, which would look like a real
// setting.
template <class T> QVariant intOrNull(const std::optional<T> &v) { return v ? QVariant(*v) : QVariant(); }
// Narrows the database's 64-bit integer without a range check and passes an empty value through,
// so the getByValue lookups receive nullopt for null.
std::optional<int> toInt(const std::optional<qlonglong> &v) {
    return v ? std::optional<int>(static_cast<int>(*v)) : std::nullopt;
}
}  // namespace

QVariantMap ImpressoraConfigRepositoryLocal::toMap(const ImpressoraConfigDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("tipo_comunicacao_impressora"),
             r.tipoComunicacaoImpressora ? QVariant(EnumPrinterTypeInfo::value(*r.tipoComunicacaoImpressora)) : QVariant());
    m.insert(QStringLiteral("nome_impressora"), nullable(r.nomeImpressora));
    m.insert(QStringLiteral("serial_impressora"), nullable(r.serialImpressora));
    m.insert(QStringLiteral("porta_comunicacao"), nullable(r.portaComunicacao));
    m.insert(QStringLiteral("ip_comunicacao"), nullable(r.ipComunicacao));
    m.insert(QStringLiteral("numero_colunas"), intOrNull(r.numeroColunas));
    m.insert(QStringLiteral("tamanho_bobina_impressora"), intOrNull(r.tamanhoBobinaImpressora));
    m.insert(QStringLiteral("impressora_habilitada"), flag(r.impressoraHabilitada));
    m.insert(QStringLiteral("configuracao"),
             r.configuracao ? QVariant(EnumPrinterModeInfo::value(*r.configuracao)) : QVariant());
    m.insert(QStringLiteral("aumentar_fonte_impressao"), flag(r.aumentarFonteImpressao));
    m.insert(QStringLiteral("is_elgin_mini_pdv"), r.isElginMiniPdv ? 1 : 0);
    m.insert(QStringLiteral("gaveta_dinheiro_habilitado"), flag(r.gavetaDinheiroHabilitado));
    // Unlike the link type and mode, a missing model is written as 0, the code of personalizado.
    // An empty model therefore reads back as personalizado.
    m.insert(QStringLiteral("gaveta_modelo_impressora"),
             r.gavetaModeloImpressora ? EnumGavetaDinheiroImpressoraInfo::value(*r.gavetaModeloImpressora) : 0);
    m.insert(QStringLiteral("gaveta_comando_abertura"), nullable(r.gavetaComandoAbertura));
    return m;
}

// Reverses toMap(). A drawer code with no entry in the model table, such as 9, becomes an empty
// model and raises no error here.
ImpressoraConfigDto ImpressoraConfigRepositoryLocal::fromMap(const QVariantMap &row) const {
    ImpressoraConfigDto r(baseFromMap(row));
    r.tipoComunicacaoImpressora = EnumPrinterTypeInfo::getByValue(toInt(integer(row, QStringLiteral("tipo_comunicacao_impressora"))));
    r.impressoraHabilitada = boolean(row, QStringLiteral("impressora_habilitada"));
    r.gavetaDinheiroHabilitado = boolean(row, QStringLiteral("gaveta_dinheiro_habilitado"));
    r.nomeImpressora = text(row, QStringLiteral("nome_impressora"));
    r.serialImpressora = text(row, QStringLiteral("serial_impressora"));
    r.portaComunicacao = text(row, QStringLiteral("porta_comunicacao"));
    r.ipComunicacao = text(row, QStringLiteral("ip_comunicacao"));
    r.numeroColunas = toInt(integer(row, QStringLiteral("numero_colunas")));
    r.tamanhoBobinaImpressora = toInt(integer(row, QStringLiteral("tamanho_bobina_impressora")));
    r.configuracao = EnumPrinterModeInfo::getByValue(toInt(integer(row, QStringLiteral("configuracao"))));
    r.aumentarFonteImpressao = boolean(row, QStringLiteral("aumentar_fonte_impressao"));
    r.isElginMiniPdv = boolean(row, QStringLiteral("is_elgin_mini_pdv"));
    r.gavetaComandoAbertura = text(row, QStringLiteral("gaveta_comando_abertura"));
    r.gavetaModeloImpressora =
        EnumGavetaDinheiroImpressoraInfo::getByValue(toInt(integer(row, QStringLiteral("gaveta_modelo_impressora"))));
    return r;
}

// Throws at the first broken rule, so the user sees one message at a time. The link and column
// rules apply only while printing is on, which lets an incomplete record be kept with the printer
// off. The unnamed flag plays no part in the checks.
void ImpressoraConfigRepositoryLocal::validate(const ImpressoraConfigDto &r, bool) const {
    // A text made up only of spaces counts as missing, the same as an absent one.
    auto blank = [](const std::optional<QString> &v) { return !v || ext::isNullOrWhiteSpace(*v); };
    if (r.impressoraHabilitada.value_or(false)) {
        const auto tipo = r.tipoComunicacaoImpressora;
        // Each link type demands only its own address: Bluetooth the name and serial, USB the
        // port, network the IP. Values left over from another link type are ignored. An empty type
        // matches none of the branches.
        if (tipo == EnumPrinterType::bluetooth && blank(r.nomeImpressora))
            throw AppException(QStringLiteral("Nome da impressora bluetooth é obrigatório."));
        if (tipo == EnumPrinterType::bluetooth && blank(r.serialImpressora))
            throw AppException(QStringLiteral("Serial da impressora bluetooth é obrigatório."));
        if (tipo == EnumPrinterType::usbSerial && blank(r.portaComunicacao))
            throw AppException(QStringLiteral("Porta de comunicação da impressora é obrigatório."));
        if (tipo == EnumPrinterType::network && blank(r.ipComunicacao))
            throw AppException(QStringLiteral("IP de comunicação da impressora é obrigatório."));
        // Only presence is checked, not the range.
        if (!r.numeroColunas) throw AppException(QStringLiteral("Número de colunas da impressora é obrigatório."));
    }
    // A drawer in use with the personalised model cannot open without its
    // command; with the drawer off the empty command is harmless.
    const bool personalizado = r.gavetaModeloImpressora.value_or(EnumGavetaDinheiroImpressora::personalizado) ==
                               EnumGavetaDinheiroImpressora::personalizado;
    // This check stands outside the printing block, so it also applies with the printer off.
    // Drawer on, no model and a command of two spaces throws, because the missing model counts as
    // personalizado; with model code 3 the same command passes, since that model has its own.
    if (r.gavetaDinheiroHabilitado.value_or(false) && personalizado && blank(r.gavetaComandoAbertura))
        throw AppException(QStringLiteral("Comando padrão da impressora é obrigatório."));
}
