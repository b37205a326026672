/*
 * Prints the three reports of a consignment import on portrait pages: sums per event (700),
 * posting by posting (701) and the rows of RUBRI_CONSIGNADOS (702). RelatorioConsignados supplies
 * the page header, a detail band that adds up N_VALOR and a summary; the derived classes bring
 * their query and columns, and 700 has a detail band and summary of its own. Totals grow while
 * lines print, so reinicia must clear them for each pass. ParametrosRelatorio prepares the values
 * the queries bind, and GeraRelatorioImportacao loads the data, sets the captions and prepares the
 * report twice to learn its page count.
 */
#include "exchange/RelatoriosConsignados.h"

#include "platform/report/Rows.h"
#include "platform/text/NumberFormat.h"

namespace consignados {

using report::Align;
using report::BandContext;
using report::BandDef;
using report::Item;
using relatorios::campo;
using relatorios::linha;
using relatorios::rotulo;

namespace {

constexpr double kLargura = 190;   // A4 portrait less 10 mm each side
const QString kMascaraValor = QStringLiteral("###,###,##0.00");

// Fills with zeros to six digits: 42 gives "000042". Six is a minimum width, so 1234567 is printed
// whole.
QString seis(qint64 n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); }

// campo is both the field read from the row and the name by which a band's beforePrint reaches the
// printed item. x and w are in millimetres, and a aligns the caption and the value alike.
struct Coluna {
    const char* campo;
    const char* titulo;
    double x, w;
    Align a;
};

// 701 and 702 print the same columns from their own fields.
constexpr Coluna kColunas701[] = {
    {"IDSERVIDOR", "Matricula", 0, 16, Align::Left},   {"SERVIDOR", "Servidor", 17, 60, Align::Left},
    {"CPF", "CPF", 78, 24, Align::Left},               {"CARGO", "Cargo", 103, 40, Align::Left},
    {"I_PRAZO", "Prazo", 144, 10, Align::Right},       {"I_PRAZOT", "Prazo Total", 155, 15, Align::Right},
    {"N_VALOR", "Valor Rubrica", 171, 19, Align::Right},
};
// Only the names I_IDSERVIDOR and I_PRAZO_TOTAL differ from 701. They must match the columns of
// the 702 query.
constexpr Coluna kColunas702[] = {
    {"I_IDSERVIDOR", "Matricula", 0, 16, Align::Left}, {"SERVIDOR", "Servidor", 17, 60, Align::Left},
    {"CPF", "CPF", 78, 24, Align::Left},               {"CARGO", "Cargo", 103, 40, Align::Left},
    {"I_PRAZO", "Prazo", 144, 10, Align::Right},       {"I_PRAZO_TOTAL", "Prazo Total", 155, 15, Align::Right},
    {"N_VALOR", "Valor Rubrica", 171, 19, Align::Right},
};
// CREDITO and DEBITO are not in the query: the detail band of 700 fills them from TIPO and VALOR
// as each line prints.
constexpr Coluna kColunas700[] = {
    {"IDEVENTO", "Código", 0, 12, Align::Left},      {"EVENTO", "Eventos", 13, 80, Align::Left},
    {"TIPO", "Tipo", 94, 10, Align::Left},           {"QUANTIDADE", "Quant.", 105, 20, Align::Right},
    {"CREDITO", "Crédito", 126, 30, Align::Right},   {"DEBITO", "Débito", 158, 32, Align::Right},
};

// N is deduced from the array, so a column added to a table gets its caption without a count to
// update. The captions are numbered from QRLabel1 in table order and decoded as UTF-8 because of
// their accents.
template <size_t N>
std::vector<Item> titulos(const Coluna (&colunas)[N]) {
    std::vector<Item> v;
    int n = 0;
    for (const Coluna& c : colunas)
        v.push_back(rotulo(QStringLiteral("QRLabel%1").arg(++n), c.x, 1.2, c.w, QString::fromUtf8(c.titulo), true, c.a));
    return v;
}

// Reads the same table as titulos, which keeps each value under its caption.
template <size_t N>
std::vector<Item> campos(const Coluna (&colunas)[N]) {
    std::vector<Item> v;
    for (const Coluna& c : colunas) v.push_back(campo(QLatin1String(c.campo), c.x, 0.5, c.w, c.a));
    return v;
}

}  // namespace

