/*
 * Builds the bulletin in two stages: abreDados reads and orders the employees and loads the
 * postings, then corpo lays out the bands and runs the engine over both. An employee's band comes
 * first, then his postings between a heading and a footer; the postings add to the totals, and the
 * footer prints and clears them. The print callbacks share members (atual_, the sums, contagem_),
 * so the order of the bands matters and reinicia must clear them before another run. The form
 * decides the filter, sort key, paper and grouping, which have to agree.
 */
#include "reports/forms/Boletim.h"

#include <algorithm>

#include "platform/report/Colors.h"
#include "platform/text/NumberFormat.h"
#include "reports/selection/FiltroRelatorio.h"

namespace relatorios {

using report::Align;
using report::BandContext;
using report::BandDef;
using report::Item;

namespace {
}  // namespace

TFrm_Relatorio21::TFrm_Relatorio21(FormaBoletim forma, const report::Context& contexto)
    : Relatorio(NomeBoletim(forma), contexto), forma_(forma) {
    cabecalho_ = Cabecalho::Nenhum;
}

report::PageSetup TFrm_Relatorio21::pagina() const {
    report::PageSetup s;
    // Landscape goes with the 277 mm line width corpo uses for this form; the range forms are laid
    // out 190 mm wide. Change both places together.
    if (forma_ == FormaBoletim::Periodo) s.orientation = report::Orientation::Landscape;
    return s;
}

void TFrm_Relatorio21::abreDados(db::Connection& conn, const Parametros& parametros) {
    mes_ = parametros.value(QStringLiteral("MES"));
    // Month and year sit in the join to MENSAL, not in the WHERE, so the join alone keeps an
    // employee without a row for the period, with null situation, post and location. The text ends
    // in an open WHERE: each case of the switch below must add a condition.
    QString sql = QStringLiteral(
        "SELECT A.IDSERVIDOR AS COD_FUNCIONARIO, A.IDSERVIDOR, A.D_ADMISSAO AS DT_ADMISSAO, A.D_NASCIMENTO AS DT_NASCIMENTO,"
        " A.SERVIDOR AS NOME, A.CPF, A.RG, A.PISPASEP AS PIS_PASEP, B.SITUACAO, B.IDLOCACAO AS COD_LOCACAO,"
        " B.IDCARGO AS COD_CARGO, B.IDFUNCAO AS COD_FUNCAO, B.IDCENTRO, C.LOCACAO, D.CARGO, E.FUNCAO, F.VINCULO AS REGIME"
        " FROM SERVIDORES A LEFT JOIN MENSAL B ON A.IDSERVIDOR = B.IDSERVIDOR AND B.MES = :MES AND B.ANO = :ANO"
        " LEFT JOIN LOCACOES C ON B.IDLOCACAO = C.IDLOCACAO LEFT JOIN CARGOS D ON B.IDCARGO = D.IDCARGO"
        " LEFT JOIN FUNCOES E ON B.IDFUNCAO = E.IDFUNCAO LEFT JOIN VINCULO F ON A.IDVINCULO = F.IDVINCULO WHERE ");
    // Reads the postings of the whole period, not just those of the selected employees; rubricas_
    // picks them out by COD_FUNCIONARIO, so both queries need that alias. Ordering by TIPO puts C
    // rows ahead of D rows within an employee.
    QString rub = QStringLiteral(
        "SELECT A.IDSERVIDOR AS COD_FUNCIONARIO, A.IDEVENTO AS COD_RUBRICA, A.AUTOMATICA AS TIPO_AUTOMATICO,"
        " A.REFERENCIA AS NIVEL, A.N_VALOR AS VLR, A.I_PRAZO AS PRAZO, A.I_PRAZOT AS PRAZO_TOTAL, A.TIPO AS TIPO_RUBRICA,"
        " B.EVENTO AS RUBRICA FROM FINANCEIRO A LEFT JOIN EVENTOS B ON A.IDEVENTO = B.IDEVENTO"
        " WHERE A.N_VALOR > 0 AND A.MES = :MES AND A.ANO = :ANO ORDER BY A.IDSERVIDOR, A.TIPO, A.IDEVENTO");
    switch (forma_) {
    case FormaBoletim::Periodo:
        // B and A are the query's aliases for MENSAL and SERVIDORES, so renaming them there means
        // changing them here.
        sql += selecao::BlocoFiltro(selecao::Partida::Servidores, {{}, QStringLiteral("B"), QStringLiteral("A")});
        break;
    case FormaBoletim::FaixaCentros:
        // In both range forms the test on SITUACAO also drops employees with no MENSAL row, since
        // a null never equals 'ATIVO'. Both ends of the range are included.
        sql += QStringLiteral("B.SITUACAO = 'ATIVO' AND B.IDCENTRO >= :UM AND B.IDCENTRO <= :DOIS");
        break;
    case FormaBoletim::FaixaLocacoes:
        sql += QStringLiteral("B.SITUACAO = 'ATIVO' AND C.IDLOCACAO >= :UM AND C.IDLOCACAO <= :DOIS");
        break;
    }
    const report::Rows lidos = report::ReportQuery(conn, sql, parametros);
    std::vector<int> ordem(size_t(lidos.size()));
    for (int i = 0; i < lidos.size(); ++i) ordem[size_t(i)] = i;
    // corpo groups on this same column through the same CodigoComparado. If sort and group key
    // differed, one centre or location could come up in several separate groups. The filtered form
    // ignores the value.
    const QString grupo = forma_ == FormaBoletim::FaixaCentros ? QStringLiteral("IDCENTRO") : QStringLiteral("COD_LOCACAO");
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
        auto chave = [&](const report::Row& r) {
            // Both returns must yield the same tuple type, because the lambda's return type is
            // deduced. The employee code settles ties between equal names or groups; it compares
            // as text, so "10" comes before "9".
            if (forma_ == FormaBoletim::Periodo)
                return std::make_tuple(r.text(QStringLiteral("NOME")), r.text(QStringLiteral("COD_FUNCIONARIO")));
            return std::make_tuple(CodigoComparado(r, grupo), r.text(QStringLiteral("COD_FUNCIONARIO")));
        };
        return chave(lidos[a]) < chave(lidos[b]);
    });
    servidores_ = report::Rows(lidos.columns());
    for (int i : ordem) servidores_.append(lidos[i]);
    rubricas_ = report::Detail(report::ReportQuery(conn, rub, parametros), {QStringLiteral("COD_FUNCIONARIO")});
}

