// The address as the view: each Start writes the panel's texts into it in place, a copy of it
// reopens the same view, "Copy link" copies it, and starting again after the end keeps what was
// typed. "Save picture" downloads the canvas's pixels as orthoplot.png.
import assert from 'node:assert/strict';
import {mkdtempSync, readdirSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {describe, test} from 'node:test';

import {PNG} from 'pngjs';

import {
  canvasRgb, closePage, control, FieldNames, fieldText, firstDifference, freshPage, open, pageSession, panelTexts, render, Screens, settle,
  start, status, typeInto, typePanel, watchAnnouncements,
} from './support.mjs';

const session = pageSession();

const fresh = (query = '', screen = Screens.desktop) => freshPage(session, query, screen);
const done = closePage;

// The address's parameters, in order, as [name, text]; a name alone has the text null.
async function parameters(page, href) {
  const search = new URL(href ?? page.url()).search.slice(1);
  return search ? search.split('&').map(part => {
    const at = part.indexOf('=');
    return at < 0 ? [decodeURIComponent(part), null]
                  : [decodeURIComponent(part.slice(0, at)), decodeURIComponent(part.slice(at + 1))];
  }) : [];
}

const expectedAddress = (texts, flags = ['start']) =>
  [...FieldNames.map(name => [name, texts[name]]), ...flags.map(flag => [flag, null])];

describe('the address is the view', () => {
  test('after Start the address holds the panel\'s texts and start, in place of the old one', async () => {
    const page = await fresh('?alfa=45');
    const length = await page.evaluate(() => history.length);
    assert.deepEqual(await parameters(page), [['alfa', '45']], 'nothing changes before a Start');
    await typePanel(page, [['beta', '60'], ['x1', '-2']]);
    await start(page);
    const texts = await panelTexts(page);
    assert.equal(texts.y2, '1.17');
    assert.deepEqual(await parameters(page), expectedAddress(texts));
    assert.equal(await page.evaluate(() => history.length), length, 'no new entry in the history');
    await done(page);
  });

  // Texts that the address must carry as typed: characters that an address encodes, a Latin-1
  // letter, spaces, an empty field, and a text that is not a number.
  const cases = [
    [['x1', '-3,5'], ['x2', '3.5 ']],
    [['alfa', '1e1&beta=2'], ['beta', '30+5=35%']],
    [['bound-y1', '-2.5\u00e9'], ['bound-y2', '']],
    [['alfa', '  20 '], ['y1', 'abc']],
  ];
  for (const texts of cases) {
    test(`a copy of the address after Start reopens the same view: ${JSON.stringify(texts)}`, async () => {
      const page = await fresh();
      await typePanel(page, texts);
      const message = await start(page);
      const drawn = await canvasRgb(page);
      const typed = await panelTexts(page);
      const copy = await open(session.browser, '', page.url());
      assert.equal(await settle(copy), message ? 'modal' : 'idle');
      while (await settle(copy) === 'modal') await copy.click('.op-dialog .op-ok');
      assert.deepEqual(await panelTexts(copy), typed);
      assert.equal(firstDifference((await canvasRgb(copy)).rgb, drawn.rgb), null, 'the same picture');
      const expected = await render(Object.entries(typed));
      assert.equal(firstDifference(drawn.rgb, expected.rgb), null, "orthoplot-render's picture");
      await done(copy);
      await done(page);
    });
  }

  test('"Copy link" copies the address of the view', async () => {
    const context = await session.browser.createBrowserContext();
    await context.overridePermissions(session.server.url,
                                      ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    const page = await open(context, session.server.url, '?x2=4');
    await settle(page);
    await start(page);
    await page.click('.op-tool:nth-child(2)');
    await page.waitForFunction(() => document.querySelector('.op-tool:nth-child(2)').textContent === 'Link copied');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), page.url());
    assert.deepEqual((await parameters(page)).find(([name]) => name === 'x2'), ['x2', '4']);
    await done(page);
    await context.close();
  });

  // How the program ends: Exit, or closing the view; the link to start again keeps the texts
  // typed since, and asks for a drawing only where the address did.
  const ends = [
    {how: 'Exit', query: '', end: page => page.click(control('Exit_Button')), flags: []},
    {how: 'closing the view', query: '?start', end: page => page.click('.op-view .op-close'), flags: ['start']},
  ];
  for (const {how, query, end, flags} of ends) {
    test(`after ${how}, "start again" keeps what was typed`, async () => {
      const page = await fresh(query);
      await typeInto(page, 'x1', '-2');
      await typeInto(page, 'bound-y2', '1.5');
      const typed = await panelTexts(page);
      await end(page);
      assert.equal(await settle(page), 'ended');
      const link = await page.$eval('.op-ended a', a => a.href);
      assert.deepEqual(await parameters(page, link), expectedAddress(typed, flags));
      await page.click('.op-ended a');
      await page.waitForFunction(() => pageProbe.state() !== 'loading');
      assert.equal(await settle(page), 'idle');
      assert.deepEqual(await panelTexts(page), typed);
      assert.equal(await fieldText(page, 'x1'), '-2');
      await done(page);
    });
  }
});