// The header of Listagem is set to Nenhum because corpo installs its own PageHeaderBand1.
RelatorioConsignados::RelatorioConsignados(const QString& nome, const report::Context& contexto)
    : Listagem(nome, contexto) {
    cabecalho_ = relatorios::Cabecalho::Nenhum;
}

report::PageSetup RelatorioConsignados::pagina() const {
    report::PageSetup s;
    s.orientation = report::Orientation::Portrait;
    return s;
}

// GeraRelatorioImportacao prepares the same object twice. If total_ were kept between passes, a
// report worth 100,00 would show 200,00 in the second one. An override must call this version too.
void RelatorioConsignados::reinicia() {
    Listagem::reinicia();
    total_ = Decimal::fromCents(0);
}

// Lays out the parts the three reports share, and leaves the lines to corpoDados and the closing
// band to sumario, which derived classes override. The header items start without text and get it
// in beforePrint.
void RelatorioConsignados::corpo(report::Engine& e) {
    BandDef ph;
    ph.name = QStringLiteral("PageHeaderBand1");
    ph.height = 22;
    ph.items.push_back(rotulo(QStringLiteral("EMPRESA"), 0, 1, 130, {}, true, Align::Left, 10, 4.5));
    ph.items.push_back(rotulo(QStringLiteral("SISTEMA"), 0, 6, 130, {}, true, Align::Left, 9, 4.5));
    ph.items.push_back(rotulo(QStringLiteral("Titulo"), 0, 12, 130, {}, false, Align::Left, 8, 4));
    ph.items.push_back(rotulo(QStringLiteral("Periodo"), 0, 16.5, 130, {}, false, Align::Left, 8, 4));
    ph.items.push_back(rotulo(QStringLiteral("QRSysData1"), kLargura - 50, 1, 50, {}, false, Align::Right, 8, 4));
    ph.items.push_back(rotulo(QStringLiteral("QRSysData2"), kLargura - 50, 5.5, 50, {}, false, Align::Right, 8, 4));
    ph.items.push_back(rotulo(QStringLiteral("QRSysData3"), kLargura - 50, 10, 50, {}, false, Align::Right, 8, 4));
    // Runs for each page header, since the page number changes. TotalPaginas is whatever was
    // assigned before prepara; the total cannot be known while the pages are still being laid out.
    ph.beforePrint = [this](BandContext& c) {
        c.setText(QStringLiteral("EMPRESA"), EMPRESA);
        c.setText(QStringLiteral("SISTEMA"), SISTEMA);
        c.setText(QStringLiteral("Titulo"), Titulo);
        c.setText(QStringLiteral("Periodo"), Periodo);
        c.setText(QStringLiteral("QRSysData1"), contexto().agora.date().toString(QStringLiteral("dd/MM/yyyy")));
        c.setText(QStringLiteral("QRSysData2"), contexto().agora.time().toString(QStringLiteral("hh:mm:ss")));
        c.setText(QStringLiteral("QRSysData3"),
                  QStringLiteral("Pág.  %1/%2").arg(c.pageNumber()).arg(TotalPaginas));
    };
    e.setPageHeader(std::move(ph));
    corpoDados(e);
    e.setSummary(sumario());
}

BandDef RelatorioConsignados::sumario() {
    BandDef s;
    s.name = QStringLiteral("SummaryBand1");
    s.height = 9;
    s.items.push_back(linha(QStringLiteral("QRShape3"), 0, 1, kLargura));
    s.items.push_back(rotulo(QStringLiteral("Registros"), 0, 3, 100, QStringLiteral("Total de Registros :"), true));
    s.items.push_back(rotulo(QStringLiteral("TT1"), kLargura - 40, 3, 40, QStringLiteral("0,00"), true, Align::Right));
    // The totals are read when the band prints, not when it is described, so they include the
    // detail lines printed before it.
    s.beforePrint = [this](BandContext& c) {
        // Leaving here keeps the texts given above: "Total de Registros :" without a number, and
        // "0,00".
        if (TotalRegistros == 0) return;   // the layout's captions
        c.setText(QStringLiteral("Registros"), QStringLiteral("Total de Registros : ") + seis(TotalRegistros));
        c.setText(QStringLiteral("TT1"), numfmt::formatMask(total_, kMascaraValor));
    };
    return s;
}