void TFrm_Relatorio21::reinicia() {
    contagem_ = 0;
    // Clears only the run state; servidores_ and rubricas_ stay, so the same data can be printed
    // again without a new query.
    proventos_ = descontos_ = proventosG_ = descontosG_ = Decimal();
    atual_ = nullptr;
}

void TFrm_Relatorio21::corpo(report::Engine& e) {
    const bool retrato = forma_ != FormaBoletim::Periodo;
    // 277 is landscape A4 (297 mm) less 10 mm each side, and 190 the same for portrait (210 mm).
    // Items placed from W move with the paper; those with fixed positions do not.
    const double W = retrato ? 190 : 277;
    const Align D = Align::Right, C = Align::Center;
    const QColor prata = report::colorByName(QStringLiteral("clSilver"));

    BandDef det;
    det.name = QStringLiteral("DetailBand1");
    det.height = forma_ == FormaBoletim::FaixaCentros ? 23 : 19;
    det.items = {linha(QStringLiteral("QRShape1"), 0, 0.3, W),
                 rotulo(QStringLiteral("QRLabel1"), 0, 1, 18, QStringLiteral("Matricula : "), true),
                 campo(QStringLiteral("COD_FUNCIONARIO"), 18, 1, 20),
                 rotulo(QStringLiteral("QRLabel2"), 40, 1, 8, QStringLiteral("CPF : "), true),
                 campo(QStringLiteral("CPF"), 48, 1, 25),
                 rotulo(QStringLiteral("QRLabel3"), 75, 1, 8, QStringLiteral("RG :"), true),
                 campo(QStringLiteral("RG"), 83, 1, 25),
                 rotulo(QStringLiteral("QRLabel4"), 110, 1, 18, QStringLiteral("PIS/PASEP :"), true),
                 campo(QStringLiteral("PIS_PASEP"), 128, 1, 25),
                 rotulo(QStringLiteral("Folha"), W - 35, 1, 35, {}, true, C),
                 rotulo(QStringLiteral("QRLabel5"), 0, 5.5, 18, QStringLiteral("Servidor  :"), true),
                 campo(QStringLiteral("NOME"), 18, 5.5, 90),
                 rotulo(QStringLiteral("QRLabel6"), 110, 5.5, 12, QStringLiteral("Cargo :"), true),
                 campo(QStringLiteral("CARGO"), 122, 5.5, 35),
                 rotulo(QStringLiteral("QRLabel7"), 158, 5.5, 4, QStringLiteral("- "), true),
                 campo(QStringLiteral("FUNCAO"), 162, 5.5, 28),
                 rotulo(QStringLiteral("QRLabel8"), 0, 10, 18, QStringLiteral("Locação  : "), true),
                 campo(QStringLiteral("COD_LOCACAO"), 18, 10, 10),
                 campo(QStringLiteral("LOCACAO"), 29, 10, 60),
                 rotulo(QStringLiteral("QRLabel9"), 90, 10, 18, QStringLiteral("Admissão :"), true),
                 campo(QStringLiteral("DT_ADMISSAO"), 108, 10, 20),
                 rotulo(QStringLiteral("QRLabel10"), 130, 10, 14, QStringLiteral("Regime :"), true),
                 campo(QStringLiteral("REGIME"), 144, 10, 46),
                 rotulo(QStringLiteral("QRLabel11"), 0, 14.5, 18, QStringLiteral("Situação :"), true),
                 campo(QStringLiteral("SITUACAO"), 18, 14.5, 40),
                 rotulo(QStringLiteral("QRLabel12"), 90, 14.5, 20, QStringLiteral("Dt.Situação :"), true)};
    // Shades Folha by its position: counting the rule as 0, it is item 9. An item inserted or
    // removed ahead of it moves the shading to a neighbour unless this index follows.
    det.items[9].background = prata;
    if (forma_ == FormaBoletim::FaixaCentros) {
        det.items.push_back(rotulo(QStringLiteral("QRLabel13"), 0, 19, 25, QStringLiteral("Centro de Custo :"), true));
        det.items.push_back(campo(QStringLiteral("IDCENTRO"), 25, 19, 20));
    }
    det.beforePrint = [this](BandContext& c) {
        preencheCampos(c, {});
        c.setText(QStringLiteral("Folha"), Folha);
        // The footer needs the birth date, which is on the employee's row and not on a posting's,
        // so the row is remembered here, before the postings print.
        atual_ = c.row();
        // With no employees the count stays 0 even if the engine prints this band once, empty.
        if (!servidores_.empty()) ++contagem_;
    };

    BandDef cab;
    cab.name = QStringLiteral("GroupHeaderBand1");
    cab.height = 5;
    cab.items = {linha(QStringLiteral("QRShape2"), 0, 0.2, W),
                 rotulo(QStringLiteral("QRLabel14"), 0, 0.8, 15, QStringLiteral("Rubrica"), true, C),
                 rotulo(QStringLiteral("QRLabel15"), 16, 0.8, 70, QStringLiteral("Descrição"), true),
                 rotulo(QStringLiteral("QRLabel16"), 88, 0.8, 10, QStringLiteral("Aut."), true),
                 rotulo(QStringLiteral("QRLabel17"), 100, 0.8, 20, QStringLiteral("Nível"), true),
                 rotulo(QStringLiteral("QRLabel18"), 122, 0.8, 24, QStringLiteral("Prazo/Total"), true, C),
                 rotulo(QStringLiteral("QRLabel19"), W - 60, 0.8, 28, QStringLiteral("Proventos"), true, D),
                 rotulo(QStringLiteral("QRLabel20"), W - 30, 0.8, 28, QStringLiteral("Descontos"), true, D),
                 linha(QStringLiteral("QRShape3"), 0, 4.8, W)};

    BandDef sub;
    sub.name = QStringLiteral("QRSubDetail1");
    sub.height = 4;
    sub.items = {campo(QStringLiteral("COD_RUBRICA"), 0, 0.3, 15, C), campo(QStringLiteral("RUBRICA"), 16, 0.3, 70),
                 campo(QStringLiteral("TIPO_AUTOMATICO"), 88, 0.3, 10), campo(QStringLiteral("NIVEL"), 100, 0.3, 20),
                 campo(QStringLiteral("PRAZO"), 122, 0.3, 11, C), campo(QStringLiteral("PRAZO_TOTAL"), 135, 0.3, 11, C),
                 rotulo(QStringLiteral("VCredito"), W - 60, 0.3, 28, {}, true, D),
                 rotulo(QStringLiteral("VDebito"), W - 30, 0.3, 28, {}, true, D)};
    sub.beforePrint = [this](BandContext& c) {
        preencheCampos(c, {});
        // Both start at zero, and at most one is filled. A posting of 500 with type C goes to
        // VCredito, proventos_ and proventosG_; a type other than C or D still prints its line but
        // enters no total.
        Decimal credito, debito;
        if (c.row()) {
            const Decimal v = c.row()->decimal(QStringLiteral("VLR"));
            const QString tipo = c.text(QStringLiteral("TIPO_RUBRICA"));
            if (tipo == QLatin1String("C")) {
                credito = v;
                proventos_ += v;
                proventosG_ += v;
            } else if (tipo == QLatin1String("D")) {
                debito = v;
                descontos_ += v;
                descontosG_ += v;
            }
        }
        c.setText(QStringLiteral("VCredito"), TextoValor(credito));
        c.setText(QStringLiteral("VDebito"), TextoValor(debito));
    };

    BandDef rod;
    rod.name = QStringLiteral("GroupFooterBand1");
    rod.height = 10;
    rod.items = {Item::line(QStringLiteral("QRShape4"), QRectF(0, 0.3, W, 0), report::LineStyle::Double),
                 rotulo(QStringLiteral("Mensagem"), 0, 1.5, 110, {}, true),
                 rotulo(QStringLiteral("QRLabel21"), W - 115, 1.5, 53, QStringLiteral("Total Proventos/Descontos :"), true, D),
                 rotulo(QStringLiteral("TTT1"), W - 60, 1.5, 28, {}, true, D),
                 rotulo(QStringLiteral("TTT2"), W - 30, 1.5, 28, {}, true, D),
                 rotulo(QStringLiteral("QRLabel22"), W - 85, 5.5, 53, QStringLiteral("Total Líquido :"), true, D),
                 rotulo(QStringLiteral("TTT3"), W - 30, 5.5, 28, {}, true, D),
                 Item::line(QStringLiteral("QRShape5"), QRectF(0, 9.7, W, 0), report::LineStyle::Double)};
    rod.beforePrint = [this](BandContext& c) {
        // The greeting compares with the bulletin's own period, as the payslip does.
        const QDate nascimento = atual_ ? atual_->date(QStringLiteral("DT_NASCIMENTO")) : QDate();
        // Only the month is compared, not the day: a birth date of 12/05/1980 matches mes_ "05". A
        // period of 13 matches no month, nor does text that is not a number, which toInt turns
        // into 0.
        const bool aniversario = nascimento.isValid() && nascimento.month() == mes_.toInt();
        c.setText(QStringLiteral("Mensagem"), aniversario ? QStringLiteral("Mensagem : F E L I Z  A N I V E R S Á R I O !")
                                                          : QStringLiteral("Mensagem :"));
        c.setText(QStringLiteral("TTT1"), TextoValor(proventos_));
        c.setText(QStringLiteral("TTT2"), TextoValor(descontos_));
        c.setText(QStringLiteral("TTT3"), TextoValor(proventos_ - descontos_));
        // Clears the employee's totals once printed, so the next one starts at zero; the G totals
        // run on to the summary. Moved above the setText calls, this line would make them print
        // zeros.
        proventos_ = descontos_ = Decimal();
    };

    BandDef sum;
    sum.name = QStringLiteral("SummaryBand1");
    sum.height = 20;
    Item barra = rotulo(QStringLiteral("QRLabel23"), 0, 1, W, QStringLiteral("T O T A L   G E R A L"), true, C, 9, 4.5);
    barra.background = prata;
    Item fecho = rotulo(QStringLiteral("QRLabel26"), 0, 15, W, QStringLiteral("................................."), true, C);
    fecho.background = prata;
    sum.items = {barra,
                 rotulo(QStringLiteral("Servidores"), 0, 6.5, 60, {}, true),
                 rotulo(QStringLiteral("QRLabel24"), W - 115, 6.5, 53, QStringLiteral("Total Proventos/Descontos :"), true, D),
                 rotulo(QStringLiteral("TTT1G"), W - 60, 6.5, 28, {}, true, D),
                 rotulo(QStringLiteral("TTT2G"), W - 30, 6.5, 28, {}, true, D),
                 rotulo(QStringLiteral("QRLabel25"), W - 85, 10.5, 53, QStringLiteral("Total Líquido :"), true, D),
                 rotulo(QStringLiteral("TTT3G"), W - 30, 10.5, 28, {}, true, D),
                 fecho};
    sum.beforePrint = [this](BandContext& c) {
        c.setText(QStringLiteral("Servidores"), numfmt::formatMask(Decimal::fromInt(contagem_), u"Servidores : 00000"));
        c.setText(QStringLiteral("TTT1G"), TextoValor(proventosG_));
        c.setText(QStringLiteral("TTT2G"), TextoValor(descontosG_));
        c.setText(QStringLiteral("TTT3G"), TextoValor(proventosG_ - descontosG_));
        if (forma_ == FormaBoletim::Periodo) c.endPage();
    };
    e.setSummary(sum);

    BandDef pf;
    pf.name = QStringLiteral("PageFooterBand1");
    pf.height = 6;
    pf.items.push_back(rotulo(QStringLiteral("QRSysData1"), W - 60, 1, 60, {}, false, D, 8, 4));
    pf.beforePrint = [](BandContext& c) { c.setText(QStringLiteral("QRSysData1"), QStringLiteral("Pág.  ") + QString::number(c.pageNumber())); };
    e.setPageFooter(pf);

    std::vector<report::Engine::Group> grupos;
    if (forma_ != FormaBoletim::Periodo) {
        const QString chave = forma_ == FormaBoletim::FaixaCentros ? QStringLiteral("IDCENTRO") : QStringLiteral("COD_LOCACAO");
        // chave is captured by value because the lambda outlives this block: grupos is used by run
        // further down, when a reference to the local would dangle.
        grupos.push_back({[chave](const report::Row& r) { return CodigoComparado(r, chave); }, nullptr, true});
    }
    // For each employee the callback looks up his postings and prints them between cab and rod. It
    // borrows these local bands by reference, so they must live until run returns.
    e.run(servidores_, det,
          [&](const report::Row* r) { e.subDetail(&cab, sub, &rod, rubricas_.of(r)); }, grupos);
}

