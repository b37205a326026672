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

// base ÷ 100 × rate, kept exact as far as the scale allows.
Decimal percentual(const Decimal& base, const Decimal& aliquota) {
    const Decimal p = base * aliquota;
    if (p.scale() + 2 <= Decimal::kMaxScale) return Decimal(p.units(), p.scale() + 2);
    return p.dividedBy(Decimal::fromInt(100), Decimal::kMaxScale);
}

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
    itens.push_back(texto(QStringLiteral("Legenda%1").arg(n), x, y, w, 3.5, legenda, 6.5));
    itens.push_back(moldura(QStringLiteral("Caixa%1").arg(n), x, y + 3.8, w, 6.5));
    Item v = texto(QStringLiteral("camp%1").arg(n), x + 1, y + 4.3, w - 2, 5.5, {}, tamanhoValor, a);
    v.wordWrap = tamanhoValor < 8;
    itens.push_back(v);
}

}  // namespace

bool GuiaDezoitoCaixas(FormaGuia f) {
    return f == FormaGuia::RppsPeriodo || f == FormaGuia::RppsFaixaCentros || f == FormaGuia::RppsFaixaLocacoes;
}

namespace {
bool guiaRpps(FormaGuia f) { return f == FormaGuia::Rpps || GuiaDezoitoCaixas(f); }
bool guiaFiltrada(FormaGuia f) { return f == FormaGuia::Periodo || f == FormaGuia::Rpps; }
}  // namespace

RegraGuia RegraGuiaDe(FormaGuia forma) {
    RegraGuia r;
    if (guiaRpps(forma)) {
        r.eventosBase = {QStringLiteral("997"), QStringLiteral("994")};
        r.eventoFamilia = QStringLiteral("897");
        r.eventoDoenca = QStringLiteral("787");
        r.maternidade = MaternidadeGuia::RegimeProprio;
        if (GuiaDezoitoCaixas(forma)) r.eventoMaternidade = QStringLiteral("887");
        r.porSituacaoFuncional = forma == FormaGuia::RppsFaixaCentros || forma == FormaGuia::RppsFaixaLocacoes;
        r.colunaPatronal = QStringLiteral("N_RPPS_PATRONAL");
        return r;
    }
    r.eventosBase = {QStringLiteral("998"), QStringLiteral("995")};
    r.eventoFamilia = QStringLiteral("898");
    r.eventoDoenca = QStringLiteral("788");
    r.maternidade = MaternidadeGuia::RegimeGeral;
    r.porSituacaoFuncional = forma == FormaGuia::FaixaCentros || forma == FormaGuia::FaixaLocacoes;
    r.colunaPatronal = QStringLiteral("N_INSS_PATRONAL");
    r.colunaRat = QStringLiteral("N_INSS_RAT");
    r.ratComFap = forma == FormaGuia::Periodo;
    return r;
}

CaixasGuia CalculaGuia(const report::Rows& financeiro, const std::optional<regras::LinhaTabela>& tabela,
                       const RegraGuia& regra) {
    CaixasGuia c;
    auto coluna = [&](const QString& nome) { return tabela && !nome.isEmpty() ? tabela->decimal(nome) : Decimal(); };
    c.aliquotaPatronal = coluna(regra.colunaPatronal);
    c.aliquotaRat = coluna(regra.colunaRat);
    if (regra.ratComFap) c.aliquotaRat = c.aliquotaRat * coluna(QStringLiteral("N_INSS_FAP"));
    for (int k = 1; k <= 4; ++k) {
        const Decimal a = coluna(QStringLiteral("N_ALIQUOTA%1").arg(k));
        if (a <= Decimal()) continue;
        if (k > 1) c.aliquotasSegurado += QLatin1Char(' ');
        c.aliquotasSegurado += taxa(a);
    }

    QString ultimo = QStringLiteral("00000000");
    bool primeiro = true;
    for (const report::Row& r : financeiro) {
        const QString servidor = r.text(QStringLiteral("IDSERVIDOR"));
        if (primeiro || servidor != ultimo) {
            primeiro = false;
            ultimo = servidor;
            if (regra.porSituacaoFuncional) {
                const QString s = r.text(QStringLiteral("SITUACAOFUNCIONAL"));
                if (s == QLatin1String("TRABALHANDO")) ++c.ativos;
                else if (s == QLatin1String("APOSENTADO")) ++c.aposentados;
                else if (s == QLatin1String("PENSIONISTA")) ++c.pensionistas;
            } else {
                const QString v = r.text(QStringLiteral("IDVINCULO"));
                if (v == QLatin1String("4")) ++c.aposentados;
                else if (v == QLatin1String("5")) ++c.pensionistas;
                else ++c.ativos;
            }
            const bool proprio = r.text(QStringLiteral("DESCONTA_RPPS")) == QLatin1String("S");
            if (regra.eventoMaternidade.isEmpty() && proprio == (regra.maternidade == MaternidadeGuia::RegimeProprio))
                c.maternidade += r.decimal(QStringLiteral("N_VLRMATERNIDADE"));
        }
        const QString evento = r.text(QStringLiteral("IDEVENTO"));
        if (regra.eventosBase.contains(evento)) {
            c.base += r.decimal(QStringLiteral("N_SALDO"));
            c.segurado += r.decimal(QStringLiteral("N_VALOR"));
            c.patronal += r.decimal(QStringLiteral("N_VALORPATRONAL"));
        } else if (evento == regra.eventoFamilia) {
            c.familia += r.decimal(QStringLiteral("N_VALOR"));
        } else if (evento == regra.eventoDoenca) {
            c.doenca += r.decimal(QStringLiteral("N_VALOR"));
        } else if (!regra.eventoMaternidade.isEmpty() && evento == regra.eventoMaternidade) {
            c.maternidade += r.decimal(QStringLiteral("N_VALOR"));
        }
    }
    c.rat = percentual(c.base, c.aliquotaRat);
    c.liquido = c.segurado + c.patronal + c.rat + c.juros - (c.familia + c.maternidade + c.doenca);
    return c;
}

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
    for (int i = 0; i < 10; ++i) {
        const double raio = i % 2 ? 24 : 60;
        const double ang = -M_PI / 2 + i * M_PI / 5;
        estrela << QPointF(100.5 + raio * std::cos(ang), 115 + raio * std::sin(ang));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kAzul);
    p.drawPolygon(estrela);
    p.end();
    return img;
}

