#!/usr/bin/env python3
"""Checks the SQL sources of rules/ with Firebird's own isql.

Builds the rules database, the layout database and every model database
(bases.py), then checks:
  - the rules database's content: the kinds of validation types and their
    settings, the NORVA record codes of every layout version, fixed-width
    layouts that add up to their line length, field types, rule names
    against the catalogue of the field rules, record types that the types
    name, message texts for every number that is produced;
  - the rules against the models: every record stored by procedure has its
    SP_ procedure with the parameters the importer passes (names, order,
    types, widths), every record stored into a table has the table and the
    columns, every final procedure has its signature, the two exceptions
    are numbers 1 and 2, TAB_CRITICAS has one row;
  - the procedures at work: for each model a few lines go through the SP_
    procedures and the final procedure, and the findings and totals are
    compared with what they must be;
  - with --gerador, the files of the generator against the layouts, and the
    clean files through the procedures without a single finding of theirs.

    tools/regras/verifica_sql.py [--pasta DIR] [--gerador build/release/tools/gen/zotgera]

Needs isql-fb (firebird3.0-utils) and the embedded engine
(firebird3.0-server-core). Exit status 0 when every check passed.
"""
import argparse
import collections
import pathlib
import re
import shutil
import sys
import tempfile

import bases

# Catalogue of the field rules of the rule engine (ValidaCampo).
CATALOGO = """NUM_DOCTO_FISCAL NUM_DOCTO_REFERENCIA DATA_ANTERIOR_PERIODO_FINAL
NTX15_DATA_EMISSAO NTX15_CTB_DT_LANCAMENTO NTX15_CTB_DT_SLD_INICIAL
GENERIC_DATA_NO_PERIODO NTX15_DATA_NO_PERIODO DATA_ADMISSAO DATA_PAGTO_FOLHA
DATA_NO_PERIODO_INFORMADO VALOR_MOEDA_POSITIVO NTX15_VALOR_MOEDA
NTX15_VALOR_POSITIVO ALIQUOTA_NTX15 NTX15_NCM NTX15_MODELO_DOCTO
SIT_TRIB_ESTADUAL SIT_TRIB_IPI SIT_TRIB_PISPASEP SIT_TRIB_COFINS RETIRA_ACENTOS
CNPJ_CPF_NTX15 CNPJ_MESMA_RAIZ_DECLARANTE NIVEL_CONTA HISTORICO_EMPENHO
COD_OCORRENCIA VALOR_POSITIVO TIPO_FOLHA CENTRALIZADOR ANO ANO_NULO
ANO_NO_PERIODO CPF_ABERTURA CPF CPF_NULO PIS NIT NIT_NULO CEI CEI_NULO CNPJ
CNPJ_NULO DT_ATUALIZACAO CATEGORIA COMP COMP_NO_PERIODO MESANO_NO_PERIODO
NORVA_CBO NORVA_CARGO ESTAB_NA_LISTA ESTAB_NULO E_MAIL FONE_FAX
INTEIRO_MAIOR_QUE_ZERO CEP CFOP UF UF_SIAFI""".split()

# Numbers the record importer records itself, and those of the field rules.
MSG_IMPORTADOR = [1001, 1002, 1003, 1004, 1007, 1008, 1009, 1014, 3001, 3501, 3502]
MSG_REGRAS = list(range(1020, 1069)) + list(range(3002, 3017)) + [3334, 3335, 3503, 3504]

CODIGOS_NORVA = ("0000|0001|0050|0100|0990|I001|I005|I050|I100|I150|I200|I250|I990|K001|"
                 "K050|K100|K150|K200|K250|K300|K990|L001|L050|L100|L150|L180|L200|L250|"
                 "L300|L350|L400|L450|L500|L550|L600|L650|L700|L750|L800|L990|9000|9001|"
                 "9900|9990|9999").split("|")

# Firebird field types (RDB$FIELD_TYPE).
FB_SMALLINT, FB_INTEGER, FB_BIGINT, FB_DOUBLE, FB_DATE, FB_TIMESTAMP, FB_CHAR, FB_VARCHAR = \
    7, 8, 16, 27, 12, 35, 14, 37


class Verificacao:
    def __init__(self):
        self.falhas = []
        self.conferidos = 0

    def confere(self, condicao, texto):
        self.conferidos += 1
        if not condicao:
            self.falhas.append(texto)
        return condicao


def tabela_do_registro(id_registro):
    return id_registro[10:14] if id_registro.startswith("NORVA") else id_registro


# --------------------------------------------------------------------------
# The rules database.

class Regras:
    def __init__(self, pasta, trava):
        banco = pasta / "regras30.dat"
        q = lambda sql: bases.consulta(banco, sql, trava)
        self.tipos = q("SELECT * FROM CFG_TIPOS ORDER BY ORDEM")
        self.aux = q("SELECT * FROM CFG_TIPOS_AUX")
        self.importacao = {r["ID_REGISTRO"]: r for r in q("SELECT * FROM CFG_IMPORTACAO")}
        self.campos = collections.defaultdict(list)
        for c in q("SELECT * FROM CFG_CAMPOS ORDER BY ID_REGISTRO, ORDEM"):
            self.campos[c["ID_REGISTRO"]].append(c)
        self.mensagens = {int(m["ID_MSG"]): m for m in q("SELECT * FROM TAB_MENSAGENS")}
        self.restricao = q("SELECT * FROM TAB_RESTRICAO")

    def modelos_do_registro(self, id_registro):
        if id_registro.startswith("NORVA$"):
            versao = id_registro[6:9]
            return {t["BASE_MODELO"] for t in self.tipos
                    if t["TIPO_VALIDACAO"] == "1" and t["ID_TIPO"][5:8] == versao}
        por_tipo = {t["ID_TIPO"]: t["BASE_MODELO"] for t in self.tipos}
        return {por_tipo[a["ID_TIPO"]] for a in self.aux if a["ID_REGISTRO"] == id_registro}


