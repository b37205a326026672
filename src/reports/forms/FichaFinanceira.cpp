/*
 * Builds an employee's yearly financial record in two layouts: a line per event with thirteen
 * month columns, or a line per payroll with salary, contribution and tax columns. The public
 * functions at the end pass a request to gera, which opens the data, sets the header texts and
 * calls prepara. Each form's abreDados loads its rows, reinicia clears the counters and totals,
 * and corpo defines the bands. The detail band's callback both fills a line and adds it to the
 * totals, so the subtotal and summary are right only after the rows they cover have been printed.
 */
#include "reports/forms/FichaFinanceira.h"

#include "payroll/Figuras.h"
#include "platform/text/NumberFormat.h"

namespace relatorios {

using report::Align;
using report::BandContext;
using report::BandDef;
using report::Item;

namespace {

constexpr double kLargura = 277;
const QString kTitulo = QStringLiteral("F I C H A   F I N A N C E I R A");

// The mask may hold a caption as well as the digit places, so that caption and count come back as
// one text.
QString contagem(int n, QStringView mascara) { return numfmt::formatMask(Decimal::fromInt(n), mascara); }

// The month columns of the record, and the period code each one sums.
const char* const kMeses[13] = {"JANEIRO", "FEVEREIRO", "MARCO", "ABRIL",    "MAIO",     "JUNHO", "JULHO",
                                "AGOSTO",  "SETEMBRO",  "OUTUBRO", "NOVEMBRO", "DEZEMBRO", "DECIMO"};
// Entry 0 titles the event column, so month i takes entry i + 1. The accent in the last title is
// why these go through fromUtf8; kMeses is plain ASCII and doubles as column names.
const char* const kTitulosMeses[14] = {"Evento", "JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                       "JUL",    "AGO", "SET", "OUT", "NOV", "DEZ", "Décimo"};
constexpr double kEvento = 68;                          // width of the event column
// The thirteen columns share what the event column leaves: (277 - 68) / 13 is about 16.08, so the
// last one starts near 260.92 and ends at 277.
constexpr double kValor = (kLargura - kEvento) / 13;    // each amount column

double xValor(int i) { return kEvento + i * kValor; }

// Advances n by fourteen through the reference, so that a second band can be titled without
// repeating a label name.
void tituloMeses(std::vector<Item>& itens, double y, int& n) {
    itens.push_back(rotulo(QStringLiteral("QRLabel%1").arg(n++), 0, y, kEvento, QString::fromUtf8(kTitulosMeses[0]), true,
                           Align::Center));
    for (int i = 0; i < 13; ++i)
        itens.push_back(rotulo(QStringLiteral("QRLabel%1").arg(n++), xValor(i), y, kValor,
                               QString::fromUtf8(kTitulosMeses[i + 1]), true, Align::Center));
}

// A line of thirteen amounts named prefix1 .. prefix13 after a label.
void linhaValores(std::vector<Item>& itens, const QString& rotuloNome, const QString& prefixo, double y) {
    // The texts start empty; a band's beforePrint fills them through escreveValores, which must be
    // given the same prefix.
    itens.push_back(rotulo(rotuloNome, 0, y, kEvento, {}, true));
    for (int i = 0; i < 13; ++i)
        itens.push_back(rotulo(prefixo + QString::number(i + 1), xValor(i), y, kValor, {}, true, Align::Right));
}

// Element i goes to the item numbered i + 1, so v[0] fills "c1" for the prefix "c". N allows
// thirteen months in one form and ten columns in the other.
template <size_t N>
void escreveValores(BandContext& c, const QString& prefixo, const std::array<Decimal, N>& v) {
    for (size_t i = 0; i < N; ++i) c.setText(prefixo + QString::number(i + 1), TextoValor(v[i]));
}

}  // namespace

// Makes room for the employee line: Servidor goes in at 16.5, Exercicio moves down to 20.5 and the
// band height becomes 25.5 to hold both. Servidor is read here, so it has to be set before the
// header is built.
void FichaFinanceira::completaCabecalho(BandDef& cabecalho) const {
    for (Item& i : cabecalho.items)
        if (i.name == QLatin1String("Exercicio")) i.rect.moveTop(20.5);
    cabecalho.items.push_back(rotulo(QStringLiteral("Servidor"), 32, 16.5, 180, Servidor, false, Align::Left, 8, 4));
    cabecalho.height = 25.5;
}

// ---------------------------------------------------------------------------
// 65: by event and month

TFrm_Relatorio65::TFrm_Relatorio65(const report::Context& contexto)
    : FichaFinanceira(QStringLiteral("TFrm_Relatorio65"), contexto) {}

// Merges two results into dados_: the first decides which event lines exist and in what order, the
// second gives their monthly amounts. They stay separate because a line requires a positive value,
// while a month's sum takes values of either sign. The employee block and the dependant counts are
// loaded afterwards.
void TFrm_Relatorio65::abreDados(db::Connection& conn, const Parametros& parametros) {
    const Parametros p{{QStringLiteral("IDSERVIDOR"), parametros.value(QStringLiteral("IDSERVIDOR"))},
                       {QStringLiteral("MES"), parametros.value(QStringLiteral("MES"))},
                       {QStringLiteral("ANO"), parametros.value(QStringLiteral("ANO"))}};
    // One line per event and type with a positive value in a payroll of the year from the start month on.
    const report::Rows linhas = report::ReportQuery(
        conn,
        QStringLiteral("SELECT A.IDSERVIDOR, A.IDEVENTO, A.TIPO, A.ANO, B.EVENTO FROM FINANCEIRO A"
                       " LEFT JOIN EVENTOS B ON A.IDEVENTO = B.IDEVENTO"
                       " WHERE A.N_VALOR > 0 AND A.IDSERVIDOR = :IDSERVIDOR AND A.ANO = :ANO AND A.MES >= :MES"
                       " GROUP BY A.IDSERVIDOR, A.IDEVENTO, A.TIPO, A.ANO, B.EVENTO ORDER BY A.TIPO, A.IDEVENTO"),
        p);
    // A month's amount: all of the event's values in a payroll that is registered
    // and in which the employee was active, whatever their type or sign.
    const report::Rows somas = report::ReportQuery(
        conn,
        QStringLiteral("SELECT X.IDEVENTO, X.MES, SUM(X.N_VALOR) AS VALOR FROM FINANCEIRO X"
                       " JOIN MENSAL Y ON X.IDSERVIDOR = Y.IDSERVIDOR AND X.MES = Y.MES AND X.ANO = Y.ANO"
                       " JOIN PARAMETROS XX ON X.MES = XX.MES AND X.ANO = XX.ANO"
                       " WHERE Y.SITUACAO = 'ATIVO' AND X.IDSERVIDOR = :IDSERVIDOR AND X.ANO = :ANO AND X.MES >= :MES"
                       " GROUP BY X.IDEVENTO, X.MES"),
        p);
    QHash<QString, Valores> porEvento;
    for (const report::Row& s : somas) {
        bool ok = false;
        const int mes = s.text(QStringLiteral("MES")).toInt(&ok);
        // Month "03" goes to slot 2 and "13" to slot 12, the DECIMO column. A code that is not a
        // number from 1 to 13 is dropped, as it would index outside the array.
        if (!ok || mes < 1 || mes > 13) continue;
        porEvento[s.text(QStringLiteral("IDEVENTO"))][size_t(mes - 1)] += s.decimal(QStringLiteral("VALOR"));
    }
    // Values are appended by position, so each row must follow this order: the query's own columns
    // first, then the thirteen of kMeses. corpo reads them back by name.
    QStringList colunas = linhas.columns();
    for (const char* m : kMeses) colunas << QLatin1String(m);
    dados_ = report::Rows(colunas);
    for (const report::Row& l : linhas) {
        std::vector<db::Value> v;
        v.reserve(size_t(colunas.size()));
        for (const QString& c : linhas.columns()) v.emplace_back(l.value(c));
        // Looked up by event code alone, as the sums carry no type. An event without a sum, for
        // instance when its payroll is not in PARAMETROS, gets thirteen zeros and keeps its line.
        const Valores meses = porEvento.value(l.text(QStringLiteral("IDEVENTO")));
        for (const Decimal& d : meses) v.emplace_back(d.rescaled(2));
        dados_.append(std::move(v));
    }

    // The employee block shows the situation in MESATUAL, not in the start month. No row comes
    // back when MENSAL has no entry for that month, while the left joins keep the row when a post,
    // workplace or cost centre is not found.
    informacoes_ = report::ReportQuery(
        conn,
        QStringLiteral(
            "SELECT B.SITUACAO, B.IDCARGO, B.IDLOCACAO, B.IDCENTRO, C.SERVIDOR, C.ENDERECO, C.BAIRRO, C.NUMERO,"
            " C.D_ADMISSAO, C.D_NASCIMENTO, C.RG, C.RGORGAO, C.D_RG, C.RGUF, C.CPF, C.PISPASEP, C.D_PISPASEP, C.SEXO,"
            " C.NATURALIDADE, C.IDVINCULO, E.CARGO, F.VINCULO, G.LOCACAO, G.IDSECRETARIA, H.SECRETARIA, I.CENTRO"
            " FROM MENSAL B LEFT JOIN SERVIDORES C ON B.IDSERVIDOR = C.IDSERVIDOR"
            " LEFT JOIN CARGOS E ON B.IDCARGO = E.IDCARGO LEFT JOIN VINCULO F ON C.IDVINCULO = F.IDVINCULO"
            " LEFT JOIN LOCACOES G ON B.IDLOCACAO = G.IDLOCACAO"
            " LEFT JOIN SECRETARIAS H ON G.IDSECRETARIA = H.IDSECRETARIA"
            " LEFT JOIN CENTROS I ON B.IDCENTRO = I.IDCENTRO"
            " WHERE B.IDSERVIDOR = :IDSERVIDOR AND B.ANO = :ANO AND B.MES = :MESATUAL"),
        {{QStringLiteral("IDSERVIDOR"), p.value(QStringLiteral("IDSERVIDOR"))},
         {QStringLiteral("ANO"), p.value(QStringLiteral("ANO"))},
         {QStringLiteral("MESATUAL"), parametros.value(QStringLiteral("MESATUAL"))}});

    // Dependants still counting on the first day of the start month; a date
    // that is not one (the month unchecked) leaves only the permanent ones.
    const report::Rows dependentes = report::ReportQuery(
        conn, QStringLiteral("SELECT A.PERMANENTE, A.D_INSS, A.D_IRRF FROM DEPENDENTES A WHERE A.IDSERVIDOR = :IDSERVIDOR"),
        {{QStringLiteral("IDSERVIDOR"), p.value(QStringLiteral("IDSERVIDOR"))}});
    // MES "03" and ANO "2024" give 1 March 2024. MES "13" gives an invalid date, as the calendar
    // has no such month.
    const QDate referencia = QDate::fromString(QStringLiteral("01/") + p.value(QStringLiteral("MES")) + QLatin1Char('/') +
                                                   p.value(QStringLiteral("ANO")),
                                               QStringLiteral("dd/MM/yyyy"));
    dependentesSF_ = dependentesIRRF_ = 0;
    // A permanent dependant enters both counts. The others are judged by two separate dates, so
    // one may still count for IRRF and no longer for S.F.; a date equal to the reference counts,
    // an invalid one does not.
    for (const report::Row& d : dependentes) {
        if (d.text(QStringLiteral("PERMANENTE")) == QLatin1String("S")) {
            ++dependentesSF_;
            ++dependentesIRRF_;
            continue;
        }
        if (!referencia.isValid()) continue;
        const QDate inss = d.date(QStringLiteral("D_INSS")), irrf = d.date(QStringLiteral("D_IRRF"));
        if (inss.isValid() && inss >= referencia) ++dependentesSF_;
        if (irrf.isValid() && irrf >= referencia) ++dependentesIRRF_;
    }
}

// Clears what printing accumulates and leaves what abreDados loaded, dependant counts included, so
// that a new run over the same data starts from zero.
void TFrm_Relatorio65::reinicia() {
    ZebradoRelatorio = true;
    descontosMostrados_ = false;
    eventos_ = proventos_ = descontos_ = 0;
    geral_ = totalProventos_ = totalDescontos_ = liquido_ = Valores{};
}

// Defines the bands first and prints the rows in its own loop at the end, because two bands must
// come between earnings and deductions. That relies on abreDados ordering the rows by TIPO, which
// puts "C" before "D".
void TFrm_Relatorio65::corpo(report::Engine& e) {
    // The employee block, the earnings heading and the month titles head every page.
    BandDef ch;
    ch.name = QStringLiteral("ColumnHeaderBand1");
    ch.background = cor(contexto().CorCabecalho);
    struct Par {
        const char* rotulo;
        std::vector<std::pair<const char*, double>> campos;   // name and width
    };
    // The field names are columns of informacoes_, except IDSERVIDOR, TDepSF and TDepIRRF, which
    // beforePrint sets one by one. The widths in a block add up to 66, as 20 + 16 + 6 + 24 for the
    // RG; with the 25 kept for the caption that makes 91, within the 92.33 of a block.
    const Par blocos[6][3] = {
        {{"Servidor ..........:", {{"IDSERVIDOR", 13}, {"SERVIDOR", 53}}},
         {"Situação .........:", {{"SITUACAO", 66}}},
         {"Cargo .............:", {{"IDCARGO", 8}, {"CARGO", 58}}}},
        {{"Endereço ........:", {{"ENDERECO", 52}, {"NUMERO", 14}}},
         {"Bairro .............:", {{"BAIRRO", 66}}},
         {"Sexo ..............:", {{"SEXO", 66}}}},
        {{"Lotação ..........:", {{"IDLOCACAO", 8}, {"LOCACAO", 58}}},
         {"Secretaria .......:", {{"IDSECRETARIA", 8}, {"SECRETARIA", 58}}},
         {"Admissão ........:", {{"D_ADMISSAO", 66}}}},
        {{"Naturalidade ....:", {{"NATURALIDADE", 66}}},
         {"Nascimento .....:", {{"D_NASCIMENTO", 66}}},
         {"CPF ...............:", {{"CPF", 66}}}},
        {{"RG ................:", {{"RG", 20}, {"RGORGAO", 16}, {"RGUF", 6}, {"D_RG", 24}}},
         {"PIS/PASEP ......:", {{"PISPASEP", 30}, {"D_PISPASEP", 36}}},
         {"Depend. S.F ....:", {{"TDepSF", 66}}}},
        {{"Depend. IRRF ..:", {{"TDepIRRF", 66}}},
         {"Vínculo ...........:", {{"IDVINCULO", 5}, {"VINCULO", 61}}},
         {"C.Custo .........:", {{"IDCENTRO", 8}, {"CENTRO", 58}}}},
    };
    int n = 1;
    const double larguraBloco = kLargura / 3;
    for (int l = 0; l < 6; ++l) {
        const double y = 1 + l * 3.6;
        for (int b = 0; b < 3; ++b) {
            const double x0 = b * larguraBloco;
            ch.items.push_back(rotulo(QStringLiteral("QRLabel%1").arg(n++), x0, y, 24, QString::fromUtf8(blocos[l][b].rotulo), true));
            double x = x0 + 25;
            for (const auto& [campoNome, w] : blocos[l][b].campos) {
                ch.items.push_back(campo(QLatin1String(campoNome), x, y, w - 1));
                x += w;
            }
        }
    }
    ch.items.push_back(linha(QStringLiteral("QRShape1"), 0, 23, kLargura));
    ch.items.push_back(rotulo(QStringLiteral("QRLabel%1").arg(n++), 0, 23.8, kLargura,
                              QStringLiteral("P  R  O  V  E  N  T  O  S"), true, Align::Center));
    ch.items.push_back(linha(QStringLiteral("QRShape2"), 0, 27.8, kLargura));
    tituloMeses(ch.items, 28.4, n);
    ch.items.push_back(linha(QStringLiteral("QRShape3"), 0, 32.4, kLargura));
    ch.height = 33;
    ch.beforePrint = [this](BandContext& c) {
        // The block belongs to the records: without a line there is no employee to show.
        const report::Row* info = dados_.empty() || informacoes_.empty() ? nullptr : &informacoes_[0];
        // Items named QRLabel are captions and keep their text, so a data item must not take a
        // name that starts that way.
        for (Item& i : c.items()) {
            if (i.kind != Item::Kind::Text || i.name.startsWith(QLatin1String("QRLabel"))) continue;
            if (info && info->has(i.name)) i.text = info->text(i.name);
        }
        // The information query does not return IDSERVIDOR, so it is taken from the first event
        // line.
        c.setText(QStringLiteral("IDSERVIDOR"), dados_.empty() ? QString() : dados_[0].text(QStringLiteral("IDSERVIDOR")));
        const bool comLinhas = !dados_.empty();
        c.setText(QStringLiteral("TDepSF"), contagem(comLinhas ? dependentesSF_ : 0, u"00"));
        c.setText(QStringLiteral("TDepIRRF"), contagem(comLinhas ? dependentesIRRF_ : 0, u"00"));
    };
    e.setColumnHeader(std::move(ch));

    BandDef det;
    det.name = QStringLiteral("DetailBand1");
    det.height = 4;
    det.items.push_back(rotulo(QStringLiteral("L_Evento"), 0, 0.3, kEvento, QStringLiteral("Evento")));
    for (int i = 0; i < 13; ++i)
        det.items.push_back(rotulo(QStringLiteral("c%1").arg(i + 1), xValor(i), 0.3, kValor, {}, true, Align::Right));
    // Feeds the totals while filling the line, so a row printed twice would count twice. When
    // there is no current row the line shows zeros and no counter moves.
    det.beforePrint = [this](BandContext& c) {
        c.setBackground(cor(ZebradoRelatorio ? contexto().CorLinha1 : contexto().CorLinha2));
        ZebradoRelatorio = !ZebradoRelatorio;
        Valores v{};
        if (const report::Row* r = c.row()) {
            c.setText(QStringLiteral("L_Evento"), r->text(QStringLiteral("IDEVENTO")) + QStringLiteral(" - ") +
                                                      r->text(QStringLiteral("EVENTO")));
            ++eventos_;
            for (size_t i = 0; i < 13; ++i) v[i] = r->decimal(QLatin1String(kMeses[i]));
            const QString tipo = r->text(QStringLiteral("TIPO"));
            // C adds to the net and D subtracts from it; another type enters just the general
            // count and total. With a C of 1000.00 and a D of 200.00 in January, geral_[0] ends at
            // 1200.00 and liquido_[0] at 800.00.
            if (tipo == QLatin1String("C")) {
                ++proventos_;
                for (size_t i = 0; i < 13; ++i) {
                    totalProventos_[i] += v[i];
                    liquido_[i] += v[i];
                }
            } else if (tipo == QLatin1String("D")) {
                ++descontos_;
                for (size_t i = 0; i < 13; ++i) {
                    totalDescontos_[i] += v[i];
                    liquido_[i] -= v[i];
                }
            }
        }
        for (size_t i = 0; i < 13; ++i) geral_[i] += v[i];
        escreveValores(c, QStringLiteral("c"), v);
    };

    BandDef subtotal;
    subtotal.name = QStringLiteral("QRChildBand1");
    subtotal.height = 5.5;
    subtotal.items.push_back(linha(QStringLiteral("QRShape4"), 0, 0.3, kLargura));
    linhaValores(subtotal.items, QStringLiteral("RegistrosP"), QStringLiteral("p"), 1);
    subtotal.items.push_back(linha(QStringLiteral("QRShape5"), 0, 5, kLargura));
    // The totals are read when the band prints, not when it is defined; by then the rows of type C
    // have passed, because they sort ahead of the first D.
    subtotal.beforePrint = [this](BandContext& c) {
        c.setText(QStringLiteral("RegistrosP"), contagem(proventos_, u"Eventos dos Proventos : ###,###,000"));
        escreveValores(c, QStringLiteral("p"), totalProventos_);
    };

    BandDef titulo;
    titulo.name = QStringLiteral("QRChildBand2");
    titulo.height = 9.5;
    titulo.background = cor(QStringLiteral("clSilver"));
    titulo.items.push_back(linha(QStringLiteral("QRShape6"), 0, 0.3, kLargura));
    // Numbering carries on from the column header, which used 1 to 33: eighteen captions, the
    // earnings heading and fourteen titles. This heading is therefore QRLabel34, and the month
    // titles below it run from 35 to 48.
    titulo.items.push_back(rotulo(QStringLiteral("QRLabel%1").arg(n++), 0, 1, kLargura, QStringLiteral("D E S C O N T O S"),
                                  true, Align::Center));
    titulo.items.push_back(linha(QStringLiteral("QRShape7"), 0, 4.8, kLargura));
    tituloMeses(titulo.items, 5.3, n);
    titulo.items.push_back(linha(QStringLiteral("QRShape8"), 0, 9.2, kLargura));

    BandDef resumo;
    resumo.name = QStringLiteral("SummaryBand1");
    resumo.height = 13.5;
    resumo.items.push_back(linha(QStringLiteral("QRShape9"), 0, 0.3, kLargura));
    linhaValores(resumo.items, QStringLiteral("RegistrosD"), QStringLiteral("d"), 1);
    linhaValores(resumo.items, QStringLiteral("Registros"), QStringLiteral("t"), 5);
    linhaValores(resumo.items, QStringLiteral("RegistrosL"), QStringLiteral("l"), 9);
    resumo.items.push_back(linha(QStringLiteral("QRShape10"), 0, 13.2, kLargura));
    // Three lines with the prefixes d, t and l show deductions, general total and net, each read
    // from the totals as they stand once the rows are printed.
    resumo.beforePrint = [this](BandContext& c) {
        c.setText(QStringLiteral("RegistrosD"), contagem(descontos_, u"Eventos dos Descontos : ###,###,000"));
        c.setText(QStringLiteral("Registros"), contagem(eventos_, u"Total Geral dos Eventos : ###,###,000"));
        // The net line counts every event, as the general line does.
        c.setText(QStringLiteral("RegistrosL"), contagem(eventos_, u"Total Líquido dos Eventos : ###,###,000"));
        escreveValores(c, QStringLiteral("d"), totalDescontos_);
        escreveValores(c, QStringLiteral("t"), geral_);
        escreveValores(c, QStringLiteral("l"), liquido_);
    };
    e.setSummary(std::move(resumo));

    // The loop below would do nothing without rows, so the empty set is handed to the engine
    // instead.
    if (dados_.empty()) {
        e.run(dados_, det);
        return;
    }
    // The earnings subtotal and the deductions heading go before the first
    // deduction, also when no earning precedes it; the first deduction then
    // starts the stripes again.
    for (const report::Row& r : dados_) {
        // The flag lets both bands through once, ahead of the first D; without a D neither prints.
        // They must precede e.detail, which already adds the deduction to the totals.
        if (!descontosMostrados_ && r.text(QStringLiteral("TIPO")) == QLatin1String("D")) {
            e.band(subtotal, &r);
            e.band(titulo, &r);
            descontosMostrados_ = true;
            ZebradoRelatorio = true;
        }
        e.detail(det, &r);
    }
}

// ---------------------------------------------------------------------------
// 62: by payroll

TFrm_Relatorio62::TFrm_Relatorio62(const report::Context& contexto)
    : FichaFinanceira(QStringLiteral("TFrm_Relatorio62"), contexto) {}

// Loads one master row per payroll and, separately, the events that corpo matches to it. MENSAL
// has to keep the alias A, since CondicaoPago is given that alias for its condition. The event
// query does not repeat the paid and active conditions: events of a payroll without a master row
// are simply not looked up.
void TFrm_Relatorio62::abreDados(db::Connection& conn, const Parametros& parametros) {
    const Parametros p{{QStringLiteral("IDSERVIDOR"), parametros.value(QStringLiteral("IDSERVIDOR"))},
                       {QStringLiteral("MES"), parametros.value(QStringLiteral("MES"))},
                       {QStringLiteral("ANO"), parametros.value(QStringLiteral("ANO"))}};
    // Payrolls that share a reference month keep the order of their codes.
    dados_ = report::ReportQuery(
        conn,
        QStringLiteral("SELECT A.IDSERVIDOR, A.MES, A.ANO, A.N_BRUTO, A.N_LIQUIDO, A.N_FALTAS, B.MES_SEFIP, B.ANO_SEFIP,"
                       " B.DESCRICAO FROM MENSAL A LEFT JOIN PARAMETROS B ON A.MES = B.MES AND A.ANO = B.ANO"
                       " WHERE ") +
            folha::CondicaoPago(QStringLiteral("A")) +
            QStringLiteral(" AND A.IDSERVIDOR = :IDSERVIDOR AND A.ANO = :ANO AND A.MES >= :MES"
                           " AND A.SITUACAO = 'ATIVO' ORDER BY B.MES_SEFIP, A.MES"),
        p);
    // An event without a positive value is left out, so its N_BASE does not reach the base columns
    // either.
    const report::Rows todos = report::ReportQuery(
        conn,
        QStringLiteral("SELECT A.IDSERVIDOR, A.MES, A.ANO, A.IDEVENTO, A.TIPO, A.N_VALOR, A.N_BASE FROM FINANCEIRO A"
                       " WHERE A.N_VALOR > 0 AND A.IDSERVIDOR = :IDSERVIDOR AND A.ANO = :ANO AND A.MES >= :MES"
                       " ORDER BY A.MES, A.IDEVENTO"),
        p);
    // These three columns tie events to their payroll, so both queries must go on selecting them
    // under the same names.
    eventos_ = report::Detail(todos, {QStringLiteral("IDSERVIDOR"), QStringLiteral("MES"), QStringLiteral("ANO")});
}

void TFrm_Relatorio62::reinicia() {
    ZebradoRelatorio = true;
    folhas_ = 0;
    totais_ = {};
}

void TFrm_Relatorio62::corpo(report::Engine& e) {
    constexpr double kFolha = 47;
    // Ten equal columns of (277 - 47) / 10 = 23: the first starts at 47 and the last at 47 + 9 *
    // 23 = 254, ending at 277.
    constexpr double kCol = (kLargura - kFolha) / 10;
    struct TituloColuna {
        const char* acima;
        const char* abaixo;
    };
    // The order is tied to the array f in the detail callback: title i heads f[i - 1], printed in
    // the item "c" plus i. A new column has to change both, along with the sizes and loop limits.
    const TituloColuna titulos[11] = {{"", "Folha"},
                                {"", "Salário Base"},
                                {"", "Salário Bruto"},
                                {"", "Salário Líquido"},
                                {"Base de Cálculo", "I N S S"},
                                {"Valor", "I N S S"},
                                {"Base de Cálculo", "R P P S"},
                                {"Valor", "R P P S"},
                                {"Base de Cálculo", "I R R F"},
                                {"Valor", "I R R F"},
                                {"", "Faltas"}};
    auto x = [](int coluna) { return coluna == 0 ? 0.0 : kFolha + (coluna - 1) * kCol; };
    auto w = [](int coluna) { return coluna == 0 ? kFolha : kCol; };

    BandDef ch;
    ch.name = QStringLiteral("ColumnHeaderBand1");
    ch.height = 9.5;
    ch.background = cor(contexto().CorCabecalho);
    ch.items.push_back(linha(QStringLiteral("QRShape1"), 0, 0.2, kLargura));
    int n = 1;
    for (int i = 0; i < 11; ++i) {
        if (*titulos[i].acima)
            ch.items.push_back(rotulo(QStringLiteral("QRLabel%1").arg(n++), x(i), 1, w(i), QString::fromUtf8(titulos[i].acima),
                                      true, Align::Center));
        ch.items.push_back(rotulo(QStringLiteral("QRLabel%1").arg(n++), x(i), 4.8, w(i), QString::fromUtf8(titulos[i].abaixo),
                                  true, Align::Center));
    }
    ch.items.push_back(linha(QStringLiteral("QRShape2"), 0, 9.2, kLargura));
    e.setColumnHeader(std::move(ch));

    BandDef det;
    det.name = QStringLiteral("DetailBand1");
    det.height = 4;
    det.items.push_back(campo(QStringLiteral("DESCRICAO"), 0, 0.3, kFolha));
    for (int i = 1; i <= 10; ++i)
        det.items.push_back(rotulo(QStringLiteral("c%1").arg(i), x(i), 0.3, w(i) - 1, {}, true, Align::Right));
    det.beforePrint = [this](BandContext& c) {
        c.setBackground(cor(ZebradoRelatorio ? contexto().CorLinha1 : contexto().CorLinha2));
        ZebradoRelatorio = !ZebradoRelatorio;
        preencheCampos(c, {});
        // base salary, gross, net, INSS base and amount, RPPS base and amount, IRRF base and amount, absences
        std::array<Decimal, 10> f{};
        if (const report::Row* r = c.row()) {
            ++folhas_;
            // Codes that share a column add up. With a 998 of base 3000.00 and value 330.00 and a
            // 995 of base 1000.00 and value 75.00, the INSS columns show 4000.00 and 405.00. A
            // code outside these lists changes no column.
            for (const report::Row& ev : eventos_.of(*r)) {
                const QString id = ev.text(QStringLiteral("IDEVENTO"));
                const Decimal v = ev.decimal(QStringLiteral("N_VALOR")), base = ev.decimal(QStringLiteral("N_BASE"));
                if (QStringList{"001", "100", "101", "102", "103", "200"}.contains(id)) f[0] += v;
                if (id == QLatin1String("995") || id == QLatin1String("998")) {
                    f[3] += base;
                    f[4] += v;
                }
                if (id == QLatin1String("994") || id == QLatin1String("997")) {
                    f[5] += base;
                    f[6] += v;
                }
                if (id == QLatin1String("996") || id == QLatin1String("999")) {
                    f[7] += base;
                    f[8] += v;
                }
            }
            // Gross, net and absences are taken from the payroll row as stored, not added up from
            // its events.
            f[1] = r->decimal(QStringLiteral("N_BRUTO"));
            f[2] = r->decimal(QStringLiteral("N_LIQUIDO"));
            f[9] = r->decimal(QStringLiteral("N_FALTAS"));
        }
        for (size_t i = 0; i < f.size(); ++i) totais_[i] += f[i];
        escreveValores(c, QStringLiteral("c"), f);
    };

    BandDef resumo;
    resumo.name = QStringLiteral("SummaryBand1");
    resumo.height = 6;
    resumo.items.push_back(linha(QStringLiteral("QRShape3"), 0, 0.3, kLargura));
    resumo.items.push_back(rotulo(QStringLiteral("Registros"), 0, 1.2, kFolha, {}, true));
    for (int i = 1; i <= 10; ++i)
        resumo.items.push_back(rotulo(QStringLiteral("t%1").arg(i), x(i), 1.2, w(i) - 1, {}, true, Align::Right));
    resumo.items.push_back(linha(QStringLiteral("QRShape4"), 0, 5.6, kLargura));
    resumo.beforePrint = [this](BandContext& c) {
        c.setText(QStringLiteral("Registros"), contagem(folhas_, u"Total de Folhas : ###,###,000"));
        escreveValores(c, QStringLiteral("t"), totais_);
    };
    e.setSummary(std::move(resumo));
    // No extra band falls between payrolls here, so the engine can walk the rows itself.
    e.run(dados_, det);
}

// ---------------------------------------------------------------------------

namespace {
// Both forms share these steps, so R needs the members of FichaFinanceira used here. The header
// texts are set before prepara, which produces the document. The form is a local whose band
// callbacks hold its address, so they must not be called after this function returns. MESATUAL is
// passed to both forms, though the payroll form does not read it.
template <class R>
report::Document gera(db::Connection& conn, const report::Context& contexto, const PedidoFicha& pedido) {
    R r(contexto);
    r.abreOrgao(conn);
    r.abreDados(conn, {{QStringLiteral("IDSERVIDOR"), pedido.IDSERVIDOR},
                       {QStringLiteral("MES"), pedido.MES},
                       {QStringLiteral("ANO"), pedido.ANO},
                       {QStringLiteral("MESATUAL"), pedido.MESATUAL}});
    r.Estado = contexto.EstadoRelatorio;
    r.EMPRESA = contexto.NomeOrgao;
    r.Titulo = kTitulo;
    r.Servidor = QStringLiteral("Servidor : ") + pedido.IDSERVIDOR + QStringLiteral(" - ") + pedido.SERVIDOR;
    r.Exercicio = QStringLiteral("Exercício : ") + pedido.ANO;
    return r.prepara();
}
}  // namespace

// B is the layout by event and month.
report::Document GeraFichaFinanceiraB(db::Connection& conn, const report::Context& contexto, const PedidoFicha& pedido) {
    return gera<TFrm_Relatorio65>(conn, contexto, pedido);
}

// A is the layout by payroll.
report::Document GeraFichaFinanceiraA(db::Connection& conn, const report::Context& contexto, const PedidoFicha& pedido) {
    return gera<TFrm_Relatorio62>(conn, contexto, pedido);
}

}  // namespace relatorios
