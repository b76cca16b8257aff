/*
 * Keeps the catalogue settings and their opening intervals in two SQLite tables and gives them
 * back as one object. For writing, toMap() and validate() prepare each row, and the settings hand
 * their intervals to the child repository through getItens(). For reading, getFull() folds the
 * intervals of a setting into a single row, and fromMap() splits them again by position, so the
 * two must agree on separator, NULL marker and column aliases. Two more methods work in SQL
 * directly: one gathers the payment forms from three tables, the other moves the cursor of
 * imported orders and queues the change for the cloud.
 */
#include "app/modules/administrativo/catalogo_online/repositories/configuracao_catalogo_repository_local.h"

#include "app/shared/database/schema_registry.h"

#include <nlohmann/json.hpp>

#include <algorithm>

// Constructing these static objects registers the tables with their create functions before either
// is needed; nothing else here refers to them by name.
static const RegisterTable configCatalogoTable(CreationOrder::config_catalogo, QStringLiteral("config_catalogo"),
                                               &ConfiguracaoCatalogoRepositoryLocal::create);
static const RegisterTable configCatalogoHorarioTable(CreationOrder::config_catalogo_horario_atendimento,
                                                      QStringLiteral("config_catalogo_horario_atendimento"),
                                                      &ConfiguracaoCatalogoHorarioAtendimentoRepositoryLocal::create);

namespace {

// Between the folded values of the intervals (none of them can hold it).
const QString kSeparador = QStringLiteral("~!@#%^&*()?");

// Turns a JSON list of codes into payment forms. Parsing runs without exceptions, so broken text
// yields a discarded value that is not an array and ends in the same AppException as a valid
// non-array. "[0, 1]" gives two forms, "[]" none, and a fraction or a string inside the list
// throws.
std::vector<EnumCatalogoFormaPagamento> formasDoJson(const QString &texto) {
    const auto json = nlohmann::json::parse(texto.toStdString(), nullptr, false);
    if (!json.is_array()) throw AppException(QStringLiteral("Forma de pagamento inválida."));
    std::vector<EnumCatalogoFormaPagamento> out;
    for (const auto &c : json) {
        if (!c.is_number_integer()) throw AppException(QStringLiteral("Forma de pagamento inválida."));
        out.push_back(catalogoFormaPagamentoGetByCodigo(c.get<int>()));
    }
    return out;
}

// A missing time becomes an invalid QVariant, which is stored as NULL rather than as empty text.
QVariant horario(const std::optional<TimeOfDayWithTimeZone> &t) { return t ? QVariant(t->toString()) : QVariant(); }

// Reads a time from the folded columns of getFull(), where COALESCE has written the word NULL for
// a missing value. dataDoTexto() does the same for dates.
std::optional<TimeOfDayWithTimeZone> horarioDoTexto(const QString &t) {
    if (t == QLatin1String("NULL")) return std::nullopt;
    return TimeOfDayWithTimeZone::fromTimeString(t);
}

std::optional<QDateTime> dataDoTexto(const QString &t) {
    if (t == QLatin1String("NULL")) return std::nullopt;
    return dateTimeFromIso(t);
}

}  // namespace

// ---- opening intervals

void ConfiguracaoCatalogoHorarioAtendimentoRepositoryLocal::create(Batch &batch) {
    // The day is required, while start and end may be NULL. A filled data_hora_deletado marks a
    // row as deleted, and getFull() leaves such rows out unless asked for them.
    batch.add(QStringLiteral(R"(CREATE TABLE config_catalogo_horario_atendimento (
  id_config_catalogo_horario_atendimento TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_config_catalogo TEXT NOT NULL REFERENCES config_catalogo(id_config_catalogo) ON UPDATE CASCADE,
  dia_da_semana INT NOT NULL,
  inicio TEXT,
  fim TEXT
))"));
}

QVariantMap ConfiguracaoCatalogoHorarioAtendimentoRepositoryLocal::toMap(const CatalogoHorarioAtendimentoDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("id_config_catalogo"), nullable(r.idConfiguracaoCatalogo));
    m.insert(QStringLiteral("dia_da_semana"), r.diaDaSemana ? QVariant(valorDiaAtendimento(*r.diaDaSemana)) : QVariant());
    m.insert(QStringLiteral("inicio"), horario(r.inicio));
    m.insert(QStringLiteral("fim"), horario(r.fim));
    return m;
}