def verifica_tipos(v, r):
    oferecidos = [t for t in r.tipos if t["DISPONIBILIDADE"] == "1"]
    for tipo in "01289":
        v.confere(any(t["TIPO_VALIDACAO"] == tipo for t in oferecidos),
                  "nenhum tipo oferecido de TIPO_VALIDACAO %s" % tipo)
    v.confere(any(t["DISPONIBILIDADE"] != "1" for t in r.tipos), "nenhum tipo fora de oferta")
    listas = {x["ID_LISTA"] for x in r.restricao}
    restritos = [t for t in r.tipos if t["LISTA_RESTRITA"]]
    v.confere(restritos, "nenhum tipo restrito")
    for t in restritos:
        v.confere(t["LISTA_RESTRITA"] in listas, "%s: lista %s sem TAB_RESTRICAO" % (t["ID_TIPO"], t["LISTA_RESTRITA"]))
    for x in r.restricao:
        v.confere(re.fullmatch(r"[0-9A-Z]{8}", x["RAIZ_CNPJ"]), "raiz de CNPJ inválida: %s" % x["RAIZ_CNPJ"])
    for coluna in ("CONFIRMAR_TOTAIS_CFOP", "PERMITE_SM"):
        v.confere(any(t[coluna] == "S" for t in oferecidos), "nenhum tipo com %s S" % coluna)
    for p in "MA":
        v.confere(any(t["PERIODICIDADE"] == p for t in oferecidos), "nenhum tipo com PERIODICIDADE %s" % p)
    for cod in ("01", "21"):
        com = [t for t in oferecidos if t["COD_TRELIX"] == cod]
        v.confere(com, "nenhum tipo com COD_TRELIX %s" % cod)
        for t in com:
            v.confere(len(t["COD_FORMULARIO"] or "") == 4 and t["IDENTIFICACAO"],
                      "%s: COD_FORMULARIO ou IDENTIFICACAO" % t["ID_TIPO"])
    v.confere(any(int(t["PERIODO_INICIAL"]) > 0 and int(t["PERIODO_FINAL"]) > 0 for t in oferecidos),
              "nenhum tipo com PERIODO_INICIAL e PERIODO_FINAL")
    for t in r.tipos:
        idt = t["ID_TIPO"]
        v.confere(len(idt) <= 15, "%s: ID_TIPO longo" % idt)
        v.confere("_" not in (t["BASE_MODELO"] or "") and len(t["BASE_MODELO"] or "") <= 15,
                  "%s: BASE_MODELO %s" % (idt, t["BASE_MODELO"]))
        v.confere(not any(c in (t["IDENTIFICACAO"] or "") for c in "_$/\\ "),
                  "%s: IDENTIFICACAO imprópria para nome de pasta" % idt)
        if t["TIPO_VALIDACAO"] == "0":
            v.confere(not t["BASE_MODELO"], "%s: autenticação com modelo" % idt)
        else:
            v.confere(t["BASE_MODELO"], "%s: sem BASE_MODELO" % idt)
        if t["TIPO_VALIDACAO"] == "1":
            v.confere(idt[5:8] in ("002", "003", "004"), "%s: versão NORVA nos caracteres 6 a 8" % idt)
        if t["TIPO_VALIDACAO"] in "289":
            v.confere(any(a["ID_TIPO"] == idt for a in r.aux), "%s: sem CFG_TIPOS_AUX" % idt)
    for flag in ("NORVA_INFO_CTB", "NORVA_INFO_FPG", "NORVA_INFO_OP"):
        v.confere(any(t[flag] == "S" for t in oferecidos if t["TIPO_VALIDACAO"] == "1"),
                  "nenhum tipo NORVA com %s S" % flag)


