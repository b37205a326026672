#include "registries/EmUso.h"

#include <QStringList>

#include "platform/db/Database.h"
#include "platform/text/NumberFormat.h"

namespace cadastros {

std::vector<Uso> ContaUsos(db::Connection& conn, const std::vector<TipoDeUso>& tipos, const QString& codigo) {
    std::vector<Uso> usos;
    db::Transaction t(conn, {.readOnly = true});
    for (const TipoDeUso& tipo : tipos) {
        QStringList condicoes;
        for (const char* coluna : tipo.colunas) condicoes << QStringLiteral("X.%1 = :CODIGO").arg(QString::fromLatin1(coluna));
        db::Statement s(t, QStringLiteral("SELECT COUNT(*) FROM %1 X WHERE %2")
                               .arg(QString::fromLatin1(tipo.tabela), condicoes.join(QStringLiteral(" OR "))));
        s.bind(QStringLiteral("CODIGO"), codigo);
        s.execute();
        const qint64 n = s.next() ? s.integer(1) : 0;
        if (n > 0) usos.push_back({&tipo, n});
    }
    t.commit();
    return usos;
}

QString RecusaExclusao(const QString& oQue, const QString& codigo, const std::vector<Uso>& usos) {
    if (usos.empty()) return {};
    QStringList partes;
    for (const Uso& u : usos)
        partes << numfmt::formatMask(Decimal::fromInt(u.linhas), u"###,###,##0") + QLatin1Char(' ') +
                      QString::fromUtf8(u.linhas == 1 ? u.tipo->singular : u.tipo->plural);
    QString lista = partes.takeLast();
    if (!partes.isEmpty()) lista = partes.join(QStringLiteral(", ")) + QStringLiteral(" e ") + lista;
    return QStringLiteral("Atenção, %1 %2 está em uso em %3; nada foi excluído.").arg(oQue, codigo, lista);
}

}  // namespace cadastros
