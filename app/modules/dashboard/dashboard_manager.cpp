#include "app/modules/dashboard/dashboard_manager.h"

#include "app/app_controller.h"
#include "app/modules/dashboard/dialogs/dashboard_dialogos.h"
#include "app/modules/nota_fiscal/services/numeros_usados_aviso.h"
#include "app/shared/utils/teclas_adiantadas.h"
#include "platform/async/error_zone.h"
#include "platform/modular/modular.h"

#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <QVBoxLayout>

DashboardManager::DashboardManager(Controllers controllers, std::shared_ptr<AppController> app, QWidget *parent)
    : QWidget(parent), c_(std::move(controllers)), app_(std::move(app)) {
    setObjectName(QStringLiteral("DashboardManager"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    push_ = [](const QString &path, const QVariant &args, std::function<void()> fechou) {
        modular::Modular::to().push(path, args, [fechou](const QVariant &) { fechou(); });
    };
    // The dashboard lies under every screen that issues notes. A note of this
    // file printed with a held number is told by the pending notes, where it
    // is sent.
    connect(&NumerosUsadosAviso::instancia(), &NumerosUsadosAviso::registrado, this,
            [this](const NotaFiscalNumeroUsadoDto &r, bool descartada) {
        if (r.idNotaFiscal) return;
        numerosAvisar_.emplace_back(r, descartada);
        avisarNumerosUsados();
    });
}

void DashboardManager::avisarNumerosUsados() {
    if (numerosAvisar_.empty() || avisando_ || avisoAgendado_) return;
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        avisoAgendado_ = true;
        QTimer::singleShot(300, this, [this] {
            avisoAgendado_ = false;
            avisarNumerosUsados();
        });
        return;
    }
    const auto lista = std::exchange(numerosAvisar_, {});
    const auto mostrar = DashboardDialogos::atual().numerosUsados;
    c_.alertas->load();
    if (!mostrar) return;
    avisando_ = true;
    QPointer<DashboardManager> self(this);
    // Passed over while a note was issued, the issue went on with the next
    // number; a stored note dropped for it is replaced only by its sale's
    // next issue.
    std::vector<NotaFiscalNumeroUsadoDto> passados, descartados;
    for (const auto &[r, descartada] : lista) (descartada ? descartados : passados).push_back(r);
    QStringList partes;
    if (!passados.empty())
        partes << numeros_usados_texto::descrever(passados, false) +
                      QString::fromUtf8("\n\nA emissão seguiu com o número seguinte.");
    if (!descartados.empty())
        partes << numeros_usados_texto::descrever(descartados, false) +
                      QString::fromUtf8("\n\nA nota deste computador com esse número foi descartada: a próxima nota da venda sai "
                                        "com o número seguinte.");
    // Told by the thread that issued the note, whenever its answer comes:
    // no key typed before the notice showed is its own, though a key was
    // still settling as it came.
    const teclas_adiantadas::SemPedido semPedido;
    mostrar(this, partes.join(QStringLiteral("\n\n")) +
                      QString::fromUtf8(" Notas emitidas e números inutilizados a partir de outra cópia dos dados (como um backup "
                                        "restaurado depois deles) não estão neste computador: confira-os com a contabilidade. O aviso "
                                        "fica em Alertas até ser marcado como resolvido."));
    // The dialog's own loop may have outlived the dashboard.
    if (!self) return;
    avisando_ = false;
    avisarNumerosUsados();
}

DashboardManager *DashboardManager::maybeOf(const QWidget *w) {
    for (const QWidget *p = w; p; p = p->parentWidget())
        if (auto *m = qobject_cast<const DashboardManager *>(p)) return const_cast<DashboardManager *>(m);
    return nullptr;
}

DashboardManager &DashboardManager::of(const QWidget *w) {
    if (auto *m = maybeOf(w)) return *m;
    throw std::runtime_error("Dashboard não encontrado.");
}

void DashboardManager::setPage(QWidget *page) {
    page_ = page;
    layout()->addWidget(page);
}

void DashboardManager::load(DashboardConcluido concluido) {
    // Seven loads; the first failure is the reload's.
    struct Juncao {
        int faltam = 7;
        std::exception_ptr primeiro;
        DashboardConcluido concluido;
    };
    auto j = std::make_shared<Juncao>();
    j->concluido = std::move(concluido);
    auto fim = [j](std::exception_ptr e) {
        if (e && !j->primeiro) j->primeiro = e;
        if (--j->faltam == 0 && j->concluido) j->concluido(j->primeiro);
    };
    c_.controller->load(fim);
    c_.contaDigitalCard->load(fim);
    c_.totalVendasHojeCard->load(fim);
    c_.totaisCaixaAtualCard->load(fim);
    c_.totalAReceberCard->load(fim);
    c_.alertas->load(fim);
    c_.aviso->load(fim);
}

void DashboardManager::toRoute(const QString &path, const QVariant &args, DashboardConcluido concluido) {
    QPointer<DashboardManager> self(this);
    push_(path, args, [self, concluido] {
        if (self) self->load(concluido ? concluido : DashboardConcluido([](std::exception_ptr e) {
            if (e) ErrorZone::report(e);
        }));
    });
}

bool DashboardManager::verificarAcessoOperador(const std::vector<EnumFuncaoOperador> &funcoes) const {
    const auto &o = app_->operador.value();
    if (!o) return true;
    return std::find(funcoes.begin(), funcoes.end(), o->funcao) != funcoes.end();
}