def verifica_registros(v, r):
    for a in r.aux:
        idt = a["ID_TIPO"]
        v.confere(a["ID_REGISTRO"] in r.importacao, "%s: %s sem CFG_IMPORTACAO" % (idt, a["ID_REGISTRO"]))
        do_tipo = {x["ID_REGISTRO"] for x in r.aux if x["ID_TIPO"] == idt}
        for lista in ("ARQUIVOS_OBRIGATORIOS", "ARQUIVOS_INCOMPATIVEIS"):
            for item in filter(None, (a[lista] or "").split(";")):
                v.confere(item in do_tipo, "%s/%s: %s cita %s" % (idt, a["ID_REGISTRO"], lista, item))
        v.confere(re.fullmatch(r"\d\d - .+", a["ABA"] or ""), "%s/%s: ABA %r" % (idt, a["ID_REGISTRO"], a["ABA"]))
        v.confere(a["EXIGE_PERIODO"] in ("S", "N"), "%s: EXIGE_PERIODO" % a["ID_REGISTRO"])
    for idt in {a["ID_TIPO"] for a in r.aux}:
        ordens = [r.importacao[a["ID_REGISTRO"]]["ORDEM"] for a in r.aux
                  if a["ID_TIPO"] == idt and a["ID_REGISTRO"] in r.importacao]
        v.confere(len(ordens) == len(set(ordens)), "%s: ORDEM repetida entre os registros" % idt)
    tipo_kind = {t["ID_TIPO"]: t["TIPO_VALIDACAO"] for t in r.tipos}
    for a in r.aux:
        if tipo_kind.get(a["ID_TIPO"]) == "2":
            continue
        v.confere(a["EXIGE_PERIODO"] == "S", "%s/%s: tipos 8 e 9 não têm tabelas auxiliares" % (a["ID_TIPO"], a["ID_REGISTRO"]))
    v.confere(any(a["EXIGE_PERIODO"] == "N" for a in r.aux), "nenhuma tabela auxiliar")
    # The date of the first line that the add-files dialog compares with the period.
    for a in r.aux:
        if a["EXIGE_PERIODO"] != "S":
            continue
        for c in r.campos[a["ID_REGISTRO"]]:
            if c["ID_CAMPO"] in ("DT_EMISSAO", "DT_ENTRADA"):
                v.confere(c["TIPO"] == "D" and int(c["COMPRIMENTO"]) == 8,
                          "%s.%s: data do período" % (a["ID_REGISTRO"], c["ID_CAMPO"]))

    usados = collections.Counter()
    for idr, imp in r.importacao.items():
        campos = r.campos[idr]
        v.confere(len(idr) <= 15, "%s: ID_REGISTRO com mais de 15 caracteres" % idr)
        v.confere(campos, "%s: sem CFG_CAMPOS" % idr)
        v.confere([int(c["ORDEM"]) for c in campos] == list(range(1, len(campos) + 1)),
                  "%s: ORDEM dos campos não é 1..n" % idr)
        v.confere(imp["SALVAR_REGISTROS"] in ("T", "P", "N"), "%s: SALVAR_REGISTROS" % idr)
        v.confere(imp["TP_REGISTRO"] in ("D", "E"), "%s: TP_REGISTRO" % idr)
        if imp["TP_REGISTRO"] == "E":
            v.confere(imp["SALVAR_REGISTROS"] == "P" and not any(int(c["ORDEM_SALVAR"]) > 0 for c in campos),
                      "%s: registro E deve ir a procedimento sem parâmetros" % idr)
        nomes = [c["ID_CAMPO"] for c in campos]
        v.confere(len(nomes) == len(set(nomes)), "%s: ID_CAMPO repetido" % idr)
        fixo = int(imp["TAM_PADRAO_LINHA"]) > 0
        fim = 0
        for c in campos:
            usados[("TIPO", c["TIPO"])] += 1
            regra = c["VALIDACAO"] or ""
            onde = "%s.%s" % (idr, c["ID_CAMPO"])
            v.confere(len(c["ID_CAMPO"]) <= 30 and len(c["DESCRICAO"]) <= 62, onde + ": nome ou descrição longos")
            v.confere(c["TIPO"] in "CDBIN", onde + ": TIPO %s" % c["TIPO"])
            v.confere(c["OBRIGATORIO"] in ("S", "N"), onde + ": OBRIGATORIO")
            if ";" in regra:
                usados[("LISTA", "")] += 1
                v.confere(regra.startswith(";") and regra.endswith(";") and " " not in regra,
                          onde + ": lista mal formada %r" % regra)
                if c["OBRIGATORIO"] != "S":
                    v.confere(";;" in regra, onde + ": lista opcional sem valor vazio")
            elif regra:
                usados[("REGRA", regra)] += 1
                v.confere(regra in CATALOGO, onde + ": regra fora do catálogo %r" % regra)
            if c["TIPO"] == "C":
                v.confere(int(c["TAMANHO"]) > 0, onde + ": texto sem TAMANHO")
            if c["TIPO"] == "N" and not fixo:
                v.confere(int(c["DECIMAIS"]) == 0, onde + ": decimais implícitos em linha delimitada")
            if fixo:
                ini, comp = int(c["INICIO"]), int(c["COMPRIMENTO"])
                v.confere(ini == fim + 1, onde + ": INICIO %d, esperado %d" % (ini, fim + 1))
                v.confere(comp > 0, onde + ": COMPRIMENTO")
                if c["TIPO"] == "C":
                    v.confere(int(c["TAMANHO"]) >= comp, onde + ": TAMANHO menor que COMPRIMENTO")
                if c["TIPO"] == "D":
                    v.confere(comp == 8, onde + ": data com largura diferente de 8")
                fim = ini + comp - 1
        if fixo:
            v.confere(fim == int(imp["TAM_PADRAO_LINHA"]),
                      "%s: campos somam %d, TAM_PADRAO_LINHA %s" % (idr, fim, imp["TAM_PADRAO_LINHA"]))
        usados[("SALVAR", imp["SALVAR_REGISTROS"])] += 1
        usados[("ENVIA", imp["ENVIA_PARAMETRO_PERIODO"])] += 1
        usados[("TP", imp["TP_REGISTRO"])] += 1
    for regra in CATALOGO:
        v.confere(usados[("REGRA", regra)], "regra do catálogo sem uso: %s" % regra)
    for chave in (("TIPO", t) for t in "CDBIN"):
        v.confere(usados[chave], "nenhum campo do tipo %s" % chave[1])
    for chave in (("LISTA", ""), ("SALVAR", "T"), ("SALVAR", "P"), ("ENVIA", "S"), ("TP", "E")):
        v.confere(usados[chave], "nada usa %s" % (chave,))
    return usados


def verifica_norva(v, r):
    """Per version: every record code of the checker but the other version's
    opening of block 9, and the fields that the checker reads in 0000."""
    resumo = {}
    for versao in ("002", "003", "004"):
        esperados = [c for c in CODIGOS_NORVA if c != ("9001" if versao == "002" else "9000")]
        ids = sorted(i for i in r.importacao if i.startswith("NORVA$%s$" % versao))
        codigos = [i[10:14] for i in ids]
        v.confere(sorted(codigos) == sorted(esperados),
                  "NORVA %s: códigos %s" % (versao, sorted(set(esperados) ^ set(codigos))))
        for i in ids:
            v.confere(re.fullmatch(r"NORVA\$\d{3}\$[0-9A-Z]{4}", i), "%s: identificador" % i)
            v.confere(int(r.importacao[i]["ORDEM"]) == CODIGOS_NORVA.index(i[10:14]) + 1, "%s: ORDEM" % i)
        abertura = [c["ID_CAMPO"] for c in r.campos["NORVA$%s$0000" % versao]]
        v.confere(len(abertura) == 16, "NORVA %s: 0000 com %d campos" % (versao, len(abertura)))
        if len(abertura) == 16:
            lidos = {1: "NOME", 2: "CNPJ", 4: "CEI", 6: "UF", 11: "IND_CENTR", 12: "DT_INI", 13: "DT_FIN", 14: "COD_VER"}
            for pos, nome in lidos.items():
                v.confere(abertura[pos - 1] == nome, "NORVA %s: campo %d do 0000 é %s" % (versao, pos, abertura[pos - 1]))
        versao_cod = [c for c in r.campos["NORVA$%s$0000" % versao] if c["ID_CAMPO"] == "COD_VER"]
        v.confere(versao_cod and versao_cod[0]["VALIDACAO"] == ";%s;" % versao, "NORVA %s: COD_VER" % versao)
        resumo[versao] = {i[10:14]: len(r.campos[i]) for i in ids}
    return resumo


