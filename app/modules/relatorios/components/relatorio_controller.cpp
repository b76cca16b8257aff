#include "app/modules/relatorios/components/relatorio_controller.h"

#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/string_extensions.h"

RelatorioController::RelatorioController(Servicos servicos, QObject *parent) : QObject(parent), s_(std::move(servicos)) {
    if (!s_.exportador) s_.exportador = std::make_shared<ReportExporter>();
}

Report RelatorioController::novoReport(const QString &titulo, const QString &semEmpresa) const {
    const auto empresa = s_.dadosEmpresa ? s_.dadosEmpresa->getFirst() : std::nullopt;
    if (!empresa) throw AppException(semEmpresa);
    Report r;
    r.title = titulo;
    r.subtitle = empresa->nome.value_or(QString());
    r.logo = empresa->logoEmpresa;
    r.showLogo = s_.configComprovantes ? s_.configComprovantes->getConfig().habilitadoLogoEmpresa : false;
    return r;
}

template <class F>
void RelatorioController::gerando(F &&exportar) {
    gerandoRelatorio = true;
    try {
        exportar(gerarReport());
    } catch (...) {
        gerandoRelatorio = false;
        throw;
    }
    gerandoRelatorio = false;
}

void RelatorioController::exportarParaPdf() {
    gerando([this](const Report &r) { s_.exportador->exportarParaPdf(r); });
}

void RelatorioController::exportarParaCsv(QWidget *ctx) {
    gerando([this, ctx](const Report &r) { s_.exportador->exportarParaCsv(ctx, r); });
}

bool descricaoAntes(const QString &a, const QString &b) {
    return ext::removerAcentos(a) < ext::removerAcentos(b);
}
