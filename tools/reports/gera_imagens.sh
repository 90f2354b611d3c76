#!/bin/sh
# Regenerates docs/reports/*.png: the first page of each report, produced by
# the built program from the example files, and of a layout document (the debug build unless
# ZOT_PROGRAMA names another zotvalid; its program folder home/ beside it is
# copied, never changed).
#
#   tools/reports/gera_imagens.sh
set -eu
raiz=$(cd "$(dirname "$0")/../.." && pwd)
programa=${ZOT_PROGRAMA:-$raiz/build/debug/bin/zotvalid}
[ -x "$programa" ] || { echo "programa não encontrado: $programa (compile antes)" >&2; exit 2; }
trabalho=$(mktemp -d)
trap 'rm -rf "$trabalho"' EXIT
cp -r "$(dirname "$programa")/home" "$trabalho/home"
destino=$raiz/docs/reports

# Runs the program on the copied program folder from the examples folder;
# validation errors (status 1) are expected from the faulty sets.
zot() {
    status=0
    (cd "$raiz/examples" && ASAN_OPTIONS=detect_leaks=0 "$programa" --pasta "$trabalho/home" "$@") >/dev/null || status=$?
    [ "$status" -le 1 ] || { echo "falhou: zotvalid $*" >&2; exit 2; }
}

zot empresa --cnpj 12345678000195 --nome 'Papelaria Modelo Ltda' --uf SP --contato-nome 'Maria Souza' \
    --contato-cpf 52998224725 --contato-telefones '(11) 5555-0101'
zot validar --tipo 'AUTENTICA$ARQ' 0-autenticacao --recibo "$trabalho/recibo_entrega.pdf" \
    --informacoes 'Intimação nº 12/2024'
zot validar --tipo 'NORVA004$CTBFPG' 1-norva/com-erros/conteudo_ctbfpg.txt \
    --relatorio norva="$trabalho/resumo_norva.pdf" \
    --relatorio sintetico="$trabalho/mensagens_sintetico.pdf" \
    --relatorio analitico="$trabalho/mensagens_analitico.pdf"

# The transmission receipt: the clean NTX15 period saved for transmission,
# sent through the stand-in transmission program installed into the work
# folder (never the user's), its receipt checked and printed.
XDG_CONFIG_HOME="$trabalho/config"
export XDG_CONFIG_HOME
sh "$raiz/platform/korvo21/instala.sh" "$(dirname "$(dirname "$programa")")" "$trabalho/trelix" >/dev/null
ntx15=2-ntx15-documentos-fiscais/limpo
zot --sim validar --tipo 'NTX15$DOCFIS' --tabela "NTX15\$PART=$ntx15/tabelas/participantes.txt" \
    --tabela "NTX15\$PROD=$ntx15/tabelas/produtos.txt" --tabela "NTX15\$UNID=$ntx15/tabelas/unidades.txt" \
    --pasta-periodo "202301=$ntx15/202301" --salvar original
transmitido=12345678000195-ZOT-01-202301-ORIGI
zot transmissao enviar "$trabalho/home/Trelix/Gravadas/$transmitido.dec"
zot transmissao recibo "$trabalho/home/Trelix/Transmitidas/$transmitido.REC" --pdf "$trabalho/recibo_transmissao.pdf"

# The authority receipt: the mode of ZOT.INI and the officer's record.
printf '[GERAL]\nREC_AUTENTICACAO=6173\n' >"$trabalho/home/ZOT.INI"
cat >"$trabalho/home/Servidor.cds" <<'JSON'
{
  "registros": [{"MATRICULA": "0012345", "NOME_ORGAO": "OFZANIA", "NOME_SERVIDOR": "ANA PEREIRA"}],
  "tabela": "Servidor"
}
JSON
zot validar --tipo 'AUTENTICA$ARQ' 0-autenticacao --recibo "$trabalho/recibo_autoridade.pdf"

mkdir -p "$destino"
for relatorio in recibo_entrega recibo_autoridade resumo_norva mensagens_sintetico mensagens_analitico \
    recibo_transmissao; do
    pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$trabalho/$relatorio.pdf" "$destino/$relatorio"
    echo "$destino/$relatorio.png"
done

# The first page of a layout document, as the build wrote it into the program
# folder's Documentos.
pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$trabalho/home/Documentos/LEIAUTE NTX15 DOCUMENTOS FISCAIS.PDF" \
    "$destino/leiaute_ntx15_documentos_fiscais"
echo "$destino/leiaute_ntx15_documentos_fiscais.png"
