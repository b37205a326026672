/*
 * Prints the amounts of one month summed by event and type, and closes with the credits, the
 * debits and their difference. GeraResumoGeral builds the form, has the data opened, sets the
 * labels and calls prepara. abreDados fills two members, the grouped lines and the head count,
 * with queries picked by forma_. corpo then describes the bands and runs the engine over the
 * lines; the detail handler adds up as it prints, and the summary handler shows those sums. The
 * totals therefore depend on reinicia having cleared them before the run.
 */
#include "reports/forms/ResumoGeral.h"

#include "platform/text/NumberFormat.h"
#include "reports/selection/FiltroRelatorio.h"

namespace relatorios {

using report::Align;
using report::BandContext;
using report::BandDef;
using report::Font;
using report::Item;

namespace {

// Width of the rules, in the units of the column positions; the last column ends there, 242 + 35 =
// 277.
constexpr double kLargura = 277;

}  // namespace

TFrm_Relatorio38::TFrm_Relatorio38(FormaResumo forma, const report::Context& contexto)
    : TFrm_Relatorio38(NomeResumo(forma), forma, contexto) {}

// The name and the layout are separate so that a derived form can carry its own name and still
// take this header and font. forma_ also picks the query, so a derived form with other data has to
// override abreDados and fill dados_ and servidores_.
TFrm_Relatorio38::TFrm_Relatorio38(const QString& nome, FormaResumo forma, const report::Context& contexto)
    : Relatorio(nome, contexto), forma_(forma) {
    cabecalho_ = Cabecalho::Rodape;
    comSelecionado_ = forma == FormaResumo::Periodo;
}

void TFrm_Relatorio38::abreDados(db::Connection& conn, const Parametros& parametros) {
    // MENSAL is joined on employee, month and year, so an amount meets only the row of its own
    // period. Joined on the employee alone, it would be summed once for each month on file.
    QString dados = QStringLiteral(
        "SELECT A.MES, A.ANO, A.IDEVENTO, COUNT(A.IDEVENTO) AS QUANTIDADE, SUM(A.N_VALOR) AS VALOR, A.TIPO, C.EVENTO"
        " FROM FINANCEIRO A LEFT JOIN MENSAL B ON A.IDSERVIDOR = B.IDSERVIDOR AND A.MES = B.MES AND A.ANO = B.ANO"
        " LEFT JOIN EVENTOS C ON A.IDEVENTO = C.IDEVENTO");
    // The employees are counted apart because the other query works on amounts: an employee with
    // three events would count three times there. No amount is tested here, so one without a
    // positive amount still counts.
    QString servidores = QStringLiteral("SELECT COUNT(A.IDSERVIDOR) AS QUANTIDADE FROM MENSAL A");
    switch (forma_) {
    case FormaResumo::Periodo:
        dados += QStringLiteral(" LEFT JOIN SERVIDORES D ON A.IDSERVIDOR = D.IDSERVIDOR"
                                " WHERE A.N_VALOR > 0 AND A.MES = :MES AND A.ANO = :ANO AND ") +
                 selecao::BlocoFiltro(selecao::Partida::Financeiro, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("D")});
        servidores += QStringLiteral(" LEFT JOIN SERVIDORES B ON A.IDSERVIDOR = B.IDSERVIDOR"
                                     " WHERE A.MES = :MES AND A.ANO = :ANO AND ") +
                      selecao::BlocoFiltro(selecao::Partida::Mensal, {{}, QStringLiteral("A"), QStringLiteral("B")});
        break;
    case FormaResumo::FaixaCentros:
    case FormaResumo::FaixaLocacoes: {
        // The column is one of two fixed names put into the text, while the bounds stay bound
        // parameters. Both ends are included, so UM = DOIS = 5 selects just 5. The test on
        // B.SITUACAO also drops amounts with no MENSAL row, which the left join alone would keep.
        const QString col = forma_ == FormaResumo::FaixaCentros ? QStringLiteral("IDCENTRO") : QStringLiteral("IDLOCACAO");
        dados += QStringLiteral(" WHERE A.N_VALOR > 0 AND A.MES = :MES AND A.ANO = :ANO AND B.SITUACAO = 'ATIVO'"
                                " AND B.%1 >= :UM AND B.%1 <= :DOIS")
                     .arg(col);
        servidores += QStringLiteral(" WHERE A.SITUACAO = 'ATIVO' AND A.MES = :MES AND A.ANO = :ANO"
                                     " AND A.%1 >= :UM AND A.%1 <= :DOIS")
                          .arg(col);
        break;
    }
    case FormaResumo::Servidor:
        dados += QStringLiteral(" WHERE A.N_VALOR > 0 AND A.MES = :MES AND A.ANO = :ANO AND B.SITUACAO = 'ATIVO'"
                                " AND A.IDSERVIDOR = :SERVI");
        servidores += QStringLiteral(" WHERE A.SITUACAO = 'ATIVO' AND A.MES = :MES AND A.ANO = :ANO AND A.IDSERVIDOR = :SERVI");
        break;
    }
    // The type after the code keeps the two lines of one event in a fixed order.
    dados += QStringLiteral(" GROUP BY A.MES, A.ANO, A.IDEVENTO, A.TIPO, C.EVENTO ORDER BY A.IDEVENTO, A.TIPO");
    const report::Rows s = report::ReportQuery(conn, servidores, parametros);
    servidores_ = s.empty() ? 0 : s[0].integer(QStringLiteral("QUANTIDADE"));
    dados_ = report::ReportQuery(conn, dados, parametros);
}

