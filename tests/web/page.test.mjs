// The page in headless Chromium, driven as a user drives it: typed fields and clicks, the canvas's
// pixels against orthoplot-render's picture for the same texts, the error box, the derived upper
// bound, a Start nested in a running one, the end of the program, the page's address, and what the
// page shows while its program loads.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {installProbe} from './probe.mjs';
import {
  canvasRgb, closePage, control, errorBox, FieldNames, fieldText, firstDifference, freshPage, open, pageSession, panels,
  pressOk, render, Screens, settle, start, state, status, typeInto, typePanel,
} from './support.mjs';

const session = pageSession();

const fresh = (query = '', probeOptions = {}) => freshPage(session, query, Screens.desktop, probeOptions);
const done = closePage;

async function assertPicture(page, texts, context) {
  const picture = await canvasRgb(page);
  assert.equal(picture.width, 750, context);
  assert.equal(picture.height, 500, context);
  const expected = await render(texts);
  const difference = firstDifference(picture.rgb, expected.rgb);
  assert.equal(difference, null, `${context}: the canvas differs from orthoplot-render's picture: ${difference}`);
  return expected;
}

// Slows the page's processor down, so that a drawing lasts long enough for a click in its middle.
async function throttle(page, rate) {
  const session = await page.createCDPSession();
  await session.send('Emulation.setCPUThrottlingRate', {rate});
}

async function waitForPaints(page, count) {
  await page.waitForFunction(n => pageProbe.paints >= n, {polling: 5}, count);
}

describe('pictures', () => {
  test('every golden panel and 30 random ones draw exactly what orthoplot-render draws', async t => {
    const all = await panels(30);
    assert.ok(all.length >= 37);
    let faulted = 0, boxedWhileTyping = 0;
    for (const panel of all) {
      await t.test(panel.name, async () => {
        const page = await fresh();
        const boxes = await typePanel(page, panel.texts);
        for (const [name, text] of panel.texts)
          assert.equal(await fieldText(page, name), text, `${name} keeps its text as typed`);
        const message = await start(page);
        // Where leaving a field ended with an error, the upper bound is what the page shows;
        // otherwise the page derived it from the final texts, as orthoplot-render does.
        const texts = boxes.length ? [...panel.texts, ['y2', await fieldText(page, 'y2')]] : panel.texts;
        const expected = await assertPicture(page, texts, panel.name);
        assert.equal(message, expected.message, 'the error box says what orthoplot-render says');
        if (panel.golden) assert.equal(message, panel.message, "the golden panel's message");
        faulted += message !== '';
        boxedWhileTyping += boxes.length > 0;
        await done(page);
      });
    }
    t.diagnostic(`${all.length} panels: ${all.length - faulted} drawn to their end, ${faulted} ended with an ` +
                 `error box; on ${boxedWhileTyping} leaving a field brought up an error box`);
  });
});

describe('the error box', () => {
  test('a drawing that faults shows the message in a modal box; the page is inert until OK', async () => {
    const page = await fresh();
    await typePanel(page, [['bound-x2', '6.5e8']]);
    await page.click(control('Start_Button'));
    assert.equal(await settle(page), 'modal');
    assert.deepEqual(await errorBox(page), {
      caption: 'Orthoplot', message: 'Invalid floating point operation.', buttons: ['OK'], stopIcon: true, inert: true,
    });
    // A click on the panel's Start meanwhile reaches nothing.
    const paints = (await status(page)).paints;
    const start = await page.$eval(control('Start_Button'), element => {
      const r = element.getBoundingClientRect();
      return [r.x + r.width / 2, r.y + r.height / 2];
    });
    await page.mouse.click(...start);
    assert.equal(await state(page), 'modal');
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'OK');
    await page.keyboard.press('Escape');
    assert.equal(await settle(page), 'idle');
    assert.equal(await errorBox(page), null);
    assert.equal((await status(page)).paints, paints, 'nothing was drawn while the box was open');
    assert.equal(await page.evaluate(() => document.activeElement.dataset.name), 'Start_Button');
    await assertPicture(page, [['bound-x2', '6.5e8']], 'the picture as the fault left it');
    await done(page);
  });

  test('leaving a field whose number overflows shows the fault and keeps the upper bound', async () => {
    const page = await fresh();
    await typeInto(page, 'x1', '1e400');
    await page.keyboard.press('Tab');
    assert.equal(await settle(page), 'modal');
    const box = await errorBox(page);
    assert.equal(box.message, 'Floating point overflow.');
    assert.equal(box.caption, 'Orthoplot');
    assert.equal(await pressOk(page), 'idle');
    assert.equal(await fieldText(page, 'y2'), '2.17');
    // The focus went on to the next field before the box, and comes back there.
    assert.equal(await page.evaluate(() => document.activeElement.dataset.name), 'EditX2');
    await done(page);
  });
});

