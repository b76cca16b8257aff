/*
 * Puts a delivery widget in a real window, sends it mouse events and records what it would have
 * shown in dialogs. For the length of a test the shared action hooks are replaced by ones that
 * append to string lists and answer at once, so a test can click and then read the lists straight
 * away. Static helpers turn a plain order into an iFood, catalogue or paid one before the store is
 * built from it. The window owns the widget under test and has to go before the hooks and the base
 * fixture do.
 */
#pragma once

// The order card and the detail view over the delivery board's fixture (a
// real database file, local fakes for the cloud and iFood), shown in a
// window and driven by the pointer; their dialogs are recorded.
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_acoes.h"
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_item_widget.h"
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_widget.h"
#include "app/shared/components/slidable/slide_to_reveal_item.h"
#include "tests/delivery_board/board_fixture.h"
#include "tests/support/janela.h"
#include "tests/support/guardado.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

class DeliveryCard : public DeliveryBoard {
public:
    // The present hooks are saved before they are overwritten; in the other order TearDown would
    // put the test's own hooks back, with their pointer to a fixture that is gone.
    void SetUp() override {
        DeliveryBoard::SetUp();
        anteriores_ = DeliveryPedidoAcoesGanchos::atuais();
        DeliveryPedidoAcoesGanchos::atuais() = ganchos();
    }
    // Reverse of SetUp. The window goes first because its cards hold a pointer to the controller
    // and may still call the hooks.
    void TearDown() override {
        janela_.reset();
        DeliveryPedidoAcoesGanchos::atuais() = anteriores_;
        DeliveryBoard::TearDown();
    }

    DeliveryPedidoAcoesGanchos ganchos() {
        DeliveryPedidoAcoesGanchos g;
        // Runs the work inside the call instead of showing progress, so its effects are in place
        // when the click returns.
        g.verificando = [this](QWidget *, const QString &t, const std::function<void()> &w) {
            progresso << t;
            w();
        };
        g.erro = [this](QWidget *, const QString &m) { erros << m; };
        g.aviso = [this](QWidget *, const QString &m) { avisos << m; };
        g.sucesso = [this](QWidget *, const QString &m) { sucessos << m; };
        // Answers at once with clienteEscolhido; left empty, it stands for a search that ended
        // without a choice.
        g.buscarCliente = [this](QWidget *, std::function<void(std::optional<ClienteDto>)> r) { r(clienteEscolhido); };
        g.helper = [this](const std::shared_ptr<AppController> &) {
            DeliveryPedidoHelperGanchos h;
            h.online = [] { return true; };
            // Records the question and declines it, so whatever depends on a yes does not go on.
            h.confirmar = [this](QWidget *, const std::optional<QString> &, const QString &m, const QString &) {
                confirmacoes << m;
                return false;
            };
            h.erro = [this](QWidget *, const QString &m) { erros << m; };
            h.nfcHabilitada = [] { return true; };
            return h;
        };
        return g;
    }

    // An order of this terminal as the counter keeps it, not stored.
    VendaDto novo(S status, EnumDeliveryTipoEntrega tipo = EnumDeliveryTipoEntrega::entregaNoEndereco) {
        // Placed 300 seconds before agora_, which is five minutes on the fixture's clock.
        VendaDto v = pedido(status, agora_.addSecs(-300), tipo);
        // The order belongs to this terminal by default; a test that wants a foreign one
        // overwrites the id afterwards.
        v.idDispositivo = BaseDtoFields::currentDeviceId();
        v.codigoDispositivo = 2;
        v.codigoVenda = 157;
        return v;
    }
    // Replaces the whole iFood block, so changes to single iFood fields must come after this call.
    // The order must already have its delivery data.
    static void iFood(VendaDto &v, std::optional<bool> solicitou = std::nullopt) {
        v.delivery->iFood = VendaDeliveryIFood{};
        v.delivery->iFood->id = QStringLiteral("if-1");
        v.delivery->iFood->codigo = QStringLiteral("4821");
        v.delivery->iFood->consumidorSolicitouCancelamento = solicitou;
    }
    static void catalogo(VendaDto &v) {
        v.delivery->idCatalogoOnline = QStringLiteral("cat-9");
        v.delivery->codigoCatalogoOnline = QStringLiteral("77");
    }
    // One pix payment of the full total, with valorPago set to match, so the order has nothing
    // left to pay.
    static void pago(VendaDto &v) {
        v.pagamento.formasPagamento = {forma(EnumFormaPagamento::pix, v.valorTotal)};
        v.valorPago = v.valorTotal;
    }

    // A window holding w, laid out and shown.
    QWidget *mostrar(QWidget *w, QSize tamanho) {
        // A second call destroys the earlier window and the widgets in it, so raw pointers to
        // those are dead from here on.
        janela_ = std::make_unique<QWidget>();
        auto *l = new QVBoxLayout(janela_.get());
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(w);
        // The stretch takes the spare height, so w stays at the top instead of being pulled to
        // fill the window.
        l->addStretch(1);
        janela_->resize(tamanho);
        janela_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(janela_.get()));
        QApplication::processEvents();
        return janela_.get();
    }

    // A sideways drag across the widget, as a finger would slide it.
    static void arrastar(QWidget *w, int dx) {
        QWidget *topo = w->window();
        QWindow *janela = topo->windowHandle();
        // The events go to the native window, so the widget's centre is converted to window
        // coordinates first. The window must have been shown, or there is no handle to send to.
        const QPoint a = w->mapTo(topo, QPoint(w->width() / 2, w->height() / 2));
        QTest::mousePress(janela, Qt::LeftButton, {}, a);
        // Ten small moves, since one jump would not look like a drag: dx 200 gives offsets 20, 40
        // and so on up to 200.
        for (int i = 1; i <= 10; ++i) QTest::mouseMove(janela, a + QPoint(dx * i / 10, 0), 5);
        QTest::mouseRelease(janela, Qt::LeftButton, {}, a + QPoint(dx, 0), 5);
        // Leaves time for the slide to settle before the caller reads which side is open.
        QTest::qWait(300);
    }

    // The labels of the pane the drag opened (empty when none opened).
    static QStringList painel(Guardado<DeliveryPedidoItemWidget> card, int dx) {
        // A positive dx opens the start side, a negative one the end side. The card is closed
        // again at the end, so that the next drag starts from a closed card.
        arrastar(card, dx);
        QStringList r;
        if (card->deslizante()->ladoAberto() == SlideToRevealItem::Lado::nenhum) return r;
        for (auto *b : card->deslizante()->botoes()) r << b->text();
        card->deslizante()->close(false);
        return r;
    }

    static QPushButton *botao(QWidget *raiz, const QString &texto) {
        // Hidden buttons with the same text are passed over. The result is null when no visible
        // button matches, so callers check it before clicking.
        for (auto *b : raiz->findChildren<QPushButton *>())
            if (b->text() == texto && b->isVisible()) return b;
        return nullptr;
    }

    static QString foto(Guardado<QWidget> w, const QString &nome) {
        QApplication::processEvents();
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        const QString caminho = dir + QLatin1Char('/') + nome + QStringLiteral(".png");
        // Writes a PNG beside the test binary, replacing one of the same name.
        w->grab().save(caminho);
        return caminho;
    }

    std::optional<ClienteDto> clienteEscolhido;
    QStringList progresso, erros, avisos, sucessos, confirmacoes;
    std::unique_ptr<QWidget> janela_;

private:
    DeliveryPedidoAcoesGanchos anteriores_;
};
