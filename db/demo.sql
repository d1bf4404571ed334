-- The demo payroll database: two companies, their registry, the official
-- TRCT items, a catalogue of payroll events and thirteen terminations, eleven
-- of them simulated. It runs on SQLite and PostgreSQL after schema.sql, and
-- is meant to run inside one transaction. Amounts are in reais with two
-- decimals (whole cents); quantities of hours are minutes (1230 = 20:30).
--
-- The terminations, by company and contract (complement), and what each
-- shows on the form:
--
--   1/101  Dismissal without cause (SJ2, withdrawal 01) with 45 days of
--          indemnified notice: overtime at 50% and 100% (item 56), paid rest on
--          overtime (59), 13th salary (63, 70) with its INSS and IRRF lines
--          (112.2, 114.2), profit sharing taxed on its own (86, 114.3), a 20%
--          judicial pension (fields 28 and 29, item 100).
--   1/102  Dismissal: due vacations of two acquisition periods (item 66 split
--          over the two termination receipts, the averages recalculated at the
--          termination so the split is proportional), insalubridade raised from
--          20% to 40% (item 53), 13th advance taken back (102).
--   1/103  End of an experience contract (PD0, withdrawal 04): an hourly night
--          guard, salary balance in hours (older code 5), night premium (55),
--          night overtime (older code 4), paid rest (58), periculosidade (54).
--   1/104  Resignation (SJ1, no withdrawal), notice not served (103): absences
--          and delays off the salary balance (50 "líquido de 3/faltas"),
--          maternity twelfths of the 13th salary, a salary advance (101), a
--          payroll loan (105) and the debit-balance adjustment (99).
--   1/105  Dismissal at the Sorocaba branch: the municipality and the union
--          were registered without their names, so the form is not printed
--          and two registry messages are listed.
--   1/106  Confirmed termination (complement 0, not simulated, never printed)
--          and its simulated complementary termination (complement 1): the
--          differences of a 4.5% raise of the collective agreement.
--   2/201  Dismissal with the notice served and its 12 extra days indemnified:
--          commissions (51, older code 7), paid rest on them (59), the 13th
--          salary of the year before (64), events without an official item
--          (95, 115) and amounts of a few cents; union without entity code.
--   2/202  Early end of a fixed-term contract by the employer (RA2): the
--          art. 479 indemnity (61), a bonus (52, older code 17), and a judicial
--          pension entered in the termination movement, so field 28 shows the
--          amount of the pension events instead of the percentage.
--   2/203  Just cause (JC2): a due vacation calculated by the termination
--          without its termination receipt; not printed until it is.
--   2/204  A simulation not yet calculated: no termination events.
--   2/205  Dismissal with TIPORESCISAO 1: the due vacation comes from the
--          termination receipt, one of whose events is 0.00.
--   2/206  Confirmed resignation: not simulated, never printed.

-- Calculation groups and companies ---------------------------------------

INSERT INTO GRUPOCALCULO (CODIGOGRUPOCALC, DESCRGRUPOCALC) VALUES
  (1, 'Indústria - folha mensal'),
  (2, 'Comércio - folha mensal');

INSERT INTO EMPRESA (CODIGOEMPRESA, NOMEEMPRESA, INSCRFEDERAL, CODIGOGRUPOCALC, PORTEEMP, ATIVA) VALUES
  (1, 'Metalúrgica Vale do Tietê Ltda.', '24.871.356/0001-69', 1, 3, 1),
  (2, 'Comercial Serra Azul Ltda.',      '08.315.742/0001-18', 2, 2, 1);

-- Street types and municipalities (IBGE codes). Sorocaba was registered
-- without its name: the branch there lacks field 05 of the form.

INSERT INTO TIPOLOGRADOURO (CODIGOTIPOLOGRAD, DESCRTIPOLOGRAD) VALUES
  (1, 'Rua'),
  (2, 'Avenida'),
  (3, 'Praça'),
  (4, 'Travessa'),
  (5, 'Alameda'),
  (6, 'Estrada'),
  (7, 'Rodovia');

INSERT INTO MUNICIPIO (CODIGOMUNIC, NOMEMUNIC, SIGLAESTADO) VALUES
  (3550308, 'São Paulo',      'SP'),
  (3518800, 'Guarulhos',      'SP'),
  (3534401, 'Osasco',         'SP'),
  (3552205, NULL,             'SP'),
  (3557006, 'Votorantim',     'SP'),
  (3106200, 'Belo Horizonte', 'MG'),
  (3118601, 'Contagem',       'MG'),
  (3157807, 'Santa Luzia',    'MG');

-- Establishments: the employer block of the form (fields 01 to 09).

INSERT INTO ESTABELECIMENTO (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB, INSCRFEDERAL, TIPOINSCR, CODIGOTIPOLOGRAD, ENDERESTAB, NUMERO, COMPLEMENTO, BAIRRO, CODIGOMUNIC, CEP, CODIGOATIVFEDERAL, INSCRTOMADOR) VALUES
  (1, 1, 'Metalúrgica Vale do Tietê - Matriz',          '24.871.356/0001-69', 1, 2, 'do Estado',   '4880', 'Galpão 3', 'Cambuci',             3550308, '01516-100', '2599-3/99', NULL),
  (1, 2, 'Metalúrgica Vale do Tietê - Filial Sorocaba', '24.871.356/0002-40', 1, 1, 'da Fundição', '1200', NULL,       'Distrito Industrial', 3552205, '18087-101', '3314-7/10', '45.603.218/0003-30'),
  (2, 1, 'Serra Azul Magazine - Loja Centro',           '08.315.742/0001-18', 1, 2, 'do Contorno', '6061', 'Loja 2',   'Funcionários',        3106200, '30110-042', '4781-4/00', NULL);

-- Unions (fields 31 and 32). Union 2 never had its entity code filled in, so
-- the code keeps the empty input mask; union 3 was registered without its
-- name. SINDICATOFERIAS: the vacation rules of each union's agreement.

INSERT INTO SINDICATO (CODIGOSIND, NOMESIND, CODIGOENTID, INSCRFEDERAL) VALUES
  (1, 'Sindicato dos Metalúrgicos de São Paulo e Região',       '914.565.210.01832-4', '60.392.817/0001-84'),
  (2, 'Sindicato dos Empregados no Comércio de Belo Horizonte', '   .   .     . ',     '17.284.503/0001-39'),
  (3, NULL,                                                     '914.565.330.04471-9', '71.846.230/0001-14');

INSERT INTO SINDICATOFERIAS (CODIGOSIND, DATAINICIAL, CONTRPERAQUIS, DIASAVOFERIAS) VALUES
  (1, '2015-01-01', 0, 15),
  (1, '2023-05-01', 1, 15),
  (2, '2012-03-01', 0, 15),
  (3, '2018-01-01', 0, 15);

-- Contract types: the official list of field 21 and the payroll's own types.

INSERT INTO TIPOCONTRHOMOLOGNET (CODIGO, DESCRICAO) VALUES
  (1, 'Contrato de trabalho por prazo indeterminado'),
  (2, 'Contrato por prazo determinado com cláusula assecuratória'),
  (3, 'Contrato por prazo determinado sem cláusula assecuratória');

INSERT INTO TIPOCONTRATO (CODIGOTIPOCONTR, DESCRTIPOCONTR, PROPORCCALCULOFERIASDIA, CODIGOTIPOCONTRHOMOLOGNET) VALUES
  (1, 'Prazo indeterminado',                          '0', 1),
  (2, 'Contrato de experiência',                      '0', 3),
  (3, 'Prazo determinado com cláusula assecuratória', '0', 2),
  (4, 'Prazo determinado',                            '0', 3),
  (5, 'Tempo parcial',                                '1', 1);

-- Termination causes: the official codes of fields 22 and 27, and the
-- payroll's causes with their FGTS withdrawal code (null: no withdrawal) and
-- SEFIP movement code.

INSERT INTO CAUSAAFASTHOMOLOGNET (CODIGO, DESCRICAO) VALUES
  ('SJ2', 'Despedida sem justa causa, pelo empregador'),
  ('JC2', 'Despedida por justa causa, pelo empregador'),
  ('RA2', 'Rescisão antecipada, pelo empregador, do contrato de trabalho por prazo determinado'),
  ('FE2', 'Rescisão do contrato de trabalho por falecimento do empregador individual sem continuidade da atividade da empresa'),
  ('FE1', 'Rescisão do contrato de trabalho por falecimento do empregador individual por opção do empregado'),
  ('RA1', 'Rescisão antecipada, pelo empregado, do contrato de trabalho por prazo determinado'),
  ('SJ1', 'Rescisão contratual a pedido do empregado'),
  ('FT1', 'Rescisão do contrato de trabalho por falecimento do empregado'),
  ('PD0', 'Extinção normal do contrato de trabalho por prazo determinado'),
  ('RI2', 'Rescisão indireta'),
  ('CR0', 'Rescisão por culpa recíproca'),
  ('FM0', 'Rescisão por força maior'),
  ('NC0', 'Rescisão por nulidade do contrato de trabalho, declarada em decisão judicial');

INSERT INTO CAUSAAFASTAMENTO (CODIGOCAUSAAFAST, DESCRCAUSAAFAST, CODIGOSAQUE, CODIGOCAUSAAFASTHOMOLOGNET, TIPOAFASTSEFIP) VALUES
  (1,  'Dispensa sem justa causa',                                1,    'SJ2', 'I1'),
  (2,  'Dispensa por justa causa',                                NULL, 'JC2', 'H'),
  (3,  'Pedido de demissão',                                      NULL, 'SJ1', 'J'),
  (4,  'Término do contrato por prazo determinado',               4,    'PD0', 'I3'),
  (5,  'Rescisão antecipada pelo empregador (prazo determinado)', 1,    'RA2', 'I1'),
  (6,  'Rescisão antecipada pelo empregado (prazo determinado)',  NULL, 'RA1', 'J'),
  (7,  'Rescisão indireta',                                       1,    'RI2', 'I1'),
  (8,  'Culpa recíproca',                                         2,    'CR0', 'I2'),
  (9,  'Força maior',                                             2,    'FM0', 'I2'),
  (10, 'Falecimento do empregado',                                23,   'FT1', 'S2'),
  (11, 'Falecimento do empregador individual',                    3,    'FE2', 'L'),
  (12, 'Falecimento do empregador, por opção do empregado',       3,    'FE1', 'L'),
  (13, 'Nulidade do contrato de trabalho',                        3,    'NC0', 'L');

-- The official TRCT items, code = item + 30000: earnings 50 to 98 (item 67 has
-- no official title and is left out), item 99 printed on its own, deductions
-- 100 to 116.

