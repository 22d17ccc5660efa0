// The picture checks of the browser test, on screenshots of the canvas. Rectangles come from the game in
// its screen pixels with the origin bottom left ([x0, y0, x1, y1], max exclusive), as the native render
// test has them; pictures are { width, height, rgba } with rows top first.
'use strict';

function hue(r, g, b) {
  const mx = Math.max(r, g, b), mn = Math.min(r, g, b);
  if (mx - mn < 1e-4) return 0;
  let h = mx === r ? (g - b) / (mx - mn) : mx === g ? 2 + (b - r) / (mx - mn) : 4 + (r - g) / (mx - mn);
  h *= 60;
  return h < 0 ? h + 360 : h;
}

function saturation(r, g, b) {
  const mx = Math.max(r, g, b);
  return mx <= 0 ? 0 : (mx - Math.min(r, g, b)) / mx;
}

// A clearly coloured pixel whose hue is within `degrees` of the colour's ([r, g, b] in 0..1).
function inHueOf(p, colour, degrees) {
  const r = p[0] / 255, g = p[1] / 255, b = p[2] / 255;
  if (saturation(r, g, b) < 0.25) return false;
  const d = Math.abs(hue(r, g, b) - hue(colour[0], colour[1], colour[2]));
  return Math.min(d, 360 - d) <= degrees;
}

function near(p, colour, by) {
  return Math.abs(p[0] - colour[0] * 255) + Math.abs(p[1] - colour[1] * 255) + Math.abs(p[2] - colour[2] * 255) <= by;
}

// The game's screen rectangle as picture pixels: x0, x1 and the rows top first.
function toPicture(rect, screen, picture) {
  const sx = picture.width / screen.width, sy = picture.height / screen.height;
  const x0 = Math.max(0, Math.floor(rect[0] * sx)), x1 = Math.min(picture.width, Math.ceil(rect[2] * sx));
  const top = Math.max(0, Math.floor(picture.height - rect[3] * sy));
  const bottom = Math.min(picture.height, Math.ceil(picture.height - rect[1] * sy));
  return { x0, x1, top, bottom, area: Math.max(0, x1 - x0) * Math.max(0, bottom - top) };
}

function shrunk(rect, fraction) {
  const dx = (rect[2] - rect[0]) * fraction, dy = (rect[3] - rect[1]) * fraction;
  return [rect[0] + dx, rect[1] + dy, rect[2] - dx, rect[3] - dy];
}

function grown(rect, fraction) {
  return shrunk(rect, -fraction);
}

function pixel(picture, x, y) {
  const i = (y * picture.width + x) * 4;
  return picture.rgba.subarray(i, i + 3);
}

function countIn(picture, box, test) {
  let n = 0;
  for (let y = box.top; y < box.bottom; ++y)
    for (let x = box.x0; x < box.x1; ++x) if (test(pixel(picture, x, y))) ++n;
  return n;
}

const pass = (detail) => ({ ok: true, detail });
const fail = (why) => ({ ok: false, why });

// The liquid poured between two pictures of the pour: enough new pixels of its colour, nearly all
// inside the mould's outline.
function liquidInTheMould(before, after, screen, mould, colour) {
  if (before.width !== after.width || before.height !== after.height) return fail('the pictures differ in size');
  const box = toPicture(grown(mould, 0.05), screen, after);
  let total = 0, inside = 0;
  for (let y = 0; y < after.height; ++y)
    for (let x = 0; x < after.width; ++x) {
      if (!inHueOf(pixel(after, x, y), colour, 25) || inHueOf(pixel(before, x, y), colour, 25)) continue;
      ++total;
      if (x >= box.x0 && x < box.x1 && y >= box.top && y < box.bottom) ++inside;
    }
  if (total < 400) return fail(`the pour adds only ${total} pixels of the liquid's colour`);
  if (inside * 10 < total * 9) return fail(`${inside} of the liquid's ${total} new pixels lie inside the mould`);
  return pass(`${inside} of ${total} new pixels of its colour inside the mould`);
}

// Each lit star fills the middle of its rectangle in the star's colour.
function starsLit(picture, screen, stars, colour) {
  const shares = [];
  for (let i = 0; i < stars.length; ++i) {
    const box = toPicture(shrunk(stars[i], 0.3), screen, picture);
    const n = countIn(picture, box, (p) => inHueOf(p, colour, 15));
    if (box.area === 0 || n * 2 < box.area)
      return fail(`star ${i} shows its colour on ${n} of the ${box.area} pixels at its centre`);
    shares.push(`${Math.round((100 * n) / box.area)}%`);
  }
  return pass(`the stars' centres in their colour: ${shares.join(', ')}`);
}

// The result card is up: most of it in the card's colour.
function resultCardShown(picture, screen, panel, panelColour) {
  const card = toPicture(panel, screen, picture);
  // Close to the card's own colour: the pale room behind it is within 30 of it.
  const onCard = countIn(picture, card, (p) => near(p, panelColour, 12));
  if (card.area === 0 || onCard * 10 < card.area * 4)
    return fail(`${onCard} of the card's ${card.area} pixels have its colour`);
  return pass(`${Math.round((100 * onCard) / card.area)}% of the card in its colour`);
}

// A camera's picture shown in its raw image: the camera's background fills part of it and a clearly
// coloured subject stands on it. A texture never drawn (black, or the card showing through) fails.
function cameraPictureShown(picture, screen, rect, background) {
  const box = toPicture(shrunk(rect, 0.1), screen, picture);
  const clear = countIn(picture, box, (p) => near(p, background, 12));
  const subject = countIn(picture, box, (p) => !near(p, background, 45) &&
                                               saturation(p[0] / 255, p[1] / 255, p[2] / 255) >= 0.25);
  if (box.area === 0 || clear * 10 < box.area * 2)
    return fail(`the camera's background shows on ${clear} of the picture's ${box.area} pixels`);
  if (subject * 20 < box.area)
    return fail(`a subject shows on ${subject} of the picture's ${box.area} pixels`);
  return pass(`background on ${Math.round((100 * clear) / box.area)}%, the subject on ${Math.round((100 * subject) / box.area)}%`);
}

module.exports = { liquidInTheMould, starsLit, resultCardShown, cameraPictureShown, inHueOf };