// servidores_ and dados_ stay as they are, since they belong to the opened data and not to the
// run.
void TFrm_Relatorio38::reinicia() {
    zebrado_ = true;
    linhas_ = 0;
    creditos_ = debitos_ = Decimal();
}

void TFrm_Relatorio38::corpo(report::Engine& e) {
    const Align E = Align::Left, C = Align::Center, D = Align::Right;
    struct Coluna {
        const char* titulo;
        const char* campo;
        double x, w;
        Align a;
    };
    // campo becomes the item's name in the detail band. The last four, TR and T1 to T3, are not
    // query columns; the detail handler deals with them itself.
    const Coluna colunas[] = {
        {"Código", "IDEVENTO", 0, 18, C},  {"Eventos", "EVENTO", 20, 110, E}, {"Tipo", "TIPO", 132, 12, C},
        {"Quant.", "TR", 146, 20, C},      {"Crédito", "T1", 168, 35, D},      {"Débito", "T2", 205, 35, D},
        {"Líquido", "T3", 242, 35, D},
    };

    BandDef cab;
    cab.name = QStringLiteral("ColumnHeaderBand1");
    cab.height = 6;
    cab.items.push_back(linha(QStringLiteral("QRShape1"), 0, 0.2, kLargura));
    int n = 1;
    for (const Coluna& c : colunas)
        cab.items.push_back(rotulo(QStringLiteral("QRLabel%1").arg(n++), c.x, 1.2, c.w, QString::fromUtf8(c.titulo), true, c.a));
    cab.items.push_back(linha(QStringLiteral("QRShape2"), 0, 5.8, kLargura));
    e.setColumnHeader(cab, true);

    BandDef det;
    det.name = QStringLiteral("DetailBand1");
    det.height = 4.5;
    for (const Coluna& c : colunas) {
        // QByteArray makes this compare the characters; two const char* would be compared by
        // address.
        const bool negrito = QByteArray(c.campo) != "IDEVENTO" && QByteArray(c.campo) != "EVENTO";
        det.items.push_back(rotulo(QLatin1String(c.campo), c.x, 0.5, c.w, {}, negrito, c.a));
    }
    det.beforePrint = [this](BandContext& c) {
        c.setBackground(cor(zebrado_ ? contexto().CorLinha1 : contexto().CorLinha2));
        zebrado_ = !zebrado_;
        preencheCampos(c, {});
        Decimal credito, debito;
        const QString tipo = c.text(QStringLiteral("TIPO"));
        const Decimal v = c.row() ? c.row()->decimal(QStringLiteral("VALOR")) : Decimal();
        // VALOR is one sum and TIPO decides its column: a D line of 200.50 leaves T1 blank, prints
        // in T2 and adds to debitos_. A line of another type prints with both blank and enters
        // neither the totals nor linhas_.
        if (tipo == QLatin1String("C")) {
            credito = v;
            ++linhas_;
        } else if (tipo == QLatin1String("D")) {
            debito = v;
            ++linhas_;
        }
        creditos_ += credito;
        debitos_ += debito;
        const qint64 quantidade = c.row() ? c.row()->integer(QStringLiteral("QUANTIDADE")) : 0;
        c.setText(QStringLiteral("TR"), numfmt::formatMask(Decimal::fromInt(quantidade), u"###,###,##0"));
        c.setText(QStringLiteral("T1"), credito > Decimal() ? TextoValor(credito) : QString());
        c.setText(QStringLiteral("T2"), debito > Decimal() ? TextoValor(debito) : QString());
        // A line has no net of its own; the column gets a value only from TT3 in the summary.
        c.setEnabled(QStringLiteral("T3"), false);
    };

    BandDef sum;
    sum.name = QStringLiteral("SummaryBand1");
    sum.height = 11;
    Font courier;
    // Both captions in the summary are padded to 22 characters, so in a fixed-width font their
    // colons and numbers line up.
    courier.family = forma_ == FormaResumo::Periodo ? QStringLiteral("Courier New") : QStringLiteral("Arial");
    courier.size = 8;
    courier.bold = true;
    sum.items.push_back(linha(QStringLiteral("QRShape3"), 0, 0.5, kLargura));
    sum.items.push_back(Item::label(QStringLiteral("Registros"), QRectF(0, 1.5, 120, 4), {}, courier));
    sum.items.push_back(rotulo(QStringLiteral("TT1"), 168, 1.5, 35, {}, true, D));
    sum.items.push_back(rotulo(QStringLiteral("TT2"), 205, 1.5, 35, {}, true, D));
    sum.items.push_back(rotulo(QStringLiteral("TT3"), 242, 1.5, 35, {}, true, D));
    sum.items.push_back(Item::label(QStringLiteral("Servidores"), QRectF(0, 6, 120, 4), {}, courier));
    sum.beforePrint = [this](BandContext& c) {
        c.setText(QStringLiteral("Registros"), QStringLiteral("Total de Registros  : ") + TextoContagem(linhas_));
        c.setText(QStringLiteral("Servidores"), QStringLiteral("Total de Servidores : ") + TextoContagem(servidores_));
        c.setText(QStringLiteral("TT1"), TextoValor(creditos_));
        c.setText(QStringLiteral("TT2"), TextoValor(debitos_));
        c.setText(QStringLiteral("TT3"), TextoValor(creditos_ - debitos_));
        c.endPage();
    };
    e.setSummary(sum);
    e.run(dados_, det);
}

