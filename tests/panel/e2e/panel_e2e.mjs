// The parameter panel of `trct serve` in headless Chromium: ticks the blank
// form, shows all items, prints, and checks what the page shows.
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

  // A hostile selection is refused on the page and the editor keeps its text.
  await page.fill('#p-pCodigoEmpresa', '1;DROP TABLE EVENTO');
  await page.press('#p-pCodigoEmpresa', 'Tab');
  await page.waitForFunction(() => document.getElementById('error').textContent.includes('DROP TABLE'));
  await page.waitForFunction(() => document.getElementById('p-pCodigoEmpresa').value === '');

  await page.selectOption('#p-pExibir', '4');
  for (const name of ['pRelatorios-0', ...reportSelection]) await page.waitForSelector(`#p-${name}:enabled`);
  await page.check('#p-pGerarLog');
  await page.waitForFunction(() => document.getElementById('row-pGerarLog').dataset.value === '1');

  await page.click('#print');
  await page.waitForSelector('#pdf[src$=".pdf"]', { state: 'attached' });
  const src = await page.getAttribute('#pdf', 'src');
  const pdf = await page.request.get(new URL(src, url).href);
  check(pdf.ok(), `GET ${src}: ${pdf.status()}`);
  check((await pdf.body()).subarray(0, 4).toString() === '%PDF', 'the print is a PDF');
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
    await page.waitForTimeout(2000);  // the PDF viewer draws the first page
    await page.screenshot({ path: screenshot, fullPage: true });
  }
  console.log('panel end-to-end: ok');
} catch (e) {
  console.error(`panel end-to-end: ${e.message}`);
  process.exitCode = 1;
} finally {
  if (context) await context.close();
  rmSync(profile, { recursive: true, force: true });
}
