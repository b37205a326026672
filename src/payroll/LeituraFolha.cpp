#include "payroll/LeituraFolha.h"

#include <algorithm>

#include "payroll/AnoDoDecimo.h"
#include "payroll/CodigosDaFolha.h"
#include "payroll/LeituraFolhaInterna.h"

namespace folha {

namespace {

using leitura::bindAntesNoMes;
using leitura::bindPessoa;
using leitura::kAntesNoMes;
using leitura::kRecebidoNoRepasse;
using leitura::kZero;
using leitura::leNoMes;
using leitura::mesDaFolha;

std::optional<int> inteiroOuVazio(const db::Statement& s, int i) {
    if (s.isNull(i)) return std::nullopt;
    return int(s.integer(i));
}

const char* const kColunasLancamento =
    "IDSERVIDOR, IDEVENTO, AUTOMATICA, TIPO, REFERENCIA, N_VALOR, I_PRAZO, I_PRAZOT, N_BASEESPECIAL, N_BASE,"
    " N_BASEFIXA, N_DESCONTO, N_PERCENTUAL, N_SALDO, D_DATA, I_ANOS, I_DIAS, I_DEP_IN, I_DEP_RP, I_DEP_IR,"
    " N_VALORPATRONAL, PRIORIDADE, MES, ANO, N_NAOCOBRADO, AVISO_NAOCOBRADO";

}  // namespace

db::Value AvisoNaoCobrado(const Lancamento& l) {
    return l.avisado && !l.naoCobrado.isZero() ? db::Value(QStringLiteral("S")) : db::Value();
}

Lancamento LeLancamento(const db::Statement& s) {
    Lancamento l;
    l.idevento = s.text(2);
    l.automatica = s.text(3);
    l.tipo = s.text(4);
    l.referencia = s.text(5);
    l.valor = s.decimal(6);
    l.prazo = inteiroOuVazio(s, 7);
    l.prazoT = inteiroOuVazio(s, 8);
    l.baseEspecial = s.decimal(9);
    l.base = s.decimal(10);
    l.baseFixa = s.decimal(11);
    l.desconto = s.decimal(12);
    l.percentual = s.decimal(13);
    l.saldo = s.decimal(14);
    l.data = s.date(15);
    l.anos = int(s.integer(16));
    l.dias = int(s.integer(17));
    l.depIn = int(s.integer(18));
    l.depRp = int(s.integer(19));
    l.depIr = int(s.integer(20));
    l.valorPatronal = s.decimal(21);
    l.prioridade = inteiroOuVazio(s, 22);
    l.mes = s.text(23);
    l.ano = s.text(24);
    l.naoCobrado = s.decimal(25);
    l.avisado = s.text(26) == QLatin1String("S");
    return l;
}

QString ColunasMensal(const QString& alias) {
    static const char* const colunas[] = {
        "SITUACAO", "IDFUNCAO", "IDPCCS", "DESCONTA_IRRF", "DESCONTA_INSS", "DESCONTA_RPPS", "LANCA_ANUENIO",
        "LANCA_TRIENIO", "LANCA_QUINQUENIO", "LANCA_DECENIO", "LANCA_SALARIO", "LANCA_FUNCAO", "DECIMO_ANIV", "N_FALTAS"};
    QStringList l;
    for (const char* c : colunas) l << (alias.isEmpty() ? QString() : alias + QLatin1Char('.')) + QLatin1String(c);
    return l.join(QStringLiteral(", "));
}

Mensal LeMensal(const db::Statement& s, int primeira) {
    Mensal m;
    int i = primeira;
    m.situacao = s.text(i++);
    m.idfuncao = s.text(i++).trimmed();
    m.idpccs = s.text(i++).trimmed();
    for (QString* c : {&m.descontaIrrf, &m.descontaInss, &m.descontaRpps, &m.lancaAnuenio, &m.lancaTrienio,
                       &m.lancaQuinquenio, &m.lancaDecenio, &m.lancaSalario, &m.lancaFuncao, &m.decimoAniv})
        *c = s.text(i++);
    m.faltas = s.decimal(i);
    return m;
}

QString LeituraLancamentos(const QString& where) {
    return QStringLiteral("SELECT ") + QLatin1String(kColunasLancamento) + QStringLiteral(" FROM FINANCEIRO WHERE ") + where;
}

QHash<QString, std::vector<Lancamento>> LeLancamentos(db::Transaction& t, const QString& where,
                                                      const std::vector<db::Value>& params) {
    db::Statement s(t, LeituraLancamentos(where));
    for (size_t i = 0; i < params.size(); ++i) s.bind(int(i) + 1, params[i]);
    s.execute();
    QHash<QString, std::vector<Lancamento>> porServidor;
    while (s.next()) porServidor[s.text(1)].push_back(LeLancamento(s));
    return porServidor;
}

QString CondicaoMesPago() {
    return QStringLiteral(
        "NOT EXISTS (SELECT 1 FROM MENSAL M WHERE M.IDSERVIDOR = FINANCEIRO.IDSERVIDOR AND M.MES = FINANCEIRO.MES"
        " AND M.ANO = FINANCEIRO.ANO AND M.SITUACAO <> 'ATIVO')");
}

QString LeituraMesSefip(const Periodo& p) {
    QString where = QStringLiteral("IDSERVIDOR = ? AND MES = ? AND ANO = ?");
    if (p.decimo()) where += QStringLiteral(" AND ") + CondicaoMesPago();
    return LeituraLancamentos(where);
}

QSet<QString> EventosDePensao(db::Transaction& t) {
    db::Statement s(t, QStringLiteral(
        "SELECT IDEVENTO FROM EVENTOS WHERE '01' IN (PENSAO_TIPO, PENSAO_TIPO_02, PENSAO_TIPO_03)"));
    s.execute();
    QSet<QString> r;
    while (s.next()) r.insert(s.text(1).trimmed());
    return r;
}

namespace {

// A bond of the people whose taxes SubstitutosDosPrincipais decides.
struct VinculoNaFolha {
    QString id;
    QDate admissao, demissao;
    bool temPeriodo = false;
    bool inss = false, irrf = false;
    bool decimo = false;   // DECIMO: a thirteenth of its own
    bool chaves = false;   // its switches known: a period row, or in a complementary payroll ChavesDoMesSefip's
    bool pago = false;     // the payroll pays him something
    bool comDecimo = false;   // ... a thirteenth among it, outside the thirteenth's payroll
    bool rescisao = false;    // a rescission's thirteenth the run calculates, though no day of the month was worked
    std::vector<Afastamento> sustados;
};

// Each bond's leaves (SUSTADO), for the days of the month he worked.
void LeSustados(db::Transaction& t, const VinculosDaPessoa* pessoa, QHash<QString, VinculoNaFolha>& vinculos) {
    db::Statement s(t, QStringLiteral("SELECT IDSERVIDOR, D_AFASTAMENTO, D_RETORNO FROM SUSTADO") +
                           (pessoa ? QStringLiteral(" WHERE 1 = 1") + FiltroDaPessoa(pessoa, "IDSERVIDOR") : QString()));
    VinculaPessoa(s, pessoa);
    s.execute();
    while (s.next()) {
        auto it = vinculos.find(s.text(1).trimmed());
        if (it != vinculos.end()) it->sustados.push_back({s.date(2), s.date(3)});
    }
}

}  // namespace

QHash<QString, Substitutos> SubstitutosDosPrincipais(db::Transaction& t, const Periodo& p,
                                                     const QHash<QString, QStringList>& pessoas,
                                                     const VinculosDaPessoa* pessoa) {
    QHash<QString, Substitutos> r;
    if (pessoas.isEmpty()) return r;
    using Vinculo = VinculoNaFolha;
    // Every bond of those people: the main bonds and the bonds naming them. A
    // complementary payroll's rows are calculated with their SEFIP month's
    // switches (ChavesDoMesSefip: without a row of that month, the latest
    // month's before it), and are decided on them too.
    const bool complementar = p.complementar();
    QHash<QString, Vinculo> vinculos;
    {
        // What the payroll pays him, as it stands before it is calculated:
        // a salary or a commission the month's switches list, or an earning
        // that holds an amount (the family allowance is no pay), or a
        // rescission's thirteenth the run will calculate (DecimoDaRescisao;
        // a copy in SQL of its side of ComoOMesOPaga, for every bond at once).
        const QString rescisao = QStringLiteral(
            "(:DECIMO = 'N' AND S.D_DEMISSAO BETWEEN :INICIO AND :FIM AND EXISTS (SELECT 1 FROM FINANCEIRO F"
            " WHERE F.IDSERVIDOR = S.IDSERVIDOR AND F.MES = :MES AND F.ANO = :ANO AND") +
            anodecimo::CalculadoDoDecimo() + QStringLiteral("))");
        db::Statement s(t, QStringLiteral(
            "SELECT S.IDSERVIDOR, S.D_ADMISSAO, S.D_DEMISSAO, M.IDSERVIDOR,"
            " COALESCE(C.DESCONTA_INSS, M.DESCONTA_INSS), COALESCE(C.DESCONTA_IRRF, M.DESCONTA_IRRF), S.DECIMO,"
            " COALESCE(C.IDSERVIDOR, M.IDSERVIDOR),"
            " CASE WHEN :MENSAL = 'S' AND (M.LANCA_SALARIO = 'S' OR M.LANCA_FUNCAO = 'S') OR :MENSAL = 'S' AND"
            " M.DECIMO_ANIV = 'S' AND EXTRACT(MONTH FROM S.D_NASCIMENTO) = :MESNUM OR EXISTS (SELECT 1 FROM"
            " FINANCEIRO F WHERE F.IDSERVIDOR = S.IDSERVIDOR AND F.MES = :MES AND F.ANO = :ANO AND F.TIPO = 'C'"
            " AND F.N_VALOR > 0 AND F.IDEVENTO NOT IN ('897', '898')) OR ") + rescisao + QStringLiteral(" THEN 1 ELSE 0 END,"
            " CASE WHEN :MENSAL = 'S' AND M.DECIMO_ANIV = 'S' AND EXTRACT(MONTH FROM S.D_NASCIMENTO) = :MESNUM"
            " OR EXISTS (SELECT 1 FROM FINANCEIRO F WHERE F.IDSERVIDOR = S.IDSERVIDOR AND F.MES = :MES"
            " AND F.ANO = :ANO AND F.TIPO = 'C' AND F.N_VALOR <> 0 AND") +
            anodecimo::NaBaseDoDecimo(QStringLiteral("F"), QStringLiteral("'995'")) + QStringLiteral(") OR ") + rescisao +
            QStringLiteral(" THEN 1 ELSE 0 END, CASE WHEN ") + rescisao + QStringLiteral(" THEN 1 ELSE 0 END"
            " FROM SERVIDORES S"
            " LEFT JOIN MENSAL M ON M.IDSERVIDOR = S.IDSERVIDOR AND M.MES = :MES AND M.ANO = :ANO"
            " LEFT JOIN MENSAL C ON C.IDSERVIDOR = S.IDSERVIDOR AND ") +
            (complementar ? LinhaDasChavesDoMesSefip(QStringLiteral("C")) : QStringLiteral("C.MES = :MES AND C.ANO = :ANO")) +
            // The bonds naming a main bond and those named, each looked up
            // through the index on VINCULO_PRINCIPAL; whose person each is,
            // `pessoas` says.
            QStringLiteral(" WHERE ") + (pessoa ? QStringLiteral("(") : QString()) + QStringLiteral(
            "S.VINCULO_PRINCIPAL IS NOT NULL AND TRIM(S.VINCULO_PRINCIPAL) <> '' OR EXISTS (SELECT 1 FROM"
            " SERVIDORES O WHERE O.VINCULO_PRINCIPAL = S.IDSERVIDOR)") +
            (pessoa ? QStringLiteral(")") + FiltroDaPessoa(pessoa, "S.IDSERVIDOR") : QString()));
        // The birth month's thirteenth is paid by the run itself: no row of it yet.
        s.bind(QStringLiteral("MENSAL"), p.acimaDoMensal() ? QStringLiteral("N") : QStringLiteral("S"));
        s.bind(QStringLiteral("MESNUM"), qint64(p.competencia.mes().toInt()));
        s.bind(QStringLiteral("MES"), p.competencia.mes());
        s.bind(QStringLiteral("ANO"), p.competencia.ano());
        s.bind(QStringLiteral("DECIMO"), p.decimo() ? QStringLiteral("S") : QStringLiteral("N"));
        const QDate fim = p.dataLancamento;
        s.bind(QStringLiteral("INICIO"), fim.isValid() ? QDate(fim.year(), fim.month(), 1) : fim);
        s.bind(QStringLiteral("FIM"), fim);
        if (complementar) s.bind(QStringLiteral("MESSEFIP"), AnoMesSefip(p));
        VinculaPessoa(s, pessoa);
        s.execute();
        while (s.next()) {
            Vinculo v{s.text(1).trimmed(), s.date(2), s.date(3), !s.isNull(4),
                      s.text(5) == QLatin1String("S"), s.text(6) == QLatin1String("S"), s.text(7) == QLatin1String("S"),
                      !s.isNull(8), s.integer(9) == 1, !p.decimo() && s.integer(10) == 1, s.integer(11) == 1, {}};
            vinculos.insert(v.id, v);
        }
    }
    LeSustados(t, pessoa, vinculos);
    // A complementary payroll pays whoever it has a row for, whatever the
    // days of its month, and withholds on a bond it pays something. A
    // thirteenth's rows pay and withhold only for a bond with a thirteenth of
    // its own: a main bond without one lists no contribution or tax there,
    // and the first bond paid one withholds them. In a month, a bond with
    // days worked that the month pays nothing leaves its person's taxes to a
    // bond it pays: a row that pays nothing withholds nothing.
    auto calculado = [&](const Vinculo& v) {
        if (!v.temPeriodo) return false;
        if (p.decimo()) return v.decimo && SituacaoSemDiasTrabalhados(v.admissao, v.demissao, v.sustados, p).isEmpty();
        return v.pago &&
               (complementar || ComoOMesOPaga(v.admissao, v.demissao, v.sustados, p, v.rescisao).paga());
    };
    for (auto d = pessoas.cbegin(); d != pessoas.cend(); ++d) {
        const QString& principal = d.key();
        const auto m = vinculos.constFind(principal);
        std::vector<VinculoDaPessoa> pessoa;
        Substitutos x;
        // A main bond without a row in a complementary payroll still says,
        // by its SEFIP month's switch, whether the person is exempt.
        if (m != vinculos.constEnd()) {
            pessoa.push_back({m->id, true, m->chaves, calculado(*m), m->inss, m->irrf});
            if (m->comDecimo) x.comDecimo << m->id;
            if (m->rescisao && !p.decimo()) x.comRescisao << m->id;
        }
        for (const QString& id : *d) {
            const auto o = vinculos.constFind(id);
            if (id == principal || o == vinculos.constEnd()) continue;
            const Vinculo& v = *o;
            pessoa.push_back({v.id, false, v.temPeriodo, calculado(v), v.inss, v.irrf});
            if (v.comDecimo) x.comDecimo << v.id;
            if (v.rescisao && !p.decimo()) x.comRescisao << v.id;
        }
        if (pessoa.empty()) continue;   // no bond of his: he withholds by his own switches
        const Retentores quem = QuemRetem(pessoa);
        x.inss = quem.inss;
        x.irrf = quem.irrf;
        r.insert(principal, x);
    }
    return r;
}

QString LinhaDasChavesDoMesSefip(const QString& alias) {
    // Months only ('01' to '12'): the thirteenth's and the complementary
    // payrolls' rows are no month's. "AAAAMM" orders the months in time.
    return QStringLiteral(
               "%1.MES BETWEEN '01' AND '12' AND %1.ANO || %1.MES = (SELECT MAX(X.ANO || X.MES) FROM MENSAL X"
               " WHERE X.IDSERVIDOR = %1.IDSERVIDOR AND X.MES BETWEEN '01' AND '12' AND X.ANO || X.MES <= :MESSEFIP)")
        .arg(alias);
}

QString AnoMesSefip(const Periodo& p) { return p.competencia.anoSefip() + p.competencia.mesSefip(); }

void ChavesDoMesSefip(db::Transaction& t, const Periodo& p, const QString& idservidor, Mensal& m) {
    if (!p.complementar()) return;
    db::Statement s(t, QStringLiteral("SELECT C.DESCONTA_INSS, C.DESCONTA_RPPS, C.DESCONTA_IRRF FROM MENSAL C"
                                      " WHERE C.IDSERVIDOR = :ID AND ") +
                           LinhaDasChavesDoMesSefip(QStringLiteral("C")));
    s.bind(QStringLiteral("ID"), idservidor);
    s.bind(QStringLiteral("MESSEFIP"), AnoMesSefip(p));
    s.execute();
    if (!s.next()) return;
    m.descontaInss = s.text(1);
    m.descontaRpps = s.text(2);
    m.descontaIrrf = s.text(3);
}

Cadastro LeCadastro(db::Transaction& t, const QStringList& sistema) {
    Cadastro c;
    c.eventosSistema = sistema;
    {
        db::Statement s(t, QStringLiteral(
            "SELECT IDEVENTO, TIPO, PRIORIDADE, PENSAO_TIPO, PENSAO_TIPO_02, PENSAO_TIPO_03 FROM EVENTOS"));
        s.execute();
        while (s.next()) {
            Evento e;
            e.tipo = s.text(2);
            e.prioridade = inteiroOuVazio(s, 3);
            e.pensao = {s.text(4), s.text(5), s.text(6)};
            c.eventos.insert(s.text(1), e);
        }
    }
    {
        // Of several fixed bases linked to one event, the lowest code counts.
        db::Statement s(t, QStringLiteral("SELECT IDEVENTO, IDBASE_FIXA FROM EVENTOS_BASEFIXA ORDER BY IDEVENTO, IDBASE_FIXA"));
        s.execute();
        while (s.next()) {
            auto it = c.eventos.find(s.text(1));
            if (it != c.eventos.end() && it->baseFixa.isEmpty()) it->baseFixa = s.text(2);
        }
    }
    for (auto [tabela, coluna, destino] : {std::tuple{"EVENTOS_BASE", "IDEVENTO_BASE", &c.base},
                                           std::tuple{"EVENTOS_DESCONTO", "IDEVENTO_DESCONTO", &c.desconto}}) {
        db::Statement s(t, QStringLiteral("SELECT IDEVENTO, %1 FROM %2").arg(QLatin1String(coluna), QLatin1String(tabela)));
        s.execute();
        while (s.next()) destino->insert(s.text(1) + s.text(2));
    }
    return c;
}

// ---------------------------------------------------------------- sources

FontesBanco::FontesBanco(db::Connection& conexao, const Periodo& p, QHash<QString, std::vector<Lancamento>> ano,
                         QHash<QString, QStringList> pessoas)
    : propria_(std::in_place, conexao, db::TransactionOptions{.readOnly = true}), t_(*propria_), p_(p),
      ano_(std::move(ano)), pessoas_(std::move(pessoas)) {}

FontesBanco::FontesBanco(db::Transaction& t, const Periodo& p, QHash<QString, std::vector<Lancamento>> ano,
                         QHash<QString, QStringList> pessoas)
    : t_(t), p_(p), ano_(std::move(ano)), pessoas_(std::move(pessoas)) {}

TabelaFaixas FontesBanco::tabela(TabelaLegal tl, const QDate& data) {
    const auto chave = std::pair{int(tl), data.toJulianDay()};
    if (auto it = tabelas_.find(chave); it != tabelas_.end()) return it->second;
    static const regras::TabelaDatada tipos[] = {regras::TabelaDatada::INSS, regras::TabelaDatada::RPPS,
                                                 regras::TabelaDatada::IRRF, regras::TabelaDatada::SFamiliaINSS,
                                                 regras::TabelaDatada::SFamiliaRPPS};
    auto& leitor = leitores_[int(tl)];
    if (!leitor) leitor = std::make_unique<regras::LeitorTabelaVigente>(t_, tipos[int(tl)]);
    TabelaFaixas r;
    r.faixas = tl == TabelaLegal::IRRF ? 5 : 4;
    if (const auto linha = leitor->ler(data)) {
        const bool familia = tl == TabelaLegal::SFamiliaINSS || tl == TabelaLegal::SFamiliaRPPS;
        for (int n = 0; n < r.faixas; ++n) {
            const QString i = QString::number(n + 1);
            r.final[size_t(n)] = linha->decimal(QStringLiteral("N_FINAL") + i);
            r.aliquota[size_t(n)] = linha->decimal((familia ? QStringLiteral("N_SF") : QStringLiteral("N_ALIQUOTA")) + i);
            if (tl == TabelaLegal::IRRF) r.deduzir[size_t(n)] = linha->decimal(QStringLiteral("N_ADEDUZIR") + i);
        }
        if (tl == TabelaLegal::INSS) r.patronal = linha->decimal(QStringLiteral("N_INSS_PATRONAL"));
        if (tl == TabelaLegal::RPPS) r.patronal = linha->decimal(QStringLiteral("N_RPPS_PATRONAL"));
        if (tl == TabelaLegal::IRRF) r.deducaoDependente = linha->decimal(QStringLiteral("N_DEDUCAODEPENDENTE"));
    }
    tabelas_.emplace(chave, r);
    return r;
}

std::optional<Decimal> FontesBanco::valorFixa(const QString& id, const QDate& data) {
    return porDono(fixas_, regras::TabelaDatada::Fixas, QStringLiteral("N_VALOR"), id, data);
}
std::optional<Decimal> FontesBanco::percentual(const QString& id, const QDate& data) {
    return porDono(percentuais_, regras::TabelaDatada::EventosPercentual,
                   QStringLiteral("N_PERCENTUAL"), id, data);
}

std::optional<Decimal> FontesBanco::comissao(const QString& idfuncao, const QDate& data) {
    const std::pair<QString, qint64> chave(idfuncao, data.toJulianDay());
    if (auto it = comissoes_.constFind(chave); it != comissoes_.constEnd()) return *it;
    if (!comissao_)
        comissao_ = std::make_unique<db::Statement>(t_, QStringLiteral(
            "SELECT FIRST 1 N_VALOR FROM COMISSOES WHERE IDFUNCAO = ? AND D_DATA <= ?"
            " ORDER BY D_DATA DESC, IDCOMISSAO DESC"));
    comissao_->bind(1, idfuncao);
    comissao_->bind(2, data);
    comissao_->execute();
    std::optional<Decimal> r;
    if (comissao_->next()) r = comissao_->decimal(1);
    comissoes_.insert(chave, r);
    return r;
}

std::vector<Referencia> FontesBanco::referencias(const QString& idpccs, const QDate& data) {
    const std::pair<QString, qint64> chave(idpccs, data.toJulianDay());
    if (auto it = referencias_.constFind(chave); it != referencias_.constEnd()) return *it;
    if (!referencia_)
        referencia_ = std::make_unique<db::Statement>(t_, QStringLiteral(
            "SELECT A.N_VALOR, COALESCE(B.I_ANO_INICIAL, 0), COALESCE(B.I_ANO_FINAL, 0) FROM REFERENCIAS A"
            " LEFT JOIN CLASSES B ON B.IDPCCS = A.IDPCCS AND B.IDCLASSE = A.IDCLASSE"
            " WHERE A.IDPCCS = ? AND A.D_DATA <= ?"
            " ORDER BY A.D_DATA DESC, 2 ASC, A.IDREFERENCIA DESC"));
    referencia_->bind(1, idpccs);
    referencia_->bind(2, data);
    referencia_->execute();
    std::vector<Referencia> r;
    while (referencia_->next())
        r.push_back({referencia_->decimal(1), int(referencia_->integer(2)), int(referencia_->integer(3))});
    referencias_.insert(chave, r);
    return r;
}

Decimal FontesBanco::creditosOutrosVinculos(const Servidor& s, const QString& principal, int reuniao) {
    if (!pessoas_.contains(principal)) return kZero;
    const bool inss = reuniao == 998 || reuniao == 995;
    // Outside the thirteenth's payroll the thirteenth is taxed apart: 998 and
    // 999 leave it out, 995 and 996 take it alone.
    const QString decimo = anodecimo::NaBaseDoDecimo(QStringLiteral("F"), QStringLiteral("'995'"));
    QString soDecimo;
    if (!p_.decimo()) soDecimo = (reuniao == 995 || reuniao == 996 ? QStringLiteral(" AND ") : QStringLiteral(" AND NOT ")) + decimo;
    auto& st = credito_[reuniao];
    // Each bond's pay as the row that gathers it would take it on its own
    // base: its earnings (allowances and maternity pay out), less what that
    // row's links take off its base (absences, a returned pay; the own
    // regime's contribution off the income tax's). Read from his other
    // second bonds (of his CPF, naming his main bond), each one's rows
    // through its key: not a scan of the registry or of the period's rows.
    if (!st)
        st = std::make_unique<db::Statement>(t_, QStringLiteral(
            "SELECT SUM(CASE WHEN F.TIPO = 'C' THEN F.N_VALOR ELSE -F.N_VALOR END) FROM FINANCEIRO F"
            " JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES AND M.ANO = F.ANO"
            " WHERE F.IDSERVIDOR = ? AND F.MES = ? AND F.ANO = ? AND M.SITUACAO = 'ATIVO'"
            " AND (F.TIPO = 'C' AND F.IDEVENTO NOT IN ('897', '898', '887', '888', '787', '788')") + soDecimo +
            QStringLiteral(" OR F.TIPO = 'D' AND EXISTS (SELECT 1 FROM EVENTOS_DESCONTO D WHERE D.IDEVENTO = ?"
            " AND D.IDEVENTO_DESCONTO = F.IDEVENTO))") +
            (inss ? QStringLiteral(" AND M.DESCONTA_INSS = 'S'") : QString()));
    Decimal r = kZero;
    for (const QString& id : vinculosDaPessoa(s, principal)) {
        if (id == s.id || id == principal) continue;
        st->bind(1, id);
        st->bind(2, p_.competencia.mes());
        st->bind(3, p_.competencia.ano());
        st->bind(4, QString::number(reuniao));
        st->execute();
        if (st->next() && !st->isNull(1)) r += st->decimal(1);
        while (st->next()) {}
    }
    return r;
}

Fontes::NoMes FontesBanco::retidoNoMesSefip(const Servidor& s, const QString& principal, const QString& idevento) {
    if (p_.decimo()) return {};
    // A monthly payroll comes before its complementary payrolls, open ones:
    // only a closed one of them comes before it, and most months have none.
    if (!p_.complementar()) {
        if (!mesComOutras_) mesComOutras_ = !ComplementaresFechadasDoMes(t_, p_).isEmpty();
        if (!*mesComOutras_) return {};
    }
    // A base the rows took as negative counts as none, but for the income
    // tax, whose base nets the deductions of the month.
    if (!noMes_)
        noMes_ = std::make_unique<db::Statement>(t_, QStringLiteral(
            "SELECT SUM(CASE WHEN F.IDEVENTO IN ('999', '996') OR F.N_SALDO > 0 THEN F.N_SALDO ELSE 0 END),"
            " SUM(F.N_VALOR)"
            " FROM FINANCEIRO F JOIN SERVIDORES S ON S.IDSERVIDOR = F.IDSERVIDOR"
            " JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES AND M.ANO = F.ANO"
            " LEFT JOIN PARAMETROS X ON X.MES = F.MES AND X.ANO = F.ANO"
            " WHERE F.IDEVENTO = :EVENTO AND M.SITUACAO = 'ATIVO'"
            " AND (S.IDSERVIDOR = :ID OR :GRUPO = 'S' AND ") + SqlVinculoDaPessoa() +
            QStringLiteral(") AND") + QLatin1String(kAntesNoMes));
    noMes_->bind(QStringLiteral("EVENTO"), idevento);
    bindPessoa(*noMes_, s, principal);
    bindAntesNoMes(*noMes_, p_);
    return leNoMes(*noMes_);
}

std::optional<Fontes::MesDoServidor> FontesBanco::mesSefip(const Servidor& sv) {
    if (!p_.complementar()) return std::nullopt;
    db::Statement s(t_, QStringLiteral("SELECT C.MES, C.ANO, ") + ColunasMensal(QStringLiteral("C")) +
                            QStringLiteral(" FROM MENSAL C WHERE C.IDSERVIDOR = :ID AND ") +
                            LinhaDasChavesDoMesSefip(QStringLiteral("C")));
    s.bind(QStringLiteral("ID"), sv.id);
    s.bind(QStringLiteral("MESSEFIP"), AnoMesSefip(p_));
    s.execute();
    if (!s.next()) return std::nullopt;
    MesDoServidor r;
    const QString mes = s.text(1), ano = s.text(2);
    r.doMes = mes == p_.competencia.mesSefip() && ano == p_.competencia.anoSefip();
    r.mensal = LeMensal(s, 3);
    const bool pago = r.mensal.situacao == kAtivo;
    while (s.next()) {}
    db::Statement f(t_, LeituraLancamentos(QStringLiteral("IDSERVIDOR = ? AND MES = ? AND ANO = ?")));
    f.bind(1, sv.id);
    f.bind(2, mes);
    f.bind(3, ano);
    f.execute();
    while (f.next()) {
        Lancamento l = LeLancamento(f);
        // An earlier month's: what its generation would carry on.
        if (!r.doMes && !PrazoSeguinte(l.prazo.value_or(0), l.prazoT.value_or(0),
                                       pago && !NaoCobrada(l.valor, l.naoCobrado)))
            continue;
        r.lancamentos.push_back(l);
    }
    std::stable_sort(r.lancamentos.begin(), r.lancamentos.end(), AntesNaOrdem);
    return r;
}

std::vector<Dependente> LeDependentes(db::Transaction& t, const QString& idservidor) {
    db::Statement s(t, QStringLiteral("SELECT PERMANENTE, D_INSS, D_RPPS, D_IRRF FROM DEPENDENTES WHERE IDSERVIDOR = ?"));
    s.bind(1, idservidor);
    s.execute();
    std::vector<Dependente> r;
    while (s.next()) r.push_back({s.text(1) == QLatin1String("S"), s.date(2), s.date(3), s.date(4)});
    return r;
}

QString MesNaoCalculado(db::Transaction& t, const Periodo& p, const Servidor& sv) {
    if (!p.complementar()) return {};
    const auto [mes, ano] = mesDaFolha(p);
    const QDate fim = p.dataLancamento;
    const QDate inicio(fim.year(), fim.month(), 1);
    // A run deletes the calculated rows and writes them anew, dated in the
    // month; a generation carries them dated as in its source month.
    db::Statement s(t, QStringLiteral(
        "SELECT FIRST 1 1 FROM FINANCEIRO F JOIN SERVIDORES S ON S.IDSERVIDOR = F.IDSERVIDOR"
        " JOIN PARAMETROS X ON X.MES = F.MES AND X.ANO = F.ANO"
        " WHERE F.MES = :MES AND F.ANO = :ANO AND X.SITUACAO = 'ABERTA' AND F.AUTOMATICA = 'S'"
        " AND (F.D_DATA < :INICIO OR F.D_DATA > :FIM)"
        " AND (S.IDSERVIDOR = :ID OR ") + SqlVinculoDaPessoa() + QStringLiteral(")"));
    s.bind(QStringLiteral("MES"), mes);
    s.bind(QStringLiteral("ANO"), ano);
    s.bind(QStringLiteral("INICIO"), inicio);
    s.bind(QStringLiteral("FIM"), fim);
    s.bind(QStringLiteral("ID"), sv.id);
    s.bind(QStringLiteral("PRINCIPAL"), sv.vinculoPrincipalDoServidor() ? sv.id : sv.vinculoPrincipal);
    s.execute();
    return s.next() ? mes + QLatin1Char('/') + ano : QString();
}

QStringList ComplementaresFechadasDoMes(db::Transaction& t, const Periodo& p) {
    if (p.decimo()) return {};
    db::Statement s(t, QStringLiteral(
        "SELECT X.MES, X.ANO FROM PARAMETROS X WHERE X.MES > '13' AND NOT (X.MES = :MES AND X.ANO = :ANO)"
        " AND X.MES_SEFIP = :MESM AND X.ANO_SEFIP = :ANOM AND COALESCE(X.SITUACAO, '') <> 'ABERTA'"
        " AND EXISTS (SELECT 1 FROM FINANCEIRO F WHERE F.MES = X.MES AND F.ANO = X.ANO)"
        " ORDER BY X.ANO, X.MES"));
    const auto [mes, ano] = mesDaFolha(p);
    s.bind(QStringLiteral("MES"), p.competencia.mes());
    s.bind(QStringLiteral("ANO"), p.competencia.ano());
    s.bind(QStringLiteral("MESM"), mes);
    s.bind(QStringLiteral("ANOM"), ano);
    s.execute();
    QStringList r;
    while (s.next()) r << s.text(1) + QLatin1Char('/') + s.text(2);
    return r;
}

std::vector<std::pair<QString, QString>> ComplementaresSeguintes(db::Transaction& t, const Periodo& p) {
    std::vector<std::pair<QString, QString>> r;
    if (p.decimo()) return r;
    const auto [mes, ano] = mesDaFolha(p);
    db::Statement s(t, QStringLiteral(
        "SELECT X.MES, X.ANO FROM PARAMETROS X WHERE X.MES > '13' AND X.MES_SEFIP = :MESM AND X.ANO_SEFIP = :ANOM"
        " AND X.SITUACAO = 'ABERTA' AND (:COMPLEMENTAR = 'N' OR X.ANO || X.MES > :CHAVE)"
        " AND EXISTS (SELECT 1 FROM MENSAL M WHERE M.MES = X.MES AND M.ANO = X.ANO) ORDER BY X.ANO, X.MES"));
    s.bind(QStringLiteral("MESM"), mes);
    s.bind(QStringLiteral("ANOM"), ano);
    s.bind(QStringLiteral("COMPLEMENTAR"), p.complementar() ? QStringLiteral("S") : QStringLiteral("N"));
    s.bind(QStringLiteral("CHAVE"), p.competencia.ano() + p.competencia.mes());
    s.execute();
    while (s.next()) r.emplace_back(s.text(1), s.text(2));
    return r;
}

Decimal FontesBanco::pensao(const QString& idPagador, int indice) { return pensoes(idPagador)[size_t(indice)]; }

std::array<Decimal, 3> FontesBanco::pensoes(const QString& idPagador) {
    // What his rows charged, of a month that paid him: a month not worked
    // keeps the alimony as typed, and pays and charges nothing.
    if (!pensoes_)
        pensoes_ = std::make_unique<db::Statement>(t_, QStringLiteral(
            "SELECT SUM(CASE WHEN E.PENSAO_TIPO = '01' THEN FINANCEIRO.N_VALOR ELSE 0 END),"
            " SUM(CASE WHEN E.PENSAO_TIPO_02 = '01' THEN FINANCEIRO.N_VALOR ELSE 0 END),"
            " SUM(CASE WHEN E.PENSAO_TIPO_03 = '01' THEN FINANCEIRO.N_VALOR ELSE 0 END)"
            " FROM FINANCEIRO JOIN EVENTOS E ON E.IDEVENTO = FINANCEIRO.IDEVENTO"
            " WHERE FINANCEIRO.IDSERVIDOR = ? AND FINANCEIRO.MES = ? AND FINANCEIRO.ANO = ?"
            " AND '01' IN (E.PENSAO_TIPO, E.PENSAO_TIPO_02, E.PENSAO_TIPO_03) AND ") + CondicaoMesPago());
    pensoes_->bind(1, idPagador);
    pensoes_->bind(2, p_.competencia.mes());
    pensoes_->bind(3, p_.competencia.ano());
    pensoes_->execute();
    std::array<Decimal, 3> r{kZero, kZero, kZero};
    if (pensoes_->next())
        for (int i = 0; i < 3; ++i)
            if (!pensoes_->isNull(i + 1)) r[size_t(i)] = pensoes_->decimal(i + 1);
    while (pensoes_->next()) {}
    return r;
}

std::optional<Decimal> FontesBanco::porDono(PorDono& cache, regras::TabelaDatada tabela, const QString& coluna,
                                            const QString& dono, const QDate& data) {
    const std::pair<QString, qint64> chave(dono, data.toJulianDay());
    if (auto it = cache.lidos.constFind(chave); it != cache.lidos.constEnd()) return *it;
    if (cache.completos.contains(data.toJulianDay())) return std::nullopt;   // read with the others: none in force
    if (!cache.leitor) cache.leitor = std::make_unique<regras::LeitorTabelaVigente>(t_, tabela);
    std::optional<Decimal> r;
    if (const auto linha = cache.leitor->ler(data, dono)) r = linha->decimal(coluna);   // an empty value reads 0
    cache.lidos.insert(chave, r);
    return r;
}

// The row in force of every owner, in the order the reader of one owner takes
// it: the latest date on or before the day, then the highest key.
void FontesBanco::carregaPorDono(PorDono& cache, regras::TabelaDatada tabela, const QString& coluna, const QDate& data) {
    if (!data.isValid() || cache.completos.contains(data.toJulianDay())) return;
    const regras::DescricaoTabelaDatada& d = regras::descricao(tabela);
    db::Statement s(t_, QStringLiteral("SELECT A.%1, A.%2 FROM %3 A WHERE A.D_DATA <= ? ORDER BY A.%1, A.D_DATA DESC, A.%4 DESC")
                            .arg(d.grupo, coluna, d.tabela, d.chave));
    s.bind(1, data);
    s.execute();
    const qint64 dia = data.toJulianDay();
    QString anterior;
    bool primeiro = true;
    while (s.next()) {
        const QString dono = s.text(1);
        if (!primeiro && dono == anterior) continue;
        primeiro = false;
        anterior = dono;
        cache.lidos.insert({dono, dia}, s.decimal(2));   // an empty value reads 0
    }
    cache.completos.insert(data.toJulianDay());
}

void FontesBanco::carregaVigentes(const QDate& data, const QString& idfuncao, const QString& idpccs) {
    for (TabelaLegal tl : {TabelaLegal::INSS, TabelaLegal::RPPS, TabelaLegal::IRRF, TabelaLegal::SFamiliaINSS,
                           TabelaLegal::SFamiliaRPPS})
        tabela(tl, data);
    carregaPorDono(percentuais_, regras::TabelaDatada::EventosPercentual, QStringLiteral("N_PERCENTUAL"), data);
    carregaPorDono(fixas_, regras::TabelaDatada::Fixas, QStringLiteral("N_VALOR"), data);
    if (!idfuncao.isEmpty()) comissao(idfuncao, data);
    if (!idpccs.isEmpty()) referencias(idpccs, data);
}

QHash<QString, std::vector<Lancamento>> LeAnoDoDecimo(db::Transaction& t, const QString& ano, const QString& idservidor) {
    // A complementary payroll is of the year of the month it stands for,
    // whatever its own: the difference of last year's thirteenth paid this
    // year is last year's.
    QString where = anodecimo::FolhasDoAno(QStringLiteral("FINANCEIRO"), {}, anodecimo::Treze::Sem) +
                    QStringLiteral(" AND ") + CondicaoMesPago();
    if (!idservidor.isEmpty()) where += QStringLiteral(" AND IDSERVIDOR = :ID");
    db::Statement s(t, LeituraLancamentos(where));
    anodecimo::VinculaAno(s, ano);
    if (!idservidor.isEmpty()) s.bind(QStringLiteral("ID"), idservidor);
    s.execute();
    QHash<QString, std::vector<Lancamento>> r;
    while (s.next()) r[s.text(1)].push_back(LeLancamento(s));
    // ... and it pays a part of that month's pay: its rows go with the
    // month's, never in its place.
    QHash<QString, QString> mesSefip;
    db::Statement x(t, QStringLiteral("SELECT X.MES, X.ANO, X.MES_SEFIP FROM PARAMETROS X WHERE") +
                           anodecimo::FolhasDoAno(QStringLiteral("X"), QStringLiteral("X"), anodecimo::Treze::Sem));
    anodecimo::VinculaAno(x, ano);
    x.execute();
    while (x.next()) mesSefip.insert(x.text(1) + x.text(2), x.text(3));
    for (auto& v : r) {
        for (Lancamento& l : v) l.mesDoAno = (l.mes > QLatin1String("13") ? mesSefip.value(l.mes + l.ano) : l.mes).toInt();
        std::stable_sort(v.begin(), v.end(),
                         [](const Lancamento& a, const Lancamento& b) { return a.mesDoAno > b.mesDoAno; });
    }
    return r;
}

}  // namespace folha
