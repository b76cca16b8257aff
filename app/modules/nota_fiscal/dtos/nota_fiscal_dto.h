/*
 * Holds a fiscal note in memory, with its authorization and cancellation exchanges, and the
 * summary of a series of notes. The note repository fills both from database rows and turns the
 * note back into a row.
 */
#pragma once

#include "app/modules/nota_fiscal/dtos/dados_envio_nota_fiscal.h"
#include "app/modules/nota_fiscal/enums/modelo_enum.h"
#include "app/modules/nota_fiscal/enums/situacao_nota_fiscal_enum.h"
#include "app/shared/dtos/base_dto_fields.h"

// An NF-e or NFC-e with its exchanges with the tax authority.
struct NotaFiscalDto : IBaseDto, ISincTriggerDto {
    BaseDtoFields fields;
    bool ambienteProducao = false;
    QString chaveAcesso;
    int serie = 0;
    int numero = 0;
    QDateTime dataHoraEmissao;
    QString cnf;
    DadosEnvioNotaFiscal autorizacao;
    QString cMsg;
    QString xMsg;
    DadosEnvioNotaFiscal cancelamento;
    // None when the row holds no status. The column is NOT NULL, so a note needs a status before
    // it can be saved.
    std::optional<EnumSituacaoNotaFiscal> situacao;
    bool offline = false;
    double valorTotal = 0;
    bool pendente = false;
    bool arquivada = false;
    QString dispositivo;
    // Set on the replaced note and names its substitute.
    std::optional<QString> idNotaFiscalSubstituta;
    EnumModelo modelo = EnumModelo::NFCe;
    std::optional<QString> idNotaFiscalReferenciada;
    std::optional<QString> nRec;

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
    // Wraps a plain string, so the optional has a value even when dispositivo is empty.
    std::optional<QString> idDispositivo() const override { return dispositivo; }
    NotaFiscalDto copyWith() const { return *this; }

    // "NFC-e Série/Número 1/120" as the console trace names a note.
    QString identificacao() const {
        return modeloDescricao(modelo) + QString::fromUtf8(" Série/Número ") + QString::number(serie) + QStringLiteral("/") +
               QString::number(numero);
    }
};

// The customer fields a customer dialog must demand.
enum class CampoRequerido { cpfCnpj, endereco, telefone };

// Per-series summary of notes.
struct NotaFiscalSerieDto {
    // The two numbers are the lowest and highest found, and gaps do not show: notes 10, 11 and 15
    // give quantidade 3, primeiroNumero 10 and ultimoNumero 15.
    EnumModelo modelo = EnumModelo::NFCe;
    int serie = 0;
    int quantidade = 0;
    int primeiroNumero = 0;
    int ultimoNumero = 0;
    bool operator==(const NotaFiscalSerieDto &) const = default;
};
