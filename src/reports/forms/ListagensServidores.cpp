/*
 * Builds the employee listings by class name: CriaListagemServidores returns a form, abreDados
 * runs its SQL with the given parameters, and corpoDados prints the rows kept in dados_. Four of
 * the forms are one class driven by a table that holds each form's SQL and columns. The duplicate
 * CPFs and the yearly gross per bond have classes of their own, because the first needs
 * sub-details and the second a running total. In the table-driven forms one column list gives both
 * the header captions and the detail fields. The data must be opened before the body runs, since
 * the body does no query itself.
 */
#include "reports/forms/ListagensServidores.h"

#include "platform/text/NumberFormat.h"

namespace relatorios {

using report::Align;
using report::BandContext;
using report::BandDef;
using report::Item;

namespace {

// Length of the rules across the page, in the units of the column positions. The widest table,
// that of form 36, ends exactly there: its last column starts at 250 and is 27 wide, which makes
// 277.
constexpr double kLargura = 277;
constexpr Align E = Align::Left, C = Align::Center, D = Align::Right;
// Shared by the VALOR column and the total of form 70, so that both print in the same format.
const QString kMascaraValor = QStringLiteral("###,###,##0.00");

// One column: the caption goes to the header, the field name to the detail line, and both use the
// same x and w. An entry that leaves out the alignment is left aligned. Form 55 uses entries with
// only one of the two texts filled, because its header and its records are described separately.
struct Coluna {
    const char* titulo;
    const char* campo;
    double x, w;
    Align a = E;
};

// Labels are named by position, QRLabel1 for the first column, QRLabel2 for the second. The
// captions hold accented letters and therefore go through fromUtf8.
std::vector<Item> titulos(const std::vector<Coluna>& colunas) {
    std::vector<Item> v;
    int n = 0;
    for (const Coluna& c : colunas)
        v.push_back(rotulo(QStringLiteral("QRLabel%1").arg(++n), c.x, 1.2, c.w, QString::fromUtf8(c.titulo), true, c.a));
    return v;
}

// Reads only the field name, position, width and alignment; the caption is ignored here.
std::vector<Item> campos(const std::vector<Coluna>& colunas) {
    std::vector<Item> v;
    for (const Coluna& c : colunas) v.push_back(campo(QLatin1String(c.campo), c.x, 0.5, c.w, c.a));
    return v;
}

// The working month's row of the employee is the one joined with the period
// parameters, so an employee without one keeps no situation and no plan.
const char* const kSqlSituacao =
    "SELECT A.IDSERVIDOR, UPPER(A.SERVIDOR) AS SERVIDOR, A.D_ADMISSAO, A.CPF, A.IDVINCULO, C.VINCULO FROM SERVIDORES A"
    " LEFT JOIN MENSAL B ON A.IDSERVIDOR = B.IDSERVIDOR AND :MES = B.MES AND :ANO = B.ANO"
    " LEFT JOIN VINCULO C ON A.IDVINCULO = C.IDVINCULO WHERE B.SITUACAO = :SITUACAO";

// Common to forms 35 and 56, which select the same fields through kSqlSituacao. A field added here
// must also be in that SELECT.
const std::vector<Coluna>& colunasSituacao() {
    static const std::vector<Coluna> c = {{"Matrícula", "IDSERVIDOR", 0, 20, C},
                                          {"Servidor", "SERVIDOR", 22, 120},
                                          {"Vínculo", "VINCULO", 144, 50},
                                          {"Dt.Admissão", "D_ADMISSAO", 196, 25, C},
                                          {"C P F", "CPF", 223, 35, C}};
    return c;
}

// One striped line per employee.
struct Simples {
    const char* nome;
    QString sql;
    std::vector<Coluna> colunas;
};

// Built on the first call and kept until the program ends, which the forms rely on because they
// hold references to its entries. kSqlSituacao ends inside its WHERE clause, so form 35 can append
// just an ORDER BY while form 56 first adds the bond with AND. That WHERE tests a column of
// MENSAL, so forms 35 and 56 leave out employees without a row for the month; form 36 has no such
// test and lists them with an empty situation and plan.
const std::vector<Simples>& simples() {
    static const std::vector<Simples> t = {
        {"TFrm_Relatorio2",
         "SELECT A.IDSERVIDOR, UPPER(A.SERVIDOR) AS SERVIDOR, A.D_ADMISSAO, A.CPF, A.D_NASCIMENTO FROM SERVIDORES A"
         " ORDER BY A.SERVIDOR",
         {{"Matrícula", "IDSERVIDOR", 0, 20, C},
          {"Servidor", "SERVIDOR", 22, 130},
          {"Nascimento", "D_NASCIMENTO", 154, 25, C},
          {"Dt.Admissão", "D_ADMISSAO", 181, 25, C},
          {"C P F", "CPF", 208, 35, C}}},
        {"TFrm_Relatorio35", QLatin1String(kSqlSituacao) + QStringLiteral(" ORDER BY A.SERVIDOR"), colunasSituacao()},
        {"TFrm_Relatorio36",
         "SELECT A.IDSERVIDOR, UPPER(A.SERVIDOR) AS SERVIDOR, A.D_ADMISSAO, A.CPF, A.D_NASCIMENTO, B.IDPCCS, B.SITUACAO,"
         " C.PCCS FROM SERVIDORES A LEFT JOIN MENSAL B ON A.IDSERVIDOR = B.IDSERVIDOR AND :MES = B.MES AND :ANO = B.ANO"
         " LEFT JOIN PCCS C ON B.IDPCCS = C.IDPCCS ORDER BY B.IDPCCS, A.SERVIDOR",
         {{"Matrícula", "IDSERVIDOR", 0, 18, C},
          {"Servidor", "SERVIDOR", 20, 85},
          {"Código", "IDPCCS", 107, 14, C},
          {"PCCS", "PCCS", 123, 55},
          {"Situação", "SITUACAO", 180, 20},
          {"Nascimento", "D_NASCIMENTO", 202, 22, C},
          {"Dt.Admissão", "D_ADMISSAO", 226, 22, C},
          {"C P F", "CPF", 250, 27, C}}},
        {"TFrm_Relatorio56",
         QLatin1String(kSqlSituacao) + QStringLiteral(" AND A.IDVINCULO = :VINCULO ORDER BY A.SERVIDOR"),
         colunasSituacao()},
    };
    return t;
}

// Serves the whole table: what differs between these forms comes from def_, so a further plain
// listing needs an entry in simples() and its name in ListagensServidores(), but no new class.
class ListagemServidores final : public Listagem {
public:
    // Keeps a reference to def and no copy, so the entry must outlive the form. Entries of
    // simples() do, a temporary would not.
    ListagemServidores(const Simples& def, const report::Context& ctx) : Listagem(QLatin1String(def.nome), ctx), def_(def) {}
    // The entry's SQL decides which parameters p must hold: none for form 2, MES and ANO for form
    // 36, SITUACAO as well for form 35, and VINCULO on top of these for form 56.
    void abreDados(db::Connection& conn, const Parametros& p) override { dados_ = report::ReportQuery(conn, def_.sql, p); }

protected:
    std::vector<Item> titulosColunas() const override { return titulos(def_.colunas); }
    void corpoDados(report::Engine& e) override {
        e.run(dados_, detalhe(QStringLiteral("DetailBand1"), 4.5, campos(def_.colunas)));
    }

private:
    const Simples& def_;
};

// The CPFs held by more than one employee record, each with those records.
// A NULL CPF counts nothing, so it never forms a group.
class TFrm_Relatorio55 final : public Listagem {
public:
    explicit TFrm_Relatorio55(const report::Context& ctx) : Listagem(QStringLiteral("TFrm_Relatorio55"), ctx) {}

