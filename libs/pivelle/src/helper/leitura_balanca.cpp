/*
 * Reads a weight from a serial scale. lerPeso runs realizarLeitura up to four times; an attempt
 * opens the port, sends a request byte, waits, reads the reply and hands it to
 * TratamentoLeitura::all, which picks the parser for the model. The exception types steer the
 * loop: an unstable weight or a silent scale is tried again, as is a zero, while other failures
 * end it. realizarLeitura gives the port up on success and failure alike, so the next attempt
 * starts afresh.
 */
#include "libs/pivelle/src/helper/leitura_balanca.h"

#include "libs/pivelle/src/exceptions/balanca_exceptions.h"
#include "libs/pivelle/src/serial/dispositivo/dispositivo_serial.h"
#include "libs/pivelle/src/serial/serial_plugin.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <memory>

namespace pivelle {
namespace {

const QString kRespostaIlegivel = QStringLiteral(
    "Não foi possível interpretar a resposta da balança.\n\nVerifique:\n- Se a velocidade de comunicação (baud rate) "
    "está correto.");

constexpr char STX = 0x02;
constexpr char ETX = 0x03;
constexpr char CR = 0x0D;

// A plain decimal number: digits with an optional sign and point. The
// number parser would also take "nan", "inf" and exponents, which no scale
// sends and which must never become a quantity.
double numero(const QString &texto) {
    // Takes "12.", ".5" and "-0.3", but neither "1e3" nor "1,5"; a decimal comma must be replaced
    // before the call.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString limpo = texto.trimmed();
    bool ok = decimal.match(limpo).hasMatch();
    const double valor = ok ? limpo.toDouble(&ok) : 0.0;
    if (!ok || !std::isfinite(valor)) throw BalancaException(QStringLiteral("Valor de peso inválido: %1").arg(texto));
    return valor;
}

// A weight is a finite number of kilograms not below zero; zero is a reading
// too (nothing on the scale yet) and is retried by the caller.
double pesoValido(double kg, const QString &campo) {
    if (kg < 0) throw LeituraBalancaException(QStringLiteral("Peso negativo."), campo);
    return kg;
}

// Every failure but an unstable weight reaches the user with the whole reply.
template <class F>
double comRespostaNoErro(const QString &resposta, F parse) {
    try {
        return parse();
    } catch (const LeituraBalancaPesoInstavelException &) {
        // Passed on unwrapped, since lerPeso retries on this type. The wrapper thrown below is not
        // a BalancaException, so it ends the reading.
        throw;
    } catch (const std::exception &e) {
        throw LeituraBalancaException(QString::fromUtf8(e.what()), resposta);
    }
}

}  // namespace

QString formatarPeso(double kg) {
    char buffer[64];
    // to_chars ignores the locale and gives the shortest text that reads back as the same number:
    // 1.25 stays "1.25", while 2 comes out as "2" and gets ".0" added.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, kg);
    QString texto = QString::fromLatin1(buffer, static_cast<qsizetype>(r.ptr - buffer));
    if (!texto.contains(QLatin1Char('.')) && !texto.contains(QLatin1Char('e'))) texto += QStringLiteral(".0");
    return texto;
}

double TratamentoLeitura::all(const QByteArray &resposta, const BalancaConfig &config) {
    // Both parsers expect 7-bit text. The cast is needed where char is signed, because such a byte
    // would be negative and never exceed 0x7F.
    for (char c : resposta)
        if (static_cast<unsigned char>(c) > 0x7F) throw BalancaException(kRespostaIlegivel);
    const QString texto = QString::fromLatin1(resposta);
    return config.modelo == EnumModeloBalanca::urano ? urano(texto) : toledo(texto);
}

double TratamentoLeitura::toledo(const QString &resposta) {
    return comRespostaNoErro(resposta, [&] {
        QString campo;
        bool quadroCr = false;
        // A later complete frame replaces an earlier one in campo, so the newest weight in the
        // reply wins. SkipEmptyParts keeps back() from being called on an empty string.
        for (const QString &pedaco : resposta.split(QLatin1Char(STX), Qt::SkipEmptyParts)) {
            const QChar fim = pedaco.back();
            if (fim != QLatin1Char(CR) && fim != QLatin1Char(ETX)) continue;
            if (pedaco.size() == 7 && fim == QLatin1Char(CR)) {
                campo = pedaco.left(6);
                quadroCr = true;
            } else if (pedaco.size() == 6 && fim == QLatin1Char(ETX)) {
                campo = pedaco.left(5);
            }
        }
        // A reply with no complete frame counts as unstable, so the scale is asked again.
        if (campo.isEmpty()) throw LeituraBalancaPesoInstavelException();
        if (!quadroCr) {
            if (campo.startsWith(QLatin1Char('I'))) throw LeituraBalancaPesoInstavelException();
            if (campo.startsWith(QLatin1Char('N'))) throw LeituraBalancaException(QStringLiteral("Peso negativo."), campo);
            if (campo.startsWith(QLatin1Char('S'))) throw LeituraBalancaException(QStringLiteral("Peso acima"), campo);
        }
        // A field without a point is in thousandths: "01250" gives 1250 / 1000 = 1.25, the same as
        // "01.250" from the longer frame.
        return pesoValido(campo.contains(QLatin1Char('.')) ? numero(campo) : numero(campo) / 1000.0, campo);
    });
}

double TratamentoLeitura::urano(const QString &resposta) {
    return comRespostaNoErro(resposta, [&] {
        // The second capture runs lazily up to "kg" or " g" on the same line: "PESO L: 1,250kg"
        // gives "1,250".
        static const QRegularExpression padrao(QStringLiteral("PESO(.*?): (.*?)[k ]g"));
        const auto match = padrao.match(resposta);
        if (!match.hasMatch()) throw BalancaException(QStringLiteral("Resposta da balança sem o peso."));
        const QString peso = match.captured(2).trimmed();
        if (peso.isEmpty()) throw LeituraBalancaException(QStringLiteral("Peso inválido"), resposta);
        QString normalizado = peso;
        // Points group thousands and the comma marks decimals: "1.234,500" becomes 1234.5. Without
        // a comma the digits are thousandths, so "1.250" becomes 1250 and then 1.25.
        normalizado.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
        const double valor = numero(normalizado);
        return pesoValido(peso.contains(QLatin1Char(',')) ? valor : valor / 1000.0, peso);
    });
}

double LeituraBalanca::lerPeso(const BalancaConfig &config) {
    double peso = 0.0;
    for (int tentativa = 0; peso == 0.0 && tentativa <= 3; ++tentativa) {
        try {
            peso = realizarLeitura(config);
        } catch (const LeituraBalancaPesoInstavelException &) {
            DispositivoSerial::esperar(300);
        } catch (const BalancaException &e) {
            // typeid compares the exact type: only the silent scale is retried, while a plain
            // BalancaException, such as the one for unreadable bytes, goes on to the caller.
            if (typeid(e) != typeid(BalancaNoDataAvailableException)) throw;
            DispositivoSerial::esperar(300);
        }
    }
    if (peso != 0.0) return peso;
    throw BalancaException(QStringLiteral(
        "Não foi possível obter o peso da balança.\nVerifique se existe peso sobre a balança e tente novamente."));
}

double LeituraBalanca::realizarLeitura(const BalancaConfig &config) {
    // With the automatic setting the port search runs again on each attempt.
    const std::optional<QString> nome = config.portaAutomatica() ? getPortaAutomatica() : std::optional(config.porta);
    if (!nome || nome->isEmpty()) throw LeituraBalancaErroPorta();
    const std::unique_ptr<IDispositivoSerial> dispositivo = SerialPlugin::instance().obterDispositivoPelaPlataforma(*nome);
    try {
        if (!portaDisponivel(*dispositivo)) throw LeituraBalancaErroPorta();
        dispositivo->configPort(config.baudRate, config.bits, parity::info(config.parity).codigo,
                                stop_bits::info(config.stopBits).codigo);
        dispositivo->write(QByteArray(1, '\x05'));
        if (config.sleep > 0) DispositivoSerial::esperar(config.sleep);
        if (dispositivo->bytesAvailable() <= 0) throw BalancaNoDataAvailableException(kRespostaIlegivel);
        const QByteArray resposta = dispositivo->read();
        dispositivo->flush();
        const double peso = TratamentoLeitura::all(resposta, config);
        portCloseAndDispose(*dispositivo);
        return peso;
    } catch (...) {
        // portCloseAndDispose lets no exception out, so the throw below passes on the original
        // error.
        portCloseAndDispose(*dispositivo);
        throw;
    }
}

bool LeituraBalanca::portaDisponivel(IDispositivoSerial &dispositivo) {
    try {
        return dispositivo.isOpen() || dispositivo.openReadWrite();
    } catch (...) {
        return false;
    }
}

std::optional<QString> LeituraBalanca::getPortaAutomatica() {
    for (const QString &nome : SerialPlugin::instance().listarPortasDisponiveis()) {
        const std::unique_ptr<IDispositivoSerial> dispositivo = SerialPlugin::instance().obterDispositivoPelaPlataforma(nome);
        bool enviando = false;
        try {
            if (portaDisponivel(*dispositivo)) {
                // Nothing is sent here: a port counts as the scale's if bytes arrive unasked by
                // the end of these 400 ms. The first such port in the list wins.
                DispositivoSerial::esperar(400);
                enviando = dispositivo->bytesAvailable() > 0;
            }
        } catch (...) {
            enviando = false;
        }
        portCloseAndDispose(*dispositivo);
        if (enviando) return nome;
    }
    return std::nullopt;
}

void LeituraBalanca::portCloseAndDispose(IDispositivoSerial &dispositivo) {
    try {
        if (dispositivo.isOpen()) dispositivo.close();
        dispositivo.dispose();
    } catch (...) {
    }
}

}  // namespace pivelle
