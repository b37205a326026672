/*
 * Loads the payslips of one employee, of a filtered period or of a range of cost centres or places
 * of work, and lays each out as a printed form. One set of SQL pieces serves the four forms; only
 * the WHERE condition changes. The data step reads employees, their pay lines and the period's
 * messages into members, the heading step builds the texts that are the same on each payslip, and
 * the body step prints from both, so they must run in that order. While printing, the current
 * employee's payslip is worked out once into an object shared with the bands, which copy their
 * texts from it just before they are printed.
 */
#include "reports/forms/Holerite.h"

#include <QRegularExpression>

#include "payroll/Figuras.h"
#include "platform/report/Fonts.h"
#include "platform/text/NumberFormat.h"
#include "reports/selection/FiltroRelatorio.h"

namespace relatorios {

using report::Align;
using report::BandContext;
using report::BandDef;
using report::Item;

namespace {

// The right edge of the layout: the last column starts at 164.8 and is 25 wide, which ends at
// 189.8. Items that run to the edge take their width from it, as kLargura - 153 does.
constexpr double kLargura = 189.8;
// Must stay above 3.6, since the fields of a pay line start at 0.1 and are 3.5 high; anything less
// would cut into them.
constexpr double kAlturaLinha = 3.75;
constexpr double kMenorFonte = 3.5;   // points: the smallest a field shrinks to
const QColor kPrata(192, 192, 192);


// An item made without a text is a slot: a beforePrint fills it later, finding it by the name
// given here.
Item texto(const QString& nome, double x, double y, double w, const QString& t = {}, bool negrito = false,
           Align a = Align::Left, double tamanho = 8, double h = 3.5) {
    return rotulo(nome, x, y, w, t, negrito, a, tamanho, h);
}

// Works on its own copy, so the item passed in keeps its background.
Item prateado(Item i) {
    i.background = kPrata;
    return i;
}

Item dupla(const QString& nome, double y) {
    return Item::line(nome, QRectF(0, y, kLargura, 0), report::LineStyle::Double);
}

}  // namespace

// ---------------------------------------------------------------------------

namespace {

// The position of the columns matters: the ORDER BY in abreDados counts them by number. MES and
// ANO are the request's parameters cast to text, carried in each row so that corpo can hand the
// month to the message without keeping the parameters.
const char* const kColunas =
    "SELECT A.IDSERVIDOR, A.D_ADMISSAO AS DT_ADMISSAO, A.D_NASCIMENTO AS DT_NASCIMENTO, A.SERVIDOR AS NOME, A.CPF,"
    " A.RG, A.PISPASEP AS PIS_PASEP, C.BANCO, A.BANCO_AGENCIA, A.BANCO_AGENCIA_DIGITO, A.BANCO_CONTA,"
    " A.BANCO_CONTA_DIGITO, A.BANCO_OPERACAO, B.SITUACAO, B.IDLOCACAO AS COD_LOCACAO, B.IDCARGO AS COD_CARGO,"
    " B.IDFUNCAO AS COD_FUNCAO, B.IDCENTRO AS COD_CENTROCUSTO, B.I_DIASMATERNIDADE, B.N_VLRMATERNIDADE, B.N_LIQUIDO,"
    " D.LOCACAO, E.CARGO, F.FUNCAO, G.CENTRO, CAST(:MES AS VARCHAR(2)) AS MES, CAST(:ANO AS VARCHAR(4)) AS ANO";

// Used by both the employees' statement and the subquery of the pay lines, so the aliases A and B
// must suit both. The period stands in the ON of MENSAL, and the lookups are LEFT JOINs, so an
// employee whose bank, job or cost centre has no record still gets a payslip, with that name
// empty.
const char* const kTabelas =
    " FROM SERVIDORES A LEFT JOIN MENSAL B ON A.IDSERVIDOR = B.IDSERVIDOR AND B.MES = :MES AND B.ANO = :ANO"
    " LEFT JOIN BANCOS C ON A.IDBANCO = C.IDBANCO LEFT JOIN LOCACOES D ON B.IDLOCACAO = D.IDLOCACAO"
    " LEFT JOIN CARGOS E ON B.IDCARGO = E.IDCARGO LEFT JOIN FUNCOES F ON B.IDFUNCAO = F.IDFUNCAO"
    " LEFT JOIN CENTROS G ON B.IDCENTRO = G.IDCENTRO";

// Builds the WHERE of the selection on the aliases of kTabelas. Three of the four cases also ask
// for B.SITUACAO = 'ATIVO' by themselves, which drops employees who have no MENSAL row in the
// period, because the LEFT JOIN leaves that column null.
QString condicao(FormaHolerite forma) {
    const QString pago = folha::CondicaoPago(QStringLiteral("B"));
    switch (forma) {
    case FormaHolerite::Periodo:
        return pago + QStringLiteral(" AND ") +
               selecao::BlocoFiltro(selecao::Partida::Servidores, {{}, QStringLiteral("B"), QStringLiteral("A")});
    // The one form that does not add folha::CondicaoPago: being active in the period is enough.
    case FormaHolerite::Servidor:
        // The code compared as text: the key is text, and a typed value never reaches the SQL.
        return QStringLiteral("B.SITUACAO = 'ATIVO' AND CAST(A.IDSERVIDOR AS VARCHAR(100)) = CAST(:IDSERVIDOR AS VARCHAR(100))");
    case FormaHolerite::FaixaCentros:
        // Both ends are included, so UM equal to DOIS picks a single cost centre. A row with no
        // IDCENTRO fails the comparison and is left out, and the same goes for IDLOCACAO in the
        // next case.
        return pago + QStringLiteral(" AND B.SITUACAO = 'ATIVO' AND B.IDCENTRO >= :UM AND B.IDCENTRO <= :DOIS");
    case FormaHolerite::FaixaLocacoes:
        return pago + QStringLiteral(" AND B.SITUACAO = 'ATIVO' AND B.IDLOCACAO >= :UM AND B.IDLOCACAO <= :DOIS");
    }
    return {};
}

// Only figures of the right length reach the statements of the single-employee payslip.
bool periodoValido(const Parametros& p) {
    // Checks the shape and not the range: "03" and "13" pass, "3" does not. A parameter that was
    // not given reads as an empty text and fails too. The patterns are static so that they are
    // built once.
    static const QRegularExpression mes(QStringLiteral("^[0-9]{2}$")), ano(QStringLiteral("^[0-9]{4}$"));
    return mes.match(p.value(QStringLiteral("MES"))).hasMatch() && ano.match(p.value(QStringLiteral("ANO"))).hasMatch();
}

}  // namespace

TFrm_Relatorio26::TFrm_Relatorio26(FormaHolerite forma, const report::Context& contexto)
    : Relatorio(NomeHolerite(forma), contexto), forma_(forma) {
    // The employee's band prints the name, address and CNPJ itself, so the base report's heading
    // is turned off.
    cabecalho_ = Cabecalho::Nenhum;
}

report::PageSetup TFrm_Relatorio26::pagina() const {
    report::PageSetup s;
    s.orientation = report::Orientation::Portrait;
    s.top = 3;
    s.bottom = 0;
    s.left = 10;
    s.right = 10;
    return s;
}

// Call it after abreDados, which sets data_, and before the report is prepared, since the bands
// read these members as they print. The month and year are printed as given: "03" and "2024" make
// "Folha : 03/2024".
void TFrm_Relatorio26::preencheCabecalho(const QString& mes, const QString& ano) {
    const report::Context& c = contexto();
    EMPRESA = c.NomeOrgao;
    Endereco = c.EnderecoOrgao + QStringLiteral(" Bairro: ") + c.BairroOrgao + QStringLiteral(" CEP: ") + c.CEPOrgao +
               QLatin1Char(' ') + c.CidadeOrgao + QLatin1Char('-') + c.UFOrgao + QStringLiteral("  Fone: ") + c.TelefoneOrgao;
    CNPJ = QStringLiteral("CNPJ : ") + c.CNPJOrgao;
    // The date the period's row gives ("Data" in "Parâmetros"), a month's or
    // one above "12" alike; without one, the blanks to write it by hand.
    Cidade_D = c.CidadeOrgao + (data_.isValid() ? QStringLiteral(" : ") + data_.toString(QStringLiteral("dd/MM/yyyy"))
                                                : QStringLiteral(" :              /              /"));
    Folha = QStringLiteral("Folha : ") + mes + QLatin1Char('/') + ano;
}

// Starts by emptying what an earlier call may have left, so that an early return or a period
// without a PARAMETROS row cannot print old data.
void TFrm_Relatorio26::abreDados(db::Connection& conn, const Parametros& parametros) {
    funcionarios_ = report::Rows();
    rubricas_ = report::Detail();
    mensagem_.clear();
    aniversario_.clear();
    data_ = QDate();
    // A badly formed period ends here before any statement is run and leaves no employees; no
    // error is raised. The other forms skip this check.
    if (forma_ == FormaHolerite::Servidor && !periodoValido(parametros)) return;

    // Kept apart from the column list because the pay lines' statement repeats the same FROM and
    // WHERE in its subquery. That way both cover the same employees and take the same parameters.
    const QString tabelas = QLatin1String(kTabelas);
    const QString onde = QStringLiteral(" WHERE ") + condicao(forma_);
    // 15 and 4 are positions in kColunas: COD_LOCACAO, then NOME. A column added ahead of either
    // one changes the print order without any error.
    funcionarios_ = report::ReportQuery(conn, QLatin1String(kColunas) + tabelas + onde + QStringLiteral(" ORDER BY 15, 4"),
                                        parametros);
    // The real lines of the whole selection in one statement; the fillers are added in code.
    const QString linhas = QStringLiteral(
        "SELECT L.IDSERVIDOR, L.IDEVENTO AS COD_RUBRICA, L.AUTOMATICA AS TIPO_AUTOMATICO, L.REFERENCIA AS NIVEL,"
        " L.N_VALOR AS VLR, L.I_PRAZO AS PRAZO, L.I_PRAZOT AS PRAZO_TOTAL, L.TIPO AS TIPO_RUBRICA, V.EVENTO AS RUBRICA,"
        " V.CONSIGNAVEL, V.DEDUZCONSIG AS DEDUTIVEL, V.CONSIGNADO FROM FINANCEIRO L"
        " JOIN EVENTOS V ON V.IDEVENTO = L.IDEVENTO WHERE L.MES = :MES AND L.ANO = :ANO AND L.N_VALOR > 0"
        " AND L.IDSERVIDOR IN (SELECT A.IDSERVIDOR") + tabelas + onde +
        QStringLiteral(") ORDER BY L.IDSERVIDOR, L.TIPO, L.IDEVENTO");
    // Grouped by IDSERVIDOR, so lancamentosDe can pick out one employee's lines without another
    // query. Within an employee they come by TIPO and then by event code. Only amounts above zero
    // are read, and the inner join drops a line whose event is not in EVENTOS.
    rubricas_ = report::Detail(report::ReportQuery(conn, linhas, parametros), {QStringLiteral("IDSERVIDOR")});
    // This statement names only MES and ANO, so just those two are passed, not the request's whole
    // set.
    const report::Rows p = report::ReportQuery(
        conn, QStringLiteral("SELECT A.MENSAGEM, A.MENSAGEM_ANIVERSARIO, A.D_SITUACAO FROM PARAMETROS A WHERE A.MES = :MES AND"
                              " A.ANO = :ANO"),
        {{QStringLiteral("MES"), parametros.value(QStringLiteral("MES"))},
         {QStringLiteral("ANO"), parametros.value(QStringLiteral("ANO"))}});
    // Without a row for the period both messages stay empty and data_ stays invalid, which makes
    // preencheCabecalho print the blanks for a handwritten date.
    if (!p.empty()) {
        mensagem_ = p[0].text(QStringLiteral("MENSAGEM"));
        aniversario_ = p[0].text(QStringLiteral("MENSAGEM_ANIVERSARIO"));
        data_ = p[0].date(QStringLiteral("D_SITUACAO"));
    }
}

// Copies the employee's rows into the form MontaHolerite takes, in the order the statement gave
// them. The names read are the aliases of that statement, so the two must change together. A null
// employee gives an empty list.
std::vector<LancamentoHolerite> TFrm_Relatorio26::lancamentosDe(const report::Row* servidor) const {
    std::vector<LancamentoHolerite> v;
    if (!servidor) return v;
    for (const report::Row& r : rubricas_.of(*servidor)) {
        LancamentoHolerite l;
        l.codigo = r.text(QStringLiteral("COD_RUBRICA"));
        l.rubrica = r.text(QStringLiteral("RUBRICA"));
        l.automatico = r.text(QStringLiteral("TIPO_AUTOMATICO"));
        l.nivel = r.text(QStringLiteral("NIVEL"));
        l.tipo = r.text(QStringLiteral("TIPO_RUBRICA"));
        l.consignavel = r.text(QStringLiteral("CONSIGNAVEL"));
        l.dedutivel = r.text(QStringLiteral("DEDUTIVEL"));
        l.consignado = r.text(QStringLiteral("CONSIGNADO"));
        l.valor = r.decimal(QStringLiteral("VLR"));
        l.prazo = r.integer(QStringLiteral("PRAZO"));
        l.prazoTotal = r.integer(QStringLiteral("PRAZO_TOTAL"));
        v.push_back(std::move(l));
    }
    return v;
}

// Describes the bands first and prints them in the run at the end. The item names tie the two
// halves together: each beforePrint writes to the names used in the item lists, so a name has to
// be changed in both places.
void TFrm_Relatorio26::corpo(report::Engine& e) {
    const Align C = Align::Center, D = Align::Right;

    BandDef servidor;
    servidor.name = QStringLiteral("DetailBand1");
    servidor.height = 39.7;
    servidor.items = {
        dupla(QStringLiteral("QRShape1"), 0.5),
        texto(QStringLiteral("EMPRESA"), 0, 1.5, kLargura, {}, true, C, 15, 6.5),
        texto(QStringLiteral("Endereco"), 0, 8.5, kLargura, {}, true, C),
        texto(QStringLiteral("CNPJ"), 0, 12, kLargura, {}, true, C),
        dupla(QStringLiteral("QRShape2"), 16),
        texto(QStringLiteral("QRLabel1"), 0, 17, 18, QStringLiteral("Matricula : "), true),
        texto(QStringLiteral("IDSERVIDOR"), 18, 17, 20),
        texto(QStringLiteral("QRLabel2"), 40, 17, 10, QStringLiteral("CPF : "), true),
        texto(QStringLiteral("CPF"), 50, 17, 25),
        texto(QStringLiteral("QRLabel3"), 77, 17, 7, QStringLiteral("RG :"), true),
        texto(QStringLiteral("RG"), 84, 17, 25),
        texto(QStringLiteral("QRLabel4"), 111, 17, 17, QStringLiteral("PIS/PASEP :"), true),
        texto(QStringLiteral("PIS_PASEP"), 128, 17, 25),
        prateado(texto(QStringLiteral("Folha"), 155, 17, kLargura - 155, {}, true, C)),
        texto(QStringLiteral("QRLabel5"), 0, 21.5, 18, QStringLiteral("Servidor  :"), true),
        texto(QStringLiteral("NOME"), 18, 21.5, 80),
        texto(QStringLiteral("QRLabel6"), 100, 21.5, 12, QStringLiteral("Cargo :"), true),
        // Down to the next line (Locação): room for a long job name on two lines.
        texto(QStringLiteral("CARGO"), 112, 21.5, 38, {}, false, Align::Left, 8, 4.5),
        texto(QStringLiteral("QRLabel7"), 150, 21.5, 3, QStringLiteral("/"), true),
        texto(QStringLiteral("FUNCAO"), 153, 21.5, kLargura - 153),
        texto(QStringLiteral("QRLabel8"), 0, 26, 18, QStringLiteral("Locação  : "), true),
        texto(QStringLiteral("LOCACAO"), 18, 26, 110),
        texto(QStringLiteral("QRLabel9"), 130, 26, 17, QStringLiteral("Admissão :"), true),
        texto(QStringLiteral("DT_ADMISSAO"), 147, 26, 25),
        texto(QStringLiteral("QRLabel10"), 0, 30.5, 22, QStringLiteral("Centro de Custo :"), true, Align::Left, 7),
        texto(QStringLiteral("CENTRO"), 22, 30.5, 70, {}, false, Align::Left, 7),
        texto(QStringLiteral("LL_BANCO"), 95, 30.5, kLargura - 95, {}, true, Align::Left, 7),
        dupla(QStringLiteral("QRShape3"), 36),
    };
    // The CARGO item is created empty, so preencheCampos has to run before the fitting code below,
    // which measures its text.
    servidor.beforePrint = [this](BandContext& c) {
        c.setText(QStringLiteral("EMPRESA"), EMPRESA);
        c.setText(QStringLiteral("Endereco"), Endereco);
        c.setText(QStringLiteral("CNPJ"), CNPJ);
        c.setText(QStringLiteral("Folha"), Folha);
        preencheCampos(c, {});
        // A long job name is printed whole: smaller, then on two lines.
        if (Item* cargo = c.item(QStringLiteral("CARGO"))) {
            // Keeps the design font before the size is changed; the fitting starts from it, and
            // its line height is needed again for the shift below.
            const report::Font projeto = cargo->font;
            // Shrinks the font towards kMenorFonte to fit a box 38 wide and 4.5 high, one unit
            // higher than the usual field.
            cargo->font.size = report::fittingSize(projeto, cargo->text, cargo->rect.width(), cargo->rect.height(), kMenorFonte);
            // Wrapping is turned on only if the name still takes more than one line at the fitted
            // size. Otherwise the top of the box moves down by the difference in line heights: if
            // a line goes from 3.5 to 2.5, the top drops by 1. A name that kept its full size does
            // not move.
            cargo->wordWrap = report::wrapText(cargo->font, cargo->text, cargo->rect.width()).size() > 1;
            // One smaller line stands on the line of its caption ("Cargo :").
            if (!cargo->wordWrap)
                cargo->rect.setTop(cargo->rect.top() + report::lineHeight(projeto) - report::lineHeight(cargo->font));
        }
        // The captions are joined to whatever the fields hold, so they are printed even for an
        // employee without bank details.
        c.setText(QStringLiteral("LL_BANCO"),
                  QStringLiteral("Banco : ") + c.text(QStringLiteral("BANCO")) + QStringLiteral("   Agência : ") +
                      c.text(QStringLiteral("BANCO_AGENCIA")) + QStringLiteral(" - ") +
                      c.text(QStringLiteral("BANCO_AGENCIA_DIGITO")) + QStringLiteral("   Conta : ") +
                      c.text(QStringLiteral("BANCO_OPERACAO")) + QLatin1Char(' ') + c.text(QStringLiteral("BANCO_CONTA")) +
                      QStringLiteral(" - ") + c.text(QStringLiteral("BANCO_CONTA_DIGITO")));
    };

    BandDef titulos;
    titulos.name = QStringLiteral("GroupHeaderBand1");
    titulos.height = 6.4;
    titulos.background = kPrata;
    // The columns start at 0, 16, 102, 113, 139 and 164.8, the same places as in the pay line's
    // band below; move them together or the titles no longer stand over their figures.
    titulos.items = {
        texto(QStringLiteral("QRLabel11"), 0, 1, 15, QStringLiteral("Rubrica"), true, C),
        texto(QStringLiteral("QRLabel12"), 16, 1, 85, QStringLiteral("Descrição"), true),
        texto(QStringLiteral("QRLabel14"), 102, 1, 10, QStringLiteral("Aut."), true, C),
        texto(QStringLiteral("QRLabel15"), 113, 1, 25, QStringLiteral("Referência"), true, C),
        texto(QStringLiteral("QRLabel16"), 139, 1, 25, QStringLiteral("Proventos"), true, D),
        texto(QStringLiteral("QRLabel17"), 164.8, 1, 25, QStringLiteral("Descontos"), true, D),
        dupla(QStringLiteral("QRShape4"), 5.8),
    };

    BandDef linha;
    linha.name = QStringLiteral("QRSubDetail1");
    linha.height = kAlturaLinha;
    linha.items = {
        texto(QStringLiteral("COD_RUBRICA"), 0, 0.1, 15, {}, false, C),
        texto(QStringLiteral("RUBRICA"), 16, 0.1, 85),
        texto(QStringLiteral("TIPO_AUTOMATICO"), 102, 0.1, 10, {}, false, C),
        texto(QStringLiteral("QRLabel13"), 113, 0.1, 25, {}, true, C),
        texto(QStringLiteral("VCredito"), 139, 0.1, 25, {}, true, D),
        texto(QStringLiteral("VDebito"), 164.8, 0.1, 25, {}, true, D),
    };
    // The current payslip, worked out once its employee is known.
    auto holerite = std::make_shared<Holerite>();
    // Holds the shared pointer by value, so the band reads the same payslip that the run's
    // callback refills for each employee.
    linha.beforePrint = [this, holerite](BandContext& c) {
        // The row carries only an index into the payslip's lines: LINHA 2 is the third one. The
        // texts themselves come from the object.
        const size_t i = c.row() ? size_t(c.row()->integer(QStringLiteral("LINHA"))) : 0;
        const LinhaHolerite& l = holerite->linhas.at(i);
        // Which of the two colours a line takes was settled when the payslip was put together;
        // here it is only looked up.
        c.setBackground(cor(l.corLinha1 ? contexto().CorLinha1 : contexto().CorLinha2));
        c.setText(QStringLiteral("COD_RUBRICA"), l.codigo);
        c.setText(QStringLiteral("RUBRICA"), l.rubrica);
        c.setText(QStringLiteral("TIPO_AUTOMATICO"), l.automatico);
        c.setText(QStringLiteral("QRLabel13"), l.referencia);
        c.setText(QStringLiteral("VCredito"), l.credito);
        c.setText(QStringLiteral("VDebito"), l.debito);
        // A filler line keeps its height and background but none of its fields, so it takes up
        // room without showing text.
        for (const char* n : {"COD_RUBRICA", "RUBRICA", "TIPO_AUTOMATICO", "QRLabel13", "VCredito", "VDebito"})
            c.setEnabled(QLatin1String(n), !l.preenchimento);
        // Unlike a filler, a line that is not visible takes no height, so the lines after it move
        // up.
        if (!l.visivel) c.setHeight(0);
    };

    BandDef fecho;
    fecho.name = QStringLiteral("GroupFooterBand1");
    fecho.height = 37.0;
    // At 7.5 high it spans both rows of totals: it ends at 9, as the second row does (5.5 + 3.5),
    // just above the double line at 10.
    Item mensagem = prateado(texto(QStringLiteral("Mensagem"), 0, 1.5, 83, {}, true, Align::Left, 8, 7.5));
    fecho.items = {
        dupla(QStringLiteral("QRShape5"), 0.5),
        mensagem,
        texto(QStringLiteral("QRLabel18"), 85, 1.5, 53, QStringLiteral("Total Proventos/Descontos :"), true),
        prateado(texto(QStringLiteral("TTT1"), 139, 1.5, 25, {}, true, D)),
        prateado(texto(QStringLiteral("TTT2"), 164.8, 1.5, 25, {}, true, D)),
        prateado(texto(QStringLiteral("MargemConsignavel"), 85, 5.5, 53, {}, true, Align::Left, 7)),
        texto(QStringLiteral("QRLabel19"), 139, 5.5, 25, QStringLiteral("Total Líquido :"), true, D),
        prateado(texto(QStringLiteral("TTT3"), 164.8, 5.5, 25, {}, true, D)),
        dupla(QStringLiteral("QRShape6"), 10),
        texto(QStringLiteral("QRLabel20"), 0, 11.5, 55, QStringLiteral("Declaro ter recebido a importância R$")),
        prateado(texto(QStringLiteral("TTT4"), 55, 11.5, 25, {}, true, D)),
        texto(QStringLiteral("Valor_Extenso"), 82, 11.5, kLargura - 82, {}, false, Align::Left, 7),
        texto(QStringLiteral("QRLabel21"), 0, 16, 100, QStringLiteral("Pelo líquido dos vencimentos acima relacionados.")),
        texto(QStringLiteral("Cidade_D"), 0, 21, 100),
        Item::line(QStringLiteral("QRShape7"), QRectF(100, 29, kLargura - 100, 0), report::LineStyle::Dotted),
        texto(QStringLiteral("QRLabel22"), 100, 30, kLargura - 100, QStringLiteral("A S S I N A T U R A"), false, C, 6, 3),
    };
    // Shared for the same reason as the payslip: the footer band is described before any employee
    // is known, and the callback writes the text in before that band is printed.
    auto mensagemAtual = std::make_shared<QString>();
    fecho.beforePrint = [this, holerite, mensagemAtual](BandContext& c) {
        c.setText(QStringLiteral("Mensagem"), *mensagemAtual);
        c.setText(QStringLiteral("TTT1"), holerite->TTT1);
        c.setText(QStringLiteral("TTT2"), holerite->TTT2);
        c.setText(QStringLiteral("TTT3"), holerite->TTT3);
        c.setText(QStringLiteral("TTT4"), holerite->TTT4);
        c.setText(QStringLiteral("MargemConsignavel"), holerite->MargemConsignavel);
        c.setText(QStringLiteral("Valor_Extenso"), holerite->Valor_Extenso);
        c.setText(QStringLiteral("Cidade_D"), Cidade_D);
    };

    // Has no height and prints nothing; it is there for its call to endPage(). It must be handed
    // to the engine before the run starts.
    BandDef resumo;
    resumo.name = QStringLiteral("SummaryBand1");
    resumo.height = 0;
    resumo.beforePrint = [](BandContext& c) { c.endPage(); };
    e.setSummary(resumo);

    // Works out the payslip and the message before printing the titles, lines and footer, because
    // their beforePrint functions read both. The result is assigned into the existing objects, as
    // the bands hold pointers to them; a new object would go unseen. The row may be null, and then
    // empty values stand in for its fields. The bands are captured by reference, so this function
    // can be called only while corpo is running.
    e.run(funcionarios_, servidor, [&, holerite, mensagemAtual](const report::Row* r) {
        *holerite = MontaHolerite(lancamentosDe(r), r != nullptr);
        *mensagemAtual = MensagemHolerite(r ? r->date(QStringLiteral("DT_NASCIMENTO")) : QDate(),
                                          r ? r->text(QStringLiteral("MES")) : QString(),
                                          r ? r->integer(QStringLiteral("I_DIASMATERNIDADE")) : 0,
                                          r ? r->decimal(QStringLiteral("N_VLRMATERNIDADE")) : Decimal(), mensagem_,
                                          aniversario_);
        // One row per payslip line, holding just its number: three lines give 0, 1 and 2. With a
        // null employee the list stays empty, so the titles and the footer are printed with no
        // lines between them.
        report::Rows linhas(QStringList{QStringLiteral("LINHA")});
        if (r)
            for (size_t i = 0; i < holerite->linhas.size(); ++i) linhas.append(std::vector<db::Value>{db::Value(qint64(i))});
        e.band(titulos, r);
        e.subDetail(nullptr, linha, nullptr, linhas);
        e.band(fecho, r);
    });
}

// ---------------------------------------------------------------------------

QString NomeHolerite(FormaHolerite f) {
    // The names serve as the report's name in the constructor and as the key that FormaHoleriteDe
    // looks up. Their numbers do not follow the order of the enumeration: Servidor is 25 and
    // Periodo is 26. All the forms are printed by the one class.
    switch (f) {
    case FormaHolerite::Periodo: return QStringLiteral("TFrm_Relatorio26");
    case FormaHolerite::Servidor: return QStringLiteral("TFrm_Relatorio25");
    case FormaHolerite::FaixaCentros: return QStringLiteral("TFrm_Relatorio27");
    case FormaHolerite::FaixaLocacoes: return QStringLiteral("TFrm_Relatorio28");
    }
    return {};
}

// Finds the form by comparing with what NomeHolerite gives for each one, so the two cannot
// disagree. The match is exact, upper and lower case included, and an unknown name gives no value.
// A new form has to be added to this list as well as to the switch above.
std::optional<FormaHolerite> FormaHoleriteDe(const QString& nome) {
    for (FormaHolerite f : {FormaHolerite::Periodo, FormaHolerite::Servidor, FormaHolerite::FaixaCentros,
                            FormaHolerite::FaixaLocacoes})
        if (NomeHolerite(f) == nome) return f;
    return std::nullopt;
}

report::Document GeraHolerites(db::Connection& conn, const report::Context& contexto, FormaHolerite forma,
                               const Parametros& parametros) {
    TFrm_Relatorio26 r(forma, contexto);
    r.abreDados(conn, parametros);
    // Comes after the data because the line with the city prints the date just read from
    // PARAMETROS.
    r.preencheCabecalho(parametros.value(QStringLiteral("MES")), parametros.value(QStringLiteral("ANO")));
    return r.prepara();
}

report::Document GeraHolerite(db::Connection& conn, const report::Context& contexto, const PedidoHolerite& pedido) {
    // Passes the three parameters that the single-employee statements use. The period is checked
    // in abreDados, so a month typed as "3" gives a document without the employee's data.
    return GeraHolerites(conn, contexto, FormaHolerite::Servidor,
                         {{QStringLiteral("IDSERVIDOR"), pedido.IDSERVIDOR},
                          {QStringLiteral("MES"), pedido.MES},
                          {QStringLiteral("ANO"), pedido.ANO}});
}

}  // namespace relatorios