INSERT INTO EVENTOHOMOLOGNET (CODIGOEVENTOHOMOLOGNET, DESCREVENTOHOMOLOGNET) VALUES
  (30050, 'Saldo de Salário'),
  (30051, 'Comissões'),
  (30052, 'Gratificações'),
  (30053, 'Adicional de Insalubridade'),
  (30054, 'Adicional de Periculosidade'),
  (30055, 'Adicional Noturno'),
  (30056, 'Horas Extras'),
  (30057, 'Gorjetas'),
  (30058, 'Descanso Semanal Remunerado (DSR)'),
  (30059, 'Reflexo do DSR sobre Salário Variável'),
  (30060, 'Multa Art. 477, § 8º/CLT'),
  (30061, 'Multa Art. 479/CLT'),
  (30062, 'Salário-Família'),
  (30063, '13º Salário Proporcional'),
  (30064, '13º Salário Exercício'),
  (30065, 'Férias Proporcionais'),
  (30066, 'Férias Vencidas'),
  (30068, 'Terço Constitucional de Férias'),
  (30069, 'Aviso Prévio Indenizado'),
  (30070, '13º Salário (Aviso-Prévio Indenizado)'),
  (30071, 'Férias (Aviso-Prévio Indenizado)'),
  (30072, 'Percentagem'),
  (30073, 'Prêmios'),
  (30074, 'Viagens'),
  (30075, 'Sobreaviso'),
  (30076, 'Prontidão'),
  (30077, 'Adicional por Tempo de Serviço'),
  (30078, 'Adicional por Transferência de Localidade de Trabalho'),
  (30079, 'Salário-Família Excedente ao Valor Legal'),
  (30080, 'Abono/Gratificação de Férias Excedente 20 dias de salário'),
  (30081, 'Valor Global Diárias para Viagem Excedente 50% do salário'),
  (30082, 'Ajuda de Custo Art. 470/CLT'),
  (30083, 'Etapas (Marítimos)'),
  (30084, 'Licença-Prêmio Indenizada'),
  (30085, 'Quebra de Caixa'),
  (30086, 'Participação nos Lucros ou Resultados'),
  (30087, 'Indenização a Título de Incentivo à Demissão'),
  (30088, 'Bolsa Aprendizagem'),
  (30089, 'Abonos Desvinculados do Salário'),
  (30090, 'Ganhos Eventuais Desvinculados do Salário'),
  (30091, 'Reembolso Creche'),
  (30092, 'Reembolso Babá'),
  (30093, 'Gratificação Semestral'),
  (30094, 'Salário do Mês Anterior à Rescisão'),
  (30095, 'Outras Verbas'),
  (30096, 'Indenização Art. 9º, Lei nº 7.238/84'),
  (30097, 'Indenização Férias Escolares'),
  (30098, 'Multa do Art. 476-A, § 5º, da CLT'),
  (30099, 'Ajuste do Saldo Devedor'),
  (30100, 'Pensão Alimentícia'),
  (30101, 'Adiantamento Salarial'),
  (30102, 'Adiantamento de 13º Salário'),
  (30103, 'Aviso-Prévio Indenizado'),
  (30104, 'Multa Art. 480/CLT'),
  (30105, 'Empréstimo em Consignação'),
  (30106, 'Vale-Transporte'),
  (30107, 'Reembolso do Vale-Transporte'),
  (30108, 'Vale-Alimentação'),
  (30109, 'Reembolso do Vale-Alimentação'),
  (30110, 'Contribuição para o FAPI'),
  (30111, 'Contribuição Sindical Laboral'),
  (30112, 'Previdência Social'),
  (30113, 'Contribuição Previdência Complementar'),
  (30114, 'IRRF'),
  (30115, 'Outros'),
  (30116, 'Desconto de Valor Líquido de TRCT Quitado (Decisão Judicial)');

-- Payroll events. The structure code "gg.ss.tt.nn" classifies an event by
-- group, subgroup, type and number; taxes and judicial pensions are named by
-- their first three levels ("98.02.04"). CODIGOEVENTOHOMOLOGNET ties an event
-- to its TRCT item: 30050 and above name the item directly (code - 30000);
-- 1 to 36 and 10000 to 10013 are the older Homolognet codes (5 and 35: item
-- 50; 10002 is taken off item 50); any other code has no item of its own and
-- goes to item 95 as an earning or item 115 as a deduction. TIPOEVENTO: 1
-- earning, 3 deduction, 4 information. REFEREVENTO (kind of quantity): 1
-- hours, kept in minutes; 2 value; 3 percentage; 4 days.

-- 01: pay of the month. 01.01.01 salary balance, 01.01.03 commissions,
-- 01.01.04 bonuses, 01.01.05 overtime (VALORCALCULO: the overtime
-- percentage), 01.01.07/08 insalubridade and periculosidade, 01.01.09 paid
-- weekly rest, 01.01.11 night work (01.01.11.04 the night-shift premium),
-- 01.01.12 length of service, 01.01.13 cashier allowance, 01.02 family pay.
INSERT INTO EVENTO (CODIGOEVENTO, DESCREVENTO, CODIGOEVENTOHOMOLOGNET, CODIGOESTRUT, VALORCALCULO, TIPOEVENTO, REFEREVENTO) VALUES
  (101, 'Saldo de Salário',                  30050, '01.01.01.01', 0,   1, 4),
  (102, 'Saldo de Salário Horista',          5,     '01.01.01.03', 0,   1, 1),
  (103, 'Diferença de Saldo de Salário',     35,    '01.01.01.02', 0,   1, 4),
  (104, 'Comissões',                         30051, '01.01.03.01', 0,   1, 3),
  (105, 'Comissões s/ Vendas a Prazo',       7,     '01.01.03.02', 0,   1, 3),
  (106, 'Gratificação de Função',            17,    '01.01.04.01', 0,   1, 2),
  (107, 'Adicional de Insalubridade',        30053, '01.01.07.01', 0,   1, 3),
  (108, 'Adicional de Periculosidade',       30054, '01.01.08.01', 30,  1, 3),
  (109, 'Adicional Noturno',                 30055, '01.01.11.04', 20,  1, 1),
  (110, 'Adicional Noturno s/ Horas Extras', 12,    '01.01.11.05', 20,  1, 1),
  (111, 'Horas Extras 50%',                  30056, '01.01.05.01', 50,  1, 1),
  (112, 'Horas Extras 100%',                 30056, '01.01.05.02', 100, 1, 1),
  (113, 'Horas Extras Noturnas 50%',         4,     '01.01.05.03', 50,  1, 1),
  (114, 'DSR Horista',                       30058, '01.01.09.01', 0,   1, 4),
  (115, 'DSR s/ Horas Extras',               30059, '01.01.09.02', 0,   1, 2),
  (116, 'DSR s/ Comissões',                  30059, '01.01.09.03', 0,   1, 2),
  (117, 'Adicional por Tempo de Serviço',    18,    '01.01.12.01', 5,   1, 3),
  (118, 'Quebra de Caixa',                   26,    '01.01.13.01', 10,  1, 3),
  (119, 'Salário-Família',                   30062, '01.02.01.01', 0,   1, 2);

-- 02: other earnings: 02.01 awards, 02.03 profit sharing, 02.04 fines and
-- indemnities of the CLT, 02.09 sundry. Codes 37 (no official item) land in
-- item 95 as earnings; 30099 is the adjustment that brings a debit balance
-- back to zero.
INSERT INTO EVENTO (CODIGOEVENTO, DESCREVENTO, CODIGOEVENTOHOMOLOGNET, CODIGOESTRUT, VALORCALCULO, TIPOEVENTO, REFEREVENTO) VALUES
  (201, 'Prêmio Produtividade',    8,     '02.01.01.01', 0, 1, 2),
  (202, 'Participação nos Lucros', 30086, '02.03.01.01', 0, 1, 2),
  (204, 'Multa Art. 479 CLT',      30061, '02.04.02.01', 0, 1, 4),
  (205, 'Arredondamento',          37,    '02.09.01.01', 0, 1, 2),
  (206, 'Reembolso Quilometragem', 30095, '02.09.02.01', 0, 1, 2),
  (207, 'Horas de Treinamento',    37,    '02.09.04.01', 0, 1, 1),
  (208, 'Ajuste do Saldo Devedor', 30099, '02.09.03.01', 0, 1, 2);

-- 03: absences and delays, taken off the salary balance (code 10002).
-- The absence days of the form are the days of the 03.01 events; delays
-- (03.02, in minutes) reduce the balance but are not absence days.
INSERT INTO EVENTO (CODIGOEVENTO, DESCREVENTO, CODIGOEVENTOHOMOLOGNET, CODIGOESTRUT, VALORCALCULO, TIPOEVENTO, REFEREVENTO) VALUES
  (301, 'Faltas Injustificadas', 10002, '03.01.01.01', 0, 3, 4),
  (302, 'DSR s/ Faltas',         10002, '03.01.02.01', 0, 3, 4),
  (303, 'Atrasos',               10002, '03.02.01.01', 0, 3, 1);

-- 04 and 05.12: 13th salary. Quantities are twelfths (avos). 05.12.01.01
-- (and 04.01.01.01 in a complementary termination) carries the twelfths of
-- item 63; averages and the maternity-leave twelfths add to its amount
-- only. 05.12.03 is the 13th salary of the notice projection (item 70).
INSERT INTO EVENTO (CODIGOEVENTO, DESCREVENTO, CODIGOEVENTOHOMOLOGNET, CODIGOESTRUT, VALORCALCULO, TIPOEVENTO, REFEREVENTO) VALUES
  (401, '13º Salário Proporcional',          30063, '05.12.01.01', 0, 1, 2),
  (402, 'Médias 13º Salário Proporcional',   30063, '05.12.07.01', 0, 1, 2),
  (403, '13º Salário Lic. Maternidade',      30063, '05.12.09.01', 0, 1, 2),
  (404, '13º Salário Indenizado',            30070, '05.12.03.01', 0, 1, 2),
  (405, 'Diferença 13º Salário',             30063, '04.01.01.01', 0, 1, 2),
  (406, 'Dif. Médias 13º Salário Exercício', 30064, '04.03.01.01', 0, 1, 2),
  (407, 'Adiantamento 13º Salário',          10001, '04.01.02.01', 0, 3, 3),
  (408, '1ª Parcela 13º Salário',            NULL,  '04.01.02.02', 0, 1, 3);

-- 05: vacations. 05.10 marks the due vacation of the termination: its
-- amount must come with the termination vacation receipt (TIPORECIBO 3),
-- whose events of code 30066 split item 66 by acquisition period. 05.11 the
-- proportional vacation and the vacation of the notice projection; 05.01
-- the vacation enjoyed, on normal receipts only (not on the form).
INSERT INTO EVENTO (CODIGOEVENTO, DESCREVENTO, CODIGOEVENTOHOMOLOGNET, CODIGOESTRUT, VALORCALCULO, TIPOEVENTO, REFEREVENTO) VALUES
  (501, 'Férias Vencidas',            30066, '05.10.01.01', 0, 1, 4),
  (502, 'Médias Férias Vencidas',     30066, '05.10.02.01', 0, 1, 4),
  (503, '1/3 Férias Vencidas',        30068, '05.10.03.01', 0, 1, 3),
  (504, 'Férias Proporcionais',       30065, '05.11.01.01', 0, 1, 2),
  (505, '1/3 Férias Proporcionais',   30068, '05.11.03.01', 0, 1, 3),
  (506, 'Férias s/ Aviso Prévio',     30071, '05.11.04.01', 0, 1, 2),
  (507, '1/3 Férias s/ Aviso Prévio', 30068, '05.11.05.01', 0, 1, 3),
  (510, 'Férias',                     NULL,  '05.01.01.01', 0, 1, 4),
  (511, '1/3 Férias',                 NULL,  '05.01.03.01', 0, 1, 3);