// Shared by 701 and 702, whose rows both have N_VALOR. marcaInativos needs SITUACAO in the query,
// so only 701 may ask for it.
BandDef RelatorioConsignados::detalheComTotal(std::vector<Item> itens, bool marcaInativos) {
    return detalhe(QStringLiteral("DetailBand1"), 4.5, std::move(itens), true, [this, marcaInativos](BandContext& c) {
        // Returning at once also keeps the lines below from reading a missing row.
        const report::Row* r = c.row();
        if (!r || dados_.empty()) return c.hide();   // a period without rows prints no line
        if (marcaInativos && r->text(QStringLiteral("SITUACAO")) != u"ATIVO") c.setBackground(QColor(Qt::red));
        // Rows on red are added as well, so the total matches the lines on the paper. The sums in
        // 700 leave out employees whose SITUACAO is filled with something other than ATIVO, so the
        // two reports can differ.
        total_ = total_ + r->decimal(QStringLiteral("N_VALOR"));
    });
}

// ------------------------------------------------------------------ 700

TFrm_Relatorio700::TFrm_Relatorio700(const report::Context& contexto)
    : RelatorioConsignados(QStringLiteral("TFrm_Relatorio700"), contexto) {
    // Only the count is masked by field name; the amounts are formatted in corpoDados, where a
    // zero becomes blank.
    mascaras_.insert(QStringLiteral("QUANTIDADE"), QStringLiteral("###,###,##0"));
}

// Runs two queries, one for the lines and one for the number of employees. Grouping by TIPO as
// well as by event gives two lines to an event that has both credits and debits. The first
// statement is passed only MES and ANO, because parametros also holds the INICIO and FIM bounds,
// which it does not name. An employee without a MENSAL row is kept by the test for null.
void TFrm_Relatorio700::abreDados(db::Connection& conn, const relatorios::Parametros& parametros) {
    // The sums are what the payroll deducts for each lender: an instalment of
    // a month the employee did not work is not deducted (701 shows it on red).
    dados_ = report::ReportQuery(
        conn,
        QStringLiteral("SELECT A.MES, A.ANO, A.IDEVENTO, A.TIPO, COUNT(A.IDEVENTO) AS QUANTIDADE, SUM(A.N_VALOR) AS VALOR,"
                       " C.EVENTO FROM FINANCEIRO A"
                       " LEFT JOIN MENSAL B ON A.IDSERVIDOR = B.IDSERVIDOR AND A.MES = B.MES AND A.ANO = B.ANO"
                       " LEFT JOIN EVENTOS C ON A.IDEVENTO = C.IDEVENTO"
                       " WHERE A.N_VALOR > 0 AND A.MES = :MES AND A.ANO = :ANO AND C.CONSIGNADO = 'S'"
                       " AND (B.SITUACAO IS NULL OR B.SITUACAO = 'ATIVO')"
                       " GROUP BY A.MES, A.ANO, A.IDEVENTO, A.TIPO, C.EVENTO ORDER BY A.IDEVENTO"),
        {{QStringLiteral("MES"), parametros.value(QStringLiteral("MES"))},
         {QStringLiteral("ANO"), parametros.value(QStringLiteral("ANO"))}});
    // Each employee once: the label says employees.
    QString faixas;
    // Builds one condition per lender, joined by OR. For i = 1 the markers are :INICIO01 and
    // :FIM01, the names ParametrosRelatorio gives them, so the two loops must change together.
    for (int i = 1; i <= 6; ++i) {
        if (i > 1) faixas += QStringLiteral(" OR ");
        faixas += QStringLiteral("((B.IDEVENTO >= :INICIO0%1) AND (B.IDEVENTO <= :FIM0%1))").arg(i);
    }
    // The lines cannot supply this number: somebody with postings under two events is counted on
    // both. The ranges stand inside one pair of brackets because AND binds tighter than OR;
    // without it, all but the first range would escape the tests of month, year and status.
    const report::Rows n = report::ReportQuery(
        conn,
        QStringLiteral("SELECT COUNT(DISTINCT A.IDSERVIDOR) AS QUANTIDADE FROM MENSAL A"
                       " LEFT JOIN FINANCEIRO B ON A.IDSERVIDOR = B.IDSERVIDOR AND A.MES = B.MES AND A.ANO = B.ANO"
                       " WHERE A.MES = :MES AND A.ANO = :ANO AND (A.SITUACAO IS NULL OR A.SITUACAO = 'ATIVO')"
                       " AND B.N_VALOR > 0 AND (") +
            faixas + u')',
        parametros);
    servidores_ = n.empty() ? 0 : n[0].integer(QStringLiteral("QUANTIDADE"));
}

