// The sync state: its row, its store with the displayed status, and the
// application state's reset.
#include "app/app_controller.h"
#include "app/modules/administrativo/base_centralizada/repositories/base_centralizada_repository_local.h"
#include "app/modules/administrativo/base_centralizada/stores/base_centralizada_store.h"
#include "tests/sincronizacao/fila_fixture.h"

using Estado = BancoReal;

// Only the three columns written by the update are forced to known values; the code 1, the last id
// 0 and the absent optionals are read as the row already holds them.
TEST_F(Estado, TheSeedRowReadsAsAnUnregisteredInstallation) {
    BaseCentralizadaRepositoryLocal repo;
    db()->execute(QStringLiteral("UPDATE base_centralizada SET ativada = 0, carga_inicial = 0, "
                                 "id_dispositivo = '00000000-0000-0000-0000-000000000000'"));
    const auto row = repo.getFirst();
    ASSERT_TRUE(row.has_value());
    EXPECT_TRUE(row->fields.id.has_value());
    EXPECT_TRUE(row->fields.dataHoraCriado.has_value());
    EXPECT_EQ(row->idDispositivo, BaseCentralizadaDto::idDispositivoNaoRegistrado());
    EXPECT_EQ(row->codigoDispositivo, 1);
    EXPECT_EQ(row->ultimoIdSincronizado, 0);
    // The flags are joined with "or", so the check fails as soon as one of them is on.
    EXPECT_FALSE(row->ativada || row->sincronizando || row->cargaInicial);
    EXPECT_TRUE(row->tabelasSincronizadas.isEmpty());
    EXPECT_FALSE(row->mensagemErro.has_value() || row->idEmpresa.has_value() || row->dataUltimaSincronizacao.has_value());
}

TEST_F(Estado, TheRowRoundTripsEveryFieldAndJoinsTheLoadedTables) {
    BaseCentralizadaRepositoryLocal repo;
    struct Caso {
        QStringList tabelas;
        QVariant guardado;
    };
    // An empty list is stored as null and not as an empty text, while two tables become one text
    // with a comma and no space between them.
    const Caso casos[] = {{{}, QVariant()}, {{"clientes", "produtos"}, QStringLiteral("clientes,produtos")}};
    for (const Caso &c : casos) {
        // The row is read first so that the DTO keeps its stored id and creation date; the update
        // then has a row to land on.
        BaseCentralizadaDto dto = *repo.getFirst();
        dto.idEmpresa = QStringLiteral("empresa");
        dto.idUsuario = QStringLiteral("usuario");
        dto.codigoDispositivo = 7;
        // This number doesn't fit in 32 bits, so a column or a conversion that went through an int
        // would change it.
        dto.ultimoIdSincronizado = 1234567890123;
        // The 250 milliseconds matter: the comparison at the end is exact, so the stored text has
        // to keep them.
        dto.dataUltimaSincronizacao = QDateTime(QDate(2024, 5, 31), QTime(14, 3, 7, 250));
        dto.sincronizando = true;
        dto.mensagemErro = QStringLiteral("falhou");
        dto.tabelasSincronizadas = c.tabelas;
        db()->transaction([&](Transaction &txn) { repo.updateInTransaction(dto, txn); });
        // The raw column is read because a writer and a reader with the same wrong format would
        // still agree with each other in the round trip below.
        EXPECT_EQ(db()->query("SELECT tabelas_sincronizadas FROM base_centralizada").first().value("tabelas_sincronizadas"),
                  c.guardado);
        BaseCentralizadaDto lido = *repo.getFirst();
        // The modification date is the one field allowed to differ after the update, so it is
        // levelled before the whole DTOs are compared.
        lido.fields.dataHoraUltimaAlteracao = dto.fields.dataHoraUltimaAlteracao;
        EXPECT_EQ(lido, dto);
    }
}