// Reads a row of the interval table itself, where a missing time is a real NULL. Intervals that
// come folded into a settings row do not pass here; the settings' own fromMap() builds them.
CatalogoHorarioAtendimentoDto ConfiguracaoCatalogoHorarioAtendimentoRepositoryLocal::fromMap(const QVariantMap &row) const {
    CatalogoHorarioAtendimentoDto h;
    h.fields = baseFromMap(row);
    h.idConfiguracaoCatalogo = text(row, QStringLiteral("id_config_catalogo"));
    const auto dia = integer(row, QStringLiteral("dia_da_semana"));
    h.diaDaSemana = diaAtendimentoGetByValue(dia ? std::optional<int>(static_cast<int>(*dia)) : std::nullopt);
    if (auto t = text(row, QStringLiteral("inicio"))) h.inicio = TimeOfDayWithTimeZone::fromTimeString(*t);
    if (auto t = text(row, QStringLiteral("fim"))) h.fim = TimeOfDayWithTimeZone::fromTimeString(*t);
    return h;
}

// Catches a missing day with a readable message before the NOT NULL column would refuse it.
void ConfiguracaoCatalogoHorarioAtendimentoRepositoryLocal::validate(const CatalogoHorarioAtendimentoDto &r, bool) const {
    if (!r.diaDaSemana) throw AppException(QStringLiteral("Informe o dia da semana para o horário de atendimento."));
}

// The pointers lead into the parent's own vector, so a change made through them lands in the
// parent. They hold only while that vector is neither resized nor replaced. Settings without a
// list give no items.
std::vector<CatalogoHorarioAtendimentoDto *> ConfiguracaoCatalogoHorarioAtendimentoRepositoryLocal::getItens(
    ConfiguracaoCatalogoDto &parent) const {
    std::vector<CatalogoHorarioAtendimentoDto *> out;
    if (parent.horarios)
        for (auto &h : *parent.horarios) out.push_back(&h);
    return out;
}

// ---- settings

ConfiguracaoCatalogoRepositoryLocal::ConfiguracaoCatalogoRepositoryLocal()
    : ParentTableRepositoryLocal<ConfiguracaoCatalogoDto>({std::make_shared<ConfiguracaoCatalogoHorarioAtendimentoRepositoryLocal>()}) {}

// The two colours have no default, so an insert must supply them. The default of 3 for
// opcao_entrega is repeated in fromMap() as its fallback, and the two should change together.
void ConfiguracaoCatalogoRepositoryLocal::create(Batch &batch) {
    batch.add(QStringLiteral(R"(CREATE TABLE config_catalogo (
  id_config_catalogo TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  catalogo_habilitado INTEGER NOT NULL DEFAULT 0,
  menu_digital_habilitado INTEGER NOT NULL DEFAULT 0,
  cor_primaria TEXT NOT NULL,
  cor_secundaria TEXT NOT NULL,
  areas_atendidas TEXT,
  logo BLOB,
  subdominio TEXT,
  mostrar_taxas_delivery INTEGER NOT NULL DEFAULT 0,
  enviar_pedido_pelo_whatsapp INTEGER NOT NULL DEFAULT 1,
  bloquear_pedidos_fora_do_horario INTEGER NOT NULL DEFAULT 0,
  ultimo_id_pedido_importado INTEGER NOT NULL DEFAULT 0,
  id_dispositivo_polling TEXT NOT NULL DEFAULT '00000000-0000-0000-0000-000000000000',
  aviso_sonoro INTEGER NOT NULL DEFAULT 0,
  aviso_sonoro_continuo INTEGER NOT NULL DEFAULT 0,
  pedidos_menu_digital_habilitado INTEGER NOT NULL DEFAULT 0,
  opcao_entrega INTEGER NOT NULL DEFAULT 3,
  formas_pagamento_entrega_retirada TEXT NOT NULL DEFAULT '[0, 1]'
))"));
}

