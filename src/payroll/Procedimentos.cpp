/*
 * Carries out the payroll office's bulk procedures: posting an event to a set of employees,
 * deleting a payroll or one of its events, adjusting salary references and resetting event
 * priorities. The procedures on a period first hold its row in one transaction, refuse it when it
 * is in use or not open, and do the work in a second transaction while the first stays held. A
 * writing procedure commits once at its end, so a failure on the way leaves nothing behind, and
 * its result is then rebuilt empty with just the outcome and the message. Companion functions turn
 * a result into the clerk's text, its lines parted by carriage returns.
 */
#include "payroll/Procedimentos.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <stdexcept>

#include "core/schema/SchemaUpdate.h"
#include "payroll/AnoDoDecimo.h"
#include "payroll/ComplementarDoMes.h"
#include "payroll/FolhasDeOutroModo.h"
#include "payroll/LeituraFolha.h"
#include "payroll/PeriodoTravado.h"
#include "payroll/RelatorioFolha.h"
#include "platform/db/Database.h"
#include "rules/Periodos.h"

namespace procedimentos {

namespace {

// As a base event code it marks an unused slot; as a career plan it means all the plans, which is
// also what a blank plan becomes.
const QString kZero = QStringLiteral("0");

// The period row held for the whole procedure, so that a run of the same
// period cannot start meanwhile and a running one refuses the procedure.
struct Trava {
    // Never committed here: it lives as long as the object, and the period stays held for that
    // time. The procedures do their writing in a transaction of their own.
    db::Transaction transacao;
    std::optional<folha::PeriodoTravado> periodo;
    // A row already held elsewhere is not waited for. The callers read an empty `periodo` as "in
    // use", so it must be tested before it is dereferenced.
    Trava(db::Connection& c, const QString& mes, const QString& ano) : transacao(c, {.wait = false}) {
        periodo = folha::TravaPeriodo(transacao, mes, ano);
    }
};

// A period that does not exist is not open either, so the procedures refuse it with the same
// message as a closed one.
bool aberto(const folha::PeriodoTravado& p) {
    return p.existe && p.situacao == QStringView(regras::kSituacaoAberta);
}

// An empty `quem` leaves its line out, for failures that belong to no one employee, class or
// event.
QString nadaGravado(const QString& quem, const QString& motivo) {
    QString s = QStringLiteral("Atenção, procedimento cancelado! Nada foi gravado.");
    if (!quem.isEmpty()) s += QLatin1Char('\r') + quem;
    return s + QStringLiteral("\rMotivo: ") + motivo;
}

// For a lock met on the rows while the work runs. A period row that could not be held at the start
// has a message of its own, which names the payroll.
QString emUso() {
    return QStringLiteral("Atenção, procedimento cancelado! Há registros em uso em outra estação; nada foi gravado."
                          " Tente novamente em instantes.");
}

// What a typed percentage makes of a stored amount, when an amount column
// (NUMERIC(15,2)) holds it; nullopt past that, however far: the run then
// stops with nothing written, instead of storing it or overflowing.
std::optional<Decimal> valorQueCabe(const std::function<Decimal()>& conta) {
    // The calculation runs inside the try because the multiplication itself may overflow before
    // there is a value to compare. Thirteen digits fit before the point: 9999999999999.99 passes
    // and 10000000000000.00 does not. The test is made on the value at two decimals, yet the value
    // is returned as calculated.
    try {
        const Decimal v = conta();
        if (v.rescaled(2).abs() < Decimal::fromInt(10000000000000LL)) return v;
    } catch (const std::overflow_error&) {
    }
    // Reached both by a value that is too large and by one that could not be calculated at all;
    // the callers treat the two alike.
    return std::nullopt;
}

QString valorGrandeDemais() {
    return QStringLiteral("o valor calculado passa do maior valor aceito, 9.999.999.999.999,99; confira o percentual.");
}

// Gives the title, how many codes there are and then the codes, so the clerk can check the list
// against the count.
QString linhaCodigos(const QString& titulo, const QStringList& codigos) {
    return QStringLiteral("%1: %2 (%3).").arg(titulo).arg(codigos.size()).arg(ListaCodigos(codigos));
}

// Whether the user may touch employees of the centre.
class CentrosDoUsuario {
public:
    // Read once, so the test for each employee is a lookup and not a query. A user with no centre
    // registered has none released, and the procedures then list the employees as outside his
    // centres.
    CentrosDoUsuario(db::Transaction& t, const QString& usuario) {
        db::Statement s(t, QStringLiteral("SELECT IDCENTRO FROM USUARIOS_CENTROS WHERE IDUSUARIO = ?"));
        s.bind(1, usuario);
        s.execute();
        while (s.next()) centros_.insert(s.text(1));
    }
    bool libera(const QString& centro) const { return centros_.contains(centro); }

private:
    QSet<QString> centros_;
};

}  // namespace

// ---------------------------------------------------------------- common

QString MensagemPeriodoFechado(const QString& mes, const QString& ano) {
    return QStringLiteral("Atenção, procedimento cancelado! Folha %1/%2 fechada.").arg(mes, ano);
}

// ---------------------------------------------------------------- posting an event

Decimal ValorPercentual(const Decimal& soma, const Decimal& percentual) {
    // Multiplies before dividing, so there is one rounding, to two decimals, at the end: 1234.56
    // at 7.5 gives 9259.20, then 92.592, stored as 92.59.
    return (soma * percentual).dividedBy(Decimal::fromInt(100), 2);
}

namespace {

// The centre is the one the employee has in the target month's MENSAL row, and it is what the
// user's centres are tested against.
struct DoConjunto {
    QString id, centro;
};

// The employees of the target period the set names, by registration number.
std::vector<DoConjunto> leConjunto(db::Transaction& t, const Lancamento& l, const ConjuntoServidores& conjunto) {
    // The set comes either from a filter or from a range of IDLOCACAO with both ends included. It
    // is read whole before anything is posted, which gives the total for the progress and keeps
    // the reading apart from the writing.
    std::vector<DoConjunto> conjuntoLido;
    QString sql;
    if (conjunto.filtro)
        sql = QStringLiteral("SELECT A.IDSERVIDOR, A.IDCENTRO FROM MENSAL A LEFT JOIN SERVIDORES B ON"
                             " A.IDSERVIDOR = B.IDSERVIDOR WHERE A.MES = :MES AND A.ANO = :ANO AND ") +
              filtro::condicao(filtro::Partida::Mensal, {{}, QStringLiteral("A"), QStringLiteral("B")}) +
              QStringLiteral(" ORDER BY A.IDSERVIDOR");
    else
        sql = QStringLiteral("SELECT A.IDSERVIDOR, A.IDCENTRO FROM MENSAL A WHERE A.MES = :MES AND A.ANO = :ANO"
                             " AND A.IDLOCACAO >= :LOCA1 AND A.IDLOCACAO <= :LOCA2 ORDER BY A.IDSERVIDOR");
    db::Statement s(t, sql);
    s.bind(QStringLiteral("MES"), l.mes);
    s.bind(QStringLiteral("ANO"), l.ano);
    // Must follow the same choice that built the SQL above: the filter's markers exist in one text
    // and LOCA1 and LOCA2 in the other.
    if (conjunto.filtro) {
        filtro::vincula(s, *conjunto.filtro);
    } else {
        s.bind(QStringLiteral("LOCA1"), conjunto.locacaoInicial);
        s.bind(QStringLiteral("LOCA2"), conjunto.locacaoFinal);
    }
    s.execute();
    while (s.next()) conjuntoLido.push_back({s.text(1), s.text(2)});
    return conjuntoLido;
}

// One posting to each employee of the set, its statements prepared once.
class Postagem {
public:
    // Only Lancado means a row was written. JaTinha, SemBase and Nada leave the employee as he was
    // and the run goes on; GrandeDemais stops the run for everyone.
    enum class Fim { Lancado, JaTinha, SemBase, Nada, GrandeDemais };

