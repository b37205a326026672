/*
 * Slices a list with mid() and joins it, closing with the last item or the leftover count.
 */
#include "payroll/ListasDaFolha.h"

namespace procedimentos {

QString ListaDePeriodos(const QStringList& l) {
    // Covers the empty list too: value(0) gives an empty string, where back() needs an item.
    if (l.size() <= 1) return l.value(0);
    return l.mid(0, l.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + l.back();
}

QString ListaCodigos(const QStringList& codigos, int quantos) {
    QString s = codigos.mid(0, quantos).join(QStringLiteral(", "));
    if (codigos.size() > quantos) s += QStringLiteral(" e mais %1").arg(codigos.size() - quantos);
    return s;
}

}  // namespace procedimentos
