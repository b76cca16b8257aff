#include "app/modules/nota_fiscal_pendente/components/nota_fiscal_pendente_widgets.h"

#include "app/shared/components/widgets/tap_filter.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/exceptions/shared_exceptions.h"
#include "platform/modular/modular.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kVerde = QStringLiteral("#2e7d32");
const QString kErro = QStringLiteral("#d32f2f");

QString textoDe(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception &x) {
        return exceptionText(x);
    } catch (...) {
        return {};
    }
}

// The menu's and the bar's pictures, as glyphs of the icon font.
QIcon iconeDe(QStyle::StandardPixmap p) {
    AppIcon icone = AppIcon::archive;
    switch (p) {
    case QStyle::SP_BrowserReload: icone = AppIcon::unarchive; break;
    case QStyle::SP_FileDialogContentsView: icone = AppIcon::search; break;
    case QStyle::SP_ArrowForward: icone = AppIcon::send; break;
    default: break;
    }
    return app_icons::icon(icone, QColor(0x61, 0x61, 0x61));
}
}  // namespace

namespace nota_renumerada {

QString texto(const NotaFiscalDto &nota, int numeroImpresso) {
    const QString modelo = modeloDescricao(nota.modelo);
    return QString::fromUtf8("A %1 impressa com o número %2 (série %3) foi autorizada com o número %4 e outra chave de acesso, "
                             "porque a SEFAZ já tinha outra nota com o número %2. A DANFE entregue ao cliente não vale: "
                             "imprima a nova e entregue-a no lugar dela.")
        .arg(modelo)
        .arg(numeroImpresso)
        .arg(nota.serie)
        .arg(nota.numero);
}

QString textoAntesDeTransmitir(const NotaFiscalDto &nota, int numeroImpresso) {
    return QString::fromUtf8("A %1 impressa em contingência com o número %2 (série %3) não pode ser autorizada com esse número: a "
                             "SEFAZ já o deu a outra nota. Transmitida de novo, ela recebe outro número e outra chave de "
                             "acesso, e a nova DANFE deve ser entregue ao cliente.")
        .arg(modeloDescricao(nota.modelo))
        .arg(numeroImpresso)
        .arg(nota.serie);
}

void imprimir(QWidget *ctx, const ImprimirDanfe &imprimir, const std::vector<NotaFiscalDto> &notas) {
    if (!imprimir || notas.empty()) return;
    try {
        LoadingDialog::inProgress<bool>(ctx, notas.size() > 1 ? QStringLiteral("Imprimindo DANFEs...") : QStringLiteral("Imprimindo DANFE..."),
                                        [imprimir, notas](LoadingDialogController &) {
                                            for (const auto &n : notas) imprimir(n);
                                            return true;
                                        });
    } catch (const std::exception &e) {
        ErrorDialog::show(ctx, exceptionText(e));
    }
}

}  // namespace nota_renumerada

namespace resultado_transmissao {

void mostrar(QWidget *ctx, bool ok, std::exception_ptr erro, bool varias, const std::vector<NotaFiscalStorePtr> &enviadas,
             const ImprimirDanfe &imprimir) {
    QString texto;
    QString titulo = QStringLiteral("Erro");
    if (erro) {
        texto = QStringLiteral("Ocorreu um erro: ") + textoDe(erro);
    } else if (ok) {
        texto = varias ? QStringLiteral("Notas fiscais transmitidas com sucesso.") : QStringLiteral("Nota fiscal transmitida com sucesso.");
        titulo = QStringLiteral("Sucesso");
    } else {
        texto = varias ? QString::fromUtf8("Algumas notas fiscais apresentaram erro e não foram transmitidas. Por favor, corrija os erros "
                                           "e tente novamente.")
                       : QString::fromUtf8("A nota fiscal apresenta erro e não foi transmitida. Por favor, corrija o erro e tente "
                                           "novamente.");
    }
    std::vector<NotaFiscalDto> notas;
    for (const auto &s : enviadas) {
        const NotaFiscalDto nota = s->notaFiscalDto.value();
        if (s->situacao.value() == EnumSituacaoNotaFiscal::autorizada && s->numeroImpresso.value()) {
            texto += QStringLiteral("\n\n") + nota_renumerada::texto(nota, *s->numeroImpresso.value());
            notas.push_back(nota);
        } else if (s->status.value() == NotaFiscalStore::Status::Erro && s->isOffline.value() && s->numeroJaUsadoNaSefaz()) {
            texto += QStringLiteral("\n\n") + nota_renumerada::textoAntesDeTransmitir(nota, nota.numero);
        }
    }
    if (notas.empty() || !imprimir) {
        ConfirmDialog::ok(ctx, texto, titulo);
        return;
    }
    const QString botao = notas.size() > 1 ? QStringLiteral("IMPRIMIR DANFES") : QStringLiteral("IMPRIMIR DANFE");
    if (ConfirmDialog::confirm(ctx, titulo, texto, botao, QStringLiteral("FECHAR"))) nota_renumerada::imprimir(ctx, imprimir, notas);
}

}  // namespace resultado_transmissao

