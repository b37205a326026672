#include "payroll/CalculoUmServidor.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "payroll/DecimoDoVinculo.h"
#include "payroll/DescontosDoLiquido.h"
#include "payroll/LeituraFolha.h"
#include "payroll/PassosDaVez.h"
#include "payroll/ServidoresDaFolha.h"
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

// What the form's calculation reads before it calculates him, in one
// read-only transaction: what his person, his month and the months about it
// decide of it, and what it names to the clerk.
struct LidoNoRegistro {
    Instantaneo s;
    Periodo p;
    Cadastro cadastro;
    QHash<QString, std::vector<Lancamento>> ano;
    VinculosDaPessoa pessoa;
    std::vector<LiquidoDoVinculo> salvos;   // a person with several bonds: his bonds as saved
    std::map<QString, Decimal> descontosSalvos;   // ... and this bond's deductions as saved, by event
    std::map<QString, Decimal> creditosSalvos;    // ... and its pay
    Mensal mensalSalvo;                           // ... and its month's row (situation, tax switches)
    // Of his rows as read, what a complementary payroll of the month pays too (PagosNaComplementar).
    QStringList pagosNaComplementar;
    QStringList complementaresACalcular, decimosACalcular, mensaisACalcular, folhasQueAguardavam;
    bool decimoParcial = false;   // an open thirteenth's payroll of the year holds him other than whole
    bool pesaNoDecimo = false;    // his calculation weighs on the thirteenth's payroll of the year (PesaNoDecimoDoAno)
    FolhasDeOutroModo outras;     // the months that hold his bonds otherwise
    // A monthly payroll: the run's part in what generations left behind, for
    // his person; what this month's generation left of him, brought back
    // into his rows before he is calculated, and the rows a later closed
    // month paid in its place, taken out; the events so brought, changed or
    // taken out, for the record's sets.
    std::unique_ptr<RepoeDeixados> repoe;
    std::optional<reposicao::Plano> trazido;
    std::map<QString, qint64> retirados;
    QStringList incluidos, mudados, apagados;
    QStringList vinculosATrazer;   // his other bonds with rows to bring back, the month's run's
    // His other bonds whose taxes his record on screen changes otherwise than
    // by his rows: his dependants (a bond in his place withholds the income
    // tax on them), or his person (his main bond or CPF), old and new.
    QStringList outrosDaPessoa;
};

QString grupoDe(const Servidor& sv) { return sv.vinculoPrincipalDoServidor() ? sv.id : sv.vinculoPrincipal; }

// The period of the payroll, as the run dates it from its row: the row as
// it stands, without the run's lock.
Periodo periodoDoRegistro(db::Transaction& t, const ContextoFolha& c) {
    const std::optional<Periodo> periodo =
        PeriodoDaFolha(c.competencia, LePeriodo(t, c.competencia.mes(), c.competencia.ano()), c.mesComercial,
                       c.codigoCliente);
    if (!periodo) throw CalculoRecusado(regras::MensagemCompetenciaSefip());
    return *periodo;
}

// What the period and its registry hold for him: the events, his SEFIP
// month's switches and rows, the year a thirteenth reckons over.
void leDoMes(db::Transaction& t, const ContextoFolha& c, const Modo& modo, LidoNoRegistro& x) {
    Instantaneo& s = x.s;
    const Periodo& p = x.p;
    x.cadastro = LeCadastro(t, c.eventosSistema);
    ChavesDoMesSefip(t, p, s.servidor.id, s.mensal);
    s.mensal.diasTrabalhados = DiasTrabalhadosDaFolha(s, p);
    // The SEFIP month is another period: its rows count as saved.
    if (p.acimaDoMensal()) {
        db::Statement sefip(t, LeituraMesSefip(p));
        sefip.bind(1, s.servidor.id);
        sefip.bind(2, p.competencia.mesSefip());
        sefip.bind(3, p.competencia.anoSefip());
        sefip.execute();
        while (sefip.next()) s.lancamentosSefip.push_back(LeLancamento(sefip));
        std::stable_sort(s.lancamentosSefip.begin(), s.lancamentosSefip.end(), AntesNaOrdem);
    }
    if (p.decimo() && modo.passeDoDecimo) x.ano = LeAnoDoDecimo(t, p.anoInformacao, s.servidor.id);
}

