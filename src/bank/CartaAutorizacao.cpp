/*
 * Fills an authorisation letter from a remittance's payees, agreement and form texts, then has the
 * Autorizacao object turn it into the returned document, so everything is set before prepara.
 */
#include "bank/CartaAutorizacao.h"

namespace remessa {

report::Document GeraCartaAutorizacaoRemessa(relatorios::FormaAutorizacao forma, const report::Context& contexto,
                                             const std::vector<Favorecido>& favorecidos, const Convenio& convenio,
                                             const QString& lFiltro, const QString& dataPagamento, const QString& pastaSistema,
                                             const QString& nsa) {
    std::vector<relatorios::Transferencia> t;
    t.reserve(favorecidos.size());
    // The values go in by position, so they must stay in the order Transferencia takes them;
    // payees keep the order they came in.
    for (const Favorecido& f : favorecidos)
        t.push_back({f.COD_FUNCIONARIO, f.NOME, f.BANCO_AGENCIA, f.BANCO_AGENCIA_DIGITO, f.BANCO_OPERACAO, f.BANCO_CONTA,
                     f.BANCO_CONTA_DIGITO, f.CPF, f.LIQUIDO});
    relatorios::Autorizacao a(forma, contexto);
    a.transferencias(t);
    a.EMPRESA = contexto.NomeOrgao;
    a.L_CONTA = convenio.CONTACORRENTE + QStringLiteral(" - ") + convenio.CONTACORRENTE_DIGITO;
    a.L_Data = dataPagamento + relatorios::SufixoData(forma, nsa);
    // Drops the first four characters; a filter of four or fewer gives an empty text.
    a.Filtro = lFiltro.mid(4);
    a.L_Referente = contexto.MesFolha + QLatin1Char('/') + contexto.AnoFolha;
    a.L_FOLHA = pastaSistema;
    return a.prepara();
}

}  // namespace remessa
