/*
 * Turns one employee's posted events into the texts a payslip prints. MontaHolerite walks the
 * events once, formatting each line while it adds to the credit, debit and margin sums, and writes
 * the totals only after the loop. ReferenciaHolerite supplies the reference text of those lines.
 * MensagemHolerite stands apart and picks one of three messages by precedence: maternity,
 * birthday, ordinary.
 */
#include "reports/forms/LinhasHolerite.h"

#include "core/Ext.h"
#include "payroll/Figuras.h"
#include "platform/text/NumberFormat.h"
#include "reports/forms/Relatorio.h"

namespace relatorios {

namespace {
QString doisDigitos(qint64 n) { return numfmt::formatMask(Decimal::fromInt(n), u"00"); }
}  // namespace

QString ReferenciaHolerite(const QString& nivel, qint64 prazo, qint64 prazoTotal) {
    if (prazo == 999) return nivel;
    return nivel + QLatin1Char(' ') + doisDigitos(prazo) + QLatin1Char('/') + doisDigitos(prazoTotal);
}

QString MensagemHolerite(const QDate& nascimento, const QString& mes, qint64 diasMaternidade,
                         const Decimal& valorMaternidade, const QString& mensagem, const QString& aniversario) {
    if (diasMaternidade > 0)
        return QStringLiteral("Licença Maternidade\nDias  : ") + doisDigitos(diasMaternidade) +
               QStringLiteral("     /     Valor : ") + TextoValor(valorMaternidade);
    // The month is padded first, so a birth in May matches mes "05" but not "5". An invalid birth
    // date falls through to the ordinary message.
    if (nascimento.isValid() && doisDigitos(nascimento.month()) == mes) return aniversario;
    return mensagem;
}

Holerite MontaHolerite(const std::vector<LancamentoHolerite>& lancamentos, bool comServidor) {
    Holerite h;
    folha::MargemConsignavel margem;
    std::vector<const LancamentoHolerite*> linhas;
    for (const LancamentoHolerite& l : lancamentos) linhas.push_back(&l);
    // Three events give 3 + 11 = 14 lines, all visible. With four, the 15th line is a filler that
    // is built but marked not visible.
    const int total = comServidor ? int(linhas.size()) + kLinhasPreenchimento : 1;
    // The last line takes CorLinha2 and the stripes alternate back from it.
    bool zebrado = comServidor ? total % 2 == 0 : true;
    for (int i = 0; i < total; ++i) {
        const LancamentoHolerite* l = i < int(linhas.size()) ? linhas[size_t(i)] : nullptr;
        LinhaHolerite out;
        out.preenchimento = comServidor && !l;
        out.visivel = i < kLinhasVisiveis;
        out.corLinha1 = zebrado;
        zebrado = !zebrado;
        out.credito = out.debito = QStringLiteral("0,00");
        if (l) {
            out.codigo = l->codigo;
            out.rubrica = l->rubrica;
            out.automatico = l->automatico;
            out.referencia = ReferenciaHolerite(l->nivel, l->prazo, l->prazoTotal);
            // A type other than "C" or "D" keeps "0,00" in both columns and enters neither total,
            // yet it still reaches the margin sum below.
            if (l->tipo == QLatin1String("C")) {
                h.creditos += l->valor;
                out.credito = TextoValor(l->valor);
                out.debito.clear();
            } else if (l->tipo == QLatin1String("D")) {
                h.debitos += l->valor;
                out.debito = TextoValor(l->valor);
                out.credito.clear();
            }
            margem.soma(l->consignavel, l->dedutivel, l->consignado, l->valor);
        } else if (!out.preenchimento) {
            // The skeleton's line: no event, so the reference is a blank and 00/00.
            out.referencia = ReferenciaHolerite({}, 0, 0);
        }
        h.linhas.push_back(std::move(out));
    }
    h.margem = margem.margem();
    // Only the printed text is held at "0,00" for a zero or negative margin; h.margem keeps the
    // real value.
    h.MargemConsignavel =
        QStringLiteral("Margem consignável : ") + (h.margem > Decimal() ? TextoValor(h.margem) : QStringLiteral("0,00"));
    const Decimal liquido = h.creditos - h.debitos;
    h.TTT1 = TextoValor(h.creditos);
    h.TTT2 = TextoValor(h.debitos);
    h.TTT3 = h.TTT4 = TextoValor(liquido);
    h.Valor_Extenso = QStringLiteral("( ") + ValorPorExtenso(liquido) + QStringLiteral(" )");
    return h;
}

}  // namespace relatorios