describe('the upper bound', () => {
  // Worked out by hand from Y2 = Y1 + 500 (X2 - X1) / 750, written with two decimals.
  const cases = [
    {texts: [['x2', '5']], y2: '3.17'},
    {texts: [['x1', '-1'], ['x2', '1'], ['y1', '0']], y2: '1.33'},
    {texts: [['x1', '0'], ['x2', '3'], ['y1', '-2']], y2: '0.00'},
    {texts: [['x1', '0'], ['x2', '0.003'], ['y1', '-0.005']], y2: '-0.00'},
    {texts: [['x1', '3.5'], ['x2', '-3.5']], y2: '-7.17'},
    {texts: [['x1', '2'], ['x2', '2']], y2: '-2.50'},
    {texts: [['x2', '3.5 ']], y2: '23.17'},
    {texts: [['x1', '-3,5']], y2: '-2.17'},
  ];
  for (const {texts, y2} of cases) {
    test(`${texts.map(([n, t]) => `${n}="${t}"`).join(', ')}, then Tab: ${y2}`, async () => {
      const page = await fresh();
      await typePanel(page, texts);
      await page.keyboard.press('Tab');
      assert.equal(await settle(page), 'idle');
      assert.equal(await fieldText(page, 'y2'), y2);
      await done(page);
    });
  }

  test('clicking Start leaves the field first: the drawing uses the new upper bound', async () => {
    const page = await fresh();
    await typeInto(page, 'x2', '5');
    await start(page);
    assert.equal(await fieldText(page, 'y2'), '3.17');
    await assertPicture(page, [['x2', '5'], ['y2', '3.17']], 'x2 = 5');
    await done(page);
  });

  test('going to the view does not leave the field; Tab then does', async () => {
    const page = await fresh();
    await typeInto(page, 'x2', '5');
    await page.click(`${control('Image')} canvas`);
    assert.equal(await settle(page), 'idle');
    assert.equal(await fieldText(page, 'y2'), '2.17');
    assert.equal(await page.evaluate(() => document.activeElement.dataset.name), 'EditX2');
    await page.keyboard.press('Tab');
    await settle(page);
    assert.equal(await fieldText(page, 'y2'), '3.17');
    await done(page);
  });
});

describe('the keyboard', () => {
  const cases = [
    {from: 'Start_Button', keys: ['Tab'], to: 'EditAlfa'},
    {from: 'EditY1', keys: ['Tab'], to: 'Exit_Button'},
    {from: 'Exit_Button', keys: ['Shift+Tab'], to: 'EditY1'},
  ];
  for (const {from, keys, to} of cases) {
    test(`${keys.join(' ')} from ${from} goes to ${to}`, async () => {
      const page = await fresh();
      await page.focus(control(from));
      for (const key of keys) {
        if (key === 'Shift+Tab') {
          await page.keyboard.down('Shift');
          await page.keyboard.press('Tab');
          await page.keyboard.up('Shift');
        } else {
          await page.keyboard.press(key);
        }
      }
      await settle(page);
      assert.equal(await page.evaluate(() => document.activeElement.dataset.name), to);
      await done(page);
    });
  }

  test('at start the Start button has the focus', async () => {
    const page = await fresh();
    assert.equal(await page.evaluate(() => document.activeElement.dataset.name), 'Start_Button');
    await done(page);
  });
});

describe('a Start during a drawing', () => {
  // Clicks Start, and Start again once the first sweep has painted `at` lines, with the mouse
  // resting on the button meanwhile; gives how deeply the sweeps ran nested, as the stack under
  // the canvas's paints shows it.
  async function startTwice(page, at) {
    const [x, y] = await page.$eval(control('Start_Button'), element => {
      const r = element.getBoundingClientRect();
      return [r.x + r.width / 2, r.y + r.height / 2];
    });
    await page.mouse.move(x, y);
    await throttle(page, 20);
    const before = (await status(page)).paints;
    await page.mouse.down();
    await page.mouse.up();
    await waitForPaints(page, before + at);
    await page.mouse.down();
    await page.mouse.up();
    await throttle(page, 1);
    assert.equal(await settle(page, 120000), 'idle');
    return (await status(page)).deepest;
  }

  // After about 20 lines the first sweep is in its lines of constant x, after about 60 in those of
  // constant y; either way the finished picture is a single sweep's. On a busy machine the second
  // click can come too late, after the first sweep: then the pair is clicked again, up to twice.
  for (const at of [20, 60]) {
    test(`clicked after ${at} lines runs nested, and the picture equals a single sweep's`, async () => {
      const page = await fresh('', {nesting: true});
      let deepest = 0;
      for (let attempt = 0; attempt < 3 && deepest < 2; attempt++)
        deepest = await startTwice(page, at);
      assert.equal(deepest, 2, 'the second Start ran inside the first');
      await assertPicture(page, [], 'after a nested Start');
      await done(page);
    });
  }
});

