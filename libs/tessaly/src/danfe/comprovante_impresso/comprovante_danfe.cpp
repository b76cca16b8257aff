#include "libs/tessaly/src/danfe/comprovante_impresso/comprovante_danfe.h"

#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"
#include "libs/tessaly/src/danfe/pdf/danfe_pdf.h"

namespace tessaly {

namespace {

// Every text line breaks between words where it does not fit, so no word is
// split at the paper's edge (the access key keeps its blocks of four whole);
// only a word longer than the line is cut.
const TextOptions kEsquerda{.quebrarEntrePalavras = true};
const TextOptions kCentro{.alignment = ComprovanteAlignment::center, .quebrarEntrePalavras = true};
const TextOptions kCentroNegrito{.alignment = ComprovanteAlignment::center, .bold = true, .quebrarEntrePalavras = true};

QString str(const Texto &t) { return t.value_or(QString()); }
double num(const Texto &t) { return t ? t->toDouble() : 0.0; }
bool blank(const QString &t) { return t.trimmed().isEmpty(); }
QString dinheiro(double v) { return ext::moneyWithoutSymbol(v); }
QString data(const QDateTime &d) { return d.toLocalTime().toString(QStringLiteral("dd/MM/yy HH:mm:ss")); }

double icmsTot(const NFe &nfe, const char *tag) {
    if (!nfe.infNFe || !nfe.infNFe->total || !nfe.infNFe->total->icmsTot) return 0;
    return num(nfe.infNFe->total->icmsTot->value(tag));
}

}  // namespace

bool ComprovanteDanfe::isContingenciaOffline() const {
    return nfe_.infNFe && nfe_.infNFe->ide && nfe_.infNFe->ide->tpEmis == QStringLiteral("9");
}

IComprovante &ComprovanteDanfe::build() {
    CabecalhoBloco(c_, e_.cabecalho, e_.logo, true, e_.logoHabilitada, false).build();
    c_.line();
    c_.text(QStringLiteral("Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica"), kCentro);
    if (isContingenciaOffline()) ContingenciaBloco(c_).build();
    c_.line();
    c_.textLeftAndRight(QStringLiteral("Cód"), QStringLiteral("Desc Qtd Un Vl Unit Vl Tot"), true);
    itens();
    totais();
    pagamentos();
    consulta();
    if (nfe_.infNFe && nfe_.infNFe->dest) ConsumidorNFeBloco(c_, *nfe_.infNFe->dest).build();
    else c_.text(QStringLiteral("Consumidor não identificado"), kCentroNegrito);
    identificacao();
    rodape();
    c_.cut();
    if (imprimir_) imprimir_();
    return c_;
}

void ComprovanteDanfe::itens() {
    if (!nfe_.infNFe) return;
    for (const Det &det : nfe_.infNFe->det) {
        const Prod *p = det.prod ? &*det.prod : nullptr;
        const QString figuras = (p ? ext::formatted(num(p->qCom)) : QStringLiteral("0")) + QStringLiteral(" ") +
                                (p ? str(p->uCom) : QString()) + QStringLiteral(" ") + dinheiro(p ? num(p->vUnCom) : 0) +
                                QStringLiteral(" ") + dinheiro(p ? num(p->vProd) : 0);
        if (e_.compacto) {
            c_.text((p ? str(p->cProd) : QString()) + QStringLiteral(" ") + (p ? str(p->xProd) : QString()), kEsquerda);
            c_.text(figuras, {.alignment = ComprovanteAlignment::right, .quebrarEntrePalavras = true});
        } else {
            c_.textLeftAndRight(p ? str(p->xProd) : QString(), figuras);
        }
        if (!blank(str(det.infAdProd)))
            for (const QString &parte : str(det.infAdProd).split(QStringLiteral(" | "))) c_.text(parte, kEsquerda);
        if (p && num(p->vDesc) > 0) c_.textLeftAndRight(QStringLiteral(" desconto"), dinheiro(num(p->vDesc)));
    }
}

void ComprovanteDanfe::totais() {
    const std::vector<Det> vazio;
    const std::vector<Det> &det = nfe_.infNFe ? nfe_.infNFe->det : vazio;
    c_.textLeftAndRight(QStringLiteral("Qtde. total de itens"), QString::number(det.size()));
    c_.textLeftAndRight(QStringLiteral("Valor total R$"), dinheiro(icmsTot(nfe_, "vProd")));
    double desconto = 0, acrescimo = 0, frete = 0;
    for (const Det &d : det) {
        if (!d.prod) continue;
        desconto += num(d.prod->vDesc);
        acrescimo += num(d.prod->vOutro);
        frete += num(d.prod->vFrete);
    }
    desconto = ext::toRound(desconto, 2);
    acrescimo = ext::toRound(acrescimo, 2);
    frete = ext::toRound(frete, 2);
    if (desconto > 0) c_.textLeftAndRight(QStringLiteral("Desconto total R$"), dinheiro(desconto));
    if (acrescimo > 0) c_.textLeftAndRight(QStringLiteral("Acréscimo total R$"), dinheiro(acrescimo));
    if (frete > 0) c_.textLeftAndRight(QStringLiteral("Frete total R$"), dinheiro(frete));
    if (desconto > 0 || acrescimo > 0) c_.textLeftAndRight(QStringLiteral("Valor a Pagar R$"), dinheiro(icmsTot(nfe_, "vNF")));
}

void ComprovanteDanfe::pagamentos() {
    c_.textLeftAndRight(QStringLiteral("FORMA PAGAMENTO"), QStringLiteral("VALOR PAGO R$"));
    if (!nfe_.infNFe || !nfe_.infNFe->pag) return;
    for (const DetPag &pag : nfe_.infNFe->pag->detPag) {
        // The DANFE amounts lead with a no-break space; the builder prints it
        // as one plain blank.
        c_.textLeftAndRight(FormaPagamento::descricao(pag), FormaPagamento::valor(pag));
        if (const auto bandeira = FormaPagamento::bandeira(pag)) c_.text(*bandeira, kEsquerda);
    }
    const double troco = num(nfe_.infNFe->pag->vTroco);
    if (troco > 0) c_.textLeftAndRight(QStringLiteral("Troco R$"), dinheiro(troco));
}

void ComprovanteDanfe::consulta() {
    c_.text(QString());
    c_.text(QStringLiteral("Consulte pela Chave de Acesso em"), kCentroNegrito);
    c_.text(nfe_.infNFeSupl ? str(nfe_.infNFeSupl->urlChave) : QString(), kCentro);
    c_.text(nfe_.infNFe ? ext::wordWrap(nfe_.infNFe->chaveAcesso()) : QString(), kCentro);
    c_.text(QString());
}

void ComprovanteDanfe::identificacao() {
    const Ide *ide = nfe_.infNFe && nfe_.infNFe->ide ? &*nfe_.infNFe->ide : nullptr;
    const QString numero = ide ? str(ide->nNF) : QString();
    c_.text(QStringLiteral("NFC-e n ") + numero.rightJustified(9, QChar('0')) + QStringLiteral(" Série ") +
                (ide ? str(ide->serie) : QString()),
            kCentro);
    QDateTime emissao;
    if (ide && ide->dhEmi) emissao = QDateTime::fromString(*ide->dhEmi, Qt::ISODate);
    c_.text(data(emissao.isValid() ? emissao : e_.agora), kCentro);
    if (isContingenciaOffline()) {
        ContingenciaBloco(c_, e_.viaConsumidor).build();
    } else {
        c_.text(QStringLiteral("Protocolo de Autorização:"), kCentro);
        c_.text(e_.protocolo, kCentro);
        c_.text(QStringLiteral("Data de autorização:"), kCentro);
        c_.text(data(e_.dataAutorizacao), kCentro);
    }
    if (ide && ide->tpAmb == QStringLiteral("2")) {
        c_.text(QString());
        c_.text(QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), kCentroNegrito);
    }
    if (!blank(e_.mensagemSefaz)) {
        c_.text(QString());
        c_.text(e_.mensagemSefaz, kCentro);
    }
}

