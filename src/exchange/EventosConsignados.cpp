/*
 * Registers the payroll events that consigned loans are posted under, ten for each lender.
 * EventosDosCredores derives codes and names from the profile's bases, and CadastraEventos inserts
 * those still free in one transaction. What could not be inserted is gathered in
 * ResultadoCadastro, whose mensagem words it for the user.
 */
#include "exchange/EventosConsignados.h"

#include <QSet>
#include <map>

namespace consignados {

QString Romano(int n) {
    static const char* const kNumerais[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};
    return n >= 1 && n <= 10 ? QString::fromLatin1(kNumerais[n - 1]) : QString();
}

std::vector<EventoConsignado> EventosDosCredores(const Bases& bases) {
    std::vector<EventoConsignado> v;
    for (size_t i = 0; i < kCredores.size(); ++i)
        for (int k = 1; k <= 10; ++k) {
            const int numero = bases.base[i] + k;
            v.push_back({static_cast<int>(i), numero, QStringLiteral("%1").arg(numero, 3, 10, QLatin1Char('0')),
                         QString::fromUtf8(kCredores[i].prefixo) + u' ' + Romano(k)});
        }
    return v;
}

// Empty when every event was inserted, so the count of inclusions is told only along with
// something left out.
QString ResultadoCadastro::mensagem() const {
    if (jaExistiam.isEmpty() && sobrepostas.empty() && acimaDe999.isEmpty()) return {};
    QStringList partes{QStringLiteral("Eventos consignados: %1 incluídos").arg(incluidos)};
    if (!jaExistiam.isEmpty()) partes << QStringLiteral("já existiam: ") + jaExistiam.join(QStringLiteral(", "));
    if (!sobrepostas.empty()) {
        QStringList pares;
        for (const auto& [fica, perde] : sobrepostas) pares << QStringLiteral("bancos %1 e %2").arg(fica, perde);
        partes << QStringLiteral("faixas sobrepostas: ") + pares.join(QStringLiteral(", "));
    }
    if (!acimaDe999.isEmpty()) partes << QStringLiteral("acima de 999: ") + acimaDe999.join(QStringLiteral(", "));
    return partes.join(QStringLiteral("; ")) + u'.';
}

ResultadoCadastro CadastraEventos(db::Connection& conn, const Bases& bases,
                                  const std::function<void(int, int)>& progresso) {
    ResultadoCadastro r;
    const std::vector<EventoConsignado> eventos = EventosDosCredores(bases);
    db::Transaction t(conn);
    // Holds the codes present before the first insert; those added by this run are tracked in
    // desteCadastro, without which overlapping ranges would insert one code twice.
    QSet<QString> existentes;
    {
        db::Statement s(t, QStringLiteral("SELECT IDEVENTO FROM EVENTOS"));
        s.execute();
        while (s.next()) existentes.insert(s.text(1));
    }
    db::Statement insere(t, QStringLiteral(
        "INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, CONSIGNADO, CONSIGNAVEL, DEDUZCONSIG, AUTOMATICO, DIGITADO, ULTIMO,"
        " PRAZADO, PRIORIDADE, VINCULACAO_DIRF, TIRASEFIP, TRANSPARENCIA, RESUMO, SIOPE, DEDUZSEFIP)"
        " VALUES (?, ?, 'D', 'S', 'N', 'S', 'N', '', '', 'N', 0, 'N', 'N', '', NULL, NULL, 'N')"));
    std::map<QString, int> desteCadastro;   // code -> lender that registered it in this run
    const int total = static_cast<int>(eventos.size());
    int feito = 0;
    for (const EventoConsignado& e : eventos) {
        const QString credor = QLatin1String(kCredores[static_cast<size_t>(e.credor)].codigo);
        // Tested first, since such a number has four digits and doesn't fit the three-digit codes.
        if (e.numero > 999) {
            r.acimaDe999 << QString::number(e.numero);
        } else if (const auto dono = desteCadastro.find(e.codigo); dono != desteCadastro.end()) {
            const std::pair<QString, QString> par{QLatin1String(kCredores[static_cast<size_t>(dono->second)].codigo), credor};
            // Bases 150 and 155 share the codes 156 to 160, but the pair of lenders is listed
            // once, not five times.
            if (std::find(r.sobrepostas.begin(), r.sobrepostas.end(), par) == r.sobrepostas.end()) r.sobrepostas.push_back(par);
        } else if (existentes.contains(e.codigo)) {
            r.jaExistiam << e.codigo;
        } else {
            insere.bind(1, e.codigo);
            insere.bind(2, e.nome);
            insere.execute();
            desteCadastro[e.codigo] = e.credor;
            ++r.incluidos;
        }
        if (progresso) progresso(++feito, total);
    }
    t.commit();
    return r;
}

}  // namespace consignados
