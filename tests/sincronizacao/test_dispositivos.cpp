// The company devices register on a file made by the program's own schema.
#include "app/modules/administrativo/base_centralizada/services/dispositivo_cliente_service.h"
#include "app/modules/administrativo/base_centralizada/stores/dispositivo_cliente_store.h"
#include "tests/sincronizacao/fila_fixture.h"

namespace {

// Adds the service under test and a row builder to the database fixture. Rows are written straight
// to the table, without passing through the service, so a test can hold data the service would not
// write itself.
struct Dispositivos : BancoReal {
    DispositivoClienteService service;
    // The two optional values default to a null variant: no series chosen, and a row that is not
    // deleted.
    void linha(const QString &id, const QString &nome, const QString &dispositivo, QVariant serie = {},
               QVariant deletado = {}) {
        inserir("dispositivo_cliente", id,
                {{"nome", nome}, {"id_dispositivo", dispositivo}, {"numero_serie_nfce", serie}, {"data_hora_deletado", deletado}});
    }
};

}  // namespace

// The padding is applied on reading. "Dispositivo 1 2" becomes "Dispositivo 01 02" because each
// lone digit is padded, while "12" already has two digits, "1a" is not a bare number and "Caixa 1"
// lacks the prefix.
TEST_F(Dispositivos, OldNamesReadInTheTwoDigitForm) {
    const struct {
        QString guardado, lido;
    } casos[] = {
        {"Dispositivo 1", "Dispositivo 01"}, {"Dispositivo 12", "Dispositivo 12"}, {"Caixa 1", "Caixa 1"},
        {"Dispositivo 1 2", "Dispositivo 01 02"}, {"", ""}, {"Dispositivo 1a", "Dispositivo 1a"},
    };
    int n = 0;
    for (const auto &c : casos) {
        // Rows stay in the table through the loop, so each case needs its own id and device.
        const QString id = QStringLiteral("d%1").arg(++n);
        linha(id, c.guardado, QStringLiteral("disp-%1").arg(n));
        EXPECT_EQ(service.getByIdDispositivo(QStringLiteral("disp-%1").arg(n))->nome, c.lido) << c.guardado.toStdString();
        // The stored text stays as it was.
        EXPECT_EQ(db()->query("SELECT nome FROM dispositivo_cliente WHERE id_dispositivo_cliente = ?", {id})
                      .first()
                      .value("nome")
                      .toString(),
                  c.guardado);
    }
}

// Of the five rows, this device's series 1 and the row without a series are left out. The deleted
// row's 6 counts, and the 5 used twice is listed twice.
TEST_F(Dispositivos, SeriesInUseAreTheOtherDevicesOnesDeletedRowsIncluded) {
    linha("meu", "Este", eu, 1);
    linha("a", "Caixa A", "outro-a", 5);
    linha("b", "Caixa B", "outro-b", 5);
    linha("c", "Caixa C", "outro-c", 6, "2024-05-31T10:00:00.000");
    linha("d", "Caixa D", "outro-d");
    QList<int> series = service.getSeriesNfceUtilizadas();
    // Sorted here because the order of the result is not part of what is checked.
    std::sort(series.begin(), series.end());
    EXPECT_EQ(series, (QList<int>{5, 5, 6}));

    QStringList nomes;
    for (const auto &d : service.getBySerieNfce(5)) nomes << *d.nome;
    EXPECT_EQ(nomes, (QStringList{"Caixa A", "Caixa B"}));
    EXPECT_TRUE(service.getBySerieNfce(6).isEmpty());  // never a deleted row
    EXPECT_EQ(service.getBySerieNfce(1).size(), 1);    // this device's own row included
    EXPECT_FALSE(service.getByIdDispositivo("outro-c").has_value());
    EXPECT_FALSE(service.getByIdDispositivo("ninguem").has_value());

    // With no base_centralizada row the answer is empty, although the device rows are still there.
    db()->execute("DELETE FROM base_centralizada");
    EXPECT_TRUE(service.getSeriesNfceUtilizadas().isEmpty());
}

// The requested order, id_dispositivo descending, would give z, m, a and so Zeta, Meio, Alfa. The
// result comes by name instead.
TEST_F(Dispositivos, TheListIsByNameWhateverOrderIsAsked) {
    linha("1", "Zeta", "z");
    linha("2", "Alfa", "a");
    linha("3", "Meio", "m");
    QStringList nomes;
    for (const auto &d : service.repository().getAll(QueryOptions<DispositivoClienteDto>().withOrderBy("id_dispositivo DESC")))
        nomes << *d.nome;
    EXPECT_EQ(nomes, (QStringList{"Alfa", "Meio", "Zeta"}));
    EXPECT_EQ(service.getAll().size(), 3);
}

TEST_F(Dispositivos, SavesAreLocalAndUnsetTimesStayEmpty) {
    BaseDtoFields::setCloudSyncActiveQuery([] { return true; });  // queued, never cloud-first
    DispositivoClienteDto d;
    d.codigoDispositivo = 3;
    d.nome = QStringLiteral("Dispositivo 03");
    d.idDispositivo = eu;
    // The returned copy is kept because it carries the id that the expected queue entry is built
    // from.
    d = service.saveOrUpdate(d);
    // The query is set through a static call and outlives this test, so it is cleared before other
    // tests can see it.
    BaseDtoFields::setCloudSyncActiveQuery({});
    const auto row = db()->query("SELECT * FROM dispositivo_cliente").first();
    EXPECT_TRUE(row.value("data_hora_deletado").isNull());
    EXPECT_TRUE(row.value("numero_serie_nfce").isNull());
    EXPECT_EQ(row.value("codigo_dispositivo").toInt(), 3);
    EXPECT_EQ(fila(), QStringList{"dispositivo_cliente/" + *d.fields.id + "/insert"});

    // Without a name the row is refused by the table.
    DispositivoClienteDto semNome;
    semNome.idDispositivo = QStringLiteral("x");
    EXPECT_THROW(service.saveOrUpdate(semNome), AppException);

    service.limparTabela();
    EXPECT_TRUE(service.getAll().isEmpty());
}

// Loading nothing must leave the store untouched, both when it is new and after a record was
// loaded.
TEST_F(Dispositivos, TheStoreLoadsARecordAndIgnoresNone) {
    DispositivoClienteStore store;
    const auto idNovo = store.base.id;
    EXPECT_TRUE(idNovo.has_value());
    store.fromDto(std::nullopt);
    EXPECT_EQ(store.base.id, idNovo);
    // Leaves a name behind for the load below to replace. The comparison of the whole record then
    // shows that no earlier value survives.
    store.setNome(QStringLiteral("Balcão"));
    DispositivoClienteDto d;
    d.fields.id = QStringLiteral("k");
    d.codigoDispositivo = 2;
    d.nome = QStringLiteral("Dispositivo 02");
    d.idDispositivo = QStringLiteral("dev");
    d.numeroSerieNfce = 4;
    store.fromDto(d);
    EXPECT_EQ(store.toDto(), d);
    EXPECT_EQ(store.toString(), QStringLiteral("codigoDispositivo: 2\nnome: Dispositivo 02\nidDispositivo: dev\nnumeroSerieNfce: 4"));
    // The second empty load comes after a real one, so the record must remain instead of being
    // cleared.
    store.fromDto(std::nullopt);
    EXPECT_EQ(store.toDto(), d);
}
