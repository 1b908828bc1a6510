// The drawing inspector on the page: opened by the picture's "Inspect Drawing" button or by the
// address, the canvas at each step exactly orthoplot-render's --steps picture, the keys, the
// address that carries the position, the trace that "Save Trace..." downloads exactly
// orthoplot-render's --trace, the pixel card said while stepping by hand and not while playing,
// the box under the picture on a phone, and axe-core's rules in the inspector's states.
import assert from 'node:assert/strict';
import {execFile} from 'node:child_process';
import {mkdtempSync, readdirSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {describe, test} from 'node:test';
import {promisify} from 'node:util';

import {
  axeCheck, box, canvasRgb, closePage, control, firstDifference, freshPage, Height, pageSession, panelTexts,
  renderPath, Screens, settle, start, typePanel, watchAnnouncements, Width,
} from './support.mjs';

const run = promisify(execFile);
const session = pageSession();

const fresh = (query = '', screen = Screens.desktop) => freshPage(session, query, screen);
const done = closePage;

// orthoplot-render's output for the texts and the extra arguments, as bytes.
async function renderBytes(texts, args) {
  const dir = mkdtempSync(join(tmpdir(), 'orthoplot-inspect-'));
  try {
    const output = join(dir, 'out');
    const all = texts.flatMap(([name, text]) => [`--${name}=${text}`]).concat(args(output));
    try {
      await run(renderPath, all);
    } catch (error) {
      if (error.code !== 1) throw error;
    }
    return readFileSync(readdirSync(dir).map(name => join(dir, name))[0]);
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
}

async function stepsPicture(texts, steps) {
  const ppm = await renderBytes(texts, output => ['--steps', String(steps), output + '.ppm']);
  return ppm.subarray(15);
}

async function inspectButton(page) {
  const clicked = await page.evaluate(() => {
    const button = [...document.querySelectorAll('.op-tool')].find(b => b.textContent === 'Inspect Drawing');
    if (button) button.click();
    return !!button;
  });
  assert.ok(clicked, 'no "Inspect Drawing" button beside the picture');
  await settle(page);
}

const inspectorShown = page => page.$eval(control('Inspector'), e => e.style.display !== 'none');
const stepField = page => page.$eval(control('StepField'), e => e.value);
const labelText = (page, name) => page.$eval(control(name), e => e.textContent);
const address = page => Object.fromEntries(new URL(page.url()).searchParams);

describe('stepping through the drawing', () => {
  test('Inspect Drawing opens at the last step; the keys step; the address follows', async () => {
    const page = await fresh();
    await start(page);
    assert.equal(await inspectorShown(page), false);
    await inspectButton(page);
    assert.equal(await inspectorShown(page), true);
    const trace = (await renderBytes([], output => ['--trace', output + '.jsonl'])).toString();
    const steps = Number(/"steps":(\d+)\}\n$/.exec(trace)[1]);
    assert.equal(await stepField(page), String(steps));
    assert.equal(await labelText(page, 'StepCount'), `of ${steps}`);
    assert.equal(address(page).step, String(steps));
    assert.equal(address(page).inspect, '1');

    // Home, then Right five times, from the keyboard on a button of the inspector.
    await page.focus(control('FirstButton'));
    await page.keyboard.press('Home');
    for (let i = 0; i < 5; i++) await page.keyboard.press('ArrowRight');
    await settle(page);
    assert.equal(await stepField(page), '5');
    const canvas = await canvasRgb(page);
    assert.equal(firstDifference(canvas.rgb, await stepsPicture([], 5)), null);
    assert.equal(address(page).step, '5');
    // Shift+Right a segment: the field says where it ends.
    await page.keyboard.down('Shift');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.up('Shift');
    await settle(page);
    assert.ok(Number(await stepField(page)) > 5);
    assert.match(await labelText(page, 'SegmentLine1'), /^Segment 2 of \d+: lines of constant x, grid line 0, points 1 to 2$/);
    await done(page);
  });

  test('an address with inspect=1&step=K opens the inspector there, the canvas exactly --steps K', async () => {
    const texts = [['alfa', '120'], ['beta', '45']];
    const page = await fresh('?alfa=120&beta=45&inspect=1&step=1234');
    assert.equal(await inspectorShown(page), true);
    assert.equal(await stepField(page), '1234');
    const canvas = await canvasRgb(page);
    assert.equal(canvas.width, Width);
    assert.equal(canvas.height, Height);
    assert.equal(firstDifference(canvas.rgb, await stepsPicture(texts, 1234)), null);
    // A typed step outside the drawing is clamped, and the inspector says so.
    await page.click(control('StepField'), {clickCount: 3});
    await page.keyboard.type('99999999');
    await page.click(control('GoButton'));
    await settle(page);
    const last = await labelText(page, 'StepCount');
    assert.equal(`of ${await stepField(page)}`, last);
    assert.match(await labelText(page, 'StatusLine'), /^Step 99999999 lies outside 0 to \d+: showing step \d+\.$/);
    // Closing it gives the address back its start, and the canvas the whole drawing.
    await page.click(`${control('Inspector')} .op-close`);
    await settle(page);
    assert.equal(await inspectorShown(page), false);
    assert.equal(address(page).inspect, undefined);
    assert.equal(firstDifference((await canvasRgb(page)).rgb, await stepsPicture(texts, 1e12)), null);
    await done(page);
  });

  test('an address step out of range or no number is said, as a typed one is', async () => {
    for (const [step, at, status] of [
      ['-5', '0', /^Step -5 lies outside 0 to \d+: showing step 0\.$/],
      ['999999', null, /^Step 999999 lies outside 0 to (\d+): showing step \1\.$/],
      ['abc', null, /^"abc" is no step: type a whole number from 0 to \d+\.$/],
    ]) {
      const page = await fresh(`?inspect=1&step=${step}`);
      const last = (await labelText(page, 'StepCount')).replace('of ', '');
      assert.equal(await stepField(page), at ?? last, step);
      assert.match(await labelText(page, 'StatusLine'), status);
      await done(page);
    }
  });

  test('Save Trace... downloads exactly orthoplot-render\'s trace', async () => {
    const texts = [['x1', '-1'], ['x2', '1'], ['bound-y2', '1.5']];
    const page = await fresh();
    await typePanel(page, texts);
    await start(page);
    await inspectButton(page);
    const dir = mkdtempSync(join(tmpdir(), 'orthoplot-trace-'));
    try {
      const cdp = await page.createCDPSession();
      await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: dir, eventsEnabled: true});
      const finished = new Promise(resolve => cdp.on('Browser.downloadProgress', event => {
        if (event.state === 'completed') resolve();
      }));
      await page.click(control('SaveTraceButton'));
      await finished;
      assert.deepEqual(readdirSync(dir), ['orthoplot-trace.jsonl']);
      const panel = Object.entries(await panelTexts(page));
      const expected = await renderBytes(panel, output => ['--trace', output + '.jsonl']);
      assert.ok(readFileSync(join(dir, 'orthoplot-trace.jsonl')).equals(expected), 'the traces differ');
    } finally {
      rmSync(dir, {recursive: true, force: true});
    }
    await done(page);
  });

  test('a pixel clicked in the picture lists the steps that wrote it', async () => {
    // A screen wide enough for every box at its stored place: the picture at 1:1.
    const page = await fresh('?inspect=1', {width: 1920, height: 1080});
    assert.equal(await page.$eval('#orthoplot-desktop', e => e.classList.contains('op-flow')), false);
    // The pixel of a write that the trace names: the first pixel of segment 40.
    const trace = (await renderBytes([], output => ['--trace', output + '.jsonl'])).toString().split('\n');
    const segment = JSON.parse(trace.find(line => line.startsWith('{"segment":40,')));
    const [x, y] = segment.pixels[0];
    const canvas = await box(page, `${control('Image')} canvas`);
    await page.mouse.click(canvas.left + (x + 0.5) * canvas.width / Width, canvas.top + (y + 0.5) * canvas.height / Height);
    await settle(page);
    assert.match(await labelText(page, 'WritesTitle'), new RegExp(`^Pixel \\(${x}, ${y}\\): written \\d+ times?$`));
    await page.click(control('NextWriteButton'));
    await settle(page);
    assert.match(await labelText(page, 'PixelLine1'), new RegExp(`: \\(${x}, ${y}\\), step ${await stepField(page)} of`));
    await done(page);
  });
});

