#pragma once
// The record files the audit court and the generic exporters take in:
//   <?xml version="1.0" encoding="ISO-8859-1" ?>
//   <Raiz>
//   <Registro>
//   <Nome>valor</Nome>
//   ...
//   </Registro>
//   </Raiz>
// one element a line, CR LF. Values are escaped (&amp; &lt; &gt;), so a name
// such as "A & B <C>" keeps the file well-formed; the bytes are ISO-8859-1 as
// declared, and a character outside it (€, –, ’) goes as a numeric
// reference (&#8364;). A C0 control other than tab has no place in XML 1.0
// and refuses the record. How each value is formed from its column is the
// caller's rule; this writer takes texts.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <vector>

namespace xmllinhas {

struct Elemento {
    QString nome;
    QString valor;
};

// `texto` escaped and encoded, appended to `out`. False (out unchanged) at a
// control character.
bool escreveTexto(QStringView texto, QByteArray& out);

class Documento {
public:
    explicit Documento(QString raiz);

    // A record. False, with *elementoRecusado naming the element, when a value
    // holds a control character; the document is then as it was.
    bool adiciona(const QString& registro, const std::vector<Elemento>& elementos, QString* elementoRecusado = nullptr);

    int registros() const { return registros_; }
    // The whole file, the root closed.
    QByteArray bytes() const;

private:
    QString raiz_;
    QByteArray corpo_;
    int registros_ = 0;
};

}  // namespace xmllinhas
