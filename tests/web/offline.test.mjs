// The page as an installable app that works without the network: its manifest and icons, the
// service worker that keeps its files, a reload and a Start with the server gone; the page's files
// as one release, named after their contents; and a new release, which no load mixes with the old
// one and which the page offers until the user reloads for it.
import assert from 'node:assert/strict';
import {execFile} from 'node:child_process';
import {createHash} from 'node:crypto';
import {appendFileSync, cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import {extname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {after, before, describe, test} from 'node:test';
import {promisify} from 'node:util';

import {PNG} from 'pngjs';

import {
  axeCheck, canvasRgb, contrast, firstDifference, launch, open, pageDir, panelTexts, render, serve, settle, start, typePanel,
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

// The files of the release that the folder's index.html loads: its script, its module (which it
// preloads and hands to the program's loader) and its style sheet.
function releaseFiles(dir) {
  const html = readFileSync(join(dir, 'index.html'), 'utf8');
  const only = (pattern, what) => {
    const found = [...html.matchAll(pattern)].map(match => match[1]);
    assert.equal(new Set(found).size, 1, `index.html names one ${what}: ${found}`);
    return found[0];
  };
  return {
    script: only(/<script src="([^"]+)"/g, 'script'),
    module: only(/"([^"]+\.wasm)"/g, 'module'),
    style: only(/<link rel="stylesheet" href="([^"]+)"/g, 'style sheet'),
  };
}

// The page's files that the folder holds besides the release's own, by the service worker's list.
const fixedFiles = dir => {
  const named = Object.values(releaseFiles(dir));
  return keptFiles(dir).filter(file => file !== './' && !named.includes(file));
};

// Puts the folder's files together again as the build does (PageFiles.cmake), taking its release's
// script, module and style sheet as they now are, and index.html from the given template.
async function assemble(dir, index = join(sourceDir, 'index.html')) {
  const files = releaseFiles(dir);
  await run('cmake', [
    `-DPAGE_DIR=${dir}`, `-DSCRIPT=${join(dir, files.script)}`, `-DMODULE=${join(dir, files.module)}`,
    `-DSTYLE=${join(dir, files.style)}`, `-DINDEX=${index}`, `-DWORKER=${join(sourceDir, 'ServiceWorker.js')}`,
    `-DKEPT=${fixedFiles(dir).join(';')}`, '-P', join(sourceDir, 'PageFiles.cmake')]);
}

// A release of the page made from the built one as a new build would make it, marked in its
// document, its script and its style sheet, so that a load shows which release each came from.
async function markedRelease(marker) {
  const dir = copyOfPage();
  const files = releaseFiles(dir);
  appendFileSync(join(dir, files.script), `\nglobalThis.pageRelease = '${marker}';\n`);
  appendFileSync(join(dir, files.style), `\n:root { --page-release: ${marker}; }\n`);
  const template = join(dir, 'index.template.html');
  writeFileSync(template, readFileSync(join(sourceDir, 'index.html'), 'utf8')
    .replace('<meta charset="utf-8">', `<meta charset="utf-8">\n<meta name="page-release" content="${marker}">`));
  await assemble(dir, template);
  rmSync(template);
  return dir;
}

// Which release the page's document, script and style sheet came from (null for one not loaded).
const loadedRelease = page => page.evaluate(() => ({
  document: document.querySelector('meta[name="page-release"]')?.content ?? null,
  script: globalThis.pageRelease ?? null,
  style: getComputedStyle(document.documentElement).getPropertyValue('--page-release').trim() || null,
}));

const types = {
  '.html': 'text/html', '.css': 'text/css', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml',
};

// A site that serves one release's folder at a time, as one does where a new release replaces the
// files, with the headers that the page's documentation asks for. workerFetched() gives when the
// next request for the service worker comes (performance.now()); it fails after 10 seconds
// without one.
async function releaseServer(dir) {
  const site = {dir, waiting: []};
  const server = createServer((request, response) => {
    const path = new URL(request.url, 'http://x').pathname;
    if (path === '/orthoplot-sw.js') site.waiting.splice(0).forEach(resolve => resolve(performance.now()));
    const name = path === '/' ? 'index.html' : path.slice(1);
    let body;
    try {
      if (name.includes('/')) throw new Error('not a file of the page');
      body = readFileSync(join(site.dir, name));
    } catch {
      response.writeHead(404);
      response.end();
      return;
    }
    const named = /\.[0-9a-f]{16}\.(js|wasm|css)$/.test(name);
    response.writeHead(200, {'Content-Type': types[extname(name)] || 'application/octet-stream',
                             'Cache-Control': named ? 'public, max-age=31536000, immutable' : 'no-cache'});
    response.end(body);
  });
  await new Promise(done => server.listen(0, '127.0.0.1', done));
  site.url = `http://127.0.0.1:${server.address().port}/`;
  site.workerFetched = () => new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('the browser did not ask for the service worker')), 10000);
    site.waiting.push(time => {
      clearTimeout(timer);
      resolve(time);
    });
  });
  site.close = () => new Promise(done => {
    server.close(done);
    server.closeAllConnections();
  });
  return site;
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