std::vector<Item> TFrm_Relatorio700::titulosColunas() const { return titulos(kColunas700); }

// Clears only what printing accumulates. servidores_ comes from the query in abreDados, which is
// not run again between the two passes, so it must stay.
void TFrm_Relatorio700::reinicia() {
    RelatorioConsignados::reinicia();
    linhas_ = 0;
    credito_ = debito_ = Decimal::fromCents(0);
}

void TFrm_Relatorio700::corpoDados(report::Engine& e) {
    e.run(dados_, detalhe(QStringLiteral("DetailBand1"), 4.5, campos(kColunas700), true, [this](BandContext& c) {
              const report::Row* r = c.row();
              if (!r || dados_.empty()) return c.hide();   // a period without postings prints no line
              // A line shows its value in one column only: a C of 150.00 fills Crédito and leaves
              // Débito blank. Another TIPO leaves both blank and adds to no total.
              const QString tipo = r->text(QStringLiteral("TIPO"));
              const Decimal valor = r->decimal(QStringLiteral("VALOR"));
              Decimal cred = Decimal::fromCents(0), deb = Decimal::fromCents(0);
              if (tipo == u"C") cred = valor;
              if (tipo == u"D") deb = valor;
              // Counts printed event lines, not postings: an event with 30 postings of one TIPO
              // adds 1.
              if (tipo == u"C" || tipo == u"D") ++linhas_;
              credito_ = credito_ + cred;
              debito_ = debito_ + deb;
              const Decimal zero = Decimal::fromCents(0);
              // A value that is not above zero prints as an empty text instead of "0,00".
              c.setText(QStringLiteral("CREDITO"), cred > zero ? numfmt::formatMask(cred, kMascaraValor) : QString());
              c.setText(QStringLiteral("DEBITO"), deb > zero ? numfmt::formatMask(deb, kMascaraValor) : QString());
          }));
}

// Takes the place of the inherited summary, because 700 keeps two sums and not total_. The totals
// use the x and width of the CREDITO and DEBITO columns in kColunas700, so moving a column means
// moving its total too.
BandDef TFrm_Relatorio700::sumario() {
    BandDef s;
    s.name = QStringLiteral("SummaryBand1");
    s.height = 14;
    s.items.push_back(linha(QStringLiteral("QRShape3"), 0, 1, kLargura));
    s.items.push_back(rotulo(QStringLiteral("Registros"), 0, 3, 90, QStringLiteral("Total de Registros :"), true));
    s.items.push_back(rotulo(QStringLiteral("TotalCredito"), 126, 3, 30, QStringLiteral("0,00"), true, Align::Right));
    s.items.push_back(rotulo(QStringLiteral("TotalDebito"), 158, 3, 32, QStringLiteral("0,00"), true, Align::Right));
    s.items.push_back(rotulo(QStringLiteral("Servidores"), 0, 8, 90, QStringLiteral("Servidores :"), true));
    s.beforePrint = [this](BandContext& c) {
        // Without rows the figures keep the captions above, and the employee count is left out as
        // well.
        if (dados_.empty()) return;   // the layout's captions
        c.setText(QStringLiteral("Registros"), QStringLiteral("Total de Registros  : ") + seis(linhas_));
        c.setText(QStringLiteral("TotalCredito"), numfmt::formatMask(credito_, kMascaraValor));
        c.setText(QStringLiteral("TotalDebito"), numfmt::formatMask(debito_, kMascaraValor));
        c.setText(QStringLiteral("Servidores"), QStringLiteral("Total de Servidores : ") + seis(servidores_));
    };
    return s;
}

