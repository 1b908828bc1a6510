// The page for those who use a screen reader or the keyboard: the fields' names, the picture as an
// image whose text says the view and how its drawing stands, the announcements of a drawing's start
// and end and of errors, the focus ring, the text selected on tabbing into a field, and axe-core's
// rules over the page in its states.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {
  axeCheck, closePage, contrast, control, errorBox, field, freshPage, pageSession, pressOk, Screens, settle, start, status,
  typeInto, typePanel, watchAnnouncements,
} from './support.mjs';

const session = pageSession();

async function fresh(query = '', screen = Screens.desktop, probeOptions = {}) {
  const page = await freshPage(session, query, screen, probeOptions);
  await watchAnnouncements(page);
  return page;
}

const done = closePage;

// The nodes of the accessibility tree that have one of the roles, as [role, name].
async function nodes(page, roles) {
  const found = [];
  const walk = node => {
    if (roles.includes(node.role)) found.push([node.role, node.name]);
    (node.children || []).forEach(walk);
  };
  walk(await page.accessibility.snapshot({interestingOnly: false}));
  return found;
}

const pictureName = async page => (await nodes(page, ['img', 'image']))[0]?.[1];
const announced = page => page.evaluate(() => announced);

const DefaultView = 'horizontal angle 20, vertical angle 30, window x from -3.5 to 3.5, y from -2.5 to 2.17';

describe('names', () => {
  test('each field is named by its group and its label, every name distinct', async () => {
    const page = await fresh();
    const fields = await nodes(page, ['textbox']);
    assert.deepEqual(fields.map(([, name]) => name).sort(), [
      'Function limits, x from', 'Function limits, x to', 'Function limits, y from', 'Function limits, y to',
      'Projection, horizontal angle', 'Projection, vertical angle',
      'Scale, x from', 'Scale, x to', 'Scale, y from', 'Scale, y to',
    ]);
    assert.equal(await page.$eval(field('bound-x2'), e => e.getAttribute('aria-label')), 'Function limits, x to');
    assert.equal(await page.$eval(field('alfa'), e => e.getAttribute('aria-label')), 'Projection, horizontal angle');
    const buttons = (await nodes(page, ['button'])).map(([, name]) => name);
    for (const name of ['Start', 'Exit', 'Save picture', 'Copy link', 'Close Control Panel',
                      'Close Orthographic Projection of z=f(x,y)']) assert.ok(buttons.includes(name), name);
    await done(page);
  });
});

describe('the picture and the announcements', () => {
  test('an image that says it is empty, being drawn, then done with its view; start and end announced', async () => {
    // The drawing is held after five lines, so that the picture can be read while it is drawn.
    const page = await fresh('', Screens.desktop, {holdAfterPaints: 5});
    assert.match(await pictureName(page), /empty until Start draws it/);
    await page.click(control('Start_Button'));
    await page.waitForFunction(() => pageProbe.held > 0);
    assert.equal(await pictureName(page), `The mesh of z = f(x, y), ${DefaultView}: being drawn.`);
    await page.evaluate(() => pageProbe.release());
    assert.equal(await settle(page), 'idle');
    assert.equal(await pictureName(page), `The mesh of z = f(x, y), ${DefaultView}: done.`);
    assert.deepEqual(await announced(page), [`Drawing: ${DefaultView}.`, 'Drawing done.']);
    await done(page);
  });

  const cases = [
    {what: 'a drawing that faults', texts: [['bound-x2', '6.5e8']], act: page => page.click(control('Start_Button')),
     said: [`Drawing: ${DefaultView}.`, 'Drawing stopped by an error: Invalid floating point operation.'],
     picture: `The mesh of z = f(x, y), ${DefaultView}: stopped by an error: Invalid floating point operation.`},
    {what: 'leaving a field that overflows', texts: [['x1', '1e400']], act: page => page.keyboard.press('Tab'),
     said: ['Error: Floating point overflow.'], picture: /empty until Start draws it/},
    {what: 'a drawing over a new window', texts: [['x1', '-1'], ['x2', '1'], ['y1', '0']],
     act: page => page.click(control('Start_Button')),
     said: ['Drawing: horizontal angle 20, vertical angle 30, window x from -1 to 1, y from 0 to 1.33.', 'Drawing done.'],
     picture: 'The mesh of z = f(x, y), horizontal angle 20, vertical angle 30, window x from -1 to 1, y from 0 to 1.33: done.'},
  ];
  for (const {what, texts, act, said, picture} of cases) {
    test(`${what}: said as ${JSON.stringify(said.at(-1))}`, async () => {
      const page = await fresh();
      for (const [name, text] of texts) await typeInto(page, name, text);
      await act(page);
      let state;
      while ((state = await settle(page)) === 'modal') await pressOk(page);
      assert.equal(state, 'idle');
      assert.deepEqual(await announced(page), said);
      if (picture instanceof RegExp) assert.match(await pictureName(page), picture);
      else assert.equal(await pictureName(page), picture);
      await done(page);
    });
  }
});

