#pragma once

#include "app/modules/administrativo/config_comprovantes/services/i_config_comprovantes_service.h"
#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_service.h"
#include "app/shared/reports/report.h"
#include "platform/async/async.h"
#include "platform/observable/observable.h"

#include <QDateTime>
#include <QObject>
#include <QProperty>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

// What every report screen's controller shares: its query runs off the UI
// thread, and only a query that succeeds hands over its rows together with
// the filters it ran with, so the export always prints the filters of the rows
// it holds; the two exports of the report's definition with their busy flag.
// The page covers itself while `consultando` or `gerandoRelatorio` is true.
class RelatorioController : public QObject {
    Q_OBJECT
public:
    struct Servicos {
        std::shared_ptr<IDadosEmpresaService> dadosEmpresa;
        std::shared_ptr<IConfigComprovantesService> configComprovantes;
        std::shared_ptr<IReportExporter> exportador = std::make_shared<ReportExporter>();
    };
    // How a query ended: null when it succeeded, else its failure.
    using Concluido = std::function<void(std::exception_ptr)>;

    explicit RelatorioController(Servicos servicos, QObject *parent = nullptr);
    RelatorioController(const RelatorioController &) = delete;
    RelatorioController &operator=(const RelatorioController &) = delete;

    QProperty<bool> consultando{false};  // a query is running
    QProperty<bool> consultado{false};   // a query ran since the page opened, whatever its end
    QProperty<bool> gerandoRelatorio{false};

    void setGerandoRelatorio(bool value) { gerandoRelatorio = value; }

    // The definition of what the screen holds now.
    virtual Report gerarReport() = 0;
    // The PDF's definition, where it differs from the CSV's (groups, orientation).
    virtual Report gerarReportPdf() { return gerarReport(); }
    // Each builds the definition and hands it to the renderer; the busy flag
    // is cleared however it ends and a failure reaches the caller.
    void exportarParaPdf();
    void exportarParaCsv(QWidget *ctx);

protected:
    // Runs `trabalho` on a worker; `aplicar` takes its answer on the UI thread.
    // A later query supersedes one still running: only the newest one applies.
    template <class R>
    void consultar(std::function<R()> trabalho, std::function<void(R)> aplicar, Concluido concluido) {
        const int vez = ++consultas_;
        consultando = true;
        auto fim = [this, vez, concluido](std::exception_ptr erro) {
            if (vez != consultas_) return;
            {
                observable::Action batch;
                consultado = true;
                consultando = false;
            }
            if (concluido) concluido(erro);
        };
        async::run(
            this, [trabalho] { return trabalho(); },
            [this, vez, aplicar, fim](R resultado) {
                if (vez != consultas_) return;
                try {
                    observable::Action batch;
                    aplicar(std::move(resultado));
                } catch (...) {
                    fim(std::current_exception());
                    return;
                }
                fim(nullptr);
            },
            async::Options().onError(fim));
    }

    // A report of this screen: title, the company's trade name and its logo
    // (printed when the receipt settings allow it). Without a company record it
    // fails with `semEmpresa`.
    Report novoReport(const QString &titulo, const QString &semEmpresa) const;

    Servicos s_;

private:
    int consultas_ = 0;
};

// A period's filter value: "<start> até <end>", "até <end>" or "a partir de
// <start>"; none when neither end is set.
std::optional<QString> textoPeriodo(const std::optional<QDateTime> &inicio, const std::optional<QDateTime> &fim);

// Descriptions compared as the report lists them: accents taken off, then code
// by code, so capitals come before small letters.
bool descricaoAntes(const QString &a, const QString &b);