def verifica_mensagens(v, r, modelos_sql):
    for m in r.mensagens.values():
        v.confere(len(m["MENSAGEM"] or "") <= 100 and m["MENSAGEM"], "mensagem %s vazia ou longa" % m["ID_MSG"])
    modelos = sorted({t["BASE_MODELO"] for t in r.tipos if t["BASE_MODELO"]})
    for n in MSG_IMPORTADOR + MSG_REGRAS:
        m = r.mensagens.get(n)
        if v.confere(m, "mensagem %d ausente" % n):
            for mod in modelos:
                v.confere(m.get(mod) == "S", "mensagem %d fora do modelo %s" % (n, mod))
    for mod, numeros in modelos_sql.items():
        for n in sorted(numeros):
            m = r.mensagens.get(n)
            if v.confere(m, "mensagem %d (procedimentos de %s) ausente" % (n, mod)):
                v.confere(m.get(mod) == "S", "mensagem %d não marcada para %s" % (n, mod))
        proprias = {n for n, m in r.mensagens.items() if n >= 6000 and m.get(mod) == "S"}
        v.confere(proprias <= numeros, "%s: mensagens sem uso %s" % (mod, sorted(proprias - numeros)))


def numeros_dos_modelos():
    """Message numbers the procedures of each model record or raise."""
    achados = {}
    comum = "".join(p.read_text(encoding="utf-8") for p in bases.scripts(bases.REGRAS / "modelos" / "comum"))
    for mod in bases.modelos():
        texto = comum + "".join(p.read_text(encoding="utf-8")
                                for p in bases.scripts(bases.REGRAS / "modelos" / mod))
        numeros = {int(n) for n in re.findall(r"'[EA]',\s*(\d{4})", texto)}
        numeros |= {int(n) for n in re.findall(r"E_MENSAGEM\s+'(\d+)'", texto)}
        achados[mod] = numeros
    return achados


# --------------------------------------------------------------------------
# The rules against the model databases.

class Modelo:
    def __init__(self, banco, trava):
        q = lambda sql: bases.consulta(banco, sql, trava)
        self.parametros = collections.defaultdict(lambda: ([], []))
        for p in q("""SELECT TRIM(P.RDB$PROCEDURE_NAME) AS PROC, TRIM(P.RDB$PARAMETER_NAME) AS NOME,
                             P.RDB$PARAMETER_TYPE AS SAIDA, F.RDB$FIELD_TYPE AS TIPO,
                             COALESCE(F.RDB$CHARACTER_LENGTH, 0) AS COMPR, COALESCE(F.RDB$FIELD_SCALE, 0) AS ESCALA
                        FROM RDB$PROCEDURE_PARAMETERS P
                        JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE
                       ORDER BY P.RDB$PROCEDURE_NAME, P.RDB$PARAMETER_TYPE, P.RDB$PARAMETER_NUMBER"""):
            self.parametros[p["PROC"]][int(p["SAIDA"])].append(p)
        self.procedimentos = {p["PROC"] for p in q(
            "SELECT TRIM(RDB$PROCEDURE_NAME) AS PROC FROM RDB$PROCEDURES")}
        self.colunas = collections.defaultdict(dict)
        for c in q("""SELECT TRIM(R.RDB$RELATION_NAME) AS TABELA, TRIM(R.RDB$FIELD_NAME) AS NOME,
                             F.RDB$FIELD_TYPE AS TIPO, COALESCE(F.RDB$CHARACTER_LENGTH, 0) AS COMPR,
                             COALESCE(F.RDB$FIELD_SCALE, 0) AS ESCALA
                        FROM RDB$RELATION_FIELDS R
                        JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE
                       WHERE R.RDB$SYSTEM_FLAG = 0"""):
            self.colunas[c["TABELA"]][c["NOME"]] = c
        self.excecoes = {int(e["NUMERO"]): e["NOME"] for e in q(
            "SELECT TRIM(RDB$EXCEPTION_NAME) AS NOME, RDB$EXCEPTION_NUMBER AS NUMERO FROM RDB$EXCEPTIONS")}
        self.criticas = int(q("SELECT COUNT(*) AS N FROM TAB_CRITICAS")[0]["N"])


def compativel(campo, destino):
    """Can the importer's value of this field go into this column/parameter?"""
    tipo, compr, escala = int(destino["TIPO"]), int(destino["COMPR"]), int(destino["ESCALA"])
    t = campo["TIPO"]
    if t == "C":
        return tipo in (FB_VARCHAR, FB_CHAR) and compr >= int(campo["TAMANHO"])
    if t == "D":
        return tipo in (FB_DATE, FB_TIMESTAMP)
    if t in "BI":
        return tipo in (FB_SMALLINT, FB_INTEGER, FB_BIGINT) and escala == 0 or (tipo == FB_BIGINT and t == "B")
    if t == "N":
        return (tipo in (FB_SMALLINT, FB_INTEGER, FB_BIGINT) and escala < 0) or tipo == FB_DOUBLE
    return False


