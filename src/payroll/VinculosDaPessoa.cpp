#include "payroll/VinculosDaPessoa.h"

namespace folha {

namespace {
QString marcadorDaPessoa(qsizetype i) { return QStringLiteral("VINCULO_%1").arg(i + 1); }
}  // namespace

QString FiltroDaPessoa(const VinculosDaPessoa* pessoa, const char* coluna) {
    if (!pessoa) return {};
    QStringList marcadores;
    for (qsizetype i = 0; i < pessoa->ids.size(); ++i) marcadores << QLatin1Char(':') + marcadorDaPessoa(i);
    // A person of no bond reads nothing.
    if (marcadores.isEmpty()) return QStringLiteral(" AND 1 = 0");
    return QStringLiteral(" AND %1 IN (%2)").arg(QLatin1String(coluna), marcadores.join(QStringLiteral(", ")));
}

void VinculaPessoa(db::Statement& s, const VinculosDaPessoa* pessoa) {
    if (!pessoa) return;
    for (qsizetype i = 0; i < pessoa->ids.size(); ++i) s.bind(marcadorDaPessoa(i), pessoa->ids[i]);
}

VinculosDaPessoa LeVinculosDaPessoa(db::Transaction& t, const QString& id, const QString& principal) {
    const QString grupo = principal.trimmed().isEmpty() ? id : principal.trimmed();
    VinculosDaPessoa r;
    r.ids << id;
    db::Statement s(t, QStringLiteral("SELECT IDSERVIDOR FROM SERVIDORES WHERE (IDSERVIDOR = :P OR VINCULO_PRINCIPAL = :P)"
                                      " AND IDSERVIDOR <> :ID ORDER BY IDSERVIDOR"));
    s.bind(QStringLiteral("P"), grupo);
    s.bind(QStringLiteral("ID"), id);
    s.execute();
    while (s.next()) r.ids << s.text(1);
    return r;
}

}  // namespace folha
