/*
 * Supplies the note services with their real surroundings: an opened certificate, a signer built
 * on it, a web-service client and a blocking pause. A caller first opens the certificate, then
 * hands it to the signer and to the client. The opened certificate is shared by the whole process
 * under a mutex, while each signer and client is created anew for its caller.
 */
#include "app/modules/nota_fiscal/services/nota_fiscal_ambiente.h"

#include "libs/glavin/src/signature_helper.h"
#include "platform/os/desktop.h"

#include <mutex>
#include <optional>
#include <thread>
#include <tuple>

namespace {

class CertificadoSigner : public tessaly::NFeSigner {
public:
    CertificadoSigner(const QString &tag, const ostrel::Certificate &certificado) : helper_(tag, certificado, true) {}
    // The signed document is freed when doc leaves scope, so its root is copied first. The last
    // argument, 1, makes the copy deep, with attributes and children, and a null target document
    // leaves the copy independent of the freed one.
    tessaly::xml::Node sign(xmlNode *element) const override {
        const glavin::XmlDocPtr doc = helper_.sign(element);
        return tessaly::xml::Node(xmlDocCopyNode(xmlDocGetRootElement(doc.get()), nullptr, 1));
    }

private:
    glavin::SignatureHelper helper_;
};

}  // namespace

ostrel::Certificate NotaFiscalAmbiente::abrirCertificado(const QByteArray &arquivo, const QString &senha) const {
    // Opening the PKCS#12 file costs more than signing the note: the last
    // certificate opened serves the notes that follow while its file and
    // password stay the same.
    static std::mutex mutex;
    static std::optional<std::tuple<QByteArray, QString, ostrel::Certificate>> aberto;
    // The lock is held through the load as well, so two threads asking for the same file open it
    // once and the second finds it ready.
    std::lock_guard lock(mutex);
    if (aberto && std::get<0>(*aberto) == arquivo && std::get<1>(*aberto) == senha) return std::get<2>(*aberto);
    ostrel::Certificate certificado = ostrel::Certificate::load(arquivo, senha);
    // Reached only after a successful load: when load throws, the entry kept before stays in
    // place. There is a single entry, so alternating between two certificates opens the file on
    // each change.
    aberto.emplace(arquivo, senha, certificado);
    return certificado;
}

std::shared_ptr<const tessaly::NFeSigner> NotaFiscalAmbiente::assinador(const ostrel::Certificate &certificado,
                                                                         const QString &tagReferencia) const {
    return std::make_shared<CertificadoSigner>(tagReferencia, certificado);
}

std::unique_ptr<tessaly::INFeWebService> NotaFiscalAmbiente::webService(const ostrel::Certificate &certificado,
                                                                        const NFeWebServiceConfigurationDto &enderecos) const {
    return std::make_unique<tessaly::NFeWebService>(certificado, enderecos.toTransporte());
}

void NotaFiscalAmbiente::aguardar(std::chrono::milliseconds tempo) const { std::this_thread::sleep_for(tempo); }

bool NotaFiscalAmbiente::abrirArquivo(const QString &caminho) const { return os::openFile(caminho); }
