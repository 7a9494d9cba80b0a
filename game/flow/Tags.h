#pragma once
// Every object tag the game sets or looks for, written once and interned at start-up, so a tag
// test in a collision or a frame compares two integers. Tags are case-sensitive and spelled as
// the scenes name them ("Keys2", "TapToShoot2" included).

#include "platform/engine/Tag.h"

namespace hf::game::tags {

// --- figures and what hits them --------------------------------------------------------------
inline const Tag Player{"Player"};
inline const Tag Enemy{"Enemy"};
inline const Tag Boss{"Boss"};
inline const Tag PlayerHead{"playerHead"};
inline const Tag Bullet{"bullet"};
inline const Tag PlayerBullet{"playerBullet"};
inline const Tag Grenade{"Grenade"};
inline const Tag BulletDisable{"bulletDisable"};
inline const Tag Wall{"wall"};
inline const Tag Fever{"fever"};

// --- interface ---------------------------------------------------------------------------------
inline const Tag GameCanvas{"Game_Canvas"};
inline const Tag ShopCanvas{"ShopCanvas"};
inline const Tag ShopButton{"ShopButton"};
inline const Tag WinPanel{"WinPanel"};
inline const Tag DiePanel{"DiePanel"};
inline const Tag SecondPanel{"SecondPanel"};
inline const Tag Setting{"Setting"};
inline const Tag Shieldbar{"Shieldbar"};
inline const Tag Keys{"Keys2"};
inline const Tag TapToShoot{"TapToShoot"};
inline const Tag TapToShootHint{"TapToShoot2"};
inline const Tag Frame{"Frame"};
inline const Tag BossNoThanks{"BossNoThanks"};
inline const Tag ChestPanel{"ChestPanel"};
inline const Tag ChestCoinText{"ChestCoinText"};

// --- outfits -------------------------------------------------------------------------------------
inline const Tag GameArmors{"GameArmors"};
inline const Tag ShopArmors{"ShopArmors"};

}  // namespace hf::game::tags
