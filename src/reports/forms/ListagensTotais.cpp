/*
 * Prints two listings of one period with gross, deductions and net per employee, adding up the
 * totals while the lines print. GeraListagemTotais chooses the form, gives it the connection and
 * parameters through AbreNaFolha, sets the heading texts and has prepara produce the document. In
 * each form abreDados fills dados_, reinicia clears totals and striping, and corpo defines the
 * bands and runs the rows, whose totals the summary then reads. Form 101 also loads the period's
 * postings, grouped by employee, to split each gross into classes.
 */
#include "reports/forms/ListagensTotais.h"

#include <iterator>

#include "platform/report/Colors.h"
#include "platform/text/NumberFormat.h"
#include "reports/selection/FiltroRelatorio.h"

namespace relatorios {

using report::Align;
using report::BandContext;
using report::BandDef;
using report::Item;

namespace {

// Length of the rules, and the limit for the columns: form 100 ends at 259 + 18 = 277, form 101 at
// 146 + 9 * 14.5 = 276.5.
constexpr double kLargura = 277;
// Pads the count to six digits, so 42 records read "Total de Registros : 000042". Form 100 takes
// its text from TextoRegistros instead.
QString registros101(int n) {
    return QStringLiteral("Total de Registros : ") + numfmt::formatMask(Decimal::fromInt(n), u"000000");
}
// For the amounts that come straight from a field of the row. Computed values and totals go
// through TextoValor.
const QString kMascaraValor = QStringLiteral("###,###,##0.00");

// Form 100 builds both header and detail from these entries. Form 101 leaves campo empty, because
// its detail line is laid out item by item.
struct Coluna {
    const char* titulo;
    const char* campo;
    double x, w;
    Align a;
};

// The column header of these forms keeps its design colour and prints only
// when a row has printed since it last printed.
BandDef cabecalhoColunas(const Coluna* colunas, size_t n, const QColor& fundo, double tamanho) {
    // The two rules at 0.2 and 5.8 frame the captions inside the height of 6; a change of height
    // has to move the lower rule too.
    BandDef cab;
    cab.name = QStringLiteral("ColumnHeaderBand1");
    cab.height = 6;
    // Form 101 passes a default QColor, which Qt regards as invalid, so no colour is chosen for
    // its header.
    cab.background = fundo;
    cab.items.push_back(linha(QStringLiteral("QRShape1"), 0, 0.2, kLargura));
    // Labels count from 1 while the index counts from 0. The 14 columns of form 101 therefore end
    // at QRLabel14, clear of the QRLabel20 and QRLabel21 that its detail line uses.
    for (size_t i = 0; i < n; ++i)
        cab.items.push_back(rotulo(QStringLiteral("QRLabel%1").arg(i + 1), colunas[i].x, 1.2, colunas[i].w,
                                   QString::fromUtf8(colunas[i].titulo), true, colunas[i].a, tamanho));
    cab.items.push_back(linha(QStringLiteral("QRShape2"), 0, 5.8, kLargura));
    return cab;
}

}  // namespace

// ---------------------------------------------------------------- 100

TFrm_Relatorio100::TFrm_Relatorio100(const report::Context& contexto)
    : Relatorio(QStringLiteral("TFrm_Relatorio100"), contexto) {
    comSelecionado_ = true;
}

// MES and ANO stand in the join condition on purpose: in the WHERE clause they would drop the
// employees who have no row for the period. The text of BlocoFiltro follows WHERE directly, so it
// has to be a complete condition; it is told that the period table is B and the registry A.
// Employees of the same name are ordered by IDSERVIDOR, which keeps the order stable between runs.
report::Rows ServidoresDoPeriodo(db::Connection& conn, const Parametros& parametros) {
    // The registry drives: an employee without a period row is listed unless a period filter excludes him.
    const QString sql =
        QStringLiteral("SELECT A.IDSERVIDOR, UPPER(A.SERVIDOR) AS SERVIDOR, A.D_ADMISSAO, A.CPF, A.D_NASCIMENTO,"
                       " B.N_BRUTO, B.N_DESCONTOS, B.N_LIQUIDO, B.IDCARGO, B.SITUACAO, C.CARGO"
                       " FROM SERVIDORES A LEFT JOIN MENSAL B ON B.IDSERVIDOR = A.IDSERVIDOR AND B.MES = :MES AND B.ANO = :ANO"
                       " LEFT JOIN CARGOS C ON B.IDCARGO = C.IDCARGO WHERE ") +
        selecao::BlocoFiltro(selecao::Partida::Servidores, {{}, QStringLiteral("B"), QStringLiteral("A")}) +
        QStringLiteral(" ORDER BY A.SERVIDOR, A.IDSERVIDOR");
    return report::ReportQuery(conn, sql, parametros);
}

void TFrm_Relatorio100::abreDados(db::Connection& conn, const Parametros& parametros) {
    dados_ = ServidoresDoPeriodo(conn, parametros);
}

// Starting the flag at true gives the first line CorLinha1 in every run. Totals left from an
// earlier run would otherwise be added to.
void TFrm_Relatorio100::reinicia() {
    ZebradoRelatorio = true;
    TotalRegistros = 0;
    bruto_ = descontos_ = liquido_ = Decimal();
}

void TFrm_Relatorio100::corpo(report::Engine& e) {
    const Align E = Align::Left, C = Align::Center, D = Align::Right;
    // Each entry serves the header and the detail line alike; the "Cargo" entry is the exception,
    // as one caption there covers two fields.
    static const Coluna colunas[] = {
        {"Matrícula", "IDSERVIDOR", 0, 18, C},    {"Servidor", "SERVIDOR", 20, 66, E},
        {"Nascimento", "D_NASCIMENTO", 88, 18, C}, {"Dt.Admissão", "D_ADMISSAO", 108, 18, C},
        {"C P F", "CPF", 128, 24, C},             {"Cargo", "CARGO", 154, 46, E},
        {"Situação", "SITUACAO", 202, 18, C},     {"Bruto", "N_BRUTO", 222, 17, D},
        {"Descontos", "N_DESCONTOS", 240, 18, D}, {"Líquido", "N_LIQUIDO", 259, 18, D},
    };
    e.setColumnHeader(cabecalhoColunas(colunas, std::size(colunas), report::colorByName(QStringLiteral("clSilver")), 6),
                      true);

    BandDef det;
    det.name = QStringLiteral("DetailBand1");
    det.height = 4.5;
    for (const Coluna& c : colunas) {
        // The post prints as code and name within one column. It starts at 154 and is 46 wide, so
        // the code takes 154 to 162 and the name 163 to 200. QByteArray makes this a comparison of
        // the text and not of the pointers.
        if (QByteArray(c.campo) == "CARGO") {
            det.items.push_back(campo(QStringLiteral("IDCARGO"), c.x, 0.5, 8, C, 6));
            det.items.push_back(campo(QStringLiteral("CARGO"), c.x + 9, 0.5, c.w - 9, E, 6));
            continue;
        }
        det.items.push_back(campo(QLatin1String(c.campo), c.x, 0.5, c.w, c.a, 6));
    }
    // The colour is taken before the flag is turned, so lines alternate from CorLinha1. The fields
    // are filled before the row is tested, and a call without a row changes no total.
    det.beforePrint = [this](BandContext& c) {
        c.setBackground(cor(ZebradoRelatorio ? contexto().CorLinha1 : contexto().CorLinha2));
        ZebradoRelatorio = !ZebradoRelatorio;
        static const QHash<QString, QString> mascaras = {{QStringLiteral("N_BRUTO"), kMascaraValor},
                                                         {QStringLiteral("N_DESCONTOS"), kMascaraValor},
                                                         {QStringLiteral("N_LIQUIDO"), kMascaraValor}};
        preencheCampos(c, mascaras);
        if (!c.row()) return;
        // Counts the lines listed, which includes employees without a row for the period.
        ++TotalRegistros;
        bruto_ += c.row()->decimal(QStringLiteral("N_BRUTO"));
        descontos_ += c.row()->decimal(QStringLiteral("N_DESCONTOS"));
        liquido_ += c.row()->decimal(QStringLiteral("N_LIQUIDO"));
    };

    BandDef sum;
    sum.name = QStringLiteral("SummaryBand1");
    sum.height = 8;
    // T1, T2 and T3 repeat the x and width of the Bruto, Descontos and Líquido columns, so a
    // change in the table above must be made here as well. Their texts stay empty until the band
    // prints.
    sum.items = {linha(QStringLiteral("QRShape3"), 0, 0.5, kLargura),
                 rotulo(QStringLiteral("Registros"), 0, 2, 120, QStringLiteral("T O T A L"), true),
                 rotulo(QStringLiteral("T1"), 222, 2, 17, {}, true, D, 6),
                 rotulo(QStringLiteral("T2"), 240, 2, 18, {}, true, D, 6),
                 rotulo(QStringLiteral("T3"), 259, 2, 18, {}, true, D, 6),
                 linha(QStringLiteral("QRShape4"), 0, 7, kLargura)};
    // Runs after the details have added to the totals; read at definition time they would still be
    // zero.
    sum.beforePrint = [this](BandContext& c) {
        c.setText(QStringLiteral("Registros"), TextoRegistros(TotalRegistros));
        c.setText(QStringLiteral("T1"), TextoValor(bruto_));
        c.setText(QStringLiteral("T2"), TextoValor(descontos_));
        c.setText(QStringLiteral("T3"), TextoValor(liquido_));
        c.endPage();
    };
    // The callbacks capture this, so the form has to stay alive for as long as the engine prints
    // these bands.
    e.setSummary(sum);
    e.run(dados_, det);
}

// ---------------------------------------------------------------- 101

TFrm_Relatorio101::TFrm_Relatorio101(const report::Context& contexto)
    : Relatorio(QStringLiteral("TFrm_Relatorio101"), contexto) {
    comSelecionado_ = true;
}

// The period table drives, so an employee without a row for MES and ANO is not listed. One
// unusable item among agency, account and account digit is enough to be listed; the agency digit
// is printed but not tested. The parentheses around the OR list are needed because AND binds
// tighter: without them the period would apply to the first alternative only and the filter to the
// last only.
void TFrm_Relatorio101::abreDados(db::Connection& conn, const Parametros& parametros) {
    // Here A is the period table and B the registry, the reverse of ServidoresDoPeriodo, so the
    // aliases handed to BlocoFiltro change places too.
    const QString sql =
        QStringLiteral(
            "SELECT A.IDSERVIDOR AS COD_FUNCIONARIO, A.IDSERVIDOR, A.MES, A.ANO, A.IDLOCACAO AS COD_LOCACAO,"
            " A.N_BRUTO AS BRUTO, A.N_DESCONTOS AS DESCONTOS, A.N_LIQUIDO AS LIQUIDO, A.I_DIASMATERNIDADE,"
            " A.N_VLRMATERNIDADE, B.SERVIDOR AS NOME, B.D_ADMISSAO AS DT_ADMISSAO, B.CPF, B.BANCO_AGENCIA,"
            " B.BANCO_AGENCIA_DIGITO, B.BANCO_CONTA, B.BANCO_CONTA_DIGITO, C.CARGO, D.LOCACAO"
            " FROM MENSAL A LEFT JOIN SERVIDORES B ON A.IDSERVIDOR = B.IDSERVIDOR"
            " LEFT JOIN CARGOS C ON A.IDCARGO = C.IDCARGO LEFT JOIN LOCACOES D ON A.IDLOCACAO = D.IDLOCACAO"
            " WHERE A.MES = :MES AND A.ANO = :ANO AND (B.BANCO_AGENCIA IS NULL OR TRIM(B.BANCO_AGENCIA) = ''"
            " OR TRIM(B.BANCO_AGENCIA) = '00000' OR B.BANCO_CONTA IS NULL OR TRIM(B.BANCO_CONTA) = ''"
            " OR TRIM(B.BANCO_CONTA) = '000000000000' OR B.BANCO_CONTA_DIGITO IS NULL OR TRIM(B.BANCO_CONTA_DIGITO) = '')"
            " AND ") +
        selecao::BlocoFiltro(selecao::Partida::Mensal, {{}, QStringLiteral("A"), QStringLiteral("B")}) +
        // The listing is one list by name (the location grouping is switched off).
        QStringLiteral(" ORDER BY B.SERVIDOR, A.IDSERVIDOR");
    dados_ = report::ReportQuery(conn, sql, parametros);
    // Every posting of the period, whatever its type or value, grouped by employee in memory; those of a
    // month not worked were not paid, as the line's gross of 0,00 says, and class nothing.
    const report::Rows rubricas = report::ReportQuery(
        conn,
        QStringLiteral("SELECT A.IDSERVIDOR AS COD_FUNCIONARIO, A.MES, A.ANO, A.IDEVENTO AS COD_RUBRICA,"
                       " A.N_VALOR AS VLR, A.TIPO AS TIPO_RUBRICA, B.RESUMO FROM FINANCEIRO A"
                       " LEFT JOIN EVENTOS B ON A.IDEVENTO = B.IDEVENTO"
                       " LEFT JOIN MENSAL C ON A.IDSERVIDOR = C.IDSERVIDOR AND A.MES = C.MES AND A.ANO = C.ANO"
                       " WHERE A.MES = :MES AND A.ANO = :ANO AND (C.SITUACAO IS NULL OR C.SITUACAO = 'ATIVO')"
                       " ORDER BY A.IDSERVIDOR, A.PRIORIDADE, A.IDEVENTO, A.TIPO"),
        {{QStringLiteral("MES"), parametros.value(QStringLiteral("MES"))},
         {QStringLiteral("ANO"), parametros.value(QStringLiteral("ANO"))}});
    // The link works by name: both statements call the employee number COD_FUNCIONARIO, and
    // renaming it in one of them would break the lookup. The postings are read for the whole
    // period without the bank test or the filters; those of employees who are not listed are just
    // never asked for.
    rubricas_ = report::Detail(rubricas, {QStringLiteral("COD_FUNCIONARIO")});
}

// Uses only its arguments, so it can be called without a form. Without an employee row all six
// values stay at zero.
TFrm_Relatorio101::Classes TFrm_Relatorio101::ClassesDe(const report::Row* servidor, const report::Rows& rubricas) {
    Classes k;
    if (!servidor) return k;
    // Maternity pay comes from the employee's period row and not from the postings.
    k.maternidade = servidor->decimal(QStringLiteral("N_VLRMATERNIDADE"));
    for (const report::Row& r : rubricas) {
        // Only the first two characters classify; a deduction adds like an earning.
        const QString classe = r.text(QStringLiteral("RESUMO")).left(2);
        // A posting of another class, or without a summary text, is added to none of the four;
        // whatever part of the gross it makes up appears in outros.
        const Decimal v = r.decimal(QStringLiteral("VLR"));
        if (classe == QLatin1String("01")) k.base += v;
        else if (classe == QLatin1String("02")) k.gratificacao += v;
        else if (classe == QLatin1String("03")) k.quinquenio += v;
        else if (classe == QLatin1String("04")) k.familia += v;
    }
    // A remainder, so the six values always add up to the gross. With a gross of 3000, base 2000,
    // gratificacao 300, quinquenio 200, familia 50 and no maternity pay, 450 is left. It turns
    // negative when the classes come to more than the gross.
    k.outros = servidor->decimal(QStringLiteral("BRUTO")) -
               (k.base + k.maternidade + k.gratificacao + k.quinquenio + k.familia);
    return k;
}

void TFrm_Relatorio101::reinicia() {
    // Both sums restart from a count of 0 and zero amounts.
    grupo_ = total_ = Somas();
    ZebradoRelatorio = true;
}

void TFrm_Relatorio101::corpo(report::Engine& e) {
    const Align E = Align::Left, C = Align::Center, D = Align::Right;
    // Start and width of the nine amount columns: column i begins at 146 + i * 14.5, so the last
    // one begins at 262. Header, detail and summary all compute from these two, which keeps them
    // aligned.
    constexpr double kValor = 146, kW = 14.5;
    // Item names in column order. The first six are filled by hand in beforePrint, where "Sala"
    // takes the family pay and "Hora" the maternity pay; the last three are field names of the
    // query, which the masks refer to.
    static const char* const valores[] = {"Base", "Grati", "Quinq", "Sala", "Hora", "Outro", "BRUTO", "DESCONTOS", "LIQUIDO"};
    static const Coluna colunas[] = {
        {"Matricula", "", 0, 14, C},         {"Servidor", "", 15, 55, E},          {"Dt.Admissão", "", 71, 16, C},
        {"C P F", "", 88, 22, E},            {"Conta Corrente", "", 111, 34, C},   {"Sal.Base", "", kValor, kW, D},
        {"Gratificação", "", kValor + kW, kW, D},     {"Quinquênio", "", kValor + 2 * kW, kW, D},
        {"Sal.Familia", "", kValor + 3 * kW, kW, D},  {"S.Maternidade", "", kValor + 4 * kW, kW, D},
        {"Outros P.", "", kValor + 5 * kW, kW, D},    {"Bruto", "", kValor + 6 * kW, kW, D},
        {"Descontos", "", kValor + 7 * kW, kW, D},    {"Liquido", "", kValor + 8 * kW, kW, D},
    };
    BandDef cab = cabecalhoColunas(colunas, std::size(colunas), {}, 6);
    e.setColumnHeader(cab);

    BandDef det;
    det.name = QStringLiteral("DetailBand1");
    det.height = 4;
    // The caption "Conta Corrente" runs from 111 to 145 and covers six items: agency, dash and
    // digit, then account, dash and digit, the last ending at 142 + 3 = 145.
    det.items = {campo(QStringLiteral("COD_FUNCIONARIO"), 0, 0.3, 14, C, 6),
                 campo(QStringLiteral("NOME"), 15, 0.3, 55, E, 6),
                 campo(QStringLiteral("DT_ADMISSAO"), 71, 0.3, 16, C, 6),
                 campo(QStringLiteral("CPF"), 88, 0.3, 22, E, 6),
                 campo(QStringLiteral("BANCO_AGENCIA"), 111, 0.3, 8, D, 6),
                 rotulo(QStringLiteral("QRLabel20"), 119, 0.3, 2, QStringLiteral("-"), false, C, 6),
                 campo(QStringLiteral("BANCO_AGENCIA_DIGITO"), 121, 0.3, 3, E, 6),
                 campo(QStringLiteral("BANCO_CONTA"), 124, 0.3, 16, D, 6),
                 rotulo(QStringLiteral("QRLabel21"), 140, 0.3, 2, QStringLiteral("-"), false, C, 6),
                 campo(QStringLiteral("BANCO_CONTA_DIGITO"), 142, 0.3, 3, E, 6)};
    // The test i < 6 sets the six class columns apart from the three amounts read from the row.
    for (int i = 0; i < 9; ++i)
        det.items.push_back(rotulo(QLatin1String(valores[i]), kValor + i * kW, 0.3, kW, {}, i < 6, D, 6));
    det.beforePrint = [this](BandContext& c) {
        // Fixed colours here, not the profile's.
        c.setBackground(report::colorByName(ZebradoRelatorio ? QStringLiteral("cl3DLight") : QStringLiteral("clWhite")));
        ZebradoRelatorio = !ZebradoRelatorio;
        static const QHash<QString, QString> mascaras = {{QStringLiteral("BRUTO"), kMascaraValor},
                                                         {QStringLiteral("DESCONTOS"), kMascaraValor},
                                                         {QStringLiteral("LIQUIDO"), kMascaraValor}};
        preencheCampos(c, mascaras);
        // ClassesDe accepts a missing row, so the six texts are set in that case too; only the
        // adding up below is skipped.
        const Classes k = ClassesDe(c.row(), rubricas_.of(c.row()));
        c.setText(QStringLiteral("Base"), TextoValor(k.base));
        c.setText(QStringLiteral("Grati"), TextoValor(k.gratificacao));
        c.setText(QStringLiteral("Quinq"), TextoValor(k.quinquenio));
        c.setText(QStringLiteral("Sala"), TextoValor(k.familia));
        c.setText(QStringLiteral("Hora"), TextoValor(k.maternidade));
        c.setText(QStringLiteral("Outro"), TextoValor(k.outros));
        if (!c.row()) return;
        // Each class is summed from the values just printed, outros included, so the class totals
        // add up to the total gross in the same way as on each line.
        for (Somas* s : {&grupo_, &total_}) {
            ++s->registros;
            s->bruto += c.row()->decimal(QStringLiteral("BRUTO"));
            s->descontos += c.row()->decimal(QStringLiteral("DESCONTOS"));
            s->liquido += c.row()->decimal(QStringLiteral("LIQUIDO"));
            s->classes.base += k.base;
            s->classes.gratificacao += k.gratificacao;
            s->classes.quinquenio += k.quinquenio;
            s->classes.familia += k.familia;
            s->classes.maternidade += k.maternidade;
            s->classes.outros += k.outros;
        }
    };

    // Row 1 the group's figures, row 4 the report's; with the location grouping
    // switched off both cover the whole list.
    static const char* const somas[] = {"BaseT", "GratiT", "QuinqT", "SalaT", "HoraT", "OutroT", "T1", "T2", "T3"};
    BandDef sum;
    sum.name = QStringLiteral("SummaryBand1");
    sum.height = 19;
    sum.items.push_back(linha(QStringLiteral("QRShape3"), 0, 0.5, kLargura));
    sum.items.push_back(rotulo(QStringLiteral("Registros"), 0, 1.5, 100, {}, true, E, 6));
    // First row of sums, at the height of "Registros". The names carry a T so that they differ
    // from the items of the detail line.
    for (int i = 0; i < 9; ++i)
        sum.items.push_back(rotulo(QLatin1String(somas[i]), kValor + i * kW, 1.5, kW, {}, true, D, 6));
    sum.items.push_back(linha(QStringLiteral("QRShape4"), 0, 5.5, kLargura));
    // Nothing sets these two: they print their design caption.
    sum.items.push_back(rotulo(QStringLiteral("LOCACOES"), 0, 6.5, 100, QStringLiteral("Total de Registros :"), true, E, 6));
    sum.items.push_back(rotulo(QStringLiteral("LOCACOES2"), 0, 10, 100, QStringLiteral("Total de Registros :"), true, E, 6));
    sum.items.push_back(rotulo(QStringLiteral("GRegistros"), 0, 13.5, 100, {}, true, E, 6));
    // The same nine names with a G in front, such as "GBaseT", at 13.5 beside "GRegistros". The
    // summary callback builds its names with the same prefix.
    for (int i = 0; i < 9; ++i)
        sum.items.push_back(rotulo(QLatin1Char('G') + QLatin1String(somas[i]), kValor + i * kW, 13.5, kW, {}, true, D, 6));
    sum.items.push_back(linha(QStringLiteral("QRShape5"), 0, 18, kLargura));
    sum.beforePrint = [this](BandContext& c) {
        // Fills one row of sums. The order of v must follow somas: index 4 is the maternity pay
        // and goes to "HoraT", or to "GHoraT" with the prefix. Exchanging entries in only one of
        // the lists would print amounts under the wrong caption.
        auto preenche = [&c](const Somas& s, const QString& registros, const QString& prefixo) {
            c.setText(registros, registros101(s.registros));
            const Decimal v[] = {s.classes.base,   s.classes.gratificacao, s.classes.quinquenio,
                                 s.classes.familia, s.classes.maternidade, s.classes.outros,
                                 s.bruto,          s.descontos,            s.liquido};
            for (int i = 0; i < 9; ++i) c.setText(prefixo + QLatin1String(somas[i]), TextoValor(v[i]));
        };
        preenche(grupo_, QStringLiteral("Registros"), {});
        preenche(total_, QStringLiteral("GRegistros"), QStringLiteral("G"));
    };
    e.setSummary(sum);
    e.run(dados_, det);
}

// The form exists only during this call, and the caller receives the finished document. MES, ANO
// and the filter values must be in parametros, as both forms put them into their statements.
report::Document GeraListagemTotais(db::Connection& conn, const report::Context& contexto, FormaListagemTotais forma,
                                    const Parametros& parametros, const QString& titulo, const QString& selecionado) {
    std::unique_ptr<Relatorio> r;
    // Any value other than Servidores gives form 101, so a new member of the enum needs its own
    // branch here.
    if (forma == FormaListagemTotais::Servidores) r = std::make_unique<TFrm_Relatorio100>(contexto);
    else r = std::make_unique<TFrm_Relatorio101>(contexto);
    AbreNaFolha(*r, conn, contexto, parametros);
    // Both texts have to be set before prepara, which produces the document.
    r->Titulo = titulo;
    r->Selecionado = selecionado;
    return r->prepara();
}

}  // namespace relatorios