// Whether he has other bonds: a second bond has, a main bond when one names it.
bool temOutrosVinculos(db::Transaction& t, const Servidor& sv) {
    if (!sv.vinculoPrincipalDoServidor()) return true;
    db::Statement q(t, QStringLiteral("SELECT FIRST 1 1 FROM SERVIDORES WHERE VINCULO_PRINCIPAL = ?"));
    q.bind(1, sv.id);
    q.execute();
    return q.next();
}

// Which of his person's bonds withholds his taxes, as the run decides it
// (ComumDaFolha::daPessoa): his record as on screen, the others as saved;
// and those others as saved, for the move of his taxes.
void lePessoa(db::Transaction& t, const ContextoFolha& c, bool outrosVinculos, LidoNoRegistro& x) {
    Instantaneo& s = x.s;
    const QString& id = s.servidor.id;
    const ComumDaFolha comum = LeComumDaPessoa(t, x.p, s, outrosVinculos ? &x.pessoa : nullptr);
    comum.daPessoa(t, {id, s.servidor.vinculoPrincipalDoServidor() ? QString() : s.servidor.vinculoPrincipal, {}, true},
                   s);
    if (!outrosVinculos) return;
    x.salvos = RetencaoDaPessoa(t, x.p, grupoDe(s.servidor));
    db::Statement q(t, QStringLiteral("SELECT IDEVENTO, N_VALOR, TIPO FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ?"
                                      " AND ANO = ?"));
    q.bind(1, id);
    q.bind(2, c.competencia.mes());
    q.bind(3, c.competencia.ano());
    q.execute();
    while (q.next())
        (q.text(3) == QLatin1String("C") ? x.creditosSalvos : x.descontosSalvos)[q.text(1).trimmed()] = q.decimal(2);
    db::Statement m(t, QStringLiteral("SELECT SITUACAO, DESCONTA_INSS, DESCONTA_IRRF, DESCONTA_RPPS FROM MENSAL"
                                      " WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?"));
    m.bind(1, id);
    m.bind(2, c.competencia.mes());
    m.bind(3, c.competencia.ano());
    m.execute();
    if (m.next()) {
        x.mensalSalvo.situacao = m.text(1);
        x.mensalSalvo.descontaInss = m.text(2);
        x.mensalSalvo.descontaIrrf = m.text(3);
        x.mensalSalvo.descontaRpps = m.text(4);
    }
    while (m.next()) {}
}