def verifica_modelos(v, r, pasta, trava):
    modelos = {m: Modelo(pasta / (m + ".fdb"), trava) for m in bases.modelos()}
    usados = {t["BASE_MODELO"] for t in r.tipos if t["BASE_MODELO"]}
    v.confere(usados == set(modelos), "modelos %s, pastas %s" % (sorted(usados), sorted(modelos)))
    for nome, m in modelos.items():
        v.confere(m.excecoes.get(1) == "E_MENSAGEM" and m.excecoes.get(2) == "E_QTD_ERROS",
                  "%s: exceções 1 e 2: %s" % (nome, m.excecoes))
        v.confere(m.criticas == 1, "%s: TAB_CRITICAS com %d linhas" % (nome, m.criticas))
        for tabela in ("TAB_VALIDACAO", "TAB_MENSAGENS", "TAB_RESUMO", "TAB_CRITICAS",
                       "TAB_RESUMO_CFOP", "TAB_CFOP", "TAB_TOTALIZA_COMPL"):
            v.confere(tabela in m.colunas, "%s: falta %s" % (nome, tabela))
    for t in r.tipos:
        pf = t["PROCEDIMENTO_FINAL"]
        if not pf or t["BASE_MODELO"] not in modelos:
            continue
        m = modelos[t["BASE_MODELO"]]
        if not v.confere(pf in m.procedimentos, "%s: %s não existe em %s" % (t["ID_TIPO"], pf, t["BASE_MODELO"])):
            continue
        entradas, saidas = m.parametros[pf]
        v.confere([p["NOME"] for p in entradas] == ["DATA_INICIAL", "DATA_FINAL", "CANCELOU"]
                  and int(entradas[0]["TIPO"]) in (FB_DATE, FB_TIMESTAMP)
                  and int(entradas[2]["TIPO"]) in (FB_CHAR, FB_VARCHAR),
                  "%s: parâmetros de %s" % (t["ID_TIPO"], pf))
        v.confere([p["NOME"] for p in saidas] == ["REGISTRO", "QTD_ERROS", "QTD_AVISOS"],
                  "%s: colunas de %s" % (t["ID_TIPO"], pf))

    for idr, imp in r.importacao.items():
        salvos = [c for c in r.campos[idr] if int(c["ORDEM_SALVAR"]) > 0]
        norva = idr.startswith("NORVA")
        tabela = tabela_do_registro(idr)
        for nome in r.modelos_do_registro(idr):
            if nome not in modelos:
                continue
            m = modelos[nome]
            onde = "%s em %s" % (idr, nome)
            if imp["SALVAR_REGISTROS"] == "T":
                cols = m.colunas.get(tabela)
                if v.confere(cols, onde + ": falta a tabela " + tabela):
                    for c in salvos:
                        d = cols.get(c["ID_CAMPO"])
                        v.confere(d and compativel(c, d), onde + ": coluna %s" % c["ID_CAMPO"])
            elif imp["SALVAR_REGISTROS"] == "P":
                proc = "SP_" + tabela
                if not v.confere(proc in m.procedimentos, onde + ": falta " + proc):
                    continue
                entradas, saidas = m.parametros[proc]
                if imp["TP_REGISTRO"] == "E":
                    v.confere(not entradas, onde + ": %s não deve ter parâmetros" % proc)
                    v.confere({"QTD_ERROS", "QTD_AVISOS"} <= {p["NOME"] for p in saidas}, onde + ": saídas")
                    continue
                esperados = [c["ID_CAMPO"] for c in salvos]
                if imp["ENVIA_PARAMETRO_PERIODO"] == "S":
                    esperados += ["DATA_INICIAL", "DATA_FINAL"]
                esperados += ["NUM_LINHA"] if norva else ["ID_ARQUIVO", "NUM_LINHA"]
                v.confere([p["NOME"] for p in entradas] == esperados,
                          onde + ": parâmetros %s, esperados %s" % ([p["NOME"] for p in entradas], esperados))
                for c, p in zip(salvos, entradas):
                    v.confere(compativel(c, p), onde + ": parâmetro %s incompatível com o campo" % c["ID_CAMPO"])
                v.confere([p["NOME"] for p in saidas][:2] == ["QTD_ERROS", "QTD_AVISOS"], onde + ": saídas")
                # The table the procedure stores into, when named after the record.
                cols = m.colunas.get("ESTABELECIMENTO" if tabela == "0000" else tabela, {})
                for c in salvos:
                    if c["ID_CAMPO"] in cols:
                        v.confere(compativel(c, cols[c["ID_CAMPO"]]),
                                  onde + ": coluna %s da tabela incompatível com o campo" % c["ID_CAMPO"])
    return modelos


# --------------------------------------------------------------------------
# The procedures at work: a few lines per model, findings and totals.

CENARIOS = {}

CENARIOS["NTX15DF"] = ("""
INSERT INTO NTX15$PART (COD_PART, CNPJ_CPF, NOME, UF) VALUES ('F001', '98765432000198', 'FORNECEDOR', 'SP');
INSERT INTO NTX15$PART (COD_PART, CNPJ_CPF, NOME, UF) VALUES ('C001', '12345678909', 'CLIENTE', 'RJ');
INSERT INTO NTX15$PROD (COD_ITEM, DESCR_ITEM) VALUES ('P1', 'PARAFUSO');
INSERT INTO NTX15$UNID (UNID, DESCR_UNID, FATOR_CONV) VALUES ('UN', 'UNIDADE', 1);
-- entry, regular: two items that add up
SELECT * FROM SP_NTX15$NFCB('12345678000195','E','1','F001','55','1',123,'2023-01-05','2023-01-06','00',1100.00,0,1000.00,0,0,1000,180,1000,100,'', '2023-01-01','2023-01-31',3,1);
-- exit issued after its exit date, value that does not add up (6001, 6002)
SELECT * FROM SP_NTX15$NFCB('12345678000195','S','0','C001','55','1',124,'2023-01-10','2023-01-09','00',500.00,0,400.00,0,0,0,0,0,0,'', '2023-01-01','2023-01-31',3,2);
-- old document of an unknown participant, no items (6003, 6021, 6020)
SELECT * FROM SP_NTX15$NFCB('12345678000195','E','1','F999','01','',7,'2016-01-05','2023-01-20','00',10.00,0,10.00,0,0,0,0,0,0,'', '2023-01-01','2023-01-31',3,3);
-- the same document again: refused by the key
SELECT * FROM SP_NTX15$NFCB('12345678000195','E','1','F001','55','1',123,'2023-01-05','2023-01-06','00',1100.00,0,1000.00,0,0,1000,180,1000,100,'', '2023-01-01','2023-01-31',3,4);
SELECT * FROM SP_NTX15$NFIT('E','F001','55','1',123,1,'P1',1102,'000','50','50','50',10,'UN',600.00,0,600,18,108,600,10,60,4,1);
SELECT * FROM SP_NTX15$NFIT('E','F001','55','1',123,2,'P1',1102,'000','50','50','50',5,'UN',400.00,0,400,18,72,400,10,40,4,2);
-- exit CFOP in an entry (6011, refused through exception 2)
SELECT * FROM SP_NTX15$NFIT('E','F001','55','1',123,3,'P1',5102,'000','50','50','50',1,'UN',50.00,0,0,0,0,0,0,0,4,3);
-- unknown product, unit and CFOP (6022, 6027, 6012) in the exit, which then does not add up (6023)
SELECT * FROM SP_NTX15$NFIT('S','C001','55','1',124,1,'P9',5999,'000','50','50','50',1,'XX',300.00,0,0,0,0,0,0,0,4,4);
-- item of a document that is not there (exception 1, 6010)
SELECT * FROM SP_NTX15$NFIT('S','C001','55','1',999,1,'P1',5102,'000','50','50','50',1,'UN',1.00,0,0,0,0,0,0,0,4,5);
-- reference to a document outside the month (6025), reference of a missing document (6026)
SELECT * FROM SP_NTX15$NFRF('S','C001','55','1',124,'55','1',77,'2022-12-01',5,1);
SELECT * FROM SP_NTX15$NFRF('S','C001','55','1',555,'55','1',77,'2022-12-01',5,2);
INSERT INTO TAB_RESUMO (ID_ARQUIVO, NOME_ARQUIVO, ID_REGISTRO, DESCRICAO, QTD_LINHAS) VALUES (3, 'docs.txt', 'NTX15$NFCB', 'Documentos fiscais', 4);
INSERT INTO TAB_RESUMO (ID_ARQUIVO, NOME_ARQUIVO, ID_REGISTRO, DESCRICAO, QTD_LINHAS) VALUES (4, 'itens.txt', 'NTX15$NFIT', 'Itens', 5);
INSERT INTO TAB_RESUMO (ID_ARQUIVO, NOME_ARQUIVO, ID_REGISTRO, DESCRICAO, QTD_LINHAS) VALUES (5, 'refs.txt', 'NTX15$NFRF', 'Referenciados', 2);
COMMIT;
SELECT * FROM PF_NTX15_DOCFIS('2023-01-01', '2023-01-31', 'N');
COMMIT;
""", {6001: 1, 6002: 1, 6003: 1, 6011: 1, 6012: 1, 6020: 1, 6021: 1, 6022: 1, 6023: 1, 6025: 1, 6027: 1},
    ["exception 1", "6010", "exception 2", "6026", "violation of PRIMARY or UNIQUE KEY"],
    [("SELECT COMPETENCIA, CFOP, VLR_CONTABIL, VLR_TOTAL_IPI FROM TAB_RESUMO_CFOP ORDER BY CFOP",
      [{"COMPETENCIA": "202301", "CFOP": "1102", "VLR_CONTABIL": "1100.00", "VLR_TOTAL_IPI": "100.00"},
       {"COMPETENCIA": "202301", "CFOP": "5999", "VLR_CONTABIL": "300.00", "VLR_TOTAL_IPI": "0.00"}]),
     ("SELECT ID_ARQUIVO, QTD_ERROS, QTD_AVISOS FROM TAB_RESUMO ORDER BY ID_ARQUIVO",
      [{"ID_ARQUIVO": "3", "QTD_ERROS": "4", "QTD_AVISOS": "2"},
       {"ID_ARQUIVO": "4", "QTD_ERROS": "3", "QTD_AVISOS": "1"},
       {"ID_ARQUIVO": "5", "QTD_ERROS": "0", "QTD_AVISOS": "1"}])])