QVariantMap ConfiguracaoCatalogoRepositoryLocal::toMap(const ConfiguracaoCatalogoDto &r) const {
    QVariantMap m = baseToMap(r.fields);
    m.insert(QStringLiteral("logo"), r.logo ? QVariant(*r.logo) : QVariant());
    // In memory the colours carry no '#': "FF0000" is stored as "#FF0000", and fromMap() takes the
    // sign off again. An empty colour is stored as a bare "#" and so comes back empty.
    m.insert(QStringLiteral("cor_primaria"), QStringLiteral("#") + r.corPrimaria);
    m.insert(QStringLiteral("cor_secundaria"), QStringLiteral("#") + r.corSecundaria);
    m.insert(QStringLiteral("catalogo_habilitado"), r.catalogoHabilitado ? 1 : 0);
    m.insert(QStringLiteral("menu_digital_habilitado"), r.menuDigitalHabilitado ? 1 : 0);
    m.insert(QStringLiteral("areas_atendidas"), nullable(r.areasAtendidas));
    m.insert(QStringLiteral("subdominio"), nullable(r.subdominio));
    m.insert(QStringLiteral("mostrar_taxas_delivery"), r.mostrarTaxasDelivery ? 1 : 0);
    m.insert(QStringLiteral("enviar_pedido_pelo_whatsapp"), r.enviarPedidoPeloWhatsapp ? 1 : 0);
    m.insert(QStringLiteral("bloquear_pedidos_fora_do_horario"), r.bloquearPedidosForaDoHorario ? 1 : 0);
    m.insert(QStringLiteral("ultimo_id_pedido_importado"), static_cast<qlonglong>(r.ultimoIdPedidoImportado));
    m.insert(QStringLiteral("id_dispositivo_polling"), r.idDispositivoPolling);
    m.insert(QStringLiteral("aviso_sonoro"), r.avisoSonoro ? 1 : 0);
    m.insert(QStringLiteral("aviso_sonoro_continuo"), r.avisoSonoroContinuo ? 1 : 0);
    m.insert(QStringLiteral("pedidos_menu_digital_habilitado"), r.pedidosMenuDigitalHabilitado ? 1 : 0);
    m.insert(QStringLiteral("opcao_entrega"), valorOpcaoEntrega(r.opcaoEntrega));
    // Starts as an explicit array because a default json value would dump as "null" for an empty
    // list, which formasDoJson() rejects. An empty list is stored as "[]".
    nlohmann::json codigos = nlohmann::json::array();
    for (auto f : r.formasPagamentoEntregaRetirada) codigos.push_back(codigoCatalogoFormaPagamento(f));
    m.insert(QStringLiteral("formas_pagamento_entrega_retirada"), QString::fromStdString(codigos.dump()));
    return m;
}

