#!/bin/sh
# Draws the README's pictures of the screens around the levels, in English and in Chinese:
#   docs/screenshots/around-the-levels.sh [build/dessert-factory]
# The wheels: the built-in player from level 15 to its turntable stop (the small wheel turning, the big
# wheel offered). The shop's three pages and the upgrade view: scripts from a level start, the store
# placed with --set (a handbook with the items of about level 40 and three pots in use).
set -eu
cd "$(dirname "$0")/../.."
exe=${1:-build/dessert-factory}
fixtures=tests/render/fixtures
owned=1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,0,0,0,1,0,0,0,0,0,0,0,1,1,0,
for lang in en cn; do
  shot() {
    name=$1
    shift
    "$exe" --headless --lang "$lang" --screenshot "docs/screenshots/$name-$lang.png" "$@"
  }
  shot luck-small --at 35.2 --level 15
  shot luck-big --at 58 --level 15
  for page in flavor shape mould; do
    shot shop-$page --at 7 --level 15 --script $fixtures/shop_$page.txt --set NoShowUpGradeBtn=show \
      --set IsUnlock=$owned --set Popsicle_Pot=3 --set Taiyaki_Pot=2_kaoguo
  done
  shot upgrade --at 7 --level 3 --script $fixtures/upgrade_view.txt --set NoShowUpGradeBtn=show \
    --set GameCoin=700 --set SceneUpgrade=3
done