QMenu *PopupMenuNotaFiscal::build() const {
    auto *menu = new QMenu(host_);
    menu->setObjectName(QStringLiteral("Menu Nota Fiscal"));
    auto store = store_;
    if (store->isArquivada.value())
        menu->addAction(iconeDe(QStyle::SP_BrowserReload), QStringLiteral("Restaurar"), [store] { store->arquivarDesarquivar(); });
    else
        menu->addAction(iconeDe(QStyle::SP_DialogSaveButton), QStringLiteral("Arquivar"), [store] { store->arquivarDesarquivar(); });
    menu->addAction(iconeDe(QStyle::SP_FileDialogContentsView), QStringLiteral("Consultar"), [store] { store->atualizarSituacaoBySefaz(); });
    const PopupMenuNotaFiscal self = *this;
    menu->addAction(iconeDe(QStyle::SP_ArrowForward), QStringLiteral("Transmitir"), [self] { self.transmitir(); });
    return menu;
}

void PopupMenuNotaFiscal::transmitir() const {
    QPointer<QWidget> host(host_);
    const NotaFiscalStorePtr store = store_;
    const ImprimirDanfe imprimir = controller_->imprimirDanfe();
    controller_->transmitirNotaFiscal(store, [host, store, imprimir](bool ok, std::exception_ptr erro) {
        if (host) resultado_transmissao::mostrar(host, ok, erro, false, {store}, imprimir);
    });
}

