#include "statutory/Dirf.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <algorithm>

#include "core/uGlobalRotinas.h"
#include "payroll/AnoDoDecimo.h"
#include "platform/db/Database.h"
#include "platform/text/DelimitedText.h"
#include "platform/text/NumberFormat.h"
#include "statutory/AnoBase.h"

namespace dirf {

namespace {

// The kind of the thirteenth's own withholdings, whatever the registry ties
// them to: its income tax (996) is tax withheld, its contributions (995 to the
// INSS, 994 to the own regime) are official pension. A thirteenth paid in a
// monthly or complementary payroll is taxed apart on these rows, so the
// thirteenth's column declares its tax and deductions beside its income, and
// the month's columns keep the month's own. What a 205 takes back of what the
// year paid of the thirteenth is off its taxable income, whatever the
// registry ties it to: the column declares the thirteenth paid, once. Any
// other event keeps its tie.
qsizetype tipoDoEvento(const folha::SomaAnual& s) {
    if (folha::anodecimo::TomaDeVolta(s.idevento)) return Tipos().indexOf(QStringLiteral("RTRT"));
    if (s.idevento == QLatin1String("996")) return Tipos().indexOf(QStringLiteral("RTIRF"));
    if (s.idevento == QLatin1String("994") || s.idevento == QLatin1String("995"))
        return Tipos().indexOf(QStringLiteral("RTPO"));
    return Tipos().indexOf(s.vinculacaoDirf.trimmed());
}

QString semBrancosADireita(QString s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].isSpace()) --n;
    s.truncate(n);
    return s;
}

// The first 60 characters, trailing blanks removed, never filled.
QString nome60(const QString& s) { return semBrancosADireita(s.left(60)); }

delimited::Format formato() { return {QLatin1Char('|'), delimited::Shape::Terminated, delimited::Policy::Refuse}; }

// A month's field: the cents of a positive amount, empty otherwise.
QString campoValor(const Decimal& v) { return v.isNegative() || v.isZero() ? QString() : numfmt::formatCents(v); }

int mesDoPeriodo(const QString& mes) {
    bool ok = false;
    const int m = mes.toInt(&ok);
    return ok ? m : 0;
}

bool complementar(const QString& periodo) {
    const int p = mesDoPeriodo(periodo);
    return p > 13 && p <= regras::kUltimoPeriodo;
}

// The column an amount of a period goes to: 0 to 11 the months, 12 the
// thirteenth; -1 for none. A payroll above "12" dated into another year is
// that year's return's, the thirteenth's events too.
int coluna(const QString& periodo, bool decimo, const folha::CompetenciasSefip& competencias) {
    const int p = mesDoPeriodo(periodo);
    if (p < 1 || p > regras::kUltimoPeriodo) return -1;
    const auto it = p > 12 ? competencias.find(periodo) : competencias.end();
    if (it != competencias.end() && it->second.numeroAno() != kAnoBase) return -1;
    if (decimo || p == 13) return 12;
    if (p <= 12) return p - 1;
    if (it == competencias.end()) return -1;
    return it->second.numeroMes() - 1;
}

}  // namespace

const QStringList& Tipos() {
    static const QStringList t = {
        QStringLiteral("RTPA"),  QStringLiteral("RTRT"), QStringLiteral("RTPO"), QStringLiteral("RTPP"),
        QStringLiteral("RTDP"),  QStringLiteral("RTIRF"), QStringLiteral("CJAC"), QStringLiteral("CJAA"),
        QStringLiteral("ESRT"),  QStringLiteral("ESPO"), QStringLiteral("ESPP"), QStringLiteral("ESDP"),
        QStringLiteral("ESPA"),  QStringLiteral("ESIR"), QStringLiteral("ESDJ"), QStringLiteral("RIP65"),
        QStringLiteral("RIDAC"), QStringLiteral("RIIRP"), QStringLiteral("RIAP"), QStringLiteral("RIMOG"),
    };
    return t;
}

QString Dependencia(const QString& tipo) {
    static const QHash<QString, QString> codigos = {
        {QStringLiteral("CONJUGE"), QStringLiteral("03")},  {QStringLiteral("FILHO"), QStringLiteral("04")},
        {QStringLiteral("PAI"), QStringLiteral("08")},      {QStringLiteral("MAE"), QStringLiteral("08")},
        {QStringLiteral("NETO"), QStringLiteral("10")},     {QStringLiteral("SOBRINHO"), QStringLiteral("10")},
        {QStringLiteral("OUTROS"), QStringLiteral("10")},
    };
    return codigos.value(tipo);
}

