#include "app/modules/administrativo/operadores/submodules/log_autenticacao/log_autenticacao_page.h"

#include "app/shared/components/layout/painel_lateral.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/app_controller.h"
#include "app/modules/administrativo/base_centralizada/services/i_dispositivo_cliente_service.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/components/widgets/tap_filter.h"
#include "platform/modular/modular.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

void LogAutenticacaoController::load(FiltroLogAutenticacao filtro) {
    filtro.mostrarTentativasNegadas = mostrarTentativasNegadas;
    std::vector<RegistroAutenticacaoDto> lidos = service_->getRegistros(filtro);
    // Newest first; a row without creation time last.
    std::stable_sort(lidos.begin(), lidos.end(), [](const auto &a, const auto &b) {
        if (!a.base.dataHoraCriado) return false;
        if (!b.base.dataHoraCriado) return true;
        return *a.base.dataHoraCriado > *b.base.dataHoraCriado;
    });
    logs = std::move(lidos);
}

LogAutenticacaoPage::LogAutenticacaoPage(std::shared_ptr<LogAutenticacaoController> controller, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("logAutenticacaoPage"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    botaoFiltro_ = new QToolButton;
    botaoFiltro_->setObjectName(QStringLiteral("btn filtro"));
    botaoFiltro_->setText(QStringLiteral("Filtro"));
    botaoFiltro_->setToolTip(QStringLiteral("Filtro"));
    connect(botaoFiltro_, &QToolButton::clicked, this, [this] { abrirFiltro(); });
    col->addWidget(new AppBarWidget(QStringLiteral("Registro de autorizações"), {botaoFiltro_}));
    auto *linha = new QHBoxLayout;
    col->addLayout(linha, 1);

    corpo_ = new QStackedWidget;
    corpo_->addWidget(new NenhumRegistroWidget(QStringLiteral("Nenhum registro encontrado.")));
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    lista_ = new QWidget;
    listaLayout_ = new QVBoxLayout(lista_);
    scroll->setWidget(lista_);
    corpo_->addWidget(scroll);
    linha->addWidget(corpo_, 1);

    // The filter stands at the right; the period starts as today.
    auto *filtro = new QWidget;
    filtro_ = filtro;
    filtro->setObjectName(QStringLiteral("menuFiltroLogAutenticacao"));
    filtro->setFixedWidth(300);
    auto *f = new QVBoxLayout(filtro);
    const QDate hoje = QDate::currentDate();
    inicio_ = new QDateTimeEdit(QDateTime(hoje, QTime(0, 0)));
    fim_ = new QDateTimeEdit(QDateTime(hoje, QTime(23, 59, 59)));
    for (QDateTimeEdit *e : {inicio_, fim_}) {
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
        e->setCalendarPopup(true);
    }
    f->addWidget(new QLabel(QStringLiteral("Início")));
    f->addWidget(inicio_);
    f->addWidget(new QLabel(QStringLiteral("Fim")));
    f->addWidget(fim_);
    f->addWidget(new OperadorBuscaWidget(operador_, QStringLiteral("Operador")));
    f->addWidget(new OperadorBuscaWidget(autorizador_, QStringLiteral("Autorizador")));
    // Shown only while cloud sync is on and the company has more than one device.
    auto app = modular::Modular::tryGet<AppController>();
    auto dispositivos = modular::Modular::tryGet<IDispositivoClienteService>();
    if (app && dispositivos) {
        dispositivo_ = std::make_unique<DispositivoBuscaWidgetController>(app, dispositivos);
        f->addWidget(new DispositivoBuscaWidget(*dispositivo_));
    }
    // The panel is narrow: the text wraps beside the box (a box's own text is cut).
    auto *linhaNegadas = new QWidget;
    linhaNegadas->setObjectName(QStringLiteral("linha negadas"));
    auto *ln = new QHBoxLayout(linhaNegadas);
    ln->setContentsMargins(0, 0, 0, 0);
    negadas_ = new QCheckBox;
    negadas_->setObjectName(QStringLiteral("mostrar negadas"));
    connect(negadas_, &QCheckBox::toggled, this, [this](bool v) { controller_->mostrarTentativasNegadas = v; });
    ln->addWidget(negadas_, 0, Qt::AlignTop);
    auto *textoNegadas = new QLabel(QStringLiteral("Mostrar tentativas de autorização negadas"));
    textoNegadas->setObjectName(QStringLiteral("texto negadas"));
    textoNegadas->setWordWrap(true);
    textoNegadas->setBuddy(negadas_);
    TapFilter::install(textoNegadas, [this] { negadas_->toggle(); });
    ln->addWidget(textoNegadas, 1);
    f->addWidget(linhaNegadas);
    auto *filtrarBtn = new QPushButton(QStringLiteral("Filtrar"));
    filtrarBtn->setObjectName(QStringLiteral("filtrar"));
    connect(filtrarBtn, &QPushButton::clicked, this, [this] { filtrar(); });
    f->addWidget(filtrarBtn);
    f->addStretch();
    linha->addWidget(filtro);
    painel_lateral::fecharAoVoltar(
        filtro,
        [this] {
            gavetaAberta_ = false;
            ajustarLayout();
        },
        [this] { return retrato() && gavetaAberta_; });
    ajustarLayout();
    // Portrait: the drawer opens at the next turn of the event loop.
    QTimer::singleShot(0, this, [this] {
        if (retrato()) abrirFiltro();
    });
}

void LogAutenticacaoPage::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    ajustarLayout();
}