CENARIOS["NTX15CTB"] = ("""
SELECT * FROM SP_NTX15$PLCT('1', NULL, 1, 'S', '01', 'ATIVO', '2012-01-01', 11, 1);
SELECT * FROM SP_NTX15$PLCT('1.1', '1', 2, 'A', '01', 'CAIXA', '2012-01-01', 11, 2);
SELECT * FROM SP_NTX15$PLCT('1.2', '1.1', 2, 'A', '01', 'BANCOS', '2012-01-01', 11, 3);
SELECT * FROM SP_NTX15$PLCT('2', NULL, 1, 'A', '02', 'PASSIVO', '2012-01-01', 11, 4);
INSERT INTO NTX15$CCUS (COD_CCUS, NOME_CCUS) VALUES ('ADM', 'ADMINISTRACAO');
SELECT * FROM SP_NTX15$SLDI('1.1', '2012-01-01', 100, 'D', 13, 1);
SELECT * FROM SP_NTX15$SLDI('1', '2012-01-01', 100, 'D', 13, 2);
SELECT * FROM SP_NTX15$SLDI('9', '2012-01-01', 100, 'D', 13, 3);
SELECT * FROM SP_NTX15$LCTO('L1', '2012-02-01', '1.1', 'ADM', 50, 'D', NULL, 'VENDA', NULL, 14, 1);
SELECT * FROM SP_NTX15$LCTO('L1', '2012-02-01', '2', NULL, 50, 'C', NULL, 'VENDA', NULL, 14, 2);
SELECT * FROM SP_NTX15$LCTO('L2', '2012-02-02', '1', 'XYZ', 70, 'D', NULL, 'AJUSTE', NULL, 14, 3);
SELECT * FROM SP_NTX15$LCTO('L2', '2012-02-02', '8', NULL, 60, 'C', NULL, 'AJUSTE', NULL, 14, 4);
INSERT INTO TAB_RESUMO (ID_ARQUIVO, NOME_ARQUIVO, ID_REGISTRO, DESCRICAO, QTD_LINHAS) VALUES (14, 'lctos.txt', 'NTX15$LCTO', 'Lançamentos', 4);
COMMIT;
SELECT * FROM PF_NTX15_CONTAB('2012-01-01', '2012-12-31', 'N');
COMMIT;
""", {6107: 1, 6101: 1, 6102: 1, 6103: 1, 6104: 1, 6105: 1, 6106: 1}, [],
    [("SELECT QTD_ERROS, QTD_AVISOS FROM TAB_RESUMO",
      [{"QTD_ERROS": "3", "QTD_AVISOS": "1"}])])

