// What the page's tests share: the page's folder served on the loopback, headless Chromium driven
// as a user would drive it, the canvas's pixels, and orthoplot-render run on the same texts.
//
// Environment: ORTHOPLOT_PAGE_DIR (the built page, default build-web), ORTHOPLOT_RENDER (the host's
// orthoplot-render), ORTHOPLOT_PAGE_PANELS (the host's page_panels), CHROMIUM (default
// /usr/bin/chromium).
import {execFile} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, statSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import {extname, join, normalize, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import assert from 'node:assert/strict';
import {createRequire} from 'node:module';
import {after, before} from 'node:test';
import {promisify} from 'node:util';

import puppeteer from 'puppeteer-core';

import {installProbe} from './probe.mjs';

const run = promisify(execFile);
const root = resolve(fileURLToPath(new URL('.', import.meta.url)), '../..');

export const pageDir = resolve(process.env.ORTHOPLOT_PAGE_DIR || join(root, 'build-web'));
export const renderPath = process.env.ORTHOPLOT_RENDER || join(root, 'build/orthoplot-render');
export const panelsPath = process.env.ORTHOPLOT_PAGE_PANELS || join(root, 'build/tests/page_panels');
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';

export const Width = 750;
export const Height = 500;

// The panel's fields by the names that orthoplot-render's options and the page's address use.
export const FieldOf = {
  'alfa': 'EditAlfa', 'beta': 'EditBeta', 'x1': 'EditX1', 'x2': 'EditX2', 'y1': 'EditY1', 'y2': 'EditY2',
  'bound-x1': 'EditBoundX1', 'bound-x2': 'EditBoundX2', 'bound-y1': 'EditBoundY1', 'bound-y2': 'EditBoundY2',
};
export const FieldNames = Object.keys(FieldOf);

const types = {
  '.html': 'text/html', '.css': 'text/css', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml',
};

// The screens the page is tried on: CSS pixels, and whether it is a touch screen (a coarse
// pointer) with its device pixels per CSS pixel. The desktop's is the one every test used before.
export const Screens = {
  desktop: {width: 800, height: 740},
  phone: {width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3},
  sideways: {width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 3},
  // Smaller phones on their side, down to the smallest one.
  'sideways 812': {width: 812, height: 375, isMobile: true, hasTouch: true, deviceScaleFactor: 3},
  'sideways 667': {width: 667, height: 375, isMobile: true, hasTouch: true, deviceScaleFactor: 2},
  'sideways 568': {width: 568, height: 320, isMobile: true, hasTouch: true, deviceScaleFactor: 2},
  tablet: {width: 820, height: 1180, isMobile: true, hasTouch: true, deviceScaleFactor: 2},
  small: {width: 320, height: 568, isMobile: true, hasTouch: true, deviceScaleFactor: 2},
};

// A static server of the page's folder on a free loopback port; close() also ends the
// connections that are open, so that the page is cut off from it at once.
export async function serve(dir = pageDir) {
  // Addresses as long as the browser takes (2 MB), with room for the rest of the request.
  const server = createServer({maxHeaderSize: 4 << 20}, (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(dir, path.endsWith('/') ? path + 'index.html' : path);
    try {
      const body = readFileSync(file);
      response.writeHead(200, {'Content-Type': types[extname(file)] || 'application/octet-stream',
                               'Cache-Control': 'no-cache'});
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise(done => server.listen(0, '127.0.0.1', done));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise(done => {
      server.close(done);
      server.closeAllConnections();
    }),
  };
}

export async function launch() {
  return puppeteer.launch({
    executablePath: chromiumPath,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--force-color-profile=srgb'],
  });
}

// A new tab. While the page's service worker runs in the same browser, Chromium now and then
// answers the request for a tab with "Session with given id not found" and makes none; asked again
// it does. (Without the service worker it never happens.)
async function newTab(browser) {
  for (let attempt = 1; ; attempt++) {
    try {
      return await browser.newPage();
    } catch (error) {
      if (attempt === 3 || !/Session with given id not found/.test(error.message)) throw error;
    }
  }
}

// The page served and a browser, both started before a file's tests and ended after them:
// session.server and session.browser.
export function pageSession() {
  const session = {};
  before(async () => {
    session.server = await serve();
    session.browser = await launch();
  });
  after(async () => {
    await session.browser?.close();
    await session.server?.close();
  });
  return session;
}

// Opens the page (with the given address parameters), watched by the probe (probe.mjs, with its
// options), and waits until the panel is usable, or until the program is busy when the address
// starts a drawing; on the given screen (Screens), in the browser or one of its contexts.
export async function open(browser, base, query = '', probeOptions = {}, screen = Screens.desktop) {
  const page = await newTab(browser);
  page.errors = [];
  page.on('pageerror', error => page.errors.push(error.message));
  page.on('console', message => { if (message.type() === 'error') page.errors.push(message.text()); });
  await page.setViewport(screen);
  await page.evaluateOnNewDocument(installProbe, probeOptions);
  await page.goto(base + query);
  await page.waitForFunction(() => pageProbe.state() !== 'loading');
  return page;
}

// A page of the session's browser (pageSession), opened as open() does and waiting for input.
export async function freshPage(session, query = '', screen = Screens.desktop, probeOptions = {}) {
  const page = await open(session.browser, session.server.url, query, probeOptions, screen);
  assert.equal(await settle(page), 'idle');
  return page;
}

// Closes the page, which must have reported no error.
export async function closePage(page) {
  assert.deepEqual(page.errors, [], 'the page reported errors');
  await page.close();
}

// Keeps every announcement from now on, in order, as the live region says it, in the page's
// globalThis.announced.
export async function watchAnnouncements(page) {
  await page.evaluate(() => {
    globalThis.announced = [];
    const region = document.querySelector('[aria-live="polite"]');
    new MutationObserver(records => records.forEach(record => record.addedNodes.forEach(node => {
      announced.push(node.textContent);
    }))).observe(region, {childList: true});
  });
}

const axePath = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

// axe-core's rules over the page as it stands: the violations, each as "rule (impact): the
// elements", and how many rules passed.
export async function axeCheck(page) {
  if (!await page.evaluate(() => typeof axe !== 'undefined')) await page.addScriptTag({path: axePath});
  const results = await page.evaluate(() => axe.run(document));
  return {
    violations: results.violations.map(v => ({impact: v.impact, text: `${v.id} (${v.impact}): ` +
                                               v.nodes.map(n => n.target.join(' ')).join(', ')})),
    passed: results.passes.length,
  };
}

export const state = page => page.evaluate(() => pageProbe.state());
// The probe's counts and times.
export const status = page => page.evaluate(() => ({...pageProbe, state: pageProbe.state()}));

// Waits until the program has dealt with all input: waiting for more, showing an error, or ended.
export async function settle(page, timeout = 30000) {
  await page.waitForFunction(() => pageProbe.state() !== 'busy', {timeout, polling: 'raf'});
  return state(page);
}

export const field = name => `[data-name="${FieldOf[name] || name}"]`;
export const control = name => `[data-name="${name}"]`;

export async function fieldText(page, name) {
  return page.$eval(field(name), element => element.value);
}

// Clicks into the field, selects what it holds and types the text over it, key by key; a tab
// character goes in as a character, not as the key that moves the focus.
export async function typeInto(page, name, text) {
  await page.click(field(name));
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
  if (text === '') {
    await page.keyboard.press('Backspace');
    return;
  }
  for (const piece of text.split(/(\t)/)) {
    if (piece === '\t') await page.keyboard.sendCharacter('\t');
    else if (piece) await page.keyboard.type(piece);
  }
}

// The open error box: its caption and message; null when there is none.
export async function errorBox(page) {
  return page.evaluate(() => {
    const box = document.querySelector('.op-dialog');
    if (!box) return null;
    return {
      caption: box.querySelector('.op-title').textContent,
      message: box.querySelector('.op-message').textContent,
      buttons: [...box.querySelectorAll('button')].map(button => button.textContent),
      stopIcon: !!box.querySelector('.op-stop'),
      inert: document.getElementById('orthoplot-desktop').inert,
    };
  });
}

// Closes the error box with its OK button and waits until the program has dealt with what follows.
export async function pressOk(page) {
  await page.click('.op-dialog .op-ok');
  return settle(page);
}

// Types each text into its field in the panel's order, closing an error box that leaving a field
// brings up; gives the messages of those boxes.
export async function typePanel(page, texts) {
  const messages = [];
  const order = FieldNames.filter(name => texts.some(([n]) => n === name));
  for (const name of order) {
    const [, text] = texts.find(([n]) => n === name);
    await typeInto(page, name, text);
    while ((await settle(page)) === 'modal') {
      messages.push((await errorBox(page)).message);
      await pressOk(page);
    }
  }
  return messages;
}

// Clicks "Start" and waits for the drawing to end; gives the message of the error box that it
// ended with (closed), or ''.
export async function start(page) {
  await page.click(control('Start_Button'));
  let message = '';
  while ((await settle(page)) === 'modal') {
    message = (await errorBox(page)).message;
    await pressOk(page);
  }
  return message;
}

// The canvas's pixels, red, green and blue of each, row by row.
export async function canvasRgb(page) {
  const encoded = await page.$eval(`${control('Image')} canvas`, canvas => {
    const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const rgb = new Uint8Array(canvas.width * canvas.height * 3);
    for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
      rgb[j] = rgba[i];
      rgb[j + 1] = rgba[i + 1];
      rgb[j + 2] = rgba[i + 2];
    }
    let text = '';
    for (let i = 0; i < rgb.length; i += 8192) text += String.fromCharCode.apply(null, rgb.subarray(i, i + 8192));
    return [canvas.width, canvas.height, btoa(text)];
  });
  return {width: encoded[0], height: encoded[1], rgb: Buffer.from(encoded[2], 'base64')};
}

// orthoplot-render's picture and message for the texts (pairs of option name and text).
export async function render(texts) {
  const dir = mkdtempSync(join(tmpdir(), 'orthoplot-page-'));
  const output = join(dir, 'picture.ppm');
  const args = texts.flatMap(([name, text]) => [`--${name}=${text}`]).concat(output);
  let stderr = '';
  try {
    ({stderr} = await run(renderPath, args, {encoding: 'latin1'}));
  } catch (error) {
    if (error.code !== 1) throw error;
    stderr = error.stderr;
  }
  const ppm = readFileSync(output);
  rmSync(dir, {recursive: true, force: true});
  const header = ppm.subarray(0, 15).toString('latin1');
  if (!header.startsWith(`P6\n${Width} ${Height}\n255\n`)) throw new Error(`unexpected picture header ${JSON.stringify(header)}`);
  const message = stderr.replace(/^orthoplot-render: /, '').replace(/\n$/, '');
  return {rgb: ppm.subarray(15), message};
}

// The panels that page_panels prints: the golden ones, then `count` random ones.
export async function panels(count) {
  const {stdout} = await run(panelsPath, [String(count)]);
  return stdout.trim().split('\n').map(line => JSON.parse(line));
}

// Where two pictures first differ, for a readable failure.
export function firstDifference(a, b) {
  if (a.length !== b.length) return `sizes ${a.length} and ${b.length}`;
  let count = 0, first = -1;
  for (let i = 0; i < a.length; i += 3) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) {
      if (first < 0) first = i / 3;
      count++;
    }
  }
  if (first < 0) return null;
  return `${count} pixels differ, the first at column ${first % Width}, row ${Math.floor(first / Width)}`;
}

export function fileSize(name) {
  return statSync(join(pageDir, name)).size;
}

// The contrast of two CSS colours ("rgb(r, g, b)" or "rgba(...)"), as WCAG reckons it.
export function contrast(a, b) {
  const luminance = colour => {
    const [r, g, b] = colour.match(/\d+(\.\d+)?/g).slice(0, 3).map(Number).map(c => {
      c /= 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [l1, l2] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (l1 + 0.05) / (l2 + 0.05);
}

// The element's box on the screen, in CSS pixels.
export async function box(page, selector) {
  return page.$eval(selector, element => {
    const r = element.getBoundingClientRect();
    return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height};
  });
}

// The panel's texts by the names of the address, as the fields hold them.
export async function panelTexts(page) {
  return Object.fromEntries(await Promise.all(FieldNames.map(async name => [name, await fieldText(page, name)])));
}
