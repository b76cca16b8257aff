/*
 * Real notes are put into the offline and the unanswered state through the base fixture's service,
 * and that same service and repository then feed the pending-notes service behind every controller
 * made here. Requests to rebuild a note end in a fake builder, which answers from sample data and
 * records what it was asked. Loads and actions may finish after the call that starts them, so the
 * static helpers wait up to 60 seconds for a callback or a flag.
 */
#pragma once

// The pending-notes screens over a real database, against the local tax
// authority of the web-service tests.
#include "app/modules/nota_fiscal_pendente/controllers/nota_fiscal_pendente_controller.h"
#include "app/modules/nota_fiscal_pendente/services/nota_fiscal_pendente_service.h"
#include "tests/components/dialog_driver.h"
#include "tests/fiscal/nota_fiscal_fixture.h"

// Builds the note again from the identification it is given, as the sale
// side does, and remembers what it got.
class FakeNFeBuilder : public INotaFiscalVendaNFeBuilder {
public:
    // The id is recorded before comVenda is looked at, so a refused request counts in pedidos too,
    // while recebida keeps the ide of the last answered one. Only the ide comes from the caller;
    // the rest is the sample's.
    std::optional<tessaly::NFe> montarNFeDaNota(const QString &idNotaFiscal, const tessaly::Ide &ide) const override {
        pedidos << idNotaFiscal;
        if (!comVenda) return std::nullopt;
        recebida = ide;
        const tessaly::InfNFe modelo = samples::infNfce(2, QStringLiteral("9"));
        tessaly::InfNFeInput in;
        in.ide = ide;
        in.emit_ = modelo.emit_;
        in.dest = modelo.dest;
        in.det = modelo.det;
        in.total = modelo.total;
        in.transp = modelo.transp;
        in.pag = modelo.pag;
        in.infAdic = modelo.infAdic;
        tessaly::InfNFe inf(std::move(in));
        inf.infRespTec = modelo.infRespTec;
        return tessaly::NFe(std::move(inf), samples::supl(), std::make_shared<ws::CertificateSigner>(QStringLiteral("infNFe")));
    }
    bool comVenda = true;
    mutable QStringList pedidos;
    mutable std::optional<tessaly::Ide> recebida;
};

class PendentesFixture : public NotaFiscalFixture {
public:
    // The base runs first because the pending service is built on its service and notas.
    void SetUp() override {
        NotaFiscalFixture::SetUp();
        pendentes = std::make_shared<NotaFiscalPendenteService>(service, notas);
        builder = std::make_shared<FakeNFeBuilder>();
    }

    std::unique_ptr<NotaFiscalPendenteController> novoController() {
        NotaFiscalPendenteController::Dependencias d;
        d.service = pendentes;
        d.nfeConfigRepository = configRepo;
        d.idDispositivo = [] { return QStringLiteral("dispositivo-teste"); };
        d.nfeBuilder = builder;
        return std::make_unique<NotaFiscalPendenteController>(d);
    }

    // An offline note stored as the counter stores it in contingency.
    NotaFiscalDto offline(int numero, int serie = 1) {
        NotaFiscalDto n = nota(numero);
        n.offline = true;
        n.serie = serie;
        return service->emitir(n);
    }
    // An online note whose transmission got no answer: indefinida and pending.
    NotaFiscalDto indefinida(int numero) {
        // The closed port makes the transmission fail. Swallowing the exception lets the fake
        // authority's address be put back, without which later calls would still go to the closed
        // port.
        apontarPara(portaFechada());
        NotaFiscalDto n = nota(numero);
        try {
            service->transmitir(n);
        } catch (...) {
        }
        apontarPara(fake.url(QString()));
        return n;
    }

    // True means the callback came, not that the load went well: a failure is told through erro,
    // which is set before fim ends the wait. False is a timeout.
    static bool carregar(NotaFiscalPendenteController &c, std::exception_ptr *erro = nullptr) {
        bool fim = false;
        c.carregarNotasFiscais([&](std::exception_ptr e) {
            if (erro) *erro = e;
            fim = true;
        });
        return testing_ui::waitFor([&] { return fim; }, 60000);
    }
    // Looks only at the flags as they are now, so call it once the actions have started; an empty
    // list counts as idle.
    static bool ocioso(const std::vector<NotaFiscalStorePtr> &stores) {
        return testing_ui::waitFor(
            [&] {
                for (const auto &s : stores)
                    if (s->executandoAcao.value()) return false;
                return true;
            },
            60000);
    }
    // A null pointer, meaning no error, gives an empty text.
    static QString texto(std::exception_ptr e) {
        try {
            if (e) std::rethrow_exception(e);
        } catch (const std::exception &x) {
            return exceptionText(x);
        }
        return {};
    }

    std::shared_ptr<NotaFiscalPendenteService> pendentes;
    std::shared_ptr<FakeNFeBuilder> builder;
};