describe('a line of one\'s own', () => {
  test('an example and typed ends draw on a picture of their own, the canvas keeps the drawing', async () => {
    const page = await fresh('?inspect=1');
    const drawing = (await canvasRgb(page)).rgb;
    await page.click(control('ExampleButton6'));
    await settle(page);
    assert.equal(await labelText(page, 'SegmentLine1'),
                 'A line of one\'s own on a picture of 750 x 500 pixels: P (370, 245), Q (378, 248)');
    assert.equal(await labelText(page, 'StepCount'), 'of 9');
    assert.match(await labelText(page, 'TableTitle'), /^The line, class 6, decision variable d: /);
    assert.equal(firstDifference((await canvasRgb(page)).rgb, drawing), null, 'the canvas shows the drawing still');
    for (const [name, text] of [['LineC1', '10'], ['LineR1', '20'], ['LineC2', '2'], ['LineR2', '17']]) {
      await page.click(control(name), {clickCount: 3});
      await page.keyboard.type(text);
    }
    await page.click(control('DrawLineButton'));
    await settle(page);
    assert.ok((await page.$$eval('[data-name^="SegmentLine"]', lines => lines.map(e => e.textContent)))
      .includes('From P (10, 20) to Q (2, 17), drawn from Q: dx 8, dy 3, 9 pixels, steps 1 to 9'));
    await page.click(control('DrawingButton'));
    await settle(page);
    assert.match(await labelText(page, 'SegmentLine1'), /^Segment \d+ of \d+: /);
    await done(page);
  });
});