std::vector<Meses> ValoresDaPessoa(const std::vector<folha::SomaAnual>& somas, const QString& cpfDigitos,
                                   const folha::CompetenciasSefip& competencias, const QSet<QString>& baseDoDecimo) {
    Meses zero;
    zero.fill(Decimal::fromCents(0));
    std::vector<Meses> v(size_t(Tipos().size()), zero);
    for (const folha::SomaAnual& s : somas) {
        if (SomenteNumeros(s.cpf) != cpfDigitos) continue;
        const qsizetype k = tipoDoEvento(s);
        if (k < 0) continue;
        const bool decimo = folha::anodecimo::EventoDoDecimo(s.idevento) || baseDoDecimo.contains(s.idevento);
        for (auto it = s.porPeriodo.cbegin(); it != s.porPeriodo.cend(); ++it)
            if (const int c = coluna(it.key(), decimo, competencias); c >= 0) v[size_t(k)][size_t(c)] += it.value();
    }
    return v;
}

Gerado Escreve(const Entrada& e, const Progresso& progresso) {
    if (e.vinculos.empty()) return {{}, kNenhumServidor};
    if (!e.orgao) return {{}, kOrgaoIncompleto};
    const Orgao& o = *e.orgao;
    if (SomenteNumeros(o.CNPJ).size() != 14 || SomenteNumeros(o.DIRF_RESPONSAVEL_CPF).size() != 11 ||
        SomenteNumeros(o.CPF_GESTOR).size() != 11 || o.DIRF_RESPONSAVEL_NOME.trimmed().isEmpty())
        return {{}, kOrgaoIncompleto};

    delimited::Writer w(formato());
    delimited::Refusal refusal;
    auto linha = [&](const delimited::Fields& f, const QString& row) { return w.add(f, row, &refusal); };
    auto recusa = [&] { return Gerado{{}, refusal.message()}; };
    using F = delimited::Field;
    const QString orgao = QStringLiteral("Órgão");

    if (!linha({F(QStringLiteral("DIRF")), F(QString::number(kAnoDeclaracao)), F(QString::number(kAnoBase)),
                F(e.retificadora, QStringLiteral("retificadora")), F(e.recibo, QStringLiteral("recibo")), F(kLayout)},
               QStringLiteral("DIRF")))
        return recusa();
    if (!linha({F(QStringLiteral("RESPO")), F(SomenteNumeros(o.DIRF_RESPONSAVEL_CPF)),
                F(nome60(o.DIRF_RESPONSAVEL_NOME), QStringLiteral("DIRF_RESPONSAVEL_NOME")),
                F(o.DIRF_RESPONSAVEL_DDD, QStringLiteral("DIRF_RESPONSAVEL_DDD")),
                F(o.DIRF_RESPONSAVEL_TELEFONE, QStringLiteral("DIRF_RESPONSAVEL_TELEFONE")),
                F(o.DIRF_RESPONSAVEL_RAMAL, QStringLiteral("DIRF_RESPONSAVEL_RAMAL")),
                F(o.DIRF_RESPONSAVEL_FAX, QStringLiteral("DIRF_RESPONSAVEL_FAX")),
                F(semBrancosADireita(o.DIRF_RESPONSAVEL_EMAIL), QStringLiteral("DIRF_RESPONSAVEL_EMAIL"))},
               orgao))
        return recusa();
    delimited::Fields decpj{F(QStringLiteral("DECPJ")), F(SomenteNumeros(o.CNPJ)),
                            F(semBrancosADireita(o.EMPRESA), QStringLiteral("ORGAO")), F(QStringLiteral("2")),
                            F(SomenteNumeros(o.CPF_GESTOR))};
    for (int i = 0; i < 8; ++i) decpj.push_back(F(QStringLiteral("N")));
    decpj.push_back(F());
    if (!linha(decpj, orgao)) return recusa();
    linha({F(QStringLiteral("IDREC")), F(QStringLiteral("0561"))}, {});

    // A complementary payroll is declared in its SEFIP month: without one,
    // its amounts would have no month to go to.
    for (const folha::SomaAnual& s : e.somas)
        for (auto it = s.porPeriodo.cbegin(); it != s.porPeriodo.cend(); ++it)
            if (complementar(it.key()) && !it.value().isZero() && !e.competencias.count(it.key()))
                return {{}, regras::MensagemCompetenciaSefip(it.key(), QString::number(kAnoBase))};

    // The bonds by CPF digits, then IDSERVIDOR: the first of a person is the lowest code.
    std::vector<const Vinculo*> vinculos;
    vinculos.reserve(e.vinculos.size());
    for (const Vinculo& v : e.vinculos) {
        if (SomenteNumeros(v.CPF).size() != 11) return {{}, kCpfInvalido + v.IDSERVIDOR};
        vinculos.push_back(&v);
    }
    std::stable_sort(vinculos.begin(), vinculos.end(), [](const Vinculo* a, const Vinculo* b) {
        const QString da = SomenteNumeros(a->CPF), db = SomenteNumeros(b->CPF);
        return da != db ? da < db : a->IDSERVIDOR < b->IDSERVIDOR;
    });

    // The amounts per CPF digits, gathered once.
    QHash<QString, std::vector<folha::SomaAnual>> somasPorCpf;
    for (const folha::SomaAnual& s : e.somas) somasPorCpf[SomenteNumeros(s.cpf)].push_back(s);

    const int total = int(vinculos.size());
    int feitos = 0;
    for (size_t i = 0; i < vinculos.size();) {
        const Vinculo& v = *vinculos[i];
        const QString cpf = SomenteNumeros(v.CPF);
        const QString linhaServidor = QStringLiteral("Servidor : ") + v.IDSERVIDOR;
        // The kinds with a positive sum. A person without any gets no line at
        // all: the return declares amounts, and a bond whose rows of the year
        // all stand for another year's months (a complementary payroll or a
        // thirteenth dated into that year) has none here.
        const std::vector<Meses> valores = ValoresDaPessoa(somasPorCpf.value(cpf), cpf, e.competencias, e.baseDoDecimo);
        std::vector<qsizetype> declarados;
        for (qsizetype k = 0; k < Tipos().size(); ++k) {
            Decimal soma = Decimal::fromCents(0);
            for (const Decimal& d : valores[size_t(k)]) soma += d;
            if (!soma.isNegative() && !soma.isZero()) declarados.push_back(k);
        }
        auto proximaPessoa = [&] {
            // The person's other bonds: counted above, written nowhere.
            do {
                ++i;
                if (progresso) progresso(++feitos, total);
            } while (i < vinculos.size() && SomenteNumeros(vinculos[i]->CPF) == cpf);
        };
        if (declarados.empty()) {
            proximaPessoa();
            continue;
        }
        if (!linha({F(QStringLiteral("BPFDEC")), F(cpf), F(nome60(v.NOME), QStringLiteral("SERVIDOR")), F(),
                    F(QStringLiteral("N")), F(QStringLiteral("N"))},
                   linhaServidor))
            return recusa();
        for (const Beneficiario& b : v.beneficiarios) {
            const QString cpfDep = SomenteNumeros(b.CPF_DEP);
            if (cpfDep.size() != 11)
                return {{}, kCpfInvalido + v.IDSERVIDOR + QStringLiteral(" - Dependente : ") + b.IDDEPENDENTE};
            if (!linha({F(QStringLiteral("INFPA")), F(cpfDep),
                        F(b.D_NASCIMENTO.isValid() ? b.D_NASCIMENTO.toString(QStringLiteral("yyyyMMdd")) : QString()),
                        F(nome60(b.DEPENDENTE), QStringLiteral("DEPENDENTE")), F(Dependencia(b.TIPO))},
                       linhaServidor + QStringLiteral(" - Dependente : ") + b.IDDEPENDENTE))
                return recusa();
        }
        for (const qsizetype k : declarados) {
            delimited::Fields f{F(Tipos()[k])};
            for (const Decimal& d : valores[size_t(k)]) f.push_back(delimited::value(campoValor(d)));
            linha(f, linhaServidor);
        }
        proximaPessoa();
    }
    linha({F(QStringLiteral("FIMDIRF"))}, {});
    return {w.bytes(), {}};
}