-- 05.13: notice. 30 days plus 3 days a year of service (Lei 12.506/2011),
-- indemnified by the employer; 30103 the notice the employee did not serve.
INSERT INTO EVENTO (CODIGOEVENTO, DESCREVENTO, CODIGOEVENTOHOMOLOGNET, CODIGOESTRUT, VALORCALCULO, TIPOEVENTO, REFEREVENTO) VALUES
  (601, 'Aviso Prévio Indenizado',      30069, '05.13.01.01', 0, 1, 4),
  (602, 'Aviso Prévio Lei 12.506/2011', 30069, '05.13.02.01', 0, 1, 4),
  (603, 'Aviso Prévio Não Cumprido',    30103, '05.13.03.01', 0, 3, 4);

-- 09: deductions of the month: advances, benefits, loans, other discounts.
-- Codes 37 and 20000 have no official item and land in item 115.
INSERT INTO EVENTO (CODIGOEVENTO, DESCREVENTO, CODIGOEVENTOHOMOLOGNET, CODIGOESTRUT, VALORCALCULO, TIPOEVENTO, REFEREVENTO) VALUES
  (701, 'Adiantamento Salarial',             10000, '09.01.01.01', 40, 3, 3),
  (702, 'Vale-Transporte',                   10003, '09.02.01.01', 6,  3, 3),
  (703, 'Vale-Alimentação',                  10004, '09.02.02.01', 0,  3, 2),
  (705, 'Empréstimo Consignado',             10007, '09.03.01.01', 0,  3, 2),
  (706, 'Contribuição Assistencial',         10011, '09.04.02.01', 1,  3, 3),
  (707, 'Previdência Privada',               10009, '09.05.01.01', 3,  3, 3),
  (708, 'Convênio Farmácia',                 20000, '09.06.01.01', 0,  3, 2),
  (709, 'Desc. Arredondamento Mês Anterior', 37,    '09.06.02.01', 0,  3, 2),
  (710, 'Suspensão Disciplinar',             37,    '09.06.03.01', 0,  3, 4);

-- 97.02: judicial pension (child support). 97.02.01, .03, .05 and .06 are
-- the court-ordered percentages of the termination, 13th salary, vacation
-- and notice; 97.02.02 a fixed amount and 97.02.04 the share of profit
-- sharing, which the form's pension field does not sum.
INSERT INTO EVENTO (CODIGOEVENTO, DESCREVENTO, CODIGOEVENTOHOMOLOGNET, CODIGOESTRUT, VALORCALCULO, TIPOEVENTO, REFEREVENTO) VALUES
  (801, 'Pensão Alimentícia',                 30100, '97.02.01', 0, 3, 3),
  (802, 'Pensão Alimentícia Valor Fixo',      30100, '97.02.02', 0, 3, 2),
  (803, 'Pensão Alimentícia s/ 13º Salário',  30100, '97.02.03', 0, 3, 3),
  (804, 'Pensão Alimentícia s/ PLR',          30100, '97.02.04', 0, 3, 3),
  (805, 'Pensão Alimentícia s/ Férias',       30100, '97.02.05', 0, 3, 3),
  (806, 'Pensão Alimentícia s/ Aviso Prévio', 30100, '97.02.06', 0, 3, 3);

-- 98: taxes withheld. 98.02 social security (INSS), 98.02.04/05 on the 13th
-- salary; 98.03 income tax (IRRF), 98.03.03 on the 13th salary and 98.03.06
-- on profit sharing, each taxed on its own.
INSERT INTO EVENTO (CODIGOEVENTO, DESCREVENTO, CODIGOEVENTOHOMOLOGNET, CODIGOESTRUT, VALORCALCULO, TIPOEVENTO, REFEREVENTO) VALUES
  (901, 'INSS',                           30112, '98.02.01', 0, 3, 3),
  (902, 'INSS s/ 13º Salário',            30112, '98.02.04', 0, 3, 3),
  (903, 'INSS s/ 13º Salário Indenizado', 30112, '98.02.05', 0, 3, 3),
  (904, 'INSS s/ Diferenças Salariais',   30112, '98.02.02', 0, 3, 3),
  (905, 'IRRF',                           30114, '98.03.01', 0, 3, 3),
  (906, 'IRRF s/ 13º Salário',            30114, '98.03.03', 0, 3, 3),
  (907, 'IRRF s/ PLR',                    30114, '98.03.06', 0, 3, 3);

-- 99: information only (TIPOEVENTO 4). The FGTS deposits carry the older
-- codes 1 to 3, which name no item; the bases have no code at all, so the
-- form never reads them.
INSERT INTO EVENTO (CODIGOEVENTO, DESCREVENTO, CODIGOEVENTOHOMOLOGNET, CODIGOESTRUT, VALORCALCULO, TIPOEVENTO, REFEREVENTO) VALUES
  (951, 'FGTS Mês da Rescisão',       1,    '99.01.01.01', 8,  4, 3),
  (952, 'FGTS s/ Aviso Prévio e 13º', 2,    '99.01.02.01', 8,  4, 3),
  (953, 'Multa FGTS 40%',             3,    '99.01.03.01', 40, 4, 3),
  (961, 'Base INSS',                  NULL, '99.02.01.01', 0,  4, 2);

-- Employment contracts (fields 10 to 20, 24 and 30). Contract 1/103 is paid
-- by the hour (SALARIO is the hour rate, time sheet in hours); CARGAHORARIA is
-- the daily workload in minutes (440: the 44-hour week over six days).

INSERT INTO FUNCCONTR (CODIGOEMPRESA, CODIGOFUNCCONTR, CODIGOESTAB, NOMEFUNC, DATANASC, PISFUNC, CPFFUNC, NUMEROCTPS, SERIECTPS, SIGLAESTADOCTPS, CATEGORIA, DATAADM, CODIGOSIND, CODIGOTIPOCONTR, TIPOSALARIO, FOLHAHORADIA, CARGAHORARIA, SALARIO, CODIGOTIPOLOGRAD, ENDERFUNC, NUMEROFUNC, COMPLFUNC, BAIRROFUNC, CODIGOMUNIC, CEPFUNC) VALUES
  (1, 101, 1, 'Ricardo Alves Moreira',    '1986-03-14', '125.47812.36-5', '318.447.902-15', '0047381', '00213', 'SP', '01', '2019-02-11', 1, 1, 1, 0, 480, 4850.00, 1, 'das Acácias',    '418',  'Apto 52',          'Vila Prudente',     3550308, '03138-040'),
  (1, 102, 1, 'Fernanda Cristina Lopes',  '1994-11-02', '209.73164.58-6', '402.918.375-14', '0082914', '00347', 'SP', '01', '2022-08-01', 1, 1, 1, 0, 480, 3100.00, 2, 'Sapopemba',      '7702', NULL,               'Jardim Sapopemba',  3550308, '03988-010'),
  (1, 103, 1, 'José Roberto Farias',      '1979-05-23', '107.88452.19-0', '227.063.518-37', '0019273', '00098', 'BA', '01', '2024-06-03', 1, 2, 2, 1, 480, 13.20,   1, 'Ipê Roxo',       '95',   'Casa 2',           'Jardim Helena',     3518800, '07131-320'),
  (1, 104, 1, 'Juliana Mendes Prado',     '1991-09-30', '163.39017.42-9', '351.720.846-90', '0063150', '00271', 'SP', '01', '2021-04-05', 1, 1, 1, 0, 480, 2100.00, 4, 'do Cedro',       '12',   NULL,               'Jardim Ester',      3534401, '06033-180'),
  (1, 105, 2, 'Antônio Carlos Pereira',   '1975-12-08', '120.18877.35-8', '146.382.059-33', '0031826', '00154', 'SP', '01', '2016-03-14', 3, 1, 1, 0, 480, 3980.00, 1, 'das Hortênsias', '230',  NULL,               'Vila Garcia',       3557006, '18117-330'),
  (1, 106, 1, 'Sebastião Rocha Lima',     '1968-02-20', '108.22304.61-6', '087.514.623-62', '0012047', '00032', 'SP', '01', '2010-03-15', 1, 1, 1, 0, 480, 5852.00, 3, 'da Matriz',      '41',   NULL,               'Centro',            3550308, '01010-010'),
  (2, 201, 1, 'Marcos Vinícius Teixeira', '1988-07-19', '137.26590.14-4', '093.857.261-02', '0054419', '00188', 'MG', '01', '2020-03-02', 2, 1, 1, 0, 440, 1650.00, 1, 'Itapecerica',    '1290', 'Apto 301',         'Lagoinha',          3106200, '31210-090'),
  (2, 202, 1, 'Patrícia Gomes Ribeiro',   '1990-01-25', '154.50219.83-4', '114.729.380-54', '0077602', '00405', 'MG', '01', '2024-03-04', 2, 4, 1, 0, 440, 2450.00, 2, 'das Américas',   '3300', 'Bloco B Apto 104', 'Cidade Industrial', 3118601, '32210-130'),
  (2, 203, 1, 'Rafael Souza Cardoso',     '1997-04-11', '213.17488.06-9', '160.538.427-53', '0091388', '00512', 'MG', '01', '2022-06-01', 2, 1, 1, 0, 440, 1600.00, 1, 'Doze',           '55',   NULL,               'São Benedito',      3157807, '33040-260'),
  (2, 204, 1, 'Aline Barbosa Freitas',    '2001-02-17', '224.50173.32-2', '128.640.953-51', '0103275', '00561', 'MG', '01', '2024-03-04', 2, 1, 1, 0, 440, 1650.00, 1, 'Platina',        '780',  NULL,               'Prado',             3106200, '30411-131'),
  (2, 205, 1, 'Eduardo Lima Santana',     '1983-08-05', '129.74033.58-1', '265.190.347-70', '0025864', '00117', 'MG', '01', '2017-05-08', 2, 1, 1, 0, 440, 5200.00, 5, 'das Palmeiras',  '160',  NULL,               'São Luiz',          3106200, '31275-040'),
  (2, 206, 1, 'Cláudia Regina Martins',   '1985-10-09', '131.90655.27-7', '302.457.618-53', '0049931', '00202', 'MG', '01', '2019-08-05', 2, 1, 1, 0, 440, 2300.00, 1, 'Jacuí',          '1500', NULL,               'Concórdia',         3106200, '31110-050');

-- Dependants: every worker's mother (PARENTESCO 3, field 20) and the children
-- and spouses that count for income tax and family pay.

