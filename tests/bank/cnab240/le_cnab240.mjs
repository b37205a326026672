// Reads a CNAB 240 credit remittance with nothing but a public FEBRABAN 240
// payment map (the "multipag_transferencias" layout of the nodenab package,
// whose positions are those of the Banco do Brasil and Caixa files), and
// checks it against what the test says the file must hold.
//
//   node le_cnab240.mjs <file.REM> <expected.json> [<map folder>]
//
// expected.json: {layout ("bb" when absent, or "caixa"), banco, nsa, data, hora, pagamento, total,
//                 favorecidos: [{matricula, nome, agencia, dvAgencia, conta, dvConta, valor, cpf}],
//                 enderecoB: {logradouro, numero, bairro, cidade, cep, sufixoCep, uf}}   (caixa only)
// The "caixa" layout sends a segment B after every segment A, the two numbered together.
// Exits 0 when every check passes; otherwise prints each failure and exits 1.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';

const [, , arquivo, esperadoJson, pastaMapa] = process.argv;
const require = createRequire(import.meta.url);
const mapaPath = pastaMapa
  ? join(pastaMapa, 'node_modules/nodenab/layouts/237/240/multipag_transferencias.json')
  : require.resolve('nodenab/layouts/237/240/multipag_transferencias.json');
const mapa = JSON.parse(readFileSync(mapaPath, 'utf8')).remessa;
const esperado = JSON.parse(readFileSync(esperadoJson, 'utf8'));

const falhas = [];
const confere = (oque, obtido, quer) => {
  if (obtido !== quer) falhas.push(`${oque}: got ${JSON.stringify(obtido)}, expected ${JSON.stringify(quer)}`);
};

// Where our files knowingly differ from this map: numeric fields of the map
// that our layouts leave blank, by layout, record and field. Each is checked
// to be blank, so a change there shows up too.
const layout = esperado.layout ?? 'bb';
const brancosConhecidos = {
  // Banco do Brasil file
  bb: {
    header_lote: ['indicativo_forma_pagamento'],                       // 223-224: our batch header is blank from 223 to 240
    segmento_a: ['data_real_efetivacao', 'valor_real_efetivacao'],     // 155-177: our segment A is blank from 135 to 177
    trailer_lote: ['numero_aviso'],                                    // 60-65: our batch trailer is blank from 60 to 240
  },
  // Caixa CNAB 240 NSGD and SIACC 240 files
  caixa: {
    header_lote: ['indicativo_forma_pagamento'],                       // 223-224: the batch header is blank from 223 to 240
    segmento_b: ['aviso_favorecido', 'codigo_ug_centralizadora', 'codigo_ispb'],   // 226-240: segment B ends with 30 blanks
  },
}[layout];
// Positions no field of the map covers: segment A's 219, since the map
// declares codigo_finalidade_doc at [218, 218] with picture X(2).
const descobertas = { segmento_a: [219] };
const comB = layout === 'caixa';
const porFavorecido = comB ? 2 : 1;

// The file as Windows-1252 bytes: one byte a position, CR LF after every record.
const bytes = readFileSync(arquivo);
const texto = bytes.toString('latin1');
confere('file ends with CR LF', texto.endsWith('\r\n'), true);
const linhas = texto.split('\r\n');
linhas.pop();
linhas.forEach((l, i) => confere(`record ${i + 1} length`, l.length, 240));
confere('no bare LF or CR', /[\r\n]/.test(linhas.join('')), false);

const campo = (linha, f) => linha.slice(f.pos[0] - 1, f.pos[1]);
const le = (linha, registro) => {
  const out = {};
  for (const [nome, f] of Object.entries(mapa[registro] ?? mapa.detalhes[registro])) out[nome] = campo(linha, f);
  return out;
};

// Every field against its picture; positions the map leaves uncovered.
function confereTipos(linha, registro, n) {
  const campos = mapa[registro] ?? mapa.detalhes[registro];
  const cobertas = new Set();
  for (const [nome, f] of Object.entries(campos)) {
    for (let p = f.pos[0]; p <= f.pos[1]; p++) cobertas.add(p);
    const v = campo(linha, f);
    if ((brancosConhecidos[registro] ?? []).includes(nome)) {
      confere(`record ${n} ${registro}.${nome} (known blank)`, v.trim(), '');
    } else if (f.picture.startsWith('9')) {
      if (!/^[0-9]*$/.test(v)) falhas.push(`record ${n} ${registro}.${nome} [${f.pos}] ${f.picture}: "${v}" is not numeric`);
    }
  }
  const falta = [];
  for (let p = 1; p <= 240; p++) if (!cobertas.has(p)) falta.push(p);
  confere(`record ${n} ${registro}: positions no field covers`, JSON.stringify(falta), JSON.stringify(descobertas[registro] ?? []));
}

