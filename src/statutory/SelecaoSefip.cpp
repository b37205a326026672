#include "statutory/SelecaoSefip.h"

#include "core/uGlobalRotinas.h"
#include "platform/db/Database.h"
#include "platform/text/ZeroFill.h"
#include "rules/Periodos.h"
#include "rules/TabelaVigente.h"

namespace sefip {

namespace {

// The periods a monthly return reads, on the period columns of `a`: the
// month's payroll and the complementary payrolls dated to it (bound MC1/AC1
// and on, as ParametrosDe's caller found them).
QString periodos(const QString& a, int complementares) {
    QString c = QStringLiteral("%1.MES = :MM AND %1.ANO = :AAAA").arg(a);
    if (complementares == 0) return c;
    for (int i = 1; i <= complementares; ++i) c += QStringLiteral(" OR %1.MES = :MC%2 AND %1.ANO = :AC%2").arg(a).arg(i);
    return QLatin1Char('(') + c + QLatin1Char(')');
}

// Who the return holds, of whatever unit and group of centres: `m` is the
// period row, `s` its employee. The per-unit check reads the same text, so the
// workers it names are those the organisation's return would hold.
QString condicaoTrabalhadores(const QString& m, const QString& s, int complementares) {
    return QStringLiteral(
               "%2.SEFIP = 'S' AND %3"
               " AND COALESCE(%1.SITUACAO, '') NOT IN ('SUSTADO', 'DEMITIDO')"
               " AND %2.D_ADMISSAO <= :DT1"
               " AND %2.PISPASEP IS NOT NULL AND SUBSTRING(%2.PISPASEP FROM 1 FOR 1) <> ' '"
               " AND %2.PISPASEP <> '000.00000.00.0'"
               " AND %2.D_NASCIMENTO IS NOT NULL"
               " AND (:VINCULO = '0' OR %2.IDVINCULO = :VINCULO)"
               " AND (:LOCA1 = '0000' OR %1.IDLOCACAO BETWEEN :LOCA1 AND :LOCA2)")
        .arg(m, s, periodos(m, complementares));
}

// Q_Folha: the joins, conditions and order of the selection. A parameter
// named twice takes one value.
QString sqlFolha(bool decimo, int complementares) {
    return QStringLiteral(
               "SELECT INFO.IDSERVIDOR, INFO.MES, INFO.ANO, INFO.I_DIASMATERNIDADE, INFO.N_VLRMATERNIDADE,%1"
               " INFO.D_OPCAOFGTS, FUNC.SEFIP, FUNC.SERVIDOR, FUNC.PISPASEP, FUNC.D_ADMISSAO, FUNC.CATEGORIA_SEFIP,"
               " FUNC.CARTEIRA_PROFISSIONAL, FUNC.CARTEIRA_SERIE, FUNC.D_NASCIMENTO, FUNC.OCORRENCIA, C.CBO%2"
               " FROM MENSAL INFO"
               " LEFT JOIN SERVIDORES FUNC ON FUNC.IDSERVIDOR = INFO.IDSERVIDOR"
               " LEFT JOIN CARGOS C ON C.IDCARGO = INFO.IDCARGO"
               " LEFT JOIN CENTROS D ON D.IDCENTRO = INFO.IDCENTRO"
               " LEFT JOIN GCENTROS E ON E.IDGRUPO = :GCENT AND E.IDCENTRO = INFO.IDCENTRO"
               " WHERE %3"
               " AND (:DOIS = 'XXXX' OR (D.CODIGO_UA = :DOIS AND D.CNPJ_UA = :UM))"
               " AND (:GCENT = '0000' OR E.IDCENTRO IS NOT NULL)"
               " ORDER BY FUNC.PISPASEP, FUNC.D_ADMISSAO, INFO.IDSERVIDOR%4")
        .arg(decimo ? QString() : QStringLiteral(" INFO.FGTS,"),
             decimo ? QString() : QStringLiteral(", CAST(:DT1 AS DATE) AS DT1"),
             condicaoTrabalhadores(QStringLiteral("INFO"), QStringLiteral("FUNC"), complementares),
             complementares == 0 ? QString() : QStringLiteral(", INFO.ANO, INFO.MES"));
}

// The period's event rows that count in the SEFIP (PARTE 1) and, in the
// monthly files, the rows of DEDUZSEFIP events as negated credits (PARTE 2).
// With complementary payrolls, each row names its period, so that a worker
// takes the rows of the periods whose period row the return holds.
QString sqlRubricas(bool decimo, int complementares) {
    const QString periodo = complementares == 0 ? QString() : QStringLiteral(", F.MES, F.ANO");
    const QString primeira = QStringLiteral(
        "SELECT F.IDSERVIDOR, F.IDEVENTO, F.TIPO, F.N_VALOR, 1 AS PARTE%1 FROM FINANCEIRO F"
        " LEFT JOIN EVENTOS V ON V.IDEVENTO = F.IDEVENTO"
        " WHERE %2 AND F.N_VALOR > 0 AND COALESCE(V.TIRASEFIP, '') <> 'S'")
                                 .arg(periodo, periodos(QStringLiteral("F"), complementares));
    const QString deduz = QStringLiteral(
        " UNION ALL"
        " SELECT F.IDSERVIDOR, F.IDEVENTO, CAST('C' AS VARCHAR(1)), -F.N_VALOR, 2%1 FROM FINANCEIRO F"
        " JOIN EVENTOS V ON V.IDEVENTO = F.IDEVENTO"
        " WHERE %2 AND F.N_VALOR > 0 AND V.DEDUZSEFIP = 'S'")
                              .arg(periodo, periodos(QStringLiteral("F"), complementares));
    return primeira + (decimo ? QString() : deduz) + QStringLiteral(" ORDER BY 1, 2, 5");
}

// Every bond the whole organisation's return declares, whatever the run's
// filters (bound with the bond and location filters open), with its insured
// and the INSS its rows of the period withheld: where one person's withheld
// amount is shared among his bonds, those of another unit or location weigh
// as they do in the whole return.
QString sqlVinculos(int complementares) {
    return QStringLiteral(
               "SELECT M.IDSERVIDOR, S.CPF, S.VINCULO_PRINCIPAL, (SELECT COALESCE(SUM(F.N_VALOR), 0) FROM FINANCEIRO F"
               " WHERE F.IDSERVIDOR = M.IDSERVIDOR AND F.MES = M.MES AND F.ANO = M.ANO AND F.IDEVENTO IN ('998', '995'))"
               " AS N_INSS%2 FROM MENSAL M JOIN SERVIDORES S ON S.IDSERVIDOR = M.IDSERVIDOR WHERE %1")
        .arg(condicaoTrabalhadores(QStringLiteral("M"), QStringLiteral("S"), complementares),
             complementares == 0 ? QString() : QStringLiteral(", M.MES, M.ANO"));
}

// The complementary payrolls dated to a month: periods above "13" whose
// SEFIP month it is, whatever their own year.
const QString kSqlComplementares = QStringLiteral(
    "SELECT MES, ANO FROM PARAMETROS WHERE MES > '13' AND MES <= '30' AND MES_SEFIP = :MM AND ANO_SEFIP = :AAAA"
    " ORDER BY ANO, MES");

const QString kSqlMaternidade = QStringLiteral(
    "SELECT IDSERVIDOR, D_AFASTAMENTO, D_RETORNO FROM MATERNIDADE WHERE D_AFASTAMENTO <= :DT1"
    " ORDER BY IDSERVIDOR, D_AFASTAMENTO");
const QString kSqlSustado = QStringLiteral(
    "SELECT IDSERVIDOR, MOVIMENTO_SEFIP, D_AFASTAMENTO, D_RETORNO FROM SUSTADO WHERE D_AFASTAMENTO <= :DT1"
    " ORDER BY IDSERVIDOR, D_AFASTAMENTO");

QString sqlEmpresa(bool decimo) {
    return QStringLiteral(
               "SELECT FIRST 1 IDORGAO, %1 AS EMPRESA, ENDERECO, BAIRRO, CIDADE, UF, CEP_EMPRESA, TELEFONE_EMPRESA,"
               " CODIGO_CNAE, CODIGO_FPAS, TIPO_INSC_RESPONSAVEL_SEFIP, INSCRICAO_RESPONSAVEL, NOME_RESPONSAVEL,"
               " NOME_CONTATO_RESP, ENDERECO_RESPONSAVEL, BAIRRO_RESPONSAVEL, CEP_RESPONSAVEL, CIDADE_RESPONSAVEL,"
               " UF_RESPONSAVEL, TELEFONE_RESPONSAVEL, EMAIL_RESPONSAVEL FROM ORGAO")
        .arg(decimo ? QStringLiteral("ORGAO") : QStringLiteral("EMPRESA"));
}

QHash<QString, QString> valores(const Parametros& p) {
    QHash<QString, QString> v{{QStringLiteral("VINCULO"), p.VINCULO}, {QStringLiteral("LOCA1"), p.LOCA1},
                              {QStringLiteral("LOCA2"), p.LOCA2},     {QStringLiteral("DOIS"), p.DOIS},
                              {QStringLiteral("UM"), p.UM},           {QStringLiteral("GCENT"), p.GCENT},
                              {QStringLiteral("MM"), p.MM},           {QStringLiteral("AAAA"), p.AAAA},
                              {QStringLiteral("DT1"), p.DT1.toString(Qt::ISODate)}};
    for (size_t i = 0; i < p.complementares.size(); ++i) {
        v.insert(QStringLiteral("MC%1").arg(i + 1), p.complementares[i].first);
        v.insert(QStringLiteral("AC%1").arg(i + 1), p.complementares[i].second);
    }
    return v;
}

Empresa empresaDe(const report::Rows& rows) {
    Empresa c;
    if (rows.empty()) return c;
    const report::Row& r = rows[0];
    const std::pair<QString Empresa::*, const char*> colunas[] = {
        {&Empresa::IDORGAO, "IDORGAO"},
        {&Empresa::EMPRESA, "EMPRESA"},
        {&Empresa::ENDERECO, "ENDERECO"},
        {&Empresa::BAIRRO, "BAIRRO"},
        {&Empresa::CIDADE, "CIDADE"},
        {&Empresa::UF, "UF"},
        {&Empresa::CEP_EMPRESA, "CEP_EMPRESA"},
        {&Empresa::TELEFONE_EMPRESA, "TELEFONE_EMPRESA"},
        {&Empresa::CODIGO_CNAE, "CODIGO_CNAE"},
        {&Empresa::CODIGO_FPAS, "CODIGO_FPAS"},
        {&Empresa::TIPO_INSC_RESPONSAVEL_SEFIP, "TIPO_INSC_RESPONSAVEL_SEFIP"},
        {&Empresa::INSCRICAO_RESPONSAVEL, "INSCRICAO_RESPONSAVEL"},
        {&Empresa::NOME_RESPONSAVEL, "NOME_RESPONSAVEL"},
        {&Empresa::NOME_CONTATO_RESP, "NOME_CONTATO_RESP"},
        {&Empresa::ENDERECO_RESPONSAVEL, "ENDERECO_RESPONSAVEL"},
        {&Empresa::BAIRRO_RESPONSAVEL, "BAIRRO_RESPONSAVEL"},
        {&Empresa::CEP_RESPONSAVEL, "CEP_RESPONSAVEL"},
        {&Empresa::CIDADE_RESPONSAVEL, "CIDADE_RESPONSAVEL"},
        {&Empresa::UF_RESPONSAVEL, "UF_RESPONSAVEL"},
        {&Empresa::TELEFONE_RESPONSAVEL, "TELEFONE_RESPONSAVEL"},
        {&Empresa::EMAIL_RESPONSAVEL, "EMAIL_RESPONSAVEL"},
    };
    for (const auto& [campo, coluna] : colunas) c.*campo = r.text(QString::fromLatin1(coluna));
    return c;
}

}  // namespace

Consultas ConsultasSefip(bool decimo, int complementares) {
    return {sqlFolha(decimo, complementares), sqlRubricas(decimo, complementares), kSqlMaternidade, kSqlSustado,
            sqlEmpresa(decimo)};
}

Parametros ParametrosDe(const QString& mes, const QString& ano, const Filtros& f) {
    Parametros p;
    p.VINCULO = f.vinculo.isEmpty() ? QStringLiteral("0") : f.vinculo;
    p.LOCA1 = codes::zeroFill(f.inicio.trimmed(), 4);
    p.LOCA2 = codes::zeroFill(f.fim.trimmed(), 4);
    p.GCENT = codes::zeroFill(f.grupo.trimmed(), 4);
    const QString unidade = f.unidade.left(4).trimmed();
    p.DOIS = unidade.isEmpty() ? QStringLiteral("XXXX") : unidade;
    p.UM = f.unidade.mid(12, 18);
    p.MM = mes;
    p.AAAA = ano;
    p.DT1 = Dt1(mes, ano);
    return p;
}

namespace {
QHash<QString, db::Value> checagem(const Parametros& p) {
    QHash<QString, db::Value> v{
        {QStringLiteral("MM"), p.MM},           {QStringLiteral("AAAA"), p.AAAA},   {QStringLiteral("DT1"), p.DT1},
        {QStringLiteral("VINCULO"), p.VINCULO}, {QStringLiteral("LOCA1"), p.LOCA1}, {QStringLiteral("LOCA2"), p.LOCA2},
        {QStringLiteral("GCENT"), p.GCENT},     {QStringLiteral("DOIS"), p.DOIS},   {QStringLiteral("UM"), p.UM}};
    for (size_t i = 0; i < p.complementares.size(); ++i) {
        v.insert(QStringLiteral("MC%1").arg(i + 1), p.complementares[i].first);
        v.insert(QStringLiteral("AC%1").arg(i + 1), p.complementares[i].second);
    }
    return v;
}
}  // namespace

std::vector<semunidade::Servidor> LeSemUnidade(db::Transaction& t, const Parametros& p, const QStringList& unidades) {
    if (p.DOIS == QLatin1String("XXXX")) return {};
    // The group of centres as a subquery: the check's statement has no join for it.
    return semunidade::Le(t,
                          condicaoTrabalhadores(QStringLiteral("M"), QStringLiteral("S"), int(p.complementares.size())) +
                              QStringLiteral(" AND (:GCENT = '0000' OR EXISTS (SELECT 1 FROM GCENTROS E"
                                             " WHERE E.IDGRUPO = :GCENT AND E.IDCENTRO = M.IDCENTRO))"),
                          checagem(p), unidades);
}

Selecao LeSelecao(db::Connection& conexao, const QString& mes, const QString& ano, bool decimo, const Filtros& filtros) {
    Parametros p = ParametrosDe(mes, ano, filtros);
    // A payroll after the thirteenth has no calendar month: its workers,
    // leaves and INSS table are those of the SEFIP month it stands for, as
    // the rest of the system dates it; without one, DT1 stays null and the
    // writer says which period lacks it.
    if (regras::PeriodoAcimaDoMensal(mes) && mes != QLatin1String("13")) {
        const std::optional<regras::Competencia> sefip = regras::Competencia::Le(conexao, mes, ano).sefip();
        p.DT1 = sefip ? sefip->ultimoDia() : QDate();
    }
    Selecao s;
    // One snapshot for every statement: the workers, their amounts and their
    // leaves as they all stood at one moment, whatever another station saves.
    db::Transaction foto(conexao, db::snapshotRead());
    // A monthly return declares, with the month's payroll, every
    // complementary payroll dated to it: a complementary payroll stands for
    // its SEFIP month in every tax and return.
    if (!decimo && !regras::PeriodoAcimaDoMensal(mes)) {
        db::Statement c(foto, kSqlComplementares);
        c.bind(QStringLiteral("MM"), mes);
        c.bind(QStringLiteral("AAAA"), ano);
        c.execute();
        while (c.next()) p.complementares.emplace_back(c.text(1), c.text(2));
    }
    const int n = int(p.complementares.size());
    const QHash<QString, QString> v = valores(p);
    s.folha = report::ReportQuery(foto, sqlFolha(decimo, n), v);
    s.semUnidade = LeSemUnidade(foto, p, filtros.unidades);
    if (p.GCENT != QLatin1String("0000"))
        // A unit's run by group asks only about that unit's workers (a centre
        // with no unit is the refusal above).
        s.semGrupo = semunidade::LeSemGrupo(
            foto,
            condicaoTrabalhadores(QStringLiteral("M"), QStringLiteral("S"), n) +
                QStringLiteral(" AND (:DOIS = 'XXXX' OR EXISTS (SELECT 1 FROM CENTROS D WHERE D.IDCENTRO = M.IDCENTRO"
                               " AND D.CODIGO_UA = :DOIS AND D.CNPJ_UA = :UM))"),
            checagem(p));
    // With complementary payrolls a worker has a period row in each: he takes
    // the rows of the periods whose period row the return holds.
    const QStringList chave = n == 0 ? QStringList{QStringLiteral("IDSERVIDOR")}
                                     : QStringList{QStringLiteral("IDSERVIDOR"), QStringLiteral("MES"), QStringLiteral("ANO")};
    const report::Detail rubricas(report::ReportQuery(foto, sqlRubricas(decimo, n), v), chave);
    QHash<QString, QString> todos = v;
    todos[QStringLiteral("VINCULO")] = QStringLiteral("0");
    todos[QStringLiteral("LOCA1")] = todos[QStringLiteral("LOCA2")] = QStringLiteral("0000");
    const report::Rows vinculos = report::ReportQuery(foto, sqlVinculos(n), todos);
    report::Detail maternidade, sustado;
    if (!decimo) {
        maternidade = report::Detail(report::ReportQuery(foto, kSqlMaternidade, {{QStringLiteral("DT1"), v.value("DT1")}}),
                                     {QStringLiteral("IDSERVIDOR")});
        sustado = report::Detail(report::ReportQuery(foto, kSqlSustado, {{QStringLiteral("DT1"), v.value("DT1")}}),
                                 {QStringLiteral("IDSERVIDOR")});
    }

    Entrada& e = s.entrada;
    e.mes = mes;
    e.ano = ano;
    e.dt1 = p.DT1;
    e.empresa = empresaDe(report::ReportQuery(foto, sqlEmpresa(decimo)));
    {
        regras::LeitorTabelaVigente leitor(foto, regras::TabelaDatada::INSS);
        if (const std::optional<regras::LinhaTabela> inss = leitor.ler(p.DT1))
            e.rat = inss->decimal(QStringLiteral("N_INSS_RAT"));
    }
    foto.commit();

    // Per bond: the insured behind it and the INSS its rows of the periods
    // read withheld, summed over those periods.
    struct Pessoa {
        QString CPF, VINCULO_PRINCIPAL;
        Decimal N_INSS = Decimal::fromCents(0);
    };
    QHash<QString, Pessoa> pessoas;
    for (const report::Row& x : vinculos) {
        Pessoa& d = pessoas[x.text(QStringLiteral("IDSERVIDOR"))];
        d.CPF = x.text(QStringLiteral("CPF"));
        d.VINCULO_PRINCIPAL = x.text(QStringLiteral("VINCULO_PRINCIPAL"));
        d.N_INSS += x.decimal(QStringLiteral("N_INSS"));
    }
    auto pessoa = [&](Trabalhador& t) {
        const auto it = pessoas.constFind(t.IDSERVIDOR);
        if (it == pessoas.constEnd()) return;
        t.CPF = it->CPF;
        t.VINCULO_PRINCIPAL = it->VINCULO_PRINCIPAL;
        t.N_INSS = it->N_INSS;
    };
    auto leRubricas = [&](Trabalhador& t, const report::Row& r) {
        for (const report::Row& x : rubricas.of(r)) {
            Rubrica rb{x.text(QStringLiteral("IDEVENTO")), x.text(QStringLiteral("TIPO")), x.decimal(QStringLiteral("N_VALOR"))};
            if (x.integer(QStringLiteral("PARTE")) == 1) t.rubricasC.push_back(rb);
            t.rubricas.push_back(std::move(rb));
        }
    };
    // The period row of the month itself gives what a period row says of the
    // worker (FGTS, option date, job); without one, his first complementary's.
    auto doMes = [&](const report::Row& r) {
        return n == 0 || (r.text(QStringLiteral("MES")) == mes && r.text(QStringLiteral("ANO")) == ano);
    };

    e.trabalhadores.reserve(size_t(s.folha.size()));
    QHash<QString, size_t> trabalhadorDe;
    for (const report::Row& r : s.folha) {
        const QString id = r.text(QStringLiteral("IDSERVIDOR"));
        if (n > 0) {
            if (const auto it = trabalhadorDe.constFind(id); it != trabalhadorDe.constEnd()) {
                // One record per worker: his pay of every period read summed.
                Trabalhador& t = e.trabalhadores[*it];
                if (doMes(r)) {
                    t.FGTS = r.text(QStringLiteral("FGTS"));
                    t.D_OPCAOFGTS = r.date(QStringLiteral("D_OPCAOFGTS"));
                    t.CBO = r.text(QStringLiteral("CBO"));
                }
                t.N_VLRMATERNIDADE += r.decimal(QStringLiteral("N_VLRMATERNIDADE"));
                leRubricas(t, r);
                continue;
            }
            trabalhadorDe.insert(id, e.trabalhadores.size());
        }
        Trabalhador t;
        t.IDSERVIDOR = id;
        if (!decimo) t.FGTS = r.text(QStringLiteral("FGTS"));
        t.D_OPCAOFGTS = r.date(QStringLiteral("D_OPCAOFGTS"));
        t.N_VLRMATERNIDADE = r.decimal(QStringLiteral("N_VLRMATERNIDADE"));
        t.SERVIDOR = r.text(QStringLiteral("SERVIDOR"));
        t.PISPASEP = r.text(QStringLiteral("PISPASEP"));
        t.CATEGORIA_SEFIP = r.text(QStringLiteral("CATEGORIA_SEFIP"));
        t.CARTEIRA_PROFISSIONAL = r.text(QStringLiteral("CARTEIRA_PROFISSIONAL"));
        t.CARTEIRA_SERIE = r.text(QStringLiteral("CARTEIRA_SERIE"));
        t.OCORRENCIA = r.text(QStringLiteral("OCORRENCIA"));
        t.D_ADMISSAO = r.date(QStringLiteral("D_ADMISSAO"));
        t.D_NASCIMENTO = r.date(QStringLiteral("D_NASCIMENTO"));
        t.CBO = r.text(QStringLiteral("CBO"));
        pessoa(t);
        leRubricas(t, r);
        if (!decimo) {
            for (const report::Row& x : maternidade.of(r))
                t.afastamentos.push_back({true, {}, x.date(QStringLiteral("D_AFASTAMENTO")), x.date(QStringLiteral("D_RETORNO"))});
            for (const report::Row& x : sustado.of(r))
                t.afastamentos.push_back({false, x.text(QStringLiteral("MOVIMENTO_SEFIP")),
                                          x.date(QStringLiteral("D_AFASTAMENTO")), x.date(QStringLiteral("D_RETORNO"))});
        }
        e.trabalhadores.push_back(std::move(t));
    }

    // The bonds the filters left out, of the insured whose records declare
    // what was withheld from them.
    QSet<QString> noArquivo, varios;
    for (const Trabalhador& t : e.trabalhadores) {
        noArquivo.insert(t.IDSERVIDOR);
        const QString cpf = SomenteNumeros(t.CPF);
        if (!cpf.isEmpty() && VariosVinculos(t.OCORRENCIA)) varios.insert(cpf);
    }
    QHash<QString, size_t> outroDe;
    for (const report::Row& x : vinculos) {
        const QString id = x.text(QStringLiteral("IDSERVIDOR"));
        if (noArquivo.contains(id)) continue;
        if (const auto it = outroDe.constFind(id); it != outroDe.constEnd()) {
            leRubricas(e.outrosVinculos[*it], x);
            continue;
        }
        Trabalhador t;
        t.IDSERVIDOR = id;
        pessoa(t);
        if (!varios.contains(SomenteNumeros(t.CPF))) continue;
        leRubricas(t, x);
        outroDe.insert(id, e.outrosVinculos.size());
        e.outrosVinculos.push_back(std::move(t));
    }
    return s;
}

Resultado GeraSefip(db::Connection& conexao, const Pedido& pedido, const QString& pasta, textfile::FileSink& sink) {
    Resultado r;
    if (const RecusaData d = ChecaDatasFormulario(pedido.mes, pedido.ano, pedido.escolhas)) {
        r.mensagem = d.mensagem;
        r.foco = d.campo;
        return r;
    }
    Selecao s = LeSelecao(conexao, pedido.mes, pedido.ano, pedido.decimo, pedido.filtros);
    r.folha = s.folha;
    // A unit's return without some of the organisation's workers is worse
    // than none: nothing is written, the older file stays.
    if (!s.semUnidade.empty()) {
        r.mensagem = semunidade::Mensagem(s.semUnidade);
        return r;
    }
    // A group's return leaves out whoever is in no group: the clerk decides,
    // before anything is written, whether the group's file goes out so.
    if (!s.semGrupo.empty()) {
        const QString pergunta = semunidade::PerguntaSemGrupo(s.semGrupo);
        if (!pedido.confirma) {
            r.mensagem = pergunta;
            return r;
        }
        if (!pedido.confirma(pergunta)) return r;
    }
    Entrada& e = s.entrada;
    e.variante = pedido.decimo ? Variante::Decimo : VarianteMensal(e.trabalhadores);
    e.escolhas = pedido.escolhas;
    e.percentual = pedido.percentual;
    r.variante = e.variante;
    const Gerado g = Grava(e, pasta, sink);
    r.ok = bool(g);
    r.mensagem = g ? MensagemSucesso(e.variante) : g.recusa;
    return r;
}

namespace {
QString umNome(db::Connection& conexao, const QString& sql, const QString& codigo) {
    db::Transaction t(conexao, {.readOnly = true});
    db::Statement s(t, sql);
    s.bind(1, codigo);
    s.execute();
    return s.next() ? s.text(1) : QString();
}
}  // namespace

QString NomeLocacao(db::Connection& conexao, const QString& codigo) {
    return umNome(conexao, QStringLiteral("SELECT LOCACAO FROM LOCACOES WHERE IDLOCACAO = ?"), codigo);
}

QString NomeGrupoCentros(db::Connection& conexao, const QString& codigo) {
    return umNome(conexao, QStringLiteral("SELECT GRUPO FROM GRUPOCENTROS WHERE IDGRUPO = ?"), codigo);
}

}  // namespace sefip
