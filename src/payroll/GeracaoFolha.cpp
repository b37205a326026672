#include "payroll/GeracaoFolha.h"

#include <algorithm>
#include <memory>

#include "payroll/CodigosDaFolha.h"
#include "payroll/LeituraFolha.h"
#include "payroll/MesDeOrigem.h"
#include "payroll/PeriodoTravado.h"
#include "payroll/Reposicao.h"
#include "payroll/VinculosDaPessoa.h"
#include "platform/db/Database.h"
#include "rules/Periodos.h"

namespace folha {

namespace {

// The MENSAL columns a generation carries; N_FALTAS and the switches are reset
// by the kind of payroll.
const char* const kColunasMensal[] = {
    "IDSERVIDOR", "MES", "ANO", "SITUACAO", "D_SITUACAO", "IDCARGO", "IDCENTRO", "IDFUNCAO", "IDLOCACAO", "IDPCCS",
    "DESCONTA_IRRF", "DESCONTA_INSS", "DESCONTA_RPPS", "LANCA_ANUENIO", "LANCA_TRIENIO", "LANCA_QUINQUENIO",
    "LANCA_DECENIO", "LANCA_SALARIO", "LANCA_FUNCAO", "N_BRUTO", "N_DESCONTOS", "N_LIQUIDO", "N_FALTAS",
    "PREVIDENCIA", "DECIMO_ANIV", "FGTS", "TIPOBENEFICIO", "SITUACAOFUNCIONAL", "D_OPCAOFGTS"};

QStringList lista(const char* const* nomes, size_t n) {
    QStringList l;
    for (size_t i = 0; i < n; ++i) l << QLatin1String(nomes[i]);
    return l;
}

QString insercao(const QString& tabela, const QStringList& colunas) {
    QStringList marcas;
    for (qsizetype i = 0; i < colunas.size(); ++i) marcas << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
}

// What the generation writes in a copied column, decided once per column
// rather than by its name on every row.
enum class Copia : unsigned char {
    Valor,          // as it stands
    ZeroSeVazio,    // an amount (N_): read empty as 0
    ZeroInteiroSeVazio,  // a count (I_): read empty as 0
    Mes, Ano,       // the new period's
    Zero,           // N_FALTAS starts every period at 0
    Nao,            // a switch the kind of payroll turns off
    Prazo,          // I_PRAZO: the next instalment
};

std::vector<Copia> comoCopiar(const QStringList& colunas, Processamento tipo) {
    std::vector<Copia> v;
    v.reserve(size_t(colunas.size()));
    for (const QString& c : colunas) {
        if (c == QLatin1String("MES")) v.push_back(Copia::Mes);
        else if (c == QLatin1String("ANO")) v.push_back(Copia::Ano);
        else if (c == QLatin1String("N_FALTAS")) v.push_back(Copia::Zero);
        else if (c == QLatin1String("I_PRAZO")) v.push_back(Copia::Prazo);
        else if (tipo != Processamento::Mensal &&
                 (c == QLatin1String("LANCA_SALARIO") || c == QLatin1String("LANCA_FUNCAO") ||
                  c == QLatin1String("DECIMO_ANIV")))
            v.push_back(Copia::Nao);
        else if (tipo == Processamento::Complementar &&
                 (c.startsWith(QLatin1String("DESCONTA_")) || c.startsWith(QLatin1String("LANCA_"))))
            v.push_back(Copia::Nao);
        else if (c.startsWith(QLatin1String("N_")))
            v.push_back(Copia::ZeroSeVazio);
        else if (c.startsWith(QLatin1String("I_")))
            v.push_back(Copia::ZeroInteiroSeVazio);
        else
            v.push_back(Copia::Valor);
    }
    return v;
}

int conta(db::Transaction& t, const QString& tabela, const QString& mes, const QString& ano) {
    db::Statement s(t, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE MES = ? AND ANO = ?").arg(tabela));
    s.bind(1, mes);
    s.bind(2, ano);
    s.execute();
    return s.next() ? int(s.integer(1)) : 0;
}

// A monthly generation carries the source's instalments one step on. When a
// monthly payroll later than the source has rows already, those instalments
// were carried into it, and carrying them again charges them twice: the
// refusal, or empty when the months follow in order. A month skipped with
// nothing generated after the source is no harm.
QString foraDeOrdem(db::Transaction& t, const QString& mesOrigem, const QString& anoOrigem,
                    const regras::Competencia& destino) {
    db::Statement s(t, QStringLiteral(
        "SELECT MES, ANO FROM MENSAL WHERE MES BETWEEN '01' AND '12' AND (ANO > :ANOI OR (ANO = :ANOI AND MES > :MESI))"
        " AND NOT (MES = :MES AND ANO = :ANO) GROUP BY ANO, MES ORDER BY ANO, MES"));
    s.bind(QStringLiteral("MESI"), mesOrigem);
    s.bind(QStringLiteral("ANOI"), anoOrigem);
    s.bind(QStringLiteral("MES"), destino.mes());
    s.bind(QStringLiteral("ANO"), destino.ano());
    s.execute();
    QStringList posteriores;
    QString mes, ano;
    while (s.next()) {
        mes = s.text(1);
        ano = s.text(2);
        posteriores << NomeDoPeriodo(mes, ano);
    }
    if (posteriores.isEmpty()) return {};
    bool daOrigem = false;
    if (posteriores.size() == 1) {
        const PeriodoTravado p = LePeriodo(t, mes, ano);
        daOrigem = p.mesInformacao == mesOrigem && p.anoInformacao == anoOrigem;
    }
    return MensagemForaDeOrdem(NomeDoPeriodo(mesOrigem, anoOrigem), NomeDoPeriodo(destino.mes(), destino.ano()), posteriores,
                               daOrigem);
}

// "AAAAMM": periods order as these texts do.
QString chaveDoPeriodo(const QString& mes, const QString& ano) { return ano.trimmed() + mes.trimmed(); }

// A monthly generation carries the source's instalments one step on; from a
// source later than the target, the months between would see instalments
// already charged charged again (05: 3/6, 07 from 05: 4/6, 06 from 07: 5/6,
// 08 from 07: 5/6 once more). The refusal, or empty when the source is earlier.
// The monthly payrolls that have rows, around a target: the last one before
// it and those after it, in order.
struct FolhasEmVolta {
    QString anterior;
    QStringList posteriores;
};
FolhasEmVolta folhasEmVolta(db::Transaction& t, const regras::Competencia& destino) {
    db::Statement s(t, QStringLiteral("SELECT MES, ANO FROM MENSAL WHERE MES BETWEEN '01' AND '12' GROUP BY ANO, MES"
                                      " ORDER BY ANO, MES"));
    s.execute();
    const QString alvo = chaveDoPeriodo(destino.mes(), destino.ano());
    FolhasEmVolta f;
    while (s.next()) {
        const QString chave = chaveDoPeriodo(s.text(1), s.text(2));
        if (chave < alvo)
            f.anterior = NomeDoPeriodo(s.text(1), s.text(2));
        else if (chave > alvo)
            f.posteriores << NomeDoPeriodo(s.text(1), s.text(2));
    }
    return f;
}

QString origemPosterior(db::Transaction& t, const QString& mesOrigem, const QString& anoOrigem,
                        const regras::Competencia& destino) {
    if (chaveDoPeriodo(mesOrigem, anoOrigem) <= chaveDoPeriodo(destino.mes(), destino.ano())) return {};
    const FolhasEmVolta f = folhasEmVolta(t, destino);
    return MensagemOrigemPosterior(NomeDoPeriodo(mesOrigem, anoOrigem), NomeDoPeriodo(destino.mes(), destino.ano()),
                                   f.anterior, f.posteriores);
}

// A monthly generation carries the source's rows and switches; a thirteenth's
// or a complementary payroll has no instalment and its monthly switches off,
// so a month generated from one would drop every loan and pay no salary. The
// refusal, naming the last monthly payroll before the target, or empty when
// the source is a monthly payroll.
QString origemNaoMensal(db::Transaction& t, const QString& mesOrigem, const QString& anoOrigem,
                        const regras::Competencia& destino) {
    if (!regras::PeriodoAcimaDoMensal(mesOrigem)) return {};
    const QString anterior = folhasEmVolta(t, destino).anterior;
    return QStringLiteral("Atenção, procedimento cancelado! A Folha Informação %1 não é uma folha mensal; gere %2 a"
                          " partir de %3, para que as parcelas e os lançamentos do mês continuem.")
        .arg(NomeDoPeriodo(mesOrigem, anoOrigem), NomeDoPeriodo(destino.mes(), destino.ano()),
             anterior.isEmpty() ? QStringLiteral("uma folha mensal anterior a ela") : anterior);
}

// Whether the new month `p` pays a bond under his record as it stands
// (PagaOMes), on what the generation gives him there: his period row as the
// source month holds it and the rows it carries.
bool pagaOMesGerado(db::Transaction& t, const QString& id, const QString& mesOrigem, const QString& anoOrigem,
                    const Periodo& p) {
    Instantaneo s;
    {
        db::Statement q(t, QStringLiteral("SELECT S.D_ADMISSAO, S.D_DEMISSAO, M.SITUACAO FROM SERVIDORES S JOIN MENSAL M"
                                          " ON M.IDSERVIDOR = S.IDSERVIDOR AND M.MES = ? AND M.ANO = ?"
                                          " WHERE S.IDSERVIDOR = ?"));
        q.bind(1, mesOrigem);
        q.bind(2, anoOrigem);
        q.bind(3, id);
        q.execute();
        if (!q.next()) return false;
        s.servidor.id = id;
        s.servidor.admissao = q.isNull(1) ? QDate() : q.date(1);
        s.servidor.demissao = q.isNull(2) ? QDate() : q.date(2);
        s.mensal.situacao = q.text(3);
        while (q.next()) {}
    }
    {
        db::Statement q(t, QStringLiteral("SELECT D_AFASTAMENTO, D_RETORNO FROM SUSTADO WHERE IDSERVIDOR = ?"));
        q.bind(1, id);
        q.execute();
        while (q.next()) s.sustados.push_back({q.isNull(1) ? QDate() : q.date(1), q.isNull(2) ? QDate() : q.date(2)});
    }
    {
        const bool pago = s.mensal.situacao == kAtivo;
        db::Statement q(t, LeituraLancamentos(QStringLiteral("IDSERVIDOR = ? AND MES = ? AND ANO = ?")));
        q.bind(1, id);
        q.bind(2, mesOrigem);
        q.bind(3, anoOrigem);
        q.execute();
        while (q.next()) {
            Lancamento l = LeLancamento(q);
            if (PrazoSeguinte(l.prazo.value_or(0), l.prazoT.value_or(0), pago)) s.lancamentos.push_back(std::move(l));
        }
    }
    return PagaOMes(s, p);
}

// ---------------------------------------------------------------- the generation under way

// The generation under way, in its one transaction: the source month, and
// how far the copy has gone.
struct Geracao {
    db::Transaction& t;
    const OpcoesFolha& o;
    const Periodo& p;
    const QString& mesOrigem;
    const QString& anoOrigem;
    RelatorioFolha& r;
    int total = 0;
    int feito = 0;

    void avanca() {
        ++feito;
        // A row another station adds meanwhile is copied too; the bar never runs past its end.
        if (o.progresso) o.progresso(Etapa::Geracao, feito, std::max(feito, total));
        if (o.interromper && o.interromper()) throw Interrompido{};
    }

    // The new period's rows never match the source's period: a source cursor
    // does not meet what is inserted while it is open.
    std::unique_ptr<db::Statement> origem(const QString& tabela, const QStringList& colunas) {
        auto s = std::make_unique<db::Statement>(
            t, QStringLiteral("SELECT %1 FROM %2 WHERE MES = ? AND ANO = ?").arg(colunas.join(QStringLiteral(", ")), tabela));
        s->bind(1, mesOrigem);
        s->bind(2, anoOrigem);
        s->execute();
        return s;
    }

    // `valor(i)`: the source row's column i, 0-based, from the source cursor
    // or from a row held in memory.
    template <class Valor>
    void copiaLinha(Valor&& valor, db::Statement& para, const std::vector<Copia>& como, qint64 prazo) {
        const Decimal zero = Decimal::fromCents(0);
        const QString nao = QStringLiteral("N");
        for (int i = 0; i < int(como.size()); ++i) {
            switch (como[size_t(i)]) {
            case Copia::Valor: para.bind(i + 1, valor(i)); break;
            case Copia::ZeroSeVazio: {
                const db::Value v = valor(i);
                para.bind(i + 1, db::isNull(v) ? db::Value(zero) : v);
                break;
            }
            case Copia::ZeroInteiroSeVazio: {
                const db::Value v = valor(i);
                para.bind(i + 1, db::isNull(v) ? db::Value(qint64(0)) : v);
                break;
            }
            case Copia::Mes: para.bind(i + 1, o.competencia.mes()); break;
            case Copia::Ano: para.bind(i + 1, o.competencia.ano()); break;
            case Copia::Zero: para.bind(i + 1, zero); break;
            case Copia::Nao: para.bind(i + 1, nao); break;
            case Copia::Prazo: para.bind(i + 1, prazo); break;
            }
        }
        para.execute();
    }
};

// Why the generation cannot start, into the report; false when it can.
bool recusada(Geracao& g, int origemM) {
    const OpcoesFolha& o = g.o;
    RelatorioFolha& r = g.r;
    if (origemM == 0) {
        r.desfecho = Desfecho::OrigemInexistente;
        r.mensagem = MensagemOrigemInexistente();
        return true;
    }
    if (conta(g.t, QStringLiteral("MENSAL"), o.competencia.mes(), o.competencia.ano()) > 0) {
        r.desfecho = Desfecho::DestinoExistente;
        r.mensagem = MensagemDestinoExistente();
        return true;
    }
    if (o.tipo == Processamento::Mensal) {
        r.mensagem = origemNaoMensal(g.t, g.mesOrigem, g.anoOrigem, o.competencia);
        if (r.mensagem.isEmpty()) r.mensagem = origemPosterior(g.t, g.mesOrigem, g.anoOrigem, o.competencia);
        if (r.mensagem.isEmpty()) r.mensagem = foraDeOrdem(g.t, g.mesOrigem, g.anoOrigem, o.competencia);
        if (!r.mensagem.isEmpty()) {
            r.desfecho = Desfecho::ForaDeOrdem;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- what it holds

// The bonds a monthly generation holds for an earlier open month.
struct Retidos {
    QSet<QString> esperam;    // period row held (SustaAteOCalculo), no row carried
};

// A person an earlier open month holds otherwise than a correction now
// asks (a dismissal or a leave changed since it was run) waits for it:
// what the source month as it stands would carry, that month, once run,
// may pay or charge itself as well. Each bond of his the new month pays
// under his record: its period row is copied with nothing paid, none of
// its rows is carried, and the record says so: the run of this month
// brings them back once the months before it are run. A bond the new
// month does not pay brings nothing back and charges nothing there, and
// is generated as usual.
// His period row is held as a run holds a later month it changes
// (SustaAteOCalculo): nothing paid, "SUSTADO" until calculated.
Retidos retidosPelosAnteriores(Geracao& g, QHash<QString, QString>& aguardam) {
    db::Transaction& t = g.t;
    const OpcoesFolha& o = g.o;
    Retidos x;
    QSet<QString>& esperam = x.esperam;
    const FolhasDeOutroModo outras =
        LeFolhasDeOutroModo(t, o.competencia.mes(), o.competencia.ano(), o.mesComercial);
    if (!outras.abertas.isEmpty()) {
        QHash<QString, QStringList> vinculos;
        // Each bond by his person as the run gathers him (PrincipalDaPessoa).
        db::Statement q(t, QStringLiteral("SELECT S.IDSERVIDOR, ") + QLatin1String(kColunasDaPessoa) +
                               QStringLiteral(" FROM SERVIDORES S"));
        q.execute();
        while (q.next()) {
            const QString principal = PrincipalDaPessoa(q, 2);
            vinculos[principal.isEmpty() ? q.text(1) : principal] << q.text(1);
        }
        aguardam = AguardaAnteriores(outras, vinculos, o.competencia.mes(), o.competencia.ano());
        for (auto v = vinculos.cbegin(); v != vinculos.cend(); ++v)
            if (aguardam.contains(v.key()))
                for (const QString& id : *v)
                    if (pagaOMesGerado(t, id, g.mesOrigem, g.anoOrigem, g.p)) esperam.insert(id);
    }
    return x;
}

// ---------------------------------------------------------------- what it copies

// The period rows, each as its source row stands; a held bond's then held.
void copiaPeriodos(Geracao& g, const QStringList& colM, const Retidos& retidos) {
    const std::vector<Copia> como = comoCopiar(colM, g.o.tipo);
    db::Statement ins(g.t, insercao(QStringLiteral("MENSAL"), colM));
    const auto s = g.origem(QStringLiteral("MENSAL"), colM);
    while (s->next()) {
        g.copiaLinha([&](int i) { return s->value(i + 1); }, ins, como, 0);
        ++g.r.periodosGerados;
        g.avanca();
    }
    for (const QString& id : retidos.esperam)
        SustaAteOCalculo(g.t, id, g.o.competencia.mes(), g.o.competencia.ano(), false);
}

// The (employee|event) pairs the new month holds already: a monthly generation copies none of them again.
QSet<QString> jaExistentes(db::Transaction& t, const OpcoesFolha& o) {
    QSet<QString> jaExistem;
    db::Statement s(t, QStringLiteral("SELECT IDSERVIDOR, IDEVENTO FROM FINANCEIRO WHERE MES = ? AND ANO = ?"));
    s.bind(1, o.competencia.mes());
    s.bind(2, o.competencia.ano());
    s.execute();
    while (s.next()) jaExistem.insert(s.text(1) + QLatin1Char('|') + s.text(2));
    return jaExistem;
}

// A monthly generation's copy of the postings. Who was paid in the source
// month: an instalment advances only when it was charged, there or by a
// complementary payroll of that month. And who was dismissed before the new
// month began: nothing of his goes on. Both recorded, for a correction of
// either to reach the new month at its next run.
class CopiaLancamentos {
public:
    CopiaLancamentos(Geracao& g, const QSet<QString>& jaExistem, const Retidos& retidos);

    // The source month's rows, straight from its cursor.
    void copiaDaOrigem();
    // What the source month's own generation left behind and its run has
    // not brought back yet, and the closed month that keeps it.
    void copiaCorrigidos();
    // What is left behind or held, recorded and named.
    void registraDeixados();

private:
    void lePagosEDemitidos();
    template <class Valor>
    void carrega(const QString& id, const QString& evento, const QString& automatica, qint64 prazo, qint64 prazoT,
                 bool tida, bool naoCobrada, Valor&& valor);

    Geracao& g_;
    const QSet<QString>& jaExistem_;
    const QSet<QString>& esperam_;
    const QStringList colF_ = ColunasCopiadasFinanceiro();
    RegistroDeixados registro_;
    QSet<QString> complementar_, pagos_, demitidos_;
    // The events a court orders (Cadastro::ePensao): read once, not a
    // subquery for each source row.
    QSet<QString> pensao_;
    OrigemDaGeracao corrigida_;
    QStringList ordemDeixados_;
    QHash<QString, QStringList> deixados_;
    std::vector<Copia> como_;
    db::Statement ins_;
};

CopiaLancamentos::CopiaLancamentos(Geracao& g, const QSet<QString>& jaExistem, const Retidos& retidos)
    : g_(g), jaExistem_(jaExistem), esperam_(retidos.esperam),
      registro_(g.t, g.o.competencia.mes(), g.o.competencia.ano(), g.mesOrigem, g.anoOrigem),
      como_(comoCopiar(colF_, g.o.tipo)), ins_(g.t, insercao(QStringLiteral("FINANCEIRO"), colF_)) {
    registro_.apagaAnteriores();
    complementar_ = CobradosEmComplementar(g.t, g.mesOrigem, g.anoOrigem);
    pensao_ = EventosDePensao(g.t);
    lePagosEDemitidos();
    // What the source month's own generation left behind and its run has
    // not brought back yet: a closed month's rows come as it would hold
    // them; an open month's come after its run.
    corrigida_ = LeOrigemDaGeracao(g.t, g.mesOrigem, g.anoOrigem, g.o.eventosSistema);
    for (const QString& id : demitidos_) corrigida_.corrigidos.erase(id);
}

void CopiaLancamentos::lePagosEDemitidos() {
    const QDate inicio(g_.o.competencia.ano().toInt(), g_.o.competencia.mes().toInt(), 1);
    db::Statement q(g_.t, QStringLiteral(
        "SELECT M.IDSERVIDOR, M.SITUACAO, S.D_DEMISSAO FROM MENSAL M"
        " LEFT JOIN SERVIDORES S ON S.IDSERVIDOR = M.IDSERVIDOR WHERE M.MES = ? AND M.ANO = ?"));
    q.bind(1, g_.mesOrigem);
    q.bind(2, g_.anoOrigem);
    q.execute();
    while (q.next()) {
        if (q.text(2) == kAtivo) pagos_.insert(q.text(1));
        if (!q.isNull(3) && inicio.isValid() && q.date(3) < inicio) demitidos_.insert(q.text(1));
    }
}

// One source row: carried (one step on when it was charged) and
// recorded, or left behind with its employee. `tida`: held by the
// source month, which charged it when it paid him; a row of a
// closed month as it would stand, which it never held, it did not.
// `naoCobrada`: left out of the source month, its net not bearing it.
template <class Valor>
void CopiaLancamentos::carrega(const QString& id, const QString& evento, const QString& automatica, qint64 prazo,
                               qint64 prazoT, bool tida, bool naoCobrada, Valor&& valor) {
    const QStringList& eventosSistema = g_.o.eventosSistema;
    const bool cobrado = (tida && pagos_.contains(id) && !naoCobrada) ||
                         complementar_.contains(id + QLatin1Char('|') + evento);
    const std::optional<qint64> proximo = PrazoSeguinte(prazo, prazoT, cobrado);
    const bool registra = RegistraParcela(evento, automatica, prazo, prazoT, cobrado, eventosSistema);
    if (!proximo) {
        if (!demitidos_.contains(id) && registra) registro_.quitada(id, evento);
        return;
    }
    const qint64 seguinte = *proximo;
    if (demitidos_.contains(id)) {
        if (!eventosSistema.contains(evento)) {
            if (!deixados_.contains(id)) ordemDeixados_ << id;
            deixados_[id] << (prazoT > 0 && !(prazo == 999 && prazoT == 999)
                                  ? QStringLiteral("%1 %2/%3").arg(evento).arg(seguinte).arg(prazoT)
                                  : evento);
        }
        return;
    }
    if (jaExistem_.contains(id + QLatin1Char('|') + evento)) {
        ++g_.r.lancamentosExistentes;
        return;
    }
    g_.copiaLinha(valor, ins_, como_, seguinte);
    if (registra) registro_.parcela(id, evento, seguinte);
    ++g_.r.lancamentosGerados;
}

void CopiaLancamentos::copiaDaOrigem() {
    const QStringList& colF = colF_;
    const int iPrazo = int(colF.indexOf(QStringLiteral("I_PRAZO"))) + 1;
    const int iPrazoT = int(colF.indexOf(QStringLiteral("I_PRAZOT"))) + 1;
    const int iAutomatica = int(colF.indexOf(QStringLiteral("AUTOMATICA"))) + 1;
    const int iValor = int(colF.indexOf(QStringLiteral("N_VALOR")));
    // A deduction the source month left out is carried at the amount
    // posted, its instalment not charged; what a court orders, charged
    // there in part, at the amount posted too.
    const auto s = g_.origem(QStringLiteral("FINANCEIRO"), colF + QStringList{QStringLiteral("N_NAOCOBRADO")});
    const int iNaoCobrado = int(colF.size()) + 1;
    while (s->next()) {
        const QString id = s->text(1);
        if (esperam_.contains(id)) {
            g_.avanca();
            continue;
        }
        const Decimal valor = s->decimal(iValor + 1);
        const Decimal naoCobrado = s->isNull(iNaoCobrado) ? Decimal::fromCents(0) : s->decimal(iNaoCobrado);
        const bool naoCobrada = NaoCobrada(valor, naoCobrado);
        // Whether the event is what a court orders counts only for a row left out.
        const Decimal lancado =
            ValorLancado(valor, naoCobrado, naoCobrado > Decimal::fromCents(0) && pensao_.contains(s->text(4).trimmed()));
        if (!corrigida_.corrigidos.count(id))
            carrega(id, s->text(4), s->text(iAutomatica), s->integer(iPrazo), s->integer(iPrazoT), true, naoCobrada,
                    [&](int i) { return i == iValor && lancado != valor ? db::Value(lancado) : s->value(i + 1); });
        g_.avanca();
    }
}

void CopiaLancamentos::copiaCorrigidos() {
    for (const QString& id : esperam_) corrigida_.corrigidos.erase(id);
    for (const auto& [id, x] : corrigida_.corrigidos)
        for (const OrigemDaGeracao::Linha& l : x.linhas)
            carrega(id, l.evento, l.automatica, l.prazo, l.prazoT, l.tida, l.naoCobrada,
                    [&](int i) { return l.valores[size_t(i)]; });
    // Named as the run names what it brings back, and the closed month that keeps it.
    for (const auto& [id, x] : corrigida_.corrigidos) g_.r.anotaEntrada(Lista::Trazidos, x.trazido);
    for (const auto& [id, x] : corrigida_.corrigidos) {
        Nota n = NotaDaEntrada(Lista::Fechadas, x.fechada);
        n.mes = g_.anoOrigem + g_.mesOrigem;
        g_.r.notas.push_back(std::move(n));
    }
}

void CopiaLancamentos::registraDeixados() {
    RelatorioFolha& r = g_.r;
    // One record of every row of his, whichever the reason.
    for (const QString& id : demitidos_) registro_.servidor(id);
    for (const QString& id : esperam_)
        if (!demitidos_.contains(id)) registro_.servidor(id);
    // They wait for the source month's run, and are named as the run names them.
    QStringList aguardam;
    for (const QString& id : corrigida_.aguardam) {
        if (demitidos_.contains(id) || esperam_.contains(id)) continue;
        registro_.servidor(id);
        aguardam << id;
        r.mesAguardado = NomeDoPeriodo(g_.mesOrigem, g_.anoOrigem);
    }
    aguardam.sort();
    for (const QString& id : aguardam) r.anota(Lista::Aguardando, id);
    std::sort(ordemDeixados_.begin(), ordemDeixados_.end());
    for (const QString& id : ordemDeixados_) {
        QStringList eventos = deixados_.value(id);
        eventos.sort();
        r.anota(Lista::NaoCopiados, id, eventos);
    }
    r.mesNaoCopiados = NomeDoPeriodo(g_.o.competencia.mes(), g_.o.competencia.ano());
}

}  // namespace

void GeraFolha(db::Connection& conexao, const OpcoesFolha& o, const Periodo& p, const QString& mesOrigem,
               const QString& anoOrigem, RelatorioFolha& r, QHash<QString, QString>& aguardam) {
    db::Transaction t(conexao);
    Geracao g{t, o, p, mesOrigem, anoOrigem, r};
    const int origemM = conta(t, QStringLiteral("MENSAL"), mesOrigem, anoOrigem);
    if (recusada(g, origemM)) return;
    const bool mensal = o.tipo == Processamento::Mensal;
    const QStringList colM = lista(kColunasMensal, std::size(kColunasMensal));
    // The postings' two whole reads come before the check of the earlier
    // open months: a run's deletions of the source month are swept page by
    // page there, not one salary row at a time by that check's lookups,
    // which would write the same pages twice.
    const QSet<QString> jaExistem = mensal ? jaExistentes(t, o) : QSet<QString>{};
    g.total = origemM + (mensal ? conta(t, QStringLiteral("FINANCEIRO"), mesOrigem, anoOrigem) : 0);
    const Retidos retidos = mensal ? retidosPelosAnteriores(g, aguardam) : Retidos{};
    if (o.progresso) o.progresso(Etapa::Geracao, 0, g.total);
    copiaPeriodos(g, colM, retidos);
    if (mensal) {
        CopiaLancamentos lancamentos(g, jaExistem, retidos);
        lancamentos.copiaDaOrigem();
        lancamentos.copiaCorrigidos();
        lancamentos.registraDeixados();
    }
    t.commit();
}

}  // namespace folha