INSERT INTO DEPENDENTE (CODIGOEMPRESA, CODIGOFUNCCONTR, SEQDEPENDENTE, NOMEDEPENDENTE, PARENTESCO, DATANASC) VALUES
  (1, 101, 1, 'Maria Aparecida Alves',     3, '1961-07-02'),
  (1, 101, 2, 'Pedro Ferreira Moreira',    1, '2016-08-21'),
  (1, 101, 3, 'Laura Ferreira Moreira',    1, '2019-05-02'),
  (1, 102, 1, 'Sônia Cristina Lopes',      3, '1968-03-27'),
  (1, 103, 1, 'Francisca Farias da Silva', 3, '1952-10-15'),
  (1, 104, 1, 'Rosângela Mendes Prado',    3, '1966-01-09'),
  (1, 104, 2, 'Helena Prado Nunes',        1, '2024-02-01'),
  (1, 105, 1, 'Terezinha Pereira',         3, '1950-06-18'),
  (1, 105, 2, 'Diego Pereira',             1, '2010-04-30'),
  (1, 106, 1, 'Benedita Rocha Lima',       3, '1944-11-30'),
  (1, 106, 2, 'Marlene Souza Lima',        2, '1970-08-12'),
  (2, 201, 1, 'Lúcia Helena Teixeira',     3, '1963-05-04'),
  (2, 202, 1, 'Vera Lúcia Gomes',          3, '1967-12-20'),
  (2, 203, 1, 'Aparecida Souza',           3, '1975-09-08'),
  (2, 203, 2, 'Miguel Cardoso',            1, '2021-11-03'),
  (2, 204, 1, 'Simone Barbosa',            3, '1979-04-22'),
  (2, 205, 1, 'Irene Lima Santana',        3, '1958-02-14'),
  (2, 205, 2, 'Daniela Castro Santana',    2, '1985-06-01'),
  (2, 205, 3, 'Rafaela Castro Santana',    1, '2012-09-17'),
  (2, 206, 1, 'Neusa Martins',             3, '1960-03-03');

-- Additional pay: 1/102 moved to the galvanizing line on 2023-09-01, from
-- insalubridade of the middle degree (20% of the minimum wage) to the
-- highest (40%); 1/103, a security guard, has periculosidade (30%).

INSERT INTO FUNCADICIONAL (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, PERCINSALUB, PERCPERICUL) VALUES
  (1, 102, '2022-08-01', 20, 0),
  (1, 102, '2023-09-01', 40, 0),
  (1, 103, '2024-06-03', 0,  30);

-- Judicial pensions: 1/101 pays 20% (a second pension ended in 2022); 2/202
-- pays 15% of her pay and of the FGTS withdrawal, and the amount of the
-- termination was entered in the termination movement.

INSERT INTO PENSAOJUDICIAL (CODIGOEMPRESA, CODIGOFUNCCONTR, SEQPENSAO, BENEFICIARIO, DATAINICIAL, DATAFINAL, PERCENTUAL, PERCENTUALFGTS) VALUES
  (1, 101, 1, 'Beatriz Moreira Santos', '2017-06-01', NULL,         20.00, 20.00),
  (1, 101, 2, 'Lucas Alves Moreira',    '2008-03-01', '2022-12-31', 10.00, 10.00),
  (2, 202, 1, 'Gabriel Ribeiro Costa',  '2023-05-10', NULL,         15.00, 15.00);

-- Maternity leave of 1/104: four twelfths of her 13th salary are paid by the
-- employer and recovered from the social security contributions.

INSERT INTO LICENCAMATERNIDADE (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, DATAFINAL) VALUES
  (1, 104, '2024-02-01', '2024-05-30');

-- Terminations. DATARESC is the last day worked; DATAAVISO the notice date
-- (null without notice); DIASAVINDEN the days of indemnified notice (30 plus
-- 3 a year of service, Lei 12.506/2011), whose projection counts for the 13th
-- salary and vacation twelfths; AVOSFERIASPROP the twelfths of proportional
-- vacation up to DATARESC. TIPORESCISAO 1: the due vacations are paid from
-- the termination vacation receipts.

INSERT INTO RESCISAO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, SIMULADA, TIPORESCISAO, DATARESC, DATAAVISO, CODIGOCAUSAAFAST, REMUNMESANT, AVOSFERIASPROP, DIASSALDOSALARIO, DIASTRAB, DIASAVINDEN) VALUES
  (1, 101, 0, 1, 0, '2024-10-15', '2024-10-15', 1, 5632.18, 8,  15, 15, 45),  -- dismissal without cause, 45 days of notice
  (1, 102, 0, 1, 0, '2024-07-19', '2024-07-19', 1, 3875.25, 0,  19, 19, 33),  -- dismissal, due vacations of two periods
  (1, 103, 0, 1, 0, '2024-08-31', NULL,         4, 4012.71, 3,  31, 31, 0),   -- end of the experience contract, no notice
  (1, 104, 0, 1, 0, '2024-10-11', '2024-10-11', 3, 2100.00, 6,  11, 8,  0),   -- resignation, notice not served
  (1, 105, 0, 1, 0, '2024-09-27', '2024-09-27', 1, 4429.00, 6,  27, 27, 54),  -- dismissal; municipality and union names missing
  (1, 106, 0, 0, 0, '2024-04-19', '2024-04-19', 1, 5600.00, 1,  19, 19, 72),  -- confirmed: never printed
  (1, 106, 1, 1, 0, '2024-04-19', '2024-04-19', 1, 5600.00, 1,  19, 19, 72),  -- complementary: differences of the 4.5% raise
  (2, 201, 0, 1, 0, '2025-01-09', '2024-12-10', 1, 3946.12, 10, 9,  9,  12),  -- dismissal, notice served (12 days indemnified)
  (2, 202, 0, 1, 0, '2024-11-22', NULL,         5, 2750.00, 9,  22, 22, 0),   -- early end of a fixed-term contract
  (2, 203, 0, 1, 0, '2024-08-16', NULL,         2, 1760.00, 0,  16, 16, 0),   -- just cause; due vacation not calculated
  (2, 204, 0, 1, 0, '2024-12-02', '2024-12-02', 1, 1650.00, 9,  2,  2,  30),  -- simulated, not yet calculated
  (2, 205, 0, 1, 1, '2024-06-28', '2024-06-28', 1, 7280.00, 2,  28, 28, 51),  -- due vacation paid from its receipt
  (2, 206, 0, 0, 0, '2024-05-31', '2024-05-02', 3, 2300.00, 9,  31, 31, 0);   -- confirmed: never printed

-- The termination movement: what the user entered before calculating.

INSERT INTO RESCISAOMOVIM (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, REFEREVENTO, VALOREVENTO) VALUES
  (1, 101, 0, 111, 1230, NULL),
  (1, 101, 0, 112, 480,  NULL),
  (1, 103, 0, 109, 9240, NULL),
  (1, 103, 0, 113, 300,  NULL),
  (1, 104, 0, 301, 2,    NULL),
  (1, 104, 0, 302, 1,    NULL),
  (1, 104, 0, 303, 95,   NULL),
  (1, 105, 0, 201, NULL, 250.00),
  (2, 201, 0, 104, NULL, 612.40),
  (2, 201, 0, 105, NULL, 188.15),
  (2, 201, 0, 710, 1,    NULL),
  (2, 202, 0, 705, NULL, 380.00),
  (2, 202, 0, 801, NULL, 1200.00);

-- Termination events ----------------------------------------------------
--
-- The FGTS deposit of event 952 is 8% of the indemnified notice and of the
-- whole 13th salary of the termination (proportional, averages, maternity
-- twelfths, indemnified, differences), less a 13th advance taken back, whose
-- deposit was made when it was paid; the 40% fine (953) is on the account's
-- balance, which holds the termination's deposits.

-- 1/101, monthly salary 4,850.00, dismissed 2024-10-15; notice projected to
-- 2024-11-29. Overtime of October (20:30 at 50%, 8:00 at 100%); 13th salary
-- 10/12 plus 1/12 of the projection; vacation 8/12 plus 2/12 of the
-- projection. The judicial pension takes 20% of each part net of INSS;
-- profit sharing has its own income-tax table.
INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, BASEEVENTO, REFEREVENTO, VALOREVENTO) VALUES
  (1, 101, 0, 101, 4850.00,  15,    2425.00),  -- Saldo de Salário
  (1, 101, 0, 111, 22.05,    1230,  677.90),   -- Horas Extras 50%
  (1, 101, 0, 112, 22.05,    480,   352.73),   -- Horas Extras 100%
  (1, 101, 0, 115, 1030.63,  3,     257.66),   -- DSR s/ Horas Extras
  (1, 101, 0, 202, 9200.00,  0,     9200.00),  -- Participação nos Lucros
  (1, 101, 0, 401, 4850.00,  10,    4041.67),  -- 13º Salário Proporcional
  (1, 101, 0, 402, 612.40,   10,    510.33),   -- Médias 13º Salário Proporcional
  (1, 101, 0, 404, 4850.00,  1,     404.17),   -- 13º Salário Indenizado
  (1, 101, 0, 504, 4850.00,  8,     3233.33),  -- Férias Proporcionais
  (1, 101, 0, 505, 3233.33,  33.33, 1077.78),  -- 1/3 Férias Proporcionais
  (1, 101, 0, 506, 4850.00,  2,     808.33),   -- Férias s/ Aviso Prévio
  (1, 101, 0, 507, 808.33,   33.33, 269.44),   -- 1/3 Férias s/ Aviso Prévio
  (1, 101, 0, 601, 4850.00,  30,    4850.00),  -- Aviso Prévio Indenizado
  (1, 101, 0, 602, 4850.00,  15,    2425.00),  -- Aviso Prévio Lei 12.506/2011
  (1, 101, 0, 702, 2425.00,  6,     145.50),   -- Vale-Transporte
  (1, 101, 0, 801, 10643.88, 20,    2128.78),  -- Pensão Alimentícia
  (1, 101, 0, 803, 4443.49,  20,    888.70),   -- Pensão Alimentícia s/ 13º Salário
  (1, 101, 0, 804, 9065.53,  20,    1813.11),  -- Pensão Alimentícia s/ PLR
  (1, 101, 0, 805, 5388.88,  20,    1077.78),  -- Pensão Alimentícia s/ Férias
  (1, 101, 0, 901, 3713.29,  9.28,  344.41),   -- INSS
  (1, 101, 0, 902, 4552.00,  10.02, 456.10),   -- INSS s/ 13º Salário
  (1, 101, 0, 903, 404.17,   10.34, 56.58),    -- INSS s/ 13º Salário Indenizado
  (1, 101, 0, 905, 2315.92,  7.50,  4.25),     -- IRRF
  (1, 101, 0, 906, 3175.61,  15,    94.90),    -- IRRF s/ 13º Salário
  (1, 101, 0, 907, 9200.00,  7.50,  134.47),   -- IRRF s/ PLR
  (1, 101, 0, 951, 3713.29,  8,     297.06),   -- FGTS Mês da Rescisão
  (1, 101, 0, 952, 12231.17, 8,     978.49),   -- FGTS s/ Aviso Prévio e 13º
  (1, 101, 0, 953, 24736.06, 40,    9894.42),  -- Multa FGTS 40%
  (1, 101, 0, 961, NULL,     0,     3713.29);  -- Base INSS