QString Caminho(const QString& pasta) { return QDir(pasta).filePath(kArquivo); }

Gerado Grava(const Entrada& entrada, const QString& pasta, textfile::FileSink& sink, const Progresso& progresso) {
    Gerado g = Escreve(entrada, progresso);
    if (!g) return g;
    if (const textfile::Outcome o = textfile::save(Caminho(pasta), g.bytes, sink); !o) return {{}, o.error};
    return g;
}

// ---------------------------------------------------------------- reading

namespace {

const QString kAno = QString::number(kAnoBase);
const QString kTributavel = QStringLiteral("RTRT");

// Admitted by the end of the base year and not dismissed before the end of
// the year before; a bond whose dismissal date was typed after a month of the
// base year paid him is in all the same, and so is one dismissed earlier
// whose rescission a payroll of another year dated into the base year paid.
const QString kCondicaoVinculos =
    QStringLiteral(" A.D_ADMISSAO <= :ADMISSAO AND (A.D_DEMISSAO IS NULL OR A.D_DEMISSAO >= :DEMISSAO OR EXISTS"
                   " (SELECT 1 FROM MENSAL P WHERE P.IDSERVIDOR = A.IDSERVIDOR AND ") +
    anobase::CondicaoDoAno(QStringLiteral("P")) + QStringLiteral(" AND P.SITUACAO = 'ATIVO')) AND A.DIRF = 'S'");

db::Consulta comDatas(const QString& sql) {
    return {sql,
            {{QStringLiteral("ADMISSAO"), kAdmitidoAte}, {QStringLiteral("DEMISSAO"), kDemitidoDesde},
             {QStringLiteral("ANO"), kAno}}};
}

// The year's amounts in one pass: every employee's rows of the months paid
// him (a period row "ATIVO", the ones the payslips and bank files read) of
// the base year's payrolls, summed per employee, event and period; and of
// what the thirteenth's year paid, its amount (a 205's, what it takes back).
db::Consulta consultaDoAno() {
    return {QStringLiteral("SELECT A.IDSERVIDOR, A.IDEVENTO, A.MES, A.ANO, SUM(A.N_VALOR), MAX(C.CPF),"
                           " MAX(D.VINCULACAO_DIRF), SUM(") + folha::anodecimo::ValorPagoDoDecimo(QStringLiteral("A")) +
                QStringLiteral(") FROM FINANCEIRO A JOIN MENSAL B ON B.IDSERVIDOR = A.IDSERVIDOR AND"
                           " B.MES = A.MES AND B.ANO = A.ANO LEFT JOIN SERVIDORES C ON C.IDSERVIDOR = A.IDSERVIDOR"
                           " LEFT JOIN EVENTOS D ON D.IDEVENTO = A.IDEVENTO WHERE B.SITUACAO = 'ATIVO' AND ") +
                anobase::CondicaoDoAno(QStringLiteral("A")) +
                QStringLiteral(" GROUP BY A.IDSERVIDOR, A.IDEVENTO, A.ANO, A.MES ORDER BY A.IDSERVIDOR, A.IDEVENTO,"
                               " A.ANO, A.MES"),
            {{QStringLiteral("ANO"), kAno}}};
}

// The deductions that dock the pay: those the income tax takes off its base
// that are no legal deduction (absences, returned pay). The pay declared as
// taxable income is net of them.
db::Consulta consultaDescontaRemuneracao() {
    return {QStringLiteral("SELECT E.IDEVENTO FROM EVENTOS E WHERE ") +
                folha::CondicaoDescontaRemuneracao(QStringLiteral("E.IDEVENTO")),
            {}};
}

}  // namespace