void ComprovanteDanfe::rodape() {
    c_.line();
    if (nfe_.infNFeSupl) {
        c_.qrCode(nfe_.infNFeSupl->qrCode());
        c_.line();
    }
    c_.text(QStringLiteral("Tributos Totais Incidentes (Lei Federal 12.741/2012): R$") + dinheiro(icmsTot(nfe_, "vTotTrib")),
            kEsquerda);
    c_.text(QStringLiteral("Fonte: ") + e_.fonte, kEsquerda);
    const bool temInfCpl = nfe_.infNFe && nfe_.infNFe->infAdic && nfe_.infNFe->infAdic->infCpl;
    if (temInfCpl) {
        QString infCpl = *nfe_.infNFe->infAdic->infCpl;
        const qsizetype cerquilha = infCpl.indexOf(QChar('#'));
        if (cerquilha >= 0) infCpl.insert(cerquilha, QStringLiteral("\n\n"));
        c_.text(infCpl, kEsquerda);
    } else {
        c_.text(QString());
    }
    c_.line();
    c_.text(QStringLiteral("Obrigado, volte sempre!"), kEsquerda);
    if (!blank(e_.observacao)) c_.text(QStringLiteral("Obs.: ") + e_.observacao, kEsquerda);
    if (e_.numeroAtendimento) c_.text(QStringLiteral("Nro. atendimento: ") + *e_.numeroAtendimento, kEsquerda);
}

QString ConsumidorNFeBloco::endereco() const {
    if (!dest_.enderDest) return {};
    const EnderDest &e = *dest_.enderDest;
    QStringList partes;
    for (const Texto &t : {e.xLgr, e.nro, e.xBairro, e.xMun, e.UF})
        if (t && !t->isEmpty()) partes << *t;
    return partes.join(QStringLiteral(", "));
}

IComprovante &ConsumidorNFeBloco::build() {
    QString documento, rotulo;
    if (!str(dest_.CPF).isEmpty()) documento = str(dest_.CPF), rotulo = QStringLiteral("CPF");
    if (!str(dest_.CNPJ).isEmpty()) documento = str(dest_.CNPJ), rotulo = QStringLiteral("CNPJ");
    if (!str(dest_.idEstrangeiro).isEmpty()) documento = str(dest_.idEstrangeiro), rotulo = QStringLiteral("Id. Estrangeiro");
    c_.text(QStringLiteral("CONSUMIDOR - ") + rotulo + QStringLiteral(": ") + documento, kCentro);
    if (!str(dest_.xNome).isEmpty()) {
        QString nome = str(dest_.xNome) + QStringLiteral(" ");
        if (dest_.enderDest && !str(dest_.enderDest->xLgr).isEmpty()) nome += QStringLiteral(" - ") + endereco();
        c_.text(nome, kCentro);
        c_.line();
    }
    return c_;
}

IComprovante &ContingenciaBloco::build() {
    if (viaConsumidor_)
        c_.text(*viaConsumidor_ ? QStringLiteral("Via consumidor") : QStringLiteral("Via estabelecimento"), kCentroNegrito);
    c_.line();
    c_.text(QStringLiteral("EMITIDA EM CONTINGÊNCIA"), kCentroNegrito);
    c_.text(QStringLiteral("Pendente de autorização"), kCentroNegrito);
    return c_;
}

}  // namespace tessaly