-- 1/102, salary 3,100.00 plus insalubridade 40% of the minimum wage (564.80),
-- dismissed 2024-07-19; the 33 days of notice project the contract to
-- 2024-08-21 and complete the second acquisition period. Due vacation: 10 days
-- left of the first period and 30 of the second (events 501 and 502; the
-- averages of event 502 were recalculated at the termination, 280.00 against
-- 271.65 on the receipts, so the form splits it in proportion).
INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, BASEEVENTO, REFEREVENTO, VALOREVENTO) VALUES
  (1, 102, 0, 101, 3100.00, 19,    1963.33),  -- Saldo de Salário
  (1, 102, 0, 107, 1412.00, 40,    357.71),   -- Adicional de Insalubridade
  (1, 102, 0, 401, 3664.80, 7,     2137.80),  -- 13º Salário Proporcional
  (1, 102, 0, 402, 210.45,  7,     122.76),   -- Médias 13º Salário Proporcional
  (1, 102, 0, 404, 3664.80, 1,     305.40),   -- 13º Salário Indenizado
  (1, 102, 0, 407, 3664.80, 50,    1832.40),  -- Adiantamento 13º Salário
  (1, 102, 0, 501, 3664.80, 40,    4886.40),  -- Férias Vencidas
  (1, 102, 0, 502, 210.00,  40,    280.00),   -- Médias Férias Vencidas
  (1, 102, 0, 503, 5166.40, 33.33, 1722.13),  -- 1/3 Férias Vencidas
  (1, 102, 0, 506, 3664.80, 1,     305.40),   -- Férias s/ Aviso Prévio
  (1, 102, 0, 507, 305.40,  33.33, 101.80),   -- 1/3 Férias s/ Aviso Prévio
  (1, 102, 0, 601, 3664.80, 30,    3664.80),  -- Aviso Prévio Indenizado
  (1, 102, 0, 602, 3664.80, 3,     366.48),   -- Aviso Prévio Lei 12.506/2011
  (1, 102, 0, 702, 1963.33, 6,     117.80),   -- Vale-Transporte
  (1, 102, 0, 901, 2321.04, 8.09,  187.71),   -- INSS
  (1, 102, 0, 902, 2260.56, 8.06,  182.27),   -- INSS s/ 13º Salário
  (1, 102, 0, 903, 305.40,  8.17,  27.49),    -- INSS s/ 13º Salário Indenizado
  (1, 102, 0, 951, 2321.04, 8,     185.68),   -- FGTS Mês da Rescisão
  (1, 102, 0, 952, 4764.84, 8,     381.19),   -- FGTS s/ Aviso Prévio e 13º
  (1, 102, 0, 953, 6946.70, 40,    2778.68),  -- Multa FGTS 40%
  (1, 102, 0, 961, NULL,    0,     2321.04);  -- Base INSS

-- 1/103, night security guard at 13.20 an hour, 176 hours in August; the
-- experience contract ends on its last day.
INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, BASEEVENTO, REFEREVENTO, VALOREVENTO) VALUES
  (1, 103, 0, 102, 13.20,   10560, 2323.20),  -- Saldo de Salário Horista
  (1, 103, 0, 108, 2745.60, 30,    823.68),   -- Adicional de Periculosidade
  (1, 103, 0, 109, 13.20,   9240,  406.56),   -- Adicional Noturno
  (1, 103, 0, 110, 19.80,   300,   19.80),    -- Adicional Noturno s/ Horas Extras
  (1, 103, 0, 113, 13.20,   300,   99.00),    -- Horas Extras Noturnas 50%
  (1, 103, 0, 114, 105.60,  4,     422.40),   -- DSR Horista
  (1, 103, 0, 401, 3775.20, 3,     943.80),   -- 13º Salário Proporcional
  (1, 103, 0, 402, 420.00,  3,     105.00),   -- Médias 13º Salário Proporcional
  (1, 103, 0, 504, 4195.20, 3,     1048.80),  -- Férias Proporcionais
  (1, 103, 0, 505, 1048.80, 33.33, 349.60),   -- 1/3 Férias Proporcionais
  (1, 103, 0, 703, NULL,    0,     22.00),    -- Vale-Alimentação
  (1, 103, 0, 901, 4094.64, 9.58,  392.07),   -- INSS
  (1, 103, 0, 902, 1048.80, 7.50,  78.66),    -- INSS s/ 13º Salário
  (1, 103, 0, 905, 3529.84, 15,    148.04),   -- IRRF
  (1, 103, 0, 951, 4094.64, 8,     327.57),   -- FGTS Mês da Rescisão
  (1, 103, 0, 952, 1048.80, 8,     83.90),    -- FGTS s/ Aviso Prévio e 13º
  (1, 103, 0, 961, NULL,    0,     4094.64);  -- Base INSS

-- 1/104, salary 2,100.00, resigned on 2024-10-11 without serving the notice:
-- 2 absent days and the rest day they cost (3 absence days), 1:35 of delays.
-- The deductions exceed the earnings; the adjustment of item 99 brings the net
-- to zero.
INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, BASEEVENTO, REFEREVENTO, VALOREVENTO) VALUES
  (1, 104, 0, 101, 2100.00, 11,    770.00),   -- Saldo de Salário
  (1, 104, 0, 208, NULL,    0,     877.75),   -- Ajuste do Saldo Devedor
  (1, 104, 0, 301, 2100.00, 2,     140.00),   -- Faltas Injustificadas
  (1, 104, 0, 302, 2100.00, 1,     70.00),    -- DSR s/ Faltas
  (1, 104, 0, 303, 9.55,    95,    15.11),    -- Atrasos
  (1, 104, 0, 401, 2100.00, 5,     875.00),   -- 13º Salário Proporcional
  (1, 104, 0, 403, 2100.00, 4,     700.00),   -- 13º Salário Lic. Maternidade
  (1, 104, 0, 504, 2100.00, 6,     1050.00),  -- Férias Proporcionais
  (1, 104, 0, 505, 1050.00, 33.33, 350.00),   -- 1/3 Férias Proporcionais
  (1, 104, 0, 603, 2100.00, 30,    2100.00),  -- Aviso Prévio Não Cumprido
  (1, 104, 0, 701, 2100.00, 40,    840.00),   -- Adiantamento Salarial
  (1, 104, 0, 702, 770.00,  6,     46.20),    -- Vale-Transporte
  (1, 104, 0, 705, NULL,    0,     1250.00),  -- Empréstimo Consignado
  (1, 104, 0, 901, 544.89,  7.50,  40.87),    -- INSS
  (1, 104, 0, 902, 1575.00, 7.66,  120.57),   -- INSS s/ 13º Salário
  (1, 104, 0, 951, 544.89,  8,     43.59),    -- FGTS Mês da Rescisão
  (1, 104, 0, 952, 1575.00, 8,     126.00);   -- FGTS s/ Aviso Prévio e 13º

-- 1/105, salary 3,980.00 plus 5% for length of service, dismissed 2024-09-27
-- with 54 days of notice.
INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, BASEEVENTO, REFEREVENTO, VALOREVENTO) VALUES
  (1, 105, 0, 101, 3980.00, 27,    3582.00),  -- Saldo de Salário
  (1, 105, 0, 117, 3980.00, 5,     179.10),   -- Adicional por Tempo de Serviço
  (1, 105, 0, 201, NULL,    0,     250.00),   -- Prêmio Produtividade
  (1, 105, 0, 401, 4179.00, 9,     3134.25),  -- 13º Salário Proporcional
  (1, 105, 0, 404, 4179.00, 2,     696.50),   -- 13º Salário Indenizado
  (1, 105, 0, 504, 4179.00, 6,     2089.50),  -- Férias Proporcionais
  (1, 105, 0, 505, 2089.50, 33.33, 696.50),   -- 1/3 Férias Proporcionais
  (1, 105, 0, 506, 4179.00, 2,     696.50),   -- Férias s/ Aviso Prévio
  (1, 105, 0, 507, 696.50,  33.33, 232.17),   -- 1/3 Férias s/ Aviso Prévio
  (1, 105, 0, 601, 4179.00, 30,    4179.00),  -- Aviso Prévio Indenizado
  (1, 105, 0, 602, 4179.00, 24,    3343.20),  -- Aviso Prévio Lei 12.506/2011
  (1, 105, 0, 901, 4011.10, 9.48,  380.37),   -- INSS
  (1, 105, 0, 902, 3134.25, 8.77,  274.93),   -- INSS s/ 13º Salário
  (1, 105, 0, 903, 696.50,  9.36,  83.58),    -- INSS s/ 13º Salário Indenizado
  (1, 105, 0, 905, 3441.14, 15,    134.73),   -- IRRF
  (1, 105, 0, 906, 3265.95, 15,    108.45),   -- IRRF s/ 13º Salário
  (1, 105, 0, 951, 4011.10, 8,     320.89),   -- FGTS Mês da Rescisão
  (1, 105, 0, 952, 11352.95, 8,    908.24);   -- FGTS s/ Aviso Prévio e 13º

-- 1/106, salary 5,600.00, dismissed 2024-04-19 with 72 days of notice: the
-- confirmed termination. Its events are in the database like those of any
-- termination, but its row is not simulated.
INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, BASEEVENTO, REFEREVENTO, VALOREVENTO) VALUES
  (1, 106, 0, 101, 5600.00,  19,    3546.67),   -- Saldo de Salário
  (1, 106, 0, 401, 5600.00,  4,     1866.67),   -- 13º Salário Proporcional
  (1, 106, 0, 404, 5600.00,  2,     933.33),    -- 13º Salário Indenizado
  (1, 106, 0, 504, 5600.00,  1,     466.67),    -- Férias Proporcionais
  (1, 106, 0, 505, 466.67,   33.33, 155.56),    -- 1/3 Férias Proporcionais
  (1, 106, 0, 506, 5600.00,  3,     1400.00),   -- Férias s/ Aviso Prévio
  (1, 106, 0, 507, 1400.00,  33.33, 466.67),    -- 1/3 Férias s/ Aviso Prévio
  (1, 106, 0, 601, 5600.00,  30,    5600.00),   -- Aviso Prévio Indenizado
  (1, 106, 0, 602, 5600.00,  42,    7840.00),   -- Aviso Prévio Lei 12.506/2011
  (1, 106, 0, 901, 3546.67,  9.15,  324.42),    -- INSS
  (1, 106, 0, 902, 1866.67,  7.87,  146.82),    -- INSS s/ 13º Salário
  (1, 106, 0, 903, 933.33,   8.39,  88.00),     -- INSS s/ 13º Salário Indenizado
  (1, 106, 0, 905, 2981.87,  15,    65.84),     -- IRRF
  (1, 106, 0, 951, 3546.67,  8,     283.73),    -- FGTS Mês da Rescisão
  (1, 106, 0, 952, 16240.00, 8,     1299.20),   -- FGTS s/ Aviso Prévio e 13º
  (1, 106, 0, 953, 58264.10, 40,    23305.64);  -- Multa FGTS 40%