describe('for everyone', () => {
  test('stepping by hand says the pixel card; playing does not', async () => {
    const page = await fresh('?inspect=1&step=10');
    await watchAnnouncements(page);
    await page.click(control('NextPixelButton'));
    await settle(page);
    const said = await page.evaluate(() => announced.slice());
    assert.equal(said.length, 1);
    assert.match(said[0], /^Pixel \d+ of \d+ of segment \d+: \(\d+, \d+\), step 11 of \d+/);
    await page.evaluate(() => { announced.length = 0; });
    await page.click(control('PlayButton'));
    await page.waitForFunction(() => Number(document.querySelector('[data-name="StepField"]').value) > 30);
    await page.click(control('PlayButton'));
    await settle(page);
    assert.deepEqual(await page.evaluate(() => announced.slice()), [], 'nothing said while playing');
    await done(page);
  });

  test('on a phone the inspector stands under the picture, within the screen\'s width', async () => {
    const page = await fresh('?inspect=1&step=100', Screens.phone);
    const view = await box(page, '.op-view');
    const inspector = await box(page, control('Inspector'));
    assert.ok(inspector.top >= view.bottom, `the inspector's top ${inspector.top} is above the view's bottom ${view.bottom}`);
    assert.ok(inspector.right <= Screens.phone.width, `the inspector reaches ${inspector.right}`);
    for (const name of ['FirstButton', 'NextPixelButton', 'StepField', 'ZoomImage', 'SegmentLine1', 'PixelLine1']) {
      const b = await box(page, control(name));
      assert.ok(b.width > 0 && b.right <= Screens.phone.width + 0.5, `${name} lies outside the screen`);
    }
    await done(page);
  });

  const states = [
    {state: 'the inspector on the desktop', screen: Screens.desktop, query: '?inspect=1&step=300'},
    {state: 'the inspector on a phone', screen: Screens.phone, query: '?inspect=1&step=300'},
    {state: 'the inspector predicting', screen: Screens.desktop, query: '?inspect=1&step=0', reach: async page => {
      await page.click(control('PredictButton'));
      for (let i = 0; i < 3; i++) await page.click(control('NextPixelButton'));
      await settle(page);
    }},
  ];
  for (const {state, screen, query, reach} of states) {
    test(`axe-core finds no violation: ${state}`, async t => {
      const page = await fresh(query, screen);
      if (reach) await reach(page);
      const {violations, passed} = await axeCheck(page);
      t.diagnostic(`axe-core: ${passed} rules passed; violations: ${violations.map(v => v.text).join('; ') || 'none'}`);
      assert.deepEqual(violations.map(v => v.text), []);
      await done(page);
    });
  }
});
