/*
 * Drives the terminal's built-in printer through a synchronous method channel. Each operation goes
 * through call(), which turns failed replies and negative answers into exceptions. print() and
 * Elgin::elginCashier() are the outer layer: they convert what they catch into PrinterException,
 * so callers have one type to handle.
 */
#include "libs/caspero/src/printer_elgin.h"

#include "libs/drovik/src/exceptions/printer_exception.h"
#include "platform/engine/engine.h"
#include "platform/engine/method_channel.h"

namespace {
using engine::EncodableMap;
using engine::EncodableValue;

// Channel failures become PrinterException, while a negative answer from the printer service
// becomes ElginException and keeps its code. An error reply without a message falls back to its
// code.
int call(const std::string &method, const EncodableValue &args = EncodableValue()) {
    const engine::MethodReply reply =
        engine::MethodChannel(engine::Engine::instance().messenger(), PrinterElgin::kChannelName).invokeMethodSync(method, args);
    if (reply.isNotImplemented())
        throw PrinterException(QStringLiteral("A impressora interna do terminal não está disponível neste computador."));
    if (reply.isError())
        throw PrinterException(QString::fromStdString(reply.errorMessage.empty() ? reply.errorCode : reply.errorMessage));
    // A null or non-numeric reply counts as 9999, which is not negative and so raises no error. In
    // print(), though, connect() must answer exactly 0, so 9999 there means no connection.
    const int answer = reply.value.isNull() ? 9999 : int(reply.value.toInt(9999));
    if (answer < 0) throw ElginException(answer);
    return answer;
}
}  // namespace

PrinterElgin &PrinterElgin::instance() {
    static PrinterElgin printer;
    return printer;
}

int PrinterElgin::connect() {
    EncodableMap printer{{EncodableValue("type"), EncodableValue(6)},
                         {EncodableValue("model"), EncodableValue("M8")},
                         {EncodableValue("connection"), EncodableValue("")},
                         {EncodableValue("param"), EncodableValue(0)}};
    return call("startInternalPrinter", EncodableValue(EncodableMap{{EncodableValue("printerArgs"), EncodableValue(printer)}}));
}

int PrinterElgin::reset() { return call("reset"); }

int PrinterElgin::printRaw(const QByteArray &bytes) {
    // If the reset throws, the bytes are not sent.
    reset();
    EncodableMap raw{{EncodableValue("data"), EncodableValue(bytes)},
                     {EncodableValue("bytes"), EncodableValue(int64_t(bytes.size()))}};
    return call("printRaw", EncodableValue(EncodableMap{{EncodableValue("rawArgs"), EncodableValue(raw)}}));
}

int PrinterElgin::elginCashier() { return call("elginCashier"); }

void PrinterElgin::print(const PrintParams &params) {
    try {
        // Connects on first use. Once connect() has answered 0 the flag stays set and later prints
        // skip this step.
        if (!conectado_) conectado_ = connect() == 0;
        if (!conectado_) throw PrinterNoConnectionException();
        printRaw(params.bytes);
    } catch (const ElginException &e) {
        throw PrinterException(e.erro().mensagem);
    } catch (const PrinterException &) {
        // Rethrown as it is, so that a more specific type such as the missing connection is not
        // flattened by the general handler below.
        throw;
    } catch (const std::exception &e) {
        throw PrinterException(QString::fromUtf8(e.what()));
    }
}

void Elgin::elginCashier() {
    try {
        PrinterElgin::instance().elginCashier();
    } catch (const ElginException &e) {
        // Unlike print(), this text also carries the code and the name of the error.
        throw PrinterException(QStringLiteral("Elgin error code: %1, type: %2, message: %3")
                                   .arg(e.codigo())
                                   .arg(e.erro().nome, e.erro().mensagem));
    } catch (const PrinterException &) {
        throw;
    } catch (const std::exception &e) {
        throw PrinterException(QString::fromUtf8(e.what()));
    }
}