std::vector<db::Consulta> Consultas() {
    return {
        {QStringLiteral("SELECT FIRST 1 IDORGAO, ORGAO, CPF_GESTOR, DIRF_RESPONSAVEL_NOME, DIRF_RESPONSAVEL_CPF,"
                        " DIRF_RESPONSAVEL_DDD, DIRF_RESPONSAVEL_TELEFONE, DIRF_RESPONSAVEL_RAMAL,"
                        " DIRF_RESPONSAVEL_FAX, DIRF_RESPONSAVEL_EMAIL FROM ORGAO ORDER BY IDORGAO"),
         {}},
        comDatas(QStringLiteral("SELECT A.IDSERVIDOR, A.CPF, A.SERVIDOR FROM SERVIDORES A WHERE") + kCondicaoVinculos +
                 QStringLiteral(" ORDER BY A.CPF, A.IDSERVIDOR")),
        // The beneficiaries of every selected bond in one statement, grouped by Le.
        comDatas(QStringLiteral("SELECT D.IDSERVIDOR, D.IDDEPENDENTE, D.DEPENDENTE, D.TIPO, D.D_NASCIMENTO, D.CPF_DEP"
                                " FROM DEPENDENTES D JOIN SERVIDORES A ON A.IDSERVIDOR = D.IDSERVIDOR"
                                " WHERE D.PENSIONISTA = 'S' AND") +
                 kCondicaoVinculos + QStringLiteral(" ORDER BY D.IDSERVIDOR, D.IDDEPENDENTE")),
        consultaDescontaRemuneracao(),
        anobase::ConsultaCompetencias(kAno),
        consultaDoAno(),
    };
}

