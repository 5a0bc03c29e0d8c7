// What the game frame's screens, overlays and level furniture need of the art.

#include "engine/art_needs.h"

namespace velmora {
namespace {

using namespace engine::need;

// Lists the parts the game frame's code expects to find in the art, as one constant built at
// program start. The names must match those the code looks up or compares: the press handlers
// choose by instance name, and leaving the welcome screen reaches for animBaby. The frame counts
// follow the scripts as well: the sobbing baby jumps back to 2 from a script on frame 16, and the
// tutorial card stops on the frame of the current level, 1 to 4. When a button is renamed or a
// loop made longer in the code, change its entry here too.
const engine::ArtNeeds kFrameArt(
    "the game frame",
    {
        children("Welcome_Velmora", {"BtnPlay", "BtnInstruction", "BtnCredit", "animBaby",
                                     "soundBn", "soundBnEffects", "btnClose"}),
        children("Instruction_Velmora", {"BtnBack", "soundBn", "soundBnEffects"}),
        children("CreditScreen_Velmora",
                 {"BtnBack", "btnZQWUrl", "btnKVPUrl", "ourURL", "soundBn", "soundBnEffects"}),
        children("SoundSymbol_Velmora@1", {"s1"}),
        children("SoundSymbol_Velmora@2", {"s2"}),
        children("SoundSymbol1_Velmora@1", {"s3"}),
        children("SoundSymbol1_Velmora@2", {"s4"}),
        children("ZQLogo_Velmora", {"btnLogo"}),
        children("PauseScreen_Velmora", {"bighand", "btnPlay", "circleLogo"}),
        children("ExitScreen_Velmora", {"blackPatch", "exitpopup"}),
        children("ExitScreen_Velmora.exitpopup", {"btnYes", "btnNo"}),
        children("YouWin_Velmora", {"BtnPlayAgain", "finalScore", "mySmiley", "soundBn",
                                    "soundBnEffects", "btnClose"}),
        textField("YouWin_Velmora.finalScore"),
        children("YouLose_Velmora",
                 {"BtnPlayAgain", "finalScore", "mySmiley", "btnGame1", "btnGame2", "btnGame3",
                  "soundBn", "soundBnEffects", "btnClose"}),
        framesAtLeast("YouLose_Velmora.mySmiley", 4),
        children("Step_Velmora",
                 {"soundBn", "soundBnEffects", "circleLogo", "levelUp", "btnPause"}),
        children("Tutorial_Velmora@1", {"btnStart", "circleLogo", "soundBn", "soundBnEffects"}),
        children("Tutorial_Velmora@2", {"btnStart", "circleLogo", "soundBn", "soundBnEffects"}),
        children("Tutorial_Velmora@3", {"btnStart", "circleLogo", "soundBn", "soundBnEffects"}),
        children("Tutorial_Velmora@4", {"btnStart", "circleLogo", "soundBn", "soundBnEffects"}),
        framesAtLeast("bodyBabysobbingsitwelcom_720", 16),
        framesAtLeast("Tutorial_Velmora", 4),
        framesAtLeast("SoundSymbol_Velmora", 2),
        framesAtLeast("SoundSymbol1_Velmora", 2),
        framesAtLeast("Levelup_186", 15),
        framesAtLeast("levelupbtn_189", 3),
        framesAtLeast("Mc_pausebuttoncopy11_180", 2),
        children("Levelup_186.scoreBox", {"levelScore", "bonusScore", "mySmiley", "btnNext"}),
        textField("Levelup_186.scoreBox.levelScore"),
    });

}  // namespace
}  // namespace velmora