ConfiguracaoCatalogoDto ConfiguracaoCatalogoRepositoryLocal::fromMap(const QVariantMap &row) const {
    ConfiguracaoCatalogoDto r;
    r.fields = baseFromMap(row);
    const QString id = r.fields.id.value_or(QString());
    // The ids are NULL when the join found no interval, which leads to the empty list below. So
    // horarios is set after any read, with or without intervals.
    if (auto ids = text(row, QStringLiteral("horarios_ids"))) {
        // A missing column splits into one empty string. Where a list is shorter than the ids, the
        // value() calls below supply the NULL marker.
        const auto parte = [&](const char *coluna) {
            return text(row, QString::fromLatin1(coluna)).value_or(QString()).split(kSeparador);
        };
        // Position i means the same interval in each of the lists. With two intervals, one
        // starting at 08:00 and one without a start, inicios holds the text of 08:00 and then
        // "NULL", so the second gets no start instead of shifting the list.
        const QStringList chaves = ids->split(kSeparador);
        const QStringList dias = parte("horarios_dia_da_semana"), inicios = parte("horarios_inicio"),
                          fins = parte("horarios_fim"), criados = parte("horarios_data_hora_criados"),
                          alterados = parte("horarios_data_hora_alterados"), deletados = parte("horarios_data_hora_deletados");
        std::vector<CatalogoHorarioAtendimentoDto> horarios;
        for (qsizetype i = 0; i < chaves.size(); ++i) {
            CatalogoHorarioAtendimentoDto h;
            h.fields.id = chaves[i];
            h.fields.dataHoraCriado = dataDoTexto(criados.value(i, QStringLiteral("NULL")));
            h.fields.dataHoraUltimaAlteracao = dataDoTexto(alterados.value(i, QStringLiteral("NULL")));
            h.fields.dataHoraDeletado = dataDoTexto(deletados.value(i, QStringLiteral("NULL")));
            h.idConfiguracaoCatalogo = id;
            const QString dia = dias.value(i, QStringLiteral("NULL"));
            bool ok = false;
            const int n = dia.toInt(&ok);
            // toInt() fails on the NULL marker, which leaves the interval without a day.
            h.diaDaSemana = ok ? diaAtendimentoGetByValue(n) : std::nullopt;
            h.inicio = horarioDoTexto(inicios.value(i, QStringLiteral("NULL")));
            h.fim = horarioDoTexto(fins.value(i, QStringLiteral("NULL")));
            horarios.push_back(std::move(h));
        }
        // Earlier start first; intervals without a start go last.
        std::stable_sort(horarios.begin(), horarios.end(), [](const auto &a, const auto &b) {
            // An interval with a start comes before one without. Two without a start count as
            // equal, and the stable sort leaves them in the order they were read.
            if (!a.inicio || !b.inicio) return a.inicio.has_value() && !b.inicio.has_value();
            // Pairs compare the hour first and the minute next, so 08:30 comes before 09:00. The
            // day plays no part: equal starts on different days keep their read order.
            return std::pair(a.inicio->hour, a.inicio->minute) < std::pair(b.inicio->hour, b.inicio->minute);
        });
        r.horarios = std::move(horarios);
    } else {
        r.horarios = std::vector<CatalogoHorarioAtendimentoDto>{};
    }
    r.catalogoHabilitado = boolean(row, QStringLiteral("catalogo_habilitado"));
    r.menuDigitalHabilitado = boolean(row, QStringLiteral("menu_digital_habilitado"));
    const QVariant logo = row.value(QStringLiteral("logo"));
    // A NULL logo leaves the field unset instead of turning into empty bytes.
    if (logo.isValid() && !logo.isNull()) r.logo = logo.toByteArray();
    r.corPrimaria = text(row, QStringLiteral("cor_primaria")).value_or(QString()).remove(QLatin1Char('#'));
    r.corSecundaria = text(row, QStringLiteral("cor_secundaria")).value_or(QString()).remove(QLatin1Char('#'));
    r.areasAtendidas = text(row, QStringLiteral("areas_atendidas"));
    r.subdominio = text(row, QStringLiteral("subdominio"));
    r.mostrarTaxasDelivery = boolean(row, QStringLiteral("mostrar_taxas_delivery"));
    r.enviarPedidoPeloWhatsapp = boolean(row, QStringLiteral("enviar_pedido_pelo_whatsapp"));
    r.bloquearPedidosForaDoHorario = boolean(row, QStringLiteral("bloquear_pedidos_fora_do_horario"));
    r.ultimoIdPedidoImportado = integer(row, QStringLiteral("ultimo_id_pedido_importado")).value_or(0);
    r.idDispositivoPolling = text(row, QStringLiteral("id_dispositivo_polling")).value_or(kIdDispositivoPollingNenhum);
    r.avisoSonoro = boolean(row, QStringLiteral("aviso_sonoro"));
    r.avisoSonoroContinuo = boolean(row, QStringLiteral("aviso_sonoro_continuo"));
    r.pedidosMenuDigitalHabilitado = boolean(row, QStringLiteral("pedidos_menu_digital_habilitado"));
    r.opcaoEntrega = opcaoEntregaGetByValue(static_cast<int>(integer(row, QStringLiteral("opcao_entrega")).value_or(3)));
    // Text that is not a list of integers throws here, so the read ends with that error rather
    // than with partly filled settings.
    r.formasPagamentoEntregaRetirada =
        formasDoJson(text(row, QStringLiteral("formas_pagamento_entrega_retirada")).value_or(QStringLiteral("[]")));
    return r;
}

// Settings for which ligado() is false may be stored without subdomain or colours; the checks
// apply once it is true.
void ConfiguracaoCatalogoRepositoryLocal::validate(const ConfiguracaoCatalogoDto &r, bool) const {
    if (!r.ligado()) return;
    if (!r.subdominio || r.subdominio->isEmpty()) throw AppException(QStringLiteral("Informe um subdomínio."));
    if (r.corPrimaria.isEmpty()) throw AppException(QStringLiteral("Informe a cor primária."));
    if (r.corSecundaria.isEmpty()) throw AppException(QStringLiteral("Informe a cor secundária."));
}

