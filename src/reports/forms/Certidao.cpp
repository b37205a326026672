/*
 * Makes a length-of-service certificate for one employee. abreDados takes the reference date from
 * the payroll period, splits the time since admission into calendar years and loads the absences
 * by year; it throws when the period or the admission date gives no usable span. corpo then prints
 * the employee's data, one line per year and a summary. The year lines add to the totals as they
 * print, so the summary is right only after them. The net total is written in figures and words,
 * and broken down into years of 365 days and months of 30.
 */
#include "reports/forms/Certidao.h"

#include <QImage>

#include "core/uGlobalRotinas.h"
#include "platform/text/NumberFormat.h"
#include "reports/forms/Guias.h"
#include "reports/forms/NumeroPorExtenso.h"
#include "rules/Periodos.h"

namespace relatorios {

using report::Align;
using report::BandContext;
using report::BandDef;
using report::Font;
using report::Item;

namespace {

constexpr double kLargura = 190;   // A4 portrait less 10 mm each side
// The captions, year lines and totals all place their cells at i * kColuna, about 27.14 mm apart,
// so the columns line up from band to band.
constexpr int kColunas = 7;
constexpr double kColuna = kLargura / kColunas;

// The heights that decide where the pages break: with the page header and the
// column header, the employee band leaves room for two year lines and the
// summary, or for fourteen year lines.
constexpr double kCabecalho = 29.3;
// The headers and the employee band take 29.3 + 26.0 + 152.1 = 207.4 mm. Two year lines and the
// summary bring that to 273.1, where a third line would reach 277.95; fourteen lines alone reach
// 275.3 and a fifteenth 280.15. The limit is the 277 mm of A4 less 10 mm at top and bottom, so
// changing a height can move the page breaks.
constexpr double kTituloColunas = 26.0;
constexpr double kServidor = 152.1;
constexpr double kLinhaAno = 4.85;
constexpr double kResumo = 56.0;

QString dias(qint64 n) { return numfmt::formatMask(Decimal::fromInt(n), u"###,###,##0"); }
QString curto(qint64 n) { return numfmt::formatMask(Decimal::fromInt(n), u"###,##0"); }

// The absences as the sum reads, without grouping or trailing zeros ("3", "1,5").
QString textoFaltas(const Decimal& d) {
    QString s = d.toString();
    // Zeros are cut only behind a decimal point: 10 keeps its zero, 1.50 becomes 1.5, and 3.00
    // loses the zeros and then the point.
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

// The whole days of an absence sum: a part of a day takes no day off.
qint64 inteiro(const Decimal& d) {
    // The value is units divided by ten to the scale: 1.75 is 175 with scale 2 and gives 175 / 100
    // = 1. Integer division drops the fraction and never rounds up.
    qint64 escala = 1;
    for (int i = 0; i < d.scale(); ++i) escala *= 10;
    return d.units() / escala;
}

Item texto(const QString& nome, double x, double y, double w, const QString& t, double tamanho, bool negrito,
           Align a = Align::Left, double h = 0) {
    // With h left at 0 the height follows the font size: 10 points give 10 * 0.45 + 0.5 = 5 mm.
    Font f;
    f.size = tamanho;
    f.bold = negrito;
    return Item::label(nome, QRectF(x, y, w, h > 0 ? h : tamanho * 0.45 + 0.5), t, f, a);
}

}  // namespace

// The admission day is not counted but the reference day is, so the lines add up to
// admissao.daysTo(referencia). From 10/03/2022 to 30/06/2024 they are 296, 365 and 182 days, 843
// in all. An invalid date or an admission after the reference gives an empty list; equal dates
// give one line of 0 days.
std::vector<AnoCertidao> AnosCertidao(const QDate& admissao, const QDate& referencia) {
    std::vector<AnoCertidao> v;
    if (!admissao.isValid() || !referencia.isValid() || admissao > referencia) return v;
    for (int ano = admissao.year(); ano <= referencia.year(); ++ano) {
        AnoCertidao a;
        a.ano = ano;
        // Tested first because the admission year may also be the reference year; the count then
        // stops at the reference date instead of 31 December.
        if (ano == admissao.year())
            a.diasBrutos = int(admissao.daysTo(ano == referencia.year() ? referencia : QDate(ano, 12, 31)));
        else if (ano == referencia.year())
            a.diasBrutos = referencia.dayOfYear();
        else
            a.diasBrutos = QDate(ano, 1, 1).daysInYear();
        v.push_back(a);
    }
    return v;
}

// Uses fixed lengths, not the calendar: 843 days are 2 years (730), and the remaining 113 are 3
// months (90) and 23 days. Zero or a negative number returns the default TempoCertidao.
TempoCertidao DecompoeDias(qint64 dias) {
    TempoCertidao t;
    if (dias <= 0) return t;
    t.anos = dias / 365;
    t.meses = (dias % 365) / 30;
    t.dias = (dias % 365) % 30;
    return t;
}

QString TextoTempoLiquido(qint64 diasLiquidos) {
    const TempoCertidao t = DecompoeDias(diasLiquidos);
    auto extenso = [](qint64 n) { return NumeroPorExtenso(Decimal::fromInt(n)); };
    return dias(diasLiquidos) + QStringLiteral("  ( ") + extenso(diasLiquidos) + QStringLiteral(" ) dias, ") +
           QStringLiteral(" Correspondendo a ") + curto(t.anos) + QStringLiteral("  (") + extenso(t.anos) +
           QStringLiteral(") ano(s), ") + curto(t.meses) + QStringLiteral("  (") + extenso(t.meses) +
           QStringLiteral(") mes(es) e ") + curto(t.dias) + QStringLiteral("  (") + extenso(t.dias) +
           QStringLiteral(") dia(s).");
}

QString MensagemAdmissaoCertidao() {
    return QStringLiteral("Atenção, servidor sem data de admissão válida para a certidão!");
}

TFrm_Relatorio34::TFrm_Relatorio34(const report::Context& contexto)
    : Relatorio(QStringLiteral("TFrm_Relatorio34"), contexto) {
    cabecalho_ = Cabecalho::Nenhum;
}

report::PageSetup TFrm_Relatorio34::pagina() const {
    report::PageSetup s;
    s.orientation = report::Orientation::Portrait;
    return s;
}

void TFrm_Relatorio34::abreDados(db::Connection& conn, const Parametros& parametros) {
    const QString mes = parametros.value(QStringLiteral("MES"));
    const QString ano = parametros.value(QStringLiteral("ANO"));
    // When PeriodoAcimaDoMensal holds, the reference date comes from the database; otherwise it is
    // the last day of the month. A missing record or an invalid month end throws here, before the
    // organisation and the employee are read.
    if (regras::PeriodoAcimaDoMensal(mes)) {
        const std::optional<regras::CompetenciaSefip> sefip = regras::LeCompetenciaSefip(conn, mes, ano);
        if (!sefip) throw ErroCompetenciaSefip(regras::MensagemCompetenciaSefip(mes, ano));
        referencia_ = sefip->data;
    } else {
        referencia_ = regras::UltimoDiaDoMes(mes, ano);
        if (!referencia_.isValid()) throw ErroCompetenciaSefip(regras::MensagemCompetenciaSefip(mes, ano));
    }

    orgao_ = report::ReportQuery(
        conn, QStringLiteral("SELECT FIRST 1 A.IDORGAO, A.ORGAO, A.B_LOGO, A.ASSINA1, A.FUNCAO1, A.REGISTRO1 FROM ORGAO A"));
    // Dropped first, so that a second load without a logo does not keep the old one.
    logo_.reset();
    if (!orgao_.empty() && !orgao_[0].isNull(QStringLiteral("B_LOGO")))
        logo_ = orgao_[0].bytes(QStringLiteral("B_LOGO"));

    // The left joins keep the employee when a reference is absent. Post and location come from
    // MENSAL for the period asked for; without a row there they stay empty and the certificate is
    // still made.
    servidor_ = report::ReportQuery(
        conn,
        QStringLiteral(
            "SELECT A.IDSERVIDOR, A.SERVIDOR, A.D_ADMISSAO, A.D_NASCIMENTO, A.PAI, A.MAE, A.CPF, A.PISPASEP,"
            " A.CARTEIRA_PROFISSIONAL, A.CARTEIRA_UF, CAST(:MES AS VARCHAR(2)) AS MES, CAST(:ANO AS VARCHAR(4)) AS ANO,"
            " B.BANCO, C.VINCULO, D.ESCOLARIDADE, F.CARGO, G.LOCACAO"
            " FROM SERVIDORES A LEFT JOIN BANCOS B ON A.IDBANCO = B.IDBANCO"
            " LEFT JOIN VINCULO C ON A.IDVINCULO = C.IDVINCULO"
            " LEFT JOIN ESCOLARIDADE D ON A.IDESCOLARIDADE = D.IDESCOLARIDADE"
            " LEFT JOIN MENSAL E ON A.IDSERVIDOR = E.IDSERVIDOR AND E.MES = :MES AND E.ANO = :ANO"
            " LEFT JOIN CARGOS F ON E.IDCARGO = F.IDCARGO"
            " LEFT JOIN LOCACOES G ON E.IDLOCACAO = G.IDLOCACAO"
            " WHERE A.IDSERVIDOR = :UM"),
        {{QStringLiteral("UM"), parametros.value(QStringLiteral("UM"))}, {QStringLiteral("MES"), mes},
         {QStringLiteral("ANO"), ano}});
    // A missing employee, a missing admission date and an admission after the reference date all
    // end in the same refusal, since each leaves AnosCertidao without a line. Past this check
    // anos_ has at least one entry, which the year lines rely on.
    const QDate admissao = servidor_.empty() ? QDate() : servidor_[0].date(QStringLiteral("D_ADMISSAO"));
    anos_ = AnosCertidao(admissao, referencia_);
    if (anos_.empty()) throw RecusaCertidao(MensagemAdmissaoCertidao());

    // Every period row of a year counts, the thirteenth and later payrolls included.
    const report::Rows faltas = report::ReportQuery(
        conn,
        QStringLiteral("SELECT A.ANO, COALESCE(SUM(A.N_FALTAS), 0) AS FALTAS FROM MENSAL A"
                       " WHERE A.IDSERVIDOR = :UM GROUP BY A.ANO"),
        {{QStringLiteral("UM"), parametros.value(QStringLiteral("UM"))}});
    faltas_.clear();
    for (const report::Row& r : faltas) {
        // A year that is not a number is skipped. A year without a row is not stored either; the
        // year line reads it as zero through value().
        bool ok = false;
        const int a = r.text(QStringLiteral("ANO")).trimmed().toInt(&ok);
        if (ok) faltas_[a] = r.decimal(QStringLiteral("FALTAS"));
    }
}

void TFrm_Relatorio34::reinicia() {
    // The print callbacks add to these sums, so without the reset a second generation would print
    // them doubled.
    brutos_ = faltasTotal_ = licencas_ = suspensoes_ = soma_ = liquidos_ = 0;
}

void TFrm_Relatorio34::corpo(report::Engine& e) {
    // Page header: the logo, the organisation, the department and its address.
    BandDef ph;
    ph.name = QStringLiteral("PageHeaderBand1");
    ph.height = kCabecalho;
    ph.items.push_back(Item::picture(QStringLiteral("Imagem"), QRectF(0, 1, 25, 25)));
    ph.items.push_back(texto(QStringLiteral("EMPRESA"), 28, 1, kLargura - 28, {}, 14, true, Align::Left, 7));
    ph.items.push_back(texto(QStringLiteral("QRLabel1"), 28, 9, kLargura - 28,
                             QStringLiteral("Secretaria de Administração"), 11, true, Align::Left, 5.5));
    ph.items.push_back(texto(QStringLiteral("Titulo"), 28, 16, kLargura - 28, {}, 8, false, Align::Left, 4));
    ph.items.push_back(texto(QStringLiteral("Titulo2"), 28, 20.5, kLargura - 28, {}, 8, false, Align::Left, 4));
    // EMPRESA, Titulo and Titulo2 are read at print time, so they may be set after abreDados but
    // must be there before prepara. Data that QImage cannot decode gives a null image, and the
    // picture is switched off as if there were no logo.
    ph.beforePrint = [this](BandContext& c) {
        c.setText(QStringLiteral("EMPRESA"), EMPRESA);
        c.setText(QStringLiteral("Titulo"), Titulo);
        c.setText(QStringLiteral("Titulo2"), Titulo2);
        QImage img;
        if (logo_ && !logo_->isEmpty()) img = QImage::fromData(*logo_);
        if (Item* i = c.item(QStringLiteral("Imagem"))) {
            i->image = img;
            i->enabled = !img.isNull();
        }
    };
    e.setPageHeader(std::move(ph));

    BandDef ch;
    ch.name = QStringLiteral("ColumnHeaderBand1");
    ch.height = kTituloColunas;
    ch.background = cor(contexto().CorCabecalho);
    ch.items.push_back(linha(QStringLiteral("QRShape1"), 0, 1, kLargura));
    ch.items.push_back(texto(QStringLiteral("QRLabel2"), 0, 8, kLargura, QStringLiteral("CTD - Certidão de Tempo de Serviço"),
                             18, true, Align::Center, 9));
    e.setColumnHeader(std::move(ch));

    // The employee band: numbered sections between rules.
    BandDef det;
    det.name = QStringLiteral("DetailBand1");
    det.height = kServidor;
    // Next number for a label name; the headers already use QRLabel1 and QRLabel2. The summary
    // goes on counting with it, so an inserted label renumbers the ones after it.
    int n = 3;
    // A caption: the item number, then the name in the rest of its column.
    auto legenda = [&](double x, double y, const char* numero, const char* nome, double coluna = kLargura) {
        // The number takes 16 mm and the name the rest less 1 mm: in a 60 mm column the name is 43
        // mm wide and ends 59 mm from x, clear of the next caption.
        det.items.push_back(texto(QStringLiteral("QRLabel%1").arg(n++), x, y, 16, QString::fromUtf8(numero), 10, true));
        det.items.push_back(texto(QStringLiteral("QRLabel%1").arg(n++), x + 16, y, coluna - 17, QString::fromUtf8(nome), 10, true));
    };
    // The name decides where the text comes from: it is a column of servidor_, except for Periodo,
    // Fonte and Carteira, which the band's callback writes itself.
    auto campoServidor = [&](const char* nome, double x, double y, double w) {
        det.items.push_back(texto(QLatin1String(nome), x, y, w, {}, 10, false));
    };
    int r = 1;
    auto regua = [&](double y) { det.items.push_back(linha(QStringLiteral("QRShape%1").arg(10 + r++), 0, y, kLargura)); };
    det.items.push_back(texto(QStringLiteral("QRLabel%1").arg(n++), 0, 1, kLargura, QStringLiteral("1 - Dados Funcionais"),
                              10, true, Align::Center));
    regua(7);
    legenda(0, 8, "1.1 - ", "Órgão Expedidor");
    det.items.push_back(texto(QStringLiteral("QRLabel%1").arg(n++), 16, 13, 170,
                              QStringLiteral("Secretaria de Administração - Recursos Humanos"), 10, false));
    regua(18.5);
    legenda(0, 19.5, "1.2 - ", "Nome do Servidor", 140);
    legenda(140, 19.5, "1.2.1 - ", "Matricula", 50);
    campoServidor("SERVIDOR", 16, 24.5, 122);
    campoServidor("IDSERVIDOR", 156, 24.5, 34);
    regua(30);
    legenda(0, 31, "1.3 - ", "Filiação");
    campoServidor("PAI", 16, 36, 170);
    campoServidor("MAE", 16, 41, 170);
    regua(46.5);
    // Four columns; their values start under the item numbers to have room.
    legenda(0, 47.5, "1.4 - ", "Data de Nascimento", 60);
    legenda(60, 47.5, "1.4.1 - ", "CTPS", 45);
    legenda(105, 47.5, "1.4.2 - ", "CPF", 43);
    legenda(148, 47.5, "1.4.3 - ", "PIS/PASEP", 42);
    campoServidor("D_NASCIMENTO", 16, 52.5, 43);
    campoServidor("Carteira", 60, 52.5, 44);
    campoServidor("CPF", 105, 52.5, 42);
    campoServidor("PISPASEP", 148, 52.5, 42);
    regua(58);
    legenda(0, 59, "1.5 - ", "Cargo", 95);
    legenda(95, 59, "1.5.2 - ", "Lotação", 95);
    campoServidor("CARGO", 16, 64, 78);
    campoServidor("LOCACAO", 111, 64, 79);
    regua(69.5);
    legenda(0, 70.5, "1.6 - ", "Regime de Trabalho");
    campoServidor("VINCULO", 16, 75.5, 170);
    regua(81);
    legenda(0, 82, "1.7 - ", "Período Compreendido na Certidão");
    campoServidor("Periodo", 16, 87, 170);
    regua(92.5);
    legenda(0, 93.5, "1.8 - ", "Fonte de Informação");
    campoServidor("Fonte", 16, 98.5, 170);
    regua(104);
    det.items.push_back(texto(QStringLiteral("QRLabel%1").arg(n++), 0, 105, kLargura,
                              QStringLiteral("A presente CERTIDÃO destina-se a contagem reciproca de tempo de serviço "
                                             "embasada na Lei 6226 de 14"),
                              10, true));
    det.items.push_back(texto(QStringLiteral("QRLabel%1").arg(n++), 0, 110, kLargura, QStringLiteral("de Julho de 1973."),
                              10, true));
    regua(116);
    det.items.push_back(texto(QStringLiteral("QRLabel%1").arg(n++), 0, 117, kLargura, QStringLiteral("2 - Frequência"), 10,
                              true, Align::Center));
    regua(123);
    const char* const numeros[kColunas] = {"2.1 - ", "2.2 - ", "2.3 - ", "2.4 - ", "2.5 - ", "2.6 - ", "2.7 - "};
    const char* const nomes[kColunas] = {"Ano", "Dias Bruto", "Faltas", "Licenças", "Suspensão", "Soma", "Líquido"};
    // The vertical rules run from the rule at 123 to the bottom of the band, where those of the
    // first year line carry on at the same x.
    for (int i = 0; i < kColunas; ++i) {
        det.items.push_back(texto(QStringLiteral("QRLabel%1").arg(n++), i * kColuna, 132, kColuna,
                                  QString::fromUtf8(numeros[i]), 8, true, Align::Center));
        det.items.push_back(texto(QStringLiteral("QRLabel%1").arg(n++), i * kColuna, 137, kColuna,
                                  QString::fromUtf8(nomes[i]), 8, true, Align::Center));
        if (i > 0)
            det.items.push_back(Item::line(QStringLiteral("QRShape%1").arg(30 + i), QRectF(i * kColuna, 123, 0, kServidor - 123)));
    }
    regua(kServidor - 0.2);
    det.beforePrint = [this](BandContext& c) {
        preencheCampos(c, {});
        // D_ADMISSAO has no item in this band; its text comes from the employee's row, so the
        // column must stay in the query.
        c.setText(QStringLiteral("Periodo"), QStringLiteral("De : ") + c.text(QStringLiteral("D_ADMISSAO")) +
                                                 QStringLiteral(" até : ") + referencia_.toString(QStringLiteral("dd/MM/yyyy")));
        c.setText(QStringLiteral("Fonte"), contexto().NomeOrgao + QStringLiteral(" - ") + QStringLiteral("Setor de Recursos Humanos"));
        c.setText(QStringLiteral("Carteira"), c.text(QStringLiteral("CARTEIRA_PROFISSIONAL")) + QStringLiteral(" / ") +
                                                  c.text(QStringLiteral("CARTEIRA_UF")));
    };

    // One line per year.
    BandDef ano;
    ano.name = QStringLiteral("QRSubDetail1");
    ano.height = kLinhaAno;
    for (int i = 0; i < kColunas; ++i) {
        ano.items.push_back(texto(QStringLiteral("L%1").arg(i + 1), i * kColuna, 0.4, kColuna, {}, 8, true, Align::Center, 4));
        if (i > 0) ano.items.push_back(Item::line(QStringLiteral("QRShape%1").arg(40 + i), QRectF(i * kColuna, 0, 0, kLinhaAno)));
    }
    ano.beforePrint = [this](BandContext& c) {
        // The row holds only an index into anos_. Without a row it falls back to 0, which exists
        // because abreDados refuses an empty list.
        const int i = int(c.row() ? c.row()->integer(QStringLiteral("codigo")) : 0);
        const AnoCertidao& a = anos_.at(size_t(i));
        const Decimal f = faltas_.value(a.ano);
        // Whole days are taken year by year, before adding up. With 365 gross days and 2.5 of
        // absence the line shows 2,5 but takes off 2, leaving 363.
        const qint64 faltasDias = inteiro(f);
        const qint64 liquido = a.diasBrutos - faltasDias;
        c.setText(QStringLiteral("L1"), QString::number(a.ano));
        c.setText(QStringLiteral("L2"), dias(a.diasBrutos));
        c.setText(QStringLiteral("L3"), textoFaltas(f));
        c.setText(QStringLiteral("L4"), QStringLiteral("0"));
        c.setText(QStringLiteral("L5"), QStringLiteral("0"));
        c.setText(QStringLiteral("L6"), textoFaltas(f));
        c.setText(QStringLiteral("L7"), dias(liquido));
        // The sums grow only as lines print, so each year has to pass here once, before the
        // summary. soma_ takes the same days that are subtracted, which keeps liquidos_ equal to
        // brutos_ less soma_.
        brutos_ += a.diasBrutos;
        faltasTotal_ += faltasDias;
        soma_ += faltasDias;
        liquidos_ += liquido;
    };

    BandDef resumo;
    resumo.name = QStringLiteral("SummaryBand1");
    resumo.height = kResumo;
    resumo.items.push_back(linha(QStringLiteral("QRShape50"), 0, 0.5, kLargura));
    resumo.items.push_back(texto(QStringLiteral("QRLabel%1").arg(n++), 0, 1.2, kColuna, QStringLiteral("Total"), 8, true,
                                 Align::Center, 4));
    // Starts at 1 because the word Total fills the first column; T2 to T7 sit under L2 to L7.
    for (int i = 1; i < kColunas; ++i)
        resumo.items.push_back(texto(QStringLiteral("T%1").arg(i + 1), i * kColuna, 1.2, kColuna, {}, 8, true, Align::Center, 4));
    resumo.items.push_back(linha(QStringLiteral("QRShape51"), 0, 6, kLargura));
    resumo.items.push_back(texto(QStringLiteral("QRLabel%1").arg(n++), 0, 7, kLargura, QStringLiteral("3 - Certificado"), 10,
                                 true, Align::Center));
    resumo.items.push_back(linha(QStringLiteral("QRShape52"), 0, 12.5, kLargura));
    Item certificamos = texto(QStringLiteral("QRLabel%1").arg(n++), 0, 13.5, kLargura,
                              QStringLiteral("Certificamos que no período acima referido, a interessada conta de efetivo "
                                             "exercício, tempo líquido de :"),
                              10, true, Align::Left, 9.5);
    certificamos.wordWrap = true;
    resumo.items.push_back(certificamos);
    Item extenso = texto(QStringLiteral("Valor_Extenso"), 0, 23.5, kLargura, {}, 10, true, Align::Left, 9.5);
    // The length depends on the numbers written out in words; 9.5 mm leave room for a second line
    // above the rule at 33.5.
    extenso.wordWrap = true;
    resumo.items.push_back(extenso);
    resumo.items.push_back(linha(QStringLiteral("QRShape53"), 0, 33.5, kLargura));
    resumo.items.push_back(texto(QStringLiteral("L_EM"), 0, 35, kLargura, {}, 10, false, Align::Right));
    resumo.items.push_back(texto(QStringLiteral("L_Assina1"), 0, 43, kLargura, {}, 8, true, Align::Center, 4));
    resumo.items.push_back(texto(QStringLiteral("L_Funcao1"), 0, 47, kLargura, {}, 8, true, Align::Center, 4));
    resumo.items.push_back(texto(QStringLiteral("L_Registro1"), 0, 51, kLargura, {}, 8, true, Align::Center, 4));
    resumo.beforePrint = [this](BandContext& c) {
        c.setText(QStringLiteral("T2"), dias(brutos_));
        c.setText(QStringLiteral("T3"), dias(faltasTotal_));
        c.setText(QStringLiteral("T4"), dias(licencas_));
        c.setText(QStringLiteral("T5"), dias(suspensoes_));
        c.setText(QStringLiteral("T6"), dias(soma_));
        c.setText(QStringLiteral("T7"), dias(liquidos_));
        c.setText(QStringLiteral("Valor_Extenso"), TextoTempoLiquido(liquidos_));
        // Dated with the context's current date, not with the reference date that ends the
        // certified period.
        c.setText(QStringLiteral("L_EM"), DataPorExtenso(contexto().CidadeOrgao + QStringLiteral(" (") + contexto().UFOrgao +
                                                             QLatin1Char(')'),
                                                         contexto().agora.date()));
        const report::Row* o = orgao_.empty() ? nullptr : &orgao_[0];
        c.setText(QStringLiteral("L_Assina1"), report::text(o, QStringLiteral("ASSINA1")));
        c.setText(QStringLiteral("L_Funcao1"), report::text(o, QStringLiteral("FUNCAO1")));
        c.setText(QStringLiteral("L_Registro1"), report::text(o, QStringLiteral("REGISTRO1")));
    };
    e.setSummary(std::move(resumo));

    // The year data stays in anos_; the engine gets one row per year carrying just its position,
    // so three years give 0, 1 and 2.
    report::Rows linhas(QStringList{QStringLiteral("codigo")});
    for (size_t i = 0; i < anos_.size(); ++i) linhas.append(std::vector<db::Value>{db::Value(qint64(i))});
    const report::Row* servidor = servidor_.empty() ? nullptr : &servidor_[0];
    // The employee band must go first: the captions of the year table are at its foot, and the
    // year lines are given no heading of their own.
    e.detail(det, servidor);
    e.subDetail(nullptr, ano, nullptr, linhas);
}

report::Document GeraCertidao(db::Connection& conn, const report::Context& contexto, const QString& idServidor) {
    TFrm_Relatorio34 r(contexto);
    // The period is the context's payroll month and year; the caller chooses only the employee.
    // What abreDados throws passes through to the caller, and no document is made.
    r.abreDados(conn, {{QStringLiteral("UM"), idServidor},
                       {QStringLiteral("MES"), contexto.MesFolha},
                       {QStringLiteral("ANO"), contexto.AnoFolha}});
    r.EMPRESA = contexto.NomeOrgao;
    r.Titulo = contexto.EnderecoOrgao + QLatin1Char(' ') + contexto.BairroOrgao + QLatin1Char(' ') + contexto.CidadeOrgao +
               QLatin1Char('/') + contexto.UFOrgao + QStringLiteral(" Fone : ") + contexto.TelefoneOrgao +
               QStringLiteral(" CEP : ") + contexto.CEPOrgao;
    r.Titulo2 = QStringLiteral("CNPJ : ") + contexto.CNPJOrgao + QStringLiteral(" E-Mail : ") + contexto.EmailOrgao;
    return r.prepara();
}

}  // namespace relatorios
