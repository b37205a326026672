#pragma once
// An amount in reais written in words, as printed on payslips: capital
// initials, no accents ("Tres", "Milhao").
#include <QString>

#include "platform/text/Decimal.h"

// Zero, a negative amount or one from 999 999 999,99 up gives twenty X
// ("X X ... X"); the largest amount written is 999 999 999,98. The amount is
// first rounded to the nearest cent, half away from zero.
QString ValorPorExtenso(double valor);
QString ValorPorExtenso(const Decimal& valor);

// The words of the number 0..999 that a three-digit group holds; "" for "000".
QString CentenaPorExtenso(const QString& grupo);
QString EscolheTexto(bool condicao, const QString& seVerdadeiro, const QString& seFalso);
