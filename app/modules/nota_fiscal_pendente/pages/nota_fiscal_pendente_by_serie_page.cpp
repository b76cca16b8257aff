/*
 * Shows the notices about fiscal numbers the authority already held and, below them, one tappable
 * row per series with pending notes. The controller owns the data; its observables drive
 * redesenhar(), which clears the whole list and builds it again, so rows and cards are not updated
 * in place. Taps go back to the controller: a row calls tratarSerie(), a card asks for
 * confirmation and then calls marcarResolvido(). Errors from both end in an error dialog. Object
 * names matter here, as linhas() and avisos() find their widgets by them.
 */
#include "app/modules/nota_fiscal_pendente/pages/nota_fiscal_pendente_by_serie_page.h"

#include "app/modules/nota_fiscal/services/numeros_usados_aviso.h"
#include "app/modules/nota_fiscal_pendente/components/nota_fiscal_pendente_widgets.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/dialog_action.h"

#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/components/widgets/tap_filter.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/exceptions/app_exception.h"

#include <QFrame>
#include <QLabel>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
class LinhaSerie : public QWidget {
public:
    LinhaSerie(const NotaFiscalSerieDto &s, std::function<void()> onTap) : onTap_(std::move(onTap)) {
        // linhas() recognises a row by this "Serie " prefix, so the two must change together.
        setObjectName(QStringLiteral("Serie ") + QString::number(s.serie));
        setCursor(Qt::PointingHandCursor);
        auto *col = new QVBoxLayout(this);
        col->setContentsMargins(16, 10, 16, 10);
        auto *titulo = new QLabel(QString::fromUtf8("Série ") + QString::number(s.serie));
        QFont f = titulo->font();
        f.setBold(true);
        titulo->setFont(f);
        // A count below 2 takes the singular: 1 gives "1 nota fiscal pendente", 2 gives "2 notas
        // fiscais pendentes".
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
// Lists each access key once, in order of first appearance, and skips records without a key. Keys
// A, A, B give the plural line ending in "A, B"; no key at all gives an empty string, so callers
// can append the result unconditionally.
QString chavesNomeadas(const std::vector<NotaFiscalNumeroUsadoDto> &registros) {
    QStringList chaves;
    for (const auto &r : registros)
        if (r.chaveAcessoSefaz && !chaves.contains(*r.chaveAcessoSefaz)) chaves << *r.chaveAcessoSefaz;
    if (chaves.isEmpty()) return {};
    return (chaves.size() > 1 ? QString::fromUtf8("\nChaves de acesso das notas que a SEFAZ tem: ")
                              : QString::fromUtf8("\nChave de acesso da nota que a SEFAZ tem: ")) +
           chaves.join(QStringLiteral(", "));
}

// What one notice says.
QString textoAviso(const AvisoNumerosUsados &a) {
    // Three cases: without a note only the records are described; an authorized note with a
    // numeroImpresso() gets the renumbering text; any other note gets the text for before
    // transmission, which takes the number of the first record and so needs registros not to be
    // empty.
    if (!a.nota) return numeros_usados_texto::descrever(a.registros);
    if (const auto impresso = a.numeroImpresso(); impresso && a.nota->situacao == EnumSituacaoNotaFiscal::autorizada)
        return nota_renumerada::texto(*a.nota, *impresso) + chavesNomeadas(a.registros);
    return nota_renumerada::textoAntesDeTransmitir(*a.nota, a.registros.front().numero) + chavesNomeadas(a.registros);
}

// One notice: its text, "IMPRIMIR DANFE" for a note that went out under a
// new number, and "RESOLVIDO".
class CartaoAviso : public QFrame {
public:
    CartaoAviso(const AvisoNumerosUsados &a, std::function<void()> resolver, std::function<void()> imprimir) {
        setObjectName(QStringLiteral("AvisoNumerosUsados"));
        // The id selector keeps the border and background off the child widgets. It works only
        // while it matches the object name, which avisos() also searches for.
        setStyleSheet(QStringLiteral("QFrame#AvisoNumerosUsados { background: #fff8e1; border: 1px solid #ffe082; border-radius: 8px; }"));
        auto *col = new QVBoxLayout(this);
        col->setContentsMargins(12, 10, 12, 10);
        auto *texto = new QLabel(textoAviso(a));
        texto->setObjectName(QStringLiteral("Texto"));
        texto->setWordWrap(true);
        texto->setTextInteractionFlags(Qt::TextSelectableByMouse);
        col->addWidget(texto);
        auto *botoes = new QHBoxLayout;
        botoes->addStretch();
        if (imprimir) {
            auto *b = new TextButton(QStringLiteral("IMPRIMIR DANFE"), std::move(imprimir));
            b->setObjectName(QStringLiteral("Imprimir DANFE"));
            botoes->addWidget(b);
        }
        auto *r = new TextButton(QStringLiteral("RESOLVIDO"), std::move(resolver));
        r->setObjectName(QStringLiteral("Resolvido"));
        botoes->addWidget(r);
        col->addLayout(botoes);
    }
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
    // Parented to the page but in no layout, so it can cover the whole content; its geometry has
    // to be set by hand.
    carregando_ = new LoadWidget(false, QString(), false, this);
    carregando_->hide();
    // The reactions come after the widgets are built, because redesenhar() touches them, and
    // before carregarSeries(), so that changes made by the load are seen.
    reacoes_.push_back(observable::react(controller_->notaFiscalSeries, [this](auto &&) { redesenhar(); }));
    reacoes_.push_back(observable::react(controller_->isLoading, [this](bool) { redesenhar(); }));
    reacoes_.push_back(observable::react(controller_->avisos, [this](auto &&) { redesenhar(); }));
    redesenhar();
    controller_->carregarSeries();
}

QList<QWidget *> NotaFiscalPendenteBySeriePage::avisos() const {
    QList<QWidget *> r;
    // A recursive search, since the cards sit inside the "Numeros usados" section and not directly
    // in the list host.
    for (auto *w : scroll_->widget()->findChildren<QWidget *>(QStringLiteral("AvisoNumerosUsados"))) r << w;
    return r;
}

void NotaFiscalPendenteBySeriePage::resolver(const AvisoNumerosUsados &aviso) {
    if (!ConfirmDialog::confirm(this, QStringLiteral("Números já usados na SEFAZ"),
                                QString::fromUtf8("Marcar este aviso como resolvido? Ele deixa de aparecer aqui e nos alertas."),
                                QStringLiteral("RESOLVIDO"), QStringLiteral("CANCELAR")))
        return;
    // The page may be closed before the answer comes; the guarded pointer is then null and the
    // callback does nothing. Success needs no code here, as the list is redrawn when the
    // controller's avisos change.
    QPointer<NotaFiscalPendenteBySeriePage> self(this);
    controller_->marcarResolvido(aviso, [self](std::exception_ptr e) {
        if (!self || !e) return;
        try {
            std::rethrow_exception(e);
        } catch (const std::exception &x) {
            ErrorDialog::show(self, exceptionText(x));
        }
    });
}

QList<QWidget *> NotaFiscalPendenteBySeriePage::linhas() const {
    QList<QWidget *> r;
    // Direct children only: rows are placed straight in the host, beside the separators and the
    // notice section, which the name test drops.
    for (auto *w : scroll_->widget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (w->objectName().startsWith(QStringLiteral("Serie "))) r << w;
    return r;
}

void NotaFiscalPendenteBySeriePage::redesenhar() {
    limparLista(lista_);
    const auto avisos = controller_->avisos.value();
    if (!avisos.empty()) {
        auto *secao = new QWidget;
        secao->setObjectName(QStringLiteral("Numeros usados"));
        auto *col = new QVBoxLayout(secao);
        col->setContentsMargins(16, 12, 16, 12);
        auto *titulo = new QLabel(QString::fromUtf8("Números já usados na SEFAZ"));
        QFont f = titulo->font();
        f.setBold(true);
        titulo->setFont(f);
        col->addWidget(titulo);
        auto *explicacao = new QLabel(QString::fromUtf8(
            "A emissão passou adiante destes números, que a SEFAZ já tinha: notas emitidas a partir de outra cópia dos dados "
            "(como um backup restaurado depois delas), que não estão neste computador, ou números inutilizados que ele não "
            "conhece. Confira-os com a contabilidade e marque cada aviso como resolvido."));
        explicacao->setWordWrap(true);
        explicacao->setStyleSheet(QStringLiteral("color: #616161;"));
        col->addWidget(explicacao);
        for (const auto &a : avisos) {
            std::function<void()> imprimir;
            const ImprimirDanfe &danfe = controller_->imprimirDanfe();
            // The same test that selects the renumbering text in textoAviso(), plus a bound
            // printer. The lambda copies both the print function and the note, so the button does
            // not depend on the loop's data.
            if (danfe && a.nota && a.numeroImpresso() && a.nota->situacao == EnumSituacaoNotaFiscal::autorizada)
                imprimir = [this, danfe, nota = *a.nota] { nota_renumerada::imprimir(this, danfe, {nota}); };
            col->addWidget(new CartaoAviso(a, [this, a] { resolver(a); }, std::move(imprimir)));
        }
        lista_->addWidget(secao);
    }
    bool primeiro = true;
    for (const auto &s : controller_->notaFiscalSeries.value()) {
        // Separators go between rows only: three series get two lines.
        if (!primeiro) {
            auto *d = new QFrame;
            d->setFrameShape(QFrame::HLine);
            d->setStyleSheet(QStringLiteral("color: #e0e0e0;"));
            lista_->addWidget(d);
        }
        primeiro = false;
        const int serie = s.serie;
        lista_->addWidget(new LinhaSerie(s, [this, serie] {
            // Errors thrown during the tap itself end in a dialog here, as Qt does not support
            // exceptions leaving an event handler.
            try {
                controller_->tratarSerie(serie);
            } catch (const std::exception &e) {
                ErrorDialog::show(this, exceptionText(e));
            }
        }));
    }
    // Takes up the spare height, so that a few rows stay at the top.
    lista_->addStretch();
    const bool carregando = controller_->isLoading.value();
    // The empty message waits for the load to finish. nenhumRegistroEncontrado has no reaction of
    // its own on this page; it is read when one of the three observed values changes.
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