Entrada Le(db::Connection& conexao) {
    const std::vector<db::Consulta> c = Consultas();
    Entrada e;
    // The organisation, the bonds, their beneficiaries and the year's
    // amounts from one snapshot, so that they agree with each other.
    db::Transaction t(conexao, db::snapshotRead());
    {
        db::Statement s(t, c[0].sql);
        s.execute();
        if (s.next()) {
            Orgao o;
            o.CNPJ = s.text(1);
            o.EMPRESA = s.text(2);
            o.CPF_GESTOR = s.text(3);
            o.DIRF_RESPONSAVEL_NOME = s.text(4);
            o.DIRF_RESPONSAVEL_CPF = s.text(5);
            o.DIRF_RESPONSAVEL_DDD = s.text(6);
            o.DIRF_RESPONSAVEL_TELEFONE = s.text(7);
            o.DIRF_RESPONSAVEL_RAMAL = s.text(8);
            o.DIRF_RESPONSAVEL_FAX = s.text(9);
            o.DIRF_RESPONSAVEL_EMAIL = s.text(10);
            e.orgao = o;
        }
    }
    QHash<QString, size_t> indice;
    {
        db::Statement v(t, c[1].sql);
        c[1].vincula(v);
        v.execute();
        while (v.next()) {
            indice.insert(v.text(1), e.vinculos.size());
            e.vinculos.push_back({v.text(1), v.text(2), v.text(3), {}});
        }
    }
    {
        db::Statement d(t, c[2].sql);
        c[2].vincula(d);
        d.execute();
        while (d.next()) {
            const auto it = indice.constFind(d.text(1));
            if (it == indice.cend()) continue;
            Beneficiario b;
            b.IDDEPENDENTE = d.text(2);
            b.DEPENDENTE = d.text(3);
            b.TIPO = d.text(4);
            b.D_NASCIMENTO = d.date(5);
            b.CPF_DEP = d.text(6);
            e.vinculos[*it].beneficiarios.push_back(std::move(b));
        }
    }
    QSet<QString> docam;
    {
        db::Statement d(t, c[3].sql);
        d.execute();
        while (d.next()) docam.insert(d.text(1));
    }
    e.baseDoDecimo = folha::anodecimo::EventosQuePagamODecimo(t);
    const anobase::Competencias competencias = anobase::LeCompetencias(t, kAno);
    // The amounts below are keyed by the month they are declared in, already
    // of the base year: "13" there is any thirteenth dated into it, whichever
    // year the base year's own thirteenth is dated.
    for (const auto& [periodo, sefip] : competencias)
        if (periodo.second == kAno && periodo.first != QLatin1String("13") && sefip)
            e.competencias.emplace(periodo.first, *sefip);

    // Each paid amount under its event's kind, in the period it is declared
    // in: a payroll above "13" in its SEFIP month, so that one of another
    // year dated into the base year and one of the base year meet in that
    // month. The taxable income is the pay tied to RTRT less what docked it,
    // whatever base an income tax row stored: the pay the rows hold.
    db::Statement s(t, c[5].sql);
    c[5].vincula(s);
    s.execute();
    // Indices: the vector grows while it is filled.
    size_t atual = 0;
    std::optional<size_t> docado;
    bool primeiro = true;
    while (s.next()) {
        const QString servidor = s.text(1), evento = s.text(2);
        const std::optional<anobase::Declarado> d = anobase::MesDeclarado(s.text(3), s.text(4), kAno, competencias);
        if (!d) continue;
        if (primeiro || e.somas[atual].idservidor != servidor || e.somas[atual].idevento != evento) {
            primeiro = false;
            folha::SomaAnual a;
            a.idservidor = servidor;
            a.idevento = evento;
            a.cpf = s.text(6);
            a.vinculacaoDirf = s.text(7);
            e.somas.push_back(a);
            atual = e.somas.size() - 1;
            docado.reset();
            if (docam.contains(evento) && !folha::anodecimo::TomaDeVolta(evento)) {
                a.vinculacaoDirf = kTributavel;
                e.somas.push_back(std::move(a));
                docado = e.somas.size() - 1;
            }
        }
        const Decimal valor = s.decimal(folha::anodecimo::TomaDeVolta(evento) ? 8 : 5);
        e.somas[atual].porPeriodo[d->mes] += valor;
        if (docado) e.somas[*docado].porPeriodo[d->mes] -= valor;
    }
    t.commit();
    return e;
}

}  // namespace dirf
