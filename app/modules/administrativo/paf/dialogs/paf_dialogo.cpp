/*
 * Provides the pieces shared by the fiscal-menu dialogs: a stack of four state pages, text rows
 * and dividers, the file hand-over and the resizing. The pages are built once and then switched,
 * with the content page emptied for each new fill. The hand-over makes and shares the files behind
 * a progress dialog and closes the caller only when a location comes back. Resizing is queued so
 * that it works on finished layouts.
 */
#include "app/modules/administrativo/paf/dialogs/paf_dialogo.h"

#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/snackbar/snack_bar_open_file.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/plugins/share/share_plugin.h"
#include "app/shared/services/zip_utils.h"
#include "app/shared/utils/stack_trace.h"
#include "app/shared/values/styles/app_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QCoreApplication>
#include <QVBoxLayout>

namespace {
QWidget *centrado(QWidget *w) {
    auto *pagina = new QWidget;
    auto *l = new QVBoxLayout(pagina);
    l->addStretch();
    l->addWidget(w, 0, Qt::AlignHCenter);
    l->addStretch();
    return pagina;
}
}  // namespace

// The pages are added in a fixed order: 0 progress, 1 error, 2 empty, 3 content. mostrarVazio()
// relies on it.
EstadoDialogoPAF::EstadoDialogoPAF(std::function<void()> tentarNovamente, QWidget *parent) : QStackedWidget(parent) {
    setMinimumHeight(120);
    carregando_ = centrado(new ProgressRing(36));
    carregando_->setObjectName(QStringLiteral("carregando"));
    addWidget(carregando_);

    paginaErro_ = new QWidget;
    auto *le = new QVBoxLayout(paginaErro_);
    auto *icone = new QLabel;
    icone->setPixmap(app_icons::pixmap(AppIcon::error, 40, AppTheme::errorColor()));
    le->addWidget(icone, 0, Qt::AlignHCenter);
    erro_ = new QLabel;
    erro_->setObjectName(QStringLiteral("erro"));
    erro_->setWordWrap(true);
    erro_->setAlignment(Qt::AlignCenter);
    le->addWidget(erro_);
    tentar_ = new QPushButton(QStringLiteral("Tentar novamente"));
    tentar_->setObjectName(QStringLiteral("Tentar novamente"));
    connect(tentar_, &QPushButton::clicked, this, [f = std::move(tentarNovamente)] {
        if (f) f();
    });
    le->addWidget(tentar_, 0, Qt::AlignHCenter);
    addWidget(paginaErro_);

    vazio_ = new QLabel;
    vazio_->setObjectName(QStringLiteral("vazio"));
    vazio_->setStyleSheet(QStringLiteral("color: grey;"));
    // The wrapper made by centrado() is the page, and no member keeps it; vazio_ is only the label
    // inside.
    addWidget(centrado(vazio_));

    conteudo_ = new QWidget;
    conteudo_->setObjectName(QStringLiteral("conteudo"));
    // This layout stays with the page for good; mostrarConteudo() casts it back and reuses it.
    new QVBoxLayout(conteudo_);
    addWidget(conteudo_);
}

void EstadoDialogoPAF::mostrarCarregando() { setCurrentWidget(carregando_); }

void EstadoDialogoPAF::mostrarErro(const QString &texto) {
    erro_->setText(QString(texto).replace(QStringLiteral("Exception: "), QString()));
    setCurrentWidget(paginaErro_);
}

void EstadoDialogoPAF::mostrarVazio(const QString &texto) {
    vazio_->setText(texto);
    // Chosen by index because vazio_ is not itself a page of the stack, so
    // setCurrentWidget(vazio_) would not select it. Adding a page before it would shift this
    // number.
    setCurrentIndex(2);
}

// Old rows go first, so a caller can fill the list again after each read without doubling it.
QVBoxLayout *EstadoDialogoPAF::mostrarConteudo() {
    auto *l = static_cast<QVBoxLayout *>(conteudo_->layout());
    limparLista(l);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    setCurrentWidget(conteudo_);
    return l;
}

void entregarArquivosPAFNFCe(DefaultDialog *dialogo, const std::function<QList<QFileInfo>()> &gerar, const QString &nomeArquivo,
                             const QString &texto) {
    // Taken before the dialog closes, because the snack bar is shown on the window that remains.
    QWidget *janela = dialogo->parentWidget();
    std::optional<SharePluginResponse> resposta;
    try {
        LoadingDialog::inProgressOnUi<void>(dialogo, QStringLiteral("Gerando arquivo..."), [&](LoadingDialogController &) {
            const QList<QFileInfo> arquivos = gerar();
            // With no files nothing is zipped or shared; resposta stays empty and the dialog stays
            // open without a message.
            if (arquivos.isEmpty()) return;
            resposta = SharePlugin::instance().shareFiles({ZipUtils::create(nomeArquivo, arquivos)}, texto);
        });
    } catch (const std::exception &e) {
        ErrorDialog::show(dialogo, exceptionText(e), captureStackTrace());
        return;
    }
    // An absent answer, an absent location and a blank one are treated alike: the dialog is left
    // open.
    if (!resposta || !resposta->location || resposta->location->trimmed().isEmpty()) return;
    dialogo->closeWith(true);
    if (resposta->mode == EnumSharingMode::SO) SnackBarOpenFile::show(janela, *resposta->location);
}

QWidget *linhaPAF(const QString &titulo, const QString &subtitulo, const QString &direita) {
    auto *linha = new QWidget;
    // The row is named after its title, so rows with equal titles share an object name.
    linha->setObjectName(titulo);
    auto *row = new QHBoxLayout(linha);
    row->setContentsMargins(8, 4, 8, 4);
    auto *col = new QVBoxLayout;
    col->setSpacing(2);
    auto *t = new QLabel(titulo);
    t->setObjectName(QStringLiteral("titulo"));
    t->setFont(AppTheme::font(TextStyle::bodyLarge));
    col->addWidget(t);
    auto *s = new QLabel(subtitulo);
    s->setObjectName(QStringLiteral("subtitulo"));
    s->setStyleSheet(QStringLiteral("color: #757575;"));
    col->addWidget(s);
    row->addLayout(col, 1);
    if (!direita.isEmpty()) {
        auto *d = new QLabel(direita);
        d->setObjectName(QStringLiteral("direita"));
        row->addWidget(d, 0, Qt::AlignRight | Qt::AlignVCenter);
    }
    return linha;
}

void ajustarDialogoPAF(QDialog *dialogo) {
    // Posted behind the new rows' own showing, so that they count.
    QMetaObject::invokeMethod(dialogo, [dialogo] {
        // The dialog may have been hidden between the request and this call.
        if (!dialogo->isVisible()) return;
        // Each layout passes its new size up with an event of its own.
        for (int nivel = 0; nivel < 8; ++nivel) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        dialogo->adjustSize();
        if (QWidget *janela = dialogo->parentWidget() ? dialogo->parentWidget()->window() : nullptr) {
            const QRect r = janela->geometry();
            // Half the dialog's size is taken from the window's centre: with the centre at (700,
            // 400) and a 500 by 300 dialog, the corner goes to (450, 250).
            dialogo->move(r.center() - QPoint(dialogo->width() / 2, dialogo->height() / 2));
        }
    }, Qt::QueuedConnection);
}

QWidget *divisorPAF() {
    auto *f = new QFrame;
    f->setFrameShape(QFrame::HLine);
    f->setStyleSheet(QStringLiteral("color: #e0e0e0;"));
    return f;
}
