/*
 * Lays out a logo, a short text and two buttons in a fixed-width column that stays centred and can
 * scroll, and serves that page at the module's root route. The first button navigates to the
 * company-data route with arguments that mark the visit as part of the first steps; the second
 * hands the restore route to telas_backup::abrir. Both click handlers run inside ErrorZone::guard.
 * The page keeps no state beyond the two button pointers that the header's accessors give out.
 */
#include "app/modules/primeiros_passos/submodules/apresentacao_aplicativo/apresentacao_aplicativo_module.h"

#include "app/modules/administrativo/dados_empresa/dados_empresa_module.h"
#include "app/modules/primeiros_passos/telas_backup.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/widgets/app_logo_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "platform/async/error_zone.h"
#include "platform/modular/modular.h"

#include "app/shared/components/widgets/font_scale.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

ApresentacaoAplicativoPage::ApresentacaoAplicativoPage(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("apresentacaoAplicativoPage"));
    auto *coluna = new QWidget;
    coluna->setFixedWidth(480);
    auto *col = new QVBoxLayout(coluna);
    col->setSpacing(16);
    // Together with the stretch at the end, this keeps the content vertically centred when the
    // window is taller than it.
    col->addStretch();
    col->addWidget(new AppLogoWidget(80), 0, Qt::AlignHCenter);
    auto *titulo = new QLabel(QStringLiteral("Comece a usar!"));
    titulo->setObjectName(QStringLiteral("titulo"));
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setFont(fonteEscalada(titulo->font(), 1.5, QFont::Bold));
    col->addWidget(titulo);
    auto *texto = new QLabel(QStringLiteral("Para começar, informe os dados da sua empresa ou restaure um backup "
                                            "salvo neste computador."));
    texto->setWordWrap(true);
    texto->setAlignment(Qt::AlignCenter);
    col->addWidget(texto);
    dadosEmpresa_ = new QPushButton(QStringLiteral("Informar dados da empresa"));
    dadosEmpresa_->setObjectName(QStringLiteral("informarDadosEmpresa"));
    dadosEmpresa_->setDefault(true);
    dadosEmpresa_->setMinimumHeight(44);
    dadosEmpresa_->setStyleSheet(QStringLiteral(
        "QPushButton { background: palette(highlight); color: palette(highlighted-text); border-radius: 6px; font-weight: 600; }"));
    col->addWidget(dadosEmpresa_);
    restaurar_ = new QPushButton(QStringLiteral("Restaurar backup"));
    restaurar_->setObjectName(QStringLiteral("restaurarBackup"));
    restaurar_->setMinimumHeight(44);
    col->addWidget(restaurar_);
    col->addStretch();

    // Nothing is captured: the route is a static constant, and the arguments are built anew at
    // each click and wrapped in a QVariant as the route's data.
    connect(dadosEmpresa_, &QPushButton::clicked, this, ErrorZone::guard([] {
        DadosEmpresaArgsPage args;
        args.primeirosPassos = true;
        modular::Modular::to().navigate(QString::fromLatin1(kRotaDadosEmpresa), QVariant::fromValue(args));
    }));
    connect(restaurar_, &QPushButton::clicked, this, ErrorZone::guard([this] { restaurarBackup(); }));

    // The stretches share the spare width: in a 1000 px viewport the 480 px column has about 260
    // px on either side.
    auto *holder = new QWidget;
    auto *h = new QHBoxLayout(holder);
    h->addStretch();
    h->addWidget(coluna);
    h->addStretch();
    auto *scroll = new QScrollArea;
    // Without this the holder would keep its size hint instead of filling the viewport, leaving
    // the stretches no width to share.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(holder);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

void ApresentacaoAplicativoPage::restaurarBackup() { telas_backup::abrir(this, QString::fromLatin1(kRotaRestaurarBackup)); }

void ApresentacaoAplicativoModule::routes(modular::RouteTable &r) {
    r.child("/", [](const modular::RouteArgs &) { return new ApresentacaoAplicativoPage; });
}