void LogAutenticacaoPage::ajustarLayout() {
    botaoFiltro_->setVisible(retrato());
    filtro_->setVisible(!retrato() || gavetaAberta_);
}

void LogAutenticacaoPage::abrirFiltro() {
    if (!retrato()) return;
    gavetaAberta_ = true;
    ajustarLayout();
}

void LogAutenticacaoPage::filtrar() {
    FiltroLogAutenticacao f;
    f.inicio = inicio_->dateTime();
    f.fim = fim_->dateTime();
    if (const auto o = operador_.operador.value()) f.idOperador = o->fields.id;
    if (const auto a = autorizador_.operador.value()) f.idAutorizador = a->fields.id;
    if (dispositivo_)
        if (const auto d = dispositivo_->dispositivo.value()) f.idDispositivo = d->idDispositivo;
    try {
        controller_->load(f);
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
        return;
    }
    // The drawer closes once the filter is applied.
    gavetaAberta_ = false;
    ajustarLayout();
    mostrar();
}

void LogAutenticacaoPage::mostrar() {
    limparLista(listaLayout_);
    for (const auto &r : controller_->logs) {
        auto *item = new QFrame;
        item->setObjectName(QStringLiteral("logItem"));
        auto *c = new QVBoxLayout(item);
        auto *titulo = new QLabel(enumDescricao(r.tipoAutenticacao));
        titulo->setStyleSheet(r.autorizada ? QStringLiteral("color: #2e7d32; font-weight: 600;")
                                           : QStringLiteral("color: #c62828; font-weight: 600;"));
        c->addWidget(titulo);
        c->addWidget(new QLabel(r.detalhes.value_or(QString())));
        c->addSpacing(6);
        auto linha = [c](const QString &a, const QString &b) {
            auto *h = new QHBoxLayout;
            h->addWidget(new QLabel(a));
            h->addStretch();
            h->addWidget(new QLabel(b));
            c->addLayout(h);
        };
        linha(QStringLiteral("Operador: ") + r.operadorLogado.nome, r.nomeDispositivo);
        linha(QStringLiteral("Autorizador: ") + (r.operadorAutorizador ? r.operadorAutorizador->nome : QStringLiteral(" -")),
              r.base.dataHoraCriado ? r.base.dataHoraCriado->toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString());
        listaLayout_->addWidget(item);
    }
    listaLayout_->addStretch();
    corpo_->setCurrentIndex(controller_->logs.empty() ? 0 : 1);
}

QList<QStringList> LogAutenticacaoPage::itens() const {
    QList<QStringList> out;
    for (auto *item : lista_->findChildren<QFrame *>(QStringLiteral("logItem"), Qt::FindDirectChildrenOnly)) {
        QStringList textos;
        for (auto *l : item->findChildren<QLabel *>()) textos << l->text();
        out << textos;
    }
    return out;
}

void LogAutenticacaoModule::binds(modular::Binds &b) {
    b.lazySingleton<LogAutenticacaoService, ILogAutenticacaoService>();
    b.factory<LogAutenticacaoController>(
        [](modular::Injector &i) { return std::make_shared<LogAutenticacaoController>(i.get<ILogAutenticacaoService>()); });
}

void LogAutenticacaoModule::routes(modular::RouteTable &r) {
    r.child("/", [](const modular::RouteArgs &) { return new LogAutenticacaoPage(modular::Modular::get<LogAutenticacaoController>()); });
}
