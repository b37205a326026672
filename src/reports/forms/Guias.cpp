/*
 * Produces the social security collection guide, a single sheet of numbered boxes, for seven
 * forms. GeraGuia has the contributions read under the rule and selection that belong to the form,
 * then corpo lays out the boxes. When the band prints, the figures are reduced to box values and
 * turned into texts keyed by item name. Those keys must match the names the boxes were drawn with.
 * There are two layouts, of eighteen and of twenty boxes, and from box 11 on the same number means
 * different things in each.
 */
#include "reports/forms/Guias.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/text/NumberFormat.h"
#include "reports/selection/FiltroRelatorio.h"

namespace relatorios {

using report::Align;
using report::BandContext;
using report::BandDef;
using report::Font;
using report::Item;

namespace {

const QColor kAzul(0, 0, 128);   // clNavy

// The "%" of the guide's rate masks is a literal sign, not a scaling.
QString taxa(const Decimal& d) { return TextoValor(d) + QLatin1Char('%'); }
QString contagem(qint64 n) { return numfmt::formatMask(Decimal::fromInt(n), u"00000"); }

// Shared style of the guide's texts, bold and navy; callers vary just the size and the alignment.
Item texto(const QString& nome, double x, double y, double w, double h, const QString& t, double tamanho = 8,
           Align a = Align::Left) {
    Font f;
    f.size = tamanho;
    f.bold = true;
    Item i = Item::label(nome, QRectF(x, y, w, h), t, f, a);
    i.color = kAzul;
    return i;
}

Item moldura(const QString& nome, double x, double y, double w, double h) {
    Item i = Item::box(nome, QRectF(x, y, w, h));
    i.color = kAzul;
    return i;
}

// A numbered box: its caption above a framed value.
void caixa(std::vector<Item>& itens, int n, const QString& legenda, double x, double y, double w, Align a,
           double tamanhoValor = 8) {
    // Three items share the number n. The value item starts empty and is found later by its name,
    // "camp" plus the number, so n has to agree with the keys of TextosCaixas.
    itens.push_back(texto(QStringLiteral("Legenda%1").arg(n), x, y, w, 3.5, legenda, 6.5));
    itens.push_back(moldura(QStringLiteral("Caixa%1").arg(n), x, y + 3.8, w, 6.5));
    Item v = texto(QStringLiteral("camp%1").arg(n), x + 1, y + 4.3, w - 2, 5.5, {}, tamanhoValor, a);
    // A value font below 8 points turns on wrapping, so a long text can take more than one line
    // inside the frame.
    v.wordWrap = tamanhoValor < 8;
    itens.push_back(v);
}

}  // namespace

// FormaGuia::Rpps is left out on purpose of the test: it belongs to the same regime but is drawn
// with twenty boxes.
bool GuiaDezoitoCaixas(FormaGuia f) {
    return f == FormaGuia::RppsPeriodo || f == FormaGuia::RppsFaixaCentros || f == FormaGuia::RppsFaixaLocacoes;
}

namespace {
// Decides the regime and the title, while GuiaDezoitoCaixas decides the layout; the two differ for
// FormaGuia::Rpps, so one cannot stand in for the other.
bool guiaRpps(FormaGuia f) { return f == FormaGuia::Rpps || GuiaDezoitoCaixas(f); }
// These two forms take the caller's filters; the other five use a fixed selection, with a range
// where the form has one.
bool guiaFiltrada(FormaGuia f) { return f == FormaGuia::Periodo || f == FormaGuia::Rpps; }
}  // namespace

// Gathers what differs between forms in the calculation, so CalculaGuia needs no knowledge of the
// form itself.
RegraGuia RegraGuiaDe(FormaGuia forma) {
    RegraGuia r;
    r.regime = guiaRpps(forma) ? folha::Regime::Proprio : folha::Regime::Geral;
    r.maternidadePorEvento = GuiaDezoitoCaixas(forma);
    // The four range forms count people by functional situation, and the other three by the code
    // of their bond.
    r.porSituacaoFuncional = forma == FormaGuia::FaixaCentros || forma == FormaGuia::FaixaLocacoes ||
                             forma == FormaGuia::RppsFaixaCentros || forma == FormaGuia::RppsFaixaLocacoes;
    // The one flag feeds both the rate and the amount of RAT in CalculaGuia, which keeps the two
    // boxes consistent with each other.
    r.ratComFap = forma == FormaGuia::Periodo;
    return r;
}

// May throw std::invalid_argument, but only for the four range forms, which cannot do without UM
// and DOIS.
folha::SelecaoContribuicoes SelecaoGuia(FormaGuia forma, const Parametros& parametros) {
    folha::SelecaoContribuicoes s;
    if (guiaFiltrada(forma)) {
        // Employees flagged for SEFIP, their rows with an amount.
        s.filtro = selecao::FiltrosDos(parametros);
        s.somenteSefip = true;
        s.somenteValoresPositivos = true;
        return s;
    }
    // Every row of the active employees, an amount of zero included.
    s.filtro.PSITUACAO = QStringLiteral("ATIVO");
    // This form covers the whole period, so it leaves before the range is set and needs no bounds.
    if (forma == FormaGuia::RppsPeriodo) return s;
    s.faixa = forma == FormaGuia::FaixaCentros || forma == FormaGuia::RppsFaixaCentros ? folha::Faixa::Centros
                                                                                         : folha::Faixa::Locacoes;
    // Looking the key up, instead of taking a default, separates a missing bound from an empty
    // one: the missing one throws, the empty one is passed on.
    auto valor = [&](const char* nome) {
        const auto i = parametros.constFind(QLatin1String(nome));
        if (i == parametros.constEnd())
            throw std::invalid_argument(std::string("report parameter not set: ") + nome);
        return *i;
    };
    s.de = valor("UM");
    s.ate = valor("DOIS");
    return s;
}

// Works only from its arguments and changes neither, so it can run again for each generation with
// the same result.
CaixasGuia CalculaGuia(const folha::Contribuicoes& figuras, const RegraGuia& regra) {
    CaixasGuia c;
    c.aliquotaPatronal = figuras.aliquotaPatronal();
    c.aliquotaRat = figuras.aliquotaRat(regra.ratComFap);
    int k = 0;
    for (const Decimal& a : figuras.aliquotasSegurado()) {
        ++k;
        // Rates of zero or less are left out of the text, so box 9 lists only the rates in use.
        if (a <= Decimal()) continue;
        if (k > 1) c.aliquotasSegurado += QLatin1Char(' ');
        c.aliquotasSegurado += taxa(a);
    }
    for (const folha::ContribuicaoServidor& s : figuras.servidores) {
        // A situation other than these three is counted nowhere, so the three counts can add up to
        // less than the number of employees.
        if (regra.porSituacaoFuncional) {
            if (s.situacaoFuncional == QLatin1String("TRABALHANDO")) ++c.ativos;
            else if (s.situacaoFuncional == QLatin1String("APOSENTADO")) ++c.aposentados;
            else if (s.situacaoFuncional == QLatin1String("PENSIONISTA")) ++c.pensionistas;
        } else {
            // Here whatever is neither "4" nor "5", an empty code included, counts as active, so
            // the three counts always add up to the number of employees.
            if (s.idvinculo == QLatin1String("4")) ++c.aposentados;
            else if (s.idvinculo == QLatin1String("5")) ++c.pensionistas;
            else ++c.ativos;
        }
    }
    const folha::ValoresContribuicao t = figuras.total();
    c.base = t.base;
    c.segurado = t.segurado;
    c.patronal = t.patronal;
    c.familia = t.familia;
    c.doenca = t.doenca;
    // The eighteen-box forms take the maternity pay from the event total, the others from the
    // figure worked out for the regime.
    c.maternidade = regra.maternidadePorEvento ? t.maternidadeEvento : figuras.maternidadeDoRegime();
    c.rat = figuras.rat(regra.ratComFap);
    // Additions less deductions: 800 insured, 2000 employer and 100 RAT with 50 family and 300
    // maternity give 2900 - 350 = 2550. No interest is computed here, so juros keeps its initial
    // value. Nothing stops the result from going below zero when the deductions are larger.
    c.liquido = c.segurado + c.patronal + c.rat + c.juros - (c.familia + c.maternidade + c.doenca);
    return c;
}

// The box of the competence is missing from both tables because corpo writes it itself, as camp11
// or camp12. The RAT rate and amount exist only in the twenty-box table, which is why later
// numbers shift: the employer's amount is camp13 in one and camp14 in the other.
QHash<QString, QString> TextosCaixas(const CaixasGuia& c, bool dezoitoCaixas) {
    if (dezoitoCaixas)
        return {
            {QStringLiteral("camp5"), TextoValor(c.base)},
            {QStringLiteral("camp6"), contagem(c.ativos)},
            {QStringLiteral("camp7"), contagem(c.aposentados)},
            {QStringLiteral("camp8"), contagem(c.pensionistas)},
            {QStringLiteral("camp9"), c.aliquotasSegurado},
            {QStringLiteral("camp10"), taxa(c.aliquotaPatronal)},
            {QStringLiteral("camp12"), TextoValor(c.segurado)},
            {QStringLiteral("camp13"), TextoValor(c.patronal)},
            {QStringLiteral("camp14"), TextoValor(c.familia)},
            {QStringLiteral("camp15"), TextoValor(c.maternidade)},
            {QStringLiteral("camp16"), TextoValor(c.doenca)},
            {QStringLiteral("camp17"), TextoValor(c.juros)},
            {QStringLiteral("camp18"), TextoValor(c.liquido)},
        };
    return {
        {QStringLiteral("camp5"), TextoValor(c.base)},
        {QStringLiteral("camp6"), contagem(c.ativos)},
        {QStringLiteral("camp7"), contagem(c.aposentados)},
        {QStringLiteral("camp8"), contagem(c.pensionistas)},
        {QStringLiteral("camp9"), c.aliquotasSegurado},
        {QStringLiteral("camp10"), taxa(c.aliquotaPatronal)},
        {QStringLiteral("camp11"), taxa(c.aliquotaRat)},
        {QStringLiteral("camp13"), TextoValor(c.segurado)},
        {QStringLiteral("camp14"), TextoValor(c.patronal)},
        {QStringLiteral("camp15"), TextoValor(c.rat)},
        {QStringLiteral("camp16"), TextoValor(c.familia)},
        {QStringLiteral("camp17"), TextoValor(c.maternidade)},
        {QStringLiteral("camp18"), TextoValor(c.doenca)},
        {QStringLiteral("camp19"), TextoValor(c.juros)},
        {QStringLiteral("camp20"), TextoValor(c.liquido)},
    };
}

QImage BrasaoGuia() {
    // A plain shield with a star: the same picture for every state.
    QImage img(201, 254, QImage::Format_RGB888);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath escudo;
    // The sides run straight down to y = 140, then two curves meet at the tip (100.5, 240). That x
    // is the middle between 20 and 181, so the halves mirror each other.
    escudo.moveTo(20, 20);
    escudo.lineTo(181, 20);
    escudo.lineTo(181, 140);
    escudo.quadTo(181, 210, 100.5, 240);
    escudo.quadTo(20, 210, 20, 140);
    escudo.closeSubpath();
    p.setPen(QPen(kAzul, 8));
    p.setBrush(QColor(220, 228, 245));
    p.drawPath(escudo);
    QPolygonF estrela;
    // Ten points, 36 degrees apart, alternate between the outer radius 60 and the inner 24. The
    // start at -90 degrees points up because y grows downwards: i = 0 gives (100.5, 55) and i = 1
    // about (114.6, 95.6).
    for (int i = 0; i < 10; ++i) {
        const double raio = i % 2 ? 24 : 60;
        const double ang = -M_PI / 2 + i * M_PI / 5;
        estrela << QPointF(100.5 + raio * std::cos(ang), 115 + raio * std::sin(ang));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kAzul);
    p.drawPolygon(estrela);
    // Painting has to be finished before the image is handed out, since the painter still refers
    // to it until then.
    p.end();
    return img;
}

// The common header is switched off because the guide draws its own title and frames in its one
// band.
TFrm_Relatorio52::TFrm_Relatorio52(FormaGuia forma, const report::Context& contexto)
    : Relatorio(NomeGuia(forma), contexto), forma_(forma) {
    cabecalho_ = Cabecalho::Nenhum;
}

report::PageSetup TFrm_Relatorio52::pagina() const { return {}; }

// After a normal return figuras_ holds a value, which GeraGuia relies on when it dereferences the
// figures.
void TFrm_Relatorio52::abreDados(db::Connection& conn, const Parametros& parametros) {
    const RegraGuia regra = RegraGuiaDe(forma_);
    const QString mes = parametros.value(QStringLiteral("MES"));
    const QString ano = parametros.value(QStringLiteral("ANO"));
    figuras_ = folha::LeContribuicoes(conn, mes, ano, regra.regime, SelecaoGuia(forma_, parametros));
    // No figures for the month means no guide: the caller gets an exception with a message naming
    // the competence instead of a sheet full of zeros.
    if (!figuras_) throw ErroCompetenciaSefip(regras::MensagemCompetenciaSefip(mes, ano));
    // Taken from the figures read, so the sheet shows the competence they belong to and not the
    // raw parameters.
    competencia = figuras_->competencia.texto();
}

// The left part spans x = 2 to 126 and the right frame starts at 127; wDireita comes to 190 - 128
// - 2 = 60. Names given to the items here are the ones beforePrint fills, so both ends change
// together.
void TFrm_Relatorio52::corpo(report::Engine& e) {
    constexpr double W = 190, esquerda = 124, xDireita = 128, wDireita = W - xDireita - 2;
    const Align E = Align::Left, C = Align::Center, D = Align::Right;
    BandDef b;
    b.name = QStringLiteral("DetailBand1");
    // Leaves room for the lowest frame, which ends at 158 + 26 = 184.
    b.height = 185;
    auto& it = b.items;
    it.push_back(texto(QStringLiteral("QRLabelTitulo"), 0, 0, W, 6, QStringLiteral("GUIA DE RECOLHIMENTO"), 12, C));
    it.push_back(moldura(QStringLiteral("Moldura"), 0, 8, W, 148));
    it.push_back(moldura(QStringLiteral("MolduraDireita"), xDireita - 1, 8, W - xDireita + 1, 148));
    it.push_back(Item::picture(QStringLiteral("Imagem"), QRectF(2, 10, 24, 30), BrasaoGuia()));
    it.push_back(texto(QStringLiteral("EMPRESA"), 29, 20, esquerda - 29, 8, EMPRESA, 10));
    const bool dezoito = GuiaDezoitoCaixas(forma_);
    it.push_back(texto(QStringLiteral("QRLabel1"), 2, 42, esquerda, 5,
                       dezoito ? QStringLiteral("RPPS - REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL")
                               : QStringLiteral("INSS - INSTITUTO NACIONAL DO SEGURO SOCIAL"),
                       9, C));
    // The forms with free filters print box 2 at 6 points, which also makes caixa wrap it.
    const bool pequeno = guiaFiltrada(forma_);
    const bool locacao = forma_ == FormaGuia::FaixaLocacoes || forma_ == FormaGuia::RppsFaixaLocacoes;
    caixa(it, 1, QStringLiteral("1 - Nome ou Razão Social"), 2, 49, esquerda, E);
    caixa(it, 2, locacao ? QStringLiteral("2 - Locação") : QStringLiteral("2 - Centro de Custo"), 2, 61, esquerda, E,
          pequeno ? 6 : 8);
    caixa(it, 3, QStringLiteral("3 - CNPJ"), 2, 73, esquerda, E);
    caixa(it, 4, QStringLiteral("4 - Endereço"), 2, 85, esquerda, E);
    // Two columns of (124 - 4) / 2 = 60 with a gap of 4: the first starts at 2, the second at 66,
    // and it ends at 126 like the wide boxes above.
    const double wCol = (esquerda - 4) / 2;
    caixa(it, 5, QStringLiteral("5 - Base de Cálculo"), 2, 99, wCol, D);
    caixa(it, 6, QStringLiteral("6 - Nº de Empreg. Ativos/Efetivos"), 2, 111, wCol, C);
    caixa(it, 7, QStringLiteral("7 - Nº de Aposentados"), 2, 123, wCol, C);
    caixa(it, 8, QStringLiteral("8 - Nº de Pensionistas"), 2, 135, wCol, C);
    caixa(it, 9, QStringLiteral("9 - Alíquota Segurado"), 6 + wCol, 99, wCol, C);
    caixa(it, 10, QStringLiteral("10 - Aliquota Patronal"), 6 + wCol, 111, wCol, C);
    // In the eighteen-box layout number 11 is the competence on the right, so drawing this box
    // there would give two items the same name.
    if (!dezoito) caixa(it, 11, QStringLiteral("11 - Aliquota Rat"), 6 + wCol, 123, wCol, C);
    const std::vector<const char*> direita =
        dezoito ? std::vector<const char*>{"11 - Competência",          "12 - ( + ) Valor do Segurado",
                                           "13 - ( + ) Valor Patronal",  "14 - ( - ) Salário Família",
                                           "15 - ( - ) Salário Maternidade", "16 - ( - ) Auxílio Doença",
                                           "17 - ( + ) Juros / Mora",    "18 - ( = ) Valor Líquido"}
                : std::vector<const char*>{"12 - Competência",          "13 - ( + ) Valor do Segurado",
                                           "14 - ( + ) Valor Patronal",  "15 - ( + ) Valor Rat",
                                           "16 - ( - ) Salário Família", "17 - ( - ) Salário Maternidade",
                                           "18 - ( - ) Auxílio Doença",  "19 - ( + ) Juros / Mora",
                                           "20 - ( = ) Valor Líquido"};
    // The first number plus the position must equal the number written in the caption: eight
    // captions from 11 end at 18, nine from 12 end at 20.
    const int primeira = dezoito ? 11 : 12;
    // With nine boxes the last starts at 10 + 8 * 15.5 = 134 and its frame ends at 144.3, still
    // inside the outer frame that closes at 156.
    for (int k = 0; k < int(direita.size()); ++k)
        caixa(it, primeira + k, QString::fromUtf8(direita[size_t(k)]), xDireita + 1, 10 + k * 15.5, wDireita - 1,
              k == 0 ? C : D);
    it.push_back(moldura(QStringLiteral("Autenticacao"), 0, 158, W, 26));
    it.push_back(texto(QStringLiteral("QRLabelAutenticacao"), W / 2, 159, W / 2 - 2, 4, QStringLiteral("Autenticação Bancária"), 7));

    b.beforePrint = [this, dezoito, primeira](BandContext& c) {
        // Every figure is computed afresh for each generation.
        const CaixasGuia cx = figuras_ ? CalculaGuia(*figuras_, RegraGuiaDe(forma_)) : CaixasGuia{};
        c.setText(QStringLiteral("EMPRESA"), EMPRESA);
        c.setText(QStringLiteral("camp1"), EMPRESA);
        c.setText(QStringLiteral("camp2"), camp2);
        c.setText(QStringLiteral("camp3"), contexto().CNPJOrgao);
        c.setText(QStringLiteral("camp4"), contexto().EnderecoOrgao);
        // The competence is the first box on the right in both layouts, so its number is primeira.
        c.setText(QStringLiteral("camp%1").arg(primeira), competencia);
        // This form has twenty boxes, so the layout gave it the INSS heading; the name of the fund
        // replaces it here.
        if (forma_ == FormaGuia::Rpps) c.setText(QStringLiteral("QRLabel1"), contexto().NomeFundoRPPS);
        const QHash<QString, QString> t = TextosCaixas(cx, dezoito);
        for (auto i = t.cbegin(); i != t.cend(); ++i) c.setText(i.key(), i.value());
    };
    // The guide has no list of rows to walk, so its band is printed a single time.
    e.runOnce(b);
}

// FormaGuiaDe searches by these names, so each has to stay unique.
QString NomeGuia(FormaGuia f) {
    switch (f) {
    case FormaGuia::Periodo: return QStringLiteral("TFrm_Relatorio52");
    case FormaGuia::FaixaCentros: return QStringLiteral("TFrm_Relatorio53");
    case FormaGuia::FaixaLocacoes: return QStringLiteral("TFrm_Relatorio54");
    case FormaGuia::Rpps: return QStringLiteral("TFrm_Relatorio81");
    case FormaGuia::RppsPeriodo: return QStringLiteral("TFrm_Relatorio49");
    case FormaGuia::RppsFaixaCentros: return QStringLiteral("TFrm_Relatorio50");
    case FormaGuia::RppsFaixaLocacoes: return QStringLiteral("TFrm_Relatorio51");
    }
    // Reached only by a value outside the enumeration, which gets an empty name.
    return {};
}

// A new form must be entered here as well, or FormaGuiaDe will not find it by name.
const std::vector<FormaGuia>& TodasFormasGuia() {
    static const std::vector<FormaGuia> v = {FormaGuia::Periodo,     FormaGuia::FaixaCentros,     FormaGuia::FaixaLocacoes,
                                             FormaGuia::Rpps,        FormaGuia::RppsPeriodo,      FormaGuia::RppsFaixaCentros,
                                             FormaGuia::RppsFaixaLocacoes};
    return v;
}

// Compares the whole name exactly and gives nullopt when no form has it.
std::optional<FormaGuia> FormaGuiaDe(const QString& nome) {
    for (FormaGuia f : TodasFormasGuia())
        if (NomeGuia(f) == nome) return f;
    return std::nullopt;
}

// An empty text means there is nothing to warn about.
QString AvisoGuia(FormaGuia forma, const folha::Contribuicoes& figuras) {
    const qint64 n = figuras.foraDaFaixa;
    if (n == 0) return {};
    const bool locacao = forma == FormaGuia::FaixaLocacoes || forma == FormaGuia::RppsFaixaLocacoes;
    const bool um = n == 1;
    // Noun and verb follow the count. For one employee and a range of locations it reads "Atenção,
    // 1 servidor do período sem Locação ou com locação não cadastrada não consta da guia."
    return QStringLiteral("Atenção, %1 %2 do período %3 %4 da guia.")
        .arg(n)
        .arg(um ? QStringLiteral("servidor") : QStringLiteral("servidores"),
             locacao ? QStringLiteral("sem Locação ou com locação não cadastrada")
                     : QStringLiteral("sem Centro de Custo ou com centro não cadastrado"),
             um ? QStringLiteral("não consta") : QStringLiteral("não constam"));
}

// Reading comes first, because the warning needs the figures and a month without them throws,
// leaving aviso untouched. The labels are set before prepara since corpo already uses EMPRESA
// while laying out the sheet. A null aviso is allowed and skips the warning.
report::Document GeraGuia(db::Connection& conn, const report::Context& contexto, FormaGuia forma,
                              const Parametros& parametros, const QString& camp2, QString* aviso) {
    TFrm_Relatorio52 r(forma, contexto);
    r.abreDados(conn, parametros);
    if (aviso) *aviso = AvisoGuia(forma, *r.figuras());
    r.EMPRESA = contexto.NomeOrgao;
    r.Titulo = guiaRpps(forma) ? QStringLiteral("Guia de Recolhimento - RPPS")
                                        : QStringLiteral("Guia de Recolhimento - INSS");
    r.camp2 = camp2;
    return r.prepara();
}

}  // namespace relatorios