const sleep = ms => new Promise(done => setTimeout(done, Math.max(0, ms)));

// A private context of the browser. While a service worker runs, Chromium now and then answers
// the request for one with "Session with given id not found" and makes none, as it does for a new
// tab (support.mjs); asked again it does.
async function newContext() {
  for (let attempt = 1; ; attempt++) {
    try {
      return await browser.createBrowserContext();
    } catch (error) {
      if (attempt === 3 || !/Session with given id not found/.test(error.message)) throw error;
    }
  }
}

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
    const context = await newContext();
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
});

describe('the release', () => {
  const digest = file => createHash('sha256').update(readFileSync(file)).digest('hex').slice(0, 16);
  const programFiles = dir => readdirSync(dir).filter(name => /^orthoplot\..*\.(js|wasm|css)$/.test(name)).sort();

  test('the built folder holds one release: the files that index.html loads, named after their contents, ' +
       'and no other script, module or style sheet; the service worker keeps exactly the folder', () => {
    const files = releaseFiles(pageDir);
    for (const [kind, name] of Object.entries(files)) {
      const extension = {script: 'js', module: 'wasm', style: 'css'}[kind];
      assert.equal(name, `orthoplot.${digest(join(pageDir, name))}.${extension}`, kind);
    }
    assert.deepEqual(programFiles(pageDir), Object.values(files).sort());
    const kept = keptFiles(pageDir).map(file => file === './' ? 'index.html' : file);
    assert.deepEqual(kept.slice(0, 4), ['index.html', files.script, files.module, files.style]);
    assert.deepEqual(kept.sort(), readdirSync(pageDir).filter(name => name !== 'orthoplot-sw.js').sort());
  });

  test('putting the same files together again keeps every name; a changed file gets a new name, its old ' +
       'one goes, and the service worker keeps the new set under a new cache', async () => {
    const dir = copyOfPage();
    const built = {files: releaseFiles(dir), cache: cacheName(dir), kept: keptFiles(dir), folder: readdirSync(dir).sort()};
    await assemble(dir);
    assert.deepEqual({files: releaseFiles(dir), cache: cacheName(dir), kept: keptFiles(dir), folder: readdirSync(dir).sort()},
                     built, 'the build writes the same names for the same files');

    // A new build: another style sheet.
    appendFileSync(join(dir, built.files.style), '\nbody { background: #123456; }\n');
    await assemble(dir);
    const files = releaseFiles(dir);
    assert.notEqual(files.style, built.files.style);
    assert.equal(files.style, `orthoplot.${digest(join(dir, files.style))}.css`);
    assert.deepEqual({script: files.script, module: files.module}, {script: built.files.script, module: built.files.module});
    assert.deepEqual(programFiles(dir), Object.values(files).sort());
    assert.deepEqual(keptFiles(dir), built.kept.map(file => file === built.files.style ? files.style : file));
    assert.notEqual(cacheName(dir), built.cache);
  });
});

