// The browser test's picture checks on pictures made here: a blank canvas fails every one, a piece drawn
// where and as the game says passes, the same piece out of place or off colour fails.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const zlib = require('zlib');
const checks = require('./checks');
const { decodePng } = require('./png');

const screen = { width: 540, height: 960 };

function picture(rgb) {
  const p = { width: screen.width, height: screen.height, rgba: Buffer.alloc(screen.width * screen.height * 4) };
  for (let i = 0; i < p.width * p.height; ++i) p.rgba.set([...rgb, 255], i * 4);
  return p;
}

// Paints a rectangle given bottom-left, as the game's rectangles are.
function paint(p, [x0, y0, x1, y1], rgb) {
  for (let y = y0; y < y1; ++y)
    for (let x = x0; x < x1; ++x) p.rgba.set(rgb, ((p.height - 1 - y) * p.width + x) * 4);
  return p;
}

const red = [230, 40, 50], gold = [250, 200, 40], cream = [250, 240, 225];
const redF = red.map((v) => v / 255), goldF = gold.map((v) => v / 255), creamF = cream.map((v) => v / 255);
const mould = [200, 300, 340, 500];

test('the liquid check wants new pixels of its colour inside the mould', () => {
  const before = picture([200, 220, 240]);
  assert.equal(checks.liquidInTheMould(before, before, screen, mould, redF).ok, false, 'nothing poured');
  const poured = paint(picture([200, 220, 240]), [210, 310, 330, 420], red);
  assert.equal(checks.liquidInTheMould(before, poured, screen, mould, redF).ok, true);
  assert.equal(checks.liquidInTheMould(before, poured, screen, [0, 0, 100, 100], redF).ok, false, 'outside the mould');
  assert.equal(checks.liquidInTheMould(before, poured, screen, mould, [0.2, 0.4, 0.9]).ok, false, 'another colour');
  assert.equal(checks.liquidInTheMould(poured, poured, screen, mould, redF).ok, false, 'there before the pour');
});

test('the star check wants each star filled in its colour', () => {
  const stars = [[100, 600, 200, 700], [220, 620, 320, 720], [340, 600, 440, 700]];
  const blank = picture(cream);
  assert.equal(checks.starsLit(blank, screen, stars, goldF).ok, false);
  const lit = picture(cream);
  for (const s of stars) paint(lit, s, gold);
  assert.equal(checks.starsLit(lit, screen, stars, goldF).ok, true);
  const two = picture(cream);
  for (const s of stars.slice(0, 2)) paint(two, s, gold);
  assert.equal(checks.starsLit(two, screen, stars, goldF).ok, false, 'the third star is dark');
  assert.equal(checks.starsLit(lit, screen, stars, redF).ok, false, 'another colour');
});

test('the result card check wants the card in its colour', () => {
  const card = [60, 150, 480, 850];
  assert.equal(checks.resultCardShown(picture([0, 0, 0]), screen, card, creamF).ok, false);
  assert.equal(checks.resultCardShown(picture([252, 236, 246]), screen, card, creamF).ok, false, 'the pale room');
  assert.equal(checks.resultCardShown(paint(picture([120, 180, 220]), card, cream), screen, card, creamF).ok, true);
});

test('the camera picture check wants its background with a coloured subject on it', () => {
  const rect = [160, 600, 380, 820], subject = [230, 650, 310, 780];
  const card = paint(picture([120, 180, 220]), [60, 150, 480, 850], cream);
  assert.equal(checks.cameraPictureShown(card, screen, rect, creamF).ok, false, 'only the background');
  assert.equal(checks.cameraPictureShown(paint(card, subject, red), screen, rect, creamF).ok, true);
  const black = paint(paint(picture(cream), rect, [0, 0, 0]), subject, red);
  assert.equal(checks.cameraPictureShown(black, screen, rect, creamF).ok, false, 'a texture never cleared');
});

test('a PNG as chromium writes it decodes to its pixels', () => {
  // 2 x 2 RGBA, rows filtered with Sub and Up.
  const rows = Buffer.from([1, 10, 20, 30, 255, 5, 5, 5, 0, 2, 1, 1, 1, 0, 2, 2, 2, 0]);
  const chunk = (type, body) => {
    const len = Buffer.alloc(4);
    len.writeUInt32BE(body.length);
    return Buffer.concat([len, Buffer.from(type, 'latin1'), body, Buffer.alloc(4)]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(2, 0);
  ihdr.writeUInt32BE(2, 4);
  ihdr[8] = 8;
  ihdr[9] = 6;
  const png = Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', ihdr),
                             chunk('IDAT', zlib.deflateSync(rows)), chunk('IEND', Buffer.alloc(0))]);
  const p = decodePng(png);
  assert.deepEqual([p.width, p.height], [2, 2]);
  assert.deepEqual([...p.rgba], [10, 20, 30, 255, 15, 25, 35, 255, 11, 21, 31, 255, 17, 27, 37, 255]);
  assert.throws(() => decodePng(Buffer.from('not a png')));
});
