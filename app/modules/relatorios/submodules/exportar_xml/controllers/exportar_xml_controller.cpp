/*
 * Exports the fiscal documents of a period: the service creates the file, the controller gives it
 * a readable name, asks the user about documents that failed, and then shares it. Confirming,
 * sharing and running the job are replaceable functions, so exportar itself opens no dialog
 * directly.
 */
#include "app/modules/relatorios/submodules/exportar_xml/controllers/exportar_xml_controller.h"

#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/filtros/filtro_periodo_controller.h"
#include "app/shared/components/snackbar/snack_bar_open_file.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/plugins/share/share_plugin.h"
#include "platform/observable/observable.h"

#include <QDir>
#include <QFile>

ExportarXmlController::ExportarXmlController(std::shared_ptr<IExportarXmlService> service, Confirmar confirmar,
                                             Compartilhar compartilhar, Executar executar)
    : service_(std::move(service)), confirmar_(std::move(confirmar)), compartilhar_(std::move(compartilhar)),
      executar_(std::move(executar)) {
    // An empty function selects the standard dialog; the same holds for the two below.
    if (!confirmar_)
        confirmar_ = [](QWidget *ctx, const QString &mensagem) {
            return ConfirmDialog::confirm(ctx, QStringLiteral("Atenção"), mensagem, QStringLiteral("CONTINUAR"));
        };
    if (!compartilhar_)
        compartilhar_ = [](QWidget *ctx, const QFileInfo &arquivo, const QString &nome) {
            const auto resposta = SharePlugin::instance().shareFiles({arquivo}, nome);
            // The offer to open the file appears only when sharing went through the SO mode and
            // reported a location that isn't blank.
            if (resposta && resposta->mode == EnumSharingMode::SO && resposta->location && !resposta->location->trimmed().isEmpty())
                SnackBarOpenFile::show(ctx, arquivo.absoluteFilePath());
        };
    if (!executar_)
        executar_ = [](QWidget *ctx, std::function<ExportarXmlResponse()> trabalho) {
            return LoadingDialog::inProgress<ExportarXmlResponse>(ctx, QStringLiteral("Criando arquivo para exportação..."),
                                                                  [trabalho](LoadingDialogController &) { return trabalho(); });
        };
}

QString ExportarXmlController::nomeCompartilhamento(const QDate &inicio, const QDate &fim) {
    QString nome = QStringLiteral("Documentos_fiscais_de_") + inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("_a_") +
                   fim.toString(QStringLiteral("dd/MM/yyyy"));
    // The name becomes part of a path, where the slashes of the dates would be read as folders.
    return nome.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char(':'), QLatin1Char('-'));
}

// Returns true once the file has been handed to sharing and false when the user declines; missing
// dates and a failed rename are thrown.
bool ExportarXmlController::exportar(QWidget *ctx) {
    const auto de = dataInicial.value(), ate = dataFinal.value();
    if (!de || !ate) throw AppException(QStringLiteral("As datas inicial e final devem ser selecionadas."));
    const QDateTime inicio(*de, QTime(0, 0));
    // The period runs from midnight of the first day to the end of the last, so that choosing the
    // same day twice covers that day.
    const QDateTime fim = FiltroPeriodoController::endOfDay(*ate);
    const QString nome = nomeCompartilhamento(*de, *ate);
    auto service = service_;
    const ExportarXmlResponse r = executar_(ctx, [service, inicio, fim] { return service->createZipFileExportarXml(inicio, fim); });
    // Same folder and extension as the file created; only the base name changes.
    const QString destino = r.arquivo.dir().filePath(nome + QLatin1Char('.') + r.arquivo.suffix());
    // QFile::rename doesn't overwrite, so a file left by an earlier export of the same period
    // would make it fail.
    QFile::remove(destino);
    if (!QFile::rename(r.arquivo.absoluteFilePath(), destino))
        throw AppException(QStringLiteral("Não foi possível renomear o arquivo: ") + r.arquivo.absoluteFilePath());
    if (!r.erros.isEmpty()) {
        QString mensagem = QStringLiteral("Os seguintes documentos não puderam ser exportados:");
        for (const QString &e : r.erros) mensagem += QStringLiteral("\n- ") + e;
        // Documents that failed don't stop the export by themselves. On refusal the renamed file
        // stays in its folder, unshared.
        if (!confirmar_(ctx, mensagem)) return false;
    }
    compartilhar_(ctx, QFileInfo(destino), nome);
    return true;
}

QString ExportarXmlController::toString() const {
    // A date not yet chosen appears as an empty text.
    return observable::Describe("ExportarXmlController")
        .field("dataInicial", dataInicial.value() ? dataInicial.value()->toString(Qt::ISODate) : QString())
        .field("dataFinal", dataFinal.value() ? dataFinal.value()->toString(Qt::ISODate) : QString())
        .text();
}
