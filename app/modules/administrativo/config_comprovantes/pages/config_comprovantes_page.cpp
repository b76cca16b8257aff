#include "app/modules/administrativo/config_comprovantes/pages/config_comprovantes_page.h"

#include "app/modules/administrativo/config_comprovantes/components/switch_linha_widget.h"
#include "app/shared/routing/pagina_com_controlador.h"

#include <QCheckBox>
#include <QFrame>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
struct Row {
    QString titulo;
    QString subtitulo;
    QProperty<bool> ConfigComprovantesStore::*flag;
};
using S = ConfigComprovantesStore;

QFrame *cartao() {
    auto *c = new QFrame;
    c->setObjectName(QStringLiteral("card"));
    c->setFrameShape(QFrame::StyledPanel);
    return c;
}
}  // namespace

ConfigComprovantesPage::ConfigComprovantesPage(std::shared_ptr<ConfigComprovantesController> controller, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    const QList<Row> comprovantes{
        {QStringLiteral("Cancelamento"), QStringLiteral("Impresso ao excluir uma negociação, sangria ou suprimento"),
         &S::habilitadoCancelamento},
        {QStringLiteral("Carnê de pagamento"), {}, &S::habilitadoCarnePagamento},
        {QStringLiteral("Fechamento de caixa"), {}, &S::habilitadoFechamentoCaixa},
        {QStringLiteral("NFC-e"), {}, &S::habilitadoNFCe},
        {QStringLiteral("Número de atendimento"), QStringLiteral("Configure o próximo número no menu do Caixa"),
         &S::habilitadoNumeroAtendimento},
        {QStringLiteral("Pedido de atendimento"),
         QStringLiteral("Imprime os itens do pedidos ao realizar um Delivery ou Mesas/Comandas."),
         &S::habilitadoPedidoAtendimento},
        {QStringLiteral("Pix"), {}, &S::habilitadoPix},
        {QStringLiteral("Recebimento de crediário"), {}, &S::habilitadoRecebimento},
        {QStringLiteral("Sangria"), {}, &S::habilitadoSangria},
        {QStringLiteral("Suprimento"), {}, &S::habilitadoSuprimento},
        {QStringLiteral("Ticket"), QStringLiteral("Imprime um ticket para cada produto após a venda"), &S::habilitadoTicket},
        {QStringLiteral("Transação POS"), QStringLiteral("Impresso ao efetuar pagamentos no POS"), &S::habilitadoTransacaoPOS},
        {QStringLiteral("Venda"), {}, &S::habilitadoVenda},
    };
    const QList<Row> configuracoes{
        {QStringLiteral("Logomarca"), QStringLiteral("Imprime a logomarca configurada nos dados da empresa nos comprovantes"),
         &S::habilitadoLogoEmpresa},
    };
    auto montar = [this](const QString &titulo, const QString &descricao, const QList<Row> &rows) {
        auto *c = cartao();
        auto *col = new QVBoxLayout(c);
        col->addWidget(tituloCartao(titulo, descricao));
        for (const Row &r : rows) {
            auto *linha = new SwitchLinhaWidget(r.titulo, r.subtitulo);
            const auto flag = r.flag;
            connect(linha->chave(), &QCheckBox::toggled, this, [this, flag](bool v) {
                (controller_->config.get()->*flag) = v;
                controller_->formChanged = true;
            });
            linhas_.push_back({linha->chave(), flag});
            col->addWidget(linha);
        }
        return c;
    };
    QWidget *primeiro = montar(QStringLiteral("Comprovantes"),
                               QStringLiteral("Os comprovantes habilitados serão impressos automaticamente."), comprovantes);
    QWidget *segundo = montar(QStringLiteral("Configurações"), {}, configuracoes);
    mostrarStore();

    ScaffoldForm::Options so;
    so.onSave = [this] {
        controller_->save();
        controller_->formChanged = false;
        modular::Modular::popPage(this);
    };
    scaffold_ = new ScaffoldForm(QStringLiteral("Comprovantes"), controller_.get(), {primeiro, segundo}, so, this);
    // The rows follow the store the load put in place, before the form shows.
    carregado_ = controller_->isLoading().addNotifier([this] {
        if (!controller_->isLoading().value()) mostrarStore();
    });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold_);
}

void ConfigComprovantesPage::mostrarStore() {
    for (const Linha &l : linhas_) {
        const QSignalBlocker bloqueio(l.chave);
        l.chave->setChecked((controller_->config.get()->*l.flag).value());
    }
}

QCheckBox *ConfigComprovantesPage::chave(const QString &titulo) const {
    for (const Linha &l : linhas_)
        if (l.chave->objectName() == titulo) return l.chave;
    return nullptr;
}
