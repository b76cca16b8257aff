#pragma once

#include "app/modules/nota_fiscal/repositories/nota_fiscal_repository_local.h"
#include "app/modules/nota_fiscal/services/nota_fiscal_service.h"

#include <memory>

// The pending notes of a device and the per-note actions of their screens.
// Blocking: the stores run these calls off the UI thread. Operations taking
// the note by reference may change it before failing, so the caller can show
// the status the note service left.
class INotaFiscalPendenteService {
public:
    virtual ~INotaFiscalPendenteService() = default;
    virtual std::vector<NotaFiscalDto> carregarNotasPendentes(const QString &idDispositivo, const std::optional<QDateTime> &fim,
                                                              const std::optional<QDateTime> &inicio,
                                                              std::optional<bool> arquivada = std::nullopt,
                                                              std::optional<int> serie = std::nullopt) const = 0;
    virtual NotaFiscalDto transmitirNotaFiscal(NotaFiscalDto &nota) = 0;
    virtual NotaFiscalDto atualizarSituacaoBySefaz(NotaFiscalDto &nota) = 0;
    // None when the note was never sent: its number was voided and its row deleted.
    virtual std::optional<NotaFiscalDto> tratarNotaFiscalIndefinida(NotaFiscalDto &nota) = 0;
    virtual NotaFiscalDto arquivarNotaFiscal(NotaFiscalDto nota) = 0;
    virtual NotaFiscalDto desarquivarNotaFiscal(NotaFiscalDto nota) = 0;
    virtual void update(NotaFiscalDto &nota) = 0;
    virtual std::optional<NotaFiscalDto> getById(const QString &id) const = 0;
    // The number a new note of the model and series takes (INotaFiscalService::proximoNumero).
    virtual int proximoNumero(const NfeConfigDto &config, EnumModelo modelo, int serie) const = 0;
    // The number the note was printed with when the authority held it and the
    // note now has another; none otherwise.
    virtual std::optional<int> numeroImpresso(const NotaFiscalDto &nota) const = 0;
};

class NotaFiscalPendenteService : public INotaFiscalPendenteService {
public:
    NotaFiscalPendenteService(std::shared_ptr<INotaFiscalService> notaFiscalService,
                              std::shared_ptr<NotaFiscalRepositoryLocal> notaFiscalRepository,
                              std::shared_ptr<INotaFiscalNumeroUsadoRepository> numerosUsados =
                                  std::make_shared<NotaFiscalNumeroUsadoRepositoryLocal>())
        : notaFiscalService_(std::move(notaFiscalService)), repository_(std::move(notaFiscalRepository)),
          numerosUsados_(std::move(numerosUsados)) {}

    std::vector<NotaFiscalDto> carregarNotasPendentes(const QString &idDispositivo, const std::optional<QDateTime> &fim,
                                                      const std::optional<QDateTime> &inicio, std::optional<bool> arquivada = std::nullopt,
                                                      std::optional<int> serie = std::nullopt) const override {
        return repository_->getPendentes(idDispositivo, fim, inicio, arquivada, serie);
    }
    NotaFiscalDto transmitirNotaFiscal(NotaFiscalDto &nota) override { return notaFiscalService_->transmitir(nota); }
    NotaFiscalDto atualizarSituacaoBySefaz(NotaFiscalDto &nota) override { return notaFiscalService_->atualizarSituacaoBySefaz(nota); }
    std::optional<NotaFiscalDto> tratarNotaFiscalIndefinida(NotaFiscalDto &nota) override {
        return notaFiscalService_->tratarNotaFiscalIndefinida(nota);
    }
    NotaFiscalDto arquivarNotaFiscal(NotaFiscalDto nota) override { return marcarArquivada(std::move(nota), true); }
    NotaFiscalDto desarquivarNotaFiscal(NotaFiscalDto nota) override { return marcarArquivada(std::move(nota), false); }
    void update(NotaFiscalDto &nota) override;
    std::optional<NotaFiscalDto> getById(const QString &id) const override { return repository_->getById(id); }
    int proximoNumero(const NfeConfigDto &config, EnumModelo modelo, int serie) const override {
        return notaFiscalService_->proximoNumero(config, modelo, serie);
    }
    std::optional<int> numeroImpresso(const NotaFiscalDto &nota) const override;

private:
    NotaFiscalDto marcarArquivada(NotaFiscalDto nota, bool arquivada);

    std::shared_ptr<INotaFiscalService> notaFiscalService_;
    std::shared_ptr<NotaFiscalRepositoryLocal> repository_;
    std::shared_ptr<INotaFiscalNumeroUsadoRepository> numerosUsados_;
};
