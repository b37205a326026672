#pragma once
// Small routines that forms and file writers of every area share. Texts are
// UTF-16: one character is one code unit, positions count from 1 in the
// comments below.
#include <QChar>
#include <QDate>
#include <QString>

// The digits "0" to "9" of texto, in order.
QString SomenteNumeros(const QString& texto);
// The letters a..x, z, A..X, Z of texto (y, Y, accented letters, digits and blanks dropped).
QString SomenteLetras(const QString& texto);
// Blanks put in front while texto is shorter than tamanho; never trims or cuts.
QString CompletaEspacosEsquerda(const QString& texto, int tamanho);
// texto trimmed of blanks and control characters, then padded to tamanho with
// the first character of caractere: appended when lado starts with "D"/"d",
// else put in front. Never cuts. caractere must not be empty.
QString CompletaTexto(const QString& texto, const QString& caractere, int tamanho, const QString& lado);
// Runs of U+0020 become one blank; nothing is trimmed.
QString RemoveEspacosDuplos(const QString& texto);
// texto trimmed, with the first (case-sensitive) occurrence of antigo replaced
// by novo. Without an occurrence the trimmed texto comes back.
QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo);
// Accented Latin-1 vowels and Ç/ç, ª and º to their plain letters; Å, Ñ, Ý and the rest unchanged.
QString RemoveAcentos(const QString& texto);
// Half away from zero to cents, of the double's own value; returns the double
// nearest that cent. Only for callers that hold a floating value: amounts of
// the program are Decimal.
double ArredondaCentavos(double valor);
// "janeiro" .. "dezembro"; abbreviated: the first three characters. Throws
// std::out_of_range when mes is not 1..12.
QString NomeDoMes(int mes, bool abreviado);
// prefixo + ", 5 de março de 2019."
QString DataPorExtenso(const QString& prefixo, const QDate& data);
// 28..31; 0 for an invalid date.
int DiasNoMes(const QDate& data);
// Empty for the empty date mask "/  /" (blanks around allowed), else texto untouched.
QString DataOuVazio(const QString& texto);
// Key filters: the key itself or the null character, which cancels it.
QChar TeclaSomenteNumero(QChar tecla);
QChar TeclaNumeroVirgula(QChar tecla);
// CPF check digits of the masked "###.###.###-##". Throws std::invalid_argument
// when a digit position holds something else.
bool ValidaCPF(const QString& cpf);
// PIS/PASEP check digit of the 11 digits at the start of pis (false when pis is
// blank). Throws std::invalid_argument for fewer than 11 characters or a non-digit.
bool ValidaPIS(const QString& pis);
// Each UTF-16 code unit shifted up/down by deslocamento, modulo 65536.
// Throws std::invalid_argument when deslocamento is not positive: an unset
// shift must never pass for a scrambling.
QString CriptografaSenha(const QString& senha, int deslocamento);
QString DescriptografaSenha(const QString& senha, int deslocamento);