-- The complementary termination of 1/106: the agreement signed after the
-- termination raised salaries by 4.5% (252.00) from 2024-04-01, and paid the
-- differences on April's balance, the notice, the 13th salary and vacations.
INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, BASEEVENTO, REFEREVENTO, VALOREVENTO) VALUES
  (1, 106, 1, 103, 252.00, 19,    159.60),  -- Diferença de Saldo de Salário
  (1, 106, 1, 404, 252.00, 2,     42.00),   -- 13º Salário Indenizado
  (1, 106, 1, 405, 252.00, 4,     84.00),   -- Diferença 13º Salário
  (1, 106, 1, 504, 252.00, 1,     21.00),   -- Férias Proporcionais
  (1, 106, 1, 505, 21.00,  33.33, 7.00),    -- 1/3 Férias Proporcionais
  (1, 106, 1, 506, 252.00, 3,     63.00),   -- Férias s/ Aviso Prévio
  (1, 106, 1, 507, 63.00,  33.33, 21.00),   -- 1/3 Férias s/ Aviso Prévio
  (1, 106, 1, 601, 252.00, 72,    604.80),  -- Aviso Prévio Indenizado
  (1, 106, 1, 902, 126.00, 12,    15.12),   -- INSS s/ 13º Salário
  (1, 106, 1, 904, 159.60, 12,    19.15),   -- INSS s/ Diferenças Salariais
  (1, 106, 1, 951, 159.60, 8,     12.77),   -- FGTS Mês da Rescisão
  (1, 106, 1, 952, 730.80, 8,     58.46),   -- FGTS s/ Aviso Prévio e 13º
  (1, 106, 1, 953, 71.23,  40,    28.49);   -- Multa FGTS 40%

-- 2/201, salary 1,650.00 plus commissions, notice served from 2024-12-10 to
-- 2025-01-09 and its 12 extra days indemnified; 2025 INSS table. The January
-- difference of the 2024 13th salary on the December commissions is item 64;
-- the rounding of last month's net (0.20) is taken back and this month's
-- (0.10) paid.
INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, BASEEVENTO, REFEREVENTO, VALOREVENTO) VALUES
  (2, 201, 0, 101, 1650.00,  9,     495.00),   -- Saldo de Salário
  (2, 201, 0, 104, 15310.00, 4,     612.40),   -- Comissões
  (2, 201, 0, 105, 4703.75,  4,     188.15),   -- Comissões s/ Vendas a Prazo
  (2, 201, 0, 116, 800.55,   2,     228.73),   -- DSR s/ Comissões
  (2, 201, 0, 205, NULL,     0,     0.10),     -- Arredondamento
  (2, 201, 0, 206, NULL,     0,     86.20),    -- Reembolso Quilometragem
  (2, 201, 0, 207, 7.50,     240,   30.00),    -- Horas de Treinamento
  (2, 201, 0, 404, 3790.30,  1,     315.86),   -- 13º Salário Indenizado
  (2, 201, 0, 406, 1719.24,  12,    143.27),   -- Dif. Médias 13º Salário Exercício
  (2, 201, 0, 504, 3790.30,  10,    3158.58),  -- Férias Proporcionais
  (2, 201, 0, 505, 3158.58,  33.33, 1052.86),  -- 1/3 Férias Proporcionais
  (2, 201, 0, 506, 3790.30,  1,     315.86),   -- Férias s/ Aviso Prévio
  (2, 201, 0, 507, 315.86,   33.33, 105.29),   -- 1/3 Férias s/ Aviso Prévio
  (2, 201, 0, 602, 3790.30,  12,    1516.12),  -- Aviso Prévio Lei 12.506/2011
  (2, 201, 0, 702, 495.00,   6,     29.70),    -- Vale-Transporte
  (2, 201, 0, 706, 1650.00,  1,     16.50),    -- Contribuição Assistencial
  (2, 201, 0, 708, NULL,     0,     45.70),    -- Convênio Farmácia
  (2, 201, 0, 709, NULL,     0,     0.20),     -- Desc. Arredondamento Mês Anterior
  (2, 201, 0, 710, 1650.00,  1,     55.00),    -- Suspensão Disciplinar
  (2, 201, 0, 901, 1554.28,  7.54,  117.12),   -- INSS
  (2, 201, 0, 902, 143.27,   7.50,  10.75),    -- INSS s/ 13º Salário
  (2, 201, 0, 903, 315.86,   7.50,  23.68),    -- INSS s/ 13º Salário Indenizado
  (2, 201, 0, 951, 1554.28,  8,     124.34),   -- FGTS Mês da Rescisão
  (2, 201, 0, 952, 1975.25,  8,     158.02),   -- FGTS s/ Aviso Prévio e 13º
  (2, 201, 0, 953, 14880.16, 40,    5952.06);  -- Multa FGTS 40%

-- 2/202, salary 2,450.00 plus a 300.00 bonus, hired for 12 months on
-- 2024-03-04 and dismissed on 2024-11-22: half the pay of the 101 days left
-- (art. 479). The pension of 1,200.00 was entered by the user; the pension on
-- the 13th salary is the court's 15%.
INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, BASEEVENTO, REFEREVENTO, VALOREVENTO) VALUES
  (2, 202, 0, 101, 2450.00, 22,    1796.67),  -- Saldo de Salário
  (2, 202, 0, 106, 300.00,  22,    220.00),   -- Gratificação de Função
  (2, 202, 0, 204, 2750.00, 50.50, 4629.17),  -- Multa Art. 479 CLT
  (2, 202, 0, 401, 2750.00, 9,     2062.50),  -- 13º Salário Proporcional
  (2, 202, 0, 504, 2750.00, 9,     2062.50),  -- Férias Proporcionais
  (2, 202, 0, 505, 2062.50, 33.33, 687.50),   -- 1/3 Férias Proporcionais
  (2, 202, 0, 702, 1796.67, 6,     107.80),   -- Vale-Transporte
  (2, 202, 0, 705, NULL,    0,     380.00),   -- Empréstimo Consignado
  (2, 202, 0, 801, NULL,    0,     1200.00),  -- Pensão Alimentícia
  (2, 202, 0, 803, 1898.05, 15,    284.71),   -- Pensão Alimentícia s/ 13º Salário
  (2, 202, 0, 901, 2016.67, 7.95,  160.32),   -- INSS
  (2, 202, 0, 902, 2062.50, 7.97,  164.45),   -- INSS s/ 13º Salário
  (2, 202, 0, 951, 2016.67, 8,     161.33),   -- FGTS Mês da Rescisão
  (2, 202, 0, 952, 2062.50, 8,     165.00),   -- FGTS s/ Aviso Prévio e 13º
  (2, 202, 0, 953, 1804.80, 40,    721.92);   -- Multa FGTS 40%

-- 2/203, cashier, salary 1,600.00 plus 10% for cash differences, dismissed
-- for just cause on 2024-08-16: salary balance and the due vacation of
-- 2023-06-01 to 2024-05-31, whose termination receipt has not been calculated.
INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, BASEEVENTO, REFEREVENTO, VALOREVENTO) VALUES
  (2, 203, 0, 101, 1600.00, 16,    853.33),   -- Saldo de Salário
  (2, 203, 0, 118, 1600.00, 10,    85.33),    -- Quebra de Caixa
  (2, 203, 0, 119, 62.04,   1,     33.09),    -- Salário-Família
  (2, 203, 0, 501, 1760.00, 30,    1760.00),  -- Férias Vencidas
  (2, 203, 0, 503, 1760.00, 33.33, 586.67),   -- 1/3 Férias Vencidas
  (2, 203, 0, 901, 938.66,  7.50,  70.40),    -- INSS
  (2, 203, 0, 951, 938.66,  8,     75.09);    -- FGTS Mês da Rescisão

-- 2/205, store manager, salary 5,200.00 plus 40% for the position, dismissed
-- 2024-06-28 with 51 days of notice. The due vacation is also on the
-- termination receipt, which the form uses instead of event 501 here.
INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, BASEEVENTO, REFEREVENTO, VALOREVENTO) VALUES
  (2, 205, 0, 101, 5200.00,  28,    4853.33),   -- Saldo de Salário
  (2, 205, 0, 106, 2080.00,  28,    1941.33),   -- Gratificação de Função
  (2, 205, 0, 401, 7280.00,  6,     3640.00),   -- 13º Salário Proporcional
  (2, 205, 0, 404, 7280.00,  2,     1213.33),   -- 13º Salário Indenizado
  (2, 205, 0, 501, 7280.00,  30,    7280.00),   -- Férias Vencidas
  (2, 205, 0, 503, 7280.00,  33.33, 2426.67),   -- 1/3 Férias Vencidas
  (2, 205, 0, 504, 7280.00,  2,     1213.33),   -- Férias Proporcionais
  (2, 205, 0, 505, 1213.33,  33.33, 404.44),    -- 1/3 Férias Proporcionais
  (2, 205, 0, 506, 7280.00,  1,     606.67),    -- Férias s/ Aviso Prévio
  (2, 205, 0, 507, 606.67,   33.33, 202.22),    -- 1/3 Férias s/ Aviso Prévio
  (2, 205, 0, 601, 7280.00,  30,    7280.00),   -- Aviso Prévio Indenizado
  (2, 205, 0, 602, 7280.00,  21,    5096.00),   -- Aviso Prévio Lei 12.506/2011
  (2, 205, 0, 707, 5200.00,  3,     156.00),    -- Previdência Privada
  (2, 205, 0, 901, 6794.66,  11.33, 770.07),    -- INSS
  (2, 205, 0, 902, 3640.00,  9.22,  335.62),    -- INSS s/ 13º Salário
  (2, 205, 0, 903, 1213.33,  10.27, 162.67),    -- INSS s/ 13º Salário Indenizado
  (2, 205, 0, 905, 5489.41,  27.50, 613.59),    -- IRRF
  (2, 205, 0, 906, 3975.86,  22.50, 231.80),    -- IRRF s/ 13º Salário
  (2, 205, 0, 951, 6794.66,  8,     543.57),    -- FGTS Mês da Rescisão
  (2, 205, 0, 952, 17229.33, 8,     1378.35),   -- FGTS s/ Aviso Prévio e 13º
  (2, 205, 0, 953, 41527.78, 40,    16611.11);  -- Multa FGTS 40%

-- 2/206, confirmed resignation with the notice served.
INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, BASEEVENTO, REFEREVENTO, VALOREVENTO) VALUES
  (2, 206, 0, 101, 2300.00, 31,    2300.00),  -- Saldo de Salário
  (2, 206, 0, 401, 2300.00, 5,     958.33),   -- 13º Salário Proporcional
  (2, 206, 0, 504, 2300.00, 9,     1725.00),  -- Férias Proporcionais
  (2, 206, 0, 505, 1725.00, 33.33, 575.00),   -- 1/3 Férias Proporcionais
  (2, 206, 0, 901, 2300.00, 8.08,  185.82),   -- INSS
  (2, 206, 0, 902, 958.33,  7.50,  71.87),    -- INSS s/ 13º Salário
  (2, 206, 0, 951, 2300.00, 8,     184.00);   -- FGTS Mês da Rescisão

-- Vacation acquisition periods, receipts and receipt events. A termination
-- receipt (TIPORECIBO 3) pays a due period at the termination; it is dated
-- the day after the contract ends, counting the notice projection, so that
-- its period ended before it. Only the events of code 30066 of termination
-- receipts feed item 66; normal (1) and collective (2) receipts are history.

