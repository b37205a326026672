/*
 * Words what the clerk is asked before a load writes: the summary, a heading such as "2 linhas não
 * copiadas:" if rows were set aside, their reasons, then the question.
 */
#include "imports/Confirmacao.h"

#include <QLocale>

namespace importacao {

QString Quantidade(int n) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n); }

QString TextoConfirmacao(const QString& resumo, const std::vector<carga::Recusa>& separadas) {
    QString cabecalho = resumo;
    // With no rows there is no heading; one row takes the singular.
    if (!separadas.empty())
        cabecalho += QStringLiteral("\r%1 %2:").arg(Quantidade(int(separadas.size())),
                                                   separadas.size() == 1 ? QStringLiteral("linha não copiada")
                                                                         : QStringLiteral("linhas não copiadas"));
    return carga::MensagemRecusas(cabecalho, separadas) + QStringLiteral("\rConfirma?");
}

}  // namespace importacao
