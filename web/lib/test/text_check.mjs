// The web build's text in a real browser: headless Chromium loads text_check.html (the glyph source
// compiled to wasm, the cut font packed where the web build packs it) and every character of both
// language tables must come out with ink, in the metrics SDL2_ttf gives the full font natively.
//
//   node text_check.mjs SITE_DIR   (SITE_DIR holds text_check.html, .js, .wasm and .data)

import { check, findChromium, launch, openPage, report, runCheck, serve } from './browser.mjs';

await runCheck('text', 60, async (profile) => {
  const origin = await serve(process.argv[2] || '.');
  const browser = launch(findChromium(), profile);
  const page = await openPage(browser);
  const got = await report(browser, page, `${origin}/text_check.html`);
  console.log(`  ${got.source} from ${got.file}: en ${got.en.drawn}, cn ${got.cn.drawn} characters drawn in ${got.ms.toFixed(1)} ms`);
  check(got.source === 'stb_truetype' && got.file === '/fonts/wqy-microhei-game.ttf', 'the web build draws with stb from its packed font', got);
  for (const language of ['en', 'cn']) {
    check(got[language] && got[language].withoutInk.length === 0 && got[language].drawn > 30,
          `every character of the ${language} table has ink`, got[language]);
  }
  // WenQuanYi Micro Hei at 24 px through SDL2_ttf natively: ascent 23, height 29, line skip 29.
  check(JSON.stringify(got.metrics24) === JSON.stringify([23, 29, 29]), 'the metrics are SDL2_ttf\'s', got.metrics24);
  await browser.kill();
});
