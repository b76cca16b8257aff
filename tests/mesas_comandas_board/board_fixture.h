/*
 * Prepares the database that the board tests read, writing some rows through repositories and
 * others as plain SQL. Each call of atendimento adds a sale and its service, and the service id it
 * answers leads through vendaDe to the sale that ordem hangs payment orders on. SetUp and TearDown
 * wrap those of the base fixture, and the teardown also resets static hooks so that one test's
 * clock or device id does not reach the next.
 */
#pragma once

// A fresh database per test with tables, tabs and loose services on bare or
// full sale rows, the board's settings, and the fake cloud of the registers.
#include "app/modules/mesas_comandas/repositories/mesa_comanda_repository.h"
#include "app/modules/mesas_comandas/services/mesa_comanda_service.h"
#include "app/modules/mesas_comandas/stores/mesa_comanda_store.h"
#include "tests/mesas_comandas/mesas_fixture.h"

#include "app/modules/pdv/submodules/venda/enums/enum_tipo_venda.h"

#include <QDateTime>

class BoardFixture : public MesasFixture {
public:
    void SetUp() override {
        MesasFixture::SetUp();
        // The hook is static and outlives this object, hence the reset in TearDown.
        BaseDtoFields::setDeviceIdQuery([] { return std::optional<QString>(QStringLiteral("00000000-0000-0000-0000-000000000000")); });
        // Product and till rows belong to other registers.
        db_->execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    }
    void TearDown() override {
        // A test may install a clock that reads its own local variables by reference; it must not
        // be called once that test has returned.
        _MesaComandaStore::setRelogio({});
        BaseDtoFields::setDeviceIdQuery({});
        MesasFixture::TearDown();
    }

    // Same layout as the timestamps written as text in this fixture's SQL. All fields have a fixed
    // width, so text order is also time order.
    static QString iso(const QDateTime &d) { return d.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")); }

    MesaConfigDto mesaDeletada(int numero) {
        // The table is saved normally and marked afterwards by SQL, so the returned DTO does not
        // show the deletion. The mark needs the id that saving gives.
        MesaConfigDto m = mesa(numero);
        db_->execute(QStringLiteral("UPDATE mesa_config SET data_hora_deletado = '2026-01-01T10:00:00.000' "
                                    "WHERE id_mesa_config = ?"),
                     {*m.fields.id});
        return m;
    }
    ComandaConfigDto comanda(int numero) {
        ComandaConfigDto c;
        c.numero = numero;
        ComandaConfigRepositoryLocal().save(c);
        return c;
    }

    // A service on a bare sale row; answers the service id.
    QString atendimento(const QString &identificador, std::optional<QString> idMesa = std::nullopt,
                        std::optional<QString> idComanda = std::nullopt, bool finalizada = false,
                        const QString &criado = QStringLiteral("2026-01-01T12:00:00.000")) {
        // The counter goes up before use and is shared by both ids: the first call writes venda-1
        // and atend-1.
        const QString idVenda = QStringLiteral("venda-") + QString::number(++vendas_);
        venda(idVenda, finalizada);
        db_->execute(QStringLiteral("UPDATE venda SET tipo_venda = ? WHERE id_venda = ?"),
                     {enumValor(EnumTipoVenda::atendimento), idVenda});
        const QString id = QStringLiteral("atend-") + QString::number(vendas_);
        // A missing table or tab id is bound as an empty QVariant, which stands for NULL. With
        // both missing, the row is a loose service.
        db_->execute(QStringLiteral("INSERT INTO venda_atendimento (id_venda_atendimento, data_hora_criado, id_venda, "
                                    "id_mesa_config, id_comanda_config, identificador, em_fechamento, versao) "
                                    "VALUES (?, ?, ?, ?, ?, ?, 0, 1)"),
                     {id, criado, idVenda, idMesa ? QVariant(*idMesa) : QVariant(),
                      idComanda ? QVariant(*idComanda) : QVariant(), identificador});
        return id;
    }
    QString vendaDe(const QString &idAtendimento) {
        return scalar(QStringLiteral("SELECT id_venda FROM venda_atendimento WHERE id_venda_atendimento = ?"),
                      {idAtendimento})
            .toString();
    }
    // The number serves both as the order's id and in the row's key, 11 giving ordem-11, so
    // different orders need different numbers. A deleted order gets its creation time as its
    // deletion time too.
    void ordem(const QString &idVenda, int idOrdem, const QString &criado, int status = 0, bool deletada = false) {
        db_->execute(QStringLiteral("INSERT INTO venda_ordem_pagamento (id_venda_ordem_pagamento, data_hora_criado, "
                                    "data_hora_deletado, id_ordem_pagamento, id_venda, nome_pos, status) "
                                    "VALUES (?, ?, ?, ?, ?, 'POS 1', ?)"),
                     {QStringLiteral("ordem-") + QString::number(idOrdem), criado,
                      deletada ? QVariant(criado) : QVariant(), idOrdem, idVenda, status});
    }

    // Keeps the order of the rows, so comparing the result checks the sorting along with the
    // content.
    static QStringList identificadores(const std::vector<MesaComandaDto> &rows) {
        QStringList r;
        for (const auto &row : rows) r << row.identificador();
        return r;
    }

    // Starts again at 0 for each test, because GoogleTest builds a new fixture object every time,
    // which fits the fresh database.
    int vendas_ = 0;
};
