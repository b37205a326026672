/*
 * Checks the location code of each employee's row against the registered ones and collects a
 * refusal for those that fail. The constructor indexes the registered codes by their trimmed form,
 * confere is called row by row and remembers whom it has refused, and Mensagem turns the refusals
 * into one text at the end, empty if there were none.
 */
#include "registries/LocacoesDeclaradas.h"

#include <algorithm>

namespace locacoes {

QString SemBrancosFinais(const QString& c) {
    qsizetype n = c.size();
    while (n > 0 && c[n - 1] == QLatin1Char(' ')) --n;
    return n == c.size() ? c : c.left(n);
}

// The trimmed code is the key and the stored one the value, so confere hands back the code as
// registered, whatever blanks the row carried.
Declaradas::Declaradas(const std::vector<QString>& registradas) {
    for (const QString& c : registradas) registradas_.insert(SemBrancosFinais(c), c);
}

std::optional<QString> Declaradas::confere(const QString& codigo, const QString& servidor, const QString& nome,
                                           const QString& mes, const QString& ano) {
    const QString chave = SemBrancosFinais(codigo);
    // A blank code skips the lookup, so it is refused even if a blank code were registered.
    const auto it = chave.isEmpty() ? registradas_.constEnd() : registradas_.constFind(chave);
    if (it != registradas_.constEnd()) return *it;
    // An employee is listed once, with the first row that failed; later failing rows still return
    // nullopt.
    if (!citados_.contains(servidor)) {
        citados_.insert(servidor);
        recusas_.push_back({0, servidor, {},
                            QStringLiteral("%1, %2 em %3/%4.")
                                .arg(nome,
                                     chave.isEmpty() ? QStringLiteral("sem locação")
                                                     : QStringLiteral("locação %1 não cadastrada").arg(codigo),
                                     mes, ano)});
    }
    return std::nullopt;
}

QString Declaradas::Mensagem() const {
    if (recusas_.empty()) return {};
    // Sorts a copy, leaving the collected refusals in reading order.
    std::vector<carga::Recusa> r = recusas_;
    std::sort(r.begin(), r.end(), [](const carga::Recusa& a, const carga::Recusa& b) { return a.chave < b.chave; });
    return carga::MensagemRecusas(QStringLiteral("Atenção, há servidores com locação vazia ou não cadastrada no período; "
                                                 "nenhum arquivo foi gerado. Corrija em Locações ou na folha do servidor:"),
                                  r);
}

}  // namespace locacoes