TFrm_Relatorio52::TFrm_Relatorio52(FormaGuia forma, const report::Context& contexto)
    : Relatorio(NomeGuia(forma), contexto), forma_(forma) {
    cabecalho_ = Cabecalho::Nenhum;
}

report::PageSetup TFrm_Relatorio52::pagina() const { return {}; }

void TFrm_Relatorio52::abreTabela(db::Connection& conn, const QDate& data) {
    tabela_ = regras::linhaVigente(conn, guiaRpps(forma_) ? regras::TabelaDatada::RPPS : regras::TabelaDatada::INSS, data);
}

void TFrm_Relatorio52::abreDados(db::Connection& conn, const Parametros& parametros) {
    QString sql = QStringLiteral(
        "SELECT A.IDSERVIDOR, A.IDEVENTO, A.N_VALOR, A.N_SALDO, A.N_VALORPATRONAL, B.SITUACAOFUNCIONAL,"
        " B.DESCONTA_RPPS, B.N_VLRMATERNIDADE");
    if (guiaFiltrada(forma_)) {
        sql += QStringLiteral(
                   ", C.IDVINCULO FROM FINANCEIRO A"
                   " LEFT JOIN MENSAL B ON A.IDSERVIDOR = B.IDSERVIDOR AND A.MES = B.MES AND A.ANO = B.ANO"
                   " LEFT JOIN SERVIDORES C ON A.IDSERVIDOR = C.IDSERVIDOR"
                   " WHERE A.MES = :MES AND A.ANO = :ANO AND A.N_VALOR > 0 AND C.SEFIP = 'S' AND ") +
               selecao::BlocoFiltro(selecao::Partida::Financeiro, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    } else if (forma_ == FormaGuia::RppsPeriodo) {
        sql += QStringLiteral(
            ", C.IDVINCULO FROM FINANCEIRO A"
            " LEFT JOIN MENSAL B ON A.IDSERVIDOR = B.IDSERVIDOR AND A.MES = B.MES AND A.ANO = B.ANO"
            " LEFT JOIN SERVIDORES C ON A.IDSERVIDOR = C.IDSERVIDOR"
            " WHERE A.MES = :MES AND A.ANO = :ANO AND B.SITUACAO = 'ATIVO'");
    } else {
        const QString col = forma_ == FormaGuia::FaixaCentros || forma_ == FormaGuia::RppsFaixaCentros
                                ? QStringLiteral("IDCENTRO")
                                : QStringLiteral("IDLOCACAO");
        sql += QStringLiteral(
                   " FROM FINANCEIRO A"
                   " LEFT JOIN MENSAL B ON A.IDSERVIDOR = B.IDSERVIDOR AND A.MES = B.MES AND A.ANO = B.ANO"
                   " WHERE A.MES = :MES AND A.ANO = :ANO AND B.SITUACAO = 'ATIVO' AND B.%1 >= :UM AND B.%1 <= :DOIS")
                   .arg(col);
    }
    sql += QStringLiteral(" ORDER BY A.IDSERVIDOR, A.IDEVENTO");
    financeiro_ = report::ReportQuery(conn, sql, parametros);
}

void TFrm_Relatorio52::corpo(report::Engine& e) {
    constexpr double W = 190, esquerda = 124, xDireita = 128, wDireita = W - xDireita - 2;
    const Align E = Align::Left, C = Align::Center, D = Align::Right;
    BandDef b;
    b.name = QStringLiteral("DetailBand1");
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
    const bool pequeno = guiaFiltrada(forma_);
    const bool locacao = forma_ == FormaGuia::FaixaLocacoes || forma_ == FormaGuia::RppsFaixaLocacoes;
    caixa(it, 1, QStringLiteral("1 - Nome ou Razão Social"), 2, 49, esquerda, E);
    caixa(it, 2, locacao ? QStringLiteral("2 - Locação") : QStringLiteral("2 - Centro de Custo"), 2, 61, esquerda, E,
          pequeno ? 6 : 8);
    caixa(it, 3, QStringLiteral("3 - CNPJ"), 2, 73, esquerda, E);
    caixa(it, 4, QStringLiteral("4 - Endereço"), 2, 85, esquerda, E);
    const double wCol = (esquerda - 4) / 2;
    caixa(it, 5, QStringLiteral("5 - Base de Cálculo"), 2, 99, wCol, D);
    caixa(it, 6, QStringLiteral("6 - Nº de Empreg. Ativos/Efetivos"), 2, 111, wCol, C);
    caixa(it, 7, QStringLiteral("7 - Nº de Aposentados"), 2, 123, wCol, C);
    caixa(it, 8, QStringLiteral("8 - Nº de Pensionistas"), 2, 135, wCol, C);
    caixa(it, 9, QStringLiteral("9 - Alíquota Segurado"), 6 + wCol, 99, wCol, C);
    caixa(it, 10, QStringLiteral("10 - Aliquota Patronal"), 6 + wCol, 111, wCol, C);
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
    const int primeira = dezoito ? 11 : 12;
    for (int k = 0; k < int(direita.size()); ++k)
        caixa(it, primeira + k, QString::fromUtf8(direita[size_t(k)]), xDireita + 1, 10 + k * 15.5, wDireita - 1,
              k == 0 ? C : D);
    it.push_back(moldura(QStringLiteral("Autenticacao"), 0, 158, W, 26));
    it.push_back(texto(QStringLiteral("QRLabelAutenticacao"), W / 2, 159, W / 2 - 2, 4, QStringLiteral("Autenticação Bancária"), 7));

    b.beforePrint = [this, dezoito, primeira](BandContext& c) {
        // Every figure is computed afresh for each generation.
        const CaixasGuia cx = CalculaGuia(financeiro_, tabela_, RegraGuiaDe(forma_));
        c.setText(QStringLiteral("EMPRESA"), EMPRESA);
        c.setText(QStringLiteral("camp1"), EMPRESA);
        c.setText(QStringLiteral("camp2"), camp2);
        c.setText(QStringLiteral("camp3"), contexto().CNPJOrgao);
        c.setText(QStringLiteral("camp4"), contexto().EnderecoOrgao);
        c.setText(QStringLiteral("camp%1").arg(primeira), competencia);
        if (forma_ == FormaGuia::Rpps) c.setText(QStringLiteral("QRLabel1"), contexto().NomeFundoRPPS);
        const QHash<QString, QString> t = TextosCaixas(cx, dezoito);
        for (auto i = t.cbegin(); i != t.cend(); ++i) c.setText(i.key(), i.value());
    };
    e.runOnce(b);
}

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
    return {};
}

