// The thirteenth of one bond's calculation: the year's thirteenth of the
// thirteenth's payroll, a rescission's thirteenth, the advance its payroll
// takes back (205), and the thirteenth's taxes over the year.
#include <algorithm>

#include "payroll/Calculo.h"

#include "payroll/CalculoInterno.h"

namespace folha {

namespace {
using calculo::div;
using calculo::eh;
using calculo::inteiro;
using calculo::kCem;
using calculo::kDoze;
using calculo::kZero;
using calculo::sim;
}  // namespace

bool DecimoDaRescisao(const Instantaneo& s, const Periodo& p) {
    if (p.decimo() || !p.dataLancamento.isValid()) return false;
    const QDate& demissao = s.servidor.demissao;
    if (!demissao.isValid() || demissao.year() != p.dataLancamento.year() ||
        demissao.month() != p.dataLancamento.month())
        return false;
    return std::any_of(s.lancamentos.begin(), s.lancamentos.end(),
                       [](const Lancamento& l) { return eh(l.idevento, "200") && l.automaticaS(); });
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

bool PesaNoDecimoDoAno(const Instantaneo& s, const Alteracoes& a, const Periodo& p) {
    if (p.decimo() || !p.dataLancamento.isValid()) return false;
    const QDate& demissao = s.servidor.demissao;
    if (demissao.isValid() && demissao.year() == p.dataLancamento.year()) return true;
    auto decimo = [](const Lancamento& l) { return eh(l.idevento, "200"); };
    return std::any_of(a.linhas.begin(), a.linhas.end(), decimo) ||
           std::any_of(s.lancamentos.begin(), s.lancamentos.end(), decimo);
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
                MesesDoDecimo(s_.servidor.admissao, s_.servidor.demissao, p_.dataLancamento, s_.sustados));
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
    const QString decimo = QStringLiteral("200");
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
    const QString codigo = QStringLiteral("205");
    auto linha = std::find_if(linhas_.begin(), linhas_.end(), [&](const Linha& x) { return x.l.idevento == codigo; });
    if (linha != linhas_.end() && !linha->l.automaticaS()) {
        const Decimal tomado = eh(linha->l.tipo, "C") ? kZero : linha->l.valor;
        if (excesso_ > tomado) r_.decimoAMaior = excesso_ - tomado;
        return;
    }
    if (linha == linhas_.end()) {
        if (!(excesso_ > kZero)) return;
        const auto ev = c_.eventos.constFind(codigo);
        if (ev == c_.eventos.constEnd()) {
            r_.decimoAMaior = excesso_;
            return;
        }
        Entrada e;
        e.idevento = codigo;
        e.tipo = ev->tipo.isEmpty() ? QStringLiteral("D") : ev->tipo;
        e.prazo = e.prazoT = 1;
        e.prioridade = ev->prioridade.value_or(0);
        linhas_.push_back(novaLinha(e));
        std::stable_sort(linhas_.begin(), linhas_.end(),
                         [](const Linha& a, const Linha& b) { return AntesNaOrdem(a.l, b.l); });
        linha = std::find_if(linhas_.begin(), linhas_.end(), [&](const Linha& x) { return x.l.idevento == codigo; });
    }
    Lancamento& l = linha->l;
    if (l.valor == excesso_ && l.base == excesso_) return;
    escreveRastro(l, kZero, excesso_, kZero, kZero, Decimal::fromCents(10000), 0, 0, Dependentes{});
    l.valor = excesso_;
    l.referencia.clear();
    linha->alterada = true;
}

// Dismissed in the month this payroll stands for, with a thirteenth of his
// own (the thirteenth's payroll's or the birth month's), and no 200 here: a
// rescission's thirteenth that no payroll of the month posts is named; one a
// closed payroll of the month paid short, the difference it would pay now.
// December's is the thirteenth's payroll's own to pay.
void Passo::decimoDaRescisaoAusente() {
    const QDate& demissao = s_.servidor.demissao;
    if (p_.decimo() || !p_.dataLancamento.isValid() || !demissao.isValid()) return;
    if (demissao.year() != p_.dataLancamento.year() || demissao.month() != p_.dataLancamento.month()) return;
    if (demissao.month() == 12) return;
    if (!sim(s_.servidor.decimo) && !sim(m_.decimoAniv)) return;
    if (std::any_of(linhas_.begin(), linhas_.end(), [](const Linha& x) { return eh(x.l.idevento, "200"); })) return;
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
    Linha aqui = novaLinha({QStringLiteral("200"), QStringLiteral("C"), {}, 1, 1, std::nullopt});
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
    const Decimal pago = f_.rescisaoNoDecimo(s_.servidor, {}, QStringLiteral("200")).retido;
    if (!(pago > kZero)) return;
    r_.decimoDaRescisao = pago;
    linha.l.valor = linha.l.valor > pago ? linha.l.valor - pago : kZero;
    linha.alterada = true;
}

void Passo::decimoDoAno(Linha& linha, const std::vector<Lancamento>& ano, int meses) {
    Lancamento& l = linha.l;
    const Tempo t = tempo(l.data);
    Decimal base = Decimal(0, kEscala), desconto = kZero, outros = kZero;
    bool salarioTomado = false;
    // The function's commission counts once, whole, as the special base: not
    // a twelfth of its months besides.
    const Decimal especial = m_.idfuncao.isEmpty() ? kZero : f_.comissao(m_.idfuncao, l.data).value_or(kZero);
    for (const Lancamento& a : ano) {
        if (especial > kZero && (eh(a.idevento, "102") || eh(a.idevento, "103"))) continue;
        if (c_.eBase(QStringLiteral("200"), a.idevento)) {
            if (eh(a.idevento, "100") || eh(a.idevento, "101")) {
                // One salary counts: the newest month's, whole.
                if (a.valor > kZero && !salarioTomado) {
                    base += valorParaDecimo(a);
                    salarioTomado = true;
                }
            } else {
                outros += a.valor;
            }
        }
        if (c_.eDesconto(QStringLiteral("200"), a.idevento)) desconto += a.valor;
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
        f_.rescisaoNoDecimo(s_.servidor, {}, QStringLiteral("200")).retido > kZero ? f_.folhasDaRescisao() : QSet<QString>{};
    const QSet<QString> doAno = f_.decimosDaRescisaoNoAno(s_.servidor);
    for (const Lancamento& a : f_.anoDecimo(s_.servidor.id)) {
        if (eh(a.idevento, "200") && (daRescisao.contains(a.mes + a.ano) || doAno.contains(a.mes + a.ano))) continue;
        if (c_.eBase(QStringLiteral("205"), a.idevento)) base += a.valor;
        if (c_.eDesconto(QStringLiteral("205"), a.idevento)) desconto += a.valor;
        // What a payroll of the year took back already (a rescission's).
        if (eh(a.idevento, "205") && eh(a.tipo, "D") && c_.eBase(QStringLiteral("205"), QStringLiteral("200")))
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

Decimal Passo::deVoltaNoDecimo() const {
    Decimal r = kZero;
    for (const Linha& x : linhas_)
        if (eh(x.l.idevento, "205") && eh(x.l.tipo, "D")) r += x.l.valor;
    return r;
}

Decimal Passo::rppsDoDecimoNoAno(const QString& ir) {
    const QString aqui = ir == QLatin1String("999") ? QStringLiteral("997") : QStringLiteral("994");
    if (!c_.eDesconto(ir, aqui)) return kZero;
    Decimal r = kZero;
    for (const Linha& x : linhas_)
        if (x.l.idevento == aqui) r += x.l.valor;
    const QString grupo = grupoDosVinculos();
    if (p_.decimo()) {
        if (const std::optional<Fontes::NoMes> ano = f_.decimoDaPessoaNoAno(s_.servidor, grupo, QStringLiteral("994")))
            r += ano->retido;
    } else {
        r += f_.decimoRetidoNoAno(s_.servidor, grupo, QStringLiteral("994")).retido;
    }
    return r;
}

// Read only where the net falls short: in the thirteenth's payroll, that is
// where the year's advance paid it all and 205 takes it back. A bond
// dismissed in the month has it off its figures already (noMesSefip).
// Each month of the advance reckoned its share on the month's whole
// advance: what it withheld, and what its pay could not bear, named there
// as owed by him. Neither is named again.
void Passo::anotaAdiantado(const QString& idevento) {
    if (!p_.decimo() || demitidoNoDecimo() || anoDaPessoa_) return;
    const QString noAdiantamento = idevento == QLatin1String("997")   ? QStringLiteral("994")
                                   : idevento == QLatin1String("998") ? QStringLiteral("995")
                                   : idevento == QLatin1String("999") ? QStringLiteral("996")
                                                                      : QString();
    if (noAdiantamento.isEmpty() || r_.adiantadoNoAno.count(idevento)) return;
    const QString grupo = idevento == QLatin1String("997") ? QString() : grupoDosVinculos();
    auto porMes = [&](const QString& evento) {
        std::map<QDate, Fontes::NoMes> r;
        for (const Fontes::AdiantadoNoMes& m : f_.adiantadosPorMes(s_.servidor, grupo, evento)) r[m.data] = m.noMes;
        return r;
    };
    auto contribuicaoDevida = [&](const QString& evento, const QDate& data, const Decimal& base) {
        if (evento == QLatin1String("994")) {
            const ResultadoFaixa r = CalculaRPPS(f_.tabela(TabelaLegal::RPPS, data), base);
            return r.acimaDoTeto ? kZero : r.valor;
        }
        return CalculaINSS(f_.tabela(TabelaLegal::INSS, data), base).valor;
    };
    Decimal v = kZero;
    if (noAdiantamento == QLatin1String("996")) {
        // The tax of a month nets the contribution it still owed, as the
        // month's payrolls took it.
        std::map<QDate, Decimal> devidas;
        for (const QString& e : {QStringLiteral("994"), QStringLiteral("995")}) {
            if (!c_.eDesconto(noAdiantamento, e)) continue;
            for (const auto& [data, m] : porMes(e)) {
                const Decimal devido = contribuicaoDevida(e, data, m.base);
                if (devido > m.retido) devidas[data] += devido - m.retido;
            }
        }
        const std::vector<Dependente>& dependentes =
            s_.noLugarDoPrincipal.irrf ? s_.dependentesDoPrincipal : s_.dependentes;
        for (const auto& [data, m] : porMes(noAdiantamento)) {
            const Decimal devido = CalculaIRRF(f_.tabela(TabelaLegal::IRRF, data),
                                               ContaDependentes(dependentes, data).irrf, m.base - devidas[data])
                                       .valor;
            v += devido > m.retido ? devido : m.retido;
        }
    } else {
        for (const auto& [data, m] : porMes(noAdiantamento)) {
            const Decimal devido = contribuicaoDevida(noAdiantamento, data, m.base);
            v += devido > m.retido ? devido : m.retido;
        }
    }
    if (v > kZero) r_.adiantadoNoAno[idevento] = v;
}

// What the rescission's thirteenth leaves to the clerk is named once, by
// the month's first payroll that holds it (a payroll of December before the
// thirteenth's): a later one reckons the same year, and the same amounts.
void Passo::nomeiaUmaVez() {
    if ((rescisao_ || s_.rescisaoNosOutrosVinculos || demitidoNoDecimo()) &&
        (r_.decimoAMaior > kZero || !r_.retidoAMaior.empty()) &&
        f_.decimoDaRescisaoAntes(s_.servidor, grupoDosVinculos())) {
        r_.decimoAMaior = kZero;
        r_.retidoAMaior.clear();
    }
}

}  // namespace calculo

}  // namespace folha
