/*
 * Runs the real till service over real local storage in a temporary directory, with sales alone
 * replaced by an in-memory list. The repositories given to the service are the same objects the
 * helper methods write to, so a withdrawal or till stored by a helper is visible to the service at
 * once. SetUp and TearDown mirror each other: directory, device query and database are set up
 * before anything uses them, and the directory is released last. The device id is global state
 * read through a callback into the fixture, so it must be cleared before the fixture goes away.
 */
#pragma once

// A fresh database file per test with this terminal's device id, the till,
// withdrawal and deposit storage and a fixture sale source.
#include "app/modules/pdv/submodules/fechamento_caixa/services/fechamento_caixa_service.h"
#include "app/modules/pdv/submodules/sangria/services/sangria_service.h"
#include "app/modules/pdv/submodules/suprimento/services/suprimento_service.h"
#include "app/shared/database/sqflite_helper.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>

// Sale payment lines held in memory, answered by period and device as the
// sale storage does.
class VendasFixture : public IFechamentoCaixaOperacao {
public:
    // Pairs each item with its device, which the period query filters on and does not return.
    struct Linha {
        FechamentoCaixaOperacaoItem item;
        QString idDispositivo;
    };
    std::vector<Linha> linhas;

    void add(EnumFormaPagamento forma, double valor, const QDateTime &quando, const QString &dispositivo,
             std::optional<EnumFormaPagamentoCartaoCredito> cartao = std::nullopt, std::optional<int> parcela = std::nullopt,
             const QString &identificador = QStringLiteral("1.1")) {
        FechamentoCaixaOperacaoItem i;
        i.tipo = TipoOperacaoFechamentoCaixaEnum::venda;
        i.formaPagamento = forma;
        i.valor = valor;
        i.dataHoraCriado = quando;
        i.identificador = identificador;
        // Stored even for cash or pix lines, so a line added without a card type reads as aVista
        // rather than as having none.
        i.tipoCartaoCredito = cartao.value_or(EnumFormaPagamentoCartaoCredito::aVista);
        i.parcela = parcela;
        linhas.push_back({i, dispositivo});
    }

    std::vector<FechamentoCaixaOperacaoItem> getOperacoesByPeriod(const QDateTime &fim, const QDateTime &inicio,
                                                                  const std::optional<QString> &idDispositivo) const override {
        // The end of the period comes before the start in the parameters. Both bounds are
        // inclusive: for 08:00 to 18:00, a sale at exactly 18:00 counts. A null device matches
        // every line, and results keep insertion order, not time order. The creation time is
        // dereferenced, so lines pushed straight into linhas must have it set, as add() does.
        std::vector<FechamentoCaixaOperacaoItem> r;
        for (const auto &l : linhas)
            if (*l.item.dataHoraCriado >= inicio && *l.item.dataHoraCriado <= fim &&
                (!idDispositivo || *idDispositivo == l.idDispositivo))
                r.push_back(l.item);
        return r;
    }
};

class CaixaFixture : public ::testing::Test {
public:
    static inline const QString kEste = QStringLiteral("11111111-1111-1111-1111-111111111111");
    static inline const QString kOutro = QStringLiteral("22222222-2222-2222-2222-222222222222");

    void SetUp() override {
        // Comes before getDb(), so that the database file is opened under this test's own
        // directory.
        dir_ = std::make_unique<ScopedBaseDir>();
        // Reads dispositivo_ on each call, so setDispositivo() takes effect in the middle of a
        // test without rebuilding the service.
        BaseDtoFields::setDeviceIdQuery([this] { return std::optional<QString>(dispositivo_); });
        db_ = SQFLiteHelper::getDb();
        caixaRepo = std::make_shared<FechamentoCaixaRepositoryLocal>();
        sangriaRepo = std::make_shared<SangriaRepositoryLocal>();
        suprimentoRepo = std::make_shared<SuprimentoRepositoryLocal>();
        vendas = std::make_shared<VendasFixture>();
        sangrias = std::make_shared<SangriaService>(sangriaRepo);
        suprimentos = std::make_shared<SuprimentoService>(suprimentoRepo);
        service = std::make_shared<FechamentoCaixaService>(
            caixaRepo, FechamentoCaixaService::Fontes{suprimentoRepo, sangriaRepo, vendas},
            [this](const FechamentoCaixaDto &encontrado, const FechamentoCaixaDto &) { relatados.push_back(encontrado); });
    }
    void TearDown() override {
        // The service and the fixture's own handle go before closeDb(), and the directory goes
        // after it, so the file is closed when its folder is released. The query is cleared
        // because its lambda holds a pointer to this fixture.
        service.reset();
        db_.reset();
        SQFLiteHelper::closeDb();
        BaseDtoFields::setDeviceIdQuery({});
        dir_.reset();
    }

    void setDispositivo(const QString &id) { dispositivo_ = id; }

    QVariant scalar(const QString &sql, const QVariantList &args = {}) {
        const auto rows = db_->query(sql, args);
        // First column of the first row; an invalid QVariant means the query gave no rows.
        return rows.isEmpty() ? QVariant() : rows.first().first();
    }

    SangriaDto sangria(double valor, const QDateTime &quando, const QString &dispositivo = kEste) {
        SangriaDto d;
        preencher(d, valor, quando, dispositivo);
        // Saved through the repository, not the sangrias service, so a test can place a withdrawal
        // at any time and on any device.
        sangriaRepo->save(d);
        return d;
    }
    SuprimentoDto suprimento(double valor, const QDateTime &quando, const QString &dispositivo = kEste) {
        SuprimentoDto d;
        preencher(d, valor, quando, dispositivo);
        suprimentoRepo->save(d);
        return d;
    }
    // A till stored as it stands (for histories the service would not build).
    FechamentoCaixaDto caixa(const QDateTime &abertura, std::optional<QDateTime> fechamento = std::nullopt,
                             const QString &dispositivo = kEste) {
        FechamentoCaixaDto c;
        c.fields.id = generateUuidV1();
        c.fields.dataHoraCriado = abertura;
        c.dataAbertura = abertura;
        // nullopt stores a till that is still open. Nothing here checks for another open till on
        // the same device, so overlapping histories can be built.
        c.dataFechamento = fechamento;
        c.idDispositivo = dispositivo;
        caixaRepo->save(c);
        return c;
    }

    std::shared_ptr<FechamentoCaixaRepositoryLocal> caixaRepo;
    std::shared_ptr<SangriaRepositoryLocal> sangriaRepo;
    std::shared_ptr<SuprimentoRepositoryLocal> suprimentoRepo;
    std::shared_ptr<VendasFixture> vendas;
    std::shared_ptr<SangriaService> sangrias;
    std::shared_ptr<SuprimentoService> suprimentos;
    std::shared_ptr<FechamentoCaixaService> service;
    // Tills the service passed as the first argument of its report callback, in order; the second
    // argument is discarded.
    std::vector<FechamentoCaixaDto> relatados;

protected:
    std::shared_ptr<Database> db_;

private:
    // Takes the shared base type so that withdrawals and deposits are filled alike. Each call
    // makes a new id, so equal values and times still give separate rows.
    static void preencher(MovimentacaoCaixaDto &d, double valor, const QDateTime &quando, const QString &dispositivo) {
        d.valor = valor;
        d.idDispositivo = dispositivo;
        d.fields.id = generateUuidV1();
        d.fields.dataHoraCriado = quando;
    }

    std::unique_ptr<ScopedBaseDir> dir_;
    QString dispositivo_ = kEste;
};