describe('the keyboard', () => {
  // Each move by Tab or Shift+Tab into a field, from the stored tab order.
  const cases = [
    {from: 'Start_Button', shift: false, to: 'EditAlfa', text: '20'},
    {from: 'EditAlfa', shift: false, to: 'EditBeta', text: '30'},
    {from: 'Exit_Button', shift: true, to: 'EditY1', text: '-2.5'},
    {from: 'EditBoundX2', shift: false, to: 'EditBoundY1', text: '-2.5'},
  ];
  for (const {from, shift, to, text} of cases) {
    test(`${shift ? 'Shift+Tab' : 'Tab'} from ${from} selects the text of ${to}, which shows a focus ring`, async () => {
      const page = await fresh();
      await page.focus(control(from));
      if (shift) await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      if (shift) await page.keyboard.up('Shift');
      await settle(page);
      const focused = await page.evaluate(() => {
        const e = document.activeElement;
        const style = getComputedStyle(e);
        return {name: e.dataset.name, selected: e.value.slice(e.selectionStart, e.selectionEnd),
                ring: style.outlineStyle !== 'none' ? parseFloat(style.outlineWidth) : 0};
      });
      assert.deepEqual(focused, {name: to, selected: text, ring: 2});
      await done(page);
    });
  }

  // What has the focus: a control by its name, the picture, a page's button by its text, or
  // 'outside' when nothing of the page has it.
  const focused = page => page.evaluate(() => {
    const e = document.activeElement;
    if (e.dataset.name) return e.dataset.name;
    if (e.matches('canvas')) return 'picture';
    if (e.matches('.op-tool')) return e.textContent;
    return 'outside';
  });
  const PanelPath = ['Start_Button', 'EditAlfa', 'EditBeta', 'EditX1', 'EditX2', 'EditY1', 'Exit_Button',
                     'EditBoundX1', 'EditBoundX2', 'EditBoundY1', 'EditBoundY2'];
  const PagePath = [...PanelPath, 'picture', 'Save picture', 'Copy link', 'Inspect Drawing', 'Save Animation...', 'Save SVG'];

  test('Tab goes through the panel in its order, the picture and the page\'s controls, then out of the page and ' +
       'in again at Start; Shift+Tab the other way', async () => {
    const page = await fresh();
    for (const shift of [false, true]) {
      await page.focus(control('Start_Button'));
      const met = [await focused(page)];
      for (let i = 0; i < 2 * PagePath.length; i++) {
        if (shift) await page.keyboard.down('Shift');
        await page.keyboard.press('Tab');
        if (shift) await page.keyboard.up('Shift');
        met.push(await focused(page));
        if (met.at(-1) === 'Start_Button') break;
      }
      const inPage = met.filter(name => name !== 'outside');
      assert.deepEqual(inPage, shift ? ['Start_Button', ...PagePath.slice(1).reverse(), 'Start_Button'] : [...PagePath, 'Start_Button'],
                       `met: ${met.join(', ')}`);
      // The way out: nothing of the page between the last control and the first.
      assert.ok(met.filter(name => name === 'outside').length <= 1);
    }
    await done(page);
  });

  test('every stop on the way shows a ring of at least 2 px, at 3:1 or more against what is behind it', async () => {
    const page = await fresh();
    await page.focus(control('Start_Button'));
    for (const name of PagePath) {
      const ring = await page.evaluate(() => {
        const e = document.activeElement, style = getComputedStyle(e);
        const transparent = colour => colour === 'transparent' || /^rgba\(.*, 0\)$/.test(colour);
        // A ring drawn inside the element stands on its own background, one outside on its
        // surroundings': the nearest background that is not transparent.
        let behind = parseFloat(style.outlineOffset) < 0 ? e : e.parentElement;
        while (behind && transparent(getComputedStyle(behind).backgroundColor)) behind = behind.parentElement;
        return {width: style.outlineStyle === 'none' ? 0 : parseFloat(style.outlineWidth), colour: style.outlineColor,
                behind: getComputedStyle(behind || document.body).backgroundColor};
      });
      ring.contrast = contrast(ring.colour, ring.behind);
      assert.equal(await focused(page), name);
      assert.ok(ring.width >= 2 && ring.contrast >= 3, `${name}: ${JSON.stringify(ring)}`);
      await page.keyboard.press('Tab');
    }
    await done(page);
  });

  test('each title bar\'s close button is named by what it closes', async () => {
    const page = await fresh('', Screens.phone);
    const names = await page.$$eval('.op-form', forms => forms.filter(f => f.checkVisibility()).map(form =>
      [form.querySelector('.op-title').textContent, form.querySelector('.op-close').getAttribute('aria-label')]));
    assert.deepEqual(names, [['Control Panel', 'Close Control Panel'],
                             ['Orthographic Projection of z=f(x,y)', 'Close Orthographic Projection of z=f(x,y)']]);
    for (const b of await page.$$eval('.op-close', closes => closes.filter(c => c.checkVisibility()).map(c => {
      const r = c.getBoundingClientRect();
      return [r.width, r.height];
    }))) assert.ok(b[0] >= 24 && b[1] >= 24, `a close button of ${b[0]} x ${b[1]} on a touch screen`);
    await done(page);
  });

  test('a click into a field puts the caret there and selects nothing', async () => {
    const page = await fresh();
    await page.click(field('x1'));
    assert.equal(await page.$eval(field('x1'), e => e.selectionEnd - e.selectionStart), 0);
    await done(page);
  });
});

