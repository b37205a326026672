#include "reports/forms/Auditoria.h"

#include "platform/text/NumberFormat.h"
#include "reports/selection/FiltroRelatorio.h"
#include "reports/selection/MesAno.h"

namespace relatorios {

using report::Align;
using report::BandContext;
using report::BandDef;
using report::Font;
using report::Item;

namespace {

constexpr double kLargura = 277;

const QString kFiltros = QStringLiteral(":PSERVIDOR, :PSITUACAO, :PCARGO, :PCENTRO, :PLOCACAO, :PPCCS, :PVINCULO, :PBANCO,"
                                        " :PGRUPOSERVIDORES");

// One amount column: its place, the period caption above it (none for a
// difference) and its title.
struct Coluna {
    QString nome;
    double x, w;
    QString superior;
    QString titulo;
};

// The three columns of one comparison: comparison period, current period, difference.
void trio(std::vector<Coluna>& v, double& x, double w, int grupo, const QString& titulo, int primeiro) {
    const QString n = QString::number(grupo);
    v.push_back({QStringLiteral("C%1").arg(primeiro), x, w, QStringLiteral("COMPARA") + n, titulo});
    v.push_back({QStringLiteral("C%1").arg(primeiro + 1), x + w, w, QStringLiteral("ATUAL") + n, titulo});
    v.push_back({QStringLiteral("C%1").arg(primeiro + 2), x + 2 * w, w, {}, QStringLiteral("Diferença")});
    x += 3 * w;
}

Font courier() {
    Font f;
    f.family = QStringLiteral("Courier New");
    f.size = 8;
    f.bold = true;
    return f;
}

}  // namespace

TFrm_RelatorioAuditoria::TFrm_RelatorioAuditoria(FormaAuditoria forma, const report::Context& contexto)
    : Relatorio(NomeAuditoria(forma), contexto), forma_(forma) {
    // Logo, page number in the footer, no pages without lines.
    cabecalho_ = Cabecalho::Rodape;
    comSelecionado_ = true;
}

void TFrm_RelatorioAuditoria::abreDados(db::Connection& conn, const Parametros& parametros) {
    const QString entradas = QStringLiteral("(:MES, :ANO, :MES2, :ANO2, ") + kFiltros + QStringLiteral(") J");
    if (forma_ == FormaAuditoria::Eventos) {
        // The period rows that pass the filters, with or without events.
        const QString servidores =
            QStringLiteral("SELECT COUNT(A.IDSERVIDOR) AS QUANTIDADE FROM MENSAL A"
                           " LEFT JOIN SERVIDORES B ON A.IDSERVIDOR = B.IDSERVIDOR WHERE A.MES = :MES AND A.ANO = :ANO AND ") +
            selecao::BlocoFiltro(selecao::Partida::Mensal, {{}, QStringLiteral("A"), QStringLiteral("B")});
        const report::Rows atual = report::ReportQuery(conn, servidores, parametros);
        Parametros compara = parametros;
        compara.insert(QStringLiteral("MES"), parametros.value(QStringLiteral("MES2")));
        compara.insert(QStringLiteral("ANO"), parametros.value(QStringLiteral("ANO2")));
        const report::Rows anterior = report::ReportQuery(conn, servidores, compara);
        servidoresAtual_ = atual.empty() ? 0 : atual[0].integer(QStringLiteral("QUANTIDADE"));
        servidoresCompara_ = anterior.empty() ? 0 : anterior[0].integer(QStringLiteral("QUANTIDADE"));
        dados_ = report::ReportQuery(
            conn,
            QStringLiteral("SELECT J.S_IDEVENTO, J.S_EVENTO, J.S_TIPO, J.S_VALORATUAL, J.S_QUANTATUAL, J.S_VALORCOMPARA,"
                           " J.S_QUANTCOMPARA FROM SP_AUDITORIA01") +
                entradas + QStringLiteral(" WHERE J.S_QUANTATUAL > 0 OR J.S_QUANTCOMPARA > 0 ORDER BY J.S_IDEVENTO"),
            parametros);
    } else {
        dados_ = report::ReportQuery(
            conn,
            QStringLiteral("SELECT J.S_IDSERVIDOR, J.S_SERVIDOR, J.S_D_ADMISSAO, J.S_QUANTCREDITOATUAL,"
                           " J.S_VALORCREDITOATUAL, J.S_QUANTDEBITOATUAL, J.S_VALORDEBITOATUAL, J.S_QUANTCREDITOCOMPARA,"
                           " J.S_VALORCREDITOCOMPARA, J.S_QUANTDEBITOCOMPARA, J.S_VALORDEBITOCOMPARA FROM SP_AUDITORIA02") +
                entradas +
                QStringLiteral(" WHERE J.S_QUANTCREDITOATUAL <> J.S_QUANTCREDITOCOMPARA"
                               " OR J.S_VALORCREDITOATUAL <> J.S_VALORCREDITOCOMPARA"
                               " OR J.S_QUANTDEBITOATUAL <> J.S_QUANTDEBITOCOMPARA"
                               " OR J.S_VALORDEBITOATUAL <> J.S_VALORDEBITOCOMPARA ORDER BY J.S_SERVIDOR"),
            parametros);
    }
}

void TFrm_RelatorioAuditoria::reinicia() {
    zebrado_ = true;
    linhas_ = 0;
    for (Decimal& t : totais_) t = Decimal();
}

void TFrm_RelatorioAuditoria::corpo(report::Engine& e) {
    if (forma_ == FormaAuditoria::Eventos)
        corpoEventos(e);
    else
        corpoServidores(e);
}

namespace {

// The column header: the period captions on a silver ground above their
// columns, the titles below; printed at the head of each page with lines.
BandDef cabecalhoColunas(const std::vector<Coluna>& fixas, const std::vector<Coluna>& valores, const QColor& prata,
                         const QString& atual, const QString& compara) {
    BandDef cab;
    cab.name = QStringLiteral("ColumnHeaderBand1");
    cab.height = 10;
    cab.items.push_back(linha(QStringLiteral("QRShape1"), 0, 0.2, kLargura));
    int n = 1;
    for (const Coluna& c : fixas)
        cab.items.push_back(rotulo(QStringLiteral("QRLabel%1").arg(n++), c.x, 5.2, c.w, c.titulo, true,
                                   c.nome == QLatin1String("S_EVENTO") || c.nome == QLatin1String("S_SERVIDOR")
                                       ? Align::Left
                                       : Align::Center));
    for (const Coluna& c : valores) {
        if (!c.superior.isEmpty()) {
            Item s = rotulo(c.superior, c.x, 1, c.w - 0.5, c.superior.startsWith(QLatin1String("ATUAL")) ? atual : compara,
                            true, Align::Center);
            s.background = prata;
            cab.items.push_back(s);
        }
        cab.items.push_back(rotulo(QStringLiteral("QRLabel%1").arg(n++), c.x, 5.2, c.w, c.titulo, true, Align::Right));
    }
    cab.items.push_back(linha(QStringLiteral("QRShape2"), 0, 9.8, kLargura));
    return cab;
}

// The detail line under that header: code, name, then the third fixed column
// centred (bold on the events form), the values right-aligned.
BandDef detalheColunas(const std::vector<Coluna>& fixas, const std::vector<Coluna>& valores, bool terceiraNegrito) {
    BandDef det;
    det.name = QStringLiteral("DetailBand1");
    det.height = 4.5;
    det.items.push_back(rotulo(fixas[0].nome, fixas[0].x, 0.5, fixas[0].w, {}, false, Align::Center));
    det.items.push_back(rotulo(fixas[1].nome, fixas[1].x, 0.5, fixas[1].w, {}, false, Align::Left));
    det.items.push_back(rotulo(fixas[2].nome, fixas[2].x, 0.5, fixas[2].w, {}, terceiraNegrito, Align::Center));
    for (const Coluna& c : valores) det.items.push_back(rotulo(c.nome, c.x, 0.5, c.w, {}, false, Align::Right));
    return det;
}

}  // namespace

void TFrm_RelatorioAuditoria::corpoEventos(report::Engine& e) {
    const std::vector<Coluna> fixas = {
        {QStringLiteral("S_IDEVENTO"), 0, 10, {}, QStringLiteral("Código")},
        {QStringLiteral("S_EVENTO"), 11, 52, {}, QStringLiteral("Eventos")},
        {QStringLiteral("S_TIPO"), 64, 7, {}, QStringLiteral("Tipo")},
    };
    std::vector<Coluna> valores;
    double x = 72;
    trio(valores, x, 13.5, 1, QStringLiteral("Quant."), 1);
    trio(valores, x, 18, 2, QStringLiteral("Crédito"), 4);
    trio(valores, x, 18, 3, QStringLiteral("Débito"), 7);
    trio(valores, x, 18, 4, QStringLiteral("Líquido"), 10);
    e.setColumnHeader(cabecalhoColunas(fixas, valores, cor(QStringLiteral("clSilver")), ATUAL, COMPARA), true);

    BandDef det = detalheColunas(fixas, valores, true);
    det.beforePrint = [this](BandContext& c) {
        c.setBackground(cor(zebrado_ ? contexto().CorLinha1 : contexto().CorLinha2));
        zebrado_ = !zebrado_;
        preencheCampos(c, {});
        const report::Row* r = c.row();
        auto dec = [r](const char* col) { return r ? r->decimal(QLatin1String(col)) : Decimal(); };
        auto cnt = [r](const char* col) { return r ? Decimal::fromInt(r->integer(QLatin1String(col))) : Decimal(); };
        const Decimal qCompara = cnt("S_QUANTCOMPARA"), qAtual = cnt("S_QUANTATUAL");
        c.setText(QStringLiteral("C1"), TextoValor(qCompara));
        c.setText(QStringLiteral("C2"), TextoValor(qAtual));
        c.setText(QStringLiteral("C3"), TextoValor(qAtual - qCompara));
        // Each line is a credit or a debit; its net is that amount with its sign.
        Decimal credito[3], debito[3];
        const QString tipo = c.text(QStringLiteral("S_TIPO"));
        Decimal* alvo = tipo == QLatin1String("C") ? credito : tipo == QLatin1String("D") ? debito : nullptr;
        for (int i = 4; i <= 12; ++i) c.setText(QStringLiteral("C%1").arg(i), {});
        if (alvo) {
            alvo[0] = dec("S_VALORCOMPARA");
            alvo[1] = dec("S_VALORATUAL");
            alvo[2] = alvo[1] - alvo[0];
            const int primeiro = alvo == credito ? 4 : 7;
            for (int i = 0; i < 3; ++i) c.setText(QStringLiteral("C%1").arg(primeiro + i), TextoValor(alvo[i]));
            ++linhas_;
        }
        const Decimal liquidoCompara = credito[0] - debito[0], liquidoAtual = credito[1] - debito[1];
        const Decimal linha[9] = {credito[0], credito[1], credito[2], debito[0],   debito[1],
                                  debito[2],  liquidoCompara, liquidoAtual, liquidoAtual - liquidoCompara};
        for (int i = 0; i < 9; ++i) totais_[i] += linha[i];
    };

    BandDef sum;
    sum.name = QStringLiteral("SummaryBand1");
    sum.height = 20;
    sum.items.push_back(linha(QStringLiteral("QRShape3"), 0, 0.5, kLargura));
    sum.items.push_back(Item::label(QStringLiteral("Registros"), QRectF(0, 1.5, 70, 4), {}, courier()));
    for (int i = 0; i < 9; ++i) {
        const Coluna& c = valores[size_t(3 + i)];
        sum.items.push_back(rotulo(QStringLiteral("T%1").arg(4 + i), c.x, 1.5, c.w, {}, true, Align::Right));
    }
    sum.items.push_back(Item::label(QStringLiteral("ServidoresCompara"), QRectF(0, 6, 120, 4), {}, courier()));
    sum.items.push_back(Item::label(QStringLiteral("ServidoresAtual"), QRectF(0, 10.5, 120, 4), {}, courier()));
    sum.items.push_back(Item::label(QStringLiteral("Diferenca"), QRectF(0, 15, 120, 4), {}, courier()));
    sum.beforePrint = [this](BandContext& c) {
        // Courier New with the colons at the 29th character.
        c.setText(QStringLiteral("Registros"), QStringLiteral("Total de Registros          : ") + TextoContagem(linhas_));
        for (int i = 0; i < 9; ++i) c.setText(QStringLiteral("T%1").arg(4 + i), TextoValor(totais_[i]));
        c.setText(QStringLiteral("ServidoresCompara"),
                  QStringLiteral("Total de Servidores ") + COMPARA + QStringLiteral(" : ") + TextoContagem(servidoresCompara_));
        c.setText(QStringLiteral("ServidoresAtual"),
                  QStringLiteral("Total de Servidores ") + ATUAL + QStringLiteral(" : ") + TextoContagem(servidoresAtual_));
        c.setText(QStringLiteral("Diferenca"),
                  QStringLiteral("Diferença                   : ") + TextoContagem(servidoresAtual_ - servidoresCompara_));
        c.endPage();
    };
    e.setSummary(sum);
    e.run(dados_, det);
}

void TFrm_RelatorioAuditoria::corpoServidores(report::Engine& e) {
    const std::vector<Coluna> fixas = {
        {QStringLiteral("S_IDSERVIDOR"), 0, 16, {}, QStringLiteral("Matricula")},
        {QStringLiteral("S_SERVIDOR"), 17, 70, {}, QStringLiteral("Servidor")},
        {QStringLiteral("S_D_ADMISSAO"), 88, 18, {}, QStringLiteral("Admissão")},
    };
    std::vector<Coluna> valores;
    double x = 108;
    trio(valores, x, 18.5, 1, QStringLiteral("Crédito"), 1);
    trio(valores, x, 18.5, 2, QStringLiteral("Débito"), 4);
    trio(valores, x, 18.5, 3, QStringLiteral("Líquido"), 7);
    e.setColumnHeader(cabecalhoColunas(fixas, valores, cor(QStringLiteral("clSilver")), ATUAL, COMPARA), true);

    BandDef det = detalheColunas(fixas, valores, false);
    det.beforePrint = [this](BandContext& c) {
        c.setBackground(cor(zebrado_ ? contexto().CorLinha1 : contexto().CorLinha2));
        zebrado_ = !zebrado_;
        preencheCampos(c, {});
        const report::Row* r = c.row();
        auto dec = [r](const char* col) { return r ? r->decimal(QLatin1String(col)) : Decimal(); };
        const Decimal creditoCompara = dec("S_VALORCREDITOCOMPARA"), creditoAtual = dec("S_VALORCREDITOATUAL");
        const Decimal debitoCompara = dec("S_VALORDEBITOCOMPARA"), debitoAtual = dec("S_VALORDEBITOATUAL");
        const Decimal liquidoCompara = creditoCompara - debitoCompara, liquidoAtual = creditoAtual - debitoAtual;
        const Decimal linha[9] = {creditoCompara, creditoAtual, creditoAtual - creditoCompara,
                                  debitoCompara,  debitoAtual,  debitoAtual - debitoCompara,
                                  liquidoCompara, liquidoAtual, liquidoAtual - liquidoCompara};
        for (int i = 0; i < 9; ++i) {
            totais_[i] += linha[i];
            c.setText(QStringLiteral("C%1").arg(i + 1), TextoValor(linha[i]));
        }
    };

    BandDef sum;
    sum.name = QStringLiteral("SummaryBand1");
    sum.height = 6;
    sum.items.push_back(linha(QStringLiteral("QRShape3"), 0, 0.5, kLargura));
    // The label keeps its fixed text: the form never writes a number into it.
    sum.items.push_back(rotulo(QStringLiteral("Registros"), 0, 1.5, 80, QStringLiteral("Total de Registros :"), true,
                               Align::Left, 8, 4));
    for (int i = 0; i < 9; ++i) {
        const Coluna& c = valores[size_t(i)];
        sum.items.push_back(rotulo(QStringLiteral("T%1").arg(i + 1), c.x, 1.5, c.w, {}, true, Align::Right));
    }
    sum.beforePrint = [this](BandContext& c) {
        for (int i = 0; i < 9; ++i) c.setText(QStringLiteral("T%1").arg(i + 1), TextoValor(totais_[i]));
        c.endPage();
    };
    e.setSummary(sum);
    e.run(dados_, det);
}

QString NomeAuditoria(FormaAuditoria f) {
    return f == FormaAuditoria::Eventos ? QStringLiteral("TFrm_Relatorio107") : QStringLiteral("TFrm_Relatorio108");
}

std::optional<FormaAuditoria> FormaAuditoriaDe(const QString& nome) {
    for (FormaAuditoria f : {FormaAuditoria::Eventos, FormaAuditoria::Servidores})
        if (NomeAuditoria(f) == nome) return f;
    return std::nullopt;
}

QString ConfereComparacao(const QString& mes, const QString& ano) {
    switch (regras::Competencia::Confere(mes, ano)) {
    case regras::Competencia::Recusa::Mes: return regras::kMensagemMesFolhaValido;
    case regras::Competencia::Recusa::Ano: return kMensagemAnoComparacao;
    case regras::Competencia::Recusa::Nenhuma: break;
    }
    return {};
}

report::Document GeraAuditoria(db::Connection& conn, const report::Context& contexto, FormaAuditoria forma,
                               const Parametros& parametros, const QString& titulo, const QString& selecionado) {
    TFrm_RelatorioAuditoria r(forma, contexto);
    r.abreDados(conn, parametros);
    r.abreOrgao(conn);
    const QString atual = parametros.value(QStringLiteral("MES")) + QLatin1Char('/') + parametros.value(QStringLiteral("ANO"));
    r.ATUAL = atual;
    r.COMPARA = parametros.value(QStringLiteral("MES2")) + QLatin1Char('/') + parametros.value(QStringLiteral("ANO2"));
    r.Estado = contexto.EstadoRelatorio;
    r.EMPRESA = contexto.NomeOrgao;
    r.Exercicio = QStringLiteral("Folha : ") + atual;
    r.Titulo = titulo;
    r.Selecionado = selecionado;
    return r.prepara();
}

QString ExecutaAuditoria(db::Connection& conn, const report::Context& contexto, int tipo, const selecao::Filtros& filtros,
                         const QString& mesComparacao, const QString& anoComparacao, const QString& titulo,
                         const QString& selecionado, report::Composite& documentos) {
    const QString recusa = ConfereComparacao(mesComparacao, anoComparacao);
    if (!recusa.isEmpty()) return recusa;
    Parametros p = selecao::Parametros(filtros);
    p.insert(QStringLiteral("MES2"), mesComparacao);
    p.insert(QStringLiteral("ANO2"), anoComparacao);
    documentos.push_back(GeraAuditoria(conn, contexto, tipo == 14 ? FormaAuditoria::Eventos : FormaAuditoria::Servidores,
                                       p, titulo, selecionado));
    return {};
}

}  // namespace relatorios
