-- Model databases shipped with the rules.
--
-- Every BASE_MODELO of CFG_TIPOS names one model database (its file image
-- goes into TAB_BASES.CONTEUDO, built from rules/modelos/<BASE_MODELO>/) and
-- one column of TAB_MENSAGENS that marks, with "S", the messages copied into
-- that model's validation databases.
--
--   NTX15DF    fiscal documents, fixed width, by month (type NTX15$DOCFIS)
--   NTX15CTB   bookkeeping, fixed width, by year (type NTX15$CONTAB)
--   PREVCOMPL  pension-fund contributions and payments, delimited and fixed
--              width (types PREVCOMPL$CSV and PREVCOMPL$FIXO)
--   NORVA      NORVA files of every layout version (types NORVA002$..,
--              NORVA003$.., NORVA004$..)
--
-- Model codes hold no "_" (the temporary database names are split at "_")
-- and fit TAB_BASES.CODIGO (15 characters).

ALTER TABLE TAB_MENSAGENS ADD NTX15DF   VARCHAR(1) DEFAULT 'N';
ALTER TABLE TAB_MENSAGENS ADD NTX15CTB  VARCHAR(1) DEFAULT 'N';
ALTER TABLE TAB_MENSAGENS ADD PREVCOMPL VARCHAR(1) DEFAULT 'N';
ALTER TABLE TAB_MENSAGENS ADD NORVA     VARCHAR(1) DEFAULT 'N';
