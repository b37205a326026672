/*
 * Loads rows by SQL and turns them into two documents: a year's event sums in the layout inherited
 * from TFrm_Relatorio38, and a listing of active employees drawn on the Listagem frame. Each Gera
 * function keeps its form on the stack, fills the rows and the organisation data, sets the header
 * labels and ends with prepara(). The rows wait in dados_, so abreDados has to run before
 * prepara().
 */
#include "reports/forms/AnoSecretarias.h"

namespace relatorios {

using report::Align;
using report::Item;

namespace {

// One table drives both the title line and the detail line, so a column moved here moves in both.
struct Coluna {
    const char* titulo;
    const char* campo;
    double x, w;
    Align a;
};

// `campo` has to match a column or alias of the SELECT in abreDados below. Neighbouring columns
// leave a gap of 2: the first covers 0 to 20 and the second starts at 22; the last ends at 250 +
// 27 = 277.
const Coluna kColunas67[] = {
    {"Matrícula", "IDSERVIDOR", 0, 20, Align::Center},    {"Servidor", "SERVIDOR", 22, 95, Align::Left},
    {"Código", "IDCARGO", 119, 15, Align::Center},        {"Cargo", "CARGO", 136, 60, Align::Left},
    {"Nascimento", "D_NASCIMENTO", 198, 24, Align::Center}, {"Dt.Admissão", "D_ADMISSAO", 224, 24, Align::Center},
    {"C P F", "CPF", 250, 27, Align::Center},
};

}  // namespace

TFrm_Relatorio66::TFrm_Relatorio66(const report::Context& contexto)
    // The range copies' header and fonts: no selection label.
    : TFrm_Relatorio38(QStringLiteral("TFrm_Relatorio66"), FormaResumo::FaixaCentros, contexto) {}

// An employee can have a period row under several month codes, so the first query counts distinct
// codes: one active in 03, 04 and 05 adds 1, not 3.
void TFrm_Relatorio66::abreDados(db::Connection& conn, const Parametros& parametros) {
    const report::Rows s = report::ReportQuery(
        conn,
        QStringLiteral("SELECT COUNT(DISTINCT A.IDSERVIDOR) AS QUANTIDADE FROM MENSAL A"
                       " WHERE A.SITUACAO = 'ATIVO' AND A.ANO = :ANO AND A.MES >= :MES"),
        parametros);
    // COUNT without GROUP BY yields one row even when nothing matches; the test for empty keeps
    // s[0] within bounds.
    servidores_ = s.empty() ? 0 : s[0].integer(QStringLiteral("QUANTIDADE"));
    // A year holds a payroll's rows many times over: the amounts are summed
    // per event and type first and the event's name joined to the sums, and
    // the period row is an inner join (a row without one is not 'ATIVO'
    // anyway), so the engine may start from the year's active period rows.
    // The type after the code keeps the two lines of one event in a fixed order.
    dados_ = report::ReportQuery(
        conn,
        QStringLiteral("SELECT S.ANO, S.IDEVENTO, S.QUANTIDADE, S.VALOR, S.TIPO, C.EVENTO FROM"
                       " (SELECT A.ANO, A.IDEVENTO, A.TIPO, COUNT(A.IDEVENTO) AS QUANTIDADE, SUM(A.N_VALOR) AS VALOR"
                       " FROM MENSAL B JOIN FINANCEIRO A ON A.IDSERVIDOR = B.IDSERVIDOR AND A.MES = B.MES AND A.ANO = B.ANO"
                       " WHERE A.N_VALOR > 0 AND A.ANO = :ANO AND A.MES >= :MES AND B.SITUACAO = 'ATIVO'"
                       " AND B.ANO = :ANO AND B.MES >= :MES"
                       " GROUP BY A.ANO, A.IDEVENTO, A.TIPO) S"
                       " LEFT JOIN EVENTOS C ON S.IDEVENTO = C.IDEVENTO ORDER BY S.IDEVENTO, S.TIPO"),
        parametros);
}

report::Document GeraResumoAno(db::Connection& conn, const report::Context& contexto, const QString& mesInicial,
                               const QString& ano, const QString& titulo) {
    TFrm_Relatorio66 r(contexto);
    // The names have to equal the :MES and :ANO placeholders; the SQL repeats them, but each is
    // given once here.
    r.abreDados(conn, {{QStringLiteral("MES"), mesInicial}, {QStringLiteral("ANO"), ano}});
    r.abreOrgao(conn);
    r.Estado = contexto.EstadoRelatorio;
    r.EMPRESA = contexto.NomeOrgao;
    r.Exercicio = QStringLiteral("Folha : ") + ano;
    r.Titulo = titulo;
    return r.prepara();
}

TFrm_Relatorio67::TFrm_Relatorio67(const report::Context& contexto)
    : Listagem(QStringLiteral("TFrm_Relatorio67"), contexto) {}

// The outer joins to MENSAL and LOCACOES act as inner ones, because the WHERE clause tests their
// columns and a null fails the test: an employee without a row in the period or without a location
// is left out. FUNCOES and CARGOS stay truly outer, so an employee whose CARGO is missing is still
// listed. Both ends of the range belong to it.
void TFrm_Relatorio67::abreDados(db::Connection& conn, const Parametros& parametros) {
    dados_ = report::ReportQuery(
        conn,
        QStringLiteral("SELECT A.IDSERVIDOR, UPPER(A.SERVIDOR) AS SERVIDOR, A.D_ADMISSAO, A.CPF, A.D_NASCIMENTO,"
                       " B.IDFUNCAO, D.FUNCAO, B.IDCARGO, E.CARGO FROM SERVIDORES A"
                       " LEFT JOIN MENSAL B ON A.IDSERVIDOR = B.IDSERVIDOR AND :MES = B.MES AND :ANO = B.ANO"
                       " LEFT JOIN LOCACOES C ON B.IDLOCACAO = C.IDLOCACAO LEFT JOIN FUNCOES D ON B.IDFUNCAO = D.IDFUNCAO"
                       " LEFT JOIN CARGOS E ON B.IDCARGO = E.IDCARGO"
                       " WHERE C.IDSECRETARIA >= :SECREI AND C.IDSECRETARIA <= :SECREF AND B.SITUACAO = 'ATIVO'"
                       " ORDER BY A.SERVIDOR"),
        parametros);
}

std::vector<Item> TFrm_Relatorio67::titulosColunas() const {
    std::vector<Item> v;
    int n = 0;
    // Numbers the labels from 1 in table order, QRLabel1 to QRLabel7.
    for (const Coluna& c : kColunas67)
        v.push_back(rotulo(QStringLiteral("QRLabel%1").arg(++n), c.x, 1.2, c.w, QString::fromUtf8(c.titulo), true, c.a));
    return v;
}

void TFrm_Relatorio67::corpoDados(report::Engine& e) {
    std::vector<Item> v;
    // Takes position, width and alignment from the same entries as the titles, which keeps values
    // under their captions.
    for (const Coluna& c : kColunas67) v.push_back(campo(QLatin1String(c.campo), c.x, 0.5, c.w, c.a));
    e.run(dados_, detalhe(QStringLiteral("DetailBand1"), 4.5, std::move(v)));
}

report::Document GeraServidoresSecretarias(db::Connection& conn, const report::Context& contexto, const QString& mes,
                                           const QString& ano, const QString& inicio, const QString& fim,
                                           const QString& titulo) {
    TFrm_Relatorio67 r(contexto);
    r.abreOrgao(conn);
    r.abreDados(conn, {{QStringLiteral("MES"), mes},
                       {QStringLiteral("ANO"), ano},
                       {QStringLiteral("SECREI"), inicio},
                       {QStringLiteral("SECREF"), fim}});
    r.Estado = contexto.EstadoRelatorio;
    r.EMPRESA = contexto.NomeOrgao;
    // The heading shows the context's AnoFolha, while the rows were chosen by `ano`.
    r.Exercicio = QStringLiteral("Exercício : ") + contexto.AnoFolha;
    r.Titulo = titulo;
    return r.prepara();
}

}  // namespace relatorios