// Builds one query that returns each setting with its intervals, so no second query per setting is
// needed. The caller's conditions, the deletion filter and the id are joined by AND.
std::vector<ConfiguracaoCatalogoDto> ConfiguracaoCatalogoRepositoryLocal::getFull(
    const QueryOptions<ConfiguracaoCatalogoDto> &o) const {
    QStringList condicoes;
    QVariantList args = o.whereArgs;
    // The brackets keep an OR in the caller's condition from reaching past the ANDs added after
    // it.
    if (!o.where.trimmed().isEmpty()) condicoes << QStringLiteral("(") + o.where + QStringLiteral(")");
    if (!o.deleted) condicoes << QStringLiteral("config_catalogo.data_hora_deletado IS NULL");
    if (o.id) {
        condicoes << QStringLiteral("config_catalogo.id_config_catalogo = ?");
        // The placeholders are bound by position: the caller's arguments come first, as its
        // condition does, and the id follows last.
        args << *o.id;
    }
    const QString sep = QStringLiteral(", '") + kSeparador + QStringLiteral("')");
    // dobrada("inicio", "horarios_inicio") gives group_concat(COALESCE(h.inicio, 'NULL'),
    // separator) AS horarios_inicio. group_concat skips NULLs, so without the COALESCE a missing
    // value would drop out and the later ones would move to the wrong interval.
    const auto dobrada = [&](const char *coluna, const char *nome) {
        return QStringLiteral("group_concat(COALESCE(h.%1, 'NULL')").arg(QLatin1String(coluna)) + sep +
               QStringLiteral(" AS ") + QLatin1String(nome);
    };
    // The ids are folded without COALESCE on purpose of the reader: with no interval joined the
    // result is NULL, which fromMap() takes as an empty list. The other columns would hold the
    // word NULL in that case.
    QString sql = QStringLiteral("SELECT config_catalogo.*, group_concat(h.id_config_catalogo_horario_atendimento") + sep +
                  QStringLiteral(" AS horarios_ids, ") + dobrada("dia_da_semana", "horarios_dia_da_semana") +
                  QStringLiteral(", ") + dobrada("inicio", "horarios_inicio") + QStringLiteral(", ") +
                  dobrada("fim", "horarios_fim") + QStringLiteral(", ") +
                  dobrada("data_hora_criado", "horarios_data_hora_criados") + QStringLiteral(", ") +
                  dobrada("data_hora_ultima_alteracao", "horarios_data_hora_alterados") + QStringLiteral(", ") +
                  dobrada("data_hora_deletado", "horarios_data_hora_deletados") +
                  QStringLiteral(" FROM config_catalogo LEFT JOIN config_catalogo_horario_atendimento h "
                                 "ON h.id_config_catalogo = config_catalogo.id_config_catalogo");
    // This belongs to the join, not to the WHERE: a setting whose intervals are all deleted still
    // comes back, with an empty list. As a WHERE condition it would remove the setting itself.
    if (!o.deleted) sql += QStringLiteral(" AND h.data_hora_deletado IS NULL");
    if (!condicoes.isEmpty()) sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    // The join yields one row per interval; grouping brings them back to one per setting, so the
    // LIMIT below counts settings and not intervals.
    sql += QStringLiteral(" GROUP BY config_catalogo.id_config_catalogo");
    if (o.limit) sql += QStringLiteral(" LIMIT %1").arg(*o.limit);
    if (o.offset) sql += QStringLiteral(" OFFSET %1").arg(*o.offset);

    // Inside a caller's transaction the query runs on it and sees its uncommitted writes.
    // Otherwise shared holds what db() returned for as long as exec refers to it.
    auto shared = o.txn ? nullptr : db();
    SqlExecutor &exec = o.txn ? *o.txn : *shared;
    std::vector<ConfiguracaoCatalogoDto> out;
    for (const auto &row : exec.query(sql, args)) {
        auto r = fromMap(row);
        // The test sees the finished object, after LIMIT and OFFSET have been applied, so fewer
        // items than the limit may come back.
        if (!o.test || o.test(r)) out.push_back(std::move(r));
    }
    return out;
}