// The payrolls about this one that his save weighs on, for the clerk to run.
void leOQueNomeia(db::Transaction& t, const ContextoFolha& c, LidoNoRegistro& x) {
    const Instantaneo& s = x.s;
    const Periodo& p = x.p;
    const QString& id = s.servidor.id;
    const QString grupo = grupoDe(s.servidor);
    // Once he is saved, the complementary payrolls after this one that pay
    // him take off what it withholds: the clerk is told to run them.
    {
        db::Statement q(t, QStringLiteral(
            "SELECT FIRST 1 1 FROM FINANCEIRO F JOIN SERVIDORES S ON S.IDSERVIDOR = F.IDSERVIDOR WHERE F.MES = :MES"
            " AND F.ANO = :ANO AND F.N_VALOR <> 0 AND (S.IDSERVIDOR = :P OR S.VINCULO_PRINCIPAL = :P)"));
        for (const auto& [m, a] : ComplementaresSeguintes(t, p)) {
            q.bind(QStringLiteral("MES"), m);
            q.bind(QStringLiteral("ANO"), a);
            q.bind(QStringLiteral("P"), grupo);
            q.execute();
            if (q.next()) x.complementaresACalcular << m + QLatin1Char('/') + a;
            while (q.next()) {}
        }
    }
    // The thirteenth's payroll of the year weighs on what this one pays
    // him (PesaNoDecimoDoAno, once calculated).
    if (!p.decimo()) {
        db::Statement q(t, QStringLiteral(
            "SELECT X.MES, X.ANO FROM PARAMETROS X WHERE X.MES = '13' AND X.MES_SEFIP >= ? AND X.ANO_SEFIP = ?"
            " AND X.SITUACAO = 'ABERTA' AND EXISTS (SELECT 1 FROM MENSAL M WHERE M.MES = X.MES AND M.ANO = X.ANO"
            " AND M.IDSERVIDOR = ?) ORDER BY X.ANO"));
        q.bind(1, QStringLiteral("%1").arg(p.dataLancamento.month(), 2, 10, QLatin1Char('0')));
        q.bind(2, QString::number(p.dataLancamento.year()));
        q.bind(3, id);
        q.execute();
        while (q.next()) x.decimosACalcular << q.text(1) + QLatin1Char('/') + q.text(2);
        x.decimoParcial = !DecimoParcialDoAno(t, p, id).isEmpty();
    }
    // The payrolls of the year that hold him until a month is run, as
    // the month's run names them (or calculates the thirteenth's again).
    if (!p.acimaDoMensal())
        for (const FolhaSustada& f : FolhasSustadas(t, p.competencia.ano(), {}, &x.pessoa))
            if (f.pessoas.contains(grupo)) {
                if (f.mes == QLatin1String("13"))
                    x.decimoParcial = true;
                else
                    x.folhasQueAguardavam << f.mes + QLatin1Char('/') + f.ano;
            }
    // A dismissal or a leave changed in the record may leave other
    // months holding him otherwise: the clerk is told which to run.
    x.outras.abertas[id] = AbertasDeOutroModo(t, c.competencia.mes(), c.competencia.ano(), c.mesComercial, s);
    for (const QString& m : x.outras.abertas[id]) x.mensaisACalcular << m.mid(4) + QLatin1Char('/') + m.left(4);
}

// Until the first earlier month that holds him otherwise is run, this month
// leaves the person as he is, as its run does: his other bonds as saved.
// Not a bond this month does not pay under his record: it brings nothing
// back and charges nothing. That month ("AAAAMM"), if any.
// His other bonds as saved are those the month's part in what generations
// left behind read (RepoeDeixados::outras).
QString anteriorQueAguarda(const ContextoFolha& c, bool outrosVinculos, LidoNoRegistro& x) {
    const QString& id = x.s.servidor.id;
    if (!x.repoe || !PagaOMes(x.s, x.p)) return {};
    QStringList vinculos{id};
    if (outrosVinculos) {
        const FolhasDeOutroModo& salvas = x.repoe->outras();
        for (const QString& v : x.pessoa.ids) {
            if (v == id) continue;
            vinculos << v;
            x.outras.abertas[v] = salvas.abertas.value(v);
        }
    }
    return PrimeiraAnteriorDeOutroModo(x.outras, vinculos, c.competencia.mes(), c.competencia.ano());
}