// ------------------------------------------------------------------ 701

TFrm_Relatorio701::TFrm_Relatorio701(const report::Context& contexto)
    : RelatorioConsignados(QStringLiteral("TFrm_Relatorio701"), contexto) {
    mascaras_.insert(QStringLiteral("N_VALOR"), kMascaraValor);
}

// Lists inactive employees too and selects SITUACAO so that their lines can be marked. The test on
// F.CONSIGNADO drops a posting whose event is not registered, despite the left join. parametros is
// bound whole: for this report ParametrosRelatorio puts in only MES and ANO, the two names used
// here.
void TFrm_Relatorio701::abreDados(db::Connection& conn, const relatorios::Parametros& parametros) {
    dados_ = report::ReportQuery(
        conn,
        QStringLiteral("SELECT A.IDSERVIDOR, A.MES, A.ANO, A.I_PRAZO, A.I_PRAZOT, A.N_VALOR, B.SITUACAO, C.SERVIDOR,"
                       " C.CPF, E.CARGO FROM FINANCEIRO A"
                       " LEFT JOIN MENSAL B ON A.IDSERVIDOR = B.IDSERVIDOR AND A.MES = B.MES AND A.ANO = B.ANO"
                       " LEFT JOIN SERVIDORES C ON A.IDSERVIDOR = C.IDSERVIDOR"
                       " LEFT JOIN LOCACOES D ON B.IDLOCACAO = D.IDLOCACAO LEFT JOIN CARGOS E ON B.IDCARGO = E.IDCARGO"
                       " LEFT JOIN EVENTOS F ON A.IDEVENTO = F.IDEVENTO"
                       " WHERE A.N_VALOR > 0 AND A.MES = :MES AND A.ANO = :ANO AND F.CONSIGNADO = 'S'"
                       " ORDER BY C.SERVIDOR, A.IDSERVIDOR, A.IDEVENTO"),
        parametros);
}

std::vector<Item> TFrm_Relatorio701::titulosColunas() const { return titulos(kColunas701); }

void TFrm_Relatorio701::corpoDados(report::Engine& e) {
    e.run(dados_, detalheComTotal(campos(kColunas701), true));
}

// ------------------------------------------------------------------ 702

TFrm_Relatorio702::TFrm_Relatorio702(const report::Context& contexto)
    : RelatorioConsignados(QStringLiteral("TFrm_Relatorio702"), contexto) {
    // This table keeps its numbers as I_ columns, and the masks of zeros put the leading zeros
    // back: staff number 77 is meant to print as 00000077.
    mascaras_.insert(QStringLiteral("I_IDSERVIDOR"), QStringLiteral("00000000"));
    mascaras_.insert(QStringLiteral("I_MES"), QStringLiteral("00"));
    mascaras_.insert(QStringLiteral("I_IDEVENTO"), QStringLiteral("000"));
    mascaras_.insert(QStringLiteral("N_VALOR"), kMascaraValor);
    mascaras_.insert(QStringLiteral("I_PRAZO"), QStringLiteral("000"));
    mascaras_.insert(QStringLiteral("I_PRAZO_TOTAL"), QStringLiteral("000"));
}

// I_MES and I_ANO are compared as integers, hence the casts. SERVIDORES is joined from the left,
// so a row whose staff number is not registered is still listed, without a name.
void TFrm_Relatorio702::abreDados(db::Connection& conn, const relatorios::Parametros& parametros) {
    dados_ = report::ReportQuery(
        conn,
        QStringLiteral("SELECT A.I_IDSERVIDOR, A.I_MES, A.I_ANO, A.I_IDEVENTO, A.N_VALOR, A.I_PRAZO, A.I_PRAZO_TOTAL,"
                       " A.CPF, B.SERVIDOR, D.CARGO FROM RUBRI_CONSIGNADOS A"
                       " LEFT JOIN SERVIDORES B ON A.I_IDSERVIDOR = B.IDSERVIDOR"
                       " LEFT JOIN MENSAL C ON A.I_IDSERVIDOR = C.IDSERVIDOR AND A.I_MES = C.MES AND A.I_ANO = C.ANO"
                       " LEFT JOIN CARGOS D ON C.IDCARGO = D.IDCARGO"
                       " WHERE A.I_MES = CAST(:MES AS INTEGER) AND A.I_ANO = CAST(:ANO AS INTEGER)"
                       " ORDER BY B.SERVIDOR, A.I_IDSERVIDOR, A.I_IDEVENTO"),
        parametros);
}

