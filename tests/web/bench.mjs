// Prints the page's figures in headless Chromium, from a server on the loopback: the load to a
// usable panel on a first visit (a new browser context: nothing cached, no service worker) and on
// a warm one (the same context again: the service worker serves the page), one Start with its 100
// repaints and browser turns on the desktop and on a phone, and the size of what the browser runs:
// the script, the WebAssembly module and the service worker, and the inspector's jumps between the
// first and the last step (the whole drawing drawn again, the cards, the zoom and both canvases).
// Figures only; it never fails on them.
//   node bench.mjs [RUNS]
import {readFileSync} from 'node:fs';
import {join} from 'node:path';

import {control, fileSize, launch, open, pageDir, Screens, serve, settle} from './support.mjs';

const runs = Number(process.argv[2] || 9);

const median = values => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const figure = values => `min ${Math.min(...values).toFixed(1)} ms, median ${median(values).toFixed(1)} ms` +
  ` (${values.length} runs; first ${values[0].toFixed(1)} ms)`;

// From the start of navigation to the panel waiting for input and shown.
async function load(context, screen = Screens.desktop) {
  const page = await open(context, server.url, '', {}, screen);
  await settle(page);
  await page.waitForFunction(() => typeof pageProbe.readyAt === 'number');
  const readyAt = await page.evaluate(() => pageProbe.readyAt);
  return {page, readyAt};
}

// From the click on Start to the program waiting for input again, as the probe sees it.
async function starts(screen) {
  const {page} = await load(browser, screen);
  const times = [];
  for (let i = 0; i < runs; i++) {
    await page.click(control('Start_Button'));
    await settle(page);
    const s = await page.evaluate(() => ({busySince: pageProbe.busySince, idleSince: pageProbe.idleSince}));
    times.push(s.idleSince - s.busySince);
  }
  await page.close();
  return times;
}

// From the key press (End or Home in the inspector) to the program waiting for input again, with
// the canvases painted.
async function jumps(screen) {
  const page = await open(browser, server.url, '?inspect=1&step=0', {}, screen);
  await settle(page);
  await page.focus(control('FirstButton'));
  const toLast = [], toFirst = [];
  const jump = async (key, times) => {
    await page.keyboard.press(key);
    await settle(page);
    const s = await page.evaluate(() => ({busySince: pageProbe.busySince, idleSince: pageProbe.idleSince}));
    times.push(s.idleSince - s.busySince);
  };
  for (let i = 0; i < runs; i++) {
    await jump('End', toLast);
    await jump('Home', toFirst);
  }
  await page.close();
  return {toLast, toFirst};
}

const server = await serve();
const browser = await launch();
try {
  // The browser's own first page costs it more than any page's load; it is not counted.
  (await load(browser)).page.close();

  const first = [], warm = [];
  for (let i = 0; i < runs; i++) {
    const context = await browser.createBrowserContext();
    const visit = await load(context);
    first.push(visit.readyAt);
    await visit.page.evaluate(() => navigator.serviceWorker.ready);
    await visit.page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await visit.page.close();
    const again = await load(context);
    warm.push(again.readyAt);
    await again.page.close();
    await context.close();
  }
  const desktop = await starts(Screens.desktop), phone = await starts(Screens.phone);
  const inspector = await jumps(Screens.desktop), inspectorPhone = await jumps(Screens.phone);

  // The script and the module by the names that index.html gives them (orthoplot.<digest>.js, .wasm).
  const html = readFileSync(join(pageDir, 'index.html'), 'utf8');
  const scriptName = html.match(/<script src="([^"]+)"/)[1], wasmName = html.match(/"([^"]+\.wasm)"/)[1];
  const script = fileSize(scriptName), wasm = fileSize(wasmName), worker = fileSize('orthoplot-sw.js');
  const kb = bytes => `${(bytes / 1024).toFixed(1)} KB`;
  console.log(`page load to a usable panel, first visit: ${figure(first)}`);
  console.log(`page load to a usable panel, warm:        ${figure(warm)}`);
  console.log(`one Start, desktop (100 repaints, turns): ${figure(desktop)}`);
  console.log(`one Start, phone 390 x 844:               ${figure(phone)}`);
  console.log(`inspector, step 0 -> last, desktop:       ${figure(inspector.toLast)}`);
  console.log(`inspector, last step -> 0, desktop:       ${figure(inspector.toFirst)}`);
  console.log(`inspector, step 0 -> last, phone:         ${figure(inspectorPhone.toLast)}`);
  console.log(`script, module and service worker:       ${kb(script + wasm + worker)}` +
              ` (${scriptName} ${kb(script)}, ${wasmName} ${kb(wasm)}, orthoplot-sw.js ${kb(worker)})`);
} finally {
  await browser.close();
  await server.close();
}
