#include "payroll/ExecucaoFolha.h"

#include <QElapsedTimer>
#include <QHash>
#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "employees/CalculoServidor.h"
#include "payroll/Calculo.h"
#include "payroll/LeituraFolha.h"
#include "payroll/Procedimentos.h"
#include "payroll/Reposicao.h"
#include "platform/db/Database.h"
#include "platform/db/Retaining.h"
#include "platform/text/NumberFormat.h"
#include "rules/Periodos.h"
#include "rules/TabelaVigente.h"

namespace folha {

namespace {

db::Value valorInteiro(const std::optional<int>& v) {
    return v ? db::Value(qint64(*v)) : db::Value();
}

db::Value valorData(const QDate& d) { return d.isValid() ? db::Value(d) : db::Value(); }

// AVISO_NAOCOBRADO of a row: "S" while what it kept left out was named for the clerk.
db::Value aviso(const Lancamento& l) {
    return l.avisado && !l.naoCobrado.isZero() ? db::Value(QStringLiteral("S")) : db::Value();
}

// ---------------------------------------------------------------- one employee

const char* const kInsereLancamento =
    "INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, AUTOMATICA, TIPO, REFERENCIA, N_VALOR, I_PRAZO, I_PRAZOT,"
    " N_BASEESPECIAL, N_BASE, N_BASEFIXA, N_DESCONTO, N_PERCENTUAL, N_SALDO, D_DATA, I_ANOS, I_DIAS, I_DEP_IN,"
    " I_DEP_RP, I_DEP_IR, N_VALORPATRONAL, PRIORIDADE, N_NAOCOBRADO, AVISO_NAOCOBRADO) VALUES (?, ?, ?, ?, ?, ?, ?, ?,"
    " ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// One employee at a time, in the transaction that saves him: his rows are read
// as they stand, the registry and period rows under lock, so that a change
// another station committed before his turn is in his result, and one it
// still holds keeps him out (counted) instead of being overwritten. The
// statements are prepared once for the run; each employee ends with a
// retaining commit or rollback of the same transaction.
class PorServidor {
public:
    PorServidor(db::Transaction& t, const OpcoesFolha& o, const Periodo& p)
        : t_(t), o_(o), p_(p),
          servidor_(t, QStringLiteral("SELECT D_ADMISSAO, D_NASCIMENTO, CPF, DECIMO, IDVINCULO, VINCULO_PRINCIPAL,"
                                      " D_DEMISSAO, ORIGEM_PENSAO FROM SERVIDORES WHERE IDSERVIDOR = ? WITH LOCK")),
          mensal_(t, QStringLiteral("SELECT ") + ColunasMensal() +
                         QStringLiteral(" FROM MENSAL WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ? WITH LOCK")),
          detalhes_(t, QStringLiteral(
              "SELECT 1, PERMANENTE, D_INSS, D_RPPS, D_IRRF FROM DEPENDENTES WHERE IDSERVIDOR = :ID"
              " UNION ALL SELECT 2, NULL, D_AFASTAMENTO, D_RETORNO, NULL FROM SUSTADO WHERE IDSERVIDOR = :ID"
              " UNION ALL SELECT 3, NULL, D_AFASTAMENTO, D_RETORNO, NULL FROM MATERNIDADE WHERE IDSERVIDOR = :ID")),
          lancamentos_(t, LeituraLancamentos(QStringLiteral("IDSERVIDOR = ? AND MES = ? AND ANO = ?"))),
          lancamentosSefip_(t, LeituraMesSefip(p)),
          mensalGrava_(t, QStringLiteral(
              "UPDATE MENSAL SET SITUACAO = ?, N_INSS_ALIQUOTA = ?, N_RPPS_ALIQUOTA = ?, N_INSS_ACIMA = ?,"
              " N_RPPS_ACIMA = ?, N_BRUTO = ?, N_DESCONTOS = ?, N_LIQUIDO = ?, I_DIASMATERNIDADE = ?,"
              " N_VLRMATERNIDADE = ?, I_DIASTRABALHADOS = ? WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?")),
          apaga_(t, QStringLiteral("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ? AND IDEVENTO = ?")),
          altera_(t, QStringLiteral(
              "UPDATE FINANCEIRO SET N_BASEESPECIAL = ?, N_BASE = ?, N_BASEFIXA = ?, N_DESCONTO = ?, N_PERCENTUAL = ?,"
              " N_SALDO = ?, I_ANOS = ?, I_DIAS = ?, I_DEP_IN = ?, I_DEP_RP = ?, I_DEP_IR = ?, N_VALOR = ?,"
              " REFERENCIA = ?, N_VALORPATRONAL = ?, N_NAOCOBRADO = ?, AVISO_NAOCOBRADO = ? WHERE IDSERVIDOR = ?"
              " AND MES = ? AND ANO = ? AND IDEVENTO = ?")),
          chavesGrava_(t, QStringLiteral("UPDATE MENSAL SET DESCONTA_INSS = ?, DESCONTA_RPPS = ?, DESCONTA_IRRF = ?"
                                         " WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?")),
          insere_(t, QString::fromLatin1(kInsereLancamento)) {}

    // His snapshot; false when his registry or period row is gone meanwhile.
    bool le(const QString& id, Instantaneo& s);
    void grava(const QString& id, const Alteracoes& a);

private:
    static std::vector<Lancamento> lancamentos(db::Statement& s, const QString& id, const QString& mes,
                                               const QString& ano);

    db::Transaction& t_;
    const OpcoesFolha& o_;
    const Periodo& p_;
    db::Statement servidor_, mensal_, detalhes_, lancamentos_, lancamentosSefip_;
    db::Statement mensalGrava_, apaga_, altera_, chavesGrava_, insere_;
};

std::vector<Lancamento> PorServidor::lancamentos(db::Statement& s, const QString& id, const QString& mes,
                                                const QString& ano) {
    s.bind(1, id);
    s.bind(2, mes);
    s.bind(3, ano);
    s.execute();
    std::vector<Lancamento> v;
    while (s.next()) v.push_back(LeLancamento(s));
    std::stable_sort(v.begin(), v.end(), AntesNaOrdem);
    return v;
}

bool PorServidor::le(const QString& id, Instantaneo& s) {
    servidor_.bind(1, id);
    servidor_.execute();
    if (!servidor_.next()) return false;
    Servidor& v = s.servidor;
    v.id = id;
    v.admissao = servidor_.date(1);
    v.nascimento = servidor_.date(2);
    v.cpf = servidor_.text(3);
    v.decimo = servidor_.text(4);
    v.idvinculo = servidor_.text(5);
    v.vinculoPrincipal = servidor_.text(6).trimmed();
    v.demissao = servidor_.date(7);
    v.origemPensao = servidor_.text(8).trimmed();
    while (servidor_.next()) {}

    mensal_.bind(1, id);
    mensal_.bind(2, o_.competencia.mes());
    mensal_.bind(3, o_.competencia.ano());
    mensal_.execute();
    if (!mensal_.next()) return false;
    s.mensal = LeMensal(mensal_, 1);
    while (mensal_.next()) {}
    ChavesDoMesSefip(t_, p_, id, s.mensal);

    detalhes_.bind(QStringLiteral("ID"), id);
    detalhes_.execute();
    while (detalhes_.next()) {
        switch (detalhes_.integer(1)) {
        case 1:
            s.dependentes.push_back({detalhes_.text(2) == QLatin1String("S"), detalhes_.date(3), detalhes_.date(4),
                                     detalhes_.date(5)});
            break;
        case 2: s.sustados.push_back({detalhes_.date(3), detalhes_.date(4)}); break;
        default: s.maternidades.push_back({detalhes_.date(3), detalhes_.date(4)}); break;
        }
    }
    s.lancamentos = lancamentos(lancamentos_, id, o_.competencia.mes(), o_.competencia.ano());
    s.mensal.diasTrabalhados = DiasTrabalhadosDaFolha(s, p_);
    if (p_.acimaDoMensal())
        s.lancamentosSefip = lancamentos(lancamentosSefip_, id, p_.competencia.mesSefip(), p_.competencia.anoSefip());
    return true;
}

void PorServidor::grava(const QString& id, const Alteracoes& a) {
    {
        db::Statement& s = mensalGrava_;
        const Mensal& m = a.mensal;
        int i = 0;
        s.bind(++i, m.situacao.isEmpty() ? db::Value() : db::Value(m.situacao));
        for (const Decimal& d : {m.inssAliquota, m.rppsAliquota, m.inssAcima.rescaled(6), m.rppsAcima.rescaled(6),
                                 m.bruto, m.descontos, m.liquido})
            s.bind(++i, d);
        s.bind(++i, qint64(m.diasMaternidade));
        s.bind(++i, m.vlrMaternidade);
        s.bind(++i, m.diasTrabalhados ? db::Value(qint64(*m.diasTrabalhados)) : db::Value());
        s.bind(++i, id);
        s.bind(++i, o_.competencia.mes());
        s.bind(++i, o_.competencia.ano());
        s.execute();
    }
    if (a.chavesDoMesSefip) {
        const Mensal& m = a.mensal;
        int i = 0;
        for (const QString* c : {&m.descontaInss, &m.descontaRpps, &m.descontaIrrf})
            chavesGrava_.bind(++i, c->isEmpty() ? db::Value() : db::Value(*c));
        chavesGrava_.bind(++i, id);
        chavesGrava_.bind(++i, o_.competencia.mes());
        chavesGrava_.bind(++i, o_.competencia.ano());
        chavesGrava_.execute();
    }
    if (!a.apagar.isEmpty()) {
        apaga_.bind(1, id);
        apaga_.bind(2, o_.competencia.mes());
        apaga_.bind(3, o_.competencia.ano());
        for (const QString& e : a.apagar) {
            apaga_.bind(4, e);
            apaga_.execute();
        }
    }
    for (const Lancamento& l : a.alterar) {
        int i = 0;
        for (const Decimal& d : {l.baseEspecial, l.base, l.baseFixa, l.desconto, l.percentual, l.saldo})
            altera_.bind(++i, d);
        for (int v : {l.anos, l.dias, l.depIn, l.depRp, l.depIr}) altera_.bind(++i, qint64(v));
        altera_.bind(++i, l.valor);
        altera_.bind(++i, l.referencia.isEmpty() ? db::Value() : db::Value(l.referencia));
        altera_.bind(++i, l.valorPatronal);
        altera_.bind(++i, l.naoCobrado.isZero() ? db::Value() : db::Value(l.naoCobrado));
        altera_.bind(++i, aviso(l));
        altera_.bind(++i, id);
        altera_.bind(++i, o_.competencia.mes());
        altera_.bind(++i, o_.competencia.ano());
        altera_.bind(++i, l.idevento);
        altera_.execute();
    }
    for (const Lancamento& l : a.incluir) {
        db::Statement& s = insere_;
        int i = 0;
        s.bind(++i, id);
        s.bind(++i, o_.competencia.mes());
        s.bind(++i, o_.competencia.ano());
        s.bind(++i, l.idevento);
        s.bind(++i, l.automatica);
        s.bind(++i, l.tipo.isEmpty() ? db::Value() : db::Value(l.tipo));
        s.bind(++i, l.referencia.isEmpty() ? db::Value() : db::Value(l.referencia));
        s.bind(++i, l.valor);
        s.bind(++i, valorInteiro(l.prazo));
        s.bind(++i, valorInteiro(l.prazoT));
        for (const Decimal& d : {l.baseEspecial, l.base, l.baseFixa, l.desconto, l.percentual, l.saldo}) s.bind(++i, d);
        s.bind(++i, valorData(l.data));
        for (int v : {l.anos, l.dias, l.depIn, l.depRp, l.depIr}) s.bind(++i, qint64(v));
        s.bind(++i, l.valorPatronal);
        s.bind(++i, valorInteiro(l.prioridade));
        s.bind(++i, l.naoCobrado.isZero() ? db::Value() : db::Value(l.naoCobrado));
        s.bind(++i, aviso(l));
        s.execute();
    }
}

bool bloqueio(const db::DbError& e) {
    return e.kind() == db::ErrorKind::LockConflict || e.kind() == db::ErrorKind::LockTimeout;
}

// ---------------------------------------------------------------- generation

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

struct Interrompido {};

PeriodoTravado lePeriodo(db::Transaction& t, const QString& mes, const QString& ano, bool trava) {
    PeriodoTravado p;
    db::Statement s(t, QStringLiteral("SELECT SITUACAO, MES_SEFIP, ANO_SEFIP, MES_INFORMACAO, ANO_INFORMACAO FROM PARAMETROS"
                                      " WHERE MES = ? AND ANO = ?") +
                           (trava ? QStringLiteral(" WITH LOCK") : QString()));
    s.bind(1, mes);
    s.bind(2, ano);
    s.execute();
    if (s.next()) {
        p.existe = true;
        p.situacao = s.text(1);
        p.mesSefip = s.text(2);
        p.anoSefip = s.text(3);
        p.mesInformacao = s.text(4);
        p.anoInformacao = s.text(5);
    }
    return p;
}

QString nomeDoPeriodo(const QString& mes, const QString& ano) { return mes + QLatin1Char('/') + ano; }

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
        posteriores << nomeDoPeriodo(mes, ano);
    }
    if (posteriores.isEmpty()) return {};
    bool daOrigem = false;
    if (posteriores.size() == 1) {
        const PeriodoTravado p = lePeriodo(t, mes, ano, false);
        daOrigem = p.mesInformacao == mesOrigem && p.anoInformacao == anoOrigem;
    }
    return MensagemForaDeOrdem(nomeDoPeriodo(mesOrigem, anoOrigem), nomeDoPeriodo(destino.mes(), destino.ano()), posteriores,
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
            f.anterior = nomeDoPeriodo(s.text(1), s.text(2));
        else if (chave > alvo)
            f.posteriores << nomeDoPeriodo(s.text(1), s.text(2));
    }
    return f;
}