describe('the end', () => {
  async function assertEnded(page) {
    assert.equal(await settle(page), 'ended');
    const notice = await page.$eval('.op-ended', element => element.textContent);
    assert.match(notice, /Orthoplot has ended\./);
    assert.match(notice, /Start Orthoplot again/);
    assert.equal(await page.$('#orthoplot-desktop'), null, 'the boxes are gone');
    const turns = (await status(page)).turns;
    await new Promise(done => setTimeout(done, 300));
    assert.equal((await status(page)).turns, turns, 'nothing runs any more');
  }

  test('Exit ends the program', async () => {
    const page = await fresh();
    await page.click(control('Exit_Button'));
    await assertEnded(page);
    await done(page);
  });

  // Clicks Start, then the element once the sweep has painted ten lines, with the processor slowed
  // down so that the sweep is still running then.
  async function clickDuringSweep(page, selector) {
    const [x, y] = await page.$eval(selector, element => {
      const r = element.getBoundingClientRect();
      return [r.x + r.width / 2, r.y + r.height / 2];
    });
    await throttle(page, 20);
    await page.click(control('Start_Button'));
    await waitForPaints(page, 12);
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.mouse.up();
    await throttle(page, 1);
  }

  test('Exit during a drawing ends it at once', async () => {
    const page = await fresh();
    await clickDuringSweep(page, control('Exit_Button'));
    await assertEnded(page);
    assert.ok((await status(page)).turns < 90, 'the drawing stopped in its middle');
    await done(page);
  });

  test('closing the view during a drawing lets it finish, then ends the program', async () => {
    const page = await fresh();
    const view = '#orthoplot-desktop > .op-form:nth-child(2)';
    assert.equal(await page.$eval(`${view} .op-title`, title => title.textContent), 'Orthographic Projection of z=f(x,y)');
    await clickDuringSweep(page, `${view} .op-close`);
    await assertEnded(page);
    assert.ok((await status(page)).turns >= 100, 'the drawing ran to its end');
    await done(page);
  });

  test('closing the panel hides it; the view stays until it is closed', async () => {
    const page = await fresh();
    const [panelClose, viewClose] = await page.$$('#orthoplot-desktop .op-close');
    await panelClose.click();
    assert.equal(await settle(page), 'idle');
    assert.equal(await page.$eval(control('Start_Button'), element => element.checkVisibility()), false);
    assert.equal(await page.$eval(`${control('Image')} canvas`, element => element.checkVisibility()), true);
    await viewClose.click();
    await assertEnded(page);
    await done(page);
  });
});

describe('the address', () => {
  test('texts and start: the fields hold them and the drawing runs once loaded', async () => {
    const page = await open(session.browser, session.server.url, '?alfa=120&beta=45&start');
    assert.equal(await settle(page), 'idle');
    assert.equal(await fieldText(page, 'alfa'), '120');
    assert.equal(await fieldText(page, 'beta'), '45');
    await assertPicture(page, [['alfa', '120'], ['beta', '45']], '?alfa=120&beta=45&start');
    await done(page);
  });

  test('without start nothing is drawn; without y2 the upper bound follows from the others', async () => {
    const page = await fresh('?x1=-1&x2=1&y1=-0.5');
    assert.deepEqual(await Promise.all(['x1', 'x2', 'y1', 'y2'].map(name => fieldText(page, name))),
                     ['-1', '1', '-0.5', '0.83']);
    const {rgb} = await canvasRgb(page);
    assert.ok(rgb.every(value => value === 0xFF), 'no drawing ran: the picture is blank');
    await done(page);
  });

  test('texts are decoded and kept as given, of any length; a given y2 stays', async () => {
    const long = '1'.repeat(400);
    const page = await fresh(`?x1=-3%2C5&x2=3.5+&bound-y2=${long}&y2=7&unknown=1`);
    assert.equal(await fieldText(page, 'x1'), '-3,5');
    assert.equal(await fieldText(page, 'x2'), '3.5 ');
    assert.equal(await fieldText(page, 'bound-y2'), long);
    assert.equal(await fieldText(page, 'y2'), '7');
    await done(page);
  });

  test('the upper bound derived from the address: x1="-3,5", x2="3.5 "', async () => {
    const page = await fresh('?x1=-3%2C5&x2=3.5+');
    assert.equal(await fieldText(page, 'y2'), '18.83');
    await done(page);
  });

  test('every field by its name', async () => {
    const texts = FieldNames.map((name, i) => [name, String(i + 1)]);
    const page = await fresh('?' + texts.map(([n, t]) => `${n}=${t}`).join('&'));
    for (const [name, text] of texts) assert.equal(await fieldText(page, name), text);
    await done(page);
  });
});