// A row of the month as the plan holds it, as his record holds a row.
Lancamento comoLancamento(const reposicao::Linha& x) {
    const QStringList& nomes = reposicao::colunas().nomes;
    auto v = [&](const char* nome) -> const db::Value& { return x.v[size_t(nomes.indexOf(QLatin1String(nome)))]; };
    auto opcional = [&](const char* nome) {
        return db::isNull(v(nome)) ? std::optional<int>() : std::optional<int>(int(db::toInt(v(nome))));
    };
    Lancamento l;
    l.idevento = db::toText(v("IDEVENTO"));
    l.mes = db::toText(v("MES"));
    l.ano = db::toText(v("ANO"));
    l.automatica = db::toText(v("AUTOMATICA"));
    l.tipo = db::toText(v("TIPO"));
    l.referencia = db::toText(v("REFERENCIA"));
    l.valor = db::toDecimal(v("N_VALOR"));
    l.prazo = opcional("I_PRAZO");
    l.prazoT = opcional("I_PRAZOT");
    l.baseEspecial = db::toDecimal(v("N_BASEESPECIAL"));
    l.base = db::toDecimal(v("N_BASE"));
    l.baseFixa = db::toDecimal(v("N_BASEFIXA"));
    l.desconto = db::toDecimal(v("N_DESCONTO"));
    l.percentual = db::toDecimal(v("N_PERCENTUAL"));
    l.saldo = db::toDecimal(v("N_SALDO"));
    l.data = db::toDate(v("D_DATA"));
    l.anos = int(db::toInt(v("I_ANOS")));
    l.dias = int(db::toInt(v("I_DIAS")));
    l.depIn = int(db::toInt(v("I_DEP_IN")));
    l.depRp = int(db::toInt(v("I_DEP_RP")));
    l.depIr = int(db::toInt(v("I_DEP_IR")));
    l.valorPatronal = db::toDecimal(v("N_VALORPATRONAL"));
    l.prioridade = opcional("PRIORIDADE");
    return l;
}

}  // namespace

std::optional<QSet<QString>> TrazidasNaTela(const reposicao::Plano& pl, const std::vector<Lancamento>& lancamentos) {
    // A row on screen as `l` holds it (none: not on screen).
    auto comoNaTela = [&](const QString& e, const reposicao::Linha* l) {
        const auto tela = std::find_if(lancamentos.begin(), lancamentos.end(),
                                       [&](const Lancamento& x) { return x.idevento.trimmed() == e; });
        if ((tela == lancamentos.end()) != !l) return false;
        return !l || (tela->prazo.value_or(0) == l->prazo && tela->automatica == l->automatica);
    };
    QSet<QString> trazidas;
    for (const reposicao::Plano::Mudanca& m : pl.mudancas) {
        const auto salva = pl.atuais.find(m.evento);
        if (comoNaTela(m.evento, salva == pl.atuais.end() ? nullptr : &salva->second)) continue;
        if (!comoNaTela(m.evento, m.tipo == reposicao::Plano::Mudanca::Apaga ? nullptr : &m.linha)) return std::nullopt;
        trazidas.insert(m.evento);
    }
    return trazidas;
}

