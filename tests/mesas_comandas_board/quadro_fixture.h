/*
 * Lets a test drive the board's controller with no one at the screen. configurar fills config_,
 * which controller and services read through lambdas, and criar builds the controller with hooks
 * that note their calls or answer from fields. The test then acts on the controller, looks at the
 * result through cards or card, and may run a recorded aoFechar to go on as if the counter had
 * been closed. Because the hooks point into this object, the controller is dropped before the base
 * fixtures tear down.
 */
#pragma once

// The board's controller over a real database, with the screen around it
// answered by the test: the counter page is recorded, confirmations and
// choices come from fields of the fixture.
#include "app/modules/mesas_comandas/controllers/mesas_comandas_controller.h"
#include "app/modules/mesas_comandas/factories/mesa_comanda_store_factory.h"
#include "app/modules/pdv/pdv_module.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "tests/components/dialog_driver.h"
#include "tests/mesas_comandas_board/fechamento_fixture.h"
#include "tests/support/pasta_saida.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

class QuadroFixture : public FechamentoFixture {
public:
    // One request to open the counter. The callback is kept and not run, so the test decides when,
    // or whether, the counter closes.
    struct Abertura {
        QVariantMap argumentos;
        std::function<void()> aoFechar;
    };

    void SetUp() override {
        FechamentoFixture::SetUp();
    }
    void TearDown() override {
        // The controller's services still use the database that the base teardown takes away. A
        // pointer held as a local in the test body is already gone by now.
        controller_.reset();
        FechamentoFixture::TearDown();
    }

    // Replaces the base's fixed settings, so the board service and the controller share one
    // config_. The field is read at each call, so later edits to it count too.
    void configurar(EnumTipoAtendimentoConfig tipo) {
        config_.habilitado = true;
        config_.tipoAtendimento = tipo;
        configServico_ = [this] { return std::optional(config_); };
    }

    std::shared_ptr<MesasComandasController> criar(std::shared_ptr<IIntegracoesPedidoErrorService> pedidosComErro = nullptr) {
        MesasComandasController::Dependencias d;
        d.integracoesPedidoErrorService = std::move(pedidosComErro);
        auto s = servico();
        d.mesaComandaService = s;
        // Built without a cloud, unlike atendimentoService_, whose stub refuses every patch. Both
        // work on the same database.
        d.vendaAtendimentoService = std::make_shared<VendaAtendimentoService>(
            std::make_shared<VendaAtendimentoRepository>(), nullptr, std::make_shared<TaxaServicoRepositoryLocal>());
        d.comandaConfigService = std::make_shared<ComandaConfigService>(std::make_shared<ComandaConfigRepositoryLocal>());
        // Disabled settings reach the controller as none at all, while the board service still
        // receives them with habilitado false.
        d.contexto.configMesasComandas = [this] { return config_.habilitado ? std::optional(config_) : std::nullopt; };
        d.contexto.operador = [this] { return operador_; };
        d.contexto.cloudAtivada = [this] { return cloud_; };
        // Runs the work at once and in the same thread, so its effects are there when the hook
        // returns and its exceptions pass straight to the caller.
        d.ganchos.naNuvem = [](QWidget *, const QString &, const std::function<void()> &w) { w(); };
        d.ganchos.abrirPdv = [this](const QVariantMap &a, std::function<void()> f) { aberturas_.push_back({a, f}); };
        // The title is noted before the answer is given, so refused questions are recorded as
        // well.
        d.ganchos.confirmar = [this](QWidget *, const QString &titulo, const QString &, const QString &) {
            perguntas_ << titulo;
            return confirmar_;
        };
        // Takes the first POS, so the list must not be empty; posVinculado registers one.
        d.ganchos.escolherPos = [](QWidget *, const std::vector<OrdemPagamentoConfigPosDto> &l) {
            return std::optional(l.front());
        };
        d.ganchos.pedirIdentificadorAvulso = [this](QWidget *, const std::vector<MesaComandaPtr> &) { return avulso_; };
        // The failed-orders list needs the program's modules; here the badge only recounts.
        d.ganchos.abrirPedidosComErro = nullptr;
        controller_ = std::make_shared<MesasComandasController>(std::move(d));
        return controller_;
    }
    // The service store of the counter's sale.
    static AtendimentoPtr atendimentoDe(const Abertura &a) {
        // Fits openings whose arguments hold a sale store under "venda". For anything else
        // value<VendaPtr>() gives a null pointer, which must not be followed.
        return a.argumentos.value(QStringLiteral("venda")).value<VendaPtr>()->atendimento.value();
    }
    QStringList cards() const {
        QStringList r;
        for (const auto &c : controller_->mesasComandas.value()) r << c->identificador.value();
        return r;
    }
    // Answers the first card with this identifier, or null when the board shows none.
    MesaComandaPtr card(const QString &id) const {
        for (const auto &c : controller_->mesasComandas.value())
            if (c->identificador.value() == id) return c;
        return nullptr;
    }

    // Closes the next dialog that shows up and answers its texts.
    static void aoAbrirDialogo(QStringList *textos, std::function<void(QWidget *)> acao = {}) {
        // Call this before the step that opens the dialog, since a modal dialog holds that step
        // until it is closed. The text list is captured as a pointer and must outlive the dialog.
        // With acao given nothing is rejected here, so the action has to close the dialog itself.
        testing_ui::whenModal([textos, acao](QWidget *w) {
            if (textos)
                for (auto *l : w->findChildren<QLabel *>())
                    if (!l->text().isEmpty()) *textos << l->text();
            if (acao) acao(w);
            else if (auto *d = qobject_cast<QDialog *>(w)) d->reject();
        });
    }

    ConfigMesasComandasDto config_;
    std::optional<OperadorDto> operador_;
    std::shared_ptr<MesasComandasController> controller_;
    std::vector<Abertura> aberturas_;
    QStringList perguntas_;
    // True lets confirmed steps go through; a test sets it to false to follow the refused path.
    bool confirmar_ = true;
    QString avulso_;
};
