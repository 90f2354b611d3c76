-- The single row of the NORVA parameters; the NORVA validation overwrites it
-- with the values of its type before the first file.
INSERT INTO TAB_CRITICAS (NORVA_INFO_FPG, NORVA_INFO_CTB, NORVA_INFO_OP) VALUES ('N', 'N', 'N');