QString NomeResumo(FormaResumo f) {
    switch (f) {
    case FormaResumo::Periodo: return QStringLiteral("TFrm_Relatorio38");
    case FormaResumo::FaixaCentros: return QStringLiteral("TFrm_Relatorio39");
    case FormaResumo::FaixaLocacoes: return QStringLiteral("TFrm_Relatorio40");
    case FormaResumo::Servidor: return QStringLiteral("TFrm_Relatorio68");
    }
    return {};
}

std::optional<FormaResumo> FormaResumoDe(const QString& nome) {
    // A new form must be added to this list too, or its name will not be found. The comparison is
    // case-sensitive.
    for (FormaResumo f : {FormaResumo::Periodo, FormaResumo::FaixaCentros, FormaResumo::FaixaLocacoes, FormaResumo::Servidor})
        if (NomeResumo(f) == nome) return f;
    return std::nullopt;
}

report::Document GeraResumoGeral(db::Connection& conn, const report::Context& contexto, FormaResumo forma,
                                 const Parametros& parametros, const QString& titulo, const QString& selecionado) {
    TFrm_Relatorio38 r(forma, contexto);
    AbreNaFolha(r, conn, contexto, parametros);
    r.Titulo = titulo;
    r.Selecionado = selecionado;
    return r.prepara();
}

}  // namespace relatorios
