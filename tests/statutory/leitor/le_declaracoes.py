#!/usr/bin/env python3
"""Reads the DIRF file, the MANAD file, the MANAD spreadsheet and the RAIS
declaration back as an outside program would, knowing them only from their
published shapes:

  le_declaracoes.py dirf FILE...      pipe-terminated fields, one line kind each
  le_declaracoes.py manad FILE...     pipe-separated registers, block 9's counts
  le_declaracoes.py planilha FILE...  ';' separated, RFC 4180 quotes (csv module)
  le_declaracoes.py rais FILE...      551 positions, records 0, 1, 2 and 9

Every file is Windows-1252 with CR LF after every line. Prints on standard
output a JSON list with a summary per file, each listing under "erros" what
it found wrong; exits 1 when a file does not keep its shape.
"""
import csv
import json
import sys

# Fields per line, the line kind included, as the return's layout gives them.
DIRF_CAMPOS = {"DIRF": 6, "RESPO": 8, "DECPJ": 14, "IDREC": 2, "BPFDEC": 6, "INFPA": 5, "FIMDIRF": 1}
DIRF_TIPOS = ["RTPA", "RTRT", "RTPO", "RTPP", "RTDP", "RTIRF", "CJAC", "CJAA", "ESRT", "ESPO",
              "ESPP", "ESDP", "ESPA", "ESIR", "ESDJ", "RIP65", "RIDAC", "RIIRP", "RIAP", "RIMOG"]
for _t in DIRF_TIPOS:
    DIRF_CAMPOS[_t] = 14   # the kind, twelve months and the thirteenth salary

# Fields per register, the register code included.
MANAD_CAMPOS = {"0000": 17, "0001": 2, "0100": 10, "0990": 2, "K001": 2, "K050": 15, "K100": 6, "K150": 5,
                "K250": 14, "K300": 11, "K990": 2, "9001": 2, "9900": 3, "9990": 2, "9999": 2}


def linhas(caminho, erros):
    dados = open(caminho, "rb").read()
    if dados and not dados.endswith(b"\r\n"):
        erros.append("the last line has no CR LF")
    texto = dados.decode("cp1252")
    partes = texto.split("\r\n")
    if partes and partes[-1] == "":
        partes.pop()
    for n, l in enumerate(partes, 1):
        if "\r" in l or "\n" in l:
            erros.append("line %d: a bare CR or LF" % n)
    return partes


def dirf(caminho):
    erros = []
    tipos = {}
    ls = linhas(caminho, erros)
    for n, l in enumerate(ls, 1):
        if not l.endswith("|"):
            erros.append("line %d does not end with |" % n)
            continue
        campos = l.split("|")[:-1]
        tipo = campos[0]
        tipos[tipo] = tipos.get(tipo, 0) + 1
        esperado = DIRF_CAMPOS.get(tipo)
        if esperado is None:
            erros.append("line %d: unknown kind %s" % (n, tipo))
        elif len(campos) != esperado:
            erros.append("line %d: %s with %d fields, expected %d" % (n, tipo, len(campos), esperado))
        if tipo in DIRF_TIPOS:
            for v in campos[1:]:
                if v and not (v.isdigit() and v[0] != "0"):
                    erros.append("line %d: amount %r is not cents without leading zeros" % (n, v))
    if ls and (ls[0].split("|")[0] != "DIRF" or ls[-1] != "FIMDIRF|"):
        erros.append("the file does not open with DIRF and close with FIMDIRF")
    return {"linhas": len(ls), "tipos": tipos}, erros


def manad(caminho):
    erros = []
    contagem = {}
    declarado = {}
    ls = linhas(caminho, erros)
    for n, l in enumerate(ls, 1):
        campos = l.split("|")
        reg = campos[0]
        contagem[reg] = contagem.get(reg, 0) + 1
        esperado = MANAD_CAMPOS.get(reg)
        if esperado is None:
            erros.append("line %d: unknown register %s" % (n, reg))
        elif len(campos) != esperado:
            erros.append("line %d: %s with %d fields, expected %d" % (n, reg, len(campos), esperado))
        elif reg == "9900":
            declarado[campos[1]] = int(campos[2])
    for reg, quantos in declarado.items():
        if contagem.get(reg, 0) != quantos:
            erros.append("9900 counts %d lines of %s, the file has %d" % (quantos, reg, contagem.get(reg, 0)))
    for reg in MANAD_CAMPOS:
        if reg not in declarado and reg != "9900":
            erros.append("no 9900 line for %s" % reg)
    ultimo = ls[-1].split("|") if ls else []
    if ultimo[:1] != ["9999"] or int(ultimo[1]) != len(ls):
        erros.append("9999 does not count the lines of the file (%d)" % len(ls))
    bloco_k = sum(q for r, q in contagem.items() if r.startswith("K"))
    for l in ls:
        c = l.split("|")
        if c[0] == "K990" and int(c[1]) != bloco_k:
            erros.append("K990 says %s, block K has %d lines" % (c[1], bloco_k))
        if c[0] == "0990" and int(c[1]) != sum(q for r, q in contagem.items() if r.startswith("0")):
            erros.append("0990 does not count block 0")
    return {"linhas": len(ls), "registros": contagem}, erros


def planilha(caminho):
    erros = []
    linhas(caminho, erros)   # the line ends and the code page
    with open(caminho, newline="", encoding="cp1252") as f:
        linhas_csv = list(csv.reader(f, delimiter=";"))
    for n, r in enumerate(linhas_csv, 1):
        if len(r) != 13 or r[12] != "":
            erros.append("line %d: %d fields, expected 12 and the empty one after the last ;" % (n, len(r)))
    return {"linhas": [r[:12] for r in linhas_csv]}, erros


def rais(caminho):
    # Positions from the declaration's tables, counted from 1: sequence 1-6,
    # CNPJ 7-20, "00" 21-22, record type 23; record 9 counts records 1 at 24-29
    # and records 2 at 30-35, then blanks to 551.
    erros = []
    ls = linhas(caminho, erros)
    tipos = [l[22:23] for l in ls]
    for n, l in enumerate(ls, 1):
        if len(l) != 551:
            erros.append("line %d has %d positions" % (n, len(l)))
        if l[0:6] != "%06d" % n:
            erros.append("line %d: sequence %r" % (n, l[0:6]))
        if not l[6:20].isdigit() or l[20:22] != "00":
            erros.append("line %d: CNPJ %r" % (n, l[6:22]))
    if tipos[:2] != ["0", "1"] or tipos[-1:] != ["9"] or any(t != "2" for t in tipos[2:-1]):
        erros.append("records out of order: %s" % "".join(tipos))
    dois = tipos.count("2")
    if ls and (ls[-1][23:29] != "000001" or ls[-1][29:35] != "%06d" % dois or ls[-1][35:].strip()):
        erros.append("record 9 counts %r and %r, the file has 1 and %d" % (ls[-1][23:29], ls[-1][29:35], dois))
    return {"linhas": len(ls), "registros2": dois}, erros


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ("dirf", "manad", "planilha", "rais"):
        sys.stderr.write(__doc__)
        return 2
    leitor = {"dirf": dirf, "manad": manad, "planilha": planilha, "rais": rais}[sys.argv[1]]
    resumos = []
    for caminho in sys.argv[2:]:
        resumo, erros = leitor(caminho)
        resumo["erros"] = erros
        resumos.append(resumo)
    json.dump(resumos, sys.stdout, ensure_ascii=False)
    return 1 if any(r["erros"] for r in resumos) else 0


if __name__ == "__main__":
    sys.exit(main())
