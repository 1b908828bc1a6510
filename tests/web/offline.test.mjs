// The page as an installable app that works without the network: its manifest and icons, the
// service worker that keeps its files, a reload and a Start with the server gone, and a new build
// that replaces the kept page at the next visit.
import assert from 'node:assert/strict';
import {execFile} from 'node:child_process';
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {after, before, describe, test} from 'node:test';
import {promisify} from 'node:util';

import {PNG} from 'pngjs';

import {
  canvasRgb, firstDifference, launch, open, pageDir, panelTexts, render, serve, settle, start, typePanel,
} from './support.mjs';

const run = promisify(execFile);
const sourceDir = resolve(fileURLToPath(new URL('.', import.meta.url)), '../../src/platforms/web');

let browser, copies = [];

before(async () => {
  browser = await launch();
});

after(async () => {
  await browser?.close();
  for (const dir of copies) rmSync(dir, {recursive: true, force: true});
});

// The built page in a folder of its own, which a test may change as a new build would.
function copyOfPage() {
  const dir = mkdtempSync(join(tmpdir(), 'orthoplot-page-'));
  cpSync(pageDir, dir, {recursive: true});
  copies.push(dir);
  return dir;
}

const cacheName = dir => readFileSync(join(dir, 'orthoplot-sw.js'), 'latin1').match(/const Cache = '([^']+)'/)[1];
const keptFiles = dir => JSON.parse(readFileSync(join(dir, 'orthoplot-sw.js'), 'latin1')
  .match(/const Files = (\[[^\]]*\])/)[1].replace(/'/g, '"'));

// Writes the service worker again over the folder's files, as the build does.
async function writeServiceWorker(dir) {
  const files = keptFiles(dir).map(file => file === './' ? 'index.html' : file);
  await run('cmake', [`-DPAGE_DIR=${dir}`, `-DTEMPLATE=${join(sourceDir, 'ServiceWorker.js')}`, `-DFILES=${files.join(';')}`,
                      `-DOUTPUT=${join(dir, 'orthoplot-sw.js')}`, '-P', join(sourceDir, 'ServiceWorker.cmake')]);
}

// Opens the page in a context of its own and waits until its service worker has the page's files.
async function visit(context, url) {
  const page = await open(context, url, '');
  assert.equal(await settle(page), 'idle');
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  return page;
}

const cachesOf = page => page.evaluate(async () => {
  const names = await caches.keys();
  return Promise.all(names.map(async name => [name, (await (await caches.open(name)).keys()).length]));
});

describe('installing', () => {
  test('the manifest names the app with its icons, the maskable ones among them; Chromium finds it installable', async t => {
    const server = await serve();
    t.after(() => server.close());
    // Chromium installs nothing from a private context: this one is the browser's own.
    const page = await visit(browser, server.url);
    t.after(() => page.close());
    const manifest = JSON.parse(readFileSync(join(pageDir, 'orthoplot.webmanifest'), 'utf8'));
    assert.equal(manifest.name, 'Orthoplot');
    assert.equal(manifest.short_name, 'Orthoplot');
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
    const icons = manifest.icons.map(icon => `${icon.sizes} ${icon.purpose}`);
    for (const icon of ['192x192 any', '512x512 any', '192x192 maskable', '512x512 maskable']) assert.ok(icons.includes(icon), icon);
    for (const icon of manifest.icons) {
      const png = PNG.sync.read(readFileSync(join(pageDir, icon.src)));
      assert.equal(`${png.width}x${png.height}`, icon.sizes, icon.src);
    }
    const session = await page.createCDPSession();
    const {installabilityErrors} = await session.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
  });
});

describe('without the network', () => {
  test('after one visit the page loads, takes texts from its address and draws with the server gone', async t => {
    const server = await serve(copyOfPage());
    t.after(() => server.close());
    const context = await browser.createBrowserContext();
    t.after(() => context.close());
    const first = await visit(context, server.url);
    assert.deepEqual(await cachesOf(first), [[cacheName(pageDir), keptFiles(pageDir).length]]);
    await first.close();
    await server.close();

    const page = await open(context, server.url, '?alfa=120&beta=45');
    assert.equal(await settle(page), 'idle');
    assert.equal((await panelTexts(page)).alfa, '120');
    await typePanel(page, [['x1', '-2.5'], ['x2', '2.5'], ['y1', '-2']]);
    assert.equal(await start(page), '');
    const expected = await render(Object.entries(await panelTexts(page)));
    assert.equal(firstDifference((await canvasRgb(page)).rgb, expected.rgb), null);
    assert.deepEqual(page.errors, []);
  });

  test('the cache is named after the files: the same files keep the name, a changed file gets a new one, ' +
       'and the next visit has the new page', async t => {
    const dir = copyOfPage();
    const built = cacheName(dir);
    await writeServiceWorker(dir);
    assert.equal(cacheName(dir), built, 'the build writes the same name for the same files');

    const server = await serve(dir);
    t.after(() => server.close());
    const context = await browser.createBrowserContext();
    t.after(() => context.close());
    const old = await visit(context, server.url);
    await old.close();

    // A new build: another style sheet, and the service worker written again.
    writeFileSync(join(dir, 'orthoplot.css'), readFileSync(join(dir, 'orthoplot.css'), 'utf8') + '\nbody { background: #123456; }\n');
    await writeServiceWorker(dir);
    assert.notEqual(cacheName(dir), built);

    // This visit finds the new worker, which takes over once it has the new files; the next has them.
    const finding = await open(context, server.url, '');
    await settle(finding);
    await finding.waitForFunction(name => caches.keys().then(names => names.join() === name), {polling: 100}, cacheName(dir));
    await finding.close();
    await server.close();
    const next = await open(context, server.url, '');
    assert.equal(await settle(next), 'idle');
    assert.equal(await next.evaluate(() => getComputedStyle(document.body).backgroundColor), 'rgb(18, 52, 86)');
    assert.deepEqual(next.errors, []);
  });
});