INSERT INTO PERIODOAQUIS (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, DATAFINAL, DIASFALTAS, DIASSERVMILIT) VALUES
  (1, 101, '2023-02-11', '2024-02-10', 0, 0),
  (1, 101, '2024-02-11', '2025-02-10', 0, 0),
  (1, 102, '2022-08-01', '2023-07-31', 3, 0),
  (1, 102, '2023-08-01', '2024-07-31', 0, 0),
  (1, 103, '2024-06-03', '2025-06-02', 0, 0),
  (1, 104, '2023-04-05', '2024-04-04', 0, 0),
  (1, 104, '2024-04-05', '2025-04-04', 2, 0),
  (1, 105, '2023-03-14', '2024-03-13', 0, 0),
  (1, 105, '2024-03-14', '2025-03-13', 0, 0),
  (1, 106, '2023-03-15', '2024-03-14', 0, 0),
  (1, 106, '2024-03-15', '2025-03-14', 0, 0),
  (2, 201, '2023-03-02', '2024-03-01', 0, 0),
  (2, 201, '2024-03-02', '2025-03-01', 0, 0),
  (2, 202, '2024-03-04', '2025-03-03', 0, 0),
  (2, 203, '2022-06-01', '2023-05-31', 0, 0),
  (2, 203, '2023-06-01', '2024-05-31', 4, 0),
  (2, 204, '2024-03-04', '2025-03-03', 0, 0),
  (2, 205, '2023-05-08', '2024-05-07', 0, 0),
  (2, 205, '2024-05-08', '2025-05-07', 0, 0);

INSERT INTO RECIBOFERIAS (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, DATAINICIALFERIAS, SEQRECIBOFERIAS, TIPORECIBO, DIASFERIAS) VALUES
  (1, 101, '2023-02-11', '2024-04-01', 1, 1, 30),  -- enjoyed
  (1, 102, '2022-08-01', '2024-02-05', 1, 1, 20),  -- 20 days enjoyed, with the first half of the 13th salary
  (1, 102, '2022-08-01', '2024-08-22', 1, 3, 10),  -- the 10 days left, at the termination
  (1, 102, '2023-08-01', '2024-08-22', 1, 3, 30),  -- complete with the notice projection
  (1, 104, '2023-04-05', '2024-06-03', 1, 1, 30),  -- enjoyed after the maternity leave
  (1, 105, '2023-03-14', '2024-07-01', 1, 1, 30),  -- enjoyed
  (1, 106, '2023-03-15', '2023-12-22', 1, 2, 10),  -- collective vacation
  (1, 106, '2023-03-15', '2024-03-18', 1, 1, 20),  -- enjoyed
  (2, 201, '2023-03-02', '2024-07-01', 1, 1, 30),  -- enjoyed
  (2, 203, '2022-06-01', '2024-01-08', 1, 1, 30),  -- enjoyed; the next period is due, without receipt
  (2, 205, '2023-05-08', '2024-06-29', 1, 3, 30);  -- due, paid at the termination

INSERT INTO FERIASEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, DATAINICIALFERIAS, SEQRECIBOFERIAS, CODIGOEVENTO, REFEREVENTO, VALOREVENTO, BASEEVENTO) VALUES
  (1, 101, '2023-02-11', '2024-04-01', 1, 510, 30,    4850.00, 4850.00),  -- Férias
  (1, 101, '2023-02-11', '2024-04-01', 1, 511, 33.33, 1616.67, 4850.00),  -- 1/3 Férias
  (1, 102, '2022-08-01', '2024-02-05', 1, 408, 50,    1832.40, 3664.80),  -- 1ª Parcela 13º Salário
  (1, 102, '2022-08-01', '2024-02-05', 1, 510, 20,    2443.20, 3664.80),  -- Férias
  (1, 102, '2022-08-01', '2024-02-05', 1, 511, 33.33, 814.40,  2443.20),  -- 1/3 Férias
  (1, 102, '2022-08-01', '2024-08-22', 1, 501, 10,    1221.60, 3664.80),  -- Férias Vencidas
  (1, 102, '2022-08-01', '2024-08-22', 1, 502, 10,    61.20,   183.60),   -- Médias Férias Vencidas
  (1, 102, '2022-08-01', '2024-08-22', 1, 503, 33.33, 427.60,  1282.80),  -- 1/3 Férias Vencidas
  (1, 102, '2023-08-01', '2024-08-22', 1, 501, 30,    3664.80, 3664.80),  -- Férias Vencidas
  (1, 102, '2023-08-01', '2024-08-22', 1, 502, 30,    210.45,  210.45),   -- Médias Férias Vencidas
  (1, 102, '2023-08-01', '2024-08-22', 1, 503, 33.33, 1291.75, 3875.25),  -- 1/3 Férias Vencidas
  (1, 104, '2023-04-05', '2024-06-03', 1, 510, 30,    2100.00, 2100.00),  -- Férias
  (1, 104, '2023-04-05', '2024-06-03', 1, 511, 33.33, 700.00,  2100.00),  -- 1/3 Férias
  (1, 105, '2023-03-14', '2024-07-01', 1, 510, 30,    4179.00, 4179.00),  -- Férias
  (1, 105, '2023-03-14', '2024-07-01', 1, 511, 33.33, 1393.00, 4179.00),  -- 1/3 Férias
  (1, 106, '2023-03-15', '2023-12-22', 1, 510, 10,    1866.67, 5600.00),  -- Férias
  (1, 106, '2023-03-15', '2023-12-22', 1, 511, 33.33, 622.22,  1866.67),  -- 1/3 Férias
  (1, 106, '2023-03-15', '2024-03-18', 1, 510, 20,    3733.33, 5600.00),  -- Férias
  (1, 106, '2023-03-15', '2024-03-18', 1, 511, 33.33, 1244.44, 3733.33),  -- 1/3 Férias
  (2, 201, '2023-03-02', '2024-07-01', 1, 510, 30,    3790.30, 3790.30),  -- Férias
  (2, 201, '2023-03-02', '2024-07-01', 1, 511, 33.33, 1263.43, 3790.30),  -- 1/3 Férias
  (2, 203, '2022-06-01', '2024-01-08', 1, 510, 30,    1760.00, 1760.00),  -- Férias
  (2, 203, '2022-06-01', '2024-01-08', 1, 511, 33.33, 586.67,  1760.00),  -- 1/3 Férias
  (2, 205, '2023-05-08', '2024-06-29', 1, 501, 30,    7280.00, 7280.00),  -- Férias Vencidas
  (2, 205, '2023-05-08', '2024-06-29', 1, 502, 30,    0.00,    0.00),     -- Médias Férias Vencidas
  (2, 205, '2023-05-08', '2024-06-29', 1, 503, 33.33, 2426.67, 7280.00);  -- 1/3 Férias Vencidas


-- 2/207: a sales representative with two years of commission differences
-- and travel reimbursements settled at the termination, one line each, and
-- the travel advances taken back: a form whose item tables run onto a
-- second page (the continuation page repeats the deductions heading).
INSERT INTO EVENTO (CODIGOEVENTO, DESCREVENTO, CODIGOEVENTOHOMOLOGNET, CODIGOESTRUT, VALORCALCULO, TIPOEVENTO, REFEREVENTO) VALUES
  (1201, 'Dif. Comissão 01/2023', 30095, '01.01.03.09', 0, 1, 2),
  (1202, 'Dif. Comissão 02/2023', 30095, '01.01.03.09', 0, 1, 2),
  (1203, 'Dif. Comissão 03/2023', 30095, '01.01.03.09', 0, 1, 2),
  (1204, 'Dif. Comissão 04/2023', 30095, '01.01.03.09', 0, 1, 2),
  (1205, 'Dif. Comissão 05/2023', 30095, '01.01.03.09', 0, 1, 2),
  (1206, 'Dif. Comissão 06/2023', 30095, '01.01.03.09', 0, 1, 2),
  (1207, 'Dif. Comissão 07/2023', 30095, '01.01.03.09', 0, 1, 2),
  (1208, 'Dif. Comissão 08/2023', 30095, '01.01.03.09', 0, 1, 2),
  (1209, 'Dif. Comissão 09/2023', 30095, '01.01.03.09', 0, 1, 2),
  (1210, 'Dif. Comissão 10/2023', 30095, '01.01.03.09', 0, 1, 2),
  (1211, 'Dif. Comissão 11/2023', 30095, '01.01.03.09', 0, 1, 2),
  (1212, 'Dif. Comissão 12/2023', 30095, '01.01.03.09', 0, 1, 2),
  (1213, 'Dif. Comissão 01/2024', 30095, '01.01.03.09', 0, 1, 2),
  (1214, 'Dif. Comissão 02/2024', 30095, '01.01.03.09', 0, 1, 2),
  (1215, 'Dif. Comissão 03/2024', 30095, '01.01.03.09', 0, 1, 2),
  (1216, 'Dif. Comissão 04/2024', 30095, '01.01.03.09', 0, 1, 2),
  (1217, 'Dif. Comissão 05/2024', 30095, '01.01.03.09', 0, 1, 2),
  (1218, 'Dif. Comissão 06/2024', 30095, '01.01.03.09', 0, 1, 2),
  (1219, 'Dif. Comissão 07/2024', 30095, '01.01.03.09', 0, 1, 2),
  (1220, 'Dif. Comissão 08/2024', 30095, '01.01.03.09', 0, 1, 2),
  (1221, 'Dif. Comissão 09/2024', 30095, '01.01.03.09', 0, 1, 2),
  (1222, 'Dif. Comissão 10/2024', 30095, '01.01.03.09', 0, 1, 2),
  (1223, 'Dif. Comissão 11/2024', 30095, '01.01.03.09', 0, 1, 2),
  (1224, 'Dif. Comissão 12/2024', 30095, '01.01.03.09', 0, 1, 2),
  (1231, 'Reembolso Viagem 01/2023', 30095, '07.02.01.01', 0, 1, 2),
  (1232, 'Reembolso Viagem 02/2023', 30095, '07.02.01.01', 0, 1, 2),
  (1233, 'Reembolso Viagem 03/2023', 30095, '07.02.01.01', 0, 1, 2),
  (1234, 'Reembolso Viagem 04/2023', 30095, '07.02.01.01', 0, 1, 2),
  (1235, 'Reembolso Viagem 05/2023', 30095, '07.02.01.01', 0, 1, 2),
  (1236, 'Reembolso Viagem 06/2023', 30095, '07.02.01.01', 0, 1, 2),
  (1237, 'Reembolso Viagem 07/2023', 30095, '07.02.01.01', 0, 1, 2),
  (1238, 'Reembolso Viagem 08/2023', 30095, '07.02.01.01', 0, 1, 2),
  (1239, 'Reembolso Viagem 09/2023', 30095, '07.02.01.01', 0, 1, 2),
  (1240, 'Reembolso Viagem 10/2023', 30095, '07.02.01.01', 0, 1, 2),
  (1241, 'Reembolso Viagem 11/2023', 30095, '07.02.01.01', 0, 1, 2),
  (1242, 'Reembolso Viagem 12/2023', 30095, '07.02.01.01', 0, 1, 2),
  (1243, 'Reembolso Viagem 01/2024', 30095, '07.02.01.01', 0, 1, 2),
  (1244, 'Reembolso Viagem 02/2024', 30095, '07.02.01.01', 0, 1, 2),
  (1245, 'Reembolso Viagem 03/2024', 30095, '07.02.01.01', 0, 1, 2),
  (1246, 'Reembolso Viagem 04/2024', 30095, '07.02.01.01', 0, 1, 2),
  (1247, 'Reembolso Viagem 05/2024', 30095, '07.02.01.01', 0, 1, 2),
  (1248, 'Reembolso Viagem 06/2024', 30095, '07.02.01.01', 0, 1, 2),
  (1249, 'Reembolso Viagem 07/2024', 30095, '07.02.01.01', 0, 1, 2),
  (1250, 'Reembolso Viagem 08/2024', 30095, '07.02.01.01', 0, 1, 2),
  (1251, 'Reembolso Viagem 09/2024', 30095, '07.02.01.01', 0, 1, 2),
  (1252, 'Reembolso Viagem 10/2024', 30095, '07.02.01.01', 0, 1, 2),
  (1253, 'Reembolso Viagem 11/2024', 30095, '07.02.01.01', 0, 1, 2),
  (1254, 'Reembolso Viagem 12/2024', 30095, '07.02.01.01', 0, 1, 2),
  (1261, 'Adiant. Viagem 01/2023', 30115, '97.05.01.01', 0, 3, 2),
  (1262, 'Adiant. Viagem 02/2023', 30115, '97.05.01.01', 0, 3, 2),
  (1263, 'Adiant. Viagem 03/2023', 30115, '97.05.01.01', 0, 3, 2),
  (1264, 'Adiant. Viagem 04/2023', 30115, '97.05.01.01', 0, 3, 2),
  (1265, 'Adiant. Viagem 05/2023', 30115, '97.05.01.01', 0, 3, 2),
  (1266, 'Adiant. Viagem 06/2023', 30115, '97.05.01.01', 0, 3, 2),
  (1267, 'Adiant. Viagem 07/2023', 30115, '97.05.01.01', 0, 3, 2),
  (1268, 'Adiant. Viagem 08/2023', 30115, '97.05.01.01', 0, 3, 2),
  (1269, 'Adiant. Viagem 09/2023', 30115, '97.05.01.01', 0, 3, 2),
  (1270, 'Adiant. Viagem 10/2023', 30115, '97.05.01.01', 0, 3, 2),
  (1271, 'Adiant. Viagem 11/2023', 30115, '97.05.01.01', 0, 3, 2),
  (1272, 'Adiant. Viagem 12/2023', 30115, '97.05.01.01', 0, 3, 2),
  (1273, 'Adiant. Viagem 01/2024', 30115, '97.05.01.01', 0, 3, 2),
  (1274, 'Adiant. Viagem 02/2024', 30115, '97.05.01.01', 0, 3, 2),
  (1275, 'Adiant. Viagem 03/2024', 30115, '97.05.01.01', 0, 3, 2),
  (1276, 'Adiant. Viagem 04/2024', 30115, '97.05.01.01', 0, 3, 2),
  (1277, 'Adiant. Viagem 05/2024', 30115, '97.05.01.01', 0, 3, 2),
  (1278, 'Adiant. Viagem 06/2024', 30115, '97.05.01.01', 0, 3, 2),
  (1279, 'Adiant. Viagem 07/2024', 30115, '97.05.01.01', 0, 3, 2),
  (1280, 'Adiant. Viagem 08/2024', 30115, '97.05.01.01', 0, 3, 2),
  (1281, 'Adiant. Viagem 09/2024', 30115, '97.05.01.01', 0, 3, 2),
  (1282, 'Adiant. Viagem 10/2024', 30115, '97.05.01.01', 0, 3, 2),
  (1283, 'Adiant. Viagem 11/2024', 30115, '97.05.01.01', 0, 3, 2),
  (1284, 'Adiant. Viagem 12/2024', 30115, '97.05.01.01', 0, 3, 2);

