#pragma once
// The bank authorisation letter: the organisation authorises the bank to
// transfer, from the agreement's account, the listed amounts to the listed
// payees' accounts. The remittance forms open the three letter forms over
// their payee list (Letter, portrait; bank/CartaAutorizacao.h); the report
// filter dialog opens TFrm_Relatorio106 over its own selection (Letter,
// landscape, with CPFs).
#include <vector>

#include "reports/forms/Relatorio.h"

namespace relatorios {

enum class FormaAutorizacao {
    CNABSIACC240,    // TFrm_RelAutorizacao_CNABSIACC240
    CNAB240_NSGD,    // TFrm_RelAutorizacao_CNAB240_NSGD
    SIACC150_NSGD,   // TFrm_RelAutorizacao_SIACC150_NSGD
    Relatorio106,    // TFrm_Relatorio106
};

// One line of a letter: the payee, his account and the net paid into it.
struct Transferencia {
    QString matricula, nome;
    QString agencia, agenciaDigito, operacao;
    QString conta, contaDigito;
    QString cpf;
    Decimal liquido;
};

class Autorizacao : public Relatorio {
public:
    Autorizacao(FormaAutorizacao forma, const report::Context& contexto);

    // TFrm_Relatorio106: the period rows of MES/ANO with a positive net under
    // the nine filter parameters, by name. The letters take their rows from
    // the remittance form instead (transferencias).
    void abreDados(db::Connection& conn, const Parametros& parametros) override;
    void transferencias(const std::vector<Transferencia>& t);

    // Labels the opener sets.
    QString L_CONTA;
    QString L_Data;
    QString Filtro = QStringLiteral("Filtro");
    QString L_Referente;
    QString L_FOLHA;   // the letters print the start-up folder

protected:
    void reinicia() override;
    void corpo(report::Engine& e) override;
    std::vector<report::Item> titulosColunas() const override;
    report::PageSetup pagina() const override;

private:
    FormaAutorizacao forma_;
    report::Rows dados_;
    qint64 contagem_ = 0;
    Decimal total_;
    bool sombreado_ = true;
};

QString NomeAutorizacao(FormaAutorizacao forma);

// What follows the payment date in L_Data: the two NSGD letters name their
// layout and the file number, the others nothing.
QString SufixoData(FormaAutorizacao forma, const QString& nsa);

// TFrm_Relatorio106 as the report filter dialog opens it: the first agreement
// by code gives L_CONTA (" - " without agreements), today from the context.
report::Document GeraRelatorio106(db::Connection& conn, const report::Context& contexto, const Parametros& parametros,
                                  const QString& filtro);

}  // namespace relatorios
