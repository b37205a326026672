#include "payroll/CalculoUmServidor.h"

#include <algorithm>

#include "payroll/LeituraFolha.h"
#include "platform/db/Database.h"
#include "rules/Periodos.h"

namespace folha {

Alteracoes CalculaUmServidor(db::Connection& conexao, const ContextoFolha& c, const Instantaneo& instantaneo,
                             const Modo& modo) {
    Instantaneo s = instantaneo;
    s.lancamentosSefip.clear();
    const QString& id = s.servidor.id;
    Periodo p;
    Cadastro cadastro;
    QHash<QString, std::vector<Lancamento>> ano;
    {
        db::Transaction t(conexao, {.readOnly = true});
        db::Statement q(t, QStringLiteral("SELECT MES_SEFIP, ANO_SEFIP, ANO_INFORMACAO FROM PARAMETROS WHERE MES = ? AND ANO = ?"));
        q.bind(1, c.competencia.mes());
        q.bind(2, c.competencia.ano());
        q.execute();
        regras::Competencia competencia(c.competencia.mes(), c.competencia.ano());
        QString anoInformacao;
        if (q.next()) {
            competencia = regras::Competencia(c.competencia.mes(), c.competencia.ano(), q.text(1), q.text(2));
            anoInformacao = q.text(3);
        }
        const std::optional<Periodo> periodo = Periodo::De(competencia, anoInformacao, c.mesComercial, c.codigoCliente);
        if (!periodo) throw CalculoRecusado(regras::MensagemCompetenciaSefip());
        p = *periodo;

        cadastro = LeCadastro(t, c.eventosSistema);
        ChavesDoMesSefip(t, p, id, s.mensal);
        // The SEFIP month is another period: its rows count as saved.
        if (p.acimaDoMensal()) {
            db::Statement sefip(t, LeituraMesSefip(p));
            sefip.bind(1, id);
            sefip.bind(2, p.competencia.mesSefip());
            sefip.bind(3, p.competencia.anoSefip());
            sefip.execute();
            while (sefip.next()) s.lancamentosSefip.push_back(LeLancamento(sefip));
            std::stable_sort(s.lancamentosSefip.begin(), s.lancamentosSefip.end(), AntesNaOrdem);
        }
        if (p.decimo() && modo.passeDoDecimo) ano = LeAnoDoDecimo(t, p.anoInformacao, id);
        // Which of the person's bonds withholds his taxes: his record as on
        // screen, the others as saved.
        const QString grupo = s.servidor.vinculoPrincipalDoServidor() ? id : s.servidor.vinculoPrincipal;
        bool outrosVinculos = !s.servidor.vinculoPrincipalDoServidor();
        if (!outrosVinculos) {
            db::Statement q2(t, QStringLiteral("SELECT FIRST 1 1 FROM SERVIDORES WHERE VINCULO_PRINCIPAL = ?"));
            q2.bind(1, id);
            q2.execute();
            outrosVinculos = q2.next();
        }
        // Without a decision, a main bond withholds by its own switches and a second bond nothing.
        const Substitutos sozinho = s.servidor.vinculoPrincipalDoServidor() ? Substitutos{id, id, {}} : Substitutos{};
        const Substitutos x = outrosVinculos ? SubstitutosDosPrincipais(t, p, {grupo}, &s).value(grupo, sozinho) : sozinho;
        if (s.servidor.vinculoPrincipalDoServidor()) {
            s.principalNaoRetem.inss = x.inss != id;
            s.principalNaoRetem.irrf = x.irrf != id;
        } else {
            s.noLugarDoPrincipal.inss = x.inss == id;
            s.noLugarDoPrincipal.irrf = x.irrf == id;
        }
        s.decimoNosOutrosVinculos = x.comDecimo.size() > x.comDecimo.count(id);
        // What the month withholds is not known while its payroll holds what
        // its generation copied.
        const QString mes = MesNaoCalculado(t, p, s.servidor);
        if (!mes.isEmpty())
            throw CalculoRecusado(QStringLiteral("Atenção, a folha %1 foi gerada e ainda não calculada; calcule-a antes"
                                                 " desta folha complementar.").arg(mes));
        t.commit();
    }
    // Other bonds' credits and an alimony payer's rows are read as saved, as the run reads them.
    const QString grupo = s.servidor.vinculoPrincipalDoServidor() ? id : s.servidor.vinculoPrincipal;
    FontesBanco fontes(conexao, p, std::move(ano), {grupo});
    fontes.carregaVigentes(p.dataLancamento, s.mensal.idfuncao, s.mensal.idpccs);
    return CalculaServidor(s, p, cadastro, fontes, modo);
}

}  // namespace folha