CENARIOS["PREVCOMPL"] = ("""
SELECT * FROM SP_PREVC$CTRB('12345678000195','PL01','12345678909','MARIA SILVA','1970-03-01','SP','012023','2023-01-10','1',100.00,5.00,100.00,5.00,31,2);
SELECT * FROM SP_PREVC$CTRB('12345678000195','PL01','12345678909','MARIA S SILVA',NULL,'SP','012023','2023-01-10','2',200.00,10.00,0,0,31,3);
SELECT * FROM SP_PREVC$CTRB('12345678000195','PL01','11144477735','JOSE SOUZA',NULL,'RJ','022023','2023-01-20','1',80.00,4.00,90.00,5.00,31,4);
SELECT * FROM SP_PREVC$CTRB('12345678000195','PL01','11144477735','JOSE SOUZA',NULL,'RJ','022023','2023-01-20','1',80.00,4.00,90.00,5.00,31,5);
SELECT * FROM SP_PREVC$RESG('12345678000195','PL01','12345678909','MARIA SILVA','2023-01-15','2','R',1000.00,150.00,850.00,32,2);
SELECT * FROM SP_PREVC$RESG('12345678000195','PL01','52998224725','ANA LIMA','2023-01-15','1','P',500.00,75.00,400.00,32,3);
INSERT INTO TAB_RESUMO (ID_ARQUIVO, NOME_ARQUIVO, ID_REGISTRO, DESCRICAO, QTD_LINHAS) VALUES (31, 'contrib.csv', 'PREVC$CTRB', 'Contribuições', 5);
INSERT INTO TAB_RESUMO (ID_ARQUIVO, NOME_ARQUIVO, ID_REGISTRO, DESCRICAO, QTD_LINHAS) VALUES (32, 'resgates.csv', 'PREVC$RESG', 'Resgates', 3);
COMMIT;
SELECT * FROM PF_PREVCOMPL('2023-01-01', '2023-01-31', 'N');
COMMIT;
""", {6203: 1, 6204: 1, 6207: 1, 6205: 1, 6201: 1, 6206: 1},
    ["violation of PRIMARY or UNIQUE KEY"],
    [("SELECT ID_ARQUIVO, QTD_LINHAS, VR_CONTR, VR_CARRE, VR_CONT_PF, VR_CARR_PF, VR_BRUTO, IRRF, VR_LIQ FROM TAB_TOTALIZA_COMPL ORDER BY ID_ARQUIVO",
      [{"ID_ARQUIVO": "31", "QTD_LINHAS": "5", "VR_CONTR": "380.00", "VR_CARRE": "19.00", "VR_CONT_PF": "190.00",
        "VR_CARR_PF": "10.00", "VR_BRUTO": "0.00", "IRRF": "0.00", "VR_LIQ": "0.00"},
       {"ID_ARQUIVO": "32", "QTD_LINHAS": "3", "VR_CONTR": "0.00", "VR_CARRE": "0.00", "VR_CONT_PF": "0.00",
        "VR_CARR_PF": "0.00", "VR_BRUTO": "1500.00", "IRRF": "225.00", "VR_LIQ": "1250.00"}])])

CENARIOS["NORVA"] = ("""
UPDATE TAB_CRITICAS SET NORVA_INFO_FPG = 'O', NORVA_INFO_CTB = 'O', NORVA_INFO_OP = 'S';
SELECT * FROM SP_0000('PREFEITURA', '12345678000195', NULL, 'SP', NULL, '1', '2013-01-01', '2013-12-31', '1', 1);
SELECT * FROM SP_I050('2013-01-01', '01', 'S', 1, '1', NULL, 'ATIVO', 10);
SELECT * FROM SP_I050('2013-01-01', '01', 'A', 2, '1.1', '1', 'CAIXA', 11);
SELECT * FROM SP_I050('2013-01-01', '01', 'A', 2, '1.1.1', '1.1', 'FUNDO FIXO', 12);
SELECT * FROM SP_I050('2013-01-01', '02', 'A', 1, '2', NULL, 'PASSIVO', 13);
SELECT * FROM SP_I050('2013-01-01', '03', 'A', 2, '3.1', '3', 'CAPITAL', 13);
INSERT INTO I100 (DT_ALT, COD_CCUS, CCUS) VALUES ('2013-01-01', 'ADM', 'ADMINISTRACAO');
SELECT * FROM SP_I150('1.1', '2013-01-01', '2013-12-31', 100, 'D', 50, 20, 130, 'D', 14);
SELECT * FROM SP_I150('2', '2013-01-01', '2013-12-31', 0, 'C', 0, 50, 40, 'C', 15);
SELECT * FROM SP_I200('1', '2013-02-01', 50, 'N', 20);
SELECT * FROM SP_I200('2', '2013-02-02', 30, 'N', 21);
SELECT * FROM SP_I200('3', '2013-02-03', 10, 'N', 22);
SELECT * FROM SP_I250('1', '1.1', 'ADM', 50, 'D', NULL, NULL, 'VENDA', 30);
SELECT * FROM SP_I250('1', '2', NULL, 50, 'C', NULL, NULL, 'VENDA', 31);
SELECT * FROM SP_I250('2', '1', 'XYZ', 20, 'D', NULL, NULL, 'AJUSTE', 32);
SELECT * FROM SP_I250('2', '9', NULL, 30, 'C', NULL, NULL, 'AJUSTE', 33);
SELECT * FROM SP_I250('7', '1.1', NULL, 30, 'C', NULL, NULL, 'ORFA', 34);
SELECT * FROM SP_K050('12345678000195', '2013-01-01', 'T1', '12345678909', '12034567899', '01', 'MARIA', '1980-01-01', '2013-03-01', NULL, '1', '411005', 40);
INSERT INTO K100 (DT_INC_ALT, COD_LTC, CNPJ_CEI, DESC_LTC) VALUES ('2013-01-01', 'ADM', '12345678000195', 'ADMINISTRACAO');
INSERT INTO K150 (CNPJ_CEI, DT_INC_ALT, COD_RUBRICA, DESC_RUBRICA) VALUES ('12345678000195', '2013-01-01', 'SAL', 'SALARIO');
SELECT * FROM SP_K250('12345678000195', '1', 'ADM', 'T1', 201302, '2013-02-28', '411005', NULL, 'ASSISTENTE', 0, 0, 1000, 1000, 50);
SELECT * FROM SP_K250('12345678000195', '1', 'OBR', 'T2', 201302, '2013-02-28', '411005', NULL, 'ASSISTENTE', 0, 0, 1000, 1000, 51);
SELECT * FROM SP_K300('12345678000195', '1', 'ADM', 'T1', 201302, 'SAL', 900, 'P', '1', '1', 60);
SELECT * FROM SP_K300('12345678000195', '1', 'ADM', 'T1', 201302, 'HEX', 100, 'P', '1', '3', 61);
SELECT * FROM SP_K300('12345678000195', '1', 'ADM', 'T9', 201302, 'SAL', 100, 'P', '1', '1', 62);
INSERT INTO L050 (DT_INC_ALT, COD_ORG, COD_UN_ORC, NOM_UN_ORC) VALUES ('2013-01-01', '01', '0101', 'GABINETE');
INSERT INTO L150 (COD_PROGR, NOM_PROGR) VALUES ('0001', 'GESTAO');
INSERT INTO L180 (COD_PROGR, COD_ACAO, NOM_ACAO, IND_ACAO) VALUES ('0001', '2001', 'MANUTENCAO', '2');
INSERT INTO L200 (COD_NAT_DESP, NIVEL, DESC_NAT) VALUES ('339030', 4, 'MATERIAL DE CONSUMO');
INSERT INTO L250 (COD_NAT_REC, NIVEL, DESC_NAT) VALUES ('11120400', 4, 'IPTU');
INSERT INTO L300 (COD_FONTE, DESC_FONTE) VALUES ('001', 'TESOURO');
INSERT INTO L350 (COD_CREDOR, CNPJ_CRED, NOME_CRED, UF_CRED) VALUES ('C1', '98765432000198', 'PAPELARIA', 'SP');
SELECT * FROM SP_L400('2013', '0101', '11120400', '001', 5000, 70);
SELECT * FROM SP_L450('2013', '0101', '04', '122', '0001', '2001', '339030', '001', 1000, 80);
SELECT * FROM SP_L450('2013', '0101', '04', '122', '0001', '2999', '339039', '001', 1000, 81);
SELECT * FROM SP_L500('D01', '2013-06-01', '1', '0101', '2001', '339030', '001', 100, 'A', 90);
SELECT * FROM SP_L550('E1', '2013-02-01', '0101', '2001', '339030', '001', 'C1', '1', 800, 'MATERIAL', 100);
SELECT * FROM SP_L550('E2', '2013-02-01', '0101', '2001', '339030', '001', 'C9', '1', 600, 'MATERIAL', 101);
SELECT * FROM SP_L600('E1', 'Q1', '2013-02-10', 700, 110);
SELECT * FROM SP_L600('E9', 'Q1', '2013-02-10', 700, 111);
SELECT * FROM SP_L650('E1', 'Q1', 'P1', '2013-02-20', 750, NULL, 120);
SELECT * FROM SP_L700('E1', '2013-03-01', 200, 'SOBRA', 130);
SELECT * FROM SP_L750('2013-03-01', '0101', '99999999', '001', 300, 140);
SELECT * FROM SP_L800('2013', '012013', '1.1', 100, 'D', 50, 20, 130, 'D', 150);
COMMIT;
SELECT * FROM SP_9999;
COMMIT;
""", {6301: 1, 6302: 1, 6303: 1, 6304: 1, 6307: 1, 6312: 1, 6308: 1, 6309: 1, 6310: 1, 6311: 1,
      6401: 1, 6402: 1, 6404: 1, 6407: 1, 6405: 1, 6406: 1, 6503: 1, 6504: 1, 6501: 1, 6512: 1,
      6508: 1, 6509: 1, 6511: 1},
    ["exception 1", "6305", "6403", "6506"], [])


