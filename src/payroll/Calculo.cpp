#include "payroll/Calculo.h"

#include <algorithm>
#include <bitset>

#include "payroll/CalculoInterno.h"
#include "payroll/DescontosDoLiquido.h"
#include "platform/text/NumberFormat.h"

namespace folha {

namespace {
using calculo::div;
using calculo::eh;
using calculo::inteiro;
using calculo::kCem;
using calculo::kDoze;
using calculo::kEscala;
using calculo::kZero;
using calculo::Linha;
using calculo::LinhasDoVinculo;
using calculo::Passo;
using calculo::sim;
}  // namespace

// ---------------------------------------------------------------- period

std::optional<Periodo> Periodo::De(const regras::Competencia& competencia, const QString& anoInformacao,
                                   bool mesComercial, int codigoCliente) {
    const std::optional<QDate> data = competencia.dataDoLancamento();
    if (!data) return std::nullopt;
    Periodo p;
    p.competencia = competencia;
    p.anoInformacao = anoInformacao;
    p.dataLancamento = *data;
    p.dias = competencia.dias(mesComercial);
    p.mesComercial = mesComercial;
    p.codigoCliente = codigoCliente;
    return p;
}

bool AntesNaOrdem(const Lancamento& a, const Lancamento& b) {
    if (a.prioridade.has_value() != b.prioridade.has_value()) return !a.prioridade.has_value();
    if (a.prioridade && *a.prioridade != *b.prioridade) return *a.prioridade < *b.prioridade;
    if (a.idevento != b.idevento) return a.idevento < b.idevento;
    return a.tipo < b.tipo;
}

bool EmParcelas(qint64 prazo, qint64 prazoT) {
    return (prazo > 0 || prazoT > 0) && !(prazo == 999 && prazoT == 999);
}

std::optional<qint64> PrazoSeguinte(qint64 prazo, qint64 prazoT, bool cobrado) {
    const bool parcelado = prazoT > 0 || prazo > 0;
    if (prazo != 999 && prazo == prazoT && (cobrado || !parcelado)) return std::nullopt;
    return !cobrado || prazo == prazoT ? prazo : prazo + 1;
}

// ---------------------------------------------------------------- routines

Decimal Centavos(const Decimal& v) { return v.rescaled(2); }

int FaixaDaBase(const TabelaFaixas& t, const Decimal& base) {
    if (base.isNegative()) return -1;
    Decimal teto = kZero;
    for (int n = 0; n < t.faixas; ++n) {
        const Decimal& fim = t.final[size_t(n)];
        if ((n == 0 || base > teto) && base <= fim) return n;
        if (fim > teto) teto = fim;
    }
    return -1;
}

ResultadoINSS CalculaINSS(const TabelaFaixas& inss, const Decimal& salario) {
    ResultadoINSS r;
    const Decimal& teto = inss.final[size_t(inss.faixas - 1)];
    // A table without its top line has a ceiling of 0: no band applies to a
    // positive salary, so nothing is due and no rate or excess is stored.
    if (!(teto > kZero)) return r;
    Decimal base = salario;
    if (salario > teto) {
        r.excedente = ((salario - teto) * kCem).dividedBy(salario, 6);
        base = teto;
    }
    if (base.isNegative()) base = kZero;
    r.base = base;
    const int n = FaixaDaBase(inss, base);
    if (n >= 0) {
        r.aliquota = inss.aliquota[size_t(n)];
        r.valor = Centavos(div(base * r.aliquota, kCem));
    }
    return r;
}

ResultadoIRRF CalculaIRRF(const TabelaFaixas& irrf, int dependentes, const Decimal& base) {
    ResultadoIRRF r;
    Decimal b = base - irrf.deducaoDependente * inteiro(dependentes);
    if (b.isNegative()) b = kZero;
    const int n = FaixaDaBase(irrf, b);
    if (n < 0) return r;
    const Decimal valor = Centavos(div(b * irrf.aliquota[size_t(n)], kCem) - irrf.deduzir[size_t(n)]);
    if (valor > kZero) {
        r.valor = valor;
        r.aliquota = irrf.aliquota[size_t(n)];
    }
    return r;
}

// The last line is the table's top: a base above it pays nothing.
static bool AcimaDoTeto(const TabelaFaixas& t, const Decimal& base) { return base > t.final[size_t(t.faixas - 1)]; }

ResultadoFaixa CalculaRPPS(const TabelaFaixas& rpps, const Decimal& base) {
    ResultadoFaixa r;
    const int n = AcimaDoTeto(rpps, base) ? -1 : FaixaDaBase(rpps, base);
    if (n < 0) {
        r.acimaDoTeto = true;
        return r;
    }
    r.aliquota = rpps.aliquota[size_t(n)];
    r.valor = Centavos(div(base * r.aliquota, kCem));
    return r;
}

Decimal CalculaSalarioFamilia(const TabelaFaixas& sf, int dependentes, const Decimal& base) {
    const int n = AcimaDoTeto(sf, base) ? -1 : FaixaDaBase(sf, base);
    if (n < 0 || dependentes < 1) return kZero;
    return Centavos(sf.aliquota[size_t(n)] * inteiro(dependentes));
}

int AnosDeServico(const QDate& admissao, const QDate& data) {
    if (!admissao.isValid() || !data.isValid()) return 0;
    const qint64 dias = std::abs(admissao.daysTo(data));
    return int(dias * 100 / 36525);
}

int DiasDoAniversario(const QDate& admissao, const QDate& data) {
    if (!admissao.isValid() || !data.isValid()) return 0;
    QDate aniversario(data.year(), admissao.month(), admissao.day());
    if (!aniversario.isValid()) aniversario = QDate(data.year(), 2, 28);
    return int(std::abs(aniversario.daysTo(data)));
}

int DiasTrabalhados(const QDate& admissao, const QDate& data, int diasPeriodo) {
    if (!admissao.isValid() || !data.isValid() || admissao > data) return 0;
    if (admissao.year() == data.year() && admissao.month() == data.month())
        return diasPeriodo - std::min(admissao.day(), diasPeriodo) + 1;
    return diasPeriodo;
}

int DiasAfastado(const std::vector<Afastamento>& afastamentos, const QDate& data, int diasPeriodo, bool mesComercial,
                 const QDate& limite) {
    if (!data.isValid()) return 0;
    const QDate primeiro(data.year(), data.month(), 1);
    QDate ultimo(data.year(), data.month(), data.daysInMonth());
    // No day after the bond's last is a day away from it.
    if (limite.isValid()) ultimo = std::min(ultimo, limite);
    std::bitset<32> dia;   // a day covered by several leaves counts once
    for (const Afastamento& a : afastamentos) {
        if (!a.inicio.isValid()) continue;
        const QDate de = std::max(a.inicio, primeiro);
        QDate ate = a.retorno.isValid() ? a.retorno.addDays(-1) : ultimo;
        ate = std::min(ate, ultimo);
        for (QDate d = de; d <= ate; d = d.addDays(1)) dia.set(size_t(d.day()));
    }
    int total = 0;
    const int fimDoMes = data.daysInMonth();
    for (int d = 1; d <= fimDoMes;) {
        if (!dia.test(size_t(d))) {
            ++d;
            continue;
        }
        int fim = d;
        while (fim + 1 <= fimDoMes && dia.test(size_t(fim + 1))) ++fim;
        // A commercial month has 30 days whatever the calendar says: a leave
        // that runs to the month's end covers the rest of those 30.
        if (mesComercial && fim == fimDoMes)
            total += diasPeriodo - std::min(d, diasPeriodo) + 1;
        else
            total += fim - d + 1;
        d = fim + 1;
    }
    return std::clamp(total, 0, diasPeriodo);
}

Situacao AplicaDemissao(int diasTrabalhados, int diasSustados, const QDate& demissao, const QDate& data,
                        int diasPeriodo) {
    Situacao s;
    if (!data.isValid()) return s;
    const QDate primeiro(data.year(), data.month(), 1);
    const QDate ultimo(data.year(), data.month(), data.daysInMonth());
    // Dismissed before the row's month began, he worked none of it, even
    // where a commercial month's 30 days outrun a short calendar month.
    if (demissao.isValid() && demissao < primeiro) {
        s.situacao = QStringLiteral("DEMITIDO");
        return s;
    }
    const bool demitidoNoMes = demissao.isValid() && demissao <= ultimo;
    int w = diasTrabalhados;
    if (demitidoNoMes) {
        // The dismissal day is the bond's last and is worked: the month runs
        // to its day's number, and a dismissal on the month's last day leaves
        // the whole month, 30 days under a commercial month however long the
        // calendar month is.
        const int ate = demissao == ultimo ? diasPeriodo : std::min(demissao.day(), diasPeriodo);
        w -= diasPeriodo - ate;
    }
    if (diasSustados >= 1) w -= diasSustados;
    w = std::clamp(w, 0, diasPeriodo);
    s.diasTrabalhados = w;
    s.situacao = w != 0 ? QStringLiteral("ATIVO") : demitidoNoMes ? QStringLiteral("DEMITIDO") : QStringLiteral("SUSTADO");
    return s;
}

Situacao DiasDoMes(const QDate& admissao, const QDate& demissao, const std::vector<Afastamento>& sustados,
                   const QDate& data, const Periodo& p) {
    const int afastado = p.decimo() ? 0 : DiasAfastado(sustados, data, p.dias, p.mesComercial, demissao);
    return AplicaDemissao(DiasTrabalhados(admissao, data, p.dias), afastado, demissao, data, p.dias);
}

Dependentes ContaDependentes(const std::vector<Dependente>& ds, const QDate& data) {
    Dependentes r;
    for (const Dependente& d : ds) {
        if (d.permanente) {
            ++r.inss, ++r.rpps, ++r.irrf;
            continue;
        }
        if (d.dInss.isValid() && d.dInss >= data) ++r.inss;
        if (d.dRpps.isValid() && d.dRpps >= data) ++r.rpps;
        if (d.dIrrf.isValid() && d.dIrrf >= data) ++r.irrf;
    }
    return r;
}

Decimal SalarioDaClasse(const std::vector<Referencia>& refs, int anos, int diasAniversario) {
    if (refs.empty()) return kZero;
    auto contem = [anos](const Referencia& r) { return r.anoInicial <= anos && anos <= r.anoFinal; };
    // A class whose last year is the years of service counts only on the
    // anniversary itself.
    auto escolhida = std::find_if(refs.begin(), refs.end(), [&](const Referencia& r) {
        return contem(r) && (r.anoFinal != anos || diasAniversario == 0);
    });
    // With classes that do not overlap (0-4, 5-9 ...) that rule leaves the
    // whole last year of a class without one: the class that holds the years
    // serves then, rather than the oldest reference of the plan.
    if (escolhida == refs.end()) escolhida = std::find_if(refs.begin(), refs.end(), contem);
    if (escolhida != refs.end() && !escolhida->valor.isZero()) return escolhida->valor;
    return refs.back().valor;
}

Decimal Proporcional(const Decimal& valor, int diasPeriodo, int diasTrabalhados) {
    if (diasTrabalhados >= diasPeriodo || !(valor > kZero) || diasPeriodo <= 0) return valor;
    return div(valor * inteiro(diasTrabalhados), inteiro(diasPeriodo));
}

QString ReferenciaDias(int n) { return numfmt::formatMask(inteiro(n), u"00"); }
QString ReferenciaContagem(int n) { return numfmt::formatMask(inteiro(n), u"000"); }
QString ReferenciaPercentual(const Decimal& aliquota) { return numfmt::formatMask(aliquota, u"##0.00%"); }
QString ReferenciaFaltas(const Decimal& faltas) { return numfmt::formatMask(faltas, u"###,##0.00"); }
QString ReferenciaDecimo(int meses) { return ReferenciaDias(meses) + QStringLiteral(" - 1/12"); }
QString ReferenciaDecimoInteiro() { return QStringLiteral("12-1/12"); }

// ---------------------------------------------------------------- automatic list

std::vector<Entrada> ListaAutomatica(const Instantaneo& s, const Periodo& p, const Cadastro& c, QStringList* ausentes) {
    std::vector<Entrada> lista;
    QSet<QString> vistos;
    const Mensal& m = s.mensal;
    const bool principal = s.servidor.vinculoPrincipalDoServidor();
    // This bond's part of QuemRetem's decision: a main bond withholds what its
    // switches say (its rows are calculated only in a month it is), unless
    // the payroll pays him nothing and another bond withholds; a second bond
    // only what it withholds in the main bond's place, the income tax
    // whatever its own switch says.
    const bool retemInss =
        sim(m.descontaInss) && (principal ? !s.principalNaoRetem.inss : s.noLugarDoPrincipal.inss);
    const bool retemIrrf = principal ? sim(m.descontaIrrf) && !s.principalNaoRetem.irrf : s.noLugarDoPrincipal.irrf;
    const bool naoTreze = !p.decimo();
    const bool rescisao = DecimoDaRescisao(s, p);
    // A thirteenth paid in a month's or a complementary payroll (a
    // rescission's proportional one) is taxed apart, as the birthday's is.
    bool decimoProprio = false;
    for (const Lancamento& l : s.lancamentos) {
        if (!c.eDecimo(l.idevento) || !eh(l.tipo, "C")) continue;
        // An automatic 200 holds what the run gives it: a thirteenth only
        // where the run calculates it.
        if (eh(l.idevento, "200") && l.automaticaS())
            decimoProprio = decimoProprio || rescisao;
        else if (!l.valor.isZero() || l.automaticaS())
            decimoProprio = true;
    }

    auto poe = [&](const QString& codigo, std::optional<int> prazo = 999, std::optional<int> prazoT = 999,
                   const QString& referencia = {}) {
        if (vistos.contains(codigo)) return;
        const auto it = c.eventos.constFind(codigo);
        if (it == c.eventos.constEnd() && c.eSistema(codigo)) {
            if (ausentes && !ausentes->contains(codigo)) ausentes->append(codigo);
            return;
        }
        vistos.insert(codigo);
        Entrada e;
        e.idevento = codigo;
        e.referencia = referencia;
        e.prazo = prazo;
        e.prazoT = prazoT;
        e.prioridade = 0;   // an event without a priority takes its place at the top
        if (it != c.eventos.constEnd()) {
            e.tipo = it->tipo;
            e.prioridade = it->prioridade.value_or(0);
        }
        lista.push_back(e);
    };
    auto Q = [](const char* codigo) { return QString::fromLatin1(codigo); };

    for (const Lancamento& l : s.lancamentos)
        if (l.automaticaS() && !c.eSistema(l.idevento)) poe(l.idevento, l.prazo, l.prazoT);

    const QString vinculo = s.servidor.idvinculo.trimmed();
    if (sim(m.lancaSalario) && naoTreze)
        poe(vinculo == QLatin1String("3") ? Q("100") : vinculo == QLatin1String("6") ? Q("102") : Q("101"));
    if (sim(m.lancaFuncao) && naoTreze) poe(vinculo == QLatin1String("6") ? Q("102") : Q("103"));
    if (sim(s.servidor.decimo) && p.decimo()) {
        poe(Q("200"), 1, 1);
        if (retemInss) poe(Q("998"));
        if (sim(m.descontaRpps)) poe(Q("997"));
        if (retemIrrf) poe(Q("999"));
    }
    const bool aniversario = sim(m.decimoAniv) && naoTreze && s.servidor.nascimento.isValid() &&
                             ReferenciaDias(s.servidor.nascimento.month()) == p.competencia.mes();
    if (aniversario || rescisao) poe(Q("200"), 1, 1);
    if (naoTreze && (aniversario || decimoProprio || s.decimoNosOutrosVinculos)) {
        // The own regime's contribution is each bond's own.
        if (sim(m.descontaRpps) && (aniversario || decimoProprio)) poe(Q("994"));
        if (retemInss) poe(Q("995"));
        if (retemIrrf) poe(Q("996"));
    }
    // A complementary payroll withholds its month's contributions and tax on
    // what it pays; the family allowance is the monthly payroll's, paid once.
    const bool mensal = p.competencia.mes() < QLatin1String("13");
    if (sim(m.descontaInss) && naoTreze) {
        if (mensal) poe(Q("898"));
        if (retemInss) poe(Q("998"));
    }
    if (sim(m.descontaRpps) && naoTreze) {
        if (mensal) poe(Q("897"));
        poe(Q("997"));
    }
    if (naoTreze && retemIrrf) poe(Q("999"));
    if (naoTreze) {
        if (sim(m.lancaAnuenio)) poe(Q("191"));
        if (sim(m.lancaTrienio)) poe(Q("192"));
        if (sim(m.lancaQuinquenio)) poe(Q("193"));
        if (sim(m.lancaDecenio)) poe(Q("194"));
        // The reference shows the days deducted: never more than the period has.
        if (m.faltas > kZero) poe(Q("991"), 1, 1, ReferenciaFaltas(std::min(m.faltas, inteiro(p.dias))));
    }
    return lista;
}

Retentores QuemRetem(const std::vector<VinculoDaPessoa>& vinculos) {
    Retentores r;
    const auto principal =
        std::find_if(vinculos.begin(), vinculos.end(), [](const VinculoDaPessoa& v) { return v.principal; });
    const bool temPrincipal = principal != vinculos.end();
    const bool calculado = temPrincipal && principal->calculado;
    if (calculado && principal->inss) r.inss = principal->id;
    const bool isento = temPrincipal && principal->temPeriodo && !principal->irrf;
    if (calculado && !isento) r.irrf = principal->id;
    for (const VinculoDaPessoa& v : vinculos) {
        if (v.principal || !v.calculado) continue;
        if (r.inss.isEmpty() && v.inss) r.inss = v.id;
        if (r.irrf.isEmpty() && !isento) r.irrf = v.id;
    }
    return r;
}

// ---------------------------------------------------------------- event rules

Regra RegraDoEvento(const QString& idevento, const Decimal& valor, int anos, int diasTrabalhados,
                    const Servidor& servidor, const std::vector<Afastamento>& sustados, const Mensal& m,
                    const Periodo& p) {
    Regra r{valor, std::nullopt};
    const int codigo = idevento.toInt();
    switch (codigo) {
    case 100: case 101: case 102: case 103:
        r.referencia = ReferenciaDias(diasTrabalhados);
        break;
    case 191:
        r.valor = anos < 1 ? kZero : Centavos(div(valor * inteiro(anos), kCem));
        r.referencia = ReferenciaContagem(anos);
        break;
    case 192: case 193: case 194: {
        const int passo = codigo == 192 ? 3 : codigo == 193 ? 5 : 10;
        const int n = anos / passo;
        r.valor = n == 0 ? kZero : Centavos(div(valor * inteiro(n * passo), kCem));
        r.referencia = ReferenciaContagem(n);
        break;
    }
    case 991: {
        // Never more days than the period has, whatever the row holds.
        const Decimal faltas = std::min(m.faltas, inteiro(p.dias));
        r.valor = faltas > kZero && p.dias > 0 ? Centavos(div(valor * faltas, inteiro(p.dias))) : kZero;
        break;
    }
    case 200: case 201:
        return ProporcaoDecimo(valor, MesesDoDecimo(servidor.admissao, servidor.demissao, p.dataLancamento, sustados));
    default:
        break;
    }
    return r;
}

QString SituacaoSemDiasTrabalhados(const QDate& admissao, const QDate& demissao,
                                   const std::vector<Afastamento>& sustados, const Periodo& p) {
    if (!admissao.isValid()) return {};
    // A thirteenth pays the months of the year served: a leave over its own
    // month is no month of it left unworked, as a dismissal before it or an
    // admission after it are.
    const Situacao s = DiasDoMes(admissao, demissao, sustados, p.dataLancamento, p);
    return s.diasTrabalhados == 0 && !s.situacao.isEmpty() && s.situacao != QLatin1String("ATIVO") ? s.situacao
                                                                                                     : QString();
}

MesQuePaga ComoOMesOPaga(const Instantaneo& s, const Periodo& p) {
    const Servidor& v = s.servidor;
    MesQuePaga m{SituacaoSemDiasTrabalhados(v.admissao, v.demissao, s.sustados, p)};
    // Its rows are looked at only for a month not worked.
    m.soRescisao = !m.trabalhado() && DecimoDaRescisao(s, p);
    return m;
}

MesQuePaga ComoOMesOPaga(const QDate& admissao, const QDate& demissao, const std::vector<Afastamento>& sustados,
                         const Periodo& p, bool decimoDaRescisao) {
    MesQuePaga m{SituacaoSemDiasTrabalhados(admissao, demissao, sustados, p)};
    m.soRescisao = !m.trabalhado() && decimoDaRescisao;
    return m;
}

// ---------------------------------------------------------------- calculation

namespace calculo {

Passo::Tempo Passo::tempo(const QDate& data) {
    if (!tempo_ || tempo_->data != data) {
        TempoDaData x;
        x.data = data;
        const Servidor& sv = s_.servidor;
        if (sv.admissao.isValid()) {
            x.t.anos = AnosDeServico(sv.admissao, data);
            x.t.diasAniversario = DiasDoAniversario(sv.admissao, data);
            // A thirteenth is paid for the year served: a leave over its month
            // leaves it "ATIVO", for the payslips and bank files to pay.
            const Situacao sit = DiasDoMes(sv.admissao, sv.demissao, s_.sustados, data, p_);
            x.t.trabalhados = sit.diasTrabalhados;
            x.situacao = sit.situacao;
            x.diasMaternidade = DiasAfastado(s_.maternidades, data, p_.dias, p_.mesComercial);
        }
        x.t.dep = ContaDependentes(s_.dependentes, data);
        if (s_.noLugarDoPrincipal.irrf) x.t.dep.irrf = ContaDependentes(s_.dependentesDoPrincipal, data).irrf;
        tempo_ = std::move(x);
    }
    if (!tempo_->situacao.isEmpty()) {
        m_.situacao = tempo_->situacao;
        r_.situacaoAlterada = true;
    }
    diasMaternidade_ = tempo_->diasMaternidade;
    return tempo_->t;
}

// The main bond whose bonds this one's contributions and tax gather: his own
// registration for a main bond, his main bond's for a second bond in its place.
QString Passo::grupoDosVinculos() const {
    return s_.servidor.vinculoPrincipalDoServidor() ? s_.servidor.id : s_.servidor.vinculoPrincipal;
}

Decimal Passo::percentual(const QString& idevento, const QDate& data) {
    const std::optional<Decimal> pct = f_.percentual(idevento, data);
    // The row stores the percentage with two places, and that is what applies.
    return pct ? Centavos(*pct) : Decimal::fromCents(10000);
}

Decimal Passo::baseFixa(const QString& idevento, const QDate& data) {
    const auto it = c_.eventos.constFind(idevento);
    if (it == c_.eventos.constEnd() || it->baseFixa.isEmpty()) return kZero;
    return f_.valorFixa(it->baseFixa, data).value_or(kZero);
}

void escreveRastro(Lancamento& l, const Decimal& especial, const Decimal& base, const Decimal& fixa,
                   const Decimal& desconto, const Decimal& pct, int anos, int dias, const Dependentes& dep) {
    l.baseEspecial = Centavos(especial);
    l.base = Centavos(base);
    l.baseFixa = Centavos(fixa);
    l.desconto = Centavos(desconto);
    l.percentual = pct;
    l.saldo = l.baseEspecial + l.base + l.baseFixa - l.desconto;
    l.anos = anos;
    l.dias = dias;
    l.depIn = dep.inss;
    l.depRp = dep.rpps;
    l.depIr = dep.irrf;
}

void Passo::calculaLinha(Linha& linha) {
    if (rescisao_ && eh(linha.l.idevento, "200"))
        decimoRescisao(linha);
    else if (rescisao_ && eh(linha.l.idevento, "205"))
        return;   // what 200 leaves to take back: tomaDeVolta
    else if (p_.decimo() && modo_.passeDoDecimo && eh(linha.l.idevento, "205"))
        return;   // the year's advance taken back, posted as an automatic event too: decimo205
    else
        calculaPelasBases(linha);
}

void Passo::calculaPelasBases(Linha& linha, const std::vector<Lancamento>* mes) {
    Lancamento& l = linha.l;
    const Tempo t = tempo(l.data);

    Decimal base = kZero, desconto = kZero;
    const bool doMesSefip = p_.acimaDoMensal() && !eh(l.tipo, "D");
    const bool decimo = eh(l.idevento, "200");
    const int codigo = l.idevento.toInt();
    // Outside the thirteenth's own payroll the month's contributions and tax
    // leave the thirteenth to its own rows (994, 995, 996).
    const bool semDecimo = !p_.decimo() && (codigo == 997 || codigo == 998 || codigo == 999);
    // An event no link gives a base or a deduction takes none of the other rows.
    if (c_.temLigacao(l.idevento)) {
        std::vector<const Lancamento*> doMes;
        doMes.reserve(mes ? mes->size() : doMesSefip ? s_.lancamentosSefip.size() : linhas_.size());
        if (mes)
            for (const Lancamento& o : *mes) doMes.push_back(&o);
        else if (doMesSefip)
            for (const Lancamento& o : s_.lancamentosSefip) doMes.push_back(&o);
        else
            for (const Linha& o : linhas_) doMes.push_back(&o.l);
        for (const Lancamento* o : doMes) {
            if (semDecimo && c_.eDecimo(o->idevento)) continue;
            if (c_.eBase(l.idevento, o->idevento)) base += decimo ? valorParaDecimo(*o, doMes) : o->valor;
            if (c_.eDesconto(l.idevento, o->idevento)) desconto += o->valor;
        }
    }

    const Decimal fixa = baseFixa(l.idevento, l.data);
    const Decimal pct = percentual(l.idevento, l.data);
    const auto ev = c_.eventos.constFind(l.idevento);
    if (ev != c_.eventos.constEnd() && !s_.servidor.origemPensao.trimmed().isEmpty())
        for (int i = 0; i < 3; ++i)
            if (eh(ev->pensao[size_t(i)], "02")) base += f_.pensao(s_.servidor.origemPensao, i);

    Decimal especial = kZero;
    if (codigo == 100 || codigo == 101) {
        const std::vector<Referencia> refs =
            m_.idpccs.isEmpty() ? std::vector<Referencia>{} : f_.referencias(m_.idpccs, l.data);
        // Worked days and a plan without a reference in force: the clerk is
        // told, rather than a salary of 0,00 passing unseen.
        if (refs.empty() && t.trabalhados > 0) r_.salarioSemReferencia = true;
        especial = Proporcional(SalarioDaClasse(refs, t.anos, t.diasAniversario), p_.dias, t.trabalhados);
    } else if (codigo == 102 || codigo == 103) {
        const Decimal comissao = m_.idfuncao.isEmpty() ? kZero : f_.comissao(m_.idfuncao, l.data).value_or(kZero);
        especial = Proporcional(comissao, p_.dias, t.trabalhados);
    }

    // The rows that gather the person's other bonds (998, 999 and, outside
    // the thirteenth's payroll, 995 and 996 are listed only for the bond that
    // withholds them) take their pay even when this bond has no pay of its
    // own: no other row withholds it.
    const bool reune = codigo == 998 || codigo == 999 || (!p_.decimo() && (codigo == 995 || codigo == 996));
    const Decimal outros = reune ? f_.creditosOutrosVinculos(s_.servidor, grupoDosVinculos(), codigo) : kZero;
    // A payroll of the month that pays him something takes what the month
    // still owes of its contributions and tax (a share an earlier payroll's
    // pay could not bear), though none of its own pay is in their base (an
    // indemnity paid by a complementary payroll).
    // A rescission's thirteenth's do the same with the year's thirteenth.
    const bool devidoNoMes = codigo >= 994 && codigo <= 999 && !p_.decimo() &&
                             ((codigo <= 996 && decimoDoAno(codigo)) ||
                              std::any_of(linhas_.begin(), linhas_.end(), [](const Linha& x) {
                                  const int c = x.l.idevento.toInt();
                                  return eh(x.l.tipo, "C") && x.l.valor > kZero && c != 897 && c != 898;
                              }));
    if (!(especial + base + fixa + desconto > kZero) && !(outros > kZero) && !devidoNoMes) return;
    escreveRastro(l, especial, base, fixa, desconto, pct, t.anos, t.diasAniversario, t.dep);
    linha.alterada = true;
    if (!(l.saldo > kZero)) {
        l.valor = kZero;
        // Nothing of this bond's own counts towards the contributions, while
        // the income tax nets this bond's deductions off the others' pay.
        if (outros > kZero || devidoNoMes) {
            if (codigo != 999 && codigo != 996) l.saldo = kZero;
            contribuicao(l, l.saldo, outros, devidoNoMes);
        }
        return;
    }
    const Decimal valor = Centavos(div(l.saldo * pct, kCem));
    switch (codigo) {
    case 994: case 995: case 996: case 997: case 998: case 999:
        contribuicao(l, valor, outros, devidoNoMes);
        break;
    case 897: case 898: {
        const int dep = codigo == 898 ? l.depIn : l.depRp;
        if (dep < 1) {
            l.valor = kZero;
            break;
        }
        const TabelaFaixas sf =
            f_.tabela(codigo == 898 ? TabelaLegal::SFamiliaINSS : TabelaLegal::SFamiliaRPPS, l.data);
        l.valor = CalculaSalarioFamilia(sf, dep, valor);
        l.referencia = ReferenciaContagem(dep);
        break;
    }
    default: {
        const Regra r = RegraDoEvento(l.idevento, valor, t.anos, t.trabalhados, s_.servidor, s_.sustados, m_, p_);
        l.valor = r.valor;
        if (r.referencia) l.referencia = *r.referencia;
        break;
    }
    }
}

// What is due less what was withheld, never below 0.
Decimal aReter(const Decimal& devido, const Decimal& retido) {
    return devido > retido ? devido - retido : kZero;
}

// With `doMes`, a row with no base of its own takes what the month still
// owes on the base of its payrolls before it.
const Fontes::NoMes& Passo::noMes(Contribuicao& c) {
    if (!c.lido) c.lido = noMesSefip(c.l.idevento);
    return *c.lido;
}

bool Passo::tributa(Contribuicao& c) { return c.valor > kZero || (c.doMes && c.valor + noMes(c).base > kZero); }

void Passo::contribuicao(Lancamento& l, const Decimal& valorSaldo, const Decimal& outros, bool doMes) {
    Contribuicao c{l, l.idevento.toInt(), valorSaldo, doMes};
    decimoNaContribuicao(c);
    if (c.codigo == 998 || c.codigo == 995)
        contribuicaoInss(c, outros);
    else if (c.codigo == 997 || c.codigo == 994)
        contribuicaoRpps(c);
    else   // 999, 996
        impostoDeRenda(c, outros);
    limitaAoLiquido(l);
}

void Passo::contribuicaoInss(Contribuicao& c, const Decimal& outros) {
    Lancamento& l = c.l;
    // The row's base is the one the contribution is taken on: the
    // collection guide sums it, and the person's other bonds that
    // contribute to the INSS, which carry no INSS row of their own, are
    // in it. Nothing where the row gathers no other bond.
    c.valor += outros;
    l.saldo += outros;
    if (tributa(c)) {
        const TabelaFaixas inss = f_.tabela(TabelaLegal::INSS, l.data);
        l.valorPatronal = Centavos(div(inss.patronal * c.valor, kCem));
        // The ceiling holds for the month as a whole.
        const Fontes::NoMes& mes = noMes(c);
        const Decimal base = c.valor + mes.base - tomadoDeVolta(c);
        const ResultadoINSS r = CalculaINSS(inss, base);
        anotaDecimoNoAno(c, base, r.valor);
        l.valor = aReter(r.valor, mes.retido);
        retidoAMaior(c, r.valor, mes.retido);
        l.referencia = ReferenciaPercentual(r.aliquota);
        m_.inssAliquota = r.aliquota;
        m_.inssAcima = r.excedente;
    } else {
        l.valor = kZero;
        l.referencia.clear();
        m_.inssAliquota = kZero;
        if (modo_.contribuicaoZeroLimpaExcedente) m_.inssAcima = Decimal(0, 6);
    }
}

void Passo::contribuicaoRpps(Contribuicao& c) {
    Lancamento& l = c.l;
    const int codigo = c.codigo;
    if (tributa(c)) {
        const TabelaFaixas rpps = f_.tabela(TabelaLegal::RPPS, l.data);
        l.valorPatronal = Centavos(div(rpps.patronal * c.valor, kCem));
        const Fontes::NoMes& mes = noMes(c);
        const ResultadoFaixa r = CalculaRPPS(rpps, c.valor + mes.base - tomadoDeVolta(c));
        if (r.acimaDoTeto) {
            l.valor = kZero;
            l.referencia.clear();
            if (codigo == 997) m_.rppsAliquota = kZero;
        } else {
            l.valor = aReter(r.valor, mes.retido);
            retidoAMaior(c, r.valor, mes.retido);
            l.referencia = ReferenciaPercentual(r.aliquota);
            if (codigo == 997) m_.rppsAliquota = r.aliquota;
        }
    } else {
        l.valor = kZero;
        if (codigo == 997) {
            l.referencia.clear();
            m_.rppsAliquota = kZero;
            if (modo_.contribuicaoZeroLimpaExcedente) m_.rppsAcima = Decimal(0, 6);
        }
    }
}

void Passo::impostoDeRenda(Contribuicao& c, const Decimal& outros) {
    Lancamento& l = c.l;
    // As the INSS row: the base stored is the one the tax was taken on.
    c.valor += outros;
    l.saldo += outros;
    if (!tributa(c)) {
        l.valor = kZero;
        l.referencia.clear();
        return;
    }
    const Fontes::NoMes& mes = noMes(c);
    // A contribution the pay could not bear here is still owed, and
    // the tax nets it as it nets the one withheld. The base stored is
    // what the rows took off, for the month's later payrolls, which
    // withhold that contribution, to net it there.
    Decimal devidas = kZero;
    for (const QString& e : c.codigo == 999 ? QStringList{QStringLiteral("997"), QStringLiteral("998")}
                                             : QStringList{QStringLiteral("994"), QStringLiteral("995")})
        if (c_.eDesconto(l.idevento, e) && r_.naoRetido.count(e)) devidas += r_.naoRetido.at(e);
    const AcertosDoDecimo a = acertosDoDecimo(c);
    const Decimal base =
        baseDoImpostoNoAno(c, c.valor + mes.base - devidas - tomadoDeVolta(c) + a.aMaior - a.adiantadas);
    const ResultadoIRRF r = CalculaIRRF(f_.tabela(TabelaLegal::IRRF, l.data), l.depIr, base);
    l.valor = aReter(r.valor, mes.retido);
    retidoAMaior(c, r.valor, mes.retido);
    l.referencia = ReferenciaPercentual(r.aliquota);
}

// The thirteenth's payroll reads, where the net falls short of a tax, what
// the year's advance withheld of it.
void Passo::limitaAoLiquido(Lancamento& l) {
    if (LimitaAoLiquido(descontos(), l)) anotaAdiantado(l.idevento);
}

void Passo::totais() {
    Decimal proventos = kZero, descontos = kZero, baseMaternidade = kZero;
    for (const Linha& x : linhas_) {
        const Lancamento& l = x.l;
        if (eh(l.tipo, "C")) {
            proventos += l.valor;
            const int c = l.idevento.toInt();
            if (c != 897 && c != 898 && c != 887 && c != 888) baseMaternidade += l.valor;
        } else {
            descontos += l.valor;
        }
    }
    m_.bruto = proventos;
    m_.descontos = descontos;
    m_.liquido = proventos - descontos;
    m_.diasMaternidade = diasMaternidade_;
    if (diasMaternidade_ < 1)
        m_.vlrMaternidade = kZero;
    else if (diasMaternidade_ >= p_.dias)
        m_.vlrMaternidade = baseMaternidade;
    else
        m_.vlrMaternidade = Centavos(div(baseMaternidade * inteiro(diasMaternidade_), inteiro(p_.dias)));
}

// An automatic row the calculation appends, at 0 until it is calculated.
Linha Passo::novaLinha(const Entrada& e) const {
    Linha n;
    n.nova = true;
    n.l.idevento = e.idevento;
    n.l.automatica = QStringLiteral("S");
    n.l.tipo = e.tipo;
    n.l.referencia = e.referencia;
    n.l.prazo = e.prazo;
    n.l.prazoT = e.prazoT;
    n.l.prioridade = e.prioridade;
    n.l.data = p_.dataLancamento;
    return n;
}

// The rows the pass calculates: the automatic list, and what the clerk
// typed or posted, each as the kind of month has it.
void Passo::montaLinhas(const std::vector<Entrada>& lista, bool naoTrabalhado, bool soRescisao) {
    QSet<QString> listados, digitados;
    for (const Entrada& e : lista) listados.insert(e.idevento);
    // What an earlier calculation left out of a row, whole or in part, and
    // named for the clerk to charge elsewhere (or to settle with the
    // beneficiary): not one the next month's generation carries on. If this
    // one charges it, he is told so.
    auto nomeadoAntes = [](const Lancamento& x) {
        return x.avisado && x.naoCobrado > kZero && !eh(x.tipo, "C") ? x.naoCobrado : kZero;
    };
    QHash<QString, Decimal> automaticosAntes;   // ... of a row the calculation replaces

    linhas_.reserve(linhas_.size() + s_.lancamentos.size() + lista.size());
    for (const Lancamento& l : s_.lancamentos) {
        // A 200 posted without an amount where this payroll calculates no
        // thirteenth is not dropped unseen: it stays, at 0,00, and is named,
        // so that a dismissal typed afterwards, or an amount, pays it.
        const bool listado = listados.contains(l.idevento);
        if (eh(l.idevento, "200") && l.automaticaS() && (naoTrabalhado || !listado)) {
            // The birth month's, listed in a month not worked, is the run's own: nothing the clerk posted.
            if (!listado || DecimoDaRescisao(s_, p_)) r_.decimoNaoCalculado = true;
            r_.apagar << l.idevento;
            if (listado) continue;   // the list appends it again, at 0,00
            linhas_.push_back(novaLinha({l.idevento, l.tipo, {}, l.prazo, l.prazoT, l.prioridade}));
            linhas_.back().fora = true;
            digitados.insert(l.idevento);
            continue;
        }
        // Any other system event posted by hand that the run never
        // calculates for him, whatever his switches: kept, at 0,00, and
        // named. One a switch lists is the switch's: it goes with it.
        if (l.automaticaS() && !listado && c_.eSistema(l.idevento) && !calculavel(l.idevento)) {
            r_.automaticosNaoCalculados << l.idevento;
            r_.apagar << l.idevento;
            linhas_.push_back(novaLinha({l.idevento, l.tipo, {}, l.prazo, l.prazoT, l.prioridade}));
            linhas_.back().fora = true;
            digitados.insert(l.idevento);
            continue;
        }
        // A month not worked replaces no row typed by hand: what the clerk
        // typed stays as typed, to be paid when the month is worked after
        // all, or by a complementary payroll.
        if (l.automaticaS() || (!naoTrabalhado && listados.contains(l.idevento))) {
            r_.apagar << l.idevento;
            if (const Decimal antes = nomeadoAntes(l); antes > kZero) automaticosAntes.insert(l.idevento, antes);
        } else {
            linhas_.push_back({l, false, false});
            // A deduction an earlier calculation left out, whole or in part,
            // is the amount posted again, for this one to charge if the net
            // bears it.
            Linha& n = linhas_.back();
            Lancamento& x = n.l;
            if (!x.naoCobrado.isZero()) {
                const bool pensao = c_.ePensao(x.idevento);
                n.deixadoAntes = nomeadoAntes(x);
                x.valor = ValorLancado(x.valor, x.naoCobrado, pensao);
                x.naoCobrado = kZero;
                x.avisado = false;
                n.alterada = true;
            }
            deixaDeInicio(n);
            digitados.insert(l.idevento);
        }
    }
    for (const Entrada& e : lista)
        if (!digitados.contains(e.idevento)) {
            linhas_.push_back(novaLinha(e));
            linhas_.back().deixadoAntes = automaticosAntes.value(e.idevento, kZero);
        }
    std::stable_sort(linhas_.begin(), linhas_.end(), [](const Linha& a, const Linha& b) { return AntesNaOrdem(a.l, b.l); });
    // A permanent row typed by hand (999 of 999) is not owed for a month not
    // worked, whatever the month pays: left out, its amount kept, as a
    // month not worked leaves it.
    if (soRescisao)
        for (Linha& x : linhas_)
            if (!x.nova && !x.l.automaticaS() && x.l.prazo == 999 && x.l.prazoT == 999 && x.l.valor > kZero) {
                x.l.naoCobrado = x.l.valor;
                x.l.valor = kZero;
                x.l.avisado = false;   // not named: nothing is owed of it for the month
                x.alterada = true;
            }
}

void Passo::deixaDeInicio(Linha& x) {
    const auto d = deixados_.find(x.l.idevento);
    if (d == deixados_.end() || eh(x.l.tipo, "C") || !(x.l.valor > d->second)) return;
    x.l.naoCobrado = x.l.naoCobrado + (x.l.valor - d->second);
    x.l.valor = d->second;
    x.alterada = x.deixada = true;
}

bool Passo::calculavel(const QString& idevento) {
    if (!calculaveis_) {
        const QString chave = s_.servidor.idvinculo.trimmed() + QLatin1Char('|') +
                              (s_.servidor.vinculoPrincipalDoServidor() ? QLatin1Char('P') : QLatin1Char('S')) +
                              QLatin1Char('|') + p_.competencia.mes();
        if (const auto x = c_.calculaveis.constFind(chave); x != c_.calculaveis.constEnd()) {
            calculaveis_ = *x;
            return calculaveis_->contains(idevento);
        }
        Instantaneo todas;
        todas.servidor = s_.servidor;
        todas.servidor.decimo = QStringLiteral("S");
        if (p_.dataLancamento.isValid())
            todas.servidor.nascimento = QDate(2000, p_.dataLancamento.month(), 1);
        Mensal& m = todas.mensal;
        for (QString* liga : {&m.descontaIrrf, &m.descontaInss, &m.descontaRpps, &m.lancaAnuenio, &m.lancaTrienio,
                              &m.lancaQuinquenio, &m.lancaDecenio, &m.lancaSalario, &m.lancaFuncao, &m.decimoAniv})
            *liga = QStringLiteral("S");
        m.faltas = Decimal::fromInt(1);
        todas.noLugarDoPrincipal.inss = todas.noLugarDoPrincipal.irrf = true;
        todas.decimoNosOutrosVinculos = true;
        calculaveis_.emplace();
        for (const Entrada& e : ListaAutomatica(todas, p_, c_)) calculaveis_->insert(e.idevento);
        c_.calculaveis.insert(chave, *calculaveis_);
    }
    return calculaveis_->contains(idevento);
}

// A month without a worked day (after the dismissal, before the
// admission, away the whole month) pays nothing and charges nothing:
// no event is calculated, the automatic rows stay at 0 as appended,
// and its totals are 0, so no payslip, bank file or return pays or
// declares it. Every row typed by hand is named to the clerk but a
// permanent one, which is not owed for a month not worked and goes
// on as ever: an instalment that the next month's generation may
// carry at the same instalment, for that month to charge (a
// complementary payroll paying it would charge it twice); any other,
// for a complementary payroll to pay. Nothing of someone dismissed
// before the next month begins is carried, nor anything of the
// thirteenth's payroll, which no generation copies. The run tells
// which month, if any, charges each.
// A deduction is never pay for a complementary payroll. One that is
// no instalment goes where one a net cannot bear goes: left out, and
// named for the clerk to charge once elsewhere (or to settle with the
// beneficiary); one named so before, as named before, for him not to
// charge it twice. Either way it is marked so on the row, and so is an
// instalment named so before, whatever the run then finds of it.
void Passo::mesNaoTrabalhado() {
    const Servidor& sv = s_.servidor;
    const QDate proximoMes = p_.dataLancamento.isValid() ? p_.dataLancamento.addDays(1) : QDate();
    const bool nadaSegue = p_.decimo() || (sv.demissao.isValid() && proximoMes.isValid() && sv.demissao < proximoMes);
    auto deixa = [](Linha& l) {
        l.l.naoCobrado = l.l.valor;
        l.l.valor = kZero;
        l.l.avisado = l.alterada = true;
    };
    for (Linha& l : linhas_) {
        if (l.nova || (l.l.valor.isZero() && l.l.valorPatronal.isZero())) continue;
        if (l.l.prazo == 999 && l.l.prazoT == 999) continue;
        const bool desconto = eh(l.l.tipo, "D");
        const bool parcela = EmParcelas(l.l.prazo.value_or(0), l.l.prazoT.value_or(0));
        if (l.deixadoAntes > kZero) r_.nomeadosAntes[l.l.idevento] = l.deixadoAntes;
        if (desconto && !parcela) {
            deixa(l);
            if (DestinoNaoCobrado(l.l, sv, p_, c_) == DestinoDoNaoCobrado::Pensao)
                r_.pensoes.push_back(l.l);
            else
                (l.deixadoAntes > kZero ? r_.jaNomeados : r_.naoCobrados).push_back(l.l);
            continue;
        }
        (!nadaSegue && parcela ? r_.levados : r_.naoPagos).push_back(l.l);
        if (desconto && l.deixadoAntes > kZero) deixa(l);
    }
    m_.bruto = m_.descontos = m_.liquido = kZero;
    m_.diasMaternidade = 0;
    m_.vlrMaternidade = kZero;
}

// A month not worked pays the rescission's thirteenth and what was
// typed into it, and nothing else of the run's: an earning it
// calculates (a gratification on a fixed base) stays at 0,00, as in
// any month not worked, and so does a deduction that stands on
// nothing it pays (a fee on a fixed base). The contributions and the
// tax are calculated, on what it pays.
QSet<QString> Passo::doQuePagaARescisao() const {
    QSet<QString> doQuePaga;
    doQuePaga.insert(QStringLiteral("200"));
    for (const Linha& x : linhas_)
        if (!x.l.automaticaS() && !x.l.valor.isZero()) doQuePaga.insert(x.l.idevento);
    for (bool mais = true; mais;) {
        mais = false;
        for (const Linha& x : linhas_) {
            if (doQuePaga.contains(x.l.idevento)) continue;
            for (const Linha& y : linhas_)
                if (doQuePaga.contains(y.l.idevento) &&
                    (c_.eBase(x.l.idevento, y.l.idevento) || c_.eDesconto(x.l.idevento, y.l.idevento))) {
                    doQuePaga.insert(x.l.idevento);
                    mais = true;
                    break;
                }
        }
    }
    return doQuePaga;
}

// The rows as calculated: those to add, those changed, and all of them.
void Passo::entregaLinhas() {
    for (const Linha& l : linhas_) {
        if (l.nova)
            r_.incluir.push_back(l.l);
        else if (l.alterada)
            r_.alterar.push_back(l.l);
        r_.linhas.push_back(l.l);
    }
}

void Passo::executa() {
    m_.inssAliquota = m_.rppsAliquota = kZero;
    m_.inssAcima = m_.rppsAcima = Decimal(0, 6);

    const Servidor& sv = s_.servidor;
    // A complementary payroll pays what is posted to it, such as an item due
    // after the dismissal: the days of its month do not decide it.
    const bool complementar = p_.complementar();
    // The dismissal month pays the rescission's thirteenth posted into it
    // though none of its days were worked (away up to the dismissal), as a
    // complementary payroll of the month would: it is calculated as a month
    // worked, and what it pays decides its situation, below.
    const MesQuePaga mes = complementar ? MesQuePaga{} : ComoOMesOPaga(s_, p_);
    const QString& semDias = mes.semDias;
    const bool soRescisao = mes.soRescisao;
    const bool naoTrabalhado = !semDias.isEmpty() && !soRescisao;
    if (complementar || soRescisao) {
        // Its situation follows what it pays, below.
    } else if (naoTrabalhado) {
        m_.situacao = semDias;
        r_.situacaoAlterada = true;
    } else if (sv.admissao.isValid() && m_.situacao != QLatin1String("ATIVO")) {
        // Days worked: a situation left by a dismissal or a leave since
        // removed, or by a dismissal moved past the period, no longer holds.
        const Situacao sit = DiasDoMes(sv.admissao, sv.demissao, s_.sustados, p_.dataLancamento, p_);
        m_.situacao = sit.situacao.isEmpty() ? QStringLiteral("ATIVO") : sit.situacao;
        r_.situacaoAlterada = true;
    }

    const std::vector<Entrada> lista = ListaAutomatica(s_, p_, c_, &r_.eventosAusentes);
    rescisao_ = !naoTrabalhado && DecimoDaRescisao(s_, p_);
    montaLinhas(lista, naoTrabalhado, soRescisao);

    if (naoTrabalhado) {
        mesNaoTrabalhado();
    } else {
        if (p_.decimo() && modo_.passeDoDecimo) {
            for (Linha& l : linhas_) {
                if (l.fora) continue;
                if (eh(l.l.idevento, "200"))
                    decimo200(l);
                else if (eh(l.l.idevento, "205"))
                    decimo205(l);
            }
        }
        // A month not worked pays the rescission's thirteenth and what it
        // stands on (doQuePagaARescisao).
        const QSet<QString> doQuePaga = soRescisao ? doQuePagaARescisao() : QSet<QString>{};
        for (Linha& l : linhas_) {
            if (!l.l.automaticaS() || l.fora) continue;
            if (soRescisao && !eh(l.l.idevento, "200")) {
                const int codigo = l.l.idevento.toInt();
                const bool imposto = codigo >= 994 && codigo <= 999;
                if (eh(l.l.tipo, "C") || (!imposto && !doQuePaga.contains(l.l.idevento))) continue;
            }
            calculaLinha(l);
            if (p_.decimo() && eh(l.l.idevento, "200")) tiraDaRescisao(l);
            // Left out before the rows after it are calculated, as a typed one is (montaLinhas).
            deixaDeInicio(l);
        }
        tomaDeVolta();
        CabeNoLiquido(descontos());
        totais();
        nomeiaUmaVez();
        // What pays and the bank files read go together: a complementary row
        // that pays someone, dismissed or not, is a row paid; one that pays
        // nothing takes the situation of its month, so that no output pays or
        // declares someone that month did not pay.
        if (complementar || soRescisao) {
            QString situacao = QStringLiteral("ATIVO");
            if (m_.bruto.isZero() && m_.descontos.isZero())
                situacao = soRescisao ? semDias : SituacaoSemDiasTrabalhados(sv.admissao, sv.demissao, s_.sustados, p_);
            if (!situacao.isEmpty() && m_.situacao != situacao) {
                m_.situacao = situacao;
                r_.situacaoAlterada = true;
            }
        }
    }

    decimoDaRescisaoAusente();

    entregaLinhas();
}

}  // namespace calculo

// A deduction left out that took down the base of a contribution or tax
// (a pay returned) leaves that base whole: the pay it would have taken back
// is paid, and taxed. The pass is made again with what it left out left out
// from the start; the taxes it raises may leave out one more. What a court
// orders, charged in part, takes down those bases by the part charged, the
// pass made again until that part stands.
Alteracoes CalculaServidor(const Instantaneo& s, const Periodo& p, const Cadastro& c, Fontes& f, const Modo& modo) {
    std::map<QString, Decimal> deixados;
    for (int volta = 0;; ++volta) {
        Alteracoes r;
        r.mensal = s.mensal;
        r.chavesDoMesSefip = p.complementar();
        Passo(s, p, c, f, modo, r, deixados).executa();
        auto naBase = [&](const QString& e) {
            return std::any_of(r.linhas.begin(), r.linhas.end(),
                               [&](const Lancamento& x) { return x.automaticaS() && c.eDesconto(x.idevento, e); });
        };
        bool outra = false;
        for (const std::vector<Lancamento>* lista : {&r.adiados, &r.naoCobrados, &r.pensoes})
            for (const Lancamento& l : *lista) {
                const auto d = deixados.find(l.idevento);
                if ((d != deixados.end() && !(l.valor < d->second)) || !naBase(l.idevento)) continue;
                deixados[l.idevento] = l.valor;
                outra = true;
            }
        // Each pass charges less of what it leaves: a cent's step at the least.
        if (!outra || volta >= 30) return r;
    }
}

}  // namespace folha