    Postagem(db::Transaction& t, const Lancamento& l, const std::optional<QDate>& data);
    Fim lanca(const QString& id);

private:
    void insere(const QString& id, const Decimal& valor, const Decimal& base, const QString& referencia);

    // References, not copies: the posting and the date must outlive this object. LancaEvento
    // declares the date before it and holds the posting throughout.
    const Lancamento& l_;
    const std::optional<QDate>& data_;
    db::Statement existe_, soma_, insere_;
};

// Binds here what is the same for everyone, so that `lanca` only has to set the employee in the
// first two statements. The base is summed in mesBase/anoBase, which may be another month than the
// one posted to. The INSERT has 11 columns, or 23 with the defaults, and `insere` must bind them
// in this same order.
Postagem::Postagem(db::Transaction& t, const Lancamento& l, const std::optional<QDate>& data)
    : l_(l), data_(data),
      existe_(t, QStringLiteral(
          "SELECT COUNT(*) FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ? AND IDEVENTO = ?")),
      soma_(t, QStringLiteral(
          "SELECT SUM(N_VALOR) FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?"
          " AND IDEVENTO IN (?, ?, ?, ?, ?)")),
      // Without the defaults a row holds only what the posting names.
      insere_(t, QStringLiteral("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, AUTOMATICA, TIPO,"
                                " REFERENCIA, N_VALOR, N_BASE, I_PRAZO, I_PRAZOT") +
                     (l.padroes
                          ? QStringLiteral(", N_BASEESPECIAL, N_BASEFIXA, N_DESCONTO, N_PERCENTUAL, N_SALDO, D_DATA,"
                                           " I_ANOS, I_DIAS, I_DEP_IN, I_DEP_RP, I_DEP_IR, N_VALORPATRONAL) VALUES (?,"
                                           " ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                          : QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))) {
    existe_.bind(2, l.mes);
    existe_.bind(3, l.ano);
    existe_.bind(4, l.evento);
    soma_.bind(2, l.mesBase);
    soma_.bind(3, l.anoBase);
    // A code in two slots counts its row once; an unused slot matches nothing.
    QStringList bases;
    for (const QString& b : l.bases)
        if (!b.isEmpty() && b != kZero && !bases.contains(b)) bases << b;
    // The IN list has five fixed places. Bases 010, 0, 010 and 020 become 010, 020 and three
    // nulls, and a comparison with null is never true in SQL.
    for (int i = 0; i < 5; ++i) soma_.bind(4 + i, i < bases.size() ? db::Value(bases[i]) : db::Value());
}

// A fixed amount, when given, wins over the percentage. The amount is settled before the event is
// looked for, so an employee who has the event but no base is reported as without base, not as
// already having it.
Postagem::Fim Postagem::lanca(const QString& id) {
    const Lancamento& l = l_;
    Decimal valor, base = Decimal::fromCents(0);
    QString referencia;
    // With neither amount above 0 the run goes through everyone and posts nothing.
    if (l.valor) {
        if (*l.valor <= Decimal::fromCents(0)) return Fim::Nada;
        valor = *l.valor;
    } else if (l.percentual <= Decimal::fromCents(0)) {
        return Fim::Nada;
    } else {
        soma_.bind(1, id);
        soma_.execute();
        const Decimal total = soma_.next() ? soma_.decimal(1) : Decimal::fromCents(0);
        // A sum of zero or below is no base: the percentage would give nothing to post, or a
        // negative amount.
        if (total <= Decimal::fromCents(0)) return Fim::SemBase;
        base = total.rescaled(2);
        // The percentage is taken on the total as read, and the total at two decimals is what the
        // row shows as its base: 2000.00 at 8 posts 160.00 with base 2000.00.
        const std::optional<Decimal> calculado = valorQueCabe([&] { return ValorPercentual(total, l.percentual); });
        if (!calculado) return Fim::GrandeDemais;
        valor = *calculado;
        // Only a percentage posting carries the reference text; a fixed amount leaves it blank.
        referencia = l.referencia;
    }
    existe_.bind(1, id);
    existe_.execute();
    // Looked for in the month posted to, whatever month the base came from. This is what keeps a
    // second run of the same posting from doubling it: those who got it the first time are listed
    // as already having it.
    if (existe_.next() && existe_.integer(1) > 0) return Fim::JaTinha;
    insere(id, valor, base, referencia);
    return Fim::Lancado;
}

// The running index makes the order of these lines the order of the columns in the constructor's
// INSERT. A column added there needs its bind at the same place here, and one more marker in the
// VALUES.
void Postagem::insere(const QString& id, const Decimal& valor, const Decimal& base, const QString& referencia) {
    const Lancamento& l = l_;
    int i = 0;
    insere_.bind(++i, id);
    insere_.bind(++i, l.mes);
    insere_.bind(++i, l.ano);
    insere_.bind(++i, l.evento);
    insere_.bind(++i, l.automatica);
    insere_.bind(++i, l.tipo);
    insere_.bind(++i, referencia);
    insere_.bind(++i, valor.rescaled(2));
    // A value posting names no base; with the defaults it is 0.
    insere_.bind(++i, l.valor && !l.padroes ? db::Value() : db::Value(base));
    insere_.bind(++i, qint64(l.prazo));
    insere_.bind(++i, qint64(l.prazoTotal));
    // The twelve default columns: five amounts from N_BASEESPECIAL to N_SALDO, the date, five
    // integers from I_ANOS to I_DEP_IR, and N_VALORPATRONAL.
    if (l.padroes) {
        for (int k = 0; k < 5; ++k) insere_.bind(++i, Decimal::fromCents(0));
        // Dereferenced without a test because LancaEvento has already returned when the defaults
        // are wanted and there is no date.
        insere_.bind(++i, *data_);
        for (int k = 0; k < 5; ++k) insere_.bind(++i, qint64(0));
        insere_.bind(++i, Decimal::fromCents(0));
    }
    insere_.execute();
}

}  // namespace

// Posts to the whole set in one transaction. An employee who cannot receive the event is listed
// and skipped, and the others still get it; a database error or an amount too large undoes the
// postings of everyone. `progresso` may be empty.
ResultadoLancamento LancaEvento(db::Connection& conexao, const Lancamento& l, const ConjuntoServidores& conjunto,
                                const std::function<void(int, int)>& progresso) {
    ResultadoLancamento r;
    // Declared outside the try block, so it is destroyed after the work transaction: the period is
    // still held when the postings are committed.
    Trava trava(conexao, l.mes, l.ano);
    if (!trava.periodo) {
        r.desfecho = Desfecho::EmUso;
        r.mensagem = folha::MensagemFolhaEmUso(l.mes, l.ano);
        return r;
    }
    if (!aberto(*trava.periodo)) {
        r.desfecho = Desfecho::Fechada;
        r.mensagem = MensagemPeriodoFechado(l.mes, l.ano);
        return r;
    }
    // The date is looked up only when the default columns are to be filled, so a posting without
    // them does not depend on the SEFIP competence being there.
    std::optional<QDate> data;
    if (l.padroes) {
        data = regras::DataDoLancamento(conexao, l.mes, l.ano);
        if (!data) {
            r.desfecho = Desfecho::SemCompetenciaSefip;
            r.mensagem = regras::MensagemCompetenciaSefip();
            return r;
        }
    }

    // Kept outside the try block so that the handler can name the employee being posted when the
    // error came.
    QString atual;
    try {
        db::Transaction t(conexao);
        CentrosDoUsuario centros(t, l.usuario);
        const std::vector<DoConjunto> conjuntoLido = leConjunto(t, l, conjunto);
        r.servidores = int(conjuntoLido.size());
        Postagem postagem(t, l, data);
        int feito = 0;
        for (const DoConjunto& sv : conjuntoLido) {
            atual = sv.id;
            // Reports those already dealt with, before starting on this one: for three employees
            // it gives 0, 1 and 2 of 3, and the call after the loop gives 3 of 3.
            if (progresso) progresso(feito, r.servidores);
            ++feito;
            if (!centros.libera(sv.centro)) {
                r.foraDosCentros << sv.id;
                continue;
            }
            switch (postagem.lanca(sv.id)) {
            case Postagem::Fim::Lancado: ++r.lancados; break;
            case Postagem::Fim::JaTinha: r.jaTinham << sv.id; break;
            case Postagem::Fim::SemBase: r.semBase << sv.id; break;
            case Postagem::Fim::Nada: break;
            case Postagem::Fim::GrandeDemais:
                // The counts gathered so far describe postings that will not be kept, since this
                // returns before the commit; they are cleared so the result cannot report them.
                r = ResultadoLancamento{};
                r.desfecho = Desfecho::Falha;
                r.mensagem = nadaGravado(QStringLiteral("Servidor: ") + sv.id, valorGrandeDemais());
                return r;
            }
        }
        if (progresso) progresso(r.servidores, r.servidores);
        t.commit();
    } catch (const db::DbError& e) {
        // As above, the counts go with the undone postings. A lock held by another station is told
        // apart from other errors because the clerk only has to try again.
        r = ResultadoLancamento{};
        r.desfecho = folha::RegistroEmUso(e) ? Desfecho::Bloqueado : Desfecho::Falha;
        r.mensagem = folha::RegistroEmUso(e) ? emUso() : nadaGravado(QStringLiteral("Servidor: ") + atual, e.message());
    }
    return r;
}

// The success line is left out when there were refusals, but the count of postings is given either
// way, followed by a line for each kind of refusal that occurred.
QString MensagemLancamento(const ResultadoLancamento& r) {
    if (r.desfecho != Desfecho::Concluido) return r.mensagem;
    QStringList partes;
    if (!r.recusas()) partes << QStringLiteral("Atenção, procedimento concluido com sucesso.");
    partes << QStringLiteral("Lançamentos incluídos: %1 de %2 servidores.").arg(r.lancados).arg(r.servidores);
    if (!r.jaTinham.isEmpty()) partes << linhaCodigos(QStringLiteral("Servidores que já tinham o evento, não lançados"), r.jaTinham);
    if (!r.semBase.isEmpty()) partes << linhaCodigos(QStringLiteral("Servidores sem base de cálculo, não lançados"), r.semBase);
    if (!r.foraDosCentros.isEmpty())
        partes << linhaCodigos(QStringLiteral("Servidores de centros de custo não liberados ao usuário"), r.foraDosCentros);
    return partes.join(QLatin1Char('\r'));
}

// ---------------------------------------------------------------- deleting a payroll

namespace {

QString nomeDaFolha(const QString& mes, const QString& ano) { return mes + QLatin1Char('/') + ano; }

// The later monthly payrolls generated from a monthly one that still have
// employees, in order. Each carried this one's instalments one step on; this
// one deleted could not be generated again while they stand, since the
// generation refuses a source with a later month already generated, and a
// closed one cannot be deleted: the month would be lost for good.
QStringList folhasGeradasDela(db::Transaction& t, const QString& mes, const QString& ano) {
    QStringList geradas;
    // Only a monthly payroll is looked at as a source here; for a period above the monthly ones
    // the list is empty and does not stop the deletion.
    if (regras::PeriodoAcimaDoMensal(mes)) return geradas;
    // MES_INFORMACAO and ANO_INFORMACAO name the source a period was generated from. Later means a
    // greater year, or the same year and a greater month: for 12/2019, 01/2020 counts and 11/2019
    // does not. A period row with no employee left in MENSAL does not count, so deleting the later
    // payrolls first clears the way.
    db::Statement s(t, QStringLiteral(
        "SELECT P.MES, P.ANO FROM PARAMETROS P WHERE P.MES_INFORMACAO = :MES AND P.ANO_INFORMACAO = :ANO"
        " AND P.MES BETWEEN '01' AND '12' AND (P.ANO > :ANO OR (P.ANO = :ANO AND P.MES > :MES))"
        " AND EXISTS (SELECT 1 FROM MENSAL M WHERE M.MES = P.MES AND M.ANO = P.ANO) ORDER BY P.ANO, P.MES"));
    s.bind(QStringLiteral("MES"), mes);
    s.bind(QStringLiteral("ANO"), ano);
    s.execute();
    while (s.next()) geradas << nomeDaFolha(s.text(1), s.text(2));
    return geradas;
}

}  // namespace

// The article, the verbs and the noun all follow the number of payrolls, so the sentence is put
// together from parts. The payroll being deleted stands twice in the text and one argument fills
// both places.
QString MensagemFolhaGeradaDela(const QString& folha, const QStringList& geradas) {
    const bool uma = geradas.size() == 1;
    const QString lista = ListaDePeriodos(geradas);
    const QString quais = uma ? QStringLiteral("a folha %1").arg(lista) : QStringLiteral("as folhas %1").arg(lista);
    return QStringLiteral("Atenção, procedimento cancelado! %1 a partir de %2 e ainda %3 servidores; exclua antes %4,"
                          " para que %2 possa ser gerada novamente. Nada foi excluído.")
        .arg(uma ? QStringLiteral("A folha %1 foi gerada").arg(lista) : QStringLiteral("As folhas %1 foram geradas").arg(lista),
             folha, uma ? QStringLiteral("tem") : QStringLiteral("têm"), quais);
}

namespace {

// A complementary payroll being deleted no longer pays or charges anything
// in its SEFIP month's place: the later months that left it to it are held,
// for each employee it paid, as its run would hold them. Who it paid is read
// before its rows go; the months after, once they are gone.
class SeguintesDaExclusao {
public:
    // The calls have a fixed order: build it before the payroll's rows are deleted, `depois` after
    // they are gone but before the commit, `sustados` after the commit. For a payroll that is not
    // complementary `seguintes_` stays null and the other two do nothing.
    SeguintesDaExclusao(db::Transaction& t, const folha::Periodo& deletada, const QStringList& eventosSistema,
                        bool mesComercial) {
        if (!deletada.complementar()) return;
        seguintes_ = folha::SeguintesDaComplementar(t, deletada.competencia.mesSefip(), deletada.competencia.anoSefip(),
                                                    eventosSistema, mesComercial);
        // With nothing to follow there is no need to know who was paid, and the employee list
        // stays empty.
        if (!seguintes_) return;
        db::Statement s(t, QStringLiteral("SELECT IDSERVIDOR FROM MENSAL WHERE MES = ? AND ANO = ? ORDER BY IDSERVIDOR"));
        s.bind(1, deletada.competencia.mes());
        s.bind(2, deletada.competencia.ano());
        s.execute();
        while (s.next()) quem_ << s.text(1);
    }
    void depois(db::Transaction& t) {
        if (seguintes_)
            for (const QString& id : quem_) seguintes_->depois(t, id);
    }
    // Once committed: the months held, "06/2019 (00000005)".
    QStringList sustados() {
        // Confirms each employee before the result is read, so it belongs after the commit: what
        // it confirms must already stand in the database.
        if (!seguintes_) return {};
        for (const QString& id : quem_) seguintes_->confirma(id);
        return folha::SustadosAdiante(seguintes_->resultado().sustados);
    }

private:
    std::unique_ptr<folha::RepoeDeixados> seguintes_;
    QStringList quem_;
};

// Whether the payroll paid a thirteenth the thirteenth's payroll of its year
// took off: a December rescission's, or an advance its 205 takes back.
bool pagouDecimo(db::Transaction& t, const QString& mes, const QString& ano) {
    // The thirteenth's own payroll is left out: the question is what other payrolls paid ahead of
    // it. It must be asked before the postings are deleted, since it is answered from them.
    if (mes == QLatin1String("13")) return false;
    db::Statement d(t, QStringLiteral("SELECT FIRST 1 1 FROM FINANCEIRO F WHERE F.MES = ? AND F.ANO = ? AND") +
                           folha::anodecimo::PagaODecimo() + QStringLiteral(" AND F.N_VALOR <> 0"));
    d.bind(1, mes);
    d.bind(2, ano);
    d.execute();
    const bool pagou = d.next();
    while (d.next()) {}
    return pagou;
}

// The open thirteenth's payrolls of the month's year that took it off: "13/2019".
QStringList decimosQueDescontavam(db::Transaction& t, const QString& mes, const QString& ano) {
    // Only open payrolls that still have employees are listed, because the clerk is going to be
    // asked to calculate them again. The condition text expects the alias X, and its markers are
    // filled by VinculaDesde, so the two must be kept together.
    db::Statement d(t, QStringLiteral(
        "SELECT X.MES, X.ANO FROM PARAMETROS X WHERE") + folha::anodecimo::DecimoDoAnoDesde() + QStringLiteral(
        " AND X.SITUACAO = 'ABERTA' AND EXISTS (SELECT 1 FROM MENSAL M WHERE M.MES = X.MES AND M.ANO = X.ANO)"
        " ORDER BY X.ANO"));
    folha::anodecimo::VinculaDesde(d, mes, ano);
    d.execute();
    QStringList r;
    while (d.next()) r << nomeDaFolha(d.text(1), d.text(2));
    return r;
}

}  // namespace

// Checks everything that can refuse the deletion before touching a row. Then it reads what depends
// on the rows about to go, deletes them with the generation's records, holds the later months,
// lists the payrolls to calculate again, and commits.
ResultadoExclusaoFolha ExcluiFolha(db::Connection& conexao, const QString& mes, const QString& ano,
                                   const QStringList& eventosSistema, bool mesComercial, int esperaSegundos) {
    ResultadoExclusaoFolha r;
    // What a generation recorded, and the later months it holds, live in
    // what the update adds.
    if (schema::lacksLastSteps(conexao)) {
        r.desfecho = Desfecho::BancoDesatualizado;
        r.mensagem = schema::outdatedDatabaseMessage();
        return r;
    }
    Trava trava(conexao, mes, ano);
    if (!trava.periodo) {
        r.desfecho = Desfecho::EmUso;
        r.mensagem = folha::MensagemFolhaEmUso(mes, ano);
        return r;
    }
    // A closed payroll has been paid and declared: it stays, as the postings leave it.
    if (!aberto(*trava.periodo)) {
        r.desfecho = Desfecho::Fechada;
        r.mensagem = MensagemPeriodoFechado(mes, ano);
        return r;
    }
    try {
        // Unlike the period row, the rows here are waited for, at least one second: a wait of zero
        // or below becomes 1.
        db::Transaction t(conexao, {.wait = true, .lockTimeoutSeconds = std::max(1, esperaSegundos)});
        const QStringList geradas = folhasGeradasDela(t, mes, ano);
        if (!geradas.isEmpty()) {
            r.desfecho = Desfecho::FolhaGeradaDela;
            r.mensagem = MensagemFolhaGeradaDela(nomeDaFolha(mes, ano), geradas);
            return r;
        }
        folha::Periodo deletada;
        // Built with the SEFIP month and year of the held period row, which tie a complementary
        // payroll to the month it belongs to.
        deletada.competencia = regras::Competencia(mes, ano, trava.periodo->mesSefip, trava.periodo->anoSefip);
        // This and the thirteenth's question below must come before the deletion loop; afterwards
        // there would be no rows to tell who was paid or what.
        SeguintesDaExclusao seguintes(t, deletada, eventosSistema, mesComercial);
        const bool decimo = pagouDecimo(t, mes, ano);
        // Runs the same DELETE on both tables, each count going through the pointer to its own
        // field: the postings to `lancamentos`, the employees' rows to `periodos`.
        for (auto [tabela, conta] : {std::pair{"FINANCEIRO", &r.lancamentos}, {"MENSAL", &r.periodos}}) {
            db::Statement s(t, QStringLiteral("DELETE FROM %1 WHERE MES = ? AND ANO = ?").arg(QLatin1String(tabela)));
            s.bind(1, mes);
            s.bind(2, ano);
            s.execute();
            *conta = s.affected();
        }
        // What its generation did is gone with it, and so is what a month
        // generated from it recorded of it (one whose own period row names
        // another source since): there is nothing left there to follow.
        db::Statement registro(t, QStringLiteral("DELETE FROM LANCAMENTOS_DEIXADOS WHERE (MES = :MES AND ANO = :ANO)"
                                                 " OR (MES_INFORMACAO = :MES AND ANO_INFORMACAO = :ANO)"));
        registro.bind(QStringLiteral("MES"), mes);
        registro.bind(QStringLiteral("ANO"), ano);
        registro.execute();
        // Inside the same transaction as the deletion, so the later months are held if and only if
        // the payroll really goes.
        seguintes.depois(t);
        // The month's payrolls after it took off what it withheld.
        for (const auto& [m, a] : folha::ComplementaresSeguintes(t, deletada))
            r.complementaresACalcular << nomeDaFolha(m, a);
        // A complementary payroll answers for its SEFIP month and a monthly one for itself. One
        // declared in 06/2019 is reported under 06/2019, and the thirteenth is looked for from
        // that month too.
        const QString mesSefip = deletada.complementar() ? trava.periodo->mesSefip : mes;
        const QString anoSefip = deletada.complementar() ? trava.periodo->anoSefip : ano;
        r.mesDasComplementares = nomeDaFolha(mesSefip, anoSefip);
        if (decimo) r.decimosACalcular = decimosQueDescontavam(t, mesSefip, anoSefip);
        t.commit();
        // Taken after the commit, as the confirmation in `sustados` requires.
        r.sustadosAdiante = seguintes.sustados();
    } catch (const db::DbError& e) {
        r = ResultadoExclusaoFolha{};
        r.desfecho = folha::RegistroEmUso(e) ? Desfecho::Bloqueado : Desfecho::Falha;
        r.mensagem = folha::RegistroEmUso(e) ? emUso() : nadaGravado({}, e.message());
    }
    return r;
}

// The last lines appear only when there is something left for the clerk to do: complementary
// payrolls or a thirteenth to calculate again, or later months held.
QString MensagemExclusaoFolha(const ResultadoExclusaoFolha& r) {
    if (r.desfecho != Desfecho::Concluido) return r.mensagem;
    QString m = QStringLiteral("Atenção, procedimento concluido com sucesso.\rLançamentos excluídos: %1.\r"
                               "Servidores excluídos da folha: %2.")
                    .arg(r.lancamentos)
                    .arg(r.periodos);
    if (!r.complementaresACalcular.isEmpty())
        m += QStringLiteral("\rFolhas complementares de %1 que descontavam o que esta folha reteve: %2. Calcule-as"
                            " outra vez, na ordem das folhas, para que o mês retenha o INSS e o IRRF uma só vez.")
                 .arg(r.mesDasComplementares, r.complementaresACalcular.join(QStringLiteral(", ")));
    if (!r.decimosACalcular.isEmpty())
        m += QStringLiteral("\rFolha do décimo terceiro %1, que descontava o décimo terceiro que esta folha pagou:"
                            " calcule-a outra vez, para que ele seja pago uma só vez.")
                 .arg(r.decimosACalcular.join(QStringLiteral(", ")));
    if (!r.sustadosAdiante.isEmpty()) m += QLatin1Char('\r') + folha::MensagemSustadosAdiante(r.sustadosAdiante);
    return m;
}

// ---------------------------------------------------------------- deleting an event

ResultadoExclusaoEvento ExcluiEvento(db::Connection& conexao, const QString& mes, const QString& ano,
                                     const QString& evento, const QString& lancaSalario, const QString& usuario,
                                     int esperaSegundos) {
    // Deletes one event from an open payroll, for the employees the user may touch. Those outside
    // his centres keep their posting and are listed, without stopping the rest.
    ResultadoExclusaoEvento r;
    Trava trava(conexao, mes, ano);
    if (!trava.periodo) {
        r.desfecho = Desfecho::EmUso;
        r.mensagem = folha::MensagemFolhaEmUso(mes, ano);
        return r;
    }
    if (!aberto(*trava.periodo)) {
        r.desfecho = Desfecho::Fechada;
        r.mensagem = MensagemPeriodoFechado(mes, ano);
        return r;
    }
    try {
        db::Transaction t(conexao, {.wait = true, .lockTimeoutSeconds = std::max(1, esperaSegundos)});
        CentrosDoUsuario centros(t, usuario);
        // With 'T' the salary test is off. With another value the employee's LANCA_SALARIO must
        // equal it, which also leaves out postings with no MENSAL row, since null equals nothing.
        // The second column tells whether that row was found.
        db::Statement s(t, QStringLiteral(
            "SELECT A.IDSERVIDOR, B.IDSERVIDOR, B.IDCENTRO FROM FINANCEIRO A LEFT JOIN MENSAL B ON"
            " A.IDSERVIDOR = B.IDSERVIDOR AND A.MES = B.MES AND A.ANO = B.ANO WHERE A.MES = :MES AND A.ANO = :ANO"
            " AND A.IDEVENTO = :EVENTO AND ( :LANCASALARIO = 'T' OR B.LANCA_SALARIO = :LANCASALARIO )"
            " ORDER BY A.IDSERVIDOR"));
        s.bind(QStringLiteral("MES"), mes);
        s.bind(QStringLiteral("ANO"), ano);
        s.bind(QStringLiteral("EVENTO"), evento);
        s.bind(QStringLiteral("LANCASALARIO"), lancaSalario);
        s.execute();
        // The employees are gathered first and deleted afterwards, so the query over FINANCEIRO is
        // finished before its rows begin to go.
        QStringList apagar;
        while (s.next()) {
            // A posting with no MENSAL row has no centre to test, so it goes to the deletion list;
            // the centre test applies only where the row exists.
            const bool temPeriodo = !s.isNull(2);
            if (temPeriodo && !centros.libera(s.text(3)))
                r.foraDosCentros << s.text(1);
            else
                apagar << s.text(1);
        }
        db::Statement d(t, QStringLiteral("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ? AND IDEVENTO = ?"));
        d.bind(2, mes);
        d.bind(3, ano);
        d.bind(4, evento);
        for (const QString& id : apagar) {
            d.bind(1, id);
            d.execute();
            // Adds the rows actually deleted, not the employees: if one held the event in two
            // rows, his first pass removes both and the second adds 0.
            r.excluidos += d.affected();
        }
        t.commit();
    } catch (const db::DbError& e) {
        r = ResultadoExclusaoEvento{};
        r.desfecho = folha::RegistroEmUso(e) ? Desfecho::Bloqueado : Desfecho::Falha;
        r.mensagem = folha::RegistroEmUso(e) ? emUso() : nadaGravado({}, e.message());
    }
    return r;
}

// The success line is given only when nobody was left out; the count of deleted postings is given
// in both cases.
QString MensagemExclusaoEvento(const ResultadoExclusaoEvento& r) {
    if (r.desfecho != Desfecho::Concluido) return r.mensagem;
    QStringList partes;
    if (r.foraDosCentros.isEmpty()) partes << QStringLiteral("Atenção, procedimento concluido com sucesso.");
    partes << QStringLiteral("Lançamentos excluídos: %1.").arg(r.excluidos);
    if (!r.foraDosCentros.isEmpty())
        partes << linhaCodigos(QStringLiteral("Servidores de centros de custo não liberados ao usuário, não excluídos"),
                               r.foraDosCentros);
    return partes.join(QLatin1Char('\r'));
}

// ---------------------------------------------------------------- salary adjustment

Decimal ValorReajustado(const Decimal& antigo, const Decimal& percentual) {
    // The raise is rounded to two decimals on its own and then added to the old value: 1001.00 at
    // 3.2 gives 32.032, so 32.03, and 1033.03. The sign is not tested, so a negative percentage
    // lowers the value.
    return (antigo * percentual).dividedBy(Decimal::fromInt(100), 2) + antigo.rescaled(2);
}

// References are four-digit numbers with leading zeros: 0007 gives 0008 and 0099 gives 0100. Text
// that is not a number, a negative number, or 9999, which has no successor in four digits, gives
// nullopt.
std::optional<QString> ProximaReferencia(const QString& antigo) {
    bool ok = false;
    const int n = antigo.trimmed().toInt(&ok);
    if (!ok || n < 0 || n >= 9999) return std::nullopt;
    return QStringLiteral("%1").arg(n + 1, 4, 10, QLatin1Char('0'));
}

// Gives each class of the chosen plans a new reference, one number above its latest, with the
// raised value and the given date; the old references stay as they are. All classes are raised or
// none: a single one that cannot be stops the whole run.
ResultadoReajuste AplicaReajuste(db::Connection& conexao, const QString& pccs, const Decimal& percentual,
                                 const QDate& data) {
    ResultadoReajuste r;
    const QString plano = pccs.trimmed().isEmpty() ? kZero : pccs.trimmed();
    QString atual;
    try {
        db::Transaction t(conexao);
        // The plan is compared as text: '0' switches the test off and takes every plan, anything
        // else must equal the plan's code. The join leaves out plans that have no class.
        db::Statement classes(t, QStringLiteral(
            "SELECT P.IDPCCS, C.IDCLASSE FROM PCCS P JOIN CLASSES C ON C.IDPCCS = P.IDPCCS WHERE"
            " ( CAST(:PPCCS AS VARCHAR(100)) = CAST('0' AS VARCHAR(100)) OR CAST(P.IDPCCS AS VARCHAR(100)) ="
            " CAST(:PPCCS AS VARCHAR(100)) ) ORDER BY P.IDPCCS, C.IDCLASSE"));
        classes.bind(QStringLiteral("PPCCS"), plano);
        classes.execute();
        struct Classe {
            QString pccs, classe;
        };
        std::vector<Classe> lidas;
        while (classes.next()) lidas.push_back({classes.text(1), classes.text(2)});
        {
            // Counted apart from the classes so that a plan without any class is still part of
            // `planos`.
            db::Statement p(t, QStringLiteral(
                "SELECT COUNT(*) FROM PCCS P WHERE ( CAST(:PPCCS AS VARCHAR(100)) = CAST('0' AS VARCHAR(100)) OR"
                " CAST(P.IDPCCS AS VARCHAR(100)) = CAST(:PPCCS AS VARCHAR(100)) )"));
            p.bind(QStringLiteral("PPCCS"), plano);
            p.execute();
            r.planos = p.next() ? int(p.integer(1)) : 0;
        }
        // The latest reference is the one with the newest date, the higher code deciding between
        // equal dates. A second adjustment on the same date therefore builds on the first instead
        // of repeating it.
        db::Statement ultima(t, QStringLiteral(
            "SELECT FIRST 1 IDREFERENCIA, N_VALOR FROM REFERENCIAS WHERE IDPCCS = ? AND IDCLASSE = ?"
            " ORDER BY D_DATA DESC, IDREFERENCIA DESC"));
        db::Statement existe(t, QStringLiteral(
            "SELECT COUNT(*) FROM REFERENCIAS WHERE IDPCCS = ? AND IDCLASSE = ? AND IDREFERENCIA = ?"));
        db::Statement insere(t, QStringLiteral(
            "INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, N_VALOR, D_DATA) VALUES (?, ?, ?, ?, ?)"));
        for (const Classe& c : lidas) {
            atual = QStringLiteral("PCCS %1, classe %2").arg(c.pccs, c.classe);
            ultima.bind(1, c.pccs);
            ultima.bind(2, c.classe);
            ultima.execute();
            // A class with no reference has no value to raise; it is listed for the clerk and the
            // others go on.
            if (!ultima.next()) {
                r.semReferencia << c.pccs + QLatin1Char('/') + c.classe;
                continue;
            }
            const QString antigo = ultima.text(1);
            const Decimal valor = ultima.decimal(2);
            const std::optional<QString> novo = ProximaReferencia(antigo);
            // Stops the whole run, since skipping the class would leave the plan only partly
            // adjusted.
            if (!novo) {
                r = ResultadoReajuste{};
                r.desfecho = Desfecho::Conflito;
                r.mensagem = QStringLiteral("Atenção, reajuste cancelado! Nada foi gravado.\r%1: a referência %2 não"
                                            " tem sucessora.")
                                 .arg(atual, antigo);
                return r;
            }
            // The latest is chosen by date, so the next number may already be taken: if 0003 has
            // the newest date and 0004 an older one, the successor of 0003 is 0004, which exists.
            existe.bind(1, c.pccs);
            existe.bind(2, c.classe);
            existe.bind(3, *novo);
            existe.execute();
            if (existe.next() && existe.integer(1) > 0) {
                // Applying the other classes would raise them twice when the
                // clerk runs it again: nothing records an adjustment.
                r = ResultadoReajuste{};
                r.desfecho = Desfecho::Conflito;
                r.mensagem = QStringLiteral("Atenção, reajuste cancelado! Nada foi gravado.\r%1: a referência %2 já"
                                            " existe.")
                                 .arg(atual, *novo);
                return r;
            }
            insere.bind(1, c.pccs);
            insere.bind(2, c.classe);
            insere.bind(3, *novo);
            // Too large an amount ends the run with the class named; the classes already inserted
            // are dropped with the uncommitted transaction.
            const std::optional<Decimal> reajustado = valorQueCabe([&] { return ValorReajustado(valor, percentual); });
            if (!reajustado) {
                r = ResultadoReajuste{};
                r.desfecho = Desfecho::Falha;
                r.mensagem = nadaGravado(atual, valorGrandeDemais());
                return r;
            }
            insere.bind(4, *reajustado);
            insere.bind(5, data);
            insere.execute();
            ++r.incluidas;
        }
        t.commit();
    } catch (const db::DbError& e) {
        r = ResultadoReajuste{};
        r.desfecho = folha::RegistroEmUso(e) ? Desfecho::Bloqueado : Desfecho::Falha;
        r.mensagem = folha::RegistroEmUso(e) ? emUso() : nadaGravado(atual, e.message());
    }
    return r;
}

QString MensagemReajuste(const ResultadoReajuste& r) {
    if (r.desfecho != Desfecho::Concluido) return r.mensagem;
    QStringList partes;
    if (r.semReferencia.isEmpty()) partes << QStringLiteral("Reajuste realizado com sucesso!");
    partes << QStringLiteral("Referências incluídas: %1.").arg(r.incluidas);
    if (!r.semReferencia.isEmpty())
        partes << linhaCodigos(QStringLiteral("Classes sem referência, não reajustadas"), r.semReferencia);
    return partes.join(QLatin1Char('\r'));
}

// An adjustment is known only by its date: every reference of the chosen plans dated that day is
// deleted, however it was entered. The same '0' or blank as in AplicaReajuste takes in all the
// plans.
ResultadoExclusaoReajuste ExcluiReajuste(db::Connection& conexao, const QString& pccs, const QDate& data) {
    ResultadoExclusaoReajuste r;
    const QString plano = pccs.trimmed().isEmpty() ? kZero : pccs.trimmed();
    try {
        db::Transaction t(conexao);
        db::Statement s(t, QStringLiteral(
            "DELETE FROM REFERENCIAS R WHERE R.D_DATA = :DATA AND ( CAST(:PPCCS AS VARCHAR(100)) ="
            " CAST('0' AS VARCHAR(100)) OR CAST(R.IDPCCS AS VARCHAR(100)) = CAST(:PPCCS AS VARCHAR(100)) )"));
        s.bind(QStringLiteral("DATA"), data);
        s.bind(QStringLiteral("PPCCS"), plano);
        s.execute();
        r.excluidas = s.affected();
        t.commit();
    } catch (const db::DbError& e) {
        r = ResultadoExclusaoReajuste{};
        r.desfecho = folha::RegistroEmUso(e) ? Desfecho::Bloqueado : Desfecho::Falha;
        r.mensagem = folha::RegistroEmUso(e) ? emUso() : nadaGravado({}, e.message());
    }
    return r;
}

QString MensagemExclusaoReajuste(const ResultadoExclusaoReajuste& r) {
    if (r.desfecho != Desfecho::Concluido) return r.mensagem;
    return QStringLiteral("Reajuste Excluido com sucesso!\rReferências excluídas: %1.").arg(r.excluidas);
}

// Accepts six or eight digits without bars, or a date with them: 150619 becomes 15/06/19 and
// 15062019 becomes 15/06/2019. The text is returned even when no date can be made of it, with
// `data` left null, so the caller must check the date.
DataDigitada CompletaData(const QString& digitado, const QDate& hoje) {
    DataDigitada d{digitado, {}};
    static const QRegularExpression digitos(QStringLiteral("^\\d+$"));
    const bool soDigitos = digitos.match(digitado).hasMatch();
    if (soDigitos && digitado.size() == 6)
        d.texto = digitado.mid(0, 2) + QLatin1Char('/') + digitado.mid(2, 2) + QLatin1Char('/') + digitado.mid(4, 2);
    else if (soDigitos && digitado.size() == 8)
        d.texto = digitado.mid(0, 2) + QLatin1Char('/') + digitado.mid(2, 2) + QLatin1Char('/') + digitado.mid(4, 4);
    // Day and month may have one digit, the year two or four and never three. The text is matched
    // whole, so anything before or after the date refuses it.
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})$"));
    const QRegularExpressionMatch m = forma.match(d.texto);
    if (!m.hasMatch()) return d;
    int ano = m.captured(3).toInt();
    if (m.captured(3).size() == 2) {
        // The century that puts the year nearest today.
        int melhor = 0;
        // Tries the previous, the current and the next century. With today in 2024, 80 gives 1980
        // (44 years away, against 56 for 2080) and 60 gives 2060 (36 against 64). On a tie the
        // earlier year stays, because the comparison is strict: 74 gives 1974.
        for (int seculo = (hoje.year() / 100 - 1) * 100; seculo <= (hoje.year() / 100 + 1) * 100; seculo += 100) {
            const int candidato = seculo + ano;
            if (melhor == 0 || std::abs(candidato - hoje.year()) < std::abs(melhor - hoje.year())) melhor = candidato;
        }
        ano = melhor;
    }
    // QDate does the calendar check: 31/02/2019 has the right shape but gives an invalid date.
    d.data = QDate(ano, m.captured(2).toInt(), m.captured(1).toInt());
    return d;
}

// ---------------------------------------------------------------- event priorities

int PrioridadeDoEvento(const QString& codigo, std::optional<int> atual) {
    // Codes are compared as numbers, so spaces around them and leading zeros do not matter. A code
    // outside the lists, or one that is not a number, keeps the priority it has, and 0 if it has
    // none.
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    if (ok) {
        switch (n) {
        case 999: case 996: return 9;
        case 998: case 997: case 995: case 994: return 6;
        case 991: case 898: case 897: case 888: case 788: case 787: return 3;
        case 201: case 200: case 194: case 193: case 192: case 191: case 106: case 110: return 2;
        default: break;
        }
    }
    return atual.value_or(0);
}

// With `refazer` the event table is emptied and filled from `sistema` first; in both cases the
// priorities are then put right over whatever the table holds. Both steps share one transaction,
// so a failure in the second also brings the old events back.
ResultadoPrioridades AjustaPrioridades(db::Connection& conexao, bool refazer, const std::vector<SistemaEvento>& sistema) {
    ResultadoPrioridades r;
    QString atual;
    try {
        db::Transaction t(conexao);
        if (refazer) {
            // Every event goes, the user's own too; their links stay, so the
            // re-inserted codes find them again.
            db::Statement d(t, QStringLiteral("DELETE FROM EVENTOS"));
            d.execute();
            r.excluidos = d.affected();
            // Every event starts with priority 0 and is put right by the update below: 999 goes in
            // with 0, is raised to 9 and so counts both as included and as changed.
            db::Statement i(t, QStringLiteral(
                "INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, CONSIGNADO, CONSIGNAVEL, DEDUZCONSIG, PRAZADO, TIRASEFIP,"
                " SIOPE, DEDUZSEFIP, BASEHORAEXTRA, AUTOMATICO, PRIORIDADE)"
                " VALUES (?, ?, ?, 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'S', 0)"));
            for (const SistemaEvento& e : sistema) {
                atual = QStringLiteral("Evento: ") + e.codigo;
                i.bind(1, e.codigo);
                i.bind(2, e.nome);
                i.bind(3, e.tipo);
                i.execute();
                ++r.incluidos;
            }
        }
        struct Evento {
            QString codigo;
            std::optional<int> prioridade;
        };
        // Read after the rebuilding, within the same transaction, so it sees the events just
        // inserted.
        std::vector<Evento> eventos;
        {
            db::Statement s(t, QStringLiteral("SELECT IDEVENTO, PRIORIDADE FROM EVENTOS ORDER BY IDEVENTO"));
            s.execute();
            while (s.next())
                eventos.push_back({s.text(1), s.isNull(2) ? std::nullopt : std::optional<int>(int(s.integer(2)))});
        }
        db::Statement u(t, QStringLiteral("UPDATE EVENTOS SET PRIORIDADE = ? WHERE IDEVENTO = ?"));
        for (const Evento& e : eventos) {
            const int nova = PrioridadeDoEvento(e.codigo, e.prioridade);
            // Writes only what changes, and `alterados` counts just that. A null priority is not
            // equal to 0, so an event without one is written as 0 and counted.
            if (e.prioridade == nova) continue;
            atual = QStringLiteral("Evento: ") + e.codigo;
            u.bind(1, qint64(nova));
            u.bind(2, e.codigo);
            u.execute();
            ++r.alterados;
        }
        t.commit();
    } catch (const db::DbError& e) {
        r = ResultadoPrioridades{};
        r.desfecho = folha::RegistroEmUso(e) ? Desfecho::Bloqueado : Desfecho::Falha;
        r.mensagem = folha::RegistroEmUso(e) ? emUso() : nadaGravado(atual, e.message());
    }
    return r;
}

QString MensagemPrioridades(const ResultadoPrioridades& r) {
    if (r.desfecho != Desfecho::Concluido) return r.mensagem;
    return QStringLiteral("Procedimento concluido com sucesso!\rEventos excluídos: %1.\rEventos incluídos: %2.\r"
                          "Eventos alterados: %3.")
        .arg(r.excluidos)
        .arg(r.incluidos)
        .arg(r.alterados);
}

// The order here is the order of the cells in each row LeEventos returns, so a reader that goes by
// position depends on it.
const QStringList& ColunasDosEventos() {
    static const QStringList colunas = {
        QStringLiteral("IDEVENTO"),        QStringLiteral("EVENTO"),        QStringLiteral("TIPO"),
        QStringLiteral("CONSIGNADO"),      QStringLiteral("CONSIGNAVEL"),   QStringLiteral("DEDUZCONSIG"),
        QStringLiteral("AUTOMATICO"),      QStringLiteral("DIGITADO"),      QStringLiteral("ULTIMO"),
        QStringLiteral("PRAZADO"),         QStringLiteral("PRIORIDADE"),    QStringLiteral("VINCULACAO_DIRF"),
        QStringLiteral("TIRASEFIP"),       QStringLiteral("TRANSPARENCIA"), QStringLiteral("RESUMO"),
        QStringLiteral("SIOPE"),           QStringLiteral("DEDUZSEFIP"),    QStringLiteral("BASEHORAEXTRA"),
        QStringLiteral("PENSAO_TIPO"),     QStringLiteral("PENSAO_TIPO_02"), QStringLiteral("PENSAO_TIPO_03")};
    return colunas;
}

std::vector<QStringList> LeEventos(db::Connection& conexao) {
    const QStringList& colunas = ColunasDosEventos();
    db::Transaction t(conexao, {.readOnly = true});
    // The alias before %1 serves the first column and the separator carries it to the others,
    // giving A.IDEVENTO, A.EVENTO and so on.
    db::Statement s(t, QStringLiteral("SELECT A.%1 FROM EVENTOS A ORDER BY A.IDEVENTO").arg(colunas.join(QStringLiteral(", A."))));
    s.execute();
    std::vector<QStringList> linhas;
    while (s.next()) {
        QStringList l;
        // Statement columns count from 1, while the list of names counts from 0: cell c - 1 of a
        // row belongs to name c - 1.
        for (int c = 1; c <= colunas.size(); ++c) l << s.text(c);
        linhas.push_back(l);
    }
    return linhas;
}

// Taken from the period rows, not from the employees' rows, so a year counts even when its
// payrolls have nobody in them.
QStringList AnosDasFolhas(db::Connection& conexao) {
    db::Transaction t(conexao, {.readOnly = true});
    db::Statement s(t, QStringLiteral("SELECT DISTINCT ANO FROM PARAMETROS ORDER BY ANO"));
    s.execute();
    QStringList anos;
    while (s.next()) anos << s.text(1);
    return anos;
}

}  // namespace procedimentos
