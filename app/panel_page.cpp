#include "app/panel_page.h"

namespace trct {

const char* PanelPageHtml() {
  return R"HTML(<!DOCTYPE html>
<html lang="pt-BR">
<head>
<meta charset="utf-8">
<title>TRCT — parâmetros</title>
<style>
  body { font-family: sans-serif; margin: 1em 2em; color: #222; }
  h1 { font-size: 1.3em; }
  #layout { display: flex; gap: 2em; align-items: flex-start; }
  #panel { min-width: 27em; }
  .row { display: grid; grid-template-columns: 15em 12em; gap: .6em; align-items: center; margin: .25em 0; }
  .row label.caption { text-align: right; }
  .row.disabled label, .row .disabled { color: #aaa; }
  .items label { display: block; }
  input[type=text], input[type=number], select { width: 11em; }
  input:disabled, select:disabled { background: #eee; }
  #error { color: #a00; font-weight: bold; min-height: 1.2em; margin: .5em 0; white-space: pre-wrap; }
  #actions { margin: 1em 0; }
  #results { flex: 1; }
  #pdf { width: 100%; height: 70vh; border: 1px solid #999; }
  .heading { font-weight: bold; margin-top: .6em; }
  #messages ul { margin: .2em 0; }
</style>
</head>
<body>
<h1>Termo de Rescisão do Contrato de Trabalho — parâmetros</h1>
<div id="layout">
  <div>
    <form id="panel" onsubmit="return false"></form>
    <div id="actions">
      <button id="print" type="button">Imprimir</button>
      <progress id="progress" max="1" value="0" hidden></progress>
      <span id="progressText"></span>
    </div>
    <div id="error" role="alert"></div>
  </div>
  <div id="results" hidden>
    <div id="status"></div>
    <p><a id="log" href="#" target="_blank" hidden>Log do cálculo</a></p>
    <div id="messages"></div>
    <iframe id="pdf" title="Formulários impressos" hidden></iframe>
  </div>
</div>
<script>
'use strict';
const panel = document.getElementById('panel');
const errorBox = document.getElementById('error');
const built = new Map();

function showError(text) { errorBox.textContent = text || ''; }

async function call(method, url, body) {
  const options = { method, headers: {} };
  if (body !== undefined) {
    options.headers['Content-Type'] = 'application/json';
    options.body = JSON.stringify(body);
  }
  const response = await fetch(url, options);
  let data = {};
  try { data = await response.json(); } catch (e) { data = { error: 'resposta inválida do servidor' }; }
  if (!response.ok) throw new Error(data.error || ('HTTP ' + response.status));
  return data;
}

async function edit(body) {
  try {
    render(await call('POST', '/api/param', body));
    showError('');
  } catch (e) {
    showError(e.message);
    try { render(await call('GET', '/api/state')); } catch (ignored) {}
  }
}

function build(editor) {
  const row = document.createElement('div');
  row.className = 'row';
  row.id = 'row-' + editor.name;
  const caption = document.createElement('label');
  caption.className = 'caption';
  caption.textContent = editor.label;
  row.appendChild(caption);
  let control;
  const id = 'p-' + editor.name;
  if (editor.kind === 'check') {
    control = document.createElement('input');
    control.type = 'checkbox';
    control.addEventListener('change', () => edit({ name: editor.name, value: control.checked ? '1' : '0' }));
  } else if (editor.kind === 'combo') {
    control = document.createElement('select');
    for (const item of editor.items) {
      const option = document.createElement('option');
      option.value = item.value;
      option.textContent = item.label;
      control.appendChild(option);
    }
    control.addEventListener('change', () => edit({ name: editor.name, value: control.value }));
  } else if (editor.kind === 'checklist') {
    control = document.createElement('div');
    control.className = 'items';
    editor.items.forEach((item, index) => {
      const label = document.createElement('label');
      const box = document.createElement('input');
      box.type = 'checkbox';
      box.id = id + '-' + index;
      box.addEventListener('change', () => edit({ name: editor.name, item: index, ticked: box.checked }));
      label.appendChild(box);
      label.appendChild(document.createTextNode(' ' + item.label));
      control.appendChild(label);
    });
  } else {
    control = document.createElement('input');
    control.type = 'text';
    control.addEventListener('change', () => edit({ name: editor.name, value: control.value }));
  }
  control.id = id;
  caption.htmlFor = id;
  row.appendChild(control);
  panel.appendChild(row);
  built.set(editor.name, { row, control });
}

function render(state) {
  for (const editor of state.editors) {
    if (editor.hidden) continue;
    if (!built.has(editor.name)) build(editor);
    const { row, control } = built.get(editor.name);
    row.classList.toggle('disabled', !editor.enabled);
    row.dataset.value = editor.value;
    if (editor.kind === 'checklist') {
      editor.items.forEach((item, index) => {
        const box = document.getElementById(control.id + '-' + index);
        box.checked = item.checked;
        box.disabled = !editor.enabled || !item.enabled;
        box.parentElement.classList.toggle('disabled', box.disabled);
      });
    } else {
      if (editor.kind === 'check') control.checked = editor.value === '1';
      else control.value = editor.value;
      control.disabled = !editor.enabled;
    }
  }
}

function showMessages(groups) {
  const box = document.getElementById('messages');
  box.replaceChildren();
  for (const group of groups || []) {
    const heading = document.createElement('div');
    heading.className = 'heading';
    heading.textContent = group.heading;
    box.appendChild(heading);
    const list = document.createElement('ul');
    for (const line of group.lines) {
      const item = document.createElement('li');
      item.textContent = 'Empresa ' + line.company + ', contrato ' + line.contract + (line.text ? ': ' + line.text : '');
      list.appendChild(item);
    }
    box.appendChild(list);
  }
}

const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

async function print() {
  const button = document.getElementById('print');
  const bar = document.getElementById('progress');
  const text = document.getElementById('progressText');
  showError('');
  let started;
  try { started = await call('POST', '/api/print'); } catch (e) { showError(e.message); return; }
  button.disabled = true;
  bar.hidden = false;
  bar.removeAttribute('value');
  let progress;
  for (;;) {
    try { progress = await call('GET', '/progress'); } catch (e) { showError(e.message); break; }
    if (progress.total > 0) {
      bar.max = progress.total;
      bar.value = progress.position;
      text.textContent = progress.position + ' / ' + progress.total;
    }
    if (!progress.running && progress.result.id === started.id && progress.result.done) break;
    await sleep(200);
  }
  button.disabled = false;
  bar.hidden = true;
  text.textContent = '';
  if (!progress) return;
  const result = progress.result;
  const results = document.getElementById('results');
  const pdf = document.getElementById('pdf');
  const log = document.getElementById('log');
  results.hidden = false;
  if (!result.ok) {
    showError('A impressão falhou: ' + result.error);
    document.getElementById('status').textContent = '';
    showMessages([]);
    pdf.hidden = true;
    log.hidden = true;
    return;
  }
  document.getElementById('status').textContent =
    'Impressão ' + result.id + ': ' + result.rows + ' contrato(s) selecionado(s).';
  showMessages(result.messages);
  log.hidden = !result.log;
  if (result.log) log.href = result.log;
  pdf.hidden = false;
  pdf.src = result.pdf;
}

document.getElementById('print').addEventListener('click', print);
call('GET', '/api/panel').then(render).catch(e => showError(e.message));
</script>
</body>
</html>
)HTML";
}

}  // namespace trct