namespace {

// What this month's generation left of him comes back into his record's
// rows before he is calculated, as the month's run brings it back into his
// saved rows (RepoeDeixados::antes). Not while a row it changes stands on
// screen otherwise than as saved or as brought back (TrazidasNaTela): the
// clerk's hand comes first, and the month's run, which finds his rows as he
// saves them, brings back the rest.
void trazAoRegistro(db::Transaction& t, LidoNoRegistro& x) {
    Instantaneo& s = x.s;
    std::optional<reposicao::Plano> pl = x.repoe->planoAntes(t, s.servidor.id);
    if (!pl) return;
    const std::optional<QSet<QString>> jaTrazidas = TrazidasNaTela(*pl, s.lancamentos);
    if (!jaTrazidas) return;
    auto naTela = [&](const QString& e) {
        return std::find_if(s.lancamentos.begin(), s.lancamentos.end(),
                            [&](const Lancamento& l) { return l.idevento.trimmed() == e; });
    };
    for (const reposicao::Plano::Mudanca& m : pl->mudancas) {
        if (jaTrazidas->contains(m.evento)) continue;
        const auto tela = naTela(m.evento);
        switch (m.tipo) {
        case reposicao::Plano::Mudanca::Inclui:
            s.lancamentos.push_back(comoLancamento(m.linha));
            x.incluidos << m.evento;
            break;
        case reposicao::Plano::Mudanca::Substitui:
            *tela = comoLancamento(m.linha);
            x.mudados << m.evento;
            break;
        case reposicao::Plano::Mudanca::Prazo:
            tela->prazo = int(m.linha.prazo);
            x.mudados << m.evento;
            break;
        case reposicao::Plano::Mudanca::Apaga:
            s.lancamentos.erase(tela);
            x.apagados << m.evento;
            break;
        }
    }
    std::stable_sort(s.lancamentos.begin(), s.lancamentos.end(), AntesNaOrdem);
    x.trazido = std::move(pl);
}

// Worked after all, this month pays no row that a later closed month
// already paid or charged in its place, as its run leaves it out
// (RepoeDeixados::retira): out of his record's rows.
void retiraDoRegistro(LidoNoRegistro& x) {
    Instantaneo& s = x.s;
    if (!x.repoe->pagosAdiante(s.servidor.id) || !PagaOMes(s, x.p)) return;
    for (const auto& [e, prazo] : x.repoe->aRetirar(s.servidor.id)) {
        if (x.retirados.count(e)) continue;
        const auto tela = std::find_if(s.lancamentos.begin(), s.lancamentos.end(), [&](const Lancamento& l) {
            return l.idevento.trimmed() == e && l.prazo && *l.prazo == prazo;
        });
        if (tela == s.lancamentos.end()) continue;
        s.lancamentos.erase(tela);
        x.retirados[e] = prazo;
        x.incluidos.removeAll(e);
        x.mudados.removeAll(e);
        if (!x.apagados.contains(e)) x.apagados << e;
    }
}

// A monthly payroll's part in what generations left behind, as its run
// takes it before he is calculated, on the record's rows; his other bonds
// with rows to bring back, which the month's run brings back with him.
void reposicoesNoRegistro(db::Transaction& t, LidoNoRegistro& x) {
    const QString& id = x.s.servidor.id;
    trazAoRegistro(t, x);
    retiraDoRegistro(x);
    for (const QString& v : x.pessoa.ids)
        if (v != id)
            if (const std::optional<reposicao::Plano> pl = x.repoe->planoAntes(t, v); pl && !pl->mudancas.empty())
                x.vinculosATrazer << v;
}

// What it brought back or took out, into the record's sets, with what his
// calculation made of them.
void trazidosNoCalculo(const LidoNoRegistro& x, Alteracoes& a) {
    if (x.trazido && !x.trazido->mudancas.empty()) a.trazido = reposicao::entrada(x.s.servidor.id, x.trazido->itens);
    auto linha = [&](const QString& e) {
        return std::find_if(a.linhas.begin(), a.linhas.end(), [&](const Lancamento& l) { return l.idevento.trimmed() == e; });
    };
    auto tira = [](std::vector<Lancamento>& lista, const QString& e) {
        std::erase_if(lista, [&](const Lancamento& l) { return l.idevento.trimmed() == e; });
    };
    auto tem = [](const std::vector<Lancamento>& lista, const QString& e) {
        return std::any_of(lista.begin(), lista.end(), [&](const Lancamento& l) { return l.idevento.trimmed() == e; });
    };
    for (const QString& e : x.apagados)
        if (!a.apagar.contains(e)) a.apagar << e;
    // Not in the record's sets: an insertion, whatever the calculation made of it.
    for (const QString& e : x.incluidos) {
        a.apagar.removeAll(e);
        tira(a.alterar, e);
        const auto l = linha(e);
        if (l != a.linhas.end() && !tem(a.incluir, e)) a.incluir.push_back(*l);
    }
    for (const QString& e : x.mudados)
        if (const auto l = linha(e); l != a.linhas.end() && !tem(a.alterar, e) && !tem(a.incluir, e))
            a.alterar.push_back(*l);
}

// Of the person's taxes, those the bond on screen withholds, read from his
// other bonds as saved: none of them withholds it as its own, and the last
// move put a share of it on one of them. Where another bond withholds it
// (in the main bond's place), the shares moved from that bond are part of
// what it withholds.
QStringList retidosAqui(const LidoNoRegistro& x) {
    QStringList r;
    for (const QString& e : EventosQueRepassam()) {
        bool deOutro = false, recebido = false;
        for (const LiquidoDoVinculo& v : x.salvos) {
            if (v.id == x.s.servidor.id || !v.retido.count(e)) continue;
            (v.recebido.count(e) ? recebido : deOutro) = true;
        }
        if (recebido && !deOutro) r << e;
    }
    return r;
}

// The other bonds of his person, as saved and as on screen, whose taxes his
// record changes otherwise than by his rows (outrosDaPessoa).
void lePessoaMudada(db::Transaction& t, LidoNoRegistro& x) {
    const Servidor& sv = x.s.servidor;
    db::Statement q(t, QStringLiteral("SELECT VINCULO_PRINCIPAL, CPF FROM SERVIDORES WHERE IDSERVIDOR = ?"));
    q.bind(1, sv.id);
    q.execute();
    const bool salvo = q.next();
    const QString principal = salvo ? q.text(1).trimmed() : QString(), cpf = salvo ? q.text(2) : QString();
    while (q.next()) {}
    QStringList outros;
    if (!salvo || principal != sv.vinculoPrincipal.trimmed() || cpf != sv.cpf)
        outros = (salvo ? LeVinculosDaPessoa(t, sv.id, principal).ids : QStringList{}) + x.pessoa.ids;
    else if (x.pessoa.ids.size() > 1) {
        auto chave = [](const std::vector<Dependente>& ds) {
            QStringList r;
            for (const Dependente& d : ds)
                r << QStringLiteral("%1|%2|%3|%4").arg(d.permanente).arg(d.dInss.toJulianDay()).arg(d.dRpps.toJulianDay())
                         .arg(d.dIrrf.toJulianDay());
            r.sort();
            return r;
        };
        if (chave(LeDependentes(t, sv.id)) != chave(x.s.dependentes)) outros = x.pessoa.ids;
    }
    for (const QString& v : outros)
        if (v != sv.id && !x.outrosDaPessoa.contains(v)) x.outrosDaPessoa << v;
}

// Whether what the bond on screen brings into the person's taxes is other
// than as saved: whether the month pays it, its tax switches, its pay, and
// the deductions off the taxes' bases (absences, a returned pay). The taxes'
// own rows follow from them.
bool entraNosImpostosDeOutroModo(const LidoNoRegistro& x, const Alteracoes& a) {
    const Mensal& m = x.s.mensal;
    const Mensal& salvo = x.mensalSalvo;
    if ((a.mensal.situacao == kAtivo) != (salvo.situacao == kAtivo) || m.descontaInss != salvo.descontaInss ||
        m.descontaIrrf != salvo.descontaIrrf || m.descontaRpps != salvo.descontaRpps)
        return true;
    static const QStringList impostos{kRppsDoDecimo, kInssDoDecimo, kIrrfDoDecimo, kRpps, kInss, kIrrf};
    auto entra = [&](const QString& e, bool credito) {
        if (impostos.contains(e)) return false;
        return credito || std::any_of(impostos.begin(), impostos.end(),
                                      [&](const QString& i) { return x.cadastro.eDesconto(i, e); });
    };
    std::map<QString, Decimal> agora, antes;
    for (const Lancamento& l : a.linhas)
        if (!l.valor.isZero() && entra(l.idevento.trimmed(), l.tipo == QLatin1String("C")))
            agora[l.idevento.trimmed()] = l.valor;
    for (const auto* salvos : {&x.creditosSalvos, &x.descontosSalvos})
        for (const auto& [e, valor] : *salvos)
            if (!valor.isZero() && entra(e, salvos == &x.creditosSalvos)) antes[e] = valor;
    return agora != antes;
}

// His bond calculated again, his other bonds as saved, until what the move
// of his person's taxes puts on it is what it reserved (ReservaORepasse, as
// the run calculates his bonds), and that move made on his calculation.
Alteracoes repassaNoRegistro(const LidoNoRegistro& x, Instantaneo& s, FontesBanco& fontes, const Modo& modo,
                              Alteracoes a) {
    const QString& id = s.servidor.id;
    auto querem = [&](const std::map<QString, Decimal>& reservas) {
        const Decimal acrescimo = AcrescimoDoRepasseNoCalculo(a, s, x.p, x.cadastro, x.salvos);
        if (!(acrescimo > Decimal::fromCents(0))) return std::map<QString, Decimal>{};
        return ReservasDaVolta({LiquidoDoVinculo{id, a.mensal.liquido}}, {{id, acrescimo}}, reservas);
    };
    auto calculaDeNovo = [&](const std::map<QString, Decimal>& reservas) {
        const auto r = reservas.find(id);
        s.reservaDoRepasse = r == reservas.end() ? Decimal::fromCents(0) : r->second;
        a = CalculaServidor(s, x.p, x.cadastro, fontes, modo);
    };
    ReservaORepasse(querem, calculaDeNovo);
    RepassaNoCalculo(fontes.transacao(), a, s, x.p, x.cadastro, x.salvos);
    // What he now brings into the person's taxes otherwise than as saved
    // (entraNosImpostosDeOutroModo: his pay, a deduction off their bases such
    // as a returned pay, his switches) changes what his other bonds the
    // payroll pays withhold of them, or bear: the run reckons them again.
    if (entraNosImpostosDeOutroModo(x, a))
        for (const LiquidoDoVinculo& v : x.salvos)
            if (v.id != id && !a.vinculosARepassar.contains(v.id)) a.vinculosQueRetem << v.id;
    return a;
}

// What his calculation leaves the clerk to run or to charge elsewhere, as the run names it.
void nomeia(db::Connection& conexao, const ContextoFolha& c, LidoNoRegistro& x, FontesBanco& fontes, Alteracoes& a) {
    const Instantaneo& s = x.s;
    const Periodo& p = x.p;
    const QString& id = s.servidor.id;
    // A complementary payroll's instalment of its SEFIP month that a later
    // month charges all the same is named as the run names it.
    if (p.complementar() && !a.naoCobrados.empty())
        NomeiaOQueUmMesCobra(fontes.transacao(), p, x.cadastro, s.servidor, a);
    a.beneficiariosACalcular = beneficiariosACalcular(fontes, a, x.cadastro, id, p);
    a.complementaresACalcular = x.complementaresACalcular;
    a.mensaisACalcular = x.mensaisACalcular;
    a.folhasQueAguardavam = x.folhasQueAguardavam;
    x.pesaNoDecimo = PesaNoDecimoDoAno(s, a, p, x.cadastro) || x.decimoParcial;
    if (x.pesaNoDecimo) a.decimosACalcular = x.decimosACalcular;
    a.pagosEmComplementar = x.pagosNaComplementar;
    // A month not worked leaves what no later month charges to the clerk, as
    // its run does: a deduction among it is left out and named.
    const bool deixa = !a.naoPagos.empty() || !a.levados.empty();
    if (!p.acimaDoMensal() && p.dataLancamento.isValid() && (deixa || !a.adiados.empty())) {
        db::Transaction t(conexao, {.readOnly = true});
        a.mesQueCobra = MesQueCobra(t, p);
        if (deixa) {
            DestinoDosNaoPagos d = DestinoDosNaoPagosDoMes(t, id, p, a.mesQueCobra, a.naoPagos, a.levados,
                                                           c.eventosSistema);
            DeixaOsDescontos(a, d.descontos);
            a.destinoDoMes = {std::move(d.naoPagos), std::move(d.levados), std::move(d.naoCobrados),
                              std::move(d.outroValor), std::move(d.decimos)};
        }
        t.commit();
    }
}

}  // namespace

