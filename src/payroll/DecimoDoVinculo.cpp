#include "payroll/DecimoDoVinculo.h"

#include <algorithm>
#include <functional>

#include "payroll/AnoDoDecimo.h"
#include "payroll/CalculoInterno.h"
#include "payroll/CodigosDaFolha.h"
#include "payroll/LeituraFolha.h"
#include "payroll/LeituraFolhaInterna.h"

namespace folha {

namespace {
using calculo::div;
using calculo::eh;
using calculo::inteiro;
using calculo::kCem;
using calculo::kDoze;
using calculo::kZero;
using calculo::sim;
using leitura::bindAntesNoMes;
using leitura::bindMesDaFolha;
using leitura::bindPessoa;
using leitura::kAntesNoMes;
using leitura::leNoMes;
using leitura::leSoma;
using leitura::mesDaFolha;
using leitura::temLinha;
using anodecimo::DeVoltaDoAno;
using anodecimo::FolhasAntes;
using anodecimo::TomadoNoAno;
using anodecimo::VinculaAntes;

// A 200 (G, of bond B, its period row N) that is not the birth month's
// thirteenth: that one is paid only in the birth month, its switch on.
const char* const kForaDoAniversario =
    " NOT (COALESCE(N.DECIMO_ANIV, 'N') = 'S'"
    " AND COALESCE(EXTRACT(MONTH FROM B.D_NASCIMENTO), 0) = CAST(G.MES AS INTEGER))";

// A 200 on G (of bond B, its period row N) the run calculated for a
// rescission of his that has not happened by the month :INICIO: his
// dismissal since removed or moved later.
QString DecimoDaRescisaoDesfeita() {
    return QStringLiteral(" (") + anodecimo::CreditoDoDecimo(QStringLiteral("G")) + QStringLiteral(" AND") +
           anodecimo::CalculadoDoDecimo(QStringLiteral("G")) +
           QStringLiteral(" AND G.N_VALOR > 0 AND (B.D_DEMISSAO IS NULL OR B.D_DEMISSAO >= :INICIO) AND") +
           QLatin1String(kForaDoAniversario) + QStringLiteral(")");
}

// A 205 of the payroll's month, on F and X, whatever order its payrolls are
// run in: a rescission's thirteenth may sit in any of them, and the month
// names once what it leaves (Passo::nomeiaUmaVez). In this payroll, his
// other bonds' alone: their thirteenth here is in the withholding bond's
// base (creditosOutrosVinculos), and they are calculated before it. Binds
// :ESTE, :MES, :ANO, :MESM and :ANOM.
const char* const kDoMes =
    " NOT (F.IDSERVIDOR = :ESTE AND F.MES = :MES AND F.ANO = :ANO) AND (F.MES = :MES AND F.ANO = :ANO"
    " OR F.MES = :MESM AND F.ANO = :ANOM OR F.MES > '13' AND X.MES_SEFIP = :MESM AND X.ANO_SEFIP = :ANOM)";

// The thirteenth's payroll `p`: what the payrolls of its month (December's,
// and the complementary payrolls standing for it) paid of the thirteenth of
// the bond :ID dismissed in that month; and any payroll of the year whose
// thirteenth the run calculated for a rescission of his, the dismissal since
// removed or moved to this month (a month closed meanwhile keeps what it
// paid). Any other thirteenth (the birth month's, in its month) stays as it
// is. The thirteenth's payroll pays him the rest (Passo::tiraDaRescisao).
QString SqlDaRescisaoNoDecimo() {
    return QStringLiteral(
               "SELECT SUM(F.N_VALOR) FROM FINANCEIRO F"
               " JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES AND M.ANO = F.ANO"
               " LEFT JOIN PARAMETROS X ON X.MES = F.MES AND X.ANO = F.ANO"
               " WHERE F.IDSERVIDOR = :ID AND") + anodecimo::CreditoDoDecimo() + QStringLiteral(" AND M.SITUACAO = 'ATIVO'"
               " AND ((F.MES = :MESM AND F.ANO = :ANOM OR F.MES > '13' AND X.MES_SEFIP = :MESM AND X.ANO_SEFIP = :ANOM)"
               " AND EXISTS (SELECT 1 FROM SERVIDORES D WHERE D.IDSERVIDOR = :ID AND D.D_DEMISSAO BETWEEN :INICIO"
               " AND :FIM)"
               " OR") + anodecimo::FolhasDoAno(QStringLiteral("F"), QStringLiteral("X"), anodecimo::Treze::Sem) +
           QStringLiteral(" AND EXISTS (SELECT 1 FROM FINANCEIRO G JOIN SERVIDORES B ON B.IDSERVIDOR = G.IDSERVIDOR"
               " JOIN MENSAL N ON N.IDSERVIDOR = G.IDSERVIDOR AND N.MES = G.MES AND N.ANO = G.ANO"
               " WHERE G.MES = F.MES AND G.ANO = F.ANO AND G.IDSERVIDOR = :ID AND") +
           DecimoDaRescisaoDesfeita() + QStringLiteral("))");
}

void bindDaRescisaoNoDecimo(db::Statement& st, const Periodo& p, const QString& id) {
    const QDate fim = p.dataLancamento;
    st.bind(QStringLiteral("ID"), id);
    st.bind(QStringLiteral("MESM"), p.competencia.mesSefip());
    st.bind(QStringLiteral("ANOM"), p.competencia.anoSefip());
    anodecimo::VinculaAno(st, p);
    st.bind(QStringLiteral("INICIO"), QDate(fim.year(), fim.month(), 1));
    st.bind(QStringLiteral("FIM"), fim);
}

}  // namespace

bool DecimoDaRescisao(const Instantaneo& s, const Periodo& p) {
    if (p.decimo() || !p.dataLancamento.isValid()) return false;
    const QDate& demissao = s.servidor.demissao;
    if (!demissao.isValid() || demissao.year() != p.dataLancamento.year() ||
        demissao.month() != p.dataLancamento.month())
        return false;
    return std::any_of(s.lancamentos.begin(), s.lancamentos.end(),
                       [](const Lancamento& l) { return eh(l.idevento, kDecimo) && l.automaticaS(); });
}

Regra ProporcaoDecimo(const Decimal& valor, int meses) {
    if (meses >= 12) return {valor, ReferenciaDecimoInteiro()};
    const Decimal v = valor > kZero && meses > 0 ? Centavos(div(valor * inteiro(meses), kDoze)) : kZero;
    return {v, ReferenciaDecimo(meses)};
}

int MesesDoDecimo(const QDate& admissao, const QDate& demissao, const QDate& data,
                  const std::vector<Afastamento>& sustados) {
    if (!data.isValid()) return 0;
    const int ano = data.year();
    QDate inicio(ano, 1, 1), fim(ano, 12, 31);
    if (admissao.isValid() && admissao > inicio) inicio = admissao;
    // Only a dismissal in the thirteenth's own month cuts the year short: one
    // before it leaves no month worked (nothing is calculated), one after it
    // is not known yet when the thirteenth is paid.
    if (demissao.isValid() && demissao.year() == ano && demissao.month() == data.month()) fim = demissao;
    auto afastado = [&sustados](const QDate& d) {
        return std::any_of(sustados.begin(), sustados.end(), [&d](const Afastamento& a) {
            return a.inicio.isValid() && a.inicio <= d && (!a.retorno.isValid() || d < a.retorno);
        });
    };
    int meses = 0;
    for (int m = 1; m <= 12; ++m) {
        const QDate primeiro(ano, m, 1);
        const QDate de = std::max(primeiro, inicio);
        const QDate ate = std::min(QDate(ano, m, primeiro.daysInMonth()), fim);
        int servidos = 0;
        for (QDate d = de; d <= ate; d = d.addDays(1))
            if (!afastado(d)) ++servidos;
        if (servidos >= 15) ++meses;
    }
    return meses;
}

bool PesaNoDecimoDoAno(const Instantaneo& s, const Alteracoes& a, const Periodo& p, const Cadastro& c) {
    if (p.decimo() || !p.dataLancamento.isValid()) return false;
    const QDate& demissao = s.servidor.demissao;
    if (demissao.isValid() && demissao.year() == p.dataLancamento.year()) return true;
    // A 200 whatever its kind, or an event the organisation pays the
    // thirteenth by (an advance of its own): what the year paid moves.
    auto decimo = [&](const Lancamento& l) { return eh(l.idevento, kDecimo) || anodecimo::PagaODecimo(c, l); };
    if (std::any_of(a.linhas.begin(), a.linhas.end(), decimo) ||
        std::any_of(s.lancamentos.begin(), s.lancamentos.end(), decimo))
        return true;
    if ((s.mensal.situacao == kAtivo) != (a.mensal.situacao == kAtivo)) return true;
    // What the thirteenth's base reads of the month (LeAnoDoDecimo: a month
    // that paid him), by event, as saved and as calculated. Asked of every
    // bond the run saves, most of whom the run leaves as saved: the same rows
    // of it in the same order need not be summed.
    auto doDecimo = [&](const std::vector<Lancamento>& linhas) {
        std::vector<const Lancamento*> r;
        for (const Lancamento& l : linhas)
            if (c.noDecimo(l.idevento)) r.push_back(&l);
        return r;
    };
    const std::vector<const Lancamento*> salvas = doDecimo(s.lancamentos), calculadas = doDecimo(a.linhas);
    auto mesma = [](const Lancamento* x, const Lancamento* y) {
        return x->idevento == y->idevento && x->valor == y->valor;
    };
    if (std::equal(salvas.begin(), salvas.end(), calculadas.begin(), calculadas.end(), mesma)) return false;
    auto somas = [](const std::vector<const Lancamento*>& linhas) {
        std::map<QString, Decimal> r;
        for (const Lancamento* l : linhas) r[l->idevento] += l->valor;
        return r;
    };
    return somas(salvas) != somas(calculadas);
}

namespace calculo {

// What a row counts in a thirteenth's base: a salary or commission of a month
// cut short (admitted, dismissed or away part of it) counts as the whole
// month's, since the thirteenth is a twelfth of the month's pay, not of what
// the days worked earned. The row's own bases, years and percentage stand.
// A row typed by hand counts as typed: its reference and percentage are the
// clerk's, not the calculation's, and say nothing of the month's whole pay.
Decimal Passo::valorParaDecimo(const Lancamento& o, const std::vector<const Lancamento*>& doMes) {
    const int codigo = o.idevento.toInt();
    // A length-of-service bonus of a month cut short is taken on its
    // salaries made whole.
    if (codigo >= 191 && codigo <= 194 && o.data.isValid() && o.automaticaS()) {
        Decimal cortada = kZero, inteira = kZero;
        for (const Lancamento* x : doMes) {
            if (!c_.eBase(o.idevento, x->idevento)) continue;
            cortada += x->valor;
            inteira += valorParaDecimo(*x, {});
        }
        if (inteira == cortada) return o.valor;
        const Decimal saldo = Centavos(o.base + inteira - cortada) + o.baseFixa - o.desconto;
        if (!(saldo > kZero)) return o.valor;
        return RegraDoEvento(o.idevento, Centavos(div(saldo * o.percentual, kCem)), o.anos, 0, s_.servidor, s_.sustados,
                             m_, p_)
            .valor;
    }
    if (codigo < 100 || codigo > 103 || !o.data.isValid() || !o.automaticaS()) return o.valor;
    bool ok = false;
    const int dias = o.referencia.trimmed().toInt(&ok);
    const int diasDoMes = p_.mesComercial ? 30 : o.data.daysInMonth();
    if (!ok || dias >= diasDoMes || dias <= 0) return o.valor;
    Decimal especial = kZero;
    if (codigo <= 101) {
        if (!m_.idpccs.isEmpty()) especial = SalarioDaClasse(f_.referencias(m_.idpccs, o.data), o.anos, o.dias);
    } else if (!m_.idfuncao.isEmpty()) {
        especial = f_.comissao(m_.idfuncao, o.data).value_or(kZero);
    }
    const Decimal saldo = Centavos(especial) + o.base + o.baseFixa - o.desconto;
    if (!(saldo > kZero) || !(especial > kZero)) return o.valor;
    return Centavos(div(saldo * o.percentual, kCem));
}

void Passo::decimo200(Linha& linha) {
    decimoDoAno(linha, f_.anoDecimo(s_.servidor.id),
                MesesDoDecimo(s_.servidor.admissao, s_.servidor.demissao, DataDoDecimo(p_), s_.sustados));
}

// A rescission's thirteenth is the thirteenth's payroll's, for the months
// served up to the dismissal, on the pay of the month it stands for: as that
// payroll rewrites its row from its month's rows, a salary or commission cut
// short by the dismissal counting whole. Where that month gives him no pay
// (no day of it worked) or holds no row of his yet (a complementary payroll
// run before it is generated), the pay it would give worked whole stands in
// its place, so that the figure is one by every path.
bool Passo::devidoDaRescisao(Linha& linha) {
    const std::optional<std::vector<Lancamento>> inteiro = mesInteiroDaRescisao();
    calculaPelasBases(linha, inteiro ? &*inteiro : nullptr);
    return linha.alterada;
}

std::optional<std::vector<Lancamento>> Passo::mesInteiroDaRescisao() {
    const Servidor& sv = s_.servidor;
    const bool semDias = !SituacaoSemDiasTrabalhados(sv.admissao, sv.demissao, s_.sustados, p_).isEmpty();
    Mensal mensal = m_;
    const std::vector<Lancamento>* lancamentos = &s_.lancamentos;
    Periodo mes = p_;
    std::optional<Fontes::MesDoServidor> sefip;
    if (p_.complementar()) {
        // It stands for its SEFIP month: that month's record and rows, or
        // while it holds none of his, those its generation would copy.
        sefip = f_.mesSefip(sv);
        if (!sefip) return std::vector<Lancamento>{};
        if (sefip->doMes && !semDias) return std::nullopt;
        const std::optional<Periodo> m =
            Periodo::De(regras::Competencia(p_.competencia.mesSefip(), p_.competencia.anoSefip()), p_.anoInformacao,
                        p_.mesComercial, p_.codigoCliente);
        if (!m) return std::vector<Lancamento>{};
        mes = *m;
        mensal = sefip->mensal;
        lancamentos = &sefip->lancamentos;
    } else if (!semDias) {
        // The month as it pays him, its rows calculated before 200 reads
        // them, whatever their place in the calculation's order: an earning
        // of 200's base calculated after it would count nothing.
        Alteracoes r;
        r.mensal = s_.mensal;
        const std::map<QString, Decimal> nenhum;
        return Passo(s_, p_, c_, f_, modo_, r, nenhum).baseDoDecimo();
    }
    // Worked whole: no dismissal, no leave, no absence.
    Instantaneo x;
    x.servidor = sv;
    x.servidor.demissao = QDate();
    x.mensal = mensal;
    x.mensal.faltas = kZero;
    x.dependentes = s_.dependentes;
    x.lancamentos = *lancamentos;
    Alteracoes r;
    r.mensal = x.mensal;
    const std::map<QString, Decimal> nenhum;
    return Passo(x, mes, c_, f_, modo_, r, nenhum).baseDoDecimo();
}

std::vector<Lancamento> Passo::baseDoDecimo() {
    montaLinhas(ListaAutomatica(s_, p_, c_), false, false);
    const QString decimo = kDecimo;
    QSet<QString> le;
    for (const Linha& x : linhas_)
        if (c_.eBase(decimo, x.l.idevento) || c_.eDesconto(decimo, x.l.idevento)) le.insert(x.l.idevento);
    for (bool mais = true; mais;) {
        mais = false;
        for (const Linha& x : linhas_)
            for (const Linha& y : linhas_)
                if (le.contains(x.l.idevento) && !le.contains(y.l.idevento) &&
                    (c_.eBase(x.l.idevento, y.l.idevento) || c_.eDesconto(x.l.idevento, y.l.idevento))) {
                    le.insert(y.l.idevento);
                    mais = true;
                }
    }
    std::vector<Lancamento> r;
    for (Linha& x : linhas_) {
        if (x.l.automaticaS() && !x.fora && le.contains(x.l.idevento) && x.l.idevento != decimo) calculaPelasBases(x);
        r.push_back(x.l);
    }
    return r;
}

Decimal Passo::pagoNoAno() {
    if (!pagoNoAno_) pagoNoAno_ = f_.decimoPagoNoAno(s_.servidor);
    return *pagoNoAno_;
}

// Less what a thirteenth of the year already paid him, so that it is paid
// once; what the year paid above it (a birth month's thirteenth, whole, for a
// year cut short) is taken back (tomaDeVolta).
void Passo::decimoRescisao(Linha& linha) {
    const bool reckoned = devidoDaRescisao(linha);
    const Decimal pago = pagoNoAno();
    if (!(pago > kZero)) return;
    const Decimal devido = linha.l.valor;
    if (reckoned && pago > devido) excesso_ = pago - devido;
    linha.l.valor = devido > pago ? devido - pago : kZero;
    linha.alterada = true;
}

// 205 takes back the thirteenth the year paid above the rescission's, as the
// thirteenth's payroll takes back an advance: a row of its own, calculated by
// the run, unless the clerk typed one, which is his and counts. What it does
// not take (no 205 in the registry, a row typed short) is named.
void Passo::tomaDeVolta() {
    if (!rescisao_) return;
    const QString codigo = kAdiantamentoDoDecimo;
    auto linha = std::find_if(linhas_.begin(), linhas_.end(), [&](const Linha& x) { return x.l.idevento == codigo; });
    if (linha != linhas_.end() && !linha->l.automaticaS()) {
        const Decimal tomado = eh(linha->l.tipo, "C") ? kZero : linha->l.valor;
        if (excesso_ > tomado) r_.decimoAMaior = excesso_ - tomado;
        return;
    }
    Linha* posta = linha == linhas_.end() ? nullptr : &*linha;
    if (!posta) {
        if (!(excesso_ > kZero)) return;
        posta = posta205();
        if (!posta) {
            r_.decimoAMaior = excesso_;
            return;
        }
    }
    Lancamento& l = posta->l;
    if (l.valor == excesso_ && l.base == excesso_) return;
    escreveRastro(l, kZero, excesso_, kZero, kZero, Decimal::fromCents(10000), 0, 0, Dependentes{});
    l.valor = excesso_;
    l.referencia.clear();
    posta->alterada = true;
}

Linha* Passo::posta205() {
    const QString codigo = kAdiantamentoDoDecimo;
    const auto ev = c_.eventos.constFind(codigo);
    if (ev == c_.eventos.constEnd()) return nullptr;
    Entrada e;
    e.idevento = codigo;
    e.tipo = ev->tipo.isEmpty() ? QStringLiteral("D") : ev->tipo;
    e.prazo = e.prazoT = 1;
    e.prioridade = ev->prioridade.value_or(0);
    linhas_.push_back(novaLinha(e));
    std::stable_sort(linhas_.begin(), linhas_.end(), [](const Linha& a, const Linha& b) { return AntesNaOrdem(a.l, b.l); });
    const auto linha =
        std::find_if(linhas_.begin(), linhas_.end(), [&](const Linha& x) { return x.l.idevento == codigo; });
    return &*linha;
}

// The thirteenth's payroll never pays again, unseen, what the year's
// payrolls paid of the thirteenth before it (the birth month's, an advance,
// a complementary payroll's): its 200 stays the whole thirteenth, and 205
// takes that back. Where the clerk posted no 205 for a bond it pays one,
// the run posts it, as a rescission's takes back what the year paid above
// it (tomaDeVolta); a 205 posted is calculated as ever. Where the registry
// has no 205, nothing can take it back: he is held until it has
// (decimoSem205); so is he where the year paid part of it by an event of
// the organisation's own that 205's base leaves out (foraDo205): the 205
// the run calculates would not take it back, and he would be paid twice;
// or that the base a contribution or tax of his thirteenth reads leaves out
// (anodecimo::TributosDoDecimo): it would be withheld on the thirteenth
// less the advance.
// A 205 the clerk typed is his and counts as typed, but it holds him too
// where such an event is left out: the taxes would read the 205 as taking
// back an advance paid outside the year. A closed thirteenth's
// payroll reckoned again counts the year's advance as taken back, whether
// or not it holds a 205 (deVoltaNoDecimo).
void Passo::postaOAdiantamento() {
    if (f_.adiantamentoTomadoNoDecimo()) return;
    bool com200 = false;
    const Linha* posto = nullptr;
    for (const Linha& x : linhas_) {
        if (eh(x.l.idevento, kAdiantamentoDoDecimo)) posto = &x;
        if (eh(x.l.idevento, kDecimo) && !x.fora) com200 = true;
    }
    if (!com200) return;
    const bool digitado = posto && !posto->l.automaticaS();
    const Decimal pago = adiantamentoDoAno();
    if (!(pago > kZero)) return;
    if (!c_.eventos.contains(kAdiantamentoDoDecimo)) {
        if (digitado) return;
        r_.decimoSem205 = pago;
        return;
    }
    std::map<QString, Decimal> fora;
    std::optional<bool> peloInss;
    // The contributions read a row of the year by the regime of the payroll
    // that paid it (FontesBanco::decimoRetidoNoAno), the income tax by his
    // switch here.
    const anodecimo::TributosDoDecimo tributos{
        [&](const Lancamento& a) {
            const std::optional<Fontes::RegimesNoMes> r = f_.regimesNoMes(s_.servidor.id, a.mes, a.ano);
            return r ? std::pair{r->inss, r->rpps} : std::pair{sim(m_.descontaInss), sim(m_.descontaRpps)};
        },
        sim(m_.descontaIrrf), [&] {
            if (!peloInss) peloInss = impostoPeloInss(kIrrf, 999);
            return *peloInss;
        }};
    for (const Lancamento& a : f_.anoDecimo(s_.servidor.id))
        if (anodecimo::ForaDo205(c_, a, tributos)) fora[a.idevento.trimmed()] += a.valor;
    std::erase_if(fora, [](const auto& e) { return !(e.second > kZero); });
    if (!fora.empty()) {
        r_.decimoSem205 = pago;
        r_.foraDo205 = std::move(fora);
        return;
    }
    if (!posto) posta205();
}

// Dismissed in the month this payroll stands for, with a thirteenth of his
// own (the thirteenth's payroll's or the birth month's), and no 200 here: a
// rescission's thirteenth that no payroll of the month posts is named; one a
// closed payroll of the month paid short, the difference it would pay now.
// December's is the thirteenth's payroll's own to pay.
// A rescission's thirteenth takes off what the year's other payrolls paid
// of it, earlier and later months' alike (FontesBanco::decimoPagoNoAno): a
// monthly payroll of his rescission's year, before or after its month, that
// now pays a thirteenth otherwise than as saved (a dismissal moved before
// it: nothing; a birth month's thirteenth switched on) names that month's
// open payroll to be calculated again, whatever order the clerk ran them in.
void Passo::rescisaoACalcular() {
    const QDate& demissao = s_.servidor.demissao;
    if (p_.acimaDoMensal() || !p_.dataLancamento.isValid() || !demissao.isValid()) return;
    if (demissao.year() != p_.dataLancamento.year() || demissao.month() == p_.dataLancamento.month()) return;
    auto pago = [this](const QString& situacao, auto&& linhas) {
        Decimal v = kZero;
        if (situacao == kAtivo)
            for (const auto& x : linhas) {
                const Lancamento& l = x;
                if (anodecimo::PagaODecimo(c_, l)) v += l.valor;
            }
        return v;
    };
    std::vector<std::reference_wrapper<const Lancamento>> agora;
    for (const Linha& x : linhas_) agora.push_back(std::cref(x.l));
    if (pago(s_.mensal.situacao, s_.lancamentos) == pago(m_.situacao, agora)) return;
    const QString mes = QStringLiteral("%1").arg(demissao.month(), 2, 10, QLatin1Char('0'));
    if (f_.rescisaoAberta(s_.servidor, mes)) r_.rescisaoACalcular = p_.competencia.ano() + mes;
}

void Passo::decimoDaRescisaoAusente() {
    const QDate& demissao = s_.servidor.demissao;
    if (p_.decimo() || !p_.dataLancamento.isValid() || !demissao.isValid()) return;
    if (demissao.year() != p_.dataLancamento.year() || demissao.month() != p_.dataLancamento.month()) return;
    if (demissao.month() == 12) return;
    if (!sim(s_.servidor.decimo) && !sim(m_.decimoAniv)) return;
    if (std::any_of(linhas_.begin(), linhas_.end(), [](const Linha& x) { return eh(x.l.idevento, kDecimo); })) return;
    const Decimal fechado = f_.decimoDaRescisaoFechado(s_.servidor);
    if (!(fechado > kZero)) {
        if (!f_.decimoLancadoNoMes(s_.servidor)) r_.decimoNaoLancado = true;
        return;
    }
    // What a 200 posted here would pay: reckoned aside, leaving the
    // employee's figures as they are.
    const Mensal antes = m_;
    const bool situacaoAlterada = r_.situacaoAlterada;
    const int maternidade = diasMaternidade_;
    Linha aqui = novaLinha({kDecimo, QStringLiteral("C"), {}, 1, 1, std::nullopt});
    const bool reckoned = devidoDaRescisao(aqui);
    m_ = antes;
    r_.situacaoAlterada = situacaoAlterada;
    diasMaternidade_ = maternidade;
    const Decimal pago = pagoNoAno();
    if (!reckoned) return;
    if (aqui.l.valor > pago) r_.decimoAMenor = aqui.l.valor - pago;
    else if (pago > aqui.l.valor) r_.decimoPagoAMaior = pago - aqui.l.valor;
}

// The thirteenth's payroll pays a bond dismissed in its month what the
// rescission's thirteenth did not; and one whose rescission's thirteenth an
// earlier month paid, the dismissal since removed or moved here, what that
// did not.
void Passo::tiraDaRescisao(Linha& linha) {
    const Decimal pago = f_.rescisaoNoDecimo(s_.servidor);
    if (!(pago > kZero)) return;
    r_.decimoDaRescisao = pago;
    linha.l.valor = linha.l.valor > pago ? linha.l.valor - pago : kZero;
    linha.alterada = true;
}

namespace {

// A row of the salary (100, 101) that pays, and the month of the year it
// pays: its own, or the one a complementary payroll stands for (0 for a row
// read elsewhere than from the year's payrolls, of no month of it).
std::optional<int> mesDoSalarioDe(const Lancamento& a) {
    if (!(eh(a.idevento, "100") || eh(a.idevento, "101")) || !(a.valor > kZero)) return std::nullopt;
    return a.mesDoAno ? a.mesDoAno : a.mes.toInt();
}

}  // namespace

// The newest month of `ano` (newest first) whose own payroll paid a salary;
// with none, the newest month any payroll paid one of.
int Passo::mesDoSalarioDoAno(const std::vector<Lancamento>& ano) const {
    std::optional<int> primeiro;
    for (const Lancamento& a : ano) {
        if (!c_.eBase(kDecimo, a.idevento)) continue;
        const std::optional<int> mes = mesDoSalarioDe(a);
        if (!mes) continue;
        if (*mes == a.mes.toInt()) return *mes;
        if (!primeiro) primeiro = mes;
    }
    return primeiro.value_or(0);
}

void Passo::decimoDoAno(Linha& linha, const std::vector<Lancamento>& ano, int meses) {
    Lancamento& l = linha.l;
    const Tempo t = tempo(l.data);
    Decimal base = Decimal(0, kEscala), desconto = kZero, outros = kZero;
    // One salary counts: the newest month's, whole, over the payrolls that
    // pay that month (its own and the complementary payrolls standing for
    // it), one row of each. A month is one its own payroll paid: a
    // complementary payroll standing for a later one pays a part of that
    // month's pay, never a month's pay by itself.
    const int mesDoSalario = mesDoSalarioDoAno(ano);
    QSet<QString> folhasDoSalario;
    // The function's commission counts once, whole, as the special base: not
    // a twelfth of its months besides.
    const Decimal especial = m_.idfuncao.isEmpty() ? kZero : f_.comissao(m_.idfuncao, l.data).value_or(kZero);
    for (const Lancamento& a : ano) {
        if (especial > kZero && (eh(a.idevento, "102") || eh(a.idevento, "103"))) continue;
        if (c_.eBase(kDecimo, a.idevento)) {
            if (eh(a.idevento, "100") || eh(a.idevento, "101")) {
                // Rows read elsewhere than from the year's payrolls name no
                // month of the year apart from their own.
                const std::optional<int> mesDoAno = mesDoSalarioDe(a);
                if (mesDoAno && *mesDoAno == mesDoSalario && !folhasDoSalario.contains(a.mes + a.ano)) {
                    base += valorParaDecimo(a);
                    folhasDoSalario.insert(a.mes + a.ano);
                }
            } else {
                outros += a.valor;
            }
        }
        if (c_.eDesconto(kDecimo, a.idevento)) desconto += a.valor;
    }
    base += div(outros, kDoze);
    const Decimal fixa = baseFixa(l.idevento, l.data);
    const Decimal pct = percentual(l.idevento, l.data);
    if (!(especial + base + fixa + desconto > kZero)) return;
    escreveRastro(l, especial, base, fixa, desconto, pct, t.anos, t.diasAniversario, t.dep);
    linha.alterada = true;
    if (!(l.saldo > kZero)) {
        l.valor = kZero;
        return;
    }
    const Regra r = ProporcaoDecimo(Centavos(div(l.saldo * pct, kCem)), meses);
    l.valor = r.valor;
    l.referencia = *r.referencia;
}

void Passo::decimo205(Linha& linha) {
    Lancamento& l = linha.l;
    Decimal base = kZero, desconto = kZero;
    // The thirteenth a rescission of the year paid comes off 200 itself
    // (tiraDaRescisao): 205 leaves it out, or it comes off twice. That is
    // this payroll's month's, and one the run calculated in another month
    // (not the birth month's), its dismissal since removed or moved here.
    const QSet<QString> daRescisao =
        f_.rescisaoNoDecimo(s_.servidor) > kZero ? f_.folhasDaRescisao() : QSet<QString>{};
    const QSet<QString> doAno = f_.decimosDaRescisaoNoAno(s_.servidor);
    for (const Lancamento& a : f_.anoDecimo(s_.servidor.id)) {
        if (eh(a.idevento, kDecimo) && (daRescisao.contains(a.mes + a.ano) || doAno.contains(a.mes + a.ano))) continue;
        if (c_.eBase(kAdiantamentoDoDecimo, a.idevento)) base += a.valor;
        if (c_.eDesconto(kAdiantamentoDoDecimo, a.idevento)) desconto += a.valor;
        // What a payroll of the year took back already (a rescission's).
        if (DeVoltaDoAno(a, false) && c_.eBase(kAdiantamentoDoDecimo, kDecimo))
            base -= a.valor;
    }
    const Decimal pct = percentual(l.idevento, l.data);
    if (!(base + desconto > kZero)) {
        // Nothing of the year to take back: the amount an earlier run gave
        // the row (an advance since deleted) goes; one the clerk typed, with
        // nothing of the year under it, stays as typed.
        if (!l.valor.isZero() && !(l.saldo.isZero() && l.base.isZero())) {
            l.valor = kZero;
            linha.alterada = true;
        }
        return;
    }
    escreveRastro(l, kZero, base, kZero, desconto, pct, 0, 0, Dependentes{});
    linha.alterada = true;
    l.valor = l.saldo > kZero ? Centavos(div(l.saldo * pct, kCem)) : kZero;
}

// What this payroll's own 205 takes back of the year's thirteenth (anodecimo::DeVoltaDoAno).
Decimal Passo::deVoltaNoDecimo() {
    Decimal r = kZero;
    for (const Linha& x : linhas_)
        if (DeVoltaDoAno(x.l, p_.decimo())) r += x.l.valor;
    if (r.isZero() && p_.decimo() && f_.adiantamentoTomadoNoDecimo()) return adiantamentoDoAno();
    return r;
}

Decimal Passo::adiantamentoDoAno() {
    const std::vector<Lancamento>& ano = f_.anoDecimo(s_.servidor.id);
    const auto decimo = [](const Lancamento& a) { return eh(a.idevento, kDecimo) && eh(a.tipo, "C"); };
    const auto paga = [&](const Lancamento& a) { return anodecimo::PagaODecimo(c_, a); };
    if (std::none_of(ano.begin(), ano.end(), paga)) return kZero;
    // A rescission's thirteenth is taken off 200 itself (decimo205): read
    // only where the year paid a 200.
    const bool com200 = std::any_of(ano.begin(), ano.end(), decimo);
    const QSet<QString> daRescisao =
        com200 && f_.rescisaoNoDecimo(s_.servidor) > kZero ? f_.folhasDaRescisao() : QSet<QString>{};
    const QSet<QString> doAno = com200 ? f_.decimosDaRescisaoNoAno(s_.servidor) : QSet<QString>{};
    Decimal r = kZero;
    for (const Lancamento& a : ano) {
        if (DeVoltaDoAno(a, false)) {
            r -= a.valor;
        } else if (paga(a) && !(eh(a.idevento, kDecimo) &&
                                (daRescisao.contains(a.mes + a.ano) || doAno.contains(a.mes + a.ano)))) {
            r += a.valor;
        }
    }
    return r > kZero ? r : kZero;
}

// A month's payrolls share its taxes (Fontes::retidoNoMesSefip): this one's
// contribution or tax is the one on the base of the payrolls before it and
// its own, less what they withheld. The thirteenth's are shared so over the
// year (Fontes::decimoRetidoNoAno), wherever a part of it is paid: the
// thirteenth's payroll, a birth month's or a typed advance, a complementary
// payroll, a rescission.
Fontes::NoMes Passo::noMesSefip(const QString& idevento) {
    // The own regime's contribution is each bond's own; the INSS and the
    // income tax are the person's, on the row that gathers his bonds.
    const bool proprio = idevento == kRpps || idevento == kRppsDoDecimo;
    const QString grupo = proprio ? QString() : grupoDosVinculos();
    if (decimoDoAno(idevento.toInt())) return f_.decimoRetidoNoAno(s_.servidor, grupo, idevento);
    if (p_.decimo()) return {};
    return f_.retidoNoMesSefip(s_.servidor, grupo, idevento);
}

// The thirteenth is taxed over the year on what is due: what 205 takes back
// comes off the year's base, and what the year withheld above the tables on
// it is the employee's.
void Passo::decimoNaContribuicao(Contribuicao& c) const { c.doDecimoDoAno = decimoDoAno(c.codigo); }

// ... and this payroll takes off the year's what its own 205 takes back:
// the rescission's, of what the year paid above it; the thirteenth's
// payroll's, of the advance. Those of the payrolls before it are in the
// year's base already.
Decimal Passo::tomadoDeVolta(Contribuicao& c) {
    if (!c.tomado) c.tomado = !c.doDecimoDoAno ? kZero : rescisao_ ? excesso_ : deVoltaNoDecimo();
    return *c.tomado;
}

void Passo::retidoAMaior(const Contribuicao& c, const Decimal& devido, const Decimal& retido) {
    if (!c.doDecimoDoAno || !(retido > devido)) return;
    r_.retidoAMaior[c.l.idevento] = retido - devido;
    if (c.codigo != 999 && c.codigo != 996) r_.contribuicaoAMaior[c.l.idevento] = retido - devido;
}

// A contribution the year withheld above what is due on it is not netted by
// the tax, nor is the thirteenth taken back.
Decimal Passo::aMaiorNoImposto(const Contribuicao& c) {
    const QString& ir = c.l.idevento;
    Decimal aMaior = kZero;
    if (c.doDecimoDoAno)
        for (const QString& e : {kRppsDoDecimo, kInssDoDecimo, kRpps, kInss}) {
            if (!c_.eDesconto(ir, e)) continue;
            if (r_.retidoAMaior.count(e)) aMaior += r_.retidoAMaior.at(e);
            // Withheld by another bond of his (one in the main bond's place for the INSS).
            if (s_.contribuicaoAMaiorNosOutros.count(e)) aMaior += s_.contribuicaoAMaiorNosOutros.at(e);
        }
    return aMaior;
}

// Reckoned over the year, the tax is on the year's thirteenth the INSS row
// took its contribution on, less that contribution as due, whoever withheld
// it, and the own regime's withheld on it: each contribution taken off once.
// `antes`: as the payrolls before this one left them. Nothing where the INSS
// row does not gather all he earned.
std::optional<Decimal> Passo::baseDoImpostoNoAno(const Contribuicao& c, bool antes) {
    if (!c.doDecimoDoAno || !decimoNoAno_ || !impostoPeloInss(c.l.idevento, c.codigo)) return std::nullopt;
    const DecimoNoAno& d = *decimoNoAno_;
    return antes ? d.baseAntes - d.inssAntes - rppsDoDecimoNoAno(c.l.idevento, true)
                 : d.base - d.inss - rppsDoDecimoNoAno(c.l.idevento, false);
}

bool Passo::impostoPeloInss(const QString& ir, int codigo) {
    const QString inssDaLinha = codigo == 999 ? kInss : kInssDoDecimo;
    return c_.eDesconto(ir, inssDaLinha) && f_.pessoaSoNoInss(s_.servidor, grupoDosVinculos());
}

Decimal Passo::rppsDoDecimoNoAno(const QString& ir, bool antes) {
    const QString aqui = ir == kIrrf ? kRpps : kRppsDoDecimo;
    if (!c_.eDesconto(ir, aqui)) return kZero;
    Decimal r = f_.decimoRetidoNoAno(s_.servidor, grupoDosVinculos(), aqui).retido;
    if (!antes)
        for (const Linha& x : linhas_)
            if (x.l.idevento == aqui) r += x.l.valor;
    return r;
}

// What the rescission's thirteenth leaves to the clerk is named once, by
// the month's first payroll that holds it (a payroll of December before the
// thirteenth's): a later one reckons the same year, and the same amounts.
void Passo::nomeiaUmaVez() {
    if (rescisao_ || s_.rescisaoNosOutrosVinculos || demitidoNoDecimo()) {
        if ((r_.decimoAMaior > kZero || !r_.retidoAMaior.empty()) &&
            f_.decimoDaRescisaoAntes(s_.servidor, grupoDosVinculos())) {
            r_.decimoAMaior = kZero;
            r_.retidoAMaior.clear();
        }
        return;
    }
    // Otherwise what the year withheld above the due on his thirteenth is
    // named by the last of the year's payrolls that pays a part of it: a
    // later one reckons the year over this one, and what it pays may make it
    // due. That one is named, for the clerk to calculate it again; so it is
    // when this run changes what the year paid or withheld of the thirteenth
    // before it, raised or lowered: its taxes stand on the year as it was.
    if (r_.retidoAMaior.empty() && !mudaODecimoDoAno()) return;
    r_.retidosNaFolhaSeguinte = f_.decimoPagoDepois(s_.servidor, grupoDosVinculos());
    if (!r_.retidosNaFolhaSeguinte.isEmpty()) r_.retidoAMaior.clear();
}

// Whether this payroll pays or withholds of the year's thirteenth (200,
// 205, its contributions and tax) otherwise than as saved.
bool Passo::mudaODecimoDoAno() const {
    // Asked of every bond of the run, most of whose rows are none of these:
    // the code is read by its digits, and a key made only for a row of them.
    const bool naFolhaDoDecimo = p_.decimo();
    auto doDecimo = [naFolhaDoDecimo](const QString& situacao, const auto& linhas, auto&& lancamento) {
        std::map<QString, Decimal> r;
        if (situacao != kAtivo) return r;
        for (const auto& x : linhas) {
            const Lancamento& l = lancamento(x);
            QStringView e(l.idevento);
            if (e.size() != 3) e = e.trimmed();
            // None of under three characters reaches 200.
            const int codigo = CodigoDoEvento(e);
            if ((codigo == 200 || codigo == 205 || anodecimo::RetidoDoDecimo(codigo, naFolhaDoDecimo)) &&
                !l.valor.isZero())
                r[e.toString()] += l.valor;
        }
        return r;
    };
    return doDecimo(s_.mensal.situacao, s_.lancamentos, [](const Lancamento& l) -> const Lancamento& { return l; }) !=
           doDecimo(m_.situacao, linhas_, [](const Linha& x) -> const Lancamento& { return x.l; });
}

}  // namespace calculo

// ---------------------------------------------------------------- its reads of the year

std::vector<Lancamento> FontesBanco::anoDecimo(const QString& id) { return ano_.value(id); }


Decimal FontesBanco::decimoPagoNoAno(const Servidor& s) {
    // The year of the month each payroll stands for: a complementary
    // payroll's SEFIP month's, whatever its own year. Of this payroll's own
    // month, the payrolls before it in the month's order (kAntesNoMes); the
    // others come after it and take off what this one pays: its run
    // calculates them again. A thirteenth's payroll only closed (an open one
    // comes after every month of its year, and this run calculates it again:
    // a bond dismissed before its month it no longer pays), and what it paid
    // less the advance it took back (205).
    // What was taken back of it (205) counts wherever it was, but in this
    // payroll and an open thirteenth's payroll: a rescission's payroll that
    // takes back what the year paid above it takes only what the others of
    // the year did not, in whatever order they are run.
    if (!pagoNoAno_)
        pagoNoAno_ = std::make_unique<db::Statement>(t_, QStringLiteral(
            "SELECT SUM(") + anodecimo::ValorPagoDoDecimo() + QStringLiteral(") FROM FINANCEIRO F"
            " JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES AND M.ANO = F.ANO"
            " LEFT JOIN PARAMETROS X ON X.MES = F.MES AND X.ANO = F.ANO"
            " WHERE F.IDSERVIDOR = :ID AND M.SITUACAO = 'ATIVO' AND (") + anodecimo::PagaODecimo() +
            QStringLiteral(" AND") + FolhasAntes() + QStringLiteral(" OR") + TomadoNoAno() + QStringLiteral(")"));
    pagoNoAno_->bind(QStringLiteral("ID"), s.id);
    pagoNoAno_->bind(QStringLiteral("ESTE"), s.id);
    VinculaAntes(*pagoNoAno_, p_);
    return leSoma(*pagoNoAno_);
}

bool FontesBanco::decimoDaRescisaoAntes(const Servidor& s, const QString& principal) {
    return DecimoDaRescisaoAntes(t_, p_, s, principal);
}

bool DecimoDaRescisaoAntes(db::Transaction& t, const Periodo& p, const Servidor& s, const QString& principal) {
    const QString pessoa = QStringLiteral(
        "SELECT FIRST 1 1 FROM FINANCEIRO F JOIN SERVIDORES S ON S.IDSERVIDOR = F.IDSERVIDOR"
        " LEFT JOIN PARAMETROS X ON X.MES = F.MES AND X.ANO = F.ANO"
        " WHERE (S.IDSERVIDOR = :ID OR :GRUPO = 'S' AND ") + SqlVinculoDaPessoa() + QStringLiteral(
        ") AND") + anodecimo::CalculadoDoDecimo() + QStringLiteral(" AND");
    if (p.decimo()) {
        // Every payroll of its month comes before the thirteenth's payroll.
        db::Statement st(t, pessoa + QStringLiteral(
            " (F.MES = :MESM AND F.ANO = :ANOM OR F.MES > '13' AND X.MES_SEFIP = :MESM AND X.ANO_SEFIP = :ANOM)"));
        bindPessoa(st, s, principal);
        st.bind(QStringLiteral("MESM"), p.competencia.mesSefip());
        st.bind(QStringLiteral("ANOM"), p.competencia.anoSefip());
        return temLinha(st);
    }
    db::Statement st(t, pessoa + QLatin1String(kAntesNoMes));
    bindPessoa(st, s, principal);
    bindAntesNoMes(st, p);
    return temLinha(st);
}

Fontes::NoMes FontesBanco::decimoRetidoNoAno(const Servidor& s, const QString& principal, const QString& idevento) {
    if (!p_.dataLancamento.isValid()) return {};
    // The thirteenth's own rows: 994 to 996 in a month's or a complementary
    // payroll, 997 to 999 in the thirteenth's payroll. What the year paid of
    // the thirteenth, for a contribution: every 200 (or event of the
    // thirteenth's base) a payroll before this one paid where the bond
    // contributed, less what 205 took back of it there (anodecimo::DeVoltaDoAno) and
    // in the payrolls of this one's month (kDoMes); for the income tax, the
    // bases its rows took, the deductions off them netted, less the same.
    // A 205 of a later month is not: this payroll's taxes are reckoned on
    // what came before it, and that month's on them, naming what the year
    // withheld above the due; counted here too, it would be given back
    // twice.
    const int codigo = idevento.toInt();
    const int doMes = codigo >= 997 ? codigo - 3 : codigo;
    const QString regime = doMes == 995 ? QStringLiteral("I") : doMes == 994 ? QStringLiteral("R") : QStringLiteral("T");
    // Read bond by bond, each on his own rows' key: one statement for every
    // bond of the person would read the whole period for each employee.
    if (!retidoNoAno_)
        retidoNoAno_ = std::make_unique<db::Statement>(t_, QStringLiteral(
            "SELECT SUM(CASE WHEN F.IDEVENTO IN (:EVENTO, :EVENTO13) THEN 0"
            " WHEN NOT (:REGIME = 'I' AND M.DESCONTA_INSS = 'S' OR :REGIME = 'R' AND M.DESCONTA_RPPS = 'S') THEN 0") +
            anodecimo::MenosTomadoPelo205() + QStringLiteral(" ELSE F.N_VALOR END),"
            " SUM(CASE") + anodecimo::MenosTomadoPelo205() +
            QStringLiteral(" WHEN F.IDEVENTO IN (:EVENTO, :EVENTO13) THEN F.N_SALDO ELSE 0 END),"
            " SUM(CASE WHEN F.IDEVENTO IN (:EVENTO, :EVENTO13) THEN F.N_VALOR ELSE 0 END)"
            " FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES AND M.ANO = F.ANO"
            " LEFT JOIN PARAMETROS X ON X.MES = F.MES AND X.ANO = F.ANO"
            " WHERE F.IDSERVIDOR = :ID AND M.SITUACAO = 'ATIVO'"
            " AND ((") + anodecimo::RetidoNoDecimo() + QStringLiteral(" OR F.TIPO = 'C' AND") +
            anodecimo::NaBaseDoDecimo(QStringLiteral("F"), QStringLiteral(":EVENTO")) + QStringLiteral(" OR") +
            DeVoltaDoAno() + QStringLiteral(") AND") + FolhasAntes() + QStringLiteral(" OR") +
            DeVoltaDoAno() + QStringLiteral(" AND") + QLatin1String(kDoMes) + QStringLiteral(")"));
    NoMes r;
    for (const QString& id : vinculosDaPessoa(s, principal)) {
        anodecimo::VinculaRetido(*retidoNoAno_, codigo);
        retidoNoAno_->bind(QStringLiteral("REGIME"), regime);
        retidoNoAno_->bind(QStringLiteral("ID"), id);
        retidoNoAno_->bind(QStringLiteral("ESTE"), s.id);
        VinculaAntes(*retidoNoAno_, p_);
        retidoNoAno_->execute();
        if (retidoNoAno_->next()) {
            const int base = regime == QLatin1String("T") ? 2 : 1;
            if (!retidoNoAno_->isNull(base)) r.base += retidoNoAno_->decimal(base);
            if (!retidoNoAno_->isNull(2)) r.nasLinhas += retidoNoAno_->decimal(2);
            if (!retidoNoAno_->isNull(3)) r.retido += retidoNoAno_->decimal(3);
        }
        while (retidoNoAno_->next()) {}
    }
    // An advance its payroll paid outside the base of its income-tax row
    // (its event put on 996's base only after that payroll closed) is in no
    // base the rows stored, while the 205 that takes it back here comes off:
    // the thirteenth's payroll reckons it in, as the year's thirteenth.
    if (regime == QLatin1String("T") && p_.decimo()) r.base += foraDaBaseDoImposto(vinculosDaPessoa(s, principal));
    return r;
}

Decimal FontesBanco::foraDaBaseDoImposto(const QStringList& vinculos) {
    if (!foraDoImposto_)
        foraDoImposto_ = std::make_unique<db::Statement>(t_, QStringLiteral(
            "SELECT F.MES, F.ANO, SUM(CASE WHEN") + anodecimo::PagaODecimo() + QStringLiteral(" THEN F.N_VALOR ELSE 0 END),"
            // What the row took in, its other bonds' included (the saldo before what it took off).
            " SUM(CASE WHEN F.IDEVENTO = '996' THEN COALESCE(F.N_SALDO, 0) + COALESCE(F.N_DESCONTO, 0) ELSE 0 END),"
            " SUM(CASE WHEN F.IDEVENTO IN ('994', '995') AND EXISTS (SELECT 1 FROM EVENTOS_DESCONTO ED"
            " WHERE ED.IDEVENTO = '996' AND ED.IDEVENTO_DESCONTO = F.IDEVENTO) THEN F.N_VALOR ELSE 0 END),"
            " SUM(CASE WHEN F.IDEVENTO = '996' THEN COALESCE(F.N_DESCONTO, 0) ELSE 0 END)"
            " FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES AND M.ANO = F.ANO"
            " LEFT JOIN PARAMETROS X ON X.MES = F.MES AND X.ANO = F.ANO"
            " WHERE F.IDSERVIDOR = :ID AND M.SITUACAO = 'ATIVO' AND") +
            anodecimo::FolhasDoAno(QStringLiteral("F"), QStringLiteral("X"), anodecimo::Treze::Sem) +
            QStringLiteral(" GROUP BY F.MES, F.ANO"));
    // By payroll, over the person's bonds: his income-tax row gathers them.
    struct DaFolha {
        Decimal pago = kZero, base = kZero, contribuicoes = kZero, descontado = kZero;
    };
    std::map<QString, DaFolha> folhas;
    for (const QString& id : vinculos) {
        foraDoImposto_->bind(QStringLiteral("ID"), id);
        anodecimo::VinculaAno(*foraDoImposto_, p_);
        foraDoImposto_->execute();
        while (foraDoImposto_->next()) {
            DaFolha& f = folhas[foraDoImposto_->text(2) + foraDoImposto_->text(1)];
            f.pago += foraDoImposto_->decimal(3);
            f.base += foraDoImposto_->decimal(4);
            f.contribuicoes += foraDoImposto_->decimal(5);
            f.descontado += foraDoImposto_->decimal(6);
        }
    }
    Decimal r = kZero;
    for (const auto& [folha, f] : folhas) {
        if (!(f.pago > f.base)) continue;
        r += f.pago - f.base;
        if (f.contribuicoes > f.descontado) r -= f.contribuicoes - f.descontado;
    }
    return r > kZero ? r : kZero;
}

QString FontesBanco::decimoPagoDepois(const Servidor& s, const QString& principal) {
    if (!p_.dataLancamento.isValid() || p_.decimo()) return {};
    if (!pagoDepois_)
        pagoDepois_ = std::make_unique<db::Statement>(t_, QStringLiteral(
            "SELECT FIRST 1 F.ANO || F.MES FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR"
            " AND M.MES = F.MES AND M.ANO = F.ANO LEFT JOIN PARAMETROS X ON X.MES = F.MES AND X.ANO = F.ANO"
            " WHERE F.IDSERVIDOR = :ID AND M.SITUACAO = 'ATIVO' AND") + anodecimo::PagoDoDecimo() + QStringLiteral(
            " AND F.N_VALOR <> 0"
            " AND NOT (F.MES = :MES AND F.ANO = :ANO) AND") + anodecimo::FolhasDoAno() + QStringLiteral(
            " AND NOT (") + FolhasAntes() + QStringLiteral(") ORDER BY F.ANO, F.MES"));
    for (const QString& id : vinculosDaPessoa(s, principal)) {
        pagoDepois_->bind(QStringLiteral("ID"), id);
        VinculaAntes(*pagoDepois_, p_);
        pagoDepois_->execute();
        const QString folha = pagoDepois_->next() ? pagoDepois_->text(1) : QString();
        while (pagoDepois_->next()) {}
        if (!folha.isEmpty()) return folha;
    }
    return {};
}

QStringList FontesBanco::vinculosDaPessoa(const Servidor& s, const QString& principal) {
    const auto deles = principal.isEmpty() ? pessoas_.constEnd() : pessoas_.constFind(principal);
    if (deles == pessoas_.constEnd()) return {s.id};
    QStringList r = *deles;
    if (!r.contains(s.id)) r << s.id;
    return r;
}

Decimal FontesBanco::decimoDaRescisaoFechado(const Servidor& s) {
    if (p_.decimo()) return kZero;
    db::Statement st(t_, QStringLiteral(
        "SELECT SUM(F.N_VALOR) FROM FINANCEIRO F"
        " JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES AND M.ANO = F.ANO"
        " LEFT JOIN PARAMETROS X ON X.MES = F.MES AND X.ANO = F.ANO"
        " WHERE F.IDSERVIDOR = :ID AND") + anodecimo::CreditoDoDecimo() + QStringLiteral(" AND") +
        anodecimo::CalculadoDoDecimo() + QStringLiteral(
        " AND M.SITUACAO = 'ATIVO' AND NOT (F.MES = :MES AND F.ANO = :ANO) AND COALESCE(X.SITUACAO, '') <> 'ABERTA'"
        " AND (F.MES = :MESM AND F.ANO = :ANOM OR F.MES > '13' AND X.MES_SEFIP = :MESM AND X.ANO_SEFIP = :ANOM)"
        " AND NOT EXISTS (SELECT 1 FROM FINANCEIRO G JOIN PARAMETROS Y ON Y.MES = G.MES AND Y.ANO = G.ANO"
        " WHERE G.IDSERVIDOR = :ID AND") + anodecimo::DoDecimo(QStringLiteral("G")) + QStringLiteral(
        " AND NOT (G.MES = :MES AND G.ANO = :ANO)"
        " AND Y.SITUACAO = 'ABERTA' AND (G.MES = :MESM AND G.ANO = :ANOM OR G.MES > '13' AND Y.MES_SEFIP = :MESM"
        " AND Y.ANO_SEFIP = :ANOM))"));
    st.bind(QStringLiteral("ID"), s.id);
    bindMesDaFolha(st, p_);
    return leSoma(st);
}

bool FontesBanco::decimoLancadoNoMes(const Servidor& s) {
    if (p_.decimo()) return false;
    db::Statement st(t_, QStringLiteral(
        "SELECT FIRST 1 1 FROM FINANCEIRO F LEFT JOIN PARAMETROS X ON X.MES = F.MES AND X.ANO = F.ANO"
        " WHERE F.IDSERVIDOR = :ID AND") + anodecimo::DoDecimo() + QStringLiteral(
        " AND NOT (F.MES = :MES AND F.ANO = :ANO)"
        " AND (F.MES = :MESM AND F.ANO = :ANOM OR F.MES > '13' AND X.MES_SEFIP = :MESM AND X.ANO_SEFIP = :ANOM)"));
    st.bind(QStringLiteral("ID"), s.id);
    bindMesDaFolha(st, p_);
    return temLinha(st);
}

bool FontesBanco::rescisaoAberta(const Servidor& s, const QString& mes) {
    db::Statement st(t_, QStringLiteral(
        "SELECT FIRST 1 1 FROM FINANCEIRO F JOIN PARAMETROS X ON X.MES = F.MES AND X.ANO = F.ANO"
        " WHERE F.IDSERVIDOR = ? AND F.MES = ? AND F.ANO = ? AND") + anodecimo::CalculadoDoDecimo() +
        QStringLiteral(" AND X.SITUACAO = 'ABERTA'"));
    st.bind(1, s.id);
    st.bind(2, mes);
    st.bind(3, p_.competencia.ano());
    return temLinha(st);
}

QSet<QString> FontesBanco::folhasDaRescisao() {
    if (folhasDaRescisao_) return *folhasDaRescisao_;
    folhasDaRescisao_.emplace();
    if (!p_.decimo()) return *folhasDaRescisao_;
    db::Statement s(t_, QStringLiteral(
        "SELECT MES, ANO FROM PARAMETROS WHERE MES = :MESM AND ANO = :ANOM"
        " OR MES > '13' AND MES_SEFIP = :MESM AND ANO_SEFIP = :ANOM"));
    s.bind(QStringLiteral("MESM"), p_.competencia.mesSefip());
    s.bind(QStringLiteral("ANOM"), p_.competencia.anoSefip());
    s.execute();
    while (s.next()) folhasDaRescisao_->insert(s.text(1) + s.text(2));
    return *folhasDaRescisao_;
}

QSet<QString> FontesBanco::decimosDaRescisaoNoAno(const Servidor& s) {
    QSet<QString> r;
    if (!p_.decimo() || !p_.dataLancamento.isValid()) return r;
    db::Statement st(t_, QStringLiteral(
        "SELECT G.MES, G.ANO FROM FINANCEIRO G JOIN SERVIDORES B ON B.IDSERVIDOR = G.IDSERVIDOR"
        " JOIN MENSAL N ON N.IDSERVIDOR = G.IDSERVIDOR AND N.MES = G.MES AND N.ANO = G.ANO"
        " LEFT JOIN PARAMETROS X ON X.MES = G.MES AND X.ANO = G.ANO"
        " WHERE G.IDSERVIDOR = :ID AND") + DecimoDaRescisaoDesfeita() + QStringLiteral(
        " AND N.SITUACAO = 'ATIVO' AND") + anodecimo::FolhasDoAno(QStringLiteral("G"), QStringLiteral("X"),
                                                                  anodecimo::Treze::Sem));
    st.bind(QStringLiteral("ID"), s.id);
    anodecimo::VinculaAno(st, p_);
    st.bind(QStringLiteral("INICIO"), QDate(p_.dataLancamento.year(), p_.dataLancamento.month(), 1));
    st.execute();
    while (st.next()) r.insert(st.text(1) + st.text(2));
    return r;
}

bool FontesBanco::pessoaSoNoInss(const Servidor& s, const QString& principal) {
    if (!soNoInss_)
        soNoInss_ = std::make_unique<db::Statement>(t_, QStringLiteral(
            "SELECT FIRST 1 1 FROM MENSAL M LEFT JOIN PARAMETROS X ON X.MES = M.MES AND X.ANO = M.ANO"
            " WHERE M.IDSERVIDOR = :ID AND") + anodecimo::ForaDoInss());
    for (const QString& id : vinculosDaPessoa(s, principal)) {
        soNoInss_->bind(QStringLiteral("ID"), id);
        anodecimo::VinculaAno(*soNoInss_, p_);
        if (temLinha(*soNoInss_)) return false;
    }
    return true;
}

std::optional<Fontes::RegimesNoMes> FontesBanco::regimesNoMes(const QString& id, const QString& mes,
                                                              const QString& ano) {
    if (!regimes_)
        regimes_ = std::make_unique<db::Statement>(t_, QStringLiteral(
            "SELECT DESCONTA_INSS, DESCONTA_RPPS FROM MENSAL WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?"));
    regimes_->bind(1, id);
    regimes_->bind(2, mes);
    regimes_->bind(3, ano);
    regimes_->execute();
    std::optional<RegimesNoMes> r;
    if (regimes_->next()) r = RegimesNoMes{regimes_->text(1) == QLatin1String("S"), regimes_->text(2) == QLatin1String("S")};
    while (regimes_->next()) {}
    return r;
}

Decimal FontesBanco::rescisaoNoDecimo(const Servidor& s) {
    if (!p_.decimo() || !p_.dataLancamento.isValid()) return kZero;
    if (!rescisao_) rescisao_ = std::make_unique<db::Statement>(t_, SqlDaRescisaoNoDecimo());
    bindDaRescisaoNoDecimo(*rescisao_, p_, s.id);
    return leSoma(*rescisao_);
}

QSet<QString> DecimoParcialDoAno(db::Transaction& t, const Periodo& p, const QString& idservidor) {
    QSet<QString> r;
    if (p.decimo()) return r;
    const auto [mes, ano] = mesDaFolha(p);
    db::Statement s(t, QStringLiteral(
        "SELECT M.IDSERVIDOR FROM MENSAL M JOIN PARAMETROS X ON X.MES = M.MES AND X.ANO = M.ANO"
        " JOIN SERVIDORES S ON S.IDSERVIDOR = M.IDSERVIDOR"
        " WHERE") + anodecimo::FolhaDoDecimoDoAno(QStringLiteral("M")) + QStringLiteral(" AND") +
        anodecimo::DecimoDoAnoDesde() + QStringLiteral(
        " AND (CAST(:ID AS VARCHAR(8)) = '' OR M.IDSERVIDOR = :ID)"
        " AND (COALESCE(M.SITUACAO, '') <> 'ATIVO' AND (X.SITUACAO = 'ABERTA' OR M.SITUACAO <> 'DEMITIDO'"
        " OR S.D_DEMISSAO IS NULL OR S.D_DEMISSAO >= CAST(X.ANO_SEFIP || '-' || X.MES_SEFIP || '-01' AS DATE))"
        " OR EXISTS (SELECT 1 FROM FINANCEIRO F"
        " WHERE F.IDSERVIDOR = M.IDSERVIDOR AND F.MES = M.MES AND F.ANO = M.ANO AND") +
        anodecimo::ParteDoDecimo() + QStringLiteral("))"));
    anodecimo::VinculaDesde(s, mes, ano);
    s.bind(QStringLiteral("ID"), idservidor);
    s.bind(QStringLiteral("INTEIRO"), ReferenciaDecimoInteiro());
    s.execute();
    while (s.next()) r.insert(s.text(1));
    return r;
}

DecimoPagoNaFolha DecimoPagoNaFolhaDoDecimo(db::Transaction& t, const Periodo& p, const QSet<QString>& grupos,
                                            bool comDevido) {
    DecimoPagoNaFolha x;
    using anodecimo::ValorPagoDoDecimo;
    using anodecimo::PagoDoDecimo;
    // A few persons (the employee form's reckoning, a follow-up of a
    // payroll): each one's bonds by key, his main bond and those naming it;
    // many: the registry read once.
    const bool poucos = grupos.size() <= 16;
    db::Statement s(t, QStringLiteral(
        "SELECT S.IDSERVIDOR, ") + QLatin1String(kColunasDaPessoa) + QStringLiteral(", S.D_DEMISSAO,"
        " (SELECT COALESCE(SUM(") + ValorPagoDoDecimo() + QStringLiteral("), 0)"
        " FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES AND M.ANO = F.ANO"
        " WHERE F.IDSERVIDOR = S.IDSERVIDOR AND F.MES = :MES AND F.ANO = :ANO AND") + PagoDoDecimo() +
        QStringLiteral(" AND M.SITUACAO = 'ATIVO'),"
        " (SELECT COALESCE(SUM(F.N_VALOR), 0) FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR"
        " AND M.MES = F.MES AND M.ANO = F.ANO WHERE F.IDSERVIDOR = S.IDSERVIDOR AND F.MES = :MES AND F.ANO = :ANO"
        " AND") + anodecimo::CreditoDoDecimo() + QStringLiteral(" AND M.SITUACAO = 'ATIVO'),"
        " (SELECT COALESCE(SUM(") + ValorPagoDoDecimo() + QStringLiteral("), 0)"
        " FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES AND M.ANO = F.ANO"
        " JOIN PARAMETROS X ON X.MES = F.MES AND X.ANO = F.ANO"
        " WHERE F.IDSERVIDOR = S.IDSERVIDOR AND M.SITUACAO = 'ATIVO' AND") + PagoDoDecimo() +
        QStringLiteral(" AND") + anodecimo::FolhasDoAno(QStringLiteral("F"), QStringLiteral("X"), anodecimo::Treze::Sem) +
        QStringLiteral(") FROM SERVIDORES S"
        " WHERE EXISTS (SELECT 1 FROM MENSAL N WHERE N.IDSERVIDOR = S.IDSERVIDOR AND N.MES = :MES AND N.ANO = :ANO)") +
        (poucos ? QStringLiteral(" AND (S.IDSERVIDOR = :GRUPO OR S.VINCULO_PRINCIPAL = :GRUPO)") : QString()));
    std::unique_ptr<db::Statement> rescisao;
    if (comDevido && p.dataLancamento.isValid()) rescisao = std::make_unique<db::Statement>(t, SqlDaRescisaoNoDecimo());
    auto le = [&](const QString& um) {
        s.bind(QStringLiteral("MES"), p.competencia.mes());
        s.bind(QStringLiteral("ANO"), p.competencia.ano());
        anodecimo::VinculaAno(s, p);
        if (poucos) s.bind(QStringLiteral("GRUPO"), um);
        s.execute();
        while (s.next()) {
            const QString id = s.text(1);
            const QString principal = PrincipalDaPessoa(s, 2);
            const QString grupo = principal.isEmpty() ? id.trimmed() : principal;
            if (!grupos.contains(grupo)) continue;
            // After the person's columns: the dismissal and the three sums.
            const int depois = 2 + kQuantasColunasDaPessoa;
            const QDate demissao = s.date(depois);
            x.porVinculo[id] = s.decimal(depois + 1);
            x.grupo[id] = grupo;
            x.decimo[id] = s.decimal(depois + 2);
            x.noAno[id] = s.decimal(depois + 3);
            if (comDevido) {
                Decimal devido = s.decimal(depois + 2);
                if (rescisao) {
                    bindDaRescisaoNoDecimo(*rescisao, p, id);
                    devido += leSoma(*rescisao);
                }
                x.devido[id] = devido;
            }
            if (demissao.isValid() && demissao.year() == AnoDoDecimo(p).toInt()) {
                x.rescisao = true;
                x.demitidos.insert(id);
            }
        }
    };
    if (!poucos) le({});
    else
        for (const QString& grupo : grupos) le(grupo);
    return x;
}

std::vector<DecimoNoAno> DecimoNoAnoDoServidor(db::Transaction& t, const Periodo& p, const QString& id) {
    db::Statement s(t, QStringLiteral(
        "SELECT F.MES, F.ANO, MAX(X.SITUACAO), MAX(CASE WHEN") + anodecimo::DoDecimo() +
        QStringLiteral(" THEN F.AUTOMATICA ELSE 'N' END), SUM(CASE WHEN") + anodecimo::DoDecimo() +
        QStringLiteral(" THEN F.N_VALOR ELSE 0 END), SUM(CASE WHEN") + anodecimo::DeVoltaDoAno() +
        QStringLiteral(" THEN F.N_VALOR ELSE 0 END),"
        " MAX(X.ANO_SEFIP || X.MES_SEFIP)"
        " FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES AND M.ANO = F.ANO"
        " JOIN PARAMETROS X ON X.MES = F.MES AND X.ANO = F.ANO"
        " WHERE F.IDSERVIDOR = :ID AND M.SITUACAO = 'ATIVO' AND") + anodecimo::PagoDoDecimo() + QStringLiteral(" AND") +
        anodecimo::FolhasDoAno(QStringLiteral("F"), QStringLiteral("X"), anodecimo::Treze::Sem) +
        QStringLiteral(" GROUP BY F.MES, F.ANO ORDER BY 7 DESC, 1 DESC"));
    s.bind(QStringLiteral("ID"), id);
    anodecimo::VinculaAno(s, p);
    s.execute();
    std::vector<DecimoNoAno> r;
    while (s.next())
        r.push_back({s.text(1), s.text(2), s.text(3) == QStringView(regras::kSituacaoAberta),
                     s.text(4) == QLatin1String("S"), s.decimal(5), s.decimal(6)});
    return r;
}

}  // namespace folha
