/*
 * Lists the devices held by the controller and passes the clicked one on to it, which leads to
 * that device's totals. The constructor builds the widgets and subscribes to the device list;
 * loading waits for the first show. From then on each change of the list rebuilds the rows from
 * scratch, and each row carries the id and name its click needs.
 */
#include "app/modules/pdv/submodules/fechamento_caixa/pages/fechamento_caixa_busca_page.h"

#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/exceptions/app_exception.h"

#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QVBoxLayout>

FechamentoCaixaBuscaPage::FechamentoCaixaBuscaPage(std::shared_ptr<FechamentoCaixaBuscaController> controller, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    controller_->servirPagina(this);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(new AppBarWidget(QStringLiteral("Totais em caixa")));
    stack_ = new QStackedWidget;
    // Index 0 is the note and index 1 the list; redesenhar switches by these positions, so the
    // order of the addWidget calls matters.
    stack_->addWidget(new NenhumRegistroWidget(QStringLiteral("Nenhum registro encontrado.")));
    auto *comLista = new QWidget;
    auto *l = new QVBoxLayout(comLista);
    l->addWidget(new QLabel(QStringLiteral("Selecione um dispositivo")));
    lista_ = new QListWidget;
    lista_->setObjectName(QStringLiteral("Lista de Dispositivos"));
    lista_->setStyleSheet(QStringLiteral("QListWidget::item { padding: 12px; border-bottom: 1px solid #e0e0e0; }"));
    l->addWidget(lista_, 1);
    stack_->addWidget(comLista);
    root->addWidget(stack_, 1);
    connect(lista_, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        try {
            controller_->totaisEmCaixa(item->data(Qt::UserRole).toString(), item->data(Qt::UserRole + 1).toString());
        } catch (const std::exception &e) {
            ErrorDialog::show(this, exceptionText(e));
        }
    });
    // The notifier reports changes from now on, hence the direct call for the first drawing. The
    // handle is kept because destroying it ends the subscription.
    notifier_ = controller_->dispositivos.addNotifier([this] { redesenhar(); });
    redesenhar();
}

void FechamentoCaixaBuscaPage::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    // Queued so that the show event completes before loading starts. The flag is set at once, so a
    // second show before the queued call runs does not load again.
    if (!iniciado_) QMetaObject::invokeMethod(this, [this] { iniciar(); }, Qt::QueuedConnection);
    iniciado_ = true;
}

void FechamentoCaixaBuscaPage::iniciar() {
    iniciado_ = true;
    try {
        controller_->load();
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}

void FechamentoCaixaBuscaPage::redesenhar() {
    lista_->clear();
    const QString meu = controller_->idDispositivoAtual();
    for (const auto &d : controller_->dispositivos.value()) {
        // For a name "Loja" the own device shows "Loja  (Meu Dispositivo)", and another shows
        // "Loja" once trimmed() drops the two spaces. A device without a name gets an empty row,
        // or just the mark.
        QString texto = d.nome.value_or(QString()) + QStringLiteral("  ");
        if (d.idDispositivo == meu) texto += QStringLiteral("(Meu Dispositivo)");
        auto *item = new QListWidgetItem(texto.trimmed(), lista_);
        item->setData(Qt::UserRole, d.idDispositivo);
        // The plain name without the own-device mark, which is what the click handler passes on.
        item->setData(Qt::UserRole + 1, d.nome.value_or(QString()));
        item->setData(Qt::AccessibleDescriptionRole, QStringLiteral("List Tile dispositivo"));
    }
    stack_->setCurrentIndex(controller_->dispositivos.value().isEmpty() ? 0 : 1);
}