    // The first statement gives one row per repeated CPF, the second the records behind them: a
    // CPF on three records makes one master and three detail rows. The GROUP BY and HAVING test
    // stands in both statements and must stay the same in both, or masters would print without
    // records or records would be loaded that no master asks for.
    void abreDados(db::Connection& conn, const Parametros& p) override {
        dados_ = report::ReportQuery(
            conn, QStringLiteral("SELECT X.CPF, CAST(:MES AS VARCHAR(2)) AS MES, CAST(:ANO AS VARCHAR(4)) AS ANO"
                                 " FROM SERVIDORES X GROUP BY X.CPF HAVING COUNT(X.CPF) > 1 ORDER BY X.CPF"),
            p);
        // Every master's records in one statement, grouped by CPF in memory;
        // the period is the master's own, which is the one given here.
        eles_ = report::Detail(
            report::ReportQuery(
                conn,
                QStringLiteral(
                    "SELECT A.IDSERVIDOR, A.SERVIDOR, A.CPF, A.D_ADMISSAO, A.HOLERITE, B.SITUACAO FROM SERVIDORES A"
                    " LEFT JOIN MENSAL B ON A.IDSERVIDOR = B.IDSERVIDOR AND :MES = B.MES AND :ANO = B.ANO"
                    " WHERE A.CPF IN (SELECT X.CPF FROM SERVIDORES X GROUP BY X.CPF HAVING COUNT(X.CPF) > 1)"
                    " ORDER BY A.IDSERVIDOR"),
                p),
            {QStringLiteral("CPF")});
    }

protected:
    // Only captions here; the field names stay empty because titulos does not read them. The
    // caption "Servidor" spans two fields of the record line: it runs from 37 to 157, over the
    // number at 37 and the name from 57 to 157.
    std::vector<Item> titulosColunas() const override {
        return titulos({{"CPF", "", 0, 35},
                        {"Servidor", "", 37, 120},
                        {"Holerite ON-Line", "", 159, 25, C},
                        {"Dt.Admissão", "", 186, 25, C},
                        {"Situação", "", 213, 25, C},
                        {"C P F", "", 240, 35, C}});
    }
    void corpoDados(report::Engine& e) override {
        // Masters all in CorLinha1, their records white.
        const BandDef mestre = detalhe(QStringLiteral("DetailBand1"), 4.5, {campo("CPF", 0, 0.5, 35)}, false);
        // Starts at 37, leaving the first 35 units to the master's CPF. Inside this method the
        // local name hides the helper linha() that draws rules.
        const BandDef linha = banda(QStringLiteral("QRSubDetail1"), 4.5,
                                    campos({{"", "IDSERVIDOR", 37, 18, C},
                                            {"", "SERVIDOR", 57, 100},
                                            {"", "HOLERITE", 159, 25, C},
                                            {"", "D_ADMISSAO", 186, 25, C},
                                            {"", "SITUACAO", 213, 25, C},
                                            {"", "CPF", 240, 35, C}}));
        // For each master, eles_.of(r) finds the records through its CPF column, the key given
        // when the Detail was built.
        e.run(dados_, mestre, [&](const report::Row* r) { e.subDetail(nullptr, linha, nullptr, eles_.of(r)); });
    }

private:
    report::Detail eles_;
};

// The year's gross pay of active rows per bond and payroll; every payroll code
// of the year makes its own row, so the thirteenth follows "12".
class TFrm_Relatorio70 final : public Listagem {
public:
    explicit TFrm_Relatorio70(const report::Context& ctx) : Listagem(QStringLiteral("TFrm_Relatorio70"), ctx) {
        mascaras_.insert(QStringLiteral("VALOR"), kMascaraValor);
    }

