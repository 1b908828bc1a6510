// The page on the screens of phones held upright and sideways, a tablet, the smallest phone and a
// desktop: nothing scrolls sideways, the whole picture and Start are on the screen together, touch
// targets and texts are large enough, a desktop keeps the stored places at 1:1, and everywhere the
// canvas stays the program's 750 x 500 picture, drawn exactly as orthoplot-render draws it.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {
  closePage, box, canvasRgb, contrast, control, field, fieldText, FieldNames, firstDifference, launch, open, panels, render, Screens,
  serve, settle, start, typeInto, typePanel,
} from './support.mjs';

let server, browser, goldens;

before(async () => {
  server = await serve();
  browser = await launch();
  goldens = (await panels(0)).filter(panel => panel.golden);
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function fresh(screen, query = '') {
  const page = await open(browser, server.url, query, {}, screen);
  assert.equal(await settle(page), 'idle');
  return page;
}

const done = closePage;

const Buttons = ['Start_Button', 'Exit_Button'];
const Fields = FieldNames.map(name => field(name));
const Targets = [...Buttons.map(control), ...Fields];

// What of the page lies outside the screen, and how it stands.
async function measure(page) {
  return page.evaluate(() => {
    const root = document.documentElement;
    const desktop = document.getElementById('orthoplot-desktop');
    return {
      scrollWidth: root.scrollWidth, width: root.clientWidth, height: root.clientHeight,
      flowing: desktop.classList.contains('op-flow'),
    };
  });
}

// The contrast of each shown caption's text with the colour of its bar's gradient under the
// text's last character.
async function captionContrasts(page) {
  const captions = await page.$$eval('.op-caption', all => all.filter(c => c.checkVisibility()).map(caption => {
    const rgb = text => text.match(/\d+/g).slice(0, 3).map(Number);
    const stops = getComputedStyle(caption).backgroundImage.match(/rgb\([^)]*\)/g).map(rgb);
    const title = caption.querySelector('.op-title');
    const bar = caption.getBoundingClientRect(), text = title.getBoundingClientRect();
    const range = document.createRange();
    range.selectNodeContents(title);
    const end = Math.min(text.right, range.getBoundingClientRect().right);
    const at = Math.min(1, Math.max(0, (end - bar.left) / bar.width));
    const behind = stops[0].map((v, i) => v + (stops[1][i] - v) * at);
    return {text: title.textContent, colour: getComputedStyle(title).color, behind: `rgb(${behind.join(', ')})`};
  }));
  return captions.map(c => ({text: c.text, ratio: contrast(c.colour, c.behind)}));
}

const inside = (r, m) => r.left >= 0 && r.top >= 0 && r.right <= m.width + 0.5 && r.bottom <= m.height + 0.5;

// The distance between two boxes: 0 where they touch or overlap.
const distance = (a, b) => Math.hypot(Math.max(0, a.left - b.right, b.left - a.right),
                                      Math.max(0, a.top - b.bottom, b.top - a.bottom));

describe('every screen', () => {
  const names = Object.keys(Screens);
  names.forEach((name, i) => {
    const screen = Screens[name];
    const touch = !!screen.hasTouch;

    test(`${name} (${screen.width} x ${screen.height}${touch ? ', touch' : ''}): no sideways scrolling, ` +
         'the picture and Start on the screen together', async () => {
      const page = await fresh(screen);
      const m = await measure(page);
      assert.ok(m.scrollWidth <= m.width, `the page is ${m.scrollWidth} px wide on a screen of ${m.width}`);
      const canvas = await box(page, `${control('Image')} canvas`);
      const startButton = await box(page, control('Start_Button'));
      assert.ok(inside(canvas, m), `the whole picture is on the screen: ${JSON.stringify(canvas)}`);
      assert.ok(inside(startButton, m), `Start is on the screen: ${JSON.stringify(startButton)}`);
      assert.ok(Math.abs(canvas.width / canvas.height - 1.5) < 0.01, 'the picture keeps its proportions');
      assert.deepEqual(await page.$eval(`${control('Image')} canvas`, c => [c.width, c.height]), [750, 500]);
      assert.equal(m.flowing, name !== 'desktop', 'only the desktop keeps the stored places');
      if (m.flowing) {
        // As large as the room allows: the picture's full size, or an edge of it at the screen's
        // edge but for the margin and the box's frame.
        const room = Math.min(m.width - canvas.right, m.height - canvas.bottom);
        assert.ok(canvas.width === 750 || room <= 14, `the picture is ${canvas.width} px wide with ${room} px to spare`);
      }
      // Each caption's white text against its title bar's gradient where the text ends, the
      // lightest place behind it: at least 4.5:1.
      for (const c of await captionContrasts(page)) assert.ok(c.ratio >= 4.5, `${c.text}: ${c.ratio.toFixed(2)}:1`);
      // The view's caption whole, or its whole text its tooltip.
      const caption = await page.$eval('.op-view .op-title', t => ({cut: t.scrollWidth > t.clientWidth, text: t.textContent, tip: t.title}));
      assert.ok(!caption.cut || caption.tip === caption.text, `the caption is cut: ${JSON.stringify(caption)}`);
      const viewport = await page.$eval('meta[name=viewport]', meta => meta.content);
      assert.doesNotMatch(viewport, /user-scalable\s*=\s*(no|0)|maximum-scale/, 'pinch-zoom is allowed');
      await done(page);
    });

    if (touch) {
      test(`${name}: Start, Exit and every field at least 24 x 24 with room between them; text at least 12 px`,
           async () => {
        const page = await fresh(screen);
        const boxes = await Promise.all(Targets.map(selector => box(page, selector)));
        boxes.forEach((b, j) => {
          assert.ok(b.width >= 24 && b.height >= 24, `${Targets[j]} is ${b.width} x ${b.height}`);
          boxes.slice(j + 1).forEach((other, k) => {
            assert.ok(distance(b, other) >= 4, `${Targets[j]} and ${Targets[j + 1 + k]} are ${distance(b, other)} px apart`);
          });
        });
        // Every text that is shown, in the boxes and the page's own controls.
        const small = await page.evaluate(() => [...document.querySelectorAll('#orthoplot-desktop *')]
          .filter(e => e.checkVisibility() && [...e.childNodes].some(n => n.nodeType === 3 && n.textContent.trim()) ||
                       e.matches('input'))
          .map(e => [e.dataset.name || e.className, parseFloat(getComputedStyle(e).fontSize)])
          .filter(([, size]) => size < 12));
        assert.deepEqual(small, [], 'texts under 12 px');
        await done(page);
      });
    }

    // A golden panel each, typed and started as a user of that screen does.
    test(`${name}: a golden panel draws what orthoplot-render draws`, async () => {
      const panel = goldens[(i * 3) % goldens.length];
      const page = await fresh(screen);
      await typePanel(page, panel.texts);
      const message = await start(page);
      assert.equal(message, panel.message);
      const picture = await canvasRgb(page);
      assert.deepEqual([picture.width, picture.height], [750, 500]);
      const expected = await render([...panel.texts, ['y2', await fieldText(page, 'y2')]]);
      assert.equal(firstDifference(picture.rgb, expected.rgb), null, panel.name);
      await done(page);
    });
  });

  test('the desktop: every box and control at its stored place and size, the picture at 1:1', async () => {
    const page = await fresh(Screens.desktop);
    const [panel, view] = await page.$$eval('#orthoplot-desktop > .op-form', forms => forms.map(form => {
      const r = form.getBoundingClientRect();
      const c = form.querySelector('.op-client').getBoundingClientRect();
      return {left: r.left, top: r.top, width: r.width, height: r.height, clientLeft: c.left, clientTop: c.top};
    }));
    assert.deepEqual([panel.left, panel.top, panel.width, panel.height], [26, 30, 399, 144]);
    assert.deepEqual([view.left, view.top, view.width, view.height], [10, 175, 758, 527]);
    const stored = [['Start_Button', 293, 85, 39, 20], ['Exit_Button', 338, 85, 40, 20], ['EditAlfa', 106, 33, 39, 21],
                    ['EditY2', 221, 59, 40, 21], ['EditBoundY2', 338, 59, 40, 21], ['StaticText1', 293, 7, 87, 20]];
    for (const [name, left, top, width, height] of stored) {
      const b = await box(page, control(name));
      assert.deepEqual([b.left - panel.clientLeft, b.top - panel.clientTop, b.width, b.height], [left, top, width, height], name);
    }
    // The image control keeps the stored place of its description, one pixel in from the corner.
    const canvas = await box(page, `${control('Image')} canvas`);
    assert.deepEqual([canvas.left - view.clientLeft, canvas.top - view.clientTop, canvas.width, canvas.height], [1, 1, 750, 500]);
    await done(page);
  });

  test('the upper bound follows from the view of 750 x 500 on a phone as on the desktop', async () => {
    const page = await fresh(Screens.phone);
    await typeInto(page, 'x2', '5');
    await page.keyboard.press('Tab');
    assert.equal(await settle(page), 'idle');
    assert.equal(await fieldText(page, 'y2'), '3.17');
    await done(page);
  });

  test('turning the phone and going back to the desktop: the boxes follow, the picture stays', async () => {
    const page = await fresh(Screens.phone);
    await start(page);
    const drawn = await canvasRgb(page);
    const stands = async () => (await measure(page)).flowing;
    for (const screen of [Screens.sideways, Screens.phone, Screens.desktop]) {
      await page.setViewport(screen);
      // The window's resize is handled in the browser's next rendering, before its animation frames.
      await page.evaluate(() => new Promise(frame => requestAnimationFrame(() => requestAnimationFrame(frame))));
      const m = await measure(page);
      assert.ok(m.scrollWidth <= m.width);
      assert.ok(inside(await box(page, `${control('Image')} canvas`), m), `the picture is on a ${m.width} x ${m.height} screen`);
      assert.ok(inside(await box(page, control('Start_Button')), m));
      assert.equal(await stands(), screen !== Screens.desktop);
    }
    // Back at the stored places, each static text fits its stored width again.
    const cut = await page.$$eval('.op-label', labels => labels.filter(l => l.scrollWidth > l.clientWidth).map(l => l.dataset.name));
    assert.deepEqual(cut, []);
    assert.equal(firstDifference((await canvasRgb(page)).rgb, drawn.rgb), null, 'the picture is as it was');
    await done(page);
  });
});
