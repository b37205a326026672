#pragma once
// User passwords are kept as salted slow hashes (libsodium's crypto_pwhash_str).
// Older databases hold them scrambled by a code-unit shift; those are read only
// when the installation has set the shift it used, and are replaced by a hash
// at the first successful login.
#include <QString>

namespace senhas {

// The hash text to store; throws std::runtime_error when libsodium cannot work.
QString Gera(const QString& senha);

// True when the stored text is one of our hashes (as opposed to an old scrambled password).
bool EhHash(const QString& armazenada);

enum class Resultado { Confere, NaoConfere, LegadoConfere };

// Compares a typed password with the stored text. A stored hash is verified;
// a scrambled password is accepted only when deslocamento > 0 and unscrambling
// gives the typed text (LegadoConfere: the caller then stores Gera(senha)).
Resultado Confere(const QString& armazenada, const QString& digitada, int deslocamento);

// A new password of capitals and digits, as the login upper-cases what is typed.
QString Aleatoria(int tamanho = 10);

}  // namespace senhas