const std::vector<FormaGuia>& TodasFormasGuia() {
    static const std::vector<FormaGuia> v = {FormaGuia::Periodo,     FormaGuia::FaixaCentros,     FormaGuia::FaixaLocacoes,
                                             FormaGuia::Rpps,        FormaGuia::RppsPeriodo,      FormaGuia::RppsFaixaCentros,
                                             FormaGuia::RppsFaixaLocacoes};
    return v;
}

std::optional<FormaGuia> FormaGuiaDe(const QString& nome) {
    for (FormaGuia f : TodasFormasGuia())
        if (NomeGuia(f) == nome) return f;
    return std::nullopt;
}

report::Document GeraGuia(db::Connection& conn, const report::Context& contexto, FormaGuia forma,
                              const Parametros& parametros, const QString& camp2) {
    const QString mes = parametros.value(QStringLiteral("MES"));
    const QString ano = parametros.value(QStringLiteral("ANO"));
    const std::optional<regras::CompetenciaSefip> sefip = regras::LeCompetenciaSefip(conn, mes, ano);
    if (!sefip) throw ErroCompetenciaSefip(regras::MensagemCompetenciaSefip(mes, ano));
    TFrm_Relatorio52 r(forma, contexto);
    r.abreTabela(conn, sefip->data);
    r.abreDados(conn, parametros);
    r.EMPRESA = contexto.NomeOrgao;
    r.Titulo = guiaRpps(forma) ? QStringLiteral("Guia de Recolhimento - RPPS")
                                        : QStringLiteral("Guia de Recolhimento - INSS");
    r.camp2 = camp2;
    r.competencia = sefip->texto();
    return r.prepara();
}

}  // namespace relatorios
