#!/usr/bin/env bash
# Screenshots of the windows for docs/screenshots: runs the built program
# (the debug build, or the one named by ZOT_PROGRAMA) under Xvfb on a copy of
# its program folder. The program, with ZOT_CAPTURA set, drives its own main
# window through a NORVA validation of the example file and grabs each state:
# identificacao.png (the company window opened by "Editar" on the example's
# company), tipos.png, arquivos.png, progresso.png, resumo.png,
# recibo_informacoes.png and previa_recibo.png (the receipt's information
# dialog and print preview), relatorios.png (the report choice),
# servidor.png (the officer's window), sobre.png,
# leiautes.png (the list of layout documents, one selected), mensagens.png
# and mensagens_resumo.png (the findings viewer after validating the NORVA
# example with content mistakes), then adiciona_arquivos.png (the add-files
# dialog filled with the pension example's year), leiaute.png (the layout
# window its contributions' layout button opens, the ruler on the value
# field) and totais.png (the totals window of the fiscal-document example's
# January 2023, grouped by month), confirmed, salvar.png (the save dialog
# "Salvar Arquivo(s)" of that month, which then saves it as Original),
# transmissao_mensagem.png and transmissao.png (the transmission window's
# message window without the transmission program, and the window listing
# that file), then conferir_recibo.png (the
# authority's receipt hash check on that example saved for delivery by the
# command line, in a program folder of its own).
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
programa="${ZOT_PROGRAMA:-$raiz/build/debug/bin/zotvalid}"
if [ ! -x "$programa" ]; then
  echo "captura: programa não encontrado ($programa); compile antes: cmake --build --preset debug" >&2
  exit 1
fi
temporaria="$(mktemp -d)"
trap 'rm -rf "$temporaria"' EXIT
cp -r "$(dirname "$programa")/home" "$temporaria/home"
saida="$raiz/docs/screenshots"
mkdir -p "$saida"
export LC_ALL=pt_BR.UTF-8 LANG=pt_BR.UTF-8
export ZOT_CAPTURA="$saida"
export ZOT_CAPTURA_NORVA="$raiz/examples/1-norva/limpo/norva_004_CTB_2013.txt"
export ZOT_CAPTURA_NORVA_ERROS="$raiz/examples/1-norva/com-erros/conteudo_ctbfpg.txt"
export ZOT_CAPTURA_PREVIDENCIA="$raiz/examples/9-previdencia-posicional/limpo/2012"
export ZOT_CAPTURA_DOCFIS="$raiz/examples/2-ntx15-documentos-fiscais/limpo"
cp -r "$(dirname "$programa")/home" "$temporaria/entrega"
(
  cd "$raiz/examples/2-ntx15-documentos-fiscais/limpo"
  linha() { ASAN_OPTIONS=detect_leaks=0 "$programa" --pasta "$temporaria/entrega" "$@" >/dev/null; }
  linha empresa --cnpj 12345678000195 --nome 'Papelaria Modelo' --uf SP --contato-nome 'Maria Souza' \
    --contato-cpf 52998224725
  linha --sim validar --tipo 'NTX15$DOCFIS' --tabela 'NTX15$PART=tabelas/participantes.txt' \
    --tabela 'NTX15$PROD=tabelas/produtos.txt' --tabela 'NTX15$UNID=tabelas/unidades.txt' \
    --pasta-periodo 202301=202301 --salvar entrega 2>/dev/null
)
export ZOT_CAPTURA_ENTREGA="$temporaria/entrega/Gravados/NTX15DF-12345678000195-202301"
# Qt keeps its caches until the process ends: no leak report for them.
export ASAN_OPTIONS=detect_leaks=0
xvfb-run -a -s "-screen 0 1440x1024x24" "$programa" --pasta "$temporaria/home"
ls -1 "$saida"/*.png