describe('save picture', () => {
  // Clicks "Save picture" and reads the downloaded file.
  async function save(page) {
    const dir = mkdtempSync(join(tmpdir(), 'orthoplot-save-'));
    try {
      const session = await page.createCDPSession();
      await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: dir, eventsEnabled: true});
      const finished = new Promise(done => session.on('Browser.downloadProgress', event => {
        if (event.state === 'completed') done();
      }));
      await page.click('.op-tool:nth-child(1)');
      await finished;
      assert.deepEqual(readdirSync(dir), ['orthoplot.png']);
      return PNG.sync.read(readFileSync(join(dir, 'orthoplot.png')));
    } finally {
      rmSync(dir, {recursive: true, force: true});
    }
  }

  const rgbOf = png => {
    const rgb = Buffer.alloc(png.width * png.height * 3);
    for (let i = 0, j = 0; i < png.data.length; i += 4, j += 3) png.data.copy(rgb, j, i, i + 3);
    return rgb;
  };

  const cases = [
    {what: 'a drawing on the desktop', screen: Screens.desktop, texts: [['alfa', '120'], ['beta', '45']]},
    {what: 'a drawing shown smaller on a phone', screen: Screens.phone, texts: [['x1', '-1'], ['x2', '1']]},
    {what: 'a drawing stopped by an error', screen: Screens.desktop, texts: [['bound-x2', '6.5e8']]},
  ];
  for (const {what, screen, texts} of cases) {
    test(`orthoplot.png holds exactly the canvas's pixels: ${what}`, async () => {
      const page = await fresh('', screen);
      await typePanel(page, texts);
      await start(page);
      const png = await save(page);
      assert.deepEqual([png.width, png.height], [750, 500]);
      assert.ok(png.data.every((value, i) => i % 4 !== 3 || value === 255), 'every pixel opaque');
      const canvas = await canvasRgb(page);
      assert.equal(firstDifference(rgbOf(png), canvas.rgb), null, 'the canvas');
      const expected = await render([...texts, ['y2', await fieldText(page, 'y2')]]);
      assert.equal(firstDifference(rgbOf(png), expected.rgb), null, "orthoplot-render's picture");
      assert.equal((await status(page)).state, 'idle');
      await done(page);
    });
  }
});

describe('a closed panel', () => {
  const toolTexts = page => page.$$eval('.op-tool', buttons => buttons.map(b => b.textContent));

  test('comes back with "Show Panel" beside the picture, which is there only while the panel is away', async () => {
    for (const screen of [Screens.desktop, Screens.phone]) {
      const page = await fresh('?alfa=45', screen);
      assert.ok(!(await toolTexts(page)).includes('Show Panel'));
      for (let round = 0; round < 2; round++) {
        await page.click(`${control('Control_Panel')} .op-close`);
        assert.equal(await settle(page), 'idle');
        assert.equal(await page.$eval(control('Control_Panel'), form => form.checkVisibility()), false);
        assert.equal((await toolTexts(page)).filter(text => text === 'Show Panel').length, 1);
        const show = await page.evaluateHandle(() => [...document.querySelectorAll('.op-tool')].find(b => b.textContent === 'Show Panel'));
        await show.click();
        assert.equal(await settle(page), 'idle');
        assert.equal(await page.$eval(control('Control_Panel'), form => form.checkVisibility()), true);
        assert.equal(await fieldText(page, 'alfa'), '45');
        assert.ok(!(await toolTexts(page)).includes('Show Panel'));
        // The panel is the active box again: its first stop has the focus.
        assert.equal(await page.evaluate(() => document.activeElement.dataset.name), 'Start_Button');
      }
      // And it still draws.
      await start(page);
      await done(page);
    }
  });
});

describe('an address of any length', () => {
  test('a field of a megabyte: the field takes its first 32,767 characters, a Start draws or says why, ' +
       'and what is said of it is short', async () => {
    const long = '7'.repeat(1 << 20);
    const page = await fresh(`?beta=${long}&x1=-4`);
    assert.equal(await fieldText(page, 'beta'), long.slice(0, 32767));
    assert.equal(await fieldText(page, 'x1'), '-4', 'the parameters after it are read too');
    await watchAnnouncements(page);
    const message = await start(page);
    const said = await page.evaluate(() => [...announced, document.querySelector('canvas').getAttribute('aria-label')]);
    assert.ok(said.length >= 2);
    for (const text of said) assert.ok(text.length < 700, `${text.length} characters said: ${text.slice(0, 80)}…`);
    assert.ok(said.some(text => text.includes('7777\u2026 (32767 characters)')), said.join(' | '));
    // What orthoplot-render makes of the same texts.
    const expected = await render([['beta', long.slice(0, 32767)], ['x1', '-4'], ['y2', await fieldText(page, 'y2')]]);
    assert.equal(message, expected.message);
    assert.equal(firstDifference((await canvasRgb(page)).rgb, expected.rgb), null);
    await done(page);
  });
});