// Each case loads a DTO, checks the status derived from it, applies the later changes through the
// setters and then checks what is displayed. An error message wins over a synchronised status only
// in what is shown: the stored status stays as it was.
TEST(EstadoStore, TheDisplayedStatusFollowsTheErrorMessageAndTheStatus) {
    const QDateTime quando(QDate(2024, 3, 5), QTime(14, 7));
    struct Caso {
        const char *nome;
        bool ativada;
        std::optional<QString> mensagem;
        std::optional<EnumStatusCloud> status;  // set after loading
        std::optional<QDateTime> data;
        // The first is the status straight after loading, the second what the store displays once
        // the setters have run.
        EnumStatusCloud inicial, mostrado;
        // No value means that no text is displayed at all, which is not the same as the bare
        // prefix shown when the date is missing.
        std::optional<QString> texto;
    };
    using S = EnumStatusCloud;
    // With sync on, the text is the date of the last sync, or the running step while data is sent
    // or fetched. With sync off there is none, even though that case has a date.
    const Caso casos[] = {
        {"on with an error stored", true, QStringLiteral("falhou"), {}, quando, S::erro, S::erro,
         QStringLiteral("Última sinc.: 05/03/2024 14:07")},
        {"synchronised but an error message", true, {}, S::sincronizado, quando, S::sincronizado, S::erro,
         QStringLiteral("Última sinc.: 05/03/2024 14:07")},
        {"synchronised, no date", true, {}, {}, {}, S::sincronizado, S::sincronizado, QStringLiteral("Última sinc.: ")},
        {"blank message is no error", true, QStringLiteral("  "), {}, {}, S::sincronizado, S::sincronizado,
         QStringLiteral("Última sinc.: ")},
        {"sending", true, {}, S::sincronizandoEnviandoDados, {}, S::sincronizado, S::sincronizandoEnviandoDados,
         QStringLiteral("Enviando dados")},
        {"fetching", true, {}, S::sincronizandoBaixandoDados, {}, S::sincronizado, S::sincronizandoBaixandoDados,
         QStringLiteral("Baixando dados")},
        {"off", false, {}, {}, quando, S::desabilitado, S::desabilitado, std::nullopt},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        BaseCentralizadaDto dto;
        dto.ativada = c.ativada;
        dto.mensagemErro = c.mensagem;
        dto.dataUltimaSincronizacao = c.data;
        auto store = BaseCentralizadaFactory::fromDto(dto);
        EXPECT_EQ(store->status.value(), c.inicial);
        if (c.status) store->setStatus(*c.status);
        // The case is picked by its name, so this text and the one in the table must change
        // together. Its message arrives after loading, which is why the status begins as
        // synchronised.
        if (QString(c.nome) == "synchronised but an error message") store->setMensagemErro(QStringLiteral("erro"));
        EXPECT_EQ(store->displayStatusCloud(), c.mostrado);
        EXPECT_EQ(store->displayStatus(), c.texto);
    }
}

// Every field gets a value other than its default, so one that the reset forgets shows up in the
// comparison.
TEST(EstadoStore, DisablingKeepsTheDeviceIdentityOnly) {
    BaseCentralizadaDto dto = BaseCentralizadaFactory::newDto();
    dto.idDispositivo = QStringLiteral("disp");
    dto.codigoDispositivo = 4;
    dto.idEmpresa = QStringLiteral("empresa");
    dto.idUsuario = QStringLiteral("usuario");
    dto.ultimoIdSincronizado = 99;
    dto.dataUltimaSincronizacao = QDateTime::currentDateTime();
    dto.ativada = dto.sincronizando = dto.cargaInicial = true;
    dto.tabelasSincronizadas = {"clientes"};
    dto.mensagemErro = QStringLiteral("falhou");
    auto store = BaseCentralizadaFactory::fromDto(dto);
    store->setAtributosSincronizacaoDesativada();

    // A new DTO supplies the defaults; only the base fields, the device id and its code are
    // carried over, and all else must match the defaults.
    BaseCentralizadaDto esperado;
    esperado.fields = dto.fields;
    esperado.idDispositivo = QStringLiteral("disp");
    esperado.codigoDispositivo = 4;
    EXPECT_EQ(store->toDto(), esperado);
    EXPECT_EQ(store->status.value(), EnumStatusCloud::desabilitado);
    // The DTO has the same reset of its own, and both must give the same result.
    dto.setAtributosSincronizacaoDesativada();
    EXPECT_EQ(dto, esperado);
}

TEST(EstadoStore, ClearingCloudDataLeavesAnIdleUnregisteredState) {
    AppController app;
    BaseCentralizadaDto dto;
    dto.ativada = true;
    dto.idDispositivo = QStringLiteral("disp");
    app.setBaseCentralizada(dto);
    // Both values are set beforehand so that the empty operation and the zero further down prove a
    // reset and not an untouched start.
    app.sincInfo.setOperacao(QStringLiteral("vendas"));
    app.sincInfo.setQtdDados(3);
    app.limparDadosCloud();
    EXPECT_EQ(app.sincInfo.toString(), QStringLiteral("operacao: \nqtdDados: 0"));
    EXPECT_FALSE(app.baseCentralizada.ativada.value());
    EXPECT_EQ(app.baseCentralizada.idDispositivo.value(), BaseCentralizadaDto::idDispositivoNaoRegistrado());
    EXPECT_EQ(app.baseCentralizada.status.value(), EnumStatusCloud::desabilitado);
    EXPECT_TRUE(app.baseCentralizada.base.value().id.has_value());
}
