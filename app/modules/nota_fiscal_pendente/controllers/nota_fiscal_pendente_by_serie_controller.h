#pragma once

#include "app/modules/nota_fiscal/repositories/nota_fiscal_numero_usado_repository_local.h"
#include "app/modules/nota_fiscal/repositories/nota_fiscal_repository_local.h"
#include "app/modules/nota_fiscal_pendente/controllers/nota_fiscal_pendente_controller.h"

#include <QObject>
#include <QProperty>

#include <functional>
#include <memory>

// Numbers the authority already held, as the page tells of them: those of
// one model and series met while issuing new notes, or those of one note of
// this file printed in contingency with a number the authority held.
struct AvisoNumerosUsados {
    std::vector<NotaFiscalNumeroUsadoDto> registros;
    std::optional<NotaFiscalDto> nota;  // that note as it stands now

    // The number the note was printed with, once it went out under another one.
    std::optional<int> numeroImpresso() const {
        if (!nota || registros.empty() || registros.front().numero == nota->numero) return std::nullopt;
        return registros.front().numero;
    }
};

// The series of this device that hold unarchived offline notes still waiting
// for the tax authority, and the numbers the authority already held that the
// shop has not yet marked dealt with.
class NotaFiscalPendenteBySerieController : public QObject {
    Q_OBJECT
public:
    // Opens the pending notes of a series and calls back once that page closed.
    using AbrirNotasPendentes = std::function<void(int serie, std::function<void()> fechada)>;
    // Where the kept numbers come from (none: the page lists series only).
    struct NumerosUsados {
        std::shared_ptr<INotaFiscalNumeroUsadoRepository> repository;
        // A note of this file by its id, deleted or not (blocking).
        std::function<std::optional<NotaFiscalDto>(const QString &id)> nota;
        ImprimirDanfe imprimirDanfe;
    };

    NotaFiscalPendenteBySerieController(std::shared_ptr<INotaFiscalRepositoryLocal> repository, std::function<QString()> idDispositivo,
                                        AbrirNotasPendentes abrir = {}, NumerosUsados numerosUsados = {});

    QProperty<bool> isLoading{false};
    QProperty<std::vector<NotaFiscalSerieDto>> notaFiscalSeries;
    QProperty<std::vector<AvisoNumerosUsados>> avisos;
    QProperty<bool> nenhumRegistroEncontrado;

    // A failure keeps the previous list and goes to the error zone.
    void carregarSeries(std::function<void()> concluido = {});
    void tratarSerie(int serie);
    void setAbrirNotasPendentes(AbrirNotasPendentes abrir) { abrir_ = std::move(abrir); }
    // The shop dealt with them: they leave the list (and the dashboard's alert).
    void marcarResolvido(const AvisoNumerosUsados &aviso, std::function<void(std::exception_ptr)> concluido = {});
    const ImprimirDanfe &imprimirDanfe() const { return numerosUsados_.imprimirDanfe; }

private:
    std::shared_ptr<INotaFiscalRepositoryLocal> repository_;
    std::function<QString()> idDispositivo_;
    AbrirNotasPendentes abrir_;
    NumerosUsados numerosUsados_;
};