describe('a new release', () => {
  let releaseA, releaseB;
  before(async () => {
    [releaseA, releaseB] = await Promise.all([markedRelease('A'), markedRelease('B')]);
  });

  // A context whose page has release A and its service worker, the site now serving release B;
  // `page` has release A open. end() closes the context and the site.
  async function afterRelease() {
    const site = await releaseServer(releaseA);
    let context = null;
    const end = async () => {
      await context?.close();
      await site.close();
    };
    try {
      context = await newContext();
      const page = await visit(context, site.url);
      assert.deepEqual(await loadedRelease(page), {document: 'A', script: 'A', style: 'A'});
      site.dir = releaseB;
      return {site, context, page, end};
    } catch (error) {
      await end();
      throw error;
    }
  }

  // Waits until the page has loaded and the program has started, or has failed to; gives which
  // release each of its files came from, and whether the panel became usable.
  async function loaded(page) {
    await page.waitForFunction(() => pageProbe.state() !== 'loading', {timeout: 5000}).catch(() => {});
    const release = await loadedRelease(page);
    const usable = await page.evaluate(() => pageProbe.state() !== 'loading') && await settle(page) === 'idle';
    return {...release, usable};
  }

  test('reloads at any time while the new release is found and installed each run one release whole, ' +
       'the one the page had until the user reloads for the new one', {timeout: 240000}, async t => {
    // A visit finds release B (the browser asks for the service worker); the page is reloaded
    // that long after.
    const delays = Array.from({length: 20}, (_, i) => Math.round(i * 600 / 19));
    const loads = [];
    for (const delay of delays) {
      const {site, page, end} = await afterRelease();
      try {
        const fetched = site.workerFetched();
        await page.reload();
        const asked = await fetched;
        await sleep(asked + delay - performance.now());
        const late = Math.round(performance.now() - asked);
        const finished = await page.reload({timeout: 10000}).then(() => true, () => false);
        loads.push({delay: late, ...finished ? await loaded(page) : {document: null, script: null, style: null, usable: false}});
      } finally {
        await end();
      }
    }
    t.diagnostic(`loads (ms after the service worker was asked for, releases): ${loads.map(load =>
      `${load.delay} ${load.document}${load.script}${load.style}${load.usable ? '' : ' unusable'}`).join(', ')}`);
    const one = load => load.document !== null && load.document === load.script && load.document === load.style;
    assert.deepEqual(loads.filter(load => !one(load) || !load.usable), [], 'loads that mixed releases or failed');
    assert.deepEqual(loads.filter(load => load.document !== 'A'), [], 'loads of release B before the user chose it');
  });

  // The bar that offers the new version, as the page shows it.
  const offer = page => page.evaluate(() => {
    const bar = document.querySelector('.op-release');
    const button = bar?.querySelector('button');
    return bar && {role: bar.getAttribute('role'), text: bar.textContent.replace(/\s+/g, ' ').trim(),
                   button: button?.textContent};
  });

  test('the page offers the new version: a status bar whose Reload button is reached by the keyboard, ' +
       'ringed when focused, and brings up the new release whole', {timeout: 120000}, async t => {
    const {site, context, page, end} = await afterRelease();
    t.after(end);
    await page.reload();
    assert.deepEqual(await loaded(page), {document: 'A', script: 'A', style: 'A', usable: true});
    await page.waitForSelector('.op-release button', {timeout: 10000});
    assert.deepEqual(await offer(page), {role: 'status', text: 'A new version is ready: Reload', button: 'Reload'});
    const {violations} = await axeCheck(page);
    assert.deepEqual(violations.filter(v => v.impact === 'serious' || v.impact === 'critical').map(v => v.text), []);

    // Tab goes through the page's controls and on to Reload.
    for (let presses = 0; presses < 60; presses++) {
      await page.keyboard.press('Tab');
      if (await page.evaluate(() => document.activeElement.closest('.op-release') !== null)) break;
    }
    const look = await page.evaluate(() => {
      const button = document.activeElement;
      const bar = button.closest('.op-release');
      const style = getComputedStyle(button), barStyle = getComputedStyle(bar);
      const box = button.getBoundingClientRect();
      return {focused: button.textContent, width: box.width, height: box.height,
              ring: style.outlineStyle === 'none' ? 0 : parseFloat(style.outlineWidth), ringColour: style.outlineColor,
              text: barStyle.color, background: barStyle.backgroundColor,
              buttonText: style.color, buttonBackground: style.backgroundColor};
    });
    assert.equal(look.focused, 'Reload');
    assert.ok(look.width >= 24 && look.height >= 24, `the button is ${look.width} x ${look.height}`);
    assert.ok(look.ring >= 2, `a focus ring ${look.ring} pixels wide`);
    assert.ok(contrast(look.ringColour, look.background) >= 3, `the ring ${look.ringColour} on ${look.background}`);
    assert.ok(contrast(look.text, look.background) >= 4.5, `the text ${look.text} on ${look.background}`);
    assert.ok(contrast(look.buttonText, look.buttonBackground) >= 4.5, `${look.buttonText} on ${look.buttonBackground}`);

    // A second page of the same address, opened while release B waits, has release A too and
    // offers release B at once.
    const other = await open(context, site.url, '');
    assert.deepEqual(await loaded(other), {document: 'A', script: 'A', style: 'A', usable: true});
    await other.waitForSelector('.op-release button', {timeout: 10000});

    await Promise.all([page.waitForNavigation(), page.keyboard.press('Enter')]);
    assert.deepEqual(await loaded(page), {document: 'B', script: 'B', style: 'B', usable: true});
    assert.equal(await offer(page), null);
    assert.deepEqual((await cachesOf(page)).map(([name]) => name), [cacheName(releaseB)]);

    // The other page now belongs to release B's worker: its Reload loads the page again at once.
    await Promise.all([other.waitForNavigation(), other.click('.op-release button')]);
    assert.deepEqual(await loaded(other), {document: 'B', script: 'B', style: 'B', usable: true});

    // Release B is the one kept: it loads whole without the network.
    await site.close();
    await page.reload();
    assert.deepEqual(await loaded(page), {document: 'B', script: 'B', style: 'B', usable: true});
    assert.deepEqual([...page.errors, ...other.errors], []);
  });
});
