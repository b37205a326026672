#include "payroll/CalculoUmServidor.h"

#include <algorithm>

#include "payroll/LeituraFolha.h"
#include "platform/db/Database.h"
#include "rules/Periodos.h"

namespace folha {

Alteracoes CalculaUmServidor(db::Connection& conexao, const ContextoFolha& c, const Instantaneo& instantaneo,
                             const Modo& modo) {
    Periodo p;
    p.mes = c.mes;
    p.ano = c.ano;
    p.mesComercial = c.mesComercial;
    p.codigoCliente = c.codigoCliente;
    Instantaneo s = instantaneo;
    s.lancamentosSefip.clear();
    const QString& id = s.servidor.id;
    Cadastro cadastro;
    QHash<QString, std::vector<Lancamento>> ano;
    {
        db::Transaction t(conexao, {.readOnly = true});
        db::Statement q(t, QStringLiteral("SELECT MES_SEFIP, ANO_SEFIP, ANO_INFORMACAO FROM PARAMETROS WHERE MES = ? AND ANO = ?"));
        q.bind(1, c.mes);
        q.bind(2, c.ano);
        q.execute();
        if (q.next()) {
            p.mesSefip = q.text(1);
            p.anoSefip = q.text(2);
            p.anoInformacao = q.text(3);
        }
        const bool acima = regras::PeriodoAcimaDoMensal(c.mes);
        p.dataLancamento = acima ? (regras::CompetenciaSefipInformada(p.mesSefip, p.anoSefip)
                                        ? regras::UltimoDiaDoMes(p.mesSefip, p.anoSefip)
                                        : QDate())
                                 : regras::UltimoDiaDoMes(c.mes, c.ano);
        p.dias = DiasDoPeriodo(c.mes, c.ano, p.mesSefip, p.anoSefip, c.mesComercial);
        if (!p.dataLancamento.isValid() || p.dias == 0) throw CalculoRecusado(regras::MensagemCompetenciaSefip());

        cadastro = LeCadastro(t, c.eventosSistema);
        // The SEFIP month is another period: its rows count as saved.
        if (acima) {
            s.lancamentosSefip = LeLancamentos(t, QStringLiteral("IDSERVIDOR = ? AND MES = ? AND ANO = ?"),
                                               {id, p.mesSefip, p.anoSefip})
                                     .value(id);
            std::stable_sort(s.lancamentosSefip.begin(), s.lancamentosSefip.end(), AntesNaOrdem);
        }
        if (p.decimo() && modo.passeDoDecimo) {
            ano = LeLancamentos(t, QStringLiteral("IDSERVIDOR = ? AND ANO = ? AND MES <> '13'"), {id, p.anoInformacao});
            for (auto& v : ano)
                std::stable_sort(v.begin(), v.end(), [](const Lancamento& a, const Lancamento& b) { return a.mes > b.mes; });
        }
        t.commit();
    }
    // Other bonds' credits and an alimony payer's rows are read as saved, as the run reads them.
    FontesBanco fontes(conexao, p, std::move(ano), {id});
    fontes.carregaVigentes(p.dataLancamento, s.mensal.idfuncao, s.mensal.idpccs);
    return CalculaServidor(s, p, cadastro, fontes, modo);
}

}  // namespace folha
