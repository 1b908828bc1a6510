// Prints the page's figures in headless Chromium, from a server on the loopback: the load to a
// usable panel, one Start with its 100 repaints and browser turns, and the size of the script and
// the WebAssembly module. Figures only; it never fails on them.
//   node bench.mjs [RUNS]
import {control, fileSize, launch, open, serve, settle} from './support.mjs';

const runs = Number(process.argv[2] || 9);

const median = values => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const figure = values => `min ${Math.min(...values).toFixed(1)} ms, median ${median(values).toFixed(1)} ms` +
  ` (${values.length} runs; first ${values[0].toFixed(1)} ms)`;

const server = await serve();
const browser = await launch();
try {
  // From the start of navigation to the panel waiting for input and shown, each in a new tab.
  const loads = [];
  for (let i = 0; i < runs; i++) {
    const page = await open(browser, server.url);
    await settle(page);
    await page.waitForFunction(() => typeof pageProbe.readyAt === 'number');
    loads.push(await page.evaluate(() => pageProbe.readyAt));
    await page.close();
  }

  // From the click on Start to the program waiting for input again, as the probe sees it.
  const starts = [];
  const page = await open(browser, server.url);
  await settle(page);
  for (let i = 0; i < runs; i++) {
    await page.click(control('Start_Button'));
    await settle(page);
    const s = await page.evaluate(() => ({busySince: pageProbe.busySince, idleSince: pageProbe.idleSince}));
    starts.push(s.idleSince - s.busySince);
  }
  await page.close();

  const script = fileSize('orthoplot.js'), wasm = fileSize('orthoplot.wasm');
  console.log(`page load to a usable panel:      ${figure(loads)}`);
  console.log(`one Start (100 repaints, turns):  ${figure(starts)}`);
  console.log(`script and module:                ${((script + wasm) / 1024).toFixed(1)} KB` +
              ` (orthoplot.js ${(script / 1024).toFixed(1)} KB, orthoplot.wasm ${(wasm / 1024).toFixed(1)} KB)`);
} finally {
  await browser.close();
  await server.close();
}
