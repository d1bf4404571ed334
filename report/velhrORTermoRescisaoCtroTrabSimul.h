// The TRCT report class: prints the termination statement form for every
// contract of the report's main dataset, in the requested number of copies,
// each contract followed by its termination-simulation statement.
//
// One instance lives for one print (one call of the library's Imprimir).
// ImprimirInterno is the whole run: read the run settings, prepare the
// statement module and the queries, walk the contracts one pass per copy,
// save and open the calculation log, and tear down what the run created.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "host/base_dll.h"
#include "host/dataset.h"
#include "host/messages.h"
#include "host/rubrica_item.h"
#include "host/strings.h"
#include "host/velutildb.h"

class TvelhrORTermoRescisaoCtroTrabSimul : public TvelrwBaseDll {
 public:
  explicit TvelhrORTermoRescisaoCtroTrabSimul(TvelrwReport& rep);

  static std::string Versao();
  void ImprimirInterno() override;

  // Parameter panel events: the rules that keep the panel's combinations
  // consistent while the user edits.
  void DoParamChange(TObject* Sender, TvelpqParamItem& _AParam) override;
  void DoParamEnter(TObject* Sender, TvelpqParamItem& _AParam) override;
  void DoParamExit(TObject* Sender, TvelpqParamItem& _AParam) override;
  void DepoisConfigurar(TWinControl* _AParent) override;

  // The name of the saved calculation log, in the process's current directory.
  static constexpr const char* kArquivoLog = "TermoRescisaoTRCT_Log.txt";

  // Writes the entry at a position of a line-item group into the current
  // grid column and moves to the next column.
  void GravaRubrica(const TRubricaItem& _ARubricaItem, int _AIndex);

 protected:
  // Run settings (read at the start of every run), and their adjustment to
  // a blank form when the queries are opened.
  void LerConfiguracoes();
  void AjustarFormularioEmBranco();

  // The termination-simulation statement module.
  void PrepararDemonstrativo();
  void ImprimirDemonstrativo();
  void DefinirContratoDemonstrativo();

  // The queries of the run and the column positions.
  void PrepararConsultas();
  void ResolverPosicoesContrato();
  void AbrirEventosHomolognet();
  void AbrirRescisaoEventos(const std::string& filtro);
  void AbrirPeriodosAquisitivos(const std::string& filtro);
  void AbrirFeriasEventosVencidas(const std::string& filtro);

  // The header of the current contract.
  void CarregarContrato();
  void CarregarPercentuaisAdicionais();
  void RestringirAoContrato();
  void CalcularFaltas();
  void DefinirEntidadeSindical();
  void DefinirCodigoSaque();
  int32_t EmpresaAtual() const;
  int32_t ContratoAtual() const;
  int32_t ComplementarAtual() const;

  // The judicial pension of the current contract.
  bool TemPensaoJudicialMovimento();
  void CalcularPensaoJudicial();
  double TotalEventosPensao();

  // Validation of the current contract.
  bool ValidarContrato();
  bool CamposSemValor();
  bool FeriasVencidasPendentes();

  // Line items: classification by official code.
  int SinalEventoRubrica(int codigoHomolognet, int item) const;
  bool ItemComEventos(const std::vector<int32_t>& codigos, int item) const;
  bool RubricaSempreListada(int item) const;
  static bool RubricaDescartadaSeVazia(int item);
  void PrepararRubrica13Salario(TRubricaItem& rubrica) const;
  double ReferenciaRubrica(int item, double& referencia) const;
  void DefinirTipoReferencia55(TRubricaItem& rubrica) const;

  // Line items: descriptions and printed texts.
  std::string DescricaoRubrica(int item);
  double AvosFeriasPeriodo();
  std::string TextoLinhaRubrica(const TRubricaItem& rubrica, int posicao);

  // Line items: due vacations (item 66).
  bool FeriasVencidasDoRecibo(int item) const;
  double TotalFeriasVencidasEvento();
  void ArmazenarRecibosFerias(TRubricaItem& rubrica, double& referencia);
  void DividirFeriasVencidas(TRubricaItem& rubrica, double valor, int sinal, double total, double& referencia);

  // Line items: one group, and the per-contract lists.
  std::unique_ptr<TRubricaItem> CriarRubrica(int _ACodigoHomolognet);
  void VincularEventoAtual(TDataSet& fonte, bool recibosFerias);
  const std::vector<int32_t>& CodigosEventos();
  void ArmazenarEventosRescisao(TRubricaItem& rubrica, double& referencia);
  void MontarVerbas();
  void MontarDeducoes();
  void MontarLista(int primeiro, int ultimo, std::unique_ptr<TListaRubricas>& lista, int& quantidade, int& linhas);
  std::unique_ptr<TListaRubricas> CriarListaRubricas();
  static int QuantidadeItens(const TListaRubricas& lista);
  static int QuantidadeLinhas(int quantidade);

  // Form output: identification, item tables, net value and signature.
  void ImprimirIdentificacao();
  void CalcularLinhasEmBranco();
  void LimparColunas();
  void AvancarColuna();
  void ImprimirLinha();
  void ImprimirRubricas(const TListaRubricas& lista);
  void ImprimirRubricasVerbas();
  void ImprimirRubricasDeducoes();
  void ImprimirLinhasEmBranco(int quantidade);
  void ImprimirRubrica99();
  void ImprimirTotal(const std::string& rotulo);
  void ImprimirVerbas();
  void ImprimirDeducoes();
  void ImprimirLiquido();
  void ImprimirAssinatura();

  // Calculation log.
  void GravarLogEvento(int item, int indice, int sinal);
  void GravarLogTotal(int numero, double valor);