def exercita(v, pasta, trava):
    for nome, (script, esperado, erros, consultas) in CENARIOS.items():
        with tempfile.TemporaryDirectory() as tmp:
            banco = pathlib.Path(tmp) / (nome + ".fdb")
            shutil.copy(pasta / (nome + ".fdb"), banco)
            try:
                saida = bases.executa(banco, "SET TRANSACTION READ COMMITTED;\n" + script, trava, bail=False)
                texto_erros = ""
            except bases.ErroIsql as e:
                saida = texto_erros = str(e)
            for trecho in erros:
                v.confere(trecho in texto_erros, "%s: erro esperado %r não ocorreu" % (nome, trecho))
            achados = collections.Counter(
                int(x["ID_MSG"]) for x in bases.consulta(banco, "SELECT ID_MSG FROM TAB_VALIDACAO", trava))
            for n, qtd in esperado.items():
                v.confere(achados[n] == qtd, "%s: mensagem %d registrada %d vez(es), esperado %d"
                          % (nome, n, achados[n], qtd))
            v.confere(set(achados) <= set(esperado), "%s: mensagens inesperadas %s"
                      % (nome, sorted(set(achados) - set(esperado))))
            for sql, linhas in consultas:
                obtido = bases.consulta(banco, sql, trava)
                v.confere(obtido == linhas, "%s: %s\n  obtido %s" % (nome, sql, obtido))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--pasta", help="where to build the databases (a temporary folder when omitted)")
    ap.add_argument("--gerador", help="the file generator, to check its files against the layouts")
    args = ap.parse_args()
    tmp = None
    if args.pasta:
        pasta = pathlib.Path(args.pasta).resolve()
    else:
        tmp = tempfile.TemporaryDirectory()
        pasta = pathlib.Path(tmp.name)
    trava = pasta / "trava"
    trava.mkdir(parents=True, exist_ok=True)

    print("construindo as bases em", pasta)
    bases.cria_todas(pasta, trava)
    v = Verificacao()
    r = Regras(pasta, trava)
    verifica_tipos(v, r)
    verifica_registros(v, r)
    norva = verifica_norva(v, r)
    verifica_mensagens(v, r, numeros_dos_modelos())
    verifica_modelos(v, r, pasta, trava)
    exercita(v, pasta, trava)
    if args.gerador:
        import carga
        carga.verifica_gerador(v, r, pasta, trava, pathlib.Path(args.gerador).resolve())

    print("tipos:", ", ".join("%s(%s)" % (t["ID_TIPO"], t["TIPO_VALIDACAO"]) for t in r.tipos))
    for versao, contagens in norva.items():
        print("NORVA %s: %d registros, campos %s" % (versao, len(contagens),
              " ".join("%s=%d" % (c, n) for c, n in sorted(contagens.items(), key=lambda x: CODIGOS_NORVA.index(x[0])))))
    print("%d verificações, %d falhas" % (v.conferidos, len(v.falhas)))
    for f in v.falhas:
        print("FALHA:", f)
    if tmp:
        tmp.cleanup()
    return 1 if v.falhas else 0


if __name__ == "__main__":
    sys.exit(main())
