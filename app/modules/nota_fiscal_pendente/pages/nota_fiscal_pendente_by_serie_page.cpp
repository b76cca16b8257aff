#include "app/modules/nota_fiscal_pendente/pages/nota_fiscal_pendente_by_serie_page.h"

#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/components/widgets/tap_filter.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/exceptions/app_exception.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
class LinhaSerie : public QWidget {
public:
    LinhaSerie(const NotaFiscalSerieDto &s, std::function<void()> onTap) : onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("Serie ") + QString::number(s.serie));
        setCursor(Qt::PointingHandCursor);
        auto *col = new QVBoxLayout(this);
        col->setContentsMargins(16, 10, 16, 10);
        auto *titulo = new QLabel(QString::fromUtf8("Série ") + QString::number(s.serie));
        QFont f = titulo->font();
        f.setBold(true);
        titulo->setFont(f);
        auto *qtd = new QLabel(QString::number(s.quantidade) +
                               (s.quantidade < 2 ? QStringLiteral(" nota fiscal pendente") : QStringLiteral(" notas fiscais pendentes")));
        qtd->setObjectName(QStringLiteral("Quantidade"));
        qtd->setStyleSheet(QStringLiteral("color: #616161;"));
        col->addWidget(titulo);
        col->addWidget(qtd);
        TapFilter::install(this, [this] {
            if (onTap_) onTap_();
        });
    }

private:
    std::function<void()> onTap_;
};
}  // namespace

NotaFiscalPendenteBySeriePage::NotaFiscalPendenteBySeriePage(std::shared_ptr<NotaFiscalPendenteBySerieController> controller,
                                                             QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    setObjectName(QString::fromUtf8("Séries"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(new AppBarWidget(QString::fromUtf8("Séries")));
    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    auto *host = new QWidget;
    lista_ = new QVBoxLayout(host);
    lista_->setContentsMargins(0, 0, 0, 0);
    lista_->setSpacing(0);
    scroll_->setWidget(host);
    root->addWidget(scroll_, 1);
    vazio_ = new NenhumRegistroWidget(QStringLiteral("Nenhum registro encontrado."));
    root->addWidget(vazio_, 1);
    carregando_ = new LoadWidget(false, QString(), false, this);
    carregando_->hide();
    reacoes_.push_back(observable::react(controller_->notaFiscalSeries, [this](auto &&) { redesenhar(); }));
    reacoes_.push_back(observable::react(controller_->isLoading, [this](bool) { redesenhar(); }));
    redesenhar();
    controller_->carregarSeries();
}

QList<QWidget *> NotaFiscalPendenteBySeriePage::linhas() const {
    QList<QWidget *> r;
    for (auto *w : scroll_->widget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (w->objectName().startsWith(QStringLiteral("Serie "))) r << w;
    return r;
}

void NotaFiscalPendenteBySeriePage::redesenhar() {
    limparLista(lista_);
    bool primeiro = true;
    for (const auto &s : controller_->notaFiscalSeries.value()) {
        if (!primeiro) {
            auto *d = new QFrame;
            d->setFrameShape(QFrame::HLine);
            d->setStyleSheet(QStringLiteral("color: #e0e0e0;"));
            lista_->addWidget(d);
        }
        primeiro = false;
        const int serie = s.serie;
        lista_->addWidget(new LinhaSerie(s, [this, serie] {
            try {
                controller_->tratarSerie(serie);
            } catch (const std::exception &e) {
                ErrorDialog::show(this, exceptionText(e));
            }
        }));
    }
    lista_->addStretch();
    const bool carregando = controller_->isLoading.value();
    const bool vazio = !carregando && controller_->nenhumRegistroEncontrado.value();
    scroll_->setVisible(!vazio);
    vazio_->setVisible(vazio);
    carregando_->setLoading(carregando);
    carregando_->setVisible(carregando);
    carregando_->setGeometry(rect());
    if (carregando) carregando_->raise();
}

void NotaFiscalPendenteBySeriePage::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    carregando_->setGeometry(rect());
}
