/*
 * Prints the employees selected for online payslips on a landscape page, one line each. There are
 * two ways to load it: abreDados turns named parameters into a Selecao that abre reads through Le,
 * while GeraRelatorio hands over employees already read; both end in carrega, which rebuilds
 * dados_. kColunas gives the field names, captions and positions, so carrega must fill its rows in
 * that order. Data and header texts have to be in place before prepara.
 */
#include "exchange/RelatorioContracheques.h"

namespace contrachequeonline {

using report::Align;
using report::BandContext;
using report::Item;
using relatorios::campo;
using relatorios::rotulo;

namespace {

constexpr double kLargura = 277;   // A4 landscape less 10 mm each side

struct Coluna {
    const char* titulo;
    const char* campo;
    double x, w;
};
// The captions in the layout's order, each over its field.
constexpr Coluna kColunas[] = {
    {"Servidor", "SERVIDOR", 0, 78},     {"Matrícula", "IDSERVIDOR", 80, 18}, {"Cargo", "CARGO", 100, 56},
    {"Mês", "MES", 158, 10},             {"CPF", "CPF", 170, 28},             {"Dt.Admissão", "D_ADMISSAO", 200, 20},
    {"Vínculo", "VINCULO", 222, 40},     {"Ano", "ANO", 264, 13},
};

}  // namespace

RelatorioContracheques::RelatorioContracheques(Variante v, const report::Context& contexto)
    : Listagem(v == Variante::Centros ? QStringLiteral("TFrm_Relatorio201") : QStringLiteral("TFrm_Relatorio200"),
               contexto),
      variante_(v) {}

// The first centre is named CENTRO and the next ones CENTRO2, CENTRO3 and so on, hence i + 1. A
// slot whose parameter is missing receives kCentroVazio.
void RelatorioContracheques::abreDados(db::Connection& conn, const relatorios::Parametros& p) {
    Selecao s;
    s.variante = variante_;
    s.mes = p.value(QStringLiteral("MES"));
    s.ano = p.value(QStringLiteral("ANO"));
    s.unidade.codigo = p.value(QStringLiteral("CODIGOUA"));
    s.unidade.cnpj = p.value(QStringLiteral("CNPJ"));
    for (int i = 0; i < kSlotsCentros; ++i)
        s.centros[size_t(i)] =
            p.value(i == 0 ? QStringLiteral("CENTRO") : QStringLiteral("CENTRO%1").arg(i + 1), kCentroVazio);
    abre(conn, s);
}

void RelatorioContracheques::abre(db::Connection& conn, const Selecao& s) { carrega(Le(conn, s), s.mes, s.ano); }

// Replaces what was loaded before. Values match columns by position alone, and the month and year
// of the selection are repeated on each row because they are printed as columns.
void RelatorioContracheques::carrega(const std::vector<Servidor>& servidores, const QString& mes, const QString& ano) {
    QStringList colunas;
    for (const Coluna& c : kColunas) colunas << QLatin1String(c.campo);
    dados_ = report::Rows(colunas);
    for (const Servidor& x : servidores) {
        // In kColunas' order.
        std::vector<db::Value> v{x.nome, x.idservidor, x.cargo, mes, x.cpf};
        // An invalid date is stored as an empty Value; leaving it out would move VINCULO and ANO
        // one column to the left.
        if (x.admissao.isValid()) v.emplace_back(x.admissao);
        else v.emplace_back();
        v.emplace_back(x.vinculo);
        v.emplace_back(ano);
        dados_.append(std::move(v));
    }
}

std::vector<Item> RelatorioContracheques::titulosColunas() const {
    std::vector<Item> v;
    int n = 0;
    for (const Coluna& c : kColunas)
        v.push_back(rotulo(QStringLiteral("QRLabel%1").arg(++n), c.x, 1.2, c.w, QString::fromUtf8(c.titulo), true));
    return v;
}

void RelatorioContracheques::corpoDados(report::Engine& e) {
    std::vector<Item> itens;
    for (const Coluna& c : kColunas) itens.push_back(campo(QLatin1String(c.campo), c.x, 0.5, c.w));
    e.run(dados_, detalhe(QStringLiteral("DetailBand1"), 4.5, std::move(itens), true, [this](BandContext& c) {
              if (dados_.empty()) c.hide();   // an empty selection prints no line
          }));
}

void RelatorioContracheques::completaCabecalho(report::BandDef& cabecalho) const {
    cabecalho.items.push_back(rotulo(QStringLiteral("QRSysData1"), kLargura - 60, 5.5, 60, {}, false, Align::Right, 8, 4));
    cabecalho.items.push_back(rotulo(QStringLiteral("QRSysData2"), kLargura - 60, 10, 60, {}, false, Align::Right, 8, 4));
    // The handler already on the band is kept and run first; assigning a new one without calling
    // it would lose whatever it sets.
    const auto antes = cabecalho.beforePrint;
    cabecalho.beforePrint = [this, antes](BandContext& c) {
        if (antes) antes(c);
        c.setText(QStringLiteral("QRSysData1"), contexto().agora.date().toString(QStringLiteral("dd/MM/yyyy")));
        c.setText(QStringLiteral("QRSysData2"), contexto().agora.time().toString(QStringLiteral("hh:mm:ss")));
    };
}

// Takes the list the caller has already read, so the selection is not queried again; the
// connection serves only abreOrgao. The fields set on r are read while the pages are built, so
// prepara comes last.
report::Document GeraRelatorio(db::Connection& conn, const report::Context& contexto, const Selecao& s,
                               const std::vector<Servidor>& servidores, const QString& titulo) {
    RelatorioContracheques r(s.variante, contexto);
    r.carrega(servidores, s.mes, s.ano);
    r.abreOrgao(conn);
    r.Estado = contexto.EstadoRelatorio;
    r.EMPRESA = contexto.NomeOrgao;
    r.Exercicio = QStringLiteral("Exercício : ") + s.mes + QLatin1Char('/') + s.ano;
    r.Titulo = titulo;
    return r.prepara();
}

}  // namespace contrachequeonline
