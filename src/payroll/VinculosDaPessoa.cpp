#include "payroll/VinculosDaPessoa.h"

#include <algorithm>

#include "core/CpfEmSql.h"
#include "employees/RegrasServidores.h"

namespace folha {

namespace {
QString marcadorDaPessoa(qsizetype i) { return QStringLiteral("VINCULO_%1").arg(i + 1); }

std::optional<servidores::Nomeado> nomeado(const db::Statement& s, int primeira) {
    if (s.isNull(primeira + 2)) return std::nullopt;
    return servidores::Nomeado{s.text(primeira + 3), s.text(primeira + 4)};
}
}  // namespace

// Naming none, a bond is his own main bond: most rows of a body read whole,
// whose columns need not be read.
QString PrincipalDaPessoa(const db::Statement& s, int primeira) {
    if (s.isNull(primeira)) return {};
    return servidores::PrincipalDaPessoa(s.text(primeira), s.text(primeira + 1), nomeado(s, primeira));
}

servidores::AParte VinculoAParte(const db::Statement& s, int primeira) {
    if (s.isNull(primeira)) return servidores::AParte::Nao;
    return servidores::VinculoAParte(s.text(primeira), s.text(primeira + 1), nomeado(s, primeira));
}

std::optional<servidores::Nomeado> LeNomeado(db::Transaction& t, const QString& nomeado) {
    db::Statement s(t, QStringLiteral("SELECT CPF, VINCULO_PRINCIPAL FROM SERVIDORES WHERE IDSERVIDOR = ?"));
    s.bind(1, nomeado);
    s.execute();
    if (!s.next()) return std::nullopt;
    return servidores::Nomeado{s.text(1), s.text(2)};
}

QString SqlDigitosDoCpf(const QString& coluna) { return SqlCpfPorDigitos(coluna); }

QString SqlVinculoDaPessoa() {
    return QStringLiteral("(S.IDSERVIDOR = :PRINCIPAL OR S.VINCULO_PRINCIPAL = :PRINCIPAL AND NOT EXISTS (SELECT 1"
                          " FROM SERVIDORES N WHERE N.IDSERVIDOR = S.VINCULO_PRINCIPAL AND (%1 <> %2"
                          " OR %3)))")
        .arg(SqlDigitosDoCpf(QStringLiteral("N.CPF")), SqlDigitosDoCpf(QStringLiteral("S.CPF")),
             SqlNomeiaVinculoPrincipal(QStringLiteral("N")));
}

QHash<QString, QStringList> PessoasDeVarios(const QHash<QString, QString>& principais) {
    QHash<QString, QStringList> r;
    for (auto it = principais.cbegin(); it != principais.cend(); ++it)
        if (!it.value().isEmpty()) r[it.value()] << it.key();
    for (auto it = r.begin(); it != r.end(); ++it) {
        std::sort(it->begin(), it->end());
        it->prepend(it.key());
    }
    return r;
}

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
    // The main bond, the bonds naming it, and those naming `id`: by key.
    // Saved naming a main bond of another CPF, or one that is a second bond,
    // he is a person of his own, and that main bond's person the one he
    // left: both are read.
    db::Statement s(t, QStringLiteral("SELECT S.IDSERVIDOR, ") + QLatin1String(kColunasDaPessoa) +
                           QStringLiteral(" FROM SERVIDORES S"
                                          " WHERE S.IDSERVIDOR = :P OR S.VINCULO_PRINCIPAL = :P OR S.IDSERVIDOR = :ID"
                                          " OR S.VINCULO_PRINCIPAL = :ID"
                                          " ORDER BY S.IDSERVIDOR"));
    QHash<QString, QString> principais;
    auto le = [&](const QString& grupo) {
        s.bind(QStringLiteral("P"), grupo);
        s.bind(QStringLiteral("ID"), id);
        s.execute();
        while (s.next()) principais.insert(s.text(1).trimmed(), PrincipalDaPessoa(s, 2));
    };
    const QString nomeado = principal.trimmed().isEmpty() ? id : principal.trimmed();
    le(nomeado);
    // A second bond named: the person he left is its main bond's.
    const QString grupo = principais.value(nomeado).isEmpty() ? nomeado : principais.value(nomeado);
    if (grupo != nomeado) le(grupo);
    VinculosDaPessoa r;
    r.ids << id;
    for (auto it = principais.cbegin(); it != principais.cend(); ++it)
        if (it.key() != id && (it.key() == nomeado || it.key() == grupo || it.value() == grupo || it.value() == id))
            r.ids << it.key();
    std::sort(r.ids.begin() + 1, r.ids.end());
    return r;
}

}  // namespace folha
