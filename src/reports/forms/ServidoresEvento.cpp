/*
 * Lists the employees who have a given event in a month, one line per amount, with a count and a
 * sum at the end. GeraServidoresEvento opens the data, fills the header labels and calls prepara;
 * the form draws its own page header from those labels. The form value steers the page
 * orientation, the columns, the WHERE clause and the extra header line, and these choices have to
 * agree. corpo sets the page header, column header and summary before it runs the detail band over
 * dados_. The detail handler keeps the count and total that the summary prints.
 */
#include "reports/forms/ServidoresEvento.h"

#include "platform/report/Colors.h"
#include "platform/text/NumberFormat.h"
#include "reports/selection/FiltroRelatorio.h"

namespace relatorios {

using report::Align;
using report::BandContext;
using report::BandDef;
using report::Font;
using report::Item;

namespace {


struct Coluna {
    const char* titulo;
    const char* campo;
    double x, w;
    Align a;
};

// Landscape with the date of birth, or portrait without it.
std::vector<Coluna> colunas(bool comNascimento) {
    const Align E = Align::Left, C = Align::Center, D = Align::Right;
    // Positions are fixed numbers: the last column ends at 254 + 23 = 277 here and at 168 + 22 =
    // 190 in the narrow set. The rules are drawn to largura(), so another paper size or margin
    // means changing these numbers too.
    if (comNascimento)
        return {{"Matricula", "IDSERVIDOR", 0, 20, E},   {"Servidor", "SERVIDOR", 22, 80, E},
                {"Dt.Nascimento", "D_NASCIMENTO", 104, 22, C}, {"CPF", "CPF", 128, 28, E},
                {"Cargo", "CARGO", 158, 62, E},          {"Prazo", "I_PRAZO", 222, 12, C},
                {"Prazo Total", "I_PRAZOT", 236, 16, C}, {"Valor Rubrica", "N_VALOR", 254, 23, D}};
    return {{"Matricula", "IDSERVIDOR", 0, 15, E},   {"Servidor", "SERVIDOR", 16, 58, E},
            {"CPF", "CPF", 75, 24, E},               {"Cargo", "CARGO", 100, 42, E},
            {"Prazo", "I_PRAZO", 143, 10, C},        {"Prazo Total", "I_PRAZOT", 154, 13, C},
            {"Valor Rubrica", "N_VALOR", 168, 22, D}};
}

}  // namespace

TFrm_Relatorio41::TFrm_Relatorio41(FormaServidoresEvento forma, const report::Context& contexto)
    : Relatorio(NomeServidoresEvento(forma), contexto), forma_(forma) {
    // The header is the form's own: centred, without logo.
    cabecalho_ = Cabecalho::Nenhum;
    imprimeVazio_ = forma != FormaServidoresEvento::Periodo;
}

report::PageSetup TFrm_Relatorio41::pagina() const {
    report::PageSetup s;
    // Has to match colunas(): the wide set with the date of birth needs the landscape page.
    s.orientation = forma_ == FormaServidoresEvento::Periodo ? report::Orientation::Landscape
                                                             : report::Orientation::Portrait;
    return s;
}

double TFrm_Relatorio41::largura() const { return pagina().printableWidth(); }

void TFrm_Relatorio41::abreDados(db::Connection& conn, const Parametros& parametros) {
    const bool periodo = forma_ == FormaServidoresEvento::Periodo;
    // MENSAL (C) gives the month's IDCARGO and SITUACAO, so it is joined on employee, month and
    // year. D_NASCIMENTO is selected only for the form whose columns show it.
    QString sql = QStringLiteral("SELECT A.IDSERVIDOR, A.MES, A.ANO, A.IDEVENTO, A.N_VALOR, A.I_PRAZO, A.I_PRAZOT,"
                                 " B.SERVIDOR, B.CPF, ") +
                  (periodo ? QStringLiteral("B.D_NASCIMENTO, ") : QString()) +
                  QStringLiteral("D.CARGO FROM FINANCEIRO A LEFT JOIN SERVIDORES B ON A.IDSERVIDOR = B.IDSERVIDOR"
                                 " LEFT JOIN MENSAL C ON A.IDSERVIDOR = C.IDSERVIDOR AND A.MES = C.MES AND A.ANO = C.ANO"
                                 " LEFT JOIN CARGOS D ON C.IDCARGO = D.IDCARGO WHERE ");
    switch (forma_) {
    case FormaServidoresEvento::Periodo:
        // The test for <> 0 lets negative amounts through, here and in SemSalario; the range forms
        // take positive ones only.
        sql += QStringLiteral("A.N_VALOR <> 0 AND A.MES = :MES AND A.ANO = :ANO AND A.IDEVENTO = :IDEVENTO AND ") +
               selecao::BlocoFiltro(selecao::Partida::Financeiro, {QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("B")});
        break;
    case FormaServidoresEvento::SemSalario:
        // The tests on C also drop amounts without a MENSAL row, although the join is a left one.
        sql += QStringLiteral("C.LANCA_SALARIO = 'N' AND C.SITUACAO = 'ATIVO' AND A.N_VALOR <> 0 AND A.MES = :MES"
                              " AND A.ANO = :ANO AND A.IDEVENTO = :IDEVENTO");
        break;
    case FormaServidoresEvento::FaixaCentros:
    case FormaServidoresEvento::FaixaLocacoes:
    case FormaServidoresEvento::FaixaVinculos: {
        // IDVINCULO is read from the employee record and the other two from the month's row, so a
        // past month is filtered by the IDVINCULO held now.
        const QString col = forma_ == FormaServidoresEvento::FaixaCentros    ? QStringLiteral("C.IDCENTRO")
                            : forma_ == FormaServidoresEvento::FaixaLocacoes ? QStringLiteral("C.IDLOCACAO")
                                                                             : QStringLiteral("B.IDVINCULO");
        // arg puts the same column in both places of %1. The range includes its ends: UM = 3 and
        // DOIS = 5 take 3, 4 and 5.
        sql += QStringLiteral("C.SITUACAO = 'ATIVO' AND A.N_VALOR > 0 AND A.MES = :MES AND A.ANO = :ANO"
                              " AND A.IDEVENTO = :IDEVENTO AND %1 >= :UM AND %1 <= :DOIS")
                   .arg(col);
        break;
    }
    }
    // The key after the name keeps namesakes in one order from run to run.
    sql += QStringLiteral(" ORDER BY B.SERVIDOR, A.IDSERVIDOR");
    dados_ = report::ReportQuery(conn, sql, parametros);
}

void TFrm_Relatorio41::reinicia() {
    zebrado_ = true;
    linhas_ = 0;
    total_ = Decimal();
}

void TFrm_Relatorio41::corpo(report::Engine& e) {
    const double L = largura();
    const bool periodo = forma_ == FormaServidoresEvento::Periodo;
    const bool semSalario = forma_ == FormaServidoresEvento::SemSalario;

    BandDef ph;
    ph.name = QStringLiteral("PageHeaderBand1");
    // The last text ends at 15.5 + 4 = 19.5 without the extra line and at 19.5 + 4 = 23.5 with it;
    // the band has to be taller than that.
    ph.height = semSalario ? 21 : 25;
    // 40 is kept free on both sides so that the texts stay centred on the page and clear of the
    // 38-wide block on the right. With L = 277 they run from 40 to 237 and the block starts at
    // 239.
    const double wTexto = L - 2 * 40;
    // Appends to ph, which is moved into the engine further down, so it may be used only before
    // that.
    auto centrado = [&](const char* nome, double y, double tamanho, bool negrito, double h) {
        ph.items.push_back(rotulo(QLatin1String(nome), 40, y, wTexto, {}, negrito, Align::Center, tamanho, h));
    };
    centrado("Estado", 1, 9, true, 4);
    centrado("EMPRESA", 5.5, 12, true, 5.5);
    // back() is the item just added, so this has to stay directly after EMPRESA.
    ph.items.back().color = report::colorByName(QStringLiteral("clNavy"));
    centrado("Titulo", 11.5, 8, false, 4);
    centrado("Exercicio", 15.5, 8, false, 4);
    if (!semSalario) centrado(periodo ? "Selecionado" : "Titulo2", 19.5, 7, false, 4);
    // periodo rules out semSalario, so the last item is Selecionado here.
    if (periodo) ph.items.back().wordWrap = true;
    ph.items.push_back(rotulo(QStringLiteral("QRSysData1"), L - 38, 1, 38, {}, false, Align::Right, 7, 3.5));
    ph.items.push_back(rotulo(QStringLiteral("QRSysData2"), L - 38, 5, 38, {}, false, Align::Right, 7, 3.5));
    ph.items.push_back(rotulo(QStringLiteral("QRSysData3"), L - 38, 9, 38, {}, false, Align::Right, 7, 3.5));
    // The flags are copied into the handler, but the labels are read from the object when a page
    // is printed, so those set after abreDados and before prepara still appear.
    ph.beforePrint = [this, periodo, semSalario](BandContext& c) {
        c.setText(QStringLiteral("Estado"), Estado);
        c.setText(QStringLiteral("EMPRESA"), EMPRESA);
        c.setText(QStringLiteral("Titulo"), Titulo);
        c.setText(QStringLiteral("Exercicio"), Exercicio);
        if (!semSalario) c.setText(periodo ? QStringLiteral("Selecionado") : QStringLiteral("Titulo2"), periodo ? Selecionado : Titulo2);
        c.setText(QStringLiteral("QRSysData1"), QStringLiteral("Pág.  ") + QString::number(c.pageNumber()));
        // The date and time come from the context and not from the clock, so the pages of one
        // report do not drift apart.
        c.setText(QStringLiteral("QRSysData2"), contexto().agora.date().toString(QStringLiteral("dd/MM/yyyy")));
        c.setText(QStringLiteral("QRSysData3"), contexto().agora.time().toString(QStringLiteral("hh:mm:ss")));
    };
    e.setPageHeader(std::move(ph));

    const std::vector<Coluna> cols = colunas(periodo);
    BandDef cab;
    cab.name = QStringLiteral("ColumnHeaderBand1");
    cab.height = 6;
    cab.background = report::colorByName(QStringLiteral("clMoneyGreen"));
    cab.items.push_back(linha(QStringLiteral("QRShape1"), 0, 0.2, L));
    int n = 1;
    for (const Coluna& c : cols)
        cab.items.push_back(rotulo(QStringLiteral("QRLabel%1").arg(n++), c.x, 1.2, c.w, QString::fromUtf8(c.titulo), true, c.a));
    cab.items.push_back(linha(QStringLiteral("QRShape2"), 0, 5.8, L));
    e.setColumnHeader(std::move(cab));

    BandDef det;
    det.name = QStringLiteral("DetailBand1");
    det.height = 4;
    for (const Coluna& c : cols) det.items.push_back(rotulo(QLatin1String(c.campo), c.x, 0.3, c.w, {}, false, c.a, 6.5));
    det.beforePrint = [this](BandContext& c) {
        c.setBackground(cor(zebrado_ ? contexto().CorLinha1 : contexto().CorLinha2));
        zebrado_ = !zebrado_;
        preencheCampos(c, {{QStringLiteral("N_VALOR"), QStringLiteral("###,###,##0.00")}});
        if (const report::Row* r = c.row()) {
            total_ += r->decimal(QStringLiteral("N_VALOR"));
            ++linhas_;
        }
    };

    BandDef sum;
    sum.name = QStringLiteral("SummaryBand1");
    sum.height = 7;
    sum.items.push_back(linha(QStringLiteral("QRShape3"), 0, 0.5, L));
    sum.items.push_back(rotulo(QStringLiteral("Registros"), 0, 1.5, 80, {}, true));
    const Coluna& vr = cols.back();
    // Widened by 10 to the left to leave room for a larger sum, with the right edge unchanged: 244
    // + 33 = 254 + 23 = 277 in landscape.
    sum.items.push_back(rotulo(QStringLiteral("TT1"), vr.x - 10, 1.5, vr.w + 10, {}, true, Align::Right));
    sum.beforePrint = [this](BandContext& c) {
        c.setText(QStringLiteral("Registros"),
                  QStringLiteral("Total de Registros : ") + numfmt::formatMask(Decimal::fromInt(linhas_), u"000000"));
        c.setText(QStringLiteral("TT1"), TextoValor(total_));
        c.endPage();
    };
    e.setSummary(std::move(sum));
    e.run(dados_, det);
}

QString NomeServidoresEvento(FormaServidoresEvento f) {
    switch (f) {
    case FormaServidoresEvento::Periodo: return QStringLiteral("TFrm_Relatorio41");
    case FormaServidoresEvento::SemSalario: return QStringLiteral("TFrm_Relatorio74");
    case FormaServidoresEvento::FaixaCentros: return QStringLiteral("TFrm_Relatorio42");
    case FormaServidoresEvento::FaixaLocacoes: return QStringLiteral("TFrm_Relatorio43");
    case FormaServidoresEvento::FaixaVinculos: return QStringLiteral("TFrm_Relatorio59");
    }
    return {};
}

// The list that FormaServidoresEventoDe searches; a new value missing here would have a name but
// could not be found by it. The vector is built on the first call and shared by later ones.
const std::vector<FormaServidoresEvento>& TodasFormasServidoresEvento() {
    static const std::vector<FormaServidoresEvento> v = {
        FormaServidoresEvento::Periodo, FormaServidoresEvento::SemSalario, FormaServidoresEvento::FaixaCentros,
        FormaServidoresEvento::FaixaLocacoes, FormaServidoresEvento::FaixaVinculos};
    return v;
}

std::optional<FormaServidoresEvento> FormaServidoresEventoDe(const QString& nome) {
    for (FormaServidoresEvento f : TodasFormasServidoresEvento())
        if (NomeServidoresEvento(f) == nome) return f;
    return std::nullopt;
}

// Code 12 and name FALTAS end the title with "12 - FALTAS"; with an empty name it ends after the
// dash.
QString TituloServidoresEvento(FormaServidoresEvento f, const QString& codigo, const QString& nome) {
    return (f == FormaServidoresEvento::SemSalario
                ? QStringLiteral("Relatório dos Servidores(sem Salário Automático) utilizando Evento : ")
                : QStringLiteral("Relatório dos Servidores utilizando Evento : ")) +
           codigo + QStringLiteral(" - ") + nome;
}

// An unknown code gives an empty text, not an error.
QString NomeEvento(db::Connection& conn, const QString& codigo) {
    const report::Rows r = report::ReportQuery(
        conn, QStringLiteral("SELECT A.EVENTO FROM EVENTOS A WHERE A.IDEVENTO = :IDEVENTO"), {{QStringLiteral("IDEVENTO"), codigo}});
    return r.empty() ? QString() : r[0].text(QStringLiteral("EVENTO"));
}

report::Document GeraServidoresEvento(db::Connection& conn, const report::Context& contexto,
                                      FormaServidoresEvento forma, const Parametros& parametros,
                                      const QString& linha, const std::optional<QString>& eventoNome) {
    const QString codigo = parametros.value(QStringLiteral("IDEVENTO"));
    TFrm_Relatorio41 r(forma, contexto);
    r.abreDados(conn, parametros);
    r.Estado = contexto.EstadoRelatorio;
    r.EMPRESA = contexto.NomeOrgao;
    r.Exercicio = QStringLiteral("Folha : ") + parametros.value(QStringLiteral("MES")) + QLatin1Char('/') +
                  parametros.value(QStringLiteral("ANO"));
    // The name is queried only when the caller passes none; an empty name that was passed is used
    // as it is.
    r.Titulo = TituloServidoresEvento(forma, codigo, eventoNome ? *eventoNome : NomeEvento(conn, codigo));
    // linha goes to the label that this form's header prints: Selecionado for the filtered form,
    // Titulo2 for the ranges. SemSalario has no such line in its header, so the text is dropped.
    if (forma == FormaServidoresEvento::Periodo)
        r.Selecionado = linha;
    else if (forma != FormaServidoresEvento::SemSalario)
        r.Titulo2 = linha;
    return r.prepara();
}

}  // namespace relatorios
