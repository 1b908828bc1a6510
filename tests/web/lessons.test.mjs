// The page's pictures for lessons: "Save SVG" downloads exactly orthoplot-render's SVG of the same
// texts, and "Save Animation..." exactly orthoplot-render's GIF of the same turn, its progress box
// counting the frames; Cancel stops it without a download, and the panel stays usable meanwhile.
import assert from 'node:assert/strict';
import {execFile} from 'node:child_process';
import {mkdtempSync, readdirSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {describe, test} from 'node:test';
import {promisify} from 'node:util';

import {
  axeCheck, closePage, control, freshPage, pageSession, panelTexts, renderPath, settle, start, typePanel,
} from './support.mjs';

const run = promisify(execFile);
const session = pageSession();

const fresh = query => freshPage(session, query);
const done = closePage;

// Clicks the tool button with the caption.
async function tool(page, caption) {
  const clicked = await page.evaluate(caption => {
    const button = [...document.querySelectorAll('.op-tool')].find(b => b.textContent === caption);
    if (button) button.click();
    return !!button;
  }, caption);
  assert.ok(clicked, `no "${caption}" button beside the picture`);
}

// The file that the click downloads, into a fresh folder: its name and bytes.
async function download(page, click) {
  const dir = mkdtempSync(join(tmpdir(), 'orthoplot-lessons-'));
  try {
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: dir, eventsEnabled: true});
    const finished = new Promise(resolve => cdp.on('Browser.downloadProgress', event => {
      if (event.state === 'completed') resolve();
    }));
    await click();
    await finished;
    const [name] = readdirSync(dir);
    return {name, bytes: readFileSync(join(dir, name))};
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
}

// orthoplot-render's file for the panel's texts and the extra arguments.
async function renderFile(texts, args, ending) {
  const dir = mkdtempSync(join(tmpdir(), 'orthoplot-lessons-render-'));
  try {
    const output = join(dir, 'out' + ending);
    await run(renderPath, texts.map(([name, text]) => `--${name}=${text}`).concat(args, [output]));
    return readFileSync(output);
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
}

const progressShown = page => page.$eval(control('Turn_Progress'), e => e.style.display !== 'none').catch(() => false);

describe('pictures for lessons', () => {
  test('Save SVG downloads orthoplot-render\'s SVG of the view', async () => {
    const page = await fresh();
    await typePanel(page, [['alfa', '135'], ['x1', '-2']]);
    await start(page);
    const file = await download(page, () => tool(page, 'Save SVG'));
    assert.equal(file.name, 'orthoplot.svg');
    const texts = Object.entries(await panelTexts(page));
    assert.ok(file.bytes.equals(await renderFile(texts, [], '.svg')), 'the SVG files differ');
    await done(page);
  });

  test('Save Animation... downloads orthoplot-render\'s turn, counting its frames', async () => {
    const page = await fresh();
    await typePanel(page, [['alfa', '30'], ['beta', '40']]);
    await start(page);
    let counted = '';
    const file = await download(page, async () => {
      await tool(page, 'Save Animation...');
      // The box counts the frames while the page goes on answering.
      await page.waitForFunction(() => /^Frame \d+ of 72$/.test(
        document.querySelector('[data-name="FrameText"]')?.textContent || ''));
      counted = await page.$eval(control('FrameText'), e => e.textContent);
    });
    assert.match(counted, /^Frame \d+ of 72$/);
    await settle(page);
    assert.equal(await progressShown(page), false);
    assert.equal(file.name, 'orthoplot-turn.gif');
    const texts = Object.entries(await panelTexts(page)).filter(([name]) => name !== 'alfa');
    const expected = await renderFile(texts, ['--alfa', '30:385:5'], '.gif');
    assert.ok(file.bytes.equals(expected), 'the GIF differs from orthoplot-render --alfa 30:385:5');
    await done(page);
  });

  test('Cancel stops the animation without a download; the panel is usable meanwhile', async () => {
    const page = await fresh();
    const downloads = [];
    const cdp = await page.createCDPSession();
    const dir = mkdtempSync(join(tmpdir(), 'orthoplot-lessons-cancel-'));
    try {
      await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: dir, eventsEnabled: true});
      cdp.on('Browser.downloadWillBegin', event => downloads.push(event.suggestedFilename));
      await tool(page, 'Save Animation...');
      await page.waitForFunction(() => /^Frame [1-9]\d* of 72$/.test(
        document.querySelector('[data-name="FrameText"]')?.textContent || ''));
      // A field of the panel takes typing between the frames.
      await page.focus(control('EditBeta'));
      await page.keyboard.type('5');
      await page.click(control('CancelButton'));
      await settle(page);
      assert.equal(await progressShown(page), false);
      assert.match(await page.$eval(control('EditBeta'), e => e.value), /5/);
      await new Promise(resolve => setTimeout(resolve, 300));
      assert.deepEqual(downloads, []);
    } finally {
      rmSync(dir, {recursive: true, force: true});
    }
    await done(page);
  });

  test('axe-core finds no violation while an animation is saved', async t => {
    const page = await fresh();
    await tool(page, 'Save Animation...');
    await page.waitForFunction(() => /^Frame \d+ of 72$/.test(
      document.querySelector('[data-name="FrameText"]')?.textContent || ''));
    const {violations, passed} = await axeCheck(page);
    t.diagnostic(`axe-core: ${passed} rules passed; violations: ${violations.map(v => v.text).join('; ') || 'none'}`);
    assert.deepEqual(violations.map(v => v.text), []);
    await page.click(control('CancelButton'));
    await settle(page);
    await done(page);
  });
});
