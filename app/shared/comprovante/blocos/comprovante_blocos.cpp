/*
 * Each block turns one data object into receipt lines on a shared builder and returns that
 * builder, so a caller can go on writing to it. The blocks keep references to the builder and to
 * the company, customer or sale, which must therefore outlive them. Absent optional values become
 * empty strings or leave their line out.
 */
#include "app/shared/comprovante/blocos/comprovante_blocos.h"

#include "app/shared/comprovante/comprovante_documento.h"
#include "app/shared/extensions/string_extensions.h"

namespace {
const TextOptions kCentro{.alignment = ComprovanteAlignment::center};
}

DadosCabecalho ComprovanteCabecalhoBloco::dadosCabecalho(const DadosEmpresaDto &e) {
    return DadosCabecalho{e.razaoSocial.value_or(QString()), e.nome.value_or(QString()), e.cpfCnpj.value_or(QString()),
                          e.fone.value_or(QString()), e.endereco.enderecoCompleto()};
}

IComprovante &ComprovanteCabecalhoBloco::build() {
    return CabecalhoBloco(c_, dadosCabecalho(empresa_), empresa_.logoEmpresa.value_or(QByteArray()), false,
                          logoHabilitada_, aguardeEmissao_)
        .build();
}

IComprovante &ComprovanteCabecalhoSimplificadoNaoFiscalBloco::build() {
    // A legal entity goes by razaoSocial and anyone else by nome; the same string accompanies the
    // logo or, without a usable one, is printed centred in its place.
    const QString nome = (empresa_.isPessoaJuridica() ? empresa_.razaoSocial : empresa_.nome).value_or(QString());
    if (logoHabilitada_ && empresa_.logoEmpresa && !empresa_.logoEmpresa->isEmpty()) c_.addImage(*empresa_.logoEmpresa, nome);
    else c_.text(nome, kCentro);
    return c_;
}

IComprovante &ComprovanteClienteBloco::build() {
    // Remembers whether anything was printed, so that the closing rule never stands alone under an
    // empty block.
    bool algum = false;
    const QString documento = (cliente_.cpfCliente ? cliente_.cpfCliente : cliente_.cnpjCliente).value_or(QString());
    if (!ext::isNullOrWhiteSpace(documento)) {
        const bool cpf = cliente_.cpfCliente && !ext::isNullOrWhiteSpace(*cliente_.cpfCliente);
        c_.text((cpf ? QStringLiteral("CPF: ") : QStringLiteral("CNPJ: ")) + documento);
        algum = true;
    }
    if (!ext::isNullOrWhiteSpace(cliente_.nomeCliente)) {
        c_.text(QStringLiteral("Cliente: ") + cliente_.nomeCliente);
        algum = true;
    }
    if (cliente_.endereco && !cliente_.endereco->isEmpty()) {
        c_.text(cliente_.endereco->enderecoCompleto(), {.quebrarEntrePartes = true});
        algum = true;
    }
    if (algum) c_.hr(QStringLiteral("-"));
    return c_;
}

// The cut has to stay last: whatever is written after it would land on the next piece of paper.
// The test notice therefore comes just before it.
IComprovante &ComprovanteRodapeBloco::build() {
    c_.hr(QStringLiteral("="));
    c_.text(QStringLiteral("NÃO É DOCUMENTO FISCAL"), kCentro);
    c_.text(QStringLiteral("Data/Hora: ") + ComprovanteDocumento::agora().toString(QStringLiteral("dd/MM/yy HH:mm:ss")));
    if (!observacao_.isEmpty()) {
        c_.line();
        c_.text(QStringLiteral("Obs.: ") + observacao_, {.dobroAltura = dobroAltura_});
    }
    if (teste_) c_.text(QStringLiteral("TESTE DE IMPRESSÃO"), kCentro);
    c_.cut();
    return c_;
}

IComprovante &ComprovanteInfoEntregaBloco::build() {
    // A sale without delivery data adds nothing.
    if (!venda_.delivery) return c_;
    const VendaDelivery &d = *venda_.delivery;
    // An iFood record counts only with a non-empty id, and it then wins over an online catalogue
    // id when both are set.
    const bool ifood = d.iFood && !d.iFood->id.isEmpty();
    if (ifood || d.idCatalogoOnline) {
        // The parts are joined with dashes: a catalogue order with code 45 prints "Catálogo Online
        // - Código 45". Only a scheduled iFood order gets a third part.
        QStringList partes{ifood ? QStringLiteral("iFood") : QStringLiteral("Catálogo Online"),
                           QStringLiteral("Código ") + (ifood ? d.iFood->codigo : d.codigoCatalogoOnline.value_or(QString()))};
        if (ifood && d.iFood->agendado.value_or(false)) partes << d.iFood->agendamentoDisplay();
        c_.text(partes.join(QStringLiteral(" - ")));
    }
    // These two lines do not depend on the origin, so a delivery from neither channel still prints
    // them.
    if (d.tipoEntrega) c_.text(enumDescricao(*d.tipoEntrega));
    if (d.pagamento && d.pagamento->momentoCobranca) c_.text(enumDescricao(*d.pagamento->momentoCobranca));
    return c_;
}