describe('axe-core', () => {
  const check = axeCheck;

  const cases = [
    {state: 'the desktop after a drawing', screen: Screens.desktop, reach: start},
    {state: 'a phone after a drawing', screen: Screens.phone, reach: start},
    {state: 'the sideways phone', screen: Screens.sideways, reach: async () => {}},
    {state: 'the error box open', screen: Screens.desktop, reach: async page => {
      await typePanel(page, [['bound-x2', '6.5e8']]);
      await page.click(control('Start_Button'));
      assert.equal(await settle(page), 'modal');
      assert.ok(await errorBox(page));
    }},
    {state: 'the program ended', screen: Screens.phone, reach: async page => {
      await page.click(control('Exit_Button'));
      assert.equal(await settle(page), 'ended');
    }},
  ];
  for (const {state, screen, reach} of cases) {
    test(`no serious or critical violation: ${state}`, async t => {
      const page = await fresh('', screen);
      await reach(page);
      const {violations, passed} = await check(page);
      t.diagnostic(`axe-core: ${passed} rules passed; violations: ${violations.map(v => v.text).join('; ') || 'none'}`);
      assert.deepEqual(violations.filter(v => v.impact === 'serious' || v.impact === 'critical').map(v => v.text), []);
      assert.ok((await status(page)).state !== 'loading');
      await done(page);
    });
  }
});