NotaFiscalPendenteItem::NotaFiscalPendenteItem(NotaFiscalStorePtr store, NotaFiscalPendenteController *controller,
                                               AbrirVerificacaoNcm abrirNcm, QWidget *parent)
    : QWidget(parent), store_(std::move(store)), controller_(controller), abrirNcm_(std::move(abrirNcm)) {
    setObjectName(QStringLiteral("Nota Fiscal Pendente"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 12, 6);
    check_ = new QCheckBox;
    check_->setObjectName(QStringLiteral("Selecionar nota"));
    connect(check_, &QCheckBox::clicked, this, [this](bool v) { store_->setSelecionado(v); });
    row->addWidget(check_);
    auto *textos = new QVBoxLayout;
    textos->setSpacing(2);
    titulo_ = new QLabel;
    QFont f = titulo_->font();
    f.setBold(true);
    titulo_->setFont(f);
    linha1_ = new QLabel;
    linha1_->setStyleSheet(QStringLiteral("color: #616161;"));
    mensagem_ = new QLabel;
    mensagem_->setObjectName(QStringLiteral("Mensagem"));
    auto *linhaTitulo = new QHBoxLayout;
    linhaTitulo->setSpacing(6);
    linhaTitulo->addWidget(titulo_);
    arquivada_ = new QLabel;
    arquivada_->setObjectName(QStringLiteral("Arquivada"));
    arquivada_->setToolTip(QStringLiteral("Arquivada"));
    arquivada_->setPixmap(iconeDe(QStyle::SP_DirClosedIcon).pixmap(16, 16));
    linhaTitulo->addWidget(arquivada_);
    linhaTitulo->addStretch();
    textos->addLayout(linhaTitulo);
    textos->addWidget(linha1_);
    textos->addWidget(mensagem_);
    row->addLayout(textos, 1);
    progresso_ = new ProgressRing(24);
    row->addWidget(progresso_);
    menu_ = new QToolButton;
    menu_->setObjectName(QStringLiteral("Menu"));
    app_icons::setButtonIcon(menu_, AppIcon::moreVert);
    menu_->setAutoRaise(true);
    connect(menu_, &QToolButton::clicked, this, [this] {
        QMenu *m = abrirMenu();
        m->popup(menu_->mapToGlobal(QPoint(0, menu_->height())));
    });
    row->addWidget(menu_);

    auto redraw = [this](auto &&...) { redesenhar(); };
    reacoes_.push_back(observable::react(store_->notaFiscalDto, redraw));
    reacoes_.push_back(observable::react(store_->status, redraw));
    reacoes_.push_back(observable::react(store_->msg, redraw));
    reacoes_.push_back(observable::react(store_->selecionado, redraw));
    redesenhar();
    TapFilter::install(this, [this] { tocar(); });
}

QMenu *NotaFiscalPendenteItem::abrirMenu() {
    QMenu *m = PopupMenuNotaFiscal(store_, controller_, this).build();
    modular::Modular::discardOnClose(m);
    return m;
}

void NotaFiscalPendenteItem::redesenhar() {
    const auto &s = *store_;
    check_->setChecked(s.selecionado.value());
    titulo_->setText(QStringLiteral("Núm/Série: ") + QString::number(s.numero.value()) + QStringLiteral("/") + QString::number(s.serie.value()));
    arquivada_->setVisible(s.isArquivada.value());
    const QDateTime emissao = s.dataHoraEmissao.value();
    const auto situacao = s.situacao.value();
    linha1_->setText((emissao.isValid() ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(emissao.date(), QStringLiteral("dd/MM/yyyy"))
                                        : QString()) +
                     QStringLiteral(" - ") + (situacao ? enumDescricao(*situacao) : QString()));
    const QString msg = s.msgDisplay.value();
    mensagem_->setVisible(!msg.isEmpty());
    mensagem_->setText(msg);
    mensagem_->setStyleSheet(QStringLiteral("color: %1;").arg(s.status.value() == NotaFiscalStore::Status::Ocioso ? kVerde : kErro));
    const bool executando = s.executandoAcao.value();
    progresso_->setVisible(executando);
    menu_->setVisible(!executando);
}

void NotaFiscalPendenteItem::tocar() {
    if (store_->status.value() != NotaFiscalStore::Status::Erro) return;
    const QString texto = store_->exceptionText();
    if (!store_->exceptionIs<NcmXmlException>()) {
        ErrorDialog::show(this, texto);
        return;
    }
    bool verificar = false;
    ErrorDialog *dialog = nullptr;
    ErrorDialog d(texto, std::nullopt,
                  DialogAction::text(QString::fromUtf8("VERIFICAÇÃO DE NCM"),
                                     [&dialog, &verificar] {
                                         verificar = true;
                                         dialog->closeWith(true);
                                     },
                                     QStringLiteral("VERIFICAÇÃO DE NCM")),
                  DefaultDialog::hostFor(this));
    dialog = &d;
    DefaultDialog::runModal(&d);
    if (verificar && abrirNcm_) abrirNcm_();
}

NotasFiscaisSelecionadasOpcoesWidget::NotasFiscaisSelecionadasOpcoesWidget(NotaFiscalPendenteController *controller, QWidget *parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("Itens selecionados"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(16, 8, 16, 12);
    auto *alca = new QWidget;
    alca->setFixedSize(40, 4);
    alca->setStyleSheet(QStringLiteral("background: #bdbdbd; border-radius: 2px;"));
    col->addWidget(alca, 0, Qt::AlignHCenter);
    auto *titulo = new QLabel(QStringLiteral("Itens selecionados"));
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    col->addWidget(titulo, 0, Qt::AlignHCenter);
    auto *botoes = new QHBoxLayout;
    auto botao = [&](const QString &texto, QStyle::StandardPixmap icone) {
        auto *b = new QPushButton(iconeDe(icone), texto);
        b->setObjectName(texto);
        b->setFlat(true);
        botoes->addWidget(b);
        return b;
    };
    arquivar_ = botao(QStringLiteral("Arquivar"), QStyle::SP_DialogSaveButton);
    consultar_ = botao(QStringLiteral("Consultar"), QStyle::SP_FileDialogContentsView);
    transmitir_ = botao(QStringLiteral("Transmitir"), QStyle::SP_ArrowForward);
    col->addLayout(botoes);
    connect(arquivar_, &QPushButton::clicked, this, [this] { controller_->arquivarDesarquivarNotasSelecionadas(); });
    connect(consultar_, &QPushButton::clicked, this, [this] { controller_->consultarNotasSelecionadas(); });
    connect(transmitir_, &QPushButton::clicked, this, [this] {
        QPointer<QWidget> self(this);
        // The notes this transmission sends, as the controller picks them.
        std::vector<NotaFiscalStorePtr> enviadas;
        for (const auto &s : controller_->notasFiscaisOfflines.value())
            if (s->selecionado.value() && s->situacao.value() == EnumSituacaoNotaFiscal::naoEnviada) enviadas.push_back(s);
        const ImprimirDanfe imprimir = controller_->imprimirDanfe();
        controller_->transmitirNotasSelecionadas([self, enviadas, imprimir](bool ok, std::exception_ptr erro) {
            if (self) resultado_transmissao::mostrar(self, ok, erro, true, enviadas, imprimir);
        });
    });
    atualizar();
}

void NotasFiscaisSelecionadasOpcoesWidget::atualizar() {
    const bool naoArquivadas = controller_->temItensNaoArquivadosSelecionados();
    const bool arquivadas = controller_->temItensArquivadosSelecionados.value();
    arquivar_->setText(naoArquivadas ? QStringLiteral("Arquivar") : QStringLiteral("Restaurar"));
    arquivar_->setIcon(iconeDe(naoArquivadas ? QStyle::SP_DialogSaveButton : QStyle::SP_BrowserReload));
    arquivar_->setEnabled(!(naoArquivadas && arquivadas));
}

void NotasFiscaisSelecionadasOpcoesWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const QRectF r = rect().adjusted(0, 0, 0, 16);
    path.addRoundedRect(r, 16, 16);
    p.fillPath(path, QColor(QStringLiteral("#f5f5f5")));
    p.setPen(QColor(QStringLiteral("#e0e0e0")));
    p.drawPath(path);
}
