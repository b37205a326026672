#include "employees/FiltroServidores.h"

namespace filtro {

namespace {
QString condicao(const QString& parametro, const QString& coluna) {
    return QStringLiteral("( CAST(:%1 AS VARCHAR(100)) = CAST('0' AS VARCHAR(100)) OR CAST(%2 AS VARCHAR(100)) = "
                          "CAST(:%1 AS VARCHAR(100)) )")
        .arg(parametro, coluna);
}
}  // namespace

QString valorCodigo(const QString& codigo) { return codigo.isEmpty() ? QStringLiteral("0") : codigo; }

QString valorSituacao(const QString& situacao) {
    return situacao == QStringLiteral("TODOS") ? QStringLiteral("0") : situacao;
}

QString condicaoGrupo(const QString& principal) {
    return QStringLiteral("( CAST(:PGRUPOSERVIDORES AS VARCHAR(100)) = CAST('0' AS VARCHAR(100)) OR %1.IDSERVIDOR IN "
                          "(SELECT X.IDSERVIDOR FROM GRUPOSSERVIDORES X WHERE X.IDGRUPO = CAST(:PGRUPOSERVIDORES AS "
                          "VARCHAR(100))) )")
        .arg(principal);
}

Bloco bloco(const Escolha& e, const Apelidos& a, bool comGrupo) {
    const struct {
        const char* parametro;
        QString coluna;
        QString valor;
    } itens[] = {
        {"PSERVIDOR", a.principal + QStringLiteral(".IDSERVIDOR"), valorCodigo(e.servidor)},
        {"PSITUACAO", a.periodo + QStringLiteral(".SITUACAO"), valorSituacao(e.situacao)},
        {"PCARGO", a.periodo + QStringLiteral(".IDCARGO"), valorCodigo(e.cargo)},
        {"PCENTRO", a.periodo + QStringLiteral(".IDCENTRO"), valorCodigo(e.centro)},
        {"PLOCACAO", a.periodo + QStringLiteral(".IDLOCACAO"), valorCodigo(e.locacao)},
        {"PPCCS", a.periodo + QStringLiteral(".IDPCCS"), valorCodigo(e.pccs)},
        {"PVINCULO", a.registro + QStringLiteral(".IDVINCULO"), valorCodigo(e.vinculo)},
        {"PBANCO", a.registro + QStringLiteral(".IDBANCO"), valorCodigo(e.banco)},
    };
    Bloco b;
    QStringList partes;
    for (const auto& i : itens) {
        partes << condicao(QString::fromLatin1(i.parametro), i.coluna);
        b.parametros.emplace_back(QString::fromLatin1(i.parametro), i.valor);
    }
    if (comGrupo) {
        partes << condicaoGrupo(a.principal);
        b.parametros.emplace_back(QStringLiteral("PGRUPOSERVIDORES"), valorCodigo(e.grupo));
    }
    b.condicao = partes.join(QStringLiteral(" AND "));
    return b;
}

}  // namespace filtro
