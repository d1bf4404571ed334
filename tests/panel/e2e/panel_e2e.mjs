// The parameter panel of `trct serve` in headless Chromium: ticks the blank
// form, shows all items, prints, and checks what the page shows; prints
// right after typing, again and again; and keeps two tabs apart.
//
//   node panel_e2e.mjs URL CHROMIUM [SCREENSHOT.png]
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

const [url, executablePath, screenshot] = process.argv.slice(2);
const reportSelection = ['pCopiasHomologacao', 'pCopiasQuitacao', 'pListarLiquidoHomolog', 'pListarLiquidoQuit',
                         'pLocal', 'pData', 'pInfoCaixa'];

function check(condition, message) {
  if (!condition) throw new Error(message);
}

// page.waitForFunction, saying what it waited for when it times out.
async function waitUntil(what, page, fn, arg) {
  try {
    await page.waitForFunction(fn, arg);
  } catch (e) {
    throw new Error(`${what}: ${e.message}`);
  }
}

const profile = mkdtempSync(join(tmpdir(), 'trct-panel-chromium-'));
let context;
try {
  context = await chromium.launchPersistentContext(profile, {
    executablePath,
    headless: true,
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--disable-default-apps', '--no-first-run', '--disable-extensions'],
  });
  const page = context.pages()[0] ?? await context.newPage();
  page.setDefaultTimeout(30000);
  const pageErrors = [];
  page.on('pageerror', e => pageErrors.push(e.message));
  await page.goto(url);

  // The first events: omitting zeros is open, the official form is shown.
  await page.waitForSelector('#p-pListarZerados:enabled');
  check(await page.inputValue('#p-pExibir') === '4', 'pExibir starts at 4');
  check(await page.locator('#p-pComLote').count() === 0, 'a hidden parameter has no editor');

  await page.check('#p-pListarEmBranco');
  await page.waitForSelector('#p-pListarZerados:disabled');
  await page.uncheck('#p-pListarEmBranco');
  await page.waitForSelector('#p-pListarZerados:enabled');

  await page.selectOption('#p-pExibir', '2');
  for (const name of reportSelection) await page.waitForSelector(`#p-${name}:disabled`);
  for (const index of [0, 1, 2]) await page.waitForSelector(`#p-pRelatorios-${index}:disabled`);
  check(await page.isEnabled('#p-pSepararEv64_66_67'), 'pSepararEv64_66_67 opens off the official form');

  // A hostile selection is refused at its field, and the editor goes back
  // to the server's value.
  await page.fill('#p-pCodigoEmpresa', '1;DROP TABLE EVENTO');
  await page.press('#p-pCodigoEmpresa', 'Tab');
  await page.waitForFunction(() => document.getElementById('error-pCodigoEmpresa').textContent.includes('DROP TABLE'));
  await page.waitForFunction(() => document.getElementById('p-pCodigoEmpresa').value === '');
  check((await page.textContent('#error-pCodigoEmpresa')).includes('"Empresas"'), 'the error names the field by its label');
  check((await page.textContent('#database')).includes('demo.sqlite'), 'the page names its database');

  await page.selectOption('#p-pExibir', '4');
  for (const name of ['pRelatorios-0', ...reportSelection]) await page.waitForSelector(`#p-${name}:enabled`);
  await page.check('#p-pGerarLog');
  await page.waitForFunction(() => document.getElementById('row-pGerarLog').dataset.value === '1');

  await page.click('#print');
  await page.waitForSelector('#pdf[href$=".pdf"]:visible');
  const src = await page.getAttribute('#pdf', 'href');
  check(src.endsWith('/trct-1-101-2-207.pdf'), `the PDF's name: ${src}`);
  const pdf = await page.request.get(new URL(src, url).href);
  check(pdf.ok(), `GET ${src}: ${pdf.status()}`);
  check((await pdf.body()).subarray(0, 4).toString() === '%PDF', 'the print is a PDF');
  const summary = await page.textContent('#summary');
  check(summary.includes('12 contrato(s) selecionado(s), 10 impresso(s), 2 retido(s)'), `the summary: ${summary}`);
  await waitUntil('the two page previews', page,
                  () => [...document.querySelectorAll('#previews img')].filter(i => i.naturalWidth > 0).length === 2);
  const messages = await page.textContent('#messages');
  check(messages.includes('contrato 105'), `the missing registry data of contract 105: ${messages}`);
  check(messages.includes('contrato 203'), `the due vacations of contract 203: ${messages}`);
  check(messages.includes('Férias Vencidas'), `the pending-vacation heading: ${messages}`);
  check(await page.isVisible('#log'), 'the link to the calculation log');
  const logHref = await page.getAttribute('#log', 'href');
  check((await page.request.get(new URL(logHref, url).href)).ok(), 'the calculation log is served');
  check(pageErrors.length === 0, `errors on the page: ${pageErrors.join('; ')}`);

  if (screenshot) {
    await page.setViewportSize({ width: 1400, height: 1000 });
    await page.screenshot({ path: screenshot, fullPage: true });
  }

  // What is typed is what prints, even when Imprimir is clicked with the
  // box still being edited: the pending edit goes first. A mouse click
  // takes the focus (the box's change event races the print); a click
  // from the keyboard or a script leaves it in the box (no change event
  // at all).
  await page.uncheck('#p-pGerarLog');
  await page.fill('#p-pCodigoFuncContr', '101');
  await page.press('#p-pCodigoFuncContr', 'Tab');
  await waitUntil('contract 101 selected', page,
                  () => document.getElementById('row-pCodigoFuncContr').dataset.value === '101');
  for (let round = 0; round < 8; ++round) {
    const copies = String(1 + (round % 3));
    await page.fill('#p-pCopias', copies);
    if (round % 2 === 0) await page.click('#print');
    else await page.$eval('#print', button => button.click());
    await waitUntil(`round ${round}: print ${round + 2}`, page,
                    n => document.getElementById('summary').textContent.startsWith(`Impressão ${n}:`), round + 2);
    const values = await page.textContent('#values');
    check(values.includes(`Cópias do termo de rescisão: ${copies};`), `round ${round}: typed ${copies}, printed ${values}`);
    check((await page.textContent('#error')) === '', `round ${round}: ${await page.textContent('#error')}`);
  }

  // A second tab has a panel session of its own: neither sees the other's
  // values, and each prints its own.
  const second = await context.newPage();
  second.setDefaultTimeout(30000);
  second.on('pageerror', e => pageErrors.push(e.message));
  await second.goto(new URL('/', url).href);
  await second.waitForSelector('#p-pListarZerados:enabled');
  check(await second.inputValue('#p-pCodigoFuncContr') === '', 'the second tab starts from the defaults');
  await second.fill('#p-pCodigoEmpresa', '2');
  await second.press('#p-pCodigoEmpresa', 'Tab');
  await second.waitForFunction(() => document.getElementById('row-pCodigoEmpresa').dataset.value === '2');
  await second.click('#print');
  await second.waitForFunction(() => document.getElementById('summary').textContent.includes('impresso(s)'));
  check((await second.getAttribute('#pdf', 'href')).includes('/trct-2-'), 'the second tab prints company 2');
  await page.click('#print');
  await page.waitForFunction(() => document.getElementById('summary').textContent.startsWith('Impressão 11:'));
  check((await page.getAttribute('#pdf', 'href')).endsWith('/trct-1-101.pdf'), 'the first tab still prints contract 101');
  check(await page.inputValue('#p-pCodigoEmpresa') === '', 'the first tab kept its own company selection');

  // Past eight tabs the one idle longest (the second) is closed, and says
  // so instead of printing with another's values.
  for (let i = 0; i < 7; ++i) {
    const extra = await context.newPage();
    await extra.goto(new URL('/', url).href);
    await extra.waitForSelector('#p-pListarZerados:enabled');
  }
  await second.click('#print');
  await second.waitForSelector('#ended:visible');
  check((await second.textContent('#ended')).includes('encerrada'), 'the closed tab says its session ended');
  check(await second.isDisabled('#print'), 'the closed tab cannot print');
  check(pageErrors.length === 0, `errors on the pages: ${pageErrors.join('; ')}`);
  console.log('panel end-to-end: ok');
} catch (e) {
  console.error(`panel end-to-end: ${e.message}`);
  process.exitCode = 1;
} finally {
  if (context) await context.close();
  rmSync(profile, { recursive: true, force: true });
}