// Reads the payment forms of the catalogue, Pix and the digital account in one row. FROM (SELECT
// 1) yields that row even when the three tables are empty, and a part that is off or absent falls
// to '[]', which formasDoJson() accepts. With the catalogue on and holding '[0, 1]', Pix on and no
// digital account, the lists are [0, 1], [2] and [].
ConfiguracaoCatalogoFormasPagamentoDto ConfiguracaoCatalogoRepositoryLocal::getConfigCatalogoFormasPagamento() const {
    const auto rows = db()->query(QStringLiteral(
        "SELECT COALESCE(config_catalogo.catalogo_habilitado, 0) AS catalogo_online_habilitado, "
        "CASE WHEN config_catalogo.catalogo_habilitado = 1 "
        "THEN COALESCE(config_catalogo.formas_pagamento_entrega_retirada, '[]') ELSE '[]' END "
        "AS config_catalogo_formas_pagamento, "
        "CASE WHEN config_pix.catalogo_habilitado = 1 THEN '[2]' ELSE '[]' END AS config_pix_formas_pagamento, "
        "CASE WHEN config_conta_digital.habilitado = 1 "
        "THEN COALESCE(config_conta_digital.catalogo_formas_pagamento, '[]') ELSE '[]' END "
        "AS config_conta_digital_formas_pagamento "
        "FROM (SELECT 1) "
        "LEFT JOIN config_catalogo ON config_catalogo.data_hora_deletado IS NULL "
        "LEFT JOIN config_pix ON config_pix.data_hora_deletado IS NULL "
        "LEFT JOIN config_conta_digital ON config_conta_digital.data_hora_deletado IS NULL LIMIT 1"));
    ConfiguracaoCatalogoFormasPagamentoDto d;
    if (rows.isEmpty()) return d;
    const QVariantMap &row = rows.first();
    d.catalogoOnlineHabilitado = row.value(QStringLiteral("catalogo_online_habilitado")).toInt() == 1;
    d.formasPagamentoCatalogo = formasDoJson(row.value(QStringLiteral("config_catalogo_formas_pagamento")).toString());
    d.formasPagamentoPix = formasDoJson(row.value(QStringLiteral("config_pix_formas_pagamento")).toString());
    d.formasPagamentoContaDigital = formasDoJson(row.value(QStringLiteral("config_conta_digital_formas_pagamento")).toString());
    return d;
}

// Moves the cursor forward only and returns whether it moved. With 120 stored, 150 is written and
// gives true, while 120 or 90 matches no row and gives false, with nothing queued.
bool ConfiguracaoCatalogoRepositoryLocal::atualizarUltimoIdPedidoImportado(const QString &idConfig, qint64 id, bool nuvem) {
    // The service answers the orders after the cursor: an older or a
    // negative id would ask again for all it has sent since.
    if (id <= 0) return false;
    bool moveu = false;
    try {
        // The new cursor and its entry in the sync queue belong to one transaction, so neither is
        // kept without the other.
        db()->transaction([&](Transaction &txn) {
            // The comparison sits in the UPDATE itself, so no separate read can go stale before
            // the write. The count of changed rows tells whether the cursor moved.
            moveu = txn.execute(QStringLiteral("UPDATE config_catalogo SET ultimo_id_pedido_importado = ?, "
                                               "data_hora_ultima_alteracao = ? "
                                               "WHERE id_config_catalogo = ? AND ultimo_id_pedido_importado < ?"),
                                {static_cast<qlonglong>(id), dateTimeToIso(QDateTime::currentDateTime()), idConfig,
                                 static_cast<qlonglong>(id)}) > 0;
            if (!moveu || !nuvem) return;
            // One pending push of the row is enough: it sends the row as it is
            // then. Replacing the older one keeps a push already under way from
            // dropping this move when it deletes its own entry.
            txn.execute(QStringLiteral("DELETE FROM sincronizacao WHERE nome_entidade = 'config_catalogo' AND id_entidade = ? "
                                       "AND operacao = 'update'"),
                        {idConfig});
            // After the delete above, this is the row's only pending 'update'; entries for other
            // operations stay as they are.
            txn.execute(QStringLiteral("INSERT INTO sincronizacao (nome_entidade, id_entidade, operacao, data_hora) "
                                       "VALUES ('config_catalogo', ?, 'update', ?)"),
                        {idConfig, dateTimeToIso(QDateTime::currentDateTime())});
        });
    } catch (const DatabaseException &e) {
        // Only database errors come here, and they are passed on with the table, the row id and
        // the operation; other exceptions leave the method unchanged.
        SQFLiteHelper::throwable(e, captureStackTrace(), getTableName(), idConfig, Operacao::Update);
    }
    return moveu;
}
