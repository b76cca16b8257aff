#pragma once

#include "app/modules/nota_fiscal/repositories/nota_fiscal_repository_local.h"

#include <QObject>
#include <QProperty>

#include <functional>
#include <memory>

// The series of this device that hold unarchived offline notes still waiting
// for the tax authority.
class NotaFiscalPendenteBySerieController : public QObject {
    Q_OBJECT
public:
    // Opens the pending notes of a series and calls back once that page closed.
    using AbrirNotasPendentes = std::function<void(int serie, std::function<void()> fechada)>;

    NotaFiscalPendenteBySerieController(std::shared_ptr<INotaFiscalRepositoryLocal> repository, std::function<QString()> idDispositivo,
                                        AbrirNotasPendentes abrir = {});

    QProperty<bool> isLoading{false};
    QProperty<std::vector<NotaFiscalSerieDto>> notaFiscalSeries;
    QProperty<bool> nenhumRegistroEncontrado;

    // A failure keeps the previous list and goes to the error zone.
    void carregarSeries(std::function<void()> concluido = {});
    void tratarSerie(int serie);
    void setAbrirNotasPendentes(AbrirNotasPendentes abrir) { abrir_ = std::move(abrir); }

private:
    std::shared_ptr<INotaFiscalRepositoryLocal> repository_;
    std::function<QString()> idDispositivo_;
    AbrirNotasPendentes abrir_;
};