  // The walk over the contracts and its steps.
  void PercorrerContratos();
  void ImprimirFormulario();
  bool ProximaCopia(int& copiasRestantes, int& posicao, int total);
  void SalvarLog();
  void Finalizar();
  void DestruirConsultas();

  // Fields, in declaration order; every one starts empty.
  int8_t FSepararEvHoraExtra = 0;                     // 1: overtime events shown separately
  std::unique_ptr<TListaRubricas> FRubricasVerbas;    // earnings groups of the current contract
  std::unique_ptr<TListaRubricas> FRubricasDeducoes;  // deductions groups of the current contract
  std::unique_ptr<TvelAviso> FAvisos;                 // the run's messages
  bool FAutomatico = false;                           // the automatic report choice of the parameter panel
  bool FEmBranco = false;                             // print a blank form
  bool FListarZerados = false;                        // amounts reading "0,00" print empty
  bool FGerarLog = false;                             // write and open the calculation log
  bool FSepararEv64_66_67 = false;                    // events of items 64, 66 and 67 shown separately
  bool FRubricaDeducoes = false;                      // true while the deductions list is built
  std::unique_ptr<TStrings> FArquivoLog;              // the calculation log; only when FGerarLog

  // A column position kept in one of the fields below, and the column's name:
  // each cursor's positions are one table, resolved when it is opened.
  struct PosicaoColuna {
    int TvelhrORTermoRescisaoCtroTrabSimul::*campo;
    const char* coluna;
  };
  void ResolverPosicoes(const TDataSet& dataset, std::span<const PosicaoColuna> posicoes);

  // Column positions, resolved by name once per run.
  int ixFeriasEventoVencDATAINICIAL = 0;
  int ixFeriasEventoVencREFEREVENTO = 0;
  int ixFeriasEventoVencBASEEVENTO = 0;
  int ixFeriasEventoVencCODIGOEVENTO = 0;
  int ixFeriasEventoVencVALOREVENTO = 0;
  int ixFeriasEventoVencDESCREVENTO = 0;
  int ixFeriasEventoVencTIPOEVENTO = 0;
  int ixFeriasEventoVencEVENTOREFER = 0;
  int ixPeriodoAquisDataInicial = 0;
  int ixPeriodoAquisDataFinal = 0;
  int ixPeriodoAquisDiasFaltas = 0;
  int ixPeriodoAquisDiasServMilit = 0;
  int ixRescisaoEventoVALOREVENTO = 0;
  int ixRescisaoEventoCodigoEvento = 0;
  int ixRescisaoEventoCodigoEventoHomolog = 0;
  int ixRescisaoEventoVALORCALCULO = 0;
  int ixRescisaoEventoCodigoEstrut = 0;
  int ixRescisaoEventoDescrEvento = 0;
  int ixRescisaoEventoReferEvento = 0;
  int ixRescisaoEventoBaseEvento = 0;
  int ixRescisaoEventoTipoEvento = 0;
  int ixRescisaoEventoEventorefer = 0;
  int ixEventoHomologCODIGOEVENTOHOMOLOGNET = 0;
  int ixEventoHomologDESCREVENTOHOMOLOGNET = 0;
  int ixCodigoEmpresa = 0;
  int ixCodigoFunc = 0;
  int ixComplementar = 0;
  int ixNomeEstab = 0;
  int ixNomeFunc = 0;
  int ixFolhaHoraDia = 0;
  int ixTipoSalario = 0;
  int ixAvosFeriasProp = 0;
  int ixDataResc = 0;
  int ixDiasSaldoSalario = 0;
  int ixDiasTrab = 0;
  int ixDiasAvInden = 0;
  int ixCodigoSind = 0;
  int ixCodigoTipoContr = 0;
  int ixCausaafasthomolognet_Codigo = 0;
  int ixCodigoSaque = 0;

  // The current event's fields, bound to the termination-event or the
  // vacation-receipt cursor.
  TField* FldEventoRefer = nullptr;
  TField* FldBaseEvento = nullptr;
  TField* FldTipoEvento = nullptr;
  TField* FldValorEvento = nullptr;
  TField* FldCodigoEvento = nullptr;
  TField* FldDescrEvento = nullptr;
  TField* FldReferEvento = nullptr;

  int FImpRazaoSocial = 0;      // employer naming; -1 when the report has no such parameter
  int FQtdeLinhasVerbas = 0;    // blank rows after the earnings
  int FQtdeLinhasDeducoes = 0;  // blank rows after the deductions
  int FQuantVerbas = 0;         // entries of the earnings list
  int FQuantDeducoes = 0;       // entries of the deductions list
  int FLinhasVerbas = 0;        // printed rows of the earnings
  int FLinhasDeducoes = 0;      // printed rows of the deductions
  int FCopias = 0;              // copies per contract, at least 1
  int FUltimaRubrica = 0;       // item of the last log heading
  int FExibir = 0;              // display mode
  int FCampo27Origem = 0;       // source of form field 27
  int FColuna = 0;              // current grid column
  double FFaltas = 0;           // absence days of the current contract
  double FTotalVerbas = 0;      // gross earnings of the current form
  double FTotal = 0;            // running total of the table; net value at the end

  // The Homolognet code of every termination event of the contract, in the
  // cursor's order: read by the first group built in a pass, so the groups
  // of the other items do not read it again event by event. Narrowing the
  // events anew clears it.
  std::vector<int32_t> FCodigosEventos;
  bool FCodigosEventosLidos = false;

  TCursor curSindicato;
  TCursor curTipoContrato;
  TCursor curPeriodoAquis;
  TCursor curRescisaoEvento;
  TCursor curEventoHomolog;
  TCursor curFeriasEventoVenc;

  std::string FPercentualIsalubridade;
  std::string FPercentualPericulosidade;
  TvelDMReport* FDMRepDemonst = nullptr;  // the statement module; belongs to the host
};