std::vector<Item> TFrm_Relatorio702::titulosColunas() const { return titulos(kColunas702); }

void TFrm_Relatorio702::corpoDados(report::Engine& e) {
    // The 702 query returns no SITUACAO, so marking must stay off; with it on, lines would be
    // judged by a field that is not there.
    e.run(dados_, detalheComTotal(campos(kColunas702), false));
}

// ------------------------------------------------------------------ opening

relatorios::Parametros ParametrosRelatorio(RelatorioImportacao qual, Modelo modelo, const QString& mes,
                                           const QString& ano, const Bases& bases) {
    relatorios::Parametros p{{QStringLiteral("MES"), mes}, {QStringLiteral("ANO"), ano}};
    // The 702 query compares integers, so "03" is passed as "3". Text that is not a number becomes
    // "0".
    if (qual == RelatorioImportacao::NaoImportados) {
        p[QStringLiteral("MES")] = QString::number(mes.toInt());
        p[QStringLiteral("ANO")] = QString::number(ano.toInt());
    }
    // Only 700 names the bounds added below, in its count of employees. The other two bind the
    // whole set, so for them it must hold just MES and ANO.
    if (qual != RelatorioImportacao::Sintetico) return p;
    // Event codes have three digits, so a bound of 7 is written "007".
    const auto tres = [](int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); };
    // A lender with base 200 gets INICIO "200" and FIM "210", both inclusive, which takes in its
    // events 201 to 210. For Modelo::Simples all six ranges collapse to the one event
    // kEventoSimples, so the statement in 700 keeps its shape for both models.
    for (int i = 0; i < 6; ++i) {
        const bool simples = modelo == Modelo::Simples;
        const int base = bases.base[static_cast<size_t>(i)];
        p[QStringLiteral("INICIO0%1").arg(i + 1)] = simples ? kEventoSimples : tres(base);
        p[QStringLiteral("FIM0%1").arg(i + 1)] = simples ? kEventoSimples : tres(base + 10);
    }
    return p;
}

report::Document GeraRelatorioImportacao(db::Connection& conn, const report::Context& contexto,
                                         RelatorioImportacao qual, const relatorios::Parametros& parametros,
                                         const QString& sistema, int& totalPaginas) {
    std::unique_ptr<RelatorioConsignados> r;
    QString titulo;
    switch (qual) {
    case RelatorioImportacao::Sintetico:
        r = std::make_unique<TFrm_Relatorio700>(contexto);
        titulo = QStringLiteral("Resumo da Importação - Sintético       ");
        break;
    case RelatorioImportacao::Analitico:
        r = std::make_unique<TFrm_Relatorio701>(contexto);
        titulo = QStringLiteral("Resumo da Importação - Analítico       ");
        break;
    case RelatorioImportacao::NaoImportados:
        r = std::make_unique<TFrm_Relatorio702>(contexto);
        titulo = QStringLiteral("Consignados não importados - Analítico       ");
        break;
    }
    // Loads the rows once; both calls of prepara below print from the same dados_.
    r->abreDados(conn, parametros);
    r->EMPRESA = contexto.NomeOrgao;
    r->SISTEMA = sistema;
    r->Titulo = titulo;
    // The printed period comes from contexto, while the rows follow parametros, so the caller must
    // give both the same month and year.
    r->Periodo = QStringLiteral("Exercício : ") + contexto.MesFolha + u'/' + contexto.AnoFolha;
    // The first prepara only serves to count pages, with the caller's old total in the header; the
    // second prints the real one. A report of three pages opened with 0 would show 1/0 in the
    // first pass and 1/3 in the second. The count also goes back to the caller through
    // totalPaginas.
    r->TotalPaginas = totalPaginas;
    totalPaginas = static_cast<int>(r->prepara().pages.size());
    r->TotalPaginas = totalPaginas;
    return r->prepara();
}

}  // namespace consignados
