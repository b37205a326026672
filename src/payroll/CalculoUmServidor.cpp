#include "payroll/CalculoUmServidor.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "payroll/DecimoDoVinculo.h"
#include "payroll/DescontosDoLiquido.h"
#include "payroll/LeituraFolha.h"
#include "payroll/Reposicao.h"
#include "platform/db/Database.h"
#include "rules/Periodos.h"

namespace folha {

namespace {

// The beneficiaries paid in the period by what his alimony charges (an
// event with "02" where his has "01"), when his calculation `a` charges
// other than his rows as saved: nothing where the period does not pay him.
QStringList beneficiariosACalcular(FontesBanco& fontes, const Alteracoes& a, const Cadastro& cadastro,
                                   const QString& id, const Periodo& p) {
    // His beneficiaries first, then each one's rows through his key: not a
    // scan of the whole period's rows.
    QStringList seus;
    {
        db::Statement b(fontes.transacao(),
                        QStringLiteral("SELECT IDSERVIDOR FROM SERVIDORES WHERE ORIGEM_PENSAO = ? ORDER BY IDSERVIDOR"));
        b.bind(1, id);
        b.execute();
        while (b.next()) seus << b.text(1);
    }
    if (seus.isEmpty()) return {};
    db::Statement q(fontes.transacao(), QStringLiteral(
        "SELECT F.IDSERVIDOR, E.PENSAO_TIPO, E.PENSAO_TIPO_02, E.PENSAO_TIPO_03 FROM FINANCEIRO F"
        " JOIN EVENTOS E ON E.IDEVENTO = F.IDEVENTO WHERE F.IDSERVIDOR = ? AND F.MES = ? AND F.ANO = ?"
        " AND '02' IN (E.PENSAO_TIPO, E.PENSAO_TIPO_02, E.PENSAO_TIPO_03)"));
    std::array<std::optional<bool>, 3> muda;
    auto mudaO = [&](int i) {
        if (!muda[size_t(i)]) {
            Decimal agora = Decimal::fromCents(0);
            if (MesPago(a.mensal.situacao))
                for (const Lancamento& l : a.linhas)
                    if (const auto ev = cadastro.eventos.constFind(l.idevento);
                        ev != cadastro.eventos.constEnd() && ev->pensao[size_t(i)] == QLatin1String("01"))
                        agora = agora + l.valor;
            muda[size_t(i)] = agora != fontes.pensao(id, i);
        }
        return *muda[size_t(i)];
    };
    QStringList r;
    for (const QString& seu : seus) {
        q.bind(1, seu);
        q.bind(2, p.competencia.mes());
        q.bind(3, p.competencia.ano());
        q.execute();
        while (q.next()) {
            const QString beneficiario = q.text(1);
            if (r.contains(beneficiario)) continue;
            for (int i = 0; i < 3; ++i)
                if (q.text(2 + i) == QLatin1String("02") && mudaO(i)) {
                    r << beneficiario;
                    break;
                }
        }
    }
    return r;
}

}  // namespace

Alteracoes CalculaUmServidor(db::Connection& conexao, const ContextoFolha& c, const Instantaneo& instantaneo,
                             const Modo& modo) {
    Instantaneo s = instantaneo;
    s.lancamentosSefip.clear();
    const QString& id = s.servidor.id;
    Periodo p;
    Cadastro cadastro;
    std::vector<LiquidoDoVinculo> salvos;   // a person with several bonds: his bonds as saved
    std::map<QString, Decimal> descontosSalvos;   // ... and this bond's deductions as saved, by event
    QStringList complementaresACalcular, decimosACalcular, mensaisACalcular, folhasQueAguardavam;
    bool decimoParcial = false;   // an open thirteenth's payroll of the year holds him other than whole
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
        s.mensal.diasTrabalhados = DiasTrabalhadosDaFolha(s, p);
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
        // His person's bonds as saved, read alone.
        const VinculosDaPessoa pessoa = outrosVinculos ? LeVinculosDaPessoa(t, id, grupo) : VinculosDaPessoa{{id}};
        // The thirteenth's payroll, or a complementary one that pays or
        // takes back a thirteenth, holds the person while a month it reckons
        // the thirteenth over holds him otherwise, as its run does.
        if (const QHash<QString, QString> aguardam = AguardamNoDecimo(t, p, c.mesComercial, &pessoa, &s);
            aguardam.contains(grupo)) {
            t.commit();
            return Sustado(s, aguardam.value(grupo));
        }
        const Substitutos x =
            outrosVinculos ? SubstitutosDosPrincipais(t, p, {grupo}, &s, &pessoa).value(grupo, sozinho) : sozinho;
        if (outrosVinculos) {
            salvos = RetencaoDaPessoa(t, p, grupo);
            db::Statement q2(t, QStringLiteral("SELECT IDEVENTO, N_VALOR FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ?"
                                               " AND ANO = ? AND TIPO = 'D'"));
            q2.bind(1, id);
            q2.bind(2, c.competencia.mes());
            q2.bind(3, c.competencia.ano());
            q2.execute();
            while (q2.next()) descontosSalvos[q2.text(1).trimmed()] = q2.decimal(2);
        }
        s.repasseEntreVinculos = outrosVinculos;
        if (s.servidor.vinculoPrincipalDoServidor()) {
            s.principalNaoRetem.inss = x.inss != id;
            s.principalNaoRetem.irrf = x.irrf != id;
        } else {
            s.noLugarDoPrincipal.inss = x.inss == id;
            s.noLugarDoPrincipal.irrf = x.irrf == id;
            if (s.noLugarDoPrincipal.irrf) s.dependentesDoPrincipal = LeDependentes(t, grupo);
        }
        s.decimoNosOutrosVinculos = x.comDecimo.size() > x.comDecimo.count(id);
        s.rescisaoNosOutrosVinculos = x.comRescisao.size() > x.comRescisao.count(id);
        // Once he is saved, the complementary payrolls after this one that pay
        // him take off what it withholds: the clerk is told to run them.
        QStringList complementares;
        {
            db::Statement q2(t, QStringLiteral(
                "SELECT FIRST 1 1 FROM FINANCEIRO F JOIN SERVIDORES S ON S.IDSERVIDOR = F.IDSERVIDOR WHERE F.MES = :MES"
                " AND F.ANO = :ANO AND F.N_VALOR <> 0 AND (S.IDSERVIDOR = :P OR S.VINCULO_PRINCIPAL = :P)"));
            for (const auto& [m, a] : ComplementaresSeguintes(t, p)) {
                q2.bind(QStringLiteral("MES"), m);
                q2.bind(QStringLiteral("ANO"), a);
                q2.bind(QStringLiteral("P"), grupo);
                q2.execute();
                if (q2.next()) complementares << m + QLatin1Char('/') + a;
                while (q2.next()) {}
            }
        }
        complementaresACalcular = complementares;
        // The thirteenth's payroll of the year weighs on what this one pays
        // him (PesaNoDecimoDoAno, once calculated).
        if (!p.decimo()) {
            db::Statement q2(t, QStringLiteral(
                "SELECT X.MES, X.ANO FROM PARAMETROS X WHERE X.MES = '13' AND X.MES_SEFIP >= ? AND X.ANO_SEFIP = ?"
                " AND X.SITUACAO = 'ABERTA' AND EXISTS (SELECT 1 FROM MENSAL M WHERE M.MES = X.MES AND M.ANO = X.ANO"
                " AND M.IDSERVIDOR = ?) ORDER BY X.ANO"));
            q2.bind(1, QStringLiteral("%1").arg(p.dataLancamento.month(), 2, 10, QLatin1Char('0')));
            q2.bind(2, QString::number(p.dataLancamento.year()));
            q2.bind(3, id);
            q2.execute();
            while (q2.next()) decimosACalcular << q2.text(1) + QLatin1Char('/') + q2.text(2);
            decimoParcial = !DecimoParcialDoAno(t, p, id).isEmpty();
        }
        // The payrolls of the year that hold him until a month is run, as
        // the month's run names them (or calculates the thirteenth's again).
        if (!p.acimaDoMensal())
            for (const FolhaSustada& x : FolhasSustadas(t, p.competencia.ano(), {}, &pessoa))
                if (x.pessoas.contains(grupo)) {
                    if (x.mes == QLatin1String("13"))
                        decimoParcial = true;
                    else
                        folhasQueAguardavam << x.mes + QLatin1Char('/') + x.ano;
                }
        // A dismissal or a leave changed in the record may leave other
        // months holding him otherwise: the clerk is told which to run.
        FolhasDeOutroModo outras;
        outras.abertas[id] = AbertasDeOutroModo(t, c.competencia.mes(), c.competencia.ano(), c.mesComercial, s);
        for (const QString& m : outras.abertas[id]) mensaisACalcular << m.mid(4) + QLatin1Char('/') + m.left(4);
        // ... and, until the first earlier one is run, this month leaves the
        // person as he is, as its run does: his other bonds as saved. Not a
        // bond this month does not pay under his record: it brings nothing
        // back and charges nothing.
        if (!p.acimaDoMensal() && PagaOMes(s, p)) {
            QStringList vinculos{id};
            if (outrosVinculos) {
                const FolhasDeOutroModo salvas = LeFolhasDeOutroModo(t, c.competencia.mes(), c.competencia.ano(),
                                                                     c.mesComercial, &pessoa);
                for (const QString& v : pessoa.ids) {
                    if (v == id) continue;
                    vinculos << v;
                    outras.abertas[v] = salvas.abertas.value(v);
                }
            }
            const QString m = PrimeiraAnteriorDeOutroModo(outras, vinculos, c.competencia.mes(), c.competencia.ano());
            if (!m.isEmpty()) {
                t.commit();
                Alteracoes a;
                a.mensaisACalcular = mensaisACalcular;
                a.aguardaAnterior = m.mid(4) + QLatin1Char('/') + m.left(4);
                return a;
            }
        }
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
    // ... and only a person with other bonds has their credits to read, as in the run.
    FontesBanco fontes(conexao, p, std::move(ano), s.repasseEntreVinculos ? QSet<QString>{grupo} : QSet<QString>{});
    fontes.carregaVigentes(p.dataLancamento, s.mensal.idfuncao, s.mensal.idpccs);
    Alteracoes a = CalculaServidor(s, p, cadastro, fontes, modo);
    if (s.repasseEntreVinculos) {
        // What the move of his person's taxes puts on him comes before his
        // other deductions: he is calculated again with it reserved, as the
        // run calculates him, until it is what he reserved.
        for (int volta = 0; volta < 10; ++volta) {
            const Decimal acrescimo = AcrescimoDoRepasseNoCalculo(a, s, p, cadastro, salvos);
            const Decimal quer = acrescimo > Decimal::fromCents(0) &&
                                         ((a.mensal.liquido - acrescimo).isNegative() || s.reservaDoRepasse > Decimal::fromCents(0))
                                     ? acrescimo
                                     : Decimal::fromCents(0);
            if (quer == s.reservaDoRepasse) break;
            s.reservaDoRepasse = quer;
            a = CalculaServidor(s, p, cadastro, fontes, modo);
        }
        RepassaNoCalculo(fontes.transacao(), a, s, p, cadastro, salvos);
        // A deduction he now charges otherwise than as saved that takes down
        // the base of another bond's taxes (a returned pay) changes them:
        // the run reckons them again.
        for (const Lancamento& l : a.linhas) {
            const auto salvo = descontosSalvos.find(l.idevento);
            if (l.tipo == QLatin1String("C") ||
                (salvo == descontosSalvos.end() ? l.valor.isZero() : salvo->second == l.valor))
                continue;
            for (const LiquidoDoVinculo& v : salvos) {
                if (v.id == id || a.vinculosARepassar.contains(v.id)) continue;
                for (const auto& [e, valor] : v.retido)
                    if (!v.recebido.count(e) && cadastro.eDesconto(e, l.idevento)) {
                        a.vinculosARepassar << v.id;
                        break;
                    }
            }
        }
    }
    // A complementary payroll's instalment of its SEFIP month that a later
    // month charges all the same is named as the run names it.
    if (p.complementar() && !a.naoCobrados.empty())
        NomeiaOQueUmMesCobra(fontes.transacao(), p, cadastro, s.servidor, a);
    a.beneficiariosACalcular = beneficiariosACalcular(fontes, a, cadastro, id, p);
    a.complementaresACalcular = complementaresACalcular;
    a.mensaisACalcular = mensaisACalcular;
    a.folhasQueAguardavam = folhasQueAguardavam;
    if (PesaNoDecimoDoAno(s, a, p) || decimoParcial) a.decimosACalcular = decimosACalcular;
    if (!p.acimaDoMensal() && a.mensal.situacao == QLatin1String("ATIVO")) {
        db::Transaction t(conexao, {.readOnly = true});
        a.pagosEmComplementar = PagosTambemEmComplementar(t, id, p.competencia.mes(), p.competencia.ano(), a.linhas);
        t.commit();
    }
    // A month not worked leaves what no later month charges to the clerk, as
    // its run does: a deduction among it is left out and named.
    if (!p.acimaDoMensal() && (!a.naoPagos.empty() || !a.levados.empty())) {
        db::Transaction t(conexao, {.readOnly = true});
        DeixaOsDescontos(a, DestinoDosNaoPagosDoMes(t, id, p, MesQueCobra(t, p), a.naoPagos, a.levados,
                                                    c.eventosSistema)
                                .descontos);
        t.commit();
    }
    return a;
}

}  // namespace folha