QString NomeBoletim(FormaBoletim f) {
    switch (f) {
    case FormaBoletim::Periodo: return QStringLiteral("TFrm_Relatorio21");
    case FormaBoletim::FaixaCentros: return QStringLiteral("TFrm_Relatorio24");
    case FormaBoletim::FaixaLocacoes: return QStringLiteral("TFrm_Relatorio29");
    }
    return {};
}

std::optional<FormaBoletim> FormaBoletimDe(const QString& nome) {
    // Inverts NomeBoletim by trying each form; a new form must be added to this list too, or its
    // name gives nullopt. The comparison is exact, including case.
    for (FormaBoletim f : {FormaBoletim::Periodo, FormaBoletim::FaixaCentros, FormaBoletim::FaixaLocacoes})
        if (NomeBoletim(f) == nome) return f;
    return std::nullopt;
}

report::Document GeraBoletim(db::Connection& conn, const report::Context& contexto, FormaBoletim forma,
                             const Parametros& parametros) {
    TFrm_Relatorio21 r(forma, contexto);
    r.abreDados(conn, parametros);
    // Must be filled before prepara, since the employee band copies it while printing; MES 05 and
    // ANO 2024 give "Folha : 05/2024".
    r.Folha = QStringLiteral("Folha : ") + parametros.value(QStringLiteral("MES")) + QLatin1Char('/') +
              parametros.value(QStringLiteral("ANO"));
    return r.prepara();
}

}  // namespace relatorios
