#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// What the till dialogs of the counter ask of the counter: open the till,
// record withdrawals and supplies, print their receipt and open the drawer.
// Calls that store or print may run on a worker.
class IPdvCaixaOperacoes {
public:
    virtual ~IPdvCaixaOperacoes() = default;

    // This terminal's device id.
    virtual QString idDispositivo() const = 0;
    // Opens the till (the float stored as its first supply), then the drawer
    // without reporting drawer errors. The till service's errors pass on.
    virtual void abrirCaixa(const QString &idDispositivo, double valor, const QDateTime &dataHora) = 0;
    // Store a signed movement; false when it was not stored (never throws).
    virtual bool realizarSangria(double valor, const std::optional<QString> &observacao) = 0;
    virtual bool realizarSuprimento(double valor, const std::optional<QString> &observacao) = 0;
    // Printer settings exist and the printer is enabled.
    virtual bool verificaImpressora() const = 0;
    // The receipt flags of the settings read last.
    virtual bool habilitadoSangria() const = 0;
    virtual bool habilitadoSuprimento() const = 0;
    // Rereads the receipt settings and prints the movement's receipt when its
    // flag is still set; printer errors pass on.
    virtual void imprimirSangriaSuprimento(bool isSangria, const std::optional<QString> &observacao, double valor) = 0;
    virtual void abrirGavetaSemExibirErro() = 0;
};