QString origemPosterior(db::Transaction& t, const QString& mesOrigem, const QString& anoOrigem,
                        const regras::Competencia& destino) {
    if (chaveDoPeriodo(mesOrigem, anoOrigem) <= chaveDoPeriodo(destino.mes(), destino.ano())) return {};
    const FolhasEmVolta f = folhasEmVolta(t, destino);
    return MensagemOrigemPosterior(nomeDoPeriodo(mesOrigem, anoOrigem), nomeDoPeriodo(destino.mes(), destino.ano()),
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
        .arg(nomeDoPeriodo(mesOrigem, anoOrigem), nomeDoPeriodo(destino.mes(), destino.ano()),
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
        const bool pago = s.mensal.situacao == QLatin1String("ATIVO");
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

// The whole generation in one transaction: all of it lands or none of it. The
// source rows go straight from the source cursor into the new period's, one
// at a time, never held all at once.
// `aguardam` receives, by main bond, the first earlier open month ("AAAAMM")
// that holds one of a person's bonds otherwise than a correction now asks
// (AguardaAnteriores): his rows the new month `p` pays wait for it.
void gera(db::Connection& conexao, const OpcoesFolha& o, const Periodo& p, const QString& mesOrigem,
          const QString& anoOrigem, RelatorioFolha& r, QHash<QString, QString>& aguardam) {
    db::Transaction t(conexao);
    const int origemM = conta(t, QStringLiteral("MENSAL"), mesOrigem, anoOrigem);
    if (origemM == 0) {
        r.desfecho = Desfecho::OrigemInexistente;
        r.mensagem = MensagemOrigemInexistente();
        return;
    }
    if (conta(t, QStringLiteral("MENSAL"), o.competencia.mes(), o.competencia.ano()) > 0) {
        r.desfecho = Desfecho::DestinoExistente;
        r.mensagem = MensagemDestinoExistente();
        return;
    }
    const bool mensal = o.tipo == Processamento::Mensal;
    if (mensal) {
        r.mensagem = origemNaoMensal(t, mesOrigem, anoOrigem, o.competencia);
        if (r.mensagem.isEmpty()) r.mensagem = origemPosterior(t, mesOrigem, anoOrigem, o.competencia);
        if (r.mensagem.isEmpty()) r.mensagem = foraDeOrdem(t, mesOrigem, anoOrigem, o.competencia);
        if (!r.mensagem.isEmpty()) {
            r.desfecho = Desfecho::ForaDeOrdem;
            return;
        }
    }
    const QStringList colM = lista(kColunasMensal, std::size(kColunasMensal));
    const QStringList colF = ColunasCopiadasFinanceiro();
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
    QSet<QString> esperam;
    if (mensal) {
        const FolhasDeOutroModo outras =
            LeFolhasDeOutroModo(t, o.competencia.mes(), o.competencia.ano(), o.mesComercial);
        if (!outras.abertas.isEmpty()) {
            QHash<QString, QStringList> vinculos;
            db::Statement q(t, QStringLiteral("SELECT IDSERVIDOR, VINCULO_PRINCIPAL FROM SERVIDORES"));
            q.execute();
            while (q.next()) {
                const QString principal = q.text(2).trimmed();
                vinculos[principal.isEmpty() ? q.text(1) : principal] << q.text(1);
            }
            aguardam = AguardaAnteriores(outras, vinculos, o.competencia.mes(), o.competencia.ano());
            for (auto v = vinculos.cbegin(); v != vinculos.cend(); ++v)
                if (aguardam.contains(v.key()))
                    for (const QString& id : *v)
                        if (pagaOMesGerado(t, id, mesOrigem, anoOrigem, p)) esperam.insert(id);
        }
    }

    QSet<QString> jaExistem;
    if (mensal) {
        db::Statement s(t, QStringLiteral("SELECT IDSERVIDOR, IDEVENTO FROM FINANCEIRO WHERE MES = ? AND ANO = ?"));
        s.bind(1, o.competencia.mes());
        s.bind(2, o.competencia.ano());
        s.execute();
        while (s.next()) jaExistem.insert(s.text(1) + QLatin1Char('|') + s.text(2));
    }
    const int total = origemM + (mensal ? conta(t, QStringLiteral("FINANCEIRO"), mesOrigem, anoOrigem) : 0);
    int feito = 0;
    auto avanca = [&] {
        ++feito;
        // A row another station adds meanwhile is copied too; the bar never runs past its end.
        if (o.progresso) o.progresso(Etapa::Geracao, feito, std::max(feito, total));
        if (o.interromper && o.interromper()) throw Interrompido{};
    };
    if (o.progresso) o.progresso(Etapa::Geracao, 0, total);

    // The new period's rows never match the source's period: a source cursor
    // does not meet what is inserted while it is open.
    auto origem = [&](const QString& tabela, const QStringList& colunas) {
        auto s = std::make_unique<db::Statement>(
            t, QStringLiteral("SELECT %1 FROM %2 WHERE MES = ? AND ANO = ?").arg(colunas.join(QStringLiteral(", ")), tabela));
        s->bind(1, mesOrigem);
        s->bind(2, anoOrigem);
        s->execute();
        return s;
    };
    const Decimal zero = Decimal::fromCents(0);
    const QString nao = QStringLiteral("N");
    // `valor(i)`: the source row's column i, 0-based, from the source cursor
    // or from a row held in memory.
    auto copiaLinha = [&](auto&& valor, db::Statement& para, const std::vector<Copia>& como, qint64 prazo) {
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
    };
    {
        const std::vector<Copia> como = comoCopiar(colM, o.tipo);
        db::Statement ins(t, insercao(QStringLiteral("MENSAL"), colM));
        const auto s = origem(QStringLiteral("MENSAL"), colM);
        while (s->next()) {
            copiaLinha([&](int i) { return s->value(i + 1); }, ins, como, 0);
            ++r.periodosGerados;
            avanca();
        }
        for (const QString& id : esperam) SustaAteOCalculo(t, id, o.competencia.mes(), o.competencia.ano(), false);
    }
    if (mensal) {
        // Who was paid in the source month: an instalment advances only when
        // it was charged, there or by a complementary payroll of that month.
        // And who was dismissed before the new month began: nothing of his
        // goes on. Both recorded, for a correction of either to reach the new
        // month at its next run.
        RegistroDeixados registro(t, o.competencia.mes(), o.competencia.ano(), mesOrigem, anoOrigem);
        registro.apagaAnteriores();
        const QSet<QString> complementar = CobradosEmComplementar(t, mesOrigem, anoOrigem);
        QSet<QString> pagos, demitidos;
        {
            const QDate inicio(o.competencia.ano().toInt(), o.competencia.mes().toInt(), 1);
            db::Statement q(t, QStringLiteral(
                "SELECT M.IDSERVIDOR, M.SITUACAO, S.D_DEMISSAO FROM MENSAL M"
                " LEFT JOIN SERVIDORES S ON S.IDSERVIDOR = M.IDSERVIDOR WHERE M.MES = ? AND M.ANO = ?"));
            q.bind(1, mesOrigem);
            q.bind(2, anoOrigem);
            q.execute();
            while (q.next()) {
                if (q.text(2) == QLatin1String("ATIVO")) pagos.insert(q.text(1));
                if (!q.isNull(3) && inicio.isValid() && q.date(3) < inicio) demitidos.insert(q.text(1));
            }
        }
        // What the source month's own generation left behind and its run has
        // not brought back yet: a closed month's rows come as it would hold
        // them; an open month's come after its run.
        OrigemDaGeracao corrigida = LeOrigemDaGeracao(t, mesOrigem, anoOrigem, o.eventosSistema);
        for (const QString& id : demitidos) corrigida.corrigidos.erase(id);
        QStringList ordemDeixados;
        QHash<QString, QStringList> deixados;
        const std::vector<Copia> como = comoCopiar(colF, o.tipo);
        db::Statement ins(t, insercao(QStringLiteral("FINANCEIRO"), colF));
        // One source row: carried (one step on when it was charged) and
        // recorded, or left behind with its employee. `tida`: held by the
        // source month, which charged it when it paid him; a row of a
        // closed month as it would stand, which it never held, it did not.
        // `naoCobrada`: left out of the source month, its net not bearing it.
        auto carrega = [&](const QString& id, const QString& evento, const QString& automatica, qint64 prazo,
                           qint64 prazoT, bool tida, bool naoCobrada, auto&& valor) {
            const bool cobrado = (tida && pagos.contains(id) && !naoCobrada) ||
                                 complementar.contains(id + QLatin1Char('|') + evento);
            const std::optional<qint64> proximo = PrazoSeguinte(prazo, prazoT, cobrado);
            const bool registra = RegistraParcela(evento, automatica, prazo, prazoT, cobrado, o.eventosSistema);
            if (!proximo) {
                if (!demitidos.contains(id) && registra) registro.quitada(id, evento);
                return;
            }
            const qint64 seguinte = *proximo;
            if (demitidos.contains(id)) {
                if (!o.eventosSistema.contains(evento)) {
                    if (!deixados.contains(id)) ordemDeixados << id;
                    deixados[id] << (prazoT > 0 && !(prazo == 999 && prazoT == 999)
                                         ? QStringLiteral("%1 %2/%3").arg(evento).arg(seguinte).arg(prazoT)
                                         : evento);
                }
                return;
            }
            if (jaExistem.contains(id + QLatin1Char('|') + evento)) {
                ++r.lancamentosExistentes;
                return;
            }
            copiaLinha(valor, ins, como, seguinte);
            if (registra) registro.parcela(id, evento, seguinte);
            ++r.lancamentosGerados;
        };
        const int iPrazo = int(colF.indexOf(QStringLiteral("I_PRAZO"))) + 1;
        const int iPrazoT = int(colF.indexOf(QStringLiteral("I_PRAZOT"))) + 1;
        const int iAutomatica = int(colF.indexOf(QStringLiteral("AUTOMATICA"))) + 1;
        const int iValor = int(colF.indexOf(QStringLiteral("N_VALOR")));
        // A deduction the source month left out is carried at the amount
        // posted, its instalment not charged; what a court orders, charged
        // there in part, at the amount posted too.
        const auto s = origem(QStringLiteral("FINANCEIRO"),
                              colF + QStringList{QStringLiteral("N_NAOCOBRADO"), QString::fromLatin1(kEhPensao)});
        const int iNaoCobrado = int(colF.size()) + 1;
        while (s->next()) {
            const QString id = s->text(1);
            if (esperam.contains(id)) {
                avanca();
                continue;
            }
            const Decimal valor = s->decimal(iValor + 1);
            const Decimal naoCobrado = s->isNull(iNaoCobrado) ? Decimal::fromCents(0) : s->decimal(iNaoCobrado);
            const bool naoCobrada = NaoCobrada(valor, naoCobrado);
            const Decimal lancado = ValorLancado(valor, naoCobrado, s->integer(iNaoCobrado + 1) > 0);
            if (!corrigida.corrigidos.count(id))
                carrega(id, s->text(4), s->text(iAutomatica), s->integer(iPrazo), s->integer(iPrazoT), true, naoCobrada,
                        [&](int i) { return i == iValor && lancado != valor ? db::Value(lancado) : s->value(i + 1); });
            avanca();
        }
        for (const QString& id : esperam) corrigida.corrigidos.erase(id);
        for (const auto& [id, x] : corrigida.corrigidos)
            for (const OrigemDaGeracao::Linha& l : x.linhas)
                carrega(id, l.evento, l.automatica, l.prazo, l.prazoT, l.tida, l.naoCobrada,
                        [&](int i) { return l.valores[size_t(i)]; });
        // Named as the run names what it brings back, and the closed month that keeps it.
        if (!corrigida.corrigidos.empty()) {
            QStringList fechada;
            for (const auto& [id, x] : corrigida.corrigidos) {
                r.trazidos << x.trazido;
                fechada << x.fechada;
            }
            r.fechadas << nomeDoPeriodo(mesOrigem, anoOrigem) + QLatin1Char(' ') + fechada.join(QStringLiteral(", "));
        }
        // One record of every row of his, whichever the reason.
        for (const QString& id : demitidos) registro.servidor(id);
        for (const QString& id : esperam)
            if (!demitidos.contains(id)) registro.servidor(id);
        // They wait for the source month's run, and are named as the run names them.
        for (const QString& id : corrigida.aguardam) {
            if (demitidos.contains(id) || esperam.contains(id)) continue;
            registro.servidor(id);
            r.aguardando << id;
            r.mesAguardado = nomeDoPeriodo(mesOrigem, anoOrigem);
        }
        r.aguardando.sort();
        std::sort(ordemDeixados.begin(), ordemDeixados.end());
        for (const QString& id : ordemDeixados) {
            QStringList eventos = deixados.value(id);
            eventos.sort();
            r.naoCopiados << QStringLiteral("%1 (%2)").arg(id, eventos.join(QStringLiteral("; ")));
        }
        r.mesNaoCopiados = nomeDoPeriodo(o.competencia.mes(), o.competencia.ano());
    }
    t.commit();
}

// ---------------------------------------------------------------- the run

// A person's taxes are withheld on one bond the payroll pays (QuemRetem);
// when that bond's pay does not cover them, what its net lacks goes on his
// other bonds the payroll pays (RepartePorLiquido), as rows of the same
// events with no base of their own. The next run calculates every bond again
// and does the same; the employee form reckons with it (CalculaUmServidor).
// What none of them can bear is left out, and named in `naoRetidos`.
// Each bond is calculated with what the move puts on it first
// (reservaDoRepasse), so its own calculation decides what of its deductions
// gives way. A bond the move still leaves netting below zero leaves out of
// its deductions what its net cannot bear (NaoCobrados), as its calculation
// does: named in `adiados` (the next month charges them), `naoCobrados` or,
// for what a court orders, `pensoes`. The part of a rescission's 205 it cuts
// goes to `aMaior`, with what the bond's own calculation left of it. The
// rows it left out, as it left them.
struct Deixada {
    Lancamento l;          // an empty event: a 205 cut
    bool levada = false;   // the next month's generation carries it (DestinoDoNaoCobrado::Seguinte)
};
std::vector<Deixada> deixaOQueNaoCabe(db::Transaction& t, const Periodo& p, const Cadastro& c, const QString& id,
                                      Decimal liquido, QStringList& adiados, QStringList& naoCobrados,
                                      QStringList& pensoes, std::map<QString, Decimal>& aMaior) {
    const QString& mes = p.competencia.mes();
    const QString& ano = p.competencia.ano();
    std::vector<Lancamento> linhas;
    {
        db::Statement s(t, LeituraLancamentos(QStringLiteral("IDSERVIDOR = ? AND MES = ? AND ANO = ?")));
        s.bind(1, id);
        s.bind(2, mes);
        s.bind(3, ano);
        s.execute();
        while (s.next()) linhas.push_back(LeLancamento(s));
    }
    std::stable_sort(linhas.begin(), linhas.end(), AntesNaOrdem);
    std::vector<const Lancamento*> ponteiros;
    for (const Lancamento& l : linhas) ponteiros.push_back(&l);
    const std::vector<NaoCobrado> fora = NaoCobrados(ponteiros, c, p, liquido);
    if (fora.empty()) return {};
    Servidor servidor;
    servidor.id = id;
    {
        db::Statement s(t, QStringLiteral("SELECT D_DEMISSAO FROM SERVIDORES WHERE IDSERVIDOR = ?"));
        s.bind(1, id);
        s.execute();
        if (s.next() && !s.isNull(1)) servidor.demissao = s.date(1);
        while (s.next()) {}
    }
    db::Statement muda(t, QStringLiteral("UPDATE FINANCEIRO SET N_VALOR = ?, N_NAOCOBRADO = ?, AVISO_NAOCOBRADO = ?"
                                         " WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ? AND IDEVENTO = ?"));
    Decimal total = Decimal::fromCents(0);
    QStringList itensAdiados, itens, itensPensao;
    std::vector<Deixada> deixadas;
    for (const NaoCobrado& n : fora) {
        Lancamento l = linhas[n.linha];
        const bool devolucao = DeixaDeCobrar(l, n);
        total = total + n.valor;
        if (devolucao && !DecimoDaRescisaoAntes(t, p, servidor, {})) aMaior[id] = aMaior[id] + n.valor;
        if (!devolucao) {
            const DestinoDoNaoCobrado destino = DestinoNaoCobrado(l, servidor, p, c);
            switch (destino) {
            case DestinoDoNaoCobrado::Pensao: itensPensao << ItemNaoCobrado(l, n.valor); break;
            case DestinoDoNaoCobrado::Seguinte: itensAdiados << ItemNaoCobrado(l); break;
            case DestinoDoNaoCobrado::Funcionario: itens << ItemNaoCobrado(l); break;
            }
            deixadas.push_back({l, destino == DestinoDoNaoCobrado::Seguinte});
        }
        muda.bind(1, l.valor);
        muda.bind(2, l.naoCobrado.isZero() ? db::Value() : db::Value(l.naoCobrado));
        muda.bind(3, aviso(l));
        muda.bind(4, id);
        muda.bind(5, mes);
        muda.bind(6, ano);
        muda.bind(7, l.idevento);
        muda.execute();
    }
    db::Statement totais(t, QStringLiteral("UPDATE MENSAL SET N_DESCONTOS = N_DESCONTOS - ?, N_LIQUIDO = N_LIQUIDO + ?"
                                           " WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?"));
    totais.bind(1, total);
    totais.bind(2, total);
    totais.bind(3, id);
    totais.bind(4, mes);
    totais.bind(5, ano);
    totais.execute();
    auto nomeia = [&id](QStringList& lista, const QStringList& x) {
        if (!x.isEmpty()) lista << QStringLiteral("%1 (%2)").arg(id, x.join(QStringLiteral("; ")));
    };
    nomeia(adiados, itensAdiados);
    nomeia(naoCobrados, itens);
    nomeia(pensoes, itensPensao);
    if (deixadas.empty()) deixadas.push_back({});   // a 205 cut: the bond's rows changed all the same
    return deixadas;
}

// What the move puts on each bond of `vinculos` beyond what it withholds
// itself (`repartido`: RepartePorLiquido's), by bond; nothing where it takes
// some off.
std::map<QString, Decimal> acrescimosDoRepasse(const std::vector<LiquidoDoVinculo>& vinculos,
                                               const std::vector<std::map<QString, Decimal>>& repartido) {
    std::map<QString, Decimal> r;
    for (size_t i = 0; i < vinculos.size(); ++i) {
        Decimal acrescimo = Decimal::fromCents(0);
        for (const auto& [evento, valor] : repartido[i]) {
            const auto antes = vinculos[i].retido.find(evento);
            acrescimo = acrescimo + (valor - (antes == vinculos[i].retido.end() ? Decimal::fromCents(0) : antes->second));
        }
        if (acrescimo > Decimal::fromCents(0)) r[vinculos[i].id] = acrescimo;
    }
    return r;
}

// `vinculos`: the person's bonds as saved (RetencaoDaPessoa). `adiantados`:
// by bond, what the year's advance of the thirteenth withheld of the taxes
// it holds (Alteracoes::adiantadoNoAno), no debt of the employee's.
// `deixados` receives the bonds that left a deduction out here, after their
// own calculation, with the rows: what later months carry of them is read
// again.
void repassaRetencao(db::Transaction& t, const Periodo& p, const Cadastro& cadastro,
                     const std::vector<LiquidoDoVinculo>& vinculos,
                     const std::map<QString, std::map<QString, Decimal>>& adiantados, QStringList& naoRetidos,
                     QStringList& adiados, QStringList& naoCobrados, QStringList& pensoes,
                     std::map<QString, Decimal>& aMaior, std::map<QString, std::vector<Deixada>>& deixados) {
    const QString& mes = p.competencia.mes();
    const QString& ano = p.competencia.ano();
    if (std::none_of(vinculos.begin(), vinculos.end(), [](const LiquidoDoVinculo& v) { return v.liquido.isNegative(); }))
        return;
    std::vector<std::map<QString, Decimal>> naoRetido;
    const std::vector<std::map<QString, Decimal>> repartido = RepartePorLiquido(vinculos, &naoRetido);
    for (size_t i = 0; i < vinculos.size(); ++i) {
        const auto adiantado = adiantados.find(vinculos[i].id);
        if (const QString itens = ValoresPorEvento(naoRetido[i], adiantado == adiantados.end()
                                                                     ? std::map<QString, Decimal>{}
                                                                     : adiantado->second);
            !itens.isEmpty())
            naoRetidos << QStringLiteral("%1 (%2)").arg(vinculos[i].id, itens);
    }
    db::Statement muda(t, QStringLiteral(
        "UPDATE FINANCEIRO SET N_VALOR = ? WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ? AND IDEVENTO = ?"));
    db::Statement poe(t, QStringLiteral(
        "INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, AUTOMATICA, TIPO, N_VALOR, I_PRAZO, I_PRAZOT,"
        " N_BASEESPECIAL, N_BASE, N_BASEFIXA, N_DESCONTO, N_PERCENTUAL, N_SALDO, D_DATA, I_ANOS, I_DIAS, I_DEP_IN,"
        " I_DEP_RP, I_DEP_IR, N_VALORPATRONAL, PRIORIDADE) VALUES (?, ?, ?, ?, 'S', 'D', ?, 999, 999, 0, 0, 0, 0,"
        " 100, 0, ?, 0, 0, 0, 0, 0, 0, (SELECT PRIORIDADE FROM EVENTOS WHERE IDEVENTO = ?))"));
    db::Statement totais(t, QStringLiteral(
        "UPDATE MENSAL SET N_DESCONTOS = N_DESCONTOS + ?, N_LIQUIDO = N_LIQUIDO - ? WHERE IDSERVIDOR = ? AND MES = ?"
        " AND ANO = ?"));
    for (size_t i = 0; i < vinculos.size(); ++i) {
        Decimal acrescimo = Decimal::fromCents(0);
        for (const auto& [evento, valor] : repartido[i]) {
            const auto antes = vinculos[i].retido.find(evento);
            const Decimal anterior = antes == vinculos[i].retido.end() ? Decimal::fromCents(0) : antes->second;
            if (valor == anterior) continue;
            acrescimo = acrescimo + (valor - anterior);
            muda.bind(1, valor);
            muda.bind(2, vinculos[i].id);
            muda.bind(3, mes);
            muda.bind(4, ano);
            muda.bind(5, evento);
            muda.execute();
            if (muda.affected() > 0) continue;
            poe.bind(1, vinculos[i].id);
            poe.bind(2, mes);
            poe.bind(3, ano);
            poe.bind(4, evento);
            poe.bind(5, valor);
            poe.bind(6, p.dataLancamento);
            poe.bind(7, evento);
            poe.execute();
        }
        // The taxes come before its other deductions: those its net does not
        // bear give way, on a bond the move left as it was too, whatever its
        // own calculation reckoned would stay on it.
        if ((vinculos[i].liquido - acrescimo).isNegative()) {
            const std::vector<Deixada> fora = deixaOQueNaoCabe(t, p, cadastro, vinculos[i].id,
                                                               vinculos[i].liquido - acrescimo, adiados, naoCobrados,
                                                               pensoes, aMaior);
            if (!fora.empty()) {
                std::vector<Deixada>& seus = deixados[vinculos[i].id];
                seus.insert(seus.end(), fora.begin(), fora.end());
            }
        }
        if (acrescimo.isZero()) continue;
        totais.bind(1, acrescimo);
        totais.bind(2, acrescimo);
        totais.bind(3, vinculos[i].id);
        totais.bind(4, mes);
        totais.bind(5, ano);
        totais.execute();
    }
}

// What one employee's calculation leaves to the clerk, into the run's
// report; what it did not take back of a rescission's thirteenth, and what
// the year's advance withheld of the taxes it could not bear, by employee,
// for the move of a person's taxes; and what it now charges, or hands to the
// next month, that an earlier calculation left out and named (`agora`, by
// employee, items by event), named once that move has left out what his net
// cannot bear after all.
using PorVinculo = std::map<QString, std::map<QString, Decimal>>;
struct JaNomeados {
    QString id;
    std::map<QString, Decimal> antes;   // Alteracoes::nomeadosAntes
    QStringList cobrados, levados;      // Alteracoes::agoraCobrados, agoraLevados
};
using ItensPorVinculo = std::vector<JaNomeados>;
void anotaCalculo(RelatorioFolha& r, const QString& id, const Alteracoes& a, std::map<QString, Decimal>& decimosAMaior,
                  PorVinculo& adiantados, ItensPorVinculo& agora) {
    const Decimal zero = Decimal::fromCents(0);
    const auto valor = [](const Decimal& v) { return numfmt::formatMask(v, u"###,###,###,##0.00"); };
    // Amounts carry a decimal comma: the items part with semicolons.
    auto nomeia = [&](QStringList& lista, const QStringList& itens) {
        if (!itens.isEmpty()) lista << QStringLiteral("%1 (%2)").arg(id, itens.join(QStringLiteral("; ")));
    };
    if (a.salarioSemReferencia) r.semReferencia << id;
    if (a.decimoNaoCalculado) r.decimosNaoCalculados << id;
    if (const QString itens = ValoresPorEvento(a.naoRetido, a.adiantadoNoAno); !itens.isEmpty())
        nomeia(r.naoRetidos, {itens});
    if (!a.adiantadoNoAno.empty()) adiantados[id] = a.adiantadoNoAno;
    if (a.decimoAMaior > zero) decimosAMaior[id] = a.decimoAMaior;
    if (const QString itens = ValoresPorEvento(a.retidoAMaior); !itens.isEmpty()) nomeia(r.retidosAMaior, {itens});
    if (a.decimoAMenor > zero) r.decimosAMenor << QStringLiteral("%1 (%2)").arg(id, valor(a.decimoAMenor));
    if (a.decimoPagoAMaior > zero) r.decimosPagosAMaior << QStringLiteral("%1 (%2)").arg(id, valor(a.decimoPagoAMaior));
    if (a.decimoNaoLancado) r.decimosNaoLancados << id;
    nomeia(r.automaticosNaoCalculados, a.automaticosNaoCalculados);
    QStringList adiados, naoCobrados;
    for (const Lancamento& l : a.adiados) adiados << ItemNaoCobrado(l);
    for (const Lancamento& l : a.naoCobrados) naoCobrados << ItemNaoCobrado(l);
    nomeia(r.parcelasNaoCobradas, adiados);
    nomeia(r.descontosNaoCobrados, naoCobrados);
    QStringList pensoes;
    for (const Lancamento& l : a.pensoes) pensoes << ItemNaoCobrado(l);
    nomeia(r.pensoesNaoCobradas, pensoes);
    if (!a.nomeadosAntes.empty()) agora.push_back({id, a.nomeadosAntes, a.agoraCobrados, a.agoraLevados});
    if (a.decimoDaRescisao > zero) r.decimosDaRescisao << QStringLiteral("%1 (%2)").arg(id, valor(a.decimoDaRescisao));
}

// ... and all of it taken out again, for a calculation of him made once more.
void esqueceCalculo(RelatorioFolha& r, const QString& id, std::map<QString, Decimal>& decimosAMaior,
                    PorVinculo& adiantados, ItensPorVinculo& agora) {
    const QString seu = id + QStringLiteral(" (");
    for (QStringList* lista : {&r.semReferencia, &r.decimosNaoCalculados, &r.naoRetidos, &r.retidosAMaior,
                               &r.decimosAMenor, &r.decimosPagosAMaior, &r.decimosNaoLancados,
                               &r.automaticosNaoCalculados, &r.parcelasNaoCobradas, &r.descontosNaoCobrados,
                               &r.pensoesNaoCobradas, &r.decimosDaRescisao})
        lista->removeIf([&](const QString& x) { return x == id || x.startsWith(seu); });
    decimosAMaior.erase(id);
    adiantados.erase(id);
    std::erase_if(agora, [&](const JaNomeados& x) { return x.id == id; });
}

// An employee of the run.
struct Quem {
    QString id, vinculoPrincipal, origemPensao;
    bool temPeriodo = false;
};

// His person, by its main bond.
QString grupoDe(const Quem& q) { return q.vinculoPrincipal.isEmpty() ? q.id : q.vinculoPrincipal; }

// The persons of `grupos` (main bonds), and those with a bond paid alimony
// by one of theirs, whose pay follows what that alimony charges, and so on.
QSet<QString> comSeusBeneficiarios(const std::vector<Quem>& todos, QSet<QString> grupos) {
    QHash<QString, QString> grupo;
    for (const Quem& q : todos) grupo.insert(q.id, grupoDe(q));
    for (bool mais = true; mais;) {
        mais = false;
        for (const Quem& q : todos)
            if (!q.origemPensao.isEmpty() && !grupos.contains(grupoDe(q)) &&
                grupos.contains(grupo.value(q.origemPensao))) {
                grupos.insert(grupoDe(q));
                mais = true;
            }
    }
    return grupos;
}

// The pass of the run each person is calculated in, by main bond (none: the
// first): a beneficiary of alimony is paid what his payer's rows charged,
// once his payer is calculated and the move of the payer's taxes between
// his bonds has cut what his net cannot bear, so his person comes in a pass
// after his payer's. A chain that comes back on itself (two persons paying
// each other) stops after as many passes as there are links.
QHash<QString, int> etapasDaPensao(const std::vector<Quem>& servidores) {
    QHash<QString, QString> grupo;
    for (const Quem& q : servidores) grupo.insert(q.id, grupoDe(q));
    std::vector<std::pair<QString, QString>> pagos;   // beneficiary's person, payer's person
    for (const Quem& q : servidores) {
        const auto pagador = grupo.constFind(q.origemPensao);
        if (!q.origemPensao.isEmpty() && pagador != grupo.constEnd() && *pagador != grupoDe(q))
            pagos.emplace_back(grupoDe(q), *pagador);
    }
    QHash<QString, int> etapa;
    // Each turn follows the chains one link further: no chain is longer than there are links.
    for (size_t volta = 0; volta < pagos.size(); ++volta) {
        bool mudou = false;
        for (const auto& [beneficiario, pagador] : pagos)
            if (const int depois = etapa.value(pagador) + 1; depois > etapa.value(beneficiario)) {
                etapa.insert(beneficiario, depois);
                mudou = true;
            }
        if (!mudou) break;
    }
    return etapa;
}

// `grupos`: when given, only the persons of those main bonds (their main bond
// and every bond naming it) are calculated, and those their alimony pays
// (comSeusBeneficiarios): a complementary payroll recalculated after a payroll
// of its month before it.
// `calculados` receives the main bonds of the persons calculated.
// `aguardamDaGeracao`: the run that ends a monthly generation, the persons
// it held (gera), by main bond.
void calcula(db::Connection& conexao, const OpcoesFolha& o, const Periodo& p, RelatorioFolha& r,
             const QSet<QString>* grupos = nullptr, QSet<QString>* calculados = nullptr,
             QSet<QString>* rescindidos = nullptr, const QHash<QString, QString>* aguardamDaGeracao = nullptr) {
    // Shared by every employee, read once: the registry of events with its
    // links, who is to be calculated in which order, and the year the
    // thirteenth salary scans. Each employee's own rows are read at his turn.
    Cadastro cadastro;
    std::vector<Quem> servidores;
    QHash<QString, std::vector<Lancamento>> ano;
    QSet<QString> comSegundoVinculo, substitutoInss, substitutoIrrf, naoRetemInss, naoRetemIrrf;
    QHash<QString, QStringList> comDecimo;   // by main bond: his bonds the payroll pays a thirteenth
    QHash<QString, QStringList> comRescisao;  // ... a rescission's thirteenth
    std::unique_ptr<RepoeDeixados> repoe;
    QStringList daComplementar;  // the employees a complementary payroll calculated
    QSet<QString> decimoParcial;  // held by an open thirteenth's payroll of the year other than whole
    SeguinteSemRegistro seguinteSemRegistro;  // the next month, if generated before the records existed
    // A rescission's thirteenth paid above what is due that the payroll did
    // not take back, by employee: his calculation's, and what the move of
    // his person's taxes then cut.
    std::map<QString, Decimal> decimosAMaior;
    PorVinculo adiantados;
    ItensPorVinculo agora;
    // A bond of a person with others, his rows as read before his
    // calculation: what calculating him once more starts from.
    std::map<QString, std::vector<Lancamento>> lidos;
    {
        db::Transaction t(conexao, {.readOnly = true});
        cadastro = LeCadastro(t, o.eventosSistema);
        db::Statement s(t, QStringLiteral(
            "SELECT S.IDSERVIDOR, S.VINCULO_PRINCIPAL, M.IDSERVIDOR, S.ORIGEM_PENSAO FROM SERVIDORES S"
            " LEFT JOIN MENSAL M ON M.IDSERVIDOR = S.IDSERVIDOR AND M.MES = ? AND M.ANO = ?"));
        s.bind(1, o.competencia.mes());
        s.bind(2, o.competencia.ano());
        s.execute();
        while (s.next()) servidores.push_back({s.text(1), s.text(2).trimmed(), s.text(4).trimmed(), !s.isNull(3)});
        if (grupos) {
            // What the persons calculated again charge of alimony, their
            // beneficiaries are paid: they are calculated again too.
            const QSet<QString> comBeneficiarios = comSeusBeneficiarios(servidores, *grupos);
            std::erase_if(servidores, [&](const Quem& q) { return !comBeneficiarios.contains(grupoDe(q)); });
        }
        if (p.decimo()) ano = LeAnoDoDecimo(t, p.anoInformacao);
        if (rescindidos) decimoParcial = DecimoParcialDoAno(t, p);
        for (const Quem& q : servidores)
            if (!q.vinculoPrincipal.isEmpty()) comSegundoVinculo.insert(q.vinculoPrincipal);
        // A monthly payroll brings back what its generation left behind. Not
        // the run that ends the generation itself: its records agree with the
        // source month just read, and no later month can have been generated
        // from it yet.
        if (!p.acimaDoMensal() && o.tipo != Processamento::Mensal) {
            repoe = std::make_unique<RepoeDeixados>(t, o.competencia.mes(), o.competencia.ano(), o.eventosSistema,
                                                    o.mesComercial);
            seguinteSemRegistro = LeSeguinteSemRegistro(t, o.competencia.mes(), o.competencia.ano());
        }
        const QHash<QString, Substitutos> substitutos = SubstitutosDosPrincipais(t, p, comSegundoVinculo);
        for (auto x = substitutos.cbegin(); x != substitutos.cend(); ++x) {
            const QString& principal = x.key();
            if (x->inss != principal) {
                naoRetemInss.insert(principal);
                if (!x->inss.isEmpty()) substitutoInss.insert(x->inss);
            }
            if (x->irrf != principal) {
                naoRetemIrrf.insert(principal);
                if (!x->irrf.isEmpty()) substitutoIrrf.insert(x->irrf);
            }
            if (!x->comDecimo.isEmpty()) comDecimo.insert(principal, x->comDecimo);
            if (!x->comRescisao.isEmpty()) comRescisao.insert(principal, x->comRescisao);
        }
        t.commit();
    }

    // By pass (etapasDaPensao), each pass calculating its persons and then
    // moving their taxes between their bonds. Within a pass, second bonds
    // first, so that their main bond's INSS and income tax find
    // what they earned; a second bond in the place of a main bond not
    // calculated comes after the other bonds of that person, for the same
    // reason, and the one in its place for the income tax last of all, since
    // the tax comes off the pay less the INSS another of them withholds;
    // then the main bonds, by registration number.
    auto substituto = [&](const Quem& q) {
        return substitutoIrrf.contains(q.id) ? 2 : substitutoInss.contains(q.id) ? 1 : 0;
    };
    const QHash<QString, int> etapas = etapasDaPensao(servidores);
    auto etapa = [&](const Quem& q) { return etapas.value(grupoDe(q)); };
    std::stable_sort(servidores.begin(), servidores.end(), [&](const Quem& a, const Quem& b) {
        if (etapa(a) != etapa(b)) return etapa(a) < etapa(b);
        const bool sa = !a.vinculoPrincipal.isEmpty(), sb = !b.vinculoPrincipal.isEmpty();
        if (sa != sb) return sa;
        if (sa && a.vinculoPrincipal != b.vinculoPrincipal) return a.vinculoPrincipal > b.vinculoPrincipal;
        if (sa && substituto(a) != substituto(b)) return substituto(a) < substituto(b);
        return a.id < b.id;
    });

    r.servidores = int(servidores.size());
    r.mesNaoCobrados = nomeDoPeriodo(o.competencia.mes(), o.competencia.ano());
    r.mesDosDemitidos = p.complementar() ? nomeDoPeriodo(p.competencia.mesSefip(), p.competencia.anoSefip())
                                         : r.mesNaoCobrados;
    if (!p.acimaDoMensal() && p.dataLancamento.isValid()) {
        // The month that charges what this one leaves: the next one, or, past
        // the closed months after it, which keep what they hold, the first
        // open one.
        db::Transaction t(conexao, {.readOnly = true});
        QDate seguinte = p.dataLancamento.addDays(1);
        for (int n = 0; n < 12; ++n) {
            const QString mes = QStringLiteral("%1").arg(seguinte.month(), 2, 10, QLatin1Char('0'));
            const PeriodoTravado x = lePeriodo(t, mes, QString::number(seguinte.year()), false);
            r.mesLevados = nomeDoPeriodo(mes, QString::number(seguinte.year()));
            if (!x.existe || x.situacao == QStringView(regras::kSituacaoAberta)) break;
            seguinte = seguinte.addMonths(1);
        }
        t.commit();
    }
    const QSet<QString> fontesGrupos = comSegundoVinculo;
    QSet<QString> comSegundoVinculoCalculados;
    // A person whose earlier open month holds one of his bonds otherwise than
    // a correction now asks waits for it, every bond of his this month pays
    // left as it is: by main bond, that month ("AAAAMM"); and those left, by
    // that month. The run that ends a monthly generation holds those the
    // generation held.
    QHash<QString, QString> aguardaAnterior = aguardamDaGeracao ? *aguardamDaGeracao : QHash<QString, QString>{};
    std::map<QString, QStringList> aguardando;
    // The persons with a bond left as it was: the move of their taxes over
    // their bonds waits for it, since it would reckon on its figures as
    // they stand and write on them.
    QSet<QString> retidas;
    if (repoe && !repoe->outras().abertas.isEmpty()) {
        QHash<QString, QStringList> vinculos;
        for (const Quem& q : servidores) vinculos[q.vinculoPrincipal.isEmpty() ? q.id : q.vinculoPrincipal] << q.id;
        aguardaAnterior = AguardaAnteriores(repoe->outras(), vinculos, o.competencia.mes(), o.competencia.ano());
    }
    FontesBanco fontes(conexao, p, std::move(ano), std::move(comSegundoVinculo));
    const int espera = std::max(1, o.esperaBloqueioSegundos);
    db::Transaction t(conexao, {.wait = true, .lockTimeoutSeconds = espera});
    PorServidor leitura(t, o, p);
    // What his other bonds decide of his calculation.
    auto daPessoa = [&](const Quem& q, Instantaneo& s) {
        s.noLugarDoPrincipal.inss = substitutoInss.contains(q.id);
        s.noLugarDoPrincipal.irrf = substitutoIrrf.contains(q.id);
        if (s.noLugarDoPrincipal.irrf) s.dependentesDoPrincipal = LeDependentes(t, q.vinculoPrincipal);
        s.principalNaoRetem.inss = naoRetemInss.contains(q.id);
        s.principalNaoRetem.irrf = naoRetemIrrf.contains(q.id);
        s.repasseEntreVinculos = fontesGrupos.contains(q.vinculoPrincipal.isEmpty() ? q.id : q.vinculoPrincipal);
        const QStringList decimos = comDecimo.value(q.vinculoPrincipal.isEmpty() ? q.id : q.vinculoPrincipal);
        s.decimoNosOutrosVinculos =
            std::any_of(decimos.begin(), decimos.end(), [&](const QString& id) { return id != q.id; });
        const QStringList rescisoes = comRescisao.value(q.vinculoPrincipal.isEmpty() ? q.id : q.vinculoPrincipal);
        s.rescisaoNosOutrosVinculos =
            std::any_of(rescisoes.begin(), rescisoes.end(), [&](const QString& id) { return id != q.id; });
    };
    if (o.progresso) o.progresso(Etapa::Calculo, 0, r.servidores);
    int feito = 0;
    auto calculaUm = [&](const Quem& q) {
        if (o.interromper && o.interromper()) {
            r.desfecho = Desfecho::Interrompido;
            return;
        }
        ++feito;
        const QString pessoa = q.vinculoPrincipal.isEmpty() ? q.id : q.vinculoPrincipal;
        const auto aguarda = aguardaAnterior.constFind(pessoa);
        if (!q.temPeriodo) {
            ++r.semPeriodo;
        } else {
            // A change another station commits while he waits for his rows is
            // read again and calculated once more; rows it holds past the lock
            // timeout refuse him at once.
            for (int tentativa = 1;; ++tentativa) {
                QElapsedTimer relogio;
                relogio.start();
                try {
                    // A bond this month pays under his record as it stands
                    // waits for the earlier open month; one it does not pay
                    // brings nothing back and charges nothing, whatever that
                    // month pays, and is calculated as usual.
                    if (aguarda != aguardaAnterior.constEnd()) {
                        Instantaneo x;
                        const bool paga = leitura.le(q.id, x) && PagaOMes(x, p);
                        if (paga) {
                            db::rollbackRetaining(t);
                            aguardando[*aguarda] << q.id;
                            retidas.insert(pessoa);
                            break;
                        }
                    }
                    Instantaneo s;
                    if (repoe) repoe->antes(t, q.id);
                    if (!leitura.le(q.id, s)) {
                        db::rollbackRetaining(t);
                        if (repoe) repoe->descarta(q.id);
                        ++r.semPeriodo;
                        break;
                    }
                    // Worked after all, this month pays no row that a later
                    // closed month already paid or charged in its place.
                    if (repoe && repoe->pagosAdiante(q.id) && PagaOMes(s, p)) {
                        const QStringList fora = repoe->retira(t, q.id);
                        std::erase_if(s.lancamentos,
                                      [&](const Lancamento& l) { return fora.contains(l.idevento.trimmed()); });
                    }
                    // A posting of one month a complementary payroll of the
                    // month pays too: the clerk is told, in either case.
                    QStringList pagosNaComplementar;
                    if (!p.acimaDoMensal())
                        pagosNaComplementar = PagosTambemEmComplementar(t, q.id, o.competencia.mes(),
                                                                        o.competencia.ano(), s.lancamentos);
                    // ... or the next month, generated before the records existed, holds too.
                    QString tambemNoSeguinte;
                    if (repoe && PagaOMes(s, p)) tambemNoSeguinte = TambemNoSeguinte(t, q.id, seguinteSemRegistro, s.lancamentos);
                    daPessoa(q, s);
                    if (s.repasseEntreVinculos) lidos[q.id] = s.lancamentos;
                    // What the month withholds is not known while its
                    // payroll holds what its generation copied: he waits.
                    const QString mesNaoCalculado = MesNaoCalculado(t, p, s.servidor);
                    if (!mesNaoCalculado.isEmpty()) {
                        db::rollbackRetaining(t);
                        if (repoe) repoe->descarta(q.id);
                        r.recusados.push_back({q.id, TipoRecusa::MesNaoCalculado,
                                               MotivoDaRecusa(TipoRecusa::MesNaoCalculado, mesNaoCalculado), {}});
                        break;
                    }
                    const Alteracoes a = CalculaServidor(s, p, cadastro, fontes);
                    leitura.grava(q.id, a);
                    if (repoe) repoe->depois(t, q.id);
                    // Where what a month not worked left goes, read against the next month as he is saved.
                    DestinoDosNaoPagos destino;
                    if (!a.naoPagos.empty() || !a.levados.empty())
                        destino = DestinoDosNaoPagosDoMes(t, q.id, p, r.mesLevados, a.naoPagos, a.levados,
                                                          o.eventosSistema);
                    db::commitRetaining(t);
                    if (repoe) repoe->confirma(q.id);
                    for (const QString& e : a.eventosAusentes)
                        if (!r.eventosAusentes.contains(e)) r.eventosAusentes << e;
                    // Amounts carry a decimal comma: the items part with semicolons.
                    auto nomeia = [&](QStringList& lista, const QStringList& itens) {
                        if (!itens.isEmpty()) lista << QStringLiteral("%1 (%2)").arg(q.id, itens.join(QStringLiteral("; ")));
                    };
                    if (!tambemNoSeguinte.isEmpty()) {
                        r.tambemNoSeguinte << tambemNoSeguinte.section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ') +
                                                  q.id + QLatin1Char(' ') + tambemNoSeguinte.section(QLatin1Char(' '), 1);
                        r.seguinteFechado = seguinteSemRegistro.fechada;
                    }
                    // Paid or not by the month, what a complementary payroll of it pays too.
                    QStringList& pagaTambem = a.mensal.situacao == QLatin1String("ATIVO") ? r.pagosEmComplementar
                                                                                           : r.naoPagosNaComplementar;
                    for (const QString& x : pagosNaComplementar) {
                        pagaTambem << x.section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ') + q.id + QLatin1Char(' ') +
                                          x.section(QLatin1Char(' '), 1);
                        // Not put to the clerk again as one for a complementary payroll to pay.
                        const QString itens = x.section(QLatin1Char(' '), 1).mid(1).chopped(1);
                        for (const QString& item : itens.split(QStringLiteral("; "))) destino.naoPagos.removeAll(item);
                    }
                    nomeia(r.naoPagos, destino.naoPagos);
                    nomeia(r.levados, destino.levados);
                    nomeia(r.naoCobrados, destino.naoCobrados);
                    nomeia(r.outroValor, destino.outroValor);
                    const QString grupo = q.vinculoPrincipal.isEmpty() ? q.id : q.vinculoPrincipal;
                    if (calculados) calculados->insert(grupo);
                    if (rescindidos && (PesaNoDecimoDoAno(s, a, p) || decimoParcial.contains(q.id)))
                        rescindidos->insert(grupo);
                    if (fontesGrupos.contains(grupo)) comSegundoVinculoCalculados.insert(grupo);
                    anotaCalculo(r, q.id, a, decimosAMaior, adiantados, agora);
                    if (p.complementar()) daComplementar << q.id;
                    ++r.calculados;
                    break;
                } catch (const db::DbError& e) {
                    db::rollbackRetaining(t);
                    if (repoe) repoe->descarta(q.id);
                    // The engine's lock timeout is coarse; three quarters of it is a wait
                    // that ran out, not a change that came in meanwhile.
                    const bool esperouTudo = relogio.elapsed() * 4 >= qint64(espera) * 3000;
                    if (bloqueio(e) && !esperouTudo && tentativa < 3) continue;
                    Recusa x = RecusaDoBanco(q.id, e);
                    if (bloqueio(e) && !esperouTudo) {
                        x.tipo = TipoRecusa::Alterado;
                        x.motivo = MotivoDaRecusa(TipoRecusa::Alterado);
                    }
                    r.recusados.push_back(x);
                    break;
                } catch (const std::exception& e) {
                    // A value beyond what exact arithmetic holds, or any other
                    // fault of this one employee's calculation.
                    db::rollbackRetaining(t);
                    if (repoe) repoe->descarta(q.id);
                    r.recusados.push_back({q.id, TipoRecusa::Calculo, MotivoDaRecusa(TipoRecusa::Calculo),
                                           QString::fromLocal8Bit(e.what())});
                    break;
                }
            }
        }
        if (o.progresso) o.progresso(Etapa::Calculo, feito, r.servidores);
    };
    // Every bond of a person calculated: no row of his nets below zero. A
    // bond whose net cannot bear what the move puts on it of his taxes is
    // calculated again with it reserved, and so are his other bonds, whose
    // taxes follow what it then leaves out of their bases (a returned pay),
    // until what the move puts on each is what it reserved.
    auto recalcula = [&](const Quem& q, const Decimal& reserva) {
        Instantaneo s;
        if (!leitura.le(q.id, s)) return;
        // What his first calculation left out, or charged, of what was left
        // out before, it decides again, and names as its own.
        if (const auto lido = lidos.find(q.id); lido != lidos.end())
            for (Lancamento& l : s.lancamentos) {
                const auto antes = std::find_if(lido->second.begin(), lido->second.end(),
                                                [&](const Lancamento& x) { return x.idevento == l.idevento; });
                if (antes == lido->second.end()) {
                    l.naoCobrado = Decimal::fromCents(0);
                    l.avisado = false;
                } else {
                    l.valor = antes->valor;
                    l.naoCobrado = antes->naoCobrado;
                    l.avisado = antes->avisado;
                }
            }
        daPessoa(q, s);
        s.reservaDoRepasse = reserva;
        const Alteracoes a = CalculaServidor(s, p, cadastro, fontes);
        leitura.grava(q.id, a);
        // His other bonds read him as committed, as the run's own order has them.
        db::commitRetaining(t);
        esqueceCalculo(r, q.id, decimosAMaior, adiantados, agora);
        anotaCalculo(r, q.id, a, decimosAMaior, adiantados, agora);
    };
    auto repassa = [&](const QString& principal) {
        // A person some bond of whom waits for an earlier month keeps his
        // rows as they are: the move would write on that bond.
        if (retidas.contains(principal)) return;
        try {
            std::map<QString, Decimal> reservas;   // by bond, what its last calculation reserved
            QStringList recalculados;
            std::vector<LiquidoDoVinculo> vinculos;
            for (int volta = 0;; ++volta) {
                vinculos = RetencaoDaPessoa(t, p, principal);
                if (volta == 10 || (reservas.empty() && std::none_of(vinculos.begin(), vinculos.end(),
                                                                     [](const LiquidoDoVinculo& v) {
                                                                         return v.liquido.isNegative();
                                                                     })))
                    break;
                const std::map<QString, Decimal> acrescimos =
                    acrescimosDoRepasse(vinculos, RepartePorLiquido(vinculos));
                std::map<QString, Decimal> querem;
                for (const LiquidoDoVinculo& v : vinculos) {
                    const auto a = acrescimos.find(v.id);
                    if (a == acrescimos.end()) continue;
                    if ((v.liquido - a->second).isNegative() || reservas.count(v.id)) querem[v.id] = a->second;
                }
                if (querem == reservas) break;
                reservas = querem;
                for (const Quem& q : servidores) {
                    if ((q.vinculoPrincipal.isEmpty() ? q.id : q.vinculoPrincipal) != principal ||
                        std::none_of(vinculos.begin(), vinculos.end(),
                                     [&](const LiquidoDoVinculo& v) { return v.id == q.id; }))
                        continue;
                    const auto x = reservas.find(q.id);
                    recalcula(q, x == reservas.end() ? Decimal::fromCents(0) : x->second);
                    if (!recalculados.contains(q.id)) recalculados << q.id;
                }
            }
            QStringList naoRetidos, adiados, naoCobrados, pensoes;
            std::map<QString, std::vector<Deixada>> deixados;
            std::map<QString, Decimal> aMaior = decimosAMaior;
            repassaRetencao(t, p, cadastro, vinculos, adiantados, naoRetidos, adiados, naoCobrados, pensoes, aMaior,
                            deixados);
            for (const QString& id : recalculados) deixados[id];
            // A deduction left out after a later month was generated is
            // for that month to charge: it is named, as his calculation's is.
            if (repoe)
                for (const auto& [id, eventos] : deixados) repoe->depois(t, id);
            db::commitRetaining(t);
            if (repoe)
                for (const auto& [id, eventos] : deixados) repoe->confirma(id);
            decimosAMaior = std::move(aMaior);
            r.naoRetidos << naoRetidos;
            r.parcelasNaoCobradas << adiados;
            r.descontosNaoCobrados << naoCobrados;
            r.pensoesNaoCobradas << pensoes;
            // Left out after all, it is not charged here: what was named
            // before is decided again, as the row now stands.
            for (JaNomeados& j : agora) {
                const auto fora = deixados.find(j.id);
                if (fora == deixados.end()) continue;
                for (const Deixada& d : fora->second) {
                    if (d.l.idevento.isEmpty()) continue;
                    j.cobrados.removeIf([&](const QString& x) { return x.startsWith(d.l.idevento + QLatin1Char(' ')); });
                    if (const auto antes = j.antes.find(d.l.idevento); antes != j.antes.end())
                        NomeiaJaNomeado(antes->second, d.l, d.levada, j.cobrados, j.levados);
                }
            }
        } catch (const db::DbError& e) {
            db::rollbackRetaining(t);
            r.recusados.push_back(RecusaDoBanco(principal, e));
        } catch (const std::exception& e) {
            // A value beyond what exact arithmetic holds in calculating a bond of his again.
            db::rollbackRetaining(t);
            r.recusados.push_back({principal, TipoRecusa::Calculo, MotivoDaRecusa(TipoRecusa::Calculo),
                                   QString::fromLocal8Bit(e.what())});
        }
    };
    for (size_t i = 0; i < servidores.size();) {
        const int esta = etapa(servidores[i]);
        for (; i < servidores.size() && etapa(servidores[i]) == esta; ++i) {
            calculaUm(servidores[i]);
            if (r.desfecho == Desfecho::Interrompido) return;
        }
        for (const QString& principal : std::exchange(comSegundoVinculoCalculados, {})) repassa(principal);
    }
    t.commit();
    for (auto& [chave, ids] : aguardando) {
        std::sort(ids.begin(), ids.end());
        r.aguardamAnteriores << QStringLiteral("%1/%2 (%3)").arg(chave.mid(4), chave.left(4),
                                                                procedimentos::ListaCodigos(ids, 20));
    }
    for (const JaNomeados& j : agora) {
        if (!j.cobrados.isEmpty())
            r.descontosAgoraCobrados << QStringLiteral("%1 (%2)").arg(j.id, j.cobrados.join(QStringLiteral("; ")));
        if (!j.levados.isEmpty())
            r.descontosAgoraLevados << QStringLiteral("%1 (%2)").arg(j.id, j.levados.join(QStringLiteral("; ")));
    }
    for (const auto& [id, valor] : decimosAMaior)
        r.decimosAMaior << QStringLiteral("%1 (%2)").arg(id, numfmt::formatMask(valor, u"###,###,###,##0.00"));
    std::optional<Reposicoes> x;
    if (repoe) {
        x = repoe->resultado();
    } else if (!daComplementar.isEmpty()) {
        // What the complementary payroll charges of its month, or no longer
        // charges, the monthly payrolls generated after that month follow at
        // their next run: named, as a run of that month names them.
        db::Transaction l(conexao, {.readOnly = true});
        x = SeguintesDaComplementar(l, p.competencia.mesSefip(), p.competencia.anoSefip(), o.eventosSistema,
                                    daComplementar, o.mesComercial);
        l.commit();
    }
    if (x) {
        r.trazidos << x->trazidos;
        r.aguardando = x->aguardando;
        r.mesAguardado = x->mesAguardado;
        auto periodo = [](const QString& chave) { return chave.mid(4) + QLatin1Char('/') + chave.left(4); };
        for (const auto& [chave, ids] : x->posteriores)
            r.posteriores << QStringLiteral("%1 (%2)").arg(periodo(chave), procedimentos::ListaCodigos(ids, 20));
        for (const auto& [chave, ids] : x->anteriores)
            r.anteriores << QStringLiteral("%1 (%2)").arg(periodo(chave), procedimentos::ListaCodigos(ids, 20));
        for (const auto& [chave, entradas] : x->fechadas)
            r.fechadas << periodo(chave) + QLatin1Char(' ') + entradas.join(QStringLiteral(", "));
        for (const auto& [chave, entradas] : x->retirados)
            r.retirados << periodo(chave) + QLatin1Char(' ') + entradas.join(QStringLiteral(", "));
        for (const auto& [chave, ids] : x->fechadasSemPagar)
            r.fechadasSemPagar << QStringLiteral("%1 (%2)").arg(periodo(chave), procedimentos::ListaCodigos(ids, 20));
        r.sustadosAdiante << SustadosAdiante(x->sustados);
    }
}

// Another payroll of the month calculated again after this one, for the
// persons `grupos` gathers, under its own lock: one another station runs is
// left as it is, and so is a closed one.
enum class EstadoOutraFolha { Calculada, EmUso, Fechada, Ausente };
struct OutraFolha {
    EstadoOutraFolha estado = EstadoOutraFolha::Ausente;
    RelatorioFolha r;
    // What keeps it from being whole, for the clerk to run it: "(interrompida)",
    // "(servidores recusados: 00000004)"; empty when it was.
    QString pendente() const {
        if (r.desfecho == Desfecho::Interrompido) return QStringLiteral("(interrompida)");
        if (r.recusados.empty()) return {};
        QStringList codigos;
        for (const Recusa& x : r.recusados) codigos << x.idservidor;
        return QStringLiteral("(servidores recusados: %1)").arg(procedimentos::ListaCodigos(codigos, 20));
    }
};
OutraFolha calculaOutraFolha(db::Connection& conexao, const OpcoesFolha& o, const QString& mes, const QString& ano,
                             const QSet<QString>& grupos) {
    OutraFolha x;
    db::Transaction trava(conexao, {.wait = false});
    const std::optional<PeriodoTravado> periodo = TravaPeriodo(trava, mes, ano);
    if (!periodo) {
        x.estado = EstadoOutraFolha::EmUso;
        return x;
    }
    if (!periodo->existe) return x;
    if (periodo->situacao != QStringView(regras::kSituacaoAberta)) {
        x.estado = EstadoOutraFolha::Fechada;
        return x;
    }
    const regras::Competencia competencia(mes, ano, periodo->mesSefip, periodo->anoSefip);
    const std::optional<Periodo> p = Periodo::De(competencia, periodo->anoInformacao, o.mesComercial, o.codigoCliente);
    if (!p) return x;
    OpcoesFolha oc = o;
    oc.competencia = regras::Competencia(mes, ano);
    oc.tipo = Processamento::Atualizar;
    calcula(conexao, oc, *p, x.r, &grupos);
    trava.rollback();
    x.estado = EstadoOutraFolha::Calculada;
    return x;
}

// A month's payrolls share its taxes in one order (Fontes::retidoNoMesSefip):
// once this payroll is calculated, the open complementary payrolls of its
// month that come after it take their share again, one by one in their
// order, for the persons it calculated. A closed one stays as it is: the
// payrolls after it take off what it withheld, and the monthly payroll says so.
void complementaresSeguintes(db::Connection& conexao, const OpcoesFolha& o, const Periodo& p,
                             const QSet<QString>& calculados, RelatorioFolha& r) {
    if (p.decimo()) return;
    r.mesDasComplementares = p.complementar() ? nomeDoPeriodo(p.competencia.mesSefip(), p.competencia.anoSefip())
                                              : nomeDoPeriodo(p.competencia.mes(), p.competencia.ano());
    std::vector<std::pair<QString, QString>> seguintes;
    {
        db::Transaction t(conexao, {.readOnly = true});
        if (!p.complementar() && r.calculados > 0) r.complementaresFechadas = ComplementaresFechadasDoMes(t, p);
        if (!calculados.isEmpty()) seguintes = ComplementaresSeguintes(t, p);
        t.commit();
    }
    for (const auto& [mes, ano] : seguintes) {
        const QString nome = nomeDoPeriodo(mes, ano);
        const OutraFolha outra = calculaOutraFolha(conexao, o, mes, ano, calculados);
        if (outra.estado == EstadoOutraFolha::EmUso) {
            r.complementaresNaoRecalculadas << QStringLiteral("%1 (está sendo processada em outra estação)").arg(nome);
            continue;
        }
        if (outra.estado != EstadoOutraFolha::Calculada) continue;  // closed meanwhile
        const RelatorioFolha& rc = outra.r;
        // What it names of the months after its SEFIP month, this run names.
        for (const QString& x : rc.posteriores)
            if (!r.posteriores.contains(x)) r.posteriores << x;
        for (const QString& x : rc.anteriores)
            if (!r.anteriores.contains(x)) r.anteriores << x;
        // ... and what it could not withhold, or calculate.
        for (const QString& x : rc.naoRetidos) r.naoRetidos << nome + QLatin1Char(' ') + x;
        for (const QString& x : rc.decimosNaoCalculados) r.decimosNaoCalculados << nome + QLatin1Char(' ') + x;
        for (const QString& x : rc.decimosAMaior) r.decimosAMaior << nome + QLatin1Char(' ') + x;
        for (const QString& x : rc.retidosAMaior) r.retidosAMaior << nome + QLatin1Char(' ') + x;
        for (const QString& x : rc.decimosAMenor) r.decimosAMenor << nome + QLatin1Char(' ') + x;
        for (const QString& x : rc.decimosPagosAMaior) r.decimosPagosAMaior << nome + QLatin1Char(' ') + x;
        for (const QString& x : rc.descontosNaoCobrados) r.descontosNaoCobrados << nome + QLatin1Char(' ') + x;
        for (const QString& x : rc.pensoesNaoCobradas) r.pensoesNaoCobradas << nome + QLatin1Char(' ') + x;
        for (const QString& x : rc.descontosAgoraCobrados) r.descontosAgoraCobrados << nome + QLatin1Char(' ') + x;
        for (const QString& x : rc.fechadas)
            if (!r.fechadas.contains(x)) r.fechadas << x;
        const QString pendente = outra.pendente();
        if (pendente.isEmpty()) {
            r.complementaresRecalculadas << nome;
            continue;
        }
        r.complementaresNaoRecalculadas << nome + QLatin1Char(' ') + pendente;
        if (rc.desfecho == Desfecho::Interrompido) {
            r.desfecho = Desfecho::Interrompido;
            return;
        }
    }
}

// The thirteenth's payroll pays a bond dismissed before its month nothing,
// and one dismissed in it what a rescission of that month did not; a
// rescission's thirteenth takes off what a closed thirteenth's payroll paid,
// and leaves an open one to be calculated again. So once this payroll is
// calculated, an open thirteenth's payroll of its year standing for its month
// or a later one is calculated again for the persons it calculated who were
// dismissed in the year or hold a 200 here (PesaNoDecimoDoAno), whatever order
// the clerk ran them in. A closed one stays as it is, and is named.
void decimoSeguinte(db::Connection& conexao, const OpcoesFolha& o, const Periodo& p, const QSet<QString>& rescindidos,
                    RelatorioFolha& r) {
    if (p.decimo() || rescindidos.isEmpty()) return;
    const QString mesM = p.complementar() ? p.competencia.mesSefip() : p.competencia.mes();
    const QString anoM = p.complementar() ? p.competencia.anoSefip() : p.competencia.ano();
    QStringList anos;
    {
        db::Transaction t(conexao, {.readOnly = true});
        db::Statement s(t, QStringLiteral(
            "SELECT X.ANO FROM PARAMETROS X WHERE X.MES = '13' AND X.MES_SEFIP >= ? AND X.ANO_SEFIP = ?"
            " AND EXISTS (SELECT 1 FROM MENSAL M WHERE M.MES = X.MES AND M.ANO = X.ANO) ORDER BY X.ANO"));
        s.bind(1, mesM);
        s.bind(2, anoM);
        s.execute();
        while (s.next()) anos << s.text(1);
        t.commit();
    }
    r.anoDosRescindidos = anoM;
    for (const QString& ano : anos) {
        const QString nome = nomeDoPeriodo(QStringLiteral("13"), ano);
        const OutraFolha outra = calculaOutraFolha(conexao, o, QStringLiteral("13"), ano, rescindidos);
        if (outra.estado == EstadoOutraFolha::EmUso)
            r.decimosNaoRecalculados << QStringLiteral("%1 (está sendo processada em outra estação)").arg(nome);
        if (outra.estado == EstadoOutraFolha::Fechada) r.decimosFechados << nome;
        if (outra.estado != EstadoOutraFolha::Calculada) continue;
        for (const QString& x : outra.r.naoRetidos) r.naoRetidos << nome + QLatin1Char(' ') + x;
        for (const QString& x : outra.r.decimosDaRescisao) r.decimosDaRescisao << nome + QLatin1Char(' ') + x;
        for (const QString& x : outra.r.pensoesNaoCobradas) r.pensoesNaoCobradas << nome + QLatin1Char(' ') + x;
        for (const QString& x : outra.r.descontosAgoraCobrados) r.descontosAgoraCobrados << nome + QLatin1Char(' ') + x;
        const QString pendente = outra.pendente();
        if (pendente.isEmpty()) {
            r.decimosRecalculados << nome;
            continue;
        }
        r.decimosNaoRecalculados << nome + QLatin1Char(' ') + pendente;
        if (outra.r.desfecho == Desfecho::Interrompido) {
            r.desfecho = Desfecho::Interrompido;
            return;
        }
    }
}

}  // namespace

// ---------------------------------------------------------------- report

bool RelatorioFolha::temAvisos() const {
    return semPeriodo > 0 || !recusados.empty() || !eventosAusentes.isEmpty() || lancamentosExistentes > 0 ||
           !naoCopiados.isEmpty() || !naoPagos.isEmpty() || !levados.isEmpty() || !semReferencia.isEmpty() ||
           !trazidos.isEmpty() || !aguardando.isEmpty() || !posteriores.isEmpty() || !fechadas.isEmpty() ||
           !anteriores.isEmpty() || !aguardamAnteriores.isEmpty() ||
           !retirados.isEmpty() || !naoCobrados.isEmpty() || !outroValor.isEmpty() || !fechadasSemPagar.isEmpty() ||
           !sustadosAdiante.isEmpty() ||
           !pagosEmComplementar.isEmpty() || !naoPagosNaComplementar.isEmpty() || !tambemNoSeguinte.isEmpty() ||
           !decimosNaoCalculados.isEmpty() || !naoRetidos.isEmpty() || !decimosDaRescisao.isEmpty() ||
           !decimosAMaior.isEmpty() || !retidosAMaior.isEmpty() || !decimosAMenor.isEmpty() ||
           !decimosPagosAMaior.isEmpty() ||
           !decimosNaoLancados.isEmpty() || !automaticosNaoCalculados.isEmpty() || !parcelasNaoCobradas.isEmpty() ||
           !descontosNaoCobrados.isEmpty() || !pensoesNaoCobradas.isEmpty() || !descontosAgoraCobrados.isEmpty() ||
           !descontosAgoraLevados.isEmpty() ||
           !decimosRecalculados.isEmpty() || !decimosNaoRecalculados.isEmpty() || !decimosFechados.isEmpty() ||
           !complementaresRecalculadas.isEmpty() || !complementaresNaoRecalculadas.isEmpty() ||
           !complementaresFechadas.isEmpty();
}

QString MotivoDaRecusa(TipoRecusa tipo, const QString& coluna) {
    switch (tipo) {
    case TipoRecusa::EmUso: return QStringLiteral("registro em uso em outra estação");
    case TipoRecusa::Alterado: return QStringLiteral("alterado em outra estação");
    case TipoRecusa::ValorRecusado:
        return coluna.isEmpty() ? QStringLiteral("valor recusado pelo banco de dados")
                                : QStringLiteral("valor recusado pela coluna %1").arg(coluna);
    case TipoRecusa::Calculo: return QStringLiteral("valor fora dos limites do cálculo");
    case TipoRecusa::MesNaoCalculado:
        return QStringLiteral("a folha %1 foi gerada e ainda não calculada; calcule-a, e esta folha será calculada"
                              " outra vez com ela").arg(coluna);
    case TipoRecusa::Banco: break;
    }
    return QStringLiteral("recusado pelo banco de dados");
}

Recusa RecusaDoBanco(const QString& idservidor, const db::DbError& e) {
    TipoRecusa tipo = TipoRecusa::Banco;
    switch (e.kind()) {
    case db::ErrorKind::LockConflict:
    case db::ErrorKind::LockTimeout: tipo = TipoRecusa::EmUso; break;
    case db::ErrorKind::Overflow:
    case db::ErrorKind::Transliteration: tipo = TipoRecusa::ValorRecusado; break;
    default: break;
    }
    return {idservidor, tipo, MotivoDaRecusa(tipo, e.field()), e.message()};
}

QString RelatorioFolha::avisos() const {
    QStringList partes;
    partes << QStringLiteral("Servidores calculados: %1.").arg(calculados);
    if (semPeriodo > 0) partes << QStringLiteral("Servidores sem folha no período, não calculados: %1.").arg(semPeriodo);
    if (!recusados.empty()) {
        QStringList codigos;
        for (const Recusa& x : recusados) codigos << x.idservidor;
        partes << QStringLiteral("Servidores recusados: %1 (%2).").arg(recusados.size()).arg(procedimentos::ListaCodigos(codigos, 20));
        // One line per reason, in the order they first came up.
        QStringList motivos;
        QHash<QString, QStringList> porMotivo;
        for (const Recusa& x : recusados) {
            if (!porMotivo.contains(x.motivo)) motivos << x.motivo;
            porMotivo[x.motivo] << x.idservidor;
        }
        for (const QString& m : motivos)
            partes << QStringLiteral("Motivo: %1 (%2).").arg(m, procedimentos::ListaCodigos(porMotivo.value(m)));
        if (!recusados.front().detalhe.isEmpty()) partes << QStringLiteral("Detalhe: ") + recusados.front().detalhe;
    }
    if (!eventosAusentes.isEmpty())
        partes << servidores::MensagemEventosAusentes(eventosAusentes);
    if (lancamentosExistentes > 0)
        partes << QStringLiteral("Eventos que a folha atual já tinha, não copiados: %1.").arg(lancamentosExistentes);
    if (!naoCopiados.isEmpty())
        partes << QStringLiteral("Lançamentos de servidores demitidos antes de %1, não copiados: %2.")
                      .arg(mesNaoCopiados, procedimentos::ListaCodigos(naoCopiados, 20));
    if (!naoPagos.isEmpty())
        partes << QStringLiteral("Lançamentos digitados de servidores sem dias trabalhados, não pagos nesta folha: %1."
                                 " Para pagá-los, use uma folha complementar.")
                      .arg(procedimentos::ListaCodigos(naoPagos, 20));
    if (!levados.isEmpty())
        partes << QStringLiteral("Parcelas de servidores sem dias trabalhados, não lançadas nesta folha, que a folha %1"
                                 " lança na mesma parcela: %2. Não as lance numa folha complementar.")
                      .arg(mesLevados, procedimentos::ListaCodigos(levados, 20));
    if (!outroValor.isEmpty())
        partes << QStringLiteral("Atenção, lançamentos de um mês só que a folha %1 tem no mesmo evento e parcela, com"
                                 " outro valor: %2. Se ela paga, com esse valor, os desta folha corrigidos, não os"
                                 " pague numa folha complementar; se são só dela, pague os desta folha numa folha"
                                 " complementar.")
                      .arg(mesLevados, procedimentos::ListaCodigos(outroValor, 20));
    if (!naoCobrados.isEmpty())
        partes << QStringLiteral("Atenção, parcelas de servidores sem dias trabalhados, não lançadas na folha %1 nem"
                                 " por uma folha seguinte: %2.")
                      .arg(mesNaoCobrados, procedimentos::ListaCodigos(naoCobrados, 20));
    if (!complementaresFechadas.isEmpty())
        partes << QStringLiteral("Folhas complementares fechadas de %1, que ficam como estão: o INSS e o IRRF desta"
                                 " folha descontam o que elas retiveram no mês: %2.")
                      .arg(mesDasComplementares, complementaresFechadas.join(QStringLiteral(", ")));
    if (!complementaresRecalculadas.isEmpty())
        partes << QStringLiteral("Folhas complementares de %1 calculadas outra vez em seguida, para que o mês retenha o"
                                 " INSS e o IRRF uma só vez: %2.")
                      .arg(mesDasComplementares, complementaresRecalculadas.join(QStringLiteral(", ")));
    if (!complementaresNaoRecalculadas.isEmpty())
        partes << QStringLiteral("Folhas complementares de %1 que não foram calculadas outra vez: %2. Calcule-as em"
                                 " seguida, na ordem das folhas.")
                      .arg(mesDasComplementares, complementaresNaoRecalculadas.join(QStringLiteral("; ")));
    if (!semReferencia.isEmpty())
        partes << QStringLiteral("Servidores ativos com salário 0,00, sem referência salarial em vigor no período: %1.")
                      .arg(procedimentos::ListaCodigos(semReferencia, 20));
    if (!decimosNaoCalculados.isEmpty()) partes << MensagemDecimoNaoCalculado(decimosNaoCalculados);
    if (!decimosDaRescisao.isEmpty())
        partes << QStringLiteral("Atenção, décimo terceiro pago em rescisão do ano, descontado do que esta folha"
                                 " paga: %1.")
                      .arg(procedimentos::ListaCodigos(decimosDaRescisao, 20));
    if (!naoRetidos.isEmpty()) partes << MensagemNaoRetidos(naoRetidos);
    if (!decimosAMaior.isEmpty()) partes << MensagemDecimoAMaior(decimosAMaior);
    if (!retidosAMaior.isEmpty()) partes << MensagemRetidoAMaior(retidosAMaior);
    if (!decimosAMenor.isEmpty()) partes << MensagemDecimoAMenor(decimosAMenor);
    if (!decimosPagosAMaior.isEmpty()) partes << MensagemDecimoPagoAMaior(decimosPagosAMaior);
    if (!decimosNaoLancados.isEmpty()) partes << MensagemDecimoNaoLancado(mesDosDemitidos, decimosNaoLancados);
    if (!automaticosNaoCalculados.isEmpty()) partes << MensagemAutomaticosNaoCalculados(automaticosNaoCalculados);
    if (!parcelasNaoCobradas.isEmpty()) partes << MensagemParcelasNaoCobradas(mesLevados, parcelasNaoCobradas);
    if (!descontosNaoCobrados.isEmpty()) partes << MensagemDescontosNaoCobrados(descontosNaoCobrados);
    if (!pensoesNaoCobradas.isEmpty()) partes << MensagemPensoesNaoCobradas(pensoesNaoCobradas);
    if (!descontosAgoraCobrados.isEmpty()) partes << MensagemDescontosAgoraCobrados(descontosAgoraCobrados);
    if (!descontosAgoraLevados.isEmpty())
        partes << MensagemDescontosAgoraLevados(mesLevados, descontosAgoraLevados);
    if (!decimosRecalculados.isEmpty())
        partes << QStringLiteral("Folha do décimo terceiro %1 calculada outra vez em seguida para os servidores desta folha"
                                 " demitidos em %2 ou com décimo terceiro nela, para que ele seja pago uma só vez.")
                      .arg(decimosRecalculados.join(QStringLiteral(", ")), anoDosRescindidos);
    if (!decimosNaoRecalculados.isEmpty())
        partes << QStringLiteral("Atenção, folha do décimo terceiro que não foi calculada outra vez: %1. Calcule-a em"
                                 " seguida, para que o décimo terceiro dos servidores desta folha demitidos em %2 ou"
                                 " com décimo terceiro nela seja pago uma só vez.")
                      .arg(decimosNaoRecalculados.join(QStringLiteral("; ")), anoDosRescindidos);
    if (!decimosFechados.isEmpty())
        partes << QStringLiteral("Atenção, folha do décimo terceiro fechada, que fica como está: %1. O décimo terceiro que"
                                 " ela pagou é descontado do da rescisão; o que ela não pagou a servidores desta folha"
                                 " que agora o receberiam, pague-o informando o valor numa folha complementar.")
                      .arg(decimosFechados.join(QStringLiteral(", ")));
    if (!trazidos.isEmpty())
        partes << QStringLiteral("Lançamentos que a geração desta folha deixou para trás, trazidos de volta: %1.")
                      .arg(procedimentos::ListaCodigos(trazidos, 20));
    if (!aguardando.isEmpty())
        partes << QStringLiteral("Lançamentos que a geração desta folha deixou para trás, ainda não trazidos de volta:"
                                 " %1. Calcule antes a folha %2 e depois esta outra vez.")
                      .arg(procedimentos::ListaCodigos(aguardando, 20), mesAguardado);
    if (!aguardamAnteriores.isEmpty())
        partes << QStringLiteral("Atenção, servidores não calculados nesta folha, que ficam como estavam até que se"
                                 " calculem as folhas anteriores, abertas, que não os pagam como a sua demissão ou"
                                 " afastamento agora pede: %1. Calcule-as antes, uma a uma, na ordem dos meses, e em"
                                 " seguida cada folha que elas indicarem; depois, esta outra vez.")
                      .arg(aguardamAnteriores.join(QStringLiteral("; ")));
    if (!anteriores.isEmpty())
        partes << QStringLiteral("Atenção, folhas anteriores, abertas, que não pagam servidores desta folha como a sua"
                                 " demissão ou afastamento agora pede: %1. Calcule-as em seguida, uma a uma, na ordem"
                                 " dos meses, e depois cada folha que elas indicarem.")
                      .arg(anteriores.join(QStringLiteral("; ")));
    if (!posteriores.isEmpty())
        partes << QStringLiteral("Folhas seguintes com lançamentos que a sua geração deixou para trás: %1. Calcule-as em"
                                 " seguida, uma a uma, na ordem dos meses, para trazê-los de volta.")
                      .arg(posteriores.join(QStringLiteral("; ")));
    if (!sustadosAdiante.isEmpty()) partes << MensagemSustadosAdiante(sustadosAdiante);
    if (!fechadas.isEmpty())
        partes << QStringLiteral("Folhas fechadas, que ficam como estão, sem o que a sua geração deixou para trás: %1.")
                      .arg(fechadas.join(QStringLiteral("; ")));
    if (!fechadasSemPagar.isEmpty())
        partes << QStringLiteral("Atenção, folhas fechadas que não pagaram servidores que agora pagariam, e que ficam"
                                 " como estão: %1.")
                      .arg(fechadasSemPagar.join(QStringLiteral("; ")));
    if (!retirados.isEmpty())
        partes << QStringLiteral("Lançamentos que uma folha seguinte, já fechada, pagou ou descontou no lugar desta,"
                                 " retirados desta folha para que não se paguem duas vezes: %1.")
                      .arg(retirados.join(QStringLiteral("; ")));
    if (!pagosEmComplementar.isEmpty()) partes << MensagemPagosEmComplementar(pagosEmComplementar);
    if (!tambemNoSeguinte.isEmpty() && seguinteFechado)
        partes << QStringLiteral("Atenção, parcelas desta folha que a folha seguinte, fechada, gerada antes do registro do"
                                 " que a geração leva, também lançou na mesma parcela: %1. Se a geração as levou a ela"
                                 " porque esta não as lançava, exclua-as desta folha e calcule-a outra vez, para que"
                                 " não se paguem nem se cobrem duas vezes.")
                      .arg(tambemNoSeguinte.join(QStringLiteral("; ")));
    else if (!tambemNoSeguinte.isEmpty())
        partes << QStringLiteral("Atenção, parcelas desta folha que a folha seguinte, gerada antes do registro do que a"
                                 " geração leva, também tem na mesma parcela: %1. Se a geração as levou a ela porque"
                                 " esta não as lançava, exclua dela as de um mês só, passe as outras à parcela"
                                 " seguinte e calcule-a outra vez, para que não se paguem nem se cobrem duas vezes.")
                      .arg(tambemNoSeguinte.join(QStringLiteral("; ")));
    if (!naoPagosNaComplementar.isEmpty())
        partes << QStringLiteral("Lançamentos digitados de servidores sem dias trabalhados, não pagos nesta folha, que"
                                 " uma folha complementar dela já paga: %1. Se ela os paga no lugar desta, não os pague"
                                 " outra vez.")
                      .arg(naoPagosNaComplementar.join(QStringLiteral("; ")));
    return partes.join(QLatin1Char('\r'));
}

QString ValoresPorEvento(const std::map<QString, Decimal>& valores, const std::map<QString, Decimal>& menos) {
    QStringList itens;
    for (const auto& [evento, bruto] : valores) {
        const auto m = menos.find(evento);
        const Decimal valor = m == menos.end() ? bruto : bruto - m->second;
        if (valor > Decimal::fromCents(0))
            itens << evento + QLatin1Char(' ') + numfmt::formatMask(valor, u"###,###,###,##0.00");
    }
    return itens.join(QStringLiteral("; "));
}

QStringList SustadosAdiante(const std::map<QString, QStringList>& sustados) {
    QStringList r;
    for (const auto& [chave, ids] : sustados)
        r << QStringLiteral("%1/%2 (%3)").arg(chave.mid(4), chave.left(4), procedimentos::ListaCodigos(ids, 20));
    return r;
}

QString MensagemSustadosAdiante(const QStringList& sustados) {
    return QStringLiteral("Atenção, servidores sustados nas folhas seguintes, sem nada pago, até que elas sejam"
                          " calculadas outra vez, para que nada se pague nem se desconte duas vezes: %1.")
        .arg(sustados.join(QStringLiteral("; ")));
}

QString MensagemPagosEmComplementar(const QStringList& entradas) {
    return QStringLiteral("Atenção, lançamentos desta folha que uma folha complementar dela também paga: %1. Se ela os"
                          " pagou no lugar desta, enquanto esta não foi trabalhada, exclua-os desta folha e calcule-a"
                          " outra vez, para que não se paguem duas vezes.")
        .arg(entradas.join(QStringLiteral("; ")));
}

QString MensagemDecimoNaoCalculado(const QStringList& servidores) {
    return QStringLiteral("Atenção, evento 200 (décimo terceiro) lançado sem valor, que esta folha não calcula, mantido"
                          " em 0,00: %1. A folha do mês da demissão, ou uma complementar dele, calcula o décimo terceiro"
                          " da rescisão; para pagar outro, informe o valor no lançamento.")
        .arg(procedimentos::ListaCodigos(servidores, 20));
}

QString MensagemDecimoAMaior(const QStringList& entradas) {
    return QStringLiteral("Atenção, décimo terceiro pago no ano acima do devido na rescisão, que esta folha não"
                          " desconta: %1. É devido pelo servidor: desconte-o com o evento 205 (débito; cadastre-o, se"
                          " não existir) numa folha complementar do mês que o comporte; esta folha o considera"
                          " descontado ao ser calculada outra vez.")
        .arg(procedimentos::ListaCodigos(entradas, 20));
}

QString MensagemRetidoAMaior(const QStringList& entradas) {
    return QStringLiteral("Atenção, INSS, RPPS e IRRF do décimo terceiro retidos no ano acima do devido na rescisão:"
                          " %1. São do servidor: devolva-os uma só vez, com um evento de crédito fora das bases do"
                          " INSS, do RPPS e do IRRF, numa folha complementar do mês, e compense-os nas guias. Este"
                          " aviso volta a cada cálculo da folha.")
        .arg(procedimentos::ListaCodigos(entradas, 20));
}

QString MensagemDecimoAMenor(const QStringList& entradas) {
    return QStringLiteral("Atenção, décimo terceiro da rescisão pago a menor por folha fechada do mês: %1. Para pagar a"
                          " diferença, lance nesta folha o evento 200 sem valor (Lançar Crédito) e calcule-a outra vez.")
        .arg(procedimentos::ListaCodigos(entradas, 20));
}

QString MensagemDecimoPagoAMaior(const QStringList& entradas) {
    return QStringLiteral("Atenção, décimo terceiro da rescisão pago a maior por folha fechada do mês: %1. Para descontar"
                          " a diferença, lance nesta folha o evento 200 sem valor (Lançar Crédito) e calcule-a outra vez.")
        .arg(procedimentos::ListaCodigos(entradas, 20));
}

QString MensagemDecimoNaoLancado(const QString& mes, const QStringList& servidores) {
    return QStringLiteral("Atenção, servidores demitidos em %1 sem o décimo terceiro da rescisão lançado em folha do"
                          " mês: %2. Para pagá-lo, lance o evento 200 sem valor (Lançar Crédito) nesta folha ou numa"
                          " complementar do mês e calcule-a outra vez.")
        .arg(mes, procedimentos::ListaCodigos(servidores, 20));
}

QString MensagemAutomaticosNaoCalculados(const QStringList& entradas) {
    return QStringLiteral("Atenção, eventos automáticos lançados que o cálculo não calcula para o servidor, mantidos em"
                          " 0,00: %1. Exclua-os; para pagar ou descontar um valor, lance um evento que não seja"
                          " automático.")
        .arg(procedimentos::ListaCodigos(entradas, 20));
}

QString MensagemParcelasNaoCobradas(const QString& mes, const QStringList& entradas) {
    return QStringLiteral("Atenção, parcelas que o pagamento da folha não comporta, não cobradas nesta folha: %1. %2 as"
                          " cobra, na mesma parcela.")
        .arg(procedimentos::ListaCodigos(entradas, 20),
             mes.isEmpty() ? QStringLiteral("A folha seguinte") : QStringLiteral("A folha %1").arg(mes));
}

QString MensagemDescontosNaoCobrados(const QStringList& entradas) {
    return QStringLiteral("Atenção, descontos que o pagamento da folha não comporta, não cobrados nesta folha: %1. Se"
                          " devidos, desconte-os uma só vez numa folha seguinte que os comporte; este aviso volta a cada"
                          " cálculo desta folha.")
        .arg(procedimentos::ListaCodigos(entradas, 20));
}

QString MensagemPensoesNaoCobradas(const QStringList& entradas) {
    return QStringLiteral("Atenção, pensão alimentícia que o pagamento da folha não comporta, não descontada nesta"
                          " folha: %1. O servidor a deve ao beneficiário: desconte-a uma só vez numa folha seguinte que"
                          " a comporte, para que o beneficiário a receba; este aviso volta a cada cálculo desta folha.")
        .arg(procedimentos::ListaCodigos(entradas, 20));
}

QString MensagemDescontosAgoraCobrados(const QStringList& entradas) {
    return QStringLiteral("Atenção, descontos que um cálculo anterior desta folha deixou de cobrar, por não os"
                          " comportar, agora cobrados nesta folha: %1. Se já os descontou noutra folha, como o aviso"
                          " de então pedia, exclua-os daquela ou desta e calcule-a outra vez, para que não se cobrem"
                          " duas vezes.")
        .arg(procedimentos::ListaCodigos(entradas, 20));
}

QString MensagemDescontosAgoraLevados(const QString& mes, const QStringList& entradas) {
    return QStringLiteral("Atenção, descontos que um cálculo anterior desta folha deixou de cobrar, por não os"
                          " comportar, e que agora %1 cobra, na mesma parcela: %2. Se já os descontou noutra folha,"
                          " como o aviso de então pedia, exclua-os daquela e calcule-a outra vez, para que não se"
                          " cobrem duas vezes.")
        .arg(mes.isEmpty() ? QStringLiteral("a folha seguinte") : QStringLiteral("a folha %1").arg(mes),
             procedimentos::ListaCodigos(entradas, 20));
}

QString MensagemNaoRetidos(const QStringList& servidores) {
    return QStringLiteral("Atenção, INSS, RPPS e IRRF que o pagamento da folha não comporta, não descontados: %1. São"
                          " devidos pelo servidor; na folha de um mês, uma folha complementar seguinte dele os desconta"
                          " do que pagar.")
        .arg(procedimentos::ListaCodigos(servidores, 20));
}

QString MensagemOrigemPosterior(const QString& origem, const QString& destino, const QString& anterior,
                                const QStringList& posteriores) {
    QString m = QStringLiteral("Atenção, procedimento cancelado! A Folha Informação %1 é posterior à folha %2; ")
                    .arg(origem, destino);
    const QString aPartir = anterior.isEmpty()
                                ? QStringLiteral("gere %1 a partir de uma folha anterior a ela").arg(destino)
                                : QStringLiteral("gere %1 a partir de %2").arg(destino, anterior);
    if (posteriores.isEmpty()) return m + aPartir + QStringLiteral(", para que as parcelas não sejam descontadas duas vezes.");
    return m + QStringLiteral("exclua antes %1 %2 e %3, cada mês a partir do anterior, para que as parcelas não sejam"
                              " descontadas duas vezes.")
                   .arg(posteriores.size() == 1 ? QStringLiteral("a folha") : QStringLiteral("as folhas"),
                        procedimentos::ListaDePeriodos(posteriores), aPartir);
}

QString MensagemFalha(const db::DbError& e, Etapa etapa) {
    const Recusa x = RecusaDoBanco(QString(), e);
    const QString inicio = etapa == Etapa::Geracao
                               ? QStringLiteral("Atenção, procedimento cancelado! Nada foi gravado.")
                               : QStringLiteral("Atenção, procedimento interrompido! Os servidores já calculados ficam gravados.");
    return inicio + QStringLiteral("\rMotivo: %1.\rDetalhe: %2").arg(x.motivo, x.detalhe);
}

QString MensagemFolhaEmUso(const QString& mes, const QString& ano) {
    return QStringLiteral("Atenção, a folha %1/%2 está sendo processada em outra estação. Tente novamente quando terminar.")
        .arg(mes, ano);
}
QString MensagemFolhaFechada() { return QStringLiteral("Atenção, procedimento cancelado, Folha Fechada!"); }
QString MensagemOrigemInexistente() {
    return QStringLiteral("Atenção, procedimento cancelado! Folha Informação não existe!");
}
QString MensagemDestinoExistente() { return QStringLiteral("Atenção, procedimento cancelado! Folha Atual já existe!"); }

QString MensagemForaDeOrdem(const QString& origem, const QString& destino, const QStringList& posteriores,
                            bool daOrigem) {
    // "MM/AAAA" orders as the periods do once the year comes first.
    auto chave = [](const QString& p) { return p.mid(3) + p.left(2); };
    QStringList antes, depois;
    for (const QString& p : posteriores) (chave(p) < chave(destino) ? antes : depois) << p;
    const auto lista = procedimentos::ListaDePeriodos;
    QString m = QStringLiteral("Atenção, procedimento cancelado! ");
    if (posteriores.size() == 1 && daOrigem)
        m += QStringLiteral("A folha %1 já foi gerada a partir de %2; ").arg(posteriores.front(), origem);
    else if (posteriores.size() == 1)
        m += QStringLiteral("A folha %1, posterior a %2, já foi gerada; ").arg(posteriores.front(), origem);
    else
        m += QStringLiteral("As folhas %1, posteriores a %2, já foram geradas; ").arg(lista(posteriores), origem);
    // The target follows the last payroll before it; the ones after it go first.
    const QString base = antes.isEmpty() ? origem : antes.back();
    if (depois.isEmpty())
        m += QStringLiteral("informe %1 como Mês/Ano Informação de %2 e gere a folha a partir dela")
                 .arg(base, destino);
    else
        m += QStringLiteral("exclua antes %1 %2 e gere os meses em ordem, cada um a partir do anterior (%3 a partir de %4)")
                 .arg(depois.size() == 1 ? QStringLiteral("a folha") : QStringLiteral("as folhas"), lista(depois),
                      destino, base);
    return m + QStringLiteral(", para que as parcelas não sejam descontadas duas vezes.");
}


PeriodoTravado LePeriodo(db::Connection& conexao, const QString& mes, const QString& ano) {
    db::Transaction t(conexao, {.readOnly = true});
    return lePeriodo(t, mes, ano, false);
}

std::optional<PeriodoTravado> TravaPeriodo(db::Transaction& trava, const QString& mes, const QString& ano) {
    try {
        return lePeriodo(trava, mes, ano, true);
    } catch (const db::DbError& e) {
        if (!bloqueio(e)) throw;
        return std::nullopt;
    }
}

RelatorioFolha ExecutaFolha(db::Connection& conexao, const OpcoesFolha& o) {
    RelatorioFolha r;
    // The period's row stays locked until the run ends: a second station's
    // run of the same period is refused at once instead of mixing with this one.
    db::Transaction trava(conexao, {.wait = false});
    const std::optional<PeriodoTravado> periodo = TravaPeriodo(trava, o.competencia.mes(), o.competencia.ano());
    if (!periodo) {
        r.desfecho = Desfecho::EmUso;
        r.mensagem = MensagemFolhaEmUso(o.competencia.mes(), o.competencia.ano());
        return r;
    }
    const bool existe = periodo->existe;
    const QString& situacao = periodo->situacao;
    const QString& mesSefip = periodo->mesSefip;
    const QString& anoSefip = periodo->anoSefip;
    const QString& mesInformacao = periodo->mesInformacao;
    const QString& anoInformacao = periodo->anoInformacao;
    if (!existe || situacao != QStringView(regras::kSituacaoAberta)) {
        r.desfecho = Desfecho::Fechada;
        r.mensagem = MensagemFolhaFechada();
        return r;
    }

    // Dated from the row just locked: the SEFIP competence cannot change under the run.
    const regras::Competencia competencia(o.competencia.mes(), o.competencia.ano(), mesSefip, anoSefip);
    const std::optional<Periodo> periodoCalculo = Periodo::De(competencia, anoInformacao, o.mesComercial, o.codigoCliente);
    if (!periodoCalculo) {
        r.desfecho = Desfecho::SemCompetenciaSefip;
        r.mensagem = regras::MensagemCompetenciaSefip();
        return r;
    }
    const Periodo& p = *periodoCalculo;

    try {
        QHash<QString, QString> aguardamDaGeracao;
        if (o.tipo != Processamento::Atualizar) {
            try {
                gera(conexao, o, p, mesInformacao, anoInformacao, r, aguardamDaGeracao);
            } catch (const db::DbError& e) {
                r.desfecho = Desfecho::Falha;
                r.mensagem = MensagemFalha(e, Etapa::Geracao);
            }
            if (r.desfecho != Desfecho::Concluido) return r;
        }
        try {
            QSet<QString> calculados, rescindidos;
            calcula(conexao, o, p, r, nullptr, &calculados, &rescindidos, &aguardamDaGeracao);
            if (r.desfecho == Desfecho::Concluido) complementaresSeguintes(conexao, o, p, calculados, r);
            if (r.desfecho == Desfecho::Concluido) decimoSeguinte(conexao, o, p, rescindidos, r);
        } catch (const db::DbError& e) {
            // What no single employee caused: the shared reads, the connection.
            r.desfecho = Desfecho::Falha;
            r.mensagem = MensagemFalha(e, Etapa::Calculo);
        }
    } catch (const Interrompido&) {
        r.desfecho = Desfecho::Interrompido;
    }
    trava.rollback();
    return r;
}

}  // namespace folha