INSERT INTO FUNCCONTR (CODIGOEMPRESA, CODIGOFUNCCONTR, CODIGOESTAB, NOMEFUNC, DATANASC, PISFUNC, CPFFUNC, NUMEROCTPS, SERIECTPS, SIGLAESTADOCTPS, CATEGORIA, DATAADM, CODIGOSIND, CODIGOTIPOCONTR, TIPOSALARIO, FOLHAHORADIA, CARGAHORARIA, SALARIO, CODIGOTIPOLOGRAD, ENDERFUNC, NUMEROFUNC, COMPLFUNC, BAIRROFUNC, CODIGOMUNIC, CEPFUNC) VALUES
  (2, 207, 1, 'Gustavo Henrique Prado', '1986-11-03', '145.38710.26-8', '318.559.204-25', '0061277', '00231', 'MG', '01', '2021-01-11', 2, 1, 1, 0, 440, 2800.00, 1, 'Bernardo Guimarães', '2150', 'Apto 802', 'Lourdes', 3106200, '30140-082');

INSERT INTO DEPENDENTE (CODIGOEMPRESA, CODIGOFUNCCONTR, SEQDEPENDENTE, NOMEDEPENDENTE, PARENTESCO, DATANASC) VALUES
  (2, 207, 1, 'Helena Maria Prado', 3, '1960-02-14');

INSERT INTO RESCISAO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, SIMULADA, TIPORESCISAO, DATARESC, DATAAVISO, CODIGOCAUSAAFAST, REMUNMESANT, AVOSFERIASPROP, DIASSALDOSALARIO, DIASTRAB, DIASAVINDEN) VALUES
  (2, 207, 0, 1, 0, '2024-12-20', '2024-12-20', 1, 3410.00, 11, 20, 20, 42);  -- dismissal without cause

INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, BASEEVENTO, REFEREVENTO, VALOREVENTO) VALUES
  (2, 207, 0, 101, 2800.00,  20,    1866.67),
  (2, 207, 0, 404, 2800.00,  1,     233.33),
  (2, 207, 0, 504, 2800.00,  11,    2566.67),
  (2, 207, 0, 505, 2566.67,  33.33, 855.56),
  (2, 207, 0, 602, 2800.00,  42,    3920.00),
  (2, 207, 0, 901, 1866.67,  7.66,  142.99),
  (2, 207, 0, 902, 233.33,   7.50,  17.50),
  (2, 207, 0, 1201, NULL, 0, 79.15),
  (2, 207, 0, 1202, NULL, 0, 202.60),
  (2, 207, 0, 1203, NULL, 0, 326.05),
  (2, 207, 0, 1204, NULL, 0, 49.50),
  (2, 207, 0, 1205, NULL, 0, 172.95),
  (2, 207, 0, 1206, NULL, 0, 296.40),
  (2, 207, 0, 1207, NULL, 0, 19.85),
  (2, 207, 0, 1208, NULL, 0, 143.30),
  (2, 207, 0, 1209, NULL, 0, 266.75),
  (2, 207, 0, 1210, NULL, 0, 390.20),
  (2, 207, 0, 1211, NULL, 0, 113.65),
  (2, 207, 0, 1212, NULL, 0, 237.10),
  (2, 207, 0, 1213, NULL, 0, 360.55),
  (2, 207, 0, 1214, NULL, 0, 84.00),
  (2, 207, 0, 1215, NULL, 0, 207.45),
  (2, 207, 0, 1216, NULL, 0, 330.90),
  (2, 207, 0, 1217, NULL, 0, 54.35),
  (2, 207, 0, 1218, NULL, 0, 177.80),
  (2, 207, 0, 1219, NULL, 0, 301.25),
  (2, 207, 0, 1220, NULL, 0, 24.70),
  (2, 207, 0, 1221, NULL, 0, 148.15),
  (2, 207, 0, 1222, NULL, 0, 271.60),
  (2, 207, 0, 1223, NULL, 0, 395.05),
  (2, 207, 0, 1224, NULL, 0, 118.50),
  (2, 207, 0, 1231, NULL, 0, 262.57),
  (2, 207, 0, 1232, NULL, 0, 41.76),
  (2, 207, 0, 1233, NULL, 0, 120.95),
  (2, 207, 0, 1234, NULL, 0, 200.14),
  (2, 207, 0, 1235, NULL, 0, 279.33),
  (2, 207, 0, 1236, NULL, 0, 58.52),
  (2, 207, 0, 1237, NULL, 0, 137.71),
  (2, 207, 0, 1238, NULL, 0, 216.90),
  (2, 207, 0, 1239, NULL, 0, 296.09),
  (2, 207, 0, 1240, NULL, 0, 75.28),
  (2, 207, 0, 1241, NULL, 0, 154.47),
  (2, 207, 0, 1242, NULL, 0, 233.66),
  (2, 207, 0, 1243, NULL, 0, 312.85),
  (2, 207, 0, 1244, NULL, 0, 92.04),
  (2, 207, 0, 1245, NULL, 0, 171.23),
  (2, 207, 0, 1246, NULL, 0, 250.42),
  (2, 207, 0, 1247, NULL, 0, 29.61),
  (2, 207, 0, 1248, NULL, 0, 108.80),
  (2, 207, 0, 1249, NULL, 0, 187.99),
  (2, 207, 0, 1250, NULL, 0, 267.18),
  (2, 207, 0, 1251, NULL, 0, 46.37),
  (2, 207, 0, 1252, NULL, 0, 125.56),
  (2, 207, 0, 1253, NULL, 0, 204.75),
  (2, 207, 0, 1254, NULL, 0, 283.94),
  (2, 207, 0, 1261, NULL, 0, 55.65),
  (2, 207, 0, 1262, NULL, 0, 10.78),
  (2, 207, 0, 1263, NULL, 0, 55.91),
  (2, 207, 0, 1264, NULL, 0, 11.04),
  (2, 207, 0, 1265, NULL, 0, 56.17),
  (2, 207, 0, 1266, NULL, 0, 11.30),
  (2, 207, 0, 1267, NULL, 0, 56.43),
  (2, 207, 0, 1268, NULL, 0, 11.56),
  (2, 207, 0, 1269, NULL, 0, 56.69),
  (2, 207, 0, 1270, NULL, 0, 11.82),
  (2, 207, 0, 1271, NULL, 0, 56.95),
  (2, 207, 0, 1272, NULL, 0, 12.08),
  (2, 207, 0, 1273, NULL, 0, 57.21),
  (2, 207, 0, 1274, NULL, 0, 12.34),
  (2, 207, 0, 1275, NULL, 0, 57.47),
  (2, 207, 0, 1276, NULL, 0, 12.60),
  (2, 207, 0, 1277, NULL, 0, 57.73),
  (2, 207, 0, 1278, NULL, 0, 12.86),
  (2, 207, 0, 1279, NULL, 0, 57.99),
  (2, 207, 0, 1280, NULL, 0, 13.12),
  (2, 207, 0, 1281, NULL, 0, 58.25),
  (2, 207, 0, 1282, NULL, 0, 13.38),
  (2, 207, 0, 1283, NULL, 0, 58.51),
  (2, 207, 0, 1284, NULL, 0, 13.64);