// The page opened in a context of its own (no service worker of other tests answers for it), its
// module held back until the test lets it go (release), or failed as `fail` says: 'network' (no
// answer at all) or 'refused' (the server answers 404). The page keeps what the browser reports of
// its layout shifts and largest contents in globalThis.started.
async function openHoldingModule(screen, {fail = null} = {}) {
  const context = await session.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(screen);
  await page.evaluateOnNewDocument(installProbe, {});
  await page.evaluateOnNewDocument(() => {
    globalThis.started = {shifts: [], largest: []};
    new PerformanceObserver(list => list.getEntries().forEach(entry => started.shifts.push(entry.value)))
      .observe({type: 'layout-shift', buffered: true});
    new PerformanceObserver(list => list.getEntries().forEach(entry => started.largest.push(entry.element?.id || '')))
      .observe({type: 'largest-contentful-paint', buffered: true});
  });
  let release;
  const held = new Promise(resolve => { release = resolve; });
  await page.setRequestInterception(true);
  page.on('request', request => {
    if (!request.url().endsWith('.wasm')) request.continue();
    else if (fail === 'network') request.abort('internetdisconnected');
    else if (fail === 'refused') request.respond({status: 404, contentType: 'text/plain', body: 'Not found'});
    else held.then(() => request.continue());
  });
  await page.goto(session.server.url);
  return {page, context, release};
}

// How the notice and the page's buttons stand: shown, and within the window.
const starting = page => page.evaluate(() => {
  const notice = document.getElementById('op-starting'), tools = document.querySelector('.op-tools');
  const box = notice.getBoundingClientRect();
  return {
    text: notice.textContent,
    shown: getComputedStyle(notice).visibility === 'visible',
    within: box.left >= 0 && box.top >= 0 && box.right <= innerWidth && box.bottom <= innerHeight,
    tools: tools ? getComputedStyle(tools).visibility === 'visible' : false,
  };
});

describe('while the program loads', () => {
  for (const name of ['desktop', 'phone']) {
    test(`the page says what it is, then the boxes take its place without moving anything (${name})`, async () => {
      const {page, context, release} = await openHoldingModule(Screens[name]);
      await page.waitForFunction(() => performance.getEntriesByName('first-contentful-paint').length);
      assert.deepEqual(await starting(page), {
        text: 'Orthoplot draws the surface z = cos(4x² + 2y²) · exp(−x² − y²) as a wire mesh in parallel projection. ' +
          'Starting…',
        shown: true, within: true, tools: false,
      });
      release();
      await page.waitForFunction(() => pageProbe.state() !== 'loading');
      assert.equal(await settle(page), 'idle');
      const after = await starting(page);
      assert.equal(after.shown, false, 'the notice is hidden once the boxes are there');
      assert.equal(after.tools, true, "the page's buttons show with the picture");
      assert.equal(await page.evaluate(() => document.activeElement.dataset.name), 'Start_Button');
      const {shifts, largest} = await page.evaluate(() => started);
      assert.deepEqual(shifts.filter(value => value > 0), [], 'nothing moved');
      assert.equal(largest.at(-1), 'op-starting', "the notice is the page's largest content");
      await context.close();
    });
  }

  for (const fail of ['network', 'refused']) {
    test(`a module that cannot be had (${fail}): the page says that the program did not start`, async () => {
      const {page, context} = await openHoldingModule(Screens.desktop, {fail});
      await page.waitForFunction(() => /could not start/.test(document.getElementById('op-starting').textContent));
      assert.deepEqual(await starting(page), {
        text: 'Orthoplot could not start: its program did not load. Reload the page to try again.',
        shown: true, within: true, tools: false,
      });
      await context.close();
    });
  }
});