    // Needs only ANO. The left joins keep the pay of employees without a known bond, in rows with
    // an empty bond name, so the total still covers all active pay. With two bonds and thirteen
    // payroll codes the year gives at most 26 rows, sorted by bond and then by payroll.
    void abreDados(db::Connection& conn, const Parametros& p) override {
        dados_ = report::ReportQuery(
            conn,
            QStringLiteral("SELECT A.MES, A.ANO, B.IDVINCULO, C.VINCULO, SUM(A.N_BRUTO) AS VALOR FROM MENSAL A"
                           " LEFT JOIN SERVIDORES B ON A.IDSERVIDOR = B.IDSERVIDOR"
                           " LEFT JOIN VINCULO C ON B.IDVINCULO = C.IDVINCULO WHERE A.ANO = :ANO AND A.SITUACAO = 'ATIVO'"
                           " GROUP BY A.MES, A.ANO, B.IDVINCULO, C.VINCULO ORDER BY B.IDVINCULO, C.VINCULO, A.ANO, A.MES"),
            p);
    }

protected:
    // Without this reset a second run of the same form would start from the total of the first.
    void reinicia() override {
        Listagem::reinicia();
        TotalBrutoVinculo = Decimal();
    }
    std::vector<Item> titulosColunas() const override { return titulos(colunas()); }
    void corpoDados(report::Engine& e) override {
        // The total grows as the lines are handled: rows of 100.00 and 250.50 leave 350.50 for the
        // summary. The test skips a call that comes without a row.
        e.run(dados_, detalhe(QStringLiteral("DetailBand1"), 4.5, campos(colunas()), true, [this](BandContext& c) {
                  if (c.row()) TotalBrutoVinculo += c.row()->decimal(QStringLiteral("VALOR"));
              }));
    }
    // The frame's summary with the year's total under "Valor".
    void corpo(report::Engine& e) override {
        corpoDados(e);
        BandDef s;
        s.name = QStringLiteral("SummaryBand1");
        s.height = 9;
        s.items.push_back(linha(QStringLiteral("QRShape3"), 0, 1, kLargura));
        s.items.push_back(rotulo(QStringLiteral("Registros"), 0, 3, 120, QStringLiteral("T O T A L"), true));
        // Same x and width as the "Valor" column in colunas(), so the total stands under its
        // amounts; move both together. The caption is replaced before the band prints.
        s.items.push_back(rotulo(QStringLiteral("ttt1"), 159, 3, 35, QStringLiteral("0,00"), true, D));
        s.items.push_back(linha(QStringLiteral("QRShape4"), 0, 7.5, kLargura));
        // The figures are read when the band is about to print, not when it is defined here, since
        // the totals are complete only after the last row.
        s.beforePrint = [this](BandContext& c) {
            c.setText(QStringLiteral("Registros"), TextoRegistros(TotalRegistros));
            c.setText(QStringLiteral("ttt1"), numfmt::formatMask(TotalBrutoVinculo, kMascaraValor));
        };
        e.setSummary(std::move(s));
    }

private:
    // Header and detail line share this list. The name VALOR is also the key of the mask set in
    // the constructor and the field that the total adds up.
    static const std::vector<Coluna>& colunas() {
        static const std::vector<Coluna> c = {{"Mês", "MES", 0, 15, C},
                                              {"Ano", "ANO", 17, 18, C},
                                              {"Vínculo", "VINCULO", 37, 120},
                                              {"Valor", "VALOR", 159, 35, D}};
        return c;
    }
    // Sum over every bond of the year: nothing clears it when the bond changes, only reinicia
    // does.
    Decimal TotalBrutoVinculo;
};

}  // namespace

// Looks through the table first, then at the two forms with their own class; names must match
// exactly, including case. The form comes back without data, so the caller tests for nullptr and
// then opens it.
std::unique_ptr<Relatorio> CriaListagemServidores(const QString& nome, const report::Context& contexto) {
    for (const Simples& s : simples())
        if (nome == QLatin1String(s.nome)) return std::make_unique<ListagemServidores>(s, contexto);
    if (nome == QLatin1String("TFrm_Relatorio55")) return std::make_unique<TFrm_Relatorio55>(contexto);
    if (nome == QLatin1String("TFrm_Relatorio70")) return std::make_unique<TFrm_Relatorio70>(contexto);
    return nullptr;
}

// Kept by hand in step with the table and the factory: a name missing here can still be created
// but is not listed. Forms 55 and 70 are not in simples(), so the list cannot be taken from there.
QStringList ListagensServidores() {
    return {QStringLiteral("TFrm_Relatorio2"),  QStringLiteral("TFrm_Relatorio35"), QStringLiteral("TFrm_Relatorio36"),
            QStringLiteral("TFrm_Relatorio55"), QStringLiteral("TFrm_Relatorio56"), QStringLiteral("TFrm_Relatorio70")};
}

}  // namespace relatorios