const n = esperado.favorecidos.length;
const m = n * porFavorecido;   // detail records
confere('records', linhas.length, m + 4);
if (linhas.length === m + 4) {
  const tipos = linhas.map((l) => l[7]);
  confere('record types', tipos.join(''), '01' + '3'.repeat(m) + '59');

  const ha = le(linhas[0], 'header_arquivo');
  confereTipos(linhas[0], 'header_arquivo', 1);
  confere('file header bank', ha.codigo_banco, esperado.banco);
  confere('file header lot', ha.lote_servico, '0000');
  confere('file header NSA', ha.numero_sequencial, esperado.nsa);
  confere('file header date', ha.data_geracao, esperado.data);
  confere('file header time', ha.hora_geracao, esperado.hora);
  confere('file header remittance code', ha.codigo_remessa_retorno, '1');

  const hl = le(linhas[1], 'header_lote');
  confereTipos(linhas[1], 'header_lote', 2);
  confere('batch header lot', hl.lote_servico, '0001');
  confere('batch header operation', hl.tipo_operacao, 'C');
  confere('batch header bank', hl.codigo_banco, esperado.banco);

  let soma = 0n;
  esperado.favorecidos.forEach((f, i) => {
    const linha = linhas[2 + i * porFavorecido];
    const a = le(linha, 'segmento_a');
    confereTipos(linha, 'segmento_a', 3 + i * porFavorecido);
    const q = `segment A ${i + 1}`;
    confere(`${q} lot`, a.lote_servico, '0001');
    confere(`${q} number`, a.numero_registro, String(i * porFavorecido + 1).padStart(5, '0'));
    confere(`${q} segment`, a.codigo_segmento, 'A');
    confere(`${q} payee bank`, a.codigo_banco_favorecido, esperado.banco);
    confere(`${q} agency`, a.agencia_favorecido, f.agencia);
    confere(`${q} agency digit`, a.verificador_agencia_favorecido, f.dvAgencia);
    confere(`${q} account`, a.conta_favorecido, f.conta);
    confere(`${q} account digit`, a.verificador_conta_favorecido, f.dvConta);
    confere(`${q} name`, a.nome_favorecido.trimEnd(), f.nome);
    confere(`${q} registration`, a.numero_documento_empresa.trimEnd(), f.matricula);
    confere(`${q} payment date`, a.data_pagamento, esperado.pagamento);
    confere(`${q} currency`, a.tipo_moeda, 'BRL');
    confere(`${q} amount`, a.valor_pagamento, f.valor.padStart(15, '0'));
    soma += BigInt(a.valor_pagamento);
    if (!comB) return;
    const linhaB = linhas[3 + i * 2];
    const b = le(linhaB, 'segmento_b');
    confereTipos(linhaB, 'segmento_b', 4 + i * 2);
    const r = `segment B ${i + 1}`;
    confere(`${r} lot`, b.lote_servico, '0001');
    confere(`${r} number`, b.numero_registro, String(i * 2 + 2).padStart(5, '0'));
    confere(`${r} segment`, b.codigo_segmento, 'B');
    confere(`${r} registration kind`, b.tipo_inscricao_favorecido, '1');
    confere(`${r} CPF`, b.numero_inscricao_favorecido, f.cpf.padStart(14, '0'));
    const e = esperado.enderecoB;
    confere(`${r} street`, b.logradouro_favorecido.trim(), e.logradouro);
    confere(`${r} number`, b.numero_favorecido, e.numero);
    confere(`${r} district`, b.bairro_favorecido.trim(), e.bairro);
    confere(`${r} city`, b.cidade_favorecido.trim(), e.cidade);
    confere(`${r} CEP`, b.cep_favorecido, e.cep);
    confere(`${r} CEP suffix`, b.sufixo_cep_favorecido, e.sufixoCep);
    confere(`${r} state`, b.sigla_uf_favorecido, e.uf);
    confere(`${r} due date`, b.data_vencimento, esperado.pagamento);
    confere(`${r} amount`, b.valor_documento, a.valor_pagamento);
    for (const z of ['valor_abatimento', 'valor_desconto', 'valor_mora', 'valor_multa']) confere(`${r} ${z}`, b[z], '0'.repeat(15));
  });

  const tl = le(linhas[m + 2], 'trailer_lote');
  confereTipos(linhas[m + 2], 'trailer_lote', m + 3);
  confere('batch trailer lot', tl.lote_servico, '0001');
  confere('batch trailer records', tl.quantidade_registros, String(m + 2).padStart(6, '0'));
  confere('batch trailer sum', tl.somatoria_valores, soma.toString().padStart(18, '0'));
  confere('batch trailer sum as expected', tl.somatoria_valores, esperado.total.padStart(18, '0'));

  const ta = le(linhas[m + 3], 'trailer_arquivo');
  confereTipos(linhas[m + 3], 'trailer_arquivo', m + 4);
  confere('file trailer lot', ta.lote_servico, '9999');
  confere('file trailer batches', ta.quantidade_lotes, '000001');
  confere('file trailer records', ta.quantidade_registros, String(m + 4).padStart(6, '0'));
}

if (falhas.length) {
  for (const f of falhas) console.log('FAIL ' + f);
  process.exit(1);
}
console.log(`ok: ${linhas.length} records, ${n} payees`);
