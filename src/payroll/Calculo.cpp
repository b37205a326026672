#include "payroll/Calculo.h"

#include <algorithm>
#include <bitset>

#include "payroll/AuxiliaresDoCalculo.h"
#include "payroll/CodigosDaFolha.h"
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
        s.situacao = kDemitido;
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
    s.situacao = w != 0 ? kAtivo : demitidoNoMes ? kDemitido : kSustado;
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
// Asked of every contribution and tax of every employee a run calculates,
// over a handful of rates: each one is written out once.
QString ReferenciaPercentual(const Decimal& aliquota) {
    thread_local std::vector<std::pair<Decimal, QString>> escritas;
    for (const auto& [a, texto] : escritas)
        if (a.units() == aliquota.units() && a.scale() == aliquota.scale()) return texto;
    QString texto = numfmt::formatMask(aliquota, u"##0.00%");
    if (escritas.size() < 64) escritas.emplace_back(aliquota, texto);
    return texto;
}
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
        if (eh(l.idevento, kDecimo) && l.automaticaS())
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
        poe(kDecimo, 1, 1);
        if (retemInss) poe(kInss);
        if (sim(m.descontaRpps)) poe(kRpps);
        if (retemIrrf) poe(kIrrf);
    }
    const bool aniversario = sim(m.decimoAniv) && naoTreze && s.servidor.nascimento.isValid() &&
                             ReferenciaDias(s.servidor.nascimento.month()) == p.competencia.mes();
    if (aniversario || rescisao) poe(kDecimo, 1, 1);
    if (naoTreze && (aniversario || decimoProprio || s.decimoNosOutrosVinculos)) {
        // The own regime's contribution is each bond's own.
        if (sim(m.descontaRpps) && (aniversario || decimoProprio)) poe(kRppsDoDecimo);
        if (retemInss) poe(kInssDoDecimo);
        if (retemIrrf) poe(kIrrfDoDecimo);
    }
    // A complementary payroll withholds its month's contributions and tax on
    // what it pays; the family allowance is the monthly payroll's, paid once.
    const bool mensal = p.competencia.mes() < QLatin1String("13");
    if (sim(m.descontaInss) && naoTreze) {
        if (mensal) poe(Q("898"));
        if (retemInss) poe(kInss);
    }
    if (sim(m.descontaRpps) && naoTreze) {
        if (mensal) poe(Q("897"));
        poe(kRpps);
    }
    if (naoTreze && retemIrrf) poe(kIrrf);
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
    return s.diasTrabalhados == 0 && !s.situacao.isEmpty() && s.situacao != kAtivo ? s.situacao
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

}  // namespace folha