Alteracoes CalculaUmServidor(db::Connection& conexao, const ContextoFolha& c, const Instantaneo& instantaneo,
                             const Modo& modo, LidoParaAGravacao* lida) {
    LidoNoRegistro x;
    Instantaneo& s = x.s;
    s = instantaneo;
    s.lancamentosSefip.clear();
    const QString& id = s.servidor.id;
    const QString grupo = grupoDe(s.servidor);
    {
        db::Transaction t(conexao, {.readOnly = true});
        x.p = periodoDoRegistro(t, c);
        leDoMes(t, c, modo, x);
        const bool outrosVinculos = temOutrosVinculos(t, s.servidor);
        // His person's bonds as saved, read alone.
        x.pessoa = outrosVinculos ? LeVinculosDaPessoa(t, id, grupo) : VinculosDaPessoa{{id}};
        if (lida) lida->pessoa = x.pessoa;
        // A monthly payroll: the run's part in what generations left behind,
        // read for his person before his rows are written, as the run reads it.
        if (!x.p.acimaDoMensal())
            x.repoe = std::make_unique<RepoeDeixados>(t, c.competencia.mes(), c.competencia.ano(), c.eventosSistema,
                                                      c.mesComercial, false, &x.pessoa);
        // The thirteenth's payroll, or a complementary one that pays or
        // takes back a thirteenth, holds the person while a month it reckons
        // the thirteenth over holds him otherwise, as its run does.
        if (const QHash<QString, QString> aguardam = AguardamNoDecimo(t, x.p, c.mesComercial, &x.pessoa, &s);
            aguardam.contains(grupo)) {
            t.commit();
            return Sustado(s, aguardam.value(grupo));
        }
        lePessoa(t, c, outrosVinculos, x);
        lePessoaMudada(t, x);
        leOQueNomeia(t, c, x);
        if (const QString m = anteriorQueAguarda(c, outrosVinculos, x); !m.isEmpty()) {
            t.commit();
            if (lida) lida->repoe = std::move(x.repoe);
            Alteracoes a;
            a.mensaisACalcular = x.mensaisACalcular;
            a.aguardaAnterior = m.mid(4) + QLatin1Char('/') + m.left(4);
            return a;
        }
        if (x.repoe) reposicoesNoRegistro(t, x);
        // What the month withholds is not known while its payroll holds what
        // its generation copied.
        if (const QString mes = MesNaoCalculado(t, x.p, s.servidor); !mes.isEmpty())
            throw CalculoRecusado(MensagemMesNaoCalculado(mes));
        // What a complementary payroll of the month pays too, read from his
        // rows before he is calculated, as the run reads it.
        x.pagosNaComplementar = PagosNaComplementar(t, x.p, id, s.lancamentos);
        t.commit();
    }
    // Other bonds' credits and an alimony payer's rows are read as saved, as
    // the run reads them; only a person with other bonds has their credits to read.
    FontesBanco fontes(conexao, x.p, std::move(x.ano), s.repasseEntreVinculos ? QSet<QString>{grupo} : QSet<QString>{});
    fontes.recebidosSaoProprios(retidosAqui(x));
    fontes.carregaVigentes(x.p.dataLancamento, s.mensal.idfuncao, s.mensal.idpccs);
    Alteracoes a = CalculaServidor(s, x.p, x.cadastro, fontes, modo);
    if (s.repasseEntreVinculos) a = repassaNoRegistro(x, s, fontes, modo, std::move(a));
    nomeia(conexao, c, x, fontes, a);
    trazidosNoCalculo(x, a);
    a.vinculosATrazer = x.vinculosATrazer;
    for (const QString& v : x.outrosDaPessoa)
        if (!a.vinculosARepassar.contains(v) && !a.vinculosQueRetem.contains(v)) a.vinculosQueRetem << v;
    if (lida) {
        lida->repoe = std::move(x.repoe);
        lida->trazido = std::move(x.trazido);
        lida->retirados = std::move(x.retirados);
        lida->pesaNoDecimo = x.pesaNoDecimo;
    }
    return a;
}

}  // namespace folha
