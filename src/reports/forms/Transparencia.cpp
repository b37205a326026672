/*
 * Builds two published employee lists in which the CPF appears only in masked form. The Gera
 * functions are the way in: each creates a form on the stack, loads its rows, sets the header
 * labels and then calls prepara, so the data and labels are in place before the document is made.
 * The first list draws its own header, detail and summary bands; the second takes its headings and
 * cells from one column table. That second list reads the period's postings once, groups them by
 * employee and adds them into eight classes as each line prints.
 */
#include "reports/forms/Transparencia.h"

#include <QRegularExpression>

#include "platform/report/Colors.h"
#include "platform/text/NumberFormat.h"
#include "reports/forms/ListagensTotais.h"

namespace relatorios {

using report::Align;
using report::BandContext;
using report::BandDef;
using report::Item;

namespace {

// The full width of the list, which the rules span; the last column ends on it, 242 + 35 = 277. A
// change to one column has to keep that sum.
constexpr double kLargura = 277;
const QString kMascaraValor = QStringLiteral("###,###,##0.00");

}  // namespace

// The mask cuts by position, so bare digits must get their punctuation first: 12345678909 becomes
// 123.456.789-09, and the nine characters from index 3 are ".456.789-". Text that is not exactly
// eleven digits is cut as it stands, and an empty CPF gives five asterisks.
QString CpfPublicado(const QString& cpf) {
    static const QRegularExpression onzeDigitos(QStringLiteral("^[0-9]{11}$"));
    QString c = cpf;
    if (onzeDigitos.match(c).hasMatch())
        c = c.left(3) + QLatin1Char('.') + c.mid(3, 3) + QLatin1Char('.') + c.mid(6, 3) + QLatin1Char('-') + c.mid(9);
    return QStringLiteral("***") + c.mid(3, 9) + QStringLiteral("**");
}

// ---------------------------------------------------------------- 109

TFrm_Relatorio109::TFrm_Relatorio109(const report::Context& contexto)
    : Relatorio(QStringLiteral("TFrm_Relatorio109"), contexto) {
    comSelecionado_ = true;
}

void TFrm_Relatorio109::abreDados(db::Connection& conn, const Parametros& parametros) {
    // The employee's own transparency flag plays no part in the selection.
    dados_ = ServidoresDoPeriodo(conn, parametros);
}

// Without this a second generation would start on the stripe where the last one stopped and add to
// its count.
void TFrm_Relatorio109::reinicia() {
    ZebradoRelatorio = true;
    TotalRegistros = 0;
}

// Sets the column header and the summary on the engine before run, which receives the rows with
// the detail band. The header and detail items repeat the same x and width by hand, so moving a
// column means changing both; the single heading at 164, 76 wide, covers the IDCARGO and CARGO
// cells, which end at 175 + 65 = 240.
void TFrm_Relatorio109::corpo(report::Engine& e) {
    const Align E = Align::Left, C = Align::Center, D = Align::Right;
    BandDef cab;
    cab.name = QStringLiteral("ColumnHeaderBand1");
    cab.height = 6;
    cab.background = report::colorByName(QStringLiteral("clSilver"));
    cab.items = {linha(QStringLiteral("QRShape1"), 0, 0.2, kLargura),
                 rotulo(QStringLiteral("QRLabel1"), 0, 1.2, 20, QStringLiteral("Matrícula"), true, C),
                 rotulo(QStringLiteral("QRLabel2"), 22, 1.2, 108, QStringLiteral("Servidor"), true, E),
                 rotulo(QStringLiteral("QRLabel3"), 132, 1.2, 30, QStringLiteral("C P F"), true, C),
                 rotulo(QStringLiteral("QRLabel4"), 164, 1.2, 76, QStringLiteral("Cargo"), true, E),
                 rotulo(QStringLiteral("QRLabel5"), 242, 1.2, 35, QStringLiteral("Vlr. recebido"), true, D),
                 linha(QStringLiteral("QRShape2"), 0, 5.8, kLargura)};
    e.setColumnHeader(cab, true);

    BandDef det;
    det.name = QStringLiteral("DetailBand1");
    det.height = 4.5;
    det.items = {campo(QStringLiteral("IDSERVIDOR"), 0, 0.5, 20, C),
                 campo(QStringLiteral("SERVIDOR"), 22, 0.5, 108, E),
                 rotulo(QStringLiteral("L_CPF"), 132, 0.5, 30, {}, true, C),
                 campo(QStringLiteral("IDCARGO"), 164, 0.5, 10, C),
                 campo(QStringLiteral("CARGO"), 175, 0.5, 65, E),
                 campo(QStringLiteral("N_LIQUIDO"), 242, 0.5, 35, D)};
    // The stripe is used and then flipped, so the first line takes CorLinha1 and the second
    // CorLinha2. L_CPF is a label and not a data field, so its text is written here from the row's
    // CPF, and the unmasked value has no item of its own in the band.
    det.beforePrint = [this](BandContext& c) {
        c.setBackground(cor(ZebradoRelatorio ? contexto().CorLinha1 : contexto().CorLinha2));
        ZebradoRelatorio = !ZebradoRelatorio;
        static const QHash<QString, QString> mascaras = {{QStringLiteral("N_LIQUIDO"), kMascaraValor}};
        preencheCampos(c, mascaras);
        c.setText(QStringLiteral("L_CPF"), CpfPublicado(c.text(QStringLiteral("CPF"))));
        if (c.row()) ++TotalRegistros;
    };

    BandDef sum;
    sum.name = QStringLiteral("SummaryBand1");
    sum.height = 6;
    sum.items = {linha(QStringLiteral("QRShape3"), 0, 0.5, kLargura),
                 rotulo(QStringLiteral("Registros"), 0, 1.5, 120, QStringLiteral("T O T A L"), true),
                 linha(QStringLiteral("QRShape4"), 0, 5.5, kLargura)};
    sum.beforePrint = [this](BandContext& c) {
        // The count is kept but its label is switched off: the list prints no count.
        c.setText(QStringLiteral("Registros"), TextoRegistros(TotalRegistros));
        c.setEnabled(QStringLiteral("Registros"), false);
        c.endPage();
    };
    e.setSummary(sum);
    e.run(dados_, det);
}

// The title and selection are assigned after the data is opened and before prepara, so the
// caller's texts are the ones in the form when the document is built.
report::Document GeraTransparencia(db::Connection& conn, const report::Context& contexto, const Parametros& parametros,
                                   const QString& titulo, const QString& selecionado) {
    TFrm_Relatorio109 r(contexto);
    AbreNaFolha(r, conn, contexto, parametros);
    r.Titulo = titulo;
    r.Selecionado = selecionado;
    return r.prepara();
}

// ---------------------------------------------------------------- 61 / 64

namespace {

// One column of the salary list, used for both its heading and its detail cell. An empty titulo2
// means a one-line heading. A campo beginning with N marks a class sum, so a text column must not
// have a name that starts with that letter.
struct Coluna {
    const char* titulo;
    const char* titulo2;   // the second line of a two-line heading
    const char* campo;
    double x, w;
    Align a;
    bool quebra;           // long texts break at blanks and the line grows
};

// Left edge of the first class column and the width of each: N3 starts at 181 + 2 * 12 = 205, and
// N8 ends at 181 + 8 * 12 = 277, the same right edge as kLargura.
constexpr double kValores = 181, kW = 12;
const Coluna kColunas[] = {
    {"Matricula", "", "IDSERVIDOR", 0, 14, Align::Center, false},
    {"Servidor", "", "SERVIDOR", 15, 55, Align::Left, true},
    {"C P F", "", "L_CPF", 71, 21, Align::Center, false},
    {"Secretaria", "", "SECRETARIA", 93, 35, Align::Left, true},
    {"Locação", "", "LOCACAO", 129, 30, Align::Left, true},
    {"Vínculo", "", "VINCULO", 160, 20, Align::Left, true},
    {"Salário Base", "", "N1", kValores, kW, Align::Right, false},
    {"Benefícios", "Idenizações", "N2", kValores + kW, kW, Align::Right, false},
    {"Horas Extras", "", "N3", kValores + 2 * kW, kW, Align::Right, false},
    {"Eventuais", "", "N4", kValores + 3 * kW, kW, Align::Right, false},
    {"Comissão", "", "N5", kValores + 4 * kW, kW, Align::Right, false},
    {"Teto Redutor", "", "N6", kValores + 5 * kW, kW, Align::Right, false},
    {"Contribuição", "Previdênciária", "N7", kValores + 6 * kW, kW, Align::Right, false},
    {"IRRF", "", "N8", kValores + 7 * kW, kW, Align::Right, false},
};

}  // namespace

// The constructor and the catalogue registration both take the form name from here, so the two
// stay equal.
QString NomeSalarios(FormaSalarios f) {
    return f == FormaSalarios::Geral ? QStringLiteral("TFrm_Relatorio61") : QStringLiteral("TFrm_Relatorio64");
}

TFrm_Relatorio61::TFrm_Relatorio61(FormaSalarios forma, const report::Context& contexto)
    : Listagem(NomeSalarios(forma), contexto), forma_(forma) {}

// Loads the employees and then the postings that corpoDados looks up for them. The condition on
// B.SITUACAO also drops employees who have no MENSAL row in the period, despite the left join.
// Location and secretariat come from that monthly row, while the bond comes from the employee
// record.
void TFrm_Relatorio61::abreDados(db::Connection& conn, const Parametros& parametros) {
    QString sql = QStringLiteral(
        "SELECT A.IDSERVIDOR, UPPER(A.SERVIDOR) AS SERVIDOR, A.D_ADMISSAO, A.CPF, A.D_NASCIMENTO, A.IDVINCULO,"
        " B.IDLOCACAO, C.LOCACAO, C.IDSECRETARIA, D.SECRETARIA, E.VINCULO,"
        " CAST(:MES AS VARCHAR(2)) AS MES, CAST(:ANO AS VARCHAR(4)) AS ANO"
        " FROM SERVIDORES A LEFT JOIN MENSAL B ON B.IDSERVIDOR = A.IDSERVIDOR AND B.MES = :MES AND B.ANO = :ANO"
        " LEFT JOIN LOCACOES C ON B.IDLOCACAO = C.IDLOCACAO LEFT JOIN SECRETARIAS D ON C.IDSECRETARIA = D.IDSECRETARIA"
        " LEFT JOIN VINCULO E ON A.IDVINCULO = E.IDVINCULO WHERE B.SITUACAO = 'ATIVO'");
    // The secretariat is reached through the location, so an employee without a location can
    // appear in the general form but not in this one.
    if (forma_ == FormaSalarios::Secretaria) sql += QStringLiteral(" AND C.IDSECRETARIA = :IDSECRETARIA");
    // Column 2 is the upper-case name; the employee code gives people with the same name a fixed
    // order.
    sql += QStringLiteral(" ORDER BY 2, A.IDSERVIDOR");
    dados_ = report::ReportQuery(conn, sql, parametros);
    // The postings of the period, read once and grouped by employee.
    const report::Rows financeiro = report::ReportQuery(
        conn,
        QStringLiteral("SELECT A.IDSERVIDOR, A.IDEVENTO, A.TIPO, A.N_VALOR, B.TRANSPARENCIA FROM FINANCEIRO A"
                       " LEFT JOIN EVENTOS B ON A.IDEVENTO = B.IDEVENTO WHERE A.MES = :MES AND A.ANO = :ANO"
                       " ORDER BY A.IDSERVIDOR, A.PRIORIDADE, A.IDEVENTO, A.TIPO"),
        {{QStringLiteral("MES"), parametros.value(QStringLiteral("MES"))},
         {QStringLiteral("ANO"), parametros.value(QStringLiteral("ANO"))}});
    // Only MES and ANO are passed to the postings query, the two names it uses. The grouping key
    // must stay in its select list, because each detail line finds its postings by IDSERVIDOR.
    financeiro_ = report::Detail(financeiro, {QStringLiteral("IDSERVIDOR")});
}

// A class counts only when the text starts with two digits from 01 to 08: "03" adds to n[2], which
// prints as N3. A single digit, "00", "09" or an empty class leaves every sum unchanged, so such a
// posting appears in no column. TIPO is not consulted, so deductions are added with the sign they
// are stored with.
TFrm_Relatorio61::Classes TFrm_Relatorio61::ClassesDe(const report::Rows& financeiro) {
    Classes n{};
    for (const report::Row& r : financeiro) {
        const QString classe = r.text(QStringLiteral("TRANSPARENCIA")).left(2);
        bool ok = false;
        const int k = classe.size() == 2 && classe[0].isDigit() && classe[1].isDigit() ? classe.toInt(&ok) : 0;
        if (ok && k >= 1 && k <= 8) n[size_t(k - 1)] += r.decimal(QStringLiteral("N_VALOR"));
    }
    return n;
}

// The label number runs across both heading lines, so a two-line heading uses two numbers: the
// eighth column takes QRLabel8 and QRLabel9, and the next one starts at QRLabel10. One-line
// headings sit at 1.5, between the 0.5 and 3 of the paired lines.
std::vector<Item> TFrm_Relatorio61::titulosColunas() const {
    std::vector<Item> v;
    int n = 1;
    for (const Coluna& c : kColunas) {
        const bool duas = *c.titulo2 != '\0';
        v.push_back(rotulo(QStringLiteral("QRLabel%1").arg(n++), c.x, duas ? 0.5 : 1.5, c.w, QString::fromUtf8(c.titulo),
                           true, c.a, 6, 2.6));
        if (duas)
            v.push_back(rotulo(QStringLiteral("QRLabel%1").arg(n++), c.x, 3, c.w, QString::fromUtf8(c.titulo2), true,
                               c.a, 6, 2.6));
    }
    return v;
}

// Class columns become labels with a placeholder, since their amounts are computed and not read
// from the row; the others are made as fields. L_CPF also goes through campo, although the query
// has no such column, and gets its text before each line prints.
void TFrm_Relatorio61::corpoDados(report::Engine& e) {
    std::vector<Item> itens;
    for (const Coluna& c : kColunas) {
        const bool valor = QByteArray(c.campo).startsWith('N');
        Item i = valor ? rotulo(QLatin1String(c.campo), c.x, 0.5, c.w, QStringLiteral("0,00"), true, c.a, 6, 3)
                       : campo(QLatin1String(c.campo), c.x, 0.5, c.w, c.a, 6);
        i.rect.setHeight(3);
        i.wordWrap = c.quebra;
        itens.push_back(i);
    }
    const BandDef det = detalhe(QStringLiteral("DetailBand1"), 4, std::move(itens), true, [this](BandContext& c) {
        c.setText(QStringLiteral("L_CPF"), CpfPublicado(c.text(QStringLiteral("CPF"))));
        // The sums are worked out afresh for each line from that employee's postings, so nothing
        // carries over to the next; with no postings all eight stay zero. The array counts from 0
        // and the labels from 1, so n[0] goes to N1.
        const Classes n = ClassesDe(financeiro_.of(c.row()));
        for (size_t k = 0; k < n.size(); ++k)
            c.setText(QStringLiteral("N%1").arg(k + 1), numfmt::formatMask(n[k], kMascaraValor));
    });
    e.run(dados_, det);
}

// The organisation and rows are opened first, then the labels are filled from the context. Only
// the period line comes from the caller, because it differs between the two forms.
report::Document GeraSalarios(db::Connection& conn, const report::Context& contexto, FormaSalarios forma,
                              const Parametros& parametros, const QString& exercicio) {
    TFrm_Relatorio61 r(forma, contexto);
    r.abreOrgao(conn);
    r.abreDados(conn, parametros);
    r.Estado = contexto.EstadoRelatorio;
    r.EMPRESA = contexto.NomeOrgao;
    r.Exercicio = exercicio;
    r.Titulo = contexto.TituloRelatorio;
    return r.prepara();
}

}  // namespace relatorios
